#pragma once

#include "tests/support/LedgerAudit.h"
#include "tests/support/ServerFixture.h"

// Stock a picker may take instead of what the pick of ITEM001 proposes: another lot on two
// pallets in the next bay, with the batch and production date ITEM001 tracks. Placed by
// the tests that pick from it, so that the demo's stock figures stay as the other areas
// know them.
inline constexpr const char* kAlternateStockSql =
    "INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, lot_no, batch_no, expiry_date,"
    " production_date, uom) VALUES"
    " ('DEMO', 'ITEM001', 'WH01', 'P-01-02', 'P000000440', 6, 'A', 'LOT2602', 'B2602', '2027-08-31', '2026-02-01', 'EA'),"
    " ('DEMO', 'ITEM001', 'WH01', 'P-01-02', 'P000000450', 10, 'A', 'LOT2602', 'B2602', '2027-08-31', '2026-02-01', 'EA')";

// Puts the alternate stock in place, brought into the stock ledger as an opening balance.
inline bool placeAlternateStock(testsupport::ServerInstallation& installation)
{
    if (!installation.exec(kAlternateStockSql))
        return false;
    testsupport::accountForPlacedStock(*installation.storage());
    return true;
}
