/*
 * Checks the drawing settings that tools read: how colour choices with transparent parts combine
 * into an attribute byte, how line style and thickness limit each other, the built-in fill
 * patterns and their 64-character text and settings form, and how a stroke copies its inverse
 * mode, mask width and pattern from the shared state when the button goes down. Each test builds
 * its own objects, so no state carries between tests.
 */
#include "tools/drawing_colours.h"
#include "tools/fill_patterns.h"
#include "tools/line_settings.h"
#include "tools/stroke.h"

#include <gtest/gtest.h>

#include <bit>

using namespace tessera;

// The four colour slots are ink, paper, bright and flash, mapped to the usual Spectrum attribute
// bits: ink 2 turns 0x38 into 0x3A (bits 0 to 2), paper 1 turns 0xFF into 0xCF (bits 3 to 5),
// bright sets 0x40 and flash 0x80, and a transparent slot leaves its bits as they were.
TEST(DrawingColours, ApplyKeepsTransparentParts) {
    struct Case {
        TDrawingColours colours;
        uint8_t before, after;
    };
    const int T = Transparent;
    for (const Case& c : {Case{{T, T, T, T}, 0x38, 0x38}, Case{{2, T, T, T}, 0x38, 0x3A},
                          Case{{T, 1, T, T}, 0xFF, 0xCF}, Case{{T, T, 1, T}, 0x38, 0x78},
                          Case{{T, T, T, 1}, 0x38, 0xB8}, Case{{7, 1, 0, 0}, 0xF8, 0x0F}})
        EXPECT_EQ(ApplyColours(c.colours, c.before), c.after);
}

// Transparent slots fall back to the bits of 0x38: {2, T, 1, T} gives 0x40 | 0x38 | 0x02 = 0x7A,
// so transparent paper reads as 7 and transparent flash as 0.
TEST(DrawingColours, CurrentAttribute) {
    EXPECT_EQ(CurrentAttribute({Transparent, Transparent, Transparent, Transparent}), 0x38);
    EXPECT_EQ(CurrentAttribute({7, 1, 1, 1}), 0xCF);
    EXPECT_EQ(CurrentAttribute({2, Transparent, 1, Transparent}), 0x7A);
}

// The order matters: each setter may change the other value, and the asserts check which ones do.
TEST(LineSettings, StyleAndThicknessRules) {
    TLineSettings lines;
    lines.SetThickness(5);
    lines.SetStyle(TLineStyle::Dash);
    EXPECT_EQ(lines.Thickness(), 1) << "dash puts the thickness to 1";
    lines.SetStyle(TLineStyle::Dot);
    lines.SetThickness(3);
    EXPECT_EQ(lines.Style(), TLineStyle::Solid) << "thickness 3 puts the style to solid";
    lines.SetStyle(TLineStyle::Clear);
    EXPECT_EQ(lines.Thickness(), 3) << "clear keeps the thickness";
    lines.SetThickness(1);
    EXPECT_EQ(lines.Style(), TLineStyle::Clear) << "thickness 1 keeps the style";
    lines.SetThickness(40);
    EXPECT_EQ(lines.Thickness(), MaxLineThickness);
}

TEST(FillPatterns, DefaultsAndTextForm) {
    EXPECT_EQ(DefaultFillPattern(0), EmptyPattern);
    EXPECT_EQ(DefaultFillPattern(16), SolidInkPattern);
    EXPECT_EQ(PatternToText(DefaultFillPattern(70)),
              "8282444428281111282844448282010182824444282811112828444482820101");
    EXPECT_EQ(DefaultFillPattern(53)[0], 0xCCCC);
    EXPECT_EQ(DefaultFillPattern(53)[1], 0x3333);
    // The text form is exactly 64 characters; a 63-character string and one with a 'G' are both
    // rejected, and lowercase is accepted.
    EXPECT_FALSE(PatternFromText(std::string(63, 'F')));
    EXPECT_FALSE(PatternFromText(std::string(63, 'F') + "G"));
    EXPECT_EQ(PatternFromText(std::string(64, 'f')), SolidInkPattern);
}

TEST(FillPatterns, SettingsValuesRoundTripAndRejectBadText) {
    TFillPatterns patterns;
    // The setting name at index 16 is 64 'F's, while the value stays "default" until a pattern is
    // loaded.
    EXPECT_EQ(TFillPatterns::SettingName(16), std::string(64, 'F'));
    EXPECT_EQ(patterns.SettingValue(16), "default");
    // Both loads are malformed, one too short and one with a non-pattern character, and neither
    // changes the pattern.
    patterns.LoadSettingValue(16, std::string(63, '0'));
    patterns.LoadSettingValue(16, std::string(60, '0') + "00X0");
    EXPECT_EQ(patterns.Pattern(16), SolidInkPattern) << "bad values are ignored";
    patterns.LoadSettingValue(16, std::string(64, '0'));
    EXPECT_EQ(patterns.Pattern(16), EmptyPattern);
    EXPECT_EQ(patterns.SettingValue(16), std::string(64, '0'));
    patterns.ResetPattern(16);
    EXPECT_EQ(patterns.SettingValue(16), "default");
}

TEST(Stroke, TakesItsValuesAtThePress) {
    TDrawingState state;
    state.modes.inverse = true;
    state.lines.SetThickness(4);
    state.fillPatterns.SetCurrentIndex(0);
    TStroke stroke;
    // The second argument is the right button; it negates inverse mode for this stroke only.
    stroke.Begin(state, false);
    EXPECT_TRUE(stroke.inverse);
    EXPECT_EQ(stroke.maskWidth, 4) << "mask pen as wide as the line by default";
    EXPECT_EQ(stroke.pattern, EmptyPattern);
    stroke.Begin(state, true);
    EXPECT_FALSE(stroke.inverse) << "the right button negates inverse mode";
    state.modes.attributeLineThickness = 8;
    // An index of -1 means no pattern is chosen, so Begin keeps the empty pattern it took from
    // index 0.
    state.fillPatterns.SetCurrentIndex(-1);
    stroke.Begin(state, false);
    EXPECT_EQ(stroke.maskWidth, 8);
    EXPECT_EQ(stroke.pattern, EmptyPattern) << "no chosen pattern keeps the last one";
}

// Each of patterns 0 to 16 must hold strictly more ink than the one before; pattern 8 holds 128
// ink bits out of 256, half of a 16 x 16 tile.
TEST(FillPatterns, DensityRampGrowsFromEmptyToSolid) {
    auto inkCount = [](const TFillPattern& pattern) {
        int n = 0;
        for (uint16_t word : pattern)
            n += std::popcount(word);
        return n;
    };
    for (int i = 1; i <= 16; ++i)
        EXPECT_GT(inkCount(DefaultFillPattern(i)), inkCount(DefaultFillPattern(i - 1))) << i;
    EXPECT_EQ(inkCount(DefaultFillPattern(8)), 128) << "the middle of the ramp is half ink";
}
