#include "pictures/image_codecs.h"

#include "pictures/image_decode.h"
#include "pictures/image_encode.h"

namespace tessera {

namespace {

using TEncoder = bool (*)(const TColourImage&, std::vector<uint8_t>&, std::string&);

// The encoders without a quality setting, with the codec row's signature.
template <TEncoder encode>
bool WithoutQuality(const TColourImage& image, int, std::vector<uint8_t>& out, std::string& error) {
    return encode(image, out, error);
}

} // namespace

const std::vector<TImageCodec>& ImageCodecs() {
    // A PNG, JPEG or GIF signature is checked before BMP's two letters.
    static const std::vector<TImageCodec> rows = {
        {TImageKind::Png,
         "png",
         {"png"},
         {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
         DecodePng,
         WithoutQuality<EncodePng>},
        {TImageKind::Jpeg, "jpg", {"jpg", "jpeg"}, {{0xFF, 0xD8, 0xFF}}, DecodeJpeg, EncodeJpeg},
        {TImageKind::Gif,
         "gif",
         {"gif"},
         {{'G', 'I', 'F', '8', '7', 'a'}, {'G', 'I', 'F', '8', '9', 'a'}},
         DecodeGif,
         WithoutQuality<EncodeGif>},
        {TImageKind::Bmp, "bmp", {"bmp"}, {{'B', 'M'}}, DecodeBmp, WithoutQuality<EncodeBmp>},
    };
    return rows;
}

const TImageCodec& ImageCodec(TImageKind kind) {
    for (const TImageCodec& codec : ImageCodecs())
        if (codec.kind == kind)
            return codec;
    // Every kind has its row; the codec test checks it.
    return ImageCodecs().front();
}

} // namespace tessera
