// The extension items of the payloads: "SCR (Spectrum screens file)", optionally followed by
// blanks and a "+" that marks the item as checked.
#pragma once
#include <string>
#include <vector>

namespace tessera::setup {

struct TExtensionItem {
    std::string shown; // as the check list shows it, without the "+"
    bool checked = false;

    // The first blank-separated word in lower case.
    std::string Extension() const;
    // The rest after that word and one blank, without its first and last character.
    std::string Description() const;
};

// Splits a list at separator; with trimItems (the install list) each item loses its
// surrounding blanks first.
std::vector<TExtensionItem> ParseExtensionItems(const std::string& list, char separator,
                                                bool trimItems);
// The uninstall payload's list: shown texts joined by "|", checked ones followed by " +".
std::string FormatExtensionItems(const std::vector<TExtensionItem>& items);

} // namespace tessera::setup
