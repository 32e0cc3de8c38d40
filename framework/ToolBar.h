#pragma once
// The main window's tool bar for the active screen: the declaration by letters, the
// buttons' marking and pictures, the function keys, and the one decision whether a
// tool-bar command may run, shared by the buttons and the keys.

#include <QString>

class QWidget;

// Declares the tool bar of a screen: C Clear, D Delete, G Get, V Preview, P Print,
// S Save (undeclared: enabled but marked inactive), E E-mail (undeclared: disabled and
// hidden), H Help, O Notes (undeclared: disabled). Writes the Home Tag and status
// panels 2 and 4 and sends the menu pane to the back.
void Set_Tool_Bar(const QString& formName, const QString& caption, const QString& letters);

// Marks one button active (button face, empty Tag) or inactive (button shadow, Tag
// "NO", the "No" picture). A blank picture takes the button's default.
void Set_Tool_Button(QWidget* button, bool active, const QString& picture = QString());

// F1, F2, F4 to F12: acts on the active screen and answers 0; any other key comes back
// unchanged. With the main window itself active every key answers 0.
int Handle_Function_Key(int keyCode);

namespace framework {

// The member names of the nine tool-bar commands, in the order of their letters
// C D G V P S E H O.
const QStringList& toolBarMembers();

// The default picture of a button by its name ("cmdSave" "Save.gif"); empty for none.
QString defaultToolPicture(const QString& buttonName);

// The folder of the tool-bar pictures: RURidez beside the program, its subfolder of the
// user's language when that exists.
QString toolPictureFolder();

// Whether the main window's tool-bar command `member` ("cmdSave" ...) may run now: its
// button exists, is enabled and was declared by the active screen (Tag not "NO").
// The buttons and the function keys both ask this.
bool toolCommandAllowed(const QString& member);

// Runs `member` on the active screen when toolCommandAllowed; a form without that
// member is left alone. True when the member ran.
bool runToolCommand(const QString& member);

// Home: unloads every loaded form except frmMain and frmMenuLogo when the Home
// button's Tag is not empty. (The button's click also stamps the activity time.)
void pressHome();

// Unloads every loaded screen (framework::Screen) except the menu pane, whatever Home's
// Tag holds. False when one of them refuses to close (it stays, and so do the screens
// after it).
bool unloadScreens();

} // namespace framework
