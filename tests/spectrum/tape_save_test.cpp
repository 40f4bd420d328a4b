/*
 * Tests loading one block's bytes from a tape file and saving a TSpectrumFile chosen by file
 * extension. Each test works in its own scratch folder, which is removed when the test ends. The
 * tests build tape images with the tape builder helpers and write them with WriteFileSafely. They
 * read saved files back with ReadWholeFile and compare the bytes.
 */
#include "spectrum/file_loader.h"
#include "spectrum/screen_block.h"
#include "spectrum/tape_save.h"
#include "tape_builder.h"

#include "common/file_io.h"
#include "scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::test;

namespace {

// Scratch folder for one test; the destructor removes it and everything in it, so files do not
// outlive the test even when an assertion returns early.
class TempFolder {
public:
    TempFolder() { path_ = tessera::test::MakeScratchFolder("tessera-tapes"); }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// ASSERT_TRUE inside a void helper only returns from this helper, so the calling test keeps
// running after a failed write; the error text is printed with the failure.
void Write(const std::string& path, const TBytes& bytes) {
    std::string error;
    ASSERT_TRUE(WriteFileSafely(path, bytes, error)) << error;
}

} // namespace

TEST(ScreenBlock, FirstScreenOrTheChosenRow) {
    TempFolder folder;
    const std::string path = folder.File("two.tap");
    Write(path, Join({TapBlock(0xFF, Counting(10)), TapBlock(0, Header(3, "a", 6912, 16384, 0)),
                      TapBlock(0xFF, Counting(6912, 7))}));
    TBytes data;
    std::string reason;
    // With -1 the loader skips the headerless 10-byte block at row 0 and returns the block behind
    // the screen header, the 6912 bytes counting from 7.
    ASSERT_TRUE(LoadBlockBytes(path, -1, data, reason)) << reason;
    EXPECT_EQ(data, Counting(6912, 7));
    ASSERT_TRUE(LoadBlockBytes(path, 0, data, reason));
    EXPECT_EQ(data, Counting(10));
    // Only rows 0 to 2 exist, so row 3 fails and the reason names the missing row.
    EXPECT_FALSE(LoadBlockBytes(path, 3, data, reason));
    EXPECT_NE(reason.find("no block 3"), std::string::npos);
    EXPECT_FALSE(LoadBlockBytes(folder.File("missing.tap"), -1, data, reason));
    EXPECT_FALSE(reason.empty());
}

TEST(TapeSave, FormatByExtensionAndPartialSaves) {
    TempFolder folder;
    TSpectrumFile file;
    file.AddBlock(KindStandardData, Counting(4), 4, -1);
    file.AddInfoBlock(KindText, {std::string("note")});
    std::string error;
    // TAP has no form for the text block, so the .tap save writes what it can and reports
    // NotAllSaved. The .TZX save shows that the extension match ignores case, and .scr is not a
    // tape format.
    EXPECT_EQ(SaveTapeFile(file, folder.File("x.tap"), error), TSaveResult::NotAllSaved);
    EXPECT_EQ(SaveTapeFile(file, folder.File("x.TZX"), error), TSaveResult::Saved);
    EXPECT_EQ(SaveTapeFile(file, folder.File("x.scr"), error), TSaveResult::NoFormat);
    EXPECT_EQ(NotAllSavedMessage(TTapeFormat::Tap),
              "Not all blocks could be saved as TAP file format!");
    TBytes written;
    ASSERT_TRUE(ReadWholeFile(folder.File("x.tap"), written, error));
    // The TAP file holds only the data block, in the form TapBlock gives it with flag 0xFF.
    EXPECT_EQ(written, TapBlock(0xFF, Counting(4)));
}

TEST(TapeSave, AFailingBlockKeepsThePreviousFile) {
    TempFolder folder;
    const std::string path = folder.File("keep.tap");
    Write(path, TBytes{1, 0, 9});
    TSpectrumFile file;
    file.AddBlockFormatted(KindScreenHeader, {std::string("x")}, -1, 3, Counting(3));
    std::string error;
    // A screen header built from a name alone with 3 data bytes cannot be saved, and the three
    // bytes written earlier must still be there afterwards.
    EXPECT_EQ(SaveTapeFile(file, path, error), TSaveResult::BlockFailed);
    TBytes kept;
    ASSERT_TRUE(ReadWholeFile(path, kept, error));
    EXPECT_EQ(kept, (TBytes{1, 0, 9}));
}
