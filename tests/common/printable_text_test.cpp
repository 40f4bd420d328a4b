// Text from files printed on a terminal: no control character of either terminal kind gets
// through, and ordinary text of each kind is left as it is.
#include "common/printable_text.h"

#include <gtest/gtest.h>

using namespace tessera;

TEST(PrintableText, ControlsBecomeQuestionMarksForEachTerminal) {
    constexpr auto Utf8 = TTerminalText::Utf8;
    constexpr auto EightBit = TTerminalText::EightBit;
    const struct {
        const char* name;
        std::string text;
        TTerminalText terminal;
        std::string shown;
    } cases[] = {
        {"plain", "Manic Miner 1.0", Utf8, "Manic Miner 1.0"},
        {"title change", "\x1b]0;owned\x07x", Utf8, "?]0;owned?x"},
        {"tab and line breaks", "a\tb\nc\rd", EightBit, "a?b?c?d"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), EightBit, "a?b?"},
        {"8-bit CSI",
         "\x9b"
         "31m",
         EightBit, "?31m"},
        {"all of C1 on an 8-bit terminal", "\x80\x8f\x9f", EightBit, "???"},
        {"Latin-1 letters", "caf\xe9 \xa0\xff", EightBit, "caf\xe9 \xa0\xff"},
        {"UTF-8 letters", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", Utf8,
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"C1 encoded in UTF-8",
         "\xc2\x9b"
         "31m \xc2\x85",
         Utf8, "?31m ?"},
        {"its bytes on an 8-bit terminal",
         "\xc2\x9b"
         "31m",
         EightBit, "\xc2?31m"},
        {"a lone 8-bit CSI on a UTF-8 terminal",
         "\x9b"
         "2J",
         Utf8, "?2J"},
        {"overlong ESC", "\xc0\x9b \xe0\x80\x9b", Utf8, "?? ???"},
        {"surrogate and past U+10FFFF", "\xed\xa0\x80 \xf4\x90\x80\x80", Utf8, "??? ????"},
        {"sequence cut short at the end", "ok\xe2\x82", Utf8, "ok??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintableText(c.text, c.terminal), c.shown) << c.name;
}
