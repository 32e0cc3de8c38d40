#include "shell/AuthoriserClass.h"

#include "controls/Label.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "shell/frmAuthorise.h"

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

    QPointer<frmAuthorise> dialog = new frmAuthorise;
    dialog->lblAutoriser()->setTag(UserChecker == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    dialog->lblAction()->setCaption(Msg);
    dialog->lblAction()->setTag(QStringLiteral("N"));
    dialog->ShowModal();
    if (!dialog)
        return answer_;
    // Closed through its frame the dialog has unloaded itself: nothing was approved.
    if (!dialog->Unloaded())
        answer_ = dialog->lblAction()->Tag().trimmed() == QLatin1String("Y");
    dialog->Unload();
    return answer_;
}
