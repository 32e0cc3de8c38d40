// The side commands of the task screen over the recording database (what each checks,
// what it hands its pop-up, what it reads back; the value-added lock lifted only by
// recorded services) and the label print pop-up (its template list, the eight report
// parameters, preview and print).

#include "tests/support/RecordingReportRunner.h"
#include "tests/tasks/TaskScreenFixture.h"

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "tasks/frmLabelUtility.h"

void torveka_register_tasks();

namespace taskstest {
namespace {

// Stands in for a pop-up the task screen opens, with every control it fills or reads.
class PopupStandIn : public framework::Dialog {
public:
    explicit PopupStandIn(const QString& name) : Dialog(name, 6000, 4000)
    {
        using namespace controls;
        QList<ControlDecl> decls;
        int top = 0;
        // top grows by 300 before each use, so the boxes lie at 300, 600 and on to 1500 and, being
        // 285 high, do not overlap.
        for (const char* box : {"txtClient", "txtWorksOrder", "txtReference", "txtWarehouse", "txtSalesOrder"})
            decls.append({Kind::TextBox, box, "", 0, double(top += 300), 1000, 285});
        decls.append({Kind::CommandButton, "cmdSelect", "Select", 2000, 0, 1000, 300});
        decls.append({Kind::FlexGrid, "grdZone", "", 2000, 400, 1000, 1000});
        decls.append({Kind::FlexGrid, "grdLocation", "", 2000, 1500, 1000, 1000});
        declareControls(this, decls);
    }
    QString text(const char* name) const { return controls::text(controls::findControl(this, name)); }
    QString tag(const char* name) const { return controls::tag(controls::findControl(this, name)); }
    // Leaves a tag as a user's choice in the pop-up would, for the screen to read once the pop-up
    // has closed.
    void setTagOf(const char* name, const QString& value) { controls::setTag(controls::findControl(this, name), value); }
};

class SideActionsTest : public TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        torveka_register_tasks();
        for (const char* name : {"frmVAService", "frmLocationHelp"}) {
            const QString formName = QString::fromLatin1(name);
            forms::registerForm(formName, [formName] { return new PopupStandIn(formName); });
        }
        openScreen();
    }
    // The next pop-up shown runs `act` while it is up.
    template <class T>
    void onShow(std::function<void(T&)> act)
    {
        // act is copied into the queued callback, which outlives this call. The tests' own lambdas
        // capture locals by reference, so the click must come while those locals still exist.
        ui().queueModal([act](QWidget* w) {
            // The cast is unchecked: T must be the class really shown, or plain QWidget when
            // controls are only looked up by name.
            act(*static_cast<T*>(w));
            return 0;
        });
    }
    void click(const char* button) { controls::ctl<controls::CommandButton>(screen, button)->Click(); }
};

// The fixture sets the pallet suffix to "0" with length 1, so P000001010 loses its last character
// and shows as P00000101.
TEST_F(SideActionsTest, NewPalletShowsTheDrawnNumberWithoutTheSuffix)
{
    struct Case {
        const char* client;
        Response answer;
        const char* shown;
        int calls;
    };
    // An answer of "0" is nothing but the suffix and leaves the box empty. A refused draw leaves
    // the old text, and a blank client stops before the database is asked.
    const Case cases[] = {
        {"DEMO", Response::row({"sqlstatus", "Pallet"}, {0, "P000001010"}), "P00000101", 1},
        {"DEMO", Response::row({"sqlstatus", "Pallet"}, {0, "0"}), "", 1},
        {"DEMO", Response::status(-1, "No series."), "KEEP", 1},
        {"  ", Response::row({"sqlstatus", "Pallet"}, {0, "P000001010"}), "KEEP", 0},
    };
    for (const Case& c : cases) {
        db.clearCalls();
        db.on("exec get_next_pallet_no", c.answer);
        w<controls::ComboBox>("cboClient")->setText(QLatin1String(c.client));
        // The marker tells a box that was left alone from one that was emptied.
        setText("txtPallet", "KEEP");
        screen->cmdNewPallet_Click();
        EXPECT_EQ(text("txtPallet"), QLatin1String(c.shown)) << c.client;
        EXPECT_EQ(db.textsTo("get_next_pallet_no"),
                  c.calls ? QStringList{"exec get_next_pallet_no  N'DEMO', NULL"} : QStringList());
    }
}

TEST_F(SideActionsTest, TheChecksOfEachCommand)
{
    loadWorksOrder("P");
    struct Case {
        const char* command;
        const char* emptied;
        const char* message; // "" for a command that does nothing
    };
    // Each row blanks one field while the others stay as loaded, so the exact message shows which
    // check stopped the command.
    const Case cases[] = {
        {"cmdSerial", "cboClient", "Error! A Work Order/Client must be selected."},
        {"cmdSerial", "txtPallet", "Error! Destination Pallet must be specified."},
        {"cmdSerial", "cboItemNo", "Error! Item must be specified."},
        {"cmdLabelUtility", "txtTaskNo", ""},
        {"cmdPallet", "txtOrderNo", ""},
        {"cmdAlternatePicks", "txtOrderNo", ""},
        {"cmdNewPallet", "cboClient", ""},
    };
    for (const Case& c : cases) {
        // Loaded afresh in each round, because the round before blanked one of the fields.
        loadWorksOrder("P");
        ui().clear();
        // A single space rather than an empty string, so the checks have to treat blanks as
        // nothing.
        setText(c.emptied, " ");
        click(c.command);
        EXPECT_EQ(ui().prompts(), c.message[0] ? QStringList{QString::fromLatin1(c.message)} : QStringList())
            << c.command << " " << c.emptied;
        EXPECT_TRUE(ui().modalWindows().isEmpty()) << c.command;
    }
    // Pallet dimensions come with despatch pallets: said so, not silently nothing.
    loadWorksOrder("P");
    click("cmdPallet");
    // Must stop the test here: first() below may not be called on an empty list.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("This dialog is not available."));
}

TEST_F(SideActionsTest, ValueAddedServicesLiftTheLockOnlyWhenRecorded)
{
    db.on("value_add_activity_get", Response::status(0));
    // The parameter value "Y" for this client switches the lock on.
    db.on("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_PARAMETER',  N'ENFORCE_VASERVICE_ENTRY'",
          Response::row({"param_value"}, {"Y"}));
    loadWorksOrder("P");
    w<controls::ComboBox>("cboClient")->setText("DEMO");
    screen->Set_VA_Service_Controls("DEMO");
    // Without the lock in place at the start, the rounds below would prove nothing.
    ASSERT_FALSE(w("cmdConfirmTask")->isEnabled());

    // Neither status nor works order: refused.
    setText("txtStatus", "");
    w<controls::ComboBox>("cboWoNo")->setText("  ");
    click("cmdVAService");
    EXPECT_EQ(ui().prompts(), QStringList{"Error! Please select a Work Order first."});

    w<controls::ComboBox>("cboWoNo")->setText("WO1");
    // The round without recorded services comes first, since the second one lifts the lock for
    // good.
    for (bool recorded : {false, true}) {
        QStringList seen;
        onShow<PopupStandIn>([&](PopupStandIn& d) {
            seen = {d.text("txtClient"), d.tag("txtClient"), d.text("txtWorksOrder"), d.tag("txtReference")};
            if (recorded)
                d.setTag(QStringLiteral("DONE"));
        });
        click("cmdVAService");
        // The owner travels in the tag of txtClient and the movement kind "P" in the tag of
        // txtReference.
        EXPECT_EQ(seen, (QStringList{"DEMO", text("cboOwner"), "WO1", "P"}));
        // The four controls move together: all stay disabled after the first round and all are
        // enabled after the second.
        for (const char* locked : {"cmdConfirmTask", "cmdConfirmALL", "cmdAlternatePicks", "Grid"})
            EXPECT_EQ(w(locked)->isEnabled(), recorded) << locked;
    }
}

TEST_F(SideActionsTest, LocationLookUpTakesOnlyASelection)
{
    loadWorksOrder("P");
    setText("txtArea", "R");
    for (bool selected : {false, true}) {
        // Put back in each round, so that DESP-01 afterwards means the pop-up's location was not
        // taken.
        setText("txtLocation", "DESP-01");
        QStringList seen;
        onShow<PopupStandIn>([&](PopupStandIn& d) {
            seen = {d.text("txtWarehouse"), d.tag("txtWarehouse"), d.tag("grdZone")};
            // DESP-02 is offered in both rounds; only the tag of cmdSelect, "Y" or "N", decides
            // whether it is used.
            d.setTagOf("grdLocation", "DESP-02");
            d.setTagOf("cmdSelect", selected ? "Y" : "N");
        });
        screen->cmdLocation_Click();
        EXPECT_EQ(seen, (QStringList{text("txtWarehouse"), "DEMO", "R"}));
        EXPECT_EQ(text("txtLocation"), selected ? "DESP-02" : "DESP-01");
    }
}

TEST_F(SideActionsTest, ItemLabelsAndAlternatePicksGetTheTask)
{
    loadWorksOrder("P");
    db.on("client_parameter_list_get", Response::empty());
    QStringList seen;
    // QWidget is enough here, as every control is found by its name in whatever window is shown.
    onShow<QWidget>([&](QWidget& d) {
        auto box = [&](const char* name) { return controls::findControl(&d, QString::fromLatin1(name)); };
        seen = {controls::tag(box("txtOrderNo")), controls::tag(box("Grid")), controls::text(box("txtOrderNo")),
                controls::text(box("txtLineNo")), controls::text(box("txtItemNo")),
                controls::text(box("txtLabelRequired"))};
    });
    click("cmdLabelUtility");
    EXPECT_EQ(seen, (QStringList{"DEMO", "WORKORDER", "WO1", "1~1", "ITEM001", text("txtLooseQty")}));

    db.clearCalls();
    onShow<QWidget>([&](QWidget& d) {
        auto box = [&](const char* name) { return controls::findControl(&d, QString::fromLatin1(name)); };
        seen = {controls::tag(box("txtWONo")), controls::text(box("txtWONo")), controls::text(box("txtTaskNo")),
                controls::tag(box("txtTaskNo")), controls::text(box("txtActivity")),
                controls::tag(box("txtActivity")), controls::text(box("txtItemNo")),
                controls::text(box("txtReqdQty")),
                qobject_cast<controls::TextBox*>(box("txtQty"))->ToolTipText()};
    });
    click("cmdAlternatePicks");
    EXPECT_EQ(seen, (QStringList{"DEMO", "WO1", "1", text("txtWarehouse"), "1", text("txtLocation"), "ITEM001",
                                 text("txtLooseQty"), text("txtLooseUnit")}));
    // Closed either way, the task list is read again.
    EXPECT_EQ(db.textsTo("outstanding_tasks_get").value(0), "outstanding_tasks_get  N'WO1'");
}

// Builds the label pop-up without the task screen, filling by hand the tags and texts the screen
// would hand over.
class LabelUtilityTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        db.on("system_gridtitle_get", layout(3));
        // CARTON has only blanks as its report file, which makes it the row to be left out.
        db.on("client_parameter_list_get",
              Response::rows({"Param_Code", "Param_desc", "param_value"},
                             {{"ITEM_LABEL", "Item label", "Item Label.rpt"},
                              {"CARTON", "Carton label", "  "},
                              {"BIG", "Big label", "Big.rpt"}}));
        dialog = new frmLabelUtility;
        controls::setTag(box("txtOrderNo"), "DEMO");
        controls::setTag(box("Grid"), "WORKORDER");
        controls::setText(box("txtOrderNo"), "WO1");
        controls::setText(box("txtLineNo"), "2~1");
        controls::setText(box("txtItemNo"), "ITEM001");
        controls::setText(box("txtLabelRequired"), "12");
        // The boxes are filled before this point because activating reads the template list for
        // the client held in the tag of txtOrderNo.
        dialog->Load();
        dialog->Form_Activate();
    }
    void TearDown() override
    {
        // The QPointer turns null when the dialog is destroyed, so a dialog already gone is not
        // unloaded again.
        if (dialog)
            dialog->Unload();
        ScreenTest::TearDown();
    }
    QWidget* box(const char* name) const { return controls::findControl(dialog, QString::fromLatin1(name)); }
    controls::FlexGrid* grid() const { return controls::ctl<controls::FlexGrid>(dialog, QStringLiteral("Grid")); }
    void choose(int row)
    {
        // Both ends of the selection are set, so that exactly one row is selected when the handler
        // runs.
        grid()->setRow(row);
        grid()->setRowSel(row);
        dialog->Grid_Click();
    }

    // As a member it exists before SetUp creates the dialog and lasts until after TearDown.
    testsupport::RecordingReportRunner runner;
    QPointer<frmLabelUtility> dialog;
};

TEST_F(LabelUtilityTest, TemplatesPrintWithTheEightParameters)
{
    EXPECT_EQ(db.textsTo("client_parameter_list_get"),
              QStringList{"client_parameter_list_get  N'DEMO', NULL,  N'CLIENT_LABEL'"});
    // One title row plus ITEM_LABEL and BIG makes three.
    ASSERT_EQ(grid()->Rows(), 3); // the template without a report file is not offered
    EXPECT_EQ(grid()->TextMatrix(2, 0), "BIG");
    EXPECT_EQ(controls::ctl<controls::CheckBox>(dialog, QStringLiteral("chkPreview"))->Value(), 1);

    // No row has been chosen yet, so this ends in a prompt and no report is run.
    dialog->cmdPrint_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Select Required Label"});
    EXPECT_TRUE(runner.runs.isEmpty());

    choose(1);
    controls::setText(box("txtPrefix"), "LB");
    dialog->cmdPrint_Click();
    controls::ctl<controls::CheckBox>(dialog, QStringLiteral("chkPreview"))->setValue(0);
    dialog->cmdPrint_Click();
    // After the file name come the eight parameters, the seventh of them empty: hence the two bars
    // between LB and 12. The first run is a preview because the box starts ticked.
    EXPECT_EQ(runner.runs, (QStringList{"preview Item Label.rpt|ITEM_LABEL|DEMO|WORKORDER|WO1|2~1|LB||12",
                                        "print Item Label.rpt|ITEM_LABEL|DEMO|WORKORDER|WO1|2~1|LB||12"}));
    EXPECT_FALSE(dialog->Unloaded()); // it stays open

    // Activated again, the list is read again and the choice stays.
    dialog->Form_Activate();
    // One read from SetUp and one from the second activation.
    EXPECT_EQ(db.count("client_parameter_list_get"), 2);
    EXPECT_EQ(dialog->labelCode(), "ITEM_LABEL");
    EXPECT_EQ(dialog->templateFile(), "Item Label.rpt");
}

TEST_F(LabelUtilityTest, AClientWithoutTemplatesCannotPrint)
{
    // SetUp has already listed two templates, so activating again must also clear those rows.
    db.on("client_parameter_list_get", Response::empty());
    dialog->Form_Activate();
    EXPECT_EQ(grid()->Rows(), 1);
    // With only the title row left, a click chooses nothing and printing gives the same prompt as
    // with no choice made.
    dialog->Grid_Click();
    dialog->cmdPrint_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Select Required Label"});
}

} // namespace
} // namespace taskstest
