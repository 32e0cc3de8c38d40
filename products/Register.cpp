// Registers the product master's screens with the form registry: the product menu
// options open the product screen.

#include "framework/FormRegistry.h"
#include "products/frmProduct.h"
#include "products/frmNestingCalculator.h"
#include "products/frmProductPartner.h"
#include "products/frmProductPrice.h"
#include "products/frmProductSizeColorClass.h"

void torveka_register_products()
{
    forms::registerForm(QStringLiteral("frmProduct"), [] { return new frmProduct; });
    forms::registerForm(QStringLiteral("frmProductPartner"), [] { return new frmProductPartner; });
    forms::registerForm(QStringLiteral("frmProductPrice"), [] { return new frmProductPrice; });
    forms::registerForm(QStringLiteral("frmNestingCalculator"), [] { return new frmNestingCalculator; });
    forms::registerForm(QStringLiteral("frmProductSizeColorClass"), [] { return new frmProductSizeColorClass; });
}
