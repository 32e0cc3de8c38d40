#include "framework/Lookup.h"

#include "controls/ComboBox.h"
#include "controls/ComboDropDown.h"
#include "controls/FlexGrid.h"
#include "framework/LookupDrivers.h"
#include "framework/FormRegistry.h"
#include "framework/Messages.h"
#include "platform/UiServices.h"

#include <QPointer>
#include <QWidget>

namespace framework {

QStringList newSearchList(const QString& kind)
{
    QStringList list(kSearchOptionCount);
    list[0] = kind;
    return list;
}

QStringList newResultList()
{
    return QStringList(kLookupResultCount);
}

QString searchPattern(const QString& typed)
{
    return typed.contains(u'%') ? typed : typed + u'%';
}

} // namespace framework

bool Popup_Help(const QStringList& searchList, QStringList& result, QString& clientCode,
                QString& secondColumn, QString& firstColumn)
{
    const QString formName = QString::fromLatin1(framework::kPopupHelpFormName);
    // A new instance for every look-up, so that nothing set for one look-up is seen by
    // the next.
    QWidget* form = forms::createForm(formName);
    auto* window = dynamic_cast<framework::PopupHelpWindow*>(form);
    if (!window) {
        delete form;
        Show_Message(QStringLiteral("The look-up list is not available."),
                     QStringLiteral("No look-up window is installed in this program."),
                     platform::vbCritical);
        return false;
    }

    QStringList request = searchList;
    while (request.size() < framework::kSearchOptionCount)
        request.append(QString());
    window->SearchOption = request;
    window->SearchOrderNo = request.value(2);
    window->SearchStatus = request.value(3);

    QPointer<QWidget> guard(form);
    platform::ui().showModal(form);
    if (!guard) {
        // The window deleted itself: nothing can be read, so nothing was chosen.
        return false;
    }

    const bool chosen = window->ReturnStatus != QLatin1String("CANCEL");
    if (chosen) {
        // A look-up run by a combo box's drop-down answers for that box: the box's own
        // list, which opens once the handler returns, would cover the answer.
        if (controls::ComboBox* combo = controls::comboDroppingDown())
            framework::lookup::closeListAfterLookUp(combo);
        clientCode = window->ReturnClientCode;
        secondColumn = window->ReturnCustCode;
        firstColumn = window->ReturnOrderNo;
        if (const controls::FlexGrid* grid = window->Grid()) {
            const int cols = grid->Cols();
            const int row = grid->Row();
            while (result.size() < cols)
                result.append(QString());
            for (int i = 0; i < cols; ++i)
                result[i] = grid->TextArray(row * cols + i);
        }
    }
    delete form;
    return chosen;
}
