// The Sinclair text tool's state: its settings, the live buffer and the text origin, with the
// live preview and the commit that stamps the buffer into the picture.
#pragma once
#include "common/mono_bitmap.h"
#include "model/display_region.h"
#include "model/display_state.h"
#include "tools/raster_font.h"
#include "tools/sinclair_text.h"
#include "tools/sinclair_text_buffer.h"

#include <optional>

namespace tessera {

constexpr int MaxSinclairTextSize = 256;

struct TSinclairTextSettings {
    TSinclairTextLayout layout;
    int mode = TextModeNone;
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

    // The whole buffer, cursor included, at the origin; no shade, contour or colours.
    void DrawPreview(TDisplayRegion& display, const TRasterFonts& fonts, bool flashPhase,
                     const TTextStroke& stroke) const;

    // Writes the buffer (without its mark) into the pixel layer, shade or contour first, and
    // marks in strokeMask the cells that take the drawing colours: the character boxes when
    // filling, none otherwise. Then moves the origin below the text and empties the buffer.
    // The caller takes the undo snapshot first and applies the stroke attributes after.
    // False (nothing changed) without an origin.
    bool Commit(TMonoBitmap& pixels, TMonoBitmap& strokeMask, const TRasterFonts& fonts,
                const TTextStroke& stroke);

private:
    std::optional<TPoint> origin_;
};

} // namespace tessera
