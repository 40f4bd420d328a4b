/*
 * Registers file extensions for the current user under the XDG folders. Each extension gets a
 * shared-mime-info package under dataHome/mime/packages naming a MIME type built from a file type.
 * Each verb becomes a desktop entry under dataHome/applications, and the default verb is a key in
 * configHome/mimeapps.list. LookUpFileType or AssociateExtension sets the current file type in
 * fileType_, which the verb, value and template-file operations act on, so one of those two must
 * come first. Writes go through WriteText, which creates parent folders, and several writes are
 * read back to confirm them.
 */
#include "setup/file_type_registration.h"

#include "common/file_io.h"
#include "setup/desktop_entry_text.h"
#include "setup/system_folders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace tessera::setup {

namespace fs = std::filesystem;

namespace {

// LookUpFileType strips this prefix again, so a package whose type lacks it yields no file type.
constexpr const char* MimePrefix = "application/x-tilework-";
constexpr const char* DefaultsSection = "[Default Applications]";
// Caps the length of FormatText's result.
constexpr size_t FormatLimit = 1024;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The extension must be a dot plus at least one character and contain no "/", because PackageFile
// puts it into a file name; "." and "txt" are refused.
bool ValidExtension(const std::string& extension) {
    return extension.size() > 1 && extension[0] == '.' && extension.find('/') == std::string::npos;
}

// A missing or unreadable file yields an empty string, which callers take as "nothing registered".
std::string ReadText(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creating the parent folders first lets a first registration succeed in a fresh dataHome; the
// error text of WriteFileSafely is dropped and only success is reported.
bool WriteText(const std::string& fileName, const std::string& text) {
    std::string error;
    return ForceFolders(fs::path(fileName).parent_path().string()) &&
           WriteFileSafely(fileName, text, error);
}

// Escapes the characters that could end an attribute value or open an element, so a description or
// icon path cannot add markup to the package.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reverses XmlEscaped. "&amp;" is replaced last, so "&amp;lt;" comes back as "&lt;" and not as
// "<".
std::string XmlUnescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::string(from).size(), to);
    return text;
}

// The text between the first open and the next close marker; empty when missing.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
    size_t start = text.find(open);
    if (start == std::string::npos)
        return {};
    start += open.size();
    size_t end = text.find(close, start);
    return end == std::string::npos ? std::string() : text.substr(start, end - start);
}

// The value of key= in a desktop entry or list file; empty when missing.
std::string KeyValue(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    // A line matches only when it starts with exactly key=, so the key "X" does not match "XY=";
    // the first match wins and is unescaped as a desktop value.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0)
            return DesktopUnescaped(line.substr(key.size() + 1));
    return {};
}

// Sets (or with an empty value removes) key in the defaults section of mimeapps.list.
bool SetDefaultApplication(const std::string& listFile, const std::string& key,
                           const std::string& value) {
    std::istringstream in(ReadText(listFile));
    std::vector<std::string> lines;
    // written starts true for an empty value, so a removal only drops the key and never appends
    // "key=". sectionSeen decides whether a section header has to be added at the end.
    bool inSection = false, sectionSeen = false, written = value.empty();
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[') {
            // On reaching the next header while still in the defaults section, the key becomes the
            // section's last line, placed before that header.
            if (inSection && !written) {
                lines.push_back(key + "=" + value);
                written = true;
            }
            inSection = line == DefaultsSection;
            sectionSeen = sectionSeen || inSection;
        }
        // Every existing line for the key in the defaults section is dropped, so duplicates
        // collapse into the single written value.
        if (inSection && line.rfind(key + "=", 0) == 0)
            continue;
        lines.push_back(line);
    }
    // Reached when the defaults section was the last one or missing: the key goes at the end of
    // the file, under a new header if there was none.
    if (!written) {
        if (!sectionSeen)
            lines.push_back(DefaultsSection);
        lines.push_back(key + "=" + value);
    }
    // Each line is rejoined with "\n", so the rewritten file always ends in a line break.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return WriteText(listFile, text);
}

// A command line PROGRAM "%1" as a desktop entry's Exec line.
std::string ExecLine(const std::string& command) {
    const std::string fileArgument = " \"%1\"";
    // A command ending in the placeholder argument becomes its program part, quoted, then %f, the
    // desktop field code for one file path. For example, /opt/x/ed "%1" gives the quoted /opt/x/ed
    // followed by %f. The size check makes sure there is a program part to keep.
    if (command.size() > fileArgument.size() && command.ends_with(fileArgument))
        return DesktopQuoted(command.substr(0, command.size() - fileArgument.size())) + " %f";
    // Any other command is quoted whole, with its "%" doubled, and gets no file argument.
    return DesktopQuoted(command);
}

bool RemoveFile(const std::string& fileName) {
    std::error_code error;
    // With an error code, fs::remove reports false both when nothing was there and on failure,
    // instead of throwing.
    return fs::remove(fileName, error);
}

} // namespace

TFileTypeRegistration::TFileTypeRegistration(const TSystemFolders& folders, bool mayWrite)
    : folders_(folders), mayWrite_(mayWrite) {}

std::string TFileTypeRegistration::MimeTypeOf(const std::string& fileType) {
    // Lower-casing makes "ScrFile" and "scrfile" the same type: both give
    // application/x-tilework-scrfile.
    return MimePrefix + Lower(fileType);
}

std::string TFileTypeRegistration::PackageFile(const std::string& extension) const {
    // ".SCR" maps to dataHome + "mime/packages/tilework-scr.xml". dataHome is joined without a
    // separator, so it has to end in "/". Callers validate the extension first, so substr(1)
    // always has a character to take.
    return folders_.dataHome + "mime/packages/tilework-" + Lower(extension.substr(1)) + ".xml";
}

std::string TFileTypeRegistration::VerbEntryId(const std::string& verb) const {
    // File type "scrFile" and verb "Open" give "tilework-scrfile-open.desktop";
    // ReadFileTypeValue("shell") parses this form back.
    return "tilework-" + Lower(fileType_) + "-" + Lower(verb) + ".desktop";
}

std::string TFileTypeRegistration::VerbEntryFile(const std::string& verb) const {
    return folders_.dataHome + "applications/" + VerbEntryId(verb);
}

bool TFileTypeRegistration::FileTypeExists(const std::string& fileType) const {
    std::error_code error;
    const std::string wanted = "type=\"" + MimeTypeOf(fileType) + "\"";
    // Packages are named by extension and not by file type, so every tilework- package is searched
    // for the type attribute. A missing folder leaves the iterator empty through the error code.
    for (const auto& file : fs::directory_iterator(folders_.dataHome + "mime/packages", error))
        if (file.path().filename().string().starts_with("tilework-") &&
            ReadText(file.path().string()).find(wanted) != std::string::npos)
            return true;
    return false;
}

std::string TFileTypeRegistration::LookUpFileType(const std::string& extension) {
    // Clearing first means a failed lookup also drops the previous current type, and the verb
    // calls then refuse.
    fileType_.clear();
    if (!mayWrite_ || !ValidExtension(extension))
        return {};
    // Takes the first type="..." attribute in the extension's package;
    // application/x-tilework-scrfile yields "scrfile".
    std::string mimeType = Between(ReadText(PackageFile(extension)), "type=\"", "\"");
    if (mimeType.starts_with(MimePrefix))
        fileType_ = mimeType.substr(std::string(MimePrefix).size());
    return fileType_;
}

bool TFileTypeRegistration::AssociateExtension(const std::string& extension,
                                               const std::string& fileType,
                                               const std::string& description,
                                               const std::string& iconFile, int iconIndex) {
    if (!mayWrite_ || !ValidExtension(extension) || fileType.empty())
        return false;
    // An extension that already has a file type keeps it; that type is changed.
    std::string type = LookUpFileType(extension);
    if (type.empty())
        type = Lower(fileType);
    // The old package is read before it is overwritten, so an empty description keeps the earlier
    // comment.
    const std::string oldText = ReadText(PackageFile(extension));
    std::string comment = description.empty()
                              ? XmlUnescaped(Between(oldText, "<comment>", "</comment>"))
                              : description;
    std::string icon;
    // The icon is kept only when its file exists; any index other than -1 is appended, as in
    // "file,3".
    if (!iconFile.empty() && FileOrFolderExists(iconFile))
        icon = iconIndex == -1 ? iconFile : FormatText("%s,%d", {iconFile, iconIndex});
    const std::string package =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        MimeTypeOf(type) + "\">\n" +
        (comment.empty() ? "" : "    <comment>" + XmlEscaped(comment) + "</comment>\n") +
        (icon.empty() ? "" : "    <icon name=\"" + XmlEscaped(icon) + "\"/>\n") +
        "    <glob pattern=\"*" + XmlEscaped(Lower(extension)) +
        "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    // Reading back through LookUpFileType confirms the write and also makes type the current
    // fileType_ for the verb calls that follow; a mismatch counts as failure.
    if (!WriteText(PackageFile(extension), package) || LookUpFileType(extension) != type)
        return false;
    NotifyShell();
    extension_ = extension;
    return true;
}

bool TFileTypeRegistration::RemoveExtension(const std::string& extension) {
    // NotifyShell runs even when nothing was removed, so the databases are refreshed either way.
    bool removed = mayWrite_ && ValidExtension(extension) && RemoveFile(PackageFile(extension));
    NotifyShell();
    return removed;
}

void TFileTypeRegistration::NotifyShell() {
    if (!mayWrite_)
        return;
    // Rebuilds the user's MIME and desktop-entry caches so that changed packages and entries take
    // effect; their outcome does not change any return value.
    RunAndWait({"update-mime-database", folders_.dataHome + "mime"});
    RunAndWait({"update-desktop-database", folders_.dataHome + "applications"});
}

bool TFileTypeRegistration::AddVerb(const std::string& verb, const std::string& command,
                                    const std::string& caption) {
    // Needs a current file type whose package still exists.
    if (!mayWrite_ || verb.empty() || command.empty() || fileType_.empty() ||
        !FileTypeExists(fileType_))
        return false;
    // Each value goes through DesktopString so no part can break its line. The raw command and
    // caption are kept in X-Tilework keys for ReadFileTypeValue, because Exec holds only the
    // quoted form. NoDisplay keeps the entry out of application menus.
    const std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" +
        DesktopString(caption.empty() ? verb : caption) +
        "\n"
        "Exec=" +
        DesktopString(ExecLine(command)) +
        "\n"
        "MimeType=" +
        DesktopString(MimeTypeOf(fileType_)) +
        ";\n"
        "NoDisplay=true\n"
        "X-Tilework-Command=" +
        DesktopString(command) + "\n" +
        (caption.empty() ? "" : "X-Tilework-Caption=" + DesktopString(caption) + "\n");
    // The entry is read back and its command compared, so a write that lost or changed the text
    // reports false.
    if (!WriteText(VerbEntryFile(verb), entry) ||
        KeyValue(ReadText(VerbEntryFile(verb)), "X-Tilework-Command") != command)
        return false;
    // Remembered for MakeLastVerbDefault.
    lastVerb_ = verb;
    return true;
}

bool TFileTypeRegistration::RemoveVerb(const std::string& verb) {
    if (!mayWrite_ || fileType_.empty() || !FileOrFolderExists(VerbEntryFile(verb)))
        return false;
    const std::string listFile = folders_.configHome + "mimeapps.list";
    // The default is cleared only when it points at this verb's entry, so a default set for
    // another program stays.
    if (KeyValue(ReadText(listFile), MimeTypeOf(fileType_)) == VerbEntryId(verb))
        SetDefaultApplication(listFile, MimeTypeOf(fileType_), "");
    return RemoveFile(VerbEntryFile(verb));
}

bool TFileTypeRegistration::MakeLastVerbDefault() {
    return !fileType_.empty() && !lastVerb_.empty() && MakeVerbDefault(lastVerb_);
}

bool TFileTypeRegistration::MakeVerbDefault(const std::string& verb) {
    if (!mayWrite_ || fileType_.empty() || !FileTypeExists(fileType_) ||
        !FileOrFolderExists(VerbEntryFile(verb)))
        return false;
    const std::string listFile = folders_.configHome + "mimeapps.list";
    // The default is written, then read back and compared to confirm it.
    return SetDefaultApplication(listFile, MimeTypeOf(fileType_), VerbEntryId(verb)) &&
           KeyValue(ReadText(listFile), MimeTypeOf(fileType_)) == VerbEntryId(verb);
}

std::string TFileTypeRegistration::ReadFileTypeValue(const std::string& subkey,
                                                     const std::string& valueName) {
    // Only the unnamed value is supported; any valueName gives an empty result.
    if (!mayWrite_ || fileType_.empty() || !valueName.empty())
        return {};
    // The description is the comment of the first package in the folder that declares the type,
    // whatever that package's file name is.
    if (subkey.empty()) {
        std::error_code error;
        const std::string wanted = "type=\"" + MimeTypeOf(fileType_) + "\"";
        for (const auto& file :
             fs::directory_iterator(folders_.dataHome + "mime/packages", error)) {
            const std::string text = ReadText(file.path().string());
            if (text.find(wanted) != std::string::npos)
                return XmlUnescaped(Between(text, "<comment>", "</comment>"));
        }
        return {};
    }
    // The default verb comes back from the entry id: "tilework-scrfile-open.desktop" minus the
    // prefix and the 8 characters of ".desktop" gives "open". An id of another form gives an empty
    // result.
    if (subkey == "shell") {
        const std::string id =
            KeyValue(ReadText(folders_.configHome + "mimeapps.list"), MimeTypeOf(fileType_));
        const std::string prefix = "tilework-" + Lower(fileType_) + "-";
        return id.starts_with(prefix) && id.ends_with(".desktop")
                   ? id.substr(prefix.size(), id.size() - prefix.size() - 8)
                   : std::string();
    }
    if (!subkey.starts_with("shell\\"))
        return {};
    // Drops "shell\" (6 characters); a trailing "\command" (8 characters) selects the command key
    // instead of the caption key.
    std::string verb = subkey.substr(6);
    bool command = verb.ends_with("\\command");
    if (command)
        verb.resize(verb.size() - 8);
    return KeyValue(ReadText(VerbEntryFile(verb)),
                    command ? "X-Tilework-Command" : "X-Tilework-Caption");
}

std::string TFileTypeRegistration::NewFileEntryFile(const std::string& extension) {
    // This lookup also sets fileType_, which ReadFileTypeValue needs.
    if (LookUpFileType(extension).empty())
        return {};
    const std::string description = ReadFileTypeValue("", "");
    // The template file is named after the description, so a description with a blank or "/" gives
    // no file. For example, "Screen" with ".SCR" gives templates + "Screen.scr".
    if (description.empty() || description.find(' ') != std::string::npos ||
        description.find('/') != std::string::npos)
        return {};
    return folders_.templates + description + Lower(extension);
}

bool TFileTypeRegistration::AddNewFileEntry(const std::string& extension) {
    if (!mayWrite_ || !ValidExtension(extension))
        return false;
    const std::string file = NewFileEntryFile(extension);
    std::error_code error;
    // The new file must exist with size 0 afterwards; with the error code, file_size reports
    // failure instead of throwing.
    return !file.empty() && WriteText(file, "") && fs::file_size(file, error) == 0 && !error;
}

bool TFileTypeRegistration::RemoveNewFileEntry(const std::string& extension) {
    if (!mayWrite_ || !ValidExtension(extension))
        return false;
    const std::string file = NewFileEntryFile(extension);
    return !file.empty() && RemoveFile(file);
}

bool IsAdministrator() {
    // An effective user id of 0 is root.
    return ::geteuid() == 0;
}

bool FileOrFolderExists(const std::string& path) {
    std::error_code error;
    // An empty path is refused before the filesystem is asked, and errors count as "absent".
    return !path.empty() && fs::exists(path, error);
}

std::string FormatText(const std::string& format,
                       std::initializer_list<std::variant<std::string, int>> values) {
    std::string out;
    auto value = values.begin();
    // Output stops growing once it reaches FormatLimit, and the final cut keeps it at that length,
    // since one substituted string can overshoot.
    for (size_t i = 0; i < format.size() && out.size() < FormatLimit; ++i) {
        // A lone "%" at the very end is copied as it is.
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        char kind = format[++i];
        if (kind == '%') {
            out += '%';
        } else if ((kind == 's' || kind == 'd') && value != values.end()) {
            if (const std::string* text = std::get_if<std::string>(&*value))
                out += *text;
            else
                out += std::to_string(std::get<int>(*value));
            ++value;
        }
    }
    return out.substr(0, FormatLimit);
}

} // namespace tessera::setup
