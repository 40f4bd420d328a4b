#include "shell/ui/sibling_server.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <memory>

namespace tessera {

namespace {

constexpr int LivenessTimeoutMs = 500;

// Bytes received on one connection and not yet taken as a message.
struct TConnection {
    std::vector<uint8_t> buffer;
    bool busy = false;
};

bool SomeoneAnswers(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool alive = probe.waitForConnected(LivenessTimeoutMs);
    probe.abort();
    return alive;
}

} // namespace

TSiblingServer::TSiblingServer(const QString& name, THandler handler, QObject* parent)
    : QObject(parent), name_(name), handler_(std::move(handler)), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &TSiblingServer::Accept);
    Listen();
}

TSiblingServer::~TSiblingServer() = default;

bool TSiblingServer::IsListening() const {
    return server_->isListening();
}

void TSiblingServer::Listen() {
    if (server_->listen(name_))
        return;
    if (server_->serverError() != QAbstractSocket::AddressInUseError || SomeoneAnswers(name_))
        return;
    QLocalServer::removeServer(name_);
    server_->listen(name_);
}

void TSiblingServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto state = std::make_shared<TConnection>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, state] {
            // The handler may ask the user a question; bytes arriving meanwhile wait for it.
            if (state->busy)
                return;
            state->busy = true;
            QPointer<QLocalSocket> alive(socket);
            for (;;) {
                const QByteArray bytes = socket->readAll();
                state->buffer.insert(state->buffer.end(), bytes.begin(), bytes.end());
                TCopyData message;
                size_t consumed = 0;
                const TFrameStatus status = ParseFrame(state->buffer, message, consumed);
                if (status == TFrameStatus::Invalid) {
                    socket->abort();
                    break;
                }
                if (status == TFrameStatus::Incomplete)
                    break;
                state->buffer.erase(state->buffer.begin(), state->buffer.begin() + consumed);
                const std::vector<uint8_t> result = FrameResult(handler_(message));
                if (!alive)
                    return;
                socket->write(reinterpret_cast<const char*>(result.data()),
                              static_cast<qint64>(result.size()));
                socket->flush();
            }
            state->busy = false;
        });
    }
}

} // namespace tessera
