/*
 * Asks the database about the signed-on user, checks program version, access and disk space, and
 * converts check-box values to stored flags. Each query is a call built as text and run through
 * firstRow, which hands back an open recordset or null, so a failed call and an empty answer look
 * alike to the callers. Whoever receives a recordset reads its columns first and then closes it.
 * The access and version checks read their status through readStatus and refuse when it says
 * nothing. Get_User_Resize_Setting also changes the global scaling and colour settings.
 */
#include "framework/UserQueries.h"

#include "controls/Control.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "platform/VersionInfo.h"

#include <QWidget>
#include <cmath>
#include <limits>

namespace {

const QString kC = QStringLiteral("C");
const QString kSep = QStringLiteral(", ");

// Needs g_oLogin to be set, so the queries that name the user can run only once the login object
// exists.
QString userId()
{
    return g_oLogin->User_ID();
}

// The first row of a query, or nullptr when the call failed (already reported and
// logged) or answered no row.
std::unique_ptr<platform::Recordset> firstRow(const QString& text)
{
    auto rs = ExecuteSQL(text);
    if (!rs)
        return nullptr;
    // An empty answer is closed here, because the caller gets null and has nothing left to close.
    if (rs->RecordCount() == 0) {
        rs->Close();
        return nullptr;
    }
    return rs;
}

// One column of the first row as text (a null as empty); `fallback` without a row.
QString firstText(const QString& text, const QString& column, const QString& fallback = QString())
{
    auto rs = firstRow(text);
    if (!rs)
        return fallback;
    const QString value = rs->Text(column);
    rs->Close();
    return value;
}

// A value read as a whole number, half to even: a leading number of a text, 0 for a
// null or a text without one; values beyond the range of a long are clamped.
long wholeNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok || value.typeId() == QMetaType::QString)
        number = vb::Val(value.toString());
    if (!std::isfinite(number))
        return 0;
    number = vb::Round(number, 0);
    constexpr double lo = double(std::numeric_limits<long>::min());
    constexpr double hi = double(std::numeric_limits<long>::max());
    // The limits are compared as doubles before the cast, since converting a double outside the
    // range of long is undefined. With a 64-bit long, hi rounds up to 2^63, so the test has to be
    // >= and not >.
    if (number <= lo)
        return std::numeric_limits<long>::min();
    if (number >= hi)
        return std::numeric_limits<long>::max();
    return long(number);
}

// The first row's `sqlstatus` read as a whole number; false when it is missing, null or
// no number, so that a reply that says nothing never counts as a yes.
bool readStatus(const platform::Recordset& rs, int* status)
{
    const QVariant value = rs.Fields(QStringLiteral("sqlstatus"));
    if (value.isNull() || !value.isValid() || !vb::IsNumeric(value))
        return false;
    *status = StatusRow::toStatus(value);
    return true;
}

QString profileCall()
{
    return QStringLiteral("get_user_profile ") + Sql_Value(userId(), kC);
}

} // namespace

namespace framework {

// Check_Program_Version sends this text to the server; major 5, minor 2 and comments "118" give
// "5.2.118".
QString programVersionText()
{
    const platform::VersionInfo& v = platform::versionInfo();
    return QString::number(v.major) + u'.' + QString::number(v.minor) + u'.' + v.comments;
}

} // namespace framework

long Get_Group_Access_Level(const QString& group)
{
    long level = 10;
    if (auto rs = firstRow(QStringLiteral("user_group_get ") + Sql_Value(group, kC))) {
        level = wholeNumber(rs->Fields(QStringLiteral("access_level")));
        rs->Close();
        if (level == 0)
            level = group == QLatin1String("Default Admin") ? 50 : 10;
    }
    return level;
}

QString Get_Group_Name(const QString& group)
{
    return firstText(QStringLiteral("user_group_get ") + Sql_Value(group, kC), QStringLiteral("Group_Name"));
}

QString Get_Language_Description(const QString& language)
{
    return firstText(QStringLiteral("get_language ") + Sql_Value(language, kC), QStringLiteral("Description"));
}

QString Get_User_Name(const QString& userIdArgument)
{
    return firstText(profileCall(), QStringLiteral("UserName"), userIdArgument);
}

QString Get_User_Warehouse()
{
    return firstText(profileCall(), QStringLiteral("Warehouse"));
}

QString Get_User_Parameter(const QString& code)
{
    return firstText(QStringLiteral("parameter_get ") + Sql_Value(code, kC) + kSep + Sql_Value(userId(), kC),
                     QStringLiteral("param_value"));
}

long Get_Current_User_Count()
{
    long count = 0;
    if (auto rs = firstRow(QStringLiteral("user_login_count_get"))) {
        count = wholeNumber(rs->Fields(QStringLiteral("User_Count")));
        rs->Close();
    }
    // A failed call or an answer of 0 still counts as one user.
    return std::max(count, 1L);
}

bool Authorise_User_Access_Entity(const QString& kind, const QString& code, const QString& subCode)
{
    // A failed call, an empty answer or an unreadable status refuses without a message from here;
    // the server's message appears only for a readable status other than 0.
    auto rs = firstRow(QStringLiteral("authorise_user_access_entity ") + Sql_Value(kind, kC) + kSep
                       + Sql_Value(userId(), kC) + kSep + Sql_Value(code, kC) + kSep + Sql_Value(subCode, kC));
    if (!rs)
        return false;
    int status = 0;
    const bool haveStatus = readStatus(*rs, &status);
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    rs->Close();
    if (!haveStatus)
        return false;
    if (status == 0)
        return true;
    Show_Message(message, QString(), platform::vbCritical);
    return false;
}

void Check_Database_Disk_Space()
{
    auto rs = firstRow(QStringLiteral("sql_database_vs_diskspace_check "));
    if (!rs)
        return;
    const StatusRow row = StatusRow::read(*rs);
    rs->Close();
    // Only a negative status warns; zero, a positive status and a check that could not run stay
    // silent.
    if (row.sqlstatus < 0)
        Show_Message(row.sqlmsg, row.sqlmsg2, platform::vbCritical);
}

bool Check_Program_Version()
{
    const QString version = framework::programVersionText();
    auto rs = firstRow(QStringLiteral("exe_version_check ") + Sql_Value(version, kC) + kSep
                       + Sql_Value(userId(), kC));
    if (!rs)
        return false;
    // The question below comes up only for a readable status other than 0. Without one the answer
    // is false, and the user is not offered the choice to continue.
    int status = 0;
    const bool haveStatus = readStatus(*rs, &status);
    const QString databaseVersion = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    if (!haveStatus)
        return false;
    if (status == 0)
        return true;

    const QString cr = QStringLiteral("\r");
    const QString prompt = Translate(QStringLiteral("Version of TORVEKA ZEV program does not match database."))
        + cr + cr + Translate(QStringLiteral("Program : ")) + version + cr
        + Translate(QStringLiteral("Database: ")) + databaseVersion + cr + cr
        + Translate(QStringLiteral("Running mis-match version may result in data error.")) + cr + cr
        + Translate(QStringLiteral("Click OK to continue, else CANCEL to exit"));
    framework::NormalCursor pointer;
    return platform::ui().msgBox(prompt, platform::vbOKCancel, g_sAppTitle) == platform::vbOK;
}

// The side effects below happen whatever `kind` says: an unknown kind returns an empty text but
// still applies the profile's scaling and colour.
QString Get_User_Resize_Setting(const QString& kind)
{
    auto rs = firstRow(profileCall());
    if (!rs)
        return QString();
    const QString resizeForm = rs->Text(QStringLiteral("Resize_Form"));
    const QString resizeGrid = rs->Text(QStringLiteral("Resize_Grid"));
    const QString resizeMenu = rs->Text(QStringLiteral("Resize_Menu"));
    const QVariant backColor = rs->Fields(QStringLiteral("back_color"));
    rs->Close();

    QString result;
    if (kind == QLatin1String("RESIZE_FORM"))
        result = resizeForm;
    else if (kind == QLatin1String("RESIZE_GRID"))
        result = resizeGrid;
    else if (kind == QLatin1String("RESIZE_MENU"))
        result = resizeMenu;

    // The profile switches scaling on for its user, never off.
    if (!g_bResizeForm)
        g_bResizeForm = resizeForm == QLatin1String("Y");
    if (!g_bResizeGrid)
        g_bResizeGrid = resizeGrid == QLatin1String("Y");

    // A null or a text without a number keeps the present colour. The range takes in both the
    // signed and the unsigned reading of 32 bits, so -2147483633 and 2147483663 both reach the
    // tool bar as 0x8000000F.
    if (!backColor.isNull() && vb::IsNumeric(backColor)) {
        const double colour = vb::Round(vb::CDbl(backColor), 0);
        // A colour number is 32 bits wide; anything else is no colour.
        if (colour >= double(std::numeric_limits<qint32>::min())
            && colour <= double(std::numeric_limits<quint32>::max())) {
            g_nBackColour = long(colour);
            if (QWidget* pane = mainWindowChild(QStringLiteral("tbrOptions")))
                controls::setBackColor(pane, controls::OleColor(quint32(qint64(colour))));
        }
    }

    // Runs whether grid scaling was on before or was switched on just now; otherwise the grid
    // factors keep their values.
    if (g_bResizeGrid) {
        g_dGridRowScale = g_dScaleY;
        g_dGridColScale = g_dScaleX;
    }
    return result;
}

// The match is exact, so "y", "Y " and an empty text give 0.
int Is_Y(const QString& text)
{
    return text == QLatin1String("Y") ? 1 : 0;
}

int Is_Y_Or_1(const QString& text)
{
    return text == QLatin1String("Y") || text == QLatin1String("1") ? 1 : 0;
}

// A greyed box (2) is stored as "N" and so comes back through Is_Y as unchecked.
QString Check_To_YN(int value)
{
    return value == 1 ? QStringLiteral("Y") : QStringLiteral("N");
}

// vb::Trim removes spaces only, so a text holding just a tab or a line break counts as not blank.
bool Not_Blank(const QString& text)
{
    return !vb::Trim(text).isEmpty();
}
