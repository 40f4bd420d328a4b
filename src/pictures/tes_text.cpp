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
constexpr int MaxTesAttributeLines = MaxTesLines / 8;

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

template <class TText>
TText BuildTesText(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                   const TTesMargins& margins) {
    static const char digits[] = "0123456789ABCDEF";
    const size_t width = static_cast<size_t>(margins.left + pixels.Width() + margins.right);
    const size_t lines = static_cast<size_t>(margins.top + pixels.Height() + margins.bottom);
    const size_t lineEnd = sizeof(LineEnd) - 1;
    TText text;
    // One character a pixel: reserved whole rather than doubled into place.
    text.reserve(64 + lines * (width + lineEnd) + lines / 8 * (width / 8 * 3 + lineEnd));
    Append(text, TesTitle);
    Append(text, LineEnd);
    Append(text, LineEnd);
    AppendMarginLines(text, margins.top, width);
    AppendPixelLines(text, pixels, margins);
    AppendMarginLines(text, margins.bottom, width);
    Append(text, LineEnd);
    const int attributeLines = (margins.top + pixels.Height() + margins.bottom) / 8;
    size_t next = 0;
    for (int line = 0; line < attributeLines; ++line) {
        for (size_t i = 0; i < width / 8; ++i, ++next) {
            const uint8_t a = next < attributes.size() ? attributes[next] : 0;
            if (i > 0)
                text.push_back(' ');
            text.push_back(digits[a >> 4]);
            text.push_back(digits[a & 15]);
        }
        Append(text, LineEnd);
    }
    return text;
}

// The line reading of the reader's memory stream: the stream's last byte never belongs to a
// line (in a well-formed text it is the LF of the final CR LF).
class Trandomstream {
public:
    explicit Trandomstream(std::string_view text) : text_(text) {}
    bool AtEnd() const { return position_ + 1 >= text_.size(); }
    std::string ReadLine() {
        const size_t end = text_.size() - 1;
        const std::string_view rest(text_.data() + position_, end - position_);
        std::string line;
        if (size_t crlf = rest.find(LineEnd); crlf != std::string_view::npos) {
            line.assign(rest.substr(0, crlf));
            position_ += crlf + 2;
        } else if (size_t cr = rest.find('\r'); cr != std::string_view::npos) {
            line.assign(rest.substr(0, cr));
            position_ += cr + 1;
        } else {
            line.assign(rest);
            position_ = end;
        }
        return line;
    }

private:
    std::string_view text_;
    size_t position_ = 0;
};

// Blanks and control characters trimmed at both ends.
std::string TrimControls(const std::string& s) {
    auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t first = 0;
    size_t last = s.size();
    while (first < last && isSpace(s[first]))
        ++first;
    while (last > first && isSpace(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}

struct TReadState {
    int width = 0;             // W: the length of every pixel and margin line
    int lineCount = 0;         // N: pixel and margin lines
    int emptyLines = 0;        // E
    int attributeLines = 0;    // A
    int attributesPerLine = 0; // P
    bool beforePixels = true;  // B
    TTesMargins margins{-1, -1, 0, 0};
    std::vector<std::vector<uint8_t>> pixelLines; // a bit a pixel, 1 = ink, so a large
                                                  // text is not held twice
    std::vector<uint8_t> attributes;
    TTesOverflow overflow = TTesOverflow::None;
};

bool Overflow(TReadState& s, TTesOverflow overflow) {
    s.overflow = overflow;
    return false;
}

std::vector<uint8_t> PackInk(std::string_view body) {
    std::vector<uint8_t> bits((body.size() + 7) / 8, 0);
    for (size_t x = 0; x < body.size(); ++x)
        if (body[x] == '1')
            bits[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    return bits;
}

bool ReadAttributeLine(const std::string& line, TReadState& s) {
    if (s.attributeLines >= MaxTesAttributeLines)
        return Overflow(s, TTesOverflow::TooManyLines);
    std::vector<std::string> fields;
    SplitToStrings(fields, line, ' ');
    if (s.attributeLines == 0)
        s.attributesPerLine = static_cast<int>(fields.size());
    else if (static_cast<int>(fields.size()) != s.attributesPerLine)
        return false;
    for (const std::string& field : fields) {
        const int64_t value = HexToInt64(field);
        if (value < 0 || value > 255)
            return false;
        s.attributes.push_back(static_cast<uint8_t>(value));
    }
    ++s.attributeLines;
    return true;
}

bool ReadPixelLine(const std::string& line, TReadState& s) {
    const int length = static_cast<int>(line.size());
    if (length > MaxTesLineLength)
        return Overflow(s, TTesOverflow::TooWide);
    if (s.lineCount >= MaxTesLines || s.pixelLines.size() >= size_t(MaxPictureSide))
        return Overflow(s, TTesOverflow::TooManyLines);
    if (s.width != 0 && length != s.width)
        return false;
    ++s.lineCount;
    const size_t lead = line.find_first_not_of('*');
    if (lead == std::string::npos) {
        ++(s.beforePixels ? s.margins.top : s.margins.bottom);
    } else {
        const size_t trail = line.size() - 1 - line.find_last_not_of('*');
        const std::string_view body =
            std::string_view(line).substr(lead, line.size() - lead - trail);
        if (body.find_first_not_of("01") != std::string::npos)
            return false;
        if (s.margins.left < 0) {
            s.margins.left = static_cast<int>(lead);
            s.margins.right = static_cast<int>(trail);
        } else if (s.margins.left != static_cast<int>(lead) ||
                   s.margins.right != static_cast<int>(trail)) {
            return false;
        }
        s.pixelLines.push_back(PackInk(body));
        s.beforePixels = false;
    }
    s.width = length;
    return true;
}

bool ReadLine(const std::string& line, TReadState& s) {
    if (line == TesTitle)
        return true;
    if (line.empty()) {
        if (s.width != 0)
            ++s.emptyLines;
        return s.emptyLines <= 1;
    }
    return s.emptyLines == 1 ? ReadAttributeLine(line, s) : ReadPixelLine(line, s);
}

} // namespace

std::string WriteTesText(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                         const TTesMargins& margins) {
    return BuildTesText<std::string>(pixels, attributes, margins);
}

std::vector<uint8_t> WriteTesBytes(const TMonoBitmap& pixels, std::span<const uint8_t> attributes) {
    return BuildTesText<std::vector<uint8_t>>(pixels, attributes, {});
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
    if (!text.starts_with(TesTitle))
        return false;
    TReadState s;
    Trandomstream stream(text);
    while (!stream.AtEnd())
        if (!ReadLine(TrimControls(stream.ReadLine()), s)) {
            content.overflow = s.overflow;
            return false;
        }
    // A text without a single pixel line describes no picture.
    if (s.pixelLines.empty())
        return false;
    const TTesMargins& m = s.margins;
    const bool marginsBelow8 = m.left < 8 && m.right < 8 && m.top < 8 && m.bottom < 8;
    content.pixelsOnly =
        !(s.width % 8 == 0 && s.lineCount % 8 == 0 && s.width == 8 * s.attributesPerLine &&
          s.lineCount == 8 * s.attributeLines && marginsBelow8);
    const bool anyMargin = m.left > 0 || m.right > 0 || m.top > 0 || m.bottom > 0;
    if (anyMargin && (s.attributeLines == 0 || s.attributesPerLine == 0))
        return false;
    const int width = s.width - m.left - m.right;
    const int height = static_cast<int>(s.pixelLines.size());
    content.pixels.Resize(width, height, true);
    for (int y = 0; y < height; ++y) {
        const std::vector<uint8_t>& ink = s.pixelLines[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x)
            if (ink[static_cast<size_t>(x) >> 3] & (0x80 >> (x & 7)))
                content.pixels.Set(x, y, false);
    }
    content.attributes = std::move(s.attributes);
    content.margins = m;
    return true;
}

} // namespace tessera
