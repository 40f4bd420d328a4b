#include "pictures/import_conversion.h"

#include "model/palette.h"
#include "pictures/import_adjust.h"
#include "pictures/import_cell.h"

#include <algorithm>

namespace tessera {

namespace {

int RoundUpToCell(int side) {
    return side <= 0 ? 0 : std::min(MaxImportSide, (side + 7) & ~7);
}

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

void WritePreviewCell(TColourImage& area, int left, int top, const TCellResult& cell) {
    const uint8_t a = cell.attribute;
    const uint32_t ink = PaletteColour(BrightOf(a), InkOf(a));
    const uint32_t paper = PaletteColour(BrightOf(a), PaperOf(a));
    for (int y = 0; y < CellSide; ++y) {
        uint32_t* row = area.Row(top + y) + left;
        for (int x = 0; x < CellSide; ++x)
            row[x] = (cell.ink[y] & (0x80 >> x)) ? ink : paper;
    }
}

void WriteOutputCell(TSpectrumPicture& output, int cx, int cy, const TCellResult& cell) {
    for (int y = 0; y < CellSide; ++y)
        output.Pixels.Row(cy * CellSide + y)[cx] = static_cast<uint8_t>(~cell.ink[y]);
    output.Attributes[static_cast<size_t>(cy) * output.Columns() + cx] = cell.attribute;
}

} // namespace

TImportSettings ClampImportSettings(TImportSettings s) {
    s.width = std::clamp(s.width, 0, MaxImportSide);
    s.height = std::clamp(s.height, 0, MaxImportSide);
    s.brightness = std::clamp(s.brightness, -ImportLevelLimit, ImportLevelLimit);
    s.contrast = std::clamp(s.contrast, -ImportLevelLimit, ImportLevelLimit);
    s.shiftLeft = std::clamp(s.shiftLeft, -MaxImportShift, MaxImportShift);
    s.shiftTop = std::clamp(s.shiftTop, -MaxImportShift, MaxImportShift);
    s.selectionLeft = std::clamp(s.selectionLeft, 0, MaxImportSide);
    s.selectionTop = std::clamp(s.selectionTop, 0, MaxImportSide);
    s.selectionWidth = std::clamp(s.selectionWidth, 0, MaxImportSide);
    s.selectionHeight = std::clamp(s.selectionHeight, 0, MaxImportSide);
    return s;
}

TImportSettings StartImportSettings(int sourceWidth, int sourceHeight, TImportSettings kept) {
    kept.width = std::clamp(sourceWidth, 0, MaxImportSide);
    kept.height = std::clamp(sourceHeight, 0, MaxImportSide);
    kept.shiftLeft = kept.shiftTop = 0;
    kept.selectionOn = false;
    kept.selectionLeft = kept.selectionTop = 0;
    kept.selectionWidth = kept.width;
    kept.selectionHeight = kept.height;
    return kept;
}

TAreaSize WorkingAreaSize(int adjustedWidth, int adjustedHeight, const TImportSettings& settings) {
    const TImportSettings s = ClampImportSettings(settings);
    if (s.selectionOn)
        return {RoundUpToCell(s.selectionWidth), RoundUpToCell(s.selectionHeight)};
    return {RoundUpToCell(adjustedWidth + s.shiftLeft), RoundUpToCell(adjustedHeight + s.shiftTop)};
}

void BuildWorkingArea(const TColourImage& adjusted, const TImportSettings& settings,
                      TColourImage& area) {
    const TImportSettings s = ClampImportSettings(settings);
    const TAreaSize size = WorkingAreaSize(adjusted.Width(), adjusted.Height(), s);
    const int w = size.width, h = size.height;
    // Area pixel (x, y) shows adjusted pixel (x + fromX, y + fromY).
    const int fromX = s.selectionOn ? s.selectionLeft : -s.shiftLeft;
    const int fromY = s.selectionOn ? s.selectionTop : -s.shiftTop;
    area.Resize(w, h, Rgb(0, 0, 0));
    const int x0 = std::max(0, -fromX);
    const int x1 = std::min(w, adjusted.Width() - fromX);
    const int y0 = std::max(0, -fromY);
    const int y1 = std::min(h, adjusted.Height() - fromY);
    if (x0 >= x1)
        return;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* from = adjusted.Row(y + fromY) + (x0 + fromX);
        std::copy(from, from + (x1 - x0), area.Row(y) + x0);
    }
}

bool ConvertWorkingArea(TColourImage& area, bool colourMode, TSpectrumPicture* output,
                        const std::atomic<bool>* cancel, std::atomic<int>* progress) {
    const int columns = area.Width() / CellSide;
    const int rows = area.Height() / CellSide;
    if (output && !output->NewPicture(area.Width(), area.Height()))
        output = nullptr;
    std::array<uint32_t, CellPixels> cell;
    for (int cy = 0; cy < rows; ++cy) {
        if (Cancelled(cancel))
            return false;
        if (progress)
            progress->store(cy * CellSide, std::memory_order_relaxed);
        for (int cx = 0; cx < columns; ++cx) {
            for (int y = 0; y < CellSide; ++y) {
                const uint32_t* from = area.Row(cy * CellSide + y) + cx * CellSide;
                std::copy(from, from + CellSide, cell.begin() + y * CellSide);
            }
            const TCellResult result =
                colourMode ? ConvertCellColour(cell.data()) : ConvertCellGreyscale(cell.data());
            WritePreviewCell(area, cx * CellSide, cy * CellSide, result);
            if (output)
                WriteOutputCell(*output, cx, cy, result);
        }
    }
    if (progress)
        progress->store(area.Height(), std::memory_order_relaxed);
    return true;
}

bool ComputeImport(const TColourImage& source, const TImportSettings& settings, bool withPreview,
                   bool withOutput, TImportResult& result, const std::atomic<bool>* cancel,
                   std::atomic<int>* progress) {
    const TImportSettings s = ClampImportSettings(settings);
    result.hasPicture = false;
    AdjustImage(source, s.width, s.height, s.brightness, s.contrast, s.greyscale, result.adjusted);
    if (Cancelled(cancel))
        return false;
    if (!withPreview && !withOutput)
        return true;
    TColourImage area;
    BuildWorkingArea(result.adjusted, s, area);
    const bool output = withOutput && IsValidPictureSize(area.Width(), area.Height());
    if (!ConvertWorkingArea(area, s.colours, output ? &result.picture : nullptr, cancel, progress))
        return false;
    result.hasPicture = output;
    result.preview = std::move(area);
    return true;
}

} // namespace tessera
