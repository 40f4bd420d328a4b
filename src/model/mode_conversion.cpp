#include "model/mode_conversion.h"

namespace tessera {

namespace {

// Every pixel twice across (wider) or each pair as one, ink winning (narrower).
TMonoBitmap ResampleAcross(const TMonoBitmap& pixels, int width) {
    TMonoBitmap out;
    out.Resize(width, pixels.Height(), true);
    const bool wider = width > pixels.Width();
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < width; ++x) {
            const bool paper =
                wider ? pixels.Get(x / 2, y) : pixels.Get(2 * x, y) && pixels.Get(2 * x + 1, y);
            out.Set(x, y, paper);
        }
    return out;
}

void ChangeWidth(TSpectrumPicture& picture, int width, const TScreenMode& mode) {
    TSpectrumPicture changed;
    if (!changed.NewPicture(width, picture.Height(), mode))
        return;
    changed.Pixels = ResampleAcross(picture.Pixels, width);
    picture = std::move(changed);
}

} // namespace

void ConvertToMode(TSpectrumPicture& picture, const TScreenMode& mode) {
    const bool wasHiRes = picture.Mode.colours == TColourModel::TimexHiRes;
    const bool toHiRes = mode.colours == TColourModel::TimexHiRes;
    if (toHiRes && !wasHiRes) {
        ChangeWidth(picture, picture.Width() * 2, mode);
        return;
    }
    if (wasHiRes && !toHiRes) {
        ChangeWidth(picture, picture.Width() / 2, mode);
        return;
    }
    ChangeCellHeight(picture, mode.cellHeight);
    if (mode.colours == TColourModel::UlaPlus && picture.Mode.colours != TColourModel::UlaPlus)
        picture.Palette = DefaultUlaPlusPalette();
    picture.Mode = mode;
}

} // namespace tessera
