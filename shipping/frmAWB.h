#pragma once
// The air waybill screen: one air waybill, keyed by airline, country and number, with its
// header (parties, routing, declared values, signatures), rating lines, charges and other
// charges. One instance ("mnuAirWaybill"; the transport order's air waybill button fills
// it and runs its Get). Four tabs: Save, Delete and Clear act on what the tab shown
// holds; Get reads the header from any tab; Print prints both documents, Preview the
// first.
//
// frmAWB.cpp holds the layout, the tabs, the header and its look-ups, Close and Print;
// frmAWB_Lines.cpp the rating lines, the charges and the other charges.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Frame;
class MaskEdBox;
class TabStrip;
class TextBox;
} // namespace controls

namespace shipping {

class frmAWB : public framework::Screen {
    Q_OBJECT
public:
    frmAWB();

    QString toolBarLetters() const override { return QStringLiteral("CGSPVD"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The key of the tab shown: "HEADER", "DETAIL", "CHARGE" or "OTHER".
    QString currentTab() const { return tab_; }

    // The call texts the screen sends, built from what its boxes show.
    QString headerSaveText() const;
    QString lineSaveText() const;
    QString chargeSaveText() const;
    QString otherChargeSaveText() const;
    // The display sums: a line's total (chargeable weight × rate) and a charges total
    // (the five boxes added in order), as plain number texts; a blank box counts as 0.
    static QString lineTotalText(const QString& chargeWeight, const QString& rate);
    static QString chargeTotalText(const QStringList& boxes);
    // What the second other-charges box may still take beside the first (never below 0).
    static int secondTextLimit(const QString& first);

protected:
    void loadScreen() override;

private:
    // ---- frame and header (frmAWB.cpp) ---------------------------------------------------
    void declareKeyRow();
    void declareHeader();
    void connectEvents();
    void tabOption_Click();
    void Get_AWB_Header();
    void Save_AWB_Header();
    void Delete_AWB_Header();
    void Clear_AWB_Header();
    void cmdClose_Click();
    void Print_AWB(bool preview);
    void cboCountry_KeyPress(int& KeyAscii);
    QString keyArguments() const;
    // Shows the status row of `text`'s answer (information for 0, critical otherwise);
    // answers the status, or a value below 0 without an answer.
    int sendAndShow(const QString& text);

    // ---- lines, charges, other charges (frmAWB_Lines.cpp) --------------------------------
    void declareDetail();
    void declareCharges();
    void declareOthers();
    void connectLineEvents();
    void Load_AWB_Lines();
    void Save_AWB_Line();
    void Delete_AWB_Line();
    void Clear_AWB_Line();
    void Grid_Click();
    void Get_AWB_Charges();
    void Save_AWB_Charges();
    void Clear_AWB_Charges();
    void Load_AWB_Other_Charges();
    void Save_AWB_Other_Charge();
    void Delete_AWB_Other_Charge();
    void Clear_AWB_Other_Charge();
    void grdOthers_Click();
    void recomputeLineTotal();
    void recomputeTotals(bool collect);
    void txtEtcCharge2_GotFocus();
    // Asks before a line of `what` goes; false (and nothing sent) without a chosen line.
    bool confirmLineDelete(const QString& lineNumber);

    controls::TextBox* box(const char* name) const;
    controls::ComboBox* combo(const char* name) const;

    // ---- state ---------------------------------------------------------------------------
    QString tab_;
    long lineRow_ = 0;
    long otherRow_ = 0;

    // ---- controls ------------------------------------------------------------------------
    controls::ComboBox* cboAirline_ = nullptr;
    controls::ComboBox* cboCountry_ = nullptr;
    controls::ComboBox* cboAirWaybill_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboSalesOrder_ = nullptr;
    controls::ComboBox* cboConsignee_ = nullptr;
    controls::ComboBox* cboCurrency_ = nullptr;
    controls::ComboBox* cboTrxCode_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::TabStrip* tabOption_ = nullptr;
    controls::Frame* fraHeader_ = nullptr;
    controls::Frame* fraDetail_ = nullptr;
    controls::Frame* fraCharge_ = nullptr;
    controls::Frame* fraOthers_ = nullptr;
    controls::DTPicker* dtpRequestedDate_ = nullptr;
    controls::DTPicker* dtpExecuteDate_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::FlexGrid* grdOthers_ = nullptr;
    controls::MaskEdBox* txtChargeWeight_ = nullptr;
    controls::MaskEdBox* txtRate_ = nullptr;
    controls::TabStrip* tabWgtPayMode_ = nullptr;
    controls::TabStrip* tabEtcPayMode_ = nullptr;
    controls::TabStrip* tabDueTo_ = nullptr;
};

void registerAirWaybillScreen();

} // namespace shipping
