#include "shell/ui/sibling_sender.h"
#include "shell/sibling_socket_folder.h"

#include <QElapsedTimer>
#include <QLocalSocket>

namespace tessera {

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int WriteTimeoutMs = 10000;

bool WriteAll(QLocalSocket& socket, const std::vector<uint8_t>& bytes) {
    if (socket.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return false;
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(WriteTimeoutMs))
            return false;
    return true;
}

std::optional<uint32_t> ReadResult(QLocalSocket& socket, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QByteArray bytes;
    for (;;) {
        bytes += socket.read(qint64(SiblingResultSize) - bytes.size());
        uint32_t result = 0;
        if (ParseResult(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                  static_cast<size_t>(bytes.size())),
                        result))
            return result;
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || !socket.waitForReadyRead(static_cast<int>(left)))
            return std::nullopt;
    }
}

} // namespace

TSendOutcome SendSiblingMessage(const QString& serverName, const TCopyData& message,
                                int answerTimeoutMs) {
    TSendOutcome outcome;
    std::string error;
    const std::string path = SiblingSocketPath(serverName.toStdString(), error);
    if (path.empty())
        return outcome;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return outcome;
    outcome.sent = WriteAll(socket, FrameMessage(message));
    if (outcome.sent)
        outcome.result = ReadResult(socket, answerTimeoutMs);
    socket.disconnectFromServer();
    return outcome;
}

TSendOutcome SendToSibling(TSiblingIndex index, const std::string& name,
                           std::span<const uint8_t> data) {
    return SendSiblingMessage(QString::fromStdString(SiblingServerName(index)),
                              MakeNamedStreamMessage(name, data));
}

} // namespace tessera
