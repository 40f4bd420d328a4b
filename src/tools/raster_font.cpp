#include "tools/raster_font.h"

#include "common/file_io.h"
#include "common/korvane.h"
#include "common/side_files.h"

#include <algorithm>
#include <filesystem>

namespace tessera {

std::string DefaultFontFileName(int slot) {
    return "tessera.ch" + std::to_string(SlotGlyphWidth(slot));
}

std::string ResolveFontPath(const std::string& path) {
    if (path.empty())
        return {};
    std::filesystem::path p(path);
    if (!p.has_parent_path())
        p = SideFilePath(path);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(p, ec);
    return (ec ? p : absolute).string();
}

bool IsFontFileUsable(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path p(ResolveFontPath(path));
    return std::filesystem::is_regular_file(p, ec) &&
           std::filesystem::file_size(p, ec) == FontDataSize && !ec;
}

TFontData LoadFontFile(const std::string& path) {
    if (!IsFontFileUsable(path))
        return {};
    TFontData data;
    std::string error;
    // One byte more than a font may hold, so a file that grew meanwhile is refused too.
    if (!ReadWholeFile(ResolveFontPath(path), data, error, FontDataSize + 1) ||
        data.size() != FontDataSize)
        return {};
    return data;
}

int WidthTableIndex(int requestedWidth) {
    return std::clamp(requestedWidth, 3, 9) - 3;
}

TFontChoice FontForWidth(const TRasterFonts& fonts, int requestedWidth) {
    int slot = fonts.widthTable[WidthTableIndex(requestedWidth)];
    if (!IsValidFontSlot(slot))
        slot = DefaultCharacterWidthTable[WidthTableIndex(requestedWidth)];
    return {&fonts.bySlot[slot], SlotGlyphWidth(slot)};
}

} // namespace tessera
