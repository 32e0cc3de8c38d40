/*
 * Looks up a client's settings with one call per question and turns the reply into a text, a mask
 * or the visibility of a control. Fields of the client master share clientFieldCall; the two
 * company look-ups share clientCompanyColumn, which falls back to a value from the login object.
 * To decide whether a document may be amended, a caller fetches the mask for its kind with
 * Get_Client_Change_Flags and hands it with the document's status to Status_Change_Allowed, which
 * makes no call, so one mask can serve many documents.
 */
#include "framework/ClientParameters.h"

#include "controls/Control.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

namespace {

QString clientFieldCall(const QString& client, const QString& fieldName)
{
    // The field name travels as a plain literal; an apostrophe in it is doubled so that
    // it cannot end the literal early.
    return QStringLiteral("client_master_field_get ") + Sql_Value(client, QStringLiteral("C"))
        + QStringLiteral(", '") + QString(fieldName).replace(u'\'', QStringLiteral("''"))
        + QStringLiteral("' ");
}

// The kinds are matched exactly, capitals included. A new document kind needs its line here, since
// Get_Client_Change_Flags would otherwise ask for a field with an empty name.
QString maskField(const QString& kind)
{
    if (kind == u"RC")
        return QStringLiteral("rch_change_cs");
    if (kind == u"SO")
        return QStringLiteral("soh_change_cs");
    if (kind == u"PO")
        return QStringLiteral("poh_change_cs");
    if (kind == u"DO")
        return QStringLiteral("doh_change_cs");
    if (kind == u"TO")
        return QStringLiteral("toh_change_cs");
    return QString();
}

// "Company" or "company_name" of the client's row, or `fallback` without a row.
QString clientCompanyColumn(const QString& client, const QString& column, const QString& fallback)
{
    if (vb::Trim(client).isEmpty())
        return fallback;
    bool found = false;
    const QString value = framework::firstText(
        framework::callText(QStringLiteral("get_client_company "), {client}), column, &found);
    // `found` decides, not the text: a row whose company is blank answers blank, and only a
    // missing row brings in the fallback.
    return found ? value : fallback;
}

} // namespace

namespace framework {

int statusChangePosition(const QString& status)
{
    struct Entry {
        const char16_t* status;
        int position;
    };
    // Statuses with the same number share one mask character and are allowed or barred together,
    // as "DESPATCHED", "DO PRINT" and "IN TRANSIT" are at 7.
    static constexpr Entry kPositions[] = {
        {u"DATA ENTRY", 1}, {u"WAITING", 2},     {u"BACK ORDER", 3}, {u"PUTAWAY", 4},
        {u"IN PROGRESS", 4}, {u"PICKING", 5},    {u"PICKED", 6},     {u"DESPATCHED", 7},
        {u"DO PRINT", 7},   {u"IN TRANSIT", 7}, {u"CLOSED", 8},     {u"CONFIRMED", 8},
        {u"DELETED", 9},    {u"CANCELLED", 9},
    };
    for (const Entry& entry : kPositions)
        if (status == QStringView(entry.status))
            return entry.position;
    // A status outside the table, or written in another case, is governed by the tenth character.
    return 10;
}

} // namespace framework

QString Get_Client_Parameter(const QString& client, const QString& customer, const QString& group,
                             const QString& code)
{
    return framework::firstText(framework::callText(QStringLiteral("client_parameter_tbl_get "),
                                                    {client, customer, group, code}),
                                QStringLiteral("param_value"));
}

QString Get_Client_Field(const QString& client, const QString& fieldName)
{
    if (client.isEmpty())
        return QString();
    const QString field = vb::Trim(fieldName).isEmpty() ? QStringLiteral("client_name") : fieldName;
    return framework::firstText(clientFieldCall(client, field), QStringLiteral("data_string"));
}

StatusChangeMask Get_Client_Change_Flags(const QString& client, const QString& kind, bool* ok)
{
    bool good = true;
    const QString mask = framework::firstText(clientFieldCall(client, maskField(kind)),
                                              QStringLiteral("data_string"), nullptr, &good);
    if (ok)
        *ok = good;
    // A call that yields no text ends here as well, so the caller still gets a usable, restrictive
    // mask; only `ok` tells a failure from a client without a mask.
    if (vb::Trim(mask).isEmpty())
        return framework::kDefaultStatusChangeMask;
    return mask;
}

bool Status_Change_Allowed(const StatusChangeMask& mask, const QString& status)
{
    const int position = framework::statusChangePosition(status);
    // Positions count from 1 and the text's index from 0. With "YNNNNNNNNN", "DATA ENTRY" (1)
    // reads index 0 and is allowed, while "PICKED" (6) reads index 5 and is not. A mask too short
    // for the position bars the change instead of being read past its end.
    return position <= mask.size() && mask.at(position - 1) == u'Y';
}

QString Get_Client_Company(const QString& client)
{
    // The fallback is fetched before the look-up, so the login object must exist even when the
    // client has a company of its own.
    return clientCompanyColumn(client, QStringLiteral("Company"), g_oLogin->Company());
}

QString Get_Report_Company(const QString& client)
{
    // The configured company value heads reports; its description serves when the
    // value itself is blank.
    QString fallback = g_oLogin->ReportCompany();
    if (vb::Trim(fallback).isEmpty())
        fallback = g_oLogin->Company();
    return clientCompanyColumn(client, QStringLiteral("company_name"), fallback);
}

QString Get_Client_Warehouse(const QString& client)
{
    return framework::firstText(framework::callText(QStringLiteral("get_client_warehouse "), {client}),
                                QStringLiteral("Warehouse"));
}

bool Show_By_Client_Costing(QObject* control, const QString& client, const QString& mode)
{
    const QString costing = Get_Client_Field(client, QStringLiteral("costing"));
    if (!control)
        return false;
    // "B" shows the control in whatever mode, "R" only for "COSTING" and "S" only for "PRICING".
    // Any other value, an empty one included, hides it.
    const bool shown = costing == u"B" || (costing == u"R" && mode == u"COSTING")
        || (costing == u"S" && mode == u"PRICING");
    controls::setVisible(control, shown);
    // True means that the visibility was set, not that the control is now shown.
    return true;
}
