// The receipt screen's gates and boxes against the recording database: the details page
// refused while the client's stock take runs or while a zone of the warehouse has no
// locations, the purchase-order and pallet boxes each input method and master order leave
// open, the quantity box's keys, the header's sales order bringing its customer, a blank
// shipment reading nothing, the error box of a client without value-added services
// shown twice a choice, and the commands of later work saying so.

#include "framework/Globals.h"
#include "tests/receiving/ReceiptFixture.h"

#include <QTest>

namespace {

using namespace receipttest;

const QString kStocktakeCall = QStringLiteral("client_stock_status_count  N'JOHN',  N'DEMO',  N'STOCKTAKE'");

class ReceiptPages : public ReceiptScreenTest {
protected:
    // Receipt R0000001 fetched, the header page shown, calls and boxes forgotten.
    void openOnHeader()
    {
        open();
        screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
        screen->cmdGet();
        flushEvents();
        db.clearCalls();
        scriptedUi().clear();
    }
    void choosePage(const char* key)
    {
        screen->tabPage->setSelectedItem(screen->tabPage->Tabs().Item(QString::fromLatin1(key)));
        flushEvents();
    }
};

TEST_F(ReceiptPages, TheDetailsPageWaitsForTheStocktakeAndForZonesWithLocations)
{
    struct Case {
        const char* name;
        int stocktakes;              // the client's open stock takes
        QList<QVariantList> zones;   // zones of the warehouse without locations
        const char* locAssign;
        QStringList boxes;           // what the user is shown, in order
        const char* page;            // the page afterwards
    };
    const QString zoneList = QStringLiteral("Following Zones have not being assigned locations  - Z9\r\rPlease assign "
                                            "locations to zone else delete. Otherwise putaway assign may fail.");
    const Case cases[] = {
        {"stock take running", 1, {}, "SYSTEM",
         {QString::fromUtf8("Stock Count in Progress.\r\r \u2022 Receipt Check in not allowed")}, "HEADER"},
        {"a zone without locations", 0, {{"Z9"}}, "SYSTEM",
         {zoneList, QStringLiteral("Receipt into specified warehouse not allowed")}, "HEADER"},
        {"manual put-away needs no zone check", 0, {{"Z9"}}, "MANUAL", {}, "DETAIL"},
        {"nothing in the way", 0, {}, "SYSTEM", {}, "DETAIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOnHeader();
        db.on(QStringLiteral("client_stock_status_count"), Response::row({"iCount"}, {c.stocktakes}));
        db.on(QStringLiteral("zone_no_location_check"), Response::rows({"Zone"}, c.zones));
        screen->cboLocAssign->setText(QString::fromLatin1(c.locAssign));
        choosePage("DETAIL");
        EXPECT_EQ(db.textsTo(QStringLiteral("client_stock_status_count")), QStringList{kStocktakeCall});
        EXPECT_EQ(prompts(), c.boxes);
        EXPECT_EQ(screen->sCurrentTab, QString::fromLatin1(c.page));
        EXPECT_EQ(screen->tabPage->SelectedItem()->Key(), QString::fromLatin1(c.page));
        if (c.boxes.size() == 2) {
            // The refusal is a plain box with the error icon, titled by the program.
            const testsupport::RecordedMessage& refusal = scriptedUi().messages().last();
            EXPECT_EQ(refusal.style & 0xF0, platform::vbCritical);
            EXPECT_EQ(refusal.title, g_sAppTitle);
        }
        screen->Unload();
        flushEvents();
    }
}

TEST_F(ReceiptPages, LinePurchaseOrderAndPalletBoxesFollowTheMasterOrderAndTheInputMethod)
{
    db.on(QStringLiteral("client_stock_status_count"), Response::row({"iCount"}, {0}));
    db.on(QStringLiteral("zone_no_location_check"), Response::rows({"Zone"}, {}));
    openOnHeader();
    screen->cboPurchase->setText(QStringLiteral("PO00000001"));
    choosePage("DETAIL");
    ASSERT_EQ(screen->sCurrentTab, "DETAIL");
    EXPECT_EQ(screen->cboLinePO->Text(), "PO00000001");
    EXPECT_FALSE(screen->cboLinePO->isEnabled()) << "the lines are the master order's";
    choosePage("HEADER");
    screen->cboPurchase->setText(QString());
    choosePage("DETAIL");
    EXPECT_TRUE(screen->cboLinePO->isEnabled());

    // Pallet input: the pallet is typed unless manual put-away takes the location as the
    // pallet; item input never takes one.
    struct Case {
        const char* locAssign;
        bool locationPallet;
        const char* tab;
        bool palletOpen;
    };
    const Case cases[] = {{"SYSTEM", true, "PALLET", true},  {"MANUAL", false, "PALLET", true},
                          {"MANUAL", true, "PALLET", false}, {"SYSTEM", false, "ITEM", false}};
    for (const Case& c : cases) {
        screen->cboLocAssign->setText(QString::fromLatin1(c.locAssign));
        screen->bLocationPallet = c.locationPallet;
        screen->tabInputMethod->setSelectedItem(screen->tabInputMethod->Tabs().Item(QString::fromLatin1(c.tab)));
        screen->tabInputMethod_Click();
        EXPECT_EQ(screen->cboPallet->isEnabled(), c.palletOpen) << c.locAssign << c.locationPallet << c.tab;
        EXPECT_EQ(screen->cmdPallet->isEnabled(), c.palletOpen) << c.locAssign << c.locationPallet << c.tab;
    }
}

TEST_F(ReceiptPages, TheQuantityTakesDigitsAndSeparatorsOnly)
{
    openOnDetail();
    screen->txtQty2->setText(QString());
    QTest::keyClicks(screen->txtQty2->editor(), QStringLiteral("1a2.5,-"));
    EXPECT_EQ(screen->txtQty2->Text(), "12.5,");
    ASSERT_EQ(prompts().size(), 2);
    EXPECT_EQ(prompts().first(), QString::fromUtf8("Only Numeric charters are permissible.\r\r \u2022 a"));
    EXPECT_EQ(prompts().last(), QString::fromUtf8("Only Numeric charters are permissible.\r\r \u2022 -"));
}

TEST_F(ReceiptPages, TheHeadersSalesOrderBringsItsCustomer)
{
    openOnHeader();
    db.on(QStringLiteral("get_sales_order"),
          Response::row({"sqlstatus", "Order_No", "Customer", "customer_name"},
                        {0, "SO00000001", "CUST01", "Kedai Runcit Maju"}));
    testsupport::scriptedLookups().queueRow({"SO00000001", "CUST01", "WAITING"});
    emit screen->cboSalesOrder->DropDown();
    flushEvents();
    const testsupport::LookupRequest request = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), "SALESORDER");
    EXPECT_EQ(request.value(1), "DEMO");
    EXPECT_EQ(request.value(6), "WAITING");
    EXPECT_EQ(db.textsTo(QStringLiteral("get_sales_order")),
              QStringList{QStringLiteral("get_sales_order  N'DEMO', NULL,  N'SO00000001'")});
    EXPECT_EQ(screen->cboCustomer->Text(), "CUST01");
    EXPECT_EQ(screen->txtCustomer->Text(), "Kedai Runcit Maju");

    // A refusal's status row names no customer: the boxes keep what they hold.
    db.on(QStringLiteral("get_sales_order"), Response::status(-1, "Sales order SO9 not found."));
    testsupport::scriptedLookups().queueRow({"SO9", "CUST02", "WAITING"});
    emit screen->cboSalesOrder->DropDown();
    flushEvents();
    EXPECT_EQ(screen->cboCustomer->Text(), "CUST01");
    // A cancelled look-up asks nothing more.
    db.clearCalls();
    screen->cboSalesOrder->Clear();
    testsupport::scriptedLookups().queueCancel();
    emit screen->cboSalesOrder->DropDown();
    flushEvents();
    EXPECT_EQ(db.count(QStringLiteral("get_sales_order")), 0);
}

// A client without value-added services: the check is asked twice when its defaults are
// loaded and each answer shows its box, so a choice shows the box twice (not once more
// when the focus leaves the box the look-up filled), and Check In stays off.
TEST_F(ReceiptPages, AClientWithoutValueAddedServicesIsToldTwiceAChoice)
{
    open();
    scriptedUi().clear();
    const QString said = QStringLiteral("No value added services are set up for client NEWCO.");
    db.on(QStringLiteral("value_add_activity_get"), Response::status(-100, said));
    db.on(QStringLiteral("client_master_field_get"), Response::row({"data_string"}, {"New Client Co"}));
    auto boxes = [](const QString& text) {
        int n = 0;
        for (const auto& m : scriptedUi().messages())
            n += m.prompt == text;
        return n;
    };

    // Chosen in the look-up, then the focus leaves the client box.
    screen->cboClient->setFocus();
    testsupport::scriptedLookups().queueRow({"NEWCO", "New Client Co"});
    emit screen->cboClient->DropDown();
    flushEvents();
    ASSERT_EQ(screen->cboClient->Text(), "NEWCO");
    screen->txtRemarks->setFocus();
    emit screen->cboClient->LostFocus();
    flushEvents();
    EXPECT_EQ(boxes(said), 2) << scriptedUi().prompts().join('\n').toStdString();
    EXPECT_FALSE(screen->bCheckInAllowed);
    EXPECT_FALSE(screen->cmdVAService->isEnabled());

    // Typed and left: twice again.
    scriptedUi().clear();
    const QString said2 = QStringLiteral("No value added services are set up for client NEWCO2.");
    db.on(QStringLiteral("value_add_activity_get"), Response::status(-100, said2));
    screen->cboClient->setText(QStringLiteral("NEWCO2"));
    emit screen->cboClient->LostFocus();
    flushEvents();
    EXPECT_EQ(boxes(said2), 2) << scriptedUi().prompts().join('\n').toStdString();
}

TEST_F(ReceiptPages, ABlankShipmentReadsNothing)
{
    openOnHeader();
    screen->txtBL->setText(QString());
    screen->cboShipment->setText(QString());
    screen->cboShipment_Click();
    screen->cmdClear();
    EXPECT_EQ(db.count(QStringLiteral("tms_shipment_master_get")), 0);
    EXPECT_TRUE(screen->txtBL->Text().isEmpty());
    db.on(QStringLiteral("tms_shipment_master_get"), Response::row({"bl_no", "vessel_flight"}, {"MAEU123456", "MAERSK"}));
    screen->cboShipment->setText(QStringLiteral("IMP0001"));
    screen->cboShipment_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_shipment_master_get")),
              QStringList{QStringLiteral("tms_shipment_master_get  N'DEMO',  N'IMPORT',  N'IMP0001'")});
    EXPECT_EQ(screen->txtBL->Text(), "MAEU123456");
}

} // namespace
