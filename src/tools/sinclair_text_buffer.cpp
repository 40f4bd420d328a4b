#include "tools/sinclair_text_buffer.h"

#include "tools/sinclair_text.h"

#include <algorithm>
#include <utility>

namespace tessera {

TSinclairTextBuffer::TSinclairTextBuffer() {
    Clear();
}

void TSinclairTextBuffer::Clear() {
    text_.assign(1, TextCursorMark);
    mark_ = 0;
}

std::string TSinclairTextBuffer::TextWithoutMark() const {
    std::string text = text_;
    text.erase(mark_, 1);
    return text;
}

int TSinclairTextBuffer::LineCount() const {
    return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), TextLineBreak));
}

int TSinclairTextBuffer::Column() const {
    const size_t lineBreak = mark_ == 0 ? std::string::npos : text_.rfind(TextLineBreak, mark_ - 1);
    const size_t lineStart = lineBreak == std::string::npos ? 0 : lineBreak + 1;
    return 1 + static_cast<int>(mark_ - lineStart);
}

void TSinclairTextBuffer::Insert(char ch) {
    if (ch == TextCursorMark || ch == TextLineBreak)
        return;
    text_.insert(mark_++, 1, ch);
}

bool TSinclairTextBuffer::Left() {
    if (mark_ == 0)
        return false;
    std::swap(text_[mark_ - 1], text_[mark_]);
    --mark_;
    return true;
}

bool TSinclairTextBuffer::Right() {
    if (mark_ + 1 >= text_.size())
        return false;
    std::swap(text_[mark_ + 1], text_[mark_]);
    ++mark_;
    return true;
}

bool TSinclairTextBuffer::AtLineEnd() const {
    return mark_ + 1 >= text_.size() || text_[mark_ + 1] == TextLineBreak;
}

bool TSinclairTextBuffer::OnLastLine() const {
    return text_.find(TextLineBreak, mark_) == std::string::npos;
}

void TSinclairTextBuffer::Home() {
    while (Column() > 1)
        Left();
}

void TSinclairTextBuffer::End() {
    while (!AtLineEnd() && Right()) {
    }
}

void TSinclairTextBuffer::Up() {
    const int column = Column();
    Home();
    Left();
    Home();
    while (Column() < column && !AtLineEnd() && Right()) {
    }
}

void TSinclairTextBuffer::Down() {
    // Without a next line the mark stays; walking to the line's end first would move it.
    if (OnLastLine())
        return;
    const int column = Column();
    End();
    Right();
    while (Column() < column && !AtLineEnd() && Right()) {
    }
}

void TSinclairTextBuffer::ApplyKey(TTextKey key) {
    switch (key) {
    case TTextKey::Left:
        Left();
        break;
    case TTextKey::Right:
        Right();
        break;
    case TTextKey::Home:
        Home();
        break;
    case TTextKey::End:
        End();
        break;
    case TTextKey::Up:
        Up();
        break;
    case TTextKey::Down:
        Down();
        break;
    case TTextKey::Backspace:
        if (mark_ > 0)
            text_.erase(--mark_, 1);
        break;
    case TTextKey::Delete:
        if (mark_ + 1 < text_.size())
            text_.erase(mark_ + 1, 1);
        break;
    case TTextKey::CtrlHome:
        while (Left()) {
        }
        break;
    case TTextKey::CtrlEnd:
        while (Right()) {
        }
        break;
    case TTextKey::NewLine:
        text_.insert(mark_++, 1, TextLineBreak);
        break;
    }
}

} // namespace tessera
