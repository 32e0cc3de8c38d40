// Loading a large result into the flex grid the way the grid loader does: the title
// row laid out, drawing off, one empty row appended per record and its cells stored
// by linear index, drawing on. The goal is 100,000 rows of 10 columns in under 300 ms,
// growing linearly with the rows. Also the one-step path, loadRows(), and hiding every
// other row by height with drawing off and showing them again (a "selected only" view),
// under 50 ms each way over 10,000 rows.

#include "controls/FlexGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCols = 10;

// The texts of a result set, made once: the benchmark measures the grid, not them.
const QList<QStringList>& records(int count)
{
    static QList<QStringList> all;
    while (all.size() < count) {
        const int r = int(all.size());
        QStringList row;
        row.reserve(kCols);
        row << QStringLiteral("ORD%1").arg(r, 8, 10, QLatin1Char('0'))
            << QStringLiteral("CLIENT%1").arg(r % 97) << QStringLiteral("2024-05-%1").arg(1 + r % 28)
            << QString::number(r * 3 % 1000) << QStringLiteral("EA")
            << QStringLiteral("Item description %1").arg(r % 5000) << QStringLiteral("WAITING")
            << QString::number(r % 17 * 1.25, 'f', 2) << QStringLiteral("Z%1").arg(r % 40)
            << QStringLiteral("Remark");
        all << row;
    }
    return all;
}

void layoutTitles(controls::FlexGrid& grid)
{
    grid.setCols(kCols);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int c = 0; c < kCols; ++c) {
        grid.setTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
        grid.setColWidth(c, 1100);
    }
}

void BM_LoadLikeTheGridLoader(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QList<QStringList>& data = records(rows);
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<controls::FlexGrid>();
        grid->resize(900, 600);
        grid->show();
        layoutTitles(*grid);
        state.ResumeTiming();

        grid->setRedraw(false);
        for (int r = 0; r < rows; ++r) {
            grid->AddItem(QString());
            const int base = (grid->Rows() - 1) * grid->Cols();
            const QStringList& record = data.at(r);
            for (int c = 0; c < kCols; ++c)
                grid->setTextArray(base + c, record.at(c));
        }
        grid->setRedraw(true);
        grid->setFixedRows(1);
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (grid->Rows() != rows + 1)
            state.SkipWithError("rows lost");
        grid.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

void BM_LoadRowsInOneStep(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QList<QStringList> data = records(rows).mid(0, rows);
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<controls::FlexGrid>();
        grid->resize(900, 600);
        grid->show();
        layoutTitles(*grid);
        state.ResumeTiming();

        grid->setRedraw(false);
        grid->loadRows(data);
        grid->setRedraw(true);
        QCoreApplication::processEvents();

        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

void BM_HideAndShowRowsByHeight(benchmark::State& state)
{
    const int rows = int(state.range(0));
    controls::FlexGrid grid;
    grid.resize(900, 600);
    grid.show();
    layoutTitles(grid);
    grid.setRedraw(false);
    grid.loadRows(records(rows).mid(0, rows));
    grid.setRedraw(true);
    QCoreApplication::processEvents();
    bool hide = true;
    for (auto _ : state) {
        grid.setRedraw(false);
        for (int r = 1; r < grid.Rows(); ++r)
            grid.setRowHeight(r, hide && r % 2 == 0 ? 0 : -1);
        grid.setRedraw(true);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (grid.isRowHidden(2) != hide)
            state.SkipWithError("the rows did not switch");
        hide = !hide;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoadLikeTheGridLoader)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadRowsInOneStep)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_HideAndShowRowsByHeight)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
