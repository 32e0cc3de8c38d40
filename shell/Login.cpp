/*
 * Signs a user on to the server in stages and builds the shared database connection that the
 * program then works on. `Open_Check_Connection` comes first: it reads the connection settings,
 * loads the server date and the configuration into the globals and the login object, and leaves
 * the connection string that later steps reuse. `Valid_User` then sends the user ID and the
 * enciphered password over a new check connection and keeps the returned status, session token and
 * cipher. `Sign_On` ties this to `Open_Main_Database`, which recovers the database password from
 * that cipher and opens the main connection. Failures pass through two handlers that either ask
 * for another try or end the program, and `m_ended` tells the callers which.
 */
#include "shell/Login.h"

#include "platform/ServiceWire.h"

#include "controls/TextBox.h"
#include "framework/Cipher.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Files.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/UiServices.h"
#include "platform/report/ReportDocument.h"
#include "shell/frmLogin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <limits>


namespace shell {

namespace {

const QString kDatabaseSection = QStringLiteral("DATABASE");
const QString kNetworkSection = QStringLiteral("Network Connection");
// Style 106 gives the date as "dd mon yyyy", which is exactly the eleven characters the type
// leaves room for.
const QString kDateQuery = QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date ");
// The rows are read by the columns `Cfg_Code`, `cfg_value` and `cfg_description` and handed one at
// a time to `applyConfigurationRow`.
const QString kConfigQuery = QStringLiteral("exec about_system ");
// `signOnError` adds the failed call to its message for this user ID alone.
const QString kSupportUser = QStringLiteral("TORVEKA1");
// The second user ID that `Create_Default_Administrators` sets up on a first installation, with
// the same password as the first.
const QString kCheckerUser = QStringLiteral("CHECKER");
const QString kCR = QStringLiteral("\r");
const QString kCrLf = QStringLiteral("\r\n");

// The data-access layer's type-mismatch error: what a value that must be a number
// raises when it is none.
constexpr int kErrTypeMismatch = 13;
// Reading a field of a record set without a current row.
constexpr int kErrNoCurrentRecord = 3021;

Login::Opener& opener()
{
    // A static inside the function is made on first use, so an opener can be set at any time, even
    // before this file's own globals exist. It starts empty, which `openConnection` takes as "use
    // the platform".
    static Login::Opener open;
    return open;
}

// Every connection in this file is opened through here, the check connections as well as the main
// one, so one replaced opener covers the whole sign-on. A null result means failure, and the
// callers then read `error`.
std::unique_ptr<platform::Connection> openConnection(const QString& connectString,
                                                     platform::DbError* error)
{
    if (opener())
        return opener()(connectString, error);
    return platform::OpenDatabase(connectString, error);
}

// Returns a reference to the pointer, so that the constructor and destructor of `Login` can assign
// through it.
Login*& currentLogin()
{
    static Login* login = nullptr;
    return login;
}

QString c(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// A value converted to a whole number: read as a number in the station's locale,
// rounded half to even; false for text that is no number and for a number beyond a
// Long (the conversion's overflow).
bool wholeNumber(const QVariant& value, long* out)
{
    // On every false return `*out` is left untouched; callers that need a value must supply their
    // own, as `wholeNumberOrFallback` does.
    if (!vb::IsNumeric(value))
        return false;
    // Half to even means that 2.5 becomes 2 and 3.5 becomes 4.
    const double number = vb::Round(vb::CDbl(value));
    // The range is tested while the number is still a double, because converting a double that
    // does not fit is undefined. The limits are those of 32 bits, since `long` is wider on some
    // platforms.
    if (number < double(std::numeric_limits<qint32>::min()) || number > double(std::numeric_limits<qint32>::max()))
        return false;
    *out = long(number);
    return true;
}

// The number a text begins with ("." the point), rounded half to even; 0 without one.
long leadingNumber(const QString& text)
{
    // More lenient than `wholeNumber`: "15 min" gives 15 and "abc" gives 0, so the entries read
    // this way never count as unusable.
    return vb::CLng(vb::Val(text));
}

QString description(const platform::DbError& error)
{
    // The text ends up in message boxes, so secrets are masked here once for all the handlers.
    return framework::maskSecrets(error.description);
}

} // namespace

// ---- settings ----------------------------------------------------------------------

CheckSettings readCheckSettings(const QString& iniFile, const QString& profile)
{
    CheckSettings s;
    // The file is skipped when there is none, which leaves the server blank and sends the reading
    // on to the registry below.
    if (!iniFile.isEmpty() && platform::fileExists(iniFile)) {
        s.driver = Read_INI_Setting(iniFile, kDatabaseSection, QStringLiteral("DRIVER"), QStringLiteral("SQL Server"));
        s.server = Read_INI_Setting(iniFile, kDatabaseSection, QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"));
        s.database = Read_INI_Setting(iniFile, kDatabaseSection, QStringLiteral("APPLICATION_DB"),
                                      QStringLiteral("torvekawms"));
        s.uid = Read_INI_Setting(iniFile, kDatabaseSection, QStringLiteral("LOGIN_UID"), QStringLiteral("warehousechk"));
        s.password = Read_INI_Setting(iniFile, kDatabaseSection, QStringLiteral("LOGIN_PSWD"), QString());
    }
    // The server decides for the whole set: when it is blank, all five values are taken from the
    // registry and overwrite what the file gave, so an account from one source is never paired
    // with a server from the other.
    if (s.server.trimmed().isEmpty()) {
        s.driver = Get_Registry_Setting(profile, kNetworkSection, QStringLiteral("Driver"), QStringLiteral("SQL Server"));
        s.server = Get_Registry_Setting(profile, kNetworkSection, QStringLiteral("Server"), QStringLiteral("SQL Server"));
        s.database = Get_Registry_Setting(profile, kNetworkSection, QStringLiteral("Application Database"),
                                          QStringLiteral("torvekawms"));
        s.uid = Get_Registry_Setting(profile, kNetworkSection, QStringLiteral("Login UID"), QString());
        s.password = Get_Registry_Setting(profile, kNetworkSection, QStringLiteral("Login Pswd"), QString());
    }
    return s;
}

QString serverConnectValue(const QString& driver, const QString& server)
{
    // A PostgreSQL server's or a site service's setting may carry further keys after the
    // host ("db1.site.lan;PORT=5432;SSLMODE=verify-full", "wms.site.lan:7443;CAFILE=site-ca.pem",
    // docs/settings.md): each stands in the connection string as a key of its own, its
    // value quoted like any other.
    const QString value = vb::Trim(server);
    const QStringList parts = value.split(u';');
    // All conditions must hold before the text is split. One part without a name and "=", such as
    // the empty part after a closing ";", makes the whole text a single quoted value again, and so
    // does any other driver, for which a ";" must not begin a new key.
    const bool furtherKeys = (driver.trimmed().compare(QLatin1String("TORVEKA PostgreSQL"), Qt::CaseInsensitive) == 0
                              || platform::isServiceDriver(driver))
                             && parts.size() > 1
                             && std::all_of(parts.begin() + 1, parts.end(), [](const QString& part) {
                                    // `indexOf` gives -1 without "=" and 0 when nothing stands
                                    // before it; both fail here, and the second test turns down a
                                    // name made of blanks.
                                    const int eq = part.indexOf(u'=');
                                    return eq > 0 && !part.left(eq).trimmed().isEmpty();
                                });
    if (!furtherKeys)
        return platform::quoteConnectValue(value);
    QString out = platform::quoteConnectValue(parts.first().trimmed());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Only the first "=" separates name and value, so the value may contain more of them.
        // "db1.site.lan;PORT=5432" becomes the quoted host, then ";PORT=" and the quoted 5432.
        const int eq = parts[i].indexOf(u'=');
        out += u';' + parts[i].left(eq).trimmed() + u'=' + platform::quoteConnectValue(parts[i].mid(eq + 1).trimmed());
    }
    return out;
}

// An installation made before kept a cipher filler of its own in the settings file: the
// embedded server, which opens the installation itself, learns it from the check
// connection and reads the hashes made with it (docs/server.md, "Passwords and cipher
// texts"). A site service learns it from its administrator, never from a workstation.
QString legacyFillerKey(const QString& driver)
{
    // The result brings its own leading ";" and is empty when nothing applies, so the caller can
    // append it without a test.
    const QString filler = framework::legacyCipherFiller();
    const bool embedded = driver.trimmed().compare(QLatin1String("TORVEKA Embedded"), Qt::CaseInsensitive) == 0
                          || driver.trimmed().compare(QLatin1String("TORVEKA PostgreSQL"), Qt::CaseInsensitive) == 0;
    return embedded && !filler.isEmpty() ? QStringLiteral(";CIPHER_FILLER=") + platform::quoteConnectValue(filler)
                                         : QString();
}

// The key that tells this workstation from others behind one address: random, made once
// in the user's private settings ($XDG_CONFIG_HOME/torveka/workstation.ini, the user's
// alone), and sent with the sign-on so that the server ends only this workstation's own
// earlier session of a program and lets its programs sign on side by side. Only our own
// servers read it; a station name typed anywhere decides nothing.
QString workstationKeyPart(const QString& driver)
{
    // For any other driver the connection string stays as it was, and neither folder nor file is
    // made.
    if (!driver.trimmed().startsWith(QLatin1String("TORVEKA"), Qt::CaseInsensitive))
        return QString();
    // Sixteen bytes are 128 bits, which base64 writes in 22 characters once the padding is left
    // off, so a key made below passes this test the next time. The permitted characters hold no
    // ";", quote or brace, which is why the key can go into the connection string unquoted.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{22,64}$"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/torveka");
    // Without a configuration location the path would begin at the root of the file system. In
    // that case, or when the folder cannot be made, the sign-on goes ahead without a key.
    if (folder.startsWith(QLatin1String("/torveka")) || !QDir().mkpath(folder))
        return QString();
    // Narrowed before the key is written, so the file is made in a folder that is already the
    // user's own.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString file = folder + QStringLiteral("/workstation.ini");
    // The four programs of a workstation may start together: one makes the key.
    // (Not the settings file's own lock name: QSettings takes that one itself.)
    QLockFile lock(file + QStringLiteral(".making"));
    // Waits two seconds at most, so a lock held elsewhere delays the sign-on by no more than that.
    // The settings are opened only afterwards: a program that had to wait then finds the key the
    // first one stored and does not make a second.
    lock.tryLock(2000);
    // Declared after the lock and therefore destroyed before it, so whatever is still to be
    // written goes out while the lock is held.
    QSettings settings(file, QSettings::IniFormat);
    QString key = settings.value(QStringLiteral("WORKSTATION/KEY")).toString();
    // A missing key and one that has been damaged or edited are treated alike: a new one replaces
    // it.
    if (!plain.match(key).hasMatch()) {
        QByteArray bytes(16, Qt::Uninitialized);
        // The generator fills whole 32-bit words, so the sixteen bytes are passed as four of them.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        key = QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        settings.setValue(QStringLiteral("WORKSTATION/KEY"), key);
        // Writes the file now, because the permissions on the next line can only be set on a file
        // that exists.
        settings.sync();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
    return QStringLiteral(";WORKSTATION=") + key;
}

QString checkConnectString(const CheckSettings& s)
{
    // Values go by the ODBC rules: a password holding ";" or "{" must not end the value.
    using platform::quoteConnectValue;
    // Database and user are trimmed but the password is not, since blanks at its ends may belong
    // to it. The workstation key is missing on purpose of order: `Valid_User` adds it for the
    // sign-on call only.
    return QStringLiteral("Driver={") + s.driver + QStringLiteral("}") + QStringLiteral(";Server=")
           + serverConnectValue(s.driver, s.server) + QStringLiteral(";DATABASE=") + quoteConnectValue(vb::Trim(s.database))
           + QStringLiteral(";UID=") + quoteConnectValue(vb::Trim(s.uid)) + QStringLiteral(";PWD=")
           + quoteConnectValue(s.password) + legacyFillerKey(s.driver);
}

// ---- configuration -----------------------------------------------------------------

void resetConfigurationGlobals(LoginClass& login)
{
    // Covers everything that `applyConfigurationRow` can set. A code the server does not send then
    // keeps the default from here and not the value of an earlier connection; a new entry there
    // needs its reset here as well.
    login.m_logo1000.clear();
    login.m_authorisationLevel = 0;
    login.m_company.clear();
    login.m_reportCompany.clear();
    login.m_pswdLen = 0;
    login.m_productLength = 0;
    login.m_strictPassword.clear();
    g_bAlertPreview = false;
    g_bAutoReturnOneRow = false;
    g_sBondedPrefix.clear();
    g_nBondedPrefixLen = 0;
    g_bColourCoding = false;
    g_sCurrencyFormat = QStringLiteral("Standard");
    g_sEmailMethod.clear();
    g_sExcelTitleColour.clear();
    g_nGridRowHeight = 240;
    g_nExportFileFormat[0] = 0;
    g_nExportFileFormat[1] = 0;
    g_nKeyFieldLength = 0;
    g_nMinutesInactive = 0;
    g_sNumericFormat = QStringLiteral("Standard");
    g_bPrintQueue = false;
    g_bResizeForm = false;
    g_bResizeGrid = false;
    g_bShortPickAlert = false;
    g_bShortSuppliedAlert = false;
    // Already in use before any row is read: `Open_Check_Connection` gives this value to the
    // connection over which it fetches the configuration.
    g_nQueryTimeout = 1800;
    g_bTextToSpeech = false;
    g_sVolumeFormat = QStringLiteral("Standard");
}

namespace {

// Each row holds the code, whether the value must be a whole number, and the fallback. The codes
// must be spelt exactly as in `applyConfigurationRow`. Loading takes the fallback from here for
// AUTHORISATION, PASSWORD LENGTH and PRODUCT CFG; the other rows serve the check in
// `configValueProblem`.
constexpr NumericConfigEntry kNumericEntries[] = {
    {"AUTHORISATION", true, 0},
    {"DB_DISKSPACE_MIN_MB", true, 100},
    {"GRIDROWHEIGHT", true, 240},
    {"GST PERCENT", false, 0},
    {"INTERFACE_FILE_EXPORT_UNICODE", true, 0},
    {"KEY FIELD", true, 0},
    {"MINUTE INACTIVE", true, 0},
    // The login page's own minimum: a broken entry never lets shorter passwords in.
    {"PASSWORD LENGTH", true, 6},
    {"PRODUCT CFG", true, 0},
    {"SQL_QUERYTIMEOUT", true, 1800},
    {"TIME_DIFF", true, 30},
};

// A whole number stored for an entry that must hold one, or its fallback.
bool wholeNumberOrFallback(const QString& code, const QString& value, long* out)
{
    // True means the stored value was used. False means the fallback went into `*out`, which is
    // therefore set either way, and that the entry should be reported.
    if (wholeNumber(value, out))
        return true;
    const NumericConfigEntry* entry = numericConfigEntry(code);
    *out = entry ? entry->fallback : 0;
    return false;
}

} // namespace

bool menuStandsLeft()
{
    // The mere existence of the settings file picks the source; unlike in `readCheckSettings`, a
    // file without a useful entry does not lead on to the registry.
    const QString position =
        platform::fileExists(g_sIniFile)
            ? Read_INI_Setting(g_sIniFile, kDatabaseSection, QStringLiteral("MENUPOSITION"), QStringLiteral("LEFT"))
            : Get_Registry_Setting(g_sProfileName, kNetworkSection, QStringLiteral("MENUPOSITION"),
                                   QStringLiteral("LEFT"));
    // An exact comparison: "left" in small letters or any other word counts as not left.
    return position == u"LEFT";
}

const NumericConfigEntry* numericConfigEntry(const QString& code)
{
    // Gives a pointer into the constant table, valid for as long as the program runs and not to be
    // deleted. Null means that the code has no rule about numbers.
    for (const NumericConfigEntry& entry : kNumericEntries) {
        if (code == QLatin1String(entry.code))
            return &entry;
    }
    return nullptr;
}

QString configValueProblem(const QString& code, const QString& value)
{
    // An empty result means that the value is acceptable, which includes every value of a code
    // outside the table. "AUTHORISATION" with the value "x" gives "AUTHORISATION must be a whole
    // number.", while "GST PERCENT" only has to be numeric.
    const NumericConfigEntry* entry = numericConfigEntry(code);
    if (!entry)
        return QString();
    long whole = 0;
    const bool ok = entry->wholeNumber ? wholeNumber(value, &whole) : vb::IsNumeric(value);
    if (ok)
        return QString();
    return entry->wholeNumber ? QStringLiteral("%1 must be a whole number.").arg(code)
                              : QStringLiteral("%1 must be a number.").arg(code);
}

bool applyConfigurationRow(LoginClass& login, const QString& code, const QString& description,
                           const QString& value)
{
    // Most switches are on for a capital "Y" only, and every other value, also an empty one, turns
    // them off. A code without a branch below is passed over and still returns true, so the server
    // may hold entries this program does not use; false is kept for a number that had to be
    // replaced by its fallback.
    const bool yes = value == u"Y";
    if (code == u"1000BITMAP") {
        login.m_logo1000 = value;
    } else if (code == u"ALERT PREVIEW") {
        g_bAlertPreview = yes;
    } else if (code == u"AUTHORISATION") {
        return wholeNumberOrFallback(code, value, &login.m_authorisationLevel);
    } else if (code == u"AUTORTN_1ROW") {
        g_bAutoReturnOneRow = yes;
    } else if (code == u"BONDED PREFIX") {
        g_sBondedPrefix = value;
        // Set together with the prefix, so the two always agree.
        g_nBondedPrefixLen = short(value.size());
    } else if (code == u"COLOR_CODING") {
        g_bColourCoding = yes;
    } else if (code == u"COMPANY") {
        // The one entry that uses the description too: it becomes the company name, and the value
        // becomes the name for reports.
        login.m_company = description;
        login.m_reportCompany = value;
    } else if (code == u"CURRENCY FORMAT") {
        g_sCurrencyFormat = value;
    } else if (code == u"EMAIL_METHOD") {
        g_sEmailMethod = value;
    } else if (code == u"EXCELWSTITLECOLOR") {
        g_sExcelTitleColour = value;
    } else if (code == u"GRIDROWHEIGHT") {
        // A height of 0 may be stored here for a moment; `finishConfiguration` turns it into 240
        // after the last row.
        g_nGridRowHeight = vb::CLng(Text_To_Number(value));
    } else if (code == u"INTERFACE_FILE_EXPORT_UNICODE") {
        const long format = leadingNumber(value);
        // Only 0, -1 and -2 are let through: -2 stays -2, while 1 and -3 both become 0.
        g_nExportFileFormat[0] = short(format > 0 || format < -2 ? 0 : format);
    } else if (code == u"KEY FIELD") {
        g_nKeyFieldLength = leadingNumber(value);
    } else if (code == u"MINUTE INACTIVE") {
        g_nMinutesInactive = leadingNumber(value);
    } else if (code == u"NUMERIC FORMAT") {
        g_sNumericFormat = value;
    } else if (code == u"PASSWORD LENGTH") {
        return wholeNumberOrFallback(code, value, &login.m_pswdLen);
    } else if (code == u"PRINT_QUEUE_ENABLED") {
        g_bPrintQueue = yes;
    } else if (code == u"PRODUCT CFG") {
        return wholeNumberOrFallback(code, value, &login.m_productLength);
    } else if (code == u"RESIZE_FORM_ENABLED") {
        // This switch and the next accept a small "y" as well.
        g_bResizeForm = value.toUpper() == u"Y";
    } else if (code == u"RESIZE_GRID_ENABLED") {
        g_bResizeGrid = value.toUpper() == u"Y";
    } else if (code == u"SHORT PICK") {
        // The two short alerts can be switched on by "Y" or by "1".
        g_bShortPickAlert = yes || value == u"1";
    } else if (code == u"SHORT SUPPLIED") {
        g_bShortSuppliedAlert = yes || value == u"1";
    } else if (code == u"SQL_QUERYTIMEOUT") {
        const long seconds = leadingNumber(value);
        // Anything under 600 counts as unset: "900" gives 900, but "300" gives 1800, and so does a
        // text without a number, which reads as 0.
        g_nQueryTimeout = seconds < 600 ? 1800 : seconds;
    } else if (code == u"STRICT PASSWORD") {
        login.m_strictPassword = value;
    } else if (code == u"TEXT2SPEECH") {
        g_bTextToSpeech = yes;
    } else if (code == u"USERSORELEASE") {
        // Fills the second slot of the array whose first slot belongs to
        // INTERFACE_FILE_EXPORT_UNICODE: -1 for "Y", otherwise 0.
        g_nExportFileFormat[1] = short(yes ? -1 : 0);
    } else if (code == u"VOLUME FORMAT") {
        g_sVolumeFormat = value;
    }
    return true;
}

void finishConfiguration()
{
    // Repairs what a row may have overwritten. A NUMERIC FORMAT row with an empty value, for
    // instance, has replaced the default "Standard" by nothing, so this has to run after the last
    // row and not before the first.
    if (g_nGridRowHeight == 0)
        g_nGridRowHeight = 240;
    if (g_sNumericFormat.isEmpty())
        g_sNumericFormat = QStringLiteral("Standard");
    if (g_sVolumeFormat.isEmpty())
        g_sVolumeFormat = QStringLiteral("Standard");
    if (g_sCurrencyFormat.isEmpty())
        g_sCurrencyFormat = QStringLiteral("Standard");
    if (g_nQueryTimeout < 600)
        g_nQueryTimeout = 1800;
}

// ---- folders -----------------------------------------------------------------------

QString resolveFolder(const QString& configured, const QString& iniFile, const QString& iniKey,
                      const QString& profile, const QString& registryValue, const QString& lastResort)
{
    // Only the configured folder is tested for existence. Entries from the settings file and the
    // registry are taken as they stand.
    QString folder = Folder_If_Exists(configured);
    if (folder.isEmpty())
        folder = Read_INI_Setting(iniFile, QStringLiteral("APPLICATION_PATH"), iniKey, QString());
    // The configured folder is handed over as the default, so one that was turned down above can
    // still come back here, ahead of `lastResort`.
    if (folder.isEmpty())
        folder = Get_Registry_Setting(profile, QStringLiteral("Application Paths"), registryValue, configured);
    if (folder.isEmpty())
        folder = lastResort;
    return folder;
}

// ---- the login object --------------------------------------------------------------

Login* login()
{
    // Null while no `Login` object exists, so callers have to test it.
    return currentLogin();
}

void Login::setOpener(Opener open)
{
    // Applies to connections opened from now on. Passing an empty function brings the platform's
    // own opening back.
    opener() = std::move(open);
}

Login::Login()
{
    // The newest object becomes the current one, also when an older one still exists.
    currentLogin() = this;
    m_page = new frmLogin;
    // Needs `g_sProfileName` to be set already, and has to precede `fillPageFromSettings`, which
    // looks for this file.
    g_sIniFile = platform::joinPath(platform::programFolder(), g_sProfileName + QStringLiteral(".INI"));
    // Each installation keeps its print-outs apart from another's of the same user.
    platform::report::setPrintoutInstallation(platform::localPath(g_sIniFile));
    fillPageFromSettings();
}

Login::~Login()
{
    // Leaves the pointer alone when a later `Login` has taken over in the meantime.
    if (currentLogin() == this)
        currentLogin() = nullptr;
    // The pointer may be null by now; deleting null does nothing.
    delete m_page.data();
}

void Login::fillPageFromSettings()
{
    QString user;
    QString password;
    // Both arguments must be given: a user ID without a password, or the reverse, is ignored and
    // the stored settings are used. The first source that applies supplies both values, so they
    // are never mixed.
    if (!g_sCmdArg2.isEmpty() && !g_sCmdArg3.isEmpty()) {
        user = g_sCmdArg2;
        password = g_sCmdArg3;
    } else if (platform::fileExists(g_sIniFile)) {
        user = Read_INI_Setting(g_sIniFile, QStringLiteral("DEBUG"), QStringLiteral("USER_ID"), QString());
        password = Read_INI_Setting(g_sIniFile, QStringLiteral("DEBUG"), QStringLiteral("PASSWORD"), QString());
    } else {
        user = Get_Registry_Setting(g_sProfileName, QStringLiteral("Debug"), QStringLiteral("User ID"), QString());
        password = Get_Registry_Setting(g_sProfileName, QStringLiteral("Debug"), QStringLiteral("Password"), QString());
    }
    m_page->fillIn(user, password);
}

frmLogin* Login::page()
{
    // A page closed by a good sign-on comes back fresh, with empty boxes.
    if (!m_page || m_page->Unloaded())
        m_page = new frmLogin;
    return m_page;
}

QString Login::lastCallText() const
{
    // The stored call contains the enciphered password, so it leaves the object only in masked
    // form.
    return framework::maskSecrets(m_lastCall);
}

void Login::endProgram()
{
    // Set first, because the code after this call may still run: `Sign_On` tests the flag and
    // stops instead of working on without a database.
    m_ended = true;
    platform::ui().exitProgram(1);
}

bool Login::Established_Connection()
{
    return Open_Check_Connection();
}

void Login::Show_Page()
{
    // Refused tries are counted anew for each showing of the page.
    m_attempts = 0;
    m_connected = false;
    page()->ShowModal();
}

// ---- the check connection ------------------------------------------------------------

bool Login::checkConnectionError(const platform::DbError& error, const QString& stepLabel)
{
    // Answers true when the caller should repeat the step, and false after the message has been
    // shown and the program told to end. Only a failed connection is worth repeating; a cancelled
    // one and every other error end at once.
    framework::NormalCursor pointer;
    const QString loginError = g_sAppTitle + QStringLiteral(" - Login Error");
    if (error.number == platform::kErrConnectCancelled) {
        platform::ui().msgBox(QStringLiteral("Invalid Registry / ODBC Connection Setup. Contact System Administrator"),
                              platform::vbCritical, g_sAppTitle);
    } else if (error.number == platform::kErrOdbcConnectFailed) {
        // The count starts at 1 in `Open_Check_Connection`: the first failure makes it 2 and asks
        // for another try, the second makes it 3 and ends the program. Opening and both queries
        // share this count.
        ++m_retry;
        if (m_retry < 3)
            return true;
        platform::ui().msgBox(QStringLiteral("Error # ") + QString::number(error.number) + kCR + description(error) + kCR
                                  + QStringLiteral("Invalid ODBC Connectivity"),
                              platform::vbOKOnly, loginError);
    } else {
        platform::ui().msgBox(QStringLiteral("Error # ") + QString::number(error.number) + kCR + description(error)
                                  + QStringLiteral(" (") + stepLabel + u')',
                              platform::vbOKOnly, loginError);
    }
    endProgram();
    return false;
}

bool Login::Open_Check_Connection()
{
    // Starting at 1 and not 0 allows one repeat in all; `Valid_User` starts at 0 and allows two.
    m_retry = 1;
    bool result = false;

    const CheckSettings settings = readCheckSettings(g_sIniFile, g_sProfileName);
    // Kept beyond this call: `Valid_User` needs the driver, and `Open_Main_Database` needs driver,
    // server and database again. The user and password are those of the check account until that
    // method replaces them.
    m_driver = settings.driver;
    m_serverIp = settings.server;
    m_databaseName = settings.database;
    m_databaseUid = settings.uid;
    setDatabase_Pswd(settings.password);
    m_checkConnect = checkConnectString(settings);
    // Must come before the timeout is set and the rows are read below, as both build on these
    // defaults.
    resetConfigurationGlobals(*this);

    // The lambda `run` captures this by reference, so giving it a new text before each query is
    // enough for an error message to name the right step.
    QString label = QStringLiteral("DBEngine.OpenDatabase");
    std::unique_ptr<platform::Connection> db;
    for (;;) {
        platform::DbError error;
        db = openConnection(m_checkConnect, &error);
        if (db)
            break;
        if (!checkConnectionError(error, label))
            return false;
    }
    // The configuration has not been read yet, so this is the default of 1800 from the reset.
    db->SetQueryTimeout(int(g_nQueryTimeout));

    // Runs one query, repeating it as the error handler says.
    auto run = [&](const QString& text) -> std::unique_ptr<platform::Recordset> {
        for (;;) {
            platform::DbError error;
            auto rs = db->OpenRecordset(text, &error);
            if (rs)
                return rs;
            if (!checkConnectionError(error, label))
                return nullptr;
        }
    };

    label = QStringLiteral("StdLogin.OpenRecordset");
    auto rs = run(kDateQuery);
    if (!rs) {
        db->Close();
        return false;
    }
    // The result of the whole method rests on this row alone. Without it the configuration is
    // still loaded, but the caller is told false.
    if (rs->RecordCount() > 0) {
        m_serverDate = rs->Text(QStringLiteral("Server_Date"));
        result = true;
    }
    rs->Close();

    label = QStringLiteral("StdLogin.OpenRecordset 2");
    rs = run(kConfigQuery);
    if (!rs) {
        db->Close();
        return false;
    }
    // No configuration row sets the suffix, so it is one character long after every load.
    g_sPalletSuffix = QStringLiteral("0");
    g_nPalletSuffixLen = short(g_sPalletSuffix.size());
    // A value that must be a number and is none does not keep the program from starting:
    // the entry's fallback is used, and the person starting it learns what to correct.
    QStringList unusable;
    // An empty record set is no error: the loop does not run and the defaults stay in force.
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString code = rs->Text(QStringLiteral("Cfg_Code"));
        const QString value = rs->Text(QStringLiteral("cfg_value"));
        if (!applyConfigurationRow(*this, code, rs->Text(QStringLiteral("cfg_description")), value)) {
            const NumericConfigEntry* entry = numericConfigEntry(code);
            // All three texts go into one `arg` call, which replaces them in a single pass, so a
            // "%3" inside a stored value is shown as it is. A PASSWORD LENGTH of "abc" is listed
            // as: PASSWORD LENGTH = "abc" (6 is used).
            unusable << QStringLiteral("%1 = \"%2\" (%3 is used)")
                            .arg(code, value, QString::number(entry ? entry->fallback : 0));
        }
    }
    finishConfiguration();
    if (!unusable.isEmpty()) {
        framework::NormalCursor pointer;
        platform::ui().msgBox(QStringLiteral("These configuration entries must hold a number and do not:")
                                  + kCrLf + kCrLf + unusable.join(kCrLf) + kCrLf + kCrLf
                                  + QStringLiteral("Please correct them in the system configuration."),
                              platform::vbExclamation, g_sAppTitle);
    }
    rs->Close();
    db->Close();
    return result;
}

// ---- the sign-on -----------------------------------------------------------------------

bool Login::signOnError(const platform::DbError& error)
{
    // The counterpart of `checkConnectionError` for the sign-on, with the same meaning of its
    // answer. `Valid_User` also calls it with errors it makes up itself, such as a missing row;
    // these are not connection failures, so they always end the program and the answer can be
    // ignored.
    framework::NormalCursor pointer;
    const QString loginError = g_sAppTitle + QStringLiteral(" - Login Error");
    if (error.number == platform::kErrOdbcConnectFailed) {
        // Counted from 0, so the first and second failure ask for another try and the third ends
        // the program. Opening the connection and running the call share the count.
        ++m_retry;
        if (m_retry < 3)
            return true;
        platform::ui().msgBox(QStringLiteral("Error # ") + QString::number(error.number) + kCrLf + description(error)
                                  + kCrLf + QStringLiteral("Invalid ODBC Connectivity"),
                              platform::vbOKOnly, loginError);
    } else {
        QString text = QStringLiteral("Error Logging In. Please contact administrator. Program aborting...") + kCrLf
                       + kCrLf + QStringLiteral("Error # ") + QString::number(error.number) + kCrLf + description(error)
                       + kCrLf + kCrLf + QStringLiteral("LoginClass.Valid_User");
        // The support user sees the call, never its password argument.
        if (User_ID() == kSupportUser)
            text += QStringLiteral(" (") + framework::maskSecrets(m_lastCall) + u')';
        platform::ui().msgBox(text, platform::vbOKOnly, loginError);
    }
    endProgram();
    return false;
}

bool Login::Valid_User()
{
    // The checks that need no server come first. Failing one of them returns false without adding
    // to `m_attempts`, which counts only refusals by the server.
    m_retry = 0;
    m_lastCall.clear();

    if (User_ID().size() < 2) {
        QApplication::beep();
        platform::ui().msgBox(QStringLiteral("User ID cannot be less than 2 characters"), platform::vbCritical,
                              g_sAppTitle);
        return false;
    }
    // The minimum comes from the PASSWORD LENGTH entry, so `Open_Check_Connection` must have run
    // before.
    if (User_Pswd().size() < Pswd_Len()) {
        platform::ui().msgBox(QStringLiteral("Password cannot be less than ") + QString::number(Pswd_Len())
                                  + QStringLiteral(" characters"),
                              platform::vbCritical, g_sAppTitle);
        return false;
    }
    m_cipher = Cipher_Text(User_ID(), User_Pswd());
    if (m_cipher.isEmpty()) {
        // Without the installation's cipher filler no password can be checked.
        platform::ui().msgBox(framework::cipherSettingsProblem(), platform::vbCritical, g_sAppTitle);
        return false;
    }

    // Declared outside the block because the answer is read after the wait cursor is gone. Its
    // connection outlives the block as well, in `m_signOnCheck`.
    std::unique_ptr<platform::Recordset> rs;
    {
        framework::WaitCursor hourglass;
        const QString sep = QStringLiteral(", ");
        // The arguments go by position: user ID, enciphered password, program module, "FULL",
        // computer name and release. The text is stored before it is run, so that an error message
        // can show it.
        m_lastCall = QStringLiteral("login_checks ") + c(User_ID()) + sep + c(m_cipher) + sep + c(g_sAppModule) + sep
                     + c(QStringLiteral("FULL")) + sep + c(g_sComputerName) + sep + c(g_sRelease);

        std::unique_ptr<platform::Connection> db;
        for (;;) {
            platform::DbError error;
            // The workstation key is joined on here and not stored in `m_checkConnect`, which
            // `Open_Main_Database` uses again with the session key in its place.
            db = openConnection(m_checkConnect + workstationKeyPart(m_driver), &error);
            if (db)
                break;
            if (!signOnError(error))
                return false;
        }
        for (;;) {
            platform::DbError error;
            // A repeat sends the same call over the connection that is already open.
            rs = db->OpenRecordset(m_lastCall, &error);
            if (rs)
                break;
            if (!signOnError(error)) {
                db->Close();
                return false;
            }
        }
        // Closed by the sign-on once the main connection stands: on the embedded server
        // the last connection to close empties the installation's journal (WAL) into the
        // file, syncs both and deletes the journal, which the main connection then makes
        // again, a few milliseconds of disk waits for nothing.
        m_signOnCheck = std::move(db);
    }

    // A refusal also comes as a row with a status, so no row at all is a fault of the call and
    // ends the program.
    if (rs->RecordCount() == 0) {
        signOnError({kErrNoCurrentRecord, QStringLiteral("No current record."), QString(), 0});
        return false;
    }
    // A status that is no whole number is an error like any other, never a valid sign-on.
    long status = 0;
    if (!wholeNumber(rs->Fields(QStringLiteral("sqlstatus")), &status)) {
        rs->Close();
        signOnError({kErrTypeMismatch, QStringLiteral("Type mismatch"), QString(), 0});
        return false;
    }
    // A negative status is a refusal, 0 and above an acceptance. Among the accepted, 1 asks for a
    // new password and 100 marks a first installation.
    m_signOnStatus = int(status);
    m_changePassword = m_signOnStatus == 1;
    bool answer = false;
    // The session the server opened: every later call of this sign-on acts in it.
    m_sessionToken = m_signOnStatus >= 0 ? rs->Text(QStringLiteral("session_token")).trimmed() : QString();
    if (m_signOnStatus >= 0) {
        m_serverDate = rs->Text(QStringLiteral("Today"));
        // For a first installation the cipher, user group and access level are not read;
        // `Create_Default_Administrators` makes the cipher itself.
        if (m_signOnStatus != 100) {
            // Holds the database password enciphered; `Open_Main_Database` deciphers it with the
            // password the user typed.
            m_cipherKey = rs->Text(QStringLiteral("Cipher"));
            setUser_Group(rs->Text(QStringLiteral("User_Group")));
            long access = 0;
            if (!wholeNumber(rs->Fields(QStringLiteral("Access")), &access)) {
                rs->Close();
                signOnError({kErrTypeMismatch, QStringLiteral("Type mismatch"), QString(), 0});
                return false;
            }
            m_accessLvl = access;
        }
        answer = true;
    } else {
        const QString message = rs->Text(QStringLiteral("sqlmsg"));
        platform::ui().msgBox(message, platform::vbCritical, g_sAppTitle);
        // A refusal with -100 shows its message like the others but does not use up one of the
        // user's tries.
        if (m_signOnStatus != -100)
            ++m_attempts;
        // With both cleared, calling again without new entries stops at the length check above and
        // does not repeat the refused call.
        setUser_ID(QString());
        setUser_Pswd(QString());
        m_connected = false;
    }
    rs->Close();
    return answer;
}

namespace {

// The check connection as the shared database while it lasts; the shared database and its
// connection string as they were afterwards.
class ShareCheckConnection {
public:
    explicit ShareCheckConnection(const QString& checkConnect) : keptConnect_(g_sConnectString)
    {
        // An existing shared connection is left as it is, and since `shared_` stays false the
        // destructor will not touch it either.
        if (g_oDatabase)
            return;
        platform::DbError error;
        if (auto check = openConnection(checkConnect, &error)) {
            g_oDatabase = std::move(check);
            g_sConnectString = checkConnect;
            shared_ = true;
        }
    }
    ~ShareCheckConnection()
    {
        if (!shared_)
            return;
        // Tested again because code run in between may have released the shared connection itself.
        if (g_oDatabase) {
            g_oDatabase->Close();
            g_oDatabase.reset();
        }
        g_sConnectString = keptConnect_;
    }
    // A copy would close the shared connection when it is destroyed, while the first object still
    // counts on it.
    ShareCheckConnection(const ShareCheckConnection&) = delete;
    ShareCheckConnection& operator=(const ShareCheckConnection&) = delete;

private:
    QString keptConnect_;
    bool shared_ = false;
};

} // namespace

QString Login::sessionKey() const
{
    // Without a token the connection string gets no key at all, not an empty one. Otherwise the
    // part starts with ";" and can be appended directly.
    if (m_sessionToken.isEmpty())
        return QString();
    return QStringLiteral(";SESSION=") + platform::quoteConnectValue(m_sessionToken);
}

bool Login::Sign_On()
{
    m_connected = false;
    const bool valid = Valid_User();
    // Does nothing when the connection is already gone, so it can be called on both paths, early
    // and after the main connection.
    auto closeCheck = [this] {
        if (m_signOnCheck) {
            m_signOnCheck->Close();
            m_signOnCheck.reset();
        }
    };
    // A first installation's configuration screen may stand a long while: nothing waits
    // open behind it.
    if (!valid || m_signOnStatus == 100)
        closeCheck();
    if (!valid)
        return false;
    m_connected = true;
    // Reports nothing back; a failure shows only in `m_ended`, which is tested as soon as the
    // check connection is closed.
    Open_Main_Database();
    closeCheck();
    if (m_ended)
        return false;
    if (m_signOnStatus != 100)
        return true;
    // Comes after `Open_Main_Database` because it enciphers the database password and runs its
    // calls through `ExecuteSQL`.
    Create_Default_Administrators();
    platform::ui().msgBox(
        QStringLiteral("Thank you for selecting Torveka ZEV. ") + kCrLf + kCrLf
            + QStringLiteral("The User ID and Password you have just entered has been granted FULL ACCESS rights to "
                             "the application. ")
            + kCrLf + QStringLiteral("A secondary User ID 'CHECKER' has also been created with the same Password. ")
            + kCrLf + QStringLiteral("You must now re-Login to the system to activate the IDs"),
        platform::vbInformation, g_sAppTitle);
    return true;
}

void Login::Open_Main_Database()
{
    // With status 100 the server sent no cipher, so this method leaves the database password read
    // from the settings in place. In every other case it is deciphered below.
    if (m_signOnStatus == 100) {
        // A first installation: the system configuration screen comes first, over the
        // check account. Until the main connection exists, its calls and those of the
        // screen framework (field access, captions) go over the check connection, which
        // is open: no call may find the shared database missing and report it lost.
        if (QWidget* config = forms::defaultInstance(QStringLiteral("frmSystemConfig"))) {
            // Lives to the end of this block, so the check connection is taken out of the shared
            // place again before the main one is opened. The session key lets the screen's calls
            // act in the session just opened.
            ShareCheckConnection shared(m_checkConnect + sessionKey());
            // A window of its own, modal over the login page, not a screen of the main window.
            config->setWindowModality(Qt::ApplicationModal);
            if (framework::Form* form = framework::asForm(config))
                form->Load();
            platform::ui().showModal(config);
        }
    } else {
        // Has to happen before the connection string is put together, which reads the result back
        // through `Database_Pswd`.
        setDatabase_Pswd(Decipher_Text(User_Pswd(), Cipher_Key()));
    }

    QString dsn;
    if (platform::fileExists(g_sIniFile)) {
        dsn = Read_INI_Setting(g_sIniFile, kDatabaseSection, QStringLiteral("DATABASE_DSN"), QStringLiteral("ZEV_USER"));
        // Replaces the user of the check account: from here on `m_databaseUid` is the account of
        // the main connection.
        m_databaseUid =
            Read_INI_Setting(g_sIniFile, kDatabaseSection, QStringLiteral("DATABASE_UID"), QStringLiteral("warehousedbo"));
    } else {
        dsn = Get_Registry_Setting(g_sProfileName, kNetworkSection, QStringLiteral("Database DSN"), QString());
        m_databaseUid = Get_Registry_Setting(g_sProfileName, kNetworkSection, QStringLiteral("Database UID"), QString());
    }
    // The DSN is only kept as the server's name. The connection string below does not use it but
    // names driver and server directly.
    m_serverName = dsn;
    g_bMenuLeft = menuStandsLeft();

    using platform::quoteConnectValue;
    // Driver, server and database are the ones the check connection used; user and password are
    // new. The password is not trimmed, and the session key comes last because it brings its own
    // ";" or is empty.
    g_sConnectString = QStringLiteral("DRIVER={") + m_driver + QStringLiteral("}") + QStringLiteral(";SERVER=")
                       + serverConnectValue(m_driver, m_serverIp) + QStringLiteral(";DATABASE=")
                       + quoteConnectValue(vb::Trim(m_databaseName)) + QStringLiteral(";UID=")
                       + quoteConnectValue(vb::Trim(m_databaseUid)) + QStringLiteral(";PWD=")
                       + quoteConnectValue(Database_Pswd()) + sessionKey();
    platform::DbError error;
    auto db = openConnection(g_sConnectString, &error);
    if (!db) {
        QString detail = description(error);
        // An empty password means that deciphering gave nothing, so the text about the cipher
        // settings explains more than the server's error.
        if (Database_Pswd().isEmpty())
            detail = framework::cipherSettingsProblem();
        Show_Message(QStringLiteral("Unable to open the database: the server password is invalid."), detail,
                     platform::vbCritical);
        endProgram();
        return;
    }
    g_oDatabase = std::move(db);
    // The timeout from the configuration is used for the check connection only; the main one is
    // set to 0.
    g_oDatabase->SetQueryTimeout(0);

    m_executables = platform::programFolder();
    // `member` points at the field of this object to fill. `code` does double duty, as the name of
    // the system configuration entry and as the key in the settings file.
    struct FolderRule {
        QString* member;
        const char* code;
        const char* registryValue;
        const char* lastResort;
    };
    const FolderRule rules[] = {
        {&m_dataPath, "DATAPATH", "Data", ".\\Data"},
        {&m_imagePath, "IMAGEPATH", "Image", ".\\Image"},
        {&m_helpPath, "HELPPATH", "Help", ".\\Help"},
        {&m_reportPath, "REPORTPATH", "Reports", ".\\Reports"},
    };
    // For DATAPATH the order is: the configured folder if it exists, DATAPATH under
    // APPLICATION_PATH in the settings file, "Data" in the registry, and at last ".\Data".
    for (const FolderRule& rule : rules) {
        const QString code = QString::fromLatin1(rule.code);
        const QString configured = Get_System_Config_Value(code, QString()).toString();
        *rule.member = resolveFolder(configured, g_sIniFile, code, g_sProfileName,
                                     QString::fromLatin1(rule.registryValue), QString::fromLatin1(rule.lastResort));
    }
}

void Login::Create_Default_Administrators()
{
    framework::WaitCursor hourglass;
    const QString sep = QStringLiteral(", ");
    m_cipher = Cipher_Text(User_ID(), User_Pswd());
    // The reverse of the deciphering in `Open_Main_Database`: the database password, lengthened by
    // sixteen blanks, is enciphered with the user's password. One text serves both user IDs
    // because they share that password.
    m_cipherKey = Cipher_Text(Database_Pswd() + QString(16, u' '), User_Pswd());
    // Builds both calls, so that the two users differ in nothing but their ID and their own
    // cipher.
    auto call = [&](const QString& user, const QString& cipher) {
        return QStringLiteral("default_administrators  ") + c(user) + sep + c(cipher) + sep + c(m_cipherKey) + sep
               + Sql_Value(40, QStringLiteral("N")) + QStringLiteral(", '{SYSTEM}' ");
    };
    m_lastCall = call(User_ID(), m_cipher);
    if (auto rs = ExecuteSQL(m_lastCall))
        rs->MoveLast();
    // The user ID is part of what is enciphered, so CHECKER needs a cipher of its own although the
    // password is the same. This call is made whatever the first one returned.
    m_lastCall = call(kCheckerUser, Cipher_Text(kCheckerUser, User_Pswd()));
    if (auto rs = ExecuteSQL(m_lastCall))
        rs->Close();
}

} // namespace shell
