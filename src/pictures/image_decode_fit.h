// Pictures larger than the editor can use are scaled down while they are decoded, row by row,
// so that no picture file costs more memory than the largest picture the editor takes.
#pragma once
#include "common/colour_image.h"

#include <cstdint>
#include <vector>

namespace tessera {

// The most pixels a decoded picture keeps (64 MiB at 4 bytes a pixel), and the most a side.
constexpr int64_t MaxDecodedPixels = int64_t(4096) * 4096;
constexpr int MaxDecodedSide = 8192;
// Sources beyond this many pixels are refused: decoding them would take too long. Pictures read
// row by row may have as many as the largest picture the editor holds; JPEG's DCT scaling
// skips most of the work for pictures larger than that.
constexpr int64_t MaxSourcePixels = int64_t(8192) * 8192;
constexpr int64_t MaxJpegSourcePixels = int64_t(16384) * 16384;

struct TDecodedSize {
    int width = 0;
    int height = 0;
    bool operator==(const TDecodedSize&) const = default;
};

// The size a source of width x height decodes to: its own when it fits, else scaled down with
// its aspect kept, each side at least 1.
TDecodedSize FitDecodedSize(int64_t width, int64_t height);

// Takes a picture's rows in file order, top-down or bottom-up, and writes each target pixel
// as the mean of the source pixels that fall on it. At equal sizes rows are copied.
class TRowShrinker {
public:
    TRowShrinker(int64_t sourceWidth, int64_t sourceHeight, bool bottomUp, TColourImage& image);

    // The next source row: sourceWidth pixels of 0xAARRGGBB (alpha ignored).
    void AddRow(const uint32_t* row);

private:
    void EmitRow();

    TColourImage& image_;
    int64_t sourceWidth_;
    int64_t sourceHeight_;
    bool bottomUp_;
    int64_t sourceRow_ = 0;   // rows taken so far
    int targetRow_ = 0;       // target rows written so far
    int64_t rowsInBand_ = 0;  // source rows summed for the current target row
    std::vector<int> column_; // target column of each source column
    std::vector<int> share_;  // source columns of each target column
    std::vector<uint32_t> sums_;
};

} // namespace tessera
