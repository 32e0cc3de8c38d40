// Serial-number maintenance over the recording database: the sales order chosen in its
// look-up and its serials listed, a row taken into the detail, Save, Delete, Print and
// Preview with their call texts.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "lookups/frmSerialMaintain.h"
#include "platform/Clock.h"
#include "platform/Station.h"
#include "reports/ReportClass.h"
#include "tests/lookups/TestOpener.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace serialmaintaintest {

using lookups::frmSerialMaintain;
using testsupport::Response;

using lookuptest::flushEvents;
using lookuptest::ui;

// Takes the place of the report runner for one test: the constructor points g_oReport at this
// object and the destructor sets it to null, so each run the screen starts becomes a line in runs.
// The runner installed before is not put back.
class RecordingRunner : public ReportClass {
public:
    RecordingRunner() { g_oReport = this; }
    ~RecordingRunner() override { g_oReport = nullptr; }
    void Preview_Report() override { runs << QStringLiteral("preview ") + reportName() + u' ' + parameters(); }
    void Print_Report(long& copies) override
    {
        runs << QStringLiteral("print %1 ").arg(copies) + reportName() + u' ' + parameters();
    }
    // Writes the report parameters as one comparable string. Positions are stored from 0 and shown
    // from 1, so position 0 with ACME becomes "1=ACME"; an empty value still keeps its place, as
    // in "3=".
    QString parameters() const
    {
        QStringList values;
        for (const auto& p : parameterList())
            values << QString::number(p.first + 1) + u'=' + p.second;
        return values.join(u'|');
    }
    QStringList runs;
};

// The serials of one order: `count` rows, the first of them fully filled.
Response orderSerials(int count, const QString& customer = QStringLiteral("SHOP01"))
{
    QList<QVariantList> rows;
    // Counting starts at 1 so that the padded number matches the grid row: row 1 is TV55-0001.
    // Only that row has a delivery order and date; the others carry nulls there, which lets the
    // tests see how missing values are sent.
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{"TV-55", QStringLiteral("TV55-%1").arg(i, 4, 10, QLatin1Char('0')), "SUP01", "RC-DEMO-01",
                             QDate(2026, 2, 23), customer, "SO-DEMO-01", i == 1 ? QVariant("DO1") : QVariant(),
                             i == 1 ? QVariant(QDate(2026, 3, 1)) : QVariant(), "WO5", "P00000007",
                             QDateTime(QDate(2026, 3, 2), QTime(9, 0)), "ADMIN", count};
    // The count is repeated in each row as serial_required. With a count of 0 the columns are
    // still described but no row exists, so the screen has no customer or required figure to read.
    return Response::rows({"item_no", "Serial_No", "Supplier", "receipt_no", "receipt_date", "Customer", "sales_order",
                           "delivery_order", "delivery_date", "works_order", "Pallet", "Last_Update", "maker",
                           "serial_required"},
                          rows);
}

// Each test gets a fresh screen over the recording database. The test chooses an order, clicks a
// grid row to fill the detail, calls a command of the screen directly, then compares the exact
// call texts the database noted.
class SerialMaintainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dates are shown day first under this locale, so 2 March 2026 is expected as 02/03/2026
        // in the boxes and the grid.
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
        g_sCurrentClient = QStringLiteral("ACME");
        // The clock is fixed because the delivery date box opens with the current day; the first
        // test expects 02/03/2026 from it.
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        testsupport::scriptedLookups().install();
        QList<QVariantList> layout;
        // Fourteen columns, as many as the first test reads: a running number followed by thirteen
        // fields of the serial rows.
        for (int i = 0; i < 14; ++i)
            layout << QVariantList{QStringLiteral("C%1").arg(i), 8, "L", 0};
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, layout));
        db.on(QStringLiteral("product_description_get"), Response::row({"Description"}, {"Television 55 inch"}));
        // The default list of three serials. A test that needs another list calls on() again with
        // the same procedure name, and later requests get the new reply.
        db.on(QStringLiteral("product_serial_get"), orderSerials(3));
        // The replies above have to be registered before this point, since the screen may ask for
        // its grid layout as it is built and shown.
        screen = new frmSerialMaintain;
        screen->Show();
        flushEvents();
    }
    void TearDown() override
    {
        // The pointer is a QPointer, so it reads as null if the screen has already been destroyed
        // during the test.
        if (screen)
            screen->Unload();
        // Pending events run here while db still exists; as a fixture member it is destroyed after
        // TearDown.
        flushEvents();
        platform::resetWorkstationLocale();
    }

    QString text(const char* name) const { return controls::text(controls::findControl(screen, QLatin1String(name))); }
    void set(const char* name, const QString& value)
    {
        controls::setText(controls::findControl(screen, QLatin1String(name)), value);
    }
    controls::ComboBox* combo(const char* name) const
    {
        return controls::ctl<controls::ComboBox>(screen, QLatin1String(name));
    }

    void chooseOrder(const QString& order)
    {
        // The row must be queued before the list drops down, because opening the list starts the
        // look-up that takes it. The row also names a customer, but the screen's customer box is
        // filled from the serial rows: SO-EMPTY leaves it blank.
        testsupport::scriptedLookups().queueRow({order, QStringLiteral("SHOP01")});
        combo("cboSalesOrder")->showPopup();
        flushEvents();
    }

    // Sends a real mouse click, so the grid's own selection handling fills the detail. Row 0 is
    // the title row, hence row 1 is the first serial. The row must be within the visible part of
    // the grid, since the click goes to the centre of its cell.
    void clickRow(int row)
    {
        controls::FlexGrid* grid = screen->Grid();
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->FixedCols()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        flushEvents();
    }

    testsupport::RecordingDatabase db;
    QPointer<frmSerialMaintain> screen;
};

TEST_F(SerialMaintainTest, ChoosingAnOrderListsItsSerials)
{
    EXPECT_EQ(combo("cboClient")->Text(), QStringLiteral("ACME")) << "the current client";
    EXPECT_EQ(text("txtDeliveryDate"), QStringLiteral("02/03/2026"));
    chooseOrder(QStringLiteral("SO-DEMO-01"));
    const auto request = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), QStringLiteral("SALESORDER"));
    // Entry 0 of the search options is skipped; entries 1 to 6 are compared, the first being the
    // client that limits the look-up.
    EXPECT_EQ(request.searchOption.mid(1, 6), (QStringList{"ACME", "", "", "", "", "ALL"}));
    // The whole list is compared, not just its first entry, so this also shows that opening the
    // screen asked for no serials before an order was chosen.
    EXPECT_EQ(db.textsTo(QStringLiteral("product_serial_get")),
              QStringList{QStringLiteral("product_serial_get  N'ACME',  N'S',  N'SO-DEMO-01'")});
    const controls::FlexGrid* grid = screen->Grid();
    // Three serials and the title row. This one is an ASSERT because the cells of row 1 are read
    // next.
    ASSERT_EQ(grid->Rows(), 4);
    QStringList first;
    for (int col = 0; col < 14; ++col)
        first << grid->TextMatrix(1, col);
    // The first cell is the running number. serial_required has no column of its own and appears
    // in txtSerialRequired instead.
    EXPECT_EQ(first, (QStringList{"1", "TV-55", "TV55-0001", "SUP01", "RC-DEMO-01", "23/02/2026", "SHOP01", "SO-DEMO-01",
                                  "DO1", "01/03/2026", "WO5", "P00000007", "02/03/2026 09:00:00", "ADMIN"}));
    EXPECT_EQ(text("txtCustomer"), QStringLiteral("SHOP01"));
    EXPECT_EQ(text("txtSerialRequired"), QStringLiteral("3"));

    // Twenty serials scroll to row 8; an order without serials shows no figures.
    db.on(QStringLiteral("product_serial_get"), orderSerials(20));
    chooseOrder(QStringLiteral("SO-DEMO-01"));
    EXPECT_EQ(screen->Grid()->TopRow(), 8);
    db.on(QStringLiteral("product_serial_get"), orderSerials(0));
    chooseOrder(QStringLiteral("SO-EMPTY"));
    // The title row remains. The customer and the required figure were filled by the previous
    // order, so the two checks below prove that an empty answer clears them.
    EXPECT_EQ(screen->Grid()->Rows(), 1);
    EXPECT_TRUE(text("txtCustomer").isEmpty());
    EXPECT_TRUE(text("txtSerialRequired").isEmpty());
}

TEST_F(SerialMaintainTest, SaveSendsTheDetailWithThePalletSuffixOnce)
{
    chooseOrder(QStringLiteral("SO-DEMO-01"));
    // Row 1 is the one with a delivery order and date, so the call below shows both filled in.
    clickRow(1);
    EXPECT_EQ(combo("cboItem")->Text(), QStringLiteral("TV-55"));
    EXPECT_EQ(text("txtItemDescription"), QStringLiteral("Television 55 inch"));
    EXPECT_EQ(text("txtSerial"), QStringLiteral("TV55-0001"));
    EXPECT_EQ(text("txtPallet"), QStringLiteral("P00000007"));
    db.on(QStringLiteral("update_serial_no"), Response::status(0));
    screen->cmdSave();
    // The item in the box still equals the one loaded by the click, so Save goes straight to the
    // database.
    EXPECT_TRUE(ui().prompts().isEmpty()) << "an unchanged item asks nothing";
    // The box shows P00000007 while the call carries P000000070: Save adds one 0 to the pallet.
    // Text goes out as N'...' and dates in the {d'...'} form.
    EXPECT_EQ(db.textsTo(QStringLiteral("update_serial_no")),
              QStringList{QStringLiteral("update_serial_no  N'ACME',  N'TV-55',  N'TV55-0001',  N'SO-DEMO-01',  "
                                         "N'DO1',  {d'2026-03-01'},  N'WO5',  N'P000000070',  N'ADMIN'")});
    EXPECT_TRUE(text("txtSerial").isEmpty());
    // One request came from choosing the order and the second from the successful Save.
    EXPECT_EQ(db.count(QStringLiteral("product_serial_get")), 2) << "reloaded";

    // A changed item asks first, No by default.
    clickRow(2);
    // Row 2 was loaded with TV-55, so this makes the item differ. The pallet is set to two blanks,
    // which must go out as NULL and not as a lone suffix.
    combo("cboItem")->setText(QStringLiteral("TV-43"));
    set("txtPallet", QStringLiteral("  "));
    db.clearCalls();
    // Answer 7 is No and 6 is Yes, the Visual Basic message box results. No must leave the
    // database untouched.
    ui().queueAnswer(7);
    screen->cmdSave();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Item Code have been Changed. Proceed?"));
    EXPECT_EQ(ui().messages().first().style, 4 + 256);
    EXPECT_EQ(db.count(QStringLiteral("update_serial_no")), 0);
    ui().queueAnswer(6);
    // Nothing is typed again before this second Save, so the expected call also shows that
    // answering No kept the detail as it was.
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("update_serial_no")).value(0),
              QStringLiteral("update_serial_no  N'ACME',  N'TV-43',  N'TV55-0002',  N'SO-DEMO-01', NULL, NULL,  N'WO5', "
                             "NULL,  N'ADMIN'"));

    // Nothing is sent without a serial; a serial typed into an empty detail asks nothing.
    ui().clear();
    db.clearCalls();
    screen->cmdClear();
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("update_serial_no")), 0);
    set("txtSerial", QStringLiteral("TV55-0099"));
    screen->cmdSave();
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(db.count(QStringLiteral("update_serial_no")), 1);
}

TEST_F(SerialMaintainTest, DeleteAsksAndShowsTheServersAnswer)
{
    chooseOrder(QStringLiteral("SO-DEMO-01"));
    clickRow(3);
    // One round of Delete: the answer to the question, the server's reply, how many calls must go
    // out, and the text and icon of the message that follows.
    struct Case {
        int answer;
        Response server;
        int sent;
        QString shown;
        int icon;
    };
    const Case cases[] = {
        {7, Response::status(0), 0, QString(), 0},
        {6, Response::status(0, QStringLiteral("Serial number TV55-0003 deleted.")), 1,
         QStringLiteral("Serial number TV55-0003 deleted."), 64},
        {6, Response::status(-1, QStringLiteral("Not on this order.")), 1, QStringLiteral("Not on this order."), 16},
        {6, Response::empty(), 1, QStringLiteral("The serial could not be deleted."), 16},
    };
    for (const Case& c : cases) {
        // Prompts and calls are emptied for each round so the counts below belong to it alone. The
        // serial is typed anew each time, while the order and the item stay from the row clicked
        // before the loop.
        ui().clear();
        db.clearCalls();
        set("txtSerial", QStringLiteral("TV55-0003"));
        db.on(QStringLiteral("delete_serial_no"), c.server);
        ui().queueAnswer(c.answer);
        screen->cmdDelete();
        EXPECT_EQ(db.textsTo(QStringLiteral("delete_serial_no")).size(), c.sent);
        // After No there is no server message to look at, so the remaining checks would not apply.
        if (c.sent == 0)
            continue;
        EXPECT_EQ(db.textsTo(QStringLiteral("delete_serial_no")).value(0),
                  QStringLiteral("delete_serial_no  N'ACME',  N'S',  N'SO-DEMO-01',  N'TV-55',  N'TV55-0003',  N'ADMIN'"));
        // Message 0 is the question and message 1 the result. A reply without any row gets the
        // screen's own failure text with the error icon.
        ASSERT_EQ(ui().messages().size(), 2);
        EXPECT_EQ(ui().messages().at(1).prompt, c.shown);
        // Masking with 16 | 64 leaves just the two icon bits, so the button part of the style does
        // not affect the comparison.
        EXPECT_EQ(ui().messages().at(1).style & (16 | 64), c.icon);
    }
}

TEST_F(SerialMaintainTest, PrintAndPreviewTheOrdersSerialList)
{
    // From here until the end of the test body the screen's reports go to this object; it is gone
    // before TearDown unloads the screen.
    RecordingRunner runner;
    screen->cmdPreview();
    EXPECT_TRUE(runner.runs.isEmpty()) << "no order, no report";
    chooseOrder(QStringLiteral("SO-DEMO-01"));
    screen->cmdPreview();
    screen->cmdPrint();
    // One list holds both runs, so their order is checked too. Print passes 0 copies, and the
    // third parameter is passed empty by both.
    EXPECT_EQ(runner.runs, (QStringList{"preview SaleOrderSerialList.rpt 1=ACME|2=SO-DEMO-01|3=",
                                        "print 0 SaleOrderSerialList.rpt 1=ACME|2=SO-DEMO-01|3="}));
}

} // namespace serialmaintaintest
