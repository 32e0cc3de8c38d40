/*
 * Runs the register function of each sales order form; those of the carton and copy dialogs hand a
 * factory to the form registry by name.
 */
#include "sales_orders/frmSOCarton.h"
#include "sales_orders/frmSOCopy.h"
#include "sales_orders/frmSODuplicate.h"
#include "sales_orders/frmSOEntry.h"
#include "sales_orders/frmSOMerge.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_sales_orders()
{
    sales_orders::registerSOEntryScreen();
    sales_orders::registerSODuplicate();
    sales_orders::registerSOCopy();
    sales_orders::registerSOCarton();
    sales_orders::registerSOMerge();
}
