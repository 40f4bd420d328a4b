// Text taken from a file, made safe to print on a terminal: control characters in it could
// retitle, recolour or reprogram the user's terminal, and a TAB or line break would forge the
// columns and rows of a listing.
#pragma once
#include <string>
#include <string_view>

namespace tessera {

// How the terminal reads the bytes it is sent.
enum class TTerminalText {
    // Characters as UTF-8 sequences; a lone byte from 0x80 up is no character at all.
    Utf8,
    // One byte a character (ISO 8859 and the like), where 0x80 to 0x9F are the C1 controls:
    // 0x9B alone starts a control sequence.
    EightBit,
};

// The text with every C0 control, DEL and C1 control replaced by '?'. For a UTF-8 terminal the
// C1 controls are U+0080 to U+009F, and every byte that is not part of a well-formed sequence
// is replaced too; for an 8-bit terminal they are the bytes 0x80 to 0x9F.
std::string PrintableText(std::string_view text, TTerminalText terminal);

} // namespace tessera
