// The fill style palette's 71 patterns: their defaults, the current edits and which one is
// chosen, and their form in the settings.
#pragma once
#include "tools/fill_pattern.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

constexpr int FillPatternCount = 71;
constexpr int InitialFillPattern = 16; // solid ink

TFillPattern DefaultFillPattern(int index);

class TFillPatterns {
public:
    TFillPatterns();

    const TFillPattern& Pattern(int index) const {
        return patterns_.at(static_cast<size_t>(index));
    }
    void SetPattern(int index, const TFillPattern& pattern);
    void ResetPattern(int index);

    // The chosen pattern's index, -1 when none is chosen.
    int CurrentIndex() const { return current_; }
    void SetCurrentIndex(int index) { current_ = index; }
    // The chosen pattern; none when no pattern is chosen.
    std::optional<TFillPattern> Current() const;

    // Settings: the value named by the text form of the default pattern holds "default" or
    // the text form of an edited pattern.
    static std::string SettingName(int index);
    std::string SettingValue(int index) const;
    // Anything but "default" or exactly 64 hexadecimal digits is ignored.
    void LoadSettingValue(int index, std::string_view value);

private:
    std::array<TFillPattern, FillPatternCount> patterns_;
    int current_ = InitialFillPattern;
};

} // namespace tessera
