#pragma once
// The location look-up "Location Query": the user drills down from the zones of one
// warehouse to the aisles of a zone, the locations of an aisle with their usage, and
// the stock a location holds, and picks a location.
//
// Opening: create a new instance (form name "frmLocationHelp"), set txtWarehouse's Text
// to the warehouse and its Tag to the client, show it modally; when cmdSelect's Tag is
// then "Y", grdLocation's Tag is the chosen location. Unload it afterwards.
//
// The answer is always a location the user clicked in the list on show: choosing another
// zone or aisle drops the location chosen before, and Select without a location answers
// nothing (the flag stays "N").

#include "framework/Screen.h"

namespace controls {
class CommandButton;
class FlexGrid;
class Label;
class TextBox;
} // namespace controls

namespace lookups {

class frmLocationHelp : public framework::Dialog {
    Q_OBJECT
public:
    frmLocationHelp();

    controls::TextBox* txtWarehouse() const { return txtWarehouse_; }
    controls::FlexGrid* grdZone() const { return grdZone_; }
    controls::FlexGrid* grdAisle() const { return grdAisle_; }
    controls::FlexGrid* grdLocation() const { return grdLocation_; }
    controls::FlexGrid* grdItem() const { return grdItem_; }
    controls::CommandButton* cmdSelect() const { return cmdSelect_; }

    // The row the user picked in each grid (its RowSel), as a click sends it.
    void grdZone_Click();
    void grdAisle_Click();
    void grdLocation_Click();
    void cmdSelect_Click();

    // The screen log, then the zones with the first zone and its first aisle chosen.
    void Form_Activate() override;

protected:
    // The column layouts of the zone, location and stock grids; the answer flag "N".
    void loadScreen() override;
    void showEvent(QShowEvent* event) override;

private:
    void Load_Zone_List();
    void Load_Aisle_List();
    void Load_Location_List(const QString& aisle);
    void Load_Location_Stock(const QString& location);
    // Forgets the location chosen and empties what showed for it.
    void dropChosenLocation();
    QString warehouse() const;
    // The zone the later calls pass on: the zone grid's current cell.
    QString currentZone() const;

    controls::Label* lblWarehouse_ = nullptr;
    controls::TextBox* txtWarehouse_ = nullptr;
    controls::FlexGrid* grdZone_ = nullptr;
    controls::FlexGrid* grdAisle_ = nullptr;
    controls::FlexGrid* grdLocation_ = nullptr;
    controls::Label* lblStock_ = nullptr;
    controls::FlexGrid* grdItem_ = nullptr;
    controls::CommandButton* cmdSelect_ = nullptr;

    // The row last shown in bold in each grid (0: none yet).
    long zoneRow_ = 0;
    long aisleRow_ = 0;
    long locationRow_ = 0;
};

// Registers the location look-up, the message window, the date pop-up and the
// single-value input with the form registry.
void registerLocationAndPopups();

} // namespace lookups
