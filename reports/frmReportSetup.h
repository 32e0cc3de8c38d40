#pragma once
// The report catalogue: the reports of each report type (tabs by the user's access
// level) with their template file, group, description and destination printer; on the
// "Parameters" tab each report's ordered parameters; and the user groups that may run
// it. Every read and write is a server call; the screen keeps no catalogue of its own.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class Frame;
class Label;
class ListBox;
class TabStrip;
class TextBox;
} // namespace controls

class frmReportSetup : public framework::Screen {
    Q_OBJECT
public:
    frmReportSetup();
    ~frmReportSetup() override;

    // The letters of the chosen report type (see the type click).
    QString toolBarLetters() const override { return m_sLetters; }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    void Form_Activate() override;

    // Reloads the report list for a report type.
    void LoadReports(const QString& reportType);

    // The events.
    void tabOption_Click();
    void tabReportType_Click();
    void Grid_Click();
    void txtReport_Change();
    void txtReport_GotFocus();
    void cmdFileName_Click();
    void cboPrinter_DropDown();
    void cboReportGroup_DropDown();
    void grdParameter_Click();
    void cboFlag_Click();

    QString reportType() const { return m_sReportType; }
    QString templateFolder() const { return m_sTemplateFolder; }
    QString optionKey() const;

protected:
    void loadScreen() override;

private:
    void Set_Grid_Layouts();
    void declareDefinition();
    void declareParameters();
    void Load_Report_Types();
    void Load_Parameter_Codes();
    void Get_Report_Definition(const QString& reportName);
    void Save_Report_Definition();
    void Delete_Report_Definition();
    void Load_Report_Parameters(const QString& reportName);
    void Save_Report_Parameter();
    void Delete_Report_Parameter();
    void Clear_Parameter_Fields();
    void Get_Report_Access();
    void Save_Report_Access();
    // False, with a message, when the chosen type's letters do not offer `letter`.
    bool typeOffers(QChar letter);

    QString m_sReportType;
    QString m_sTemplateFolder;
    QString m_sHalvenFolder;
    QString m_sLetters = QStringLiteral("CDGS");
    int m_nPrefixLength = 0;
    long m_nGridRow = 0;

    controls::TabStrip* tabOption = nullptr;
    controls::TabStrip* tabReportType = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::Frame* fraReport = nullptr;
    controls::Frame* fraDefinition = nullptr;
    controls::Frame* fraParameter = nullptr;
    controls::TextBox* txtReportID = nullptr;
    controls::TextBox* txtReport = nullptr;
    controls::TextBox* txtTemplate = nullptr;
    controls::ComboBox* cboReportGroup = nullptr;
    controls::ComboBox* cboPrinter = nullptr;
    controls::TextBox* txtReportDescription = nullptr;
    controls::ListBox* lstUserGroup = nullptr;
    controls::FlexGrid* grdParameter = nullptr;
    controls::TextBox* txtSeq = nullptr;
    controls::ComboBox* cboParameter = nullptr;
    controls::ComboBox* cboFlag = nullptr;
    controls::TextBox* txtFixedValue = nullptr;
    controls::Label* lblNote = nullptr;
};
