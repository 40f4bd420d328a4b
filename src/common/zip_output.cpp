#include "common/zip_methods.h"
#include "common/zip_reader.h"

#include <algorithm>
#include <cstring>
#include <isa-l/crc.h>

namespace tessera::zip {

bool TBitInput::NextByte(uint8_t& byte) {
    if (reader_.U8(byte))
        return true;
    if (graceBytes_ >= 2) {
        overrun_ = true;
        return false;
    }
    ++graceBytes_;
    byte = 0;
    return true;
}

bool TBitInput::Bits(int count, uint32_t& value) {
    while (bitCount_ < count) {
        uint8_t byte = 0;
        if (!NextByte(byte))
            return false;
        buffer_ |= static_cast<uint32_t>(byte) << bitCount_;
        bitCount_ += 8;
    }
    value = count == 32 ? buffer_ : buffer_ & ((1u << count) - 1);
    buffer_ = count == 32 ? 0 : buffer_ >> count;
    bitCount_ -= count;
    return true;
}

bool TOutput::Put(std::span<const uint8_t> piece) {
    if (stopped_)
        return false;
    crc_ = crc32_gzip_refl(crc_, piece.data(), piece.size());
    produced_ += piece.size();
    stopped_ = !sink_.Write(piece);
    return !stopped_;
}

bool THistory::Emit(uint8_t byte) {
    ring_[total_ % PieceSize] = byte;
    ++total_;
    return total_ % PieceSize != 0 || Flush();
}

bool THistory::Copy(uint32_t distance, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
        uint8_t byte = distance <= total_ ? ring_[(total_ - distance) % PieceSize] : 0;
        if (!Emit(byte))
            return false;
    }
    return true;
}

bool THistory::Flush() {
    size_t start = flushed_ % PieceSize;
    size_t length = static_cast<size_t>(total_ - flushed_);
    flushed_ = total_;
    return output_.Put(std::span<const uint8_t>(ring_.data() + start, length));
}

} // namespace tessera::zip
