// The shipment loading screen against the recording database: the header write's twenty
// values, the assignment of an order (with and without a shipment number, refused), the
// container list and the Details tab's choice, loading and taking out pallets, the close
// offer, Print DO with and without a delivery order, and where the screen does better
// than the plain flow ("ALL PALLETS" is no container, a click in the container asks, the
// advice of an existing delivery order goes to the order's customer, the shipment number
// kept while the client stays).

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "packing/frmShipmentLoad.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScreenFixture.h"

namespace shipment_load_screen_test {

using testsupport::Response;
using namespace controls;

const QStringList kOrderColumns{"ship_flag", "Sales_Order", "Customer", "delivery_order_no"};
const QStringList kPalletColumns{"pallet_no", "sales_order", "Customer",   "pallet_volume",
                                 "pallet_weight", "Container", "load_volume", "load_weight"};
const QString kOrders = QStringLiteral("shipment_load_delivery_order_get");
const QString kPallets = QStringLiteral("sales_order_picked_pallet_get");
const QString kMove = QStringLiteral("sales_order_picked_pallet_container_update");

class ShipmentLoadTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        QList<QVariantList> layout;
        for (int i = 0; i < 8; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 8, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, layout));
        db.on(kOrders, Response::rows(kOrderColumns, {{"N", "SO1", "CUST02", ""}, {"Y", "SO2", "CUST02", "DO7"}}));
        db.on(QStringLiteral("shipment_packing_master_update"),
              Response::row({"shipment_no", "sqlstatus", "sqlmsg", "sqlmsg2"}, {"SP9", 0, "Shipment SP9 saved.", ""}));
        db.on(QStringLiteral("get_menu_report 'SYSTEM REPORTS',  N'REPORT_TEMPLATE_DO'"),
              Response::row({"template_name"}, {"DeliveryOrder.rpt"}));
        db.on(QStringLiteral("get_menu_report 'SYSTEM REPORTS',  N'REPORT_TEMPLATE_SHIPMENT_CONTAINER'"),
              Response::row({"template_name"}, {"Shipment Container List.rpt"}));
        screen = open<frmShipmentLoad>();
        screen->cboClient->setText(QStringLiteral("DEMO"));
        screen->cboCustomer->setText(QStringLiteral("CUST02"));
        db.clearCalls();
    }

    QStringList sent(const QString& procedure) const { return db.textsTo(procedure); }

    // The order grid as the server lists it, with the shipment number given.
    void ordersShown(const char* shipment = "SP1")
    {
        screen->cboShipmentNo->setText(QString::fromLatin1(shipment));
        screen->Load_Shipment_Orders();
        db.clearCalls();
    }

    void clickOrder(int row)
    {
        screen->grdSO->setRow(row);
        screen->grdSO_Click();
    }

    // The Details tab with two unloaded pallets and one in container C1.
    void detailsWithPallets()
    {
        ordersShown();
        db.on(kPallets + QStringLiteral("  N'DEMO',  N'CUST02',  N'SP1', NULL"),
              Response::rows(kPalletColumns, {{"P10", "SO1", "CUST02", 0.96, 250.5, "", 1.2, 430.75},
                                              {"P20", "SO1", "CUST02", 1.2, 180.25, "", 1.2, 430.75}}));
        db.on(kPallets + QStringLiteral("  N'DEMO',  N'CUST02',  N'SP1',  N'C1'"),
              Response::rows(kPalletColumns, {{"P30", "SO2", "CUST02", 1.8, 320, "C1", 1.8, 320}}));
        db.on(QStringLiteral("shipment_container_get"), Response::rows({"Container"}, {{"C1"}}));
        db.on(kMove, Response::status(0));
        screen->Load_Shipment_Containers();
        selectTab(screen->tabPage, "DETAIL");
        db.clearCalls();
    }

    frmShipmentLoad* screen = nullptr;
};

TEST_F(ShipmentLoadTest, SaveSendsTheTwentyValuesWithEmptyPickersAsNull)
{
    screen->cboShipmentNo->setText(QStringLiteral("SP1"));
    screen->cboCarrier->setText(QStringLiteral("DHL"));
    screen->cboDriver->setText(QStringLiteral("ALI"));
    screen->txtVessel->setText(QStringLiteral("MV O'Hara"));
    screen->dtpETD->setValue(QDate(2026, 3, 9));
    screen->txtRemark->setText(QStringLiteral("Fragile"));
    screen->cmdSave();
    EXPECT_EQ(sent(QStringLiteral("shipment_packing_master_update")),
              QStringList{"shipment_packing_master_update  N'ADMIN',  N'DEMO',  N'SP1',  N'CUST02',  {d'2026-03-02'},"
                          "  N'DHL', NULL,  N'ALI', NULL, NULL,  {d'2026-03-09'}, NULL, NULL, NULL, NULL, NULL,"
                          "  N'MV O''Hara', NULL, NULL,  N'Fragile'"});
    // The message even on success, the number the server answers, and the shipment read.
    EXPECT_EQ(ui().prompts().value(0), "Shipment SP9 saved.");
    EXPECT_EQ(screen->cboShipmentNo->Text(), "SP9");
    EXPECT_EQ(sent(QStringLiteral("shipment_packing_get")), QStringList{"shipment_packing_get  N'DEMO',  N'SP9'"});
}

TEST_F(ShipmentLoadTest, LoadingAShipmentEmptiesVehicleRouteAndDriverAndShowsNoDateAsNone)
{
    db.on(QStringLiteral("shipment_packing_get"),
          Response::row({"Customer", "ship_date", "Status", "Carrier", "AWB", "despatch_date", "ETD", "eta", "Remark"},
                        {"CUST02", QDate(2026, 3, 1), "DATA ENTRY", "DHL", "AWB1", QVariant(), QDate(2026, 3, 5),
                         QVariant(), "Sea"}));
    screen->cboVehicle->setText(QStringLiteral("TRUCK1"));
    screen->cboRoute->setText(QStringLiteral("NORTH"));
    screen->cboDriver->setText(QStringLiteral("ALI"));
    screen->cboShipmentNo->setText(QStringLiteral("SP1"));
    screen->cmdGet();
    EXPECT_TRUE(screen->cboVehicle->Text().isEmpty());
    EXPECT_TRUE(screen->cboRoute->Text().isEmpty());
    EXPECT_TRUE(screen->cboDriver->Text().isEmpty());
    EXPECT_EQ(screen->cboCarrier->Text(), "DHL");
    EXPECT_TRUE(screen->dtpDespatchDate->isNull());
    EXPECT_FALSE(screen->dtpETD->isNull());
    EXPECT_EQ(screen->txtRemark->Text(), "Sea");
    // Then the orders, the containers and the unloaded pallets.
    EXPECT_EQ(sent(kOrders), QStringList{"shipment_load_delivery_order_get  N'DEMO',  N'CUST02',  N'SP1'"});
    EXPECT_EQ(sent(QStringLiteral("shipment_container_get")),
              QStringList{"shipment_container_get  N'DEMO',  N'CUST02',  N'SP1'"});
    EXPECT_EQ(sent(kPallets), QStringList{"sales_order_picked_pallet_get  N'DEMO',  N'CUST02',  N'SP1', NULL"});
    // Assigned orders stand out in bold.
    EXPECT_FALSE(screen->grdSO->CellFontBold(1, 1));
    EXPECT_TRUE(screen->grdSO->CellFontBold(2, 1));
}

// A click marks its row bold; an order of the shipment clicked before stays bold, one
// outside it does not.
TEST_F(ShipmentLoadTest, AnOrderOfTheShipmentStaysBoldWhenAnotherIsClicked)
{
    ordersShown();
    clickOrder(2);
    clickOrder(1);
    EXPECT_TRUE(screen->grdSO->CellFontBold(2, 1)) << "SO2 is under the shipment";
    EXPECT_EQ(screen->cmdDelivery->Caption(), "Print DO : SO1");
    clickOrder(2);
    EXPECT_FALSE(screen->grdSO->CellFontBold(1, 1));
    EXPECT_TRUE(screen->grdSO->CellFontBold(2, 1));
}

TEST_F(ShipmentLoadTest, AssignmentWithoutAShipmentNumberAsksFirst)
{
    ordersShown("");
    screen->grdSO->setRow(1);
    // No: nothing drawn, nothing saved, the flag as it was.
    ui().queueAnswer(platform::vbNo);
    screen->grdSO_DblClick();
    EXPECT_EQ(ui().prompts(), QStringList{"New Shipment Number?"});
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(screen->grdSO->TextMatrix(1, 0), "N");

    // Yes: a new number, the header saved under it, then the order assigned to it.
    ui().clear();
    db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"SP9"}));
    db.on(QStringLiteral("so_picked_shipment_no_update"), Response::status(0));
    ui().queueAnswer(platform::vbYes);
    screen->grdSO_DblClick();
    EXPECT_EQ(sent(QStringLiteral("get_next_seq")).value(0), "get_next_seq  N'WH01',  N'SHIPMENT_NO',  N'ADMIN', NULL");
    EXPECT_EQ(sent(QStringLiteral("shipment_packing_master_update")).size(), 1);
    EXPECT_EQ(ui().prompts().value(1), "Shipment SP9 saved.");
    EXPECT_EQ(sent(QStringLiteral("so_picked_shipment_no_update")),
              QStringList{"so_picked_shipment_no_update  N'ADMIN',  N'DEMO',  N'CUST02',  N'SO1', NULL,  N'SP9',  N'Y'"});
    EXPECT_EQ(screen->grdSO->TextMatrix(1, 0), "Y");
    EXPECT_TRUE(screen->grdSO->CellFontBold(1, 1));
    EXPECT_EQ(controls::tag(screen->cmdDelivery), "SO1");
    EXPECT_EQ(screen->cmdDelivery->Caption(), "Print DO : SO1");
    EXPECT_EQ(sent(kPallets).size(), 1);
}

TEST_F(ShipmentLoadTest, TakingOutAndARefusedAssignment)
{
    ordersShown();
    db.on(QStringLiteral("so_picked_shipment_no_update"), Response::status(0));
    screen->grdSO->setRow(2);
    screen->grdSO_DblClick();
    EXPECT_EQ(sent(QStringLiteral("so_picked_shipment_no_update")).value(0),
              "so_picked_shipment_no_update  N'ADMIN',  N'DEMO',  N'CUST02',  N'SO2',  N'DO7',  N'SP1',  N'N'");
    EXPECT_EQ(screen->cmdDelivery->Caption(), "Print DO : ");
    EXPECT_TRUE(controls::tag(screen->cmdDelivery).isEmpty());

    // A refusal reloads the orders, so the flag is the server's, and says why.
    db.clearCalls();
    db.on(QStringLiteral("so_picked_shipment_no_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {-1, "Shipment Packing SP1 is CLOSED.", ""}));
    screen->grdSO->setRow(1);
    screen->grdSO_DblClick();
    EXPECT_EQ(sent(kOrders).size(), 1);
    EXPECT_EQ(screen->grdSO->TextMatrix(1, 0), "N");
    EXPECT_EQ(ui().prompts().value(0), "Shipment Packing SP1 is CLOSED.");
}

TEST_F(ShipmentLoadTest, ContainerListOrderAndTheDetailsTabChoice)
{
    ordersShown();
    db.on(QStringLiteral("shipment_container_get"), Response::rows({"Container"}, {{"CONT-B"}, {"CONT-A"}}));
    screen->Load_Shipment_Containers();
    QStringList entries;
    for (int i = 0; i < screen->cboContainer->ListCount(); ++i)
        entries << screen->cboContainer->List(i);
    EXPECT_EQ(entries, (QStringList{"", "ALL PALLETS", "CONT-B", "CONT-A"}));
    EXPECT_EQ(screen->cboContainer->ListIndex(), 1);
    EXPECT_EQ(sent(kPallets).value(0), "sales_order_picked_pallet_get  N'DEMO',  N'CUST02',  N'SP1',  N'ALL PALLETS'");

    // Save is offered only on the Header tab; the Details tab reloads its pallets.
    db.clearCalls();
    selectTab(screen->tabPage, "DETAIL");
    EXPECT_EQ(screen->currentTab(), "DETAIL");
    EXPECT_FALSE(screen->fraClient->isEnabled());
    EXPECT_EQ(sent(kPallets).value(0), "sales_order_picked_pallet_get  N'DEMO',  N'CUST02',  N'SP1', NULL");
    // Clear does nothing there.
    screen->cmdClear();
    EXPECT_EQ(screen->cboCustomer->Text(), "CUST02");

    // A shipment without containers has an empty list; a typed number joins it.
    db.on(QStringLiteral("shipment_container_get"), Response::rows({"Container"}, {}));
    screen->Load_Shipment_Containers();
    EXPECT_EQ(screen->cboContainer->ListCount(), 0);
    screen->cboContainer->setText(QStringLiteral("CONT-NEW"));
    screen->cboContainer_LostFocus();
    EXPECT_EQ(screen->cboContainer->ListCount(), 1);
    EXPECT_EQ(screen->cboContainer->ListIndex(), 0);
}

TEST_F(ShipmentLoadTest, LoadingPalletsIntoAContainer)
{
    detailsWithPallets();
    struct Case {
        const char* container;
        bool sent;
    };
    // A blank container and the "ALL PALLETS" view are no container to load into.
    for (const Case& c : {Case{"", false}, Case{"ALL PALLETS", false}, Case{"C1", true}}) {
        SCOPED_TRACE(c.container);
        db.clearCalls();
        ui().clear();
        screen->cboContainer->setText(QString::fromLatin1(c.container));
        screen->grdPallet->setRow(1);
        screen->grdPallet_DblClick();
        EXPECT_EQ(sent(kMove).size(), c.sent ? 1 : 0);
        EXPECT_EQ(ui().prompts(),
                  c.sent ? QStringList{} : QStringList{"Please specify container number bing loaded"});
    }
    EXPECT_EQ(sent(kMove).value(0), "sales_order_picked_pallet_container_update  N'ADMIN',  N'DEMO',  N'CUST02',"
                                    "  N'SO1',  N'P10',  N'SP1',  N'C1'");
    // The container's load as the server gives it, digit for digit.
    EXPECT_EQ(screen->lblVolume->Caption(), "1.8");
    EXPECT_EQ(screen->lblWeight->Caption(), "320");
    EXPECT_EQ(screen->grdContainer->TextMatrix(1, 0), "P30");
    EXPECT_EQ(screen->grdPallet->TextMatrix(2, 4), "180.25");
}

TEST_F(ShipmentLoadTest, AddOffersTheCloseOnceNoPalletIsLeft)
{
    detailsWithPallets();
    Combo_Show_Value(screen->cboContainer, QStringLiteral("C1"));
    // Pallets left: no question.
    screen->grdPallet->setRow(1);
    screen->cmdAdd_Click();
    EXPECT_TRUE(ui().prompts().isEmpty());
    // The last one loaded: "Close Shipment?", No by default; No leaves it open.
    db.on(QStringLiteral("sales_order_picked_pallet_get  N'DEMO',  N'CUST02',  N'SP1', NULL"),
          Response::rows(kPalletColumns, {}));
    ui().queueAnswer(platform::vbNo);
    screen->cmdAdd_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Close Shipment?"});
    EXPECT_TRUE(sent(QStringLiteral("shipment_packing_close")).isEmpty());
    // Yes asks the close itself, then closes.
    ui().clear();
    db.on(QStringLiteral("shipment_packing_close"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Shipment Packing SP1 closed.", "", "CLOSED"}));
    ui().queueAnswer(platform::vbYes);
    ui().queueAnswer(platform::vbYes);
    const int moves = sent(kMove).size();
    screen->cmdAdd_Click();
    EXPECT_EQ(sent(kMove).size(), moves) << "an empty list sends no update";
    EXPECT_EQ(ui().prompts(),
              (QStringList{"Close Shipment?", "Close Shipment Packing?", "Shipment Packing SP1 closed."}));
    EXPECT_EQ(sent(QStringLiteral("shipment_packing_close")),
              QStringList{"shipment_packing_close  N'DEMO',  N'SP1',  N'ADMIN'"});
    EXPECT_EQ(screen->lblStatus->Caption(), "CLOSED");
}

TEST_F(ShipmentLoadTest, AClickInTheContainerAsksButRemoveActsAtOnce)
{
    detailsWithPallets();
    Combo_Show_Value(screen->cboContainer, QStringLiteral("C1"));
    screen->cboContainer_Click();
    db.clearCalls();
    screen->grdContainer->setRow(1);
    ui().queueAnswer(platform::vbNo);
    screen->grdContainer_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Remove pallet P30 from the container?"});
    EXPECT_TRUE(sent(kMove).isEmpty());
    ui().clear();
    screen->cmdRemove_Click();
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(sent(kMove), QStringList{"sales_order_picked_pallet_container_update  N'ADMIN',  N'DEMO',  N'CUST02',"
                                       "  N'SO2',  N'P30',  N'SP1', NULL"});
}

TEST_F(ShipmentLoadTest, PrintDoGeneratesTheDeliveryOrderOfAnOrderWithout)
{
    testsupport::RecordingReportRunner reports;
    ordersShown();
    db.on(QStringLiteral("update_load_summary"), Response::status(0));
    db.on(QStringLiteral("generate_do"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "delivery_order_no", "Customer"},
                        {0, "Delivery order DO9 generated.", "", "DO9", "CUST02"}));
    screen->cboCarrier->setText(QStringLiteral("DHL"));
    screen->cboShipMode->setText(QStringLiteral("SEA"));
    Combo_Show_Value(screen->cboContainer, QStringLiteral("ALL PALLETS"));
    clickOrder(1);
    EXPECT_EQ(screen->cmdDelivery->Caption(), "Print DO : SO1");
    screen->cmdDelivery_Click();
    // "ALL PALLETS" is no container: both calls send none.
    EXPECT_EQ(sent(QStringLiteral("update_load_summary")),
              QStringList{"update_load_summary  N'DEMO',  N'SO1',  N'SO1', NULL,  N'ADMIN',  N'DHL', NULL, NULL, NULL, NULL"});
    EXPECT_EQ(sent(QStringLiteral("generate_do")),
              QStringList{"generate_do  N'SO1', NULL,  N'ADMIN', NULL,  N'Y', NULL, NULL, NULL,  N'DHL',  N'SEA', NULL,"
                          " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"});
    EXPECT_EQ(reports.runs, QStringList{"preview DeliveryOrder.rpt|DEMO|DO9"});
    // The advice reads the parameters of the customer the generation answered.
    EXPECT_TRUE(db.texts().join(u'\n').contains("N'DEMO',  N'CUST02',  N'CUSTOMER_PARAMETER'"));
    EXPECT_TRUE(ui().prompts().isEmpty()) << "success shows no message";
    // Then Get reloads the shipment.
    EXPECT_EQ(sent(QStringLiteral("shipment_packing_get")).size(), 1);
}

TEST_F(ShipmentLoadTest, PrintDoOfAnExistingDeliveryOrderOrNoOrderOrARefusal)
{
    testsupport::RecordingReportRunner reports;
    ordersShown();
    // Nothing chosen: nothing happens.
    screen->cmdDelivery_Click();
    EXPECT_TRUE(db.texts().isEmpty());

    // An order with its delivery order: previewed again, the advice to the order's customer.
    clickOrder(2);
    screen->cmdDelivery_Click();
    EXPECT_TRUE(sent(QStringLiteral("update_load_summary")).isEmpty());
    EXPECT_TRUE(sent(QStringLiteral("generate_do")).isEmpty());
    EXPECT_EQ(reports.runs, QStringList{"preview DeliveryOrder.rpt|DEMO|DO7"});
    EXPECT_TRUE(db.texts().join(u'\n').contains("N'DEMO',  N'CUST02',  N'CUSTOMER_PARAMETER'"));

    // A refused generation says so; nothing is printed or sent.
    reports.runs.clear();
    db.clearCalls();
    ui().clear();
    db.on(QStringLiteral("update_load_summary"), Response::status(0));
    db.on(QStringLiteral("generate_do"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "delivery_order_no", "Customer"},
                        {-1, "Sales order SO1 has no picked goods left to deliver.", "", QVariant(), QVariant()}));
    clickOrder(1);
    screen->cmdDelivery_Click();
    EXPECT_EQ(ui().prompts().value(0), "Sales order SO1 has no picked goods left to deliver.");
    EXPECT_TRUE(reports.runs.isEmpty());
    EXPECT_TRUE(screen->grdSO->TextMatrix(1, 3).isEmpty());
}

TEST_F(ShipmentLoadTest, PrintContainerListAndTheClientBox)
{
    testsupport::RecordingReportRunner reports;
    screen->cboShipmentNo->setText(QStringLiteral("SP1"));
    screen->cmdPreview();
    screen->cmdPrint();
    EXPECT_EQ(reports.runs, (QStringList{"preview Shipment Container List.rpt|DEMO||SP1",
                                         "print Shipment Container List.rpt|DEMO||SP1"}));
    // Leaving the client box keeps the shipment unless the client changed.
    screen->cboClient_LostFocus();
    EXPECT_EQ(screen->cboShipmentNo->Text(), "SP1");
    screen->cboClient->setText(QStringLiteral("ACME"));
    screen->cboClient_LostFocus();
    EXPECT_TRUE(screen->cboShipmentNo->Text().isEmpty());
}

} // namespace shipment_load_screen_test
