// Packing by scanned barcodes on the carton item packing screen, against the recording
// database: the input methods, qualified readings cut into elements and collected until
// complete (a table of readings), EAN readings with the scan direction, the "Scanned
// Data" view, and the readings the screen keeps when a packing does not go through.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "packing/frmPackCtnItem.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::Response;
using framework::ScanField;

const QString kFirst = QStringLiteral("Please scan Item Code first.");
const QString kInvalid = QStringLiteral("Invalid barcode reading.");

Response updateAnswer(int status, const QString& message = QString())
{
    return Response::row({"line_qty", "Line_No", "item_no", "UOM", "Grade", "Item_Size", "Item_Color", "Item_Class",
                          "carton_ttl", "bal_to_pack", "grid_reload", "pallet_ttl", "plt_ctn_cnt", "sqlstatus",
                          "sqlmsg", "sqlmsg2"},
                         {5, 1, "ABC", "EA", "01", "", "", "", 5, 0, "N", 5, 1, status, message, ""});
}

class ScanPackingTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        identifiers(true);
        db.on("exec get_product_config", Response::empty());
        // LOTTED tracks its lot.
        db.on("exec get_product_config  N'DEMO',  N'LOTTED'", Response::row({"Lot_No"}, {"Y"}));
        db.on("shipment_packing_detail_carton_update", updateAnswer(0));
        openScreen();
    }

    // A fresh screen: client DEMO, reference SP1, carton C1, nothing read yet.
    void openScreen()
    {
        if (screen)
            screen->Unload();
        screen = open<frmPackCtnItem>();
        screen->cboClient->setText(QStringLiteral("DEMO"));
        screen->cboShipmentNo->setText(QStringLiteral("SP1"));
        screen->Load_Scan_Identifiers(QStringLiteral("DEMO"));
        chooseCarton();
        db.clearCalls();
        ui().clear();
    }

    // DEMO's identifiers: "(" and ")" around 01 item, 30 quantity, 10 lot and, unless left
    // blank, P pallet and C carton.
    void identifiers(bool palletAndCarton)
    {
        db.on("client_parameter_tbl_get", Response::empty());
        const std::pair<const char*, const char*> ids[] = {{"START", "("}, {"END", ")"}, {"ITEM", "01"},
                                                           {"QTY", "30"},  {"LOT", "10"}, {"PALLET", "P"},
                                                           {"CARTON", "C"}};
        for (const auto& [code, value] : ids) {
            const bool blank = !palletAndCarton && (qstrcmp(code, "PALLET") == 0 || qstrcmp(code, "CARTON") == 0);
            db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_APP_IDENTIFIER',  N'DATA_IDENTIFIER_")
                      + QLatin1String(code) + u'\'',
                  Response::row({"param_value"}, {blank ? "" : value}));
        }
    }

    void chooseCarton() { screen->cboCarton->setText(QStringLiteral("C1")); }
    void method(const char* key)
    {
        screen->tabInputMethod->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
        screen->tabInputMethod_Click();
    }
    void read(const QString& barcode)
    {
        screen->txtBarcode->setText(barcode);
        int key = 13;
        screen->txtBarcode_KeyPress(key);
    }
    QStringList updates() const { return db.textsTo(QStringLiteral("shipment_packing_detail_carton_update")); }
    static QStringList messages()
    {
        QStringList out;
        for (const QString& prompt : ui().prompts())
            out << prompt.section(QChar(0x2022), 0, 0).trimmed();
        return out;
    }

    frmPackCtnItem* screen = nullptr;
};

TEST_F(ScanPackingTest, InputMethodsEnableTheirBox)
{
    EXPECT_EQ(screen->inputMethod(), "EAN") << "the GS1 tab is chosen at load";
    struct Case {
        const char* key;
        bool item, barcode;
        const char* caption;
    };
    const Case cases[] = {{"ITEM", true, false, "Not In Use"},
                          {"EAN", false, true, "EAN Barcode"},
                          {"QLD", false, true, "Qualified Barcode"}};
    for (const Case& c : cases) {
        method(c.key);
        EXPECT_EQ(screen->txtItem->isEnabled(), c.item) << c.key;
        EXPECT_EQ(screen->txtBarcode->isEnabled(), c.barcode) << c.key;
        EXPECT_EQ(screen->lblBarcode->Caption(), QLatin1String(c.caption)) << c.key;
    }
    // The item method packs nothing from the barcode box.
    method("ITEM");
    read("4006381333931");
    EXPECT_TRUE(updates().isEmpty());
}

TEST_F(ScanPackingTest, QualifiedReadingsCollectUntilComplete)
{
    struct Case {
        QStringList readings;
        bool palletAndCarton;
        int sent;
        QStringList messages;
        const char* itemBox;
        const char* qtyBox;
    };
    const QString no = QStringLiteral("The scanned quantity is not a number.");
    const Case cases[] = {
        // One element per start mark; item, quantity, pallet and carton make it complete.
        {{"(01)ABC(30)5(P)PL1(C)CT1"}, true, 1, {}, "", ""},
        // Elements in any order: the quantity before the item asks for the item once.
        {{"(30)5(01)ABC(P)PL1(C)CT1"}, true, 1, {kFirst}, "", ""},
        // Pallet and carton are needed while the client has their identifiers.
        {{"(01)ABC(30)5"}, true, 0, {}, "ABC", "5"},
        // The tracked lot completes over a second reading.
        {{"(01)LOTTED(30)2(P)PL1(C)CT1", "(10)L9"}, true, 1, {}, "", ""},
        // Typed in lower case, read upper-cased.
        {{"(01)abc(30)5(p)pl1(c)ct1"}, true, 1, {}, "", ""},
        // No start mark: one element, which matches nothing.
        {{"01ABC30"}, true, 0, {kInvalid, kFirst}, "", ""},
        // Text before the first mark is an element of its own; the last one is read too.
        {{"X(01)ABC(30)5(P)PL1(C)CT1"}, true, 1, {kInvalid, kFirst}, "", ""},
        // A quantity that is no number refuses the reading and keeps what was read.
        {{"(01)ABC(30)X5(P)PL1(C)CT1"}, true, 0, {no}, "ABC", "X5"},
        // Without pallet and carton identifiers item and quantity are enough.
        {{"(01)ABC(30)5"}, false, 1, {}, "", ""},
    };
    for (const Case& c : cases) {
        const QString name = c.readings.join(u' ');
        identifiers(c.palletAndCarton);
        openScreen();
        method("QLD");
        for (const QString& reading : c.readings)
            read(reading);
        EXPECT_EQ(updates().size(), c.sent) << name.toStdString();
        EXPECT_EQ(messages(), c.messages) << name.toStdString();
        EXPECT_EQ(screen->txtItem->Text(), QLatin1String(c.itemBox)) << name.toStdString();
        EXPECT_EQ(screen->txtQty->Text(), QLatin1String(c.qtyBox)) << name.toStdString();
        EXPECT_EQ(screen->txtBarcode->Text(), "") << name.toStdString();
    }
}

TEST_F(ScanPackingTest, QualifiedPackingSendsTheScannedAttributes)
{
    method("QLD");
    read("(01)LOTTED(30)2(P)PL1(C)CT1(10)L9");
    EXPECT_EQ(updates(), QStringList{"shipment_packing_detail_carton_update  N'ADMIN',  N'DEMO',  N'SP1',  N'C1',"
                                     "  N'LOTTED', 2,  N'01', NULL, NULL, NULL, NULL,  N'L9', NULL, NULL, NULL, NULL,"
                                     "  N'(01)LOTTED(30)2(P)PL1(C)CT1(10)L9',  N'+',  N'N'"});
    // Accepted: the boxes and the lot are emptied, the scanned pallet and carton stay.
    EXPECT_EQ(screen->cboCarton->Text(), "");
    EXPECT_EQ(screen->scanned(ScanField::Lot), "");
    EXPECT_EQ(screen->scanned(ScanField::Pallet), "PL1");
    EXPECT_EQ(screen->scanned(ScanField::Carton), "CT1");
}

TEST_F(ScanPackingTest, APackingThatDidNotGoThroughKeepsTheReading)
{
    method("QLD");
    // Refused by the server: the message, and everything read stays for another try.
    db.on("shipment_packing_detail_carton_update", updateAnswer(-1, "Nothing left to pack."));
    read("(01)LOTTED(30)2(P)PL1(C)CT1(10)L9");
    EXPECT_EQ(messages(), QStringList{"Nothing left to pack."});
    EXPECT_EQ(screen->txtItem->Text(), "LOTTED");
    EXPECT_EQ(screen->txtQty->Text(), "2");
    EXPECT_EQ(screen->scanned(ScanField::Lot), "L9");
    EXPECT_EQ(screen->cboCarton->Text(), "C1");

    // No carton chosen: asked for, nothing sent, the reading kept; choosing the carton and
    // reading the last element again packs.
    ui().clear();
    db.clearCalls();
    screen->cboCarton->setText(QString());
    db.on("shipment_packing_detail_carton_update", updateAnswer(0));
    read("(10)L9");
    EXPECT_EQ(messages(), QStringList{"Please specify Carton Number."});
    EXPECT_TRUE(updates().isEmpty());
    EXPECT_EQ(screen->txtItem->Text(), "LOTTED");
    chooseCarton();
    read("(10)L9");
    EXPECT_EQ(updates().size(), 1);
    EXPECT_EQ(screen->txtItem->Text(), "");
}

TEST_F(ScanPackingTest, EanReadingsPackTheTypedQuantityInTheChosenDirection)
{
    method("EAN");
    screen->txtItem->setText(QStringLiteral("OLD"));
    read("4006381333931");
    screen->txtQty->setText(QStringLiteral("3"));
    screen->cmdPlusMinus_Click();
    read("4006381333931");
    const QStringList sent = updates();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], "shipment_packing_detail_carton_update  N'ADMIN',  N'DEMO',  N'SP1',  N'C1', NULL, 0,  N'01',"
                       " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'4006381333931',  N'+',  N'N'")
        << "an empty quantity box sends 0 and no item";
    EXPECT_TRUE(sent[1].contains(" 3,  N'01'") && sent[1].endsWith("N'4006381333931',  N'-',  N'N'")) << sent[1].toStdString();

    // Without a packing reference a reading does nothing and stays in the box.
    db.clearCalls();
    screen->cboShipmentNo->setText(QString());
    read("4006381333931");
    EXPECT_TRUE(updates().isEmpty());
    EXPECT_EQ(screen->txtBarcode->Text(), "4006381333931");
}

TEST_F(ScanPackingTest, ScannedDataShowsWhatTheItemNeeds)
{
    method("EAN");
    screen->lblBarcode_Click();
    EXPECT_TRUE(ui().messages().isEmpty()) << "only the qualified method shows it";
    method("QLD");
    screen->cboCarton->setText(QString());
    read("(01)LOTTED(30)2(P)PL1");
    ui().clear();
    screen->lblBarcode_Click();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].title, "Scanned Data");
    EXPECT_EQ(ui().messages()[0].prompt, "Item No\t[(01)]\t: LOTTED\rQuantity\t[(30)]\t: 2\rPallet #\t[(P)]\t: PL1\r"
                                         "Carton #\t[(C)]\t: \rLot No\t[(10)]\t: ");
}

} // namespace
