#pragma once
// The date/time picker. Value is a date and time, or null (no date): with the
// CheckBox style a tick beside the date says whether there is one; without it a null
// value shows an empty box. Change runs whenever Value changes, by the user or in code.
//
// What is typed is what the picker holds, as on the Windows picker: a click on a part of
// the date (day, month, year) selects that part, so that the digits typed replace it; a
// two-digit year typed into a four-digit year is this century's; and the text shown is
// taken as the value whenever it reads as a date: as the box is left, at a function key
// (Save with F8 while the box still has the focus) and whenever Value is read.

#include "controls/Control.h"

#include <QDateTime>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

namespace controls {

enum DTPickerFormat : int { dtpLongDate = 0, dtpShortDate = 1, dtpTime = 2, dtpCustom = 3 };

class DTPicker : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit DTPicker(QWidget* parent = nullptr);

    // A QDateTime, or a null QVariant for no date.
    QVariant Value() const;
    // Takes a QDateTime, a QDate (midnight) or a null/invalid QVariant (no date).
    void setValue(const QVariant& value);
    bool isNull() const { return null_; }
    QDate date() const
    {
        takeTyped();
        return null_ ? QDate() : value_.date();
    }

    bool CheckBox() const { return checkBoxStyle_; }
    void setCheckBox(bool on);
    int Format() const { return format_; }
    void setFormat(int format);
    // In the Windows date picker's notation ("dd/MM/yyyy", "HH:mm", "tt" for AM/PM ...).
    QString CustomFormat() const { return customFormat_; }
    void setCustomFormat(const QString& format);

    QDateTimeEdit* editor() const { return edit_; }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void Validate(bool& Cancel);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void applyColors() override;
    void onKeyDown(int& keyCode, int shift) override;
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }
    void onValidate(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text the editor shows, as typed, made the value when it reads as a date or time.
    void takeTyped() const;
    void display(bool null, const QDateTime& value);
    void editChanged(const QDateTime& value);
    void tickChanged(bool ticked);
    void applyFormat();
    void layoutParts();

    QCheckBox* tick_ = nullptr;
    QDateTimeEdit* edit_ = nullptr;
    mutable QDateTime value_;
    bool null_ = false;
    bool checkBoxStyle_ = false;
    int format_ = dtpShortDate;
    QString customFormat_;
    int quiet_ = 0;
};

// The Windows date picker's format notation to Qt's.
QString qtDateTimeFormat(const QString& pickerFormat);

} // namespace controls
