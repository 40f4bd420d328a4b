#include "spectrum/snapshot_common.h"

namespace tessera {

void AddFileInfo(TSpectrumFile& file, const std::string& typeText, const std::string& formatName,
                 const std::string& crcText, int64_t fileSize) {
    file.AddInfo("File type", typeText);
    if (!formatName.empty())
        file.AddInfo("Format", formatName);
    file.AddInfo("File CRC", crcText);
    file.AddInfo("File size", std::to_string(fileSize));
}

int AddMemoryBlock(TSpectrumFile& file, std::vector<uint8_t> memory, int address) {
    const int length = static_cast<int>(memory.size());
    const int number = file.AddBlock(KindStandardData, std::move(memory), length, -1);
    file.SetBlockAddressByNumber(number, address);
    return number;
}

std::string YesNo(bool value) {
    return WordAt(YesNoWords, value ? 1 : 0);
}

std::string TRecord::Text(size_t offset, size_t count) const {
    std::string text;
    for (size_t i = 0; i < count && offset + i < bytes_.size(); ++i)
        text += static_cast<char>(bytes_[offset + i]);
    return text;
}

} // namespace tessera
