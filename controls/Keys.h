#pragma once
// Key codes as the screens compare them (KeyDown/KeyUp), the Shift mask, and the two
// keystrokes routines send: Tab to move on after a look-up, and Alt+Down (F2) to open
// a combo box's list.

#include <Qt>

class QWidget;

namespace controls {

enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyClear = 12,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyNumpad0 = 96,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF3 = 114,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF6 = 117,
    vbKeyF7 = 118,
    vbKeyF8 = 119,
    vbKeyF9 = 120,
    vbKeyF10 = 121,
    vbKeyF11 = 122,
    vbKeyF12 = 123,
};

// Shift argument of KeyDown/KeyUp: a sum of these.
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The key code of a Qt key (0 for keys without one).
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The Qt key of a key code (Qt::Key_unknown for none).
int qtKey(int vbKeyCode);
int vbShift(Qt::KeyboardModifiers modifiers);

// Moves the focus to the next (or previous) control in tab order within the form of
// `from` (the focused widget when null), as a Tab keystroke would. False when there
// is nowhere to go.
bool sendTab(QWidget* from = nullptr, bool backwards = false);

// Opens the list of a combo box (`widget` or the control it belongs to; the focused
// widget when null). False when it is no combo box, or a locked or disabled one.
bool openComboList(QWidget* widget = nullptr);

} // namespace controls
