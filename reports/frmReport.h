#pragma once
// The reports menu: the reports the server lists for the user's group, by report group;
// a chosen report's template, notes, destination printer and up to fifteen parameter
// rows (label, value box, look-up button); Preview, Print and E-mail (the report as a
// PDF file, mailed from frmEmailSMTP). Every run goes through the report runner
// g_oReport; the screen decides what it passes and in which order.

#include "framework/Screen.h"
#include "reports/ReportParameters.h"

#include <QList>
#include <QString>

namespace controls {
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

class frmReport : public framework::Screen {
    Q_OBJECT
public:
    frmReport();
    ~frmReport() override;

    QString toolBarLetters() const override { return QStringLiteral("CEVP"); }
    void cmdClear() override;
    void cmdPreview() override;
    void cmdPrint() override;
    void cmdEmail() override;
    void cmdHelp() override;

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    // The events.
    void grdReportGroup_Click();
    void Grid_Click();
    void cmdPrinter_Click();
    void cmdParam_Click(int index);
    void txtParam_KeyPress(int index, int& KeyAscii);

    // The parameter rows.
    void ClearParameters();
    bool CheckParameters();
    // The report as a PDF file under the data folder's Export folder; true when the file
    // exists afterwards. `path` receives its name.
    bool ExportReportPDF(QString* path = nullptr);

    int parameterCount() const { return m_nParameterCount; }
    QString chosenGroup() const { return m_sGroup; }
    // The rows from 0 to the parameter count, as the run reads them.
    QList<reports::RowState> parameterRows() const;

protected:
    void loadScreen() override;

private:
    void declareParameterRows();
    void LoadReportGroups();
    void RunReport(bool preview);
    void setUpRow(int k, const reports::ParameterDefinition& definition);
    void fillRunner(const QList<std::pair<short, QString>>& values);

    QString m_sGroup;
    int m_nParameterCount = 0;
    long m_nGroupRow = 0;
    long m_nReportRow = 0;
    bool m_bFirstActivation = true;

    controls::FlexGrid* grdReportGroup = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::Frame* fraReport = nullptr;
    controls::TextBox* txtReportName = nullptr;
    controls::TextBox* txtTemplateName = nullptr;
    controls::TextBox* txtDescription = nullptr;
    controls::TextBox* txtPrinter = nullptr;
    controls::CommandButton* cmdPrinter = nullptr;
    QList<controls::Label*> lblParam;
    QList<controls::TextBox*> txtParam;
    QList<controls::CommandButton*> cmdParam;
};
