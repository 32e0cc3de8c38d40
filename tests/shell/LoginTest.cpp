// The login object before anybody signs on: where the connection settings come from,
// the configuration rows and their conversions, and the check connection's errors.

#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "platform/Database.h"
#include "shell/Login.h"
#include "shell/frmLogin.h"
#include "tests/shell/SignOnFixture.h"

#include <QDir>
#include <functional>
#include <ostream>

using shelltest::ProgramFolderTest;
using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// ---- the check account's settings ------------------------------------------------

struct SettingsCase {
    // The name also becomes the last part of the test's name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    // A null pointer is not the same as a file without keys: an existing file is chosen as the
    // source even when its values are missing.
    const char* settingsFile; // nullptr: no settings file
    const char* registry;     // nullptr: no registry file
    // The fields are filled by position: driver, server, database, user ID and password.
    shell::CheckSettings expected;
};

// Readable in the test list and in failure messages.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

// Stands in for the registry. The section path contains the application name that the test passes
// to readCheckSettings, and names with a blank are written in quotes.
const char* kRegistry = "[SOFTWARE\\TORVEKA Solutions\\TORVEKAWMS\\Network Connection]\n"
                        "Driver=ODBC Driver 18 for SQL Server\nServer=regserver\n"
                        "\"Application Database\"=regdb\n\"Login UID\"=reguser\n\"Login Pswd\"=regpass\n";

// The base fixture supplies the program folder and knows nothing of parameters, so the parameter
// interface is added beside it to make TEST_P possible.
class CheckSettingsTest : public ProgramFolderTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(CheckSettingsTest, ReadsTheFirstSourceThatApplies)
{
    // The files are written before the settings are read, and a null text leaves its file out
    // altogether.
    const SettingsCase& c = GetParam();
    if (c.settingsFile)
        writeSettings(QString::fromLatin1(c.settingsFile));
    if (c.registry)
        writeRegistry(QString::fromLatin1(c.registry));
    const shell::CheckSettings s = shell::readCheckSettings(iniPath(), QStringLiteral("TORVEKAWMS"));
    EXPECT_EQ(s.driver, c.expected.driver);
    EXPECT_EQ(s.server, c.expected.server);
    EXPECT_EQ(s.database, c.expected.database);
    EXPECT_EQ(s.uid, c.expected.uid);
    EXPECT_EQ(s.password, c.expected.password);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CheckSettingsTest,
    ::testing::Values(
        SettingsCase{"AllKeys",
                     "[DATABASE]\nDRIVER=TORVEKA Embedded\nSERVER=Data\\torveka.db\nAPPLICATION_DB=wms\n"
                     "LOGIN_UID=chk\nLOGIN_PSWD=secret_1\n",
                     kRegistry,
                     {"TORVEKA Embedded", "Data\\torveka.db", "wms", "chk", "secret_1"}},
        // A settings file without a server: its default, and the registry stays unread.
        SettingsCase{"NoServerKey", "[DATABASE]\nAPPLICATION_DB=wms\n", kRegistry,
                     {"SQL Server", "127.0.0.1", "wms", "warehousechk", ""}},
        // An empty value reads like a missing key.
        SettingsCase{"EmptyValues", "[DATABASE]\nDRIVER=\nSERVER=\nLOGIN_UID=\n", nullptr,
                     {"SQL Server", "127.0.0.1", "torvekawms", "warehousechk", ""}},
        SettingsCase{"RegistryWithoutSettingsFile", nullptr, kRegistry,
                     {"ODBC Driver 18 for SQL Server", "regserver", "regdb", "reguser", "regpass"}},
        // Neither source: the registry reader's defaults (the server is the driver's name).
        SettingsCase{"NothingAnywhere", nullptr, nullptr, {"SQL Server", "SQL Server", "torvekawms", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Names are trimmed; the password is sent whole, its blanks braced so that the driver
// keeps them.
TEST(CheckConnectString, KeyWordsTrimmedNamesAndTheWholePassword)
{
    // The arguments stand in the order driver, server, database, user ID, password. The first
    // three blanks-bearing names lose their outer blanks, while the password keeps both of its
    // own.
    EXPECT_EQ(shell::checkConnectString({"SQL Server", " db1 ", " wms", "chk ", " pw "}),
              QStringLiteral("Driver={SQL Server};Server=db1;DATABASE=wms;UID=chk;PWD={ pw }"));
}

// A PostgreSQL server's setting carries its further keys, which stand as keys of their
// own; any other driver's server is one value.
TEST(CheckConnectString, PostgresServerKeysStandAsKeys)
{
    // The text is parsed again, so the checks are on what the connection would see and not on how
    // the text is spelt.
    const QString text = shell::checkConnectString(
        {"TORVEKA PostgreSQL", "db1.site.lan;PORT=5433;SSLMODE=verify-full", "wms", "chk", "pw"});
    const platform::ConnectionParams read = platform::ConnectionParams::parse(text);
    EXPECT_EQ(read.server, QStringLiteral("db1.site.lan"));
    EXPECT_EQ(read.keys.value(QStringLiteral("PORT")), QStringLiteral("5433"));
    EXPECT_EQ(read.keys.value(QStringLiteral("SSLMODE")), QStringLiteral("verify-full"));
    // The keys that follow the split server setting must still be read as their own.
    EXPECT_EQ(read.database, QStringLiteral("wms"));
    EXPECT_EQ(read.pwd, QStringLiteral("pw"));
    // A site service's setting names its CA file the same way; the settings hold no account.
    const platform::ConnectionParams service = platform::ConnectionParams::parse(
        shell::checkConnectString({"TORVEKA Server", "wms.site.lan:7443;CAFILE=Data\\site ca.pem", "wms", "", ""}));
    // The port after the colon belongs to the server value here, and only CAFILE becomes a
    // separate key. Its path contains a blank and still comes back whole.
    EXPECT_EQ(service.server, QStringLiteral("wms.site.lan:7443"));
    EXPECT_EQ(service.keys.value(QStringLiteral("CAFILE")), QStringLiteral("Data\\site ca.pem"));
    // A file name with a ";" of the embedded engine stays one value.
    const QString file = shell::checkConnectString({"TORVEKA Embedded", "Data;PORT=1\\x.db", "wms", "chk", "pw"});
    // The part after the semicolon looks just like a PORT key, so it is the driver's name that
    // decides whether the setting is split.
    EXPECT_EQ(platform::ConnectionParams::parse(file).server, QStringLiteral("Data;PORT=1\\x.db"));
    // A ";" that starts no key keeps the whole setting one value.
    EXPECT_EQ(shell::serverConnectValue(QStringLiteral("TORVEKA PostgreSQL"), QStringLiteral("odd;name")),
              QStringLiteral("{odd;name}"));
}

// Passwords (and other values) with the characters that end or wrap a value reach the
// connection whole, and the masked text shows none of them.
TEST(CheckConnectString, ValuesAreQuotedByTheOdbcRulesAndReadBack)
{
    struct Case {
        const char* password;
        const char* written; // the PWD value as it stands in the text
    };
    // A value that needs wrapping is put in braces and each closing brace inside it is doubled,
    // while opening braces stay single. So a}b becomes {a}}b}, and the two closing braces that
    // start the fifth password become four. An equals sign alone needs no braces.
    const Case cases[] = {
        {"plain-pass", "plain-pass"},
        {"semi;colon", "{semi;colon}"},
        {"{braced}", "{{braced}}}"},
        {"a}b", "{a}}b}"},
        {"}};UID=sa", "{}}}};UID=sa}"},
        {"=equals=", "=equals="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        const QString text =
            shell::checkConnectString({"SQL Server", "db1", "wms", "chk", QString::fromLatin1(c.password)});
        // The password is the last key, so comparing the end of the text covers its whole written
        // value.
        EXPECT_TRUE(text.endsWith(QStringLiteral(";PWD=") + QString::fromLatin1(c.written))) << text.toStdString();
        const platform::ConnectionParams read = platform::ConnectionParams::parse(text);
        // The other keys are compared too, because the fifth password contains ";UID=sa": the user
        // ID must still read chk.
        EXPECT_EQ(read.pwd, QString::fromLatin1(c.password));
        EXPECT_EQ(read.uid, QStringLiteral("chk"));
        EXPECT_EQ(read.server, QStringLiteral("db1"));
        EXPECT_EQ(read.database, QStringLiteral("wms"));
        // The masked text must end right after the stars. A mask that stopped at the first
        // semicolon would leave the rest of such a password standing behind them.
        const QString masked = platform::maskConnectString(text);
        EXPECT_TRUE(masked.endsWith(QStringLiteral(";PWD=****"))) << masked.toStdString();
    }
    // Blanks at either end are kept by the braces; without them they would be trimmed.
    EXPECT_EQ(platform::quoteConnectValue(QStringLiteral(" pw ")), QStringLiteral("{ pw }"));
    // Here another key follows the password, so the closing brace and not the end of the text has
    // to end the value.
    EXPECT_EQ(platform::ConnectionParams::parse(QStringLiteral("PWD={ pw };UID=x")).pwd, QStringLiteral(" pw "));
}

// ---- configuration rows ------------------------------------------------------------

struct ConfigCase {
    // Used as the last part of the test's name, under the same limits as in SettingsCase.
    const char* name;
    QList<QStringList> rows; // code, description, value
    // The check is given the login object because some entries are kept there, such as the
    // password length, while others go to globals.
    std::function<void(const LoginClass&)> check;
};

// Readable in the test list and in failure messages.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

// Rows are applied directly to a login object, so neither a program folder nor a database is
// needed.
class ConfigurationTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigurationTest, RowsBecomeGlobals)
{
    LoginClass login;
    // The globals outlive a single test, so they are reset first. Otherwise a value from an
    // earlier case could pass for the result of this one.
    shell::resetConfigurationGlobals(login);
    // True means only that the row was not refused. A code that is passed over, such as the one in
    // lower case, also answers true and leaves its global unchanged.
    for (const QStringList& row : GetParam().rows)
        ASSERT_TRUE(shell::applyConfigurationRow(login, row[0], row[1], row[2])) << row.join(u'|').toStdString();
    // Runs once after the last row, and also when there was no row, as in the cases whose names
    // end in None.
    shell::finishConfiguration();
    GetParam().check(login);
}

// Builds a list of one row with an empty description, for the entries whose result comes from the
// value alone.
QList<QStringList> one(const char* code, const char* value)
{
    return {{QString::fromLatin1(code), QString(), QString::fromLatin1(value)}};
}

// A query timeout of 300 becomes 1800 while 900 is kept. Product lengths of 0 or less read as 20,
// and 45 is cut to 30. Where text follows a number the leading number counts, so "-2 UTF16" gives
// -2. KEY FIELD rounds a half to the even neighbour, 2.5 to 2, and holds a number too large for a
// Long at 2147483647. The flags do not share one rule: "1" turns the short-pick alert on but not
// the alert preview, and a small y enables form resizing but not text to speech.
INSTANTIATE_TEST_SUITE_P(
    Conversions, ConfigurationTest,
    ::testing::Values(
        ConfigCase{"QueryTimeout300", one("SQL_QUERYTIMEOUT", "300"), [](auto&) { EXPECT_EQ(g_nQueryTimeout, 1800); }},
        ConfigCase{"QueryTimeout900", one("SQL_QUERYTIMEOUT", "900"), [](auto&) { EXPECT_EQ(g_nQueryTimeout, 900); }},
        ConfigCase{"QueryTimeoutNone", {}, [](auto&) { EXPECT_EQ(g_nQueryTimeout, 1800); }},
        ConfigCase{"GridRowHeightZero", one("GRIDROWHEIGHT", "0"), [](auto&) { EXPECT_EQ(g_nGridRowHeight, 240); }},
        ConfigCase{"GridRowHeight300", one("GRIDROWHEIGHT", "300"), [](auto&) { EXPECT_EQ(g_nGridRowHeight, 300); }},
        ConfigCase{"GridRowHeightNone", {}, [](auto&) { EXPECT_EQ(g_nGridRowHeight, 240); }},
        ConfigCase{"CurrencyFormatBlanksKept", one("CURRENCY FORMAT", "   "),
                   [](auto&) { EXPECT_EQ(g_sCurrencyFormat, QStringLiteral("   ")); }},
        ConfigCase{"CurrencyFormatEmpty", one("CURRENCY FORMAT", ""),
                   [](auto&) { EXPECT_EQ(g_sCurrencyFormat, QStringLiteral("Standard")); }},
        ConfigCase{"ExportEncodingOne", one("INTERFACE_FILE_EXPORT_UNICODE", "1"),
                   [](auto&) { EXPECT_EQ(g_nExportFileFormat[0], 0); }},
        ConfigCase{"ExportEncodingMinusOne", one("INTERFACE_FILE_EXPORT_UNICODE", "-1"),
                   [](auto&) { EXPECT_EQ(g_nExportFileFormat[0], -1); }},
        ConfigCase{"ExportEncodingMinusThree", one("INTERFACE_FILE_EXPORT_UNICODE", "-3"),
                   [](auto&) { EXPECT_EQ(g_nExportFileFormat[0], 0); }},
        ConfigCase{"ExportEncodingLeadingNumber", one("INTERFACE_FILE_EXPORT_UNICODE", "-2 UTF16"),
                   [](auto&) { EXPECT_EQ(g_nExportFileFormat[0], -2); }},
        ConfigCase{"ShortPickOne", one("SHORT PICK", "1"), [](auto&) { EXPECT_TRUE(g_bShortPickAlert); }},
        ConfigCase{"AlertPreviewOne", one("ALERT PREVIEW", "1"), [](auto&) { EXPECT_FALSE(g_bAlertPreview); }},
        ConfigCase{"ResizeFormLowerY", one("RESIZE_FORM_ENABLED", "y"), [](auto&) { EXPECT_TRUE(g_bResizeForm); }},
        ConfigCase{"TextToSpeechLowerY", one("TEXT2SPEECH", "y"), [](auto&) { EXPECT_FALSE(g_bTextToSpeech); }},
        ConfigCase{"CodeInLowerCasePassedOver", one("resize_form_enabled", "Y"),
                   [](auto&) { EXPECT_FALSE(g_bResizeForm); }},
        ConfigCase{"LaterRowWins", {{"MINUTE INACTIVE", "", "5"}, {"MINUTE INACTIVE", "", "10 minutes"}},
                   [](auto&) { EXPECT_EQ(g_nMinutesInactive, 10); }},
        ConfigCase{"KeyFieldHalfToEven", one("KEY FIELD", "2.5"), [](auto&) { EXPECT_EQ(g_nKeyFieldLength, 2); }},
        ConfigCase{"KeyFieldBeyondALong", one("KEY FIELD", "1e30"),
                   [](auto&) { EXPECT_EQ(g_nKeyFieldLength, 2147483647); }},
        ConfigCase{"UserReleasesOrders", one("USERSORELEASE", "Y"), [](auto&) { EXPECT_EQ(g_nExportFileFormat[1], -1); }},
        ConfigCase{"BondedPrefix", one("BONDED PREFIX", "BND"),
                   [](auto&) {
                       // One row sets both the prefix and its length, so the two globals stay in
                       // step.
                       EXPECT_EQ(g_sBondedPrefix, QStringLiteral("BND"));
                       EXPECT_EQ(g_nBondedPrefixLen, 3);
                   }},
        ConfigCase{"Company", {{"COMPANY", "Torveka Logistics", "TORVEKA LOGISTICS"}},
                   [](const LoginClass& l) {
                       // This entry uses both texts of its row: the description becomes the
                       // company name and the value becomes the name for reports.
                       EXPECT_EQ(l.Company(), QStringLiteral("Torveka Logistics"));
                       EXPECT_EQ(l.ReportCompany(), QStringLiteral("TORVEKA LOGISTICS"));
                   }},
        ConfigCase{"StrictPasswordFirstLetter", one("STRICT PASSWORD", "yes"),
                   [](const LoginClass& l) { EXPECT_EQ(l.Strict_Password(), QStringLiteral("Y")); }},
        ConfigCase{"ProductLengthZero", one("PRODUCT CFG", "0"), [](const LoginClass& l) { EXPECT_EQ(l.Product_Length(), 20); }},
        ConfigCase{"ProductLengthNegative", one("PRODUCT CFG", "-4"), [](const LoginClass& l) { EXPECT_EQ(l.Product_Length(), 20); }},
        ConfigCase{"ProductLength25", one("PRODUCT CFG", "25"), [](const LoginClass& l) { EXPECT_EQ(l.Product_Length(), 25); }},
        ConfigCase{"ProductLength45", one("PRODUCT CFG", "45"), [](const LoginClass& l) { EXPECT_EQ(l.Product_Length(), 30); }},
        ConfigCase{"Authorisation", one("AUTHORISATION", "1"),
                   [](const LoginClass& l) { EXPECT_EQ(l.Authorisation_Level(), 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored value that must be a whole number and is none is refused; the entry takes its
// fallback, which the start-up reports.
TEST(Configuration, WholeNumberThatIsNoNumberTakesTheFallback)
{
    // `member` reads the entry back through the login object, so `fallback` is the number a caller
    // gets, after any adjustment made by the accessor.
    struct Case {
        const char* code;
        std::function<long(const LoginClass&)> member;
        long fallback;
    };
    const Case cases[] = {
        {"AUTHORISATION", [](const LoginClass& l) { return l.Authorisation_Level(); }, 0},
        {"PASSWORD LENGTH", [](const LoginClass& l) { return l.Pswd_Len(); }, 6},
        {"PRODUCT CFG", [](const LoginClass& l) { return l.Product_Length(); }, 20}, // 0 reads as 20
    };
    // Text that is no number, and a number beyond a Long, which the conversion cannot hold.
    for (const Case& c : cases) {
        // An empty text is refused like a word. 3000000000 is a proper number but lies above
        // 2147483647, the largest Long.
        for (const char* value : {"abc", "six", "", "3000000000"}) {
            // A new object and a reset for each text make sure that the fallback is not left over
            // from the text before.
            LoginClass login;
            shell::resetConfigurationGlobals(login);
            // The refusal is only reported through the return value, and the row leaves the
            // fallback in force.
            EXPECT_FALSE(shell::applyConfigurationRow(login, QString::fromLatin1(c.code), QString(),
                                                      QString::fromLatin1(value)))
                << c.code << " " << value;
            EXPECT_EQ(c.member(login), c.fallback) << c.code << " " << value;
            // The check used for storing must agree with the reading: whatever is refused above
            // gets a problem text here, and a plain 8 gets none.
            EXPECT_FALSE(shell::configValueProblem(QString::fromLatin1(c.code), QString::fromLatin1(value)).isEmpty());
        }
        EXPECT_TRUE(shell::configValueProblem(QString::fromLatin1(c.code), QStringLiteral("8")).isEmpty());
    }
}

// What the configuration screen lets be stored: numbers where a number is needed,
// anything elsewhere.
TEST(Configuration, NumericEntriesTakeOnlyNumbers)
{
    // `stored` is true when configValueProblem returns an empty text.
    struct Case {
        const char* code;
        const char* value;
        bool stored;
    };
    // Storing is stricter than reading: "30 min" is refused here, although an existing "10
    // minutes" is read as 10. A fraction counts as a number, even for the password length, and an
    // empty text does not. COMPANY and NUMERIC FORMAT take any of these texts because they are not
    // numeric entries.
    const Case cases[] = {
        {"PASSWORD LENGTH", "8", true},     {"PASSWORD LENGTH", "six", false}, {"PASSWORD LENGTH", "6.5", true},
        {"MINUTE INACTIVE", "30", true},    {"MINUTE INACTIVE", "30 min", false}, {"GST PERCENT", "6.5", true},
        {"GST PERCENT", "six", false},      {"TIME_DIFF", "", false},         {"COMPANY", "six", true},
        {"NUMERIC FORMAT", "#,##0.00", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::configValueProblem(QString::fromLatin1(c.code), QString::fromLatin1(c.value)).isEmpty(),
                  c.stored)
            << c.code << " = " << c.value;
}

// ---- folders -----------------------------------------------------------------------

class FolderTest : public ProgramFolderTest {};

// The steps build on each other: files written earlier in the test remain until they are written
// again, so the order of the checks matters.
TEST_F(FolderTest, ConfiguredThenSettingsThenRegistryThenLastResort)
{
    // This folder is really created, while the other is only a name. That difference decides
    // whether the configured text wins outright.
    const QString existing = dir.filePath(QStringLiteral("ServerData"));
    ASSERT_TRUE(QDir().mkpath(existing));
    const QString missing = dir.filePath(QStringLiteral("NoSuchFolder"));
    // Only the configured folder varies. The remaining arguments give the key DATAPATH for the
    // settings file, the name Data for the registry and .\Data as the last resort.
    auto resolve = [&](const QString& configured) {
        return shell::resolveFolder(configured, iniPath(), QStringLiteral("DATAPATH"), QStringLiteral("TORVEKAWMS"),
                                    QStringLiteral("Data"), QStringLiteral(".\\Data"));
    };
    // Nothing anywhere: the configured text even when that folder is missing, else the
    // last resort.
    EXPECT_EQ(resolve(QString()), QStringLiteral(".\\Data"));
    // With no other source, the configured text is better than the last resort even though its
    // folder does not exist.
    EXPECT_EQ(resolve(missing), missing);
    // A settings-file folder is taken without looking at it.
    writeSettings(QStringLiteral("[APPLICATION_PATH]\nDATAPATH=D:\\Elsewhere\n"));
    // A folder from the settings file goes before a configured one that is missing.
    EXPECT_EQ(resolve(missing), QStringLiteral("D:\\Elsewhere"));
    // An existing configured folder wins.
    EXPECT_EQ(resolve(existing), existing);
    // Without the settings file's key the registry serves.
    writeSettings(QStringLiteral("[APPLICATION_PATH]\n"));
    // The settings file has just been rewritten without its DATAPATH key, so the search goes on to
    // the registry value.
    writeRegistry(QStringLiteral("[SOFTWARE\\TORVEKA Solutions\\TORVEKAWMS\\Application Paths]\nData=R:\\Data\n"));
    EXPECT_EQ(resolve(missing), QStringLiteral("R:\\Data"));
}

// ---- the check connection ------------------------------------------------------------

class CheckConnectionTest : public ProgramFolderTest {
protected:
    // Prepares a login that succeeds: settings for the recording database and an answer to the
    // date query. Tests that need another outcome register a different answer or call failOpens()
    // before they connect.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        writeSettings(shelltest::recordingSettings());
        db.on(QStringLiteral("select convert"), Response::row({"Server_Date"}, {"01 Jun 2014"}));
    }

    // Connections fail with `number` the first `failures` times.
    void failOpens(int failures, int number)
    {
        // The count is shared because the opener is kept, and may be copied, after this method has
        // returned. A plain captured number would be separate in each copy.
        auto left = std::make_shared<int>(failures);
        // The opener captures this fixture, so it can be called only while the fixture exists.
        shell::Login::setOpener([this, left, number](const QString&, platform::DbError* error)
                                    -> std::unique_ptr<platform::Connection> {
            // With failures = 1 the first call fails and brings the count to 0, and the second
            // call reaches the recording database.
            if (*left > 0) {
                --*left;
                *error = {number, QStringLiteral("Connection refused"), QStringLiteral("ODBC"), 0};
                // The null connection signals the failure, and the error filled in above says
                // which one it was.
                return nullptr;
            }
            return db.connect();
        });
    }

    RecordingDatabase db;
};

TEST_F(CheckConnectionTest, LoadsDateAndConfiguration)
{
    // The third row has an unknown code. It must be passed over without a message and without
    // spoiling the result.
    db.on(QStringLiteral("exec about_system"),
          Response::rows({"Cfg_Code", "cfg_description", "cfg_value"},
                         {{"MINUTE INACTIVE", "Idle", "15"}, {"SQL_QUERYTIMEOUT", "", "900"}, {"UNKNOWN", "", "x"}}));
    shell::Login login;
    g_oLogin = &login;
    EXPECT_TRUE(login.Established_Connection());
    EXPECT_EQ(login.Server_Date(), QStringLiteral("01 Jun 2014"));
    // The database, server and user ID come from the settings written in SetUp.
    EXPECT_EQ(login.Database_Name(), QStringLiteral("TEST"));
    EXPECT_EQ(login.Server_IP(), QStringLiteral("localhost"));
    EXPECT_EQ(login.Database_UID(), QStringLiteral("checker"));
    EXPECT_EQ(g_nMinutesInactive, 15);
    EXPECT_EQ(g_nQueryTimeout, 900);
    // No row sets the pallet suffix, so this is its default.
    EXPECT_EQ(g_sPalletSuffix, QStringLiteral("0"));
    // The date is asked for before the configuration, and the trailing blank is part of each
    // statement's text.
    EXPECT_EQ(db.texts(), (QStringList{QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date "),
                                       QStringLiteral("exec about_system ")}));
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_FALSE(ui().exitCode());
}

TEST_F(CheckConnectionTest, DateQueryWithoutRowAnswersFalseAfterLoading)
{
    // Replaces the answer from SetUp with a result that has no rows, which is not an error.
    db.on(QStringLiteral("select convert"), Response::empty());
    db.on(QStringLiteral("exec about_system"),
          Response::rows({"Cfg_Code", "cfg_description", "cfg_value"}, {{"KEY FIELD", "", "12"}}));
    shell::Login login;
    EXPECT_FALSE(login.Established_Connection());
    // The configuration is loaded although the connection answers false, and the login has not
    // ended. A false result therefore does not by itself mean that the program is closing.
    EXPECT_EQ(g_nKeyFieldLength, 12);
    EXPECT_FALSE(login.ended());
}

TEST_F(CheckConnectionTest, OneConnectionFailureIsRepeatedQuietly)
{
    // A single failure, so the second attempt succeeds. The user sees nothing of the first.
    failOpens(1, platform::kErrOdbcConnectFailed);
    shell::Login login;
    EXPECT_TRUE(login.Established_Connection());
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_FALSE(ui().exitCode());
}

TEST_F(CheckConnectionTest, SecondConnectionFailureEndsTheProgram)
{
    // Two failures use up the repeat as well, so the error is shown once and the program ends.
    failOpens(2, platform::kErrOdbcConnectFailed);
    shell::Login login;
    EXPECT_FALSE(login.Established_Connection());
    ASSERT_EQ(ui().messages().size(), 1);
    // The prompt joins number, text and explanation with carriage returns. The number shown is the
    // one passed to the opener.
    EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("Error # 3151\rConnection refused\rInvalid ODBC Connectivity"));
    EXPECT_EQ(ui().messages()[0].title, QStringLiteral("Warehouse Management System - Login Error"));
    EXPECT_EQ(ui().messages()[0].style, platform::vbOKOnly);
    EXPECT_TRUE(ui().exitCode());
    EXPECT_TRUE(login.ended());
}

TEST_F(CheckConnectionTest, CancelledSetUp)
{
    // One cancellation is enough. The opener would succeed on a second call, so the false result
    // shows that a cancelled connection is not tried again, unlike a failed one.
    failOpens(1, platform::kErrConnectCancelled);
    shell::Login login;
    EXPECT_FALSE(login.Established_Connection());
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt,
              QStringLiteral("Invalid Registry / ODBC Connection Setup. Contact System Administrator"));
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
    EXPECT_TRUE(ui().exitCode());
}

TEST_F(CheckConnectionTest, OtherErrorsNameTheirStep)
{
    // The connection itself opens and the first query on it fails, so the message names the step
    // in brackets and not the connection.
    db.on(QStringLiteral("select convert"), Response::failure(102, QStringLiteral("Incorrect syntax")));
    shell::Login login;
    EXPECT_FALSE(login.Established_Connection());
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("Error # 102\rIncorrect syntax (StdLogin.OpenRecordset)"));
    EXPECT_TRUE(ui().exitCode());
}

TEST_F(CheckConnectionTest, ConfigurationValueThatIsNoNumberIsReportedAndReplaced)
{
    // Two refused values stand between the codes and one good value follows them, so the test also
    // shows that reading goes on after a refusal.
    db.on(QStringLiteral("exec about_system"),
          Response::rows({"Cfg_Code", "cfg_description", "cfg_value"},
                         {{"AUTHORISATION", "", "abc"}, {"PASSWORD LENGTH", "", "six"}, {"MINUTE INACTIVE", "", "15"}}));
    shell::Login login;
    // A refused value does not fail the connection.
    EXPECT_TRUE(login.Established_Connection());
    EXPECT_EQ(login.Pswd_Len(), 6);
    EXPECT_EQ(login.Authorisation_Level(), 0);
    EXPECT_EQ(g_nMinutesInactive, 15) << "the other entries are read as usual";
    // Both refused entries are gathered in one message, each with its stored text and the number
    // used instead, and the program continues.
    ASSERT_EQ(ui().messages().size(), 1);
    const QString prompt = ui().messages()[0].prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("AUTHORISATION = \"abc\" (0 is used)"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("PASSWORD LENGTH = \"six\" (6 is used)"))) << prompt.toStdString();
    EXPECT_FALSE(ui().exitCode());
}

TEST_F(CheckConnectionTest, LoginPageFilledFromTheFirstSourceThatApplies)
{
    // The settings for the connection are kept and a section with debug values is added to them.
    writeSettings(shelltest::recordingSettings(QStringLiteral("[DEBUG]\nUSER_ID=INI_USER\nPASSWORD=INI_PW\n")));
    {
        // A user ID without a password on the command line is not used.
        g_sCmdArg2 = QStringLiteral("CMD_USER");
        // The page is filled while the login object is being created, so arguments and files must
        // be in place before this line. Each block ends its login before the next one starts.
        shell::Login login;
        EXPECT_EQ(login.page()->txtUserID()->Text(), QStringLiteral("INI_USER"));
        EXPECT_EQ(login.page()->txtPassword()->Text(), QStringLiteral("INI_PW"));
    }
    {
        // The user ID from the block above is still set, so the command line is now complete and
        // goes before the settings file.
        g_sCmdArg3 = QStringLiteral("CMD_PW");
        shell::Login login;
        EXPECT_EQ(login.page()->txtUserID()->Text(), QStringLiteral("CMD_USER"));
        EXPECT_EQ(login.page()->txtPassword()->Text(), QStringLiteral("CMD_PW"));
    }
    {
        // No settings file: the registry's debug values.
        g_sCmdArg2.clear();
        g_sCmdArg3.clear();
        QFile::remove(iniPath());
        writeRegistry(QStringLiteral("[SOFTWARE\\TORVEKA Solutions\\TORVEKAWMS\\Debug]\n"
                                     "\"User ID\"=REG_USER\nPassword=REG_PW\n"));
        shell::Login login;
        EXPECT_EQ(login.page()->txtUserID()->Text(), QStringLiteral("REG_USER"));
        EXPECT_EQ(login.page()->txtPassword()->Text(), QStringLiteral("REG_PW"));
        // The path of the settings file is still recorded although the file no longer exists.
        EXPECT_EQ(g_sIniFile, QDir(dir.path()).filePath(QStringLiteral("TORVEKAWMS.INI")));
    }
}

} // namespace
