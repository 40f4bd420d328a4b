// Writing a picture as data for a program: assembler source, a C header or raw bytes, with the
// attributes in the same file or in one of their own.
#pragma once
#include "common/mono_bitmap.h"
#include "pictures/code_export_options.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

struct TCodeExportFiles {
    std::vector<uint8_t> main;
    std::vector<uint8_t> attributes; // for AttributeFileName; empty when there is none
};

// False with the message of CheckCodeExport when the options do not fit the layer; an empty
// label is written as "picture".
bool ExportCode(const TMonoBitmap& pixels, std::span<const uint8_t> attributes, TCodeFormat format,
                const TCodeExportOptions& options, TCodeExportFiles& files, std::string& message);

} // namespace tessera
