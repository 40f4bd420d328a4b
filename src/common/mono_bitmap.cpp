#include "common/mono_bitmap.h"

#include <algorithm>

namespace tessera {

void TMonoBitmap::Resize(int width, int height, bool paper) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    stride_ = (width_ + 7) / 8;
    bits_.assign(static_cast<size_t>(stride_) * height_, paper ? 0xFF : 0x00);
    if (!paper)
        Fill(false);
}

bool TMonoBitmap::Adopt(int width, int height, std::vector<uint8_t>&& bits) {
    const int stride = (std::max(0, width) + 7) / 8;
    if (width < 0 || height < 0 || bits.size() != static_cast<size_t>(stride) * height)
        return false;
    width_ = width;
    height_ = height;
    stride_ = stride;
    bits_ = std::move(bits);
    return true;
}

void TMonoBitmap::Fill(bool paper) {
    std::fill(bits_.begin(), bits_.end(), paper ? 0xFF : 0x00);
    const int spare = stride_ * 8 - width_;
    if (spare == 0 || paper)
        return;
    const uint8_t padding = static_cast<uint8_t>((1u << spare) - 1);
    for (int y = 0; y < height_; ++y)
        Row(y)[stride_ - 1] |= padding;
}

} // namespace tessera
