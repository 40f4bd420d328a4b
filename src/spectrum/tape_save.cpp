#include "spectrum/tape_save.h"

#include "common/file_io.h"
#include "common/korvane.h"
#include "spectrum/tap_format.h"
#include "spectrum/tzx_format.h"

namespace tessera {

TTapeFormat TapeFormatOf(const std::string& fileName) {
    const std::string ext = FileExtLower(fileName);
    return ext == "tap" ? TTapeFormat::Tap : ext == "tzx" ? TTapeFormat::Tzx : TTapeFormat::None;
}

bool WriteTape(const TSpectrumFile& file, TTapeFormat format, std::vector<uint8_t>& out,
               TProgress* progress, bool& notAllSaved) {
    notAllSaved = false;
    switch (format) {
    case TTapeFormat::Tap:
        return WriteTap(file, out, progress, notAllSaved);
    case TTapeFormat::Tzx:
        return WriteTzx(file, out, progress, notAllSaved);
    default:
        return false;
    }
}

std::string NotAllSavedMessage(TTapeFormat format) {
    return std::string("Not all blocks could be saved as ") +
           (format == TTapeFormat::Tzx ? "TZX" : "TAP") + " file format!";
}

TSaveResult SaveTapeFile(const TSpectrumFile& file, const std::string& fileName,
                         std::string& error) {
    const TTapeFormat format = TapeFormatOf(fileName);
    if (format == TTapeFormat::None)
        return TSaveResult::NoFormat;
    std::vector<uint8_t> bytes;
    bool notAllSaved;
    if (!WriteTape(file, format, bytes, nullptr, notAllSaved))
        return TSaveResult::BlockFailed;
    if (!WriteFileSafely(fileName, bytes, error))
        return TSaveResult::WriteFailed;
    return notAllSaved ? TSaveResult::NotAllSaved : TSaveResult::Saved;
}

} // namespace tessera
