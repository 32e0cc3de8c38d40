#pragma once
// The life every screen shares: placing it and applying its field rules when it loads,
// opening the screen of a menu option (or bringing it forward), the screen log on the
// server, closing, and blocking input while a screen is busy.

#include <QString>

namespace controls {
class CommandButton;
}

class QWidget;

// Stamps the Home button with the form's handle, optionally takes status-bar panel 2 as
// the caption, positions the form ("CENTRE", "LEFT", "CORNER", any letter case; any
// other text leaves it) and applies field access (except to "frmMessage").
void Setup_Screen(QWidget* form, const QString& position, bool takeCaption);

// Brings an open form of the same name forward in normal state; otherwise captions the
// form from "menu_option_get" (else `caption`, else the key), writes panel 2, shows the
// tool bar, stamps the activity time and shows the form.
void Show_Menu_Form(QWidget* form, const QString& menuKey, const QString& caption);

// Walks the open forms as five screens' unload handling asks; changes nothing.
void Find_Open_Menu_Form(QWidget* form);

// Unloads the form under the busy pointer.
void Close_Screen(QWidget* form);

// Records a screen's opening (empty close time) or closing on the server.
void Log_Screen_Access(const QString& caption, const QString& openTime, const QString& closeTime);

// Enables or disables the main window and the form together, with the busy pointer
// while disabled.
void Enable_Screen(QWidget* form, bool enabled);

namespace framework {

// CENTRE's offset along one side: (outer − form) rounded half to even, then halved
// toward zero.
long centredOffset(double outerTwips, double formTwips);

// The decimal text Setup_Screen writes into the Home button's Tag for a form.
QString formHandleText(const QWidget* form);

// What a menu option or a drill-down whose screen this build does not have says:
// "This menu option is not available in this version." with the description (the key
// when blank) and the key, under the normal pointer.
void menuOptionNotAvailable(const QString& menuKey, const QString& description);

// A button of work this build does not have: its click says so by the button's caption
// (`showNotAvailable`, framework/Messages.h).
void notAvailableOnClick(controls::CommandButton* button);
// A dialog this build does not have: "This dialog is not available." with the function
// that opens it, named as the button or menu calls it.
void dialogNotAvailable(const QString& function);

} // namespace framework
