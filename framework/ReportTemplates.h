#pragma once
// Report templates and alert printing: the template of a report code (the client's own,
// optionally per customer, else the system's of menu group "SYSTEM REPORTS"), the stored
// procedure behind an interface or import code, a template run with the two usual
// parameters (client and document), the server's print queue, the runner's preview
// window, the check of a report file, and the two alert reports: a works order's
// confirmation variance and the sales-order alerts (short supplied, short picked,
// cancelled).
//
// The routines drive the one report runner `g_oReport` (framework/ReportRunner.h); with
// no runner they print nothing. Template and procedure look-ups report a blank answer in
// a box of their own; the printing routines stop quietly where a server call fails (the
// call itself was logged by ExecuteSQL).

#include <QString>

// The client's template for a report code ("report_template_get": the customer's own
// row, else the client's); blank with `fallBack` the system template of the code (which
// says so when there is none either). "" when there is none.
QString Get_Report_Template(const QString& client, const QString& reportCode, const QString& customer,
                            bool fallBack);
// The template of the code in menu group "SYSTEM REPORTS"; a blank one shows "Invalid
// Report Template. Please contact vendor giving the code - " and the code.
QString Get_System_Report_Template(const QString& reportCode);
// The stored procedure `ref_name` behind a code of a kind ("PROCEDURE", "WI_IMPORT");
// a blank one shows "Invalid Report / Procedure. Please contact vendor giving the code - ".
QString Get_Report_Procedure(const QString& kind, const QString& code);

// Runs the template of the report code for the client (and customer) with parameters
// 1 the client and 2 the document number: a preview, or `copies` copies (0 prints one).
void Print_Report_Template(const QString& reportCode, const QString& client, const QString& customer,
                           const QString& documentNo, bool preview, long copies = 1);

// With the print queue on (`g_bPrintQueue`), hands the template, its eight parameters and
// the current printer to the server's print queue ("print_queue_update"); the text is
// kept in `g_sLastSQL`. With the queue off it does nothing.
void Queue_Print_Job(const QString& templateName, const QString& p1, const QString& p2, const QString& p3,
                     const QString& p4, const QString& p5, const QString& p6, const QString& p7,
                     const QString& p8);

// Destroys the runner's preview window when it is still open; nothing else is touched.
void Close_Report_Window();

// True when `path` names an existing report file (".rpt" in any letter case): a name
// that is not a full path is looked for in `folder`, or in the report folder when
// `folder` is blank. Otherwise shows "Report Template invalid." with the path.
bool Validate_Report_Path(const QString& path, const QString& folder);

// The confirmation variance of a works order ("rpt_confirm_variance"): the system
// template of `reportCode` is set on the runner with the client and the works order
// whatever the answer; only when the answer has rows is it queued (print queue on),
// previewed (`g_bAlertPreview`) or printed.
void Print_Variance_Alert(const QString& client, const QString& worksOrder, const QString& reportCode);

// A sales-order alert: "SYSRPT - SHORT SUPPLIED ALERT" and "SYSRPT - SHORT PICKED ALERT"
// when their switch is on and the order has back-ordered lines
// ("salesorder_backorder_count"), "SYSRPT - SO_CANCELLED_ALERT" when configuration
// SO_CANCEL_ALERT is exactly "Y". An alert that is off (and any other code) sends nothing
// to the server. Queued, previewed or printed as the variance alert.
void Print_System_Alert(const QString& client, const QString& salesOrder, const QString& alertCode);

// The report of a works order by its movement ("generic_sp_get" with "works_orders",
// "movement", "works_order" and the number): "P" the client's pick list, "S" the put-away
// list or, when the user answers Yes to the label question, the put-away labels; any other
// movement the generic works-order report. An unknown works order says "Invalid Work
// Order." with the number; it and Cancel answer "".
QString Works_Order_Report(const QString& client, const QString& worksOrder);

namespace framework {

inline constexpr const char* kShortSuppliedAlert = "SYSRPT - SHORT SUPPLIED ALERT";
inline constexpr const char* kShortPickedAlert = "SYSRPT - SHORT PICKED ALERT";
inline constexpr const char* kCancelledAlert = "SYSRPT - SO_CANCELLED_ALERT";

} // namespace framework
