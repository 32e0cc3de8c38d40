// The look-up request, the generic look-up drivers and the master-data look-ups, run
// against the scripted look-up window.

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Lookup.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/DatabaseAccess.h"
#include "framework/SqlText.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using controls::ComboBox;
using controls::FlexGrid;
using controls::Label;
using controls::TextBox;
using testsupport::RecordingDatabase;
using testsupport::Response;

// One shared script for all look-ups: a test queues the window's answer before it makes the call,
// because the window opens and closes inside that call.
testsupport::ScriptedLookups& lookups()
{
    return testsupport::scriptedLookups();
}

QStringList itemsOf(const ComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.ListCount(); ++i)
        out << combo.List(i);
    return out;
}

// A form with three fields in tab order; the look-ups work on `field`.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lookups().install();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        // The user ID comes back in the recorded server calls, and the user group as element 3 of
        // several search lists, so the expected texts below depend on these two values.
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
        g_oLogin->setAccessLvl(50);
        form.resize(600, 300);
        // The order of creation is the tab order: a Tab from `field` lands on `combo`, and one
        // from `combo` on `after`. Reordering these lines breaks the focus checks.
        before = new TextBox(&form);
        field = new TextBox(&form);
        combo = new ComboBox(&form, 0);
        after = new TextBox(&form);
        name = new TextBox(&form);
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // Lets the queued Tab keystroke run; answers the control that then holds the focus.
    QWidget* focusAfterEvents()
    {
        QCoreApplication::processEvents();
        // The focus may sit in a widget inside a control; this maps it to the control itself, so
        // that it can be compared with the fixture's pointers.
        return controls::controlOf(form.focusWidget());
    }

    // Parent of the controls below and their owner, so the raw pointers are never deleted here.
    QWidget form;
    TextBox* before = nullptr;
    TextBox* field = nullptr;
    ComboBox* combo = nullptr;
    TextBox* after = nullptr;
    TextBox* name = nullptr;
    RecordingDatabase db;
};

// ---- Popup_Help -----------------------------------------------------------------------

// Popup_Help hands the request to the window and the window's answers to the caller,
// whatever they are: what the window answers (the search value echoed, the country rule)
// is the look-up window's own, tested with it in tests/lookups.
TEST_F(LookupTest, PopupHelpHandsOverTheRequestAndTakesTheWindowsAnswers)
{
    // Puts the kind of look-up in element 0 and leaves the others empty for the caller to fill.
    QStringList search = framework::newSearchList("CLIENT");
    search[1] = "AB%";
    search[2] = "GROUP";
    search[3] = "SYSADMIN";
    QStringList result = framework::newResultList();
    // Each variable starts with a text of its own, so that a value left alone or swapped with
    // another shows up in the checks.
    QString client = "c", second = "s", first = "f";
    lookups().queueAnswer([](testsupport::ScriptedLookupWindow& window) {
        window.fill({{"ABC", "Abc Trading", "MY"}, {"ABD", "Abd Foods", "SG"}});
        // Row 0 holds the headings, so row 2 is the second data row, "ABD".
        window.Grid()->setRow(2);
        window.ReturnStatus = "SELECT";
        // These answers differ from the grid's cells on purpose: the three strings must come from
        // the window's Return members, while the result list comes from the current row.
        window.ReturnClientCode = "client answer";
        window.ReturnCustCode = "second answer";
        window.ReturnOrderNo = "first answer";
    });

    EXPECT_TRUE(Popup_Help(search, result, client, second, first));

    const auto request = lookups().lastRequest();
    EXPECT_EQ(request.searchOption, search);
    EXPECT_EQ(request.searchOrderNo, "GROUP");
    EXPECT_EQ(request.searchStatus, "SYSADMIN");
    EXPECT_EQ(client, "client answer");
    EXPECT_EQ(second, "second answer");
    EXPECT_EQ(first, "first answer");
    // The row has three cells, so the fourth element keeps its empty text, and the list keeps its
    // full length.
    EXPECT_EQ(result.mid(0, 4), (QStringList{"ABD", "Abd Foods", "SG", ""})) << "every cell of the current row";
    EXPECT_EQ(result.size(), framework::kLookupResultCount);
    EXPECT_EQ(testsupport::ScriptedLookupWindow::liveCount(), 0) << "the window is unloaded";
}

TEST_F(LookupTest, PopupHelpCancelKeepsTheCallersValues)
{
    QStringList result = framework::newResultList();
    result[0] = "kept";
    QString client = "c", second = "s", first = "f";
    // The cancelled window does list a row, which shows that the cancel decides and not an empty
    // grid.
    lookups().queueCancel({{"X", "Y"}});

    EXPECT_FALSE(Popup_Help(framework::newSearchList("ITEM"), result, client, second, first));
    EXPECT_EQ(client, "c");
    EXPECT_EQ(second, "s");
    EXPECT_EQ(first, "f");
    EXPECT_EQ(result[0], "kept");
    EXPECT_EQ(testsupport::ScriptedLookupWindow::liveCount(), 0);
}

TEST_F(LookupTest, PopupHelpOneColumnListFillsElementZeroOnly)
{
    QStringList result = framework::newResultList();
    result[1] = "old";
    // The two leftovers end differently: `second` is overwritten by the window's empty answer,
    // while result[1] stays "old" because the row has no second cell to copy.
    QString client, second = "old", first;
    lookups().queueRow({"EA"});

    EXPECT_TRUE(Popup_Help(framework::newSearchList("ITEM_UOM"), result, client, second, first));
    EXPECT_EQ(first, "EA");
    EXPECT_EQ(second, "");
    EXPECT_EQ(result[0], "EA");
    EXPECT_EQ(result[1], "old");
}

TEST_F(LookupTest, PopupHelpUsesANewWindowForEveryLookUp)
{
    // The same variables serve both calls, so `first` still holds "DEMO" when the second look-up
    // starts; only an overwrite with the empty answer makes the later checks pass.
    QStringList result = framework::newResultList();
    QString client, second, first;
    QStringList search = framework::newSearchList("CLIENT");
    search[1] = "DEMO";
    lookups().queueRow({"DEMO", "Demo"});
    ASSERT_TRUE(Popup_Help(search, result, client, second, first));

    // The second window answers a choice without filling anything: nothing of the
    // first look-up may show through.
    lookups().queueAnswer([](testsupport::ScriptedLookupWindow& w) { w.ReturnStatus = "SELECT"; });
    EXPECT_TRUE(Popup_Help(framework::newSearchList("CLIENT"), result, client, second, first))
        << "any answer but CANCEL counts as a choice";
    EXPECT_EQ(client, "");
    EXPECT_EQ(first, "");
    EXPECT_EQ(lookups().requests().size(), 2);
    EXPECT_EQ(lookups().requests().at(1).value(1), "");
}

TEST_F(LookupTest, PopupHelpWithoutALookUpWindowSaysSoAndChoosesNothing)
{
    // A program without the look-ups subsystem: no factory gives a look-up window.
    forms::registerForm("frmPopupHelp", [] { return static_cast<QWidget*>(nullptr); });
    // The factory registered above returns null, so Popup_Help has to tell the user and answer
    // false before it touches any of the caller's values.
    QStringList result = framework::newResultList();
    QString client = "c", second, first = "f";
    EXPECT_FALSE(Popup_Help(framework::newSearchList("CLIENT"), result, client, second, first));
    EXPECT_EQ(first, "f");
    EXPECT_EQ(testsupport::scriptedUi().messages().size(), 1);

    // A form of that name that is not a look-up window is not used either.
    forms::registerForm("frmPopupHelp", [] { return new QWidget; });
    EXPECT_FALSE(Popup_Help(framework::newSearchList("CLIENT"), result, client, second, first));
    // The messages add up over the two calls, so 2 means one more for this refusal.
    EXPECT_EQ(testsupport::scriptedUi().messages().size(), 2);
}

// ---- Popup_Help_Ex, Popup_Help_List ---------------------------------------------------

TEST_F(LookupTest, PopupHelpExLeavesTheComboWithTheChosenCodeAloneAndTabs)
{
    // Ten old items make sure that the whole list goes, not just its first or selected entry.
    for (int i = 0; i < 10; ++i)
        combo->AddItem(QStringLiteral("OLD%1").arg(i));
    combo->SetFocus();
    lookups().queueRow({"GR-A", "Grade A"});

    // The braced values fill the search list from element 1 on: "GRADE" becomes element 1, the
    // empty text element 2 and "SYSADMIN" element 3. The chosen code is put into the combo box
    // itself, and the returned text is empty.
    EXPECT_EQ(Popup_Help_Ex("PARAMETER", combo, {"GRADE", "", "SYSADMIN"}), "");
    EXPECT_EQ(itemsOf(*combo), QStringList{"GR-A"});
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_EQ(focusAfterEvents(), after);

    QStringList expected = framework::newSearchList("PARAMETER");
    expected[1] = "GRADE";
    expected[3] = "SYSADMIN";
    EXPECT_EQ(lookups().lastRequest().searchOption, expected);
}

// A look-up run by a combo box's drop-down answers for that box: the box's own list,
// which opens after the handler, is shut again so that the answer shows. After a
// cancelled look-up the list opens as it always does.
TEST_F(LookupTest, AComboAnsweredByItsDropDownsLookUpKeepsItsListShut)
{
    combo->AddItem(QStringLiteral("OLD"));
    // The look-up runs inside showPopup(), through the DropDown signal, as it does when a user
    // opens the list.
    QObject::connect(combo, &ComboBox::DropDown, combo,
                     [this] { Popup_Help_Ex("PARAMETER", combo, {"GRADE", "", "SYSADMIN"}); });
    const auto listShown = [this] {
        // Pending events run first, so that the answer describes the list after everything queued
        // by the look-up has been done.
        QCoreApplication::processEvents();
        return combo->view()->window()->isVisible();
    };

    lookups().queueRow({"GR-A", "Grade A"});
    combo->showPopup();
    EXPECT_FALSE(listShown()) << "the list covers the answer";
    EXPECT_EQ(combo->Text(), "GR-A");

    lookups().queueCancel({{"GR-A", "Grade A"}});
    combo->showPopup();
    EXPECT_TRUE(listShown());
    // Shuts the list by hand, since the cancelled look-up left it open; the check after it also
    // proves that listShown can answer false.
    combo->hidePopup();
    EXPECT_FALSE(listShown());
}

TEST_F(LookupTest, PopupHelpExAddsANewCodeToAGridOnce)
{
    FlexGrid grid(&form);
    grid.setCols(2);
    grid.setRows(1);
    // The tab separates the cells: "LOC1" goes to column 0, where codes are looked for, and "x" to
    // column 1. The grid then has a heading row and one data row.
    grid.AddItem("LOC1\tx");
    grid.setFixedRows(1);

    lookups().queueRow({"LOC1"});
    Popup_Help_Ex("LOCATION", &grid);
    EXPECT_EQ(grid.Rows(), 2) << "a listed code adds nothing";

    lookups().queueRow({"LOC2"});
    Popup_Help_Ex("LOCATION", &grid);
    ASSERT_EQ(grid.Rows(), 3);
    // The new code becomes the last row, with only column 0 filled.
    EXPECT_EQ(grid.TextMatrix(2, 0), "LOC2");
    EXPECT_EQ(grid.TextMatrix(2, 1), "");

    lookups().queueRow({"  "});
    Popup_Help_Ex("LOCATION", &grid);
    EXPECT_EQ(grid.Rows(), 3) << "a blank code adds nothing";

    // A grid without a heading row: adding a code takes it from one row to two, and its first row
    // becomes fixed, so that the old blank row serves as the heading.
    FlexGrid empty(&form);
    empty.setCols(1);
    empty.setRows(1);
    empty.setFixedRows(0);
    lookups().queueRow({"LOC9"});
    Popup_Help_Ex("LOCATION", &empty);
    EXPECT_EQ(empty.Rows(), 2);
    EXPECT_EQ(empty.FixedRows(), 1);
}

TEST_F(LookupTest, PopupHelpExWritesTheDefaultValueOfOtherControls)
{
    // The kind of the target decides where the code goes: the caption of a label, the text of a
    // text box.
    Label label(&form);
    lookups().queueRow({"CODE1", "Name"});
    Popup_Help_Ex("ENTITY", &label);
    EXPECT_EQ(label.Caption(), "CODE1");

    lookups().queueRow({"CODE2", "Name"});
    Popup_Help_Ex("ENTITY", field);
    EXPECT_EQ(field->Text(), "CODE2");
}

TEST_F(LookupTest, PopupHelpExCancelFocusesAnEnabledFieldOnly)
{
    before->SetFocus();
    // A disabled field cannot take the focus, so after the cancel it stays on `before`; once the
    // field is enabled, the same cancel moves it there.
    field->setEnabled(false);
    lookups().queueCancel();
    Popup_Help_Ex("ENTITY", field);
    EXPECT_EQ(focusAfterEvents(), before);

    field->setEnabled(true);
    lookups().queueCancel();
    Popup_Help_Ex("ENTITY", field);
    EXPECT_EQ(focusAfterEvents(), field);
}

struct PatternCase {
    const char* typed;
    const char* sent;
};

// Readable in the test list and in failure messages.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << "typed [" << c.typed << "]"; }

// LookupTest is already a Google Test fixture, so the parameter comes from the bare interface;
// TestWithParam would bring in a second Test base.
class PopupHelpListPatternTest : public LookupTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PopupHelpListPatternTest, SendsTheTypedTextAsAPattern)
{
    lookups().queueCancel();
    // The null pointer between "v3" and "v4" is the control for the name and takes no place in the
    // request: "v3" becomes element 3 and "v4" element 4.
    Popup_Help_List("WAREHOUSE", field, "DEMO", GetParam().typed, "v3", nullptr, "v4", "v5", "v6");
    const auto request = lookups().lastRequest();
    EXPECT_EQ(request.searchOption.mid(0, 8),
              (QStringList{"WAREHOUSE", "DEMO", GetParam().sent, "v3", "v4", "v5", "v6", ""}));
}

// A percent sign is added at the end only if the text has none anywhere, so "A%B" goes unchanged
// and an empty text becomes "%". Nothing is trimmed: " AB " keeps its last blank before the added
// sign.
INSTANTIATE_TEST_SUITE_P(Patterns, PopupHelpListPatternTest,
                         ::testing::Values(PatternCase{"AB", "AB%"}, PatternCase{"%", "%"},
                                           PatternCase{"", "%"}, PatternCase{"A%B", "A%B"},
                                           PatternCase{" AB ", " AB %"}));

TEST_F(LookupTest, PopupHelpListPutsCodeAndNameAndTabs)
{
    // The Tab starts from the focused control, so the field must hold the focus for the combo box
    // to be the next one.
    field->SetFocus();
    lookups().queueRow({"WH01", "Main Warehouse"});
    Popup_Help_List("WAREHOUSE", field, "", "W", "", name);
    EXPECT_EQ(field->Text(), "WH01");
    EXPECT_EQ(name->Text(), "Main Warehouse");
    EXPECT_EQ(focusAfterEvents(), combo);
}

TEST_F(LookupTest, PopupHelpListCancelEmptiesAndFocusesTheFieldButNotTheName)
{
    field->setText("WX");
    name->setText("old name");
    // The focus starts elsewhere, so that the check below can see the cancel bring it to the
    // field.
    before->SetFocus();
    lookups().queueCancel();
    Popup_Help_List("WAREHOUSE", field, "", "WX", "", name);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(name->Text(), "old name");
    EXPECT_EQ(focusAfterEvents(), field);

    combo->AddItem("A");
    combo->setListIndex(0);
    // For a combo box, emptying means both the list and the text. A label, further down, keeps its
    // caption after the same cancel.
    lookups().queueCancel();
    Popup_Help_List("WAREHOUSE", combo, "", "A", "");
    EXPECT_EQ(combo->ListCount(), 0);
    EXPECT_EQ(combo->Text(), "");

    Label label(&form);
    label.setCaption("keep");
    lookups().queueCancel();
    Popup_Help_List("WAREHOUSE", &label, "", "", "");
    EXPECT_EQ(label.Caption(), "keep");
}

// ---- Popup_Help_Array -----------------------------------------------------------------

TEST_F(LookupTest, PopupHelpArraySelectsACodeTheComboListsWithoutTab)
{
    combo->AddItem("PO1");
    combo->AddItem("PO2");
    combo->AddItem("PO3");
    combo->SetFocus();
    // `value` works both ways: "PO" goes out as the search text, without an added percent sign,
    // and the chosen "PO2" comes back in it.
    QString client = "DEMO", value = "PO";
    lookups().queueRow({"PO2", "ref"});

    Popup_Help_Array(combo, "PURCHASE", client, value, "DATA ENTRY");

    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"PURCHASE", "DEMO", "PO", "DATA ENTRY"}))
        << "the value goes as typed";
    EXPECT_EQ(value, "PO2");
    EXPECT_EQ(client, "DEMO");
    EXPECT_EQ(itemsOf(*combo), (QStringList{"PO1", "PO2", "PO3"}));
    // "PO2" is already listed at row 1, so that row is selected and the list is left whole.
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(focusAfterEvents(), combo) << "no Tab";
}

TEST_F(LookupTest, PopupHelpArrayPutsANewCodeAloneAndTabs)
{
    combo->AddItem("PO1");
    combo->SetFocus();
    QString client = "DEMO", value;
    // "PO9" is not in the list, so it replaces all items and the focus moves on. The Tab therefore
    // depends on whether the code was listed.
    lookups().queueRow({"PO9"});
    Popup_Help_Array(combo, "PURCHASE", client, value);
    EXPECT_EQ(itemsOf(*combo), QStringList{"PO9"});
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_EQ(focusAfterEvents(), after);

    field->SetFocus();
    lookups().queueRow({"PO7"});
    Popup_Help_Array(field, "PURCHASE", client, value);
    EXPECT_EQ(field->Text(), "PO7");
    EXPECT_EQ(focusAfterEvents(), field) << "no Tab for other controls";
}

TEST_F(LookupTest, PopupHelpArrayCancelEmptiesTheTargetAndKeepsTheValues)
{
    combo->AddItem("PO1");
    field->setText("PO1");
    QString client = "DEMO", value = "PO1";
    // The two sides part on a cancel: the control on the form is emptied, but the caller's
    // `client` and `value` keep what they held.
    lookups().queueCancel();
    Popup_Help_Array(combo, "PURCHASE", client, value);
    lookups().queueCancel();
    Popup_Help_Array(field, "PURCHASE", client, value);
    EXPECT_EQ(combo->ListCount(), 0);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(client, "DEMO");
    EXPECT_EQ(value, "PO1");
}

// ---- Popup_Help_Fill ------------------------------------------------------------------

TEST_F(LookupTest, PopupHelpFillSpreadsTheRowByTheTag)
{
    // These controls live on the stack and are destroyed before the fixture's form, and a
    // destroyed child leaves its parent, so the form does not delete them again.
    TextBox code(&form), text(&form), tagBox(&form), remark(&form);
    ComboBox uom(&form, 2);
    code.setText("WO1");
    // The cells are used by position: 0 is the code, 2 the text, 3 the tag, 5 the unit, and 3 and
    // 4 together make "S - Storage". The remark comes from cell 8 or cell 6, depending on the tag.
    const QStringList row{"WO100", "c1", "Task text", "S", "Storage", "CTN", "r6", "c7", "r8"};

    lookups().queueRow(row);
    // The code box is read before it is written: its "WO1" goes out as element 4, after the three
    // plain values.
    EXPECT_TRUE(Popup_Help_Fill("WHSETASKOS", &code, &text, &tagBox, &uom, &remark, "OP1", "DEMO", "MOVE"));
    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 5),
              (QStringList{"WHSETASKOS", "OP1", "DEMO", "MOVE", "WO1"}));
    EXPECT_EQ(code.Text(), "WO100");
    EXPECT_EQ(text.Text(), "Task text");
    EXPECT_EQ(tagBox.Tag(), "S");
    EXPECT_EQ(tagBox.Text(), "S - Storage");
    EXPECT_EQ(itemsOf(uom), QStringList{"CTN"});
    EXPECT_EQ(remark.Text(), "r8");

    QStringList lower = row;
    // Only the letter case of the tag changes, and the remark now comes from cell 6 instead of
    // cell 8: the comparison is exact.
    lower[3] = "s";
    lookups().queueRow(lower);
    EXPECT_TRUE(Popup_Help_Fill("WHSETASKOS", &code, &text, &tagBox, &uom, &remark, "", "", ""));
    EXPECT_EQ(remark.Text(), "r6");

    lookups().queueCancel();
    code.setText("typed");
    // A cancel leaves every target as it was, unlike Popup_Help_Array, which empties its control.
    EXPECT_FALSE(Popup_Help_Fill("WHSETASKOS", &code, &text, &tagBox, &uom, &remark, "", "", ""));
    EXPECT_EQ(code.Text(), "typed");
    EXPECT_EQ(remark.Text(), "r6");
}

// ---- Parameter_Help -------------------------------------------------------------------

TEST_F(LookupTest, ParameterHelpDescribesWhatTheFieldHolds)
{
    db.on("get_parameters", Response::row({"Param_Code", "Param_desc"}, {"SEA", "Sea freight"}));
    field->setText("S");
    lookups().queueRow({"SEA", "Sea freight"});
    Parameter_Help("SHIP MODE", field, name);
    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 6),
              (QStringList{"PARAMETER", "SHIP MODE", "S", "SYSADMIN", "", ""}));
    EXPECT_EQ(field->Text(), "SEA");
    EXPECT_EQ(name->Text(), "Sea freight");
    // The description is read from the server for the code now in the field. The recorded text is
    // compared character by character, so the double blanks count too.
    EXPECT_EQ(db.lastText(), "get_parameters  N'SHIP MODE',  N'SEA'");

    // Cancelled: the name still follows the field.
    db.clearCalls();
    lookups().queueCancel();
    Parameter_Help("SHIP MODE", field, name);
    EXPECT_EQ(db.lastText(), "get_parameters  N'SHIP MODE',  N'SEA'");

    // The name box still shows "Sea freight" from the calls before, so the empty text at the end
    // proves that it was cleared.
    field->setText("");
    lookups().queueCancel();
    Parameter_Help("SHIP MODE", field, name);
    EXPECT_EQ(name->Text(), "") << "an empty field has no description";
}

// ---- master-data look-ups ---------------------------------------------------------------

TEST_F(LookupTest, ClientHelpTrimsThePatternAndRemembersTheChoice)
{
    // The scripted answer to the warehouse call, which Client_Help makes after a choice and stores
    // in g_sClientWarehouse.
    db.on("get_client_warehouse", Response::row({"Warehouse"}, {"WH01"}));
    field->SetFocus();
    QString client = "  DE ";
    lookups().queueRow({"DEMO", "Demo Trading Co"});

    Client_Help(field, client, "CODE", name, true);

    // "  DE " is trimmed to "DE" before the percent sign is added, and the last argument, a bool,
    // goes out as the word "True" or "False".
    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 7),
              (QStringList{"CLIENT", "DE%", "GROUP", "SYSADMIN", "CODE", "True", ""}));
    EXPECT_EQ(client, "DEMO");
    EXPECT_EQ(field->Text(), "DEMO");
    EXPECT_EQ(name->Text(), "Demo Trading Co");
    EXPECT_EQ(g_sCurrentClient, "DEMO");
    EXPECT_EQ(g_sClientWarehouse, "WH01");
    // The order matters here: the client is recorded as the last one used before its warehouse is
    // asked for.
    EXPECT_EQ(db.texts(), (QStringList{
                              "last_entity_accessed_update  N'LAST_CLIENT_ACCESSED',  N'DEMO',  N'ADMIN'",
                              "get_client_warehouse  N'DEMO'"}));
    EXPECT_EQ(focusAfterEvents(), combo);

    // The text already holds a percent sign, so it is only trimmed and none is added.
    QString typed = " D%M ";
    lookups().queueCancel();
    Client_Help(field, typed, "CODE", nullptr, false);
    EXPECT_EQ(lookups().lastRequest().value(1), "D%M");
    EXPECT_EQ(lookups().lastRequest().value(5), "False");
}

TEST_F(LookupTest, ClientHelpAllClientsKeepsTheCurrentClient)
{
    g_sCurrentClient = "ACME";
    QString client;
    // "All Clients" is shown in the field but never becomes the current client; the record and the
    // warehouse call go on with "ACME".
    lookups().queueRow({"All Clients", "All Clients"});
    Client_Help(field, client, "CODE", nullptr, true);
    EXPECT_EQ(field->Text(), "All Clients");
    EXPECT_EQ(g_sCurrentClient, "ACME");
    EXPECT_EQ(db.texts(), (QStringList{
                              "last_entity_accessed_update  N'LAST_CLIENT_ACCESSED',  N'ACME',  N'ADMIN'",
                              "get_client_warehouse  N'ACME'"}));

    g_sCurrentClient.clear();
    db.clearCalls();
    lookups().queueRow({"All Clients", "All Clients"});
    // With no current client there is nothing to record, so that call is left out.
    Client_Help(field, client, "CODE", nullptr, true);
    EXPECT_EQ(db.count("last_entity_accessed_update"), 0);
}

TEST_F(LookupTest, ClientHelpCancelRestoresTheCurrentClient)
{
    db.on("client_master_field_get", Response::row({"data_string"}, {"Acme Consumer Goods"}));
    g_sCurrentClient = "ACME";
    combo->AddItem("OTHER");
    QString client = "X";
    lookups().queueCancel();
    Client_Help(combo, client, "CODE", name);
    lookups().queueCancel();
    Client_Help(combo, client, "CODE", name);
    // Each cancel puts the current client in as the first item and selects it, without looking
    // whether it is listed: one "OTHER" and two cancels give three items.
    EXPECT_EQ(itemsOf(*combo), (QStringList{"ACME", "ACME", "OTHER"}));
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_EQ(client, "X");
    EXPECT_EQ(name->Text(), "Acme Consumer Goods");
    EXPECT_EQ(db.count("last_entity_accessed_update"), 0);

    // No current client: the field is emptied and the warehouse is the server's answer
    // for an empty client.
    g_sCurrentClient.clear();
    field->setText("typed");
    // An answer with no rows empties the warehouse: "WH09", set just below, must not outlive the
    // client it belonged to.
    db.on("get_client_warehouse", Response::rows({"Warehouse"}, {}));
    g_sClientWarehouse = "WH09";
    lookups().queueCancel();
    Client_Help(field, client, "CODE");
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(g_sClientWarehouse, "");
}

TEST_F(LookupTest, CompanyHelpRemembersTheCompanyAndItsCallText)
{
    QString company = "TOR";
    lookups().queueRow({"TORVEKA", "Torveka Logistics"});
    Company_Help(field, company, name);
    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"COMPANY", "TOR%", "GROUP", "SYSADMIN"}));
    EXPECT_EQ(company, "TORVEKA");
    EXPECT_EQ(field->Text(), "TORVEKA");
    EXPECT_EQ(name->Text(), "Torveka Logistics");
    EXPECT_EQ(g_sCurrentCompany, "TORVEKA");
    // g_sLastSQL keeps the text of the recording call, and the next check shows that this was the
    // only call made.
    EXPECT_EQ(g_sLastSQL, "last_entity_accessed_update  N'LAST_COMPANY_ACCESSED',  N'TORVEKA',  N'ADMIN'");
    EXPECT_EQ(db.texts(), QStringList{g_sLastSQL});

    db.clearCalls();
    // A blank company is still taken as the current one; only the record on the server is skipped.
    // The later cancel changes neither the company nor the name.
    lookups().queueRow({" ", "Blank"});
    Company_Help(field, company, nullptr);
    EXPECT_EQ(g_sCurrentCompany, " ");
    EXPECT_TRUE(db.texts().isEmpty()) << "a blank company is not recorded";

    lookups().queueCancel();
    Company_Help(field, company, name);
    EXPECT_EQ(g_sCurrentCompany, " ");
    EXPECT_EQ(name->Text(), "Torveka Logistics");
}

TEST_F(LookupTest, CompanyClientHelpLeavesTheCurrentClientAlone)
{
    g_sCurrentClient = "ACME";
    QString client = "DE";
    lookups().queueRow({"DEMO", "Demo Trading Co"});
    Company_Client_Help(combo, "TORVEKA", client, name);
    // The client text goes out as typed, "DE" and not "DE%", and the company takes the place that
    // Client_Help gives to the pattern.
    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"COMPANY CLIENT", "TORVEKA", "DE", "SYSADMIN"}));
    EXPECT_EQ(client, "DEMO");
    EXPECT_EQ(combo->Text(), "DEMO");
    EXPECT_EQ(name->Text(), "Demo Trading Co");
    EXPECT_EQ(g_sCurrentClient, "ACME");
}

TEST_F(LookupTest, CustomerAndItemHelpRefuseAnEmptyClient)
{
    // Item_Help writes the chosen item back through this argument, so it needs a variable;
    // Customer_Help takes its search text as a plain value.
    QString item = "IT";
    Customer_Help(field, "", "C", "CODE");
    Item_Help(field, "", item, "M2", "ACTIVE");
    EXPECT_TRUE(lookups().requests().isEmpty());
    ASSERT_EQ(testsupport::scriptedUi().messages().size(), 2);
    EXPECT_EQ(testsupport::scriptedUi().messages().first().prompt, "Please specify client code");
    EXPECT_EQ(testsupport::scriptedUi().messages().first().style, platform::vbInformation);

    // Only a truly empty client is refused. One blank passes the check, a window does open, and so
    // an answer must be waiting for it.
    lookups().queueCancel();
    Customer_Help(field, " ", "C", "CODE");
    EXPECT_EQ(lookups().requests().size(), 1) << "a client of one blank opens the window";
}

TEST_F(LookupTest, CustomerHelpPutsTheCodeAndFocusesOnCancel)
{
    combo->AddItem("OLD");
    lookups().queueRow({"CUST03", "Northern Distributors"});
    Customer_Help(combo, "DEMO", "CU", "NAME", name);
    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"CUSTOMER", "DEMO", "CU%", "NAME"}));
    EXPECT_EQ(itemsOf(*combo), QStringList{"CUST03"});
    EXPECT_EQ(name->Text(), "Northern Distributors");

    // Moving the focus away first lets the check see that the cancel brings it back to the field.
    before->SetFocus();
    lookups().queueCancel();
    Customer_Help(field, "DEMO", "", "CODE");
    EXPECT_EQ(focusAfterEvents(), field);
}

TEST_F(LookupTest, ItemHelpTakesTheItemAndKeepsItOnCancel)
{
    QString item = "ITEM";
    lookups().queueRow({"ITEM003", "Basmati Rice 5kg"});
    // The optional last argument becomes element 5 of the request, and the item's own text,
    // "ITEM", is the pattern in element 2.
    Item_Help(field, "DEMO", item, "M2", "ACTIVE", name, "SO1");
    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 6),
              (QStringList{"ITEM", "DEMO", "ITEM%", "M2", "ACTIVE", "SO1"}));
    EXPECT_EQ(item, "ITEM003");
    EXPECT_EQ(field->Text(), "ITEM003");
    EXPECT_EQ(name->Text(), "Basmati Rice 5kg");

    lookups().queueCancel();
    Item_Help(field, "DEMO", item, "M2", "ACTIVE", name);
    EXPECT_EQ(item, "ITEM003");
    EXPECT_EQ(field->Text(), "ITEM003");
}

TEST_F(LookupTest, SupplierHelpFocusesOnCancelOnlyWhenEnabled)
{
    lookups().queueRow({"SUP02", "Pacific Packaging"});
    Supplier_Help(field, "DEMO", "S", "APPROVED", name);
    EXPECT_EQ(lookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"SUPPLIER", "DEMO", "S%", "APPROVED"}));
    EXPECT_EQ(field->Text(), "SUP02");
    // Runs whatever the choice has queued; a keystroke left over would otherwise arrive after the
    // next focus change and spoil the check below.
    focusAfterEvents();

    before->SetFocus();
    field->setEnabled(false);
    lookups().queueCancel();
    Supplier_Help(field, "DEMO", "", "APPROVED");
    EXPECT_EQ(focusAfterEvents(), before);
}

TEST_F(LookupTest, ShowCurrentClientFillsOnlyAnEmptyField)
{
    db.on("client_master_field_get", Response::row({"data_string"}, {"Demo Trading Co"}));
    // One blank counts as filled, because the field is compared without trimming; only the combo
    // box, which is truly empty, receives "DEMO".
    field->setText(" ");
    g_sCurrentClient = "DEMO";
    Show_Current_Client(field, name);
    EXPECT_EQ(field->Text(), " ");

    Show_Current_Client(combo, name);
    EXPECT_EQ(itemsOf(*combo), QStringList{"DEMO"});
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_EQ(name->Text(), "Demo Trading Co");

    g_sCurrentClient.clear();
    TextBox empty(&form);
    Show_Current_Client(&empty, nullptr);
    EXPECT_EQ(empty.Text(), "");
}

TEST_F(LookupTest, ShowCurrentCompanyOverwritesTheField)
{
    db.on("acc_company_get", Response::row({"company_name"}, {"Torveka Logistics"}));
    field->setText("OTHER");
    // A current client alone must not matter: the field changes only once g_sCurrentCompany is
    // set, and then it is overwritten although it is filled.
    g_sCurrentClient = "DEMO";
    Show_Current_Company(field, name);
    EXPECT_EQ(field->Text(), "OTHER") << "no current company: nothing changes";

    g_sCurrentCompany = "TORVEKA";
    Show_Current_Company(field, name);
    EXPECT_EQ(field->Text(), "TORVEKA");
    EXPECT_EQ(name->Text(), "Torveka Logistics");
}

} // namespace

// ---- against the demo installation --------------------------------------------------------

namespace {

class LookupOnServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        testsupport::ServerTest::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so it has to be
        // checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        lookups().install();
    }

    // The rows of a generic look-up as "code|name".
    static QStringList generic(const QStringList& values)
    {
        QString call = QStringLiteral("frmPopupHelp_grid_get ");
        QStringList all = values;
        // The call is made with sixteen values, so missing ones are filled up with empty texts:
        // {"XYZ"} is followed by fifteen of them.
        while (all.size() < 16)
            all << QString();
        for (int i = 0; i < all.size(); ++i)
            call += (i ? QStringLiteral(", ") : QString()) + Sql_Value(all[i], QStringLiteral("C"));
        QStringList rows;
        auto rs = ExecuteSQL(call);
        // A failed call gives this marker, so that it cannot be taken for a look-up that found no
        // rows, which gives an empty list.
        if (!rs)
            return {QStringLiteral("<failed>")};
        // Only the first two fields are read; any further columns of the look-up are ignored.
        for (; !rs->Eof(); rs->MoveNext())
            rows << rs->Fields(0).toString() + u'|' + rs->Fields(1).toString();
        return rows;
    }
};

TEST_P(LookupOnServerTest, GenericLookUpKindsListTheDemoRows)
{
    EXPECT_EQ(generic({"COMPANY", "TOR%", "GROUP", "SYSADMIN"}),
              QStringList{"TORVEKA|Torveka Logistics Sdn Bhd"});
    EXPECT_EQ(generic({"COMPANY CLIENT", "TORVEKA", "DE", "SYSADMIN"}),
              QStringList{"DEMO|Demo Trading Co"});
    // The last value names the column to search: "Pasar%" is matched against the name, and
    // "CUST0%" in the next call against the code.
    EXPECT_EQ(generic({"CUSTOMER", "DEMO", "Pasar%", "NAME"}), QStringList{"CUST02|Pasaraya Sentosa"});
    EXPECT_EQ(generic({"CUSTOMER", "DEMO", "CUST0%", "CODE"}).size(), 6);
    EXPECT_EQ(generic({"SUPPLIER", "DEMO", "%", "APPROVED"}),
              (QStringList{"SUP01|Global Foods Supply", "SUP02|Pacific Packaging"}));
    EXPECT_EQ(generic({"PARAMETER", "GRADE", "", "SYSADMIN", ""}),
              (QStringList{"01|Standard grade", "A|Good stock", "B|Damaged packaging", "T01|Temporary (bonded)",
                           "Q|Quality hold", "QA|Quality assurance hold"}));
    // With "CODE" as the fifth value the columns change places, so the name comes first:
    // "Singapore|SG", against "A|Good stock" in the call before. The "S" finds its row without a
    // percent sign.
    EXPECT_EQ(generic({"PARAMETER", "COUNTRY", "S", "SYSADMIN", "CODE"}), QStringList{"Singapore|SG"});
}

TEST_P(LookupOnServerTest, AnUnknownKindIsAClearError)
{
    // A folder that is deleted with this variable, so that files written on account of the error
    // stay out of the user's own folder.
    QTemporaryDir temp;
    platform::setUserFilesFolder(temp.path());
    EXPECT_EQ(generic({"XYZ"}), QStringList{"<failed>"});
    const QStringList prompts = testsupport::scriptedUi().prompts();
    // Stops the test if no message came, because first() needs a list that is not empty.
    ASSERT_FALSE(prompts.isEmpty());
    EXPECT_TRUE(prompts.first().contains("The look-up list 'XYZ' is not available."));
    // The setting outlives this test but the temporary folder does not, so it is changed again
    // before the end.
    platform::setUserFilesFolder(QString());
}

TEST_P(LookupOnServerTest, ClientHelpRecordsTheLastClientForTheNextSignOn)
{
    TextBox field;
    QString client = "DE";
    lookups().queueRow({"DEMO", "Demo Trading Co"});
    Client_Help(&field, client, "CODE");
    EXPECT_EQ(g_sCurrentClient, "DEMO");
    EXPECT_EQ(g_sClientWarehouse, "WH01");

    // Reading the value back with a call of its own shows that the client was stored on the
    // server, and not just in the global variable.
    auto rs = ExecuteSQL("parameter_get  N'LAST_CLIENT_ACCESSED',  N'ADMIN'");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Text("param_value"), "DEMO");
}

// TEST_P bodies run only for the parameters that an instantiation supplies, so this line has to
// stay and has to name the fixture class.
TORVEKA_ON_BOTH_ENGINES(LookupOnServerTest);

} // namespace
