// The picture file kinds, one descriptor each: the extensions, how the editor reads and writes
// the kind, what it offers it for, the entry of the open and save dialogs and the new-file
// template. The dialogs' filters and kind sets, the new-file dialog, the extension lookups and
// the readers and writers that the flows and tessera-cli use are all derived from these rows:
// a new file kind is one more row in PictureKinds() (an ordinary picture format also needs its
// row of ImageCodecs()).
#pragma once
#include "pictures/code_export_options.h"
#include "pictures/image_codecs.h"
#include "pictures/picture_formats.h"
#include "pictures/tape_screen_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

// Bit n of a kind set stands for kind n.
enum class TPictureFileKind {
    All = 0, // the "All compatible files" entry of the open dialog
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
    Png = 14,
    // Every other file the file blocks window reads (snapshots, BLK tapes ...), one entry per
    // reader of the emulator file table.
    Emulator = 15,
    // Data for programs: assembler source, C header, raw bytes (the code export).
    Asm = 16,
    H = 17,
    Bin = 18,
    // Screens of the extended modes.
    Mlt = 19,
    Ifl = 20,
    Shc = 21,
    Shr = 22,
};

using TFileKindSet = uint32_t;

constexpr TFileKindSet KindBit(TPictureFileKind kind) {
    return TFileKindSet(1) << static_cast<int>(kind);
}
constexpr bool HasKind(TFileKindSet set, TPictureFileKind kind) {
    return (set & KindBit(kind)) != 0;
}

// The picture size a kind holds.
enum class TKindSize {
    Free,
    Screen,       // 256 x 192
    CharacterSet, // 128 x 128
    HiResScreen,  // 512 x 192
};
// The size a kind fixes; false for a free size.
bool FixedKindSize(TKindSize size, int& width, int& height);
bool FitsKindSize(TKindSize size, int width, int height);

// What the editor's save dialogs write a kind from.
enum class TSaveScope { None, Picture, Selection, PictureAndSelection };
bool SavesPicture(TSaveScope scope);
bool SavesSelection(TSaveScope scope);

struct TNewFileTemplate {
    int place;           // its place in the new-file dialog's list
    std::string caption; // "Spectrum screen (*.scr)"
    uint32_t colour;     // the band of its icon, 0xRRGGBB
};

bool HoldsAnyMode(const TScreenMode& mode);

struct TPictureKindRow {
    TPictureFileKind kind;
    std::vector<std::string> extensions; // lower case, no dot; the first is the kind's own
    // The open and save dialogs' entry, its patterns the first extensions of its rows; empty
    // when the kind shares the entry of the row above.
    std::string filterLabel;
    TKindSize size = TKindSize::Free;
    // Read by the editor itself.
    std::optional<TPictureReaderRow> reader = std::nullopt;
    // An ordinary picture: opened through the import conversion.
    std::optional<TImageKind> image = std::nullopt;
    // A tape: opened by the file blocks window, written with a header name.
    std::optional<TTapeFileKind> tape = std::nullopt;
    // Data for programs, written with the code export options.
    std::optional<TCodeFormat> code = std::nullopt;
    std::optional<TPictureWriterRow> writer = std::nullopt;
    TSaveScope saves = TSaveScope::None;
    std::optional<TNewFileTemplate> newFile = std::nullopt;
    // The one screen mode a kind holds; none for kinds that hold several or only 8 x 8.
    std::optional<TScreenMode> mode = std::nullopt;
    // Whether a picture in a mode can be written as this kind without losing its colours.
    bool (*holds)(const TScreenMode&) = HoldsAnyMode;
};

// What the rows' holds say: every mode (bitmaps, code, pixels-only kinds), the classic screen
// only, and the .scr sizes (8 x 8, ULAplus, Timex hi-colour and hi-res).
bool HoldsAnyMode(const TScreenMode& mode);
bool HoldsClassicOnly(const TScreenMode& mode);
bool HoldsScreenFileMode(const TScreenMode& mode);
// Whether cells of mode split into those of target without loss (same colours, and target's
// cell height divides mode's).
bool SplitsInto(const TScreenMode& mode, const TScreenMode& target);

// Lower case without a leading dot, as the rows keep their extensions.
std::string NormalExtension(const std::string& extension);

// In the order the open and save dialogs list them.
const std::vector<TPictureKindRow>& PictureKinds();
// By extension, ignoring case and a leading dot; nullptr when no row has it.
const TPictureKindRow* FindPictureKind(const std::string& extension);
// nullptr for All and Emulator, which stand for no single kind.
const TPictureKindRow* PictureKindRow(TPictureFileKind kind);
// Whether the editor opens files of the kind, itself, by import or in the file blocks window.
bool CanOpen(const TPictureKindRow& row);
// Whether the extension names a tape kind (TAP, TZX).
bool IsTapeExtension(const std::string& extension);

// The extension of a kind, lower case without the dot; empty for All and Emulator.
std::string KindExtension(TPictureFileKind kind);
// The kind of an extension (any case, with or without the dot); false when none.
bool KindOfExtension(const std::string& extension, TPictureFileKind& kind);

// The reader and writer of an extension's kind, ignoring case and a leading dot; nullptr when
// the kind is not read (or written) by these rows.
const TPictureReaderRow* FindPictureReader(const std::string& extension);
const TPictureWriterRow* FindPictureWriter(const std::string& extension);

} // namespace tessera
