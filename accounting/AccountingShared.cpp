// The print of a note, shared by the debit and credit note screens.

#include "accounting/AccountingShared.h"

#include "billing/BillingShared.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "platform/UiServices.h"

namespace accounting {

// `debitNote` is tested for blank but not sent to the report, which gets `number` as its second
// parameter; a caller must fill both.
bool printNote(const char* reportCode, const QString& company, const QString& debitNote, const QString& number,
               bool preview)
{
    if (company.trimmed().isEmpty()) {
        billing::message(QStringLiteral("Please specify company code."), platform::vbCritical);
        return false;
    }
    if (debitNote.trimmed().isEmpty()) {
        billing::message(QStringLiteral("Please specify debit note number."), platform::vbCritical);
        return false;
    }
    framework::ReportRunner* runner = framework::reportRunner();
    const QString report = Get_System_Report_Template(QString::fromLatin1(reportCode));
    // A missing runner or an unknown template ends in false with no message, unlike the two blank
    // fields above, so a caller that wants to tell the user must do it.
    if (!runner || report.trimmed().isEmpty())
        return false;
    runner->setReportName(report);
    runner->Parm_List(1, company);
    runner->Parm_List(2, number);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
    // Preview and print are judged alike, by the runner's own state after the run.
    return !runner->lastRunFailed();
}

} // namespace accounting
