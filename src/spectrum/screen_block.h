// Picking the bytes of one block out of a loaded emulator file: a given row, or the first
// block the editor can open (6912 bytes).
#pragma once
#include "spectrum/spectrum_file.h"

#include <string>
#include <vector>

namespace tessera {

constexpr int ScreenBlockLength = 6912;

// Index of the first block with data of exactly 6912 bytes, -1 when none.
int FindFirstScreenBlock(const TSpectrumFile& file);

// The data of row (0-based) or, when row < 0, of the first 6912-byte block. False with a
// reason when there is no such row or it has no data.
bool GetBlockBytes(const TSpectrumFile& file, int row, std::vector<uint8_t>& data,
                   std::string& reason);

// Loads an emulator file as the file blocks window does (reader by extension, then ExpandAll
// with every permission) and takes GetBlockBytes of it.
bool LoadBlockBytes(const std::string& fileName, int row, std::vector<uint8_t>& data,
                    std::string& reason);

// Loads and expands as the file blocks window does (without the whole file's CRC).
bool LoadAndExpand(const std::string& fileName, TSpectrumFile& file, int& fileType,
                   std::string& reason);

} // namespace tessera
