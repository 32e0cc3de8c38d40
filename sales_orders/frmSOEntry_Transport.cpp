// The transport order of a sales order: the header's "Transport" tab offered per client
// (parameter "DISABLED_SO_TO"), the order's transport order read into its frame, and its
// generation or update ("sales_order_transport_order_generate", 13 values).

#include "sales_orders/frmSOEntry.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <cmath>

namespace sales_orders {

using namespace controls;

// Brings the third tab into line with the client's parameter. It can be called again at any time:
// if the tab already matches, none is added or removed and only the widths and the shown page are
// refreshed.
void frmSOEntry::Setup_Transport_Tab()
{
    const double width = std::round(controls::width(fraInstruction));
    const bool disabled = Get_Client_Parameter(cboClient->Text(), QString(), QStringLiteral("CLIENT_PARAMETER"),
                                               QStringLiteral("DISABLED_SO_TO"))
                          == u"Y";
    // The tab is recognised by its key and not by its position alone, so another tab standing
    // third counts as "not shown". The null test covers a strip with fewer than three tabs.
    Tab* third = tabOption->Tabs().Item(3);
    const bool shown = third && third->Key() == u"TRANSPORT";
    if (!disabled && !shown) {
        if (Tab* tab = tabOption->Tabs().Add(3, QStringLiteral("TRANSPORT"), QStringLiteral("Transport")))
            tab->setToolTipText(QStringLiteral("Transport Order"));
    } else if (disabled && shown) {
        tabOption->Tabs().Remove(3);
    }
    tabOption->setTabWidthStyle(2);
    // Needs the count after the add or remove above. A frame 9000 wide gives 2940 per tab with
    // three tabs and 2190 with four.
    tabOption->setTabFixedWidth(std::round(width / tabOption->Tabs().Count() - 60));
    // Called directly because adding or removing a tab may change which page should be showing.
    tabOption_Click();
}

// Fills the transport frame from the stored transport order. When there is none the boxes are left
// untouched, so a caller that needs them empty must clear them first.
void frmSOEntry::GetSOTransportOrder()
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("sales_order_transport_order_get ")
                   + Sql_Value(cboClient->Text(), QStringLiteral("C")) + QStringLiteral(", ")
                   + Sql_Value(cboOrder->Text(), QStringLiteral("C")));
    if (!rs || rs->Eof())
        return;
    Filling filling(this);
    // A null date becomes an empty box and is never handed to Format.
    const QVariant etd = rs->Fields(QStringLiteral("etd_date"));
    txtLoading->setText(etd.isNull() ? QString() : vb::Format(etd, g_sDateFormat));
    txtETDTime->setText(rs->Text(QStringLiteral("etd_time")));
    txtLoadRef->setText(rs->Text(QStringLiteral("loading_reference")));
    txtGoodsDescr->setText(rs->Text(QStringLiteral("bill_description")));
    txtUnloadRef->setText(rs->Text(QStringLiteral("unloading_reference")));
    txtETATime->setText(rs->Text(QStringLiteral("eta_time")));
    const QString currency = rs->Text(QStringLiteral("Currency"));
    // A blank currency keeps the choice already in the combo.
    if (!vb::Trim(currency).isEmpty())
        Combo_Show_Value(cboCurrency, currency);
    txtPrice->setText(rs->Text(QStringLiteral("unit_price")));
    txtTransportOrder->setText(rs->Text(QStringLiteral("Order_No")));
    rs->Close();
}

// Thirteen positional values; their order must match the procedure. The loading date and the price
// have their own kinds, the rest go as text. The eleventh is the number GetSOTransportOrder put in
// txtTransportOrder, so an order that already has one sends it back, and otherwise the value is
// empty.
QString frmSOEntry::transportGenerateText() const
{
    auto c = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    return QStringLiteral("sales_order_transport_order_generate ")
         + QStringList{c(cboClient->Text()),
                       c(cboOrder->Text()),
                       Sql_Value(txtLoading->Text(), QStringLiteral("DATE")),
                       c(txtETDTime->Text()),
                       c(txtLoadRef->Text()),
                       c(txtGoodsDescr->Text()),
                       c(txtUnloadRef->Text()),
                       c(txtETATime->Text()),
                       c(cboCurrency->Text()),
                       Sql_Value(txtPrice->Text(), QStringLiteral("N")),
                       c(txtTransportOrder->Text()),
                       c(cboCarrier->Text()),
                       c(g_oLogin->User_ID())}
               .join(QStringLiteral(", "));
}

// Generates or updates the transport order from the boxes as they stand. A null recordset ends it
// without a message here, an empty one is reported as a failure, and a row is shown with its own
// status.
void frmSOEntry::cmdTOupdate_Click()
{
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(transportGenerateText());
    if (!rs)
        return;
    if (rs->Eof()) {
        // No answer is no transport order: said so, not an empty box.
        Show_Message(QStringLiteral("The transport order was not generated."),
                     QStringLiteral("The server gave no answer. Please try again."), platform::vbCritical);
        return;
    }
    // The texts are copied out first, because the message is shown only after the recordset has
    // been closed.
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    const int status = int(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
    {
        Filling filling(this);
        // Set whatever the status says, so the next update sends the number of the latest answer.
        txtTransportOrder->setText(rs->Text(QStringLiteral("transport_order")));
    }
    rs->Close();
    // Only status 0 is shown as information; a positive status is critical too.
    Show_Message(message, detail, status == 0 ? platform::vbInformation : platform::vbCritical);
}

} // namespace sales_orders
