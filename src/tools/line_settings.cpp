#include "tools/line_settings.h"

#include <algorithm>

namespace tessera {

void TLineSettings::SetStyle(TLineStyle style) {
    style_ = style;
    if (style != TLineStyle::Solid && style != TLineStyle::Clear)
        thickness_ = 1;
}

void TLineSettings::SetThickness(int thickness) {
    thickness_ = std::clamp(thickness, 1, MaxLineThickness);
    if (thickness_ > 1)
        style_ = TLineStyle::Solid;
}

void TLineSettings::SetSpraySize(int size) {
    spraySize_ = std::clamp(size, 1, MaxSpraySize);
}

} // namespace tessera
