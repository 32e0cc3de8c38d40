// Procedures of the miscellaneous tools screen's document tools, and the demo's tool
// list: the tools this version runs, granted to the administrators. The list itself is
// parameter_get's "MISCELL_UTILITY_ZEV" form (grids.cpp): a group sees only the tools
// it is granted in user_group_access_control under that name.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

const QString kToolGroup = QStringLiteral("MISCELL_UTILITY_ZEV");

// Every correction leaves a line in the application log: who, when, what, on which document.
void logCorrection(Context& ctx, const QString& what, const QString& document, const QString& detail)
{
    ctx.insert(QStringLiteral("application_log"), {{QStringLiteral("log_kind"), QStringLiteral("CORRECTION")},
                                                   {QStringLiteral("log_number"), 0},
                                                   {QStringLiteral("log_text1"), what + QStringLiteral(" ") + document},
                                                   {QStringLiteral("log_text2"), detail},
                                                   {QStringLiteral("login"), ctx.actingUser()},
                                                   {QStringLiteral("log_time"), ctx.now()}});
}

// sales_order_consignment_no_update (client, order, consignment, user): the order's
// consignment number. A cancelled order takes none; a blank number is refused.
void sales_order_consignment_no_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString order = key(args, 1);
    const QString consignment = key(args, 2);
    const platform::ResultTable rows =
        ctx.query("SELECT status, consignment_no FROM sales_order WHERE client = ?1 AND sales_order = ?2" + ctx.forUpdate(),
                  {client, order});
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 of client %2 does not exist.").arg(order, client));
        return;
    }
    const QString status = rows.rows.first().value(0).toString();
    if (status.compare(QLatin1String("CANCELLED"), Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2.").arg(order, status));
        return;
    }
    if (consignment.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify Consignment Number."));
        return;
    }
    ctx.exec("UPDATE sales_order SET consignment_no = ?3 WHERE client = ?1 AND sales_order = ?2",
             {client, order, consignment});
    logCorrection(ctx, QStringLiteral("Consignment number of sales order"), order,
                  rows.rows.first().value(1).toString() + QStringLiteral(" -> ") + consignment);
    ctx.answerStatus(0, QStringLiteral("Consignment number of sales order %1 updated to %2.").arg(order, consignment));
}

// The tools of this version, in the demo's list, granted to the administrators.
struct DemoTool {
    const char* code;
    const char* description;
};
const DemoTool kDemoTools[] = {
    {"EMAIL_DO_ASN", "Email Delivery Order PreAlert"},
    {"SO_CONNOTE", "Update Sales Order Consignment No"},
};

void demoMiscTools(Context& ctx, const InstallationOptions&)
{
    int seq = 0;
    for (const DemoTool& tool : kDemoTools) {
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (param_group, param_code) DO NOTHING",
                 {kToolGroup, QString::fromLatin1(tool.code), QString::fromLatin1(tool.description), ++seq});
        for (const char* group : {"SYSADMIN", "Default Admin"})
            ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (user_group, param_group, param_code) DO NOTHING",
                     {QString::fromLatin1(group), kToolGroup, QString::fromLatin1(tool.code)});
    }
    const struct {
        const char* title;
        int width;
        const char* align;
    } columns[] = {{"No", 4, "R"}, {"Code", 0, "L"}, {"Tool", 40, "L"}};
    int colNo = 0;
    for (const auto& column : columns)
        ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_name, col_title, col_width, col_align, form_width,"
                 " changed_by, changed_at) VALUES ('UTILITYMISCELMENU', ?1, ?2, ?2, ?3, ?4, 0, 'SYSTEM', ?5)"
                 " ON CONFLICT (grid_key, col_no) DO NOTHING",
                 {++colNo, QString::fromLatin1(column.title), column.width, QString::fromLatin1(column.align),
                  ctx.now()});
}

} // namespace

void registerMiscTools()
{
    registerProcedure(QStringLiteral("sales_order_consignment_no_update"), sales_order_consignment_no_update,
                      Access::Write, actor(4));
    registerInitStep(QStringLiteral("miscellaneous tools"), demoMiscTools);
}

} // namespace server::procedures
