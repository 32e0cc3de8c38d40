#pragma once
// What the goods-receipt procedure files share.

#include "server/Procedure.h"

#include <QString>

namespace server::procedures {

// The receipt's status, locked for the rest of the call; empty when there is none.
QString lockedReceiptStatus(Context& ctx, const QString& client, const QString& receipt);

// Receipt scanning and carton labels (receipt_scans.cpp), registered with the receipts.
void registerReceiptScans();
// Receipt costing (receipt_costing.cpp).
void registerReceiptCosting();

} // namespace server::procedures
