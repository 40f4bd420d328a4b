// Every emulator-file reader on the same bytes: the extension picks the reader, so the input is
// offered under each extension the loader knows, then expanded as the file blocks window does.
#include "spectrum/spectrum_file.h"

#include <cstddef>
#include <cstdint>

namespace {
const char* const Names[] = {"a.tap", "a.blk", "a.tzx", "a.z80", "a.szx", "a.slt", "a.sna",
                             "a.snx", "a.sem", "a.sit", "a.snp", "a.ach", "a.sp",  "a.zx",
                             "a.prg", "a.raw", "a.scr", "a.mdr", "a.pok", "a.txt", "a.tes"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* name : Names) {
        tessera::TSpectrumFile file;
        tessera::TByteReader stream({data, size});
        int fileType = 0;
        if (file.LoadFromStream(stream, name, nullptr, 0, fileType, static_cast<int64_t>(size)))
            file.ExpandAll(true, true, true, true, fileType);
    }
    return 0;
}
