// A goods receipt walked as a user walks it, in the main window over the demo
// installation with ADMIN signed on: "Receipt Check In" opened from the menu tree, a new
// receipt for DEMO (type NORMAL, location assignment MANUAL, WH01) saved with the
// server's number, two lines received by pallet at two empty locations and one by item,
// and Check In: the receipt is closed and its pallets are stock at their locations. Keys
// and clicks go to the real widgets; the screens are kept as screenshots
// (tests/receiving/artifacts in the build).

#include "controls/Tag.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "receiving/frmReceipt.h"
#include "reports/ReportClass.h"
#include "tests/support/CupsServer.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/Widgets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>

void torveka_register_receiving();

namespace receiptwalk {

using testsupport::settle;

class ReceiptEndToEnd : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_receiving();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }
    void shot(const char* name) const
    {
        const QString folder = QStringLiteral(TORVEKA_RECEIVING_ARTIFACTS);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().toImage().save(file));
        std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }

    // A line: the item typed and left with Tab, the quantity and the location typed, F8.
    void receiveLine(receiving::frmReceipt* s, const char* item, const char* qty, const char* location)
    {
        if (item) {
            typeInto(s, "cboItemNo", QString::fromLatin1(item));
            press(s, Qt::Key_Tab);
        }
        s->txtQty2->setText(QString());
        typeInto(s, "txtQty2", QString::fromLatin1(qty));
        s->cboLocation->setText(QString());
        typeInto(s, "cboLocation", QString::fromLatin1(location));
        press(s, Qt::Key_Tab);
        press(s, Qt::Key_F8);
    }

    // Receipt Check In opened, `receipt` typed and got, its details page shown.
    receiving::frmReceipt* receiptDetails(const QString& receipt)
    {
        auto* s = qobject_cast<receiving::frmReceipt*>(
            openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
        if (!s)
            return nullptr;
        typeInto(s, "cboReceiptNo", receipt);
        press(s, Qt::Key_F7);
        EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY") << ui().prompts().join('\n').toStdString();
        clickTab(s, "tabPage", "DETAIL");
        return s;
    }

    // The text of the last print-out (no printer here, so a PDF).
    QString printedText() const { return lastPrintout(work.path()); }

    QTemporaryDir work;

    // The receipt type chosen with the arrow keys (set directly when it lies above the
    // one shown: the key would wrap nothing).
    void chooseReceiptType(receiving::frmReceipt* s, const QString& type)
    {
        const int from = s->cboReceiptType->ListIndex();
        const int to = Find_List_Index(type, s->cboReceiptType, false);
        ASSERT_GE(to, 0) << type.toStdString();
        if (to > from)
            arrowDown(s, "cboReceiptType", to - from);
        else
            s->cboReceiptType->setListIndex(to);
        ASSERT_EQ(s->cboReceiptType->Text(), type);
    }

    // What a stored header holds of an import shipment: "B/L|vessel|ETA|container|shipment".
    QString shipmentFields(const QString& receipt)
    {
        const platform::ResultTable t = installation_->query(
            "SELECT bl_no, vessel, eta, container, shipment_no FROM receipt_header WHERE client = 'DEMO'"
            " AND receipt_no = ?1",
            {receipt});
        QStringList fields;
        for (const QVariant& v : t.rows.value(0))
            fields << v.toString();
        return fields.join(u'|');
    }

    // The stock of a location: "item qty status pallet" per row.
    QStringList stockAt(const QString& location)
    {
        QStringList rows;
        for (const QVariantList& r : installation_
                                         ->query("SELECT item, qty, stock_status, pallet FROM stock"
                                                 " WHERE warehouse = 'WH01' AND location = ?1 ORDER BY pallet",
                                                 {location})
                                         .rows)
            rows << QStringLiteral("%1 %2 %3").arg(r.value(0).toString(), QString::number(r.value(1).toDouble()),
                                                   r.value(2).toString());
        return rows;
    }
};

TEST_P(ReceiptEndToEnd, NewReceiptTwoPalletsOneItemLineAndCheckIn)
{
    const QString stockCall = QStringLiteral("exec compute_item_stock2 N'DEMO', N'ITEM003'");
    const double before = server(stockCall, QStringLiteral("qty_avail")).toDouble();
    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(s->cboWarehouse->Text(), "WH01");
    EXPECT_EQ(s->cboReceiptType->Text(), "NORMAL");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_FALSE(s->cmdCheckIn->isEnabled()) << "no receipt number yet";

    // ---- the header: manual put-away, saved as a new receipt
    arrowDown(s, "cboLocAssign");
    EXPECT_EQ(s->cboLocAssign->Text(), "MANUAL");
    EXPECT_EQ(s->cboOperator->Text(), "ADMIN");
    typeInto(s, "txtRemarks", QStringLiteral("Walk-in delivery"));
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().contains("Update NEW receipt?"));
    const QString receipt = s->cboReceiptNo->Text();
    ASSERT_FALSE(receipt.isEmpty()) << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(server("get_receipt_master N'DEMO', N'" + receipt + "', NULL", "loc_assign_flag"), "MANUAL");
    EXPECT_EQ(shipmentFields(receipt), "||||") << "no shipment chosen: no other shipment's details stored";
    EXPECT_EQ(s->txtBL->Text(), "");
    EXPECT_FALSE(s->cboClient->isEnabled());
    shot("receipt-1-header.png");

    // ---- the lines: two pallets at two empty locations, then one line by item
    clickTab(s, "tabPage", "DETAIL");
    ASSERT_EQ(s->sCurrentTab, "DETAIL") << ui().prompts().join('\n').toStdString();
    receiveLine(s, "ITEM003", "40", "A-01-03-1");
    EXPECT_EQ(s->Grid->Rows(), 2) << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(s->cboItemNo->Text(), "ITEM003") << "the item stays for the next pallet";
    const QString firstPallet = s->cboPallet->Text();
    EXPECT_FALSE(firstPallet.isEmpty());

    clickButton(s, "cmdPallet");
    EXPECT_NE(s->cboPallet->Text(), firstPallet) << "New gives the next pallet";
    receiveLine(s, nullptr, "20", "A-01-04-1");
    EXPECT_EQ(s->Grid->Rows(), 3);

    clickTab(s, "tabInputMethod", "ITEM");
    EXPECT_EQ(s->nInputMethod, 2);
    EXPECT_EQ(s->cboPallet->Text(), "");
    receiveLine(s, nullptr, "30", "A-02-04-1");
    EXPECT_EQ(s->Grid->Rows(), 4) << ui().prompts().join('\n').toStdString();
    shot("receipt-2-lines.png");
    EXPECT_TRUE(s->cmdCheckIn->isEnabled());

    // ---- Check In: the manual road books the stock and closes the receipt
    ui().clear();
    ui().queueAnswer(platform::vbYes); // "Receipt detail entry completed?"
    clickButton(s, "cmdCheckIn");
    EXPECT_EQ(ui().prompts().value(0), "Receipt detail entry completed?");
    EXPECT_TRUE(ui().prompts().value(1).startsWith("Receipt " + receipt + " checked in."))
        << ui().prompts().join('\n').toStdString();
    // The client's confirmation file at put-away goes out without a word more.
    EXPECT_EQ(ui().prompts().size(), 2) << ui().prompts().join('\n').toStdString();
    const QStringList confirmations =
        QDir(work.filePath(QStringLiteral("EXPORT"))).entryList({QStringLiteral("PUTAWAY*.CSV")}, QDir::Files);
    ASSERT_EQ(confirmations.size(), 1);
    QFile confirmation(work.filePath(QStringLiteral("EXPORT/") + confirmations.first()));
    ASSERT_TRUE(confirmation.open(QIODevice::ReadOnly));
    EXPECT_TRUE(confirmation.readAll().startsWith("\"RC\",\"DEMO\",\"" + receipt.toLatin1() + "\",\"ITEM003\",\"90\""));
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");
    EXPECT_FALSE(s->cmdCheckIn->isEnabled());
    shot("receipt-3-checked-in.png");

    EXPECT_EQ(stockAt(QStringLiteral("A-01-03-1")), QStringList{"ITEM003 40 AVAILABLE"});
    EXPECT_EQ(stockAt(QStringLiteral("A-01-04-1")), QStringList{"ITEM003 20 AVAILABLE"});
    EXPECT_EQ(stockAt(QStringLiteral("A-02-04-1")), QStringList{"ITEM003 30 AVAILABLE"});
    EXPECT_EQ(server(stockCall, QStringLiteral("qty_avail")).toDouble(), before + 90) << "the stock the getters read";
    // The location look-up of the stock screens finds the pallets where they now stand.
    EXPECT_EQ(server("get_exist_pallet_location N'WH01', N'" + firstPallet + "0'", "Location"), "A-01-03-1");
}

// The header's sales order brings its customer; the details page waits while the
// client's stock take is counted (the count screens open and close it) and while a zone
// of the warehouse has no locations, and opens once both are over.
TEST_P(ReceiptEndToEnd, TheDetailsPageWaitsForTheStocktakeAndForZonesWithLocations)
{
    const platform::ResultTable waiting = installation_->query(
        "SELECT sales_order, customer FROM sales_order WHERE client = 'DEMO' AND status = 'WAITING'"
        " AND customer IS NOT NULL ORDER BY sales_order LIMIT 1");
    ASSERT_EQ(waiting.rows.size(), 1);
    const QString order = waiting.rows.first().value(0).toString();
    const QString customer = waiting.rows.first().value(1).toString();

    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    chooseReceiptType(s, QStringLiteral("RETURNS"));
    if (HasFatalFailure())
        return;
    answerLookUp(order);
    dropDown(s, "cboSalesOrder");
    EXPECT_EQ(s->cboSalesOrder->Text(), order);
    EXPECT_EQ(s->cboCustomer->Text(), customer) << "the order's customer";
    EXPECT_FALSE(s->txtCustomer->Text().isEmpty());
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(s, Qt::Key_F8);
    const QString receipt = s->cboReceiptNo->Text();
    ASSERT_FALSE(receipt.isEmpty()) << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(server("get_receipt_master N'DEMO', N'" + receipt + "', NULL", "Customer"), customer);

    // A stock take of the client opens (as its set-up screen sends it): no goods come in.
    const QString count = server("create_stocktake2 N'DEMO', NULL, N'ITEM001', NULL, NULL, NULL, NULL, N'WH01', NULL,"
                                 " NULL, N'ADMIN', NULL, N'N'",
                                 "stocktake_ref");
    ASSERT_TRUE(count.startsWith(QLatin1String("ST"))) << count.toStdString();
    ui().clear();
    clickTab(s, "tabPage", "DETAIL");
    EXPECT_EQ(ui().prompts(), QStringList{QString::fromUtf8("Stock Count in Progress.\r\r \u2022 Receipt Check in not allowed")});
    EXPECT_EQ(s->sCurrentTab, "HEADER");
    shot("receipt-stock-count-in-progress.png");
    EXPECT_EQ(server("cancel_stocktake N'DEMO', N'" + count + "', N'ADMIN'", "sqlstatus"), "0");

    // A zone of the warehouse without locations: the system put-away could not place goods.
    ASSERT_TRUE(installation_->exec("INSERT INTO zone (warehouse, zone, description, zone_type)"
                                    " VALUES ('WH01', 'Z9', 'New racks', 'STORAGE')"));
    ui().clear();
    clickTab(s, "tabPage", "DETAIL");
    ASSERT_EQ(ui().prompts().size(), 2) << ui().prompts().join('\n').toStdString();
    EXPECT_TRUE(ui().prompts().at(0).startsWith(QLatin1String("Following Zones have not being assigned locations  - Z9")));
    EXPECT_EQ(ui().prompts().at(1), "Receipt into specified warehouse not allowed");
    EXPECT_EQ(s->sCurrentTab, "HEADER");
    ASSERT_TRUE(installation_->exec("DELETE FROM zone WHERE warehouse = 'WH01' AND zone = 'Z9'"));

    ui().clear();
    clickTab(s, "tabPage", "DETAIL");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(s->sCurrentTab, "DETAIL");
    EXPECT_TRUE(s->cboLinePO->isEnabled()) << "no master purchase order";
    // The quantity takes digits only.
    typeInto(s, "txtQty2", QStringLiteral("2x5"));
    EXPECT_EQ(s->txtQty2->Text(), "25");
}

// The attribute box of `code` among the boxes shown.
controls::TextBox* attributeBox(receiving::frmReceipt* s, const char* code)
{
    for (controls::TextBox* box : s->txtParam)
        if (controls::tag(box) == QLatin1String(code) && !box->isHidden())
            return box;
    return nullptr;
}

TEST_P(ReceiptEndToEnd, NoticeReleasedThenReceivedAndConfirmedForPutaway)
{
    // ---- the notice: header, two lines with lot and expiry, release
    auto* asn = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuASN"), QStringLiteral("frmReceipt")));
    ASSERT_NE(asn, nullptr);
    EXPECT_EQ(asn->txtStatus->Text(), "ASN ENTRY");
    EXPECT_EQ(asn->sCurrentTab, "HEADER");
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(asn, Qt::Key_F8);
    const QString notice = asn->cboReceiptNo->Text();
    ASSERT_FALSE(notice.isEmpty()) << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(asn->txtStatus->Text(), "ASN ENTRY");
    EXPECT_EQ(shipmentFields(notice), "||||");

    clickTab(asn, "tabPage", "ASN");
    ASSERT_EQ(asn->sCurrentTab, "ASN");
    struct NoticeLine {
        const char* item;
        const char* qty;
        const char* lot;
        const char* expiry;
    };
    for (const NoticeLine& l : {NoticeLine{"ITEM001", "100", "LOT-A", "2027-06-30"},
                                NoticeLine{"ITEM002", "50", "LOT-B", "2027-09-30"}}) {
        asn->cboASNItemNo->setText(QString());
        typeInto(asn, "cboASNItemNo", QString::fromLatin1(l.item));
        press(asn, Qt::Key_Tab);
        typeInto(asn, "txtASNQty", QString::fromLatin1(l.qty));
        controls::TextBox* lot = attributeBox(asn, "LOT_NO");
        controls::TextBox* expiry = attributeBox(asn, "EXPIRY_DATE");
        ASSERT_TRUE(lot && expiry) << l.item << " shows lot and expiry boxes";
        QTest::keyClicks(lot->editor(), QString::fromLatin1(l.lot).toLower());
        QTest::keyClicks(expiry->editor(), QString::fromLatin1(l.expiry));
        EXPECT_EQ(lot->Text(), QString::fromLatin1(l.lot)) << "typed in capitals";
        press(asn, Qt::Key_F8);
    }
    EXPECT_EQ(asn->grdASN->Rows(), 3) << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(server("receipt_asn_get N'DEMO', N'" + notice + "', 2", "Lot_No"), "LOT-B");
    ui().queueAnswer(platform::vbYes); // "ASN detail entry completed?"
    clickButton(asn, "cmdASNRelease");
    EXPECT_EQ(asn->txtStatus->Text(), "DATA ENTRY");
    shot("notice-1-released.png");
    asn->Unload();
    settle();

    // ---- the receipt: Get the notice, receive its lines on two pallets, Check In
    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    typeInto(s, "cboReceiptNo", notice);
    press(s, Qt::Key_F7);
    EXPECT_EQ(s->lblASN->Caption(), "Y");
    EXPECT_EQ(s->cboLocAssign->Text(), "SYSTEM");
    clickTab(s, "tabPage", "DETAIL");
    ASSERT_EQ(s->sCurrentTab, "DETAIL") << ui().prompts().join('\n').toStdString();
    for (const char* item : {"ITEM001", "ITEM002"}) {
        s->cboItemNo->setText(QString());
        typeInto(s, "cboItemNo", QString::fromLatin1(item));
        press(s, Qt::Key_Tab);
        s->cboLocation->setText(QString());
        s->cboPallet->setText(QString());
        typeInto(s, "txtQty2", QStringLiteral("10"));
        press(s, Qt::Key_F8);
    }
    EXPECT_EQ(s->Grid->Rows(), 3) << ui().prompts().join('\n').toStdString();
    ui().clear();
    ui().queueAnswer(platform::vbYes); // "Receipt detail entry completed?"
    ui().queueAnswer(platform::vbYes); // "Confirm Receipt for PUTAWAY?"
    clickButton(s, "cmdCheckIn");
    EXPECT_TRUE(ui().prompts().value(1).startsWith("Confirm Receipt for PUTAWAY?"))
        << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(s->txtStatus->Text(), "WAITING");
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
                                    " WHERE w.receipt_no = ?1 AND w.task_type = 'S' AND w.status = 'UNASSIGNED'",
                                    {notice})
                  .toInt(),
              2)
        << "its put-away works order in the work pool, one task per pallet";
    shot("notice-2-confirmed.png");

    // ---- Print: a receipt past entry prints its goods-received note without a question
    ui().clear();
    press(s, Qt::Key_F10);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains(QStringLiteral("Goods Received Note"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Receipt: ") + notice)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("ITEM002"))) << printed.toStdString();
}

// The demo's notices are released from the notice screen as a clerk releases his own:
// each shows its lines and goes to DATA ENTRY for the receipt screen.
TEST_P(ReceiptEndToEnd, TheDemoNoticesAreReleased)
{
    auto* asn = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuASN"), QStringLiteral("frmReceipt")));
    ASSERT_NE(asn, nullptr);
    for (const char* notice : {"RC00000101", "RC00000102", "RC00000950"}) {
        SCOPED_TRACE(notice);
        ui().clear();
        press(asn, Qt::Key_F6); // the notice shown before goes, and its number box opens
        typeInto(asn, "cboReceiptNo", QString::fromLatin1(notice));
        ui().clear();
        press(asn, Qt::Key_F7);
        ASSERT_EQ(asn->txtStatus->Text(), "ASN ENTRY") << ui().prompts().join('\n').toStdString();
        clickTab(asn, "tabPage", "ASN");
        ASSERT_EQ(asn->sCurrentTab, "ASN") << ui().prompts().join('\n').toStdString();
        EXPECT_GT(asn->grdASN->Rows(), 1) << "the notice's lines";
        ui().clear();
        ui().queueAnswer(platform::vbYes); // "ASN detail entry completed?"
        clickButton(asn, "cmdASNRelease");
        EXPECT_EQ(asn->txtStatus->Text(), "DATA ENTRY") << ui().prompts().join('\n').toStdString();
        EXPECT_TRUE(ui().prompts().value(1).startsWith(
            QStringLiteral("ASN %1 released to the warehouse.").arg(QLatin1String(notice))))
            << ui().prompts().join('\n').toStdString();
        clickTab(asn, "tabPage", "HEADER");
    }
}

TEST_P(ReceiptEndToEnd, CrossDockReceiptForACustomer)
{
    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    const int from = s->cboReceiptType->ListIndex();
    const int to = Find_List_Index(QStringLiteral("XDOCK-D"), s->cboReceiptType, false);
    ASSERT_GT(to, from);
    arrowDown(s, "cboReceiptType", to - from);
    EXPECT_EQ(s->cboReceiptType->Text(), "XDOCK-D");
    EXPECT_FALSE(s->cboLocAssign->isEnabled());
    typeInto(s, "cboCustomer", QStringLiteral("CUST01"));
    press(s, Qt::Key_Tab);
    EXPECT_EQ(s->txtCustomer->Text(), "Kedai Runcit Maju");
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(s, Qt::Key_F8);
    const QString receipt = s->cboReceiptNo->Text();
    ASSERT_FALSE(receipt.isEmpty()) << ui().prompts().join('\n').toStdString();

    clickTab(s, "tabPage", "DETAIL");
    receiveLine(s, "ITEM005", "3", "A-02-05-2");
    EXPECT_EQ(s->Grid->Rows(), 2) << ui().prompts().join('\n').toStdString();
    ui().clear();
    ui().queueAnswer(platform::vbYes); // "Receipt detail entry completed?"
    clickButton(s, "cmdCheckIn");
    EXPECT_TRUE(ui().prompts().value(1).startsWith("Receipt " + receipt + " cross-docked."))
        << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");
    EXPECT_EQ(stockAt(QStringLiteral("A-02-05-2")), QStringList{"ITEM005 3 PICKED"});
}

// Break bulk on a cross-dock receipt: the support user packs part of a received quantity
// onto a customer's pallet for the customer's released order; the rest stays on the
// receipt's own pallet.
TEST_P(ReceiptEndToEnd, CrossDockBreakBulkOntoACustomersPallet)
{
    ASSERT_TRUE(installation_->exec("INSERT INTO sales_order (client, sales_order, customer, status)"
                                    " VALUES ('DEMO', 'SO-BB-9', 'CUST01', 'WAITING')"));
    ASSERT_TRUE(installation_->exec("INSERT INTO sales_order_line (client, sales_order, line_no, item_no, input_uom,"
                                    " input_qty, line_status) VALUES ('DEMO', 'SO-BB-9', 1, 'ITEM005', 'CTN', 2, 'WAITING')"));
    // Break bulk is the support user's: the support user works on the screen from here.
    ASSERT_TRUE(installation_->exec("INSERT INTO app_user (user_id, user_name, user_group, language)"
                                    " VALUES ('TORVEKA1', 'Support', 'SYSADMIN', 'TORVEKA')"
                                    " ON CONFLICT (user_id) DO UPDATE SET user_group = 'SYSADMIN'"));
    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    signOnAs(QStringLiteral("TORVEKA1"));
    chooseReceiptType(s, QStringLiteral("XDOCK-B"));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(s->cmdBreakBulk->isVisible());
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(s, Qt::Key_F8);
    const QString receipt = s->cboReceiptNo->Text();
    ASSERT_FALSE(receipt.isEmpty()) << ui().prompts().join('\n').toStdString();

    clickTab(s, "tabPage", "DETAIL");
    typeInto(s, "cboItemNo", QStringLiteral("ITEM005"));
    press(s, Qt::Key_Tab);
    s->txtQty2->setText(QString());
    typeInto(s, "txtQty2", QStringLiteral("5"));
    typeInto(s, "cboLocation", QStringLiteral("A-02-05-2"));
    clickButton(s, "cmdBreakBulk");
    ASSERT_FALSE(s->fraSalesOrder->isHidden());
    EXPECT_FALSE(s->fraDetail->isEnabled());
    int row = 0;
    for (int r = 1; r < s->grdSalesOrder->Rows(); ++r)
        if (s->grdSalesOrder->TextMatrix(r, 1) == u"SO-BB-9")
            row = r;
    ASSERT_GT(row, 0) << "the released order's requirement is listed";
    clickRow(s->grdSalesOrder, row);
    EXPECT_EQ(s->txtSOCustomer->Text(), "CUST01");
    EXPECT_EQ(s->txtSOPackedQty->Text(), "2") << "the requirement proposed";
    clickButton(s, "cmdCustomerPallet");
    const QString customerPallet = s->txtSOPallet->Text();
    ASSERT_FALSE(customerPallet.isEmpty());
    clickButton(s, "cmdSOUpdate");
    EXPECT_EQ(s->grdSalesOrder->TextMatrix(row, 4), customerPallet);
    shot("receipt-break-bulk.png");
    ui().clear();
    clickButton(s, "cmdBreakBulk");
    EXPECT_TRUE(s->fraSalesOrder->isHidden()) << ui().prompts().join('\n').toStdString();
    EXPECT_TRUE(s->fraDetail->isEnabled());
    EXPECT_EQ(s->Grid->Rows(), 3) << "two lines: the customer's and the rest";

    QStringList lines;
    for (const QVariantList& r :
         installation_
             ->query("SELECT pallet_no, input_qty, COALESCE(sales_order, '-') FROM receipt_detail"
                     " WHERE client = 'DEMO' AND receipt_no = ?1 ORDER BY line_no",
                     {receipt})
             .rows)
        lines << QStringLiteral("%1 %2 %3").arg(r.value(0).toString(), QString::number(r.value(1).toDouble()),
                                                r.value(2).toString());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], customerPallet + "0 2 SO-BB-9") << "the customer's pallet, stored with the suffix";
    EXPECT_TRUE(lines[1].endsWith("0 3 -")) << lines[1].toStdString();
}

// Pallet labels of a receipt with lines by each method: the GRN label report (a PDF
// here), the label file handed to the shipped print script (run against a CUPS raw
// queue of the test's own), and labels printed directly on that queue; then the
// purchase-order lines pop-up: a chosen line fills the entry, Convert To Receipt adds
// the order's lines.
TEST_P(ReceiptEndToEnd, PalletLabelsAndThePurchaseOrderLines)
{
    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(s, Qt::Key_F8);
    const QString receipt = s->cboReceiptNo->Text();
    ASSERT_FALSE(receipt.isEmpty()) << ui().prompts().join('\n').toStdString();
    clickTab(s, "tabPage", "DETAIL");
    receiveLine(s, "ITEM003", "40", "A-01-03-1");
    ASSERT_EQ(s->Grid->Rows(), 2) << ui().prompts().join('\n').toStdString();
    const QString pallet = s->Grid->TextMatrix(1, 3);

    // ---- the report method (the demo's PRINT_LABEL_METHOD is blank)
    ui().clear();
    clickButton(s, "cmdLabel");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join('\n').toStdString();
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains(receipt)) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Basmati Rice 5kg")) << printed.toStdString();

    // ---- FILEPRINT: the label file and the print command with file and printer
    const QString script = QStringLiteral(TORVEKA_REPORTS_DIR) + QStringLiteral("/../Scripts/printfile.sh");
    ASSERT_TRUE(installation_->exec("UPDATE system_config SET cfg_value = 'FILEPRINT' WHERE cfg_code = 'PRINT_LABEL_METHOD'"));
    ASSERT_TRUE(installation_->exec("UPDATE system_config SET cfg_value = ?1 WHERE cfg_code = 'PRINTFILE_COMMAND'",
                                    {QDir::cleanPath(script)}));
    ui().clear();
    clickButton(s, "cmdLabel");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join('\n').toStdString();
    ASSERT_EQ(ui().startedPrograms().size(), 1);
    const auto started = ui().startedPrograms().first();
    const QString file = work.filePath(QStringLiteral("Label/") + receipt + QStringLiteral(".CSV"));
    EXPECT_EQ(started.program, QDir::cleanPath(script));
    EXPECT_EQ(started.arguments, QStringList({file, "LABEL"}));
    QFile labelFile(file);
    ASSERT_TRUE(labelFile.open(QIODevice::ReadOnly));
    const QByteArray labels = labelFile.readAll();
    EXPECT_TRUE(labels.startsWith("^XA")) << labels.constData();
    EXPECT_TRUE(labels.contains("^FD" + pallet.toLatin1() + "^FS")) << labels.constData();
    EXPECT_TRUE(labels.endsWith("^XZ\r\n"));

    testsupport::CupsServer cups({{QStringLiteral("LABEL"), testsupport::CupsServer::QueueKind::Raw}});
    if (cups.started()) {
        // The shipped script run as the program starts it: the file goes raw to the queue.
        QProcess run;
        run.start(started.program, started.arguments);
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
        ASSERT_TRUE(cups.waitUntilIdle());
        EXPECT_EQ(cups.printed(QStringLiteral("LABEL")), QList<QByteArray>{labels});

        // DIRECT: the same labels as one job on the configured label printer.
        platform::report::setInstalledPrintersForTests(std::nullopt);
        ASSERT_TRUE(installation_->exec("UPDATE system_config SET cfg_value = 'DIRECT' WHERE cfg_code = 'PRINT_LABEL_METHOD'"));
        ui().clear();
        clickButton(s, "cmdLabel");
        EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join('\n').toStdString();
        ASSERT_TRUE(cups.waitUntilIdle());
        EXPECT_EQ(cups.jobs(QStringLiteral("LABEL")).completed, 2);
        // The same label text as the file's line (the file ends each line with CR LF).
        EXPECT_EQ(cups.printed(QStringLiteral("LABEL")).value(1).trimmed(), labels.trimmed());
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
    } else {
        std::cout << "No CUPS scheduler here: " << cups.error().toStdString() << std::endl;
    }
    shot("receipt-labels.png");

    // ---- the purchase-order lines pop-up: Select on the order's first line
    s->cboItemNo->setText(QString());
    typeInto(s, "cboItemNo", QStringLiteral("ITEM002"));
    press(s, Qt::Key_Tab);
    s->cboLinePO->setText(QString());
    typeInto(s, "cboLinePO", QStringLiteral("PO00000005"));
    ui().queueModal([this](QWidget* window) {
        auto* grid = c<controls::FlexGrid>(window, "Grid");
        EXPECT_EQ(grid->Rows(), 3) << "the order's two lines";
        clickRow(grid, 1);
        const QString file = QDir(QStringLiteral(TORVEKA_RECEIVING_ARTIFACTS)).filePath(QStringLiteral("receipt-po-lines.png"));
        EXPECT_TRUE(window->grab().toImage().save(file));
        clickButton(window, "cmdSelect");
        return 0;
    });
    clickButton(s, "cmdQueryPO");
    EXPECT_EQ(s->cboItemNo->Text(), "ITEM002");
    EXPECT_EQ(s->cboUOM2->Text(), "EA");
    EXPECT_EQ(s->txtQty2->Text(), "120");
    EXPECT_EQ(s->cboGrade->Text(), "A");
    EXPECT_EQ(s->LineAttributes.value(QStringLiteral("LOT_NO")), "OIL1001");
    controls::TextBox* lot = attributeBox(s, "LOT_NO");
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->Text(), "OIL1001") << "shown where the save reads it";

    // ---- the line taken is the one shown highlighted and marked: with no click, after a
    // click and the arrow keys, by Select or by Enter (line 1 orders 120, line 2 240)
    struct Way {
        const char* what;
        int clicked;                // the line clicked first; 0 for none
        Qt::Key key;                // then this key; Qt::Key_unknown for none
        bool byEnter;               // taken by Enter, else by Select
        int taken;                  // the line shown highlighted and in bold, and taken
        const char* quantity;
    };
    const Way ways[] = {
        {"Select with no click", 0, Qt::Key_unknown, false, 1, "120"},
        {"Enter with no click", 0, Qt::Key_unknown, true, 1, "120"},
        {"a click on line 1, Down, Select", 1, Qt::Key_Down, false, 2, "240"},
        {"a click on line 2, Up, Enter", 2, Qt::Key_Up, true, 1, "120"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        s->txtQty2->setText(QString());
        ui().queueModal([this, &way](QWidget* window) {
            auto* grid = c<controls::FlexGrid>(window, "Grid");
            EXPECT_EQ(grid->Row(), 1) << "the list opens on its first line";
            if (way.clicked > 0)
                clickRow(grid, way.clicked);
            if (way.key != Qt::Key_unknown) {
                grid->setFocus();
                press(window, way.key);
            }
            EXPECT_EQ(grid->Row(), way.taken) << "the line highlighted";
            if (way.clicked > 0)
                for (int row = 1; row < grid->Rows(); ++row)
                    EXPECT_EQ(grid->CellFontBold(row, 1), row == way.taken) << "line " << row << " in bold";
            if (way.byEnter) {
                grid->setFocus();
                press(window, Qt::Key_Return);
            } else {
                clickButton(window, "cmdSelect");
            }
            EXPECT_TRUE(window->isHidden()) << "the line taken closes the list";
            return 0;
        });
        clickButton(s, "cmdQueryPO");
        EXPECT_EQ(s->txtQty2->Text(), way.quantity);
    }

    // ---- Convert To Receipt: the order's lines join the receipt
    ui().clear();
    ui().queueModal([this](QWidget* window) {
        clickButton(window, "cmdImportPO");
        return 0;
    });
    clickButton(s, "cmdQueryPO");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join('\n').toStdString();
    const int lines = installation_->scalar("SELECT count(*) FROM receipt_detail WHERE client = 'DEMO' AND receipt_no = ?1",
                                            {receipt})
                          .toInt();
    EXPECT_GE(lines, 3);
    EXPECT_EQ(s->Grid->Rows(), lines + 1) << "the grid shows the converted lines";
    EXPECT_EQ(installation_
                  ->scalar("SELECT count(DISTINCT item_no) FROM receipt_detail WHERE receipt_no = ?1"
                           " AND client_po_no = 'PO00000005'",
                           {receipt})
                  .toInt(),
              2);
    shot("receipt-po-converted.png");
}

// The demo receipt's lot-tracked line scanned with qualified barcodes (item and quantity,
// then the lot) and posted; its carton labels printed; the costing page of the same
// receipt with a service charge, posted; a new receipt nullified.
TEST_P(ReceiptEndToEnd, ScansCartonLabelsCostingAndNullify)
{
    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    typeInto(s, "cboReceiptNo", QStringLiteral("RC00000201"));
    press(s, Qt::Key_F7);
    ASSERT_EQ(s->txtStatus->Text(), "DATA ENTRY") << ui().prompts().join('\n').toStdString();
    clickTab(s, "tabPage", "DETAIL");
    ASSERT_GE(s->Grid->Rows(), 5);
    clickRow(s->Grid, 1);
    ASSERT_EQ(s->txtLineNo->Text(), "1");
    ASSERT_EQ(s->cboPallet->Text(), "P00000201");

    // ---- Qualified Barcode: item and quantity, then the lot, batch and dates the item tracks; Post
    ui().clear();
    ui().queueModal([this](QWidget* window) {
        auto* grid = c<controls::FlexGrid>(window, "Grid");
        auto* barcode = c<controls::TextBox>(window, "txtBarcode");
        QTest::keyClicks(barcode->editor(), "[01]item001[30]12");
        QTest::keyClick(barcode->editor(), Qt::Key_Return);
        settle();
        EXPECT_EQ(grid->Rows(), 1) << "the reading waits for the lot";
        QTest::keyClicks(barcode->editor(), "[10]lot2699[21]b2699[17]2028-06-30[11]2026-12-01");
        QTest::keyClick(barcode->editor(), Qt::Key_Return);
        settle();
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_EQ(grid->TextMatrix(1, 9), "LOT2699");
        const QString file = QDir(QStringLiteral(TORVEKA_RECEIVING_ARTIFACTS)).filePath(QStringLiteral("receipt-scan.png"));
        EXPECT_TRUE(window->grab().toImage().save(file));
        clickButton(window, "cmdProcess");
        return 0;
    });
    clickButton(s, "cmdQbarcode");
    EXPECT_EQ(ui().prompts().value(0).section(u'\r', 0, 0), "1 scan posted.") << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(installation_->scalar("SELECT input_qty FROM receipt_detail WHERE receipt_no = 'RC00000201' AND line_no = 1").toString(),
              "132");
    EXPECT_EQ(installation_->scalar("SELECT lot_no FROM receipt_detail WHERE receipt_no = 'RC00000201' AND line_no = 1").toString(),
              "LOT2699");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY") << "the receipt is loaded again";
    // The line's boxes show the line as the scan left it, so Save keeps the scan.
    EXPECT_EQ(s->txtLineNo->Text(), "1");
    EXPECT_EQ(s->txtQty2->Text(), "132");
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(installation_->scalar("SELECT input_qty FROM receipt_detail WHERE receipt_no = 'RC00000201' AND line_no = 1").toString(),
              "132") << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(installation_->scalar("SELECT lot_no FROM receipt_detail WHERE receipt_no = 'RC00000201' AND line_no = 1").toString(),
              "LOT2699");
    EXPECT_EQ(installation_->scalar("SELECT batch_no FROM receipt_detail WHERE receipt_no = 'RC00000201' AND line_no = 1").toString(),
              "B2699");

    // ---- Print Carton Label: the labels generated, all printed
    ui().clear();
    ui().queueModal([this](QWidget* window) {
        // 132, 60, 200 and 240 in cartons of 24: 6 + 3 + 9 + 10.
        EXPECT_EQ(c<controls::FlexGrid>(window, "grdLabel")->Rows(), 29);
        clickButton(window, "cmdCartonLabel");
        return 0;
    });
    clickButton(s, "cmdReceiptCartonLabel");
    const QString labels = printedText();
    EXPECT_TRUE(labels.contains("RC00000201-0001")) << labels.toStdString() << ui().prompts().join('\n').toStdString();
    EXPECT_TRUE(labels.contains("P00000201")) << labels.toStdString();
    s->Unload();
    settle();

    // ---- the costing page: product lines made, a freight charge in USD, Post Costing
    auto* k = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuReceiptCosting"), QStringLiteral("frmReceipt")));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(installation_->exec("UPDATE receipt_detail SET currency = 'MYR', unit_cost = 2 WHERE receipt_no = 'RC00000201'"));
    typeInto(k, "cboReceiptNo", QStringLiteral("RC00000201"));
    press(k, Qt::Key_F7);
    clickTab(k, "tabPage", "COSTING");
    ASSERT_EQ(k->grdCosting->Rows(), 5) << ui().prompts().join('\n').toStdString();
    answerLookUp(QStringLiteral("FREIGHT"));
    dropDown(k, "cbotxtCostID");
    EXPECT_EQ(k->cbotxtCostID->Text(), "FREIGHT");
    EXPECT_EQ(k->txtCostQty->Text(), "1");
    answerLookUp(QStringLiteral("USD"));
    dropDown(k, "cboInvoiceCurrency");
    EXPECT_EQ(k->txtExchangeRate->Text(), "4.4");
    typeInto(k, "txtUnitCost", QStringLiteral("25"));
    ui().clear();
    press(k, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join('\n').toStdString();
    ASSERT_EQ(k->grdCosting->Rows(), 6);
    // 632 units at 2 MYR; 25 USD at 4.4; (1264 + 110) / 1264.
    EXPECT_EQ(k->txtInvoiceTotal->Text(), "1264");
    EXPECT_EQ(k->txtServiceTotal->Text(), "110");
    EXPECT_EQ(k->txtLCF->Text(), "1.087");
    ui().queueAnswer(platform::vbYes);
    clickButton(k, "cmdProcess");
    EXPECT_EQ(ui().prompts().value(1).section(u'\r', 0, 0), "Receipt costing posted.");
    EXPECT_EQ(installation_->scalar("SELECT costing_status FROM receipt_header WHERE receipt_no = 'RC00000201'").toString(), "POSTED");
    shot("receipt-costing.png");
    k->Unload();
    settle();

    // ---- Nullify Receipt: a new receipt in DATA ENTRY goes
    addSupervisor(work.path());
    auto* n = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(n, nullptr);
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(n, Qt::Key_F8);
    const QString receipt = n->cboReceiptNo->Text();
    ASSERT_FALSE(receipt.isEmpty());
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    approveBySupervisor();
    clickButton(n, "cmdNullifyReceipt");
    EXPECT_TRUE(n->cboReceiptNo->Text().isEmpty()) << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM receipt_header WHERE receipt_no = ?1", {receipt}).toInt(), 0);
}

// A scan dialog left with Continue Later, then F8 on the line it was opened for: the grid
// lists the line once, refreshed where it stands.
TEST_P(ReceiptEndToEnd, ALineSavedAfterItsScanDialogIsListedOnce)
{
    receiving::frmReceipt* s = receiptDetails(QStringLiteral("RC00000201"));
    ASSERT_NE(s, nullptr);
    const int rows = s->Grid->Rows();
    ASSERT_GE(rows, 3);
    clickRow(s->Grid, 2);
    const QString line = s->txtLineNo->Text();
    ASSERT_FALSE(line.isEmpty());
    auto listed = [&] {
        int n = 0;
        for (int r = 1; r < s->Grid->Rows(); ++r)
            n += s->Grid->TextMatrix(r, 0) == line ? 1 : 0;
        return n;
    };
    ui().clear();
    ui().queueModal([this](QWidget* window) {
        clickButton(window, "cmdLater");
        return 0;
    });
    clickButton(s, "cmdQbarcode");
    EXPECT_EQ(s->txtLineNo->Text(), line) << ui().prompts().join('\n').toStdString();
    press(s, Qt::Key_F8);
    EXPECT_EQ(listed(), 1) << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(s->Grid->Rows(), rows);
}

// Serial No on the demo's serial item: two serial numbers recorded in the pop-up, and the
// line saved with their count.
TEST_P(ReceiptEndToEnd, SerialNumbersCountTheLine)
{
    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(s, Qt::Key_F8);
    const QString receipt = s->cboReceiptNo->Text();
    ASSERT_FALSE(receipt.isEmpty()) << ui().prompts().join('\n').toStdString();
    clickTab(s, "tabPage", "DETAIL");
    typeInto(s, "cboItemNo", QStringLiteral("ITEM007"));
    press(s, Qt::Key_Tab);
    ASSERT_TRUE(s->cmdSerial->isEnabled()) << "ITEM007 is received with its serial numbers";
    typeInto(s, "txtQty2", QStringLiteral("2"));
    typeInto(s, "cboPallet", QStringLiteral("P7701"));
    ui().clear();
    ui().queueModal([this](QWidget* window) {
        for (const char* serial : {"SCN-0001", "SCN-0002"}) {
            typeInto(window, "txtSerialNo", QString::fromLatin1(serial));
            clickButton(window, "cmdAddSerial");
        }
        EXPECT_EQ(text(window, "txtSerialCount"), "2");
        clickButton(window, "cmdCloseSerial");
        return 0;
    });
    clickButton(s, "cmdSerial");
    EXPECT_EQ(installation_->scalar("SELECT input_qty FROM receipt_detail WHERE receipt_no = ?1 AND item_no = 'ITEM007'",
                                    {receipt})
                  .toInt(),
              2)
        << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(s->Grid->Rows(), 2);
}

// The second client's receipt: ACME chosen in the client box as a user types it, a
// receipt of its HDMI cables by manual put-away, and Check In, which its value-added
// services (the ad-hoc lines of its quotation) allow, as they do for DEMO.
TEST_P(ReceiptEndToEnd, TheSecondClientsReceiptIsCheckedIn)
{
    auto* s = qobject_cast<receiving::frmReceipt*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt")));
    ASSERT_NE(s, nullptr);
    ui().clear();
    typeOver(s, "cboClient", QStringLiteral("ACME"));
    press(s, Qt::Key_Tab);
    EXPECT_EQ(s->cboClient->Text(), "ACME");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join('\n').toStdString();
    EXPECT_TRUE(s->cmdVAService->isEnabled());
    EXPECT_EQ(s->cboWarehouse->Text(), "WH01");
    if (s->cboLocAssign->Text() != u"MANUAL")
        arrowDown(s, "cboLocAssign");
    ASSERT_EQ(s->cboLocAssign->Text(), "MANUAL");
    ui().queueAnswer(platform::vbYes); // "Update NEW receipt?"
    press(s, Qt::Key_F8);
    const QString receipt = s->cboReceiptNo->Text();
    ASSERT_FALSE(receipt.isEmpty()) << ui().prompts().join('\n').toStdString();

    clickTab(s, "tabPage", "DETAIL");
    receiveLine(s, "CABLE-HDMI", "20", "B-02-02-2");
    EXPECT_EQ(s->Grid->Rows(), 2) << ui().prompts().join('\n').toStdString();
    EXPECT_TRUE(s->cmdCheckIn->isEnabled());
    ui().clear();
    ui().queueAnswer(platform::vbYes); // "Receipt detail entry completed?"
    clickButton(s, "cmdCheckIn");
    EXPECT_TRUE(ui().prompts().value(1).startsWith("Receipt " + receipt + " checked in."))
        << ui().prompts().join('\n').toStdString();
    EXPECT_EQ(s->txtStatus->Text(), "CLOSED");
    EXPECT_EQ(stockAt(QStringLiteral("B-02-02-2")), QStringList{"CABLE-HDMI 20 AVAILABLE"});
}

TORVEKA_ON_BOTH_ENGINES(ReceiptEndToEnd);

} // namespace receiptwalk
