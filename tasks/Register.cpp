// Registers the warehouse-task screens with the form registry.

#include "framework/FormRegistry.h"
#include "tasks/frmWhseTask.h"

void torveka_register_tasks()
{
    forms::registerForm(QStringLiteral("frmWhseTask"), [] { return new frmWhseTask; });
}
