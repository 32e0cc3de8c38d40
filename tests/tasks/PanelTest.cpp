// The task panel over the recording database: one task loaded in its "OS" form into the
// fields and Tags (pick and put-away), the client's export switches kept for a task
// without a client, the enabling by product configuration and task kind, the attribute
// pages, and the field rules with the three Confirm ALL rules.

#include "tests/tasks/TaskScreenFixture.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace taskstest;
using namespace controls;

// Adds to the shared task fixture the answers a loaded task asks for, namely the client's two
// export switches, the product description and, on request, the product configuration.
class TaskPanel : public TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        // Answers are matched on how the call text begins, so the longer key lets the two switches
        // of the same procedure be answered differently.
        db.on("generic_sp_get  N'client_master',  N'interface_export_outship'",
              Response::row({"interface_export_outship"}, {"P"}));
        db.on("generic_sp_get  N'client_master',  N'interface_export_inship'",
              Response::row({"interface_export_inship"}, {"N"}));
        db.on("product_description_get", Response::row({"Description"}, {"Instant Noodles"}));
        // Comes last, so that the answers above are in place before the screen makes its first
        // call.
        openScreen();
    }

    // The product configuration answer: serial flag and catch weight.
    void productConfig(const char* serial, const char* catchWeight)
    {
        // Has to be called before the task is loaded, as the enabling is worked out during the
        // load.
        db.on("exec get_product_config",
              Response::row({"Serial_No", "catch_weight_flag"}, {QString::fromLatin1(serial), QString::fromLatin1(catchWeight)}));
    }
};

TEST_F(TaskPanel, APickTaskShowsItsSourcePlaceAndTheWavePick)
{
    loadWorksOrder(QStringLiteral("P"));
    // The load again, as a click on the first row makes it.
    w<FlexGrid>("Grid")->setRow(1);
    screen->Grid_Click();
    // Checks the exact text of the first task read, with N'OS' as the form asked for; value(0)
    // turns a missing call into a failed comparison.
    EXPECT_EQ(db.textsTo("outstanding_tasks_get").value(0), "outstanding_tasks_get  N'WO1',  N'OS', NULL,  N'1',  N'1'");
    EXPECT_EQ(text("txtTaskNo"), "1");
    EXPECT_EQ(text("txtActivity"), "1");
    EXPECT_EQ(text("txtAssignedPallet"), "P0001");
    EXPECT_EQ(text("txtPallet"), "P0099");
    EXPECT_EQ(text("cboItemNo"), "ITEM001");
    EXPECT_EQ(text("txtItemName"), "Instant Noodles");
    EXPECT_EQ(text("txtWholeQty"), "0");
    EXPECT_EQ(text("txtWholeUnit"), "CTN");
    EXPECT_EQ(text("txtLooseQty"), "12");
    // The loaded quantity is kept in the Tag beside the text, and the Confirm ALL rules compare
    // what is typed with it.
    EXPECT_EQ(controls::tag(w("txtLooseQty")), "12");
    EXPECT_EQ(text("txtExpiry"), "30/06/2027");
    EXPECT_EQ(text("txtReceipt"), "01/03/2026");
    EXPECT_EQ(text("txtWeight"), "1.5");
    EXPECT_EQ(text("txtBatch"), "");
    EXPECT_EQ(text("cboSupplier"), "SUP01");
    EXPECT_EQ(text("txtArea"), "R");
    EXPECT_EQ(text("txtWarehouse"), "WH09");
    EXPECT_EQ(text("txtLocation"), "P-01-01");
    EXPECT_EQ(controls::tag(w("txtLocation")), "P-01-01");
    EXPECT_EQ(text("txtOrderNo"), "SO1");
    // The wave has no box of its own; it is shown as the tool tip of the order number.
    EXPECT_EQ(w<TextBox>("txtOrderNo")->ToolTipText(), "WAVE1");
    // The outship switch was answered "P" and is on, the inship switch "N" and is off.
    EXPECT_TRUE(screen->exportOutship());
    EXPECT_FALSE(screen->exportInship());
    EXPECT_TRUE(w<CommandButton>("cmdConfirmALL")->isEnabled());
}

TEST_F(TaskPanel, APutawayTaskShowsItsTargetPlace)
{
    // Emptied first, so that the RC1 checked below can only come from the load.
    setText("txtOrderNo", QString());
    loadWorksOrder(QStringLiteral("S"));
    // A put-away shows the place the goods go to, where the pick above showed WH09 and P-01-01,
    // the place they come from.
    EXPECT_EQ(text("txtWarehouse"), "WH01");
    EXPECT_EQ(text("txtLocation"), "DESP-01");
    EXPECT_EQ(text("txtOrderNo"), "RC1");
    EXPECT_EQ(w<TextBox>("txtOrderNo")->ToolTipText(), "");
}

TEST_F(TaskPanel, ATaskWithoutAClientKeepsTheSwitchesOfThePrevious)
{
    loadWorksOrder(QStringLiteral("P"));
    ASSERT_TRUE(screen->exportOutship());
    db.on("outstanding_tasks_get  N'WO1',  N'OS'", taskRow(QString()));
    // The answer is changed to "N", so if the switch were read again for this task it would turn
    // off and the last checks would fail.
    db.on("generic_sp_get  N'client_master',  N'interface_export_outship'",
          Response::row({"interface_export_outship"}, {"N"}));
    w<FlexGrid>("Grid")->setRow(2);
    screen->Grid_Click();
    // With no client in the task there is nothing to look the switches up by, so they are not
    // asked for; the client box keeps DEMO as well.
    EXPECT_EQ(db.count("generic_sp_get"), 0);
    EXPECT_TRUE(screen->exportOutship());
    EXPECT_EQ(text("cboClient"), "DEMO");
}

TEST_F(TaskPanel, ATaskNoLongerAnsweredStopsAfterItsNumbers)
{
    loadWorksOrder(QStringLiteral("P"));
    // The answer has a column but no row, as when the task is gone by the time it is clicked.
    db.on("outstanding_tasks_get  N'WO1',  N'OS'", Response::rows({"pallet_from"}, {}));
    setText("txtPallet", QStringLiteral("KEPT"));
    w<FlexGrid>("Grid")->setRow(2);
    screen->Grid_Click();
    // The task number is already filled when the empty answer arrives; the boxes after it, such as
    // the pallet, are left as they were.
    EXPECT_EQ(text("txtTaskNo"), "2");
    EXPECT_EQ(text("txtPallet"), "KEPT");
    // The early end has to take the wait cursor down too; a null pointer means that no override is
    // left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The title row loads nothing.
    db.clearCalls();
    w<FlexGrid>("Grid")->setRow(0);
    screen->Grid_Click();
    EXPECT_EQ(db.count("outstanding_tasks_get"), 0);
}

TEST_F(TaskPanel, ProductConfigurationAndKindEnableTheFields)
{
    struct Case {
        const char* kind;
        const char* serial;
        bool serialEnabled;
    };
    const QStringList attributes = {"txtLot", "txtBatch", "txtExpiry", "txtProd", "txtSize", "txtColor", "txtClass",
                                    "txtWeight", "txtHeight", "txtWidth", "txtDepth", "cboGrade", "cboSupplier",
                                    "cboOwner"};
    // The button needs both a serial flag and a fitting kind: "R" opens it for a pick and "T" for
    // a put-away, "N" does not, and "T" does not for kind "R".
    for (const Case& k : {Case{"P", "R", true}, Case{"S", "T", true}, Case{"S", "N", false}, Case{"R", "T", false}}) {
        SCOPED_TRACE(std::string(k.kind) + k.serial);
        productConfig(k.serial, "Y");
        // Clears the panel between cases so that one task's values do not run into the next.
        screen->cmdClear();
        loadWorksOrder(QString::fromLatin1(k.kind));
        EXPECT_FALSE(w<ComboBox>("cboClient")->isEnabled());
        EXPECT_TRUE(w<ComboBox>("cboItemNo")->Locked());
        for (const QString& name : attributes)
            EXPECT_FALSE(controls::findControl(screen, name)->isEnabled()) << name.toStdString();
        EXPECT_TRUE(w<TextBox>("txtCatchWeight")->isEnabled());
        EXPECT_EQ(w<CommandButton>("cmdSerial")->isEnabled(), k.serialEnabled);
    }
    // A count after a pick keeps the states the pick gave.
    productConfig("N", "N");
    // There is no cmdClear before this load. The catch weight box therefore stays open from the
    // loop, although the configuration now answers "N".
    loadWorksOrder(QStringLiteral("I"));
    EXPECT_FALSE(w<ComboBox>("cboClient")->isEnabled());
    EXPECT_FALSE(w<TextBox>("txtLot")->isEnabled());
    EXPECT_TRUE(w<TextBox>("txtCatchWeight")->isEnabled());
}

TEST_F(TaskPanel, TheSerialButtonFirstFollowsTheTaskDescription)
{
    // The serial flag answers "R" (serial-tracked); the configuration says nothing, so the
    // first setting is what stays for a count.
    db.on("serial_flag_check", Response::row({"Serial_No"}, {"R"}));
    db.on("get_tasks_priorities", Response::rows({"Movement", "Task"}, {{"I", "PICKING"}}));
    // The new description is in place before the operator is changed and the works order loaded,
    // so the load works with it. The second half goes back to index 0 for the same reason.
    w<ComboBox>("cboOperator")->setListIndex(1);
    loadWorksOrder(QStringLiteral("I"));
    EXPECT_TRUE(w<CommandButton>("cmdSerial")->isEnabled());
    db.on("get_tasks_priorities", Response::rows({"Movement", "Task"}, {{"I", "Count"}}));
    w<ComboBox>("cboOperator")->setListIndex(0);
    loadWorksOrder(QStringLiteral("I"));
    // Same kind "I" and same serial flag as before; only the description went from PICKING to
    // Count, and the button is closed.
    EXPECT_FALSE(w<CommandButton>("cmdSerial")->isEnabled());
}

TEST_F(TaskPanel, EachTabShowsItsOwnPage)
{
    auto* tabs = w<TabStrip>("tabAttribute");
    const std::pair<const char*, const char*> pages[] = {
        {"PG1", "fraPage1"}, {"PG2", "fraPage2"}, {"REASON", "fraReason"}, {"PHOTO", "fraPhoto"}};
    for (const auto& [key, frame] : pages) {
        selectTab(tabs, key);
        // Every tab is checked against every page, so a page left visible under the new one is
        // found as well.
        for (const auto& [otherKey, other] : pages)
            EXPECT_EQ(w(other)->isVisibleTo(screen), QLatin1String(other) == QLatin1String(frame)) << key << other;
        // None of the four tabs leads to this frame, so it has to stay hidden throughout.
        EXPECT_FALSE(w("fraPage3")->isVisibleTo(screen));
    }
    // Tabs are counted from 1, so REASON is item 3 and PHOTO item 4.
    EXPECT_EQ(tabs->Tabs().Item(3)->Caption(), "Reason");
    EXPECT_EQ(tabs->Tabs().Item(4)->ToolTipText(), "Photo of Product");
}

// The three Confirm ALL rules each decide from their own comparison; the last to run
// wins.
TEST_F(TaskPanel, TheConfirmAllRulesTheQuantityAndTheLocationSet)
{
    loadWorksOrder(QStringLiteral("S"));
    auto* all = w<CommandButton>("cmdConfirmALL");
    auto* qty = w<TextBox>("txtLooseQty");
    // Changing the text compares it letter by letter with the Tag "12", so "12.0" counts as
    // different and closes the button.
    qty->setText(QStringLiteral("12.0"));
    EXPECT_FALSE(all->isEnabled()) << "texts differ";
    // Leaving the box compares as numbers, and 12.0 equals 12. The signal is sent by hand because
    // setText moves no focus.
    emit qty->LostFocus();
    EXPECT_TRUE(all->isEnabled()) << "numbers equal";
    EXPECT_EQ(qty->Text(), "12.0");
    qty->setText(QStringLiteral("10"));
    emit qty->LostFocus();
    EXPECT_FALSE(all->isEnabled());
    auto* location = w<TextBox>("txtLocation");
    location->setText(QStringLiteral("A-01-01-1"));
    EXPECT_FALSE(all->isEnabled());
    location->setText(QStringLiteral("DESP-01"));
    // The quantity still reads 10 against a Tag of 12; the location rule looks at its own Tag
    // alone and opens the button.
    EXPECT_TRUE(all->isEnabled()) << "the last rule wins";
}

TEST_F(TaskPanel, DateNumberAndUpperCaseRules)
{
    loadWorksOrder(QStringLiteral("I"));
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
    };
    // Dates come out as dd/MM/yyyy whatever readable form was typed, unreadable ones are emptied,
    // and a box of blanks is left as it is. Numbers lose their separators and anything after the
    // digits, so "1,250.5kg" gives 1250.5; empty or plain text gives 0.
    const Case cases[] = {
        {"txtExpiry", "31/12/2027", "31/12/2027"}, {"txtExpiry", "2027-12-31", "31/12/2027"},
        {"txtExpiry", "next year", ""},            {"txtExpiry", "   ", "   "},
        {"txtProd", "32/13/2026", ""},             {"txtReceipt", "1 Mar 2026", "01/03/2026"},
        {"txtWeight", "", "0"},                    {"txtWeight", "1,250.5kg", "1250.5"},
        {"txtDepth", "abc", "0"},
    };
    for (const Case& k : cases) {
        auto* box = w<TextBox>(k.box);
        box->setText(QString::fromLatin1(k.typed));
        // These rules run when the box is left, not while its text changes, so the signal has to
        // be sent.
        emit box->LostFocus();
        EXPECT_EQ(box->Text(), k.shown) << k.box << " " << k.typed;
    }
    // Typed letters come out in upper case.
    for (const char* name : {"txtLocation", "txtProd"}) {
        auto* box = w<TextBox>(name);
        box->setText(QString());
        // Real key strokes go to the inner editor, since the rule is about typing. The date box is
        // never left here, so its date rule does not empty "B-01A".
        QTest::keyClicks(box->editor(), "b-01a");
        EXPECT_EQ(box->Text(), "B-01A") << name;
    }
}

// Tab moves through what the operator may change and passes over what he only reads.
TEST_F(TaskPanel, TabPassesOverTheBoxesOnlyRead)
{
    loadWorksOrder(QStringLiteral("S"));
    // Where a box hands its focus to an inner editor, the editor's policy is what counts. The mask
    // tests the Tab bit alone, so a box that can still be clicked into is not reported as a Tab
    // stop.
    auto takesTab = [this](const char* name) {
        QWidget* box = w(name);
        QWidget* editor = box->focusProxy() ? box->focusProxy() : box;
        return (editor->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    };
    for (const char* name : {"txtStatus", "txtOrderNo", "txtTaskNo", "txtActivity", "txtItemName",
                             "txtAssignedPallet", "txtLooseUnit", "txtWarehouse", "txtArea", "txtReceipt"})
        EXPECT_FALSE(takesTab(name)) << name;
    for (const char* name : {"txtPallet", "txtLooseQty", "txtLocation", "txtCheckDigit", "txtRemark"})
        EXPECT_TRUE(takesTab(name)) << name;
}

} // namespace
