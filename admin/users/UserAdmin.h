#pragma once
// What the user group and user profile screens share: the call-text arguments, the
// support user and the level rule of the signed-on user.

#include <QString>
#include <QStringList>

namespace admin {

// The built-in support user, who may create and amend groups of every level.
inline constexpr const char* kSupportUser = "TORVEKA1";

// The refusal of a change to a group above the signed-on user's level.
inline constexpr const char* kHigherLevelMessage =
    "You are not allowed to create or amend group of higher access level";

// A stored-procedure call: the name, a blank, then the arguments (each made by Sql_Value)
// joined by ", ".
QString callText(const QString& procedure, const QStringList& arguments);
// Sql_Value of a text ("C") and of a number ("N").
QString textArg(const QString& value);
QString numberArg(const QString& value);

bool signedOnAsSupportUser();
// The signed-on user's ID and access level.
QString signedOnUser();
long signedOnLevel();

} // namespace admin
