#include "common/byte_reader.h"
#include "shell/sibling_message.h"
#include "shell/sibling_programs.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

TEST(SiblingMessage, NamedStreamLayoutByteForByte) {
    const std::string name("AB\0", 3);
    const TCopyData message = MakeNamedStreamMessage(name, Bytes({1, 2, 3}));
    EXPECT_EQ(message.tag, 0x00010002u) << "kind 2 low, command 1 high";
    EXPECT_EQ(message.payload, Bytes({3, 0, 0, 0, 'A', 'B', 0, 1, 2, 3}));
    EXPECT_EQ(FrameMessage(message),
              Bytes({2, 0, 1, 0, 10, 0, 0, 0, 3, 0, 0, 0, 'A', 'B', 0, 1, 2, 3}));
}

TEST(SiblingMessage, EmptyStreamSendsTheNameOnly) {
    const TCopyData message = MakeNamedStreamMessage("x", {});
    EXPECT_EQ(message.payload, Bytes({1, 0, 0, 0, 'x'}));
}

struct TUnpackCase {
    const char* what;
    uint32_t tag;
    std::vector<uint8_t> payload;
    int command;
    std::string name;
    std::vector<uint8_t> stream;
};

TEST(SiblingMessage, UnpackByPayloadKind) {
    const TUnpackCase cases[] = {
        {"text", 0x00050000, Bytes({'h', 'i'}), 5, "hi", {}},
        {"stream", 0x00010001, Bytes({9, 8, 7}), 1, "", Bytes({9, 8, 7})},
        {"named stream", 0x00010002, Bytes({2, 0, 0, 0, 'n', 'm', 4, 5}), 1, "nm", Bytes({4, 5})},
        {"named stream, empty name and data", 0x00030002, Bytes({0, 0, 0, 0}), 3, "", {}},
        {"unknown kind", 0x00010009, Bytes({1, 2, 3}), 1, "", {}},
        {"name length past the end",
         0x00010002,
         Bytes({5, 0, 0, 0, 'a', 'b'}),
         InvalidCommand,
         "",
         {}},
        {"name length that lies hugely",
         0x00010002,
         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 1}),
         InvalidCommand,
         "",
         {}},
        {"shorter than its length field", 0x00010002, Bytes({1, 0}), InvalidCommand, "", {}},
    };
    for (const TUnpackCase& c : cases) {
        std::string name = "stale";
        std::vector<uint8_t> stream = {42};
        EXPECT_EQ(UnpackCopyData({c.tag, c.payload}, name, stream), c.command) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
        EXPECT_EQ(stream, c.stream) << c.what;
    }
}

TEST(SiblingMessage, FramesAreParsedOnlyWhenComplete) {
    const std::vector<uint8_t> frame = FrameMessage({0x00010001, Bytes({1, 2, 3})});
    for (size_t cut = 0; cut < frame.size(); ++cut) {
        TCopyData message;
        size_t consumed = 0;
        EXPECT_EQ(ParseFrame(std::span(frame).first(cut), message, consumed),
                  TFrameStatus::Incomplete)
            << cut << " bytes";
    }
    std::vector<uint8_t> twoFrames = frame;
    twoFrames.insert(twoFrames.end(), frame.begin(), frame.end());
    TCopyData message;
    size_t consumed = 0;
    ASSERT_EQ(ParseFrame(twoFrames, message, consumed), TFrameStatus::Complete);
    EXPECT_EQ(consumed, frame.size()) << "the second message stays for the next call";
    EXPECT_EQ(message.tag, 0x00010001u);
    EXPECT_EQ(message.payload, Bytes({1, 2, 3}));
}

// The server takes messages out of its buffer; the last one moves, so a message of the largest
// size is never held twice.
TEST(SiblingMessage, TakenFramesLeaveTheBufferAndTheLastOneMoves) {
    const std::vector<uint8_t> first = FrameMessage({0x00010001, Bytes({1, 2, 3})});
    const std::vector<uint8_t> second = FrameMessage({0x00020001, Bytes({4, 5})});
    std::vector<uint8_t> buffer = first;
    buffer.insert(buffer.end(), second.begin(), second.end());
    TCopyData message;
    size_t consumed = 0;
    ASSERT_EQ(TakeFrame(buffer, message, consumed), TFrameStatus::Complete);
    EXPECT_EQ(consumed, first.size());
    EXPECT_EQ(message.payload, Bytes({1, 2, 3}));
    EXPECT_EQ(buffer, second);
    const uint8_t* held = buffer.data();
    ASSERT_EQ(TakeFrame(buffer, message, consumed), TFrameStatus::Complete);
    EXPECT_EQ(consumed, second.size());
    EXPECT_EQ(message.tag, 0x00020001u);
    EXPECT_EQ(message.payload, Bytes({4, 5}));
    EXPECT_EQ(message.payload.data(), held) << "moved, not copied";
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(TakeFrame(buffer, message, consumed), TFrameStatus::Incomplete);
}

TEST(SiblingMessage, LengthAboveTheCapIsRefusedBeforeWaitingForIt) {
    std::vector<uint8_t> header;
    PutU32(header, 0x00010002);
    PutU32(header, MaxSiblingPayload + 1);
    TCopyData message;
    size_t consumed = 0;
    EXPECT_EQ(ParseFrame(header, message, consumed), TFrameStatus::Invalid);
    EXPECT_TRUE(message.payload.empty());
}

TEST(SiblingMessage, ResultIsFourLittleEndianBytes) {
    EXPECT_EQ(FrameResult(0x01020304), Bytes({4, 3, 2, 1}));
    uint32_t result = 0;
    EXPECT_FALSE(ParseResult(Bytes({4, 3, 2}), result));
    ASSERT_TRUE(ParseResult(Bytes({4, 3, 2, 1}), result));
    EXPECT_EQ(result, 0x01020304u);
}

TEST(SiblingPrograms, ServerNamesDropTheCaptionsTrailingBlanks) {
    EXPECT_EQ(SiblingServerName(SiblingTessera), "Tmainform.Tessera");
    EXPECT_EQ(SiblingServerName(SiblingInkwell), "Tmainform.Inkwell");
    EXPECT_EQ(SiblingServerName(SiblingCassetta), "Tmainform.Cassetta");
    EXPECT_EQ(SiblingServerName("Tmainform", " a b  "), "Tmainform. a b");
    EXPECT_EQ(SiblingServerName("Tmainform", "    "), "Tmainform.");
    EXPECT_STREQ(SiblingCaption(SiblingRambler), "Rambler    ");
    EXPECT_STREQ(SiblingCaption(SiblingGlimpse), "Glimpse    ");
}

TEST(SiblingPrograms, NotFoundMessage) {
    EXPECT_EQ(SiblingNotFoundText("Inkwell"), "Inkwell not found. Please open it and try again!");
}

} // namespace
} // namespace tessera
