#include "shell/ui/tool_table.h"

#include "shell/ui/icons.h"

#include <array>

namespace tessera {

namespace {

using C = TToolCursor;

const std::array<TToolButtonInfo, ToolCodeCount> Table = {{
    {SelectorTool, "selector_toolbutton", "enables the rectangular selector", 2500, C::Cross,
     icons::Selector},
    {Select8x8Tool, "select8x8_toolbutton", "selects an attribute-compatible 8x8-pixels area", 2510,
     C::Cross, icons::Select8x8},
    {FreehandTool, "freehand_toolbutton", "enables the freehand tool", 2520, C::Pen,
     icons::Freehand},
    {FreehandLineTool, "freeline_toolbutton", "enables the freehand and line tool", 2530, C::Pen,
     icons::FreeLine},
    {LineTool, "line_toolbutton", "enables the line tool", 2540, C::Cross, icons::Line},
    {CurveTool, "curve_Toolbutton", "enables the curve tool", 2550, C::Cross, icons::Curve},
    {EllipseTool, "ellipse_toolbutton", "enables the circle/ellipse tool", 2560, C::Cross,
     icons::Ellipse},
    {CentredCircleTool, "circle_toolbutton", "enables the centered circle tool", 2570, C::Cross,
     icons::Circle},
    {EqualTriangleTool, "equaltriangle_toolbutton", "enables the equal edged triangle tool", 2580,
     C::Cross, icons::EqualTriangle},
    {TriangleTool, "triangle_toolbutton", "enables the triangle tool", 2590, C::Cross,
     icons::Triangle},
    {SymmetricalTriangleTool, "symtriangle_toolbutton", "enables the symmetrical triangle tool",
     2600, C::Cross, icons::SymTriangle},
    {ParallelogramTool, "parallelogram_toolbutton", "enables the parallelogram tool", 2610,
     C::Cross, icons::Parallelogram},
    {RectangleTool, "rectangle_toolbutton", "enables the rectangle tool", 2620, C::Cross,
     icons::Rectangle},
    {RoundRectangleTool, "roundrectangle_toolbutton", "enables the rounded rectangle tool", 2630,
     C::Cross, icons::RoundRectangle},
    {SquareTool, "square_toolbutton", "enables the square tool", 2640, C::Cross, icons::Square},
    {PolygonTool, "polygon_toolbutton", "enables the polygon tool", 2650, C::Cross, icons::Polygon},
    {PipetteTool, "pipette_toolbutton", "reads the colour attributes of a pixel position", 2660,
     C::Pipette, icons::Pipette},
    {SprayTool, "spray_toolbutton", "enables the spray tool", 2670, C::Spray, icons::Spray},
    {FillTool, "fill_toolbutton", "fills the selected area with pixels and/or attributes", 2680,
     C::Fill, icons::Fill},
    {RubberTool, "rubber_toolbutton", "wipes out pixels", 2690, C::Rubber, icons::Rubber},
    {WindowsTextTool, "text_toolbutton", "sets text in an installed font on the picture", 2700,
     C::Cross, icons::WindowsText},
    {SinclairTextTool, "sinclairtext_toolbutton", "sets Sinclair text on the picture", 2710,
     C::Arrow, icons::SinclairText},
    {AttributeInverterTool, "attrinverter_toolbutton", "enables the attributes inverter", 2720,
     C::Pen, icons::AttrInverter},
    {PixelInverterTool, "pixelinverter_toolbutton", "enables the pixels inverter (8x8 pixels)",
     2730, C::Pen, icons::PixelInverter},
    {InvisibleInverterTool, "invisibleinverter_toolbutton",
     "enables the invisible pixels and attributes inverter", 2740, C::Pen,
     icons::InvisibleInverter},
}};

} // namespace

std::span<const TToolButtonInfo> ToolButtons() {
    return Table;
}

const TToolButtonInfo* FindTool(int code) {
    for (const TToolButtonInfo& tool : Table)
        if (tool.code == code)
            return &tool;
    return nullptr;
}

} // namespace tessera
