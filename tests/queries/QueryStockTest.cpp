// The stock picker through Query_Stock_Popup: the view-only picker, the summary of
// refused sales-order lines (the first five messages, the count beyond), a line without
// a status row counted as refused, and the size-colour matrix coming back when
// "Multi Selection" is switched off again.

#include "framework/DialogDrivers.h"
#include "tests/queries/QueriesFixture.h"

namespace {

using namespace queriestest;
using queries::frmQueryStock;

// Drives the real picker against canned database answers and reads what it hands back. SetUp
// registers the answers, input fills the request by position, and pick queues the test's actions
// before the call that opens the window, then returns the output list. In that list position 20
// tells how the picker ended, and the cell values from SetUp show which row and column an output
// came from. An action has to end the picker itself, by Select, Enter or cancel.
class QueryStockTest : public QueriesScreenTest {
protected:
    void SetUp() override
    {
        QueriesScreenTest::SetUp();
        pickerLayout();
        QStringList columns;
        for (int i = 0; i < 19; ++i)
            columns << QStringLiteral("c%1").arg(i);
        QList<QVariantList> rows;
        for (int r = 1; r <= 7; ++r) {
            QVariantList row;
            for (int i = 0; i < 19; ++i)
                row << QStringLiteral("r%1c%2").arg(r).arg(i);
            // Text cells name their own place, so r2c17 is column 17 of row 2, with columns
            // counted from zero and rows from one. Column 1 holds the quantity, 10 for row 1 up to
            // 70 for row 7, so it tells the row as well.
            row[1] = 10 * r;
            rows << row;
        }
        db.on(QStringLiteral("frmPopupHelp_grid_get"), Response::rows(columns, rows));
        db.on(QStringLiteral("get_attribute_qty"), Response::rows(columns, rows));
        db.on(QStringLiteral("gridbox_grade_matrix_generate"),
              Response::rows({"col_title", "col_width", "col_align"},
                             {{"Grade", 5, "L"}, {"Colour", 7, "L"}, {"Class", 5, "L"}, {"UOM", 4, "L"},
                              {"S", 5, "R"}, {"M", 5, "R"}}));
        // The answer carries item_no in front of the columns that have a heading, so its positions
        // are one ahead of the grid's. The null under S for BLUE is a size without a quantity.
        db.on(QStringLiteral("item_size_color_stock_get"),
              Response::rows({"item_no", "Grade", "Item_Color", "Item_Class", "UOM", "S", "M"},
                             {{"TSHIRT-01", "A", "RED", "", "EA", 40, 60}, {"TSHIRT-01", "A", "BLUE", "", "EA", QVariant(), 50}}));
    }

    QStringList input(const QString& mode, const QString& order = QStringLiteral("SO00000001"))
    {
        QStringList in(framework::kQueryStockInputCount);
        in[0] = QStringLiteral("DEMO");
        in[1] = QStringLiteral("ITEM001");
        in[2] = QStringLiteral("frmSOEntry");
        in[4] = mode;
        in[6] = QStringLiteral("CUST01");
        in[7] = order;
        return in;
    }

    // Runs the picker; `act` works on it while it is up.
    QStringList pick(const QStringList& in, const std::function<void(frmQueryStock*)>& act)
    {
        // Has to be queued first, because Query_Stock_Popup returns only after the picker is done.
        // The action has run by then, so tests may let it write to their local variables by
        // reference.
        ui().queueModal([act](QWidget* window) {
            act(qobject_cast<frmQueryStock*>(window));
            return 0;
        });
        QStringList result;
        Query_Stock_Popup(in, result);
        return result;
    }

    static void clickCell(frmQueryStock* picker, int row, int col)
    {
        auto* grid = c<FlexGrid>(picker, "Grid");
        // Grid_Click takes no position, so the cell must be made current before it is called.
        grid->setRow(row);
        grid->setCol(col);
        picker->Grid_Click();
    }
};

TEST_F(QueryStockTest, AViewOnlyPickerOffersOnlyCancelAndHidesWhatItWasNotGiven)
{
    QStringList in = input(QStringLiteral("PALLET"), QString());
    in[3] = QStringLiteral("FALSE");
    // These start true so that an action that never ran would fail the checks below.
    bool selectEnabled = true;
    bool salesOrderShown = true;
    bool warehouseShown = true;
    QString openerName;
    const QStringList result = pick(in, [&](frmQueryStock* picker) {
        selectEnabled = c<CommandButton>(picker, "cmdSelect")->isEnabled();
        salesOrderShown = c<Frame>(picker, "fraSalesOrder")->isVisibleTo(picker);
        warehouseShown = c<TextBox>(picker, "txtWarehouse")->isVisibleTo(picker);
        openerName = picker->Tag();
        picker->cmdAbort_Click();
    });
    EXPECT_FALSE(selectEnabled);
    EXPECT_FALSE(salesOrderShown);
    EXPECT_FALSE(warehouseShown);
    EXPECT_EQ(openerName, "frmSOEntry");
    EXPECT_EQ(result[20], "CANCELLED");
    EXPECT_EQ(db.count(QStringLiteral("user_login_history_update")), 2) << "opened and cancelled";

    // A pallet chosen: its pallet in output 14, the item in 17.
    const QStringList chosen = pick(input(QStringLiteral("PALLET")), [](frmQueryStock* picker) {
        // Only the row matters for the outputs checked: row 2 gives the quantity 20 and the text
        // r2c17, though column 3 was clicked.
        clickCell(picker, 2, 3);
        picker->cmdSelect_Click();
    });
    EXPECT_EQ(chosen[20], "SELECTED");
    EXPECT_EQ(chosen[14], "r2c17");
    EXPECT_EQ(chosen[17], "ITEM001");
    EXPECT_EQ(chosen[1], "20");
}

// One line chosen: the line taken is the one shown highlighted and marked in bold, with
// no click, after a click and the arrow keys, by Select or by Enter.
TEST_F(QueryStockTest, SelectTakesTheLineShownHighlighted)
{
    struct Way {
        const char* what;
        int clicked;       // the line clicked first; 0 for none
        Qt::Key key;       // then this key; Qt::Key_unknown for none
        bool byEnter;      // taken by Enter, else by Select
        int taken;         // the line highlighted, in bold and taken
    };
    const Way ways[] = {
        {"Select with no click", 0, Qt::Key_unknown, false, 1},
        {"Enter with no click", 0, Qt::Key_unknown, true, 1},
        {"a click on line 2, Down, Select", 2, Qt::Key_Down, false, 3},
        {"a click on line 4, Up, Enter", 4, Qt::Key_Up, true, 3},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const QStringList result = pick(input(QStringLiteral("LOCATION")), [&way](frmQueryStock* picker) {
            auto* grid = c<FlexGrid>(picker, "Grid");
            EXPECT_EQ(grid->Row(), 1) << "the list opens on its first line";
            if (way.clicked > 0)
                clickCell(picker, way.clicked, 3);
            grid->setFocus();
            if (way.key != Qt::Key_unknown)
                QTest::keyClick(grid, way.key);
            EXPECT_EQ(grid->Row(), way.taken) << "the line highlighted";
            // Exactly one line may be bold, so the arrow key has to take the mark off the clicked
            // line as well. Row 0 is the heading. Without a click the bold is not checked.
            if (way.clicked > 0)
                for (int row = 1; row < grid->Rows(); ++row)
                    EXPECT_EQ(grid->CellFontBold(row, 1), row == way.taken) << "line " << row << " in bold";
            if (way.byEnter)
                QTest::keyClick(grid, Qt::Key_Return);
            else
                picker->cmdSelect_Click();
        });
        EXPECT_EQ(result[20], "SELECTED");
        EXPECT_EQ(result[1], QString::number(10 * way.taken)) << "the quantity of the line taken";
        EXPECT_EQ(result[14], QStringLiteral("r%1c17").arg(way.taken)) << "its location";
    }
}

TEST_F(QueryStockTest, RefusedLinesAreSummedUpWithTheFirstFiveMessages)
{
    struct Case {
        int refused;
        QString detailStart;
    };
    const Case cases[] = {
        {7, "7 lines failed. Only first 5 messages is shown.\r\rm1 (d1)\r\r"},
        {5, "m1 (d1)\r\r"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.refused);
        // The counts below are exact for one run, so the calls and prompts of the case before must
        // go first.
        ui().clear();
        db.clearCalls();
        const QStringList result = pick(input(QStringLiteral("LOCATION")), [this, refused = tc.refused](frmQueryStock* picker) {
            c<CheckBox>(picker, "chkMultiSelect")->setValue(vbChecked);
            for (int row = 1; row <= 7; ++row)
                clickCell(picker, row, 3);
            clickCell(picker, 4, 3); // unmarked again
            clickCell(picker, 4, 3);
            // The last refused line answers no status row at all.
            for (int i = 1; i <= 7; ++i) {
                if (i == refused)
                    db.queue(Response::empty());
                else if (i < refused)
                    db.queue(Response::status(-1, QStringLiteral("m%1").arg(i), QStringLiteral("d%1").arg(i)));
                else
                    db.queue(Response::status(0, "Saved."));
            }
            picker->cmdSelect_Click();
        });
        EXPECT_EQ(result[20], "GENERATE");
        EXPECT_EQ(db.count(QStringLiteral("upd_SO_line")), 7);
        ASSERT_EQ(ui().prompts().size(), 1);
        const QString prompt = ui().prompts().first();
        EXPECT_TRUE(prompt.startsWith(QLatin1String("Please Check Message Centre. Some selection is inserted for various "
                                                    "reasons.")));
        EXPECT_TRUE(prompt.contains(tc.detailStart)) << prompt.toStdString();
        // The refusal without a status row has no d text to count. Seven refused give min(6, 5) =
        // 5 messages, five give min(4, 5) = 4.
        EXPECT_EQ(prompt.count(QStringLiteral(" (d")), std::min(tc.refused - 1, 5));
        EXPECT_EQ(prompt.contains(QLatin1String("lines failed")), tc.refused > 5);
    }
}

TEST_F(QueryStockTest, TheMatrixComesBackWhenMultiSelectionIsSwitchedOff)
{
    QStringList seenModes;
    QString caption;
    const QStringList result = pick(input(QStringLiteral("SIZE-COLOR")), [&](frmQueryStock* picker) {
        seenModes << picker->mode();
        c<CheckBox>(picker, "chkMultiSelect")->setValue(vbChecked);
        seenModes << picker->mode();
        caption = c<CommandButton>(picker, "cmdSelect")->Caption();
        c<CheckBox>(picker, "chkMultiSelect")->setValue(vbUnchecked);
        seenModes << picker->mode();
        // Row 2 is BLUE and column 5 is M, as columns count from zero, and that cell holds 50. RED
        // has 60 there, so a wrong row would show in the quantity.
        clickCell(picker, 2, 5);
        picker->cmdSelect_Click();
    });
    EXPECT_EQ(seenModes, (QStringList{"SIZE-COLOR", "", "SIZE-COLOR"}));
    EXPECT_EQ(caption, "Generate");
    EXPECT_EQ(db.count(QStringLiteral("get_attribute_qty")), 1) << "the attribute list to mark rows in";
    EXPECT_EQ(db.count(QStringLiteral("item_size_color_stock_get")), 3) << "shown, back again, and the click";
    EXPECT_EQ(result[20], "SELECTED");
    EXPECT_EQ(result[1], "50") << "the chosen cell";
    EXPECT_EQ(result[9], "BLUE");
    EXPECT_EQ(result[10], "M") << "the heading of the chosen column";
    // A single choice is only handed back to the caller; no order line is written.
    EXPECT_TRUE(db.textsTo(QStringLiteral("upd_SO_line")).isEmpty());
}

} // namespace
