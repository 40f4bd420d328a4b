// The editor's own picture text, as it arrives from files, the clipboard and sibling programs.
#include "pictures/tes_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tessera::TTesContent content;
    tessera::ReadTesText(std::string(reinterpret_cast<const char*>(data), size), content);
    return 0;
}
