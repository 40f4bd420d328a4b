// The live text buffer: every editing key, at line starts, line ends and the text's ends.
#include "tools/sinclair_text.h"
#include "tools/sinclair_text_buffer.h"

#include <gtest/gtest.h>

using namespace tessera;

namespace {

// Text written with '\n' for line breaks and '|' for the mark.
TSinclairTextBuffer Make(const std::string& shown) {
    TSinclairTextBuffer buffer;
    int markAt = 0;
    for (char ch : shown) {
        // The mark is recorded as the buffer's mark position at that point, the count of Right
        // presses from the start that reaches it, line breaks included.
        if (ch == '|')
            markAt = buffer.MarkPosition();
        else if (ch == '\n')
            buffer.ApplyKey(TTextKey::NewLine);
        else
            buffer.Insert(ch);
    }
    // The buffer's own mark ends up after the last character, so it is sent home and stepped right
    // to where '|' stood.
    buffer.ApplyKey(TTextKey::CtrlHome);
    for (int i = 0; i < markAt; ++i)
        buffer.ApplyKey(TTextKey::Right);
    return buffer;
}

std::string Show(const TSinclairTextBuffer& buffer) {
    std::string shown = buffer.Text();
    for (char& ch : shown)
        ch = ch == TextCursorMark ? '|' : ch == TextLineBreak ? '\n' : ch;
    return shown;
}

} // namespace

TEST(SinclairTextBuffer, EditingKeys) {
    struct Case {
        const char* before;
        TTextKey key;
        const char* after;
    };
    // Up and Down keep the column but stop at the end of a shorter line; keys that would go past
    // the text's ends leave it alone, and Backspace at a line start or Delete at a line end joins
    // two lines.
    const Case cases[] = {
        {"ab|c", TTextKey::Left, "a|bc"},           {"|abc", TTextKey::Left, "|abc"},
        {"ab\n|cd", TTextKey::Left, "ab|\ncd"},     {"abc|", TTextKey::Right, "abc|"},
        {"ab|\ncd", TTextKey::Right, "ab\n|cd"},    {"ab\ncd|e", TTextKey::Home, "ab\n|cde"},
        {"a|bc\nde", TTextKey::End, "abc|\nde"},    {"ab\nc|d", TTextKey::End, "ab\ncd|"},
        {"abcd\nx|y", TTextKey::Up, "a|bcd\nxy"},   {"ab\nxyz|", TTextKey::Up, "ab|\nxyz"},
        {"a|b\nxy", TTextKey::Up, "a|b\nxy"},       {"ab|c\nxyz", TTextKey::Down, "abc\nxy|z"},
        {"abcd|\nxy", TTextKey::Down, "abcd\nxy|"}, {"a\nb\n|c", TTextKey::Up, "a\n|b\nc"},
        {"ab\nx|y", TTextKey::Down, "ab\nx|y"},     {"|ab", TTextKey::Backspace, "|ab"},
        {"a\n|b", TTextKey::Backspace, "a|b"},      {"ab|", TTextKey::Delete, "ab|"},
        {"a|\nb", TTextKey::Delete, "a|b"},         {"a\nb|c", TTextKey::CtrlHome, "|a\nbc"},
        {"a|\nbc", TTextKey::CtrlEnd, "a\nbc|"},    {"a|b", TTextKey::NewLine, "a\n|b"},
    };
    for (const Case& c : cases) {
        TSinclairTextBuffer buffer = Make(c.before);
        ASSERT_EQ(Show(buffer), c.before);
        buffer.ApplyKey(c.key);
        EXPECT_EQ(Show(buffer), c.after)
            << "from \"" << c.before << "\" key " << static_cast<int>(c.key);
    }
}

TEST(SinclairTextBuffer, KeepsExactlyOneMark) {
    TSinclairTextBuffer buffer;
    EXPECT_EQ(buffer.Text(), std::string(1, TextCursorMark));
    buffer.Insert('x');
    // Insert ignores the mark and the line-break character, so the buffer keeps exactly one mark
    // and line breaks come only from the NewLine key.
    buffer.Insert(TextCursorMark);
    buffer.Insert(TextLineBreak);
    EXPECT_EQ(Show(buffer), "x|");
    EXPECT_EQ(buffer.TextWithoutMark(), "x");
    buffer.ApplyKey(TTextKey::NewLine);
    buffer.Insert('y');
    EXPECT_EQ(buffer.LineCount(), 2);
    // The text is "x", a break, then "y" and the mark; Column is 2 with one character before the
    // mark on its line, so it counts from 1.
    EXPECT_EQ(buffer.Column(), 2);
    buffer.Clear();
    EXPECT_EQ(Show(buffer), "|");
    EXPECT_EQ(buffer.LineCount(), 1);
}
