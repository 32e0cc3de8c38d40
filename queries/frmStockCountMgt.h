#pragma once
// The stock count management screen ("Stock Take - Initialisation"): stock counts are
// opened here, loaded by their reference, cancelled, closed with or without posting
// their variances, and a posting reversed; the count reports print from here. One
// instance per menu option, its mode fixed by its Tag at the first activation:
// "g_fStockCountMgt" manages counts, "g_fStockStatusExport" takes the client's stock
// snapshot, writes its inventory status file, prints the inventory status reports and
// plans cycle counts over the work days of the month.
//
// frmStockCountMgt.cpp holds the frame, the modes, Clear, the stocktake options, the
// loading of a count and the stocktake set-up; frmStockCountMgt_Cycle.cpp the cycle
// counts and their batch planning; frmStockCountMgt_Close.cpp cancelling, closing,
// posting, reversal and the count reports; frmStockCountMgt_Status.cpp the stock
// snapshot, the inventory status file and its reports.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace queries {

inline const QString kStockCountMgtTag = QStringLiteral("g_fStockCountMgt");
inline const QString kStockStatusExportTag = QStringLiteral("g_fStockStatusExport");

class frmStockCountMgt : public framework::Screen {
    Q_OBJECT
public:
    enum class Mode { None, CountManagement, StockStatus };

    frmStockCountMgt();

    QString toolBarLetters() const override { return QStringLiteral("CVP"); }
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The stock-status mode's inventory status report, by item or by customer.
    void Print_Report(bool preview);
    // The number of items of the client (of one customer-owner when given); 0 for a
    // blank client or no answer.
    int ClientCustomerItemCount(const QString& sClient, const QString& sCustomer);

    Mode mode() const { return mode_; }
    QString countType() const { return countType_; }
    QString cycleOption() const { return cycleOption_; }

    // The call texts the screen sends, built from what its boxes show.
    QString stocktakeCreateText() const;
    QString stocktakeRandomText() const;
    QString blindUpdateText() const;
    QString cycleInitiateText() const;
    QString cancelText() const;
    QString closeText(bool post) const;
    QString reverseText() const;
    QString snapshotText() const;
    QString lastSnapshotText() const;
    // The inventory status file proposed for the client in the box.
    QString proposedFileName() const;

    // The buttons' work, as a click runs it.
    void cmdCountSetup_Click();
    void cmdCountCancel_Click();
    void cmdCountPost_Click();
    void cmdUnPost_Click();
    void cmdVerifyItem_Click();
    void cmdProcessCC_Click();
    void cmdPrintCycleCount_Click();
    void cmdBrowse_Click();
    void cmdExport_Click();

    void Form_Activate() override;

protected:
    void loadScreen() override;

private:
    // ---- frame, modes, stocktakes (frmStockCountMgt.cpp) -----------------------------------
    void declareHeader();
    void declareStockTake();
    void declareCycleCount();
    void declareStockStatus();
    void connectEvents();
    QString client() const;
    QString reference() const;
    QString selectedKey(const controls::TabStrip* tabs) const;
    void tabCountType_Click();
    void tabStockTakeType_Click();
    void cboClient_DropDown();
    void cboWarehouse_LostFocus();
    void cboItem_DropDown();
    void cboItem_LostFocus();
    void txtNumber_Change();
    void cboCountRef_DropDown();
    void chkBlindCount_Click();
    // True when the count was found and shown.
    bool Load_Stocktake();
    void Create_Stocktake();

    // ---- cycle counts (frmStockCountMgt_Cycle.cpp) ------------------------------------------
    void tabCycleCountType_Click();
    void Initiate_Cycle_Count();
    void Load_Cycle_Count();
    void cboCustomerOwner_DropDown();
    void txtCycleCountPeriod_LostFocus();

    // ---- ending counts, reports (frmStockCountMgt_Close.cpp) ------------------------------------
    void Cancel_Stocktake();
    void Cancel_Cycle_Count();
    // After an action that changed the count `ref`: the count read again, as it stands now.
    void showCountAsItStands(const QString& ref);
    void grdParameter_Click();
    void Print_Count_Report(bool preview);

    // ---- stock status (frmStockCountMgt_Status.cpp) -------------------------------------------
    void declareStatusExport();
    void connectStatusExport();
    void cboClient_LostFocus();
    void Show_Last_Snapshot();
    bool Refresh_Stock_Snapshot();
    void tabReportOption_Click();
    void cboCode_DropDown();
    void cboCode_LostFocus();

    // ---- state -----------------------------------------------------------------------------
    Mode mode_ = Mode::None;
    bool activated_ = false;
    bool clientTyped_ = false;
    QString countType_;
    QString cycleOption_;
    QString dataPath_;
    long reportRow_ = 0;
    QString proposedFor_; // the client the file name was last proposed for

    // ---- controls --------------------------------------------------------------------------
    controls::Label* lblCode_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::Frame* fraStockCount_ = nullptr;
    controls::Frame* fraStockStatus_ = nullptr;
    controls::ComboBox* cboCountRef_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::TextBox* txtCountDate_ = nullptr;
    controls::CheckBox* chkBlindCount_ = nullptr;
    controls::TabStrip* tabCountType_ = nullptr;
    controls::Frame* fraStockTake_ = nullptr;
    controls::Frame* fraCycleCount_ = nullptr;
    controls::TabStrip* tabStockTakeType_ = nullptr;
    controls::Frame* fraProduct_ = nullptr;
    controls::Frame* fraLocation_ = nullptr;
    controls::Frame* fraRandom_ = nullptr;
    controls::ComboBox* cboItem_ = nullptr;
    controls::TextBox* txtItem_ = nullptr;
    controls::ComboBox* cboProductGroup_ = nullptr;
    controls::ComboBox* cboCategory_ = nullptr;
    controls::ComboBox* cboABCclass_ = nullptr;
    controls::ComboBox* cboABCvalue_ = nullptr;
    controls::ComboBox* cboGrade_ = nullptr;
    controls::ComboBox* cboZone_ = nullptr;
    controls::TextBox* txtLocation_ = nullptr;
    controls::TextBox* txtItemCount_ = nullptr;
    controls::TextBox* txtNumber_ = nullptr;
    controls::TabStrip* tabCycleCountType_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::FlexGrid* grdParameter_ = nullptr;
    controls::ComboBox* cboCustomerOwner_ = nullptr;
    controls::TextBox* txtCustomerName_ = nullptr;
    controls::TextBox* txtCycleCountPeriod_ = nullptr;
    controls::TextBox* txtClientItemCount_ = nullptr;
    controls::TextBox* txtItemToCount_ = nullptr;
    controls::ComboBox* cboLastCount_ = nullptr;
    controls::CheckBox* chkRefreshSpanshot_ = nullptr;
    controls::CheckBox* chkAdvanceReceipt_ = nullptr;
    controls::CheckBox* chkAdvancePick_ = nullptr;
    controls::CheckBox* chkWIP_ = nullptr;
    controls::TextBox* txtLastUpdate_ = nullptr;
    controls::TextBox* txtMaker_ = nullptr;
    controls::TextBox* txtFileName_ = nullptr;
    controls::TabStrip* tabReportOption_ = nullptr;
    controls::ComboBox* cboCode_ = nullptr;
    controls::TextBox* txtCode_ = nullptr;
};

void registerStockCountMgt();

} // namespace queries
