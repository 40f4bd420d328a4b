/*
 * Checks the raster helpers that the drawing tools build on: pixel paths for lines, closed shapes,
 * rectangles and ellipses, strokes painted with a line style and pen width, even-odd polygon
 * spans, pattern brushes, and four-connected flood fill. A path is a list of points; PaintStroke
 * draws a path into a one-bit layer, PaintSpans fills spans, and FloodRegion returns a marking
 * bitmap that PaintRegion then paints. In these layers false is ink and true is paper.
 */
#include "tools/bitmap_paint.h"
#include "tools/flood_fill.h"
#include "tools/pixel_path.h"
#include "tools/spans.h"

#include <gtest/gtest.h>

#include <set>

using namespace tessera;

namespace {

int InkCount(const TMonoBitmap& layer) {
    int n = 0;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            n += layer.IsInk(x, y);
    return n;
}

std::set<std::pair<int, int>> PixelSet(const TPixelPath& path) {
    std::set<std::pair<int, int>> set;
    for (const TPoint& p : path)
        set.emplace(p.x, p.y);
    return set;
}

} // namespace

TEST(Raster, LinesStopBeforeTheirEndPoint) {
    struct Case {
        TPoint from, to;
        size_t pixels;
    };
    // Lines leave out their end point, so (0, 0) to (10, 0) gives 10 pixels; a line from a point
    // to itself still gives that one pixel.
    for (const Case& c :
         {Case{{0, 0}, {10, 0}, 10}, Case{{10, 0}, {0, 0}, 10}, Case{{3, 3}, {3, 9}, 6},
          Case{{0, 0}, {7, 7}, 7}, Case{{5, 5}, {5, 5}, 1}}) {
        const TPixelPath path = LinePath(c.from, c.to);
        EXPECT_EQ(path.size(), c.pixels);
        EXPECT_EQ(path.front(), c.from);
        if (!(c.from == c.to)) {
            EXPECT_FALSE(PixelSet(path).contains({c.to.x, c.to.y}));
        }
    }
}

TEST(Raster, ClosedPathVisitsEveryVertexOnce) {
    const TPixelPath path = ClosedPath({{0, 0}, {9, 0}, {9, 9}, {0, 9}});
    // Each side of the 10 x 10 square gives 9 pixels because it stops before the next vertex,
    // which the next side starts from: 4 x 9 = 36.
    EXPECT_EQ(path.size(), 36u);
    EXPECT_EQ(PixelSet(path).size(), 36u) << "no pixel twice, so inverting markers show";
}

TEST(Raster, RectangleOutlineCoversLeftToRightMinusOne) {
    const auto set = PixelSet(RoundRectPath({2, 3, 12, 8}, 0, 0));
    // The right and bottom edges are exclusive: columns 2 to 11 give two rows of 10, and rows 4 to
    // 6 give the two sides 3 pixels each, 26 in all.
    EXPECT_EQ(set.size(), 2u * 10 + 2u * 3);
    EXPECT_TRUE(set.contains({11, 7}));
    EXPECT_FALSE(set.contains({12, 7}));
    EXPECT_TRUE(RoundRectPath({2, 3, 2, 8}, 0, 0).empty());
}

TEST(Raster, EllipseStaysInsideItsRectangleAndIsSymmetric) {
    const TRect r{10, 20, 31, 33};
    const auto set = PixelSet(RoundRectPath(r, r.Width(), r.Height()));
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (auto [x, y] : set) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        // Mirroring about the rectangle's centre maps x to left + right - 1 - x, so x 10 pairs
        // with 30.
        EXPECT_TRUE(set.contains({r.left + r.right - 1 - x, y})) << x << "," << y;
    }
    EXPECT_EQ(minX, r.left);
    EXPECT_EQ(maxX, r.right - 1);
    EXPECT_EQ(minY, r.top);
    EXPECT_EQ(maxY, r.bottom - 1);
}

TEST(Raster, DashStylesLeaveGapsAndClearDrawsNothing) {
    const TPixelPath path = LinePath({0, 0}, {40, 0});
    auto count = [&](TLineStyle style) {
        TMonoBitmap layer(48, 8);
        // The 40-pixel path from (0, 0) to (40, 0) lies on row 0 of the 48-pixel-wide layer.
        PaintStroke(layer, path, {1, style}, false);
        return InkCount(layer);
    };
    EXPECT_EQ(count(TLineStyle::Solid), 40);
    EXPECT_EQ(count(TLineStyle::Clear), 0);
    const int dash = count(TLineStyle::Dash), dot = count(TLineStyle::Dot);
    EXPECT_GT(dash, dot) << "dashes are longer than dots";
    EXPECT_LT(dash, 40);
    EXPECT_GT(dot, 0);
    EXPECT_LT(count(TLineStyle::DashDotDot), dash);
}

TEST(Raster, WidePensAreRoundAndCentred) {
    for (int width : {1, 2, 3, 8, 16}) {
        TMonoBitmap layer(64, 64);
        PaintStroke(layer, LinePath({32, 32}, {32, 32}), {width, TLineStyle::Solid}, false);
        int minX = 64, maxX = -1;
        for (int x = 0; x < 64; ++x)
            if (layer.IsInk(x, 32)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        EXPECT_EQ(maxX - minX + 1, width) << "width " << width;
        // A span's ends add up to 64 when it is centred on x 32; even widths can't be centred on a
        // pixel, hence the tolerance of 1.
        EXPECT_LE(std::abs((minX + maxX) - 64), 1) << "centred on the point";
        if (width >= 8) {
            // For a round pen the corner of the bounding square is paper; for width 8 that is
            // (minX, 29).
            EXPECT_FALSE(layer.IsInk(minX, 32 - (width - 1) / 2)) << "round, not square";
        }
    }
}

TEST(Raster, PolygonInsideUsesTheEvenOddRule) {
    // A bow tie: the two triangles are inside, the space above and below the crossing not.
    const auto spans = PolygonSpans({{0, 0}, {20, 20}, {20, 0}, {0, 20}});
    TMonoBitmap layer(24, 24);
    PaintSpans(layer, spans, TBrush{});
    EXPECT_TRUE(layer.IsInk(3, 10));
    EXPECT_TRUE(layer.IsInk(17, 10));
    EXPECT_FALSE(layer.IsInk(10, 3));
    EXPECT_FALSE(layer.IsInk(10, 17));
}

TEST(Raster, PatternBrushLinesUpWithTheOrigin) {
    TFillPattern stripes{};
    stripes[1] = 0x8000; // one ink pixel at (0, 1) of every 16 x 16 tile
    TMonoBitmap layer(40, 40);
    // Spans are {y, first x, last x} with the last x inclusive; the pattern's ink falls where x %
    // 16 == 0 and y % 16 == 1, so (16, 17), (32, 17), (0, 33), (16, 33) and (32, 33) make 5.
    PaintSpans(layer, {{17, 5, 35}, {33, 0, 39}}, TBrush{stripes, false});
    EXPECT_TRUE(layer.IsInk(16, 17));
    EXPECT_TRUE(layer.IsInk(32, 17));
    EXPECT_TRUE(layer.IsInk(0, 33));
    EXPECT_EQ(InkCount(layer), 5);
    PaintSpans(layer, {{17, 5, 35}}, TBrush{stripes, true});
    // The span covers x 5 to 35, 31 pixels; negated, all but the two pattern pixels become ink and
    // those two turn to paper, so the brush writes every pixel of its span; with row 33's 3 that
    // makes 32.
    EXPECT_EQ(InkCount(layer), 31 - 2 + 3) << "negated: every pixel but the pattern's";
}

TEST(FloodFill, SpreadsToFourNeighboursOnly) {
    TMonoBitmap layer(16, 16);
    // A diagonal wall of ink from (0, 7) to (7, 0) closes the top-left corner for a
    // four-connected fill.
    for (int i = 0; i < 8; ++i)
        layer.Set(i, 7 - i, false);
    const TMonoBitmap region = FloodRegion(layer, {0, 0});
    // The pixels with x + y < 7 are 7 + 6 + ... + 1 = 28; the region marks them with false, the
    // seed included.
    EXPECT_EQ(InkCount(region), 28) << "the 28 pixels above the wall are marked";
    EXPECT_FALSE(region.Get(0, 0));
    EXPECT_TRUE(region.Get(15, 15));
    EXPECT_TRUE(region.Get(0, 7)) << "the wall itself is not the seed's value";
}

TEST(FloodFill, FillsWholeWideAreasAndOddWidths) {
    for (int width : {8, 13, 72}) {
        TMonoBitmap layer(width, 24);
        for (int x = 0; x < width; ++x)
            layer.Set(x, 12, false);
        TMonoBitmap region = FloodRegion(layer, {width - 1, 23});
        PaintRegion(layer, region, TBrush{});
        EXPECT_EQ(InkCount(layer), width * 12) << "rows 12..23 ink, rows above untouched";
        EXPECT_TRUE(layer.Get(0, 11));
        // valid holds the bits of the last row byte that lie inside the width; for width 13 it is
        // 0xF8, and the three low bits past the width must still read as paper.
        const auto valid = static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8));
        EXPECT_EQ(layer.Row(23)[layer.Stride() - 1] | valid, 0xFF) << "bits past the width stay";
        EXPECT_TRUE(FloodRegion(layer, {-1, 0}).Get(0, 0)) << "a seed outside marks nothing";
    }
}
