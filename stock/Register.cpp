/*
 * Registers the stock screens once at program start; a further screen needs both its header and
 * its register call added to this list.
 */
#include "stock/frmInterWhseTransfer.h"
#include "stock/frmItemOwnerTransfer.h"
#include "stock/frmPickZoneTransfer.h"
#include "stock/frmSAPRelabel.h"
#include "stock/frmStockMaintain.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_stock()
{
    stock::registerStockMaintainScreen();
    stock::registerInterWhseTransferScreen();
    stock::registerPickZoneTransferScreen();
    stock::registerSAPRelabel();
    stock::registerItemOwnerTransferScreen();
}
