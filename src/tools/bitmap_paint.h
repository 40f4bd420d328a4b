// Writing pens and brushes into a 1-bit layer.
#pragma once
#include "common/mono_bitmap.h"
#include "tools/fill_pattern.h"
#include "tools/pen_stroke.h"
#include "tools/spans.h"

namespace tessera {

// A fill brush: the pattern (a set bit ink), copied as it is or negated.
struct TBrush {
    TFillPattern pattern = SolidInkPattern;
    bool negated = false;
};

// Strokes the path with the pen, writing ink or paper (an inverting wide pen would cancel
// itself where its tips overlap).
void PaintStroke(TMonoBitmap& layer, const TPixelPath& path, const TPen& pen, bool paper);
// Fills the spans with the brush, aligned to the layer's origin; parts outside are clipped.
void PaintSpans(TMonoBitmap& layer, const std::vector<TSpan>& spans, const TBrush& brush);

} // namespace tessera
