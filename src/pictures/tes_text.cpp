#include "pictures/tes_text.h"

#include "common/korvane.h"
#include "common/parallel_bands.h"
#include "model/picture.h"

#include <algorithm>
#include <array>

namespace tessera {

namespace {

constexpr char LineEnd[] = "\r\n";
// A picture has at most MaxPictureSide pixels a side; margins, which only texts with
// attributes carry, add fewer than 8 on each side.
constexpr int MaxTesMargin = 7;
constexpr int MaxTesLines = MaxPictureSide + 2 * MaxTesMargin;
constexpr int MaxTesLineLength = MaxPictureSide + 2 * MaxTesMargin;

// The writers build either a string (clipboard, tests) or the bytes of a file; a large
// picture's text is built once, in the form it is needed in.
template <class TText> void Append(TText& text, std::string_view part) {
    text.insert(text.end(), part.begin(), part.end());
}

// The eight characters of a byte of pixels, leftmost first: '1' for ink (a clear bit).
using TByteChars = std::array<std::array<char, 8>, 256>;
constexpr TByteChars ByteChars() {
    TByteChars table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            table[byte][bit] = (byte & (0x80 >> bit)) ? '0' : '1';
    return table;
}

// One pixel line with its margins and line end, at out.
void WritePixelLine(char* out, const uint8_t* bits, int width, const TTesMargins& m) {
    static constexpr TByteChars Chars = ByteChars();
    out = std::fill_n(out, m.left, '*');
    const int whole = width / 8;
    for (int c = 0; c < whole; ++c)
        out = std::copy(Chars[bits[c]].begin(), Chars[bits[c]].end(), out);
    if (width % 8 != 0)
        out = std::copy_n(Chars[bits[whole]].begin(), width % 8, out);
    out = std::fill_n(out, m.right, '*');
    std::copy(std::begin(LineEnd), std::end(LineEnd) - 1, out);
}

// Every line has the same length, so each band of lines is written in its place at once.
template <class TText>
void AppendPixelLines(TText& text, const TMonoBitmap& pixels, const TTesMargins& m) {
    const size_t lineLength =
        static_cast<size_t>(m.left + pixels.Width() + m.right) + sizeof(LineEnd) - 1;
    const size_t start = text.size();
    text.resize(start + lineLength * static_cast<size_t>(pixels.Height()));
    char* const lines = reinterpret_cast<char*>(text.data() + start);
    ForEachBand(pixels.Height(), [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            WritePixelLine(lines + static_cast<size_t>(y) * lineLength, pixels.Row(y),
                           pixels.Width(), m);
        return true;
    });
}

template <class TText> void AppendMarginLines(TText& text, int count, size_t width) {
    for (int i = 0; i < count; ++i) {
        text.insert(text.end(), width, '*');
        Append(text, LineEnd);
    }
}

constexpr char ModeWord[] = "Mode ";
constexpr char PaletteWord[] = "Palette";
constexpr char HexDigits[] = "0123456789ABCDEF";

template <class TText> void AppendHexByte(TText& text, uint8_t value) {
    text.push_back(HexDigits[value >> 4]);
    text.push_back(HexDigits[value & 15]);
}

// Nothing for 8 x 8, so such texts stay as older readers know them.
template <class TText> void AppendModeLines(TText& text, const TTesColours& colours) {
    const TScreenMode& mode = colours.mode;
    if (mode == ClassicMode)
        return;
    Append(text, ModeWord);
    Append(text, ModeName(mode));
    if (mode.colours == TColourModel::TimexHiRes)
        Append(text, " " + std::to_string(mode.hiResInk & 7));
    Append(text, LineEnd);
    if (mode.colours != TColourModel::UlaPlus)
        return;
    Append(text, PaletteWord);
    for (uint8_t entry : colours.palette) {
        text.push_back(' ');
        AppendHexByte(text, entry);
    }
    Append(text, LineEnd);
}

template <class TText>
TText BuildTesText(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                   const TTesMargins& margins, const TTesColours& colours) {
    const size_t width = static_cast<size_t>(margins.left + pixels.Width() + margins.right);
    const size_t lines = static_cast<size_t>(margins.top + pixels.Height() + margins.bottom);
    const size_t lineEnd = sizeof(LineEnd) - 1;
    TText text;
    // One character a pixel: reserved whole rather than doubled into place.
    text.reserve(64 + lines * (width + lineEnd) + lines / 8 * (width / 8 * 3 + lineEnd));
    Append(text, TesTitle);
    Append(text, LineEnd);
    AppendModeLines(text, colours);
    Append(text, LineEnd);
    AppendMarginLines(text, margins.top, width);
    AppendPixelLines(text, pixels, margins);
    AppendMarginLines(text, margins.bottom, width);
    Append(text, LineEnd);
    const int attributeLines =
        (margins.top + pixels.Height() + margins.bottom) / CellLines(colours.mode.cellHeight);
    size_t next = 0;
    for (int line = 0; line < attributeLines; ++line) {
        for (size_t i = 0; i < width / 8; ++i, ++next) {
            if (i > 0)
                text.push_back(' ');
            AppendHexByte(text, next < attributes.size() ? attributes[next] : 0);
        }
        Append(text, LineEnd);
    }
    return text;
}

// Texts are read in pieces of this size, whatever their length.
constexpr size_t ReadChunk = size_t(64) << 10;
// The most attributes kept: a picture text never has more (pixels-only texts ignore theirs).
constexpr int MaxTesAttributesPerLine = MaxTesLineLength / 8;

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

struct TReadState {
    int width = 0;                 // W: the length of every pixel and margin line
    int lineCount = 0;             // N: pixel and margin lines
    int emptyLines = 0;            // E
    int attributeLines = 0;        // A
    int64_t attributesPerLine = 0; // P
    bool beforePixels = true;      // B
    TTesMargins margins{-1, -1, 0, 0};
    // The pixel lines, built in place as the picture's rows: one bit a pixel, 0 = ink.
    std::vector<uint8_t> rows;
    int height = 0;
    uint64_t textSize = 0; // for reserving the rows once
    std::vector<uint8_t> attributes;
    TTesColours colours;
    bool modeRead = false;
    bool paletteRead = false;
    TTesOverflow overflow = TTesOverflow::None;

    int CellLines() const { return tessera::CellLines(colours.mode.cellHeight); }
    // A picture text never has more attribute lines, or attributes, than these.
    int MaxAttributeLines() const { return MaxTesLines / CellLines(); }
    size_t MaxKeptAttributes() const {
        return size_t(MaxAttributeLines()) * MaxTesAttributesPerLine;
    }
};

bool Overflow(TReadState& s, TTesOverflow overflow) {
    s.overflow = overflow;
    return false;
}

// The rows of every pixel line the text can hold, reserved at the first one: each line takes
// its length and at least a byte of line end.
void ReserveRows(TReadState& s, size_t lineLength, size_t stride) {
    const uint64_t lines = s.textSize / (lineLength + 1) + 1;
    s.rows.reserve(stride * static_cast<size_t>(std::min<uint64_t>(lines, MaxPictureSide)));
}

void AppendRow(TReadState& s, std::string_view body, size_t lineLength) {
    const size_t stride = (body.size() + 7) / 8;
    if (s.height == 0)
        ReserveRows(s, lineLength, stride);
    const size_t start = s.rows.size();
    s.rows.resize(start + stride, 0xFF);
    uint8_t* row = s.rows.data() + start;
    for (size_t x = 0; x < body.size(); ++x)
        if (body[x] == '1')
            row[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
    ++s.height;
}

bool ReadPixelLine(std::string_view line, TReadState& s) {
    const int length = static_cast<int>(line.size());
    if (s.lineCount >= MaxTesLines || s.height >= MaxPictureSide)
        return Overflow(s, TTesOverflow::TooManyLines);
    if (s.width != 0 && length != s.width)
        return false;
    ++s.lineCount;
    const size_t lead = line.find_first_not_of('*');
    if (lead == std::string_view::npos) {
        ++(s.beforePixels ? s.margins.top : s.margins.bottom);
    } else {
        const size_t trail = line.size() - 1 - line.find_last_not_of('*');
        const std::string_view body = line.substr(lead, line.size() - lead - trail);
        if (body.find_first_not_of("01") != std::string_view::npos)
            return false;
        if (s.margins.left < 0) {
            s.margins.left = static_cast<int>(lead);
            s.margins.right = static_cast<int>(trail);
        } else if (s.margins.left != static_cast<int>(lead) ||
                   s.margins.right != static_cast<int>(trail)) {
            return false;
        }
        AppendRow(s, body, line.size());
        s.beforePixels = false;
    }
    s.width = length;
    return true;
}

// "Mode NAME [INK]" or "Palette XX ... XX" (64 entries), before the pixel lines; each once,
// the palette only after a ULAplus mode line.
bool ReadModeLine(std::string_view line, TReadState& s) {
    const auto fields = [](std::string_view text) {
        std::vector<std::string_view> out;
        for (size_t start = 0; start <= text.size() && out.size() <= UlaPlusEntries + 1;) {
            const size_t end = std::min(text.find(' ', start), text.size());
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    };
    const std::vector<std::string_view> words = fields(line);
    if (words.front() == "Mode" && !s.modeRead && (words.size() == 2 || words.size() == 3)) {
        const auto mode = ParseModeName(std::string(words[1]));
        const bool hiRes = mode && mode->colours == TColourModel::TimexHiRes;
        if (!mode || hiRes != (words.size() == 3))
            return false;
        s.colours.mode = *mode;
        if (hiRes) {
            if (words[2].size() != 1 || words[2][0] < '0' || words[2][0] > '7')
                return false;
            s.colours.mode.hiResInk = static_cast<uint8_t>(words[2][0] - '0');
        }
        s.modeRead = true;
        return true;
    }
    if (words.front() != PaletteWord || s.paletteRead ||
        s.colours.mode.colours != TColourModel::UlaPlus || words.size() != UlaPlusEntries + 1)
        return false;
    for (size_t i = 0; i < UlaPlusEntries; ++i) {
        const std::string_view field = words[i + 1];
        const int high = field.size() == 2 ? HexDigitValue(field[0]) : -1;
        const int low = field.size() == 2 ? HexDigitValue(field[1]) : -1;
        if (high < 0 || low < 0)
            return false;
        s.colours.palette[i] = static_cast<uint8_t>(high * 16 + low);
    }
    s.paletteRead = true;
    return true;
}

// One attribute line, read as it comes: hexadecimal fields separated by single blanks (an
// empty field is 0). Blanks are held back until something follows them, since the line's
// trailing ones do not count.
class TAttributeLine {
public:
    void Start() { *this = {}; }
    void Add(std::string_view part, TReadState& s) {
        for (char c : part) {
            if (IsBlank(c)) {
                (c == ' ' ? heldSpaces_ : heldOther_) += 1;
                continue;
            }
            ReleaseHeld(s);
            Digit(c);
        }
    }
    // False when a field is not a byte or the line's field count differs from the first's.
    bool Finish(TReadState& s) {
        EndField(s);
        if (s.attributeLines == 0)
            s.attributesPerLine = fields_;
        else if (fields_ != s.attributesPerLine)
            valid_ = false;
        ++s.attributeLines;
        return valid_;
    }

private:
    void ReleaseHeld(TReadState& s) {
        if (heldOther_ > 0)
            valid_ = false;
        if (heldSpaces_ > 0) {
            EndField(s);
            // The blanks past the first end empty fields.
            Keep(s, 0, heldSpaces_ - 1);
            fields_ += heldSpaces_ - 1;
        }
        heldSpaces_ = heldOther_ = 0;
    }
    void Digit(char c) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            valid_ = false;
            return;
        }
        // Long fields wrap around as 64-bit numbers do.
        value_ = value_ * 16 + static_cast<uint64_t>(digit);
    }
    void EndField(TReadState& s) {
        if (value_ > 255)
            valid_ = false;
        Keep(s, static_cast<uint8_t>(value_), 1);
        ++fields_;
        value_ = 0;
    }
    void Keep(TReadState& s, uint8_t value, int64_t count) {
        if (!valid_)
            return;
        const size_t room =
            s.MaxKeptAttributes() - std::min(s.MaxKeptAttributes(), s.attributes.size());
        s.attributes.insert(s.attributes.end(), std::min<uint64_t>(room, count), value);
    }

    uint64_t value_ = 0;
    int64_t fields_ = 0;
    int64_t heldSpaces_ = 0;
    int64_t heldOther_ = 0;
    bool valid_ = true;
};

// One line of the text, given in parts and trimmed of blanks and control characters at both
// ends as it comes. Only its first characters are kept: a longer pixel line is too wide
// whatever it holds, and attribute lines are read as they come.
class TLineReader {
public:
    explicit TLineReader(TReadState& state) : s_(state) {}

    void Add(std::string_view part) {
        if (length_ == 0) {
            const auto first = std::find_if_not(part.begin(), part.end(), IsBlank);
            part.remove_prefix(static_cast<size_t>(first - part.begin()));
            if (part.empty())
                return;
            if (s_.emptyLines == 1)
                attributes_.Start();
        }
        const auto last = std::find_if_not(part.rbegin(), part.rend(), IsBlank);
        if (last != part.rend())
            contentLength_ = length_ + static_cast<int64_t>(part.rend() - last);
        if (head_.size() < HeadLength)
            head_.append(part.substr(0, HeadLength - head_.size()));
        if (s_.emptyLines == 1)
            attributes_.Add(part, s_);
        length_ += static_cast<int64_t>(part.size());
    }

    // False when the line makes the text unreadable.
    bool End() {
        const bool read = Read();
        head_.clear();
        length_ = contentLength_ = 0;
        return read;
    }

private:
    static constexpr size_t HeadLength = MaxTesLineLength + 1;

    bool Read() {
        if (contentLength_ == 0) {
            if (s_.width != 0)
                ++s_.emptyLines;
            return s_.emptyLines <= 1;
        }
        const std::string_view line(
            head_.data(), static_cast<size_t>(std::min<int64_t>(contentLength_, HeadLength)));
        if (line == TesTitle)
            return true;
        if (s_.width == 0 && s_.emptyLines == 0 &&
            (line.starts_with(ModeWord) || line.starts_with("Palette ")))
            return ReadModeLine(line, s_);
        if (s_.emptyLines == 1) {
            if (s_.attributeLines >= s_.MaxAttributeLines())
                return Overflow(s_, TTesOverflow::TooManyLines);
            return attributes_.Finish(s_);
        }
        if (contentLength_ > MaxTesLineLength)
            return Overflow(s_, TTesOverflow::TooWide);
        return ReadPixelLine(line, s_);
    }

    TReadState& s_;
    std::string head_;
    int64_t length_ = 0;        // characters since the first that is not blank
    int64_t contentLength_ = 0; // up to the last that is not blank
    TAttributeLine attributes_;
};

// Lines end at CR LF. Past the text's last CR LF, a bare CR ends a line too; the text's final
// byte belongs to no line (in a well-formed text it is the LF of the last CR LF).
class TLineSplitter {
public:
    TLineSplitter(TLineReader& lines, uint64_t crLfEnd) : lines_(lines), crLfEnd_(crLfEnd) {}

    // part starts at offset in the text, where the previous part ended.
    bool Add(std::string_view part, uint64_t offset) {
        size_t begin = 0;
        if (heldCr_) {
            heldCr_ = false;
            if (part.starts_with('\n')) {
                begin = 1;
                if (!EndLine())
                    return false;
            } else {
                lines_.Add("\r");
            }
        }
        for (size_t i = begin; i < part.size(); ++i) {
            if (part[i] != '\r')
                continue;
            const bool bareCrEnds = offset + i >= crLfEnd_;
            if (!bareCrEnds && i + 1 < part.size() && part[i + 1] != '\n')
                continue;
            Take(part.substr(begin, i - begin));
            if (!bareCrEnds && i + 1 == part.size()) {
                // A CR LF split between parts: the next part decides.
                heldCr_ = pending_ = true;
                return true;
            }
            begin = bareCrEnds ? i + 1 : i + 2;
            i = begin - 1;
            if (!EndLine())
                return false;
        }
        Take(part.substr(begin));
        return true;
    }
    // The line the text ends in, if it has one.
    bool Finish() { return !pending_ || EndLine(); }

private:
    void Take(std::string_view chars) {
        if (chars.empty())
            return;
        pending_ = true;
        lines_.Add(chars);
    }
    bool EndLine() {
        pending_ = false;
        return lines_.End();
    }

    TLineReader& lines_;
    uint64_t crLfEnd_;
    bool heldCr_ = false;
    bool pending_ = false; // characters since the last line end
};

// Where the text's last CR LF ends (0 when it has none), searched backwards from the end, so a
// well-formed text needs one piece.
bool FindLastCrLf(TTesSource& source, uint64_t textEnd, std::vector<char>& buffer,
                  uint64_t& crLfEnd, std::string& error) {
    crLfEnd = 0;
    uint64_t end = textEnd;
    while (end >= 2) {
        const uint64_t start = end > buffer.size() ? end - buffer.size() : 0;
        const std::span<char> piece(buffer.data(), static_cast<size_t>(end - start));
        if (!source.Read(start, piece, error))
            return false;
        for (size_t i = piece.size() - 1; i > 0; --i)
            if (piece[i - 1] == '\r' && piece[i] == '\n') {
                crLfEnd = start + i + 1;
                return true;
            }
        // The next piece overlaps this one by a byte, so no CR LF is split between them.
        end = start + 1;
        if (start == 0)
            break;
    }
    return true;
}

// The picture the lines described, or false when they describe none.
bool Finish(TReadState& s, TTesContent& content) {
    // A text without a single pixel line describes no picture.
    if (s.height == 0)
        return false;
    const TTesMargins& m = s.margins;
    const bool marginsBelow8 = m.left < 8 && m.right < 8 && m.top < 8 && m.bottom < 8;
    const int lines = s.CellLines();
    content.pixelsOnly =
        !(s.width % 8 == 0 && s.lineCount % 8 == 0 && s.width == 8 * s.attributesPerLine &&
          s.lineCount == lines * s.attributeLines && marginsBelow8);
    const bool anyMargin = m.left > 0 || m.right > 0 || m.top > 0 || m.bottom > 0;
    if (anyMargin && (s.attributeLines == 0 || s.attributesPerLine == 0))
        return false;
    if (!content.pixels.Adopt(s.width - m.left - m.right, s.height, std::move(s.rows)))
        return false;
    content.attributes = std::move(s.attributes);
    content.margins = m;
    content.colours = s.colours;
    return true;
}

// A text in memory.
class TTextSource : public TTesSource {
public:
    explicit TTextSource(std::string_view text) : text_(text) {}
    uint64_t Size() const override { return text_.size(); }
    bool Read(uint64_t offset, std::span<char> out, std::string&) override {
        std::copy_n(text_.data() + offset, out.size(), out.data());
        return true;
    }

private:
    std::string_view text_;
};

bool ReadTitle(TTesSource& source, std::string& error, TTesRead& result) {
    constexpr size_t length = sizeof(TesTitle) - 1;
    std::array<char, length> title{};
    if (source.Size() < length) {
        result = TTesRead::Refused;
        return false;
    }
    if (!source.Read(0, title, error)) {
        result = TTesRead::Unreadable;
        return false;
    }
    if (std::string_view(title.data(), length) != TesTitle) {
        result = TTesRead::Refused;
        return false;
    }
    return true;
}

} // namespace

std::string WriteTesText(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                         const TTesMargins& margins, const TTesColours& colours) {
    return BuildTesText<std::string>(pixels, attributes, margins, colours);
}

std::vector<uint8_t> WriteTesBytes(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                                   const TTesColours& colours) {
    return BuildTesText<std::vector<uint8_t>>(pixels, attributes, {}, colours);
}

std::string WritePixelsOnlyText(const TMonoBitmap& pixels) {
    std::string text;
    Append(text, TesTitle);
    Append(text, LineEnd);
    Append(text, LineEnd);
    AppendPixelLines(text, pixels, {});
    return text;
}

bool ReadTesText(std::string_view text, TTesContent& content) {
    TTextSource source(text);
    std::string error;
    return ReadTesText(source, content, error) == TTesRead::Read;
}

TTesRead ReadTesText(TTesSource& source, TTesContent& content, std::string& error,
                     TProgress* progress) {
    TTesRead result = TTesRead::Read;
    if (!ReadTitle(source, error, result))
        return result;
    const uint64_t textEnd = source.Size() - 1;
    std::vector<char> buffer(ReadChunk);
    uint64_t crLfEnd = 0;
    if (!FindLastCrLf(source, textEnd, buffer, crLfEnd, error))
        return TTesRead::Unreadable;
    TReadState s;
    s.textSize = source.Size();
    TLineReader lines(s);
    TLineSplitter splitter(lines, crLfEnd);
    if (progress)
        progress->SetMaximum(static_cast<int64_t>(textEnd));
    for (uint64_t offset = 0; offset < textEnd; offset += buffer.size()) {
        const std::span<char> piece(buffer.data(), static_cast<size_t>(std::min<uint64_t>(
                                                       buffer.size(), textEnd - offset)));
        if (!source.Read(offset, piece, error))
            return TTesRead::Unreadable;
        if (!splitter.Add({piece.data(), piece.size()}, offset)) {
            content.overflow = s.overflow;
            return TTesRead::Refused;
        }
        if (progress && !progress->Advance(static_cast<int64_t>(offset + piece.size())))
            return TTesRead::Cancelled;
    }
    if (!splitter.Finish()) {
        content.overflow = s.overflow;
        return TTesRead::Refused;
    }
    return Finish(s, content) ? TTesRead::Read : TTesRead::Refused;
}

} // namespace tessera
