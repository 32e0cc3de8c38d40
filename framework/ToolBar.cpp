/*
 * Keeps the main window's tool-bar buttons in step with the active screen and turns clicks and
 * function keys into calls on that screen. Set_Tool_Bar records what a screen declares in the
 * buttons themselves: six commands through the Tag, the other three through the enabled state.
 * toolCommandAllowed later reads both back, so the buttons are the only store of this decision.
 * runToolCommand then calls the screen's member of the same name as the button. A screen must
 * therefore declare its letters before its commands can be relied on.
 */
#include "framework/ToolBar.h"

#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Keys.h"
#include "controls/Tag.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QMetaMethod>
#include <QPixmap>
#include <QWidget>

namespace framework {

namespace {

QWidget* mainChild(const QString& name)
{
    return mainWindowChild(name);
}

// The button of each function key that calls a tool-bar member.
QString memberOfKey(int keyCode)
{
    switch (keyCode) {
    case controls::vbKeyF1: return QStringLiteral("cmdHelp");
    case controls::vbKeyF4: return QStringLiteral("cmdEmail");
    case controls::vbKeyF5: return QStringLiteral("cmdPostIt");
    case controls::vbKeyF6: return QStringLiteral("cmdClear");
    case controls::vbKeyF7: return QStringLiteral("cmdGet");
    case controls::vbKeyF8: return QStringLiteral("cmdSave");
    case controls::vbKeyF9: return QStringLiteral("cmdDelete");
    case controls::vbKeyF10: return QStringLiteral("cmdPrint");
    case controls::vbKeyF11: return QStringLiteral("cmdPreview");
    default: return QString();
    }
}

// Looks for a member without parameters, such as "cmdSave()", in Qt's meta-object. Only slots,
// signals and invokable methods are found there; a plain C++ method of that name counts as absent.
bool hasMember(const QWidget* form, const QString& member)
{
    const QByteArray signature = QMetaObject::normalizedSignature((member + QStringLiteral("()")).toLatin1());
    return form->metaObject()->indexOfMethod(signature.constData()) >= 0;
}

} // namespace

// Also the list of names that toolCommandAllowed accepts; a command missing here can never run.
const QStringList& toolBarMembers()
{
    static const QStringList members{
        QStringLiteral("cmdClear"),   QStringLiteral("cmdDelete"), QStringLiteral("cmdGet"),
        QStringLiteral("cmdPreview"), QStringLiteral("cmdPrint"),  QStringLiteral("cmdSave"),
        QStringLiteral("cmdEmail"),   QStringLiteral("cmdHelp"),   QStringLiteral("cmdPostIt")};
    return members;
}

// cmdEmail, cmdHelp and cmdPostIt have no entry and give empty text, on which Set_Tool_Button
// leaves the picture alone.
QString defaultToolPicture(const QString& buttonName)
{
    static const QHash<QString, QString> pictures{
        {QStringLiteral("cmdBack"), QStringLiteral("Home.gif")},
        {QStringLiteral("cmdClear"), QStringLiteral("New.gif")},
        {QStringLiteral("cmdDelete"), QStringLiteral("Delete.gif")},
        {QStringLiteral("cmdGet"), QStringLiteral("Find.gif")},
        {QStringLiteral("cmdPreview"), QStringLiteral("Preview.gif")},
        {QStringLiteral("cmdPrint"), QStringLiteral("Print.gif")},
        {QStringLiteral("cmdSave"), QStringLiteral("Save.gif")},
    };
    return pictures.value(buttonName);
}

// Tries the language folder, then the common one. If neither is found the built path is still
// returned, so the caller gets a path in every case and finds the missing file itself.
QString toolPictureFolder()
{
    const QString base = platform::joinPath(platform::programFolder(), QStringLiteral("RURidez"));
    // The language comes from the user's profile: it may only name a folder directly
    // under RURidez.
    if (!g_sLanguage.trimmed().isEmpty()) {
        const QString languageFolder = platform::joinPath(base, platform::safeFileName(g_sLanguage));
        if (platform::folderExists(languageFolder))
            return platform::findExisting(languageFolder);
    }
    const QString existing = platform::findExisting(base);
    return existing.isEmpty() ? base : existing;
}

// Both states count: a button can be enabled and still be blocked by its Tag, which is how the six
// marked commands are switched off.
bool toolCommandAllowed(const QString& member)
{
    if (!toolBarMembers().contains(member))
        return false;
    QWidget* button = mainChild(member);
    return button && controls::enabled(button) && controls::tag(button) != QLatin1String("NO");
}

bool runToolCommand(const QString& member)
{
    if (!toolCommandAllowed(member))
        return false;
    QWidget* form = activeForm();
    // The main window is no target for its own buttons, and a screen need not implement each
    // command.
    if (!form || form == mainWindowWidget() || !hasMember(form, member))
        return false;
    // The direct connection runs the member before this returns. True says that it was called, not
    // that it achieved anything.
    return QMetaObject::invokeMethod(form, member.toLatin1().constData(), Qt::DirectConnection);
}

namespace {

// The shell windows are recognised by name as well as by pointer, so either one is enough to keep
// a window open.
bool isShellForm(const QWidget* form)
{
    const QString name = form->objectName();
    return name == QLatin1String("frmMain") || name == QLatin1String("frmMenuLogo") || form == mainWindowWidget()
           || form == menuPaneWidget();
}

} // namespace

void pressHome()
{
    QWidget* home = mainChild(QStringLiteral("cmdBack"));
    // The Tag holds the form name given to Set_Tool_Bar; an empty one makes Home do nothing.
    if (!home || controls::tag(home).isEmpty())
        return;
    for (QWidget* form : loadedForms()) {
        if (isShellForm(form))
            continue;
        // Forms of the framework go through their own Unload, other widgets through Qt's close. A
        // refusal does not stop the loop, unlike in unloadScreens.
        if (Form* f = asForm(form))
            f->Unload();
        else
            form->close();
    }
}

bool unloadScreens()
{
    for (QWidget* form : loadedForms()) {
        // Screens only: a notice closes itself, a dialog belongs to its opener.
        auto* screen = qobject_cast<Screen*>(form);
        if (!screen || isShellForm(form))
            continue;
        if (!screen->Unload())
            return false;
    }
    return true;
}

} // namespace framework

void Set_Tool_Bar(const QString& formName, const QString& caption, const QString& letters)
{
    // Letters may come in any order but must be capitals. "GS" activates cmdGet and cmdSave, marks
    // the other four commands inactive, hides cmdEmail and disables cmdHelp and cmdPostIt.
    auto has = [&letters](char letter) { return letters.contains(QLatin1Char(letter)); };
    auto button = [](const char* name) { return framework::mainChild(QLatin1String(name)); };

    controls::setTag(button("cmdBack"), formName);
    setMainPanelText(2, caption);

    if (QWidget* email = button("cmdEmail")) {
        email->setEnabled(has('E'));
        email->setVisible(has('E'));
    }
    if (QWidget* help = button("cmdHelp"))
        help->setEnabled(has('H'));
    if (QWidget* notes = button("cmdPostIt"))
        notes->setEnabled(has('O'));

    // Panel 4 names the working screen; the shell's own windows (the main window, the
    // menu pane) are no screen a user asks for by name, so the panel stays empty for them.
    const bool shell = formName == QLatin1String("frmMain") || formName == QLatin1String("frmMenuLogo");
    setMainPanelText(4, shell ? QString() : formName);

    const std::pair<const char*, char> marked[] = {{"cmdClear", 'C'},   {"cmdDelete", 'D'},
                                                   {"cmdGet", 'G'},     {"cmdPreview", 'V'},
                                                   {"cmdPrint", 'P'},   {"cmdSave", 'S'}};
    // These buttons keep their enabled state; only colour, Tag and picture change. The empty
    // picture name selects each button's default.
    for (const auto& [name, letter] : marked)
        if (QWidget* b = button(name))
            Set_Tool_Button(b, has(letter), QString());

    // The pane is lowered through its own ZOrder when it is a framework form, otherwise through
    // Qt.
    if (framework::Form* pane = framework::asForm(menuPaneWidget()))
        pane->ZOrder(framework::vbSendToBack);
    else if (QWidget* paneWidget = menuPaneWidget())
        paneWidget->lower();
}

void Set_Tool_Button(QWidget* button, bool active, const QString& picture)
{
    if (!button)
        return;
    // `picture` names the active version; the inactive one is derived from it below, so "Save.gif"
    // becomes "NoSave.gif".
    QString file = picture.trimmed().isEmpty() ? framework::defaultToolPicture(button->objectName())
                                               : picture;
    if (active) {
        controls::setBackColor(button, controls::vbButtonFace);
        controls::setTag(button, QString());
    } else {
        controls::setBackColor(button, controls::vbButtonShadow);
        if (!file.isEmpty())
            file = QStringLiteral("No") + file;
        controls::setTag(button, QStringLiteral("NO"));
    }
    // From here on only the picture is at stake. Colour and Tag are already set, so a missing or
    // unreadable file cannot leave the command in the wrong state.
    if (file.isEmpty())
        return;

    // The file name is resolved under the picture folder, as it may come from the caller.
    const QString path = platform::findExisting(
        platform::safePathUnder(framework::toolPictureFolder(), file));
    if (path.isEmpty() || !platform::fileExists(path))
        return;
    QPixmap pixmap;
    if (!pixmap.load(path))
        return;
    if (auto* command = qobject_cast<controls::CommandButton*>(button)) {
        command->setPicture(pixmap);
        // Which file the button shows, for whoever needs to tell (and for the tests).
        command->setProperty("torvekaPictureFile", path);
    }
}

int Handle_Function_Key(int keyCode)
{
    QWidget* active = framework::activeForm();
    // With no active form at all the keys are still handled: F12 works, and the commands stop in
    // runToolCommand.
    if (active && active == mainWindowWidget())
        return 0;

    switch (keyCode) {
    case controls::vbKeyF2: {
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit on an inner part of a control, so the owning control is looked up
        // before its kind is tested.
        QWidget* control = focus ? controls::controlOf(focus) : nullptr;
        // The list opens only for a combo box on the active form; otherwise F2 is used up without
        // effect.
        if (control && controls::kindOf(control) == controls::Kind::ComboBox
            && (!active || controls::formOf(control) == active))
            controls::openComboList(control);
        return 0;
    }
    case controls::vbKeyF12: {
        auto* home = qobject_cast<controls::CommandButton*>(framework::mainChild(QStringLiteral("cmdBack")));
        // Presses the button instead of calling pressHome, so whatever hangs on its click runs as
        // well.
        if (home && controls::enabled(home))
            home->setValue(true);
        return 0;
    }
    default:
        break;
    }

    const QString member = framework::memberOfKey(keyCode);
    // F3 and keys outside the table end here and go back to the caller unchanged.
    if (member.isEmpty())
        return keyCode;
    // The result is ignored on purpose of the return value: a command that may not run still uses
    // up its key.
    framework::runToolCommand(member);
    return 0;
}
