// The listening end of the messages between sibling programs: a local server named after the
// main window (class name and caption) in the user's private socket folder, open to this user
// alone. It hands each complete message to a handler on the user-interface thread and answers
// with the handler's 32-bit result. One message is handled at a time, so that a handler that
// asks the user something is never entered again meanwhile; a connection count, an idle time
// and a cap on the bytes held keep a flood of connections from taking the editor down.
#pragma once
#include "shell/sibling_message.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace tessera {

// What the server allows its connections.
struct TSiblingLimits {
    // Connections served at once. A further one takes the place of the one quiet longest, so
    // idle connections cannot keep a real sender out; when all are busy it is closed at once.
    int maxConnections = 8;
    // A connection that sends nothing for this long, its message incomplete, is dropped.
    int idleTimeoutMs = 10000;
    // The bytes all connections together may hold: one message of the largest size and a little.
    size_t maxBuffered = MaxSiblingPayload + (size_t(1) << 20);
};

class TSiblingServer : public QObject {
    Q_OBJECT
public:
    using THandler = std::function<uint32_t(const TCopyData&)>;

    // Starts listening at once. A name left behind by a program that ended is taken over; a
    // name another running program answers on is left to it (IsListening() is then false).
    TSiblingServer(const QString& name, THandler handler, QObject* parent = nullptr,
                   TSiblingLimits limits = {});
    ~TSiblingServer() override;

    bool IsListening() const;
    QString Name() const { return name_; }
    // The socket's file; empty when there is no private folder for it.
    QString Path() const { return path_; }
    // Why the server does not listen, for the user; empty while it does.
    QString ErrorText() const { return errorText_; }
    int ConnectionCount() const { return static_cast<int>(connections_.size()); }

private:
    struct TConnection {
        std::vector<uint8_t> buffer;
        QTimer* idle = nullptr;
    };

    void Listen();
    void Accept();
    void Drop(QLocalSocket* socket);
    // Makes room for a new connection by dropping the one that has been quiet longest; false
    // when every connection has a message waiting or being handled.
    bool DropLongestIdle();
    // Takes what arrived on socket and handles its complete messages, unless a message is being
    // handled already: then it waits for ServeWaiting.
    void Serve(QLocalSocket* socket);
    void ServeWaiting();
    // Moves what socket's buffer of the operating system holds into the connection's buffer;
    // false when the connection was dropped for exceeding the cap.
    bool Take(QLocalSocket* socket, TConnection& connection);

    QString name_, path_, errorText_;
    TSiblingLimits limits_;
    THandler handler_;
    QLocalServer* server_ = nullptr;
    std::map<QLocalSocket*, TConnection> connections_;
    size_t buffered_ = 0;
    bool handling_ = false;
};

} // namespace tessera
