// ExecuteSQL, Execute_Command and Execute_Update against the recording database: the
// retry of failed calls, the error log, the lost connection, the status row.

#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "platform/LogFolder.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// The title tells the question asked after a logged error apart from other message boxes.
const QString kQuestionTitle = QStringLiteral("Runtime Error Encountered");

// Each test starts with an open connection, since the recording database counts its first open
// when it is created, and with the log going to a folder of its own. The database name set here
// appears in the log lines and message texts that tests compare.
class DatabaseAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        platform::setUserFilesFolder(temp.path());
        platform::setLogFolder(temp.path());
        g_oLogin->m_databaseName = QStringLiteral("WMS");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
    }
    // The folder setting outlives the fixture, while the temporary folder it names is deleted with
    // it.
    void TearDown() override { platform::setUserFilesFolder(QString()); }

    testsupport::ScriptedUi& ui() { return testsupport::scriptedUi(); }
    QString logText() const
    {
        QFile file(temp.filePath(QStringLiteral("ZEV_ERROR_LOG.TXT")));
        // A missing log file reads as empty text, so an empty result also means that nothing was
        // logged.
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
    int questions() const
    {
        int n = 0;
        // The comparison is evaluated first and adds 1 for each box with that title.
        for (const auto& m : testsupport::scriptedUi().messages())
            n += m.title == kQuestionTitle;
        return n;
    }

    QTemporaryDir temp;
    RecordingDatabase db;
};

// ---- ExecuteSQL --------------------------------------------------------------------

struct RetryCase {
    // Failed answers queued ahead of one good row.
    int failures;
    // Calls expected at the database, the first attempt included.
    int sent;
    bool answered;
};

// Readable in the test list and in failure messages.
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.failures << " failures"; }

class ExecuteSqlRetry : public DatabaseAccessTest,
                        public ::testing::WithParamInterface<RetryCase> {};

TEST_P(ExecuteSqlRetry, RetriesFailedCallsThreeTimesThenLogsOnce)
{
    const RetryCase c = GetParam();
    for (int i = 0; i < c.failures; ++i)
        db.queue(Response::callFailed());
    // The good row waits behind the failures. With four of them the attempts run out first and it
    // is never fetched.
    db.queue(Response::row({QStringLiteral("client_name")}, {QStringLiteral("Acme")}));

    auto rs = ExecuteSQL(QStringLiteral("get_client  N'ACME'"));

    EXPECT_EQ(db.calls().size(), c.sent);
    ASSERT_EQ(rs != nullptr, c.answered);
    if (rs) {
        EXPECT_EQ(rs->Text(QStringLiteral("client_name")), QStringLiteral("Acme"));
    }
    EXPECT_EQ(questions(), c.answered ? 0 : 1);
    // Err 3146 must appear once for the whole series of attempts, not once for each.
    EXPECT_EQ(logText().count(QStringLiteral("Err.Number      = 3146")), c.answered ? 0 : 1);
    // The wait cursor must be taken back on the failing path as well as on the successful one.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// One call plus three retries makes four attempts: three failures still end in an answer, four do
// not.
INSTANTIATE_TEST_SUITE_P(Attempts, ExecuteSqlRetry,
                         ::testing::Values(RetryCase{0, 1, true}, RetryCase{3, 4, true},
                                           RetryCase{4, 4, false}));

TEST_F(DatabaseAccessTest, OtherErrorIsSentOnceAndLoggedWithTheLabel)
{
    g_nQueryTimeout = 1800;
    db.queue(Response::failure(platform::kErrServerSyntax, QStringLiteral("Incorrect syntax near ','."),
                               QStringLiteral("ODBC.Database")));

    EXPECT_EQ(ExecuteSQL(QStringLiteral("get_client ,")), nullptr);

    // Only a failed call is worth repeating; a syntax error would come back the same and is sent
    // once.
    EXPECT_EQ(db.calls().size(), 1);
    const QStringList lines = logText().split(QStringLiteral("\r\n"));
    // The lines are indexed below, so a short log has to stop the test here. The first line is
    // left unchecked.
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[1], QStringLiteral("WMS.ExecuteSQL : QueryTimeOut 1800"));
    EXPECT_EQ(lines[2], QStringLiteral("get_client ,"));
    EXPECT_EQ(lines[3], QStringLiteral("Err.Number      = 102"));
    EXPECT_EQ(lines[4], QStringLiteral("Err.Description = Incorrect syntax near ','."));
    EXPECT_EQ(lines[5], QStringLiteral("Err.Source      = ODBC.Database"));
    EXPECT_EQ(lines[6], QStringLiteral("Err.LastDLLError = 0"));
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DatabaseAccessTest, NoConnectionStringIsSilentBeforeSignOn)
{
    // A connection string of blanks counts as missing. With nobody signed on, the call returns
    // null without a message or a log entry.
    g_sConnectString = QStringLiteral("   ");
    EXPECT_EQ(ExecuteSQL(QStringLiteral("get_client")), nullptr);
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_TRUE(logText().isEmpty());
}

TEST_F(DatabaseAccessTest, NoConnectionStringTellsASignedOnUser)
{
    g_sConnectString.clear();
    // The signed-on user is what separates this case from the silent one: now the loss is told in
    // a single critical box, though still not logged.
    g_oLogin->setUser_ID(QStringLiteral("USER1"));
    EXPECT_EQ(ExecuteSQL(QStringLiteral("get_client")), nullptr);
    EXPECT_TRUE(db.calls().isEmpty());
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt,
              QStringLiteral("Database connection is lost.\r\r \u2022 Please close and restart application."));
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
    EXPECT_TRUE(logText().isEmpty());
}

TEST_F(DatabaseAccessTest, ReopensTheConnectionAndAppliesTheTimeOut)
{
    // Dropping the connection makes the next call open a new one, the second after the fixture's
    // own.
    g_oDatabase.reset();
    g_nQueryTimeout = 100000; // beyond what the connection takes
    ASSERT_NE(ExecuteSQL(QStringLiteral("get_client")), nullptr);
    EXPECT_NE(g_oDatabase, nullptr);
    EXPECT_EQ(db.opens(), 2);
    // The time-out is capped at 32767, the most the connection takes, instead of being passed on
    // as 100000.
    EXPECT_EQ(db.lastQueryTimeout(), 32767);

    g_nQueryTimeout = 1800;
    // The connection is still open and is reused, yet the changed time-out takes effect, so it is
    // applied per call and not only on opening.
    ExecuteSQL(QStringLiteral("get_client"));
    EXPECT_EQ(db.opens(), 2);
    EXPECT_EQ(db.lastQueryTimeout(), 1800);
}

TEST_F(DatabaseAccessTest, FailedReopenIsLoggedWithoutTheConnectionPassword)
{
    g_oDatabase.reset();
    g_sConnectString = QStringLiteral("DRIVER={No Such Driver};SERVER=s;DATABASE=d;UID=u;PWD=hush");
    EXPECT_EQ(ExecuteSQL(QStringLiteral("get_client")), nullptr);
    // A failed open must leave the pointer null, not a half-opened connection.
    EXPECT_EQ(g_oDatabase, nullptr);
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(logText().contains(QStringLiteral("Err.Number      = 3151")));
    // The error is logged, but the PWD value of the connection string must not be in it.
    EXPECT_FALSE(logText().contains(QStringLiteral("hush")));
}

TEST_F(DatabaseAccessTest, CommandsAnswerNoRecordSet)
{
    // With the second argument true the text is sent as a command. Null is then the normal answer
    // and no sign of failure, which is why the messages are checked too.
    EXPECT_EQ(ExecuteSQL(QStringLiteral("exec clear_cache"), true), nullptr);
    ASSERT_EQ(db.calls().size(), 1);
    EXPECT_TRUE(db.calls()[0].command);
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(DatabaseAccessTest, EmptyResultIsAnEmptyRecordSet)
{
    // Nothing is queued, so the database answers without rows. The caller gets a record set at its
    // end, which keeps null for failures and commands.
    auto rs = ExecuteSQL(QStringLiteral("get_client"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->Eof());
}

TEST_F(DatabaseAccessTest, AnsweringYesToTheLogQuestionLogsOut)
{
    g_oLogin->setUser_ID(QStringLiteral("USER1"));
    g_sAppModule = QStringLiteral("ZEV");
    db.queue(Response::failure(2812, QStringLiteral("Could not find stored procedure 'x'.")));
    // Yes to the question means ending the program, which first signs the user off at the server.
    ui().queueAnswer(platform::vbYes);

    EXPECT_EQ(ExecuteSQL(QStringLiteral("x")), nullptr);

    // The order matters: the failing text comes first, then the logout carrying the user and
    // module that were set before the call.
    EXPECT_EQ(db.texts(), (QStringList{QStringLiteral("x"),
                                       QStringLiteral("exec system_logout  N'USER1',  N'ZEV'")}));
    EXPECT_EQ(ui().exitCode(), 0);
    EXPECT_TRUE(g_oLogin->User_ID().isEmpty());
}

// The server answers that the session has ended: said once, the user signed off here
// too, and what follows before the screens notice goes quietly.
TEST_F(DatabaseAccessTest, ASessionTheServerEndedSignsTheUserOffOnce)
{
    g_oLogin->setUser_ID(QStringLiteral("USER1"));
    int signedOff = 0;
    // The handler refers to a local counter, so it is taken off again before the test ends.
    framework::setSessionEndedHandler([&] { ++signedOff; });
    const Response ended = Response::failure(platform::kErrNotSignedOn,
                                             QStringLiteral("Your session has ended. Please sign on again."));
    // Two answers are queued because the second call is still sent. By then the user is signed off
    // here, so it adds neither a message nor a second handler call.
    db.queue(ended);
    db.queue(ended);

    EXPECT_EQ(ExecuteSQL(QStringLiteral("get_client")), nullptr);
    EXPECT_EQ(ExecuteSQL(QStringLiteral("get_client")), nullptr);
    framework::setSessionEndedHandler(nullptr);

    EXPECT_EQ(db.calls().size(), 2) << "nothing is sent again";
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].prompt.startsWith(QStringLiteral("Your session has ended.")));
    EXPECT_EQ(questions(), 0) << "no question whether to end the program";
    EXPECT_TRUE(g_oLogin->User_ID().isEmpty());
    EXPECT_EQ(signedOff, 1);
}

// ---- Execute_Command ---------------------------------------------------------------

TEST_F(DatabaseAccessTest, CommandWithoutConnectionDoesNothing)
{
    // Unlike ExecuteSQL, Execute_Command does not reopen a dropped connection: the count of opens
    // stays at the fixture's one.
    g_oDatabase.reset();
    Execute_Command(QStringLiteral("update_missing_label  N'FR',  N'Client'"));
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_EQ(db.opens(), 1);
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(DatabaseAccessTest, FailedCommandShowsAPlainBoxOnceWithoutThePassword)
{
    // The same kind of failure is retried by ExecuteSQL; here it is final after one call, is shown
    // in a plain box and is not logged.
    db.queue(Response::callFailed());
    // The second argument of login_checks has to appear as **** in the box, with the others left
    // readable.
    const QString text = QStringLiteral("login_checks  N'ADMIN',  N'0123456789ABCDEF0123456789ABCDEF',  N'ZEV'");
    Execute_Command(text);

    EXPECT_EQ(db.calls().size(), 1);
    EXPECT_TRUE(db.calls()[0].command);
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt,
              QStringLiteral("ODBC--call failed. (Msg ID: 3146)\r\rlogin_checks  N'ADMIN',  ****,  N'ZEV'"
                             "\r\rDatabase: WMS"));
    EXPECT_EQ(ui().messages()[0].style, platform::vbOKOnly);
    EXPECT_TRUE(logText().isEmpty());
}

// ---- Execute_Update ----------------------------------------------------------------

struct UpdateCase {
    // A QVariant, so that null and text statuses can be tried as well as numbers.
    QVariant status;
    // Suppresses the message of a successful update only; errors are shown regardless.
    bool errorsOnly;
    bool result;
    int icon; // 0: no message
};

// Readable in the test list and in failure messages.
void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << "status " << c.status.toString().toStdString() << (c.errorsOnly ? " errors only" : "");
}

class ExecuteUpdateStatus : public DatabaseAccessTest,
                            public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ExecuteUpdateStatus, ResultAndMessageFollowTheStatus)
{
    const UpdateCase c = GetParam();
    // The second text of the status row follows the first in the box, behind a bullet.
    db.queue(Response::status(c.status, QStringLiteral("Order saved."), QStringLiteral("SO123")));

    EXPECT_EQ(Execute_Update(QStringLiteral("exec order_update  N'SO123'"), c.errorsOnly), c.result);

    if (c.icon == 0) {
        EXPECT_TRUE(ui().messages().isEmpty());
    } else {
        ASSERT_EQ(ui().messages().size(), 1);
        EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("Order saved.\r\r \u2022 SO123"));
        EXPECT_EQ(ui().messages()[0].style, c.icon);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Only a negative status makes the result false. 5 is still true, but shown as critical even with
// errors only. Null and "abc" read as 0 and so count as success, while " -2 " is trimmed to -2 and
// fails.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ExecuteUpdateStatus,
    ::testing::Values(UpdateCase{0, false, true, platform::vbInformation},
                      UpdateCase{0, true, true, 0},
                      UpdateCase{5, false, true, platform::vbCritical},
                      UpdateCase{5, true, true, platform::vbCritical},
                      UpdateCase{-1, false, false, platform::vbCritical},
                      UpdateCase{-1, true, false, platform::vbCritical},
                      UpdateCase{QVariant(), false, true, platform::vbInformation},
                      UpdateCase{QStringLiteral("abc"), true, true, 0},
                      UpdateCase{QStringLiteral(" -2 "), true, false, platform::vbCritical}));

TEST_F(DatabaseAccessTest, UpdateShowsAnEmptyMessageOfASuccess)
{
    db.queue(Response::status(0));
    EXPECT_TRUE(Execute_Update(QStringLiteral("exec x")));
    // A success without a text still opens its box, with an empty prompt and no bullet.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, QString());
    EXPECT_EQ(ui().messages()[0].style, platform::vbInformation);
}

TEST_F(DatabaseAccessTest, UpdateWithoutRowsOrWithAFailureIsFalseAndQuiet)
{
    // An answer without rows has no status to judge, so the update counts as not done, and no
    // message explains it.
    EXPECT_FALSE(Execute_Update(QStringLiteral("exec x")));
    EXPECT_TRUE(ui().messages().isEmpty());

    db.queue(Response::failure(50000, QStringLiteral("raised")));
    // The failure is already reported by the question after logging; the update must not add a box
    // of its own.
    EXPECT_FALSE(Execute_Update(QStringLiteral("exec x")));
    EXPECT_EQ(ui().messages().size(), 1); // the log's question only
    EXPECT_EQ(questions(), 1);
}

TEST_F(DatabaseAccessTest, UpdateRefusesABlankText)
{
    // Blank text is refused before anything is sent.
    EXPECT_FALSE(Execute_Update(QStringLiteral("  ")));
    EXPECT_TRUE(db.calls().isEmpty());
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("SQL String not defined\r\r \u2022 Call terminbated"));
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
}

// ---- the status row and masking ----------------------------------------------------

TEST(StatusRowTest, StatusReadsAsAWholeNumber)
{
    // Blanks around a number are ignored and halves round to the even neighbour, 2.5 to 2 and 3.5
    // to 4. Text that is no number, or a number too large for an int such as 99999999999, reads as
    // 0, which callers take as success.
    const std::pair<QVariant, int> cases[] = {
        {QVariant(), 0},          {QStringLiteral(""), 0},     {QStringLiteral("5"), 5},
        {QStringLiteral(" 7 "), 7}, {QStringLiteral("abc"), 0}, {2.5, 2},
        {3.5, 4},                 {-3, -3},                    {QStringLiteral("99999999999"), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(StatusRow::toStatus(value), expected) << value.toString().toStdString();
}

TEST(MaskSecretsTest, HidesPasswordsOfTheProceduresThatCarryThem)
{
    // The procedure name decides which argument positions are hidden, so the same N'A1B2' stays
    // visible in get_client. The name matches in any case and after EXEC. The doubled quote and
    // the comma in N'O''Brien, J' belong to one argument, so the password is still the second. A
    // call too short to hold a secret is left as it is, and in a connection string the PWD value
    // is hidden up to the semicolon.
    const std::pair<QString, QString> cases[] = {
        {"login_checks  N'ADMIN',  N'A1B2',  N'ZEV',  N'FULL'",
         "login_checks  N'ADMIN',  ****,  N'ZEV',  N'FULL'"},
        {"EXEC Login_Checks N'O''Brien, J', N'A1B2'", "EXEC Login_Checks N'O''Brien, J', ****"},
        {"change_password  N'U1',  N'AAAA',  N'BBBB',  N'N',  N'U1'",
         "change_password  N'U1',  ****,  ****,  N'N',  N'U1'"},
        {"default_administrators  N'ADMIN',  N'CIPHER',  N'KEY', 40, '{SYSTEM}' ",
         "default_administrators  N'ADMIN',  ****,  ****, 40, '{SYSTEM}' "},
        {"authorisation_checks  N'SUP',  N'C1',  N'Reverse receipt'",
         "authorisation_checks  N'SUP',  ****,  N'Reverse receipt'"},
        {"update_user  N'U1',  N'Name',  N'F1',  N'F2',  N'GRP'",
         "update_user  N'U1',  N'Name',  ****,  ****,  N'GRP'"},
        {"db_initiate N'Deploy#1'", "db_initiate ****"},
        {"login_checks  N'ADMIN'", "login_checks  N'ADMIN'"},
        {"get_client  N'A1B2'", "get_client  N'A1B2'"},
        {"DRIVER={x};SERVER=s;UID=u;PWD=hush;", "DRIVER={x};SERVER=s;UID=u;PWD=****;"},
        {"", ""},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(framework::maskSecrets(text), masked) << text.toStdString();
}

TEST(ProcedureNameTest, SkipsExecInAnyCase)
{
    EXPECT_EQ(framework::procedureName(QStringLiteral("exec get_x  N'a'")), QStringLiteral("get_x"));
    // Blanks before exec and between the words are skipped, however many there are.
    EXPECT_EQ(framework::procedureName(QStringLiteral("  EXEC   get_x")), QStringLiteral("get_x"));
    EXPECT_EQ(framework::procedureName(QStringLiteral("get_x  N'a'")), QStringLiteral("get_x"));
    // The prefix counts only as a whole word, so a name that merely begins with those letters
    // stays complete.
    EXPECT_EQ(framework::procedureName(QStringLiteral("execute_me")), QStringLiteral("execute_me"));
    EXPECT_EQ(framework::procedureName(QStringLiteral("   ")), QString());
}

} // namespace
