#include "shell/editor_command_line.h"

namespace tessera {

TEditorRequest ReadEditorRequest(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return TEditorRequest::Help;
        if (arg == "--version")
            return TEditorRequest::Version;
    }
    return TEditorRequest::Edit;
}

std::string EditorHelpText() {
    return "Usage: tessera [FILE]\n"
           "\n"
           "Draws and edits ZX Spectrum screens. Opens FILE when one is given: a screen or\n"
           "picture file (SCR, TES, CHR, CH8, CH6, CH4), a picture to convert (BMP, JPEG,\n"
           "GIF, PNG), or a tape, snapshot or cartridge (TAP, TZX, Z80, SZX, SNA and more)\n"
           "whose blocks are listed and whose first screen is edited.\n"
           "\n"
           "Options:\n"
           "  -h, --help     this text\n"
           "  --version      the version of this program\n"
           "\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are accepted as well.\n"
           "tessera-cli does the same conversions without a window; see tessera-cli --help.\n";
}

} // namespace tessera
