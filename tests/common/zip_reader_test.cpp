#include "common/zip_reader.h"
#include "fixtures.h"
#include "zip_test_support.h"

#include <gtest/gtest.h>
#include <map>

using namespace tessera;
using namespace tessera::test;

namespace {

struct TWalked {
    std::string name;
    int64_t size;
    uint16_t method;
    uint16_t attributes;
    uint32_t crc;
    int64_t offset;
};

// Walks the whole directory; result receives the first call's result.
std::vector<TWalked> Walk(const std::string& archive, int& result) {
    std::vector<TWalked> out;
    TZipEntry entry;
    result = ZipFindFirst(archive, entry);
    for (int next = result; next == 0; next = ZipFindNext(entry))
        out.push_back({entry.name, entry.size, entry.method, entry.attributes, entry.crc,
                       entry.localHeaderOffset});
    ZipFindClose(entry);
    return out;
}

std::vector<TWalked> Walk(const std::string& archive) {
    int result = 0;
    return Walk(archive, result);
}

int Extract(const std::string& archive, const TWalked& entry, std::vector<uint8_t>& data) {
    data.assign(static_cast<size_t>(std::max<int64_t>(entry.size, 0)), 0);
    size_t stored = 0;
    int result = ZipExtractToMemory(archive, data, stored, entry.offset);
    data.resize(stored);
    return result;
}

std::string Fixture(const std::string& name) {
    return TestData("zip/" + name).string();
}

} // namespace

// Every entry of the archives made by PKZIP and other tools extracts with its stored CRC.
TEST(ZipFixtures, EveryEntryExtractsWithItsCrc) {
    struct TCase {
        const char* file;
        uint16_t method;
        size_t entries;
    };
    const TCase cases[] = {
        {"reduce.zip", 5, 1},
        {"implode.zip", 6, 1},
        {"pkzip1-implode-putmap.zip", 6, 5},
        {"pkzip1-implode-validate.zip", 6, 3},
        {"pkzip-implode-small.zip", 6, 1},
        {"compat_zip_1.zip", 8, 2},
        {"read_format_zip_comment_stored_2.zip", 8, 2},
        {"read_format_zip_length_at_end.zip", 8, 1},
        {"read_format_zip_msdos.zip", 0, 6},
    };
    for (const TCase& c : cases) {
        const std::string archive = Fixture(c.file);
        SCOPED_TRACE(c.file);
        int result = -9;
        std::vector<TWalked> entries = Walk(archive, result);
        ASSERT_EQ(result, 0);
        ASSERT_EQ(entries.size(), c.entries);
        EXPECT_EQ(entries[0].method, c.method);
        for (const TWalked& entry : entries) {
            SCOPED_TRACE(entry.name);
            std::vector<uint8_t> data;
            EXPECT_EQ(Extract(archive, entry, data), ZipOk);
            EXPECT_EQ(data.size(), static_cast<size_t>(entry.size));
            EXPECT_EQ(Crc32Of(data), entry.crc);
        }
    }
}

// The three old methods each hold the same text; shrink's archive has its end record cut by
// one byte, so the test restores that byte before reading it.
TEST(ZipFixtures, OldMethodsGiveTheOriginalText) {
    const std::string original = Fixture("first.txt");
    const std::vector<uint8_t> expected = ReadBytes(original);
    TScratchDir dir("zip-old");
    struct TCase {
        const char* file;
        uint16_t method;
        bool repairEnd;
    };
    for (const TCase& c : {TCase{"shrink.zip", 1, true}, TCase{"reduce.zip", 5, false},
                           TCase{"implode.zip", 6, false}}) {
        std::string archive = Fixture(c.file);
        SCOPED_TRACE(c.file);
        if (c.repairEnd) {
            std::vector<uint8_t> bytes = ReadBytes(archive);
            bytes.push_back(0);
            archive = dir / c.file;
            WriteBytes(archive, bytes);
        }
        std::vector<TWalked> entries = Walk(archive);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, c.repairEnd ? "FIRST.TXT" : "first.txt");
        EXPECT_EQ(entries[0].method, c.method);
        EXPECT_EQ(entries[0].crc, 0x22957A6Eu);
        std::vector<uint8_t> data;
        EXPECT_EQ(Extract(archive, entries[0], data), ZipOk);
        EXPECT_EQ(data, expected);
    }
}

TEST(ZipFixtures, EncryptedAndUnsupportedEntriesAreRefused) {
    const std::string encrypted = Fixture("read_format_zip_encryption_data.zip");
    const std::string lzma = Fixture("read_format_zip_7z_lzma.zip");
    std::vector<uint8_t> data;
    for (const TWalked& entry : Walk(encrypted))
        EXPECT_EQ(Extract(encrypted, entry, data), ZipEncrypted) << entry.name;
    std::vector<TWalked> entries = Walk(lzma);
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[0].name, "_installdir\\");
    EXPECT_EQ(entries[0].attributes, 0) << "made on a Unix host: never a folder attribute";
    int refused = 0;
    for (const TWalked& entry : entries)
        if (entry.method == 14)
            refused += Extract(lzma, entry, data) == ZipUnsupportedMethod;
    EXPECT_EQ(refused, 2);
}

TEST(ZipFixtures, MsDosAttributesAndFolders) {
    const std::string archive = Fixture("read_format_zip_msdos.zip");
    std::map<std::string, uint16_t> attributes;
    for (const TWalked& entry : Walk(archive))
        attributes[entry.name] = entry.attributes;
    ASSERT_EQ(attributes.size(), 6u);
    EXPECT_TRUE(attributes["ghi\\"] & ZipAttributeFolder);
    EXPECT_TRUE(attributes["mno\\"] & ZipAttributeFolder);
    EXPECT_FALSE(attributes["def\\foo"] & ZipAttributeFolder);
}

class ZipMadeByZip : public ::testing::Test {
protected:
    TScratchDir dir{"zip-made"};
    std::string Archive() const { return dir / "a.zip"; }
};

// A long archive comment puts the end record in an earlier search window; the windows overlap
// so that a record on their border is found.
TEST_F(ZipMadeByZip, EndRecordIsFoundBehindAnyCommentLength) {
    WriteText(dir / "one.txt", "one");
    for (size_t length : {0u, 4073u, 4074u, 4075u, 4096u, 8170u, 8171u, 65535u}) {
        SCOPED_TRACE(length);
        std::filesystem::remove(Archive());
        ASSERT_TRUE(RunIn(dir.Path(), "zip -q a.zip one.txt"));
        // The comment is set directly, so its length is exact.
        std::vector<uint8_t> bytes = ReadBytes(Archive());
        bytes[bytes.size() - 2] = static_cast<uint8_t>(length);
        bytes[bytes.size() - 1] = static_cast<uint8_t>(length >> 8);
        bytes.insert(bytes.end(), length, 'c');
        WriteBytes(Archive(), bytes);
        ASSERT_TRUE(RunIn(dir.Path(), "unzip -tq a.zip"));
        std::vector<TWalked> entries = Walk(Archive());
        ASSERT_EQ(entries.size(), 1u) << "archive of " << bytes.size() << " bytes";
        std::vector<uint8_t> data;
        EXPECT_EQ(Extract(Archive(), entries[0], data), ZipOk);
        EXPECT_EQ(std::string(data.begin(), data.end()), "one");
    }
}

TEST_F(ZipMadeByZip, DirectoryLargerThanTheWindowIsWalkedWhole) {
    std::filesystem::create_directories(dir.Path() / "d");
    const int count = 900;
    for (int i = 0; i < count; ++i)
        WriteText(dir / ("d/file-with-a-rather-long-name-to-fill-the-directory-" +
                         std::to_string(i) + ".txt"),
                  std::to_string(i));
    ASSERT_TRUE(RunIn(dir.Path(), "zip -q -r -D a.zip d"));
    std::vector<TWalked> entries = Walk(Archive());
    ASSERT_EQ(entries.size(), static_cast<size_t>(count));
    std::map<std::string, int> seen;
    for (const TWalked& entry : entries)
        ++seen[entry.name];
    EXPECT_EQ(seen.size(), static_cast<size_t>(count)) << "no entry twice, none lost";
    EXPECT_EQ(seen.count("d\\file-with-a-rather-long-name-to-fill-the-directory-899.txt"), 1u);
    std::vector<uint8_t> data;
    const TWalked& last = entries.back();
    EXPECT_EQ(Extract(Archive(), last, data), ZipOk);
}

TEST_F(ZipMadeByZip, LongNamesAreCutAndSlashesTurned) {
    const std::string folder(40, 'f');
    const std::string file(250, 'n');
    std::filesystem::create_directories(dir.Path() / folder);
    WriteText(dir / (folder + "/" + file), "x");
    ASSERT_TRUE(RunIn(dir.Path(), "zip -q -D a.zip " + folder + "/" + file));
    std::vector<TWalked> entries = Walk(Archive());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name.size(), ZipMaxNameLength);
    EXPECT_EQ(entries[0].name, (folder + "\\" + file).substr(0, ZipMaxNameLength));
}

TEST_F(ZipMadeByZip, EncryptedAndBzip2EntriesGiveTheirCodes) {
    WriteText(dir / "t.txt", std::string(1000, 't'));
    ASSERT_TRUE(RunIn(dir.Path(), "zip -q -P secret a.zip t.txt"));
    ASSERT_TRUE(RunIn(dir.Path(), "zip -q -Z bzip2 b.zip t.txt"));
    std::vector<uint8_t> data;
    EXPECT_EQ(Extract(Archive(), Walk(Archive()).at(0), data), ZipEncrypted);
    std::vector<TWalked> bzip = Walk(dir / "b.zip");
    ASSERT_EQ(bzip.at(0).method, 12);
    EXPECT_EQ(Extract(dir / "b.zip", bzip[0], data), ZipUnsupportedMethod);
}

// zip writing to a pipe leaves the sizes out of the local header and adds a data descriptor.
TEST_F(ZipMadeByZip, StreamedEntryWithDataDescriptor) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += std::to_string(i * 7919 % 1000) + " ";
    WriteText(dir / "in.txt", text);
    ASSERT_TRUE(RunIn(dir.Path(), "zip -q -fz- - - < in.txt | cat > a.zip"));
    std::vector<TWalked> entries = Walk(Archive());
    ASSERT_EQ(entries.size(), 1u);
    std::vector<uint8_t> data;
    EXPECT_EQ(Extract(Archive(), entries[0], data), ZipOk);
    EXPECT_EQ(std::string(data.begin(), data.end()), text);
    // A wrong CRC in the descriptor is noticed, and the data is there nevertheless.
    std::vector<uint8_t> bytes = ReadBytes(Archive());
    size_t descriptor = 0;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 7 && bytes[i + 3] == 8)
            descriptor = i;
    ASSERT_GT(descriptor, 0u);
    bytes[descriptor + 4] ^= 0xFF;
    WriteBytes(Archive(), bytes);
    EXPECT_EQ(Extract(Archive(), entries[0], data), ZipCrcMismatch);
    EXPECT_EQ(std::string(data.begin(), data.end()), text);
}

TEST_F(ZipMadeByZip, WrongCrcCorruptDataAndTruncation) {
    std::string text(20000, 'a');
    for (size_t i = 0; i < text.size(); i += 7)
        text[i] = static_cast<char>('a' + i % 26);
    WriteText(dir / "t.txt", text);
    ASSERT_TRUE(RunIn(dir.Path(), "zip -q -X a.zip t.txt"));
    const std::vector<uint8_t> good = ReadBytes(Archive());
    const TWalked entry = Walk(Archive()).at(0);
    ASSERT_EQ(entry.method, 8);
    std::vector<uint8_t> data;

    std::vector<uint8_t> bytes = good;
    bytes[14] ^= 0x01; // the local header's CRC
    WriteBytes(Archive(), bytes);
    EXPECT_EQ(Extract(Archive(), entry, data), ZipCrcMismatch);
    EXPECT_EQ(std::string(data.begin(), data.end()), text);

    bytes = good;
    const size_t dataStart = 30 + 5;
    for (size_t i = 0; i < 12; ++i)
        bytes[dataStart + i] = 0xFF; // not a valid deflate stream
    WriteBytes(Archive(), bytes);
    EXPECT_EQ(Extract(Archive(), entry, data), ZipStructureError);

    bytes = good;
    bytes[0] = 'X';
    WriteBytes(Archive(), bytes);
    EXPECT_EQ(Extract(Archive(), entry, data), ZipStructureError);

    // Cut in the middle of the compressed data: the inflater wants more than there is.
    bytes = good;
    bytes.resize(dataStart + 40);
    WriteBytes(Archive(), bytes);
    EXPECT_EQ(Extract(Archive(), entry, data), ZipReadError);
    EXPECT_EQ(ZipExtractToMemory(dir / "missing.zip", data, *std::make_unique<size_t>(), 0),
              ZipReadError);
}

TEST_F(ZipMadeByZip, SmallBufferKeepsTheFirstBytes) {
    WriteText(dir / "t.txt", "0123456789abcdefghij");
    ASSERT_TRUE(RunIn(dir.Path(), "zip -q -0 s.zip t.txt && zip -q a.zip t.txt"));
    for (const char* name : {"s.zip", "a.zip"}) {
        std::vector<uint8_t> data(7);
        size_t stored = 0;
        EXPECT_EQ(ZipExtractToMemory(dir / name, data, stored, Walk(dir / name).at(0).offset),
                  ZipOk);
        EXPECT_EQ(stored, 7u);
        EXPECT_EQ(std::string(data.begin(), data.end()), "0123456");
    }
}

TEST(ZipWalk, NotAnArchiveEmptyAndEntryless) {
    TScratchDir dir("zip-walk");
    TZipEntry entry;
    WriteText(dir / "empty.zip", "");
    WriteText(dir / "text.zip", std::string(10000, 'z'));
    EXPECT_EQ(ZipFindFirst(dir / "empty.zip", entry), -1);
    EXPECT_EQ(ZipFindFirst(dir / "text.zip", entry), -1);
    EXPECT_EQ(ZipFindFirst(dir / "missing.zip", entry), -1);
    WriteBytes(dir / "none.zip", BuildArchive({}));
    EXPECT_EQ(ZipFindFirst(dir / "none.zip", entry), -2);
    // An end record far enough into the file but with no directory records before it.
    std::vector<uint8_t> padded(100, 0);
    std::vector<uint8_t> end = BuildArchive({});
    end[16] = 100;
    padded.insert(padded.end(), end.begin(), end.end());
    WriteBytes(dir / "padded.zip", padded);
    EXPECT_EQ(ZipFindFirst(dir / "padded.zip", entry), 1);
    EXPECT_EQ(ZipFindNext(entry), -2) << "the walk closed itself";
    ZipFindClose(entry);
    ZipFindClose(entry);
}

// Entries from other hosts carry no attributes; a lying size is caught before allocation.
TEST(ZipWalk, HostAttributesAndImplausibleSizes) {
    TScratchDir dir("zip-host");
    TBuiltEntry dos = StoredEntry("dir/", "");
    dos.attributes = 0x10;
    TBuiltEntry unix = StoredEntry("plain", "");
    unix.attributes = 0x10;
    unix.host = 3;
    TBuiltEntry liar = StoredEntry("big.bin", "abc");
    liar.method = 8;
    liar.size = 0x7FFFFFF0;
    // Compressed data larger than the whole archive: its size would have passed the expansion
    // check and cost 1.8 GB.
    TBuiltEntry stretched = StoredEntry("stretched.bin", "abc");
    stretched.method = 8;
    stretched.claimedCompressedSize = 2000000;
    stretched.size = 0x70000000;
    WriteBytes(dir / "a.zip", BuildArchive({dos, unix, liar, stretched}));
    TZipEntry entry;
    ASSERT_EQ(ZipFindFirst(dir / "a.zip", entry), 0);
    EXPECT_EQ(entry.name, "dir\\");
    EXPECT_TRUE(entry.IsFolder());
    ASSERT_EQ(ZipFindNext(entry), 0);
    EXPECT_EQ(entry.attributes, 0);
    EXPECT_FALSE(entry.IsFolder());
    ASSERT_EQ(ZipFindNext(entry), 0);
    EXPECT_EQ(entry.size, 0x7FFFFFF0);
    EXPECT_FALSE(ZipEntrySizePlausible(entry));
    entry.size = -5;
    EXPECT_FALSE(ZipEntrySizePlausible(entry));
    entry.size = 3000;
    EXPECT_TRUE(ZipEntrySizePlausible(entry));
    ASSERT_EQ(ZipFindNext(entry), 0);
    EXPECT_EQ(entry.name, "stretched.bin");
    EXPECT_FALSE(ZipEntrySizePlausible(entry));
    entry.compressedSize = 3;
    entry.size = 3000;
    EXPECT_TRUE(ZipEntrySizePlausible(entry));
    EXPECT_EQ(ZipFindNext(entry), 1);
    ZipFindClose(entry);
}

// Reduced data for every factor, built by hand with empty follower sets so every byte is sent
// as 8 plain bits: literals, an escaped 144, and back references near and far.
TEST(ZipReduce, EveryFactorExpandsItsReferences) {
    TScratchDir dir("zip-reduce");
    for (int factor = 1; factor <= 4; ++factor) {
        SCOPED_TRACE(factor);
        const uint8_t mask = static_cast<uint8_t>(0xFF >> factor);
        std::vector<uint8_t> stream(192, 0); // 256 empty follower sets of 6 bits each
        std::vector<uint8_t> expected;
        for (int i = 0; i < 300; ++i) {
            uint8_t byte = static_cast<uint8_t>(i % 120);
            stream.push_back(byte);
            expected.push_back(byte);
        }
        stream.insert(stream.end(), {144, 0});
        expected.push_back(144);
        // Distance 4, length 3 + 3.
        stream.insert(stream.end(), {144, 3, 3});
        for (int i = 0; i < 6; ++i)
            expected.push_back(expected[expected.size() - 4]);
        // Distance 301 (high bits used), length mask + 5 + 3 through the extra length byte.
        const uint32_t distance = 301;
        const uint8_t high = static_cast<uint8_t>(((distance - 1) >> 8) << (8 - factor));
        stream.insert(stream.end(), {144, static_cast<uint8_t>(high | mask), 5,
                                     static_cast<uint8_t>((distance - 1) & 0xFF)});
        for (uint32_t i = 0; i < mask + 8u; ++i)
            expected.push_back(expected[expected.size() - distance]);
        stream.push_back('!');
        expected.push_back('!');

        TBuiltEntry entry;
        entry.name = "r.bin";
        entry.method = static_cast<uint16_t>(1 + factor);
        entry.data = stream;
        entry.size = static_cast<uint32_t>(expected.size());
        entry.crc = Crc32Of(expected);
        WriteBytes(dir / "r.zip", BuildArchive({entry}));
        std::vector<uint8_t> data(expected.size());
        size_t stored = 0;
        EXPECT_EQ(ZipExtractToMemory(dir / "r.zip", data, stored, 0), ZipOk);
        EXPECT_EQ(data, expected);
    }
}

// Garbage in any method's data ends in a result code, never outside the buffers (the sanitizer
// build runs this too).
TEST(ZipRobustness, GarbageDataGivesResultCodes) {
    TScratchDir dir("zip-garbage");
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    for (uint16_t method : {1, 2, 3, 4, 5, 6, 8}) {
        for (int round = 0; round < 40; ++round) {
            TBuiltEntry entry;
            entry.name = "g";
            entry.method = method;
            entry.flags = static_cast<uint16_t>(round % 2 ? 0x06 : 0x00); // implode's variants
            entry.data.resize(static_cast<size_t>(1 + round * 37));
            for (uint8_t& byte : entry.data)
                byte = next();
            entry.size = 5000;
            WriteBytes(dir / "g.zip", BuildArchive({entry}));
            std::vector<uint8_t> data(entry.size);
            size_t stored = 0;
            int result = ZipExtractToMemory(dir / "g.zip", data, stored, 0);
            EXPECT_TRUE(result == ZipOk || result == ZipCrcMismatch || result == ZipReadError ||
                        result == ZipStructureError)
                << "method " << method << " gave " << result;
            EXPECT_LE(stored, data.size());
        }
    }
}

// zip -fz writes zip64 end records and extra fields even for small archives.
TEST_F(ZipMadeByZip, Zip64ArchivesAreRead) {
    WriteText(dir / "a.txt", "hello zip64");
    WriteText(dir / "b.txt", std::string(100000, 'b'));
    ASSERT_TRUE(RunIn(dir.Path(), "zip -q -fz a.zip a.txt && zip -q -0 -fz a.zip b.txt"));
    const std::vector<TWalked> entries = Walk(Archive());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[1].size, 100000);
    std::vector<uint8_t> data;
    EXPECT_EQ(Extract(Archive(), entries[0], data), ZipOk);
    EXPECT_EQ(std::string(data.begin(), data.end()), "hello zip64");
    EXPECT_EQ(Extract(Archive(), entries[1], data), ZipOk);
    EXPECT_EQ(std::string(data.begin(), data.end()), std::string(100000, 'b'));
}
