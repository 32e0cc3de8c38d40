/*
 * Makes a Qt combo box behave like a Windows one, where the edit text and the chosen item can
 * differ. Qt's current index may stay on an item whose text was typed over, so ListIndex compares
 * the two, and setList, AddItem and RemoveItem put the edit text right themselves with signals
 * blocked. A new index reaches indexChanged, which shows the item and emits Click; itemActivated
 * adds the Click for an item chosen again. showPopup runs the DropDown handler before the list
 * opens, so the handler can still fill it.
 */
#include "controls/ComboBox.h"
#include "controls/ComboDropDown.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QSignalBlocker>

namespace controls {

ComboBox::ComboBox(QWidget* parent, int style)
    : QComboBox(parent), ControlBase(this, Kind::ComboBox, vbWindowBackground, vbWindowText)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the width hint rests on this minimum, not on the longest item, so filling
    // the list does not widen the box.
    setMinimumContentsLength(1);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::indexChanged);
    connect(this, &QComboBox::activated, this, &ComboBox::itemActivated);
    installEvents(this);
    // No valid style equals -1, so setStyle cannot return early and the editor is set up even for
    // style 0.
    style_ = -1;
    setStyle(style);
}

void ComboBox::applyColors()
{
    paintRoles(this, QPalette::Base, QPalette::Text, false);
    paintRoles(this, QPalette::Button, QPalette::ButtonText, false);
    if (QLineEdit* edit = lineEdit())
        paintRoles(edit, QPalette::Base, QPalette::Text, false);
}

void ComboBox::setStyle(int style)
{
    style = std::clamp(style, 0, 2);
    if (style == style_)
        return;
    style_ = style;
    const QSignalBlocker blocker(this);
    const int index = currentIndex();
    setEditable(style != 2);
    setupEditor();
    QComboBox::setCurrentIndex(index);
    applyColors();
}

void ComboBox::setupEditor()
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    // A Windows combo box neither completes typed text nor adds it to the list on Enter.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    edit->setReadOnly(locked_);
    watchLineEdit(edit);
    // The same editor can come here twice, as when style 0 becomes 1; the unique connection keeps
    // one keystroke from emitting Change twice.
    connect(edit, &QLineEdit::textEdited, this, &ComboBox::typed, Qt::UniqueConnection);
}

void ComboBox::typed()
{
    emit Change();
}

QString ComboBox::Text() const
{
    if (QLineEdit* edit = lineEdit())
        return edit->text();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void ComboBox::setText(const QString& text)
{
    if (text == Text())
        return;
    if (QLineEdit* edit = lineEdit()) {
        // Only the editor is blocked, so the Change below still goes out.
        const QSignalBlocker blocker(edit);
        edit->setText(text);
        emit Change();
        return;
    }
    const int found = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        setListIndex(found);
}

int ComboBox::ListIndex() const
{
    const int index = currentIndex();
    if (index >= 0) {
        // With item 1 "Blue" current and "Blu" typed, this gives -1; once "Blue" is typed in full
        // it gives 1 again.
        if (QLineEdit* edit = lineEdit(); edit && edit->text() != itemText(index))
            return -1;
    }
    return index;
}

void ComboBox::setEditTextQuietly(const QString& text)
{
    if (QLineEdit* edit = lineEdit()) {
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    if (index == -1 && ListIndex() == -1) {
        // Typed text that matches no item is already "no item"; choosing none still
        // empties the field.
        setEditTextQuietly(QString());
        return;
    }
    if (index == ListIndex())
        return;
    if (index == -1) {
        {
            const QSignalBlocker blocker(this);
            QComboBox::setCurrentIndex(-1);
        }
        setEditTextQuietly(QString());
        return;
    }
    if (index == currentIndex()) {
        // Chosen already, but typed over: show the item again.
        setEditTextQuietly(itemText(index));
        // setCurrentIndex would see no change here and emit nothing, so Click is sent by hand.
        emit Click();
        return;
    }
    QComboBox::setCurrentIndex(index);
}

void ComboBox::indexChanged(int index)
{
    // For one choice Qt sends currentIndexChanged before activated; the flag tells itemActivated
    // that Click has run already. An index set in code leaves it true, so showPopup and
    // keyPressEvent clear it before the user chooses.
    changedByIndex_ = true;
    if (index >= 0) {
        setEditTextQuietly(itemText(index));
        emit Click();
    }
}

void ComboBox::itemActivated(int index)
{
    if (changedByIndex_) {
        changedByIndex_ = false;
        return;
    }
    // The user chose the item that was chosen already.
    if (index >= 0) {
        setEditTextQuietly(itemText(index));
        emit Click();
    }
}

QString ComboBox::List(int index) const
{
    return index >= 0 && index < count() ? itemText(index) : QString();
}

void ComboBox::setList(int index, const QString& text)
{
    if (index < 0 || index >= count())
        return;
    const QSignalBlocker blocker(this);
    // The field and the choice are read first, since setItemText can overwrite the field and
    // changes the text ListIndex compares with. Text typed over the item is thus kept.
    const QString typed = Text();
    const bool chosen = ListIndex() == index;
    setItemText(index, text);
    setEditTextQuietly(chosen ? text : typed);
}

void ComboBox::AddItem(const QString& text, int index)
{
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        return;
    const QSignalBlocker blocker(this);
    const int before = currentIndex();
    const QString typed = Text();
    insertItem(index, text);
    // Qt chooses the first item of an empty list by itself; a Windows combo box does not.
    if (before < 0 && currentIndex() >= 0)
        QComboBox::setCurrentIndex(-1);
    setEditTextQuietly(typed);
    newIndex_ = index;
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        return;
    const QSignalBlocker blocker(this);
    const bool wasChosen = currentIndex() == index;
    const QString typed = Text();
    removeItem(index);
    if (wasChosen) {
        // Qt moves the choice to a neighbour when the current item goes; here none stays chosen.
        QComboBox::setCurrentIndex(-1);
        setEditTextQuietly(QString());
    } else {
        setEditTextQuietly(typed);
    }
}

void ComboBox::Clear()
{
    // Kept for the test below, as the field is empty by then. The blocker's scope ends before that
    // test, or Change would be lost.
    const QString before = Text();
    {
        const QSignalBlocker blocker(this);
        clear();
        setEditTextQuietly(QString());
    }
    newIndex_ = -1;
    if (lineEdit() && !before.isEmpty())
        emit Change();
}

int ComboBox::ItemData(int index) const
{
    return index >= 0 && index < count() ? itemData(index, Qt::UserRole).toInt() : 0;
}

void ComboBox::setItemData(int index, int data)
{
    if (index >= 0 && index < count())
        QComboBox::setItemData(index, data, Qt::UserRole);
}

void ComboBox::setLocked(bool locked)
{
    // setupEditor applies the flag to a later editor; showPopup, keyPressEvent and wheelEvent read
    // it to turn the user's input away.
    locked_ = locked;
    if (QLineEdit* edit = lineEdit())
        edit->setReadOnly(locked);
}

namespace {

// One entry per running DropDown handler, as one handler can open another box. A QPointer turns
// null when its box is deleted meanwhile.
QList<QPointer<ComboBox>>& droppingDownStack()
{
    static QList<QPointer<ComboBox>> stack;
    return stack;
}

} // namespace

ComboBox* comboDroppingDown()
{
    QList<QPointer<ComboBox>>& stack = droppingDownStack();
    return stack.isEmpty() ? nullptr : stack.last().data();
}

void ComboBox::showPopup()
{
    if (locked_)
        return;
    changedByIndex_ = false;
    QPointer<ComboBox> self(this);
    droppingDownStack().append(self);
    emit DropDown();
    // Popped before the test of self, so the stack stays balanced even if the handler deleted this
    // box; in that case no member may be touched any more.
    droppingDownStack().removeLast();
    if (!self)
        return;
    QComboBox::showPopup();
    if (platform::recordingTextCuts())
        checkComboListFits(this);
    // A closer armed for this opening (a look-up answered) whose list did not show is
    // not left to close the user's next one.
    if (QObject* closer = findChild<QObject*>(QStringLiteral("listCloser"), Qt::FindDirectChildrenOnly))
        closer->deleteLater();
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    changedByIndex_ = false;
    if (locked_) {
        // Keys that would choose another item or open the list do nothing; the edit
        // text (read-only) may still be selected and copied.
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_F4:
            if (!lineEdit() || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
                || event->key() == Qt::Key_F4) {
                event->accept();
                return;
            }
            break;
        default:
            // In a drop-down list a typed character would jump to a matching item.
            if (!lineEdit() && !event->text().isEmpty()) {
                event->accept();
                return;
            }
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    if (locked_) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

int ComboBox::SelStart() const
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return 0;
    // selectionStart is -1 without a selection, so the cursor position stands in for it.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (QLineEdit* edit = lineEdit()) {
        edit->deselect();
        edit->setCursorPosition(std::clamp(start, 0, int(edit->text().size())));
    }
}

int ComboBox::SelLength() const
{
    QLineEdit* edit = lineEdit();
    return edit ? int(edit->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int length)
{
    if (QLineEdit* edit = lineEdit()) {
        const int start = SelStart();
        // In "hello" from 3, a length of 10 becomes 2.
        edit->setSelection(start, std::clamp(length, 0, int(edit->text().size()) - start));
    }
}

QString ComboBox::SelText() const
{
    QLineEdit* edit = lineEdit();
    return edit ? edit->selectedText() : QString();
}

void ComboBox::setSelText(const QString& text)
{
    if (QLineEdit* edit = lineEdit()) {
        const int start = SelStart();
        QString now = edit->text();
        now.replace(start, SelLength(), text);
        // setText emits Change if the text differs and leaves the cursor at the end, hence the
        // move afterwards. Replacing 3 characters from 1 in "hello" with "ipp" gives "hippo" and
        // cursor 4.
        setText(now);
        edit->setCursorPosition(start + int(text.size()));
    }
}

void ComboBox::paintEvent(QPaintEvent* event)
{
    if (platform::recordingTextCuts())
        checkComboFits(this);
    QComboBox::paintEvent(event);
}

} // namespace controls
