// The shell's forms in the form registry.

#include "framework/FormRegistry.h"
#include "shell/frmAuthorise.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"

void torveka_register_shell()
{
    forms::registerForm(QStringLiteral("frmMain"), [] { return new frmMain; });
    forms::registerForm(QStringLiteral("frmMenuLogo"), [] { return new frmMenuLogo; });
    forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
}
