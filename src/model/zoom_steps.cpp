#include "model/zoom_steps.h"

#include "model/display_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessera {

namespace {

// Past the list the steps grow by about a quarter, as the pixels are large by then.
constexpr std::array<int, 11> ZoomSteps = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, MaxZoom};
static_assert(ZoomSteps[MaxListZoom - 1] == MaxListZoom);

} // namespace

bool IsZoomStep(int zoom) {
    return std::find(ZoomSteps.begin(), ZoomSteps.end(), zoom) != ZoomSteps.end();
}

int NextZoomStep(int zoom, TZoomDirection direction) {
    if (direction == TZoomDirection::In) {
        const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom);
        return next == ZoomSteps.end() ? ZoomSteps.back() : *next;
    }
    const auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom);
    return next == ZoomSteps.begin() ? ZoomSteps.front() : *(next - 1);
}

int FitZoom(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight) {
    int fit = ZoomSteps.front();
    for (const int step : ZoomSteps)
        if (pictureWidth * step <= viewWidth && pictureHeight * step <= viewHeight)
            fit = step;
    return fit;
}

int ScrollKeepingPoint(int canvasOffset, int cursor, int oldZoom, int newZoom) {
    // The picture position under the cursor, in fractions of a pixel, lands on the same
    // view position at the new zoom.
    const double picturePosition = double(cursor - canvasOffset) / std::max(oldZoom, 1);
    return static_cast<int>(std::lround(picturePosition * newZoom - cursor));
}

} // namespace tessera
