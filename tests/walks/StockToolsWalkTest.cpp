// Walks in real windows over the tools screen's stock tools on the demo installation: the
// walk order re-sequenced level by level with one aisle walked backwards.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "platform/Database.h"

#include <QApplication>

namespace {

using walks::control;
using walks::Walker;

class StockToolsWalk : public walks::ProgramWalk {};

// The first aisle of the demo's WH01 as the server lists them.
QString firstAisle()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("location_part_get  N'WH01', 'AISLE' "));
    return rs ? rs->Text(QStringLiteral("location_part")) : QString();
}

TEST_F(StockToolsWalk, WalkOrderByLevelWithAnAisleBackwards)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuUtilityMiscell", "frmMiscTool"));
        const int tool = w.gui([] { return walks::rowOf("frmMiscTool", "grdMenu", 1, QStringLiteral("WALK SEQ")); });
        ASSERT_GT(tool, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmMiscTool", "grdMenu"); }, tool, 2);
        ASSERT_TRUE(w.waitFor([] { return control("frmMiscTool", "grdAisle")->isVisible(); }, "the aisle list"));
        ASSERT_TRUE(w.waitFor([] { return control<controls::FlexGrid>("frmMiscTool", "grdAisle")->Rows() > 2; },
                              "the warehouse's aisles"));
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>("frmMiscTool", "grdAisle")->TextMatrix(1, 0); }),
                  w.gui([] { return firstAisle(); }));
        // The first aisle walked backwards: a click on its row.
        w.clickRow([] { return control<controls::FlexGrid>("frmMiscTool", "grdAisle"); }, 1, 1);
        EXPECT_TRUE(w.waitFor(
            [] { return control<controls::FlexGrid>("frmMiscTool", "grdAisle")->TextMatrix(1, 1) == "D"; },
            "the aisle turned round"));
        clickTab(w, "frmMiscTool", "tabWalkSeq", "LEVEL");
        EXPECT_EQ(w.gui([] { return control<controls::Label>("frmMiscTool", "lblSeq1")->Caption(); }), "Level");
        w.screenshot("stock_tools_1_walk_sequence");
        w.click([] { return control("frmMiscTool", "cmdUpdate"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the answer"));
        EXPECT_EQ(w.messageText(), "Walk order re-sequenced");
        ASSERT_TRUE(w.answer("OK"));
        EXPECT_TRUE(screenInFront(w, "frmMiscTool"));
    });
}

} // namespace
