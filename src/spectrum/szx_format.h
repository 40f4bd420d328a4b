// SZX snapshots: a "ZXST" header and chunks, some of them zlib-compressed. Read only, for the
// screen inside the RAM pages and for what else the snapshot carries.
#pragma once
#include "spectrum/spectrum_file.h"

#include <string>

namespace tessera {

bool ReadSzx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);

} // namespace tessera
