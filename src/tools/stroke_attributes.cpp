#include "tools/stroke_attributes.h"

#include <cstring>
#include <vector>

namespace tessera {

void ApplyStrokeAttributes(TSpectrumPicture& picture, const TMonoBitmap& mask,
                           const TDrawingColours& colours) {
    // A stroke touches few cell rows of a large picture: untouched mask rows are passed over
    // with one comparison each.
    const std::vector<uint8_t> untouched(static_cast<size_t>(mask.Stride()), 0xFF);
    auto rowTouched = [&](int y) {
        return std::memcmp(mask.Row(y), untouched.data(), untouched.size()) != 0;
    };
    const int lines = picture.CellHeight();
    for (int cy = 0; cy < picture.Rows(); ++cy) {
        bool anyTouched = false;
        for (int row = 0; row < lines && !anyTouched; ++row)
            anyTouched = rowTouched(cy * lines + row);
        if (!anyTouched)
            continue;
        for (int cx = 0; cx < picture.Columns(); ++cx) {
            bool touched = false;
            for (int row = 0; row < lines && !touched; ++row)
                touched = mask.Row(cy * lines + row)[cx] != 0xFF;
            if (touched)
                picture.SetAttributeAt(cx, cy, ApplyColours(colours, picture.AttributeAt(cx, cy)));
        }
    }
}

} // namespace tessera
