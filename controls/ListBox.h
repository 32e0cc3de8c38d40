#pragma once
// The list box with the list members the shared routines use, and the Windows list
// box's own case-insensitive prefix search. Click runs when ListIndex changes (by the
// user or in code) and when the user clicks an item.
//
// Style 1 is the check-box list: every item carries a check box, Selected(i) is its
// tick and ItemCheck(i) runs whenever a tick changes, by the user (a click on the box,
// the space bar) or in code. The user's click on an item's text only moves ListIndex.

#include "controls/Control.h"

#include <QListWidget>
#include <memory>

namespace controls {

class ListBox : public QListWidget, public ControlBase {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    int ListCount() const { return count(); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    // index -1 appends; a position from 0 to ListCount inserts there (a sorted list
    // places the item by its text instead); any other position adds nothing.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int NewIndex() const { return newIndex_; }
    int ItemData(int index) const;
    void setItemData(int index, int data);

    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);
    // The text of the item at ListIndex; set: chooses the item with exactly that text.
    QString Text() const;
    void setText(const QString& text);

    // The item's selection; in the check-box style its tick.
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    int SelCount() const;

    // 0 standard, 1 check boxes (items added before keep no tick).
    int Style() const { return style_; }
    void setStyle(int style);

    // 0 one item, 1 simple (click toggles), 2 extended (Shift/Ctrl).
    int MultiSelect() const { return multiSelect_; }
    void setMultiSelect(int mode);
    // Items kept in text order, letter case ignored.
    bool Sorted() const { return sorted_; }
    void setSorted(bool sorted);
    int TopIndex() const;
    void setTopIndex(int index);

    // The index of the first item, in list order, that begins with `text` ignoring
    // letter case; -1 when none does. Fast on long lists searched many times: an
    // index built on first use and dropped by every change of the items.
    int findPrefix(const QString& text) const;

signals:
    void Click();
    void DblClick();
    // The tick of item `Item` changed (check-box style only).
    void ItemCheck(int Item);
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void Validate(bool& Cancel);

protected:
    void applyColors() override;
    void mousePressEvent(QMouseEvent* event) override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }
    void onValidate(bool& cancel) override { emit Validate(cancel); }

private:
    class PrefixIndex;
    void rowChanged(int row);
    void invalidateIndex();
    void itemChanged(QListWidgetItem* entry);
    void makeCheckable(QListWidgetItem* entry);
    int sortedPosition(const QString& text) const;

    int newIndex_ = -1;
    int multiSelect_ = 0;
    int style_ = 0;
    bool sorted_ = false;
    bool clickedRowChanged_ = false;
    mutable std::unique_ptr<PrefixIndex> prefixIndex_;
};

} // namespace controls
