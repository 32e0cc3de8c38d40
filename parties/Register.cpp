#include "parties/frmCustomer.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_parties()
{
    parties::registerCustomerScreen();
}
