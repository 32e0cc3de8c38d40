// The supervisor approval gate and its dialog, over the recording database and the
// scripted UI services.

#include "controls/Controls.h"
#include "framework/Cipher.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "shell/AuthoriserClass.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::Response;

// Tests the approval gate with a scripted dialog user and a database that records the text of each
// call. SetUp signs on ADMIN, switches approvals on with level 1 and points g_sIniFile at a
// temporary file holding a cipher filler. queueTries plans what the user does in the next dialog,
// so it has to be called before Authorised opens one. The tests then compare the gate's answer,
// the messages shown and the calls sent.
testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

class Authoriser : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedIni = g_sIniFile;
        g_sIniFile = dir.filePath(QStringLiteral("torveka.ini"));
        QFile ini(g_sIniFile);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SECURITY]\nCIPHER_FILLER=Qx7#kP2m@Vz9!rT4\n");
        // Closing writes the buffered text to disk, so a later read through g_sIniFile finds the
        // filler.
        ini.close();
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->m_authorisationLevel = 1;
        ui().clear();
    }
    void TearDown() override
    {
        // Level 0 switches approvals off again, and the program's own ini path is put back before
        // the temporary directory is removed with the fixture.
        g_oLogin->m_authorisationLevel = 0;
        g_sIniFile = savedIni;
    }

    // The next approval dialog: each try types an ID and a password and presses OK;
    // Cancel is pressed when the dialog is still open after the tries.
    void queueTries(const QList<std::pair<QString, QString>>& tries)
    {
        // The tries are copied into the callback because it runs later, after the caller's list
        // may be gone.
        ui().queueModal([tries, this](QWidget* dialog) {
            action = controls::caption(controls::findControl(dialog, QStringLiteral("lblAction")));
            for (const auto& [id, password] : tries) {
                // A hidden dialog has already ended, by approval or by refusal, so the remaining
                // tries are dropped.
                if (dialog->isHidden())
                    break;
                auto* box = controls::ctl<controls::TextBox>(dialog, QStringLiteral("txtAuthoriser"));
                // Emptied first because key strokes add to the text present. The ID goes in key by
                // key and "super" arrives as "SUPER"; the password is set directly and keeps its
                // case.
                box->setText(QString());
                QTest::keyClicks(box->editor(), id);
                controls::setText(controls::findControl(dialog, QStringLiteral("txtPswd")), password);
                controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdOk"))->setValue(true);
            }
            if (!dialog->isHidden())
                controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdAbort"))->setValue(true);
            return 0;
        });
    }

    QTemporaryDir dir;
    QString savedIni;
    QString action;
    testsupport::RecordingDatabase db;
    AuthoriserClass authoriser;
};

TEST_F(Authoriser, OnlyAnActionThatRequiresApprovalAsksAndOnlyWithApprovalsSwitchedOn)
{
    // The flag is compared exactly: even "YES" counts as no approval required and passes.
    for (const char* required : {"", "N", "y", "YES"})
        EXPECT_TRUE(authoriser.Authorised("Delete", QString::fromLatin1(required))) << required;
    // With approvals switched off, an action that requires one is refused, not let through.
    g_oLogin->m_authorisationLevel = 0;
    EXPECT_FALSE(authoriser.Authorised("Delete", "Y"));
    EXPECT_TRUE(ui().modalWindows().isEmpty());
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(Authoriser, TheServerChecksAnotherUsersIdAndPasswordCipher)
{
    db.on("authorisation_checks", Response::status(0, "Approved by SUPER."));
    queueTries({{"super", "secret"}});
    EXPECT_TRUE(authoriser.Authorised("Authorisation Required.", "Y"));
    EXPECT_EQ(action, "Authorisation Required.");
    const QString cipher = Cipher_Text(QStringLiteral("SUPER"), QStringLiteral("secret"));
    // An empty cipher would also match a call that carried none, so it is ruled out before the
    // comparison.
    ASSERT_FALSE(cipher.isEmpty());
    EXPECT_EQ(db.texts(), QStringList{"authorisation_checks  N'SUPER',  N'" + cipher + "',  N'Authorisation Required.'"});
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(Authoriser, ThreeFailedTriesOrCancelGrantNothing)
{
    db.on("authorisation_checks", Response::status(-1, "Invalid Authoriser ID or Password."));
    // Three different refusals: no ID, the user's own ID in lower case, and an ID the server
    // rejects.
    queueTries({{"", "x"}, {"admin", "x"}, {"SUPER", "wrong"}});
    EXPECT_FALSE(authoriser.Authorised("Authorisation Required.", "Y"));
    EXPECT_EQ(ui().prompts(), (QStringList{"Invalid Authoriser!", "Maker / Authoriser must be different persons!",
                                           "Invalid Authoriser ID or Password.", "Authorisation not granted! "}));
    // Only the third try reached the server.
    EXPECT_EQ(db.count("authorisation_checks"), 1);

    ui().clear();
    // With no tries the callback goes straight to Cancel, which refuses without a message.
    queueTries({});
    EXPECT_FALSE(authoriser.Authorised("Authorisation Required.", "Y"));
    EXPECT_TRUE(ui().prompts().isEmpty());

    // The signed-on user may approve his own action where the checker flag allows it.
    db.on("authorisation_checks", Response::status(0, "Approved by ADMIN."));
    queueTries({{"ADMIN", "secret"}});
    // The third argument is the checker flag; without it the same user's ID was refused above
    // before any check.
    EXPECT_TRUE(authoriser.Authorised("Authorisation Required.", "Y", "Y"));
}

} // namespace
