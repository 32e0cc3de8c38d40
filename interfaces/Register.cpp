// Registers the interface screens with the form registry.

#include "framework/FormRegistry.h"
#include "interfaces/frmAutoUpload.h"
#include "interfaces/frmInOutInteface.h"
#include "interfaces/frmInterfaceManual.h"
#include "interfaces/frmUDFInterface.h"
#include "interfaces/frmWIImport.h"

// Ties the name of each interface screen to a small factory that allocates a new form on every
// call and hands back the raw pointer. The names are plain strings, so a lookup has to use the
// exact spelling registered here.
void torveka_register_interfaces()
{
    forms::registerForm(QStringLiteral("frmAutoUpload"), [] { return new frmAutoUpload; });
    forms::registerForm(QStringLiteral("frmInterfaceManual"), [] { return new frmInterfaceManual; });
    forms::registerForm(QStringLiteral("frmUDFInterface"), [] { return new frmUDFInterface; });
    forms::registerForm(QStringLiteral("frmInOutInteface"), [] { return new frmInOutInteface; });
    forms::registerForm(QStringLiteral("frmWIImport"), [] { return new frmWIImport; });
}
