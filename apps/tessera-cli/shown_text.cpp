// Text from a file as the terminal of this program may show it.
#include "cli_commands.h"
#include "common/printable_text.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace tessera::cli {

namespace {

// The terminal is taken to read what the user's locale says.
TTerminalText LocaleTerminal() {
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, "C");
    return utf8 ? TTerminalText::Utf8 : TTerminalText::EightBit;
}

} // namespace

std::string Shown(std::string_view text) {
    static const TTerminalText terminal = LocaleTerminal();
    return PrintableText(text, terminal);
}

} // namespace tessera::cli
