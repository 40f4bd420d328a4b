// What the editor's command line asks for before any window exists: the help text or the
// version are printed and the editor ends; everything else is left to the window (the file to
// open) and to Qt (its own options such as -platform).
#pragma once
#include <string>
#include <vector>

namespace tessera {

enum class TEditorRequest { Edit, Help, Version };

// args without the program name. A file named "--help" opens as "./--help".
TEditorRequest ReadEditorRequest(const std::vector<std::string>& args);

// The text of --help, ending in a newline.
std::string EditorHelpText();

} // namespace tessera
