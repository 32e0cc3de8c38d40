// The alternate-picks dialog over the recording database: scanned barcodes field by
// field (a table of cases), the line check and the required quantity, typed lines,
// removal, and Confirm Picks with its call texts, including a close the server refuses
// and the retry that sends the close alone.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "tasks/frmWhseTaskAttribute.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::Response;

class AlternatePicksTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        db.on("client_parameter_tbl_get", Response::empty());
        const std::pair<const char*, const char*> ids[] = {
            {"START", "["}, {"END", "]"}, {"ITEM", "01"}, {"QTY", "30"}, {"LOT", "10"}, {"EXPIRY", "17"}};
        for (const auto& [code, value] : ids)
            db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_APP_IDENTIFIER',  N'DATA_IDENTIFIER_")
                      + QLatin1String(code) + u'\'',
                  Response::row({"param_value"}, {value}));
        // ITEM001 tracks lot and expiry date.
        db.on("exec get_product_config", Response::row({"Lot_No", "Batch_No", "expiry_dt", "production_dt"},
                                                        {"Y", "N", "Y", "N"}));
        db.on("stock_attribute_check", Response::status(0));
        QList<QVariantList> layout;
        for (const char* title : {"Quantity", "Lot Number", "Batch Number", "Expiry Date", "Production Date"})
            layout.append({title, 9, "L"});
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align"}, layout));
        db.on("close_picks_alternate", Response::status(0, "Task 1/1 confirmed."));
    }
    void TearDown() override
    {
        if (dialog_)
            dialog_->Unload();
        ScreenTest::TearDown();
    }

    frmWhseTaskAttribute* open(const QString& required = QStringLiteral("12"))
    {
        dialog_ = new frmWhseTaskAttribute;
        set("txtWONo", "WO1", "DEMO");
        set("txtTaskNo", "1", "WH01");
        set("txtActivity", "1", "P-01-01");
        set("txtItemNo", "ITEM001");
        set("txtReqdQty", required);
        dialog_->Load();
        dialog_->Form_Activate();
        db.clearCalls();
        ui().clear();
        return dialog_;
    }
    void set(const char* name, const QString& text, const QString& tag = QString())
    {
        QWidget* box = controls::findControl(dialog_, QString::fromLatin1(name));
        controls::setText(box, text);
        if (!tag.isEmpty())
            controls::setTag(box, tag);
    }
    QString text(const char* name) const
    {
        return controls::text(controls::findControl(dialog_, QString::fromLatin1(name)));
    }
    void scan(const QString& barcode)
    {
        set("txtBarcode", barcode);
        int key = 13;
        dialog_->txtBarcode_KeyPress(key);
    }
    // Typed into the boxes and added.
    void add(const QString& qty, const QString& lot = QString())
    {
        set("txtQty", qty);
        set("txtLot", lot);
        dialog_->cmdAdd_Click();
    }
    QStringList lines() const
    {
        auto* grid = controls::ctl<controls::FlexGrid>(dialog_, QStringLiteral("Grid"));
        QStringList rows;
        for (int r = 1; r < grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << grid->TextMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }

    // The messages shown, without their details.
    static QStringList messages()
    {
        QStringList out;
        for (const QString& prompt : ui().prompts())
            out << prompt.section(QChar(0x2022), 0, 0).trimmed();
        return out;
    }

    QPointer<frmWhseTaskAttribute> dialog_;
};

TEST_F(AlternatePicksTest, ScannedBarcodesFieldByField)
{
    struct Case {
        const char* barcode;
        QStringList lines;
        QStringList messages;
        const char* scanItem;
        const char* qtyBox;
    };
    const QString first = QStringLiteral("Please scan Item Code first.");
    const Case cases[] = {
        // A whole line in one barcode; the scan starts again with an item.
        {"[01]ITEM001[30]6[10]L1[17]2027-08-31", {"6|L1||2027-08-31|"}, {}, "", ""},
        // Typed in lower case, read upper-cased.
        {"[01]item001[30]6[10]l1[17]2027-08-31", {"6|L1||2027-08-31|"}, {}, "", ""},
        // An item alone only sets the scanned item.
        {"[01]ITEM001", {}, {}, "ITEM001", ""},
        // A lone field without an item.
        {"[30]6", {}, {first}, "", ""},
        // Another item: its fields are not taken for the task's item.
        {"[01]ITEM002[30]6[10]L1[17]2027-08-31", {}, {"Wrong Item!", first, first, first}, "", ""},
        // Text before the first mark is a field of its own, and the last piece is read too.
        {"X[01]ITEM001[30]6", {}, {first}, "ITEM001", "6"},
        // A marker that is none of the client's.
        {"[01]ITEM001[99]Z[30]5", {}, {"Invalid barcode reading."}, "ITEM001", "5"},
        // Item and quantity, but the lot it tracks is missing: not complete yet.
        {"[01]ITEM001[30]6[17]2027-08-31", {}, {}, "ITEM001", "6"},
        // Fields after a complete line belong to the next one.
        {"[01]ITEM001[30]6[10]L1[17]2027-08-31[30]2", {"6|L1||2027-08-31|"}, {first}, "", ""},
    };
    for (const Case& c : cases) {
        open();
        scan(QString::fromLatin1(c.barcode));
        EXPECT_EQ(lines(), c.lines) << c.barcode;
        EXPECT_EQ(messages(), c.messages) << c.barcode;
        EXPECT_EQ(dialog_->scanItem(), QLatin1String(c.scanItem)) << c.barcode;
        EXPECT_EQ(text("txtQty"), QLatin1String(c.qtyBox)) << c.barcode;
        EXPECT_EQ(text("txtBarcode"), "") << c.barcode;
        dialog_->Unload();
    }
}

TEST_F(AlternatePicksTest, TheLineCheckCarriesTheTasksItemAndPlace)
{
    open();
    scan("[01]ITEM001[30]6[10]L1[17]2027-08-31");
    EXPECT_EQ(db.textsTo("stock_attribute_check"),
              QStringList{"stock_attribute_check  N'DEMO',  N'ITEM001',  N'WH01',  N'P-01-01', 6,  N'L1', NULL,"
                          "  N'2027-08-31', NULL"});
    // The server's refusal: no line; the boxes are cleared all the same after a scan.
    db.on("stock_attribute_check", Response::status(-1, "No stock.", "Lot L2"));
    scan("[01]ITEM001[30]6[10]L2[17]2027-08-31");
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(messages().last(), "No stock.");
    EXPECT_EQ(text("txtLot"), "");
}

TEST_F(AlternatePicksTest, TotalsAgainstTheRequiredQuantity)
{
    struct Case {
        const char* required;
        QStringList quantities;
        int lines;
        bool exceeded;
    };
    const Case cases[] = {
        {"12", {"6", "6"}, 2, false},       // exactly the requirement
        {"12", {"6", "6", "1"}, 2, true},   // one more unit
        {"5", {"2.5", "2.5"}, 2, false},    // halves add up exactly
        {"4", {"2.5", "2.5"}, 1, true},
        {"12", {"0", "-1", "", "x"}, 0, false}, // Add needs a quantity above 0
    };
    for (const Case& c : cases) {
        open(QString::fromLatin1(c.required));
        for (const QString& q : c.quantities)
            add(q, QStringLiteral("L1"));
        EXPECT_EQ(lines().size(), c.lines) << c.required;
        EXPECT_EQ(ui().prompts().contains("Total picked exceed requirement"), c.exceeded) << c.required;
        dialog_->Unload();
    }
    open(QStringLiteral("5"));
    add("2.5");
    add("2.5");
    EXPECT_DOUBLE_EQ(dialog_->Total_Picked(), 5.0);
    EXPECT_EQ(db.count("stock_attribute_check"), 2);
}

TEST_F(AlternatePicksTest, DoubleClickRemovesALine)
{
    open();
    add("4", "L1");
    add("8", "L2");
    auto* grid = controls::ctl<controls::FlexGrid>(dialog_, QStringLiteral("Grid"));
    grid->setRow(1);
    dialog_->Grid_DblClick();
    EXPECT_EQ(lines(), QStringList{"8|L2|||"});
    grid->setRow(1);
    dialog_->Grid_DblClick();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(grid->FixedRows(), 0);
    dialog_->Grid_DblClick();
    EXPECT_EQ(grid->Rows(), 1);
}

TEST_F(AlternatePicksTest, ConfirmPicks)
{
    // Nothing listed: the dialog closes without a call.
    open();
    dialog_->cmdConfirmTask_Click();
    EXPECT_TRUE(dialog_.isNull() || dialog_->Unloaded());
    EXPECT_EQ(db.count("movements_pick_alternate_update") + db.count("close_picks_alternate"), 0);

    // Short of the requirement: the difference, nothing sent.
    open(QStringLiteral("10"));
    add("8", "L1");
    db.clearCalls();
    dialog_->cmdConfirmTask_Click();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("Quantity not equal to requirement."));
    EXPECT_TRUE(ui().prompts().first().endsWith(" -2")) << ui().prompts().first().toStdString();
    EXPECT_EQ(db.count("movements_pick_alternate_update") + db.count("close_picks_alternate"), 0);
    dialog_->Unload();

    // Every line, then the close.
    open();
    add("4", "L1");
    add("8", "L2");
    db.clearCalls();
    dialog_->cmdConfirmTask_Click();
    EXPECT_EQ(db.textsTo("movements_pick_alternate_update") + db.textsTo("close_picks_alternate"),
              (QStringList{"movements_pick_alternate_update  N'ADMIN',  N'WO1',  N'1',  N'1',  N'4',  N'L1', NULL, NULL,"
                           " NULL",
                           "movements_pick_alternate_update  N'ADMIN',  N'WO1',  N'1',  N'1',  N'8',  N'L2', NULL, NULL,"
                           " NULL",
                           "close_picks_alternate  N'ADMIN',  N'WO1',  N'1',  N'1'"}));
    EXPECT_TRUE(dialog_.isNull() || dialog_->Unloaded());
}

TEST_F(AlternatePicksTest, ARefusedCloseIsRetriedAlone)
{
    db.on("close_picks_alternate", Response::status(-1, "Stock moved.", "Task 1/1"));
    open();
    add("12", "L1");
    db.clearCalls();
    dialog_->cmdConfirmTask_Click();
    EXPECT_EQ(db.count("movements_pick_alternate_update"), 1);
    EXPECT_TRUE(ui().prompts().last().startsWith("Stock moved.")) << ui().prompts().last().toStdString();
    EXPECT_FALSE(dialog_->Unloaded());
    // The sent list can no longer change.
    EXPECT_FALSE(controls::findControl(dialog_, QStringLiteral("fraEntry"))->isEnabled());
    dialog_->Grid_DblClick();
    EXPECT_EQ(lines().size(), 1);

    db.on("close_picks_alternate", Response::status(0));
    db.clearCalls();
    dialog_->cmdConfirmTask_Click();
    EXPECT_EQ(db.count("movements_pick_alternate_update"), 0);
    EXPECT_EQ(db.textsTo("close_picks_alternate"), QStringList{"close_picks_alternate  N'ADMIN',  N'WO1',  N'1',  N'1'"});
}

} // namespace
