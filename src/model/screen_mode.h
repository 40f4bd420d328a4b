// How a picture turns its attributes into colours: the pixel rows each attribute covers, and
// whether the colours come from the standard 15, a ULAplus table or the Timex hi-res pair.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tessera {

// Pixel rows per attribute. 8 is the classic screen; the others are the multicolour modes.
enum class TCellHeight : uint8_t { Eight = 8, Four = 4, Two = 2, One = 1 };

constexpr int CellLines(TCellHeight height) {
    return static_cast<int>(height);
}
// The cell height of a count of pixel rows; nullopt for anything but 8, 4, 2 and 1.
std::optional<TCellHeight> CellHeightOf(int lines);

enum class TColourModel : uint8_t {
    Standard,   // the 15 colours, FLASH exchanging ink and paper
    UlaPlus,    // a table of 64 colours chosen by flash and bright, no flashing
    TimexHiRes, // 512 pixels a row in two bright colours set by one value
};

struct TScreenMode {
    TCellHeight cellHeight = TCellHeight::Eight;
    TColourModel colours = TColourModel::Standard;
    // Hi-res only: bits 3-5 of port 0xFF, the ink; the paper is its complement.
    uint8_t hiResInk = 0;

    bool operator==(const TScreenMode&) const = default;
};

constexpr TScreenMode ClassicMode{};
constexpr TScreenMode HiResMode{TCellHeight::Eight, TColourModel::TimexHiRes, 0};

// The mode names the command line takes: 8x8, 8x4, 8x2, 8x1, ulaplus, timex-hires.
std::optional<TScreenMode> ParseModeName(const std::string& name);
// The name ParseModeName reads back; for hi-res the ink is not part of the name.
std::string ModeName(const TScreenMode& mode);
// For people: "8x8", "8x1 multicolour", "ULAplus", "Timex hi-res 512x192".
std::string DescribeMode(const TScreenMode& mode);

} // namespace tessera
