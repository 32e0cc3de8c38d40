#pragma once
// The account query "Account Query": one screen for five menu options, each its own
// instance tagged by the menu ("g_fPayable", "g_fDebit", "g_fCredit", "g_fBank",
// "g_fBankReconcile"), whose mode comes from the parameter group "OPTION_TYPE" at the
// first activation. The summary lists a billing company's documents of the mode, the
// details the lines of the one clicked; in mode "BRC" the reconciliation frame records the
// date the bank cashed the chosen cheque.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace accounting {

class frmKVTQueryAccount : public framework::Screen {
    Q_OBJECT
public:
    frmKVTQueryAccount();

    QString toolBarLetters() const override { return mode_ == QLatin1String("BRC") ? "CGS" : "CG"; }
    void Form_Activate() override;
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdHelp() override;

    QString mode() const { return mode_; }
    QString selectedDocument() const { return document_; }

    void Setup_Query_Mode();
    void Load_Query_Summary();
    void Load_Query_Details();
    void Load_Reconciliation_Fields();
    void Reconcile_Cheque(const QString& reference, const QVariant& encashDate);

    void tabOption_Click();
    void grdQuery_Click();
    void cboCompany_DropDown();
    void cboClient_DropDown();

protected:
    void loadScreen() override;

private:
    QString headerCall(const QString& document) const;

    QString mode_;
    QString document_;
    int summaryTopRow_ = 0;
    long selectedRow_ = 0;
    bool firstActivation_ = true;

public:
    controls::Label* lblCompany = nullptr;
    controls::Label* lblClient = nullptr;
    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboStatus = nullptr;
    controls::DTPicker* dtpDate = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::FlexGrid* grdQuery = nullptr;
    controls::Frame* fraReconciliation = nullptr;
    controls::TextBox* txtReference = nullptr;
    controls::TextBox* txtCheckNo = nullptr;
    controls::TextBox* txtCheckDate = nullptr;
    controls::DTPicker* dtpEncashDate = nullptr;
};

void registerQueryAccountScreen();

} // namespace accounting
