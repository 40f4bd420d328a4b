// The picture file kinds and the bit sets of kinds that pick the entries of the file dialogs
// and the new-file templates. Bit n of a set stands for kind n, bit 0 for the "All compatible
// files" entry.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

enum class TPictureFileKind {
    All = 0,
    Hex = 1,
    Scr = 2,
    Bmp = 3,
    Jpg = 4,
    Gif = 5,
    Ikw = 6,
    Tes = 7,
    Tap = 8,
    Tzx = 9,
    Chr = 10,
    Ch8 = 11,
    Ch6 = 12,
    Ch4 = 13,
    // Offered wherever BMP, JPEG and GIF are.
    Png = 14,
    // Every other file the file blocks window reads (snapshots, BLK tapes ...), one entry per
    // reader of the emulator file table.
    Emulator = 15,
    // Data for programs: assembler source, C header, raw bytes (the code export).
    Asm = 16,
    H = 17,
    Bin = 18,
};

using TFileKindSet = uint32_t;

constexpr TFileKindSet KindBit(TPictureFileKind kind) {
    return TFileKindSet(1) << static_cast<int>(kind);
}
constexpr bool HasKind(TFileKindSet set, TPictureFileKind kind) {
    return (set & KindBit(kind)) != 0;
}

// The extension of a kind, lower case without the dot; empty for All.
std::string KindExtension(TPictureFileKind kind);
// The kind of an extension (any case, with or without the dot); false when none.
bool KindOfExtension(const std::string& extension, TPictureFileKind& kind);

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

TFileKindSet OpenKindSet();
// Save picture: by the picture's size.
TFileKindSet SaveKindSet(int width, int height);
TFileKindSet TapeKindSet();
// Save selection: by the selection's size.
TFileKindSet SaveSelectionKindSet(int width, int height);
// Every template of the new-file dialog.
TFileKindSet NewFileKindSet();

} // namespace tessera
