// The fourteen top-level menus of the main window, the menus the signed-on user is
// granted, the caption dictionary of the user's language and the support text.

#include "shell/frmMain.h"

#include "controls/Control.h"
#include "controls/ListBox.h"
#include "controls/Tag.h"
#include "controls/TreeView.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/MenuTree.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "platform/Clock.h"
#include "shell/frmMenuLogo.h"

#include <QAction>
#include <QMenuBar>

namespace {

const char* const kDesignCaption = "torvekaDesignCaption";
const QString kBaseLanguage = QStringLiteral("TORVEKA");
const QString kSupportUser = QStringLiteral("TORVEKA1");
// Where support is asked for when the installation names no contact of its own.
const QString kMakerSupportEmail = QStringLiteral("support@torveka.example");

struct TopMenuDesign {
    const char* name;
    const char* caption;
};

constexpr TopMenuDesign kTopMenus[] = {
    {"mnuSystem", "System"},
    {"mnuFavorites", "Favorites"},
    {"mnuInquiry", "Inquiry"},
    {"mnuOperations", "Operations"},
    {"mnuInterfaces", "Import / Export"},
    {"mnuStkMgt", "Stock Management"},
    {"mnuBilling", "Services Billing"},
    {"mnuReports", "Reports"},
    {"mnuAccounts", "Basic Accounting"},
    {"mnuWarranty", "Customer Service"},
    {"mnuExWhse", "Remote Warehouse"},
    {"mnuZUD", "Passenger Control"},
    {"mnuAdmin", "Administration"},
    {"mnuDevelop", "Development"},
};

QString withBars(const QString& text)
{
    QString out = text;
    return out.replace(u'&', u'|');
}

} // namespace

const QStringList& frmMain::topMenuNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TopMenuDesign& m : kTopMenus)
            list << QString::fromLatin1(m.name);
        return list;
    }();
    return names;
}

void frmMain::createTopMenus()
{
    menuBar_ = menuBar();
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    for (const TopMenuDesign& m : kTopMenus) {
        // Each menu carries no items: its click fills the menu pane's tree.
        auto* action = new QAction(QString::fromLatin1(m.caption), menuBar_);
        const QString name = QString::fromLatin1(m.name);
        action->setObjectName(name);
        action->setProperty(kDesignCaption, action->text());
        action->setVisible(name == QLatin1String("mnuSystem"));
        menuBar_->addAction(action);
        connect(action, &QAction::triggered, this, [this, name] { topMenu_Click(name); });
    }
}

QAction* frmMain::topMenu(const QString& name) const
{
    return menuBar_ ? menuBar_->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

void frmMain::topMenu_Click(const QString& menuName)
{
    Minimise_Active_Form();
    auto* pane = qobject_cast<frmMenuLogo*>(menuPane());
    if (!pane)
        return;
    // Nobody signed on (after a log-out) has no menu tree, and the server answers nothing
    // but the sign-on without a session: the System menu offers signing on, or leaving.
    if (g_oLogin->User_ID().trimmed().isEmpty())
        pane->tvwMenu()->Nodes().Clear();
    else
        Load_Menu_Tree(menuName, pane->tvwMenu(), pane->lstNode(), pane->lstMenuGroup(), pane->lstMenuSubGroup());
    if (menuName == QLatin1String("mnuSystem"))
        pane->addSessionOptions();
}

void frmMain::Grant_User_Access()
{
    // While the main window closes the pane is not brought back.
    auto* pane = qobject_cast<frmMenuLogo*>(closed_ ? menuPaneWidget() : menuPane());
    if (pane)
        pane->tvwMenu()->Nodes().Clear();

    const QString user = g_oLogin->User_ID();
    if (user.isEmpty())
        return;
    // A failed call is in the error log already (ExecuteSQL records it with the
    // statement and asks whether to end the program); the menus stay as they were.
    auto rs = ExecuteSQL(QStringLiteral("exec menu_group_user_get ") + Sql_Value(user, QStringLiteral("C"))
                         + u' ');
    if (!rs)
        return;

    // The bar is rebuilt from nothing for every user: one without any menu group sees
    // the bar as it stands before the first sign-on (System only), never the menus of
    // whoever signed on before.
    lstUserAccess_->Clear();
    for (; !rs->Eof(); rs->MoveNext())
        lstUserAccess_->AddItem(rs->Text(QStringLiteral("menu_group_code")));
    rs->Close();
    const bool noGroups = lstUserAccess_->ListCount() == 0;

    for (const QString& name : topMenuNames()) {
        bool granted = noGroups && name == QLatin1String("mnuSystem");
        for (int i = 0; i < lstUserAccess_->ListCount() && !granted; ++i)
            granted = lstUserAccess_->List(i).trimmed() == name;
        if (QAction* menu = topMenu(name))
            menu->setVisible(granted);
    }
    Form_Resize();
}

void frmMain::Load_UD_MenuName()
{
    if (g_oLogin->User_ID() != kSupportUser && g_sLanguage == kBaseLanguage)
        return;
    const QString keptActivity = mainPanelText(2);

    if (controls::tag(lstFL_OrgName_) != g_sLanguage) {
        const QString c = QStringLiteral("C");
        const QString statement = QStringLiteral("get_field_label ") + Sql_Value(g_sLanguage, c)
            + QStringLiteral(", ") + Sql_Value(QString(), c) + QStringLiteral(", ")
            + Sql_Value(QStringLiteral("N"), c);
        // A failed call is in the error log already; the cache keeps what it held.
        auto rs = ExecuteSQL(statement);
        if (!rs || rs->Eof())
            return;
        const int count = int(rs->table().rows.size());
        lstFL_OrgName_->Clear();
        lstFL_UdName_->Clear();
        int row = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            lstFL_OrgName_->AddItem(u'~' + withBars(rs->Text(QStringLiteral("org_name"))) + u'~');
            lstFL_UdName_->AddItem(withBars(rs->Text(QStringLiteral("ud_name"))));
            setMainPanelText(2, QStringLiteral("Loading Language elements : ") + QString::number(++row)
                                    + u'/' + QString::number(count));
        }
        rs->Close();
        controls::setTag(lstFL_OrgName_, g_sLanguage);
    }

    Translate_Form(this);
    // The menus are translated from their designed captions, so that a later language
    // finds them in its dictionary.
    for (const QString& name : topMenuNames())
        if (QAction* menu = topMenu(name))
            Set_Control_Text(menu, menu->property(kDesignCaption).toString(), QStringLiteral("C"));
    setMainPanelText(2, keptActivity);
}

void frmMain::Show_Support_Info()
{
    const QString contact = Get_System_Config(QStringLiteral("SUPPORT_CONTACT"));
    const QString number = Get_System_Config(QStringLiteral("SUPPORT_NUMBER"));
    const QString email = Get_System_Config(QStringLiteral("SUPPORT_EMAIL"));
    g_bDebugMode = Get_System_Config(QStringLiteral("DEBUG_MODE")) == QLatin1String("DEBUG");

    const QString lineBreak = QStringLiteral("\n");
    QString support = QStringLiteral("For support, please contact:") + lineBreak;
    if (contact.trimmed().isEmpty()) {
        support += kMakerSupportEmail;
    } else {
        support += contact;
        if (!number.trimmed().isEmpty())
            support += lineBreak + number;
        if (!email.trimmed().isEmpty())
            support += lineBreak + QStringLiteral("Email : ") + email;
    }

    // Each program names itself: ZEV, KVT, CRM or AMI.
    const QString module = g_sAppModule.isEmpty() ? QStringLiteral("ZEV") : g_sAppModule;
    const QString text = QStringLiteral("TORVEKA ") + module + QStringLiteral(" (Release ") + g_sRelease + u')' + lineBreak
        + QStringLiteral("Copyright (C) ") + QString::number(platform::today().year())
        + QStringLiteral(" TORVEKA Solutions") + lineBreak
        + QStringLiteral("Free software under the GNU General Public License,") + lineBreak
        + QStringLiteral("version 3 or later. It comes with") + lineBreak
        + QStringLiteral("ABSOLUTELY NO WARRANTY.") + lineBreak + lineBreak + support;

    supportText_ = text;
    applySupportInfo();
}

void frmMain::applySupportInfo()
{
    QWidget* pane = closed_ ? menuPaneWidget() : menuPane();
    if (QWidget* label = pane ? controls::findControl(pane, QStringLiteral("lblCompany")) : nullptr)
        controls::setCaption(label, supportText_);
}
