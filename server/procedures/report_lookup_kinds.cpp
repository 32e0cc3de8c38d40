// The look-up kinds the report parameters open that no screen had before, served by
// "frmPopupHelp_grid_get" (argument 0 the kind, 1 to 15 the search values as the reports
// menu fills them). Documents of subsystems this server does not keep yet (receipts)
// answer their columns without rows; BILLREF is the billing's.

#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;

// "MOVEMENT": 1 code pattern. The movement types, parameter group "MOVEMENT".
void popupMovement(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT param_code AS Movement, param_desc AS Description FROM parameter"
                                " WHERE param_group = 'MOVEMENT' AND status = 'ACTIVE'"
                                " AND (?1 IS NULL OR param_code LIKE ?1) ORDER BY sort_seq, param_code",
                                {prefixPattern(args, 1)})));
}

// "WORK ORDER": 1 works-order pattern.
void popupWorkOrder(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT wo_no AS Works_Order, client AS Client, task_desc AS Description,"
                                " status AS Status FROM wo_stock_movement"
                                " WHERE ?1 IS NULL OR wo_no LIKE ?1 ORDER BY wo_no",
                                {prefixPattern(args, 1)})));
}

// "OPERATOR": 1 user pattern. The active users.
void popupOperator(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT user_id AS Operator, user_name AS Name, user_group AS User_Group"
                                " FROM app_user WHERE status = 'ACTIVE' AND (?1 IS NULL OR user_id LIKE ?1)"
                                " ORDER BY user_id",
                                {prefixPattern(args, 1)})));
}

// "ACTIVITY": 1 activity pattern. The value-added activities of every client.
void popupActivity(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT activity AS Activity, min(description) AS Description"
                                " FROM value_add_activity WHERE status = 'ACTIVE'"
                                " AND (?1 IS NULL OR activity LIKE ?1) GROUP BY activity ORDER BY activity",
                                {prefixPattern(args, 1)})));
}

// "PALLET FROM", "PALLET TO", "PALLET NO": 1 client, 2 warehouse, 3 pallet pattern as
// typed. The pallets in stock, as shown: the one picked goes into the parameter box as the
// user knows it, and the report sources take a pallet so.
void popupPallet(Context& ctx, const Args& args)
{
    ResultTable rows = ctx.query("SELECT pallet AS Pallet, location AS Location, warehouse AS Warehouse,"
                                 " count(*) AS Lines, sum(qty) AS Qty FROM stock"
                                 " WHERE pallet IS NOT NULL AND pallet <> '' AND qty <> 0"
                                 " AND (?1 IS NULL OR client = ?1) AND (?2 IS NULL OR warehouse = ?2)"
                                 " AND (?3 IS NULL OR pallet LIKE ?3)"
                                 " GROUP BY pallet, location, warehouse ORDER BY pallet",
                                 {keyOrNull(args, 1), keyOrNull(args, 2), prefixPattern(args, 3)});
    showPalletColumn(rows, QStringLiteral("Pallet"));
    ctx.answer(capped(rows));
}

// "FYR": 1 company (blank: every company), 2 code pattern. The financial years (the
// accounts set-up's), newest first, in the columns of the set-up's year grid.
void popupFinancialYear(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT fy_code AS Fin_Year, start_date AS Start_Date, end_date AS End_Date,"
                                " status AS Status, company AS Company FROM acc_financial_year"
                                " WHERE (?1 IS NULL OR company = ?1) AND (?2 IS NULL OR fy_code LIKE ?2)"
                                " ORDER BY start_date DESC, company",
                                {keyOrNull(args, 1), prefixPattern(args, 2)},
                                {{QStringLiteral("Start_Date"), ValueKind::Date},
                                 {QStringLiteral("End_Date"), ValueKind::Date}})));
}

} // namespace

void registerReportLookupKinds()
{
    registerPopupHelpKind(QStringLiteral("MOVEMENT"), popupMovement);
    registerPopupHelpKind(QStringLiteral("WORK ORDER"), popupWorkOrder);
    registerPopupHelpKind(QStringLiteral("OPERATOR"), popupOperator);
    registerPopupHelpKind(QStringLiteral("ACTIVITY"), popupActivity);
    for (const char* kind : {"PALLET FROM", "PALLET TO", "PALLET NO"})
        registerPopupHelpKind(QString::fromLatin1(kind), popupPallet);
    // "RECEIPT" is the receiving's (receiving.cpp). 1 client, 2 pattern: kept by subsystems not built yet.
    registerPopupHelpKind(QStringLiteral("FYR"), popupFinancialYear);
}

} // namespace server::procedures
