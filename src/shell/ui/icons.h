// The editor's own tool bar pictures, drawn in code on a 24 x 24 grid: dark outlines, one blue
// accent, and the Spectrum's colours wherever a command is about colour.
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
QIcon DisableSelection();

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
