// The item enquiry on the embedded server: one page of a client's stock list over 200,000
// stock lines (goal under 100 ms), the "Stock Status" of an item with 50,000 stock lines
// (under 500 ms), and 5,000 serial movements read and put into the grid (under 300 ms).

#include "bench/BenchInstallation.h"
#include "controls/FlexGrid.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Sqlite.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The function-local static is set once, so the first call pays for the seeding and later calls
// get the same pointer. Each benchmark calls this ahead of its timing loop; without that, the
// first timed pass would include inserting 200,000 rows.
benchsupport::SeededInstallation* installation()
{
    // Line i = 50,001 is the first that is not BIG-ITEM: item IT102001, location BL-110001, pallet
    // PL500010, one reserved, grade A. BIG-ITEM itself gets 12,500 lines of grade B and 37,500 of
    // grade A.
    static benchsupport::SeededInstallation* it = benchsupport::seededInstallation([](server::SqliteDb& db) {
        // 200,000 stock lines of a client of its own: 150,000 over 3,000 items, 50,000 of one item.
        db.exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, qty_reserved, uom, grade)"
                " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)"
                " SELECT 'BENCH', CASE WHEN i <= 50000 THEN 'BIG-ITEM' ELSE 'IT' || (100000 + i % 3000) END, 'WH01',"
                " 'BL-' || (100000 + i % 20000), 'PL' || i || '0', 10, i % 2, 'EA', CASE WHEN i % 4 = 0 THEN 'B' ELSE 'A' END"
                " FROM n");
        // 1,250 serial numbers, each received, put away, picked and delivered.
        db.exec("INSERT INTO product_serial (client, item_no, serial_no, receipt_no, receipt_date, putaway_order,"
                " works_order, customer, delivery_order, delivery_date, pallet)"
                " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1250)"
                " SELECT 'BENCH', 'BIG-ITEM', 'SN' || (100000 + i), 'RC1', '2026-01-01', 'WO1', 'WO2', 'CUST01', 'DO1',"
                " '2026-02-01', 'PL' || i || '0' FROM n");
    });
    return it;
}

// Returns null after marking the run as failed. SkipWithError does not leave the caller's loop, so
// callers must test the pointer before using it.
std::unique_ptr<platform::Recordset> open(const QString& text, benchmark::State& state)
{
    platform::DbError error;
    auto rs = installation()->connection->OpenRecordset(text, &error);
    if (!rs)
        state.SkipWithError(qPrintable(error.description));
    return rs;
}

void BM_StockListPageOverTwoHundredThousandLines(benchmark::State& state)
{
    installation();
    for (auto _ : state) {
        auto rs = open(QStringLiteral("frmQueryItem_grid_page_get  N'QISTKLIST', 1500, 18,  N'BENCH'"), state);
        // An empty answer would come back quickly and pass for a good time, so it counts as a
        // failure.
        if (rs && rs->RecordCount() == 0)
            state.SkipWithError("an empty page");
    }
}
BENCHMARK(BM_StockListPageOverTwoHundredThousandLines)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_StockStatusOfAnItemWithFiftyThousandLines(benchmark::State& state)
{
    installation();
    for (auto _ : state) {
        auto rs = open(QStringLiteral("item_grade_stock_get  N'BENCH',  N'BIG-ITEM'"), state);
        if (rs && rs->Eof())
            state.SkipWithError("no stock status");
    }
}
BENCHMARK(BM_StockStatusOfAnItemWithFiftyThousandLines)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_FiveThousandSerialMovementsIntoTheGrid(benchmark::State& state)
{
    installation();
    // The grid is a widget and needs the QApplication made in main. It is kept across iterations,
    // so its construction is not timed.
    controls::FlexGrid grid;
    grid.setCols(7);
    for (auto _ : state) {
        auto rs = open(QStringLiteral("product_serial_movements_get  N'BENCH',  N'BIG-ITEM', NULL, NULL"), state);
        // The break is needed because the code below would dereference the null recordset.
        if (!rs)
            break;
        QList<QStringList> rows;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells << vb::CStr(rs->Fields(i));
            rows << cells;
        }
        // Cuts the grid back to its top row, so that rows of the previous pass do not add to the
        // count checked below.
        grid.setRows(1);
        grid.loadRows(std::move(rows));
        // 1,250 serials with four movements each make 5,000 rows, plus the top row that was kept:
        // 5,001.
        if (grid.Rows() != 5001)
            state.SkipWithError("not 5,000 movements");
    }
}
BENCHMARK(BM_FiveThousandSerialMovementsIntoTheGrid)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin as it is constructed. A
    // value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    server::registerEmbeddedBackend();
    // Initialize takes its own flags out of argv; whatever is left is reported as unrecognised and
    // ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
