#include "spectrum/screen_block.h"

#include "spectrum/file_loader.h"

namespace tessera {

int FindFirstScreenBlock(const TSpectrumFile& file) {
    for (int i = 0; i < file.BlockCount(); ++i) {
        const std::vector<uint8_t>* data = file.GetBlockData(i);
        if (data && file.GetBlockLength(i) == ScreenBlockLength &&
            data->size() == ScreenBlockLength)
            return i;
    }
    return -1;
}

bool GetBlockBytes(const TSpectrumFile& file, int row, std::vector<uint8_t>& data,
                   std::string& reason) {
    const int index = row < 0 ? FindFirstScreenBlock(file) : row;
    if (row < 0 && index < 0) {
        reason = "the file holds no 6912-byte block";
        return false;
    }
    if (index >= file.BlockCount()) {
        reason = "there is no block " + std::to_string(row) + " (the file has " +
                 std::to_string(file.BlockCount()) + " rows)";
        return false;
    }
    const std::vector<uint8_t>* bytes = file.GetBlockData(index);
    if (!bytes) {
        reason = "block " + std::to_string(index) + " holds no data";
        return false;
    }
    data = *bytes;
    return true;
}

bool LoadAndExpand(const std::string& fileName, TSpectrumFile& file, int& fileType,
                   std::string& reason) {
    if (!LoadSpectrumFile(fileName, file, fileType, reason, nullptr, TFileCrc::Skipped))
        return false;
    file.ExpandAll(true, true, true, true, fileType);
    return true;
}

bool LoadBlockBytes(const std::string& fileName, int row, std::vector<uint8_t>& data,
                    std::string& reason) {
    TSpectrumFile file;
    int fileType;
    return LoadAndExpand(fileName, file, fileType, reason) &&
           GetBlockBytes(file, row, data, reason);
}

} // namespace tessera
