#pragma once
// The stock ledger's audit: what an installation's stock, movements, receipts, orders and
// tasks say of each other, read on either engine. One text per disagreement, each naming
// what disagrees and with what, so that a test's failure says where the ledger broke:
//
// - per client, item and warehouse, what the stock lines hold (in base units) is what the
//   movement rows brought in less what they took out;
// - a stock line that names a receipt names one of its client that is checked in, with
//   that receipt's document reference; one that names none did not come in on a receipt;
// - a pallet stands in one place;
// - no despatched, delivered, closed or cancelled order leaves goods picked for it, nor
//   lines picked; no closed transfer leaves goods in transit; no closed receipt leaves
//   goods receiving, waiting in its receiving bay or a put-away task open;
// - no receipt whose goods are all put away is still waiting, and no works order whose
//   tasks are all done is still open.

#include "server/Storage.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

// Every disagreement of the installation's ledger; empty when it agrees.
QStringList ledgerDisagreements(server::Db& db);

// For EXPECT_TRUE / ASSERT_TRUE: success when the ledger agrees, else a failure listing
// every disagreement, after `when` ("after the despatch").
::testing::AssertionResult ledgerAgrees(server::Db& db, const QString& when = QString());

// Stock a test has put in place behind the program's back brought into the ledger: what
// the stock of each client's item and warehouse holds that its movements do not explain
// is written as one opening balance row (movement OPENING BALANCE, mode TEST).
void accountForPlacedStock(server::Db& db);

} // namespace testsupport
