// The NOTE, UDF and WARRANTY tabs, the customs duty and the tracking flags' rules
// against the recording database: the calls as sent, what the boxes show, the messages.

#include "tests/products/ProductFixture.h"

#include "platform/UiServices.h"

#include <QTest>

using namespace producttest;

namespace {

// Two note types for the grid: HANDLING has a note, QA has a null one. The order counts, because
// the tests pick the types by grid row, 1 and 2.
Response noteList()
{
    // The grid shows Description, while the calls carry data_type: a click on "Handling
    // instructions" sends N'HANDLING'.
    return Response::rows({"data_type", "Description", "Note"},
                          {{"HANDLING", "Handling instructions", "Keep upright"}, {"QA", "Quality notes", QVariant()}});
}

// Attributes of three data types, in the row order the tests click: 1 FRAGILE, 2 CASE_LAYERS, 3
// PICK_METHOD. The small "y" is deliberate, as the save test expects a BOOLEAN stored that way to
// show N.
Response attributeList()
{
    return Response::rows({"attr_code", "Description", "Value", "data_type"},
                          {{"FRAGILE", "Fragile goods", "y", "BOOLEAN"},
                           {"CASE_LAYERS", "Layers per pallet", "8", "NUMERIC"},
                           {"PICK_METHOD", "Pick method", "FEFO", "TEXT"},
                           {"DEPT_CODE", "Department", QVariant(), "TEXT"}});
}

class NotesWarrantyTab : public ProductScreenTest {
protected:
    // Scripts the reads of the NOTE tab, the UDF tab and the duty boxes, then loads the product.
    // Tests that need other answers replace them afterwards with db.on and load or click again.
    void openOnItem001()
    {
        open();
        db.on(QStringLiteral("product_data_get  N'DEMO',  N'ITEM001'"), noteList());
        db.on(QStringLiteral("product_attribute_udf_get"), attributeList());
        // Two figures and a null, so one load covers both cases: the duty test expects 0.7, 40 and
        // an empty box.
        db.on(QStringLiteral("product_dutiable_get"), Response::row({"content", "percentage", "duty_rate"},
                                                                    {0.7, 40, QVariant()}));
        // The load comes last because it sends the note list and duty reads itself, and their
        // answers must be in place by then.
        loadItem001();
    }

    // Chooses a serial tab by its key with a real mouse click, so that the strip's own handling
    // runs as it does for a user.
    void clickSerialTab(const char* key)
    {
        controls::TabStrip* strip = c<controls::TabStrip>("tabSerial");
        // Index() counts from 1 and tabRect() from 0, hence the subtraction: the first tab has
        // index 1 and rectangle 0.
        const int index = strip->Tabs().Item(QString::fromLatin1(key))->Index() - 1;
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
        flushEvents();
    }
};

} // namespace

// Follows one note through list, click and save. The type comes from the clicked row and the text
// from the box, so the order of clicks decides which type the later saves name.
TEST_F(NotesWarrantyTab, NotesAreListedShownAndSavedByType)
{
    openOnItem001();
    // The whole list is compared: loading sends the list read once and reads no single note.
    EXPECT_EQ(db.texts().filter(QStringLiteral("product_data_get")),
              QStringList{"product_data_get  N'DEMO',  N'ITEM001'"});
    EXPECT_EQ(column("grdString", 1), (QStringList{"Handling instructions", "Quality notes"}));
    showTab(QStringLiteral("NOTE"));

    // Save before a type is chosen sends nothing.
    db.clearCalls();
    // With text in the box, the missing type is the one reason left for the save to send nothing.
    setText("txtDataString", QStringLiteral("typed"));
    screen->cmdSave();
    EXPECT_TRUE(db.texts().isEmpty()) << db.texts().join(u'\n').toStdString();

    // The comma at the end limits this answer to the call with a third argument, the note type.
    // The list call ends after the item code and keeps its own answer.
    db.on(QStringLiteral("product_data_get  N'DEMO',  N'ITEM001',"), Response::row({"data_string"}, {"Keep upright"}));
    clickRow("grdString", 1);
    EXPECT_EQ(db.lastText(), "product_data_get  N'DEMO',  N'ITEM001',  N'HANDLING'");
    EXPECT_EQ(c<controls::Label>("lblDataType")->Caption(), "Handling instructions");
    EXPECT_EQ(text("txtDataString"), "Keep upright");

    // A type without a note keeps the text box as it was.
    db.on(QStringLiteral("product_data_get  N'DEMO',  N'ITEM001',"), Response::empty());
    // The click moves the chosen type to QA even though the text stays, which is why the saves
    // below carry N'QA'.
    clickRow("grdString", 2);
    EXPECT_EQ(text("txtDataString"), "Keep upright");

    db.on(QStringLiteral("product_data_update"), Response::empty());
    // An empty box is sent as a bare NULL, not as an empty quoted string.
    const std::pair<const char*, const char*> saves[] = {
        {"Stack 4 high", "product_data_update  N'JOHN',  N'DEMO',  N'ITEM001',  N'QA',  N'Stack 4 high'"},
        {"", "product_data_update  N'JOHN',  N'DEMO',  N'ITEM001',  N'QA', NULL"},
    };
    for (const auto& [typed, sent] : saves) {
        setText("txtDataString", QString::fromLatin1(typed));
        db.clearCalls();
        screen->cmdSave();
        // Comparing the whole list also shows that a stored note causes no further read.
        EXPECT_EQ(db.texts(), QStringList{QString::fromLatin1(sent)});
    }

    // A refused note says why and keeps the text.
    db.on(QStringLiteral("product_data_update"), Response::failure(50000, "QA is not a note type."));
    setText("txtDataString", QStringLiteral("Stack 4 high"));
    // Drops earlier messages, so the refusal must come from the save below.
    ui().clear();
    screen->cmdSave();
    EXPECT_TRUE(prompts().join(u'|').contains(QStringLiteral("QA is not a note type."))) << prompts().join(u'|').toStdString();
    EXPECT_EQ(text("txtDataString"), "Stack 4 high");
}

// Each case clicks a row, checks what the value box shows, types a new value, saves, and checks
// the call, the re-read, the message and the cleared entry. The data type of the row decides how
// the typed text is sent.
TEST_F(NotesWarrantyTab, AttributesAreSavedByTheirType)
{
    struct Case {
        int row;
        const char* typed; // nullptr: the value the click shows
        const char* shown;
        // A nullptr here means that the delete call is expected instead of the update.
        const char* sent;
    };
    // The head ends in one space. Quoted values start with another, giving the two spaces the
    // calls have before N'.
    const QString head = QStringLiteral("product_attribute_udf_update  N'DEMO',  N'ITEM001', ");
    // For the NUMERIC attribute "12abc" is sent as its leading number 12 and an empty text as 0,
    // both unquoted. For the TEXT attribute blanks remove the value through the delete call.
    // CASE_LAYERS shows 8 again after 12 was saved, because the scripted list doesn't change.
    const Case cases[] = {
        // A BOOLEAN stored "y" shows N and saves N.
        {1, nullptr, "N", " N'FRAGILE',  N'ITEM_UDF_ATTRIBUTE',  N'N',  N'JOHN'"},
        {2, "12abc", "8", " N'CASE_LAYERS',  N'ITEM_UDF_ATTRIBUTE', 12,  N'JOHN'"},
        {2, "", "8", " N'CASE_LAYERS',  N'ITEM_UDF_ATTRIBUTE', 0,  N'JOHN'"},
        {3, "FIFO", "FEFO", " N'PICK_METHOD',  N'ITEM_UDF_ATTRIBUTE',  N'FIFO',  N'JOHN'"},
        {3, "   ", "FEFO", nullptr},
    };
    openOnItem001();
    showTab(QStringLiteral("UDF"));
    flushEvents();
    EXPECT_EQ(db.texts().filter(QStringLiteral("product_attribute_udf_get")).value(0),
              "product_attribute_udf_get  N'DEMO',  N'ITEM001',  N'ITEM_UDF_ATTRIBUTE',  N'PRODUCTUDF'");
    // Both procedures need an answer, since the last case goes to the delete and the others to the
    // update.
    db.on(QStringLiteral("product_attribute_udf_update"), Response::status(0, "Attribute saved."));
    db.on(QStringLiteral("product_attribute_udf_delete"), Response::status(0, "Attribute removed."));
    for (const Case& k : cases) {
        // The row is clicked anew in every round because a save clears the entry, and the next
        // save would find no attribute chosen.
        clickRow("grdUDF", k.row);
        EXPECT_EQ(combo("cboUDFvalue")->Text(), QString::fromLatin1(k.shown)) << k.row;
        // A nullptr saves what the click put there, whereas "" really empties the box.
        if (k.typed)
            combo("cboUDFvalue")->setText(QString::fromLatin1(k.typed));
        // Cleared after the click and the typing, so that the first recorded call is the save and
        // the second the re-read.
        db.clearCalls();
        ui().clear();
        screen->cmdSave();
        const QString sent = k.sent ? head + QLatin1String(k.sent)
                                    : QStringLiteral("product_attribute_udf_delete  N'DEMO',  N'ITEM001',  N'PICK_METHOD',"
                                                     "  N'JOHN'");
        EXPECT_EQ(db.texts().value(0), sent);
        EXPECT_TRUE(db.texts().value(1).startsWith("product_attribute_udf_get")) << "the list is read again";
        // Stops here if there is no message, as the next line reads the first one.
        ASSERT_EQ(ui().messages().size(), 1);
        EXPECT_TRUE(ui().messages().at(0).style & platform::vbInformation);
        EXPECT_EQ(text("txtUDFcode"), "") << "the entry is cleared";
    }

    // A refusal carries the error icon; no attribute chosen sends nothing.
    db.on(QStringLiteral("product_attribute_udf_update"), Response::status(-1, "The value of FRAGILE must be Y or N."));
    // The save that follows is refused, yet the one after it finds no attribute chosen: the entry
    // is expected to be cleared after a refusal too.
    clickRow("grdUDF", 1);
    ui().clear();
    screen->cmdSave();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().at(0).prompt, "The value of FRAGILE must be Y or N.");
    EXPECT_TRUE(ui().messages().at(0).style & platform::vbCritical);
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(prompts(), QStringList{"Please select Attribute Code"});
    EXPECT_TRUE(db.texts().isEmpty());

    // The look-ups of three attributes.
    clickRow("grdUDF", 3);
    // The scripted row has to be waiting before the drop-down opens, because the look-up takes its
    // answer from it.
    testsupport::scriptedLookups().queueRow({"FIFO", "First in, first out"});
    emit combo("cboUDFvalue")->DropDown();
    flushEvents();
    // The look-up is asked for "PICK METHOD" with a space, although the attribute code is
    // PICK_METHOD.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(1), "PICK METHOD");
    // The first column of the chosen row, the code, goes into the box, not its description.
    EXPECT_EQ(combo("cboUDFvalue")->Text(), "FIFO");
}

// Checks what a change of the serial tab does to the number box and what the expiry tick does to
// the day boxes, then that loading a product sets the same controls without setting off these
// rules.
TEST_F(NotesWarrantyTab, TheSerialAndExpiryFlagsFollowTheirRules)
{
    openOnItem001();
    struct Case {
        const char* before;
        const char* tab;
        const char* after;
        bool enabled;
    };
    // R and T need a number of at least 1: "0" and an empty box become 1, while 5 is kept. N
    // empties the box and disables it.
    const Case cases[] = {{"0", "R", "1", true}, {"5", "T", "5", true}, {"", "T", "1", true}, {"5", "N", "", false}};
    for (const Case& k : cases) {
        // Starts from a different tab, so that the click under test is a real change: from R for
        // the N case, from N for the others.
        clickSerialTab(k.tab[0] == 'N' ? "R" : "N");
        // Set after the first click, since going to N would empty the box again.
        setText("txtNumSerial", QString::fromLatin1(k.before));
        clickSerialTab(k.tab);
        EXPECT_EQ(text("txtNumSerial"), QString::fromLatin1(k.after)) << k.before << " " << k.tab;
        EXPECT_EQ(box("txtNumSerial")->isEnabled(), k.enabled) << k.tab;
    }

    // Unticking empties both day boxes; ticking again asks for the pre-alert days.
    ASSERT_EQ(check("chkExpiry")->Value(), 1);
    ui().clear();
    check("chkExpiry")->click();
    EXPECT_EQ(text("txtPreAlert"), "");
    EXPECT_EQ(text("txtShelfLife"), "");
    EXPECT_FALSE(box("txtPreAlert")->isEnabled());
    EXPECT_TRUE(prompts().isEmpty());
    check("chkExpiry")->click();
    EXPECT_EQ(prompts(), QStringList{"Please Specify Expiry Pre-alert (days)."});
    // The question does not undo the tick: the box stays ticked and the days can be entered.
    EXPECT_EQ(check("chkExpiry")->Value(), 1);
    EXPECT_TRUE(box("txtPreAlert")->isEnabled());

    // Loading a product runs neither rule.
    ui().clear();
    // The load fills the day boxes and sets the tick itself. If the rules ran here, the question
    // would appear or the 60 days would be lost.
    loadItem001();
    EXPECT_EQ(text("txtPreAlert"), "60");
    EXPECT_TRUE(prompts().isEmpty());
}

// Loads the tab from scripted lists and one attribute record, then saves it unchanged. The
// columns, the boxes and the save's arguments have different orders, so the periods differ enough
// to show a mix-up.
TEST_F(NotesWarrantyTab, TheWarrantyLoadsAndSavesInItsOwnOrder)
{
    openOnItem001();
    // Two reads of the same procedure: the one starting with "exec" fills the supplier list, the
    // other fetches the name of one supplier.
    db.on(QStringLiteral("exec get_supplier"), Response::rows({"Supplier"}, {{"SUP01"}, {"SUP02"}}));
    db.on(QStringLiteral("get_supplier  N'DEMO',  N'SUP01'"), Response::row({"supplier_name"}, {"Global Foods Supply"}));
    // The department list holds WAREHOUSE alone. The record's ELSEWHERE is not in it, so the box
    // stays empty and the save sends NULL.
    db.on(QStringLiteral("user_group_access_control_get"), Response::rows({"Param_Code"}, {{"WAREHOUSE"}}));
    db.on(QStringLiteral("parameter_get  N'COMMISSION_TYPE'"), Response::rows({"Param_Code"}, {{"FLAT"}, {"PCT"}}));
    db.on(QStringLiteral("parameter_get  N'CERTIFICATE_TYPE'"), Response::rows({"Param_Code"}, {{"CE"}, {"SIRIM"}}));
    db.on(QStringLiteral("crm_product_attribute_get"),
          Response::row({"manufacturer", "certificate_type", "service_warranty", "parts_warranty", "key_warranty",
                         "service_warranty_ext", "parts_warranty_ext", "key_warranty_ext", "key_component",
                         "commission_type", "department"},
                        {"SUP01", "CE", "12", "24", "36", QVariant(), "0", "6", "Panel", "PCT", "ELSEWHERE"}));
    // The tab reads its lists and its record when it is first shown, so the answers are scripted
    // before this.
    showTab(QStringLiteral("WARRANTY"));
    flushEvents();
    EXPECT_EQ(db.texts().filter(QStringLiteral("crm_product_attribute_get")),
              QStringList{"crm_product_attribute_get  N'DEMO',  N'ITEM001'"});
    // A null period shows as an empty box and a stored 0 as "0", though both are saved as 0.
    const std::pair<const char*, const char*> shown[] = {
        {"cboManufacturer", "SUP01"}, {"txtManufacturer", "Global Foods Supply"}, {"cboCertificate", "CE"},
        {"txtService", "12"},         {"txtParts", "24"},    {"txtKey", "36"},    {"txtServiceExt", ""},
        {"txtPartsExt", "0"},         {"txtKeyExt", "6"},    {"txtKeyComponent", "Panel"},
        {"cboCommission", "PCT"},     {"cboDepartment", ""}};
    for (const auto& [name, value] : shown)
        EXPECT_EQ(text(name), QString::fromLatin1(value)) << name;

    // Key, parts, service, then their extensions; a blank period is 0 months.
    db.on(QStringLiteral("crm_product_attribute_update"), Response::status(0, "Warranty of ITEM001 saved."));
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    // Traced from the record: key 36, parts 24, service 12, then the extensions key 6, parts 0 and
    // service 0, the last from the empty box.
    EXPECT_EQ(db.texts(), QStringList{"crm_product_attribute_update  N'DEMO',  N'ITEM001',  N'SUP01',  N'CE', 36, 24,"
                                      " 12, 6, 0, 0,  N'Panel',  N'PCT', NULL,  N'JOHN'"});
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages().at(0).style & platform::vbInformation);

    db.on(QStringLiteral("crm_product_attribute_update"),
          Response::status(-1, "A warranty period is whole months from 0 to 999."));
    ui().clear();
    screen->cmdSave();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages().at(0).style & platform::vbCritical) << "a refusal is no confirmation";
    // A refused save leaves the entry for the user to correct.
    EXPECT_EQ(text("txtKey"), "36");
}

// The duty boxes are filled by the product load itself, without a tab being shown, and have a save
// of their own.
TEST_F(NotesWarrantyTab, TheDutyLoadsAtGetAndSendsBlanksAsNull)
{
    openOnItem001();
    EXPECT_EQ(db.texts().filter(QStringLiteral("product_dutiable_get")),
              QStringList{"product_dutiable_get  N'DEMO',  N'ITEM001'"});
    EXPECT_EQ(text("txtContent"), "0.7");
    EXPECT_EQ(text("txtPercentage"), "40");
    EXPECT_EQ(text("txtDutyRate"), "");

    db.on(QStringLiteral("product_dutiable_update"), Response::status(0, "Duty of ITEM001 saved."));
    db.clearCalls();
    screen->Save_Duty();
    // A blank duty rate goes out as NULL, unlike a blank warranty period, which becomes 0.
    EXPECT_EQ(db.texts(), QStringList{"product_dutiable_update  N'JOHN',  N'DEMO',  N'ITEM001', 0.7, 40, NULL"});
    // A successful duty save is silent: the answer's text is not shown.
    EXPECT_TRUE(prompts().isEmpty());

    // Another product without duty shows three empty boxes.
    db.on(QStringLiteral("product_dutiable_get"), Response::empty());
    // With an empty answer the load must empty the boxes itself, or 0.7 and 40 would remain from
    // the load before.
    loadItem001();
    for (const char* name : {"txtContent", "txtPercentage", "txtDutyRate"})
        EXPECT_EQ(text(name), "") << name;
}
