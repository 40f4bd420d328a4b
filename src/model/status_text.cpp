#include "model/status_text.h"

#include <algorithm>
#include <cstdio>

namespace tessera {

std::string PositionText(TPoint p) {
    return "X=" + std::to_string(p.x) + "  Y=" + std::to_string(p.y);
}

std::string CellPositionText(TPoint p, int cellHeight) {
    return "CX=" + std::to_string(p.x / 8) + "  CY=" + std::to_string(p.y / cellHeight);
}

std::string CellInfoText(const TSpectrumPicture& picture, TPoint p, bool isCharacterSet) {
    if (isCharacterSet) {
        const int code = (p.y / 8) * 16 + (p.x / 8);
        std::string text;
        if (code == 32)
            text = "space";
        else if (code > 32 && code <= 255)
            text = std::string("\"") + static_cast<char>(code) + "\"";
        return "CHR$ " + std::to_string(code) + "  " + text;
    }
    const uint8_t a = picture.AttributeAt(p.x / 8, picture.AttributeRowOf(p.y));
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", a);
    return DescribeAttribute(InkOf(a), PaperOf(a), BrightOf(a), FlashOf(a), true) + " [" + hex +
           "h]";
}

bool IsCharacterSetFileType(const std::string& fileType) {
    std::string t = fileType;
    std::transform(t.begin(), t.end(), t.begin(), ::tolower);
    return t == "ch4" || t == "ch6" || t == "ch8" || t == "chr";
}

} // namespace tessera
