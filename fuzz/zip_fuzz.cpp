// The installer's ZIP walk and extraction. The reader works on files, so each input is written
// to one temporary file first.
#include "common/zip_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
const std::string& ArchiveName() {
    static const std::string name = "/tmp/tessera-zip-fuzz-" + std::to_string(::getpid()) + ".zip";
    return name;
}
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
        if (!tessera::ZipEntrySizePlausible(entry))
            continue;
        std::vector<uint8_t> buffer(static_cast<size_t>(entry.size));
        size_t stored = 0;
        tessera::ZipExtractToMemory(name, buffer, stored, entry.localHeaderOffset);
    }
    tessera::ZipFindClose(entry);
    return 0;
}
