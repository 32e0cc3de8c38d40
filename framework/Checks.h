#pragma once
// Questions screens ask before they let the user go on: whether a location takes stock,
// whether every zone has locations, a warehouse's description, whether a stock count
// runs for a client, an asset's load unit, a field's stored length and an order's
// checksum. Also the check every stored procedure name taken from data passes before it
// heads a call.
//
// Passing routines report a failure the caller must handle through `ok` (false when
// the server gave no result set, or a missing or non-numeric value where one is read)
// and answer their default then.

#include <QString>

// True for a blank location (no call) and for a location whose status is "AVAIL";
// false otherwise, also when the call fails.
bool Location_Available(const QString& warehouse, const QString& location);

// Lists the warehouse's zones without locations in an error box and answers true; false
// (no box) when there are none or the warehouse is blank. Passing.
bool Check_Zone_Locations(const QString& warehouse, const QString& secondKey, bool* ok = nullptr);

// The warehouse's description; puts the default mouse pointer back. Passing.
QString Get_Warehouse_Description(const QString& warehouse, bool* ok = nullptr);

// Whether the client has stock under the activity (e.g. "STOCKTAKE"). Passing.
bool Client_Stock_Status_Exists(const QString& client, const QString& activity, bool* ok = nullptr);

// The asset's load unit, rounded half to even; 0 without a row. Passing.
int Get_Asset_Load_Unit(const QString& assetKind, const QString& assetCode, bool* ok = nullptr);

// The stored length of a table's column. Passing: also a missing row, a value that is
// no number or lies outside 16 bits.
short Get_Field_Size(const QString& table, const QString& column, bool* ok = nullptr);

// The order's checksum; 0 without a row. Passing.
double Get_Order_Checksum(const QString& orderKind, const QString& client, const QString& orderNo,
                          bool* ok = nullptr);

namespace framework {

// A stored procedure name as it may head a call text: letters, digits and "_", not
// starting with a digit, optionally qualified by one schema name and ".".
bool isPlainProcedureName(const QString& name);

// isPlainProcedureName; otherwise says so (naming `purpose`, e.g. "E-mail procedure")
// and answers false, so that the caller stops.
bool requirePlainProcedureName(const QString& name, const QString& purpose = QString());

} // namespace framework
