#include "framework/Grid.h"

#include "controls/FlexGrid.h"
#include "controls/StatusBar.h"
#include "framework/DatabaseAccess.h"
#include "framework/DatabaseTexts.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace {

// The loader's steps are each allowed to fail on their own without ending the load.
template <class F>
void guarded(F&& step)
{
    try {
        step();
    } catch (...) {
    }
}

void letEventsRun()
{
    vb::DoEvents();
}

const QString kSupportUser = QStringLiteral("TORVEKA1");

// A result value as the grid shows it: the value joined to an empty text. One writer per
// load: the workstation's formats are read once, not for every cell.
class GridCellWriter final : public platform::CellTextWriter {
public:
    QString operator()(const QVariant& value) const override
    {
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        return text_(value);
    }

private:
    vb::CStrWriter text_;
};

// Rows are handed to the grid in blocks: one model step per block instead of one per cell.
constexpr int kBlockRows = 4096;
// The rows whose texts the columns are widened to after a load.
constexpr int kFittedRows = 500;

} // namespace

bool Set_Grid_Cell_Checked(controls::FlexGrid& grid, long index, const QString& text)
{
    const qint64 last = qint64(grid.Rows()) * grid.Cols() - 1;
    if (index > last) {
        if (g_oLogin && g_oLogin->User_ID() == kSupportUser) {
            Show_Message(QStringLiteral("Error in grid text array. Specified Index invalid. Loading terminated."),
                         QStringLiteral("Please check with vendor for resolutions."), platform::vbCritical);
            return false;
        }
        return true;
    }
    if (!text.isEmpty())
        grid.setTextArray(int(index), text);
    return true;
}

void Load_Grid(controls::FlexGrid& grid, const QString& callText)
{
    guarded([&] { grid.setRows(1); });
    guarded(letEventsRun);
    if (vb::Trim(callText).isEmpty())
        return;

    // The cells come as the grid shows them: the server's engine writes each as text as
    // it reads it, and values that are neither texts nor whole numbers as this
    // workstation writes them (its formats read once for the whole load).
    const GridCellWriter writer;
    platform::TextTable table;
    bool loaded = false;
    guarded([&] { loaded = ExecuteSQLTexts(callText, writer, &table); });
    if (!loaded)
        return;

    // Disabling the grid and the main window while rows arrive takes the keyboard focus
    // from the control that held it; to the user it stays there.
    std::optional<controls::FocusHold> focus;
    guarded([&] { focus.emplace(); });
    guarded([&] { grid.setEnabled(false); });
    if (table.rows.isEmpty()) {
        guarded([&] { grid.setEnabled(true); });
        guarded([&] { focus.reset(); });
        return;
    }

    QPointer<QWidget> mainWindow = mainWindowWidget();
    guarded([&] {
        if (mainWindow)
            mainWindow->setEnabled(false);
    });
    std::optional<framework::WaitCursor> hourglass;
    guarded([&] { hourglass.emplace(); });
    guarded(letEventsRun);
    guarded([&] { grid.setRedraw(false); });
    QString keptPanelText;
    guarded([&] { keptPanelText = mainPanelText(2); });

    // The rows go into the grid a block at a time: a large result must not cost one model
    // update per cell. The grid takes each row over whole (a result in the layout's own
    // order is never copied), so that the two are never held at once.
    guarded([&] {
        const int fieldCount = int(table.columns.size());
        const int cols = grid.Cols();
        // A layout naming the result's columns places them by name; one that names them
        // in the result's own order places them as they come.
        QList<int> sources = framework::layoutColumnSources(grid, table.columns);
        const bool placed = !sources.isEmpty();
        bool inOrder = true;
        for (int c = 0; c < sources.size() && inOrder; ++c)
            inOrder = sources.at(c) == c;
        if (inOrder)
            sources.clear();
        // A record wider than the grid: its extra values are dropped (by the grid), except
        // that the support user's load ends at the first such record, after its in-range
        // values. Only without a layout's placing.
        const bool stopAfterFirst =
            !placed && fieldCount > cols && g_oLogin && g_oLogin->User_ID() == kSupportUser;
        const int records = stopAfterFirst ? 1 : int(table.rows.size());
        // The record's first value past the grid's last cell, for the message below.
        const QString pastLastText = stopAfterFirst ? table.rows.at(0).value(cols) : QString();
        controls::StatusBar* bar = mainStatusBar();
        controls::Panel* panel = bar ? bar->Panels().Item(2) : nullptr;
        if (panel)
            panel->startCount(QString::fromLatin1(framework::kLoadingRowText), grid.Rows());

        for (int blockStart = 0; blockStart < records; blockStart += kBlockRows) {
            const int blockEnd = std::min(records, blockStart + kBlockRows);
            const int rowsBefore = grid.Rows();
            QList<QStringList> block;
            block.reserve(blockEnd - blockStart);
            for (int r = blockStart; r < blockEnd; ++r) {
                // The count moves with every record and includes the header row (the
                // first record shows 2). A record stores a number: the panel shows it when
                // it next paints, so a record costs neither a text, a repaint nor a word to
                // the accessibility tools.
                if (panel)
                    panel->setCount(rowsBefore + (r - blockStart) + 1);
                QStringList& record = table.rows[r];
                if (sources.isEmpty()) {
                    block.append(std::move(record));
                    continue;
                }
                QStringList cells;
                cells.reserve(cols);
                for (int c = 0; c < cols; ++c) {
                    const int source = sources.at(c);
                    cells.append(source >= 0 && source < record.size() ? record.at(source) : QString());
                }
                record = QStringList();
                block.append(std::move(cells));
            }
            grid.loadRows(std::move(block));
        }
        table = platform::TextTable();
        if (stopAfterFirst) {
            // The record's first value past the grid's last cell: the message, and the end.
            const long pastLastCell = long(grid.Rows()) * cols;
            Set_Grid_Cell_Checked(grid, pastLastCell, pastLastText);
        }
    });

    // The columns take the widest text of the rows a load shows first (a few screens of
    // them), so that neither they nor the row the user picks (drawn bold) are cut.
    guarded([&] { grid.fitColumnsToText(1, std::min(grid.Rows() - 1, kFittedRows)); });
    guarded([&] { grid.setRedraw(true); });
    guarded([&] { grid.setFixedRows(grid.Rows() > 1 ? 1 : 0); });
    guarded([&] {
        if (grid.Rows() <= 1)
            platform::ui().msgBox(QStringLiteral("No records found for specified criterion."),
                                  platform::vbOKOnly, g_sAppTitle);
    });
    guarded([] { platform::pause(500); });
    guarded([&] { grid.setEnabled(true); });
    guarded([&] { hourglass.reset(); });
    guarded(letEventsRun);
    guarded([&] { setMainPanelText(2, keptPanelText); });
    guarded([&] {
        if (mainWindow)
            mainWindow->setEnabled(true);
    });
    guarded([&] { focus.reset(); });
}

void Hide_Empty_Grid_Columns(controls::FlexGrid& grid)
{
    const int rows = grid.Rows();
    const int cols = grid.Cols();
    if (rows < 2)
        return;
    for (int c = 0; c < cols; ++c) {
        bool hasValue = false;
        for (int r = 1; r < rows && !hasValue; ++r)
            hasValue = !vb::Trim(grid.TextMatrix(r, c)).isEmpty();
        if (!hasValue)
            grid.setColWidth(c, 0);
    }
    // Where a visit of every data cell, column by column, would have left it.
    if (cols > 0) {
        grid.setCol(cols - 1);
        grid.setRow(rows - 1);
    }
}

void Grid_Set_Top_Row(controls::FlexGrid& grid, double row)
{
    if (grid.Rows() >= 2 && row > 1 && row < grid.Rows())
        grid.setTopRow(int(vb::CLng(row)));
}

void Reshow_Grid_Line(controls::FlexGrid& grid, int column, const QString& shownKey, const std::function<void()>& show,
                      const std::function<void()>& clear)
{
    const QString key = shownKey.trimmed();
    if (key.isEmpty())
        return;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, column).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            grid.setRow(row);
            show();
            return;
        }
    }
    clear();
}

void Load_Prefix_Grid(controls::FlexGrid& grid, const QString& prefixKind, const QString& code)
{
    guarded([&] { Load_Grid_Title(QStringLiteral("GRIDPREFIX"), 0, grid, nullptr, QString()); });
    guarded([&] {
        Load_Grid(grid, QStringLiteral("prefix_listing_get ") + Sql_Value(prefixKind, QStringLiteral("C"))
                            + QStringLiteral(", ") + Sql_Value(code, QStringLiteral("C")));
    });
}

void Load_Config_Param_Grid(controls::FlexGrid& grid, const QString& group, long column)
{
    const QString c = QStringLiteral("C");
    guarded([&] { Load_Grid_Title(QStringLiteral("SYSCONFIGPARAMGRP"), 0, grid, nullptr, QString()); });
    guarded([&] { grid.setColWidth(int(column), vb::Round(grid.Width() * g_dScaleX)); });
    guarded([&] {
        Load_Grid(grid, QStringLiteral("parameter_get2 ") + Sql_Value(QStringLiteral("SYSCONFIGPARAMGRP"), c)
                            + QStringLiteral(", ") + Sql_Value(group, c) + QStringLiteral(", ")
                            + Sql_Value(QString(), c) + QStringLiteral(", ")
                            + Sql_Value(QStringLiteral("DESC"), c) + QStringLiteral(", ")
                            + Sql_Value(g_oLogin ? g_oLogin->User_Group() : QString(), c));
    });
}

void Load_Parameter_Grid(controls::FlexGrid& grid, const QString& group, bool /*spare*/,
                         QString& selectionFlag)
{
    const QString c = QStringLiteral("C");
    guarded([&] { grid.setRows(1); });
    if (vb::Trim(selectionFlag).isEmpty())
        selectionFlag = QStringLiteral("DS");
    guarded([&] {
        Load_Grid(grid, QStringLiteral("parameter_get2 ") + Sql_Value(QStringLiteral("PARAMETER"), c)
                            + QStringLiteral(", ") + Sql_Value(group, c) + QStringLiteral(", ")
                            + Sql_Value(QString(), c) + QStringLiteral(", ") + Sql_Value(selectionFlag, c)
                            + QStringLiteral(", ")
                            + Sql_Value(g_oLogin ? g_oLogin->User_Group() : QString(), c));
    });
}

void Load_Parameter_Grid(controls::FlexGrid& grid, const QString& group, bool spare,
                         QString&& selectionFlag)
{
    QString flag = std::move(selectionFlag);
    Load_Parameter_Grid(grid, group, spare, flag);
}
