// The live text of the Sinclair text tool: lines separated by TextLineBreak with exactly one
// cursor mark. Every editing key is one operation here; the main window maps keys onto them.
#pragma once
#include <string>

namespace tessera {

enum class TTextKey {
    Left,
    Right,
    Home,
    End,
    Up,
    Down,
    Backspace,
    Delete,
    CtrlHome,
    CtrlEnd,
    NewLine // Ctrl+Enter, Alt+Enter and Shift+Enter
};

class TSinclairTextBuffer {
public:
    TSinclairTextBuffer();

    // The buffer with its mark, as drawn live.
    const std::string& Text() const { return text_; }
    // The buffer as committed.
    std::string TextWithoutMark() const;
    int LineCount() const;
    // 1 plus the characters between the preceding line break (or the start) and the mark.
    int Column() const;
    int MarkPosition() const { return static_cast<int>(mark_); }

    // Inserts before the mark. The mark and the line break have their own keys and are
    // refused here, so the buffer always holds exactly one mark.
    void Insert(char ch);
    void ApplyKey(TTextKey key);
    // The mark alone.
    void Clear();

private:
    bool Left();
    bool Right();
    void Home();
    void End();
    void Up();
    void Down();
    bool AtLineEnd() const;
    bool OnLastLine() const;

    std::string text_;
    size_t mark_ = 0;
};

} // namespace tessera
