#include "tools/pipette_tool.h"

#include "tools/document.h"

namespace tessera {

void TPipetteTool::Press(TDocument& document, TPoint p) {
    const uint8_t a =
        document.Picture().AttributeAt(p.x / 8, document.Picture().AttributeRowOf(p.y));
    document.SetDrawingColours({InkOf(a), PaperOf(a), BrightOf(a), FlashOf(a)});
}

} // namespace tessera
