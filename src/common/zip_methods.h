// The pieces that ZIP extraction is built from: a bit reader over the compressed bytes, the
// output that checks and stores what a decompressor produces, and the decompressors.
#pragma once
#include "common/byte_reader.h"
#include "common/zip_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace tessera::zip {

// Reads bits least significant first. A decompressor may look up to two bytes beyond the
// compressed data (they read as zero); wanting more than that marks the input overrun.
class TBitInput {
public:
    explicit TBitInput(std::span<const uint8_t> data) : reader_(data) {}

    bool Bits(int count, uint32_t& value);
    bool Bit(uint32_t& value) { return Bits(1, value); }
    bool Overrun() const { return overrun_; }
    // Bits of the real compressed data not read yet.
    uint64_t RealBitsLeft() const {
        return reader_.Remaining() * 8 + static_cast<uint64_t>(bitCount_) -
               static_cast<uint64_t>(std::min(bitCount_, graceBytes_ * 8));
    }

private:
    bool NextByte(uint8_t& byte);

    TByteReader reader_;
    uint32_t buffer_ = 0;
    int bitCount_ = 0;
    int graceBytes_ = 0;
    bool overrun_ = false;
};

// Collects the output: every piece goes into the running CRC-32 and on to the sink. A sink
// that refuses a piece ends the run.
class TOutput {
public:
    explicit TOutput(TZipSink& sink) : sink_(sink) {}

    // False once the sink stopped the run.
    bool Put(std::span<const uint8_t> piece);
    bool Stopped() const { return stopped_; }
    uint32_t Crc() const { return crc_; }
    uint64_t Produced() const { return produced_; }

private:
    TZipSink& sink_;
    uint64_t produced_ = 0;
    uint32_t crc_ = 0;
    bool stopped_ = false;
};

// Reads a range of the archive file in pieces, so that no entry is ever held whole.
class TFileRange {
public:
    static constexpr size_t PieceSize = 256 * 1024;

    TFileRange(std::FILE* file, int64_t start, int64_t length);
    // The next piece, empty at the end of the range or on a read error.
    std::span<const uint8_t> Next();
    bool Failed() const { return failed_; }

private:
    std::FILE* file_;
    int64_t left_;
    std::vector<uint8_t> buffer_;
    bool failed_ = false;
};

// The sliding history of the LZ-style methods: single bytes and back references go into a
// ring that is handed to the output in pieces of at most PieceSize bytes.
class THistory {
public:
    static constexpr size_t PieceSize = 32768;

    explicit THistory(TOutput& output) : output_(output), ring_(PieceSize) {}

    bool Emit(uint8_t byte);
    // Copies length bytes from distance bytes back; before the first byte they read as zero.
    bool Copy(uint32_t distance, uint32_t length);
    bool Flush();
    uint64_t Total() const { return total_; }

private:
    TOutput& output_;
    std::vector<uint8_t> ring_;
    uint64_t total_ = 0;
    uint64_t flushed_ = 0; // bytes already handed to the output
};

// Each returns ZipOk (also when the output filled up), ZipStructureError for corrupt data or
// ZipReadError when it wanted more input than there is. uncompressedSize < 0: not known.
int Unshrink(TBitInput& input, TOutput& output, int64_t uncompressedSize);
int Unreduce(TBitInput& input, TOutput& output, int factor, int64_t uncompressedSize);
int Explode(TBitInput& input, TOutput& output, uint16_t flags, int64_t uncompressedSize);
// Inflates raw deflate data read piece by piece from input.
int Inflate(TFileRange& input, TOutput& output);

} // namespace tessera::zip
