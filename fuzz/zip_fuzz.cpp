// The installer's ZIP walk and extraction. The reader works on files, so each input is written
// to one temporary file first; every entry streams into a sink that only counts.
#include "common/zip_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const std::string& ArchiveName() {
    static const std::string name = "/tmp/tessera-zip-fuzz-" + std::to_string(::getpid()) + ".zip";
    return name;
}

class TCountingSink : public tessera::TZipSink {
public:
    bool Write(std::span<const uint8_t> piece) override {
        count_ += piece.size();
        return true;
    }

private:
    uint64_t count_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& name = ArchiveName();
    if (FILE* file = std::fopen(name.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    tessera::TZipEntry entry;
    for (int result = tessera::ZipFindFirst(name, entry); result == 0;
         result = tessera::ZipFindNext(entry)) {
        TCountingSink sink;
        tessera::ZipExtractEntry(name, entry, sink);
    }
    tessera::ZipFindClose(entry);
    return 0;
}
