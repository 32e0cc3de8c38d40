/*
 * A list box over QListWidget that turns Qt's signals into Click, DblClick and ItemCheck and finds
 * items by the start of their text. AddItem, RemoveItem, Clear and sorting block the list's own
 * signals, so they run no event; the model's signals still go out and drop the search index, which
 * the next findPrefix builds again. In style 1 an item counts as selected by its tick, otherwise
 * by Qt's selection. When several items can be selected, setListIndex moves the current row
 * without touching the selection.
 */
#include "controls/ListBox.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <numeric>
#include <vector>

namespace controls {

// Items folded to one letter case and sorted; a key's matches are one run of it, and
// the first match in list order is the smallest position in that run, found with a
// sparse table of minima in constant time however short the key.
class ListBox::PrefixIndex {
public:
    explicit PrefixIndex(const QListWidget& list)
    {
        const int n = list.count();
        std::vector<std::pair<QString, int>> entries;
        entries.reserve(n);
        for (int i = 0; i < n; ++i)
            entries.emplace_back(list.item(i)->text().toCaseFolded(), i);
        // Sorts by text, then by position, which brings texts with the same beginning together.
        std::sort(entries.begin(), entries.end());
        folded_.reserve(n);
        std::vector<int> positions;
        positions.reserve(n);
        for (auto& [text, position] : entries) {
            folded_.push_back(std::move(text));
            positions.push_back(position);
        }
        minima_.push_back(std::move(positions));
        // Each level holds the smallest position in windows twice as wide as the level below, made
        // from two neighbouring halves. Five items give levels of 5, 4 and 2 entries for widths 1,
        // 2 and 4.
        for (int width = 2; width <= n; width *= 2) {
            const std::vector<int>& previous = minima_.back();
            std::vector<int> level(n - width + 1);
            for (int i = 0; i + width <= n; ++i)
                level[i] = std::min(previous[i], previous[i + width / 2]);
            // This may move the levels in memory, so the reference to the previous one must not be
            // used after it.
            minima_.push_back(std::move(level));
        }
    }

    int find(const QString& text) const
    {
        const QString key = text.toCaseFolded();
        // Texts that begin with the key follow directly from where the key itself would sort, so
        // the run ends at the first text without that beginning. An empty key matches every item.
        const auto first = std::lower_bound(folded_.begin(), folded_.end(), key);
        const auto last = std::partition_point(first, folded_.end(), [&key](const QString& s) {
            return s.startsWith(key);
        });
        if (first == last)
            return -1;
        const int from = int(first - folded_.begin());
        const int count = int(last - first);
        int level = 0;
        // Finds the widest window that fits in the run; one from each end then covers it, and an
        // overlap does not change a minimum. Five matches give level 2: entries 0 to 3 and 1 to 4
        // of the run.
        while ((2 << level) <= count)
            ++level;
        return std::min(minima_[level][from], minima_[level][from + count - (1 << level)]);
    }

private:
    std::vector<QString> folded_;
    std::vector<std::vector<int>> minima_;
};

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent), ControlBase(this, Kind::ListBox, vbWindowBackground, vbWindowText)
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::rowChanged);
    // A click on the row that is already current changes no row, so Click is run here; if the
    // press moved the row, rowChanged has run it already.
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (!clickedRowChanged_)
            emit Click();
        clickedRowChanged_ = false;
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    connect(this, &QListWidget::itemChanged, this, &ListBox::itemChanged);
    // Any change of the items, through these members or Qt's own, drops the index.
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, &ListBox::invalidateIndex);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &ListBox::invalidateIndex);
    connect(items, &QAbstractItemModel::rowsMoved, this, &ListBox::invalidateIndex);
    connect(items, &QAbstractItemModel::modelReset, this, &ListBox::invalidateIndex);
    connect(items, &QAbstractItemModel::layoutChanged, this, &ListBox::invalidateIndex);
    connect(items, &QAbstractItemModel::dataChanged, this, &ListBox::invalidateIndex);
    installEvents(this);
    applyColors();
}

ListBox::~ListBox()
{
    // The items go after this part of the list is gone: they must not call back.
    model()->disconnect(this);
}

void ListBox::applyColors()
{
    paintRoles(this, QPalette::Base, QPalette::Text, false);
}

namespace {
// The tick an item had when ItemCheck last ran for it, so that other changes of the
// item (its text) run nothing.
constexpr int kTickRole = Qt::UserRole + 1;
} // namespace

void ListBox::makeCheckable(QListWidgetItem* entry)
{
    // Setting the flags, the tick and its stored copy would each report a changed item; blocked, a
    // new unticked box runs no ItemCheck.
    const QSignalBlocker blocker(this);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
    entry->setData(kTickRole, false);
}

void ListBox::itemChanged(QListWidgetItem* entry)
{
    if (style_ != 1 || !entry)
        return;
    const bool ticked = entry->checkState() == Qt::Checked;
    if (entry->data(kTickRole).toBool() == ticked)
        return;
    // Stored before the event runs: this call itself reports a changed item, and the nested call
    // then finds both ticks equal and returns.
    entry->setData(kTickRole, ticked);
    emit ItemCheck(row(entry));
}

void ListBox::setStyle(int style)
{
    style_ = style == 1 ? 1 : 0;
    if (style_ == 1)
        for (int i = 0; i < count(); ++i)
            makeCheckable(item(i));
}

void ListBox::invalidateIndex()
{
    prefixIndex_.reset();
}

int ListBox::findPrefix(const QString& text) const
{
    if (count() == 0)
        return -1;
    // Built at the first search after a change, so a run of additions costs no sorting until
    // someone searches.
    if (!prefixIndex_)
        prefixIndex_ = std::make_unique<PrefixIndex>(*this);
    return prefixIndex_->find(text);
}

void ListBox::rowChanged(int row)
{
    // Row -1 means that no item is current any more, which is not a click.
    if (row >= 0) {
        clickedRowChanged_ = true;
        emit Click();
    }
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // Moves by keyboard or in code set the flag as well; left set, it would swallow the Click of
    // the next press on the current row.
    clickedRowChanged_ = false;
    QListWidget::mousePressEvent(event);
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    if (QListWidgetItem* entry = item(index))
        entry->setText(text);
}

int ListBox::sortedPosition(const QString& text) const
{
    // After the items that sort before or equal to it, so equal texts keep their order.
    int low = 0;
    // Halves the range, which relies on the items being in this same order already. Adding "BOB"
    // to Ada, bob, Bob tries 1, then 2, and ends at 3, after its equals.
    int high = count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (QString::compare(item(middle)->text(), text, Qt::CaseInsensitive) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void ListBox::AddItem(const QString& text, int index)
{
    if (index == -1)
        index = count();
    // Checked before sorting, so an index out of range adds nothing to a sorted list either; a
    // valid one is then replaced by the sorted place.
    if (index < 0 || index > count())
        return;
    if (sorted_)
        index = sortedPosition(text);
    {
        const QSignalBlocker blocker(this);
        insertItem(index, text);
    }
    if (style_ == 1)
        makeCheckable(item(index));
    newIndex_ = index;
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        return;
    // Asked before the removal, because Qt makes a neighbour current when the current item goes;
    // the row is then set to -1 so that no other item is chosen instead.
    const bool wasCurrent = currentRow() == index;
    {
        const QSignalBlocker blocker(this);
        // takeItem hands the item over to the caller, who has to delete it.
        delete takeItem(index);
        if (wasCurrent) {
            if (multiSelect_ == 0)
                setCurrentRow(-1);
            else
                setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        }
    }
}

void ListBox::Clear()
{
    const QSignalBlocker blocker(this);
    clear();
    newIndex_ = -1;
}

int ListBox::ItemData(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setItemData(int index, int data)
{
    if (QListWidgetItem* entry = item(index))
        entry->setData(Qt::UserRole, data);
}

void ListBox::setListIndex(int index)
{
    // Returning for the row already current means that choosing it again runs no Click; a move to
    // another row runs it through rowChanged.
    if (index < -1 || index >= count() || index == currentRow())
        return;
    if (index == -1) {
        const QSignalBlocker blocker(this);
        if (multiSelect_ == 0) {
            setCurrentRow(-1);
            clearSelection();
        } else {
            // The ticks stay: only the current item goes.
            setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        }
        return;
    }
    // With several selectable items, moving ListIndex leaves the ticks as they are.
    if (multiSelect_ == 0)
        setCurrentRow(index);
    else
        setCurrentRow(index, QItemSelectionModel::NoUpdate);
}

QString ListBox::Text() const
{
    return List(currentRow());
}

void ListBox::setText(const QString& text)
{
    // The first item with exactly this text, letter case included, is chosen; without a match the
    // choice stays.
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text() == text) {
            setListIndex(i);
            return;
        }
    }
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* entry = item(index);
    if (entry && style_ == 1)
        return entry->checkState() == Qt::Checked;
    return entry && entry->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    QListWidgetItem* entry = item(index);
    if (!entry)
        return;
    if (style_ == 1) {
        // Goes through itemChanged, so ItemCheck runs in code as for the user, but only if the
        // tick really changes.
        entry->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        return;
    }
    if (multiSelect_ == 0) {
        // One selectable item: selecting it chooses it.
        if (selected)
            setListIndex(index);
        else if (currentRow() == index)
            setListIndex(-1);
        return;
    }
    entry->setSelected(selected);
}

int ListBox::SelCount() const
{
    // Ticks are not part of Qt's selection and have to be counted item by item.
    if (style_ == 1) {
        int ticked = 0;
        for (int i = 0; i < count(); ++i)
            ticked += Selected(i) ? 1 : 0;
        return ticked;
    }
    return int(selectedItems().size());
}

void ListBox::setMultiSelect(int mode)
{
    multiSelect_ = std::clamp(mode, 0, 2);
    switch (multiSelect_) {
    case 1: setSelectionMode(QAbstractItemView::MultiSelection); break;
    case 2: setSelectionMode(QAbstractItemView::ExtendedSelection); break;
    default: setSelectionMode(QAbstractItemView::SingleSelection); break;
    }
}

void ListBox::setSorted(bool sorted)
{
    if (sorted == sorted_)
        return;
    sorted_ = sorted;
    // Turning sorting off leaves the items where they are; only later additions follow their
    // index.
    if (!sorted)
        return;
    QStringList texts;
    QList<QVariant> data;
    for (int i = 0; i < count(); ++i) {
        texts << item(i)->text();
        data << item(i)->data(Qt::UserRole);
    }
    // Sorts positions rather than texts, so each item's data can follow its text. The texts b, a,
    // B give the order 1, 0, 2, with equal texts staying in turn.
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&texts](int a, int b) {
        return QString::compare(texts[a], texts[b], Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker blocker(this);
    clear();
    for (int i : order) {
        // Constructing the item with the list as its parent also appends it.
        auto* entry = new QListWidgetItem(texts[i], this);
        entry->setData(Qt::UserRole, data[i]);
        if (style_ == 1)
            makeCheckable(entry);
    }
}

int ListBox::TopIndex() const
{
    // A point just inside the corner falls on the first row shown. If no item lies there, the
    // answer is 0, or -1 for an empty list.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : (count() > 0 ? 0 : -1);
}

void ListBox::setTopIndex(int index)
{
    if (QListWidgetItem* entry = item(index))
        scrollToItem(entry, QAbstractItemView::PositionAtTop);
}

} // namespace controls
