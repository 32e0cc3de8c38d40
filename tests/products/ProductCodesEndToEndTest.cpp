// The product's codes walked as a user walks them, in the main window over the demo
// installation with PRODADMIN signed on: on the product screen ITEM001 gets a barcode
// (typed, it then finds ITEM001) and ACME's television set shows its bill of materials
// with its total; "mnuSupplierItem" changes SUP01's code and price for ITEM001, which the cost
// getter of the purchase-order lines then answers; "mnuCustomerItem" lists CUST03's code
// and prints the parts list to a PDF that holds it; "mnuProductPrice" starts a price list with
// two lines, reads it back, prints it and deletes a line. Message boxes and look-ups are
// answered by the scripted UI services; print-outs go to PDF.

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/StockQuantities.h"
#include "platform/UiServices.h"
#include "products/frmProduct.h"
#include "products/frmProductPartner.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Runs the screens through clicks, typed text and function keys, then checks what each step left
// in grids, boxes, prompts and printed PDFs. SetUp prepares the demo database, the scripted
// look-ups, the PDF folder and the main window; the helpers type, key and column then carry the
// tests. Prompts and look-up rows are shared scripted state: a test clears old prompts and queues
// an answer before the key that needs it. Saved values are mostly checked by moving away or
// clearing the screen and fetching again, so that text left in a box does not pass for stored
// data.
void torveka_register_products();

namespace {

using testsupport::scriptedUi;
using testsupport::settle;

// The fixture adds to DemoWalkTest the set-up for the product screens and a few shorthands. The
// tests are parameterised, and the macro at the end of the file instantiates them.
class ProductCodesEndToEnd : public testsupport::DemoWalkTest {
protected:
    // The order matters: the program and its installation come first, then the form registration
    // and the scripted look-ups, then the client and warehouse globals, and the main window last,
    // so that a screen opened from it finds all of these in place.
    void SetUp() override
    {
        // A skip or fatal failure inside a called function only returns from that function, so it
        // is tested here before installation_ is used.
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        if (IsSkipped() || HasFatalFailure())
            return;
        installation_->installAsSharedDatabase(QStringLiteral("PRODADMIN"), QStringLiteral("Default Admin"), 50);
        torveka_register_products();
        testsupport::scriptedLookups().install();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        // The print-outs need an existing folder; without one the test stops here and not later at
        // a missing PDF.
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }

    // Makes the main window active again if another window has taken over, and waits for it, so
    // that the keys sent next reach the screen under test. It does nothing when the window is
    // already active.
    void activate() const
    {
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
    }

    // Replaces the content of a box as a user would. The box is emptied first, because typing
    // would otherwise mix with the old text, and Tab then moves the focus on, so that whatever the
    // screen does on leaving a box happens before the next step.
    void type(QWidget* screen, const char* name, const QString& typed)
    {
        activate();
        controls::setText(controls::findControl(screen, QString::fromLatin1(name)), QString());
        typeInto(screen, name, typed);
        press(screen, Qt::Key_Tab);
    }

    // Sends one key to the screen after making the window active; the tests use it for the
    // function keys.
    void key(QWidget* screen, Qt::Key k)
    {
        activate();
        press(screen, k);
    }

    // Collects one column of a grid from top to bottom. Row 0 is the heading and is left out, so a
    // grid with headings only gives an empty list, and entry 0 of the result is grid row 1.
    QStringList column(QWidget* screen, const char* gridName, int col) const
    {
        QStringList values;
        auto* grid = c<controls::FlexGrid>(screen, gridName);
        for (int r = 1; r < grid->Rows(); ++r)
            values << grid->TextMatrix(r, col);
        return values;
    }

    // Saves a picture of the whole main window. The folder is created when it does not exist yet,
    // and the result of the save is not checked, so a missing picture does not fail a test.
    void keepScreenshot(const QString& name) const
    {
        const QString folder = QStringLiteral(TORVEKA_PRODUCTS_ARTIFACTS);
        QDir().mkpath(folder);
        main->grab().save(QDir(folder).filePath(name));
    }

    // Receives the PDFs of one test and is removed together with the fixture object.
    QTemporaryDir work;
};

} // namespace

TEST_P(ProductCodesEndToEnd, ABarcodeAndASetOnTheProductScreen)
{
    openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuItem"), QStringLiteral("frmProduct"));
    // The tag picks the instance, as one form class can be open under several menu options; the
    // cast gives null if the form is of another class.
    auto* screen = qobject_cast<frmProduct*>(forms::findOpenForm(QStringLiteral("frmProduct"), QStringLiteral("g_fItem"), true));
    ASSERT_NE(screen, nullptr);
    type(screen, "cboItem", QStringLiteral("ITEM001"));
    key(screen, Qt::Key_F7);
    activate();
    clickTab(screen, "tabPage", "BARCODE");
    ASSERT_EQ(screen->m_sTabKey, "BARCODE");
    EXPECT_EQ(column(screen, "grdBarcode", 0), (QStringList{"9555000000017", "19555000000014"}));

    // A carton barcode: typed, its unit chosen from the list, saved with F8.
    type(screen, "txtBarcode", QStringLiteral("29555000000011"));
    auto* packUom = c<controls::ComboBox>(screen, "cboPackUom");
    // findText answers -1 when the unit is not in the list, which would make the number of arrow
    // steps below wrong, hence the assertion.
    const int carton = packUom->findText(QStringLiteral("CTN"));
    ASSERT_GE(carton, 0);
    // The steps are counted from the current entry: from index 1 to a carton at index 3 it is two
    // presses down.
    arrowDown(screen, "cboPackUom", carton - packUom->ListIndex());
    EXPECT_EQ(packUom->Text(), "CTN");
    type(screen, "txtUnitEquivalent", QStringLiteral("24"));
    type(screen, "txtBarcodeRemark", QStringLiteral("Shrink-wrapped carton"));
    scriptedUi().clear();
    key(screen, Qt::Key_F8);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_TRUE(column(screen, "grdBarcode", 0).contains(QStringLiteral("29555000000011")));
    EXPECT_EQ(c<controls::TextBox>(screen, "txtBarcode")->Text(), "");
    EXPECT_EQ(packUom->Text(), "CTN") << "the pack unit stays for the next barcode";
    keepScreenshot(QStringLiteral("product_barcodes.png"));

    // Typed as the product code, the barcode finds ITEM001.
    clickTab(screen, "tabPage", "BASIC");
    // F6 clears the screen, so the ITEM001 expected below can only come from resolving the
    // barcode.
    key(screen, Qt::Key_F6);
    type(screen, "cboItem", QStringLiteral("29555000000011"));
    scriptedUi().clear();
    key(screen, Qt::Key_F7);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Required code is a barcode of ITEM001"});
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboItem")->Text(), "ITEM001");

    // ACME's television set: its bill of materials and its total.
    key(screen, Qt::Key_F6);
    // The client goes in before the code, because a code on the screen locks the client.
    type(screen, "cboClient", QStringLiteral("ACME"));
    type(screen, "cboItem", QStringLiteral("TV-55"));
    key(screen, Qt::Key_F7);
    clickTab(screen, "tabPage", "BOM");
    ASSERT_EQ(screen->m_sTabKey, "BOM");
    EXPECT_EQ(column(screen, "grdBOM", 0), (QStringList{"CABLE-HDMI", "FAN-16"}));
    EXPECT_EQ(c<controls::TextBox>(screen, "txtStandardCost")->Text(), "168.8");
    // Row 2 is the second part, as row 0 holds the headings. Its unit cost of 129 belongs to that
    // part alone, while the 168.8 above is for the whole set.
    clickRow(c<controls::FlexGrid>(screen, "grdBOM"), 2);
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboPartsNo")->Text(), "FAN-16");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtUnitCost")->Text(), "129");
    keepScreenshot(QStringLiteral("product_bom.png"));
}

// Follows one supplier code from the screen to the getter that uses it, then opens the same form
// class for customers. The two options must yield separate instances, each with its own mode.
TEST_P(ProductCodesEndToEnd, SupplierAndCustomerCodesByPartner)
{
    openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuSupplierItem"), QStringLiteral("frmProductPartner"));
    auto* supplier = qobject_cast<frmProductPartner*>(
        forms::findOpenForm(QStringLiteral("frmProductPartner"), QStringLiteral("g_fSupplierItem"), true));
    ASSERT_NE(supplier, nullptr);
    EXPECT_EQ(supplier->mode(), "SUPPLIER");
    // Typed in lower case on purpose: the price saved here is read back below under SUP01.
    type(supplier, "cboCustomer", QStringLiteral("sup01"));
    type(supplier, "cboProduct", QStringLiteral("ITEM001"));
    scriptedUi().clear();
    // F7 fetches the existing record, which fills in the supplier's code. F8 can then save a new
    // price and lead time without the code being typed again.
    key(supplier, Qt::Key_F7);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_EQ(c<controls::TextBox>(supplier, "txtXref")->Text(), "GFS-88001");
    type(supplier, "txtUnitPrice", QStringLiteral("3.10"));
    type(supplier, "txtLeadTime", QStringLiteral("10"));
    // The save reports its success in a message box, so the answer has to be waiting before F8 is
    // pressed.
    scriptedUi().queueAnswer(platform::vbOK);
    key(supplier, Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Supplier item code GFS-88001 of ITEM001 updated."});
    EXPECT_EQ(column(supplier, "Grid", 2), QStringList{"GFS-88001"});
    keepScreenshot(QStringLiteral("partner_supplier.png"));

    // What a purchase-order line takes as the item's cost from this supplier.
    controls::TextBox currency(nullptr);
    controls::TextBox cost(nullptr);
    EXPECT_TRUE(Get_Item_Cost(QStringLiteral("DEMO"), QStringLiteral("SUP01"), QStringLiteral("ITEM001"), &currency, &cost));
    // Compared as a number, so that 3.1 and 3.10 both pass. On a failure the message shows the
    // unit prices the procedure returns when asked directly.
    EXPECT_EQ(cost.Text().toDouble(), 3.1)
        << columnValues(QStringLiteral("item_cost_get N'DEMO', N'SUP01', N'ITEM001'"), QStringLiteral("unit_price"))
               .join(u',')
               .toStdString();
    EXPECT_EQ(currency.Text(), "SGD") << "a save without a currency keeps the supplier's";

    openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuCustomerItem"), QStringLiteral("frmProductPartner"));
    auto* customer = qobject_cast<frmProductPartner*>(
        forms::findOpenForm(QStringLiteral("frmProductPartner"), QStringLiteral("g_fCustomerItem"), true));
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(customer, supplier) << "each option has its own instance";
    EXPECT_EQ(customer->mode(), "CUSTOMER");
    type(customer, "cboCustomer", QStringLiteral("CUST03"));
    // Called directly, with only the partner filled in: no product is needed to list the partner's
    // codes.
    customer->Load_Partner_Items();
    EXPECT_EQ(column(customer, "Grid", 2), QStringList{"ND-NOODLE-01"});
    scriptedUi().clear();
    key(customer, Qt::Key_F10);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    // Reads the PDF from the folder that SetUp gave to the printer.
    const QString printed = lastPrintout(work.path());
    EXPECT_TRUE(printed.contains(QStringLiteral("Customer Parts List"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("ND-NOODLE-01"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Northern Distributors"))) << printed.toStdString();
}

// Goes through four tabs of one product. F8 acts on the tab in front: the attribute and the
// warranty each report a save of their own, while the duty on the PRICE tab is saved with the
// product itself.
TEST_P(ProductCodesEndToEnd, NotesAttributesWarrantyAndDutyReadBack)
{
    openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuItem"), QStringLiteral("frmProduct"));
    auto* screen = qobject_cast<frmProduct*>(forms::findOpenForm(QStringLiteral("frmProduct"), QStringLiteral("g_fItem"), true));
    ASSERT_NE(screen, nullptr);
    type(screen, "cboItem", QStringLiteral("ITEM001"));
    key(screen, Qt::Key_F7);

    // A storage note, saved and read back by a click on its type.
    activate();
    clickTab(screen, "tabPage", "NOTE");
    ASSERT_EQ(screen->m_sTabKey, "NOTE");
    auto* notes = c<controls::FlexGrid>(screen, "grdString");
    EXPECT_EQ(column(screen, "grdString", 0), (QStringList{"HANDLING", "STORAGE", "QA"}));
    clickRow(notes, 2);
    type(screen, "txtDataString", QStringLiteral("Dry store below 30 C"));
    scriptedUi().clear();
    key(screen, Qt::Key_F8);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    // Clicking another type first replaces the text in the box, so the second click on row 2 has
    // to bring the note back from what was saved.
    clickRow(notes, 1);
    EXPECT_EQ(c<controls::TextBox>(screen, "txtDataString")->Text(), "Keep cartons upright; at most 6 high.");
    clickRow(notes, 2);
    EXPECT_EQ(c<controls::TextBox>(screen, "txtDataString")->Text(), "Dry store below 30 C");

    // A BOOLEAN attribute chosen from its list.
    clickTab(screen, "tabPage", "UDF");
    ASSERT_EQ(screen->m_sTabKey, "UDF");
    // Grid row 4 is entry 3 of column(), which is why the check after the save reads value(3). For
    // a list that is too short, value() gives an empty string and the check fails without a crash.
    clickRow(c<controls::FlexGrid>(screen, "grdUDF"), 4);
    EXPECT_EQ(c<controls::TextBox>(screen, "txtUDFcode")->Text(), "FRAGILE");
    arrowDown(screen, "cboUDFvalue", 1);
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboUDFvalue")->Text(), "Y");
    scriptedUi().clear();
    key(screen, Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Attribute FRAGILE saved."});
    EXPECT_EQ(column(screen, "grdUDF", 2).value(3), "Y");
    keepScreenshot(QStringLiteral("product_udf.png"));

    // The warranty: the manufacturer's name shows; the periods read back.
    clickTab(screen, "tabPage", "WARRANTY");
    ASSERT_EQ(screen->m_sTabKey, "WARRANTY");
    arrowDown(screen, "cboManufacturer", 1);
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboManufacturer")->Text(), "SUP01");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtManufacturer")->Text(), "Global Foods Supply");
    type(screen, "txtService", QStringLiteral("12"));
    type(screen, "txtKey", QStringLiteral("36"));
    scriptedUi().clear();
    key(screen, Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Warranty of ITEM001 saved."});
    // Leaving the tab and coming back shows the periods again after the save.
    clickTab(screen, "tabPage", "BASIC");
    clickTab(screen, "tabPage", "WARRANTY");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtKey")->Text(), "36");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtParts")->Text(), "0") << "a blank period is 0 months";
    keepScreenshot(QStringLiteral("product_warranty.png"));

    // The duty goes with the product's save and comes back with the next Get.
    clickTab(screen, "tabPage", "PRICE");
    type(screen, "txtContent", QStringLiteral("0.4"));
    type(screen, "txtPercentage", QStringLiteral("5"));
    scriptedUi().clear();
    key(screen, Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Product ITEM001 updated."});
    // Fetches the product again, so the duty values are compared with the stored record.
    key(screen, Qt::Key_F7);
    EXPECT_EQ(c<controls::TextBox>(screen, "txtContent")->Text(), "0.4");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtPercentage")->Text(), "5");
    // No rate was typed and the box stays empty, unlike the blank warranty period above, which
    // comes back as 0.
    EXPECT_EQ(c<controls::TextBox>(screen, "txtDutyRate")->Text(), "");
}

// Takes a price list through its whole life: the first save gives it a reference, the second adds
// to the same list, and the read-back, the print-out and the deletion then work on those two
// lines.
TEST_P(ProductCodesEndToEnd, APriceListStartedWithoutAReference)
{
    openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuProductPrice"), QStringLiteral("frmProductPrice"));
    QWidget* prices = forms::findOpenForm(QStringLiteral("frmProductPrice"));
    ASSERT_NE(prices, nullptr);
    EXPECT_EQ(c<controls::ComboBox>(prices, "cboClient")->Text(), "DEMO");

    // The item by its look-up (F2 on the simple combo), then the rest typed; F8 draws the reference.
    activate();
    // Typing nothing only puts the cursor into the item box, which F2 needs in order to know what
    // to look up.
    typeInto(prices, "cboItemNo", QString());
    testsupport::scriptedLookups().queueRow({"ITEM001", "Instant Noodles Chicken 5x80g"});
    key(prices, Qt::Key_F2);
    settle();
    EXPECT_EQ(c<controls::ComboBox>(prices, "cboItemNo")->Text(), "ITEM001");
    type(prices, "cboUOM", QStringLiteral("EA"));
    type(prices, "cboPriceType", QStringLiteral("WHOLESALE"));
    type(prices, "cboCurrency", QStringLiteral("MYR"));
    type(prices, "txtPrice", QStringLiteral("4.10"));
    scriptedUi().clear();
    key(prices, Qt::Key_F8);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    // The reference is drawn by the save and cannot be known beforehand, so it is only checked for
    // not being empty and kept for the steps below.
    const QString reference = c<controls::ComboBox>(prices, "cboRefNo")->Text();
    EXPECT_FALSE(reference.isEmpty());
    EXPECT_EQ(column(prices, "Grid", 0), QStringList{"ITEM001"});

    // Only the item and the price are entered for the second line; the unit, price type and
    // currency are not typed again.
    type(prices, "cboItemNo", QStringLiteral("ITEM002"));
    type(prices, "txtPrice", QStringLiteral("11.50"));
    key(prices, Qt::Key_F8);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_EQ(c<controls::ComboBox>(prices, "cboRefNo")->Text(), reference) << "the second line joins the list";

    // Cleared and read back with Get.
    key(prices, Qt::Key_F6);
    // The empty grid shows that the two rows checked next come from the fetch and not from the
    // earlier saves.
    EXPECT_EQ(column(prices, "Grid", 0), QStringList{});
    type(prices, "cboRefNo", reference);
    key(prices, Qt::Key_F7);
    EXPECT_EQ(column(prices, "Grid", 0), (QStringList{"ITEM001", "ITEM002"}));
    // The grid drops trailing zeros, so 4.10 shows as 4.1 and 11.50 as 11.5, while the printed
    // list is expected to keep 11.50.
    EXPECT_EQ(column(prices, "Grid", 5), (QStringList{"4.1", "11.5"}));
    EXPECT_EQ(c<controls::ComboBox>(prices, "cboPriceType")->Text(), "WHOLESALE");
    keepScreenshot(QStringLiteral("product_price_list.png"));

    // The printed list holds both lines.
    key(prices, Qt::Key_F10);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    const QString printed = lastPrintout(work.path());
    for (const QString& expected : {QStringLiteral("Product Price List"), reference, QStringLiteral("ITEM002"),
                                    QStringLiteral("Cooking Oil 2L"), QStringLiteral("11.50")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();

    // The second line clicked and deleted.
    clickRow(c<controls::FlexGrid>(prices, "Grid"), 2);
    EXPECT_EQ(c<controls::ComboBox>(prices, "cboItemNo")->Text(), "ITEM002");
    key(prices, Qt::Key_F9);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_EQ(column(prices, "Grid", 0), QStringList{"ITEM001"});
}

// TEST_P bodies run only when their suite is instantiated with parameters, so a new test in this
// fixture needs no line of its own here.
TORVEKA_ON_BOTH_ENGINES(ProductCodesEndToEnd);
