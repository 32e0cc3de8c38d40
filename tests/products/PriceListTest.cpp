// The price-list screen against the recording database: Clear, Get, Save (a blank
// reference draws the next "PRICE_REF" number first), Delete and the look-ups exactly as
// sent, the header the list fills, the bold row kept over reloads, and the report.

#include "tests/products/ProductFixture.h"

#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "products/frmProductPrice.h"
#include "tests/support/RecordingReportRunner.h"

using namespace producttest;

namespace {

// Three lines of list STD2026, valid through 2026.
Response priceLines()
{
    // The first two lines differ only in unit and price, so a test that picks row 2 has to tell
    // them apart by more than the item. The database double gives these rows to any list call,
    // whatever reference is asked for, which is why they also appear under PL000007.
    return Response::rows({"price_type", "valid_from", "valid_to", "item_no", "item_description", "UOM", "Currency",
                           "price"},
                          {{"RETAIL", QDate(2026, 1, 1), QDate(2026, 12, 31), "ITEM001", "Instant Noodles Chicken",
                            "EA", "MYR", 4.5},
                           {"RETAIL", QDate(2026, 1, 1), QDate(2026, 12, 31), "ITEM001", "Instant Noodles Chicken",
                            "CTN", "MYR", 102},
                           {"RETAIL", QDate(2026, 1, 1), QDate(2026, 12, 31), "ITEM002", "Cooking Oil 2L", "EA", "MYR",
                            12.9}});
}

// Holds one price screen over a recording database, with the clock fixed. Tests script the
// answers, drive the screen through its commands and fields, then compare the recorded calls, the
// fields and the prompts.
class PriceScreen : public ProductScreenTest {
protected:
    void SetUp() override
    {
        ProductScreenTest::SetUp();
        // The clock has to be fixed before a screen is opened, because the validity dates are
        // filled from today's date on loading.
        platform::setTestNow(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        db.on(QStringLiteral("product_price_list"), priceLines());
    }
    void TearDown() override
    {
        // The pointer turns null if the screen has been destroyed, so a test that has already
        // unloaded its own does not lead to a call on a dead object. The unload comes before the
        // base class takes its part down.
        if (price)
            price->Unload();
        // Drops the fixed time, so that tests run later in the same process do not inherit it.
        platform::setTestNow(std::nullopt);
        ProductScreenTest::TearDown();
    }

    // Loading, showing and activating send calls of their own, so a test that compares the exact
    // calls of one command clears the record after this. The member is overwritten each time:
    // unload the previous screen before opening another.
    frmProductPrice* openPrice()
    {
        // Allocated without a parent; the fixture reaches it only through the guarded pointer.
        price = new frmProductPrice;
        price->Load();
        price->Show();
        price->activate();
        flushEvents();
        return price;
    }

    template <class T = QWidget>
    T* w(const char* name) const
    {
        return controls::ctl<T>(price, QString::fromLatin1(name));
    }
    QString field(const char* name) const { return controls::text(w(name)); }
    void setField(const char* name, const QString& value) const { controls::setText(w(name), value); }
    QDate date(const char* name) const { return w<controls::DTPicker>(name)->Value().toDate(); }
    // Row 0 holds the headings, so reading starts at 1 and an empty list gives no values.
    QStringList gridColumn(int col) const
    {
        QStringList values;
        auto* g = w<controls::FlexGrid>("Grid");
        for (int r = 1; r < g->Rows(); ++r)
            values << g->TextMatrix(r, col);
        return values;
    }
    // Selects the row and then emits the signal itself, so no mouse event or position on the
    // screen is involved.
    void click(int row) const
    {
        auto* g = w<controls::FlexGrid>("Grid");
        g->setRow(row);
        g->setRowSel(row);
        emit g->Click();
    }
    // The bold flag is read from the current cell, so the row has to be moved to ask for it. It is
    // put back afterwards, so that asking does not change which line the grid stands on.
    bool bold(int row) const
    {
        auto* g = w<controls::FlexGrid>("Grid");
        const int keptRow = g->Row();
        g->setRow(row);
        g->setCol(0);
        const bool result = g->CellFontBold();
        g->setRow(keptRow);
        return result;
    }
    // Fills the detail fields only; the reference and the dates stay as they are. The amount is
    // text, so a test can enter something that is not a number.
    void enterLine(const char* item, const char* type, const char* uom, const char* currency, const char* amount)
    {
        setField("cboItemNo", QString::fromLatin1(item));
        setField("cboPriceType", QString::fromLatin1(type));
        setField("cboUOM", QString::fromLatin1(uom));
        setField("cboCurrency", QString::fromLatin1(currency));
        setField("txtPrice", QString::fromLatin1(amount));
    }

    testsupport::RecordingReportRunner report;
    QPointer<frmProductPrice> price;
};

} // namespace

TEST_F(PriceScreen, LoadsForTheCurrentClientWithTodaysValidity)
{
    openPrice();
    EXPECT_TRUE(db.texts().contains(QStringLiteral("system_gridtitle_get  N'PRODUCTPRICE'")))
        << db.texts().join(u'\n').toStdString();
    EXPECT_EQ(field("cboClient"), "DEMO");
    EXPECT_EQ(date("dtpValidFrom"), QDate(2026, 12, 15));
    EXPECT_EQ(date("dtpValidTo"), QDate(2026, 12, 15));
    EXPECT_EQ(w<controls::FlexGrid>("Grid")->Rows(), 1);
    EXPECT_EQ(price->toolBarLetters(), "CGSPVD");
    // Loading only prepares the header; the lines wait for Get or another action that lists them.
    EXPECT_FALSE(db.texts().join(u'\n').contains(QLatin1String("product_price_list"))) << "nothing listed at load";
}

TEST_F(PriceScreen, SaveWithoutAReferenceDrawsANumberThenListsIt)
{
    openPrice();
    // Save without a reference puts this number into the field, so it must turn up in both the
    // update and the list call that follow.
    db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"PL000007"}));
    db.on(QStringLiteral("product_price_update"), Response::status(0, "Price of ITEM001 RETAIL EA added in PL000007."));
    enterLine("ITEM001", "RETAIL", "EA", "MYR", "4.50");
    // Forgets the calls made while opening, so that the comparison starts with the first call of
    // Save.
    db.clearCalls();
    price->cmdSave();
    // The order matters: the sequence is drawn for the client's warehouse, so that is asked for
    // first, and the update and the list need the drawn number. The price goes unquoted and as
    // typed, 4.50 and not 4.5.
    EXPECT_EQ(db.texts(),
              (QStringList{"get_client_warehouse  N'DEMO'", "get_next_seq  N'WH01',  N'PRICE_REF',  N'JOHN', NULL",
                           "product_price_update  N'JOHN',  N'DEMO',  N'PL000007',  {d'2026-12-15'},  {d'2026-12-15'},"
                           "  N'ITEM001',  N'RETAIL',  N'EA',  N'MYR', 4.50",
                           "product_price_list  N'DEMO',  N'PL000007',  N'RETAIL'"}));
    EXPECT_TRUE(prompts().isEmpty()) << "a stored line says nothing: " << prompts().join(u'|').toStdString();
    EXPECT_EQ(field("cboRefNo"), "PL000007");
    EXPECT_EQ(gridColumn(0), (QStringList{"ITEM001", "ITEM001", "ITEM002"}));
    EXPECT_EQ(gridColumn(3), (QStringList{"EA", "CTN", "EA"}));
    EXPECT_EQ(gridColumn(5), (QStringList{"4.5", "102", "12.9"}));
    // Until now the field held 2026-12-15, the fixed today; listing replaced it with the first
    // line's date.
    EXPECT_EQ(date("dtpValidFrom"), QDate(2026, 1, 1)) << "the list's validity comes from its first line";
    EXPECT_EQ(date("dtpValidTo"), QDate(2026, 12, 31));

    // A second save under the reference draws no number; a price that is no number goes as NULL.
    enterLine("ITEM002", "RETAIL", "EA", "MYR", "abc");
    db.clearCalls();
    price->cmdSave();
    // The update being the very first call proves that neither the warehouse nor a number was
    // asked for. Its dates are those the list has just put into the header, no longer today's.
    EXPECT_EQ(db.texts().value(0), "product_price_update  N'JOHN',  N'DEMO',  N'PL000007',  {d'2026-01-01'},"
                                   "  {d'2026-12-31'},  N'ITEM002',  N'RETAIL',  N'EA',  N'MYR', null");
}

TEST_F(PriceScreen, ALineClickedStaysBoldOverReloadsAndDeletes)
{
    openPrice();
    setField("cboRefNo", QStringLiteral("STD2026"));
    price->cmdGet();
    // Row 2 is the CTN line at 102, and the checks below expect its values in the detail fields.
    click(2);
    EXPECT_EQ(field("cboItemNo"), "ITEM001");
    EXPECT_EQ(field("cboPriceType"), "RETAIL");
    EXPECT_EQ(field("cboUOM"), "CTN");
    EXPECT_EQ(field("cboCurrency"), "MYR");
    EXPECT_EQ(field("txtPrice"), "102");
    EXPECT_TRUE(bold(2));

    // Clear and Get: the same position is bold again.
    price->cmdClear();
    EXPECT_EQ(field("cboRefNo"), "");
    EXPECT_EQ(field("cboItemNo"), "");
    // One row is the headings alone.
    EXPECT_EQ(w<controls::FlexGrid>("Grid")->Rows(), 1);
    setField("cboRefNo", QStringLiteral("STD2026"));
    price->cmdGet();
    EXPECT_TRUE(bold(2));
    // Row 1 has the same item and type, so this makes sure that the mark follows the position and
    // not the item.
    EXPECT_FALSE(bold(1));

    // Delete sends the detail fields as they stand, a blank one as NULL, and asks nothing.
    db.on(QStringLiteral("product_price_delete"),
          Response::status(-1, "Please choose the price line to delete: client, reference, item, price type and UOM."));
    // Fills the detail fields from the line again, since Clear emptied them; then only the unit is
    // blanked.
    click(2);
    setField("cboUOM", QString());
    db.clearCalls();
    price->cmdDelete();
    // The list is read again even though the delete was refused.
    EXPECT_EQ(db.texts(), (QStringList{"product_price_delete  N'JOHN',  N'DEMO',  N'STD2026',  N'ITEM001',  N'RETAIL', NULL",
                                       "product_price_list  N'DEMO',  N'STD2026',  N'RETAIL'"}));
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().first().startsWith(QLatin1String("Please choose the price line to delete")));
    // The style may carry button flags beside the icon, so only the critical bits are compared.
    EXPECT_EQ(ui().messages().value(0).style & platform::vbCritical, platform::vbCritical);
    EXPECT_EQ(field("cboItemNo"), "ITEM001") << "the entry keeps its content";

    // Without a reference Delete does nothing.
    setField("cboRefNo", QStringLiteral("  "));
    db.clearCalls();
    price->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(PriceScreen, TheHeaderTakesTheFirstLineOnlyWhenThereIsOne)
{
    // The flag says whether the list call answers with lines, and rows counts the heading row too:
    // three lines make 4, none makes 1.
    struct Case {
        const char* reference;
        bool lines;
        const char* priceType;
        QDate validFrom;
        int rows;
    };
    const Case cases[] = {
        {"STD2026", true, "RETAIL", QDate(2026, 1, 1), 4},
        {"", true, "RETAIL", QDate(2026, 12, 15), 4},       // no reference: the dates stay
        {"EMPTY01", false, "WHOLESALE", QDate(2026, 12, 15), 1},  // no lines: the header stays
    };
    for (const Case& k : cases) {
        // A fresh screen for each case puts the dates back to 2026-12-15, so a date left by the
        // case before cannot pass for this one's result.
        openPrice();
        db.on(QStringLiteral("product_price_list"), k.lines ? priceLines() : Response::rows({"price_type"}, {}));
        setField("cboRefNo", QString::fromLatin1(k.reference));
        // Starts from a type that none of the lines has, so RETAIL can only have come from the
        // first line.
        setField("cboPriceType", QStringLiteral("WHOLESALE"));
        price->cmdGet();
        EXPECT_EQ(field("cboPriceType"), QLatin1String(k.priceType)) << k.reference;
        EXPECT_EQ(date("dtpValidFrom"), k.validFrom) << k.reference;
        EXPECT_EQ(w<controls::FlexGrid>("Grid")->Rows(), k.rows) << k.reference;
        // Has to happen before the next round, which overwrites the pointer to this screen.
        price->Unload();
        flushEvents();
    }
}

TEST_F(PriceScreen, LookUpsAskForTheirValuesAndReloadTheList)
{
    openPrice();
    // An answer is queued before the box is opened, because opening it runs the look-up at once.
    auto& lookups = testsupport::scriptedLookups();
    setField("cboRefNo", QStringLiteral("STD2026"));
    price->cmdGet();
    // Something has to stand in the price for its emptying to be visible.
    setField("txtPrice", QStringLiteral("9"));

    // The client look-up runs Clear even when cancelled.
    lookups.queueCancel({{"DEMO", "Demo Trading Co"}});
    w<controls::ComboBox>("cboClient")->showPopup();
    flushEvents();
    EXPECT_EQ(lookups.lastRequest().kind(), "CLIENT");
    EXPECT_EQ(lookups.lastRequest().value(1), "%") << "not typed since the last look-up: every client";
    EXPECT_EQ(field("cboRefNo"), "");
    EXPECT_EQ(field("txtPrice"), "");
    EXPECT_EQ(w<controls::FlexGrid>("Grid")->Rows(), 1);

    // A reference chosen loads its list.
    lookups.queueRow({"STD2026", "2026-01-01"});
    setField("cboRefNo", QStringLiteral("ST"));
    db.clearCalls();
    w<controls::ComboBox>("cboRefNo")->showPopup();
    flushEvents();
    EXPECT_EQ(lookups.lastRequest().kind(), "PRICE_REF");
    EXPECT_EQ(lookups.lastRequest().value(1), "DEMO");
    // The reference is passed on as typed, without the trailing % that the item look-up below adds
    // to its text.
    EXPECT_EQ(lookups.lastRequest().value(2), "ST");
    EXPECT_EQ(field("cboRefNo"), "STD2026");
    // The type goes as NULL: the RETAIL that the first Get put into the header is gone by now.
    EXPECT_TRUE(db.texts().contains(QStringLiteral("product_price_list  N'DEMO',  N'STD2026', NULL")))
        << db.texts().join(u'\n').toStdString();

    // The item box's list (F2 opens it): the price is emptied and the client's items are offered.
    setField("txtPrice", QStringLiteral("9"));
    setField("cboItemNo", QStringLiteral("ITE"));
    lookups.queueRow({"ITEM002", "Cooking Oil 2L"});
    w<controls::ComboBox>("cboItemNo")->showPopup();
    flushEvents();
    EXPECT_EQ(lookups.lastRequest().kind(), "ITEM");
    EXPECT_EQ(lookups.lastRequest().value(2), "ITE%");
    EXPECT_EQ(field("cboItemNo"), "ITEM002");
    EXPECT_EQ(field("txtPrice"), "");

    // The unit box's list: the units of that item.
    lookups.queueRow({"CTN"});
    w<controls::ComboBox>("cboUOM")->showPopup();
    flushEvents();
    EXPECT_EQ(lookups.lastRequest().kind(), "ITEM_UOM");
    // The units are asked for by the item chosen just before, so the item must be filled in first.
    EXPECT_EQ(lookups.lastRequest().value(2), "ITEM002%");
    EXPECT_EQ(field("cboUOM"), "CTN");
}

TEST_F(PriceScreen, PrintsTheClientsTemplateElseTheStandardList)
{
    // The first name answers the client's own template call and the second the system's. If both
    // are empty, the standard name is still used, but with a warning.
    struct Case {
        const char* clientTemplate;
        const char* systemTemplate;
        const char* report;
        bool warned;
    };
    const Case cases[] = {
        {"DEMO Prices.rpt", "", "DEMO Prices.rpt", false},
        {"", "ProductPriceList.rpt", "ProductPriceList.rpt", false},
        {"", "", "ProductPriceList.rpt", true},
    };
    // One screen serves all the cases, so a template name remembered from an earlier print would
    // fail the next case.
    openPrice();
    setField("cboRefNo", QStringLiteral("STD2026"));
    setField("cboPriceType", QStringLiteral("RETAIL"));
    for (const Case& k : cases) {
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {k.clientTemplate}));
        db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {k.systemTemplate}));
        // Prompts and runs pile up in the fixture, so both are emptied to count this case's alone.
        ui().clear();
        report.runs.clear();
        price->cmdPreview();
        price->cmdPrint();
        // A recorded run is the report's name followed by the client, the reference and the price
        // type taken from the header.
        const QString run = QLatin1String(k.report) + QStringLiteral("|DEMO|STD2026|RETAIL");
        EXPECT_EQ(report.runs, (QStringList{QStringLiteral("preview ") + run, QStringLiteral("print ") + run}));
        // Only the presence of a prompt is compared, since preview and print both look for the
        // template and each may warn.
        EXPECT_EQ(!prompts().isEmpty(), k.warned) << k.report;
        if (k.warned)
            EXPECT_EQ(prompts().first(),
                      "Invalid Report Template. Please contact vendor giving the code - REPORT_PRODUCT_PRICELIST");
    }
    // The record was not cleared in this test, so the call is searched for among all those sent
    // since opening.
    EXPECT_TRUE(db.texts().contains(QStringLiteral("report_template_get  N'DEMO',  N'REPORT_PRODUCT_PRICELIST', NULL")))
        << db.texts().join(u'\n').toStdString();
}
