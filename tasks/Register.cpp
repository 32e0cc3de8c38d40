// Registers the warehouse-task screens with the form registry.

#include "framework/FormRegistry.h"
#include "tasks/frmDekitting.h"
#include "tasks/frmKittingOrder.h"
#include "tasks/frmLabelUtility.h"
#include "tasks/frmLabels.h"
#include "tasks/frmWhseTask.h"
#include "tasks/frmWhseTaskAttribute.h"

// Ties six screen names to lambdas that build the matching forms, so the rest of the program can
// ask for a screen by text. Registering hands over the lambda only; each run of it makes a new
// form with its defaults.
void torveka_register_tasks()
{
    forms::registerForm(QStringLiteral("frmWhseTask"), [] { return new frmWhseTask; });
    forms::registerForm(QStringLiteral("frmWhseTaskAttribute"), [] { return new frmWhseTaskAttribute; });
    forms::registerForm(QStringLiteral("frmLabelUtility"), [] { return new frmLabelUtility; });
    forms::registerForm(QStringLiteral("frmDekitting"), [] { return new frmDekitting; });
    forms::registerForm(QStringLiteral("frmKittingOrder"), [] { return new frmKittingOrder; });
    forms::registerForm(QStringLiteral("frmLabels"), [] { return new frmLabels; });
}
