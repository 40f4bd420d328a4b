// A stand-in sibling program for the window tests. It listens under a name, writes the first
// message it receives (framed as on the wire) into a file, answers it with PeerResult and then,
// when a reply target is given, sends that target a screen and prints the answer it got.
//   sibling_peer NAME RECORD_FILE [REPLY_TARGET]
#include "shell/sibling_message.h"
#include "shell/ui/sibling_sender.h"
#include "shell/ui/sibling_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace {

constexpr uint32_t PeerResult = 7;
constexpr int LifetimeMs = 30000;

// A screen anyone can recognise: every pixel byte 0xAA, every attribute 0x47.
std::vector<uint8_t> PeerScreen() {
    std::vector<uint8_t> screen(6144, 0xAA);
    screen.resize(6912, 0x47);
    return screen;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: sibling_peer NAME RECORD_FILE [REPLY_TARGET]\n");
        return 2;
    }
    const QString recordFile = arguments[2];
    const QString replyTarget = arguments.size() > 3 ? arguments[3] : QString();

    tessera::TSiblingServer server(arguments[1], [&](const tessera::TCopyData& message) {
        QFile file(recordFile);
        if (file.open(QIODevice::WriteOnly)) {
            const std::vector<uint8_t> frame = tessera::FrameMessage(message);
            file.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
        }
        QTimer::singleShot(0, &app, [&] {
            if (!replyTarget.isEmpty()) {
                const tessera::TSendOutcome outcome = tessera::SendSiblingMessage(
                    replyTarget, tessera::MakeNamedStreamMessage("peer screen", PeerScreen()));
                std::printf("sent %d answer %d\n", outcome.sent ? 1 : 0,
                            outcome.result ? int(*outcome.result) : -1);
            }
            app.quit();
        });
        return PeerResult;
    });
    if (!server.IsListening()) {
        std::printf("busy\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(LifetimeMs, &app, &QCoreApplication::quit);
    return app.exec();
}
