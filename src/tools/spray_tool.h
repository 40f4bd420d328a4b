// The spray: bursts of ink pixels around every position while the button is held.
#pragma once
#include "common/mono_bitmap.h"
#include "tools/tool.h"

#include <random>

namespace tessera {

class TEdit;

// 2s ink pixels at (p.x + dx, p.y + dy) with dy, dx = R(2s) - s, dy drawn first; R(n) is
// 0..n-1 from the generator. Always ink, whatever the inverse mode and button.
void SprayBurst(TMonoBitmap& layer, TPoint p, int size, std::mt19937& random);

class TSprayTool : public TTool {
public:
    void Press(TDocument& document, TPoint p) override;
    void Move(TDocument& document, TPoint p) override;

private:
    void Burst(TDocument& document, TEdit edit, TPoint p) const;
};

} // namespace tessera
