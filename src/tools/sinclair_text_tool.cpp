#include "tools/sinclair_text_tool.h"

#include <algorithm>

namespace tessera {

void TSinclairTextTool::DrawPreview(TDisplayRegion& display, const TRasterFonts& fonts,
                                    bool flashPhase, const TTextStroke& stroke) const {
    if (!origin_)
        return;
    const TFontChoice font = FontForWidth(fonts, settings.layout.width);
    DrawSinclairText(display, buffer.Text(), *font.font, font.glyphWidth, settings.layout,
                     {flashPhase, stroke.fill, stroke.inverse}, origin_->x, origin_->y);
}

bool TSinclairTextTool::Commit(TMonoBitmap& pixels, TMonoBitmap& strokeMask,
                               const TRasterFonts& fonts, const TTextStroke& stroke) {
    if (!origin_)
        return false;
    const TFontChoice font = FontForWidth(fonts, settings.layout.width);
    const std::string text = buffer.TextWithoutMark();
    const TPoint at = *origin_;
    if (stroke.pixels) {
        for (const TPoint offset : TextModeOffsets(settings.mode))
            DrawSinclairText(pixels, text, *font.font, font.glyphWidth, settings.layout,
                             {true, stroke.fill, !stroke.inverse}, at.x + offset.x,
                             at.y + offset.y);
        DrawSinclairText(pixels, text, *font.font, font.glyphWidth, settings.layout,
                         {true, stroke.fill, stroke.inverse}, at.x, at.y);
    }
    // Blanks drawn in inverse mark the character boxes only when filling.
    std::string blanks = text;
    std::replace_if(
        blanks.begin(), blanks.end(), [](char ch) { return ch != TextLineBreak; }, ' ');
    strokeMask.Fill(true);
    DrawSinclairText(strokeMask, blanks, *font.font, font.glyphWidth, settings.layout,
                     {true, stroke.fill, true}, at.x, at.y);
    origin_ = OriginAfterLines(at, buffer.LineCount(), settings.layout);
    buffer.Clear();
    return true;
}

} // namespace tessera
