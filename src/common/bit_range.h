// Whole runs of pixels in a row of a 1-bit layer (most significant bit leftmost), worked a
// byte at a time: what mirroring, inverting and erasing a large area need. left..right-1 are
// the pixels; the bits outside them are kept.
#pragma once
#include <cstdint>

namespace tessera {

// Pixel left + k takes the value pixel right - 1 - k had.
void ReverseBitRange(uint8_t* row, int left, int right);
// Exchanges the pixels left..right-1 of the two rows.
void SwapBitRange(uint8_t* first, uint8_t* second, int left, int right);
void InvertBitRange(uint8_t* row, int left, int right);
void SetBitRange(uint8_t* row, int left, int right, bool value);

} // namespace tessera
