#include "shell/file_kinds.h"

#include "common/korvane.h"
#include "spectrum/file_loader.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tessera {

namespace {

constexpr std::array<const char*, 19> Extensions = {"",    "hex", "scr", "bmp", "jpg", "gif", "ikw",
                                                    "tes", "tap", "tzx", "chr", "ch8", "ch6", "ch4",
                                                    "png", "",    "asm", "h",   "bin"};

TFileKindSet Kinds(std::initializer_list<TPictureFileKind> kinds) {
    TFileKindSet set = 0;
    for (TPictureFileKind kind : kinds)
        set |= KindBit(kind);
    return set;
}

using K = TPictureFileKind;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string WithoutDot(const std::string& extension) {
    return !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
}

TFileKindSet BitmapKinds() {
    return Kinds({K::Bmp, K::Jpg, K::Gif, K::Png});
}

TFileKindSet CodeKinds() {
    return Kinds({K::Asm, K::H, K::Bin});
}

TFileKindSet CharacterSetKinds() {
    return Kinds({K::Chr, K::Ch8, K::Ch6, K::Ch4});
}

bool IsScreen(int width, int height) {
    return width == 256 && height == 192;
}

bool IsCharacterSet(int width, int height) {
    return width == 128 && height == 128;
}

} // namespace

std::string KindExtension(TPictureFileKind kind) {
    return Extensions[static_cast<size_t>(kind)];
}

bool KindOfExtension(const std::string& extension, TPictureFileKind& kind) {
    const std::string e = Lower(WithoutDot(extension));
    if (e.empty())
        return false;
    for (size_t i = 1; i < Extensions.size(); ++i)
        if (e == Extensions[i]) {
            kind = static_cast<TPictureFileKind>(i);
            return true;
        }
    return false;
}

std::vector<TEmulatorFileEntry> EmulatorFileEntries() {
    std::vector<TEmulatorFileEntry> entries;
    for (const TReaderRow& row : ReaderTable()) {
        TEmulatorFileEntry entry{std::string(row.formatName) + " files", {}};
        const std::string list = row.extensions;
        for (int i = 1; i <= FieldCount(list, '|'); ++i)
            entry.extensions.push_back(Lower(WithoutDot(GetField(list, i, '|'))));
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsEmulatorFileExtension(const std::string& extension) {
    const std::string e = Lower(WithoutDot(extension));
    for (const TEmulatorFileEntry& entry : EmulatorFileEntries())
        if (!e.empty() && std::find(entry.extensions.begin(), entry.extensions.end(), e) !=
                              entry.extensions.end())
            return true;
    return false;
}

TFileKindSet OpenKindSet() {
    return Kinds({K::All, K::Scr, K::Tes, K::Tap, K::Tzx, K::Emulator}) | BitmapKinds() |
           CharacterSetKinds();
}

TFileKindSet SaveKindSet(int width, int height) {
    TFileKindSet set = BitmapKinds() | CodeKinds() | Kinds({K::Ikw, K::Tes});
    if (IsScreen(width, height))
        set |= Kinds({K::Scr, K::Tap, K::Tzx});
    if (IsCharacterSet(width, height))
        set |= CharacterSetKinds();
    return set;
}

TFileKindSet TapeKindSet() {
    return Kinds({K::Tap, K::Tzx});
}

TFileKindSet SaveSelectionKindSet(int width, int height) {
    TFileKindSet set = CodeKinds() | Kinds({K::Hex, K::Ikw, K::Tes});
    if (IsScreen(width, height))
        set |= Kinds({K::Scr, K::Tap, K::Tzx});
    if (IsCharacterSet(width, height))
        set |= CharacterSetKinds();
    return set;
}

TFileKindSet NewFileKindSet() {
    return Kinds({K::Scr, K::Ikw, K::Tes, K::Tap, K::Tzx}) | BitmapKinds() | CharacterSetKinds();
}

} // namespace tessera
