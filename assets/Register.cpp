// Registers the asset-maintenance screens with the form registry.

#include "assets/frmAMSMaintainPlan.h"
#include "assets/frmAMSRegister.h"
#include "assets/frmAMSRequest.h"
#include "assets/frmAMSWorksOrder.h"
#include "framework/FormRegistry.h"

// Each screen is registered as a factory, so this function builds none itself. The name has to
// equal the one the screen passes to its Screen base, as frmAMSMaintainPlan does.
void torveka_register_assets()
{
    forms::registerForm(QStringLiteral("frmAMSRegister"), [] { return new frmAMSRegister; });
    forms::registerForm(QStringLiteral("frmAMSWorksOrder"), [] { return new frmAMSWorksOrder; });
    forms::registerForm(QStringLiteral("frmAMSRequest"), [] { return new frmAMSRequest; });
    forms::registerForm(QStringLiteral("frmAMSMaintainPlan"), [] { return new frmAMSMaintainPlan; });
}
