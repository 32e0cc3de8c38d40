// The service quotation screen's frame: its layout, the tab strip and the tool-bar
// members dispatched by the tab shown, the header with its client details, the terms and
// conditions, the copies and deletions, activation under approval, printing and the file
// attachments.

#include "billing/frmKVTBillingSetup.h"

#include "billing/BillingShared.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/Grid.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace billing {

namespace {

using namespace controls;
using platform::vbCritical;
using platform::vbDefaultButton2;
using platform::vbInformation;
using platform::vbYes;
using platform::vbYesNo;

// These keys name the tabs, steer the tool-bar members through m_sTabKey and are also sent to the
// server by DeleteQuotationItem, so a change of text here changes that request as well.
const QString kHeader = QStringLiteral("HEADER");
const QString kTerms = QStringLiteral("TERMS");
const QString kDetail = QStringLiteral("DETAIL");
const QString kRate = QStringLiteral("RATE");

QString trimmed(const QString& text)
{
    return vb::Trim(text);
}

// A date picker takes a value only when it is a date; anything else leaves it as it was.
void setPickerDate(DTPicker* picker, const QVariant& value)
{
    // A null or unreadable field gives an invalid date. A valid one is set at midnight, without a
    // time of day.
    const QDate date = value.toDate();
    if (date.isValid())
        picker->setValue(QDateTime(date, QTime(0, 0)));
}

QDate pickerDate(const DTPicker* picker)
{
    return picker->date();
}

} // namespace

// The declare methods come first because they fill the control pointers which the connect methods
// then use. The lists and first values are left to loadScreen.
frmKVTBillingSetup::frmKVTBillingSetup() : Screen(QStringLiteral("frmKVTBillingSetup"), 15120, 8760)
{
    setCaption(QStringLiteral("Billing - Logistic Services Setup"));
    declareCompany();
    declareHeader();
    declareTerms();
    declareDetail();
    declareServiceDetail();
    declareRate();
    connectEvents();
    connectLineEvents();
    connectRateEvents();
}

// ---- layout ------------------------------------------------------------------------------

void frmKVTBillingSetup::declareCompany()
{
    // The fields that identify the quotation sit in fraCompany, outside the frames of the tabs, so
    // they stay in view whichever tab is shown. Positions inside a frame count from that frame.
    declareControls(this, {
        {Kind::Frame, "fraCompany", "", 150, 60, 11670, 1020},
        {Kind::Label, "lblCompany", "Company", 150, 285, 1440, 255, "fraCompany"},
        {Kind::ComboBox, "cboCompany", "", 1650, 240, 2160, 315, "fraCompany"},
        {Kind::Label, "lblClientCode", "Client", 3960, 285, 930, 255, "fraCompany"},
        {Kind::ComboBox, "cboClient", "", 4965, 240, 2160, 315, "fraCompany"},
        {Kind::Label, "lblQuotation", "Quotation Ref", 150, 645, 1440, 255, "fraCompany"},
        {Kind::ComboBox, "cboQuotation", "", 1650, 600, 2160, 315, "fraCompany"},
        {Kind::Label, "lblDate", "Date", 3960, 645, 930, 255, "fraCompany"},
        {Kind::DTPicker, "dtpDate", "", 4965, 600, 2160, 315, "fraCompany", -1, 0, dtpShortDate},
        {Kind::Label, "lblStatus", "Status", 7275, 285, 930, 255, "fraCompany"},
        {Kind::TextBox, "txtStatus", "", 8280, 240, 3165, 315, "fraCompany", -1, NoTabStop},
        {Kind::CommandButton, "cmdQuotationActivate", "Activate Quotation", 11955, 120, 3030, 420},
        {Kind::CommandButton, "cmdFileAttachment", "File Attachment", 11955, 600, 3030, 420},
        {Kind::TabStrip, "tabPage", "", 150, 1140, 14835, 7500},
    });
    // The pointers are found by the names given in the table above, so a name has to be changed in
    // both places.
    fraCompany = ctl<Frame>(this, "fraCompany");
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboClient = ctl<ComboBox>(this, "cboClient");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    cboQuotation = ctl<ComboBox>(this, "cboQuotation");
    dtpDate = ctl<DTPicker>(this, "dtpDate");
    cmdQuotationActivate = ctl<CommandButton>(this, "cmdQuotationActivate");
    cmdFileAttachment = ctl<CommandButton>(this, "cmdFileAttachment");
    tabPage = ctl<TabStrip>(this, "tabPage");
    // The status is written by the code and by the server's answers, so it is locked against
    // typing.
    Set_Control_Locked(txtStatus, true, 0);
    cboQuotation->setToolTipText(QStringLiteral("Leave blank for a new quotation; open the list to choose one"));
    // A Qt button can otherwise become the default of its window and be pressed by Enter in a
    // field.
    for (CommandButton* b : {cmdQuotationActivate, cmdFileAttachment})
        b->setAutoDefault(false);
    // The third text is the caption the user sees; tabPage_Click goes by the second, the key.
    tabPage->Tabs().Add(1, kHeader, QStringLiteral("Header"));
    tabPage->Tabs().Add(2, kTerms, QStringLiteral("Terms"))->setToolTipText(QStringLiteral("Quotation Terms and Conditions"));
    tabPage->Tabs().Add(3, kDetail, QStringLiteral("Details"));
    tabPage->Tabs().Add(4, kRate, QStringLiteral("Rates"));
}

void frmKVTBillingSetup::declareHeader()
{
    const QString f = QStringLiteral("fraHeader");
    const QString copy = QStringLiteral("fraCopy");
    // The copy frame lies inside the header frame, and its own controls count their positions from
    // it. cboSrcCompany at 1875, 300 is therefore placed within the copy frame and not on the
    // form.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Client Information", 285, 1560, 14550, 6960},
        {Kind::Label, "lblClientName", "Client Name", 150, 345, 1650, 255, f},
        {Kind::TextBox, "txtClient", "", 1875, 300, 5325, 315, f, -1, NoTabStop},
        {Kind::Label, "lblContact", "Attention", 7485, 345, 1515, 255, f},
        {Kind::TextBox, "txtContact", "", 9075, 300, 5190, 315, f},
        {Kind::Label, "lblAddress", "Address", 150, 705, 1650, 255, f},
        {Kind::TextBox, "txtStreet", "", 1875, 660, 5325, 315, f},
        {Kind::TextBox, "txtBuilding", "", 1875, 1020, 5325, 315, f},
        {Kind::TextBox, "txtStreet3", "", 1875, 1380, 5325, 315, f},
        {Kind::TextBox, "txtCity", "", 1875, 1740, 5325, 315, f},
        {Kind::Label, "lblState", "State", 7485, 705, 1515, 255, f},
        {Kind::ComboBox, "cboState", "", 9075, 660, 2520, 315, f},
        {Kind::Label, "lblCountry", "Country", 7485, 1065, 1515, 255, f},
        {Kind::ComboBox, "cboCountry", "", 9075, 1020, 2520, 315, f},
        {Kind::Label, "lblPostCode", "Postal Code", 7485, 1425, 1515, 255, f},
        {Kind::TextBox, "txtPostCode", "", 9075, 1380, 2520, 315, f},
        {Kind::Label, "lblPhone", "Telephone", 7485, 1785, 1515, 255, f},
        {Kind::TextBox, "txtPhone", "", 9075, 1740, 2520, 315, f},
        {Kind::Label, "lblCurrency", "Currency", 150, 2145, 1650, 255, f},
        {Kind::ComboBox, "cboCurrency", "", 1875, 2100, 1800, 315, f, -1, 0, 2},
        {Kind::Label, "lblPayment", "Payment Term", 3810, 2145, 1515, 255, f},
        {Kind::ComboBox, "cboPayment", "", 5400, 2100, 1800, 315, f, -1, 0, 2},
        {Kind::Label, "lblFax", "Fax Number", 7485, 2145, 1515, 255, f},
        {Kind::TextBox, "txtFax", "", 9075, 2100, 2520, 315, f},
        {Kind::Label, "lblValidFrom", "Valid From", 150, 2505, 1650, 255, f},
        {Kind::DTPicker, "dtpValidFrom", "", 1875, 2460, 1800, 315, f, -1, 0, dtpShortDate},
        {Kind::Label, "lblValidTill", "Valid Till", 3810, 2505, 1515, 255, f},
        {Kind::DTPicker, "dtpValidTill", "", 5400, 2460, 1800, 315, f, -1, 0, dtpShortDate},
        {Kind::Label, "lblMinTotal", "Minimum Total", 7485, 2505, 1515, 255, f},
        {Kind::TextBox, "txtMinTotal", "", 9075, 2460, 2520, 315, f, -1, AlignRight},
        {Kind::Label, "lblRemark", "Remark 1", 150, 2865, 1650, 255, f},
        {Kind::TextBox, "txtRemark", "", 1875, 2820, 12390, 315, f},
        {Kind::Label, "lblRemark2", "Remark 2", 150, 3225, 1650, 255, f},
        {Kind::TextBox, "txtRemark2", "", 1875, 3180, 12390, 315, f},
        {Kind::Frame, copy, "Copy Quotation Lines", 150, 3720, 14115, 1260, f},
        {Kind::Label, "lblSrcCompany", "Source Company", 150, 345, 1650, 255, copy},
        {Kind::ComboBox, "cboSrcCompany", "", 1875, 300, 2160, 315, copy},
        {Kind::Label, "lblScrQuotation", "Quotation Ref", 4320, 345, 1515, 255, copy},
        {Kind::TextBox, "txtScrQuotation", "", 5910, 300, 2160, 315, copy},
        {Kind::CommandButton, "cmdQuotationCopy", "Copy Details from Source Quotation", 150, 750, 4320, 390, copy},
        {Kind::CommandButton, "cmdCopyTerm", "Copy Terms and Conditions from Source Quotation", 4605, 750, 5325, 390, copy},
        {Kind::CommandButton, "cmdDeleteAllDetails", "Delete Details", 10080, 750, 2160, 390, copy},
    });
    fraHeader = ctl<Frame>(this, f);
    txtClient = ctl<TextBox>(this, "txtClient");
    txtContact = ctl<TextBox>(this, "txtContact");
    txtStreet = ctl<TextBox>(this, "txtStreet");
    txtBuilding = ctl<TextBox>(this, "txtBuilding");
    txtStreet3 = ctl<TextBox>(this, "txtStreet3");
    txtCity = ctl<TextBox>(this, "txtCity");
    cboState = ctl<ComboBox>(this, "cboState");
    cboCountry = ctl<ComboBox>(this, "cboCountry");
    txtPostCode = ctl<TextBox>(this, "txtPostCode");
    txtPhone = ctl<TextBox>(this, "txtPhone");
    txtFax = ctl<TextBox>(this, "txtFax");
    cboCurrency = ctl<ComboBox>(this, "cboCurrency");
    cboPayment = ctl<ComboBox>(this, "cboPayment");
    dtpValidFrom = ctl<DTPicker>(this, "dtpValidFrom");
    dtpValidTill = ctl<DTPicker>(this, "dtpValidTill");
    txtMinTotal = ctl<TextBox>(this, "txtMinTotal");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    txtRemark2 = ctl<TextBox>(this, "txtRemark2");
    cboSrcCompany = ctl<ComboBox>(this, "cboSrcCompany");
    txtScrQuotation = ctl<TextBox>(this, "txtScrQuotation");
    // The client name is shown for reference: it is looked up from the client code and SaveHeader
    // does not send it.
    Set_Control_Locked(txtClient, true, 0);
    txtMinTotal->setToolTipText(QStringLiteral("Leave Blank if Not Applicable"));
    // txtClient is missing here because it is locked, and txtMinTotal because it has a shorter
    // limit of its own.
    for (TextBox* box : {txtContact, txtStreet, txtBuilding, txtStreet3, txtCity, txtPostCode, txtPhone, txtFax,
                         txtRemark, txtRemark2, txtScrQuotation})
        box->setMaxLength(100);
    txtMinTotal->setMaxLength(15);
    // These three buttons have no member pointer, so they are found by name here and again in
    // connectEvents.
    for (const char* name : {"cmdQuotationCopy", "cmdCopyTerm", "cmdDeleteAllDetails"})
        ctl<CommandButton>(this, QString::fromLatin1(name))->setAutoDefault(false);
}

void frmKVTBillingSetup::declareTerms()
{
    const QString f = QStringLiteral("fraTerms");
    // This frame has the same place and size as the header frame and starts hidden; tabPage_Click
    // decides which of the two is seen.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Terms and Conditions", 285, 1560, 14550, 6960, QString(), -1, Hidden},
        {Kind::Label, "lblTermLine", "Line", 150, 345, 720, 255, f},
        {Kind::TextBox, "txtTermLine", "", 930, 300, 1080, 315, f, -1, AlignRight},
        {Kind::Label, "lblQuotationTerm", "Term", 2160, 345, 720, 255, f},
        {Kind::TextBox, "txtQuotationTerm", "", 2955, 300, 11370, 315, f},
        {Kind::FlexGrid, "grdTerm", "", 150, 720, 14250, 6060, f},
    });
    fraTerms = ctl<Frame>(this, f);
    txtTermLine = ctl<TextBox>(this, "txtTermLine");
    txtQuotationTerm = ctl<TextBox>(this, "txtQuotationTerm");
    grdTerm = ctl<FlexGrid>(this, "grdTerm");
    txtTermLine->setMaxLength(5);
    txtQuotationTerm->setMaxLength(255);
}

void frmKVTBillingSetup::declareDetail()
{
    const QString f = QStringLiteral("fraDetail");
    const QString code = QStringLiteral("fraBillCode");
    // The frame ends at 1560 + 4020 = 5580, just above 5640, where both the service detail and the
    // rate frame begin. That lets the Details and Rates tabs share this upper half and change only
    // the lower one.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Billable Services - Row are selectable only when Service Detail frame is active", 285, 1560,
         14550, 4020, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdService", "", 150, 270, 12675, 2400, f},
        {Kind::CheckBox, "chkSurcharge", "Surcharge", 12960, 270, 1440, 315, f},
        {Kind::Frame, code, "", 150, 2730, 14250, 1200, f},
        {Kind::Label, "lblLineNo", "Line", 150, 270, 645, 255, code},
        {Kind::TextBox, "txtLineNo", "", 870, 225, 870, 315, code, -1, NoTabStop | AlignCenter},
        {Kind::Label, "lblServiceType", "Service Type", 1875, 270, 1365, 255, code},
        {Kind::ComboBox, "cboServiceType", "", 3315, 225, 2010, 315, code, -1, 0, 2},
        {Kind::Label, "lblBillingGroup", "Billing Group", 5475, 270, 1365, 255, code},
        {Kind::ComboBox, "cboBillingGroup", "", 6915, 225, 2010, 315, code, -1, 0, 2},
        {Kind::Label, "lblBillCode", "Billing Code", 9075, 270, 1365, 255, code},
        {Kind::ComboBox, "cboBillCode", "", 10515, 225, 2010, 315, code, -1, 0, 2},
        {Kind::Label, "lblDescription", "Service Description", 150, 660, 3030, 255, code},
        {Kind::TextBox, "txtDescription", "", 3315, 600, 10800, 495, code, -1, MultiLine | ScrollVertical},
    });
    fraDetail = ctl<Frame>(this, f);
    grdService = ctl<FlexGrid>(this, "grdService");
    chkSurcharge = ctl<CheckBox>(this, "chkSurcharge");
    fraBillCode = ctl<Frame>(this, code);
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    cboServiceType = ctl<ComboBox>(this, "cboServiceType");
    cboBillingGroup = ctl<ComboBox>(this, "cboBillingGroup");
    cboBillCode = ctl<ComboBox>(this, "cboBillCode");
    lblDescription = ctl<Label>(this, "lblDescription");
    txtDescription = ctl<TextBox>(this, "txtDescription");
    // The line number tells the Rates tab and the deletion which service line is meant, so it is
    // not open to typing.
    Set_Control_Locked(txtLineNo, true, 0);
    txtDescription->setMaxLength(255);
    txtDescription->setToolTipText(QStringLiteral("Activity Description"));
    chkSurcharge->setToolTipText(QStringLiteral("Fuel Surcharge"));
}

void frmKVTBillingSetup::declareServiceDetail()
{
    const QString f = QStringLiteral("fraServiceDetail");
    // Four columns of a label and its field.
    auto at = [](int column) { return 150.0 + column * 3540.0; };
    // Column 2 puts its label at 150 + 2 * 3540 = 7230 and its field 1800 further on, at 9030. Row
    // 3 starts at 240 + 3 * 360 = 1320, and labels sit 45 lower to line up with the text of the
    // field.
    auto field = [&at](int column) { return at(column) + 1800.0; };
    auto y = [](int row) { return 240.0 + row * 360.0; };
    // The last column ends at 12570 + 1650 = 14220 and the last row at 2040 + 315 = 2355, so both
    // stay within the 14550 by 2640 of the frame. One more row would start at 2400 and run past
    // the lower edge.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "", 285, 5640, 14550, 2640, QString(), -1, Hidden},
        {Kind::Label, "lblBillingPeriod", "Billing Period", at(0), y(0) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboBillingPeriod", "", field(0), y(0), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblBillingMethod", "Billing Method", at(1), y(0) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboBillingMethod", "", field(1), y(0), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblUOM", "UOM", at(2), y(0) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboUOM", "", field(2), y(0), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblCalculation", "Calculation Method", at(3), y(0) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboCalculation", "", field(3), y(0), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblCharge", "Min Charge", at(0), y(1) + 45, 1740, 255, f},
        {Kind::TextBox, "txtMinCharge", "", field(0), y(1), 1650, 315, f, -1, AlignRight},
        {Kind::Label, "Label3", "Step/Min Option", at(1), y(1) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboMinChargeOption", "", field(1), y(1), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblBillingFactor", "Bill Factor", at(2), y(1) + 45, 1740, 255, f},
        {Kind::TextBox, "txtBillingFactor", "1", field(2), y(1), 1650, 315, f, -1, AlignRight},
        {Kind::Label, "lblRateMethod", "Rate Method", at(3), y(1) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboRateMethod", "", field(3), y(1), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblFreeMethod", "Free Days Option", at(0), y(2) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboFreeMethod", "", field(0), y(2), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblFreeDay", "Free Days", at(1), y(2) + 45, 1740, 255, f},
        {Kind::TextBox, "txtFreeDay", "", field(1), y(2), 1650, 315, f, -1, AlignCenter},
        {Kind::Label, "lblWhseTask", "Warehouse Task", at(2), y(2) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboWhseTask", "", field(2), y(2), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblTrxDateType", "Trx Date Type", at(3), y(2) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboTrxDateType", "", field(3), y(2), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblNextComputeDate", "Next Computation", at(0), y(3) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboNextComputeDate", "", field(0), y(3), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblProRate", "ProRate Method", at(1), y(3) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboProRate", "", field(1), y(3), 1650, 315, f, -1, 0, 2},
        {Kind::TextBox, "txtMinStorageDay", "Min Stoarge Days - not deployed", at(2), y(3), 3390, 315, f},
        {Kind::Label, "lblShipMode", "Ship Mode", at(0), y(4) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboShipMode", "", field(0), y(4), 1650, 315, f},
        {Kind::Label, "lblRegion", "Region", at(1), y(4) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboRegion", "", field(1), y(4), 1650, 315, f},
        {Kind::Label, "lblTaxType", "Tax Type", at(2), y(4) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboTaxType", "", field(2), y(4), 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblWorkUnit", "FTE", at(3), y(4) + 45, 1740, 255, f},
        {Kind::TextBox, "txtWorkUnit", "", field(3), y(4), 1650, 315, f, -1, AlignRight},
        {Kind::Label, "lblWhseCostGroup", "Whse Cost Group", at(0), y(5) + 45, 1740, 255, f},
        {Kind::ComboBox, "cboWhseCostGroup", "", field(0), y(5), 1650, 315, f, -1, 0, 2},
    });
    fraServiceDetail = ctl<Frame>(this, f);
    cboBillingPeriod = ctl<ComboBox>(this, "cboBillingPeriod");
    cboBillingMethod = ctl<ComboBox>(this, "cboBillingMethod");
    cboUOM = ctl<ComboBox>(this, "cboUOM");
    lblCharge = ctl<Label>(this, "lblCharge");
    txtMinCharge = ctl<TextBox>(this, "txtMinCharge");
    cboFreeMethod = ctl<ComboBox>(this, "cboFreeMethod");
    txtFreeDay = ctl<TextBox>(this, "txtFreeDay");
    txtBillingFactor = ctl<TextBox>(this, "txtBillingFactor");
    cboWhseTask = ctl<ComboBox>(this, "cboWhseTask");
    cboCalculation = ctl<ComboBox>(this, "cboCalculation");
    cboTrxDateType = ctl<ComboBox>(this, "cboTrxDateType");
    cboNextComputeDate = ctl<ComboBox>(this, "cboNextComputeDate");
    cboProRate = ctl<ComboBox>(this, "cboProRate");
    cboRateMethod = ctl<ComboBox>(this, "cboRateMethod");
    txtMinStorageDay = ctl<TextBox>(this, "txtMinStorageDay");
    cboMinChargeOption = ctl<ComboBox>(this, "cboMinChargeOption");
    cboShipMode = ctl<ComboBox>(this, "cboShipMode");
    cboRegion = ctl<ComboBox>(this, "cboRegion");
    cboTaxType = ctl<ComboBox>(this, "cboTaxType");
    txtWorkUnit = ctl<TextBox>(this, "txtWorkUnit");
    cboWhseCostGroup = ctl<ComboBox>(this, "cboWhseCostGroup");
    txtMinCharge->setMaxLength(15);
    txtMinCharge->setToolTipText(QStringLiteral("Minimum amount chargable"));
    txtFreeDay->setToolTipText(QStringLiteral("Number of free days"));
    txtBillingFactor->setToolTipText(QStringLiteral("Billing Markup Factor"));
    txtMinStorageDay->setToolTipText(QStringLiteral("Minimum Stoarge Charge (days)"));
    cboMinChargeOption->setToolTipText(QStringLiteral("Step / Minimum Charge Option"));
    cboRegion->setToolTipText(QStringLiteral("Destination Region"));
    txtWorkUnit->setToolTipText(QStringLiteral("Full Time Equivalent Unit"));
    // The transaction date type is chosen by the service type's rules, never by hand.
    cboTrxDateType->setLocked(true);
}

void frmKVTBillingSetup::declareRate()
{
    const QString f = QStringLiteral("fraRate");
    // The column spacing is that of the service detail frame, so the fields stand in the same
    // places when the two frames change over.
    auto at = [](int column) { return 150.0 + column * 3540.0; };
    auto field = [&at](int column) { return at(column) + 1800.0; };
    // The frame lies at the place of the service detail frame, 285 by 5640, so the two must not be
    // visible together.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, f, "Billable Services Rate", 285, 5640, 14550, 2880, QString(), -1, Hidden},
        {Kind::Label, "lblGrade", "Grade Type", at(0), 285, 1740, 255, f},
        {Kind::ComboBox, "cboGrade", "", field(0), 240, 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblOrderType", "Order Type", at(1), 285, 1740, 255, f},
        {Kind::ComboBox, "cboOrderType", "", field(1), 240, 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblTierFr", "Tier >", at(2), 285, 1740, 255, f},
        {Kind::ComboBox, "cboTierFr", "", field(2), 240, 1650, 315, f, -1, 0, 2},
        {Kind::Label, "lblTierTo", "Tier =", at(3), 285, 1740, 255, f},
        {Kind::TextBox, "txtTierTo", "", field(3), 240, 1650, 315, f, -1, AlignRight},
        {Kind::Label, "lblUnitRate", "Unit Rate", at(0), 645, 1740, 255, f},
        {Kind::TextBox, "txtUnitRate", "", field(0), 600, 1650, 315, f, -1, AlignRight},
        {Kind::Label, "lblFixedAmount", "Fixed Amount", at(1), 645, 1740, 255, f},
        {Kind::TextBox, "txtFixedAmount", "", field(1), 600, 1650, 315, f, -1, AlignRight},
        {Kind::Label, "lblPercent", "Percent of Price", at(2), 645, 1740, 255, f},
        {Kind::TextBox, "txtPercent", "", field(2), 600, 1650, 315, f, -1, AlignRight},
        {Kind::Label, "lblPriceType", "Price Type", at(3), 645, 1740, 255, f},
        {Kind::ComboBox, "cboPriceType", "", field(3), 600, 1650, 315, f, -1, 0, 2},
        {Kind::FlexGrid, "grdRate", "", 150, 1020, 14250, 1740, f},
    });
    fraRate = ctl<Frame>(this, f);
    cboGrade = ctl<ComboBox>(this, "cboGrade");
    cboOrderType = ctl<ComboBox>(this, "cboOrderType");
    cboTierFr = ctl<ComboBox>(this, "cboTierFr");
    txtTierTo = ctl<TextBox>(this, "txtTierTo");
    txtUnitRate = ctl<TextBox>(this, "txtUnitRate");
    txtFixedAmount = ctl<TextBox>(this, "txtFixedAmount");
    txtPercent = ctl<TextBox>(this, "txtPercent");
    cboPriceType = ctl<ComboBox>(this, "cboPriceType");
    grdRate = ctl<FlexGrid>(this, "grdRate");
    cboGrade->setToolTipText(QStringLiteral("Ensure all active grade types are defined even if rates are same"));
    cboOrderType->setToolTipText(QStringLiteral("If assignedm ensure all active order types must be defined."));
    cboTierFr->setToolTipText(QStringLiteral("Tier (Step) Greater Than"));
    txtTierTo->setToolTipText(QStringLiteral("Tier (Step) Equal To"));
    // The limit matches that of the minimum charge and the minimum total. The upper tier gets its
    // shorter limit of 8 in loadScreen.
    for (TextBox* box : {txtUnitRate, txtFixedAmount, txtPercent})
        box->setMaxLength(15);
}

void frmKVTBillingSetup::connectEvents()
{
    // Tab changes, the typing rules, the lookups and the buttons of the header and terms are wired
    // here; the service lines and rates have connect methods of their own.
    connect(tabPage, &TabStrip::Click, this, &frmKVTBillingSetup::tabPage_Click);
    upperCaseTyping(cboCompany);
    upperCaseTyping(cboClient);
    lookUpOnDropDown(cboCompany, [this] {
        QString company = cboCompany->Text();
        Company_Help(cboCompany, company, nullptr);
    });
    lookUpOnDropDown(cboSrcCompany, [this] {
        QString company = cboSrcCompany->Text();
        Company_Help(cboSrcCompany, company, nullptr);
    });
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    // The flag is up while a lookup or a loaded quotation writes the client. Without it, losing
    // the focus at that moment would fetch the client's own address and replace what is being
    // loaded.
    connect(cboClient, &ComboBox::LostFocus, this, [this] {
        if (!m_bSkipClientLoad)
            GetClientDetails();
    });
    lookUpOnDropDown(cboQuotation, [this] { cboQuotation_DropDown(); });
    lookUpOnDropDown(cboCountry, [this] { Parameter_Help(QStringLiteral("COUNTRY"), cboCountry); });
    // The country goes along as the first argument, so the states offered depend on the country
    // already chosen.
    lookUpOnDropDown(cboState, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->Text(), cboState->Text(), QString()});
    });
    connect(grdTerm, &FlexGrid::Click, this, &frmKVTBillingSetup::grdTerm_Click);
    // The entry is read as a number and written back in plain form, because SaveHeader passes the
    // text of this box on as a number.
    connect(txtMinTotal, &TextBox::LostFocus, this, [this] {
        QString text = txtMinTotal->Text();
        txtMinTotal->setText(plainNumberText(To_Double(text)));
    });
    connect(cmdQuotationActivate, &CommandButton::Click, this, &frmKVTBillingSetup::cmdQuotationActivate_Click);
    connect(cmdFileAttachment, &CommandButton::Click, this, &frmKVTBillingSetup::cmdFileAttachment_Click);
    connect(ctl<CommandButton>(this, "cmdQuotationCopy"), &CommandButton::Click, this,
            &frmKVTBillingSetup::cmdQuotationCopy_Click);
    connect(ctl<CommandButton>(this, "cmdCopyTerm"), &CommandButton::Click, this,
            &frmKVTBillingSetup::cmdCopyTerm_Click);
    connect(ctl<CommandButton>(this, "cmdDeleteAllDetails"), &CommandButton::Click, this,
            &frmKVTBillingSetup::cmdDeleteAllDetails_Click);
}

// ---- loading and tabs ------------------------------------------------------------------

void frmKVTBillingSetup::loadScreen()
{
    // The titles are set before the first load, so the grids have their columns even while no
    // quotation is chosen.
    Load_Grid_Title(QStringLiteral("BILLSETUPSRV"), 1, *grdService, nullptr, QString());
    Load_Grid_Title(QStringLiteral("BILLSETUPRATE"), 1, *grdRate, nullptr, QString());
    Load_Grid_Title(QStringLiteral("BILLSETUPTERM"), 1, *grdTerm, nullptr, QString());

    Load_Parameter_Combo(cboCurrency, QStringLiteral("Currency"), true);
    Load_Parameter_Combo(cboPayment, QStringLiteral("PAY-TERM"), true);
    Load_Parameter_Combo(cboCountry, QStringLiteral("COUNTRY"), true);
    Load_Parameter_Combo(cboMinChargeOption, QStringLiteral("MIN_CHARGE_OPTION"), true);
    // An empty first entry lets the user leave the option unset.
    cboMinChargeOption->AddItem(QString(), 0);
    Load_Parameter_Combo(cboFreeMethod, QStringLiteral("FREE DAYS"), true);
    // NA goes in front of the loaded options and is selected, so a new line starts without a
    // free-days rule.
    cboFreeMethod->AddItem(QStringLiteral("NA"), 0);
    cboFreeMethod->setListIndex(0);
    cboGrade->AddItem(QStringLiteral("NON-BONDED"));
    cboGrade->AddItem(QStringLiteral("BONDED"));
    cboGrade->setListIndex(0);
    cboTierFr->AddItem(QStringLiteral("0"));
    cboTierFr->setListIndex(0);
    Load_UOM_Combo(cboUOM);
    cboClient->setLocked(false);

    // This sets m_sTabKey, and cmdClear further down clears by that key, so the call must come
    // first.
    tabPage_Click();

    // Midnight of the current day: the three dates start equal and without a time of day.
    const QDateTime today(platform::now().date(), QTime(0, 0));
    for (DTPicker* picker : {dtpDate, dtpValidFrom, dtpValidTill})
        picker->setValue(today);

    // The list is locked against the user, so its two values are put in by code, with ACTUAL as
    // the starting one.
    cboTrxDateType->AddItem(QStringLiteral("ACTUAL"));
    cboTrxDateType->AddItem(QStringLiteral("PLANNED"));
    cboTrxDateType->setListIndex(0);
    for (const char* method : {"NA", "DAYS", "HALF_MTH"})
        cboProRate->AddItem(QString::fromLatin1(method));
    cboProRate->setListIndex(0);
    Load_Parameter_Combo(cboPriceType, QStringLiteral("PRICE TYPE"), false);
    Load_Parameter_Combo(cboRateMethod, QStringLiteral("RATE METHOD"), true);

    // With HEADER as the current tab this empties the header, the service line, the rate fields
    // and the term, and sets the status to DATA ENTRY. The lists have been filled by then.
    cmdClear();
    // Clearing leaves the company alone, so the current one shown here is what the user starts
    // with.
    Show_Current_Company(cboCompany, nullptr);
    txtTierTo->setMaxLength(8);
}

void frmKVTBillingSetup::selectTab(const QString& key)
{
    // Tabs are chosen by key and not by number, so callers do not depend on their order.
    tabPage->Tabs().Item(static_cast<int>(Get_Tab_Index(key, *tabPage)))->setSelected(true);
}

// Checks whether the chosen tab may be opened, hides the five frames and shows those of the tab. A
// refusal goes back to an earlier tab and returns before m_sLastTabKey is changed.
void frmKVTBillingSetup::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    // Without a selected tab the header is assumed, which is the one tab that needs no quotation.
    m_sTabKey = selected ? selected->Key() : kHeader;
    if (m_sTabKey != kHeader) {
        // Terms, lines and rates are stored under a quotation reference, so without one there is
        // nothing they could belong to.
        if (trimmed(cboQuotation->Text()).isEmpty()) {
            message(QStringLiteral("Please select / create quotation."), vbCritical);
            selectTab(kHeader);
            return;
        }
        // A quotation marked DELETED can still be seen on the header, but its other tabs stay
        // shut.
        if (txtStatus->Text() == u"DELETED") {
            message(QStringLiteral("Quotation have been deleted."), vbCritical);
            selectTab(m_sLastTabKey);
            return;
        }
    }
    // Company, client and reference are disabled first and enabled again for the header alone.
    // Otherwise they could be changed while the lines of another quotation are on the screen.
    fraCompany->setEnabled(false);
    // Hiding the frames first means the branches below need only name what they show.
    for (Frame* frame : {fraHeader, fraTerms, fraDetail, fraServiceDetail, fraRate})
        frame->setVisible(false);

    if (m_sTabKey == kHeader) {
        Set_Tool_Button(mainWindowChild(QStringLiteral("cmdSave")), true);
        fraCompany->setEnabled(true);
        fraHeader->setVisible(true);
    } else if (m_sTabKey == kTerms) {
        fraTerms->setVisible(true);
    } else if (m_sTabKey == kDetail) {
        // m_sTabKey is already DETAIL here, so this clears just the service line and leaves the
        // header alone. The grid is loaded next and the fields are then laid out for the service
        // type.
        cmdClear();
        fraDetail->setVisible(true);
        fraServiceDetail->setVisible(true);
        fraBillCode->setEnabled(true);
        LoadQuotationGrid(grdService, 0);
        ApplyServiceTypeLayout();
    } else if (m_sTabKey == kRate) {
        fraDetail->setVisible(true);
        fraRate->setVisible(true);
        // The service line stays visible above its rates but is disabled, so the rates cannot
        // drift to another line or code.
        fraBillCode->setEnabled(false);
        // The checks run in the order line, code, group, and the first gap is the one reported.
        // Rates hang on a service line, which has to be picked on the Details tab first.
        QString missing;
        if (trimmed(txtLineNo->Text()).isEmpty())
            missing = QStringLiteral("Please specify billing detail line.");
        else if (trimmed(cboBillCode->Text()).isEmpty())
            missing = QStringLiteral("Please specify bill code.");
        else if (trimmed(cboBillingGroup->Text()).isEmpty())
            missing = QStringLiteral("Please specify billing group.");
        if (!missing.isEmpty()) {
            Show_Message(missing, QString(), vbCritical);
            // Goes back to the last tab accepted: coming from Details the user lands on Details
            // again, coming from the header on the header.
            selectTab(m_sLastTabKey);
            return;
        }
        // Opening the tab takes the same path as a click in the rate grid, so the rate fields are
        // set in one place.
        grdRate_Click();
    }
    // Reached only when the tab was accepted, which is why the refusals above can use it as the
    // tab to return to.
    m_sLastTabKey = m_sTabKey;
}

// ---- tool-bar members ------------------------------------------------------------------------

void frmKVTBillingSetup::cmdSave()
{
    const QString status = txtStatus->Text();
    // From access level 50 upwards a quotation can be amended in whatever status it has. Below
    // that it must be WAITING or DATA ENTRY. The test stands before the dispatch, so it covers the
    // four tabs alike.
    if (g_oLogin->AccessLvl() < 50 && status != u"WAITING" && status != u"DATA ENTRY") {
        message(QStringLiteral("Quotation have been confirmed or deleted.\r\rAmendment not allowed."), vbInformation);
        return;
    }
    if (m_sTabKey == kHeader)
        SaveHeader();
    else if (m_sTabKey == kDetail)
        SaveServiceLine();
    else if (m_sTabKey == kRate)
        SaveRateTier();
    else if (m_sTabKey == kTerms)
        SaveTerm();
}

// What is cleared depends on the tab. The header clears the fields of the other tabs too, since it
// starts a new quotation; the other tabs clear their own fields and leave the rest.
void frmKVTBillingSetup::cmdClear()
{
    if (m_sTabKey == kHeader) {
        ClearHeader();
        ClearServiceLine();
        ClearRateTier();
        txtTermLine->setText(QString());
        txtQuotationTerm->setText(QString());
    } else if (m_sTabKey == kDetail) {
        ClearServiceLine();
    } else if (m_sTabKey == kRate) {
        ClearRateTier();
        // The order types are emptied as well here, which the clearing from the header does not
        // do.
        cboOrderType->Clear();
    } else if (m_sTabKey == kTerms) {
        txtTermLine->setText(QString());
        txtQuotationTerm->setText(QString());
    }
}

void frmKVTBillingSetup::cmdGet()
{
    // On the Rates tab the rates are loaded again; on the other three tabs the service lines are.
    LoadQuotationGrid(m_sTabKey == kRate ? grdRate : grdService, 0);
}

void frmKVTBillingSetup::cmdDelete()
{
    // Terms have a delete procedure of their own. The other tabs share one, which tells them apart
    // by the tab key.
    if (m_sTabKey == kTerms)
        DeleteTerm();
    else
        DeleteQuotationItem();
}

void frmKVTBillingSetup::cmdPrint()
{
    Print_Report(false);
}

void frmKVTBillingSetup::cmdPreview()
{
    Print_Report(true);
}

void frmKVTBillingSetup::cmdHelp()
{
    Show_Online_Help(QString::fromLatin1(kBillingHelpKey));
}

void frmKVTBillingSetup::Print_Report(bool preview)
{
    framework::ReportRunner* runner = framework::reportRunner();
    const QString report = Get_System_Report_Template(QString::fromLatin1(kQuotationReport));
    // Without a report runner, printing and preview end quietly here.
    if (!runner)
        return;
    runner->setReportName(report);
    runner->Parm_List(1, cboCompany->Text());
    // A blank client is passed as ALL. The parameters are known by number, so their order must
    // match the report.
    runner->Parm_List(2, trimmed(cboClient->Text()).isEmpty() ? QStringLiteral("ALL") : cboClient->Text());
    runner->Parm_List(3, cboQuotation->Text());
    runner->Parm_List(4, g_oLogin->User_ID());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

// ---- header ------------------------------------------------------------------------------

void frmKVTBillingSetup::cboClient_DropDown()
{
    // The lookup can take the focus from the client box, which would load the client's details in
    // the middle of the choice. Once the flag is down, the details follow when the focus next
    // leaves the box, as m_sLoadedClient still names the former client.
    m_bSkipClientLoad = true;
    QString client = cboClient->Text();
    Company_Client_Help(cboClient, cboCompany->Text(), client, txtClient);
    m_bSkipClientLoad = false;
}

void frmKVTBillingSetup::cboQuotation_DropDown()
{
    Popup_Help_Ex(QStringLiteral("QUOTATION"), cboQuotation,
                  {cboCompany->Text(), QStringLiteral("CURRENT"), g_oLogin->User_ID(), cboClient->Text()});
    // The loading follows straight after the lookup and works with the text the box then holds. If
    // no quotation is found the header stays as it is.
    GetQuotation();
}

// Sends the whole header in one call and takes the reference back from the answer. A blank
// reference asks for a new quotation. cmdSave has already checked the status and the access level.
void frmKVTBillingSetup::SaveHeader()
{
    // The arguments go by position, not by name. The start of validity stands near the end, well
    // away from the end of validity, and the third street line follows the user; keep this order
    // when adding a field.
    const QString text =
        call(QStringLiteral("acc_service_quotation_master_update"),
             {C(cboCompany->Text()), C(cboClient->Text()), C(cboQuotation->Text()), D(pickerDate(dtpDate)),
              D(pickerDate(dtpValidTill)), C(txtStatus->Text()), C(cboCurrency->Text()), C(cboPayment->Text()),
              C(txtStreet->Text()), C(txtBuilding->Text()), C(txtCity->Text()), C(cboCountry->Text()),
              C(txtPostCode->Text()), C(txtPhone->Text()), C(txtFax->Text()), C(txtContact->Text()),
              C(txtRemark->Text()), C(g_oLogin->User_ID()), C(txtStreet3->Text()), C(cboState->Text()),
              N(txtMinTotal->Text()), D(pickerDate(dtpValidFrom)), C(txtRemark2->Text())});
    auto rs = firstRow(text);
    // Without an answer the screen is left untouched, so the entries can be saved again.
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // A refused save keeps the reference the user is working on.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, vbCritical);
        return;
    }
    // For a new quotation this is the number just given out. The other tabs check this box, so
    // they can be opened from now on.
    cboQuotation->setText(rs->Text(QStringLiteral("quotation_no")));
    // The client counts as loaded after a save. Otherwise leaving the client box would replace the
    // address just saved with the one from the client's own record.
    m_sLoadedClient = trimmed(cboClient->Text());
    Show_Message(status.sqlmsg, status.sqlmsg2, vbInformation);
}

// Fills the header from the client's own record when the focus leaves the client box. The client
// is compared without regard to case, so "abc" after "ABC" loads nothing and keeps the address
// typed in.
void frmKVTBillingSetup::GetClientDetails()
{
    const QString client = trimmed(cboClient->Text());
    // The header keeps what the quotation holds until another client is chosen.
    if (client.isEmpty() || client.compare(m_sLoadedClient, Qt::CaseInsensitive) == 0)
        return;
    auto rs = firstRow(call(QStringLiteral("get_client"), {C(client)}));
    // An unknown client gives no row. The header then stays as it is and m_sLoadedClient is not
    // changed, so the next loss of focus asks again.
    if (!rs)
        return;
    // The screen is disabled while the fields are filled and enabled at the end. No return may be
    // put in between, or the screen would stay disabled.
    Enable_Screen(this, false);
    txtClient->setText(rs->Text(QStringLiteral("client_name")));
    txtContact->setText(rs->Text(QStringLiteral("contact_person")));
    txtStreet->setText(rs->Text(QStringLiteral("Street")));
    txtBuilding->setText(rs->Text(QStringLiteral("Building")));
    txtStreet3->setText(rs->Text(QStringLiteral("Street3")));
    // The client's record calls this column Town, while the quotation read by GetQuotation calls
    // it city.
    txtCity->setText(rs->Text(QStringLiteral("Town")));
    cboState->setText(rs->Text(QStringLiteral("State")));
    cboCountry->setText(rs->Text(QStringLiteral("Country")));
    txtPostCode->setText(rs->Text(QStringLiteral("post_code")));
    txtPhone->setText(rs->Text(QStringLiteral("Phone")));
    txtFax->setText(rs->Text(QStringLiteral("fax")));
    // A client without a payment term leaves the selected one in place. The currency is treated
    // the same way.
    if (!trimmed(rs->Text(QStringLiteral("payment_term"))).isEmpty())
        Find_In_List(rs->Text(QStringLiteral("payment_term")), cboPayment);
    if (!trimmed(rs->Text(QStringLiteral("Currency"))).isEmpty())
        Find_In_List(rs->Text(QStringLiteral("Currency")), cboCurrency);
    // Noted once the fields are filled, so that a later pass through the client box does not
    // overwrite changes made by hand.
    m_sLoadedClient = client;
    Enable_Screen(this, true);
}

// Puts a stored quotation on the screen, its own address and terms included. The client's record
// is used for the name alone, since the address in the quotation may differ from it.
void frmKVTBillingSetup::GetQuotation()
{
    auto rs = firstRow(call(QStringLiteral("acc_service_quotation_get"),
                            {C(cboCompany->Text()), C(cboClient->Text()), C(cboQuotation->Text())}));
    if (!rs)
        return;
    // Raised only after the check for a row, so the early return above cannot leave it up and
    // block later client loads.
    m_bSkipClientLoad = true;
    auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    cboClient->setText(text("Client"));
    // A date missing from the quotation leaves the picker at its former value.
    setPickerDate(dtpDate, rs->Fields(QStringLiteral("quote_date")));
    setPickerDate(dtpValidFrom, rs->Fields(QStringLiteral("valid_from")));
    setPickerDate(dtpValidTill, rs->Fields(QStringLiteral("valid_till")));
    txtStatus->setText(text("Status"));
    Find_In_List(text("Currency"), cboCurrency);
    Find_In_List(text("payment_term"), cboPayment);
    // The amount is formatted for the currency of the quotation, not for one that happened to be
    // selected before.
    txtMinTotal->setText(Money_Text(rs->Fields(QStringLiteral("min_total")), text("Currency")));
    txtStreet->setText(text("Street"));
    txtBuilding->setText(text("Building"));
    txtStreet3->setText(text("Street3"));
    txtCity->setText(text("city"));
    cboState->setText(text("State"));
    cboCountry->setText(text("Country"));
    txtPostCode->setText(text("post_code"));
    txtPhone->setText(text("Phone"));
    txtFax->setText(text("fax"));
    txtContact->setText(text("contact_person"));
    txtRemark->setText(text("Remark"));
    txtRemark2->setText(text("remark2"));
    // The name comes from the client's record, looked up with the code that was just put into the
    // box.
    txtClient->setText(Get_Client_Field(cboClient->Text(), QStringLiteral("client_name")));
    // Marks the client of the quotation as loaded, so leaving the client box later keeps the
    // address stored with the quotation.
    m_sLoadedClient = trimmed(cboClient->Text());
    // The terms are loaded together with the header, because opening the Terms tab merely shows
    // its frame and fetches nothing.
    GetTerms();
    m_bSkipClientLoad = false;
}

void frmKVTBillingSetup::ClearHeader()
{
    // With this status cmdSave lets users below access level 50 save too.
    txtStatus->setText(QStringLiteral("DATA ENTRY"));
    // A blank reference makes the next save create a quotation, and until then the other tabs
    // cannot be opened. The company is kept, as it is not part of the clearing.
    cboQuotation->Clear();
    cboClient->Clear();
    for (TextBox* box : {txtClient, txtStreet, txtBuilding, txtStreet3, txtCity, txtPostCode, txtPhone, txtFax,
                         txtContact, txtMinTotal, txtRemark, txtRemark2})
        box->setText(QString());
    // As in loadScreen, the three dates go back to today at midnight.
    const QDateTime today(platform::now().date(), QTime(0, 0));
    for (DTPicker* picker : {dtpDate, dtpValidFrom, dtpValidTill})
        picker->setValue(today);
    cboState->Clear();
    cboCountry->Clear();
    // An index of -1 takes away the selection but keeps the entries, which are loaded only once,
    // in loadScreen.
    cboCurrency->setListIndex(-1);
    cboPayment->setListIndex(-1);
    // With no client noted, choosing the same client again fetches its details afresh.
    m_sLoadedClient.clear();
}

// ---- terms and conditions ------------------------------------------------------------------

void frmKVTBillingSetup::GetTerms()
{
    // Emptied before the reference is checked, so a quotation without a reference shows no terms
    // left from another.
    grdTerm->setRows(1);
    if (trimmed(cboQuotation->Text()).isEmpty())
        return;
    Load_Grid(*grdTerm, call(QStringLiteral("acc_service_quotation_terms_get"),
                             {C(cboCompany->Text()), C(cboQuotation->Text())}));
}

void frmKVTBillingSetup::SaveTerm()
{
    // The line number and the text come from the two fields above the grid, and the line number
    // tells the server which term is meant.
    Execute_Update(call(QStringLiteral("acc_service_quotation_terms_update"),
                        {C(g_oLogin->User_ID()), C(cboCompany->Text()), C(cboQuotation->Text()),
                         N(txtTermLine->Text()), C(txtQuotationTerm->Text())}),
                   true);
    // The grid is read again whether or not the update was accepted, so it shows what is stored
    // and not what was typed.
    GetTerms();
}

void frmKVTBillingSetup::DeleteTerm()
{
    // The term is named by its line number within the quotation. The text field plays no part, so
    // a changed text does not matter here.
    Execute_Update(call(QStringLiteral("acc_service_quotation_terms_delete"),
                        {C(g_oLogin->User_ID()), C(cboCompany->Text()), C(cboQuotation->Text()),
                         N(txtTermLine->Text())}),
                   true);
    GetTerms();
}

void frmKVTBillingSetup::grdTerm_Click()
{
    // A grid with titles alone, or a click that leaves the title row current, leaves the fields as
    // they are.
    if (grdTerm->Rows() < 2 || grdTerm->Row() < 1)
        return;
    // Column 0 is the line number and column 1 the text. Once in the fields, they are what saving
    // and deleting send.
    txtTermLine->setText(grdTerm->TextMatrix(grdTerm->Row(), 0));
    txtQuotationTerm->setText(grdTerm->TextMatrix(grdTerm->Row(), 1));
}

// ---- copies and deletions ----------------------------------------------------------------------

void frmKVTBillingSetup::cmdQuotationCopy_Click()
{
    // No is the default button, because copying again adds the same lines once more, as the prompt
    // says.
    if (message(Translate(QStringLiteral("Multiple click of Cop will result in duplicated records. Proceed?")),
                vbYesNo | vbDefaultButton2)
        != vbYes)
        return;
    Execute_Update(call(QStringLiteral("acc_service_quotation_copy"),
                        {C(g_oLogin->User_ID()), C(cboCompany->Text()), C(cboQuotation->Text()),
                         C(cboSrcCompany->Text()), C(txtScrQuotation->Text())}));
    // The source is emptied after the copy, so another click does not repeat it by accident. To
    // take the terms from the same quotation as well, copy them first or enter the source again.
    cboSrcCompany->Clear();
    txtScrQuotation->setText(QString());
}

void frmKVTBillingSetup::cmdCopyTerm_Click()
{
    // This copy replaces the present terms instead of adding to them, hence the different prompt
    // and No as the default.
    if (message(Translate(QStringLiteral("Existing Terms and Conditions will superseded. Proceed?")),
                vbYesNo | vbDefaultButton2)
        != vbYes)
        return;
    Execute_Update(call(QStringLiteral("acc_service_quotation_term_copy"),
                        {C(g_oLogin->User_ID()), C(cboCompany->Text()), C(cboQuotation->Text()),
                         C(cboSrcCompany->Text()), C(txtScrQuotation->Text())}));
    // The source fields keep their values here, so the lines can still be copied from the same
    // quotation. The grid is read again to show the terms that took the place of the old ones.
    GetTerms();
}

void frmKVTBillingSetup::cmdDeleteAllDetails_Click()
{
    if (message(Translate(QStringLiteral("There is no reversal. Procced with deletion?")), vbYesNo | vbDefaultButton2)
        != vbYes)
        return;
    // Removes the details of the quotation in the header, not of the one in the source field. The
    // button sits on the Header tab, and the service grid is loaded again when the Details tab is
    // next opened.
    Execute_Update(call(QStringLiteral("acc_service_quotation_details_delete"),
                        {C(cboCompany->Text()), C(cboQuotation->Text()), C(g_oLogin->User_ID())}));
}

// Serves the Header, Details and Rates tabs with one procedure. The tab key tells the server what
// to delete, and the list of arguments grows with the depth of the item.
void frmKVTBillingSetup::DeleteQuotationItem()
{
    // The question is asked for the whole quotation. On Details and Rates the deletion goes ahead
    // without one.
    if (m_sTabKey == kHeader
        && message(QStringLiteral("Confirm Closing of Quotation?"), vbYesNo | vbDefaultButton2) != vbYes)
        return;
    // Four arguments do for the header. Details add the line number, which makes five, and Rates
    // add grade, order type and lower tier, which makes eight. They go by position, so the line
    // number must stay ahead of the three rate fields.
    QStringList args{C(g_oLogin->User_ID()), C(m_sTabKey), C(cboCompany->Text()), C(cboQuotation->Text())};
    if (m_sTabKey == kDetail || m_sTabKey == kRate) {
        // Without a line number the server could not tell which line or rate is meant, so nothing
        // is sent.
        if (trimmed(txtLineNo->Text()).isEmpty()) {
            message(QStringLiteral("No selected line to delete."), vbCritical);
            return;
        }
        args << N(txtLineNo->Text());
    }
    if (m_sTabKey == kRate)
        args << C(cboGrade->Text()) << C(cboOrderType->Text()) << N(cboTierFr->Text());
    auto rs = firstRow(call(QStringLiteral("acc_service_quotation_delete2"), args));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? vbCritical : vbInformation);
    // Clears by the current tab before the grids are read again. On the header this leaves an
    // empty screen, ready for a new quotation.
    cmdClear();
    if (m_sTabKey == kDetail) {
        LoadQuotationGrid(grdService, 0);
        // Title row only: the last service line is gone. The screen goes back to the header and
        // the status DELETED then keeps the other tabs shut.
        if (grdService->Rows() < 2) {
            selectTab(kHeader);
            txtStatus->setText(QStringLiteral("DELETED"));
        }
    } else if (m_sTabKey == kRate) {
        // The tier ranges are rebuilt before the rate grid is loaded, as the deletion may have
        // taken one of them away.
        LoadTierRanges();
        LoadQuotationGrid(grdRate, 0);
    }
}

// ---- activation, attachments -------------------------------------------------------------------

long frmKVTBillingSetup::ClientGroupCount(const QString& client)
{
    // The number of billing groups kept for the client. A missing answer counts as 0, which makes
    // the activation skip its comparison.
    auto rs = firstRow(call(QStringLiteral("billing_group_client_count"), {C(QStringLiteral("BILL GROUP")), C(client)}));
    return rs ? vb::CLng(vb::Val(rs->Text(QStringLiteral("cltbg_count")))) : 0;
}

long frmKVTBillingSetup::QuotedGroupCount(const QString& client, const QString& quotation)
{
    // Without a client or a reference there is nothing to count, so 0 is given without a call.
    if (trimmed(client).isEmpty() || trimmed(quotation).isEmpty())
        return 0;
    auto rs = firstRow(call(QStringLiteral("billing_group_count"), {C(client), C(quotation)}));
    return rs ? vb::CLng(vb::Val(rs->Text(QStringLiteral("bg_count")))) : 0;
}

// Activation passes three gates in turn: a chosen quotation, the user's consent if the billing
// groups do not match, and an authorised approval. The server is asked to activate only after the
// last.
void frmKVTBillingSetup::cmdQuotationActivate_Click()
{
    const long clientGroups = ClientGroupCount(cboClient->Text());
    if (trimmed(cboQuotation->Text()).isEmpty()) {
        message(QStringLiteral("Please selected quotation to activate."), vbCritical);
        return;
    }
    // A client without groups skips the question, and then the quoted groups are not even counted.
    // With 5 groups and 3 quoted the user is asked; with 5 and 5 the approval follows at once.
    if (clientGroups > 0 && QuotedGroupCount(cboClient->Text(), cboQuotation->Text()) != clientGroups
        && message(QStringLiteral("Not all client's billing groups have been quoted. Continue?"), vbYesNo) != vbYes)
        return;
    AuthoriserClass authoriser;
    // The approval comes last, so nobody is asked to authorise a quotation the user has already
    // decided to leave.
    if (!authoriser.Authorised(QStringLiteral("Activate selected quotation?"), QStringLiteral("Y"), QString())) {
        message(QStringLiteral("Activation of Quotation NOT Authorised!"), vbCritical);
        return;
    }
    auto rs = firstRow(call(QStringLiteral("acc_service_quotation_activate"),
                            {C(cboCompany->Text()), C(cboQuotation->Text()), C(g_oLogin->User_ID())}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus >= 0) {
        // The status on the screen changes only if the answer names one. Once it is neither
        // WAITING nor DATA ENTRY, cmdSave refuses users below access level 50.
        if (!vb::Trim(rs->Text(QStringLiteral("Status"))).isEmpty())
            txtStatus->setText(rs->Text(QStringLiteral("Status")));
        Show_Message(status.sqlmsg, status.sqlmsg2, vbInformation);
    } else {
        // A refusal leaves the status on the screen as it was.
        Show_Message(status.sqlmsg, status.sqlmsg2, vbCritical);
    }
}

void frmKVTBillingSetup::cmdFileAttachment_Click()
{
    // Attachments are filed under the kind QUOTATION with the company and the reference, so they
    // belong to the quotation as a whole and not to a line.
    Show_File_Attachment(QStringLiteral("QUOTATION"), cboCompany->Text(), cboQuotation->Text());
}

void registerBillingSetupScreen()
{
    // Registers a way to make the screen, not the screen itself: an instance is created when the
    // registry calls the function. The name is the one the constructor passes to Screen, and
    // callers must use the same text to find it.
    forms::registerForm(QStringLiteral("frmKVTBillingSetup"), [] { return new frmKVTBillingSetup; });
}

} // namespace billing
