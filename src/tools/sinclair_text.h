// Writing with raster fonts: one glyph as a scaled image, and a whole text in four directions.
#pragma once
#include "common/mono_bitmap.h"
#include "model/display_region.h"
#include "model/display_state.h"
#include "tools/raster_font.h"

#include <string>
#include <vector>

namespace tessera {

// The text buffer's line separator and its one cursor mark.
constexpr char TextLineBreak = 13;
constexpr char TextCursorMark = 8;

// Shading modes of both text tools, by their codes.
enum TTextMode {
    TextModeNone = 0,
    TextModeShadeNW,
    TextModeShadeNE,
    TextModeShadeSW,
    TextModeShadeSE,
    TextModeContour
};
// The offsets at which the shade is drawn first: one per shade, nine for the contour (dx in
// the outer loop, both ascending, the centre included); none for TextModeNone.
std::vector<TPoint> TextModeOffsets(int mode);

bool IsTextDirection(int degrees);

// Fills image with the glyph of code scaled to width x height (0 and 180 degrees) or
// height x width (90 and 270 degrees, the glyph turned a quarter clockwise). Only the first
// glyphWidth columns (rows when turned) of the 8 x 8 cell are used. Without font data the
// image becomes empty.
void DrawGlyph(TMonoBitmap& image, int code, const TFontData& font, int direction, int glyphWidth,
               int height, int width);

struct TSinclairTextLayout {
    int direction = 0;
    int height = 8;
    int width = 8;
    int xSpace = 0;
    int ySpace = 0;
};

struct TSinclairTextPen {
    // False draws the cursor mark with the inverse flag flipped, so it blinks with the phase.
    bool cursorPhase = true;
    bool fill = false;
    bool inverse = false;
    // False: the mark keeps its character's place and draws nothing (what a commit would
    // write, shown while typing).
    bool cursorShown = true;
};

// Draws text (lines separated by TextLineBreak, the cursor mark as a filled "L") with its first
// line starting at (x, y).
void DrawSinclairText(TMonoBitmap& target, const std::string& text, const TFontData& font,
                      int glyphWidth, const TSinclairTextLayout& layout,
                      const TSinclairTextPen& pen, int x, int y);
void DrawSinclairText(TDisplayRegion& target, const std::string& text, const TFontData& font,
                      int glyphWidth, const TSinclairTextLayout& layout,
                      const TSinclairTextPen& pen, int x, int y);

// Where the origin goes after lineCount lines were written: across the lines, by the
// direction.
TPoint OriginAfterLines(TPoint origin, int lineCount, const TSinclairTextLayout& layout);

} // namespace tessera
