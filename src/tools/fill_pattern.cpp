#include "tools/fill_pattern.h"

#include "common/korvane.h"

#include <cstdio>

namespace tessera {

std::string PatternToText(const TFillPattern& pattern) {
    std::string text;
    char group[5];
    for (uint16_t word : pattern) {
        std::snprintf(group, sizeof group, "%04X", word);
        text += group;
    }
    return text;
}

std::optional<TFillPattern> PatternFromText(std::string_view text) {
    if (text.size() != 64)
        return std::nullopt;
    TFillPattern pattern{};
    for (size_t i = 0; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return std::nullopt;
        pattern[i / 4] = static_cast<uint16_t>((pattern[i / 4] << 4) | digit);
    }
    return pattern;
}

} // namespace tessera
