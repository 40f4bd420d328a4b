// The whole import conversion: a colour picture becomes a Spectrum picture in a screen mode
// (8 x 8 cells with two colours each unless another mode is chosen). The same function serves the
// import dialog's preview (run off the user-interface thread and cancelled when a newer setting
// arrives), its final result and the command-line convert, so all three give the same picture for
// the same settings.
#pragma once
#include "common/colour_image.h"
#include "model/picture.h"
#include "pictures/import_method.h"
#include "pictures/import_mode.h"

#include <atomic>

namespace tessera {

constexpr int MaxImportSide = MaxPictureSide;
constexpr int MaxImportShift = 7;
constexpr int ImportLevelLimit = 255;

// The method and its options come from TMethodChoice.
struct TImportSettings : TMethodChoice {
    // The size the source is scaled to, 0..8192 each.
    int width = 0;
    int height = 0;
    // -255..255 each.
    int brightness = 0;
    int contrast = 0;
    // The greyscale button: the adjusted picture becomes grey before converting.
    bool greyscale = false;
    // The colours button: colour mode; up, the cells are dithered in greyscale mode.
    bool colours = true;
    // -7..7 each; used while the selection is off.
    int shiftLeft = 0;
    int shiftTop = 0;
    bool selectionOn = false;
    int selectionLeft = 0;
    int selectionTop = 0;
    int selectionWidth = 0;
    int selectionHeight = 0;
    TImportMode mode;

    bool operator==(const TImportSettings&) const = default;
};

// The settings with every field brought into its range.
TImportSettings ClampImportSettings(TImportSettings settings);
// Picture size, shifts and selection as a new run of the dialog starts them for source.
TImportSettings StartImportSettings(int sourceWidth, int sourceHeight, TImportSettings kept);

// The source scaled to cover a whole screen with its aspect kept, and the selection on over a
// screen-sized part of it in the middle: the result is a 256 x 192 screen cropped from the
// picture, and the user may move the selection to crop elsewhere.
TImportSettings ScreenCropSettings(int sourceWidth, int sourceHeight, TImportSettings kept);
// The other side for side with the source's aspect kept, rounded, within 0..MaxImportSide.
int SideForAspect(int side, int sourceSide, int sourceOtherSide);

struct TAreaSize {
    int width = 0;
    int height = 0;
};
// The working area's size for an adjusted picture of the given size: the selection's, or the
// picture's plus the shifts, raised to multiples of 8 and kept within 8192 (what a picture can
// hold). Either side may be 0.
TAreaSize WorkingAreaSize(int adjustedWidth, int adjustedHeight, const TImportSettings& settings);

// Builds the black working area and copies the adjusted picture into it: the selection's part
// when the selection is on, else the whole picture moved by the shifts.
void BuildWorkingArea(const TColourImage& adjusted, const TImportSettings& settings,
                      TColourImage& area);

// Converts area cell by cell in the classic way into preview, which has the area's size and may
// be the area itself (each cell is read before it is written). output, when given, is
// re-dimensioned to the area (which must then be a valid picture size) and receives ink pixels and
// attributes. progress counts the pixel rows done; the cell rows are shared among the cores.
// False when cancel was set; the results are then incomplete.
bool ConvertWorkingArea(const TColourImage& area, TColourImage& preview, bool colourMode,
                        TSpectrumPicture* output, const std::atomic<bool>* cancel = nullptr,
                        std::atomic<int>* progress = nullptr);

struct TImportResult {
    TColourImage adjusted;
    // Filled only when the preview was asked for.
    TColourImage preview;
    // Set only when the output was asked for and the working area is not empty: picture in the
    // standard 8 x 8 mode, modePicture in the others.
    TSpectrumPicture picture;
    TModePicture modePicture;
    bool hasPicture = false;
};

// Adjusts source and, when withPreview or withOutput, converts it. False when cancelled; the
// result is then incomplete.
bool ComputeImport(const TColourImage& source, const TImportSettings& settings, bool withPreview,
                   bool withOutput, TImportResult& result,
                   const std::atomic<bool>* cancel = nullptr, std::atomic<int>* progress = nullptr);

} // namespace tessera
