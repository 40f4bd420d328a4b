#include "shell/file_kinds.h"

#include "common/korvane.h"
#include "spectrum/file_loader.h"

#include <algorithm>
#include <functional>

namespace tessera {

namespace {

TFileKindSet KindsWhere(const std::function<bool(const TPictureKindRow&)>& offered) {
    TFileKindSet set = 0;
    for (const TPictureKindRow& row : PictureKinds())
        if (offered(row))
            set |= KindBit(row.kind);
    return set;
}

} // namespace

std::vector<TEmulatorFileEntry> EmulatorFileEntries() {
    std::vector<TEmulatorFileEntry> entries;
    for (const TReaderRow& row : ReaderTable()) {
        TEmulatorFileEntry entry{std::string(row.formatName) + " files", {}};
        const std::string list = row.extensions;
        for (int i = 1; i <= FieldCount(list, '|'); ++i)
            entry.extensions.push_back(NormalExtension(GetField(list, i, '|')));
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsEmulatorFileExtension(const std::string& extension) {
    const std::string e = NormalExtension(extension);
    for (const TEmulatorFileEntry& entry : EmulatorFileEntries())
        if (!e.empty() && std::find(entry.extensions.begin(), entry.extensions.end(), e) !=
                              entry.extensions.end())
            return true;
    return false;
}

TFileKindSet OpenKindSet() {
    return KindBit(TPictureFileKind::All) | KindBit(TPictureFileKind::Emulator) |
           KindsWhere(CanOpen);
}

TFileKindSet SaveKindSet(int width, int height, const TScreenMode& mode) {
    return KindsWhere([width, height, mode](const TPictureKindRow& row) {
        return row.writer && SavesPicture(row.saves) && FitsKindSize(row.size, width, height) &&
               row.holds(mode);
    });
}

TFileKindSet TapeKindSet() {
    return KindsWhere([](const TPictureKindRow& row) { return row.tape.has_value(); });
}

TFileKindSet SaveSelectionKindSet(int width, int height) {
    return KindsWhere([width, height](const TPictureKindRow& row) {
        return row.writer && SavesSelection(row.saves) && FitsKindSize(row.size, width, height);
    });
}

TFileKindSet NewFileKindSet() {
    return KindsWhere([](const TPictureKindRow& row) { return row.newFile.has_value(); });
}

} // namespace tessera
