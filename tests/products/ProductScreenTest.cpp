// The product screen against the recording database: its instances and modes, the load
// of a product (the barcode and record reads, the fields and their side effects), the
// call texts of the product save and delete exactly as sent, the tab rules by key, user
// and state, and the dispatch of Clear, Save and Delete by the tab in front.

#include "framework/Globals.h"
#include "tests/products/ProductFixture.h"

#include "controls/CommandButton.h"
#include "controls/PictureBox.h"
#include "controls/Tag.h"
#include "framework/DatabaseAccess.h"
#include "framework/MainWindowRef.h"
#include "platform/UiServices.h"

#include <memory>

using namespace producttest;

namespace {

// The procedures a piece of work sent, in order, leaving out the layouts and the
// lists every load reads.
QStringList proceduresSent(const testsupport::RecordingDatabase& db)
{
    // Calls to these are dropped from the result, so a test that cares about one of them has to
    // look at db.texts() or db.count() instead.
    static const QStringList quiet = {"system_gridtitle_get", "user_login_history_update", "parameter_get",
                                      "get_system_config", "get_uom", "client_master_field_get",
                                      "client_parameter_tbl_get", "product_density_sequence_get",
                                      "get_validation_code", "field_size_get", "get_client_warehouse"};
    QStringList names;
    for (const QString& call : db.texts()) {
        // Reduces a call to its bare procedure name, so that "EXEC product_pickface_update2  N'Y',
        // ..." compares as product_pickface_update2.
        const QString name = framework::procedureName(call);
        if (!quiet.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

// A stand-in for the main window's Delete button, which the tab click marks.
class DeleteButton {
public:
    DeleteButton()
    {
        window_.setObjectName(QStringLiteral("frmMain"));
        // The window is the parent and deletes the button, so button_ is a plain pointer that
        // stays valid as long as window_ does.
        button_ = new controls::CommandButton(&window_);
        button_->setObjectName(QStringLiteral("cmdDelete"));
        setMainWindowWidget(&window_);
    }
    // The body of a destructor runs before the members go, so the global reference is dropped
    // while window_ still exists.
    ~DeleteButton() { setMainWindowWidget(nullptr); }
    // The state is kept in the Tag: NO means inactive, and anything else, including a Tag nobody
    // has set, counts as active.
    bool active() const { return button_->Tag() != u"NO"; }

private:
    QWidget window_;
    controls::CommandButton* button_;
};

} // namespace

TEST_F(ProductScreenTest, TheInstanceChoosesItsTabsAndLettersAndTheLoadItsDefaults)
{
    // Replaces the fixture's answer of twelve tabs before the screen opens. The list read at load
    // still has twelve, so a count of two shows that activation put its own list in place.
    db.on(QStringLiteral("app_form_control_get"),
          Response::rows({"key_code", "key_desc", "tool_tip", "Tag"}, {{"BASIC", "Basic", "", ""}, {"UOM", "UOM", "", ""}}));
    open(QStringLiteral("g_fItem"));
    EXPECT_EQ(screen->toolBarLetters(), "CGODS");
    EXPECT_EQ(tabs()->Tabs().Count(), 2) << "the first activation takes the tab list of mnuItem";
    // The group may be sent as stored or in capitals; either form passes.
    EXPECT_TRUE(db.texts().contains("parameter_get  N'PRODUCTDEFN', NULL,  N'DS',  N'DEFAULT ADMIN'")
                || db.texts().contains("parameter_get  N'PRODUCTDEFN', NULL,  N'DS',  N'Default Admin'"));
    // One read for the whole opening: a second activation query would show up here.
    EXPECT_EQ(db.count(QStringLiteral("app_form_control_get")), 1);
    EXPECT_EQ(screen->m_sTabKey, "BASIC");
    EXPECT_TRUE(c<QWidget>("fraBasic")->isVisibleTo(screen));
    EXPECT_TRUE(c<controls::CommandButton>("cmdAddUnit")->Visible()) << "the group that adds levels sees Update";
    EXPECT_EQ(combo("cboProductClass")->Text(), "SETCODE");
    EXPECT_EQ(combo("cboStatus")->Text(), "ACTIVE");
    EXPECT_EQ(combo("cboGrade")->Text(), "A");
    EXPECT_FALSE(check("chkBonded")->isEnabled()) << "no bonded receipt grade is configured";
    EXPECT_EQ(combo("cboUOMtype")->List(0), "") << "a blank type comes first";
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
    EXPECT_EQ(combo("cboClient")->ToolTipText(), "Demo Trading Co");
    // An empty list means the grid holds just its heading, the state in which the UOM frame below
    // stays disabled.
    EXPECT_EQ(column("grdZones", 0), QStringList());
    EXPECT_FALSE(c<QWidget>("fraUOM")->isEnabled()) << "no zone yet";
    EXPECT_EQ(c<controls::Label>("lblUOM")->Caption(), "Specify Storage Zones to enable");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(ProductScreenTest, LiteAndQueryInstancesAndAnotherGroup)
{
    // The group has to change before open, since the buttons for adding and removing levels are
    // set while the screen comes up. SetUp restores the first group for the next test.
    g_oLogin->setUser_Group(QStringLiteral("CLERK"));
    db.on(QStringLiteral("app_form_control_get"), Response::rows({"key_code", "key_desc", "tool_tip", "Tag"},
                                                                 {{"BASIC", "Basic", "", ""}}));
    open(QStringLiteral("g_fItemLite"));
    EXPECT_FALSE(c<QWidget>("fraPage")->isVisibleTo(screen)) << "the tab strip is hidden";
    EXPECT_TRUE(c<QWidget>("fraBasic")->isVisibleTo(screen));
    EXPECT_FALSE(c<controls::CommandButton>("cmdAddUnit")->Visible());
    EXPECT_FALSE(c<controls::CommandButton>("cmdRemoveUnit")->Visible());
    // The next open overwrites the fixture's pointer, so this screen is unloaded here, and pending
    // events are run before another instance is created.
    screen->Unload();
    flushEvents();

    // Forgets the recorded calls but keeps the scripted answers. The one-tab answer is therefore
    // still there, and the full count of tabs below shows that the query instance did not ask for
    // it.
    db.clearCalls();
    open(QStringLiteral("g_fQryProduct"));
    EXPECT_EQ(db.count(QStringLiteral("app_form_control_get")), 0) << "the tabs of load stay";
    EXPECT_EQ(tabs()->Tabs().Count(), allTabKeys().size());
    EXPECT_EQ(screen->toolBarLetters(), "CGO");
}

TEST_F(ProductScreenTest, AProductIsReadByItsCodeIntoEveryField)
{
    open();
    loadItem001();
    // textsTo finds the procedure with or without a leading exec. The first call leaves its second
    // argument NULL and passes the typed code third; the other passes client and code alone.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_product_barcode")),
              (QStringList{"get_product_barcode  N'DEMO', NULL,  N'ITEM001'",
                           "exec get_product_barcode  N'DEMO',  N'ITEM001'"}))
        << "the code, then the product's barcodes";
    EXPECT_EQ(db.textsTo(QStringLiteral("get_product_info")), QStringList{"get_product_info  N'DEMO',  N'ITEM001'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("product_zoning_get")), QStringList{"product_zoning_get  N'DEMO',  N'ITEM001'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("product_uom_config_get")),
              QStringList{"product_uom_config_get  N'DEMO',  N'ITEM001'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("get_ml_description")),
              QStringList{"get_ml_description  N'DEMO',  N'ITEM001',  N'TORVEKA'"});
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();

    EXPECT_EQ(box("txtProductName")->Text(), "Instant Noodles Chicken");
    // The Tag holds the loaded code apart from the text, which the user can overtype.
    EXPECT_EQ(combo("cboItem")->Tag(), "ITEM001");
    EXPECT_EQ(combo("cboProductClass")->Text(), "SETCODE") << "a blank class shows SETCODE";
    // The fraction is cut off, not rounded, since rounding would give 13. The scripted list has 10
    // and 12.5, so 12 has to be added before it can be shown.
    EXPECT_EQ(combo("cboPickSeq")->Text(), "12") << "12.7 as a whole number, added to the list";
    EXPECT_EQ(check("chkSize")->Value(), 1) << "a flag of 1 ticks its box";
    EXPECT_TRUE(c<QWidget>("cmdPGSizeColorClass")->isEnabled()) << "with Item Size ticked";
    // The Serial_No value of the record is itself the key of the tab to select.
    EXPECT_EQ(c<controls::TabStrip>("tabSerial")->SelectedItem()->Key(), "R");
    EXPECT_TRUE(box("txtNumSerial")->isEnabled());
    EXPECT_TRUE(box("txtPreAlert")->isEnabled()) << "expiry is ticked";
    EXPECT_EQ(box("txtDealer")->Text(), "4.2");
    // Numbers show without trailing zeros: the record's 4.0 reads 4.
    EXPECT_EQ(box("txtExport")->Text(), "4");
    EXPECT_EQ(c<controls::Label>("lblLastCycleCount")->Caption(), "01/01/2024");
    // A frequency of 4 a year gives 365 / 4 = 91.25 days. From 1 January 2024, with 29 days in
    // February, 91 whole days lead to 1 April; the quarter day does not move the date.
    EXPECT_EQ(c<controls::Label>("lblNextCycleCount")->Caption(), "01/04/2024") << "91.25 days after the last count";
    EXPECT_EQ(c<controls::Label>("lblCreatedDate")->Caption(), "01/01/2024");
    EXPECT_EQ(c<controls::Label>("lblModifiedBy")->Caption(), "ADMIN");
    EXPECT_TRUE(screen->m_bOwnerClearAtLoad);
    EXPECT_EQ(column("grdZones", 0), (QStringList{"A", "B"}));
    EXPECT_EQ(grid("grdZones")->FixedRows(), 1);
    EXPECT_EQ(column("grdUOM", 0), (QStringList{"PALLET", "CTN", "EA"}));
    EXPECT_EQ(box("txtAlternateDescr")->Text(), "Mi Segera Ayam");
    EXPECT_EQ(combo("cboPickUOM")->Text(), "EA") << "the loose unit, PALLET taken out";
    // Three units are answered; without PALLET, CTN and EA remain.
    EXPECT_EQ(combo("cboPickUOM")->ListCount(), 2);
    EXPECT_TRUE(combo("cboClient")->Locked());
    EXPECT_TRUE(c<QWidget>("fraUOM")->isEnabled());
    EXPECT_EQ(c<controls::Label>("lblUOM")->Caption(), "Lowest UOM cannot be changed when active");

    // The same pair is not read twice; Get always reads again.
    db.clearCalls();
    // Get_Product skips the read while client and code are those already loaded, whereas cmdGet
    // forces it. Code that needs fresh data after a change on the server has to go through cmdGet.
    screen->Get_Product();
    EXPECT_EQ(db.count(QStringLiteral("get_product_info")), 0);
    screen->cmdGet();
    EXPECT_EQ(db.count(QStringLiteral("get_product_info")), 1);
}

TEST_F(ProductScreenTest, ABarcodeLoadsItsProductAndAnUnknownCodeStartsANewOne)
{
    open();
    scriptItem001();
    // The answer names ITEM001 while the box holds another text. That difference is what makes the
    // screen treat the typed code as a barcode and replace it.
    combo("cboItem")->setText(QStringLiteral("9555000000017"));
    screen->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"Required code is a barcode of ITEM001"});
    EXPECT_EQ(combo("cboItem")->Text(), "ITEM001");
    EXPECT_EQ(db.textsTo(QStringLiteral("get_product_info")), QStringList{"get_product_info  N'DEMO',  N'ITEM001'"});

    // A code nobody has: No empties the box, Yes keeps it with the proposed pallet level.
    screen->cmdClear();
    ui().clear();
    // A later answer under the same key takes the place of the earlier one, so from here on the
    // barcode look-up finds nobody.
    db.on(QStringLiteral("get_product_barcode"), Response::empty());
    combo("cboItem")->setText(QStringLiteral("ITEM100"));
    // Queued before the command because the question is asked, and needs its answer, while cmdGet
    // is still running.
    ui().queueAnswer(platform::vbNo);
    screen->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"Add new item code?"});
    EXPECT_EQ(combo("cboItem")->Text(), "");
    EXPECT_FALSE(combo("cboItem")->Locked());

    // The No above emptied the box, so the code is typed a second time for the Yes path.
    combo("cboItem")->setText(QStringLiteral("ITEM100"));
    ui().queueAnswer(platform::vbYes);
    screen->cmdGet();
    EXPECT_EQ(combo("cboItem")->Text(), "ITEM100");
    // These values come from the PALLET entries of the fixture's configuration, not from a record:
    // no product was read for ITEM100.
    EXPECT_EQ(combo("cboPacking")->Text(), "PALLET");
    EXPECT_EQ(box("txtQty")->Text(), "40");
    EXPECT_EQ(combo("cboUnit")->Text(), "CTN");
    EXPECT_EQ(box("txtVolume")->Text(), "1.8") << "1000 x 1200 x 1500 mm";
    EXPECT_FALSE(screen->m_bNewItem) << "the load ends with the code no longer new";
    EXPECT_EQ(c<controls::Label>("lblItemCode")->Caption(), "Product ID");
    // The calls were not cleared in this test, so the count covers all three Gets.
    EXPECT_EQ(db.count(QStringLiteral("get_product_info")), 1) << "only the barcode's product was read";
}

TEST_F(ProductScreenTest, TheProductSaveSendsEveryCallAsTheRecordStands)
{
    open();
    loadItem001();
    // Drops the reads of the load, so the first recorded call below belongs to the save.
    db.clearCalls();
    db.on(QStringLiteral("product_master_update"), Response::status(0, "Product ITEM001 updated."));
    db.on(QStringLiteral("product_master_update3"), Response::status(0));
    db.on(QStringLiteral("insert_product_uom2"), Response::status(0));
    screen->cmdSave();

    // Shows how fields travel: empty ones as NULL, the ticked size box as N'Y' though the record
    // had 1, the density sequence as the text N'12', and 4.0 as 4. Pick tolerance goes as quoted
    // text, N'2', while the nesting factor after it is a bare 1. value(0) gives an empty string
    // when nothing was sent, so the comparison fails instead of reading past the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("product_master_update")).value(0),
              "product_master_update  N'JOHN',  N'DEMO',  N'ITEM001',  N'SETCODE',  N'Instant Noodles Chicken',"
              "  N'40x24',  N'MAGGI',  N'GENERAL',  N'DRY FOOD',  N'NOODLES', NULL, NULL, NULL, NULL, NULL, 5, 100,"
              " 1000, 2, 60, NULL, 365,  N'N', 2,  N'N',  N'N',  N'N',  N'Y',  N'Y',  N'N',  N'Y',  N'N',  N'N',"
              "  N'N',  N'N',  N'R',  N'N',  N'N',  N'N',  N'N',  N'ALT-001', NULL,  N'STORAGE',  N'A',  N'12',"
              "  N'ACTIVE',  N'MYR', 3.1, 3.5, NULL, 4.5, 4.2, 4,  N'A',  N'B', 4, NULL,  N'N', NULL, NULL, NULL,"
              "  N'2', NULL, 1");
    EXPECT_EQ(db.textsTo(QStringLiteral("product_master_update3")),
              QStringList{"product_master_update3  N'DEMO',  N'ITEM001',  N'1902.30', NULL, 0.4, 5, 25,  N'JOHN',"
                          "  N'60',  N'CARTON',  N'V2',  N'N',  N'N',  N'09555000000017',  N'INSPECT', 90,  N'DAYS'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("update_ml_description")),
              QStringList{"update_ml_description  N'DEMO',  N'ITEM001',  N'TORVEKA',  N'Mi Segera Ayam',  N'JOHN'"});
    // The last argument is the zone's position in the grid, counted from 1, so the order of the
    // rows is saved too.
    EXPECT_EQ(db.textsTo(QStringLiteral("ins_product_zoning")),
              (QStringList{"ins_product_zoning  N'DEMO',  N'ITEM001',  N'A', 1",
                           "ins_product_zoning  N'DEMO',  N'ITEM001',  N'B', 2"}));
    // One call per grid row from the top down. After the unit come height, width, depth and
    // weight, then the level's position from 1 to 3 and its type. Volume and Base_Qty are not
    // sent.
    EXPECT_EQ(db.textsTo(QStringLiteral("insert_product_uom2")),
              (QStringList{"insert_product_uom2  N'JOHN', N'DEMO', N'ITEM001', N'PALLET',40, N'CTN',1400,1000,1200,525,1,NULL",
                           "insert_product_uom2  N'JOHN', N'DEMO', N'ITEM001', N'CTN',24, N'EA',250,300,400,12.5,2,NULL",
                           "insert_product_uom2  N'JOHN', N'DEMO', N'ITEM001', N'EA',1, N'EA',80,100,150,0.5,3,NULL"}));
    EXPECT_EQ(db.textsTo(QStringLiteral("update_product_uom_lowest_uom")),
              QStringList{"update_product_uom_lowest_uom  N'DEMO',  N'ITEM001', 1"});
    // In this order, then the duty and the product read back; no level changed, so no question.
    const QStringList sent = proceduresSent(db);
    // Cut to eleven names because the product is read back after the save and the calls following
    // get_product_barcode are not part of the rule tested here.
    EXPECT_EQ(sent.mid(0, 11),
              (QStringList{"product_master_update", "update_ml_description", "product_master_update3",
                           "ins_product_zoning", "ins_product_zoning", "insert_product_uom2", "insert_product_uom2",
                           "insert_product_uom2", "update_product_uom_lowest_uom", "product_dutiable_update",
                           "get_product_barcode"}));
    EXPECT_EQ(prompts(), QStringList{"Product ITEM001 updated."}) << "the server's message, then nothing more";
    // m_bUomChanged is still false after a plain load, so the stored transactions are left alone.
    EXPECT_EQ(db.count(QStringLiteral("product_uom_transactions_correction")), 0);
}

TEST_F(ProductScreenTest, AChangedHierarchyAsksAboutTheStoredTransactions)
{
    open();
    loadItem001();
    db.on(QStringLiteral("product_master_update"), Response::status(0, "Saved."));
    db.on(QStringLiteral("product_master_update3"), Response::status(0));
    db.on(QStringLiteral("insert_product_uom2"), Response::status(0));
    // Takes the place of editing a level by hand. It is set after the load because reading a
    // product sets the flag back to false.
    screen->m_bUomChanged = true;
    db.clearCalls();
    // Answers are used up in the order of the prompts: OK closes the server's "Saved." message,
    // Yes goes to the question about the transactions.
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_EQ(prompts(), (QStringList{"Saved.", "Update transactions history's UOM dimensions and weight?"}));
    EXPECT_EQ(db.textsTo(QStringLiteral("product_uom_transactions_correction")),
              QStringList{"product_uom_transactions_correction  N'JOHN',  N'DEMO',  N'ITEM001'"});
    EXPECT_FALSE(screen->m_bUomChanged) << "the product is read back";
}

TEST_F(ProductScreenTest, TheSaveRefusesWithoutZonesOrLevelsAndKeepsAChangedCodeOnlyOnYes)
{
    open();
    loadItem001();
    // arrange spoils one thing about a loaded product, and an answer of 0 means that no reply is
    // queued. message is the first prompt expected, itemAfter the code left in the box.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int answer;
        QString message;
        QString itemAfter;
    };
    // setRows(1) leaves only the heading row, which is how a grid without data looks. In the last
    // case the No puts the loaded code ITEM001 back over the typed ITEM001B.
    const Case cases[] = {
        {"no zone", [&] { grid("grdZones")->setRows(1); }, 0, "Please specify assigned Storage Zone.", "ITEM001"},
        {"no level", [&] { grid("grdUOM")->setRows(1); }, 0,
         QStringLiteral("Please define UOM hierarchy.\r\r %1 ITEM CANNOT BE PROCESSED WITHOUT UOM.").arg(QChar(0x2022)),
         "ITEM001"},
        {"code changed, No", [&] { combo("cboItem")->setText(QStringLiteral("ITEM001B")); }, platform::vbNo,
         "Create Item Code from Item ITEM001?", "ITEM001"},
    };
    for (const Case& k : cases) {
        // Reading the product again brings back the zones, levels and code that the previous case
        // took away. It has to precede arrange, and the clearing after it removes its calls and
        // prompts from the comparison.
        screen->cmdGet();
        k.arrange();
        ui().clear();
        db.clearCalls();
        if (k.answer)
            ui().queueAnswer(k.answer);
        // Called directly rather than through cmdSave, so that its result can be checked along
        // with the absence of a master update.
        EXPECT_FALSE(screen->ProductDataUpdate()) << k.what;
        EXPECT_EQ(prompts().value(0), k.message) << k.what;
        EXPECT_EQ(db.count(QStringLiteral("product_master_update")), 0) << k.what;
        EXPECT_EQ(combo("cboItem")->Text(), k.itemAfter) << k.what;
    }
}

TEST_F(ProductScreenTest, DeleteAsksAndClearsOnlyTheTabsThatClear)
{
    open();
    for (const QString& key : {QStringLiteral("BASIC"), QStringLiteral("UOM")}) {
        loadItem001();
        showTab(key);
        db.clearCalls();
        ui().clear();
        // Unlike on, queue names no call, so the reply is added after the load and the tab switch,
        // whose own calls might otherwise take it.
        db.queue(Response::status(0, "Product ITEM001 deleted."));
        ui().queueAnswer(platform::vbYes);
        screen->cmdDelete();
        // The exact list also shows that the server's text on a successful delete is not
        // displayed; on a refusal it is, as checked further down.
        EXPECT_EQ(prompts(), QStringList{"Confirm Deletion of Item Code?"}) << key.toStdString();
        EXPECT_EQ(db.texts().value(0), "delete_product  N'DEMO',  N'ITEM001',  N'JOHN'");
        EXPECT_EQ(combo("cboItem")->Text(), key == u"BASIC" ? "" : "ITEM001") << "UOM's Clear does nothing";
        // Clear acts by the tab in front and does nothing on UOM, so BASIC is selected first to
        // give the next round an empty screen.
        showTab(QStringLiteral("BASIC"));
        screen->cmdClear();
    }
    // Refused: the message, nothing cleared. Not confirmed: nothing sent.
    loadItem001();
    db.clearCalls();
    ui().clear();
    db.queue(Response::status(-1, "Product ITEM001 has stock and cannot be deleted.", "2 stock line(s) hold it."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // The second text of the reply is appended after two carriage returns and a bullet, U+2022,
    // which is passed in by number to keep the source plain ASCII.
    EXPECT_EQ(prompts().value(1),
              QStringLiteral("Product ITEM001 has stock and cannot be deleted.\r\r %1 2 stock line(s) hold it.")
                  .arg(QChar(0x2022)));
    EXPECT_EQ(combo("cboItem")->Text(), "ITEM001");
    db.clearCalls();
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    // The No stops the command before it sends anything, so the list stays empty.
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(ProductScreenTest, TabRulesByKeyUserAndState)
{
    // Declared in the test body, so it is gone before TearDown unloads the screen, which then
    // finds no main window.
    DeleteButton deleteButton;
    // zones set to true leaves the grid as the load or Clear left it; false strips it to the
    // heading. shown is BASIC whenever the tab is refused.
    struct Case {
        const char* key;
        const char* user;
        bool loaded;     // ITEM001 on the screen
        bool newItem;    // a code typed and left
        const char* productClass;
        bool zones;
        QStringList messages;
        const char* shown; // the tab in front afterwards
        bool deleteActive;
    };
    const QString clientItem = QStringLiteral("Please specify Client and Item No.");
    const QString saveFirst = QStringLiteral("Please save new item code first");
    const QString setcode = QStringLiteral("Only Setcode and Sub-module is enabled for Bill of Materials maintenance.");
    // JOHN needs a product to leave BASIC and assigned zones to enter UOM, while the other user id
    // passes without either. An unsaved code blocks NOTE and PRICE but not GROUP, UOM or BOM. For
    // BOM, "SET CODE" with a space is refused, while "sub-module" in small letters and a blank
    // class get through. The second case breaks two rules and gets both messages, in that order.
    const Case cases[] = {
        {"UOM", "JOHN", false, false, "", true, {clientItem}, "BASIC", true},
        {"NOTE", "JOHN", false, true, "", true, {clientItem, saveFirst}, "BASIC", true},
        {"NOTE", "TORVEKA1", false, false, "", true, {}, "NOTE", true},
        {"UOM", "TORVEKA1", false, false, "", false, {}, "UOM", true},
        {"PRICE", "JOHN", true, true, "SETCODE", true, {saveFirst}, "BASIC", true},
        {"GROUP", "JOHN", true, true, "SETCODE", true, {}, "GROUP", true},
        {"UOM", "JOHN", true, false, "SETCODE", false, {QStringLiteral("Please specify storage zones.")}, "BASIC", true},
        {"UOM", "JOHN", true, true, "SETCODE", true, {}, "UOM", true},
        {"BOM", "JOHN", true, false, "SET CODE", true, {setcode}, "BASIC", true},
        {"BOM", "JOHN", true, true, "sub-module", true, {}, "BOM", true},
        {"BOM", "JOHN", true, false, "", true, {}, "BOM", true},
        {"PRICE", "JOHN", true, false, "SETCODE", true, {}, "PRICE", false},
        {"UDF", "JOHN", true, false, "SETCODE", true, {}, "UDF", false},
        {"PICKFACE", "JOHN", true, false, "SETCODE", true, {}, "PICKFACE", true},
    };
    open();
    for (const Case& k : cases) {
        const std::string label = std::string(k.key) + " " + k.user + (k.loaded ? " loaded" : "") + (k.newItem ? " new" : "")
                                  + " class '" + k.productClass + "'" + (k.zones ? "" : " no zones");
        // Clear empties the product from BASIC but not from every tab, so the order of these two
        // steps matters for a clean start.
        showTab(QStringLiteral("BASIC"));
        screen->cmdClear();
        g_oLogin->setUser_ID(QString::fromLatin1(k.user));
        if (k.loaded)
            loadItem001();
        if (!k.zones)
            grid("grdZones")->setRows(1);
        auto* productClass = combo("cboProductClass");
        // Drops the class the load proposed and leaves one entry to select; with an empty class in
        // the case, the box stays blank.
        productClass->Clear();
        if (*k.productClass) {
            productClass->AddItem(QString::fromLatin1(k.productClass));
            productClass->setListIndex(0);
        }
        // Set after loadItem001 because a load ends with this flag false and would undo it.
        screen->m_bNewItem = k.newItem;
        ui().clear();
        showTab(QString::fromLatin1(k.key));
        EXPECT_EQ(prompts(), k.messages) << label;
        // A refusal must bring the strip and both remembered keys back to BASIC together; if one
        // lagged behind, the next click would be judged from the wrong tab.
        EXPECT_EQ(screen->m_sTabKey, k.shown) << label;
        EXPECT_EQ(tabs()->SelectedItem()->Key(), k.shown) << label;
        EXPECT_EQ(screen->m_sPrevTabKey, k.shown) << label;
        // For refused tabs the button is not compared, so deleteActive has no effect in those
        // cases.
        if (k.messages.isEmpty())
            EXPECT_EQ(deleteButton.active(), k.deleteActive) << label;
    }
    g_oLogin->setUser_ID(QStringLiteral("JOHN"));
}

TEST_F(ProductScreenTest, TheLayoutFollowsTheTabInFront)
{
    open();
    loadItem001();
    for (const QString& key : allTabKeys()) {
        showTab(key);
        // Stops the test when a tab is refused, since the frame checks below would then describe
        // BASIC and mislead.
        ASSERT_EQ(screen->m_sTabKey, key);
        const bool basic = key == u"BASIC";
        EXPECT_EQ(c<QWidget>("fraProduct")->isEnabled(), basic) << key.toStdString();
        EXPECT_EQ(combo("cboItem")->Locked(), !basic) << key.toStdString();
        EXPECT_EQ(c<QWidget>("cmdUOMSetupHelp")->isVisibleTo(screen), key == u"UOM") << key.toStdString();
        // Eleven frames for twelve tabs: SUPPLIER and OWNER share fraStockOwner, which changes its
        // captions.
        const char* frames[] = {"fraBasic", "fraUOM", "fraGrouping", "fraNote", "fraBarcode", "fraInventory",
                                "fraPickLocation", "fraStockOwner", "fraUDF", "fraBom", "fraWarranty"};
        // Counting the visible frames catches a frame left over from the previous tab as well as a
        // missing one.
        int shown = 0;
        for (const char* frame : frames)
            shown += c<QWidget>(frame)->isVisibleTo(screen) ? 1 : 0;
        EXPECT_EQ(shown, 1) << key.toStdString();
    }
    // SUPPLIER is shown before OWNER so that the second half proves the shared frame is switched
    // back, lead time box included.
    showTab(QStringLiteral("SUPPLIER"));
    EXPECT_EQ(c<controls::Frame>("fraStockOwner")->Caption(), "Supplier SKU");
    EXPECT_EQ(c<controls::Label>("lblCustomer", 2)->Caption(), "Supplier Parts Number");
    EXPECT_TRUE(box("txtLeadTime")->Visible());
    showTab(QStringLiteral("OWNER"));
    EXPECT_EQ(c<controls::Frame>("fraStockOwner")->Caption(), "Customer SKU / Stock Owner");
    EXPECT_FALSE(box("txtLeadTime")->Visible());
}

TEST_F(ProductScreenTest, CommandsDispatchByTheTabInFront)
{
    // saved and deleted list the leading procedures expected from each command; an empty list
    // means that the command sends nothing from that tab apart from the quiet reads.
    struct Case {
        const char* key;
        QStringList saved;   // procedures Save sends
        QStringList deleted; // procedures Delete sends
        bool clearEmptiesProduct;
    };
    const QStringList productSave = {"product_master_update", "update_ml_description", "product_master_update3",
                                     "ins_product_zoning", "ins_product_zoning", "insert_product_uom2",
                                     "insert_product_uom2", "insert_product_uom2", "update_product_uom_lowest_uom",
                                     "product_dutiable_update"};
    // BASIC, PRICE, UOM and GROUP save and delete the whole product, but Clear empties it from the
    // first two only. WARRANTY saves and has no delete; NOTE, BARCODE and UDF do neither.
    const Case cases[] = {
        {"BASIC", productSave, {"delete_product"}, true},
        {"PRICE", productSave, {"delete_product"}, true},
        {"UOM", productSave, {"delete_product"}, false},
        {"GROUP", productSave, {"delete_product"}, false},
        {"NOTE", {}, {}, false},
        {"BARCODE", {}, {}, false},
        {"PICKFACE", {"product_pickface_update2"}, {"product_pickface_delete"}, false},
        {"OWNER", {"upd_customer_product"}, {"delete_customer_product"}, false},
        {"SUPPLIER", {"supplier_item_xref_update"}, {"supplier_item_xref_delete"}, false},
        {"UDF", {}, {}, false},
        {"BOM", {"update_product_bom"}, {"delete_product_bom"}, false},
        {"WARRANTY", {"crm_product_attribute_update"}, {}, false},
    };
    open();
    db.on(QStringLiteral("product_master_update"), Response::status(0, "Saved."));
    db.on(QStringLiteral("product_master_update3"), Response::status(0));
    db.on(QStringLiteral("insert_product_uom2"), Response::status(0));
    db.on(QStringLiteral("EXEC product_pickface_update2"), Response::status(1, "Pick face added."));
    db.on(QStringLiteral("product_pickface_delete"), Response::status(-1, "Not a pick face."));
    // A refused delete leaves the product on the screen. Whether the code box is empty afterwards
    // therefore depends on cmdClear alone.
    db.on(QStringLiteral("delete_product"), Response::status(-1, "Has stock."));
    for (const Case& k : cases) {
        const QString key = QString::fromLatin1(k.key);
        ui().clear();
        loadItem001();
        showTab(key);
        db.clearCalls();
        screen->cmdSave();
        // Only as many names as expected are compared, because a save may go on to read data back.
        // With an empty list that would compare nothing with nothing, hence the separate check
        // below.
        EXPECT_EQ(proceduresSent(db).mid(0, k.saved.size()), k.saved) << k.key;
        if (k.saved.isEmpty())
            EXPECT_TRUE(proceduresSent(db).isEmpty()) << k.key;
        // Saving can read the product back, so the tab is selected again to make sure Delete is
        // dispatched from the one under test.
        showTab(key);
        db.clearCalls();
        ui().queueAnswer(platform::vbYes);
        screen->cmdDelete();
        EXPECT_EQ(proceduresSent(db).mid(0, k.deleted.size()), k.deleted) << k.key;
        if (k.deleted.isEmpty())
            EXPECT_TRUE(proceduresSent(db).isEmpty()) << k.key;
        // Gives Clear something to empty. On PICKFACE the quantity goes and the product stays, on
        // BASIC and PRICE both go, and on the remaining tabs both stay.
        setText("txtMaxQty", QStringLiteral("5"));
        screen->cmdClear();
        EXPECT_EQ(combo("cboItem")->Text().isEmpty(), k.clearEmptiesProduct) << k.key;
        // Turning one side into a std::string compares the letters; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(text("txtMaxQty").isEmpty(), k.key == std::string("PICKFACE") || k.clearEmptiesProduct) << k.key;
        showTab(QStringLiteral("BASIC"));
        screen->cmdClear();
    }
}

TEST_F(ProductScreenTest, PickFacesAreReadSavedAndDeletedOneByOne)
{
    open();
    loadItem001();
    // Scripted before the tab is shown, because selecting PICKFACE is what reads the locations.
    db.on(QStringLiteral("exec get_item_pickarea"),
          Response::rows({"Warehouse", "Location", "Pick_UOM", "Max_Qty", "Replenish_Level", "Grade", "Preferred"},
                         {{"WH01", "P-01-01", "EA", 480, 96, "A", "Y"}}));
    showTab(QStringLiteral("PICKFACE"));
    EXPECT_EQ(db.textsTo(QStringLiteral("get_item_pickarea")),
              QStringList{"exec get_item_pickarea  N'DEMO',  N'ITEM001',  N'PRODUCTPICKFACE'"});
    // The warehouse is already filled in before a row is clicked; the other boxes are checked
    // after the click.
    EXPECT_EQ(combo("cboWarehouse")->Text(), "WH01");
    clickRow("grdPickLocation", 1);
    EXPECT_EQ(combo("cboLocation")->Text(), "P-01-01");
    EXPECT_EQ(combo("cboPickGrade")->Text(), "A");
    EXPECT_EQ(combo("cboPickUOM")->Text(), "EA");
    EXPECT_EQ(box("txtMaxQty")->Text(), "480");
    EXPECT_EQ(check("chkPreferLocation")->Value(), 1);

    db.clearCalls();
    db.on(QStringLiteral("EXEC product_pickface_update2"), Response::status(0));
    // The row has a Replenish_Level of 96. With the box emptied, NULL goes out in its place,
    // between the quantity 480 and the preferred flag.
    setText("txtReplenish", QString());
    screen->cmdSave();
    EXPECT_EQ(db.texts().value(0), "EXEC product_pickface_update2  N'Y',  N'JOHN',  N'DEMO',  N'ITEM001',  N'WH01',"
                                   "  N'P-01-01',  N'A',  N'EA', 480, NULL,  N'Y'")
        << "a replenishment box never left sends NULL";
    EXPECT_EQ(db.count(QStringLiteral("exec get_item_pickarea")), 1) << "reloaded";

    db.clearCalls();
    db.on(QStringLiteral("product_pickface_delete"), Response::status(0));
    // No row is clicked again: the reload after the save must leave the location chosen, or the
    // delete could not name P-01-01.
    screen->cmdDelete();
    EXPECT_EQ(db.texts().value(0), "product_pickface_delete  N'DEMO',  N'ITEM001',  N'WH01',  N'P-01-01',  N'Y'");
    EXPECT_EQ(db.count(QStringLiteral("exec get_item_pickarea")), 1);
}

TEST_F(ProductScreenTest, LeavingTheClientBoxKeepsTheLoadedDensitySequence)
{
    open();
    loadItem001();
    // A precondition: if the load had not put 12 there, the check after leaving the box would say
    // nothing.
    ASSERT_EQ(combo("cboPickSeq")->Text(), "12");
    // Sends the signal itself, so the handler runs without depending on real window focus.
    emit combo("cboClient")->LostFocus();
    EXPECT_EQ(combo("cboPickSeq")->Text(), "12") << "the list is read again, the product's sequence stays";
    // The two scripted entries plus the product's 12, which has to be added again after the list
    // is refilled.
    EXPECT_EQ(combo("cboPickSeq")->ListCount(), 3);
}

namespace {

// The preventive maintenance frame of the GROUP tab: the interval units filled at load,
// the code, interval and unit read with the record.
TEST_F(ProductScreenTest, PreventiveMaintenanceIsShownWithTheRecord)
{
    open();
    auto* period = combo("cboPreservePeriod");
    // Stops here on a wrong count, since the next lines read entries 0 to 3.
    ASSERT_EQ(period->ListCount(), 4);
    EXPECT_EQ((QStringList{period->List(0), period->List(1), period->List(2), period->List(3)}),
              (QStringList{"", "DAYS", "WEEKS", "MONTHS"}));
    EXPECT_EQ(period->ListIndex(), 0);
    // Checks the parentage of the box, which holds whether or not the GROUP tab is in front.
    EXPECT_TRUE(c<QWidget>("fraPreserve")->isAncestorOf(combo("cboPreserveID")));
    loadItem001();
    EXPECT_EQ(combo("cboPreserveID")->Text(), "INSPECT");
    EXPECT_EQ(box("txtPreserveNo")->Text(), "90");
    EXPECT_EQ(period->Text(), "DAYS");
    // BASIC is in front after the load, so this Clear also empties fields that belong to the frame
    // of another tab.
    screen->cmdClear();
    EXPECT_EQ(combo("cboPreserveID")->Text(), "");
    EXPECT_EQ(period->ListIndex(), 0);
}

// Each look-up box opens its group exactly as written (mixed case included), the billing
// group the client's "BILL GROUP" look-up; the IMO class shows its label picture.
TEST_F(ProductScreenTest, LookUpBoxesOpenTheirGroupsAndTheImoClassItsLabel)
{
    open();
    // kind and value1 are what the look-up request must carry for the box to offer the right list.
    struct Case {
        const char* box;
        const char* kind;
        const char* value1;
    };
    // For PARAMETER look-ups the first value is the group name, letter case included. The billing
    // group passes the current client, DEMO, there instead.
    const Case cases[] = {
        {"cboPreserveID", "PARAMETER", "PRESERVEID"},   {"cboProdGrp", "PARAMETER", "Product Group"},
        {"cboSubCategory1", "PARAMETER", "Category 1"}, {"cboCategory", "PARAMETER", "Category"},
        {"cboBillingGrp", "BILL GROUP", "DEMO"},
    };
    for (const Case& k : cases) {
        // The chosen row is queued before the drop-down opens the look-up, which takes it as the
        // user's choice. Its first column, CODE1, ends up in the box, not the description.
        testsupport::scriptedLookups().queueRow({QStringLiteral("CODE1"), QStringLiteral("Code one")});
        emit combo(k.box)->DropDown();
        flushEvents();
        const testsupport::LookupRequest asked = testsupport::scriptedLookups().lastRequest();
        EXPECT_EQ(asked.kind(), QString::fromLatin1(k.kind)) << k.box;
        EXPECT_EQ(asked.value(1), QString::fromLatin1(k.value1)) << k.box;
        EXPECT_EQ(combo(k.box)->Text(), "CODE1") << k.box;
    }
    testsupport::scriptedLookups().queueRow({QStringLiteral("3"), QStringLiteral("Flammable liquids")});
    emit combo("cboIMOclass")->DropDown();
    flushEvents();
    // The picture's file name is kept in the Tag of the image control; class 3 leads to a name
    // ending in 3.gif.
    const QString label = controls::tag(controls::findControl(screen, QStringLiteral("imgIMOLabel")));
    EXPECT_TRUE(label.contains(QLatin1String("RURidez"))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QLatin1String("3.gif"))) << label.toStdString();
    // A single space counts as no class and must remove the picture. Setting the text opens no
    // look-up, so Show_IMO_Label is called directly.
    combo("cboIMOclass")->setText(QStringLiteral(" "));
    screen->Show_IMO_Label();
    EXPECT_TRUE(controls::ctl<controls::Image>(screen, QStringLiteral("imgIMOLabel"))->Picture().isNull());
}

} // namespace
