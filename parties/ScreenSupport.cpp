/*
 * Small helpers for entry screens, in two groups. The free functions change how a control or
 * window behaves, by connecting to its key and drop-down signals or setting its focus and closing
 * rules. ColumnFiller copies columns of one record into boxes, with its text, comboText and shown
 * methods all going through read.
 */
#include "parties/ScreenSupport.h"

#include "controls/ComboBox.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/Screen.h"
#include "framework/ListSearch.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QTimer>

namespace parties {

int plainMessage(const QString& text, int icon)
{
    return platform::ui().msgBox(text, icon, g_sAppTitle);
}

namespace {

void upperCase(int& keyAscii)
{
    // The key is changed in place through the reference: 97 (a) becomes 65 (A) and 233 (é) becomes
    // 201 (É).
    if (keyAscii >= 97 && keyAscii <= 255) {
        const QChar upper = QChar(keyAscii).toUpper();
        // A letter whose capital lies beyond 255 (ÿ) stays as typed.
        if (upper.unicode() <= 255)
            keyAscii = upper.unicode();
    }
}

} // namespace

void upperCaseTyping(QWidget* control)
{
    if (auto* box = qobject_cast<controls::TextBox*>(control))
        QObject::connect(box, &controls::TextBox::KeyPress, box, [](int& key) { upperCase(key); });
    else if (auto* combo = qobject_cast<controls::ComboBox*>(control))
        QObject::connect(combo, &controls::ComboBox::KeyPress, combo, [](int& key) { upperCase(key); });
}

void showModeless(QWidget* dialog)
{
    // A null dialog fails both casts and the last test, so nothing happens.
    if (auto* screen = qobject_cast<framework::Screen*>(dialog)) {
        screen->Show();
    } else if (auto* screenDialog = qobject_cast<framework::Dialog*>(dialog)) {
        // Qt deletes the dialog once it closes, so a caller must not use a plain pointer to it
        // afterwards.
        screenDialog->setAttribute(Qt::WA_DeleteOnClose);
        screenDialog->Show();
    } else if (dialog) {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
}

void setTabStop(QWidget* control, bool stop)
{
    if (!control)
        return;
    // ClickFocus takes the control out of the Tab order but still lets a mouse click focus it.
    const Qt::FocusPolicy policy = stop ? Qt::StrongFocus : Qt::ClickFocus;
    control->setFocusPolicy(policy);
    if (QWidget* proxy = control->focusProxy())
        proxy->setFocusPolicy(policy);
}

void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp)
{
    // With the combo as context, the connection and the timer end when it is destroyed.
    QObject::connect(combo, &controls::ComboBox::DropDown, combo, [combo, lookUp = std::move(lookUp)] {
        lookUp();
        // The look-up has answered; the list the drop-down is about to open holds at most
        // the chosen code, so it is closed again at once.
        QTimer::singleShot(0, combo, [combo] { combo->hidePopup(); });
    });
}

void ColumnFiller::read(const char* column, const std::function<void(const QString&)>& put) const
{
    const QString name = QString::fromLatin1(column);
    // A column absent from the record leaves its box as it was, while an empty value is still put.
    if (record_.HasField(name))
        put(record_.Text(name));
}

void ColumnFiller::text(const char* column, controls::TextBox* box) const
{
    read(column, [box](const QString& v) { box->setText(v); });
}

void ColumnFiller::comboText(const char* column, controls::ComboBox* box) const
{
    read(column, [box](const QString& v) { box->setText(v); });
}

void ColumnFiller::shown(const char* column, controls::ComboBox* box) const
{
    read(column, [box](const QString& v) { Combo_Show_Value(box, v); });
}

} // namespace parties
