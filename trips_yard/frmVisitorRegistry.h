#pragma once
// The visitor registry: who came to the site (visitor ID, name, gender, their company
// with its address and telephone numbers), when they arrived and left, whom they
// visited, with which vehicle and pass, and why (a visit code). The "Registry" tab edits
// a visit beside the day's list; "History" widens the list. One instance
// ("mnuVisitorRegistry"), tool bar "CGS".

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

namespace trips_yard {

class frmVisitorRegistry : public framework::Screen {
    Q_OBJECT
public:
    frmVisitorRegistry();

    QString toolBarLetters() const override { return QStringLiteral("CGS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void Form_Activate() override;

    // The call texts of the screen.
    QString historyText() const;
    QString visitText(const QString& date) const;
    QString saveText() const;

protected:
    void loadScreen() override;

private:
    void declareLayout();
    void declareFields();
    void connectEvents();
    void tabPage_Click();
    void Load_History();
    void cmdDate_Click();
    void Grid_Click();
    void Read_Visit(const QString& date);
    void cboEntityID_DropDown();
    void cboWarehouse_DropDown();

    QString rowId_;
    long boldRow_ = 0;

    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraHistory_ = nullptr;
    controls::Frame* fraRegistry_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::ComboBox* cboOption_ = nullptr;
    controls::TextBox* txtDate_ = nullptr;
    controls::CommandButton* cmdDate_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::TextBox* txtWarehouse_ = nullptr;
    controls::TextBox* txtVisitorID_ = nullptr;
    controls::TextBox* txtVisitorName_ = nullptr;
    controls::ComboBox* cboGender_ = nullptr;
    controls::ComboBox* cboEntityID_ = nullptr;
    controls::TextBox* txtEntityName_ = nullptr;
    controls::TextBox* txtAddress_ = nullptr;
    controls::ComboBox* cboCountry_ = nullptr;
    controls::ComboBox* cboVisitCode_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
};

void registerVisitorRegistryScreen();

} // namespace trips_yard
