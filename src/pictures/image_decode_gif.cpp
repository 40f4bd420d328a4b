// GIF through giflib: the first frame on the logical screen, its transparent pixels and the
// screen around the frame white.
#include "pictures/image_decode.h"
#include "pictures/image_decode_fit.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <vector>

namespace tessera {

namespace {

// The memory giflib reads from through ReadGifBytes; position is how far it has read.
struct TGifInput {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

int ReadGifBytes(GifFileType* gif, GifByteType* buffer, int length) {
    auto* input = static_cast<TGifInput*>(gif->UserData);
    // Copies at most what is left and returns that count, so a short file gives giflib a short
    // read instead of a read past the span; a negative length reads nothing.
    const size_t count =
        std::min(static_cast<size_t>(std::max(length, 0)), input->bytes.size() - input->position);
    if (count > 0) // an empty input has no data pointer to copy from
        std::memcpy(buffer, input->bytes.data() + input->position, count);
    input->position += count;
    return static_cast<int>(count);
}

// The bytes not yet read, used as the compressed size in the size check.
size_t Remaining(GifFileType* gif) {
    const auto* input = static_cast<const TGifInput*>(gif->UserData);
    return input->bytes.size() - input->position;
}

std::string GifReason(int code) {
    const char* text = GifErrorString(code);
    return std::string("not a valid GIF file (") + (text ? text : "unknown error") + ")";
}

// The transparent index of a graphic control extension, or -1.
int TransparentIndex(const GifByteType* extension, int previous) {
    // A graphic control block has at least four data bytes after its length byte; bit 0 of the
    // flags says whether byte 4 is a transparent index. A shorter block keeps the previous value.
    if (!extension || extension[0] < 4)
        return previous;
    return (extension[1] & 1) ? extension[4] : -1;
}

bool SkipExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* extension = nullptr;
    // Every sub-block is read through so that giflib stands at the next record; only graphic
    // control blocks change the transparent index.
    if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE)
        transparent = TransparentIndex(extension, transparent);
    while (extension)
        if (DGifGetExtensionNext(gif, &extension) == GIF_ERROR)
            return false;
    return true;
}

// The colour of each index of a line; transparent ones stay white.
void PaintLine(const std::vector<GifByteType>& line, const ColorMapObject& map, int transparent,
               uint32_t* out) {
    // Transparent pixels are skipped, so they keep what the row already held (white); indices past
    // the colour table give black.
    for (size_t x = 0; x < line.size(); ++x) {
        const int index = line[x];
        if (index == transparent)
            continue;
        const GifColorType c = index < map.ColorCount ? map.Colors[index] : GifColorType{0, 0, 0};
        out[x] = Rgb(c.Red, c.Green, c.Blue);
    }
}

// Interlaced frames come in four passes of rows, straight into the image (never scaled).
bool ReadInterlacedFrame(GifFileType* gif, const ColorMapObject& map, int transparent,
                         TColourImage& image, std::string& error) {
    const GifImageDesc& d = gif->Image;
    std::vector<GifByteType> line(static_cast<size_t>(d.Width));
    // Interlaced rows arrive as 0, 8, 16 and so on, then 4, 12 and so on, then 2, 6 and so on,
    // then the odd rows.
    static constexpr int passStart[] = {0, 4, 2, 1};
    static constexpr int passStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = passStart[pass]; y < d.Height; y += passStep[pass]) {
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
                error = GifReason(gif->Error);
                return false;
            }
            // ReadFrame lets only unscaled interlaced frames through, so frame rows map one to one
            // onto image rows at the frame's offset.
            PaintLine(line, map, transparent, image.Row(d.Top + y) + d.Left);
        }
    return true;
}

// Rows of the whole screen in order, white around the frame, through the shrinker.
bool ReadFrameRows(GifFileType* gif, const ColorMapObject& map, int transparent, int64_t width,
                   int64_t height, TColourImage& image, std::string& error) {
    const GifImageDesc& d = gif->Image;
    std::vector<GifByteType> line(static_cast<size_t>(d.Width));
    std::vector<uint32_t> row(static_cast<size_t>(width));
    TRowShrinker shrinker(width, height, false, image);
    // Every screen row goes to the shrinker; only rows the frame covers take a line from giflib,
    // painted at the frame's left offset.
    for (int64_t y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), Rgb(255, 255, 255));
        if (y >= d.Top && y < int64_t(d.Top) + d.Height) {
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
                error = GifReason(gif->Error);
                return false;
            }
            PaintLine(line, map, transparent, row.data() + d.Left);
        }
        shrinker.AddRow(row.data());
    }
    return true;
}

bool ReadFrame(GifFileType* gif, int transparent, TColourImage& image, std::string& error) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        error = GifReason(gif->Error);
        return false;
    }
    const GifImageDesc& d = gif->Image;
    // A local colour table wins over the global one; with neither there are no colours for the
    // indices.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map) {
        error = "not a valid GIF file (no colour table)";
        return false;
    }
    // A frame may reach past the logical screen, so the picture covers both: a 100-wide screen
    // with a 20-wide frame at left 90 becomes 110 wide.
    const int64_t width = std::max<int64_t>(gif->SWidth, int64_t(d.Left) + d.Width);
    const int64_t height = std::max<int64_t>(gif->SHeight, int64_t(d.Top) + d.Height);
    // An empty frame is refused before the size check, which bounds the sides by the bytes still
    // unread.
    error = d.Width > 0 && d.Height > 0
                ? CheckDecodedSize(width, height, Remaining(gif), GifPixelsPerByte, MaxSourcePixels)
                : "the GIF frame is empty";
    if (!error.empty())
        return false;
    const TDecodedSize size = FitDecodedSize(width, height);
    const bool scaled = size.width != width || size.height != height;
    // Interlaced rows arrive out of order while the shrinker needs them in order, so an interlaced
    // frame that would need scaling is refused.
    if (d.Interlace && scaled) {
        error = "the interlaced picture is too large (" + std::to_string(width) + " x " +
                std::to_string(height) + " pixels)";
        return false;
    }
    // The image starts white, so the screen outside the frame and transparent pixels stay white.
    image.Resize(size.width, size.height, Rgb(255, 255, 255));
    return d.Interlace ? ReadInterlacedFrame(gif, *map, transparent, image, error)
                       : ReadFrameRows(gif, *map, transparent, width, height, image, error);
}

bool ReadFirstFrame(GifFileType* gif, TColourImage& image, std::string& error) {
    // A graphic control extension before the first image sets its transparency; records are read
    // until that image or the end of the file.
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            error = GifReason(gif->Error);
            return false;
        }
        if (type == IMAGE_DESC_RECORD_TYPE)
            return ReadFrame(gif, transparent, image, error);
        if (type == TERMINATE_RECORD_TYPE) {
            error = "the GIF file holds no picture";
            return false;
        }
        if (type == EXTENSION_RECORD_TYPE && !SkipExtension(gif, transparent)) {
            error = GifReason(gif->Error);
            return false;
        }
    }
}

} // namespace

bool DecodeGif(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
               TProgress*) {
    image.Resize(0, 0);
    TGifInput input{bytes};
    int code = 0;
    // giflib pulls its bytes from the span through ReadGifBytes.
    GifFileType* gif = DGifOpen(&input, ReadGifBytes, &code);
    if (!gif) {
        error = code == D_GIF_ERR_NOT_GIF_FILE ? "not a GIF file" : GifReason(code);
        return false;
    }
    const bool ok = ReadFirstFrame(gif, image, error);
    // The giflib handle is closed on success and on failure; only then is the image emptied if
    // decoding failed.
    DGifCloseFile(gif, &code);
    if (!ok)
        image.Resize(0, 0);
    return ok;
}

} // namespace tessera
