#pragma once
// The control-parameter pop-up ("UDF Parameter Update"): the parameters of one client, one
// customer of a client or one billing company, a tab per parameter group (the codes of
// the parameter group named by the form's Tag: "CLT_UDF_GROUP", "CUST_UDF_GROUP",
// "COMPANY_UDF_GROUP"). A parameter's value is chosen or typed as its value type and its
// group and code say; Save and Delete act on the row clicked.
//
// Openers create a new instance, set its caption and Tag and fill txtClient,
// txtClientName (and txtCustomer, txtCustomerName), then show it: modeless, a screen of
// the main window of its own, whose Save and Delete the tool bar reaches.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class TabStrip;
} // namespace controls

class frmUDFparameter : public framework::Screen {
    Q_OBJECT
public:
    frmUDFparameter();
    ~frmUDFparameter() override;

    QString toolBarLetters() const override { return QStringLiteral("DS"); }
    void cmdSave() override { Save_Client_Parameter(); }
    void cmdDelete() override { Delete_Client_Parameter(); }

    void Form_Activate() override;
    // No key handler of its own: function keys do nothing here.
    void Form_KeyUp(int& KeyCode, int Shift) override;

    QString currentGroup() const { return group_; }

    void tabOption_Click();
    void Load_Client_Parameter_List();
    void grdParameter_Click();
    void cboParamValue_Change();
    void cboParamValue_DropDown();
    void Browse_Report_File(QWidget* box);
    void Save_Client_Parameter();
    void Delete_Client_Parameter();

    // The state word a BILL GROUP flag shows, and the flag a state word saves.
    static QString billGroupState(const QString& defaultFlag);
    static QString billGroupFlag(const QString& state);
    // A chosen file's name as stored: relative to the report folder when it lies in it.
    static QString reportRelativeName(const QString& file, const QString& reportFolder);

protected:
    void loadScreen() override;

private:
    QString field(const char* name) const;
    QString customer() const;

    QString group_;
    QString reportFolder_;
    bool firstActivation_ = true;
    long parameterRow_ = 0;
    bool valueChanging_ = false;
    controls::TabStrip* tabOption_ = nullptr;
    controls::FlexGrid* grdParameter_ = nullptr;
    controls::ComboBox* cboParamValue_ = nullptr;
};
