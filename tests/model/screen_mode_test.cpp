#include "model/cell_colours.h"
#include "model/mode_conversion.h"
#include "model/palette.h"
#include "model/render.h"
#include "model/status_text.h"

#include <gtest/gtest.h>

using namespace tessera;

namespace {

TScreenMode Mode(const char* name) {
    return *ParseModeName(name);
}

// Attribute a on every cell row of column 0, with ink pixels in the left half of each row.
TSpectrumPicture StripedPicture(const TScreenMode& mode, int height) {
    TSpectrumPicture p;
    p.NewPicture(8, height, mode);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 4; ++x)
            p.Pixels.Set(x, y, false);
    return p;
}

} // namespace

TEST(ScreenMode, NamesReadBackAndDescribe) {
    const struct {
        const char* name;
        int cellLines;
        TColourModel colours;
        const char* described;
    } cases[] = {
        {"8x8", 8, TColourModel::Standard, "8x8"},
        {"8x4", 4, TColourModel::Standard, "8x4 multicolour"},
        {"8x2", 2, TColourModel::Standard, "8x2 multicolour"},
        {"8x1", 1, TColourModel::Standard, "8x1 multicolour"},
        {"ulaplus", 8, TColourModel::UlaPlus, "ULAplus"},
        {"timex-hires", 8, TColourModel::TimexHiRes, "Timex hi-res 512x192"},
    };
    for (const auto& c : cases) {
        const auto mode = ParseModeName(c.name);
        ASSERT_TRUE(mode) << c.name;
        EXPECT_EQ(CellLines(mode->cellHeight), c.cellLines) << c.name;
        EXPECT_EQ(mode->colours, c.colours) << c.name;
        EXPECT_EQ(ModeName(*mode), c.name);
        EXPECT_EQ(DescribeMode(*mode), c.described);
    }
    EXPECT_FALSE(ParseModeName("8x3"));
    EXPECT_FALSE(CellHeightOf(3));
}

// GGGRRRBB; a 3-bit level repeats its bits, blue's third bit is the OR of its two.
TEST(UlaPlus, EntriesWidenToRgb) {
    const struct {
        uint8_t entry;
        uint32_t rgb;
    } cases[] = {
        {0x00, Rgb(0x00, 0x00, 0x00)}, {0xFF, Rgb(0xFF, 0xFF, 0xFF)}, {0x20, Rgb(0x00, 0x24, 0x00)},
        {0x1C, Rgb(0xFF, 0x00, 0x00)}, {0x01, Rgb(0x00, 0x00, 0x6D)}, {0x02, Rgb(0x00, 0x00, 0xB6)},
        {0x03, Rgb(0x00, 0x00, 0xFF)}, {0x94, Rgb(0xB6, 0x92, 0x00)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UlaPlusRgb(c.entry), c.rgb) << int(c.entry);
    const int levels[8] = {0x00, 0x24, 0x49, 0x6D, 0x92, 0xB6, 0xDB, 0xFF};
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(WidenLevel(v), levels[v]);
}

TEST(UlaPlus, AttributeChoosesTableInkAndPaperAndNeverFlashes) {
    TUlaPlusPalette palette;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<uint8_t>(i * 4 + 1);
    const TScreenMode mode = Mode("ulaplus");
    const struct {
        int ink, paper, bright, flash;
        int inkIndex, paperIndex;
    } cases[] = {
        {0, 0, 0, 0, 0, 8}, {3, 5, 0, 1, 35, 45}, {7, 6, 1, 0, 23, 30}, {1, 2, 1, 1, 49, 58}};
    for (const auto& c : cases)
        for (bool phase : {false, true}) {
            const TCellColours colours =
                CellColours(MakeAttribute(c.ink, c.paper, c.bright, c.flash), mode, palette, phase);
            EXPECT_EQ(colours.ink, UlaPlusRgb(palette[c.inkIndex])) << c.inkIndex;
            EXPECT_EQ(colours.paper, UlaPlusRgb(palette[c.paperIndex])) << c.paperIndex;
        }
    const TCellColours flashing =
        CellColours(MakeAttribute(1, 6, 0, 1), ClassicMode, palette, true);
    EXPECT_EQ(flashing.ink, PaletteColour(0, 6)) << "a standard cell still flashes";
}

TEST(UlaPlus, DefaultTableShowsTheStandardColoursInTheirOrder) {
    const TUlaPlusPalette palette = DefaultUlaPlusPalette();
    const TScreenMode mode = Mode("ulaplus");
    // Each colour in the table keeps the standard palette's hue: the same channels lit.
    for (int a = 0; a < 128; ++a) {
        const TCellColours ula = CellColours(static_cast<uint8_t>(a), mode, palette);
        const TCellColours standard = CellColours(static_cast<uint8_t>(a), ClassicMode, palette);
        for (auto [u, s] : {std::pair{ula.ink, standard.ink}, std::pair{ula.paper, standard.paper}})
            for (int shift : {0, 8, 16})
                EXPECT_EQ(((u >> shift) & 0xFF) != 0, ((s >> shift) & 0xFF) != 0) << a;
    }
}

TEST(TimexHiRes, InkAndItsComplementBothBright) {
    TScreenMode mode = Mode("timex-hires");
    for (int ink = 0; ink < 8; ++ink) {
        mode.hiResInk = static_cast<uint8_t>(ink);
        const TCellColours c = CellColours(0x47, mode, DefaultUlaPlusPalette());
        EXPECT_EQ(c.ink, PaletteColour(1, ink));
        EXPECT_EQ(c.paper, PaletteColour(1, 7 - ink));
    }
}

// Each attribute colours exactly its own N pixel rows.
TEST(CellHeight, RenderColoursEachAttributeItsOwnRows) {
    for (const char* name : {"8x8", "8x4", "8x2", "8x1"}) {
        SCOPED_TRACE(name);
        TSpectrumPicture p = StripedPicture(Mode(name), 16);
        const int lines = p.CellHeight();
        ASSERT_EQ(p.Rows(), 16 / lines);
        ASSERT_EQ(p.Attributes.size(), static_cast<size_t>(16 / lines));
        for (int cy = 0; cy < p.Rows(); ++cy)
            p.SetAttributeAt(0, cy, MakeAttribute(cy % 8, (cy + 3) % 8, cy / 8 % 2, 0));
        TColourImage image;
        RenderPicture(p, {}, {.plain = true}, {}, image);
        for (int y = 0; y < 16; ++y) {
            const int cy = y / lines;
            EXPECT_EQ(image.At(0, y), PaletteColour(cy / 8 % 2, cy % 8)) << y;
            EXPECT_EQ(image.At(7, y), PaletteColour(cy / 8 % 2, (cy + 3) % 8)) << y;
            EXPECT_EQ(p.AttributeRowOf(y), cy);
        }
        TColourImage stretched;
        RenderPlainStretched(p, 8, 16, stretched);
        EXPECT_EQ(stretched, image) << "export draws the same cells";
        EXPECT_EQ(CellPositionText({3, 13}, lines), "CX=0  CY=" + std::to_string(13 / lines));
    }
}

TEST(CellHeight, SplittingIsLosslessAndMergingKeepsTheMostUsedColours) {
    TSpectrumPicture p = StripedPicture(ClassicMode, 16);
    p.SetAttributeAt(0, 0, MakeAttribute(1, 6, 1, 0));
    p.SetAttributeAt(0, 1, MakeAttribute(2, 5, 0, 1));
    const std::vector<uint8_t> original = p.Attributes;
    ChangeCellHeight(p, TCellHeight::One);
    ASSERT_EQ(p.Attributes.size(), 16u);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(p.AttributeAt(0, y), original[y / 8]) << y;
    ChangeCellHeight(p, TCellHeight::Eight);
    EXPECT_EQ(p.Attributes, original) << "merging cells that were split gives them back";

    // Eight 8 x 1 rows merge: ink 4 bright has the most ink pixels (rows with more ink),
    // paper 3 the most paper pixels.
    TSpectrumPicture q;
    q.NewPicture(8, 8, Mode("8x1"));
    const struct {
        uint8_t attribute;
        int inkPixels;
    } rows[] = {{MakeAttribute(4, 1, 1, 0), 8}, {MakeAttribute(4, 1, 1, 0), 8},
                {MakeAttribute(2, 3, 0, 1), 0}, {MakeAttribute(2, 3, 0, 1), 0},
                {MakeAttribute(2, 3, 0, 1), 2}, {MakeAttribute(5, 3, 0, 0), 1},
                {MakeAttribute(5, 1, 0, 0), 1}, {MakeAttribute(6, 3, 0, 0), 0}};
    for (int y = 0; y < 8; ++y) {
        q.SetAttributeAt(0, y, rows[y].attribute);
        for (int x = 0; x < rows[y].inkPixels; ++x)
            q.Pixels.Set(x, y, false);
    }
    const TMonoBitmap pixels = q.Pixels;
    ChangeCellHeight(q, TCellHeight::Eight);
    EXPECT_EQ(q.AttributeAt(0, 0), MakeAttribute(4, 3, 1, 0));
    EXPECT_EQ(q.Pixels, pixels) << "pixels never change";
}

TEST(ModeConversion, HiResDoublesPixelsAndHalvesBack) {
    TSpectrumPicture p;
    p.Pixels.Set(5, 7, false);
    p.SetAttributeAt(0, 0, 0x47);
    ConvertToMode(p, Mode("timex-hires"));
    ASSERT_EQ(p.Width(), 512);
    EXPECT_TRUE(p.Pixels.IsInk(10, 7));
    EXPECT_TRUE(p.Pixels.IsInk(11, 7));
    EXPECT_FALSE(p.Pixels.IsInk(12, 7));
    p.Pixels.Set(101, 3, false); // one pixel of a pair is enough
    ConvertToMode(p, ClassicMode);
    ASSERT_EQ(p.Width(), 256);
    EXPECT_TRUE(p.Pixels.IsInk(5, 7));
    EXPECT_TRUE(p.Pixels.IsInk(50, 3));
    EXPECT_FALSE(p.Pixels.IsInk(6, 7));

    TSpectrumPicture q;
    q.SetAttributeAt(3, 2, MakeAttribute(1, 6, 1, 0));
    q.Palette.fill(0);
    const std::vector<uint8_t> attributes = q.Attributes;
    ConvertToMode(q, Mode("ulaplus"));
    EXPECT_EQ(q.Mode, Mode("ulaplus"));
    EXPECT_EQ(q.Attributes, attributes);
    EXPECT_EQ(q.Palette, DefaultUlaPlusPalette()) << "turning ULAplus starts from the table";
}
