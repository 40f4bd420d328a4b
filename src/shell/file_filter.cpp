#include "shell/file_filter.h"

#include "common/korvane.h"

#include <algorithm>
#include <cctype>

namespace tessera {

namespace {

struct TFilterEntry {
    std::initializer_list<TPictureFileKind> kinds; // any of them brings the entry
    const char* label;
    const char* patterns;
};

using K = TPictureFileKind;

// In the order the dialogs list them; the two 8x8 kinds share one entry.
const TFilterEntry FilterEntries[] = {
    {{K::Scr}, "Screen files (*.scr)", "*.scr"},
    {{K::Bmp}, "Bitmap files (*.bmp)", "*.bmp"},
    {{K::Jpg}, "Jpeg image files (*.jpg)", "*.jpg"},
    {{K::Gif}, "Gif image files (*.gif)", "*.gif"},
    {{K::Png}, "PNG image files (*.png)", "*.png"},
    {{K::Ikw}, "Inkwell picture (*.ikw)", "*.ikw"},
    {{K::Hex}, "Hex byte dump (*.hex)", "*.hex"},
    {{K::Tes}, "Tessera image (*.tes)", "*.tes"},
    {{K::Tap}, "Simple Tape files (*.tap)", "*.tap"},
    {{K::Tzx}, "Complex Tape files (*.tzx)", "*.tzx"},
    {{K::Ch4}, "4x8 character set (*.ch4)", "*.ch4"},
    {{K::Ch6}, "6x8 character set (*.ch6)", "*.ch6"},
    {{K::Chr, K::Ch8}, "8x8 character set (*.chr, *.ch8)", "*.chr;*.ch8"},
    {{K::Asm}, "Assembler source (*.asm)", "*.asm"},
    {{K::H}, "C/C++ header (*.h)", "*.h"},
    {{K::Bin}, "Raw binary data (*.bin)", "*.bin"},
};

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Each reader of the emulator file table brings the extensions that no entry lists yet (TAP
// and TZX have entries of their own, a screen reader's SCR too).
void AppendEmulatorEntries(std::string& entries, std::string& patterns,
                           std::vector<std::string>& entryPatterns) {
    for (const TEmulatorFileEntry& reader : EmulatorFileEntries()) {
        std::string own;
        for (const std::string& extension : reader.extensions) {
            const std::string pattern = "*." + extension;
            if ((patterns + ";").find(";" + pattern + ";") == std::string::npos &&
                (own + ";").find(";" + pattern + ";") == std::string::npos)
                own += ";" + pattern;
        }
        if (own.empty())
            continue;
        own.erase(0, 1);
        std::string shown = own;
        for (size_t p = shown.find(';'); p != std::string::npos; p = shown.find(';', p + 2))
            shown.replace(p, 1, ", ");
        entries += "|" + reader.label + " (" + shown + ")|" + own;
        entryPatterns.push_back(own);
        patterns += ";" + own;
    }
}

} // namespace

TFileFilter BuildFileFilter(const std::string& currentType, TFileKindSet kinds) {
    std::string entries;
    std::string patterns;
    std::vector<std::string> entryPatterns;
    for (const TFilterEntry& entry : FilterEntries) {
        if (std::none_of(entry.kinds.begin(), entry.kinds.end(),
                         [kinds](K kind) { return HasKind(kinds, kind); }))
            continue;
        entries += std::string("|") + entry.label + "|" + entry.patterns;
        patterns += std::string(";") + entry.patterns;
        entryPatterns.push_back(entry.patterns);
    }
    if (HasKind(kinds, K::Emulator))
        AppendEmulatorEntries(entries, patterns, entryPatterns);
    if (!patterns.empty())
        patterns.erase(0, 1);
    TFileFilter result;
    if (HasKind(kinds, K::All)) {
        result.filter = "All compatible files (" + patterns + ")|" + patterns + entries;
        result.defaultExtension = currentType;
        return result;
    }
    if (!entries.empty())
        entries.erase(0, 1);
    result.filter = entries;
    // The pattern less its "*." names the type; the shared 8x8 entry never matches.
    for (size_t i = 0; i < entryPatterns.size(); ++i)
        if (EqualNoCase(entryPatterns[i].substr(2), currentType)) {
            result.index = static_cast<int>(i) + 1;
            result.defaultExtension = entryPatterns[i].substr(2);
            break;
        }
    return result;
}

std::string FilterEntryExtension(const std::string& filter, int index) {
    if (index < 1 || GetField(filter, 2 * index - 1, '|').rfind("All compatible files", 0) == 0)
        return "";
    const std::string patterns = GetField(filter, 2 * index, '|');
    const std::string first = GetField(patterns, 1, ';');
    if (first.size() < 3 || first.rfind("*.", 0) != 0 || first.find('*', 1) != std::string::npos)
        return "";
    return first.substr(2);
}

} // namespace tessera
