// What the transport order screen sends, as the server receives it: the order read, the
// client's open orders, both saves with every argument at its position, and the
// deletion of an order or a line.

#include "TransportOrderFixture.h"

#include "framework/Globals.h"
#include "shipping/TransportOrder.h"

#include <set>

namespace transporttest {
namespace {

// Every position of both saves is taken by exactly one field (the key and the user
// aside), so no argument goes twice and none is left out.
TEST(TransportOrderRecord, EachSavePositionHasOneField)
{
    std::set<int> order{1, 2, shipping::kOrderSaveArguments};
    std::set<int> details{1, 2};
    for (const shipping::TransportOrderField& f : shipping::transportOrderFields()) {
        if (f.savedBy == shipping::SavedBy::Order)
            EXPECT_TRUE(order.insert(f.position).second) << f.control;
        else if (f.savedBy == shipping::SavedBy::Details)
            EXPECT_TRUE(details.insert(f.position).second) << f.control;
    }
    EXPECT_EQ(order.size(), std::size_t(shipping::kOrderSaveArguments));
    EXPECT_EQ(*order.rbegin(), shipping::kOrderSaveArguments);
    EXPECT_EQ(details.size(), std::size_t(shipping::kDetailsSaveArguments));
    EXPECT_EQ(*details.rbegin(), shipping::kDetailsSaveArguments);
}

TEST_F(TransportOrderTest, OpeningListsTheCurrentClientsOpenOrdersAndChoosingOneReadsIt)
{
    open();
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_transport_order_get")),
              QStringList{"tms_transport_order_get  N'DEMO', 'OPEN'"});
    EXPECT_EQ(combo("cboOrder")->ListCount(), 2);
    EXPECT_EQ(combo("cboOrder")->Text(), "");
    EXPECT_EQ(screen->currentTab(), "HEADER");

    db.clearCalls();
    combo("cboOrder")->setListIndex(0);
    // The choice runs Get, then the tab routine, whose header step runs Get again.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_transport_order_get")),
              QStringList(2, "tms_transport_order_get N'DEMO', NULL,  N'TO00000001'"));
    EXPECT_EQ(text("txtSrcName")->Text(), "Main Warehouse");
    EXPECT_EQ(text("txtDestContact")->Text(), "Siti");
    EXPECT_EQ(c<controls::CheckBox>("chkLaborFlag")->Value(), controls::vbChecked);
    EXPECT_EQ(picker("txtETD")->date(), QDate(2026, 3, 3));
    EXPECT_EQ(combo("cboETATime")->Text(), "14:00");
    EXPECT_EQ(text("txtTotalAmount")->Text(), "500");
    EXPECT_EQ(c<controls::Label>("lblDeliveryType")->Caption(), "Described");
    EXPECT_TRUE(c<controls::CommandButton>("cmdRelease")->isEnabled());
    // The order types stay listed for the next order.
    EXPECT_EQ(combo("cboOrderType")->Text(), "DELIVERY");
    EXPECT_EQ(combo("cboOrderType")->ListCount(), 2);
}

TEST_F(TransportOrderTest, SaveSendsTheOrderThenItsTransportDetails)
{
    openOrder();
    db.on(QStringLiteral("tms_transport_order_update2"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"},
                        {0, "Transport order saved.", "", "TO00000001"}));
    screen->cmdSave();
    const QStringList sent = db.texts();
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent.at(0),
              "tms_transport_order_update2  N'DEMO',  N'TO00000001',  N'DELIVERY',  {d'2026-03-02'},  N'DATA ENTRY', "
              " N'WH01',  N'Main Warehouse',  N'1 Harbour Road',  N'Port Klang',  N'Gate 2',  N'Klang',  N'Selangor', "
              " N'MY',  N'42000',  N'+60 3 1111',  N'Ali',"
              "  N'CUST01',  N'Kedai Maju',  N'3 Jalan Pasar',  N'Kuala Lumpur',  N'Lot 4',  N'KL',  N'WP',  N'MY', "
              " N'55100',  N'+60 3 2222',  N'Siti',  N'JOHN'");
    // No user among the transport details, and no blank between the name and the first
    // argument's own.
    EXPECT_EQ(sent.at(1),
              "tms_transport_order_instruction_update N'DEMO',  N'TO00000001',  N'PO-7781',  N'ROAD',  N'WXY 1234', "
              " N'DHL',  N'MV Star',  N'V12',  N'BL-1',  N'MYR',  N'23412345678',  N'HAWB-1',  {d'2026-03-03'}, "
              " {d'2026-03-04'},  N'09:00',  N'14:00',  N'Call first',  N'LR-1',  N'UR-1',  N'STANDARD',  N'HIGH', "
              " N'Y'");
    EXPECT_EQ(db.calls().at(1).command, true);
    EXPECT_EQ(prompts().value(0), "Transport order saved.");
    EXPECT_EQ(lastStyle(), platform::vbInformation);
    // The saved order is chosen again in the list, which reads it back.
    EXPECT_EQ(combo("cboOrder")->ListIndex(), 0);
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_transport_order_get")).size(), 2);
}

TEST_F(TransportOrderTest, DeleteSendsTheOrderOrTheLineOfTheDetailTab)
{
    struct Case {
        const char* tab;
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"HEADER", "", "tms_transport_order_delete  N'DEMO',  N'TO00000001',  N'JOHN'"},
        {"DETAIL", "3", "tms_transport_order_delete  N'DEMO',  N'TO00000001',  N'JOHN',  N'3'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tab);
        openOrder();
        showTab(k.tab);
        text("txtLineNo")->setText(QString::fromLatin1(k.line));
        db.clearCalls();
        testsupport::scriptedUi().queueAnswer(platform::vbYes);
        screen->cmdDelete();
        EXPECT_EQ(db.textsTo(QStringLiteral("tms_transport_order_delete")), QStringList{k.expected});
        EXPECT_EQ(testsupport::scriptedUi().messages().value(0).style,
                  platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        EXPECT_EQ(prompts().value(1), "Transport order deleted.");
        screen->Unload();
        flushEvents();
    }
}

TEST_F(TransportOrderTest, EachLookUpAsksWithItsSearchValues)
{
    struct Case {
        const char* box;
        const char* kind;
        QStringList values; // search values 1 to 4
    };
    const Case cases[] = {
        {"cboCarrier", "ENTITY", {"DH", "CARRIER", "CLERK", ""}},
        {"cboShipMode", "PARAMETER", {"SHIP MODE", "DH", "CLERK", ""}},
        {"cboCurrency", "PARAMETER", {"CURRENCY", "DH", "CLERK", ""}},
        {"cboTruck", "EQUIPMENT", {"TRUCK", "DH", "", ""}},
        {"cboDeliveryType", "PARAMETER", {"DELIVERYTYPE", "", "CLERK", ""}},
        {"cboDeliveryPriority", "PARAMETER", {"DELIVERYPRIORITY", "", "CLERK", ""}},
        {"cboETDTime", "TIME_INTERVAL", {"", "%", "", ""}},
        {"cboETATime", "TIME_INTERVAL", {"", "%", "", ""}},
        {"cboSrcCode", "LOAD_UNLOAD", {"DEMO", "DH%", "", ""}},
        {"cboDestCode", "LOAD_UNLOAD", {"DEMO", "DH%", "", ""}},
        {"cboOrder", "TRANSPORT", {"DEMO", "DH", "OPEN", ""}},
    };
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        controls::ComboBox* box = combo(k.box);
        if (box->Style() != 2)
            box->setText(QStringLiteral("DH"));
        testsupport::scriptedLookups().queueCancel();
        box->showPopup();
        flushEvents();
        const testsupport::LookupRequest request = testsupport::scriptedLookups().lastRequest();
        EXPECT_EQ(request.kind(), k.kind);
        EXPECT_EQ(request.searchOption.mid(1, 4), k.values);
    }

    // A chosen delivery type or priority shows its description beside it.
    testsupport::scriptedLookups().queueRow({"EXPRESS", "Express delivery"});
    combo("cboDeliveryType")->showPopup();
    flushEvents();
    EXPECT_EQ(combo("cboDeliveryType")->Text(), "EXPRESS");
    EXPECT_EQ(c<controls::Label>("lblDeliveryType")->Caption(), "Described");
}

} // namespace
} // namespace transporttest
