#pragma once
// The flex grid: rows and columns of text addressed from 0, row 0 the title row. Fixed
// rows and columns (FixedRows, FixedCols) are shown as header cells and stay in place
// while the rest scrolls. Cells are also reached by their linear index
// row × Cols + column (TextArray). Styles (bold, colours) are kept per cell, only for
// the cells that have one.
//
// Bulk loads: with Redraw false the grid neither paints nor tells its view about each
// change; setting Redraw back to true shows everything at once. loadRows() appends
// many rows in one step.
//
// Events run at once, in code as for the user: a change of the current cell runs
// LeaveCell, EnterCell, RowColChange, then SelChange; a change of the selected range
// alone runs SelChange. Setting a value to what it is runs nothing.

#include "controls/Control.h"

#include <QStringList>
#include <QHash>
#include <QTableView>
#include <array>
#include <vector>

namespace controls {

enum FlexAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9, // text left, numbers right
};

enum FlexFillStyle : int { flexFillSingle = 0, flexFillRepeat = 1 };
enum FlexSelectionMode : int {
    flexSelectionFree = 0,
    flexSelectionByRow = 1,
    flexSelectionByColumn = 2,
};

class FlexGridModel;

class FlexGrid : public QTableView, public ControlBase {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Rows smaller cuts rows (and their styles), larger adds empty rows.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);   // more than Rows: ignored
    int FixedCols() const;
    void setFixedCols(int cols);   // more than Cols: ignored

    // The current cell and the other corner of the selected range. Setting Row or Col
    // makes the range the current cell alone.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);

    // The first scrollable row and column shown.
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);

    // The text of the current cell.
    QString Text() const;
    void setText(const QString& text);
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString TextArray(int index) const;
    void setTextArray(int index, const QString& text);

    // A row from tab-separated text (pieces beyond Cols are dropped), before row
    // `index`, or at the end for -1. An index beyond Rows adds nothing.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int row);
    // Empties every cell (fixed ones too) and drops every cell style; the shape and
    // the column layout stay.
    void Clear();
    // Appends rows of texts at the end in one step (columns beyond Cols are dropped).
    void loadRows(const QList<QStringList>& rows);
    // The same, taking the texts over.
    void loadRows(QList<QStringList>&& rows);

    // Column layout, in twips. ColWidth 0 hides a column, -1 gives the default width;
    // column -1 means every column.
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    // Widens each shown column (hidden ones, of width 0, stay hidden) whose text in the
    // scrolling rows first..last would be cut, measured in bold: a row the user picks
    // is drawn bold and must not lose its end then. Columns only grow.
    void fitColumnsToText(int firstRow, int lastRow);
    // A grid that fits its columns to what it draws widens a column, right after the
    // paint, to any text the paint found wider than its cell (in the font drawn: bold
    // where the cell is bold), instead of cutting it. The screens' grids do; a grid
    // made on its own keeps the widths it is given.
    bool fitsColumnsToText() const { return fitsColumnsToText_; }
    void setFitsColumnsToText(bool on) { fitsColumnsToText_ = on; }
    // The painter's side: the column needs this many pixels.
    void growColumnLater(int col, int pixels);
    // Such a grid also narrows, when its columns together pass its width, the columns
    // wider than their texts need, as far as it takes for every column to show: room
    // beyond a column's texts is worth less than a column out of sight. When even the
    // texts need more than the grid's width, the widths stay; the column at the edge
    // then ends in "..." and shows its whole text as a tool tip, as a cell too narrow
    // for its text does in any grid.
    // Whether the scrolling columns, each as wide as its texts need (the titles and the
    // first rows, in bold), fit the grid's width.
    bool columnsFitWidth() const;
    // The painter's side: a cell reaches past the grid's edge.
    void fitColumnsToWidthLater();
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // The alignment of the column's fixed cells (the column's own until set).
    int ColAlignmentFixed(int col) const;
    void setColAlignmentFixed(int col, int alignment);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);   // row -1: every row
    double RowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(double twips);

    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);
    void Refresh();

    // Styles of the current cell, or of the selected range when FillStyle is repeat.
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    bool CellFontBold() const;
    // The same of any cell, without moving the current cell (a whole list read quickly).
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(bool bold);
    OleColor CellForeColor() const;
    void setCellForeColor(OleColor color);
    OleColor CellBackColor() const;
    void setCellBackColor(OleColor color);

    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);
    // The view's own selection stays off: the grid draws its range itself.
    void setSelectionMode(QAbstractItemView::SelectionMode) {}

    OleColor BackColorFixed() const { return backFixed_; }
    void setBackColorFixed(OleColor color);
    OleColor ForeColorFixed() const { return foreFixed_; }
    void setForeColorFixed(OleColor color);

    // The cell under the mouse at the last mouse event (-1 outside the cells).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

signals:
    void Click();
    void DblClick();
    void RowColChange();
    void SelChange();
    void EnterCell();
    void LeaveCell();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    void applyColors() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }

private:
    friend class FlexGridModel;
    friend class FlexGridCellPainter;
    enum class StyleField { Bold, Fore, Back };

    bool inSelection(int row, int col) const;
    void moveCurrent(int row, int col);
    void keepCurrentOffFixedRows();
    void setRange(int rowSel, int colSel);
    void syncCurrentIndex();
    void styleTargets(StyleField field, const QVariant& value);
    QList<QTableView*> views() const;
    void applyLayout();
    void applyColumn(int col);
    void applyRowHeight(int row);
    void applyPendingRowHeights();
    void layoutOverlays();
    int defaultRowPixels() const;
    int visibleRowsPerPage() const;
    void cellAtEvent(QTableView* view, const QPoint& pos, int& row, int& col) const;
    void pressAt(QTableView* view, QMouseEvent* event);
    void releaseAt(quint64 timestamp);
    // The pixels column `col` needs for its titles and its first rows.
    int neededPixels(int col) const;
    void fitColumnsToWidth();
    // A cell's whole text as the tool tip of a cell that cannot show it; false for a
    // cell that shows it whole.
    bool showCutCellTip(QTableView* view, QEvent* event);

    FlexGridModel* model_;
    std::array<QTableView*, 3> overlays_{}; // fixed rows, fixed columns, their corner
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int fillStyle_ = flexFillSingle;
    int selectionMode_ = flexSelectionFree;
    bool redraw_ = true;
    bool fitsColumnsToText_ = false;
    QHash<int, int> grownColumns_; // column, pixels it needs, until the next event round
    mutable int fitsWidthFor_ = -1;  // the width columnsFitWidth last answered for; -1 none since a change
    mutable bool fitsWidth_ = false;
    bool fittingToWidth_ = false;    // a narrowing waits for the next event round
    int fittedToWidth_ = -1;         // the width the last narrowing was for
    bool dragging_ = false;
    bool pressedOnCell_ = false;
    bool pressing_ = false;
    bool releasePending_ = false;
    bool earlyRelease_ = false;
    quint64 earlyReleaseTime_ = 0;
    int pendingTopRow_ = -1;
    // Rows whose height changed while drawing was off: laid out once drawing is back.
    std::vector<int> pendingRowHeights_;
    int hiddenFixedRows_ = 0;
    double rowHeightMin_ = 0;
    OleColor backFixed_ = vbButtonFace;
    OleColor foreFixed_ = vbButtonText;
};

} // namespace controls
