// Registers the interface screens with the form registry.

#include "framework/FormRegistry.h"
#include "interfaces/frmAutoUpload.h"

void torveka_register_interfaces()
{
    forms::registerForm(QStringLiteral("frmAutoUpload"), [] { return new frmAutoUpload; });
}
