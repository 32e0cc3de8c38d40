// Walks in real windows: a grid click that comes while a box with a leave rule has the
// focus acts on the row clicked, and so does the next command; a click on a row's fixed
// cell chooses that row.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "tests/support/Widgets.h"

#include <QApplication>

namespace {

using walks::Walker;
using walks::control;

controls::FlexGrid* poLines()
{
    return control<controls::FlexGrid>("frmPOEntry", "grdOrder");
}

QString poItem()
{
    return control<controls::ComboBox>("frmPOEntry", "cboItem")->Text();
}

class GridWalk : public walks::ProgramWalk {};

TEST_F(GridWalk, AClickOnALineAfterTheProductBoxActsOnThatLine)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditPO", "frmPOEntry"));
        // The demo's order PO00000001 with its lines ITEM001 and ITEM003.
        w.click([] { return control<controls::ComboBox>("frmPOEntry", "cboOrder")->lineEdit(); });
        w.type("PO00000001");
        w.key("F7");
        ASSERT_TRUE(w.waitFor([] { return control<controls::Label>("frmPOEntry", "lblStatus")->Caption() != ""; },
                              "the order"));
        const QPoint detail = w.gui([] {
            auto* tabs = control<controls::TabStrip>("frmPOEntry", "tabPage");
            return tabs->tabRect(tabs->Tabs().Item(QStringLiteral("DETAIL"))->Index() - 1).center();
        });
        w.click([] { return control("frmPOEntry", "tabPage"); }, detail);
        ASSERT_TRUE(w.waitFor([] { return poLines()->isVisible() && poLines()->Rows() == 3; }, "the two lines"));

        w.clickRow(poLines, 1);
        ASSERT_TRUE(w.waitFor([] { return poItem() == "ITEM001"; }, "line 1 in the boxes"));
        // The Product ID box takes the focus; its leave rule reads the product when the
        // focus goes.
        w.click([] { return control<controls::ComboBox>("frmPOEntry", "cboItem")->lineEdit(); });
        ASSERT_TRUE(w.gui([] { return control("frmPOEntry", "cboItem")->hasFocus(); }));
        w.clickRow(poLines, 2);
        EXPECT_TRUE(w.waitFor([] { return poItem() == "ITEM003"; }, "line 2 in the boxes", 5000))
            << poItem().toStdString();
        EXPECT_EQ(w.gui([] { return poLines()->Row(); }), 2);

        // Delete asks nothing: it acts on the line shown, line 2.
        w.key("F9");
        ASSERT_TRUE(w.waitFor([] { return qobject_cast<QWidget*>(QApplication::activeModalWidget()) != nullptr; },
                              "Delete's answer"));
        w.key("Return");
        ASSERT_TRUE(w.waitFor([] { return poLines()->Rows() == 2; }, "one line left"));
        EXPECT_EQ(w.gui([] { return poLines()->TextMatrix(1, 1); }), "ITEM001");
    });
}

} // namespace

namespace {

TEST_F(GridWalk, AClickOnAWarehousesCodeChoosesThatWarehouse)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuWhseSetup", "frmWhseSetup"));
        const auto list = [] { return control<controls::FlexGrid>("frmWhseSetup", "Grid"); };
        ASSERT_TRUE(w.waitFor([list] { return list() && list()->Rows() > 2; }, "the warehouses"));
        const int wh01 = w.gui([list] { return testsupport::rowOf(list(), 0, "WH01"); });
        const int wh02 = w.gui([list] { return testsupport::rowOf(list(), 0, "WH02"); });
        ASSERT_GT(wh01, 0);
        ASSERT_GT(wh02, 0);
        ASSERT_EQ(w.gui([list] { return list()->FixedCols(); }), 1) << "the code is the fixed column";
        // A click on a movable cell of WH01 first, then on WH02's code.
        w.clickRow(list, wh01, 1);
        ASSERT_TRUE(w.waitFor([] { return control<controls::TextBox>("frmWhseSetup", "txtWhse")->Text() == "WH01"; },
                              "WH01 chosen"));
        w.clickRow(list, wh02, 0);
        EXPECT_TRUE(w.waitFor([] { return control<controls::TextBox>("frmWhseSetup", "txtWhse")->Text() == "WH02"; },
                              "WH02 chosen by its code", 5000));
        EXPECT_EQ(w.gui([list] { return list()->Row(); }), wh02);
    });
}

} // namespace
