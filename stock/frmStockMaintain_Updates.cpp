// The four updates Save hands over to: pallet relocation, item transfer between pallets,
// stock adjustment and relabel. Each reads the screen as Save prepared it, sends one
// call (again after a confirmation where the server asks for one), has the serial numbers
// follow, shows the server's answer and tells Save whether the stock changed.

#include "stock/frmStockMaintain.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace stock {

namespace {

// C, N and D each turn a text into one argument of a call and differ in the kind they give to
// Sql_Value. The calls pass values by position, so each helper has to suit the parameter at its
// place.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

QString N(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

// attributeArguments runs its date texts through shortDate before they get here.
QString D(const QString& value)
{
    return Sql_Value(value, QStringLiteral("DATE"));
}

// A date field's text as the update sends it.
QString shortDate(const QString& text)
{
    return shortDateText(text);
}

// The status row with the stock line the update answers, read by name.
struct UpdateAnswer {
    // Stays false when the call failed or gave no row. The status then holds only its defaults, so
    // unreadable has to be asked before anything reads it.
    bool answered = false;
    StatusRow status;
    QString recNum;
    // Tells an answer without a Rec_Num column from one whose Rec_Num is empty; only the missing
    // column makes the answer unreadable.
    bool hasRecNum = false;
};

// Sends one call and copies what is needed from its first row, so the answer outlives the
// recordset. No message is shown here; judging the answer is left to the caller.
UpdateAnswer send(const QString& call)
{
    UpdateAnswer answer;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return answer;
    answer.answered = true;
    answer.status = StatusRow::read(*rs);
    answer.hasRecNum = rs->HasField(QStringLiteral("Rec_Num"));
    answer.recNum = rs->Text(QStringLiteral("Rec_Num"));
    rs->Close();
    return answer;
}

// The second button, No, is the default, so pressing Enter at once does not confirm. The normal
// pointer is needed because the callers still hold their hourglass.
int question(const QString& text)
{
    framework::NormalCursor pointer;
    return platform::ui().msgBox(text, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                 g_sAppTitle);
}

// An answer the update cannot read goes to the error log, as a run-time error would.
bool unreadable(const QString& form, const QString& routine, const QString& call, const UpdateAnswer& answer,
                bool withLine = true)
{
    // Pallet relocation passes withLine as false since it needs no stock line back. For the other
    // updates a row without Rec_Num is as unusable as no row, because the serial numbers are
    // recorded against that line.
    if (answer.answered && (answer.hasRecNum || !withLine))
        return false;
    framework::NormalCursor pointer;
    Log_Error(form + u'.' + routine, call, 3265,
              answer.answered ? QStringLiteral("Item not found in this collection.")
                              : QStringLiteral("No current record."));
    return true;
}

} // namespace

// ---- pallet relocation ------------------------------------------------------------------------------

QString frmStockMaintain::palletRelocationText(const QString& confirmation) const
{
    // The last argument is the confirmation: "N" on the first send, "Y" once the user agreed. This
    // is the reverse of the check flag in itemRelocationText, so the two must not be swapped.
    return QStringLiteral("exec pallet_relocation ")
         + QStringList{C(cboWarehouse->Text()), C(cboLocation->Text()), C(cboPallet->Text() + g_sPalletSuffix),
                       C(cboDestWhse->Text()), C(cboDestLocation->Text()), C(cboDocRef->Text()),
                       C(g_oLogin->User_ID()), C(confirmation)}
               .join(QStringLiteral(", "));
}

// Sends the relocation unconfirmed and, if the server asks, once more with the confirmation. The
// final answer is shown whatever its status, but Save is told of a change only when the status is
// 0.
bool frmStockMaintain::UpdatePalletLocation()
{
    framework::WaitCursor hourglass;
    const QString routine = QStringLiteral("UpdatePalletLocation");
    QString call = palletRelocationText(QStringLiteral("N"));
    UpdateAnswer answer = send(call);
    if (unreadable(Name(), routine, call, answer, false))
        return false;
    // Status 1 means the server wants a confirmation, and sqlmsg is its question. Any reply but
    // Yes ends here without a second call.
    if (answer.status.sqlstatus == 1) {
        if (question(answer.status.sqlmsg) != platform::vbYes)
            return false;
        call = palletRelocationText(QStringLiteral("Y"));
        answer = send(call);
        // The second answer has replaced the first, so it needs its own check before its status is
        // read.
        if (unreadable(Name(), routine, call, answer, false))
            return false;
    }
    framework::NormalCursor pointer;
    const int status = answer.status.sqlstatus;
    // A positive status is shown as information yet still returns false below: status 2, for
    // instance, gives a mild message and no refresh.
    Show_Message(answer.status.sqlmsg, answer.status.sqlmsg2,
                 status < 0 ? platform::vbCritical : platform::vbInformation);
    return status == 0;
}

// ---- item transfer ------------------------------------------------------------------------------------

// Lot, batch, the three dates, size, colour, class, grade and supplier: the run of
// arguments the transfer, the adjustment and the relabel send alike.
QStringList frmStockMaintain::attributeArguments() const
{
    // Three statements embed these ten values by position. Adding, dropping or moving one shifts
    // the arguments behind it in the transfer, the adjustment and the relabel at once.
    return {C(txtLotNo->Text()),
            C(txtBatchNo->Text()),
            D(shortDate(cboReceiptDate->Text())),
            D(shortDate(txtProdDate->Text())),
            D(shortDate(txtExpiry->Text())),
            C(cboItemSize->Text()),
            C(cboItemColor->Text()),
            C(cboItemClass->Text()),
            C(cboGrade->Text()),
            C(cboSupplier->Text())};
}

QString frmStockMaintain::itemRelocationText(const QString& checkFlag) const
{
    // Ten leading values, the ten shared attributes and eleven more make 31 arguments. Both
    // pallets get g_sPalletSuffix, and m_sMode goes along as an argument.
    const QStringList arguments =
        QStringList{C(g_oLogin->User_ID()), C(checkFlag), N(m_sRecNum), C(cboPallet->Text() + g_sPalletSuffix),
                    C(cboWarehouse->Text()), C(cboDestPallet->Text() + g_sPalletSuffix), C(cboDestWhse->Text()),
                    C(cboDestLocation->Text()), C(cboClient->Text()), C(cboItem->Text())}
        + attributeArguments()
        + QStringList{C(cboOwner->Text()), N(txtWeight->Text()), N(txtHeight->Text()), N(txtWidth->Text()),
                      N(txtDepth->Text()), C(m_sMode), N(txtLooseQty->Text()), C(cboDocRef->Text()),
                      C(cboReason->Text()), C(txtCustomLot->Text()), C(txtRemark->Text())};
    return QStringLiteral("exec item_relocation_update ") + arguments.join(QStringLiteral(", "));
}

// The call's second argument is the check flag: "Y" lets the server ask, and the resend
// after the user's Yes carries "N".
bool frmStockMaintain::UpdateItemRelocation()
{
    framework::WaitCursor hourglass;
    QString call = itemRelocationText(QStringLiteral("Y"));
    UpdateAnswer answer = send(call);
    // Set before the answer is checked: a send without an answer stores an empty text, so the line
    // number of an earlier save does not linger in the tag.
    controls::setTag(grdDest, answer.recNum);
    if (unreadable(Name(), QStringLiteral("UpdateItemRelocation"), call, answer))
        return false;
    if (answer.status.sqlstatus == 1) {
        if (question(Translate(answer.status.sqlmsg)) != platform::vbYes)
            return false;
        // The text is built again from the same screen fields, so the resend differs from the
        // first call only in its check flag.
        call = itemRelocationText(QStringLiteral("N"));
        answer = send(call);
        controls::setTag(grdDest, answer.recNum);
        if (unreadable(Name(), QStringLiteral("UpdateItemRelocation"), call, answer))
            return false;
    }
    framework::NormalCursor pointer;
    // Only a negative status fails here. A status of 2 goes on as a success, whereas the
    // adjustment and the relabel stop at anything but 0.
    if (answer.status.sqlstatus < 0) {
        Show_Message(answer.status.sqlmsg, answer.status.sqlmsg2, platform::vbCritical);
        return false;
    }
    // The serials are recorded against the line the server answered, not against m_sRecNum, the
    // line they came from. The result does not alter the return value: the stock has already
    // moved, so Save must refresh, and UpdateSerialPallet reports its own failure.
    UpdateSerialPallet(controls::tag(grdDest));
    Show_Message(answer.status.sqlmsg, answer.status.sqlmsg2, platform::vbInformation);
    return true;
}

// ---- adjustment and relabel ---------------------------------------------------------------------------

QStringList frmStockMaintain::lineChangeArguments() const
{
    // The 35 values common to the adjustment check, the adjustment and the relabel. Each caller
    // puts m_sRecNum in front and one value of its own at the end, which makes 37. The empty pair
    // after the depth keeps two positions filled; without it the unit and everything after it
    // would move up.
    return QStringList{C(cboDestPallet->Text() + g_sPalletSuffix), C(cboDestWhse->Text()),
                       C(cboDestLocation->Text()), C(cboClient->Text()), C(cboItem->Text())}
         + attributeArguments()
         + QStringList{C(cboCountry->Text()), C(cboOwner->Text()), N(txtWeight->Text()), N(txtHeight->Text()),
                       N(txtWidth->Text()), N(txtDepth->Text()),
                       C(QString()), N(QString()), // always empty
                       C(cboLooseUOM->Text()), N(txtLooseQty->Text()), C(cboDocRef->Text()), C(cboReason->Text()),
                       C(txtRemark->Text()), C(g_oLogin->User_ID()), C(txtCustomLot->Text()),
                       C(cboCustomType->Text()), C(txtCustomPermit->Text()), C(QStringLiteral("Y")),
                       C(cboPPQpacking->Text()), C(txtPPQqty->Text())};
}

// The procedure is a parameter so that the check and the update get the same arguments, and what
// the supervisor approves is what is then sent. The last argument is the tag of cboItem; its text
// is already among the shared values.
QString frmStockMaintain::stockAdjustmentText(const QString& procedure) const
{
    return QStringLiteral("exec ") + procedure + u' '
         + (QStringList{N(m_sRecNum)} + lineChangeArguments() + QStringList{C(controls::tag(cboItem))})
               .join(QStringLiteral(", "));
}

QString frmStockMaintain::itemRelabelText() const
{
    // The shared values carry only the destination pallet, so the source pallet is added at the
    // end.
    return QStringLiteral("exec item_relabel_update ")
         + (QStringList{N(m_sRecNum)} + lineChangeArguments() + QStringList{C(cboPallet->Text())})
               .join(QStringLiteral(", "));
}

// With m_bStkAdjAuthorisation set, the path is check, approval, update; without it the update is
// sent straight away. There is no question and resend as in the transfer.
bool frmStockMaintain::UpdateStockAdjust()
{
    framework::WaitCursor hourglass;
    if (m_bStkAdjAuthorisation) {
        // The supervisor approves data that passed the adjustment's checks: what the server
        // would refuse is said first, so mending it does not cost another approval.
        const QString check = stockAdjustmentText(QStringLiteral("stock_adjustment_check"));
        const UpdateAnswer checked = send(check);
        // The check's answer must have a Rec_Num column too, although its value is not used and
        // the tag of grdDest is left alone.
        if (unreadable(Name(), QStringLiteral("UpdateStockAdjust"), check, checked))
            return false;
        // Lives to the end of this block, so it covers the message and the approval dialog, and
        // the update below runs under the hourglass again.
        framework::NormalCursor pointer;
        if (checked.status.sqlstatus != 0) {
            Show_Message(checked.status.sqlmsg, checked.status.sqlmsg2,
                         checked.status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
            return false;
        }
        AuthoriserClass authoriser;
        // stock_adjustment_update has not been sent yet, so a refusal here only has to be
        // reported.
        if (!authoriser.Authorised(QStringLiteral("Process Stock Adjustment?"), QStringLiteral("Y"), QString())) {
            Show_Message(QStringLiteral("Stock Adjustment NOT Authorised!"), QStringLiteral("Request aborted."),
                         platform::vbCritical);
            return false;
        }
    }
    const QString call = stockAdjustmentText(QStringLiteral("stock_adjustment_update"));
    const UpdateAnswer answer = send(call);
    // Has to be set before UpdateSerialAdjustment, which takes the line for the serials in grdDest
    // from this tag.
    controls::setTag(grdDest, answer.recNum);
    if (unreadable(Name(), QStringLiteral("UpdateStockAdjust"), call, answer))
        return false;
    framework::NormalCursor pointer;
    const int status = answer.status.sqlstatus;
    if (status != 0) {
        Show_Message(answer.status.sqlmsg, answer.status.sqlmsg2,
                     status < 0 ? platform::vbCritical : platform::vbInformation);
        return false;
    }
    // Records the serials in grdDest with operation "I" and those in grdSrc with "D". As in the
    // transfer, a failure is reported there and true is still returned, because the adjustment
    // itself went through.
    UpdateSerialAdjustment();
    Show_Message(answer.status.sqlmsg, answer.status.sqlmsg2, platform::vbInformation);
    return true;
}

// A single call without a question: any status but 0 is shown as critical and ends the relabel.
bool frmStockMaintain::UpdateItemRelable()
{
    framework::WaitCursor hourglass;
    const QString call = itemRelabelText();
    const UpdateAnswer answer = send(call);
    controls::setTag(grdDest, answer.recNum);
    if (unreadable(Name(), QStringLiteral("UpdateItemRelable"), call, answer))
        return false;
    framework::NormalCursor pointer;
    if (answer.status.sqlstatus != 0) {
        Show_Message(answer.status.sqlmsg, answer.status.sqlmsg2, platform::vbCritical);
        return false;
    }
    // Reads the serials, the destination pallet and the reference from the screen, so it must run
    // before Save calls cmdGet and Clear_Item_Fields. With no serials in grdDest it sends nothing.
    UpdateSerialPallet(controls::tag(grdDest));
    Show_Message(answer.status.sqlmsg, answer.status.sqlmsg2, platform::vbInformation);
    return true;
}

} // namespace stock
