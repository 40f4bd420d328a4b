// Writing a picture as data for a program: assembler source, a C header or raw bytes, with the
// attributes in the same file or in one of their own.
#pragma once
#include "model/picture.h"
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

// False with the message of CheckCodeExport when the options do not fit the picture; an empty
// label is written as "picture". Attributes follow the picture's cells (8 x N); a ULAplus
// picture's 64 palette bytes end the attribute data, wherever the options put it.
bool ExportCode(const TSpectrumPicture& picture, TCodeFormat format,
                const TCodeExportOptions& options, TCodeExportFiles& files, std::string& message);

} // namespace tessera
