// The buttons of the drawing-tool bar in their order: tool code, control name, hint, help
// context number, cursor and picture.
#pragma once
#include "model/ui/tool_cursors.h"
#include "tools/tool_codes.h"

#include <QIcon>
#include <span>

namespace tessera {

struct TToolButtonInfo {
    TToolCode code;
    const char* name;
    const char* hint;
    int helpContext;
    TToolCursor cursor;
    QIcon (*icon)();
};

constexpr TToolCode InitialTool = FreehandTool;

std::span<const TToolButtonInfo> ToolButtons();
// The row of a tool code; nullptr for a code that is no tool.
const TToolButtonInfo* FindTool(int code);

} // namespace tessera
