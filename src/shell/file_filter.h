// The filter of the open and save dialogs: one entry per kind of a file-kind set, optionally
// led by an "All compatible files" entry, with the entry of the current file type selected.
#pragma once
#include "shell/file_kinds.h"

#include <string>

namespace tessera {

struct TFileFilter {
    std::string filter;           // "Label|patterns|Label|patterns..."
    int index = 1;                // the selected entry, 1-based
    std::string defaultExtension; // without the dot; empty when no entry matched
};

TFileFilter BuildFileFilter(const std::string& currentType, TFileKindSet kinds);
// The extension of the first pattern of entry index (1-based), without the dot; empty for the
// "All compatible files" entry or an index out of range.
std::string FilterEntryExtension(const std::string& filter, int index);

} // namespace tessera
