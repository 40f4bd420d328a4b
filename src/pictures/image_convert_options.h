// Picture import and bitmap export for batch conversion: the options the convert command
// takes for them, and reading or writing a picture with them through the very functions the
// import dialog and the export use, so the same settings give the same files.
#pragma once
#include "model/display_palette.h"
#include "model/picture.h"
#include "pictures/bitmap_export.h"
#include "pictures/import_conversion.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

// The import method and its options come from TMethodChoice, the classic conversion unless
// asked otherwise: scripts rely on it.
struct TImageConvertOptions : TMethodChoice {
    // Import: each unset field keeps what the dialog starts with for the source.
    std::optional<int> width, height;
    int brightness = 0;
    int contrast = 0;
    bool greyscale = false;
    bool mono = false;
    int shiftLeft = 0;
    int shiftTop = 0;
    std::optional<std::array<int, 4>> selection;
    // Export.
    int scalePercent = 100;
    int quality = MaxExportQuality;
    // The display palette bitmaps are exported in and imports matched against; unset, the
    // one in use.
    std::optional<TDisplayColours> displayPalette;
};

enum class TOptionTake { NotMine, Taken, Bad };

// Looks at args[index]: when it is one of --size WxH, --brightness N, --contrast N,
// --greyscale, --mono, --shift X,Y, --select L,T,W,H, --method NAME, --dither PCT,
// --bright never|cell|always, --paper C, --saturation N, --gamma PCT, --scale PCT,
// --quality Q, --palette NAME|FILE, it takes it with its value (index moves past them) or says why
// the value is bad.
TOptionTake TakeImageOption(const std::vector<std::string>& args, size_t& index,
                            TImageConvertOptions& options, std::string& error);

// The dialog's settings for a source of this size with the options applied.
TImportSettings ImportSettingsFor(int sourceWidth, int sourceHeight,
                                  const TImageConvertOptions& options);

// Reads a BMP, JPEG, GIF or PNG file and converts it as the import dialog's OK does; fileType
// gets the type the new picture takes ("bmp", "jpg", "gif", "png").
bool ReadImageAsPicture(const std::string& fileName, const TImageConvertOptions& options,
                        TSpectrumPicture& picture, std::string& fileType, std::string& error);

} // namespace tessera
