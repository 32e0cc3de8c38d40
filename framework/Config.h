#pragma once
// System configuration entries: single values read from the server when they are needed
// (the whole set is read once at start-up by the sign-on).

#include <QString>
#include <QVariant>

// The entry's value as text; the empty text when there is none.
QString Get_System_Config(const QString& code);
// The entry's value converted to the kind of `defaultValue` (whole numbers rounded half
// to even, decimals, dates; any other kind the text itself); the default when there is
// no entry; the empty text when the server answers an error status.
QVariant Get_System_Config_Value(const QString& code, const QVariant& defaultValue);
// Stores an entry; only an error status is shown.
void Update_Config(const QString& code, const QString& description, const QString& value);
