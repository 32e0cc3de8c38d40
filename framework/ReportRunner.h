#pragma once
// What the framework's printing routines ask of the report runner `g_oReport`: the
// template name, the parameters, a preview or a print-out, and the preview window. The
// runner (reports/ReportClass) implements it; the framework reaches the runner only
// through this interface, as the shared routines call the runner's members by name.

#include <QString>

class ReportClass;

namespace framework {

class ReportRunner {
public:
    virtual ~ReportRunner() = default;
    // Stores the trimmed name and empties the parameter list.
    virtual void setReportName(const QString& name) = 0;
    virtual QString reportName() const = 0;
    // Appends parameter `index` (counted from 1) with `value` unchanged.
    virtual void Parm_List(short index, const QString& value) = 0;
    // Runs the named report into a preview window; nothing for a blank name.
    virtual void Preview_Report() = 0;
    // Prints `copies` copies (0 becomes 1 and is written back); nothing for a blank name.
    virtual void Print_Report(long& copies) = 0;
    // The handle of the last run's output window, 0 when none was opened.
    virtual long Report_Window() const = 0;
    // Whether the last preview or print ended without its output (no template, an
    // engine error); a caller that records a printed document's status asks this first.
    virtual bool lastRunFailed() const { return false; }
};

// `g_oReport` as a ReportRunner; nullptr when there is no runner. The report library
// sets how its runner is reached when it creates one.
ReportRunner* reportRunner();
using ReportRunnerAccess = ReportRunner* (*)(ReportClass* runner);
void setReportRunnerAccess(ReportRunnerAccess access);

} // namespace framework
