/*
 * Reaches the controls of an opening form by name, so the code using it need not know that form's
 * class. Lookups go through control(), which gives nullptr when no form is set. Lists travel
 * separately, as a dynamic property that setCallerList stores on a control and list() reads back.
 */
#include "framework/Caller.h"

#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"

#include <QVariant>

namespace framework {

namespace {
constexpr const char* kCallerListProperty = "torvekaCallerList";
} // namespace

QWidget* Caller::control(const QString& name, int index) const
{
    return form_ ? controls::findControl(form_, name, index) : nullptr;
}

QString Caller::text(const QString& name) const
{
    const QWidget* found = control(name);
    if (!found)
        return QString();
    const QVariant value = controls::defaultValue(found);
    return value.isNull() ? QString() : value.toString();
}

void Caller::setText(const QString& name, const QString& text) const
{
    if (QWidget* found = control(name))
        controls::setDefaultValue(found, text);
}

QString Caller::tag(const QString& name) const
{
    return controls::tag(control(name));
}

controls::FlexGrid* Caller::grid(const QString& name) const
{
    // A control of another type gives nullptr, just as a missing one does.
    return qobject_cast<controls::FlexGrid*>(control(name));
}

std::optional<QStringList> Caller::list(const QString& name) const
{
    const QWidget* found = control(name);
    if (!found)
        return std::nullopt;
    const QVariant offered = found->property(kCallerListProperty);
    // An offered empty list is still valid and comes back as an empty list, not as nullopt.
    if (!offered.isValid())
        return std::nullopt;
    return offered.toStringList();
}

void setCallerList(QWidget* control, const QStringList& values)
{
    if (control)
        control->setProperty(kCallerListProperty, values);
}

} // namespace framework
