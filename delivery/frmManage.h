#pragma once
// The management console: one screen, one instance per menu option, each taking its mode
// from the server ("OPTION_TYPE" with the instance's Tag) at its first activation. In the
// order modes it lists a client's open documents (a warehouse's tasks in "MNGWO"), the
// user marks rows in bold and starts or closes jobs on them; in the query modes it lists
// messages, logs, picks, interface records or a company's clients.
//
// The order detail view shows the lines of the order last clicked in place of the list;
// the selected-only view hides the rows not selected so the user can check a selection
// before starting a job.
//
// In the detail view a sales order's chosen line is sent for picking; the bold rows of
// the sales orders or tasks take a new priority. The sales orders are listed by day
// option, route and carrier, each chosen through its look-up; a task's source (pick,
// replenishment) or destination (put-away) location can be changed; Delivery Data opens
// the clicked order's delivery data to amend.
//
// In the invoice payment mode one customer's cheque pays the bold invoices; Print and
// Preview run the document of the row last clicked (the message report in the message
// centre); Delete removes the marked messages, or all of the tab's after a question.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace delivery {

class frmManage : public framework::Screen {
    Q_OBJECT
public:
    frmManage();

    QString toolBarLetters() const override { return letters_; }

    void cmdGet() override;
    void cmdClear() override;
    void cmdHelp() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdDelete() override;
    // Fills a combo or list box with the `Name` of each procedure of "stored_procedure_get".
    void Load_StoredProcedure(QWidget* list, const QString& type, const QString& option);

    QString mode() const { return mode_; }
    // The keys of the bold rows, joined by "', '".
    QString selectedOrders() const { return selected_; }

    void Grid_Click();
    void cmdSelectNone_Click();
    void cmdStart_Click();
    void cmdCloseJob_Click();
    void tabPick_Click();
    void cboClient_LostFocus();
    void tabService_Click();
    void cmdQuertMethod_Click(int index);
    void cmdResubmitOrder_Click();
    void cmdDetail_Click();
    void grdDetail_Click();
    void cmdListSelect_Click();
    void cmdPickLine_Click();
    void cmdDeliveryData_Click();
    void txtPriority_LostFocus();
    void cmdPriority_Click();
    void cboDayOption_DropDown();
    void cboCarrier_DropDown();
    void cboRoute_DropDown();
    void cboLocation_DropDown();
    void cmdLocation_Click();
    void cmdPostPayment_Click();
    // On while every list row is shown, off in the selected-only view.
    bool listingAll() const { return listAll_; }

protected:
    void loadScreen() override;
    void Form_Activate() override;

private:
    void declareLayout();
    void connectEvents();
    void ModeSetup();
    void SelectRows(const QString& flag);
    void SelectedTotals();
    void SelectionCount();
    long SelectedItemCount();
    void JobStart();
    void BatchPicks();
    void JobClose();
    void PriorityUpfate();
    void PrintDocument(bool preview);
    QString reportOfMode(QStringList& parameters);
    void MsgDeleteAll();
    void MsgDeleteSelected();
    void ResetSelectionCount();
    void DayOptionControls();
    void loadList();
    void loadDepositBanks();
    void dateButton(controls::TextBox* box, bool queryDate);
    QString listKey() const { return mode_ + u'H'; }
    QString client() const;

    QString mode_;
    QString letters_;
    bool firstActivation_ = true;
    bool clientTyped_ = false;
    bool loading_ = false;
    bool reloadPending_ = false;
    bool listAll_ = true;
    int topRow_ = 0;
    int clickedRow_ = 0;
    int flagCount_ = 0;
    QString selected_;
    QString carrierFilter_;
    QString routeFilter_;
    // The kind of the task row last clicked ("P", "R", "S").
    QString taskKind_;
    // The detail row shown in bold, the one last clicked.
    long detailRow_ = 0;

    controls::Frame* fraManage = nullptr;
    controls::Label* lblClient = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::Label* lblRef = nullptr;
    controls::TextBox* txtOrder = nullptr;
    controls::CommandButton* cmdDetail = nullptr;
    controls::CommandButton* cmdListSelect = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::FlexGrid* grdDetail = nullptr;
    controls::CommandButton* cmdPickLine = nullptr;
    controls::CommandButton* cmdDeliveryData = nullptr;
    controls::TextBox* txtPriority = nullptr;
    controls::CommandButton* cmdPriority = nullptr;
    controls::Frame* fraNonTransport = nullptr;
    controls::Label* lblOrderSelected = nullptr;
    controls::Label* lblSKUSelected = nullptr;
    controls::Frame* fraSortBy = nullptr;
    controls::ComboBox* cboSortBy = nullptr;
    controls::Frame* fraSales = nullptr;
    controls::ComboBox* cboDayOption = nullptr;
    controls::ComboBox* cboRoute = nullptr;
    controls::ComboBox* cboCarrier = nullptr;
    controls::TextBox* txtTotalVolume = nullptr;
    controls::TextBox* txtTotalWeight = nullptr;
    controls::Frame* fraPriority = nullptr;
    controls::TabStrip* tabPick = nullptr;
    controls::TextBox* txtBatchPickRef = nullptr;
    controls::Frame* fraWorksOrders = nullptr;
    controls::ComboBox* cboTaskType = nullptr;
    controls::Frame* fraService = nullptr;
    controls::TabStrip* tabService = nullptr;
    controls::Frame* fraInterface = nullptr;
    controls::TabStrip* tabStatus = nullptr;
    controls::Label* lblStatus = nullptr;
    controls::CommandButton* cmdResubmitOrder = nullptr;
    controls::Frame* fraAppLog = nullptr;
    controls::Frame* fraapplicationlog = nullptr;
    controls::TextBox* txtDateService = nullptr;
    controls::TextBox* txtDateTo = nullptr;
    controls::ComboBox* cboUserID = nullptr;
    controls::ComboBox* cboActivity = nullptr;
    controls::TextBox* txtMsg = nullptr;
    controls::Label* lblNote = nullptr;
    controls::Frame* fraLocation = nullptr;
    controls::Label* lblLocation = nullptr;
    controls::ComboBox* cboLocation = nullptr;
    controls::CommandButton* cmdLocation = nullptr;
    controls::Frame* fraInvoice = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::ComboBox* cboBank = nullptr;
    controls::TextBox* txtCheckNo = nullptr;
    controls::TextBox* txtAmount = nullptr;
    controls::DTPicker* dtpDate = nullptr;
    controls::CommandButton* cmdStart = nullptr;
    controls::CommandButton* cmdCloseJob = nullptr;
    controls::FlexGrid* Grid = nullptr;
};

void registerManageScreen();

} // namespace delivery
