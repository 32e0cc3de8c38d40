#pragma once
// Job costing ("Job Costing Entry"): in mode JOBCOST the cost lines of one job of a client
// (a goods receipt INBOUND or a truck load OUTBOUND), in mode JOBRATE the client's job rates
// a cost line's rate is proposed from. The instance's Tag ("g_fJobCost", "g_fJobRate")
// fixes the mode at its first activation: the menu opens one tagged instance per key, the
// receipt and truck-loading screens fill and show the default instance for one job.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class MaskEdBox;
class TextBox;
} // namespace controls

namespace billing {

class frmJobCosting : public framework::Screen {
    Q_OBJECT
public:
    frmJobCosting();

    QString toolBarLetters() const override { return QStringLiteral("CDVPS"); }
    void Form_Activate() override;
    void cmdClear() override;
    void cmdDelete() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;

    QString mode() const { return m_sMode; }
    void ApplyMode();
    void LoadLines();
    bool SaveJobCostLine();
    bool SaveJobRate();
    bool DeleteJobCostLine();
    bool DeleteJobRate();
    double QuantityFromOrder(const QString& unit);
    double GetJobRate(const QString& client, const QString& provider, const QString& code, const QString& unit);
    void Grid_Click();
    void cboUOM_Click();
    void cboJobNo_DropDown();
    void cboServiceCode_DropDown();
    void cboServiceProvider_DropDown();
    void cboClient_DropDown();

    controls::ComboBox* cboClient = nullptr;
    controls::Label* lblDate = nullptr;
    controls::DTPicker* dtpDate = nullptr;
    controls::Frame* fraJob = nullptr;
    controls::ComboBox* cboJobType = nullptr;
    controls::ComboBox* cboJobNo = nullptr;
    controls::Frame* fraJobCommon = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::ComboBox* cboServiceCode = nullptr;
    controls::ComboBox* cboServiceProvider = nullptr;
    controls::ComboBox* cboUOM = nullptr;
    controls::Label* lblQty = nullptr;
    controls::MaskEdBox* mskQty = nullptr;
    controls::MaskEdBox* mskUnitRate = nullptr;
    controls::Frame* fraJobCost = nullptr;
    controls::MaskEdBox* mskAmount = nullptr;
    controls::MaskEdBox* mskTaxRate = nullptr;
    controls::MaskEdBox* mskTax = nullptr;
    controls::TextBox* txtTotal = nullptr;
    controls::TextBox* txtInvoiceNo = nullptr;
    controls::DTPicker* dtpInvoiceDate = nullptr;
    controls::FlexGrid* Grid = nullptr;

protected:
    void loadScreen() override;

private:
    void declareLayout();
    void connectEvents();
    void computeAmount();
    void computeTax();
    void computeTotal();
    // Shows a negative status with the error icon; answers whether the call was accepted.
    bool accepted(const QString& callText);
    void print(bool preview);

    QString m_sMode;
    bool m_bFirstActivate = true;
    bool m_bClientTyped = false;
    QString m_sClientCompany;
    long m_nBoldRow = 0;
    QString m_sShownJob;
};

void registerJobCostingScreen();

} // namespace billing
