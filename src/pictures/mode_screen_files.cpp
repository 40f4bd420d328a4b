#include "pictures/mode_screen_files.h"

#include "common/byte_reader.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr size_t BitmapSize = 6144;

struct TLayoutFacts {
    TModeScreenLayout layout;
    size_t size;
    const char* name;
    TScreenMode mode;
};

constexpr TLayoutFacts Layouts[] = {
    {TModeScreenLayout::Multicolour,
     MulticolourFileSize,
     "8x1 multicolour (MLT)",
     {TCellHeight::One, TColourModel::Standard, 0}},
    {TModeScreenLayout::Interlace,
     InterlaceFileSize,
     "8x2 multicolour (IFL)",
     {TCellHeight::Two, TColourModel::Standard, 0}},
    {TModeScreenLayout::TimexHiColour,
     MulticolourFileSize,
     "Timex hi-colour",
     {TCellHeight::One, TColourModel::Standard, 0}},
    {TModeScreenLayout::TimexHiRes, HiResFileSize, "Timex hi-res", HiResMode},
    {TModeScreenLayout::UlaPlus,
     UlaPlusScreenSize,
     "ULAplus screen",
     {TCellHeight::Eight, TColourModel::UlaPlus, 0}},
};

const TLayoutFacts& Facts(TModeScreenLayout layout) {
    return *std::find_if(std::begin(Layouts), std::end(Layouts),
                         [layout](const TLayoutFacts& f) { return f.layout == layout; });
}

// Where the attribute of pixel row y, column x lies after the bitmap.
size_t AttributeOffset(TModeScreenLayout layout, int y, int x) {
    switch (layout) {
    case TModeScreenLayout::TimexHiColour:
        return static_cast<size_t>(ScreenRowOffset(y) + x);
    case TModeScreenLayout::Interlace:
        return static_cast<size_t>(y / 2 * 32 + x);
    default:
        return static_cast<size_t>(y * 32 + x);
    }
}

void ReadBitmap(std::span<const uint8_t> bitmap, TMonoBitmap& pixels, int column0, int step) {
    for (int y = 0; y < ScreenHeight; ++y) {
        uint8_t* row = pixels.Row(y);
        for (int c = 0; c < 32; ++c)
            row[column0 + c * step] = static_cast<uint8_t>(~bitmap[ScreenRowOffset(y) + c]);
    }
}

void WriteBitmap(const TMonoBitmap& pixels, int column0, int step, uint8_t* out) {
    for (int y = 0; y < ScreenHeight; ++y) {
        const uint8_t* row = pixels.Row(y);
        for (int c = 0; c < 32; ++c)
            out[ScreenRowOffset(y) + c] = static_cast<uint8_t>(~row[column0 + c * step]);
    }
}

// The picture with the layout's cell height when its own cells split into them exactly.
bool SplitInto(const TSpectrumPicture& picture, const TScreenMode& mode, TSpectrumPicture& out) {
    const TScreenMode& own = picture.Mode;
    if (own.colours != mode.colours || CellLines(own.cellHeight) % CellLines(mode.cellHeight) != 0)
        return false;
    out = picture;
    ChangeCellHeight(out, mode.cellHeight);
    return true;
}

} // namespace

size_t ModeScreenSize(TModeScreenLayout layout) {
    return Facts(layout).size;
}

TScreenMode ModeScreenMode(TModeScreenLayout layout) {
    return Facts(layout).mode;
}

bool ReadModeScreen(TModeScreenLayout layout, std::span<const uint8_t> bytes,
                    TSpectrumPicture& picture, std::string& message) {
    const TLayoutFacts& facts = Facts(layout);
    TByteReader reader(bytes);
    if (bytes.size() != facts.size) {
        message = std::string("illegal ") + facts.name + " file format (wrong file size)";
        return false;
    }
    TSpectrumPicture decoded;
    std::span<const uint8_t> first, second;
    if (layout == TModeScreenLayout::TimexHiRes) {
        uint8_t port = 0;
        reader.Bytes(BitmapSize, first);
        reader.Bytes(BitmapSize, second);
        reader.U8(port);
        TScreenMode mode = HiResMode;
        mode.hiResInk = static_cast<uint8_t>((port >> 3) & 7);
        decoded.NewPicture(HiResWidth, ScreenHeight, mode);
        ReadBitmap(first, decoded.Pixels, 0, 2);
        ReadBitmap(second, decoded.Pixels, 1, 2);
    } else if (layout == TModeScreenLayout::UlaPlus) {
        std::span<const uint8_t> screen, palette;
        reader.Bytes(ScreenImageSize, screen);
        reader.Bytes(UlaPlusEntries, palette);
        DecodeScreen6912(screen, decoded);
        decoded.Mode = facts.mode;
        std::copy(palette.begin(), palette.end(), decoded.Palette.begin());
    } else {
        reader.Bytes(BitmapSize, first);
        reader.Bytes(reader.Remaining(), second);
        decoded.NewPicture(ScreenWidth, ScreenHeight, facts.mode);
        ReadBitmap(first, decoded.Pixels, 0, 1);
        for (int y = 0; y < ScreenHeight; y += decoded.CellHeight())
            for (int x = 0; x < 32; ++x)
                decoded.SetAttributeAt(x, decoded.AttributeRowOf(y),
                                       second[AttributeOffset(layout, y, x)]);
    }
    picture = std::move(decoded);
    return true;
}

bool WriteModeScreen(TModeScreenLayout layout, const TSpectrumPicture& picture,
                     std::vector<uint8_t>& out, std::string& message) {
    const TLayoutFacts& facts = Facts(layout);
    const int width = layout == TModeScreenLayout::TimexHiRes ? HiResWidth : ScreenWidth;
    TSpectrumPicture fitted;
    if (picture.Width() != width || picture.Height() != ScreenHeight ||
        !SplitInto(picture, facts.mode, fitted)) {
        message = std::string("Only a ") + std::to_string(width) + "x192 picture in " +
                  DescribeMode(facts.mode) + " mode can be saved as " + facts.name +
                  " file! Please choose another format.";
        return false;
    }
    out.assign(facts.size, 0);
    if (layout == TModeScreenLayout::TimexHiRes) {
        WriteBitmap(fitted.Pixels, 0, 2, out.data());
        WriteBitmap(fitted.Pixels, 1, 2, out.data() + BitmapSize);
        out.back() = static_cast<uint8_t>(((fitted.Mode.hiResInk & 7) << 3) | HiResPortMode);
    } else if (layout == TModeScreenLayout::UlaPlus) {
        std::array<uint8_t, ScreenImageSize> screen{};
        EncodeScreen6912(fitted.Pixels, fitted.Attributes, screen);
        std::copy(screen.begin(), screen.end(), out.begin());
        std::copy(fitted.Palette.begin(), fitted.Palette.end(), out.begin() + ScreenImageSize);
    } else {
        WriteBitmap(fitted.Pixels, 0, 1, out.data());
        for (int y = 0; y < ScreenHeight; y += fitted.CellHeight())
            for (int x = 0; x < 32; ++x)
                out[BitmapSize + AttributeOffset(layout, y, x)] =
                    fitted.AttributeAt(x, fitted.AttributeRowOf(y));
    }
    return true;
}

} // namespace tessera
