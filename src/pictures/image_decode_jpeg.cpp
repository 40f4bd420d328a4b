// JPEG through libjpeg-turbo. Its errors leave by longjmp to the one setjmp below; the frame
// that calls setjmp holds nothing with a destructor, and everything that must survive the
// jump lives in the caller's frame.
#include "pictures/image_decode.h"
#include "pictures/jpeg_error.h"

#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <vector>

namespace tessera {

namespace {

// Warnings are not shown; the one that says the data ended early makes the file refused,
// where libjpeg would fill the missing part with grey.
void JpegWarning(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<TJpegError*>(info->err)->truncated = true;
}

// CMYK pictures (as Adobe writes them, inverted) have no direct conversion to RGB here.
void CmykRowToRgb(const uint8_t* cmyk, uint32_t* out, int width, bool inverted) {
    for (int x = 0; x < width; ++x) {
        int c = cmyk[4 * x], m = cmyk[4 * x + 1], y = cmyk[4 * x + 2], k = cmyk[4 * x + 3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = Rgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// Runs the decompression; false with error->message set when libjpeg gave up.
bool Decompress(jpeg_decompress_struct& info, TJpegError& error, std::span<const uint8_t> bytes,
                TColourImage& image, std::string& reason, std::vector<uint8_t>& cmykRow) {
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    reason = CheckDecodedSize(info.image_width, info.image_height, bytes.size(), JpegPixelsPerByte);
    if (!reason.empty())
        return false;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    image.Resize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    if (cmyk)
        cmykRow.resize(size_t(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = cmyk ? cmykRow.data() : reinterpret_cast<JSAMPROW>(image.Row(y));
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            CmykRowToRgb(cmykRow.data(), image.Row(y), image.Width(), info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    if (error.truncated)
        reason = "the JPEG data is truncated";
    return !error.truncated;
}

} // namespace

bool DecodeJpeg(std::span<const uint8_t> bytes, TColourImage& image, std::string& error) {
    image.Resize(0, 0);
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        error = "not a JPEG file";
        return false;
    }
    jpeg_decompress_struct info{};
    TJpegError jpegError{};
    info.err = jpeg_std_error(&jpegError.manager);
    jpegError.manager.error_exit = JpegErrorExit;
    jpegError.manager.emit_message = JpegWarning;
    std::string reason;
    std::vector<uint8_t> cmykRow;
    const bool ok = Decompress(info, jpegError, bytes, image, reason, cmykRow);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        image.Resize(0, 0);
        error = reason.empty() ? "not a valid JPEG file (" + std::string(jpegError.message) + ")"
                               : reason;
    }
    return ok;
}

} // namespace tessera
