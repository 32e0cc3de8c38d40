// The transport order's pickup and delivery points and its service lines: a point loaded
// from the client's points by its code, the lines grid and the line editor with its
// computed figures (volume, amount, GST), the service code's look-up with its quoted
// rate, the containers waiting on the client's shipment advices, and the line save.

#include "shipping/frmTransportOrder.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/Grid.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "shipping/SqlArgs.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace shipping {

namespace {

// A number read from a box's text without touching the box: To_Double normalises the
// text it is given.
double numberOf(const controls::TextBox* box)
{
    QString copy = box->Text();
    return To_Double(copy);
}

// A code shown in a drop-down list that keeps its entries: chosen, added when missing.
void showListEntry(controls::ComboBox* list, const QString& entry)
{
    // A blank entry is never added, so a line with no billing group or unit leaves the list's
    // entries as they were.
    if (!Find_In_List(entry, list) && !vb::Trim(entry).isEmpty()) {
        list->AddItem(entry);
        list->setListIndex(list->NewIndex());
    }
}

} // namespace

// Controls are found by name on each call, and callers use the result at once, so the name passed
// must be that of a text box on this screen.
controls::TextBox* frmTransportOrder::box(const char* name) const
{
    return controls::ctl<controls::TextBox>(this, QString::fromLatin1(name));
}

QString frmTransportOrder::figureText(double value)
{
    // The 15-digit limit hides binary rounding: 3 * 0.1 is held as 0.30000000000000004 but shown
    // as 0.3.
    return vb::CStr(value);
}

// ---- points -------------------------------------------------------------------------------

QString frmTransportOrder::pointPrompt()
{
    // savedValue compares a name box with this same translated text to tell an untouched prompt
    // from a real name, so both must take it from here.
    return Translate(QStringLiteral("<Please input name and address>"));
}

QString frmTransportOrder::pointReadText(const QString& client, const QString& code)
{
    return QStringLiteral("tms_load_unload_point_get ") + C(client) + QStringLiteral(", ") + C(code);
}

// One routine serves both points by building control names: for cboSrcCode_ the side is "Src" and
// "Address1" becomes txtSrcAddress1. Any other box passed is taken as the delivery side.
void frmTransportOrder::Load_Transport_Point(controls::ComboBox* codeBox, const QString& code)
{
    const QString side = codeBox == cboSrcCode_ ? QStringLiteral("Src") : QStringLiteral("Dest");
    auto text = [this, &side](const char* rest) {
        return controls::ctl<controls::TextBox>(this, QStringLiteral("txt") + side + QLatin1String(rest));
    };
    auto combo = [this, &side](const char* rest) {
        return controls::ctl<controls::ComboBox>(this, QStringLiteral("cbo") + side + QLatin1String(rest));
    };
    // The whole side is reset before the read, so a blank code, a failed read or an unknown code
    // leaves the prompt and empty boxes, not the previous point's address beside the new code.
    text("Name")->setText(pointPrompt());
    for (const char* rest : {"Address1", "Address2", "Address3", "Town", "PostCode", "Phone", "Contact"})
        text(rest)->setText(QString());
    combo("State")->Clear();
    combo("Country")->Clear();
    if (vb::Trim(code).isEmpty())
        return;
    // The argument only decides whether to read; the code sent is the box's own text, so the box
    // must already show the code when this is called.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(pointReadText(cboClient_->Text(), codeBox->Text()));
    if (!rs || rs->Eof())
        return;
    // Each box by itself: a column the answer lacks leaves its box blank.
    const std::pair<const char*, const char*> texts[] = {
        {"Name", "point_name"}, {"Address1", "address1"}, {"Address2", "address2"}, {"Address3", "address3"},
        {"Town", "Town"},       {"PostCode", "post_code"}, {"Phone", "Phone"},      {"Contact", "contact_person"}};
    for (const auto& [rest, column] : texts)
        if (rs->HasField(QLatin1String(column)))
            text(rest)->setText(rs->Text(QLatin1String(column)));
    for (const auto& [rest, column] : {std::pair{"State", "State"}, std::pair{"Country", "Country"}})
        if (rs->HasField(QLatin1String(column)))
            combo(rest)->setText(rs->Text(QLatin1String(column)));
}

// ---- lines grid ---------------------------------------------------------------------------

void frmTransportOrder::Load_Transport_Lines()
{
    // Without both keys the grid and the editor stay as they are.
    if (client().isEmpty() || order().isEmpty())
        return;
    // The scroll position has to be taken before the grid is cut to its heading row, and is put
    // back once the lines are in again.
    const int top = grdDetail_->TopRow();
    grdDetail_->setRows(1);
    // The line number's place goes blank here, where grdDetail_Click sends the number of the one
    // line it wants.
    Load_Grid(*grdDetail_, QStringLiteral("tms_transport_detail_get ") + C(cboClient_->Text()) + QStringLiteral(", ")
                               + C(cboOrder_->Text()) + QStringLiteral(", ") + C(QString()) + QStringLiteral(", ")
                               + C(QStringLiteral("TRANSPORTORDER")));
    Grid_Set_Top_Row(*grdDetail_, top);
    // This stays last: Clear acts on the tab shown, and clearing the header empties the order box
    // that the read above takes its key from.
    cmdClear();
}

void frmTransportOrder::grdDetail_Click()
{
    // Row 0 is the heading, so a grid with fewer than two rows holds no line to show.
    if (grdDetail_->Rows() < 2 || grdDetail_->Row() < 1)
        return;
    // The number goes into its box first because the read below takes it from there, as do the
    // line save and cmdDelete. It stays there even when the read finds nothing.
    txtLineNo_->setText(grdDetail_->TextMatrix(grdDetail_->Row(), 0));
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("tms_transport_detail_get ") + C(cboClient_->Text()) + QStringLiteral(", ")
                   + C(cboOrder_->Text()) + QStringLiteral(", ") + N(txtLineNo_->Text()));
    if (!rs || rs->Eof())
        return;
    auto column = [&rs](const char* name) { return rs->Text(QLatin1String(name)); };
    // Billing group and unit keep their lists from line to line, so a missing value is added to
    // them. Service code and container type have their lists emptied by Clear_Transport_Line and
    // are shown through Combo_Show_Value instead.
    showListEntry(cboBillingGroup_, column("billing_group"));
    Combo_Show_Value(cboServiceCode_, column("bill_code"));
    box("txtServiceDetail")->setText(column("bill_description"));
    showListEntry(cboUOM_, column("UOM"));
    // Volume, amount and GST are not among these: filling their operands raises Change, and the
    // rules tied in connectLineEvents work them out again.
    const std::pair<const char*, const char*> figures[] = {
        {"txtQty", "Qty"},     {"txtUnitPrice", "unit_price"}, {"txtLineGSTRate", "gst_rate"}, {"txtDepth", "Depth"},
        {"txtWidth", "Width"}, {"txtHeight", "Height"},        {"txtWeight", "weight"}};
    for (const auto& [name, col] : figures)
        box(name)->setText(column(col));
    cboContainer_->setText(column("Container_No"));
    Combo_Show_Value(cboContainerType_, column("container_type"));
    box("txtPrimeMover")->setText(column("Vehicle_no"));
    box("txtLineStatus")->setText(column("line_status"));
}

// ---- computed figures -------------------------------------------------------------------

void frmTransportOrder::recomputeVolume()
{
    if (clearingLine_)
        return;
    // The product of the three sizes is divided by 1e9: 1500 x 1200 x 1000 is 1.8e9 and shows as
    // 1.8.
    box("txtVolume")->setText(figureText(Text_To_Number(box("txtHeight")->Text())
                                         * Text_To_Number(box("txtDepth")->Text())
                                         * Text_To_Number(box("txtWidth")->Text()) / 1e9));
}

// Quantity times unit price: 4 at 25.5 gives 102.
void frmTransportOrder::recomputeAmount()
{
    if (clearingLine_)
        return;
    box("txtAmount")->setText(figureText(numberOf(box("txtQty")) * numberOf(box("txtUnitPrice"))));
    // The amount box is not tied to a rule in connectLineEvents, so the GST has to be refreshed
    // from here or it would still belong to the old amount.
    recomputeGst();
}

void frmTransportOrder::recomputeGst()
{
    if (clearingLine_)
        return;
    // The rate is a percentage: 10 on an amount of 102 gives 10.2. The save sends the rate, but
    // neither this figure nor the amount.
    box("txtLineGST")->setText(figureText(numberOf(box("txtLineGSTRate")) / 100 * numberOf(box("txtAmount"))));
}

// The controls must already exist when this runs, since each one is used here without a check.
void frmTransportOrder::connectLineEvents()
{
    using controls::TextBox;
    for (const char* name : {"txtHeight", "txtDepth", "txtWidth"})
        connect(box(name), &TextBox::Change, this, &frmTransportOrder::recomputeVolume);
    for (const char* name : {"txtQty", "txtUnitPrice"})
        connect(box(name), &TextBox::Change, this, &frmTransportOrder::recomputeAmount);
    connect(box("txtLineGSTRate"), &TextBox::Change, this, &frmTransportOrder::recomputeGst);
    connect(grdDetail_, &controls::FlexGrid::Click, this, &frmTransportOrder::grdDetail_Click);
    connect(cboServiceCode_, &controls::ComboBox::DropDown, this, [this] {
        cboServiceCode_DropDown();
        framework::lookup::closeListAfterLookUp(cboServiceCode_);
    });
    connect(cboContainerType_, &controls::ComboBox::DropDown, this, [this] {
        Parameter_Help(QStringLiteral("CONTAINER TYPE"), cboContainerType_);
        framework::lookup::closeListAfterLookUp(cboContainerType_);
    });
}

void frmTransportOrder::Clear_Transport_Line()
{
    // Emptying an operand raises its Change, and without the flag the rules would write figures
    // from half-emptied boxes. Any new exit from this method must lower the flag again, or the
    // figures stop following their operands.
    clearingLine_ = true;
    for (const char* name : {"txtLineNo", "txtServiceDetail", "txtQty", "txtHeight", "txtDepth", "txtWidth",
                             "txtVolume", "txtWeight", "txtUnitPrice", "txtAmount", "txtLineGSTRate", "txtLineGST",
                             "txtPrimeMover"})
        box(name)->setText(QString());
    // Only the text is emptied, so the waiting containers already listed can still be picked for
    // the next line. Billing group and unit are left alone altogether.
    cboContainer_->setText(QString());
    cboServiceCode_->Clear();
    cboContainerType_->Clear();
    // This is for display: TransportOrderLine does not send the status.
    box("txtLineStatus")->setText(QStringLiteral("WAITING"));
    clearingLine_ = false;
}

// ---- service code and rate ----------------------------------------------------------------

void frmTransportOrder::cboServiceCode_DropDown()
{
    Popup_Help_List(QStringLiteral("TRX_CODE"), cboServiceCode_, Get_Client_Company(cboClient_->Text()),
                    QStringLiteral("AR"), cboServiceCode_->Text(), box("txtServiceDetail"), cboClient_->Text(),
                    QStringLiteral("Y"), QStringLiteral("TRANSPORT"));
    // The rate is asked for after the look-up because it depends on the code picked there. Writing
    // it to the unit price raises Change, which brings amount and GST up to date.
    BillCodeRate(cboClient_->Text(), cboBillingGroup_->Text(), cboServiceCode_->Text(), box("txtUnitPrice"));
}

void frmTransportOrder::BillCodeRate(const QString& client, const QString& billingGroup, const QString& serviceCode,
                                     controls::TextBox* target)
{
    // With no client or no service code, or when no rate is found below, the unit price already in
    // the box stands. A blank billing group is still sent.
    if (vb::Trim(client).isEmpty() || vb::Trim(serviceCode).isEmpty())
        return;
    // The rate is quoted for the date and quantity shown at this moment; recomputeAmount does not
    // ask for it again when the quantity changes.
    const QString text = QStringLiteral("acc_bill_code_rate_get ") + C(client) + QStringLiteral(", ") + C(billingGroup)
                         + QStringLiteral(", ") + C(serviceCode) + QStringLiteral(", ")
                         + Sql_Value(vb::Format(txtDate_->Text(), g_sDateFormat), QStringLiteral("DATE"))
                         + QStringLiteral(", ") + N(box("txtQty")->Text());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (!rs || rs->Eof())
        return;
    target->setText(rs->Text(QStringLiteral("unit_rate")));
}

// ---- containers ---------------------------------------------------------------------------

QString frmTransportOrder::waitingContainersText(const QString& client)
{
    return QStringLiteral("tms_station_history_container_get ") + C(client) + QStringLiteral(", 'WAITING' ");
}

void frmTransportOrder::Load_Waiting_Containers(const QString& client)
{
    if (vb::Trim(client).isEmpty())
        return;
    // Clear takes the box's text along with the list, so what was typed is held and put back
    // before the read, and survives a read that fails.
    const QString typed = cboContainer_->Text();
    cboContainer_->Clear();
    cboContainer_->setText(typed);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(waitingContainersText(client));
    for (; rs && !rs->Eof(); rs->MoveNext())
        cboContainer_->AddItem(rs->Text(QStringLiteral("Container_No")));
}

// ---- save ---------------------------------------------------------------------------------

QString frmTransportOrder::lineSaveText() const
{
    return QStringLiteral("tms_transport_detail_update ") + TransportOrderLine().join(QStringLiteral(", "));
}

QStringList frmTransportOrder::TransportOrderLine() const
{
    // The arguments go by position, so their order and their text or number form must match what
    // the procedure expects. The user's ID sits among them as the fourteenth, between container
    // and prime mover.
    return QStringList{
        C(cboClient_->Text()),          C(cboOrder_->Text()),           C(txtLineNo_->Text()),
        C(cboBillingGroup_->Text()),    C(cboServiceCode_->Text()),     C(box("txtServiceDetail")->Text()),
        N(box("txtQty")->Text()),       N(box("txtHeight")->Text()),    N(box("txtDepth")->Text()),
        N(box("txtWidth")->Text()),     N(box("txtVolume")->Text()),    N(box("txtWeight")->Text()),
        C(cboContainer_->Text()),       C(g_oLogin->User_ID()),         C(box("txtPrimeMover")->Text()),
        C(cboContainerType_->Text()),   C(cboUOM_->Text()),             N(box("txtUnitPrice")->Text()),
        N(box("txtLineGSTRate")->Text())};
}

bool frmTransportOrder::Save_Transport_Line()
{
    // The checks run in this order and the first empty value ends the save with its own message,
    // unlike Validate_Transport_Header, which reports each fault it finds.
    const std::pair<QString, const char*> checks[] = {
        {client(), "Invalid Client Code."},
        {order(), "Invalid Order number"},
        {vb::Trim(cboBillingGroup_->Text()), "Invalid Billing Group"},
        {vb::Trim(cboServiceCode_->Text()), "Invalid Service Code"}};
    for (const auto& [value, refusal] : checks) {
        if (value.isEmpty()) {
            message(QLatin1String(refusal), platform::vbCritical);
            return false;
        }
    }
    // The order's status, not the line's, decides whether the line may be changed, by the same
    // test as in Save_Transport_Header.
    if (!Status_Change_Allowed(changeMask_, txtStatus_->Text())) {
        message(QStringLiteral("Amendment have been disabled"), platform::vbInformation);
        return false;
    }
    return Execute_Update(lineSaveText(), true);
}

} // namespace shipping
