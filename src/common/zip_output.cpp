#include "common/zip_methods.h"
#include "common/zip_reader.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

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
    if (full_)
        return false;
    crc_ = static_cast<uint32_t>(crc32(crc_, piece.data(), static_cast<uInt>(piece.size())));
    produced_ += piece.size();
    size_t fits = std::min(piece.size(), buffer_.size() - stored_);
    if (fits > 0)
        std::memcpy(buffer_.data() + stored_, piece.data(), fits);
    stored_ += fits;
    if (fits < piece.size())
        full_ = true;
    return !full_;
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

int Inflate(std::span<const uint8_t> data, TOutput& output, size_t& consumed) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return ZipReadError;
    std::vector<uint8_t> piece(THistory::PieceSize);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int result = ZipOk;
    for (;;) {
        stream.next_out = piece.data();
        stream.avail_out = static_cast<uInt>(piece.size());
        int status = inflate(&stream, Z_NO_FLUSH);
        size_t made = piece.size() - stream.avail_out;
        if (made > 0 && !output.Put(std::span<const uint8_t>(piece.data(), made)))
            break;
        if (status == Z_STREAM_END)
            break;
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR) {
            result = ZipStructureError;
            break;
        }
        if (status == Z_BUF_ERROR || (made == 0 && stream.avail_in == 0)) {
            result = ZipReadError; // the stream wants more than the compressed data holds
            break;
        }
    }
    consumed = data.size() - stream.avail_in;
    inflateEnd(&stream);
    return result;
}

} // namespace tessera::zip
