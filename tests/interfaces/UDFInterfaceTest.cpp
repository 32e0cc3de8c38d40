// The data export definition screen over the recording database: its opening calls and
// the "VIEW_" sources, fields added to the criteria (ten at most) and to the export,
// removed and edited, Save's checks and calls in order, Delete with its question, and the
// import page of TORVEKA1: record types, fields, the sample cut with its type warnings
// and the fourteen-argument save.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "interfaces/frmUDFInterface.h"
#include "tests/interfaces/InterfacesFixture.h"

#include <QPointer>

using namespace ifctest;
using namespace controls;

namespace {

// Drives the export and import definition screen without a server: SetUp gives the recording
// database its answers, open shows the screen, clicks and texts go through its controls, and the
// tests compare the calls sent and the messages shown. open must run before grid, text or combo,
// as these look up controls on the current screen. Answers given with db.on stay for the whole
// test, whereas db.queue provides the answer to the next call. Recorded calls are cleared before a
// step whose calls are compared, so that earlier ones don't count.
class UDFInterfaceTest : public InterfacesTest {
protected:
    void SetUp() override
    {
        InterfacesTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        // Column order matters: the tests address the criteria columns by number, 0 for the
        // prompt, 1 for the field and 2 for the operator.
        layout(QStringLiteral("UDFEXPORT1"), {QStringLiteral("Prompt"), QStringLiteral("Field"), QStringLiteral("Operator"),
                                              QStringLiteral("Last Value")});
        layout(QStringLiteral("UDFEXPORT2"), {QStringLiteral("Field Name"), QStringLiteral("Type")});
        layout(QStringLiteral("ITFFIXEDM"), {QStringLiteral("Data ID"), QStringLiteral("Name"), QStringLiteral("Start"),
                                             QStringLiteral("Length"), QStringLiteral("Sample")});
        layout(QStringLiteral("ITFFIXEDD"), {QStringLiteral("Start"), QStringLiteral("Length"), QStringLiteral("Field ID"),
                                             QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Flag")});
        // Two of the three names begin with VIEW_ in one letter case or the other; STOCK_TABLE is
        // there to be left out.
        db.on(QStringLiteral("data_source_get"),
              Response::rows({QStringLiteral("data_source")}, {{QStringLiteral("VIEW_STOCK")},
                                                                {QStringLiteral("STOCK_TABLE")},
                                                                {QStringLiteral("view_product")}}));
        // Eleven fields, one more than the ten criteria the screen takes. Each has type C, the
        // text expected when the type column is clicked.
        QList<QVariantList> fields;
        for (const char* f : {"CLIENT", "ITEM_NO", "QTY", "LOT_NO", "F5", "F6", "F7", "F8", "F9", "F10", "F11"})
            fields.append({QString::fromLatin1(f), QStringLiteral("C")});
        db.on(QStringLiteral("data_source_field_get"), Response::rows({QStringLiteral("field_name"), QStringLiteral("field_type")}, fields));
        // A call for DEMO_STOCK starts with this key too, so the longer key that follows has to
        // win for that name.
        db.on(QStringLiteral("udf_export_master_get "),
              Response::rows({QStringLiteral("export_name")}, {{QStringLiteral("DEMO_STOCK")}, {QStringLiteral("OTHER")}}));
        db.on(QStringLiteral("udf_export_master_get  N'DEMO_STOCK'"),
              Response::row({QStringLiteral("export_descr"), QStringLiteral("table_name")},
                            {QStringLiteral("Stock by item"), QStringLiteral(" view_product ")}));
        db.on(QStringLiteral("udf_export_select_get"),
              Response::rows({QStringLiteral("select_name"), QStringLiteral("select_field"), QStringLiteral("select_operator")},
                             {{QStringLiteral("Client"), QStringLiteral("CLIENT"), QStringLiteral("=")}}));
        db.on(QStringLiteral("udf_export_detail_get"),
              Response::rows({QStringLiteral("field_name")}, {{QStringLiteral("ITEM_NO")}, {QStringLiteral("QTY")}}));
    }

    void TearDown() override
    {
        // A QPointer turns null when its object is destroyed, so a screen that is already gone is
        // not unloaded again.
        if (screen)
            screen->Unload();
        // Events left over from the unloading are handled before the base fixture goes down.
        flushEvents();
        InterfacesTest::TearDown();
    }

    frmUDFInterface* open()
    {
        screen = new frmUDFInterface;
        screen->Show();
        screen->activate();
        return screen;
    }

    FlexGrid* grid(const char* name) const { return ctl<FlexGrid>(screen, QString::fromLatin1(name)); }
    TextBox* text(const char* name) const { return ctl<TextBox>(screen, QString::fromLatin1(name)); }
    ComboBox* combo(const char* name) const { return ctl<ComboBox>(screen, QString::fromLatin1(name)); }

    // Sets the current cell before the signals, because the screen takes the field from that cell.
    // With twice set, a Click comes before the DblClick, as with a mouse.
    void click(FlexGrid* g, int row, int col = 0, bool twice = false)
    {
        g->setRow(row);
        g->setCol(col);
        emit g->Click();
        if (twice)
            emit g->DblClick();
    }

    QPointer<frmUDFInterface> screen;
};

} // namespace

TEST_F(UDFInterfaceTest, OpeningOffersTheViewSourcesAndTheExportNames)
{
    db.clearCalls();
    open();
    // The first export call has no name after it: it asks for the list, not for one definition.
    EXPECT_EQ(db.texts().filter(QStringLiteral("udf_export")).mid(0, 1), QStringList{QStringLiteral("udf_export_master_get ")});
    EXPECT_TRUE(db.texts().contains(QStringLiteral("data_source_get ")));
    // The first source kept is chosen at once, so its fields are read during opening.
    EXPECT_TRUE(db.texts().contains(QStringLiteral("data_source_field_get  N'VIEW_STOCK'")));
    auto* sources = combo("cboDataSource");
    ASSERT_EQ(sources->ListCount(), 2); // "VIEW_" in any case, nothing else
    EXPECT_EQ(sources->List(1), QStringLiteral("view_product"));
    EXPECT_EQ(sources->Text(), QStringLiteral("VIEW_STOCK"));
    EXPECT_EQ(combo("cboExportOption")->ListCount(), 2);
    EXPECT_EQ(combo("cboSelectOperator")->ListCount(), 6);
    EXPECT_EQ(combo("cboSelectOperator")->Text(), QStringLiteral("="));
    EXPECT_EQ(screen->pageKey(), QStringLiteral("EXPORT"));
    // Clicks on available fields go to the criteria until the REQUIRED tab is selected.
    EXPECT_EQ(screen->addTarget(), QStringLiteral("SELECT"));
    // The page tab is disabled for this user; the import test below signs in as TORVEKA1 and finds
    // it enabled.
    EXPECT_FALSE(ctl<TabStrip>(screen, QStringLiteral("tabPage"))->isEnabled());

    // Choosing a definition reads it back, its source chosen by the trimmed name.
    db.clearCalls();
    combo("cboExportOption")->setListIndex(0);
    // The head comes first because it names the source whose fields are read next; criteria and
    // export fields follow.
    EXPECT_EQ(db.texts(),
              (QStringList{QStringLiteral("udf_export_master_get  N'DEMO_STOCK'"),
                           QStringLiteral("data_source_field_get  N'view_product'"),
                           QStringLiteral("udf_export_select_get  N'DEMO_STOCK'"),
                           QStringLiteral("udf_export_detail_get  N'DEMO_STOCK'")}));
    EXPECT_EQ(text("txtDescr")->Text(), QStringLiteral("Stock by item"));
    EXPECT_EQ(sources->Text(), QStringLiteral("view_product"));
    EXPECT_EQ(grid("grdField")->Rows(), 3);
}

TEST_F(UDFInterfaceTest, FieldsAreAddedRemovedAndCriteriaEdited)
{
    open();
    FlexGrid* avail = grid("grdAvail");
    FlexGrid* select = grid("grdSelect");
    FlexGrid* field = grid("grdField");
    for (int r = 1; r <= 11; ++r)
        click(avail, r);
    EXPECT_EQ(select->Rows(), 11); // ten criteria, the eleventh click adds nothing
    EXPECT_EQ(select->TextMatrix(1, 0), QString());
    EXPECT_EQ(select->TextMatrix(1, 1), QStringLiteral("CLIENT"));
    EXPECT_TRUE(ui().messages().isEmpty());

    ctl<TabStrip>(screen, QStringLiteral("tabOption"))->Tabs().Item(QStringLiteral("REQUIRED"))->setSelected(true);
    // The same field may be taken twice; with the type cell that makes three data rows under the
    // heading.
    click(avail, 2);
    click(avail, 2);
    click(avail, 3, 1); // the cell clicked: the type column's text
    EXPECT_EQ(field->Rows(), 4);
    EXPECT_EQ(field->TextMatrix(3, 0), QStringLiteral("C"));
    EXPECT_EQ(field->FixedRows(), 1);
    // Removed from the bottom up, so the numbers of the remaining rows do not shift.
    click(field, 3, 0, true);
    click(field, 2, 0, true);
    click(field, 1, 0, true);
    EXPECT_EQ(field->Rows(), 1); // the last data row can go too

    // Update needs a prompt and an operator; it writes the current row.
    click(select, 2);
    EXPECT_EQ(text("txtSelectName")->Text(), QString());
    text("txtSelectName")->setText(QStringLiteral("   "));
    screen->cmdUpdate_Click();
    // Only the text before the first carriage return is compared.
    EXPECT_EQ(ui().prompts().value(0).section(u'\r', 0, 0), QStringLiteral("Please input Select description"));
    text("txtSelectName")->setText(QStringLiteral(" Item from "));
    combo("cboSelectOperator")->setListIndex(1);
    screen->cmdUpdate_Click();
    // The outer blanks stay in the grid; Save trims them, as the next test shows with " Client ".
    EXPECT_EQ(select->TextMatrix(2, 0), QStringLiteral(" Item from "));
    EXPECT_EQ(select->TextMatrix(2, 2), QStringLiteral(">="));
    EXPECT_EQ(text("txtSelectName")->Text(), QString());
    click(select, 2);
    EXPECT_EQ(text("txtSelectName")->Text(), QStringLiteral(" Item from "));
}

TEST_F(UDFInterfaceTest, SaveChecksThenSendsHeadCriteriaAndFieldsInOrder)
{
    open();
    // Forgets earlier messages, saves, and gives the first line of the first message, or an empty
    // text if none was shown.
    auto saveMessage = [this] {
        ui().clear();
        screen->cmdSave();
        return ui().prompts().value(0).section(u'\r', 0, 0);
    };
    // The checks run in this order: criteria present, export fields present, then each criterion
    // complete. The steps below satisfy them one at a time.
    EXPECT_EQ(saveMessage(), QStringLiteral("No Select criteria specified"));
    click(grid("grdAvail"), 1);
    EXPECT_EQ(saveMessage(), QStringLiteral("No data structure defined"));
    ctl<TabStrip>(screen, QStringLiteral("tabOption"))->Tabs().Item(QStringLiteral("REQUIRED"))->setSelected(true);
    click(grid("grdAvail"), 2);
    click(grid("grdAvail"), 2);
    EXPECT_EQ(saveMessage(), QStringLiteral("Specified Select criteria invalid"));
    click(grid("grdSelect"), 1);
    text("txtSelectName")->setText(QStringLiteral(" Client "));
    screen->cmdUpdate_Click();

    combo("cboExportOption")->setText(QStringLiteral("NEW_EXPORT"));
    text("txtDescr")->setText(QStringLiteral("New one"));
    // Meant for the head update, the first call Save makes. clearCalls drops the record but not
    // the queued answer.
    db.queue(Response::status(-1, QStringLiteral("Export name is reserved.")));
    db.clearCalls();
    EXPECT_EQ(saveMessage(), QStringLiteral("Export name is reserved."));
    EXPECT_EQ(db.texts().filter(QStringLiteral("udf_export")).size(), 1); // a refused head sends nothing more

    db.queue(Response::status(0, QStringLiteral("Export definition NEW_EXPORT created.")));
    db.clearCalls();
    EXPECT_EQ(saveMessage(), QStringLiteral("Export definition NEW_EXPORT created."));
    // Criteria and fields are numbered from 1, the prompt is trimmed, and the saved definition is
    // read back after them. Calls after the fifth are not compared.
    EXPECT_EQ(db.texts().mid(0, 5),
              (QStringList{QStringLiteral("udf_export_master_update  N'NEW_EXPORT',  N'New one',  N'VIEW_STOCK',  N'ADMIN'"),
                           QStringLiteral("udf_export_select_update  N'NEW_EXPORT',  N'1',  N'Client',  N'CLIENT',  N'=',  N'ADMIN'"),
                           QStringLiteral("udf_export_detail_update  N'NEW_EXPORT',  N'1',  N'ITEM_NO',  N'ADMIN'"),
                           QStringLiteral("udf_export_detail_update  N'NEW_EXPORT',  N'2',  N'ITEM_NO',  N'ADMIN'"),
                           QStringLiteral("udf_export_master_get  N'NEW_EXPORT'")}));
    // The list of names waits for the next Delete or opening.
    EXPECT_EQ(combo("cboExportOption")->ListCount(), 2);
}

TEST_F(UDFInterfaceTest, DeleteAsksFirst)
{
    open();
    db.clearCalls();
    screen->cmdDelete(); // no name: nothing
    EXPECT_TRUE(ui().messages().isEmpty());
    combo("cboExportOption")->setText(QStringLiteral("OTHER"));
    // The answer must be queued beforehand, as the question is asked inside cmdDelete.
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Confirm Deletion of Export Definition?")});
    EXPECT_EQ(db.count(QStringLiteral("udf_export_delete")), 0);
    db.queue(Response::status(0, QStringLiteral("Export definition OTHER deleted.")));
    ui().queueAnswer(platform::vbYes);
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.texts().mid(0, 2), (QStringList{QStringLiteral("udf_export_delete  N'OTHER',  N'ADMIN'"),
                                                 QStringLiteral("udf_export_master_get ")}));
    // The questions are among the prompts too, so the result of the deletion is taken from the
    // end.
    EXPECT_EQ(ui().prompts().last().section(u'\r', 0, 0), QStringLiteral("Export definition OTHER deleted."));
}

TEST_F(UDFInterfaceTest, TheImportPageKeepsFixedPositionLayoutsForTheSupportUser)
{
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    db.on(QStringLiteral("interface_fixed_position_get  N'ITFFIXEDM',  N'DEMO', NULL"),
          Response::rows({QStringLiteral("data_id")}, {{QStringLiteral("HDR")}}));
    // The sample has 15 characters: HDR at 1 to 3, the date at 4 to 13, AB at 14 and 15.
    db.on(QStringLiteral("interface_fixed_position_get  N'ITFFIXEDM',  N'DEMO',  N'HDR'"),
          Response::row({QStringLiteral("data_name"), QStringLiteral("data_string"), QStringLiteral("data_id_start"),
                         QStringLiteral("value_len")},
                        {QStringLiteral("Header"), QStringLiteral("HDR2026-02-31AB"), 1, 3}));
    db.on(QStringLiteral("interface_fixed_position_get  N'ITFFIXEDD',  N'DEMO',  N'HDR'"),
          Response::rows({QStringLiteral("start_pos"), QStringLiteral("value_len"), QStringLiteral("field_id")},
                         {{4, 10, QStringLiteral("REQ_DATE")}}));
    db.on(QStringLiteral("interface_fixed_position_get  N'ITFFIXEDD',  N'DEMO',  N'HDR',  N'REQ_DATE'"),
          Response::row({QStringLiteral("Field_Name"), QStringLiteral("field_type"), QStringLiteral("start_pos"),
                         QStringLiteral("value_len"), QStringLiteral("field_flag")},
                        {QStringLiteral("Required date"), QStringLiteral("D"), 4, 10, QStringLiteral("K")}));
    open();
    auto* tabs = ctl<TabStrip>(screen, QStringLiteral("tabPage"));
    EXPECT_TRUE(tabs->isEnabled());
    db.clearCalls();
    tabs->Tabs().Item(QStringLiteral("IMPORT"))->setSelected(true);
    EXPECT_EQ(screen->pageKey(), QStringLiteral("IMPORT"));
    // Turning to the page reads only the record types; NULL stands where a record type would be
    // named.
    EXPECT_EQ(db.texts(), QStringList{QStringLiteral("interface_fixed_position_get  N'ITFFIXEDM',  N'DEMO', NULL")});
    click(grid("grdImport"), 1);
    EXPECT_EQ(text("txtDataString")->Text(), QStringLiteral("HDR2026-02-31AB"));
    click(grid("grdImportData"), 1);
    EXPECT_EQ(text("txtFieldName")->Text(), QStringLiteral("Required date"));
    // The field cut from the sample: not a date, so leaving the box warns.
    EXPECT_EQ(text("txtFieldValue")->Text(), QStringLiteral("2026-02-31"));
    ui().clear();
    // The type is checked on leaving the box, not while the value is cut.
    screen->txtStartOrWidth_LostFocus();
    EXPECT_EQ(ui().prompts().value(0).section(u'\r', 0, 0), QStringLiteral("Specified data is not of DATE type)"));

    // The cut as a table (a sample of 15 characters): a field ending on the last
    // character shows it, one running past the end shows nothing.
    struct Cut {
        const char* start;
        const char* width;
        const char* value;
    };
    // Positions count from 1. Start 14 with width 2 ends on 15 and fits; start 15 with width 2
    // would need character 16. A half goes to the even number: 2.5 gives 2 and 3.5 gives 4. Blanks
    // inside a number are skipped, so "1 2" is 12, and "x" gives nothing, the same as start 0.
    for (const Cut& c : {Cut{"1", "3", "HDR"}, Cut{"13", "2", "1A"}, Cut{"14", "2", "AB"}, Cut{"15", "1", "B"},
                         Cut{"15", "2", ""}, Cut{"1", "15", "HDR2026-02-31AB"}, Cut{"0", "3", ""},
                         Cut{"2.5", "2", "DR"}, Cut{"3.5", "1", "2"}, Cut{"1 2", "2", "31"}, Cut{"x", "2", ""}}) {
        text("txtStart")->setText(QString::fromLatin1(c.start));
        text("txtWidth")->setText(QString::fromLatin1(c.width));
        EXPECT_EQ(text("txtFieldValue")->Text(), QString::fromLatin1(c.value)) << c.start << "," << c.width;
    }
    text("txtFieldType")->setText(QStringLiteral("N"));
    // The width is still 2 from the last row of the table, so with start 1 the value is "HD".
    text("txtStart")->setText(QStringLiteral("1"));
    ui().clear();
    screen->txtStartOrWidth_LostFocus();
    EXPECT_EQ(ui().prompts().value(0).section(u'\r', 0, 0), QStringLiteral("Specified data is not of NUMERIC type"));
    // The same value passes with a small n: the type letter is compared in its exact case.
    text("txtFieldType")->setText(QStringLiteral("n"));
    ui().clear();
    screen->txtStartOrWidth_LostFocus();
    EXPECT_TRUE(ui().messages().isEmpty());

    // Save sends the record type with one field.
    text("txtStart")->setText(QStringLiteral("4"));
    // A width that is not a number is sent as null, whereas the start 4 goes out as a bare number.
    text("txtWidth")->setText(QStringLiteral("ten"));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.texts().value(0),
              QStringLiteral("interface_fixed_position_update  N'TORVEKA1',  N'DEMO',  N'1',  N'3',  N'HDR',  N'Header',"
                             "  N'HDR2026-02-31AB',  N'REQ_DATE',  N'Required date',  N'n', 4, null,  N'K',  N'Y'"));
    EXPECT_EQ(db.texts().value(1), QStringLiteral("interface_fixed_position_get  N'ITFFIXEDD',  N'DEMO',  N'HDR'"));
    // Without a field ID nothing is sent; Clear keeps the client.
    text("txtFieldID")->setText(QStringLiteral(" "));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_TRUE(db.texts().isEmpty());
    screen->cmdClear();
    EXPECT_EQ(text("txtDataID")->Text(), QString());
    EXPECT_EQ(grid("grdImport")->Rows(), 1);
    EXPECT_EQ(combo("cboClient")->Text(), QStringLiteral("DEMO"));
}
