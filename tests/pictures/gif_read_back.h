// Animated GIFs read back with giflib as a viewer shows them.
#pragma once
#include "common/colour_image.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <vector>

namespace tessera::test {

struct TReadBack {
    const std::vector<uint8_t>* bytes;
    size_t position = 0;
};

inline int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* in = static_cast<TReadBack*>(gif->UserData);
    const size_t n = std::min<size_t>(size_t(length), in->bytes->size() - in->position);
    std::memcpy(out, in->bytes->data() + in->position, n);
    in->position += n;
    return int(n);
}

struct TStoredFrame {
    int left, top, width, height, delay;
    TColourImage shown; // the picture after this frame
};

// The frames as a viewer shows them: each drawn over the one before, transparent pixels
// leaving what was there.
inline std::vector<TStoredFrame> ReadAnimation(const std::vector<uint8_t>& bytes, bool& loops) {
    TReadBack in{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, ReadBytes, &error);
    EXPECT_NE(gif, nullptr);
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    loops = false;
    std::vector<TStoredFrame> frames;
    TColourImage canvas(gif->SWidth, gif->SHeight);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                loops = true;
        }
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                canvas.Set(d.Left + x, d.Top + y, Rgb(c.Red, c.Green, c.Blue));
            }
        frames.push_back({d.Left, d.Top, d.Width, d.Height, control.DelayTime, canvas});
    }
    DGifCloseFile(gif, &error);
    return frames;
}

inline bool SameImage(const TColourImage& a, const TColourImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + size_t(a.Width()) * a.Height(), b.Data());
}

} // namespace tessera::test
