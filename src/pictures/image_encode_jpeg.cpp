// JPEG through libjpeg-turbo; errors leave by longjmp to the setjmp below, whose frame holds
// nothing with a destructor. The library's output buffer belongs to the caller's frame.
#include "pictures/image_encode.h"
#include "pictures/jpeg_error.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace tessera {

namespace {

struct TJpegOutput {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool Compress(jpeg_compress_struct& info, TJpegError& error, const TColourImage& image, int quality,
              TJpegOutput& output) {
    if (setjmp(error.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.buffer, &output.size);
    info.image_width = static_cast<JDIMENSION>(image.Width());
    info.image_height = static_cast<JDIMENSION>(image.Height());
    // The image's words are B, G, R, A in memory.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full colour resolution: a screen's colours change sharply from one cell to the next.
    info.comp_info[0].h_samp_factor = 1;
    info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(
            reinterpret_cast<const JSAMPLE*>(image.Row(static_cast<int>(info.next_scanline))));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool EncodeJpeg(const TColourImage& image, int quality, std::vector<uint8_t>& out,
                std::string& error) {
    if (image.Empty() || image.Width() > JPEG_MAX_DIMENSION ||
        image.Height() > JPEG_MAX_DIMENSION) {
        error = "the picture cannot be stored as JPEG";
        return false;
    }
    jpeg_compress_struct info{};
    TJpegError jpegError{};
    info.err = jpeg_std_error(&jpegError.manager);
    jpegError.manager.error_exit = JpegErrorExit;
    TJpegOutput output;
    const bool ok = Compress(info, jpegError, image, std::clamp(quality, 1, 100), output);
    jpeg_destroy_compress(&info);
    if (ok)
        out.assign(output.buffer, output.buffer + output.size);
    else
        error = "JPEG encoding failed (" + std::string(jpegError.message) + ")";
    std::free(output.buffer);
    return ok;
}

} // namespace tessera
