#include "kpi/frmRealTimeAlert.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_kpi()
{
    kpi::registerRealTimeAlertScreen();
}
