/*
 * Parses and formats the check-list items that pair an extension with a description, such as "SCR
 * (Spectrum screens file)", where a trailing "+" marks an item as checked. ParseExtensionItems
 * splits a stored list and strips the mark. FormatExtensionItems rebuilds the "|"-joined form with
 * " +" after checked items. Extension and Description take a shown text apart again.
 */
#include "setup/extension_items.h"
#include "common/korvane.h"

#include <algorithm>

namespace tessera::setup {

std::string TExtensionItem::Extension() const {
    // With no blank, find gives npos and substr takes the whole text, so "SCR" alone still yields
    // "scr".
    std::string word = shown.substr(0, shown.find(' '));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

std::string TExtensionItem::Description() const {
    size_t blank = shown.find(' ');
    if (blank == std::string::npos)
        return {};
    std::string rest = shown.substr(blank + 1);
    // Drops the enclosing characters: "(Spectrum screens file)" gives "Spectrum screens file"; a
    // rest shorter than two characters gives an empty description.
    return rest.size() >= 2 ? rest.substr(1, rest.size() - 2) : std::string();
}

std::vector<TExtensionItem> ParseExtensionItems(const std::string& list, char separator,
                                                bool trimItems) {
    std::vector<std::string> texts;
    SplitToStrings(texts, list, separator);
    std::vector<TExtensionItem> items;
    for (std::string text : texts) {
        if (trimItems)
            text = Trim(text);
        TExtensionItem item;
        // Blanks before the "+" are trimmed away, so "SCR (x) +" shows as "SCR (x)".
        item.checked = !text.empty() && text.back() == '+';
        item.shown = item.checked ? Trim(text.substr(0, text.size() - 1)) : text;
        items.push_back(item);
    }
    return items;
}

std::string FormatExtensionItems(const std::vector<TExtensionItem>& items) {
    std::vector<std::string> texts;
    for (const TExtensionItem& item : items)
        texts.push_back(item.checked ? item.shown + " +" : item.shown);
    return JoinStrings(texts, '|');
}

} // namespace tessera::setup
