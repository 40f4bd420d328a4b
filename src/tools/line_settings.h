// The line style, line thickness and spray size palettes' values and the rules between the
// first two.
#pragma once
#include "tools/line_style.h"

namespace tessera {

constexpr int MaxLineThickness = 16;
constexpr int MaxSpraySize = 16;
constexpr int InitialSpraySize = 5;

class TLineSettings {
public:
    TLineStyle Style() const { return style_; }
    int Thickness() const { return thickness_; }
    int SpraySize() const { return spraySize_; }

    // A style other than solid or clear puts the thickness to 1.
    void SetStyle(TLineStyle style);
    // A thickness above 1 puts the style to solid; values are clamped to 1..16.
    void SetThickness(int thickness);
    void SetSpraySize(int size);

private:
    TLineStyle style_ = TLineStyle::Solid;
    int thickness_ = 1;
    int spraySize_ = InitialSpraySize;
};

} // namespace tessera
