/*
 * Packs and unpacks setup's program file: a program image, then an appended payload, then an
 * 8-byte trailer holding both lengths. TPayloadWriter puts a 32-bit length or count before each
 * string, blob and list. TPayloadReader reads these back through TByteReader, and after a short
 * read it skips to the end, so later reads come back empty. Install and uninstall payloads are a
 * mode number followed by their fields in a fixed order. The Read functions repeat that order
 * after the caller has consumed the mode with ReadMode.
 */
#include "setup/payload.h"
#include "common/file_io.h"
#include "common/korvane.h"

#include <filesystem>

namespace tessera::setup {

bool SplitProgramFile(std::span<const uint8_t> file, TProgramFile& parts) {
    parts = {};
    if (file.size() <= 7)
        return false;
    // The trailer is the last 8 bytes: the image length first, then the payload length.
    TByteReader trailer(file.last(8));
    uint32_t imageLength = 0, payloadLength = 0;
    trailer.U32(imageLength);
    trailer.U32(payloadLength);
    // Both lengths plus the trailer must equal the file size exactly, and the sum is taken in 64
    // bits so two large lengths cannot wrap into a match. A 1000-byte image and a 200-byte payload
    // need a file of 1208 bytes.
    if (uint64_t(imageLength) + payloadLength + 8 != file.size())
        return false;
    parts.image.assign(file.begin(), file.begin() + imageLength);
    parts.payload.assign(file.begin() + imageLength, file.end() - 8);
    // An empty image or payload is refused even when the sizes add up.
    return !parts.image.empty() && !parts.payload.empty();
}

bool ReadProgramFile(const std::string& fileName, TProgramFile& parts) {
    std::vector<uint8_t> file;
    std::string error;
    return ReadWholeFile(fileName, file, error) && SplitProgramFile(file, parts);
}

std::vector<uint8_t> JoinProgramFile(std::span<const uint8_t> image,
                                     std::span<const uint8_t> payload) {
    std::vector<uint8_t> file(image.begin(), image.end());
    PutBytes(file, payload);
    // Same order as SplitProgramFile reads: the image length, then the payload length.
    PutU32(file, static_cast<uint32_t>(image.size()));
    PutU32(file, static_cast<uint32_t>(payload.size()));
    return file;
}

int32_t TPayloadReader::ReadMode() {
    uint32_t mode = 0;
    // Missing bytes or a mode above 2 read as 0, which is neither install nor uninstall.
    return reader_.U32(mode) && mode <= 2 ? static_cast<int32_t>(mode) : 0;
}

std::string TPayloadReader::ReadString() {
    uint32_t length = 0;
    std::string text;
    // The length is checked against what is left before anything is allocated.
    if (reader_.U32(length) && !reader_.Text(length, text))
        reader_.Skip(reader_.Remaining());
    return text;
}

std::span<const uint8_t> TPayloadReader::ReadBlob() {
    uint32_t length = 0;
    std::span<const uint8_t> blob;
    // The length is taken as signed, so values of 2^31 and above count as 0 or less and give an
    // empty blob.
    if (!reader_.U32(length) || static_cast<int32_t>(length) <= 0)
        return {};
    // Missing bytes skip to the end, so every field after this one reads empty.
    if (!reader_.Bytes(length, blob))
        reader_.Skip(reader_.Remaining());
    return blob;
}

std::vector<std::string> TPayloadReader::ReadStringList() {
    uint32_t count = 0;
    std::vector<std::string> texts;
    // Every string takes at least its 4-byte length, which bounds the count before allocating.
    if (!reader_.U32(count) || count > reader_.Remaining() / 4) {
        reader_.Skip(reader_.Remaining());
        return texts;
    }
    texts.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        texts.push_back(ReadString());
    return texts;
}

void TPayloadWriter::WriteString(const std::string& text) {
    PutU32(bytes_, static_cast<uint32_t>(text.size()));
    PutText(bytes_, text);
}

void TPayloadWriter::WriteBlob(std::span<const uint8_t> blob) {
    PutU32(bytes_, static_cast<uint32_t>(blob.size()));
    PutBytes(bytes_, blob);
}

void TPayloadWriter::WriteStringList(const std::vector<std::string>& texts) {
    PutU32(bytes_, static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts)
        WriteString(text);
}

namespace {
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    SplitToStrings(items, text, separator);
    return items;
}
} // namespace

TInstallPayload ReadInstallPayload(TPayloadReader& reader) {
    TInstallPayload payload;
    // The reads must follow BuildInstallPayload field by field; one missing or extra read shifts
    // every later field.
    payload.name = reader.ReadString();
    payload.folderTemplate = reader.ReadString();
    std::span<const uint8_t> picture = reader.ReadBlob();
    payload.picture.assign(picture.begin(), picture.end());
    // The welcome lines travel as one string joined with byte 01.
    payload.welcomeLines = Split(reader.ReadString(), InstallListSeparator);
    std::span<const uint8_t> archive = reader.ReadBlob();
    payload.archive.assign(archive.begin(), archive.end());
    payload.extensionList = reader.ReadString();
    payload.version = reader.ReadString();
    return payload;
}

TUninstallPayload ReadUninstallPayload(TPayloadReader& reader) {
    TUninstallPayload payload;
    payload.name = reader.ReadString();
    payload.installDir = reader.ReadString();
    payload.installedFiles = reader.ReadStringList();
    payload.extensionList = reader.ReadString();
    return payload;
}

std::vector<uint8_t> BuildInstallPayload(const TInstallPayload& payload) {
    TPayloadWriter writer;
    // The mode goes first, so ReadMode can consume it before ReadInstallPayload runs.
    writer.WriteInteger(PayloadInstall);
    writer.WriteString(payload.name);
    writer.WriteString(payload.folderTemplate);
    writer.WriteBlob(payload.picture);
    writer.WriteString(JoinStrings(payload.welcomeLines, InstallListSeparator));
    writer.WriteBlob(payload.archive);
    writer.WriteString(payload.extensionList);
    writer.WriteString(payload.version);
    return writer.Bytes();
}

std::vector<uint8_t> BuildUninstallPayload(const TUninstallPayload& payload) {
    TPayloadWriter writer;
    writer.WriteInteger(PayloadUninstall);
    writer.WriteString(payload.name);
    writer.WriteString(payload.installDir);
    // Each file name is length-prefixed, so no character in a name can split or join entries.
    writer.WriteStringList(payload.installedFiles);
    writer.WriteString(payload.extensionList);
    return writer.Bytes();
}

bool WriteUninstaller(const std::string& fileName, std::span<const uint8_t> image,
                      const TUninstallPayload& payload) {
    std::string error;
    if (!WriteFileSafely(fileName, JoinProgramFile(image, BuildUninstallPayload(payload)), error))
        return false;
    std::error_code code;
    // Sets rwxr-xr-x so the uninstaller can be run; if this fails, the call reports false even
    // though the file was written.
    std::filesystem::permissions(
        fileName,
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec,
        code);
    return !code;
}

} // namespace tessera::setup
