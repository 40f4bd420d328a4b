// The document file of the sibling editor Inkwell: a header, the number of character rows and
// one record per row holding each cell's marker, eight pixel bytes and attribute. Written only.
#pragma once
#include "common/mono_bitmap.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

inline constexpr char IkwHeaderText[] = "Inkwell document file - pictures and text cells -- V.1.00";

// Cells whose attribute lies past the end of attributes get 0.
std::vector<uint8_t> WriteIkwFile(const TMonoBitmap& pixels, std::span<const uint8_t> attributes);

} // namespace tessera
