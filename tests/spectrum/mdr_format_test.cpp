// Microdrive cartridges assembled sector by sector: files reassembled from their records, and
// damaged files left out.
#include "snapshot_builder.h"
#include "spectrum/file_loader.h"
#include "spectrum/mdr_format.h"

#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::test;

namespace {

constexpr size_t SectorSize = 543;

uint8_t Sum255(const TBytes& bytes, size_t from, size_t count) {
    unsigned sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum = (sum + bytes[i]) % 255;
    return static_cast<uint8_t>(sum);
}

std::string Padded(const std::string& name) {
    std::string padded = name;
    padded.resize(10, ' ');
    return padded;
}

struct TCartridge {
    TBytes image = TBytes(static_cast<size_t>(MdrImageSize), 0);

    // Writes record `record` of a file into sector `number` (1-based) with correct checksums.
    TCartridge& Sector(int number, const std::string& file, int record, bool last, bool print,
                       const TBytes& data) {
        TBytes s(SectorSize, 0);
        s[0] = 1;
        s[1] = static_cast<uint8_t>(255 - number);
        const std::string cart = Padded("CART");
        std::copy(cart.begin(), cart.end(), s.begin() + 4);
        s[14] = Sum255(s, 0, 14);
        s[15] = static_cast<uint8_t>((last ? 2 : 0) | (print ? 0 : 4));
        s[16] = static_cast<uint8_t>(record);
        PutWordAt(s, 17, static_cast<unsigned>(data.size()));
        const std::string name = Padded(file);
        std::copy(name.begin(), name.end(), s.begin() + 19);
        s[29] = Sum255(s, 15, 14);
        std::copy(data.begin(), data.end(), s.begin() + 30);
        s[542] = Sum255(s, 30, 512);
        std::copy(s.begin(), s.end(), image.begin() + static_cast<long>((number - 1) * SectorSize));
        return *this;
    }

    // A saved file: the 9-byte file header and the data, spread over records of 512 bytes
    // starting in sector first.
    TCartridge& SavedFile(int first, const std::string& name, uint8_t type, unsigned start,
                          const TBytes& data) {
        TBytes all = {type};
        PutU16(all, static_cast<unsigned>(data.size()));
        PutU16(all, start);
        PutU16(all, 0xFFFF);
        PutU16(all, 0xFFFF);
        PutBytes(all, data);
        const int records = static_cast<int>((all.size() + 511) / 512);
        for (int r = 0; r < records; ++r) {
            const size_t from = static_cast<size_t>(r) * 512;
            const size_t to = std::min(all.size(), from + 512);
            Sector(
                first + r, name, r, r == records - 1, false,
                TBytes(all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(to)));
        }
        return *this;
    }
};

bool Load(const TBytes& bytes, TSpectrumFile& file) {
    TByteReader reader(bytes);
    int fileType;
    return file.LoadFromStream(reader, "x.mdr", nullptr, 0, fileType,
                               static_cast<int64_t>(bytes.size()));
}

std::vector<std::string> Names(const TSpectrumFile& file) {
    std::vector<std::string> names;
    for (int i = 0; i < file.BlockCount(); ++i)
        names.push_back(file.BlockField(i, RecordTypeName));
    return names;
}

} // namespace

TEST(Microdrive, ScreenFileIsReassembledAndExpands) {
    const TBytes screen = TestScreen(8);
    TCartridge cart;
    cart.SavedFile(20, "pic", 3, 16384, screen);
    cart.image.back() = 1;
    TSpectrumFile file;
    ASSERT_TRUE(Load(cart.image, file));
    EXPECT_EQ(InfoValueOf(file, "Write-protection"), "Yes");
    bool label = false;
    for (int i = 0; i < file.InfoCount(); ++i)
        label = label || file.InfoName(i) == "Volume label:\"CART\"";
    EXPECT_TRUE(label);
    ASSERT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(file.GetBlockKind(0), KindScreenHeader);
    EXPECT_EQ(file.BlockField(0, RecordTypeName), "BYTES \"pic       \" SCREEN$");
    EXPECT_EQ(file.GetBlockLength(0), 9);
    EXPECT_EQ(file.GetBlockLength(1), 6912);
    file.ExpandAll(true, true, true, true, FileTypeMdr);
    EXPECT_EQ(ScreenRow(file), screen);
}

TEST(Microdrive, HeaderKindsAndPrintFiles) {
    TCartridge cart;
    cart.SavedFile(1, "code", 3, 32768, TBytes(100, 7));
    cart.Sector(3, "notes", 0, true, true, TBytes{'h', 'i'});
    TSpectrumFile file;
    ASSERT_TRUE(Load(cart.image, file));
    EXPECT_EQ(Names(file),
              (std::vector<std::string>{"BYTES \"code      \" CODE 32768,100", "  Standard data",
                                        "PRINT \"notes     \"", "  Standard data"}));
    EXPECT_EQ(*file.GetBlockData(3), (TBytes{'h', 'i'}));
}

TEST(Microdrive, DamagedFilesAreLeftOut) {
    const TBytes data(1500, 3); // records 0 to 2
    struct TCase {
        const char* what;
        void (*damage)(TCartridge&);
    };
    const TCase cases[] = {
        {"record 1 missing", [](TCartridge& c) { c.Sector(11, "x", 1, false, false, {}); }},
        {"bad data checksum, only copy",
         [](TCartridge& c) { c.image[(11 - 1) * SectorSize + 100] ^= 1; }},
        {"last record not the highest",
         [](TCartridge& c) { c.Sector(30, "x", 3, false, false, TBytes(10, 1)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TCartridge cart;
        cart.SavedFile(10, "x", 3, 32768, data);
        cart.SavedFile(40, "y", 3, 40000, TBytes(10, 4));
        c.damage(cart);
        TSpectrumFile file;
        ASSERT_TRUE(Load(cart.image, file));
        EXPECT_EQ(Names(file), (std::vector<std::string>{"BYTES \"y         \" CODE 40000,10",
                                                         "  Standard data"}));
    }
}

TEST(Microdrive, DuplicateSectorsUseTheLowestIntactOne) {
    TCartridge cart;
    cart.SavedFile(50, "dup", 3, 30000, TBytes(20, 5));
    cart.SavedFile(60, "dup", 3, 30000, TBytes(20, 6));
    TSpectrumFile file;
    ASSERT_TRUE(Load(cart.image, file));
    ASSERT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(*file.GetBlockData(1), TBytes(20, 5));
    const std::vector<TMdrSector> intact = {{9, "a", 0}, {4, "a", 0}, {2, "b", 0}};
    EXPECT_EQ(FindSectorOf("a", 0, intact), 4);
    EXPECT_EQ(FindSectorOf("a", 1, intact), 0);
}

TEST(Microdrive, OnlyAFullImageIsRead) {
    TCartridge cart;
    TBytes shorter(cart.image.begin(), cart.image.end() - 1);
    TSpectrumFile file;
    EXPECT_FALSE(Load(shorter, file));
    EXPECT_TRUE(Load(cart.image, file));
}
