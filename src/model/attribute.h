// The Spectrum colour attribute: ink in bits 0-2, paper in 3-5, bright in 6, flash in 7.
#pragma once
#include <cstdint>
#include <string>

namespace tessera {

constexpr uint8_t DefaultAttribute = 0x38;

constexpr int InkOf(uint8_t a) {
    return a & 7;
}
constexpr int PaperOf(uint8_t a) {
    return (a >> 3) & 7;
}
constexpr int BrightOf(uint8_t a) {
    return (a >> 6) & 1;
}
constexpr int FlashOf(uint8_t a) {
    return a >> 7;
}
constexpr uint8_t MakeAttribute(int ink, int paper, int bright, int flash) {
    return static_cast<uint8_t>((ink & 7) | ((paper & 7) << 3) | ((bright & 1) << 6) |
                                ((flash & 1) << 7));
}
// Bright and flash kept, ink and paper exchanged.
constexpr uint8_t SwapInkPaper(uint8_t a) {
    return static_cast<uint8_t>((a & 0xC0) | ((a << 3) & 0x38) | ((a >> 3) & 7));
}

// The colour names of the Colours menu, 0 "Black" .. 7 "White".
const char* ColourName(int colour);

// Full form: "ink:%d, paper:%d, bright:%d, flash:%d" with -1 shown as 8. Short form: only the
// parts that are not -1, joined by ", "; a single blank when all are -1.
std::string DescribeAttribute(int ink, int paper, int bright, int flash, bool full);

} // namespace tessera
