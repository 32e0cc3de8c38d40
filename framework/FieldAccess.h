#pragma once
// Field access and control states: the user group's rules switching off named controls
// of a form, the colours that show whether a field takes input, the keystroke and
// key-field checks of code fields, the guarded focus change and the sliding panel.

#include <QString>

class QObject;
class QWidget;

// Disables the controls that the user group's rules switch off on this form.
void Apply_Field_Access(QWidget* form);

// The first control of exactly that name on the form: Set_Control_Enabled with style 1.
void Set_Named_Control_Enabled(QWidget* form, const QString& controlName, bool enabled);

// Background by state, then Enabled (Locked). Style 0 or 1 picks the colour of a field
// that takes no input (see FieldAccess.cpp).
void Set_Control_Enabled(QObject* control, bool enabled, int style = 0);
void Set_Control_Locked(QObject* control, bool locked, int style = 0);

// Gives the control the focus when it is visible and enabled.
void Set_Focus(QObject* control);

// True for Backspace, Enter, ",", "." and the digits; otherwise a message and false.
bool Numeric_Key_Only(int keyAscii);

// Upper-cases the box's text, cuts it to `maximum` characters (0: g_nKeyFieldLength,
// written back to the caller) and, in the base language, removes the first character a
// key may not hold.
void Validate_Key_Field(QObject* box, long& maximum);
void Validate_Key_Field(QObject* box, long&& maximum);

// Slides the control open to `width` (twips), or closed for "CLOSE".
void Slide_Panel(QObject* control, const QString& action, double width);

namespace framework {

// Characters a key field may hold: A-Z, 0-9, _ ( ) - / blank &.
bool isKeyFieldChar(QChar c);

// The character a key press types in a box that takes upper case only (user IDs,
// passwords, codes): codes 97 to 255 become their upper-case form where the Western code
// page has one; any other code comes back as it is.
int upperCaseKey(int keyAscii);

} // namespace framework
