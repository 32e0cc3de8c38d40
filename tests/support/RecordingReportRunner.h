#pragma once
// A report runner that runs nothing: it records each preview and print as
// "preview|print <report>|<parameter 1>|...". Made the program's g_oReport for its life.
// Tests that use it link the reports library.

#include "framework/Globals.h"
#include "reports/ReportClass.h"

#include <QStringList>

namespace testsupport {

class RecordingReportRunner : public ReportClass {
public:
    RecordingReportRunner() { g_oReport = this; }
    ~RecordingReportRunner() override { g_oReport = nullptr; }
    void Preview_Report() override { runs << QStringLiteral("preview ") + parameters(); }
    void Print_Report(long& copies) override
    {
        if (copies == 0)
            copies = 1;
        runs << QStringLiteral("print ") + parameters();
    }
    QString parameters() const
    {
        QStringList values{reportName()};
        for (const auto& p : parameterList())
            values << p.second;
        return values.join(u'|');
    }
    QStringList runs;
};

} // namespace testsupport
