#pragma once
// Each client's own settings on the server: the client parameter table, single fields of
// the client master, the client's company and warehouse, the status-change masks per
// document kind, and whether a screen shows cost or price controls for a client. Nothing
// is cached; every call reads the server's current data.

#include <QString>

class QObject;

// Ten characters, one per status position: "Y" at position n allows a document of that
// client and kind to be amended while its status is of position n.
using StatusChangeMask = QString;

// The client's parameter of a group and code ("" when there is none), as stored.
QString Get_Client_Parameter(const QString& client, const QString& customer, const QString& group,
                             const QString& code);

// One field of the client master; a blank field name means `client_name`. A client of
// length zero answers "" without a call.
QString Get_Client_Field(const QString& client, const QString& fieldName = QString());

// The client's mask for a document kind ("RC", "SO", "PO", "DO", "TO"); missing or blank
// gives the default mask. Passing: `ok` false when the server gave no result set.
StatusChangeMask Get_Client_Change_Flags(const QString& client, const QString& kind, bool* ok = nullptr);

// Whether the mask allows amending a document in `status`.
bool Status_Change_Allowed(const StatusChangeMask& mask, const QString& status);

// The client's company code; the login object's company for a blank client or a client
// without a row.
QString Get_Client_Company(const QString& client);

// The company name for report headings; the installation's company name for a blank
// client or a client without a row.
QString Get_Report_Company(const QString& client);

QString Get_Client_Warehouse(const QString& client);

// Shows the control when the client's costing mode offers `mode` ("COSTING" or
// "PRICING"), hides it otherwise. False when there is no control.
bool Show_By_Client_Costing(QObject* control, const QString& client, const QString& mode);

namespace framework {

// Amendment only in "DATA ENTRY".
inline const QString kDefaultStatusChangeMask = QStringLiteral("YNNNNNNNNN");

// The position (1 to 10) of a document status in the mask.
int statusChangePosition(const QString& status);

} // namespace framework
