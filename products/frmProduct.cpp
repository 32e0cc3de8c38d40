// The frame of the product screen: its instances and modes, the load and the first
// activation, the choice of client and product, the product load into every tab and
// the clear routines.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "framework/Activation.h"
#include "controls/Controls.h"
#include "framework/ClientParameters.h"
#include "framework/Checks.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/Pictures.h"
#include "framework/ScreenLife.h"
#include "framework/StockQuantities.h"
#include "framework/TabStrips.h"
#include "framework/Translation.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "products/PackingRules.h"
#include "products/PartnerCodes.h"

#include <QCoreApplication>
#include <QPixmap>

using namespace controls;
using config::C;

namespace {

// A combo box or text box in or out of the Tab order.
void setTabStop(QWidget* control, bool stop)
{
    // ClickFocus rather than NoFocus: a box taken out of the Tab order can still be reached with
    // the mouse.
    control->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

// The order matters here. The controls must be declared before they can be looked up by name, and
// the events are connected last, so the starting values set here do not run the handlers.
frmProduct::frmProduct() : Screen(QStringLiteral("frmProduct"), 14400, 9000)
{
    setCaption(QStringLiteral("Product Definition"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareFrame();
    declareBasicTab();
    declareGroupTab();
    declarePriceTab();
    declareUomTab();
    declarePickfaceTab();
    declareLaterTabs();
    // The tab frames stand over the tab strip; its pane shows around them.
    for (const char* frame : {"fraBasic", "fraGrouping", "fraInventory", "fraUOM", "fraPickLocation", "fraNote",
                              "fraBarcode", "fraStockOwner", "fraUDF", "fraBom", "fraWarranty"})
        ctl<Frame>(this, QString::fromLatin1(frame))->raise();
    // Raised after the frames, so that none of them covers the button.
    ctl<CommandButton>(this, QStringLiteral("cmdUOMSetupHelp"))->raise();

    // These controls are used throughout the class, so their pointers are kept instead of being
    // looked up by name each time. They are valid only after the declare calls above.
    cboClient_ = combo("cboClient");
    cboItem_ = combo("cboItem");
    txtProductName_ = box("txtProductName");
    lblItemCode_ = ctl<Label>(this, QStringLiteral("lblItemCode"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    tabSerial_ = ctl<TabStrip>(this, QStringLiteral("tabSerial"));
    grdUOM_ = grid("grdUOM");
    grdZones_ = grid("grdZones");
    grdPickLocation_ = grid("grdPickLocation");

    // The first argument of each tab is its place and the second its key. The key, not the
    // caption, is what tabSerial_Click receives, so a caption can change without touching the
    // rules behind it.
    tabSerial_->Tabs().Add(0, QStringLiteral("N"), QStringLiteral("None"));
    tabSerial_->Tabs().Add(0, QStringLiteral("R"), QStringLiteral("Receipt"));
    tabSerial_->Tabs().Add(0, QStringLiteral("T"), QStringLiteral("Tracking"));
    config::setToolTips(this, {{"chkAmbiance", "Strict Ambiance Control Flag"},
                               {"mskDegreeFr", "Degree From"},
                               {"mskDegreeTo", "Degree To"},
                               {"cmdZone", "If Strict Ambiance is checked, only zones within required temperature would "
                                           "be available."},
                               {"cboPickSeq", "Pick Sequence Based on item density * 1,000,000"},
                               {"chkPreferLocation", "Preferred Putaway Location during Receipt - 1 location per item"},
                               {"cboPickUOM", "Picking Unit"},
                               {"txtMaxQty", "Replenishment Quantity"},
                               {"txtReplenish", "Replenishment Level"},
                               {"cboPickGrade", "Product Grade"},
                               {"cmdSaveAltDescr", "Save Language specific Alternate Description"},
                               {"txtUnitEquivalent", "Unit Equivalent"},
                               {"cmdNestingCalculator", "Nesting Factor Calculation Help"},
                               {"cmdFileAttachment", "Digital Files Links"},
                               {"cboPartsUOM", "Unit of Measure (Loose)"},
                               {"txtStandardCost", "Standard Cost (from Bill of Materials)"},
                               {"txtUDFcode", "Select Attribute Code by click on above list"},
                               {"txtUDFDescr", "Select Attribute Code by click on above list"},
                               {"txtNumSerial", "Number of Serial # EACH"},
                               {"txtPreAlert", "Pre-Alert before Expiry in Days"},
                               {"txtShelfLife", "Shelf Life - Number of Days"},
                               {"cboManufacturer", "Supplier / Manufacturer"},
                               {"txtService", "Service Warranty Period"},
                               {"txtParts", "General Parts Warranty Period"},
                               {"txtKey", "Key Component Warranty Period"},
                               {"txtContent", "Dutiable Volume"},
                               {"txtPercentage", "e.g. Perecent of Alcohol of volume..."},
                               {"txtDutyRate", "Duty Payable per unit (litre / stick)"}});
    setTextOf("txtUnitEquivalent", QStringLiteral("1"));
    setEntryLengths();
    connectEvents();
}

frmProduct::~frmProduct() = default;

// When canChange() is false the letters D and S are left out, while C, G and O stay in both cases.
QString frmProduct::toolBarLetters() const
{
    return canChange() ? QStringLiteral("CGODS") : QStringLiteral("CGO");
}

// ---- reading and writing the controls ----------------------------------------------------

QString frmProduct::client() const
{
    return cboClient_->Text();
}

QString frmProduct::item() const
{
    return cboItem_->Text();
}

QString frmProduct::textOf(const char* name) const
{
    return config::field(this, QString::fromLatin1(name));
}

// A box's text, or a label's caption.
void frmProduct::setTextOf(const char* name, const QString& text)
{
    // A name that matches no control is passed over silently. The caption is tried only when
    // controls::setText reports that the control takes no text, which is how labels are reached.
    QWidget* control = findControl(this, QString::fromLatin1(name));
    if (control && !controls::setText(control, text))
        controls::setCaption(control, text);
}

// Goes through setTextOf, so one list can mix text boxes, combo boxes and labels.
void frmProduct::clearTexts(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        setTextOf(name, QString());
}

ComboBox* frmProduct::combo(const char* name) const
{
    return ctl<ComboBox>(this, QString::fromLatin1(name));
}

CheckBox* frmProduct::check(const char* name) const
{
    return ctl<CheckBox>(this, QString::fromLatin1(name));
}

TextBox* frmProduct::box(const char* name) const
{
    return ctl<TextBox>(this, QString::fromLatin1(name));
}

FlexGrid* frmProduct::grid(const char* name) const
{
    return ctl<FlexGrid>(this, QString::fromLatin1(name));
}

// Only the value 1 counts as ticked; every other value gives N.
QString frmProduct::checkYN(const char* name) const
{
    return check(name)->Value() == 1 ? QStringLiteral("Y") : QStringLiteral("N");
}

void frmProduct::setCheck(const char* name, const QString& value)
{
    check(name)->setValue(Is_Y_Or_1(value));
}

// ---- load, activation ------------------------------------------------------------------

void frmProduct::Form_Load()
{
    // The screen stays disabled until loadScreen has finished, so that the user cannot work in
    // half-filled lists while DoEvents handles waiting events.
    Enable_Screen(this, false);
    vb::DoEvents();
    m_bFirstActivate = true;
    QString failure;
    // A failure is shown only when it comes with a reason, and the load carries on in either case.
    if (!Load_Parameter_Tabs(*tabPage_, QStringLiteral("PRODUCTDEFN"), QStringLiteral("DS"), &failure)
        && !failure.isEmpty())
        Show_Message(QStringLiteral("The tabs of this screen cannot be read."), failure, platform::vbCritical);
    Setup_Screen(this, setupPosition_, setupTakeCaption_);
    Translate_Form(this);
    loadScreen();
    Enable_Screen(this, true);
}

// Fills the grids' titles, the lists and the configured defaults, then opens the basic tab and
// clears the screen. The status panel text has to be read before the edit mode is worked out from
// it.
void frmProduct::loadScreen()
{
    Set_Product_Grid_Titles(*grdUOM_);
    // The buttons that add and remove units are kept for the DEFAULT ADMIN group alone; the group
    // name is compared without regard to case.
    if (g_oLogin->User_Group().toUpper() != u"DEFAULT ADMIN") {
        ctl<CommandButton>(this, QStringLiteral("cmdAddUnit"))->setVisible(false);
        ctl<CommandButton>(this, QStringLiteral("cmdRemoveUnit"))->setVisible(false);
    }
    for (const char* name : {"grdZones", "grdStockOwner", "grdBarcode", "grdUDF", "grdString", "grdBOM"})
        Set_Product_Grid_Titles(*grid(name));
    m_sStatusPanelText = mainPanelText(2);
    Show_Current_Client(cboClient_);
    Combo_Show_Value(combo("cboGrade"), Get_System_Config_Value(QStringLiteral("DEFAULT RCPTGRADE"), QString()).toString());
    Combo_Show_Value(combo("cboStatus"), Get_System_Config_Value(QStringLiteral("DF PRODUCT STATUS"), QString()).toString());
    Load_UOM_Combo(combo("cboPacking"));
    Load_UOM_Combo(combo("cboUnit"));
    Load_Parameter_Combo(combo("cboUOMtype"), QStringLiteral("UOM_TYPE"), true);
    // Puts an empty choice at the head of the list, so that a UOM type can be left out.
    combo("cboUOMtype")->AddItem(QString(), 0);
    auto config = [](const char* code) {
        return Get_System_Config_Value(QString::fromLatin1(code), QString()).toString();
    };
    m_bDefaultPallet = config("DEFAULT PALLET") == u"Y";
    m_sBondedGrade = vb::Trim(config("BONDED RCPTGRADE"));
    // Without a configured bonded grade the box cannot be ticked by the user, as there would be no
    // grade to go with it.
    check("chkBonded")->setEnabled(!m_sBondedGrade.isEmpty());
    m_bUomAuto = config("PRODUCT_UOM_AUTO") == u"Y";
    check("chkDGflag")->setValue(0);
    chkDGflag_Click();
    tabSerial_->setSelectedItem(tabSerial_->Tabs().Item(1));
    // The mode comes from the main window's status panel: a text containing "Query" in upper or
    // lower case makes the screen read-only, and any other text, even an empty one, leaves it
    // editable.
    m_bEditable = !m_sStatusPanelText.contains(QLatin1String("Query"), Qt::CaseInsensitive);
    Set_Edit_Frames_Enabled(m_bEditable);
    // Choosing a tab runs tabPage_Click through the strip's Click event. When the basic tab is
    // already selected there is no change to set that off, so the handler is called directly.
    if (Tab* basic = tabPage_->Tabs().Item(int(Get_Tab_Index(QStringLiteral("BASIC"), *tabPage_)))) {
        if (basic->Selected())
            tabPage_Click();
        else
            tabPage_->setSelectedItem(basic);
    }
    Combo_Show_Value(combo("cboProductClass"), QStringLiteral("SETCODE"));
    m_dtOpened = platform::now();
    setLoadTime(m_dtOpened);
    // Filling in the current client above may have raised Change. Without this reset the first
    // drop-down would take that client as typed text and search for it instead of offering the
    // full list.
    m_bClientTyped = false;
    Load_Validation_Code_Combo(combo("cboLanguage"), QStringLiteral("Code"), QStringLiteral("Language"));
    Init_Product_Fields();
    cmdClear();
    for (const char* frame : {"fraAlternateName", "fraQA", "fraStockPreservation", "fraTemperature"})
        ctl<Frame>(this, QString::fromLatin1(frame))->raise();
    // Read once here and used by txtProductName_Change as the limit for the name. Until then, or
    // when no positive size is found, the name is not cut.
    m_nNameLength = Get_Field_Size(QStringLiteral("PRODUCT_MASTER"), QStringLiteral("DESCRIPTION"));
}

// The base activation runs every time, but the steps after it run only once, on the first
// activation. They depend on the Tag, so they cannot be done in Form_Load if the opener sets the
// Tag later.
void frmProduct::Form_Activate()
{
    // Set before the base activation runs, and only the first time, so a later change of the Tag
    // does not alter it.
    if (m_bFirstActivate)
        m_bQueryTag = Tag() == u"g_fQryProduct";
    Screen::Form_Activate();
    if (!m_bFirstActivate)
        return;
    const QString tag = Tag();
    QString failure;
    bool read = true;
    // These two Tags replace the tabs read in Form_Load with those of their own menu option. Any
    // other Tag keeps the first set.
    if (tag == u"g_fItem")
        read = Load_Form_Tabs(*tabPage_, QStringLiteral("mnuItem"), &failure);
    else if (tag == u"g_fItemLite")
        read = Load_Form_Tabs(*tabPage_, QStringLiteral("mnuItemLite"), &failure);
    if (!read && !failure.isEmpty())
        Show_Message(QStringLiteral("The tabs of this screen cannot be read."), failure, platform::vbCritical);
    if (tag == u"g_fItemLite")
        ctl<Frame>(this, QStringLiteral("fraPage"))->setVisible(false);
    m_bFirstActivate = false;
    // The strip reaches down to the foot of the data frames, its pane around them.
    auto* basic = ctl<Frame>(this, QStringLiteral("fraBasic"));
    auto* page = ctl<Frame>(this, QStringLiteral("fraPage"));
    // The height is measured from the top of fraPage to the foot of fraBasic, plus a margin of 60.
    // With fraBasic ending at 7500 and fraPage starting at 1400 it comes to 6160.
    tabPage_->setHeight(basic->Top() + basic->Height() - page->Top() + 60);
    // Tabs across the strip's width share it (the strip holds them in one row); a
    // caption longer than its share takes the room it needs.
    if (const int count = tabPage_->Tabs().Count(); count > 0) {
        // Example: a strip 12000 wide with 10 tabs gives each a share of 1200, and a minimum width
        // of 960 after the 240 is taken off. The count is tested first because it is the divisor.
        tabPage_->setTabWidthStyle(0);
        tabPage_->setTabMinWidth(vb::Round(tabPage_->Width() / count - 240));
    }
    Enable_Screen(this, true);
    // Runs last because it may bring up the message about the expiry box, which should meet a
    // finished screen.
    Load_Client_Settings(client());
}

// ---- the tool bar's members of the frame ------------------------------------------------

void frmProduct::cmdGet()
{
    // The strip is disabled so that no tab can be chosen while the product is loading or while
    // DoEvents works off the waiting clicks.
    tabPage_->setEnabled(false);
    m_bUomChanged = false;
    // With the remembered pair emptied, Get_Product cannot take the product for one already
    // loaded, so the same code is read again from the database.
    m_sLastClient.clear();
    m_sLastItem.clear();
    Get_Product();
    vb::DoEvents();
    tabPage_->setEnabled(true);
}

void frmProduct::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmProduct"));
}

void frmProduct::cmdPostIt()
{
    Show_PostIt(client(), QStringLiteral("PRODUCT"), item(), false);
}

// ---- modes -------------------------------------------------------------------------------

void frmProduct::Set_Edit_Frames_Enabled(bool enabled)
{
    // The result of findControl is used without a test, so every name here must belong to a
    // declared control. The UOM frame and its help button are set again by Set_UOM_Frame_State,
    // which also asks for a storage zone.
    for (const char* name : {"fraUOM", "cmdUOMSetupHelp", "fraStorage", "fraBasic", "fraInventory", "fraBarcode",
                             "fraPickLocation", "fraUDF", "fraStockOwner"})
        findControl(this, QString::fromLatin1(name))->setEnabled(enabled);
}

// The row count includes the title row: 1 means that the product has no zone, and 2 that it has
// one. Packaging units can be edited only with at least one zone and in an editable screen, so
// this must be called after the zone grid is filled or cleared.
void frmProduct::Set_UOM_Frame_State(int zoneGridRows)
{
    auto* frame = ctl<Frame>(this, QStringLiteral("fraUOM"));
    frame->setCaption(Translate(QStringLiteral("Packaging UOM Definition")));
    ctl<Label>(this, QStringLiteral("lblUOM"))
        ->setCaption(Translate(zoneGridRows < 2 ? QStringLiteral("Specify Storage Zones to enable")
                                                : QStringLiteral("Lowest UOM cannot be changed when active")));
    const bool enabled = zoneGridRows > 1 && m_bEditable;
    frame->setEnabled(enabled);
    ctl<CommandButton>(this, QStringLiteral("cmdUOMSetupHelp"))->setEnabled(enabled);
}

// Picks the title set by the grid's object name. A grid not named here is left as it is, so a new
// grid needs its own branch.
void frmProduct::Set_Product_Grid_Titles(FlexGrid& target)
{
    const QString name = target.objectName();
    QString key;
    long fixedCols = 0;
    if (name == u"grdBOM") {
        key = QStringLiteral("PRODUCTBOM");
        fixedCols = 1;
    } else if (name == u"grdUOM") {
        key = QStringLiteral("PRODUCTUOM");
    } else if (name == u"grdZones") {
        key = QStringLiteral("PRODUCTZONE");
    } else if (name == u"grdStockOwner") {
        // The partner grid serves several tabs, so its titles depend on the tab key at the time of
        // the call. They have to be loaded again when the key changes.
        key = QStringLiteral("PRODUCT") + m_sTabKey;
    } else if (name == u"grdBarcode") {
        key = QStringLiteral("PRODUCTBARCODE");
    } else if (name == u"grdUDF") {
        key = QStringLiteral("PRODUCTUDF");
    } else if (name == u"grdString") {
        key = QStringLiteral("PRODUCTSTRING");
    } else {
        return;
    }
    Load_Grid_Title(key, fixedCols, target, nullptr, QString());
}

// ---- the client -------------------------------------------------------------------------

void frmProduct::cboClient_Change()
{
    m_bClientTyped = true;
}

void frmProduct::cboClient_DropDown()
{
    // The lookup can take the focus away from the box. The flag keeps cboClient_LostFocus from
    // loading the settings of a half-chosen client in the meantime; they are loaded once below,
    // when the lookup is done.
    m_bClientDropDown = true;
    // Only text typed since the last lookup narrows the search. A client that was merely shown
    // gives an empty search, so the user can pick another one.
    QString search = m_bClientTyped ? client() : QString();
    Client_Help(cboClient_, search, QStringLiteral("CODE"), nullptr, false);
    config::closeListAfterLookup(cboClient_);
    m_bClientDropDown = false;
    Load_Client_Settings(client());
    // Reset after the lookup, because putting the chosen client into the box can itself raise
    // Change and set the flag.
    m_bClientTyped = false;
    // The product on the screen belongs to the client chosen before, so the screen is cleared
    // whatever the lookup brought back.
    cmdClear();
}

void frmProduct::cboClient_LostFocus()
{
    if (!m_bClientDropDown)
        Load_Client_Settings(client());
}

// Brings everything that depends on the client into line: the name as tool tip, the customer owner
// flag, the pick sequences and the expiry box. A blank client returns at once and leaves the
// earlier settings standing.
void frmProduct::Load_Client_Settings(const QString& clientCode)
{
    if (vb::Trim(clientCode).isEmpty())
        return;
    cboClient_->setToolTipText(Get_Client_Field(clientCode, QStringLiteral("client_name")));
    m_bCustomerOwner = Get_Customer_Owner_Flag(clientCode);
    Load_Density_Sequence(clientCode, combo("cboPickSeq"));
    const bool expiry = !vb::Trim(Get_Client_Parameter(clientCode, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                                       QStringLiteral("EDP_EXPIRY_STOCKE")))
                             .isEmpty();
    check("chkExpiry")->setEnabled(expiry);
    // Said once for the client chosen, not again each time the box is left with the same
    // client; and after the click that left the box, which goes on to where it was aimed.
    const QString chosen = vb::Trim(clientCode).toUpper();
    // Example: client A without the parameter gets the message once, and leaving the box again
    // stays silent. Choosing client B, which has the parameter, empties the memory, so a return to
    // A shows the message again. The code is trimmed and put in upper case, so "a" and "A" count
    // as one client.
    if (expiry || chosen == expiryToldFor_) {
        if (expiry)
            expiryToldFor_.clear();
        return;
    }
    expiryToldFor_ = chosen;
    framework::afterTheClick(this, [] {
        Show_Message(QStringLiteral("To enable Expiry Date checkbox fpr client, please update"),
                     QStringLiteral("Client Profile | UDF | Miscellaneous | End Day Processing - Expiry Stock"),
                     platform::vbInformation);
    });
}

// A blank client, a missing row and any value other than a capital Y all give false.
bool frmProduct::Get_Customer_Owner_Flag(const QString& clientCode)
{
    if (vb::Trim(clientCode).isEmpty())
        return false;
    bool found = false;
    const QString value = framework::firstText(QStringLiteral("client_master_field_get ") + C(clientCode)
                                                   + QStringLiteral(", 'customer_owner' "),
                                               QStringLiteral("data_string"), &found);
    return found && value == u"Y";
}

// ---- the product --------------------------------------------------------------------------

void frmProduct::lockClientWhileItem()
{
    // Every product lookup and load uses the client and the item as a pair. Locking the client
    // while an item is entered keeps the code from being paired with another client.
    cboClient_->setLocked(!item().isEmpty());
}

void frmProduct::cboItem_Change()
{
    // The length is cut first, so that the lock is decided on the text that stays in the box.
    products::limitCodeLength(cboItem_);
    lockClientWhileItem();
}

void frmProduct::cboItem_DropDown()
{
    // Remembers the pair from before the lookup, so that Get_Product skips the load when the user
    // comes back with the same product.
    m_sLastClient = client();
    m_sLastItem = item();
    QString search = item();
    Item_Help(cboItem_, client(), search, QStringLiteral("ALL"), QStringLiteral("ALL"), txtProductName_);
    config::closeListAfterLookup(cboItem_);
    Get_Product();
}

// The searches by description and by alternate code: the code found goes into the
// product box and is always loaded.
void frmProduct::searchProduct(QWidget* searchBox, const QString& mode)
{
    m_sLastClient = client();
    m_sLastItem = item();
    QString search = controls::text(searchBox);
    Item_Help(cboItem_, client(), search, mode, QStringLiteral("ALL"), txtProductName_);
    if (!vb::Trim(item()).isEmpty()) {
        // An empty remembered item can never equal the code just found, so Get_Product does not
        // skip it. When the search leaves the product box blank, nothing is loaded.
        m_sLastItem.clear();
        Get_Product();
    }
}

void frmProduct::lblProductName_Click()
{
    searchProduct(txtProductName_, QStringLiteral("D"));
}

void frmProduct::cboAlternate_DropDown()
{
    auto* alternate = combo("cboAlternate");
    searchProduct(alternate, QStringLiteral("A"));
    config::closeListAfterLookup(alternate);
}

// The Tag holds the code of the last product loaded. A different code marks the entry as new,
// shown by the star on the caption, and empties the remembered item so that the next Get_Product
// reads it. Nothing is loaded here; Get_Product takes the star away again.
void frmProduct::cboItem_LostFocus()
{
    if (vb::Trim(item()).isEmpty())
        return;
    m_bNewItem = item() != cboItem_->Tag();
    if (m_bNewItem) {
        lblItemCode_->setCaption(Translate(QStringLiteral("Product ID")) + u'*');
        m_sLastItem.clear();
    }
}

// Example: with a limit of 60, a pasted name of 65 characters brings the message and keeps the
// first 60. Setting the shorter text may raise Change again, but that call returns at the length
// test.
void frmProduct::txtProductName_Change()
{
    if (m_nNameLength <= 0 || txtProductName_->Text().size() <= m_nNameLength)
        return;
    Show_Message(QStringLiteral("Maximum Lenght exceeded:"), QString::number(m_nNameLength), platform::vbCritical);
    txtProductName_->setText(txtProductName_->Text().left(m_nNameLength));
}

void frmProduct::cboSubstitute_DropDown()
{
    // A substitute is looked up for a given product, so without one the list does nothing.
    if (vb::Trim(item()).isEmpty())
        return;
    auto* substitute = combo("cboSubstitute");
    QString search = substitute->Text();
    Item_Help(substitute, client(), search, QStringLiteral("ALL"), QStringLiteral("ALL"));
    config::closeListAfterLookup(substitute);
    // The product may not stand in for itself; such a choice is removed again before the message
    // appears.
    if (substitute->Text() == item()) {
        substitute->Clear();
        Show_Message(QStringLiteral("Item Code cannot be substitute to itself"), QString(), platform::vbCritical);
    }
}

void frmProduct::txtxRef_Change()
{
    products::limitCodeLength(box("txtxRef"));
}

// loadScreen and Clear_Product_Screen also call this directly after setting the box to 0, so the
// two fields are right even if the value did not change and no Click came.
void frmProduct::chkDGflag_Click()
{
    const bool ticked = check("chkDGflag")->Value() == 1;
    Set_Control_Enabled(box("txtHazChemCode"), ticked, 0);
    Set_Control_Enabled(combo("cboIMOclass"), ticked, 0);
}

void frmProduct::chkSize_Click()
{
    ctl<CommandButton>(this, QStringLiteral("cmdPGSizeColorClass"))->setEnabled(check("chkSize")->Value() == 1);
}

// Loads the product named by the client and item boxes into the tabs. It empties the old fields,
// reads the main record, and only if that succeeds reads the zones, units, partner codes, barcodes
// and the rest. The closing steps run after a failed load too, so the screen is always enabled
// again.
void frmProduct::Get_Product()
{
    const QString clientCode = vb::Trim(client());
    const QString itemCode = vb::Trim(item());
    if (clientCode.isEmpty() || itemCode.isEmpty())
        return;
    // Leaving or reopening a box with the same product must not read it again and overwrite what
    // the user has entered. Callers that want a fresh read empty m_sLastItem first.
    if (clientCode == m_sLastClient && itemCode == m_sLastItem)
        return;
    setEnabled(false);
    vb::DoEvents();
    // Remembered before the load is tried, so a code that was not found is not tried again until
    // the remembered pair changes or is emptied.
    m_sLastClient = clientCode;
    m_sLastItem = itemCode;
    // Emptied before the load, so nothing of the previous product stays behind where the new one
    // has no value. The item code itself is not touched.
    Clear_Product_Fields();
    if (Load_Product()) {
        // Marks the code as loaded; cboItem_LostFocus compares with it to tell a new code from
        // this one.
        cboItem_->setTag(item());
        Load_Product_Zones();
        Load_UOM_Config();
        Load_String_Data();
        auto* pickUnit = combo("cboPickUOM");
        Load_Product_UOM_Combo(pickUnit, client(), item());
        // PALLET is not offered as a picking unit. It is removed before the product's own unit is
        // selected, since removing an entry afterwards could disturb the selection.
        List_Remove_Text(QStringLiteral("PALLET"), pickUnit);
        Find_In_List(Get_Whole_Loose_UOM(client(), item()), pickUnit);
        Load_Partner_Codes();
        Load_Barcodes();
        // The code can be changed only while the basic tab is current; on the other tabs it is
        // locked to the product they show.
        cboItem_->setLocked(m_sTabKey != u"BASIC");
        lockClientWhileItem();
        Load_Alternate_Description(g_sLanguage);
        Load_Duty();
    }
    // Must follow the zones. After a failed load the zone grid holds only its title row, so the
    // packaging frame is disabled.
    Set_UOM_Frame_State(grdZones_->Rows());
    // Once a product has been asked for, Tab passes over its code. Clear_Product_Screen puts the
    // box back into the Tab order for the next entry.
    setTabStop(cboItem_, false);
    m_bNewItem = false;
    lblItemCode_->setCaption(Translate(QStringLiteral("Product ID")));
    setEnabled(true);
}

// ---- the clear routines ------------------------------------------------------------------

void frmProduct::Clear_Product_Screen()
{
    // The full clear: unlike the clearing before a load, it also takes away the item code, the
    // partner grid, the warranty fields and the pictures. The frame state is set after the grids
    // are emptied because it depends on the zone rows.
    Clear_Product_Key();
    Clear_Product_Fields();
    Clear_Partner_Grid();
    Clear_Warranty_Fields();
    check("chkDGflag")->setValue(0);
    chkDGflag_Click();
    selectFirstTab();
    Set_UOM_Frame_State(grdZones_->Rows());
    setTabStop(cboItem_, true);
    setPicture(findControl(this, QStringLiteral("imgPhoto")), QString());
    setPicture(findControl(this, QStringLiteral("imgIMOLabel")), QString());
}

// Emptying the Tag and the remembered item makes the same code count as new when it is typed
// again, so it can be loaded afresh. The client is unlocked because no item ties it any longer.
// One row stays in each grid for the titles.
void frmProduct::Clear_Product_Key()
{
    cboItem_->Clear();
    cboItem_->setTag(QString());
    m_sLastItem.clear();
    cboClient_->setLocked(false);
    for (const char* name : {"grdUOM", "grdZones", "grdBOM", "grdUDF", "grdBarcode", "grdPickLocation", "grdStockOwner"})
        grid(name)->setRows(1);
}

// Called before every load as well as by the full clear, so it must leave the client and the item
// code alone.
void frmProduct::Clear_Product_Fields()
{
    txtProductName_->setText(QString());
    for (const char* name : {"cboAlternate", "cboSubstitute", "cboBillingGrp", "cboImageFile", "cboUDFvalue"})
        combo(name)->Clear();
    // These lists lose only their selection and keep their entries, whereas Clear above empties
    // the lists themselves.
    for (const char* name : {"cboPickSeq", "cboPickUOM", "cboPickGrade", "cboPackUom"})
        combo(name)->setListIndex(-1);
    // Both are factors, so their neutral value is 1 and not blank.
    for (const char* name : {"txtStackFactor", "txtNestingFactor"})
        setTextOf(name, QStringLiteral("1"));
    clearTexts({"txtPreAlert", "txtShelfLife", "txtNumSerial", "txtQty", "txtHeight", "txtWidth", "txtDepth", "txtVolume",
                "txtWeight", "txtAlternateDescr", "cboABCclass", "cboABCvalue", "txtCycleCount", "txtMaxStock",
                "txtReorder", "txtSample", "txtTolerance", "txtPickTolerance", "txtQuarantineDay", "txtPalletCfg",
                "txtFOB", "txtStd", "txtOther", "txtRetail", "txtDealer", "txtExport", "cboBrand", "cboProdGrp",
                "cboCategory", "cboSubCategory", "cboSubCategory1", "cboSubCategory2", "cboSubCategory3",
                "cboSubCategory4", "cboSubCategory5", "txtUNcode", "txtHazChemCode", "cboIMOclass", "txtDataString",
                "lblLastCycleCount", "lblNextCycleCount", "lblCreatedBy", "lblCreatedDate", "lblModifiedDate",
                "lblModifiedBy", "txtUDFcode", "txtMaxQty", "txtReplenish", "txtNetWeight", "cboHScode",
                "cboHSCodeRegion", "mskDegreeFr", "mskDegreeTo", "mskHumidity", "txtShipPacking", "txtItemVersion",
                "txtGS1ItemNo", "txtContent", "txtPercentage", "txtDutyRate", "cboPreserveID", "txtPreserveNo"});
    combo("cboPreservePeriod")->setListIndex(0);
    auto* location = combo("cboLocation");
    location->Clear();
    // The Tag goes with the text, so no trace of the former product's location remains.
    location->setTag(QString());
    // Setting the values in code does not set off the expiry and owner handlers, which are
    // connected to Qt's clicked signal; that signal comes only from a user's click or a call to
    // click().
    for (const char* name : {"chkZone", "chkBonded", "chkBatch", "chkLot", "chkExpiry", "chkProd", "chkSupplier",
                             "chkOwner", "chkColor", "chkSize", "chkDimensions", "chkWeight", "chkClass",
                             "chkCountryOrigin", "chkNonStandardPack", "chkAmbiance", "chkDualUOM", "chkDGflag",
                             "chkCatchWeight"})
        check(name)->setValue(0);
    tabSerial_->setSelectedItem(tabSerial_->Tabs().Item(1));
    for (const char* name : {"grdZones", "grdUOM", "grdBarcode", "grdPickLocation", "grdString"})
        grid(name)->setRows(1);
    // Only the title row is left in these two grids, and it is no longer held as a fixed row.
    grdZones_->setFixedRows(0);
    grdUOM_->setFixedRows(0);
    // The warehouse is not left blank: it goes back to the current client warehouse.
    Find_In_List(g_sClientWarehouse, combo("cboWarehouse"));
}

void frmProduct::Clear_Partner_Fields()
{
    combo("cboCodeOwner")->Clear();
    clearTexts({"txtCodeOwner", "txtUnitPrice", "txtxRef", "txtXRefDescr", "txtLeadTime"});
}

// Empties the list of partners together with the entry boxes. Clear_Partner_Fields can be called
// alone to empty the boxes and keep the list.
void frmProduct::Clear_Partner_Grid()
{
    grid("grdStockOwner")->setRows(1);
    Clear_Partner_Fields();
}

// These boxes are not covered by Clear_Product_Fields. The four lists keep their entries and lose
// only the choice.
void frmProduct::Clear_Warranty_Fields()
{
    clearTexts({"txtParts", "txtService", "txtKey", "txtPartsExt", "txtServiceExt", "txtKeyExt", "txtKeyComponent",
                "txtManufacturer"});
    for (const char* name : {"cboManufacturer", "cboDepartment", "cboCertificate", "cboCommission"})
        combo(name)->setListIndex(-1);
}

// ---- the events ---------------------------------------------------------------------------

void frmProduct::connectEvents()
{
    // The key code comes by reference, so changing it here replaces the character before it
    // reaches the box. Client and product codes are thus typed in capitals.
    auto upperCase = [](int& keyAscii) { keyAscii = framework::upperCaseKey(keyAscii); };
    connect(cboClient_, &ComboBox::Change, this, &frmProduct::cboClient_Change);
    connect(cboClient_, &ComboBox::DropDown, this, &frmProduct::cboClient_DropDown);
    connect(cboClient_, &ComboBox::LostFocus, this, &frmProduct::cboClient_LostFocus);
    connect(cboItem_, &ComboBox::Change, this, &frmProduct::cboItem_Change);
    connect(cboItem_, &ComboBox::DropDown, this, &frmProduct::cboItem_DropDown);
    connect(cboItem_, &ComboBox::LostFocus, this, &frmProduct::cboItem_LostFocus);
    for (const char* name : {"cboClient", "cboItem", "cboAlternate", "cboSubstitute"})
        connect(combo(name), &ComboBox::KeyPress, this, upperCase);
    connect(box("txtxRef"), &TextBox::KeyPress, this, upperCase);
    connect(box("txtxRef"), &TextBox::Change, this, &frmProduct::txtxRef_Change);
    connect(ctl<Label>(this, QStringLiteral("lblProductName")), &Label::Click, this, &frmProduct::lblProductName_Click);
    connect(txtProductName_, &TextBox::Change, this, &frmProduct::txtProductName_Change);
    connect(combo("cboAlternate"), &ComboBox::DropDown, this, &frmProduct::cboAlternate_DropDown);
    connect(combo("cboSubstitute"), &ComboBox::DropDown, this, &frmProduct::cboSubstitute_DropDown);
    connect(check("chkDGflag"), &CheckBox::Click, this, &frmProduct::chkDGflag_Click);
    connect(check("chkSize"), &CheckBox::Click, this, &frmProduct::chkSize_Click);
    connect(combo("cboLanguage"), &ComboBox::Click, this, &frmProduct::cboLanguage_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdSaveAltDescr")), &CommandButton::Click, this,
            &frmProduct::cmdSaveAltDescr_Click);
    connect(tabPage_, &TabStrip::Click, this, &frmProduct::tabPage_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdPGSizeColorClass")), &CommandButton::Click, this,
            &frmProduct::cmdPGSizeColorClass_Click);

    connect(ctl<CommandButton>(this, QStringLiteral("cmdZone")), &CommandButton::Click, this, &frmProduct::cmdZone_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdZoneDelete")), &CommandButton::Click, this,
            &frmProduct::cmdZoneDelete_Click);
    connect(grdZones_, &FlexGrid::Click, this, &frmProduct::grdZones_Click);
    connect(ctl<MaskEdBox>(this, QStringLiteral("mskDegreeFr")), &MaskEdBox::LostFocus, this,
            &frmProduct::mskDegreeFr_LostFocus);
    connect(ctl<MaskEdBox>(this, QStringLiteral("mskDegreeTo")), &MaskEdBox::LostFocus, this,
            &frmProduct::mskDegreeTo_LostFocus);
    connect(combo("cboPickSeq"), &ComboBox::LostFocus, this, &frmProduct::cboPickSeq_LostFocus);
    connect(combo("cboLocation"), &ComboBox::DropDown, this, &frmProduct::cboLocation_DropDown);
    connect(grdPickLocation_, &FlexGrid::Click, this, &frmProduct::grdPickLocation_Click);
    connect(grid("grdBarcode"), &FlexGrid::Click, this, &frmProduct::grdBarcode_Click);
    connect(grid("grdString"), &FlexGrid::Click, this, &frmProduct::grdString_Click);
    connect(grid("grdUDF"), &FlexGrid::Click, this, &frmProduct::grdUDF_Click);
    connect(combo("cboUDFvalue"), &ComboBox::DropDown, this, &frmProduct::cboUDFvalue_DropDown);
    // The flags' rules follow the user's choice only: a loaded or cleared record keeps its
    // values, and the load keeps its focus. A mouse click reports the tab it chose before
    // the strip changes; the keyboard changes the strip it has the focus of.
    connect(tabSerial_, &QTabBar::tabBarClicked, this, [this](int index) {
        // Qt reports -1 for a click beside the tabs. Its index counts from 0 and Item from 1, so
        // index 2 means Item(3). The key is taken from the index because SelectedItem may still be
        // the old tab at this moment.
        if (index >= 0)
            tabSerial_Click(tabSerial_->Tabs().Item(index + 1)->Key());
    });
    connect(tabSerial_, &TabStrip::Click, this, [this] {
        if (tabSerial_->hasFocus() && tabSerial_->SelectedItem())
            tabSerial_Click(tabSerial_->SelectedItem()->Key());
    });
    connect(check("chkExpiry"), &QAbstractButton::clicked, this, &frmProduct::chkExpiry_Click);
    connect(combo("cboManufacturer"), &ComboBox::Click, this, &frmProduct::cboManufacturer_Click);
    connect(grid("grdStockOwner"), &FlexGrid::Click, this, &frmProduct::grdStockOwner_Click);
    connect(grid("grdBOM"), &FlexGrid::Click, this, &frmProduct::grdBOM_Click);
    connect(combo("cboPartsNo"), &ComboBox::DropDown, this, &frmProduct::cboPartsNo_DropDown);
    connect(combo("cboPartsNo"), &ComboBox::LostFocus, this, &frmProduct::cboPartsNo_LostFocus);
    connect(combo("cboCodeOwner"), &ComboBox::DropDown, this, &frmProduct::cboCodeOwner_DropDown);
    connect(combo("cboCodeOwner"), &ComboBox::LostFocus, this, &frmProduct::cboCodeOwner_LostFocus);
    connect(combo("cboCodeOwner"), &ComboBox::KeyPress, this, upperCase);
    // Only the user's click warns: the load and the clears set the box too.
    connect(check("chkOwner"), &QAbstractButton::clicked, this, &frmProduct::chkOwner_UserClick);
    connectLookups();
    connect(box("txtNestingFactor"), &TextBox::LostFocus, this, &frmProduct::txtNestingFactor_LostFocus);
    connect(combo("cboImageFile"), &ComboBox::DropDown, this, &frmProduct::cboImageFile_DropDown);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdFileAttachment")), &CommandButton::Click, this,
            &frmProduct::cmdFileAttachment_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdStock")), &CommandButton::Click, this,
            &frmProduct::cmdStock_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdNestingCalculator")), &CommandButton::Click, this,
            &frmProduct::cmdNestingCalculator_Click);
    // These two are put in order when the user leaves them, so that a number can be typed without
    // being rewritten halfway.
    for (const char* name : {"txtReplenish", "txtMaxQty"}) {
        TextBox* number = box(name);
        connect(number, &TextBox::LostFocus, this, [this, number] { normaliseNumberBox(number); });
    }
    // The lead time is put in order at every change instead, which also covers a value filled in
    // by code.
    TextBox* leadTime = box("txtLeadTime");
    connect(leadTime, &TextBox::Change, this, [this, leadTime] { normaliseNumberBox(leadTime); });

    connect(ctl<CommandButton>(this, QStringLiteral("cmdAddUnit")), &CommandButton::Click, this,
            &frmProduct::cmdAddUnit_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdRemoveUnit")), &CommandButton::Click, this,
            &frmProduct::cmdRemoveUnit_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdUOMSetupHelp")), &CommandButton::Click, this,
            &frmProduct::cmdUOMSetupHelp_Click);
    connect(grdUOM_, &FlexGrid::Click, this, &frmProduct::grdUOM_Click);
    connect(combo("cboUOMtype"), &ComboBox::Click, this, &frmProduct::cboUOMtype_Click);
    connect(box("txtQty"), &TextBox::LostFocus, this, &frmProduct::txtQty_LostFocus);
    for (const char* name : {"txtWeight", "txtStackFactor", "txtHeight", "txtWidth", "txtDepth"}) {
        TextBox* number = box(name);
        // Height, width and depth make up the volume, so leaving one of them recalculates it;
        // weight and stack factor are only rewritten as numbers.
        const bool dimension = number->objectName() != u"txtWeight" && number->objectName() != u"txtStackFactor";
        connect(number, &TextBox::LostFocus, this, [this, number, dimension] {
            // The text is turned into a number and back first, so that Compute_Pack_Volume finds a
            // plain number in the box.
            number->setText(products::numberText(products::toDouble(number->Text())));
            if (dimension)
                Compute_Pack_Volume(number);
        });
    }
}
