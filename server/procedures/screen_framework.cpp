// Procedures of the screen framework: configuration entries, field access, screen log,
// menu options.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// One configuration entry: its value with a status row's columns; no row when the code
// does not exist.
void get_system_config(Context& ctx, const Args& args)
{
    const platform::ResultTable rows =
        ctx.query("SELECT cfg_value FROM system_config WHERE cfg_code = ?1", {args.text(0).trimmed()});
    if (rows.rows.isEmpty()) {
        ctx.answer({{"cfg_value", "sqlstatus", "sqlmsg", "sqlmsg2"}, {}});
        return;
    }
    ctx.answerRow({{"cfg_value", rows.rows.first().value(0)}, {"sqlstatus", 0}, {"sqlmsg", QString()},
                   {"sqlmsg2", QString()}});
}

void upd_config(Context& ctx, const Args& args)
{
    const QString code = args.text(0).trimmed();
    if (code.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Configuration code is required."));
        return;
    }
    ctx.upsert("system_config", {"cfg_code"},
               {{"cfg_code", code}, {"cfg_description", args.value(1)}, {"cfg_value", args.value(2)},
                {"changed_by", ctx.login()}, {"changed_at", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Configuration saved."));
}

} // namespace

void registerScreenFramework()
{
    registerProcedure(QStringLiteral("get_system_config"), get_system_config, Access::Read);
    registerProcedure(QStringLiteral("upd_config"), upd_config);
}

} // namespace server::procedures
