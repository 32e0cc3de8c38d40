#include "framework/LookupDrivers.h"

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/FieldAccess.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Lookup.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/VbRuntime.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace framework::lookup {

bool isLabel(const QWidget* control)
{
    return controls::kindOf(control) == controls::Kind::Label;
}

void writeBackCode(QWidget* target, const QString& code)
{
    if (auto* combo = qobject_cast<controls::ComboBox*>(target)) {
        combo->Clear();
        combo->AddItem(code, 0);
        combo->setListIndex(combo->ListCount() > 0 ? 0 : -1);
        return;
    }
    if (auto* grid = qobject_cast<controls::FlexGrid*>(target)) {
        if (!code.trimmed().isEmpty() && !Grid_Column_Has(*grid, code, 0)) {
            grid->AddItem(code);
            grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
        }
        return;
    }
    controls::setDefaultValue(target, code);
}

namespace {

// How long a Tab waits for the window system to hand the field's window the focus back.
constexpr int kActivationWaitMs = 3000;

// Whether the Tab must wait: the window system has still to hand the focus back to
// `window` (the look-up has gone and no window of the program is active yet), or a list
// stands open (the combo box's own, about to be shut again). A focus moved meanwhile
// moves silently, without the leave rules (LostFocus, Validate) of the box it leaves,
// and the list those rules load stays empty.
bool awaitingActivation(const QWidget* field)
{
    const QWidget* window = field ? field->window() : nullptr;
    if (!window || !window->isVisible())
        return false;
    if (QApplication::activePopupWidget())
        return true;
    // Only a window system that activates windows in its own time is waited for; the
    // screen-less platforms of batch runs activate at once.
    static const bool windowSystem = QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal");
    if (!windowSystem)
        return false;
    if (!window->isActiveWindow()) {
        const QWidget* active = QApplication::activeWindow();
        return !active || !active->isVisible();
    }
    // Active, but the focus handed back to the main window may still stand elsewhere (the
    // menu pane) until the activation rule has given the field's screen its focus again.
    const QWidget* form = controls::formOf(field);
    const QWidget* focus = QApplication::focusWidget();
    return form && form != window && (!focus || !form->isAncestorOf(focus));
}

// Runs `step` once nothing is awaited for `field` (at once when nothing is); after
// kActivationWaitMs it runs all the same.
void whenActive(const QPointer<QWidget>& field, const std::function<void(bool waited)>& step)
{
    if (!field || !awaitingActivation(field)) {
        step(false);
        return;
    }
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, field, step, waited] {
        *waited += poll->interval();
        if (field && awaitingActivation(field) && *waited < kActivationWaitMs)
            return;
        poll->stop();
        poll->deleteLater();
        step(true);
    });
    poll->start();
}

} // namespace

void sendTabLater(QWidget* field)
{
    QPointer<QWidget> guard(field);
    QTimer::singleShot(0, qApp, [guard] {
        whenActive(guard, [guard](bool waited) {
            if (!guard)
                return;
            // The keystroke goes to whatever holds the focus in the field's window (the
            // field itself, or the button beside it that opened the look-up).
            QWidget* from = guard->window() ? guard->window()->focusWidget() : nullptr;
            // While it waited, the user went on into another box: the Tab would take him
            // out of the box he is typing in.
            if (waited && from && from != guard && !guard->isAncestorOf(from) && !qobject_cast<QAbstractButton*>(from))
                return;
            controls::sendTab(from ? from : guard.data());
        });
    });
}

void setNameText(QWidget* control, const QString& text)
{
    if (!control)
        return;
    if (!controls::setText(control, text))
        controls::setCaption(control, text);
}

namespace {

// Closes a combo box's list once, right after it shows. The list shows when the
// drop-down's handler has returned, and a look-up window's own event loop runs inside
// that handler, so a close queued from the handler would come before the list opens.
class ListCloser : public QObject {
public:
    static constexpr const char* kName = "listCloser";

    explicit ListCloser(QComboBox* combo) : QObject(combo), combo_(combo)
    {
        setObjectName(QLatin1String(kName));
        combo->view()->window()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, combo_, [combo = combo_] {
                if (combo)
                    combo->hidePopup();
            });
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QComboBox> combo_;
};

} // namespace

void closeListAfterLookUp(QWidget* combo)
{
    auto* list = qobject_cast<QComboBox*>(combo);
    if (!list || list->findChild<QObject*>(QLatin1String(ListCloser::kName), Qt::FindDirectChildrenOnly))
        return;
    new ListCloser(list);
}

} // namespace framework::lookup

using namespace framework::lookup;

QString Popup_Help_Ex(const QString& kind, QWidget* target, const QStringList& values)
{
    QStringList search = framework::newSearchList(kind);
    for (int i = 0; i < 15 && i < values.size(); ++i)
        search[i + 1] = values[i];
    QStringList result = framework::newResultList();
    QString client, name, code;
    if (Popup_Help(search, result, client, name, code)) {
        writeBackCode(target, code);
        sendTabLater(target);
    } else if (target && !isLabel(target) && controls::enabled(target)) {
        Set_Focus(target);
    }
    return QString();
}

void Popup_Help_List(const QString& kind, QWidget* target, const QString& value1,
                     const QString& typed, const QString& value3, QWidget* nameControl,
                     const QString& value4, const QString& value5, const QString& value6)
{
    QStringList search = framework::newSearchList(kind);
    search[1] = value1;
    search[2] = framework::searchPattern(typed);
    search[3] = value3;
    search[4] = value4;
    search[5] = value5;
    search[6] = value6;
    QStringList result = framework::newResultList();
    QString client, name, code;
    if (Popup_Help(search, result, client, name, code)) {
        writeBackCode(target, code);
        setNameText(nameControl, name);
        sendTabLater(target);
        return;
    }
    if (auto* box = qobject_cast<controls::TextBox*>(target)) {
        box->setText(QString());
        Set_Focus(box);
    } else if (auto* combo = qobject_cast<controls::ComboBox*>(target)) {
        combo->Clear();
        Set_Focus(combo);
    }
}

void Popup_Help_Array(QWidget* target, const QString& kind, QString& client, QString& value,
                      const QString& value3, const QString& value4, const QString& value5,
                      const QString& value6)
{
    QStringList search = framework::newSearchList(kind);
    search[1] = client;
    search[2] = value;
    search[3] = value3;
    search[4] = value4;
    search[5] = value5;
    search[6] = value6;
    QStringList result = framework::newResultList();
    QString name;
    const bool chosen = Popup_Help(search, result, client, name, value);
    vb::DoEvents();

    auto* combo = qobject_cast<controls::ComboBox*>(target);
    if (!chosen) {
        if (combo)
            combo->Clear();
        else
            controls::setText(target, QString());
        return;
    }
    if (!combo) {
        controls::setText(target, value);
        return;
    }
    if (Find_In_List(value, combo))
        return;
    combo->Clear();
    combo->AddItem(value, 0);
    combo->setListIndex(0);
    vb::DoEvents();
    sendTabLater(combo);
}

bool Popup_Help_Fill(const QString& kind, QWidget* codeControl, QWidget* textControl,
                     QWidget* tagControl, controls::ComboBox* combo, QWidget* remarkControl,
                     const QString& value1, const QString& value2, const QString& value3)
{
    QStringList search = framework::newSearchList(kind);
    search[1] = value1;
    search[2] = value2;
    search[3] = value3;
    search[4] = controls::text(codeControl);
    QStringList r = framework::newResultList();
    QString client, name, code;
    if (!Popup_Help(search, r, client, name, code))
        return false;

    controls::setText(codeControl, r.value(0));
    controls::setDefaultValue(textControl, r.value(2));
    controls::setTag(tagControl, r.value(3));
    controls::setText(tagControl, r.value(3) + QStringLiteral(" - ") + r.value(4));
    Combo_Show_Value(combo, r.value(5));
    const bool storage = controls::tag(tagControl) == QLatin1String("S");
    controls::setText(remarkControl, storage ? r.value(8) : r.value(6));
    return true;
}

void Parameter_Help(const QString& group, QWidget* target, QWidget* nameControl,
                    const QString& filter)
{
    const QString current = controls::text(target);
    Popup_Help_Ex(QStringLiteral("PARAMETER"), target,
                  {group, current, g_oLogin->User_Group(), filter});
    if (!nameControl)
        return;
    // An empty field has no description; asking for it would describe the group's
    // first code instead.
    const QString code = controls::text(target);
    setNameText(nameControl, vb::Trim(code).isEmpty() ? QString()
                                                       : Get_Parameter_Description(group, code));
}
