#pragma once
// What the goods-receipt procedure files share.

#include "server/Procedure.h"

#include <QString>
#include <QVariantList>

namespace server::procedures {

// The receipt's status, locked for the rest of the call; empty when there is none.
QString lockedReceiptStatus(Context& ctx, const QString& client, const QString& receipt);

// Whether a WAITING receipt's check-in can still be reverted: no line closed, every
// put-away task open and its pallet on the bay as checked in, held by nobody. `lock`
// locks what it reads (a write call's); `bayStock` takes the stock lines the check-in made.
bool checkInRevertible(Context& ctx, const QString& client, const QString& receipt, bool lock,
                       QVariantList* bayStock = nullptr);

// Receipt scanning and carton labels (receipt_scans.cpp), registered with the receipts.
void registerReceiptScans();
// Receipt costing (receipt_costing.cpp).
void registerReceiptCosting();

} // namespace server::procedures
