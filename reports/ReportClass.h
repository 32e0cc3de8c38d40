#pragma once
// The report runner: the one way the program produces a report. Every screen fills the
// shared instance `g_oReport` and starts a run:
//
//   g_oReport->setReportName("SaleOrderSerialList.rpt");   // empties the parameters
//   g_oReport->Parm_List(1, client);
//   g_oReport->Parm_List(2, order);
//   g_oReport->setSubtitle(" ");
//   g_oReport->Preview_Report();        // or Print_Report(copies) / Export_Report(name)
//
// A run asks the server for the report's printer and template, opens the report file of
// the report folder in the print engine (platform/report), points it at the signed-on
// database, sets the report formulas and the parameter values, chooses the printer,
// produces the output and records the run on the server. Failures are shown where they
// happen; the caller is never told.

#include "framework/ReportRunner.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace platform::report {
struct LogOnInfo;
}

class ReportClass : public framework::ReportRunner {
public:
    ReportClass();
    ~ReportClass() override;
    ReportClass(const ReportClass&) = delete;
    ReportClass& operator=(const ReportClass&) = delete;

    // Run modes.
    enum Mode { Preview = 1, Print = 2, Export = 3 };

    void setSQL_Command(const QString& text) { m_sqlCommand = text.trimmed(); }
    void setReport_Printer(const QString& text) { m_reportPrinter = text.trimmed(); }
    QString Report_Printer() const { return m_reportPrinter; }
    // Stores the trimmed name and empties the parameter list; nothing else is reset.
    void setReportName(const QString& Report) override;
    QString reportName() const override { return m_reportName.trimmed(); }
    void setSubtitle(const QString& Rpt_Title) { m_subtitle = Rpt_Title.trimmed(); }
    QString Subtitle() const { return m_subtitle; }
    // The output window of the last run; 0 before the first. Tested with
    // platform::report::isReportWindow before it is destroyed.
    long Report_Window() const override { return m_reportWindow; }
    bool lastRunFailed() const override { return m_runFailed; }

    // Appends (ParmIndex - 1, ParmValue); no check of range, order or repetition.
    void Parm_List(short ParmIndex, const QString& ParmValue) override;
    // Completes the file name (see the routine), writes it back and exports into it.
    void Export_Report(QString& sFileName);
    void Export_Report(QString&& sFileName);
    void Export_Report();
    void Preview_Report() override;
    // 0 (or no argument) becomes 1 and is written back; then iCopy runs in print
    // mode; a negative count prints nothing.
    void Print_Report(long& iCopy) override;
    void Print_Report(long&& iCopy);
    void Print_Report();

    // State the tests look at.
    const QList<std::pair<short, QString>>& parameterList() const { return cls_ParmList; }
    QString selectedPrinter() const { return cls_SelectedPrinter; }

    // The export file name a caller's text becomes, without running anything.
    static QString completeExportName(const QString& sFileName);

    static constexpr quint32 cls_WindowStyle = 17301512; // maximised, system menu and 8

private:
    void Run(Mode mode, const QString& fileName);
    void Get_Report_Output_Printer();
    void Insert_Report_History();
    short PrintSetup(const QString& reportName);
    bool InitPE(const QString& path, short* job);
    bool Set_Connection_Info(short job, const platform::report::LogOnInfo& logOn);
    bool Set_SubReport_Info(short job, const platform::report::LogOnInfo& logOn);
    bool Set_SP_Param(short job, short paramNo, const QString& paramValue);
    void StartPrintJob(short job, Mode mode, const QString& sqlCmd, const QString& subTitle,
                       const QString& fileName);
    void Show_Report_Error(short job, const QString& extra = QString());
    void Select_Report_Printer(short job, QString& printer);
    static void Set_Printer_By_Name(QString& printer);
    bool setFormula(short job, const QString& name, const QString& value);

    QString m_reportName;
    QString m_reportPrinter;
    QString m_subtitle;
    QString m_sqlCommand;
    long m_reportWindow = 0;
    QList<std::pair<short, QString>> cls_ParmList;
    QString cls_SelectedPrinter;
    QString cls_FormulaName;
    QString cls_Formula;
    bool m_engineClosed = false; // an engine error report closed the run's job and engine
    long m_copies = 1;           // the copies of the print run under way: one job
    bool m_runFailed = false;    // the last run ended before its output was made
};

namespace reports {

// Creates the program's one runner and points g_oReport at it. Start-up keeps the
// owner for the life of the main window; releasing it clears g_oReport.
std::unique_ptr<ReportClass> createReportRunner();

// A template's file as one file of the report folder: a folder or drive it names, of
// whichever workstation chose it, is dropped, and the name is made one safe component.
QString templateFileName(const QString& templateName);

} // namespace reports
