// The four picture decoders on the same bytes.
#include "pictures/image_decode.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tessera::TImageKind;
    for (TImageKind kind : {TImageKind::Bmp, TImageKind::Jpeg, TImageKind::Gif, TImageKind::Png}) {
        tessera::TColourImage image;
        std::string error;
        tessera::DecodeImage({data, size}, kind, image, error);
    }
    return 0;
}
