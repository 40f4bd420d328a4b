#include "common/ui/safe_registry.h"

#include "common/korvane.h"

namespace tessera {

namespace {

const QString Group = QStringLiteral("Settings");

QString Key(const QString& name) {
    return Group + '/' + name;
}

} // namespace

TSafeRegistry::TSafeRegistry()
    : TSafeRegistry(QString::fromStdString(ProgramDir()) + QStringLiteral("Tessera.ini")) {}

TSafeRegistry::TSafeRegistry(const QString& fallbackIniPath)
    : store_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tilework"),
             QStringLiteral("Tessera")),
      fallback_(fallbackIniPath, QSettings::IniFormat) {}

QVariant TSafeRegistry::Lookup(const QString& name) const {
    const QString key = Key(name);
    if (store_.contains(key))
        return store_.value(key);
    if (fallback_.contains(key))
        return fallback_.value(key);
    return {};
}

bool TSafeRegistry::ReadBoolDef(const QString& name, bool def) const {
    const QVariant value = Lookup(name);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // The native store on this platform keeps text; only clear Boolean spellings count.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return def;
}

int TSafeRegistry::ReadIntegerDef(const QString& name, int def) const {
    const QVariant value = Lookup(name);
    if (!value.isValid())
        return def;
    bool ok = false;
    const int n = value.typeId() == QMetaType::QString ? value.toString().trimmed().toInt(&ok)
                                                       : value.toInt(&ok);
    return ok ? n : def;
}

QString TSafeRegistry::ReadStringDef(const QString& name, const QString& def) const {
    const QVariant value = Lookup(name);
    if (!value.isValid() || !value.canConvert<QString>())
        return def;
    return value.toString();
}

void TSafeRegistry::WriteBool(const QString& name, bool value) {
    store_.setValue(Key(name), value);
}

void TSafeRegistry::WriteInteger(const QString& name, int value) {
    store_.setValue(Key(name), value);
}

void TSafeRegistry::WriteString(const QString& name, const QString& value) {
    store_.setValue(Key(name), value);
}

bool TSafeRegistry::ValueExists(const QString& name) const {
    return store_.contains(Key(name));
}

} // namespace tessera
