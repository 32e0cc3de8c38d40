/*
 * Asks the server about one client's product and turns the first row of the answer into a record,
 * a flag, a text or a count. The call text is built from a procedure head and its arguments, then
 * run either through ExecuteSQL, where the routine closes the recordset itself, or through
 * framework::firstText when one column is enough. Routines that take `ok` separate a failed call
 * from a genuine negative answer; the others fold both into one result.
 */
#include "framework/Products.h"

#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "framework/Globals.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace {

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

QString productCall(const QString& head, const QString& client, const QString& item)
{
    return framework::callText(head, {client, item});
}

// The two families of flags: "Y" or "1", and "Y" alone. Exact comparisons.
bool yOr1(const platform::Recordset& rs, const char* column)
{
    return Is_Y_Or_1(rs.Text(QLatin1String(column))) == 1;
}

bool yOnly(const platform::Recordset& rs, const char* column)
{
    return rs.Text(QLatin1String(column)) == u"Y";
}

} // namespace

ProductConfig Get_Product_Config(const QString& client, const QString& item)
{
    // A failed call and a product without a row both return this default record, so the caller
    // cannot tell them apart.
    ProductConfig config;
    auto rs = ExecuteSQL(productCall(QStringLiteral("exec get_product_config "), client, item));
    if (!rs)
        return config;
    if (!rs->Eof()) {
        // A missing column reads as empty text: its field keeps the default.
        const platform::Recordset& row = *rs;
        config.bLot = yOr1(row, "Lot_No");
        config.bBatch = yOr1(row, "Batch_No");
        config.bExpiry = yOr1(row, "expiry_dt");
        config.bProduction = yOr1(row, "production_dt");
        config.bSize = yOr1(row, "Item_Size");
        config.bColor = yOr1(row, "Item_Color");
        config.bClass = yOr1(row, "Item_Class");
        config.bWeight = yOr1(row, "weight_required");
        config.bDimensions = yOr1(row, "Dimensions");
        const QString serial = row.Text(QStringLiteral("Serial_No"));
        // Two stored values switch serial tracking on; any other, such as "N", empty or a
        // lower-case "t", leaves it off.
        config.bSerial = serial == u"T" || serial == u"R";
        config.bSupplier = yOr1(row, "Supplier");
        config.bOwner = yOr1(row, "Owner");
        // A stored "1" counts as false for the yOnly fields, while yOr1 would accept it.
        config.bDualUOM = yOnly(row, "Dual_Uom");
        config.bBonded = yOnly(row, "Bonded_Flag");
        config.bAutoZoning = yOnly(row, "Auto_Zoning");
        config.sDefaultGrade = row.Text(QStringLiteral("default_grade"));
        config.bCountryOrigin = yOnly(row, "country_origin");
        config.bNonStandardPack = yOnly(row, "nonstandard_pack");
        config.bCatchWeight = yOr1(row, "catch_weight_flag");
        config.sDescription = row.Text(QStringLiteral("Description"));
    }
    rs->Close();
    return config;
}

bool Serial_Flag_Check(const QString& client, const QString& item, const QString& mode)
{
    // A stored "T" satisfies both modes, "R" only mode "R", and "N" neither.
    const QString value = framework::firstText(productCall(QStringLiteral("serial_flag_check "), client, item),
                                               QStringLiteral("Serial_No"));
    if (mode == u"T")
        return value == u"T";
    if (mode == u"R")
        return value != u"N";
    return false;
}

bool Check_Serial_WO(const QString& client, const QString& worksOrder)
{
    const QString call = productCall(QStringLiteral("check_serial_recording "), client, worksOrder);
    // The error numbers and texts the VB run-time's error handler logs for each failure.
    auto fail = [&call](long number, const QString& description) {
        Log_Error(QStringLiteral("Check_Serial_WO"), call, number, description, g_sAppModule,
                  QStringLiteral("0"));
        return false;
    };
    auto rs = ExecuteSQL(call);
    if (!rs)
        return fail(91, QStringLiteral("Object variable or With block variable not set"));
    if (rs->Eof()) {
        rs->Close();
        return fail(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                         "Requested operation requires a current record."));
    }
    // Both reads come before Close, and the failures are tested after it, so no path below leaves
    // the recordset open.
    const bool hasStatus = rs->HasField(QStringLiteral("sqlstatus"));
    const QVariant status = rs->Fields(QStringLiteral("sqlstatus"));
    rs->Close();
    // A missing column and an unusable value are logged under different numbers: no sqlstatus
    // gives 3265, a null or the text "abc" gives 13.
    if (!hasStatus)
        return fail(3265, QStringLiteral("Item not found in this collection."));
    if (status.isNull() || !vb::IsNumeric(status))
        return fail(13, QStringLiteral("Type mismatch"));
    // A status of 0 answers true; any other number, for example 2 or -1, answers false without a
    // log entry.
    return vb::CDbl(status) == 0;
}

bool Item_Active(const QString& client, const QString& item, bool* ok)
{
    // Set first, so only the failed call has to change it: an unknown or inactive item answers
    // false with `ok` still true.
    setOk(ok, true);
    auto rs = ExecuteSQL(productCall(QStringLiteral("get_product_info "), client, item));
    if (!rs) {
        setOk(ok, false);
        return false;
    }
    bool active = false;
    // Only INACTIVE, in any letter case, blocks the item; a row with a blank status counts as
    // active.
    if (!rs->Eof())
        active = rs->Text(QStringLiteral("Status")).toUpper() != u"INACTIVE";
    rs->Close();
    if (!active)
        Show_Message(QStringLiteral("Item Code invalid / inactive."), QString(), platform::vbCritical);
    return active;
}

bool Matching_Product_Exists(const QString& client, const QString& item)
{
    // Lets waiting events run first, so a screen's handlers may execute before the query is sent.
    vb::DoEvents();
    auto rs = ExecuteSQL(productCall(QStringLiteral("exec get_matching_product "), client, item));
    if (!rs)
        return false;
    const bool exists = !rs->Eof();
    rs->Close();
    return exists;
}

QString Get_Product_Field(const QString& client, const QString& item, const QString& fieldName)
{
    return framework::firstText(framework::callText(QStringLiteral("product_field_get "), {client, item, fieldName}),
                                QStringLiteral("field_value"));
}

QString Get_Product_Description(const QString& client, const QString& item)
{
    vb::DoEvents();
    return framework::firstText(productCall(QStringLiteral("product_description_get "), client, item),
                                QStringLiteral("Description"));
}

int Get_Client_Item_Count(const QString& client, bool* ok)
{
    setOk(ok, true);
    if (client.isEmpty())
        return 0;
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("client_item_count "), {client}));
    if (!rs) {
        setOk(ok, false);
        return 0;
    }
    int count = 0;
    // No row means 0 with `ok` true, but a row without item_count is an unreadable answer and sets
    // `ok` to false.
    if (!rs->Eof()) {
        if (rs->HasField(QStringLiteral("item_count"))) {
            const double value = vb::Round(vb::Val(rs->Text(QStringLiteral("item_count"))), 0);
            // Checked as a double because converting a value outside the range of int is undefined
            // in C++: 3000000000 gives 0 with `ok` false.
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                count = int(value);
            else
                setOk(ok, false);
        } else {
            setOk(ok, false);
        }
    }
    rs->Close();
    return count;
}
