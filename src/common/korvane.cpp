#include "common/korvane.h"

#include "tessera_version.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace tessera {

int FieldCount(const std::string& s, char separator) {
    if (s.empty())
        return 0;
    return 1 + static_cast<int>(std::count(s.begin(), s.end(), separator));
}

void FindField(const std::string& s, int index, char separator, int& position, int& length) {
    position = 0;
    length = 0;
    if (index < 1 || index > FieldCount(s, separator))
        return;
    size_t start = 0;
    for (int i = 1; i < index; ++i)
        start = s.find(separator, start) + 1;
    size_t end = s.find(separator, start);
    if (end == std::string::npos)
        end = s.size();
    position = static_cast<int>(start) + 1;
    length = static_cast<int>(end - start);
}

std::string GetField(const std::string& s, int index, char separator) {
    int position, length;
    FindField(s, index, separator, position, length);
    return length > 0 ? s.substr(position - 1, length) : std::string();
}

int FieldLength(const std::string& s, int index, char separator) {
    int position, length;
    FindField(s, index, separator, position, length);
    return length;
}

bool SetField(std::string& s, int index, char separator, const std::string& text) {
    int position, length;
    FindField(s, index, separator, position, length);
    if (position == 0)
        return false;
    s.replace(position - 1, length, text);
    return true;
}

std::string ReplaceField(const std::string& s, int index, char separator, const std::string& text) {
    std::string copy = s;
    SetField(copy, index, separator, text);
    return copy;
}

void CompactSeparators(std::string& s, char separator) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != separator || out.empty() || out.back() != separator)
            out.push_back(c);
    if (!out.empty() && out.front() == separator)
        out.erase(out.begin());
    if (!out.empty() && out.back() == separator)
        out.pop_back();
    s = out;
}

std::string JoinStrings(const std::vector<std::string>& items, char separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out.push_back(separator);
        out += items[i];
    }
    return out;
}

void SplitToStrings(std::vector<std::string>& items, const std::string& s, char separator) {
    items.clear();
    if (s.empty())
        return;
    // One pass: a line of a thousand fields (a TES attribute line) must not be rescanned for
    // each of them.
    size_t start = 0;
    for (size_t end = s.find(separator); end != std::string::npos;
         start = end + 1, end = s.find(separator, start))
        items.push_back(s.substr(start, end - start));
    items.push_back(s.substr(start));
}

int LastPos(const std::string& sub, const std::string& s) {
    if (sub.empty() || s.empty() || sub.size() > s.size())
        return 0;
    size_t at = s.rfind(sub);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Trim(const std::string& s) {
    size_t first = 0, last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ')
        --last;
    return s.substr(first, last - first);
}

int TrimStrToIntDef(std::string_view text, int def) {
    // Works on the view: block records read their numbers through here many times per block.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return def;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return def;
    return value;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int64_t HexToInt64(const std::string& text) {
    uint64_t value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return -1;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return static_cast<int64_t>(value);
}

std::string MakeKeyName(const std::string& displayName) {
    std::string out;
    for (char c : displayName) {
        if (c == ' ')
            out.push_back('_');
        else if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128)
            out.push_back(c);
    }
    return out;
}

namespace {
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}
std::string& ProgramDirStore() {
    static std::string dir;
    return dir;
}
} // namespace

void SetProgramArguments(const std::vector<std::string>& arguments) {
    Arguments() = arguments;
}

namespace {
// "/NAME=value" with a name of letters, digits and underscores. Paths here start with "/" too,
// so an argument is an option only in this form.
bool IsOptionArgument(const std::string& argument) {
    if (argument.size() < 3 || argument[0] != '/')
        return false;
    size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 1)
        return false;
    for (size_t i = 1; i < equals; ++i)
        if (!std::isalnum(static_cast<unsigned char>(argument[i])) && argument[i] != '_')
            return false;
    return true;
}
} // namespace

bool GetParameter(const std::string& name, std::string& value) {
    if (name.empty()) {
        std::vector<std::string> fileWords;
        for (const std::string& argument : Arguments()) {
            if (IsOptionArgument(argument))
                break;
            fileWords.push_back(argument);
        }
        value = Trim(JoinStrings(fileWords, ' '));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = Trim(value.substr(1, value.size() - 2));
        return true;
    }
    std::string wanted = name;
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::toupper);
    for (const std::string& argument : Arguments()) {
        if (!IsOptionArgument(argument))
            continue;
        const std::string field = argument.substr(1);
        if (FieldCount(field, '=') != 2)
            continue;
        std::string key = Trim(GetField(field, 1, '='));
        std::transform(key.begin(), key.end(), key.begin(), ::toupper);
        if (key == wanted) {
            value = Trim(GetField(field, 2, '='));
            return true;
        }
    }
    value.clear();
    return false;
}

const std::string& ProgramDir() {
    return ProgramDirStore();
}

void SetProgramDir(const std::string& programPath) {
    std::string dir = std::filesystem::path(programPath).parent_path().string();
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');
    ProgramDirStore() = dir;
}

std::string StripFileExt(const std::string& fileName) {
    size_t dot = fileName.rfind('.');
    size_t slash = fileName.find_last_of("/\\:");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName;
    return fileName.substr(0, dot);
}

std::string FileExtLower(const std::string& fileName) {
    std::string stripped = StripFileExt(fileName);
    if (stripped.size() == fileName.size())
        return {};
    std::string ext = fileName.substr(stripped.size() + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    return ext;
}

void ClearReadOnly(const std::string& fileName) {
    struct stat info {};
    if (stat(fileName.c_str(), &info) == 0 && !(info.st_mode & S_IWUSR))
        chmod(fileName.c_str(), info.st_mode | S_IWUSR);
}

bool FileSizeOf(const std::string& fileName, int64_t& size, bool clearReadOnly) {
    if (clearReadOnly)
        ClearReadOnly(fileName);
    size = 0;
    std::ifstream file(fileName, std::ios::binary | std::ios::ate);
    if (!file || std::filesystem::is_directory(fileName))
        return false;
    std::streamoff end = file.tellg();
    if (end < 0)
        return false;
    size = end;
    return true;
}

std::string TempDir() {
    std::error_code error;
    std::string dir = std::filesystem::temp_directory_path(error).string();
    if (error)
        return {};
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');
    return dir;
}

namespace {
// The marker that carries the version inside a program file. The search key is built at run
// time from a volatile shift, so that no optimiser can fold it into a second copy of the key.
[[gnu::used]] constexpr char kVersionMarker[] = "\x01TSVER:" TESSERA_VERSION_TEXT;
constexpr size_t kVersionKeyLength = 7;
constexpr size_t kVersionTextLimit = 32;
constexpr size_t kVersionReadBlock = size_t(1) << 20;
volatile char versionKeyShift = 1;

std::string VersionKey() {
    std::string key = "\x02UTWFS;";
    for (char& c : key)
        c = static_cast<char>(c - versionKeyShift);
    return key;
}

// The version text that follows a key at start: digits and dots, ended by the marker's NUL.
// Empty where the bytes there are no such text (a copy of the key elsewhere in the file).
std::string VersionTextAt(const std::string& bytes, size_t start) {
    size_t end = start;
    while (end < bytes.size() && end - start < kVersionTextLimit &&
           (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == '.'))
        ++end;
    if (end == start || end >= bytes.size() || bytes[end] != '\0')
        return {};
    return bytes.substr(start, end - start);
}
} // namespace

std::string BuildVersionText() {
    return kVersionMarker + kVersionKeyLength;
}

std::string FileVersionText(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return {};
    const std::string key = VersionKey();
    // A program file is tens of MiB: it is searched a block at a time, each block after the
    // tail of the one before, long enough to hold a whole marker that crosses the boundary.
    const size_t tail = key.size() + kVersionTextLimit + 1;
    std::vector<char> block(kVersionReadBlock);
    std::string window;
    while (file.read(block.data(), std::streamsize(block.size())) || file.gcount() > 0) {
        window.append(block.data(), size_t(file.gcount()));
        for (size_t at = window.find(key); at != std::string::npos; at = window.find(key, at + 1)) {
            std::string text = VersionTextAt(window, at + key.size());
            if (!text.empty())
                return text;
        }
        if (window.size() > tail)
            window.erase(0, window.size() - tail);
    }
    return {};
}

} // namespace tessera
