// The main window's tool bar pictures, drawn with the editor's icon kit (icon_painting.h); the
// selection pictures the main tool bar shares with the selection tools window are in
// tools/ui/selection_icons.h.
#pragma once
#include <QIcon>

namespace tessera::icons {

// Main tool bar.
QIcon OpenFile();
QIcon NewFile();
QIcon SaveFile();
QIcon ShowFileList();
QIcon Undo();
QIcon Redo();
QIcon Copy();
QIcon Paste();
QIcon Cut();
QIcon Raster8();
QIcon DrawPixels();
QIcon FillPixels();
QIcon Inverse();
QIcon Flashing();
QIcon ColourGrid();
QIcon Colours();

// Drawing tools.
QIcon Selector();
QIcon Select8x8();
QIcon Freehand();
QIcon FreeLine();
QIcon Line();
QIcon Curve();
QIcon Ellipse();
QIcon Circle();
QIcon EqualTriangle();
QIcon Triangle();
QIcon SymTriangle();
QIcon Parallelogram();
QIcon Rectangle();
QIcon RoundRectangle();
QIcon Square();
QIcon Polygon();
QIcon Pipette();
QIcon Spray();
QIcon Fill();
QIcon Rubber();
QIcon WindowsText();
QIcon SinclairText();
QIcon AttrInverter();
QIcon PixelInverter();
QIcon InvisibleInverter();
QIcon ContextHelp();

// Style palettes and area operations.
QIcon LineStyle();
QIcon LineThickness();
QIcon SprayWidth();
QIcon FillStyle();
QIcon SelectionTools();
QIcon InvertArea();
QIcon EraseArea();
QIcon FlipHorizontal();
QIcon FlipVertical();
QIcon InvertAttrArea();
QIcon EraseAttrArea();
QIcon FlipHorizontalAttr();
QIcon FlipVerticalAttr();
QIcon RollTools();
QIcon ChangeAttributes();

} // namespace tessera::icons
