#pragma once
// The installation's local settings: the settings file beside the program (an INI file
// read with the Windows private-profile rules) and the registry under
// HKEY_LOCAL_MACHINE\SOFTWARE\TORVEKA Solutions. On Linux the registry is a system-wide
// INI file (docs/paths.md, "Registry file"). The readers read and never write; nothing
// is cached, and nothing is ever reported: what cannot be read gives the default.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

// One section of an initialisation file: its name and its keys in file order.
struct IniSection {
    QString name;
    QList<QPair<QString, QString>> entries; // key, value (trimmed, outer quotes removed)
    // The first key of that name, compared without regard to case.
    std::optional<QString> value(const QString& key) const;
};

// An initialisation file as the Windows profile reader sees it: lines trimmed, ";"
// lines are comments, "[name]" opens a section, "key=value" lines (the key is what
// stands before the first "="), a value in matching quotes loses them. Section and key
// names compare without regard to case; the first of several equal names counts.
class IniDocument {
public:
    // Reads a local file (UTF-8, or UTF-16 with its byte-order mark; text that is not
    // UTF-8 is read as Windows-1252). A missing or unreadable file gives an empty document.
    static IniDocument load(const QString& localFileName);
    static IniDocument parse(const QString& text);

    bool exists() const { return m_exists; }
    const IniSection* section(const QString& name) const;
    const QList<IniSection>& sections() const { return m_sections; }

private:
    bool m_exists = false;
    QList<IniSection> m_sections;
};

// The file that stands for HKEY_LOCAL_MACHINE: $TORVEKA_REGISTRY_FILE when set, else
// /etc/torveka/registry.ini.
QString registryFile();

// The registry's root keys; the program reads only below HKEY_LOCAL_MACHINE.
enum class RegistryRoot { LocalMachine };

// Registry value kinds as the system numbers them.
enum RegistryValueKind : int { REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

// A registry key opened for reading: its values by name. Values are written in the
// registry file as text (a string value), "dword:" and eight hexadecimal digits (a
// 32-bit number) or "hex:..." (binary).
struct RegistryKey {
    bool open = false;
    QList<QPair<QString, QString>> values;
};

// Opens HKEY_LOCAL_MACHINE\<keyPath>; not open when the key does not exist.
RegistryKey openRegistryKey(RegistryRoot root, const QString& keyPath);

} // namespace platform

// The settings-file reader: `key` of `section` in the initialisation file `fileName`
// (a Windows or local path). A missing file, section or key and an empty value give
// `defaultValue`; a value comes back cut to 254 characters.
QString Read_INI_Setting(const QString& fileName, const QString& section, const QString& key,
                         const QString& defaultValue);

// The registry reader: value `valueName` under HKEY_LOCAL_MACHINE\SOFTWARE\TORVEKA
// Solutions\<applicationKey>\<section>. A missing key or value (or a binary one) gives
// `defaultValue`; a string value gives its text as stored, so an existing empty string
// value gives the empty text; a 32-bit number value gives the empty text.
QString Get_Registry_Setting(const QString& applicationKey, const QString& section,
                             const QString& valueName, const QString& defaultValue);

// One value of a registry key: a string value as its text with the terminating zero
// character, a 32-bit number as a Long; no value (invalid) when the key or the value is
// missing or of another kind.
QVariant Query_Registry_Value(platform::RegistryRoot rootKey, const QString& keyPath,
                              const QString& valueName);

// Reads `valueName` of an open key into `value`. Answers 0 on success, 2 when the value
// (or the key) is missing and -1 for a kind other than a string or a 32-bit number; in
// both failures `value` is left empty (invalid).
long Read_Registry_Value(const platform::RegistryKey& openKey, const QString& valueName,
                         QVariant& value);
