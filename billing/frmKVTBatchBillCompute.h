#pragma once
// The batch billing computation ("mnuBatchBillCompute"): one service type computed for the
// clients the server lists as billable for a company, or the receipts or sales orders of
// one client, each ticked row by one call. The charges are the server's; the screen lists,
// collects the ticks, sends the calls and marks the rows computed.

#include "framework/Screen.h"

#include <QString>
#include <optional>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class TabStrip;
} // namespace controls

namespace billing {

class frmKVTBatchBillCompute : public framework::Screen {
    Q_OBJECT
public:
    frmKVTBatchBillCompute();

    void cmdClear() override;
    void Form_Unload(bool& Cancel) override;

    QString tabKey() const;
    void tabOption_Click();
    void Load_Client_List();
    void Load_Document_List();
    void Set_All_Flags(const QString& flag);
    void Grid_Click();
    void cmdCompute_Click();
    void cboCompany_DropDown();
    void cboClient_DropDown();

    controls::ComboBox* cboCompany = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraDate = nullptr;
    controls::DTPicker* dtpFrom = nullptr;
    controls::DTPicker* dtpTo = nullptr;
    controls::Frame* fraClient = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::CommandButton* cmdSelect = nullptr;
    controls::CommandButton* cmdUnSelect = nullptr;
    controls::CommandButton* cmdCompute = nullptr;

protected:
    void loadScreen() override;

private:
    bool documentTab() const;
    void Set_List_Titles(const QString& kind);
    // One ticked row's call; answers the status, or nullopt when no status row came back.
    std::optional<int> Compute_Row(const QString& key, const QString& client, const QString& reference);

    long m_nBoldRow = 0;
};

void registerBatchBillComputeScreen();

} // namespace billing
