// The settings store: QSettings in the platform's native format (organisation "Tilework",
// application "Tessera", group "Settings"), with the read-only "Tessera.ini" beside the program
// as a fallback for values the store does not hold. The three readers never fail: a missing
// value or one of the wrong kind gives the caller's default.
#pragma once
#include <QSettings>
#include <QString>

namespace tessera {

class TSafeRegistry {
public:
    // The fallback file is ProgramDir() + "Tessera.ini".
    TSafeRegistry();
    // For tests and tools that keep the fallback elsewhere.
    explicit TSafeRegistry(const QString& fallbackIniPath);

    bool ReadBoolDef(const QString& name, bool def) const;
    int ReadIntegerDef(const QString& name, int def) const;
    QString ReadStringDef(const QString& name, const QString& def) const;

    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, int value);
    void WriteString(const QString& name, const QString& value);
    bool ValueExists(const QString& name) const;
    // Writes pending changes to the store now.
    void Flush() { store_.sync(); }

private:
    // The value from the store, else from the fallback file; invalid when neither has it.
    QVariant Lookup(const QString& name) const;

    QSettings store_;
    QSettings fallback_;
};

} // namespace tessera
