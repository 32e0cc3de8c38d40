// A client made through the screens and walked on the demo as DEMO is: the administrator
// makes the client on Client Profiles and its quotation with a value-added service on
// Logistic Services Setup (activated under the supervisor's approval), then its product on
// Product Definition, zoned into WH01, with the EAN of its carton; its goods are received
// into WH01 (the value-added service recorded on VA Services), checked in and put away on
// Warehouse Tasks; a gift set of its kettles is defined on Product Definition (class
// SETCODE, its bill of materials), kitted on Kit Order Update from kettles received for
// it, their transfer to the kitting station confirmed on Warehouse Tasks and the sets
// posted to stock; its customer made on Customers orders kettles, the order is released,
// picked, put on a delivery order, packed on Packing Carton Items by reading the carton's
// EAN, despatched on Delivery Orders (the delivery order and invoice printed) and
// confirmed delivered; a second order, picked onto its delivery order, is loaded into a
// container on Shipment Loading (the shipment closed), despatched and confirmed; its
// services are billed on a debit note in the billing program; its remaining kettles go to
// WH02 on an inter-warehouse transfer, picked on Warehouse Tasks and checked in at WH02.
// Each step is a program run of its own on one demo that the steps share, going on from
// what the earlier ones made.

#include "tests/walks/DaySteps.h"

#include "controls/Controls.h"

#include <QApplication>
#include <QRegularExpression>
#include <functional>

namespace newclient {

using walks::control;
using walks::rowOf;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

// The client the walk makes, and its product.
const QString kClient = QStringLiteral("NEWCO");
const QString kItem = QStringLiteral("NC-KETTLE");
const QString kCustomer = QStringLiteral("NCSHOP1");
// The container the second order is loaded into.
const QString kContainer = QStringLiteral("NCCU1234565");
// The EAN printed on the kettle's carton, read at packing.
const QString kBarcode = QStringLiteral("9557000001717");

class NewClientWalk : public walks::DaySteps {
protected:
    testsupport::DemoFolder& installation() override
    {
        static testsupport::DemoFolder demo{server::Engine::Sqlite};
        return demo;
    }
    // What the screens answered, carried from step to step.
    static QString& quotation() { return carried(QStringLiteral("quotation")); }
    static QString& receipt() { return carried(QStringLiteral("receipt")); }
    static QString& putAwayOrder() { return carried(QStringLiteral("put-away order")); }
    static QString& salesOrder() { return carried(QStringLiteral("sales order")); }
    static QString& deliveryOrder() { return carried(QStringLiteral("delivery order")); }
    static QString& transfer() { return carried(QStringLiteral("transfer")); }
    static QString& secondOrder() { return carried(QStringLiteral("second order")); }
    static QString& secondDeliveryOrder() { return carried(QStringLiteral("second delivery order")); }
    // The supervisor's password, as User Profiles gave it.
    static QString& supervisorPassword() { return carried(QStringLiteral("supervisor's password")); }

    // Receipt Check In, on the header typed: `quantity` kettles received (see itemReceived).
    static QString kettlesReceived(Walker& w, const QString& assignment, const QString& quantity,
                                   const QString& location, const QString& shot)
    {
        return itemReceived(w, kItem, assignment, quantity, location, shot);
    }

    // Sales Orders: NCSHOP1's order for `quantity` kettles out of WH01, saved with its line.
    // The order's number, empty after a failed assertion.
    QString kettlesOrdered(Walker& w, const QString& quantity)
    {
        return itemOrdered(w, kClient, kCustomer, QStringLiteral("Kedai Elektrik Baru"), kItem,
                           QStringLiteral("Electric kettle 1.7l"), quantity);
    }

    // Delivery Orders: the picked `order` out of WH01 despatched with the customs permit
    // `permit`; then Delivery Confirmation: its `delivery` confirmed, received by Siti. The
    // screenshots are `shot`_despatched and `shot`_confirmed.
    void despatchedAndConfirmed(Walker& w, const QString& order, const QString& delivery, const QString& permit,
                                const QString& shot)
    {
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuOutgoing", QStringLiteral("frmDeliveryOrder")));
        despatch(w, QStringLiteral("WH01"), kClient, order, permit, shot + QStringLiteral("_despatched"));
        if (HasFatalFailure())
            return;
        closeScreen(w, QStringLiteral("frmDeliveryOrder"));
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuDlvyConfirmation", QStringLiteral("frmDeliveryConfirm")));
        confirmDelivered(w, delivery, QStringLiteral("Siti"), shot + QStringLiteral("_confirmed"));
    }

    void Step1TheClientAndItsQuotationWithAValueAddedService();
    void Step2ItsProductZonedIntoWH01();
    void Step3ItsGoodsReceivedCheckedInAndPutAway();
    void Step3bAGiftSetKittedFromItsKettles();
    void Step4ACustomerOrderReleasedPickedAndItsDeliveryOrderMade();
    void Step4bThePickedOrderPackedIntoACarton();
    void Step5TheOrderDespatchedAndItsDeliveryConfirmed();
    void Step5bASecondOrderLoadedIntoAContainerDespatchedAndConfirmed();
    void Step6ItsServicesBilledOnADebitNote();
    void Step7ItsStockTransferredToWH02AndCheckedInThere();
};

// Client Profiles: NEWCO with its address, company and trade currency; then Logistic
// Services Setup: its quotation with an ADHOC line (the value-added service its receipts
// need) and the line's tier, activated with the supervisor's approval.
void NewClientWalk::Step1TheClientAndItsQuotationWithAValueAddedService()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        // The supervisor who approves the quotation gets a password on User Profiles.
        supervisorPassword() = supervisorGetsAPassword(w);
        ASSERT_FALSE(supervisorPassword().isEmpty());

        QString form = QStringLiteral("frmClient");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuClients", form));
        w.click([&] { return control(form, "txtClientCode"); });
        w.type(kClient.toLower());
        w.click([&] { return control<controls::ComboBox>(form, "cboClientName")->lineEdit(); });
        w.type(QStringLiteral("New Co Appliances"));
        w.click([&] { return control(form, "txtStreet"); });
        w.type(QStringLiteral("3 Jalan Baru"));
        clickTab(w, form, "tabPage", "BILLING");
        typeOver(w, form, "cboCompany", QStringLiteral("TORVEKA"));
        w.key("Tab");
        answerAll(w);
        // Its trade currency, which its quotation and its debit notes take over.
        typeOver(w, form, "cboCurrency", QStringLiteral("MYR"));
        w.key("Tab");
        answerAll(w);
        EXPECT_EQ(save(w), QStringLiteral("Client %1 created.").arg(kClient));
        w.screenshot(QStringLiteral("newclient_1_client"));
        closeScreen(w, form);

        form = QStringLiteral("frmKVTBillingSetup");
        ASSERT_TRUE(openOption(w, "mnuBilling", "mnuBilling", form));
        typeOver(w, form, "cboClient", kClient);
        w.key("Tab");
        answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtClient") == "New Co Appliances"; }, "the client's name"));
        const QString created = save(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboQuotation").startsWith(u"QT"); }, "the quotation number"))
            << created.toStdString();
        quotation() = w.gui([&] { return textOf(form, "cboQuotation"); });
        EXPECT_EQ(created, QStringLiteral("Quotation %1 created.").arg(quotation()));

        // The value-added service: an ADHOC line of the handling group, priced by a tier.
        clickTab(w, form, "tabPage", "DETAIL");
        openArrow(w, form, "cboServiceType");
        ASSERT_TRUE(w.waitFor(boxWaits, "the service types"));
        const int adhoc = w.gui([] { return lookUpRowOf(QStringLiteral("ADHOC")); });
        ASSERT_GT(adhoc, 0);
        chooseLookUpRow(w, QStringLiteral("the service types"), adhoc);
        pickCode(w, form, "cboBillingGroup", QStringLiteral("HANDLING"));
        pickCode(w, form, "cboBillCode", QStringLiteral("ADH001"));
        QString said = save(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdService") == 2; }, "the service line")) << said.toStdString();
        clickTab(w, form, "tabPage", "RATE");
        arrowTo(w, form, "cboTierFr", QStringLiteral("0"));
        w.key("Tab");
        typeOver(w, form, "txtUnitRate", QStringLiteral("0.50"));
        said = save(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdRate") == 2; }, "the tier")) << said.toStdString();
        w.screenshot(QStringLiteral("newclient_1_quotation_rate"));

        // Activation: the other billing groups are not quoted; the supervisor approves.
        clickTab(w, form, "tabPage", "HEADER");
        w.click([&] { return control(form, "cmdQuotationActivate"); });
        const QStringList asked = answerApproving(w, supervisorPassword(), QStringLiteral("newclient_1_approval"));
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "ACTIVE"; }, "the quotation active"))
            << asked.join(u'|').toStdString();
        EXPECT_TRUE(asked.join(u'|').contains(QStringLiteral("Quotation %1 activated.").arg(quotation())))
            << asked.join(u'|').toStdString();
        w.screenshot(QStringLiteral("newclient_1_quotation_active"));
    });
}

// Product Definition: NEWCO's kettle, zoned into WH01's racking B, packed 20 to a pallet,
// the EAN of its carton given on the Barcode tab.
void NewClientWalk::Step2ItsProductZonedIntoWH01()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmProduct");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuItem", form));
        typeOver(w, form, "cboClient", kClient);
        w.key("Tab");
        QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == kClient; }, "the client"))
            << said.join(u'|').toStdString();
        typeOver(w, form, "cboItem", kItem);
        w.key("Tab");
        answerAll(w);
        typeOver(w, form, "txtProductName", QStringLiteral("Electric kettle 1.7l"));
        clickTab(w, form, "tabPage", "BASIC");
        w.click([&] { return control(form, "cmdZone"); });
        ASSERT_TRUE(w.waitFor(boxWaits, "the zones"));
        const int zone = w.gui([] { return lookUpRowOf(QStringLiteral("B")); });
        ASSERT_GT(zone, 0) << w.modalTitle().toStdString();
        chooseLookUpRow(w, QStringLiteral("the zones"), zone);
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdZones", 0, QStringLiteral("B")) > 0; }, "B added"));

        // The packing levels through UOM Setup Help: a pallet of 20 cartons of one kettle,
        // sized by the zone's locations.
        clickTab(w, form, "tabPage", "UOM");
        w.click([&] { return control(form, "cmdUOMSetupHelp"); });
        ASSERT_TRUE(w.waitFor(boxWaits, "the packing levels' help"));
        for (const auto& [box, qty] : {std::pair{"txtQty(0)", "20"}, std::pair{"txtQty(1)", "1"}}) {
            w.click([box] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), box); });
            w.key("End");
            w.key("Home", Qt::ShiftModifier);
            w.type(QString::fromLatin1(qty));
            w.key("Tab");
        }
        w.screenshot(QStringLiteral("newclient_2_uom_help"));
        w.click([] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), "cmdUOMGenerate"); });
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdUOM") == 3; }, "the pallet and the carton"))
            << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("newclient_2_product_levels"));
        w.key("F8");
        said = answerAll(w);
        EXPECT_FALSE(said.join(u'|').contains(QStringLiteral("not all"))) << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("newclient_2_product_saved"));

        // Its barcode, on the carton of one kettle: what the packer scans.
        clickTab(w, form, "tabPage", "BARCODE");
        // The note on how the client's expiry dates are enabled comes as the client box
        // loses the focus: at the tab's click, and (the focus back in the client box once
        // the note is answered) at the click into the reading's box.
        said = answerAll(w);
        w.click([&] { return control(form, "txtBarcode"); });
        said << answerAll(w);
        typeOver(w, form, "txtBarcode", kBarcode);
        arrowTo(w, form, "cboPackUom", QStringLiteral("CTN"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtUnitEquivalent"); }), "1");
        said = QStringList{save(w)};
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdBarcode", 0, kBarcode) > 0; }, "the barcode listed"))
            << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("newclient_2_barcode"));
        closeScreen(w, form);

        // WH01 is now among NEWCO's warehouses where goods are received.
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", QStringLiteral("frmReceipt")));
        typeOver(w, QStringLiteral("frmReceipt"), "cboClient", kClient);
        lookUp(w, QStringLiteral("frmReceipt"), "cboClient");
        const QStringList receiptSaid = answerAll(w);
        EXPECT_TRUE(receiptSaid.isEmpty()) << receiptSaid.join(u'|').toStdString();
        ASSERT_TRUE(w.waitFor([] { return textOf(QStringLiteral("frmReceipt"), "cboWarehouse") == "WH01"; },
                              "WH01 offered for receiving"))
            << said.join(u'|').toStdString();
    });
}

// Goods Receipt: 25 kettles into WH01, checked in for put-away (Check In
// is offered: the client's quotation gives it its value-added services); then Warehouse
// Tasks: the put-away works order got and confirmed.
void NewClientWalk::Step3ItsGoodsReceivedCheckedInAndPutAway()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        QString form = QStringLiteral("frmReceipt");
        receiptOpenedFor(w, kClient);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboWarehouse"); }), "WH01");
        receipt() = kettlesReceived(w, QStringLiteral("SYSTEM"), QStringLiteral("25"), QString(),
                                    QStringLiteral("newclient_3_receipt"));
        ASSERT_FALSE(receipt().isEmpty());

        // VA Services: the quotation's ADH001 done on the 25 kettles, what the billing
        // program prices later.
        const QString va = QStringLiteral("frmVAService");
        w.click([&] { return control(form, "cmdVAService"); });
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(va, "grdService") >= 2; }, "the services")) << w.modalTitle().toStdString();
        const int adh001 = w.gui([&] { return rowOf(va, "grdService", 1, QStringLiteral("ADH001")); });
        ASSERT_GT(adh001, 0);
        w.clickRow([&] { return control<controls::FlexGrid>(va, "grdService"); }, adh001, 1);
        ASSERT_TRUE(w.waitFor([&] { return textOf(va, "txtBillcode") == "ADH001"; }, "ADH001 chosen"));
        typeNumber(w, va, "txtBillQty", QStringLiteral("25"));
        w.click([&] { return control(va, "cmdBillServiceUpdate"); });
        ASSERT_TRUE(w.waitFor([&] { return control<controls::FlexGrid>(va, "grdService")->TextMatrix(adh001, 4) == "25"; },
                              "the quantity in the list"));
        w.screenshot(QStringLiteral("newclient_3_va_service"));
        w.click([&] { return control(va, "cmdAdhocClose"); });
        const QStringList said = answerAll(w);
        ASSERT_FALSE(w.gui([] { return boxWaits(); })) << said.join(u'|').toStdString();
        ASSERT_TRUE(w.gui([&] { return control(form, "cmdCheckIn")->isEnabled(); })) << "Check In offered";
        putAwayOrder() = checkInForPutAway(w, QStringLiteral("newclient_3_checked_in"));
        ASSERT_FALSE(putAwayOrder().isEmpty());
        closeScreen(w, form);

        putAwayOnTasks(w, putAwayOrder(), 1, QStringLiteral("newclient_3_put_away"));
    });
}

// Product Definition: NEWCO's gift set NC-KETSET, of class SETCODE, zoned into B, with a
// bill of materials of one kettle; Receipt Check In: the two kettles the sets take,
// received on a receipt of their own and put away, so that the kettles of the sale and
// the transfer are still there; then Kit Order Update: two sets at WH01's kitting station
// KIT-01 (kitting set up for NEWCO on the way), saved with their components, the transfer
// requirement generated and its works order confirmed on Warehouse Tasks; last, the
// completed sets on a new pallet at the station, posted to stock, which closes the order.
void NewClientWalk::Step3bAGiftSetKittedFromItsKettles()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString set = QStringLiteral("NC-KETSET");
        QString form = QStringLiteral("frmProduct");
        QStringList said = productDefined(w, kClient, set, QStringLiteral("Kettle gift set"), QStringLiteral("SETCODE"),
                                          QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("1"),
                                          QStringLiteral("newclient_3b_set"));
        if (HasFatalFailure())
            return;
        // The set's bill of materials: one kettle a set, at its cost.
        clickTab(w, form, "tabPage", "BOM");
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return control(form, "fraBom")->isVisible(); }, "the bill of materials"))
            << said.join(u'|').toStdString();
        // The save left the cursor in the client box: leaving it tells again of the
        // client's expiry settings.
        w.click([&] { return control(form, "cboPartsNo"); });
        answerAll(w);
        typeOver(w, form, "cboPartsNo", kItem);
        w.key("Tab");
        said = answerAll(w);
        ASSERT_FALSE(w.gui([&] { return textOf(form, "cboPartsUOM"); }).isEmpty()) << said.join(u'|').toStdString();
        typeNumber(w, form, "txtPartsQty", QStringLiteral("1"));
        typeNumber(w, form, "txtUnitCost", QStringLiteral("45"));
        said = QStringList{save(w)};
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdBOM", 0, kItem) > 0; }, "the kettle in the set"))
            << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("newclient_3b_set_bom"));
        closeScreen(w, form);

        // The kettles the sets take, on a receipt of their own.
        form = QStringLiteral("frmReceipt");
        receiptOpenedFor(w, kClient);
        if (HasFatalFailure())
            return;
        const QString parts = kettlesReceived(w, QStringLiteral("SYSTEM"), QStringLiteral("2"), QString(),
                                              QStringLiteral("newclient_3b_receipt"));
        ASSERT_FALSE(parts.isEmpty());
        const QString stored = checkInForPutAway(w, QStringLiteral("newclient_3b_checked_in"));
        ASSERT_FALSE(stored.isEmpty());
        closeScreen(w, form);
        confirmedOnTasks(w, stored, QStringLiteral("newclient_3b_put_away"));
        if (HasFatalFailure())
            return;

        // Kit Order Update: the client confirmed through its look-up, which offers to set
        // kitting up for it the first time.
        form = QStringLiteral("frmKittingOrder");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuKittingOrder", form));
        typeOver(w, form, "cboClient", kClient);
        openArrow(w, form, "cboClient");
        if (w.holdsWithin(boxWaits, 3000)) {
            if (const int row = w.gui([] { return lookUpRowOf(kClient); }); row > 0)
                chooseLookUpRow(w, QStringLiteral("the clients"), row);
        }
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtClient") == "New Co Appliances"; }, "the client"))
            << said.join(u'|').toStdString();
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Kitting module set up for client %1.").arg(kClient)))
            << said.join(u'|').toStdString();
        ASSERT_EQ(w.gui([&] { return textOf(form, "cboWarehouse"); }), "WH01");
        typeOver(w, form, "cboSetCode", set);
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtDescription") == "Kettle gift set"; }, "the set"));
        typeNumber(w, form, "mskQty", QStringLiteral("2"));
        typeOver(w, form, "cboKitStation", QStringLiteral("KIT-01"));
        w.key("F8");
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboKitOrder").startsWith(u"KO"); }, "the kit order's number"))
            << said.join(u'|').toStdString();
        const QString order = w.gui([&] { return textOf(form, "cboKitOrder"); });
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Kit order %1 saved.").arg(order))) << said.join(u'|').toStdString();
        clickTab(w, form, "tabPage", "DETAIL");
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "Grid", 0, kItem) > 0; }, "the components requirement"))
            << said.join(u'|').toStdString();
        EXPECT_EQ(w.gui([&] { return control<controls::FlexGrid>(form, "Grid")->TextMatrix(rowOf(form, "Grid", 0, kItem), 4); }),
                  "2");
        w.screenshot(QStringLiteral("newclient_3b_kit_components"));

        w.click([&] { return control(form, "cmdKitProcess"); });
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "PROCESSED"; }, "the transfer requirement"))
            << said.join(u'|').toStdString();
        const QRegularExpressionMatch wo = QRegularExpression(
            QStringLiteral("Kit order %1 processed: works order (WO\\d+) brings the components to KIT-01.").arg(order))
                                               .match(said.join(u'|'));
        ASSERT_TRUE(wo.hasMatch()) << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("newclient_3b_kit_processed"));

        // Warehouse Tasks: the kettles brought to the station.
        confirmedOnTasks(w, wo.captured(1), QStringLiteral("newclient_3b_kit_transfer"));
        if (HasFatalFailure())
            return;

        // Kit Update: the order, put aside as the menu opened the tasks, brought back by
        // its menu key; the two sets on a new pallet at the station, the line chosen, Post.
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuKittingOrder", form));
        ASSERT_TRUE(screenInFront(w, form));
        ASSERT_EQ(w.gui([&] { return textOf(form, "cboKitOrder"); }), order) << "the order still shown";
        clickTab(w, form, "tabPage", "KITSET");
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return control(form, "fraKitSet")->isVisible(); }, "the completed kits"))
            << said.join(u'|').toStdString();
        w.click([&] { return control(form, "cmdPallet"); });
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtPalletNo").isEmpty(); }, "a new pallet"));
        const QString pallet = w.gui([&] { return textOf(form, "txtPalletNo"); });
        typeOver(w, form, "cboLocation", QStringLiteral("KIT-01"));
        typeNumber(w, form, "txtKitQty", QStringLiteral("2"));
        w.key("F8");
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdKitSet") == 2; }, "the completed kits' line"))
            << said.join(u'|').toStdString();
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdKitSet"); }, 1, 1);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtLineNo") == "1"; }, "the line chosen"));
        w.click([&] { return control(form, "cmdPost"); });
        said = answerAll(w);
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("2 sets of %1 posted to stock on pallet %2 at KIT-01.").arg(set, pallet)))
            << said.join(u'|').toStdString();
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "CLOSED"; }, "the kit order closed"))
            << said.join(u'|').toStdString();
        EXPECT_FALSE(w.gui([&] { return control(form, "cmdKitProcess")->isEnabled(); })) << "nothing left to generate";
        w.screenshot(QStringLiteral("newclient_3b_kits_posted"));
    });
}

// Customers: NEWCO's shop NCSHOP1; then Sales Orders: its order for 10 kettles out of
// WH01, released with its pick task, picked on Warehouse Tasks and its delivery order made.
void NewClientWalk::Step4ACustomerOrderReleasedPickedAndItsDeliveryOrderMade()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        QString form = QStringLiteral("frmCustomer");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuCustomers", form));
        typeOver(w, form, "cboClient", kClient);
        w.key("Tab");
        QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == kClient; }, "the client"))
            << said.join(u'|').toStdString();
        typeOver(w, form, "txtCustomer", kCustomer);
        w.click([&] { return control<controls::ComboBox>(form, "cboCustName")->lineEdit(); });
        w.type(QStringLiteral("Kedai Elektrik Baru"));
        typeOver(w, form, "txtStreet", QStringLiteral("5 Jalan Pasar"));
        typeOver(w, form, "txtCity", QStringLiteral("Klang"));
        const QString made = save(w);
        EXPECT_TRUE(made.contains(kCustomer)) << made.toStdString();
        w.screenshot(QStringLiteral("newclient_4_customer"));
        closeScreen(w, form);

        salesOrder() = kettlesOrdered(w, QStringLiteral("10"));
        if (HasFatalFailure())
            return;
        releasePickAndMakeDeliveryOrder(w, QStringLiteral("newclient_4"), deliveryOrder());
    });
}

// Packing Carton Items: the picked order's 10 kettles packed by reading the carton's EAN
// (the barcode Product Definition gave) into a new carton on a new pallet under a new
// packing reference, the packing closed.
void NewClientWalk::Step4bThePickedOrderPackedIntoACarton()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        packByScanning(w, kClient, kCustomer, salesOrder(), kItem, kBarcode, QStringLiteral("10"),
                       QStringLiteral("newclient_4b"));
    });
}

// Delivery Orders: NEWCO's picked order chosen (its customs permit typed first), saved onto
// its load and printed, which despatches it; then Delivery Confirmation: its delivery
// order, the delivered date and the recipient, saved.
void NewClientWalk::Step5TheOrderDespatchedAndItsDeliveryConfirmed()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        despatchedAndConfirmed(w, salesOrder(), deliveryOrder(), QStringLiteral("K1-20261216-51"),
                               QStringLiteral("newclient_5"));
    });
}

// A second order of NCSHOP1, 5 kettles, released, picked and its delivery order made on
// Sales Orders; then Shipment Loading: the order put under a new shipment number, its
// picked pallet loaded into a typed container, which closes the shipment; then Delivery
// Orders despatches it and Delivery Confirmation confirms it.
void NewClientWalk::Step5bASecondOrderLoadedIntoAContainerDespatchedAndConfirmed()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        secondOrder() = kettlesOrdered(w, QStringLiteral("5"));
        if (HasFatalFailure())
            return;
        releasePickAndMakeDeliveryOrder(w, QStringLiteral("newclient_5b"), secondDeliveryOrder());
        if (HasFatalFailure())
            return;
        closeScreen(w, QStringLiteral("frmSOEntry"));

        const QString form = QStringLiteral("frmShipmentLoad");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuShipmentLoad", form));
        if (w.gui([&] { return textOf(form, "cboClient"); }) != kClient) {
            typeOver(w, form, "cboClient", kClient);
            w.key("Tab");
        }
        QStringList said = answerAll(w);
        typeOver(w, form, "cboCustomer", kCustomer);
        lookUp(w, form, "cboCustomer");
        said << answerAll(w);
        const auto orders = [&] { return control<controls::FlexGrid>(form, "grdSO"); };
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdSO", 1, secondOrder()) > 0; }, "the picked order"))
            << said.join(u'|').toStdString();
        EXPECT_LT(w.gui([&] { return rowOf(form, "grdSO", 1, salesOrder()); }), 0) << "the despatched order not offered";
        w.doubleClickRow(orders, w.gui([&] { return rowOf(form, "grdSO", 1, secondOrder()); }), 1);
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
        EXPECT_EQ(w.messageText(), "New Shipment Number?");
        w.answer(QStringLiteral("&Yes"));
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] {
            return !textOf(form, "cboShipmentNo").isEmpty()
                   && orders()->TextMatrix(rowOf(form, "grdSO", 1, secondOrder()), 0) == u"Y";
        }, "the order under the new shipment"))
            << said.join(u'|').toStdString();
        EXPECT_EQ(w.gui([&] { return orders()->TextMatrix(rowOf(form, "grdSO", 1, secondOrder()), 3); }),
                  secondDeliveryOrder());
        w.screenshot(QStringLiteral("newclient_5b_shipment"));

        // Details: the order's picked pallet into the container typed; the last pallet
        // loaded, the shipment is closed.
        clickTab(w, form, "tabPage", "DETAIL");
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdPallet") == 2; }, "the order's pallet to load"))
            << answerAll(w).join(u'|').toStdString();
        const QString pallet = w.gui([&] { return control<controls::FlexGrid>(form, "grdPallet")->TextMatrix(1, 0); });
        EXPECT_EQ(w.gui([&] { return control<controls::FlexGrid>(form, "grdPallet")->TextMatrix(1, 1); }), secondOrder());
        typeOver(w, form, "cboContainer", kContainer);
        w.key("Tab");
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdPallet"); }, 1, 1);
        w.click([&] { return control(form, "cmdAdd"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the close question"))
            << "the pallet loaded";
        EXPECT_EQ(w.messageText(), "Close Shipment?");
        w.answer(QStringLiteral("&Yes"));
        closeAnswered(w, form);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(w.gui([&] { return rowsOf(form, "grdPallet"); }), 1) << "nothing left to load";
        EXPECT_EQ(w.gui([&] { return control<controls::FlexGrid>(form, "grdContainer")->TextMatrix(1, 0); }), pallet);
        EXPECT_EQ(w.gui([&] { return control<controls::FlexGrid>(form, "grdContainer")->TextMatrix(1, 5); }), kContainer);
        w.screenshot(QStringLiteral("newclient_5b_loaded"));
        closeScreen(w, form);

        despatchedAndConfirmed(w, secondOrder(), secondDeliveryOrder(), QStringLiteral("K1-20261216-52"),
                               QStringLiteral("newclient_5b"));
    });
}

// The billing program: NEWCO's ad-hoc services (the ADH001 its receipt recorded) computed
// on its quotation from the day it came in force (today), the reference closed and its
// debit note generated.
void NewClientWalk::Step6ItsServicesBilledOnADebitNote()
{
    walks::walk([&](Walker& w) {
        billOnADebitNote(w, kClient, QStringLiteral("MYR"), "chkServiceType(0)", QStringLiteral("ADH001"),
                         QStringLiteral("newclient_6"), QDate::currentDate());
    });
}

// Inter Warehouse Transfer: the 10 kettles left in WH01 ordered to WH02 (despatched by
// DESP1, checked in at WH02's station), the line taken from the stock shown by Stock...,
// processed, and its pick confirmed on Warehouse Tasks; then Receipt Check In at WH02: the
// transfer as document reference, its kettles received into a WH02 location and checked in.
void NewClientWalk::Step7ItsStockTransferredToWH02AndCheckedInThere()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        transfer() = transferredToWH02(w, kClient, kItem, QStringLiteral("10"), QStringLiteral("OF-01-01"),
                                       QStringLiteral("newclient_7_transfer"));
    });
}

// The client's road, one program run after another.
TEST_F(NewClientWalk, FromANewClientToItsDelivery)
{
    runSteps({
        [this] { Step1TheClientAndItsQuotationWithAValueAddedService(); },
        [this] { Step2ItsProductZonedIntoWH01(); },
        [this] { Step3ItsGoodsReceivedCheckedInAndPutAway(); },
        [this] { Step3bAGiftSetKittedFromItsKettles(); },
        [this] { Step4ACustomerOrderReleasedPickedAndItsDeliveryOrderMade(); },
        [this] { Step4bThePickedOrderPackedIntoACarton(); },
        [this] { Step5TheOrderDespatchedAndItsDeliveryConfirmed(); },
        [this] { Step5bASecondOrderLoadedIntoAContainerDespatchedAndConfirmed(); },
        [this] { Step6ItsServicesBilledOnADebitNote(); },
        [this] { Step7ItsStockTransferredToWH02AndCheckedInThere(); },
    });
}

} // namespace newclient
