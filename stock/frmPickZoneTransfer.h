#pragma once
// The pick zone transfer screen: for a client, warehouse, pick date and pick zone, the
// whole pallets the server proposes to bring into the zone for the picks due by that
// date; the user ticks rows and Create Transfer sends one transfer per ticked row, each
// a works order for the task pool. One instance ("mnuPickZoneTransfer").

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
} // namespace controls

namespace stock {

class frmPickZoneTransfer : public framework::Screen {
    Q_OBJECT
public:
    frmPickZoneTransfer();

    QString toolBarLetters() const override { return QStringLiteral("CG"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdHelp() override;

    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboPickZone_DropDown();
    void Grid_Click();
    void cmdTransfer_Click();

    QString proposalText() const;
    QString transferText(int row) const;

    bool m_bClientChanged = false;
    bool m_bClientLookup = false;

private:
    // The client whose warehouses and zones the lists hold.
    QString loadedClient_;

public:

protected:
    void loadScreen() override;

public:
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboWarehouse = nullptr;
    controls::DTPicker* dtpPickDate = nullptr;
    controls::ComboBox* cboPickZone = nullptr;
    controls::CheckBox* chkListAll = nullptr;
    controls::CommandButton* cmdTransfer = nullptr;
    controls::FlexGrid* Grid = nullptr;
};

void registerPickZoneTransferScreen();

} // namespace stock
