// The rate tiers of a quotation's service line: the tier starts offered for a grade, the
// tier end that follows from the chosen start, the unit rate and the fixed amount that
// exclude each other, the rate row shown in the fields, the tier save and the tier clear.

#include "billing/frmKVTBillingSetup.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "platform/UiServices.h"

namespace billing {

namespace {

using namespace controls;

// Put in as the end of the last tier, which has no following start to take its end from.
const QString kOpenEndText = QStringLiteral("99999999");
const QString kNegativeRate = QStringLiteral("Unit Rate cannot be negative.");

// A box's number in the plain form (0 for a blank or a text that is no number).
QString plainOf(const QString& text)
{
    QString value = text;
    return plainNumberText(To_Double(value));
}

} // namespace

void frmKVTBillingSetup::connectRateEvents()
{
    connect(grdRate, &FlexGrid::Click, this, &frmKVTBillingSetup::grdRate_Click);
    connect(cboGrade, &ComboBox::Click, this, &frmKVTBillingSetup::cboGrade_Click);
    lookUpOnDropDown(cboOrderType, [this] { cboOrderType_DropDown(); });
    connect(cboTierFr, &ComboBox::LostFocus, this, &frmKVTBillingSetup::cboTierFr_LostFocus);
    connect(txtUnitRate, &TextBox::GotFocus, this, &frmKVTBillingSetup::openEndOnEntry);
    connect(txtFixedAmount, &TextBox::GotFocus, this, &frmKVTBillingSetup::openEndOnEntry);
    connect(txtUnitRate, &TextBox::Change, this, &frmKVTBillingSetup::txtUnitRate_Change);
    connect(txtFixedAmount, &TextBox::Change, this, &frmKVTBillingSetup::txtFixedAmount_Change);
    connect(txtUnitRate, &TextBox::LostFocus, this, &frmKVTBillingSetup::txtUnitRate_LostFocus);
}

// Refills the starts for the current grade and line number. A query that gives no recordset ends
// like one without rows: the list then holds a single "0", already selected.
void frmKVTBillingSetup::LoadTierRanges()
{
    cboTierFr->Clear();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("acc_service_quotation_rate_range_to_get"),
                        {C(cboCompany->Text()), C(cboQuotation->Text()), C(cboGrade->Text()), N(txtLineNo->Text())}));
    for (; rs && !rs->Eof(); rs->MoveNext())
        cboTierFr->AddItem(rs->Text(QStringLiteral("range_to")));
    if (cboTierFr->ListCount() == 0) {
        cboTierFr->AddItem(QStringLiteral("0"));
        cboTierFr->setListIndex(0);
    }
}

// The end of a tier is the entry after the chosen start. With the starts 0, 100 and 500, choosing
// 100 gives the end 500, and choosing 500, the last one, gives the open end.
void frmKVTBillingSetup::cboTierFr_LostFocus()
{
    const int i = cboTierFr->ListIndex();
    if (i + 1 == cboTierFr->ListCount()) {
        txtTierTo->setText(kOpenEndText);
        return;
    }
    // The next entry is read by selecting it for a moment, so the user's own choice has to be put
    // back afterwards.
    cboTierFr->setListIndex(i + 1);
    txtTierTo->setText(cboTierFr->Text());
    cboTierFr->setListIndex(i);
}

// Shared by the rate and the amount box: an end that is blank or 0 becomes the open end, while an
// end already set stays.
void frmKVTBillingSetup::openEndOnEntry()
{
    QString end = txtTierTo->Text();
    if (To_Double(end) == 0)
        txtTierTo->setText(kOpenEndText);
}

void frmKVTBillingSetup::txtUnitRate_Change()
{
    // The amount box is opened first and closed again for a rate other than 0, so deleting the
    // rate gives the fixed amount back to the user.
    Set_Control_Enabled(txtFixedAmount, true, 0);
    QString rate = txtUnitRate->Text();
    if (To_Double(rate) != 0) {
        txtFixedAmount->setText(QString());
        txtPercent->setText(QString());
        Set_Control_Enabled(txtFixedAmount, false, 0);
    }
}

// The counterpart of txtUnitRate_Change, except that the percentage stays as it is.
void frmKVTBillingSetup::txtFixedAmount_Change()
{
    Set_Control_Enabled(txtUnitRate, true, 0);
    QString amount = txtFixedAmount->Text();
    if (To_Double(amount) != 0) {
        txtUnitRate->setText(QString());
        Set_Control_Enabled(txtUnitRate, false, 0);
    }
}

void frmKVTBillingSetup::txtUnitRate_LostFocus()
{
    if (Text_To_Number(txtUnitRate->Text()) < 0) {
        message(kNegativeRate, platform::vbCritical);
        Set_Focus(txtUnitRate);
    }
}

void frmKVTBillingSetup::cboGrade_Click()
{
    // The order matters: ClearRateTier drops the selected start, so run second it would undo the
    // "0" that LoadTierRanges selects for an empty list.
    ClearRateTier();
    LoadTierRanges();
    // The user cannot choose in a disabled box, so the first start is chosen here.
    if (!cboTierFr->isEnabled() && cboTierFr->ListCount() > 0)
        cboTierFr->setListIndex(0);
}

void frmKVTBillingSetup::cboOrderType_DropDown()
{
    Popup_Help_Ex(QStringLiteral("ORDER_TYPE"), cboOrderType, {QString(), cboWhseTask->Text(), cboBillingMethod->Text()});
    LoadQuotationGrid(grdRate, 0);
}

void frmKVTBillingSetup::grdRate_Click()
{
    if (grdRate->Rows() < 2)
        return;
    // Row 0 holds the headings; a click there shows the first rate row instead.
    const int row = std::max(1, grdRate->Row());
    QStringList cell;
    for (int column = 0; column < 8; ++column)
        cell << grdRate->TextMatrix(row, column);
    Find_In_List(cell[0], cboGrade);
    Combo_Show_Value(cboOrderType, cell[1]);
    const QString start = plainOf(cell[2]);
    // A stored start need not be among those offered for the grade, so a missing one is added
    // before it is selected.
    if (!Find_In_List(start, cboTierFr)) {
        cboTierFr->AddItem(start);
        Find_In_List(start, cboTierFr);
    }
    txtTierTo->setText(plainOf(cell[3]));
    txtUnitRate->setText(plainOf(cell[4]));
    txtFixedAmount->setText(plainOf(cell[5]));
    // Written after the unit rate, because txtUnitRate_Change blanks the percentage for a rate
    // other than 0.
    txtPercent->setText(plainOf(cell[6]));
    Find_In_List(cell[7], cboPriceType);
}

// Builds the statement without running it. The arguments are matched by position, and the fixed
// amount comes before the unit rate here, the reverse of the grid's columns.
QString frmKVTBillingSetup::rateSaveText() const
{
    return call(QStringLiteral("acc_service_quotation_rate_update"),
                {C(g_oLogin->User_ID()), C(cboCompany->Text()), C(cboClient->Text()), C(cboQuotation->Text()),
                 C(cboGrade->Text()), N(txtLineNo->Text()), C(cboBillCode->Text()), N(cboTierFr->Text()),
                 N(txtTierTo->Text()), N(txtFixedAmount->Text()), N(txtUnitRate->Text()), N(txtPercent->Text()),
                 C(cboPriceType->Text()), C(cboOrderType->Text())});
}

void frmKVTBillingSetup::SaveRateTier()
{
    // The warning on leaving the box does not stop a save: the save refuses the rate.
    if (Text_To_Number(txtUnitRate->Text()) < 0) {
        message(kNegativeRate, platform::vbCritical);
        Set_Focus(txtUnitRate);
        return;
    }
    // A price type goes with a percentage above 0. It is dropped before rateSaveText reads the
    // box.
    if (Text_To_Number(txtPercent->Text()) <= 0)
        cboPriceType->setListIndex(-1);
    auto rs = firstRow(rateSaveText());
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // On a refusal the fields keep their values, so the user can correct and save again.
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // Kept aside because the clear and the reload both lose the selection; it is looked up again
    // in the new list.
    const QString start = cboTierFr->Text();
    ClearRateTier();
    LoadQuotationGrid(grdRate, 0);
    LoadTierRanges();
    Find_In_List(start, cboTierFr);
}

void frmKVTBillingSetup::ClearRateTier()
{
    cboTierFr->setListIndex(-1);
    txtTierTo->setText(QString());
    txtUnitRate->setText(QString());
    txtFixedAmount->setText(QString());
    cboPriceType->setListIndex(-1);
    txtPercent->setText(QString());
    // A service of type FIXED takes an amount and no rate or percentage; for other types it is the
    // reverse. These locks are set apart from the enabling done by the two Change handlers.
    const bool fixed = cboServiceType->Text() == u"FIXED";
    Set_Control_Locked(txtFixedAmount, !fixed, 1);
    Set_Control_Locked(txtUnitRate, fixed, 1);
    Set_Control_Locked(txtPercent, fixed, 1);
}

} // namespace billing
