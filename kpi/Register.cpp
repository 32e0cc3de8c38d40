/*
 * Registers the indicator screens by calling each one's own register function; a further screen
 * needs its call added to this list.
 */
#include "kpi/frmKPIOperator.h"
#include "kpi/frmKPIOrder.h"
#include "kpi/frmKPIWhseActivity.h"
#include "kpi/frmKPIWhseUsage.h"
#include "kpi/frmRealTimeAlert.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_kpi()
{
    kpi::registerRealTimeAlertScreen();
    kpi::registerKPIWhseActivityScreen();
    kpi::registerKPIOrderScreen();
    kpi::registerKPIOperatorScreen();
    kpi::registerKPIWhseUsageScreen();
}
