/*
 * Opens another screen on a caller's behalf and starts its query. A caller takes the loaded form
 * from drillDownTarget, puts its values in and hands it to runDrillDown; the filling has to come
 * between the two, since the second runs cmdGet. unloadDefaultInstance closes an earlier target
 * beforehand.
 */
#include "framework/DrillDown.h"

#include "framework/FormRegistry.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

namespace framework {

void unloadDefaultInstance(const QString& formName)
{
    Form* form = asForm(forms::existingDefaultInstance(formName));
    if (form && form->Loaded() && !form->Unloaded())
        form->Unload();
}

Form* drillDownTarget(const QString& formName, const QString& caption, bool reuseOpen)
{
    if (!forms::isRegistered(formName)) {
        Show_Message(QStringLiteral("This screen is not available in this version."), caption.trimmed(),
                     platform::vbInformation);
        return nullptr;
    }
    Form* form = reuseOpen ? asForm(forms::findOpenForm(formName)) : nullptr;
    if (!form) {
        form = asForm(forms::defaultInstance(formName));
        // A default instance closed earlier waits for its deletion: a new one takes its place.
        if (form && form->Unloaded()) {
            delete form->frameWidget();
            form = asForm(forms::defaultInstance(formName));
        }
    }
    if (!form)
        return nullptr;
    setMainPanelText(2, caption);
    form->Load();
    // Set once more after Load, so that the caption asked for stands whatever the load itself put
    // there.
    form->setCaption(caption);
    return form;
}

void runDrillDown(Form* target)
{
    if (!target)
        return;
    // Guarded because the events run below may delete the widget.
    QPointer<QWidget> widget = target->widget();
    if (auto* screen = qobject_cast<Screen*>(widget)) {
        screen->Show();
        screen->setWindowState(vbNormal);
        screen->ZOrder(vbBringToFront);
    } else if (auto* dialog = qobject_cast<Dialog*>(widget)) {
        dialog->Show();
    }
    vb::DoEvents();
    // The widget is tested before the target is touched, as both may have gone during DoEvents.
    // The call goes by name, so cmdGet must be a slot or an invokable method; without one Qt only
    // logs a warning.
    if (widget && !target->Unloaded())
        QMetaObject::invokeMethod(widget, "cmdGet");
    // The click that asked for the drill-down ends after this returns and leaves the focus
    // where it was pressed: the screen opened takes it, on its first control that can.
    if (auto* screen = qobject_cast<Screen*>(widget.data()))
        QTimer::singleShot(0, screen, [screen] {
            if (screen->Unloaded() || screen->isAncestorOf(QApplication::focusWidget()))
                return;
            // The focus chain is a ring through the whole window, so the walk skips widgets
            // outside this screen and ends on coming back to it.
            for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
                if (screen->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::OtherFocusReason);
                    return;
                }
        });
}

} // namespace framework
