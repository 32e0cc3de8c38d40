/*
 * Couples a Qt check box to the shared control base. The base's hooks for keys, focus and
 * validation are overridden to emit the matching signals, so code connected to the box hears them.
 */
#pragma once
// The check box: Value 0 unchecked, 1 checked, 2 grayed (set in code only). Click runs
// whenever Value changes, by the user or in code.

#include "controls/Control.h"

#include <QCheckBox>

namespace controls {

// Value returns one of these three; setValue takes any other number as unchecked.
enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class CheckBox : public QCheckBox, public ControlBase {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int Value() const;
    void setValue(int value);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    // The key code travels by reference through the hook and the signal, so a directly connected
    // handler can change it for the hook's caller.
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void Validate(bool& Cancel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void applyColors() override;
    void nextCheckState() override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }
    void onValidate(bool& cancel) override { emit Validate(cancel); }
};

} // namespace controls
