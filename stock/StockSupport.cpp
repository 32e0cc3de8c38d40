/*
 * Gives the stock screens their shared rules for typing, look-ups, field length and value texts.
 * The two connecting helpers are called while a screen is built and then act through the controls'
 * signals; a second call would connect a second time.
 */
#include "stock/StockSupport.h"

#include "controls/ComboBox.h"
#include "controls/TextBox.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/SqlText.h"
#include "framework/LookupDrivers.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"

#include <QApplication>
#include <QLineEdit>

namespace stock {

void upperCaseTyping(std::initializer_list<QWidget*> fields)
{
    // A widget that is neither kind of box is passed over without notice.
    for (QWidget* field : fields) {
        auto upper = [](int& key) { key = framework::upperCaseKey(key); };
        if (auto* box = qobject_cast<controls::TextBox*>(field))
            QObject::connect(box, &controls::TextBox::KeyPress, box, upper);
        else if (auto* combo = qobject_cast<controls::ComboBox*>(field))
            QObject::connect(combo, &controls::ComboBox::KeyPress, combo, upper);
    }
}

void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp)
{
    QObject::connect(combo, &controls::ComboBox::DropDown, combo, [combo, lookUp = std::move(lookUp)] {
        lookUp();
        framework::lookup::closeListAfterLookUp(combo);
    });
}

bool capLength(controls::ComboBox* combo, int maximum)
{
    const QString text = combo->Text();
    // With a maximum of 10, a text of 12 loses its last two characters, and one of exactly 10 is
    // left alone.
    if (text.size() <= maximum)
        return false;
    QApplication::beep();
    combo->setText(text.left(maximum));
    if (QLineEdit* edit = combo->lineEdit())
        edit->setCursorPosition(maximum);
    return true;
}

QString fieldText(const platform::Recordset& rs, const QString& column)
{
    return vb::CStr(rs.Fields(column));
}

QString textLiteral(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

QString shortDateText(const QString& text)
{
    return vb::IsDate(text) ? vb::Format(vb::CDate(text), g_sDateFormat) : text;
}

} // namespace stock
