#include "shell/frmMain.h"

#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/ListBox.h"
#include "controls/PictureBox.h"
#include "controls/StatusBar.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "framework/ToolBar.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/frmMenuLogo.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QPixmap>

namespace {

// The tool-bar pane's width and its buttons, in twips.
constexpr double kToolBarWidth = 1200;
constexpr double kButtonLeft = 120;
constexpr double kButtonWidth = 960;
constexpr double kButtonHeight = 600;
constexpr double kButtonStep = 660;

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
    decls.append({controls::Kind::ListBox, QStringLiteral("lstFL_OrgName"), QString(), 0, 0, 1200, 600,
                  QString(), -1, controls::Hidden});
    decls.append({controls::Kind::ListBox, QStringLiteral("lstFL_UdName"), QString(), 0, 0, 1200, 600,
                  QString(), -1, controls::Hidden});
    controls::declareControls(this, decls);

    tbrOptions_ = controls::ctl<controls::PictureBox>(this, QStringLiteral("tbrOptions"));
    tbrOptions_->setFixedWidth(controls::twipsToPixels(kToolBarWidth));
    layout->addWidget(tbrOptions_);
    lstFL_OrgName_ = controls::ctl<controls::ListBox>(this, QStringLiteral("lstFL_OrgName"));
    lstFL_UdName_ = controls::ctl<controls::ListBox>(this, QStringLiteral("lstFL_UdName"));

    statusBar_ = new controls::StatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    while (statusBar_->Panels().Count() < 5)
        statusBar_->Panels().Add();
    setStatusBar(statusBar_);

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
    placeHomeButton();
}

frmMain::~frmMain() = default;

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
    if (auto* screen = qobject_cast<framework::Screen*>(pane))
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

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeHomeButton();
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
