#include "inbound/frmPOEntry.h"
#include "inbound/frmQAMaintain.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_inbound()
{
    inbound::registerPOEntryScreen();
    inbound::registerQAMaintainScreen();
}
