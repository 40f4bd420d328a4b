// The kind sets the dialogs offer and the filters built from them.
#include "shell/file_filter.h"
#include "shell/file_kinds.h"

#include "common/korvane.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace tessera;
using K = TPictureFileKind;

namespace {

std::vector<std::string> Extensions(TFileKindSet set) {
    std::vector<std::string> out;
    // The emulator kind stands for many extensions and is checked on its own.
    for (int k = 0; k <= static_cast<int>(K::Bin); ++k)
        if (k != static_cast<int>(K::Emulator) && HasKind(set, static_cast<K>(k)))
            out.push_back(k == 0 ? "all" : KindExtension(static_cast<K>(k)));
    return out;
}

using Exts = std::vector<std::string>;

} // namespace

TEST(FileKindsTest, SetsFollowThePictureSize) {
    EXPECT_EQ(Extensions(OpenKindSet()), (Exts{"all", "scr", "bmp", "jpg", "gif", "tes", "tap",
                                               "tzx", "chr", "ch8", "ch6", "ch4", "png"}));
    EXPECT_EQ(Extensions(SaveKindSet(256, 192)), (Exts{"scr", "bmp", "jpg", "gif", "ikw", "tes",
                                                       "tap", "tzx", "png", "asm", "h", "bin"}));
    EXPECT_EQ(Extensions(SaveKindSet(100, 40)),
              (Exts{"bmp", "jpg", "gif", "ikw", "tes", "png", "asm", "h", "bin"}));
    EXPECT_EQ(Extensions(SaveKindSet(128, 128)),
              (Exts{"bmp", "jpg", "gif", "ikw", "tes", "chr", "ch8", "ch6", "ch4", "png", "asm",
                    "h", "bin"}));
    EXPECT_EQ(Extensions(TapeKindSet()), (Exts{"tap", "tzx"}));
    EXPECT_EQ(Extensions(SaveSelectionKindSet(256, 192)),
              (Exts{"hex", "scr", "ikw", "tes", "tap", "tzx", "asm", "h", "bin"}));
    EXPECT_EQ(Extensions(SaveSelectionKindSet(128, 128)),
              (Exts{"hex", "ikw", "tes", "chr", "ch8", "ch6", "ch4", "asm", "h", "bin"}));
    EXPECT_EQ(Extensions(SaveSelectionKindSet(100, 40)),
              (Exts{"hex", "ikw", "tes", "asm", "h", "bin"}));
    EXPECT_EQ(Extensions(NewFileKindSet()), (Exts{"scr", "bmp", "jpg", "gif", "ikw", "tes", "tap",
                                                  "tzx", "chr", "ch8", "ch6", "ch4", "png"}));
}

TEST(FileKindsTest, ExtensionsMapToKinds) {
    K kind = K::All;
    EXPECT_TRUE(KindOfExtension(".CH6", kind));
    EXPECT_EQ(kind, K::Ch6);
    EXPECT_TRUE(KindOfExtension("hex", kind));
    EXPECT_EQ(kind, K::Hex);
    EXPECT_FALSE(KindOfExtension("txt", kind));
    EXPECT_FALSE(KindOfExtension("", kind));
}

TEST(FileFilterTest, OpenFilterLeadsWithAllCompatibleFiles) {
    const std::string patterns =
        "*.scr;*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.tes;*.tap;*.tzx;*.ch4;*.ch6;*.chr;*.ch8";
    const TFileFilter filter = BuildFileFilter("tes", OpenKindSet());
    const std::string all = GetField(filter.filter, 2, '|');
    EXPECT_EQ(GetField(filter.filter, 1, '|'), "All compatible files (" + all + ")");
    EXPECT_EQ(all.substr(0, patterns.size()), patterns);
    EXPECT_EQ(filter.filter.substr(0, filter.filter.find("|4x8") + 1),
              "All compatible files (" + all + ")|" + all +
                  "|Screen files (*.scr)|*.scr|Bitmap files (*.bmp)|*.bmp"
                  "|Jpeg image files (*.jpg)|*.jpg;*.jpeg|Gif image files (*.gif)|*.gif"
                  "|PNG image files (*.png)|*.png|Tessera image (*.tes)|*.tes"
                  "|Simple Tape files (*.tap)|*.tap|Complex Tape files (*.tzx)|*.tzx|");
    EXPECT_NE(filter.filter.find("|4x8 character set (*.ch4)|*.ch4|6x8 character set (*.ch6)|"
                                 "*.ch6|8x8 character set (*.chr, *.ch8)|*.chr;*.ch8"),
              std::string::npos);
    EXPECT_EQ(filter.index, 1);
    EXPECT_EQ(filter.defaultExtension, "tes");
}

TEST(FileFilterTest, OpenFilterListsEveryEmulatorFileOnce) {
    const std::string filter = BuildFileFilter("scr", OpenKindSet()).filter;
    const std::string all = ";" + GetField(filter, 2, '|') + ";";
    std::vector<std::string> entryPatterns;
    for (int i = 4; i <= FieldCount(filter, '|'); i += 2)
        entryPatterns.push_back(";" + GetField(filter, i, '|') + ";");
    for (const TEmulatorFileEntry& reader : EmulatorFileEntries())
        for (const std::string& extension : reader.extensions) {
            const std::string pattern = ";*." + extension + ";";
            EXPECT_EQ(all.find(pattern), all.rfind(pattern)) << extension;
            EXPECT_NE(all.find(pattern), std::string::npos) << extension;
            EXPECT_EQ(std::count_if(entryPatterns.begin(), entryPatterns.end(),
                                    [&](const std::string& p) {
                                        return p.find(pattern) != std::string::npos;
                                    }),
                      1)
                << extension;
            EXPECT_TRUE(IsEmulatorFileExtension("." + extension));
        }
    // BLK shares the TAP reader; TAP itself keeps its own entry.
    EXPECT_NE(filter.find("|TAP tape files (*.blk)|*.blk"), std::string::npos) << filter;
    EXPECT_TRUE(IsEmulatorFileExtension("BLK"));
    EXPECT_FALSE(IsEmulatorFileExtension("doc"));
    EXPECT_FALSE(IsEmulatorFileExtension(""));
    // The save dialogs never offer them.
    EXPECT_EQ(BuildFileFilter("tap", TapeKindSet()).filter.find("blk"), std::string::npos);
}

TEST(FileFilterTest, SaveFilterSelectsTheCurrentType) {
    const std::string screenFilter =
        "Screen files (*.scr)|*.scr|Bitmap files (*.bmp)|*.bmp|Jpeg image files (*.jpg)"
        "|*.jpg;*.jpeg|Gif image files (*.gif)|*.gif|PNG image files (*.png)|*.png"
        "|Inkwell picture (*.ikw)|*.ikw|Tessera image (*.tes)|*.tes"
        "|Simple Tape files (*.tap)|*.tap|Complex Tape files (*.tzx)|*.tzx"
        "|8x1 multicolour screens (*.mlt)|*.mlt|8x2 multicolour screens (*.ifl)|*.ifl"
        "|Timex hi-colour screens (*.shc)|*.shc"
        "|Assembler source (*.asm)|*.asm|C/C++ header (*.h)|*.h|Raw binary data (*.bin)|*.bin";
    struct Case {
        std::string type;
        TFileKindSet kinds;
        int index;
        std::string defaultExtension;
    };
    const Case cases[] = {
        {"scr", SaveKindSet(256, 192), 1, "scr"},
        {"jpg", SaveKindSet(256, 192), 3, "jpg"}, // *.jpeg rides along, never added to a name
        {"TZX", SaveKindSet(256, 192), 9, "tzx"},
        {"ch4", SaveKindSet(128, 128), 7, "ch4"},
        {"ch8", SaveKindSet(128, 128), 1, ""}, // the shared 8x8 entry never matches
        {"", SaveSelectionKindSet(100, 40), 1, ""},
        {"tzx", TapeKindSet(), 2, "tzx"},
    };
    for (const Case& c : cases) {
        const TFileFilter filter = BuildFileFilter(c.type, c.kinds);
        EXPECT_EQ(filter.index, c.index) << c.type;
        EXPECT_EQ(filter.defaultExtension, c.defaultExtension) << c.type;
    }
    EXPECT_EQ(BuildFileFilter("scr", SaveKindSet(256, 192)).filter, screenFilter);
    EXPECT_EQ(
        BuildFileFilter("", SaveSelectionKindSet(100, 40)).filter,
        "Inkwell picture (*.ikw)|*.ikw|Hex byte dump (*.hex)|*.hex"
        "|Tessera image (*.tes)|*.tes"
        "|Assembler source (*.asm)|*.asm|C/C++ header (*.h)|*.h|Raw binary data (*.bin)|*.bin");
}

TEST(FileFilterTest, EntryExtensions) {
    const std::string open = BuildFileFilter("scr", OpenKindSet()).filter;
    EXPECT_EQ(FilterEntryExtension(open, 1), "") << "all compatible files";
    EXPECT_EQ(FilterEntryExtension(open, 2), "scr");
    EXPECT_EQ(FilterEntryExtension(open, 12), "chr");
    EXPECT_EQ(FilterEntryExtension(open, 13), "mlt");
    EXPECT_EQ(FilterEntryExtension(open, 16), "shr");
    EXPECT_EQ(FilterEntryExtension(open, 17), "blk") << "the first emulator file entry";
    EXPECT_EQ(FilterEntryExtension(open, FieldCount(open, '|') / 2 + 1), "") << "past the end";
    EXPECT_EQ(FilterEntryExtension(open, 0), "");
}

// Every dialog's filter has exactly one entry for each kind it offers and none for another; the
// open dialog offers every kind the editor opens.
TEST(FileFilterTest, EachOfferedKindHasOneEntry) {
    struct Situation {
        const char* name;
        TFileKindSet kinds;
    };
    const Situation situations[] = {
        {"open", OpenKindSet()},
        {"save screen", SaveKindSet(256, 192)},
        {"save character set", SaveKindSet(128, 128)},
        {"save other", SaveKindSet(100, 40)},
        {"save tape", TapeKindSet()},
        {"selection screen", SaveSelectionKindSet(256, 192)},
        {"selection character set", SaveSelectionKindSet(128, 128)},
        {"selection other", SaveSelectionKindSet(100, 40)},
    };
    for (const Situation& s : situations) {
        const std::string filter = BuildFileFilter("", s.kinds).filter;
        for (const TPictureKindRow& row : PictureKinds()) {
            const std::string pattern = ";*." + row.extensions.front() + ";";
            int entries = 0;
            for (int i = 2; i <= FieldCount(filter, '|'); i += 2)
                if (GetField(filter, i - 1, '|').rfind("All compatible files", 0) != 0)
                    entries +=
                        (";" + GetField(filter, i, '|') + ";").find(pattern) != std::string::npos;
            EXPECT_EQ(entries, HasKind(s.kinds, row.kind) ? 1 : 0) << s.name << pattern;
        }
    }
    for (const TPictureKindRow& row : PictureKinds())
        EXPECT_EQ(HasKind(OpenKindSet(), row.kind), CanOpen(row)) << row.extensions.front();
}
