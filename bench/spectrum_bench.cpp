// Loading and writing back a large tape: a ~10 MB TZX of mixed blocks built in memory.
#include "common/byte_reader.h"
#include "spectrum/file_loader.h"
#include "spectrum/tape_block.h"
#include "spectrum/tzx_format.h"

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

std::vector<uint8_t> Header(int type, int length, int param1, int param2) {
    std::vector<uint8_t> h(17, ' ');
    h[0] = static_cast<uint8_t>(type);
    const int words[3] = {length, param1, param2};
    for (int i = 0; i < 3; ++i) {
        h[11 + 2 * i] = static_cast<uint8_t>(words[i]);
        h[12 + 2 * i] = static_cast<uint8_t>(words[i] >> 8);
    }
    return h;
}

std::vector<uint8_t> Bytes(size_t n, unsigned seed) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>((i * 131 + seed * 7) >> 3);
    return out;
}

void Text(std::vector<uint8_t>& out, uint8_t id, const std::string& text) {
    PutU8(out, id);
    PutU8(out, static_cast<unsigned>(text.size()));
    PutText(out, text);
}

// Programs with variables, screens, code, turbo and pure data blocks, and information blocks.
std::vector<uint8_t> MixedTzx(size_t targetSize) {
    std::vector<uint8_t> out;
    WriteTzxHeader(out);
    for (unsigned n = 0; out.size() < targetSize; ++n) {
        Text(out, 0x30, "Part " + std::to_string(n));
        WriteTzxStandardBlock(out, 0x10, Header(0, 3000, 10, 2500), true, 1000);
        WriteTzxStandardBlock(out, 0x10, Bytes(3000, n), false, 1000);
        WriteTzxStandardBlock(out, 0x10, Header(3, 6912, 16384, 32768), true, 1000);
        WriteTzxStandardBlock(out, 0x10, Bytes(6912, n + 1), false, 1000);
        WriteTzxStandardBlock(out, 0x10, Header(3, 20000, 32768, 0), true, 1000);
        WriteTzxStandardBlock(out, 0x10, Bytes(20000, n + 2), false, 1000);
        const std::vector<uint8_t> turbo = Bytes(12000, n + 3);
        PutU8(out, 0x11);
        for (unsigned w : {2000u, 600u, 700u, 800u, 1600u, 3220u})
            PutU16(out, w);
        PutU8(out, 8);
        PutU16(out, 500);
        WriteTapeBlock(out, DataFlag, TapeChecksum(DataFlag, turbo), false, TTapeSizeClass::Long,
                       turbo);
        const std::vector<uint8_t> pure = Bytes(4000, n + 4);
        PutU8(out, 0x14);
        PutU16(out, 855);
        PutU16(out, 1710);
        PutU8(out, 8);
        PutU16(out, 0);
        PutU24(out, static_cast<uint32_t>(pure.size()));
        PutBytes(out, pure);
        PutU8(out, 0x20);
        PutU16(out, 2000);
    }
    return out;
}

const std::vector<uint8_t>& Tape() {
    static const std::vector<uint8_t> tape = MixedTzx(10u << 20);
    return tape;
}

void LoadAndExpand(TSpectrumFile& file) {
    TByteReader reader(Tape());
    int fileType;
    if (!file.LoadFromStream(reader, "bench.tzx", nullptr, 0, fileType,
                             static_cast<int64_t>(Tape().size())))
        std::abort();
    file.ExpandAll(true, true, true, true, fileType);
}

void BM_LoadAndExpand(benchmark::State& state) {
    for (auto _ : state) {
        TSpectrumFile file;
        LoadAndExpand(file);
        benchmark::DoNotOptimize(file.BlockCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Tape().size()));
}

void BM_WriteBack(benchmark::State& state) {
    TSpectrumFile file;
    LoadAndExpand(file);
    for (auto _ : state) {
        std::vector<uint8_t> out;
        bool notAllSaved;
        if (!WriteTzx(file, out, nullptr, notAllSaved) || out.size() != Tape().size())
            std::abort();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Tape().size()));
}

// A TAP of program headers, each followed by its program and variables.
std::vector<uint8_t> PairedTap(int pairs) {
    std::vector<uint8_t> out;
    const std::vector<uint8_t> header = Header(0, 10, 10, 6);
    for (int n = 0; n < pairs; ++n) {
        WriteTapeBlock(out, HeaderFlag, TapeChecksum(HeaderFlag, header), false,
                       TTapeSizeClass::Short, header);
        const std::vector<uint8_t> data = Bytes(10, static_cast<unsigned>(n));
        WriteTapeBlock(out, DataFlag, TapeChecksum(DataFlag, data), false, TTapeSizeClass::Short,
                       data);
    }
    return out;
}

void BM_LoadPairedTap(benchmark::State& state) {
    const std::vector<uint8_t> tap = PairedTap(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TSpectrumFile file;
        TByteReader reader(tap);
        int fileType;
        if (!file.LoadFromStream(reader, "pairs.tap", nullptr, 0, fileType,
                                 static_cast<int64_t>(tap.size())))
            std::abort();
        file.ExpandAll(true, true, true, true, fileType);
        benchmark::DoNotOptimize(file.BlockCount());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_LoadPairedTap)
    ->RangeMultiplier(4)
    ->Range(3125, 50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_LoadAndExpand)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WriteBack)->Unit(benchmark::kMillisecond)->Repetitions(5);
