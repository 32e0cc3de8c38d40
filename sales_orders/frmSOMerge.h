#pragma once
// "Sales Order Merge": orders of one client chosen (double-click on the plan grid) into
// one merged order for one master customer and delivery address, processed on Save and
// offered for release and pick generation at once; Delete reverses a merge. The server
// keeps every choice as it is made; choices never processed are given up by the next
// Clear and when the screen closes. One instance ("mnuSOMerge").

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace sales_orders {

class frmSOMerge : public framework::Screen {
    Q_OBJECT
public:
    frmSOMerge();

    QString toolBarLetters() const override { return QStringLiteral("CDGSPV"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void cboClient_DropDown();
    void cboMergeOrder_DropDown();
    void cboCustomer_DropDown();
    void cboDlvr_Code_DropDown();
    void grdPlan_DblClick();
    void tabPage_Click();
    void cmdDate_Click();
    void Load_Plan();

    // Whether the next Clear gives up the plan's choices on the server.
    bool undoSelections() const { return m_bUndoSelections; }

    // Closing gives up unprocessed choices whatever the tab shows.
    void Form_Unload(bool& Cancel) override;

    controls::ComboBox* cboClient = nullptr;
    controls::TextBox* txtClient = nullptr;
    controls::ComboBox* cboMergeOrder = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::TextBox* txtDate = nullptr;
    controls::CommandButton* cmdDate = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::Frame* fraSOheader = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::ComboBox* cboDlvr_Code = nullptr;
    controls::TextBox* txtDlvr_to = nullptr;
    controls::TextBox* txtDlvr_Street = nullptr;
    controls::TextBox* txtDlvr_Street3 = nullptr;
    controls::TextBox* txtDlvr_Bldg = nullptr;
    controls::TextBox* txtDlvr_Town = nullptr;
    controls::TextBox* txtDlvr_State = nullptr;
    controls::TextBox* txtDlvr_Country = nullptr;
    controls::TextBox* txtDlvr_PostCode = nullptr;
    controls::TextBox* txtContact = nullptr;
    controls::TextBox* txtPhone = nullptr;
    controls::FlexGrid* grdPlan = nullptr;
    controls::FlexGrid* grdDetail = nullptr;

protected:
    void loadScreen() override;

private:
    QString selectedTab() const;
    void clearMerge(bool anyTab);
    void Fill_Address();
    // "merge_order_select_update" for one plan row; false after a refusal.
    bool sendSelection(int row, const QString& flag);
    void Release_Merge();
    void printMerge(bool preview);

    long m_nSelectedRow = 0;
    bool m_bClientTyped = false;
    bool m_bUndoSelections = false;
};

// The order-number cell's colour of a plan row from its last two columns (whole numbers
// f and l): l 0 magenta, l below f yellow, l equal to f green; false (the grid's own
// colour) when l is above f or either cell is no whole number.
bool planColour(const QString& second, const QString& last, qint32* colour);

void registerSOMerge();

} // namespace sales_orders
