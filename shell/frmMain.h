#pragma once
// The main window `frmMain`: the MDI parent of every screen. It holds the user's session
// (the sign-on sequence UserLogin, log-out, the idle timer, closing), the tool-bar pane
// `tbrOptions` with its buttons and Home, the fourteen top-level menus and the menu
// access of the signed-on user, the caption dictionary of the user's language, and the
// layout of the menu pane and the status bar with the scale factors every screen reads.

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QAction;
class QMdiArea;
class QMenuBar;
class QTimer;

namespace controls {
class CommandButton;
class ListBox;
class PictureBox;
class StatusBar;
} // namespace controls

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The load: the start-up, then the sign-on. Returns once the user is signed on, or
    // after the program was ended (the product does not come back from that).
    void Form_Load();

    // The active screen; the main window itself when no screen is active.
    QWidget* ActiveForm() const;
    // The inner area where screens stand, and the outer height, in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    double Height() const;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    QMdiArea* mdiArea() const { return mdiArea_; }
    controls::StatusBar* StatusBar() const { return statusBar_; }
    controls::PictureBox* tbrOptions() const { return tbrOptions_; }
    // A tool-bar button by name ("cmdSave", "cmdBack" ...), nullptr for none.
    controls::CommandButton* toolButton(const QString& name) const;
    controls::ListBox* lstFL_OrgName() const { return lstFL_OrgName_; }
    controls::ListBox* lstFL_UdName() const { return lstFL_UdName_; }
    controls::ListBox* lstUserAccess() const { return lstUserAccess_; }

    // The menu pane's one instance, created and shown on first use.
    QWidget* menuPane();

    // ---- the session ----
    // The whole sign-on sequence: closes the screens, logs the current user out, shows
    // the login page and sets the signed-on user's work up. Ends the program when no
    // user signs on, or the clocks or the program version do not agree.
    void UserLogin();
    // Logs the signed-on user out on the server and locally; the menu tree is emptied.
    void Reset_Lockout();
    // A sign-on whose password must be changed (reset by an administrator, or past its
    // age) goes through the password dialog before any menu opens; true once the user
    // has changed it, false when he left the dialog without a change.
    bool Require_Password_Change();
    // The idle timer (64000 ms; the login page switches it on) and its tick.
    QTimer* tmrActive() const { return tmrActive_; }
    void tmrActive_Timer();

    // ---- the tool bar ----
    // The tool-bar pane is visible exactly when `On_Off` is false.
    void Display_ToolBar(bool On_Off);
    // Panel 2 "Main Menu"; the tool-bar pane visible exactly when `lShow` is false.
    void Show_Logo(bool lShow);
    // Appends the name in a 16-character slot to the main window's Tag, shows the tool bar.
    void Push_Screen(const QString& FormName);

    // ---- the top-level menus ----
    // The fourteen menu names, in the menu bar's order.
    static const QStringList& topMenuNames();
    // A top-level menu by name ("mnuAdmin"), nullptr for none.
    QAction* topMenu(const QString& name) const;
    // The click of a top-level menu: fills the menu pane's tree with that menu group.
    void topMenu_Click(const QString& menuName);
    // Shows the top-level menus of the signed-on user's menu groups.
    void Grant_User_Access();
    // Loads the caption dictionary of the user's language and translates the window.
    void Load_UD_MenuName();
    // The support text and release on the menu pane's logo panel.
    void Show_Support_Info();

    // ---- the layout ----
    // Lays out the status bar, the menu pane and Home and recomputes the scale factors.
    void Form_Resize();

protected:
    // A click on one of the nine command buttons: stamps the activity time and runs the
    // active screen's member of the button's name unless the button is marked "NO".
    virtual void toolButton_Click(const QString& member);
    // Home: stamps the activity time; with a non-empty Tag unloads every form but the
    // main window and the menu pane.
    virtual void cmdBack_Click();

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createTopMenus();
    void Minimise_Active_Form();
    void placeHomeButton();
    void applySupportInfo();
    void layoutStatusPanels(double outerWidth);
    void layoutMenuPane(double outerWidth, double outerHeight);
    void showLogo(QWidget* pane);
    void cascadeScreens(QWidget* pane);

    QMdiArea* mdiArea_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    controls::StatusBar* statusBar_ = nullptr;
    controls::PictureBox* tbrOptions_ = nullptr;
    controls::ListBox* lstFL_OrgName_ = nullptr;
    controls::ListBox* lstFL_UdName_ = nullptr;
    controls::ListBox* lstUserAccess_ = nullptr;
    QTimer* tmrActive_ = nullptr;
    QString logoFile_;
    QString supportText_; // as read at the last sign-on
    bool laying_ = false;
    bool closed_ = false;
};

namespace shell {

// The layout's arithmetic, in twips.
struct MainScale {
    long screenWidth = 0;
    long screenHeight = 0;
    double scaleX = 1;
    double scaleY = 1;
    double scale = 1;
    double gridColScale = 1;
    double gridRowScale = 1;
};
// The scale factors of a client area (twips) against the design size 10620 x 7455.
MainScale mainScale(double clientWidth, double clientHeight, bool resizeGrid);
// The five status-bar panel widths for an outer window width.
QList<double> statusPanelWidths(double outerWidth);

// The design size every screen was drawn for.
inline constexpr double kDesignWidth = 10620;
inline constexpr double kDesignHeight = 7455;

} // namespace shell
