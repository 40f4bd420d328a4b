#include "spectrum/parse_by_format.h"

#include "common/korvane.h"

#include <cctype>

namespace tessera {

namespace {

struct TToken {
    std::string_view text;
    bool conversion = false;
    char letter = 0;
};

bool IsConversionChar(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'd' || c == 's' ||
           c == 'x';
}

// A conversion is "%" and the longest run of digits, points and the letters d, s, x; the
// letter that ends it decides how the value is read.
std::vector<TToken> Tokenize(std::string_view format) {
    std::vector<TToken> tokens;
    size_t literalStart = 0;
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%' || i + 1 >= format.size() || !IsConversionChar(format[i + 1])) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < format.size() && IsConversionChar(format[end]))
            ++end;
        if (i > literalStart)
            tokens.push_back({format.substr(literalStart, i - literalStart), false, 0});
        tokens.push_back({format.substr(i, end - i), true, format[end - 1]});
        i = end;
        literalStart = end;
    }
    if (literalStart < format.size())
        tokens.push_back({format.substr(literalStart), false, 0});
    return tokens;
}

void DropBlanks(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

bool TakeDigits(std::string_view& text, bool hex, std::string& value) {
    DropBlanks(text);
    size_t n = 0;
    const size_t limit = hex ? 4 : 9;
    while (n < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[n]))
                                   : std::isdigit(static_cast<unsigned char>(text[n]))))
        ++n;
    if (n < 1 || n > limit)
        return false;
    value.assign(text.substr(0, n));
    if (hex)
        for (char& c : value)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text.remove_prefix(n);
    return true;
}

} // namespace

bool ParseByFormat(std::string_view format, std::string_view text, std::string& values) {
    values.clear();
    const std::vector<TToken> tokens = Tokenize(format);
    bool first = true;
    size_t t = 0;
    for (; t < tokens.size() && !text.empty(); ++t) {
        const TToken& token = tokens[t];
        if (!token.conversion) {
            if (text.substr(0, token.text.size()) != token.text)
                return false;
            text.remove_prefix(token.text.size());
            continue;
        }
        std::string value;
        bool ok;
        if (token.letter == 's') {
            if (t + 1 < tokens.size() && !tokens[t + 1].conversion) {
                const size_t at = text.rfind(tokens[t + 1].text);
                ok = at != std::string_view::npos;
                if (ok) {
                    value.assign(text.substr(0, at));
                    text.remove_prefix(at);
                }
            } else {
                value.assign(text);
                text = {};
                ok = true;
            }
        } else {
            ok = TakeDigits(text, token.letter == 'x', value);
        }
        if (!ok)
            return false;
        if (!first)
            values += ValueSeparator;
        values += value;
        first = false;
    }
    return t == tokens.size();
}

int ParsePause(const std::string& text) {
    std::string values;
    ParseByFormat("%d ms", text, values);
    return values.empty() ? -1 : TrimStrToIntDef(values, -1);
}

std::string ValueAt(const std::string& values, int n) {
    return GetField(values, n, ValueSeparator);
}

int ValueNumber(const std::string& values, int n, int def) {
    return TrimStrToIntDef(ValueAt(values, n), def);
}

} // namespace tessera
