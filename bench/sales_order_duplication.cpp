// Duplicating a sales order of 20 lines to a customer group of 200 customers and releasing
// the 200 duplicates from the duplication dialog, end to end ("duplicate_sales_order" and
// "copy_so_detail2" per customer, then "release_sales_order" per order), on the demo
// installation of the embedded server (the shared database), pauses off. The goal is under
// 20 s.

#include "bench/ScreenBenchMain.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/UiServices.h"
#include "sales_orders/frmSODuplicate.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <benchmark/benchmark.h>

namespace {

// The fixture adds a customer group and one source order to the installation, and each pass opens
// a new duplication dialog on that order. The dialog's three click handlers run in the order a
// user would press them: list the group, create the duplicates, release them. The grid is both the
// working list and the evidence, as its last row is read afterwards to see that the release got
// that far. Duplicates of one pass stay in the database for the next.
constexpr int kCustomers = 200;
constexpr int kLines = 20;

struct Fixture {
    testsupport::ServerInstallation installation;

    Fixture()
    {
        installation.installAsSharedDatabase();
        platform::setUi(&testsupport::scriptedUi());
        // Customers BENCH1 to BENCH200, all in the group BENCH that the dialog is later told to
        // list. The query stops at the bound kCustomers, so the constant alone sets the size.
        installation.exec("INSERT INTO customer (client, customer, customer_name, customer_group, address1, country)"
                          " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)"
                          " SELECT 'DEMO', 'BENCH' || i, 'Bench customer ' || i, 'BENCH', 'Street ' || i, 'MY' FROM n",
                          {kCustomers});
        installation.exec("INSERT INTO sales_order (client, sales_order, customer, status, order_type, warehouse)"
                          " VALUES ('DEMO', 'SO-BENCH', 'CUST01', 'DATA ENTRY', 'NORMAL', 'WH01')");
        installation.exec("INSERT INTO sales_order_line (client, sales_order, line_no, item_no, input_uom, input_qty,"
                          " grade, line_status, qty_base)"
                          " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)"
                          " SELECT 'DEMO', 'SO-BENCH', i, 'ITEM004', 'EA', 1, 'A', 'WAITING', 1 FROM n",
                          {kLines});
        g_sCurrentClient = QStringLiteral("DEMO");
        g_oLogin->setAccessLvl(50);
    }
};

std::unique_ptr<Fixture> g_fixture;

void BM_CreateAndReleaseForTwoHundredCustomers(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    Fixture& f = *g_fixture;
    if (!f.installation.ok()) {
        state.SkipWithError(f.installation.error().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A new dialog for each pass, so that the grid checked below holds no rows from the pass
        // before.
        auto* dialog = new sales_orders::frmSODuplicate;
        dialog->Load();
        dialog->txtClient->setText(QStringLiteral("DEMO"));
        dialog->txtCustomer->setText(QStringLiteral("CUST01"));
        dialog->txtOrderNo->setText(QStringLiteral("SO-BENCH"));
        // The group is added to the list by hand and then chosen, as the click handler is called
        // directly and not through the control.
        dialog->cboCustomerGroup->AddItem(QStringLiteral("BENCH"));
        dialog->cboCustomerGroup->setText(QStringLiteral("BENCH"));
        testsupport::scriptedUi().clear();
        // The two answers are queued before the handlers run, yes first and then no, and anew in
        // each pass because the handlers use them up.
        testsupport::scriptedUi().queueAnswer(platform::vbYes);
        testsupport::scriptedUi().queueAnswer(platform::vbNo);
        state.ResumeTiming();
        dialog->cboCustomerGroup_Click();
        dialog->cmdCreateDupOrder_Click();
        dialog->cmdReleaseDupOrder_Click();
        state.PauseTiming();
        // Row 0 is the heading, so kCustomers is also the index of the last customer: 201 rows,
        // with row 200 reading Released in column 4.
        const bool done = dialog->grdCustomer->Rows() == kCustomers + 1
                          && dialog->grdCustomer->TextMatrix(kCustomers, 4) == u"Released";
        // Read before Unload, while the grid still has its contents, so that a failure can report
        // how far the run came.
        const QString seen = QStringLiteral("%1 rows, last: %2")
                                 .arg(dialog->grdCustomer->Rows())
                                 .arg(dialog->grdCustomer->TextMatrix(dialog->grdCustomer->Rows() - 1, 4));
        dialog->Unload();
        if (!done) {
            state.SkipWithError(("the duplicates were not created and released: " + seen).toStdString().c_str());
            // After SkipWithError the loop has to be left by hand; the library does not end it.
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndReleaseForTwoHundredCustomers)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runScreenBenchmarks(argc, argv, [] {}, [] {
        g_fixture.reset();
        g_oDatabase.reset();
    });
}
