#include "controls/FlexGrid.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QSet>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <deque>
#include <utility>
#include <vector>

namespace controls {

namespace {

constexpr double kDefaultColWidth = 960; // twips

// The grid keeps its own headers hidden in spirit: they hold the row heights and
// column widths of the view and take exactly the room of the fixed rows and columns,
// where the grid lays its own fixed-cell views over them.
class SpacerHeader : public QHeaderView {
public:
    SpacerHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setMinimumSize(0, 0);
    }
    QSize sizeHint() const override { return hint_; }
    void setHint(const QSize& hint) { hint_ = hint; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QSize hint_{0, 0};
};

Qt::Alignment qtAlignment(int code, bool numeric)
{
    switch (code) {
    case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignCenterCenter: return Qt::AlignCenter;
    case flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

// Whether the general alignment puts `text` right: a number as the user's locale or C
// writes it. Every visible cell asks at each paint, so the common shapes answer without
// the locales: plain decimals are C's numbers, and nothing starting with a letter is a
// number but the infinities and not-a-number.
bool looksNumeric(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty())
        return false;
    const char16_t first = trimmed.front().unicode();
    const bool letter = (first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z');
    if (letter && first != u'i' && first != u'I' && first != u'n' && first != u'N')
        return false;
    qsizetype i = first == u'-' ? 1 : 0;
    const qsizetype whole = i;
    while (i < trimmed.size() && trimmed[i].unicode() >= u'0' && trimmed[i].unicode() <= u'9')
        ++i;
    bool plain = i > whole;
    if (plain && i < trimmed.size() && trimmed[i] == u'.') {
        const qsizetype fraction = ++i;
        while (i < trimmed.size() && trimmed[i].unicode() >= u'0' && trimmed[i].unicode() <= u'9')
            ++i;
        plain = i > fraction;
    }
    if (plain && i == trimmed.size())
        return true;
    bool ok = false;
    QLocale().toDouble(trimmed, &ok);
    if (!ok)
        QLocale::c().toDouble(trimmed, &ok);
    return ok;
}

} // namespace

// ---- the cells -----------------------------------------------------------------

class FlexGridModel : public QAbstractTableModel {
public:
    struct Style {
        enum : quint8 { HasBold = 1, HasFore = 2, HasBack = 4 };
        quint8 set = 0;
        bool bold = false;
        OleColor fore = 0;
        OleColor back = 0;
    };

    explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid)
    {
        cells_.resize(size_t(rows_), blankRow());
        styles_.resize(size_t(rows_));
        colWidth_.assign(size_t(cols_), -1);
        shownWidth_.assign(size_t(cols_), 0);
        colAlign_.assign(size_t(cols_), flexAlignGeneral);
        colAlignFixed_.assign(size_t(cols_), -1);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : viewRows_;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : viewCols_;
    }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }
    QVariant data(const QModelIndex& index, int role) const override;

    const QString& cell(int row, int col) const { return cells_[size_t(row)].at(col); }
    // A row of empty texts, as wide as the grid: new rows share one until written.
    QStringList blankRow() const { return QStringList(cols_); }
    // `pieces` as a row of the grid: cut or filled to its width.
    QStringList fitted(QStringList pieces) const
    {
        if (pieces.size() != cols_)
            pieces.resize(cols_);
        return pieces;
    }
    bool validCell(int row, int col) const
    {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }
    bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
    bool live() const { return grid_->redraw_ && !dirty_; }

    // Structure. Each change tells the views at once while drawing is on; otherwise
    // the views keep their old shape until resetView().
    void setRowCount(int rows);
    void setColCount(int cols);
    void insertRow(int index, const QStringList& pieces);
    void appendRows(const QList<QStringList>& rows);
    void appendRows(QList<QStringList>&& rows);
    // The rows' texts copied, or taken over (`take`).
    template <class Rows, class Take>
    void appendRowsOf(Rows& rows, Take take);
    void removeRow(int row);
    void clearAll();
    void resetView()
    {
        beginResetModel();
        viewRows_ = rows_;
        viewCols_ = cols_;
        dirty_ = false;
        endResetModel();
    }

    void setCell(int row, int col, const QString& text)
    {
        cells_[size_t(row)][col] = text;
        if (live() && row < viewRows_ && col < viewCols_) {
            const QModelIndex i = index(row, col);
            emit dataChanged(i, i, {Qt::DisplayRole});
        }
    }
    void cellsChanged(int row1, int col1, int row2, int col2)
    {
        if (!live())
            return;
        row2 = std::min(row2, viewRows_ - 1);
        col2 = std::min(col2, viewCols_ - 1);
        if (row1 <= row2 && col1 <= col2)
            emit dataChanged(index(row1, col1), index(row2, col2));
    }

    Style style(int row, int col) const
    {
        return validCell(row, col) ? styles_[size_t(row)].value(col) : Style();
    }
    Style& styleRef(int row, int col) { return styles_[size_t(row)][col]; }
    // How a valid cell shows: what data() answers for its roles, and what the cell
    // painter draws with.
    Qt::Alignment alignment(int row, int col) const;
    bool bold(int row, int col) const;
    QColor foreColor(int row, int col) const;
    QColor backColor(int row, int col) const;

    FlexGrid* grid_;
    int rows_ = 2;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    // The texts a row at a time, each row as wide as the grid: a load takes its rows over
    // whole, and emptying the grid frees a row's texts in one go. Rows and styles grow in
    // blocks, never moved as a whole: a large load needs no second copy while it grows.
    std::deque<QStringList> cells_;
    std::deque<QHash<int, Style>> styles_;  // per row: the cells with a style, by column
    std::vector<double> colWidth_;      // twips; -1 the default width
    // Pixels a column is shown narrower than its width so that every column shows (0:
    // as its width). The program keeps reading the width it set.
    std::vector<int> shownWidth_;
    std::vector<int> colAlign_;
    std::vector<int> colAlignFixed_;    // -1: as the column
    QHash<int, double> rowHeights_;     // twips, rows with a height of their own
    int viewRows_ = 2;
    int viewCols_ = 2;
    bool dirty_ = false;
    int laidRowPixels_ = -1; // the views' default row height, as applyLayout last set it

private:
    // Keeps row heights with their rows when rows move by `delta` from `from` on
    // (rows moved below 0 or to `limit` and beyond go).
    void shiftRowHeights(int from, int delta, int limit);
};

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int col = index.column();
    if (!validCell(row, col))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        const QString& text = cell(row, col);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(row, col));
    case Qt::FontRole: {
        if (bold(row, col)) {
            QFont font = grid_->font();
            font.setBold(true);
            return font;
        }
        return QVariant();
    }
    case Qt::ForegroundRole: return QBrush(foreColor(row, col));
    case Qt::BackgroundRole: return QBrush(backColor(row, col));
    case Qt::ToolTipRole: {
        const QString tip = grid_->toolTip();
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
        return QVariant();
    }
}

Qt::Alignment FlexGridModel::alignment(int row, int col) const
{
    int code = colAlign_[size_t(col)];
    if (isFixed(row, col) && colAlignFixed_[size_t(col)] >= 0)
        code = colAlignFixed_[size_t(col)];
    const bool numeric = code == flexAlignGeneral && looksNumeric(cell(row, col));
    return qtAlignment(code, numeric);
}

bool FlexGridModel::bold(int row, int col) const
{
    const Style s = style(row, col);
    return (s.set & Style::HasBold) && s.bold;
}

QColor FlexGridModel::foreColor(int row, int col) const
{
    const Style s = style(row, col);
    if (s.set & Style::HasFore)
        return toQColor(s.fore);
    if (isFixed(row, col))
        return toQColor(grid_->foreFixed_);
    if (grid_->inSelection(row, col))
        return grid_->palette().color(QPalette::HighlightedText);
    return toQColor(grid_->ForeColor());
}

QColor FlexGridModel::backColor(int row, int col) const
{
    if (!isFixed(row, col) && grid_->inSelection(row, col))
        return grid_->palette().color(QPalette::Highlight);
    const Style s = style(row, col);
    if (s.set & Style::HasBack)
        return toQColor(s.back);
    if (isFixed(row, col))
        return toQColor(grid_->backFixed_);
    return toQColor(grid_->BackColor());
}

void FlexGridModel::shiftRowHeights(int from, int delta, int limit)
{
    if (rowHeights_.isEmpty())
        return;
    QHash<int, double> moved;
    for (auto it = rowHeights_.cbegin(); it != rowHeights_.cend(); ++it) {
        int row = it.key();
        if (row >= from)
            row += delta;
        if (row >= 0 && row < limit)
            moved.insert(row, it.value());
    }
    rowHeights_ = std::move(moved);
}

void FlexGridModel::setRowCount(int rows)
{
    const bool notify = live();
    if (rows > rows_) {
        if (notify)
            beginInsertRows(QModelIndex(), viewRows_, rows - 1);
        cells_.resize(size_t(rows), blankRow());
        styles_.resize(size_t(rows));
        rows_ = rows;
        if (notify) {
            viewRows_ = rows_;
            endInsertRows();
        }
    } else {
        if (notify)
            beginRemoveRows(QModelIndex(), rows, viewRows_ - 1);
        cells_.resize(size_t(rows));
        styles_.resize(size_t(rows));
        rows_ = rows;
        shiftRowHeights(rows, 0, rows);
        fixedRows_ = std::min(fixedRows_, rows_);
        if (notify) {
            viewRows_ = rows_;
            endRemoveRows();
        }
    }
    if (!notify)
        dirty_ = true;
}

void FlexGridModel::setColCount(int cols)
{
    const bool notify = live();
    if (notify)
        beginResetModel();
    for (QStringList& row : cells_)
        row.resize(cols);
    if (cols < cols_) {
        for (QHash<int, Style>& row : styles_)
            if (!row.isEmpty())
                row.removeIf([cols](const auto& cell) { return cell.key() >= cols; });
    }
    cols_ = cols;
    colWidth_.resize(size_t(cols), -1);
    shownWidth_.resize(size_t(cols), 0);
    colAlign_.resize(size_t(cols), flexAlignGeneral);
    colAlignFixed_.resize(size_t(cols), -1);
    fixedCols_ = std::min(fixedCols_, cols_);
    if (notify) {
        viewRows_ = rows_;
        viewCols_ = cols_;
        endResetModel();
    } else {
        dirty_ = true;
    }
}

void FlexGridModel::insertRow(int index, const QStringList& pieces)
{
    const bool notify = live();
    if (notify)
        beginInsertRows(QModelIndex(), index, index);
    cells_.insert(cells_.begin() + index, fitted(pieces));
    styles_.insert(styles_.begin() + index, QHash<int, Style>());
    ++rows_;
    if (index < rows_ - 1)
        shiftRowHeights(index, 1, rows_);
    if (notify) {
        viewRows_ = rows_;
        endInsertRows();
    } else {
        dirty_ = true;
    }
}

void FlexGridModel::appendRows(const QList<QStringList>& rows)
{
    appendRowsOf(rows, [](const QStringList& row) -> const QStringList& { return row; });
}

void FlexGridModel::appendRows(QList<QStringList>&& rows)
{
    appendRowsOf(rows, [](QStringList& row) -> QStringList&& { return std::move(row); });
}

template <class Rows, class Take>
void FlexGridModel::appendRowsOf(Rows& rows, Take take)
{
    if (rows.isEmpty())
        return;
    const bool notify = live();
    if (notify)
        beginInsertRows(QModelIndex(), rows_, rows_ + int(rows.size()) - 1);
    for (auto& pieces : rows)
        cells_.push_back(fitted(take(pieces)));
    styles_.resize(size_t(rows_ + rows.size()));
    rows_ += int(rows.size());
    if (notify) {
        viewRows_ = rows_;
        endInsertRows();
    } else {
        dirty_ = true;
    }
}

void FlexGridModel::removeRow(int row)
{
    const bool notify = live();
    if (notify)
        beginRemoveRows(QModelIndex(), row, row);
    cells_.erase(cells_.begin() + row);
    styles_.erase(styles_.begin() + row);
    --rows_;
    rowHeights_.remove(row);
    shiftRowHeights(row + 1, -1, rows_);
    fixedRows_ = std::min(fixedRows_, rows_);
    if (notify) {
        viewRows_ = rows_;
        endRemoveRows();
    } else {
        dirty_ = true;
    }
}

void FlexGridModel::clearAll()
{
    const QStringList blank = blankRow();
    for (QStringList& row : cells_)
        row = blank;
    for (QHash<int, Style>& row : styles_)
        row.clear();
    cellsChanged(0, 0, rows_ - 1, cols_ - 1);
}

// ---- the cell painter ----------------------------------------------------------

// Draws a cell as the stock delegate does under the Fusion style, at a third of its
// cost: a grid load paints every visible cell, and the stock path lays a cell's text
// out three times (for a size nobody asks, for eliding the grid never does, and to
// draw) behind a style option built from eight data roles. Here the cell's text is
// laid out once and placed where the style would place it; the pixels are the same
// (tested cell for cell against the stock delegate). Cells the short path does not
// know (text of several lines, the cell with the focus frame, any style but Fusion)
// go the stock way.
class FlexGridCellPainter : public QStyledItemDelegate {
public:
    FlexGridCellPainter(FlexGridModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int col = index.column();
        const QWidget* widget = option.widget;
        // Where the view's viewport ends: a column that begins before and ends past it
        // shows only its start.
        const int edge = widget ? viewportOf(widget)->width() : 0;
        const bool pastEdge = widget && option.rect.left() < edge && option.rect.right() >= edge;
        if (widget && model_->validCell(row, col)) {
            const bool fits = model_->grid_->fitsColumnsToText() ? growToFit(row, col, option, widget) : true;
            if (fits && pastEdge && model_->grid_->fitsColumnsToText())
                model_->grid_->fitColumnsToWidthLater();
            if (fits && platform::recordingTextCuts())
                checkShown(row, col, option, widget);
        }
        if (!model_->validCell(row, col) || !widget || !isFusion(widget->style())
            || (option.state & (QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_Editing))
            || option.direction != Qt::LeftToRight) {
            // A text the edge cuts ends in "..." where the edge is.
            QStyleOptionViewItem shown = option;
            if (pastEdge) {
                shown.rect.setRight(edge - 1);
                shown.textElideMode = Qt::ElideRight;
            }
            QStyledItemDelegate::paint(painter, shown, index);
            return;
        }
        const QString& text = model_->cell(row, col);
        if (severalLines(text)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        painter->setClipRect(option.rect);
        painter->setBrushOrigin(option.rect.topLeft());
        painter->fillRect(option.rect, model_->backColor(row, col));
        if (!text.isEmpty()) {
            painter->setPen(model_->foreColor(row, col));
            const QFont font = cellFont(row, col, option);
            const QRect area = textRect(widget, option.rect);
            const Qt::Alignment alignment = model_->alignment(row, col);
            const QRect seen = area.intersected(QRect(0, area.top(), edge, area.height()));
            if (pastEdge && !seen.contains(textLanding(text.trimmed(), font, area, alignment))) {
                // What the edge leaves of the text, ended with "...": never a part that
                // reads as a whole ("24 Dec 202", "AVAILA").
                const QString shown = QFontMetrics(font).elidedText(text.trimmed(), Qt::ElideRight, seen.width());
                drawText(painter, shown, font, (alignment & Qt::AlignVertical_Mask) | Qt::AlignLeft, seen);
            } else {
                drawText(painter, text, font, alignment, area);
            }
        }
        painter->restore();
    }

private:
    // The font a cell is drawn in: bold where the cell is.
    QFont cellFont(int row, int col, const QStyleOptionViewItem& option) const
    {
        if (!model_->bold(row, col))
            return option.font;
        QFont bold = model_->grid_->font();
        bold.setBold(true);
        return bold.resolve(option.font);
    }
    // A text wider than its cell has its column widened right after this paint; answers
    // whether it fits as it stands.
    bool growToFit(int row, int col, const QStyleOptionViewItem& option, const QWidget* widget) const
    {
        const QString& text = model_->cell(row, col);
        if (text.isEmpty() || severalLines(text))
            return true;
        const int room = textRect(widget, option.rect).width();
        const int needed = QFontMetrics(cellFont(row, col, option)).horizontalAdvance(text.trimmed());
        if (needed <= room)
            return true;
        model_->grid_->growColumnLater(col, option.rect.width() + needed - room + 1);
        return false;
    }
    // The cell's text in the font it is drawn in, where the cell places it: against the
    // room the text rectangle leaves (leading and trailing blanks draw nothing), and
    // against the grid's edge, which hides the end of a column that runs past it. A
    // grid whose columns need more than its width shows its last column in part by
    // design ("column past the grid's edge"); one whose columns could all show, once
    // it has narrowed them, cuts a text it could show whole.
    void checkShown(int row, int col, const QStyleOptionViewItem& option, const QWidget* widget) const
    {
        const QString& text = model_->cell(row, col);
        if (text.isEmpty() || severalLines(text))
            return;
        const QString trimmed = text.trimmed();
        const QFont font = cellFont(row, col, option);
        const QRect area = textRect(widget, option.rect);
        // The cell's place is on the view's viewport, which is what the grid's edge clips.
        const QWidget* viewport = viewportOf(widget);
        if (!checkTextFits(viewport, trimmed, font, area.width())
            || shownWhole(viewport, textLanding(trimmed, font, area, model_->alignment(row, col)), true))
            return;
        FlexGrid* grid = model_->grid_;
        if (!grid->columnsFitWidth())
            recordCut(viewport, trimmed, QStringLiteral("column past the grid's edge"));
        else if (!grid->fitsColumnsToText() || (!grid->fittingToWidth_ && grid->fittedToWidth_ == grid->viewport()->width()))
            recordCut(viewport, trimmed, QStringLiteral("text partly out of sight"));
    }
    static const QWidget* viewportOf(const QWidget* widget)
    {
        const auto* view = qobject_cast<const QAbstractScrollArea*>(widget);
        return view ? view->viewport() : widget;
    }
    static bool isFusion(const QStyle* style)
    {
        // The class itself: a style sheet's style or a style of the program's own that
        // wraps Fusion may draw an item otherwise.
        static const QByteArray fusion = QByteArrayLiteral("QFusionStyle");
        return style && fusion == style->metaObject()->className();
    }
    static bool severalLines(const QString& text)
    {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\n' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
                return true;
        }
        return false;
    }
    static QRect textRect(const QWidget* widget, const QRect& cell)
    {
        const int margin = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        return cell.adjusted(margin, 0, -margin, 0);
    }
    // One line laid out to the width of `rect`, aligned across by the layout and down
    // by its bounding height, as the style places a view item's text.
    static void drawText(QPainter* painter, const QString& text, const QFont& font, Qt::Alignment alignment,
                         const QRect& rect)
    {
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(Qt::LeftToRight);
        textOption.setAlignment(QStyle::visualAlignment(Qt::LeftToRight, alignment));
        QTextLayout layout(text, font);
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        const QRect placed = QStyle::alignedRect(Qt::LeftToRight, alignment, layout.boundingRect().size().toSize(), rect);
        layout.draw(painter, QPointF(rect.x(), placed.top()));
    }

    FlexGridModel* model_;
};

// ---- the grid ------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent), ControlBase(this, Kind::FlexGrid, vbWindowBackground, vbWindowText)
{
    model_ = new FlexGridModel(this);
    setHorizontalHeader(new SpacerHeader(Qt::Horizontal, this));
    setVerticalHeader(new SpacerHeader(Qt::Vertical, this));
    setModel(model_);
    for (auto& overlay : overlays_) {
        overlay = new QTableView(this);
        overlay->setModel(model_);
        overlay->setFocusPolicy(Qt::NoFocus);
        overlay->setFrameShape(QFrame::NoFrame);
        overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->horizontalHeader()->hide();
        overlay->verticalHeader()->hide();
        overlay->viewport()->installEventFilter(this);
        overlay->hide();
    }
    auto* cellPainter = new FlexGridCellPainter(model_, this);
    for (QTableView* view : views()) {
        view->setItemDelegate(cellPainter);
        view->QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setTabKeyNavigation(false);
        view->setAutoScroll(false);
        view->setWordWrap(false);
        view->setTextElideMode(Qt::ElideNone);
        view->setCornerButtonEnabled(false);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (QHeaderView* header : {view->horizontalHeader(), view->verticalHeader()}) {
            header->setSectionResizeMode(QHeaderView::Fixed);
            header->setMinimumSectionSize(0);
        }
    }
    // A reset of the views forgets which rows they hid.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { hiddenFixedRows_ = 0; });
    // What the columns need is measured again after any change of their texts or widths.
    const auto changed = [this] {
        fitsWidthFor_ = -1;
        fittedToWidth_ = -1;
    };
    connect(model_, &QAbstractItemModel::dataChanged, this, changed);
    connect(model_, &QAbstractItemModel::modelReset, this, changed);
    connect(model_, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model_, &QAbstractItemModel::columnsInserted, this, changed);
    connect(model_, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitsWidthFor_ = -1; });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged,
            overlays_[0]->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, overlays_[1]->verticalScrollBar(),
            &QScrollBar::setValue);
    setMouseTracking(true);
    installEvents(this);
    applyColors();
    applyLayout();
}

FlexGrid::~FlexGrid() = default;

QList<QTableView*> FlexGrid::views() const
{
    return {const_cast<FlexGrid*>(this), overlays_[0], overlays_[1], overlays_[2]};
}

void FlexGrid::applyColors()
{
    for (QTableView* view : views()) {
        QPalette p = view->palette();
        p.setColor(QPalette::Base, toQColor(BackColor()));
        p.setColor(QPalette::Text, toQColor(ForeColor()));
        view->setPalette(p);
    }
    if (viewport())
        viewport()->update();
}

bool FlexGrid::inSelection(int row, int col) const
{
    if (row == row_ && col == col_)
        return false;
    const bool rowIn = row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_);
    const bool colIn = col >= std::min(col_, colSel_) && col <= std::max(col_, colSel_);
    switch (selectionMode_) {
    case flexSelectionByRow: return rowIn;
    case flexSelectionByColumn: return colIn;
    default: return rowIn && colIn;
    }
}

// ---- shape ----

int FlexGrid::Rows() const { return model_->rows_; }
int FlexGrid::Cols() const { return model_->cols_; }
int FlexGrid::FixedRows() const { return model_->fixedRows_; }
int FlexGrid::FixedCols() const { return model_->fixedCols_; }

void FlexGrid::setRows(int rows)
{
    if (rows < 0 || rows == model_->rows_)
        return;
    model_->setRowCount(rows);
    if (model_->live())
        applyLayout();
    if (row_ >= rows || rowSel_ >= rows) {
        const int last = std::max(0, rows - 1);
        moveCurrent(std::min(row_, last), col_);
    }
    keepCurrentOffFixedRows();
}

void FlexGrid::setCols(int cols)
{
    if (cols < 0 || cols == model_->cols_)
        return;
    model_->setColCount(cols);
    if (model_->live()) {
        applyLayout();
        syncCurrentIndex();
    }
    if (col_ >= cols || colSel_ >= cols) {
        const int last = std::max(0, cols - 1);
        moveCurrent(row_, std::min(col_, last));
    }
}

void FlexGrid::setFixedRows(int rows)
{
    if (rows < 0 || rows > model_->rows_ || rows == model_->fixedRows_)
        return;
    model_->fixedRows_ = rows;
    applyLayout();
    keepCurrentOffFixedRows();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > model_->cols_ || cols == model_->fixedCols_)
        return;
    model_->fixedCols_ = cols;
    applyLayout();
}

// ---- the current cell and the selected range ----

// As in the Windows flex grid, the current cell leaves the fixed rows for the first data row as
// soon as there is one (code may still move it back onto a fixed row).
void FlexGrid::keepCurrentOffFixedRows()
{
    const int fixed = model_->fixedRows_;
    if (row_ < fixed && model_->rows_ > fixed)
        moveCurrent(fixed, col_);
}

void FlexGrid::moveCurrent(int row, int col)
{
    const bool cellChanged = row != row_ || col != col_;
    const bool rangeChanged = cellChanged || rowSel_ != row || colSel_ != col;
    if (!rangeChanged)
        return;
    if (cellChanged)
        emit LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    syncCurrentIndex();
    viewport()->update();
    if (cellChanged) {
        emit EnterCell();
        emit RowColChange();
    }
    emit SelChange();
}

void FlexGrid::setRange(int rowSel, int colSel)
{
    if (rowSel == rowSel_ && colSel == colSel_)
        return;
    rowSel_ = rowSel;
    colSel_ = colSel;
    viewport()->update();
    emit SelChange();
}

void FlexGrid::setRow(int row)
{
    if (row >= 0 && row < model_->rows_)
        moveCurrent(row, col_);
}

void FlexGrid::setCol(int col)
{
    if (col >= 0 && col < model_->cols_)
        moveCurrent(row_, col);
}

void FlexGrid::setRowSel(int row)
{
    if (row >= 0 && row < model_->rows_)
        setRange(row, colSel_);
}

void FlexGrid::setColSel(int col)
{
    if (col >= 0 && col < model_->cols_)
        setRange(rowSel_, col);
}

void FlexGrid::syncCurrentIndex()
{
    if (!selectionModel())
        return;
    if (row_ < model_->viewRows_ && col_ < model_->viewCols_ && row_ >= 0 && col_ >= 0)
        selectionModel()->setCurrentIndex(model_->index(row_, col_),
                                          QItemSelectionModel::NoUpdate);
}

int FlexGrid::TopRow() const
{
    const int row = rowAt(0);
    return row >= 0 ? row : std::min(model_->fixedRows_, std::max(0, model_->rows_ - 1));
}

void FlexGrid::setTopRow(int row)
{
    if (row < model_->fixedRows_ || row >= model_->rows_)
        return;
    if (!model_->live()) {
        pendingTopRow_ = row;
        return;
    }
    for (int c = model_->fixedCols_; c < model_->cols_; ++c) {
        if (!isColumnHidden(c)) {
            scrollTo(model_->index(row, c), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

int FlexGrid::LeftCol() const
{
    const int col = columnAt(0);
    return col >= 0 ? col : std::min(model_->fixedCols_, std::max(0, model_->cols_ - 1));
}

void FlexGrid::setLeftCol(int col)
{
    if (col < model_->fixedCols_ || col >= model_->cols_ || !model_->live() || isColumnHidden(col))
        return;
    horizontalScrollBar()->setValue(columnViewportPosition(col) + horizontalOffset());
}

// ---- texts ----

QString FlexGrid::Text() const
{
    return TextMatrix(row_, col_);
}

void FlexGrid::setText(const QString& text)
{
    setTextMatrix(row_, col_, text);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    return model_->validCell(row, col) ? model_->cell(row, col) : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (model_->validCell(row, col))
        model_->setCell(row, col, text);
}

QString FlexGrid::TextArray(int index) const
{
    const qint64 cells = qint64(model_->rows_) * model_->cols_;
    if (index < 0 || index >= cells)
        return QString();
    return model_->cell(index / model_->cols_, index % model_->cols_);
}

void FlexGrid::setTextArray(int index, const QString& text)
{
    if (index < 0 || index >= qint64(model_->rows_) * model_->cols_)
        return;
    model_->setCell(index / model_->cols_, index % model_->cols_, text);
}

void FlexGrid::AddItem(const QString& item, int index)
{
    if (index == -1)
        index = model_->rows_;
    if (index < 0 || index > model_->rows_)
        return;
    model_->insertRow(index, item.split(u'\t'));
    if (index < model_->fixedRows_ && model_->live())
        applyLayout();
    keepCurrentOffFixedRows();
}

void FlexGrid::RemoveItem(int row)
{
    if (row < 0 || row >= model_->rows_)
        return;
    const int fixedBefore = model_->fixedRows_;
    model_->removeRow(row);
    if ((row < fixedBefore || model_->fixedRows_ != fixedBefore) && model_->live())
        applyLayout();
    if (row_ >= model_->rows_ || rowSel_ >= model_->rows_)
        moveCurrent(std::max(0, std::min(row_, model_->rows_ - 1)), col_);
}

void FlexGrid::Clear()
{
    model_->clearAll();
    if (model_->live())
        viewport()->update();
}

void FlexGrid::loadRows(const QList<QStringList>& rows)
{
    model_->appendRows(rows);
    keepCurrentOffFixedRows();
}

void FlexGrid::loadRows(QList<QStringList>&& rows)
{
    model_->appendRows(std::move(rows));
    keepCurrentOffFixedRows();
}

// ---- column and row layout ----

double FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= model_->cols_)
        return 0;
    const double width = model_->colWidth_[size_t(col)];
    return width < 0 ? kDefaultColWidth : width;
}

void FlexGrid::setColWidth(int col, double twips)
{
    if (twips < -1 || col < -1 || col >= model_->cols_)
        return;
    const int first = col == -1 ? 0 : col;
    const int last = col == -1 ? model_->cols_ - 1 : col;
    for (int c = first; c <= last; ++c) {
        model_->colWidth_[size_t(c)] = twips;
        model_->shownWidth_[size_t(c)] = 0;
        applyColumn(c);
    }
    layoutOverlays();
}

void FlexGrid::fitColumnsToText(int firstRow, int lastRow)
{
    firstRow = std::max(firstRow, model_->fixedRows_);
    lastRow = std::min(lastRow, model_->rows_ - 1);
    if (firstRow > lastRow)
        return;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetricsF letters(bold);
    // The cell painter's margins on both sides, and the pixel of slack it allows.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    // Laying a text out costs far more than hashing it, and a list repeats its codes,
    // statuses and units from row to row: each distinct text of a column is measured once,
    // and only when it could be the widest. The sum of a text's letters' widths (each
    // measured once) bounds its own width from above, as kerning and ligatures only narrow
    // a text: a text whose sum is within the widest so far is not laid out. Letters past
    // Latin-1 may be shaped wider or narrower than alone: such a text is always laid out.
    std::array<qreal, 256> letterWidth;
    letterWidth.fill(-1);
    const auto mostWidth = [&](QStringView text) -> qreal {
        qreal sum = 0;
        for (const QChar c : text) {
            if (c.unicode() >= letterWidth.size())
                return -1;
            qreal& width = letterWidth[c.unicode()];
            if (width < 0)
                width = letters.horizontalAdvance(c);
            sum += width;
        }
        return sum;
    };
    QSet<QString> measured;
    for (int col = 0; col < model_->cols_; ++col) {
        const double width = model_->colWidth_[size_t(col)];
        if (width == 0)
            continue;
        qreal widestExactly = 0;
        measured.clear();
        for (int row = firstRow; row <= lastRow; ++row) {
            const QString& text = model_->cell(row, col);
            if (text.isEmpty() || text.contains(u'\n'))
                continue;
            const QStringView shown = QStringView(text).trimmed();
            const qreal most = mostWidth(shown);
            if (most >= 0 && most <= widestExactly)
                continue;
            if (!measured.contains(text)) {
                measured.insert(text);
                widestExactly = std::max(widestExactly, letters.horizontalAdvance(shown.toString()));
            }
        }
        // In whole pixels as the painter lays it out.
        const int widest = qRound(widestExactly);
        if (widest == 0)
            continue;
        const double needed = double(widest + margins) * kTwipsPerPixel;
        if (needed > ColWidth(col) && twipsToPixels(ColWidth(col)) < widest + margins)
            setColWidth(col, needed);
    }
}

void FlexGrid::growColumnLater(int col, int pixels)
{
    if (col < 0 || col >= model_->cols_ || model_->colWidth_[size_t(col)] == 0)
        return;
    const bool first = grownColumns_.isEmpty();
    int& wanted = grownColumns_[col];
    wanted = std::max(wanted, pixels);
    if (!first)
        return;
    QTimer::singleShot(0, this, [this] {
        const QHash<int, int> grown = std::exchange(grownColumns_, {});
        for (auto it = grown.cbegin(); it != grown.cend(); ++it)
            if (it.key() < model_->cols_ && model_->colWidth_[size_t(it.key())] != 0
                && twipsToPixels(ColWidth(it.key())) < it.value())
                setColWidth(it.key(), double(it.value()) * kTwipsPerPixel);
    });
}

namespace {
// The rows a grid measures to know what its columns need: the picked row is drawn bold,
// and past a few hundred rows a longer text is rare enough to be left to scrolling.
constexpr int kMeasuredRows = 500;
} // namespace

int FlexGrid::neededPixels(int col) const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plainMetrics(font());
    const QFontMetrics boldMetrics(bold);
    // The cell painter's margins on both sides, and the pixel of slack it allows.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    int widest = 0;
    QSet<QString> measured;
    const int last = std::min(model_->rows_ - 1, model_->fixedRows_ + kMeasuredRows - 1);
    for (int row = 0; row <= last; ++row) {
        const QString& text = model_->cell(row, col);
        const bool title = row < model_->fixedRows_;
        if (text.isEmpty() || text.contains(u'\n') || (!title && measured.contains(text)))
            continue;
        if (title) {
            widest = std::max(widest, (model_->bold(row, col) ? boldMetrics : plainMetrics).horizontalAdvance(text.trimmed()));
        } else {
            measured.insert(text);
            widest = std::max(widest, boldMetrics.horizontalAdvance(text.trimmed()));
        }
    }
    return widest > 0 ? widest + margins : 0;
}

bool FlexGrid::columnsFitWidth() const
{
    const int room = viewport()->width();
    if (fitsWidthFor_ == room)
        return fitsWidth_;
    int needed = 0;
    for (int col = model_->fixedCols_; col < model_->cols_; ++col)
        if (model_->colWidth_[size_t(col)] != 0)
            needed += neededPixels(col);
    fitsWidthFor_ = room;
    fitsWidth_ = needed <= room;
    return fitsWidth_;
}

void FlexGrid::fitColumnsToWidthLater()
{
    if (fittingToWidth_ || fittedToWidth_ == viewport()->width())
        return;
    fittingToWidth_ = true;
    QTimer::singleShot(0, this, [this] {
        fittingToWidth_ = false;
        fitColumnsToWidth();
    });
}

void FlexGrid::fitColumnsToWidth()
{
    const int room = viewport()->width();
    fittedToWidth_ = room;
    if (!columnsFitWidth())
        return;
    struct Column {
        int col;
        int width;
        int spare;
    };
    std::vector<Column> columns;
    int total = 0;
    int spare = 0;
    for (int col = model_->fixedCols_; col < model_->cols_; ++col) {
        if (model_->colWidth_[size_t(col)] == 0)
            continue;
        const int width = columnWidth(col);
        const int extra = std::max(0, width - neededPixels(col));
        columns.push_back({col, width, extra});
        total += width;
        spare += extra;
    }
    if (total <= room || spare == 0)
        return;
    // Each column gives up its spare room in proportion, as much as the edge asks. Only
    // what is shown narrows: ColWidth still answers what the program set.
    const int excess = std::min(total - room, spare);
    for (const Column& c : columns)
        if (c.spare > 0) {
            const int cut = std::min(c.spare, int((qint64(c.spare) * excess + spare - 1) / spare));
            model_->shownWidth_[size_t(c.col)] = std::max(1, c.width - cut);
            applyColumn(c.col);
        }
    layoutOverlays();
}

bool FlexGrid::showCutCellTip(QTableView* view, QEvent* event)
{
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view->indexAt(help->pos());
    if (!index.isValid() || !model_->validCell(index.row(), index.column()))
        return false;
    const QString text = model_->cell(index.row(), index.column()).trimmed();
    if (text.isEmpty())
        return false;
    QFont cellFont = font();
    cellFont.setBold(model_->bold(index.row(), index.column()));
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QRect area = view->visualRect(index).adjusted(margin, 0, -margin, 0);
    const QRect seen = area.intersected(view->viewport()->rect());
    if (QFontMetrics(cellFont).horizontalAdvance(text) <= seen.width())
        return false;
    QToolTip::showText(help->globalPos(), text, view->viewport(), view->visualRect(index));
    return true;
}

bool FlexGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && showCutCellTip(this, event))
        return true;
    return QTableView::viewportEvent(event);
}

int FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < model_->cols_ ? model_->colAlign_[size_t(col)] : flexAlignGeneral;
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= model_->cols_ || alignment < 0 || alignment > flexAlignGeneral)
        return;
    model_->colAlign_[size_t(col)] = alignment;
    model_->cellsChanged(0, col, model_->rows_ - 1, col);
}

int FlexGrid::ColAlignmentFixed(int col) const
{
    if (col < 0 || col >= model_->cols_)
        return flexAlignGeneral;
    const int own = model_->colAlignFixed_[size_t(col)];
    return own >= 0 ? own : model_->colAlign_[size_t(col)];
}

void FlexGrid::setColAlignmentFixed(int col, int alignment)
{
    if (col < 0 || col >= model_->cols_ || alignment < 0 || alignment > flexAlignGeneral)
        return;
    model_->colAlignFixed_[size_t(col)] = alignment;
    model_->cellsChanged(0, col, model_->rows_ - 1, col);
}

int FlexGrid::defaultRowPixels() const
{
    return std::max(fontMetrics().height() + 3, twipsToPixels(rowHeightMin_));
}

double FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= model_->rows_)
        return 0;
    const auto it = model_->rowHeights_.constFind(row);
    const double own = it == model_->rowHeights_.cend() ? -1 : it.value();
    const double fallback = pixelsToTwips(defaultRowPixels());
    return own < 0 ? fallback : std::max(own, own == 0 ? 0.0 : rowHeightMin_);
}

void FlexGrid::setRowHeight(int row, double twips)
{
    if (twips < -1)
        return;
    if (row == -1) {
        // Every row: the default height changes, rows of their own height go back to it.
        const QList<int> own = model_->rowHeights_.keys();
        model_->rowHeights_.clear();
        if (twips >= 0) {
            for (QTableView* view : views())
                view->verticalHeader()->setDefaultSectionSize(
                    std::max(twipsToPixels(twips), twipsToPixels(rowHeightMin_)));
            model_->laidRowPixels_ = -1;
        }
        for (int r : own)
            applyRowHeight(r);
        layoutOverlays();
        return;
    }
    if (row < 0 || row >= model_->rows_)
        return;
    if (twips < 0)
        model_->rowHeights_.remove(row);
    else
        model_->rowHeights_.insert(row, twips);
    if (!redraw_) {
        // Hiding or showing thousands of rows one by one would lay the views out each time.
        pendingRowHeights_.push_back(row);
        return;
    }
    applyRowHeight(row);
    layoutOverlays();
}

void FlexGrid::setRowHeightMin(double twips)
{
    rowHeightMin_ = std::max(0.0, twips);
    applyLayout();
}

void FlexGrid::applyColumn(int col)
{
    if (!overlays_[2] || col >= model_->viewCols_)
        return;
    const double twips = ColWidth(col);
    const bool zero = twips <= 0;
    const int shown = model_->shownWidth_[size_t(col)];
    const int pixels = shown > 0 ? shown : std::max(1, twipsToPixels(twips));
    const bool fixed = col < model_->fixedCols_;
    const std::array<bool, 4> hidden = {zero || fixed, zero || fixed, zero, zero};
    const QList<QTableView*> all = views();
    for (int i = 0; i < all.size(); ++i) {
        QTableView* view = all[i];
        if (!hidden[size_t(i)])
            view->setColumnWidth(col, pixels);
        if (view->isColumnHidden(col) != hidden[size_t(i)])
            view->setColumnHidden(col, hidden[size_t(i)]);
    }
}

void FlexGrid::applyRowHeight(int row)
{
    if (!overlays_[2] || row >= model_->viewRows_)
        return;
    const auto it = model_->rowHeights_.constFind(row);
    const bool own = it != model_->rowHeights_.cend();
    const bool zero = own && it.value() == 0;
    const bool fixed = row < model_->fixedRows_;
    const int pixels = own ? std::max(twipsToPixels(it.value()), twipsToPixels(rowHeightMin_))
                           : defaultRowPixels();
    const std::array<bool, 4> hidden = {zero || fixed, zero, zero || fixed, zero};
    const QList<QTableView*> all = views();
    for (int i = 0; i < all.size(); ++i) {
        QTableView* view = all[i];
        if (!hidden[size_t(i)])
            view->QTableView::setRowHeight(row, std::max(1, pixels));
        if (view->isRowHidden(row) != hidden[size_t(i)])
            view->setRowHidden(row, hidden[size_t(i)]);
    }
}

void FlexGrid::applyPendingRowHeights()
{
    std::vector<int> rows = std::move(pendingRowHeights_);
    pendingRowHeights_.clear();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        applyRowHeight(row);
    layoutOverlays();
}

void FlexGrid::applyLayout()
{
    // Setting the default height walks every row of the views, even to the same value:
    // only when it changes.
    const int pixels = defaultRowPixels();
    if (pixels != model_->laidRowPixels_) {
        for (QTableView* view : views())
            view->verticalHeader()->setDefaultSectionSize(pixels);
        model_->laidRowPixels_ = pixels;
    }
    for (int c = 0; c < model_->viewCols_; ++c)
        applyColumn(c);
    // Rows that are fixed now or were hidden as fixed before, and rows of their own
    // height; every other row takes the default height.
    const int fixedLimit = std::min(model_->viewRows_,
                                    std::max(model_->fixedRows_, hiddenFixedRows_));
    for (int r = 0; r < fixedLimit; ++r)
        applyRowHeight(r);
    hiddenFixedRows_ = model_->fixedRows_;
    for (auto it = model_->rowHeights_.cbegin(); it != model_->rowHeights_.cend(); ++it)
        if (it.key() >= fixedLimit)
            applyRowHeight(it.key());
    layoutOverlays();
}

void FlexGrid::layoutOverlays()
{
    if (!overlays_[2])
        return; // still being built
    int top = 0;
    const int fixedRows = std::min(model_->fixedRows_, model_->viewRows_);
    for (int r = 0; r < fixedRows; ++r)
        if (!overlays_[0]->isRowHidden(r))
            top += overlays_[0]->rowHeight(r);
    int left = 0;
    const int fixedCols = std::min(model_->fixedCols_, model_->viewCols_);
    for (int c = 0; c < fixedCols; ++c)
        if (!overlays_[1]->isColumnHidden(c))
            left += overlays_[1]->columnWidth(c);
    auto* columns = static_cast<SpacerHeader*>(horizontalHeader());
    auto* rows = static_cast<SpacerHeader*>(verticalHeader());
    if (columns->sizeHint().height() != top || rows->sizeHint().width() != left) {
        columns->setHint(QSize(0, top));
        rows->setHint(QSize(left, 0));
        updateGeometries();
        return; // updateGeometries places the overlays
    }
    const QRect area = viewport()->geometry();
    overlays_[0]->setGeometry(area.x(), area.y() - top, area.width(), top);
    overlays_[1]->setGeometry(area.x() - left, area.y(), left, area.height());
    overlays_[2]->setGeometry(area.x() - left, area.y() - top, left, top);
    overlays_[0]->setVisible(top > 0);
    overlays_[1]->setVisible(left > 0);
    overlays_[2]->setVisible(top > 0 && left > 0);
    overlays_[0]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    overlays_[1]->verticalScrollBar()->setValue(verticalScrollBar()->value());
    for (QTableView* overlay : overlays_)
        overlay->raise();
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    layoutOverlays();
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    layoutOverlays();
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyLayout();
}

// ---- drawing ----

void FlexGrid::setRedraw(bool on)
{
    if (on == redraw_)
        return;
    redraw_ = on;
    if (!on) {
        setUpdatesEnabled(false);
        return;
    }
    if (model_->dirty_) {
        pendingRowHeights_.clear();
        model_->resetView();
        applyLayout();
        syncCurrentIndex();
    } else if (!pendingRowHeights_.empty()) {
        applyPendingRowHeights();
    }
    setUpdatesEnabled(true);
    if (pendingTopRow_ >= 0) {
        const int row = pendingTopRow_;
        pendingTopRow_ = -1;
        setTopRow(row);
    }
    Refresh();
}

void FlexGrid::Refresh()
{
    if (!redraw_)
        return;
    viewport()->update();
    for (QTableView* overlay : overlays_)
        overlay->viewport()->update();
}

// ---- cell styles ----

void FlexGrid::styleTargets(StyleField field, const QVariant& value)
{
    int row1 = row_, row2 = row_, col1 = col_, col2 = col_;
    if (fillStyle_ == flexFillRepeat) {
        row1 = std::min(row_, rowSel_);
        row2 = std::max(row_, rowSel_);
        col1 = std::min(col_, colSel_);
        col2 = std::max(col_, colSel_);
    }
    if (!model_->validCell(row1, col1) || !model_->validCell(row2, col2))
        return;
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            FlexGridModel::Style& style = model_->styleRef(r, c);
            switch (field) {
            case StyleField::Bold:
                style.bold = value.toBool();
                style.set |= FlexGridModel::Style::HasBold;
                break;
            case StyleField::Fore:
                style.fore = value.toInt();
                style.set |= FlexGridModel::Style::HasFore;
                break;
            case StyleField::Back:
                style.back = value.toInt();
                style.set |= FlexGridModel::Style::HasBack;
                break;
            }
        }
    }
    model_->cellsChanged(row1, col1, row2, col2);
}

bool FlexGrid::CellFontBold() const
{
    return CellFontBold(row_, col_);
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    const auto style = model_->style(row, col);
    return (style.set & FlexGridModel::Style::HasBold) && style.bold;
}

void FlexGrid::setCellFontBold(bool bold)
{
    styleTargets(StyleField::Bold, bold);
}

OleColor FlexGrid::CellForeColor() const
{
    const auto style = model_->style(row_, col_);
    if (style.set & FlexGridModel::Style::HasFore)
        return style.fore;
    return model_->isFixed(row_, col_) ? foreFixed_ : ForeColor();
}

void FlexGrid::setCellForeColor(OleColor color)
{
    styleTargets(StyleField::Fore, int(color));
}

OleColor FlexGrid::CellBackColor() const
{
    const auto style = model_->style(row_, col_);
    if (style.set & FlexGridModel::Style::HasBack)
        return style.back;
    return model_->isFixed(row_, col_) ? backFixed_ : BackColor();
}

void FlexGrid::setCellBackColor(OleColor color)
{
    styleTargets(StyleField::Back, int(color));
}

void FlexGrid::setSelectionMode(int mode)
{
    selectionMode_ = std::clamp(mode, 0, 2);
    Refresh();
}

void FlexGrid::setBackColorFixed(OleColor color)
{
    backFixed_ = color;
    Refresh();
}

void FlexGrid::setForeColorFixed(OleColor color)
{
    foreFixed_ = color;
    Refresh();
}

// ---- mouse and keyboard ----

void FlexGrid::cellAtEvent(QTableView* view, const QPoint& pos, int& row, int& col) const
{
    const QModelIndex index = view->indexAt(pos);
    row = index.isValid() ? index.row() : -1;
    col = index.isValid() ? index.column() : -1;
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    pressAt(this, event);
}

// A press is taken whole before anything it sets off runs: the cell under the mouse
// first, then the focus (the leave rule of the box the focus comes from runs there),
// then the current cell. A release that arrives while the press is still being handled
// (a leave rule that lets events run) is the same click: it completes once the press is
// done, on the cell pressed.
void FlexGrid::pressAt(QTableView* view, QMouseEvent* event)
{
    int row = -1;
    int col = -1;
    cellAtEvent(view, event->position().toPoint(), row, col);
    const bool left = event->button() == Qt::LeftButton;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    mouseRow_ = row;
    mouseCol_ = col;
    pressedOnCell_ = left && row >= 0;
    releasePending_ = false;
    pressing_ = true;
    if (focusPolicy() != Qt::NoFocus) {
        QPointer<FlexGrid> self(this);
        setFocus(Qt::MouseFocusReason);
        if (!self)
            return;
    }
    pressing_ = false;
    mouseRow_ = row;
    mouseCol_ = col;
    if (pressedOnCell_ && row < model_->rows_ && col < model_->cols_) {
        if (view == this) {
            if (shift) {
                setRange(row, col);
            } else {
                moveCurrent(row, col);
                dragging_ = true;
            }
        } else if (row >= model_->fixedRows_) {
            // A row's fixed cells stand for the row: a click there chooses it, as a click
            // on a row header does. Fixed rows (titles) leave the current cell alone.
            moveCurrent(row, col_);
        }
    }
    // The release may even have come before the press reached the grid: the focus moves
    // before a widget sees its press, and a leave rule may let the release run there.
    const bool releasedEarlier = earlyRelease_ && event->timestamp() <= earlyReleaseTime_;
    earlyRelease_ = false;
    if (releasePending_ || releasedEarlier) {
        releasePending_ = false;
        releaseAt(event->timestamp());
    }
}

void FlexGrid::releaseAt(quint64 timestamp)
{
    dragging_ = false;
    if (pressing_) {
        releasePending_ = true;
        return;
    }
    const bool click = pressedOnCell_;
    pressedOnCell_ = false;
    earlyRelease_ = !click;
    earlyReleaseTime_ = timestamp;
    if (click)
        emit Click();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    int row = -1;
    int col = -1;
    cellAtEvent(this, event->position().toPoint(), row, col);
    mouseRow_ = row;
    mouseCol_ = col;
    if (dragging_ && (event->buttons() & Qt::LeftButton) && row >= 0)
        setRange(row, col);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        releaseAt(event->timestamp());
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    cellAtEvent(this, event->position().toPoint(), mouseRow_, mouseCol_);
    if (event->button() == Qt::LeftButton && mouseRow_ >= 0)
        emit DblClick();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks on the fixed cells tell where they landed (MouseRow/MouseCol) and run
    // Click; one on a row's fixed cells chooses that row. The wheel scrolls the grid.
    QTableView* overlay = nullptr;
    for (QTableView* candidate : overlays_)
        if (watched == candidate->viewport())
            overlay = candidate;
    if (!overlay)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        return showCutCellTip(overlay, event);
    case QEvent::MouseButtonPress:
        pressAt(overlay, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        if (auto* mouse = static_cast<QMouseEvent*>(event); mouse->button() == Qt::LeftButton)
            releaseAt(mouse->timestamp());
        return true;
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        cellAtEvent(overlay, mouse->position().toPoint(), mouseRow_, mouseCol_);
        if (mouse->button() == Qt::LeftButton && mouseRow_ >= 0)
            emit DblClick();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        cellAtEvent(overlay, mouse->position().toPoint(), mouseRow_, mouseCol_);
        return true;
    }
    case QEvent::Wheel:
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    default:
        return false;
    }
}

int FlexGrid::visibleRowsPerPage() const
{
    return std::max(1, viewport()->height() / std::max(1, defaultRowPixels()));
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    const int rows = model_->rows_;
    const int cols = model_->cols_;
    const int firstRow = std::min(model_->fixedRows_, std::max(0, rows - 1));
    const int firstCol = std::min(model_->fixedCols_, std::max(0, cols - 1));
    if (rows == 0 || cols == 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int row = extend ? rowSel_ : row_;
    int col = extend ? colSel_ : col_;
    auto nextCol = [&](int from, int step) {
        for (int c = from + step; c >= firstCol && c < cols; c += step)
            if (ColWidth(c) > 0)
                return c;
        return from;
    };
    switch (event->key()) {
    case Qt::Key_Up: row = std::max(firstRow, row - 1); break;
    case Qt::Key_Down: row = std::min(rows - 1, row + 1); break;
    case Qt::Key_Left: col = nextCol(col, -1); break;
    case Qt::Key_Right: col = nextCol(col, 1); break;
    case Qt::Key_PageUp: row = std::max(firstRow, row - visibleRowsPerPage()); break;
    case Qt::Key_PageDown: row = std::min(rows - 1, row + visibleRowsPerPage()); break;
    case Qt::Key_Home:
        if (ctrl)
            row = firstRow;
        else
            col = nextCol(firstCol - 1, 1);
        break;
    case Qt::Key_End:
        if (ctrl)
            row = rows - 1;
        else
            col = nextCol(cols, -1);
        break;
    default:
        event->ignore();
        return;
    }
    if (extend)
        setRange(row, col);
    else
        moveCurrent(std::max(row, 0), std::max(col, 0));
    if (row < model_->viewRows_ && col < model_->viewCols_ && !isRowHidden(row)
        && !isColumnHidden(col))
        scrollTo(model_->index(row, col));
    event->accept();
}

} // namespace controls
