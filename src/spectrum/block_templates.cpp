#include "spectrum/block_templates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace tessera {

namespace {

using namespace std::string_view_literals;

// Index = block kind. Sub-rows are indented by their two leading blanks.
constexpr std::array<std::string_view, BlockKindCount> BlockTemplates = {
    ""sv,
    "PROGR \"%s\"\0Prog:%d;  Vars:%d"sv,
    "PROGR \"%s\" LINE %d\0Prog:%d;  Vars:%d"sv,
    "DATA# \"%s\"\0%s;  Len:%d"sv,
    "DATA$ \"%s\"\0%s;  Len:%d"sv,
    "BYTES \"%s\" CODE %d,%d"sv,
    "BYTES \"%s\" SCREEN$"sv,
    "PRINT \"%s\""sv,
    "BROKEN HEADER \"%s\"\0Type:%d;  Len:%d;  Param1:%d;  Param2:%d;  Parity:%d"sv,
    "  ROM data"sv,
    "  Screen data"sv,
    "  System variables"sv,
    "  Channel information"sv,
    "  Program data"sv,
    "  Variables data"sv,
    "  Basic stacks"sv,
    "  MCode data"sv,
    "  UDG data"sv,
    "  Standard data"sv,
    "  Custom data\0Flag:%d"sv,
    "  Broken standard data\0Parity:%d"sv,
    "  Broken custom data\0Flag:%d;  Parity:%d"sv,
    "  Fragment data"sv,
    "  Pure data\0"
    "0-Bit pulse length:%d;  1-Bit pulse length:%d;  Last bits:%d"sv,
    "  RAM page 0"sv,
    "  RAM page 1"sv,
    "  RAM page 2"sv,
    "  RAM page 3"sv,
    "  RAM page 4"sv,
    "  RAM page 5"sv,
    "  RAM page 6"sv,
    "  RAM page 7"sv,
    "  Tone sample data\0Freq:%d;  Lastbits:%d"sv,
    "  Level data\0Level:%d"sv,
    "  Border colour\0Colour:%d"sv,
    "  Pause\0Delay in ms:%d"sv,
    "  Stop the tape"sv,
    "  Pure tone\0Pulses count:%d;  T-State length:%d"sv,
    "  Sequence of pulses\0T-State length:%d"sv,
    "  Direct recording\0T-States per sample:%d;  Lastbits:%d"sv,
    "  C64 ROM data\0Pilot tone pulses:%d;  Pilot tone waves:%d;  1st sync pulses:%d;  "
    "2nd sync pulses:%d;  1st 0-bit pulses:%d;  2nd 0-bit pulses:%d;  1st 1-bit pulses:%d;  "
    "2nd 1-bit pulses:%d;  XOR checksum bit:%s;  1st finish byte pulses:%d;  "
    "2nd finish byte pulses:%d;  1st finish data pulses:%d;  2nd finish data pulses:%d;  "
    "Trailing tone pulses:%d;  Trailing tone waves:%d;  Last bits:%d;  Data endianess:%s"sv,
    "  C64 turbo data\0"
    "0-Bit pulses:%d;  1-Bit pulses:%d;  Additional bits:%d;  "
    "Playing bits type:%s;  Value of bits:%d;  Lead-in bytes:%d;  Lead-in byte:%d;  "
    "Last bits:%d;  Data endianess:%s;  Trailing bytes:%d;  Trailing byte:%d"sv,
    "Group Start\0\"%s\""sv,
    "Group End"sv,
    "  Jump to block %4.4d"sv,
    "Loop %d times"sv,
    "Loop End"sv,
    "  Call block %4.4d"sv,
    "  Return"sv,
    "  Select block %4.4d\0Title:\"%s\""sv,
    "  Stop tape at 48k"sv,
    "  Text\0\"%s\""sv,
    "  Message\0\"%s\";  Display time in s:%d"sv,
    "  Archive info \"%s\"\0\"%s\""sv,
    "  Hardware info \"%s\"\0\"%s\";  \"%s\""sv,
    "  Emulation info \"%s\"\0%s"sv,
    "  Custom info \"%s\""sv,
    "  Snapshot data\0Type:%s"sv,
    "  Skip"sv,
    "  POKE Trainer list\0\"%s\""sv,
    "  Trainer %d\0\"%s\""sv,
    "  - POKE %d,%s\0RAM page:%s;  Old value:%s"sv,
    "  Instructions"sv,
    "  Inkwell text\0\"%s\""sv,
    "  Picture data\0\"%s\";  Type:%s"sv,
    "  Screen data\0\"%s\";  Border:%d"sv,
    "  - Turbo data\0Pilot pulse length:%d;  1st sync pulses:%d;  2nd sync pulses:%d;  "
    "0-Bit pulses:%d;  1-Bit pulses:%d;  Pilot tone pulses:%d;  Last bits:%d"sv,
    "  Creator data\0Name:\"%s\";  Version:%s"sv,
    "  Multiface data\0Type:%s;  Paged:%s;  Software lockout:%s;  Red button disabled:%s;  "
    "Disabled:%s;  write over ROM:%s"sv,
    "  Embedded tape data\0Ext:\"%s\";  Current block:%d"sv,
    "  Linked tape data\0File:\"%s\";  Current block:%d"sv,
    "  Interface 2 ROM data"sv,
    "  Interface 1 ROM data\0Microdrives:%d;  Paged:%s;  Enabled:%s"sv,
    "  Linked cartidge data\0File:\"%s\";  Cartridge no:%d;  Drive running:%s;  "
    "Drive position:%d;  Preamble:%d"sv,
    "  Linked disk data\0File:\"%s\";  Drive no:%d"sv,
};

constexpr std::array<std::string_view, InfoCodeCount> InfoTemplates = {
    ""sv,
    "Registers\0A :%2.2x  F :%2.2x  BC :%4.4x  DE :%4.4x  HL :%4.4x"sv,
    "Registers\0A\xC2\xB4:%2.2x  F\xC2\xB4:%2.2x  BC\xC2\xB4:%4.4x  DE\xC2\xB4:%4.4x  "
    "HL\xC2\xB4:%4.4x"sv,
    "Registers\0I :%2.2x  R :%2.2x  IX :%4.4x  IY :%4.4x  SP :%4.4x"sv,
    "Program counter\0PC:%4.4x"sv,
    "Interrupt mode\0IM:%1x"sv,
    "Interrupt flipflop 1\0IFF1:%1x"sv,
    "Interrupt flipflop 2\0IFF2:%1x"sv,
    "Border colour\0%d"sv,
    "R register emulation\0%s"sv,
    "LDIR emulation\0%s"sv,
    "Video synchronisation\0%s"sv,
    "%s\0%s"sv,
    "%s\0%4.4x %4.4x %4.4x %4.4x %4.4x"sv,
    "Joystick type\0%s"sv,
    "OUT 7FFDh value\0%2.2x"sv,
    "OUT FFFDh value\0%2.2x"sv,
    "AY Sound chip regs\0%2.2x %2.2x %2.2x %2.2x %2.2x %2.2x %2.2x %2.2x %2.2x %2.2x %2.2x "
    "%2.2x %2.2x %2.2x %2.2x %2.2x"sv,
    "Hardware type\0%s"sv,
    "Write-protection\0%s"sv,
    "Volume label:\"%s\""sv,
    "POKE %d , %d"sv,
    "%s\0%d"sv,
    "%s\0%s"sv,
    "%s\0%s"sv,
    "%s\0%s"sv,
    "%s\0%s"sv,
    "Version\0%d.%d"sv,
    "%s\0%s"sv,
    "OUT FEh value\0%2.2x"sv,
    "Microspeech\0Paged?:%s"sv,
    "SpecDrum\0Volume:%d"sv,
    "Keyboard\0Issue 2?:%s;  Joystick Emulation:%s"sv,
    "Joystick\0Type:%s;  Function:%s"sv,
    "Mouse\0Type:%s;  CTRLA Regs:%d, %d, %d; CTRLB Regs:%d, %d, %d"sv,
    "Plus 3\0Drives:%d;  Motor on:%s"sv,
};

bool IsConversionChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'd' || c == 's' || c == 'x';
}

void AppendNumber(std::string& out, std::string_view conversion, char letter, int64_t value) {
    // conversion is "%" plus flags/width/precision. A plain decimal is the common case and
    // needs no printf.
    if (conversion.size() == 1 && letter == 'd') {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
        return;
    }
    // The length modifier makes printf take 64 bits.
    std::string format(conversion);
    format += "ll";
    format += letter;
    char buffer[64];
    const int n =
        std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<long long>(value));
    out.append(buffer, static_cast<size_t>(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

int64_t ArgNumber(const TFormatArg& arg) {
    if (const int64_t* n = std::get_if<int64_t>(&arg))
        return *n;
    const std::string& s = std::get<std::string>(arg);
    return std::strtoll(s.c_str(), nullptr, 10);
}

void AppendText(std::string& out, const TFormatArg& arg) {
    if (const std::string* s = std::get_if<std::string>(&arg))
        out += *s;
    else
        out += std::to_string(std::get<int64_t>(arg));
}

} // namespace

const std::vector<std::string> YesNoWords = {"No", "Yes"};
const std::vector<std::string> VideoSyncWords = {"Normal", "High", "Normal", "Low"};

std::string_view BlockTemplate(int kind) {
    return kind >= 0 && kind < BlockKindCount ? BlockTemplates[kind] : std::string_view();
}

std::string_view InfoTemplate(int code) {
    return code >= 0 && code < InfoCodeCount ? InfoTemplates[code] : std::string_view();
}

std::string WordAt(const std::vector<std::string>& words, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(words.size()) ? words[index] : "";
}

std::string FormatTemplate(std::string_view format, const TFormatArgs& args) {
    std::string out;
    out.reserve(format.size() + 16);
    AppendFormatted(out, format, args);
    return out;
}

void AppendFormatted(std::string& out, std::string_view format, const TFormatArgs& args) {
    static const TFormatArg missingNumber = int64_t(0);
    size_t next = 0;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            const size_t percent = std::min(format.find('%', i), format.size());
            out.append(format.substr(i, percent - i));
            i = percent;
            continue;
        }
        size_t end = i + 1;
        while (end < format.size() && IsConversionChar(format[end]) && format[end] != 'd' &&
               format[end] != 's' && format[end] != 'x')
            ++end;
        if (end >= format.size() ||
            (format[end] != 'd' && format[end] != 's' && format[end] != 'x')) {
            out += format[i++];
            continue;
        }
        const char conversion = format[end];
        const bool missing = next >= args.size();
        const TFormatArg& arg = missing ? missingNumber : args[next];
        ++next;
        if (conversion == 's') {
            if (!missing)
                AppendText(out, arg);
        } else {
            AppendNumber(out, format.substr(i, end - i), conversion, ArgNumber(arg));
        }
        i = end + 1;
    }
}

} // namespace tessera
