#include "model/display_state.h"

namespace tessera {

int DisplayDepthLevel(int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 15:
        return 4;
    case 16:
        return 5;
    case 24:
        return 6;
    case 32:
        return 7;
    default:
        return 0;
    }
}

TPoint SnapPoint(int x, int y, int zoom, int raster) {
    if (zoom < 1)
        zoom = 1;
    if (raster < 1)
        raster = 1;
    return {((x / zoom) / raster) * raster, ((y / zoom) / raster) * raster};
}

} // namespace tessera
