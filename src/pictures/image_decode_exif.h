// The orientation a camera records in a JPEG's EXIF data, applied as picture viewers do: the
// picture is turned and mirrored so that it stands as it was taken.
#pragma once
#include "common/colour_image.h"

#include <cstdint>
#include <span>

namespace tessera {

// EXIF orientations 1 to 8; 1 is as stored.
enum class TExifOrientation {
    AsStored = 1,
    Mirrored = 2,
    Turned180 = 3,
    MirroredVertically = 4,
    Transposed = 5,
    TurnedRight = 6,
    Transversed = 7,
    TurnedLeft = 8,
};

// The orientation of an APP1 segment's data ("Exif", two zero bytes, a TIFF header and its
// first directory); AsStored when it holds none or is not EXIF.
TExifOrientation ExifOrientation(std::span<const uint8_t> app1);

// Brings a picture stored in orientation to how it is meant to be seen.
void ApplyExifOrientation(TColourImage& image, TExifOrientation orientation);

} // namespace tessera
