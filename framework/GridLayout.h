#pragma once
// Grid column layouts: the columns of a grid are server data, read by grid key
// ("system_gridtitle_get": one row per column with `col_title`, `col_width` in units
// of 110 twips, `col_align` "L"/"R"/"C", and `form_width` for a pop-up window).
// Widths and heights follow the main window's scale factors (g_dGridColScale,
// g_dGridRowScale, g_dScaleX).

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
namespace controls { class FlexGrid; }

// Applies the layout of `gridKey` to `grid`: its columns, header titles (as the server
// gives them), fixed columns, row heights, widths (0 for a title that translates to
// "-"), alignments and the tool tip "(Grid Key: key)". The key "LOCZONEAISLE" reads the
// warehouse layout of `warehouse` instead. With `popup` (a look-up window holding
// `cmdSelect`, `cmdAbort` and `lblSelected`) the window is sized and placed from the
// layout too. A key without layout rows says so and changes nothing.
void Load_Grid_Title(const QString& gridKey, long fixedCols, controls::FlexGrid& grid,
                     QWidget* popup, const QString& warehouse);

// The header of a size or grade matrix for a client's item: "GRADE" fixes 3 columns,
// "SIZE" 4, any other kind none; an empty kind becomes "SIZE" (the caller's too).
// Titles are shown translated.
void Load_Grade_Matrix_Title(QString& kind, controls::FlexGrid& grid, const QString& client,
                             const QString& item);
void Load_Grade_Matrix_Title(QString&& kind, controls::FlexGrid& grid, const QString& client,
                             const QString& item);

namespace framework {

// The result column each grid column shows. A layout whose columns all name a column of
// the result (`col_name`, any letter case) shows those columns in the layout's order,
// so that a layout resequenced on the server moves the data with the titles; for any
// other layout the answer is empty and result column c fills grid column c.
QList<int> layoutColumnSources(const controls::FlexGrid& grid, const QStringList& resultColumns);
// What Load_Grid_Title keeps of a layout on the grid: its columns' names.
void setLayoutColumnNames(controls::FlexGrid& grid, const QStringList& names);

// A layout alignment word as the grid's alignment code: "L" 1, "R" 7, "C" 4 (any letter
// case); -1 for anything else, which leaves the column as it is.
int layoutAlignment(const QString& word);

} // namespace framework
