#pragma once
// Maintenance plans: a company's plans listed; one plan shown with its header, its
// numbered tasks and each task's parts. Save sends the header with the task shown, or one
// parts line; Delete removes what the page shown names (the task, the whole plan after a
// question, or the parts line); the server works out the plan's cost and time. Print and
// Preview run the plan's system report.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class TabStrip;
class TextBox;
} // namespace controls

class frmAMSMaintainPlan : public framework::Screen {
    Q_OBJECT
public:
    frmAMSMaintainPlan();
    ~frmAMSMaintainPlan() override;

    QString toolBarLetters() const override { return QStringLiteral("CGSDPV"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void Get_Plan();
    void Load_Tasks();
    void Load_Parts();
    void Load_Plan_List();

    // The events.
    void tabOption_Click();
    void tabPage_Click();
    void grdPlan_Click();
    void grdTask_Click();
    void grdParts_Click();
    void cboCompany_DropDown();
    void cboPlanNo_DropDown();
    void cboManufacturer_DropDown();
    void cboTaskCode_DropDown();
    void cboItemNo_DropDown();

    QString pageKey() const { return m_sPageKey; }

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareTaskAndParts();
    void connectEvents();
    void Save_Plan_Task();
    void Save_Part();
    void Print_Plan(bool preview);
    void Clear_Task_Fields();
    void Clear_Part_Fields();
    QString company() const;
    QString box(const char* name) const;
    void setBox(const char* name, const QString& value);
    // A call of `procedure` with the company and plan number, then `tail` as they are.
    QString planCall(const char* procedure, const QString& mode, const QStringList& tail) const;

    QString m_sPageKey;
    long m_nPlanRow = 0;
    long m_nTaskRow = 0;
    long m_nPartsRow = 0;

    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboPlanNo = nullptr;
    controls::ComboBox* cboManufacturer = nullptr;
    controls::ComboBox* cboModelNo = nullptr;
    controls::ComboBox* cboTaskCode = nullptr;
    controls::ComboBox* cboItemNo = nullptr;
    controls::TextBox* txtTaskNo = nullptr;
    controls::TextBox* txtLine = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::FlexGrid* grdPlan = nullptr;
    controls::FlexGrid* grdTask = nullptr;
    controls::FlexGrid* grdParts = nullptr;
};
