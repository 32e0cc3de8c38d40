// The LOC_ZONE tab: the location map of the warehouse in the Warehouse ID box, one level
// at a time, to re-zone locations or block and free them by a click (config::LocationMap).
// Its frame covers the list grid; the tool-bar commands do nothing while it is in front.

#include "config/LocationMap.h"
#include "config/frmWhseSetup.h"

#include "controls/Controls.h"
#include "framework/GridLayout.h"

using namespace controls;

void frmWhseSetup::declareLocZoneTab()
{
    const QString f = QStringLiteral("fraLocationZone");
    declareControls(this, {
        {Kind::Frame, "fraLocationZone", "", 120, 1200, 12360, 6780, QString(), -1, Hidden},
        {Kind::TabStrip, "tabOption", "", 120, 240, 2400, 360, f},
        {Kind::Label, "lblSelectedWhse", "Warehouse", 120, 750, 1000, 255, f},
        {Kind::TextBox, "txtSelectedWhse", "", 1140, 720, 1380, 315, f, -1, Locked},
        {Kind::Label, "lblWarning", "", 2640, 180, 9600, 900, f, -1, WordWrap},
        {Kind::FlexGrid, "grdZone", "", 120, 1200, 2400, 2700, f},
        {Kind::FlexGrid, "grdLevel", "", 120, 4020, 2400, 2640, f},
        {Kind::FlexGrid, "grdWhseLayout", "", 2640, 1200, 9600, 5460, f},
    });
    controls::setBackColor(findControl(this, QStringLiteral("txtSelectedWhse")), vbInfoBackground);
    map_ = new config::LocationMap(this, config::LocationMap::Host::SetupTab, [this] { return warehouse(); });
}

void frmWhseSetup::setUpLocZoneTab()
{
    findControl(this, QStringLiteral("fraLocationZone"))->raise();
    Load_Grid_Title(QStringLiteral("LOCZONEAISLE"), 3, *ctl<FlexGrid>(this, QStringLiteral("grdWhseLayout")), nullptr,
                    warehouse());
    map_->tabOption_Click();
    map_->readSeparator();
    map_->Load_Map_Levels();
    map_->grdLevel_Click();
}
