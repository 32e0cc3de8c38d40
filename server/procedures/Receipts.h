#pragma once
// What the goods-receipt procedure files share.

#include "server/Procedure.h"

#include <QString>

namespace server::procedures {

// The receipt's status, locked for the rest of the call; empty when there is none.
QString lockedReceiptStatus(Context& ctx, const QString& client, const QString& receipt);

// The condition, on a `receipt_header` aliased `r`, of a receipt whose check-in can still
// be taken back: waiting, no line put away, no put-away task begun. The reversal
// (`undo_receipt_checkin`) refuses what it leaves out, and the reversal tool's receipt
// look-up offers what it lets through.
inline constexpr const char* kCheckInRevertible =
    "r.status = 'WAITING'"
    " AND NOT EXISTS (SELECT 1 FROM receipt_detail d WHERE d.client = r.client AND d.receipt_no = r.receipt_no"
    " AND d.status = 'CLOSED')"
    " AND NOT EXISTS (SELECT 1 FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no"
    " WHERE w.client = r.client AND w.receipt_no = r.receipt_no AND w.task_type = 'S' AND UPPER(t.status) <> 'OPEN')";

// A put-away of the receipt's pallet (stored) and item confirmed at `location` on the
// warehouse tasks: once no put-away task of them is open and none of their goods is left
// at `bay`, the receipt's lines of them are put away there, as the scanned put-away puts
// them; the receipt closes with its last line.
void receiptPutAway(Context& ctx, const QString& client, const QString& receipt, const QString& pallet,
                    const QString& item, const QString& bay, const QString& location, const QString& user);

// Receipt scanning and carton labels (receipt_scans.cpp), registered with the receipts.
void registerReceiptScans();
// Receipt costing (receipt_costing.cpp).
void registerReceiptCosting();

} // namespace server::procedures
