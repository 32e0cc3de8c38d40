/*
 * Shapes a flex grid from layout records the database returns, one record for each column: title,
 * width and alignment, plus row heights and, for a popup, the size and place of its window.
 * Load_Grid_Title also stores the layout's result-column names on the grid itself, and
 * layoutColumnSources later matches them against a result, so the layout has to be loaded before
 * the rows. Load_Grade_Matrix_Title does the same shaping for a grade or size matrix, whose
 * records are generated for one client and item. Sizes are in twips, multiplied by the run-wide
 * scales, which must be set beforehand. Steps are guarded one by one, so a failure costs that step
 * and not the whole layout.
 */
#include "framework/GridLayout.h"

#include "controls/FlexGrid.h"
#include "framework/DatabaseAccess.h"
#include "framework/GlobalsDisplay.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace {

// Each step of a layout may fail on its own; the rest of the layout still applies.
template <class F>
void guarded(F&& step)
{
    try {
        step();
    } catch (...) {
    }
}

const QString kAisleLayoutKey = QStringLiteral("LOCZONEAISLE");
constexpr double kColumnUnit = 110;       // twips per width unit of a layout row
constexpr double kTitleRowHeight = 435;   // twips at the design scale
constexpr double kMatrixTitleRowHeight = 515;
constexpr double kAisleRowHeight = 315;   // the warehouse map's rows, never scaled

// A layout number: null, blank or not a number reads 0.
long wholeNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    // Numbers are converted directly; a text is tested first, so that a blank or a word gives 0
    // instead of reaching the conversion.
    if (value.typeId() != QMetaType::QString)
        return vb::CLng(value);
    const QString text = value.toString();
    return vb::IsNumeric(text) ? vb::CLng(text) : 0;
}

// One layout record as read: the width is still in layout units, not twips, and the alignment is
// still its letter.
struct LayoutColumn {
    QString title;
    long width = 0;
    QString align;
};

// Reads the record the set stands on and does not move it; the callers' loops do the stepping.
LayoutColumn readColumn(const platform::Recordset& rs)
{
    LayoutColumn column;
    column.title = vb::Trim(rs.Text(QStringLiteral("col_title")));
    column.width = wholeNumber(rs.Fields(QStringLiteral("col_width")));
    column.align = rs.Text(QStringLiteral("col_align"));
    return column;
}

void applyWidthAndAlignment(controls::FlexGrid& grid, int col, const LayoutColumn& column)
{
    long width = column.width;
    // A title of "-", directly or after translation, hides the column through width 0. If the
    // translation fails, the layout's width stands.
    guarded([&] {
        if (Translate(column.title) == QLatin1String("-"))
            width = 0;
    });
    guarded([&] {
        // Width 10 at a column scale of 1.5 gives 10 × 110 × 1.5 = 1650 twips.
        double twips = vb::Round(double(width) * kColumnUnit * g_dGridColScale);
        // A layout's width is counted in characters of an average width; a column is
        // never narrower than its title as the grid draws it (the cell's margins, a
        // pixel of slack).
        if (width > 0 && !column.title.isEmpty()) {
            const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 2;
            const double title =
                double(QFontMetrics(grid.font()).horizontalAdvance(column.title) + margins) * controls::kTwipsPerPixel;
            // Width 5 at scale 1 gives 550 twips; a title needing 900 widens the column to 900.
            // Hidden columns skip this block, or their title would bring them back into view.
            twips = std::max(twips, title);
        }
        grid.setColWidth(col, twips);
    });
    guarded([&] {
        const int code = framework::layoutAlignment(column.align);
        // An unknown letter gives -1 and leaves both the data cells' and the header's alignment as
        // they were.
        if (code >= 0) {
            grid.setColAlignment(col, code);
            grid.setColAlignmentFixed(col, code);
        }
    });
}

// Widths and positions in twips of a window or of a control on it.
double widthTwips(const QWidget* widget)
{
    return controls::pixelsToTwips(widget->width());
}

// Everything here follows from the window's width: first the grid, then the buttons' left edge,
// then the label that ends before them, and last the position over the main window.
void sizePopup(QWidget& popup, controls::FlexGrid& grid, long formWidth)
{
    const double s = g_dScaleX;
    // A layout without a width of its own (empty, 0, not a number) leaves the window as
    // designed; the rest is laid out on that width. A window of width 0 would be lost.
    const double windowWidth = formWidth > 0 ? double(formWidth) * s : widthTwips(&popup);
    if (formWidth > 0)
        guarded([&] { popup.resize(controls::twipsToPixels(windowWidth), popup.height()); });
    guarded([&] { grid.setWidth(windowWidth - 270 * s); });

    QWidget* select = controls::findControl(&popup, QStringLiteral("cmdSelect"));
    QWidget* abort = controls::findControl(&popup, QStringLiteral("cmdAbort"));
    QWidget* selected = controls::findControl(&popup, QStringLiteral("lblSelected"));
    // The buttons' edge follows from the Select button's width: a window without that
    // button gets the rest of its layout, but no button edge and no label width.
    if (select) {
        const controls::ControlBase* button = controls::asControl(select);
        const double buttonWidth = button ? button->Width() : widthTwips(select);
        // With a window of 9000, a button of 1200 and scale 1, the edge is 9000 - 1200 - 180 =
        // 7620, and the label becomes 7620 - 240 = 7380 wide. Both buttons share this left edge.
        const double x = vb::Round(windowWidth - buttonWidth - 180 * s);
        guarded([&] {
            if (auto* c = controls::asControl(select))
                c->setLeft(x);
            if (auto* c = controls::asControl(abort))
                c->setLeft(x);
        });
        guarded([&] {
            if (auto* c = controls::asControl(selected))
                c->setWidth(x - 240 * s);
        });
    }
    guarded([&] {
        const QWidget* main = mainWindowWidget();
        if (!main)
            return;
        const double mainInnerWidth = controls::pixelsToTwips(main->width());
        const double mainOuterHeight = controls::pixelsToTwips(main->frameGeometry().height());
        const double popupHeight = controls::pixelsToTwips(
            popup.isWindow() ? popup.frameGeometry().height() : popup.height());
        // A main window of 12000 and a popup of 9000 give a left offset of 1500. A popup wider
        // than the main window gives a negative offset and sticks out equally on both sides.
        const long left = long(vb::Round(mainInnerWidth - windowWidth)) / 2;
        const long top = long(vb::Round(mainOuterHeight - popupHeight)) / 2;
        // A window of its own is placed on the screen: centred on the main window
        // wherever that stands.
        QPoint origin;
        if (popup.isWindow())
            origin = main->frameGeometry().topLeft();
        // For a popup that is a child widget the origin stays at 0, 0, since move() then counts
        // from its parent.
        popup.move(origin + QPoint(controls::twipsToPixels(double(left)),
                                   controls::twipsToPixels(double(top))));
    });
}

} // namespace

namespace framework {

namespace {
constexpr const char* kLayoutNamesProperty = "torvekaLayoutColumns";
} // namespace

void setLayoutColumnNames(controls::FlexGrid& grid, const QStringList& names)
{
    // Kept as a dynamic property, so the names belong to this one grid and go away with it.
    grid.setProperty(kLayoutNamesProperty, names);
}

QList<int> layoutColumnSources(const controls::FlexGrid& grid, const QStringList& resultColumns)
{
    const QStringList names = grid.property(kLayoutNamesProperty).toStringList();
    // An empty answer tells Load_Grid to place values by position. It is also given when the
    // grid's column count no longer fits the stored names.
    if (names.isEmpty() || names.size() != grid.Cols())
        return {};
    QList<int> sources;
    for (const QString& name : names) {
        if (name.isEmpty())
            return {};
        // Names "B", "A" against a result "a", "b", "x" give 1, 0, and "x" is not shown. Where the
        // result repeats a column name, the first one is used.
        int found = -1;
        for (int i = 0; i < resultColumns.size() && found < 0; ++i)
            if (resultColumns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        // One unmatched name gives up placing by name for the whole grid, so the two ways of
        // placing are not mixed.
        if (found < 0)
            return {};
        sources.append(found);
    }
    return sources;
}

int layoutAlignment(const QString& word)
{
    const QString upper = word.toUpper();
    if (upper == QLatin1String("L"))
        return controls::flexAlignLeftCenter;
    if (upper == QLatin1String("R"))
        return controls::flexAlignRightCenter;
    if (upper == QLatin1String("C"))
        return controls::flexAlignCenterCenter;
    return -1;
}

} // namespace framework

void Load_Grid_Title(const QString& gridKey, long fixedCols, controls::FlexGrid& grid,
                     QWidget* popup, const QString& warehouse)
{
    const double titleHeight = vb::Round(kTitleRowHeight * g_dGridRowScale);
    double minRowHeight = 0;
    QString callText;
    // The aisle layout is asked for by warehouse instead of by grid key, and its rows keep a fixed
    // height; the warehouse argument plays no part for other keys.
    if (gridKey == kAisleLayoutKey) {
        minRowHeight = kAisleRowHeight;
        callText = QStringLiteral("system_gridtitle_whse_aisle ") + Sql_Value(warehouse, QStringLiteral("C"));
    } else {
        minRowHeight = vb::Round(double(g_nGridRowHeight) * g_dGridRowScale);
        callText = QStringLiteral("system_gridtitle_get ") + Sql_Value(gridKey, QStringLiteral("C"));
    }
    guarded([] { vb::DoEvents(); });

    std::unique_ptr<platform::Recordset> rs;
    guarded([&] { rs = ExecuteSQL(callText); });
    // A failed call and a layout without records end alike: the message, with the grid's columns,
    // rows and stored names left as they were.
    if (!rs || rs->RecordCount() <= 0) {
        Show_Message(QStringLiteral("Gridbox Configuration Not defined."), QString(), platform::vbCritical);
        return;
    }

    long formWidth = 0;
    int count = 0;
    guarded([&] {
        rs->MoveFirst();
        // The window's width is taken from the first layout record alone; 0 makes sizePopup keep
        // the designed width.
        formWidth = wholeNumber(rs->Fields(QStringLiteral("form_width")));
        rs->MoveLast();
        count = rs->RecordCount();
    });

    if (popup)
        sizePopup(*popup, grid, formWidth);

    // The old data rows go before the column count changes, so they are not reshaped to the new
    // layout.
    guarded([&] { grid.setRows(1); });
    guarded([&] { grid.setCols(count); });
    guarded([&] { grid.setFixedRows(1); });
    guarded([&] { grid.setFixedCols(int(fixedCols)); });
    guarded([&] { grid.setRowHeight(0, titleHeight); });
    guarded([&] { grid.setRowHeightMin(minRowHeight); });

    QStringList names;
    guarded([&] {
        rs->MoveFirst();
        // The name column is optional. Without it each name is stored empty, which makes
        // layoutColumnSources fall back to placing by position.
        const bool named = rs->HasField(QStringLiteral("col_name"));
        for (int i = 0; i < count && !rs->Eof(); ++i, rs->MoveNext()) {
            const LayoutColumn column = readColumn(*rs);
            applyWidthAndAlignment(grid, i, column);
            // Guarded by itself inside the loop: a failing title must not skip the append below,
            // as the number of names has to equal the number of columns.
            guarded([&] { grid.setTextMatrix(0, i, column.title); });
            names.append(named ? vb::Trim(rs->Text(QStringLiteral("col_name"))) : QString());
        }
    });
    guarded([&] { rs->Close(); });
    // Stored even when the list is empty, so that names from an earlier layout of this grid do not
    // place the next result.
    framework::setLayoutColumnNames(grid, names);

    guarded([&] {
        grid.setToolTipText(QString());
        if (!gridKey.isEmpty())
            grid.setToolTipText(QStringLiteral("(Grid Key: ") + gridKey + QStringLiteral(")"));
    });
    guarded([] { vb::DoEvents(); });
    guarded([] { platform::pause(100); });
}

void Load_Grade_Matrix_Title(QString& kind, controls::FlexGrid& grid, const QString& client,
                             const QString& item)
{
    // The default is written into the caller's variable, which holds "SIZE" afterwards.
    if (kind.isEmpty())
        kind = QStringLiteral("SIZE");
    // A kind other than the two below still gets its matrix, but without fixed columns.
    int fixedCols = 0;
    if (kind == QLatin1String("GRADE"))
        fixedCols = 3;
    else if (kind == QLatin1String("SIZE"))
        fixedCols = 4;
    guarded([&] { grid.Refresh(); });

    const QString c = QStringLiteral("C");
    std::unique_ptr<platform::Recordset> rs;
    guarded([&] {
        rs = ExecuteSQL(QStringLiteral("gridbox_grade_matrix_generate ") + Sql_Value(kind, c)
                        + QStringLiteral(", ") + Sql_Value(client, c) + QStringLiteral(", ")
                        + Sql_Value(item, c));
    });
    // Unlike Load_Grid_Title, this returns without a message and leaves the grid as it was.
    if (!rs)
        return;

    // The records are walked twice: once for the titles, whose number gives the column count, and
    // again for widths and alignment once the columns exist.
    QStringList titles;
    guarded([&] {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString title = vb::Trim(rs->Text(QStringLiteral("col_title")));
            // "-" is passed on untranslated because it marks a hidden column.
            titles.append(title == QLatin1String("-") ? title : Translate(title));
        }
    });
    const int count = int(titles.size());

    guarded([&] { grid.setRows(1); });
    guarded([&] { grid.setCols(count); });
    guarded([&] {
        for (int i = 0; i < count; ++i)
            grid.setTextMatrix(0, i, titles.at(i));
    });
    guarded([&] { grid.setFixedRows(1); });
    guarded([&] { grid.setFixedCols(fixedCols); });
    guarded([&] { grid.setRowHeight(0, vb::Round(kMatrixTitleRowHeight * g_dGridRowScale)); });
    guarded([&] { grid.setRowHeightMin(vb::Round(double(g_nGridRowHeight) * g_dGridRowScale)); });

    guarded([&] {
        rs->MoveFirst();
        for (int j = 0; j < count && !rs->Eof(); ++j, rs->MoveNext())
            applyWidthAndAlignment(grid, j, readColumn(*rs));
    });
    guarded([&] { rs->Close(); });
}

void Load_Grade_Matrix_Title(QString&& kind, controls::FlexGrid& grid, const QString& client,
                             const QString& item)
{
    // The named copy is an lvalue, so the call below reaches the overload above; passing the
    // rvalue on would call this one again. A default filled in for the kind is lost with the copy.
    QString k = std::move(kind);
    Load_Grade_Matrix_Title(k, grid, client, item);
}
