// The kind sets that pick the entries of the file dialogs and the new-file templates, derived
// from the picture kind rows, and the emulator files the file blocks window opens.
#pragma once
#include "pictures/picture_kinds.h"

#include <string>
#include <vector>

namespace tessera {

// A reader of the emulator file table as the open dialog lists it: "Z80 snapshot files" and
// its extensions, lower case without the dot.
struct TEmulatorFileEntry {
    std::string label;
    std::vector<std::string> extensions;
};
// One entry per reader row, in the table's order.
std::vector<TEmulatorFileEntry> EmulatorFileEntries();
// Whether the file blocks window reads files of this extension (any case, with or without the
// dot).
bool IsEmulatorFileExtension(const std::string& extension);

// Every kind the editor opens, the emulator files and the "All compatible files" entry.
TFileKindSet OpenKindSet();
// Save picture: by the picture's size and the kinds that hold its mode.
TFileKindSet SaveKindSet(int width, int height, const TScreenMode& mode = ClassicMode);
TFileKindSet TapeKindSet();
// Save selection: by the selection's size.
TFileKindSet SaveSelectionKindSet(int width, int height);
// Every template of the new-file dialog.
TFileKindSet NewFileKindSet();

} // namespace tessera
