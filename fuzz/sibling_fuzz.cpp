// What a sibling program can send: the bytes of a connection are cut into framed messages as
// the editor's server does, each is unpacked, and a screen it carries goes into a document.
#include "shell/sibling_message.h"
#include "shell/sibling_parcel.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> buffer(data, size);
    tessera::TCopyData message;
    size_t consumed = 0;
    while (tessera::ParseFrame(buffer, message, consumed) == tessera::TFrameStatus::Complete) {
        buffer = buffer.subspan(consumed);
        std::string name;
        std::vector<uint8_t> stream;
        const int command = tessera::UnpackCopyData(message, name, stream);
        if (tessera::IsReceivedScreen(command, stream)) {
            tessera::TDocument document;
            tessera::LoadReceivedScreen(document, stream);
        }
    }
    uint32_t result = 0;
    tessera::ParseResult({data, size}, result);
    return 0;
}
