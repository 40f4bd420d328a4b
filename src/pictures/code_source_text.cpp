#include "pictures/code_source_text.h"

namespace tessera {

namespace {

constexpr size_t ValuesPerLine = 16;

std::string Value(uint8_t b, TNumberBase base, const char* hexPrefix) {
    static const char digits[] = "0123456789ABCDEF";
    if (base == TNumberBase::Decimal)
        return std::to_string(b);
    return std::string(hexPrefix) + digits[b >> 4] + digits[b & 15];
}

// The values in lines of ValuesPerLine: each line is lead, the values joined by separator,
// then tail.
std::string ValueLines(std::span<const uint8_t> bytes, TNumberBase base, const char* hexPrefix,
                       const std::string& lead, const char* separator, const char* tail) {
    std::string text;
    text.reserve(bytes.size() * 6 + bytes.size() / ValuesPerLine * lead.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const bool first = i % ValuesPerLine == 0;
        const bool last = i % ValuesPerLine == ValuesPerLine - 1 || i + 1 == bytes.size();
        text += first ? lead : separator;
        text += Value(bytes[i], base, hexPrefix);
        if (last)
            text += tail;
    }
    return text;
}

} // namespace

std::string AssemblerSource(std::span<const uint8_t> bytes, const std::string& label,
                            const std::string& comment, const TSourceTextStyle& style) {
    const std::string lead =
        std::string("    ") + (style.directive == TAsmDirective::Defb ? "defb" : "db") + " ";
    return "; " + comment + "\n" + label + ":\n" +
           ValueLines(bytes, style.base, "$", lead, ",", "\n");
}

std::string CHeaderSource(std::span<const uint8_t> bytes, const std::string& label,
                          const std::string& comment, const TSourceTextStyle& style) {
    return "/* " + comment + " */\nconst unsigned char " + label + "[] = {\n" +
           ValueLines(bytes, style.base, "0x", "    ", ", ", ",\n") + "};\n";
}

} // namespace tessera
