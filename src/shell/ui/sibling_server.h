// The listening end of the messages between sibling programs: a local server named after the
// main window (class name and caption), which hands each complete message to a handler on the
// user-interface thread and answers with the handler's 32-bit result.
#pragma once
#include "shell/sibling_message.h"

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace tessera {

class TSiblingServer : public QObject {
    Q_OBJECT
public:
    using THandler = std::function<uint32_t(const TCopyData&)>;

    // Starts listening at once. A name left behind by a program that ended is taken over; a
    // name another running program answers on is left to it (IsListening() is then false).
    TSiblingServer(const QString& name, THandler handler, QObject* parent = nullptr);
    ~TSiblingServer() override;

    bool IsListening() const;
    QString Name() const { return name_; }

private:
    void Listen();
    void Accept();

    QString name_;
    THandler handler_;
    QLocalServer* server_ = nullptr;
};

} // namespace tessera
