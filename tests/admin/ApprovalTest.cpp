// The supervisor approval: when it asks at all, and what the approval dialog lets
// through.

#include "framework/Authoriser.h"
#include "framework/Globals.h"
#include "shell/frmAuthorise.h"
#include "tests/admin/ScreenFixture.h"

#include <QTest>

namespace {

using namespace admintest;

// Drives the real approval dialog through key strokes against canned server answers. A test queues
// what will be typed with onDialog, then calls Authorised, which opens the dialog and returns the
// verdict; the prompts and the recorded calls show how it was reached.
class ApprovalTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        // The authoriser is handed no dialog, so the form has to be registered under its name
        // before the first approval is asked.
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        // At level 1 the dialog is shown; the first test sets 2 to see approvals switched off.
        g_oLogin->m_authorisationLevel = 1;
    }

    // The dialog's next showing: each of `tries` typed (ID, then password, Enter after
    // each), then Cancel unless a try was approved.
    void onDialog(const QList<std::pair<QString, QString>>& tries)
    {
        // The function runs later, when the dialog opens, so the tries are captured by value; the
        // argument may be gone by then.
        ui().queueModal([tries](QWidget* window) {
            auto* dialog = qobject_cast<frmAuthorise*>(window);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            for (const auto& [id, password] : tries) {
                // A hidden dialog has already ended, by an approval or by too many tries, and
                // takes no more typing.
                if (dialog->isHidden())
                    break;
                // Key strokes add to what is in a box, so the text of the try before is removed
                // first.
                dialog->txtAuthoriser()->setText(QString());
                dialog->txtPswd()->setText(QString());
                QTest::keyClicks(dialog->txtAuthoriser()->editor(), id);
                QTest::keyClick(dialog->txtAuthoriser()->editor(), Qt::Key_Return);
                QTest::keyClicks(dialog->txtPswd()->editor(), password);
                QTest::keyClick(dialog->txtPswd()->editor(), Qt::Key_Return);
            }
            // Cancelling is only for a dialog still open; one that closed itself has its result
            // already.
            if (!dialog->isHidden())
                dialog->cmdAbort_Click();
            return 0;
        });
    }

    AuthoriserClass authoriser;
};

TEST_F(ApprovalTest, AsksOnlyWhenTheActionNeedsItAndApprovalsAreOn)
{
    // Only a capital "Y" asks for approval. These four values, "y" and "YES" among them, let the
    // action through without a dialog, at level 1.
    for (const char* required : {"", "N", "y", "YES"})
        EXPECT_TRUE(authoriser.Authorised(QStringLiteral("Delete User - JOHN"), QLatin1String(required))) << required;
    // With approvals off, an action that needs one is refused outright, with no dialog, prompt or
    // server call.
    g_oLogin->m_authorisationLevel = 2;
    EXPECT_FALSE(authoriser.Authorised(QStringLiteral("Delete User - JOHN"), QStringLiteral("Y")));
    EXPECT_TRUE(ui().modalWindows().isEmpty());
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(ApprovalTest, TheMakerIsNoAuthoriserUnlessAllowed)
{
    // Three tries with his own ID end the dialog; an empty ID is never counted.
    onDialog({{"", ""}, {"admin", "x"}, {"ADMIN", "x"}, {"admin", "x"}});
    EXPECT_FALSE(authoriser.Authorised(QStringLiteral("Delete User - JOHN"), QStringLiteral("Y")));
    // The first prompt answers the empty ID. Had it counted as a try, the dialog would have ended
    // after two of the maker messages instead of three. "admin" and "ADMIN" are both taken for the
    // maker.
    EXPECT_EQ(ui().prompts(), (QStringList{"Invalid Authoriser!", "Maker / Authoriser must be different persons!",
                                           "Maker / Authoriser must be different persons!",
                                           "Maker / Authoriser must be different persons!",
                                           "Authorisation not granted! "}));
    // The maker is turned away before the server is asked.
    EXPECT_TRUE(db.textsTo(QStringLiteral("authorisation_checks")).isEmpty());

    // Allowed to approve his own action, he is checked by the server like anyone.
    ui().clear();
    db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved by ADMIN."));
    onDialog({{"admin", "secret9"}});
    // The third argument is what allows the maker to approve his own action.
    EXPECT_TRUE(authoriser.Authorised(QStringLiteral("Delete User - JOHN"), QStringLiteral("Y"), QStringLiteral("Y")));
    ASSERT_EQ(db.textsTo(QStringLiteral("authorisation_checks")).size(), 1);
    const QString check = db.textsTo(QStringLiteral("authorisation_checks")).first();
    // The ID goes in capitals though it was typed in small letters. The second argument is left
    // open, since only the start and the end of the call are compared.
    EXPECT_TRUE(check.startsWith(QStringLiteral("authorisation_checks  N'ADMIN',  N'"))) << check.toStdString();
    EXPECT_TRUE(check.endsWith(QStringLiteral(",  N'Delete User - JOHN'"))) << check.toStdString();
}

TEST_F(ApprovalTest, TheServersRefusalIsShownAndTheDialogStays)
{
    db.on(QStringLiteral("authorisation_checks"), Response::status(-1, "Invalid Authoriser ID or Password."));
    // Two refusals stay below the limit of three, so the dialog is still open and is then
    // cancelled; that adds no prompt.
    onDialog({{"super01", "wrong"}, {"super01", "wrong"}});
    EXPECT_FALSE(authoriser.Authorised(QStringLiteral("Reset Password for User JOHN"), QStringLiteral("Y")));
    EXPECT_EQ(ui().prompts(), (QStringList{"Invalid Authoriser ID or Password.", "Invalid Authoriser ID or Password."}));
    EXPECT_EQ(db.textsTo(QStringLiteral("authorisation_checks")).size(), 2);
    // The password travels only as its cipher.
    EXPECT_FALSE(db.texts().join(u'|').contains(QStringLiteral("WRONG")));

    // Without an answer nothing is approved.
    ui().clear();
    // An answer without a row must not pass for an approval, and the user gets a message of its
    // own for it.
    db.on(QStringLiteral("authorisation_checks"), Response::empty());
    onDialog({{"super01", "secret9"}});
    EXPECT_FALSE(authoriser.Authorised(QStringLiteral("Reset Password for User JOHN"), QStringLiteral("Y")));
    EXPECT_EQ(ui().prompts(), QStringList{"The approval could not be checked. Please try again."});
}

} // namespace
