// The codes of the drawing tools, as the tool bar's buttons set them.
#pragma once

namespace tessera {

enum TToolCode : int {
    SelectorTool = 0,
    FreehandTool = 1,
    FreehandLineTool = 2,
    LineTool = 3,
    EllipseTool = 4,
    RectangleTool = 5,
    RoundRectangleTool = 6,
    PipetteTool = 7,
    SprayTool = 8,
    FillTool = 9,
    RubberTool = 10,
    WindowsTextTool = 11,
    PolygonTool = 12,
    CentredCircleTool = 13,
    SymmetricalTriangleTool = 14,
    TriangleTool = 15,
    ParallelogramTool = 16,
    EqualTriangleTool = 17,
    SquareTool = 18,
    CurveTool = 19,
    PixelInverterTool = 20,
    AttributeInverterTool = 21,
    InvisibleInverterTool = 22,
    Select8x8Tool = 23,
    SinclairTextTool = 24,
};

constexpr int ToolCodeCount = 25;

// What the Edit menu calls a step the tool made ("Undo Line").
constexpr const char* ToolEditName(int code) {
    constexpr const char* Names[ToolCodeCount] = {"Selection",
                                                  "Freehand",
                                                  "Freehand Line",
                                                  "Line",
                                                  "Ellipse",
                                                  "Rectangle",
                                                  "Rounded Rectangle",
                                                  "Pipette",
                                                  "Spray",
                                                  "Fill",
                                                  "Rubber",
                                                  "Text",
                                                  "Polygon",
                                                  "Circle",
                                                  "Symmetrical Triangle",
                                                  "Triangle",
                                                  "Parallelogram",
                                                  "Equilateral Triangle",
                                                  "Square",
                                                  "Curve",
                                                  "Invert Pixels",
                                                  "Invert Colours",
                                                  "Invert Cells",
                                                  "Selection",
                                                  "Text"};
    return code >= 0 && code < ToolCodeCount ? Names[code] : "Drawing";
}

constexpr bool IsInverterTool(int code) {
    return code >= PixelInverterTool && code <= InvisibleInverterTool;
}

} // namespace tessera
