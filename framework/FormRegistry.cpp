/*
 * Holds one process-wide set of form factories, tracked forms and default instances, reached
 * through a single accessor. The forms are kept as weak pointers, so a deleted widget turns null
 * by itself and its entry can be dropped later. Tracking and listing both clear out such dead
 * entries first, and the search by name walks the cleaned list.
 */
#include "framework/FormRegistry.h"

#include "controls/Tag.h"

#include <QHash>
#include <QPointer>

namespace forms {
namespace {

struct Registry {
    QHash<QString, Factory> factories;
    QList<QPointer<QWidget>> open;
    QHash<QString, QPointer<QWidget>> defaults;
};

Registry& registry()
{
    static Registry r;
    return r;
}

void prune()
{
    auto& open = registry().open;
    open.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
}

} // namespace

void registerForm(const QString& formName, Factory factory)
{
    registry().factories.insert(formName, std::move(factory));
}

bool isRegistered(const QString& formName)
{
    return registry().factories.contains(formName);
}

QStringList registeredForms()
{
    QStringList names = registry().factories.keys();
    names.sort();
    return names;
}

QWidget* createForm(const QString& formName)
{
    const auto it = registry().factories.constFind(formName);
    // A name registered with an empty function passes isRegistered but still yields nullptr here.
    if (it == registry().factories.constEnd() || !*it)
        return nullptr;
    QWidget* form = (*it)();
    if (form && form->objectName().isEmpty())
        form->setObjectName(formName);
    return form;
}

QWidget* defaultInstance(const QString& formName)
{
    QPointer<QWidget>& slot = registry().defaults[formName];
    if (!slot)
        slot = createForm(formName);
    return slot.data();
}

QWidget* existingDefaultInstance(const QString& formName)
{
    // Looks the name up without inserting it; an instance destroyed since leaves a null pointer,
    // so that also answers nullptr.
    const auto it = registry().defaults.constFind(formName);
    return it == registry().defaults.constEnd() ? nullptr : it->data();
}

void trackForm(QWidget* form)
{
    if (!form)
        return;
    prune();
    // A form tracked twice keeps its first place in the load order.
    for (const QPointer<QWidget>& p : registry().open)
        if (p == form)
            return;
    registry().open.append(form);
}

QList<QWidget*> openForms()
{
    // Must come before the loop, which dereferences the pointers without a null test.
    prune();
    QList<QWidget*> out;
    // A form that has been unloaded but not yet deleted is no longer open.
    for (const QPointer<QWidget>& p : registry().open)
        if (!p->property(kUnloadedProperty).toBool())
            out.append(p.data());
    return out;
}

QWidget* findOpenForm(const QString& formName, const QString& tag, bool matchTag)
{
    for (QWidget* w : openForms())
        if (w->objectName() == formName && (!matchTag || controls::tag(w) == tag))
            return w;
    return nullptr;
}

void resetRegistry()
{
    registry() = Registry();
}

} // namespace forms
