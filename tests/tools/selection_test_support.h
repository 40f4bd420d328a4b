// Small pictures for the selection, overlay and area tests: every pixel and cell distinct
// enough that a misplaced copy shows.
#pragma once
#include "tools/document.h"

namespace tessera::test {

// Ink where (x * 7 + y * 3) % 5 == 0, and attribute (cx * 5 + cy * 11) & 0xFF per cell.
inline void FillPattern(TSpectrumPicture& picture) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Pixels.Set(x, y, (x * 7 + y * 3) % 5 != 0);
    for (int cy = 0; cy < picture.Rows(); ++cy)
        for (int cx = 0; cx < picture.Columns(); ++cx)
            picture.SetAttributeAt(cx, cy, static_cast<uint8_t>(cx * 5 + cy * 11));
}

inline void Select(TDocument& doc, TRect r) {
    doc.SetMode(TSelectionMode::None);
    doc.SetRectangle(r);
    doc.SetMode(TSelectionMode::Selection);
}

} // namespace tessera::test
