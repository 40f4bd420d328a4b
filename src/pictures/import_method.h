// The ways an imported picture's cells are chosen and dithered, and the options the newer ones
// take. Classic is the long-standing conversion (the colours button picks its colour or
// greyscale mode); files and scripts rely on it, so it stays the command line's default.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace tessera {

enum class TImportMethod {
    Classic,
    Best,
    Nearest,
    FloydSteinberg,
    Atkinson,
    JarvisJudiceNinke,
    Sierra,
    Bayer4,
    Bayer8,
};

// Whether a cell may take the bright colours.
enum class TBrightPreference { Never, PerCell, Always };

struct TImportMethodName {
    TImportMethod method;
    // The command line's name.
    std::string_view name;
    // The import dialog's caption.
    std::string_view caption;
};

inline constexpr std::array<TImportMethodName, 9> ImportMethodNames = {{
    {TImportMethod::Classic, "classic", "Classic"},
    {TImportMethod::Best, "best", "Best"},
    {TImportMethod::Nearest, "nearest", "Nearest colour"},
    {TImportMethod::FloydSteinberg, "floyd-steinberg", "Floyd-Steinberg"},
    {TImportMethod::Atkinson, "atkinson", "Atkinson"},
    {TImportMethod::JarvisJudiceNinke, "jarvis", "Jarvis-Judice-Ninke"},
    {TImportMethod::Sierra, "sierra", "Sierra"},
    {TImportMethod::Bayer4, "bayer4", "Ordered 4 x 4"},
    {TImportMethod::Bayer8, "bayer8", "Ordered 8 x 8"},
}};

inline constexpr std::array<std::string_view, 3> BrightPreferenceNames = {"never", "cell",
                                                                          "always"};

std::optional<TImportMethod> ImportMethodFromName(std::string_view name);
std::string_view ImportMethodName(TImportMethod method);
std::optional<TBrightPreference> BrightPreferenceFromName(std::string_view name);

// The newer methods' options; Classic ignores them.
constexpr int MaxDitherStrength = 100;
constexpr int NoForcedPaper = -1;
constexpr int MaxSaturation = 100;
constexpr int MinGammaPercent = 25;
constexpr int MaxGammaPercent = 400;
constexpr int NeutralGammaPercent = 100;

// The method and the options beside brightness and contrast, as the dialog and the convert
// command both hold them.
struct TMethodChoice {
    TImportMethod method = TImportMethod::Classic;
    // 0..100 %.
    int ditherStrength = MaxDitherStrength;
    TBrightPreference bright = TBrightPreference::PerCell;
    // NoForcedPaper or a colour 0..7 every cell takes as paper.
    int forcedPaper = NoForcedPaper;
    // -100 (grey) .. 100 (twice as vivid); applied to every method, 0 leaves the colours.
    int saturation = 0;
    // 25..400: the middle tones are raised by gamma / 100; 100 leaves them.
    int gammaPercent = NeutralGammaPercent;

    bool operator==(const TMethodChoice&) const = default;
};

} // namespace tessera
