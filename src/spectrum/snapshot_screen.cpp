#include "spectrum/snapshot_screen.h"

#include "common/file_io.h"
#include "common/korvane.h"
#include "spectrum/file_loader.h"
#include "spectrum/screen_block.h"
#include "spectrum/snapshot_formats.h"
#include "spectrum/szx_format.h"
#include "spectrum/z80_format.h"

namespace tessera {

std::optional<TSnapshotKind> SnapshotKindOf(const std::string& fileName) {
    const std::string extension = FileExtLower(fileName);
    if (extension == "z80")
        return TSnapshotKind::Z80;
    if (extension == "szx")
        return TSnapshotKind::Szx;
    if (extension == "sna")
        return TSnapshotKind::Sna;
    return std::nullopt;
}

bool PutScreenIntoSnapshot(TSnapshotKind kind, std::span<const uint8_t> snapshot,
                           std::span<const uint8_t> screen, std::vector<uint8_t>& out,
                           std::string& reason) {
    if (screen.size() != ScreenBlockLength) {
        reason = "the screen is not 6912 bytes long";
        return false;
    }
    switch (kind) {
    case TSnapshotKind::Z80:
        return PutScreenIntoZ80(snapshot, screen, out, reason);
    case TSnapshotKind::Szx:
        return PutScreenIntoSzx(snapshot, screen, out, reason);
    case TSnapshotKind::Sna:
        return PutScreenIntoSna(snapshot, screen, out, reason);
    }
    return false;
}

bool SaveScreenIntoSnapshot(const std::string& fileName, std::span<const uint8_t> screen,
                            std::string& reason) {
    const std::optional<TSnapshotKind> kind = SnapshotKindOf(fileName);
    if (!kind) {
        reason = "the file is not a Z80, SZX or SNA snapshot";
        return false;
    }
    std::vector<uint8_t> snapshot, written;
    return ReadWholeFile(fileName, snapshot, reason, MaxSnapshotFileBytes) &&
           PutScreenIntoSnapshot(*kind, snapshot, screen, written, reason) &&
           WriteFileSafely(fileName, written, reason);
}

} // namespace tessera
