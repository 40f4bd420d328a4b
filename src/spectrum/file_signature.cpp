#include "spectrum/file_signature.h"

#include "common/file_io.h"
#include "common/korvane.h"

#include <array>
#include <string_view>

namespace tessera {

namespace {

struct TSignature {
    std::string_view bytes;
    const char* extension;
};

using namespace std::string_view_literals;

constexpr TSignature Signatures[] = {
    {"ZXTape!\x1a"sv, "tzx"},
    {"ZXST"sv, "szx"},
    {TesTitle, "tes"},
};

constexpr bool HeadHoldsEverySignature() {
    for (const TSignature& signature : Signatures)
        if (signature.bytes.size() > SignatureHeadSize)
            return false;
    return true;
}
static_assert(HeadHoldsEverySignature());

} // namespace

std::string ExtensionBySignature(std::span<const uint8_t> head) {
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    for (const TSignature& signature : Signatures)
        if (text.starts_with(signature.bytes))
            return signature.extension;
    return {};
}

std::string KindExtension(const std::string& fileName) {
    std::string extension = FileExtLower(fileName);
    if (!extension.empty())
        return extension;
    // Only the head is read: an unreadable file says why when its reader opens it.
    TFileReader reader;
    std::array<uint8_t, SignatureHeadSize> head{};
    size_t got = 0;
    std::string error;
    if (!reader.Open(fileName, UINT64_MAX, error) || !reader.ReadAt(0, head, got, error))
        return {};
    return ExtensionBySignature(std::span<const uint8_t>(head.data(), got));
}

} // namespace tessera
