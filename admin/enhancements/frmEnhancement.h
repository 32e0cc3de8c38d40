#pragma once
// "System Enhancement History": the installation's change history on one tab strip:
// the enhancements (list and detail), notes on the server's procedures, the system
// updates and, for the support user on the customisation installation, the customisation
// jobs done for clients. Every tool-bar member acts by the key of the selected tab.

#include "framework/Screen.h"

#include <QDateTime>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

class frmEnhancement : public framework::Screen {
    Q_OBJECT
public:
    frmEnhancement();

    void Form_Activate() override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // Events, also for the tests.
    void tabOption_Click();
    void Grid_Click();
    void grdProcedure_Click();
    void grdCommon_Click();
    void grdCustom_Click();
    void cmdDate_Click(int index);
    void cboClient_DropDown();
    void cboFileLink_DropDown();
    void cmdOpenFile_Click();

    QString selectedTab() const { return tabKey_; }
    // The database name whose enhancement history shows the customisation jobs.
    static QString customisationDatabase();
    // A note this long or longer is refused before anything is sent.
    static constexpr int kNoteLimit = 34000;

protected:
    void loadScreen() override;

private:
    void Set_Grid_Titles();
    void Load_Enhancement_List();
    void Get_Enhancement();
    void Save_Enhancement();
    void Clear_Enhancement();
    void Print_Enhancement_Report(bool preview);
    void Load_Procedure_List(const QString& kind);
    void Get_Procedure_Notes();
    void Save_Procedure_Notes();
    void Load_System_Update_List();
    void Save_System_Update();
    void Clear_System_Update();
    void Print_System_Update_Report(bool preview);
    void Load_Custom_Job_List();
    void Save_Custom_Job();
    void Clear_Custom_Job();
    void Delete_Custom_Job();
    void Show_Amount();
    void declare(const QString& letters);

    controls::TabStrip* tabOption_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::FlexGrid* grdProcedure_ = nullptr;
    controls::FlexGrid* grdCommon_ = nullptr;
    controls::FlexGrid* grdCustom_ = nullptr;
    controls::TextBox* txtProcedure_ = nullptr;
    controls::ComboBox* cboType_ = nullptr;
    controls::DTPicker* dtpDate_ = nullptr;

    QString tabKey_;
    QString dbVersion_;
    // A note loaded or saved as it stands; a reload does not replace an edited note.
    QString noteShown_;
    long gridRow_ = 0;
    long procedureRow_ = 0;
    long commonRow_ = 0;
    long customRow_ = 0;
};
