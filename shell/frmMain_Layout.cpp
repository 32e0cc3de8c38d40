// The main window's layout: the status-bar panels, the menu pane beside the tool-bar
// pane with its tree and logo panel, Home at the foot of the tool bar, the screens in
// cascade with the active one centred, and the scale factors form scaling reads.
// Nothing here reports an error: a step that cannot be done is passed over.

#include "shell/frmMain.h"

#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/StatusBar.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "shell/Login.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFontMetrics>
#include <QPixmap>
#include <QStyle>

namespace {

constexpr double kPanelShares[] = {0.1786, 0.3214, 0.1429, 0.1429, 0.2143};
constexpr long kButtonFace = long(0x8000000F);

// Sets a size only when the arithmetic left one to set.
void setIfNotNegative(QWidget* control, void (controls::ControlBase::*setter)(double), double value)
{
    if (value < 0)
        return;
    if (controls::ControlBase* c = controls::asControl(control))
        (c->*setter)(value);
}

// The program's title on the logo panel, its last word on a line of its own:
// "Warehouse Management" / "System", "3PL Services" / "Billing".
QString productCaption(const QString& title)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Warehouse Management\r\nSystem");
    const qsizetype blank = trimmed.lastIndexOf(u' ');
    return blank < 0 ? trimmed : trimmed.left(blank) + QStringLiteral("\r\n") + trimmed.mid(blank + 1);
}

} // namespace

namespace shell {

MainScale mainScale(double clientWidth, double clientHeight, bool resizeGrid)
{
    MainScale s;
    s.screenHeight = long(vb::Round(clientHeight));
    s.screenWidth = long(vb::Round(clientWidth));
    s.scaleY = s.screenHeight / kDesignHeight;
    s.scaleX = s.screenWidth / kDesignWidth;
    s.scale = vb::Round(s.scaleY < s.scaleX ? s.scaleY : s.scaleX, 4);
    s.gridRowScale = resizeGrid ? s.scaleY : 1;
    s.gridColScale = resizeGrid ? s.scaleX : 1;
    return s;
}

QList<double> statusPanelWidths(double outerWidth)
{
    QList<double> widths;
    for (double share : kPanelShares)
        widths << outerWidth * share;
    return widths;
}

} // namespace shell

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    if (laying_ || closed_)
        return;
    laying_ = true;

    const double outerWidth = controls::pixelsToTwips(frameGeometry().width());
    const double outerHeight = controls::pixelsToTwips(frameGeometry().height());

    g_nBackColour = kButtonFace;
    QWidget* active = ActiveForm();
    QWidget* pane = menuPane();
    // The pane is not hidden while it is laid out: hiding an MDI child would pass the
    // activation to another screen and back.
    if (pane)
        pane->setEnabled(true);

    layoutStatusPanels(outerWidth);
    showLogo(pane);
    if (!isMinimized() && pane) {
        layoutMenuPane(outerWidth, outerHeight);
        if (supportText_.isEmpty())
            Show_Support_Info();
        else
            applySupportInfo();
    }
    if (auto* screen = qobject_cast<framework::Screen*>(pane); screen && !screen->Unloaded()) {
        // Showing the pane again would activate it over the screen the user works in
        // and redeclare the tool bar for it: only a hidden pane is shown.
        QWidget* frame = screen->frameWidget();
        if (!frame || !frame->isVisible() || !screen->Loaded())
            screen->Show();
        if (frame)
            frame->setVisible(true);
    }
    cascadeScreens(pane);

    const QSizeF client = framework::mainClientSize();
    if (active && active != this && active != pane) {
        framework::Form* form = framework::asForm(active);
        if (form && active->isVisible() && active->isEnabled()
            && form->WindowState() == framework::vbNormal) {
            active->setFocus();
            form->Move(framework::centredOffset(client.width(), form->Width()),
                       framework::centredOffset(client.height(), form->Height()));
        }
    }

    const shell::MainScale scale = shell::mainScale(client.width(), client.height(), g_bResizeGrid);
    g_nScreenHeight = scale.screenHeight;
    g_nScreenWidth = scale.screenWidth;
    g_dScaleY = scale.scaleY;
    g_dScaleX = scale.scaleX;
    g_dScale = scale.scale;
    g_dGridRowScale = scale.gridRowScale;
    g_dGridColScale = scale.gridColScale;

    if (g_nFontSize > 8 && pane) {
        QFont font = pane->font();
        font.setPointSize(g_nFontSize);
        pane->setFont(font);
        pane->update();
    }

    if (controls::CommandButton* home = toolButton(QStringLiteral("cmdBack"))) {
        const double top = g_nScreenHeight - home->Height() - 120;
        if (top >= 0)
            home->setTop(top);
    }
    // The status bar's own place is the main window's to keep.

    laying_ = false;
}

void frmMain::layoutStatusPanels(double outerWidth)
{
    const QList<double> widths = shell::statusPanelWidths(outerWidth);
    for (int i = 1; i <= 5 && i <= statusBar_->Panels().Count(); ++i) {
        controls::Panel* panel = statusBar_->Panels().Item(i);
        panel->setWidth(widths[i - 1]);
        // The width is what the panel may take; it gives way when the window is
        // narrower, so it never holds the window wide.
        panel->label()->setMinimumWidth(1);
    }
}

void frmMain::showLogo(QWidget* pane)
{
    const QString logo = g_oLogin->Logo1000().trimmed();
    if (logo.isEmpty() || !pane)
        return;
    const QString found = platform::findExisting(logo);
    if (found.isEmpty() || found == logoFile_)
        return;
    QPixmap picture;
    auto* image = qobject_cast<controls::Image*>(controls::findControl(pane, QStringLiteral("imgLogo")));
    if (image && picture.load(found)) {
        image->setPicture(picture);
        logoFile_ = found;
    }
}

void frmMain::layoutMenuPane(double outerWidth, double outerHeight)
{
    framework::Form* pane = framework::asForm(menuPaneWidget());
    if (!pane)
        return;
    const QSizeF client = framework::mainClientSize();
    const double toolBarWidth = controls::pixelsToTwips(tbrOptions_->width());
    // The designed sizes, kept within the area screens stand in, where this window's
    // frame and bars take more or less room than the design allowed for.
    double width = outerWidth - toolBarWidth - 60;
    double h = outerHeight - 960;
    if (client.width() > 0)
        width = std::min(width, client.width());
    if (client.height() > 0)
        h = std::min(h, client.height());
    if (width < 0 || h < 0)
        return;
    pane->Move(0, 0, width, h);
    const double w = pane->Width();

    QWidget* self = pane->widget();
    QWidget* tree = controls::findControl(self, QStringLiteral("tvwMenu"));
    QWidget* logoPanel = controls::findControl(self, QStringLiteral("picLogo"));
    QWidget* image = controls::findControl(self, QStringLiteral("imgLogo"));
    QWidget* company = controls::findControl(self, QStringLiteral("lblCompany"));
    QWidget* product = controls::findControl(self, QStringLiteral("lblProduct"));
    using controls::ControlBase;

    setIfNotNegative(tree, &ControlBase::setTop, 120);
    setIfNotNegative(tree, &ControlBase::setLeft, g_bMenuLeft ? 120 : w / 2);
    setIfNotNegative(tree, &ControlBase::setWidth, w / 2 - 240);
    setIfNotNegative(tree, &ControlBase::setHeight, h - 660);

    setIfNotNegative(logoPanel, &ControlBase::setTop, 120);
    setIfNotNegative(logoPanel, &ControlBase::setLeft, g_bMenuLeft ? w / 2 : 120);
    setIfNotNegative(logoPanel, &ControlBase::setWidth, w / 2 - 240);
    setIfNotNegative(logoPanel, &ControlBase::setHeight, h - 660);

    setIfNotNegative(image, &ControlBase::setTop, 0);
    setIfNotNegative(image, &ControlBase::setLeft, 0);
    setIfNotNegative(image, &ControlBase::setWidth, w / 2 - 120);
    setIfNotNegative(image, &ControlBase::setHeight, h - 660);

    const ControlBase* panel = controls::asControl(logoPanel);
    if (!panel)
        return;
    const double panelWidth = panel->Width();
    const double panelHeight = panel->Height();
    setIfNotNegative(company, &ControlBase::setWidth, panelWidth);
    setIfNotNegative(company, &ControlBase::setTop, panelHeight - 2300);

    if (auto* label = qobject_cast<controls::Label*>(product)) {
        label->setCaption(productCaption(g_sAppTitle));
        label->setLeft(0);
        label->setWidth(panelWidth);
        label->setAlignment(2); // centred
        label->setTop(panelHeight / 40 * 17);
        double size = (g_sAppModule == QLatin1String("ZEV") ? 22 : 28) * h / 8850;
        const QStringList lines = label->Caption().split(QStringLiteral("\r\n"));
        // On a wide, low panel the height's size would cut the longer line off: the title
        // keeps to the panel's width. Its lines stand between its top and the company's
        // text, and the label grows to hold them (its designed height holds one line of a
        // large title, and a label cuts what falls below it).
        const int room = controls::twipsToPixels(panelWidth) - 8;
        const int tall = controls::twipsToPixels(panelHeight - 2300 - label->Top());
        // The pixels the title's lines take in `font`.
        auto linesHeight = [&](const QFont& font) {
            return QFontMetrics(font).lineSpacing() * int(lines.size()) + 4;
        };
        if (size >= 1 && room > 0) {
            QFont font = label->font();
            font.setPointSizeF(size);
            const QFontMetrics metrics(font);
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            double fit = widest > room ? double(room) / widest : 1.0;
            const int needed = linesHeight(font);
            if (tall > 0 && needed > tall)
                fit = std::min(fit, double(tall) / needed);
            size *= fit;
        }
        if (size >= 1) {
            label->setFontSize(size);
            label->setHeight(controls::pixelsToTwips(linesHeight(label->font())));
        }
    }
}

void frmMain::cascadeScreens(QWidget* pane)
{
    // Screens only move: their sizes are form scaling's.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    int offset = 0;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        if (window->widget() == pane || !window->isVisible() || window->isMinimized()
            || window->isMaximized())
            continue;
        window->move(offset, offset);
        offset += step;
    }
}
