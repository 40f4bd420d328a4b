#include "pictures/import_mode.h"

#include "common/parallel_bands.h"
#include "model/attribute.h"
#include "pictures/import_cell.h"
#include "pictures/import_dither.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace tessera {

namespace {

struct TModeName {
    TImportMode mode;
    std::string_view name;
};

constexpr std::array<TModeName, 6> ModeNames = {{
    {{TImportModeKind::Standard, 8}, "8x8"},
    {{TImportModeKind::Standard, 4}, "8x4"},
    {{TImportModeKind::Standard, 2}, "8x2"},
    {{TImportModeKind::Standard, 1}, "8x1"},
    {{TImportModeKind::Ulaplus, 8}, "ulaplus"},
    {{TImportModeKind::TimexHires, 8}, "timex-hires"},
}};

// Hi-res shows its two colours bright; a greyscale cell is black ink on white paper.
constexpr uint8_t HiresGreyAttribute = 0x78;
constexpr int HiresPairs = 4;

int CellRowsOf(const TImportMode& mode) {
    if (mode.kind != TImportModeKind::Standard)
        return CellSide;
    const int h = mode.cellHeight;
    return h == 1 || h == 2 || h == 4 ? h : CellSide;
}

// The ink (0..3, its paper the complement 7..4) whose pair a dither serves best over the whole
// picture. Ink and paper swapped show the same two colours, so four pairs are all there are.
int ChooseHiresInk(const TColourImage& area, const TCellPalette& palette) {
    const int columns = area.Width() / CellSide, rows = area.Height() / CellSide;
    std::vector<std::array<double, HiresPairs>> rowCosts(static_cast<size_t>(rows));
    ForEachBand(rows, [&](int begin, int end) {
        auto d = std::make_unique<TCellDistances>();
        for (int cy = begin; cy < end; ++cy) {
            std::array<double, HiresPairs> costs{};
            for (int cx = 0; cx < columns; ++cx) {
                TWorkCell cell;
                for (int y = 0; y < CellSide; ++y)
                    WorkColoursOf(area.Row(cy * CellSide + y) + cx * CellSide, CellSide,
                                  &cell[y * CellSide]);
                MeasureCell(cell, CellSide, palette, *d);
                for (int ink = 0; ink < HiresPairs; ++ink)
                    costs[ink] += DitherCost(
                        *d, {static_cast<uint8_t>(8 + 7 - ink), static_cast<uint8_t>(8 + ink)});
            }
            rowCosts[cy] = costs;
        }
        return true;
    });
    std::array<double, HiresPairs> totals{};
    for (const auto& costs : rowCosts)
        for (int ink = 0; ink < HiresPairs; ++ink)
            totals[ink] += costs[ink];
    return static_cast<int>(std::min_element(totals.begin(), totals.end()) - totals.begin());
}

} // namespace

std::optional<TImportMode> ImportModeFromName(std::string_view name) {
    for (const TModeName& entry : ModeNames)
        if (entry.name == name)
            return entry.mode;
    return std::nullopt;
}

std::string_view ImportModeName(const TImportMode& mode) {
    const TImportMode normal{mode.kind,
                             mode.kind == TImportModeKind::Standard ? CellRowsOf(mode) : 8};
    for (const TModeName& entry : ModeNames)
        if (entry.mode == normal)
            return entry.name;
    return ModeNames[0].name;
}

bool ConvertAreaInMode(const TColourImage& area, TColourImage& preview, const TImportMode& mode,
                       const TModeConversion& conversion, TModePicture* output,
                       const std::atomic<bool>* cancel, std::atomic<int>* progress) {
    const int rows = CellRowsOf(mode);
    preview.Reshape(area.Width(), area.Height());
    TCellSink sink;
    sink.preview = &preview;
    sink.columns = area.Width() / CellSide;
    sink.rows = rows;
    sink.colours = StandardAttributeColours();
    TMethodOptions options;
    options.method = conversion.method;
    options.strength = std::clamp(conversion.strength, 0.0f, 1.0f);
    options.rules = {conversion.bright, conversion.forcedPaper, !conversion.colours,
                     static_cast<TCellColourKind>(mode.kind), 0};
    TCellPalette palette = StandardCellPalette();
    if (output) {
        output->mode = {mode.kind, rows};
        output->pixels.Resize(area.Width(), area.Height());
        output->attributes.clear();
        if (mode.kind != TImportModeKind::TimexHires) {
            output->attributes.assign(static_cast<size_t>(sink.columns) * (area.Height() / rows),
                                      DefaultAttribute);
            sink.attributes = &output->attributes;
        }
        sink.pixels = &output->pixels;
    }
    if (mode.kind == TImportModeKind::Ulaplus) {
        const TUlaPlusPalette table = conversion.colours
                                          ? ChooseUlaplusTable(area)
                                          : StandardUlaplusTable(ActiveDisplayPalette());
        sink.colours = UlaPlusColours(table);
        palette = CellPaletteOf(TCellColourKind::Ulaplus, sink.colours.data(), 64);
        if (output)
            output->ulaplus = table;
    } else if (mode.kind == TImportModeKind::TimexHires) {
        options.rules.hiresInk = conversion.colours ? ChooseHiresInk(area, palette) : 0;
        if (output)
            output->hiresInk = options.rules.hiresInk;
    }
    if (conversion.method == TImportMethod::Classic) {
        // The classic colour count picks any two of the sixteen colours: only the standard
        // cells can take them. The other modes' colours are matched to the nearest of the
        // cell's allowed pairs instead.
        if (!conversion.colours || mode.kind == TImportModeKind::Standard)
            return ConvertCellsClassic(area, sink, conversion.colours,
                                       mode.kind == TImportModeKind::TimexHires ? HiresGreyAttribute
                                                                                : DefaultAttribute,
                                       cancel, progress);
        options.method = TImportMethod::Nearest;
    }
    return ConvertCellsByMethod(area, sink, palette, options, cancel, progress);
}

} // namespace tessera
