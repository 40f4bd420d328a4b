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
// letter that ends it decides how the value is read. Tokens are taken one at a time from the
// template, so that parsing allocates nothing for them.
class TTokenizer {
public:
    explicit TTokenizer(std::string_view format) : format_(format) {}
    // The token at the current place; false at the end of the template.
    bool Peek(TToken& token) const {
        size_t end;
        return Scan(token, end);
    }
    bool Next(TToken& token) {
        size_t end;
        if (!Scan(token, end))
            return false;
        at_ = end;
        return true;
    }

private:
    static bool StartsConversion(std::string_view format, size_t i) {
        return format[i] == '%' && i + 1 < format.size() && IsConversionChar(format[i + 1]);
    }
    bool Scan(TToken& token, size_t& end) const {
        if (at_ >= format_.size())
            return false;
        if (StartsConversion(format_, at_)) {
            end = at_ + 1;
            while (end < format_.size() && IsConversionChar(format_[end]))
                ++end;
            token = {format_.substr(at_, end - at_), true, format_[end - 1]};
            return true;
        }
        end = at_ + 1;
        while (end < format_.size() && !StartsConversion(format_, end))
            ++end;
        token = {format_.substr(at_, end - at_), false, 0};
        return true;
    }

    std::string_view format_;
    size_t at_ = 0;
};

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
    TTokenizer tokens(format);
    TToken token;
    bool first = true;
    std::string value;
    while (!text.empty() && tokens.Next(token)) {
        if (!token.conversion) {
            if (text.substr(0, token.text.size()) != token.text)
                return false;
            text.remove_prefix(token.text.size());
            continue;
        }
        bool ok;
        TToken following;
        if (token.letter == 's') {
            if (tokens.Peek(following) && !following.conversion) {
                const size_t at = text.rfind(following.text);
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
    return !tokens.Peek(token);
}

int ParsePause(const std::string& text) {
    std::string values;
    ParseByFormat("%d ms", text, values);
    return values.empty() ? -1 : TrimStrToIntDef(values, -1);
}

std::string_view ValueView(std::string_view values, int n) {
    if (n < 1 || values.empty())
        return {};
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        start = values.find(ValueSeparator, start);
        if (start == std::string_view::npos)
            return {};
        ++start;
    }
    return values.substr(start, values.find(ValueSeparator, start) - start);
}

std::string ValueAt(const std::string& values, int n) {
    return std::string(ValueView(values, n));
}

int ValueNumber(const std::string& values, int n, int def) {
    return TrimStrToIntDef(ValueView(values, n), def);
}

} // namespace tessera
