#pragma once
// The consumer profiles: consumers of the clients' products with their home and mailing
// address, contact numbers and demographic values (tab CONSUMER), and each consumer's
// product warranties (tab WARRANTY) with their expiry dates and extension (tab
// EXTENSION). The tool bar acts on the selected tab. The consumer on screen is the one
// in the Tag of txtNRIC; a consumer found with Get is handed to the other
// customer-service screens through g_sCRMCustNo.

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

class frmCRMWarranty2 : public framework::Screen {
    Q_OBJECT
public:
    frmCRMWarranty2();
    ~frmCRMWarranty2() override;

    QString toolBarLetters() const override { return QStringLiteral("CDGS"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    void Form_Activate() override;

    // The consumer tab.
    void Load_Consumer(const QString& custNo);
    void Clear_Consumer();
    void Save_Consumer();
    void Copy_Mailing_Address();
    void Delete_Consumer();
    void Load_Demography(const QString& custNo);
    void Save_Demography();

    // The warranty and extension tabs.
    void Clear_Warranty();
    void Load_Warranty_List();
    // True when the server took the warranty.
    bool Save_Warranty();
    void Save_Warranty_Extension();
    void Delete_Warranty();

    // The events.
    void tabPage_Click();
    void grdDemography_Click();
    void cboDemoValue_Click();
    void txtPostCode_LostFocus();
    void grdWarranty_Click();
    void cboClient_DropDown();
    void cboItem_DropDown();
    void cboItemDescription_DropDown();
    void cmdDate_Click(int index);
    void cboWarrantyExtPeriod_Click();

    QString tabKey() const { return m_sTabKey; }
    // The consumer on screen (the Tag of txtNRIC).
    QString consumerKey() const;

protected:
    void loadScreen() override;

private:
    void declareConsumerTab();
    void declareWarrantyTab();
    void connectEvents();
    void setConsumerKey(const QString& custNo);
    void clearExtension();

    QString m_sTabKey;
    long m_nDemoRow = 0;
    long m_nDemoCell = 0;

    controls::TabStrip* tabPage = nullptr;
    controls::Frame* fraConsumer = nullptr;
    controls::Frame* fraWarranty = nullptr;
    controls::Frame* fraWarrantyDate = nullptr;
    controls::TextBox* txtNRIC = nullptr;
    controls::TextBox* txtName = nullptr;
    controls::TextBox* txtPostCode = nullptr;
    controls::ComboBox* cboStreet = nullptr;
    controls::ComboBox* cboCountry = nullptr;
    controls::ComboBox* cboMailStreet = nullptr;
    controls::ComboBox* cboMailCountry = nullptr;
    controls::ComboBox* cboDistrict = nullptr;
    controls::FlexGrid* grdDemography = nullptr;
    controls::TextBox* txtDemoCode = nullptr;
    controls::ComboBox* cboDemoValue = nullptr;

    controls::ComboBox* cboClient = nullptr;
    controls::FlexGrid* grdWarranty = nullptr;
    controls::TextBox* txtWarranty = nullptr;
    controls::TextBox* txtDocRef = nullptr;
    controls::ComboBox* cboItem = nullptr;
    controls::ComboBox* cboItemDescription = nullptr;
    controls::DTPicker* txtPurchaseDate = nullptr;
    controls::ComboBox* cboDealer = nullptr;
    controls::ComboBox* cboInstaller = nullptr;
    controls::ComboBox* cboPurpose = nullptr;
    controls::ComboBox* cboWarrantyExtPeriod = nullptr;
};
