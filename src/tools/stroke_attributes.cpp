#include "tools/stroke_attributes.h"

namespace tessera {

void ApplyStrokeAttributes(TSpectrumPicture& picture, const TMonoBitmap& mask,
                           const TDrawingColours& colours) {
    for (int cy = 0; cy < picture.Rows(); ++cy)
        for (int cx = 0; cx < picture.Columns(); ++cx) {
            bool touched = false;
            for (int row = 0; row < 8 && !touched; ++row)
                touched = mask.Row(cy * 8 + row)[cx] != 0xFF;
            if (touched)
                picture.SetAttributeAt(cx, cy, ApplyColours(colours, picture.AttributeAt(cx, cy)));
        }
}

} // namespace tessera
