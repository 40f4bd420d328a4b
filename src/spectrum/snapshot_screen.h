// Saving an edited screen back into the snapshot it came from: the screen goes into the memory
// the machine displays and every other byte of the machine's state stays as it was.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessera {

enum class TSnapshotKind { Z80, Szx, Sna };

// By the file name's extension (any case); nullopt for other files.
std::optional<TSnapshotKind> SnapshotKindOf(const std::string& fileName);

// The snapshot's bytes with screen (6912 bytes) in its displayed screen memory, pages packed in
// the file's own scheme. False with a reason when the snapshot does not hold that memory.
bool PutScreenIntoSnapshot(TSnapshotKind kind, std::span<const uint8_t> snapshot,
                           std::span<const uint8_t> screen, std::vector<uint8_t>& out,
                           std::string& reason);

// Reads fileName, puts the screen in and writes it back through a temporary file, so a failure
// leaves the snapshot as it was. False with the reason.
bool SaveScreenIntoSnapshot(const std::string& fileName, std::span<const uint8_t> screen,
                            std::string& reason);

} // namespace tessera
