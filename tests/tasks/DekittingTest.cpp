// The de-kitting screen over the recording database: Clear, the quantity left (rounded
// down, the bill of materials exploded by it), the set code guarded by the status, the
// order read, and Process with its call text and answer (zero sets refused).

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/SqlText.h"
#include "tasks/frmDekitting.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::Response;

class DekittingTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        // Six columns, numbered 0 to 5: the tests read the line number in column 0, the component
        // in 1 and the exploded quantity in 5.
        QList<QVariantList> layout;
        for (const char* title : {"#", "Component", "Description", "UOM", "Per Set", "Quantity"})
            layout.append({title, 8, "L"});
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align"}, layout));
        // Three cables and one fan for each set. The totals come back as 0, so the quantities the
        // tests find in the grid must have been worked out by the screen.
        db.on("get_product_bom", Response::rows({"line_no", "item_no", "Description", "UOM", "Qty", "Total"},
                                                {{1, "CABLE-HDMI", "HDMI Cable", "EA", 3, 0},
                                                 {2, "FAN-16", "Stand Fan", "EA", 1, 0}}));
        screen = open<frmDekitting>();
        // Client and set code are chosen before the log is cleared, so calls caused by the choice
        // do not count in the tests.
        controls::ctl<controls::ComboBox>(screen, QStringLiteral("cboClient"))->setText(QStringLiteral("ACME"));
        controls::ctl<controls::ComboBox>(screen, QStringLiteral("cboSetcode"))->setText(QStringLiteral("TV-55"));
        db.clearCalls();
        ui().clear();
    }
    QString text(const char* name) const { return controls::text(controls::findControl(screen, QString::fromLatin1(name))); }
    void set(const char* name, const QString& value) { controls::setText(controls::findControl(screen, QString::fromLatin1(name)), value); }
    controls::FlexGrid* grid() const { return controls::ctl<controls::FlexGrid>(screen, QStringLiteral("Grid")); }

    frmDekitting* screen = nullptr;
};

TEST_F(DekittingTest, LeavingTheQuantityExplodesTheBillOfMaterials)
{
    // The row count includes the heading: 3 means the heading and two components, 1 the heading
    // alone.
    struct Case {
        const char* typed;
        const char* kept;
        int rows;
        QStringList exploded;
    };
    // Down means towards minus infinity: 2.9 becomes 2 and gives 3 x 2 = 6 cables and 1 x 2 = 2
    // fans, while -1.5 becomes -2, not -1, and gives -6 and -2. A text that is no number counts as
    // 0. A blank one stays as typed and leaves the grid empty.
    const Case cases[] = {
        {"2.9", "2", 3, {"6", "2"}},
        {"-1.5", "-2", 3, {"-6", "-2"}},
        {"x", "0", 3, {"0", "0"}},
        {"  ", "  ", 1, {}},
    };
    for (const Case& c : cases) {
        db.clearCalls();
        set("txtQty", QString::fromLatin1(c.typed));
        // The handler is called directly, so the test does not depend on the window really having
        // the focus.
        screen->txtQty_LostFocus();
        EXPECT_EQ(text("txtQty"), QLatin1String(c.kept)) << c.typed;
        // Checked before the rows are read, so a wrong count ends the test here.
        ASSERT_EQ(grid()->Rows(), c.rows) << c.typed;
        QStringList last;
        for (int r = 1; r < grid()->Rows(); ++r) {
            EXPECT_EQ(grid()->TextMatrix(r, 0), QString::number(r));
            last << grid()->TextMatrix(r, 5);
        }
        EXPECT_EQ(last, c.exploded) << c.typed;
    }
    set("txtQty", "2");
    db.clearCalls();
    screen->txtQty_LostFocus();
    // Leaving the field sends one read of the parts, and the quantity is not in it: the
    // multiplication happens on the screen.
    EXPECT_EQ(db.texts(), QStringList{"get_product_bom  N'DEKITPARTS',  N'ACME',  N'TV-55'"});
}

TEST_F(DekittingTest, ClearAndTheSetCodeGuard)
{
    set("txtStatus", "CLOSED");
    set("txtQty", "4");
    // A processed order must keep its set code, so opening the list gives the message and must not
    // read the choices from the database.
    screen->cboSetcode_DropDown();
    EXPECT_EQ(ui().prompts(), QStringList{"Order already processed"});
    EXPECT_TRUE(db.texts().isEmpty());

    screen->cmdClear();
    EXPECT_EQ(text("txtStatus"), "DATA ENTRY");
    EXPECT_EQ(text("txtQty"), "");
    // The client survives Clear, while status, quantity, date and grid go back to their starting
    // state.
    EXPECT_EQ(text("cboClient"), "ACME");
    // Process sends this same date in its own test, where the picker is left untouched.
    EXPECT_EQ(controls::ctl<controls::DTPicker>(screen, QStringLiteral("dtpDate"))->Value().toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(grid()->Rows(), 1);
}

TEST_F(DekittingTest, AnOrderIsReadBack)
{
    // Set code, status, date and number of sets repeat on each row, beside the figures of the
    // line. These agree: 2 per set x 2 sets = 4 cables, 1 x 2 = 2 fans.
    db.on("get_kit_detail", Response::rows({"line_no", "item_no", "Description", "UOM", "qty_per_set", "qty", "setcode",
                                            "Order_Status", "req_date", "set_qty"},
                                           {{1, "CABLE-HDMI", "HDMI Cable", "EA", 2, 4, "TV-55", "CLOSED", QDate(2026, 2, 27), 2},
                                            {2, "FAN-16", "Stand Fan", "EA", 1, 2, "TV-55", "CLOSED", QDate(2026, 2, 27), 2}}));
    set("cboOrderNo", "DK00000001");
    screen->Load_Dekit_Order();
    EXPECT_EQ(db.textsTo("get_kit_detail").value(0), "get_kit_detail  N'ACME',  N'DK00000001',  N'DEKITTING'");
    EXPECT_EQ(text("txtStatus"), "CLOSED");
    // The box takes the number of sets, 2, and not the first line's quantity, 4.
    EXPECT_EQ(text("txtQty"), "2");
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(grid()->TextMatrix(2, 1), "FAN-16");
}

TEST_F(DekittingTest, ProcessSendsTheSetsAndShowsTheOrder)
{
    // No sets: refused on the screen, nothing sent.
    for (const char* qty : {"", "0", "-2"}) {
        set("txtQty", QString::fromLatin1(qty));
        // Clears the previous pass, so the single message counted below belongs to this quantity.
        ui().clear();
        screen->cmdProcess_Click();
        EXPECT_EQ(db.count("dekit_insitu_process"), 0) << qty;
        ASSERT_EQ(ui().messages().size(), 1) << qty;
        EXPECT_TRUE(ui().prompts().first().startsWith("Please enter the number of sets to de-kit.")) << qty;
    }
    // The reply brings the new order's number and status along with the message; the screen shows
    // all three.
    db.on("dekit_insitu_process", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No", "Order_Status"},
                                                {0, "De-kit order DK00000001: 2 sets.", "", "DK00000001", "CLOSED"}));
    set("txtQty", "2");
    ui().clear();
    screen->cmdProcess_Click();
    // The date literal comes from Sql_Value, so this checks that the date is in its place and
    // leaves its spelling to that function.
    EXPECT_EQ(db.textsTo("dekit_insitu_process"),
              QStringList{QStringLiteral("dekit_insitu_process  N'ACME', NULL, %1,  N'TV-55', 2,  N'ADMIN'")
                              .arg(Sql_Value(QDate(2026, 3, 2), QStringLiteral("DATE")))});
    EXPECT_EQ(text("cboOrderNo"), "DK00000001");
    EXPECT_EQ(text("txtStatus"), "CLOSED");
    EXPECT_EQ(ui().prompts(), QStringList{"De-kit order DK00000001: 2 sets."});

    // A refusal answers an empty order and status: the boxes keep the order shown.
    db.on("dekit_insitu_process", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No", "Order_Status"},
                                                {-1, "Not enough sets in stock.", "", "", ""}));
    ui().clear();
    // The quantity is still 2, so the call really goes out and it is the database that refuses.
    screen->cmdProcess_Click();
    // The empty number and status of a refusal must not overwrite the boxes, or the operator would
    // lose the order on display.
    EXPECT_EQ(text("cboOrderNo"), "DK00000001");
    EXPECT_EQ(text("txtStatus"), "CLOSED");
    EXPECT_EQ(ui().prompts(), QStringList{"Not enough sets in stock."});
}

} // namespace
