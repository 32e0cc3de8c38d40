#pragma once
// How the framework reaches the main window `frmMain` and the menu pane without
// depending on the shell that builds them: the shell registers them here, and the
// framework finds their controls by name.

class QWidget;

QWidget* mainWindowWidget();          // nullptr before start-up (and in most tests)
void setMainWindowWidget(QWidget* window);
QWidget* menuPaneWidget();            // the menu pane `frmMenuLogo`, nullptr until created
void setMenuPaneWidget(QWidget* pane);
