#include "pictures/picture_formats.h"

#include "common/file_io.h"
#include "pictures/bitmap_export.h"
#include "pictures/character_set_file.h"
#include "pictures/code_export.h"
#include "pictures/hex_dump.h"
#include "pictures/ikw_file.h"
#include "pictures/screen_file.h"
#include "pictures/tape_screen_file.h"
#include "pictures/tes_file.h"
#include "pictures/tes_text.h"

#include <algorithm>
#include <cctype>

namespace tessera {

namespace {

std::string NormalExtension(const std::string& extension) {
    std::string e =
        !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

std::vector<uint8_t> TextBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A text file's writer: write gives the file's bytes and never refuses.
TPictureWriterRow TextWriter(
    const std::string& extension,
    std::function<std::vector<uint8_t>(const TMonoBitmap&, std::span<const uint8_t>)> write) {
    return {extension, false,
            [write](const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                    const TSaveOptions&, std::vector<uint8_t>& out, std::string&) {
                out = write(pixels, attributes);
                return true;
            }};
}

TPictureWriterRow CharacterSetWriter(const std::string& extension) {
    return {extension, false,
            [](const TMonoBitmap& pixels, std::span<const uint8_t>, const TSaveOptions&,
               std::vector<uint8_t>& out,
               std::string& message) { return WriteCharacterSetFile(pixels, out, message); }};
}

TPictureWriterRow TapeWriter(const std::string& extension, TTapeFileKind kind) {
    return {extension, true,
            [kind](const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                   const TSaveOptions& options, std::vector<uint8_t>& out, std::string& message) {
                return WriteTapeScreenFile(pixels, attributes, options.tapeName, options.loader,
                                           kind, out, message);
            }};
}

// The plain rendering, scaled and encoded as an ordinary picture file.
TPictureWriterRow BitmapWriter(const std::string& extension) {
    const TImageKind kind = *ImageKindFromExtension(extension);
    return {extension, false,
            [kind](const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                   const TSaveOptions& options, std::vector<uint8_t>& out, std::string& message) {
                return ExportPictureBitmap(pixels, attributes, kind, options.scalePercent,
                                           options.quality, out, message);
            }};
}

// Data for programs; the attributes may go to a second file.
TPictureWriterRow CodeWriter(const std::string& extension) {
    const TCodeFormat format = *ChoiceOfWord(CodeFormatChoices(), extension);
    const auto part = [format](std::vector<uint8_t> TCodeExportFiles::*file) {
        return [format, file](const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                              const TSaveOptions& options, std::vector<uint8_t>& out,
                              std::string& message) {
            TCodeExportFiles files;
            if (!ExportCode(pixels, attributes, format, options.code, files, message))
                return false;
            out = std::move(files.*file);
            return true;
        };
    };
    return {extension, false, part(&TCodeExportFiles::main), part(&TCodeExportFiles::attributes)};
}

bool WriteEncoded(const std::string& fileName, std::span<const uint8_t> bytes,
                  std::string& message) {
    std::string reason;
    if (WriteFileSafely(fileName, bytes, reason))
        return true;
    message = "I/O error during saving file!\n" + fileName + ": " + reason;
    return false;
}

} // namespace

const std::vector<TPictureReaderRow>& PictureReaders() {
    // Every character set loads as type ch8, whatever its extension.
    static const std::vector<TPictureReaderRow> rows = {
        {"scr", "scr", ReadScreenFile},       {"tes", "tes", ReadTesFile},
        {"chr", "ch8", ReadCharacterSetFile}, {"ch8", "ch8", ReadCharacterSetFile},
        {"ch6", "ch8", ReadCharacterSetFile}, {"ch4", "ch8", ReadCharacterSetFile},
    };
    return rows;
}

const std::vector<TPictureWriterRow>& PictureWriters() {
    static const std::vector<TPictureWriterRow> rows = {
        {"scr", false,
         [](const TMonoBitmap& pixels, std::span<const uint8_t> attributes, const TSaveOptions&,
            std::vector<uint8_t>& out,
            std::string& message) { return WriteScreenFile(pixels, attributes, out, message); }},
        TextWriter("tes", WriteTesBytes),
        TextWriter("hex", [](const TMonoBitmap& pixels,
                             std::span<const uint8_t>) { return TextBytes(WriteHexDump(pixels)); }),
        {"ikw", false,
         [](const TMonoBitmap& pixels, std::span<const uint8_t> attributes, const TSaveOptions&,
            std::vector<uint8_t>& out, std::string&) {
             out = WriteIkwFile(pixels, attributes);
             return true;
         }},
        CharacterSetWriter("chr"),
        CharacterSetWriter("ch8"),
        CharacterSetWriter("ch6"),
        CharacterSetWriter("ch4"),
        TapeWriter("tap", TTapeFileKind::Tap),
        TapeWriter("tzx", TTapeFileKind::Tzx),
        BitmapWriter("bmp"),
        BitmapWriter("jpg"),
        BitmapWriter("jpeg"),
        BitmapWriter("gif"),
        BitmapWriter("png"),
        CodeWriter("asm"),
        CodeWriter("h"),
        CodeWriter("bin"),
    };
    return rows;
}

const TPictureReaderRow* FindPictureReader(const std::string& extension) {
    const std::string e = NormalExtension(extension);
    for (const TPictureReaderRow& row : PictureReaders())
        if (row.extension == e)
            return &row;
    return nullptr;
}

const TPictureWriterRow* FindPictureWriter(const std::string& extension) {
    const std::string e = NormalExtension(extension);
    for (const TPictureWriterRow& row : PictureWriters())
        if (row.extension == e)
            return &row;
    return nullptr;
}

bool LoadPictureFile(const std::string& fileName, const TPictureReaderRow& reader,
                     TSpectrumPicture& picture, std::string& message) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWholeFile(fileName, bytes, reason, MaxPictureFileSize)) {
        message = "Cannot open file " + fileName + ".\n" + reason;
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
                     const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                     const TSaveOptions& options, std::string& message) {
    TSaveOptions named = options;
    if (named.code.label.empty())
        named.code.label = CodeLabelFromFileName(fileName);
    std::vector<uint8_t> bytes;
    if (!writer.encode(pixels, attributes, named, bytes, message))
        return false;
    std::vector<uint8_t> side;
    if (writer.encodeSide && !writer.encodeSide(pixels, attributes, named, side, message))
        return false;
    const std::string sideName = SideFileName(writer, named, fileName);
    return WriteEncoded(fileName, bytes, message) &&
           (sideName.empty() || WriteEncoded(sideName, side, message));
}

} // namespace tessera
