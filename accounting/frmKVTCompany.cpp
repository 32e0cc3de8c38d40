// The billing company profiles: layout, the tab strip, the per-tab commands, the grids,
// the look-ups, the logo and the configuration pop-up.

#include "accounting/frmKVTCompany.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/Pictures.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

namespace accounting {

namespace {

using namespace controls;
using billing::C;
using billing::call;
using billing::D;
using billing::firstRow;
using billing::lookUpOnDropDown;
using billing::message;
using billing::N;

// Keys of the six tabs. They are compared with m_sTabKey throughout the screen to choose the
// frame, the grid and the command, so a new tab needs a key here and a branch in each of those
// methods.
const QString kAddress = QStringLiteral("ADDRESS");
const QString kContact = QStringLiteral("CONTACT");
const QString kTax = QStringLiteral("TAX");
const QString kOther = QStringLiteral("OTHER");
const QString kTrade = QStringLiteral("TRADE");
const QString kUdf = QStringLiteral("UDF");

// A combo box whose only item is `text`, selected.
void setOnlyItem(ComboBox* box, const QString& text)
{
    // An empty text adds no item, so the list stays empty instead of offering a blank choice. The
    // text is set at the end in both cases, which also wipes what was typed before.
    box->Clear();
    if (!text.isEmpty()) {
        box->AddItem(text);
        box->setListIndex(0);
    }
    box->setText(text);
}

// The status row of an updating call shown as information, or with the error icon when
// the server refused.
void showStatus(const QString& callText, bool withDetail)
{
    // When the call gives back no row there is no status to show, and the method ends without a
    // message.
    std::unique_ptr<platform::Recordset> rs = firstRow(callText);
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // A negative status is a refusal; zero and positive values count as success. A status of -1
    // gives the error icon, 0 the information icon.
    const int icon = status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation;
    if (withDetail)
        Show_Message(status.sqlmsg, status.sqlmsg2, icon);
    else
        message(status.sqlmsg, icon);
}

} // namespace

// Header first, then tab contents, then events: declareTabs places its frames over the strip made
// by declareHeader, and connectEvents needs the pointers that both of them set.
frmKVTCompany::frmKVTCompany() : Screen(QStringLiteral("frmKVTCompany"), 11400, 9660)
{
    setCaption(QStringLiteral("Admin - Company Profiles"));
    declareHeader();
    declareTabs();
    connectEvents();
}

// ---- layout ----------------------------------------------------------------------------------

void frmKVTCompany::declareHeader()
{
    // Declares what stays in view whichever tab is chosen: the company's code, name and number,
    // the list of companies and the strip itself. The other tabs take their company from the code
    // box here.
    declareControls(this, {
        {Kind::Frame, "fraHeader", "", 120, 60, 11160, 1080},
        {Kind::Label, "lblCompanyCode", "Company Code", 150, 300, 1500, 255, "fraHeader"},
        {Kind::TextBox, "txtCompanyCode", "", 1700, 255, 2000, 315, "fraHeader"},
        {Kind::Label, "lblRegistrationNo", "Business Number", 4200, 300, 1600, 255, "fraHeader"},
        {Kind::TextBox, "txtRegistrationNo", "", 5900, 255, 2400, 315, "fraHeader"},
        {Kind::Label, "lblCompanyName", "Company Name", 150, 660, 1500, 255, "fraHeader"},
        {Kind::TextBox, "txtCompanyName", "", 1700, 615, 9200, 315, "fraHeader"},
        {Kind::Frame, "fraList", "List of Companies", 120, 1200, 11160, 2160},
        {Kind::FlexGrid, "grdCompany", "", 120, 270, 10920, 1770, "fraList"},
        {Kind::TabStrip, "tabOption", "", 120, 3420, 11160, 6120},
    });
    txtCompanyCode = ctl<TextBox>(this, "txtCompanyCode");
    txtCompanyName = ctl<TextBox>(this, "txtCompanyName");
    txtRegistrationNo = ctl<TextBox>(this, "txtRegistrationNo");
    grdCompany = ctl<FlexGrid>(this, "grdCompany");
    tabOption = ctl<TabStrip>(this, "tabOption");
    // The limits stop overlong text while it is being typed, before it can reach the server.
    txtCompanyCode->setMaxLength(50);
    txtCompanyName->setMaxLength(100);
    txtRegistrationNo->setMaxLength(50);
    // The key is held by reference to one of the constants above, which live as long as the
    // program, so the table makes no copies.
    struct TabDef {
        const char* caption;
        const QString& key;
        const char* tip;
    };
    const TabDef tabs[] = {{"Profile", kAddress, ""},
                           {"Contacts", kContact, ""},
                           {"Tax Rate", kTax, "Tax Rate Maintenance"},
                           {"Miscellaneous", kOther, ""},
                           {"Trade Partners", kTrade, "Debtors and Creditors"},
                           {"UDF Attributes", kUdf, "User Defined Attributes"}};
    int position = 0;
    for (const TabDef& t : tabs) {
        // The position is raised before use, so the tabs are numbered from 1: Profile is 1, Tax
        // Rate 3 and UDF Attributes 6. m_nLastTab stores these same numbers.
        Tab* tab = tabOption->Tabs().Add(++position, t.key, QString::fromLatin1(t.caption));
        tab->setToolTipText(QString::fromLatin1(t.tip));
    }
}

// Builds the contents of five tabs, each in a frame of its own. UDF Attributes has no frame,
// because choosing it opens a separate window.
void frmKVTCompany::declareTabs()
{
    const QString a = QStringLiteral("fraAddress");
    const QString c = QStringLiteral("fraContact");
    const QString t = QStringLiteral("fraTax");
    const QString o = QStringLiteral("fraOther");
    const QString p = QStringLiteral("fraTrade");
    // The five frames share one rectangle, 240, 3840, 10920 by 5580, and so lie on top of each
    // other. Four start hidden, and tabOption_Click keeps one in view. They end at 3840 + 5580 =
    // 9420, inside the strip, which ends at 3420 + 6120 = 9540.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, a, "Company Address", 240, 3840, 10920, 5580},
        {Kind::Label, "lblStreet", "Address", 150, 315, 1500, 255, a},
        {Kind::TextBox, "txtStreet", "", 1700, 270, 5400, 315, a},
        {Kind::TextBox, "txtBuilding", "", 1700, 630, 5400, 315, a},
        {Kind::TextBox, "txtStreet3", "", 1700, 990, 5400, 315, a},
        {Kind::Label, "lblCity", "City", 150, 1395, 1500, 255, a},
        {Kind::TextBox, "txtCity", "", 1700, 1350, 3000, 315, a},
        {Kind::Label, "lblState", "State", 150, 1755, 1500, 255, a},
        {Kind::ComboBox, "cboState", "", 1700, 1710, 3000, 315, a},
        {Kind::Label, "lblCountry", "Country", 150, 2115, 1500, 255, a},
        {Kind::ComboBox, "cboCountry", "", 1700, 2070, 1800, 315, a},
        {Kind::Label, "lblPostCode", "Postal Code", 3700, 2115, 1250, 255, a},
        {Kind::TextBox, "txtPostCode", "", 5000, 2070, 2100, 315, a},
        {Kind::Label, "lblPhone", "Telephone", 150, 2475, 1500, 255, a},
        {Kind::TextBox, "txtPhone", "", 1700, 2430, 2400, 315, a},
        {Kind::Label, "lblFax", "Fax Number", 4250, 2475, 1200, 255, a},
        {Kind::TextBox, "txtFax", "", 5500, 2430, 1600, 315, a},
        {Kind::Label, "lblCompanyRemark", "Remarks", 150, 2835, 1500, 255, a},
        {Kind::TextBox, "txtCompanyRemark", "", 1700, 2790, 5400, 900, a, -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblLogo", "Company Logo", 7400, 315, 3300, 255, a},
        {Kind::Image, "imgLogo", "", 7400, 630, 3300, 2700, a},

        {Kind::Frame, c, "Contacts", 240, 3840, 10920, 5580, QString(), -1, Hidden},
        {Kind::Label, "lblContact", "Contact Person", 150, 315, 1500, 255, c},
        {Kind::TextBox, "txtContact", "", 1700, 270, 3400, 315, c},
        {Kind::Label, "lblJobTitle", "Job Title", 5300, 315, 1300, 255, c},
        {Kind::TextBox, "txtJobTitle", "", 6700, 270, 3900, 315, c},
        {Kind::Label, "lblDID", "DID Number", 150, 675, 1500, 255, c},
        {Kind::TextBox, "txtDID", "", 1700, 630, 3400, 315, c},
        {Kind::Label, "lblEmail", "Email", 5300, 675, 1300, 255, c},
        {Kind::TextBox, "txtEmail", "", 6700, 630, 3900, 315, c},
        {Kind::Label, "lblBirthday", "Birthday", 150, 1035, 1500, 255, c},
        {Kind::TextBox, "txtBirthday", "", 1700, 990, 1800, 315, c},
        {Kind::Label, "lblSpouse", "Spouse Name", 5300, 1035, 1300, 255, c},
        {Kind::TextBox, "txtSpouse", "", 6700, 990, 3900, 315, c},
        {Kind::Label, "lblRemark", "Remarks", 150, 1395, 1500, 255, c},
        {Kind::TextBox, "TxtRemark", "", 1700, 1350, 8900, 315, c},
        {Kind::FlexGrid, "grdContact", "", 150, 1800, 10620, 3600, c},

        {Kind::Frame, t, "Tax Rates", 240, 3840, 10920, 5580, QString(), -1, Hidden},
        {Kind::Label, "lblGSTno", "GST Registration", 150, 315, 1500, 255, t},
        {Kind::TextBox, "txtGSTno", "", 1700, 270, 3000, 315, t},
        {Kind::Label, "lblGSTrate", "GST Rate", 5000, 315, 1200, 255, t},
        {Kind::TextBox, "txtGSTrate", "", 6300, 270, 1200, 315, t, -1, AlignRight},
        {Kind::Label, "lblTaxType", "Tax Type", 150, 675, 1500, 255, t},
        {Kind::ComboBox, "cboTaxType", "", 1700, 630, 1800, 315, t},
        {Kind::Label, "lblValidFrom", "Valid From", 3700, 675, 1150, 255, t},
        {Kind::DTPicker, "dtpValidFrom", "", 4900, 630, 1800, 315, t, -1, 0, dtpShortDate},
        {Kind::Label, "lblTaxRate", "Tax Rate", 6900, 675, 1050, 255, t},
        {Kind::TextBox, "txtTaxRate", "", 8000, 630, 1200, 315, t, -1, AlignRight},
        {Kind::FlexGrid, "grdTax", "", 150, 1080, 10620, 4320, t},

        {Kind::Frame, o, "Miscellaneous", 240, 3840, 10920, 5580, QString(), -1, Hidden},
        {Kind::Label, "lblLocalCurrency", "Trading Currency", 150, 315, 1700, 255, o},
        {Kind::ComboBox, "cboLocalCurrency", "", 1900, 270, 1800, 315, o},
        {Kind::Label, "lblSeqGroup", "References Group", 150, 675, 1700, 255, o},
        {Kind::ComboBox, "cboSeqGroup", "", 1900, 630, 2400, 315, o, -1, 0, 2},
        {Kind::Frame, "fraLogoFile", "Logo Filename", 150, 1080, 10620, 840, o},
        {Kind::ComboBox, "cboLogoFile", "", 120, 330, 8600, 315, "fraLogoFile"},
        {Kind::CommandButton, "cmdUpload", "Upload", 8900, 300, 1500, 375, "fraLogoFile"},

        {Kind::Frame, p, "Trade Partners", 240, 3840, 10920, 5580, QString(), -1, Hidden},
        {Kind::Label, "lblPartnerID", "Entity Name", 150, 315, 1500, 255, p},
        {Kind::TextBox, "txtPartnerID", "", 1700, 270, 2000, 315, p},
        {Kind::CommandButton, "cmdEntity", "...", 3750, 255, 420, 345, p},
        {Kind::TextBox, "txtPartnerName", "", 4250, 270, 6350, 315, p, -1, Locked | NoTabStop},
        {Kind::Label, "lblPartnerType", "Partner Type", 150, 675, 1500, 255, p},
        {Kind::ComboBox, "cboPartnerType", "", 1700, 630, 2000, 315, p},
        {Kind::Label, "lblPaymentTerm", "Payment Term", 3900, 675, 1350, 255, p},
        {Kind::ComboBox, "cboPaymentTerm", "", 5300, 630, 1800, 315, p},
        {Kind::Label, "lblCurrency", "Default Currency", 7250, 675, 1600, 255, p},
        {Kind::ComboBox, "cboCurrency", "", 8900, 630, 1700, 315, p},
        {Kind::FlexGrid, "grdTrade", "", 150, 1080, 10620, 4320, p},
    });
    // Bound by the names used in the list above. The frames matter to tabOption_Click, which shows
    // and hides them; the controls inside follow their frame.
    fraAddress = ctl<Frame>(this, a);
    fraContact = ctl<Frame>(this, c);
    fraTax = ctl<Frame>(this, t);
    fraOther = ctl<Frame>(this, o);
    fraTrade = ctl<Frame>(this, p);
    txtStreet = ctl<TextBox>(this, "txtStreet");
    txtBuilding = ctl<TextBox>(this, "txtBuilding");
    txtStreet3 = ctl<TextBox>(this, "txtStreet3");
    txtCity = ctl<TextBox>(this, "txtCity");
    cboState = ctl<ComboBox>(this, "cboState");
    cboCountry = ctl<ComboBox>(this, "cboCountry");
    txtPostCode = ctl<TextBox>(this, "txtPostCode");
    txtPhone = ctl<TextBox>(this, "txtPhone");
    txtFax = ctl<TextBox>(this, "txtFax");
    txtCompanyRemark = ctl<TextBox>(this, "txtCompanyRemark");
    imgLogo = ctl<Image>(this, "imgLogo");
    txtContact = ctl<TextBox>(this, "txtContact");
    txtJobTitle = ctl<TextBox>(this, "txtJobTitle");
    txtDID = ctl<TextBox>(this, "txtDID");
    txtEmail = ctl<TextBox>(this, "txtEmail");
    txtBirthday = ctl<TextBox>(this, "txtBirthday");
    txtSpouse = ctl<TextBox>(this, "txtSpouse");
    TxtRemark = ctl<TextBox>(this, "TxtRemark");
    grdContact = ctl<FlexGrid>(this, "grdContact");
    txtGSTno = ctl<TextBox>(this, "txtGSTno");
    txtGSTrate = ctl<TextBox>(this, "txtGSTrate");
    cboTaxType = ctl<ComboBox>(this, "cboTaxType");
    dtpValidFrom = ctl<DTPicker>(this, "dtpValidFrom");
    txtTaxRate = ctl<TextBox>(this, "txtTaxRate");
    grdTax = ctl<FlexGrid>(this, "grdTax");
    cboLocalCurrency = ctl<ComboBox>(this, "cboLocalCurrency");
    cboSeqGroup = ctl<ComboBox>(this, "cboSeqGroup");
    cboLogoFile = ctl<ComboBox>(this, "cboLogoFile");
    cmdUpload = ctl<CommandButton>(this, "cmdUpload");
    txtPartnerID = ctl<TextBox>(this, "txtPartnerID");
    cmdEntity = ctl<CommandButton>(this, "cmdEntity");
    txtPartnerName = ctl<TextBox>(this, "txtPartnerName");
    cboPartnerType = ctl<ComboBox>(this, "cboPartnerType");
    cboPaymentTerm = ctl<ComboBox>(this, "cboPaymentTerm");
    cboCurrency = ctl<ComboBox>(this, "cboCurrency");
    grdTrade = ctl<FlexGrid>(this, "grdTrade");
    // The logo is fitted to the box whatever the size of the picture, so a large one does not
    // spill over the frame.
    imgLogo->setStretch(true);
    for (TextBox* box : {txtStreet, txtBuilding, txtStreet3, txtCity, txtContact, txtJobTitle, txtEmail, txtSpouse})
        box->setMaxLength(50);
    for (TextBox* box : {txtPostCode, txtPhone, txtFax, txtDID, txtBirthday, txtGSTrate, txtTaxRate})
        box->setMaxLength(20);
    txtCompanyRemark->setMaxLength(255);
    TxtRemark->setMaxLength(255);
    cmdEntity->setToolTipText(QStringLiteral("Company directory"));
    cmdUpload->setToolTipText(QStringLiteral("Upload Logo"));
    // Enter in a field must not open the directory or start an upload.
    for (CommandButton* b : {cmdEntity, cmdUpload})
        b->setAutoDefault(false);
}

// Joins clicks to their handlers and look-ups to the opening of their boxes. The look-up lists are
// not loaded with the screen; each is fetched when its box is dropped down.
void frmKVTCompany::connectEvents()
{
    connect(tabOption, &TabStrip::Click, this, &frmKVTCompany::tabOption_Click);
    connect(grdCompany, &FlexGrid::Click, this, &frmKVTCompany::grdCompany_Click);
    connect(grdContact, &FlexGrid::Click, this, &frmKVTCompany::grdContact_Click);
    connect(grdTax, &FlexGrid::Click, this, &frmKVTCompany::grdTax_Click);
    connect(grdTrade, &FlexGrid::Click, this, &frmKVTCompany::grdTrade_Click);
    connect(cmdEntity, &CommandButton::Click, this, &frmKVTCompany::cmdEntity_Click);
    connect(cmdUpload, &CommandButton::Click, this, &frmKVTCompany::cmdUpload_Click);
    lookUpOnDropDown(cboCountry, [this] { Parameter_Help(QStringLiteral("COUNTRY"), cboCountry); });
    // The states offered depend on the country, so the lambda reads the country box at the moment
    // of opening. A country changed just before is taken into account.
    lookUpOnDropDown(cboState, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->Text(), cboState->Text()});
    });
    lookUpOnDropDown(cboLocalCurrency, [this] { Parameter_Help(QStringLiteral("CURRENCY"), cboLocalCurrency); });
    lookUpOnDropDown(cboTaxType, [this] { Parameter_Help(QStringLiteral("TAX_TYPE"), cboTaxType); });
    // These three boxes use the same parameter look-up and differ in the group they ask for, so
    // they are wired from a table.
    const struct {
        ComboBox* box;
        const char* group;
    } parameterBoxes[] = {{cboPartnerType, "TRADE_PARTNER"}, {cboPaymentTerm, "PAY-TERM"}, {cboCurrency, "CURRENCY"}};
    for (const auto& p : parameterBoxes) {
        // The box pointer and the group are copied into the lambda. The table is local to this
        // method and is gone by the time the user opens a box, so a reference to its entry would
        // dangle.
        ComboBox* box = p.box;
        const QString group = QString::fromLatin1(p.group);
        lookUpOnDropDown(box, [box, group] { Popup_Help_Ex(QStringLiteral("PARAMETER"), box, {group}); });
    }
    lookUpOnDropDown(cboLogoFile, [this] { cboLogoFile_DropDown(); });
}

// ---- load, tabs ---------------------------------------------------------------------------------

void frmKVTCompany::loadScreen()
{
    // The titles are loaded once and occupy the first row. The reload methods cut the grids back
    // to that row and do not load the titles again.
    Load_Grid_Title(QStringLiteral("COMPANY"), 1, *grdCompany, nullptr, QString());
    Load_Grid_Title(QStringLiteral("COMPANYTRADE"), 1, *grdTrade, nullptr, QString());
    Load_Grid_Title(QStringLiteral("COMPANYCONTACT"), 1, *grdContact, nullptr, QString());
    Load_Grid_Title(QStringLiteral("COMPANYTAX"), 1, *grdTax, nullptr, QString());
    Reload_Company_List();
    // The reference groups are filled before a company can be loaded, because Load_Company selects
    // the stored group from this list by its text.
    Load_Generic_List(cboSeqGroup, QStringLiteral("seq_group"), QStringLiteral("last_number_counter"));
    dtpValidFrom->setValue(platform::now().date());
    // Called by hand to set the tab key and show the matching frame. Save, Get, Clear and Delete
    // all decide by that key, so it has to be set before the user can give a command.
    tabOption_Click();
}

void frmKVTCompany::cmdHelp()
{
    Show_Online_Help(QStringLiteral("3PL SERVICE BILLING"));
}

// Makes the chosen tab the screen's mode: it records the key, shows that tab's frame and reads the
// tab's grid for the company in the header. Contacts, tax rates and partners are thus read afresh
// each time their tab is chosen.
void frmKVTCompany::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    // With no tab selected the screen behaves as Profile.
    m_sTabKey = selected ? selected->Key() : kAddress;
    // UDF Attributes is not remembered, since it has no frame to go back to. Coming from Tax Rate,
    // number 3, m_nLastTab stays 3 while the pop-up opens, and tab 3 is selected again afterwards.
    if (m_sTabKey != kUdf && selected)
        m_nLastTab = selected->Index();
    // Each frame is shown or hidden by its own test against the key, so at most one is visible.
    // With the UDF key all five are hidden until the former tab is selected again.
    fraAddress->setVisible(m_sTabKey == kAddress);
    fraContact->setVisible(m_sTabKey == kContact);
    fraTax->setVisible(m_sTabKey == kTax);
    fraOther->setVisible(m_sTabKey == kOther);
    fraTrade->setVisible(m_sTabKey == kTrade);
    // Profile and Miscellaneous have no grid of their own. Their fields are filled by
    // Load_Company, when a company is clicked or fetched.
    if (m_sTabKey == kContact)
        Reload_Contact_Grid();
    else if (m_sTabKey == kTax)
        Reload_Tax_Grid();
    else if (m_sTabKey == kTrade)
        Reload_Trade_Grid();
    else if (m_sTabKey == kUdf)
        Show_UDF_Parameters();
}

// Opens the configuration pop-up for the company in the header and then leaves the UDF tab. The
// way back is taken in every case, also when no company is chosen or the dialog cannot be made,
// because the UDF tab itself has nothing to show.
void frmKVTCompany::Show_UDF_Parameters()
{
    if (txtCompanyCode->Text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select company"), QString(), platform::vbInformation);
    } else if (QWidget* dialog = framework::newDialog(QStringLiteral("frmUDFparameter"),
                                                      QStringLiteral("Company Configuration Parameters"))) {
        // Caption and tag apply when the dialog is one of the program's forms. They are set before
        // the dialog is shown, so it opens with its tag in place.
        if (framework::Form* form = framework::asForm(dialog)) {
            form->setCaption(Translate(QStringLiteral("Company Configuration Parameters")));
            form->setTag(QStringLiteral("COMPANY_UDF_GROUP"));
        }
        // The company is handed over by filling the dialog's own boxes, found by name. Renaming
        // txtClient or txtClientName in that dialog would break the link without a compile error.
        controls::setText(controls::findControl(dialog, QStringLiteral("txtClient")), txtCompanyCode->Text());
        controls::setText(controls::findControl(dialog, QStringLiteral("txtClientName")), txtCompanyName->Text());
        parties::showModeless(dialog);
        // Lets pending events run, so the pop-up can draw itself before the tab underneath changes
        // back.
        vb::DoEvents();
    }
    // Back to the last real tab, whose frame shows again, while the pop-up stays open.
    if (Tab* last = tabOption->Tabs().Item(m_nLastTab))
        last->setSelected(true);
}

// ---- grids ---------------------------------------------------------------------------------------

void frmKVTCompany::Reload_Company_List()
{
    // One row is kept because it holds the titles; the old data rows go before the new ones
    // arrive.
    grdCompany->setRows(1);
    // Without an argument the procedure lists the companies. Load_Company calls the same procedure
    // with a code to get a single one.
    Load_Grid(*grdCompany, QStringLiteral("acc_company_get "));
}

// Called with the company alone, so the answer holds all its contacts; Load_Contact adds a name to
// fetch one of them.
void frmKVTCompany::Reload_Contact_Grid()
{
    grdContact->setRows(1);
    Load_Grid(*grdContact, call(QStringLiteral("acc_company_contact_get"), {C(txtCompanyCode->Text())}));
}

// The lines listed are those of the company in the header. Each carries a tax type, a starting
// date and a rate, in the column order that grdTax_Click reads.
void frmKVTCompany::Reload_Tax_Grid()
{
    grdTax->setRows(1);
    Load_Grid(*grdTax, call(QStringLiteral("acc_tax_rate_detail_get"), {C(txtCompanyCode->Text())}));
}

void frmKVTCompany::Reload_Trade_Grid()
{
    // The scroll position is taken before the rows are dropped, because cutting the grid to its
    // title row loses it.
    const int top = grdTrade->TopRow();
    grdTrade->setRows(1);
    Load_Grid(*grdTrade, call(QStringLiteral("trade_partners_get"), {C(txtCompanyCode->Text())}));
    // Put back after loading, so that saving or deleting a partner far down a long list does not
    // throw the user back to the top.
    Grid_Set_Top_Row(*grdTrade, top);
}

// Choosing a company here sets it for all the tabs. The list supplies the code alone; the rest of
// the profile is read from the server, so the fields do not depend on which columns the list
// shows.
void frmKVTCompany::grdCompany_Click()
{
    if (!parties::onDataRow(*grdCompany))
        return;
    const int row = grdCompany->Row();
    // Grid_Select_Row needs the row chosen before and gives back the new one, which is kept for
    // the next click. The other grids each have their own counter for the same reason.
    m_nCompanyRow = Grid_Select_Row(m_nCompanyRow, *grdCompany);
    txtCompanyCode->setText(grdCompany->TextMatrix(row, 0));
    Load_Company();
}

// The row supplies the contact's name, and Load_Contact fetches the remaining details by company
// and name.
void frmKVTCompany::grdContact_Click()
{
    if (!parties::onDataRow(*grdContact))
        return;
    const int row = grdContact->Row();
    m_nContactRow = Grid_Select_Row(m_nContactRow, *grdContact);
    txtContact->setText(grdContact->TextMatrix(row, 0));
    Load_Contact();
}

// The row holds everything the tab edits, so no further call is made. Type and starting date are
// also what Delete sends to name the line, so a click here prepares a deletion as well as a
// change.
void frmKVTCompany::grdTax_Click()
{
    if (!parties::onDataRow(*grdTax))
        return;
    const int row = grdTax->Row();
    m_nTaxRow = Grid_Select_Row(m_nTaxRow, *grdTax);
    setOnlyItem(cboTaxType, grdTax->TextMatrix(row, 0));
    // The cell is text and is converted back to a date. If that fails the picker keeps its former
    // date instead of taking an invalid one.
    const QDateTime from = vb::CDate(grdTax->TextMatrix(row, 1));
    if (from.isValid())
        dtpValidFrom->setValue(from);
    txtTaxRate->setText(grdTax->TextMatrix(row, 2));
}

// Fills the partner fields straight from the row: columns 0 and 1 are the partner and its name, 2
// the type, 3 the payment term and 4 the currency. The code depends on that order.
void frmKVTCompany::grdTrade_Click()
{
    if (!parties::onDataRow(*grdTrade))
        return;
    const int row = grdTrade->Row();
    m_nTradeRow = Grid_Select_Row(m_nTradeRow, *grdTrade);
    txtPartnerID->setText(grdTrade->TextMatrix(row, 0));
    txtPartnerName->setText(grdTrade->TextMatrix(row, 1));
    // These boxes have no list until they are opened, so the row's value is put in as their single
    // item.
    setOnlyItem(cboPartnerType, grdTrade->TextMatrix(row, 2));
    setOnlyItem(cboPaymentTerm, grdTrade->TextMatrix(row, 3));
    setOnlyItem(cboCurrency, grdTrade->TextMatrix(row, 4));
}

// ---- loading -------------------------------------------------------------------------------------

void frmKVTCompany::Load_Company()
{
    // The picture goes first, before anything can end the method early. A blank code or an unknown
    // company then does not leave the former company's logo on screen.
    imgLogo->setPicture(QPixmap());
    if (txtCompanyCode->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please select company"), platform::vbCritical);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = firstRow(call(QStringLiteral("acc_company_get"), {C(txtCompanyCode->Text())}));
    // No row means the server does not know the code. The text fields keep what they hold, so a
    // code typed for a new company is not lost.
    if (!rs)
        return;
    auto text = [&rs](const char* column) { return rs->Text(QLatin1String(column)); };
    // The code is replaced by the server's own spelling, which later calls then send.
    txtCompanyCode->setText(text("Company"));
    txtCompanyName->setText(text("company_name"));
    txtStreet->setText(text("Street"));
    txtBuilding->setText(text("Building"));
    txtStreet3->setText(text("Street3"));
    txtCity->setText(text("Town"));
    cboCountry->setText(text("Country"));
    cboState->setText(text("State"));
    txtPostCode->setText(text("post_code"));
    txtPhone->setText(text("Phone"));
    txtFax->setText(text("fax"));
    txtCompanyRemark->setText(text("Remark"));
    // The group is chosen from the list filled at load time, unlike the country and state, whose
    // text is simply set.
    Find_In_List(text("seq_group"), cboSeqGroup);
    txtRegistrationNo->setText(text("business_no"));
    txtGSTno->setText(text("gst_no"));
    txtGSTrate->setText(text("gst_rate"));
    cboLocalCurrency->setText(text("local_currency"));
    // The logo is read from the row's bytes in memory, never through a file.
    Show_Picture_Bytes(imgLogo, rs->Fields(QStringLiteral("logo")));
}

// Needs both the company and a contact name, either typed or taken from the grid. All the fields
// of the tab are overwritten from the row; if none comes back they stay as they were.
void frmKVTCompany::Load_Contact()
{
    if (txtCompanyCode->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please select company"), platform::vbCritical);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = firstRow(
        call(QStringLiteral("acc_company_contact_get"), {C(txtCompanyCode->Text()), C(txtContact->Text())}));
    if (!rs)
        return;
    txtContact->setText(rs->Text(QStringLiteral("contact_name")));
    txtJobTitle->setText(rs->Text(QStringLiteral("contact_title")));
    txtDID->setText(rs->Text(QStringLiteral("did")));
    txtEmail->setText(rs->Text(QStringLiteral("email")));
    // The birthday may come as a real date or as free text. A date is shown in the program's date
    // format; something that is not a date, such as a day and month in words, is shown unchanged.
    // The box is a plain text box for that reason, and saveContact sends its text as it stands.
    const QVariant birthday = rs->Fields(QStringLiteral("birthday"));
    const QDateTime date = vb::IsDate(birthday) ? vb::CDate(birthday) : QDateTime();
    txtBirthday->setText(date.isValid() ? vb::Format(date, g_sDateFormat) : birthday.toString());
    txtSpouse->setText(rs->Text(QStringLiteral("spouse_name")));
    TxtRemark->setText(rs->Text(QStringLiteral("Remark")));
}

// ---- commands ------------------------------------------------------------------------------------

void frmKVTCompany::cmdClear()
{
    // What is cleared follows the tab. Profile holds the company itself, so contact and tax line,
    // which belong to that company, are emptied along with it; on Contacts and Tax Rate the
    // company stays chosen.
    if (m_sTabKey == kAddress) {
        imgLogo->setPicture(QPixmap());
        for (TextBox* box : {txtCompanyCode, txtCompanyName, txtRegistrationNo, txtStreet, txtBuilding, txtStreet3,
                             txtCity, txtPostCode, txtPhone, txtFax, txtCompanyRemark})
            box->setText(QString());
        for (ComboBox* box : {cboState, cboCountry}) {
            box->Clear();
            box->setText(QString());
        }
        clearContact();
        clearTaxLine();
    } else if (m_sTabKey == kContact) {
        clearContact();
    } else if (m_sTabKey == kTax) {
        clearTaxLine();
    } else if (m_sTabKey == kTrade) {
        // Partner type, payment term and currency keep their values, so several partners with the
        // same terms can be entered one after another.
        txtPartnerID->setText(QString());
        txtPartnerName->setText(QString());
    }
    // Outside the branches: the chosen logo file is dropped whichever tab is cleared. An empty
    // path makes cmdUpload_Click do nothing.
    cboLogoFile->Clear();
    cboLogoFile->setText(QString());
}

// Shared by the Profile and Contacts branches of cmdClear. The contact grid is not touched.
void frmKVTCompany::clearContact()
{
    for (TextBox* box : {txtContact, txtJobTitle, txtDID, txtEmail, txtBirthday, txtSpouse, TxtRemark})
        box->setText(QString());
}

// Empties the line being edited and sets the starting date back to today, as loadScreen does. The
// GST number and rate on the same tab are part of the company's profile, not of this line.
void frmKVTCompany::clearTaxLine()
{
    cboTaxType->Clear();
    cboTaxType->setText(QString());
    dtpValidFrom->setValue(platform::now().date());
    txtTaxRate->setText(QString());
}

// Profile and Miscellaneous are two views of the same company row, so both are filled by one load.
// The tax lines are read when their tab is chosen or after a change.
void frmKVTCompany::cmdGet()
{
    if (m_sTabKey == kAddress || m_sTabKey == kOther)
        Load_Company();
    else if (m_sTabKey == kContact)
        Load_Contact();
    else if (m_sTabKey == kTrade)
        Reload_Trade_Grid();
}

// True means the code is blank, the user has been told and the save must stop. A caller has to
// return on true, since the method itself prevents nothing.
bool frmKVTCompany::blankCompanyOnSave()
{
    if (!txtCompanyCode->Text().trimmed().isEmpty())
        return false;
    platform::ui().msgBox(QStringLiteral("Please specify company code"), platform::vbOKOnly, g_sAppTitle);
    return true;
}

// The counterpart for Delete, with the same meaning of the result; it differs in the wording and
// in using the error icon.
bool frmKVTCompany::blankCompanyOnDelete()
{
    if (!txtCompanyCode->Text().trimmed().isEmpty())
        return false;
    message(QStringLiteral("Please select company"), platform::vbCritical);
    return true;
}

// The company code is required on every tab, because each of the procedures below files its data
// under it. The test therefore comes once, before the choice by tab.
void frmKVTCompany::cmdSave()
{
    if (blankCompanyOnSave())
        return;
    // Both tabs go through one procedure that takes the complete profile, so saving on either also
    // sends the fields on the other.
    if (m_sTabKey == kAddress || m_sTabKey == kOther)
        saveProfile();
    else if (m_sTabKey == kContact)
        saveContact();
    else if (m_sTabKey == kTax)
        saveTaxLine();
    else if (m_sTabKey == kTrade)
        saveTradePartner();
}

// Sends the profile from several tabs in one call: address, reference group and currency, and also
// the GST number and rate shown on Tax Rate. Those two are stored here and not by saveTaxLine.
void frmKVTCompany::saveProfile()
{
    // The arguments go by position. The third street line, the state and the currency stand at the
    // end, after the GST rate, and not beside the related address fields, so the list must not be
    // sorted to match the screen. The reference group is sent as empty unless an entry of its list
    // is selected.
    showStatus(call(QStringLiteral("acc_company_profile_update"),
                    {C(txtCompanyCode->Text()), C(txtCompanyName->Text()), C(txtStreet->Text()), C(txtBuilding->Text()),
                     C(txtCity->Text()), C(cboCountry->Text()), C(txtPostCode->Text()), C(txtPhone->Text()),
                     C(txtFax->Text()), C(txtCompanyRemark->Text()), C(g_oLogin->User_ID()),
                     C(cboSeqGroup->ListIndex() >= 0 ? cboSeqGroup->Text() : QString()), C(txtRegistrationNo->Text()),
                     C(txtGSTno->Text()), N(txtGSTrate->Text()), C(txtStreet3->Text()), C(cboState->Text()),
                     C(cboLocalCurrency->Text())}),
               false);
    // The list is read again even after a refusal, so it shows the companies as the server has
    // them.
    Reload_Company_List();
}

// The contact is named by company and name. The fields stay filled after the save, and the grid is
// read again so that the change can be seen there.
void frmKVTCompany::saveContact()
{
    showStatus(call(QStringLiteral("acc_company_contact_update"),
                    {C(txtCompanyCode->Text()), C(txtContact->Text()), C(txtJobTitle->Text()), C(txtDID->Text()),
                     C(txtEmail->Text()), C(txtBirthday->Text()), C(txtSpouse->Text()), C(TxtRemark->Text()),
                     C(g_oLogin->User_ID())}),
               false);
    Reload_Contact_Grid();
}

// Saves one line, made up of tax type, starting date and rate, for the company in the header. The
// grid is then read again, whether the server accepted the line or not.
void frmKVTCompany::saveTaxLine()
{
    showStatus(call(QStringLiteral("acc_tax_rate_detail_update"),
                    {C(g_oLogin->User_ID()), C(txtCompanyCode->Text()), C(QString()), C(cboTaxType->Text()),
                     D(dtpValidFrom->Value()), N(txtTaxRate->Text())}),
               false);
    Reload_Tax_Grid();
}

// Adds or changes a partner and prepares the tab for the next one: the partner boxes are emptied,
// the cursor goes back to the partner and the list is refreshed at its old scroll position.
void frmKVTCompany::saveTradePartner()
{
    Execute_Update(call(QStringLiteral("trade_partners_update"),
                        {C(g_oLogin->User_ID()), C(QStringLiteral("Y")), C(txtCompanyCode->Text()),
                         C(txtPartnerID->Text()), C(cboPartnerType->Text()), C(cboPaymentTerm->Text()),
                         C(cboCurrency->Text())}),
                   true);
    // The tab key is TRADE here, so this clears the partner and the logo file name and leaves the
    // company chosen. The reload below depends on that, as it sends the company code.
    cmdClear();
    Set_Focus(txtPartnerID);
    Reload_Trade_Grid();
}

// Asks before sending a delete call prepared by the caller. The call text was built from the
// fields before the question appeared, so it names what the user saw when pressing Delete. Nothing
// tells the caller which answer was given, so the callers reload their grids in both cases.
void frmKVTCompany::confirmedDelete(const QString& callText)
{
    // The second button, No, is the default, so pressing Enter without reading deletes nothing.
    if (message(QStringLiteral("Confirm deletion?"), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes)
        return;
    showStatus(callText, true);
}

// Removes what the current tab shows: the company, a contact, a tax line or a partner.
// Miscellaneous has no branch, because its fields belong to the company and go with it from the
// Profile tab.
void frmKVTCompany::cmdDelete()
{
    if (blankCompanyOnDelete())
        return;
    if (m_sTabKey == kAddress) {
        confirmedDelete(call(QStringLiteral("acc_company_delete"), {C(txtCompanyCode->Text()), C(g_oLogin->User_ID())}));
        Reload_Company_List();
        // Lets the shortened list be drawn before control returns.
        vb::DoEvents();
    } else if (m_sTabKey == kContact) {
        // A contact is deleted by name, so a blank name is turned away before the question is
        // asked.
        if (txtContact->Text().trimmed().isEmpty()) {
            message(QStringLiteral("Please select Contact"), platform::vbCritical);
            return;
        }
        confirmedDelete(call(QStringLiteral("acc_company_contact_delete"),
                             {C(txtCompanyCode->Text()), C(txtContact->Text()), C(g_oLogin->User_ID())}));
        Reload_Contact_Grid();
    } else if (m_sTabKey == kTax) {
        // A tax line is named by its type and starting date. The rate is not sent, so a changed
        // rate in the box makes no difference to which line goes.
        confirmedDelete(call(QStringLiteral("acc_tax_rate_detail_delete"),
                             {C(g_oLogin->User_ID()), C(txtCompanyCode->Text()), C(QString()), C(cboTaxType->Text()),
                              D(dtpValidFrom->Value())}));
        Reload_Tax_Grid();
    } else if (m_sTabKey == kTrade) {
        // Asked like the other tabs, and a refusal is shown.
        confirmedDelete(call(QStringLiteral("trade_partners_delete"),
                             {C(g_oLogin->User_ID()), C(QStringLiteral("Y")), C(txtCompanyCode->Text()),
                              C(txtPartnerID->Text())}));
        Reload_Trade_Grid();
    }
}

// ---- look-ups, logo ------------------------------------------------------------------------------

void frmKVTCompany::cmdEntity_Click()
{
    // The partner box is both the starting text of the search and the place for the chosen entity.
    // The name goes to the locked box beside it, which the user cannot type in.
    Popup_Help_List(QStringLiteral("ENTITY"), txtPartnerID, txtPartnerID->Text(), QStringLiteral("%"), QString(),
                    txtPartnerName);
}

// Opening the box brings up a file dialog instead of a list, and the chosen picture is previewed
// at once. The preview appears in the logo box on the Profile tab, while this box is on
// Miscellaneous. Nothing is sent to the server until Upload is pressed.
void frmKVTCompany::cboLogoFile_DropDown()
{
    platform::FileDialogRequest request;
    request.title = Translate(QStringLiteral("Logo Filename"));
    request.filter = QStringLiteral("Pictures (*.jpg *.jpeg *.gif *.bmp *.png);;All files (*)");
    const QString chosen = platform::ui().openFileName(request);
    // Cancelling the dialog gives an empty name. The former path then stays in the box and is the
    // one previewed.
    if (!chosen.isEmpty())
        cboLogoFile->setText(chosen);
    // Starts as an empty picture. With no path, or with a file that cannot be read as an image, it
    // stays empty and the logo box goes blank, so a wrong file shows itself before the upload.
    QPixmap picture;
    const QString path = cboLogoFile->Text().trimmed();
    if (!path.isEmpty())
        picture.load(platform::localPath(path));
    imgLogo->setPicture(picture);
}

// Stores the file named in the logo box in the row of the company in the header. An empty path
// ends the method without a message.
void frmKVTCompany::cmdUpload_Click()
{
    const QString path = cboLogoFile->Text().trimmed();
    if (path.isEmpty())
        return;
    // The query picks the company's own row as the target of the picture. If the upload reports
    // failure, the method stops before the reload and the success message.
    if (!Upload_Logo(path, QStringLiteral("select * from company_master  where company = ") + C(txtCompanyCode->Text())))
        return;
    // Reads the company back from the server, so the logo now shown is the stored one and not the
    // local preview. The profile fields are filled again from the same row.
    Load_Company();
    Show_Message(QStringLiteral("Logo sucessfully uploaded"), QString(), platform::vbInformation);
}

// Makes the screen known under its name, so it can be opened without the caller including this
// class. Each call of the lambda makes a new instance.
void registerCompanyScreen()
{
    forms::registerForm(QStringLiteral("frmKVTCompany"), [] { return new frmKVTCompany; });
}

} // namespace accounting
