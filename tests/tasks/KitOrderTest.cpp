// The kit order screen over the recording database: the page rule and the enabling by
// status, the header's save (number kept on a refusal, the components question), delete
// asked first, processing and undo, the components' checks and save, the completed kits'
// row click, save (pallet with its suffix), delete and posting, with their call texts.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/SqlText.h"
#include "tasks/frmKittingOrder.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::Response;

// Drives frmKittingOrder against a database that answers from prepared rows and records the call
// texts it is sent. SetUp registers the answers, opens the screen for ACME and empties the
// recordings; getOrder then loads an order in a chosen status. A case sets controls by name, runs
// the screen's own command methods, and compares the recorded calls and prompts. Answers and
// recordings carry over between steps, so they are replaced or cleared where the next step must be
// judged by itself.
class KitOrderTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        QList<QVariantList> layout;
        // Fourteen columns, as many as kit_order_set_get answers below. The same titles serve
        // whichever grid asks.
        for (int i = 0; i < 14; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 6, "L"});
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align"}, layout));
        db.on("get_kit_order", Response::row({"Status", "req_date", "order_date", "setcode", "UOM", "req_qty", "Owner",
                                              "pack_station", "Remark", "qty_completed"},
                                             {"DATA ENTRY", QDate(2026, 3, 9), QDate(2026, 3, 2), "TV-55", "EA", 5, "",
                                              "KIT-01", "Promotion", 0}));
        db.on("get_kit_detail", Response::rows({"item_no", "Description", "Owner", "UOM", "qty", "qty_per_set", "line_no",
                                                "Grade"},
                                               {{"CABLE-HDMI", "HDMI Cable", "", "EA", 10, 2, 1, "A"},
                                                {"FAN-16", "Stand Fan", "", "EA", 5, 1, 2, "01"}}));
        db.on("kit_order_set_get",
              Response::rows({"Line_No", "Pallet", "Location", "UOM", "Qty", "Grade", "Batch_No", "Lot_No", "Country",
                              "Expiry_Date", "Prod_Date", "Voucher_Ref", "Voucher_Date", "Status"},
                             {{1, "P777000001", "KIT-01", "EA", 3, "A", "B1", "L1", "MY", "", "", "V-1",
                               QDate(2026, 3, 9), "OPEN"}}));
        // Opened after the answers are registered, so that calls made while opening find them;
        // those calls are then cleared and don't count in a case.
        screen = open<frmKittingOrder>();
        set("cboClient", "ACME");
        db.clearCalls();
        ui().clear();
    }
    QString text(const char* name) const { return controls::text(controls::findControl(screen, QString::fromLatin1(name))); }
    void set(const char* name, const QString& value) { controls::setText(controls::findControl(screen, QString::fromLatin1(name)), value); }
    QWidget* control(const char* name) const { return controls::findControl(screen, QString::fromLatin1(name)); }
    void selectPage(const char* key)
    {
        // Selecting the tab's item lets the screen's own page rule run, so the wanted page may be
        // refused; the page case checks currentPage for that.
        controls::ctl<controls::TabStrip>(screen, QStringLiteral("tabPage"))->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
    }
    void getOrder(const QString& status = QStringLiteral("DATA ENTRY"))
    {
        // The values stand in the order of the column names below. Registering get_kit_order again
        // replaces the earlier answer, which lets one case load orders in several statuses.
        QVariantList header = {status, QDate(2026, 3, 9), QDate(2026, 3, 2), "TV-55", "EA", 5, "", "KIT-01", "", 0};
        db.on("get_kit_order", Response::row({"Status", "req_date", "order_date", "setcode", "UOM", "req_qty", "Owner",
                                              "pack_station", "Remark", "qty_completed"},
                                             header));
        set("cboKitOrder", "KO00000001");
        screen->cmdGet();
        // Leaves the recordings empty, so that counts and value(0) in a case start from the action
        // after the load.
        db.clearCalls();
        ui().clear();
    }

    frmKittingOrder* screen = nullptr;
};

TEST_F(KitOrderTest, PagesAndEnablingFollowTheStatus)
{
    struct Case {
        const char* status;
        bool header, undo, process, kitSet;
    };
    // The flags are in the order header, undo, process, kitSet. KITSET opens once the order is
    // processed and stays open after closing, when the header, undo and process are off.
    const Case cases[] = {
        {"DATA ENTRY", true, false, true, false},
        {"PROCESSED", false, true, true, true},
        // A closed order is done: no transfer to undo.
        {"CLOSED", false, false, false, true},
    };
    for (const Case& c : cases) {
        selectPage("HEADER");
        getOrder(QString::fromLatin1(c.status));
        EXPECT_EQ(control("fraSetcode")->isEnabled(), c.header) << c.status;
        EXPECT_EQ(control("cmdUndo")->isEnabled(), c.undo) << c.status;
        EXPECT_EQ(control("cmdKitProcess")->isEnabled(), c.process) << c.status;
        // DETAIL opens in the three statuses and gives a known page to stay on: a refused KITSET
        // leaves it in front.
        selectPage("DETAIL");
        EXPECT_EQ(screen->currentPage(), "DETAIL");
        selectPage("KITSET");
        EXPECT_EQ(screen->currentPage(), c.kitSet ? "KITSET" : "DETAIL") << c.status;
        EXPECT_EQ(ui().prompts(), c.kitSet ? QStringList{}
                                           : QStringList{"Kit Update can only be activated after the order is processed"})
            << c.status;
        EXPECT_EQ(control("fraKitSet")->isVisible(), c.kitSet) << c.status;
        ui().clear();
        // The set code is offered only in data entry.
        selectPage("HEADER");
        // Outside data entry, opening the list gives the prompt; in data entry the prompt must
        // stay away. The negated flag checks both.
        screen->cboSetCode_DropDown();
        EXPECT_EQ(ui().prompts().contains("Order already processed"), !c.header) << c.status;
    }
}

TEST_F(KitOrderTest, GetSaveAndTheComponentsQuestion)
{
    set("cboKitOrder", "KO00000001");
    screen->cmdGet();
    // One Get makes three reads: header, components, completed kits. value(0) gives an empty
    // string if a call was not made, so the check fails instead of indexing out of range.
    EXPECT_EQ(db.textsTo("get_kit_order").value(0), "get_kit_order  N'ACME',  N'DATA ENTRY',  N'KO00000001'");
    EXPECT_EQ(db.textsTo("get_kit_detail").value(0), "get_kit_detail  N'ACME',  N'KO00000001',  N'KITORDERPARTS'");
    EXPECT_EQ(db.textsTo("kit_order_set_get").value(0), "kit_order_set_get  N'ACME',  N'KO00000001'");
    EXPECT_EQ(text("cboSetCode"), "TV-55");
    EXPECT_EQ(text("cboKitStation"), "KIT-01");
    EXPECT_TRUE(control("fraComponent")->isEnabled());

    // A refused save of a new order keeps the number box; the saved one shows its number,
    // asks about the components (with the warning, lines being there) and generates them.
    screen->cmdClear();
    set("cboSetCode", "TV-55");
    set("mskQty", "5");
    set("cboKitStation", "KIT-01");
    db.clearCalls();
    // The -1 comes without an order number, so the number box must stay empty and nothing may be
    // generated.
    db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "kit_order"}, {-1, "Please choose the warehouse.", "", QVariant()}));
    screen->cmdSave();
    EXPECT_EQ(text("cboKitOrder"), "");
    EXPECT_EQ(db.count("generate_kit_detail"), 0);
    // The date is taken from the control, since the test doesn't set it. Sql_Value puts it in the
    // form the screen sends, and both date arguments are expected to hold the same day.
    const QString d = Sql_Value(controls::ctl<controls::DTPicker>(screen, QStringLiteral("txtReqDate"))->Value(),
                                QStringLiteral("DATE"));
    // Blank boxes go out as NULL, among them the warehouse and the order number, which makes this
    // a new order. The 01 isn't typed here: the screen supplies it.
    EXPECT_EQ(db.texts().value(0),
              QStringLiteral("update_kit_order  N'ADMIN',  N'ACME', NULL, %1, %1,  N'TV-55', NULL,  N'KIT-01', NULL, 5,"
                             "  N'01', NULL, NULL").arg(d));
    db.on("update_kit_order", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "kit_order"}, {0, "Kit order saved.", "", "KO00000002"}));
    db.on("generate_kit_detail", Response::status(0, "2 component lines generated."));
    ui().clear();
    // Answers are used in the order they are queued: OK for the save message, Yes for the
    // components question, which is therefore prompt 1 counting from 0.
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_EQ(text("cboKitOrder"), "KO00000002");
    ASSERT_GE(ui().prompts().size(), 2);
    EXPECT_EQ(ui().prompts().value(1),
              "Generate Components Requirement?\r\rWARNING - Existing Componenets Requirement will be override");
    EXPECT_EQ(db.textsTo("generate_kit_detail"),
              QStringList{"generate_kit_detail  N'ACME',  N'KO00000002',  N'ADMIN'"});
}

TEST_F(KitOrderTest, DeleteIsAskedProcessAndUndoReload)
{
    getOrder();
    screen->cmdDelete(); // No, the default
    EXPECT_EQ(db.count("kit_order_delete"), 0);
    ASSERT_EQ(ui().messages().size(), 1);
    // The second button is the default, so a plain Enter doesn't delete.
    EXPECT_TRUE(ui().messages().first().style & platform::vbDefaultButton2);
    db.on("kit_order_delete", Response::status(0, "Kit order KO00000001 deleted."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo("kit_order_delete"), QStringList{"kit_order_delete  N'ADMIN',  N'ACME',  N'KO00000001'"});
    EXPECT_EQ(text("cboKitOrder"), "");

    getOrder();
    db.on("kit_order_process", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Processed.", "", "PROCESSED"}));
    // A warehouse is put into the list and chosen by hand, because the call below has to name one.
    auto* warehouses = controls::ctl<controls::ComboBox>(screen, QStringLiteral("cboWarehouse"));
    warehouses->AddItem(QStringLiteral("WH01"));
    warehouses->setListIndex(0);
    screen->cmdKitProcess_Click();
    EXPECT_EQ(db.texts().value(0),
              "kit_order_process  N'ADMIN',  N'ACME',  N'KO00000001',  N'WH01',  N'KIT-01'");
    // getOrder cleared the calls, so a count of 1 is the reload made after processing.
    EXPECT_EQ(db.count("get_kit_order"), 1);
    db.on("kit_order_process_undo", Response::status(0, "Undone."));
    db.clearCalls();
    screen->cmdUndo_Click();
    EXPECT_EQ(db.texts().value(0), "kit_order_process_undo  N'ADMIN',  N'ACME',  N'KO00000001'");
    EXPECT_EQ(db.count("get_kit_order"), 1);
}

TEST_F(KitOrderTest, ComponentChecksSaveAndDelete)
{
    getOrder();
    selectPage("DETAIL");
    struct Case {
        bool exists;
        const char* qty;
        const char* message;
    };
    // The rows show the order of the checks: item, quantity, unit. The first has an unknown item
    // and quantity 0, yet gives the item message alone; the second and third carry the unit BOX
    // too and stop at the quantity.
    const Case cases[] = {
        {false, "0", "Invalid component code."},
        {true, "0", "Quanity cannot be zero or negative."},
        {true, "-1", "Quanity cannot be zero or negative."},
        {true, "2", "Invalid item UOM."},
    };
    for (const Case& c : cases) {
        db.on("get_matching_product", c.exists ? Response::rows({"item"}, {{"FAN-16"}}) : Response::rows({"item"}, {}));
        set("cboItem", "FAN-16");
        set("mskItemQty", QString::fromLatin1(c.qty));
        set("cboItemUOM", "BOX");
        ui().clear();
        screen->cmdSave();
        EXPECT_EQ(ui().prompts(), QStringList{QString::fromLatin1(c.message)}) << c.qty;
        EXPECT_EQ(db.count("update_kit_detail"), 0);
    }
    // A refused line keeps its fields; a saved one clears them.
    db.on("get_matching_product", Response::rows({"item"}, {{"FAN-16"}}));
    db.on("update_kit_detail", Response::status(-1, "Kit order KO00000001 is PROCESSED."));
    auto* uom = controls::ctl<controls::ComboBox>(screen, QStringLiteral("cboItemUOM"));
    // EA is put into the unit list by hand, so that the check which turned down BOX lets this line
    // through.
    uom->Clear();
    uom->AddItem(QStringLiteral("EA"));
    set("cboItemUOM", "EA");
    set("mskItemQty", "6");
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    // The order number and set code come from the header, though the DETAIL page is in front.
    EXPECT_EQ(db.textsTo("update_kit_detail"),
              QStringList{"update_kit_detail  N'ACME',  N'KO00000001',  N'TV-55',  N'FAN-16', NULL, NULL,  N'EA', 6,  N'ADMIN'"});
    EXPECT_EQ(ui().prompts(), QStringList{"Kit order KO00000001 is PROCESSED."});
    EXPECT_EQ(text("cboItem"), "FAN-16");
    db.on("update_kit_detail", Response::status(0, "Saved."));
    screen->cmdSave();
    EXPECT_EQ(text("cboItem"), "");
    EXPECT_EQ(text("mskItemQty"), "");

    set("cboItem", "FAN-16");
    db.on("delete_kit_detail", Response::status(0, "Removed."));
    db.clearCalls();
    // No answer is queued and the call still goes out, unlike deleting the order. The line is
    // named by its item code, which stays in its box afterwards.
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo("delete_kit_detail"),
              QStringList{"delete_kit_detail  N'ACME',  N'KO00000001',  N'TV-55',  N'FAN-16',  N'ADMIN'"});
    EXPECT_EQ(text("cboItem"), "FAN-16");
}

TEST_F(KitOrderTest, CompletedKitsRowSavePostAndDelete)
{
    // The order must be past data entry, or the KITSET page would be refused.
    getOrder(QStringLiteral("PROCESSED"));
    selectPage("KITSET");
    auto* grid = controls::ctl<controls::FlexGrid>(screen, QStringLiteral("grdKitSet"));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_TRUE(control("cmdPost")->isEnabled());
    // The click handler works on the current row, so the row is set first.
    grid->setRow(1);
    screen->grdKitSet_Click();
    EXPECT_EQ(text("txtLineNo"), "1");
    EXPECT_EQ(text("txtPalletNo"), "P777000001");
    EXPECT_EQ(text("cboLocation"), "KIT-01");
    EXPECT_EQ(text("cboGrade"), "A");
    EXPECT_EQ(controls::ctl<controls::Label>(screen, QStringLiteral("lblUOM"))->Caption(), "EA");

    db.on("kit_order_set_update", Response::status(0, "Saved."));
    screen->cmdSave();
    EXPECT_EQ(db.textsTo("kit_order_set_update"),
              QStringList{QStringLiteral("kit_order_set_update  N'ADMIN',  N'ACME',  N'KO00000001', 1,  N'V-1', %1,"
                                         "  N'P7770000010',  N'KIT-01', NULL, 3,  N'A', NULL, NULL,  N'B1',  N'L1',  N'MY'")
                              .arg(Sql_Value(QDate(2026, 3, 9), QStringLiteral("DATE")))});
    EXPECT_EQ(db.count("kit_order_set_get"), 1);

    db.on("kit_order_set_process", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_Status"},
                                                 {-1, "Not enough FAN-16.", "", "PROCESSED"}));
    db.clearCalls();
    screen->cmdPost_Click();
    EXPECT_EQ(db.texts().value(0), "kit_order_set_process  N'ADMIN',  N'ACME',  N'KO00000001', 1");
    EXPECT_EQ(text("txtStatus"), "PROCESSED");
    EXPECT_EQ(ui().messages().last().style & platform::vbCritical, platform::vbCritical);

    db.on("kit_order_set_delete", Response::status(0, "Deleted."));
    db.clearCalls();
    screen->cmdDelete();
    // The line number goes as text here, N'1', while saving and posting send it as a plain 1.
    EXPECT_EQ(db.texts().value(0), "kit_order_set_delete  N'ADMIN',  N'ACME',  N'KO00000001',  N'1'");
    EXPECT_EQ(text("txtLineNo"), "");
    // Clearing sets the grade back to 01 instead of leaving it blank.
    EXPECT_EQ(text("cboGrade"), "01");
}

} // namespace
