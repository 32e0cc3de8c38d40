#pragma once
// The main window `frmMain`: the MDI parent of every screen, with the tool-bar pane
// `tbrOptions` and its buttons, the five-panel status bar and the hidden caption
// dictionary lists. This holds what the shared framework works on; start-up, sign-on,
// the top-level menus, the idle timer and the layout complete it.

#include <QMainWindow>

class QMdiArea;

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

    // The menu pane's one instance, created and shown on first use.
    QWidget* menuPane();

protected:
    // A click on one of the nine command buttons: stamps the activity time and runs the
    // active screen's member of the button's name unless the button is marked "NO".
    virtual void toolButton_Click(const QString& member);
    // Home: stamps the activity time; with a non-empty Tag unloads every form but the
    // main window and the menu pane.
    virtual void cmdBack_Click();

    void resizeEvent(QResizeEvent* event) override;

private:
    void placeHomeButton();

    QMdiArea* mdiArea_ = nullptr;
    controls::StatusBar* statusBar_ = nullptr;
    controls::PictureBox* tbrOptions_ = nullptr;
    controls::ListBox* lstFL_OrgName_ = nullptr;
    controls::ListBox* lstFL_UdName_ = nullptr;
};
