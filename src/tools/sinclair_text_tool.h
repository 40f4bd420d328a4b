// The Sinclair text tool's state: its settings, the live buffer and the text origin, with the
// live preview and the commit that stamps the buffer into the picture.
#pragma once
#include "common/mono_bitmap.h"
#include "model/display_region.h"
#include "model/display_state.h"
#include "model/picture.h"
#include "tools/drawing_colours.h"
#include "tools/raster_font.h"
#include "tools/sinclair_text.h"
#include "tools/sinclair_text_buffer.h"

#include <optional>

namespace tessera {

constexpr int MaxSinclairTextSize = 256;

struct TSinclairTextSettings {
    TSinclairTextLayout layout;
    int mode = TextModeNone;
    // Without filling, the cells the letters touch take the drawing colours, as a pen's stroke
    // colours its cells, so text comes out in the colour chosen; off, every cell keeps its
    // colours. Filling colours the character boxes either way.
    bool colourCells = true;
};

// The per-stroke switches of the drawing state that a commit uses.
struct TTextStroke {
    bool inverse = false;
    bool fill = false;
    bool pixels = true;
};

class TSinclairTextTool {
public:
    TSinclairTextSettings settings;
    TSinclairTextBuffer buffer;

    // A click sets the origin, unsnapped, replacing an earlier one.
    void SetOrigin(TPoint at) { origin_ = at; }
    const std::optional<TPoint>& Origin() const { return origin_; }
    // Editing keys act only once an origin exists.
    bool AcceptsKeys() const { return origin_.has_value(); }

    // The whole buffer as the commit would write it into picture with these colours, shade,
    // contour and cell colours included, the blinking cursor over the place it holds.
    void DrawPreview(TDisplayRegion& display, const TSpectrumPicture& picture,
                     const TDisplayState& shown, const TDrawingColours& colours,
                     const TRasterFonts& fonts, const TTextStroke& stroke) const;

    // Writes the buffer (without its mark) into the pixel layer, shade or contour first, and
    // marks in strokeMask the cells that take the drawing colours: the character boxes when
    // filling, else the cells the letters touch when colouring cells, else none. Then moves
    // the origin below the text and empties the buffer. The caller takes the undo snapshot
    // first and applies the stroke attributes after. False (nothing changed) without an
    // origin.
    bool Commit(TMonoBitmap& pixels, TMonoBitmap& strokeMask, const TRasterFonts& fonts,
                const TTextStroke& stroke);

private:
    // What a commit of text at at draws, into layers whose top-left lies at -shift.
    void Write(TMonoBitmap& pixels, TMonoBitmap& strokeMask, const std::string& text, TPoint at,
               const TRasterFonts& fonts, const TTextStroke& stroke) const;

    std::optional<TPoint> origin_;
};

} // namespace tessera
