#include "shell/file_filter.h"

#include "common/korvane.h"

#include <algorithm>
#include <cctype>

namespace tessera {

namespace {

struct TFilterEntry {
    TFileKindSet kinds; // any of them brings the entry
    std::string label;
    std::string patterns; // the rows' own extensions
    // The rows' other spellings (*.jpeg): matched, but never added to a typed name.
    std::string otherPatterns;

    std::string Matched() const { return patterns + otherPatterns; }
};

std::string OtherPatterns(const TPictureKindRow& row) {
    std::string patterns;
    for (size_t i = 1; i < row.extensions.size(); ++i)
        patterns += ";*." + row.extensions[i];
    return patterns;
}

// One entry per labelled kind row, in the rows' order; a row without a label joins the entry
// above it.
const std::vector<TFilterEntry>& FilterEntries() {
    static const std::vector<TFilterEntry> entries = [] {
        std::vector<TFilterEntry> built;
        for (const TPictureKindRow& row : PictureKinds()) {
            const std::string pattern = "*." + row.extensions.front();
            if (!row.filterLabel.empty() || built.empty()) {
                built.push_back({KindBit(row.kind), row.filterLabel, pattern, OtherPatterns(row)});
                continue;
            }
            built.back().kinds |= KindBit(row.kind);
            built.back().patterns += ";" + pattern;
            built.back().otherPatterns += OtherPatterns(row);
        }
        return built;
    }();
    return entries;
}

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
    for (const TFilterEntry& entry : FilterEntries()) {
        if ((entry.kinds & kinds) == 0)
            continue;
        entries += "|" + entry.label + "|" + entry.Matched();
        patterns += ";" + entry.Matched();
        entryPatterns.push_back(entry.patterns);
    }
    if (HasKind(kinds, TPictureFileKind::Emulator))
        AppendEmulatorEntries(entries, patterns, entryPatterns);
    if (!patterns.empty())
        patterns.erase(0, 1);
    TFileFilter result;
    if (HasKind(kinds, TPictureFileKind::All)) {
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
