// The cell inverters: the pixel inverter inverts a cell's 64 pixels, the attribute inverter
// exchanges its ink and paper, the invisible inverter does both so the cell looks the same.
// They work on whole cells, so the snap raster is 8 while one is current.
#pragma once
#include "tools/tool.h"

namespace tessera {

class TEdit;

class TCellInverterTool : public TTool {
public:
    explicit TCellInverterTool(int code) : code_(code) {}

    void Press(TDocument& document, TPoint p) override;
    // Each new position inverts its cell; crossing back into a cell inverts it again.
    void Move(TDocument& document, TPoint p) override;

private:
    void Apply(TEdit edit, TPoint p) const;

    int code_;
};

} // namespace tessera
