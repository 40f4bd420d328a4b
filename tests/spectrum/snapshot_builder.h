// Snapshot memory assembled in the tests: 48K images with a screen and system variables that
// the expansion can follow, Z80 compression, and a look-up of the screen row after expansion.
#pragma once
#include "common/byte_reader.h"
#include "spectrum/spectrum_file.h"
#include "spectrum/z80_format.h"

#include <zlib.h>

#include <string>
#include <vector>

namespace tessera::test {

using TBytes = std::vector<uint8_t>;

inline void PutWordAt(TBytes& bytes, size_t offset, unsigned value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// A recognisable display image: every byte differs from its neighbours.
inline TBytes TestScreen(uint8_t seed = 1) {
    TBytes screen(6912);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(seed + i * 7 + i / 256);
    return screen;
}

// 48K of memory from 16384 on: the screen, then system variables whose pointers split the rest
// into regions that cover every byte, so that the expansion cuts the screen out.
inline TBytes Memory48k(const TBytes& screen) {
    TBytes memory(49152, 0);
    std::copy(screen.begin(), screen.end(), memory.begin());
    auto sysvar = [&](unsigned address, unsigned value) {
        PutWordAt(memory, address - 16384, value);
    };
    sysvar(23635, 23755); // PROG
    sysvar(23627, 23800); // VARS
    sysvar(23641, 23900); // E_LINE
    sysvar(23730, 65367); // RAMTOP
    sysvar(23675, 65368); // UDG
    sysvar(23732, 65535); // P_RAMT
    return memory;
}

// Three 16K pages of a 48K memory image: 0 at 16384, 1 at 32768, 2 at 49152.
inline TBytes PageOf(const TBytes& memory, int third) {
    return TBytes(memory.begin() + third * 16384, memory.begin() + (third + 1) * 16384);
}

// Z80 compression as the writer packs pages (without the end marker).
inline TBytes Z80Compress(const TBytes& data) {
    return CompressZ80Data(data, false);
}

inline TBytes Deflate(const TBytes& data) {
    uLongf size = compressBound(data.size());
    TBytes out(size);
    compress(out.data(), &size, data.data(), data.size());
    out.resize(size);
    return out;
}

// An SZX file assembled chunk by chunk.
struct TSzxBuilder {
    TBytes bytes;
    explicit TSzxBuilder(int machine, int major = 1, int minor = 5) {
        PutText(bytes, "ZXST");
        bytes.insert(bytes.end(), {static_cast<uint8_t>(major), static_cast<uint8_t>(minor),
                                   static_cast<uint8_t>(machine), 0});
    }
    TSzxBuilder& Chunk(const std::string& id, const TBytes& body) {
        TBytes name(4, 0);
        std::copy(id.begin(), id.end(), name.begin());
        PutBytes(bytes, name);
        PutU32(bytes, static_cast<uint32_t>(body.size()));
        PutBytes(bytes, body);
        return *this;
    }
    TSzxBuilder& Ramp(int page, const TBytes& data, bool compressed = true) {
        TBytes body;
        PutU16(body, compressed ? 1 : 0);
        PutU8(body, static_cast<unsigned>(page));
        PutBytes(body, compressed ? Deflate(data) : data);
        return Chunk("RAMP", body);
    }
    TSzxBuilder& Spcr(uint8_t port7ffd) {
        return Chunk("SPCR", TBytes{4, port7ffd, 0, 0, 0, 0, 0, 0});
    }
};

// The data of the first 6912-byte screen row (kind 10), empty when there is none.
inline TBytes ScreenRow(const TSpectrumFile& file) {
    for (int i = 0; i < file.BlockCount(); ++i)
        if (file.GetBlockKind(i) == KindScreenData && file.GetBlockLength(i) == 6912 &&
            file.GetBlockData(i))
            return *file.GetBlockData(i);
    return {};
}

// The value of the information entry called name, or "(none)".
inline std::string InfoValueOf(const TSpectrumFile& file, const std::string& name) {
    for (int i = 0; i < file.InfoCount(); ++i)
        if (file.InfoName(i) == name)
            return file.InfoValue(i);
    return "(none)";
}

} // namespace tessera::test
