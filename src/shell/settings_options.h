// The rules of the options dialog that do not depend on widgets: the names of the font slots
// in the character-width table, the attribute line thickness from its two controls, and how a
// chosen font path is stored.
#pragma once
#include <string>

namespace tessera {

// "4x8 pixels", "6x8 pixels", "8x8 pixels" for slots 0, 1, 2.
std::string FontSlotName(int slot);
// The slot of a cell text; -1 for any other text.
int FontSlotFromName(const std::string& text);
// What a width-table cell holds after an edit: the edited text when it names a slot, else the
// previous text.
std::string AcceptWidthCellText(const std::string& edited, const std::string& previous);

// 0 while "equal to pixels line thickness" is ticked, else the list's position + 1.
int AttributeLineThicknessFrom(bool equalToPixels, int listIndex);

// A path inside the program's folder (compared without regard to case) becomes the bare file
// name, so moving the program folder keeps the font; others become absolute; empty stays empty.
std::string FontPathForStorage(const std::string& path);

} // namespace tessera
