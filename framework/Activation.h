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
//   in last takes it.
//
// Screens take part through Screen::prepareLoad (watchActivations) and bring themselves
// forward under a DeliberateActivation; the Qt UI services call the modal guard around
// every modal window they show.

class QMdiArea;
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

// The screen the user works in: the one activated last that is still open, shown and
// not minimised, the menu pane excepted; nullptr when there is none.
QWidget* workingScreen();

} // namespace framework
