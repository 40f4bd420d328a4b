// Where the programs find their side files (fonts, help): beside the program, as in the build
// folder and the setup installer's folder, or in the data folder of a Linux install
// (<prefix>/share/tessera beside <prefix>/bin), found relative to the program so that an
// install under any prefix or DESTDIR works.
#pragma once
#include <string>

namespace tessera {

// The data folder of a Linux install, ending in '/'.
std::string InstalledDataDir();
// ProgramDir() + name when that file exists, else the data folder's file when that exists,
// else ProgramDir() + name (so a message names the usual place).
std::string SideFilePath(const std::string& name);

} // namespace tessera
