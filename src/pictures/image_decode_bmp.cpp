// Windows bitmaps in their common forms: 1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up
// and top-down, uncompressed, RLE8, RLE4 and bit fields, with the core, version 3, 4 and 5
// headers. Every size is checked against the file before anything is allocated; pictures
// larger than the editor can use are scaled down row by row.
#include "pictures/image_decode.h"

#include "common/byte_reader.h"
#include "pictures/image_decode_fit.h"

#include <array>
#include <bit>
#include <vector>

namespace tessera {

namespace {

// Values of the info header's compression field; 6 is the bit-field form that also carries an
// alpha mask, which is skipped and never used.
constexpr uint32_t CompressionRgb = 0;
constexpr uint32_t CompressionRle8 = 1;
constexpr uint32_t CompressionRle4 = 2;
constexpr uint32_t CompressionBitFields = 3;
constexpr uint32_t CompressionAlphaBitFields = 6;
// The 12-byte core header has 16-bit sides and 3-byte palette entries; every header of 40 bytes or
// more uses the info layout.
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
// The file header that precedes the info header; pixelOffset must point past both.
constexpr size_t FileHeaderSize = 14;

// Filled by ReadInfoHeader, completed by CheckForm and ReadPalette, then read by the pixel
// decoders.
struct TBmpHeader {
    int64_t width = 0;
    int64_t height = 0; // always positive here; topDown tells the row order
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = CompressionRgb;
    uint32_t coloursUsed = 0;
    uint32_t pixelOffset = 0;
    // Red, green and blue masks, used only at 16 and 32 bits per pixel.
    std::array<uint32_t, 3> masks{};
    std::vector<uint32_t> palette;
};

// One channel of a bit-field pixel, scaled to 0..255.
struct TChannelMask {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t maximum = 0;

    // The shift is the count of trailing zeros, so a mask of 0x03E0 gives shift 5 and maximum 31;
    // a zero mask leaves maximum 0, which Value turns into a zero channel.
    explicit TChannelMask(uint32_t m) : mask(m) {
        if (m == 0)
            return;
        shift = std::countr_zero(m);
        maximum = m >> shift;
    }
    int Value(uint32_t pixel) const {
        if (maximum == 0)
            return 0;
        // Stretches the field to 0..255 by integer scaling: a 5-bit field of 16 with maximum 31
        // gives 16 * 255 / 31 = 131.
        return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
    }
};

// Sets the message and returns false, so a check can end with return Fail(...) or be joined to a
// test with ||.
bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
}

bool ReadInfoHeader(TByteReader& r, uint32_t headerSize, TBmpHeader& h, std::string& error) {
    // The core header has no compression field, so the defaults leave it bottom-up and
    // uncompressed.
    if (headerSize == CoreHeaderSize) {
        uint16_t w, hh, planes, bits;
        if (!r.U16(w) || !r.U16(hh) || !r.U16(planes) || !r.U16(bits))
            return Fail(error, "the bitmap header is truncated");
        h.width = w;
        h.height = hh;
        h.bitCount = bits;
        return true;
    }
    if (headerSize < InfoHeaderSize)
        return Fail(error, "not a valid bitmap file (unknown header)");
    uint32_t w, hh, sizeImage, xppm, yppm, important;
    uint16_t planes, bits;
    if (!r.U32(w) || !r.U32(hh) || !r.U16(planes) || !r.U16(bits) || !r.U32(h.compression) ||
        !r.U32(sizeImage) || !r.U32(xppm) || !r.U32(yppm) || !r.U32(h.coloursUsed) ||
        !r.U32(important))
        return Fail(error, "the bitmap header is truncated");
    // Sides are signed 32-bit in this layout. The height is widened before it is negated so that
    // the most negative value cannot overflow; a negative width stays negative and
    // CheckDecodedSize refuses it later.
    h.width = static_cast<int32_t>(w);
    const int64_t signedHeight = static_cast<int32_t>(hh);
    h.topDown = signedHeight < 0;
    h.height = signedHeight < 0 ? -signedHeight : signedHeight;
    h.bitCount = bits;
    const bool fields =
        h.compression == CompressionBitFields || h.compression == CompressionAlphaBitFields;
    // Version 3 headers keep the masks after the header, later ones inside it.
    if (fields && (headerSize >= 52 || headerSize == InfoHeaderSize)) {
        if (!r.U32(h.masks[0]) || !r.U32(h.masks[1]) || !r.U32(h.masks[2]))
            return Fail(error, "the bitmap header is truncated");
        // The three masks end at byte 52 of version 4 and 5 headers, so the rest of such a header
        // is skipped; after a 40-byte header only the alpha form has a fourth mask to skip.
        const size_t rest = headerSize == InfoHeaderSize
                                ? (h.compression == CompressionAlphaBitFields ? 4 : 0)
                                : headerSize - 52;
        if (!r.Skip(rest))
            return Fail(error, "the bitmap header is truncated");
    } else if (!r.Skip(headerSize - InfoHeaderSize)) {
        return Fail(error, "the bitmap header is truncated");
    }
    return true;
}

// Rejects depth and compression pairs the decoders cannot handle, and gives plain 16-bit pixels
// 5-5-5 masks and plain 32-bit pixels 8-8-8 masks with the top byte ignored.
bool CheckForm(TBmpHeader& h, std::string& error) {
    const int b = h.bitCount;
    switch (h.compression) {
    case CompressionRgb:
        if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32)
            return Fail(error, "unsupported bitmap colour depth");
        if (b == 16)
            h.masks = {0x7C00, 0x03E0, 0x001F};
        if (b == 32)
            h.masks = {0xFF0000, 0x00FF00, 0x0000FF};
        return true;
    case CompressionRle8:
        // The || form returns true for the matching depth and otherwise returns Fail's false.
        return b == 8 || Fail(error, "not a valid bitmap file (RLE8 needs 8 bits per pixel)");
    case CompressionRle4:
        return b == 4 || Fail(error, "not a valid bitmap file (RLE4 needs 4 bits per pixel)");
    case CompressionBitFields:
    case CompressionAlphaBitFields:
        return b == 16 || b == 32 ||
               Fail(error, "not a valid bitmap file (bit fields need 16 or 32 bits)");
    default:
        return Fail(error, "unsupported bitmap compression");
    }
}

// Palettes exist only at 8 bits or fewer; deeper pixels carry their colours themselves.
bool ReadPalette(TByteReader& r, uint32_t headerSize, TBmpHeader& h, std::string& error) {
    if (h.bitCount > 8)
        return true;
    const size_t entrySize = headerSize == CoreHeaderSize ? 3 : 4;
    // The count is 2 to the bitCount, lowered to coloursUsed when that is smaller, then to the
    // entries that fit before pixelOffset. Example: 8 bits, coloursUsed 0, pixel data 40 bytes
    // past the reader gives min(256, 40 / 4) = 10 entries.
    size_t count = size_t(1) << h.bitCount;
    if (h.coloursUsed != 0 && h.coloursUsed < count)
        count = h.coloursUsed;
    // Some writers keep fewer entries than announced; the pixel data starts where it says.
    if (h.pixelOffset > r.Position())
        count = std::min(count, (h.pixelOffset - r.Position()) / entrySize);
    // Checked once for all entries, so the reads below need no checks of their own.
    if (!r.Has(count * entrySize))
        return Fail(error, "the bitmap palette is truncated");
    h.palette.resize(count);
    for (uint32_t& colour : h.palette) {
        uint8_t blue = 0, green = 0, red = 0;
        // Entries are stored blue, green, red, with a spare fourth byte outside the core layout.
        r.U8(blue);
        r.U8(green);
        r.U8(red);
        if (entrySize == 4)
            r.Skip(1);
        colour = Rgb(red, green, blue);
    }
    return true;
}

// An index past a short palette gives black instead of reading out of range.
uint32_t PaletteEntry(const TBmpHeader& h, unsigned index) {
    return index < h.palette.size() ? h.palette[index] : Rgb(0, 0, 0);
}

bool DecodeUncompressed(std::span<const uint8_t> data, const TBmpHeader& h, TColourImage& image,
                        std::string& error) {
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, so the stride is (72
    // + 31) / 32 * 4 = 12 bytes.
    const int64_t rowBits = h.width * h.bitCount;
    const int64_t stride = (rowBits + 31) / 32 * 4;
    // The last row may lack its padding.
    if (static_cast<int64_t>(data.size()) < stride * (h.height - 1) + (rowBits + 7) / 8)
        return Fail(error, "the bitmap's pixel data is truncated");
    const TChannelMask red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    std::vector<uint32_t> out(static_cast<size_t>(h.width));
    // Bottom-up files give their lowest row first, so the shrinker fills the image from the
    // bottom.
    TRowShrinker shrinker(h.width, h.height, !h.topDown, image);
    for (int64_t fileRow = 0; fileRow < h.height; ++fileRow) {
        // The size check above keeps every read of this row inside the data.
        const uint8_t* in = data.data() + fileRow * stride;
        for (int64_t x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
            case 1:
                // Packed indices are read from the most significant bits: in a 1-bit row pixel 0
                // is bit 7 of the first byte, and in a 4-bit row an even pixel is the high nibble.
                out[x] = PaletteEntry(h, (in[x >> 3] >> (7 - (x & 7))) & 1);
                break;
            case 4:
                out[x] = PaletteEntry(h, (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
                break;
            case 8:
                out[x] = PaletteEntry(h, in[x]);
                break;
            case 24:
                // 24-bit pixels are stored blue, green, red.
                out[x] = Rgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default: {
                // 16- and 32-bit pixels are little-endian words that the channel masks split.
                const uint32_t p = h.bitCount == 16
                                       ? uint32_t(in[2 * x]) | uint32_t(in[2 * x + 1]) << 8
                                       : uint32_t(in[4 * x]) | uint32_t(in[4 * x + 1]) << 8 |
                                             uint32_t(in[4 * x + 2]) << 16 |
                                             uint32_t(in[4 * x + 3]) << 24;
                out[x] = Rgb(red.Value(p), green.Value(p), blue.Value(p));
            }
            }
        }
        shrinker.AddRow(out.data());
    }
    return true;
}

// Run-length data: runs and literal groups of indices, with end-of-line, end-of-bitmap and
// delta escapes. Rows only ever move on, so each is built in one line and handed on when the
// data leaves it. Pixels the data never reaches stay black; those past the width are dropped.
class TRunLengthRows {
public:
    // The line starts black so that pixels the data skips stay black.
    TRunLengthRows(const TBmpHeader& h, TColourImage& image)
        : h_(h), line_(static_cast<size_t>(h.width), Rgb(0, 0, 0)),
          shrinker_(h.width, h.height, !h.topDown, image) {}
    // The column advances even past the width or after the last row, so a later delta starts from
    // the true position while nothing is written out of range.
    void Put(unsigned index) {
        if (x_ < h_.width && row_ < h_.height)
            line_[x_] = PaletteEntry(h_, index);
        ++x_;
    }
    // Moves down by rows (handing on the rows left) and sets the column.
    void MoveTo(int64_t x, int64_t rows) {
        // Each row moved past goes to the shrinker and the line is cleared; the loop stops at the
        // last row, so no more rows are handed on than the picture has.
        for (; rows > 0 && row_ < h_.height; --rows, ++row_) {
            shrinker_.AddRow(line_.data());
            std::fill(line_.begin(), line_.end(), Rgb(0, 0, 0));
        }
        x_ = x;
    }
    int64_t X() const { return x_; }
    bool Done() const { return row_ >= h_.height; }
    // Hands on the current row and every row the data never reached, so the shrinker receives
    // height rows in all.
    void Finish() { MoveTo(0, h_.height - row_); }

private:
    const TBmpHeader& h_;
    std::vector<uint32_t> line_;
    TRowShrinker shrinker_;
    int64_t x_ = 0;
    int64_t row_ = 0;
};

// Reads two-byte commands: a non-zero count repeats a value, and a zero count is an escape (0 ends
// the line, 1 ends the bitmap, 2 is a delta, 3 or more a literal group).
bool DecodeRunLength(std::span<const uint8_t> data, const TBmpHeader& h, TColourImage& image,
                     std::string& error) {
    const bool four = h.compression == CompressionRle4;
    TRunLengthRows rows(h, image);
    TByteReader r(data);
    while (!r.AtEnd() && !rows.Done()) {
        uint8_t count, value;
        if (!r.U8(count) || !r.U8(value))
            return Fail(error, "the bitmap's pixel data is truncated");
        if (count > 0) {
            // In RLE4 a run alternates the two nibbles of its value, high first: count 5 with
            // value 0x12 gives 1 2 1 2 1.
            for (int i = 0; i < count; ++i)
                rows.Put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) {
            rows.MoveTo(0, 1);
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            uint8_t dx, dy;
            if (!r.U8(dx) || !r.U8(dy))
                return Fail(error, "the bitmap's pixel data is truncated");
            // A delta moves right by dx and down by dy rows; the column carries across the rows
            // handed on.
            rows.MoveTo(rows.X() + dx, dy);
        } else {
            // A literal group of value indices takes value bytes in RLE8 or (value + 1) / 2 in
            // RLE4, padded to an even count: 5 RLE4 indices take 3 bytes and one pad byte.
            const size_t bytes = four ? (value + 1) / 2 : value;
            std::span<const uint8_t> literal;
            if (!r.Bytes(bytes, literal) || !r.Skip(bytes & 1))
                return Fail(error, "the bitmap's pixel data is truncated");
            for (int i = 0; i < value; ++i)
                rows.Put(four ? ((i & 1) ? literal[i / 2] & 15 : literal[i / 2] >> 4) : literal[i]);
        }
    }
    // Data that ends early or with end-of-bitmap still yields a full picture; rows it never
    // reached go out black.
    rows.Finish();
    return true;
}

} // namespace

// Reads the file header, info header and palette, checks the size before anything is allocated,
// then decodes the data at pixelOffset into an image sized by FitDecodedSize.
bool DecodeBmp(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
               TProgress*) {
    image.Resize(0, 0);
    TByteReader r(bytes);
    uint16_t magic;
    uint32_t fileSize, reserved, headerSize;
    TBmpHeader h;
    // 0x4D42 is the two bytes 'B' 'M' read little-endian.
    if (!r.U16(magic) || magic != 0x4D42)
        return Fail(error, "not a bitmap file");
    if (!r.U32(fileSize) || !r.U32(reserved) || !r.U32(h.pixelOffset) || !r.U32(headerSize))
        return Fail(error, "the bitmap header is truncated");
    if (!ReadInfoHeader(r, headerSize, h, error) || !CheckForm(h, error))
        return false;
    const bool runLength = h.compression == CompressionRle8 || h.compression == CompressionRle4;
    // Checked before the palette is read and before the image is resized, so a header claiming
    // more pixels than the file can hold allocates nothing.
    if (const std::string reason = CheckDecodedSize(
            h.width, h.height, bytes.size(),
            runLength ? BmpRunLengthPixelsPerByte : BmpPlainPixelsPerByte, MaxSourcePixels);
        !reason.empty())
        return Fail(error, reason.c_str());
    if (!ReadPalette(r, headerSize, h, error))
        return false;
    // The data must start after both headers and within the file. An offset equal to the file size
    // leaves empty data, which plain bitmaps report as truncated and run-length bitmaps fill with
    // black.
    if (h.pixelOffset < FileHeaderSize + headerSize || h.pixelOffset > bytes.size())
        return Fail(error, "the bitmap's pixel data is missing");
    const std::span<const uint8_t> data = bytes.subspan(h.pixelOffset);
    const TDecodedSize size = FitDecodedSize(h.width, h.height);
    image.Resize(size.width, size.height);
    // On failure the image is emptied so that a part-decoded picture is never returned.
    const bool ok = runLength ? DecodeRunLength(data, h, image, error)
                              : DecodeUncompressed(data, h, image, error);
    if (!ok)
        image.Resize(0, 0);
    return ok;
}

} // namespace tessera
