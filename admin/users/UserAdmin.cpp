/*
 * Builds stored-procedure call text from converted arguments and tells who is signed on and at
 * what level; without a login object the user is empty and the level is 0.
 */
#include "admin/users/UserAdmin.h"

#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"

namespace admin {

QString callText(const QString& procedure, const QStringList& arguments)
{
    return procedure + u' ' + arguments.join(QStringLiteral(", "));
}

QString textArg(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

QString numberArg(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

bool signedOnAsSupportUser()
{
    // The comparison is exact, capitals included.
    return signedOnUser() == QLatin1String(kSupportUser);
}

QString signedOnUser()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

long signedOnLevel()
{
    return g_oLogin ? g_oLogin->AccessLvl() : 0;
}

} // namespace admin
