// The bill of lading screen against the recording database: the header's Get, Save,
// Delete, Close and UnClose as the server receives them, the look-ups that compose the
// addresses, the print question, UnClose by access level, and the goods and charge lines
// (their calls, row clicks, the amount rule and the questions before a delete).

#include "tests/support/Widgets.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "shipping/frmBillOfLading.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using testsupport::flushEvents;
using testsupport::Response;
using testsupport::scriptedUi;

// The order here is the contract for billRow(), which fills the row by position: five
// identification values, fourteen header texts, the date of issue, then the carrier. Moving a name
// without moving its value would send that value to another column.
const QStringList kHeaderColumns{"bl_no", "Status", "Client", "sales_order", "consignee", "client_address",
                                 "consignee_address", "notify_party", "pre_carriage", "place_receipt", "VESSEL",
                                 "port_loading", "port_discharge", "place_delivery", "freight_payable", "no_of_bl",
                                 "delivery_agent_dest", "shipped_on_board", "place_of_issue", "date_of_issue",
                                 "on_behalf_carrier"};

// Each header box with the value its own column brings.
const std::pair<const char*, const char*> kShown[] = {
    {"txtClientAddress", "Demo Trading Co"}, {"txtConsigneeAddress", "Kedai Runcit Maju"},
    {"txtNotifyParty", "Notify Co"},         {"txtPreCarriageBy", "Truck"},
    {"txtPlaceReceipt", "Shah Alam"},        {"txtVessel", "MV Straits Star"},
    {"txtPortLoading", "Port Klang"},        {"txtPortDischarge", "Singapore"},
    {"txtPlaceDelivery", "Jurong"},          {"txtFreightPayable", "Port Klang"},
    {"txtNumBL", "3"},                       {"txtDeliveryAgent", "Straits Agency"},
    {"txtShippedOnBoard", "On board"},       {"txtPlaceIssue", "Klang"},
    {"txtOnBehalf", "Straits Lines"}};

// Builds the single master row that serves as the default answer to a read of the header. Its
// values must line up one for one with the 21 names in kHeaderColumns.
Response billRow()
{
    QVariantList values{"BL1", "DATA ENTRY", "DEMO", "SO00000001", "CUST01"};
    // Stops at 14 because the date of issue sits between the last two texts. Entry i lands in
    // column i + 5, so i = 5, the vessel, meets "VESSEL" at index 10, and entry 14 follows the
    // date.
    for (int i = 0; i < 14; ++i)
        values << QString::fromLatin1(kShown[i].second);
    values << QDate(2026, 4, 1) << QString::fromLatin1(kShown[14].second);
    return Response::row(kHeaderColumns, values);
}

// Gives each test a logged-in clerk, a fixed clock, scripted look-ups and a database that answers
// by call name. A test opens the screen, drives its methods or controls, then compares the
// recorded call texts, prompts and boxes. Registering another reply under the same name replaces
// the default one, which is how refusals are staged. The expected texts depend on the user JOHN
// and the client DEMO set up here.
class BillOfLadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        // Level 40 is the lowest of the tested levels at which UnClose is shown, so the tests
        // start with that button available.
        g_oLogin->setAccessLvl(40);
        testsupport::scriptedLookups().install();
        // Pins today to 20 May 2026, a different day from the bill's own 1 April, so a date reset
        // by Clear can be told from one left over from the bill.
        platform::setTestNow(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
        // Keyed by the call name alone, so whichever grid asks for its titles gets these same
        // eight columns, the first of them with zero width.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"-", 0, "L", 0}, {"A", 20, "L", 0}, {"B", 20, "L", 0}, {"C", 9, "R", 0}, {"D", 9, "R", 0},
                              {"E", 9, "R", 0}, {"F", 9, "R", 0}, {"G", 5, "C", 0}}));
        db.on(QStringLiteral("get_uom"), Response::rows({"UOM"}, {{"M3"}, {"EA"}}));
        db.on(QStringLiteral("bill_lading_master_get"), billRow());
        db.on(QStringLiteral("bill_lading_master_update"), Response::status(0, "Bill of lading BL1 saved."));
        db.on(QStringLiteral("bill_lading_master_delete"), Response::status(0, "Bill of lading BL1 deleted."));
        db.on(QStringLiteral("bill_lading_detail_get"),
              Response::rows({"line_no", "marks", "packages", "gross_weight", "volume"},
                             {{1, "MSKU7001234", "20 pallets", 8200, 28.5}}));
        db.on(QStringLiteral("bill_lading_charge_get"),
              Response::rows({"line_no", "freight_charge", "revenue_ton", "rate", "uom", "prepaid", "collect", "pay_mode"},
                             {{1, "Ocean freight", 28.5, 40, "M3", 1140, QVariant(), "P"},
                              {2, "Terminal handling", 1, 150, "EA", QVariant(), 150, "C"}}));
        // Status 0 stands for success throughout these tests; a test that needs a refusal
        // registers -1 in its place.
        for (const char* p : {"bill_lading_detail_update", "bill_lading_charge_update", "bill_lading_detail_delete",
                              "bill_lading_charge_delete"})
            db.on(QString::fromLatin1(p), Response::status(0, "Done."));
        // This template name reappears in the text of each recorded report run, ahead of the bill
        // number and the original flag.
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Bill of Lading.rpt"}));
    }

    void TearDown() override
    {
        // The QPointer turns null once the form is destroyed, so a test that never opened the
        // screen skips the unload. Pending events are run before the registry is reset, and db,
        // being a member, is still alive while the form goes down.
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
    }

    void open()
    {
        screen = new shipping::frmBillOfLading;
        screen->Show();
        flushEvents();
    }

    // Opens the screen with bill BL1 read.
    void openBill()
    {
        open();
        combo("cboBillLading")->setText(QStringLiteral("BL1"));
        // Reads the bill through the screen's own Get rather than by filling boxes, so the header
        // counts as unchanged afterwards. The calls and messages made on the way are then dropped,
        // and a test sees only what it causes itself.
        screen->cmdGet();
        db.clearCalls();
        scriptedUi().clear();
    }

    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(name); }
    void showTab(const char* key) const
    {
        // Selects the tab on the strip itself, so the screen's own reaction runs, such as reading
        // the lines or locking the identification. The flush lets queued work finish before the
        // caller checks anything.
        c<controls::TabStrip>("tabPage")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
        flushEvents();
    }
    QStringList prompts() const { return scriptedUi().prompts(); }
    // Returns -1 when no message was shown, because 0 is itself a valid message box style.
    int lastStyle() const { return scriptedUi().messages().isEmpty() ? -1 : scriptedUi().messages().last().style; }

    testsupport::RecordingDatabase db;
    QPointer<shipping::frmBillOfLading> screen;
};

TEST_F(BillOfLadingTest, GetReadsByNumberAloneAndFillsEveryBoxFromItsOwnColumn)
{
    open();
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    EXPECT_EQ(db.count(QStringLiteral("bill_lading_master_get")), 0); // an empty number asks nothing
    // ACME differs from the DEMO in the reply. The NULL in the expected call shows that the typed
    // client is not sent, and the later check shows that the bill's own client replaces it.
    combo("cboClient")->setText(QStringLiteral("ACME"));
    combo("cboBillLading")->setText(QStringLiteral("BL1"));
    db.clearCalls();
    screen->cmdGet();
    EXPECT_EQ(db.textsTo(QStringLiteral("bill_lading_master_get")), QStringList{"bill_lading_master_get  N'BL1', NULL"});
    EXPECT_EQ(combo("cboBillLading")->Text(), "BL1");
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
    EXPECT_EQ(combo("cboSalesOrder")->Text(), "SO00000001");
    EXPECT_EQ(combo("cboConsignee")->Text(), "CUST01");
    for (const auto& [name, value] : kShown)
        EXPECT_EQ(text(name)->Text(), value) << name;
    EXPECT_EQ(c<controls::DTPicker>("dtpDateIssue")->date(), QDate(2026, 4, 1));

    // Save sends the 21 arguments from their boxes, then reads the bill back.
    db.clearCalls();
    screen->cmdSave();
    // Stops the test here if either call is missing, since at(0) and at(1) below need both entries
    // to exist.
    ASSERT_GE(db.texts().size(), 2);
    // The save has its own argument order, not that of the read columns: the consignee code comes
    // fourth, just before its address, the sales order is twentieth and the user is last. The date
    // goes as a {d'...'} literal.
    EXPECT_EQ(db.texts().at(0),
              "bill_lading_master_update  N'BL1',  N'DEMO',  N'Demo Trading Co',  N'CUST01',  N'Kedai Runcit Maju', "
              " N'Notify Co',  N'Truck',  N'Shah Alam',  N'MV Straits Star',  N'Port Klang',  N'Singapore',  N'Jurong', "
              " N'Port Klang',  N'3',  N'Straits Agency',  N'On board',  N'Klang',  {d'2026-04-01'},  N'Straits Lines', "
              " N'SO00000001',  N'JOHN'");
    EXPECT_EQ(db.texts().at(1), "bill_lading_master_get  N'BL1', NULL");
    // The messages were not cleared since the screen opened, so a single entry also shows that
    // opening and reading the bill raised none.
    EXPECT_EQ(prompts(), QStringList{"Bill of lading BL1 saved."});
    EXPECT_EQ(lastStyle(), platform::vbInformation);

    // A refused save keeps what was typed and reads nothing.
    db.on(QStringLiteral("bill_lading_master_update"), Response::status(-1, "Bill of lading BL1 is closed."));
    // The typed vessel differs from the one in the master row, so any read after the refusal would
    // overwrite it and show up in the check below.
    text("txtVessel")->setText(QStringLiteral("MV Other"));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("bill_lading_master_get")), 0);
    EXPECT_EQ(text("txtVessel")->Text(), "MV Other");
    EXPECT_EQ(lastStyle(), platform::vbCritical);
}

TEST_F(BillOfLadingTest, ClearEmptiesTheHeaderAndTheLineTabsLockTheIdentification)
{
    openBill();
    screen->cmdClear();
    EXPECT_EQ(combo("cboBillLading")->Text(), "");
    EXPECT_EQ(combo("cboClient")->Text(), "");
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    EXPECT_EQ(text("txtPortDischarge")->Text(), "");
    // The date cannot be blank like the text boxes, so Clear puts it back to today by the pinned
    // clock.
    EXPECT_EQ(c<controls::DTPicker>("dtpDateIssue")->date(), QDate(2026, 5, 20));

    screen->cmdGet();
    // On both line tabs the identification frame is disabled, while the header frame is hidden
    // altogether.
    for (const char* key : {"DETAIL", "CHARGE"}) {
        showTab(key);
        EXPECT_FALSE(c<controls::Frame>("fraIdent")->isEnabled()) << key;
        // isVisibleTo asks whether the frame would show if the screen were visible, so the result
        // does not depend on the state of the window itself.
        EXPECT_FALSE(c<controls::Frame>("fraHeader")->isVisibleTo(screen)) << key;
    }
    showTab("HEADER");
    EXPECT_TRUE(c<controls::Frame>("fraIdent")->isEnabled());
}

TEST_F(BillOfLadingTest, ReturningToTheHeaderRereadsOnlyAnUnchangedHeader)
{
    openBill();
    showTab("DETAIL");
    // Cleared after leaving the header, so that only the calls made by the return to it are
    // counted.
    db.clearCalls();
    showTab("HEADER");
    EXPECT_EQ(db.count(QStringLiteral("bill_lading_master_get")), 1);

    // One edited box is enough to mark the header as changed. The trip to the goods tab and back
    // must then skip the read, which would replace the typed vessel with the stored one.
    text("txtVessel")->setText(QStringLiteral("MV Typed"));
    showTab("DETAIL");
    db.clearCalls();
    showTab("HEADER");
    EXPECT_EQ(db.count(QStringLiteral("bill_lading_master_get")), 0);
    EXPECT_EQ(text("txtVessel")->Text(), "MV Typed");
}

TEST_F(BillOfLadingTest, DeleteAsksFirstAndClearsOnlyAfterTheBillIsGone)
{
    openBill();
    // Each case holds the answer to the question, the server's reply, the number of delete calls
    // expected and the number left in the box. The successful delete has to come last: it empties
    // the bill number that the earlier cases rely on.
    struct Case {
        int answer;
        Response reply;
        int sent;
        const char* left;
    } cases[] = {
        {platform::vbNo, Response::status(0, "x"), 0, "BL1"},
        {platform::vbYes, Response::status(-1, "Bill of lading BL1 is closed."), 1, "BL1"},
        {platform::vbYes, Response::status(0, "Bill of lading BL1 deleted."), 1, ""},
    };
    for (const Case& k : cases) {
        db.on(QStringLiteral("bill_lading_master_delete"), k.reply);
        scriptedUi().clear();
        scriptedUi().queueAnswer(k.answer);
        db.clearCalls();
        screen->cmdDelete();
        // The mask picks the default button out of the combined style, so the check holds whatever
        // icon or button set goes with it. The question is the first message because the list was
        // cleared for this case.
        EXPECT_EQ(scriptedUi().messages().first().style & platform::vbDefaultButton2, platform::vbDefaultButton2);
        EXPECT_EQ(db.textsTo(QStringLiteral("bill_lading_master_delete")).size(), k.sent);
        EXPECT_EQ(combo("cboBillLading")->Text(), k.left);
    }
    // The delete is still the last call recorded, so clearing the screen afterwards sends nothing
    // more to the server.
    EXPECT_EQ(db.lastText(), "bill_lading_master_delete  N'BL1',  N'JOHN'");
    EXPECT_EQ(text("txtVessel")->Text(), "");
}

TEST_F(BillOfLadingTest, CloseAndUnCloseShowTheServersStatusAndUnCloseFollowsTheAccessLevel)
{
    openBill();
    // This reply carries the new status in bl_status besides the usual message. As the close is
    // also the last call recorded, the status box is filled from the reply and not by reading the
    // bill again.
    db.on(QStringLiteral("bill_lading_master_close"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "bl_status"}, {0, "Bill of lading BL1 closed.", "", "CLOSED"}));
    emit c<controls::CommandButton>("cmdClose")->Click();
    EXPECT_EQ(db.lastText(), "bill_lading_master_close  N'BL1',  N'JOHN'");
    EXPECT_EQ(text("txtStatus")->Text(), "CLOSED");
    EXPECT_EQ(prompts(), QStringList{"Bill of lading BL1 closed."});

    // The access level is applied again on Form_Activate, so a changed login takes effect without
    // reopening the screen. Level 30 hides UnClose while 40 and 60 show it; Close stays visible at
    // all three.
    for (auto [level, visible] : {std::pair{30, false}, std::pair{40, true}, std::pair{60, true}}) {
        g_oLogin->setAccessLvl(level);
        screen->Form_Activate();
        EXPECT_EQ(c<controls::CommandButton>("cmdUnClose")->isVisibleTo(screen), visible) << level;
        EXPECT_TRUE(c<controls::CommandButton>("cmdClose")->isVisibleTo(screen)) << level;
    }
    // A refusal that still reports a status. The box held CLOSED from the step before, so its
    // change to DATA ENTRY shows that the status is taken over even when the call fails.
    db.on(QStringLiteral("bill_lading_master_unclose"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "bl_status"}, {-1, "Bill of lading BL1 is DATA ENTRY.", "", "DATA ENTRY"}));
    scriptedUi().clear();
    emit c<controls::CommandButton>("cmdUnClose")->Click();
    EXPECT_EQ(db.lastText(), "bill_lading_master_unclose  N'BL1',  N'JOHN'");
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    EXPECT_EQ(lastStyle(), platform::vbCritical);
}

TEST_F(BillOfLadingTest, ThePrintQuestionGivesOriginalCopyOrNothing)
{
    openBill();
    testsupport::RecordingReportRunner runner;
    // Three answers yield two runs: Yes prints with the flag Y, No prints with N, and Cancel
    // leaves no entry. The preview below asks the same question and adds the third run.
    for (int answer : {platform::vbYes, platform::vbNo, platform::vbCancel}) {
        scriptedUi().queueAnswer(answer);
        screen->cmdPrint();
    }
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdPreview();
    EXPECT_EQ(runner.runs, (QStringList{"print Bill of Lading.rpt|BL1|Y", "print Bill of Lading.rpt|BL1|N",
                                        "preview Bill of Lading.rpt|BL1|Y"}));
    EXPECT_EQ(scriptedUi().messages().first().prompt,
              "Print Original Billing of Lading?\r\rYes = Original   No = Copy   Cancel = Abort");
    EXPECT_EQ(scriptedUi().messages().first().style, platform::vbYesNoCancel);
    EXPECT_EQ(shipping::frmBillOfLading::originalFlag(platform::vbCancel), "");

    // No number: no question, no print.
    screen->cmdClear();
    scriptedUi().clear();
    screen->cmdPrint();
    EXPECT_TRUE(prompts().isEmpty());
    // Still the three runs from before, so the print without a number added none.
    EXPECT_EQ(runner.runs.size(), 3);
}

TEST_F(BillOfLadingTest, TheLookUpsComposeShipperConsigneeAndNotifyParty)
{
    open();
    // The key includes the first argument, because the client and customer addresses come from the
    // same call and need different replies.
    db.on(QStringLiteral("address_composite_get  N'CLIENT'"), Response::row({"address"}, {"Demo Trading Co\n12 Jalan Demo"}));
    db.on(QStringLiteral("address_composite_get  N'CUSTOMER'"), Response::row({"address"}, {"Kedai Runcit Maju\n3 Jalan Pasar"}));
    db.on(QStringLiteral("sales_order_info_get"), Response::row({"Customer"}, {"CUST01"}));

    // Without a client the sales order and consignee look-ups open nothing.
    for (const char* box : {"cboSalesOrder", "cboConsignee"}) {
        scriptedUi().clear();
        combo(box)->showPopup();
        flushEvents();
        EXPECT_EQ(prompts().size(), 1) << box;
        // value(0) gives an empty string when there is no prompt, so a missing message fails the
        // check instead of reading past the end of the list.
        EXPECT_TRUE(prompts().value(0).startsWith(QLatin1String("Please specify "))) << box;
    }
    EXPECT_TRUE(testsupport::scriptedLookups().requests().isEmpty());

    // The row must be queued before the popup opens, as the scripted look-up answers from the
    // queue in place of a user's choice.
    testsupport::scriptedLookups().queueRow({"DEMO", "Demo Trading Co"});
    combo("cboClient")->showPopup();
    flushEvents();
    EXPECT_EQ(text("txtClientAddress")->Text(), "Demo Trading Co\n12 Jalan Demo");

    db.clearCalls();
    testsupport::scriptedLookups().queueRow({"SO00000001", "CUST01"});
    // One choice sets off a chain: the sales order and its client go to sales_order_info_get, the
    // customer in the reply becomes the consignee, and that customer's address fills both the
    // consignee and the notify party boxes.
    combo("cboSalesOrder")->showPopup();
    flushEvents();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(6), "ALL");
    EXPECT_EQ(db.textsTo(QStringLiteral("sales_order_info_get")),
              QStringList{"sales_order_info_get  N'DEMO',  N'SO00000001'"});
    EXPECT_EQ(combo("cboConsignee")->Text(), "CUST01");
    EXPECT_EQ(text("txtConsigneeAddress")->Text(), "Kedai Runcit Maju\n3 Jalan Pasar");
    EXPECT_EQ(text("txtNotifyParty")->Text(), "Kedai Runcit Maju\n3 Jalan Pasar");
}

TEST_F(BillOfLadingTest, GoodsLinesGoByTheirKeyAndTheGoodsCallsCarryNoClient)
{
    openBill();
    showTab("DETAIL");
    EXPECT_EQ(db.textsTo(QStringLiteral("bill_lading_detail_get")), QStringList{"bill_lading_detail_get  N'BL1'"});
    text("txtMark")->setText(QStringLiteral("NEW MARKS"));
    text("txtWeight")->setText(QStringLiteral("10"));
    db.clearCalls();
    screen->cmdSave();
    // The second argument is the line's key, NULL here because no row was clicked, which makes
    // this a new line. Empty boxes also go as NULL, and the weight goes as a bare number without
    // quotes.
    EXPECT_EQ(db.textsTo(QStringLiteral("bill_lading_detail_update")),
              QStringList{"bill_lading_detail_update  N'BL1', NULL,  N'NEW MARKS', NULL, 10, NULL,  N'JOHN'"});
    EXPECT_EQ(text("txtMark")->Text(), ""); // reloaded, ready for the next line

    auto* grid = c<controls::FlexGrid>("Grid");
    // The click handler works on the current row, so the row has to be set before the signal is
    // emitted. Data rows count from 1.
    grid->setRow(1);
    emit grid->Click();
    // The Tag of the marks box holds the key of the chosen line. Save and Delete take the key from
    // that choice, which is why the delete below sends N'1'.
    EXPECT_EQ(text("txtMark")->Tag(), "1");
    EXPECT_EQ(text("txtNumPack")->Text(), "20 pallets");
    EXPECT_EQ(text("txtVolume")->Text(), "28.5");

    // Delete asks first; No sends nothing.
    scriptedUi().clear();
    scriptedUi().queueAnswer(platform::vbNo);
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(prompts(), QStringList{"Delete the selected line?"});
    EXPECT_EQ(db.count(QStringLiteral("bill_lading_detail_delete")), 0);
    scriptedUi().queueAnswer(platform::vbYes);
    db.on(QStringLiteral("bill_lading_detail_delete"), Response::status(-1, "Bill of lading BL1 is closed."));
    // The No before it left the line chosen, so the same key is sent now. The calls were last
    // cleared before that No, so the single text expected covers both attempts.
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("bill_lading_detail_delete")),
              QStringList{"bill_lading_detail_delete  N'BL1',  N'1',  N'JOHN'"});
    EXPECT_EQ(lastStyle(), platform::vbCritical);
    // Without a chosen line nothing is sent.
    scriptedUi().clear();
    db.clearCalls();
    // The refused delete has already dropped the choice of line, so this attempt ends with the
    // hint alone and never reaches the question.
    screen->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("bill_lading_detail_delete")), 0);
    EXPECT_EQ(prompts(), QStringList{"Please choose the line to delete from the list."});
}

TEST_F(BillOfLadingTest, ChargeLinesCarryTheClientTheirAmountAndPayMode)
{
    openBill();
    showTab("CHARGE");
    EXPECT_EQ(db.textsTo(QStringLiteral("bill_lading_charge_get")),
              QStringList{"bill_lading_charge_get  N'BL1',  N'DEMO'"});
    // Tons times rate gives the amount, as in 28.5 x 40.1 = 1142.85. An empty rate counts as zero
    // and must replace the 120 left by the case before it. The amount is checked once both boxes
    // are set, since in between it mixes the new tons with the old rate.
    struct Amount {
        const char* tons;
        const char* rate;
        const char* amount;
    } amounts[] = {{"3", "4", "12"}, {"3", "40", "120"}, {"3", "", "0"}, {"28.5", "40.1", "1142.85"}};
    for (const Amount& k : amounts) {
        text("txtRTon")->setText(QString::fromLatin1(k.tons));
        text("txtRate")->setText(QString::fromLatin1(k.rate));
        EXPECT_EQ(text("txtAmount")->Text(), k.amount) << k.tons << " x " << k.rate;
    }

    // A clicked charge shows its stored amount and selects its pay mode.
    auto* grid = c<controls::FlexGrid>("grdCharge");
    // Row 1 takes its amount from the prepaid column and row 2 from the collect column, so the two
    // rows cover both sources as well as both pay modes.
    for (auto [row, amount, mode] : {std::tuple{1, "1140", "P"}, std::tuple{2, "150", "C"}}) {
        grid->setRow(row);
        emit grid->Click();
        EXPECT_EQ(text("txtAmount")->Text(), amount) << row;
        EXPECT_EQ(c<controls::TabStrip>("tabPayMode")->SelectedItem()->Key(), mode) << row;
    }
    EXPECT_EQ(text("txtFreightCharge")->Tag(), "2");
    db.clearCalls();
    screen->cmdSave();
    // Unlike the goods call, this one has the client second. After the key and description come
    // tons 1, rate 150, the unit, the amount 150, the pay mode and the user.
    EXPECT_EQ(db.textsTo(QStringLiteral("bill_lading_charge_update")),
              QStringList{"bill_lading_charge_update  N'BL1',  N'DEMO',  N'2',  N'Terminal handling', 1, 150,  N'EA', "
                          "150,  N'C',  N'JOHN'"});

    EXPECT_EQ(text("txtFreightCharge")->Tag(), ""); // the save read the lines again
    // The row must be clicked again because the save emptied the key, and a delete without one
    // would only ask for a line to be chosen.
    grid->setRow(2);
    emit grid->Click();
    scriptedUi().queueAnswer(platform::vbYes);
    db.clearCalls();
    screen->cmdDelete();
    // The charge delete leaves out the client, although the read and the save of the same lines
    // both carry it.
    EXPECT_EQ(db.textsTo(QStringLiteral("bill_lading_charge_delete")),
              QStringList{"bill_lading_charge_delete  N'BL1',  N'2',  N'JOHN'"});
    EXPECT_EQ(db.count(QStringLiteral("bill_lading_charge_get")), 1); // read again after the delete
    // The scripted read still returns both charges after the delete, so row 2 can be chosen once
    // more. That gives Clear an amount and a key to empty, and a pay mode C to keep.
    grid->setRow(2);
    emit grid->Click();

    // Clear keeps the unit and the pay mode, and empties the amount.
    screen->cmdClear();
    EXPECT_EQ(text("txtAmount")->Text(), "");
    EXPECT_EQ(text("txtFreightCharge")->Tag(), "");
    EXPECT_EQ(c<controls::TabStrip>("tabPayMode")->SelectedItem()->Key(), "C");
}

} // namespace
