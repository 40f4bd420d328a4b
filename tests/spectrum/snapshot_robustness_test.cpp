// Damaged input for every reader of snapshots, cartridges and side files: random bytes behind
// each format's signature, and valid files cut short at every length class. A reader either
// accepts or refuses; it never reads out of bounds, never hangs, and a refused file leaves
// nothing behind once the loader has cleared it.
#include "scratch_folder.h"
#include "snapshot_builder.h"
#include "spectrum/file_loader.h"
#include "spectrum/mdr_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace tessera;
using namespace tessera::test;

namespace {

// Loads through the same path the programs use, from a temporary file.
void LoadFromDisk(const TBytes& bytes, const std::string& name) {
    const auto folder = tessera::test::MakeScratchFolder("tessera-robust");
    const auto path = folder / name;
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    TSpectrumFile file;
    int fileType;
    std::string reason;
    if (LoadSpectrumFile(path.string(), file, fileType, reason))
        file.ExpandAll(true, true, true, true, fileType);
    else
        EXPECT_EQ(file.BlockCount(), 0);
    std::filesystem::remove_all(folder);
}

// True when the reader accepted the bytes.
bool Load(const TBytes& bytes, const std::string& name) {
    TSpectrumFile file;
    TByteReader reader(bytes);
    int fileType;
    if (!file.LoadFromStream(reader, name, nullptr, 0, fileType,
                             static_cast<int64_t>(bytes.size())))
        return false;
    file.ExpandAll(true, true, true, true, fileType);
    return true;
}

TBytes RandomBytes(std::mt19937& random, size_t count) {
    TBytes out(count);
    for (auto& b : out)
        b = static_cast<uint8_t>(random());
    return out;
}

} // namespace

TEST(SnapshotRobustness, RandomBytesBehindEachSignature) {
    std::mt19937 random(2024);
    const struct {
        const char* name;
        TBytes prefix;
    } formats[] = {
        {"a.z80", {}},
        {"a.z80", {1, 2, 3, 4, 5, 6, 0, 0, 1, 1, 1, 1, 1, 1, 1,  1,
                   1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 23, 0}},
        {"a.szx", {'Z', 'X', 'S', 'T', 1, 4, 1, 0}},
        {"a.snx", {'X', 'S', 'N', 'A'}},
        {"a.sna", {}},
        {"a.sp", {'S', 'P'}},
        {"a.raw", {}},
        {"a.tap", {12, 0, 0, 0, 12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"a.pok", {'N'}},
        {"a.slt", {}},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        for (int round = 0; round < 300; ++round) {
            TBytes bytes = f.prefix;
            PutBytes(bytes, RandomBytes(random, random() % 600));
            Load(bytes, f.name);
        }
    }
}

TEST(SnapshotRobustness, CutShortAtEveryLengthClass) {
    const TBytes memory = Memory48k(TestScreen());
    TBytes z80(30, 0);
    PutU16(z80, 54);
    PutBytes(z80, TBytes(54, 0));
    for (int bank = 0; bank < 8; ++bank) {
        const TBytes packed = Z80Compress(bank == 5 ? PageOf(memory, 0) : TBytes(16384, 1));
        PutU16(z80, static_cast<unsigned>(packed.size()));
        PutU8(z80, static_cast<unsigned>(bank + 3));
        PutBytes(z80, packed);
    }
    TBytes sna(27, 0);
    PutWordAt(sna, 23, 0x8000);
    PutBytes(sna, memory);
    PutBytes(sna, TBytes{0, 0, 3, 0});
    PutBytes(sna, TBytes(5 * 16384, 9));
    const struct {
        const char* name;
        TBytes bytes;
    } files[] = {{"a.z80", z80}, {"a.sna", sna}, {"a.mdr", TBytes(MdrImageSize, 0)}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The whole file opens and nothing at all does not, so the cuts lie between the two.
        EXPECT_TRUE(Load(f.bytes, f.name));
        EXPECT_FALSE(Load({}, f.name));
        for (size_t length = 0; length <= f.bytes.size(); length += 1 + length / 4)
            Load(TBytes(f.bytes.begin(), f.bytes.begin() + static_cast<long>(length)), f.name);
    }
}

TEST(SnapshotRobustness, RefusedFilesFromDiskLeaveNothing) {
    std::mt19937 random(99);
    for (const char* name :
         {"a.z80", "a.szx", "a.sna", "a.snx", "a.slt", "a.sit", "a.ach", "a.snp", "a.sem", "a.prg",
          "a.zx", "a.sp", "a.raw", "a.scr", "a.mdr", "a.blk", "a.jpg", "a.txt", "a.pok"}) {
        SCOPED_TRACE(name);
        LoadFromDisk(RandomBytes(random, 50), name);
        LoadFromDisk({}, name);
    }
}
