/*
 * Wraps the framework's SQL text, message and look-up routines in the short forms the billing
 * screens use.
 */
#include "billing/BillingShared.h"

#include "controls/ComboBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/LookupDrivers.h"
#include "framework/SqlText.h"
#include "platform/UiServices.h"

namespace billing {

int message(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

QString C(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

QString N(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

QString D(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("DATE"));
}

QString call(const QString& name, const QStringList& literals)
{
    return Procedure_Call(name, literals);
}

// The caller owns the recordset, which stands on its first row and can be read at once.
std::unique_ptr<platform::Recordset> firstRow(const QString& text)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (!rs || rs->Eof())
        return nullptr;
    return rs;
}

// The combo is also the connection's context, so the handler ends with it. The list is closed
// after the look-up has run.
void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp)
{
    QObject::connect(combo, &controls::ComboBox::DropDown, combo, [combo, lookUp = std::move(lookUp)] {
        lookUp();
        framework::lookup::closeListAfterLookUp(combo);
    });
}

void upperCaseTyping(controls::ComboBox* combo)
{
    QObject::connect(combo, &controls::ComboBox::KeyPress, combo,
                     [](int& keyAscii) { keyAscii = framework::upperCaseKey(keyAscii); });
}

QString plainNumberText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace billing
