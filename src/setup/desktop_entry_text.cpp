#include "setup/desktop_entry_text.h"

namespace tessera::setup {

namespace {
struct TEscape {
    char plain;
    char code;
    bool written; // blanks are stored as they are, though \s is read
};
constexpr TEscape Escapes[] = {
    {'\\', '\\', true}, {'\n', 'n', true}, {'\t', 't', true}, {'\r', 'r', true}, {' ', 's', false}};
} // namespace

std::string DesktopQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

std::string DesktopString(const std::string& value) {
    std::string stored;
    for (char c : value) {
        char code = 0;
        for (const TEscape& escape : Escapes)
            if (escape.written && escape.plain == c)
                code = escape.code;
        if (code != 0)
            stored += {'\\', code};
        else
            stored += c;
    }
    return stored;
}

std::string DesktopUnescaped(const std::string& stored) {
    std::string value;
    for (size_t i = 0; i < stored.size(); ++i) {
        char c = stored[i];
        if (c == '\\' && i + 1 < stored.size()) {
            for (const TEscape& escape : Escapes)
                if (escape.code == stored[i + 1]) {
                    c = escape.plain;
                    ++i;
                    break;
                }
        }
        value += c;
    }
    return value;
}

} // namespace tessera::setup
