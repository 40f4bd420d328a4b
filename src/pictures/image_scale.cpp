#include "pictures/image_scale.h"

#include "common/parallel_bands.h"
#include "model/render.h"

#include <algorithm>
#include <vector>

namespace tessera {

void StretchPlain(const TColourImage& source, int width, int height, TColourImage& out,
                  const TRowFinish& finish) {
    if (source.Empty() || width <= 0 || height <= 0) {
        out.Resize(0, 0);
        return;
    }
    out.Reshape(width, height);
    // Source column of every target column, worked out once for all rows.
    const std::vector<int> columns = StretchSources(width, source.Width());
    const std::vector<int> rows = StretchSources(height, source.Height());
    const bool sameWidth = width == source.Width();
    ForEachBand(height, [&](int begin, int end) {
        int previous = -1;
        for (int y = begin; y < end; ++y) {
            const int sy = rows[y];
            uint32_t* row = out.Row(y);
            // A repeated source row gives the row just finished again.
            if (sy == previous) {
                std::copy(out.Row(y - 1), out.Row(y - 1) + width, row);
                continue;
            }
            const uint32_t* from = source.Row(sy);
            if (sameWidth)
                std::copy(from, from + width, row);
            else
                for (int x = 0; x < width; ++x)
                    row[x] = from[columns[x]];
            if (finish)
                finish(row, width);
            previous = sy;
        }
        return true;
    });
}

} // namespace tessera
