#pragma once
// The service quotation screen ("mnuBilling"): a billing company's quotation to a client,
// with its header, its terms and conditions, its billable service lines and each line's
// rate tiers, on four tabs. The tool-bar members act on the tab shown. The quotation is
// activated with a supervisor's approval, printed, and given file attachments.
//
// frmKVTBillingSetup.cpp holds the layout, the tabs and tool-bar dispatch, the header,
// terms, copies, deletions, activation and printing; frmKVTBillingSetup_Lines.cpp the
// service lines and the field rules of each service type; frmKVTBillingSetup_Rates.cpp
// the rate tiers.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace billing {

class frmKVTBillingSetup : public framework::Screen {
    Q_OBJECT
public:
    frmKVTBillingSetup();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;
    // Prints or previews the quotation.
    void Print_Report(bool preview);

    // The state the tabs share, for tests.
    QString tabKey() const { return m_sTabKey; }
    QString lastTabKey() const { return m_sLastTabKey; }
    QString serviceType() const { return m_sServiceType; }

    // The operations the tabs' members run; public so that tests reach them directly.
    void SaveHeader();
    void GetQuotation();
    void GetClientDetails();
    void GetTerms();
    void SaveTerm();
    void DeleteTerm();
    void DeleteQuotationItem();
    void ClearHeader();
    void cmdQuotationActivate_Click();
    void cmdQuotationCopy_Click();
    void cmdCopyTerm_Click();
    void cmdDeleteAllDetails_Click();
    void cmdFileAttachment_Click();

    void ApplyServiceTypeLayout();
    void LoadBillingMethods(const QString& serviceType);
    void LoadQuotationGrid(controls::FlexGrid* grid, long line);
    void SaveServiceLine();
    void ClearServiceLine();
    void grdService_Click();

    void LoadTierRanges();
    void SaveRateTier();
    void ClearRateTier();
    void grdRate_Click();

protected:
    void loadScreen() override;

private:
    // ---- layout and events (frmKVTBillingSetup.cpp) ----------------------------------
    void declareCompany();
    void declareHeader();
    void declareTerms();
    void declareDetail();
    void declareServiceDetail();
    void declareRate();
    void connectEvents();
    void connectLineEvents();
    void connectRateEvents();
    void tabPage_Click();
    // Returns to the tab of `key` (its click handler runs again).
    void selectTab(const QString& key);
    void cboClient_DropDown();
    void cboQuotation_DropDown();
    void grdTerm_Click();
    // The client's and the quotation's billing-group counts.
    long ClientGroupCount(const QString& client);
    long QuotedGroupCount(const QString& client, const QString& quotation);

    // ---- service lines (frmKVTBillingSetup_Lines.cpp) --------------------------------
    void cboBillingMethod_Click();
    void cboBillingPeriod_Click();
    void cboFreeMethod_Click();
    void cboWhseTask_Click();
    void cboServiceType_DropDown();
    void cboNextComputeDate_DropDown();
    void txtBillingFactor_LostFocus();
    void txtWorkUnit_LostFocus();
    QString lineSaveText() const;

    // ---- rate tiers (frmKVTBillingSetup_Rates.cpp) -----------------------------------
    void cboGrade_Click();
    void cboTierFr_LostFocus();
    void cboOrderType_DropDown();
    void openEndOnEntry();
    void txtUnitRate_Change();
    void txtFixedAmount_Change();
    void txtUnitRate_LostFocus();
    QString rateSaveText() const;

    // ---- state ------------------------------------------------------------------------
    QString m_sTabKey;
    QString m_sLastTabKey;
    bool m_bSkipClientLoad = false;
    // The client code whose details the header holds (loaded or copied last); leaving the
    // client box copies the client master again only when the code changed.
    QString m_sLoadedClient;
    QString m_sServiceType;
    long m_nBoldRow = 0;

public:
    // ---- controls ---------------------------------------------------------------------
    controls::Frame* fraCompany = nullptr;
    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::ComboBox* cboQuotation = nullptr;
    controls::DTPicker* dtpDate = nullptr;
    controls::CommandButton* cmdQuotationActivate = nullptr;
    controls::CommandButton* cmdFileAttachment = nullptr;
    controls::TabStrip* tabPage = nullptr;

    controls::Frame* fraHeader = nullptr;
    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtContact = nullptr;
    controls::TextBox* txtStreet = nullptr;
    controls::TextBox* txtBuilding = nullptr;
    controls::TextBox* txtStreet3 = nullptr;
    controls::TextBox* txtCity = nullptr;
    controls::ComboBox* cboState = nullptr;
    controls::ComboBox* cboCountry = nullptr;
    controls::TextBox* txtPostCode = nullptr;
    controls::TextBox* txtPhone = nullptr;
    controls::TextBox* txtFax = nullptr;
    controls::ComboBox* cboCurrency = nullptr;
    controls::ComboBox* cboPayment = nullptr;
    controls::DTPicker* dtpValidFrom = nullptr;
    controls::DTPicker* dtpValidTill = nullptr;
    controls::TextBox* txtMinTotal = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::TextBox* txtRemark2 = nullptr;
    controls::ComboBox* cboSrcCompany = nullptr;
    controls::TextBox* txtScrQuotation = nullptr;

    controls::Frame* fraTerms = nullptr;
    controls::TextBox* txtTermLine = nullptr;
    controls::TextBox* txtQuotationTerm = nullptr;
    controls::FlexGrid* grdTerm = nullptr;

    controls::Frame* fraDetail = nullptr;
    controls::FlexGrid* grdService = nullptr;
    controls::CheckBox* chkSurcharge = nullptr;
    controls::Frame* fraBillCode = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::ComboBox* cboServiceType = nullptr;
    controls::ComboBox* cboBillingGroup = nullptr;
    controls::ComboBox* cboBillCode = nullptr;
    controls::Label* lblDescription = nullptr;
    controls::TextBox* txtDescription = nullptr;

    controls::Frame* fraServiceDetail = nullptr;
    controls::ComboBox* cboBillingPeriod = nullptr;
    controls::ComboBox* cboBillingMethod = nullptr;
    controls::ComboBox* cboUOM = nullptr;
    controls::Label* lblCharge = nullptr;
    controls::TextBox* txtMinCharge = nullptr;
    controls::ComboBox* cboFreeMethod = nullptr;
    controls::TextBox* txtFreeDay = nullptr;
    controls::TextBox* txtBillingFactor = nullptr;
    controls::ComboBox* cboWhseTask = nullptr;
    controls::ComboBox* cboCalculation = nullptr;
    controls::ComboBox* cboTrxDateType = nullptr;
    controls::ComboBox* cboNextComputeDate = nullptr;
    controls::ComboBox* cboProRate = nullptr;
    controls::ComboBox* cboRateMethod = nullptr;
    controls::TextBox* txtMinStorageDay = nullptr;
    controls::ComboBox* cboMinChargeOption = nullptr;
    controls::ComboBox* cboShipMode = nullptr;
    controls::ComboBox* cboRegion = nullptr;
    controls::ComboBox* cboTaxType = nullptr;
    controls::TextBox* txtWorkUnit = nullptr;
    controls::ComboBox* cboWhseCostGroup = nullptr;

    controls::Frame* fraRate = nullptr;
    controls::ComboBox* cboGrade = nullptr;
    controls::ComboBox* cboOrderType = nullptr;
    controls::ComboBox* cboTierFr = nullptr;
    controls::TextBox* txtTierTo = nullptr;
    controls::TextBox* txtUnitRate = nullptr;
    controls::TextBox* txtFixedAmount = nullptr;
    controls::TextBox* txtPercent = nullptr;
    controls::ComboBox* cboPriceType = nullptr;
    controls::FlexGrid* grdRate = nullptr;
};

// The report code of the quotation print, and the help key of the billing screens.
inline constexpr const char* kQuotationReport = "SYSRPT - Services Quotation";
inline constexpr const char* kBillingHelpKey = "3PL SERVICE BILLING";

void registerBillingSetupScreen();

} // namespace billing
