// The small images of the block list (one per block kind) and of the window's tool buttons,
// drawn in code.
#pragma once
#include <QIcon>

namespace tessera {

// The icon of a block kind 0..74; kinds of one family share a colour, each has its own mark.
QIcon BlockKindIcon(int kind);

enum class TToolIcon {
    ProgramHeader,
    ScreenHeader,
    ProgramBlock,
    VariablesBlock,
    ScreenBlock,
    Delete,
    MoveDown,
    MoveUp,
    Replay
};
QIcon ToolIcon(TToolIcon icon);

} // namespace tessera
