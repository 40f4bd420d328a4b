// The parameters of a block by name. A block keeps its parameters as the texts its kind's
// template produced; each enumeration below lists the values of one template in their order
// there, so that a writer asks for "the parity of a broken header" instead of "value 6".
#pragma once
#include "spectrum/parse_by_format.h"

#include <string>
#include <type_traits>
#include <utility>

namespace tessera {

enum class TProgramField { Name = 1, Program, Variables };
enum class TProgramLineField { Name = 1, Line, Program, Variables };
enum class TBytesField { Name = 1, Start, Length };
enum class TBrokenHeaderField { Name = 1, Type, Length, Param1, Param2, Parity };
enum class TCustomDataField { Flag = 1 };
enum class TBrokenStandardDataField { Parity = 1 };
enum class TBrokenCustomDataField { Flag = 1, Parity };
enum class TPureDataField { ZeroPulse = 1, OnePulse, LastBits };
enum class TPauseField { Delay = 1 };
enum class TPureToneField { Pulses = 1, PulseLength };
enum class TPulsesField { PulseLength = 1 };
enum class TDirectRecordingField { SampleLength = 1, LastBits };
enum class TC64RomField {
    PilotPulse = 1,
    PilotWaves,
    Sync1,
    Sync2,
    Zero1,
    Zero2,
    One1,
    One2,
    XorChecksum,
    Finish1,
    Finish2,
    FinishData1,
    FinishData2,
    TrailingPulse,
    TrailingWaves,
    LastBits,
    Endianness,
};
enum class TC64TurboField {
    ZeroPulse = 1,
    OnePulse,
    AdditionalBits,
    BitsPlace,
    BitsValue,
    LeadInCount,
    LeadInByte,
    LastBits,
    Endianness,
    TrailingCount,
    TrailingByte,
};
enum class TGroupStartField { Name = 1 };
// Jumps and calls: the number of the target block.
enum class TTargetField { Target = 1 };
enum class TLoopStartField { Repetitions = 1 };
enum class TSelectField { Target = 1, Title };
enum class TTextField { Text = 1 };
enum class TMessageField { Text = 1, Seconds };
enum class TArchiveInfoField { Name = 1, Text };
enum class THardwareInfoField { Type = 1, Id, Use };
enum class TEmulationInfoField { Name = 1, Value };
enum class TCustomInfoField { Identification = 1 };
enum class TSnapshotField { Type = 1 };
enum class TPokeListField { Description = 1 };
enum class TTrainerField { Number = 1, Name };
enum class TPokeField { Address = 1, Value, Page, Old };
enum class TInkwellTextField { Name = 1 };
enum class TPictureField { Description = 1, Type };
enum class TScreenField { Description = 1, Border };
enum class TTurboTimingField {
    PilotPulse = 1,
    Sync1,
    Sync2,
    ZeroPulse,
    OnePulse,
    PilotTone,
    LastBits
};

template <typename TField>
concept BlockField = std::is_enum_v<TField>;

// The values parsed from one block's texts, read by the field names of its kind.
class TBlockValues {
public:
    TBlockValues() = default;
    explicit TBlockValues(std::string values) : values_(std::move(values)) {}

    template <BlockField TField> int Number(TField field, int def) const {
        return ValueNumber(values_, static_cast<int>(field), def);
    }
    template <BlockField TField> std::string Text(TField field) const {
        return ValueAt(values_, static_cast<int>(field));
    }

private:
    std::string values_;
};

} // namespace tessera
