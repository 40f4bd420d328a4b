// Freehand (draws while the button is held), freehand-and-line (keeps its chain so the next
// press joins it with a straight line; a press-release on the chain's end finishes it) and
// the rubber (an 8-pixel paper pen).
#pragma once
#include "tools/tool.h"

namespace tessera {

class TEdit;

constexpr int RubberWidth = 8;

class TFreehandTool : public TTool {
public:
    explicit TFreehandTool(int code) : code_(code) {}

    void Press(TDocument& document, TPoint p) override;
    void Move(TDocument& document, TPoint p) override;
    void Release(TDocument& document, TPoint p) override;

private:
    // The segment between the last two points, on the pixels (when Pixels is on) and on the
    // mask; the edit colours the cells.
    void DrawLastSegment(const TDocument& document, TEdit& edit) const;

    int code_;
};

} // namespace tessera
