// PNG through libpng; errors leave by longjmp to the setjmp below, whose frame holds nothing
// with a destructor.
#include "pictures/image_encode.h"

#include <cstring>
#include <png.h>

namespace tessera {

namespace {

struct TPngOutput {
    std::vector<uint8_t>* bytes = nullptr;
    char message[256] = {};
};

void WritePngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<TPngOutput*>(png_get_io_ptr(png));
    output->bytes->insert(output->bytes->end(), data, data + length);
}

void FlushPng(png_structp) {}

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
    auto* output = static_cast<TPngOutput*>(png_get_error_ptr(png));
    std::strncpy(output->message, message, sizeof output->message - 1);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

bool WritePng(png_structp png, png_infop info, const TColourImage& image,
              std::vector<uint8_t>& row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()),
                 static_cast<png_uint_32>(image.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.Height(); ++y) {
        const uint32_t* from = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            row[3 * x] = static_cast<uint8_t>(RedOf(from[x]));
            row[3 * x + 1] = static_cast<uint8_t>(GreenOf(from[x]));
            row[3 * x + 2] = static_cast<uint8_t>(BlueOf(from[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool EncodePng(const TColourImage& image, std::vector<uint8_t>& out, std::string& error) {
    if (image.Empty()) {
        error = "the picture cannot be stored as PNG";
        return false;
    }
    out.clear();
    TPngOutput output{&out};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    png_set_write_fn(png, &output, WritePngBytes, FlushPng);
    std::vector<uint8_t> row(static_cast<size_t>(image.Width()) * 3);
    const bool ok = WritePng(png, info, image, row);
    png_destroy_write_struct(&png, &info);
    if (!ok)
        error = "PNG encoding failed (" + std::string(output.message) + ")";
    return ok;
}

} // namespace tessera
