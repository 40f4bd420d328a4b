/*
 * Reads the orientation tag from the first directory of an EXIF block and turns or mirrors a
 * decoded picture to match it. ExifOrientation walks the TIFF data through TTiffReader, which
 * reads numbers in the header's byte order and checks offsets; a malformed or missing part gives
 * AsStored. ApplyExifOrientation combines the quarter-turn rotations with a left-right mirror to
 * reach each of the eight orientations.
 */
#include "pictures/image_decode_exif.h"

#include "common/rotation.h"

#include <algorithm>
#include <cstring>

namespace tessera {

namespace {

constexpr uint16_t OrientationTag = 0x0112;
constexpr uint16_t ShortType = 3;
constexpr size_t ExifHeaderSize = 6;
constexpr size_t IfdEntrySize = 12;

// TIFF numbers in the byte order the header names.
class TTiffReader {
public:
    TTiffReader(std::span<const uint8_t> tiff, bool bigEndian) : tiff_(tiff), big_(bigEndian) {}
    // Compares at first and then count against what is left, so at + count is never computed and
    // cannot overflow.
    bool Has(size_t at, size_t count) const {
        return at <= tiff_.size() && count <= tiff_.size() - at;
    }
    uint16_t U16(size_t at) const {
        return big_ ? uint16_t(tiff_[at] << 8 | tiff_[at + 1])
                    : uint16_t(tiff_[at] | tiff_[at + 1] << 8);
    }
    uint32_t U32(size_t at) const {
        // A 32-bit value is two 16-bit halves, the more significant first in big-endian order.
        return big_ ? uint32_t(U16(at)) << 16 | U16(at + 2) : U16(at) | uint32_t(U16(at + 2)) << 16;
    }

private:
    std::span<const uint8_t> tiff_;
    bool big_;
};

void Mirror(TColourImage& image) {
    for (int y = 0; y < image.Height(); ++y)
        std::reverse(image.Row(y), image.Row(y) + image.Width());
}

} // namespace

TExifOrientation ExifOrientation(std::span<const uint8_t> app1) {
    // The 6-byte header plus 8 TIFF header bytes are required, so the byte-order mark and the
    // directory offset read below are in range.
    if (app1.size() < ExifHeaderSize + 8 || std::memcmp(app1.data(), "Exif\0\0", ExifHeaderSize))
        return TExifOrientation::AsStored;
    const std::span<const uint8_t> tiff = app1.subspan(ExifHeaderSize);
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!big && !(tiff[0] == 'I' && tiff[1] == 'I'))
        return TExifOrientation::AsStored;
    const TTiffReader r(tiff, big);
    // The directory offset counts from the start of the TIFF header, not from the APP1 data.
    const size_t directory = r.U32(4);
    if (!r.Has(directory, 2))
        return TExifOrientation::AsStored;
    const size_t count = r.U16(directory);
    for (size_t i = 0; i < count; ++i) {
        // Entries are 12 bytes each after the 2-byte count; an entry that runs past the data ends
        // the search.
        const size_t entry = directory + 2 + i * IfdEntrySize;
        if (!r.Has(entry, IfdEntrySize))
            break;
        if (r.U16(entry) != OrientationTag || r.U16(entry + 2) != ShortType)
            continue;
        // A short value sits in the first two bytes of the entry's 4-byte value field at offset 8;
        // values outside 1..8 count as AsStored.
        const uint16_t value = r.U16(entry + 8);
        return value >= 1 && value <= 8 ? static_cast<TExifOrientation>(value)
                                        : TExifOrientation::AsStored;
    }
    return TExifOrientation::AsStored;
}

void ApplyExifOrientation(TColourImage& image, TExifOrientation orientation) {
    switch (orientation) {
    case TExifOrientation::AsStored:
        break;
    case TExifOrientation::Mirrored:
        Mirror(image);
        break;
    case TExifOrientation::Turned180:
        RotateBitmap180(image);
        break;
    // A vertical flip, made as a half turn followed by a left-right mirror.
    case TExifOrientation::MirroredVertically:
        RotateBitmap180(image);
        Mirror(image);
        break;
    case TExifOrientation::Transposed:
        RotateBitmap90(image);
        Mirror(image);
        break;
    case TExifOrientation::TurnedRight:
        RotateBitmap90(image);
        break;
    case TExifOrientation::Transversed:
        RotateBitmap270(image);
        Mirror(image);
        break;
    case TExifOrientation::TurnedLeft:
        RotateBitmap270(image);
        break;
    }
}

} // namespace tessera
