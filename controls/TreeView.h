#pragma once
// The tree view with keyed nodes. Nodes are numbered from 1 in the order they were
// added; relationships place a new node relative to an existing one. NodeClick runs
// when the user makes a node current (click or arrow keys), not when code selects one;
// NodeChosen only when the user chooses one: a mouse click (the first click of a double
// click) or Enter on the current node, so that moving through the tree with the arrow
// keys only moves.

#include "controls/Control.h"

#include <QPointer>
#include "controls/ImageList.h"
#include <QTreeWidget>
#include <memory>
#include <vector>

namespace controls {

class ImageList;
class TreeView;

enum TreeRelationship : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class Node {
public:
    QString Key() const { return key_; }
    QString Text() const;
    void setText(const QString& text);
    bool Bold() const;
    void setBold(bool bold);
    bool Expanded() const;
    void setExpanded(bool expanded);
    Node* Parent() const;
    int Children() const;
    Node* Child() const;                  // the first child, nullptr when none
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    // A picture number (from 1) or key of the tree's image list; an invalid variant
    // for none.
    QVariant Image() const { return image_; }
    void setImage(const QVariant& image);
    bool Selected() const;
    void setSelected(bool selected);
    int Index() const;                    // from 1, in the order of adding
    QTreeWidgetItem* item() const { return item_; }

private:
    friend class NodeCollection;
    friend class TreeView;
    Node(TreeView* tree, const QString& key, QTreeWidgetItem* item)
        : tree_(tree), key_(key), item_(item)
    {
    }
    TreeView* tree_;
    QString key_;
    QString tag_;
    QVariant image_;
    QTreeWidgetItem* item_;
};

class NodeCollection {
public:
    int Count() const { return int(nodes_.size()); }
    // A node placed by `relationship` to the node keyed `relative` (at the end of the
    // top level when `relative` is empty). nullptr, and nothing added, for a relative
    // key no node has or a key another node has (an empty key is no key).
    Node* Add(const QString& relative = QString(), int relationship = tvwLast,
              const QString& key = QString(), const QString& text = QString(),
              const QVariant& image = QVariant());
    // Removes the node and everything under it.
    bool Remove(const QString& key);
    void Clear();
    Node* Item(int index) const;           // from 1
    Node* Item(const QString& key) const;
    Node* operator()(int index) const { return Item(index); }
    Node* operator()(const QString& key) const { return Item(key); }
    Node* nodeOf(const QTreeWidgetItem* item) const;

private:
    friend class TreeView;
    friend class Node;
    explicit NodeCollection(TreeView* tree) : tree_(tree) {}
    TreeView* tree_;
    std::vector<std::unique_ptr<Node>> nodes_;
    QHash<QString, Node*> byKey_;
};

class TreeView : public QTreeWidget, public ControlBase {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    NodeCollection& Nodes() { return nodes_; }
    const NodeCollection& Nodes() const { return nodes_; }
    ImageList* imageList() const { return imageList_; }
    void setImageList(ImageList* images);
    Node* SelectedItem() const;
    void setSelectedItem(Node* node);

signals:
    void NodeClick(controls::Node* Node);
    void NodeChosen(controls::Node* Node);
    void Expand(controls::Node* Node);
    void Collapse(controls::Node* Node);
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A name the tree cannot show whole (past its column or its edge) is whole in the
    // tool tip over it.
    bool viewportEvent(QEvent* event) override;
    void applyColors() override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }

private:
    friend class Node;
    friend class NodeCollection;
    // Where the view writes a cell's text, after its icon, and the font it writes it in.
    QRect textArea(const QModelIndex& cell) const;
    QFont cellFont(const QModelIndex& cell) const;
    NodeCollection nodes_;
    QPointer<ImageList> imageList_;
    int quiet_ = 0;
    QTreeWidgetItem* clickedCurrent_ = nullptr;
};

} // namespace controls
