// The tapes made by other people's tools: each opens or is refused with a reason, and what
// opens is written back and read again.
#include "fixtures.h"
#include "spectrum/file_loader.h"
#include "spectrum/tap_format.h"
#include "spectrum/tzx_format.h"

#include "common/file_io.h"

#include <gtest/gtest.h>

using namespace tessera;

namespace {

std::vector<std::filesystem::path> Tapes() {
    std::vector<std::filesystem::path> files;
    const auto folder = test::SharedFixture("libspectrum");
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".tap" || ext == ".tzx")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(FixtureTapes, OpenOrAreRefusedCleanly) {
    const auto folder = test::SharedFixture("libspectrum");
    TESSERA_SKIP_WITHOUT(folder);
    const auto files = Tapes();
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        TSpectrumFile file;
        int fileType;
        std::string reason;
        if (!LoadSpectrumFile(path.string(), file, fileType, reason)) {
            EXPECT_FALSE(reason.empty());
            EXPECT_EQ(file.BlockCount(), 0);
            continue;
        }
        file.ExpandAll(true, true, true, true, fileType);
        std::vector<uint8_t> out;
        bool notAllSaved;
        const bool written = fileType == FileTypeTap ? WriteTap(file, out, nullptr, notAllSaved)
                                                     : WriteTzx(file, out, nullptr, notAllSaved);
        if (!written)
            continue; // a block whose texts have no form; the message path is tested elsewhere
        TSpectrumFile again;
        TByteReader reader(out);
        EXPECT_TRUE(again.LoadFromStream(reader, path.filename().string(), nullptr, 0, fileType,
                                         static_cast<int64_t>(out.size())));
    }
}

TEST(FixtureTapes, TapRoundTripIsByteIdentical) {
    const auto path = test::SharedFixture("libspectrum/standard-tap.tap");
    TESSERA_SKIP_WITHOUT(path);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path.string(), bytes, error));
    TSpectrumFile file;
    int fileType;
    std::string reason;
    ASSERT_TRUE(LoadSpectrumFile(path.string(), file, fileType, reason)) << reason;
    file.ExpandAll(true, true, true, true, fileType);
    std::vector<uint8_t> out;
    bool notAllSaved;
    ASSERT_TRUE(WriteTap(file, out, nullptr, notAllSaved));
    EXPECT_FALSE(notAllSaved);
    EXPECT_EQ(out, bytes);
}

TEST(FixtureTapes, TzxRoundTripDiffersOnlyInTheVersion) {
    const auto folder = test::SharedFixture("libspectrum");
    TESSERA_SKIP_WITHOUT(folder);
    constexpr size_t VersionEnd = 10; // signature, end-of-text mark, major and minor version
    constexpr size_t ArchiveLengthAt = 0x84;
    int compared = 0;
    for (const auto& path : Tapes()) {
        if (path.extension() != ".tzx")
            continue;
        SCOPED_TRACE(path.filename().string());
        TSpectrumFile file;
        int fileType;
        std::string reason;
        if (!LoadSpectrumFile(path.string(), file, fileType, reason))
            continue;
        file.ExpandAll(true, true, true, true, fileType);
        std::vector<uint8_t> bytes, out;
        ASSERT_TRUE(ReadWholeFile(path.string(), bytes, reason));
        bool notAllSaved;
        ASSERT_TRUE(WriteTzx(file, out, nullptr, notAllSaved));
        EXPECT_FALSE(notAllSaved);
        ASSERT_GE(out.size(), VersionEnd);
        ASSERT_EQ(out.size(), bytes.size());
        // This file's archive block states 18 bytes for its 19: the writer states the truth.
        if (path.filename() == "complete-tzx.tzx" && bytes[ArchiveLengthAt] == 18) {
            EXPECT_EQ(out[ArchiveLengthAt], 19);
            out[ArchiveLengthAt] = 18;
        }
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + 8, bytes.begin()));
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + VersionEnd, out.end()),
                  std::vector<uint8_t>(bytes.begin() + VersionEnd, bytes.end()));
        ++compared;
    }
    EXPECT_GT(compared, 0);
}
