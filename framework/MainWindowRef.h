#pragma once
// How the framework reaches the main window `frmMain` and the menu pane without
// depending on the shell that builds them: the shell registers them here, and the
// framework finds their controls by name. The main window's children have these object
// names: the status bar "StatusBar" (five panels), the tool-bar pane "tbrOptions" with
// the buttons "cmdClear", "cmdDelete", "cmdGet", "cmdPreview", "cmdPrint", "cmdSave",
// "cmdEmail", "cmdHelp", "cmdPostIt" and "cmdBack", the hidden caption lists
// "lstFL_OrgName" and "lstFL_UdName", and the MDI area "mdiArea".

#include <QString>

class QWidget;
namespace controls { class StatusBar; }

QWidget* mainWindowWidget();          // nullptr before start-up (and in most tests)
void setMainWindowWidget(QWidget* window);
QWidget* menuPaneWidget();            // the menu pane `frmMenuLogo`, nullptr until created
void setMenuPaneWidget(QWidget* pane);

// A control of the main window itself by name ("cmdSave", "tbrOptions", "lstFL_OrgName"
// ...), never one of a screen inside its MDI area, which may carry the same name.
QWidget* mainWindowChild(const QString& name);

// The main window's status bar, nullptr when there is none.
controls::StatusBar* mainStatusBar();
// A panel's text (panels count from 1); empty / nothing when there is no such panel.
QString mainPanelText(int panel);
void setMainPanelText(int panel, const QString& text);
