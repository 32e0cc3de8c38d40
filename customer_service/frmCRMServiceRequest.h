#pragma once
// The service request screen: a consumer is found (tab CONSUMER) with his product
// warranties, one is chosen, its service history shown (tab HISTORY), and a service job
// booked for it into a department's appointment slot with technicians (tab JOB), its
// repair recorded (tab SERVICE), closed or cancelled, and priced with the parts used
// (tab PARTS). The warranty gates the JOB and HISTORY tabs, the job the SERVICE and PARTS
// tabs: a tab whose gate is shut sends the user back to the tab that opens it.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

class frmCRMServiceRequest : public framework::Screen {
    Q_OBJECT
public:
    frmCRMServiceRequest();
    ~frmCRMServiceRequest() override;

    QString toolBarLetters() const override { return QStringLiteral("CGS"); }
    // Save works on the Complaint and Service tabs only: a consumer is not made here but
    // on the consumer profiles, so on the other tabs Save stands unoffered.
    QString toolBarIdleLetters() const override;
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdHelp() override;

    void Form_Activate() override;

    // The frame: consumer, warranty and history.
    void Clear_Consumer();
    void Clear_Warranty();
    void Clear_Job();
    void Clear_Part_Line();
    void Load_Consumer(const QString& custNo);
    void Load_Warranty_List();
    void Load_Service_History(const QString& client, const QString& custNo, const QString& warrantyNo,
                              controls::FlexGrid& grid);
    void Set_Grid_Titles();

    // The job.
    // True when the server took the job (its number and status are then shown).
    bool Save_Service_Job();
    void Show_Saved_Job();
    bool Check_Job_Keys();
    void Load_Appt_Slots(const QString& startDate);

    // Closing and parts.
    void Compute_Part_Amounts();
    void Load_Parts_Grid();

    // The events.
    void tabOption_Click();
    void cboClient_DropDown();
    void grdWarranty_Click();
    void grdApptSlot_Click();
    void grdService_Click();
    void cboDepartment_Click();
    void txtApptDate_Change();
    void cboTechAssign_Click(int which);
    void cboTechRepair_Click(int which);
    void cboServiceCode_Click(controls::ComboBox* codes);
    void cboJobClosingCode_Click();
    void cmdCloseJob_Click();
    void txtDiscountAmount_Change();
    void cboLocation_DropDown();
    void cmdPartsAdd_Click();

    QString tabKey() const { return m_sTabKey; }
    QString consumerKey() const;

protected:
    void loadScreen() override;

private:
    void declareTop();
    void declareConsumerTab();
    void declareJobTabs();
    void declarePartsTab();
    void connectEvents();
    void selectTab(const QString& key);
    QString apptDateText() const;

    QString m_sTabKey;
    long m_nWarrantyRow = 0;
    long m_nSlotRow = 0;
    long m_nHistoryRow = 0;
    bool activatedBefore_ = false;
    bool dateFromSlot_ = false;

    controls::ComboBox* cboClient = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::CommandButton* cmdCloseJob = nullptr;
    controls::TextBox* txtNRIC = nullptr;
    controls::ComboBox* cboStreet = nullptr;
    controls::ComboBox* cboDistrict = nullptr;
    controls::FlexGrid* grdWarranty = nullptr;
    controls::TextBox* txtWarranty = nullptr;
    controls::FlexGrid* grdService = nullptr;

    controls::TextBox* txtJobNo = nullptr;
    controls::TextBox* txtJobStatus = nullptr;
    controls::TabStrip* tabJobType = nullptr;
    controls::CheckBox* chkRepeatJob = nullptr;
    controls::ComboBox* cboDepartment = nullptr;
    controls::DTPicker* txtApptDate = nullptr;
    controls::ComboBox* cboApptTime = nullptr;
    controls::ComboBox* cboTechAssign1 = nullptr;
    controls::ComboBox* cboTechAssign2 = nullptr;
    controls::ComboBox* cboTechRepair1 = nullptr;
    controls::ComboBox* cboTechRepair2 = nullptr;
    controls::ComboBox* cboSymptomCode = nullptr;
    controls::ComboBox* cboDefectCode = nullptr;
    controls::ComboBox* cboRepairCode = nullptr;
    controls::ComboBox* cboJobClosingCode = nullptr;
    controls::DTPicker* txtServiceDate = nullptr;
    controls::DTPicker* txtServiceFrom = nullptr;
    controls::DTPicker* txtServiceTo = nullptr;
    controls::Label* lblApptSlot = nullptr;
    controls::FlexGrid* grdApptSlot = nullptr;

    controls::ComboBox* cboPartsCode = nullptr;
    controls::ComboBox* cboWarehouse = nullptr;
    controls::ComboBox* cboLocation = nullptr;
    controls::FlexGrid* grdParts = nullptr;
};
