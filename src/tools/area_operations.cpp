#include "tools/area_operations.h"

#include "common/bit_range.h"
#include "common/parallel_bands.h"
#include "tools/area_target.h"
#include "tools/drawing_colours.h"

#include <utility>

namespace tessera {

namespace {

// Rows (or, for a vertical flip, pairs of rows) are independent: one band of them per core.
void ApplyToPixels(const TPixelTarget& t, TAreaOperation operation) {
    TMonoBitmap& bits = *t.pixels;
    const TRect& r = t.rect;
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    if (operation == TAreaOperation::FlipVertical) {
        ForEachBand(r.Height() / 2, [&](int begin, int end) {
            for (int k = begin; k < end; ++k)
                SwapBitRange(bits.Row(r.top + k), bits.Row(r.bottom - 1 - k), r.left, r.right);
            return true;
        });
        return;
    }
    ForEachBand(r.Height(), [&](int begin, int end) {
        for (int y = r.top + begin; y < r.top + end; ++y) {
            uint8_t* row = bits.Row(y);
            if (operation == TAreaOperation::Invert)
                InvertBitRange(row, r.left, r.right);
            else if (operation == TAreaOperation::Erase)
                SetBitRange(row, r.left, r.right, true);
            else
                ReverseBitRange(row, r.left, r.right);
        }
        return true;
    });
}

void ApplyToAttributes(const TAttributeTarget& t, TAreaOperation operation, uint8_t current) {
    if (t.Empty())
        return;
    switch (operation) {
    case TAreaOperation::Invert:
    case TAreaOperation::Erase:
        for (int cy = t.cy0; cy <= t.cy1; ++cy)
            for (int cx = t.cx0; cx <= t.cx1; ++cx) {
                uint8_t& a = t.At(cx, cy);
                a = operation == TAreaOperation::Invert ? SwapInkPaper(a) : current;
            }
        break;
    case TAreaOperation::FlipHorizontal: {
        const int n = t.cx1 - t.cx0 + 1;
        for (int cy = t.cy0; cy <= t.cy1; ++cy)
            for (int k = 0; k <= (n - 1) / 2; ++k)
                std::swap(t.At(t.cx0 + k, cy), t.At(t.cx1 - k, cy));
        break;
    }
    case TAreaOperation::FlipVertical: {
        const int n = t.cy1 - t.cy0 + 1;
        for (int k = 0; k <= (n - 1) / 2; ++k)
            for (int cx = t.cx0; cx <= t.cx1; ++cx)
                std::swap(t.At(cx, t.cy0 + k), t.At(cx, t.cy1 - k));
        break;
    }
    }
}

} // namespace

const char* AreaOperationName(TAreaOperation operation) {
    switch (operation) {
    case TAreaOperation::Invert:
        return "Invert";
    case TAreaOperation::Erase:
        return "Erase";
    case TAreaOperation::FlipHorizontal:
        return "Flip Horizontally";
    case TAreaOperation::FlipVertical:
        return "Flip Vertically";
    }
    return "";
}

void ApplyPixelOperation(TEdit& edit, TAreaOperation operation) {
    ApplyToPixels(PixelTarget(edit), operation);
}

void ApplyAttributeOperation(TEdit& edit, TAreaOperation operation) {
    ApplyToAttributes(AttributeTarget(edit), operation,
                      CurrentAttribute(edit.Document().drawing.colours));
}

void RunPixelOperation(TDocument& document, TAreaOperation operation) {
    TEdit edit = document.BeginEdit(AreaOperationName(operation));
    ApplyPixelOperation(edit, operation);
}

void RunAttributeOperation(TDocument& document, TAreaOperation operation) {
    TEdit edit = document.BeginEdit(AreaOperationName(operation));
    ApplyAttributeOperation(edit, operation);
}

} // namespace tessera
