#include "model/screen_mode.h"

#include <array>

namespace tessera {

namespace {

struct TNamedMode {
    const char* name;
    TScreenMode mode;
};

constexpr std::array<TNamedMode, 6> NamedModes = {{
    {"8x8", ClassicMode},
    {"8x4", {TCellHeight::Four, TColourModel::Standard, 0}},
    {"8x2", {TCellHeight::Two, TColourModel::Standard, 0}},
    {"8x1", {TCellHeight::One, TColourModel::Standard, 0}},
    {"ulaplus", {TCellHeight::Eight, TColourModel::UlaPlus, 0}},
    {"timex-hires", HiResMode},
}};

} // namespace

std::optional<TCellHeight> CellHeightOf(int lines) {
    for (TCellHeight h :
         {TCellHeight::Eight, TCellHeight::Four, TCellHeight::Two, TCellHeight::One})
        if (CellLines(h) == lines)
            return h;
    return std::nullopt;
}

std::optional<TScreenMode> ParseModeName(const std::string& name) {
    for (const TNamedMode& m : NamedModes)
        if (name == m.name)
            return m.mode;
    return std::nullopt;
}

std::string ModeName(const TScreenMode& mode) {
    if (mode.colours == TColourModel::TimexHiRes)
        return "timex-hires";
    const std::string cells = "8x" + std::to_string(CellLines(mode.cellHeight));
    return mode.colours == TColourModel::UlaPlus
               ? (mode.cellHeight == TCellHeight::Eight ? "ulaplus" : "ulaplus-" + cells)
               : cells;
}

std::string DescribeMode(const TScreenMode& mode) {
    const std::string cells = "8x" + std::to_string(CellLines(mode.cellHeight));
    switch (mode.colours) {
    case TColourModel::TimexHiRes:
        return "Timex hi-res 512x192";
    case TColourModel::UlaPlus:
        return mode.cellHeight == TCellHeight::Eight ? "ULAplus" : "ULAplus, " + cells + " cells";
    case TColourModel::Standard:
        break;
    }
    return mode.cellHeight == TCellHeight::Eight ? cells : cells + " multicolour";
}

} // namespace tessera
