/*
 * Builds SQL call texts, runs calls that answer with a status row, and reads and writes form
 * controls by name. C and N turn values into arguments, callText joins them behind the head, and
 * runForStatus sends the result through ExecuteSQL. For field and setField a name the form lacks
 * is no error.
 */
#include "config/CallText.h"

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "framework/DatabaseAccess.h"
#include "framework/SqlText.h"

#include <QPointer>
#include <QTimer>

namespace config {

QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

QString N(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

QString N(double value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

QString callText(const QString& head, const QStringList& arguments)
{
    return head + arguments.join(QStringLiteral(", "));
}

QString field(const QWidget* form, const QString& name)
{
    const QWidget* control = controls::findControl(form, name);
    return control ? controls::text(control) : QString();
}

void setField(QWidget* form, const QString& name, const QString& text)
{
    if (QWidget* control = controls::findControl(form, name))
        controls::setText(control, text);
}

void clearFields(QWidget* form, const QStringList& names)
{
    for (const QString& name : names)
        setField(form, name, QString());
}

bool runForStatus(const QString& call, StatusRow* status)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs)
        return false;
    // Only the first row is read. When there is none, status keeps what the caller had in it, so
    // it means something only after a true result.
    const bool answered = !rs->Eof();
    if (answered)
        *status = StatusRow::read(*rs);
    rs->Close();
    return answered;
}

void setToolTips(QWidget* form, std::initializer_list<std::pair<const char*, const char*>> tips)
{
    for (const auto& [name, tip] : tips) {
        if (controls::ControlBase* control = controls::asControl(controls::findControl(form, QString::fromLatin1(name))))
            control->setToolTipText(QString::fromLatin1(tip));
    }
}

void upperCaseKey(int& keyAscii)
{
    // For example 97 (a) becomes 65 and 233 (é) becomes 201; digits and capitals lie below 97 and
    // pass unchanged.
    if (keyAscii >= 97 && keyAscii <= 255)
        keyAscii = QChar(keyAscii).toUpper().unicode();
}

void closeListAfterLookup(QWidget* combo)
{
    auto* box = qobject_cast<controls::ComboBox*>(combo);
    if (!box)
        return;
    // The drop-down opens the list once the event has been handled; close it after.
    QTimer::singleShot(0, box, [box = QPointer<controls::ComboBox>(box)] {
        // The pointer reads null if the box was destroyed before the timer fired.
        if (box)
            box->hidePopup();
    });
}

} // namespace config
