// The BARCODE tab against the recording database: the list and the record read by the
// grid click, the save's fourteen arguments as sent, what a save keeps for the next
// barcode, a refused or unanswered save keeping the entry, and the delete.

#include "tests/products/ProductFixture.h"

#include "framework/ListSearch.h"
#include "platform/UiServices.h"

using namespace producttest;

namespace {

// Grid rows count from 1 below the heading in these tests, so the CTN barcode listed second is row
// 2.
Response barcodeList()
{
    return Response::rows({"Barcode", "Pack_UOM", "Qty"},
                          {{"9555000000017", "EA", 1}, {"19555000000014", "CTN", 24}});
}

// Only the pack unit varies, so that a test can answer with a unit the product lacks. The class is
// a null value, which the screen has to show as blank.
Response barcodeRecord(const char* packUom)
{
    return Response::row({"barcode_no", "pack_uom", "convert_qty", "Item_Size", "Item_Color", "Item_Class",
                          "item_country", "primary_flag", "Remark"},
                         {"19555000000014", packUom, 24, "L", "RED", QVariant(), "MY", "Y", "Outer carton"});
}

class BarcodeTab : public ProductScreenTest {
protected:
    // The answers are scripted before cmdGet, so that they are ready when the screen asks for
    // them. The key starts with "exec" because the list is read that way, while a single record is
    // read by the same procedure without it; the two can then be answered separately.
    void openOnBarcodes()
    {
        open();
        scriptItem001();
        db.on(QStringLiteral("exec get_product_barcode"), barcodeList());
        combo("cboItem")->setText(QStringLiteral("ITEM001"));
        screen->cmdGet();
        flushEvents();
        showTab(QStringLiteral("BARCODE"));
    }

    // Fills the entry line: barcode, pack unit, unit equivalent, remark, primary, size,
    // colour, class, country.
    void enter(const QStringList& values)
    {
        // value() gives an empty text for a position the list lacks, so a short entry such as {"
        // ", "EA", "1"} blanks the remaining fields. Every field is set on each call, and nothing
        // carries over from an earlier case.
        setText("txtBarcode", values.value(0));
        Find_In_List(values.value(1), combo("cboPackUom"));
        setText("txtUnitEquivalent", values.value(2));
        setText("txtBarcodeRemark", values.value(3));
        // Only "Y" ticks the box; a missing or other value clears it.
        check("chkPrimaryBarcode")->setValue(values.value(4) == u"Y" ? 1 : 0);
        setText("cboItemSize", values.value(5));
        setText("cboItemColor", values.value(6));
        setText("cboItemClass", values.value(7));
        setText("cboItemCountry", values.value(8));
    }
};

} // namespace

TEST_F(BarcodeTab, TheListAndAClickedBarcodeFillTheEntry)
{
    openOnBarcodes();
    // The whole list of matching calls is compared, so a second read of the list would fail here
    // as well.
    EXPECT_EQ(db.texts().filter(QStringLiteral("exec get_product_barcode")),
              QStringList{"exec get_product_barcode  N'DEMO',  N'ITEM001'"});
    EXPECT_EQ(column("grdBarcode", 0), (QStringList{"9555000000017", "19555000000014"}));
    EXPECT_EQ(text("txtUnitEquivalent"), "1");

    // The comma after the product matches the call that goes on to name a barcode. The double
    // spaces belong to the text as the screen sends it and must be kept.
    db.on(QStringLiteral("get_product_barcode  N'DEMO',  N'ITEM001',"), barcodeRecord("CTN"));
    clickRow("grdBarcode", 2);
    EXPECT_EQ(db.lastText(), "get_product_barcode  N'DEMO',  N'ITEM001',  N'19555000000014'");
    EXPECT_EQ(text("txtBarcode"), "19555000000014");
    EXPECT_EQ(combo("cboPackUom")->Text(), "CTN");
    EXPECT_EQ(text("txtUnitEquivalent"), "24");
    EXPECT_EQ(text("cboItemSize"), "L");
    EXPECT_EQ(text("cboItemColor"), "RED");
    EXPECT_EQ(text("cboItemClass"), "");
    EXPECT_EQ(text("cboItemCountry"), "MY");
    EXPECT_EQ(check("chkPrimaryBarcode")->Value(), 1);
    EXPECT_EQ(text("txtBarcodeRemark"), "Outer carton");
    EXPECT_EQ(screen->m_nBarcodeRow, 2) << "the chosen row is the bold one";

    // A unit the product does not have leaves the pack unit unchosen; a barcode deleted
    // meanwhile changes nothing.
    db.on(QStringLiteral("get_product_barcode  N'DEMO',  N'ITEM001',"), barcodeRecord("DRUM"));
    clickRow("grdBarcode", 2);
    // A list index of -1 means that nothing is chosen. The other fields are still filled from the
    // record.
    EXPECT_EQ(combo("cboPackUom")->ListIndex(), -1);
    EXPECT_EQ(text("cboItemSize"), "L");
    // The typed remark serves as a marker: had the empty answer cleared or refilled the entry, it
    // would be gone.
    setText("txtBarcodeRemark", QStringLiteral("typed"));
    db.on(QStringLiteral("get_product_barcode  N'DEMO',  N'ITEM001',"), Response::empty());
    clickRow("grdBarcode", 1);
    EXPECT_EQ(text("txtBarcodeRemark"), "typed");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(BarcodeTab, TheSaveSendsTheEntryAsTyped)
{
    struct Case {
        QStringList entry;
        const char* sent;
    };
    // The head holds the first four arguments and each case the other ten. It ends in a space and
    // each case begins with one, which together make the two spaces sent before a quoted value; a
    // NULL has only one before it.
    const QString head = QStringLiteral("product_barcode_update  N'JOHN',  N'Y', NULL,  N'DEMO', ");
    // Blank texts go out as NULL, but the unit equivalent does not: blank and "many" both become
    // '0', which the server refuses as not above 0. A fraction such as 2.5 is sent unchanged.
    const Case cases[] = {
        {{"9555000000024", "CTN", "12", "Inner", "Y", "L", "RED", "A", "MY"},
         " N'9555000000024',  N'ITEM001',  N'CTN',  N'12',  N'Inner',  N'Y',  N'L',  N'RED',  N'A',  N'MY'"},
        {{"9555000000024", "", "", "", "N", "", "", "", ""},
         " N'9555000000024',  N'ITEM001', NULL,  N'0', NULL,  N'N', NULL, NULL, NULL, NULL"},
        {{"9555000000024", "EA", "many", "", "N", "", "", "", ""},
         " N'9555000000024',  N'ITEM001',  N'EA',  N'0', NULL,  N'N', NULL, NULL, NULL, NULL"},
        {{"9555000000024", "EA", "2.5", "", "N", "", "", "", ""},
         " N'9555000000024',  N'ITEM001',  N'EA',  N'2.5', NULL,  N'N', NULL, NULL, NULL, NULL"},
    };
    openOnBarcodes();
    db.on(QStringLiteral("product_barcode_update"), Response::status(0, "Barcode saved."));
    for (const Case& k : cases) {
        // An accepted save clears part of the entry, so each case is typed in full again. Clearing
        // the calls afterwards leaves just this save's to compare.
        enter(k.entry);
        db.clearCalls();
        screen->cmdSave();
        EXPECT_EQ(db.textsTo(QStringLiteral("product_barcode_update")), QStringList{head + QLatin1String(k.sent)});
    }

    // A workstation writing decimals with a comma still sends a point.
    vb::setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The comma is read by the workstation's locale, so "2,5" is two and a half, and the SQL text
    // must still carry 2.5.
    enter({"9555000000024", "EA", "2,5", "", "N"});
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("product_barcode_update")),
              QStringList{head + " N'9555000000024',  N'ITEM001',  N'EA',  N'2.5', NULL,  N'N', NULL, NULL, NULL, NULL"});
    // The locale is set back so that later checks do not read numbers the German way. The check
    // before it is an EXPECT, so its failure does not skip this line.
    vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));

    // A blank barcode sends nothing, to Save or Delete.
    enter({"   ", "EA", "1"});
    // Spaces alone count as blank. Both commands return without a call and without a message.
    db.clearCalls();
    screen->cmdSave();
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty()) << db.texts().join(u'\n').toStdString();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(BarcodeTab, ASaveKeepsUnitCountryAndPrimaryARefusalKeepsAll)
{
    openOnBarcodes();
    const QStringList entry = {"9555000000024", "CTN", "12", "Inner", "Y", "L", "RED", "A", "MY"};

    // Refused: the message with its detail, the entry as typed, the list not read again.
    db.on(QStringLiteral("product_barcode_update"),
          Response::status(-1, "Barcode 9555000000024 already stands for product ITEM002."));
    enter(entry);
    db.clearCalls();
    screen->cmdSave();
    // An ASSERT, because the next lines take message 0 and must not run on an empty list.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages().at(0).prompt.startsWith("Barcode 9555000000024 already stands for product ITEM002."));
    EXPECT_TRUE(ui().messages().at(0).style & platform::vbCritical);
    EXPECT_EQ(db.count(QStringLiteral("exec get_product_barcode")), 0);
    EXPECT_EQ(text("txtBarcode"), "9555000000024");
    EXPECT_EQ(text("cboItemColor"), "RED");

    // No status row at all: said so, nothing cleared.
    ui().clear();
    db.on(QStringLiteral("product_barcode_update"), Response::empty());
    // The refused save left the entry in place, so this one sends it again without retyping.
    screen->cmdSave();
    EXPECT_TRUE(prompts().value(0).startsWith("The barcode was not saved: the server gave no answer."))
        << prompts().value(0).toStdString();
    EXPECT_EQ(text("txtBarcodeRemark"), "Inner");

    // Accepted: the pack unit, country and primary flag stay for the next barcode.
    ui().clear();
    db.on(QStringLiteral("product_barcode_update"), Response::status(0, "Barcode 9555000000024 saved."));
    db.clearCalls();
    // The third save of the same entry, now accepted with no message shown.
    screen->cmdSave();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    EXPECT_EQ(db.count(QStringLiteral("exec get_product_barcode")), 1) << "the list is read again";
    // The unit equivalent goes back to 1, not to blank, which would be sent as 0 and refused. The
    // country and pack unit still hold what was typed.
    const std::pair<const char*, const char*> after[] = {
        {"txtBarcode", ""},   {"txtBarcodeRemark", ""}, {"txtUnitEquivalent", "1"}, {"cboItemSize", ""},
        {"cboItemColor", ""}, {"cboItemClass", ""},     {"cboItemCountry", "MY"},   {"cboPackUom", "CTN"}};
    for (const auto& [name, value] : after)
        EXPECT_EQ(text(name), QString::fromLatin1(value)) << name;
    EXPECT_EQ(check("chkPrimaryBarcode")->Value(), 1);
}

TEST_F(BarcodeTab, DeleteShowsTheAnswerAndAlwaysClears)
{
    openOnBarcodes();
    // The same steps run for a delete that succeeds and one that is refused; only the icon of the
    // message differs.
    for (const auto& [status, style] : {std::pair{0, platform::vbInformation}, std::pair{-1, platform::vbCritical}}) {
        ui().clear();
        db.on(QStringLiteral("delete_product_barcode"),
              Response::status(status, status == 0 ? "Barcode 9555000000017 deleted." : "Barcode 9555000000017 does not exist."));
        // The country and the primary flag are filled in on purpose, as a save would keep them:
        // finding them empty afterwards proves a full clear.
        enter({"9555000000017", "EA", "1", "Each", "Y", "", "", "", "MY"});
        db.clearCalls();
        screen->cmdDelete();
        // The delete must be the first call made; the list is read again after it, even when the
        // server refused.
        EXPECT_EQ(db.texts().value(0), "delete_product_barcode  N'DEMO',  N'9555000000017',  N'JOHN'");
        EXPECT_EQ(db.count(QStringLiteral("exec get_product_barcode")), 1);
        ASSERT_EQ(ui().messages().size(), 1) << status;
        // The style combines several flags, so the expected icon is tested as a bit and not by
        // equality.
        EXPECT_TRUE(ui().messages().at(0).style & style) << status;
        EXPECT_EQ(text("txtBarcode"), "");
        EXPECT_EQ(text("cboItemCountry"), "") << "a clear empties the country too";
        EXPECT_EQ(check("chkPrimaryBarcode")->Value(), 0);
        EXPECT_EQ(text("txtUnitEquivalent"), "1");
    }
}
