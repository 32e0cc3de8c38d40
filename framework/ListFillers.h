#pragma once
// The list fillers: one routine per kind of list, each filling a screen's combo box or
// list box (passed as the widget) from one stored procedure, then applying its own rule
// for what is selected, locked or enabled. The server decides what the user may see;
// the filler decides how the list shows it.
//
// Failures come in three kinds:
//  - guarded fillers (void) never fail: a query without a result set (already reported
//    and logged by ExecuteSQL) counts as a query without rows, and rows without the
//    column a filler reads add no item;
//  - unguarded fillers answer false when their query gave no result set or rows without
//    the column they read, leaving the list cleared, so that the calling screen's own
//    error handling can take over;
//  - Load_WhseStation reports such a failure through Log_Error itself.

#include <QString>

class QWidget;

// Clients of the user group (every client for an empty group). One client is selected
// and locked; of several the current client is selected (the first when there is none)
// and the control unlocked; the selected client becomes the current client.
void Load_Client_Combo(QWidget* list, const QString& userGroup);
// Customers of the client; with names each code is followed by ten blanks and the name.
void Load_Customer_Combo(QWidget* list, const QString& client, bool withNames = false);
void Load_Customer_Group_Combo(QWidget* list, const QString& client);
bool Load_Customer_Delivery_Combo(QWidget* list, const QString& client, const QString& customer);
void Load_Supplier_Combo(QWidget* list, const QString& client, bool activeOnly);
// The client's own bill groups, else the general ones; the default-flagged code (the
// last such row), else the first, is selected.
void Load_Bill_Group_Combo(QWidget* list, const QString& client);
// The codes of a parameter group; nothing is selected.
void Load_Parameter_Combo(QWidget* list, const QString& group, bool activeOnly);
bool Load_Department_Combo(QWidget* list);
void Load_Validation_Code_Combo(QWidget* list, const QString& first, const QString& second);
// Every value of one column of a table, trimmed; nulls are skipped.
void Load_Generic_List(QWidget* list, const QString& column, const QString& table);
void Load_Order_Type_Combo(QWidget* list, const QString& category);
// Every user; `userId`, when given, is selected.
void Load_User_Combo(QWidget* list, const QString& userId);
// The groups the signed-on user may hand out; `group`, when given, is selected.
bool Load_Authorised_Group_Combo(QWidget* list, const QString& group);
// Task operators (asked of the server only from access level 30); the signed-on user is
// always listed and selected.
bool Load_Task_Operator_Combo(QWidget* list, const QString& warehouse, const QString& second,
                              const QString& third, const QString& fourth);
// Warehouses of the client for the user's group; the first is selected, none is a
// message. A blank client only clears the list.
bool Load_Client_Warehouse_Combo(QWidget* list, const QString& client, const QString& second);
// Warehouses of a user: one is shown and locked, several unlock the control.
void Load_User_Warehouse_Combo(QWidget* list, const QString& userId);
// Warehouses of a facility type for the signed-on user.
void Load_Facility_Combo(QWidget* list, const QString& facilityType);
// Stations of a warehouse under a blank first item; the first station is selected.
void Load_WhseStation(QWidget* list, const QString& warehouse, const QString& stationType);
// Stations of the client's warehouses; a blank client or type is refused with a message.
void Load_Station_Combo(QWidget* list, const QString& client, const QString& stationType);
void Load_Whse_Zone_Combo(QWidget* list, const QString& warehouse, bool selectFirst);
// Appends the item's preferred locations in `warehouse` (blank: the current warehouse) to
// what the list holds and selects the first item of the list. A receipt names its own
// warehouse: a location of the client's usual warehouse is refused in another.
void Load_Prefer_Location(QWidget* list, const QString& client, const QString& item,
                          const QString& warehouse = QString());
// The units of a product (of every product of the client for a blank item), each once.
void Load_Product_UOM_Combo(QWidget* list, const QString& client, const QString& item);
void Load_UOM_Combo(QWidget* list);
void Load_Product_Owner_Combo(QWidget* list, const QString& client, const QString& item);
// Purchase orders of the client in a status, listed by `column`; the typed text stays.
void Load_Purchase_Order_Combo(QWidget* list, const QString& client, const QString& status,
                               const QString& column);
bool Load_Container_Combo(QWidget* list, const QString& client, const QString& direction,
                          const QString& shipment);
// Shipments under a blank first item, which is selected.
bool Load_Shipment_Combo(QWidget* list, const QString& direction, const QString& status,
                         const QString& client);
