// Statements and procedures of the sign-on and the main window.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

#include <QLocale>

namespace server::procedures {

namespace {

// The check connection's date query: the server's date as "01 Jun 2014".
void server_date(Context& ctx, const Args&)
{
    ctx.answerRow({{QStringLiteral("server_date"),
                    QLocale::c().toString(ctx.now().date(), QStringLiteral("dd MMM yyyy"))}});
}

} // namespace

void registerShell()
{
    registerStatement(QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date"),
                      server_date);
}

} // namespace server::procedures
