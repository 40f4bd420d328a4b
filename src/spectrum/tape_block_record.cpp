#include "spectrum/tape_block_record.h"

#include <algorithm>

namespace tessera {

namespace {

int Word(const std::vector<uint8_t>& d, size_t offset) {
    return d[offset] | (d[offset + 1] << 8);
}

int AddHeader(TSpectrumFile& file, TTapeBlock& block, bool parityOk, int pause) {
    const std::vector<uint8_t>& d = block.data;
    const std::string name = ReplaceControlChars(std::string(d.begin() + 1, d.begin() + 11));
    const int type = d[0], length = Word(d, 11), param1 = Word(d, 13), param2 = Word(d, 15);
    auto n = [](int v) { return TFormatArg(int64_t(v)); };
    int kind;
    TFormatArgs args;
    if (!parityOk) {
        kind = KindBrokenHeader;
        args = {name, n(type), n(length), n(param1), n(param2), n(block.checksum)};
    } else if (type == 0) {
        const int variables = std::max(length - param2, 0);
        if (param1 >= 32768) {
            kind = KindProgram;
            args = {name, n(param2), n(variables)};
        } else {
            kind = KindProgramLine;
            args = {name, n(param1), n(param2), n(variables)};
        }
    } else if (type == 1 || type == 2) {
        const std::string letter(1, static_cast<char>(((param1 >> 8) & 31) | 96));
        kind = type == 1 ? KindNumberArray : KindCharArray;
        args = {name, letter + (type == 1 ? "()" : "$()"), n(length)};
    } else if (param1 == 16384 && length == 6912) {
        kind = KindScreenHeader;
        args = {name};
    } else {
        kind = KindBytes;
        args = {name, n(param1), n(length)};
    }
    return file.AddBlockFormatted(kind, args, pause, 17, std::move(block.data));
}

} // namespace

int AddTapeBlockRecord(TSpectrumFile& file, TTapeBlock block, int pause) {
    const int length = static_cast<int>(block.data.size());
    TBlockData data;
    if (length > 0 || block.isFragment)
        data = std::move(block.data);
    if (block.isFragment)
        return file.AddBlock(KindFragment, std::move(data), length, pause);
    const bool parityOk =
        TapeChecksum(block.flag, *(data ? &*data : &block.data)) == block.checksum;
    if (block.flag == HeaderFlag && length == 17 && data && (*data)[0] <= 3) {
        block.data = std::move(*data);
        return AddHeader(file, block, parityOk, pause);
    }
    const int64_t flag = block.flag, checksum = block.checksum;
    if (block.flag == DataFlag)
        return parityOk ? file.AddBlock(KindStandardData, std::move(data), length, pause)
                        : file.AddBlockFormatted(KindBrokenStandardData, {checksum}, pause, length,
                                                 std::move(data));
    return parityOk ? file.AddBlockFormatted(KindCustomData, {flag}, pause, length, std::move(data))
                    : file.AddBlockFormatted(KindBrokenCustomData, {flag, checksum}, pause, length,
                                             std::move(data));
}

} // namespace tessera
