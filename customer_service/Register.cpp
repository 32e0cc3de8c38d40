// Registers the customer-service screens with the form registry.

#include "customer_service/frmCRMServiceAction.h"
#include "customer_service/frmCRMServiceRequest.h"
#include "customer_service/frmCRMWarranty2.h"
#include "customer_service/frmCRMServiceParameters.h"
#include "customer_service/frmCRMSlotQuery.h"
#include "customer_service/frmCRMJobQuery.h"
#include "customer_service/frmEventLog.h"
#include "customer_service/frmCRMProjectWarranty.h"
#include "framework/FormRegistry.h"

// Has to run before a screen is opened by its name. Each function captures nothing and makes a new
// instance whenever it is called, so two calls give two separate windows. A new screen needs its
// header above and a line here.
void torveka_register_customer_service()
{
    forms::registerForm(QStringLiteral("frmCRMWarranty2"), [] { return new frmCRMWarranty2; });
    forms::registerForm(QStringLiteral("frmCRMServiceRequest"), [] { return new frmCRMServiceRequest; });
    forms::registerForm(QStringLiteral("frmCRMServiceAction"), [] { return new frmCRMServiceAction; });
    // None of the headers above carries this name, so search for the class, not a file. The text
    // is the key for opening the screen and must match to the letter.
    forms::registerForm(QStringLiteral("frmCRMspecificParameter"), [] { return new frmCRMspecificParameter; });
    // The appointment slot board with its job detail window (opened by the board only),
    // and the complaints.
    forms::registerForm(QStringLiteral("frmCRMSlotQuery"), [] { return new frmCRMSlotQuery; });
    forms::registerForm(QStringLiteral("frmCRMJobQuery"), [] { return new frmCRMJobQuery; });
    forms::registerForm(QStringLiteral("frmEventLog"), [] { return new frmEventLog; });
    forms::registerForm(QStringLiteral("frmCRMProjectWarranty"), [] { return new frmCRMProjectWarranty; });
}
