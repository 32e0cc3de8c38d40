/*
 * Checks reading of settings from INI files and from a text file that serves as the registry, then
 * the station's address, version and locale. Both fixtures write their input into a temporary
 * folder; the registry one also points an environment variable at its file, which has to happen
 * before any lookup. The two sources differ on empty values: the INI reader falls back to the
 * default, the registry reader returns the empty text.
 */
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Station.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Writes the bytes unchanged, without text mode, so that line ends, the byte order mark and bytes
// that are not UTF-8 reach the reader exactly as spelled in the test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ini_ = dir_.filePath("torvekawms.ini");
        const QByteArray longValue(300, 'v');
        // The input begins with a UTF-8 byte order mark and mixes awkward forms: blanks around
        // keys and section names, a repeated key, and a second [database] section differing only
        // in case. ReadsWithTheProfileRules expects an answer for each.
        writeFile(ini_, "\xEF\xBB\xBF; the settings of one workstation\r\n"
                        "[DATABASE]\r\n"
                        "DRIVER=SQL Server Native\r\n"
                        "  server = 10.0.0.5  \r\n"
                        "EMPTY=\r\n"
                        "QUOTED=\"  spaced  \"\r\n"
                        "WITH_EQUALS=a=b;c\r\n"
                        "LONG=" + longValue + "\r\n"
                        "LOGIN_UID=first\r\n"
                        "LOGIN_UID=second\r\n"
                        "[ Debug ]\r\n"
                        "USER_ID=ADMIN\r\n"
                        "[database]\r\n"
                        "APPLICATION_DB=ignored\r\n");
    }
    QTemporaryDir dir_;
    QString ini_;
};

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = qgetenv("TORVEKA_REGISTRY_FILE");
        file_ = dir_.filePath("registry.ini");
        // The first section leaves out the root key and the second spells out HKEY_LOCAL_MACHINE;
        // both must be found under the local machine. Names may stand bare or in quotes, and dword
        // values are hexadecimal.
        writeFile(file_, "[SOFTWARE\\TORVEKA Solutions\\TORVEKAWMS\\Network Connection]\n"
                         "Server=dbhost\n"
                         "Login UID=\n"
                         "\"Database DSN\"=\"ZEV_USER\"\n"
                         "Spaces=\"   \"\n"
                         "Count=dword:0000001e\n"
                         "Blob=hex:01,02\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TORVEKA Solutions\\TORVEKAWMS\\Miscellaneous Settings]\n"
                         "Mail Profile=Outlook\n");
        qputenv("TORVEKA_REGISTRY_FILE", file_.toUtf8());
    }
    // The variable belongs to the whole process, so the former value has to return before other
    // tests run.
    void TearDown() override
    {
        if (saved_.isEmpty())
            qunsetenv("TORVEKA_REGISTRY_FILE");
        else
            qputenv("TORVEKA_REGISTRY_FILE", saved_);
    }
    QTemporaryDir dir_;
    QString file_;
    QByteArray saved_;
};

} // namespace

TEST_F(SettingsFile, ReadsWithTheProfileRules)
{
    struct Case { const char* section; const char* key; const char* deflt; QString expected; };
    // EMPTY= counts as missing and yields the default, whose trailing blanks are cut. Quotes are
    // removed but protect the blanks inside them. Of the 300 characters of LONG, 254 remain. The
    // first LOGIN_UID wins, and APPLICATION_DB is not found because only the first section of that
    // name is searched.
    const Case cases[] = {
        {"DATABASE", "DRIVER", "SQL Server", "SQL Server Native"},
        {"database", "Server", "127.0.0.1", "10.0.0.5"},
        {"DATABASE", "EMPTY", "LEFT", "LEFT"},
        {"DATABASE", "MISSING", "LEFT", "LEFT"},
        {"DATABASE", "MISSING", "", ""},
        {"DATABASE", "MISSING", "dflt   ", "dflt"},
        {"NOSECTION", "DRIVER", "x", "x"},
        {"DATABASE", "QUOTED", "", "  spaced  "},
        {"DATABASE", "WITH_EQUALS", "", "a=b;c"},
        {"DATABASE", "LONG", "", QString(254, u'v')},
        {"DATABASE", "LOGIN_UID", "", "first"},
        {"DEBUG", "user_id", "", "ADMIN"},
        {"DATABASE", "APPLICATION_DB", "torvekawms", "torvekawms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read_INI_Setting(ini_, c.section, c.key, c.deflt), c.expected)
            << c.section << "/" << c.key;
}

TEST_F(SettingsFile, FileNamedTheWindowsWay)
{
    // Names beginning with ".\" are resolved against the program folder, and the file is found
    // whatever the case of its name.
    setProgramFolder(dir_.path());
    EXPECT_EQ(Read_INI_Setting(".\\TORVEKAWMS.INI", "DEBUG", "USER_ID", ""), "ADMIN");
    EXPECT_EQ(Read_INI_Setting(dir_.path() + "\\TorvekaWMS.ini", "DEBUG", "USER_ID", ""), "ADMIN");
    // A missing file, like an empty file name below, is no error: the default is returned.
    EXPECT_EQ(Read_INI_Setting(".\\OTHER.INI", "DEBUG", "USER_ID", "none"), "none");
    EXPECT_EQ(Read_INI_Setting("", "DEBUG", "USER_ID", "none"), "none");
    // This fixture has no TearDown, so the test itself resets the program folder, which would
    // otherwise point to a deleted directory.
    setProgramFolder({});
}

TEST_F(SettingsFile, WindowsCodePageText)
{
    const QString path = dir_.filePath("ansi.ini");
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the next letter, e, is one. The lone byte E9 is not valid UTF-8, so the text has to be
    // read by the Windows code page, where it is é.
    writeFile(path, "[APPLICATION_PATH]\nDATAPATH=D:\\Donn\xE9" "es\\\n");
    EXPECT_EQ(Read_INI_Setting(path, "APPLICATION_PATH", "DATAPATH", ""),
              QString::fromUtf8("D:\\Donn\u00E9es\\"));
}

TEST_F(Registry, ReadsStringValuesUnderTheProfile)
{
    struct Case { const char* profile; const char* section; const char* name; const char* deflt; const char* expected; };
    // Profile and section together name the key below SOFTWARE\TORVEKA Solutions, and no part
    // depends on case. An unknown profile, section or name gives the default.
    const Case cases[] = {
        {"TORVEKAWMS", "Network Connection", "Server", "SQL Server", "dbhost"},
        {"torvekawms", "network connection", "SERVER", "SQL Server", "dbhost"},
        {"TORVEKAWMS", "Network Connection", "Database DSN", "", "ZEV_USER"},
        // An empty string value is a value: the empty text, not the default.
        {"TORVEKAWMS", "Network Connection", "Login UID", "warehousechk", ""},
        {"TORVEKAWMS", "Network Connection", "Spaces", "d", "   "},
        // A 32-bit number gives the empty text; a binary value is no value.
        {"TORVEKAWMS", "Network Connection", "Count", "d", ""},
        {"TORVEKAWMS", "Network Connection", "Blob", "d", "d"},
        {"TORVEKAWMS", "Network Connection", "Missing", "LEFT", "LEFT"},
        {"TORVEKAWMS", "Debug", "User ID", "", ""},
        {"OTHER", "Network Connection", "Server", "SQL Server", "SQL Server"},
        {"TORVEKAWMS", "Miscellaneous Settings", "Mail Profile", "Microsoft Outlook Internet Settings", "Outlook"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get_Registry_Setting(c.profile, c.section, c.name, c.deflt), QString::fromUtf8(c.expected))
            << c.section << "/" << c.name;

    // Changing the variable takes effect on the next lookup: dbhost, found above, is no longer
    // returned.
    qputenv("TORVEKA_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
    EXPECT_EQ(Get_Registry_Setting("TORVEKAWMS", "Network Connection", "Server", "SQL Server"), "SQL Server");
}

TEST_F(Registry, RawValuesAndStatus)
{
    const RegistryKey key = openRegistryKey(RegistryRoot::LocalMachine,
                                            "SOFTWARE\\TORVEKA Solutions\\TORVEKAWMS\\Network Connection");
    ASSERT_TRUE(key.open);
    // One variable serves all the reads, so the isValid checks also prove that a failed read
    // clears what the previous one left.
    QVariant value;
    EXPECT_EQ(Read_Registry_Value(key, "Server", value), 0);
    // The raw value keeps the closing zero character of a registry string. Get_Registry_Setting
    // returns the same value without it.
    EXPECT_EQ(value.toString(), QString("dbhost") + QChar(0));
    EXPECT_EQ(Read_Registry_Value(key, "Count", value), 0);
    EXPECT_EQ(value.typeId(), QMetaType::Int);
    // The file holds dword:0000001e, and hexadecimal 1e is 30.
    EXPECT_EQ(value.toInt(), 30);
    // The status separates two failures: -1 for a value whose type is not supported, 2 for a name
    // that does not exist.
    EXPECT_EQ(Read_Registry_Value(key, "Blob", value), -1);
    EXPECT_FALSE(value.isValid());
    EXPECT_EQ(Read_Registry_Value(key, "Missing", value), 2);
    EXPECT_FALSE(value.isValid());
    EXPECT_FALSE(openRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\Nothing").open);
    // Opens the key and reads the value in one call, ignoring case in both. The text still ends in
    // the zero character.
    EXPECT_EQ(Query_Registry_Value(RegistryRoot::LocalMachine,
                                   "software\\torveka solutions\\torvekawms\\miscellaneous settings",
                                   "mail profile").toString(),
              QString("Outlook") + QChar(0));
}

TEST(Station, AddressRule)
{
    using Row = std::array<quint8, 4>;
    struct Case { QList<Row> table; const char* expected; };
    const Row loop{127, 0, 0, 1}, loop2{127, 0, 1, 1}, lan{192, 168, 1, 5}, ten{10, 0, 0, 1}, zero{0, 0, 0, 0};
    const Case cases[] = {
        {{}, ""},
        {{loop}, "127.0.0.1"},
        {{loop, loop2}, "127.0.0.1"},
        {{loop, lan}, "192.168.1.5"},
        {{lan, loop}, "192.168.1.5"},
        {{ten, lan, loop}, "192.168.1.5"},
        {{zero, loop}, "0.0.0.0"},
        {{loop, lan, lan, lan, lan, ten}, "10.0.0.1"},
        {{loop, lan, lan, lan, lan, lan, ten}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stationIpFrom(c.table), c.expected) << c.table.size() << " rows";
    EXPECT_EQ(IP_To_String({10, 0, 0, 255}), "10.0.0.255");

    // The real address depends on the machine, so only its form is checked; a station without one
    // gives the empty text.
    const QString own = Get_Station_IP();
    EXPECT_TRUE(own.isEmpty() || QRegularExpression("^\\d{1,3}(\\.\\d{1,3}){3}$").match(own).hasMatch()) << own.toStdString();
}

TEST(Station, VersionAndLocale)
{
    struct Case { const char* text; double version; };
    // Only the first two numbers count: 10.0.19045 becomes 10.0, and 6.1.0-18-amd64 becomes 6.1.
    // Text without a leading number gives 0.
    const Case cases[] = {{"6.1.0-18-amd64", 6.1}, {"10.0.19045", 10.0}, {"5.15", 5.15},
                          {"6", 6},                {"", 0},               {"abc", 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(versionNumber(c.text), c.version) << c.text;
    EXPECT_GT(Get_OS_Version(), 0);
    EXPECT_FALSE(computerName().isEmpty());

    // Fixes the locale so that the expected separators do not depend on the machine running the
    // test.
    setWorkstationLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Get_Locale_Info(LOCALE_SMONDECIMALSEP), ",");
    EXPECT_EQ(Get_Locale_Info(LOCALE_SMONTHOUSANDSEP), ".");
    EXPECT_EQ(Get_Locale_Info(LOCALE_SDATE), ".");
    setWorkstationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Get_Locale_Info(22), ".");
    EXPECT_EQ(Get_Locale_Info(23), ",");
    // A kind that is not known yields the empty text.
    EXPECT_EQ(Get_Locale_Info(9999), "");
    // The chosen locale would otherwise stay in force for later tests; the next check confirms
    // that the system's own is back.
    resetWorkstationLocale();
    EXPECT_EQ(Get_Locale_Info(22), QLocale::system().decimalPoint());
}
