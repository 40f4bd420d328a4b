/*
 * Works out the size a large picture decodes to and builds that picture while a decoder delivers
 * rows. FitDecodedSize picks one scale that satisfies both the side limit and the pixel limit.
 * TRowShrinker works on an image the caller has already sized; AddRow must then be called once per
 * source row in file order. It averages blocks of source pixels into each target pixel, or copies
 * rows when the sizes are equal.
 */
#include "pictures/image_decode_fit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessera {

TDecodedSize FitDecodedSize(int64_t width, int64_t height) {
    double scale = 1.0;
    // The smaller of the side scale and the square root of the pixel scale satisfies both limits:
    // 20000 x 10000 gives min(8192 / 20000, sqrt(16777216 / 2e8)) = min(0.41, 0.29), about 5792 x
    // 2896.
    scale = std::min(scale, double(MaxDecodedSide) / double(std::max(width, height)));
    scale = std::min(scale, std::sqrt(double(MaxDecodedPixels) / (double(width) * double(height))));
    if (scale >= 1.0)
        return {static_cast<int>(width), static_cast<int>(height)};
    const auto side = [scale](int64_t s) {
        return static_cast<int>(
            std::clamp<double>(std::floor(double(s) * scale), 1.0, double(MaxDecodedSide)));
    };
    return {side(width), side(height)};
}

TRowShrinker::TRowShrinker(int64_t sourceWidth, int64_t sourceHeight, bool bottomUp,
                           TColourImage& image)
    : image_(image), sourceWidth_(sourceWidth), sourceHeight_(sourceHeight), bottomUp_(bottomUp) {
    if (sourceWidth == image.Width() && sourceHeight == image.Height())
        return;
    // share_ counts the source columns that x * targetWidth / sourceWidth maps to each target
    // column: 5 columns onto 2 give shares 3 and 2.
    share_.assign(static_cast<size_t>(image.Width()), 0);
    for (int64_t x = 0; x < sourceWidth; ++x)
        ++share_[static_cast<size_t>(x * image.Width() / sourceWidth)];
    sums_.assign(size_t(image.Width()) * 3, 0);
}

void TRowShrinker::AddRow(const uint32_t* row) {
    // Rows beyond the last target row are ignored.
    if (targetRow_ >= image_.Height())
        return;
    if (share_.empty()) {
        const int y = bottomUp_ ? image_.Height() - 1 - targetRow_ : targetRow_;
        std::memcpy(image_.Row(y), row, size_t(image_.Width()) * sizeof(uint32_t));
        ++targetRow_;
        ++sourceRow_;
        return;
    }
    // Each target column takes the next share_ source pixels.
    uint32_t* s = sums_.data();
    for (const int share : share_) {
        uint32_t red = 0, green = 0, blue = 0;
        for (const uint32_t* const end = row + share; row != end; ++row) {
            red += (*row >> 16) & 0xFF;
            green += (*row >> 8) & 0xFF;
            blue += *row & 0xFF;
        }
        s[0] += red;
        s[1] += green;
        s[2] += blue;
        s += 3;
    }
    ++rowsInBand_;
    ++sourceRow_;
    // The band of target row t holds the source rows y with y * height / sourceHeight == t.
    const int64_t nextBand = sourceRow_ * image_.Height() / sourceHeight_;
    // A band ends when the next source row maps to a later target row, or at the last source row.
    if (sourceRow_ == sourceHeight_ || nextBand != targetRow_)
        EmitRow();
}

void TRowShrinker::EmitRow() {
    const int y = bottomUp_ ? image_.Height() - 1 - targetRow_ : targetRow_;
    uint32_t* out = image_.Row(y);
    for (int x = 0; x < image_.Width(); ++x) {
        // The mean divides the sums by columns times rows, rounding to nearest; a target pixel
        // with no source pixels comes out white.
        const uint32_t count = static_cast<uint32_t>(share_[x] * rowsInBand_);
        const uint32_t* s = sums_.data() + 3 * x;
        out[x] = count == 0 ? Rgb(255, 255, 255)
                            : Rgb(int((s[0] + count / 2) / count), int((s[1] + count / 2) / count),
                                  int((s[2] + count / 2) / count));
    }
    std::fill(sums_.begin(), sums_.end(), 0u);
    rowsInBand_ = 0;
    ++targetRow_;
}

} // namespace tessera
