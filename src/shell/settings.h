// The editor's persistent settings: their start-up values, how they are read from the settings
// store or the read-only initialisation file (with the checks that refuse bad values), and how
// they are written back. Where the values live is the store's business (TSettingsSource and
// TSettingsTarget); this file owns the names, the order and the rules.
#pragma once
#include "model/display_palette.h"
#include "tools/fill_pattern.h"
#include "tools/raster_font.h"
#include "tools/undo_history.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

enum TWindowState { WindowStateNormal = 0, WindowStateMinimised = 1, WindowStateMaximised = 2 };

// A stored window position; each part applied only when present.
struct TWindowPlacement {
    std::optional<int> state;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    bool operator==(const TWindowPlacement&) const = default;
};

struct TEditorSettings {
    bool showPictureLimits = false;
    bool showOverlayAttributeLimits = true;
    bool showOverlayPixelLimits = true;
    int zoomFactor = 1;
    int rasterSize = 1;
    // 0 = equal to the pixel line thickness, 1..8 = always that many pixels.
    int attributeLineThickness = 0;
    // Steps the undo history keeps; 1 keeps only the last one.
    int undoLevels = DefaultUndoLevels;
    // By font slot (TFontSlot); an empty path is no font.
    std::array<std::string, FontSlotCount> fontPaths;
    TCharacterWidthTable widthTable = DefaultCharacterWidthTable;
    TWindowPlacement mainWindow;
    // The current fill patterns, in the order of the defaults they were edited from.
    std::vector<TFillPattern> fillPatterns;
    // The colours the standard Spectrum colours are shown in.
    TDisplayColours displayPalette = DefaultDisplayColours;
};

constexpr int MaxAttributeLineThickness = 8;

// The start-up values: font paths beside the program, the given fill patterns unedited.
TEditorSettings DefaultEditorSettings(const std::vector<TFillPattern>& defaultPatterns);

// Where settings are read from. Values come back as text; false when missing or unreadable.
class TSettingsSource {
public:
    virtual ~TSettingsSource() = default;
    // The initialisation file is addressed by section and key, the store by value name.
    virtual bool IsInitialisationFile() const = 0;
    virtual bool ReadValue(const std::string& section, const std::string& name,
                           std::string& text) const = 0;
};

// Where settings are written (the store only). False when a write failed.
class TSettingsTarget {
public:
    virtual ~TSettingsTarget() = default;
    virtual bool WriteInteger(const std::string& name, int value) = 0;
    virtual bool WriteString(const std::string& name, const std::string& value) = 0;
};

// Reads every setting in order over the current values, which stay where a value is missing
// or refused: a width entry outside 0..2, a thickness outside 0..8, a fill pattern that is
// neither "default" nor 64 hexadecimal digits, a display palette that is neither a preset's
// name nor 16 colours RRGGBB separated by commas. defaultPatterns name the fill pattern values.
void ReadEditorSettings(const TSettingsSource& source, TEditorSettings& settings,
                        const std::vector<TFillPattern>& defaultPatterns);
// Writes every setting, the window position under its prefix and the fill patterns.
void WriteEditorSettings(TSettingsTarget& target, const TEditorSettings& settings,
                         const std::vector<TFillPattern>& defaultPatterns);

// The value names of the store and the keys of the initialisation file for one window.
void ReadWindowPlacement(const TSettingsSource& source, const std::string& storePrefix,
                         const std::string& filePrefix, TWindowPlacement& placement);
// Stops at the first failing write.
void WriteWindowPlacement(TSettingsTarget& target, const std::string& storePrefix,
                          const TWindowPlacement& placement);

} // namespace tessera
