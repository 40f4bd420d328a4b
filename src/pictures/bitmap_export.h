// Saving the picture as an ordinary picture file in its true colours: the plain rendering
// (every cell in its own attribute, no grid, no flash exchange), stretched plainly by the
// scale and encoded as BMP, JPEG, GIF or PNG.
#pragma once
#include "common/colour_image.h"
#include "common/mono_bitmap.h"
#include "model/picture.h"
#include "pictures/image_decode.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

constexpr int MinExportScale = 50;
constexpr int MaxExportScale = 500;
constexpr int ExportScaleStep = 50;
constexpr int MinExportQuality = 1;
constexpr int MaxExportQuality = 100;

// Larger results are refused before anything is allocated for them (a big picture at 500 %
// would need gigabytes); JPEG cannot store more than 65500 pixels a side.
constexpr int64_t MaxExportPixels = int64_t(1) << 28;
constexpr int MaxExportSide = 65500;

struct TExportSize {
    int width = 0;
    int height = 0;
};

// (width x scale / 100) x (height x scale / 100), integer division.
TExportSize ExportSize(int width, int height, int scalePercent);
// True for 50..500 in steps of 50.
bool IsValidExportScale(int scalePercent);
// An empty text when a picture of width x height may be exported at this scale, else why not.
std::string CheckExportSize(int width, int height, int scalePercent);

// The file's bytes; false with a message for a scale or result size that CheckExportSize
// refuses or an encoder failure. quality is used for JPEG only.
bool ExportBitmap(const TColourImage& plain, TImageKind kind, int scalePercent, int quality,
                  std::vector<uint8_t>& bytes, std::string& error);
// The plain rendering of a picture in its mode's true colours exported: what a save writer
// for bmp, jpg, gif or png calls (any floating overlay already merged).
bool ExportPictureBitmap(const TSpectrumPicture& picture, TImageKind kind, int scalePercent,
                         int quality, std::vector<uint8_t>& bytes, std::string& error);
// Encodes and saves safely (the previous file survives a failure).
bool ExportBitmapFile(const std::string& fileName, const TColourImage& plain, TImageKind kind,
                      int scalePercent, int quality, std::string& error);

} // namespace tessera
