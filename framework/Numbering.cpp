/*
 * Asks the server for new numbers, lots and identifiers by sending a call as text and reading one
 * named column of the answer. The series, lot and waybill functions leave the reading to
 * framework::firstText, while the two pallet lookups run ExecuteSQL themselves because they must
 * inspect a status or a row count before they take a value. The calls that carry a user ID read it
 * from g_oLogin, so the login object has to exist before they are made.
 */
#include "framework/Numbering.h"

#include "controls/Control.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

namespace {

QString user()
{
    return g_oLogin->User_ID();
}

QString nextSeqCall(const QString& warehouse, const QString& docType, const QString& extraKey)
{
    return framework::callText(QStringLiteral("get_next_seq "), {warehouse, docType, user(), extraKey});
}

} // namespace

namespace framework {

QString storedPalletId(const QString& shownId)
{
    return shownId + g_sPalletSuffix;
}

QString shownPalletId(const QString& storedId)
{
    // The count is held at zero or more because QString::left returns the whole string for a
    // negative one. With a suffix length of 3, "P12345" gives "P12", and a two-character
    // identifier gives "" instead of itself.
    return storedId.left(std::max<qsizetype>(0, storedId.size() - g_nPalletSuffixLen));
}

} // namespace framework

QString Get_Next_Seq(const QString& warehouse, const QString& docType, const QString& extraKey)
{
    const QString call = docType == u"PARCEL_ID_GLS"
        ? framework::callText(QStringLiteral("range_document_id_get "),
                              {user(), QStringLiteral("Y"), QString(), docType, extraKey})
        : nextSeqCall(warehouse, docType, extraKey);
    return framework::firstText(call, QStringLiteral("next_seq"));
}

bool Fill_Next_Seq(QObject* box, const QString& warehouse, const QString& docType,
                   const QString& extraKey)
{
    bool found = false;
    bool ok = true;
    const QString number = framework::firstText(nextSeqCall(warehouse, docType, extraKey),
                                                QStringLiteral("next_seq"), &found, &ok);
    // The call has already gone to the server when the box is checked, so a null box answers false
    // only after a number was asked for.
    if (!ok || !found || !box)
        return false;
    controls::setText(box, number);
    // Pending events run here, so the box can repaint with its number before the caller goes on.
    vb::DoEvents();
    return true;
}

QString Get_Next_Pallet_No(const QString& client, const QString& customer)
{
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("exec get_next_pallet_no "), {client, customer}));
    if (!rs)
        return QString();
    QString pallet;
    if (!rs->Eof()) {
        const QVariant status = rs->Fields(QStringLiteral("sqlstatus"));
        // The null and numeric tests come first so that CDbl only converts a number. A status of 0
        // lets Pallet be read; a status of 1, a null or a text leaves the result empty.
        if (!status.isNull() && vb::IsNumeric(status) && vb::CDbl(status) == 0)
            pallet = rs->Text(QStringLiteral("Pallet"));
    }
    rs->Close();
    return pallet;
}

QString Get_Next_Custom_Lot(const QString& warehouse, const QString& client, const QString& item,
                            const QString& receiptNo, bool* ok)
{
    bool found = false;
    bool good = true;
    const QString lot = framework::firstText(
        framework::callText(QStringLiteral("next_custom_lot "), {user(), warehouse, client, item, receiptNo}),
        QStringLiteral("custom_lot"), &found, &good);
    // No result set at all answers "" as a plain outcome; a result without the lot is
    // the caller's failure.
    if (ok)
        *ok = good == found;
    return lot;
}

QString Get_Next_Waybill_Id(const QString& carrier)
{
    return framework::firstText(framework::callText(QStringLiteral("waybil_id_next "),
                                                    {user(), QStringLiteral("Y"), carrier, QString()}),
                                QStringLiteral("next_seq"));
}

QString Get_Pallet_Location(const QString& warehouse, const QString& pallet)
{
    // A blank entry stops here, since storedPalletId would still add the suffix and make a
    // non-empty identifier of it.
    if (vb::Trim(pallet).isEmpty())
        return QString();
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("get_exist_pallet_location "),
                                             {warehouse, framework::storedPalletId(pallet)}));
    if (!rs)
        return QString();
    QString location;
    if (!rs->Eof()) {
        // The walk to the last row and back comes before RecordCount is read, and it leaves the
        // first row current for the Text call below.
        rs->MoveLast();
        rs->MoveFirst();
        if (rs->RecordCount() > 1) {
            framework::NormalCursor pointer;
            platform::ui().msgBox(QStringLiteral("ERROR! Multiple locations exist for pallet. ") + QChar(13)
                                      + QStringLiteral("Please sychronise the pallet's location."),
                                  platform::vbCritical | platform::vbOKOnly, g_sAppTitle);
        } else {
            location = rs->Text(QStringLiteral("Location"));
        }
    }
    rs->Close();
    return location;
}
