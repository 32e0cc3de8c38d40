// The shell's forms in the form registry.

#include "framework/FormRegistry.h"
#include "shell/frmAbout.h"
#include "shell/frmAuthorise.h"
#include "shell/frmGridTitle.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "shell/frmPostIt.h"
#include "shell/frmUserChoice.h"

// Fills the form registry with the shell's forms, each name paired with a small factory. No form
// is built here: a factory allocates a new instance whenever it is called, so two calls give two
// separate objects, handed over as raw pointers.
void torveka_register_shell()
{
    forms::registerForm(QStringLiteral("frmMain"), [] { return new frmMain; });
    forms::registerForm(QStringLiteral("frmMenuLogo"), [] { return new frmMenuLogo; });
    forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
    forms::registerForm(QStringLiteral("frmUserChoice"), [] { return new frmUserChoice; });
    forms::registerForm(QStringLiteral("frmPostIt"), [] { return new frmPostIt; });
    forms::registerForm(QStringLiteral("frmGridTitle"), [] { return new frmGridTitle; });
    forms::registerForm(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}
