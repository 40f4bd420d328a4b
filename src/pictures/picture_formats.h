// Reading and writing the picture files the editor handles itself: the reader and writer of a
// picture kind (its row in picture_kinds.h) and the file work around them. The editor's open
// and save flows and tessera-cli's convert both go through them, so a file written by either
// is the same byte for byte.
#pragma once
#include "common/file_io.h"
#include "model/picture.h"
#include "pictures/code_export_options.h"
#include "spectrum/basic_loader.h"
#include "spectrum/progress.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// What a writer needs beyond the picture; the flows ask the user, the CLI takes options.
struct TSaveOptions {
    std::string tapeName;                   // tape header name (tap, tzx)
    TTapeLoader loader = TTapeLoader::None; // a BASIC loader before the screen (tap, tzx)
    int scalePercent = 100;  // bitmap export (bmp, jpg, gif, png): 50..500 in steps of 50
    int quality = 100;       // JPEG export: 1..100
    TCodeExportOptions code; // data for programs (asm, h, bin)
};

// Both return false with the message to show (empty for a quiet refusal).
using TPictureDecoder =
    std::function<bool(std::span<const uint8_t>, TSpectrumPicture&, std::string& message)>;
using TPictureEncoder = std::function<bool(const TSpectrumPicture&, const TSaveOptions&,
                                           std::vector<uint8_t>& out, std::string& message)>;

// Reads a file itself, a piece at a time, reporting progress; false with the message, or with
// an empty message when the progress display was cancelled.
using TPictureFileLoader = std::function<bool(const std::string& fileName, TSpectrumPicture&,
                                              std::string& message, TProgress* progress)>;

struct TPictureReaderRow {
    std::string extension; // the kind's own: lower case, no dot
    std::string fileType;  // the current file type after loading
    TPictureDecoder decode;
    // Set for kinds whose files are too large to be held whole while they decode.
    TPictureFileLoader load = nullptr;
};

struct TPictureWriterRow {
    std::string extension;      // the kind's own: lower case, no dot
    bool needsTapeName = false; // a tape kind
    TPictureEncoder encode;
    // A second file written beside the first, named by AttributeFileName, when this gives
    // any bytes (code export's separate attributes).
    TPictureEncoder encodeSide = nullptr;
};

// The largest file a picture reader is given; a TES text of an 8192 x 8192 picture fits.
constexpr uint64_t MaxPictureFileSize = uint64_t(96) << 20;

// Writes through WriteFileSafely; false with the editor's save error message.
bool WriteEncoded(const std::string& fileName, std::span<const uint8_t> bytes, std::string& message,
                  TLinks links = TLinks::Follow);
// What a reader says when the file cannot be opened or read.
std::string CannotOpenMessage(const std::string& fileName, const std::string& reason);
// Reads the file and decodes it into picture (unchanged on failure, and when progress was
// cancelled, which leaves the message empty).
bool LoadPictureFile(const std::string& fileName, const TPictureReaderRow& reader,
                     TSpectrumPicture& picture, std::string& message,
                     TProgress* progress = nullptr);
// The second file a save with these options writes beside fileName; empty when none.
std::string SideFileName(const TPictureWriterRow& writer, const TSaveOptions& options,
                         const std::string& fileName);
// Encodes and writes through WriteFileSafely: a failed save leaves the previous file intact.
// A code export without a label takes one from the file name.
bool SavePictureFile(const std::string& fileName, const TPictureWriterRow& writer,
                     const TSpectrumPicture& picture, const TSaveOptions& options,
                     std::string& message);

} // namespace tessera
