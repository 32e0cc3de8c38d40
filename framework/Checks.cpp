/*
 * Puts single questions to the server, one stored procedure call each, and boils the reply down to
 * a yes or no, a number or a text. Most look-ups leave the reading to firstText or firstNumber;
 * those that must tell a missing column from a missing row walk the recordset from ExecuteSQL
 * themselves. Where a routine has an `ok`, failure goes out through it while the return value
 * stays at a harmless-looking default, so callers must test `ok` before they trust a 0, a false or
 * an empty text. The procedure name check works on the text alone and makes no call.
 */
#include "framework/Checks.h"

#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Lets callers leave out `ok`, so that the routines below can report without testing the pointer
// each time.
void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

} // namespace

namespace framework {

bool isPlainProcedureName(const QString& name)
{
    // Compiled once, on first use. "dbo.stock_get" matches; "a.b.c" (two dots), "2nd_get" (leading
    // digit) and the empty text do not.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return plain.match(name).hasMatch();
}

bool requirePlainProcedureName(const QString& name, const QString& purpose)
{
    if (isPlainProcedureName(name))
        return true;
    const QString what = purpose.isEmpty() ? QStringLiteral("Stored procedure") : purpose;
    Show_Message(what + QStringLiteral(" name is not valid."),
                 QStringLiteral("\"") + name + QStringLiteral("\" may hold letters, digits and _ only."),
                 platform::vbCritical);
    return false;
}

} // namespace framework

bool Location_Available(const QString& warehouse, const QString& location)
{
    if (vb::Trim(location).isEmpty())
        return true;
    bool found = false;
    const QString status = framework::firstText(
        framework::callText(QStringLiteral("location_status_get "), {warehouse, location}),
        QStringLiteral("Status"), &found);
    // The comparison is exact and case-sensitive: a status of "Avail" does not count.
    return found && status == u"AVAIL";
}

bool Check_Zone_Locations(const QString& warehouse, const QString& secondKey, bool* ok)
{
    setOk(ok, true);
    // A blank warehouse is answered "no" without a call and is no failure, so `ok` stays true.
    if (vb::Trim(warehouse).isEmpty())
        return false;
    QString call = framework::callText(QStringLiteral("zone_no_location_check "), {warehouse});
    // The second argument is appended only when it holds something; otherwise the procedure is
    // called with the warehouse alone.
    if (!vb::Trim(secondKey).isEmpty())
        call += QStringLiteral(", ") + Sql_Value(secondKey, QStringLiteral("C"));
    auto rs = ExecuteSQL(call);
    if (!rs) {
        setOk(ok, false);
        return false;
    }
    // The column is looked for only when there is a row: an empty result means that no zone lacks
    // locations, while rows without "Zone" are not the expected answer and count as a failure.
    if (!rs->Eof() && !rs->HasField(QStringLiteral("Zone"))) {
        rs->Close();
        setOk(ok, false);
        return false;
    }
    QStringList zones;
    for (; !rs->Eof(); rs->MoveNext())
        zones << rs->Text(QStringLiteral("Zone"));
    rs->Close();
    // Zones "A1" and "B2" are listed as "A1 B2". Rows whose zone is blank join to nothing but
    // blanks and raise no box.
    const QString list = zones.join(u' ');
    if (vb::Trim(list).isEmpty())
        return false;

    const QString text = Translate(QStringLiteral("Following Zones have not being assigned locations"))
        + QStringLiteral("  - ") + list + QChar(13) + QChar(13)
        + Translate(QStringLiteral("Please assign locations to zone else delete. Otherwise putaway assign may fail."));
    // Puts an arrow over a running hourglass while the box waits for the user; the hourglass
    // returns when this goes out of scope.
    framework::NormalCursor pointer;
    platform::ui().msgBox(text, platform::vbCritical | platform::vbOKOnly, g_sAppTitle);
    return true;
}

// Qt stacks override cursors, so a single restore would only uncover the next one; the loop pops
// until none is left. It runs before the result is examined, so the pointer is also back when the
// call failed. A warehouse without a row gives an empty text with `ok` true; a row without the
// column sets `ok` false.
QString Get_Warehouse_Description(const QString& warehouse, bool* ok)
{
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("exec get_warehouse "), {warehouse}));
    // The caller may have shown the hourglass for the look-up that led here.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    setOk(ok, true);
    if (!rs) {
        setOk(ok, false);
        return QString();
    }
    QString description;
    if (!rs->Eof()) {
        if (rs->HasField(QStringLiteral("Description")))
            description = rs->Text(QStringLiteral("Description"));
        else
            setOk(ok, false);
    }
    rs->Close();
    return description;
}

// The count is asked for the signed-on user, whose ID goes first in the call, so the login object
// must exist.
bool Client_Stock_Status_Exists(const QString& client, const QString& activity, bool* ok)
{
    double count = 0;
    if (!framework::firstNumber(framework::callText(QStringLiteral("client_stock_status_count "),
                                         {g_oLogin->User_ID(), client, activity}),
                     QStringLiteral("iCount"), &count, ok))
        return false;
    return vb::CLng(count) > 0;
}

int Get_Asset_Load_Unit(const QString& assetKind, const QString& assetCode, bool* ok)
{
    setOk(ok, true);
    // The procedure takes the kind after the code, the reverse of this function's parameters, and
    // two empty arguments come before both.
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("asset_data_get "),
                                             {QString(), QString(), assetCode, assetKind}));
    if (!rs) {
        setOk(ok, false);
        return 0;
    }
    int loadUnit = 0;
    if (!rs->Eof()) {
        if (rs->HasField(QStringLiteral("load_unit"))) {
            QString text = rs->Text(QStringLiteral("load_unit"));
            const double value = vb::Round(To_Double(text), 0);
            // The range is tested before the cast because converting a double beyond the range of
            // int is undefined in C++. A text of 2.5 has become 2 by now, and 3.5 has become 4.
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                loadUnit = int(value);
            else
                setOk(ok, false);
        } else {
            setOk(ok, false);
        }
    }
    rs->Close();
    return loadUnit;
}

short Get_Field_Size(const QString& table, const QString& column, bool* ok)
{
    vb::DoEvents();
    double size = 0;
    // A flag of its own, because three conditions together decide what `ok` reports in the end.
    bool good = true;
    const bool found = framework::firstNumber(framework::callText(QStringLiteral("field_size_get "), {table, column}),
                                   QStringLiteral("field_size"), &size, &good);
    const double rounded = std::nearbyint(size);
    // Here a missing row is a failure, unlike in Get_Asset_Load_Unit. A size of 40000 exceeds
    // 32767 and answers 0 with `ok` false instead of wrapping to a negative number.
    if (!found || !good || rounded < std::numeric_limits<short>::min()
        || rounded > std::numeric_limits<short>::max()) {
        setOk(ok, false);
        return 0;
    }
    setOk(ok, true);
    return short(rounded);
}

double Get_Order_Checksum(const QString& orderKind, const QString& client, const QString& orderNo, bool* ok)
{
    double checksum = 0;
    if (!framework::firstNumber(framework::callText(QStringLiteral("order_checksum_get "), {orderKind, client, orderNo}),
                     QStringLiteral("check_sum"), &checksum, ok))
        return 0;
    // Handed on as read, without rounding or a range check, so a checksum too large for an int
    // survives.
    return checksum;
}
