// Deflated entries, inflated as their compressed bytes are read from the archive.
#include "common/zip_methods.h"

#include <zlib.h>

namespace tessera::zip {

int Inflate(TFileRange& input, TOutput& output) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return ZipReadError;
    std::vector<uint8_t> piece(THistory::PieceSize);
    int result = ZipOk;
    for (;;) {
        if (stream.avail_in == 0) {
            const std::span<const uint8_t> in = input.Next();
            stream.next_in = const_cast<Bytef*>(in.data());
            stream.avail_in = static_cast<uInt>(in.size());
        }
        stream.next_out = piece.data();
        stream.avail_out = static_cast<uInt>(piece.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const size_t made = piece.size() - stream.avail_out;
        if (made > 0 && !output.Put(std::span<const uint8_t>(piece.data(), made)))
            break;
        if (status == Z_STREAM_END)
            break;
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR) {
            result = ZipStructureError;
            break;
        }
        if (status == Z_BUF_ERROR) { // the stream wants more than the compressed data holds
            result = ZipReadError;
            break;
        }
    }
    inflateEnd(&stream);
    return result;
}

} // namespace tessera::zip
