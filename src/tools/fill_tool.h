// The fill tool: a flood fill from the press position with solid ink or paper, or with the
// fill pattern when Filling is on; only cells in which a pixel changed are coloured, and with
// Pixels off the fill only finds those cells.
#pragma once
#include "tools/tool.h"

namespace tessera {

class TFillTool : public TTool {
public:
    void Press(TDocument& document, TPoint p) override;
};

} // namespace tessera
