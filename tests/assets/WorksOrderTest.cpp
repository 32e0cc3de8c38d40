// The works-order screen over the recording database: the list by status, the header,
// task and parts reads, both saves and the three deletes as call texts; the tab rules;
// the sliding tree; and the mends (reading a works order empties the task and parts
// entry, a delete follows the page shown, the tree and list follow the company).

#include "assets/ProcedureAMS.h"
#include "assets/frmAMSWorksOrder.h"
#include "framework/ListSearch.h"
#include "tests/assets/AssetScreenFixture.h"

namespace {

using namespace amstest;
using controls::ComboBox;
using controls::FlexGrid;
using controls::TabStrip;

const QString kList = QStringLiteral("frmPopupHelp_grid_get  N'AMS_WO',  N'TORVEKA', NULL,  N'%1'");

// The date becomes 01/03/2026 in its box, day first. technician2 is a null value, so reading the
// header also meets an unfilled column.
Response header()
{
    return Response::row({"works_order", "Status", "wo_date", "ref_no", "request_no", "request_by", "request_desc",
                          "Priority", "technician1", "technician2", "asset_id"},
                         {"WO000002", "WAITING", QDate(2026, 3, 1), "REF-9", "MR000003", "ADMIN", "Mast leaks.",
                          "URGENT", "Ravi", QVariant(), "FLT-001"});
}

// Answers asset_data_get both for a works order's header and for a click in the tree, so the two
// paths are checked against the same panel values.
Response asset()
{
    return Response::row({"asset_id", "Serial_No", "asset_descr", "manufacturer", "model", "warranty_from",
                          "warranty_to", "safety_note"},
                         {"FLT-001", "SN-FLT-0001", "Reach truck", "Toyota", "RRE160", QDate(2024, 6, 1),
                          QDate(2026, 6, 1), "Trained drivers only."});
}

class WorksOrder : public AssetScreenTest {
protected:
    // The base set-up comes first and the answers before the opening, because the screen reads its
    // list and tree while it opens.
    void SetUp() override
    {
        AssetScreenTest::SetUp();
        // The text stops before the status, so whichever status tab is chosen gets these same two
        // rows.
        db.on("frmPopupHelp_grid_get  N'AMS_WO',  N'TORVEKA', NULL",
              Response::rows({"works_order", "Status"}, {{"WO000001", "DATA ENTRY"}, {"WO000002", "WAITING"}}));
        // The key is three characters followed by the asset number: ASTFLT-001 stands for FLT-001.
        // The node click relies on that split.
        db.on("asset_list_get", Response::rows({"tree_group", "tree_type", "Name", "key_id", "vb_image_index"},
                                               {{"VEHICLES", "FORKLIFT", "FLT-001", "ASTFLT-001", "7"}}));
        screen = open<frmAMSWorksOrder>();
        tabPage = c<TabStrip>(screen, "tabPage");
        tabOption = c<TabStrip>(screen, "tabOption");
        tabTaskParts = c<TabStrip>(screen, "tabTaskParts");
        tabStatus = c<TabStrip>(screen, "tabStatus");
        // Copied before the log is emptied; the test of the opening has no other way to see these
        // calls.
        openedCalls = db.texts();
        db.clearCalls();
        ui().clear();
    }

    // WO000002 read, with its tasks; task 1 and its parts line 2 chosen.
    void readWorksOrder()
    {
        // Here the works order stands where the list call sends NULL, so this answer and the one
        // registered in SetUp never meet the same call.
        db.on("frmPopupHelp_grid_get  N'AMS_WO',  N'TORVEKA',  N'WO000002'", header());
        db.on("asset_data_get", asset());
        // This text also begins the read of a single task, which then gets both rows. Task 1 comes
        // first among them, so choosing task 1 fills the right boxes.
        db.on("frmPopupHelp_grid_get  N'AMS_WO_TASKS',  N'TORVEKA',  N'WO000002'",
              Response::rows({"task_no", "task_code", "task_descr", "task_price"},
                             {{1, "HYDRAUL", "Repair the mast", 450}, {2, "INSPECT", "Check", 80}}));
        db.on("frmPopupHelp_grid_get  N'AMS_WO_PARTS'",
              Response::rows({"Line_No", "item_no", "Qty", "unit_price"}, {{1, "SEAL-KIT", 1, 120}, {2, "OIL", 4, 15}}));
        db.on("frmPopupHelp_grid_get  N'AMS_WO_PARTS',  N'TORVEKA',  N'WO000002', 1, 2",
              Response::row({"Line_No", "item_no", "Qty", "unit_price"}, {2, "OIL", 4, 15}));
        // Row 0 holds the titles, so row 2 is WO000002. The order of the clicks matters: the works
        // order brings the tasks, and the parts tab refuses to open until a task is chosen.
        clickRow(grid("grdList"), 2);
        clickRow(grid("grdTask"), 1);
        selectTab(tabTaskParts, "PARTS");
        clickRow(grid("grdParts"), 2);
        // Drops the calls and prompts of the preparation, so that value(0) in a test is the first
        // call of the command under test.
        db.clearCalls();
        ui().clear();
    }

    FlexGrid* grid(const char* name) const { return c<FlexGrid>(screen, name); }
    ComboBox* combo(const char* name) const { return c<ComboBox>(screen, name); }
    // Asks for the control's own hidden flag. A frame that was not hidden itself counts as shown
    // even while its parent is hidden, which isVisible would deny.
    bool shown(const char* name) const { return !c(screen, name)->isHidden(); }
    // Unlike the hidden flag, this also turns false when a parent is disabled.
    bool enabled(const char* name) const { return c(screen, name)->isEnabled(); }


    // These pointers are looked up again in SetUp for each test, since the test framework builds a
    // new fixture object per test.
    frmAMSWorksOrder* screen = nullptr;
    TabStrip* tabPage = nullptr;
    TabStrip* tabOption = nullptr;
    TabStrip* tabTaskParts = nullptr;
    TabStrip* tabStatus = nullptr;
    QStringList openedCalls;
};

TEST_F(WorksOrder, OpensOnTheListOfDataEntryWorksOrdersWithTheTreeLoadedAndClosed)
{
    // Comparing with a list of one also proves that the opening reads the works orders once, not
    // once per tab or control being set up.
    EXPECT_EQ(openedCalls.filter("frmPopupHelp_grid_get"), QStringList{kList.arg("DATA ENTRY")});
    EXPECT_EQ(openedCalls.filter("asset_list_get"), QStringList{"asset_list_get  N'ASSET_TREE',  N'TORVEKA', NULL"});
    // The title row and the two works orders.
    EXPECT_EQ(grid("grdList")->Rows(), 3);
    EXPECT_TRUE(shown("fraList"));
    EXPECT_FALSE(shown("fraWorksOrder"));
    EXPECT_EQ(screen->optionKey(), "WORKSORDER");
    // With the task page in front the task entry is open and the parts entry locked.
    EXPECT_TRUE(enabled("fraTask"));
    EXPECT_FALSE(enabled("fraParts"));
    auto* tree = c<controls::TreeView>(screen, "tvwAssets");
    EXPECT_TRUE(tree->isHidden());
    EXPECT_EQ(tree->Width(), 0);
    // The width to slide open to is kept apart from the present width, which is 0 while the tree
    // is closed.
    EXPECT_EQ(screen->treeWidth(), ams::kTreeWidth);
    // Seven status tabs share the list's width, less 60 twips each.
    EXPECT_EQ(tabStatus->TabWidthStyle(), 2);
    // The cast cuts the fraction off as the screen does: a width of 10000 gives 1428.57 less 60,
    // so 1368.
    EXPECT_EQ(tabStatus->TabFixedWidth(), double(qint64(tabStatus->Width() / 7 - 60)));

    // Coming back to an open screen must not read the tree a second time.
    reactivate(screen);
    EXPECT_EQ(db.count("asset_list_get"), 0);
}

TEST_F(WorksOrder, EachStatusTabListsItsStatusAndAllSendsAPercentSign)
{
    // DATA ENTRY, the status listed at the opening, comes last, so choosing it is a real change of
    // tab from "%".
    const std::pair<const char*, const char*> tabs[] = {
        {"WAITING", "WAITING"},     {"ASSIGNED", "ASSIGNED"},   {"INPROCESS", "INPROCESS"},
        {"CLOSED", "CLOSED"},       {"CANCELLED", "CANCELLED"}, {"%", "%"},
        {"DATA ENTRY", "DATA ENTRY"}};
    for (const auto& [key, sent] : tabs) {
        db.clearCalls();
        selectTab(tabStatus, key);
        // The whole log is compared, so a tab that read its list twice or touched anything else
        // would fail.
        EXPECT_EQ(db.texts(), QStringList{kList.arg(QString::fromLatin1(sent))}) << key;
    }
    // Key and caption differ: the key CLOSED goes to the database, while the user reads Completed.
    EXPECT_EQ(tabStatus->Tabs().Item(QStringLiteral("CLOSED"))->Caption(), "Completed");
}

TEST_F(WorksOrder, ChoosingAWorksOrderReadsItsHeaderAssetAndTasksAndEmptiesTheEntry)
{
    // Task and parts fields of the works order shown before.
    type(screen, "txtTaskNo", "3");
    combo("cboTaskCode")->setText("OILCHG");
    type(screen, "txtLine", "1");
    type(screen, "txtQty", "8");
    db.on("frmPopupHelp_grid_get  N'AMS_WO',  N'TORVEKA',  N'WO000002'", header());
    db.on("asset_data_get", asset());
    clickRow(grid("grdList"), 2);
    // The order is forced by the data: the asset number FLT-001 is known only once the header has
    // answered. Parts are not read yet, as they belong to a task and none is chosen.
    EXPECT_EQ(db.texts(), (QStringList{"frmPopupHelp_grid_get  N'AMS_WO',  N'TORVEKA',  N'WO000002'",
                                       "asset_data_get  N'TORVEKA',  N'FLT-001'",
                                       "frmPopupHelp_grid_get  N'AMS_WO_TASKS',  N'TORVEKA',  N'WO000002'"}));
    // The last four boxes were filled before the click and have no column in the header's answer,
    // so they would keep their old values unless the read emptied them.
    const std::pair<const char*, const char*> boxes[] = {
        {"cboWorksOrder", "WO000002"}, {"txtStatus", "WAITING"},     {"txtWOdate", "01/03/2026"},
        {"txtRefNo", "REF-9"},         {"txtRequestNo", "MR000003"}, {"txtRequestBy", "ADMIN"},
        {"cboPriority", "URGENT"},     {"cboTechnician1", "Ravi"},   {"cboAssetID", "FLT-001"},
        {"txtRequestDescr", "Mast leaks."}, {"txtSerialNo", "SN-FLT-0001"}, {"txtWarrantyTo", "01/06/2026"},
        {"txtSafetyNote", "Trained drivers only."},
        {"txtTaskNo", ""}, {"cboTaskCode", ""}, {"txtLine", ""}, {"txtQty", ""}};
    for (const auto& [box, value] : boxes)
        EXPECT_EQ(text(screen, box), QString::fromLatin1(value)) << box;
    // The list page stays in front.
    EXPECT_TRUE(shown("fraList"));

    // A works order the server does not know leaves everything as it was.
    db.clearCalls();
    combo("cboWorksOrder")->setText("WO999999");
    screen->Get_Works_Order();
    // The asset read depends on a header having come back; without one the method stops before it
    // changes the boxes.
    EXPECT_EQ(db.count("asset_data_get"), 0);
    EXPECT_EQ(text(screen, "txtStatus"), "WAITING");

    // A grid holding only its title row takes no click.
    db.clearCalls();
    // Leaves the title row alone and raises the click by hand, as there is no line to click.
    // Without a check on the row the titles would be read as a parts line.
    grid("grdParts")->setRows(1);
    emit grid("grdParts")->Click();
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(WorksOrder, ATaskAndAPartsLineAreReadFromTheirGrids)
{
    readWorksOrder();
    EXPECT_EQ(text(screen, "txtTaskNo"), "1");
    EXPECT_EQ(text(screen, "cboTaskCode"), "HYDRAUL");
    EXPECT_EQ(text(screen, "txtTaskPrice"), "450");
    EXPECT_EQ(text(screen, "txtLine"), "2");
    EXPECT_EQ(text(screen, "cboItemNo"), "OIL");
    EXPECT_EQ(text(screen, "txtQty"), "4");
    db.clearCalls();
    clickRow(grid("grdParts"), 1);
    // A single line is read with task and line as bare numbers, 1, 1; the list of a task's parts
    // sends the task as text, N'1'.
    EXPECT_EQ(db.texts(), QStringList{
        "frmPopupHelp_grid_get  N'AMS_WO_PARTS',  N'TORVEKA',  N'WO000002', 1, 1"});
    db.clearCalls();
    clickRow(grid("grdTask"), 2);
    // A task click sends two calls: the task itself, then the parts lines that belong to it.
    EXPECT_EQ(db.texts(), (QStringList{"frmPopupHelp_grid_get  N'AMS_WO_TASKS',  N'TORVEKA',  N'WO000002',  N'2'",
                                       "frmPopupHelp_grid_get  N'AMS_WO_PARTS',  N'TORVEKA',  N'WO000002',  N'2'"}));
}

TEST_F(WorksOrder, SaveSendsTheHeaderWithTheTaskOrOnePartsLine)
{
    readWorksOrder();
    // readWorksOrder leaves the parts page in front, and Save goes by the page in front, so the
    // header would not be sent without this step.
    selectTab(tabTaskParts, "TASKS");
    type(screen, "txtResponse", "Parts ordered.");
    db.on("ams_works_master_update", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "works_order", "Status"},
                                                   {0, "Works order WO000002 updated.", "Task 1 updated.", "WO000002",
                                                    "ASSIGNED"}));
    screen->cmdSave();
    // The task travels with the header: its number bare, its price as text, and the typed response
    // between the reference and the task.
    EXPECT_EQ(db.textsTo("ams_works_master_update"), QStringList{
        "ams_works_master_update  N'ADMIN',  N'Y', NULL,  N'TORVEKA',  N'WO000002',  N'FLT-001',  N'MR000003',"
        "  N'REF-9',  N'Parts ordered.', 1,  N'HYDRAUL',  N'Repair the mast',  N'450',  N'Ravi', NULL"});
    EXPECT_EQ(text(screen, "txtStatus"), "ASSIGNED");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbInformation);
    EXPECT_TRUE(ui().messages().value(0).prompt.contains("Task 1 updated."));
    // The tasks are read again but the header is not, so ASSIGNED in the status box can come only
    // from the answer of the save.
    EXPECT_EQ(db.textsTo("frmPopupHelp_grid_get"),
              QStringList{"frmPopupHelp_grid_get  N'AMS_WO_TASKS',  N'TORVEKA',  N'WO000002'"});

    // A refused save still shows the answered number and status, with the error icon.
    ui().clear();
    // Registering the same text again takes the place of the earlier answer, so the next save is
    // refused.
    db.on("ams_works_master_update", Response::row({"sqlstatus", "sqlmsg", "works_order", "Status"},
                                                   {-1, "Works order WO000002 is closed.", "WO000002", "CLOSED"}));
    screen->cmdSave();
    EXPECT_EQ(text(screen, "txtStatus"), "CLOSED");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
    // One about a works order the server does not know answers no status: the box keeps
    // the one shown.
    ui().clear();
    db.on("ams_works_master_update", Response::row({"sqlstatus", "sqlmsg", "works_order", "Status"},
                                                   {-1, "Works order WO000002 does not exist.", "WO000002", ""}));
    screen->cmdSave();
    EXPECT_EQ(text(screen, "txtStatus"), "CLOSED");

    // The parts entry: one line of the task, then the lines again and an empty entry.
    selectTab(tabTaskParts, "PARTS");
    clickRow(grid("grdParts"), 2);
    db.clearCalls();
    ui().clear();
    db.on("ams_works_parts_update", Response::status(0, "Parts line 2 of task 1 updated."));
    screen->cmdSave();
    EXPECT_EQ(db.texts().value(0), "ams_works_parts_update  N'ADMIN',  N'TORVEKA',  N'WO000002', 1, 2,  N'OIL', 4, 15");
    EXPECT_EQ(db.texts().value(1), "frmPopupHelp_grid_get  N'AMS_WO_PARTS',  N'TORVEKA',  N'WO000002',  N'1'");
    // A parts line saved with success gives no prompt, although the answer carries a message; the
    // header save above does show its own.
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_EQ(text(screen, "txtLine"), "");
    EXPECT_EQ(text(screen, "cboItemNo"), "");
    // The task number outlives the emptied parts entry, so the next line goes to the same task.
    EXPECT_EQ(text(screen, "txtTaskNo"), "1");

    // A refused line stays in the boxes.
    type(screen, "cboItemNo", "SEAL");
    type(screen, "txtQty", "0");
    db.on("ams_works_parts_update", Response::status(-1, "The unit quantity must be above 0."));
    screen->cmdSave();
    // The prompt is the answer's own wording, so the quantity of 0 did reach the procedure and was
    // refused there.
    EXPECT_EQ(ui().prompts(), QStringList{"The unit quantity must be above 0."});
    EXPECT_EQ(text(screen, "cboItemNo"), "SEAL");

    // Save and Clear do nothing on the other views.
    db.clearCalls();
    // The item refused above is still in its box, which makes it a witness: had Clear acted on one
    // of these views, SEAL would be gone at the end.
    for (const char* view : {"SAFETY", "MANAGE", "INVOICE"}) {
        selectTab(tabOption, view);
        screen->cmdSave();
        screen->cmdClear();
    }
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(text(screen, "cboItemNo"), "SEAL");
}

TEST_F(WorksOrder, DeleteFollowsThePageShown)
{
    readWorksOrder();
    // One answer serves the line, task and works order deletes, as they share a procedure and
    // differ in their last two arguments.
    db.on("ams_works_order_delete", Response::status(0, "Deleted."));
    // The parts page: the line of the task.
    screen->cmdDelete();
    EXPECT_EQ(db.texts().value(0), "ams_works_order_delete  N'ADMIN',  N'TORVEKA',  N'WO000002', 1, 2");
    EXPECT_EQ(db.texts().value(1), "frmPopupHelp_grid_get  N'AMS_WO_PARTS',  N'TORVEKA',  N'WO000002',  N'1'");
    EXPECT_EQ(text(screen, "txtLine"), "");

    // Without a line on the parts page nothing goes.
    db.clearCalls();
    ui().clear();
    // The line box was emptied by the delete before, while task 1 is still shown. Falling back to
    // the task here would delete more than the page offers.
    screen->cmdDelete();
    EXPECT_TRUE(ui().messages().value(0).prompt.startsWith("Parts line not specified."));
    EXPECT_TRUE(ui().messages().value(0).prompt.endsWith("Deletion aborted."));
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
    EXPECT_TRUE(db.texts().isEmpty());

    // The task page: the task alone, though a line read earlier is still in its box.
    clickRow(grid("grdParts"), 1);
    selectTab(tabTaskParts, "TASKS");
    db.clearCalls();
    ui().clear();
    screen->cmdDelete();
    EXPECT_EQ(db.texts().value(0), "ams_works_order_delete  N'ADMIN',  N'TORVEKA',  N'WO000002', 1, NULL");
    EXPECT_EQ(db.texts().value(1), "frmPopupHelp_grid_get  N'AMS_WO_TASKS',  N'TORVEKA',  N'WO000002'");
    // This emptied box is what makes the next delete address the whole works order.
    EXPECT_EQ(text(screen, "txtTaskNo"), "");

    // Neither: the whole works order, after the question; No sends nothing.
    db.clearCalls();
    ui().clear();
    // Queued beforehand, because the question is asked and answered inside cmdDelete.
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Cancel Works Order?"});
    EXPECT_EQ(ui().messages().value(0).style, platform::vbYesNo);
    EXPECT_TRUE(db.texts().isEmpty());
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(db.texts().value(0), "ams_works_order_delete  N'ADMIN',  N'TORVEKA',  N'WO000002', NULL, NULL");
    // The works order stays on the screen and its header is read again, so the boxes follow what
    // the server now holds.
    EXPECT_EQ(db.texts().value(1), "frmPopupHelp_grid_get  N'AMS_WO',  N'TORVEKA',  N'WO000002'");

    // A refused delete reloads nothing.
    db.clearCalls();
    db.on("ams_works_order_delete", Response::status(-1, "Works order WO000002 is cancelled."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // The refused delete itself is the one call; no list or header read comes after it.
    EXPECT_EQ(db.texts().size(), 1);

    // Delete works on every view; without a works order nothing happens.
    selectTab(tabOption, "MANAGE");
    // Blanks count as no works order. Tested on another view, where Save and Clear do nothing but
    // Delete still acts.
    combo("cboWorksOrder")->setText("   ");
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(WorksOrder, ThePartsTabNeedsATaskAndTheViewsShowTheirFrames)
{
    selectTab(tabTaskParts, "PARTS");
    EXPECT_EQ(ui().prompts(), QStringList{"Please select Task to update parts for."});
    // The refused tab does not stay chosen: the selection goes back to the tasks, in step with the
    // frames that are enabled.
    EXPECT_EQ(tabTaskParts->SelectedItem()->Key(), "TASKS");
    EXPECT_TRUE(enabled("fraTask"));
    EXPECT_FALSE(enabled("fraParts"));

    selectTab(tabPage, "WORKSORDERS");
    EXPECT_TRUE(shown("fraWorksOrder"));
    EXPECT_FALSE(shown("fraList"));
    const std::pair<const char*, const char*> views[] = {
        {"SAFETY", "fraSafety"}, {"MANAGE", "fraManage"}, {"INVOICE", ""}, {"WORKSORDER", "fraDetail"}};
    for (const auto& [key, frame] : views) {
        selectTab(tabOption, key);
        // Checks all three frames for each view, so a frame left over from the view before is
        // caught as well as a missing one.
        for (const char* f : {"fraDetail", "fraSafety", "fraManage"})
            EXPECT_EQ(shown(f), qstrcmp(f, frame) == 0) << key << " " << f;
    }
}

TEST_F(WorksOrder, TheWorksOrderDropDownShowsTheListOrLooksUpDataEntryWorksOrders)
{
    // Puts the works order page in front first, so that the list page showing up is the work of
    // the drop-down.
    selectTab(tabPage, "WORKSORDERS");
    db.clearCalls();
    screen->cboWorksOrder_DropDown();
    EXPECT_TRUE(shown("fraList"));
    EXPECT_EQ(db.texts(), QStringList{kList.arg("DATA ENTRY")});

    // Now the list page is in front and part of a number is typed. The lookup is cancelled, as
    // just the request it was given matters here.
    testsupport::scriptedLookups().queueCancel({{"WO000001"}});
    combo("cboWorksOrder")->setText("WO00");
    screen->cboWorksOrder_DropDown();
    const auto request = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), "AMS_WO");
    EXPECT_EQ(request.value(1), "TORVEKA");
    // The typed beginning travels as a filter, between the company and the status.
    EXPECT_EQ(request.value(2), "WO00");
    EXPECT_EQ(request.value(3), "DATA ENTRY");
}

TEST_F(WorksOrder, TheTreeSlidesOpenAndAnAssetClickedInItFillsThePanelAndClosesIt)
{
    auto* tree = c<controls::TreeView>(screen, "tvwAssets");
    screen->cboAssetID_DropDown();
    EXPECT_FALSE(tree->isHidden());
    // The slide is finished when the handler returns, so the full width can be checked without
    // waiting.
    EXPECT_EQ(tree->Width(), ams::kTreeWidth);

    db.on("asset_data_get", asset());
    screen->tvwAssets_NodeClick(tree->Nodes().Item(QStringLiteral("ASTFLT-001")));
    // The first three characters of the key are dropped: ASTFLT-001 becomes FLT-001.
    EXPECT_EQ(db.textsTo("asset_data_get"), QStringList{"asset_data_get  N'TORVEKA',  N'FLT-001'"});
    EXPECT_EQ(text(screen, "cboAssetID"), "FLT-001");
    EXPECT_EQ(text(screen, "txtAssetDescr"), "Reach truck");
    EXPECT_TRUE(tree->isHidden());

    // A group or type node names no asset: the rest of its key finds none, and the
    // panel stays; a key of three characters reads nothing.
    db.clearCalls();
    // A queued answer goes ahead of the standing one registered above, so this one read finds
    // nothing.
    db.queue(Response::empty());
    screen->tvwAssets_NodeClick(tree->Nodes().Item(QStringLiteral("VEHICLES")));
    // The same cut on a group node: VEHICLES without VEH leaves ICLES.
    EXPECT_EQ(db.textsTo("asset_data_get"), QStringList{"asset_data_get  N'TORVEKA',  N'ICLES'"});
    EXPECT_EQ(text(screen, "cboAssetID"), "FLT-001");
    tree->Nodes().Add(QString(), controls::tvwLast, QStringLiteral("AST"), QStringLiteral("?"));
    screen->tvwAssets_NodeClick(tree->Nodes().Item(QStringLiteral("AST")));
    // The log was not emptied in between, so the one call counted is that of the VEHICLES click.
    EXPECT_EQ(db.count("asset_data_get"), 1);
}

TEST_F(WorksOrder, AnotherCompanyBringsItsTreeAndList)
{
    testsupport::scriptedLookups().queueRow({"ACME", "Acme Holdings"});
    screen->cboCompany_DropDown();
    EXPECT_EQ(text(screen, "cboCompany"), "ACME");
    // The chosen company has to reach the tree and the list alike; the status of the tab in front,
    // DATA ENTRY, is kept.
    EXPECT_EQ(db.textsTo("asset_list_get"), QStringList{"asset_list_get  N'ASSET_TREE',  N'ACME', NULL"});
    EXPECT_EQ(db.textsTo("frmPopupHelp_grid_get"),
              QStringList{"frmPopupHelp_grid_get  N'AMS_WO',  N'ACME', NULL,  N'DATA ENTRY'"});
}

} // namespace
