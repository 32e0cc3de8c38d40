/*
 * Declares one screen class that answers the framework's command calls through overrides and its
 * own controls through public handlers. Nearly all of these methods take no arguments and return
 * nothing, so what one step passes to the next travels through the shared members: the control
 * pointers, the tab key and the remembered row numbers. The private methods divide the work into
 * setup, blank checks, partial clears, saves by kind of record and a confirmed delete. The control
 * pointers start null, so they must be assigned before a method uses them.
 */
#pragma once
// The billing company profiles "Admin - Company Profiles" ("mnuCompanyProfile"): a
// company's profile and address, its contact persons, tax-rate lines, miscellaneous
// settings with the logo, trade partners and its free configuration values (the
// parameter pop-up). Clear, Get, Save and Delete act on the selected tab.

#include "framework/Screen.h"

#include <QString>

namespace controls {
// Forward declarations are enough because the class holds only pointers to these types; a source
// file that calls into a control needs its full definition.
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Image;
class TabStrip;
class TextBox;
} // namespace controls

namespace accounting {

class frmKVTCompany : public framework::Screen {
    Q_OBJECT
public:
    // A call to loadScreen() from the base constructor would not reach the override below, because
    // the derived part does not exist yet at that point.
    frmKVTCompany();

    // The letters follow the initials of cmdClear, cmdGet, cmdSave and cmdDelete, in that order.
    QString toolBarLetters() const override { return QStringLiteral("CGSD"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    // Returns a copy, and there is no public setter, so outside callers can read the key but not
    // change it.
    QString tabKey() const { return m_sTabKey; }

    // These handlers are ordinary member functions, not declared as slots, so they must be
    // connected by member pointer or lambda; the string-based SLOT() form would not find them.
    void tabOption_Click();
    void Load_Company();
    void Load_Contact();
    void Reload_Company_List();
    void Reload_Contact_Grid();
    void Reload_Tax_Grid();
    void Reload_Trade_Grid();
    void Show_UDF_Parameters();
    void cmdEntity_Click();
    void cboLogoFile_DropDown();
    void cmdUpload_Click();
    void grdCompany_Click();
    void grdContact_Click();
    void grdTax_Click();
    void grdTrade_Click();

    controls::TextBox* txtCompanyCode = nullptr;
    controls::TextBox* txtCompanyName = nullptr;
    controls::TextBox* txtRegistrationNo = nullptr;
    controls::FlexGrid* grdCompany = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraAddress = nullptr;
    controls::Frame* fraContact = nullptr;
    controls::Frame* fraTax = nullptr;
    controls::Frame* fraOther = nullptr;
    controls::Frame* fraTrade = nullptr;
    controls::TextBox* txtStreet = nullptr;
    controls::TextBox* txtBuilding = nullptr;
    controls::TextBox* txtStreet3 = nullptr;
    controls::TextBox* txtCity = nullptr;
    controls::ComboBox* cboState = nullptr;
    controls::ComboBox* cboCountry = nullptr;
    controls::TextBox* txtPostCode = nullptr;
    controls::TextBox* txtPhone = nullptr;
    controls::TextBox* txtFax = nullptr;
    controls::TextBox* txtCompanyRemark = nullptr;
    controls::Image* imgLogo = nullptr;
    controls::TextBox* txtContact = nullptr;
    controls::TextBox* txtJobTitle = nullptr;
    controls::TextBox* txtDID = nullptr;
    controls::TextBox* txtEmail = nullptr;
    controls::TextBox* txtBirthday = nullptr;
    controls::TextBox* txtSpouse = nullptr;
    controls::TextBox* TxtRemark = nullptr;
    controls::FlexGrid* grdContact = nullptr;
    controls::TextBox* txtGSTno = nullptr;
    controls::TextBox* txtGSTrate = nullptr;
    controls::ComboBox* cboTaxType = nullptr;
    controls::DTPicker* dtpValidFrom = nullptr;
    controls::TextBox* txtTaxRate = nullptr;
    controls::FlexGrid* grdTax = nullptr;
    controls::ComboBox* cboLocalCurrency = nullptr;
    controls::ComboBox* cboSeqGroup = nullptr;
    controls::ComboBox* cboLogoFile = nullptr;
    controls::CommandButton* cmdUpload = nullptr;
    controls::TextBox* txtPartnerID = nullptr;
    controls::CommandButton* cmdEntity = nullptr;
    controls::TextBox* txtPartnerName = nullptr;
    controls::ComboBox* cboPartnerType = nullptr;
    controls::ComboBox* cboPaymentTerm = nullptr;
    controls::ComboBox* cboCurrency = nullptr;
    controls::FlexGrid* grdTrade = nullptr;

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareTabs();
    void connectEvents();
    // The company code blank after trimming: the Save message, or the Delete one.
    bool blankCompanyOnSave();
    bool blankCompanyOnDelete();
    void clearContact();
    void clearTaxLine();
    // The four save methods return nothing, so a caller cannot tell from a return value whether
    // the save went through.
    void saveProfile();
    void saveContact();
    void saveTaxLine();
    void saveTradePartner();
    // "Confirm deletion?" (No the default), then the call and its status row shown.
    void confirmedDelete(const QString& callText);

    // Empty until first assigned, so tabKey() returns an empty string before then.
    QString m_sTabKey;
    // Starts at 1, whereas the row numbers below start at 0.
    int m_nLastTab = 1;
    // Each row number has its own member, so storing a row for one leaves the other three as they
    // were.
    long m_nCompanyRow = 0;
    long m_nContactRow = 0;
    long m_nTaxRow = 0;
    long m_nTradeRow = 0;
};

// A free function, so it can be called before any instance of the screen exists.
void registerCompanyScreen();

} // namespace accounting
