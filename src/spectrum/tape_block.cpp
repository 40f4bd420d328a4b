#include "spectrum/tape_block.h"

#include "common/byte_reader.h"
#include "model/picture.h"

#include <cstring>

namespace tessera {

namespace {
uint32_t LargestLength(TTapeSizeClass sizeClass) {
    return sizeClass == TTapeSizeClass::Short ? 0xFFFFu : 0xFFFFFFu;
}

void PutLength(std::vector<uint8_t>& out, TTapeSizeClass sizeClass, uint32_t n) {
    if (sizeClass == TTapeSizeClass::Short)
        PutU16(out, n);
    else
        PutU24(out, n);
}
bool ReadLength(TByteReader& stream, TTapeSizeClass sizeClass, uint32_t& n) {
    if (sizeClass == TTapeSizeClass::Long)
        return stream.U24(n);
    uint16_t n16 = 0;
    const bool ok = stream.U16(n16);
    n = n16;
    return ok;
}
} // namespace

bool ReadTapeBlock(TByteReader& stream, TTapeSizeClass sizeClass, TTapeBlock& block) {
    const size_t start = stream.Position();
    uint32_t n = 0;
    // Nothing is allocated before the announced bytes are known to be there.
    if (!ReadLength(stream, sizeClass, n) || !stream.Has(n)) {
        stream.Seek(start);
        return false;
    }
    block.isFragment = n < 2;
    if (block.isFragment) {
        stream.Copy(n, block.data);
        return true;
    }
    stream.U8(block.flag);
    stream.Copy(n - 2, block.data);
    stream.U8(block.checksum);
    return true;
}

size_t CountTapeBlocks(const TByteReader& stream, TTapeSizeClass sizeClass) {
    TByteReader walk(stream.Rest());
    size_t count = 0;
    uint32_t n = 0;
    while (ReadLength(walk, sizeClass, n) && walk.Skip(n))
        ++count;
    return count;
}

uint8_t XorChecksum(std::span<const uint8_t> data) {
    // Eight bytes at a time: the XOR of the lanes folds into the XOR of all bytes.
    uint64_t wide = 0;
    size_t i = 0;
    for (; i + 8 <= data.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, data.data() + i, 8);
        wide ^= word;
    }
    for (int shift = 32; shift >= 8; shift /= 2)
        wide ^= wide >> shift;
    uint8_t x = static_cast<uint8_t>(wide);
    for (; i < data.size(); ++i)
        x ^= data[i];
    return x;
}

uint8_t TapeChecksum(uint8_t flag, std::span<const uint8_t> data) {
    return static_cast<uint8_t>(XorChecksum(data) ^ flag);
}

bool WriteTapeBlock(std::vector<uint8_t>& out, uint8_t flag, uint8_t checksum, bool raw,
                    TTapeSizeClass sizeClass, std::span<const uint8_t> data) {
    return WriteTapeBlockOfPieces(out, flag, checksum, raw, sizeClass, std::span(&data, 1));
}

bool WriteTapeBlockOfPieces(std::vector<uint8_t>& out, uint8_t flag, uint8_t checksum, bool raw,
                            TTapeSizeClass sizeClass,
                            std::span<const std::span<const uint8_t>> pieces) {
    size_t size = 0;
    for (std::span<const uint8_t> piece : pieces)
        size += piece.size();
    if (size + 2 > LargestLength(sizeClass))
        return false;
    const uint32_t length = static_cast<uint32_t>(size);
    PutLength(out, sizeClass, raw ? length : length + 2);
    if (!raw)
        PutU8(out, flag);
    for (std::span<const uint8_t> piece : pieces)
        PutBytes(out, piece);
    if (!raw)
        PutU8(out, checksum);
    return true;
}

bool WriteTapeBlockWithChecksum(std::vector<uint8_t>& out, uint8_t flag, TTapeSizeClass sizeClass,
                                std::span<const std::span<const uint8_t>> pieces) {
    if (!WriteTapeBlockOfPieces(out, flag, 0, false, sizeClass, pieces))
        return false;
    size_t size = 0;
    for (std::span<const uint8_t> piece : pieces)
        size += piece.size();
    out.back() = TapeChecksum(flag, std::span(out).last(size + 1).first(size));
    return true;
}

namespace {
// One header and the data it announces.
struct TTapePair {
    std::vector<uint8_t> header;
    std::vector<uint8_t> data;
};

// The blocks of a screen tape in tape order; empty for a screen of another size.
std::vector<TTapePair> ScreenTapePairs(const std::string& name, std::span<const uint8_t> screen,
                                       TTapeLoader loader) {
    if (screen.size() != ScreenImageSize)
        return {};
    std::vector<TTapePair> pairs;
    if (loader == TTapeLoader::Basic) {
        std::vector<uint8_t> program = ScreenLoaderProgram();
        const auto length = static_cast<uint16_t>(program.size());
        pairs.push_back(
            {MakeTapeHeader(0, name, length, LoaderAutostartLine, length), std::move(program)});
    }
    pairs.push_back({MakeScreenHeader(name), {screen.begin(), screen.end()}});
    return pairs;
}
} // namespace

std::vector<uint8_t> MakeTapeHeader(uint8_t type, const std::string& name, uint16_t length,
                                    uint16_t param1, uint16_t param2) {
    std::vector<uint8_t> header(TapeHeaderLength, ' ');
    header[0] = type;
    for (size_t i = 0; i < 10 && i < name.size(); ++i)
        header[1 + i] = static_cast<uint8_t>(name[i]);
    const uint16_t words[3] = {length, param1, param2};
    for (int i = 0; i < 3; ++i) {
        header[11 + 2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
        header[12 + 2 * i] = static_cast<uint8_t>(words[i] >> 8);
    }
    return header;
}

std::vector<uint8_t> MakeScreenHeader(const std::string& name) {
    return MakeTapeHeader(3, name, static_cast<uint16_t>(ScreenImageSize), 16384, 32768);
}

bool WriteScreenTap(std::vector<uint8_t>& out, const std::string& name,
                    std::span<const uint8_t> screen, TTapeLoader loader) {
    const std::vector<TTapePair> pairs = ScreenTapePairs(name, screen, loader);
    if (pairs.empty())
        return false;
    for (const TTapePair& pair : pairs)
        if (!WriteTapeBlock(out, HeaderFlag, TapeChecksum(HeaderFlag, pair.header), false,
                            TTapeSizeClass::Short, pair.header) ||
            !WriteTapeBlock(out, DataFlag, TapeChecksum(DataFlag, pair.data), false,
                            TTapeSizeClass::Short, pair.data))
            return false;
    return true;
}

void WriteTzxHeader(std::vector<uint8_t>& out) {
    PutText(out, "ZXTape!");
    PutU8(out, 0x1A);
    PutU8(out, 1);
    PutU8(out, 13);
}

bool WriteTzxStandardBlock(std::vector<uint8_t>& out, uint8_t id, std::span<const uint8_t> data,
                           bool isHeader, int pause) {
    if (isHeader && data.size() != TapeHeaderLength)
        return false;
    const uint8_t flag = isHeader ? HeaderFlag : DataFlag;
    const size_t start = out.size();
    PutU8(out, id);
    PutU16(out, pause < 0 ? 1000 : static_cast<unsigned>(pause));
    if (WriteTapeBlock(out, flag, TapeChecksum(flag, data), false, TTapeSizeClass::Short, data))
        return true;
    out.resize(start);
    return false;
}

bool WriteScreenTzx(std::vector<uint8_t>& out, const std::string& name,
                    std::span<const uint8_t> screen, TTapeLoader loader) {
    const std::vector<TTapePair> pairs = ScreenTapePairs(name, screen, loader);
    if (pairs.empty())
        return false;
    WriteTzxHeader(out);
    for (const TTapePair& pair : pairs)
        if (!WriteTzxStandardBlock(out, 0x10, pair.header, true, -1) ||
            !WriteTzxStandardBlock(out, 0x10, pair.data, false, -1))
            return false;
    return true;
}

} // namespace tessera
