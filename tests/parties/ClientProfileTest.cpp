// The client profile screen against the recording database (the list and its access
// indications, the 60-position save, the record's load, the stock owners, the billing
// schedule's day list, the order-amendment masks through their pop-up) and its
// procedures on both engines (a new client read back and granted to the saver's group,
// the refusals, the delete refused while stock names the client, the stock owners).

#include "framework/DatabaseAccess.h"
#include "framework/GridColour.h"
#include "parties/clients/frmClient.h"
#include "parties/clients/frmOrderStatus.h"
#include "tests/parties/CustomerFixture.h"
#include "tests/support/ServerFixture.h"

#include "controls/Label.h"
#include "controls/PictureBox.h"

#include <QImage>
#include <QTemporaryDir>

using namespace customertest;
using testsupport::scriptedLookups;
using testsupport::scriptedUi;

namespace {

// The order must match the value list in clientRecord, name for value, 18 of each. The billing
// months test adds a nineteenth column after these, so the new value goes last there too.
const QStringList kClientColumns{
    "client_name", "Status", "access_status", "contact_person", "Street", "Town", "Country", "interface_export_inship",
    "interface_export_outship", "costing", "rch_change_cs", "auto_billable", "period_option", "day_billable",
    "next_billable", "Company", "pick_method", "Reference"};

// Only the access status and the incoming key vary between tests. The costing "X" matches no tab
// on purpose, and the day "3" is a position in the day list, not a date.
Response clientRecord(const QString& access, const QString& inship = "P")
{
    return Response::row(kClientColumns, {"New Client Ltd", "ACTIVE", access, "Ana", "1 Quay Road", "Port Town", "SG",
                                          inship, "D", "X", "YYNNNNNNNN", "Y", "WEEKLY", "3", "2027-01-04", "TORVEKA",
                                          "FIFO", "Y"});
}

// The login values, the scripted answers and the screen are set apart from each other: SetUp does
// the first two, and a test calls open() itself, so that it can change the user or an answer
// before the screen reads them.
class ClientScreen : public ::testing::Test {
protected:
    // The group CLERK reappears in the expected list calls, the level 40 is the lowest in these
    // tests that may save another group's client, and the date format decides how the next billing
    // date is shown.
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sDateFormat = QStringLiteral("dd/MM/yyyy");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        g_oLogin->setAccessLvl(40);
        scriptedLookups().install();
        scriptedUi().clear();
        db.on(QStringLiteral("system_gridtitle_get"), layout(5));
        db.on(QStringLiteral("generic_sp_get"), Response::rows({"seq_group"}, {{"SO_SERIES"}}));
        // Two prefixes, so in the prefix grid row 1 is A and row 2 is D, row 0 being the heading.
        db.on(QStringLiteral("prefix_listing_get"), Response::rows({"prefix"}, {{"A"}, {"D"}}));
        // One client for each access flag: Y, N and D. The closing quote in the key keeps this
        // answer away from calls for a code that merely starts with A, such as AX.
        db.on(QStringLiteral("client_master_get  N'A'"),
              Response::rows({"Client", "Client Name", "access_flag"},
                             {{"ACME", "Acme", "Y"}, {"AX", "Ax Trading", "N"}, {"AZ", "Az Old", "D"}}));
    }
    // A test may have unloaded the screen already, in which case the pointer is null. The level is
    // put back because the login object is shared by all tests.
    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
        g_oLogin->setAccessLvl(0);
    }
    // Whatever the screen decides while opening, such as the number of pages, follows the user and
    // level at this moment, so they are set before the call.
    void open()
    {
        screen = new parties::frmClient;
        screen->Show();
        flushEvents();
    }
    template <class T>
    T* find(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }
    controls::TextBox* text(const char* name) const { return find<controls::TextBox>(name); }
    controls::ComboBox* combo(const char* name) const { return find<controls::ComboBox>(name); }
    controls::FlexGrid* grid(const char* name) const { return find<controls::FlexGrid>(name); }
    // The click handler works on the grid's current row, so the row and the end of the selection
    // are set before the signal is sent by hand.
    void clickRow(const char* gridName, int row) const
    {
        controls::FlexGrid* g = grid(gridName);
        g->setRow(row);
        g->setRowSel(row);
        emit g->Click();
    }
    // Chooses by text through the list position, as a user's choice would. If no entry matches,
    // the choice stays as it was.
    static void pick(controls::ComboBox* box, const QString& text)
    {
        for (int i = 0; i < box->ListCount(); ++i)
            if (box->List(i) == text)
                box->setListIndex(i);
    }
    // Selecting the tab by key is the same path as a click on it, including whatever the page
    // loads when it comes up.
    void page(const char* key) const
    {
        find<controls::TabStrip>("tabPage")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
    }
    QStringList prompts() const { return scriptedUi().prompts(); }

    testsupport::RecordingDatabase db;
    // Null after Unload has destroyed the screen, which TearDown relies on.
    QPointer<parties::frmClient> screen;
};

} // namespace

TEST_F(ClientScreen, OpeningListsPrefixAColouredByAccess)
{
    open();
    // Opening takes the first prefix by itself: the list is asked for with A although nothing was
    // clicked.
    EXPECT_EQ(db.textsTo(QStringLiteral("prefix_listing_get")), QStringList{"prefix_listing_get  N'CLIENT', NULL"});
    EXPECT_EQ(db.textsTo(QStringLiteral("client_master_get")),
              QStringList{"client_master_get  N'A', NULL,  N'CLERK',  N'N',  N'CLIENTPROFILE'"});
    controls::FlexGrid* g = grid("Grid");
    // The heading and three clients.
    ASSERT_EQ(g->Rows(), 4);
    // In the order of the scripted rows: Y is black, N is red, D is shown as disabled.
    const char* expected[] = {"BLACK", "RED", "DISABLED"};
    for (int row = 1; row < g->Rows(); ++row) {
        // CellForeColor answers for the current cell, so row and column are set first.
        g->setRow(row);
        g->setCol(1);
        EXPECT_EQ(g->CellForeColor(), framework::rowColourOfWord(QString::fromLatin1(expected[row - 1]))) << row;
    }
    // Five pages for everyone but the support user; no automatic billing, no logo below 50.
    EXPECT_EQ(find<controls::TabStrip>("tabPage")->Tabs().Count(), 5);
    EXPECT_FALSE(find<controls::CheckBox>("chkAutoBillable")->isVisibleTo(screen));
    EXPECT_FALSE(find<controls::Frame>("fraLogo")->isVisibleTo(screen));
    // A save before any prefix was chosen reloads the list with none.
    db.clearCalls();
    // Row 2 is D. The click both records it as the current prefix and reads the list again with
    // the same group and page arguments.
    clickRow("grdPrefix", 2);
    EXPECT_EQ(screen->currentPrefix(), "D");
    EXPECT_EQ(db.textsTo(QStringLiteral("client_master_get")),
              QStringList{"client_master_get  N'D', NULL,  N'CLERK',  N'N',  N'CLIENTPROFILE'"});
}

// Two things are kept apart. The note and the disabled pages follow the record's access alone, so
// "N" shows them at level 40 as well as at 30. Whether Save is let through depends on the level
// too: "N" is stopped at 30 and passes at 40, while "Y" passes at 30.
TEST_F(ClientScreen, AccessIndicationsFollowTheRecordsAccessStatus)
{
    const struct {
        const char* how;
        QString access;
        long level;
        bool refusedSave;
    } cases[] = {
        {"list click, not the group's, level 30", "N", 30, true},
        {"list click, not the group's, level 40", "N", 40, false},
        {"list click, the group's, level 30", "Y", 30, false},
        {"typed Get, not the group's, level 30", "N", 30, true},
    };
    open();
    for (const auto& c : cases) {
        g_oLogin->setAccessLvl(c.level);
        db.on(QStringLiteral("client_master_get  N'AX'"), clientRecord(c.access));
        // A save that gets past the screen is still refused by the scripted server, so no reload
        // follows to disturb the next case.
        db.on(QStringLiteral("client_master_update"), Response::status(-1, "refused by the server"));
        scriptedUi().clear();
        if (QString::fromLatin1(c.how).startsWith("typed")) {
            // The code left by the round before is cleared, so what is loaded comes from the typed
            // code.
            screen->cmdClear();
            text("txtClientCode")->setText(QStringLiteral("AX"));
            screen->cmdGet();
        } else {
            // Row 2 is AX, the same client as the typed case, so both ways in can share the checks
            // below.
            clickRow("Grid", 2);
        }
        const bool refused = c.access == "N";
        EXPECT_EQ(text("txtClientCode")->Text(), "AX") << c.how;
        EXPECT_EQ(combo("cboClientName")->Text(), "New Client Ltd") << c.how;
        EXPECT_EQ(find<controls::Label>("lblNote")->isVisibleTo(screen), refused) << c.how;
        EXPECT_EQ(find<controls::TabStrip>("tabPage")->isEnabled(), !refused) << c.how;
        // Loading the record has made calls of its own; only those of the save are to be counted.
        db.clearCalls();
        screen->cmdSave();
        if (c.refusedSave) {
            EXPECT_EQ(prompts(), QStringList{"User not authorised to update client data."}) << c.how;
            // The screen refuses by itself, before anything is sent.
            EXPECT_TRUE(db.textsTo(QStringLiteral("client_master_update")).isEmpty()) << c.how;
        } else {
            EXPECT_EQ(db.textsTo(QStringLiteral("client_master_update")).size(), 1) << c.how;
        }
    }
    // Clear takes the indications away.
    screen->cmdClear();
    EXPECT_FALSE(find<controls::Label>("lblNote")->isVisibleTo(screen));
    EXPECT_TRUE(find<controls::TabStrip>("tabPage")->isEnabled());
}

// The save is checked argument by argument, since the procedure takes its 60 values by position
// and one shifted value would land in the wrong column.
TEST_F(ClientScreen, ANewClientSendsSixtyPositionsThenTheCompanyLinkAndReloads)
{
    open();
    combo("cboCompany")->setText(QStringLiteral("TORVEKA"));
    // Typed in lower case; each call after the save must carry NEWCLT.
    text("txtClientCode")->setText(QStringLiteral("newclt"));
    db.on(QStringLiteral("client_master_update"), Response::status(0, "Client NEWCLT created."));
    db.on(QStringLiteral("acc_company_client_relation_update"), Response::status(0));
    db.on(QStringLiteral("client_master_get  N'NEWCLT'"), clientRecord("Y"));
    db.clearCalls();
    screen->cmdSave();
    // Everything starts as NULL and the filled positions are written over it. Positions are
    // counted from 1 as in the procedure, so index pos - 1 is used in the loops: position 28 is
    // expected[27]. Text values keep their leading blank, which with the ", " of the join gives
    // the two blanks seen in the recorded calls.
    QStringList expected(60, QStringLiteral("NULL"));
    expected[0] = " N'JOHN'";
    expected[1] = " N'NEWCLT'";
    expected[2] = " N'ACTIVE'";
    for (int pos : {28, 30, 31, 42, 52, 57})
        expected[pos - 1] = " N'N'";
    for (int pos : {29, 38, 39, 48, 49})
        expected[pos - 1] = " N'N'";
    // The three amendment masks of an untouched screen: ten letters with only the first set.
    for (int pos : {45, 46, 47})
        expected[pos - 1] = " N'YNNNNNNNNN'";
    expected[55] = " N'ACTIVE'";
    // Position 59 is the place in the day list. That list is empty without a period, and a box
    // with nothing chosen answers -1.
    expected[58] = "-1";
    EXPECT_EQ(db.textsTo(QStringLiteral("client_master_update")),
              QStringList{"client_master_update " + expected.join(", ")});
    EXPECT_EQ(prompts(), QStringList{"Client NEWCLT created."});
    // Sent only after the save was accepted, and with the code in upper case.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_company_client_relation_update")),
              QStringList{"acc_company_client_relation_update  N'TORVEKA',  N'NEWCLT',  N'JOHN'"});
    // The list again (no prefix chosen yet: none) and the record from the server.
    EXPECT_EQ(db.textsTo(QStringLiteral("client_master_get")),
              (QStringList{"client_master_get NULL, NULL,  N'CLERK',  N'N',  N'CLIENTPROFILE'",
                           "client_master_get  N'NEWCLT', NULL,  N'CLERK'"}));
    // The street was never typed, so it can only have come from the record read after the save.
    EXPECT_EQ(text("txtStreet")->Text(), "1 Quay Road");

    // A refused save sends no link and keeps what was typed.
    text("txtStreet")->setText(QStringLiteral("2 Quay Road"));
    db.on(QStringLiteral("client_master_update"), Response::status(-1, "Please specify the client name."));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_TRUE(db.textsTo(QStringLiteral("acc_company_client_relation_update")).isEmpty());
    // Had the screen reloaded after the refusal, the scripted "1 Quay Road" would have replaced
    // this.
    EXPECT_EQ(text("txtStreet")->Text(), "2 Quay Road");
}

// Shows how stored keys turn into what the screen displays, including keys that nothing on the
// screen stands for.
TEST_F(ClientScreen, TheRecordLoadsItsTabsDaysAndDates)
{
    open();
    text("txtClientCode")->setText(QStringLiteral("AX"));
    // P and C each have a tab; an unknown letter and a blank both fall back to "None".
    const struct {
        const char* inship;
        const char* incoming;
    } cases[] = {{"P", "Putaway"}, {"C", "Check In"}, {"Z", "None"}, {"", "None"}};
    for (const auto& c : cases) {
        // Scripting the same key again replaces the answer, so each round loads the same client
        // with another incoming key.
        db.on(QStringLiteral("client_master_get  N'AX'"), clientRecord("Y", QString::fromLatin1(c.inship)));
        screen->cmdGet();
        EXPECT_EQ(find<controls::TabStrip>("tabIncoming")->SelectedItem()->Caption(), c.incoming) << c.inship;
    }
    EXPECT_EQ(find<controls::TabStrip>("tabOutgoing")->SelectedItem()->Caption(), "Despatch");
    // A costing key no tab has selects "NA".
    EXPECT_EQ(find<controls::TabStrip>("tabPricing")->SelectedItem()->Caption(), "NA");
    EXPECT_EQ(combo("cboPeriodOption")->Text(), "WEEKLY");
    // The days are a blank entry and the seven weekdays.
    EXPECT_EQ(combo("cboDayBillable")->ListCount(), 8);
    // The stored "3" is used as the position in that list: 0 is blank, 1 Sunday, 2 Monday, 3
    // Tuesday.
    EXPECT_EQ(combo("cboDayBillable")->Text(), "Tuesday");
    // The record holds 2027-01-04; the screen shows it in the dd/MM/yyyy format set at the start.
    EXPECT_EQ(combo("cboNextBillable")->Text(), "04/01/2027");
    EXPECT_EQ(combo("cboRCHchangeCS")->Text(), "YYNNNNNNNN");
    EXPECT_EQ(combo("cboPickMethod")->Text(), "FIFO");
    EXPECT_EQ(combo("cboCompany")->Text(), "TORVEKA");
    EXPECT_EQ(find<controls::CheckBox>("chkReference")->Value(), controls::vbChecked);
    // An unknown code: the message, and the screen clears.
    db.on(QStringLiteral("client_master_get  N'NOSUCH'"), Response::empty());
    // A code that was typed over a loaded client, so the checks below also show that the old
    // client's data is gone.
    text("txtClientCode")->setText(QStringLiteral("NOSUCH"));
    scriptedUi().clear();
    screen->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"Invalid Client Code"});
    EXPECT_EQ(text("txtClientCode")->Text(), "");
    EXPECT_EQ(text("txtStreet")->Text(), "");
    // Clearing does not blank the status but returns it to the value for a new client.
    EXPECT_EQ(combo("cboStatus")->Text(), "ACTIVE");
}

// The day list begins with a blank entry, which makes the position equal to the day's number:
// Tuesday is sent as 3 and the 15th as 15.
TEST_F(ClientScreen, PeriodAndDayPositionsAreSavedAsPositions)
{
    open();
    text("txtClientCode")->setText(QStringLiteral("NEWCLT"));
    // Refused on purpose: no reload can then change the boxes between one case and the next.
    db.on(QStringLiteral("client_master_update"), Response::status(-1, "stop here"));
    // A week gives the blank and 7 days, a month the blank and 31. The blank period comes last, so
    // that it has a filled list to empty, and the position then falls back to -1.
    const struct {
        const char* period;
        int entries;
        const char* day;
        const char* sent;
    } cases[] = {{"WEEKLY", 8, "Tuesday", "3"}, {"MONTHLY", 32, "15", "15"}, {"", 0, nullptr, "-1"}};
    for (const auto& c : cases) {
        // Choosing the period refills the day list, so this has to happen before a day can be
        // picked.
        pick(combo("cboPeriodOption"), QString::fromLatin1(c.period));
        EXPECT_EQ(combo("cboDayBillable")->ListCount(), c.entries) << c.period;
        if (c.day) {
            EXPECT_EQ(combo("cboDayBillable")->List(0), "") << c.period;
            pick(combo("cboDayBillable"), QString::fromLatin1(c.day));
        }
        db.clearCalls();
        screen->cmdSave();
        // If no save was recorded, value(0) gives an empty string and the split one piece, so the
        // size check below fails cleanly.
        const QStringList sent = db.textsTo(QStringLiteral("client_master_update")).value(0).split(", ");
        // Stops the test before the fixed indexes are used. Index 57 is position 58, the period,
        // and index 58 is position 59, the day.
        ASSERT_EQ(sent.size(), 60) << c.period;
        EXPECT_EQ(sent[57], c.period[0] ? " N'" + QString::fromLatin1(c.period) + "'" : QString("NULL")) << c.period;
        EXPECT_EQ(sent[58], c.sent) << c.period;
    }
}

// The pop-up always hands back ten letters with the first one set. "NYNNNNNNNN" returns as
// "YYNNNNNNNN", the short "YY" is filled up with N, and a small y does not count as set, so
// "YyNNNNNNNN" returns as "YNNNNNNNNN".
TEST_F(ClientScreen, TheMaskPopUpAnswersTenCharactersOrNothing)
{
    const struct {
        const char* in;
        // Boxes are counted from 0, so clicking 4 and 9 sets the fifth and tenth letters and gives
        // "YNNNYNNNNY".
        QList<int> toggle;  // boxes clicked before the answer
        bool ok;
        const char* out;
    } cases[] = {
        {"", {}, true, "YNNNNNNNNN"},
        {"NYNNNNNNNN", {}, true, "YYNNNNNNNN"},
        {"YNNNNNNNYN", {}, true, "YNNNNNNNYN"},
        {"YY", {}, true, "YYNNNNNNNN"},
        {"YyNNNNNNNN", {}, true, "YNNNNNNNNN"},
        {"YNNNNNNNNN", {4, 9}, true, "YNNNYNNNNY"},
        {"YYYYYYYYYY", {1}, false, ""},
    };
    open();
    for (const auto& c : cases) {
        // The box is filled anew for each case; a blank mask is made by leaving the list empty
        // with nothing chosen.
        combo("cboRCHchangeCS")->Clear();
        if (c.in[0])
            combo("cboRCHchangeCS")->AddItem(QString::fromLatin1(c.in));
        combo("cboRCHchangeCS")->setListIndex(c.in[0] ? 0 : -1);
        // The closure runs inside HelpGenControlString below, while the case is still in scope, so
        // holding it by reference is sound.
        scriptedUi().queueModal([&c](QWidget* dialog) {
            flushEvents();
            for (int box : c.toggle) {
                auto* check = controls::ctl<controls::CheckBox>(dialog, QStringLiteral("chkStatus(%1)").arg(box));
                // Turns the box over, whatever it was, as a click would.
                check->setValue(check->Value() == controls::vbChecked ? controls::vbUnchecked : controls::vbChecked);
            }
            controls::ctl<controls::CommandButton>(dialog, c.ok ? QStringLiteral("cmdUpdate") : QStringLiteral("cmdAbort"))
                ->setValue(true);
            return 0;
        });
        // The mask goes in as the present value and is overwritten with the answer. On Cancel it
        // comes back empty, which the caller can tell from a real mask because those have ten
        // letters.
        QString mask = combo("cboRCHchangeCS")->Text();
        screen->HelpGenControlString(combo("cboRCHchangeCS"), mask);
        EXPECT_EQ(mask, c.out) << c.in;
        // Cancel leaves the box as it was.
        EXPECT_EQ(combo("cboRCHchangeCS")->Text(), c.ok ? QString::fromLatin1(c.out) : QString::fromLatin1(c.in))
            << c.in;
    }
}

// Save and Delete act on the page being shown: here they must send the stock owner's calls and
// leave the client itself alone.
TEST_F(ClientScreen, StockOwnersAreListedSavedDeletedAndTakenFromTheCustomers)
{
    open();
    // Without a client the page sends nothing.
    db.clearCalls();
    page("STK_OWNER");
    EXPECT_TRUE(db.textsTo(QStringLiteral("client_stockowner_get")).isEmpty());
    db.on(QStringLiteral("client_master_get  N'DEMO'"), clientRecord("Y"));
    db.on(QStringLiteral("client_stockowner_get"),
          Response::rows({"stock_owner", "Name", "Remark"}, {{"CU01", "Customer One", "main"}, {"OWN2", "Owner 2", ""}}));
    // Leaves the page so that selecting it again is a change of page, which is what loads the
    // list.
    page("ADDRESS");
    text("txtClientCode")->setText(QStringLiteral("DEMO"));
    screen->cmdGet();
    page("STK_OWNER");
    EXPECT_EQ(screen->currentPage(), "STK_OWNER");
    // One call in all since the screen was opened: the earlier visit without a client made none.
    EXPECT_EQ(db.textsTo(QStringLiteral("client_stockowner_get")), QStringList{"client_stockowner_get  N'DEMO'"});
    // A click copies the row into the three entry boxes, where it can be changed and saved.
    clickRow("grdStockOwner", 1);
    EXPECT_EQ(text("txtStockOwner")->Text(), "CU01");
    EXPECT_EQ(text("txtStockOwnerName")->Text(), "Customer One");
    EXPECT_EQ(text("txtRemark")->Text(), "main");

    // A refused owner stays in the entry; an accepted one empties it.
    text("txtRemark")->setText(QStringLiteral("bonded"));
    db.on(QStringLiteral("client_stockowner_update"), Response::status(-1, "Invalid stock owner code."));
    db.clearCalls();
    screen->cmdSave();
    // All of the entry goes out, not only the changed remark.
    EXPECT_EQ(db.textsTo(QStringLiteral("client_stockowner_update")),
              QStringList{"client_stockowner_update  N'DEMO',  N'CU01',  N'Customer One',  N'bonded',  N'JOHN'"});
    EXPECT_EQ(text("txtStockOwner")->Text(), "CU01");
    db.on(QStringLiteral("client_stockowner_update"), Response::status(0, "Stock owner CU01 updated."));
    screen->cmdSave();
    EXPECT_EQ(text("txtStockOwner")->Text(), "");
    // Over the refused and the accepted save together the list is read twice.
    EXPECT_EQ(db.textsTo(QStringLiteral("client_stockowner_get")).size(), 2);

    // Delete takes the owner from the entry box, so it can be typed without clicking a row.
    text("txtStockOwner")->setText(QStringLiteral("OWN2"));
    db.on(QStringLiteral("client_stockowner_delete"), Response::status(0, "Stock owner OWN2 deleted."));
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("client_stockowner_delete")),
              QStringList{"client_stockowner_delete  N'DEMO',  N'OWN2',  N'JOHN'"});
    // On this page the same button must not reach the deletion of the client.
    EXPECT_TRUE(db.textsTo(QStringLiteral("delete_client")).isEmpty());

    // Customer: No sends nothing; Yes sends the call and reloads.
    auto* customer = find<controls::CommandButton>("cmdCustomer");
    db.clearCalls();
    // The answer is queued before the click, since the question is asked inside it.
    scriptedUi().queueAnswer(platform::vbNo);
    customer->setValue(true);
    EXPECT_TRUE(db.texts().isEmpty());
    scriptedUi().queueAnswer(platform::vbYes);
    customer->setValue(true);
    // The whole record of calls is compared, so the order counts as well: first the update, then
    // the list again.
    EXPECT_EQ(db.texts(), (QStringList{"customer_stock_owner_update  N'DEMO',  N'JOHN'",
                                       "client_stockowner_get  N'DEMO'"}));
}

// The second half concerns the billing page, which takes over the client's own address when it has
// none.
TEST_F(ClientScreen, DeleteAsksAndTheBillingPageTakesTheClientsAddress)
{
    open();
    db.on(QStringLiteral("client_master_get  N'AX'"), clientRecord("Y"));
    clickRow("Grid", 2);
    db.clearCalls();
    scriptedUi().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
    db.on(QStringLiteral("delete_client"), Response::status(-1, "Client AX cannot be deleted."));
    // Drops the question that was answered No, so the list below starts with the second one.
    scriptedUi().clear();
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("delete_client")), QStringList{"delete_client  N'AX',  N'JOHN'"});
    EXPECT_EQ(prompts(), (QStringList{"Confirm deletion?", "Client AX cannot be deleted."}));
    // There is one client read after the refused deletion, and the loaded client stays on the
    // screen.
    EXPECT_EQ(db.textsTo(QStringLiteral("client_master_get")).size(), 1);
    EXPECT_EQ(text("txtClientCode")->Text(), "AX");

    page("BILLING");
    // The loaded record has no billing columns, so these values are copied from the client's name
    // and address on entering the page.
    EXPECT_EQ(text("txtBill_To")->Text(), "New Client Ltd");
    EXPECT_EQ(text("txtBillStreet")->Text(), "1 Quay Road");
    EXPECT_EQ(text("txtBillTown")->Text(), "Port Town");
    EXPECT_EQ(combo("cboBillCountry")->Text(), "SG");
    // A billing address of its own stays.
    page("ADDRESS");
    // The street alone is filled and the name is blanked. The name staying blank shows that one
    // filled billing field is enough to stop the copying.
    text("txtBillStreet")->setText(QStringLiteral("PO Box 7"));
    text("txtBill_To")->setText(QString());
    page("BILLING");
    EXPECT_EQ(text("txtBill_To")->Text(), "");
}

TEST_F(ClientScreen, TheSupportUserSeesTheBillingSchedule)
{
    // The user and level are changed before opening, as the extra page and the logo are decided
    // then.
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    g_oLogin->setAccessLvl(99);
    open();
    // One page more than the five an ordinary user gets; the rest of the test needs it, hence
    // ASSERT.
    ASSERT_EQ(find<controls::TabStrip>("tabPage")->Tabs().Count(), 6);
    EXPECT_TRUE(find<controls::Frame>("fraLogo")->isVisibleTo(screen));
    text("txtClientCode")->setText(QStringLiteral("DEMO"));
    db.clearCalls();
    // Opening the page reads the schedule at once, for the code in the box, even though no Get was
    // made.
    page("BILLSCHEDULE");
    EXPECT_EQ(db.textsTo(QStringLiteral("client_billing_info_get")),
              QStringList{"client_billing_info_get  N'TORVEKA1',  N'DEMO'"});
    EXPECT_TRUE(find<controls::Frame>("fraBillSchedule")->isVisibleTo(screen));
    // Unchecking Auto Billable hides the schedule and blanks the period.
    page("BILLING");
    auto* autoBill = find<controls::CheckBox>("chkAutoBillable");
    // Checked first so that unchecking below is a real change and has something to hide.
    autoBill->setValue(controls::vbChecked);
    EXPECT_TRUE(find<controls::Frame>("fraAutoBillable")->isVisibleTo(screen));
    // Any period will do; it gives the unchecking something to blank. The day list depends on the
    // period, so it empties too.
    combo("cboPeriodOption")->setListIndex(1);
    autoBill->setValue(controls::vbUnchecked);
    EXPECT_FALSE(find<controls::Frame>("fraAutoBillable")->isVisibleTo(screen));
    EXPECT_EQ(combo("cboPeriodOption")->Text(), "");
    EXPECT_EQ(combo("cboDayBillable")->ListCount(), 0);
}

// Both users run at level 40 with the same record and the same change, so it is the user's id and
// not the level that decides whether the months are sent.
TEST_F(ClientScreen, BillingMonthsLoadAndAreSavedByTheSupportUserOnly)
{
    QStringList columns = kClientColumns;
    columns << QStringLiteral("billing_months");
    // The values follow the column order, with the twelve months as the last one.
    QVariantList values{"New Client Ltd", "ACTIVE", "Y", "Ana", "1 Quay Road", "Port Town", "SG", "P", "D", "X",
                        "YYNNNNNNNN", "Y", "WEEKLY", "3", "2027-01-04", "TORVEKA", "FIFO", "Y", "YNNYNNYNNYNN"};
    db.on(QStringLiteral("client_master_update"), Response::status(0));
    db.on(QStringLiteral("acc_company_client_relation_update"), Response::status(0));
    db.on(QStringLiteral("client_billing_months_update"), Response::status(0));
    db.on(QStringLiteral("client_master_get  N'AX'"), Response::row(columns, values));
    // The user is set before each opening, and the screen is made anew for each round.
    for (const char* user : {"JOHN", "TORVEKA1"}) {
        g_oLogin->setUser_ID(QString::fromLatin1(user));
        open();
        text("txtClientCode")->setText(QStringLiteral("AX"));
        screen->cmdGet();
        // Builds the twelve letters back from the check boxes, which are numbered from 1, so
        // January is chkMonth 1 and the first letter.
        QString shown;
        for (int m = 1; m <= 12; ++m)
            shown += controls::ctl<controls::CheckBox>(screen, QStringLiteral("chkMonth"), m)->Value() == controls::vbChecked
                         ? u'Y'
                         : u'N';
        EXPECT_EQ(shown, "YNNYNNYNNYNN") << user;
        // Ticks December, so the last letter changes and "YNNYNNYNNYNN" is expected back as
        // "YNNYNNYNNYNY".
        controls::ctl<controls::CheckBox>(screen, QStringLiteral("chkMonth"), 12)->setValue(controls::vbChecked);
        db.clearCalls();
        screen->cmdSave();
        // JOHN sees the months and can tick them, but his save leaves this call out.
        EXPECT_EQ(db.textsTo(QStringLiteral("client_billing_months_update")),
                  QLatin1String(user) == u"TORVEKA1"
                      ? QStringList{"client_billing_months_update  N'AX',  N'YNNYNNYNNYNY',  N'TORVEKA1'"}
                      : QStringList{})
            << user;
        screen->cmdClear();
        EXPECT_EQ(controls::ctl<controls::CheckBox>(screen, QStringLiteral("chkMonth"), 1)->Value(), controls::vbUnchecked);
        // The next round overwrites the pointer, so this screen is unloaded here, and the flush
        // lets its removal finish.
        screen->Unload();
        flushEvents();
    }
}

// ---- the procedures on both engines ---------------------------------------------------------

namespace {

class ClientServer : public testsupport::ServerTest {
protected:
    // Takes the first row of the answer as the status. A call that returns nothing is recorded as
    // a failure with its text, so that the statement at fault can be found in a test with many
    // calls.
    StatusRow statusOf(const QString& call)
    {
        auto rs = ExecuteSQL(call);
        if (!rs || rs->Eof()) {
            ADD_FAILURE() << "no status: " << call.toStdString();
            return {};
        }
        return StatusRow::read(*rs);
    }
};

// The screen's save: the values of `at` (position → literal) over NULLs and the screen's
// fixed positions.
QString clientSave(const QString& maker, const QMap<int, QString>& at)
{
    // The map is keyed by the procedure's positions, 1 to 60, and its values are complete SQL
    // literals with their quotes, pasted in as they are. A key outside that range would run off
    // the list.
    QStringList args(60, QStringLiteral("NULL"));
    for (int pos : {45, 46, 47})
        args[pos - 1] = QStringLiteral("N'YNNNNNNNNN'");
    // Index 47 is position 48, just after the three masks, and index 58 is position 59, where -1
    // means that no billing day is chosen.
    args[47] = QStringLiteral("N'N'");
    args[58] = QStringLiteral("-1");
    args[0] = "N'" + maker + "'";
    // Comes last, so a test can override the defaults as well: {59, "3"} replaces the -1.
    for (auto it = at.begin(); it != at.end(); ++it)
        args[it.key() - 1] = it.value();
    return QStringLiteral("client_master_update ") + args.join(QStringLiteral(", "));
}

} // namespace

TEST_P(ClientServer, ANewClientReadsBackAndBelongsToTheSaversGroup)
{
    // The clerks keep the clients here.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('CLERK', 'mnuClients')"));
    // The sign-on comes before the save, because the new client is granted to the group of whoever
    // saves it.
    signOnAs(QStringLiteral("CLERK01"));
    // Position 43 is read back below as rch_change_cs, 44 as soh_change_cs, 54 as the pallet
    // length, and 58 to 60 as the period, its day and the next date. The date is written as an
    // ODBC literal, so both engines read it alike.
    const StatusRow saved = statusOf(clientSave(
        "CLERK01", {{2, "N'newclt'"}, {4, "N'New Client Ltd'"}, {6, "N'1 Quay Road'"}, {9, "N'Port Town'"},
                    {11, "N'SG'"}, {16, "N'New Client Billing'"}, {29, "N'R'"}, {38, "N'C'"}, {39, "N'D'"},
                    {43, "N'YYNNNNNNNN'"}, {44, "N'YNNYNNNNNN'"}, {54, "8"}, {58, "N'WEEKLY'"}, {59, "3"},
                    {60, "{d '2027-01-04'}"}}));
    // The rest of the test reads this client, so there is no point in going on without it.
    ASSERT_EQ(saved.sqlstatus, 0) << saved.sqlmsg.toStdString();
    EXPECT_EQ(saved.sqlmsg, "Client NEWCLT created.");
    const QVariantMap record = firstRow(QStringLiteral("client_master_get N'NEWCLT', NULL, N'CLERK'"));
    // The values are joined into one string, so a single comparison covers them all and a failure
    // shows the whole record.
    QStringList got;
    for (const char* column : {"client_name", "Street", "Town", "bill_to", "costing", "interface_export_inship",
                               "interface_export_outship", "rch_change_cs", "pallet_length", "period_option",
                               "day_billable", "access_status", "Status"})
        got << record.value(QString::fromLatin1(column)).toString();
    EXPECT_EQ(got.join(u'|'), "New Client Ltd|1 Quay Road|Port Town|New Client Billing|R|C|D|YYNNNNNNNN|8|WEEKLY|3|Y|ACTIVE");
    // Compared as a date, so the way an engine writes it as text does not matter.
    EXPECT_EQ(record.value("next_billable").toDate(), QDate(2027, 1, 4));
    // The masks govern amendments: the field the document screens read.
    EXPECT_EQ(firstRow(QStringLiteral("client_master_field_get N'NEWCLT', 'soh_change_cs'")).value("data_string"),
              "YNNYNNNNNN");
    // Listed under its prefix with the saver's access, found by the CLIENT look-up.
    EXPECT_EQ(columnValues(QStringLiteral("client_master_get N'N', NULL, N'CLERK', N'N', N'CLIENTPROFILE'"), "Client"),
              QStringList{"NEWCLT"});
    // The same call as above, now for the flag: Y, as the group that is asked about is the saver's
    // own.
    EXPECT_EQ(firstRow(QStringLiteral("client_master_get N'N', NULL, N'CLERK', N'N', N'CLIENTPROFILE'"))
                  .value("access_flag"),
              "Y");
    EXPECT_TRUE(columnValues(QStringLiteral("prefix_listing_get N'CLIENT', NULL"), "prefix").contains("N"));
    // Another group sees it, red, and may not change it.
    signOnAs(QStringLiteral("ADMIN"));
    // Reading is not refused to others. With no group passed, the access comes back as N, which is
    // what the screen turns into its note.
    EXPECT_EQ(firstRow(QStringLiteral("client_master_get N'NEWCLT', NULL, NULL")).value("access_status"), "N");
    const StatusRow refused = statusOf(clientSave("ADMIN", {{2, "N'NEWCLT'"}, {4, "N'Taken Over'"}}));
    EXPECT_EQ(refused.sqlstatus, -1);
    EXPECT_EQ(refused.sqlmsg, "User not authorised to update client data.");
    EXPECT_EQ(statusOf(QStringLiteral("delete_client N'NEWCLT', N'ADMIN'")).sqlstatus, -1);
    // Neither the refused save nor the refused deletion has touched the record.
    EXPECT_EQ(firstRow(QStringLiteral("client_master_get N'NEWCLT', NULL, NULL")).value("client_name"), "New Client Ltd");
}

TEST_P(ClientServer, BadValuesAreRefusedAndNothingIsStored)
{
    // Apart from the second case, which leaves the name out, each save is complete but for one bad
    // value, so the message can only be about that value. The numbers sit just past their limits:
    // 19 for a length of at most 18, and day 8 of a week.
    const struct {
        QMap<int, QString> at;
        const char* message;
    } cases[] = {
        {{{2, "N'BAD*CODE'"}, {4, "N'Name'"}}, "Invalid client code."},
        {{{2, "N'NEWCLT'"}}, "Please specify the client name."},
        {{{2, "N'NEWCLT'"}, {4, "N'Name'"}, {25, "N'12A'"}}, "Invalid EAN code."},
        {{{2, "N'NEWCLT'"}, {4, "N'Name'"}, {43, "N'YYY'"}}, "Invalid order amendment control string."},
        {{{2, "N'NEWCLT'"}, {4, "N'Name'"}, {54, "19"}}, "The pallet number length is at most 18."},
        {{{2, "N'NEWCLT'"}, {4, "N'Name'"}, {58, "N'WEEKLY'"}, {59, "8"}}, "Invalid billing day 8."},
        {{{2, "N'NEWCLT'"}, {4, "N'Name'"}, {58, "N'DAILY'"}}, "Invalid period option DAILY."},
    };
    for (const auto& c : cases) {
        const StatusRow status = statusOf(clientSave("ADMIN", c.at));
        EXPECT_EQ(status.sqlstatus, -1) << c.message;
        EXPECT_EQ(status.sqlmsg, QLatin1String(c.message));
    }
    // Checked once after all the cases: not one of the refusals left a client behind.
    EXPECT_EQ(rowCount(QStringLiteral("client_master_get N'NEWCLT', NULL, NULL")), 0);
}

// A client with stock is set against one without. The second has a stock owner, so its deletion
// must also show what happens to the rows that hang on a client.
TEST_P(ClientServer, ADeleteIsRefusedWhileStockNamesTheClient)
{
    const StatusRow refused = statusOf(QStringLiteral("delete_client N'DEMO', N'ADMIN'"));
    EXPECT_EQ(refused.sqlstatus, -1);
    EXPECT_EQ(refused.sqlmsg, "Client DEMO cannot be deleted.");
    EXPECT_EQ(refused.sqlmsg2, "It is still named by stock. Set its status to INACTIVE instead.");
    // A fresh client that no stock names, so nothing stands in the way of deleting it.
    ASSERT_EQ(statusOf(clientSave("ADMIN", {{2, "N'NEWCLT'"}, {4, "N'New Client Ltd'"}})).sqlstatus, 0);
    EXPECT_EQ(statusOf(QStringLiteral("client_stockowner_update N'NEWCLT', N'own1', N'Owner', NULL, N'ADMIN'")).sqlstatus,
              0);
    EXPECT_EQ(statusOf(QStringLiteral("delete_client N'NEWCLT', N'ADMIN'")).sqlmsg, "Client NEWCLT deleted.");
    EXPECT_EQ(rowCount(QStringLiteral("client_master_get N'NEWCLT', NULL, NULL")), 0);
    // The owner added above went together with its client.
    EXPECT_EQ(rowCount(QStringLiteral("client_stockowner_get N'NEWCLT'")), 0);
    // Deleting again is refused with a message and does not pass as done.
    EXPECT_EQ(statusOf(QStringLiteral("delete_client N'NEWCLT', N'ADMIN'")).sqlmsg, "Client NEWCLT does not exist.");
}

TEST_P(ClientServer, StockOwnersAndTheCompanyLink)
{
    // Until the client has stock owners of its own, the look-up offers its customers.
    const QString lookUp = QStringLiteral("client_stockowner_get N'DEMO', NULL, NULL, NULL");
    const QStringList customers = columnValues(lookUp, "stock_owner");
    // An empty list would make the checks below pass without showing anything.
    ASSERT_FALSE(customers.isEmpty());
    EXPECT_EQ(statusOf(QStringLiteral("client_stockowner_update N'DEMO', N'own1', N'Owner One', N'bonded', N'ADMIN'"))
                  .sqlmsg,
              "Stock owner OWN1 added.");
    // One owner of its own is enough: the look-up now offers that one and no longer the customers.
    EXPECT_EQ(columnValues(lookUp, "stock_owner"), QStringList{"OWN1"});
    const QVariantMap row = firstRow(QStringLiteral("client_stockowner_get N'DEMO'"));
    EXPECT_EQ(row.value("stock_owner"), "OWN1");
    EXPECT_EQ(row.value("Name"), "Owner One");
    EXPECT_EQ(row.value("Remark"), "bonded");
    EXPECT_EQ(statusOf(QStringLiteral("client_stockowner_update N'DEMO', N'o*1', NULL, NULL, N'ADMIN'")).sqlmsg,
              "Invalid stock owner code.");
    // The customers join the owners; OWN1 keeps its name.
    EXPECT_EQ(statusOf(QStringLiteral("customer_stock_owner_update N'DEMO', N'ADMIN'")).sqlstatus, 0);
    // Each customer has become an owner, and OWN1 is the one more.
    EXPECT_EQ(rowCount(QStringLiteral("client_stockowner_get N'DEMO'")), customers.size() + 1);
    EXPECT_EQ(statusOf(QStringLiteral("client_stockowner_delete N'DEMO', N'OWN1', N'ADMIN'")).sqlmsg,
              "Stock owner OWN1 deleted.");
    // Gone already, so the second deletion is an error.
    EXPECT_EQ(statusOf(QStringLiteral("client_stockowner_delete N'DEMO', N'OWN1', N'ADMIN'")).sqlstatus, -1);

    EXPECT_EQ(statusOf(QStringLiteral("acc_company_client_relation_update N'NOSUCH', N'DEMO', N'ADMIN'")).sqlmsg,
              "Invalid company NOSUCH.");
    // The company is taken from a client that has one, so the test does not depend on its code.
    const QString company = firstRow(QStringLiteral("get_client_company N'DEMO'")).value("Company").toString();
    // The value is pasted into the next call, which would make no sense with a blank.
    ASSERT_FALSE(company.isEmpty());
    EXPECT_EQ(statusOf("acc_company_client_relation_update N'" + company + "', N'ACME', N'ADMIN'").sqlstatus, 0);
    // The link is read back in two ways, since the client record reports the company too.
    EXPECT_EQ(firstRow(QStringLiteral("get_client_company N'ACME'")).value("Company"), company);
    EXPECT_EQ(firstRow(QStringLiteral("client_master_get N'ACME', NULL, NULL")).value("Company"), company);
}

TEST_P(ClientServer, BillingMonthsAreStoredAsTwelveLetters)
{
    // Small letters are accepted and stored as capitals. Four letters are too few, and in the last
    // case the length is right but X is neither Y nor N.
    const struct {
        const char* months;
        int status;
    } cases[] = {{"ynnynnynnynn", 0}, {"YNNY", -1}, {"YNNYNNYNNYNX", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(statusOf(QStringLiteral("client_billing_months_update N'DEMO', N'%1', N'ADMIN'").arg(QLatin1String(c.months)))
                      .sqlstatus,
                  c.status)
            << c.months;
    // The two bad values were sent after the good one, so finding the good one still there shows
    // that a refusal stores nothing.
    EXPECT_EQ(firstRow(QStringLiteral("client_master_get N'DEMO', NULL, NULL")).value("billing_months"), "YNNYNNYNNYNN");
    EXPECT_EQ(statusOf(QStringLiteral("client_billing_months_update N'NOSUCH', N'YNNYNNYNNYNN', N'ADMIN'")).sqlstatus, -1);
}

TEST_P(ClientServer, AnUploadedLogoIsStoredAndShownByTheScreen)
{
    QTemporaryDir reports;
    // The login object is global, so its path is kept here and put back at the end.
    const QString saved = g_oLogin->m_reportPath;
    // The screen resolves logo names against this folder, so it is pointed at the temporary one
    // before the screen is made.
    g_oLogin->m_reportPath = reports.path();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString file = reports.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(image.save(file, "BMP"));
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Kept to compare with the database: the file must be stored byte for byte, not as a picture
    // written anew.
    const QByteArray bytes = stored.readAll();
    stored.close();

    scriptedUi().clear();
    QPointer<parties::frmClient> screen = new parties::frmClient;
    screen->Show();
    flushEvents();
    testsupport::child<controls::TextBox>(screen, "txtClientCode")->setText(QStringLiteral("ACME"));
    // The logo is saved for the client on the screen, so one has to be loaded first.
    screen->cmdGet();
    auto* logo = testsupport::child<controls::ComboBox>(screen, "cboLogo");
    // A file inside the report folder is named relative to it.
    scriptedUi().queueFileName(file);
    emit logo->DropDown();
    flushEvents();
    EXPECT_EQ(logo->Text(), "logo.bmp");
    // The picture is shown as soon as the file is chosen, before anything is saved.
    EXPECT_FALSE(testsupport::child<controls::Image>(screen, "imgLogo")->Picture().isNull());
    testsupport::child<controls::CommandButton>(screen, "cmdSaveLogo")->setValue(true);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Logo sucessfully uploaded"});
    // Read straight from the table, past the screen, so this is what was really stored.
    EXPECT_EQ(installation_->scalar("SELECT logo FROM client WHERE client = 'ACME'").toByteArray(), bytes);
    EXPECT_FALSE(testsupport::child<controls::Image>(screen, "imgLogo")->Picture().isNull());
    // Not a picture: refused, the stored logo stays.
    const QString text = reports.filePath(QStringLiteral("notes.gif"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no picture");
    notes.close();
    scriptedUi().clear();
    // Typed in this time, by the name relative to the report folder.
    logo->setText(QStringLiteral("notes.gif"));
    testsupport::child<controls::CommandButton>(screen, "cmdSaveLogo")->setValue(true);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Invalid Picture File!"}) << "one box says why, once";
    EXPECT_EQ(installation_->scalar("SELECT logo FROM client WHERE client = 'ACME'").toByteArray(), bytes);
    screen->Unload();
    flushEvents();
    g_oLogin->m_reportPath = saved;
}

// Runs each TEST_P of this suite on both engines; without it they would not run at all.
TORVEKA_ON_BOTH_ENGINES(ClientServer);
