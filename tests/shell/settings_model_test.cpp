// Reading and writing the editor's settings: defaults, refused values, the initialisation
// file's names and the window position rules.
#include "common/korvane.h"
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <map>

using namespace tessera;

namespace {

// Settings held in memory, addressed as the store (section empty) or as the file.
class TMemorySettings : public TSettingsSource, public TSettingsTarget {
public:
    explicit TMemorySettings(bool file = false) : file_(file) {}
    std::map<std::pair<std::string, std::string>, std::string> values;
    int failWritesAfter = -1;
    std::vector<std::string> written;

    void Set(const std::string& name, const std::string& text) { values[{"", name}] = text; }
    void Set(const std::string& section, const std::string& key, const std::string& text) {
        values[{section, key}] = text;
    }
    bool IsInitialisationFile() const override { return file_; }
    bool ReadValue(const std::string& section, const std::string& name,
                   std::string& text) const override {
        const auto it = values.find({section, name});
        if (it == values.end())
            return false;
        text = it->second;
        return true;
    }
    bool WriteInteger(const std::string& name, int value) override {
        return WriteString(name, std::to_string(value));
    }
    bool WriteString(const std::string& name, const std::string& value) override {
        if (failWritesAfter == 0)
            return false;
        if (failWritesAfter > 0)
            --failWritesAfter;
        values[{"", name}] = value;
        written.push_back(name);
        return true;
    }

private:
    bool file_;
};

TFillPattern Pattern(uint16_t word) {
    TFillPattern pattern;
    pattern.fill(word);
    return pattern;
}

const std::vector<TFillPattern> Defaults{Pattern(0x0000), Pattern(0xAA55)};

} // namespace

TEST(SettingsModel, StartUpValues) {
    const TEditorSettings s = DefaultEditorSettings(Defaults);
    EXPECT_FALSE(s.showPictureLimits);
    EXPECT_TRUE(s.showOverlayAttributeLimits);
    EXPECT_TRUE(s.showOverlayPixelLimits);
    EXPECT_EQ(s.zoomFactor, 1);
    EXPECT_EQ(s.rasterSize, 1);
    EXPECT_EQ(s.attributeLineThickness, 0);
    EXPECT_EQ(s.fontPaths[FontSlot8x8], ProgramDir() + "tessera.ch8");
    EXPECT_EQ(s.fontPaths[FontSlot4x8], ProgramDir() + "tessera.ch4");
    EXPECT_EQ(s.fontPaths[FontSlot6x8], ProgramDir() + "tessera.ch6");
    EXPECT_EQ(s.widthTable, (TCharacterWidthTable{0, 0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(s.mainWindow, TWindowPlacement{});
    EXPECT_EQ(s.fillPatterns, Defaults);
}

TEST(SettingsModel, StoreValuesAreReadAndBadOnesRefused) {
    TMemorySettings store;
    store.Set("ShowPictureLimits", "1");
    store.Set("ShowColourOverlayPixelLimits", "0");
    store.Set("ZoomFactor", "3");
    store.Set("AttributeLineThickness", "9");
    store.Set("RasterSize", "x");
    store.Set("Font4x8Pixels", "small.ch4");
    store.Set("WidthOf6Pixels", "5");
    store.Set("WidthOf4Pixels", "2");
    store.Set("WidthOf9PixelsAndMore", "-1");
    TEditorSettings s = DefaultEditorSettings(Defaults);
    ReadEditorSettings(store, s, Defaults);
    EXPECT_TRUE(s.showPictureLimits);
    EXPECT_FALSE(s.showOverlayPixelLimits);
    EXPECT_TRUE(s.showOverlayAttributeLimits) << "missing values keep their default";
    EXPECT_EQ(s.zoomFactor, 3);
    EXPECT_EQ(s.attributeLineThickness, 0) << "a thickness beyond 8 is refused";
    EXPECT_EQ(s.rasterSize, 1) << "an unreadable number is ignored";
    EXPECT_EQ(s.fontPaths[FontSlot4x8], "small.ch4");
    EXPECT_EQ(s.fontPaths[FontSlot8x8], ProgramDir() + "tessera.ch8");
    EXPECT_EQ(s.widthTable, (TCharacterWidthTable{0, 2, 0, 1, 1, 2, 2}))
        << "width entries outside 0..2 are ignored";
}

TEST(SettingsModel, FillPatternValues) {
    const std::string name = PatternToText(Defaults[1]);
    ASSERT_EQ(name.substr(0, 8), "AA55AA55");
    struct Case {
        std::string value;
        TFillPattern expected;
    };
    const std::string edited = PatternToText(Pattern(0x1234));
    TFillPattern lowerCase = Pattern(0xFFFF);
    lowerCase[0] = 0x12FF;
    for (const Case& c : {Case{edited, Pattern(0x1234)}, Case{"default", Defaults[1]},
                          Case{edited.substr(0, 63), Defaults[1]}, Case{edited + "0", Defaults[1]},
                          Case{"G" + edited.substr(1), Defaults[1]},
                          Case{"12" + std::string(62, 'f'), lowerCase}}) {
        TMemorySettings store;
        store.Set(name, c.value);
        TEditorSettings s = DefaultEditorSettings(Defaults);
        ReadEditorSettings(store, s, Defaults);
        EXPECT_EQ(s.fillPatterns[1], c.expected) << "value \"" << c.value << "\"";
        EXPECT_EQ(s.fillPatterns[0], Defaults[0]);
    }
}

TEST(SettingsModel, InitialisationFileUsesSectionsAndKeys) {
    TMemorySettings file(true);
    file.Set("Display options", "zoom factor", "4");
    file.Set("Display options", "show picture limits", "true");
    file.Set("Drawing lines", "attribute line thickness", "8");
    file.Set("Writing Sinclair text", "font 6x8 pixels", "/fonts/mine.ch6");
    file.Set("Writing Sinclair text", "width of 3 pixels and less", "1");
    file.Set("Writing Sinclair text", "width of 9 pixels and more", "3");
    file.Set("Fillstyles", PatternToText(Defaults[0]), PatternToText(Pattern(0x8001)));
    file.Set("ZoomFactor", "7"); // a store name means nothing in the file
    TEditorSettings s = DefaultEditorSettings(Defaults);
    ReadEditorSettings(file, s, Defaults);
    EXPECT_EQ(s.zoomFactor, 4);
    EXPECT_TRUE(s.showPictureLimits);
    EXPECT_EQ(s.attributeLineThickness, 8);
    EXPECT_EQ(s.fontPaths[FontSlot6x8], "/fonts/mine.ch6");
    EXPECT_EQ(s.widthTable[0], 1);
    EXPECT_EQ(s.widthTable[6], 2);
    EXPECT_EQ(s.fillPatterns[0], Pattern(0x8001));
}

TEST(SettingsModel, WindowPositionFromTheStoreStopsAtTheFirstMissingValue) {
    TMemorySettings onlyState;
    onlyState.Set("MainWindowState", "2");
    onlyState.Set("MainWindowTopPos", "40");
    TEditorSettings s = DefaultEditorSettings(Defaults);
    ReadEditorSettings(onlyState, s, Defaults);
    EXPECT_EQ(s.mainWindow, (TWindowPlacement{2, {}, {}, {}, {}}));

    TMemorySettings full;
    full.Set("MainWindowState", "5");
    full.Set("MainWindowLeftPos", "-20");
    full.Set("MainWindowTopPos", "30");
    full.Set("MainWindowWidth", "640");
    full.Set("MainWindowHeight", "480");
    TWindowPlacement placement;
    ReadWindowPlacement(full, "MainWindow", "main window", placement);
    EXPECT_EQ(placement, (TWindowPlacement{{}, -20, 30, 640, 480}))
        << "a bad state is skipped, the rest still read";
}

TEST(SettingsModel, WindowPositionFromTheFileTakesEachKeyAlone) {
    TMemorySettings file(true);
    file.Set("window position and size settings", "main window width", "800");
    file.Set("window position and size settings", "main window left position", "-1");
    file.Set("window position and size settings", "main window state", "3");
    TEditorSettings s = DefaultEditorSettings(Defaults);
    ReadEditorSettings(file, s, Defaults);
    EXPECT_EQ(s.mainWindow, (TWindowPlacement{{}, {}, {}, 800, {}}));
}

TEST(SettingsModel, WriteAllValuesAndReadThemBack) {
    TEditorSettings s = DefaultEditorSettings(Defaults);
    s.zoomFactor = 2;
    s.showOverlayPixelLimits = false;
    s.widthTable[3] = 2;
    s.fontPaths[FontSlot8x8] = "big.ch8";
    s.mainWindow = {0, 10, 20, 300, 200};
    s.fillPatterns[1] = Pattern(0x0F0F);
    TMemorySettings store;
    WriteEditorSettings(store, s, Defaults);
    EXPECT_EQ(store.values.at({"", "ShowColourOverlayPixelLimits"}), "0");
    EXPECT_EQ(store.values.at({"", "WidthOf6Pixels"}), "2");
    EXPECT_EQ(store.values.at({"", PatternToText(Defaults[0])}), "default");
    EXPECT_EQ(store.values.at({"", PatternToText(Defaults[1])}), PatternToText(Pattern(0x0F0F)));
    EXPECT_EQ(store.values.at({"", "MainWindowHeight"}), "200");

    TEditorSettings back = DefaultEditorSettings(Defaults);
    ReadEditorSettings(store, back, Defaults);
    EXPECT_EQ(back.zoomFactor, 2);
    EXPECT_FALSE(back.showOverlayPixelLimits);
    EXPECT_EQ(back.widthTable, s.widthTable);
    EXPECT_EQ(back.fontPaths, s.fontPaths);
    EXPECT_EQ(back.mainWindow, s.mainWindow);
    EXPECT_EQ(back.fillPatterns, s.fillPatterns);

    const auto firstRun = store.values;
    WriteEditorSettings(store, s, Defaults);
    EXPECT_EQ(store.values, firstRun) << "writing twice writes the same values";
}

TEST(SettingsModel, FailingWindowWriteEndsThatStepOnly) {
    TMemorySettings store;
    TWindowPlacement placement{2, 1, 2, 3, 4};
    store.failWritesAfter = 2;
    WriteWindowPlacement(store, "MainWindow", placement);
    EXPECT_EQ(store.written, (std::vector<std::string>{"MainWindowState", "MainWindowLeftPos"}));
}

TEST(SettingsModel, DisplayPaletteIsAPresetNameOrItsColours) {
    TDisplayColours custom = DefaultDisplayColours;
    custom[9] = Rgb(0x12, 0x34, 0x56);
    for (const TDisplayColours& colours :
         {FindDisplayPalettePreset("fuse")->colours, DefaultDisplayColours, custom}) {
        TEditorSettings settings = DefaultEditorSettings(Defaults);
        settings.displayPalette = colours;
        TMemorySettings store;
        WriteEditorSettings(store, settings, Defaults);
        TEditorSettings read = DefaultEditorSettings(Defaults);
        ReadEditorSettings(store, read, Defaults);
        EXPECT_EQ(read.displayPalette, colours) << store.values[{"", "DisplayPalette"}];
    }
    TMemorySettings store;
    store.Set("DisplayPalette", "fuse");
    TEditorSettings settings = DefaultEditorSettings(Defaults);
    ReadEditorSettings(store, settings, Defaults);
    EXPECT_EQ(settings.displayPalette, FindDisplayPalettePreset("fuse")->colours);
    for (const char* bad : {"purple", "000000,FFFFFF", ""}) {
        store.Set("DisplayPalette", bad);
        ReadEditorSettings(store, settings, Defaults);
        EXPECT_EQ(settings.displayPalette, FindDisplayPalettePreset("fuse")->colours)
            << "refused: " << bad;
    }
}
