// Where the editor's settings live: QSettings in the native format (organisation "Tilework",
// application "Tessera", group "Settings"); when that holds no settings, the read-only
// "Tessera.ini" beside the program in INI format. Only the native store is ever written.
#pragma once
#include "shell/settings.h"

#include <QString>
#include <memory>

class QSettings;

namespace tessera {

enum class TSettingsOrigin { Store, InitialisationFile, StartUpValues };

// The native store itself, for what the editor keeps beside the settings group (the recent
// files).
std::unique_ptr<QSettings> OpenNativeStore();

class TSettingsStore {
public:
    // The fallback is ProgramDir() + "Tessera.ini".
    TSettingsStore();
    explicit TSettingsStore(const QString& initialisationFile);

    // False on a first start: neither the store nor the initialisation file holds settings.
    bool HasSettings() const;
    // Reads over the current values; says where they came from.
    TSettingsOrigin Read(TEditorSettings& settings,
                         const std::vector<TFillPattern>& defaultPatterns) const;
    // False, with nothing written, when the store cannot be written.
    bool Write(const TEditorSettings& settings,
               const std::vector<TFillPattern>& defaultPatterns) const;

private:
    QString initialisationFile_;
};

} // namespace tessera
