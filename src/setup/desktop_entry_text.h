// Values of desktop entries. Every value is written through DesktopString, so that no
// character of a name or folder can end its line and add keys of its own; Exec arguments are
// quoted first, with "%" doubled so that the launcher takes it literally, not as a field code.
#pragma once
#include <string>

namespace tessera::setup {

// An Exec argument: in double quotes with \ " ` $ escaped inside, and every % doubled.
std::string DesktopQuoted(const std::string& text);
// A value as the entry stores it: \ becomes \\, a line break \n, a tab \t, a return \r.
std::string DesktopString(const std::string& value);
// The value back from its stored form (the escapes above and \s for a blank).
std::string DesktopUnescaped(const std::string& stored);

} // namespace tessera::setup
