// The mouse cursors of the drawing tools: two from the platform, five drawn here.
#pragma once
#include <QCursor>

namespace tessera {

enum class TToolCursor { Cross, Arrow, Pen, Pipette, Spray, Fill, Rubber };

QCursor ToolCursor(TToolCursor kind);

} // namespace tessera
