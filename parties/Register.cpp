/*
 * Gathers the registration of the customer, supplier, staff and client screens and of the address
 * and order status dialogs behind one call, which runs them one after another.
 */
#include "parties/address/frmAddress.h"
#include "parties/clients/frmClient.h"
#include "parties/clients/frmOrderStatus.h"
#include "parties/frmCustomer.h"
#include "parties/staff/frmStaff.h"
#include "parties/suppliers/frmSupplier.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_parties()
{
    parties::registerCustomerScreen();
    parties::registerSupplierScreen();
    parties::registerAddressDialog();
    parties::registerStaffScreen();
    parties::registerClientScreen();
    parties::registerOrderStatusDialog();
}
