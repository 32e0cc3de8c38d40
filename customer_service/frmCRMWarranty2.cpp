/*
 * Maintains a consumer's profile with demographic values, and the consumer's product warranties
 * with their expiry and extension dates, on three tabs. The key of the open tab, kept by the tab
 * click, decides what Clear, Save and Delete act on. The consumer's number is held apart from the
 * visible boxes and goes with the reads and updates of demography and warranties. Tables pairing a
 * box with a result column drive the loading, clearing and saving, so their order matters. A
 * warranty picked in the list fills the boxes of both warranty tabs, and its extension is saved
 * only after the warranty itself was accepted.
 */
#include "customer_service/frmCRMWarranty2.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "customer_service/CRMShared.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Getters.h"
#include "framework/GridColour.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/Products.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"

using namespace controls;
using crm::C;
using crm::say;
using crm::setTextOf;
using crm::textOf;

namespace {

namespace lists = framework::lists;

// The consumer's boxes in the order the update takes them (arguments 2 to 26) with the
// result column each is loaded from.
struct ConsumerField {
    const char* control;
    // In kExtensionDates this holds the caption used in the error message, not a result column.
    const char* column;
};
// The consumer number is argument 1, so txtNRIC is argument 2, cboDistrict, the 25th entry, is
// argument 26, and the user id follows as 27. An entry inserted in between shifts all later
// arguments of crm_customer_master_update.
constexpr ConsumerField kConsumerFields[] = {
    {"txtNRIC", "nric"},          {"txtName", "cust_name"},         {"txtBlock", "block_no"},
    {"txtUnit", "unit_no"},       {"cboStreet", "Street"},          {"txtBuilding", "Building"},
    {"txtCity", "city"},          {"cboCountry", "Country"},        {"txtPostCode", "post_code"},
    {"txtPhone", "home_phone"},   {"txtOffice", "office_phone"},    {"txtMobile", "mobile_phone"},
    {"txtPager", "pager"},        {"txtFax", "fax"},                {"txtOthers", "others"},
    {"txtEmail", "email"},        {"txtMailName", "mail_name"},     {"txtMailBlock", "mail_block"},
    {"txtMailUnit", "mail_unit"}, {"cboMailStreet", "mail_street"}, {"txtMailBuilding", "mail_building"},
    {"txtMailCity", "mail_city"}, {"cboMailCountry", "mail_country"}, {"txtMailPostCode", "mail_post_code"},
    {"cboDistrict", "district"}};

// The warranty's text boxes and the columns of the one-warranty answer they show, in
// the order they are filled (the expiry dates before the period, the extended dates
// after it: choosing the period computes them, the stored ones then stand).
constexpr ConsumerField kWarrantyBoxes[] = {
    {"txtDocRef", "application_no"}, {"txtBrand", "Brand"},
    {"txtProductGroup", "product_group"}, {"txtColor", "color"},
    {"txtSerial", "Serial_No"},       {"txtIMEI", "imei_no"},
    {"txtBatch", "Batch_No"},         {"txtExtensionRef", "warranty_ext_ref"},
    {"txtServiceWarranty", "service_expiry"}, {"txtPartsWarranty", "parts_expiry"},
    {"txtKeyComponentWarranty", "key_expiry"}};
// These are shown by setting the edit text, so a stored value appears even when the drop-down list
// does not hold it.
constexpr ConsumerField kWarrantyCombos[] = {
    {"cboItem", "item_no"}, {"cboDealer", "Dealer"}, {"cboInstaller", "installer"}, {"cboPurpose", "purpose"}};
// Kept as a table of their own because they are emptied together whenever a period is chosen or
// the extension is cleared, and are loaded after the period.
constexpr ConsumerField kExtendedBoxes[] = {
    {"txtServiceExt", "service_expiry_ext"}, {"txtPartsExt", "parts_expiry_ext"}, {"txtKeyExt", "key_expiry_ext"}};

// The six date boxes of the extension, with their captions for the checks.
constexpr ConsumerField kExtensionDates[] = {
    {"txtServiceWarranty", "Labour expiry"},      {"txtPartsWarranty", "Parts expiry"},
    {"txtKeyComponentWarranty", "Key Components expiry"}, {"txtServiceExt", "Extended labour expiry"},
    {"txtPartsExt", "Extended parts expiry"},     {"txtKeyExt", "Extended key components expiry"}};

// Typed letters upper-cased, as the key fields of these screens take them.
void upperCaseKey(int& keyAscii)
{
    // The key is changed through the reference, so the box receives the capital: 98 (b) becomes 66
    // (B), while digits such as 48 and control keys lie below the range and pass unchanged.
    if (keyAscii >= 97 && keyAscii <= 255)
        keyAscii = QChar(keyAscii).toUpper().unicode();
}

} // namespace

// The controls must be declared before connectEvents runs, since it connects through the pointers
// the two declare methods fill. Lists and data wait for loadScreen.
frmCRMWarranty2::frmCRMWarranty2() : Screen(QStringLiteral("frmCRMWarranty2"), 11100, 7500)
{
    setCaption(QStringLiteral("CRM Customer Profiles Maintenance"));
    declareControls(this, {{Kind::TabStrip, "tabPage", "", 120, 120, 10860, 7260}});
    tabPage = ctl<TabStrip>(this, "tabPage");
    struct TabRow { const char* key; const char* caption; const char* tip; };
    // The first text of each row is the key that tabPage_Click stores and the tool bar methods
    // compare with. A caption may be reworded freely, but a changed key must be changed in those
    // comparisons too.
    for (const TabRow& t : {TabRow{"CONSUMER", "Consumer", "Consumer Information Update"},
                            TabRow{"WARRANTY", "Warranty", "Warranty Update"},
                            TabRow{"EXTENSION", "Extension", "Warranty Extension"}})
        tabPage->Tabs().Add(0, QString::fromLatin1(t.key), QString::fromLatin1(t.caption))
            ->setToolTipText(QString::fromLatin1(t.tip));
    declareConsumerTab();
    declareWarrantyTab();
    connectEvents();
}

frmCRMWarranty2::~frmCRMWarranty2() = default;

// A control names its frame as parent and is placed relative to it, so a frame has to stand in the
// list before its contents. Frame1 is declared with index 1, which is why its contents name it
// "Frame1(1)".
void frmCRMWarranty2::declareConsumerTab()
{
    const unsigned locked = controls::Locked;
    declareControls(this, {
        {Kind::Frame, "fraConsumer", "Consumer Information", 240, 540, 10620, 6720},
        {Kind::Label, "lblNRIC", "NRIC / Passport No", 180, 330, 1680, 255, "fraConsumer"},
        {Kind::TextBox, "txtNRIC", "", 1900, 300, 2200, 315, "fraConsumer"},
        {Kind::Label, "lblName", "Name", 180, 720, 1680, 255, "fraConsumer"},
        {Kind::TextBox, "txtName", "", 1900, 690, 3900, 315, "fraConsumer"},
        {Kind::Label, "lblBlock", "Block #", 180, 1110, 1680, 255, "fraConsumer"},
        {Kind::TextBox, "txtBlock", "", 1900, 1080, 1000, 315, "fraConsumer"},
        {Kind::Label, "lblUnit", "Unit #", 3100, 1110, 700, 255, "fraConsumer"},
        {Kind::TextBox, "txtUnit", "", 3900, 1080, 1900, 315, "fraConsumer"},
        {Kind::Label, "lblStreet", "Street", 180, 1500, 1680, 255, "fraConsumer"},
        {Kind::ComboBox, "cboStreet", "", 1900, 1470, 3900, 315, "fraConsumer"},
        {Kind::Label, "lblBuilding", "Building", 180, 1890, 1680, 255, "fraConsumer"},
        {Kind::TextBox, "txtBuilding", "", 1900, 1860, 3900, 315, "fraConsumer"},
        {Kind::Label, "lblCity", "Town / City", 180, 2280, 1680, 255, "fraConsumer"},
        {Kind::TextBox, "txtCity", "", 1900, 2250, 3900, 315, "fraConsumer"},
        {Kind::Label, "lblCountry", "Country", 180, 2670, 1680, 255, "fraConsumer"},
        {Kind::ComboBox, "cboCountry", "", 1900, 2640, 1500, 315, "fraConsumer", -1, 0, 2},
        {Kind::Label, "lblPostCode", "Post Code", 3600, 2670, 1000, 255, "fraConsumer"},
        {Kind::TextBox, "txtPostCode", "", 4700, 2640, 1100, 315, "fraConsumer"},
        {Kind::Label, "lblDistrict", "District", 180, 3060, 1680, 255, "fraConsumer"},
        {Kind::ComboBox, "cboDistrict", "", 1900, 3030, 2400, 315, "fraConsumer", -1, 0, 2},
        {Kind::Label, "lblPhone", "Phone (Home)", 6200, 330, 1400, 255, "fraConsumer"},
        {Kind::TextBox, "txtPhone", "", 7700, 300, 2700, 315, "fraConsumer"},
        {Kind::Label, "lblOffice", "Phone (Office)", 6200, 720, 1400, 255, "fraConsumer"},
        {Kind::TextBox, "txtOffice", "", 7700, 690, 2700, 315, "fraConsumer"},
        {Kind::Label, "lblMobile", "Mobile", 6200, 1110, 1400, 255, "fraConsumer"},
        {Kind::TextBox, "txtMobile", "", 7700, 1080, 2700, 315, "fraConsumer"},
        {Kind::Label, "lblPager", "Pager", 6200, 1500, 1400, 255, "fraConsumer"},
        {Kind::TextBox, "txtPager", "", 7700, 1470, 2700, 315, "fraConsumer"},
        {Kind::Label, "lblFax", "Fax #", 6200, 1890, 1400, 255, "fraConsumer"},
        {Kind::TextBox, "txtFax", "", 7700, 1860, 2700, 315, "fraConsumer"},
        {Kind::Label, "lblOthers", "Others", 6200, 2280, 1400, 255, "fraConsumer"},
        {Kind::TextBox, "txtOthers", "", 7700, 2250, 2700, 315, "fraConsumer"},
        {Kind::Label, "lblEmail", "Email", 6200, 2670, 1400, 255, "fraConsumer"},
        {Kind::TextBox, "txtEmail", "", 7700, 2640, 2700, 315, "fraConsumer"},

        {Kind::Frame, "fraMailing", "Mailing Name and Address", 120, 3480, 5880, 3120, "fraConsumer"},
        {Kind::Label, "lblMailName", "Name", 180, 330, 1400, 255, "fraMailing"},
        {Kind::TextBox, "txtMailName", "", 1680, 300, 4000, 315, "fraMailing"},
        {Kind::Label, "lblMailBlock", "Block #", 180, 720, 1400, 255, "fraMailing"},
        {Kind::TextBox, "txtMailBlock", "", 1680, 690, 1000, 315, "fraMailing"},
        {Kind::Label, "lblMailUnit", "Unit #", 2880, 720, 700, 255, "fraMailing"},
        {Kind::TextBox, "txtMailUnit", "", 3680, 690, 2000, 315, "fraMailing"},
        {Kind::Label, "lblMailStreet", "Street", 180, 1110, 1400, 255, "fraMailing"},
        {Kind::ComboBox, "cboMailStreet", "", 1680, 1080, 4000, 315, "fraMailing"},
        {Kind::Label, "lblMailBuilding", "Building", 180, 1500, 1400, 255, "fraMailing"},
        {Kind::TextBox, "txtMailBuilding", "", 1680, 1470, 4000, 315, "fraMailing"},
        {Kind::Label, "lblMailCity", "Town / City", 180, 1890, 1400, 255, "fraMailing"},
        {Kind::TextBox, "txtMailCity", "", 1680, 1860, 4000, 315, "fraMailing"},
        {Kind::Label, "lblMailCountry", "Country", 180, 2280, 1400, 255, "fraMailing"},
        {Kind::ComboBox, "cboMailCountry", "", 1680, 2250, 1500, 315, "fraMailing", -1, 0, 2},
        {Kind::Label, "lblMailPostCode", "Post Code", 3380, 2280, 1000, 255, "fraMailing"},
        {Kind::TextBox, "txtMailPostCode", "", 4480, 2250, 1200, 315, "fraMailing"},

        {Kind::Frame, "Frame1", "Demographics Details", 6120, 3480, 4380, 3120, "fraConsumer", 1},
        {Kind::FlexGrid, "grdDemography", "", 120, 300, 4140, 1860, "Frame1(1)"},
        {Kind::Label, "lblDemoCode", "Demographic Code", 120, 2310, 1800, 255, "Frame1(1)"},
        {Kind::TextBox, "txtDemoCode", "", 1980, 2280, 2280, 315, "Frame1(1)", -1, locked},
        {Kind::Label, "lblDemoValue", "Demographic Value", 120, 2700, 1800, 255, "Frame1(1)"},
        {Kind::ComboBox, "cboDemoValue", "", 1980, 2670, 2280, 315, "Frame1(1)", -1, 0, 2},
    });
    // Pointers are kept for the controls the methods use directly; the remaining boxes are reached
    // by name through the field tables, textOf and setTextOf.
    fraConsumer = ctl<Frame>(this, "fraConsumer");
    txtNRIC = ctl<TextBox>(this, "txtNRIC");
    txtName = ctl<TextBox>(this, "txtName");
    txtPostCode = ctl<TextBox>(this, "txtPostCode");
    cboStreet = ctl<ComboBox>(this, "cboStreet");
    cboCountry = ctl<ComboBox>(this, "cboCountry");
    cboMailStreet = ctl<ComboBox>(this, "cboMailStreet");
    cboMailCountry = ctl<ComboBox>(this, "cboMailCountry");
    cboDistrict = ctl<ComboBox>(this, "cboDistrict");
    grdDemography = ctl<FlexGrid>(this, "grdDemography");
    txtDemoCode = ctl<TextBox>(this, "txtDemoCode");
    cboDemoValue = ctl<ComboBox>(this, "cboDemoValue");
}

// The warranty list and the frame of dates take the same place, 120, 720 with size 10380 by 2400,
// inside fraWarranty. They share it by turns: tabPage_Click decides which one is seen, while the
// boxes below serve both tabs.
void frmCRMWarranty2::declareWarrantyTab()
{
    const unsigned locked = controls::Locked;
    QList<ControlDecl> decls = {
        {Kind::Frame, "fraWarranty", "Warranty Information", 240, 540, 10620, 6720},
        {Kind::Label, "lblClient", "Client", 180, 330, 900, 255, "fraWarranty"},
        {Kind::ComboBox, "cboClient", "", 1200, 300, 1800, 315, "fraWarranty"},
        {Kind::FlexGrid, "grdWarranty", "", 120, 720, 10380, 2400, "fraWarranty"},
        {Kind::Frame, "fraWarrantyDate", "Warranty Dates", 120, 720, 10380, 2400, "fraWarranty"},
        {Kind::Label, "lblServiceWarranty", "Labour", 120, 390, 1580, 255, "fraWarrantyDate"},
        {Kind::TextBox, "txtServiceWarranty", "", 1720, 360, 1300, 315, "fraWarrantyDate"},
        {Kind::Label, "lblPartsWarranty", "Parts", 120, 780, 1580, 255, "fraWarrantyDate"},
        {Kind::TextBox, "txtPartsWarranty", "", 1720, 750, 1300, 315, "fraWarrantyDate"},
        {Kind::Label, "lblKeyComponentWarranty", "Key Components", 120, 1170, 1580, 255, "fraWarrantyDate"},
        {Kind::TextBox, "txtKeyComponentWarranty", "", 1720, 1140, 1300, 315, "fraWarrantyDate"},
        {Kind::Label, "lblExtensionRef", "Extention Ref", 3500, 390, 1600, 255, "fraWarrantyDate"},
        {Kind::TextBox, "txtExtensionRef", "", 5150, 360, 1600, 315, "fraWarrantyDate"},
        {Kind::Label, "lblWarrantyExtPeriod", "Warranty Extend", 3500, 780, 1600, 255, "fraWarrantyDate"},
        {Kind::ComboBox, "cboWarrantyExtPeriod", "", 5150, 750, 1600, 315, "fraWarrantyDate", -1, 0, 2},
        {Kind::Label, "lblExtended", "Extended Warranty", 7000, 120, 3000, 255, "fraWarrantyDate", -1,
         controls::Bold},
        {Kind::Label, "lblServiceExt", "Labour", 7000, 390, 1550, 255, "fraWarrantyDate"},
        {Kind::TextBox, "txtServiceExt", "", 8600, 360, 1350, 315, "fraWarrantyDate"},
        {Kind::Label, "lblPartsExt", "Parts", 7000, 780, 1550, 255, "fraWarrantyDate"},
        {Kind::TextBox, "txtPartsExt", "", 8600, 750, 1350, 315, "fraWarrantyDate"},
        {Kind::Label, "lblKeyExt", "Key Components", 7000, 1170, 1550, 255, "fraWarrantyDate"},
        {Kind::TextBox, "txtKeyExt", "", 8600, 1140, 1350, 315, "fraWarrantyDate"},

        {Kind::Label, "lblWarranty", "Warranty #", 180, 3330, 1650, 255, "fraWarranty"},
        {Kind::TextBox, "txtWarranty", "", 1850, 3300, 2000, 315, "fraWarranty"},
        {Kind::Label, "lblDocRef", "Document Ref", 180, 3720, 1650, 255, "fraWarranty"},
        {Kind::TextBox, "txtDocRef", "", 1850, 3690, 2000, 315, "fraWarranty"},
        {Kind::Label, "lblItem", "Item No", 180, 4110, 1650, 255, "fraWarranty"},
        {Kind::ComboBox, "cboItem", "", 1850, 4080, 2000, 315, "fraWarranty"},
        {Kind::Label, "lblItemDescription", "Item Description", 180, 4500, 1650, 255, "fraWarranty"},
        {Kind::ComboBox, "cboItemDescription", "", 1850, 4470, 4000, 315, "fraWarranty"},
        {Kind::Label, "lblBrand", "Brand", 180, 4890, 1650, 255, "fraWarranty"},
        {Kind::TextBox, "txtBrand", "", 1850, 4860, 2000, 315, "fraWarranty", -1, locked},
        {Kind::Label, "lblProductGroup", "Product Group", 180, 5280, 1650, 255, "fraWarranty"},
        {Kind::TextBox, "txtProductGroup", "", 1850, 5250, 2000, 315, "fraWarranty", -1, locked},
        {Kind::Label, "lblPurchaseDate", "Purchase Date", 180, 5670, 1650, 255, "fraWarranty"},
        {Kind::DTPicker, "txtPurchaseDate", "", 1850, 5640, 1800, 315, "fraWarranty"},
        {Kind::Label, "lblColor", "Color", 6000, 3330, 1300, 255, "fraWarranty"},
        {Kind::TextBox, "txtColor", "", 7400, 3300, 3000, 315, "fraWarranty"},
        {Kind::Label, "lblSerial", "Serial #", 6000, 3720, 1300, 255, "fraWarranty"},
        {Kind::TextBox, "txtSerial", "", 7400, 3690, 3000, 315, "fraWarranty"},
        {Kind::Label, "lblIMEI", "IMEI #", 6000, 4110, 1300, 255, "fraWarranty"},
        {Kind::TextBox, "txtIMEI", "", 7400, 4080, 3000, 315, "fraWarranty"},
        {Kind::Label, "lblBatch", "Batch #", 6000, 4500, 1300, 255, "fraWarranty"},
        {Kind::TextBox, "txtBatch", "", 7400, 4470, 3000, 315, "fraWarranty"},
        {Kind::Label, "lblDealer", "Dealer", 6000, 4890, 1300, 255, "fraWarranty"},
        {Kind::ComboBox, "cboDealer", "", 7400, 4860, 3000, 315, "fraWarranty"},
        {Kind::Label, "lblInstaller", "Installer", 6000, 5280, 1300, 255, "fraWarranty"},
        {Kind::ComboBox, "cboInstaller", "", 7400, 5250, 3000, 315, "fraWarranty"},
        {Kind::Label, "lblPurpose", "Purpose", 6000, 5670, 1300, 255, "fraWarranty"},
        {Kind::ComboBox, "cboPurpose", "", 7400, 5640, 3000, 315, "fraWarranty"},
    };
    // The date buttons beside the six dates: 0 to 2 the warranty's, 3 to 5 the extended.
    const double dateTops[] = {360, 750, 1140};
    // The column comes from i < 3 and the line from i % 3. Button 4 stands at left 10000 and top
    // 750, just right of txtPartsExt, which ends at 8600 + 1350 = 9950; button 1 stands at 3060 on
    // the same line, beside txtPartsWarranty.
    for (int i = 0; i < 6; ++i)
        decls.append({Kind::CommandButton, "cmdDate", "...", i < 3 ? 3060.0 : 10000.0, dateTops[i % 3], 315, 315,
                      "fraWarrantyDate", i});
    declareControls(this, decls);

    // Runs after the declaration, as the controls do not exist before it.
    fraWarranty = ctl<Frame>(this, "fraWarranty");
    fraWarrantyDate = ctl<Frame>(this, "fraWarrantyDate");
    cboClient = ctl<ComboBox>(this, "cboClient");
    grdWarranty = ctl<FlexGrid>(this, "grdWarranty");
    txtWarranty = ctl<TextBox>(this, "txtWarranty");
    txtDocRef = ctl<TextBox>(this, "txtDocRef");
    cboItem = ctl<ComboBox>(this, "cboItem");
    cboItemDescription = ctl<ComboBox>(this, "cboItemDescription");
    txtPurchaseDate = ctl<DTPicker>(this, "txtPurchaseDate");
    cboDealer = ctl<ComboBox>(this, "cboDealer");
    cboInstaller = ctl<ComboBox>(this, "cboInstaller");
    cboPurpose = ctl<ComboBox>(this, "cboPurpose");
    cboWarrantyExtPeriod = ctl<ComboBox>(this, "cboWarrantyExtPeriod");
}

void frmCRMWarranty2::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmCRMWarranty2::tabPage_Click);
    // The number and both street boxes take capitals only, so what is typed agrees in case with
    // keys entered the same way.
    connect(txtNRIC, &TextBox::KeyPress, this, [](int& key) { upperCaseKey(key); });
    connect(cboStreet, &ComboBox::KeyPress, this, [](int& key) { upperCaseKey(key); });
    connect(cboMailStreet, &ComboBox::KeyPress, this, [](int& key) { upperCaseKey(key); });
    connect(txtPostCode, &TextBox::LostFocus, this, &frmCRMWarranty2::txtPostCode_LostFocus);
    connect(grdDemography, &FlexGrid::Click, this, &frmCRMWarranty2::grdDemography_Click);
    connect(cboDemoValue, &ComboBox::Click, this, &frmCRMWarranty2::cboDemoValue_Click);
    connect(grdWarranty, &FlexGrid::Click, this, &frmCRMWarranty2::grdWarranty_Click);
    connect(cboClient, &ComboBox::DropDown, this, &frmCRMWarranty2::cboClient_DropDown);
    connect(cboItem, &ComboBox::DropDown, this, &frmCRMWarranty2::cboItem_DropDown);
    connect(cboItemDescription, &ComboBox::DropDown, this, &frmCRMWarranty2::cboItemDescription_DropDown);
    connect(cboWarrantyExtPeriod, &ComboBox::Click, this, &frmCRMWarranty2::cboWarrantyExtPeriod_Click);
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on. The numbers must agree with the order of targets in cmdDate_Click.
    for (int i = 0; i < 6; ++i)
        connect(ctl<CommandButton>(this, QStringLiteral("cmdDate"), i), &CommandButton::Click, this,
                [this, i] { cmdDate_Click(i); });
}

// Fills the lists and grid titles before anything is shown in them. The consumer's lists come
// first because a later load of a consumer selects entries in them.
void frmCRMWarranty2::loadScreen()
{
    Load_Parameter_Combo(cboCountry, QStringLiteral("COUNTRY"), true);
    Load_Parameter_Combo(cboMailCountry, QStringLiteral("COUNTRY"), true);
    Load_Parameter_Combo(cboDistrict, QStringLiteral("SERVICE DISTRICT"), true);
    Load_Generic_List(cboStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    Load_Generic_List(cboMailStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    Load_Grid_Title(QStringLiteral("CRMWARRANTY"), 1, *grdWarranty, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CRMCONSUMER"), 1, *grdDemography, nullptr, QString());
    Load_Demography(consumerKey());
    cmdClear();
    // Called by hand because no tab has been clicked yet: it sets m_sTabKey and hides the frames
    // of the other tabs. Until it has run, no branch that compares the tab key applies.
    tabPage_Click();
    Show_Current_Client(cboClient);
    Load_Parameter_Combo(cboWarrantyExtPeriod, QStringLiteral("WARRANTY_EXT"), true);
    // A blank entry at the top lets the user set the period back to none. It is added after the
    // load so that it stands above the loaded periods.
    cboWarrantyExtPeriod->AddItem(QString(), 0);
}

void frmCRMWarranty2::Form_Activate()
{
    Screen::Form_Activate();
    // Another screen's consumer is brought in; the one on screen is not read again, so
    // that what was typed into it survives a visit to another window.
    const QString handed = vb::Trim(g_sCRMCustNo);
    // Blanks at the ends and letter case do not count: a handed "c100 " and a loaded "C100" are
    // the same consumer, and nothing is read.
    if (!handed.isEmpty() && handed.compare(vb::Trim(consumerKey()), Qt::CaseInsensitive) != 0)
        Load_Consumer(g_sCRMCustNo);
}

// The number lives in the Tag of the NRIC box, not in its text, so typing another NRIC changes a
// field of the loaded consumer and not which consumer is saved. An empty key means that no
// consumer is loaded.
QString frmCRMWarranty2::consumerKey() const
{
    return txtNRIC->Tag();
}

// Loading, clearing, choosing and saving a consumer set the number through here, which keeps the
// place of storage known to this pair of methods alone.
void frmCRMWarranty2::setConsumerKey(const QString& custNo)
{
    txtNRIC->setTag(custNo);
}

// ---- the tool bar, by tab ------------------------------------------------------------------

void frmCRMWarranty2::cmdClear()
{
    // Only the record of the open tab is dropped. On the two warranty tabs the consumer stays, so
    // another warranty can be entered for the same person.
    if (m_sTabKey == u"CONSUMER") {
        Clear_Consumer();
    } else if (m_sTabKey == u"WARRANTY") {
        Clear_Warranty();
    } else if (m_sTabKey == u"EXTENSION") {
        Clear_Warranty();
        // The dates belong to the warranty number just cleared, so on this tab they go with it.
        clearExtension();
    }
}

// Without a consumer, whatever has been typed serves as the search, and a cancelled look-up leaves
// the screen untouched. With one loaded, the look-up is skipped and the record is read again,
// which replaces unsaved typing.
void frmCRMWarranty2::cmdGet()
{
    if (vb::Trim(consumerKey()).isEmpty()) {
        QString chosen;
        if (!crm::lookUpConsumer({consumerKey(), txtNRIC->Text(), txtName->Text(), cboStreet->Text(),
                                  txtPostCode->Text(), textOf(this, "txtPhone"), textOf(this, "txtOffice"),
                                  textOf(this, "txtMobile"), textOf(this, "txtPager"), textOf(this, "txtEmail"),
                                  QString(), QString(), QString()},
                                 chosen))
            return;
        setConsumerKey(chosen);
        // Form_Activate compares this shared number with the loaded one, so setting it keeps the
        // next activation from bringing back an earlier consumer.
        g_sCRMCustNo = chosen;
        // The typed text was only a search value; emptied here, it does not stand beside the
        // chosen number if the read below returns nothing.
        txtNRIC->setText(QString());
    }
    Load_Consumer(consumerKey());
}

void frmCRMWarranty2::cmdSave()
{
    // Both warranty tabs save the same two records, in this order because the extension update
    // sends the number in txtWarranty, which Save_Warranty sets from the server's answer.
    if (m_sTabKey == u"CONSUMER") {
        Save_Consumer();
    } else if (m_sTabKey == u"WARRANTY" || m_sTabKey == u"EXTENSION") {
        // A warranty the server refused has no extension to save.
        if (Save_Warranty())
            Save_Warranty_Extension();
    }
}

// Nothing is deleted without a loaded consumer. The extension tab has no deletion of its own, so
// Delete does nothing there.
void frmCRMWarranty2::cmdDelete()
{
    if (vb::Trim(consumerKey()).isEmpty())
        return;
    if (m_sTabKey == u"CONSUMER")
        Delete_Consumer();
    else if (m_sTabKey == u"WARRANTY")
        Delete_Warranty();
}

void frmCRMWarranty2::cmdHelp()
{
    Show_Online_Help(Name());
}

// Sets the tab key first, since the frames shown here and the cmdClear call below depend on it.
// With no tab selected the key is empty and all three frames are hidden.
void frmCRMWarranty2::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    m_sTabKey = selected ? selected->Key() : QString();
    fraConsumer->setVisible(m_sTabKey == u"CONSUMER");
    fraWarranty->setVisible(m_sTabKey == u"WARRANTY");
    fraWarrantyDate->setVisible(m_sTabKey == u"EXTENSION");
    if (m_sTabKey == u"WARRANTY") {
        // Entering this tab starts with empty boxes and a fresh list. The extension tab does
        // neither, so a warranty picked here is still in the boxes when its dates are opened.
        cmdClear();
        Load_Warranty_List();
    } else if (m_sTabKey == u"EXTENSION") {
        // The frame of dates is a child of fraWarranty and cannot be seen while its parent is
        // hidden, so the line above that hid the parent is undone here.
        fraWarranty->setVisible(true);
        // The warranty list occupies the same place, so the frame must be brought in front of it.
        fraWarrantyDate->raise();
    }
}

// ---- the consumer --------------------------------------------------------------------------

void frmCRMWarranty2::Load_Consumer(const QString& custNo)
{
    // If nothing is read, the method leaves before the first change, and the consumer on screen
    // stays whole.
    auto rs = crm::readConsumer(custNo);
    if (!rs)
        return;
    // The number is taken from the answer rather than from the argument, so later calls use it as
    // the server writes it.
    setConsumerKey(rs->Text(QStringLiteral("cust_no")));
    for (const ConsumerField& f : kConsumerFields) {
        QWidget* box = findControl(this, QString::fromLatin1(f.control));
        const QString value = crm::fieldText(*rs, QString::fromLatin1(f.column));
        // The district is tested before the general case because it is a combo box too, and would
        // otherwise be caught by the cast below. It is selected from its list, while the other
        // combos go through showInList.
        if (box == cboDistrict)
            Find_In_List(value, cboDistrict);
        else if (qobject_cast<ComboBox*>(box))
            crm::showInList(box, value);
        else
            controls::setText(box, value);
    }
    // Closed before the demography is read, which runs a query of its own.
    rs->Close();
    Load_Demography(consumerKey());
}

// The number is dropped together with the boxes. If it stayed, the next save would write a new
// person's details over the consumer cleared from the screen.
void frmCRMWarranty2::Clear_Consumer()
{
    setConsumerKey(QString());
    for (const ConsumerField& f : kConsumerFields) {
        QWidget* box = findControl(this, QString::fromLatin1(f.control));
        if (auto* combo = qobject_cast<ComboBox*>(box)) {
            // Both steps are needed: a typed street has no list entry, so unselecting alone would
            // not be certain to remove its text.
            combo->setListIndex(-1);
            combo->setEditText(QString());
        } else {
            controls::setText(box, QString());
        }
    }
    // Read again with the empty number, so that the former consumer's values do not remain in the
    // grid and get saved with the next one.
    Load_Demography(consumerKey());
}

// Fills the mailing address from the home address only when name, unit, block, street, building
// and city are all blank. One of them, say a city alone, keeps the whole mailing address as typed.
// Country and post code are not part of the test, so they are replaced when the other six are
// blank.
void frmCRMWarranty2::Copy_Mailing_Address()
{
    const QString mailing = textOf(this, "txtMailName") + textOf(this, "txtMailUnit") + textOf(this, "txtMailBlock")
                            + cboMailStreet->Text() + textOf(this, "txtMailBuilding") + textOf(this, "txtMailCity");
    if (!vb::Trim(mailing).isEmpty())
        return;
    setTextOf(this, "txtMailName", txtName->Text());
    setTextOf(this, "txtMailUnit", textOf(this, "txtUnit"));
    setTextOf(this, "txtMailBlock", textOf(this, "txtBlock"));
    setTextOf(this, "txtMailBuilding", textOf(this, "txtBuilding"));
    setTextOf(this, "txtMailCity", textOf(this, "txtCity"));
    setTextOf(this, "txtMailPostCode", txtPostCode->Text());
    // A typed street the list lacks is copied as well, as a loaded one is shown.
    crm::showInList(cboMailStreet, cboStreet->Text());
    crm::showInList(cboMailCountry, cboCountry->Text());
}

// Checks the name, completes the mailing address, sends one update and then the demographic
// values. When the server gives no answer row, it stops without a message and leaves the
// demography unsaved.
void frmCRMWarranty2::Save_Consumer()
{
    if (vb::Trim(txtName->Text()).isEmpty()) {
        say(QStringLiteral("Name cannot be blank"), platform::vbCritical);
        return;
    }
    // Must come before the values are gathered below, or the copied address would appear on screen
    // but be missing from the update.
    Copy_Mailing_Address();
    // An empty number is sent for a consumer not yet stored; the number in the answer then becomes
    // the key.
    QStringList values{C(consumerKey())};
    for (const ConsumerField& f : kConsumerFields)
        values << C(textOf(this, f.control));
    values << C(g_oLogin->User_ID());
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_customer_master_update "), values));
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    // Set before Save_Demography is called, because that method does nothing without a number.
    // After a refusal the old key, or none, stays.
    if (status.sqlstatus == 0)
        setConsumerKey(rs->Text(QStringLiteral("cust_no")));
    rs->Close();
    // The demographic values follow only a consumer the server took.
    say(status.sqlmsg, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
    if (status.sqlstatus == 0)
        Save_Demography();
}

// The second button, No, is the default, so pressing Enter on the question keeps the record. This
// is reached from the consumer tab, so the closing cmdClear empties the consumer's boxes.
void frmCRMWarranty2::Delete_Consumer()
{
    if (say(QStringLiteral("Delete customer record?"), platform::vbYesNo + platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    Execute_Update(crm::callOf(QStringLiteral("crm_customer_master_delete "),
                               {C(consumerKey()), C(g_oLogin->User_ID())}),
                   true);
    cmdClear();
}

// Cuts the grid back to its heading row and adds one row per result, code in column 0 and value in
// column 1. Save_Demography and the click methods rely on these two columns.
void frmCRMWarranty2::Load_Demography(const QString& custNo)
{
    grdDemography->setRows(1);
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_customer_demography_get "), {C(custNo)}));
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const int row = grdDemography->Rows();
            grdDemography->setRows(row + 1);
            grdDemography->setTextMatrix(row, 0, rs->Text(QStringLiteral("Code")));
            grdDemography->setTextMatrix(row, 1, rs->Text(QStringLiteral("value")));
        }
        rs->Close();
    }
    // A grid needs at least one row that is not fixed, so the heading is fixed only once a value
    // row stands below it.
    grdDemography->setFixedRows(grdDemography->Rows() > 1 ? 1 : 0);
}

// Sends one update per row, changed or not, starting below the heading. The values come from the
// grid, which already holds what was picked in the combo.
void frmCRMWarranty2::Save_Demography()
{
    if (vb::Trim(consumerKey()).isEmpty())
        return;
    for (int row = 1; row < grdDemography->Rows(); ++row)
        Execute_Update(crm::callOf(QStringLiteral("crm_customer_demography_update "),
                                   {C(consumerKey()), C(grdDemography->TextMatrix(row, 0)),
                                    C(grdDemography->TextMatrix(row, 1)), C(g_oLogin->User_ID())}),
                       true);
}

void frmCRMWarranty2::grdDemography_Click()
{
    // Row 0 is the heading and has no code to edit.
    if (grdDemography->Row() <= 0)
        return;
    // Cells are counted along the rows: in a grid of two columns, row 3 has its code in cell 3 * 2
    // = 6 and its value in cell 7. The cell is remembered before the combo is filled, because a
    // Click from the combo writes to the remembered cell.
    m_nDemoCell = long(grdDemography->Row()) * grdDemography->Cols();
    m_nDemoRow = Grid_Select_Row(m_nDemoRow, *grdDemography);
    const QString code = grdDemography->TextArray(int(m_nDemoCell));
    txtDemoCode->setText(code);
    // The demographic code is itself the name of the parameter list that offers its values.
    Load_Parameter_Combo(cboDemoValue, code, true);
    Find_In_List(grdDemography->TextArray(int(m_nDemoCell + 1)), cboDemoValue);
}

// Changes the grid only; the value reaches the server with the next Save_Consumer. With 5 rows of
// 2 columns, row 4 has its value in cell 9, which is below 10 and accepted. If the grid has since
// shrunk to 3 rows, cell 9 is not below 6 and nothing is written.
void frmCRMWarranty2::cboDemoValue_Click()
{
    // A row remembered from before a reload that the grid no longer has takes nothing.
    if (m_nDemoRow > 0 && m_nDemoCell + 1 < long(grdDemography->Rows()) * grdDemography->Cols())
        grdDemography->setTextArray(int(m_nDemoCell + 1), cboDemoValue->Text());
}

// Hands the country and post code to the look-up together with the block, street and building
// boxes it is to work on. It runs each time the post code loses the focus, even if the code was
// not changed.
void frmCRMWarranty2::txtPostCode_LostFocus()
{
    Postal_Street_Lookup(cboCountry->Text(), txtPostCode->Text(), findControl(this, QStringLiteral("txtBlock")),
                         cboStreet, findControl(this, QStringLiteral("txtBuilding")));
}

// ---- the warranties ------------------------------------------------------------------------

void frmCRMWarranty2::Load_Warranty_List()
{
    // Without a consumer there is nothing to ask for, and the grid is left as it is. The list is
    // also limited to the client in cboClient.
    if (vb::Trim(consumerKey()).isEmpty())
        return;
    Load_Grid(*grdWarranty, crm::callOf(QStringLiteral("crm_warranty_customer_get "),
                                        {C(QStringLiteral("CRMWARRANTY")), C(cboClient->Text()), C(consumerKey())}));
}

void frmCRMWarranty2::grdWarranty_Click()
{
    if (grdWarranty->Rows() < 2)
        return;
    // Column 0 of the list holds the warranty number, which is the key for the read below and for
    // a later save or deletion.
    txtWarranty->setText(grdWarranty->TextMatrix(grdWarranty->Row(), 0));
    if (vb::Trim(consumerKey()).isEmpty())
        return;
    // The same procedure as for the list, with the warranty number as a fourth argument to get the
    // one record.
    auto rs = ExecuteSQL(crm::callOf(QStringLiteral("crm_warranty_customer_get "),
                                     {C(QStringLiteral("CRMWARRANTY")), C(cboClient->Text()), C(consumerKey()),
                                      C(txtWarranty->Text())}));
    if (!rs || rs->Eof())
        return;
    for (const ConsumerField& f : kWarrantyBoxes)
        setTextOf(this, f.control, crm::fieldText(*rs, QString::fromLatin1(f.column)));
    for (const ConsumerField& f : kWarrantyCombos)
        ctl<ComboBox>(this, QString::fromLatin1(f.control))->setEditText(rs->Text(QString::fromLatin1(f.column)));
    // The picker is given the field itself rather than its text, so the date need not be read back
    // from a written form.
    txtPurchaseDate->setValue(rs->Fields(QStringLiteral("purchase_date")));
    Find_In_List(rs->Text(QStringLiteral("warranty_ext_period")), cboWarrantyExtPeriod);
    for (const ConsumerField& f : kExtendedBoxes)
        setTextOf(this, f.control, crm::fieldText(*rs, QString::fromLatin1(f.column)));
    rs->Close();
    // The description is looked up from client and item, so it has to wait until cboItem has been
    // filled above.
    cboItemDescription->setEditText(Get_Product_Description(cboClient->Text(), cboItem->Text()));
}

// Empties the number along with the boxes, so the next save no longer names the warranty that was
// shown.
void frmCRMWarranty2::Clear_Warranty()
{
    for (const char* box : {"txtWarranty", "txtDocRef", "txtBrand", "txtProductGroup"})
        setTextOf(this, box, QString());
    cboItem->setEditText(QString());
    cboItemDescription->setEditText(QString());
    // The picker goes to today, a usual starting point for a new entry, rather than to a blank.
    txtPurchaseDate->setValue(platform::now().date());
    for (const char* box : {"txtColor", "txtSerial", "txtIMEI", "txtBatch"})
        setTextOf(this, box, QString());
    cboDealer->setListIndex(-1);
    cboDealer->setEditText(QString());
    cboInstaller->Clear();
    cboPurpose->Clear();
}

void frmCRMWarranty2::clearExtension()
{
    for (const char* box : {"txtServiceWarranty", "txtPartsWarranty", "txtKeyComponentWarranty", "txtExtensionRef"})
        setTextOf(this, box, QString());
    // Unselected before the extended dates are emptied: should this raise the period's Click,
    // nothing it works out can remain in them.
    cboWarrantyExtPeriod->setListIndex(-1);
    for (const ConsumerField& f : kExtendedBoxes)
        setTextOf(this, f.control, QString());
}

// Opens the client look-up in place of the combo's own list. The warranty on screen belongs to the
// former client, so it is cleared once the look-up returns.
void frmCRMWarranty2::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    QString client = cboClient->Text();
    Client_Help(cboClient, client, QStringLiteral("CODE"), nullptr, false);
    cmdClear();
    // From here on the box takes the focus by a click but no longer by the Tab key.
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

// Starts the look-up from the item number typed. Both the number box and the description box are
// handed over, and the client limits the items.
void frmCRMWarranty2::cboItem_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboItem);
    QString item = cboItem->Text();
    Item_Help(cboItem, cboClient->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemDescription);
}

// The counterpart of cboItem_DropDown: it starts from the description and passes another mode,
// with the same two boxes and the same client.
void frmCRMWarranty2::cboItemDescription_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboItemDescription);
    QString description = cboItemDescription->Text();
    Item_Help(cboItem, cboClient->Text(), description, QStringLiteral("D2"), QStringLiteral("ACTIVE"),
              cboItemDescription);
}

// Returns true only when the server answered with status 0; a refusal and a missing answer both
// give false, and cmdSave then leaves the extension alone. The number in the answer goes into
// txtWarranty for the extension update to use.
bool frmCRMWarranty2::Save_Warranty()
{
    auto rs = ExecuteSQL(crm::callOf(
        QStringLiteral("crm_warranty_update "),
        {C(cboClient->Text()), C(consumerKey()), C(txtWarranty->Text()), C(txtDocRef->Text()), C(cboItem->Text()),
         crm::D(txtPurchaseDate->Value()), C(textOf(this, "txtColor")), C(textOf(this, "txtSerial")),
         C(textOf(this, "txtIMEI")), C(textOf(this, "txtBatch")), C(cboDealer->Text()), C(cboInstaller->Text()),
         C(cboPurpose->Text()), C(g_oLogin->User_ID())}));
    bool saved = false;
    if (rs && !rs->Eof()) {
        const StatusRow status = StatusRow::read(*rs);
        saved = status.sqlstatus == 0;
        // A refused warranty keeps the number it had.
        if (saved)
            txtWarranty->setText(rs->Text(QStringLiteral("warranty_no")));
        rs->Close();
        say(status.sqlmsg, saved ? platform::vbInformation : platform::vbCritical);
    }
    // Read again after a refusal as well, so the list shows what the server holds.
    Load_Warranty_List();
    return saved;
}

// Runs after the warranty has been saved, so stopping here for a missing reference or a bad date
// leaves that warranty stored and only its dates unsaved.
void frmCRMWarranty2::Save_Warranty_Extension()
{
    if (vb::Trim(txtDocRef->Text()).isEmpty()) {
        say(QStringLiteral("Please specify document reference."));
        return;
    }
    // A date the workstation cannot read would reach the server as no date at all.
    for (const ConsumerField& f : kExtensionDates) {
        const QString text = textOf(this, f.control);
        // A blank box is allowed and means no date; only text that cannot be read as a date stops
        // the save. All six are checked before anything is sent, so the dates go together or not
        // at all.
        if (!vb::Trim(text).isEmpty() && !vb::IsDate(text)) {
            say(QString::fromLatin1(f.column) + QStringLiteral(" \"") + text
                    + QStringLiteral("\" is not a date. The warranty dates are not saved."),
                platform::vbExclamation);
            return;
        }
    }
    // The user id comes first here, not last as in the warranty update. Seven values are followed
    // by the six dates in table order, thirteen arguments in all, so reordering kExtensionDates
    // would send dates to the wrong arguments.
    QStringList values{C(g_oLogin->User_ID()), C(cboClient->Text()),    C(consumerKey()),
                       C(txtWarranty->Text()), C(txtDocRef->Text()),    C(textOf(this, "txtExtensionRef")),
                       C(cboWarrantyExtPeriod->Text())};
    for (const ConsumerField& f : kExtensionDates)
        values << crm::D(textOf(this, f.control));
    Execute_Update(crm::callOf(QStringLiteral("crm_warranty_extension_update "), values), true);
}

// Deletes the warranty whose number is in txtWarranty, under the current client and consumer. As
// with a consumer, No is the default answer.
void frmCRMWarranty2::Delete_Warranty()
{
    if (say(QStringLiteral("Confirm deletion of selected warranty?"), platform::vbYesNo + platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    Execute_Update(crm::callOf(QStringLiteral("crm_warranty_delete "),
                               {C(cboClient->Text()), C(consumerKey()), C(txtWarranty->Text()),
                                C(g_oLogin->User_ID())}),
                   true);
    Load_Warranty_List();
}

void frmCRMWarranty2::cmdDate_Click(int index)
{
    // The order follows the button indexes: 0 to 2 are the warranty's dates from the top, 3 to 5
    // the extended ones, so button 4 fills txtPartsExt.
    static const char* const targets[] = {"txtServiceWarranty", "txtPartsWarranty", "txtKeyComponentWarranty",
                                          "txtServiceExt",      "txtPartsExt",      "txtKeyExt"};
    // Checked before the index is used to read the table.
    if (index < 0 || index > 5)
        return;
    auto* button = ctl<CommandButton>(this, QStringLiteral("cmdDate"), index);
    auto* box = ctl<TextBox>(this, QString::fromLatin1(targets[index]));
    // The pop-up stands below (or above) the button, at the left of the first date column.
    const double x = fraWarranty->Left() + fraWarrantyDate->Left()
                     + ctl<TextBox>(this, QStringLiteral("txtServiceWarranty"))->Left();
    // Each position is relative to its parent, so the parents' positions are added up. For button
    // 1 this gives 540 + 720 + 750 = 2010, while the left edge is 240 + 120 + 1720 = 2080 for
    // every button.
    const double y = fraWarranty->Top() + fraWarrantyDate->Top() + button->Top();
    // The box is passed twice over: its text as the date to begin with, and itself as the place
    // for the chosen date.
    Popup_Date(box->Text(), box, {x, y});
}

// Empties the extended dates first, so that dates from an earlier period never stand beside a new
// one. The new ones are worked out from the labour and parts expiry boxes, which therefore have to
// be filled before the period is chosen.
void frmCRMWarranty2::cboWarrantyExtPeriod_Click()
{
    for (const ConsumerField& f : kExtendedBoxes)
        setTextOf(this, f.control, QString());
    // The number of months is taken from the text of the period. Zero or less means no extension,
    // and the boxes stay empty.
    const int months = crm::extensionMonths(cboWarrantyExtPeriod->Text());
    if (months <= 0)
        return;
    setTextOf(this, "txtServiceExt", crm::extendedDate(textOf(this, "txtServiceWarranty"), months));
    setTextOf(this, "txtPartsExt", crm::extendedDate(textOf(this, "txtPartsWarranty"), months));
}
