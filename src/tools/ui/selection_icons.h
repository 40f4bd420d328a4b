// Pictures of the selection tools and rolling/scrolling windows, drawn with the editor's icon
// kit so they match the main tool bars. The main tool bar shares DisableSelection.
#pragma once
#include <QIcon>

namespace tessera::icons {

// Selection commands.
QIcon DisableSelection();
QIcon AdjustSelection();
QIcon FixBottomRight();
QIcon CreateOverlay();
QIcon MergeOverlay();
QIcon DeleteOverlay();
// A quarter turn clockwise per step: 1 = 90°, 2 = 180°, 3 = 270° (90° anti-clockwise).
QIcon RotateOverlay(int quarterTurns);
QIcon SaveSelection();
QIcon NewFromSelection();

// Overlay options.
QIcon FullCoveredPixels();
QIcon TransparentPixels();
QIcon InkAttribute();
QIcon PaperAttribute();
QIcon BrightAttribute();
QIcon FlashAttribute();

// Rolling and scrolling.
QIcon Rolling();
QIcon Scrolling();
QIcon RollPixels();
QIcon RollColours();
// An arrow pointing dx, dy (each -1, 0 or 1); 0, 0 is the still centre.
QIcon RollDirection(int dx, int dy);

} // namespace tessera::icons
