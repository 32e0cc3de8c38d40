// A goods receipt walked as a user walks it, in the main window over the demo
// installation with ADMIN signed on: "Receipt Check In" opened from the menu tree, a new
// receipt for DEMO (type NORMAL, location assignment MANUAL, WH01) saved with the
// server's number, two lines received by pallet at two empty locations and one by item,
// and Check In: the receipt is closed and its pallets are stock at their locations. Keys
// and clicks go to the real widgets; the screens are kept as screenshots
// (tests/receiving/artifacts in the build).

#include "receiving/frmReceipt.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/Widgets.h"

#include <QDir>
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

TORVEKA_ON_BOTH_ENGINES(ReceiptEndToEnd);

} // namespace receiptwalk
