// The four picture decoders on the same bytes, and every picture that decodes goes on through
// the import conversion. The last input byte picks the adjustments; the size is kept small so
// the decoders, not the conversion of one large picture, get the time.
#include "pictures/image_decode.h"
#include "pictures/import_conversion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

tessera::TImportSettings SettingsFor(const tessera::TColourImage& image, uint8_t choice) {
    tessera::TImportSettings settings =
        tessera::StartImportSettings(image.Width(), image.Height(), {});
    settings.width = std::min(settings.width, 96);
    settings.height = std::min(settings.height, 96);
    settings.brightness = (choice & 1) ? 40 : 0;
    settings.contrast = (choice & 2) ? -60 : 0;
    settings.greyscale = (choice & 4) != 0;
    settings.colours = (choice & 8) == 0;
    settings.shiftLeft = (choice >> 4) & 7;
    // The same bits pick the method, so every method meets every decoder's output.
    settings.method = tessera::ImportMethodNames[((choice >> 4) + (choice & 8)) %
                                                 tessera::ImportMethodNames.size()]
                          .method;
    settings.selectionOn = (choice & 0x80) != 0;
    settings.selectionLeft = 3;
    settings.selectionTop = 5;
    settings.selectionWidth = 40;
    settings.selectionHeight = 24;
    return tessera::ClampImportSettings(settings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const tessera::TImageCodec& codec : tessera::ImageCodecs()) {
        tessera::TColourImage image;
        std::string error;
        if (!codec.decode({data, size}, image, error, nullptr))
            continue;
        tessera::TImportResult result;
        tessera::ComputeImport(image, SettingsFor(image, size ? data[size - 1] : 0), true, true,
                               result);
    }
    return 0;
}
