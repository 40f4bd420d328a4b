#include "tools/area_operations.h"

#include "tools/area_target.h"
#include "tools/drawing_colours.h"

#include <utility>

namespace tessera {

namespace {

void ApplyToPixels(const TPixelTarget& t, TAreaOperation operation) {
    TMonoBitmap& bits = *t.pixels;
    const TRect& r = t.rect;
    switch (operation) {
    case TAreaOperation::Invert:
    case TAreaOperation::Erase:
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                if (operation == TAreaOperation::Invert)
                    bits.Invert(x, y);
                else
                    bits.Set(x, y, true);
            }
        break;
    case TAreaOperation::FlipHorizontal:
        for (int y = r.top; y < r.bottom; ++y)
            for (int k = 0; k <= (r.Width() - 1) / 2; ++k) {
                const int a = r.left + k, b = r.right - 1 - k;
                const bool pa = bits.Get(a, y);
                bits.Set(a, y, bits.Get(b, y));
                bits.Set(b, y, pa);
            }
        break;
    case TAreaOperation::FlipVertical:
        for (int k = 0; k <= (r.Height() - 1) / 2; ++k) {
            const int a = r.top + k, b = r.bottom - 1 - k;
            for (int x = r.left; x < r.right; ++x) {
                const bool pa = bits.Get(x, a);
                bits.Set(x, a, bits.Get(x, b));
                bits.Set(x, b, pa);
            }
        }
        break;
    }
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
