// The names TZX information blocks are shown with: archive IDs, hardware types and IDs,
// hardware use, emulation flags. Each maps a byte to a name and back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

// A name of a table, or "(%2.2x)" for a value beyond it.
std::string ArchiveIdName(int id);
std::string HardwareTypeName(int type);
std::string HardwareIdName(int type, int id);
// "runs & uses" ...; empty beyond the list.
std::string HardwareUseText(int use);

// The value a name stands for: its index in the table, or the hexadecimal digits of a
// "(%2.2x)" name. False when it is neither.
bool ArchiveIdFromName(const std::string& name, int& id);
bool HardwareTypeFromName(const std::string& name, int& type);
bool HardwareIdFromName(int type, const std::string& name, int& id);
// 0 when the text is not in the list.
int HardwareUseFromText(const std::string& text);

struct TEmulationFlag {
    const char* name;
    int bit;
    int mask;
};
// The nine flags of the emulation information block, in block order.
const std::vector<TEmulationFlag>& EmulationFlags();
// The words a flag's value is shown with: yes/no, or the video synchronisation words.
const std::vector<std::string>& EmulationFlagWords(const TEmulationFlag& flag);

} // namespace tessera
