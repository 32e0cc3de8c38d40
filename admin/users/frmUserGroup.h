#pragma once
// "User Group Access Setup": the user groups of the installation with their access
// level, their record (default warehouse, printer group, task limits, web date format)
// and the menu options their members may open. The list on the left holds the groups
// the signed-on user may hand out; the tabs down the right-hand side hold the group's
// rights by kind. A grant or revocation of a menu option takes effect at the
// double-click; the record and the marked grants on Save.

#include "framework/Screen.h"

namespace controls {
class CheckBox;
class ComboBox;
class FlexGrid;
class Frame;
class Label;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace controls

class frmUserGroup : public framework::Screen {
    Q_OBJECT
public:
    frmUserGroup();
    ~frmUserGroup() override;

    QString toolBarLetters() const override { return QStringLiteral("CDGS"); }
    void cmdGet() override;
    void cmdClear() override;
    void cmdDelete() override;
    void cmdSave() override;
    void cmdHelp() override;

    void Form_Activate() override;

    // Events, also for the tests.
    void grdGroup_Click();
    void grdMenu_DblClick();
    void grdStorage_DblClick();
    void chkTask_Click(int index);
    void Grid_DblClick();
    void cboVBForm_Click();
    void grdClient_Click();
    void grdClientCustomer_DblClick();
    void cboWarehouse_DropDown();
    void cboPrinterGroup_DropDown();
    void cboDateFormat_DropDown();
    void txtGroupID_LostFocus();
    void tabPage_Click();

    // The level chosen on screen: the first option of 10 to 50 that is selected, else 60.
    long chosenLevel() const;
    // The tab key selected now, in upper case.
    QString currentTabKey() const { return currentTabKey_; }
    // The group last picked in the list; empty at opening and after Clear.
    QString sourceGroup() const { return sourceGroup_; }

protected:
    void loadScreen() override;

private:
    void Set_Grid_Titles();
    void Load_Group_List();
    void Load_Menu_Rights();
    void Load_Group_Settings();
    bool Save_Group();
    void Save_Menu_Rights();
    void Update_Group_Members();
    void Check_New_Group();
    void Delete_Group();
    void Load_Group_Zones();
    void Load_Task_Priorities();
    // Answers the refusals of the zones and tasks sent, one per line.
    QString Save_Zones_And_Tasks();
    QString Update_Zone_Access(int row);
    void Clear_Tasks();
    void Load_Access_List();
    void Load_Form_List();
    void Load_Client_Counts();
    void Load_Client_Customers(const QString& client);
    void Update_Client_Customer(int row, const QString& flagBefore);
    // False when the grant was refused or failed; its message shown.
    bool Update_Access_Control(const QString& code, const QString& flag);

    void showLevel(long level);
    // Whether the loaded group lies above what the signed-on user may amend.
    bool groupAboveUser() const;
    QString userId() const;

    controls::Frame* fraGroupID_ = nullptr;
    controls::TextBox* txtGroupID_ = nullptr;
    controls::TextBox* txtGroupName_ = nullptr;
    controls::Frame* fAccess_ = nullptr;
    controls::FlexGrid* grdGroup_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraMenu_ = nullptr;
    controls::FlexGrid* grdMenu_ = nullptr;
    controls::Frame* fraTaskWorkArea_ = nullptr;
    controls::TextBox* txtMaxTask_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::ComboBox* cboPrinterGroup_ = nullptr;
    controls::TextBox* txtMaxTaskLoad_ = nullptr;
    controls::ComboBox* cboDateFormat_ = nullptr;
    controls::FlexGrid* grdStorage_ = nullptr;
    QList<controls::CheckBox*> chkTask_;
    QList<controls::TextBox*> txtTask_;
    long previousStorageRow_ = 0;
    long previousCommonRow_ = 0;
    long previousClientRow_ = 0;
    long previousCustomerRow_ = 0;
    controls::Frame* fraCustomer_ = nullptr;
    controls::Label* lblCustomer_ = nullptr;
    controls::FlexGrid* grdClient_ = nullptr;
    controls::FlexGrid* grdClientCustomer_ = nullptr;
    controls::Frame* fraCommon_ = nullptr;
    controls::Label* lblMsg_ = nullptr;
    controls::Frame* fraVBForm_ = nullptr;
    controls::ComboBox* cboVBForm_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;

    QString currentTabKey_;
    QString sourceGroup_;
    long previousGroupRow_ = 0;
    long previousMenuRow_ = 0;
    // Get disables the ID's frame, which takes the focus from the ID box: no new-group
    // check then.
    bool getting_ = false;
};
