#pragma once
// The company directory: entities listed by code prefix, each with its address, its
// contact persons and, for a carrier, its waybill numbering and export settings. The tab
// shown decides what Clear and Save act on. One screen, one instance ("mnuEntity").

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

class frmEntity : public framework::Screen {
    Q_OBJECT
public:
    frmEntity();

    QString toolBarLetters() const override { return QStringLiteral("CDGS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    // The prefix chosen last in the prefix grid (empty until one is chosen).
    QString currentPrefix() const { return prefix_; }
    // The key of the selected tab: PROFILE, CONTACT or CONFIG.
    QString currentTab() const { return tabKey_; }

protected:
    void loadScreen() override;
    void Form_Activate() override;

private:
    void declareForm();
    void connectEvents();
    void tabPage_Click();
    void grdPrefix_Click();
    void Grid_Click();
    void grdContact_Click();
    void cboFTPfolder_DropDown();
    void Load_Entity_List(const QString& prefix);
    void Load_Entity_Contacts();
    void Save_Waybill_Parameters();
    void Clear_Waybill_Fields();
    bool isCarrier() const;

    QString tabKey_;
    QString prefix_;
    long gridRow_ = 0;
    long prefixRow_ = 0;
    long contactRow_ = 0;

    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraCompany_ = nullptr;
    controls::Frame* fraAddress_ = nullptr;
    controls::Frame* fraContact_ = nullptr;
    controls::Frame* fraConfig_ = nullptr;
    controls::Frame* fraWaybill_ = nullptr;
    controls::TextBox* txtEntityCode_ = nullptr;
    controls::TextBox* txtEANCountry_ = nullptr;
    controls::TextBox* txtEANCompany_ = nullptr;
    controls::TextBox* txtEntityName_ = nullptr;
    controls::ComboBox* cboEntityType_ = nullptr;
    controls::TextBox* txtBusinessNo_ = nullptr;
    controls::TextBox* txtStreet_ = nullptr;
    controls::TextBox* txtBuilding_ = nullptr;
    controls::TextBox* txtStreet3_ = nullptr;
    controls::TextBox* txtTown_ = nullptr;
    controls::ComboBox* cboState_ = nullptr;
    controls::ComboBox* cboCountry_ = nullptr;
    controls::TextBox* txtPostCode_ = nullptr;
    controls::TextBox* txtPhone_ = nullptr;
    controls::TextBox* txtFax_ = nullptr;
    controls::TextBox* txtEntityEmail_ = nullptr;
    controls::TextBox* txtEntityContact_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    controls::TextBox* txtSurcharge_ = nullptr;
    controls::ComboBox* cboWaybillIDMethod_ = nullptr;
    controls::TextBox* txtWaybillPrefix_ = nullptr;
    controls::TextBox* txtWaybillFrom_ = nullptr;
    controls::TextBox* txtWaybillTo_ = nullptr;
    controls::TextBox* txtWaybillLast_ = nullptr;
    controls::TextBox* txtWaybillProcedure_ = nullptr;
    controls::TextBox* txtWaybillTemplate_ = nullptr;
    controls::ComboBox* cboFTPfolder_ = nullptr;
    controls::TextBox* txtFileType_ = nullptr;
    controls::TextBox* txtSeparator_ = nullptr;
    controls::TextBox* txtContact_ = nullptr;
    controls::TextBox* txtJobTitle_ = nullptr;
    controls::TextBox* txtBirthday_ = nullptr;
    controls::TextBox* txtEmail_ = nullptr;
    controls::TextBox* txtDID_ = nullptr;
    controls::TextBox* txtSpouse_ = nullptr;
    controls::TextBox* txtContactRemark_ = nullptr;
    controls::FlexGrid* grdPrefix_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::FlexGrid* grdContact_ = nullptr;
};

void registerEntityScreen();

} // namespace parties
