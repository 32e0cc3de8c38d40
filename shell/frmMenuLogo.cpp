#include "shell/frmMenuLogo.h"

#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/ImageList.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/TreeView.h"
#include "controls/Tag.h"
#include "framework/Activation.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/MenuTree.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "shell/MenuDispatch.h"

#include <QCoreApplication>

namespace {

frmMenuLogo::MenuOptionHandler& optionHandler()
{
    static frmMenuLogo::MenuOptionHandler handler;
    return handler;
}

QWidget* mainChild(const char* name)
{
    return mainWindowChild(QLatin1String(name));
}

// The first loaded form carrying `tag`, when the tag is a menu tag ("g_f...").
QWidget* formWithMenuTag(const QString& tag)
{
    if (!tag.startsWith(QLatin1String("g_f")))
        return nullptr;
    for (QWidget* form : framework::loadedForms())
        if (controls::tag(form) == tag)
            return form;
    return nullptr;
}

void bringToFront(QWidget* form)
{
    if (framework::Form* f = framework::asForm(form)) {
        f->setWindowState(framework::vbNormal);
        f->ZOrder(framework::vbBringToFront);
    } else {
        form->showNormal();
        form->raise();
    }
}

void showModeless(QWidget* form)
{
    if (auto* screen = qobject_cast<framework::Screen*>(form))
        screen->Show();
    else if (auto* dialog = qobject_cast<framework::Dialog*>(form))
        dialog->Show();
    else
        form->show();
}

void showModal(QWidget* form)
{
    if (auto* dialog = qobject_cast<framework::Dialog*>(form)) {
        dialog->ShowModal();
        return;
    }
    if (framework::Form* f = framework::asForm(form))
        f->Load();
    platform::ui().showModal(form);
}

// The default instance of a registered form that can still be shown: a closed one
// whose deletion is pending gives way to a new instance.
QWidget* showableDefaultInstance(const QString& formName)
{
    QWidget* form = forms::defaultInstance(formName);
    if (framework::Form* f = framework::asForm(form); f && f->Unloaded()) {
        delete f->frameWidget();
        form = forms::defaultInstance(formName);
    }
    return form;
}

// A menu key whose screen this build does not have yet.
void notAvailable(const QString& key, const QString& description)
{
    framework::menuOptionNotAvailable(key, description);
}

// A key that is no menu option at all.
void noOption(const QString& key, const QString& description)
{
    framework::NormalCursor pointer;
    platform::ui().msgBox(QStringLiteral("There is no menu option for ") + description
                              + QStringLiteral("\r\rContact TORVEKA Solutions for further information, \r\r"
                                               "if required, giving the code - ")
                              + key,
                          platform::vbInformation, g_sAppTitle);
}

} // namespace

frmMenuLogo::frmMenuLogo(QWidget* parent) : Screen(QStringLiteral("frmMenuLogo"), 7200, 6000, parent)
{
    using namespace controls;
    setCaption(QStringLiteral("Menu Options"));
    // The pane keeps its place beside the tool bar; the layout sizes it.
    setupPosition_.clear();
    setupTakeCaption_ = false;

    declareControls(this, {
        {Kind::TreeView, "tvwMenu", "", 120, 120, 3360, 5760},
        {Kind::ImageList, "imgMenu", "", 0, 0, 480, 480},
        {Kind::ListBox, "lstNode", "", 0, 0, 1200, 600, "", -1, Hidden},
        {Kind::ListBox, "lstMenuGroup", "", 0, 0, 1200, 600, "", -1, Hidden},
        {Kind::ListBox, "lstMenuSubGroup", "", 0, 0, 1200, 600, "", -1, Hidden},
        {Kind::PictureBox, "picLogo", "", 3600, 120, 3360, 5760, "", -1, NoBorder},
        {Kind::Image, "imgLogo", "", 0, 0, 3240, 5760, "picLogo"},
        {Kind::Label, "lblProduct", "Warehouse Management\r\nSystem", 0, 2400, 3360, 1800, "picLogo", -1,
         AlignCenter | WordWrap | Transparent, 0, 18},
        {Kind::Label, "lblCompany", "", 0, 3460, 3360, 2200, "picLogo", -1, WordWrap | Transparent},
    });
    tvwMenu_ = ctl<TreeView>(this, QStringLiteral("tvwMenu"));
    imgMenu_ = ctl<ImageList>(this, QStringLiteral("imgMenu"));
    lstNode_ = ctl<ListBox>(this, QStringLiteral("lstNode"));
    lstMenuGroup_ = ctl<ListBox>(this, QStringLiteral("lstMenuGroup"));
    lstMenuSubGroup_ = ctl<ListBox>(this, QStringLiteral("lstMenuSubGroup"));

    for (int i = 1; i <= 40; ++i)
        imgMenu_->Add(framework::menuTreePicture(i));
    tvwMenu_->setImageList(imgMenu_);
    tvwMenu_->setHeaderHidden(true);
    // Options open when chosen (a click, Enter), never because the arrow keys moved
    // onto them: one step onto "Exit" must not end the program.
    connect(tvwMenu_, &TreeView::NodeChosen, this, &frmMenuLogo::tvwMenu_NodeClick);

    setMenuPaneWidget(this);
}

frmMenuLogo::~frmMenuLogo() = default;

QString frmMenuLogo::menuKeyOf(const QString& nodeKey)
{
    const qsizetype tilde = nodeKey.indexOf(u'~');
    return tilde < 0 ? nodeKey.left(50) : nodeKey.mid(tilde + 1, 50);
}

void frmMenuLogo::setMenuOptionHandler(MenuOptionHandler handler)
{
    optionHandler() = std::move(handler);
}

void frmMenuLogo::tvwMenu_NodeClick(controls::Node* node)
{
    // The option may close screens, log the user out or sign another on; the pane
    // itself outlives all of that, but not the end of the program.
    QPointer<frmMenuLogo> self(this);
    Enable_Screen(this, false);
    if (node) {
        const QString description = node->Text();
        const QString menuKey = menuKeyOf(node->Key());
        if (menuKey.startsWith(QLatin1String("mnu"))) {
            MenuOptionCall(menuKey, description);
            Update_User_Favorites(menuKey);
        }
    }
    Enable_Screen(self.data(), true);
    // Disabling the pane took the focus from the tree; when no screen came to the front
    // (a group node, a message, a dialog closed again) the user goes on in the tree.
    if (self && framework::activeForm() == this && !tvwMenu_->hasFocus())
        tvwMenu_->setFocus(Qt::OtherFocusReason);
    if (self)
        framework::menuChoiceEnded();
}

void frmMenuLogo::addSessionOptions()
{
    using namespace controls;
    NodeCollection& nodes = tvwMenu_->Nodes();
    auto hasOption = [&nodes](const QString& menuKey) {
        for (int i = 1; i <= nodes.Count(); ++i) {
            if (menuKeyOf(nodes.Item(i)->Key()) == menuKey)
                return true;
        }
        return false;
    };
    const QString group = QStringLiteral("SYSTEM");
    const QString type = QStringLiteral("SESSION");
    const QString typeKey = group + type;
    const std::pair<const char*, const char*> options[] = {{"mnuLogin", "Sign On"}, {"mnuExit", "Exit"}};
    for (const auto& [key, caption] : options) {
        const QString menuKey = QString::fromLatin1(key);
        if (hasOption(menuKey))
            continue;
        if (!nodes.Item(group)) {
            if (Node* node = nodes.Add(QString(), tvwLast, group, group, framework::kMenuGroupImage)) {
                node->setBold(true);
                node->setExpanded(true);
            }
        }
        if (!nodes.Item(typeKey)) {
            if (Node* node = nodes.Add(group, tvwChild, typeKey, type, 2)) {
                node->setBold(true);
                node->setExpanded(true);
                lstMenuSubGroup_->AddItem(typeKey);
                lstNode_->AddItem(typeKey + Translate(QString::fromLatin1(caption)));
            }
        }
        nodes.Add(typeKey, tvwChild, QStringLiteral("SYS~") + menuKey, Translate(QString::fromLatin1(caption)),
                  framework::kMenuOptionImage);
    }
}

void frmMenuLogo::MenuOptionCall(const QString& MenuName, const QString& MenuDescription)
{
    if (optionHandler()) {
        optionHandler()(MenuName, MenuDescription);
        return;
    }
    if (MenuName.trimmed().isEmpty())
        return;

    bool finished = true;
    {
        framework::WaitCursor pointer;
        vb::DoEvents();
        if (const shell::MenuEntry* entry = shell::findMenuEntry(MenuName))
            finished = runEntry(*entry, MenuName, MenuDescription);
        else
            noOption(MenuName, MenuDescription);
    }
    if (finished)
        Speak_Text(MenuDescription, false);
}

bool frmMenuLogo::runEntry(const shell::MenuEntry& entry, const QString& key, const QString& description)
{
    switch (entry.action) {
    case shell::MenuAction::Single:
        return openSingle(entry, key, description);
    case shell::MenuAction::Tagged:
        return openTagged(entry, key, description);
    case shell::MenuAction::Command:
        return runCommand(entry, key, description);
    }
    return true;
}

bool frmMenuLogo::openSingle(const shell::MenuEntry& entry, const QString& key, const QString& description)
{
    const QString formName = QString::fromLatin1(entry.form);
    // Any loaded form of that name is the option's screen, tagged instances included.
    QWidget* form = nullptr;
    for (QWidget* open : framework::loadedForms()) {
        if (open->objectName() == formName) {
            form = open;
            break;
        }
    }
    if (!form) {
        if (!forms::isRegistered(formName)) {
            notAvailable(key, description);
            return true;
        }
        form = showableDefaultInstance(formName);
        if (!form) {
            notAvailable(key, description);
            return true;
        }
    }
    Show_Menu_Form(form, key, description);
    // Show_Menu_Form opens nothing when the server could not give the caption.
    const framework::Form* f = framework::asForm(form);
    return !f || f->Loaded();
}

bool frmMenuLogo::openTagged(const shell::MenuEntry& entry, const QString& key, const QString& description)
{
    const QString formName = QString::fromLatin1(entry.form);
    const QString tag = QString::fromLatin1(entry.tag);
    QPointer<QWidget>& screen = taggedScreens_[key];
    if (!Tagged_Form_Open(tag)) {
        if (!forms::isRegistered(formName)) {
            notAvailable(key, description);
            return true;
        }
        switch (entry.statusFirst) {
        case shell::StatusFirst::Description: {
            bool ok = true;
            const QString status = Get_Menu_Description(key, &ok);
            if (!ok)
                return false;
            setMainPanelText(2, status);
            break;
        }
        case shell::StatusFirst::Replenishments:
            setMainPanelText(2, QString::fromLatin1(shell::kReplenishmentsStatus));
            break;
        case shell::StatusFirst::None:
            break;
        }
        // An instance the last attempt created but never loaded would otherwise be
        // left behind without an owner.
        if (const framework::Form* old = framework::asForm(screen); old && !old->Loaded() && !old->Unloaded())
            delete screen.data();
        screen = forms::createForm(formName);
        if (!screen) {
            notAvailable(key, description);
            return true;
        }
    }
    return Show_Tagged_Form(screen, key, description, tag);
}

bool frmMenuLogo::runCommand(const shell::MenuEntry& entry, const QString& key, const QString& description)
{
    const shell::SessionCommands& session = shell::sessionCommands();
    switch (entry.command) {
    case shell::MenuCommand::Login:
        if (!session.userLogin) {
            notAvailable(key, description);
            return true;
        }
        session.userLogin();
        return true;
    case shell::MenuCommand::Logout: {
        if (!session.resetLockout) {
            notAvailable(key, description);
            return true;
        }
        tvwMenu_->Nodes().Clear();
        QWidget* home = mainChild("cmdBack");
        if (home && !controls::tag(home).trimmed().isEmpty()) {
            // Home as its button does it (the button itself is disabled while the
            // option runs).
            g_dtLastActivity = platform::now();
            framework::pressHome();
        }
        session.resetLockout();
        // The status bar no longer names the last screen or dialog of the user gone.
        Form_Activate();
        // Nobody is signed on now: the tree offers signing on again, or leaving.
        if (g_oLogin->User_ID().isEmpty())
            addSessionOptions();
        return true;
    }
    case shell::MenuCommand::Exit:
        System_Logout();
        return false;
    case shell::MenuCommand::HelpManual:
        Show_Online_Help(QStringLiteral("MANUAL ") + g_sAppModule);
        return true;
    case shell::MenuCommand::Password:
    case shell::MenuCommand::About: {
        const QString formName = QString::fromLatin1(entry.form);
        if (!forms::isRegistered(formName)) {
            notAvailable(key, description);
            return true;
        }
        QWidget* dialog = showableDefaultInstance(formName);
        if (!dialog) {
            notAvailable(key, description);
            return true;
        }
        if (entry.command == shell::MenuCommand::Password) {
            setMainPanelText(2, description);
            // Loaded first, as touching its caption loads it: the description replaces
            // whatever caption the dialog's load gave itself.
            if (framework::Form* f = framework::asForm(dialog)) {
                f->Load();
                f->setCaption(description);
            } else {
                dialog->setWindowTitle(description);
            }
        }
        framework::NormalCursor pointer;
        showModal(dialog);
        // The dialog is gone: the status bar speaks for the pane again, not for it.
        Form_Activate();
        return true;
    }
    case shell::MenuCommand::None:
        break;
    }
    return true;
}

bool frmMenuLogo::Tagged_Form_Open(const QString& tag) const
{
    return formWithMenuTag(tag) != nullptr;
}

bool frmMenuLogo::Show_Tagged_Form(QPointer<QWidget>& screen, const QString& key, const QString& description,
                                   const QString& tag)
{
    if (QWidget* open = formWithMenuTag(tag)) {
        bringToFront(open);
        return true;
    }
    if (!screen)
        return false;

    // The screen loads now, before it has its Tag or caption, while panel 2 still shows
    // the status text first.
    framework::Form* f = framework::asForm(screen);
    if (f) {
        f->Load();
        if (!f->Loaded() || f->Unloaded())
            return false;
    }

    QString text = description.isEmpty() ? key : description;
    auto rs = ExecuteSQL(QStringLiteral("menu_option_get ") + Sql_Value(g_sAppModule, QStringLiteral("C"))
                         + QStringLiteral(", ") + Sql_Value(key, QStringLiteral("C")));
    if (!rs) {
        // Reported by ExecuteSQL. A loaded screen nobody can see would stay behind
        // otherwise.
        if (f)
            f->Unload();
        else
            screen->deleteLater();
        return false;
    }
    if (rs->RecordCount() > 0 && !rs->Eof())
        text = rs->Text(QStringLiteral("Description"));
    rs->Close();

    setMainPanelText(2, text);
    if (QWidget* toolBar = mainChild("tbrOptions"))
        toolBar->setVisible(true);
    g_dtLastActivity = platform::now();
    controls::setTag(screen, tag);
    if (f)
        f->setCaption(Translate(text));
    else
        screen->setWindowTitle(Translate(text));
    showModeless(screen);
    return true;
}

QString frmMenuLogo::Get_Menu_Description(const QString& key, bool* ok) const
{
    QString description;
    auto rs = ExecuteSQL(QStringLiteral("menu_option_get ") + Sql_Value(g_sAppModule, QStringLiteral("C"))
                         + QStringLiteral(", ") + Sql_Value(key, QStringLiteral("C")));
    if (ok)
        *ok = rs != nullptr;
    if (rs) {
        if (rs->RecordCount() > 0 && !rs->Eof())
            description = rs->Text(QStringLiteral("Description"));
        rs->Close();
    }
    vb::DoEvents();
    return description;
}

void frmMenuLogo::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmMenuLogo"));
}

void frmMenuLogo::Form_Load()
{
    Enable_Screen(this, false);
    Translate_Form(this);
    tvwMenu_->setVisible(true);
    Enable_Screen(this, true);
    setLoadTime(QDateTime());
}

void frmMenuLogo::Form_Activate()
{
    Set_Tool_Bar(Name(), Caption(), QString());
}

void frmMenuLogo::Form_Unload(bool& Cancel)
{
    Close_Screen(this);
}
