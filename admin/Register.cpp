// The administration subsystem's forms in the form registry.

#include "admin/enhancements/frmEnhancement.h"
#include "admin/misc_tools/frmMiscTool.h"
#include "admin/users/frmUserGroup.h"
#include "admin/users/frmUserProfile.h"
#include "framework/FormRegistry.h"

// Pairs each form name with a factory that makes a new form when it is called, so no form is built
// here. The names must match those by which the forms are asked for.
void torveka_register_admin()
{
    forms::registerForm(QStringLiteral("frmUserGroup"), [] { return new frmUserGroup; });
    forms::registerForm(QStringLiteral("frmUserProfile"), [] { return new frmUserProfile; });
    forms::registerForm(QStringLiteral("frmMiscTool"), [] { return new frmMiscTool; });
    forms::registerForm(QStringLiteral("frmEnhancement"), [] { return new frmEnhancement; });
}
