/*
 * Makes the screens and the dialog of trips_yard known to the program by calling their register
 * functions one after another. Each has its own header and its own call here, so a new screen
 * needs both.
 */
#include "trips_yard/frmGateKeeper.h"
#include "trips_yard/frmShipmentMgt.h"
#include "trips_yard/frmVisitorRegistry.h"
#include "trips_yard/frmPsgrCharter.h"
#include "trips_yard/frmPsgrDataQuery.h"
#include "trips_yard/frmPsgrRegistry.h"
#include "trips_yard/frmPsgrMove.h"
#include "trips_yard/frmNBDespatch.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_trips_yard()
{
    trips_yard::registerShipmentScreen();
    trips_yard::registerGateKeeperScreen();
    trips_yard::registerVisitorRegistryScreen();
    trips_yard::registerPsgrCharterScreen();
    trips_yard::registerPsgrRegistryScreen();
    trips_yard::registerPsgrDataQueryDialog();
    trips_yard::registerPsgrMoveScreen();
    trips_yard::registerNBDespatchScreen();
}
