// Registers the product master's screens with the form registry: the product menu
// options open the product screen.

#include "framework/FormRegistry.h"
#include "products/frmProduct.h"

void torveka_register_products()
{
    forms::registerForm(QStringLiteral("frmProduct"), [] { return new frmProduct; });
}
