// Procedures of the framework's mail, report templates, alerts and pictures: the e-mail
// queue, the composed document e-mails, addresses of parties and staff, client and
// system report templates, the procedures behind reference codes, the print queue, the
// alert queries, and the pictures stored in the logo columns.

#include "server/BoundStatement.h"
#include "server/Installation.h"
#include "platform/Mail.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>
#include <tuple>

namespace server::procedures {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return plain.match(name).hasMatch();
}

platform::ResultTable emptyTable(const QStringList& columns)
{
    platform::ResultTable table;
    table.columns = columns;
    return table;
}

// The columns every composing procedure answers (the document e-mails read them by name).
const QStringList& mailColumns()
{
    static const QStringList columns{QStringLiteral("send_to"), QStringLiteral("email_subject"),
                                     QStringLiteral("upp_section"), QStringLiteral("low_section"),
                                     QStringLiteral("detail"), QStringLiteral("item_description"),
                                     QStringLiteral("doc_attach")};
    return columns;
}

// email_queue_ins (user, procedure, client, key 1, key 2, key 3, attachment, key 4): one
// mail for the server's sender. The procedure is run by name later, so it must be one.
void email_queue_ins(Context& ctx, const Args& args)
{
    const QString procedure = key(args, 1);
    if (!isPlainName(procedure))
        ctx.raise(QStringLiteral("The e-mail procedure \"%1\" is not a procedure name.").arg(procedure));
    ctx.insert(QStringLiteral("email_queue"),
               {{QStringLiteral("user_id"), keyOrNull(args, 0)},
                {QStringLiteral("procedure_name"), procedure},
                {QStringLiteral("client"), keyOrNull(args, 2)},
                {QStringLiteral("first_key"), args.value(3)},
                {QStringLiteral("second_key"), args.value(4)},
                {QStringLiteral("third_key"), args.value(5)},
                {QStringLiteral("attachment"), args.value(6)},
                {QStringLiteral("fourth_key"), args.value(7)},
                {QStringLiteral("status"), QStringLiteral("PENDING")},
                {QStringLiteral("queued_at"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("E-mail queued."));
}

// email_receipt_advice_get (client, receipt, user): the demo installation's receipt
// advice, named by the demo client's EMAIL_RECEIPT_PROCEDURE. The header comes from the
// client and the user; the receipt's lines join it once the receipts are kept here, until
// then one row carries the header alone.
void email_receipt_advice_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const platform::ResultTable party =
        ctx.query("SELECT c.client_name, c.contact, c.email, u.user_name FROM client c"
                  " LEFT JOIN app_user u ON u.user_id = ?2 WHERE c.client = ?1",
                  {client, key(args, 2)});
    platform::ResultTable mail = emptyTable(mailColumns());
    if (party.rows.isEmpty() || receipt.isEmpty()) {
        ctx.answer(mail);
        return;
    }
    const QVariantList& row = party.rows.first();
    const QString contact = row.value(1).toString().trimmed();
    const QString sender = row.value(3).toString().trimmed();
    mail.rows.append({row.value(2), QStringLiteral("Goods Receipt Advice %1 - %2").arg(receipt, row.value(0).toString()),
                      QStringLiteral("Dear %1,").arg(contact.isEmpty() ? QStringLiteral("Sir or Madam") : contact) + kCrLf
                          + kCrLf + QStringLiteral("The goods of receipt %1 have been received into our warehouse.").arg(receipt)
                          + kCrLf + kCrLf,
                      QStringLiteral("Best regards,") + kCrLf + (sender.isEmpty() ? key(args, 2) : sender),
                      QString(), QString(), QVariant()});
    ctx.answer(mail);
}

// email_delivery_asn_get (client, customer, delivery order, user): the delivery advice
// of a delivery order to the customer's address, one row per line it carries, with the
// PDF copies its sales order last recorded as the attachment list. No rows when the
// delivery order is not known or the customer has no address.
void email_delivery_asn_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString delivery = key(args, 2);
    const platform::ResultTable head =
        ctx.query("SELECT u.email, u.customer_name, u.contact, d.sales_order, d.delivery_date, s.customer_ref,"
                  " s.ext_doc_attach, c.client_name, a.user_name FROM delivery_order d"
                  " JOIN customer u ON u.client = d.client AND u.customer = d.customer"
                  " LEFT JOIN sales_order s ON s.client = d.client AND s.sales_order = d.sales_order"
                  " LEFT JOIN client c ON c.client = d.client LEFT JOIN app_user a ON a.user_id = ?3"
                  " WHERE d.client = ?1 AND d.delivery_order = ?2",
                  {client, delivery, key(args, 3)});
    platform::ResultTable mail = emptyTable(mailColumns());
    if (head.rows.isEmpty() || head.rows.first().value(0).toString().trimmed().isEmpty()) {
        ctx.answer(mail);
        return;
    }
    const QVariantList& h = head.rows.first();
    const QString contact = h.value(2).toString().trimmed();
    const QString sender = h.value(8).toString().trimmed();
    const QString subject = QStringLiteral("Delivery Advice %1 - %2").arg(delivery, h.value(7).toString());
    const QString upper = QStringLiteral("Dear %1,").arg(contact.isEmpty() ? h.value(1).toString() : contact) + kCrLf
                          + kCrLf
                          + QStringLiteral("Delivery order %1 of your order %2 is on its way.")
                                .arg(delivery, h.value(5).toString().isEmpty() ? h.value(3).toString()
                                                                                : h.value(5).toString())
                          + kCrLf + kCrLf;
    const QString lower = kCrLf + QStringLiteral("Best regards,") + kCrLf + (sender.isEmpty() ? key(args, 3) : sender);
    const platform::ResultTable lines =
        ctx.query("SELECT l.item_no, p.description, l.qty FROM delivery_order_line l"
                  " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
                  " WHERE l.client = ?1 AND l.delivery_order = ?2 ORDER BY l.line_no",
                  {client, delivery});
    QList<QVariantList> details;
    for (const QVariantList& l : lines.rows)
        details.append({QStringLiteral("%1  x %2").arg(l.value(0).toString(), l.value(2).toString()), l.value(1)});
    if (details.isEmpty())
        details.append({QString(), QString()});
    for (const QVariantList& d : details)
        mail.rows.append({h.value(0), subject, upper, lower, d.value(0), d.value(1), h.value(6)});
    ctx.answer(mail);
}

// email_address_get (client, customer, purpose): a party's address for a purpose (the
// client's EMAIL_ADDRESS parameter of that code, the customer's own before the client's),
// or with no purpose the customer's, else the client's own address.
void email_address_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString purpose = key(args, 2);
    if (!purpose.isEmpty()) {
        ctx.answerQuery("SELECT param_value AS email FROM client_parameter"
                        " WHERE client = ?1 AND customer IN (?2, '') AND param_group = 'EMAIL_ADDRESS'"
                        " AND param_code = ?3 AND COALESCE(param_value, '') <> ''"
                        " ORDER BY CASE WHEN customer = '' THEN 1 ELSE 0 END LIMIT 1",
                        {client, customer, purpose});
    } else if (!customer.isEmpty()) {
        ctx.answerQuery("SELECT email FROM customer WHERE client = ?1 AND customer = ?2", {client, customer});
    } else {
        ctx.answerQuery("SELECT email FROM client WHERE client = ?1", {client});
    }
}

// employee_master_field_get, by its count of arguments:
// () the service staff list: `employee_code`, `employee_name`, `job_title`,
//    `department`, `district`, `Status`, every employee in code order;
// (company) the company's employees, `employee_code`, `nric`, `employee_name`, in code
//    order;
// (company or '', employee or user) the staff record of an employee, found by the user ID
//    it is linked to or by its own code, with the employee screen's columns and the
//    service staff's (`district`, `block_no`, `unit_no`; names are read without regard
//    to letter case, so `status` serves as `Status`);
// ('', department, status) the department's technicians in that status, in code order:
//    `district` and `personnel_code` (the employee code a job's technician holds before
//    its TAB), with `employee_code` and `employee_name`.
void employee_master_field_get(Context& ctx, const Args& args)
{
    if (args.count() == 3) {
        ctx.answerQuery("SELECT district, employee_code AS personnel_code, employee_code, employee_name"
                        " FROM employee WHERE department = ?1 AND (?2 IS NULL OR status = ?2)"
                        " ORDER BY employee_code",
                        {key(args, 1), keyOrNull(args, 2)});
        return;
    }
    if (args.count() == 0) {
        ctx.answerQuery("SELECT employee_code, employee_name, job_title, department, district, status AS Status"
                        " FROM employee ORDER BY employee_code");
        return;
    }
    if (args.count() == 1) {
        ctx.answerQuery("SELECT employee_code, nric, employee_name FROM employee WHERE company = ?1"
                        " ORDER BY employee_code",
                        {key(args, 0)});
        return;
    }
    ctx.answerQuery("SELECT employee_code, employee_name, user_id, company, department, job_title, email,"
                    " phone_office, phone_mobile, fax, status, nric, street AS Street,"
                    " building AS Building, street3 AS Street3, town AS Town, state AS State,"
                    " country AS Country, post_code, phone_home, birth_date, remark AS Remark, job_type,"
                    " pay_rate, pay_period, pay_term, commence_date, exempt, tax_withholding, benefits,"
                    " payroll_deduction, district, block_no, unit_no FROM employee"
                    " WHERE (user_id = ?1 OR employee_code = ?1) AND (?2 IS NULL OR company = ?2)"
                    " ORDER BY CASE WHEN user_id = ?1 THEN 0 ELSE 1 END LIMIT 1",
                    {key(args, 1), keyOrNull(args, 0)});
}

// report_template_get (client, report code, customer): the client's template for the
// customer, else the client's own.
void report_template_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT template_name, customer FROM client_report_template"
                    " WHERE client = ?1 AND report_code = ?2 AND customer IN (?3, '')"
                    " ORDER BY CASE WHEN customer = '' THEN 1 ELSE 0 END LIMIT 1",
                    {key(args, 0), key(args, 1), key(args, 2)});
}

// get_menu_report (report type, report name): the template of a catalogue report.
void get_menu_report(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT report_name, template_name, dest_printer FROM system_report"
                    " WHERE report_type = ?1 AND report_name = ?2 AND status = 'ACTIVE'",
                    {key(args, 0), key(args, 1)});
}

// get_report_procedure (group [, code]): the procedures of a group, or of the codes a
// code (a pattern when it holds "%") names.
void get_report_procedure(Context& ctx, const Args& args)
{
    const QString code = key(args, 1);
    if (code.isEmpty()) {
        ctx.answerQuery("SELECT ref_code AS Ref_Code, ref_name, ref_object FROM report_procedure"
                        " WHERE ref_group = ?1 ORDER BY ref_code",
                        {key(args, 0)});
    } else if (code.contains(u'%')) {
        ctx.answerQuery("SELECT ref_code AS Ref_Code, ref_name, ref_object FROM report_procedure"
                        " WHERE ref_group = ?1 AND ref_code LIKE ?2 ORDER BY ref_code",
                        {key(args, 0), code});
    } else {
        ctx.answerQuery("SELECT ref_code AS Ref_Code, ref_name, ref_object FROM report_procedure"
                        " WHERE ref_group = ?1 AND ref_code = ?2",
                        {key(args, 0), code});
    }
}

// print_queue_update (template, parameters 1 to 8, printer): one report run for the
// print server.
void print_queue_update(Context& ctx, const Args& args)
{
    Columns row{{QStringLiteral("template_name"), args.value(0)}};
    for (int i = 1; i <= 8; ++i)
        row.append({QStringLiteral("param%1").arg(i), args.value(i)});
    row.append({QStringLiteral("printer"), args.value(9)});
    row.append({QStringLiteral("login"), ctx.login()});
    row.append({QStringLiteral("status"), QStringLiteral("PENDING")});
    row.append({QStringLiteral("queued_at"), ctx.now()});
    ctx.insert(QStringLiteral("print_queue"), row);
    ctx.answerStatus(0, QStringLiteral("Print job queued."));
}

// salesorder_backorder_count (client, sales order): `bocount`, the order's lines that are
// short: left short by pick generation (waiting as back orders or closed short), or picked
// short (fewer confirmed than allocated).
void salesorder_backorder_count(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT COUNT(*) AS bocount FROM sales_order_line WHERE client = ?1 AND sales_order = ?2"
                    " AND ((line_status IN ('BACKORDER', 'CLOSED') AND qty_allocated < qty_base)"
                    " OR (line_status IN ('PICKED', 'CLOSED') AND qty_picked < qty_allocated))",
                    {key(args, 0), key(args, 1)});
}

// The logo columns: the bytes of a picture file, bound, into the row of one client or
// one billing company. A key that names no row stores nothing and fails.
void storeLogo(Context& ctx, const QByteArray& sql, const QVariantList& values, const char* what)
{
    if (values.size() != 2 || values.at(0).typeId() != QMetaType::QByteArray)
        ctx.raise(QStringLiteral("A picture and a key are needed."));
    if (ctx.exec(sql, {values.at(0), values.at(1).toString().trimmed()}) == 0)
        ctx.raise(QStringLiteral("There is no %1 %2.").arg(QLatin1String(what), values.at(1).toString()));
}

void demoMailAndReports(Context& ctx, const InstallationOptions&)
{
    // The mail server, blank until the site names its own (docs/installation.md): the
    // configuration screen lists the entries to fill in. Every mail goes out under the
    // site's sender, which the relay is to accept.
    for (const auto& [code, description, value] :
         {std::tuple{"EMAIL_SMTP_SERVER", "SMTP server of outgoing mail", ""},
          std::tuple{"EMAIL_SMTP_PORT", "SMTP port (25; 465 speaks TLS from the start)", "25"},
          std::tuple{"EMAIL_SENDER_NAME", "Sender name of the program's mail", "TORVEKA Warehouse"},
          std::tuple{"EMAIL_SENDER_EMAILADDRESS", "Sender address of the program's mail", "warehouse@torveka.example"}})
        ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, cfg_group, changed_by, changed_at)"
                 " VALUES (?1, ?2, ?3, 'GENERAL', 'SYSTEM', ?4) ON CONFLICT (cfg_code) DO NOTHING",
                 {QString::fromLatin1(code), QString::fromLatin1(description), QString::fromLatin1(value), ctx.now()});
    addRows(ctx, QStringLiteral("client_parameter"),
            {QStringLiteral("client"), QStringLiteral("param_group"), QStringLiteral("param_code"),
             QStringLiteral("param_desc"), QStringLiteral("param_value")},
            // EMAIL_ENABLED "N" comes with the client's other parameters.
            {{"DEMO", "EMAIL_PARAMETER", "EMAIL_QUEUE", "E-mails go through the server's queue", "N"},
             {"DEMO", "EMAIL_PARAMETER", "EMAIL_RECEIPT_PROCEDURE", "Procedure composing the receipt e-mail",
              "email_receipt_advice_get"},
             {"DEMO", "EMAIL_ADDRESS", "UPLOAD_MSG", "Upload messages", "orders@demo.example"}});
    addRows(ctx, QStringLiteral("employee"),
            {QStringLiteral("employee_code"), QStringLiteral("user_id"), QStringLiteral("employee_name"),
             QStringLiteral("company"), QStringLiteral("department"), QStringLiteral("job_title"),
             QStringLiteral("email"), QStringLiteral("phone_office")},
            {{"E0001", "ADMIN", "System Administrator", "TORVEKA", "Information Technology", "Administrator",
              "admin@torveka.example", "+60 3 2222 0000"}});
    addRows(ctx, QStringLiteral("client_report_template"),
            {QStringLiteral("client"), QStringLiteral("report_code"), QStringLiteral("customer"),
             QStringLiteral("template_name")},
            {{"DEMO", "REPORT_TEMPLATE_STOCK", "", "StockOnHand.rpt"}});
    addRows(ctx, QStringLiteral("report_procedure"),
            {QStringLiteral("ref_group"), QStringLiteral("ref_code"), QStringLiteral("ref_name"),
             QStringLiteral("description")},
            {{"PROCEDURE", "EMAIL_RECEIPT_ADVICE", "email_receipt_advice_get", "Receipt advice e-mail"}});
    ctx.insert(QStringLiteral("system_report"),
               {{QStringLiteral("report_name"), QStringLiteral("SYSRPT - CONFIRMATION VARIANCE")},
                {QStringLiteral("report_type"), QStringLiteral("SYSTEM REPORTS")},
                {QStringLiteral("report_group"), QStringLiteral("ALERTS")},
                {QStringLiteral("template_name"), QStringLiteral("ConfirmVariance.rpt")},
                {QStringLiteral("report_description"),
                 QStringLiteral("Works order lines confirmed with a quantity other than ordered.")},
                {QStringLiteral("dest_printer"), QStringLiteral("SYSTEM")},
                {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")},
                {QStringLiteral("changed_at"), ctx.now()}});
}

// The value of a configuration entry as the server reads it (passwords included).
QString configValue(Context& ctx, const char* code)
{
    return ctx.scalar("SELECT cfg_value FROM system_config WHERE cfg_code = ?1", {QString::fromLatin1(code)})
        .toString();
}

// system_email_send (platform::kServerMailStatement): a mail of the program, sent through
// the installation's SMTP server with the login only the server reads. The caller names
// the recipients, the subject, the body and the attachments; the sender is always the
// site's (EMAIL_SENDER_NAME, EMAIL_SENDER_EMAILADDRESS), which only an administrator sets:
// never an address the caller writes, nor one a user keeps in his own profile or staff
// record. A site that names no sender sends no mail. The status row tells whether it went,
// `mail_code` why not.
void system_email_send(Context& ctx, const QVariantList& values)
{
    platform::MailMessage message;
    if (!platform::serverMailMessage(values, &message))
        ctx.raise(QStringLiteral("The mail to send cannot be read."));
    message.fromName = configValue(ctx, "EMAIL_SENDER_NAME").trimmed();
    message.fromAddress = configValue(ctx, "EMAIL_SENDER_EMAILADDRESS").trimmed();
    if (message.fromAddress.isEmpty()) {
        ctx.answerStatus(-1,
                         QStringLiteral("No sender is configured: the system administrator sets "
                                        "EMAIL_SENDER_EMAILADDRESS in the system configuration."),
                         QString(), {{QStringLiteral("mail_code"), int(platform::kMailBadAddress)}});
        return;
    }
    const platform::MailResult result = platform::sendConfiguredSmtp(
        {configValue(ctx, "EMAIL_SMTP_SERVER"), configValue(ctx, "EMAIL_SMTP_PORT"), configValue(ctx, "SMTP_LOGIN_ID"),
         configValue(ctx, "SMTP_LOGIN_PW")},
        message);
    ctx.answerStatus(result.sent ? 0 : -1, result.reason, QString(), {{QStringLiteral("mail_code"), result.code}});
}

} // namespace

void registerMailAndPrinting()
{
    registerProcedure(QStringLiteral("email_queue_ins"), email_queue_ins, Access::Write, actor(1));
    registerProcedure(QStringLiteral("email_receipt_advice_get"), email_receipt_advice_get, Access::Read, actor(3));
    registerProcedure(QStringLiteral("email_delivery_asn_get"), email_delivery_asn_get, Access::Read, actor(4));
    registerProcedure(QStringLiteral("email_address_get"), email_address_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("employee_master_field_get"), employee_master_field_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("report_template_get"), report_template_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_menu_report"), get_menu_report, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_report_procedure"), get_report_procedure, Access::Read, signedOn());
    registerProcedure(QStringLiteral("print_queue_update"), print_queue_update, Access::Write, signedOn());
    registerProcedure(QStringLiteral("salesorder_backorder_count"), salesorder_backorder_count, Access::Read, signedOn());
    registerBoundStatement(QStringLiteral("update client_master set logo = ? where client = ?"),
                           [](Context& ctx, const QVariantList& values) {
                               storeLogo(ctx, "UPDATE client SET logo = ?1 WHERE client = ?2", values, "client");
                           },
                           // The client screen's logo (Upload_Logo); a statement, which no call
                           // text scan reads.
                           Access::Write, signedOn().menu("mnuClients"));
    registerBoundStatement(QStringLiteral("update company_master set logo = ? where company = ?"),
                           [](Context& ctx, const QVariantList& values) {
                               storeLogo(ctx, "UPDATE company SET logo = ?1 WHERE company = ?2", values, "company");
                           },
                           // The billing company's logo (frmKVTCompany).
                           Access::Write, signedOn().menu("mnuCompanyProfile"));
    // The mail goes while nothing is held: a read call, outside any write lock.
    registerBoundStatement(QString::fromLatin1(platform::kServerMailStatement), system_email_send, Access::Read,
                           signedOn());
    registerInitStep(QStringLiteral("mail and report templates"), demoMailAndReports);
}

} // namespace server::procedures
