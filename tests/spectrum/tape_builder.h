// Small tapes assembled in the tests: framed blocks, headers and TZX blocks byte by byte.
#pragma once
#include "common/byte_reader.h"
#include "spectrum/tape_block.h"

#include <string>
#include <vector>

namespace tessera::test {

using TBytes = std::vector<uint8_t>;

// A 17-byte header: type, name (blank-padded to 10), length, parameter 1, parameter 2.
inline TBytes Header(int type, const std::string& name, int length, int param1, int param2) {
    TBytes h(17, ' ');
    h[0] = static_cast<uint8_t>(type);
    for (size_t i = 0; i < name.size() && i < 10; ++i)
        h[1 + i] = static_cast<uint8_t>(name[i]);
    const int words[3] = {length, param1, param2};
    for (int i = 0; i < 3; ++i) {
        h[11 + 2 * i] = static_cast<uint8_t>(words[i]);
        h[12 + 2 * i] = static_cast<uint8_t>(words[i] >> 8);
    }
    return h;
}

// A TAP block: 2-byte length, flag, data, checksum (the correct one unless given).
inline TBytes TapBlock(uint8_t flag, const TBytes& data, int checksum = -1) {
    TBytes out;
    PutU16(out, static_cast<unsigned>(data.size() + 2));
    PutU8(out, flag);
    PutBytes(out, data);
    PutU8(out, checksum < 0 ? TapeChecksum(flag, data) : static_cast<unsigned>(checksum));
    return out;
}

inline TBytes Counting(size_t n, uint8_t start = 0) {
    TBytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(start + i);
    return out;
}

inline TBytes Join(std::initializer_list<TBytes> parts) {
    TBytes out;
    for (const TBytes& p : parts)
        PutBytes(out, p);
    return out;
}

inline TBytes TzxHeader() {
    TBytes out;
    WriteTzxHeader(out);
    return out;
}

// A TZX text: length byte and the characters.
inline TBytes TzxText(const std::string& text) {
    TBytes out;
    PutU8(out, static_cast<unsigned>(text.size()));
    PutText(out, text);
    return out;
}

} // namespace tessera::test
