// The dialog drivers: where the date pop-up opens, and what the other drivers write into
// and read back from their dialogs (stand-ins with the controls the dialogs have).

#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DialogDrivers.h"
#include "framework/FormRegistry.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "lookups/frmLocationHelp.h"
#include "lookups/frmPopupDate2.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

// A stand-in for the dialogs of later subsystems, with every control the drivers reach.
class StandIn : public framework::Dialog {
public:
    // The boxes sit 200 twips apart, the first at 200 and the last of the fifteen at 3000, inside
    // the form's height of 4000. The controls are looked up by name, so the names here must match
    // those the drivers use.
    explicit StandIn(const QString& name) : Dialog(name, 6000, 4000)
    {
        using namespace controls;
        QList<ControlDecl> decls;
        int top = 0;
        for (const char* box : {"txtClient", "txtPO", "txtItem", "txtQOH", "txtCustomer", "txtSalesOrder",
                                "txtCustomLot", "txtLotNo", "txtWarehouse", "txtOrderNo", "txtRemark",
                                "txtDocType", "txtDocID", "txtWorksOrder", "txtReference"})
            decls.append({Kind::TextBox, box, "", 0, double(top += 200), 1000, 200});
        decls.append({Kind::CommandButton, "cmdSelect", "Select", 2000, 0, 1000, 300});
        decls.append({Kind::FlexGrid, "Grid", "", 2000, 400, 3000, 2000});
        declareControls(this, decls);
    }

    QString text(const char* name) const { return controls::text(controls::findControl(this, name)); }
    QString tag(const char* name) const { return controls::tag(controls::findControl(this, name)); }
    controls::FlexGrid* grid() const { return controls::ctl<controls::FlexGrid>(this, "Grid"); }

    // Three rows (title and two data rows) of 18 columns, cell "r<row>c<col>".
    void fillGrid(int currentRow, int currentCol, const QString& answer)
    {
        controls::FlexGrid* g = grid();
        // Eighteen columns, because the stock driver reads as far as column 17.
        g->setCols(18);
        g->setRows(3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 18; ++c)
                g->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        // Set after the row and column counts, so that the current cell lies inside the grid.
        g->setRow(currentRow);
        g->setCol(currentCol);
        // The drivers take the grid's Tag as the user's answer: SELECTED, CANCELLED or empty.
        controls::setTag(g, answer);
    }
};

// Registers the stand-ins under the form names of the dialogs they stand for.
void registerStandIns()
{
    for (const char* name : {"frmQueryPO", "frmQueryStock", "frmPostIt", "frmVAService", "frmFileAttachment"}) {
        const QString formName = QString::fromLatin1(name);
        // The name is captured by value, because the factory is called after the loop variable is
        // gone.
        forms::registerForm(formName, [formName] { return new StandIn(formName); });
    }
}

// The next stand-in shown runs `act` while it is up.
void onShow(const std::function<void(StandIn&)>& act)
{
    // The function is copied, since it runs after onShow has returned; whatever it captures by
    // reference must live until the driver has been called. The cast holds only when the next
    // window shown is a StandIn, so the real date pop-up needs its own queueModal.
    ui().queueModal([act](QWidget* w) {
        act(*static_cast<StandIn*>(w));
        return 0;
    });
}

// The default "keep" marks result slots: one that still holds it after the call was not written by
// the driver.
QStringList filled(int n, const QString& value = QStringLiteral("keep"))
{
    return QStringList(n, value);
}

class DialogDriversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lookups::registerLocationAndPopups();
        registerStandIns();
    }
    void TearDown() override
    {
        // The date test hands over a pane living on its own stack, so the pointer is dropped
        // before another test could reach the destroyed widget.
        setMenuPaneWidget(nullptr);
        // Deletions left by deleteLater are carried out here, while db still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testsupport::RecordingDatabase db;
};

} // namespace

TEST_F(DialogDriversTest, DatePopupOpensBelowThePointWhenItFitsElseAbove)
{
    // Menu pane 7000 twips high, pop-up 3000 high: below as long as y + 3000 <= 5800.
    struct Case {
        double y;
        long top;
    };
    // A height of 3000 gives an offset of 3000 / 1.5 = 2000. At 2800 the sum is 5800 and the top
    // 2800 + 2000; at 2801 it is 5801 and the top 2801 − 2000. 2800.5 rounds to 2800 and so still
    // opens below.
    const Case cases[] = {
        {2800, 4800},   // exactly at the limit: below (y + h / 1.5)
        {2800.5, 4800}, // y rounds half to even
        {2801, 801},    // one twip more: above (y − h / 1.5)
        {100, 2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(framework::popupDateTop(c.y, 3000, 7000), c.top);
    }

    QWidget pane;
    // Integer division gives 466 pixels, at 15 twips each 6990, so the pane is 10 twips short of
    // the 7000 used in the expectation below.
    pane.resize(400, 7000 / 15);
    setMenuPaneWidget(&pane);
    controls::TextBox field;
    // The start values match no expected position, so a pop-up that never opened fails the test.
    double left = -1, top = -1, height = 0;
    ui().queueModal([&](QWidget* w) {
        auto* p = static_cast<lookups::frmPopupDate2*>(w);
        left = p->Left();
        top = p->Top();
        height = p->Height();
        return 0;
    });
    Popup_Date(QString(), &field, {1200, 300});
    EXPECT_EQ(left, 1200);
    // The tolerance of 15 twips is one pixel.
    EXPECT_NEAR(top, framework::popupDateTop(300, height, 7000), 15);

    // One element: the pop-up opens where it would by itself.
    ui().queueModal([](QWidget*) { return 0; });
    Popup_Date(QString(), &field, {1200});
    // The count covers the whole test: the pop-up above and this one.
    EXPECT_EQ(ui().modalWindows().size(), 2);
}

TEST_F(DialogDriversTest, QueryPOWritesTheOrderAndReadsTheChosenLine)
{
    struct Case {
        const char* what;
        int rows;      // 1: title row only
        QString answer;
        QString result0;
        QString result9;
    };
    // Result 0 comes from column 1 of the current row and result 9 from column 10. They are
    // written only when the answer is SELECTED and the list has a row below its title.
    const Case cases[] = {
        {"a line chosen", 3, "SELECTED", "r2c1", "r2c10"},
        {"cancelled", 3, "", "keep", "keep"},
        {"select on an empty list", 1, "SELECTED", "keep", "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList seen;
        onShow([&](StandIn& d) {
            seen = QStringList{d.text("txtClient"), d.text("txtPO"), d.tag("txtPO")};
            d.fillGrid(2, 0, c.answer);
            // Shrunk after filling, so the Tag still says SELECTED when only the title row is
            // left.
            d.grid()->setRows(c.rows);
        });
        QStringList result = filled(framework::kQueryPOResultCount);
        Query_PO_Popup({"DEMO", "PO123", "unused", "RCPT9"}, result);
        // The third element reaches none of these places; the fourth goes into the Tag of txtPO.
        EXPECT_EQ(seen, QStringList({"DEMO", "PO123", "RCPT9"}));
        // The answer is written in each case, an empty one too, so callers can tell a cancelled
        // dialog by it.
        EXPECT_EQ(result[10], c.answer);
        EXPECT_EQ(result[0], c.result0);
        EXPECT_EQ(result[9], c.result9);
    }
}

TEST_F(DialogDriversTest, QueryStockWritesEveryInputAndReadsTheRowByMode)
{
    QStringList input;
    // Each input carries its own index, so a value in the wrong control shows which element it
    // came from.
    for (int i = 0; i < framework::kQueryStockInputCount; ++i)
        input << QStringLiteral("in%1").arg(i);

    struct Case {
        QString mode;
        QList<std::pair<int, QString>> expected;
    };
    // The same result slot can have another source in another mode. Slot 14 is column 17 for
    // LOCATION but stays untouched for LINES, where column 17 goes to slot 17; for LOCATION slot
    // 17 repeats input 1. SIZE-COLOR works from the current cell, row 2 and column 5: slot 1 is
    // the cell itself, r2c5, slot 10 the title above it, r0c5, and slots 9 and 11 are columns 1
    // and 2 of its row.
    const Case cases[] = {
        {"LOCATION", {{0, "r2c0"}, {13, "r2c13"}, {14, "r2c17"}, {15, "r2c14"}, {16, "r2c15"},
                      {17, "in1"}, {20, "SELECTED"}}},
        {"LINES", {{0, "r2c0"}, {14, "keep"}, {15, "r2c14"}, {17, "r2c17"}, {20, "SELECTED"}}},
        {"SIZE-COLOR", {{0, "keep"}, {1, "r2c5"}, {9, "r2c1"}, {10, "r0c5"}, {11, "r2c2"}, {2, "keep"},
                        {20, "SELECTED"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        input[4] = c.mode;
        QStringList seen;
        onShow([&](StandIn& d) {
            seen = QStringList{d.text("txtClient"), d.text("txtItem"), d.Tag(), d.tag("cmdSelect"), d.tag("txtQOH"),
                               d.tag("txtClient"), d.text("txtCustomer"), d.text("txtSalesOrder"),
                               d.tag("txtCustomLot"), d.text("txtCustomLot"), d.text("txtLotNo"),
                               d.tag("txtLotNo"), d.text("txtWarehouse")};
            d.fillGrid(2, 5, QStringLiteral("SELECTED"));
        });
        QStringList result = filled(framework::kQueryStockResultCount);
        Query_Stock_Popup(input, result);
        // Text and Tag of one control carry different inputs: txtCustomLot has input 20 as text
        // and 8 as Tag, txtLotNo has 9 as text and 10 as Tag. The mode, input 4, travels in the
        // Tag of txtQOH.
        EXPECT_EQ(seen, QStringList({"in0", "in1", "in2", "in3", c.mode, "in5", "in6", "in7", "in8", "in20", "in9",
                                     "in10", "in21"}));
        for (const auto& [index, value] : c.expected)
            EXPECT_EQ(result[index], value) << "result " << index;
    }

    onShow([](StandIn& d) { d.fillGrid(2, 0, QStringLiteral("CANCELLED")); });
    QStringList result = filled(framework::kQueryStockResultCount);
    Query_Stock_Popup(input, result);
    EXPECT_EQ(result[20], QStringLiteral("CANCELLED"));
    EXPECT_EQ(result[0], QStringLiteral("keep"));
}

TEST_F(DialogDriversTest, PostItAndAttachmentsNeedADocument)
{
    // A document ID of spaces counts as blank. Neither call opens a dialog, and the two together
    // leave a single prompt.
    EXPECT_FALSE(Show_PostIt(QStringLiteral("DEMO"), QStringLiteral("RECEIPT"), QStringLiteral("   "), true));
    Show_File_Attachment(QStringLiteral("GOODS RECEIPT"), QStringLiteral("DEMO"), QStringLiteral("  "));
    EXPECT_TRUE(ui().modalWindows().isEmpty());
    EXPECT_EQ(ui().prompts(), QStringList({"Please specify company / client and document ID."}));

    for (bool mandatory : {true, false}) {
        QStringList seen;
        onShow([&](StandIn& d) {
            seen = QStringList{d.text("txtClient"), d.tag("txtOrderNo"), d.text("txtOrderNo"), d.tag("txtRemark")};
        });
        EXPECT_TRUE(Show_PostIt(QStringLiteral("DEMO"), QStringLiteral("RECEIPT"), QStringLiteral("R0001"),
                                mandatory));
        // The document type goes into the Tag of txtOrderNo, beside the number in its text, and
        // the mandatory flag into the Tag of txtRemark as Y or N.
        EXPECT_EQ(seen, QStringList({"DEMO", "RECEIPT", "R0001", mandatory ? "Y" : "N"}));
    }

    QStringList seen;
    onShow([&](StandIn& d) { seen = QStringList{d.text("txtDocType"), d.text("txtClient"), d.text("txtDocID")}; });
    Show_File_Attachment(QStringLiteral("SALES ORDER"), QStringLiteral("DEMO"), QStringLiteral("SO42"));
    EXPECT_EQ(seen, QStringList({"SALES ORDER", "DEMO", "SO42"}));

    // The answer says whether the works order's services were recorded: the pop-up's
    // Tag "DONE"; a pop-up closed without recording answers false.
    for (bool done : {false, true}) {
        onShow([&](StandIn& d) {
            seen = QStringList{d.text("txtClient"), d.tag("txtClient"), d.text("txtWorksOrder"),
                               d.text("txtReference"), d.tag("txtReference")};
            if (done)
                d.setTag(QStringLiteral("DONE"));
        });
        // Elements 3 and 4 end up in Tags: P with the reference, CUST01 with the client. The sixth
        // element is not looked for in the dialog.
        EXPECT_EQ(Show_VA_Service({"DEMO", "WO7", "R0001", "P", "CUST01", "not used"}), done);
        EXPECT_EQ(seen, QStringList({"DEMO", "CUST01", "WO7", "R0001", "P"}));
    }
}

TEST_F(DialogDriversTest, ADialogTheProgramLacksIsNotOpened)
{
    // A factory answering null stands for a form that cannot be made. The driver must then leave
    // the whole result alone, even slot 10, which it otherwise fills with the answer.
    forms::registerForm(QStringLiteral("frmQueryPO"), [] { return static_cast<QWidget*>(nullptr); });
    QStringList result = filled(framework::kQueryPOResultCount);
    Query_PO_Popup({"DEMO", "PO1", "", "R1"}, result);
    EXPECT_EQ(result, filled(framework::kQueryPOResultCount));
    EXPECT_TRUE(ui().modalWindows().isEmpty());
    // An ASSERT, because first() below needs a list that is not empty.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().prompts().first().contains("not available"));
}
