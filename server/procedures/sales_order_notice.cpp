// The documents a customer receives of a sales order besides the order itself: the demo
// customer's delivery advance shipping notice (the procedure its customer parameter
// DELIVERY_ASN_SP names), the customer tag's data, and the system templates of the tag and
// of the cancelled-order alert.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/SalesOrders.h"

namespace server::procedures {

namespace {

// delivery_asn_demo (user, client, order): the notice's rows, one per line of the order:
// order, customer's reference, line, item, description, unit, quantity, lot.
void delivery_asn_demo(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT h.sales_order, COALESCE(h.customer_ref, '') AS customer_ref, l.line_no, l.item_no,"
        " COALESCE(p.description, '') AS description,"
        " CASE WHEN l.input_qty IS NULL THEN l.whole_uom ELSE l.input_uom END AS uom,"
        " CASE WHEN l.input_qty IS NULL THEN l.whole_qty ELSE l.input_qty END AS qty, COALESCE(l.lot_no, '') AS lot_no"
        " FROM sales_order h JOIN sales_order_line l ON l.client = h.client AND l.sales_order = h.sales_order"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE h.client = ?1 AND h.sales_order = ?2 ORDER BY l.line_no",
        {key(args, 1), key(args, 2)});
}

// rpt_customer_tag (client, order): the tag's one row: the order, its customer and
// delivery address, its lines and quantity.
void rpt_customer_tag(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT h.sales_order, h.customer AS Customer, h.customer_name, h.customer_ref, h.delivery_date,"
        " h.dlvr_to, h.dlvr_street, h.dlvr_town, h.dlvr_postcode, h.dlvr_country,"
        " (SELECT COUNT(*) FROM sales_order_line l WHERE l.client = h.client AND l.sales_order = h.sales_order) AS lines,"
        " (SELECT COALESCE(SUM(l.qty_base), 0) FROM sales_order_line l WHERE l.client = h.client"
        "  AND l.sales_order = h.sales_order) AS total_qty"
        " FROM sales_order h WHERE h.client = ?1 AND h.sales_order = ?2",
        {key(args, 0), key(args, 1)});
}

// DEMO's customers CUST01 and CUST02 take their delivery notice named ASN and the invoice
// or order number, CUST01's as CSV mailed to its own address, CUST02's as a workbook.
void demoSalesOrderNotice(Context& ctx, const InstallationOptions&)
{
    addRowsIfMissing(ctx, QStringLiteral("client_parameter"), {"client", "customer", "param_group", "param_code"},
                     {"client", "customer", "param_group", "param_code", "param_desc", "param_value"},
                     {{"DEMO", "CUST01", "CUSTOMER_PARAMETER", "DELIVERY_ASN_SP", "Delivery ASN procedure",
                       "delivery_asn_demo"},
                      {"DEMO", "CUST01", "CUSTOMER_PARAMETER", "DELIVERY_ASN_PREFIX", "Delivery ASN file prefix", "ASN"},
                      {"DEMO", "CUST01", "CUSTOMER_PARAMETER", "DELIVERY_ASN_FILETYPE",
                       "Delivery ASN file type (CSV, XLS, XLSX, TXT)", "CSV"},
                      {"DEMO", "CUST02", "CUSTOMER_PARAMETER", "DELIVERY_ASN_SP", "Delivery ASN procedure",
                       "delivery_asn_demo"},
                      {"DEMO", "CUST02", "CUSTOMER_PARAMETER", "DELIVERY_ASN_PREFIX", "Delivery ASN file prefix", "ASN"},
                      {"DEMO", "CUST02", "CUSTOMER_PARAMETER", "DELIVERY_ASN_FILETYPE",
                       "Delivery ASN file type (CSV, XLS, XLSX, TXT)", "XLSX"}});
    ctx.exec("UPDATE customer SET email = 'receiving@cust01.example' WHERE client = 'DEMO' AND customer = 'CUST01'"
             " AND COALESCE(email, '') = ''");
    const QDateTime stamp = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"REPORT_TEMPLATE_TAG", "SYSTEM REPORTS", "SALES", "Customer Tag.rpt",
                       "The customer's tag of a sales order.", "SYSTEM", "SYSTEM", stamp},
                      {"SYSRPT - SO_CANCELLED_ALERT", "SYSTEM REPORTS", "SALES", "SO Cancelled Alert.rpt",
                       "A sales order cancelled, with its lines.", "SYSTEM", "SYSTEM", stamp}});
}

} // namespace

void registerSalesOrderNotice()
{
    registerProcedure(QStringLiteral("delivery_asn_demo"), delivery_asn_demo, Access::Read, actor(1));
    registerProcedure(QStringLiteral("rpt_customer_tag"), rpt_customer_tag, Access::Read, signedOn());
    registerInitStep(QStringLiteral("sales-order notices"), demoSalesOrderNotice);
}

} // namespace server::procedures
