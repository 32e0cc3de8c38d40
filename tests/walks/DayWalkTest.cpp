// A clerk's day in real windows, from what the clerk makes through the screens: a receiving
// bay (a zone of type STAGING, chosen in the Zone Type drop-down among every zone type)
// set up in Warehouse Setup with its stations, and read back from the zone list. Then the
// day itself (suite ClerksDay), on one fresh demo that its cases share, each going on from
// what the earlier ones made: a new warehouse WH09 with its stations, a receiving bay, a
// storage zone and their locations; a product zoned into it; a purchase order received
// there, checked in through the bay and put away; a sales order released, picked, put on
// a delivery order, packed, despatched on Delivery Orders and confirmed delivered; the
// month's services billed on a debit note in the billing program; a second order loaded
// on Truck Loading, despatched with its load and confirmed. And a new consumer served in
// the customer-service screens.

#include "tests/walks/DaySteps.h"

#include "controls/Controls.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <functional>

namespace dayscreens {

using walks::control;
using walks::rowOf;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

const QString kSetup = QStringLiteral("frmWhseSetup");
// The day's purchase order.
const QString kOrder = QStringLiteral("PO09DAY01");

class DayWalk : public walks::DaySteps {};

TEST_F(DayWalk, AReceivingBayIsAStagingZoneMadeInWarehouseSetup)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuWhseSetup", kSetup));
        const auto list = [] { return control<controls::FlexGrid>(kSetup, "Grid"); };
        ASSERT_TRUE(w.waitFor([list] { return list() && list()->Rows() > 2; }, "the warehouses"));
        const int wh01 = w.gui([] { return rowOf(kSetup, "Grid", 0, QStringLiteral("WH01")); });
        ASSERT_GT(wh01, 0);
        w.clickRow(list, wh01, 1);
        ASSERT_TRUE(w.waitFor([] { return textOf(kSetup, "txtWhse") == "WH01"; }, "WH01 chosen"));

        clickTab(w, kSetup, "tabPage", "ZONE");
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kSetup, "grdCheckIn") >= 2 && rowsOf(kSetup, "grdDespatch") >= 2; },
                              "the zone tab's stations"));
        typeOver(w, kSetup, "txtZoneCode", QStringLiteral("R9"));
        typeOver(w, kSetup, "txtZoneName", QStringLiteral("Receiving bay 9"));
        EXPECT_EQ(w.gui([] { return textOf(kSetup, "cboZoneType"); }), "STORAGE") << "a new zone's type";

        // The drop-down offers every zone type, not only the one it shows.
        openArrow(w, kSetup, "cboZoneType");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the zone types"));
        const int staging = w.gui([] { return lookUpRowOf(QStringLiteral("STAGING")); });
        ASSERT_GT(staging, 0) << w.modalTitle().toStdString();
        EXPECT_GT(w.gui([] { return lookUpRowOf(QStringLiteral("PICK")); }), 0);
        w.screenshot(QStringLiteral("day_zone_types"));
        chooseLookUpRow(w, QStringLiteral("the zone types"), staging);
        ASSERT_TRUE(w.waitFor([] { return textOf(kSetup, "cboZoneType") == "STAGING"; }, "STAGING chosen"));

        // One check-in and one despatch station serve it.
        w.clickRow([] { return control<controls::FlexGrid>(kSetup, "grdCheckIn"); }, 1);
        w.clickRow([] { return control<controls::FlexGrid>(kSetup, "grdDespatch"); }, 1);
        ASSERT_TRUE(w.waitFor([] {
            return control<controls::FlexGrid>(kSetup, "grdCheckIn")->TextMatrix(1, 0) == "Y"
                   && control<controls::FlexGrid>(kSetup, "grdDespatch")->TextMatrix(1, 0) == "Y";
        }, "the stations ticked"));
        w.key("F8");
        const QStringList said = acknowledge(w);
        ASSERT_FALSE(said.isEmpty());
        ASSERT_TRUE(w.waitFor([] { return rowOf(kSetup, "Grid", 0, QStringLiteral("R9")) > 0; }, "the new zone listed"));

        // Read back from the list, it is the staging zone the clerk made.
        const int r9 = w.gui([] { return rowOf(kSetup, "Grid", 0, QStringLiteral("R9")); });
        w.clickRow(list, r9, 1);
        ASSERT_TRUE(w.waitFor([] { return textOf(kSetup, "txtZoneName") == "Receiving bay 9"; }, "the zone read back"));
        EXPECT_EQ(w.gui([] { return textOf(kSetup, "cboZoneType"); }), "STAGING");
        EXPECT_TRUE(screenInFront(w, kSetup));
        w.screenshot(QStringLiteral("day_receiving_bay"));
    });
}

// The clerk's day: one demo made fresh for it, its steps in order, each going on from what
// the earlier ones made through the screens.
class ClerksDay : public walks::DaySteps {
protected:
    testsupport::DemoFolder& installation() override
    {
        static testsupport::DemoFolder day{server::Engine::Sqlite};
        return day;
    }
    // The receipt the day's goods came on.
    static QString& receipt()
    {
        static QString number;
        return number;
    }
    // The works order that puts the received pallets away.
    static QString& putAwayOrder()
    {
        static QString number;
        return number;
    }
    // The day's sales order and its delivery order.
    static QString& salesOrder()
    {
        static QString number;
        return number;
    }
    static QString& deliveryOrder()
    {
        static QString number;
        return number;
    }

    // The day's steps, in order.
    void Step1ANewWarehouseWithStationsZonesAndLocations();
    void Step2AProductZonedIntoTheNewWarehouse();
    void Step3APurchaseOrderReleasedForReceipt();
    void Step4GoodsReceivedIntoTheNewWarehouseAndCheckedIn();
    void Step5ThePalletsPutAwayOnWarehouseTasks();
    void Step6ASalesOrderReleasedPickedAndItsDeliveryOrderMade();
    void Step7TheOrderDespatchedAndItsDeliveryConfirmed();
    void Step6bThePickedOrderPackedIntoACarton();
    void Step8TheDaysServicesBilledOnADebitNote();
    void Step9ASecondOrderLoadedOnTruckLoadingDespatchedAndConfirmed();

    // The packing the day's order went into.
    static QString& packing()
    {
        static QString number;
        return number;
    }
    void orderPickedOntoADeliveryOrder(Walker& w, QString& order, QString& delivery, const QString& shot);
    void confirmDelivered(Walker& w, const QString& delivery, const QString& shot);
};

// Warehouse Setup: WH09 with a check-in and a despatch station, a receiving bay R9 (a
// STAGING zone) and a storage zone S9, one bay location in R9 and three in S9.
void ClerksDay::Step1ANewWarehouseWithStationsZonesAndLocations()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuWhseSetup", kSetup));
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kSetup, "Grid") > 2; }, "the warehouses"));
        w.key("F6");
        typeOver(w, kSetup, "txtWhse", QStringLiteral("WH09"));
        typeOver(w, kSetup, "txtDescription", QStringLiteral("Day warehouse 9"));
        const QString made = save(w);
        ASSERT_TRUE(w.waitFor([] { return rowOf(kSetup, "Grid", 0, QStringLiteral("WH09")) > 0; }, "WH09 listed"))
            << made.toStdString();
        const auto list = [] { return control<controls::FlexGrid>(kSetup, "Grid"); };
        w.clickRow(list, w.gui([] { return rowOf(kSetup, "Grid", 0, QStringLiteral("WH09")); }), 1);
        ASSERT_TRUE(w.waitFor([] { return textOf(kSetup, "txtWhse") == "WH09"; }, "WH09 chosen"));
        w.screenshot(QStringLiteral("day_1_warehouse"));

        // A check-in station R901 and a despatch station D901.
        clickTab(w, kSetup, "tabPage", "STATION");
        clickTab(w, kSetup, "tabStation", "SETUP");
        for (const auto& [task, prefix] : {std::pair{"CHECK-IN", "R9"}, std::pair{"DESPATCH", "D9"}}) {
            pickCode(w, kSetup, "cboStationTask", QString::fromLatin1(task));
            typeOver(w, kSetup, "cboPrefix", QString::fromLatin1(prefix));
            typeOver(w, kSetup, "txtStart", QStringLiteral("1"));
            typeOver(w, kSetup, "txtEnd", QStringLiteral("1"));
            EXPECT_EQ(save(w), "1 station created.") << task;
        }

        // The receiving bay and the storage zone, each served by both stations.
        clickTab(w, kSetup, "tabPage", "ZONE");
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kSetup, "grdCheckIn") >= 2 && rowsOf(kSetup, "grdDespatch") >= 2; },
                              "WH09's stations"));
        for (const auto& [zone, type] : {std::pair{"R9", "STAGING"}, std::pair{"S9", "STORAGE"}}) {
            typeOver(w, kSetup, "txtZoneCode", QString::fromLatin1(zone));
            typeOver(w, kSetup, "txtZoneName", QStringLiteral("Zone ") + QString::fromLatin1(zone));
            if (w.gui([] { return textOf(kSetup, "cboZoneType"); }) != QLatin1String(type))
                pickCode(w, kSetup, "cboZoneType", QString::fromLatin1(type));
            for (const char* grid : {"grdCheckIn", "grdDespatch"})
                if (w.gui([grid] { return control<controls::FlexGrid>(kSetup, grid)->TextMatrix(1, 0); }) != u"Y")
                    w.clickRow([grid] { return control<controls::FlexGrid>(kSetup, grid); }, 1);
            save(w);
            ASSERT_TRUE(w.waitFor([zone] { return rowOf(kSetup, "Grid", 0, QString::fromLatin1(zone)) > 0; },
                                  QStringLiteral("zone %1 listed").arg(QLatin1String(zone))));
        }
        w.screenshot(QStringLiteral("day_1_zones"));

        // The locations: aisle R9 one bay, aisle S9 three bays, made from their definitions.
        clickTab(w, kSetup, "tabPage", "LOC_SETUP");
        for (const auto& [aisle, bays] : {std::pair{"R9", "1"}, std::pair{"S9", "3"}}) {
            typeOver(w, kSetup, "cboAisle", QString::fromLatin1(aisle));
            for (const auto& [box, value] : {std::pair{"txtBay_Start", "1"}, std::pair{"txtBay_End", bays},
                                             std::pair{"txtLevel_Start", "1"}, std::pair{"txtLevel_End", "1"},
                                             std::pair{"txtSlot_Start", "1"}, std::pair{"txtSlot_End", "1"},
                                             std::pair{"txtPalletUnit", "2"}})
                typeOver(w, kSetup, box, QString::fromLatin1(value));
            pickCode(w, kSetup, "cboZone", QString::fromLatin1(aisle));
            const QString said = save(w);
            ASSERT_TRUE(w.waitFor([aisle] { return rowOf(kSetup, "Grid", 1, QString::fromLatin1(aisle)) > 0; },
                                  QStringLiteral("aisle %1 defined").arg(QLatin1String(aisle))))
                << said.toStdString();
        }
        // Both definitions marked for generation by a double-click.
        for (int row : {1, 2}) {
            w.doubleClickRow(list, row, 1);
            ASSERT_TRUE(w.waitFor([row] { return control<controls::FlexGrid>(kSetup, "Grid")->TextMatrix(row, 0) == "Y"; },
                                  "the definition marked"));
        }
        w.click([] { return control(kSetup, "cmdGenerate"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
        EXPECT_EQ(w.messageText(), "Commence creation of Location Matrix?");
        w.answer(QStringLiteral("&Yes"));
        const QStringList generated = acknowledge(w);
        ASSERT_EQ(generated.size(), 1);
        EXPECT_TRUE(generated.first().contains(u'4')) << generated.first().toStdString();
        w.screenshot(QStringLiteral("day_1_locations"));
        EXPECT_TRUE(screenInFront(w, kSetup));
    });
}

// Product Definition: the demo's ITEM001 zoned into WH09's storage zone, which makes WH09
// one of DEMO's warehouses.
void ClerksDay::Step2AProductZonedIntoTheNewWarehouse()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmProduct");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuItem", form));
        typeOver(w, form, "cboItem", QStringLiteral("ITEM001"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtProductName").isEmpty(); }, "ITEM001 loaded"));
        clickTab(w, form, "tabPage", "BASIC");
        const int before = w.gui([&] { return rowsOf(form, "grdZones"); });
        w.click([&] { return control(form, "cmdZone"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the zones"));
        const int s9 = w.gui([] { return lookUpRowOf(QStringLiteral("S9")); });
        ASSERT_GT(s9, 0) << w.modalTitle().toStdString();
        chooseLookUpRow(w, QStringLiteral("the zones"), s9);
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdZones", 0, QStringLiteral("S9")) > 0; }, "S9 added"))
            << before;
        w.key("F8");
        const QStringList said = answerAll(w);
        EXPECT_FALSE(said.isEmpty());
        w.screenshot(QStringLiteral("day_2_product_zoned"));
        closeScreen(w, form);

        // WH09 is now among DEMO's warehouses where goods are received.
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", QStringLiteral("frmReceipt")));
        ASSERT_TRUE(w.waitFor([] {
            auto* list = control<controls::ComboBox>(QStringLiteral("frmReceipt"), "cboWarehouse");
            for (int i = 0; list && i < list->ListCount(); ++i)
                if (list->List(i) == u"WH09")
                    return true;
            return false;
        }, "WH09 offered for receiving")) << said.join(u'|').toStdString();
    });
}

// Purchase Order Entry: a new order of SUP01 for 20 of ITEM001, released for receipt.
void ClerksDay::Step3APurchaseOrderReleasedForReceipt()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmPOEntry");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditPO", form));
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboClient"); }), "DEMO");
        typeOver(w, form, "cboOrder", kOrder);
        w.key("F7");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the create question"));
        EXPECT_EQ(w.messageText(), "Create Specified Purchase Order Number?");
        w.answer(QStringLiteral("&Yes"));
        acknowledge(w);
        typeOver(w, form, "cboSupplier", QStringLiteral("SUP01"));
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtSupplier") == "Global Foods Supply"; }, "the supplier"));
        EXPECT_EQ(save(w), QStringLiteral("Purchase Order %1 updated.").arg(kOrder));

        clickTab(w, form, "tabPage", "DETAIL");
        typeOver(w, form, "cboItem", QStringLiteral("ITEM001"));
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([&] { return control(form, "txtLotNo")->isEnabled(); }, "ITEM001's line"));
        typeOver(w, form, "txtQty2", QStringLiteral("20"));
        typeOver(w, form, "txtLotNo", QStringLiteral("LOT-DAY9"));
        const QString line = save(w);
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdOrder", 1, QStringLiteral("ITEM001")) > 0; }, "the line"))
            << line.toStdString();

        clickTab(w, form, "tabPage", "HEADER");
        w.click([&] { return control(form, "cmdRelease"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the release question"));
        EXPECT_EQ(w.messageText(), "Release Purchase Order (For Receipt)?");
        w.answer(QStringLiteral("&Yes"));
        acknowledge(w);
        ASSERT_TRUE(w.waitFor([&] { return controls::caption(control(form, "lblStatus")) == "WAITING"; }, "released"));
        w.screenshot(QStringLiteral("day_3_purchase_order"));
    });
}

// Goods Receipt: the order's goods received into WH09 on two pallets of 10, then checked
// in and confirmed for put-away.
void ClerksDay::Step4GoodsReceivedIntoTheNewWarehouseAndCheckedIn()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmReceipt");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", form));
        typeOver(w, form, "cboWarehouse", QStringLiteral("WH09"));
        w.key("Tab");
        typeOver(w, form, "cboPurchase", kOrder);
        w.key("Tab");
        QStringList said = answerAll(w);
        typeOver(w, form, "cboSupplier", QStringLiteral("SUP01"));
        w.key("Tab");
        said << answerAll(w);
        w.screenshot(QStringLiteral("day_4_receipt_header"));
        w.key("F8");
        said << answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "cboReceiptNo").isEmpty(); }, "the receipt number"))
            << said.join(u'|').toStdString();
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboWarehouse"); }), "WH09");

        clickTab(w, form, "tabPage", "DETAIL");
        said = answerAll(w);
        for (int pallet = 0; pallet < 2; ++pallet) {
            if (pallet > 0) {
                // New: the next pallet number.
                const QString first = w.gui([&] { return textOf(form, "cboPallet"); });
                w.click([&] { return control(form, "cmdPallet"); });
                ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboPallet") != first; }, "a new pallet"));
            }
            typeOver(w, form, "cboItemNo", QStringLiteral("ITEM001"));
            w.key("Tab");
            said << answerAll(w);
            EXPECT_EQ(w.gui([&] { return textOf(form, "cboLinePO"); }), kOrder) << "the master order's line";
            typeNumber(w, form, "txtQty2", QStringLiteral("10"));
            w.screenshot(QStringLiteral("day_4_receipt_line"));
            w.key("F8");
            said << answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == pallet + 2; }, "the pallet received"))
                << said.join(u'|').toStdString();
        }
        receipt() = w.gui([&] { return textOf(form, "cboReceiptNo"); });
        putAwayOrder() = checkInForPutAway(w, QStringLiteral("day_4_checked_in"));
    });
}

// Warehouse Tasks: the put-away works order the check-in made, typed and got (it is
// taken over from the work pool), its two tasks confirmed at once into the locations the
// system chose in the storage zone.
void ClerksDay::Step5ThePalletsPutAwayOnWarehouseTasks()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        putAwayOnTasks(w, putAwayOrder(), 2, QStringLiteral("day_5_put_away"));
    });
}

// Sales Orders: an order of CUST01 for 10 of ITEM001 out of WH09, released with its pick
// tasks, picked on Warehouse Tasks (Confirm ALL), and its delivery order made.
void ClerksDay::Step6ASalesOrderReleasedPickedAndItsDeliveryOrderMade()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        orderPickedOntoADeliveryOrder(w, salesOrder(), deliveryOrder(), QStringLiteral("day_6"));
    });
}

// Delivery Orders: the picked order chosen by a double-click, saved onto its load and
// printed, which despatches it; then Delivery Confirmation: its delivery order chosen in
// the list, the delivered date and recipient given, saved.
void ClerksDay::Step7TheOrderDespatchedAndItsDeliveryConfirmed()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmDeliveryOrder");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuOutgoing", form));
        // The order needs a customs permit (the demo's customs type).
        despatch(w, QStringLiteral("WH09"), QStringLiteral("DEMO"), salesOrder(), QStringLiteral("K1-20261216-09"),
                 QStringLiteral("day_7_despatched"));
        closeScreen(w, form);

        confirmDelivered(w, deliveryOrder(), QStringLiteral("day_7_confirmed"));
    });
}

// Packing - Despatch: the day's delivery order chosen among CUST01's on the DO tab, its
// line packed whole into a typed carton on a new pallet (which numbers the packing), and
// the packing closed.
void ClerksDay::Step6bThePickedOrderPackedIntoACarton()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        packing() = packIntoACarton(w, QStringLiteral("DEMO"), QStringLiteral("CUST01"), deliveryOrder(),
                                    QStringLiteral("ITEM001"), QStringLiteral("10"), QStringLiteral("CTN-DAY9-01"),
                                    QStringLiteral("day_6b"));
    });
}

// The billing program, Billable Activity Maintenance: DEMO's services of the month to
// date computed under its active quotation (the day's pick counted per order line), the
// billing reference closed and its debit note generated.
void ClerksDay::Step8TheDaysServicesBilledOnADebitNote()
{
    // "Service": the warehouse tasks the quotation bills, picking (SYS001) per order line.
    walks::walk([&](Walker& w) {
        billOnADebitNote(w, QStringLiteral("DEMO"), QStringLiteral("MYR"), "chkServiceType(1)", QStringLiteral("SYS001"),
                         QStringLiteral("day_8"));
    });
}

// Truck Loading: a second order of the day, picked with its delivery order made on Sales
// Orders, put on a new load (its summary printed, which despatches the load); Delivery
// Orders then offers it for no second load, and Delivery Confirmation confirms it.
void ClerksDay::Step9ASecondOrderLoadedOnTruckLoadingDespatchedAndConfirmed()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        QString order;
        QString delivery;
        orderPickedOntoADeliveryOrder(w, order, delivery, QStringLiteral("day_9"));
        if (HasFatalFailure())
            return;
        closeScreen(w, QStringLiteral("frmSOEntry"));

        QString form = QStringLiteral("frmTruckLoading");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuTruckLoading", form));
        typeOver(w, form, "cboWarehouse", QStringLiteral("WH09"));
        w.key("Tab");
        QStringList said = answerAll(w);
        typeOver(w, form, "cboClient", QStringLiteral("DEMO"));
        w.key("Tab");
        said << answerAll(w);
        // The list is narrowed to the warehouse's first despatch station; the order was
        // given none: the blank station lists the orders of every station.
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboDespatchGrid") == "D91"; }, "WH09's despatch station"));
        openArrow(w, form, "cboDespatchGrid");
        w.key("Up");
        w.key("Return");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboDespatchGrid").isEmpty(); }, "every station"));
        w.key("F7");
        said << answerAll(w);
        const auto pending = [&] { return control<controls::FlexGrid>(form, "grdUnSelected"); };
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdUnSelected", 1, delivery) > 0; }, "the delivery order pending"))
            << said.join(u'|').toStdString();
        w.clickRow(pending, w.gui([&] { return rowOf(form, "grdUnSelected", 1, delivery); }), 1);
        said = answerAll(w);
        w.click([&] { return control(form, "cmdSelect"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"))
            << said.join(u'|').toStdString();
        EXPECT_EQ(w.messageText(), "Create New Load Reference?");
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdSelected", 1, delivery) > 0; }, "the order on the load"))
            << said.join(u'|').toStdString();
        const QString load = w.gui([&] { return textOf(form, "cboLoadRef"); });
        EXPECT_TRUE(load.startsWith(u"TR")) << load.toStdString();
        EXPECT_LT(w.gui([&] { return rowOf(form, "grdUnSelected", 1, delivery); }), 0) << "no longer pending";
        w.screenshot(QStringLiteral("day_9_loaded"));

        // The manifest and the summary printed: the load has left.
        typeOver(w, form, "txtCopy(0)", QStringLiteral("1"));
        typeOver(w, form, "txtCopy(3)", QStringLiteral("1"));
        w.key("F10");
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdSelected") == 1 && textOf(form, "cboLoadRef").isEmpty(); },
                              "the load despatched"))
            << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("day_9_load_despatched"));
        closeScreen(w, form);

        // Delivery Orders offers the loaded order for no second load.
        form = QStringLiteral("frmDeliveryOrder");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuOutgoing", form));
        typeOver(w, form, "cboWarehouse", QStringLiteral("WH09"));
        typeOver(w, form, "cboClient", QStringLiteral("DEMO"));
        w.key("Tab");
        said = answerAll(w);
        EXPECT_FALSE(w.holdsWithin([&] { return rowOf(form, "grdSO", 2, order) > 0; }, 2000))
            << "the loaded order offered again: " << said.join(u'|').toStdString();
        closeScreen(w, form);

        confirmDelivered(w, delivery, QStringLiteral("day_9_confirmed"));
    });
}

// Sales Orders: an order of CUST01 for 10 of ITEM001 out of WH09, released with its pick
// tasks, picked on Warehouse Tasks (Confirm ALL), and its delivery order made; their
// numbers into `order` and `delivery`, the screenshots named from `shot`.
void ClerksDay::orderPickedOntoADeliveryOrder(Walker& w, QString& order, QString& delivery, const QString& shot)
{
    const QString form = QStringLiteral("frmSOEntry");
    ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditSO", form));
    w.click([&] { return control(form, "cboWarehouse"); });
    w.type(QStringLiteral("WH09"));
    w.key("Return");
    ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboWarehouse") == "WH09"; }, "WH09 chosen"));
    typeOver(w, form, "cboCustomer", QStringLiteral("CUST01"));
    w.key("Tab");
    ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboCustomerName") == "Kedai Runcit Maju"; }, "the customer"));
    w.key("F8");
    QStringList said = answerAll(w);
    ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboOrder").startsWith(u"SO"); }, "the order number"))
        << said.join(u'|').toStdString();
    order = w.gui([&] { return textOf(form, "cboOrder"); });

    clickTab(w, form, "tabPage", "DETAIL");
    typeOver(w, form, "cboItemNo", QStringLiteral("ITEM001"));
    w.key("Tab");
    ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboItemName") == "Instant Noodles Chicken 5x80g"; }, "the item"));
    typeNumber(w, form, "cboQty2", QStringLiteral("10"));
    w.key("F8");
    said = answerAll(w);
    ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdSales") == 2; }, "the line")) << said.join(u'|').toStdString();

    releasePickAndMakeDeliveryOrder(w, shot, delivery, QStringLiteral("WH09"));
}

// Delivery Confirmation: the despatched `delivery` chosen in the list, the delivered date
// and recipient given, saved; it leaves the list of those waiting.
void ClerksDay::confirmDelivered(Walker& w, const QString& delivery, const QString& shot)
{
    ASSERT_TRUE(openOption(w, "mnuOperations", "mnuDlvyConfirmation", "frmDeliveryConfirm"));
    DaySteps::confirmDelivered(w, delivery, QStringLiteral("Ali"), shot);
}

// The day in one program run after another, each step going on from what the earlier ones
// made; the first step that fails ends the day (the later ones have nothing to go on).
TEST_F(ClerksDay, FromAnEmptyWarehouseToAConfirmedDelivery)
{
    runSteps({
        [this] { Step1ANewWarehouseWithStationsZonesAndLocations(); },
        [this] { Step2AProductZonedIntoTheNewWarehouse(); },
        [this] { Step3APurchaseOrderReleasedForReceipt(); },
        [this] { Step4GoodsReceivedIntoTheNewWarehouseAndCheckedIn(); },
        [this] { Step5ThePalletsPutAwayOnWarehouseTasks(); },
        [this] { Step6ASalesOrderReleasedPickedAndItsDeliveryOrderMade(); },
        [this] { Step6bThePickedOrderPackedIntoACarton(); },
        [this] { Step7TheOrderDespatchedAndItsDeliveryConfirmed(); },
        [this] { Step8TheDaysServicesBilledOnADebitNote(); },
        [this] { Step9ASecondOrderLoadedOnTruckLoadingDespatchedAndConfirmed(); },
    });
}

// A new consumer served: made on Consumer Warranties (NRIC, name, phone, Save) with a
// warranty for ACME's television, then found by name on Consumer Service Requirement,
// whose tool bar offers Save only where it saves (a job), and a job booked into a slot.
TEST_F(DayWalk, ANewConsumerGetsAServiceRequest)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        QString form = QStringLiteral("frmCRMWarranty2");
        ASSERT_TRUE(openOption(w, "mnuWarranty", "mnuCRMwarranty", form));
        typeOver(w, form, "txtNRIC", QStringLiteral("s8877665d"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtNRIC"); }), "S8877665D");
        typeOver(w, form, "txtName", QStringLiteral("Nurul Huda"));
        typeOver(w, form, "txtPhone", QStringLiteral("03-77665544"));
        w.key("F8");
        QStringList said = acknowledge(w);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.first().startsWith("Consumer C") && said.first().endsWith(" added.")) << said.first().toStdString();

        clickTab(w, form, "tabPage", "WARRANTY");
        typeOver(w, form, "cboClient", QStringLiteral("ACME"));
        lookUp(w, form, "cboClient");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == "ACME"; }, "the client"));
        typeOver(w, form, "txtDocRef", QStringLiteral("INV-9901"));
        typeOver(w, form, "cboItem", QStringLiteral("TV-55"));
        typeOver(w, form, "txtSerial", QStringLiteral("TV55-0990001"));
        w.key("F8");
        said = acknowledge(w);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.first().startsWith("Warranty W") && said.first().endsWith(" added.")) << said.first().toStdString();
        w.screenshot(QStringLiteral("day_consumer_warranty"));

        form = QStringLiteral("frmCRMServiceRequest");
        ASSERT_TRUE(openOption(w, "mnuWarranty", "mnuCRMServiceRequest", form));
        EXPECT_FALSE(w.gui([] { return toolOffered(QStringLiteral("cmdSave")); })) << "no Save on the consumer tab";
        typeOver(w, form, "cboClient", QStringLiteral("ACME"));
        lookUp(w, form, "cboClient");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == "ACME"; }, "the client"));
        typeOver(w, form, "txtName", QStringLiteral("Nurul"));
        w.key("F7");
        if (w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
            chooseLookUpRow(w, QStringLiteral("the consumers"), 1);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtName") == "Nurul Huda" && rowsOf(form, "grdWarranty") >= 2; },
                              "the new consumer and the warranty"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtPhone"); }), "03-77665544");
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdWarranty"); }, 1);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtSerial") == "TV55-0990001"; }, "the warranty chosen"));

        clickTab(w, form, "tabOption", "JOB");
        EXPECT_TRUE(acknowledge(w).isEmpty());
        EXPECT_TRUE(w.gui([] { return toolOffered(QStringLiteral("cmdSave")); })) << "Save on the complaint tab";
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdApptSlot") > 2; }, "the slots"));
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdApptSlot"); }, 2, 0);
        for (const char* box : {"cboApptTime", "cboTechAssign1"}) {
            openArrow(w, form, box);
            w.key("Down");
            w.key("Return");
            ASSERT_TRUE(w.waitFor([&] { return !textOf(form, box).isEmpty(); }, QString::fromLatin1(box)));
        }
        typeOver(w, form, "txtSymptom", QStringLiteral("No picture, sound only"));
        w.key("F8");
        said = acknowledge(w);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.first().startsWith("Job J") && said.first().endsWith(" created.")) << said.first().toStdString();
        EXPECT_FALSE(w.gui([&] { return textOf(form, "txtJobNo"); }).isEmpty());
        w.screenshot(QStringLiteral("day_consumer_job"));
        EXPECT_TRUE(screenInFront(w, form));
    });
}

} // namespace dayscreens
