#include "trips_yard/frmShipmentMgt.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_trips_yard()
{
    trips_yard::registerShipmentScreen();
}
