// The editor's text picture: the writer's exact text and the reader's accept and refuse cases.
#include "../spectrum/recording_progress.h"
#include "common/parallel_bands.h"
#include "pictures/tes_file.h"
#include "pictures/tes_text.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> Repeat(const std::string& line, int count) {
    return std::vector<std::string>(static_cast<size_t>(count), line);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A 16 x 8 picture with one ink pixel in each corner row.
TMonoBitmap Corners() {
    TMonoBitmap pixels(16, 8);
    pixels.Set(0, 0, false);
    pixels.Set(15, 7, false);
    return pixels;
}

const std::vector<std::string> CornerLines = std::vector<std::string>{"1000000000000000"} +
                                             Repeat("0000000000000000", 6) +
                                             std::vector<std::string>{"0000000000000001"};

// A text in memory that notes what the reader asks of it.
class TCountingSource : public TTesSource {
public:
    explicit TCountingSource(std::string text) : text_(std::move(text)) {}
    uint64_t Size() const override { return text_.size(); }
    bool Read(uint64_t offset, std::span<char> out, std::string&) override {
        largestRead = std::max(largestRead, out.size());
        bytesRead += out.size();
        std::copy_n(text_.data() + offset, out.size(), out.data());
        return true;
    }
    size_t largestRead = 0;
    uint64_t bytesRead = 0;

private:
    std::string text_;
};

// A picture of width x height whose pixels and attributes all differ from their neighbours'.
TSpectrumPicture Patterned(int width, int height) {
    TSpectrumPicture picture;
    picture.NewPicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Pixels.Set(x, y, (x * 7 + y * 3) % 5 < 2);
    for (size_t i = 0; i < picture.Attributes.size(); ++i)
        picture.Attributes[i] = static_cast<uint8_t>(i * 37);
    return picture;
}

} // namespace

TEST(TesTextTest, WriterGivesTitlePixelLinesAndAttributeLines) {
    const std::vector<uint8_t> attributes = {0x38, 0x47};
    EXPECT_EQ(WriteTesText(Corners(), attributes),
              Lines(std::vector<std::string>{"Tessera image", ""} + CornerLines +
                    std::vector<std::string>{"", "38 47"}));
}

TEST(TesTextTest, WriterPadsMarginsWithStars) {
    TMonoBitmap pixels(2, 6);
    pixels.Set(1, 0, false);
    const std::vector<uint8_t> attributes = {0x0A};
    const std::string text = WriteTesText(pixels, attributes, {3, 3, 1, 1});
    EXPECT_EQ(text, Lines(std::vector<std::string>{"Tessera image", "", "********", "***01***"} +
                          Repeat("***00***", 5) + std::vector<std::string>{"********", "", "0A"}));
    TTesContent content;
    ASSERT_TRUE(ReadTesText(text, content));
    EXPECT_EQ(content.pixels, pixels);
    EXPECT_EQ(content.margins.left, 3);
    EXPECT_EQ(content.margins.right, 3);
    EXPECT_EQ(content.margins.top, 1);
    EXPECT_EQ(content.margins.bottom, 1);
    EXPECT_FALSE(content.pixelsOnly);
    EXPECT_EQ(content.attributes, attributes);
}

TEST(TesTextTest, PixelsOnlyTextHasNoAttributeSection) {
    TMonoBitmap pixels(3, 2);
    pixels.Set(2, 1, false);
    const std::string text = WritePixelsOnlyText(pixels);
    EXPECT_EQ(text, Lines({"Tessera image", "", "000", "001"}));
    TTesContent content;
    ASSERT_TRUE(ReadTesText(text, content));
    EXPECT_TRUE(content.pixelsOnly);
    EXPECT_EQ(content.pixels, pixels);
}

TEST(TesTextTest, ReaderRoundTripsAPicture) {
    TMonoBitmap pixels(24, 16);
    for (int i = 0; i < 16; ++i)
        pixels.Set(i + 3, i, false);
    std::vector<uint8_t> attributes = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x38};
    TTesContent content;
    ASSERT_TRUE(ReadTesText(WriteTesText(pixels, attributes), content));
    EXPECT_FALSE(content.pixelsOnly);
    EXPECT_EQ(content.pixels, pixels);
    EXPECT_EQ(content.attributes, attributes);
}

TEST(TesTextTest, ReaderRefusesMalformedTexts) {
    const std::vector<std::string> head = {"Tessera image", ""};
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no title", Lines(std::vector<std::string>{"Other image", ""} + CornerLines)},
        {"margin counts differ", Lines(head + std::vector<std::string>{"**0100**", "***010**"})},
        {"line widths differ", Lines(head + std::vector<std::string>{"0101", "010"})},
        {"a character that is no pixel", Lines(head + std::vector<std::string>{"01x1"})},
        {"second empty line",
         Lines(head + CornerLines + std::vector<std::string>{"", "38 47", ""})},
        {"attribute lines of different length",
         Lines(head + CornerLines + std::vector<std::string>{"", "38 47", "38"})},
        {"attribute not hexadecimal",
         Lines(head + CornerLines + std::vector<std::string>{"", "38 G7"})},
        {"attribute above 255", Lines(head + CornerLines + std::vector<std::string>{"", "38 147"})},
        {"margins without attributes", Lines(head + std::vector<std::string>{"*01*", "*10*"})},
        {"no pixel line", Lines(head)},
        {"last line without line end", "Tessera image\r\n\r\n0101\r\n0101"},
    };
    for (const Case& c : cases) {
        TTesContent content;
        EXPECT_FALSE(ReadTesText(c.text, content)) << c.what;
    }
}

TEST(TesTextTest, ReaderAcceptsLooseButReadableTexts) {
    TTesContent content;
    // Blanks and tabs around lines are trimmed; a bare CR ends a line too.
    const std::string text = "Tessera image\r  \t\r\n" +
                             Lines(Repeat(" 10000000 ", 8) + std::vector<std::string>{"", "4A "});
    ASSERT_TRUE(ReadTesText(text, content));
    EXPECT_FALSE(content.pixelsOnly);
    EXPECT_EQ(content.pixels.Width(), 8);
    EXPECT_TRUE(content.pixels.IsInk(0, 7));
    EXPECT_EQ(content.attributes, std::vector<uint8_t>{0x4A});
}

TEST(TesFileTest, TransparentAndMalformedTextsAreRefusedWithTheirMessages) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::vector<std::string> twelveWide =
        Repeat("000000000000", 8) + std::vector<std::string>{"", "38 38"};
    const Case cases[] = {
        {"junk", "Illegal TES file content!"},
        {Lines(std::vector<std::string>{"Tessera image", ""} + twelveWide),
         "Transparent TES images are not allowed!"},
        {WriteTesText(TMonoBitmap(2, 6), std::vector<uint8_t>{0x38}, {3, 3, 1, 1}),
         "Transparent TES images are not allowed!"},
        {WritePixelsOnlyText(TMonoBitmap(16, 8)), "Transparent TES images are not allowed!"},
    };
    for (const Case& c : cases) {
        TSpectrumPicture picture;
        std::string message;
        EXPECT_FALSE(
            ReadTesFile(std::vector<uint8_t>(c.text.begin(), c.text.end()), picture, message));
        EXPECT_EQ(message, c.message) << c.text.substr(0, 40);
        EXPECT_TRUE(picture.IsScreenSize()) << "the picture is left as it was";
    }
}

TEST(TesFileTest, PictureTextLoadsWithItsAttributes) {
    const std::string text = WriteTesText(Corners(), std::vector<uint8_t>{0x38, 0x47});
    TSpectrumPicture picture;
    std::string message;
    ASSERT_TRUE(ReadTesFile(std::vector<uint8_t>(text.begin(), text.end()), picture, message));
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(picture.Height(), 8);
    EXPECT_EQ(picture.Pixels, Corners());
    EXPECT_EQ(picture.AttributeAt(1, 0), 0x47);
}

TEST(TesFileTest, TextsPastThePictureLimitStopAtTheFirstLineTooMany) {
    const std::vector<std::string> head = {"Tessera image", ""};
    // The largest picture text: 8192 lines of 8 pixels with 1024 attribute lines.
    const std::string largest =
        Lines(head + Repeat("01010101", MaxPictureSide) + std::vector<std::string>{""} +
              Repeat("38", MaxPictureSide / 8));
    TSpectrumPicture picture;
    std::string message;
    ASSERT_TRUE(ReadTesFile(std::vector<uint8_t>(largest.begin(), largest.end()), picture, message))
        << message;
    EXPECT_EQ(picture.Height(), MaxPictureSide);

    struct Case {
        std::string text;
        TTesOverflow overflow;
        const char* message;
    };
    const Case cases[] = {
        {Lines(head + Repeat("01010101", MaxPictureSide + 1)), TTesOverflow::TooManyLines,
         "The TES image has more than 8192 lines!"},
        {Lines(head + Repeat(std::string(MaxPictureSide + 15, '0'), 8)), TTesOverflow::TooWide,
         "The TES image has lines of more than 8192 pixels!"},
        {Lines(head + Repeat("01010101", 8) + std::vector<std::string>{""} +
               Repeat("38", MaxPictureSide)),
         TTesOverflow::TooManyLines, "The TES image has more than 8192 lines!"},
    };
    for (const Case& c : cases) {
        TTesContent content;
        EXPECT_FALSE(ReadTesText(c.text, content)) << c.message;
        EXPECT_EQ(content.overflow, c.overflow) << c.message;
        EXPECT_FALSE(
            ReadTesFile(std::vector<uint8_t>(c.text.begin(), c.text.end()), picture, message));
        EXPECT_EQ(message, c.message);
    }
}

// Pixel lines are written a byte of pixels at a time and in bands of lines: any width, margin
// and split gives the character of each pixel in its place.
TEST(TesTextTest, EveryLineHoldsItsPixelsWhateverTheWidthAndSplit) {
    struct TCase {
        int width, height;
        TTesMargins margins;
    };
    constexpr TCase cases[] = {{1, 1, {}},   {7, 3, {}},
                               {8, 40, {}},  {9, 33, {2, 5, 1, 6}},
                               {17, 64, {}}, {64, 9, {7, 1, 3, 0}}};
    for (const TCase& c : cases) {
        TMonoBitmap pixels(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.Set(x, y, (x * 7 + y * 3) % 5 < 2);
        std::vector<std::string> lines = {"Tessera image", ""};
        const std::string wide(static_cast<size_t>(c.margins.left + c.width + c.margins.right),
                               '*');
        lines.insert(lines.end(), static_cast<size_t>(c.margins.top), wide);
        for (int y = 0; y < c.height; ++y) {
            std::string line(static_cast<size_t>(c.margins.left), '*');
            for (int x = 0; x < c.width; ++x)
                line += pixels.IsInk(x, y) ? '1' : '0';
            lines.push_back(line + std::string(static_cast<size_t>(c.margins.right), '*'));
        }
        lines.insert(lines.end(), static_cast<size_t>(c.margins.bottom), wide);
        const std::string expected = Lines(lines);
        for (unsigned bands : {1u, 2u, 5u}) {
            const TBandCount count(bands);
            const std::string text = WriteTesText(pixels, {}, c.margins);
            EXPECT_EQ(text.substr(0, expected.size()), expected) << c.width << " bands " << bands;
            if (c.margins.left == 0 && c.margins.top == 0 && c.margins.bottom == 0 &&
                c.margins.right == 0) {
                const std::vector<uint8_t> bytes = WriteTesBytes(pixels, {});
                EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text) << c.width;
            }
        }
    }
}

// Texts are read in pieces of 64 KiB: wherever the pieces split a line, a CR LF or the part
// past the last CR LF where a bare CR ends lines, the picture is the same, and no piece and
// no copy of the text grows with it.
TEST(TesTextTest, ALargeTextReadsTheSameWhereverItsPiecesSplitIt) {
    const TSpectrumPicture picture = Patterned(64, 7800);
    const std::string written = WriteTesText(picture.Pixels, picture.Attributes);
    const size_t pixelsEnd = written.find("\r\n\r\n", 20) + 4;
    std::string bareCrs = written.substr(pixelsEnd);
    std::erase(bareCrs, '\n');
    bareCrs += '\n';
    struct Case {
        const char* what;
        std::string attributeLines;
    };
    const Case cases[] = {{"lines ending in CR LF", written.substr(pixelsEnd)},
                          {"attribute lines ending in a bare CR", bareCrs}};
    const size_t lineLength = 64 + 2;
    for (const Case& c : cases)
        for (size_t shift = 0; shift < lineLength; ++shift) {
            // Blanks on the line after the title move every later byte.
            TCountingSource source(
                std::string(TesTitle) + "\r\n" + std::string(shift, ' ') +
                written.substr(sizeof(TesTitle) + 1, pixelsEnd - sizeof(TesTitle) - 1) +
                c.attributeLines);
            TTesContent content;
            std::string error;
            ASSERT_EQ(ReadTesText(source, content, error), TTesRead::Read) << c.what << shift;
            EXPECT_EQ(content.pixels, picture.Pixels) << c.what << shift;
            EXPECT_EQ(content.attributes, picture.Attributes) << c.what << shift;
            EXPECT_LE(source.largestRead, size_t(64) << 10);
            // The title, the last piece (searched for the last CR LF) and then the text once.
            EXPECT_LE(source.bytesRead, sizeof(TesTitle) + (64 << 10) + source.Size());
        }
}

TEST(TesTextTest, LongLinesCountByWhatIsLeftOnceTrimmed) {
    const std::string head = "Tessera image\r\n\r\n";
    const std::string pixels = Lines(Repeat("00000001", 8));
    struct Case {
        const char* what;
        std::string text;
        bool read;
        TTesOverflow overflow;
        uint8_t attribute;
        bool pixelsOnly = false;
    };
    const std::string far(100000, ' ');
    const Case cases[] = {
        {"blanks after every pixel line", head + Lines(Repeat("00000001" + far, 8)) + "\r\n38\r\n",
         true, TTesOverflow::None, 0x38},
        {"attribute with many leading zeros",
         head + pixels + "\r\n" + std::string(100000, '0') + "3A\r\n", true, TTesOverflow::None,
         0x3A},
        {"attribute line with blanks after it", head + pixels + "\r\n3B" + far + "\r\n", true,
         TTesOverflow::None, 0x3B},
        {"blanks inside an attribute line end empty fields",
         head + pixels + "\r\n3B" + far + "3B\r\n", true, TTesOverflow::None, 0, true},
        {"a tab inside an attribute line", head + pixels + "\r\n3B" + far + "\t3B\r\n", false,
         TTesOverflow::None, 0},
        {"pixel line far too wide", head + std::string(100000, '0') + "\r\n", false,
         TTesOverflow::TooWide, 0},
        {"bare CRs after the last CR LF end lines",
         head + "00000001\r"
                "00000001\r00000001\r00000001\r"
                "00000001\r00000001\r00000001\r00000001\r\r3C\r\n",
         true, TTesOverflow::None, 0x3C},
        {"a bare CR before a CR LF stays inside its line",
         head + "00000001\r00000001\r\n" + pixels + "\r\n38\r\n", false, TTesOverflow::None, 0},
    };
    for (const Case& c : cases) {
        TTesContent content;
        ASSERT_EQ(ReadTesText(c.text, content), c.read) << c.what;
        EXPECT_EQ(content.overflow, c.overflow) << c.what;
        if (!c.read)
            continue;
        EXPECT_EQ(content.pixelsOnly, c.pixelsOnly) << c.what;
        if (!c.pixelsOnly)
            EXPECT_EQ(content.attributes, std::vector<uint8_t>{c.attribute}) << c.what;
    }
}

TEST(TesTextTest, ReadingReportsProgressAndStopsWhenCancelled) {
    const TSpectrumPicture picture = Patterned(256, 2048);
    const std::string text = WriteTesText(picture.Pixels, picture.Attributes);
    test::TRecordingProgress progress;
    TCountingSource source(text);
    TTesContent content;
    std::string error;
    ASSERT_EQ(ReadTesText(source, content, error, &progress), TTesRead::Read);
    EXPECT_EQ(progress.maximum, static_cast<int64_t>(text.size()) - 1);
    EXPECT_GE(progress.positions.size(), 8u);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    EXPECT_EQ(progress.positions.back(), progress.maximum);

    test::TRecordingProgress cancelling;
    cancelling.cancelAfter = 2;
    TCountingSource again(text);
    EXPECT_EQ(ReadTesText(again, content, error, &cancelling), TTesRead::Cancelled);
    EXPECT_EQ(cancelling.positions.size(), 2u) << "it stops at the report after the cancel";
    EXPECT_LT(again.bytesRead, text.size() / 2);
}

// Another mode than 8 x 8 adds its mode lines before the pixels and one attribute line per row
// of its cells; the mode, the palette and every attribute read back.
TEST(TesTextTest, ModesRoundTripWithTheirCellsAndPalette) {
    TUlaPlusPalette palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<uint8_t>(255 - i * 3);
    TScreenMode hiRes = *ParseModeName("timex-hires");
    hiRes.hiResInk = 5;
    const struct {
        TScreenMode mode;
        std::vector<std::string> modeLines;
        int attributeLines;
    } cases[] = {
        {*ParseModeName("8x1"), {"Mode 8x1"}, 8},
        {*ParseModeName("8x4"), {"Mode 8x4"}, 2},
        {hiRes, {"Mode timex-hires 5"}, 1},
        {*ParseModeName("ulaplus"), {"Mode ulaplus", "Palette FF FC F9"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeLines.front());
        std::vector<uint8_t> numbered(static_cast<size_t>(2 * c.attributeLines));
        for (size_t i = 0; i < numbered.size(); ++i)
            numbered[i] = static_cast<uint8_t>(i + 1);
        const std::string text = WriteTesText(Corners(), numbered, {}, {c.mode, palette});
        std::string head = "Tessera image\r\n" + c.modeLines.front();
        if (c.modeLines.size() > 1)
            head += "\r\n" + c.modeLines[1];
        ASSERT_EQ(text.substr(0, head.size()), head);
        const size_t pixels = text.find("\r\n\r\n1000000000000000\r\n");
        EXPECT_EQ(text.find("\r\n", head.size()), pixels) << "the mode lines end the head";
        EXPECT_EQ(std::count(text.begin() + static_cast<ptrdiff_t>(pixels), text.end(), '\n'),
                  2 + 8 + 1 + c.attributeLines);
        TTesContent content;
        ASSERT_TRUE(ReadTesText(text, content));
        EXPECT_FALSE(content.pixelsOnly);
        EXPECT_EQ(content.colours.mode, c.mode);
        EXPECT_EQ(content.attributes, numbered);
        if (c.mode.colours == TColourModel::UlaPlus)
            EXPECT_EQ(content.colours.palette, palette);
    }
    EXPECT_EQ(WriteTesText(Corners(), std::vector<uint8_t>(2, 0x38)).find("Mode"),
              std::string::npos)
        << "an 8 x 8 text is as it always was";
}

TEST(TesTextTest, ModeLinesThatDoNotFitAreRefused) {
    const std::vector<std::string> empty{""};
    const std::string body = Lines(empty + CornerLines + std::vector<std::string>{"", "38 38"});
    const std::string eightRows = Lines(empty + CornerLines + empty + Repeat("38 38", 8));
    const std::string palette = "Palette" + [] {
        std::string entries;
        for (int i = 0; i < 64; ++i)
            entries += " 0A";
        return entries;
    }();
    const struct {
        std::string text;
        bool read;
    } cases[] = {
        {"Tessera image\r\nMode 8x1\r\n" + eightRows, true},
        {"Tessera image\r\nMode 8x3\r\n" + eightRows, false},
        {"Tessera image\r\nMode 8x1\r\nMode 8x1\r\n" + eightRows, false},
        {"Tessera image\r\nMode timex-hires\r\n" + body, false},
        {"Tessera image\r\nMode timex-hires 8\r\n" + body, false},
        {"Tessera image\r\nMode 8x8 3\r\n" + body, false},
        {"Tessera image\r\n" + palette + "\r\n" + body, false},
        {"Tessera image\r\nMode ulaplus\r\n" + palette + "\r\n" + body, true},
        {"Tessera image\r\nMode ulaplus\r\n" + palette.substr(0, palette.size() - 3) + "\r\n" +
             body,
         false},
        {"Tessera image\r\nMode ulaplus\r\n" + palette + " 0A\r\n" + body, false},
    };
    for (const auto& c : cases) {
        TTesContent content;
        EXPECT_EQ(ReadTesText(c.text, content), c.read) << c.text.substr(0, 60);
    }
    TTesContent wrongRows;
    ASSERT_TRUE(ReadTesText("Tessera image\r\nMode 8x1\r\n" + body, wrongRows));
    EXPECT_TRUE(wrongRows.pixelsOnly) << "one attribute line cannot colour eight 8 x 1 rows";
}

TEST(TesFileTest, APictureInAnotherModeLoadsInItsMode) {
    TSpectrumPicture picture;
    picture.NewPicture(16, 8, *ParseModeName("8x2"));
    picture.SetAttributeAt(1, 3, 0x56);
    const std::vector<uint8_t> bytes =
        WriteTesBytes(picture.Pixels, picture.Attributes, {picture.Mode, picture.Palette});
    TSpectrumPicture loaded;
    std::string message;
    ASSERT_TRUE(ReadTesFile(bytes, loaded, message)) << message;
    EXPECT_EQ(loaded.Mode, picture.Mode);
    EXPECT_EQ(loaded.Attributes, picture.Attributes);
}
