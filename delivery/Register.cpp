/*
 * Registers the delivery screens and the query dialog by calling their own functions in turn; a
 * delivery form added later needs its call here.
 */
#include "delivery/frmDeliveryConfirm.h"
#include "delivery/frmDeliveryManage.h"
#include "delivery/frmDeliveryOrder.h"
#include "delivery/frmManage.h"
#include "delivery/frmQueryDelivery.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_delivery()
{
    delivery::registerDeliveryOrderScreen();
    delivery::registerDeliveryConfirmScreen();
    delivery::registerManageScreen();
    delivery::registerQueryDeliveryDialog();
    delivery::registerDeliveryManageScreen();
}
