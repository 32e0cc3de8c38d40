/*
 * Shows a table model under a caption and puts the grid's own signals around in-place editing. A
 * user's key or double click and a call to editCell both end in the view's edit override, which
 * emits BeforeColEdit and opens an editor only if no handler cancels. When the editor closes,
 * closeEditor emits AfterColEdit unless the edit was reverted.
 */
#include "controls/DataGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace controls {

class DataGridView : public QTableView {
public:
    explicit DataGridView(DataGrid* grid) : QTableView(grid), grid_(grid) {}

    bool startEdit(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        // Only a real start of editing asks; the view also calls this to learn whether a
        // key or click should open an editor at all.
        if (index.isValid() && trigger != NoEditTriggers && state() != EditingState
            && (editTriggers() & trigger || trigger == AllEditTriggers)) {
            // Handlers answer through this reference, so they must be connected directly; a queued
            // one would run too late to veto.
            bool cancel = false;
            emit grid_->BeforeColEdit(index.column(), cancel);
            if (cancel)
                return false;
        }
        return QTableView::edit(index, trigger, event);
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // Read before the base call, which can move the current cell: Tab out of column 2 may
        // leave column 3 current, yet 2 must be reported.
        const int col = currentIndex().column();
        QTableView::closeEditor(editor, hint);
        if (hint != QAbstractItemDelegate::RevertModelCache)
            emit grid_->AfterColEdit(col);
    }

private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent) : QWidget(parent), caption_(new QLabel(this)), view_(new DataGridView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameShape(QFrame::Panel);
    layout->addWidget(caption_);
    layout->addWidget(view_, 1);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The edit override tests against this set, so a single click or a mere move of the current
    // cell asks nothing.
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setStretchLastSection(true);
}

void DataGrid::setDataSource(QAbstractItemModel* source)
{
    // Qt ignores a model that is already set; unbinding first makes the same source bind afresh.
    // The view does not own the model.
    view_->setModel(nullptr);
    view_->setModel(source);
}

QAbstractItemModel* DataGrid::dataSource() const
{
    return view_->model();
}

QString DataGrid::Caption() const
{
    return caption_->text();
}

void DataGrid::setCaption(const QString& text)
{
    caption_->setText(text);
}

int DataGrid::Row() const
{
    return view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

int DataGrid::Col() const
{
    return view_->currentIndex().isValid() ? view_->currentIndex().column() : -1;
}

void DataGrid::setColumnWidthTwips(int col, double twips)
{
    // Fifteen twips to the pixel, fraction dropped: 1000 twips give 66 pixels.
    view_->setColumnWidth(col, int(twips / 15.0));
}

bool DataGrid::editCell(int row, int col)
{
    if (!view_->model())
        return false;
    const QModelIndex index = view_->model()->index(row, col);
    // Made current before editing, since closeEditor takes the column from the current cell.
    view_->setCurrentIndex(index);
    return view_->startEdit(index);
}

QTableView* DataGrid::view() const
{
    return view_;
}

} // namespace controls
