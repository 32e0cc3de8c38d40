#pragma once
// Small queries around the signed-on user (profile, group, parameters, the users signed
// on), the checks of the sign-on (program version, the database's disk space), the access
// check before saving, and the converters between check-box values and the "Y"/"N" flags
// the database stores. The user is always g_oLogin->User_ID().

#include <QString>

// The access level of a user group: 10 without a row; a level of 0 (or blank) gives 50
// for the group "Default Admin" and 10 for any other. Failures are passed over.
long Get_Group_Access_Level(const QString& group);
// The group's name; empty without a row. Failures are passed over.
QString Get_Group_Name(const QString& group);
// The language's description; empty without a row. Failures are passed over.
QString Get_Language_Description(const QString& language);
// The signed-on user's name (whatever `userId` says); `userId` itself without a profile.
QString Get_User_Name(const QString& userId);
// The signed-on user's warehouse; empty without a profile.
QString Get_User_Warehouse();
// One parameter of the signed-on user ("LAST_CLIENT_ACCESSED" ...); empty without a row.
// Failures are passed over.
QString Get_User_Parameter(const QString& code);
// The number of users signed on now, never less than 1.
long Get_Current_User_Count();
// True when the signed-on user may work on the entity (kind "CLIENT", the client, the
// customer or empty); a refusal shows the server's message.
bool Authorise_User_Access_Entity(const QString& kind, const QString& code, const QString& subCode);
// Warns when the server reports the database's disk short of space.
void Check_Database_Disk_Space();
// True when the program's version matches the database's, or when the user chooses OK
// to go on with a mismatched one.
bool Check_Program_Version();
// The profile's scaling switch of `kind` ("RESIZE_FORM", "RESIZE_GRID", "RESIZE_MENU");
// on the way it switches form and grid scaling on for the user, takes the user's
// tool-bar colour and, with grid scaling on, the grid factors. Empty without a profile
// (nothing then changes).
QString Get_User_Resize_Setting(const QString& kind);

// Check-box values (1 checked, 0 unchecked, 2 greyed) and database flags.
int Is_Y(const QString& text);
int Is_Y_Or_1(const QString& text);
QString Check_To_YN(int value);
bool Not_Blank(const QString& text);

namespace framework {

// The program's version as the database records it: major "." minor "." comments.
QString programVersionText();

} // namespace framework
