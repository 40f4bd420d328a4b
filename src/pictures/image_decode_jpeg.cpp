// JPEG through libjpeg-turbo, turned as its EXIF orientation says. Its errors leave by longjmp to
// the one setjmp below; the frame that calls setjmp holds nothing with a destructor, and everything
// that must survive the jump lives in the caller's frame.
#include "pictures/image_decode.h"
#include "pictures/image_decode_exif.h"
#include "pictures/image_decode_fit.h"
#include "pictures/jpeg_error.h"

#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <vector>

namespace tessera {

namespace {

// Trace messages are not shown. The first warning of corrupt data ends the decoding at once,
// where libjpeg would go on through the rest of the picture (filling it with grey when the
// data ended early) before the file is refused.
void JpegWarning(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    error->truncated = info->err->msg_code == JWRN_JPEG_EOF;
    error->corrupt = true;
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// The largest DCT scale, in eighths, at which the picture fits what the editor can use.
unsigned DctScale(int64_t width, int64_t height) {
    for (int64_t eighths = 8; eighths > 1; --eighths) {
        const int64_t w = (width * eighths + 7) / 8, h = (height * eighths + 7) / 8;
        if (FitDecodedSize(w, h) == TDecodedSize{static_cast<int>(w), static_cast<int>(h)})
            return static_cast<unsigned>(eighths);
    }
    return 1;
}

// A picture of several scans (every progressive one) is decoded through a buffer of all its DCT
// coefficients at full size, whatever the output scale: 128 bytes for each 8 x 8 block of each
// component, a gigabyte and more for the largest pictures. Past this such a picture is refused.
constexpr int64_t MaxCoefficientBytes = int64_t(96) << 20;
// libjpeg's own bound on that buffer, with room for its smaller working memory; the check below
// refuses first, with a message that says why.
constexpr long MaxLibjpegMemory = long(128) << 20;

int64_t RoundedUp(int64_t value, int64_t step) {
    return (value + step - 1) / step * step;
}

// The size of the coefficient buffer, as libjpeg lays it out: each component's blocks in whole
// rows and columns of its sampling factors.
int64_t CoefficientBytes(const jpeg_decompress_struct& info) {
    int64_t bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        bytes += RoundedUp(component.width_in_blocks, component.h_samp_factor) *
                 RoundedUp(component.height_in_blocks, component.v_samp_factor) *
                 int64_t(sizeof(JBLOCK));
    }
    return bytes;
}

// Empty when the picture may be decoded within the memory allowed.
std::string CheckScanMemory(jpeg_decompress_struct& info) {
    if (!jpeg_has_multiple_scans(&info))
        return "";
    const int64_t bytes = CoefficientBytes(info);
    if (bytes <= MaxCoefficientBytes)
        return "";
    return "the JPEG picture is stored in several scans (progressive), which at " +
           std::to_string(info.image_width) + " x " + std::to_string(info.image_height) +
           " pixels needs " + std::to_string(bytes >> 20) + " MiB to decode, more than " +
           std::to_string(MaxCoefficientBytes >> 20) + " MiB";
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

// The orientation of the first EXIF segment among the saved markers.
TExifOrientation SavedOrientation(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1)
            if (const TExifOrientation o = ExifOrientation({m->data, m->data_length});
                o != TExifOrientation::AsStored)
                return o;
    return TExifOrientation::AsStored;
}

// Runs the decompression; false with error->message set when libjpeg gave up.
bool Decompress(jpeg_decompress_struct& info, TJpegError& error, std::span<const uint8_t> bytes,
                TColourImage& image, std::string& reason, std::vector<uint8_t>& cmykRow,
                TExifOrientation& orientation, TProgress* progress) {
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    orientation = SavedOrientation(info);
    reason = CheckDecodedSize(info.image_width, info.image_height, bytes.size(), JpegPixelsPerByte,
                              MaxJpegSourcePixels);
    if (reason.empty())
        reason = CheckScanMemory(info);
    if (!reason.empty())
        return false;
    info.mem->max_memory_to_use = MaxLibjpegMemory;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    // Pictures larger than the editor can use are decoded at a fraction of their size.
    info.scale_num = DctScale(info.image_width, info.image_height);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    image.Resize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    if (cmyk)
        cmykRow.resize(size_t(info.output_width) * 4);
    if (progress)
        progress->SetMaximum(info.output_height);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = cmyk ? cmykRow.data() : reinterpret_cast<JSAMPROW>(image.Row(y));
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            CmykRowToRgb(cmykRow.data(), image.Row(y), image.Width(), info.saw_Adobe_marker);
        if (progress && !progress->Advance(info.output_scanline))
            return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool DecodeJpeg(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
                TProgress* progress) {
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
    TExifOrientation orientation = TExifOrientation::AsStored;
    const bool ok =
        Decompress(info, jpegError, bytes, image, reason, cmykRow, orientation, progress);
    jpeg_destroy_decompress(&info);
    if (ok)
        ApplyExifOrientation(image, orientation);
    if (!ok) {
        image.Resize(0, 0);
        if (jpegError.truncated)
            error = "the JPEG data is truncated";
        else if (jpegError.corrupt)
            error = "the JPEG data is corrupt (" + std::string(jpegError.message) + ")";
        else
            error = reason.empty()
                        ? "not a valid JPEG file (" + std::string(jpegError.message) + ")"
                        : reason;
    }
    return ok;
}

} // namespace tessera
