#pragma once

// Stock a picker may take instead of what the pick of ITEM001 proposes: another lot on two
// pallets in the next bay, with the batch and production date ITEM001 tracks, and DEMO's
// scan identifiers for those two fields. Placed by the tests that pick from it, so that
// the demo's stock figures stay as the other areas know them.
inline constexpr const char* kAlternateStockSql =
    "INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, lot_no, batch_no, expiry_date,"
    " production_date, uom) VALUES"
    " ('DEMO', 'ITEM001', 'WH01', 'P-01-02', 'P000000440', 6, 'A', 'LOT2602', 'B2602', '2027-08-31', '2026-02-01', 'EA'),"
    " ('DEMO', 'ITEM001', 'WH01', 'P-01-02', 'P000000450', 10, 'A', 'LOT2602', 'B2602', '2027-08-31', '2026-02-01', 'EA')";
inline constexpr const char* kScanIdentifiersSql =
    "INSERT INTO client_parameter (client, customer, param_group, param_code, param_desc, param_value) VALUES"
    " ('DEMO', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_BATCH', 'Batch identifier', '21'),"
    " ('DEMO', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_PRODUCTION', 'Production identifier', '11')";
