// Files known by their first bytes where the name has no extension: the signatures that the
// desktop's MIME database goes by as well (data/desktop's MIME package), so a file the file
// manager shows as a tape opens as one. TZX: "ZXTape!" and 0x1A (the TZX format description
// at World of Spectrum); SZX: "ZXST" (the published SZX format description); TES: the
// editor's own title line.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace tessera {

// The first line of every TES text.
inline constexpr char TesTitle[] = "Tessera image";

// Bytes enough to hold every signature.
inline constexpr size_t SignatureHeadSize = 16;

// The extension (lower case, no dot) of the kind whose signature head starts with; empty when
// none does.
std::string ExtensionBySignature(std::span<const uint8_t> head);

// The extension that picks a file's reader: the name's own (lower case) when it has one, else
// the one its first bytes say; empty when neither.
std::string KindExtension(const std::string& fileName);

} // namespace tessera
