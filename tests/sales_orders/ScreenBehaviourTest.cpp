// What the sales-order entry screen does on its own: the clear with its defaults, the
// buttons the status enables, the free-stock rule around the line's own quantity, the
// bonded rule, the branches of the release, the short-supply mail, and the places where
// the screen protects the user's work and the data.

#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "platform/TextCuts.h"
#include "platform/UiServices.h"
#include "tests/sales_orders/SOFixture.h"
#include "tests/support/RecordingMail.h"
#include "controls/MonthView.h"
#include "controls/PictureBox.h"
#include "tests/support/ScriptedLookupWindow.h"
#include <QImage>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace sotest;

// Adds nothing to SOScreenTest but a suite name. GoogleTest builds a new fixture object for each
// test and runs SetUp again, which restores the globals assigned there; a test that changes
// another global, such as g_sEmailMethod, has to put it back itself.
class ScreenBehaviourTest : public SOScreenTest {};

TEST_F(ScreenBehaviourTest, ClearSetsEveryDefault)
{
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    // The fax number is kept in the tag of the phone box. The answer from orderIs has no fax
    // column, so after cmdGet an empty tag proves that loading wipes the old value.
    setTag(screen->txtPhone, QStringLiteral("03-1"));
    screen->cmdGet();
    EXPECT_EQ(tag(screen->txtPhone), "") << "a loaded order carries no other order's fax";
    screen->txtInvoice->setText(QStringLiteral("INV1"));
    screen->chkFullPickFlag->setValue(vbChecked);
    // The tag is set a second time because the cmdGet above has just emptied it; without this the
    // later check on the fax would pass even if cmdClear left the tag alone.
    setTag(screen->txtPhone, QStringLiteral("03-1"));
    setTag(screen->cmdMap, QStringLiteral("map.txt"));
    ui().queueAnswer(platform::vbYes); // Changes may be lost when cleared. Proceed?
    screen->cmdClear();
    EXPECT_EQ(ui().prompts().last(), "Changes may be lost when cleared. Proceed?");
    EXPECT_EQ(screen->m_sOrderMode, "NEW");
    EXPECT_EQ(screen->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(screen->cboOrder->Text(), "");
    EXPECT_EQ(screen->txtInvoice->Text(), "");
    EXPECT_EQ(screen->chkFullPickFlag->Value(), vbUnchecked);
    EXPECT_EQ(tag(screen->cmdRelease), "50");
    // The date is held twice: the tag has it as day/month/year digits and the box shows the long
    // form. Both must be the test's today, 2 March 2026, and must change together.
    EXPECT_EQ(tag(screen->txtDelivery), "02/03/2026");
    EXPECT_EQ(screen->txtDelivery->Text(), "02 March 2026");
    EXPECT_EQ(tag(screen->txtPhone), "") << "the fax of the order cleared goes with it";
    EXPECT_EQ(tag(screen->cmdMap), "");
    EXPECT_EQ(screen->cboGrade->Text(), "01");
    EXPECT_EQ(screen->txtLineStatus->Text(), "WAITING");
    EXPECT_EQ(screen->grdSales->Rows(), 1);
    EXPECT_TRUE(screen->cboClient->isEnabled());
    EXPECT_FALSE(screen->cmdRelease->isEnabled()) << "no lines";
    EXPECT_FALSE(screen->cmdInvoice->isVisible());

    // A new order clears without asking.
    const int asked = ui().messages().size();
    screen->cmdClear();
    // The messages of the first clear are still in the log, so the count is compared and not the
    // last prompt. The first cmdClear left the mode at NEW, which is why this one has nothing to
    // ask about.
    EXPECT_EQ(ui().messages().size(), asked);
}

TEST_F(ScreenBehaviourTest, TheStatusEnablesTheButtons)
{
    // Each row gives a status and the buttons that must be enabled once an order in that status is
    // loaded. PICKING, for instance, allows pick assignment and the despatch label but neither
    // release nor delivery order.
    struct Case {
        const char* status;
        bool release, pick, deliveryOrder, despatchLabel;
    };
    const Case cases[] = {
        {"DATA ENTRY", true, false, false, false}, {"WAITING", true, false, false, true},
        {"BACK ORDER", true, false, false, true},  {"PICKING", false, true, false, true},
        {"PICKED", false, false, true, true},      {"CLOSED", false, false, false, true},
    };
    // One screen goes through the whole table, so a load must also switch off what the previous
    // status switched on: going from BACK ORDER to PICKING, release has to turn from enabled to
    // disabled.
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    for (const Case& c : cases) {
        orderIs(QString::fromLatin1(c.status));
        screen->cmdGet();
        EXPECT_EQ(screen->cmdRelease->isEnabled(), c.release) << c.status;
        EXPECT_EQ(screen->cmdPickAssign->isEnabled(), c.pick) << c.status;
        EXPECT_EQ(screen->cmdDO->isEnabled(), c.deliveryOrder) << c.status;
        EXPECT_EQ(screen->cmdDespatchLabel->isEnabled(), c.despatchLabel) << c.status;
        // isVisibleTo asks whether the button would show if the screen were shown. isVisible would
        // also depend on whether the screen and the button's other parents are visible.
        EXPECT_EQ(screen->cmdDeliveryData->isVisibleTo(screen), QLatin1String(c.status) == u"CLOSED") << c.status;
    }
    // Without lines there is nothing to release.
    db.on(QStringLiteral("get_sales_details"), Response::rows({"Line_No"}, {}));
    // orderIs registers two order lines along with the header, which replaces the empty answer
    // given before it. The empty answer is therefore registered again afterwards, and that last
    // one is what cmdGet must get.
    orderIs(QStringLiteral("DATA ENTRY"));
    db.on(QStringLiteral("get_sales_details"), Response::rows({"Line_No"}, {}));
    screen->cmdGet();
    EXPECT_FALSE(screen->cmdRelease->isEnabled());
}

TEST_F(ScreenBehaviourTest, FreeStockRuleCountsTheLinesOwnQuantity)
{
    // free and required feed the two stock answers through stockIs, while oldQty and lineNo
    // describe the line being edited. An answer of 0 can stand for no question because vbYes and
    // vbNo are both nonzero.
    struct Case {
        const char* why;
        double free, required, oldQty;
        const char* lineNo;
        bool noAdvance;
        int answer;       // to the ".   Continue?" question, 0 when none is asked
        bool saved;
    };
    const Case cases[] = {
        {"exactly the free stock", 10, 10, 0, "", false, 0, true},
        {"one more asks, Yes saves", 10, 11, 0, "", false, platform::vbYes, true},
        {"one more asks, No keeps", 10, 11, 0, "", false, platform::vbNo, false},
        {"an existing line counts its own quantity", 10, 15, 5, "2", false, 0, true},
        {"a new line does not", 10, 15, 5, "", false, platform::vbYes, true},
        {"no advance orders refuse", 10, 11, 0, "", true, 0, false},
    };
    // config answers with just the entries passed to it, so USERSORELEASE from SetUp is gone here.
    // It has to come before openOrder, because the screen reads its configuration at load.
    config({{"SO INVENTORY", "Y"}});
    db.on(QStringLiteral("upd_SO_line"), Response::status(0));
    db.on(QStringLiteral("exec get_matching_product"), Response::rows({"item"}, {{"ITEM001"}}));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    // The selected tab decides what cmdSave stores. With DETAIL selected it sends the line through
    // upd_SO_line; the test of the positive save status selects no tab, and there the same call
    // sends upd_sales_order.
    selectTab(screen->tabPage, "DETAIL");
    for (const Case& c : cases) {
        stockIs(c.free, c.required);
        screen->m_bNoAdvanceSO = c.noAdvance;
        screen->txtLineNo->setText(QString::fromLatin1(c.lineNo));
        // The old quantity is set directly, since no line is picked from the grid here. It stays
        // at 5 in the new-line case on purpose, to show that the empty line number alone keeps it
        // out of the sum.
        screen->m_dOldLineQty = c.oldQty;
        screen->cboItemNo->setText(QStringLiteral("ITEM001"));
        screen->cboQty2->setText(QString::number(c.required));
        screen->chkBackOrder->setValue(vbChecked);
        // Calls and prompts are wiped after the boxes are filled, so the counts below belong to
        // this cmdSave and not to earlier cases or to the set-up.
        db.clearCalls();
        ui().clear();
        if (c.answer)
            ui().queueAnswer(c.answer);
        screen->cmdSave();
        const QString prompts = ui().prompts().join(u'|');
        EXPECT_EQ(db.count(QStringLiteral("upd_SO_line")), c.saved ? 1 : 0) << c.why << ": " << prompts.toStdString();
        EXPECT_EQ(prompts.contains(".   Continue?"), c.answer != 0) << c.why << ": " << prompts.toStdString();
        EXPECT_EQ(prompts.contains("ADVANCE SALES ORDER is not allowed"), c.noAdvance) << c.why;
    }
}

TEST_F(ScreenBehaviourTest, BondedOrdersTakeOnlyBondedGrades)
{
    config({{"BONDED PREFIX", "BD"}});
    db.on(QStringLiteral("upd_SO_line"), Response::status(0));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    selectTab(screen->tabPage, "DETAIL");
    Combo_Show_Value(screen->cboOrderType, QStringLiteral("BONDED"));
    // The prefix is BD, so grade A is refused and BD1, which begins with it, is saved. Both passes
    // use the same screen and order type, leaving the grade as the difference between them.
    for (const auto& [grade, saved] : {std::pair{"A", false}, std::pair{"BD1", true}}) {
        screen->cboItemNo->setText(QStringLiteral("ITEM001"));
        screen->cboQty2->setText(QStringLiteral("1"));
        screen->cboGrade->setText(QString::fromLatin1(grade));
        db.clearCalls();
        screen->cmdSave();
        EXPECT_EQ(db.count(QStringLiteral("upd_SO_line")), saved ? 1 : 0) << grade;
    }
    // The prompts are not cleared between the two passes, so the refusal of grade A is still in
    // the log here after BD1 was saved.
    EXPECT_TRUE(ui().prompts().contains("Only bonded grade is allowed for BONDED order."));
}

TEST_F(ScreenBehaviourTest, ReleaseTakesItsBranches)
{
    // checkStatus is what the stock check answers and checkAnswer the user's reply to the shortage
    // question, 0 when none is expected. calls lists the procedures the release must reach.
    struct Case {
        const char* why;
        const char* status;
        long level;
        bool userRelease, exportOrder;
        int checkStatus, checkAnswer;
        QStringList calls;
    };
    const QStringList all{"sales_order_stock_available_check", "release_sales_order", "manual_pick_sales_order"};
    // A release has up to three steps: check the stock, release, make the picks. Status -1 from
    // the check asks first, and No ends it there. Access level 20 or USERSORELEASE N ends it after
    // the release. An order already WAITING skips the first two steps, and with the export flag it
    // then has no step left.
    const Case cases[] = {
        {"the whole road", "DATA ENTRY", 50, true, false, 0, 0, all},
        {"short stock answered No", "DATA ENTRY", 50, true, false, -1, platform::vbNo,
         {"sales_order_stock_available_check"}},
        {"short stock answered Yes", "DATA ENTRY", 50, true, false, -1, platform::vbYes, all},
        {"an inquiry user releases only", "DATA ENTRY", 20, true, false, 0, 0,
         {"sales_order_stock_available_check", "release_sales_order"}},
        {"users may not make picks", "DATA ENTRY", 50, false, false, 0, 0,
         {"sales_order_stock_available_check", "release_sales_order"}},
        {"a released order goes to its picks", "WAITING", 50, true, false, 0, 0, {"manual_pick_sales_order"}},
        {"an exporting client gets no picks", "WAITING", 50, true, true, 0, 0, {}},
    };
    db.on(QStringLiteral("release_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Released.", "", "WAITING"}));
    db.on(QStringLiteral("manual_pick_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Picks made.", "", "PICKING"}));
    for (const Case& c : cases) {
        // Configuration and access level are set before the order is opened, as the configuration
        // is read at load. This is also why every case opens a screen of its own.
        config({{"USERSORELEASE", c.userRelease ? "Y" : "N"}});
        g_oLogin->setAccessLvl(c.level);
        db.on(QStringLiteral("sales_order_stock_available_check"), Response::status(c.checkStatus, "Short."));
        frmSOEntry* screen = openOrder(QString::fromLatin1(c.status));
        screen->m_bExportSalesOrder = c.exportOrder;
        // The reply to the shortage question is queued ahead of the one for the pick tasks, in the
        // order the questions come up. Where the release ends early, the second reply is simply
        // not used.
        if (c.checkAnswer)
            ui().queueAnswer(c.checkAnswer);
        ui().queueAnswer(platform::vbYes); // Generate Pick Tasks Now?
        db.clearCalls();
        screen->cmdRelease_Click();
        QStringList called;
        // The loop walks the fixed list, so called comes out in the order of that list. The
        // comparison shows which procedures were reached, not the sequence in which they ran.
        for (const QString& p : all)
            if (db.count(p))
                called << p;
        EXPECT_EQ(called, c.calls) << c.why;
        screen->Unload();
        ui().clear();
    }
}

TEST_F(ScreenBehaviourTest, RefusedReleaseMailsTheShortSupply)
{
    testsupport::RecordingMail mail;
    clientParameter("EMAIL_PARAMETER", "EMAIL_ENABLED", "Y");
    db.on(QStringLiteral("get_system_config  N'EMAIL_SMTP_SERVER'"), Response::row({"cfg_value"}, {"127.0.0.1"}));
    db.on(QStringLiteral("employee_master_field_get"), Response::row({"email"}, {"admin@demo.example"}));
    db.on(QStringLiteral("email_address_get"), Response::row({"email"}, {"buyer@cust.example"}));
    // The stock check passes, so the refusal comes from release_sales_order itself with its status
    // of -1. The mail must follow from that refusal and not from the shortage question.
    db.on(QStringLiteral("sales_order_stock_available_check"), Response::status(0));
    db.on(QStringLiteral("release_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {-1, "Stock is short.", "", "DATA ENTRY"}));
    // Header, opening and closing text stand in the first row, and each row adds its detail1 to
    // the list. The second row's null detail must come out as an empty line and not break the
    // text.
    db.on(QStringLiteral("exec email_so_short_supply_get"),
          Response::rows({"header1", "email_line1", "email_line2", "detail1"},
                         {{"Item Qty", "Dear buyer", "Regards", "ITEM001 10"}, {"", "", "", QVariant()}}));
    for (const char* method : {"SMTP", "MAPI"}) {
        g_sEmailMethod = QString::fromLatin1(method);
        frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
        mail.clear();
        screen->cmdRelease_Click();
        // ASSERT and not EXPECT, because the next line takes the first mail and needs the list not
        // to be empty. The clear before the release makes the expected count 1 for the second
        // method too.
        ASSERT_EQ(mail.sent().size(), 1) << method;
        const auto& sent = mail.sent().first();
        EXPECT_EQ(sent.kind, QLatin1String(method) == u"MAPI" ? testsupport::RecordingMail::Kind::Composer
                                                                : testsupport::RecordingMail::Kind::Smtp);
        EXPECT_EQ(sent.message.subject, "Inadequate Stock - Order SO1 - CUST01");
        // The body is the opening text, two carriage returns, the header, one more, then the
        // details with a line end after each: "ITEM001 10" and the empty one give the two line
        // ends in a row. Two carriage returns and the closing text follow.
        EXPECT_TRUE(sent.message.body.startsWith("Dear buyer\r\rItem Qty\rITEM001 10\r\n\r\n\r\rRegards"))
            << sent.message.body.toStdString();
        EXPECT_TRUE(sent.message.attachments.isEmpty());
        screen->Unload();
    }
    // The mail method is a global that SetUp does not assign, so it is emptied here to keep MAPI
    // from carrying over into later tests.
    g_sEmailMethod.clear();
}

// ---- the user's work and the data, protected ---------------------------------------------------

TEST_F(ScreenBehaviourTest, ActivationKeepsEditsNotSaved)
{
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    reactivate(screen);
    // One read comes from openOrder and one from the activation, which makes 2. The count must
    // stay at 2 after the edit below, since reading the order again would overwrite the typed
    // reference.
    EXPECT_EQ(db.count(QStringLiteral("get_sales_order")), 2) << "without edits the order is read again";
    // Real key events go to the inner QLineEdit, because Qt reports a user's edit apart from text
    // that the program sets.
    QTest::keyClicks(screen->txtReference->findChild<QLineEdit*>(), QStringLiteral("NEW-REF"));
    reactivate(screen);
    EXPECT_EQ(db.count(QStringLiteral("get_sales_order")), 2);
    EXPECT_EQ(screen->txtReference->Text(), "NEW-REF");
}

TEST_F(ScreenBehaviourTest, GetByReferenceAloneLeavesTheModeNew)
{
    frmSOEntry* screen = openScreen();
    screen->txtReference->setText(QStringLiteral("PO-1"));
    screen->cmdGet();
    EXPECT_EQ(screen->m_sOrderMode, "NEW");
    EXPECT_EQ(db.count(QStringLiteral("get_sales_order")), 0);
}

TEST_F(ScreenBehaviourTest, ARefusedClientRightStopsGetDeleteAndPrint)
{
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    // The right is withdrawn after the order has loaded, so the three actions start from a screen
    // with an order on it.
    db.on(QStringLiteral("authorise_user_access_entity"), Response::status(-1, "No access to client DEMO."));
    db.clearCalls();
    screen->cmdGet();
    // A Yes is ready in case the delete asks for confirmation. A missing del_sales_order can then
    // be put down to the refused right and not to an unanswered question.
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    screen->cmdPreview();
    EXPECT_EQ(db.count(QStringLiteral("get_sales_order")), 0);
    EXPECT_EQ(db.count(QStringLiteral("del_sales_order")), 0);
    EXPECT_EQ(db.count(QStringLiteral("report_template_get")), 0);
    // Three checks for three actions: each asks for the right anew and does not rely on the grant
    // from when the order was opened.
    EXPECT_EQ(db.count(QStringLiteral("authorise_user_access_entity")), 3);
}

TEST_F(ScreenBehaviourTest, APositiveSaveStatusIsASaveWithARemark)
{
    // Status 1 is neither the plain success of 0 nor a negative refusal. The screen must take over
    // the order number SO9, go on to sales_order_ext_update and show the text as a remark.
    db.on(QStringLiteral("upd_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"}, {1, "Sales order SO9 created.", "", "SO9"}));
    frmSOEntry* screen = openScreen();
    screen->cboCustomer->setText(QStringLiteral("CUST01"));
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_EQ(screen->cboOrder->Text(), "SO9");
    EXPECT_EQ(db.count(QStringLiteral("sales_order_ext_update")), 1);
    ASSERT_FALSE(ui().messages().isEmpty());
    const auto& shown = ui().messages().last();
    EXPECT_TRUE(shown.prompt.contains("Sales order SO9 created."));
    // The mask 0x70 keeps the icon bits of a message box style and drops the button bits, so the
    // check does not depend on which buttons were shown.
    EXPECT_EQ(shown.style & 0x70, platform::vbInformation);
}

TEST_F(ScreenBehaviourTest, TheMapOpensAsOneDocument)
{
    frmSOEntry* screen = openScreen();
    screen->cmdMap_Click();
    EXPECT_EQ(ui().prompts().last(), "No map is available");
    QTemporaryDir dir;
    g_oLogin->m_dataPath = dir.path(); // maps are documents of the installation's folders
    // The blank and the ampersand would split or end an argument on a command line. The name tests
    // that the whole path reaches the opener as one document.
    const QString map = dir.filePath(QStringLiteral("cust01 & calc.txt"));
    QFile file(map);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    setTag(screen->cmdMap, map);
    screen->cmdMap_Click();
    EXPECT_TRUE(ui().startedPrograms().isEmpty()) << "no command line is built from the stored text";
    ASSERT_EQ(ui().openedUrls().size(), 1);
    // toLocalFile undoes the escaping of the URL, so the result can be compared with the plain
    // path.
    EXPECT_EQ(ui().openedUrls().first().toLocalFile(), map);
}

TEST_F(ScreenBehaviourTest, ARefusedLineKeepsWhatWasTyped)
{
    // CLEAR4ITEM is switched on to show that even then a line refused with status -1 leaves item
    // and quantity in their boxes for correction.
    config({{"CLEAR4ITEM", "Y"}});
    db.on(QStringLiteral("upd_SO_line"), Response::status(-1, "Item ITEM001 is not active."));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    selectTab(screen->tabPage, "DETAIL");
    screen->cboItemNo->setText(QStringLiteral("ITEM001"));
    screen->cboQty2->setText(QStringLiteral("5"));
    screen->cmdSave();
    EXPECT_EQ(screen->cboItemNo->Text(), "ITEM001");
    EXPECT_EQ(screen->cboQty2->Text(), "5");
    EXPECT_EQ(ui().messages().last().style & 0x70, platform::vbCritical);

    // A letter typed into a quantity is refused, not taken after the message.
    screen->cboQty2->setText(QString());
    // The box was emptied first so that the earlier 5 does not mix in. Of the three keys the x is
    // dropped as it is typed and the digits around it stay, giving 12.
    QTest::keyClicks(screen->cboQty2, QStringLiteral("1x2"));
    EXPECT_EQ(screen->cboQty2->Text(), "12");
}

TEST_F(ScreenBehaviourTest, PickOfALineShowsARefusalAsAnError)
{
    db.on(QStringLiteral("pick_order_line_selected"), Response::status(-1, "No stock for line 1."));
    frmSOEntry* screen = openOrder(QStringLiteral("WAITING"));
    screen->txtLineNo->setText(QStringLiteral("1"));
    screen->cmdPickLine_Click();
    EXPECT_EQ(ui().messages().last().style & 0x70, platform::vbCritical);
}

} // namespace

// The delivery date's rule (no back-dating, the pick-by date a pick window before it) runs
// whichever way the date changes: a day chosen in the pop-up, a cancelled pop-up (today)
// and Clear.
TEST_F(ScreenBehaviourTest, TheDeliveryDateRuleRunsForThePopUpAndClear)
{
    frmSOEntry* screen = openScreen();
    screen->m_bNoBackdateDelivery = true;
    screen->m_nPickWindow = 1;
    // Chooses a day as a user would in the pop-up. The step for the dialog is queued before
    // cmdDelivery_Click, because the dialog opens and closes inside that call. Prompts are cleared
    // first, so those checked afterwards belong to this choice.
    const auto pickDay = [&](const QDate& day) {
        ui().clear();
        ui().queueModal([day](QWidget* w) {
            emit controls::ctl<controls::MonthView>(w, QStringLiteral("MonthView1"))->DateClick(day);
            return 0;
        });
        screen->cmdDelivery_Click();
    };
    pickDay(QDate(2026, 12, 28));
    EXPECT_EQ(screen->txtDelivery->Text(), "28 December 2026");
    EXPECT_EQ(screen->dtpPickDate->date(), QDate(2026, 12, 27)) << "a pick window of one day";
    EXPECT_TRUE(ui().prompts().isEmpty());

    pickDay(QDate(2026, 2, 20));
    EXPECT_EQ(ui().prompts(), QStringList{"Backdating of delivery not allowed"});
    EXPECT_EQ(screen->txtDelivery->Text(), "20 February 2026") << "the date stays";
    // 20 February less the window of one day would be 19 February; the pick date is raised to
    // today, 2 March. The warning leaves the delivery date itself as chosen.
    EXPECT_EQ(screen->dtpPickDate->date(), QDate(2026, 3, 2)) << "never before today";

    pickDay(QDate(2026, 3, 3));
    EXPECT_EQ(screen->dtpPickDate->date(), QDate(2026, 3, 2)) << "tomorrow less one day is today";

    // Moves both dates well away from today first. After the 3 March case the pick date is already
    // 2 March, and the check after cmdClear would prove nothing about it.
    pickDay(QDate(2026, 12, 28));
    screen->cmdClear();
    EXPECT_EQ(screen->txtDelivery->Text(), "02 March 2026");
    // Clear sets the delivery to today, and one day less would be 1 March, so the lower limit
    // applies here as well.
    EXPECT_EQ(screen->dtpPickDate->date(), QDate(2026, 3, 2));
}

// A delivery address brings its own contact and phone to the order; one that names none
// leaves none, never the contact and phone of the customer's main address.
TEST_F(ScreenBehaviourTest, ADeliveryAddressBringsItsOwnContactAndPhone)
{
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    screen->cboCustomer->setText(QStringLiteral("CUST01"));
    const QStringList columns{"delivery", "DELIVER_TO", "deliver_street", "deliver_town", "deliver_phone",
                              "deliver_fax", "deliver_contact"};
    struct Case {
        const char* code;
        QVariantList row;
        const char* contact;
        const char* phone;
        const char* fax;
    };
    const Case cases[] = {
        {"SITE2", {"SITE2", "Kedai Site 2", "2 Jalan Dua", "Shah Alam", "03-5555", "03-5556", "Rahim"}, "Rahim",
         "03-5555", "03-5556"},
        {"SITE3", {"SITE3", "Kedai Site 3", "3 Jalan Tiga", "Klang", "", "", ""}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Contact, phone and fax are filled again before each address. For SITE3, whose own values
        // are blank, the empty boxes then show that the old values were removed and not just left
        // unfilled.
        screen->txtContact->setText(QStringLiteral("Aminah"));
        screen->txtPhone->setText(QStringLiteral("03-1111"));
        setTag(screen->txtPhone, QStringLiteral("03-1112"));
        // The answer is tied to client, customer and delivery code together, so the address shows
        // up only if the screen asks with all three.
        db.on(QStringLiteral("get_customer_delivery  N'DEMO',  N'CUST01',  N'%1'").arg(QLatin1String(c.code)),
              Response::row(columns, c.row));
        screen->cboDlvr_Code->AddItem(QString::fromLatin1(c.code));
        screen->cboDlvr_Code->setText(QString::fromLatin1(c.code));
        // Setting the text from code does not move the focus, so the handler that reads the
        // address is called directly.
        screen->cboDlvr_Code_LostFocus();
        EXPECT_EQ(screen->txtDlvr_to->Text(), c.row.value(1).toString());
        EXPECT_EQ(screen->txtContact->Text(), c.contact);
        EXPECT_EQ(screen->txtPhone->Text(), c.phone);
        EXPECT_EQ(tag(screen->txtPhone), c.fax);
    }
}

// A delivery code picked from the list shows its address at once (the order is saved with
// what the boxes show); a code the program selects keeps the address the boxes hold.
TEST_F(ScreenBehaviourTest, ADeliveryCodePickedFromTheListShowsItsAddressAtOnce)
{
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    screen->cboCustomer->setText(QStringLiteral("CUST01"));
    db.on(QStringLiteral("get_customer_delivery  N'DEMO',  N'CUST01',  N'D1'"),
          Response::row({"delivery", "DELIVER_TO", "deliver_street", "deliver_town"},
                        {"D1", "Kedai Cawangan", "7 Jalan Baru", "Klang"}));
    screen->cboDlvr_Code->Clear();
    screen->cboDlvr_Code->AddItem(QStringLiteral("CUST01"));
    screen->cboDlvr_Code->AddItem(QStringLiteral("D1"));
    screen->cboDlvr_Code->setListIndex(0);
    screen->txtDlvr_to->setText(QStringLiteral("Typed Address"));
    screen->cboDlvr_Code->setListIndex(1);
    EXPECT_EQ(screen->txtDlvr_to->Text(), "Typed Address") << "a code the program selects reads nothing";
    // Goes back to the first entry so that the Down key below has a step to make, from CUST01 to
    // D1.
    screen->cboDlvr_Code->setListIndex(0);

    screen->cboDlvr_Code->setFocus();
    QTest::keyClick(screen->cboDlvr_Code, Qt::Key_Down);
    // If the key did not select D1, the address checks below would say nothing about the pick, so
    // the test stops here. No LostFocus call is made: the address must already be there.
    ASSERT_EQ(screen->cboDlvr_Code->Text(), "D1");
    EXPECT_EQ(screen->txtDlvr_to->Text(), "Kedai Cawangan");
    EXPECT_EQ(screen->txtDlvr_Street->Text(), "7 Jalan Baru");
    EXPECT_EQ(screen->txtDlvr_Town->Text(), "Klang");
}

// The line's look-ups: the substitute takes the item box's place, a serial number comes
// from the item's serial numbers in stock of the line's grade and makes the line one
// unit; an item shows its picture.
TEST_F(ScreenBehaviourTest, TheLineLooksUpSubstitutesAndSerialNumbersAndShowsThePicture)
{
    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The picture is found by the item's code with the extension JPG in the image folder, so the
    // file name has to match the item looked up below.
    ASSERT_TRUE(picture.save(images.filePath(QStringLiteral("ITEM001.JPG")), "JPG"));
    g_oLogin->m_imagePath = images.path();
    db.on(QStringLiteral("exec get_matching_product"), Response::rows({"item"}, {{"ITEM001"}}));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    selectTab(screen->tabPage, "DETAIL");

    screen->cboItemNo->setText(QStringLiteral("ITEM00"));
    // The row the look-up window will return is queued before the click, and its first column is
    // what lands in the item box in place of the partial ITEM00.
    testsupport::scriptedLookups().queueRow({"ITEM001", "Gloves", "PR", "20"});
    QTest::mouseClick(screen->cmdSubstitute, Qt::LeftButton);
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "SUBSTITUTE");
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(1), "DEMO");
    EXPECT_EQ(screen->cboItemNo->Text(), "ITEM001");

    screen->cboItemNo_LostFocus();
    EXPECT_FALSE(screen->imgPhoto->Picture().isNull()) << "the item's picture from the image folder";

    screen->cboGrade->setText(QStringLiteral("A"));
    testsupport::scriptedLookups().queueRow({"DRL-0002", "ITEM001", "A"});
    screen->cboSerialNo_DropDown();
    const testsupport::LookupRequest serials = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(serials.kind(), "SERIALHELP");
    // The first search entry is skipped; the next five are client, item, a blank, STOCK and the
    // grade. The grade is set to A before the drop-down opens because it is part of this search.
    EXPECT_EQ(serials.searchOption.mid(1, 5), (QStringList{"DEMO", "ITEM001", "", "STOCK", "A"}));
    EXPECT_EQ(screen->cboSerialNo->Text(), "DRL-0002");
    EXPECT_EQ(screen->cboQty2->Text(), "1");

    screen->Clear_SO_Detail();
    EXPECT_TRUE(screen->imgPhoto->Picture().isNull()) << "a cleared line shows no picture";
}

// Each option tab of the header shows its captions whole, the Delivery tab's among them
// ("Airway Bill (AWB)", "House Airway Bill", "Container Number", "Container Seal No",
// "Last Works Order" were cut).
TEST_F(ScreenBehaviourTest, EveryOptionTabShowsItsCaptionsWhole)
{
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    // Recording is switched on before the tabs are drawn, since cuts are noted while text is
    // painted, and off again before the check, as the switch lives outside the fixture.
    platform::setRecordingTextCuts(true);
    QStringList cuts;
    // Tabs are counted from 1, so the loop runs up to and including Count.
    for (int tab = 1; tab <= screen->tabOption->Tabs().Count(); ++tab) {
        platform::clearTextCuts();
        screen->tabOption->Tabs().Item(tab)->setSelected(true);
        // grab renders the screen into a picture whose result is not needed; the painting it
        // causes is what brings out the cuts of the tab just selected.
        screen->grab();
        for (const platform::TextCut& cut : platform::takeTextCuts())
            cuts << screen->tabOption->Tabs().Item(tab)->Key() + u' ' + cut.line();
    }
    platform::setRecordingTextCuts(false);
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
}
