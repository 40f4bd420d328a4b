// Turning a block read from a tape (flag, data, stored checksum, pause) into a block record:
// headers become kinds 1 to 8, data kinds 18 to 21, fragments kind 22.
#pragma once
#include "spectrum/spectrum_file.h"
#include "spectrum/tape_block.h"

namespace tessera {

// Appends the block and returns its number. pause -1 when the format has none.
int AddTapeBlockRecord(TSpectrumFile& file, TTapeBlock block, int pause);

} // namespace tessera
