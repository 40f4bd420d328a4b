// The codes of a file's information entries. A code picks the template that formats its line
// (block_templates.cpp) and is stored with the entry, so the numbers never change.
#pragma once
#include "spectrum/block_templates.h"

namespace tessera {

enum TInfoCode : int {
    InfoFree = 0, // a name and value given as they stand
    InfoMainRegisters = 1,
    InfoAlternateRegisters = 2,
    InfoIndexRegisters = 3, // I, R, IX, IY and SP
    InfoProgramCounter = 4,
    InfoInterruptMode = 5,
    InfoInterruptFlipFlop1 = 6,
    InfoInterruptFlipFlop2 = 7,
    InfoBorderColour = 8,
    InfoRRegisterEmulation = 9,
    InfoLdirEmulation = 10,
    InfoVideoSync = 11,
    InfoZ80Setting = 12,    // a named setting of a Z80 snapshot and its text
    InfoJoystickWords = 13, // joystick mappings or keys: five words
    InfoJoystickType = 14,
    InfoPort7ffd = 15,
    InfoPortFffd = 16,
    InfoAyRegisters = 17,
    InfoHardwareType = 18,
    InfoWriteProtection = 19,
    InfoVolumeLabel = 20,
    InfoPoke = 21,
    InfoSpeedFactor = 22,
    InfoTrDosPaged = 23,
    InfoFlashing = 24,
    InfoZxSetting = 25, // colour mode, sound mode or halted state of a ZX snapshot
    InfoSaveType = 26,
    InfoVersion = 27,
    InfoSzxSetting = 28, // a named setting of an SZX snapshot and its text
    InfoPortFe = 29,
    InfoMicrospeech = 30,
    InfoSpecDrum = 31,
    InfoKeyboard = 32,
    InfoJoystick = 33,
    InfoMouse = 34,
    InfoPlus3 = 35,
};
static_assert(InfoPlus3 + 1 == InfoCodeCount, "one name per information template");

} // namespace tessera
