#include "pictures/picture_formats.h"

#include "common/file_io.h"
#include "pictures/code_export.h"

namespace tessera {

bool WriteEncoded(const std::string& fileName, std::span<const uint8_t> bytes, std::string& message,
                  TLinks links) {
    std::string reason;
    if (WriteFileSafely(fileName, bytes, reason, links))
        return true;
    message = "I/O error during saving file!\n" + fileName + ": " + reason;
    return false;
}

std::string CannotOpenMessage(const std::string& fileName, const std::string& reason) {
    return "Cannot open file " + fileName + ".\n" + reason;
}

bool LoadPictureFile(const std::string& fileName, const TPictureReaderRow& reader,
                     TSpectrumPicture& picture, std::string& message, TProgress* progress) {
    if (reader.load)
        return reader.load(fileName, picture, message, progress);
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWholeFile(fileName, bytes, reason, MaxPictureFileSize)) {
        message = CannotOpenMessage(fileName, reason);
        return false;
    }
    return reader.decode(bytes, picture, message);
}

std::string SideFileName(const TPictureWriterRow& writer, const TSaveOptions& options,
                         const std::string& fileName) {
    return writer.encodeSide && options.code.attributes == TCodeAttributes::Separate
               ? AttributeFileName(fileName)
               : std::string();
}

bool SavePictureFile(const std::string& fileName, const TPictureWriterRow& writer,
                     const TSpectrumPicture& picture, const TSaveOptions& options,
                     std::string& message) {
    TSaveOptions named = options;
    if (named.code.label.empty())
        named.code.label = CodeLabelFromFileName(fileName);
    std::vector<uint8_t> bytes;
    if (!writer.encode(picture, named, bytes, message))
        return false;
    std::vector<uint8_t> side;
    if (writer.encodeSide && !writer.encodeSide(picture, named, side, message))
        return false;
    const std::string sideName = SideFileName(writer, named, fileName);
    // The side file's name was made, not typed: a link found there was put by someone else.
    return WriteEncoded(fileName, bytes, message, TLinks::Follow) &&
           (sideName.empty() || WriteEncoded(sideName, side, message, TLinks::Refuse));
}

} // namespace tessera
