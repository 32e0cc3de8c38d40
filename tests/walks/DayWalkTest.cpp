// A clerk's day in real windows, from what the clerk makes through the screens: a receiving
// bay (a zone of type STAGING, chosen in the Zone Type drop-down among every zone type)
// set up in Warehouse Setup with its stations, and read back from the zone list.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"

#include <QApplication>

namespace dayscreens {

using walks::control;
using walks::rowOf;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

const QString kSetup = QStringLiteral("frmWhseSetup");

// The row of the waiting look-up window's list whose first column reads `code`; -1 when
// none does. On the program's thread.
int lookUpRowOf(const QString& code)
{
    auto* grid = controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid");
    if (!grid)
        return -1;
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, 0) == code)
            return row;
    return -1;
}

class DayWalk : public walks::ProgramWalk {};

TEST_F(DayWalk, AReceivingBayIsAStagingZoneMadeInWarehouseSetup)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuWhseSetup", kSetup));
        const auto list = [] { return control<controls::FlexGrid>(kSetup, "Grid"); };
        ASSERT_TRUE(w.waitFor([list] { return list() && list()->Rows() > 2; }, "the warehouses"));
        const int wh01 = w.gui([] { return rowOf(kSetup, "Grid", 0, QStringLiteral("WH01")); });
        ASSERT_GT(wh01, 0);
        w.clickRow(list, wh01, 1);
        ASSERT_TRUE(w.waitFor([] { return textOf(kSetup, "txtWhse") == "WH01"; }, "WH01 chosen"));

        clickTab(w, kSetup, "tabPage", "ZONE");
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kSetup, "grdCheckIn") >= 2 && rowsOf(kSetup, "grdDespatch") >= 2; },
                              "the zone tab's stations"));
        typeOver(w, kSetup, "txtZoneCode", QStringLiteral("R9"));
        typeOver(w, kSetup, "txtZoneName", QStringLiteral("Receiving bay 9"));
        EXPECT_EQ(w.gui([] { return textOf(kSetup, "cboZoneType"); }), "STORAGE") << "a new zone's type";

        // The drop-down offers every zone type, not only the one it shows.
        openArrow(w, kSetup, "cboZoneType");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the zone types"));
        const int staging = w.gui([] { return lookUpRowOf(QStringLiteral("STAGING")); });
        ASSERT_GT(staging, 0) << w.modalTitle().toStdString();
        EXPECT_GT(w.gui([] { return lookUpRowOf(QStringLiteral("PICK")); }), 0);
        w.screenshot(QStringLiteral("day_zone_types"));
        chooseLookUpRow(w, QStringLiteral("the zone types"), staging);
        ASSERT_TRUE(w.waitFor([] { return textOf(kSetup, "cboZoneType") == "STAGING"; }, "STAGING chosen"));

        // One check-in and one despatch station serve it.
        w.clickRow([] { return control<controls::FlexGrid>(kSetup, "grdCheckIn"); }, 1);
        w.clickRow([] { return control<controls::FlexGrid>(kSetup, "grdDespatch"); }, 1);
        ASSERT_TRUE(w.waitFor([] {
            return control<controls::FlexGrid>(kSetup, "grdCheckIn")->TextMatrix(1, 0) == "Y"
                   && control<controls::FlexGrid>(kSetup, "grdDespatch")->TextMatrix(1, 0) == "Y";
        }, "the stations ticked"));
        w.key("F8");
        const QStringList said = acknowledge(w);
        ASSERT_FALSE(said.isEmpty());
        ASSERT_TRUE(w.waitFor([] { return rowOf(kSetup, "Grid", 0, QStringLiteral("R9")) > 0; }, "the new zone listed"));

        // Read back from the list, it is the staging zone the clerk made.
        const int r9 = w.gui([] { return rowOf(kSetup, "Grid", 0, QStringLiteral("R9")); });
        w.clickRow(list, r9, 1);
        ASSERT_TRUE(w.waitFor([] { return textOf(kSetup, "txtZoneName") == "Receiving bay 9"; }, "the zone read back"));
        EXPECT_EQ(w.gui([] { return textOf(kSetup, "cboZoneType"); }), "STAGING");
        EXPECT_TRUE(screenInFront(w, kSetup));
        w.screenshot(QStringLiteral("day_receiving_bay"));
    });
}

} // namespace dayscreens
