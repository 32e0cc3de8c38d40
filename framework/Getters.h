#pragma once
// Party, parameter and reference getters and validators: the name or value behind a
// code, a party's address block, and the server's answer whether a code is valid. One
// stored-procedure call each; nothing is cached.
//
// Quiet routines answer their default after any failure. Passing routines report a
// failure the caller must handle through `ok` (false when the server gave no result
// set, or a value that is not a number where one is read); they answer their default
// then.

#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;

// Getters (quiet unless marked).
QString Get_Customer_Name(const QString& client, const QString& customer);
// An empty supplier (length zero) answers "" without a call.
QString Get_Supplier_Name(const QString& client, const QString& supplier);
QString Get_Account_Company_Name(const QString& company);
// Description and value of a parameter code ("get_parameters").
QString Get_Parameter_Description(const QString& group, const QString& code);
QString Get_Parameter_Value(const QString& group, const QString& code);
// Description of an active code as the user's group sees it ("parameter_get").
QString Get_Parameter_Desc(const QString& group, const QString& code);
// The delivery zone of a post code: a text when the server has one, otherwise no
// value at all (an invalid QVariant), which is not the same as "". Passing, except
// that no result set answers no value.
QVariant Get_Delivery_Zone(const QString& country, const QString& postCode, bool* ok = nullptr);
// The printable address of a "CLIENT", "CUSTOMER", "COMPANY" or "WAREHOUSE". Passing.
QString Get_Address_Composite(const QString& kind, const QString& client, const QString& party,
                              const QString& extra, bool* ok = nullptr);
double Get_Exchange_Rate(const QString& client, const QString& fromCurrency, const QString& toCurrency);
// `date` a date or a date text. Passing (also for a rate that is null or no number).
double Get_Tax_Rate(const QString& company, const QVariant& date, const QString& billCode,
                    bool* ok = nullptr);
// One column of a table by one key column ("client" when blank); an empty field (length
// zero) answers "" without a call.
QString Generic_Get(const QString& keyValue, const QString& field, const QString& table,
                    const QString& keyColumn);

// Validators.
bool Customer_Info_Exists(const QString& client, const QString& customer);
// True for exactly one customer (supplier) of that code; otherwise a plain box
// "Invalid Customer Code" ("Invalid Supplier Code"). Passing.
bool Customer_Exists(const QString& client, const QString& customer, bool* ok = nullptr);
bool Supplier_Exists(const QString& client, const QString& supplier, bool* ok = nullptr);
bool Validate_Procedure(const QString& procedureName, bool* ok = nullptr);
// A refusal shows the server's message. Passing.
bool Validate_WI_Import(const QString& fileName, bool* ok = nullptr);
// Whether value-added services are set up for the client; status -100 shows the
// server's message. A blank client answers false without a call. Passing.
bool Check_Value_Add_Activity(const QString& client, bool* ok = nullptr);

// Fillers. Every control may be absent (nullptr). Screens without building, third-line
// or town controls get those lines in the street control.
void Show_Entity_Details(const QString& entityCode, QObject* name, QObject* street,
                         QObject* building, QObject* street3, QObject* town, QObject* state,
                         QObject* country, QObject* postCode, QObject* phone, QObject* fax,
                         QObject* contactPerson, QObject* paymentTerm, QObject* currency);
// Block number, street (a combo box gets the street selected, added at the top when new)
// and building name of a post code. Passing: false when the call failed.
bool Postal_Street_Lookup(const QString& country, const QString& postCode, QObject* blockNo,
                          QObject* street, QObject* buildingName = nullptr);

namespace framework {

// "head" followed by each argument as a text literal (Sql_Value "C"), joined by ", ".
QString callText(const QString& head, const QStringList& textArguments);

// The first row's `column` as text (null as ""), or "" without a row. `found` tells
// whether a row came back; `ok` is false when there was no result set, or a row
// without that column.
QString firstText(const QString& call, const QString& column, bool* found = nullptr,
                  bool* ok = nullptr);

// The first row's `column` as a number. False without a row (`*ok` true) and on a
// failure (`*ok` false): no result set, a missing column, a value that is no number.
bool firstNumber(const QString& call, const QString& column, double* number, bool* ok = nullptr);

} // namespace framework
