#include "common/zip_methods.h"

namespace tessera::zip {

TFileRange::TFileRange(std::FILE* file, int64_t start, int64_t length)
    : file_(file), left_(std::max<int64_t>(length, 0)) {
    if (std::fseek(file_, static_cast<long>(start), SEEK_SET) != 0) {
        failed_ = true;
        left_ = 0;
    }
}

std::span<const uint8_t> TFileRange::Next() {
    if (left_ == 0)
        return {};
    buffer_.resize(static_cast<size_t>(std::min<int64_t>(left_, PieceSize)));
    const size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    failed_ = got < buffer_.size();
    left_ = failed_ ? 0 : left_ - static_cast<int64_t>(got);
    return std::span<const uint8_t>(buffer_.data(), got);
}

} // namespace tessera::zip
