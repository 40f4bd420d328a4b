// Shared utilities of the editor and the installer: separated-field strings, number parsing,
// the command-line parameter, and file and folder helpers. Positions are 1-based.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// Separated strings: an empty string has no fields; any other has one more field than it has
// separator characters.
int FieldCount(const std::string& s, char separator);
std::string GetField(const std::string& s, int index, char separator);
void FindField(const std::string& s, int index, char separator, int& position, int& length);
int FieldLength(const std::string& s, int index, char separator);
bool SetField(std::string& s, int index, char separator, const std::string& text);
std::string ReplaceField(const std::string& s, int index, char separator, const std::string& text);
void CompactSeparators(std::string& s, char separator);
std::string JoinStrings(const std::vector<std::string>& items, char separator);
void SplitToStrings(std::vector<std::string>& items, const std::string& s, char separator);

int LastPos(const std::string& sub, const std::string& s);
int TrimStrToIntDef(std::string_view text, int def);
// -1 for any character that is not a hexadecimal digit; the value wraps at 64 bits.
int64_t HexToInt64(const std::string& text);
// The value of a hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char c);
std::string Trim(const std::string& s);
std::string MakeKeyName(const std::string& displayName);

// The program's arguments after its name, as the platform delivered them.
void SetProgramArguments(const std::vector<std::string>& arguments);
// An empty name asks for the file argument: the arguments before the first "/NAME=value"
// option joined by blanks, trimmed, with one enclosing pair of double quotes removed. Any
// other name looks for such an option, the name compared without regard to case.
bool GetParameter(const std::string& name, std::string& value);

// The folder of the running program with one trailing "/"; set once at start-up.
const std::string& ProgramDir();
void SetProgramDir(const std::string& programPath);

std::string StripFileExt(const std::string& fileName);
// The extension without its dot, in lower case; empty when there is none.
std::string FileExtLower(const std::string& fileName);
void ClearReadOnly(const std::string& fileName);
bool FileSizeOf(const std::string& fileName, int64_t& size, bool clearReadOnly);
std::string TempDir();

// The version compiled into a program file by this build ("a.b.c.d"); empty for a file
// without one.
std::string FileVersionText(const std::string& fileName);
// The version this build compiles in.
std::string BuildVersionText();

} // namespace tessera
