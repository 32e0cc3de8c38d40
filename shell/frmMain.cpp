// The main window's construction and its tool bar: the buttons and Home, the public
// tool-bar routines, and the minimising of the active screen for the top-level menus.
// The session, the menus and the layout are in frmMain_Session.cpp, frmMain_Menus.cpp
// and frmMain_Layout.cpp.

#include "shell/frmMain.h"

#include "shell/MenuDispatch.h"

#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/ListBox.h"
#include "controls/PictureBox.h"
#include "controls/StatusBar.h"
#include "controls/Tag.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalsDisplay.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "framework/ToolBar.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/frmMenuLogo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTimer>


namespace {

// The tool-bar pane's width and its buttons, in twips.
constexpr double kToolBarWidth = 1200;
constexpr double kButtonLeft = 120;
constexpr double kButtonWidth = 960;
constexpr double kButtonHeight = 600;
constexpr double kButtonStep = 660;

// The idle timer's interval.
constexpr int kIdleTickMs = 64000;

// The status-bar panels' shares of the window width; also their stretch factors.
constexpr int kPanelStretch[] = {1786, 3214, 1429, 1429, 2143};

struct ToolButtonDesign {
    const char* name;
    const char* toolTip;
};

// Top to bottom; Home stands apart at the foot of the pane.
constexpr ToolButtonDesign kButtons[] = {
    {"cmdClear", "Clear - F6"},     {"cmdGet", "Find - F7"},       {"cmdSave", "Save - F8"},
    {"cmdDelete", "Delete - F9"},   {"cmdPrint", "Print - F10"},   {"cmdPreview", "Preview - F11"},
    {"cmdEmail", "Email - F4"},     {"cmdHelp", "Help - F1"},      {"cmdPostIt", "PostIt - F5"},
};

// The designed pictures of the buttons that letters only enable or disable.
void loadDesignedPicture(controls::CommandButton* button, const QString& file)
{
    const QString path =
        platform::findExisting(platform::joinPath(framework::toolPictureFolder(), file));
    QPixmap picture;
    if (!path.isEmpty() && picture.load(path))
        button->setPicture(picture);
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    controls::markForm(this);
    setWindowTitle(QStringLiteral("TORVEKA"));
    resize(800, 600);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdiArea_ = new QMdiArea(central);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    // The menu pane is laid out on the area's size, which the window's layout settles
    // after the window's own resize: the area's resize lays it out again.
    mdiArea_->installEventFilter(this);
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(central);

    QList<controls::ControlDecl> decls;
    decls.append({controls::Kind::PictureBox, QStringLiteral("tbrOptions"), QString(), 0, 0,
                  kToolBarWidth, 7455});
    double top = 120;
    for (const ToolButtonDesign& b : kButtons) {
        decls.append({controls::Kind::CommandButton, QString::fromLatin1(b.name), QString(), kButtonLeft,
                      top, kButtonWidth, kButtonHeight, QStringLiteral("tbrOptions"), -1,
                      controls::NoTabStop, 1});
        top += kButtonStep;
    }
    decls.append({controls::Kind::CommandButton, QStringLiteral("cmdBack"), QString(), kButtonLeft, top,
                  kButtonWidth, kButtonHeight, QStringLiteral("tbrOptions"), -1, controls::NoTabStop, 1});
    decls.append({controls::Kind::ListBox, QStringLiteral("lstUserAccess"), QString(), 0, 0, 1200, 600,
                  QStringLiteral("tbrOptions"), -1, controls::Hidden});
    decls.append({controls::Kind::ListBox, QStringLiteral("lstFL_OrgName"), QString(), 0, 0, 1200, 600,
                  QString(), -1, controls::Hidden});
    decls.append({controls::Kind::ListBox, QStringLiteral("lstFL_UdName"), QString(), 0, 0, 1200, 600,
                  QString(), -1, controls::Hidden});
    controls::declareControls(this, decls);

    tbrOptions_ = controls::ctl<controls::PictureBox>(this, QStringLiteral("tbrOptions"));
    tbrOptions_->setFixedWidth(controls::twipsToPixels(kToolBarWidth));
    layout->addWidget(tbrOptions_);
    lstUserAccess_ = controls::ctl<controls::ListBox>(this, QStringLiteral("lstUserAccess"));
    lstFL_OrgName_ = controls::ctl<controls::ListBox>(this, QStringLiteral("lstFL_OrgName"));
    lstFL_UdName_ = controls::ctl<controls::ListBox>(this, QStringLiteral("lstFL_UdName"));

    statusBar_ = new controls::StatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    while (statusBar_->Panels().Count() < 5)
        statusBar_->Panels().Add();
    // Each panel shares the bar in proportion to its width and never asks for more than
    // a pixel, so the panels neither hold the window wide nor push it wider.
    for (int i = 1; i <= 5; ++i) {
        QLabel* label = statusBar_->Panels().Item(i)->label();
        statusBar_->removeWidget(label);
        statusBar_->insertWidget(i - 1, label, kPanelStretch[i - 1]);
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        label->setMinimumWidth(1);
        label->show();
    }
    setStatusBar(statusBar_);

    createTopMenus();

    tmrActive_ = new QTimer(this);
    tmrActive_->setObjectName(QStringLiteral("tmrActive"));
    tmrActive_->setInterval(kIdleTickMs);
    connect(tmrActive_, &QTimer::timeout, this, &frmMain::tmrActive_Timer);

    for (const ToolButtonDesign& b : kButtons) {
        controls::CommandButton* button = toolButton(QString::fromLatin1(b.name));
        const QString member = QString::fromLatin1(b.name);
        button->setToolTipText(QString::fromLatin1(b.toolTip));
        connect(button, &controls::CommandButton::Click, this, [this, member] { toolButton_Click(member); });
    }
    controls::CommandButton* home = toolButton(QStringLiteral("cmdBack"));
    home->setToolTipText(QStringLiteral("Back to Menu - F12"));
    connect(home, &controls::CommandButton::Click, this, [this] { cmdBack_Click(); });

    // As designed: the six lettered buttons and E-mail offered, Help and Notes off,
    // Home with its picture and an empty Tag.
    for (const char* name : {"cmdClear", "cmdDelete", "cmdGet", "cmdPreview", "cmdPrint", "cmdSave"})
        Set_Tool_Button(toolButton(QLatin1String(name)), true);
    loadDesignedPicture(toolButton(QStringLiteral("cmdEmail")), QStringLiteral("Email.gif"));
    loadDesignedPicture(toolButton(QStringLiteral("cmdHelp")), QStringLiteral("Help.gif"));
    loadDesignedPicture(toolButton(QStringLiteral("cmdPostIt")), QStringLiteral("PostIt.gif"));
    toolButton(QStringLiteral("cmdHelp"))->setEnabled(false);
    toolButton(QStringLiteral("cmdPostIt"))->setEnabled(false);
    Set_Tool_Button(home, true);

    setMainWindowWidget(this);
    forms::trackForm(this);
    framework::installFunctionKeys();
    // Typing anywhere in the program is activity for the idle time-out.
    qApp->installEventFilter(this);
    placeHomeButton();
    // The menu options "sign on" and "log out" reach the session through the dispatch.
    shell::setSessionCommands({[this] { UserLogin(); }, [this] { Reset_Lockout(); }});
    // A session the server ended: signed off here as a log-out would (the server has no
    // session left to end), the System menu offers signing on again, and the sign-on
    // follows once the call that found it out has returned (its screen may close).
    framework::setSessionEndedHandler([this] {
        Grant_User_Access();
        if (auto* pane = qobject_cast<frmMenuLogo*>(menuPane()))
            pane->addSessionOptions();
        setMainPanelText(1, QStringLiteral("No user logged on."));
        QMetaObject::invokeMethod(this, [this] { UserLogin(); }, Qt::QueuedConnection);
    });
}

frmMain::~frmMain()
{
    framework::setSessionEndedHandler(nullptr);
    shell::setSessionCommands({});
    qApp->removeEventFilter(this);
}

QWidget* frmMain::ActiveForm() const
{
    return framework::activeForm();
}

double frmMain::ScaleWidth() const
{
    return framework::mainClientSize().width();
}

double frmMain::ScaleHeight() const
{
    return framework::mainClientSize().height();
}

double frmMain::Height() const
{
    return controls::pixelsToTwips(frameGeometry().height());
}

controls::CommandButton* frmMain::toolButton(const QString& name) const
{
    return tbrOptions_ ? tbrOptions_->findChild<controls::CommandButton*>(name) : nullptr;
}

QWidget* frmMain::menuPane()
{
    QWidget* pane = menuPaneWidget();
    if (!pane)
        pane = forms::defaultInstance(QStringLiteral("frmMenuLogo"));
    if (!pane)
        pane = new frmMenuLogo;
    if (auto* screen = qobject_cast<framework::Screen*>(pane); screen && !screen->Unloaded())
        screen->Show();
    return pane;
}

void frmMain::toolButton_Click(const QString& member)
{
    g_dtLastActivity = platform::now();
    framework::runToolCommand(member);
}

void frmMain::cmdBack_Click()
{
    g_dtLastActivity = platform::now();
    framework::pressHome();
}

void frmMain::Display_ToolBar(bool On_Off)
{
    tbrOptions_->setVisible(!On_Off);
}

void frmMain::Show_Logo(bool lShow)
{
    framework::WaitCursor hourglass;
    setMainPanelText(2, QStringLiteral("Main Menu"));
    tbrOptions_->setVisible(!lShow);
}

void frmMain::Push_Screen(const QString& FormName)
{
    framework::WaitCursor hourglass;
    controls::setTag(this, controls::tag(this) + FormName.left(16).leftJustified(16, u' '));
    Display_ToolBar(false);
}

void frmMain::Minimise_Active_Form()
{
    QWidget* active = ActiveForm();
    if (!active || active == this || active == menuPaneWidget()
        || active->objectName() == QLatin1String("frmMenuLogo"))
        return;
    if (framework::Form* form = framework::asForm(active))
        form->setWindowState(framework::vbMinimized);
    if (framework::Form* pane = framework::asForm(menuPaneWidget()))
        pane->ZOrder(framework::vbBringToFront);
}

void frmMain::placeHomeButton()
{
    controls::CommandButton* home = toolButton(QStringLiteral("cmdBack"));
    if (!home || !tbrOptions_)
        return;
    const double paneHeight = controls::pixelsToTwips(tbrOptions_->height());
    const double top = paneHeight - home->Height() - 120;
    if (top > 0)
        home->setTop(top);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        g_dtLastActivity = platform::now();
    if (watched == mdiArea_ && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { Form_Resize(); });
    return QMainWindow::eventFilter(watched, event);
}
