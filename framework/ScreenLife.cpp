#include "framework/ScreenLife.h"

#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Tag.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace framework {

long centredOffset(double outerTwips, double formTwips)
{
    const long difference = long(vb::Round(outerTwips - formTwips));
    return difference / 2; // C++ division drops the fraction toward zero, as "\" does
}

QString formHandleText(const QWidget* form)
{
    // Any number that tells the form apart will do: Home only asks whether the Tag is
    // empty, and a native handle would turn the form into a native window.
    return QString::number(quintptr(form));
}

void menuOptionNotAvailable(const QString& menuKey, const QString& description)
{
    NormalCursor pointer;
    Show_Message(QStringLiteral("This menu option is not available in this version."),
                 (description.isEmpty() ? menuKey : description) + QStringLiteral(" (") + menuKey + u')',
                 platform::vbInformation);
}

void notAvailableOnClick(controls::CommandButton* button)
{
    QObject::connect(button, &controls::CommandButton::Click, button,
                     [button] { showNotAvailable(button->Caption()); });
}

void dialogNotAvailable(const QString& function)
{
    NormalCursor pointer;
    Show_Message(QStringLiteral("This dialog is not available."),
                 function.trimmed() + QStringLiteral(" is not in this version of the program."),
                 platform::vbInformation);
}

} // namespace framework

namespace {

const QString C = QStringLiteral("C");

QWidget* mainChild(const char* name)
{
    return mainWindowChild(QLatin1String(name));
}

void setFormCaption(QWidget* form, const QString& caption)
{
    if (framework::Form* f = framework::asForm(form))
        f->setCaption(caption);
    else
        form->setWindowTitle(caption);
}

// The pointer as the single Screen.MousePointer of a VB program: the hourglass is on or off,
// whatever the number of calls that switched it.
bool& busyPointer()
{
    static bool busy = false;
    return busy;
}

void setBusyPointer(bool busy)
{
    if (!qApp || busy == busyPointer())
        return;
    busyPointer() = busy;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

void Setup_Screen(QWidget* form, const QString& position, bool takeCaption)
{
    if (!form)
        return;
    controls::setTag(mainChild("cmdBack"), framework::formHandleText(form));

    if (takeCaption)
        setFormCaption(form, mainPanelText(2));

    // Positions are relative to the main window's inner area; without a main window the
    // form stays where the window system puts it.
    const QString where = position.toUpper();
    framework::Form* f = framework::asForm(form);
    if (mainWindowWidget()) {
        if (where == QLatin1String("CENTRE")) {
            const QSizeF client = framework::mainClientSize();
            const double width = f ? f->Width() : controls::pixelsToTwips(form->width());
            const double height = f ? f->Height() : controls::pixelsToTwips(form->height());
            const long left = framework::centredOffset(client.width(), width);
            const long top = framework::centredOffset(client.height(), height);
            if (f)
                f->Move(left, top);
            else
                form->move(controls::twipsToPixels(left), controls::twipsToPixels(top));
        } else if (where == QLatin1String("LEFT") || where == QLatin1String("CORNER")) {
            if (f)
                f->Move(0, 0);
            else
                form->move(0, 0);
        }
    }

    if (form->objectName() != QLatin1String("frmMessage"))
        Apply_Field_Access(form);
}

void Show_Menu_Form(QWidget* form, const QString& menuKey, const QString& caption)
{
    if (!form)
        return;
    const QString name = form->objectName();
    for (QWidget* open : framework::loadedForms()) {
        if (open->objectName() != name)
            continue;
        if (framework::Form* f = framework::asForm(open)) {
            f->setWindowState(framework::vbNormal);
            f->ZOrder(framework::vbBringToFront);
        } else {
            open->showNormal();
            open->raise();
        }
        return;
    }

    QString text = caption.isEmpty() ? menuKey : caption;
    auto rs = ExecuteSQL(QStringLiteral("menu_option_get ") + Sql_Value(g_sAppModule, C)
                         + QStringLiteral(", ") + Sql_Value(menuKey, C));
    if (!rs)
        return; // reported and logged by ExecuteSQL; the menu pane goes on
    if (rs->RecordCount() > 0 && !rs->Eof())
        text = rs->Text(QStringLiteral("Description"));
    rs->Close();

    setMainPanelText(2, text);
    if (QWidget* toolBar = mainChild("tbrOptions"))
        toolBar->setVisible(true);
    g_dtLastActivity = platform::now();

    // Touching the caption loads the form first (its set-up may take panel 2 as a
    // provisional caption); the translated caption then replaces it.
    framework::Form* f = framework::asForm(form);
    if (f)
        f->Load();
    setFormCaption(form, Translate(text));

    if (auto* screen = qobject_cast<framework::Screen*>(form))
        screen->Show();
    else if (auto* dialog = qobject_cast<framework::Dialog*>(form))
        dialog->Show();
    else
        form->show();
}

void Find_Open_Menu_Form(QWidget* form)
{
    // Kept for the screens that call it when they unload: it looks for the first other
    // open screen and deliberately does nothing with it.
    if (!form)
        return;
    const QString tag = controls::tag(form);
    for (QWidget* open : framework::loadedForms()) {
        const QString name = open->objectName();
        if (name == QLatin1String("frmMain") || name == QLatin1String("frmMenuLogo"))
            continue;
        const QString openTag = controls::tag(open);
        if (open != form && openTag == tag && openTag.startsWith(QLatin1String("g_f")))
            continue;
        break;
    }
}

void Close_Screen(QWidget* form)
{
    if (!form)
        return;
    framework::WaitCursor pointer;
    if (framework::Form* f = framework::asForm(form))
        f->Unload();
    else
        form->close();
}

void Log_Screen_Access(const QString& caption, const QString& openTime, const QString& closeTime)
{
    Execute_Command(QStringLiteral("user_login_history_update ") + Sql_Value(g_oLogin->User_ID(), C)
                    + QStringLiteral(", ") + Sql_Value(g_sAppModule, C) + QStringLiteral(", ")
                    + Sql_Value(openTime, C) + QStringLiteral(", ") + Sql_Value(closeTime, C)
                    + QStringLiteral(", ") + Sql_Value(caption, C));
}

void Enable_Screen(QWidget* form, bool enabled)
{
    setBusyPointer(!enabled);
    vb::DoEvents();
    if (QWidget* main = mainWindowWidget())
        main->setEnabled(enabled);
    if (form)
        form->setEnabled(enabled);
    if (enabled)
        framework::activatePendingFront();
}
