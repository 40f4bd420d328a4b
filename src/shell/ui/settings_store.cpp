#include "shell/ui/settings_store.h"

#include "common/korvane.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace tessera {

namespace {

const char* const Organisation = "Tilework";
const char* const Application = "Tessera";
const char* const Group = "Settings";

// A value as text; INI values holding commas come back as lists and are joined again.
bool ValueText(const QSettings& settings, const QString& key, std::string& text) {
    if (!settings.contains(key))
        return false;
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        text = value.toStringList().join(", ").toStdString();
    else if (value.canConvert<QString>())
        text = value.toString().toStdString();
    else
        return false;
    return true;
}

class TStoreSource : public TSettingsSource {
public:
    explicit TStoreSource(QSettings& settings) : settings_(settings) {}
    bool IsInitialisationFile() const override { return false; }
    bool ReadValue(const std::string&, const std::string& name, std::string& text) const override {
        return ValueText(settings_, QString::fromStdString(name), text);
    }

private:
    QSettings& settings_;
};

class TFileSource : public TSettingsSource {
public:
    explicit TFileSource(QSettings& settings) : settings_(settings) {}
    bool IsInitialisationFile() const override { return true; }
    bool ReadValue(const std::string& section, const std::string& key,
                   std::string& text) const override {
        return ValueText(settings_, QString::fromStdString(section + "/" + key), text);
    }

private:
    QSettings& settings_;
};

class TStoreTarget : public TSettingsTarget {
public:
    explicit TStoreTarget(QSettings& settings) : settings_(settings) {}
    bool WriteInteger(const std::string& name, int value) override {
        settings_.setValue(QString::fromStdString(name), value);
        return settings_.status() == QSettings::NoError;
    }
    bool WriteString(const std::string& name, const std::string& value) override {
        settings_.setValue(QString::fromStdString(name), QString::fromStdString(value));
        return settings_.status() == QSettings::NoError;
    }

private:
    QSettings& settings_;
};

bool HoldsSettings(const QSettings& store) {
    return store.status() == QSettings::NoError && store.childGroups().contains(Group);
}

} // namespace

std::unique_ptr<QSettings> OpenNativeStore() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                                       Application);
}

TSettingsStore::TSettingsStore()
    : TSettingsStore(QString::fromStdString(ProgramDir() + "Tessera.ini")) {}

TSettingsStore::TSettingsStore(const QString& initialisationFile)
    : initialisationFile_(initialisationFile) {}

bool TSettingsStore::HasSettings() const {
    return HoldsSettings(*OpenNativeStore()) || QFileInfo(initialisationFile_).isFile();
}

TSettingsOrigin TSettingsStore::Read(TEditorSettings& settings,
                                     const std::vector<TFillPattern>& defaultPatterns) const {
    const std::unique_ptr<QSettings> store = OpenNativeStore();
    if (HoldsSettings(*store)) {
        store->beginGroup(Group);
        ReadEditorSettings(TStoreSource(*store), settings, defaultPatterns);
        return TSettingsOrigin::Store;
    }
    if (QFileInfo(initialisationFile_).isFile()) {
        QSettings file(initialisationFile_, QSettings::IniFormat);
        if (file.status() == QSettings::NoError) {
            ReadEditorSettings(TFileSource(file), settings, defaultPatterns);
            return TSettingsOrigin::InitialisationFile;
        }
    }
    return TSettingsOrigin::StartUpValues;
}

bool TSettingsStore::Write(const TEditorSettings& settings,
                           const std::vector<TFillPattern>& defaultPatterns) const {
    const std::unique_ptr<QSettings> store = OpenNativeStore();
    if (!store->isWritable())
        return false;
    store->beginGroup(Group);
    TStoreTarget target(*store);
    WriteEditorSettings(target, settings, defaultPatterns);
    store->endGroup();
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace tessera
