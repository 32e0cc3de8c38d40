// Procedures of the report runner (the report's printer and template, the run history)
// and the data sources of the report files in resources/Reports.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// report_output_printer_get (report): the report's printer text and its template file,
// by report name or by template file name; no row for a report the catalogue lacks.
void report_output_printer_get(Context& ctx, const Args& args)
{
    const QString report = args.text(0).trimmed();
    ctx.answer(ctx.query("SELECT dest_printer, template_name FROM system_report"
                         " WHERE status = 'ACTIVE' AND (report_name = ?1 OR template_name = ?1)"
                         " ORDER BY CASE WHEN report_name = ?1 THEN 0 ELSE 1 END, report_id LIMIT 1",
                         {report}));
}

// report_history_insert (report, printer text, selected printer, user): one row of the
// report history.
void report_history_insert(Context& ctx, const Args& args)
{
    ctx.insert(QStringLiteral("report_history"),
               {{QStringLiteral("report_name"), args.value(0)},
                {QStringLiteral("dest_printer"), args.value(1)},
                {QStringLiteral("selected_printer"), args.value(2)},
                {QStringLiteral("user_id"), args.value(3)},
                {QStringLiteral("run_at"), ctx.now()},
                {QStringLiteral("login"), ctx.login()}});
    ctx.answerStatus(0);
}

// rpt_stock_on_hand (client, warehouse): the stock of a client in a warehouse by zone
// and location; a NULL client or warehouse means all.
void rpt_stock_on_hand(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query(
        "SELECT s.client, c.client_name, s.warehouse, w.description AS warehouse_name,"
        " COALESCE(l.zone, '') AS zone, COALESCE(z.description, '') AS zone_name,"
        " s.location, s.pallet, s.item, p.description, s.lot_no, s.expiry_date,"
        " s.qty, s.uom, s.qty * p.unit_price AS stock_value"
        " FROM stock s"
        " JOIN product p ON p.client = s.client AND p.item = s.item"
        " LEFT JOIN client c ON c.client = s.client"
        " LEFT JOIN warehouse w ON w.warehouse = s.warehouse"
        " LEFT JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location"
        " LEFT JOIN zone z ON z.warehouse = l.warehouse AND z.zone = l.zone"
        " WHERE (?1 IS NULL OR s.client = ?1) AND (?2 IS NULL OR s.warehouse = ?2) AND s.qty <> 0"
        " ORDER BY s.client, s.warehouse, zone, s.location, s.item, s.pallet",
        {args.isNull(0) ? QVariant() : QVariant(args.text(0).trimmed()),
         args.isNull(1) ? QVariant() : QVariant(args.text(1).trimmed())}));
}

// rpt_client_details (client): the client's name and address for a report's heading.
void rpt_client_details(Context& ctx, const Args& args)
{
    ctx.answer(ctx.readByKey(QStringLiteral("client"), {QStringLiteral("client")}, {args.text(0).trimmed()},
                             {QStringLiteral("client"), QStringLiteral("client_name"), QStringLiteral("address1"),
                              QStringLiteral("city"), QStringLiteral("country"), QStringLiteral("contact"),
                              QStringLiteral("phone"), QStringLiteral("email")}));
}

// rpt_sale_order_serial_list (client, sales order, spare): the serials of a sales order
// as the serial maintenance screen lists them ("product_serial_get" with "S"). Until
// the sales orders' procedures are installed it answers their columns without rows.
void rpt_sale_order_serial_list(Context& ctx, const Args& args)
{
    platform::ResultTable serials;
    if (callProcedure(ctx, QStringLiteral("product_serial_get"),
                      {args.text(0).trimmed(), QStringLiteral("S"), args.text(1).trimmed()}, &serials)) {
        ctx.answer(serials);
        return;
    }
    platform::ResultTable empty;
    empty.columns = QStringList{QStringLiteral("item_no"), QStringLiteral("Serial_No"), QStringLiteral("Supplier"),
                                QStringLiteral("receipt_no"), QStringLiteral("receipt_date"), QStringLiteral("Customer"),
                                QStringLiteral("sales_order"), QStringLiteral("delivery_order"),
                                QStringLiteral("delivery_date"), QStringLiteral("works_order"), QStringLiteral("Pallet"),
                                QStringLiteral("Last_Update"), QStringLiteral("maker"), QStringLiteral("serial_required")};
    ctx.answer(empty);
}

void demoReports(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    struct Row { const char* name; const char* type; const char* group; const char* templ; const char* description; };
    const Row rows[] = {
        {"Stock On Hand", "SITE REPORTS", "STOCK", "StockOnHand.rpt",
         "Stock of a client in a warehouse by zone and location, with quantities and values."},
        {"Sales Order Serial List", "SYSTEM REPORTS", "SALES", "SaleOrderSerialList.rpt",
         "The serial numbers recorded against a sales order."},
    };
    for (const Row& r : rows) {
        ctx.insert(QStringLiteral("system_report"),
                   {{QStringLiteral("report_name"), r.name}, {QStringLiteral("report_type"), r.type},
                    {QStringLiteral("report_group"), r.group}, {QStringLiteral("template_name"), r.templ},
                    {QStringLiteral("report_description"), r.description},
                    {QStringLiteral("dest_printer"), QStringLiteral("SYSTEM")},
                    {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")}, {QStringLiteral("changed_at"), now}});
    }
}

} // namespace

void registerReports()
{
    registerProcedure(QStringLiteral("report_output_printer_get"), report_output_printer_get, Access::Read);
    registerProcedure(QStringLiteral("report_history_insert"), report_history_insert);
    registerProcedure(QStringLiteral("rpt_stock_on_hand"), rpt_stock_on_hand, Access::Read);
    registerProcedure(QStringLiteral("rpt_client_details"), rpt_client_details, Access::Read);
    registerProcedure(QStringLiteral("rpt_sale_order_serial_list"), rpt_sale_order_serial_list, Access::Read);
    registerInitStep(QStringLiteral("reports"), demoReports);
}

} // namespace server::procedures
