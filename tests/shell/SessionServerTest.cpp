// The session dialogs' server procedures on a demo installation: the password change
// (hashes only, who may change whose), the supervisor approval check, the user's
// preferences, notes on documents and the shared grid layouts.

#include "framework/Cipher.h"
#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/SqlText.h"
#include "controls/FlexGrid.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QTemporaryDir>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace sessionservertest {

using Answer = testsupport::StatusAnswer;

// Sends the session procedures to a demo installation as SQL text and checks the status and
// message they answer: 0 is done, -1 is refused, and a sign-on may also answer 1 when the password
// must be changed. Small helpers build the calls, quoting each value and turning passwords into
// cipher text first. Within a test the steps share one database, so later checks rest on the
// passwords, notes and layouts that earlier calls have written.
Answer call(const QString& text)
{
    return testsupport::statusOf(text);
}

// Quotes one value as a character argument for a call. Loops that name their case c hide this
// function, so they build their calls through the fixture's helpers.
QString c(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

class SessionServerTest : public testsupport::ServerTest {
protected:
    // The settings file supplies the cipher filler, so it has to be in place before a test calls a
    // helper that makes cipher text.
    void SetUp() override
    {
        ServerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        g_sIniFile = dir.filePath(QStringLiteral("TORVEKAWMS.INI"));
        QFile file(g_sIniFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SECURITY]\nCIPHER_FILLER=Qx7#kP2m@Vz9!rT4\n");
        // Closing writes the buffered text out; until then a reader of the file might find it
        // empty.
        file.close();
    }

    // The call made by the maker it names, signed on.
    Answer asMaker(const QString& text)
    {
        Answer a;
        // A failed call or one without rows leaves the answer as it was constructed.
        if (auto rs = executeAsMaker(text); rs && !rs->Eof()) {
            a.status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
            a.message = rs->Text(QStringLiteral("sqlmsg"));
        }
        return a;
    }

    // Both ciphers are made with the new password: one with the user id, the other with a text
    // padded by blanks to 16 characters. The flag is Y for a reset and N for a change by the user,
    // and the maker is the one who asks for it.
    static QString changeCall(const QString& user, const QString& password, const QString& flag, const QString& maker)
    {
        return QStringLiteral("change_password ") + c(user) + QStringLiteral(", ") + c(Cipher_Text(user, password))
               + QStringLiteral(", ") + c(Cipher_Text(QStringLiteral("wmsdemo4821     "), password))
               + QStringLiteral(", ") + c(flag) + QStringLiteral(", ") + c(maker);
    }

    // Makes the cipher from user id and password just as changeCall does, so a password set there
    // can be tried here.
    static Answer signOnCheck(const QString& user, const QString& password)
    {
        return call(QStringLiteral("login_checks ") + c(user) + QStringLiteral(", ") + c(Cipher_Text(user, password))
                    + QStringLiteral(", N'ZEV', N'FULL', N'ST1', N'1'"));
    }

    // Takes the authoriser's own id and password; the last argument is the action to be approved.
    static Answer approve(const QString& user, const QString& password)
    {
        return call(QStringLiteral("authorisation_checks ") + c(user) + QStringLiteral(", ")
                    + c(Cipher_Text(user, password)) + QStringLiteral(", N'Reverse receipt'"));
    }


    // Removes the settings file with the directory when the test object goes.
    QTemporaryDir dir;
};

TEST_P(SessionServerTest, PasswordsChangeByTheirUserOrAnAdministratorAndAreKeptAsHashesOnly)
{
    struct Case {
        const char* name;
        QString user;
        QString flag;
        QString maker;
        int status;
    };
    // The flag decides between rows two and three: ADMIN may not change SUPER01's password as if
    // it were an own change, but may reset it.
    const Case cases[] = {
        {"own change", "ADMIN", "N", "ADMIN", 0},
        {"someone else's without reset", "SUPER01", "N", "ADMIN", -1},
        {"reset by an administrator", "SUPER01", "Y", "ADMIN", 0},
        {"own change made by another", "ADMIN", "N", "SUPER01", -1},
        {"unknown user", "NOBODY", "N", "ADMIN", -1},
    };
    // The accepted rows prepare the sign-on checks further down: the first gives ADMIN the new
    // password, the third gives it to SUPER01 as a reset, which is why that sign-on answers 1 and
    // not 0.
    for (const Case& c : cases)
        EXPECT_EQ(asMaker(changeCall(c.user, QStringLiteral("NEW2PASS"), c.flag, c.maker)).status, c.status) << c.name;

    // The supervisor cannot reset the administrator of a higher level.
    EXPECT_EQ(asMaker(changeCall(QStringLiteral("ADMIN"), QStringLiteral("X1X2X3"), QStringLiteral("Y"),
                                 QStringLiteral("SUPER01")))
                  .status,
              -1);
    // User and maker agree here, so what is left to refuse is the password argument, which is no
    // cipher text.
    EXPECT_EQ(call(QStringLiteral("change_password N'ADMIN', N'not a cipher', NULL, N'N', N'ADMIN'")).status, -1);

    // The new password signs on; a reset one must be changed at once.
    EXPECT_EQ(signOnCheck(QStringLiteral("ADMIN"), QStringLiteral("NEW2PASS")).status, 0);
    EXPECT_EQ(signOnCheck(QStringLiteral("ADMIN"), QStringLiteral("OLDPASS")).status, -1);
    EXPECT_EQ(signOnCheck(QStringLiteral("SUPER01"), QStringLiteral("NEW2PASS")).status, 1);

    auto rs = ExecuteSQL(QStringLiteral("get_user_profile N'ADMIN'"));
    ASSERT_TRUE(rs);
    // Looks at the column names and not at values, so a hash column would be noticed even if it
    // were empty.
    for (const QString& column : rs->table().columns)
        EXPECT_FALSE(column.contains(QLatin1String("hash"), Qt::CaseInsensitive));
}

TEST_P(SessionServerTest, ApprovalNeedsAnActiveSupervisorsOwnPassword)
{
    // Both passwords are set to known values first, because the users added below copy the hashes
    // as they stand at that moment.
    ASSERT_EQ(call(changeCall(QStringLiteral("SUPER01"), QStringLiteral("SUPER123"), QStringLiteral("Y"),
                              QStringLiteral("ADMIN")))
                  .status,
              0);
    ASSERT_EQ(call(changeCall(QStringLiteral("ADMIN"), QStringLiteral("DEMO123"), QStringLiteral("N"),
                              QStringLiteral("ADMIN")))
                  .status,
              0);
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO user_group (user_group, description, access_level) VALUES ('CLERKS', 'Clerks', 20)"));
    // Has a copy of ADMIN's hash and is tried with ADMIN's password below; what sets this user
    // apart is the group CLERKS with its access level of 20.
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO app_user (user_id, user_group, password_hash) SELECT 'CLERK9', 'CLERKS', password_hash"
        " FROM app_user WHERE user_id = 'ADMIN'"));
    // Shares SUPER01's hash and belongs to the SUPERVISOR group, so the DISABLED status is what
    // the refusal is about.
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO app_user (user_id, user_group, status, password_hash) SELECT 'GONE01', 'SUPERVISOR',"
        " 'DISABLED', password_hash FROM app_user WHERE user_id = 'SUPER01'"));
    struct Case {
        const char* user;
        const char* password;
        int status;
    };
    const Case cases[] = {
        {"SUPER01", "SUPER123", 0}, {"ADMIN", "DEMO123", 0},  {"SUPER01", "GUESS1", -1},
        {"NOBODY", "SUPER123", -1}, {"CLERK9", "DEMO123", -1}, {"GONE01", "SUPER123", -1},
    };
    // By the end of this loop SUPER01 and NOBODY have one refused try each; the loops of three
    // below add to that.
    for (const Case& c : cases)
        EXPECT_EQ(approve(QLatin1String(c.user), QLatin1String(c.password)).status, c.status) << c.user << " " << c.password;
    // Guessing is slowed down like a sign-on.
    for (int i = 0; i < 3; ++i)
        approve(QStringLiteral("SUPER01"), QStringLiteral("GUESS1"));
    // The password is the right one now, so the refusal comes from the failed tries before it.
    const Answer held = approve(QStringLiteral("SUPER01"), QStringLiteral("SUPER123"));
    EXPECT_EQ(held.status, -1);
    EXPECT_EQ(held.message, QStringLiteral("Too many failed tries. Try again later."));
    // ... and an unknown authoriser the same way, in the same words.
    for (int i = 0; i < 3; ++i)
        approve(QStringLiteral("NOBODY"), QStringLiteral("GUESS1"));
    // Compared with the supervisor's message and not with a text of its own: any difference in
    // wording would tell that the user id is unknown.
    EXPECT_EQ(approve(QStringLiteral("NOBODY"), QStringLiteral("SUPER123")).message, held.message);
}

TEST_P(SessionServerTest, PreferencesGoToTheProfileAndTheStaffRecord)
{
    // One call writes to two places: the language, form and colour settings are read back from the
    // user's profile, the first and third numbers from the staff record as office phone and fax.
    EXPECT_EQ(call(QStringLiteral("user_preference_update N'ADMIN', N'me@example.com', N'111', N'222', N'333',"
                                  " N'MALAY', N'Y', N'N', N'Y', N'255'"))
                  .status,
              0);
    auto profile = ExecuteSQL(QStringLiteral("get_user_profile N'ADMIN'"));
    ASSERT_TRUE(profile && !profile->Eof());
    EXPECT_EQ(profile->Text(QStringLiteral("Language")), QStringLiteral("MALAY"));
    EXPECT_EQ(profile->Text(QStringLiteral("Resize_Form")), QStringLiteral("Y"));
    EXPECT_EQ(profile->Text(QStringLiteral("back_color")), QStringLiteral("255"));
    auto staff = ExecuteSQL(QStringLiteral("employee_master_field_get NULL, N'ADMIN'"));
    ASSERT_TRUE(staff && !staff->Eof());
    EXPECT_EQ(staff->Text(QStringLiteral("phone_office")), QStringLiteral("111"));
    EXPECT_EQ(staff->Text(QStringLiteral("fax")), QStringLiteral("333"));
    // A blank language keeps the user's; an unknown one is refused.
    EXPECT_EQ(call(QStringLiteral("user_preference_update N'ADMIN', NULL, NULL, NULL, NULL, NULL, N'N', N'N', N'N',"
                                  " N'not a colour'"))
                  .status,
              0);
    EXPECT_EQ(call(QStringLiteral("user_preference_update N'ADMIN', NULL, NULL, NULL, NULL, N'KLINGON', N'N', N'N',"
                                  " N'N', NULL"))
                  .status,
              -1);
    // Read again after both calls. The refused one carried a null colour, so finding the accepted
    // call's colour shows that a refusal leaves it alone. That colour is no number either: the
    // server keeps the text as it is given.
    profile = ExecuteSQL(QStringLiteral("get_user_profile N'ADMIN'"));
    EXPECT_EQ(profile->Text(QStringLiteral("Language")), QStringLiteral("MALAY"));
    EXPECT_EQ(profile->Text(QStringLiteral("back_color")), QStringLiteral("not a colour"));
}

TEST_P(SessionServerTest, NotesAreListedInTheOrderWritten)
{
    // The arguments the first three calls have in common; each adds its own reason and remark.
    const QString head = QStringLiteral("system_post_it_update N'ADMIN', N'DEMO', N'SALESORDER', N'SO1', ");
    EXPECT_EQ(call(head + QStringLiteral("N'DAMAGED', N'Box torn'")).status, 0);
    EXPECT_EQ(call(head + QStringLiteral("N'COUNT', NULL")).status, 0);
    // The reason has to be a known code, and the next call shows that the document number may not
    // be null.
    EXPECT_EQ(call(head + QStringLiteral("N'NO SUCH', N'x'")).status, -1);
    EXPECT_EQ(call(QStringLiteral("system_post_it_update N'ADMIN', N'DEMO', N'SALESORDER', NULL, N'COUNT', N'x'")).status, -1);
    auto rs = ExecuteSQL(QStringLiteral("system_post_it_get N'DEMO', N'SALESORDER', N'SO1'"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->table().columns, (QStringList{"create_date", "reason_code", "Remark", "create_by"}));
    // RecordCount tells the rows reached so far, not the total: it is 1 on opening and 2 only
    // after MoveLast has gone to the end. Code that needs the total must move to the last row
    // first.
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveLast();
    ASSERT_EQ(rs->RecordCount(), 2);
    // Back from the last row, so the checks below read the note that was written first.
    rs->MoveFirst();
    EXPECT_EQ(rs->Text(QStringLiteral("Remark")), QStringLiteral("Box torn"));
    EXPECT_EQ(rs->Text(QStringLiteral("create_by")), QStringLiteral("ADMIN"));
}

TEST_P(SessionServerTest, ResequencedLayoutsMoveTheDataWithTheirTitles)
{
    const QString head = QStringLiteral("system_gridtitle_resquence N'POSTIT', ");
    // The order Date, Remark, By, Reason, as the screen sends it: row by row, the fixed
    // first column left out.
    const QStringList order{"create_date", "Remark", "create_by", "reason_code"};
    // Starts at 1 because create_date is the fixed column and stays in place. Positions count from
    // 1, so the calls sent are Remark to 2, create_by to 3 and reason_code to 4.
    for (int i = 1; i < order.size(); ++i)
        EXPECT_EQ(call(head + c(order.at(i)) + QStringLiteral(", %1, N'ADMIN'").arg(i + 1)).status, 0)
            << order.at(i).toStdString();
    // Fixed columns keep their places; unknown columns and positions are refused.
    EXPECT_EQ(call(head + QStringLiteral("N'create_date', 2, N'ADMIN'")).status, -1);
    EXPECT_EQ(call(head + QStringLiteral("N'Remark', 1, N'ADMIN'")).status, -1);
    EXPECT_EQ(call(head + QStringLiteral("N'NOPE', 2, N'ADMIN'")).status, -1);
    // Position 9 lies beyond the four columns of this layout.
    EXPECT_EQ(call(head + QStringLiteral("N'Remark', 9, N'ADMIN'")).status, -1);
    // A width of 51 is refused and must leave no trace; the 30 accepted next is the width that the
    // grid is checked for at the end.
    EXPECT_EQ(call(QStringLiteral("system_gridtitle_resize N'POSTIT', N'Remark', 51, N'ADMIN'")).status, -1);
    EXPECT_EQ(call(QStringLiteral("system_gridtitle_resize N'POSTIT', N'Remark', 30, N'ADMIN'")).status, 0);

    auto rs = ExecuteSQL(QStringLiteral("system_gridtitle_resequence_get N'GRIDCOL', N'POSTIT'"));
    ASSERT_TRUE(rs);
    QStringList names;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        names << rs->Text(QStringLiteral("col_name"));
    // Holds all four names, so it also shows that the refused calls above have moved nothing.
    EXPECT_EQ(names, order);

    // A grid laid out by the key shows each value under its own title.
    ASSERT_EQ(call(QStringLiteral("system_post_it_update N'ADMIN', N'DEMO', N'RECEIPT', N'R1', N'DAMAGED', N'Wet'")).status, 0);
    controls::FlexGrid grid;
    // The titles come first, since they lay out the columns that the data is then loaded into. The
    // procedure still answers date, reason, remark, writer, while the layout is now date, remark,
    // writer, reason; filling by position would put DAMAGED under Remark.
    Load_Grid_Title(QStringLiteral("POSTIT"), 1, grid, nullptr, QString());
    Load_Grid(grid, QStringLiteral("system_post_it_get N'DEMO', N'RECEIPT', N'R1'"));
    // The title row and one note. The test stops here if the note is missing, because row 1 is
    // read next.
    ASSERT_EQ(grid.Rows(), 2);
    // Column 0 is left out, as it holds the time of writing, which is not known beforehand.
    const QStringList titles{grid.TextMatrix(0, 1), grid.TextMatrix(0, 2), grid.TextMatrix(0, 3)};
    const QStringList values{grid.TextMatrix(1, 1), grid.TextMatrix(1, 2), grid.TextMatrix(1, 3)};
    EXPECT_EQ(titles, (QStringList{"Remark", "By", "Reason"}));
    EXPECT_EQ(values, (QStringList{"Wet", "ADMIN", "DAMAGED"}));
    // The stored width is multiplied by 110 for the grid, so 30 becomes 3300.
    EXPECT_EQ(grid.ColWidth(1), 30 * 110.0);
}

TORVEKA_ON_BOTH_ENGINES(SessionServerTest);

} // namespace sessionservertest
