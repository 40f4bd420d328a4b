#include "tools/sinclair_text_blit.h"

namespace tessera {

namespace {

constexpr uint32_t InkColour = Rgb(0, 0, 0);
constexpr uint32_t PaperColour = Rgb(255, 255, 255);

void Put(TMonoBitmap& target, int x, int y, bool ink) {
    target.Set(x, y, !ink);
}

void Put(TDisplayRegion& target, int x, int y, bool ink) {
    target.Set(x, y, ink ? InkColour : PaperColour);
}

template <typename Target, typename Visit>
void ForEachPixel(Target& target, const TMonoBitmap& image, int left, int top, Visit visit) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            if (target.Contains(left + x, top + y))
                visit(left + x, top + y, image.IsInk(x, y));
    }
}

template <typename Target>
void Blit(Target& target, const TMonoBitmap& image, int left, int top, bool inverse, bool fill) {
    ForEachPixel(target, image, left, top, [&](int x, int y, bool glyphInk) {
        if (glyphInk || fill)
            Put(target, x, y, glyphInk != inverse);
    });
}

} // namespace

void BlitTextImage(TMonoBitmap& target, const TMonoBitmap& image, int left, int top, bool inverse,
                   bool fill) {
    Blit(target, image, left, top, inverse, fill);
}

void BlitTextImage(TDisplayRegion& target, const TMonoBitmap& image, int left, int top,
                   bool inverse, bool fill) {
    Blit(target, image, left, top, inverse, fill);
}

void FillTextRect(TMonoBitmap& target, const TMonoBitmap& image, int left, int top) {
    ForEachPixel(target, image, left, top, [&](int x, int y, bool) { target.Set(x, y, false); });
}

} // namespace tessera
