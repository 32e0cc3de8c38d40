// Registers the report screens with the form registry.

#include "framework/FormRegistry.h"
#include "reports/frmEmailReportSchedule.h"
#include "reports/frmEmailSMTP.h"
#include "reports/frmReport.h"
#include "reports/frmReportSetup.h"

// Each entry pairs a form name with a captureless lambda that makes a new instance every time it
// is called, so this function hands over factories and builds no screen itself.
void torveka_register_reports()
{
    forms::registerForm(QStringLiteral("frmReport"), [] { return new frmReport; });
    forms::registerForm(QStringLiteral("frmEmailSMTP"), [] { return new frmEmailSMTP; });
    forms::registerForm(QStringLiteral("frmReportSetup"), [] { return new frmReportSetup; });
    forms::registerForm(QStringLiteral("frmEmailReportSchedule"), [] { return new frmEmailReportSchedule; });
}
