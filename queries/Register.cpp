/*
 * Calls one registration function for each query and stock-count screen; a new screen of this
 * group needs its own call added to the list.
 */
#include "queries/frmQuery2.h"
#include "queries/frmQueryItem.h"
#include "queries/frmQueryPltLoc.h"
#include "queries/frmQueryStock.h"
#include "queries/frmStockCount.h"
#include "queries/frmStockCountMgt.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_queries()
{
    queries::registerStockCountMgt();
    queries::registerStockCount();
    queries::registerQueryStock();
    queries::registerQuery2();
    queries::registerQueryPltLoc();
    queries::registerQueryItem();
}
