#include "common/printable_text.h"

#include <cstdint>

namespace tessera {

namespace {

constexpr char Replacement = '?';
constexpr uint8_t Delete = 0x7F;
constexpr uint32_t FirstC1 = 0x80, LastC1 = 0x9F;

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of text (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF) and its code point; 0 when there is none.
size_t SequenceAt(std::string_view text, uint32_t& codePoint) {
    const auto lead = static_cast<uint8_t>(text[0]);
    size_t length = 0;
    uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (!IsContinuation(byte))
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < lowest || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

bool IsControl(uint32_t character) {
    return character < 0x20 || character == Delete || (character >= FirstC1 && character <= LastC1);
}

} // namespace

std::string PrintableText(std::string_view text, TTerminalText terminal) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<uint8_t>(text[0]);
        size_t length = 1;
        uint32_t character = byte;
        if (terminal == TTerminalText::Utf8 && byte >= 0x80)
            length = SequenceAt(text, character);
        if (length == 0 || IsControl(character)) {
            out += Replacement;
            length = length == 0 ? 1 : length;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

} // namespace tessera
