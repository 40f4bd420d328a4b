// Rolling and scrolling: moving the pixels or the attribute cells of the area target by one
// step in one of eight directions. Rolling wraps what leaves one side in at the other;
// scrolling fills with paper or the current drawing attribute.
#pragma once
#include "tools/document.h"

namespace tessera {

// dx and dy in -1..1: west/east and north/south; a diagonal has both.
struct TRollDirection {
    int dx = 0;
    int dy = 0;
};

struct TRollSettings {
    bool scrolling = false;
    bool pixels = true;
    bool colours = false;
};

// One step of the roll tool window: with pixels and colours both on, 8 pixel moves and one
// cell move, so pixels and attributes stay aligned. One undo snapshot covers the whole step;
// a single render follows.
void RollStep(TDocument& document, TRollDirection direction, const TRollSettings& settings);

} // namespace tessera
