// Registers the packing screens with the form registry.

#include "framework/FormRegistry.h"
#include "packing/frmPackCtnItem.h"

void torveka_register_packing()
{
    forms::registerForm(QStringLiteral("frmPackCtnItem"), [] { return new frmPackCtnItem; });
}
