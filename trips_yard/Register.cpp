#include "trips_yard/frmGateKeeper.h"
#include "trips_yard/frmShipmentMgt.h"
#include "trips_yard/frmVisitorRegistry.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_trips_yard()
{
    trips_yard::registerShipmentScreen();
    trips_yard::registerGateKeeperScreen();
    trips_yard::registerVisitorRegistryScreen();
}
