// Extracting a deflated ZIP entry: streamed to a file, as the command line and the installer
// do, and into memory.
#include "../tests/support/scratch_folder.h"
#include "common/zip_extract_file.h"
#include "common/zip_reader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <zlib.h>

using namespace tessera;
namespace fs = std::filesystem;

namespace {

constexpr size_t EntrySize = 16 << 20;

// Lines of words from a small vocabulary: text that deflates about 2 to 1.
std::vector<uint8_t> WordText(size_t size) {
    std::mt19937 random(5);
    std::vector<std::string> words(5000);
    for (std::string& word : words)
        for (size_t i = 0, n = 2 + random() % 8; i < n; ++i)
            word += static_cast<char>('a' + random() % 26);
    std::vector<uint8_t> text;
    text.reserve(size + 16);
    while (text.size() < size) {
        const std::string& word = words[random() % words.size()];
        text.insert(text.end(), word.begin(), word.end());
        text.push_back(random() % 12 ? ' ' : '\n');
    }
    text.resize(size);
    return text;
}

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One deflated entry "data.bin" with its local header, directory record and end record.
std::vector<uint8_t> Archive(const std::vector<uint8_t>& data) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> packed(deflateBound(&z, data.size()));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, data.data(), uInt(data.size())));
    const std::string name = "data.bin";
    const auto header = [&](std::vector<uint8_t>& out, bool central) {
        Put(out, central ? 0x02014B50 : 0x04034B50, 4);
        if (central)
            Put(out, 20, 2);
        Put(out, 20, 2);
        Put(out, 0, 2);
        Put(out, 8, 2);
        Put(out, 0, 4);
        Put(out, crc, 4);
        Put(out, static_cast<uint32_t>(packed.size()), 4);
        Put(out, static_cast<uint32_t>(data.size()), 4);
        Put(out, static_cast<uint32_t>(name.size()), 2);
        Put(out, 0, 2);
        if (central) {
            Put(out, 0, 4); // comment length, disk
            Put(out, 0, 2); // internal attributes
            Put(out, 0x20, 4);
            Put(out, 0, 4); // local header offset
        }
        out.insert(out.end(), name.begin(), name.end());
    };
    std::vector<uint8_t> out;
    header(out, false);
    out.insert(out.end(), packed.begin(), packed.end());
    const uint32_t directoryStart = static_cast<uint32_t>(out.size());
    header(out, true);
    Put(out, 0x06054B50, 4);
    Put(out, 0, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(out.size() - directoryStart), 4);
    Put(out, directoryStart, 4);
    Put(out, 0, 2);
    return out;
}

class TBenchArchive {
public:
    TBenchArchive() : folder_(tessera::test::MakeScratchFolder("tessera-zip-bench")) {
        const std::vector<uint8_t> bytes = Archive(WordText(EntrySize));
        std::ofstream(Name(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ZipFindFirst(Name(), entry_);
        ZipFindClose(entry_);
    }
    ~TBenchArchive() { fs::remove_all(folder_); }
    std::string Name() const { return (folder_ / "bench.zip").string(); }
    std::string Output() const { return (folder_ / "out").string(); }
    const TZipEntry& Entry() const { return entry_; }

private:
    fs::path folder_;
    TZipEntry entry_;
};

void BM_ExtractToFolder(benchmark::State& state) {
    TBenchArchive archive;
    std::string path;
    for (auto _ : state)
        if (const int result =
                ZipExtractToFolder(archive.Name(), archive.Entry(), archive.Output(), path);
            result != ZipOk)
            state.SkipWithError(("extraction failed: " + std::to_string(result)).c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(EntrySize));
}
BENCHMARK(BM_ExtractToFolder)->Unit(benchmark::kMillisecond);

void BM_ExtractToMemory(benchmark::State& state) {
    TBenchArchive archive;
    std::vector<uint8_t> buffer(EntrySize);
    size_t stored = 0;
    for (auto _ : state)
        if (ZipExtractToMemory(archive.Name(), buffer, stored, 0) != ZipOk)
            state.SkipWithError("extraction failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(EntrySize));
}
BENCHMARK(BM_ExtractToMemory)->Unit(benchmark::kMillisecond);

} // namespace
