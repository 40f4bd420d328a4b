// Messages between sibling programs: the local server and sender, the main window's
// "Send to..." commands and a screen received from a running sibling.
#include "common/byte_reader.h"
#include "pictures/tes_text.h"
#include "shell/sibling_message.h"
#include "shell/ui/main_form.h"
#include "shell/ui/sibling_sender.h"
#include "shell/ui/sibling_server.h"
#include "spectrum/spectrum_file.h"

#include "document_fixture.h"
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLocalSocket>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <deque>

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {
using editor::Tmainform;
namespace {

using test::ChangePicture;

// Sockets live in the user's runtime folder; each test gets a private one of its own, so tests
// running side by side and a real editor never meet. The temporary folder, where the fallback
// goes, is redirected too.
class TEnvironment {
public:
    TEnvironment(const char* name, const QByteArray& value)
        : name_(name), hadPrevious_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, value);
    }
    // An empty TMPDIR would make every later temporary folder fail, so an unset one is unset
    // again.
    ~TEnvironment() {
        if (hadPrevious_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool hadPrevious_;
    QByteArray previous_;
};

class TPrivateServerFolder {
public:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString TemporaryPath(const QString& name) const { return temporary_.filePath(name); }

private:
    QTemporaryDir dir_, temporary_;
    TEnvironment runtime_{"XDG_RUNTIME_DIR", dir_.path().toUtf8()};
    TEnvironment tmpdir_{"TMPDIR", temporary_.path().toUtf8()};
};

class TAnswers : public TDialogs {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<TAnswer> answers;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    TAnswer Ask(const std::string& text, bool) override {
        questions.push_back(text);
        if (answers.empty())
            return TAnswer::Cancel;
        const TAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool ChooseFileToOpen(const std::string&, int&, std::string&) override { return false; }
    bool ChooseFileToSave(const std::string&, int&, std::string&) override { return false; }
};

std::vector<uint8_t> Screen(uint8_t pixels, uint8_t attributes, size_t size = 6912) {
    std::vector<uint8_t> screen(6144, pixels);
    screen.resize(size, attributes);
    return screen;
}

QByteArray Raw(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The answer of the server in this process to an empty message; events run meanwhile, as the
// blocking sender would wait for ever on a server in its own thread.
std::optional<uint32_t> AnswerOf(const TSiblingServer& server) {
    QLocalSocket client;
    client.connectToServer(server.Path());
    if (!client.waitForConnected(1000))
        return std::nullopt;
    client.write(Raw(FrameMessage({})));
    client.flush();
    if (!QTest::qWaitFor([&] { return client.bytesAvailable() >= 4; }))
        return std::nullopt;
    const QByteArray bytes = client.read(4);
    uint32_t result = 0;
    ParseResult(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(4)), result);
    return result;
}

TEST(SiblingServer, HandsEveryMessageToItsHandlerAndAnswersEach) {
    TPrivateServerFolder folder;
    std::vector<TCopyData> received;
    TSiblingServer server(QStringLiteral("Tmainform.Probe"), [&](const TCopyData& message) {
        received.push_back(message);
        return uint32_t(41 + received.size());
    });
    ASSERT_TRUE(server.IsListening());

    QLocalSocket client;
    client.connectToServer(server.Path());
    ASSERT_TRUE(client.waitForConnected(1000));
    // Two messages in one write, the second split across two writes.
    const std::vector<uint8_t> first = FrameMessage({0x00010001, {1, 2, 3}});
    const std::vector<uint8_t> second = FrameMessage({0x00020000, {'h', 'i'}});
    client.write(Raw(first) + Raw(second).left(5));
    client.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
    client.write(Raw(second).mid(5));
    client.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.bytesAvailable() >= 8; }));

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].tag, 0x00010001u);
    EXPECT_EQ(received[0].payload, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(received[1].tag, 0x00020000u);
    EXPECT_EQ(client.read(8), QByteArray::fromHex("2a0000002b000000"));
}

TEST(SiblingServer, DropsAConnectionWhoseLengthExceedsTheCap) {
    TPrivateServerFolder folder;
    int calls = 0;
    TSiblingServer server(QStringLiteral("Tmainform.Probe"), [&](const TCopyData&) {
        ++calls;
        return 0u;
    });
    QLocalSocket client;
    client.connectToServer(server.Path());
    ASSERT_TRUE(client.waitForConnected(1000));
    std::vector<uint8_t> header;
    PutU32(header, 0x00010002);
    PutU32(header, MaxSiblingPayload + 1);
    client.write(Raw(header));
    client.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(calls, 0);
}

mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.toLocal8Bit().constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// The socket lies in the runtime folder and only its user may connect; a runtime folder open
// to others is passed over for a private folder in the temporary folder; a fallback folder
// that someone else owns is refused with the reason instead of being used.
TEST(SiblingServer, ListensOnlyInAFolderPrivateToTheUser) {
    TPrivateServerFolder folder;
    auto handler = [](const TCopyData&) { return 7u; };
    {
        TSiblingServer server(QStringLiteral("Tmainform.Probe"), handler);
        ASSERT_TRUE(server.IsListening()) << server.ErrorText().toStdString();
        EXPECT_EQ(server.Path(), folder.Path(QStringLiteral("Tmainform.Probe")));
        EXPECT_EQ(ModeOf(server.Path()) & 077, 0u) << "the socket is the user's alone";
        EXPECT_EQ(AnswerOf(server), 7u);
    }
    ASSERT_EQ(::chmod(folder.Path(QString()).toLocal8Bit().constData(), 0777), 0);
    const QString fallback = folder.TemporaryPath(QStringLiteral("tessera-%1").arg(::geteuid()));
    {
        TSiblingServer server(QStringLiteral("Tmainform.Probe"), handler);
        ASSERT_TRUE(server.IsListening()) << server.ErrorText().toStdString();
        EXPECT_EQ(server.Path(), fallback + QStringLiteral("/Tmainform.Probe"));
        EXPECT_EQ(ModeOf(fallback), 0700u);
        EXPECT_EQ(AnswerOf(server), 7u);
    }
    ASSERT_EQ(::chmod(fallback.toLocal8Bit().constData(), 0755), 0);
    TSiblingServer refused(QStringLiteral("Tmainform.Probe"), handler);
    EXPECT_FALSE(refused.IsListening());
    EXPECT_TRUE(refused.ErrorText().contains(fallback)) << refused.ErrorText().toStdString();
    EXPECT_FALSE(SendSiblingMessage(QStringLiteral("Tmainform.Probe"), {}).sent);
}

// A flood of idle connections holds at most the cap, a real sender takes the place of the
// quietest at once, and idle ones go after the idle time.
TEST(SiblingServer, IdleConnectionFloodDoesNotStopTheServer) {
    TPrivateServerFolder folder;
    TSiblingLimits limits;
    limits.maxConnections = 4;
    limits.idleTimeoutMs = 1000;
    TSiblingServer server(
        QStringLiteral("Tmainform.Probe"), [](const TCopyData&) { return 9u; }, nullptr, limits);
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int i = 0; i < 40; ++i) {
        flood.push_back(std::make_unique<QLocalSocket>());
        flood.back()->connectToServer(server.Path());
        ASSERT_TRUE(flood.back()->waitForConnected(1000));
    }
    // Half a header keeps a connection incomplete, yet idle all the same.
    flood.back()->write("\x01\x00", 2);
    QTest::qWait(50);
    EXPECT_EQ(server.ConnectionCount(), limits.maxConnections);
    EXPECT_EQ(AnswerOf(server), 9u);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(flood.begin(), flood.end(), [](const auto& socket) {
            return socket->state() == QLocalSocket::UnconnectedState;
        });
    }));
    EXPECT_EQ(server.ConnectionCount(), 0);
}

// What all connections hold together is capped: the connection that would pass the cap is
// dropped, the others go on and are served.
TEST(SiblingServer, BufferedBytesAreCappedAcrossConnections) {
    TPrivateServerFolder folder;
    TSiblingLimits limits;
    limits.maxBuffered = 100000;
    std::vector<size_t> sizes;
    TSiblingServer server(
        QStringLiteral("Tmainform.Probe"),
        [&](const TCopyData& message) {
            sizes.push_back(message.payload.size());
            return 0u;
        },
        nullptr, limits);
    const std::vector<uint8_t> big = FrameMessage({1, std::vector<uint8_t>(60000, 'a')});
    QLocalSocket first, second;
    for (QLocalSocket* client : {&first, &second}) {
        client->connectToServer(server.Path());
        ASSERT_TRUE(client->waitForConnected(1000));
    }
    first.write(Raw(big).left(50000));
    first.flush();
    QTest::qWait(100);
    second.write(Raw(big).left(60000));
    second.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(first.state(), QLocalSocket::ConnectedState);
    first.write(Raw(big).mid(50000));
    first.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sizes.size() == 1; }));
    EXPECT_EQ(sizes[0], 60000u);
}

// A handler that asks the user something runs an event loop; a second message arriving then
// waits until the first is answered instead of asking a second question on top.
TEST(SiblingServer, NeverHandlesTwoMessagesAtOnce) {
    TPrivateServerFolder folder;
    int depth = 0, deepest = 0, handled = 0;
    TSiblingServer server(QStringLiteral("Tmainform.Probe"), [&](const TCopyData&) {
        deepest = std::max(deepest, ++depth);
        QTest::qWait(300); // the question stays open meanwhile
        --depth;
        return uint32_t(++handled);
    });
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<QLocalSocket>());
        clients.back()->connectToServer(server.Path());
        ASSERT_TRUE(clients.back()->waitForConnected(1000));
        clients.back()->write(Raw(FrameMessage({1, {1, 2}})));
        clients.back()->flush();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled == 3; }, 5000));
    EXPECT_EQ(deepest, 1);
    for (const auto& client : clients)
        EXPECT_TRUE(QTest::qWaitFor([&] { return client->bytesAvailable() == 4; }));
}

TEST(SiblingServer, TakesOverANameLeftBehindButNotOneInUse) {
    TPrivateServerFolder folder;
    auto handler = [](const TCopyData&) { return 0u; };
    {
        // A file where the socket would be, as a program that crashed leaves it.
        QFile stale(folder.Path(QStringLiteral("Tmainform.Probe")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    TSiblingServer first(QStringLiteral("Tmainform.Probe"), handler);
    EXPECT_TRUE(first.IsListening());
    TSiblingServer second(QStringLiteral("Tmainform.Probe"), handler);
    EXPECT_FALSE(second.IsListening());
    EXPECT_TRUE(first.IsListening());
}

TEST(SiblingSender, NobodyListeningIsNotSent) {
    TPrivateServerFolder folder;
    const TSendOutcome outcome =
        SendSiblingMessage(QStringLiteral("Tmainform.Nobody"), MakeNamedStreamMessage("n", {}));
    EXPECT_FALSE(outcome.sent);
    EXPECT_FALSE(outcome.result.has_value());
}

class SiblingCommands : public ::testing::Test {
protected:
    SiblingCommands() { form.SetDialogs(&answers); }
    QAction* Action(const char* name) {
        return form.findChild<QAction*>(QString::fromLatin1(name));
    }
    QString FileNameLine() {
        return form.findChild<QLabel*>(QStringLiteral("filename_Label"))->text();
    }

    // Starts the stand-in sibling under a name; with a reply target it sends a screen there.
    bool StartPeer(const QString& name, const QString& replyTarget = QString()) {
        QStringList arguments = {name, RecordFile()};
        if (!replyTarget.isEmpty())
            arguments << replyTarget;
        peer.start(QStringLiteral(TESSERA_SIBLING_PEER), arguments);
        return peer.waitForReadyRead(10000) && peer.readLine().trimmed() == "ready";
    }
    // What the peer printed once it ended; events run meanwhile so the window can answer it.
    QByteArray PeerOutput() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QProcess::NotRunning; }, 20000));
        return peer.readAll().trimmed();
    }
    QString RecordFile() const { return folder.Path(QStringLiteral("received.bin")); }
    // The one message the peer received, as it came over the connection.
    TCopyData Recorded() {
        QFile file(RecordFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TCopyData message;
        size_t consumed = 0;
        EXPECT_EQ(ParseFrame(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                       size_t(bytes.size())),
                             message, consumed),
                  TFrameStatus::Complete);
        EXPECT_EQ(consumed, size_t(bytes.size()));
        return message;
    }

    TPrivateServerFolder folder;
    TAnswers answers;
    Tmainform form;
    QProcess peer;
};

TEST_F(SiblingCommands, MainWindowListensUnderItsClassAndCaption) {
    EXPECT_TRUE(form.SiblingServer()->IsListening());
    EXPECT_EQ(form.SiblingServer()->Name(), QStringLiteral("Tmainform.Tessera"));
    EXPECT_EQ(form.SiblingServer()->Path(), folder.Path(QStringLiteral("Tmainform.Tessera")));
}

// A window that cannot listen says so in its status bar.
TEST(SiblingWindow, ServerThatCannotListenIsShown) {
    TPrivateServerFolder folder;
    TSiblingServer taken(QStringLiteral("Tmainform.Tessera"), [](const TCopyData&) { return 0u; });
    ASSERT_TRUE(taken.IsListening());
    Tmainform form;
    EXPECT_FALSE(form.SiblingServer()->IsListening());
    EXPECT_TRUE(form.statusBar()->currentMessage().startsWith(
        QStringLiteral("Other programs cannot send pictures to this window: ")))
        << form.statusBar()->currentMessage().toStdString();
}

TEST_F(SiblingCommands, SiblingThatIsNotRunningIsReported) {
    Action("Menu_SendToInkwell")->trigger();
    Action("Menu_SendToCassetta")->trigger();
    EXPECT_EQ(answers.messages,
              (std::vector<std::string>{"Inkwell not found. Please open it and try again!",
                                        "Cassetta not found. Please open it and try again!"}));
}

TEST_F(SiblingCommands, CassettasClipboardOnlyForScreens) {
    QAction* cassetta = Action("Menu_SendToCassetta");
    EXPECT_TRUE(cassetta->isEnabled());
    ASSERT_TRUE(form.Document().NewPicture(128, 128));
    form.Document().SetCurrentFileType("ch8");
    EXPECT_FALSE(cassetta->isEnabled());
    ASSERT_TRUE(form.Document().NewPicture(256, 192));
    form.Document().SetCurrentFileType("scr");
    EXPECT_TRUE(cassetta->isEnabled());
}

TEST_F(SiblingCommands, RoundTripWithARunningSibling) {
    ASSERT_TRUE(
        StartPeer(QStringLiteral("Tmainform.Inkwell"), QStringLiteral("Tmainform.Tessera")));
    ChangePicture(form.Document(),
                  [&](TSpectrumPicture& picture) { picture.Pixels.Set(0, 1, false); });
    form.Document().SetCurrentFileName("/pictures/old.scr");
    Action("Menu_SendToInkwell")->trigger();
    EXPECT_TRUE(answers.messages.empty());

    // The peer answers, then sends a screen back; the window takes it while events run.
    EXPECT_EQ(PeerOutput(), QByteArray("sent 1 answer 0"));
    const TCopyData message = Recorded();
    std::string name;
    std::vector<uint8_t> stream;
    EXPECT_EQ(UnpackCopyData(message, name, stream), 1);
    EXPECT_EQ(message.tag & 0xFFFF, 2u);
    EXPECT_EQ(message.payload.size(), 4 + name.size() + 6912);
    EXPECT_EQ(RecordField(name, RecordKind), "10");
    ASSERT_EQ(stream.size(), 6912u);
    EXPECT_EQ(stream[256], 0x80) << "the sent picture's one ink pixel";

    const TSpectrumPicture& picture = form.Document().Picture();
    EXPECT_TRUE(picture.Pixels.IsInk(0, 0));
    EXPECT_FALSE(picture.Pixels.IsInk(1, 0));
    EXPECT_EQ(picture.Attributes[0], 0x47);
    EXPECT_EQ(FileNameLine(), QStringLiteral("[<noname>]"));
    EXPECT_EQ(form.Document().file.type, "scr");
    EXPECT_TRUE(answers.questions.empty()) << "an unmodified picture is replaced at once";
}

TEST_F(SiblingCommands, OtherSizesReachInkwellAsTesText) {
    ASSERT_TRUE(StartPeer(QStringLiteral("Tmainform.Inkwell")));
    ASSERT_TRUE(form.Document().NewPicture(128, 128));
    ChangePicture(form.Document(),
                  [&](TSpectrumPicture& picture) { picture.Pixels.Set(3, 2, false); });
    Action("Menu_SendToInkwell")->trigger();
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(PeerOutput(), QByteArray());

    std::string name;
    std::vector<uint8_t> stream;
    EXPECT_EQ(UnpackCopyData(Recorded(), name, stream), 1);
    EXPECT_EQ(RecordField(name, RecordKind), "64");
    TTesContent content;
    ASSERT_TRUE(ReadTesText(std::string(stream.begin(), stream.end()), content));
    EXPECT_EQ(content.pixels, form.Document().Picture().Pixels);
}

TEST_F(SiblingCommands, ReceivedScreenAsksFirstWhenThePictureChanged) {
    struct TCase {
        TAnswer answer;
        bool replaced;
    };
    for (const TCase c : {TCase{TAnswer::Cancel, false}, TCase{TAnswer::No, true}}) {
        ASSERT_TRUE(form.Document().NewPicture(64, 64));
        form.Document().SetCurrentFileName("/pictures/mine.tes");
        form.Document().SetModified(true);
        answers.questions.clear();
        answers.answers = {c.answer};
        EXPECT_EQ(form.ReceiveCopyData(MakeNamedStreamMessage("x", Screen(0, 0x38))), 0u);
        ASSERT_EQ(answers.questions.size(), 1u);
        EXPECT_EQ(answers.questions[0], "/pictures/mine.tes\nhas changed. Do you want to save it?");
        EXPECT_EQ(form.Document().Picture().Width(), c.replaced ? 256 : 64);
        EXPECT_EQ(form.Document().file.modified, !c.replaced);
    }
}

TEST_F(SiblingCommands, AnythingButACommandOneScreenIsIgnored) {
    ASSERT_TRUE(form.Document().NewPicture(64, 64));
    form.Document().SetModified(true);
    TCopyData otherCommand = MakeNamedStreamMessage("x", Screen(0, 0x38));
    otherCommand.tag = MakeSiblingTag(PayloadNamedStream, 2);
    const TCopyData messages[] = {
        MakeNamedStreamMessage("x", Screen(0, 0x38, 6911)),
        otherCommand,
        {MakeSiblingTag(PayloadText, 1), Screen(0, 0x38)},
        {MakeSiblingTag(PayloadNamedStream, 1), {0xFF, 0xFF, 0, 0, 1, 2}},
    };
    for (const TCopyData& message : messages)
        EXPECT_EQ(form.ReceiveCopyData(message), 0u);
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_EQ(form.Document().Picture().Width(), 64);
}

} // namespace
} // namespace tessera
