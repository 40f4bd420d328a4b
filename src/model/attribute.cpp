#include "model/attribute.h"

namespace tessera {

const char* ColourName(int colour) {
    static const char* const names[] = {"Black", "Blue", "Red",    "Magenta",
                                        "Green", "Cyan", "Yellow", "White"};
    return colour >= 0 && colour < 8 ? names[colour] : "Transparent";
}

std::string DescribeAttribute(int ink, int paper, int bright, int flash, bool full) {
    const int values[4] = {ink, paper, bright, flash};
    const char* const labels[4] = {"ink:", "paper:", "bright:", "flash:"};
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (!full && values[i] == -1)
            continue;
        if (!text.empty())
            text += ", ";
        text += labels[i] + std::to_string(values[i] == -1 ? 8 : values[i]);
    }
    return text.empty() ? " " : text;
}

} // namespace tessera
