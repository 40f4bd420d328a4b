// The pipette: a press sets the drawing colours to the attribute of the cell under it.
#pragma once
#include "tools/tool.h"

namespace tessera {

class TPipetteTool : public TTool {
public:
    void Press(TDocument& document, TPoint p) override;
};

} // namespace tessera
