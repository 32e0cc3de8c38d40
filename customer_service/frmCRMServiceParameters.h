#pragma once
// The customer-service parameters: per department the appointment slots of each day and
// the appointment times offered, the service staff, and the symptom, defect and repair
// codes. An option grid on the left chooses what the list and the entry frame below it
// maintain; Clear, Save and Delete act on the current option.

#include "framework/Screen.h"

#include <QDateTime>
#include <QString>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Frame;
class TextBox;
} // namespace controls

class frmCRMspecificParameter : public framework::Screen {
    Q_OBJECT
public:
    frmCRMspecificParameter();
    ~frmCRMspecificParameter() override;

    // Delete removes an appointment time and nothing else; no option has anything to Get.
    QString toolBarLetters() const override;
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    void Load_Option_Grid();
    void Load_Slot_List(const QString& startDate);
    void Save_Appointment_Slot();
    void Load_Time_List();
    void Save_Appointment_Time();
    void Delete_Appointment_Time();
    void Load_Staff_List();
    void Save_Service_Staff();
    void Load_Service_Code_List(const QString& codeType);
    void Save_Service_Code(const QString& codeType);

    // The events.
    void grdOption_Click();
    void Grid_Click();
    void cboDepartment_Click();
    void cboTimeDepartment_Click();
    void cboServiceDepartment_Click();
    void txtServiceDate_Change();

    QString option() const { return m_sOption; }

protected:
    void loadScreen() override;

private:
    void declareSlotFrame();
    void declareTimeFrame();
    void declareCodeFrame();
    void declareStaffFrame();
    void connectEvents();
    // The current option's code type: what follows "SERVICE CODE - ".
    QString codeType() const;
    bool isCodeOption() const;
    // The list grid filled from `rows` with the steps every list takes.
    void fillList(const QList<QStringList>& rows);
    void showStaff(const QString& employeeCode);

    QString m_sOption;
    long m_nOptionRow = 0;
    long m_nListRow = 0;

    controls::FlexGrid* grdOption = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::Frame* fraParam = nullptr;
    controls::ComboBox* cboDepartment = nullptr;
    controls::DTPicker* txtServiceDate = nullptr;
    controls::ComboBox* cboTimeDepartment = nullptr;
    controls::ComboBox* cboServiceDepartment = nullptr;
    controls::ComboBox* cboCategory = nullptr;
    controls::ComboBox* cboStaffDepartment = nullptr;
    controls::ComboBox* cboStreet = nullptr;
    controls::ComboBox* cboCountry = nullptr;
    controls::ComboBox* cboJobTitle = nullptr;
    controls::ComboBox* cboStaffStatus = nullptr;
    controls::ComboBox* cboDistrict = nullptr;
};
