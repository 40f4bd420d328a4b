// The line and shape tools: line, ellipse, rectangle, rounded rectangle, centred circle,
// equal edged triangle and square take two points by one drag; the triangle, symmetrical
// triangle and parallelogram three, the curve four, by further press-drag-releases; the
// polygon one vertex per press-drag-release until a press-release on the last vertex.
#pragma once
#include "tools/tool.h"

namespace tessera {

class TShapeTool : public TTool {
public:
    explicit TShapeTool(int code) : code_(code) {}

    void Press(TDocument& document, TPoint p) override;
    void Move(TDocument& document, TPoint p) override;
    void Release(TDocument& document, TPoint p) override;
    void DrawPreview(const TDocument& document, TDisplayRegion& display) const override;

private:
    bool IsTwoPointShape() const;
    bool ReadyToCommit(const TDocument& document) const;
    void Commit(TDocument& document) const;

    int code_;
};

} // namespace tessera
