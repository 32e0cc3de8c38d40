/*
 * Helpers used by the query screens: one group turns screen values into literals and joins them
 * into the call text of a stored procedure, another wires typing and drop-down events of boxes,
 * and the rest show messages, format values and hand a report to the runner. No state is kept here
 * between calls.
 */
#include "queries/QueriesShared.h"

#include "framework/ReportRunner.h"

#include "controls/ComboBox.h"
#include "controls/TextBox.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/LookupDrivers.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace queries {

QString callText(const QString& procedure, const QStringList& arguments)
{
    // The arguments go in as they stand, so a caller passes each through C, dateArg or Sql_Value
    // first; their order is the procedure's order.
    return procedure + u' ' + arguments.join(QStringLiteral(", "));
}

QString C(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

QString dateArg(const QDate& day)
{
    return Sql_Value(day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString(), QStringLiteral("DATE"));
}

int message(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

bool askYesNo(const QString& question, bool yesByDefault)
{
    return message(question, platform::vbYesNo | platform::vbQuestion
                                 | (yesByDefault ? platform::vbDefaultButton1 : platform::vbDefaultButton2))
           == platform::vbYes;
}

void upperCaseTyping(QWidget* box)
{
    // The handler takes the key by reference, so its new value goes back to the box that raised
    // the event. Other kinds of widget are left unconnected.
    auto upper = [](int& key) { key = framework::upperCaseKey(key); };
    if (auto* text = qobject_cast<controls::TextBox*>(box))
        QObject::connect(text, &controls::TextBox::KeyPress, text, upper);
    else if (auto* combo = qobject_cast<controls::ComboBox*>(box))
        QObject::connect(combo, &controls::ComboBox::KeyPress, combo, upper);
}

void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp)
{
    // The combo box is also the connection's context, so the stored look-up goes away with it.
    QObject::connect(combo, &controls::ComboBox::DropDown, combo, [combo, lookUp = std::move(lookUp)] {
        framework::lookup::closeListAfterLookUp(combo);
        lookUp();
    });
}

QString plainNumber(double value)
{
    return vb::CStr(QVariant(value));
}

QString shownText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return vb::CStr(value);
}

void runReport(const QString& name, const QStringList& parameters, bool preview)
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner || name.trimmed().isEmpty())
        return;
    runner->setReportName(name);
    // Reports count parameters from 1: parameters[0] becomes number 1.
    for (int i = 0; i < parameters.size(); ++i)
        runner->Parm_List(short(i + 1), parameters[i]);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

} // namespace queries
