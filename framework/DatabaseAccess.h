#pragma once
// The three doors to the shared database connection: ExecuteSQL (query or command,
// with the retry of failed calls and the error log), Execute_Command (fire and forget)
// and Execute_Update (an updating procedure whose status row is shown to the user);
// and the status row every updating procedure answers.

#include "platform/Database.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// Runs `text` on `g_oDatabase` (reopened from `g_sConnectString` when absent): as a
// query answering its first result set, or, with `noRecords`, as a command answering
// nullptr. A failed call of the "ODBC call failed" kind is sent again up to three
// times; whatever still fails goes to the error log and answers nullptr. Never throws.
std::unique_ptr<platform::Recordset> ExecuteSQL(const QString& text, bool noRecords = false);

// The same for a statement an administrator typed (the SQL query tool): sent through the
// connection's door for typed statements (platform::Connection::OpenTypedQuery), once,
// never again after a failure, which goes to the error log.
std::unique_ptr<platform::Recordset> ExecuteTypedSQL(const QString& text);

// Runs `text` as a command on the open connection, if there is one; a failure shows a
// plain message box. Nothing is retried, reopened or logged. True when the command ran;
// a failure's number goes to `errorNumber` (0 without a connection).
bool Execute_Command(const QString& text, long* errorNumber = nullptr);

// The same for many commands sent as one unit (platform::Connection::ExecuteAll: on the
// embedded server all kept or none); the message names the command that failed.
bool Execute_Commands(const QStringList& texts, long* errorNumber = nullptr);

// Runs an updating procedure and shows its status row (every status, or with
// `errorsOnly` only a status other than 0); true when `sqlstatus` is 0 or above.
bool Execute_Update(const QString& text, bool errorsOnly = false);

// The one-row answer of every updating procedure. Further columns (new keys, numbers)
// are read by the caller from the record set by name.
struct StatusRow {
    int sqlstatus = 0;  // null or not a number reads as 0
    QString sqlmsg;     // null reads as empty
    QString sqlmsg2;

    // The current row of `rs` (a record set without a current row reads as status 0
    // with empty messages).
    static StatusRow read(const platform::Recordset& rs);
    // A status value as the callers read it: a whole number, half to even; a null,
    // a blank, a text that is not a number, or a value out of the 32-bit range read 0.
    static int toStatus(const QVariant& value);
};

namespace framework {

// What the program does when the server answers that the signed-on user's session has
// ended (error 18456: signed off elsewhere, the workstation signed on again, idle too
// long, an administrator's reset): ExecuteSQL says so once and calls this, with which the
// main window signs the user off here too, so that its menu offers signing on again.
// nullptr: nothing is registered (the user ID is cleared all the same).
void setSessionEndedHandler(std::function<void()> handler);

// Why the last ExecuteSQL answered nullptr (what a caller's own error handling reports);
// no error (number 0) once a later call has succeeded.
const platform::DbError& lastCallError();

// The procedure a call text names: the first word after an optional "exec" (any
// letter case); empty for a text that names none.
QString procedureName(const QString& callText);

// `text` ready for a log or a message: the secret arguments of the procedures that
// carry a password or its cipher (sign-on check, default administrators, approval,
// password change, user profile) are replaced by "****", and so is the password of a
// connection string. Any other text comes back unchanged.
QString maskSecrets(const QString& text);

// The hourglass for the time an object lives; nested uses are balanced.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The normal pointer for the time an object lives, while a box waits on the user
// even though a caller further up shows the hourglass.
class NormalCursor {
public:
    NormalCursor();
    ~NormalCursor();
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace framework
