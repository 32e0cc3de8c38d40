// The delivery-order information pop-up against the recording database: the lists and
// the first delivery order's data at opening, a chosen row, the serial tab (marks only),
// both modes, the look-ups and the address refill, and the update refused and granted
// (emptied boxes as NULL, typed values kept, no reload).

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "delivery/frmQueryDelivery.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "shell/frmAuthorise.h"
#include "tests/delivery/WideLayout.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Widgets.h"

#include <QPointer>
#include <gtest/gtest.h>

using testsupport::flushEvents;
using testsupport::Response;
using testsupport::scriptedLookups;
using testsupport::scriptedUi;

namespace {

// Column names of the get_do2 reply. The values in do2 are matched to them by position, 31 of
// each, so a column added, removed or moved here needs the same change there.
const QStringList kDo2{"Customer", "Status", "delivery_date", "despatch_date", "delivered_date", "delivered_time",
                       "invoice_no", "invoice_date", "load_summary", "shipment_no", "VESSEL", "Container", "ship_mode",
                       "bl_no", "Vehicle", "Carrier", "awb_no", "Driver", "recipientid", "Recipient", "Remark",
                       "Dlvr_code", "dlvr_to", "dlvr_street", "dlvr_bldg", "dlvr_street3", "dlvr_town", "dlvr_state",
                       "dlvr_country", "dlvr_postcode", "dlvr_phone"};

// Builds the record of one delivery order. Only the invoice number ("DO1" gives "INV-DO1") and the
// carrier differ between orders, so the tests tell from the carrier which record is on screen. The
// null dates and the empty texts are deliberate: they feed the checks for blank boxes and for NULL
// in the update.
Response do2(const char* delivery, const char* carrier)
{
    return Response::row(kDo2, {"CUST01", "DESPATCHED", QDate(2026, 3, 1), QDate(2026, 2, 28), QVariant(), QVariant(),
                                QString("INV-") + delivery, QVariant(), "TR1", "SHP1", "MV ONE", "C1", "ROAD", "BL1",
                                "WXY 1234", carrier, "", "Ali", "", "", "Fragile", "MAIN", "Kedai", "1 Jalan", "",
                                "", "Klang", "SGR", "MY", "41000", "+603"});
}

// Shared set-up for the tests: the database replies, the registered forms and the helpers that
// drive the pop-up while it is shown modally.
class QueryDeliveryDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sDateFormat = QStringLiteral("dd/MM/yyyy");
        // Both values come back in expected texts: JOHN is the first argument of
        // delivery_data_update, and CLERK is the last checked option of the carrier look-up.
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        scriptedLookups().install();
        scriptedUi().clear();
        // The real approval form is registered, because the update test fills in its boxes and
        // presses its button.
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        delivery::registerQueryDeliveryDialog();
        db.on(QStringLiteral("system_gridtitle_get"), deliverytest::wideLayout(5));
        db.on(QStringLiteral("delivery_order_number_get"),
              Response::rows({"Status", "Delivery Date", "Load Ref", "Invoice", "Delivery Order"},
                             {{"DESPATCHED", "", "TR1", "", "DO1"}, {"DESPATCHED", "", "TR1", "", "DO2"},
                              {"DESPATCHED", "", "TR1", "", "DO3"}}));
        db.on(QStringLiteral("product_serial_sales_order_get"),
              Response::rows({"Item", "Serial No", "Pallet", "Delivery Date", "Delivery Order"},
                             {{"ITEM003", "SN1", "P1", "", "DO9"}}));
        // The registered text includes the delivery order number, so DO1 and DO3 get different
        // records. DO2 is in the list but has no record here, so a test that selects it must
        // register one first.
        db.on(QStringLiteral("get_do2  N'DEMO' ,  N'SO1' ,  N'DO1'"), do2("DO1", "DHL"));
        db.on(QStringLiteral("get_do2  N'DEMO' ,  N'SO1' ,  N'DO3'"), do2("DO3", "FEDEX"));
    }
    void TearDown() override
    {
        // The login object is global and the update test raises this level, so it is put back for
        // the next test.
        g_oLogin->m_authorisationLevel = 0;
        // The QPointer turns null once the window is destroyed, so a dialog that is already gone
        // is not unloaded again.
        if (dialog)
            dialog->Unload();
        flushEvents();
        forms::resetRegistry();
    }
    // Opens the pop-up as every opener does; `inside` runs while it is shown.
    void show(const QString& mode, std::function<void(delivery::frmQueryDelivery&)> inside)
    {
        dialog = forms::create<delivery::frmQueryDelivery>(QStringLiteral("frmQueryDelivery"));
        dialog->frmCaller = &opener;
        // The mode travels in the tag of the client box. Tag, client and sales order must be set
        // before ShowModal, since opening already uses them to fetch the list.
        controls::setTag(box("txtClient"), mode);
        controls::setText(box("txtClient"), QStringLiteral("DEMO"));
        controls::setText(box("txtSalesOrder"), QStringLiteral("SO1"));
        // The handler has to be queued before ShowModal, which runs it in place of a user. Pending
        // events are flushed first so that work posted during opening is finished before the
        // checks begin.
        scriptedUi().queueModal([inside](QWidget* window) {
            flushEvents();
            inside(*static_cast<delivery::frmQueryDelivery*>(window));
            return 0;
        });
        dialog->ShowModal();
    }
    QWidget* box(const char* name) const { return controls::findControl(dialog, QLatin1String(name)); }
    QString field(const char* name) const { return controls::text(box(name)); }
    void setField(const char* name, const char* value) { controls::setText(box(name), QString::fromLatin1(value)); }
    controls::FlexGrid* grid() const { return controls::ctl<controls::FlexGrid>(dialog, QStringLiteral("Grid")); }
    // Selects the tab before calling the click handler, so that the handler finds the new tab
    // current.
    void select(const char* key)
    {
        auto* tabs = controls::ctl<controls::TabStrip>(dialog, QStringLiteral("tabPage"));
        tabs->setSelectedItem(tabs->Tabs().Item(QString::fromLatin1(key)));
        dialog->tabPage_Click();
    }

    testsupport::RecordingDatabase db;
    QWidget opener;
    // Does not own the window. Each call of show points it at a new dialog.
    QPointer<delivery::frmQueryDelivery> dialog;
};

} // namespace

TEST_F(QueryDeliveryDialog, OpeningListsTheOrdersAndShowsTheFirstThenTheChosenOne)
{
    show("MANAGE", [this](delivery::frmQueryDelivery& d) {
        EXPECT_EQ(db.textsTo("delivery_order_number_get"),
                  QStringList{"delivery_order_number_get N'DEMO',  N'SO1'"});
        // Three orders plus the heading row.
        EXPECT_EQ(grid()->Rows(), 4);
        // Bold marks the order being shown: row 1 has it after opening and loses it once row 3 is
        // chosen.
        EXPECT_TRUE(grid()->CellFontBold(1, 0));
        EXPECT_EQ(field("txtDeliveryOrder"), "DO1");
        EXPECT_EQ(field("txtCarrier"), "DHL");
        EXPECT_EQ(field("txtCustomer"), "CUST01");
        EXPECT_EQ(field("txtDeliveryDate"), "01/03/2026");
        EXPECT_EQ(field("txtDeliveredDate"), "") << "no value, no date";
        EXPECT_EQ(field("cboDlvrCode"), "MAIN");

        // Row and RowSel are set together so that the selection covers exactly one row, as a plain
        // click would leave it.
        grid()->setRow(3);
        grid()->setRowSel(3);
        d.Grid_Click();
        EXPECT_EQ(field("txtDeliveryOrder"), "DO3");
        EXPECT_EQ(field("txtCarrier"), "FEDEX");
        EXPECT_FALSE(grid()->CellFontBold(1, 0));

        // The serial list widens the grid; a click there marks the row and loads nothing.
        const double narrow = grid()->Width();
        // Forgets the get_do2 calls made for DO1 and DO3, so the zero count below speaks only of
        // the click in the serial list.
        db.clearCalls();
        select("SERIAL");
        EXPECT_GT(grid()->Width(), narrow);
        EXPECT_FALSE(box("fraDepatchInfo")->isVisible());
        grid()->setRow(1);
        grid()->setRowSel(1);
        d.Grid_Click();
        EXPECT_EQ(db.count("get_do2"), 0);
        EXPECT_EQ(field("txtDeliveryOrder"), "DO3");
        select("ADDRESS");
        EXPECT_DOUBLE_EQ(grid()->Width(), narrow);
        EXPECT_EQ(field("txtDeliveryOrder"), "DO1") << "back on a list tab, the first order again";
    });
}

TEST_F(QueryDeliveryDialog, ViewModeLocksTheDataAndHidesUpdateAndLookups)
{
    // Two of these tags are not modes the pop-up is normally given in these tests; they show that
    // anything but MANAGE tried here falls back to viewing.
    for (const char* mode : {"QUERY", "", "OTHER"}) {
        show(mode, [this, mode](delivery::frmQueryDelivery&) {
            EXPECT_TRUE(box("cmdUpdate")->isHidden()) << mode;
            EXPECT_TRUE(box("cmdParamHelp(0)")->isHidden()) << mode;
            EXPECT_TRUE(controls::locked(box("txtCarrier"))) << mode;
            EXPECT_TRUE(controls::locked(box("txtDlvrTo"))) << mode;
        });
        // TearDown reaches only the last dialog, so each one is unloaded before show replaces the
        // pointer.
        dialog->Unload();
    }
    show("MANAGE", [this](delivery::frmQueryDelivery&) {
        EXPECT_FALSE(box("cmdUpdate")->isHidden());
        EXPECT_FALSE(box("cmdParamHelp(3)")->isHidden());
        EXPECT_FALSE(controls::locked(box("txtCarrier")));
        EXPECT_TRUE(controls::locked(box("txtStatus"))) << "the header stays read-only";
    });
}

TEST_F(QueryDeliveryDialog, LookupsFillTheirFieldAndTheCodeRefillsTheAddressButThePhone)
{
    show("MANAGE", [this](delivery::frmQueryDelivery& d) {
        // The answer must be queued before the click, because the look-up finishes within it.
        scriptedLookups().queueRow({"FEDEX", "Federal Express"});
        d.cmdParamHelp_Click(0);
        EXPECT_EQ(scriptedLookups().lastRequest().searchOption.mid(0, 4),
                  (QStringList{"ENTITY", "", "CARRIER", "CLERK"}));
        EXPECT_EQ(field("txtCarrier"), "FEDEX");
        scriptedLookups().queueRow({"TRK9", "Truck"});
        d.cmdParamHelp_Click(2);
        // The third option is the vehicle now in the box, taken from the loaded record.
        EXPECT_EQ(scriptedLookups().lastRequest().searchOption.mid(0, 3),
                  (QStringList{"EQUIPMENT", "TRUCK", "WXY 1234"}));
        EXPECT_EQ(field("txtVehicle"), "TRK9");
        scriptedLookups().queueCancel();
        d.cmdParamHelp_Click(3);
        EXPECT_EQ(field("txtDriver"), "Ali") << "a cancelled look-up keeps the field";

        // The phone here, +609, differs on purpose from the record's +603, so the check below can
        // tell a kept phone from a refilled one.
        db.on(QStringLiteral("get_customer_delivery"),
              Response::row({"DELIVER_TO", "deliver_street", "deliver_building", "deliver_street3", "deliver_town",
                             "deliver_state", "deliver_country", "deliver_postcode", "deliver_phone"},
                            {"Branch", "9 Jalan", "Blok B", "", "Shah Alam", "SGR", "MY", "40000", "+609"}));
        scriptedLookups().queueRow({"BRANCH"});
        setField("txtDlvrTo", "typed over");
        // The drop-down sends the old code MAIN to the look-up and puts BRANCH in the box. The
        // address is then read with BRANCH when the box loses focus, and comparing the whole call
        // list proves it was read once.
        d.cboDlvrCode_DropDown();
        EXPECT_EQ(scriptedLookups().lastRequest().searchOption.mid(0, 4),
                  (QStringList{"DELIVER_TO", "DEMO", "CUST01", "MAIN"}));
        d.cboDlvrCode_LostFocus();
        EXPECT_EQ(db.textsTo("get_customer_delivery"),
                  QStringList{"get_customer_delivery  N'DEMO',  N'CUST01',  N'BRANCH'"});
        EXPECT_EQ(field("txtDlvrTo"), "Branch");
        EXPECT_EQ(field("txtDlvrBldg"), "Blok B");
        EXPECT_EQ(field("txtDlvrPhone"), "+603");
        // The look-up windows closing do not reload what was typed.
        d.Form_Activate();
        EXPECT_EQ(field("txtCarrier"), "FEDEX");
    });
}

TEST_F(QueryDeliveryDialog, UpdateGoesOnlyAfterAnotherPersonApprovesAndKeepsTheTypedValues)
{
    show("MANAGE", [this](delivery::frmQueryDelivery& d) {
        setField("txtCarrier", "FEDEX");
        setField("txtVehicle", "");
        // This click comes before the level is raised and before any approval is queued, so it
        // must end in the prompt without reaching the database.
        d.cmdUpdate_Click();
        EXPECT_EQ(scriptedUi().prompts().last(), "Update aborted");
        EXPECT_EQ(db.count("delivery_data_update"), 0);

        g_oLogin->m_authorisationLevel = 1;
        db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved."));
        db.on(QStringLiteral("delivery_data_update"), Response::status(0, "Delivery data of DO1 updated."));
        // Serves the next modal window, the approval form that cmdUpdate_Click opens while the
        // pop-up's own handler is still running. SUPER differs from the logged-in JOHN, since the
        // approver must be another person.
        scriptedUi().queueModal([](QWidget* authorise) {
            controls::setText(controls::findControl(authorise, QStringLiteral("txtAuthoriser")), "SUPER");
            controls::setText(controls::findControl(authorise, QStringLiteral("txtPswd")), "SECRET");
            controls::ctl<controls::CommandButton>(authorise, QStringLiteral("cmdOk"))->setValue(true);
            return 0;
        });
        db.clearCalls();
        d.cmdUpdate_Click();
        // The first argument stays JOHN, the user, not the approver. The NULL after FEDEX is the
        // vehicle emptied above, where the record had WXY 1234; the other NULLs come from boxes
        // the record left blank.
        EXPECT_EQ(db.textsTo("delivery_data_update"),
                  QStringList{"delivery_data_update  N'JOHN',  N'DEMO',  N'CUST01',  N'SO1',  N'DO1',  N'SHP1',"
                              "  N'ROAD',  N'MV ONE',  N'FEDEX', NULL,  N'BL1',  N'C1', NULL,  N'Ali', NULL, NULL,"
                              "  N'Fragile',  N'MAIN',  N'Kedai',  N'1 Jalan', NULL, NULL,  N'Klang',  N'SGR',  N'MY',"
                              "  N'41000',  N'+603'"});
        EXPECT_EQ(db.count("get_do2"), 0) << "nothing is reloaded";
        EXPECT_EQ(field("txtCarrier"), "FEDEX");
    });
}
