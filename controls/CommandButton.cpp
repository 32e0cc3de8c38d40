/*
 * Builds a push button whose default and cancel keys are form-wide shortcuts. Qt's clicked signal
 * becomes Click, so the mouse, Enter on the focused button and both shortcuts end in the same
 * place; setValue emits Click directly. Each shortcut is a child of the form rather than of the
 * button, so it works wherever the focus is inside the form, and it is deleted when the setting is
 * turned off or the button is destroyed.
 */
#include "controls/CommandButton.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

namespace controls {

CommandButton::CommandButton(QWidget* parent)
    : QPushButton(parent), ControlBase(this, Kind::CommandButton, vbButtonFace, vbButtonText)
{
    // Enter is handled by Default and by the focused button itself, never by Qt's
    // dialog default-button logic.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
    installEvents(this);
    applyColors();
}

void CommandButton::applyColors()
{
    paintRoles(this, QPalette::Button, QPalette::ButtonText, false);
}

void CommandButton::setValue(bool pressed)
{
    if (pressed && isEnabled())
        emit Click();
}

void CommandButton::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    // Without this Qt would scale a larger picture down to the style's icon size.
    if (!picture.isNull())
        setIconSize(picture.size());
}

void CommandButton::setStyle(int style)
{
    style_ = style;
    setFlat(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    // With auto-default off Qt does not press the button on Enter, so it presses itself. Enter
    // with Ctrl or Alt is passed on.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::pressFromShortcut()
{
    // Enter on another button presses that button, not the default one.
    if (sender() == defaultShortcut_) {
        // The shortcut takes Enter before the focused widget sees it, so a focused button has to
        // be pressed from here. The Escape shortcut skips this branch.
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused && focused != this) {
            focused->click();
            return;
        }
    }
    // click() checks only that the button is enabled, so a hidden one is held back here.
    if (isEnabled() && isVisible())
        click();
}

void CommandButton::setDefault(bool on)
{
    if (on == Default())
        return;
    if (!on) {
        delete defaultShortcut_.data();
        return;
    }
    // Without a form nothing is set, so the button needs its place in a form first.
    QWidget* form = formOf(this);
    if (!form)
        return;
    defaultShortcut_ = new QShortcut(form);
    defaultShortcut_->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    defaultShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(defaultShortcut_, &QShortcut::activated, this, &CommandButton::pressFromShortcut);
    connect(this, &QObject::destroyed, defaultShortcut_, &QObject::deleteLater);
}

void CommandButton::setCancel(bool on)
{
    if (on == Cancel())
        return;
    if (!on) {
        delete cancelShortcut_.data();
        return;
    }
    QWidget* form = formOf(this);
    if (!form)
        return;
    cancelShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), form);
    cancelShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(cancelShortcut_, &QShortcut::activated, this, &CommandButton::pressFromShortcut);
    connect(this, &QObject::destroyed, cancelShortcut_, &QObject::deleteLater);
}

void CommandButton::paintEvent(QPaintEvent* event)
{
    if (platform::recordingTextCuts())
        checkButtonFits(this);
    QPushButton::paintEvent(event);
}

} // namespace controls
