#include "pictures/import_conversion.h"

#include "common/parallel_bands.h"
#include "model/palette.h"
#include "pictures/import_adjust.h"
#include "pictures/import_cell.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr uint32_t Black = Rgb(0, 0, 0);

int RoundUpToCell(int side) {
    return side <= 0 ? 0 : std::min(MaxImportSide, (side + 7) & ~7);
}

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// The working area's size and the adjusted pixel its top-left pixel shows.
struct TAreaPlacement {
    TAreaSize size;
    int fromX = 0;
    int fromY = 0;
};

// s is clamped.
TAreaPlacement PlacementOf(const TColourImage& adjusted, const TImportSettings& s) {
    return {WorkingAreaSize(adjusted.Width(), adjusted.Height(), s),
            s.selectionOn ? s.selectionLeft : -s.shiftLeft,
            s.selectionOn ? s.selectionTop : -s.shiftTop};
}

// The area shows the adjusted picture exactly, pixel for pixel.
bool IsWholePicture(const TColourImage& adjusted, const TAreaPlacement& p) {
    return p.fromX == 0 && p.fromY == 0 && p.size.width == adjusted.Width() &&
           p.size.height == adjusted.Height();
}

TModeConversion ConversionOf(const TImportSettings& s) {
    TModeConversion c;
    c.method = s.method;
    c.colours = s.colours;
    c.strength = static_cast<float>(s.ditherStrength) / MaxDitherStrength;
    c.bright = s.bright;
    c.forcedPaper = s.forcedPaper;
    return c;
}

bool IsStandardScreenMode(const TImportMode& mode) {
    return mode == TImportMode{};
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
    if (!ImportMethodFromName(ImportMethodName(s.method)))
        s.method = TImportMethod::Classic;
    s.ditherStrength = std::clamp(s.ditherStrength, 0, MaxDitherStrength);
    if (s.bright != TBrightPreference::Never && s.bright != TBrightPreference::Always)
        s.bright = TBrightPreference::PerCell;
    s.forcedPaper = std::clamp(s.forcedPaper, NoForcedPaper, 7);
    s.saturation = std::clamp(s.saturation, -MaxSaturation, MaxSaturation);
    s.gammaPercent = std::clamp(s.gammaPercent, MinGammaPercent, MaxGammaPercent);
    // A mode outside the known ones is the standard one.
    s.mode = ImportModeFromName(ImportModeName(s.mode)).value_or(TImportMode{});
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

TImportSettings ScreenCropSettings(int sourceWidth, int sourceHeight, TImportSettings kept) {
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return kept;
    // Rounded up, so the scaled picture never falls short of the screen on either side.
    const auto scaled = [](int64_t side, int64_t to, int64_t from) {
        return static_cast<int>(std::min<int64_t>((side * to + from - 1) / from, MaxImportSide));
    };
    const bool wider = int64_t{sourceWidth} * ScreenHeight >= int64_t{sourceHeight} * ScreenWidth;
    kept.width = wider ? scaled(sourceWidth, ScreenHeight, sourceHeight) : ScreenWidth;
    kept.height = wider ? ScreenHeight : scaled(sourceHeight, ScreenWidth, sourceWidth);
    kept.shiftLeft = kept.shiftTop = 0;
    kept.selectionOn = true;
    kept.selectionWidth = ScreenWidth;
    kept.selectionHeight = ScreenHeight;
    kept.selectionLeft = (kept.width - ScreenWidth) / 2;
    kept.selectionTop = (kept.height - ScreenHeight) / 2;
    return kept;
}

int SideForAspect(int side, int sourceSide, int sourceOtherSide) {
    if (sourceSide <= 0)
        return 0;
    const int64_t other = (int64_t{side} * sourceOtherSide * 2 + sourceSide) / (2 * sourceSide);
    return static_cast<int>(std::clamp<int64_t>(other, 0, MaxImportSide));
}

TAreaSize WorkingAreaSize(int adjustedWidth, int adjustedHeight, const TImportSettings& settings) {
    const TImportSettings s = ClampImportSettings(settings);
    if (s.selectionOn)
        return {RoundUpToCell(s.selectionWidth), RoundUpToCell(s.selectionHeight)};
    return {RoundUpToCell(adjustedWidth + s.shiftLeft), RoundUpToCell(adjustedHeight + s.shiftTop)};
}

void BuildWorkingArea(const TColourImage& adjusted, const TImportSettings& settings,
                      TColourImage& area) {
    const TAreaPlacement placement = PlacementOf(adjusted, ClampImportSettings(settings));
    const int w = placement.size.width, h = placement.size.height;
    // Area pixel (x, y) shows adjusted pixel (x + fromX, y + fromY).
    const int fromX = placement.fromX, fromY = placement.fromY;
    const int x0 = std::max(0, -fromX);
    const int x1 = std::min(w, adjusted.Width() - fromX);
    const int y0 = std::max(0, -fromY);
    const int y1 = std::min(h, adjusted.Height() - fromY);
    // Every pixel is written once, black or copied, one band of rows per core.
    area.Reshape(w, h);
    ForEachBand(h, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint32_t* row = area.Row(y);
            if (y < y0 || y >= y1 || x0 >= x1) {
                std::fill(row, row + w, Black);
                continue;
            }
            const uint32_t* from = adjusted.Row(y + fromY) + (x0 + fromX);
            std::fill(row, row + x0, Black);
            std::copy(from, from + (x1 - x0), row + x0);
            std::fill(row + x1, row + w, Black);
        }
        return true;
    });
}

bool ConvertWorkingArea(const TColourImage& area, TColourImage& preview, bool colourMode,
                        TSpectrumPicture* output, const std::atomic<bool>* cancel,
                        std::atomic<int>* progress) {
    if (output && !output->NewPicture(area.Width(), area.Height()))
        output = nullptr;
    return ConvertCellsClassic(area, SinkOf(preview, output), colourMode, DefaultAttribute, cancel,
                               progress);
}

bool ComputeImport(const TColourImage& source, const TImportSettings& settings, bool withPreview,
                   bool withOutput, TImportResult& result, const std::atomic<bool>* cancel,
                   std::atomic<int>* progress) {
    const TImportSettings s = ClampImportSettings(settings);
    result.hasPicture = false;
    AdjustImage(source, s.width, s.height, s.brightness, s.contrast, s.greyscale, result.adjusted,
                {s.saturation, s.gammaPercent});
    if (Cancelled(cancel))
        return false;
    if (!withPreview && !withOutput)
        return true;
    // The last preview's storage is reused: every pixel of it is written anew. An area that
    // would only copy the adjusted picture is not made: the cells are read from the picture.
    TColourImage preview = std::move(result.preview);
    const TAreaPlacement placement = PlacementOf(result.adjusted, s);
    const bool whole = IsWholePicture(result.adjusted, placement);
    if (whole)
        preview.Reshape(placement.size.width, placement.size.height);
    else
        BuildWorkingArea(result.adjusted, s, preview);
    const TColourImage& area = whole ? result.adjusted : preview;
    const bool output = withOutput && IsValidPictureSize(area.Width(), area.Height());
    TModePicture& converted = result.modePicture;
    if (!ConvertAreaInMode(area, preview, s.mode, ConversionOf(s), output ? &converted : nullptr,
                           cancel, progress))
        return false;
    if (output && IsStandardScreenMode(s.mode)) {
        // The standard mode's layers are a picture's as they stand.
        result.picture.Pixels = std::move(converted.pixels);
        result.picture.Attributes = std::move(converted.attributes);
        converted = {};
    }
    result.hasPicture = output;
    result.preview = std::move(preview);
    return true;
}

} // namespace tessera
