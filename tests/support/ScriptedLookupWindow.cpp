/*
 * Plays the look-up window from a script. Showing the window records the request and presets a
 * cancelled answer; the handler queued in the scripted UI then fills the grid and selects or
 * cancels, which sets the Return members and hides the window. The queue methods of
 * ScriptedLookups end in queueAnswer, so look-ups and other modal windows share one order.
 */
#include "tests/support/ScriptedLookupWindow.h"

#include "controls/FlexGrid.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "platform/UiServices.h"
#include "tests/support/ScriptedUi.h"

#include <QShowEvent>

namespace testsupport {

namespace {
int g_live = 0;
} // namespace

ScriptedLookupWindow::ScriptedLookupWindow(QWidget* parent)
    : QWidget(parent), grid_(new controls::FlexGrid(this))
{
    grid_->setObjectName(QStringLiteral("Grid"));
    ++g_live;
}

ScriptedLookupWindow::~ScriptedLookupWindow()
{
    --g_live;
}

int ScriptedLookupWindow::liveCount()
{
    return g_live;
}

void ScriptedLookupWindow::fill(const QList<QStringList>& rows)
{
    // Starts at 1 so that an empty list still has a titled column; rows of 2 and 3 cells give 3
    // columns.
    int cols = 1;
    for (const QStringList& row : rows)
        cols = std::max(cols, int(row.size()));
    grid_->setRows(1);
    grid_->setCols(cols);
    for (int c = 0; c < cols; ++c)
        grid_->setTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
    for (const QStringList& row : rows)
        grid_->AddItem(row.join(u'\t'));
    // The title row is fixed only when data rows stand below it.
    grid_->setFixedRows(grid_->Rows() > 1 ? 1 : 0);
}

void ScriptedLookupWindow::select(int row)
{
    // Rows() counts the title row: with two data rows, 1 and 2 select and 3 cancels. Unlike
    // cancel(), this path leaves the two column answers as they were.
    if (row <= 0 || row >= grid_->Rows()) {
        ReturnStatus = QStringLiteral("CANCEL");
    } else {
        grid_->setRow(row);
        ReturnStatus = QStringLiteral("SELECT");
        ReturnClientCode = SearchOption.value(1);
        ReturnOrderNo = grid_->TextMatrix(row, 0);
        if (grid_->Cols() >= 2)
            ReturnCustCode = grid_->TextMatrix(row, 1);
        // A country look-up by code swaps the two columns: the row "GB", "United Kingdom" answers
        // ReturnOrderNo "United Kingdom" and ReturnCustCode "GB".
        if (SearchOption.value(1) == QLatin1String("COUNTRY")
            && SearchOption.value(4) == QLatin1String("CODE"))
            std::swap(ReturnOrderNo, ReturnCustCode);
    }
    hide();
}

void ScriptedLookupWindow::cancel()
{
    ReturnStatus = QStringLiteral("CANCEL");
    ReturnOrderNo.clear();
    ReturnCustCode.clear();
    hide();
}

void ScriptedLookupWindow::showEvent(QShowEvent* event)
{
    // Runs inside showModal's show(), before the queued handler, so the handler's answer replaces
    // the "CANCEL" set here.
    QWidget::showEvent(event);
    scriptedLookups().record({SearchOption, SearchOrderNo, SearchStatus});
    // Closed without an answer: the caller must not take a row.
    ReturnStatus = QStringLiteral("CANCEL");
}

void ScriptedLookups::install()
{
    forms::registerForm(QString::fromLatin1(framework::kPopupHelpFormName),
                        [] { return new ScriptedLookupWindow; });
    requests_.clear();
}

void ScriptedLookups::queueAnswer(std::function<void(ScriptedLookupWindow&)> answer)
{
    scriptedUi().queueModal([answer = std::move(answer)](QWidget* window) {
        // Another kind of modal window uses up this answer untouched.
        if (auto* lookup = qobject_cast<ScriptedLookupWindow*>(window))
            answer(*lookup);
        return 0;
    });
}

void ScriptedLookups::queueRow(const QStringList& cells)
{
    queueChoice({cells}, 1);
}

void ScriptedLookups::queueChoice(const QList<QStringList>& rows, int chosen)
{
    queueAnswer([rows, chosen](ScriptedLookupWindow& window) {
        window.fill(rows);
        window.select(chosen);
    });
}

void ScriptedLookups::queueCancel(const QList<QStringList>& rows)
{
    queueAnswer([rows](ScriptedLookupWindow& window) {
        window.fill(rows);
        window.cancel();
    });
}

void ScriptedLookups::queueEmpty()
{
    queueAnswer([](ScriptedLookupWindow& window) {
        window.fill({});
        window.cancel();
        platform::ui().msgBox(QStringLiteral("No Record matching search criteria is found."),
                              platform::vbInformation, g_sAppTitle);
    });
}

ScriptedLookups& scriptedLookups()
{
    static ScriptedLookups instance;
    return instance;
}

} // namespace testsupport
