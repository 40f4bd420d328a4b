#include "tools/sinclair_text.h"

#include "common/rotation.h"
#include "tools/sinclair_text_blit.h"

#include <array>

namespace tessera {

namespace {

constexpr int CellSize = 8;

bool IsQuarterTurn(int direction) {
    return direction == 90 || direction == 270;
}

// The glyph's 8 x 8 cell, set bits ink; turned a quarter clockwise for 90 and 270 degrees.
std::array<uint8_t, CellSize> GlyphRows(const TFontData& font, int code, int direction) {
    std::array<uint8_t, CellSize> rows{};
    for (int k = 0; k < CellSize; ++k)
        rows[k] = font[static_cast<size_t>(code & 0xFF) * CellSize + k];
    if (!IsQuarterTurn(direction))
        return rows;
    std::array<uint8_t, CellSize> turned{};
    for (int k = 0; k < CellSize; ++k)
        for (int i = 0; i < CellSize; ++i)
            if (rows[i] & (0x80 >> k))
                turned[k] |= static_cast<uint8_t>(1 << i);
    return turned;
}

// The step from a pen position across one line, and along one character.
TPoint LineStep(int direction, int distance) {
    switch (direction) {
    case 90:
        return {-distance, 0};
    case 180:
        return {0, -distance};
    case 270:
        return {distance, 0};
    default:
        return {0, distance};
    }
}

TPoint CharacterStep(int direction, int distance) {
    switch (direction) {
    case 90:
        return {0, distance};
    case 180:
        return {-distance, 0};
    case 270:
        return {0, -distance};
    default:
        return {distance, 0};
    }
}

template <typename Target>
void DrawText(Target& target, const std::string& text, const TFontData& font, int glyphWidth,
              const TSinclairTextLayout& layout, const TSinclairTextPen& pen, int x, int y) {
    const TPoint lineStart{x, y};
    TPoint at = lineStart;
    int line = 0;
    TMonoBitmap glyph;
    const TPoint advance = CharacterStep(layout.direction, layout.width + layout.xSpace);
    for (const char ch : text) {
        if (ch == TextLineBreak) {
            ++line;
            const TPoint step = LineStep(layout.direction, line * (layout.height + layout.ySpace));
            at = {lineStart.x + step.x, lineStart.y + step.y};
            continue;
        }
        if (ch == TextCursorMark && !pen.cursorShown) {
            at = {at.x + advance.x, at.y + advance.y};
            continue;
        }
        bool fill = pen.fill;
        bool inverse = pen.inverse;
        int code = static_cast<unsigned char>(ch);
        if (ch == TextCursorMark) {
            code = 'L';
            fill = true;
            inverse = pen.cursorPhase ? inverse : !inverse;
        }
        DrawGlyph(glyph, code, font, layout.direction, glyphWidth, layout.height, layout.width);
        const int w = glyph.Width(), h = glyph.Height();
        TPoint place = at;
        switch (layout.direction) {
        case 90:
            place = {at.x - w, at.y};
            break;
        case 180:
            place = {at.x - w, at.y - h};
            break;
        case 270:
            place = {at.x, at.y - h};
            break;
        default:
            break;
        }
        if (layout.direction == 180 || layout.direction == 270)
            RotateBitmap180(glyph);
        BlitTextImage(target, glyph, place.x, place.y, inverse, fill);
        at = {at.x + advance.x, at.y + advance.y};
    }
}

} // namespace

std::vector<TPoint> TextModeOffsets(int mode) {
    switch (mode) {
    case TextModeShadeNW:
        return {{-1, -1}};
    case TextModeShadeNE:
        return {{1, -1}};
    case TextModeShadeSW:
        return {{-1, 1}};
    case TextModeShadeSE:
        return {{1, 1}};
    case TextModeContour: {
        std::vector<TPoint> all;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                all.push_back({dx, dy});
        return all;
    }
    default:
        return {};
    }
}

bool IsTextDirection(int degrees) {
    return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270;
}

void DrawGlyph(TMonoBitmap& image, int code, const TFontData& font, int direction, int glyphWidth,
               int height, int width) {
    if (font.size() != FontDataSize || width <= 0 || height <= 0) {
        image.Resize(0, 0);
        return;
    }
    const auto rows = GlyphRows(font, code, direction);
    const bool turned = IsQuarterTurn(direction);
    // The part of the cell in use: the first glyphWidth columns, or rows when turned.
    const int sourceWidth = turned ? CellSize : glyphWidth;
    const int sourceHeight = turned ? glyphWidth : CellSize;
    const int imageWidth = turned ? height : width;
    const int imageHeight = turned ? width : height;
    image.Resize(imageWidth, imageHeight);
    for (int y = 0; y < imageHeight; ++y) {
        const int sy = y * sourceHeight / imageHeight;
        for (int x = 0; x < imageWidth; ++x) {
            const int sx = x * sourceWidth / imageWidth;
            if (rows[sy] & (0x80 >> sx))
                image.Set(x, y, false);
        }
    }
}

void DrawSinclairText(TMonoBitmap& target, const std::string& text, const TFontData& font,
                      int glyphWidth, const TSinclairTextLayout& layout,
                      const TSinclairTextPen& pen, int x, int y) {
    DrawText(target, text, font, glyphWidth, layout, pen, x, y);
}

void DrawSinclairText(TDisplayRegion& target, const std::string& text, const TFontData& font,
                      int glyphWidth, const TSinclairTextLayout& layout,
                      const TSinclairTextPen& pen, int x, int y) {
    DrawText(target, text, font, glyphWidth, layout, pen, x, y);
}

TPoint OriginAfterLines(TPoint origin, int lineCount, const TSinclairTextLayout& layout) {
    const TPoint step = LineStep(layout.direction, lineCount * (layout.height + layout.ySpace));
    return {origin.x + step.x, origin.y + step.y};
}

} // namespace tessera
