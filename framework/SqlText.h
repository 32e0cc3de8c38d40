#pragma once
// The stored-procedure call text: argument literals and the numeric text routines.

#include <QString>
#include <QStringList>
#include <QVariant>

// The literal for one argument of a call text: text " N'...'", numbers bare, ODBC date
// escapes, NULL. `type` is compared in upper case.
QString Sql_Value(const QVariant& value, const QString& type);
// A stored-procedure call text: the procedure's name, a blank and the argument literals
// (each made by Sql_Value, NULL or a bare word) joined by ", ", as every screen sends it.
QString Procedure_Call(const QString& procedure, const QStringList& literals);
// A call text whose name is written straight before its argument text (`arguments`: the
// literals already joined). A text literal brings its own leading blank and is glued on as
// it is; NULL, a number or a date escape without one gets a single blank, so that a blank
// first argument never runs into the name ("nameNULL"). Every call built as name + literals
// goes through here.
QString Call_Text(const QString& procedure, const QString& arguments);
// A number for display; may set the caller's format (see the routine).
QString Format_Number_Text(const QVariant& value, QString& format);
// An amount for display with the currency format's decimals (g_sCurrencyFormat, "Standard"
// when it is blank): "3" and "2.4" show "3.00" and "2.40". Text that is no number stays
// as it is; a null value is blank.
QString Money_Text(const QVariant& value);
// The same with the decimals of `currency` (ISO 4217's minor units: "100" in MYR shows
// "100.00", in JPY "100"); a blank currency takes the currency format.
QString Money_Text(const QVariant& value, const QString& currency);
// A volume in cubic metres to the cubic centimetre: at most six decimals, no trailing
// zeros, no grouping ("0.059857408" shows "0.059857", 1.8 "1.8"), so that a box the user
// may save keeps what its sizes give. Text that is no number stays as it is; a null
// value is blank.
QString Volume_Text(const QVariant& value);
// A quantity or volume for display: at most 15 significant digits in the workstation's
// decimal separator, so a double's rest ("1.3860000000000001") does not show. Text that is
// no number stays as it is.
QString Quantity_Text(const QVariant& value);
// A typed number in the workstation's format; 0 when it reads as none.
double Text_To_Number(const QString& text);
// Normalises the caller's text to "." decimals and returns its value.
double To_Double(QString& text);
// Trim the caller's text; answer it without commas / with apostrophes doubled.
QString Strip_Commas(QString& text);
QString Double_Quotes(QString& text);
