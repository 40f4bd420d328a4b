#include "model/display_palette.h"

#include "common/file_io.h"
#include "common/korvane.h"

#include <atomic>

namespace tessera {

namespace {

// A palette file is sixteen short lines; anything much longer is not one.
constexpr uint64_t MaxPaletteFileBytes = 4096;

// Each colour on its own: a reader between two stores may see old and new colours mixed for one
// frame, never a torn colour.
struct TActive {
    std::array<std::atomic<uint32_t>, 16> colours;
    std::atomic<unsigned> generation{0};
    TActive() {
        for (int i = 0; i < 16; ++i)
            colours[i].store(DefaultDisplayColours[i], std::memory_order_relaxed);
    }
};

TActive& Active() {
    static TActive active;
    return active;
}

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<uint32_t> ColourOfLine(std::string_view line) {
    if (!line.empty() && line.front() == '#')
        line.remove_prefix(1);
    if (line.size() != 6)
        return std::nullopt;
    uint32_t rgb = 0;
    for (char c : line) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        rgb = rgb * 16 + static_cast<uint32_t>(d);
    }
    return 0xFF000000u | rgb;
}

} // namespace

const TDisplayPalettePreset* FindDisplayPalettePreset(std::string_view name) {
    for (const TDisplayPalettePreset& preset : DisplayPalettePresets)
        if (preset.name == name)
            return &preset;
    return nullptr;
}

std::optional<TDisplayColours> ParseDisplayPaletteText(std::string_view text, std::string& error) {
    TDisplayColours colours{};
    int count = 0, lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == ';')
            continue;
        const std::optional<uint32_t> colour = ColourOfLine(line);
        if (!colour) {
            error = "line " + std::to_string(lineNumber) + " is not a colour RRGGBB";
            return std::nullopt;
        }
        if (count == 16) {
            error = "more than 16 colours (line " + std::to_string(lineNumber) + ")";
            return std::nullopt;
        }
        colours[count++] = *colour;
    }
    if (count != 16) {
        error = "16 colours expected, found " + std::to_string(count);
        return std::nullopt;
    }
    return colours;
}

std::string DisplayPaletteText(const TDisplayColours& colours) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint32_t c : colours) {
        for (int shift = 20; shift >= 0; shift -= 4)
            text += Digits[(c >> shift) & 15];
        text += '\n';
    }
    return text;
}

std::optional<TDisplayColours> ResolveDisplayPalette(const std::string& nameOrFile,
                                                     std::string& error) {
    if (const TDisplayPalettePreset* preset = FindDisplayPalettePreset(nameOrFile))
        return preset->colours;
    std::vector<uint8_t> bytes;
    std::string readError;
    if (!ReadWholeFile(nameOrFile, bytes, readError, MaxPaletteFileBytes)) {
        error = "no palette named " + nameOrFile + " and no such palette file (" + readError + ")";
        return std::nullopt;
    }
    std::string parseError;
    const std::optional<TDisplayColours> colours = ParseDisplayPaletteText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), parseError);
    if (!colours)
        error = nameOrFile + ": " + parseError;
    return colours;
}

uint32_t ActiveDisplayColour(int index) {
    return Active().colours[index & 15].load(std::memory_order_relaxed);
}

TDisplayColours ActiveDisplayPalette() {
    TDisplayColours colours;
    for (int i = 0; i < 16; ++i)
        colours[i] = ActiveDisplayColour(i);
    return colours;
}

void SetActiveDisplayPalette(const TDisplayColours& colours) {
    TActive& active = Active();
    bool changed = false;
    for (int i = 0; i < 16; ++i)
        changed |= active.colours[i].exchange(colours[i], std::memory_order_relaxed) != colours[i];
    if (changed)
        active.generation.fetch_add(1, std::memory_order_release);
}

unsigned DisplayPaletteGeneration() {
    return Active().generation.load(std::memory_order_acquire);
}

} // namespace tessera
