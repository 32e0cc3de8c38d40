#pragma once
// The one activation rule of the main window, which every screen, box and dialog follows:
//
// - When a box, look-up, pop-up, preview or dialog closes, the window that opened it is
//   active and in front again: for a screen, its MDI sub-window is the active one and
//   stands in front, and the focus is where it was when the box opened, unless the
//   opener's code has put it elsewhere since.
// - The menu pane comes in front of a working screen only when the user chooses it (a
//   click on it, the keys that switch windows) or code brings it forward (the menu bar,
//   Home, a screen's own ZOrder). When the window system hands the main window the focus
//   back and the focus would fall to the menu pane by itself, the screen the user worked
//   in last takes it, and the pane goes back behind every open screen.
// - Minimised screens stay in view above the pane; a key typed while the pane stands in
//   front goes to the pane, never to a screen behind it, unless the user has made a
//   minimised screen the active one (its title bar clicked): its keys are its own;
//   Ctrl+F4 closes the active screen (never the pane).
//
// Screens take part through Screen::prepareLoad (watchActivations) and bring themselves
// forward under a DeliberateActivation; the Qt UI services call the modal guard around
// every modal window they show.

#include <functional>

class QMdiArea;
class QObject;
class QWidget;

namespace framework {

// Installs the rule once (the event watch and the modal guard of the UI services).
void installActivationRule();

// Activations of the area's sub-windows go through the rule, which runs the screen's
// activation (Screen::activate) for every one it lets stand. Once per area.
void watchActivations(QMdiArea* area);

// While one lives, activations are the code's own choice and always stand.
class DeliberateActivation {
public:
    DeliberateActivation();
    ~DeliberateActivation();
    DeliberateActivation(const DeliberateActivation&) = delete;
    DeliberateActivation& operator=(const DeliberateActivation&) = delete;
};

// A choice in the menu pane (a node clicked or entered) has ended. When it left a
// screen in front, the second press of a double-click on that node does not bring the
// pane back over it.
void menuChoiceEnded();

// Runs `work` once the mouse button the user holds down has come up again and its click
// has been delivered; at once when no button is down. A box that a focus rule would open
// between the press and the release of a click takes the release, and the click is lost:
// a rule that leaves a box and has something to say says it here. Nothing runs when
// `context` has gone meanwhile.
void afterTheClick(QObject* context, std::function<void()> work);

// The screen the user works in: the one activated last that is still open, shown and
// not minimised, the menu pane excepted; nullptr when there is none.
QWidget* workingScreen();

} // namespace framework
