/*
 * Decides whether an action may go ahead, asking a second person through a modal dialog created by
 * name. The exchange runs over the dialog's controls: a message and Tags go in, and a Tag comes
 * back. The answer starts as refused, so a failed step leaves it false.
 */
#include "framework/Authoriser.h"

#include "controls/Control.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/ScreenLife.h"
#include "platform/UiServices.h"

#include <QPointer>

bool AuthoriserClass::Authorised(const QString& Msg, const QString& AuthoriseReqd, const QString& UserChecker)
{
    answer_ = false;
    if (AuthoriseReqd != QLatin1String("Y")) {
        answer_ = true;
        return answer_;
    }
    // With approvals switched off, every action that needs one is refused.
    if (!g_oLogin || g_oLogin->Authorisation_Level() != 1)
        return answer_;

    const QString formName = QString::fromLatin1(framework::kAuthoriseFormName);
    QPointer<QWidget> form = forms::createForm(formName);
    auto* dialog = qobject_cast<framework::Dialog*>(form.data());
    if (!dialog) {
        delete form.data();
        framework::dialogNotAvailable(QStringLiteral("Authorisation"));
        return answer_;
    }
    QWidget* action = controls::findControl(dialog, QStringLiteral("lblAction"));
    if (auto* base = controls::asControl(controls::findControl(dialog, QStringLiteral("lblAutoriser"))))
        base->setTag(UserChecker == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    controls::setCaption(action, Msg);
    // Preset to refusal: a dialog that closes without writing "Y" here approves nothing.
    if (auto* base = controls::asControl(action))
        base->setTag(QStringLiteral("N"));
    dialog->ShowModal();
    // The form may be destroyed while it is shown; the QPointer is then null and `dialog` dangles.
    if (!form)
        return answer_;
    // Closed through its frame the dialog has unloaded itself, and nothing was approved;
    // either way it is let go here.
    if (!dialog->Unloaded()) {
        // Read before Unload below, while the dialog still holds its answer.
        if (auto* base = controls::asControl(controls::findControl(dialog, QStringLiteral("lblAction"))))
            answer_ = base->Tag().trimmed() == QLatin1String("Y");
    }
    dialog->Unload();
    return answer_;
}
