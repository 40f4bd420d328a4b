// The frames' delays, disposal and transparency sit in each frame's graphic control extension
// (GIF89a); the endless repetition is the NETSCAPE2.0 application extension.
#include "pictures/gif_animation.h"

#include "pictures/gif_output.h"
#include "pictures/import_cell.h"

#include <algorithm>
#include <cstring>

namespace tessera {

namespace {
// Sixteen display colours, then the transparent index: a palette of 32 entries.
constexpr int AnimationColourBits = 5;
constexpr int TransparentIndex = GifDisplayColours;
constexpr int MaxDelay = 0xFFFF;
constexpr int MaxSide = 0xFFFF;

bool PutLoopForever(GifFileType* gif) {
    static const uint8_t name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const uint8_t repeat[] = {1, 0, 0}; // sub-block 1, repeat count 0: forever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
           EGifPutExtensionBlock(gif, sizeof name, name) != GIF_ERROR &&
           EGifPutExtensionBlock(gif, sizeof repeat, repeat) != GIF_ERROR &&
           EGifPutExtensionTrailer(gif) != GIF_ERROR;
}
} // namespace

TGifAnimation::~TGifAnimation() {
    Abandon();
}

void TGifAnimation::Abandon() {
    if (gif_) {
        int code = 0;
        EGifCloseFile(gif_, &code);
        gif_ = nullptr;
    }
}

bool TGifAnimation::Begin(int width, int height, std::vector<uint8_t>& out, std::string& error) {
    Abandon();
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        error = "the picture cannot be stored as GIF";
        return false;
    }
    out.clear();
    gif_ = OpenGifInto(out, error);
    if (!gif_)
        return false;
    EGifSetGifVersion(gif_, true);
    ColorMapObject* map = MakeDisplayColourMap(1 << AnimationColourBits);
    const bool ok =
        map && EGifPutScreenDesc(gif_, width, height, AnimationColourBits, 0, map) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!ok || !PutLoopForever(gif_)) {
        error = "GIF encoding failed";
        Abandon();
        return false;
    }
    canvas_ = TColourImage();
    canvas_.Resize(width, height);
    pending_ = TPending();
    framesWritten_ = 0;
    return true;
}

bool TGifAnimation::Changed(const TColourImage& image, int& left, int& top, int& right,
                            int& bottom) const {
    const int width = image.Width();
    top = 0;
    while (top < image.Height() &&
           std::memcmp(image.Row(top), canvas_.Row(top), sizeof(uint32_t) * width) == 0)
        ++top;
    if (top == image.Height())
        return false;
    bottom = image.Height();
    while (std::memcmp(image.Row(bottom - 1), canvas_.Row(bottom - 1), sizeof(uint32_t) * width) ==
           0)
        --bottom;
    left = width;
    right = 0;
    for (int y = top; y < bottom; ++y) {
        const uint32_t* a = image.Row(y);
        const uint32_t* b = canvas_.Row(y);
        int x = 0;
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        int r = width;
        while (r > right && a[r - 1] == b[r - 1])
            --r;
        right = std::max(right, r);
    }
    return true;
}

bool TGifAnimation::AddFrame(const TColourImage& image, int delay, std::string& error) {
    if (!gif_ || image.Width() != canvas_.Width() || image.Height() != canvas_.Height()) {
        error = "the frame does not fit the animation";
        return false;
    }
    delay = std::clamp(delay, 0, MaxDelay);
    int left = 0, top = 0, right = 0, bottom = 0;
    const bool first = framesWritten_ == 0 && !pending_.present;
    if (!first && !Changed(image, left, top, right, bottom)) {
        pending_.delay = std::min(pending_.delay + delay, MaxDelay);
        return true;
    }
    if (first) {
        right = image.Width();
        bottom = image.Height();
    }
    if (!WritePending()) {
        error = "GIF encoding failed";
        return false;
    }
    TPending& p = pending_;
    p = {left, top, right - left, bottom - top, {}, delay, true};
    p.indexes.resize(static_cast<size_t>(p.width) * p.height);
    uint8_t* out = p.indexes.data();
    uint32_t lastColour = image.At(left, top);
    int lastIndex = NearestPaletteIndex(lastColour);
    for (int y = top; y < bottom; ++y) {
        const uint32_t* now = image.Row(y);
        uint32_t* before = canvas_.Row(y);
        for (int x = left; x < right; ++x) {
            if (!first && now[x] == before[x]) {
                *out++ = TransparentIndex;
                continue;
            }
            if (now[x] != lastColour) {
                lastColour = now[x];
                lastIndex = NearestPaletteIndex(lastColour);
            }
            *out++ = static_cast<uint8_t>(lastIndex);
            before[x] = now[x];
        }
    }
    return true;
}

bool TGifAnimation::AddPart(const TColourImage& part, int left, int top, int delay,
                            std::string& error) {
    if (!gif_) {
        error = "the frame does not fit the animation";
        return false;
    }
    TColourImage whole = canvas_;
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            if (whole.Contains(left + x, top + y))
                whole.Set(left + x, top + y, part.At(x, y));
    return AddFrame(whole, delay, error);
}

bool TGifAnimation::WritePending() {
    if (!pending_.present)
        return true;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = pending_.delay;
    control.TransparentColor = framesWritten_ == 0 ? NO_TRANSPARENT_COLOR : TransparentIndex;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
            GIF_ERROR ||
        EGifPutImageDesc(gif_, pending_.left, pending_.top, pending_.width, pending_.height, false,
                         nullptr) == GIF_ERROR)
        return false;
    for (int y = 0; y < pending_.height; ++y)
        if (EGifPutLine(gif_, pending_.indexes.data() + static_cast<size_t>(y) * pending_.width,
                        pending_.width) == GIF_ERROR)
            return false;
    ++framesWritten_;
    pending_.present = false;
    return true;
}

bool TGifAnimation::Finish(std::string& error) {
    if (!gif_) {
        error = "GIF encoding failed";
        return false;
    }
    const bool written = WritePending();
    GifFileType* gif = gif_;
    gif_ = nullptr;
    return CloseGif(gif, written, error);
}

} // namespace tessera
