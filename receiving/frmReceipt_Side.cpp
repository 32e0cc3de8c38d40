// The receipt screen's side commands: nullifying the receipt on screen, e-mailing its
// goods-received note.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/Email.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace receiving {

void frmReceipt::cmdNullifyReceipt_Click()
{
    const QString receipt = vb::Trim(cboReceiptNo->Text());
    if (receipt.isEmpty())
        return;
    if (platform::ui().msgBox(
            Translate(QStringLiteral("Nullfiy Receipt Data inclusive of ASN. There is no reversal. Continue?")),
            platform::vbYesNo + platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(QStringLiteral("Nullify selected Receipt?"), QStringLiteral("Y"), QString())) {
        platform::ui().msgBox(QStringLiteral("Receipt Nullify authorisation invalid!"), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    // A refusal is shown and the receipt stays on screen; only a nullified one is cleared.
    if (Execute_Update(QStringLiteral("sql_nullify_receipt ")
                           + QStringList{Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")),
                                         Sql_Value(cboClient->Text(), QStringLiteral("C")),
                                         Sql_Value(receipt, QStringLiteral("C"))}
                                 .join(QStringLiteral(", ")),
                       true))
        cmdClear();
}

// The client's receipt e-mail procedure composes the mail; without one there is none.
void frmReceipt::cmdEmailGRN_Click()
{
    if (vb::Trim(sEmailReceiptProc).isEmpty())
        return;
    EmailAdice(sEmailReceiptProc, cboClient->Text(), cboReceiptNo->Text(), QString());
}

} // namespace receiving
