#pragma once
// The project warranties "Add On - Project Warranty Management" ("mnuCRMProjectWarranty"):
// a client's warranty project for one of its customers (tab "Project Info") and the serial
// numbers of its items under warranty (tab "Project Detail"), each with a unit number, a
// colour and the date its warranty runs till (the commence date plus the project's
// warranty months, unless changed).

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

class frmCRMProjectWarranty : public framework::Screen {
    Q_OBJECT
public:
    frmCRMProjectWarranty();

    // Get, Print and Preview have no work on this screen and stay undeclared.
    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }
    QString toolBarIdleLetters() const override { return QStringLiteral("GVP"); }
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    QString mode() const { return m_sMode; }

    void tabPage_Click();
    void cboClient_DropDown();
    void cboCustomer_DropDown();
    void cmdCustNameHelp_Click();
    void cboCustomer_LostFocus();
    void cboProjectNo_Click();
    void cboProjectNo_LostFocus();
    void cboItem_DropDown();
    void grdItem_Click();
    void grdSerial_Click();
    void txtSerialNumber_LostFocus();

    void Load_Project_List(controls::ComboBox* list, const QString& client);
    void Load_Project_Items(const QString& item);
    void Load_Customer_Details();
    void Set_Warranty_Till();
    void Clear_Header();
    void Clear_Detail();
    void Save_Project_Header();
    void Save_Project_Serial();
    void Delete_Project();
    void Delete_Project_Serial();

protected:
    void loadScreen() override;

private:
    void declareClient();
    void declareHeader();
    void declareDetail();
    void connectEvents();

    QString m_sMode;
    long m_nItemRow = 0;
    // The serial a serial-grid click put into the box: leaving the box with it unchanged
    // keeps the stored warranty date.
    QString m_sShownSerial;

public:
    controls::TabStrip* tabPage = nullptr;
    controls::Frame* fraClient = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::Frame* fraNotInUsed = nullptr;
    controls::CommandButton* cmdRelease = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::TextBox* txtClientName = nullptr;
    controls::ComboBox* cboProjectNo = nullptr;
    controls::TextBox* txtDate = nullptr;
    controls::DTPicker* txtCommenceDate = nullptr;
    controls::TextBox* txtWarrantyMth = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::TextBox* txtProjectName = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::TextBox* txtCustomerName = nullptr;
    controls::CommandButton* cmdCustNameHelp = nullptr;
    controls::TextBox* txtAddress1 = nullptr;
    controls::TextBox* txtAddress2 = nullptr;
    controls::TextBox* txtTown = nullptr;
    controls::TextBox* txtCountry = nullptr;
    controls::TextBox* txtPostCode = nullptr;
    controls::TextBox* txtContact = nullptr;
    controls::TextBox* txtPhone = nullptr;
    controls::TextBox* txtFax = nullptr;
    controls::TextBox* txtMobile = nullptr;
    controls::TextBox* txtEmail = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::FlexGrid* grdItem = nullptr;
    controls::FlexGrid* grdSerial = nullptr;
    controls::ComboBox* cboItem = nullptr;
    controls::TextBox* txtItemDescription = nullptr;
    controls::TextBox* txtSerialNumber = nullptr;
    controls::ComboBox* cboColor = nullptr;
    controls::TextBox* txtUnitNo = nullptr;
    controls::DTPicker* txtWarrantyDate = nullptr;
    controls::TextBox* txtLastServiced = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::TextBox* txtBatchNo = nullptr;
    controls::TextBox* txtLotNo = nullptr;
};
