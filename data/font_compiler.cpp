// Build tool: turns a readable font source (data/fonts/*.txt) into a 2048-byte character set.
// Usage: tessera_font_compiler SOURCE WIDTH OUTPUT. Any malformed line stops the build with
// its line number, so a typo in a glyph never ships as a wrong character.
#include "common/file_io.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int GlyphRows = 8;

bool Fail(const std::string& source, int line, const std::string& reason) {
    std::cerr << source << ":" << line << ": " << reason << "\n";
    return false;
}

bool Compile(const std::string& source, int width, std::array<uint8_t, 2048>& font) {
    std::ifstream in(source);
    if (!in)
        return Fail(source, 0, "cannot be opened");
    std::array<bool, 256> seen{};
    std::string text;
    int lineNumber = 0;
    int code = -1;
    int row = GlyphRows;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.empty() || (text[0] == '#' && row == GlyphRows))
            continue;
        if (row == GlyphRows) {
            std::istringstream header(text);
            std::string word;
            if (!(header >> word >> code) || word != "code" || code < 0 || code > 255)
                return Fail(source, lineNumber, "expected \"code N\" with N in 0..255");
            if (seen[code])
                return Fail(source, lineNumber, "code defined twice");
            seen[code] = true;
            row = 0;
            continue;
        }
        if (static_cast<int>(text.size()) != width)
            return Fail(source, lineNumber, "a glyph row must be exactly the font's width");
        uint8_t bits = 0;
        for (int x = 0; x < width; ++x) {
            if (text[x] != '#' && text[x] != '.')
                return Fail(source, lineNumber, "a glyph row holds only '#' and '.'");
            if (text[x] == '#')
                bits |= static_cast<uint8_t>(0x80 >> x);
        }
        font[code * GlyphRows + row++] = bits;
    }
    if (row != GlyphRows)
        return Fail(source, lineNumber, "the last glyph has fewer than 8 rows");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tessera_font_compiler SOURCE WIDTH OUTPUT\n";
        return 2;
    }
    const int width = std::atoi(argv[2]);
    if (width != 4 && width != 6 && width != 8) {
        std::cerr << "the width must be 4, 6 or 8\n";
        return 2;
    }
    std::array<uint8_t, 2048> font{};
    if (!Compile(argv[1], width, font))
        return 1;
    std::string error;
    if (!tessera::WriteFileSafely(argv[3], font, error)) {
        std::cerr << argv[3] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
