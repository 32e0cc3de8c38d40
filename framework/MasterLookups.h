#pragma once
// The look-ups of master data (client, company, a company's client, customer, item,
// supplier) and the current client and company: the client and company look-ups
// remember the choice for the rest of the run (g_sCurrentClient, g_sCurrentCompany) and
// on the server as the user's last accessed client or company, which the next sign-on
// reads back.
//
// Arguments passed as QString& receive the chosen code and keep their value on Cancel.

#include <QString>

class QWidget;

// Client look-up ("CLIENT"): the trimmed client as a pattern, "GROUP", the user's group,
// the filter word and whether to offer an "All Clients" row. Every choice but "All
// Clients" becomes the current client; Cancel puts the current client back into the
// field. Afterwards g_sClientWarehouse is the current client's warehouse.
void Client_Help(QWidget* target, QString& client, const QString& filter,
                 QWidget* nameControl = nullptr, bool offerAll = false);
// Company look-up ("COMPANY"); a choice becomes the current company.
void Company_Help(QWidget* target, QString& company, QWidget* nameControl = nullptr);
// The clients of a company ("COMPANY CLIENT"); the current client is not changed.
void Company_Client_Help(QWidget* target, const QString& company, QString& client,
                         QWidget* nameControl = nullptr);
// Customers of a client ("CUSTOMER"); an empty client is refused with a message.
void Customer_Help(QWidget* target, const QString& client, const QString& typed,
                   const QString& searchField, QWidget* nameControl = nullptr);
// Items of a client ("ITEM") by search mode ("M2", "D2", "SU" ...) and status word.
void Item_Help(QWidget* target, const QString& client, QString& item, const QString& mode,
               const QString& status, QWidget* nameControl = nullptr,
               const QString& extra = QString());
// Suppliers of a client ("SUPPLIER") under a status filter ("APPROVED").
void Supplier_Help(QWidget* target, const QString& client, const QString& typed,
                   const QString& status, QWidget* nameControl = nullptr);

// Pre-fills an empty field with the current client (and the name control with its name).
void Show_Current_Client(QWidget* target, QWidget* nameControl = nullptr);
// Puts the current company into the field, whatever it held.
void Show_Current_Company(QWidget* target, QWidget* nameControl = nullptr);

namespace framework {

// The call text recording the user's last accessed client or company on the server.
QString lastAccessedRecord(const QString& entity, const QString& value);

} // namespace framework
