#include "shell/settings_fill_pattern.h"

#include "common/korvane.h"

namespace tessera {

std::string FillPatternText(const TFillPatternWords& pattern) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(FillPatternTextLength);
    for (const uint16_t word : pattern)
        for (int shift = 12; shift >= 0; shift -= 4)
            text.push_back(digits[(word >> shift) & 0xF]);
    return text;
}

bool ParseFillPatternText(const std::string& text, TFillPatternWords& pattern) {
    if (text.size() != FillPatternTextLength)
        return false;
    TFillPatternWords parsed{};
    for (size_t i = 0; i < parsed.size(); ++i) {
        const int64_t word = HexToInt64(text.substr(i * 4, 4));
        if (word < 0)
            return false;
        parsed[i] = static_cast<uint16_t>(word);
    }
    pattern = parsed;
    return true;
}

} // namespace tessera
