// Loading and expanding 128K snapshots built in memory: an SZX with zlib-compressed pages and a
// Z80 (3.05 layout) with compressed pages.
#include "../tests/spectrum/snapshot_builder.h"
#include "spectrum/file_loader.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>

using namespace tessera;
using namespace tessera::test;

namespace {

// Eight banks: 5, 2 and 0 hold a 48K memory with a screen, the others a mix of runs and noise
// as real program memory has.
std::vector<TBytes> Banks() {
    const TBytes memory = Memory48k(TestScreen());
    std::vector<TBytes> banks(8);
    banks[5] = PageOf(memory, 0);
    banks[2] = PageOf(memory, 1);
    banks[0] = PageOf(memory, 2);
    std::mt19937 random(7);
    for (int b : {1, 3, 4, 6, 7}) {
        banks[b].assign(16384, 0);
        for (size_t i = 0; i < 16384; ++i)
            banks[b][i] = (i / 512) % 2 ? static_cast<uint8_t>(random()) : 0;
    }
    return banks;
}

TBytes Szx128k() {
    TBytes out;
    PutText(out, "ZXST");
    out.insert(out.end(), {1, 4, 2, 0});
    auto chunk = [&](const char* id, const TBytes& body) {
        PutText(out, id);
        PutU32(out, static_cast<uint32_t>(body.size()));
        PutBytes(out, body);
    };
    chunk("SPCR", TBytes{7, 0x10, 0, 0, 0, 0, 0, 0});
    const std::vector<TBytes> banks = Banks();
    for (int page = 0; page < 8; ++page) {
        uLongf size = compressBound(16384);
        TBytes packed(size);
        compress(packed.data(), &size, banks[page].data(), 16384);
        packed.resize(size);
        TBytes body;
        PutU16(body, 1);
        PutU8(body, static_cast<unsigned>(page));
        PutBytes(body, packed);
        chunk("RAMP", body);
    }
    return out;
}

TBytes Z80128k() {
    TBytes out(30, 0);
    PutU16(out, 54);
    TBytes extra(54, 0);
    extra[2] = 4; // 128k
    PutBytes(out, extra);
    const std::vector<TBytes> banks = Banks();
    for (int bank = 0; bank < 8; ++bank) {
        const TBytes packed = Z80Compress(banks[bank]);
        PutU16(out, static_cast<unsigned>(packed.size()));
        PutU8(out, static_cast<unsigned>(bank + 3));
        PutBytes(out, packed);
    }
    return out;
}

void LoadAndExpand(benchmark::State& state, const TBytes& bytes, const char* name) {
    for (auto _ : state) {
        TSpectrumFile file;
        TByteReader reader(bytes);
        int fileType;
        if (!file.LoadFromStream(reader, name, nullptr, 1, fileType,
                                 static_cast<int64_t>(bytes.size())))
            state.SkipWithError("not loaded");
        file.ExpandAll(true, true, true, true, fileType);
        benchmark::DoNotOptimize(file.BlockCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadSzx128kCompressed(benchmark::State& state) {
    static const TBytes bytes = Szx128k();
    LoadAndExpand(state, bytes, "bench.szx");
}
BENCHMARK(BM_LoadSzx128kCompressed);

void BM_LoadZ80128k(benchmark::State& state) {
    static const TBytes bytes = Z80128k();
    LoadAndExpand(state, bytes, "bench.z80");
}
BENCHMARK(BM_LoadZ80128k);

} // namespace
