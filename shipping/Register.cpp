#include "shipping/frmBillOfLading.h"
#include "shipping/frmTransportOrder.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_shipping()
{
    shipping::registerTransportOrderScreen();
    shipping::registerBillOfLadingScreen();
}
