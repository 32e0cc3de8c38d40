// The updates Save hands over to: the confirmation of a pallet relocation ("N" first,
// "Y" after the user's Yes) and of an item transfer (the check flag "Y" first, "N" on the
// resend), how each update shows the server's status, and the supervisor's approval of
// an adjustment through the approval dialog.

#include "framework/Globals.h"
#include "shell/frmAuthorise.h"
#include "tests/stock/StockFixture.h"

#include <QTest>

namespace {

using namespace stocktest;

// One row as the item updates answer it: the line's number in Rec_Num beside the status, the
// message and its detail. A null QVariant gives a row that has the column but names no line.
Response lineStatus(const QVariant& line, int status, const QString& message, const QString& detail = QString())
{
    return Response::row({"Rec_Num", "sqlstatus", "sqlmsg", "sqlmsg2"}, {line, status, message, detail});
}

class Confirmations : public StockScreenTest {};

// Each case opens a screen of its own and saves through cmdSave. Status 1 asks and, on Yes,
// resends; 0 reports success and refreshes; -1 shows the critical icon; 5 is only shown, with no
// second call and no refresh.
TEST_F(Confirmations, PalletRelocationAsksAndResendsWithY)
{
    struct Case {
        const char* name;
        QList<Response> answers;
        QList<int> userSays;
        int calls;
        QStringList shown;
        int icon;
        bool refreshed;
    };
    const Case cases[] = {
        {"asked, No", {Response::status(1, "Location OF-01 is full. Relocate?")}, {platform::vbNo}, 1,
         {"Location OF-01 is full. Relocate?"}, platform::vbQuestion, false},
        {"asked, Yes, done",
         {Response::status(1, "Location OF-01 is full. Relocate?"), Response::status(0, "Relocated.", "Ref R1")},
         {platform::vbYes}, 2, {"Location OF-01 is full. Relocate?", "Relocated.\r\r \u2022 Ref R1"},
         platform::vbInformation, true},
        {"asked, Yes, refused",
         {Response::status(1, "Relocate?"), Response::status(-1, "Pallet is reserved.")}, {platform::vbYes}, 2,
         {"Relocate?", "Pallet is reserved."}, platform::vbCritical, false},
        {"another positive status", {Response::status(5, "Relocation queued.")}, {}, 1, {"Relocation queued."},
         platform::vbInformation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithLine(stock::kTagTransfer);
        screen->cboDestLocation->setText(QStringLiteral("OF-01"));
        screen->cboDocRef->setText(QStringLiteral("R1"));
        for (int answer : c.userSays)
            scriptedUi().queueAnswer(answer);
        // The answers go to the relocation calls only.
        db.on(QStringLiteral("pallet_relocation"), c.answers.first());
        // Calls made while the screen opened are dropped here, so a location_pallet_items call
        // counted below can only come from the save.
        db.clearCalls();
        // The second answer hangs on the whole text of the resent call, ending in N'Y', while the
        // first hangs on the procedure's name. A resend with another argument changed would not
        // meet it.
        if (c.answers.size() > 1)
            db.on(QStringLiteral("exec pallet_relocation  N'WH01',  N'A-01-01-1',  N'P100',  N'WH01',  N'OF-01',  "
                                 "N'R1',  N'JOHN',  N'Y'"),
                  c.answers.last());
        screen->cmdSave();
        const QStringList calls = db.textsTo(QStringLiteral("pallet_relocation"));
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_TRUE(calls.first().endsWith(QStringLiteral("N'N'")));
        if (calls.size() > 1) {
            EXPECT_EQ(calls.last(), QString(calls.first()).replace(QStringLiteral("N'N'"), QStringLiteral("N'Y'")));
        }
        EXPECT_EQ(prompts(), c.shown);
        if (!c.userSays.isEmpty()) {
            EXPECT_EQ(scriptedUi().messages().first().style,
                      platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
                << "asked with No as the default";
        }
        EXPECT_EQ(lastIcon(), c.icon);
        // A success shows the pallet at its new place (Get again).
        EXPECT_EQ(db.count(QStringLiteral("location_pallet_items")) > 0, c.refreshed);
        screen->Unload();
        flushEvents();
        // Answers given with on() stand until cleared, so the next case would meet this one's.
        // Clearing comes before SetUp, as it would otherwise wipe whatever SetUp scripts.
        db.clearScript();
        SetUp();
    }
}

// The flag runs the other way round from the pallet's: Y asks the server to check, N sends the
// transfer without the check. UpdateItemRelocation is called directly, so its return value can be
// tested beside the calls and messages.
TEST_F(Confirmations, ItemTransferAsksAndResendsWithTheCheckFlagOff)
{
    db.on(QStringLiteral("item_serial_pallet_update"), Response::status(0));
    struct Case {
        const char* name;
        QList<Response> answers;
        QList<int> userSays;
        int calls;
        QStringList shown;
        bool result;
    };
    const Case cases[] = {
        {"asked, No", {lineStatus(QVariant(), 1, "Pallet P20 holds other stock. Transfer?")}, {platform::vbNo}, 1,
         {"Pallet P20 holds other stock. Transfer?"}, false},
        {"asked, Yes, asked again",
         {lineStatus(QVariant(), 1, "Pallet P20 holds other stock. Transfer?"), lineStatus(31, 1, "Transferred.")},
         {platform::vbYes}, 2, {"Pallet P20 holds other stock. Transfer?", "Transferred."}, true},
        {"another positive status", {lineStatus(31, 3, "Transferred with notes.")}, {}, 1,
         {"Transferred with notes."}, true},
        {"refused", {lineStatus(31, -1, "No stock.")}, {}, 1, {"No stock."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithLine(stock::kTagItemTransfer);
        screen->cboDestPallet->setText(QStringLiteral("P20"));
        screen->txtLooseQty->setText(QStringLiteral("5"));
        // Queued answers are used up in order, one to a call, so they go in after the screen has
        // opened, whose own calls could otherwise take them.
        for (const Response& answer : c.answers)
            db.queue(answer);
        for (int answer : c.userSays)
            scriptedUi().queueAnswer(answer);
        db.clearCalls();
        EXPECT_EQ(screen->UpdateItemRelocation(), c.result);
        const QStringList calls = db.textsTo(QStringLiteral("item_relocation_update"));
        ASSERT_EQ(calls.size(), c.calls);
        EXPECT_TRUE(calls.first().startsWith(QStringLiteral("exec item_relocation_update  N'JOHN',  N'Y', 11,")));
        if (c.calls > 1) {
            // The user's name is part of the replaced text so that just the flag behind it
            // changes, even where another argument is N'Y'.
            EXPECT_EQ(calls.last(), QString(calls.first()).replace(QStringLiteral("N'JOHN',  N'Y'"),
                                                                  QStringLiteral("N'JOHN',  N'N'")));
        }
        EXPECT_EQ(headlines(), c.shown);
        // The destination line's number reaches the serial grid's Tag whatever the status.
        EXPECT_EQ(controls::tag(screen->grdDest), c.name == QByteArray("asked, No") ? "" : "31");
        // The script is kept between cases: each queues exactly as many answers as it expects
        // calls, and the standing answer for item_serial_pallet_update has to last for the whole
        // loop.
        screen->Unload();
        flushEvents();
    }
}

// Status 0 alone does not make a transfer: this answer brings no line number, and the method then
// ends in its error prompt, returns false and leaves the serial update unsent.
TEST_F(Confirmations, AnAnswerWithoutTheLineGoesToTheErrorLog)
{
    openWithLine(stock::kTagItemTransfer);
    screen->cboDestPallet->setText(QStringLiteral("P20"));
    db.queue(Response::status(0, "Transferred."));
    scriptedUi().queueAnswer(platform::vbNo); // do not abort the program
    EXPECT_FALSE(screen->UpdateItemRelocation());
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().first().contains(QStringLiteral("frmStockMaintain.UpdateItemRelocation")));
    EXPECT_TRUE(prompts().first().endsWith(QStringLiteral("Do you want to abort from the ZEV system?")));
    EXPECT_EQ(db.count(QStringLiteral("item_serial_pallet_update")), 0);
}

// Both treat status 2 as not done and return false, unlike the transfer, where 3 gives true. The
// adjustment shows it with the information icon, the relabelling with the critical one, and no
// serial update follows the adjustment.
TEST_F(Confirmations, AdjustmentAndRelabelShowPositiveStatusesTheirOwnWay)
{
    openWithLine(stock::kTagAdjustments);
    db.queue(lineStatus(11, 2, "Nothing to adjust."));
    EXPECT_FALSE(screen->UpdateStockAdjust());
    EXPECT_EQ(lastIcon(), platform::vbInformation);
    EXPECT_EQ(db.count(QStringLiteral("item_serial_stk_adj_update")), 0);
    screen->Unload();
    flushEvents();

    openWithLine(stock::kTagRelabel);
    db.queue(lineStatus(11, 2, "Nothing to relabel."));
    EXPECT_FALSE(screen->UpdateItemRelable());
    EXPECT_EQ(lastIcon(), platform::vbCritical);
}

// Starts each test where an approval is needed and can be given: the screen's
// m_bStkAdjAuthorisation is on and the login's level is 1. The check and the update both have a
// standing status 0, so a test scripts only what should go differently.
class Approval : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        g_oLogin->m_authorisationLevel = 1;
        db.on(QStringLiteral("stock_adjustment_update"), lineStatus(11, 0, "Stock adjusted."));
        db.on(QStringLiteral("stock_adjustment_check"), lineStatus(11, 0, "The adjustment may be processed."));
        openWithLine(stock::kTagAdjustments);
        screen->m_bStkAdjAuthorisation = true;
    }

    // The approval dialog's next showing: a supervisor's ID and password typed, or Cancel.
    void approver(const QString& id, const QString& password)
    {
        // The function runs later, when the dialog comes up inside the update, so id and password
        // are captured by value; approver() has returned by then.
        scriptedUi().queueModal([id, password](QWidget* window) {
            auto* dialog = qobject_cast<frmAuthorise*>(window);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            if (id.isEmpty()) {
                dialog->cmdAbort_Click();
                return 0;
            }
            QTest::keyClicks(dialog->txtAuthoriser()->editor(), id);
            QTest::keyClick(dialog->txtAuthoriser()->editor(), Qt::Key_Return);
            QTest::keyClicks(dialog->txtPswd()->editor(), password);
            QTest::keyClick(dialog->txtPswd()->editor(), Qt::Key_Return);
            return 0;
        });
    }
};

TEST_F(Approval, GrantedTheAdjustmentGoesOut)
{
    db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved."));
    approver(QStringLiteral("super01"), QStringLiteral("secret9"));
    EXPECT_TRUE(screen->UpdateStockAdjust());
    const QStringList checks = db.textsTo(QStringLiteral("authorisation_checks"));
    ASSERT_EQ(checks.size(), 1);
    // The ID was typed as super01 and goes out in capitals.
    EXPECT_TRUE(checks.first().startsWith(QStringLiteral("authorisation_checks  N'SUPER01',")));
    EXPECT_TRUE(checks.first().endsWith(QStringLiteral("N'Process Stock Adjustment?'")));
    EXPECT_EQ(db.count(QStringLiteral("stock_adjustment_update")), 1);
    // The check's message and the supervisor's Approved stay unseen when all goes well.
    EXPECT_EQ(headlines(), QStringList{"Stock adjusted."});
}

// Calls are not cleared between the four parts, so the database counts near the end cover the
// whole test: no update before the last part, and no authorisation_checks at all, since approving
// oneself is refused before the server is asked.
TEST_F(Approval, RefusedOrSwitchedOffNothingIsSent)
{
    // The maker approving himself is refused three times, then the dialog gives up.
    scriptedUi().queueModal([](QWidget* window) {
        auto* dialog = qobject_cast<frmAuthorise*>(window);
        // The loop stops early once the dialog has hidden itself, and after three tries in any
        // case.
        for (int i = 0; dialog && i < 3 && !dialog->isHidden(); ++i) {
            dialog->txtAuthoriser()->setText(QStringLiteral("JOHN"));
            dialog->txtPswd()->setText(QStringLiteral("x"));
            dialog->cmdOk_Click();
        }
        return 0;
    });
    EXPECT_FALSE(screen->UpdateStockAdjust());
    EXPECT_EQ(headlines().last(), "Stock Adjustment NOT Authorised!");
    EXPECT_EQ(prompts().last(), "Stock Adjustment NOT Authorised!\r\r \u2022 Request aborted.");

    scriptedUi().clear();
    approver(QString(), QString());
    EXPECT_FALSE(screen->UpdateStockAdjust());
    EXPECT_EQ(headlines(), QStringList{"Stock Adjustment NOT Authorised!"});

    // Approvals switched off: refused without a dialog.
    scriptedUi().clear();
    g_oLogin->m_authorisationLevel = 2;
    EXPECT_FALSE(screen->UpdateStockAdjust());
    EXPECT_TRUE(scriptedUi().modalWindows().isEmpty());
    EXPECT_EQ(db.count(QStringLiteral("stock_adjustment_update")), 0);

    // A client that asks for none: no dialog, the call at once.
    screen->m_bStkAdjAuthorisation = false;
    // The level is still 2 here: with the flag off it no longer matters.
    EXPECT_TRUE(screen->UpdateStockAdjust());
    EXPECT_EQ(db.count(QStringLiteral("stock_adjustment_update")), 1);
    EXPECT_EQ(db.count(QStringLiteral("authorisation_checks")), 0);
}

// What the adjustment would refuse is said before the supervisor is called: each mend
// costs no approval, and the approval is asked once, for data that passed.
TEST_F(Approval, TheChecksComeBeforeTheApprovalWhichIsAskedOnce)
{
    db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved."));
    // A queued answer is taken before the standing one and only once, so this refusal meets the
    // next check, and the check after it would pass again.
    db.queue(lineStatus(QVariant(), -1, "Lot number is required for item ITEM001."));
    EXPECT_FALSE(screen->UpdateStockAdjust());
    EXPECT_EQ(headlines(), QStringList{"Lot number is required for item ITEM001."});
    EXPECT_TRUE(scriptedUi().modalWindows().isEmpty());
    db.queue(lineStatus(QVariant(), -1, "Expiry date is required for item ITEM001."));
    EXPECT_FALSE(screen->UpdateStockAdjust());
    EXPECT_TRUE(scriptedUi().modalWindows().isEmpty());
    EXPECT_EQ(db.count(QStringLiteral("authorisation_checks")), 0);
    EXPECT_EQ(db.count(QStringLiteral("stock_adjustment_update")), 0);

    // The data passes: one approval, then the adjustment with the same arguments.
    approver(QStringLiteral("super01"), QStringLiteral("secret9"));
    EXPECT_TRUE(screen->UpdateStockAdjust());
    EXPECT_EQ(scriptedUi().modalWindows().size(), 1);
    EXPECT_EQ(db.count(QStringLiteral("authorisation_checks")), 1);
    const QStringList checks = db.textsTo(QStringLiteral("stock_adjustment_check"));
    const QStringList updates = db.textsTo(QStringLiteral("stock_adjustment_update"));
    ASSERT_EQ(updates.size(), 1);
    ASSERT_FALSE(checks.isEmpty());
    // The refused attempts sent checks too, so the one that passed is the last. A copy is taken
    // because replace() changes the string in place.
    QString checked = checks.last();
    EXPECT_EQ(checked.replace(QStringLiteral("stock_adjustment_check"), QStringLiteral("stock_adjustment_update")),
              updates.first());
}

} // namespace
