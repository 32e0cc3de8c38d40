// The supervisor approval: the two gates of AuthoriserClass, and the dialog's tries as
// tables of what the user does, what he is told, what is sent and what is answered.

#include "controls/CommandButton.h"
#include "controls/Label.h"
#include "framework/Authoriser.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "shell/frmAuthorise.h"
#include "tests/shell/SessionDialogFixture.h"

#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace approvaltest {

using namespace sessiontest;

// Drives AuthoriserClass::Authorised from the caller's side while a scripted user works the dialog
// it opens. The authorise helper queues a callback with the scripted UI and then calls the gate;
// the callback receives the dialog once the gate shows it, so the queueing has to come first.
// Messages are read back from ui() and the checks sent from the recording database. These
// constants are compared as whole texts, including the blank that ends kNotGranted.
const QString kAction = QStringLiteral("Reverse receipt R0001");
const QString kNotGranted = QStringLiteral("Authorisation not granted! ");
const QString kSameperson = QStringLiteral("Maker / Authoriser must be different persons!");
const QString kInvalid = QStringLiteral("Invalid Authoriser!");

// One try in the dialog: the ID and password typed, then OK.
struct Try {
    QString authoriser;
    QString password;
};

class ApprovalTest : public SessionDialogTest {
protected:
    void SetUp() override
    {
        SessionDialogTest::SetUp();
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the registered form goes first, then what the base
        // fixture prepared.
        forms::resetRegistry();
        SessionDialogTest::TearDown();
    }

    // Runs Authorised with `user` acting in the dialog; answers the gate's answer.
    bool authorise(const std::function<void(frmAuthorise&)>& user, const QString& userChecker = QString())
    {
        // The callback holds user by reference, so it has to run before this helper returns; use
        // the helper only where the gate opens a dialog. The 0 it returns does not decide the
        // approval, as granted and refused runs both return it.
        ui().queueModal([&](QWidget* w) {
            user(*static_cast<frmAuthorise*>(w));
            return 0;
        });
        AuthoriserClass gate;
        // "Y" together with level 1 is the combination that reaches the dialog. A userChecker of
        // "Y" lets the signed-on user's own ID go on to the server check.
        const bool answer = gate.Authorised(kAction, QStringLiteral("Y"), userChecker);
        flushEvents();
        return answer;
    }

    static void tryOnce(frmAuthorise& d, const Try& t)
    {
        // setText replaces what an earlier try left in the boxes, and setting the button's value
        // to true counts as pressing it.
        d.txtAuthoriser()->setText(t.authoriser);
        d.txtPswd()->setText(t.password);
        d.cmdOk()->setValue(true);
    }

    // The cipher is made from the ID and the password together, so both must be passed in the
    // letter case in which the dialog sends them.
    static QString cipherCall(const QString& id, const QString& password)
    {
        return QStringLiteral("authorisation_checks  N'%1',  N'%2',  N'%3'")
            .arg(id, Cipher_Text(id, password), kAction);
    }
};

TEST_F(ApprovalTest, GatesAnswerWithoutADialogUnlessApprovalIsRequiredAndSwitchedOn)
{
    struct Case {
        const char* required;
        long level;
        bool answer;
        bool dialog;
    };
    // Only a capital "Y" demands approval: "y" is let through even at level 0. With "Y", levels 0
    // and 2 refuse without a dialog and level 1 opens one, which ends in false here because no
    // user is queued to approve.
    const Case cases[] = {
        {"", 1, true, false}, {"N", 1, true, false},  {"y", 1, true, false}, {"y", 0, true, false},
        {"Y", 0, false, false}, {"Y", 2, false, false}, {"Y", 1, false, true},
    };
    for (const Case& c : cases) {
        ui().clear();
        g_oLogin->m_authorisationLevel = c.level;
        AuthoriserClass gate;
        EXPECT_EQ(gate.Authorised(kAction, QLatin1String(c.required)), c.answer) << c.required << " " << c.level;
        EXPECT_EQ(ui().modalWindows().size(), c.dialog ? 1 : 0) << c.required << " " << c.level;
        EXPECT_TRUE(ui().prompts().isEmpty()) << "the gate itself says nothing";
        flushEvents();
    }
    // Even the case that opened the dialog sends no check, since nobody pressed OK.
    EXPECT_EQ(db.count(QStringLiteral("authorisation_checks")), 0);
}

TEST_F(ApprovalTest, TheDialogShowsTheActionAndApprovesOnAGrantedCheck)
{
    db.on(QStringLiteral("authorisation_checks"), Response::status(0, QStringLiteral("Approved by SUPER01.")));
    QString shown, caption;
    const bool answer = authorise([&](frmAuthorise& d) {
        shown = d.lblAction()->Caption();
        caption = d.Caption();
        // Lower-case letters arrive in upper case; Enter moves on and then presses OK.
        typeInto(d.txtAuthoriser(), QStringLiteral("super01"));
        QTest::keyClick(d.txtAuthoriser()->editor(), Qt::Key_Return);
        typeInto(d.txtPswd(), QStringLiteral("super123"));
        QTest::keyClick(d.txtPswd()->editor(), Qt::Key_Return);
    });
    EXPECT_TRUE(answer);
    EXPECT_EQ(shown, kAction);
    EXPECT_EQ(caption, QStringLiteral("Authorisation "));
    // The password was typed in lower case too, yet the cipher expected is that of SUPER123.
    // Comparing the whole list also proves that a single check was sent.
    EXPECT_EQ(db.textsTo(QStringLiteral("authorisation_checks")),
              QStringList{cipherCall(QStringLiteral("SUPER01"), QStringLiteral("SUPER123"))});
    EXPECT_TRUE(ui().prompts().isEmpty());
}

// The tries as a table: what is typed, the messages, the checks sent and the answer.
TEST_F(ApprovalTest, TriesAreCountedAndUsedUp)
{
    const Try own{QStringLiteral("ADMIN"), QStringLiteral("DEMO123")};
    // Signed on as ADMIN, the user must be recognised as himself in lower case too.
    const Try ownInLowerCase{QStringLiteral("admin"), QStringLiteral("DEMO123")};
    const Try blank{QString(), QString()};
    const Try wrong{QStringLiteral("SUPER01"), QStringLiteral("GUESS1")};
    struct Case {
        const char* name;
        QList<Try> tries;
        QString userChecker;
        QStringList messages;
        int checks;
        bool dialogStaysOpen;
    };
    // The third counted failure adds kNotGranted and closes the dialog, so three tries with the
    // own ID give four messages. An own ID and a refused check are counted and a blank ID is not,
    // which leaves the dialog open after four blanks. Where three checks were refused, the fourth
    // try adds neither a message nor a check.
    const Case cases[] = {
        {"own ID three times", {own, ownInLowerCase, own}, QString(), {kSameperson, kSameperson, kSameperson, kNotGranted},
         0, false},
        {"blank ID is never counted", {blank, blank, blank, blank}, QString(), {kInvalid, kInvalid, kInvalid, kInvalid},
         0, true},
        {"three refused checks, then nothing more is checked", {wrong, wrong, wrong, wrong}, QString(),
         {QStringLiteral("Invalid Authoriser ID or Password."), QStringLiteral("Invalid Authoriser ID or Password."),
          QStringLiteral("Invalid Authoriser ID or Password."), kNotGranted},
         3, false},
        {"refused checks, then a blank ID", {wrong, wrong, wrong, blank}, QString(),
         {QStringLiteral("Invalid Authoriser ID or Password."), QStringLiteral("Invalid Authoriser ID or Password."),
          QStringLiteral("Invalid Authoriser ID or Password."), kNotGranted},
         3, false},
        {"own ID with leave to approve himself is checked", {own}, QStringLiteral("Y"),
         {QStringLiteral("Invalid Authoriser ID or Password.")}, 1, true},
    };
    for (const Case& c : cases) {
        ui().clear();
        // Starts the count of checks at zero, so that c.checks holds for this case alone.
        db.clearCalls();
        db.on(QStringLiteral("authorisation_checks"), Response::status(-1, QStringLiteral("Invalid Authoriser ID or Password.")));
        bool openAfter = false;
        QString idAfter;
        const bool answer = authorise(
            [&](frmAuthorise& d) {
                for (const Try& t : c.tries)
                    tryOnce(d, t);
                // Read inside the callback, while the dialog is sure to exist.
                openAfter = d.isVisible();
                idAfter = d.txtAuthoriser()->Text();
            },
            c.userChecker);
        // This holds for the dialogs left open as well: one that ends without a granted check is a
        // refusal.
        EXPECT_FALSE(answer) << c.name;
        EXPECT_EQ(ui().prompts(), c.messages) << c.name;
        for (const auto& m : ui().messages())
            EXPECT_EQ(m.title, g_sAppTitle) << c.name;
        EXPECT_EQ(db.count(QStringLiteral("authorisation_checks")), c.checks) << c.name;
        EXPECT_EQ(openAfter, c.dialogStaysOpen) << c.name;
        // A refused check keeps what was typed; the other refusals empty the boxes.
        if (c.dialogStaysOpen)
            EXPECT_EQ(idAfter, c.tries.last().authoriser) << c.name;
    }
}

TEST_F(ApprovalTest, NothingIsApprovedWithoutAGrantedAnswer)
{
    // Qt marks events that come from the window system as spontaneous, which is how a close by the
    // frame differs from one made in code. The QtTest helper class can set that mark on a close
    // event.
    const auto closeByFrame = [](frmAuthorise& d) {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        // QWidget declares event as protected, so the call goes through QObject, where it is
        // public.
        static_cast<QObject&>(d).event(&close);
    };
    const auto check = [](frmAuthorise& d) { tryOnce(d, {QStringLiteral("SUPER01"), QStringLiteral("SUPER123")}); };
    struct Case {
        const char* name;
        Response answer;
        std::function<void(frmAuthorise&)> user;
        int failures; // counted tries afterwards (-1: the dialog is gone)
        QStringList messages;
    };
    // A missing row is not counted as a try, but a row with a null status is, and its text is
    // shown. Cancel and the frame are paired with a granting status 0, so a check sent by mistake
    // would turn the answer to true.
    const Case cases[] = {
        {"no answer row", Response::empty(), check, 0,
         {QStringLiteral("The approval could not be checked. Please try again.")}},
        {"status that is no number", Response::row({"sqlstatus", "sqlmsg"}, {QVariant(), QStringLiteral("?")}), check,
         1, {QStringLiteral("?")}},
        {"Cancel", Response::status(0), [](frmAuthorise& d) { d.cmdAbort()->setValue(true); }, 0, {}},
        {"closed by its frame", Response::status(0), closeByFrame, -1, {}},
    };
    for (const Case& c : cases) {
        ui().clear();
        db.clearScript();
        db.on(QStringLiteral("authorisation_checks"), c.answer);
        int failures = -1;
        const bool answer = authorise([&](frmAuthorise& d) {
            c.user(d);
            // Unloaded is asked first, so the count is read only from a dialog that is still
            // loaded.
            failures = d.Unloaded() ? -1 : d.failures();
        });
        EXPECT_FALSE(answer) << c.name;
        EXPECT_EQ(failures, c.failures) << c.name;
        EXPECT_EQ(ui().prompts(), c.messages) << c.name;
    }
}

TEST_F(ApprovalTest, ClearEmptiesTheBoxesButKeepsTheCount)
{
    authorise([&](frmAuthorise& d) {
        tryOnce(d, {QStringLiteral("ADMIN"), QStringLiteral("X")});
        d.txtAuthoriser()->setText(QStringLiteral("SUPER01"));
        d.txtPswd()->setText(QStringLiteral("SECRET"));
        d.cmdNew()->setValue(true);
        EXPECT_TRUE(d.txtAuthoriser()->Text().isEmpty());
        EXPECT_TRUE(d.txtPswd()->Text().isEmpty());
        // The refused own ID still counts after cmdNew, so clearing the boxes does not win the
        // user further tries.
        EXPECT_EQ(d.failures(), 1);
    });
}

} // namespace approvaltest
