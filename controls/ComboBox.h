#pragma once
// The combo box with the list members the shared routines use. Style 0 drop-down
// combo (typing allowed), 1 simple combo (typing allowed), 2 drop-down list.
// Click runs when an item is chosen (by the user, or ListIndex set in code to another
// item); Change runs when the edit text changes other than by choosing an item
// (typing, Text set in code, Clear emptying it).

#include "controls/Control.h"

#include <QComboBox>

namespace controls {

class ComboBox : public QComboBox, public ControlBase {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, int style = 0);

    int Style() const { return style_; }
    void setStyle(int style);

    QString Text() const;
    // Style 2: selects the item with exactly that text (nothing when none has it).
    void setText(const QString& text);

    // -1 for none; -1 also empties the edit text. Text typed over a chosen item
    // leaves no item chosen.
    int ListIndex() const;
    void setListIndex(int index);

    int ListCount() const { return count(); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    // index -1 appends; a position from 0 to ListCount inserts there; any other
    // position adds nothing. NewIndex tells where the last item went.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int NewIndex() const { return newIndex_; }
    int ItemData(int index) const;
    void setItemData(int index, int data);
    using QComboBox::setItemData;

    // Shows its text and list but takes no change from the user.
    bool Locked() const { return locked_; }
    void setLocked(bool locked);

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);

    void showPopup() override;

signals:
    void Click();
    void Change();
    void DropDown();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void Validate(bool& Cancel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void applyColors() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }
    void onValidate(bool& cancel) override { emit Validate(cancel); }

private:
    void setupEditor();
    void typed();
    void indexChanged(int index);
    void itemActivated(int index);
    void setEditTextQuietly(const QString& text);

    int style_ = 0;
    int newIndex_ = -1;
    bool locked_ = false;
    bool changedByIndex_ = false;
};

} // namespace controls
