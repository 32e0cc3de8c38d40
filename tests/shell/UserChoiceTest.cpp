// Password change and preferences: the password rules as a table, and the dialog's
// calls over the recording database (its loading, the change, the preferences, the
// colour dialog).

#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "framework/Globals.h"
#include "shell/frmUserChoice.h"
#include "tests/shell/SessionDialogFixture.h"

#include <QPointer>
#include <functional>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace userchoicetest {

using namespace sessiontest;

// Tests the password rules directly as a table, then drives the real dialog over canned database
// answers. Each dialog test goes through run, which queues an action, shows the dialog modally so
// that the action happens inside it, and reports whether the dialog was still loaded afterwards.
// The checks then compare the exact statements sent, the prompts shown and the password held by
// the global login object. That password outlives a single dialog, so one run's successful change
// decides what the next run must give as the old password.
const QString kNotCorrect = QStringLiteral("Old Password not Correct!");

class UserChoiceTest : public SessionDialogTest {
protected:
    // The answers cover the awkward inputs on purpose: a null mobile number, a lower-case y beside
    // a proper Y, and a colour stored as decimal text. LoadsTheUsersContactDataAndPreferences
    // depends on these exact values, and the preferences test sends most of them back.
    void SetUp() override
    {
        SessionDialogTest::SetUp();
        db.on(QStringLiteral("get_validation_code"),
              Response::rows({"Code", "Description"}, {{"MALAY", "Bahasa Melayu"}, {"TORVEKA", "Base language"}}));
        db.on(QStringLiteral("employee_master_field_get"),
              Response::row({"phone_office", "phone_mobile", "fax", "department", "job_title", "email"},
                            {"+60 3 2222 0000", QVariant(), "+60 3 2222 0001", "IT", "Administrator",
                             "admin@torveka.example"}));
        db.on(QStringLiteral("get_user_profile"),
              Response::row({"User_Group", "Language", "Resize_Form", "Resize_Grid", "Resize_Menu", "back_color"},
                            {"SYSADMIN", "MALAY", "Y", "y", "N", "16777088"}));
    }

    // Opens the dialog and lets `user` act in it; answers whether it was still loaded.
    bool run(const std::function<void(frmUserChoice&)>& user)
    {
        // Held by a guarded pointer because the dialog may be deleted while it closes; both tests
        // of it below rely on the pointer turning null.
        QPointer<frmUserChoice> dialog = new frmUserChoice;
        // Only queued here: the action runs when ShowModal reaches the scripted service, so the
        // dialog has already loaded its data when the user function sees it.
        ui().queueModal([&](QWidget* w) {
            user(*static_cast<frmUserChoice*>(w));
            return 0;
        });
        dialog->ShowModal();
        // Must be read before the clean-up Unload below, which would make each dialog look closed.
        const bool open = dialog && !dialog->Unloaded();
        if (dialog)
            dialog->Unload();
        // Lets pending events, such as a delayed deletion, finish before the next dialog is
        // opened.
        flushEvents();
        return open;
    }

    static controls::TextBox* box(frmUserChoice& d, const char* name)
    {
        return controls::ctl<controls::TextBox>(&d, QLatin1String(name));
    }

    // Sets the texts directly instead of sending key strokes, so callers pass them in upper case
    // already. Setting the button's value to true acts as a click on OK and starts the change at
    // once, so the three boxes must be filled first.
    static void change(frmUserChoice& d, const QString& old, const QString& fresh, const QString& again)
    {
        box(d, "txtOldPswd")->setText(old);
        box(d, "txtNewPswd")->setText(fresh);
        box(d, "txtReEnterPswd")->setText(again);
        controls::ctl<controls::CommandButton>(&d, QStringLiteral("cmdOK"))->setValue(true);
    }
};

TEST(PasswordRules, RulesInTheirOrder)
{
    const QString length = QStringLiteral("New Password cannot be less than 6 characters");
    const QString same = QStringLiteral("New Password and Old Password can't be same !");
    const QString reEntered = QStringLiteral("New Password and ReEntered Password not same !");
    const QString userId = QStringLiteral("UserID and User Password can't be same !");
    const QString mix = QStringLiteral("New Password must be a combination of \ralphanumeric characters. Password Not Changed !");
    const QString repeated = QStringLiteral("New Password have 3 or more consecutive characters.\rPassword Not Changed !");
    const QString sequence = QStringLiteral("New Password Characters in sequence.\rPassword Not Changed !");
    struct Case {
        const char* fresh;
        const char* again; // nullptr: as typed
        // Switches on the mix, repetition and sequence rules. Without it AAAAAA and ADMINX pass.
        bool strict;
        QString message;
    };
    // Every row uses OLD123 as old password, SUPER1X as user ID and a minimum of 6. A1B2C has five
    // characters and fails on length. ABCDEF is both letters only and a sequence, and the mix
    // message wins, which fixes the order of those rules. Three in a row are enough: BBB in
    // A1A1BBB2, ABC in Q1ABC9, and 987 in Q1987Z, so a falling sequence counts too. SUPER1 passes
    // because only the full user ID is refused, not its beginning.
    const Case cases[] = {
        {"A1B2C", nullptr, false, length},     {"OLD123", nullptr, false, same},
        {"A1B2C3", "A1B2C4", false, reEntered}, {"ADMIN1", nullptr, true, QString()},
        {"SUPER1", nullptr, false, QString()}, {"ADMINX", nullptr, false, QString()},
        {"AAAAAA", nullptr, false, QString()}, {"ABCDEF", nullptr, true, mix},
        {"135792", nullptr, true, mix},        {"A1A1BBB2", nullptr, true, repeated},
        {"Q1ABC9", nullptr, true, sequence},   {"Q1987Z", nullptr, true, sequence},
        {"Q1234Z", nullptr, true, sequence},   {"a1b3c5", nullptr, true, QString()},
        {"A1B3C5", nullptr, true, QString()},
    };
    for (const Case& c : cases) {
        const QString fresh = QLatin1String(c.fresh);
        const auto rule = frmUserChoice::passwordRule(QStringLiteral("OLD123"), fresh,
                                                      c.again ? QLatin1String(c.again) : fresh,
                                                      QStringLiteral("SUPER1X"), 6, c.strict);
        // An empty message means the password was accepted.
        EXPECT_EQ(rule.message, c.message) << c.fresh;
    }
    // The user ID is never the password, strict or not; nor a character the cipher loses.
    EXPECT_EQ(frmUserChoice::passwordRule(QStringLiteral("X"), QStringLiteral("ADMIN1"), QStringLiteral("ADMIN1"),
                                          QStringLiteral("ADMIN1"), 6, false)
                  .message,
              userId);
    // U+0141 lies outside Latin-1. The password has seven characters, differs from the old one and
    // from the user ID, and is checked without the strict rules, so only that letter can cause the
    // refusal. The wording is left open; some message must come.
    EXPECT_FALSE(frmUserChoice::passwordRule(QStringLiteral("X"), QStringLiteral("PASS\u0141W1"),
                                             QStringLiteral("PASS\u0141W1"), QStringLiteral("ADMIN"), 6, false)
                     .message.isEmpty());
}

TEST_F(UserChoiceTest, LoadsTheUsersContactDataAndPreferences)
{
    run([&](frmUserChoice& d) {
        EXPECT_EQ(box(d, "txtDID")->Text(), QStringLiteral("+60 3 2222 0000"));
        // The database gave null for this number; the box shows it as empty text.
        EXPECT_EQ(box(d, "txtMobile")->Text(), QString());
        EXPECT_EQ(box(d, "txtDepartment")->Text(), QStringLiteral("IT"));
        EXPECT_EQ(box(d, "txtGroupid")->Text(), QStringLiteral("SYSADMIN"));
        EXPECT_EQ(controls::ctl<controls::ComboBox>(&d, QStringLiteral("cboLanguage"))->Text(), QStringLiteral("MALAY"));
        EXPECT_EQ(controls::ctl<controls::CheckBox>(&d, QStringLiteral("chkResizeForm"))->Value(), 1);
        EXPECT_EQ(controls::ctl<controls::CheckBox>(&d, QStringLiteral("chkResizeGrid"))->Value(), 0) << "exactly Y";
        auto* colour = controls::ctl<controls::ComboBox>(&d, QStringLiteral("cboBackColor"));
        EXPECT_EQ(colour->Text(), QStringLiteral("16777088"));
        // The stored number is also applied as the box's own background, so the user sees the
        // colour and not just its number.
        EXPECT_EQ(colour->BackColor(), controls::OleColor(16777088));
    });
    // Comparing with a list of one checks two things: the exact statement, blanks included, and
    // that it was sent once.
    EXPECT_EQ(db.textsTo(QStringLiteral("employee_master_field_get")),
              QStringList{QStringLiteral("employee_master_field_get NULL,  N'ADMIN'")});
    EXPECT_EQ(db.textsTo(QStringLiteral("get_user_profile")), QStringList{QStringLiteral("get_user_profile  N'ADMIN'")});
}

TEST_F(UserChoiceTest, ChangeSendsBothCipherTextsAndTheSessionKeepsTheNewPassword)
{
    db.on(QStringLiteral("change_password"), Response::status(0, QStringLiteral("Password changed.")));
    const bool open = run([&](frmUserChoice& d) {
        // Typed in lower case, the password arrives in upper case.
        typeInto(box(d, "txtOldPswd"), QStringLiteral("demo123"));
        // Return is pressed after each entry and no button is touched: the one in the last box is
        // what starts the change.
        QTest::keyClick(box(d, "txtOldPswd")->editor(), Qt::Key_Return);
        typeInto(box(d, "txtNewPswd"), QStringLiteral("new2pass"));
        QTest::keyClick(box(d, "txtNewPswd")->editor(), Qt::Key_Return);
        typeInto(box(d, "txtReEnterPswd"), QStringLiteral("new2pass"));
        QTest::keyClick(box(d, "txtReEnterPswd")->editor(), Qt::Key_Return);
    });
    EXPECT_FALSE(open) << "a change the server took closes the dialog";
    // The second cipher text uses the database password filled up with blanks to 16 characters as
    // its key. This works for a password of at most 16 characters, since a longer one would get no
    // padding and keep its length.
    const QString key = kDatabasePassword + QString(16 - kDatabasePassword.size(), u' ');
    // Both cipher texts hold the same upper-case password, first under the user ID, then under the
    // padded key. They are passed in one arg call, which replaces both markers in a single pass;
    // with chained calls, a marker-like sequence inside the first cipher text could be replaced by
    // the second.
    EXPECT_EQ(db.textsTo(QStringLiteral("change_password")),
              QStringList{QStringLiteral("change_password  N'ADMIN',  N'%1',  N'%2',  N'N',  N'ADMIN'")
                              .arg(Cipher_Text(QStringLiteral("ADMIN"), QStringLiteral("NEW2PASS")),
                                   Cipher_Text(key, QStringLiteral("NEW2PASS")))});
    EXPECT_EQ(ui().prompts(), (QStringList{QStringLiteral("Password changed.")}));
    EXPECT_EQ(g_oLogin->User_Pswd(), QStringLiteral("NEW2PASS"));

    // A second change in the same session starts from the password now in force.
    ui().clear();
    // Without clearing the recorded calls, the first change would still be counted in the checks
    // below.
    db.clearCalls();
    // DEMO123 was right at the start of the test but was replaced by NEW2PASS. The dialog compares
    // with the login object and refuses without asking the server, hence the count of 0.
    run([&](frmUserChoice& d) { change(d, QStringLiteral("DEMO123"), QStringLiteral("THIRD3X"), QStringLiteral("THIRD3X")); });
    EXPECT_EQ(ui().prompts(), QStringList{kNotCorrect});
    EXPECT_EQ(db.count(QStringLiteral("change_password")), 0);
    run([&](frmUserChoice& d) { change(d, QStringLiteral("NEW2PASS"), QStringLiteral("THIRD3X"), QStringLiteral("THIRD3X")); });
    EXPECT_EQ(db.count(QStringLiteral("change_password")), 1);
}

TEST_F(UserChoiceTest, RefusalsKeepTheDialogAndWhatWasTyped)
{
    struct Case {
        const char* name;
        Response answer;
        QString old;
        QString fresh;
        QStringList messages;
    };
    // The first two cases are given a server answer that would succeed, so their refusal can only
    // come from the dialog. ADMIN is both the user ID and one character too short; the length
    // message shows which rule is checked first. In the last case the server's second text is
    // added as a bullet below its main message.
    const Case cases[] = {
        {"wrong old password", Response::status(0), QStringLiteral("WRONG1"), QStringLiteral("NEW2PASS"), {kNotCorrect}},
        {"rule broken", Response::status(0), QStringLiteral("DEMO123"), QStringLiteral("ADMIN"),
         {QStringLiteral("New Password cannot be less than 6 characters")}},
        {"server refuses", Response::status(-1, QStringLiteral("Password not changed."), QStringLiteral("Why.")),
         QStringLiteral("DEMO123"), QStringLiteral("NEW2PASS"), {QStringLiteral("Password not changed.\r\r \u2022 Why.")}},
    };
    for (const Case& c : cases) {
        ui().clear();
        db.on(QStringLiteral("change_password"), c.answer);
        QString kept;
        // The typed text is copied inside the action, because the dialog is already unloaded when
        // run returns.
        const bool open = run([&](frmUserChoice& d) {
            change(d, c.old, c.fresh, c.fresh);
            kept = box(d, "txtNewPswd")->Text();
        });
        EXPECT_TRUE(open) << c.name;
        EXPECT_EQ(kept, c.fresh) << c.name;
        EXPECT_EQ(ui().prompts(), c.messages) << c.name;
        // A refused change must leave the session's password alone. The next case also depends on
        // it, since it enters DEMO123 as the old password.
        EXPECT_EQ(g_oLogin->User_Pswd(), QStringLiteral("DEMO123")) << c.name;
    }
}

TEST_F(UserChoiceTest, PreferencesAndTheColourDialog)
{
    db.on(QStringLiteral("user_preference_update"), Response::status(0, QStringLiteral("Preferences saved.")));
    // The answers are used in order: the first popup gets this colour, the second is cancelled,
    // which the empty optional stands for.
    ui().queueColor(QColor(0, 128, 255));
    ui().queueColor(std::nullopt);
    QStringList colours;
    const bool open = run([&](frmUserChoice& d) {
        auto* colour = controls::ctl<controls::ComboBox>(&d, QStringLiteral("cboBackColor"));
        // Opening this list brings up the colour dialog instead of a drop-down, and its result is
        // written into the box as text.
        colour->showPopup();
        colours << colour->Text();
        // Cancelled, the dialog's starting colour is kept: the box still gets it.
        colour->showPopup();
        colours << colour->Text();
        box(d, "txtMobile")->setText(QStringLiteral("+60 12 345 6789"));
        controls::ctl<controls::CheckBox>(&d, QStringLiteral("chkResizeGrid"))->setValue(1);
        controls::ctl<controls::CommandButton>(&d, QStringLiteral("cmdUpdateChange"))->setValue(true);
    });
    EXPECT_FALSE(open);
    // The decimal colour number the Windows colour dialog gives: blue, green, red.
    const QString chosen = QString::number(255 * 65536 + 128 * 256);
    EXPECT_EQ(colours, (QStringList{chosen, chosen}));
    // Stops the test if a dialog is missing, since at(0) needs an entry to read.
    ASSERT_EQ(ui().colourDialogStarts().size(), 2);
    // 16777088 is 255 * 65536 + 255 * 256 + 128: blue 255, green 255 and red 128, which QColor
    // takes in the opposite order.
    EXPECT_EQ(ui().colourDialogStarts().at(0), QColor(128, 255, 255)) << "the profile's colour";
    // The loaded values come back unchanged except the three the test touched: the mobile number,
    // the grid flag, now Y, and the colour. Department and job title are loaded by the dialog but
    // are not part of this statement.
    EXPECT_EQ(db.textsTo(QStringLiteral("user_preference_update")),
              QStringList{QStringLiteral("user_preference_update  N'ADMIN',  N'admin@torveka.example',  N'+60 3 2222 "
                                         "0000',  N'+60 12 345 6789',  N'+60 3 2222 0001',  N'MALAY',  N'Y',  N'Y',  "
                                         "N'N',  N'%1'")
                              .arg(chosen)});
}

} // namespace userchoicetest
