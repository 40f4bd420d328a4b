#include "shell/settings.h"

#include "common/korvane.h"
#include "common/side_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tessera {

namespace {

// One setting's name in the store and in the initialisation file.
struct TSettingName {
    const char* store;
    const char* section;
    const char* key;
};

constexpr const char* DisplaySection = "Display options";
constexpr const char* LinesSection = "Drawing lines";
constexpr const char* TextSection = "Writing Sinclair text";
constexpr const char* WindowSection = "window position and size settings";
constexpr const char* FillSection = "Fillstyles";
constexpr const char* DefaultPatternValue = "default";

constexpr TSettingName ShowPictureLimits{"ShowPictureLimits", DisplaySection,
                                         "show picture limits"};
constexpr TSettingName ShowAttributeLimits{"ShowColourOverlayAttributeLimits", DisplaySection,
                                           "show colour overlay attribute limits"};
constexpr TSettingName ShowPixelLimits{"ShowColourOverlayPixelLimits", DisplaySection,
                                       "show colour overlay pixel limits"};
constexpr TSettingName ZoomFactor{"ZoomFactor", DisplaySection, "zoom factor"};
constexpr TSettingName RasterSize{"RasterSize", DisplaySection, "raster size"};
constexpr TSettingName LineThickness{"AttributeLineThickness", LinesSection,
                                     "attribute line thickness"};
constexpr TSettingName UndoLevels{"UndoLevels", LinesSection, "undo levels"};
// A preset's name, or the 16 colours RRGGBB separated by commas.
constexpr TSettingName DisplayPalette{"DisplayPalette", DisplaySection, "display palette"};
// In the order they are read: 8x8, 4x8, 6x8.
constexpr std::array<std::pair<int, TSettingName>, FontSlotCount> FontNames{{
    {FontSlot8x8, {"Font8x8Pixels", TextSection, "font 8x8 pixels"}},
    {FontSlot4x8, {"Font4x8Pixels", TextSection, "font 4x8 pixels"}},
    {FontSlot6x8, {"Font6x8Pixels", TextSection, "font 6x8 pixels"}},
}};
constexpr std::array<TSettingName, WidthTableSize> WidthNames{{
    {"WidthOf3PixelsAndLess", TextSection, "width of 3 pixels and less"},
    {"WidthOf4Pixels", TextSection, "width of 4 pixels"},
    {"WidthOf5Pixels", TextSection, "width of 5 pixels"},
    {"WidthOf6Pixels", TextSection, "width of 6 pixels"},
    {"WidthOf7Pixels", TextSection, "width of 7 pixels"},
    {"WidthOf8Pixels", TextSection, "width of 8 pixels"},
    {"WidthOf9PixelsAndMore", TextSection, "width of 9 pixels and more"},
}};

bool ReadText(const TSettingsSource& source, const std::string& section, const std::string& store,
              const std::string& key, std::string& text) {
    return source.IsInitialisationFile() ? source.ReadValue(section, key, text)
                                         : source.ReadValue({}, store, text);
}

bool ReadText(const TSettingsSource& source, const TSettingName& name, std::string& text) {
    return ReadText(source, name.section, name.store, name.key, text);
}

// A whole decimal number within the 32-bit range.
bool ParseInteger(const std::string& text, int& value) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(trimmed.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ReadInteger(const TSettingsSource& source, const std::string& section,
                 const std::string& store, const std::string& key, int& value) {
    std::string text;
    return ReadText(source, section, store, key, text) && ParseInteger(text, value);
}

bool ReadInteger(const TSettingsSource& source, const TSettingName& name, int& value) {
    return ReadInteger(source, name.section, name.store, name.key, value);
}

// Booleans are stored as 0 and 1; the words a text editor might leave are taken too.
void ReadBool(const TSettingsSource& source, const TSettingName& name, bool& value) {
    std::string text;
    if (!ReadText(source, name, text))
        return;
    std::string word = Trim(text);
    std::transform(word.begin(), word.end(), word.begin(), ::tolower);
    int number = 0;
    if (word == "true" || word == "false")
        value = word == "true";
    else if (ParseInteger(word, number))
        value = number != 0;
}

void ReadIntegerIf(const TSettingsSource& source, const TSettingName& name, int& value,
                   bool (*accept)(int)) {
    int read = 0;
    if (ReadInteger(source, name, read) && accept(read))
        value = read;
}

bool AnyInteger(int) {
    return true;
}
bool IsLineThickness(int n) {
    return n >= 0 && n <= MaxAttributeLineThickness;
}
bool IsUndoLevelCount(int n) {
    return n >= 1 && n <= MaxUndoLevels;
}
bool IsSlot(int n) {
    return IsValidFontSlot(n);
}

void ReadFillPatterns(const TSettingsSource& source, std::vector<TFillPattern>& patterns,
                      const std::vector<TFillPattern>& defaults) {
    patterns.resize(defaults.size(), EmptyPattern);
    for (size_t i = 0; i < defaults.size(); ++i) {
        const std::string name = PatternToText(defaults[i]);
        std::string text;
        if (!ReadText(source, FillSection, name, name, text))
            continue;
        if (text == DefaultPatternValue)
            patterns[i] = defaults[i];
        else if (const auto edited = PatternFromText(text))
            patterns[i] = *edited;
    }
}

void ReadDisplayPalette(const TSettingsSource& source, TDisplayColours& colours) {
    std::string text;
    if (!ReadText(source, DisplayPalette, text))
        return;
    if (const TDisplayPalettePreset* preset = FindDisplayPalettePreset(text)) {
        colours = preset->colours;
        return;
    }
    std::replace(text.begin(), text.end(), ',', '\n');
    std::string error;
    if (const auto read = ParseDisplayPaletteText(text, error))
        colours = *read;
}

std::string DisplayPaletteValue(const TDisplayColours& colours) {
    for (const TDisplayPalettePreset& preset : DisplayPalettePresets)
        if (preset.colours == colours)
            return std::string(preset.name);
    std::string text = DisplayPaletteText(colours);
    text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ',');
    return text;
}

} // namespace

TEditorSettings DefaultEditorSettings(const std::vector<TFillPattern>& defaultPatterns) {
    TEditorSettings settings;
    for (int slot = 0; slot < FontSlotCount; ++slot)
        settings.fontPaths[slot] = SideFilePath(DefaultFontFileName(slot));
    settings.fillPatterns = defaultPatterns;
    return settings;
}

void ReadWindowPlacement(const TSettingsSource& source, const std::string& storePrefix,
                         const std::string& filePrefix, TWindowPlacement& placement) {
    const bool file = source.IsInitialisationFile();
    struct Part {
        const char* storeSuffix;
        const char* fileSuffix;
        std::optional<int>& value;
    };
    const Part parts[] = {{"State", " state", placement.state},
                          {"LeftPos", " left position", placement.left},
                          {"TopPos", " top position", placement.top},
                          {"Width", " width", placement.width},
                          {"Height", " height", placement.height}};
    for (const Part& part : parts) {
        int value = 0;
        const bool read = ReadInteger(source, WindowSection, storePrefix + part.storeSuffix,
                                      filePrefix + part.fileSuffix, value);
        // In the store a missing value ends the step; in the file each key stands alone.
        if (!read) {
            if (file)
                continue;
            return;
        }
        const bool isState = &part.value == &placement.state;
        const bool valid = isState ? value >= WindowStateNormal && value <= WindowStateMaximised
                                   : !file || value >= 0;
        if (valid)
            part.value = value;
    }
}

void ReadEditorSettings(const TSettingsSource& source, TEditorSettings& settings,
                        const std::vector<TFillPattern>& defaultPatterns) {
    ReadBool(source, ShowPictureLimits, settings.showPictureLimits);
    ReadBool(source, ShowAttributeLimits, settings.showOverlayAttributeLimits);
    ReadBool(source, ShowPixelLimits, settings.showOverlayPixelLimits);
    ReadIntegerIf(source, ZoomFactor, settings.zoomFactor, AnyInteger);
    ReadIntegerIf(source, RasterSize, settings.rasterSize, AnyInteger);
    ReadIntegerIf(source, LineThickness, settings.attributeLineThickness, IsLineThickness);
    ReadIntegerIf(source, UndoLevels, settings.undoLevels, IsUndoLevelCount);
    for (const auto& [slot, name] : FontNames) {
        std::string path;
        if (ReadText(source, name, path))
            settings.fontPaths[slot] = path;
    }
    for (int i = 0; i < WidthTableSize; ++i)
        ReadIntegerIf(source, WidthNames[i], settings.widthTable[i], IsSlot);
    ReadWindowPlacement(source, "MainWindow", "main window", settings.mainWindow);
    ReadFillPatterns(source, settings.fillPatterns, defaultPatterns);
    ReadDisplayPalette(source, settings.displayPalette);
}

void WriteWindowPlacement(TSettingsTarget& target, const std::string& storePrefix,
                          const TWindowPlacement& placement) {
    const std::pair<const char*, const std::optional<int>*> parts[] = {
        {"State", &placement.state},
        {"LeftPos", &placement.left},
        {"TopPos", &placement.top},
        {"Width", &placement.width},
        {"Height", &placement.height}};
    for (const auto& [suffix, value] : parts)
        if (!value->has_value() || !target.WriteInteger(storePrefix + suffix, **value))
            return;
}

void WriteEditorSettings(TSettingsTarget& target, const TEditorSettings& settings,
                         const std::vector<TFillPattern>& defaultPatterns) {
    target.WriteInteger(ShowPictureLimits.store, settings.showPictureLimits ? 1 : 0);
    target.WriteInteger(ShowAttributeLimits.store, settings.showOverlayAttributeLimits ? 1 : 0);
    target.WriteInteger(ShowPixelLimits.store, settings.showOverlayPixelLimits ? 1 : 0);
    target.WriteInteger(ZoomFactor.store, settings.zoomFactor);
    target.WriteInteger(RasterSize.store, settings.rasterSize);
    target.WriteInteger(LineThickness.store, settings.attributeLineThickness);
    target.WriteInteger(UndoLevels.store, settings.undoLevels);
    for (const auto& [slot, name] : FontNames)
        target.WriteString(name.store, settings.fontPaths[slot]);
    for (int i = 0; i < WidthTableSize; ++i)
        target.WriteInteger(WidthNames[i].store, std::clamp(settings.widthTable[i], 0, 2));
    WriteWindowPlacement(target, "MainWindow", settings.mainWindow);
    for (size_t i = 0; i < defaultPatterns.size(); ++i) {
        const bool edited =
            i < settings.fillPatterns.size() && settings.fillPatterns[i] != defaultPatterns[i];
        target.WriteString(PatternToText(defaultPatterns[i]),
                           edited ? PatternToText(settings.fillPatterns[i]) : DefaultPatternValue);
    }
    target.WriteString(DisplayPalette.store, DisplayPaletteValue(settings.displayPalette));
}

} // namespace tessera
