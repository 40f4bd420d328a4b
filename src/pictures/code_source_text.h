// Bytes as program source: assembler lines of defb/db or a C array, 16 values a line.
#pragma once
#include "pictures/code_export_options.h"

#include <cstdint>
#include <span>
#include <string>

namespace tessera {

struct TSourceTextStyle {
    TAsmDirective directive = TAsmDirective::Defb;
    TNumberBase base = TNumberBase::Hex;
};

// "; comment", "label:" and the defb lines; hexadecimal values as $3C.
std::string AssemblerSource(std::span<const uint8_t> bytes, const std::string& label,
                            const std::string& comment, const TSourceTextStyle& style);
// A comment, then "const unsigned char label[] = { ... };"; hexadecimal values as 0x3C.
std::string CHeaderSource(std::span<const uint8_t> bytes, const std::string& label,
                          const std::string& comment, const TSourceTextStyle& style);

} // namespace tessera
