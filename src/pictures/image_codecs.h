// The ordinary picture formats, one row each: the extensions that name the format, the
// signatures that name its content, its decoder and its encoder. The extension and signature
// lookups, the decoding and the bitmap export are derived from these rows; a new format is one
// more row here and a picture kind row that offers it.
#pragma once
#include "common/colour_image.h"
#include "spectrum/progress.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

enum class TImageKind { Bmp, Jpeg, Gif, Png };

struct TImageCodec {
    TImageKind kind;
    const char* type;                             // the file type of a picture imported from it
    std::vector<std::string> extensions;          // lower case, no dot; the first is its own
    std::vector<std::vector<uint8_t>> signatures; // any of them at the start names the format
    bool (*decode)(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
                   TProgress* progress);
    // quality 1..100 for a format that has one; the others ignore it.
    bool (*encode)(const TColourImage& image, int quality, std::vector<uint8_t>& out,
                   std::string& error);
};

const std::vector<TImageCodec>& ImageCodecs();
const TImageCodec& ImageCodec(TImageKind kind);

} // namespace tessera
