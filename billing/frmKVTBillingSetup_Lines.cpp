// The service lines of the quotation screen: the layout of the line fields by service
// type, billing method, billing period, free-days option and warehouse task (each rule a
// handler that selections made in code run as well, so that one choice cascades into the
// next), the line grid, the line loader, the line save and the line clear.

#include "billing/frmKVTBillingSetup.h"

#include "billing/BillingShared.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace billing {

namespace {

using namespace controls;

// Matches the whole text, case included, so "FIXED" matches but "Fixed" or "FIXED " does not.
// Callers holding list text that may carry blanks have to trim it first, as cboBillingMethod_Click
// does.
bool isType(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (type == QLatin1String(t))
            return true;
    return false;
}

// "on", "off" (button shadow) and "off, info" (info background) of the layout rules.
void on(QObject* control)
{
    Set_Control_Enabled(control, true, 0);
}

void off(QObject* control, int style = 0)
{
    Set_Control_Enabled(control, false, style);
}

// An empty list gets index -1, meaning no selection, so callers may use this straight after a load
// that returned nothing.
void selectFirst(ComboBox* list)
{
    list->setListIndex(list->ListCount() > 0 ? 0 : -1);
}

// The parameter look-up of a box that takes no typing: every code of the group, not only
// those beginning with the code the box shows (which, with a list of one row answering by
// itself, would never let another code be chosen). Cancel leaves the box as it was.
void codeLookUp(const QString& group, ComboBox* box)
{
    Popup_Help_Ex(QStringLiteral("PARAMETER"), box, {group, QString(), g_oLogin->User_Group(), QString()});
}

} // namespace

// Wires the line tab. The look-up lambdas read the other boxes when a list is opened, not when
// they are connected, so each look-up follows the client, service type, period and method shown at
// that moment.
void frmKVTBillingSetup::connectLineEvents()
{
    connect(grdService, &FlexGrid::Click, this, &frmKVTBillingSetup::grdService_Click);
    lookUpOnDropDown(cboServiceType, [this] { cboServiceType_DropDown(); });
    lookUpOnDropDown(cboBillingGroup, [this] {
        Popup_Help_Ex(QStringLiteral("BILL GROUP"), cboBillingGroup, {cboClient->Text()});
    });
    // The look-up writes the description of the chosen code into txtDescription, and the label
    // then copies it. The caption has to be set after the look-up returns, or it would show the
    // previous text.
    lookUpOnDropDown(cboBillCode, [this] {
        Popup_Help_List(QStringLiteral("TRX_CODE"), cboBillCode, cboCompany->Text(), QStringLiteral("AR"), QString(),
                        txtDescription);
        lblDescription->setCaption(txtDescription->Text());
    });
    lookUpOnDropDown(cboUOM, [this] {
        Popup_Help_List(QStringLiteral("BILL_UOM"), cboUOM, cboServiceType->Text(), cboBillingMethod->Text(),
                        QString());
    });
    lookUpOnDropDown(cboCalculation, [this] {
        Popup_Help_List(QStringLiteral("BILL_CALCULATION"), cboCalculation, cboServiceType->Text(),
                        cboBillingPeriod->Text(), cboBillingMethod->Text());
    });
    // What is typed into these boxes narrows their look-up.
    for (auto [box, group] : {std::pair{cboShipMode, "SHIP MODE"}, std::pair{cboRegion, "REGION"}}) {
        // The box and the group are captured by value because the loop variables are gone by the
        // time the list is opened.
        lookUpOnDropDown(box, [box, group = QString::fromLatin1(group)] { Parameter_Help(group, box); });
    }
    // These boxes take no typing: the code they show would narrow the list to itself.
    for (auto [box, group] : {std::pair{cboTaxType, "TAX_TYPE"}, std::pair{cboWhseCostGroup, "COST TYPE"}}) {
        lookUpOnDropDown(box, [box, group = QString::fromLatin1(group)] { codeLookUp(group, box); });
    }
    lookUpOnDropDown(cboNextComputeDate, [this] { cboNextComputeDate_DropDown(); });
    // A changed method needs its calculation looked up again.
    connect(cboBillingMethod, &ComboBox::DropDown, this, [this] { cboCalculation->Clear(); });
    connect(cboBillingMethod, &ComboBox::Click, this, &frmKVTBillingSetup::cboBillingMethod_Click);
    connect(cboBillingPeriod, &ComboBox::Click, this, &frmKVTBillingSetup::cboBillingPeriod_Click);
    connect(cboFreeMethod, &ComboBox::Click, this, &frmKVTBillingSetup::cboFreeMethod_Click);
    connect(cboWhseTask, &ComboBox::Click, this, &frmKVTBillingSetup::cboWhseTask_Click);
    connect(txtBillingFactor, &TextBox::LostFocus, this, &frmKVTBillingSetup::txtBillingFactor_LostFocus);
    connect(txtWorkUnit, &TextBox::LostFocus, this, &frmKVTBillingSetup::txtWorkUnit_LostFocus);
    for (ComboBox* box : {cboBillingGroup, cboBillCode, cboUOM})
        upperCaseTyping(box);
}

// ---- the layout rules ------------------------------------------------------------------------

void frmKVTBillingSetup::ApplyServiceTypeLayout()
{
    // Without a quotation the layout is left alone: m_sServiceType and the field states stay as
    // they were, also when the call comes from ClearServiceLine or grdService_Click.
    if (cboQuotation->Text().trimmed().isEmpty())
        return;
    // The type is kept in a member because cboBillingMethod_Click and lineSaveText read it from
    // there. It must be set before LoadBillingMethods selects a method, since that selection runs
    // the method's handler.
    m_sServiceType = cboServiceType->Text();
    if (cboFreeMethod->ListCount() > 0)
        cboFreeMethod->setListIndex(0);
    cboWhseTask->Clear();
    cboBillingPeriod->Clear();
    cboCalculation->Clear();
    cboCalculation->setEnabled(true);

    // Common starting state for every service type. The branches further down change just what
    // differs, so a field that one type switches off has to be restored here, or it would stay off
    // after a change to another type.
    off(cboWhseTask);
    on(cboBillingPeriod);
    on(cboBillingMethod);
    off(cboFreeMethod);
    off(txtFreeDay);
    for (QObject* c : std::initializer_list<QObject*>{cboNextComputeDate, cboTierFr, txtTierTo, txtUnitRate})
        on(c);
    lblCharge->setCaption(QStringLiteral("Minimum Charge"));
    on(txtMinCharge);
    on(cboGrade);
    off(txtMinStorageDay);
    cboOrderType->Clear();
    off(cboOrderType);
    selectFirst(cboTrxDateType);
    off(cboTrxDateType, 1);

    // Fills the methods of the type and selects the first, which already runs
    // cboBillingMethod_Click once. The branches below may change what that run set, which is why
    // the handler is called again at the end.
    LoadBillingMethods(m_sServiceType);
    cboNextComputeDate->Clear();

    const QString& type = m_sServiceType;
    // An ADHOC line has no billing period, calculation or next compute date, but its transaction
    // date type can be chosen.
    if (type == u"ADHOC") {
        cboCalculation->setEnabled(false);
        cboBillingPeriod->setListIndex(-1);
        off(cboBillingPeriod);
        off(cboNextComputeDate);
        on(cboTrxDateType);
    } else if (isType(type, {"FIXED", "FLAT"})) {
        // FIXED and FLAT lines keep a billing period but take no minimum charge, tier bounds or
        // unit rate. As the user cannot type in the tier end, it is filled in here.
        Load_Parameter_Combo(cboBillingPeriod, QStringLiteral("Bill Period"), false);
        cboCalculation->Clear();
        cboCalculation->setEnabled(false);
        off(txtMinCharge);
        off(cboTierFr, 1);
        off(txtTierTo, 1);
        off(txtUnitRate);
        txtTierTo->setText(QStringLiteral("99999999"));
    } else if (type == u"TRANSPORT") {
        // TRANSPORT differs from FIXED and FLAT in having no billing period, and in leaving the
        // unit rate and the transaction date type open to entry.
        cboBillingPeriod->setListIndex(-1);
        off(cboBillingPeriod);
        cboCalculation->Clear();
        cboCalculation->setEnabled(false);
        off(txtMinCharge);
        off(cboTierFr, 1);
        off(txtTierTo, 1);
        txtTierTo->setText(QStringLiteral("99999999"));
        on(cboTrxDateType);
    } else if (type == u"STORAGE") {
        // Free days can be entered unless the free method is "NA", and minimum storage days just
        // for a DAILY period. cboFreeMethod_Click and cboBillingPeriod_Click repeat these two
        // tests on later changes, so keep them in step.
        Load_Parameter_Combo(cboBillingPeriod, QStringLiteral("Bill Period"), false);
        on(cboFreeMethod);
        Set_Control_Enabled(txtFreeDay, cboFreeMethod->Text() != u"NA", 0);
        on(cboTrxDateType);
        Set_Control_Enabled(txtMinStorageDay, cboBillingPeriod->Text() == u"DAILY", 0);
    } else if (type == u"SYSTEM") {
        on(cboWhseTask);
        Load_Generic_List(cboWhseTask, QStringLiteral("task_type"), QStringLiteral("task_priority"));
        Load_Parameter_Combo(cboBillingPeriod, QStringLiteral("Bill Period"), false);
        // Find_In_List selects the row it finds, so ListIndex is then the row to remove. A SYSTEM
        // line is therefore not offered these two periods.
        for (const char* period : {"AWEEKLY", "AMONTHLY"})
            if (Find_In_List(QString::fromLatin1(period), cboBillingPeriod))
                cboBillingPeriod->RemoveItem(cboBillingPeriod->ListIndex());
        on(cboTrxDateType);
        on(cboOrderType);
    }

    // Has to follow the branches. For a SYSTEM line whose first method is DELIVERY, the branch has
    // just enabled the warehouse task, and this call switches it off again.
    cboBillingMethod_Click();
    // Selecting the first period runs cboBillingPeriod_Click, which settles the next compute date,
    // pro-rating and minimum storage days for that period.
    selectFirst(cboBillingPeriod);
}

// Fills the method list for one service type and selects the first entry. Types outside the two
// tests below end with an empty list and no selection.
void frmKVTBillingSetup::LoadBillingMethods(const QString& serviceType)
{
    cboBillingMethod->setEnabled(true);
    cboBillingMethod->Clear();
    if (isType(serviceType, {"ADHOC", "SYSTEM", "STORAGE", "TRANSPORT"})) {
        std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(call(QStringLiteral("acc_service_bill_uom_get"), {C(serviceType)}));
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            const QString method = rs->Text(QStringLiteral("billing_method"));
            // The procedure may return a method on several rows, so a method already listed is
            // skipped: rows AREA, AREA, VOLUME give two entries.
            if (Find_List_Index(method, cboBillingMethod, false) < 0)
                cboBillingMethod->AddItem(method);
        }
        // If the query fails or finds nothing, UNIT is offered so that these types still have a
        // method to bill by.
        if (cboBillingMethod->ListCount() == 0)
            cboBillingMethod->AddItem(QStringLiteral("UNIT"));
    } else if (serviceType == u"FIXED") {
        off(cboBillingMethod);
    }
    selectFirst(cboBillingMethod);
}

// Rebuilds the unit list for the chosen method, then sets the warehouse task and the billing
// factor to suit. Because the unit list is cleared, a caller restoring a saved line must select
// the unit after the method.
void frmKVTBillingSetup::cboBillingMethod_Click()
{
    cboUOM->Clear();
    on(cboUOM);
    // With no method chosen the unit list stays empty, and the warehouse task and billing factor
    // are not touched.
    const QString method = cboBillingMethod->Text().trimmed();
    if (method.isEmpty())
        return;
    if (method == u"UNIT") {
        Load_UOM_Combo(cboUOM);
    } else {
        // The procedure that lists the methods of a type lists the units when it is given a method
        // as well. A method without units gets its unit box switched off.
        std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(call(QStringLiteral("acc_service_bill_uom_get"), {C(m_sServiceType), C(method)}));
        for (; rs && !rs->Eof(); rs->MoveNext())
            cboUOM->AddItem(rs->Text(QStringLiteral("bill_uom")));
        if (cboUOM->ListCount() == 0)
            off(cboUOM);
        if (m_sServiceType == u"SYSTEM") {
            // These three methods take no warehouse task, so a task chosen earlier is dropped
            // rather than saved with the line.
            if (isType(method, {"ORDERLINE", "DELIVERY", "RECEIPT"})) {
                cboWhseTask->setListIndex(-1);
                off(cboWhseTask);
            } else {
                on(cboWhseTask);
            }
        }
    }
    selectFirst(cboUOM);
    // Just these four methods take a billing factor. For the others it is forced to 1, so a factor
    // of 5 entered under VOLUME becomes 1 when the method changes to UNIT.
    if (isType(method, {"AREA", "VOLUME", "WEIGHT", "REVENUE TON"})) {
        on(txtBillingFactor);
    } else {
        txtBillingFactor->setText(QStringLiteral("1"));
        off(txtBillingFactor);
    }
}

// Periods beginning with "A", such as AWEEKLY, take no next compute date. Pro-rating needs exactly
// MONTHLY, so AMONTHLY fails that test too, and the pro-rate method is put back to "NA" whenever
// its box is disabled.
void frmKVTBillingSetup::cboBillingPeriod_Click()
{
    const QString period = cboBillingPeriod->Text();
    cboNextComputeDate->setEnabled(!period.startsWith(u'A'));
    cboProRate->setEnabled(period == u"MONTHLY");
    if (!cboProRate->isEnabled())
        Find_In_List(QStringLiteral("NA"), cboProRate);
    Set_Control_Enabled(txtMinStorageDay, period == u"DAILY" && cboServiceType->Text() == u"STORAGE", 0);
}

// Choosing "NA" empties the free days as well as disabling them, so a loader must set the free
// days after the free method.
void frmKVTBillingSetup::cboFreeMethod_Click()
{
    const bool none = cboFreeMethod->Text() == u"NA";
    if (none)
        txtFreeDay->setText(QString());
    Set_Control_Enabled(txtFreeDay, !none, 0);
}

// Within SYSTEM lines, free days apply to the CHECK IN and PUT AWAY tasks; another task, or none,
// puts the free method back to its first entry. Other service types return early, which keeps the
// free method that a STORAGE line has enabled.
void frmKVTBillingSetup::cboWhseTask_Click()
{
    if (cboServiceType->Text() != u"SYSTEM")
        return;
    const QString task = cboWhseTask->Text();
    if (task == u"CHECK IN" || task == u"PUT AWAY") {
        on(cboFreeMethod);
    } else {
        selectFirst(cboFreeMethod);
        off(cboFreeMethod);
    }
}

// ---- look-ups and field checks -------------------------------------------------------------

void frmKVTBillingSetup::cboServiceType_DropDown()
{
    codeLookUp(QStringLiteral("SERVICE TYPE"), cboServiceType);
    ApplyServiceTypeLayout();
    Set_Focus(cboBillingGroup);
}

// The box's position is relative to its frame, so the frame's offset is added: a frame at 100 with
// the box at 40 opens the calendar at 140.
void frmKVTBillingSetup::cboNextComputeDate_DropDown()
{
    Popup_Date(QStringLiteral("DATE"), cboNextComputeDate,
               {fraServiceDetail->Left() + cboNextComputeDate->Left(), fraServiceDetail->Top() + cboNextComputeDate->Top()});
}

// A factor of zero or less is replaced by 1 before focus returns to the box, so leaving it again
// without typing passes the check.
void frmKVTBillingSetup::txtBillingFactor_LostFocus()
{
    QString factor = txtBillingFactor->Text();
    if (To_Double(factor) > 0)
        return;
    message(QStringLiteral("Billing Factor CANNOT be ZERO or NEGATIVE"), platform::vbCritical);
    txtBillingFactor->setText(QStringLiteral("1"));
    Set_Focus(txtBillingFactor);
}

// Rewrites what was typed as plain number text, the form in which lineSaveText then reads it.
void frmKVTBillingSetup::txtWorkUnit_LostFocus()
{
    QString unit = txtWorkUnit->Text();
    txtWorkUnit->setText(plainNumberText(To_Double(unit)));
}

// ---- the grid, the loader, the save and the clear ---------------------------------------------

void frmKVTBillingSetup::LoadQuotationGrid(FlexGrid* grid, long line)
{
    // The first visible row is noted before the grid is emptied and put back after the load, so a
    // refresh keeps the user's scroll position. One row remains for the headings.
    const int top = grid->TopRow();
    grid->setRows(1);
    if (cboCompany->Text().trimmed().isEmpty())
        return;
    // The rate query takes its line number from txtLineNo, so that box must hold the right line
    // before grdRate is loaded.
    const QString text =
        grid == grdService
            ? call(QStringLiteral("acc_service_quotation_detail_get"),
                   {C(cboCompany->Text()), C(cboClient->Text()), C(cboQuotation->Text())})
            : call(QStringLiteral("acc_service_quotation_rate_get"),
                   {C(cboCompany->Text()), C(cboQuotation->Text()), C(QString()), C(QString()), N(txtLineNo->Text())});
    Load_Grid(*grid, text);
    Grid_Set_Top_Row(*grid, top);
    if (grid != grdService || line <= 0)
        return;
    for (int row = 1; row < grid->Rows(); ++row) {
        if (vb::CLng(vb::Val(grid->TextMatrix(row, 0))) == line) {
            grid->setRow(row);
            grdService_Click();
            return;
        }
    }
    // The saved line is not in the grid (another user deleted it): no other line is
    // shown in its place.
    ClearServiceLine();
}

void frmKVTBillingSetup::grdService_Click()
{
    if (grdService->Rows() < 2)
        return;
    // m_nBoldRow holds the highlighted row between clicks. The old row is passed in and the newly
    // selected one comes back; below 1 means that no line is selected.
    m_nBoldRow = Grid_Select_Row(m_nBoldRow, *grdService);
    if (m_nBoldRow < 1)
        return;
    txtLineNo->setText(grdService->TextMatrix(int(m_nBoldRow), 0));
    auto rs = firstRow(call(QStringLiteral("acc_service_quotation_detail_line_get"),
                            {C(cboCompany->Text()), C(cboClient->Text()), C(cboQuotation->Text()),
                             N(txtLineNo->Text())}));
    if (!rs)
        return;
    auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };

    Combo_Show_Value(cboServiceType, text("bill_type"));
    // Must come before the fields are filled, because the layout clears or resets many of them,
    // including the calculation, the next compute date and the free method.
    ApplyServiceTypeLayout();
    // The list is cut down to the saved code, so the code can be shown without running its
    // look-up. The billing group below is restored in the same way.
    cboBillCode->Clear();
    cboBillCode->AddItem(text("bill_code"));
    cboBillCode->setListIndex(0);
    txtBillingFactor->setText(text("billing_factor"));
    txtMinCharge->setText(Money_Text(rs->Fields(QStringLiteral("min_charge")), cboCurrency->Text()));
    lblDescription->setCaption(text("trx_descr"));
    txtDescription->setText(text("Description"));
    const QVariant next = rs->Fields(QStringLiteral("next_compute"));
    Combo_Show_Value(cboNextComputeDate, next.isNull() ? QString() : vb::Format(next, g_sDateFormat));
    txtMinStorageDay->setText(text("min_storage_day"));
    cboShipMode->setText(text("ship_mode"));
    cboRegion->setText(text("region"));
    Combo_Show_Value(cboTaxType, text("tax_type"));
    txtWorkUnit->setText(text("work_unit"));
    Combo_Show_Value(cboWhseCostGroup, text("whse_cost_group"));
    // Each line shows its own surcharge flag.
    chkSurcharge->setValue(text("surcharge") == u"Y" ? 1 : 0);

    // Both calls depend on the line number stored in txtLineNo above, at least for the rate grid,
    // whose query is built from it.
    LoadTierRanges();
    LoadQuotationGrid(grdRate, 0);

    Combo_Show_Value(cboCalculation, text("calculate_method"));
    cboBillingGroup->Clear();
    cboBillingGroup->AddItem(text("billing_group"));
    cboBillingGroup->setListIndex(0);

    // The order from here matters, since each selection runs its handler. The period may reset
    // pro-rating, the method rebuilds the units and may clear the task, the task may reset the
    // free method, and the free method may empty the free days. Each dependent field is therefore
    // restored after the one that can overwrite it.
    Find_In_List(text("billing_period"), cboBillingPeriod);
    Find_In_List(text("billing_method"), cboBillingMethod);
    Find_In_List(text("trx_date_type"), cboTrxDateType);
    Find_In_List(text("whse_task"), cboWhseTask);
    Find_In_List(text("billing_uom"), cboUOM);
    Find_In_List(text("prorate_method"), cboProRate);
    Find_In_List(text("free_method"), cboFreeMethod);
    txtFreeDay->setText(text("free_period"));
    Find_In_List(text("rate_method"), cboRateMethod);
    Find_In_List(text("min_charge_option"), cboMinChargeOption);
    if (!text("grade_type").trimmed().isEmpty())
        Find_In_List(text("grade_type"), cboGrade);

    // The service type is locked while a saved line is shown; ClearServiceLine unlocks it for a
    // new one.
    cboServiceType->setEnabled(txtLineNo->Text().trimmed().isEmpty());
    ClearRateTier();
    Set_Focus(txtDescription);
}

// Builds the save call from the boxes. The arguments are positional, so their order has to match
// the procedure's parameters. The service type comes from m_sServiceType, the type whose layout
// was last applied, not from the box.
QString frmKVTBillingSetup::lineSaveText() const
{
    // Text that does not convert to a date is sent as an empty value instead of a date.
    const QDateTime next = vb::CDate(cboNextComputeDate->Text());
    return call(QStringLiteral("acc_service_quotation_detail_update2"),
                {C(g_oLogin->User_ID()), C(cboCompany->Text()), C(cboClient->Text()), C(cboQuotation->Text()),
                 N(txtLineNo->Text()), C(cboBillingGroup->Text()), C(cboBillCode->Text()), C(txtDescription->Text()),
                 C(cboBillingPeriod->Text()), C(cboBillingMethod->Text()), C(cboUOM->Text()), N(txtMinCharge->Text()),
                 C(cboFreeMethod->Text()), N(txtFreeDay->Text()), N(txtBillingFactor->Text()), C(m_sServiceType),
                 C(cboWhseTask->Text()), C(cboCalculation->Text()), C(cboTrxDateType->Text()),
                 D(next.isValid() ? QVariant(next.date()) : QVariant()), C(cboProRate->Text()),
                 C(cboRateMethod->Text()), N(txtMinStorageDay->Text()), C(cboMinChargeOption->Text()),
                 C(cboShipMode->Text()), C(cboRegion->Text()), C(cboTaxType->Text()), N(txtWorkUnit->Text()),
                 C(cboWhseCostGroup->Text()), C(Check_To_YN(chkSurcharge->Value()))});
}

void frmKVTBillingSetup::SaveServiceLine()
{
    // A percentage of zero or less leaves no price type selected.
    QString percent = txtPercent->Text();
    if (To_Double(percent) <= 0)
        cboPriceType->setListIndex(-1);
    auto rs = firstRow(lineSaveText());
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // The procedure answers with the number of the saved line, which is how a newly added line can
    // be found in the grid afterwards.
    const long line = vb::CLng(vb::Val(rs->Text(QStringLiteral("Line_No"))));
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // Reloading with the line number selects the saved line again and refreshes its fields from
    // the database. After a refused save this is not reached, so what the user typed stays on
    // screen.
    LoadQuotationGrid(grdService, line);
    ClearRateTier();
    LoadQuotationGrid(grdRate, 0);
    // The tier start is read before the ranges are reloaded and selected again afterwards, so it
    // survives the reload if it is still listed.
    const QString start = cboTierFr->Text();
    LoadTierRanges();
    Find_In_List(start, cboTierFr);
}

// Prepares the tab for a new line. The blank line number is what marks the line as new, and the
// current service type is kept unless it is blank, in which case ADHOC is used.
void frmKVTBillingSetup::ClearServiceLine()
{
    txtLineNo->setText(QString());
    cboBillCode->setListIndex(-1);
    lblDescription->setCaption(Translate(QStringLiteral("Service Description")));
    txtDescription->setText(QString());
    if (cboBillingMethod->isEnabled())
        cboBillingMethod->setListIndex(-1);
    if (cboUOM->isEnabled())
        cboUOM->setListIndex(-1);
    cboWhseTask->setListIndex(-1);
    txtFreeDay->setText(QString());
    txtBillingFactor->setText(QStringLiteral("1"));
    selectFirst(cboFreeMethod);
    cboBillingPeriod->setListIndex(-1);
    cboCalculation->Clear();
    grdRate->setRows(1);
    // The grade's handler runs whether or not the first grade was chosen already.
    if (cboGrade->ListIndex() == 0)
        cboGrade_Click();
    else
        selectFirst(cboGrade);
    cboShipMode->Clear();
    cboRegion->Clear();
    cboMinChargeOption->setListIndex(-1);
    if (cboServiceType->Text().trimmed().isEmpty())
        Combo_Show_Value(cboServiceType, QStringLiteral("ADHOC"));
    // Runs once the service type is certain to be filled. It refills the methods and periods
    // emptied above and selects their first entries, so the defaults that follow have to come
    // after it.
    ApplyServiceTypeLayout();
    cboServiceType->setEnabled(true);
    txtMinStorageDay->setText(QString());
    selectFirst(cboRateMethod);
    // A new line starts with "0" as its one tier start.
    cboTierFr->Clear();
    cboTierFr->AddItem(QStringLiteral("0"));
    cboTierFr->setListIndex(0);
    txtMinCharge->setText(QString());
    txtWorkUnit->setText(QStringLiteral("1"));
    cboWhseCostGroup->Clear();
    cboOrderType->Clear();
    // A new line starts without the last line's surcharge.
    chkSurcharge->setValue(0);
    ClearRateTier();
}

} // namespace billing
