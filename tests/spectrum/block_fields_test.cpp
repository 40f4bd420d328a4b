#include "common/korvane.h"
#include "spectrum/block_fields.h"
#include "spectrum/spectrum_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <functional>

using namespace tessera;
using namespace std::string_view_literals;

namespace {

using TRead = std::function<int(const TBlockValues&)>;

template <BlockField TField> TRead Number(TField field) {
    return [field](const TBlockValues& values) { return values.Number(field, -1); };
}

template <BlockField TField> TRead Text(TField field) {
    return [field](const TBlockValues& values) { return TrimStrToIntDef(values.Text(field), -1); };
}

// A field, found by the label its template writes just before it.
struct TFieldCase {
    int kind;
    std::string_view label;
    TRead read;
};

size_t Count(std::string_view text, std::string_view part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

// Every value of a block is given a number of its own (texts too, printed as decimals); each
// named field must give back the number that stands after its label in the block's texts.
TEST(BlockFields, EachNameReadsTheValueAfterItsLabel) {
    const std::vector<TFieldCase> cases = {
        {KindProgram, "PROGR \"", Text(TProgramField::Name)},
        {KindProgram, "Prog:", Number(TProgramField::Program)},
        {KindProgram, "Vars:", Number(TProgramField::Variables)},
        {KindProgramLine, "PROGR \"", Text(TProgramLineField::Name)},
        {KindProgramLine, "LINE ", Number(TProgramLineField::Line)},
        {KindProgramLine, "Prog:", Number(TProgramLineField::Program)},
        {KindProgramLine, "Vars:", Number(TProgramLineField::Variables)},
        {KindBytes, "BYTES \"", Text(TBytesField::Name)},
        {KindBytes, "CODE ", Number(TBytesField::Start)},
        {KindBytes, ",", Number(TBytesField::Length)},
        {KindBrokenHeader, "HEADER \"", Text(TBrokenHeaderField::Name)},
        {KindBrokenHeader, "Type:", Number(TBrokenHeaderField::Type)},
        {KindBrokenHeader, "Len:", Number(TBrokenHeaderField::Length)},
        {KindBrokenHeader, "Param1:", Number(TBrokenHeaderField::Param1)},
        {KindBrokenHeader, "Param2:", Number(TBrokenHeaderField::Param2)},
        {KindBrokenHeader, "Parity:", Number(TBrokenHeaderField::Parity)},
        {KindCustomData, "Flag:", Number(TCustomDataField::Flag)},
        {KindBrokenStandardData, "Parity:", Number(TBrokenStandardDataField::Parity)},
        {KindBrokenCustomData, "Flag:", Number(TBrokenCustomDataField::Flag)},
        {KindBrokenCustomData, "Parity:", Number(TBrokenCustomDataField::Parity)},
        {KindPureData, "0-Bit pulse length:", Number(TPureDataField::ZeroPulse)},
        {KindPureData, "1-Bit pulse length:", Number(TPureDataField::OnePulse)},
        {KindPureData, "Last bits:", Number(TPureDataField::LastBits)},
        {KindPause, "Delay in ms:", Number(TPauseField::Delay)},
        {KindPureTone, "Pulses count:", Number(TPureToneField::Pulses)},
        {KindPureTone, "T-State length:", Number(TPureToneField::PulseLength)},
        {KindPulses, "T-State length:", Number(TPulsesField::PulseLength)},
        {KindDirectRecording, "T-States per sample:", Number(TDirectRecordingField::SampleLength)},
        {KindDirectRecording, "Lastbits:", Number(TDirectRecordingField::LastBits)},
        {KindC64Rom, "Pilot tone pulses:", Number(TC64RomField::PilotPulse)},
        {KindC64Rom, "Pilot tone waves:", Number(TC64RomField::PilotWaves)},
        {KindC64Rom, "1st sync pulses:", Number(TC64RomField::Sync1)},
        {KindC64Rom, "2nd sync pulses:", Number(TC64RomField::Sync2)},
        {KindC64Rom, "1st 0-bit pulses:", Number(TC64RomField::Zero1)},
        {KindC64Rom, "2nd 0-bit pulses:", Number(TC64RomField::Zero2)},
        {KindC64Rom, "1st 1-bit pulses:", Number(TC64RomField::One1)},
        {KindC64Rom, "2nd 1-bit pulses:", Number(TC64RomField::One2)},
        {KindC64Rom, "XOR checksum bit:", Text(TC64RomField::XorChecksum)},
        {KindC64Rom, "1st finish byte pulses:", Number(TC64RomField::Finish1)},
        {KindC64Rom, "2nd finish byte pulses:", Number(TC64RomField::Finish2)},
        {KindC64Rom, "1st finish data pulses:", Number(TC64RomField::FinishData1)},
        {KindC64Rom, "2nd finish data pulses:", Number(TC64RomField::FinishData2)},
        {KindC64Rom, "Trailing tone pulses:", Number(TC64RomField::TrailingPulse)},
        {KindC64Rom, "Trailing tone waves:", Number(TC64RomField::TrailingWaves)},
        {KindC64Rom, "Last bits:", Number(TC64RomField::LastBits)},
        {KindC64Rom, "Data endianess:", Text(TC64RomField::Endianness)},
        {KindC64Turbo, "0-Bit pulses:", Number(TC64TurboField::ZeroPulse)},
        {KindC64Turbo, "1-Bit pulses:", Number(TC64TurboField::OnePulse)},
        {KindC64Turbo, "Additional bits:", Number(TC64TurboField::AdditionalBits)},
        {KindC64Turbo, "Playing bits type:", Text(TC64TurboField::BitsPlace)},
        {KindC64Turbo, "Value of bits:", Number(TC64TurboField::BitsValue)},
        {KindC64Turbo, "Lead-in bytes:", Number(TC64TurboField::LeadInCount)},
        {KindC64Turbo, "Lead-in byte:", Number(TC64TurboField::LeadInByte)},
        {KindC64Turbo, "Last bits:", Number(TC64TurboField::LastBits)},
        {KindC64Turbo, "Data endianess:", Text(TC64TurboField::Endianness)},
        {KindC64Turbo, "Trailing bytes:", Number(TC64TurboField::TrailingCount)},
        {KindC64Turbo, "Trailing byte:", Number(TC64TurboField::TrailingByte)},
        {KindGroupStart, "\0\""sv, Text(TGroupStartField::Name)},
        {KindJump, "Jump to block ", Number(TTargetField::Target)},
        {KindCall, "Call block ", Number(TTargetField::Target)},
        {KindLoopStart, "Loop ", Number(TLoopStartField::Repetitions)},
        {KindSelect, "Select block ", Number(TSelectField::Target)},
        {KindSelect, "Title:\"", Text(TSelectField::Title)},
        {KindText, "\0\""sv, Text(TTextField::Text)},
        {KindMessage, "\0\""sv, Text(TMessageField::Text)},
        {KindMessage, "Display time in s:", Number(TMessageField::Seconds)},
        {KindArchiveInfo, "Archive info \"", Text(TArchiveInfoField::Name)},
        {KindArchiveInfo, "\0\""sv, Text(TArchiveInfoField::Text)},
        {KindHardwareInfo, "Hardware info \"", Text(THardwareInfoField::Type)},
        {KindHardwareInfo, "\0\""sv, Text(THardwareInfoField::Id)},
        {KindHardwareInfo, ";  \"", Text(THardwareInfoField::Use)},
        {KindEmulationInfo, "Emulation info \"", Text(TEmulationInfoField::Name)},
        {KindEmulationInfo, "\0"sv, Text(TEmulationInfoField::Value)},
        {KindCustomInfo, "Custom info \"", Text(TCustomInfoField::Identification)},
        {KindSnapshot, "Type:", Text(TSnapshotField::Type)},
        {KindPokeList, "\0\""sv, Text(TPokeListField::Description)},
        {KindTrainer, "Trainer ", Number(TTrainerField::Number)},
        {KindTrainer, "\0\""sv, Text(TTrainerField::Name)},
        {KindPoke, "POKE ", Number(TPokeField::Address)},
        {KindPoke, ",", Text(TPokeField::Value)},
        {KindPoke, "RAM page:", Text(TPokeField::Page)},
        {KindPoke, "Old value:", Text(TPokeField::Old)},
        {KindInkwellText, "\0\""sv, Text(TInkwellTextField::Name)},
        {KindPicture, "\0\""sv, Text(TPictureField::Description)},
        {KindPicture, "Type:", Text(TPictureField::Type)},
        {KindScreen, "\0\""sv, Text(TScreenField::Description)},
        {KindScreen, "Border:", Number(TScreenField::Border)},
        {KindTurboTiming, "Pilot pulse length:", Number(TTurboTimingField::PilotPulse)},
        {KindTurboTiming, "1st sync pulses:", Number(TTurboTimingField::Sync1)},
        {KindTurboTiming, "2nd sync pulses:", Number(TTurboTimingField::Sync2)},
        {KindTurboTiming, "0-Bit pulses:", Number(TTurboTimingField::ZeroPulse)},
        {KindTurboTiming, "1-Bit pulses:", Number(TTurboTimingField::OnePulse)},
        {KindTurboTiming, "Pilot tone pulses:", Number(TTurboTimingField::PilotTone)},
        {KindTurboTiming, "Last bits:", Number(TTurboTimingField::LastBits)},
    };
    TFormatArgs args;
    for (int64_t n = 101; n <= 120; ++n)
        args.push_back(n);
    for (const TFieldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", label \"" << c.label << "\"");
        const std::string_view format = BlockTemplate(c.kind);
        ASSERT_EQ(Count(format, c.label), 1u) << "the label must name one place";
        const std::string text = FormatTemplate(format, args);
        const size_t at = text.find(c.label) + c.label.size();
        int expected = -1;
        std::from_chars(text.data() + at, text.data() + text.size(), expected);
        ASSERT_GE(expected, 101);

        TSpectrumFile file;
        file.AddBlockFormatted(c.kind, args, -1, -1, std::nullopt);
        int kind;
        std::string values;
        ASSERT_TRUE(file.GetBlockValues(0, kind, values));
        EXPECT_EQ(c.read(TBlockValues(values)), expected);
    }
}
