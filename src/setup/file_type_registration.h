// Associates file extensions with a program the freedesktop way: a shared-mime-info package
// per extension names its file type (a MIME type) with a description and a glob; a verb is a
// desktop entry for that type carrying the command line; the default verb is the type's
// default in mimeapps.list; the "new empty file" entry is an empty file in the templates
// folder. Every operation reports failure by false or an empty value.
#pragma once
#include "setup/system_folders.h"

#include <initializer_list>
#include <string>
#include <variant>

namespace tessera::setup {

class TFileTypeRegistration {
public:
    // mayWrite false leaves the object inert: every operation does nothing and reports false.
    TFileTypeRegistration(const TSystemFolders& folders, bool mayWrite);
    // Registration for the current user, always allowed.
    static TFileTypeRegistration ForUser(const TSystemFolders& folders) {
        return TFileTypeRegistration(folders, true);
    }

    bool AssociateExtension(const std::string& extension, const std::string& fileType,
                            const std::string& description, const std::string& iconFile,
                            int iconIndex);
    bool RemoveExtension(const std::string& extension);
    void NotifyShell();
    bool AddVerb(const std::string& verb, const std::string& command, const std::string& caption);
    bool RemoveVerb(const std::string& verb);
    bool MakeLastVerbDefault();
    bool MakeVerbDefault(const std::string& verb);
    std::string LookUpFileType(const std::string& extension);
    // subkey "" gives the description, "shell" the default verb, "shell\VERB" a verb's caption
    // and "shell\VERB\command" its command line.
    std::string ReadFileTypeValue(const std::string& subkey, const std::string& valueName);
    bool AddNewFileEntry(const std::string& extension);
    bool RemoveNewFileEntry(const std::string& extension);

    const std::string& FileType() const { return fileType_; }
    // The MIME type that stands for a file type.
    static std::string MimeTypeOf(const std::string& fileType);

private:
    std::string PackageFile(const std::string& extension) const;
    std::string VerbEntryId(const std::string& verb) const;
    std::string VerbEntryFile(const std::string& verb) const;
    std::string NewFileEntryFile(const std::string& extension);
    bool FileTypeExists(const std::string& fileType) const;

    TSystemFolders folders_;
    bool mayWrite_;
    std::string extension_;
    std::string fileType_;
    std::string lastVerb_;
};

// Root may register for the whole system; anybody for themselves.
bool IsAdministrator();
bool FileOrFolderExists(const std::string& path);
// printf-style "%s" and "%d" (and "%%"); the output is cut at 1024 bytes.
std::string FormatText(const std::string& format,
                       std::initializer_list<std::variant<std::string, int>> values);

} // namespace tessera::setup
