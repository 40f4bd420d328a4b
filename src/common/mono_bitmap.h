// A 1-bit-per-pixel bitmap with row access: the pixel layer of pictures, overlays, masks and
// text images. Bit value 0 is an ink pixel, 1 a paper pixel; the most significant bit of each
// byte is the leftmost pixel. Rows are (Width + 7) / 8 bytes; bits past the width are kept 1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessera {

class TMonoBitmap {
public:
    TMonoBitmap() = default;
    TMonoBitmap(int width, int height, bool paper = true) { Resize(width, height, paper); }

    void Resize(int width, int height, bool paper = true);
    void Fill(bool paper);
    // Takes rows laid out as described above (a reader builds them in place, so a large
    // picture is never held twice); false, leaving the bitmap as it was, when bits is not
    // height rows of (width + 7) / 8 bytes.
    bool Adopt(int width, int height, std::vector<uint8_t>&& bits);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    uint8_t* Row(int y) { return bits_.data() + static_cast<size_t>(y) * stride_; }
    const uint8_t* Row(int y) const { return bits_.data() + static_cast<size_t>(y) * stride_; }
    std::vector<uint8_t>& Bits() { return bits_; }
    const std::vector<uint8_t>& Bits() const { return bits_; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // True for a paper pixel; points outside read as paper.
    bool Get(int x, int y) const {
        return !Contains(x, y) || (Row(y)[x >> 3] & (0x80 >> (x & 7))) != 0;
    }
    bool IsInk(int x, int y) const { return !Get(x, y); }
    // Points outside are ignored.
    void Set(int x, int y, bool paper) {
        if (!Contains(x, y))
            return;
        uint8_t& b = Row(y)[x >> 3];
        const uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
        b = paper ? (b | m) : (b & ~m);
    }
    void Invert(int x, int y) {
        if (Contains(x, y))
            Row(y)[x >> 3] ^= static_cast<uint8_t>(0x80 >> (x & 7));
    }

    bool operator==(const TMonoBitmap& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<uint8_t> bits_;
};

} // namespace tessera
