// The asset register over the recording database: the read, save and delete call texts,
// what each page shows and does, the approval before a delete, the date boxes, and the
// mended saves (a status the list lacks is kept, a refusal keeps what was typed, an
// unreadable date or number is named before anything is sent).

#include "assets/frmAMSRegister.h"
#include "framework/DialogDrivers.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "lookups/frmPopupDate2.h"
#include "shell/frmAuthorise.h"
#include "tests/assets/AssetScreenFixture.h"

namespace {

using namespace amstest;
using controls::ComboBox;
using controls::FlexGrid;
using controls::TabStrip;

// The stored record of TRK-001, as "asset_data_get" answers it.
Response truck(const QString& status = QStringLiteral("ACTIVE"))
{
    // Names and values are paired by position, so a new column needs its value at the same place.
    // rfid_no, Client and Remark are null, to follow nulls through both the read and the save. The
    // purchase cost is text while the load figures are numbers, a difference that shows again in
    // the save's call text.
    return Response::row(
        {"asset_id", "asset_descr", "Serial_No", "rfid_no", "asset_group", "asset_type", "asset_class",
         "manufacturer", "model", "Supplier", "Client", "department", "Location", "account_code", "purchase_date",
         "purchase_cost", "warranty_from", "warranty_to", "Status", "load_height", "load_depth", "load_width",
         "load_weight", "load_unit", "Driver", "insurer", "insure_amount", "insure_due", "road_tax", "road_tax_due",
         "safety_note", "Remark"},
        {"TRK-001", "Prime mover", "SN-TRK-0001", QVariant(), "VEHICLES", "TRUCK", "MOBILE", "Scania", "P410",
         "Scania Malaysia", QVariant(), "FLEET", "WH01", "FA-1200", QDate(2024, 6, 1), "385000.00",
         QDate(2024, 6, 1), QDate(2027, 6, 1), status, 2600, 12000, 2400, 28000.5, 26, "Rahman Ali", "Etiqa",
         350000, QDate(2026, 8, 1), 2400, QDate(2026, 8, 1), "Chock the wheels.", QVariant()});
}

// Each test starts on an opened screen with no asset read and empty call and message records.
// Tests that need a record call read() first.
class Register : public AssetScreenTest {
protected:
    void SetUp() override
    {
        AssetScreenTest::SetUp();
        // The approval dialog is made by name during a delete, so its form has to be registered
        // before a test gets that far.
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        screen = open<frmAMSRegister>();
        tabs = c<TabStrip>(screen, "tabPage");
        db.clearCalls();
        ui().clear();
    }

    // The queued answer names no call and goes to the next one sent, so it must be queued right
    // before the read. Clearing afterwards leaves the counts in a test to its own actions.
    void read(const Response& record = truck())
    {
        db.queue(record);
        screen->Get_Asset_Data(QStringLiteral("TRK-001"));
        db.clearCalls();
    }

    ComboBox* combo(const char* name) const { return c<ComboBox>(screen, name); }
    bool shown(const char* name) const { return !c(screen, name)->isHidden(); }

    frmAMSRegister* screen = nullptr;
    TabStrip* tabs = nullptr;
};

TEST_F(Register, OpensOnTheDataPageWithTheCompanysTreeLoadedOnce)
{
    EXPECT_EQ(screen->pageKey(), "DATA1");
    EXPECT_EQ(text(screen, "cboCompany"), "TORVEKA");
    EXPECT_EQ(combo("cboStatus")->ListCount(), 2);
    // Nothing is selected on opening, whereas Clear later puts ACTIVE in the box.
    EXPECT_EQ(combo("cboStatus")->ListIndex(), -1);
    EXPECT_TRUE(shown("fraData1"));
    EXPECT_FALSE(shown("Grid"));
    reactivate(screen);
    // SetUp has cleared the opening's calls, so zero here means that activating the screen again
    // does not load the tree a second time.
    EXPECT_EQ(db.count("asset_list_get"), 0);
    EXPECT_EQ(tabs->Tabs().Count(), 12);
    EXPECT_EQ(tabs->Tabs().Item(QStringLiteral("PREVENT"))->ToolTipText(), "Preventive Maintenance Schedule");
}

TEST_F(Register, EachPageShowsItsFrameOrItsGridLaidOutByItsKey)
{
    // One row per tab: the frame that must be shown, if there is one, and the key under which the
    // grid's headings are asked for, if the page has a grid.
    struct Page {
        const char* key;
        const char* frame;  // "" none
        const char* layout; // "" no grid
    };
    // DATA1 comes last because the screen opens on it, so each step in the loop is a real change
    // of page. WORK and HISTORY share one layout.
    const Page pages[] = {{"ACCOUNT", "fraAccount", ""},       {"WARRANTY", "", "ASSET_WARRANTY"},
                          {"APL", "fraAPL", "ASSET_APL"},      {"DRAWING", "fraDrawing", "ASSET_DRWG"},
                          {"PREVENT", "fraPreventive", "ASSET_PREVENT"}, {"REQUEST", "", "ASSET_REQ"},
                          {"WORK", "", "AMS_WO"},              {"HISTORY", "", "AMS_WO"},
                          {"MOVE", "fraMove", "ASSET_MOVE"},   {"INVOICE", "", "ASSET_INVOICE"},
                          {"COST", "", "ASSET_COST"},          {"DATA1", "fraData1", ""}};
    auto* grid = c<FlexGrid>(screen, "Grid");
    const double full = controls::asControl(c(screen, "fraData1"))->Height();
    for (const Page& p : pages) {
        db.clearCalls();
        selectTab(tabs, p.key);
        EXPECT_EQ(screen->pageKey(), p.key);
        // qstrcmp gives 0 for equal texts, so the page's own frame must be shown and the other
        // five hidden. With "" nothing matches and all six must be hidden.
        for (const char* frame : {"fraData1", "fraAccount", "fraAPL", "fraDrawing", "fraPreventive", "fraMove"})
            EXPECT_EQ(shown(frame), qstrcmp(frame, p.frame) == 0) << p.key << " " << frame;
        // The first character of "" is the terminating zero, which is how a page without a grid is
        // told apart.
        EXPECT_EQ(shown("Grid"), *p.layout != 0) << p.key;
        if (*p.layout) {
            EXPECT_EQ(db.textsTo("system_gridtitle_get").value(0),
                      QStringLiteral("system_gridtitle_get  N'%1'").arg(QString::fromLatin1(p.layout)))
                << p.key;
            // The grid takes the height the frame leaves, less 60. If fraData1 were 6000 high and
            // the page's frame 1200, the grid would be 4740; without a frame it gets the full
            // 6000.
            const double frame = *p.frame ? controls::asControl(c(screen, p.frame))->Height() + 60 : 0;
            EXPECT_EQ(grid->Height(), full - frame) << p.key;
        }
    }
}

TEST_F(Register, ReadingAnAssetFillsTheRecordAndAnUnknownOneChangesNothing)
{
    db.queue(truck());
    auto* tree = c<controls::TreeView>(screen, "tvwAssets");
    // The node's key is the asset ID with AST in front, and the read must send the ID without it.
    // The node is added by hand, so no tree answer is needed.
    tree->Nodes().Add(QString(), controls::tvwLast, QStringLiteral("ASTTRK-001"), QStringLiteral("TRK-001"));
    screen->tvwAssets_NodeClick(tree->Nodes().Item(1));
    EXPECT_EQ(db.textsTo("asset_data_get"), QStringList{"asset_data_get  N'TORVEKA',  N'TRK-001'"});
    const std::pair<const char*, const char*> shownValues[] = {
        {"cboAssetID", "TRK-001"},      {"cboAssetDescr", "Prime mover"}, {"txtSerialNo", "SN-TRK-0001"},
        {"cboAssetGroup", "VEHICLES"},  {"cboPurchaseDate", "01/06/2024"}, {"txtPurchaseCost", "385000.00"},
        {"cboWarrantyTo", "01/06/2027"}, {"cboStatus", "ACTIVE"},          {"txtLoadWeight", "28000.5"},
        {"cboDriver", "Rahman Ali"},    {"cboAccountCode", "FA-1200"},     {"txtSafetyNote", "Chock the wheels."},
        {"txtRemark", ""}};
    // Dates show day first, so 1 June 2024 reads 01/06/2024, and a null remark shows as a blank
    // box.
    for (const auto& [box, value] : shownValues)
        EXPECT_EQ(text(screen, box), QString::fromLatin1(value)) << box;
    // The account code is the list's only item: nothing else fills it.
    EXPECT_EQ(combo("cboAccountCode")->ListCount(), 1);

    // A group node's key names no asset: the call goes and nothing changes.
    db.clearCalls();
    tree->Nodes().Add(QString(), controls::tvwLast, QStringLiteral("VEH"), QStringLiteral("VEHICLES"));
    screen->tvwAssets_NodeClick(tree->Nodes().Item(2));
    // VEH lacks the AST in front, so the ID goes as NULL. No record is queued for this call, and
    // an answer without one must leave the boxes alone.
    EXPECT_EQ(db.textsTo("asset_data_get"), QStringList{"asset_data_get  N'TORVEKA', NULL"});
    EXPECT_EQ(text(screen, "cboAssetID"), "TRK-001");

    // Leaving the ID box reads the typed asset; a blank one reads nothing.
    db.clearCalls();
    // The blank goes first and the typed ID second. Both passes share one call record, so the
    // single entry below shows that the spaces sent nothing.
    for (const char* typed : {"   ", "TRK-002"}) {
        combo("cboAssetID")->setText(QString::fromLatin1(typed));
        screen->cboAssetID_LostFocus();
    }
    EXPECT_EQ(db.textsTo("asset_data_get"), QStringList{"asset_data_get  N'TORVEKA',  N'TRK-002'"});
}

// A grid page lists the rows of the asset shown, when the page is chosen and when another
// asset is read on it; without an asset it lists nothing and asks nothing.
TEST_F(Register, AGridPageListsTheRowsOfTheAssetShown)
{
    auto* grid = c<FlexGrid>(screen, "Grid");
    selectTab(tabs, "WORK");
    EXPECT_EQ(db.count("asset_page_get"), 0) << "no asset yet";
    db.on("asset_page_get", Response::rows({"works_order", "Status"}, {{"WO000001", "DATA ENTRY"}, {"WO000007", "WAITING"}}));
    // The record is queued while the page rows are registered by call name. Leaving the ID box
    // must therefore read the asset before the page, or the queued record would answer the wrong
    // call.
    db.queue(truck());
    combo("cboAssetID")->setText(QStringLiteral("TRK-001"));
    screen->cboAssetID_LostFocus();
    EXPECT_EQ(db.textsTo("asset_page_get"), QStringList{"asset_page_get  N'TORVEKA',  N'TRK-001',  N'WORK'"});
    // A plain EXPECT would go on to read row 2 even if it were not there. The three rows are the
    // headings and two orders.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 0), "WO000007");
    db.clearCalls();
    selectTab(tabs, "HISTORY");
    EXPECT_EQ(db.textsTo("asset_page_get"), QStringList{"asset_page_get  N'TORVEKA',  N'TRK-001',  N'HISTORY'"});
    db.clearCalls();
    selectTab(tabs, "ACCOUNT");
    EXPECT_EQ(db.count("asset_page_get"), 0) << "a record page has no rows to list";
}

TEST_F(Register, SaveSendsTheThirtyFourValuesFromEitherRecordPageAndReloadsTheTree)
{
    read();
    db.on("asset_register_update", Response::status(0, "Asset TRK-001 updated."));
    // The save is made from ACCOUNT though most of the values were read for other boxes, which
    // shows that the whole record goes whichever of the two pages is in front.
    selectTab(tabs, "ACCOUNT");
    screen->cmdSave();
    // User and company come first, then the record's 32 values in the order truck() lists them.
    // Dates go as ODBC date escapes, nulls without quotes, and the purchase cost as quoted text,
    // unlike the load figures.
    EXPECT_EQ(db.textsTo("asset_register_update"), QStringList{
        "asset_register_update  N'ADMIN',  N'TORVEKA',  N'TRK-001',  N'Prime mover',  N'SN-TRK-0001', NULL,"
        "  N'VEHICLES',  N'TRUCK',  N'MOBILE',  N'Scania',  N'P410',  N'Scania Malaysia', NULL,  N'FLEET',"
        "  N'WH01',  N'FA-1200',  {d'2024-06-01'},  N'385000.00',  {d'2024-06-01'},  {d'2027-06-01'},  N'ACTIVE',"
        " 2600, 12000, 2400, 28000.5, 26,  N'Rahman Ali',  N'Etiqa', 350000,  {d'2026-08-01'}, 2400,"
        "  {d'2026-08-01'},  N'Chock the wheels.', NULL"});
    EXPECT_EQ(db.textsTo("asset_list_get"), QStringList{"asset_list_get  N'ASSET_TREE',  N'TORVEKA', NULL"});
    EXPECT_EQ(ui().messages().value(0).prompt, "Asset TRK-001 updated.");
    EXPECT_EQ(text(screen, "cboAssetID"), "TRK-001");

    // The grid pages neither save nor delete nor clear the record.
    db.clearCalls();
    // These are the six pages that have a grid and no frame in the page table above.
    for (const char* page : {"WARRANTY", "REQUEST", "WORK", "HISTORY", "INVOICE", "COST"}) {
        selectTab(tabs, page);
        screen->cmdSave();
        screen->cmdDelete();
        screen->cmdClear();
    }
    // Counts cannot be negative, so a sum of zero means that neither call was sent.
    EXPECT_EQ(db.count("asset_register_update") + db.count("asset_register_delete"), 0);
    EXPECT_EQ(text(screen, "cboAssetID"), "TRK-001");
}

TEST_F(Register, ARefusedSaveKeepsWhatWasTypedAndSaysWhy)
{
    read();
    type(screen, "cboAssetDescr", "Prime mover (typed)");
    db.on("asset_register_update", Response::status(-1, "Client ZZ does not exist."));
    EXPECT_FALSE(screen->Save_Asset());
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
    // A read after the refusal would overwrite the typed description with the stored one, so there
    // must be none. The tree is not reloaded either, as nothing was changed.
    EXPECT_EQ(db.count("asset_data_get"), 0);
    EXPECT_EQ(db.count("asset_list_get"), 0);
    EXPECT_EQ(text(screen, "cboAssetDescr"), "Prime mover (typed)");
}

TEST_F(Register, AStatusTheListLacksIsShownAndSavedBack)
{
    read(truck(QStringLiteral("ON LOAN")));
    EXPECT_EQ(text(screen, "cboStatus"), "ON LOAN");
    // The list's two statuses and the added ON LOAN make three. Without the added entry the save
    // could not send the stored status back.
    EXPECT_EQ(combo("cboStatus")->ListCount(), 3);
    screen->Save_Asset();
    // The 2600 behind it is the load height, which shows that the status sits in its own place in
    // the call.
    EXPECT_TRUE(db.lastText().contains("N'ON LOAN', 2600")) << db.lastText().toStdString();

    // Another asset, and Clear, bring the list back to its two statuses.
    read();
    // The added entry belongs to one record. If it stayed, it would be offered for the next asset
    // as well.
    EXPECT_EQ(combo("cboStatus")->ListCount(), 2);
    read(truck(QStringLiteral("ON LOAN")));
    screen->cmdClear();
    EXPECT_EQ(combo("cboStatus")->ListCount(), 2);
    EXPECT_EQ(text(screen, "cboStatus"), "ACTIVE");
}

TEST_F(Register, ADateOrNumberTheWorkstationCannotReadIsNamedAndNothingIsSent)
{
    read();
    const std::pair<const char*, const char*> cases[] = {
        {"txtLoadHeight", "Load Height is not a number."},
        {"txtInsureAmt", "Insured Amount is not a number."},
        {"cboWarrantyFrom", "Warranty From is not a valid date."},
        {"cboRoadTaxDue", "Road Tax Due Date is not a valid date."},
    };
    // One box is spoilt at a time and then put back. A box left wrong would be reported again in a
    // later pass and hide the message being tested.
    for (const auto& [box, message] : cases) {
        const QString before = text(screen, box);
        // This text is neither a number nor a date, so it serves for both kinds of box.
        type(screen, box, "2,6m x");
        ui().clear();
        EXPECT_FALSE(screen->Save_Asset()) << box;
        // Only the start of the message is compared, so further text may follow it.
        EXPECT_TRUE(ui().prompts().value(0).startsWith(QString::fromLatin1(message))) << box;
        EXPECT_EQ(text(screen, box), "2,6m x");
        type(screen, box, before);
    }
    // The record has not been cleared since read(), so this covers the four attempts together.
    EXPECT_EQ(db.count("asset_register_update"), 0);
    // Blank boxes go as NULL, as always.
    type(screen, "txtLoadHeight", "");
    type(screen, "cboWarrantyFrom", "");
    screen->Save_Asset();
    EXPECT_TRUE(db.lastText().contains("N'P410',  N'Scania Malaysia', NULL,  N'FLEET',")) << db.lastText().toStdString();
    // The first NULL is Warranty From, between the cost and Warranty To. The second is the load
    // height, between the status and the depth of 12000.
    EXPECT_TRUE(db.lastText().contains("N'385000.00', NULL,  {d'2027-06-01'},  N'ACTIVE', NULL, 12000"))
        << db.lastText().toStdString();
}

TEST_F(Register, DeleteNeedsAnotherUsersApprovalAndThenClearsAndReloadsWhateverTheAnswer)
{
    read();
    // Approvals not switched on: refused without a dialog, nothing sent.
    g_oLogin->m_authorisationLevel = 0;
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Asset ID deletion aborted."});
    EXPECT_TRUE(ui().modalWindows().isEmpty());
    EXPECT_EQ(db.count("asset_register_delete"), 0);

    // With the level at 1 the delete opens the approval dialog, where 0 above refused it at once.
    g_oLogin->m_authorisationLevel = 1;
    ui().clear();
    // The dialog cancelled.
    ui().queueModal([](QWidget* dialog) {
        // This runs inside cmdDelete while the dialog is up, so it must be queued beforehand.
        // Setting a button's value to true presses it.
        EXPECT_EQ(controls::caption(controls::findControl(dialog, QStringLiteral("lblAction"))),
                  "Authorisation Required.");
        controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdAbort"))->setValue(true);
        return 0;
    });
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Asset ID deletion aborted."});
    EXPECT_EQ(db.count("asset_register_delete"), 0);

    // Approved by a supervisor; the server refuses the delete all the same.
    ui().clear();
    // Two answers are in play: the approval succeeds and the delete itself is refused, so what
    // follows can be traced to the server's refusal alone.
    db.on("authorisation_checks", Response::status(0, "Approved by SUPER."));
    db.on("asset_register_delete", Response::status(-1, "Asset TRK-001 has works order WO000001 open."));
    ui().queueModal([](QWidget* dialog) {
        controls::setText(controls::findControl(dialog, QStringLiteral("txtAuthoriser")), "SUPER");
        controls::setText(controls::findControl(dialog, QStringLiteral("txtPswd")), "SECRET");
        controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdOk"))->setValue(true);
        return 0;
    });
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo("asset_register_delete"),
              QStringList{"asset_register_delete  N'ADMIN',  N'TORVEKA',  N'TRK-001'"});
    // The approval's own message is not shown. The user sees the server's reason and nothing else.
    EXPECT_EQ(ui().prompts(), QStringList{"Asset TRK-001 has works order WO000001 open."});
    EXPECT_EQ(db.count("asset_list_get"), 1);
    // The boxes are emptied and the tree is read once even though the delete was refused, unlike a
    // refused save, which keeps the record on screen.
    EXPECT_EQ(text(screen, "cboAssetID"), "");
    EXPECT_EQ(text(screen, "cboStatus"), "ACTIVE");
    // The login object is global and outlives this test, so the level goes back to 0 for the tests
    // that run after it.
    g_oLogin->m_authorisationLevel = 0;
}

TEST_F(Register, ClearEmptiesOnlyThePageShown)
{
    read();
    // One box on each of three pages is filled, so every Clear below can be checked both for what
    // it empties and for what it leaves on the pages not yet cleared.
    for (const char* box : {"txtDrawingRef", "txtMaintainInterval", "txtMoveRemark"})
        type(screen, box, "x");
    combo("cboDrawingDate")->setText("01/01/2026");
    selectTab(tabs, "DRAWING");
    screen->cmdClear();
    EXPECT_EQ(text(screen, "txtDrawingRef"), "");
    EXPECT_EQ(text(screen, "cboDrawingDate"), "");
    EXPECT_EQ(text(screen, "txtMaintainInterval"), "x");
    // The asset itself stays, so clearing a side page does not lose the record.
    EXPECT_EQ(text(screen, "cboAssetID"), "TRK-001");
    selectTab(tabs, "PREVENT");
    screen->cmdClear();
    EXPECT_EQ(text(screen, "txtMaintainInterval"), "");
    EXPECT_EQ(text(screen, "txtMoveRemark"), "x");
    selectTab(tabs, "MOVE");
    screen->cmdClear();
    EXPECT_EQ(text(screen, "txtMoveRemark"), "");

    selectTab(tabs, "DATA1");
    screen->cmdClear();
    for (const char* box : {"cboAssetID", "cboAssetDescr", "txtSerialNo", "cboAssetGroup", "cboPurchaseDate",
                            "txtPurchaseCost", "txtLoadWeight", "cboDriver", "cboInsureDue", "cboAccountCode",
                            "txtSafetyNote"})
        EXPECT_EQ(text(screen, box), "") << box;
    // Status and company are the exceptions: the first goes back to its starting value and the
    // second is kept.
    EXPECT_EQ(text(screen, "cboStatus"), "ACTIVE");
    EXPECT_EQ(text(screen, "cboCompany"), "TORVEKA");
}

TEST_F(Register, ADateBoxOpensTheDatePopUpAtTheBoxAndTakesTheChosenDate)
{
    auto* box = combo("cboWarrantyFrom");
    box->setText("03/02/2025");
    double left = 0;
    QString started;
    // The handler runs within dateBox_DropDown, so the local variables it captures by reference
    // are still alive. The cast is unchecked and relies on the date pop-up being the window that
    // opens.
    ui().queueModal([&](QWidget* w) {
        auto* popup = static_cast<lookups::frmPopupDate2*>(w);
        left = popup->Left();
        started = popup->txtSelected()->Text();
        // Select is pressed without picking another day, so the date handed back must equal the
        // one the pop-up started with.
        popup->cmdSelect()->setValue(true);
        return 0;
    });
    screen->dateBox_DropDown(box);
    // The box's Left is measured from its frame, so the frame's own Left is added. A frame at 3000
    // and a box at 1500 would put the pop-up at 4500.
    const double expected = controls::asControl(c(screen, "fraData1"))->Left() + box->Left();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(started, "03/02/2025");
    EXPECT_EQ(box->Text(), "03/02/2025");
}

} // namespace
