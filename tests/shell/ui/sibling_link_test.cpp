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
#include <QTemporaryDir>
#include <QTest>
#include <deque>

#include <gtest/gtest.h>

namespace tessera {
namespace {

using test::ChangePicture;

// Local server names live in the temporary folder; each test gets a folder of its own, so
// tests running side by side and a real editor never meet.
class TPrivateServerFolder {
public:
    TPrivateServerFolder()
        : hadPrevious_(qEnvironmentVariableIsSet("TMPDIR")), previous_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", dir_.path().toUtf8());
    }
    // An empty TMPDIR would make every later temporary folder fail, so an unset one is unset
    // again.
    ~TPrivateServerFolder() {
        if (hadPrevious_)
            qputenv("TMPDIR", previous_);
        else
            qunsetenv("TMPDIR");
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool hadPrevious_;
    QByteArray previous_;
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

TEST(SiblingServer, HandsEveryMessageToItsHandlerAndAnswersEach) {
    TPrivateServerFolder folder;
    std::vector<TCopyData> received;
    TSiblingServer server(QStringLiteral("Tmainform.Probe"), [&](const TCopyData& message) {
        received.push_back(message);
        return uint32_t(41 + received.size());
    });
    ASSERT_TRUE(server.IsListening());

    QLocalSocket client;
    client.connectToServer(QStringLiteral("Tmainform.Probe"));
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
    client.connectToServer(QStringLiteral("Tmainform.Probe"));
    ASSERT_TRUE(client.waitForConnected(1000));
    std::vector<uint8_t> header;
    PutU32(header, 0x00010002);
    PutU32(header, MaxSiblingPayload + 1);
    client.write(Raw(header));
    client.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(calls, 0);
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
