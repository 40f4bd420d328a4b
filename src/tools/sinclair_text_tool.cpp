#include "tools/sinclair_text_tool.h"

#include "tools/commit_preview.h"

#include <algorithm>

namespace tessera {

namespace {

// Every character but the line breaks and the mark as a blank.
std::string Blanks(std::string text) {
    std::replace_if(
        text.begin(), text.end(),
        [](char ch) { return ch != TextLineBreak && ch != TextCursorMark; }, ' ');
    return text;
}

} // namespace

void TSinclairTextTool::DrawPreview(TDisplayRegion& display, const TSpectrumPicture& picture,
                                    const TDisplayState& shown, const TDrawingColours& colours,
                                    const TRasterFonts& fonts, const TTextStroke& stroke) const {
    if (!origin_)
        return;
    // The mark holds a character's place while typing; Write leaves that place untouched.
    DrawCommitPreview(
        picture, shown, colours,
        [&](TMonoBitmap& pixels, TMonoBitmap& strokeMask, TPoint shift) {
            Write(pixels, strokeMask, buffer.Text(), {origin_->x + shift.x, origin_->y + shift.y},
                  fonts, stroke);
        },
        display);
    // The cursor alone: blanks drawn without filling leave the picture as it is.
    const TFontChoice font = FontForWidth(fonts, settings.layout.width);
    DrawSinclairText(display, Blanks(buffer.Text()), *font.font, font.glyphWidth, settings.layout,
                     {shown.flashPhase, false, stroke.inverse}, origin_->x, origin_->y);
}

void TSinclairTextTool::Write(TMonoBitmap& pixels, TMonoBitmap& strokeMask, const std::string& text,
                              TPoint at, const TRasterFonts& fonts,
                              const TTextStroke& stroke) const {
    const TFontChoice font = FontForWidth(fonts, settings.layout.width);
    if (stroke.pixels) {
        for (const TPoint offset : TextModeOffsets(settings.mode))
            DrawSinclairText(pixels, text, *font.font, font.glyphWidth, settings.layout,
                             {true, stroke.fill, !stroke.inverse, false}, at.x + offset.x,
                             at.y + offset.y);
        DrawSinclairText(pixels, text, *font.font, font.glyphWidth, settings.layout,
                         {true, stroke.fill, stroke.inverse, false}, at.x, at.y);
    }
    // Blanks drawn in inverse mark the character boxes only when filling; the letters
    // themselves mark the cells they touch.
    const bool letters = settings.colourCells && !stroke.fill;
    DrawSinclairText(strokeMask, letters ? text : Blanks(text), *font.font, font.glyphWidth,
                     settings.layout, {true, stroke.fill, !letters, false}, at.x, at.y);
}

bool TSinclairTextTool::Commit(TMonoBitmap& pixels, TMonoBitmap& strokeMask,
                               const TRasterFonts& fonts, const TTextStroke& stroke) {
    if (!origin_)
        return false;
    strokeMask.Fill(true);
    Write(pixels, strokeMask, buffer.TextWithoutMark(), *origin_, fonts, stroke);
    origin_ = OriginAfterLines(*origin_, buffer.LineCount(), settings.layout);
    buffer.Clear();
    return true;
}

} // namespace tessera
