// PNG through libpng: every colour type and depth brought to 8-bit RGBA by its transforms,
// then laid over white, row by row. libpng's errors leave by longjmp to the setjmps below;
// those frames hold nothing with a destructor, and what must survive the jump lives in their
// caller's frame.
#include "pictures/image_decode.h"
#include "pictures/image_decode_fit.h"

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

void LayOverWhite(uint32_t* row, int width) {
    for (uint32_t* const end = row + width; row != end; ++row)
        if (*row < 0xFF000000u)
            *row = OverWhite(*row, static_cast<int>(*row >> 24));
}

struct TPngSource {
    int64_t width = 0;
    int64_t height = 0;
    bool interlaced = false;
};

// Reads the header, checks the size and sets the transforms: blue, green, red and alpha bytes
// make 0xAARRGGBB words.
bool ReadHeader(png_structp png, png_infop info, TPngSource& source, std::string& reason) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const auto* input = static_cast<const TPngInput*>(png_get_io_ptr(png));
    source.width = png_get_image_width(png, info);
    source.height = png_get_image_height(png, info);
    source.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    reason = CheckDecodedSize(source.width, source.height, input->bytes.size() - input->position,
                              PngPixelsPerByte, MaxSourcePixels);
    if (!reason.empty())
        return false;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// Reads the rows one by one through the shrinker; interlaced rows only come whole after the
// last pass, so those pictures are read at once, into the image, and never scaled.
bool ReadRows(png_structp png, const TPngSource& source, TColourImage& image,
              std::vector<uint32_t>& row, std::vector<png_bytep>& rows, TRowShrinker& shrinker,
              TProgress* progress) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (source.interlaced) {
        for (int y = 0; y < image.Height(); ++y)
            rows[y] = reinterpret_cast<png_bytep>(image.Row(y));
        png_read_image(png, rows.data());
        for (int y = 0; y < image.Height(); ++y)
            LayOverWhite(image.Row(y), image.Width());
    } else {
        if (progress)
            progress->SetMaximum(source.height);
        for (int64_t y = 0; y < source.height; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
            LayOverWhite(row.data(), static_cast<int>(source.width));
            shrinker.AddRow(row.data());
            if (progress && !progress->Advance(y + 1))
                return false;
        }
    }
    png_read_end(png, nullptr);
    return true;
}

// The header and the rows; the buffers live here, outside the frames that libpng's errors
// leave by longjmp.
bool ReadPng(png_structp png, png_infop info, TColourImage& image, std::string& reason,
             TProgress* progress) {
    TPngSource source;
    if (!ReadHeader(png, info, source, reason))
        return false;
    const TDecodedSize size = FitDecodedSize(source.width, source.height);
    if (source.interlaced && (size.width != source.width || size.height != source.height)) {
        reason = "the interlaced picture is too large (" + std::to_string(source.width) + " x " +
                 std::to_string(source.height) + " pixels)";
        return false;
    }
    image.Resize(size.width, size.height);
    std::vector<uint32_t> row(source.interlaced ? 0 : static_cast<size_t>(source.width));
    std::vector<png_bytep> rows(source.interlaced ? static_cast<size_t>(size.height) : 0);
    TRowShrinker shrinker(source.width, source.height, false, image);
    return ReadRows(png, source, image, row, rows, shrinker, progress);
}

} // namespace

bool DecodePng(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
               TProgress* progress) {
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
    std::string reason;
    const bool ok = ReadPng(png, info, image, reason, progress);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        image.Resize(0, 0);
        error =
            reason.empty() ? "not a valid PNG file (" + std::string(input.message) + ")" : reason;
        return false;
    }
    return true;
}

} // namespace tessera
