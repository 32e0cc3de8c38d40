#include "inbound/frmPOEntry.h"
#include "inbound/frmQAMaintain.h"
#include "inbound/frmNBPutaway.h"
#include "inbound/frmMRA.h"
#include "inbound/frmCKDBox.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_inbound()
{
    inbound::registerPOEntryScreen();
    inbound::registerQAMaintainScreen();
    inbound::registerNBPutawayScreen();
    inbound::registerMRAScreen();
    inbound::registerCKDBoxScreen();
}
