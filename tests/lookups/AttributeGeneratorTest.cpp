// The attribute generator: the line read from the opener (its list, else its Tag), the
// "SERIAL" rule, and the 22 arguments of the generation in their order.

#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/Caller.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "lookups/frmAttributeGenerator.h"
#include "tests/lookups/TestOpener.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace attributetest {

using lookups::frmAttributeGenerator;
using testsupport::Response;

using lookuptest::flushEvents;
using lookuptest::ui;

// A receipt line as the receipt screen writes it: each text followed by ";".
const QStringList kReceiptLine{"RECEIPT", "DEMO", "CUST01", "RC0001", "REF9", "1", "ITEM006", "A", "EA", "10",
                               "CTN", "1", "2026-03-01", "lot1", "B1", "2027-12-31", "2026-01-15", "M", "RED",
                               "X", "SUP01", "P0001", "A-01-01-1", "4.50", "SUP01"};

// Each test gets a fresh fixture, so scripted answers and recorded calls do not carry over. A test
// sets the opener's line first and then calls open(), which shows the dialog and plays the user.
class AttributeGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes back as the last argument of the generation, N'ADMIN'.
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Attribute", 14, "L", 0}, {"Description", 30, "L", 0}}));
        // Row 0 of the grid is its title, so clickRow with 1 picks LOT and with 2 picks SERIAL.
        db.on(QStringLiteral("parameter_get2"),
              Response::rows({"Param_Code", "Param_desc"}, {{"LOT", "Lot number"}, {"SERIAL", "Serial number"}}));
    }
    void TearDown() override { flushEvents(); }

    // Opens the generator for the opener; answers whether it was still open afterwards.
    bool open(const std::function<void(frmAttributeGenerator&)>& user)
    {
        // The dialog may be deleted while it closes; the QPointer then turns null instead of
        // dangling, and the checks below rely on that.
        QPointer<frmAttributeGenerator> dialog = new frmAttributeGenerator;
        dialog->frmCaller = &opener;
        // Queued before ShowModal, because the user's part runs while the dialog is up.
        ui().queueModal([&](QWidget* w) {
            user(*static_cast<frmAttributeGenerator*>(w));
            return 0;
        });
        dialog->ShowModal();
        // Read before the Unload below, which would make every dialog look closed. Closed means
        // either deleted or still there but unloaded.
        const bool open = dialog && !dialog->Unloaded();
        if (dialog)
            dialog->Unload();
        flushEvents();
        return open;
    }

    static void clickRow(controls::FlexGrid* grid, int row)
    {
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the grid itself.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    testsupport::RecordingDatabase db;
    lookuptest::TestOpener opener;
};

TEST_F(AttributeGeneratorTest, GeneratesTheSeriesOfTheOpenersLine)
{
    opener.setTag("cmdAttribute", kReceiptLine.join(u';') + u';');
    db.on(QStringLiteral("attribute_series_generate"),
          Response::status(0, QStringLiteral("5 LOT value(s) generated."), QStringLiteral("LT001 to LT005")));
    // Filled while the dialog is up, since the dialog is gone once open() returns.
    QString caption;
    const bool stillOpen = open([&](frmAttributeGenerator& d) {
        caption = d.Caption();
        clickRow(d.grdAttribute(), 1);
        QTest::keyClicks(d.txtPrefix()->editor(), QStringLiteral("lt"));
        d.txtStart()->setText(QStringLiteral("001"));
        d.txtEnd()->setText(QStringLiteral("005"));
        d.txtQty()->setText(QStringLiteral("2"));
        EXPECT_EQ(d.txtPrefix()->Text(), QStringLiteral("LT")) << "typed letters become upper case";
        d.findChild<controls::CommandButton*>(QStringLiteral("cmdProcess"))->setValue(true);
    });
    EXPECT_EQ(caption, QStringLiteral("Series Generator - RECEIPT"));
    EXPECT_FALSE(stillOpen) << "a generation the server took closes the dialog";
    // The arguments do not follow the order of the line: the client (element 1) comes before the
    // document type (element 0), and the date of element 16 before that of element 15. The user's
    // LOT, LT, 001, 005 and 2 stand between the item and the document number, and element 13 goes
    // out in upper case as LOT1.
    EXPECT_EQ(db.textsTo(QStringLiteral("attribute_series_generate")),
              QStringList{QStringLiteral(
                  "attribute_series_generate  N'DEMO',  N'RECEIPT',  N'ITEM006',  N'LOT',  N'LT',  N'001',  N'005',  "
                  "N'2',  N'RC0001',  N'REF9',  N'CTN',  N'4.50',  N'SUP01',  N'LOT1',  N'B1',  N'M',  N'A',  "
                  "{d'2026-01-15'},  {d'2027-12-31'},  N'P0001',  N'A-01-01-1',  N'ADMIN'")});
    ASSERT_EQ(ui().messages().size(), 1);
    // Masked, so that other style bits do not matter.
    EXPECT_EQ(ui().messages().first().style & 64, 64) << "the server's message with the information icon";
}

TEST_F(AttributeGeneratorTest, TheSerialTypeStandsForOneAndRefusalsKeepTheDialog)
{
    // Elements 4 and 10 are empty, which gives the two NULLs after N'SO1' checked at the end.
    opener.setTag("cmdAttribute", QStringLiteral("SALES;DEMO;CUST01;SO1;;1;ITEM006;;;;;;;;;;;;;;;;;;;"));
    db.on(QStringLiteral("attribute_series_generate"), Response::status(-1, QStringLiteral("Please choose an attribute type of the list.")));
    QString caption;
    const bool stillOpen = open([&](frmAttributeGenerator& d) {
        caption = d.Caption();
        clickRow(d.grdAttribute(), 2);
        EXPECT_EQ(d.txtReqdAttributeType()->Text(), QStringLiteral("SERIAL"));
        EXPECT_EQ(d.txtQty()->Text(), QStringLiteral("1"));
        EXPECT_FALSE(d.txtQty()->isEnabled());
        // Going back to LOT has to undo the SERIAL rule: the quantity 1 is cleared, not kept, and
        // the field opens again.
        clickRow(d.grdAttribute(), 1);
        EXPECT_EQ(d.txtQty()->Text(), QString());
        EXPECT_TRUE(d.txtQty()->isEnabled());
        // Pressed without prefix, range or quantity: the call still goes out, and the server's
        // status -1 keeps the dialog open.
        d.findChild<controls::CommandButton*>(QStringLiteral("cmdProcess"))->setValue(true);
    });
    EXPECT_EQ(caption, QStringLiteral("Series Generator - SALES"));
    EXPECT_TRUE(stillOpen);
    // Empty elements and fields reach the server as NULL.
    EXPECT_TRUE(db.lastText().contains(QLatin1String("N'SO1', NULL, NULL")));
}

// A value holding the Tag's separator shifts every later argument of a ";"-joined Tag;
// the line offered as a list arrives whole.
TEST_F(AttributeGeneratorTest, ALineOfferedAsAListArrivesWhole)
{
    QStringList line = kReceiptLine;
    // Split at ";", the Tag would give REF as element 4 and 9 as element 5, moving the item from 6
    // to 7. The opener carries both forms, so the reads below show that the list wins.
    line[4] = QStringLiteral("REF;9");
    opener.setTag("cmdAttribute", line.join(u';') + u';');
    framework::setCallerList(controls::findControl(&opener, QStringLiteral("cmdAttribute")), line);
    QStringList read;
    open([&](frmAttributeGenerator& d) { read = d.lineRequest(); });
    EXPECT_EQ(read.value(4), QStringLiteral("REF;9"));
    EXPECT_EQ(read.value(6), QStringLiteral("ITEM006"));
    EXPECT_EQ(read.value(13), QStringLiteral("LOT1"));
}

TEST_F(AttributeGeneratorTest, ABlankLineClosesTheDialog)
{
    // Neither a Tag text nor a list is offered, so the dialog has to close without a button
    // pressed and without asking for a generation.
    opener.setTag("cmdAttribute", QString());
    EXPECT_FALSE(open([](frmAttributeGenerator&) { flushEvents(); }));
    EXPECT_EQ(db.count(QStringLiteral("attribute_series_generate")), 0);
}

} // namespace attributetest
