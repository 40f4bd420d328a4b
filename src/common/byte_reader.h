// The one way binary readers look at their input: a cursor over a byte span that never reads
// past the end. Every read reports failure instead; a reader checks Ok() or the returned flag.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

class TByteReader {
public:
    explicit TByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Size() const { return bytes_.size(); }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    // False once any read or seek went past the end; the cursor then stays where it was.
    bool Ok() const { return ok_; }
    bool Has(size_t count) const { return count <= Remaining(); }

    bool Seek(size_t position) { return Check(position <= bytes_.size()) && Set(position); }
    bool Skip(size_t count) { return Check(Has(count)) && Set(position_ + count); }

    bool U8(uint8_t& value) { return Fixed(value, 1); }
    bool U16(uint16_t& value) { return Fixed(value, 2); }
    bool U24(uint32_t& value) { return Fixed(value, 3); }
    bool U32(uint32_t& value) { return Fixed(value, 4); }
    bool U64(uint64_t& value) { return Fixed(value, 8); }

    // The next count bytes as a view; an empty view and failure when they are not all there.
    bool Bytes(size_t count, std::span<const uint8_t>& out) {
        if (!Check(Has(count)))
            return false;
        out = bytes_.subspan(position_, count);
        position_ += count;
        return true;
    }
    bool Copy(size_t count, std::vector<uint8_t>& out) {
        std::span<const uint8_t> view;
        if (!Bytes(count, view))
            return false;
        out.assign(view.begin(), view.end());
        return true;
    }
    bool Text(size_t count, std::string& out) {
        std::span<const uint8_t> view;
        if (!Bytes(count, view))
            return false;
        out.assign(view.begin(), view.end());
        return true;
    }
    // Reads without moving the cursor; 0 past the end.
    uint8_t PeekAt(size_t position) const {
        return position < bytes_.size() ? bytes_[position] : 0;
    }
    std::span<const uint8_t> Rest() const { return bytes_.subspan(position_); }

private:
    template <typename T> bool Fixed(T& value, size_t count) {
        if (!Check(Has(count)))
            return false;
        uint64_t v = 0;
        for (size_t i = 0; i < count; ++i)
            v |= static_cast<uint64_t>(bytes_[position_ + i]) << (8 * i);
        value = static_cast<T>(v);
        position_ += count;
        return true;
    }
    bool Check(bool condition) {
        if (!condition)
            ok_ = false;
        return condition;
    }
    bool Set(size_t position) {
        position_ = position;
        return true;
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

// Little-endian appenders for writers.
inline void PutU8(std::vector<uint8_t>& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value));
}
inline void PutU16(std::vector<uint8_t>& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutU24(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU8(out, (value >> 16) & 0xFF);
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}
inline void PutBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}
inline void PutText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace tessera
