// Saving a block list as a tape: the format by the file name's extension, the not-all-saved
// messages, and the safe write.
#pragma once
#include "spectrum/spectrum_file.h"

#include <string>
#include <vector>

namespace tessera {

enum class TTapeFormat { None, Tap, Tzx };

// Tap for ".tap", Tzx for ".tzx" (any case), None otherwise.
TTapeFormat TapeFormatOf(const std::string& fileName);
bool WriteTape(const TSpectrumFile& file, TTapeFormat format, std::vector<uint8_t>& out,
               TProgress* progress, bool& notAllSaved);
// "Not all blocks could be saved as TAP file format!" and its TZX twin.
std::string NotAllSavedMessage(TTapeFormat format);

enum class TSaveResult { Saved, NotAllSaved, BlockFailed, WriteFailed, NoFormat };
// Writes the whole list into fileName through a temporary file. A block that cannot be written
// leaves the previous file untouched (BlockFailed); error gets the system's reason on
// WriteFailed.
TSaveResult SaveTapeFile(const TSpectrumFile& file, const std::string& fileName,
                         std::string& error);

} // namespace tessera
