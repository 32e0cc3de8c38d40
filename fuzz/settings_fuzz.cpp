// Feeds the settings-file and registry-file readers the same bytes, through the files
// they read. Besides the sanitizers' checks, it stops on answers that break the readers'
// promises: a settings value is at most 254 characters and what is missing gives the
// default; a registry value read from an open key is a string with its terminating zero,
// a number, or nothing, as the status says.

#include "fuzz/FuzzSupport.h"
#include "platform/Settings.h"

#include <cstddef>
#include <cstdint>

using fuzz::check;

namespace {

const QString kDefault = QStringLiteral("(default)");

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("TORVEKA_REGISTRY_FILE", QFile::encodeName(fuzz::scratchFolder() + QStringLiteral("/registry.ini")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString file = fuzz::scratchFile(QStringLiteral("settings.ini"), bytes);
    fuzz::scratchFile(QStringLiteral("registry.ini"), bytes);

    const platform::IniDocument doc = platform::IniDocument::load(file);
    check(doc.exists());
    // Ask for every key the reader found, and for one it cannot have.
    int asked = 0;
    for (const platform::IniSection& section : doc.sections()) {
        for (const auto& [key, value] : section.entries) {
            if (++asked > 64)
                break;
            const QString answer = Read_INI_Setting(file, section.name, key, kDefault);
            check(answer.size() <= 254 || answer == kDefault);
            check(!answer.isEmpty());

            // "SOFTWARE\TORVEKA Solutions\<application>\<section>" as the program asks for it.
            static const QString prefix = QStringLiteral("SOFTWARE\\TORVEKA Solutions\\");
            const qsizetype at = section.name.indexOf(prefix, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                const QString rest = section.name.mid(at + prefix.size());
                Get_Registry_Setting(rest.section(u'\\', 0, 0), rest.section(u'\\', 1), key, kDefault);
            }
            const platform::RegistryKey open = platform::openRegistryKey(platform::RegistryRoot::LocalMachine, section.name);
            QVariant raw;
            const long status = Read_Registry_Value(open, key, raw);
            check(status == 0 || status == 2 || status == -1);
            check((status == 0) == raw.isValid());
            if (status == 0 && raw.typeId() == QMetaType::QString)
                check(raw.toString().endsWith(QChar(u'\0')));
        }
    }
    check(Read_INI_Setting(file, QStringLiteral("\x01none"), QStringLiteral("\x01none"), kDefault) == kDefault);
    return 0;
}
