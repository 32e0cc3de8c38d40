// Customer and supplier item codes against the recording database: the partner-first
// screen in both modes (its mode from the menu description, the calls of the list, Get,
// Save and Delete exactly as sent, its checks and messages, the report), and the product
// screen's OWNER and SUPPLIER tabs (list, nine-argument save, delete, owner defaulting,
// a refused save keeping the entry, the Stock Owner warning).

#include "tests/products/ProductFixture.h"

#include "controls/StatusBar.h"
#include "framework/MainWindowRef.h"
#include "reports/ReportClass.h"
#include "platform/UiServices.h"
#include "products/frmProductPartner.h"

#include <QLineEdit>
#include <QTest>

using namespace producttest;

namespace {

// A main window with the status bar whose panel 2 the menu fills with the option's
// description before the screen loads.
class StatusPanel {
public:
    // Sets up the window and registers it as the main window for as long as the object lives. It
    // must exist before the partner screen loads, which takes its mode from panel 2.
    explicit StatusPanel(const QString& description)
    {
        window_.setObjectName(QStringLiteral("frmMain"));
        // The bar belongs to the window through its Qt parent and is destroyed with it.
        auto* bar = new controls::StatusBar(&window_);
        bar->setObjectName(QStringLiteral("StatusBar"));
        // The panels have to be added before a text can be put into the second one.
        for (int i = 0; i < 5; ++i)
            bar->Panels().Add();
        // Registered before the text is set, since the call below is given no window and has to
        // find the registered one.
        setMainWindowWidget(&window_);
        setMainPanelText(2, description);
    }
    // Runs before window_ is destroyed, so the global reference doesn't outlive the window.
    ~StatusPanel() { setMainWindowWidget(nullptr); }

private:
    QWidget window_;
};

// Records what the screen asks of the report runner instead of running it.
class RecordingRunner : public ReportClass {
public:
    // Puts itself in the place of the global report runner. It has to live as long as any screen
    // that may print.
    RecordingRunner() { g_oReport = this; }
    ~RecordingRunner() override { g_oReport = nullptr; }
    // The base class is not called, so no report is opened; the request is just noted.
    void Preview_Report() override { runs << run(QStringLiteral("preview")); }
    // The number of copies becomes part of the entry, as in "print 1".
    void Print_Report(long& copies) override { runs << run(QStringLiteral("print %1").arg(copies)); }

    // Builds one line per request, so a test can compare report, parameters and action at once,
    // for example "Customer Parts List.rpt 1=DEMO|2=SUP01 preview".
    QString run(const QString& how) const
    {
        QStringList values;
        // The parameter keys count from 0 and are written counting from 1.
        for (const auto& p : parameterList())
            values << QString::number(p.first + 1) + u'=' + p.second;
        return reportName() + u' ' + values.join(u'|') + u' ' + how;
    }

    QStringList runs;
};

// Two items that differ in code, price and QA flag, so that a test can tell which row a value came
// from.
Response customerList()
{
    return Response::rows({"Item", "item_description", "XRef", "Description", "Currency", "unit_price", "qa_flag",
                           "maker", "Last_Update"},
                          {{"ITEM001", "Instant Noodles Chicken", "KRM-MEE-AYAM", "Mee Segera Ayam 80g", "MYR", 4.2, "Y",
                            "SYSTEM", "2026-03-01 10:00"},
                           {"ITEM002", "Cooking Oil 2L", "KRM-MINYAK", "Minyak Masak", "MYR", 12.5, "N", "SYSTEM",
                            "2026-03-01 10:00"}});
}

class PartnerScreen : public ProductScreenTest {
protected:
    void SetUp() override
    {
        ProductScreenTest::SetUp();
        // The price that Get puts in the box follows this format: 4.2 becomes 4.20.
        g_sCurrencyFormat = QStringLiteral("#,##0.00");
    }
    // Closes a screen that the test left open, before the base fixture is taken down.
    void TearDown() override
    {
        // Null if no screen was opened or if it has been deleted since.
        if (partner)
            partner->Unload();
        ProductScreenTest::TearDown();
    }

    // Opens the partner screen as the menu would: the description is in place first, then the
    // screen is loaded, shown and activated. Close the screen before calling this again, as
    // partner is overwritten and TearDown unloads just the last one.
    frmProductPartner* openPartner(const QString& description)
    {
        // Lives until this method returns. The screen has to take its mode from it while opening
        // and keep it afterwards.
        StatusPanel panel(description);
        partner = new frmProductPartner;
        partner->Load();
        partner->Show();
        partner->activate();
        flushEvents();
        return partner;
    }

    QString field(const char* name) const
    {
        return controls::text(controls::findControl(partner, QString::fromLatin1(name)));
    }
    void setField(const char* name, const QString& value) const
    {
        controls::setText(controls::findControl(partner, QString::fromLatin1(name)), value);
    }
    // Fills the two key boxes without reading anything. The partner goes into cboCustomer in
    // supplier mode as well.
    void choose(const QString& partnerCode, const QString& itemCode)
    {
        setField("cboCustomer", partnerCode);
        setField("cboProduct", itemCode);
    }

    // Constructed with the fixture, so the recorder is already in place when a screen opens.
    RecordingRunner report;
    // A QPointer turns null by itself when the screen is deleted, so TearDown can test it.
    QPointer<frmProductPartner> partner;
};

} // namespace

// Opens the screen with different descriptions and checks what depends on the mode: labels,
// visible boxes and the key of the grid's layout. A description that names neither mode must block
// both Save and Delete.
TEST_F(PartnerScreen, TheMenuDescriptionDecidesTheMode)
{
    struct Case {
        const char* description;
        const char* mode;
        const char* partnerLabel;
        bool qaShown;
        bool leadShown;
        const char* gridKey;
    };
    // The first word decides, whatever its letter case: "supplier" alone is enough. The customer
    // mode shows the QA flag, the supplier mode the lead time.
    const Case cases[] = {
        {"Customer Product Codes", "CUSTOMER", "Customer", true, false, "PRODUCTPARTNERCUSTOMER"},
        {"Supplier Product Codes", "SUPPLIER", "Supplier", false, true, "PRODUCTPARTNERSUPPLIER"},
        {"supplier", "SUPPLIER", "Supplier", false, true, "PRODUCTPARTNERSUPPLIER"},
    };
    for (const Case& k : cases) {
        // Drops the calls of the round before, so that the grid key must come from this opening.
        db.clearCalls();
        openPartner(QString::fromLatin1(k.description));
        EXPECT_EQ(partner->mode(), QLatin1String(k.mode)) << k.description;
        EXPECT_EQ(controls::ctl<controls::Label>(partner, QStringLiteral("lblOwnerCode"))->Caption(),
                  QLatin1String(k.partnerLabel));
        // isVisibleTo asks whether the box would show if the screen did, so the result doesn't
        // depend on the window being on display.
        EXPECT_EQ(controls::findControl(partner, QStringLiteral("picQAflag"))->isVisibleTo(partner), k.qaShown);
        EXPECT_EQ(controls::findControl(partner, QStringLiteral("picLeadTime"))->isVisibleTo(partner), k.leadShown);
        EXPECT_TRUE(db.texts().join(u'\n').contains(QLatin1String(k.gridKey))) << k.description;
        // The tool bar offers the same buttons in either mode.
        EXPECT_EQ(partner->toolBarLetters(), "CDGVPS");
        // Closed and flushed before the next opening replaces the pointer.
        partner->Unload();
        flushEvents();
    }

    // Any other first word: nothing is read or written.
    openPartner(QStringLiteral("Product Codes"));
    // The entry is filled in completely, so "Invalid Option." can't be hidden by a message about a
    // missing field.
    choose(QStringLiteral("CUST01"), QStringLiteral("ITEM001"));
    setField("txtDescription", QStringLiteral("Noodles"));
    setField("txtXref", QStringLiteral("X1"));
    db.clearCalls();
    partner->cmdSave();
    partner->cmdDelete();
    EXPECT_EQ(prompts(), (QStringList{"Invalid Option.", "Invalid Option."}));
    EXPECT_TRUE(db.texts().isEmpty()) << db.texts().join(u'\n').toStdString();
}

// Goes through list, row click, Get, Save and Delete in one session. The steps depend on each
// other, as values left by one are sent by the next.
TEST_F(PartnerScreen, CustomerModeCallsAsSent)
{
    openPartner(QStringLiteral("Customer Product Codes"));
    db.on(QStringLiteral("get_customer_product"), customerList());
    // A longer pattern than the one above, for the read of a single item. The list read ends after
    // the customer and gets the two rows.
    db.on(QStringLiteral("get_customer_product  N'DEMO',  N'CUST01',  N'ITEM001'"),
          Response::row({"XRef", "Description", "item_description", "unit_price", "maker", "Last_Update"},
                        {"KRM-MEE-AYAM", "Mee Segera Ayam 80g", "Instant Noodles Chicken", 4.2, "SYSTEM",
                         QDateTime(QDate(2026, 3, 1), QTime(10, 0))}));
    setField("cboCustomer", QStringLiteral("CUST01"));
    partner->Load_Partner_Items();
    // Without an item, the read ends after the customer code.
    EXPECT_EQ(db.lastText(), "get_customer_product  N'DEMO',  N'CUST01'");
    controls::FlexGrid* list = controls::ctl<controls::FlexGrid>(partner, QStringLiteral("Grid"));
    // The header row and two items.
    ASSERT_EQ(list->Rows(), 3);

    // A row fills the entry, the QA flag included; Get fills all but currency and QA flag.
    list->setRow(2);
    // setRow alone is not a click, so the signal is sent by hand to make the screen take over the
    // row.
    emit list->Click();
    EXPECT_EQ(field("cboProduct"), "ITEM002");
    EXPECT_EQ(field("txtXref"), "KRM-MINYAK");
    EXPECT_EQ(field("cboCurrency"), "MYR");
    // The row's price is shown as listed, without the currency format that Get applies below.
    EXPECT_EQ(field("txtUnitPrice"), "12.5");
    EXPECT_EQ(field("cboQAflag"), "N");
    // Changes just the item. Currency MYR and QA flag N remain from the row of ITEM002 and are
    // sent by the save below.
    setField("cboProduct", QStringLiteral("ITEM001"));
    db.clearCalls();
    partner->cmdGet();
    EXPECT_EQ(db.texts(), QStringList{"get_customer_product  N'DEMO',  N'CUST01',  N'ITEM001'"});
    EXPECT_EQ(field("txtXref"), "KRM-MEE-AYAM");
    // This box takes the product's own name, item_description. The customer's wording is kept
    // elsewhere and shows up as the fifth argument of the save.
    EXPECT_EQ(field("txtDescription"), "Instant Noodles Chicken");
    EXPECT_EQ(field("txtUnitPrice"), "4.20");
    EXPECT_EQ(field("txtMaker"), "SYSTEM");
    // The list has Y for ITEM001, so the N can only come from the row clicked before.
    EXPECT_EQ(field("cboQAflag"), "N") << "Get leaves the QA flag as it was";

    // Save: ten arguments, the lead time 0 and the QA flag last; the item joins the list once.
    db.on(QStringLiteral("upd_customer_product"), Response::status(0, "Customer item code KRM-MEE-AYAM of ITEM001 updated."));
    setField("txtUnitPrice", QStringLiteral("4.35"));
    db.clearCalls();
    partner->cmdSave();
    // Shows where the arguments come from: code and customer's wording from Get, currency and QA
    // flag from the row of ITEM002, and the price as typed.
    EXPECT_EQ(db.texts().value(0), "upd_customer_product  N'DEMO',  N'CUST01',  N'ITEM001',  N'KRM-MEE-AYAM',"
                                   "  N'Mee Segera Ayam 80g',  N'MYR', 4.35, 0,  N'JOHN',  N'N'");
    EXPECT_EQ(prompts().value(0), "Customer item code KRM-MEE-AYAM of ITEM001 updated.");
    // The style may combine several flags, so just the information bits are compared.
    EXPECT_EQ(ui().messages().value(0).style & platform::vbInformation, platform::vbInformation);
    EXPECT_EQ(db.texts().value(1), "get_customer_product  N'DEMO',  N'CUST01'") << "the list is read again";
    EXPECT_EQ(field("txtXref"), "") << "the reload empties the entry";

    // Delete: five arguments, no question; a refusal is shown as an error.
    list->setRow(1);
    // Fills the entry again, since the save emptied it and the delete needs an item and a code.
    emit list->Click();
    ui().clear();
    db.on(QStringLiteral("delete_customer_product"), Response::status(-1, "Customer CUST01 has no item code for ITEM001."));
    db.clearCalls();
    partner->cmdDelete();
    EXPECT_EQ(db.texts(), QStringList{"delete_customer_product  N'DEMO',  N'CUST01',  N'ITEM001',  N'KRM-MEE-AYAM',  N'JOHN'"});
    EXPECT_EQ(ui().messages().value(0).style & platform::vbCritical, platform::vbCritical);
    // After a refusal the grid keeps the header and both items.
    EXPECT_EQ(list->Rows(), 3);
    db.on(QStringLiteral("delete_customer_product"), Response::status(0, "Customer item code of ITEM001 deleted."));
    // Works without another click, so the refused delete must have left the entry in place.
    partner->cmdDelete();
    // The scripted list still has both items and a new read would give three rows, so the row must
    // have been taken out of the grid itself.
    EXPECT_EQ(list->Rows(), 2) << "the deleted row leaves the grid";
    EXPECT_EQ(list->TextMatrix(1, 0), "ITEM002");
    EXPECT_EQ(field("cboProduct"), "");
}

// Checks the missing entries first, then a save, the same save repeated, and a Get that finds
// nothing.
TEST_F(PartnerScreen, SupplierModeSavesNineArgumentsAndChecksFirst)
{
    openPartner(QStringLiteral("Supplier Product Codes"));
    struct Case {
        const char* partnerCode;
        const char* item;
        const char* description;
        const char* xref;
        const char* message;
    };
    // Each case leaves out one field and expects its message. A single blank counts as no code,
    // and the wording says Customer in supplier mode too.
    const Case cases[] = {
        {"SUP01", "", "Noodles", "GFS-1", "Invalid Product!"},
        {"", "ITEM001", "Noodles", "GFS-1", "Error! Customer not provided!"},
        {"SUP01", "ITEM001", "", "GFS-1", "Product Description not provided!"},
        {"SUP01", "ITEM001", "Noodles", " ", "Customer Product # not provided!"},
    };
    for (const Case& k : cases) {
        ui().clear();
        choose(QString::fromLatin1(k.partnerCode), QString::fromLatin1(k.item));
        setField("txtDescription", QString::fromLatin1(k.description));
        setField("txtXref", QString::fromLatin1(k.xref));
        db.clearCalls();
        partner->cmdSave();
        EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(k.message)});
        // A failed check must stop the save before anything is sent.
        EXPECT_TRUE(db.texts().isEmpty()) << k.message;
    }
    ui().clear();
    db.on(QStringLiteral("supplier_item_xref_update"), Response::status(0, "Supplier item code GFS-88001 of ITEM001 added."));
    choose(QStringLiteral("SUP01"), QStringLiteral("ITEM001"));
    // Needed to pass the check, but not sent: the save below has NULL in the place of the
    // description.
    setField("txtDescription", QStringLiteral("Noodles"));
    setField("txtXref", QStringLiteral("GFS-88001"));
    setField("txtUnitPrice", QStringLiteral("2.80"));
    setField("txtLeadTime", QStringLiteral("14"));
    setField("cboCurrency", QStringLiteral("MYR"));
    db.clearCalls();
    partner->cmdSave();
    // The lead time 14 comes before the user and no QA flag follows, which makes nine arguments.
    // The price typed as 2.80 is sent as 2.8.
    EXPECT_EQ(db.texts().value(0), "supplier_item_xref_update  N'DEMO',  N'SUP01',  N'ITEM001',  N'GFS-88001', NULL,"
                                   "  N'MYR', 2.8, 14,  N'JOHN'");
    // The stored item has joined the item list.
    EXPECT_EQ(controls::ctl<controls::ComboBox>(partner, QStringLiteral("cboProduct"))->ListCount(), 1);
    // The entry is filled again before the save is repeated, because a stored entry is emptied.
    choose(QStringLiteral("SUP01"), QStringLiteral("ITEM001"));
    setField("txtDescription", QStringLiteral("Noodles"));
    setField("txtXref", QStringLiteral("GFS-88001"));
    partner->cmdSave();
    EXPECT_EQ(controls::ctl<controls::ComboBox>(partner, QStringLiteral("cboProduct"))->ListCount(), 1)
        << "a repeated save adds the item once";

    // Get of an item without a code.
    ui().clear();
    db.on(QStringLiteral("supplier_item_get"), Response::empty());
    // An item the scripted read has no row for.
    choose(QStringLiteral("SUP01"), QStringLiteral("ITEM009"));
    partner->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"Product / Item not found!"});
    // The item that wasn't found is taken out of the box.
    EXPECT_EQ(field("cboProduct"), "");
}

// Covers both ways a code gets in: typed key by key, where letters turn to upper case, and set as
// a whole, where a code that is too long is cut with a message.
TEST_F(PartnerScreen, TheCodeIsUpperCaseAndCutToTheItemCodeLength)
{
    openPartner(QStringLiteral("Customer Product Codes"));
    auto* xref = controls::ctl<controls::TextBox>(partner, QStringLiteral("txtXref"));
    xref->setFocus();
    // The keys go to the inner editor, the widget that receives real typing.
    QTest::keyClicks(xref->editor(), QStringLiteral("abc"));
    EXPECT_EQ(xref->Text(), "ABC");
    // The limit comes from the login object, so the test holds for any configured length.
    const long length = g_oLogin->Product_Length();
    // Three characters too many. With a limit of 30, for example, 33 would be set and 30 kept.
    xref->setText(QString(int(length) + 3, u'X'));
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Error! Product / Item Code limited to %1 characters max.").arg(length)});
    EXPECT_EQ(xref->Text(), QString(int(length), u'X'));
}

// Runs preview and print in both modes and compares what reached the recorder at the end.
TEST_F(PartnerScreen, ThePartsListGoesToTheReportWithClientAndPartner)
{
    for (const char* description : {"Customer Product Codes", "Supplier Product Codes"}) {
        openPartner(QString::fromLatin1(description));
        ui().clear();
        // Without a partner the preview must stop at its message; a run recorded here would show
        // up as an extra entry in the list below.
        setField("cboCustomer", QString());
        partner->cmdPreview();
        EXPECT_EQ(prompts(), QStringList{"Error! Customer must be specified."});
        EXPECT_EQ(ui().messages().value(0).style, platform::vbOKOnly);
        // The blanks around the code must be gone when it reaches the report: the parameter is
        // 2=SUP01.
        setField("cboCustomer", QStringLiteral(" SUP01 "));
        partner->cmdPreview();
        partner->cmdPrint();
        partner->Unload();
        flushEvents();
    }
    // Both modes use the same report with the client first and the partner second, and a print
    // asks for one copy.
    EXPECT_EQ(report.runs, (QStringList{"Customer Parts List.rpt 1=DEMO|2=SUP01 preview",
                                        "Customer Parts List.rpt 1=DEMO|2=SUP01 print 1",
                                        "Customer Parts List.rpt 1=DEMO|2=SUP01 preview",
                                        "Customer Parts List.rpt 1=DEMO|2=SUP01 print 1"}));
}

// ---- the product screen's tabs ---------------------------------------------------------------

TEST_F(ProductScreenTest, PartnerTabsListSaveAndDeleteOneCodeAtATime)
{
    open();
    loadItem001();
    db.on(QStringLiteral("exec get_customer_product"),
          Response::rows({"Partner", "Name", "XRef", "Description", "Currency", "unit_price", "qa_flag"},
                         {{"CUST01", "Kedai Runcit Maju", "KRM-MEE-AYAM", "Mee Segera Ayam 80g", "MYR", 4.2, "Y"}}));
    // Unlike the customer list, this one has a lead time in its last column, 14, which the
    // supplier save has to send back.
    db.on(QStringLiteral("supplier_item_get"),
          Response::rows({"Partner", "Name", "supplier_item_no", "supplier_item_descr", "Currency", "unit_price",
                          "lead_time"},
                         {{"SUP01", "Global Foods Supply", "GFS-88001", "Chicken Noodles", "MYR", 2.8, 14}}));
    struct Case {
        const char* tab;
        const char* listProcedure;
        const char* list;
        const char* save;
        const char* remove;
        const char* leadTime;
    };
    // The two tabs follow the same steps with different procedures. The owner tab has no lead
    // time: its box stays empty and the save sends 0. The supplier tab sends the 14 of the clicked
    // row. Both saves end with the user, as the ninth argument.
    const Case cases[] = {
        {"OWNER", "get_customer_product", "exec get_customer_product  N'DEMO', NULL,  N'ITEM001',  N'PRODUCTOWNER'",
         "upd_customer_product  N'DEMO',  N'CUST01',  N'ITEM001',  N'KRM-MEE-AYAM',  N'Mee Segera Ayam 80g',  N'MYR', 4.5, 0,  N'JOHN'",
         "delete_customer_product  N'DEMO',  N'CUST01',  N'ITEM001',  N'KRM-MEE-AYAM',  N'JOHN'", ""},
        {"SUPPLIER", "supplier_item_get", "supplier_item_get  N'DEMO', NULL,  N'ITEM001',  N'PRODUCTSUPPLIER'",
         "supplier_item_xref_update  N'DEMO',  N'SUP01',  N'ITEM001',  N'GFS-88001',  N'Chicken Noodles',  N'MYR', 4.5, 14,  N'JOHN'",
         "supplier_item_xref_delete  N'DEMO',  N'SUP01',  N'ITEM001',  N'GFS-88001',  N'JOHN'", "14"},
    };
    for (const Case& k : cases) {
        db.clearCalls();
        showTab(QString::fromLatin1(k.tab));
        // Showing the tab reads its list once.
        EXPECT_EQ(db.textsTo(QLatin1String(k.listProcedure)), QStringList{k.list});
        // Both tabs share this grid and the entry boxes, so the row clicked is that of the tab now
        // shown.
        clickRow("grdStockOwner", 1);
        EXPECT_EQ(text("txtLeadTime"), QLatin1String(k.leadTime)) << k.tab;
        EXPECT_EQ(text("cboRefCurrency"), "MYR");
        // Differs from both listed prices, 4.2 and 2.8, so the save must send what was typed.
        setText("txtUnitPrice", QStringLiteral("4.5"));

        // Refused: shown with its detail, the entry kept.
        ui().clear();
        // Queued just before the save, so that the refusal is the answer to it and not to an
        // earlier read.
        db.queue(Response::status(-1, "Currency XYZ does not exist.", "Please choose a currency."));
        db.clearCalls();
        screen->cmdSave();
        EXPECT_EQ(db.texts().value(0), QLatin1String(k.save));
        // Only the start is compared, as the detail follows in the same message.
        EXPECT_TRUE(prompts().value(0).startsWith("Currency XYZ does not exist.")) << prompts().value(0).toStdString();
        EXPECT_EQ(text("txtUnitPrice"), "4.5") << "a refused entry stays";

        // The same entry is saved again without retyping, which works because the refusal kept it.
        db.queue(Response::status(0, "Saved."));
        screen->cmdSave();
        EXPECT_EQ(text("txtUnitPrice"), "") << "a stored entry is emptied";
        EXPECT_EQ(text("cboRefCurrency"), "MYR") << "the currency stays";

        // The entry was emptied by the save, so the row is clicked again to give the delete its
        // partner and code.
        clickRow("grdStockOwner", 1);
        db.clearCalls();
        db.queue(Response::status(0, "Deleted."));
        screen->cmdDelete();
        EXPECT_EQ(db.texts().value(0), QLatin1String(k.remove));
        EXPECT_EQ(db.textsTo(QLatin1String(k.listProcedure)).size(), 1) << "reloaded";
    }
}

// Leaving the owner box fills an empty code and description from the product, provided the
// client's setting is on. Entries already made are left alone.
TEST_F(ProductScreenTest, AnOwnerCodeDefaultsToTheAlternateCodeWhenTheClientSaysSo)
{
    db.on(QStringLiteral("client_master_field_get  N'DEMO', 'customer_owner'"), Response::row({"data_string"}, {"Y"}));
    open();
    // Reads the setting scripted above into the screen before the tab is used.
    screen->Load_Client_Settings(QStringLiteral("DEMO"));
    loadItem001();
    showTab(QStringLiteral("OWNER"));
    struct Case {
        const char* xref;
        const char* descr;
        const char* expectedXref;
        const char* expectedDescr;
    };
    // Empty boxes get the product's alternate code and its description; filled ones stay as they
    // are.
    const Case cases[] = {
        {"", "", "ALT-001", "Instant Noodles Chicken"},
        {"OWN-1", "Own", "OWN-1", "Own"},
    };
    for (const Case& k : cases) {
        setText("cboCodeOwner", QStringLiteral("CUST01"));
        setText("txtxRef", QString::fromLatin1(k.xref));
        setText("txtXRefDescr", QString::fromLatin1(k.descr));
        // The defaulting hangs on the box losing focus, so the signal is sent directly instead of
        // moving the focus.
        emit combo("cboCodeOwner")->LostFocus();
        EXPECT_EQ(text("txtxRef"), QLatin1String(k.expectedXref));
        EXPECT_EQ(text("txtXRefDescr"), QLatin1String(k.expectedDescr));
    }
    // Switches the setting off in the screen itself. The owner is still CUST01 and the code is
    // empty again, so a default would show.
    screen->m_bCustomerOwner = false;
    setText("txtxRef", QString());
    emit combo("cboCodeOwner")->LostFocus();
    EXPECT_EQ(text("txtxRef"), "") << "the setting off: nothing changes";
}

// The warning depends on how the product was loaded, not on the tick at the moment: both rounds
// untick the box in the same way and differ only in the loaded record.
TEST_F(ProductScreenTest, ClearingStockOwnerWarnsOnlyForAProductLoadedWithItTicked)
{
    open();
    for (const bool tickedAtLoad : {true, false}) {
        ui().clear();
        screen->m_sLastItem.clear();
        scriptItem001();
        db.on(QStringLiteral("get_product_info"), productRecord());
        if (tickedAtLoad) {
            // The record with its owner flag set.
            Response record = productRecord();
            // The column is found by its name, so the test doesn't depend on the order of the
            // record's columns.
            record.table.rows[0][record.table.columns.indexOf(QStringLiteral("Owner"))] = QStringLiteral("Y");
            db.on(QStringLiteral("get_product_info"), record);
        }
        combo("cboItem")->setText(QStringLiteral("ITEM001"));
        screen->cmdGet();
        // Confirms the starting point, as the rest of the round means nothing if the load did not
        // set the box this way.
        ASSERT_EQ(check("chkOwner")->Value(), tickedAtLoad ? 1 : 0);
        EXPECT_TRUE(prompts().isEmpty()) << "loading and clearing never warn";
        // Ticks the box in both rounds, so that the click below unticks it. After the plain record
        // it would otherwise tick it.
        check("chkOwner")->setValue(1);
        check("chkOwner")->click();
        EXPECT_EQ(prompts().size(), tickedAtLoad ? 1 : 0) << tickedAtLoad;
        if (tickedAtLoad)
            EXPECT_TRUE(prompts().value(0).startsWith("Be sure to run REMOVE STOCK OWNER function"));
        screen->cmdClear();
    }
}
