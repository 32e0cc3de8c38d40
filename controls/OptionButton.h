#pragma once
// The option button: option buttons on the same container exclude each other. Click
// runs when one becomes the chosen one, by the user or in code.

#include "controls/Control.h"

#include <QRadioButton>

namespace controls {

class OptionButton : public QRadioButton, public ControlBase {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    // False may leave no option of the container chosen, as Windows option buttons may.
    void setValue(bool value);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void Validate(bool& Cancel);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void applyColors() override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }
    void onValidate(bool& cancel) override { emit Validate(cancel); }

private:
    void joinContainerGroup();
};

} // namespace controls
