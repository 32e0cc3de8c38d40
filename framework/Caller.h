#pragma once
// The opener of a dialog that works on it. A few dialogs (serial-number capture, the
// attribute generator, the unit-of-measure set-up) read and write controls of the form
// that opened them, by name, as the opener's protocol fixes the names. The dialog keeps
// the opener in its public member `frmCaller`, set before it is shown:
//
//   auto* dialog = forms::create<lookups::frmSerialUpdate>("frmSerialUpdate");
//   dialog->frmCaller = this;
//   dialog->ShowModal();
//
// and reaches the opener's controls only through it. An opener that has gone, or lacks a
// control, reads as empty and takes no writes: the dialog never fails on its opener.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace controls {
class FlexGrid;
}

namespace framework {

class Caller {
public:
    Caller() = default;
    Caller(QWidget* form) : form_(form) {}
    Caller& operator=(QWidget* form)
    {
        form_ = form;
        return *this;
    }

    QWidget* form() const { return form_; }
    explicit operator bool() const { return !form_.isNull(); }

    // The opener's control of that name (of that index in a control array).
    QWidget* control(const QString& name, int index = -1) const;
    // Its default property as text (Text, Caption, Value); "" when it is missing.
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text) const;
    QString tag(const QString& name) const;
    controls::FlexGrid* grid(const QString& name) const;
    // The values the opener offers on control `name` as a list (setCallerList), in place
    // of one text its Tag joins; nullopt when it offers none.
    std::optional<QStringList> list(const QString& name) const;

private:
    QPointer<QWidget> form_;
};

// Offers `values` on one of an opener's controls (for instance the line a button opens
// a dialog for), so that values holding the Tag's separator arrive whole.
void setCallerList(QWidget* control, const QStringList& values);

} // namespace framework
