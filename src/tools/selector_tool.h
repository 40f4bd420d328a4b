// The rectangular selector and the 8 x 8 selector: a drag spans the selection rectangle,
// the 8 x 8 one from cell corner to cell corner.
#pragma once
#include "tools/tool.h"

namespace tessera {

class TSelectorTool : public TTool {
public:
    explicit TSelectorTool(bool cells) : cells_(cells) {}

    void Press(TDocument& document, TPoint p) override;
    void Move(TDocument& document, TPoint p) override;
    // A rectangle with width and height becomes the selection; the point list is emptied.
    void Release(TDocument& document, TPoint p) override;
    void DrawPreview(const TDocument& document, TDisplayRegion& display) const override;

private:
    bool cells_;
};

} // namespace tessera
