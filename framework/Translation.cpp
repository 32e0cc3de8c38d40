/*
 * Puts a form's captions, menus and tabs into the user's language and gives them the language's
 * font and character set. Translate_Form walks the controls and then the menus, and sends each
 * text through Set_Control_Text, whose kind letter decides where the text lands. The language,
 * font and character set come from globals, so they must be set before a form is translated. Texts
 * are read from the controls as they stand, so a second run starts from the first run's results.
 */
#include "framework/Translation.h"

#include "framework/FormScaling.h"

#include "controls/Control.h"
#include "controls/DTPicker.h"
#include "controls/TabStrip.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Messages.h"
#include "platform/UiServices.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace framework {

namespace {

const char* const kCharSetProperty = "torvekaCharSet";

// With the language "TORVEKA" texts are used as given, without a lookup.
QString translated(const QString& text)
{
    return g_sLanguage == QLatin1String("TORVEKA") ? text : Translate(text);
}

// The character set is stored as a property on the object, where charSetOf finds it.
void setLanguageFont(QObject* object, bool withCharSet)
{
    if (g_sFontName.isEmpty() && !withCharSet)
        return;
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (!g_sFontName.isEmpty()) {
            // The action's present font is copied and only its family changed, so size and weight
            // stay.
            QFont font = action->font();
            font.setFamily(g_sFontName);
            action->setFont(font);
        }
    } else {
        controls::setFontName(object, g_sFontName);
    }
    if (withCharSet)
        object->setProperty(kCharSetProperty, g_nCharSet);
}

void showBox(const QString& text, int icon)
{
    platform::ui().msgBox(text, icon, g_sAppTitle);
}

// The designed menus of a form: named menus standing on it, not on a form inside it.
QList<QMenu*> formMenus(QWidget* form)
{
    QList<QMenu*> menus;
    // The search goes through all levels and also returns menus of forms nested inside this one,
    // so each menu's nearest form is looked up. A menu with no form above it is kept.
    for (QMenu* menu : form->findChildren<QMenu*>()) {
        if (menu->objectName().isEmpty())
            continue;
        const QWidget* owner = menu->parentWidget();
        while (owner && !controls::isForm(owner))
            owner = owner->parentWidget();
        if (!owner || owner == form)
            menus << menu;
    }
    return menus;
}

bool isSeparator(const QAction* action)
{
    return action->isSeparator() || action->text() == QLatin1String("-");
}

} // namespace

// Answers 0 for a null widget and for one whose character set was never stored.
int charSetOf(const QObject* widget)
{
    return widget ? widget->property(kCharSetProperty).toInt() : 0;
}

} // namespace framework

// The kind is one capital letter: C caption, T text, M information box, E error box, L tool tip.
// The font is set first for every kind, even when the text only goes into a message box.
void Set_Control_Text(QObject* control, const QString& text, const QString& kind)
{
    if (!control)
        return;
    const QString t = framework::translated(text);
    framework::setLanguageFont(control, false);

    auto* action = qobject_cast<QAction*>(control);
    auto* widget = qobject_cast<QWidget*>(control);
    if (kind == QLatin1String("C")) {
        if (action)
            action->setText(t);
        else
            controls::setCaption(control, t);
    } else if (kind == QLatin1String("T")) {
        controls::setText(control, t);
    } else if (kind == QLatin1String("M")) {
        framework::showBox(t, platform::vbInformation);
    } else if (kind == QLatin1String("E")) {
        framework::showBox(t, platform::vbCritical);
    } else if (kind == QLatin1String("L")) {
        if (action)
            action->setToolTip(t);
        else if (widget)
            widget->setToolTip(t);
    } else if (action) {
        // Any other kind ends here or below: a menu action takes the text as its label, other
        // controls as their default value.
        action->setText(t);
    } else {
        controls::setDefaultValue(control, t);
    }
}

// Unlike the overload for objects, an unknown kind does nothing here, and T is unknown to a tab.
void Set_Control_Text(controls::Tab* tab, const QString& text, const QString& kind)
{
    if (!tab)
        return;
    const QString t = framework::translated(text);
    // A tab has no font of its own: the strip's font serves all its tabs.
    if (kind == QLatin1String("C"))
        tab->setCaption(t);
    else if (kind == QLatin1String("L"))
        tab->setToolTipText(t);
    else if (kind == QLatin1String("M"))
        framework::showBox(t, platform::vbInformation);
    else if (kind == QLatin1String("E"))
        framework::showBox(t, platform::vbCritical);
}

// The cast matters because Translate_Form also sends controls that merely have a name starting
// with "tab"; those are left alone.
void Translate_Tabs(QObject* tabStrip)
{
    auto* strip = qobject_cast<controls::TabStrip*>(tabStrip);
    if (!strip)
        return;
    for (int i = 1; i <= strip->Tabs().Count(); ++i)
        if (controls::Tab* tab = strip->Tabs().Item(i))
            Set_Control_Text(tab, tab->Caption(), QStringLiteral("C"));
}

void Translate_Form(QWidget* form)
{
    if (!form)
        return;
    for (QWidget* control : controls::formControls(form)) {
        framework::setLanguageFont(control, true);
        const controls::Kind kind = controls::kindOf(control);
        // The name is tested before the kind, so a label called "tabTitle" lands in this branch
        // and keeps its caption.
        if (control->objectName().left(3).toUpper() == QLatin1String("TAB")
            || kind == controls::Kind::TabStrip) {
            Translate_Tabs(control);
        } else if (kind == controls::Kind::DTPicker) {
            // A date picker gets the short date format instead of a translated text.
            static_cast<controls::DTPicker*>(control)->setFormat(controls::dtpShortDate);
        } else if (controls::hasCaption(control)) {
            // Controls without a caption (text boxes, combo boxes, grids) keep their contents.
            Set_Control_Text(control, controls::caption(control), QStringLiteral("C"));
        }
    }
    for (QMenu* menu : framework::formMenus(form)) {
        QAction* title = menu->menuAction();
        framework::setLanguageFont(title, true);
        // Separators get the font but no translation, as a "-" must stay a "-" to be recognised
        // again.
        if (!framework::isSeparator(title))
            Set_Control_Text(title, title->text(), QStringLiteral("C"));
        for (QAction* entry : menu->actions()) {
            if (entry->menu())
                continue; // a submenu is translated as a menu of its own
            framework::setLanguageFont(entry, true);
            if (!framework::isSeparator(entry))
                Set_Control_Text(entry, entry->text(), QStringLiteral("C"));
        }
    }
    // Comes last, when fonts and captions have their final values.
    Save_Form_Layout(form);
}

void Save_Form_Layout(QWidget* form)
{
    if (form)
        framework::recordFormLayout(form);
}
