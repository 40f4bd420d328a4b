// Every picture-file reader on the same bytes: screens, character sets, TES text, hex dumps and
// the rest of the editor's own picture files, as opening a file or a sibling's text feeds them.
#include "pictures/picture_kinds.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const tessera::TPictureKindRow& row : tessera::PictureKinds()) {
        if (!row.reader)
            continue;
        tessera::TSpectrumPicture picture;
        std::string message;
        row.reader->decode({data, size}, picture, message);
    }
    return 0;
}
