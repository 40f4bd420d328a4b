#include "spectrum/tap_format.h"

#include "spectrum/tape_block_record.h"

namespace tessera {

std::span<const uint8_t> BlockBytes(const TSpectrumFile& file, int index) {
    const std::vector<uint8_t>* data = file.GetBlockData(index);
    if (!data)
        return {};
    const size_t length = std::min<size_t>(data->size(), std::max(file.GetBlockLength(index), 0));
    return std::span<const uint8_t>(data->data(), length);
}

bool ReadTap(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize) {
    file.AddInfo("File type", "Simple tape file");
    file.AddInfo("File CRC", crcText);
    file.AddInfo("File size", std::to_string(fileSize));
    if (progress)
        progress->SetMaximum(static_cast<int64_t>(stream.Size()));
    // Counted first, so that a file of empty blocks is refused before any is kept.
    const size_t count = CountTapeBlocks(stream, TTapeSizeClass::Short);
    if (!file.RoomForRows(count))
        return false;
    file.ReserveBlocks(file.BlockCount() + static_cast<int>(count));
    while (!stream.AtEnd()) {
        TTapeBlock block;
        if (!ReadTapeBlock(stream, TTapeSizeClass::Short, block))
            return false;
        AddTapeBlockRecord(file, std::move(block), -1);
        if (progress && !progress->Advance(static_cast<int64_t>(stream.Position())))
            return false;
    }
    return true;
}

bool WriteTapBlockOfKind(std::vector<uint8_t>& out, int kind, std::span<const uint8_t> data,
                         const TBlockValues& values, TTapeSizeClass sizeClass) {
    auto byte = [](int value) { return static_cast<uint8_t>(value); };
    if (IsTapHeaderKind(kind)) {
        if (data.size() != TapeHeaderLength)
            return false;
        const uint8_t parity = kind == KindBrokenHeader
                                   ? byte(values.Number(TBrokenHeaderField::Parity, 0))
                                   : XorChecksum(data);
        return WriteTapeBlock(out, HeaderFlag, parity, false, sizeClass, data);
    }
    if (IsDataSubBlockKind(kind))
        return WriteTapeBlockWithChecksum(out, DataFlag, sizeClass, std::span(&data, 1));
    switch (kind) {
    case KindCustomData: {
        const uint8_t flag = byte(values.Number(TCustomDataField::Flag, 0));
        return WriteTapeBlockWithChecksum(out, flag, sizeClass, std::span(&data, 1));
    }
    case KindBrokenStandardData:
        return WriteTapeBlock(out, DataFlag,
                              byte(values.Number(TBrokenStandardDataField::Parity, 0)), false,
                              sizeClass, data);
    case KindBrokenCustomData:
        return WriteTapeBlock(out, byte(values.Number(TBrokenCustomDataField::Flag, 0)),
                              byte(values.Number(TBrokenCustomDataField::Parity, 0)), false,
                              sizeClass, data);
    case KindFragment:
        return WriteTapeBlock(out, 0, 0, true, sizeClass, data);
    default:
        return false;
    }
}

size_t TapeSizeHint(const TSpectrumFile& file) {
    constexpr size_t FramingPerBlock = 32; // more than any block's own fields take
    size_t size = 0;
    for (int i = 0; i < file.BlockCount(); ++i)
        size += BlockBytes(file, i).size() + FramingPerBlock;
    return size;
}

bool WriteTap(const TSpectrumFile& file, std::vector<uint8_t>& out, TProgress* progress,
              bool& notAllSaved) {
    notAllSaved = false;
    out.reserve(out.size() + TapeSizeHint(file));
    if (progress)
        progress->SetMaximum(file.BlockCount() - 1);
    for (int i = 0; i < file.BlockCount();) {
        int first, last;
        if (file.GetGroupRange(i, first, last)) {
            int pause;
            std::vector<std::span<const uint8_t>> pieces;
            if (file.DataGroupPieces(i, pause, pieces)) {
                if (!WriteTapeBlockWithChecksum(out, DataFlag, TTapeSizeClass::Short, pieces))
                    return false;
            } else {
                notAllSaved = true;
            }
            i = last + 1;
        } else {
            int kind, pause, length;
            const std::vector<uint8_t>* data;
            std::string values;
            const bool parsed = file.GetBlockFull(i, kind, pause, length, data, values);
            if (IsTapBlockKind(kind)) {
                if (!parsed ||
                    !WriteTapBlockOfKind(out, kind, BlockBytes(file, i),
                                         TBlockValues(std::move(values)), TTapeSizeClass::Short))
                    return false;
            } else {
                notAllSaved = true;
            }
            ++i;
        }
        if (progress)
            progress->SetPosition(i);
    }
    return true;
}

} // namespace tessera
