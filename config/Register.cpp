// Registers the configuration subsystem's screens with the form registry: their menu
// keys open them, and the sign-on's first installation shows the system configuration.

#include "config/frmLocationZoning.h"
#include "config/frmSystemConfig.h"
#include "config/frmUDFparameter.h"
#include "config/frmWhseSetup.h"
#include "framework/FormRegistry.h"

void torveka_register_config()
{
    forms::registerForm(QStringLiteral("frmWhseSetup"), [] { return new frmWhseSetup; });
    forms::registerForm(QStringLiteral("frmSystemConfig"), [] { return new frmSystemConfig; });
    // No menu option opens the standalone location map: it is opened by its name.
    forms::registerForm(QStringLiteral("frmLocationZoning"), [] { return new frmLocationZoning; });
    // The control-parameter pop-up: a new instance for every opening.
    forms::registerForm(QStringLiteral("frmUDFparameter"), [] { return new frmUDFparameter; });
}
