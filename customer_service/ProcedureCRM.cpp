/*
 * Fills combo and list boxes from stored procedures and looks up single values. The loaders share
 * one path: clear the given list, build the call with callText, and let fillFrom append one column
 * of each row. Clearing has to come first because fillFrom only adds; it also means a failed call
 * leaves an empty list, not the entries of the department shown before.
 */
#include "customer_service/ProcedureCRM.h"

#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/Messages.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"

namespace lists = framework::lists;

namespace {

// Adds `column` of every row of `call` to the lists, each value followed by `suffix`.
void fillFrom(const QString& call, const QString& column, QWidget* first, QWidget* second = nullptr,
              const QString& suffix = QString())
{
    auto rs = ExecuteSQL(call);
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString item = rs->Text(column) + suffix;
        // Both lists get the same text from one query, so a technician's item is identical in
        // either.
        lists::addItem(first, item);
        if (second)
            lists::addItem(second, item);
    }
    rs->Close();
}

} // namespace

QString GetProd_Dept(const QString& client, const QString& item)
{
    const QString call = framework::callText(QStringLiteral("crm_product_attribute_get "),
                                             {client, item, QStringLiteral("department")});
    auto rs = ExecuteSQL(call);
    // A missing result and an empty one both return an empty text, but only the missing one is
    // logged: a product without a department is no error.
    if (!rs) {
        // The run-time error that reading a result that never came gives.
        Log_Error(QStringLiteral("Procedures.GetProd_Dept(") + client + u',' + item + u')', call, 91,
                  QStringLiteral("Object variable or With block variable not set"), g_sAppModule,
                  QStringLiteral("0"));
        return QString();
    }
    const QString department = rs->Eof() ? QString() : rs->Text(QStringLiteral("department"));
    rs->Close();
    return department;
}

void Load_ServiceCode(QWidget* list, const QString& codeType, const QString& department)
{
    lists::clear(list);
    fillFrom(framework::callText(QStringLiteral("crm_service_code_get "), {codeType, department}),
             QStringLiteral("service_code"), list);
}

QString Get_ServiceCode_Descr(const QString& codeType, const QString& code, const QString& department)
{
    if (vb::Trim(code).isEmpty())
        return QString();
    // Asked as (type, department, code), whatever order the callers pass them in.
    return framework::firstText(
        framework::callText(QStringLiteral("crm_service_code_get "), {codeType, department, code}),
        QStringLiteral("Description"));
}

void Load_DeptStaff(const QString& department, const QString& status, QWidget* first, QWidget* second)
{
    lists::clear(first);
    if (second)
        lists::clear(second);
    // The TAB is part of the item's text; dropping it would change what the screens send and keep
    // stored technicians from being found.
    fillFrom(framework::callText(QStringLiteral("employee_master_dept_get "), {department, status}),
             QStringLiteral("employee_code"), first, second, QStringLiteral("\t"));
}

void Load_ApptTime(const QString& department, QWidget* list)
{
    lists::clear(list);
    fillFrom(framework::callText(QStringLiteral("crm_appointment_slot_get "), {department}),
             QStringLiteral("appt_time"), list);
}
