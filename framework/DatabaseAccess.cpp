#include "framework/DatabaseAccess.h"
#include "framework/DatabaseTexts.h"

#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

const QChar kCR(u'\r');

// Trim, as the VB run-time does, removes blanks only; tabs and line breaks count as content.
bool isBlank(const QString& text)
{
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

void yieldToEvents()
{
    if (QCoreApplication::instance())
        vb::DoEvents();
}

// The connection takes the time-out as a 16-bit value; a configured value beyond it
// would overflow, so it is held at the largest the connection accepts.
int queryTimeout16()
{
    const long value = g_nQueryTimeout;
    if (value < 0)
        return 0;
    return value > std::numeric_limits<qint16>::max() ? std::numeric_limits<qint16>::max()
                                                      : int(value);
}

QString executeSqlLabel()
{
    return g_oLogin->Database_Name() + QStringLiteral(".ExecuteSQL : QueryTimeOut ")
        + QString::number(g_nQueryTimeout);
}

// The procedures whose arguments carry a password or its cipher, with the 1-based
// positions of those arguments.
struct SecretArguments {
    const char* procedure;
    std::initializer_list<int> positions;
};

const SecretArguments kSecretArguments[] = {
    {"login_checks", {2}},
    {"default_administrators", {2, 3}},
    {"authorisation_checks", {2}},
    {"change_password", {2, 3}},
    {"update_user", {3, 4}},
    {"db_initiate", {1}},
};

// Where the procedure name of a call text starts and ends.
struct NameSpan {
    int start = -1;
    int end = -1;
};

NameSpan findProcedureName(const QString& text)
{
    const int n = text.size();
    auto skipSpace = [&](int i) {
        while (i < n && text[i].isSpace())
            ++i;
        return i;
    };
    auto wordEnd = [&](int i) {
        while (i < n && !text[i].isSpace() && text[i] != u',' && text[i] != u';'
               && text[i] != u'(')
            ++i;
        return i;
    };
    int i = skipSpace(0);
    int end = wordEnd(i);
    if (end - i == 4 && QStringView(text).mid(i, 4).compare(u"exec", Qt::CaseInsensitive) == 0
        && end < n && text[end].isSpace()) {
        i = skipSpace(end);
        end = wordEnd(i);
    }
    if (end == i)
        return {};
    return {i, end};
}

// Replaces the arguments at `positions` (1-based) of the argument list that starts at
// `from`. Arguments are separated by commas outside quoted literals.
QString maskArguments(const QString& text, int from, std::initializer_list<int> positions)
{
    QString out = text.left(from);
    const int n = text.size();
    int position = 1;
    int i = from;
    while (i <= n) {
        // One argument: up to the next comma outside quotes, or the end.
        int j = i;
        bool quoted = false;
        while (j < n) {
            const QChar c = text[j];
            if (c == u'\'')
                quoted = !quoted; // a doubled apostrophe toggles twice
            else if (c == u',' && !quoted)
                break;
            ++j;
        }
        const QString argument = text.mid(i, j - i);
        if (std::find(positions.begin(), positions.end(), position) != positions.end()
            && !argument.trimmed().isEmpty()) {
            int lead = 0;
            while (lead < argument.size() && argument[lead].isSpace())
                ++lead;
            int trail = argument.size();
            while (trail > lead && argument[trail - 1].isSpace())
                --trail;
            out += argument.left(lead) + QStringLiteral("****") + argument.mid(trail);
        } else {
            out += argument;
        }
        if (j >= n)
            break;
        out += u',';
        i = j + 1;
        ++position;
    }
    return out;
}

} // namespace

namespace framework {

QString procedureName(const QString& callText)
{
    const NameSpan span = findProcedureName(callText);
    return span.start < 0 ? QString() : callText.mid(span.start, span.end - span.start);
}

QString maskSecrets(const QString& text)
{
    QString out = text;
    const NameSpan span = findProcedureName(out);
    if (span.start >= 0) {
        const QStringView name = QStringView(out).mid(span.start, span.end - span.start);
        for (const SecretArguments& secret : kSecretArguments) {
            if (name.compare(QLatin1String(secret.procedure), Qt::CaseInsensitive) == 0) {
                out = maskArguments(out, span.end, secret.positions);
                break;
            }
        }
    }
    if (out.contains(QLatin1String("PWD"), Qt::CaseInsensitive)
        || out.contains(QLatin1String("SESSION"), Qt::CaseInsensitive))
        out = platform::maskConnectString(out);
    return out;
}

WaitCursor::WaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

NormalCursor::NormalCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && QGuiApplication::overrideCursor()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        active_ = true;
    }
}

NormalCursor::~NormalCursor()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace framework

// ---- StatusRow ---------------------------------------------------------------------

int StatusRow::toStatus(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    double number = 0;
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        number = value.toDouble(&ok);
        break;
    default:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    }
    if (!ok || !std::isfinite(number))
        return 0;
    number = std::nearbyint(number); // half to even, as the VB run-time converts
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return 0;
    return int(number);
}

StatusRow StatusRow::read(const platform::Recordset& rs)
{
    StatusRow row;
    row.sqlstatus = toStatus(rs.Fields(QStringLiteral("sqlstatus")));
    row.sqlmsg = rs.Text(QStringLiteral("sqlmsg"));
    row.sqlmsg2 = rs.Text(QStringLiteral("sqlmsg2"));
    return row;
}

namespace {

std::function<void()>& sessionEndedHandler()
{
    static std::function<void()> handler;
    return handler;
}

// The session the user signed on with has ended at the server: every further call would
// say so again. Said once, in the server's words and never with the call's text, and the
// user is signed off here too (the program goes back to its sign-on); what the screens
// still ask before they notice goes unanswered without more messages. False for any
// other error.
bool sessionEnded(const platform::DbError& error)
{
    if (error.number != platform::kErrNotSignedOn)
        return false;
    if (!isBlank(g_oLogin->User_ID())) {
        Show_Message(error.description, QStringLiteral("Choose Sign On in the System menu."), platform::vbExclamation);
        g_oLogin->setUser_ID(QString());
        g_oLogin->setUser_Pswd(QString());
        if (sessionEndedHandler())
            sessionEndedHandler()();
    }
    return true;
}

} // namespace

void framework::setSessionEndedHandler(std::function<void()> handler)
{
    sessionEndedHandler() = std::move(handler);
}

// ---- the three routines ------------------------------------------------------------

namespace {
platform::DbError g_lastCallError;
} // namespace

const platform::DbError& framework::lastCallError()
{
    return g_lastCallError;
}

namespace {

// What the screen says while a call's outcome is unknown: the server, or the link to it,
// went away after the call was sent, perhaps after it was saved.
const QString kOutcomeUnknown = QStringLiteral(
    "The server could not be reached; the last save may have been done \u2014 it will be checked when the server is "
    "back");

// A call whose outcome is unknown is asked again with the same call id (the connection
// keeps it), so a save that was kept is answered from the server's record and never made
// twice: first after waits that grow (7.75 s in all: a restarted service or database is
// back by then), then, once they are spent, whenever the user says Retry. False when the
// user gives up; the connection keeps the call unresolved, and the next call settles it
// (settleUnresolvedCall).
bool waitToAskAgain(int* attempt)
{
    static constexpr int kWaits[] = {250, 500, 1000, 2000, 4000};
    if (*attempt < int(std::size(kWaits))) {
        {
            framework::WaitCursor hourglass;
            platform::pause(kWaits[(*attempt)++]);
        }
        yieldToEvents();
        return true;
    }
    framework::NormalCursor pointer;
    if (platform::ui().msgBox(kOutcomeUnknown,
                              platform::vbRetryCancel | platform::vbExclamation | platform::vbDefaultButton2,
                              g_sAppTitle)
        != platform::vbRetry)
        return false;
    *attempt = 0;
    return true;
}

// The user gave up on a call whose outcome is unknown: the error log keeps it, and no
// error box invites a second save.
void logGivenUp(const QString& text, const platform::DbError& error)
{
    Log_Unattended(executeSqlLabel(), framework::maskSecrets(text) + QStringLiteral("\r\n") + error.description
                                          + QStringLiteral(" (outcome unknown: checked when the server is back)"));
}

// Before the next call: a call the user gave up on while the server was away is asked
// again with its call id, and the user learns whether it was done. A save the server
// kept answers from its record; one it never received is made now, once. While the
// server is still away it stays for the call after.
void settleUnresolvedCall(const QString& next)
{
    if (!g_oDatabase)
        return;
    const QString pending = g_oDatabase->UnresolvedCall();
    if (pending.isEmpty() || pending == next)
        return;
    platform::DbError error;
    std::unique_ptr<platform::Recordset> rs = g_oDatabase->OpenRecordset(pending, &error);
    if (!rs && error.outcomeUnknown)
        return;
    if (!rs) {
        Show_Message(QStringLiteral("The server is back: the last save, which could not be confirmed, was not done."),
                     error.description, platform::vbExclamation);
        return;
    }
    // Every save answers its status row; a read whose answer was lost has nothing to tell.
    const bool status = rs->RecordCount() > 0 && rs->HasField(QStringLiteral("sqlstatus"));
    const StatusRow row = status ? StatusRow::read(*rs) : StatusRow();
    rs->Close();
    if (!status)
        return;
    if (row.sqlstatus < 0)
        Show_Message(QStringLiteral("The server is back: the last save, which could not be confirmed, was not done."),
                     row.sqlmsg, platform::vbExclamation);
    else
        Show_Message(QStringLiteral("The server is back: the last save, which could not be confirmed, is done."),
                     row.sqlmsg, platform::vbInformation);
}

// ExecuteSQL's door: `call` runs the text on the open connection, and what fails is
// retried, reported and logged alike whatever the call answers. A typed statement may
// have changed rows before the link broke: `resend` false sends it once only.
template <class Call>
bool runOnSharedConnection(const QString& text, Call&& call, bool resend = true)
{
    g_lastCallError = {};
    platform::pause(50);
    if (resend)
        settleUnresolvedCall(text);
    int retries = 0;
    int askedAgain = 0;
    for (;;) {
        if (isBlank(g_sConnectString)) {
            if (!isBlank(g_oLogin->User_ID()))
                Show_Message(QStringLiteral("Database connection is lost."),
                             QStringLiteral("Please close and restart application."),
                             platform::vbCritical);
            g_lastCallError = {platform::kErrOdbcConnectFailed, QStringLiteral("Database connection is lost."),
                               QStringLiteral("ExecuteSQL"), 0};
            return false;
        }

        platform::DbError error;
        if (!g_oDatabase) {
            g_oDatabase = platform::OpenDatabase(g_sConnectString, &error);
            if (g_oDatabase)
                yieldToEvents();
            else if (!error.isError())
                error = {platform::kErrOdbcConnectFailed,
                         QStringLiteral("The database connection could not be opened."),
                         QStringLiteral("ExecuteSQL"), 0};
        }

        bool succeeded = false;
        // The yield above may have let a handler close the connection again.
        if (!error.isError() && !g_oDatabase)
            error = {platform::kErrOdbcConnectFailed,
                     QStringLiteral("The database connection was closed."),
                     QStringLiteral("ExecuteSQL"), 0};
        if (!error.isError()) {
            platform::Connection& db = *g_oDatabase;
            db.SetQueryTimeout(queryTimeout16());
            framework::WaitCursor hourglass;
            succeeded = call(db, &error);
        }
        if (succeeded)
            return true;

        if (error.number == platform::kErrOdbcCallFailed && error.outcomeUnknown && resend) {
            if (waitToAskAgain(&askedAgain))
                continue;
            logGivenUp(text, error);
            g_lastCallError = error;
            return false;
        }
        if (error.number == platform::kErrOdbcCallFailed && retries < 3 && resend) {
            ++retries;
            yieldToEvents();
            continue;
        }

        if (sessionEnded(error))
            return false;

        Log_Error(executeSqlLabel(), text, error.number, error.description, error.source,
                  QString::number(error.osError));
        g_lastCallError = error;
        return false;
    }
}

} // namespace

std::unique_ptr<platform::Recordset> ExecuteSQL(const QString& text, bool noRecords)
{
    std::unique_ptr<platform::Recordset> result;
    runOnSharedConnection(text, [&](platform::Connection& db, platform::DbError* error) {
        if (noRecords)
            return db.Execute(text, error);
        result = db.OpenRecordset(text, error);
        return result != nullptr;
    });
    return result;
}

std::unique_ptr<platform::Recordset> ExecuteTypedSQL(const QString& text)
{
    std::unique_ptr<platform::Recordset> result;
    runOnSharedConnection(
        text,
        [&](platform::Connection& db, platform::DbError* error) {
            result = db.OpenTypedQuery(text, error);
            return result != nullptr;
        },
        false);
    return result;
}

bool ExecuteSQLTexts(const QString& text, const platform::CellTextWriter& writer, platform::TextTable* out)
{
    *out = platform::TextTable();
    return runOnSharedConnection(text, [&](platform::Connection& db, platform::DbError* error) {
        if (auto* texts = dynamic_cast<platform::TextRowsConnection*>(&db))
            return texts->OpenTextRows(text, writer, out, error);
        std::unique_ptr<platform::Recordset> rs = db.OpenRecordset(text, error);
        if (!rs)
            return false;
        *out = platform::textTableOf(rs->takeTable(), writer);
        return true;
    });
}

namespace {

void showCommandFailure(const platform::DbError& error, const QString& text)
{
    const QString prompt = framework::maskSecrets(error.description) + QStringLiteral(" (Msg ID: ")
        + QString::number(error.number) + u')' + kCR + kCR + framework::maskSecrets(text) + kCR
        + kCR + QStringLiteral("Database: ") + g_oLogin->Database_Name();
    framework::NormalCursor pointer;
    platform::ui().msgBox(prompt, platform::vbOKOnly, QGuiApplication::applicationDisplayName());
}

} // namespace

bool Execute_Command(const QString& text, long* errorNumber)
{
    yieldToEvents();
    if (errorNumber)
        *errorNumber = 0;
    if (!g_oDatabase)
        return false;
    settleUnresolvedCall(text);
    platform::DbError error;
    for (int askedAgain = 0; g_oDatabase;) {
        if (g_oDatabase->Execute(text, &error))
            return true;
        if (!(error.number == platform::kErrOdbcCallFailed && error.outcomeUnknown))
            break;
        if (!waitToAskAgain(&askedAgain)) {
            if (errorNumber)
                *errorNumber = error.number;
            logGivenUp(text, error);
            return false;
        }
    }
    if (errorNumber)
        *errorNumber = error.number;
    if (!sessionEnded(error))
        showCommandFailure(error, text);
    return false;
}

bool Execute_Commands(const QStringList& texts, long* errorNumber)
{
    yieldToEvents();
    if (errorNumber)
        *errorNumber = 0;
    if (!g_oDatabase)
        return false;
    platform::DbError error;
    int failedAt = -1;
    if (g_oDatabase->ExecuteAll(texts, &error, &failedAt))
        return true;
    if (errorNumber)
        *errorNumber = error.number;
    if (!sessionEnded(error))
        showCommandFailure(error, texts.value(failedAt));
    return false;
}

bool Execute_Update(const QString& text, bool errorsOnly)
{
    yieldToEvents();
    if (isBlank(text)) {
        Show_Message(QStringLiteral("SQL String not defined"), QStringLiteral("Call terminbated"),
                     platform::vbCritical);
        return false;
    }

    std::unique_ptr<platform::Recordset> rs;
    {
        framework::WaitCursor hourglass;
        rs = ExecuteSQL(text, false);
    }
    if (!rs || rs->RecordCount() == 0)
        return false;

    const StatusRow row = StatusRow::read(*rs);
    rs->Close();
    const bool result = row.sqlstatus >= 0;
    if (errorsOnly) {
        if (row.sqlstatus != 0)
            Show_Message(row.sqlmsg, row.sqlmsg2, platform::vbCritical);
    } else {
        Show_Message(row.sqlmsg, row.sqlmsg2,
                     row.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
    }
    return result;
}
