// Deflated entries, inflated as their compressed bytes are read from the archive. ISA-L's
// inflater is used: it streams like zlib's and takes about half the time.
#include "common/zip_methods.h"

#include <isa-l/igzip_lib.h>
#include <memory>

namespace tessera::zip {

namespace {

// Large output pieces let the inflater run long stretches between calls.
constexpr size_t OutputPiece = 256 * 1024;

} // namespace

int Inflate(TFileRange& input, TOutput& output) {
    auto state = std::make_unique<inflate_state>();
    isal_inflate_init(state.get());
    state->crc_flag = ISAL_DEFLATE;
    std::vector<uint8_t> piece(OutputPiece);
    for (;;) {
        if (state->avail_in == 0) {
            const std::span<const uint8_t> in = input.Next();
            state->next_in = const_cast<uint8_t*>(in.data());
            state->avail_in = static_cast<uint32_t>(in.size());
        }
        const bool starved = state->avail_in == 0;
        state->next_out = piece.data();
        state->avail_out = static_cast<uint32_t>(piece.size());
        const int status = isal_inflate(state.get());
        const size_t made = piece.size() - state->avail_out;
        if (made > 0 && !output.Put(std::span<const uint8_t>(piece.data(), made)))
            return ZipOk;
        if (status != ISAL_DECOMP_OK)
            return ZipStructureError;
        if (state->block_state == ISAL_BLOCK_FINISH)
            return ZipOk;
        if (starved && made == 0) // the stream wants more than the compressed data holds
            return ZipReadError;
    }
}

} // namespace tessera::zip
