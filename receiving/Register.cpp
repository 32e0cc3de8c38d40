#include "receiving/frmQueryPO.h"
#include "receiving/frmReceipt.h"
#include "receiving/frmReceiptCartonLabel.h"
#include "receiving/frmReceiptScan.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_receiving()
{
    receiving::registerReceiptScreen();
    receiving::registerQueryPO();
    receiving::registerReceiptScan();
    receiving::registerReceiptCartonLabel();
}
