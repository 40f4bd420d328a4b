// Where an installation records itself: the program's entry (version and folder, beside the
// program's own settings) and its uninstall entry. The windows side keeps them in QSettings.
#pragma once
#include <string>

namespace tessera::setup {

class TInstallRegistry {
public:
    virtual ~TInstallRegistry() = default;
    // The stored installation folder of product key; empty when none.
    virtual std::string ReadInstallDir(const std::string& key) = 0;
    virtual bool WriteProgramEntry(const std::string& key, const std::string& version,
                                   const std::string& installDir) = 0;
    virtual bool WriteUninstallEntry(const std::string& key, const std::string& displayName,
                                     const std::string& uninstallString) = 0;
    virtual bool DeleteUninstallEntry(const std::string& key) = 0;
    // Removes the program's entry with everything below it (its settings too).
    virtual bool DeleteProgramEntry(const std::string& key) = 0;
    // The reason of the last failure, in the system's words.
    virtual std::string LastError() const = 0;
};

} // namespace tessera::setup
