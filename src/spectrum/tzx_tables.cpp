#include "spectrum/tzx_tables.h"

#include "common/korvane.h"
#include "spectrum/block_templates.h"
#include "spectrum/spectrum_file.h"

#include <cstdio>

namespace tessera {

namespace {

const std::vector<std::string> ArchiveIds = {"Title", "Publisher", "Author", "Year",  "Language",
                                             "Type",  "Price",     "Loader", "Origin"};
constexpr int CommentId = 255;

const std::vector<std::string> HardwareTypes = {"Computer",
                                                "External storage",
                                                "ROM/RAM type add-on",
                                                "Sound device",
                                                "Joystick",
                                                "Mouse",
                                                "Other controller",
                                                "Serial port",
                                                "Parallel port",
                                                "Printer",
                                                "Modem",
                                                "Digitizer",
                                                "Network adapter",
                                                "Keyboard/keypad",
                                                "AD/DA converter",
                                                "EPROM programmer"};

const std::vector<std::string> HardwareIds = {
    "ZX Spectrum 16k|ZX Spectrum 48k, Plus|ZX Spectrum 48k Issue 1|ZX Spectrum 128k "
    "(Sinclair)|ZX Spectrum 128k +2 (Grey case)|ZX Spectrum 128k +2A, +3|Timex Sinclair "
    "TC-2048|Timex Sinclair TS-2068|Pentagon 128|Sam Coupe|Didaktik M|Didaktik Gama|ZX-81 with  "
    "1k RAM|ZX-81 with 16k RAM or more|ZX Spectrum 128k, Spanish version|ZX Spectrum, Arabic "
    "version|TK 90-X|TK 95|Byte|Elwro|ZS Scorpion|Amstrad CPC 464|Amstrad CPC 664|Amstrad CPC "
    "6128|Amstrad CPC 464+|Amstrad CPC 6128+|Jupiter ACE|Enterprise|Commodore 64|Commodore 128",
    "Microdrive|Opus Discovery|Disciple|Plus-D|Rotronics Wafadrive|TR-DOS (BetaDisk)|Byte "
    "Drive|Watsford|FIZ|Radofin|Didaktik disk drives|BS-DOS (MB-02)|ZX Spectrum +3 disk "
    "drive|JLO (Oliger) disk interface|FDD3000|Zebra disk drive|Ramex Millenia|Larken",
    "Sam Ram|Multiface|Multiface 128k|Multiface +3|MultiPrint|MB-02 ROM/RAM expansion",
    "Classic AY hardware (compatible with 128k ZXs)|Fuller Box AY sound hardware|Currah "
    "microSpeech|SpecDrum|AY ACB stereo (A+C=left, B+C=right); Melodik|AY ABC stereo "
    "(A+B=left, B+C=right)",
    "Kempston|Cursor, Protek, AGF|Sinclair 2 Left (12345)|Sinclair 1 Right (67890)|Fuller",
    "AMX mouse|Kempston mouse",
    "Trickstick|ZX Light Gun|Zebra Graphics Tablet",
    "ZX Interface 1|ZX Spectrum 128k",
    "Kempston S|Kempston E|ZX Spectrum +3|Tasman|DK\xC2\xB4Tronics|Hilderbay|INES "
    "Printerface|ZX LPrint Interface 3|MultiPrint|Opus Discovery|Standard 8255 chip with ports "
    "31, 63, 95",
    "ZX Printer, Alphacom 32 & compatibles|Generic Printer|EPSON Compatible",
    "VTX 5000|T/S 2050 or Westridge 2050",
    "RD Digital Tracer|DK\xC2\xB4Tronics Light Pen|British MicroGraph Pad",
    "ZX Interface 1",
    "Keypad for ZX Spectrum 128k",
    "Harley Systems ADC 8.2|Blackboard Electronics",
    "Orme Electronics"};

const std::vector<std::string> HardwareUses = {"runs & could use", "runs & uses",
                                               "runs & doesn't use", "doesn't run on"};

std::string HexName(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "(%2.2x)", value & 0xFF);
    return buffer;
}

// "(hh)" gives hh.
bool HexNameValue(const std::string& name, int& value) {
    if (name.size() != 4 || name.front() != '(' || name.back() != ')')
        return false;
    const int64_t v = HexToInt64(name.substr(1, 2));
    if (v < 0)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool NameOrHex(const std::vector<std::string>& names, const std::string& name, int& value) {
    const int index = IndexInArray(names, name);
    if (index >= 0) {
        value = index;
        return true;
    }
    return HexNameValue(name, value);
}

} // namespace

std::string ArchiveIdName(int id) {
    if (id == CommentId)
        return "Comment";
    return id >= 0 && id < static_cast<int>(ArchiveIds.size()) ? ArchiveIds[id] : HexName(id);
}

bool ArchiveIdFromName(const std::string& name, int& id) {
    if (IndexInArray({"Comment"}, name) == 0) {
        id = CommentId;
        return true;
    }
    return NameOrHex(ArchiveIds, name, id);
}

std::string HardwareTypeName(int type) {
    return type >= 0 && type < static_cast<int>(HardwareTypes.size()) ? HardwareTypes[type]
                                                                      : HexName(type);
}

bool HardwareTypeFromName(const std::string& name, int& type) {
    return NameOrHex(HardwareTypes, name, type);
}

std::string HardwareIdName(int type, int id) {
    if (type < 0 || type >= static_cast<int>(HardwareIds.size()))
        return HexName(id);
    const std::string& list = HardwareIds[type];
    return id >= 0 && id < FieldCount(list, '|') ? GetField(list, id + 1, '|') : HexName(id);
}

bool HardwareIdFromName(int type, const std::string& name, int& id) {
    int index;
    if (type >= 0 && type < static_cast<int>(HardwareIds.size()) &&
        IndexInList(HardwareIds[type], name, index)) {
        id = index - 1;
        return true;
    }
    return HexNameValue(name, id);
}

std::string HardwareUseText(int use) {
    return WordAt(HardwareUses, use);
}

int HardwareUseFromText(const std::string& text) {
    return std::max(IndexInArray(HardwareUses, text), 0);
}

const std::vector<TEmulationFlag>& EmulationFlags() {
    static const std::vector<TEmulationFlag> flags = {{"R register emulation", 0, 1},
                                                      {"LDIR emulation", 1, 1},
                                                      {"Hi-res color emulation", 2, 1},
                                                      {"Video synchronisation", 3, 3},
                                                      {"Fast loading at ROM loader", 5, 1},
                                                      {"Border emulation", 6, 1},
                                                      {"Screen refresh mode", 7, 1},
                                                      {"Playing tape immediately", 8, 1},
                                                      {"Autoload enabled", 9, 1}};
    return flags;
}

const std::vector<std::string>& EmulationFlagWords(const TEmulationFlag& flag) {
    return flag.mask == 1 ? YesNoWords : VideoSyncWords;
}

} // namespace tessera
