#pragma once
// The employee screen ("Employee Data Maintenance"): a company's employees with their
// personal data, address, job and pay data and a remark. One screen, one instance
// ("mnuStaff"); three tabs (STAFFINFO, JOB, MISC) decide what Clear empties.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace parties {

class frmStaff : public framework::Screen {
    Q_OBJECT
public:
    frmStaff();

    QString toolBarLetters() const override { return QStringLiteral("CDGS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdHelp() override;

    QString currentTabKey() const { return tabKey_; }

    // An empty procedure other screens call too.
    static void No_Operation() {}

protected:
    void loadScreen() override;

private:
    void declareForm();
    void connectEvents();
    void tabOption_Click();
    void Grid_Click();
    void Load_Staff_List();
    void Clear_Staff_Info();
    void Clear_Staff_Job();
    bool Save_Staff();
    bool Save_Staff_Job();
    void cmdDate_Click(int index);

    QString tabKey_ = QStringLiteral("STAFFINFO");

    controls::ComboBox* cboCompany_ = nullptr;
    controls::TextBox* txtCompanyName_ = nullptr;
    controls::TabStrip* tabOption_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::Frame* fraStaff_ = nullptr;
    controls::Frame* fraAddress_ = nullptr;
    controls::Frame* fraStaffJob_ = nullptr;
    controls::Frame* fraStaffMisc_ = nullptr;
};

void registerStaffScreen();

} // namespace parties
