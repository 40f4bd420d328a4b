// The texts that store block parameters: one template per block kind and per information
// code, formatted when a block or entry is made and parsed back whenever a value is needed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessera {

constexpr int BlockKindCount = 75;
constexpr int InfoCodeCount = 36;

// Block kinds the rules refer to by name.
enum TBlockKind : int {
    KindNone = 0,
    KindProgram = 1,
    KindProgramLine = 2,
    KindNumberArray = 3,
    KindCharArray = 4,
    KindBytes = 5,
    KindScreenHeader = 6,
    KindPrint = 7,
    KindBrokenHeader = 8,
    KindRom = 9,
    KindScreenData = 10,
    KindSystemVariables = 11,
    KindChannelInfo = 12,
    KindProgramData = 13,
    KindVariablesData = 14,
    KindBasicStacks = 15,
    KindMcode = 16,
    KindUdg = 17,
    KindStandardData = 18,
    KindCustomData = 19,
    KindBrokenStandardData = 20,
    KindBrokenCustomData = 21,
    KindFragment = 22,
    KindPureData = 23,
    KindRamPage0 = 24,
    KindPause = 35,
    KindStop = 36,
    KindPureTone = 37,
    KindPulses = 38,
    KindDirectRecording = 39,
    KindC64Rom = 40,
    KindC64Turbo = 41,
    KindGroupStart = 42,
    KindGroupEnd = 43,
    KindJump = 44,
    KindLoopStart = 45,
    KindLoopEnd = 46,
    KindCall = 47,
    KindReturn = 48,
    KindSelect = 49,
    KindStop48k = 50,
    KindText = 51,
    KindMessage = 52,
    KindArchiveInfo = 53,
    KindHardwareInfo = 54,
    KindEmulationInfo = 55,
    KindCustomInfo = 56,
    KindSnapshot = 57,
    KindGlue = 58,
    KindPokeList = 59,
    KindTrainer = 60,
    KindPoke = 61,
    KindInstructions = 62,
    KindInkwellText = 63,
    KindPicture = 64,
    KindScreen = 65,
    KindTurboTiming = 66,
};

inline bool IsHeaderKind(int kind) {
    return kind >= 1 && kind <= 8;
}
inline bool IsDataSubBlockKind(int kind) {
    return kind >= 9 && kind <= 18;
}
inline bool IsTapeDataKind(int kind) {
    return kind >= 9 && kind <= 22;
}
// Headers a TAP can hold: every header but the PRINT one, whose type byte has no form there.
inline bool IsTapHeaderKind(int kind) {
    return (kind >= KindProgram && kind <= KindScreenHeader) || kind == KindBrokenHeader;
}
// Kinds written as one framed TAP block: the headers above and the tape data kinds.
inline bool IsTapBlockKind(int kind) {
    return IsTapHeaderKind(kind) || IsTapeDataKind(kind);
}
inline bool IsRamPageKind(int kind) {
    return kind >= 24 && kind <= 31;
}

// The template of a block kind: type/name part, NUL, additional info part (the NUL and the
// second part only when the kind has one). Empty for kind 0 and out-of-range kinds.
std::string_view BlockTemplate(int kind);
// The template of an information code 1..35: name part, NUL, value part.
std::string_view InfoTemplate(int code);

// "No", "Yes" and the video synchronisation words.
extern const std::vector<std::string> YesNoWords;
extern const std::vector<std::string> VideoSyncWords;
// The word of the table at index, empty outside it.
std::string WordAt(const std::vector<std::string>& words, int64_t index);

using TFormatArg = std::variant<int64_t, std::string>;
using TFormatArgs = std::vector<TFormatArg>;

// printf-style formatting of the conversions the templates use (%d, %s, %x with widths and
// precisions). A missing argument formats as 0 or empty; a number given for %s prints as
// decimal, a text given for %d prints as its number.
std::string FormatTemplate(std::string_view format, const TFormatArgs& args);
// FormatTemplate appending to out.
void AppendFormatted(std::string& out, std::string_view format, const TFormatArgs& args);

} // namespace tessera
