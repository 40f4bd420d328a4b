// The payload that setup carries behind its own program image: the image, the payload, then
// the image length and the payload length as 32-bit little-endian numbers. Mode 1 installs,
// mode 2 (written into the uninstaller) records what an installation did: its folder and each
// file as a length-prefixed string, so that no character of a name can split or join entries.
#pragma once
#include "common/byte_reader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera::setup {

constexpr int32_t PayloadInstall = 1;
constexpr int32_t PayloadUninstall = 2;

// A program file split into its plain image and its payload.
struct TProgramFile {
    std::vector<uint8_t> image;
    std::vector<uint8_t> payload;
};

// False when the file is 7 bytes or shorter or its trailer does not add up to its size.
bool SplitProgramFile(std::span<const uint8_t> file, TProgramFile& parts);
// Reads the program file whole and splits it; false when there is no valid trailer.
bool ReadProgramFile(const std::string& fileName, TProgramFile& parts);
// The image followed by the payload and the trailer.
std::vector<uint8_t> JoinProgramFile(std::span<const uint8_t> image,
                                     std::span<const uint8_t> payload);

// Reads payload elements at the current position; short reads give empty values.
class TPayloadReader {
public:
    explicit TPayloadReader(std::span<const uint8_t> payload) : reader_(payload) {}

    // The mode when 4 bytes could be read and it lies in 0 to 2; else 0.
    int32_t ReadMode();
    std::string ReadString();
    // A length-prefixed block; empty when its length is 0 or less or its bytes are missing.
    std::span<const uint8_t> ReadBlob();
    // A count followed by that many strings; empty when the count exceeds what is left.
    std::vector<std::string> ReadStringList();

private:
    TByteReader reader_;
};

// Writes payload elements.
class TPayloadWriter {
public:
    void WriteInteger(int32_t value) { PutU32(bytes_, static_cast<uint32_t>(value)); }
    void WriteString(const std::string& text);
    void WriteBlob(std::span<const uint8_t> blob);
    void WriteStringList(const std::vector<std::string>& texts);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

struct TInstallPayload {
    std::string name;
    std::string folderTemplate;
    std::vector<uint8_t> picture; // JPEG; empty for none
    std::vector<std::string> welcomeLines;
    std::vector<uint8_t> archive; // ZIP archive of the product's files
    std::string extensionList;    // items separated by byte 01
    std::string version;
};

struct TUninstallPayload {
    std::string name;
    std::string installDir; // the installation folder, ending with "/"
    std::vector<std::string> installedFiles;
    std::string extensionList; // items separated by "|"
};

constexpr char InstallListSeparator = '\x01';
constexpr char UninstallListSeparator = '|';

// Reads the rest of an install payload after its mode.
TInstallPayload ReadInstallPayload(TPayloadReader& reader);
TUninstallPayload ReadUninstallPayload(TPayloadReader& reader);
std::vector<uint8_t> BuildInstallPayload(const TInstallPayload& payload);
std::vector<uint8_t> BuildUninstallPayload(const TUninstallPayload& payload);

// Writes the uninstaller: the plain image followed by an uninstall payload; false when the
// file could not be written whole.
bool WriteUninstaller(const std::string& fileName, std::span<const uint8_t> image,
                      const TUninstallPayload& payload);

} // namespace tessera::setup
