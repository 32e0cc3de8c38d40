/*
 * Registers the shipping screens by calling one function for each; a new shipping screen needs
 * both its header and its call added here.
 */
#include "shipping/frmAWB.h"
#include "shipping/frmBillOfLading.h"
#include "shipping/frmConnote.h"
#include "shipping/frmFleetJob.h"
#include "shipping/frmTransportOrder.h"
#include "shipping/frmWaybill.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_shipping()
{
    shipping::registerTransportOrderScreen();
    shipping::registerBillOfLadingScreen();
    shipping::registerAirWaybillScreen();
    shipping::registerWaybillScreen();
    shipping::registerConnoteScreen();
    shipping::registerFleetJobScreen();
}
