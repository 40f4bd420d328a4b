// A part of the display: the colours of one rectangle of the picture, addressed in picture
// coordinates. Markers and previews draw into it where they would draw on the whole display;
// whatever falls outside the part is left out. A large picture is shown through the part in
// view only, so the display costs what the window shows, not what the picture holds.
#pragma once
#include "common/colour_image.h"
#include "model/display_state.h"

#include <utility>

namespace tessera {

class TDisplayRegion {
public:
    TDisplayRegion() = default;
    explicit TDisplayRegion(const TRect& area, uint32_t fill = Rgb(0, 0, 0)) { Reset(area, fill); }

    // Covers area (nothing for an empty one), every pixel fill.
    void Reset(const TRect& area, uint32_t fill = Rgb(0, 0, 0)) {
        pixels_.Resize(area.Width(), area.Height(), fill);
        area_ = pixels_.Empty() ? TRect{}
                                : TRect{area.left, area.top, area.left + pixels_.Width(),
                                        area.top + pixels_.Height()};
    }

    const TRect& Area() const { return area_; }
    bool Empty() const { return pixels_.Empty(); }
    bool Contains(int x, int y) const { return area_.Contains({x, y}); }
    // (x, y) must lie inside the area.
    uint32_t At(int x, int y) const { return pixels_.At(x - area_.left, y - area_.top); }
    void Set(int x, int y, uint32_t colour) {
        if (Contains(x, y))
            *Pixel(x, y) = colour;
    }
    // Picture pixel (x, y), inside the area.
    uint32_t* Pixel(int x, int y) { return pixels_.Row(y - area_.top) + (x - area_.left); }
    const uint32_t* Pixel(int x, int y) const {
        return pixels_.Row(y - area_.top) + (x - area_.left);
    }
    // The area's pixels, its top-left at (0, 0).
    const TColourImage& Pixels() const { return pixels_; }
    // Hands the pixels over, leaving the region empty.
    TColourImage TakePixels() {
        TColourImage taken = std::move(pixels_);
        pixels_ = {};
        area_ = {};
        return taken;
    }

    bool operator==(const TDisplayRegion&) const = default;

private:
    TRect area_;
    TColourImage pixels_;
};

} // namespace tessera
