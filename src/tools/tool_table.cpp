#include "tools/tool_table.h"

#include "tools/cell_inverter_tool.h"
#include "tools/fill_tool.h"
#include "tools/freehand_tool.h"
#include "tools/pipette_tool.h"
#include "tools/selector_tool.h"
#include "tools/shape_tool.h"
#include "tools/spray_tool.h"
#include "tools/tool_codes.h"

namespace tessera {

TToolTable::TToolTable() {
    for (int code : {SelectorTool, Select8x8Tool})
        Register(code, std::make_unique<TSelectorTool>(code == Select8x8Tool));
    for (int code : {FreehandTool, FreehandLineTool, RubberTool})
        Register(code, std::make_unique<TFreehandTool>(code));
    for (int code : {LineTool, EllipseTool, RectangleTool, RoundRectangleTool, PolygonTool,
                     CentredCircleTool, SymmetricalTriangleTool, TriangleTool, ParallelogramTool,
                     EqualTriangleTool, SquareTool, CurveTool})
        Register(code, std::make_unique<TShapeTool>(code));
    Register(PipetteTool, std::make_unique<TPipetteTool>());
    Register(SprayTool, std::make_unique<TSprayTool>());
    Register(FillTool, std::make_unique<TFillTool>());
    for (int code : {PixelInverterTool, AttributeInverterTool, InvisibleInverterTool})
        Register(code, std::make_unique<TCellInverterTool>(code));
}

void TToolTable::Register(int code, std::unique_ptr<TTool> tool) {
    if (code >= 0 && code < static_cast<int>(tools_.size()))
        tools_[static_cast<size_t>(code)] = std::move(tool);
}

TTool* TToolTable::Find(int code) const {
    if (code < 0 || code >= static_cast<int>(tools_.size()))
        return nullptr;
    return tools_[static_cast<size_t>(code)].get();
}

} // namespace tessera
