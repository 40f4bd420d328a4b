// PNG through libpng: every colour type and depth brought to 8-bit RGBA by its transforms,
// then laid over white. libpng's errors leave by longjmp to the setjmp below; that frame holds
// nothing with a destructor, and what must survive the jump lives in the caller's frame.
#include "pictures/image_decode.h"

#include <cstring>
#include <png.h>
#include <vector>

namespace tessera {

namespace {

struct TPngInput {
    std::span<const uint8_t> bytes;
    size_t position = 0;
    char message[256] = {};
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<TPngInput*>(png_get_io_ptr(png));
    if (length > input->bytes.size() - input->position)
        png_error(png, "the PNG data is truncated");
    std::memcpy(out, input->bytes.data() + input->position, length);
    input->position += length;
}

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
    auto* input = static_cast<TPngInput*>(png_get_error_ptr(png));
    std::strncpy(input->message, message, sizeof input->message - 1);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Reads the header, sets the transforms and reads all rows straight into the image: blue,
// green, red and alpha bytes make its 0xAARRGGBB words.
bool ReadPng(png_structp png, png_infop info, TColourImage& image, std::vector<png_bytep>& rows,
             std::string& reason) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const auto* input = static_cast<const TPngInput*>(png_get_io_ptr(png));
    reason = CheckDecodedSize(png_get_image_width(png, info), png_get_image_height(png, info),
                              input->bytes.size() - input->position, PngPixelsPerByte);
    if (!reason.empty())
        return false;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.Resize(static_cast<int>(png_get_image_width(png, info)),
                 static_cast<int>(png_get_image_height(png, info)));
    rows.resize(static_cast<size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.Row(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool DecodePng(std::span<const uint8_t> bytes, TColourImage& image, std::string& error) {
    image.Resize(0, 0);
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    TPngInput input{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    png_set_read_fn(png, &input, ReadPngBytes);
    std::vector<png_bytep> rows;
    std::string reason;
    const bool ok = ReadPng(png, info, image, rows, reason);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        image.Resize(0, 0);
        error =
            reason.empty() ? "not a valid PNG file (" + std::string(input.message) + ")" : reason;
        return false;
    }
    uint32_t* p = image.Data();
    for (uint32_t* const end = p + size_t(image.Width()) * image.Height(); p != end; ++p)
        *p = OverWhite(*p, static_cast<int>(*p >> 24));
    return true;
}

} // namespace tessera
