// The client profile screen's frame: its controls, the prefix strip and the client list
// with the access flag of the user's group, the page tabs, the access indications and
// the tool-bar commands.

#include "parties/clients/frmClient.h"

#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"

#include <QLineEdit>

namespace parties {

namespace {

// The statements written here are assembled as text, so their values pass through this first,
// constants and blanks included.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Describes one page tab. The members point at string literals, which live as long as the program,
// so the table can be a compile-time constant.
struct PageDef {
    const char* caption;
    const char* key;
    const char* toolTip;
};

// The order is the order of the tabs, and ADDRESS must stay first because selectFirstPage picks
// tab 1. The keys are what tabPage_Click compares, so a renamed key has to be changed there and in
// cmdSave and cmdDelete as well. The billing schedule tab is not listed because loadScreen adds it
// for one user alone.
constexpr PageDef kPages[] = {
    {"Client Details", "ADDRESS", "Addresses"},
    {"Billing Address", "BILLING", "Billing Address "},
    {"Configuration", "CONFIGURATION", "Client Specific Configuration"},
    {"Stock Owners", "STK_OWNER", "Customer Stock Owner Code"},
    {"UDF Parameters", "UDF_PARAMETER", "UDF Parameters"},
};

// Compares the user ID without regard to case or surrounding blanks. A match brings the billing
// schedule tab, the auto-billing check box and its schedule frame.
bool isSupportUser()
{
    return g_oLogin->User_ID().trimmed().toUpper() == QLatin1String("TORVEKA1");
}

// The tool bar belongs to the main window, so the button is searched for there by name. When no
// such button exists the call does nothing.
void setToolButton(const char* name, bool active)
{
    if (QWidget* button = mainWindowChild(QString::fromLatin1(name)))
        Set_Tool_Button(button, active);
}

} // namespace

// The declare methods create the controls and fill the member pointers; connectEvents comes last
// because it uses those pointers. Data and user-dependent settings wait for loadScreen and the
// first activation.
frmClient::frmClient() : Screen(QStringLiteral("frmClient"), 13800, 7800)
{
    declareHeader();
    declareAddress();
    declareBilling();
    declareConfig();
    declareStockOwner();
    connectEvents();
}

// Builds the part that stays visible whatever page is chosen: the two lists, the client's header
// and the tab strip. The strip ends at 1500 + 390 = 1890, just above the page frames, which start
// at 1920.
void frmClient::declareHeader()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Label, "lblList", "List of Clients", 60, 60, 1800, 195},
        {Kind::FlexGrid, "grdPrefix", "", 60, 300, 495, 7380},
        {Kind::FlexGrid, "Grid", "", 600, 300, 3915, 7380},
        {Kind::Frame, "fraClient", "", 4560, 60, 9180, 1425},
        {Kind::Label, "lblClientCode", "Client ID", 120, 270, 1000, 255, "fraClient"},
        {Kind::TextBox, "txtClientCode", "", 1150, 240, 2200, 315, "fraClient"},
        {Kind::Label, "lblStatus", "Status", 3500, 270, 700, 255, "fraClient"},
        {Kind::ComboBox, "cboStatus", "", 4250, 240, 1700, 315, "fraClient"},
        {Kind::Label, "lblClientName", "Name", 120, 660, 1000, 255, "fraClient"},
        {Kind::ComboBox, "cboClientName", "", 1150, 630, 4800, 315, "fraClient"},
        {Kind::Label, "lblGS1", "GS1 Company ID", 120, 1050, 1900, 255, "fraClient"},
        {Kind::TextBox, "txtCountryCode", "", 2050, 1020, 600, 315, "fraClient"},
        {Kind::TextBox, "txtEAN", "", 2700, 1020, 950, 315, "fraClient"},
        {Kind::Label, "lblNote", "Access not Authorised", 3700, 1050, 2250, 255, "fraClient", -1,
         Hidden | AlignCenter},
        {Kind::Image, "imgLogo", "", 6100, 135, 2950, 1200, "fraClient"},
        {Kind::TabStrip, "tabPage", "", 4560, 1500, 9180, 390},
    });
    grdPrefix_ = ctl<FlexGrid>(this, QStringLiteral("grdPrefix"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtClientCode_ = textBox("txtClientCode");
    cboStatus_ = comboBox("cboStatus");
    cboClientName_ = comboBox("cboClientName");
    txtCountryCode_ = textBox("txtCountryCode");
    txtEAN_ = textBox("txtEAN");
    lblNote_ = ctl<Label>(this, QStringLiteral("lblNote"));
    imgLogo_ = ctl<Image>(this, QStringLiteral("imgLogo"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    // These colours keep red in the lowest byte, so 0x0000FF is red and not blue. White text on it
    // makes the note that showAccess reveals.
    lblNote_->setBackColor(0x0000FF);
    lblNote_->setForeColor(0xFFFFFF);
    ctl<Frame>(this, QStringLiteral("fraClient"))->setToolTipText(QStringLiteral("Client's Details"));
    cboClientName_->setToolTipText(QStringLiteral("Client Name"));
    // The length limits match the tool tips, three and six digits. The digits themselves are
    // checked when the box is left, through numericOnLeave in connectEvents.
    txtCountryCode_->setMaxLength(3);
    txtCountryCode_->setToolTipText(QStringLiteral("3 Digit Country Code"));
    txtEAN_->setMaxLength(6);
    txtEAN_->setToolTipText(QStringLiteral("6 digit EAN Code"));
    int index = 0;
    for (const PageDef& page : kPages) {
        // Tab positions count from 1, hence the increment before use: ADDRESS becomes tab 1 and
        // UDF_PARAMETER tab 5.
        Tab* tab = tabPage_->Tabs().Add(++index, QString::fromLatin1(page.key), QString::fromLatin1(page.caption));
        tab->setToolTipText(QString::fromLatin1(page.toolTip));
    }
}

// Builds the first page, the one page frame that is not declared hidden. It shares its rectangle
// with the other page frames, so tabPage_Click must keep no more than one of them visible.
void frmClient::declareAddress()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Frame, "fraAddress", "Client Address", 4560, 1920, 9180, 5760},
        {Kind::Label, "lblStreet", "House # / Block # / Street", 120, 330, 2700, 255, "fraAddress"},
        {Kind::TextBox, "txtStreet", "", 2900, 300, 5900, 315, "fraAddress"},
        {Kind::Label, "lblBuilding", "Street 2 / Building", 120, 720, 2700, 255, "fraAddress"},
        {Kind::TextBox, "txtBuilding", "", 2900, 690, 5900, 315, "fraAddress"},
        {Kind::Label, "lblStreet3", "Street 3", 120, 1110, 2700, 255, "fraAddress"},
        {Kind::TextBox, "txtStreet3", "", 2900, 1080, 5900, 315, "fraAddress"},
        {Kind::Label, "lblCity", "Street 4 / Town / City", 120, 1500, 2700, 255, "fraAddress"},
        {Kind::TextBox, "txtCity", "", 2900, 1470, 5900, 315, "fraAddress"},
        {Kind::Label, "lblState", "State", 120, 1890, 2700, 255, "fraAddress"},
        {Kind::ComboBox, "cboState", "", 2900, 1860, 1800, 315, "fraAddress"},
        {Kind::Label, "lblCountry", "Country  ", 4900, 1890, 1050, 255, "fraAddress"},
        {Kind::ComboBox, "cboCountry", "", 6000, 1860, 2800, 315, "fraAddress"},
        {Kind::Label, "lblPostCode", "Postal Code", 120, 2280, 2700, 255, "fraAddress"},
        {Kind::TextBox, "txtPostCode", "", 2900, 2250, 1800, 315, "fraAddress"},
        {Kind::Label, "lblPhone", "Telephone", 120, 2670, 2700, 255, "fraAddress"},
        {Kind::TextBox, "txtPhone", "", 2900, 2640, 1800, 315, "fraAddress"},
        {Kind::Label, "lblFax", "Fax Number", 4900, 2670, 1400, 255, "fraAddress"},
        {Kind::TextBox, "txtFax", "", 6350, 2640, 2450, 315, "fraAddress"},
        {Kind::Label, "lblContact", "Contact Person", 120, 3060, 2700, 255, "fraAddress"},
        {Kind::TextBox, "txtContact", "", 2900, 3030, 5900, 315, "fraAddress"},
        {Kind::Label, "lblEmail", "Email", 120, 3450, 2700, 255, "fraAddress"},
        {Kind::TextBox, "txtEmail", "", 2900, 3420, 5900, 700, "fraAddress", -1, MultiLine | ScrollVertical},
        {Kind::Frame, "fraLogo", "Logo Filename", 120, 4260, 8680, 800, "fraAddress"},
        {Kind::ComboBox, "cboLogo", "", 120, 330, 6000, 315, "fraLogo"},
        {Kind::CommandButton, "cmdSaveLogo", "Upload", 6250, 300, 1300, 375, "fraLogo"},
    });
    fraAddress_ = ctl<Frame>(this, QStringLiteral("fraAddress"));
    fraLogo_ = ctl<Frame>(this, QStringLiteral("fraLogo"));
    txtStreet_ = textBox("txtStreet");
    txtBuilding_ = textBox("txtBuilding");
    txtStreet3_ = textBox("txtStreet3");
    txtCity_ = textBox("txtCity");
    cboState_ = comboBox("cboState");
    cboCountry_ = comboBox("cboCountry");
    txtPostCode_ = textBox("txtPostCode");
    txtPhone_ = textBox("txtPhone");
    txtFax_ = textBox("txtFax");
    txtContact_ = textBox("txtContact");
    txtEmail_ = textBox("txtEmail");
    cboLogo_ = comboBox("cboLogo");
    // The button is not kept in a member; connectEvents looks it up again by the same name.
    ctl<CommandButton>(this, QStringLiteral("cmdSaveLogo"))->setToolTipText(QStringLiteral("Upload Logo"));
    // One limit for the three short fields, so a change here affects postal code, phone and fax
    // together.
    for (TextBox* box : {txtPostCode_, txtPhone_, txtFax_})
        box->setMaxLength(20);
    txtPostCode_->setToolTipText(QStringLiteral("Postal Code / Zip Code"));
    txtPhone_->setToolTipText(QStringLiteral("Contact Number"));
    txtEmail_->setToolTipText(QStringLiteral("Email Address"));
    txtContact_->setToolTipText(QStringLiteral("Person To Contact"));
}

// Builds two pages, the billing address and the billing schedule, both hidden until their tab is
// chosen. The month boxes are declared separately because their positions are calculated.
void frmClient::declareBilling()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Frame, "fraBilling", "Billing Address", 4560, 1920, 9180, 5760, QString(), -1, Hidden},
        {Kind::Label, "lblBillTo", "Bill to ", 120, 330, 1300, 255, "fraBilling"},
        {Kind::TextBox, "txtBill_To", "", 1450, 300, 2900, 315, "fraBilling"},
        {Kind::Label, "lblBillStreet", "Address", 120, 720, 1300, 255, "fraBilling"},
        {Kind::TextBox, "txtBillStreet", "", 1450, 690, 2900, 315, "fraBilling"},
        {Kind::TextBox, "txtBillBuilding", "", 1450, 1080, 2900, 315, "fraBilling"},
        {Kind::TextBox, "txtBillStreet3", "", 1450, 1470, 2900, 315, "fraBilling"},
        {Kind::TextBox, "txtBillTown", "", 1450, 1860, 2900, 315, "fraBilling"},
        {Kind::Label, "lblBillState", "State", 120, 2280, 1300, 255, "fraBilling"},
        {Kind::ComboBox, "cboBillState", "", 1450, 2250, 2900, 315, "fraBilling"},
        {Kind::Label, "lblBillCountry", "Country", 120, 2670, 1300, 255, "fraBilling"},
        {Kind::ComboBox, "cboBillCountry", "", 1450, 2640, 2900, 315, "fraBilling"},
        {Kind::Label, "lblBillPostCode", "Postal Code", 120, 3060, 1300, 255, "fraBilling"},
        {Kind::TextBox, "txtBillPostCode", "", 1450, 3030, 2900, 315, "fraBilling"},
        {Kind::Label, "lblPaymentTerm", "Payment Term", 4550, 330, 1800, 255, "fraBilling"},
        {Kind::ComboBox, "cboPaymentTerm", "", 6400, 300, 2600, 315, "fraBilling"},
        {Kind::Label, "lblCurrency", "Trade Currency", 4550, 720, 1800, 255, "fraBilling"},
        {Kind::ComboBox, "cboCurrency", "", 6400, 690, 2600, 315, "fraBilling"},
        {Kind::Label, "lblBankCode", "Client Bank", 4550, 1110, 1800, 255, "fraBilling"},
        {Kind::ComboBox, "cboBankCode", "", 6400, 1080, 2600, 315, "fraBilling"},
        {Kind::Label, "lblAcctNo", "Bank Account #", 4550, 1500, 1800, 255, "fraBilling"},
        {Kind::TextBox, "txtAcctNo", "", 6400, 1470, 2600, 315, "fraBilling"},
        {Kind::Label, "lblCompany", "Company", 4550, 1890, 1800, 255, "fraBilling"},
        {Kind::ComboBox, "cboCompany", "", 6400, 1860, 2600, 315, "fraBilling"},
        {Kind::Label, "lblCreditStatus", "Credit Control Flag", 4550, 2280, 1800, 255, "fraBilling"},
        {Kind::ComboBox, "cboCreditStatus", "", 6400, 2250, 2600, 315, "fraBilling"},
        {Kind::CheckBox, "chkAutoBillable", "Auto Billable", 4550, 2640, 2600, 315, "fraBilling"},
        {Kind::Label, "lblLastBillableRef", "Last Billable Ref", 120, 3450, 1480, 255, "fraBilling"},
        {Kind::TextBox, "txtLastBillableRef", "", 1620, 3420, 2730, 315, "fraBilling", -1, Locked},
        {Kind::Label, "lblLastBillableDate", "Last Billable Date", 4550, 3450, 1800, 255, "fraBilling"},
        {Kind::TextBox, "txtLastBillableDate", "", 6400, 3420, 2600, 315, "fraBilling", -1, Locked},
        {Kind::Frame, "fraAutoBillable", "Billing Schedule", 120, 3900, 8900, 1300, "fraBilling"},
        {Kind::Label, "lblPeriodOption", "Period Option", 120, 360, 1500, 255, "fraAutoBillable"},
        {Kind::ComboBox, "cboPeriodOption", "", 1650, 330, 2000, 315, "fraAutoBillable", -1, 0, 2},
        {Kind::Label, "lblDayBillable", "Day Billable", 3900, 360, 1500, 255, "fraAutoBillable"},
        {Kind::ComboBox, "cboDayBillable", "", 5450, 330, 2000, 315, "fraAutoBillable", -1, 0, 2},
        {Kind::Label, "lblNextBillable", "Next Billing Date", 120, 750, 1500, 255, "fraAutoBillable"},
        {Kind::ComboBox, "cboNextBillable", "", 1650, 720, 2000, 315, "fraAutoBillable", -1, 0, 2},
        {Kind::Frame, "fraBillSchedule", "Billing Schedule", 4560, 1920, 9180, 5760, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdBilling", "", 120, 300, 8900, 4260, "fraBillSchedule"},
        {Kind::Frame, "fraBillMonths", "Billing Months", 120, 4620, 8900, 1020, "fraBillSchedule"},
    });
    // The months the automatic billing runs in, two rows of six.
    QList<ControlDecl> months;
    const char* const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The remainder gives the column and the half of the year gives the row. August is m = 7:
    // column 1, so x = 240 + 1420 = 1660, in the second row at y = 630, with control index 8. The
    // last column ends at 240 + 5 * 1420 + 1200 = 8540, inside the frame's 8900. The casts to
    // double are needed because a braced initialiser refuses the narrowing from int.
    for (int m = 0; m < 12; ++m)
        months.append({Kind::CheckBox, QStringLiteral("chkMonth"), QString::fromLatin1(monthNames[m]),
                       double(240 + (m % 6) * 1420), double(m < 6 ? 270 : 630), 1200, 285, QStringLiteral("fraBillMonths"),
                       m + 1});
    // Declared after the main list, since that list creates the fraBillMonths frame these boxes
    // sit in.
    declareControls(this, months);
    // Control indexes run from 1 to 12 but the list counts from 0, so month n is chkMonth_ entry n
    // - 1. August, control 8, is entry 7.
    for (int m = 1; m <= 12; ++m)
        chkMonth_.append(ctl<CheckBox>(this, QStringLiteral("chkMonth"), m));
    fraBilling_ = ctl<Frame>(this, QStringLiteral("fraBilling"));
    fraBillSchedule_ = ctl<Frame>(this, QStringLiteral("fraBillSchedule"));
    fraAutoBillable_ = ctl<Frame>(this, QStringLiteral("fraAutoBillable"));
    txtBill_To_ = textBox("txtBill_To");
    txtBillStreet_ = textBox("txtBillStreet");
    txtBillBuilding_ = textBox("txtBillBuilding");
    txtBillStreet3_ = textBox("txtBillStreet3");
    txtBillTown_ = textBox("txtBillTown");
    cboBillState_ = comboBox("cboBillState");
    cboBillCountry_ = comboBox("cboBillCountry");
    txtBillPostCode_ = textBox("txtBillPostCode");
    cboPaymentTerm_ = comboBox("cboPaymentTerm");
    cboCurrency_ = comboBox("cboCurrency");
    cboBankCode_ = comboBox("cboBankCode");
    txtAcctNo_ = textBox("txtAcctNo");
    cboCompany_ = comboBox("cboCompany");
    cboCreditStatus_ = comboBox("cboCreditStatus");
    chkAutoBillable_ = ctl<CheckBox>(this, QStringLiteral("chkAutoBillable"));
    cboPeriodOption_ = comboBox("cboPeriodOption");
    cboDayBillable_ = comboBox("cboDayBillable");
    cboNextBillable_ = comboBox("cboNextBillable");
    txtLastBillableRef_ = textBox("txtLastBillableRef");
    txtLastBillableDate_ = textBox("txtLastBillableDate");
    grdBilling_ = ctl<FlexGrid>(this, QStringLiteral("grdBilling"));
    fraBilling_->setToolTipText(QStringLiteral("Default Billing Address"));
    txtBill_To_->setToolTipText(QStringLiteral("Bill To Name"));
    txtBillStreet_->setToolTipText(QStringLiteral("Bill Street"));
    txtBillBuilding_->setToolTipText(QStringLiteral("Bill Street 2 / Building"));
    txtBillStreet3_->setToolTipText(QStringLiteral("Bill Street 3"));
    txtBillTown_->setToolTipText(QStringLiteral("Bill Street 4 / Town / City"));
    for (TextBox* box : {txtBillPostCode_, txtAcctNo_})
        box->setMaxLength(20);
    chkAutoBillable_->setToolTipText(QStringLiteral("Auto Compute Billable Services"));
    // Shared by the day and the next-date box, since both have to suit the chosen period option.
    const QString dayTip = QStringLiteral("Ensure specified day is recurring for selected Period option");
    cboDayBillable_->setToolTipText(dayTip);
    cboNextBillable_->setToolTipText(dayTip);
}

// Builds the configuration page in three steps: the controls, the member pointers, then limits,
// tips and the tabs of the four small strips. The strips serve as choice fields, so their tabs
// have to exist before loadScreen selects one.
void frmClient::declareConfig()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Frame, "fraConfig", "Client Configuration", 4560, 1920, 9180, 5760, QString(), -1, Hidden},
        {Kind::Label, "lblPickMethod", "Pick Method", 120, 330, 2300, 255, "fraConfig"},
        {Kind::ComboBox, "cboPickMethod", "", 2450, 300, 1950, 315, "fraConfig"},
        {Kind::Label, "lblPutawayMethod", "RF Putaway Method", 120, 720, 2300, 255, "fraConfig"},
        {Kind::ComboBox, "cboPutawayMethod", "", 2450, 690, 1950, 315, "fraConfig"},
        {Kind::Label, "lblPickSeqMethod", "Pick Sequence Method", 120, 1110, 2300, 255, "fraConfig"},
        {Kind::ComboBox, "cboPickSeqMethod", "", 2450, 1080, 1950, 315, "fraConfig"},
        {Kind::Label, "lblPickBy", "Pick By Method", 120, 1500, 2300, 255, "fraConfig"},
        {Kind::ComboBox, "cboPickBy", "", 2450, 1470, 1950, 315, "fraConfig"},
        {Kind::Label, "lblSeqGroup", "Document Series", 120, 1890, 2300, 255, "fraConfig"},
        {Kind::ComboBox, "cboSeqGroup", "", 2450, 1860, 1950, 315, "fraConfig", -1, 0, 2},
        {Kind::Label, "lblPallet", "Pallet Numbering", 120, 2280, 2300, 255, "fraConfig"},
        {Kind::TextBox, "txtPalletLength", "", 2450, 2250, 450, 315, "fraConfig", -1, AlignCenter},
        {Kind::TextBox, "txtPalletAlpha", "", 2950, 2250, 400, 315, "fraConfig", -1, AlignCenter},
        {Kind::TextBox, "txtPalletSeq", "", 3400, 2250, 1000, 315, "fraConfig", -1, Locked | AlignRight},
        {Kind::Label, "lblRCHchangeCS", "Receipt Control", 120, 2670, 2300, 255, "fraConfig"},
        {Kind::ComboBox, "cboRCHchangeCS", "", 2450, 2640, 1950, 315, "fraConfig"},
        {Kind::Label, "lblSOHchangeCS", "Sales Order Control", 120, 3060, 2300, 255, "fraConfig"},
        {Kind::ComboBox, "cboSOHchangeCS", "", 2450, 3030, 1950, 315, "fraConfig"},
        {Kind::Label, "lblPricing", "Product Pricing", 4500, 330, 1600, 255, "fraConfig"},
        {Kind::TabStrip, "tabPricing", "", 6150, 270, 2900, 360, "fraConfig"},
        {Kind::Label, "lblPickPackFirst", "Pick Pack First", 4500, 720, 1600, 255, "fraConfig"},
        {Kind::TabStrip, "tabPickPackFirst", "", 6150, 660, 1700, 360, "fraConfig"},
        {Kind::CheckBox, "chkReference", "Unique Reference #", 4500, 1080, 4500, 315, "fraConfig"},
        {Kind::CheckBox, "chkBackOrderFlag", "Backorder Sales Orders", 4500, 1470, 4500, 315, "fraConfig"},
        {Kind::CheckBox, "chkCustOwner", "Customer Stock Ownership", 4500, 1860, 4500, 315, "fraConfig"},
        {Kind::CheckBox, "chkDlvryConfirmation", "Delivery Confirmation", 4500, 2250, 4500, 315, "fraConfig"},
        {Kind::CheckBox, "chkTruckLoading", "Truck Loading ", 4500, 2640, 4500, 315, "fraConfig"},
        {Kind::Frame, "fraInterface", "Interface Files Creation Setting", 120, 3600, 8900, 1500, "fraConfig"},
        {Kind::Label, "lblIncoming", "Incoming Shipment", 120, 390, 2000, 255, "fraInterface"},
        {Kind::TabStrip, "tabIncoming", "", 2150, 330, 3100, 360, "fraInterface"},
        {Kind::Label, "lblPrefixInship", "Filename Prefix", 5300, 390, 1400, 255, "fraInterface"},
        {Kind::TextBox, "txtPrefixInship", "", 6750, 360, 2000, 315, "fraInterface"},
        {Kind::Label, "lblOutgoing", "Outgoing Shipment", 120, 900, 2000, 255, "fraInterface"},
        {Kind::TabStrip, "tabOutgoing", "", 2150, 840, 3100, 360, "fraInterface"},
        {Kind::Label, "lblPrefixOutship", "Filename Prefix", 5300, 900, 1400, 255, "fraInterface"},
        {Kind::TextBox, "txtPrefixOutship", "", 6750, 870, 2000, 315, "fraInterface"},
    });
    // Short forms of the named look-up for this method, in the manner of textBox and comboBox.
    auto check = [this](const char* name) { return ctl<CheckBox>(this, QString::fromLatin1(name)); };
    auto tabs = [this](const char* name) { return ctl<TabStrip>(this, QString::fromLatin1(name)); };
    fraConfig_ = ctl<Frame>(this, QStringLiteral("fraConfig"));
    cboPickMethod_ = comboBox("cboPickMethod");
    cboPutawayMethod_ = comboBox("cboPutawayMethod");
    cboPickSeqMethod_ = comboBox("cboPickSeqMethod");
    cboPickBy_ = comboBox("cboPickBy");
    cboSeqGroup_ = comboBox("cboSeqGroup");
    txtPalletLength_ = textBox("txtPalletLength");
    txtPalletAlpha_ = textBox("txtPalletAlpha");
    txtPalletSeq_ = textBox("txtPalletSeq");
    cboRCHchangeCS_ = comboBox("cboRCHchangeCS");
    cboSOHchangeCS_ = comboBox("cboSOHchangeCS");
    tabPricing_ = tabs("tabPricing");
    tabPickPackFirst_ = tabs("tabPickPackFirst");
    tabIncoming_ = tabs("tabIncoming");
    tabOutgoing_ = tabs("tabOutgoing");
    txtPrefixInship_ = textBox("txtPrefixInship");
    txtPrefixOutship_ = textBox("txtPrefixOutship");
    chkReference_ = check("chkReference");
    chkBackOrderFlag_ = check("chkBackOrderFlag");
    chkCustOwner_ = check("chkCustOwner");
    chkDlvryConfirmation_ = check("chkDlvryConfirmation");
    chkTruckLoading_ = check("chkTruckLoading");

    // Fields whose value comes only from a look-up or the mask pop-up: no typing, the
    // drop-down still opens the look-up.
    for (ComboBox* box : {cboPickMethod_, cboPutawayMethod_, cboPickSeqMethod_, cboPickBy_, cboRCHchangeCS_,
                          cboSOHchangeCS_}) {
        box->setBackColor(vbInfoBackground);
        // A combo box has a line edit only while it is editable, so the pointer is tested before
        // use. Making the line edit read-only blocks typing without disabling the box.
        if (QLineEdit* edit = box->lineEdit())
            edit->setReadOnly(true);
    }
    for (ComboBox* box : {cboRCHchangeCS_, cboSOHchangeCS_})
        box->setToolTipText(QStringLiteral("Header Change Control String"));
    txtPalletLength_->setMaxLength(2);
    txtPalletLength_->setToolTipText(QStringLiteral("Pallet Number Length - Max 18"));
    txtPalletAlpha_->setMaxLength(1);
    txtPalletAlpha_->setToolTipText(QStringLiteral("Pallet Numbering Running Alpha"));
    // The box is declared locked, so the limit and the numeric check set in connectEvents concern
    // its content and not free typing.
    txtPalletSeq_->setMaxLength(12);
    txtPalletSeq_->setToolTipText(
        QStringLiteral("Last Pallet Number - modify via UDF's Pallet Numbering - Last Assigned"));
    for (TextBox* box : {txtPrefixInship_, txtPrefixOutship_})
        box->setMaxLength(20);
    // Pairs each check box with its tip, so a new box needs one more row here and no further code.
    const std::pair<CheckBox*, const char*> tips[] = {
        {chkReference_, "Allow Unique Document Reference Only"},
        {chkBackOrderFlag_, "Default value for Customer Master"},
        {chkCustOwner_, "Require Stock Ownership for Product Owned by Client"},
        {chkDlvryConfirmation_, "If unchecked, Despatch stock cleared on DO printing, Else at delivery confirmation"},
        {chkTruckLoading_, "If checked, Required Truck Loading"}};
    for (const auto& [box, tip] : tips)
        box->setToolTipText(QString::fromLatin1(tip));

    // Describes one tab together with the strip it belongs to, which lets a single loop fill four
    // strips.
    struct TabRow {
        TabStrip* strip;
        const char* caption;
        const char* key;
        const char* tip;
    };
    // Within a strip the rows stand in tab order. "None" has to remain the first row of
    // tabIncoming_ and of tabOutgoing_, because loadScreen selects tab 1 there as the starting
    // choice. Keys need to differ inside one strip only: "P" is used by both interface strips with
    // different captions.
    const TabRow rows[] = {
        {tabPricing_, "NA", "N", "Not Applicable"}, {tabPricing_, "B", "B", "Costing and Selling"},
        {tabPricing_, "R", "R", "Receipt Costing"}, {tabPricing_, "S", "S", "Selling Pricing"},
        {tabPickPackFirst_, "No", "N", ""}, {tabPickPackFirst_, "YES", "Y", ""},
        {tabIncoming_, "None", "N", "No Interface"}, {tabIncoming_, "Check In", "C", "On Receipt CheckIn"},
        {tabIncoming_, "Putaway", "P", "On Putaway to Storage"}, {tabOutgoing_, "None", "N", "No Interface"},
        {tabOutgoing_, "Picked", "P", "On Pick Confirmation"}, {tabOutgoing_, "Despatch", "D", "On Despatch"}};
    for (const TabRow& row : rows) {
        // The position is taken from the strip's own count, so every tab goes to the end of its
        // strip. When "Picked" is added, tabOutgoing_ holds one tab, and the new one gets position
        // 2.
        Tab* tab = row.strip->Tabs().Add(row.strip->Tabs().Count() + 1, QString::fromLatin1(row.key),
                                         QString::fromLatin1(row.caption));
        tab->setToolTipText(QString::fromLatin1(row.tip));
    }
}

// Builds the stock owner page: the grid of owners above, the fields of one owner below. While this
// page is chosen, Save and Delete act on the owner and not on the client.
void frmClient::declareStockOwner()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Frame, "fraStockOwner", "Stock Owner", 4560, 1920, 9180, 5760, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdStockOwner", "", 120, 300, 8900, 3800, "fraStockOwner"},
        {Kind::Label, "lblStockOwner", "Stock Owner", 120, 4280, 1200, 255, "fraStockOwner"},
        {Kind::TextBox, "txtStockOwner", "", 1350, 4250, 1800, 315, "fraStockOwner"},
        {Kind::Label, "lblStockOwnerName", "Name", 3300, 4280, 700, 255, "fraStockOwner"},
        {Kind::TextBox, "txtStockOwnerName", "", 4050, 4250, 4970, 315, "fraStockOwner"},
        {Kind::Label, "lblRemark", "Remark", 120, 4670, 1200, 255, "fraStockOwner"},
        {Kind::TextBox, "txtRemark", "", 1350, 4640, 5500, 315, "fraStockOwner"},
        {Kind::CommandButton, "cmdCustomer", "Customer", 7020, 4610, 2000, 375, "fraStockOwner"},
    });
    fraStockOwner_ = ctl<Frame>(this, QStringLiteral("fraStockOwner"));
    grdStockOwner_ = ctl<FlexGrid>(this, QStringLiteral("grdStockOwner"));
    txtStockOwner_ = ctl<TextBox>(this, QStringLiteral("txtStockOwner"));
    txtStockOwnerName_ = ctl<TextBox>(this, QStringLiteral("txtStockOwnerName"));
    txtRemark_ = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    ctl<CommandButton>(this, QStringLiteral("cmdCustomer"))
        ->setToolTipText(QStringLiteral("Default Customer as Stock Owner"));
}

// Connects the controls to their handlers and replaces the drop-down lists with look-ups. Runs
// after the declare methods, as it uses the pointers they set.
void frmClient::connectEvents()
{
    using namespace controls;
    // The element type is spelled out because text boxes and combo boxes are mixed here, and the
    // compiler cannot deduce one common pointer type from them.
    for (QWidget* control : std::initializer_list<QWidget*>{txtClientCode_, txtPalletAlpha_, txtStockOwner_,
                                                           cboRCHchangeCS_, cboSOHchangeCS_})
        upperCaseTyping(control);
    // The code is checked at each change, while the numeric fields below are checked when the user
    // leaves them.
    connect(txtClientCode_, &TextBox::Change, this, [this] { Validate_Key_Field(txtClientCode_, 50); });
    numericOnLeave(txtCountryCode_, QStringLiteral("Invalid Country Code."), false);
    numericOnLeave(txtEAN_, QStringLiteral("Invalid EAN Code."), false);
    numericOnLeave(txtPalletSeq_, QStringLiteral("Pallet Sequence MUST be numeric."), true);

    connect(grdPrefix_, &FlexGrid::Click, this, &frmClient::grdPrefix_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmClient::Grid_Click);
    connect(tabPage_, &TabStrip::Click, this, &frmClient::tabPage_Click);
    connect(grdStockOwner_, &FlexGrid::Click, this, &frmClient::grdStockOwner_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdCustomer")), &CommandButton::Click, this,
            &frmClient::cmdCustomer_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdSaveLogo")), &CommandButton::Click, this,
            &frmClient::cmdSaveLogo_Click);
    connect(chkAutoBillable_, &CheckBox::Click, this, &frmClient::chkAutoBillable_Click);
    connect(cboPeriodOption_, &ComboBox::Click, this, &frmClient::cboPeriodOption_Click);

    // Combo boxes whose look-up needs nothing but the name of a parameter group. The address and
    // the billing country share one group. Boxes that depend on other fields get their own handler
    // further down.
    const std::pair<ComboBox*, const char*> parameterBoxes[] = {
        {cboPickMethod_, "PICK METHOD"}, {cboPutawayMethod_, "PUTAWAY METHOD"},
        {cboPickSeqMethod_, "PICK SEQUENCE"}, {cboCountry_, "COUNTRY"}, {cboBillCountry_, "COUNTRY"},
        {cboCreditStatus_, "CREDITSTATUS"}, {cboCurrency_, "CURRENCY"}, {cboPaymentTerm_, "PAY-TERM"},
        {cboBankCode_, "BANK"}};
    // The pointer and the group name are captured by value. The array is local and is gone after
    // this method, but the literals and the controls it points to remain.
    for (const auto& [box, group] : parameterBoxes)
        lookUpOnDropDown(box, [box, group] { Parameter_Help(QString::fromLatin1(group), box); });
    lookUpOnDropDown(cboPickBy_, [this] { Popup_Help_Ex(QStringLiteral("PARAMETER"), cboPickBy_, {"PICK_BY"}); });
    // The country is read when the list is opened and not when the handler is connected, so the
    // look-up follows the country shown at that moment. The billing state does the same with the
    // billing country.
    lookUpOnDropDown(cboState_, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboState_, {cboCountry_->Text(), cboState_->Text()});
    });
    lookUpOnDropDown(cboBillState_, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboBillState_, {cboBillCountry_->Text(), cboBillState_->Text()});
    });
    lookUpOnDropDown(cboStatus_,
                     [this] { Popup_Help_Ex(QStringLiteral("APP_STATUS"), cboStatus_, {"ENTITY", "A"}); });
    lookUpOnDropDown(cboClientName_, [this] { cboClientName_DropDown(); });
    lookUpOnDropDown(cboCompany_, [this] {
        // A local copy that ends with the handler, so whatever the pop-up does to it is not used
        // here. A choice has to reach the screen through cboCompany_ itself.
        QString company = cboCompany_->Text();
        Company_Help(cboCompany_, company);
    });
    lookUpOnDropDown(cboLogo_, [this] { cboLogo_DropDown(); });
    lookUpOnDropDown(cboNextBillable_, [this] { cboNextBillable_DropDown(); });
    for (ComboBox* box : {cboRCHchangeCS_, cboSOHchangeCS_})
        lookUpOnDropDown(box, [this, box] {
            // Works like the company look-up: the mask goes in as a local copy and nothing reads
            // the copy afterwards, so the result has to arrive through the box. The box pointer is
            // captured by value since the loop variable does not outlive the loop.
            QString mask = box->Text();
            HelpGenControlString(box, mask);
        });
}

// Prepares the grids, clears the fields, sets the starting choices and adjusts the page to the
// user's rights. The prefix strip and the client list are not loaded here; that waits for
// Form_Activate.
void frmClient::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", caption from the status bar) and
    // Translate_Form run around this in the screen base.
    firstActivation_ = true;
    // The title row has to be in place before the client list is loaded, because Load_Client_List
    // keeps row 0 and replaces what is below it.
    Load_Grid_Title(QStringLiteral("CLIENTPROFILE"), 0, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CLIENTPROFILEBILLING"), 1, *grdBilling_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CLIENTSTOCKOWNER"), 0, *grdStockOwner_, nullptr, QString());
    reportFolder_ = g_oLogin->ReportPath();
    cmdClear();
    Load_Generic_List(cboSeqGroup_, QStringLiteral("seq_group"), QStringLiteral("last_number_counter"));
    // Not a value of the table, so it is added by hand once the list has been loaded from
    // last_number_counter.
    cboSeqGroup_->AddItem(QStringLiteral("<WAREHOUSE>"));
    // Tab 1 is "None" in both interface strips, so the screen starts with no interface file
    // chosen.
    tabIncoming_->Tabs().Item(1)->setSelected(true);
    tabOutgoing_->Tabs().Item(1)->setSelected(true);
    // Called directly so that pageKey_ and the visible frame agree with the selected tab before
    // the user has clicked one. Save and Delete depend on pageKey_.
    tabPage_Click();
    // Below access level 50 the logo frame is hidden, with its file box and upload button inside
    // it.
    fraLogo_->setVisible(g_oLogin->AccessLvl() >= 50);
    txtClientCode_->setToolTipText(
        Translate(QStringLiteral("Only upper case alpha and numeric characters plus _()-/& are allowed.")));
    lblNote_->setToolTipText(Translate(QStringLiteral("Access is not authorised. Changes cannot be saved.")));
    // The limit follows the column's size in the database. A size of 0 or less sets no limit and
    // leaves the box as declared.
    const short emailSize = Get_Field_Size(QStringLiteral("CLIENT_MASTER"), QStringLiteral("EMAIL"));
    if (emailSize > 0)
        txtEmail_->setMaxLength(emailSize);
    // With the five tabs of kPages in place the new one gets position 6. Its key must stay the one
    // tabPage_Click tests, or the page would never be shown.
    if (isSupportUser()) {
        controls::Tab* tab = tabPage_->Tabs().Add(tabPage_->Tabs().Count() + 1, QStringLiteral("BILLSCHEDULE"),
                                                  QStringLiteral("Billing Schedule"));
        tab->setToolTipText(Translate(QStringLiteral("Client Billing Schedule")));
    }
    Fill_Period_Options();
    // The check box and the schedule frame are hidden separately because the check box lies
    // outside that frame.
    chkAutoBillable_->setVisible(isSupportUser());
    fraAutoBillable_->setVisible(isSupportUser());
}

// Loads the prefix strip and the first client list once. Later activations go no further than the
// base class, so the user's chosen prefix, row and unsaved typing are kept.
void frmClient::Form_Activate()
{
    Screen::Form_Activate();
    if (!firstActivation_)
        return;
    Load_Prefix_Grid(*grdPrefix_, QStringLiteral("CLIENT"), QString());
    // The screen opens with the clients under "A"; a click in the prefix strip replaces them.
    Load_Client_List(QStringLiteral("A"));
    // Cleared last, after both lists are loaded. loadScreen sets it again, which makes the next
    // activation load them anew.
    firstActivation_ = false;
}

void frmClient::Form_Resize()
{
    Screen::Form_Resize();
    // The logo fills the header's right-hand side.
    auto* header = controls::ctl<controls::Frame>(this, QStringLiteral("fraClient"));
    // Keeps the logo's top margin in the declared proportion, 135 of 1425. With a header 95 high
    // the margin is 95 * 135 / 1425 = 9 and the logo gets the remaining 86. The multiplication has
    // to come first, as 135 / 1425 alone is 0 in whole numbers. The width runs from the logo's
    // left edge to the right edge of the header.
    imgLogo_->setGeometry(imgLogo_->x(), header->height() * 135 / 1425, header->width() - imgLogo_->x(),
                          header->height() - header->height() * 135 / 1425);
}

// Finds a text box by its declared name. The declare methods use it after declareControls, since
// the control must exist by then.
controls::TextBox* frmClient::textBox(const char* name)
{
    return controls::ctl<controls::TextBox>(this, QString::fromLatin1(name));
}

controls::ComboBox* frmClient::comboBox(const char* name)
{
    return controls::ctl<controls::ComboBox>(this, QString::fromLatin1(name));
}

// The code without surrounding blanks, so a box holding nothing but spaces counts as empty in
// Delete_Client.
QString frmClient::clientCode() const
{
    return vb::Trim(txtClientCode_->Text());
}

// ---- the list -------------------------------------------------------------------------------

void frmClient::Load_Client_List(const QString& prefix)
{
    // Cuts the grid back to its title row, so no client of the earlier list remains while the new
    // one is loaded.
    Grid_->setRows(1);
    // The remembered row belonged to the old list. Left as it was, the next Grid_Click would hand
    // Grid_Select_Row a row that now holds another client or none.
    gridRow_ = 0;
    // Five arguments by position: prefix, a blank, the user's group, "N" and the screen's name.
    // The group is sent because the access flag in the answer depends on it.
    Load_Grid(*Grid_, QStringLiteral("client_master_get ") + C(prefix) + QStringLiteral(", ") + C(QString())
                          + QStringLiteral(", ") + C(g_oLogin->User_Group()) + QStringLiteral(", ")
                          + C(QStringLiteral("N")) + QStringLiteral(", ") + C(QStringLiteral("CLIENTPROFILE")));
    // Lets waiting events run between the load and the colouring. Other handlers may therefore run
    // here, so the loop below asks the grid for its row count afresh.
    vb::DoEvents();
    for (int row = 1; row < Grid_->Rows(); ++row) {
        // Column 2 holds the access flag: "D" shows the row as disabled, "N" in red, and anything
        // else, a blank included, in black. The loop starts at 1 to leave the title row alone.
        const QString flag = Grid_->TextMatrix(row, 2);
        Set_Grid_Row_Colour(*Grid_, row,
                            flag == QLatin1String("D")   ? QStringLiteral("DISABLED")
                            : flag == QLatin1String("N") ? QStringLiteral("RED")
                                                         : QStringLiteral("BLACK"));
    }
}

void frmClient::grdPrefix_Click()
{
    // Ignores a click on the fixed title rows, and any click while the strip has no rows below
    // them.
    if (grdPrefix_->Row() < grdPrefix_->FixedRows() || grdPrefix_->Rows() <= grdPrefix_->FixedRows())
        return;
    // Kept in a member because Delete_Client needs the prefix again to reload the list.
    prefix_ = grdPrefix_->TextMatrix(grdPrefix_->Row(), 0);
    // Takes the row selected before and returns the one to remember for the next click, which is
    // why the result goes back into the same member.
    prefixRow_ = Grid_Select_Row(prefixRow_, *grdPrefix_);
    Load_Client_List(prefix_);
}

// Clears the fields before anything else, so a click in an empty list leaves no earlier client on
// the screen. Otherwise it marks the row, shows its client and puts the focus in the code box.
void frmClient::Grid_Click()
{
    cmdClear();
    if (Grid_->Rows() <= 1)
        return;
    gridRow_ = Grid_Select_Row(gridRow_, *Grid_);
    Show_Selected_Client();
    Set_Focus(txtClientCode_);
}

void frmClient::Show_Selected_Client()
{
    // Row 0 is the title row and holds no client.
    if (Grid_->Row() <= 0)
        return;
    // Every newly chosen client starts on the address page, whichever page was open for the one
    // before.
    selectFirstPage();
    // Load_Client takes no argument, so the code has to be in its box before the call.
    txtClientCode_->setText(Grid_->TextMatrix(Grid_->Row(), 0));
    Load_Client();
}

// The indications of the record's access status: the note, the red code box and the
// page tabs for everyone; below level 50 also Save and Delete.
void frmClient::showAccess(const QString& status)
{
    // Only "N" refuses. Any other status, a blank included, takes the indications back, so the
    // same call serves to reset them for the next client.
    const bool refused = status == QLatin1String("N");
    lblNote_->setVisible(refused);
    tabPage_->setEnabled(!refused);
    txtClientCode_->setBackColor(refused ? controls::OleColor(0x0000FF) : controls::vbWindowBackground);
    // From level 50 on, the two buttons are left as they are, for a refused record too. Below it
    // they are switched both ways, so a permitted client enables them again after a refused one.
    if (g_oLogin->AccessLvl() < 50) {
        setToolButton("cmdSave", !refused);
        setToolButton("cmdDelete", !refused);
    }
}

void frmClient::selectFirstPage()
{
    // Tabs count from 1, and tab 1 is the ADDRESS page of kPages.
    tabPage_->Tabs().Item(1)->setSelected(true);
}

// Takes the key of the selected tab, fills the page where it needs data, then shows its frame and
// hides the others. The key stays in pageKey_, which later decides what Save and Delete act on.
// The data is fetched or defaulted at each visit, before the frame appears.
void frmClient::tabPage_Click()
{
    controls::Tab* selected = tabPage_->SelectedItem();
    // With no tab selected the key is empty; it then matches no page, and all five frames are
    // hidden.
    pageKey_ = selected ? selected->Key().toUpper() : QString();
    if (pageKey_ == QLatin1String("BILLING"))
        Default_Billing_Address();
    else if (pageKey_ == QLatin1String("BILLSCHEDULE"))
        Load_Billing_Info_Grid();
    else if (pageKey_ == QLatin1String("STK_OWNER"))
        Load_Stock_Owner_Grid();
    // The five tests exclude one another, so at most one frame is visible in the shared rectangle.
    // UDF_PARAMETER matches none of them.
    fraAddress_->setVisible(pageKey_ == QLatin1String("ADDRESS"));
    fraBilling_->setVisible(pageKey_ == QLatin1String("BILLING"));
    fraConfig_->setVisible(pageKey_ == QLatin1String("CONFIGURATION"));
    fraStockOwner_->setVisible(pageKey_ == QLatin1String("STK_OWNER"));
    fraBillSchedule_->setVisible(pageKey_ == QLatin1String("BILLSCHEDULE"));
    // The parameter pop-up has no page: it opens and the screen returns to its first tab.
    if (pageKey_ == QLatin1String("UDF_PARAMETER"))
        Show_Client_Control_Parameters();
}

// Proposes the client's own name and address for billing when the page is opened. It fills the
// boxes only and writes nothing to the server.
void frmClient::Default_Billing_Address()
{
    // Both texts are tested as one, so either a name or a street is enough to stop the copy. A
    // billing address the user has begun is therefore never mixed with the client's address.
    if (!vb::Trim(txtBill_To_->Text() + txtBillStreet_->Text()).isEmpty())
        return;
    txtBill_To_->setText(cboClientName_->Text());
    txtBillStreet_->setText(txtStreet_->Text());
    txtBillBuilding_->setText(txtBuilding_->Text());
    txtBillStreet3_->setText(txtStreet3_->Text());
    txtBillTown_->setText(txtCity_->Text());
    cboBillState_->setText(cboState_->Text());
    cboBillCountry_->setText(cboCountry_->Text());
    txtBillPostCode_->setText(txtPostCode_->Text());
}

void frmClient::cboClientName_DropDown()
{
    // The look-up starts from the code and the name typed so far. Its result goes into the code
    // box and not into the name box it was opened from, because the details below are fetched by
    // code.
    Popup_Help_Ex(QStringLiteral("ENTITY"), txtClientCode_,
                  {txtClientCode_->Text(), QString(), QString(), cboClientName_->Text()});
    // Chosen or not: the directory entry named by the code fills name and address.
    Show_Entity_Details(txtClientCode_->Text(), cboClientName_, txtStreet_, txtBuilding_, txtStreet3_, txtCity_,
                        cboState_, cboCountry_, txtPostCode_, txtPhone_, txtFax_, txtContact_, nullptr, nullptr);
}

// ---- the tool-bar commands ----------------------------------------------------------------

void frmClient::cmdGet()
{
    // The message comes before the clearing, so the rejected code can still be seen while the
    // message is open.
    if (!Load_Client()) {
        Show_Message(QStringLiteral("Invalid Client Code"), QString(), platform::vbCritical);
        cmdClear();
    }
}

// Refuses when two things hold together: the user's level is below 40 and the status box carries
// "N" in its Tag. Level 30 with "N" is refused, level 45 with "N" is not. It shows the message
// itself, so callers just return.
bool frmClient::refusedChange()
{
    if (g_oLogin->AccessLvl() < 40 && cboStatus_->Tag() == QLatin1String("N")) {
        Show_Message(QStringLiteral("User not authorised to update client data."), QString(), platform::vbCritical);
        return true;
    }
    return false;
}

// Checks the access first, for both kinds of record. The page then decides: on the stock owner
// page the owner is saved, on any other page the client, whichever page is showing.
void frmClient::cmdSave()
{
    if (refusedChange())
        return;
    if (pageKey_ == QLatin1String("STK_OWNER"))
        Save_Stock_Owner();
    else
        Save_Client();
}

void frmClient::cmdDelete()
{
    // On the stock owner page the command removes an owner and returns, so it can never go on to
    // delete the client.
    if (pageKey_ == QLatin1String("STK_OWNER")) {
        if (!refusedChange())
            Delete_Stock_Owner();
        return;
    }
    // No access check at this point, because Delete_Client makes its own after testing the code; a
    // second one would show the message twice.
    Delete_Client();
}

// Tests in order for a blank code, for access and for the user's confirmation, and stops at the
// first that fails. The question is therefore asked only when the deletion could go ahead.
void frmClient::Delete_Client()
{
    if (clientCode().isEmpty()) {
        Show_Message(QStringLiteral("Invalid Client Code"), QString(), platform::vbCritical);
        cmdClear();
        return;
    }
    if (refusedChange())
        return;
    // Anything but Yes leaves the client untouched.
    if (platform::ui().msgBox(Translate(QStringLiteral("Confirm deletion?")), platform::vbYesNo + platform::vbQuestion,
                              g_sAppTitle)
        != platform::vbYes)
        return;
    // The user's ID goes along with the code, so the server is told who deletes.
    Execute_Update(QStringLiteral("delete_client ") + C(clientCode()) + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    // Reads the list from the server again instead of removing the row here, so the grid shows
    // what the server now holds.
    Load_Client_List(prefix_);
}

void frmClient::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmClient"));
}

void registerClientScreen()
{
    // Registers a factory under the screen's name; each call of it makes a new screen.
    forms::registerForm(QStringLiteral("frmClient"), [] { return new frmClient; });
}

} // namespace parties
