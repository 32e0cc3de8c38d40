/*
 * Fills combo and list boxes from stored procedures. Most routines build a call text, passing text
 * arguments through C, and hand it to fill, which clears the list, runs the query and adds one
 * item per row; the routine then settles what is selected, locked or enabled. Fillers that read
 * two columns, make two passes or drop duplicates walk the record set themselves. Several queries
 * are narrowed by the signed-on user in g_oLogin, which must be set before they run, and
 * Load_Client_Combo both reads and writes g_sCurrentClient.
 */
#include "framework/ListFillers.h"

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <initializer_list>

namespace lists = framework::lists;

namespace {

// Turns a text argument into its SQL form with the type code "C" of Sql_Value. The calls are
// joined as plain strings, so a value handed in by a screen has to pass through here before it is
// appended.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

const QString kComma = QStringLiteral(", ");

using Rows = std::unique_ptr<platform::Recordset>;

// Whether the rows can be read by these columns: a result whose rows lack one of them
// fails at its first row (reading a missing field is an error, not an empty text), while
// a result without rows reads nothing and cannot fail.
bool readable(platform::Recordset& rs, std::initializer_list<QString> columns)
{
    if (rs.RecordCount() == 0)
        return true;
    for (const QString& column : columns)
        if (!rs.HasField(column))
            return false;
    return true;
}

// One item per row from the named column (a null as an empty item), in row order.
// False, with nothing added, when the rows lack the column.
bool addColumn(QWidget* list, platform::Recordset& rs, const QString& column)
{
    // The record set is closed on both paths, so callers need not close it after either answer.
    if (!readable(rs, {column})) {
        rs.Close();
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        lists::addItem(list, rs.Text(column));
    rs.Close();
    return true;
}

// The common pattern: clear, query, one item per row. False when the query gave no
// result set or rows without the column.
bool fill(QWidget* list, const QString& callText, const QString& column)
{
    // Cleared before the query, so that a failed call leaves an empty list and not the items of an
    // earlier client or warehouse.
    lists::clear(list);
    Rows rs = ExecuteSQL(callText);
    if (!rs)
        return false;
    return addColumn(list, *rs, column);
}

// An empty list gets index -1, no selection, in place of an index it does not hold.
void selectFirst(QWidget* list)
{
    lists::setListIndex(list, lists::count(list) > 0 ? 0 : -1);
}

} // namespace

void Load_Client_Combo(QWidget* list, const QString& userGroup)
{
    const QString group = vb::Trim(userGroup);
    const QString call = group.isEmpty() ? QStringLiteral("get_client")
                                         : QStringLiteral("exec get_group_clients ") + C(group);
    fill(list, call, QStringLiteral("Client"));

    // Without clients the lock and the current client stay as they were.
    const int n = lists::count(list);
    if (n == 0)
        return;
    // A single client is taken even when it differs from g_sCurrentClient, which is then
    // overwritten below. Of several, the current client wins: with rows A, B, C and current client
    // B, B is selected and the global stays; with no current client, A is selected and becomes
    // current.
    if (n == 1) {
        lists::setListIndex(list, 0);
        controls::setLocked(list, true);
    } else {
        if (!g_sCurrentClient.isEmpty())
            Find_In_List(g_sCurrentClient, list);
        else
            lists::setListIndex(list, 0);
        controls::setLocked(list, false);
    }
    // A current client missing from the list leaves nothing selected; it is kept, since
    // the user may still work with it elsewhere.
    if (lists::listIndex(list) < 0)
        return;
    const QString chosen = lists::selectedText(list);
    if (chosen != g_sCurrentClient)
        g_sCurrentClient = chosen;
}

void Load_Customer_Combo(QWidget* list, const QString& client, bool withNames)
{
    lists::clear(list);
    Rows rs = ExecuteSQL(QStringLiteral("customer_master_field_get ") + C(client)
                         + QStringLiteral(", '', 'customer, customer_name' "));
    // The name column is required only when names are wanted, so a result with codes alone still
    // fills the plain list.
    if (!rs || !readable(*rs, {QStringLiteral("Customer")})
        || (withNames && !readable(*rs, {QStringLiteral("customer_name")})))
        return;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QString text = rs->Text(QStringLiteral("Customer"));
        if (withNames)
            text += vb::Space(10) + rs->Text(QStringLiteral("customer_name"));
        lists::addItem(list, text);
    }
    rs->Close();
}

void Load_Customer_Group_Combo(QWidget* list, const QString& client)
{
    fill(list,
         QStringLiteral("customer_master_field_get ") + C(client)
             + QStringLiteral(", '', 'customer_group' "),
         QStringLiteral("customer_group"));
}

bool Load_Customer_Delivery_Combo(QWidget* list, const QString& client, const QString& customer)
{
    const bool ok = fill(list, QStringLiteral("get_customer_delivery ") + C(client) + kComma + C(customer),
                         QStringLiteral("delivery"));
    // Pending events are handled here, so screen handlers may run before the caller gets its
    // answer. After a failure this is skipped.
    if (ok)
        vb::DoEvents();
    return ok;
}

void Load_Supplier_Combo(QWidget* list, const QString& client, bool activeOnly)
{
    fill(list,
         QStringLiteral("exec get_supplier ") + C(client) + kComma + C(QString()) + kComma
             + C(activeOnly ? QStringLiteral("Y") : QStringLiteral("N")),
         QStringLiteral("Supplier"));
}

void Load_Bill_Group_Combo(QWidget* list, const QString& client)
{
    lists::clear(list);
    const QString group = QStringLiteral("BILL GROUP");
    Rows rs = ExecuteSQL(QStringLiteral("client_parameter_tbl_get ") + C(client)
                         + QStringLiteral(", null, ") + C(group));
    // The general groups are asked for when the client's own query fails as well as when it has no
    // rows.
    if (!rs || rs->RecordCount() == 0)
        rs = ExecuteSQL(QStringLiteral("get_parameters ") + C(group));
    if (!rs || !readable(*rs, {QStringLiteral("Param_Code")}))
        return;

    QString choice;
    bool first = true;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString code = rs->Text(QStringLiteral("Param_Code"));
        lists::addItem(list, code);
        // The first row sets a provisional choice and each flagged row replaces it. Codes A, B
        // (Y), C (Y) move the choice from A to B to C; with no flag it stays at A.
        if (first || rs->Text(QStringLiteral("default_flag")) == QLatin1String("Y"))
            choice = code;
        first = false;
    }
    rs->Close();
    if (lists::count(list) > 0)
        Find_In_List(choice, list);
}

void Load_Parameter_Combo(QWidget* list, const QString& group, bool activeOnly)
{
    fill(list,
         QStringLiteral("parameter_get ") + C(group.toUpper()) + kComma + C(QString()) + kComma
             + C(activeOnly ? QStringLiteral("Y") : QStringLiteral("DS")) + kComma
             + C(g_oLogin->User_Group()),
         QStringLiteral("Param_Code"));
    // Also reached after a failed query, so the list ends without a selection either way.
    lists::setListIndex(list, -1);
}

bool Load_Department_Combo(QWidget* list)
{
    lists::clear(list);
    Rows rs = ExecuteSQL(Call_Text(QStringLiteral("user_group_access_control_get"), C(g_oLogin->User_Group())) + kComma
                         + C(QStringLiteral("DEPARTMENT")));
    if (!rs)
        return false;
    if (!readable(*rs, {QStringLiteral("Param_Code")})) {
        rs->Close();
        return false;
    }
    // The answer flags each department granted to the group ("Access"): a group granted
    // some takes those; a group granted none, every one.
    const bool flagged = rs->HasField(QStringLiteral("Access"));
    // The first pass only finds out whether a grant exists and stops at the first one; the second
    // starts again from the top and adds. Rows A=N, B=Y, C=N list B alone, while A=N, B=N, C=N
    // list all three. Without an Access column anyGranted stays false, and the short-circuit in
    // the second pass keeps the absent column from being read.
    bool anyGranted = false;
    for (rs->MoveFirst(); flagged && !rs->Eof() && !anyGranted; rs->MoveNext())
        anyGranted = rs->Text(QStringLiteral("Access")) == u"Y";
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        if (!anyGranted || rs->Text(QStringLiteral("Access")) == u"Y")
            lists::addItem(list, rs->Text(QStringLiteral("Param_Code")));
    rs->Close();
    return true;
}

void Load_Validation_Code_Combo(QWidget* list, const QString& first, const QString& second)
{
    fill(list, QStringLiteral("exec get_validation_code ") + C(first) + kComma + C(second),
         QStringLiteral("Code"));
}

void Load_Generic_List(QWidget* list, const QString& column, const QString& table)
{
    lists::clear(list);
    Rows rs = ExecuteSQL(QStringLiteral("generic_sp_get ") + C(table) + kComma + C(column));
    if (!rs)
        return;
    // The value is read by position, so the name the server gives the column does not matter here.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QVariant value = rs->Fields(0);
        if (!value.isNull())
            lists::addItem(list, vb::Trim(value.toString()));
    }
    rs->Close();
}

void Load_Order_Type_Combo(QWidget* list, const QString& category)
{
    fill(list, QStringLiteral("order_type_get ") + C(category), QStringLiteral("ORDER_TYPE"));
}

void Load_User_Combo(QWidget* list, const QString& userId)
{
    fill(list,
         QStringLiteral("generic_sp_get ") + C(QStringLiteral("user_profile")) + kComma
             + C(QStringLiteral("userid")),
         QStringLiteral("UserID"));
    // After a failed query this searches an empty list and selects nothing.
    if (!userId.isEmpty())
        Find_In_List(userId, list);
}

bool Load_Authorised_Group_Combo(QWidget* list, const QString& group)
{
    if (!fill(list, QStringLiteral("user_group_authorised_get ") + C(g_oLogin->User_ID()),
              QStringLiteral("User_Group")))
        return false;
    // The answer tells only whether the list was filled: a group that is not in it still gives
    // true.
    if (!group.isEmpty())
        Find_In_List(group, list);
    return true;
}

bool Load_Task_Operator_Combo(QWidget* list, const QString& warehouse, const QString& second,
                              const QString& third, const QString& fourth)
{
    lists::clear(list);
    // Below level 30 the query is skipped and the signed-on user is the only item.
    if (g_oLogin->AccessLvl() >= 30) {
        const QString comma = QStringLiteral(",");
        Rows rs = ExecuteSQL(QStringLiteral("get_task_operator ") + C(warehouse) + comma + C(second)
                             + comma + C(third) + comma + C(fourth) + comma
                             + C(g_oLogin->User_Group()));
        if (!rs || !addColumn(list, *rs, QStringLiteral("UserID")))
            return false;
    }
    const QString user = g_oLogin->User_ID();
    // The user is inserted on top only when the server did not list them, which avoids a second
    // entry. Rows U1, U2 with user U7 become U7, U1, U2 with U7 selected. A failed query returns
    // earlier, so the user is not added then.
    if (!Find_In_List(user, list)) {
        lists::addItem(list, user, 0);
        lists::setListIndex(list, 0);
    }
    return true;
}

bool Load_Client_Warehouse_Combo(QWidget* list, const QString& client, const QString& second)
{
    lists::clear(list);
    // A blank client is no failure: the server is not asked and the answer is true.
    if (vb::Trim(client).isEmpty())
        return true;
    Rows rs = ExecuteSQL(QStringLiteral("get_client_warehouse ") + C(client) + kComma + C(second)
                         + kComma + C(g_oLogin->User_Group()));
    if (!rs || !addColumn(list, *rs, QStringLiteral("Warehouse")))
        return false;
    // Having no warehouse is told to the user but still answers true. False is kept for a query
    // that failed or lacks the column, so a caller that needs a warehouse must look at the list as
    // well.
    if (lists::count(list) > 0) {
        lists::setListIndex(list, 0);
    } else {
        Show_Message(QStringLiteral("No warehouse valid for client / user"),
                     QStringLiteral("Please verify Product zoning aud user access."),
                     platform::vbCritical);
    }
    return true;
}

void Load_User_Warehouse_Combo(QWidget* list, const QString& userId)
{
    fill(list, QStringLiteral("get_user_warehouse ") + C(userId), QStringLiteral("Warehouse"));
    // No warehouse at all takes the other branch, like several: nothing is selected and the
    // control is unlocked.
    if (lists::count(list) == 1) {
        controls::setText(list, lists::item(list, 0));
        controls::setLocked(list, true);
    } else {
        selectFirst(list);
        controls::setLocked(list, false);
    }
}

void Load_Facility_Combo(QWidget* list, const QString& facilityType)
{
    fill(list,
         QStringLiteral("get_facility_type ") + C(facilityType) + kComma + C(g_oLogin->User_ID()),
         QStringLiteral("Warehouse"));
    // Without warehouses the lock and the enabled state stay as they were.
    const int n = lists::count(list);
    if (n == 0)
        return;
    lists::setListIndex(list, 0);
    // Locking follows the number of warehouses and enabling the access level, independently: one
    // warehouse at level 30 gives an enabled but locked control, two at level 20 an unlocked but
    // disabled one.
    controls::setLocked(list, n == 1);
    controls::setEnabled(list, g_oLogin->AccessLvl() >= 30);
}

void Load_WhseStation(QWidget* list, const QString& warehouse, const QString& stationType)
{
    const QString call = QStringLiteral("get_whse_station2 ") + C(warehouse) + kComma + C(stationType);
    // Only a failure is logged, with the call text that caused it; a warehouse without stations
    // passes silently.
    if (!fill(list, call, QStringLiteral("station"))) {
        Log_Error(QStringLiteral("Load_WhseStation"), call, 91,
                  QStringLiteral("The station list could not be read."));
        return;
    }
    if (lists::count(list) > 0) {
        // The blank goes in at index 0 and pushes the stations down, so the first one is at index
        // 1: S1, S2 become blank, S1, S2 with S1 selected. An empty list gets no blank either.
        lists::addItem(list, QString(), 0);
        lists::setListIndex(list, 1);
    }
}

void Load_Station_Combo(QWidget* list, const QString& client, const QString& stationType)
{
    // Refused before the list is touched, so it keeps its items and selection.
    if (vb::Trim(client).isEmpty() || vb::Trim(stationType).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please Specify Client."),
                              platform::vbCritical | platform::vbOKOnly, g_sAppTitle);
        return;
    }
    framework::WaitCursor busy;
    fill(list, QStringLiteral("exec get_station2 ") + C(client) + kComma + C(stationType),
         QStringLiteral("station"));
    selectFirst(list);
}

void Load_Whse_Zone_Combo(QWidget* list, const QString& warehouse, bool selectFirstZone)
{
    fill(list,
         QStringLiteral("get_whse_zone ") + C(warehouse) + kComma
             + C(selectFirstZone ? QStringLiteral("Y") : QStringLiteral("N")),
         QStringLiteral("Zone"));
    // The flag does two jobs: it goes to the server as "Y" or "N", and it decides whether the
    // first zone is selected here.
    if (selectFirstZone)
        selectFirst(list);
}

void Load_Prefer_Location(QWidget* list, const QString& client, const QString& item, const QString& warehouse)
{
    const QString where = vb::Trim(warehouse).isEmpty() ? g_sClientWarehouse : warehouse;
    Rows rs = ExecuteSQL(Call_Text(QStringLiteral("product_prefer_location_get"), C(client)) + kComma + C(item)
                         + kComma + C(where));
    // Uses addColumn and not fill, because fill would clear the items the caller has already put
    // in the list.
    if (rs)
        addColumn(list, *rs, QStringLiteral("Location"));
    // Runs after a failed query too, when it selects the first of the items that were there
    // before.
    selectFirst(list);
}

void Load_Product_UOM_Combo(QWidget* list, const QString& client, const QString& item)
{
    lists::clear(list);
    // A blank item is left out of the call altogether, not passed as an empty text.
    QString call = QStringLiteral("get_product_uom ") + C(client);
    if (!vb::Trim(item).isEmpty())
        call += kComma + C(item);
    Rows rs = ExecuteSQL(call);
    if (rs && readable(*rs, {QStringLiteral("UOM")})) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString uom = rs->Text(QStringLiteral("UOM"));
            // Each unit is looked up among those already added: rows EA, CS, EA give EA, CS in the
            // order of first appearance.
            if (!Find_In_List(uom, list))
                lists::addItem(list, uom);
        }
        rs->Close();
    }
    vb::DoEvents();
}

void Load_UOM_Combo(QWidget* list)
{
    fill(list, QStringLiteral("get_uom "), QStringLiteral("UOM"));
}

void Load_Product_Owner_Combo(QWidget* list, const QString& client, const QString& item)
{
    fill(list, QStringLiteral("get_product_owner ") + C(client) + kComma + C(item),
         QStringLiteral("Customer"));
}

void Load_Purchase_Order_Combo(QWidget* list, const QString& client, const QString& status,
                               const QString& column)
{
    framework::WaitCursor busy;
    // Clearing the list may take the typed text with it, so it is saved first and put back before
    // the query; it therefore survives a failed query as well.
    const QString typed = controls::text(list);
    lists::clear(list);
    controls::setText(list, typed);

    const QString comma = QStringLiteral(",");
    QString call = QStringLiteral("extract_purchase_order ") + C(client) + comma + C(status);
    if (!column.isEmpty())
        call += comma + C(column);
    Rows rs = ExecuteSQL(call);
    // With an empty column name the server is still asked, without the third argument, but no item
    // is added.
    if (!rs || column.isEmpty())
        return;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QVariant value = rs->Fields(column);
        // A null is skipped here, whereas addColumn would add an empty item for it.
        if (!value.isNull())
            lists::addItem(list, value.toString());
    }
    rs->Close();
}

bool Load_Container_Combo(QWidget* list, const QString& client, const QString& direction,
                          const QString& shipment)
{
    if (!fill(list,
              QStringLiteral("tms_shipment_container_get ") + C(client) + kComma + C(direction)
                  + kComma + C(shipment),
              QStringLiteral("Container_No")))
        return false;
    // A shipment without containers still answers true, with nothing selected.
    selectFirst(list);
    return true;
}

bool Load_Shipment_Combo(QWidget* list, const QString& direction, const QString& status,
                         const QString& client)
{
    if (!fill(list,
              QStringLiteral("shipment_no_get ") + C(direction) + kComma + C(status) + kComma
                  + C(client),
              QStringLiteral("shipment_no")))
        return false;
    // The blank is added even when there are no shipments, unlike in Load_WhseStation, so index 0
    // exists for the selection that follows.
    lists::addItem(list, QString(), 0);
    lists::setListIndex(list, 0);
    return true;
}
