#pragma once
// The month calendar: Value is the chosen day. DateClick runs when the user clicks a
// day; SelChange whenever the chosen day changes, by the user or in code.

#include "controls/Control.h"

#include <QCalendarWidget>

namespace controls {

class MonthView : public QCalendarWidget, public ControlBase {
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent = nullptr);

    QDate Value() const { return selectedDate(); }
    void setValue(const QDate& date);

signals:
    void DateClick(const QDate& DateClicked);
    void DateDblClick(const QDate& DateDblClicked);
    void SelChange();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }
};

} // namespace controls
