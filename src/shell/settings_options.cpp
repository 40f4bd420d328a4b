#include "shell/settings_options.h"

#include "common/korvane.h"
#include "tools/raster_font.h"

#include <algorithm>
#include <filesystem>

namespace tessera {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), ::tolower);
    return text;
}

// The folder of a path with one trailing "/", as ProgramDir has it.
std::string FolderOf(const std::filesystem::path& path) {
    std::string folder = path.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

} // namespace

std::string FontSlotName(int slot) {
    return std::to_string(SlotGlyphWidth(slot)) + "x8 pixels";
}

int FontSlotFromName(const std::string& text) {
    for (int slot = 0; slot < FontSlotCount; ++slot)
        if (text == FontSlotName(slot))
            return slot;
    return -1;
}

std::string AcceptWidthCellText(const std::string& edited, const std::string& previous) {
    return FontSlotFromName(edited) >= 0 ? edited : previous;
}

int AttributeLineThicknessFrom(bool equalToPixels, int listIndex) {
    return equalToPixels ? 0 : std::clamp(listIndex, 0, 7) + 1;
}

std::string FontPathForStorage(const std::string& path) {
    if (path.empty())
        return {};
    const std::filesystem::path absolute =
        std::filesystem::path(ResolveFontPath(path)).lexically_normal();
    if (!ProgramDir().empty() && Lower(FolderOf(absolute)) == Lower(ProgramDir()))
        return absolute.filename().string();
    return absolute.string();
}

} // namespace tessera
