#pragma once
// The service action screen: a technician finds a consumer's service job by client and
// job number, sees its job, consumer and warranty data (page JOB), records the service
// with its codes, technicians, date and times (page SERVICE), saves it as the job's
// service record and closes or cancels the job. The parts page (PARTS) lists the job's
// parts and services as priced lines and sends one line at a time. SERVICE and PARTS
// open only while a job number is on screen.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class TabStrip;
class TextBox;
} // namespace controls

class frmCRMServiceAction : public framework::Screen {
    Q_OBJECT
public:
    frmCRMServiceAction();
    ~frmCRMServiceAction() override;

    QString toolBarLetters() const override { return QStringLiteral("CGS"); }
    void cmdClear() override;
    void cmdSave() override;
    void cmdHelp() override;

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void Clear_Service_Job();
    void Load_Service_Job();
    // False when a check stops the save or the server refuses the job.
    bool Save_Service_Action();

    // The parts page.
    void Load_Parts_Grid();
    void Save_Parts_Line();
    void Clear_Parts_Line();
    void Compute_Parts_Amounts();

    // The events.
    void tabOption_Click();
    void txtDiscountAmount_Change();
    void cboLocation_DropDown();
    void cboClient_DropDown();
    void cboJobNo_DropDown();
    void cboDepartment_Click();
    void cmdCloseJob_Click();

    QString pageKey() const { return m_sPageKey; }
    // The client and job number of the job last loaded ("" when none is).
    QString loadedJob() const { return m_sLoadedJob; }

protected:
    void loadScreen() override;

private:
    void declareClient();
    void declareJobPage();
    void declareServicePage();
    void declarePartsPage();
    void connectEvents();
    void selectPage(const QString& key);
    QString jobKey() const;

    QString m_sPageKey;
    QString m_sLoadedJob;

    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboJobNo = nullptr;
    controls::TextBox* txtJobStatus = nullptr;
    controls::TextBox* txtNRIC = nullptr;
    controls::TabStrip* tabJobType = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::CommandButton* cmdCloseJob = nullptr;
    controls::ComboBox* cboDepartment = nullptr;
    controls::ComboBox* cboDistrict = nullptr;
    controls::ComboBox* cboStreet = nullptr;
    controls::DTPicker* txtApptDate = nullptr;
    controls::ComboBox* cboDefectCode = nullptr;
    controls::ComboBox* cboRepairCode = nullptr;
    controls::ComboBox* cboWarehouse = nullptr;
    controls::ComboBox* cboLocation = nullptr;
    controls::FlexGrid* grdParts = nullptr;
};
