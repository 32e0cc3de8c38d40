#pragma once
// The command button. Setting Value to true presses it: its Click runs at once.
// Default: Enter on its form presses it; Cancel: Escape does.

#include "controls/Control.h"

#include <QPixmap>
#include <QPointer>
#include <QPushButton>

class QShortcut;

namespace controls {

class CommandButton : public QPushButton, public ControlBase {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // Always false when read; true runs Click (when the button is enabled).
    bool Value() const { return false; }
    void setValue(bool pressed);

    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // 0 standard, 1 graphical (shows Picture and BackColor).
    int Style() const { return style_; }
    void setStyle(int style);

    // Whether anything answers a click: a handler of Click, or of clicked besides the
    // button's own hand-over to Click.
    bool Handled() const { return receivers(SIGNAL(Click())) > 0 || receivers(SIGNAL(clicked(bool))) > 1; }

    bool Default() const { return !defaultShortcut_.isNull(); }
    void setDefault(bool on);
    bool Cancel() const { return !cancelShortcut_.isNull(); }
    void setCancel(bool on);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void applyColors() override;
    void keyPressEvent(QKeyEvent* event) override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }

private:
    void pressFromShortcut();

    QPixmap picture_;
    int style_ = 0;
    QPointer<QShortcut> defaultShortcut_;
    QPointer<QShortcut> cancelShortcut_;
};

} // namespace controls
