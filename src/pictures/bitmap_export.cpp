#include "pictures/bitmap_export.h"

#include "common/file_io.h"
#include "model/render.h"
#include "pictures/image_codecs.h"
#include "pictures/image_scale.h"

namespace tessera {

TExportSize ExportSize(int width, int height, int scalePercent) {
    return {width * scalePercent / 100, height * scalePercent / 100};
}

bool IsValidExportScale(int scalePercent) {
    return scalePercent >= MinExportScale && scalePercent <= MaxExportScale &&
           scalePercent % ExportScaleStep == 0;
}

std::string CheckExportSize(int width, int height, int scalePercent) {
    if (!IsValidExportScale(scalePercent))
        return "the scale must be 50 to 500 % in steps of 50";
    const TExportSize size = ExportSize(width, height, scalePercent);
    if (size.width <= 0 || size.height <= 0)
        return "the picture is too small for this scale";
    if (size.width > MaxExportSide || size.height > MaxExportSide ||
        int64_t(size.width) * size.height > MaxExportPixels)
        return "the exported picture would be too large (" + std::to_string(size.width) + " x " +
               std::to_string(size.height) + " pixels)";
    return {};
}

bool ExportBitmap(const TColourImage& plain, TImageKind kind, int scalePercent, int quality,
                  std::vector<uint8_t>& bytes, std::string& error) {
    error = CheckExportSize(plain.Width(), plain.Height(), scalePercent);
    if (!error.empty())
        return false;
    const TExportSize size = ExportSize(plain.Width(), plain.Height(), scalePercent);
    TColourImage scaled;
    StretchPlain(plain, size.width, size.height, scaled);
    return ImageCodec(kind).encode(scaled, quality, bytes, error);
}

bool ExportPictureBitmap(const TSpectrumPicture& picture, TImageKind kind, int scalePercent,
                         int quality, std::vector<uint8_t>& bytes, std::string& error) {
    if (!IsValidPictureSize(picture.Width(), picture.Height()) ||
        picture.Attributes.size() != static_cast<size_t>(picture.Columns()) * picture.Rows()) {
        error = "the picture cannot be exported";
        return false;
    }
    error = CheckExportSize(picture.Width(), picture.Height(), scalePercent);
    if (!error.empty())
        return false;
    // Rendered straight at the export size: a large picture never needs its full-size image.
    const TExportSize size = ExportSize(picture.Width(), picture.Height(), scalePercent);
    TColourImage scaled;
    RenderPlainStretched(picture, size.width, size.height, scaled);
    return ImageCodec(kind).encode(scaled, quality, bytes, error);
}

bool ExportBitmapFile(const std::string& fileName, const TColourImage& plain, TImageKind kind,
                      int scalePercent, int quality, std::string& error) {
    std::vector<uint8_t> bytes;
    return ExportBitmap(plain, kind, scalePercent, quality, bytes, error) &&
           WriteFileSafely(fileName, bytes, error);
}

} // namespace tessera
