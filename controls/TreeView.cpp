/*
 * Puts keyed nodes over a QTreeWidget. The tree owns the items and the collection's vector owns
 * the nodes; a node points to its item, and the item carries its node back under kNodeRole, so a
 * signal that arrives with an item can be passed on with a node. Adding, removing and clearing
 * must keep items, vector and key map in step. Code that changes the selection or the structure
 * raises quiet_ meanwhile, which silences NodeClick, Expand and Collapse.
 */
#include "controls/TreeView.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include "controls/ImageList.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QMouseEvent>

namespace controls {

namespace {
// Where an item keeps its node.
constexpr int kNodeRole = Qt::UserRole + 1;
} // namespace

// ---- one node ----

QString Node::Text() const { return item_->text(0); }
void Node::setText(const QString& text) { item_->setText(0, text); }

bool Node::Bold() const { return item_->font(0).bold(); }

void Node::setBold(bool bold)
{
    QFont font = item_->font(0);
    font.setBold(bold);
    item_->setFont(0, font);
}

bool Node::Expanded() const { return item_->isExpanded(); }
// quiet_ is not raised here, so opening or closing a node from code runs Expand or Collapse as the
// user's click does.
void Node::setExpanded(bool expanded) { item_->setExpanded(expanded); }

Node* Node::Parent() const
{
    return tree_->nodes_.nodeOf(item_->parent());
}

int Node::Children() const { return item_->childCount(); }

Node* Node::Child() const
{
    return item_->childCount() > 0 ? tree_->nodes_.nodeOf(item_->child(0)) : nullptr;
}

void Node::setImage(const QVariant& image)
{
    // Kept even when no image list is set, so that setImageList can look the picture up again
    // later.
    image_ = image;
    item_->setIcon(0, tree_->imageList_ ? tree_->imageList_->icon(image) : QIcon());
}

bool Node::Selected() const { return tree_->currentItem() == item_; }

// Selected means being the tree's current item. Unselecting acts only when this node is the
// current one, so it cannot take the selection from another node.
void Node::setSelected(bool selected)
{
    if (selected) {
        ++tree_->quiet_;
        tree_->setCurrentItem(item_);
        --tree_->quiet_;
    } else if (Selected()) {
        ++tree_->quiet_;
        tree_->setCurrentItem(nullptr);
        --tree_->quiet_;
    }
}

// Searches the vector, so a number is not fixed: with the second of four nodes removed, the former
// third answers 2. 0 means the node is not in the collection.
int Node::Index() const
{
    const auto& nodes = tree_->nodes_.nodes_;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].get() == this)
            return int(i) + 1;
    return 0;
}

// ---- the collection ----

Node* NodeCollection::Add(const QString& relative, int relationship, const QString& key,
                          const QString& text, const QVariant& image)
{
    // Both keys are checked before anything is created, so a refused call leaves the tree as it
    // was.
    if (!key.isEmpty() && Item(key))
        return nullptr;
    Node* anchor = nullptr;
    if (!relative.isEmpty()) {
        anchor = Item(relative);
        if (!anchor)
            return nullptr;
    }
    auto* item = new QTreeWidgetItem();
    item->setText(0, text);
    QTreeWidgetItem* anchorItem = anchor ? anchor->item_ : nullptr;
    QTreeWidgetItem* parentItem = anchorItem ? anchorItem->parent() : nullptr;
    auto insertAt = [&](QTreeWidgetItem* parent, int position) {
        if (parent)
            parent->insertChild(position, item);
        else
            tree_->insertTopLevelItem(position, item);
    };
    auto indexIn = [&](QTreeWidgetItem* parent, QTreeWidgetItem* child) {
        return parent ? parent->indexOfChild(child) : tree_->indexOfTopLevelItem(child);
    };
    auto countIn = [&](QTreeWidgetItem* parent) {
        return parent ? parent->childCount() : tree_->topLevelItemCount();
    };
    ++tree_->quiet_;
    // Without a relative, tvwFirst goes to the head of the top level and every other relationship
    // to its end. With one, places are counted among the relative's siblings: if it stands at 2,
    // tvwNext inserts at 3 and tvwPrevious at 2, which pushes the relative to 3.
    if (!anchorItem) {
        if (relationship == tvwFirst)
            insertAt(nullptr, 0);
        else
            insertAt(nullptr, countIn(nullptr));
    } else {
        switch (relationship) {
        case tvwChild: anchorItem->addChild(item); break;
        case tvwFirst: insertAt(parentItem, 0); break;
        case tvwNext: insertAt(parentItem, indexIn(parentItem, anchorItem) + 1); break;
        case tvwPrevious: insertAt(parentItem, indexIn(parentItem, anchorItem)); break;
        default: insertAt(parentItem, countIn(parentItem)); break;
        }
    }
    --tree_->quiet_;
    // The vector holds pointers, so growing it leaves the Node addresses in the key map and the
    // items valid.
    nodes_.push_back(std::unique_ptr<Node>(new Node(tree_, key, item)));
    Node* node = nodes_.back().get();
    item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(node)));
    if (!key.isEmpty())
        byKey_.insert(key, node);
    if (image.isValid())
        node->setImage(image);
    return node;
}

bool NodeCollection::Remove(const QString& key)
{
    Node* node = Item(key);
    if (!node)
        return false;
    // The node and its descendants leave the collection with their items.
    QList<QTreeWidgetItem*> doomed{node->item_};
    // The list grows while it is walked, so deeper descendants are reached too. It has to be
    // complete before the delete, which destroys the whole branch; afterwards its pointers are
    // only compared, not followed.
    for (int i = 0; i < doomed.size(); ++i)
        for (int c = 0; c < doomed[i]->childCount(); ++c)
            doomed << doomed[i]->child(c);
    // Deleting the current item can make the view pick another one, which is no click by the user.
    ++tree_->quiet_;
    delete node->item_;
    --tree_->quiet_;
    std::erase_if(nodes_, [this, &doomed](const std::unique_ptr<Node>& n) {
        if (!doomed.contains(n->item_))
            return false;
        byKey_.remove(n->key_);
        return true;
    });
    return true;
}

void NodeCollection::Clear()
{
    ++tree_->quiet_;
    tree_->clear();
    --tree_->quiet_;
    nodes_.clear();
    byKey_.clear();
}

Node* NodeCollection::Item(int index) const
{
    return index >= 1 && index <= Count() ? nodes_[size_t(index - 1)].get() : nullptr;
}

Node* NodeCollection::Item(const QString& key) const
{
    return key.isEmpty() ? nullptr : byKey_.value(key, nullptr);
}

Node* NodeCollection::nodeOf(const QTreeWidgetItem* item) const
{
    return item ? static_cast<Node*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

// ---- the tree ----

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent), ControlBase(this, Kind::TreeView, vbWindowBackground, vbWindowText),
      nodes_(this)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (quiet_ > 0 || !current)
            return;
        // Remembered so that itemClicked, which follows on release, does not report the same node
        // twice. Clicking B while A is current gives NodeClick here and then only NodeChosen;
        // clicking B again gives both from the click handler.
        clickedCurrent_ = current;
        emit NodeClick(nodes_.nodeOf(current));
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // A click on the node that was current already still picks it.
        if (item != clickedCurrent_)
            emit NodeClick(nodes_.nodeOf(item));
        clickedCurrent_ = nullptr;
        emit NodeChosen(nodes_.nodeOf(item));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (quiet_ == 0)
            emit Expand(nodes_.nodeOf(item));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (quiet_ == 0)
            emit Collapse(nodes_.nodeOf(item));
    });
    installEvents(this);
    applyColors();
}

TreeView::~TreeView()
{
    // Items and nodes go while the members the handlers use still exist; left to the base class,
    // the items would be deleted after nodes_ is gone.
    ++quiet_;
    clear();
    nodes_.nodes_.clear();
}

void TreeView::applyColors()
{
    paintRoles(this, QPalette::Base, QPalette::Text, false);
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    // An arrow key also sets clickedCurrent_, with no click to reset it. Without this line, moving
    // to a node by key and then clicking it would lose its NodeClick. It must come before the base
    // handler, which may set the field anew.
    clickedCurrent_ = nullptr;
    QTreeWidget::mousePressEvent(event);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        event->accept();
        emit NodeChosen(nodes_.nodeOf(currentItem()));
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TreeView::setImageList(ImageList* images)
{
    imageList_ = images;
    for (const auto& node : nodes_.nodes_)
        node->setImage(node->image_);
}

Node* TreeView::SelectedItem() const
{
    return nodes_.nodeOf(currentItem());
}

void TreeView::setSelectedItem(Node* node)
{
    if (node)
        node->setSelected(true);
}

void TreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    if (!platform::recordingTextCuts())
        return;
    // The text of each column as the view places it: after the icon, inside the
    // column's width (the view elides what is wider) and inside the tree's edge, past
    // which a long name runs out of sight.
    for (int column = 0; column < columnCount(); ++column) {
        const QModelIndex cell = index.sibling(index.row(), column);
        const QString text = cell.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || isColumnHidden(column))
            continue;
        checkTextShown(viewport(), text, cellFont(cell), textArea(cell), Qt::AlignLeft, true);
    }
}

QFont TreeView::cellFont(const QModelIndex& cell) const
{
    const QVariant font = cell.data(Qt::FontRole);
    // An item has a font of its own only once one was set, as setBold does; otherwise the tree's
    // font applies.
    return font.isValid() ? font.value<QFont>() : this->font();
}

QRect TreeView::textArea(const QModelIndex& cell) const
{
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a style margin of 2 and 16-pixel icons, margin is 3 and icon 20, so a 100-pixel cell
    // keeps 100 - 23 - 3 = 74 for the text.
    const int icon = cell.data(Qt::DecorationRole).isNull() ? 0 : iconSize().width() + 4;
    return visualRect(cell).adjusted(margin + icon, 0, -margin, 0);
}

bool TreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex cell = indexAt(help->pos());
        const QString text = cell.data(Qt::DisplayRole).toString();
        // Only the part inside the viewport counts: 120 pixels of text in a column of which 90
        // show still get a tip.
        const QRect seen = textArea(cell).intersected(viewport()->rect());
        if (cell.isValid() && !text.isEmpty() && QFontMetrics(cellFont(cell)).horizontalAdvance(text) > seen.width()) {
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(cell));
            return true;
        }
    }
    return QTreeWidget::viewportEvent(event);
}

} // namespace controls
