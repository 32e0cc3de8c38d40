// The confirmation screen against the recording database: the mode from the Tag, the
// list by status, the header, the confirmation call, the time filled in, a refusal that
// keeps the entry, the batch with its one pallet issue, and the transport instance that
// marks no batch.

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "delivery/frmDeliveryConfirm.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "controls/Declare.h"
#include "controls/Tag.h"
#include "framework/FormRegistry.h"
#include "framework/Screen.h"
#include "tests/support/ScreenFixture.h"

namespace {

using delivery::frmDeliveryConfirm;
using testsupport::Response;
using namespace controls;

// Fixture for the confirmation screen. SetUp registers canned answers by procedure name, openAs
// builds a screen on them, and the tests then read what was sent through sent() and what was said
// through shown(). Registering a procedure again replaces its answer for the calls that follow,
// which is how a test turns a success into a refusal halfway. Opened screens are kept in screens_
// and unloaded in TearDown.
class ConfirmScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sCurrentClient = QStringLiteral("DEMO");
        QList<QVariantList> layout;
        // One layout row for each of the seven columns that orderlist_get answers below, so the
        // two must change together.
        for (int i = 0; i < 7; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 8, "L"});
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align"}, layout));
        db.on(QStringLiteral("orderlist_get"),
              Response::rows({"Delivery Order", "Sales Order", "Customer", "Name", "Status", "Date", "Load"},
                             {{"DO1", "SO1", "CUST01", "Kedai", "DESPATCHED", "", "TR1"},
                              {"DO2", "SO2", "CUST01", "Kedai", "DESPATCHED", "", "TR1"}}));
        // This answer holds both orders whichever one is asked for. The screen takes its fields
        // from the last row, so clicking row 1 asks for DO1 but leaves DO2 and SO2 in the boxes,
        // and the tests expect exactly that.
        db.on(QStringLiteral("get_do2"),
              Response::rows({"delivery", "Status", "sales_order", "Customer", "customer_name", "Recipient"},
                             {{"DO1", "DESPATCHED", "SO1", "CUST01", "Kedai", ""},
                              {"DO2", "DESPATCHED", "SO2", "CUST01", "Kedai", "Last"}}));
        db.on(QStringLiteral("update_delivery_confirmation"), Response::status(0, "Confirmed."));
    }
    frmDeliveryConfirm* openAs(const char* tag, bool batch = false)
    {
        // The parameter has to be answered before the screen is opened. Nothing here takes the
        // answer back, so a test that needs both kinds opens its plain screen first and its batch
        // screen second.
        if (batch)
            db.on(QStringLiteral("client_parameter_tbl_get"), Response::rows({"param_value"}, {{"Y"}}));
        auto* screen = new frmDeliveryConfirm;
        // The mode comes from the Tag, so it is set before the screen is shown.
        screen->setTag(QString::fromLatin1(tag));
        screens_.append(screen);
        screen->Show();
        screen->activate();
        return screen;
    }
    void click(frmDeliveryConfirm* screen, int row)
    {
        // The handler works on the grid's current row, so the row is set first and the event is
        // then called directly. Row 1 is DO1 and row 2 is DO2.
        c<FlexGrid>(screen, "grdOrder")->setRow(row);
        screen->grdOrder_Click();
    }
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
    bool shown(const char* text) const
    {
        // Looks for part of the text in every message recorded so far, so a message from an
        // earlier step also counts. A test that must tell two steps apart needs different wording
        // or a ui().clear() between them.
        for (const auto& m : ui().messages())
            if (m.prompt.contains(QString::fromLatin1(text)))
                return true;
        return false;
    }
    // A QPointer turns null when its widget is destroyed, so TearDown can skip a screen that has
    // already gone instead of touching a dangling pointer.
    QList<QPointer<QWidget>> screens_;
    void TearDown() override
    {
        // The screens are unloaded while the base fixture still stands, and only then is the base
        // torn down.
        for (const QPointer<QWidget>& s : screens_)
            if (s)
                framework::asForm(s)->Unload();
        ScreenTest::TearDown();
    }
};

TEST_F(ConfirmScreenTest, TheDeliveryInstanceListsOpensAndConfirmsAnOrder)
{
    frmDeliveryConfirm* screen = openAs("g_fDOConfirm");
    EXPECT_EQ(screen->mode(), "DO");
    // Opening the screen is enough to load the list; no click has happened yet.
    EXPECT_EQ(sent("orderlist_get"), QStringList{"orderlist_get  N'DEMO',  N'DO',  N'DO PRINT'"});
    click(screen, 1);
    EXPECT_EQ(sent("get_do2").value(0), "get_do2  N'DEMO', NULL,  N'DO1'");
    EXPECT_EQ(c<TextBox>(screen, "txtRecipient")->Text(), "Last") << "the last row fills the fields";
    // The box takes the day first: 04/03/2026 is 4 March and is sent below as {d'2026-03-04'}.
    c<TextBox>(screen, "txtDeliveredDate")->setText(QStringLiteral("04/03/2026"));
    c<TextBox>(screen, "txtRecipient")->setText(QStringLiteral("Siti"));
    // Dropping the calls made while opening and clicking leaves only those of the save, so the
    // single orderlist_get counted at the end is the reload.
    db.clearCalls();
    screen->cmdSave();
    // No time was typed, yet 00:01 is sent with the date. SO2 and DO2 are the last row of get_do2,
    // not the row clicked.
    EXPECT_EQ(sent("update_delivery_confirmation"),
              QStringList{"update_delivery_confirmation  N'ADMIN',  N'Y',  N'DEMO',  N'SO2',  N'DO2', NULL, "
                          " {d'2026-03-04'},  N'00:01', NULL, NULL,  N'Siti', NULL, NULL,  N'N'"});
    EXPECT_TRUE(sent("pallet_stock_movements_update").isEmpty()) << "no pallets handed over, none recorded";
    EXPECT_TRUE(shown("Confirmed."));
    EXPECT_TRUE(c<TextBox>(screen, "txtRecipient")->Text().isEmpty()) << "a confirmed order clears the entry";
    EXPECT_EQ(sent("orderlist_get").size(), 1) << "and reloads the list";
}

// The status the box showed is no longer the order's once it is confirmed: the save leaves
// no stale "DESPATCHED" behind, on either road.
TEST_F(ConfirmScreenTest, AConfirmedOrderLeavesNoStaleStatus)
{
    frmDeliveryConfirm* screen = openAs("g_fDOConfirm");
    click(screen, 1);
    ASSERT_EQ(c<TextBox>(screen, "txtStatus")->Text(), "DESPATCHED");
    c<TextBox>(screen, "txtDeliveredDate")->setText(QStringLiteral("04/03/2026"));
    screen->cmdSave();
    ASSERT_TRUE(shown("Confirmed."));
    EXPECT_EQ(c<TextBox>(screen, "txtStatus")->Text(), "");

    // The batch screen comes second because its parameter answer stays in force. The first screen
    // is still open, and its messages are still recorded.
    frmDeliveryConfirm* batch = openAs("g_fDOConfirm", true);
    click(batch, 1);
    ASSERT_EQ(c<TextBox>(batch, "txtStatus")->Text(), "DESPATCHED");
    batch->cmdSave();
    // The first screen's "Confirmed." does not contain this longer text, so only the batch save
    // can satisfy the check.
    ASSERT_TRUE(shown("Selected Delivery Order Confirmed"));
    EXPECT_EQ(c<TextBox>(batch, "txtStatus")->Text(), "");
}

TEST_F(ConfirmScreenTest, ARefusedConfirmationKeepsTheEntry)
{
    frmDeliveryConfirm* screen = openAs("g_fDOConfirm");
    click(screen, 1);
    // Replaces the success registered in SetUp, so the save below meets a status of -1, a refusal.
    db.on(QStringLiteral("update_delivery_confirmation"), Response::status(-1, "Please give the delivered date."));
    c<TextBox>(screen, "txtRecipient")->setText(QStringLiteral("Siti"));
    screen->cmdSave();
    EXPECT_TRUE(shown("Please give the delivered date."));
    EXPECT_EQ(c<TextBox>(screen, "txtRecipient")->Text(), "Siti");
    EXPECT_EQ(c<ComboBox>(screen, "cboDO")->Text(), "DO2");
}

TEST_F(ConfirmScreenTest, ABatchConfirmsTheMarkedOrdersAndIssuesPalletsOnce)
{
    frmDeliveryConfirm* screen = openAs("g_fDOConfirm", true);
    ASSERT_TRUE(screen->batch());
    // Saving before any row is clicked must stop on the screen with a message, without a single
    // confirmation reaching the database.
    screen->cmdSave();
    EXPECT_TRUE(shown("Error confirming Selected Delivery Order")) << "nothing marked";
    EXPECT_TRUE(sent("update_delivery_confirmation").isEmpty());

    // In batch mode a click marks its row, so after these two both orders are marked.
    click(screen, 1);
    click(screen, 2);
    c<ComboBox>(screen, "cboPalletType")->setText(QStringLiteral("CHEP"));
    c<TextBox>(screen, "txtPalletQty")->setText(QStringLiteral("2"));
    db.clearCalls();
    screen->cmdSave();
    const QStringList confirmations = sent("update_delivery_confirmation");
    // An assertion, not an expectation, because the next lines index the list and must not run on
    // a shorter one.
    ASSERT_EQ(confirmations.size(), 2);
    // A batch confirmation sends NULL where the single one sends the sales order, so the delivery
    // order alone names what is confirmed.
    EXPECT_TRUE(confirmations[0].contains("N'DEMO', NULL,  N'DO1'")) << confirmations[0].toStdString();
    EXPECT_TRUE(confirmations[1].contains("N'DEMO', NULL,  N'DO2'"));
    // Two orders are confirmed but the 2 pallets are issued once, against DO1, the first of them.
    // An issue for each order would record 4.
    EXPECT_EQ(sent("pallet_stock_movements_update"),
              QStringList{"pallet_stock_movements_update  N'ADMIN',  N'DEMO',  N'DO1',  N'CHEP',  N'OUT', 2"});
    EXPECT_TRUE(shown("Selected Delivery Order Confirmed"));
}

TEST_F(ConfirmScreenTest, TheTransportInstanceConfirmsTheOneOrderShown)
{
    db.on(QStringLiteral("tms_transport_order_get"),
          Response::rows({"Order_Status", "dest_name", "Carrier"}, {{"RELEASED", "Port Klang", "DHL"}}));
    db.on(QStringLiteral("tms_transport_delivery_confirm"), Response::status(0, "Confirmed."));
    // The batch parameter is answered with Y on purpose: the transport instance has to ignore it.
    frmDeliveryConfirm* screen = openAs("g_fTOConfirm", true);
    EXPECT_EQ(screen->mode(), "TO");
    EXPECT_EQ(c<TabStrip>(screen, "tabOption")->Tabs().Item(2)->Key(), "TODETAIL");
    click(screen, 1);
    click(screen, 1);
    // CellFontBold tells of the current cell, so row and column are set before it is read. Bold is
    // the mark of a chosen row.
    c<FlexGrid>(screen, "grdOrder")->setRow(1);
    c<FlexGrid>(screen, "grdOrder")->setCol(0);
    EXPECT_TRUE(c<FlexGrid>(screen, "grdOrder")->CellFontBold()) << "a second click does not unmark: no batch";
    // value(0) gives an empty string when nothing was sent, so a missing call fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(sent("tms_transport_order_get").value(0), "tms_transport_order_get  N'DEMO',  N'OPEN',  N'DO1'");
    EXPECT_EQ(c<TextBox>(screen, "txtCarrier")->Text(), "DHL");
    c<TextBox>(screen, "txtDeliveredDate")->setText(QStringLiteral("04/03/2026"));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(sent("tms_transport_delivery_confirm"),
              QStringList{"tms_transport_delivery_confirm  N'DEMO',  N'DO1',  {d'2026-03-04'}, NULL, NULL, NULL, NULL, "
                          "NULL, NULL,  N'ADMIN'"});
}

TEST_F(ConfirmScreenTest, ADetailPageWithoutAnOrderSaysSo)
{
    frmDeliveryConfirm* screen = openAs("g_fDOConfirm");
    auto* tabs = c<TabStrip>(screen, "tabOption");
    // The tab is selected and its click handler called by hand. With no order chosen, the handler
    // has to put the selection back to HEADER.
    tabs->setSelectedItem(tabs->Tabs().Item(QStringLiteral("DODETAIL")));
    screen->tabOption_Click();
    EXPECT_TRUE(shown("Please select order "));
    EXPECT_EQ(tabs->SelectedItem()->Key(), "HEADER");
}

} // namespace

// ---- the order's services ----------------------------------------------------------------------

// The dialogs the services open, with the boxes their openers fill.
class ServiceStandIn : public framework::Dialog {
public:
    explicit ServiceStandIn(const QString& name) : Dialog(name, 6000, 4000)
    {
        QList<ControlDecl> decls;
        int top = 0;
        // The boxes are found by name, so these names must match the ones the openers fill.
        // txtRemark is declared like the others but left out of seen().
        for (const char* box : {"txtClient", "txtWorksOrder", "txtReference", "txtOrderNo", "txtRemark", "txtDocType",
                                "txtDocID"})
            decls.append({Kind::TextBox, box, "", 0, double(top += 200), 1000, 200});
        declareControls(this, decls);
    }
    // Joins six texts and then three tags with bars, empty ones included, so that position tells
    // the box. In DEMO|DO1|SO1||||CUST01|P| the first three are client, works order and reference,
    // the next three are empty, and CUST01 and P are the tags of txtClient and txtReference.
    QString seen() const
    {
        QStringList values;
        for (const char* box : {"txtClient", "txtWorksOrder", "txtReference", "txtOrderNo", "txtDocType", "txtDocID"})
            values << controls::text(controls::findControl(this, box));
        for (const char* box : {"txtClient", "txtReference", "txtOrderNo"})
            values << controls::tag(controls::findControl(this, box));
        return values.join(u'|');
    }
};

// Each instance hands its order to the services: the delivery instance its sales order
// with the delivery order as works order and the tag "P", the transport instance its
// transport order with no works order and the tag "M". Job billing shows the server's
// answer, a refusal with the error icon.
TEST_F(ConfirmScreenTest, TheServicesTakeTheInstancesOrder)
{
    for (const char* name : {"frmVAService", "frmPostIt", "frmFileAttachment"}) {
        const QString formName = QString::fromLatin1(name);
        forms::registerForm(formName, [formName] { return new ServiceStandIn(formName); });
    }
    struct Case {
        const char* tag;
        const char* deliveryOrder;
        const char* order;
        const char* vaService;
    };
    const Case cases[] = {
        {"g_fDOConfirm", "DO1", "SO1", "DEMO|DO1|SO1||||CUST01|P|"},
        {"g_fTOConfirm", "", "TO7", "DEMO||TO7||||CUST01|M|"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        frmDeliveryConfirm* screen = openAs(k.tag);
        c<ComboBox>(screen, "cboDO")->setText(QString::fromLatin1(k.deliveryOrder));
        c<ComboBox>(screen, "cboSalesOrder")->setText(QString::fromLatin1(k.order));
        c<ComboBox>(screen, "cboCustomer")->setText(QStringLiteral("CUST01"));
        QStringList seen;
        const auto capture = [&seen](QWidget* w) {
            seen << static_cast<ServiceStandIn*>(w)->seen();
            return 0;
        };
        // One capture for each of the three dialogs opened next. They run in the order of the
        // calls, which fixes the order of the values in seen.
        for (int i = 0; i < 3; ++i)
            ui().queueModal(capture);
        screen->cmdVAService_Click();
        screen->cmdPostIt();
        screen->cmdFileAttachment_Click();
        const QString order = QString::fromLatin1(k.order);
        EXPECT_EQ(seen, (QStringList{QString::fromLatin1(k.vaService),
                                     QStringLiteral("DEMO|||%1|||||SALESORDER").arg(order),
                                     QStringLiteral("DEMO||||SALESORDER-POD|%1|||").arg(order)}));

        db.on(QStringLiteral("billable_activity_sales_order_compute"),
              Response::status(-1, "Client DEMO has no active quotation to price services."));
        // Removes earlier messages, so the count of one below belongs to the billing alone.
        ui().clear();
        screen->cmdDebitNote_Click();
        // The calls are not cleared between instances, so last() picks out the one just made.
        EXPECT_EQ(sent("billable_activity_sales_order_compute").last(),
                  QStringLiteral("billable_activity_sales_order_compute  N'ADMIN',  N'DEMO',  N'%1'").arg(order));
        ASSERT_EQ(ui().messages().size(), 1);
        // The mask keeps the icon part of the message style and drops the button part, so the
        // check holds whichever buttons are shown.
        EXPECT_EQ(ui().messages().first().style & 0xF0, platform::vbCritical);
        db.on(QStringLiteral("billable_activity_sales_order_compute"),
              Response::status(0, QStringLiteral("Order %1: 1 service(s) billed, MYR 10.00.").arg(order)));
        ui().clear();
        screen->cmdDebitNote_Click();
        ASSERT_EQ(ui().messages().size(), 1);
        EXPECT_EQ(ui().messages().first().style & 0xF0, platform::vbInformation);
    }
    // Without an order nothing is billed and no note is opened.
    frmDeliveryConfirm* empty = openAs("g_fDOConfirm");
    // Both records still hold what the loop left, and the empty checks below mean something only
    // after they are cleared.
    db.clearCalls();
    ui().clear();
    empty->cmdDebitNote_Click();
    empty->cmdPostIt();
    EXPECT_TRUE(sent("billable_activity_sales_order_compute").isEmpty());
    EXPECT_TRUE(ui().modalWindows().isEmpty());
}
