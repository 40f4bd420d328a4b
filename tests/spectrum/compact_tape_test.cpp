// Compact tapes chained by offsets, plain and packed, and their refusals.
#include "snapshot_builder.h"
#include "spectrum/compact_tape.h"
#include "spectrum/file_loader.h"
#include "tape_builder.h"

#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::test;

namespace {

struct TCompactBlockSpec {
    uint16_t length; // the data length field: n, FFFFh or FFFEh
    uint8_t flag;
    TBytes body; // the data, or the packed extension and data
};

// Blocks laid out one after another behind the 12-byte header, each pointing to the next;
// next overrides where the last block points.
TBytes CompactTape(const std::vector<TCompactBlockSpec>& blocks, int lastIndex = -1) {
    std::vector<uint32_t> offsets;
    uint32_t offset = 12;
    for (const auto& b : blocks) {
        offsets.push_back(offset);
        offset += static_cast<uint32_t>(11 + b.body.size());
    }
    TBytes out;
    PutU32(out, offsets.front());
    PutU32(out, offsets[lastIndex < 0 ? blocks.size() - 1 : static_cast<size_t>(lastIndex)]);
    PutU32(out, 0xFFFFFFFFu);
    for (size_t i = 0; i < blocks.size(); ++i) {
        PutU32(out, i == 0 ? 0 : offsets[i - 1]);
        PutU32(out, i + 1 < blocks.size() ? offsets[i + 1] : offsets.front());
        PutU16(out, blocks[i].length);
        PutU8(out, blocks[i].flag);
        PutBytes(out, blocks[i].body);
    }
    return out;
}

TCompactBlockSpec Plain(uint8_t flag, const TBytes& data) {
    return {static_cast<uint16_t>(data.size()), flag, data};
}

// A packed block whose data are all literals: flag bits all 0.
TCompactBlockSpec PackedLiterals(uint16_t lengthField, uint8_t flag, const TBytes& data) {
    const size_t flagBytes = (data.size() + 8) / 8;
    TBytes body;
    PutU16(body, static_cast<unsigned>(data.size()));
    PutU16(body, static_cast<unsigned>(flagBytes + data.size()));
    PutU16(body, static_cast<unsigned>(flagBytes - 1));
    PutBytes(body, TBytes(flagBytes, 0));
    PutBytes(body, data);
    return {lengthField, flag, body};
}

bool Load(const TBytes& bytes, TSpectrumFile& file, int& fileType) {
    TByteReader reader(bytes);
    return file.LoadFromStream(reader, "x.tap", nullptr, 0, fileType,
                               static_cast<int64_t>(bytes.size()));
}

} // namespace

TEST(WarajevoUnpack, LiteralsMatchesAndOverlaps) {
    auto result = WarajevoUnpack(TBytes{0x48, 0x41, 0x02}, 0, 4);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (TBytes{0x41, 0x41, 0x41, 0x41}));
    // 0, 0 (literals 61 62), 1 and 1 1 0 1 (length 7), low byte 03, 1 (high 0): the pair
    // repeats through an overlapping copy.
    result = WarajevoUnpack(TBytes{0x3B, 0x00, 0x61, 0x62, 0x03}, 1, 9);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (TBytes{0x61, 0x62, 0x61, 0x62, 0x61, 0x62, 0x61, 0x62, 0x61}));
    // A byte area used up ends decoding; the rest of the buffer keeps its initial zeros.
    result = WarajevoUnpack(TBytes{0x00, 0x41}, 0, 3);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (TBytes{0x41, 0, 0}));
}

TEST(WarajevoUnpack, RefusesMatchesBeforeTheStartAndAMissingByteArea) {
    // The first token is a match with offset 2 before anything was written.
    EXPECT_FALSE(WarajevoUnpack(TBytes{0x88, 0x02}, 0, 4));
    // Offset 0 would read past the byte being written.
    EXPECT_FALSE(WarajevoUnpack(TBytes{0x48, 0x41, 0x00}, 0, 4));
    EXPECT_FALSE(WarajevoUnpack(TBytes{0x00}, 3, 4)) << "flag area beyond the data";
}

TEST(CompactTape, ScreenHeaderAndDataBecomeAScreenRow) {
    const TBytes screen = TestScreen(4);
    const TBytes header = Header(3, "pic", 6912, 16384, 32768);
    TSpectrumFile file;
    int fileType;
    ASSERT_TRUE(Load(CompactTape({Plain(0, header), PackedLiterals(0xFFFF, 0xFF, screen)}), file,
                     fileType));
    EXPECT_EQ(fileType, FileTypeCompactTape);
    EXPECT_EQ(InfoValueOf(file, "FORMAT"), "Warajevo");
    ASSERT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(file.GetBlockKind(0), KindScreenHeader);
    EXPECT_EQ(file.GetBlockKind(1), KindStandardData);
    file.ExpandAll(true, true, true, true, fileType);
    EXPECT_EQ(ScreenRow(file), screen);
}

TEST(CompactTape, BlockKindsFromFlagsAndSamples) {
    TSpectrumFile file;
    int fileType;
    ASSERT_TRUE(Load(CompactTape({Plain(0, TBytes(5, 1)), Plain(0x42, TBytes(3, 2)),
                                  Plain(0xFF, {}), PackedLiterals(0xFFFE, 0x1D, TBytes(4, 9))}),
                     file, fileType));
    ASSERT_EQ(file.BlockCount(), 4);
    EXPECT_EQ(file.GetBlockKind(0), KindCustomData);
    EXPECT_EQ(file.BlockField(0, RecordInfo), "Flag:0");
    EXPECT_EQ(file.BlockField(1, RecordInfo), "Flag:66");
    EXPECT_EQ(file.GetBlockKind(2), KindStandardData);
    EXPECT_EQ(file.GetBlockLength(2), 0);
    EXPECT_EQ(file.GetBlockKind(3), 32);
    EXPECT_EQ(file.BlockField(3, RecordInfo), "Freq:44100;  Lastbits:6");
}

TEST(CompactTape, FirstEqualToLastHoldsOneBlock) {
    TSpectrumFile file;
    int fileType;
    ASSERT_TRUE(Load(CompactTape({Plain(0xFF, TBytes(3, 1)), Plain(0xFF, TBytes(2, 2))}, 0), file,
                     fileType));
    EXPECT_EQ(file.BlockCount(), 1);
}

TEST(CompactTape, RefusesLoopsCutsAndBadPacking) {
    TBytes loop = CompactTape({Plain(0xFF, TBytes(3, 1)), Plain(0xFF, TBytes(2, 2))});
    loop[4] = 0x7F; // the last-block offset points nowhere the chain goes: it comes back round
    TBytes cut = CompactTape({Plain(0xFF, TBytes(30, 1))});
    cut.resize(cut.size() - 1);
    TBytes outside = CompactTape({Plain(0xFF, TBytes(3, 1)), Plain(0xFF, TBytes(2, 2))});
    outside[12 + 4] = 0xF0; // the first block's next offset lies outside the file
    TBytes badPacked = CompactTape({{0xFFFF, 0xFF, TBytes{4, 0, 2, 0, 0, 0, 0x88, 0x02}}});
    for (const TBytes* bytes : {&loop, &cut, &outside, &badPacked}) {
        TSpectrumFile file;
        int fileType;
        EXPECT_FALSE(Load(*bytes, file, fileType));
    }
}
