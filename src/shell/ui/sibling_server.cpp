#include "shell/ui/sibling_server.h"
#include "shell/sibling_socket_folder.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace tessera {

namespace {

constexpr int LivenessTimeoutMs = 500;
// What Qt may read ahead per connection; the rest waits in the operating system, which then
// holds the sender back.
constexpr qint64 ReadAheadBytes = qint64(64) << 10;

bool SomeoneAnswers(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool alive = probe.waitForConnected(LivenessTimeoutMs);
    probe.abort();
    return alive;
}

} // namespace

TSiblingServer::TSiblingServer(const QString& name, THandler handler, QObject* parent,
                               TSiblingLimits limits)
    : QObject(parent), name_(name), limits_(limits), handler_(std::move(handler)),
      server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(limits_.maxConnections);
    connect(server_, &QLocalServer::newConnection, this, &TSiblingServer::Accept);
    Listen();
}

TSiblingServer::~TSiblingServer() = default;

bool TSiblingServer::IsListening() const {
    return server_->isListening();
}

void TSiblingServer::Listen() {
    std::string error;
    path_ = QString::fromStdString(SiblingSocketPath(name_.toStdString(), error));
    if (path_.isEmpty()) {
        errorText_ = QString::fromStdString(error);
        return;
    }
    // Listening with access options puts a new socket over whatever has the name, so a name
    // is checked first: one a running program answers on stays its own, one left behind by a
    // program that ended is taken over.
    if (QFileInfo(path_).exists() || QFileInfo(path_).isSymLink()) {
        if (SomeoneAnswers(path_)) {
            errorText_ = path_ + QStringLiteral(": another window listens there");
            return;
        }
        QLocalServer::removeServer(path_);
    }
    if (!server_->listen(path_))
        errorText_ = path_ + QStringLiteral(": ") + server_->errorString();
}

void TSiblingServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (connections_.size() >= size_t(limits_.maxConnections) && !DropLongestIdle()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(ReadAheadBytes);
        TConnection& connection = connections_[socket];
        connection.idle = new QTimer(socket);
        connection.idle->setSingleShot(true);
        connection.idle->setInterval(limits_.idleTimeoutMs);
        connect(connection.idle, &QTimer::timeout, socket, [this, socket] { Drop(socket); });
        connection.idle->start();
        connect(socket, &QObject::destroyed, this, [this, socket] {
            auto found = connections_.find(socket);
            if (found == connections_.end())
                return;
            buffered_ -= found->second.buffer.size();
            connections_.erase(found);
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Serve(socket); });
    }
}

void TSiblingServer::Drop(QLocalSocket* socket) {
    auto found = connections_.find(socket);
    if (found != connections_.end()) {
        buffered_ -= found->second.buffer.size();
        connections_.erase(found);
    }
    socket->abort();
    socket->deleteLater();
}

bool TSiblingServer::DropLongestIdle() {
    QLocalSocket* longest = nullptr;
    int longestRemaining = 0;
    for (const auto& [socket, connection] : connections_) {
        // A stopped idle timer marks a message waiting or being handled: it stays.
        const int remaining = connection.idle->remainingTime();
        if (connection.idle->isActive() && (longest == nullptr || remaining < longestRemaining)) {
            longest = socket;
            longestRemaining = remaining;
        }
    }
    if (longest == nullptr)
        return false;
    Drop(longest);
    return true;
}

bool TSiblingServer::Take(QLocalSocket* socket, TConnection& connection) {
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return true;
    if (buffered_ + size_t(bytes.size()) > limits_.maxBuffered) {
        Drop(socket);
        return false;
    }
    connection.buffer.insert(connection.buffer.end(), bytes.begin(), bytes.end());
    buffered_ += size_t(bytes.size());
    connection.idle->start();
    return true;
}

void TSiblingServer::Serve(QLocalSocket* socket) {
    auto found = connections_.find(socket);
    if (found == connections_.end() || !Take(socket, found->second))
        return;
    // The handler may ask the user a question; messages arriving meanwhile wait for it, and
    // a connection whose message waits is not idle.
    if (handling_) {
        if (PeekFrame(found->second.buffer) == TFrameStatus::Complete)
            found->second.idle->stop();
        return;
    }
    QPointer<QLocalSocket> alive(socket);
    for (;;) {
        TConnection& connection = connections_.at(socket);
        TCopyData message;
        size_t consumed = 0;
        const TFrameStatus status = TakeFrame(connection.buffer, message, consumed);
        if (status == TFrameStatus::Invalid) {
            Drop(socket);
            return;
        }
        if (status == TFrameStatus::Incomplete)
            return;
        buffered_ -= consumed;
        connection.idle->stop();
        handling_ = true;
        const std::vector<uint8_t> result = FrameResult(handler_(message));
        handling_ = false;
        QTimer::singleShot(0, this, &TSiblingServer::ServeWaiting);
        if (!alive || !connections_.contains(socket))
            return;
        connections_.at(socket).idle->start();
        socket->write(reinterpret_cast<const char*>(result.data()),
                      static_cast<qint64>(result.size()));
        socket->flush();
        if (!Take(socket, connections_.at(socket)))
            return;
    }
}

void TSiblingServer::ServeWaiting() {
    std::vector<QLocalSocket*> sockets;
    for (const auto& [socket, connection] : connections_)
        sockets.push_back(socket);
    for (QLocalSocket* socket : sockets)
        if (!handling_ && connections_.contains(socket))
            Serve(socket);
}

} // namespace tessera
