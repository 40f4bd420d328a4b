// Pictures, texts and POKE files read as blocks.
#include "snapshot_builder.h"
#include "spectrum/file_loader.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tessera;
using namespace tessera::test;

namespace {

// Hands the text to the loader as a whole file under the given name. The 0xCAFE returns as the
// "File CRC" entry 0000CAFE, and the length passed is the exact byte count.
bool Load(const std::string& text, const std::string& name, TSpectrumFile& file, int& fileType) {
    const TBytes bytes(text.begin(), text.end());
    TByteReader reader(bytes);
    return file.LoadFromStream(reader, name, nullptr, 0xCAFE, fileType,
                               static_cast<int64_t>(bytes.size()));
}

// Each row as "kind|type/name|additional info".
std::vector<std::string> Rows(const TSpectrumFile& file) {
    std::vector<std::string> rows;
    for (int i = 0; i < file.BlockCount(); ++i)
        rows.push_back(std::to_string(file.GetBlockKind(i)) + "|" +
                       file.BlockField(i, RecordTypeName) + "|" + file.BlockField(i, RecordInfo));
    return rows;
}

} // namespace

TEST(SideFiles, PicturesAndTextsAreOneBlockOfTheWholeFile) {
    // Only the extension differs between the cases; a.GIF shows that an upper-case extension picks
    // the same type.
    const std::string content(3000, 'j');
    const struct {
        const char* name;
        int fileType, kind;
        std::string typeText, info;
    } cases[] = {
        {"a.jpg", FileTypeJpeg, KindPicture, "JPEG picture file", "\"Inlay Card\";  Type:JPG"},
        {"a.GIF", FileTypeGif, KindPicture, "GIF picture file", "\"Inlay Card\";  Type:GIF"},
        {"a.bmp", FileTypeBmp, KindPicture, "Bitmap picture file", "\"Inlay Card\";  Type:BMP"},
        {"a.tes", FileTypeTes, KindPicture, "Tessera picture file", "\"Inlay Card\";  Type:TES"},
        {"a.txt", FileTypeText, KindInstructions, "text file", ""},
        {"a.asc", FileTypeText, KindInstructions, "text file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSpectrumFile file;
        int fileType;
        ASSERT_TRUE(Load(content, c.name, file, fileType));
        EXPECT_EQ(fileType, c.fileType);
        EXPECT_EQ(InfoValueOf(file, "File type"), c.typeText);
        EXPECT_EQ(InfoValueOf(file, "File CRC"), "0000CAFE");
        ASSERT_EQ(file.BlockCount(), 1);
        EXPECT_EQ(file.GetBlockKind(0), c.kind);
        EXPECT_EQ(file.BlockField(0, RecordInfo), c.info);
        EXPECT_EQ(file.GetBlockLength(0), 3000);
        // The block CRC is Crc32Update started at 0xFFFFFFFF and inverted at the end, printed as
        // eight upper-case hex digits; it differs from the 0xCAFE given for the whole file.
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08X",
                      Crc32Update(0xFFFFFFFFu, TBytes(content.begin(), content.end())) ^
                          0xFFFFFFFFu);
        EXPECT_EQ(file.BlockField(0, RecordCrc), crc);
        EXPECT_EQ(file.BlockField(0, RecordPause), "");
        EXPECT_EQ(file.BlockField(0, RecordAddress), "");
    }
}

TEST(SideFiles, PokeFileBecomesOneGroup) {
    TSpectrumFile file;
    int fileType;
    // Lines end in CR LF. Nothing after the Y line shows in the rows, so NLost gives no trainer.
    ASSERT_TRUE(Load("NInfinite lives\r\nM  8 34509   0  53\r\nZ 8 34510 201 0\r\nY\r\nNLost\r",
                     "game.pok", file, fileType));
    EXPECT_EQ(fileType, FileTypePoke);
    // Page 8 shows as ? and an old value of 0 shows as ?, while the old value 53 is kept.
    EXPECT_EQ(Rows(file), (std::vector<std::string>{
                              "59|  POKE Trainer list|\"Poke file\"",
                              "60|  Trainer 1|\"Infinite lives\"",
                              "61|  - POKE 34509,0|RAM page:?;  Old value:53",
                              "61|  - POKE 34510,201|RAM page:?;  Old value:?",
                          }));
    // The list, the trainer and its pokes all carry block number 1, which makes them one group.
    for (int i = 0; i < file.BlockCount(); ++i)
        EXPECT_EQ(file.GetBlockNumber(i), 1);
}

TEST(SideFiles, PokeLinesOddities) {
    // Each case lists the type names after block 0. A non-numeric address drops its line, and a
    // value of 300 shows as ?. With line feeds only, the whole text is one N line, so the trainer
    // has no pokes.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"address not a number",
         "Nx\rM 1 abc 3 4\rM 1 100 300 4\r",
         {"  Trainer 1", "  - POKE 100,?"}},
        {"line feeds only are one line", "Nx\nM 1 100 3 4\n", {"  Trainer 1"}},
        {"tabs and high bytes dropped",
         "N\tA\xC3"
         "B\rM 3 5 6 7\r",
         {"  Trainer 1", "  - POKE 5,6"}},
        {"no usable line", "\r\r  \rQ what\r", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSpectrumFile file;
        int fileType;
        ASSERT_TRUE(Load(c.text, "a.pok", file, fileType));
        std::vector<std::string> names;
        // Starts at 1 to skip the list block, which is there even when no line is usable.
        for (int i = 1; i < file.BlockCount(); ++i)
            names.push_back(file.BlockField(i, RecordTypeName));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(file.GetBlockKind(0), KindPokeList);
    }
    TSpectrumFile file;
    int fileType;
    // The literal is split after \xC3 because a hex escape would otherwise swallow the following B
    // as one more hex digit.
    ASSERT_TRUE(Load("N\tA\xC3"
                     "B\rM 3 5 6 7\r",
                     "a.pok", file, fileType));
    // The tab and the byte 0xC3 are dropped from the name, leaving AB; page 3 is shown as a
    // number, unlike page 8 earlier.
    EXPECT_EQ(file.BlockField(1, RecordInfo), "\"AB\"");
    EXPECT_EQ(file.BlockField(2, RecordInfo), "RAM page:3;  Old value:7");
}
