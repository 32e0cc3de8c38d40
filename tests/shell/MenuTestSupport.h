#pragma once
// What the menu pane's tests share: a main window reduced to what the dispatch reaches
// (status bar, MDI area, tool-bar pane with Home), and stand-in screens registered
// under the real form names, which record what they saw while loading.

#include "controls/CommandButton.h"
#include "controls/PictureBox.h"
#include "controls/StatusBar.h"
#include "controls/Tag.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>

namespace menutest {

inline void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class MainWindowStandIn : public QMainWindow {
public:
    MainWindowStandIn()
    {
        setObjectName(QStringLiteral("frmMain"));
        auto* area = new QMdiArea(this);
        area->setObjectName(QStringLiteral("mdiArea"));
        setCentralWidget(area);
        auto* toolBar = new controls::PictureBox(this);
        toolBar->setObjectName(QStringLiteral("tbrOptions"));
        toolBar->setVisible(false);
        home = new controls::CommandButton(toolBar);
        home->setObjectName(QStringLiteral("cmdBack"));
        auto* bar = new controls::StatusBar(this);
        bar->setObjectName(QStringLiteral("StatusBar"));
        while (bar->Panels().Count() < 5)
            bar->Panels().Add();
        setStatusBar(bar);
        resize(1000, 700);
        setMainWindowWidget(this);
        forms::trackForm(this);
        show();
    }
    ~MainWindowStandIn() override { setMainWindowWidget(nullptr); }

    controls::CommandButton* home = nullptr;
};

// A screen of any form name. It keeps what the dispatch gave it by the time it loaded.
class StandInScreen : public framework::Screen {
public:
    explicit StandInScreen(const QString& formName) : Screen(formName, 3000, 2000) {}

    QString tagAtLoad;
    QString panel2AtLoad;

protected:
    void loadScreen() override
    {
        tagAtLoad = Tag();
        panel2AtLoad = mainPanelText(2);
    }
};

class StandInDialog : public framework::Dialog {
public:
    explicit StandInDialog(const QString& formName) : Dialog(formName, 3000, 2000) {}
};

inline void registerStandIn(const QString& formName)
{
    forms::registerForm(formName, [formName] { return new StandInScreen(formName); });
}

// Loaded forms of a name, in load order (unloaded ones left out).
inline QList<StandInScreen*> openScreens(const QString& formName)
{
    QList<StandInScreen*> out;
    for (QWidget* w : framework::loadedForms())
        if (w->objectName() == formName)
            if (auto* s = dynamic_cast<StandInScreen*>(w))
                out << s;
    return out;
}

// The keys of a tree's nodes, in the order they were added.
inline QStringList nodeKeys(const controls::TreeView* tree)
{
    QStringList keys;
    for (int i = 1; i <= tree->Nodes().Count(); ++i)
        keys << tree->Nodes().Item(i)->Key();
    return keys;
}

// What the tree offers when nobody is signed on: signing on again, or leaving.
inline const QStringList kSessionOptions = {"SYSTEM", "SYSTEMSESSION", "SYS~mnuLogin", "SYS~mnuExit"};

} // namespace menutest
