#include "pictures/image_scale.h"

#include "model/render.h"

#include <algorithm>
#include <vector>

namespace tessera {

void StretchPlain(const TColourImage& source, int width, int height, TColourImage& out) {
    if (source.Empty() || width <= 0 || height <= 0) {
        out.Resize(0, 0);
        return;
    }
    if (width == source.Width() && height == source.Height()) {
        out = source;
        return;
    }
    out.Resize(width, height);
    // Source column of every target column, worked out once for all rows.
    const std::vector<int> columns = StretchSources(width, source.Width());
    const std::vector<int> rows = StretchSources(height, source.Height());
    int previous = -1;
    for (int y = 0; y < height; ++y) {
        const int sy = rows[y];
        uint32_t* row = out.Row(y);
        if (sy == previous) {
            std::copy(out.Row(y - 1), out.Row(y - 1) + width, row);
            continue;
        }
        const uint32_t* from = source.Row(sy);
        for (int x = 0; x < width; ++x)
            row[x] = from[columns[x]];
        previous = sy;
    }
}

} // namespace tessera
