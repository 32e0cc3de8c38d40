/*
 * Adds the billing screens and the VA service pop-up to the program through one function; a new
 * billing screen needs its include and its call here.
 */
#include "billing/frmKVTBatchBillCompute.h"
#include "billing/frmKVTBillingEntry.h"
#include "billing/frmJobCosting.h"
#include "billing/frmKVTBillingSetup.h"
#include "billing/frmVAService.h"
#include "billing/frmWhseCosts.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_billing()
{
    billing::registerBillingSetupScreen();
    billing::registerBillingEntryScreen();
    billing::registerBatchBillComputeScreen();
    billing::registerVAServicePopup();
    billing::registerJobCostingScreen();
    billing::registerWhseCostsScreen();
}
