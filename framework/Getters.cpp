/*
 * Turns codes into names, rates and yes-or-no answers by sending a procedure call to the server
 * and reading the first row that comes back. Most routines build the call with callText, which
 * quotes each argument as text, and hand it to firstText, firstNumber or readStatus; these run it,
 * close the result set and sort the outcome into value, no row or failure. The validators put a
 * rule on top of that number or status and may show a box. The fillers read several columns of one
 * row and write them into whatever controls the screen passes.
 */
#include "framework/Getters.h"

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

namespace {

// The kind handed to Sql_Value for a text literal, held once because nearly every call quotes its
// arguments with it.
const QString kC = QStringLiteral("C");

QString C(const QString& value)
{
    return Sql_Value(value, kC);
}

// Lets a routine report success or failure without testing whether its caller passed an `ok`
// pointer.
void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

// A value compared as a number the way the VB run-time compares a field with a number:
// numeric text reads as its value; anything else (null included) is a failure.
bool numberOf(const QVariant& value, double* number)
{
    if (value.isNull() || !vb::IsNumeric(value))
        return false;
    *number = vb::CDbl(value);
    return true;
}

// A plain message box of the framework: untranslated, no sound.
void plainBox(const QString& text, int icon)
{
    // A named local, so it lives until msgBox has returned; an unnamed temporary would be gone
    // before the box opens.
    framework::NormalCursor pointer;
    platform::ui().msgBox(text, icon | platform::vbOKOnly, g_sAppTitle);
}

// Writes a value into a text box, combo box or label, whichever the control is.
void setValue(QObject* control, const QString& value)
{
    // An absent control is skipped here, so fillers can pass their control arguments on unchecked.
    if (!control)
        return;
    // Text is tried before caption, so a control that has both gets its text set; one with neither
    // is left alone.
    if (controls::hasText(control))
        controls::setText(control, value);
    else if (controls::hasCaption(control))
        controls::setCaption(control, value);
}

// One text value of the first row; `found` false without a row.
QString readValue(const QString& call, const QString& column, bool* found = nullptr, bool* ok = nullptr)
{
    return framework::firstText(call, column, found, ok);
}

} // namespace

namespace framework {

// Quotes every argument, numbers and dates included, as text. The head must bring its own trailing
// blank: "get_supplier " with two arguments gives the head, the first literal, a comma and the
// second literal. A call that needs another kind of literal is put together by hand, as in
// Get_Tax_Rate.
QString callText(const QString& head, const QStringList& textArguments)
{
    QStringList literals;
    literals.reserve(textArguments.size());
    for (const QString& argument : textArguments)
        literals << C(argument);
    return head + literals.join(QStringLiteral(", "));
}

QString firstText(const QString& call, const QString& column, bool* found, bool* ok)
{
    // Both flags are set before the call, so each early return leaves them defined. An empty
    // result set ends with `found` false and `ok` true, which is how a caller tells "no such code"
    // from a failed call.
    if (found)
        *found = false;
    setOk(ok, true);
    auto rs = ExecuteSQL(call);
    if (!rs) {
        setOk(ok, false);
        return QString();
    }
    QString value;
    if (!rs->Eof()) {
        if (found)
            *found = true;
        // A missing column counts as a failure rather than as an empty value, although the text
        // returned is "" in both cases.
        if (rs->HasField(column))
            value = rs->Text(column);
        else
            setOk(ok, false);
    }
    rs->Close();
    return value;
}

// Writes `*number` only when it returns true, so callers set their variable beforehand. False
// alone is ambiguous: with `*ok` true the server had no row, with `*ok` false the call or the
// value was bad.
bool firstNumber(const QString& call, const QString& column, double* number, bool* ok)
{
    if (ok)
        *ok = true;
    auto rs = ExecuteSQL(call);
    if (!rs) {
        if (ok)
            *ok = false;
        return false;
    }
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    const QVariant value = rs->Fields(column);
    rs->Close();
    // Null is refused like non-numeric text, so an unset rate is reported as a failure and not
    // taken for 0.
    if (value.isNull() || !vb::IsNumeric(value)) {
        if (ok)
            *ok = false;
        return false;
    }
    *number = vb::CDbl(value);
    return true;
}

} // namespace framework

// ---- getters -----------------------------------------------------------------------------

QString Get_Customer_Name(const QString& client, const QString& customer)
{
    return readValue(QStringLiteral("customer_master_field_get ") + C(client) + QStringLiteral(", ")
                         + C(customer) + QStringLiteral(", 'customer_name'"),
                     QStringLiteral("customer_name"));
}

// Only a supplier of length zero is stopped here; one made of blanks still goes to the server.
QString Get_Supplier_Name(const QString& client, const QString& supplier)
{
    if (supplier.isEmpty())
        return QString();
    return readValue(framework::callText(QStringLiteral("get_supplier "), {client, supplier}),
                     QStringLiteral("supplier_name"));
}

QString Get_Account_Company_Name(const QString& company)
{
    return readValue(framework::callText(QStringLiteral("acc_company_get "), {company}),
                     QStringLiteral("company_name"));
}

// Makes the same call as Get_Parameter_Value and differs only in the column it reads. The group is
// sent as typed, whereas Get_Parameter_Desc upper-cases it.
QString Get_Parameter_Description(const QString& group, const QString& code)
{
    return readValue(framework::callText(QStringLiteral("get_parameters "), {group, code}),
                     QStringLiteral("Param_desc"));
}

QString Get_Parameter_Value(const QString& group, const QString& code)
{
    return readValue(framework::callText(QStringLiteral("get_parameters "), {group, code}),
                     QStringLiteral("param_value"));
}

QString Get_Parameter_Desc(const QString& group, const QString& code)
{
    // The fourth argument comes from the login object at the moment of the call, so the answer for
    // one code can change once another user is signed on.
    return readValue(framework::callText(QStringLiteral("parameter_get "),
                                         {group.toUpper(), code, QStringLiteral("Y"),
                                          g_oLogin->User_Group()}),
                     QStringLiteral("Param_desc"));
}

// Keeps three outcomes apart: no row gives an invalid QVariant, a row gives a text that may be "",
// and a row without the column gives an invalid QVariant with `*ok` false. Callers should test
// isValid() before using the text.
QVariant Get_Delivery_Zone(const QString& country, const QString& postCode, bool* ok)
{
    setOk(ok, true);
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("delivery_route_postal_default "),
                                             {country, postCode}));
    if (!rs)
        return QVariant();
    QVariant zone;
    if (!rs->Eof()) {
        if (rs->HasField(QStringLiteral("delivery_zone")))
            zone = rs->Text(QStringLiteral("delivery_zone"));
        else
            setOk(ok, false);
    }
    rs->Close();
    return zone;
}

QString Get_Address_Composite(const QString& kind, const QString& client, const QString& party,
                              const QString& extra, bool* ok)
{
    return framework::firstText(framework::callText(QStringLiteral("address_composite_get "),
                                                    {kind, client, party, extra}),
                                QStringLiteral("address"), nullptr, ok);
}

// Passes no `ok`, so a missing row, a failed call and a stored rate of 0 all come back as 0. A
// caller that divides by the rate has to check for 0 first.
double Get_Exchange_Rate(const QString& client, const QString& fromCurrency, const QString& toCurrency)
{
    double rate = 0;
    if (!framework::firstNumber(framework::callText(QStringLiteral("get_exchange_rate "),
                                        {client, fromCurrency, toCurrency}),
                    QStringLiteral("exchange_rate"), &rate, nullptr))
        return 0;
    return rate;
}

double Get_Tax_Rate(const QString& company, const QVariant& date, const QString& billCode, bool* ok)
{
    // Built by hand because the date needs a "DATE" literal, which callText cannot make. The
    // procedure takes the bill code before the date, the reverse of this function's own parameter
    // order.
    const QString call = QStringLiteral("tax_rate_bill_code_get ") + C(company) + QStringLiteral(", ")
        + C(billCode) + QStringLiteral(", ") + Sql_Value(date, QStringLiteral("DATE"));
    double rate = 0;
    if (!framework::firstNumber(call, QStringLiteral("tax_rate"), &rate, ok))
        return 0;
    return rate;
}

QString Generic_Get(const QString& keyValue, const QString& field, const QString& table,
                    const QString& keyColumn)
{
    if (field.isEmpty())
        return QString();
    // The key column falls back to "client" when it is empty or blank, while the field is tested
    // for length zero only.
    const QString column = vb::Trim(keyColumn).isEmpty() ? QStringLiteral("client") : keyColumn;
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("generic_sp_get "),
                                             {table, field, column, keyValue}));
    if (!rs)
        return QString();
    QString value;
    // Read by position, since the one column wanted is first; the count check covers a result set
    // without columns.
    if (!rs->Eof() && rs->FieldCount() > 0)
        value = vb::CStr(rs->Fields(0));
    rs->Close();
    return value;
}

// ---- validators --------------------------------------------------------------------------

bool Customer_Info_Exists(const QString& client, const QString& customer)
{
    auto rs = ExecuteSQL(Call_Text(QStringLiteral("get_customer_info"), C(client)) + QStringLiteral(", ") + C(customer));
    if (!rs)
        return false;
    const bool exists = !rs->Eof();
    rs->Close();
    return exists;
}

namespace {

// Shared rule of the customer and supplier checks. A count of 1 passes; 0, 2 or no row at all
// shows the refusal and answers false with `*ok` true. A failed call answers false with `*ok`
// false and shows no box, leaving the message to the caller.
bool countIsOne(const QString& call, const QString& refusal, bool* ok)
{
    double count = 0;
    bool good = true;
    const bool haveCount = framework::firstNumber(call, QStringLiteral("nCount"), &count, &good);
    setOk(ok, good);
    if (!good)
        return false;
    if (haveCount && count == 1)
        return true;
    plainBox(refusal, platform::vbInformation);
    return false;
}

// The status of the first row as a whole number; false without a row or with a status
// that is no number (then `*ok` is false).
bool readStatus(const QString& call, StatusRow* row, bool* ok)
{
    setOk(ok, true);
    auto rs = ExecuteSQL(call);
    if (!rs) {
        setOk(ok, false);
        return false;
    }
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    // Status and both messages are copied out before the result set is closed; the number check
    // afterwards works on the copy. `row` stays untouched when there is no row.
    const QVariant status = rs->Fields(QStringLiteral("sqlstatus"));
    row->sqlmsg = rs->Text(QStringLiteral("sqlmsg"));
    row->sqlmsg2 = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    double number = 0;
    if (!numberOf(status, &number)) {
        setOk(ok, false);
        return false;
    }
    row->sqlstatus = int(vb::CLng(number));
    return true;
}

} // namespace

bool Customer_Exists(const QString& client, const QString& customer, bool* ok)
{
    return countIsOne(framework::callText(QStringLiteral("customer_count_check "), {client, customer}),
                      QStringLiteral("Invalid Customer Code"), ok);
}

bool Supplier_Exists(const QString& client, const QString& supplier, bool* ok)
{
    return countIsOne(framework::callText(QStringLiteral("supplier_count_check "), {client, supplier}),
                      QStringLiteral("Invalid Supplier Code"), ok);
}

// Only a status of exactly 0 passes. Any other status, or no row, is a plain false with `*ok`
// true, and nothing is shown to the user.
bool Validate_Procedure(const QString& procedureName, bool* ok)
{
    double status = 0;
    if (!framework::firstNumber(framework::callText(QStringLiteral("validate_procedure "), {procedureName}),
                    QStringLiteral("sqlstatus"), &status, ok))
        return false;
    return status == 0;
}

bool Validate_WI_Import(const QString& fileName, bool* ok)
{
    StatusRow row;
    // Leaves before any message when there is no row or the status could not be read, because
    // `row` then holds no server text to show.
    if (!readStatus(framework::callText(QStringLiteral("validate_wi_import "), {fileName}), &row, ok))
        return false;
    if (row.sqlstatus != 0) {
        Show_Message(row.sqlmsg, row.sqlmsg2, platform::vbCritical);
        return false;
    }
    return true;
}

bool Check_Value_Add_Activity(const QString& client, bool* ok)
{
    setOk(ok, true);
    if (vb::Trim(client).isEmpty())
        return false;
    StatusRow row;
    if (!readStatus(framework::callText(QStringLiteral("value_add_activity_get "), {client, QString()}),
                    &row, ok))
        return false;
    // Of the negative statuses only -100 brings up the message. So -100 shows it and answers
    // false, -1 answers false silently, and 0 or 5 answers true.
    if (row.sqlstatus == -100)
        Show_Message(row.sqlmsg, QString(), platform::vbCritical);
    return row.sqlstatus >= 0;
}

// ---- fillers -------------------------------------------------------------------------------

void Show_Entity_Details(const QString& entityCode, QObject* name, QObject* street,
                         QObject* building, QObject* street3, QObject* town, QObject* state,
                         QObject* country, QObject* postCode, QObject* phone, QObject* fax,
                         QObject* contactPerson, QObject* paymentTerm, QObject* currency)
{
    if (vb::Trim(entityCode).isEmpty())
        return;
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("entity_master_get "), {entityCode}));
    if (!rs)
        return;
    // Without a row the controls keep what they showed before; they are not blanked.
    if (!rs->Eof()) {
        const std::pair<QObject*, const char*> fields[] = {
            {name, "entity_name"}, {street, "Street"}, {building, "Building"}, {street3, "Street3"},
            {town, "Town"}, {state, "State"}, {country, "Country"}, {postCode, "post_code"},
            {phone, "Phone"}, {fax, "fax"}, {contactPerson, "contact_person"},
            {paymentTerm, "payment_term"}, {currency, "Currency"}};
        // Must run before the street block below, which starts from the street text written here.
        for (const auto& [control, column] : fields)
            setValue(control, rs->Text(QLatin1String(column)));

        // Screens without separate lines for these keep them in the street block.
        if (street && controls::hasText(street)) {
            const QString lineBreak = QStringLiteral("\r\n");
            // Each absent control adds one line, even when its value is empty. With no building
            // and no town control, street "A", building "" and town "B" give "A", an empty line,
            // then "B". A street shown in a label gets no extra lines.
            QString block = controls::text(street);
            if (!building)
                block += lineBreak + rs->Text(QStringLiteral("Building"));
            if (!street3)
                block += lineBreak + rs->Text(QStringLiteral("Street3"));
            if (!town)
                block += lineBreak + rs->Text(QStringLiteral("Town"));
            controls::setText(street, block);
        }
    }
    rs->Close();
}

// False means only that the call failed. A blank post code and a post code without a row both
// answer true and leave the controls as they are, so typing can go on.
bool Postal_Street_Lookup(const QString& country, const QString& postCode, QObject* blockNo,
                          QObject* street, QObject* buildingName)
{
    if (vb::Trim(postCode).isEmpty())
        return true;
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("crm_postal_street_get "), {country, postCode}));
    if (!rs)
        return false;
    if (rs->Eof()) {
        rs->Close();
        return true;
    }
    const QString number = vb::Trim(rs->Text(QStringLiteral("building_number")));
    const QString streetName = vb::Trim(rs->Text(QStringLiteral("street_name")));
    const QString building = vb::Trim(rs->Text(QStringLiteral("building_name")));
    rs->Close();

    // Blank values from the server are skipped, so what the user already entered in that control
    // survives.
    if (!number.isEmpty() && blockNo)
        controls::setText(blockNo, number);
    if (!streetName.isEmpty() && street) {
        if (auto* combo = qobject_cast<controls::ComboBox*>(street)) {
            // A street missing from the list is inserted at index 0, which is why index 0 is the
            // one selected next.
            if (!Find_In_List(streetName, combo)) {
                combo->AddItem(streetName, 0);
                combo->setListIndex(0);
            }
        } else {
            controls::setText(street, streetName);
        }
    }
    if (!building.isEmpty() && buildingName)
        controls::setText(buildingName, building);
    return true;
}
