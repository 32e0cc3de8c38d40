#pragma once

#include "tests/support/LedgerAudit.h"
#include "tests/support/ServerFixture.h"

// The HDMI cables a kit order of ACME's TV-55 draws on, beside the fans the demo holds.
// Placed by the tests that assemble sets, so that the demo's stock figures stay as the
// other areas know them.
inline constexpr const char* kKitCableStockSql =
    "INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, uom) VALUES"
    " ('ACME', 'CABLE-HDMI', 'WH01', 'B-02-04-1', 'P000000870', 40, 'A', 'EA')";

// Puts the cables in place, brought into the stock ledger as an opening balance.
inline bool placeKitCables(testsupport::ServerInstallation& installation)
{
    if (!installation.exec(kKitCableStockSql))
        return false;
    testsupport::accountForPlacedStock(*installation.storage());
    return true;
}
