// Whole-file reading and safe writing. Saving never destroys the previous file: the bytes go
// to a temporary file in the same folder, which replaces the target only when all were written.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// Reads at most maxBytes; error gets the system's reason (or "file too large") on failure.
bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes, std::string& error,
                   uint64_t maxBytes = uint64_t(1) << 31);
bool WriteFileSafely(const std::string& fileName, std::span<const uint8_t> bytes,
                     std::string& error);
inline bool WriteFileSafely(const std::string& fileName, const std::string& text,
                            std::string& error) {
    return WriteFileSafely(
        fileName,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        error);
}

} // namespace tessera
