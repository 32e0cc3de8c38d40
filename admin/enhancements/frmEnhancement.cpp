/*
 * Keeps the history of program enhancements, notes on the server's procedures and functions, the
 * log of system updates and, for one user on one database, the customisation jobs, each on tabs of
 * a single screen. tabOption_Click stores the chosen tab's key in tabKey_, shows its frame and
 * declares its tool bar letters; the cmd members then branch on that key. A click in a list takes
 * the row's key and fetches the full record, and a save sends the boxes as one positional stored
 * procedure call, or the note in numbered pieces. Loading must set the tab before it clears the
 * boxes, since clearing depends on the tab too.
 */
#include "admin/enhancements/frmEnhancement.h"

#include "controls/Controls.h"
#include "controls/Tag.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Files.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// These keys name the tabs and are also the values tabKey_ is compared with. A new tab needs its
// key handled in tabOption_Click and in those cmd members that are to act on it.
const QString kList = QStringLiteral("LIST");
const QString kDetail = QStringLiteral("DETAIL");
const QString kProcedure = QStringLiteral("PROCEDURE");
const QString kFunction = QStringLiteral("FUNCTION");
const QString kSysUpdate = QStringLiteral("SYS_UPDATE");
const QString kCustom = QStringLiteral("CUSTOM");
// Length in characters of one stored piece of a procedure note; Save_Procedure_Notes cuts by it.
constexpr int kNotePiece = 2000;

// The calls are built as one command text, so each text value passes through here before it is
// joined in. Dates and numbers go to Sql_Value directly with the types DATE and N.
QString c(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Empty when nobody is logged in, so callers need no check of their own for a missing login.
QString user()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// The program's revision: the number after "Build" in the release text.
QString revision()
{
    // The search runs from the end and ignores case. For "Release 3.2 Build 145" it finds position
    // 12, takes the text from position 17 and gives "145"; without the word the result is empty.
    const int at = g_sRelease.lastIndexOf(QLatin1String("Build"), -1, Qt::CaseInsensitive);
    return at < 0 ? QString() : QString::number(long(vb::Val(g_sRelease.mid(at + 5).trimmed())));
}

// The enhancement record's boxes by the answer's columns.
const struct {
    // Get_Enhancement treats each box here as a TextBox, so the date picker and the type combo
    // cannot be listed and are filled separately.
    const char* column;
    const char* box;
} kEnhancementBoxes[] = {
    {"enhance_ref", "txtEnhanceRef"},       {"enhance_summary", "txtEnhanceSummary"},
    {"form_name", "txtForm"},               {"vb_procedure", "txtVBprocedure"},
    {"stored_procedure", "txtStoredProcedure"}, {"vb_version", "txtVersion"},
    {"vb_build", "txtBuild"},               {"db_version", "txtDBversion"},
    {"requestor", "txtRequestor"},          {"Contact", "txtContact"},
    {"enhance_descr", "txtGenDescr"},       {"enhance_change", "txtSystemChange"},
};

// The same pairing for a customisation job, again text boxes only. The client, unit and file link
// are combos and the dates a control array, so grdCustom_Click fills those by themselves.
const struct {
    const char* column;
    const char* box;
} kJobBoxes[] = {
    {"client_ref", "txtClientRef"},   {"contact_person", "txtContactPerson"}, {"enhance_title", "txtEnhanceTitle"},
    {"invoice", "txtInvoice"},        {"Qty", "txtQty"},                      {"unit_rate", "txtUnitRate"},
    {"Remark", "txtCoustomRemark"},   {"DEVELOPER", "txtDeveloper"},          {"Status", "txtCustomStatus"},
};
// The position is the index of the txtDate box: 0 reference, 1 approval, 2 delivery, 3 invoice.
// Save_Custom_Job sends the boxes in this index order as well, so the order cannot be changed in
// one place alone.
const char* const kJobDates[] = {"ref_date", "approved_date", "delivery_date", "invoice_date"};

} // namespace

// Gives an empty text when the setting is absent, which loadScreen takes to mean that the
// customisation tab is not offered.
QString frmEnhancement::customisationDatabase()
{
    // An installation setting: only the installation that keeps the customisation jobs has it.
    return Get_System_Config_Value(QStringLiteral("CUSTOMISATION DATABASE"), QString()).toString().trimmed();
}

// Declares the frames of all tabs over the same area, hidden, and leaves it to tabOption_Click to
// show one at a time. Control names must be unique apart from the index: lblDate stands once
// without an index on the enhancement frame and again as 0 to 3 on the job frame. Likewise
// txtVersion belongs to an enhancement and txtVBVersion to a system update.
frmEnhancement::frmEnhancement() : Screen(QStringLiteral("frmEnhancement"), 11400, 7800)
{
    setCaption(QStringLiteral("System Enhancement History"));
    const QString d = QStringLiteral("fraDetail");
    const QString p = QStringLiteral("fraProcedure");
    const QString s = QStringLiteral("fraSysUpdate");
    const QString j = QStringLiteral("fraCustom");
    declareControls(this, {
        {Kind::TabStrip, "tabOption", "", 120, 60, 11160, 420},
        {Kind::FlexGrid, "Grid", "", 120, 540, 11160, 7140},
        // The enhancement record.
        {Kind::Frame, "fraDetail", "Enhancement Details", 120, 540, 11160, 7140, QString(), -1, Hidden},
        {Kind::Label, "lblEnhanceRef", "Enhancement Ref", 180, 330, 2400, 255, d},
        {Kind::TextBox, "txtEnhanceRef", "", 2640, 300, 1400, 315, d},
        {Kind::Label, "lblDate", "Date", 4200, 330, 900, 255, d},
        {Kind::DTPicker, "dtpDate", "", 5100, 300, 1600, 315, d},
        {Kind::Label, "lblType", "Type", 7000, 330, 900, 255, d},
        {Kind::ComboBox, "cboType", "", 7900, 300, 2000, 315, d, -1, 0, 2},
        {Kind::Label, "lblEnhanceSummary", "Enhancement Description", 180, 750, 2400, 255, d},
        {Kind::TextBox, "txtEnhanceSummary", "", 2640, 720, 8260, 315, d},
        {Kind::Label, "lblForm", "Form Name", 180, 1170, 2400, 255, d},
        {Kind::TextBox, "txtForm", "", 2640, 1140, 2460, 315, d},
        {Kind::Label, "lblVBprocedure", "VB Procedure", 5400, 1170, 1800, 255, d},
        {Kind::TextBox, "txtVBprocedure", "", 7200, 1140, 3700, 315, d},
        {Kind::Label, "lblStoredProcedure", "Stored Procedure", 180, 1590, 2400, 255, d},
        {Kind::TextBox, "txtStoredProcedure", "", 2640, 1560, 2460, 315, d},
        {Kind::Label, "lblVersion", "VB Version", 5400, 1590, 1800, 255, d},
        {Kind::TextBox, "txtVersion", "", 7200, 1560, 3700, 315, d},
        {Kind::Label, "lblBuild", "VB Build", 180, 2010, 2400, 255, d},
        {Kind::TextBox, "txtBuild", "", 2640, 1980, 2460, 315, d},
        {Kind::Label, "lblDBversion", "Database Version", 5400, 2010, 1800, 255, d},
        {Kind::TextBox, "txtDBversion", "", 7200, 1980, 3700, 315, d},
        {Kind::Label, "lblRequestor", "Request Company", 180, 2430, 2400, 255, d},
        {Kind::TextBox, "txtRequestor", "", 2640, 2400, 2460, 315, d},
        {Kind::Label, "lblContact", "Contact Person", 5400, 2430, 1800, 255, d},
        {Kind::TextBox, "txtContact", "", 7200, 2400, 3700, 315, d},
        {Kind::Label, "lblGenDescr", "General Description of Change", 180, 2850, 5000, 255, d},
        {Kind::TextBox, "txtGenDescr", "", 180, 3120, 10720, 1700, d, -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblSystemChange", "System / Database Modification", 180, 4920, 5000, 255, d},
        {Kind::TextBox, "txtSystemChange", "", 180, 5190, 10720, 1700, d, -1, MultiLine | ScrollVertical},
        // The notes on the server's procedures.
        {Kind::Frame, "fraProcedure", "Stored Procedures Information", 120, 540, 11160, 7140, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdProcedure", "", 120, 300, 4200, 6700, p},
        {Kind::TextBox, "txtProcedure", "", 4440, 300, 6600, 6700, p, -1, MultiLine | ScrollVertical},
        // The system updates.
        {Kind::Frame, "fraCommon", "", 120, 540, 11160, 7140, QString(), -1, Hidden | NoBorder},
        {Kind::FlexGrid, "grdCommon", "", 0, 0, 11160, 3600, QStringLiteral("fraCommon")},
        {Kind::Frame, "fraSysUpdate", "System Update", 0, 3720, 11160, 3420, QStringLiteral("fraCommon")},
        {Kind::Label, "lblOrderNo", "Update Reference", 180, 330, 1900, 255, s},
        {Kind::TextBox, "txtOrderNo", "", 2100, 300, 3000, 315, s},
        {Kind::Label, "lblUpdated", "Updated Date", 5400, 330, 1800, 255, s},
        {Kind::TextBox, "txtUpdated", "", 7200, 300, 2400, 315, s, -1, Locked},
        {Kind::Label, "lblVBVersion", "EXE Version", 180, 750, 1900, 255, s},
        {Kind::TextBox, "txtVBVersion", "", 2100, 720, 3000, 315, s},
        {Kind::Label, "lblSPVersion", "SP Consol Version", 5400, 750, 1800, 255, s},
        {Kind::TextBox, "txtSPVersion", "", 7200, 720, 2400, 315, s},
        {Kind::Label, "lblUpdateRemark", "Remark", 180, 1170, 1900, 255, s},
        {Kind::TextBox, "txtUpdateRemark", "", 2100, 1140, 8800, 2100, s, -1, MultiLine | ScrollVertical},
        // The customisation jobs.
        {Kind::Frame, "fraCustom", "Client Customisation", 120, 540, 11160, 7140, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdCustom", "", 120, 270, 10920, 2400, j},
        {Kind::Label, "lblRefNo", "Reference Number", 180, 2790, 1700, 255, j},
        {Kind::TextBox, "txtRefNo", "", 1900, 2760, 1700, 315, j},
        {Kind::Label, "lblDate", "Reference Date", 3800, 2790, 1500, 255, j, 0},
        {Kind::TextBox, "txtDate", "", 5300, 2760, 1300, 315, j, 0, Locked},
        {Kind::CommandButton, "cmdDate", "...", 6620, 2760, 315, 315, j, 0},
        {Kind::Label, "lblDate", "Approval Date", 7150, 2790, 1500, 255, j, 1},
        {Kind::TextBox, "txtDate", "", 8650, 2760, 1300, 315, j, 1, Locked},
        {Kind::CommandButton, "cmdDate", "...", 9970, 2760, 315, 315, j, 1},
        {Kind::Label, "lblDate", "Delivery Date", 3800, 3180, 1500, 255, j, 2},
        {Kind::TextBox, "txtDate", "", 5300, 3150, 1300, 315, j, 2, Locked},
        {Kind::CommandButton, "cmdDate", "...", 6620, 3150, 315, 315, j, 2},
        {Kind::Label, "lblDate", "Invoice Date", 7150, 3180, 1500, 255, j, 3},
        {Kind::TextBox, "txtDate", "", 8650, 3150, 1300, 315, j, 3, Locked},
        {Kind::CommandButton, "cmdDate", "...", 9970, 3150, 315, 315, j, 3},
        {Kind::Label, "lblClient", "Client", 180, 3180, 1700, 255, j},
        {Kind::ComboBox, "cboClient", "", 1900, 3150, 1700, 315, j},
        {Kind::Label, "lblClientRef", "Client Reference", 180, 3570, 1700, 255, j},
        {Kind::TextBox, "txtClientRef", "", 1900, 3540, 1700, 315, j},
        {Kind::Label, "lblContactPerson", "Contact Person", 3800, 3570, 1500, 255, j},
        {Kind::TextBox, "txtContactPerson", "", 5300, 3540, 2700, 315, j},
        {Kind::Label, "lblInvoice", "Invoice Number", 8100, 3570, 1500, 255, j},
        {Kind::TextBox, "txtInvoice", "", 9660, 3540, 1290, 315, j},
        {Kind::Label, "lblEnhanceTitle", "Enhancement Description", 180, 3960, 2400, 255, j},
        {Kind::TextBox, "txtEnhanceTitle", "", 2640, 3930, 8310, 315, j},
        {Kind::Label, "lblUOM", "UOM", 180, 4350, 1700, 255, j},
        {Kind::ComboBox, "cboUOM", "", 1900, 4320, 1700, 315, j},
        {Kind::Label, "lblQty", "Quantity", 3800, 4350, 1500, 255, j},
        {Kind::TextBox, "txtQty", "", 5300, 4320, 1300, 315, j, -1, AlignRight},
        {Kind::Label, "lblUnitRate", "Unit Rate", 7150, 4350, 1500, 255, j},
        {Kind::TextBox, "txtUnitRate", "", 8650, 4320, 1300, 315, j, -1, AlignRight},
        {Kind::Label, "lblAmount", "Amount", 180, 4740, 1700, 255, j},
        {Kind::TextBox, "txtAmount", "", 1900, 4710, 1700, 315, j, -1, Locked | AlignRight},
        {Kind::Label, "lblCustomStatus", "Status", 3800, 4740, 1500, 255, j},
        {Kind::TextBox, "txtCustomStatus", "", 5300, 4710, 1300, 315, j, -1, Locked},
        {Kind::Label, "lblDeveloper", "Developer", 7150, 4740, 1500, 255, j},
        {Kind::TextBox, "txtDeveloper", "", 8650, 4710, 2300, 315, j},
        {Kind::Label, "lblFileLink", "Document Link", 180, 5130, 1700, 255, j},
        {Kind::ComboBox, "cboFileLink", "", 1900, 5100, 8600, 315, j},
        {Kind::CommandButton, "cmdOpenFile", "...", 10560, 5100, 390, 315, j},
        {Kind::Label, "lblCoustomRemark", "Remark", 180, 5520, 1700, 255, j},
        {Kind::TextBox, "txtCoustomRemark", "", 1900, 5490, 9050, 1450, j, -1, MultiLine | ScrollVertical},
    });
    tabOption_ = ctl<TabStrip>(this, "tabOption");
    Grid_ = ctl<FlexGrid>(this, "Grid");
    grdProcedure_ = ctl<FlexGrid>(this, "grdProcedure");
    grdCommon_ = ctl<FlexGrid>(this, "grdCommon");
    grdCustom_ = ctl<FlexGrid>(this, "grdCustom");
    txtProcedure_ = ctl<TextBox>(this, "txtProcedure");
    cboType_ = ctl<ComboBox>(this, "cboType");
    dtpDate_ = ctl<DTPicker>(this, "dtpDate");
    // The key is held by reference to the constants above, so tab and comparison cannot drift
    // apart. The customisation tab is missing here because loadScreen adds it under a condition.
    const struct {
        const QString& key;
        const char* caption;
        const char* tip;
    } tabs[] = {{kList, "Enhancements", "List of Enhancements"},
                {kDetail, "Enhance Details", "Detail of Selected Enhancement"},
                {kProcedure, "Procedures", "List of Stored Procedures"},
                {kFunction, "Functions", "List of Functions"},
                {kSysUpdate, "System Update", "System Update History"}};
    for (const auto& tab : tabs)
        tabOption_->Tabs().Add(0, tab.key, QLatin1String(tab.caption))->setToolTipText(QLatin1String(tab.tip));
    // Limits typing to these lengths in characters; boxes that are not listed get no limit here.
    const struct {
        const char* box;
        int length;
    } limits[] = {{"txtEnhanceSummary", 80}, {"txtVBprocedure", 100}, {"txtStoredProcedure", 100},
                  {"txtOrderNo", 50},        {"txtVBVersion", 50},    {"txtSPVersion", 50},
                  {"txtUpdateRemark", 512},  {"txtContactPerson", 50}, {"txtEnhanceTitle", 255},
                  {"txtCoustomRemark", 500}};
    for (const auto& limit : limits)
        ctl<TextBox>(this, QLatin1String(limit.box))->setMaxLength(limit.length);

    connect(tabOption_, &TabStrip::Click, this, &frmEnhancement::tabOption_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmEnhancement::Grid_Click);
    connect(grdProcedure_, &FlexGrid::Click, this, &frmEnhancement::grdProcedure_Click);
    connect(grdCommon_, &FlexGrid::Click, this, &frmEnhancement::grdCommon_Click);
    connect(grdCustom_, &FlexGrid::Click, this, &frmEnhancement::grdCustom_Click);
    // The index is captured by value, so each button opens the calendar for the date box with its
    // own number.
    for (int i = 0; i < 4; ++i)
        connect(ctl<CommandButton>(this, QStringLiteral("cmdDate"), i), &CommandButton::Click, this,
                [this, i] { cmdDate_Click(i); });
    connect(ctl<ComboBox>(this, "cboClient"), &ComboBox::DropDown, this, &frmEnhancement::cboClient_DropDown);
    connect(ctl<ComboBox>(this, "cboFileLink"), &ComboBox::DropDown, this, &frmEnhancement::cboFileLink_DropDown);
    connect(ctl<CommandButton>(this, "cmdOpenFile"), &CommandButton::Click, this, &frmEnhancement::cmdOpenFile_Click);
    // The amount follows each change of quantity or rate, since its own box is locked.
    for (const char* box : {"txtQty", "txtUnitRate"})
        connect(ctl<TextBox>(this, QLatin1String(box)), &TextBox::Change, this, &frmEnhancement::Show_Amount);
}

// The order of the steps counts. Titles are set before rows are loaded, the database version is
// read before cmdClear writes it into its box, and tabOption_Click sets tabKey_ before cmdClear
// branches on it.
void frmEnhancement::loadScreen()
{
    Set_Grid_Titles();
    Load_Enhancement_List();
    dbVersion_ = Get_System_Config_Value(QStringLiteral("CURRENT_ZEV_VERSION"), QString()).toString();
    tabOption_Click();
    const QString customisation = customisationDatabase();
    // The tab needs the one user id, a configured database and a login to that very database. The
    // login's database name is put in capitals before comparing and the setting is not, so the
    // setting must be kept in capitals.
    if (user() == u"TORVEKA1" && !customisation.isEmpty() && g_oLogin
        && g_oLogin->Database_Name().toUpper() == customisation)
        tabOption_->Tabs().Add(tabOption_->Tabs().Count() + 1, kCustom, QStringLiteral("Customisation"));
    Load_UOM_Combo(ctl<ComboBox>(this, "cboUOM"));
    // Get_Enhancement looks for a record's modify_type among these entries, and the chosen text
    // goes back in the save, so the wording is data and not just a label.
    for (const char* type : {"ENHANCEMENT", "PATCH", "SYSTEM"})
        cboType_->AddItem(QLatin1String(type));
    cboType_->setListIndex(0);
    cmdClear();
}

// Runs the tab's own set-up again on each activation, which declares its tool bar letters anew and
// reloads the list on the procedure, system update and customisation tabs.
void frmEnhancement::Form_Activate()
{
    Screen::Form_Activate();
    tabOption_Click();
}

// The single place where this screen sets the tool bar, so that the form name and caption are the
// same for each tab and only the letters differ.
void frmEnhancement::declare(const QString& letters)
{
    Set_Tool_Bar(QStringLiteral("frmEnhancement"), Caption(), letters);
}

// The titles of the system update grid are not set here but in tabOption_Click, each time that tab
// is opened.
void frmEnhancement::Set_Grid_Titles()
{
    Load_Grid_Title(QStringLiteral("ENHANCEMENT"), 1, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("ENHANCEMENTPROC"), 0, *grdProcedure_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("ENHANCEMENTCUSTOM"), 0, *grdCustom_, nullptr, QString());
}

// Switches the screen to the chosen tab: stores its key, shows its frame, declares its letters and
// loads what it lists. The enhancement list is not reloaded here; it is loaded with the screen and
// after a save.
void frmEnhancement::tabOption_Click()
{
    const Tab* tab = tabOption_->SelectedItem();
    // With no tab selected the screen falls back to the list, so tabKey_ holds a key that the code
    // below knows.
    tabKey_ = tab ? tab->Key() : kList;
    Grid_->setVisible(tabKey_ == kList);
    ctl<Frame>(this, "fraDetail")->setVisible(tabKey_ == kDetail);
    // Procedures and functions share one frame, grid and note box; only the kind asked of the
    // server differs.
    ctl<Frame>(this, "fraProcedure")->setVisible(tabKey_ == kProcedure || tabKey_ == kFunction);
    ctl<Frame>(this, "fraCustom")->setVisible(tabKey_ == kCustom);
    // Hidden for each tab first and shown again below for the system updates, once their grid has
    // its titles.
    ctl<Frame>(this, "fraCommon")->setVisible(false);
    // Lets the change of frames be painted before the database calls below hold up the screen.
    vb::DoEvents();
    if (tabKey_ == kList) {
        declare(QStringLiteral("PV"));
    } else if (tabKey_ == kDetail) {
        declare(QStringLiteral("CPVS"));
    } else if (tabKey_ == kProcedure || tabKey_ == kFunction) {
        // The list is loaded under the key stored above, and loading it also fetches the first
        // note through cmdGet, which needs that key.
        Load_Procedure_List(tabKey_ == kProcedure ? QStringLiteral("P") : QStringLiteral("FN"));
        declare(QStringLiteral("PVS"));
    } else if (tabKey_ == kCustom) {
        // Print and Preview are offered but have no report on this tab.
        declare(QStringLiteral("CDPVS"));
        Load_Custom_Job_List();
    } else if (tabKey_ == kSysUpdate) {
        Load_Grid_Title(QStringLiteral("ENHANCEMENTSYS"), 3, *grdCommon_, nullptr, QString());
        ctl<Frame>(this, "fraCommon")->setVisible(true);
        declare(QStringLiteral("CPVS"));
        Load_System_Update_List();
    }
}

// The function keys reach every member whatever letters the tab declared: F6 clears the
// detail from the list and F7 gets a typed reference on the detail tab, though their
// buttons stay unmarked there. An enabled button is all a key needs.
void frmEnhancement::Form_KeyUp(int& KeyCode, int Shift)
{
    // Each member name serves twice: as the name of the tool bar button to look up and as the
    // method to call on this screen. It must therefore be spelled exactly like both.
    static const std::pair<int, const char*> kKeys[] = {
        {controls::vbKeyF6, "cmdClear"},   {controls::vbKeyF7, "cmdGet"},    {controls::vbKeyF8, "cmdSave"},
        {controls::vbKeyF9, "cmdDelete"},  {controls::vbKeyF10, "cmdPrint"}, {controls::vbKeyF11, "cmdPreview"},
    };
    for (const auto& [key, member] : kKeys) {
        if (KeyCode != key)
            continue;
        const QString name = QString::fromLatin1(member);
        QWidget* button = mainWindowChild(name);
        // Takes only the keys whose command the tab did not declare. A declared command is left to
        // the base class below, so it does not run twice for one key press.
        if (!framework::toolCommandAllowed(name) && button && controls::enabled(button)
            && framework::activeForm() == this) {
            // Cleared before the member runs, so the key counts as used for whoever reads KeyCode
            // afterwards.
            KeyCode = 0;
            // A direct call by name: the member has finished when this returns. Qt finds it only
            // if it is declared as a slot or invokable.
            QMetaObject::invokeMethod(this, member, Qt::DirectConnection);
            return;
        }
    }
    // Reached by other keys, by declared commands, and when the button is missing or disabled or
    // another form is active.
    Screen::Form_KeyUp(KeyCode, Shift);
}

// The list clears the enhancement boxes too, although they are shown on the detail tab, so a new
// record can be begun from either. The procedure tabs have nothing to clear.
void frmEnhancement::cmdClear()
{
    if (tabKey_ == kList || tabKey_ == kDetail)
        Clear_Enhancement();
    else if (tabKey_ == kSysUpdate)
        Clear_System_Update();
    else if (tabKey_ == kCustom)
        Clear_Custom_Job();
}

// Fetches by the key in the box or Tag. The other tabs fetch their records from the click in the
// list instead.
void frmEnhancement::cmdGet()
{
    if (tabKey_ == kDetail)
        Get_Enhancement();
    else if (tabKey_ == kProcedure || tabKey_ == kFunction)
        Get_Procedure_Notes();
}

// The enhancement list itself saves nothing; a record must be open on the detail tab.
void frmEnhancement::cmdSave()
{
    if (tabKey_ == kDetail)
        Save_Enhancement();
    else if (tabKey_ == kProcedure || tabKey_ == kFunction)
        Save_Procedure_Notes();
    else if (tabKey_ == kSysUpdate)
        Save_System_Update();
    else if (tabKey_ == kCustom)
        Save_Custom_Job();
}

// Customisation jobs are the only records this screen deletes. On other tabs the command, which F9
// can still reach, does nothing.
void frmEnhancement::cmdDelete()
{
    if (tabKey_ == kCustom)
        Delete_Custom_Job();
}

// The procedure tabs print the enhancement report as well, since only the system updates and the
// customisation jobs are told apart here.
void frmEnhancement::cmdPrint()
{
    if (tabKey_ == kSysUpdate)
        Print_System_Update_Report(false);
    else if (tabKey_ != kCustom)
        Print_Enhancement_Report(false);
}

void frmEnhancement::cmdPreview()
{
    if (tabKey_ == kSysUpdate)
        Print_System_Update_Report(true);
    else if (tabKey_ != kCustom)
        Print_Enhancement_Report(true);
}

// ---- the enhancements -------------------------------------------------------------------

void frmEnhancement::Load_Enhancement_List()
{
    // Keeps the title row and drops the rest before loading. Called without a reference, the
    // procedure supplies the list; Get_Enhancement calls the same one with a reference for a
    // single record.
    Grid_->setRows(1);
    Load_Grid(*Grid_, QStringLiteral("enhancement_history_get "));
}

void frmEnhancement::Grid_Click()
{
    // Row 0 holds the titles, so fewer than two rows means there is nothing to select.
    if (Grid_->Rows() < 2)
        return;
    gridRow_ = Grid_Select_Row(gridRow_, *Grid_);
    // A click that leaves the grid on the title row counts as the first record: row 0 becomes 1,
    // while row 5 stays 5.
    const int row = Grid_->Row() >= 1 ? Grid_->Row() : 1;
    // Column 0 must hold the reference. Putting it in the box first lets a click and a typed
    // reference use the same Get_Enhancement.
    ctl<TextBox>(this, "txtEnhanceRef")->setText(Grid_->TextMatrix(row, 0));
    Get_Enhancement();
}

// Fills the detail boxes from the record whose reference stands in txtEnhanceRef. If there is no
// such record, the method returns before touching a box, so typed text stays.
void frmEnhancement::Get_Enhancement()
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Call_Text(QStringLiteral("enhancement_history_get"),
                             c(ctl<TextBox>(this, "txtEnhanceRef")->Text())));
    if (!rs || rs->RecordCount() == 0)
        return;
    for (const auto& box : kEnhancementBoxes)
        ctl<TextBox>(this, QLatin1String(box.box))->setText(rs->Text(QLatin1String(box.column)));
    const QVariant date = rs->Fields(QStringLiteral("enhance_date"));
    // A missing date empties the picker instead of showing a made-up day, and toDate drops any
    // time of day.
    dtpDate_->setValue(date.isNull() ? QVariant() : QVariant(date.toDate()));
    // A type that is not among the entries leaves the combo without a choice, so the type of the
    // record shown before does not linger.
    if (!Find_In_List(rs->Text(QStringLiteral("modify_type")).trimmed(), cboType_))
        cboType_->setListIndex(-1);
    rs->Close();
}

// Prepares a new enhancement: text and reference are emptied, while date, release, build and
// database version are preset to the current ones, so that a new record is tied to the running
// program.
void frmEnhancement::Clear_Enhancement()
{
    for (const char* box : {"txtEnhanceRef", "txtEnhanceSummary", "txtForm", "txtVBprocedure", "txtStoredProcedure",
                            "txtRequestor", "txtContact", "txtGenDescr", "txtSystemChange"})
        ctl<TextBox>(this, QLatin1String(box))->setText(QString());
    dtpDate_->setValue(platform::now().date());
    ctl<TextBox>(this, "txtVersion")->setText(g_sRelease);
    ctl<TextBox>(this, "txtBuild")->setText(revision());
    ctl<TextBox>(this, "txtDBversion")->setText(dbVersion_);
}

// Saves the detail boxes in one call and takes the record's reference from the answer. The
// arguments go by position: user, reference, date, the eleven texts from summary to system change,
// and the type last. A box added to the screen needs a matching place in the procedure.
void frmEnhancement::Save_Enhancement()
{
    auto text = [this](const char* box) { return c(ctl<TextBox>(this, QLatin1String(box))->Text()); };
    const QString call = Call_Text(QStringLiteral("enhancement_history_update"), c(user())) + QStringLiteral(", ")
        + text("txtEnhanceRef") + QStringLiteral(", ") + Sql_Value(dtpDate_->Value(), QStringLiteral("DATE"))
        + QStringLiteral(", ") + text("txtEnhanceSummary") + QStringLiteral(", ") + text("txtForm")
        + QStringLiteral(", ") + text("txtVBprocedure") + QStringLiteral(", ") + text("txtStoredProcedure")
        + QStringLiteral(", ") + text("txtVersion") + QStringLiteral(", ") + text("txtBuild") + QStringLiteral(", ")
        + text("txtDBversion") + QStringLiteral(", ") + text("txtRequestor") + QStringLiteral(", ")
        + text("txtContact") + QStringLiteral(", ") + text("txtGenDescr") + QStringLiteral(", ")
        + text("txtSystemChange") + QStringLiteral(", ") + c(cboType_->Text());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->RecordCount() == 0)
        return;
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    // A negative status is a refusal. The message is shown and the boxes keep what was typed, so
    // the user can correct it and save again.
    if (status < 0) {
        Show_Message(rs->Text(QStringLiteral("sqlmsg")), rs->Text(QStringLiteral("sqlmsg2")), platform::vbCritical);
        return;
    }
    // Written back so that the next save sends this reference, also when the box was empty before
    // the first save.
    ctl<TextBox>(this, "txtEnhanceRef")->setText(rs->Text(QStringLiteral("enhance_ref")));
    rs->Close();
    Load_Enhancement_List();
}

// Prints the record whose reference is in the detail box, or the whole list if the box is empty.
// The parameters go by number, with the user first.
void frmEnhancement::Print_Enhancement_Report(bool preview)
{
    if (Grid_->Rows() < 2)
        return;
    QString first = vb::Trim(ctl<TextBox>(this, "txtEnhanceRef")->Text());
    // One reference serves as both ends of the range. With an empty box the ends are the first and
    // last rows, for example 1 and 40 in a grid of 41 rows, so the range follows the order of the
    // list.
    QString last = first;
    if (first.isEmpty()) {
        first = Grid_->TextMatrix(1, 0);
        last = Grid_->TextMatrix(Grid_->Rows() - 1, 0);
    }
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(QStringLiteral("Enhancement Reports.rpt"));
    runner->Parm_List(1, user());
    runner->Parm_List(2, first);
    runner->Parm_List(3, last);
    runner->Parm_List(4, QStringLiteral("Y"));
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

// ---- the notes on procedures ---------------------------------------------------------------

void frmEnhancement::Load_Procedure_List(const QString& kind)
{
    // A note typed and not saved is not replaced by a reload.
    if (txtProcedure_->Text() != noteShown_)
        return;
    // Reached only when the note box still holds what was last loaded or saved; otherwise the list
    // and its selection stay as they were, so the typed note remains beside its own procedure.
    grdProcedure_->setRows(1);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Call_Text(QStringLiteral("stored_procedure_get"), c(kind)) + QStringLiteral(", ") + c(QStringLiteral("A")));
    if (!rs || rs->RecordCount() == 0)
        return;
    framework::WaitCursor busy;
    // Rows() before the addition is the number of the new row: with only the title row present it
    // is 1, so the first name gets 1. The tab character separates the columns, which puts the name
    // in column 1.
    for (; !rs->Eof(); rs->MoveNext())
        grdProcedure_->AddItem(QString::number(grdProcedure_->Rows()) + u'\t' + rs->Text(QStringLiteral("Name")));
    rs->Close();
    // A FlexGrid must keep at least one row that is not fixed, so the title row is fixed only once
    // there are names below it.
    grdProcedure_->setFixedRows(grdProcedure_->Rows() > 1 ? 1 : 0);
    grdProcedure_->setRow(1);
    // Selecting a row in code is followed by the click handler, so the first procedure's note is
    // loaded and the box never stands without a matching name.
    grdProcedure_Click();
}

// Stores the name of the chosen procedure in the Tag of the note box, from which both fetching and
// saving read it, and then fetches the note.
void frmEnhancement::grdProcedure_Click()
{
    if (grdProcedure_->Rows() < 2)
        return;
    procedureRow_ = Grid_Select_Row(procedureRow_, *grdProcedure_);
    const int row = grdProcedure_->Row() >= 1 ? grdProcedure_->Row() : 1;
    controls::setTag(txtProcedure_, grdProcedure_->TextMatrix(row, 1));
    cmdGet();
}

// Joins the note from its stored pieces in the order in which the server answers them. No rows
// give an empty note.
void frmEnhancement::Get_Procedure_Notes()
{
    txtProcedure_->setText(QString());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Call_Text(QStringLiteral("procedure_detail_get"), c(controls::tag(txtProcedure_))));
    QString note;
    for (; rs && !rs->Eof(); rs->MoveNext())
        note += rs->Text(QStringLiteral("descr"));
    txtProcedure_->setText(note);
    // Read back from the box and not taken from the variable: should the control alter the text,
    // for example its line ends, an untouched note must not look edited to Load_Procedure_List.
    noteShown_ = txtProcedure_->Text();
}

// Checks the length, asks before an empty note is stored, and then sends the note in numbered
// pieces under the name in the Tag. Nothing is sent when a check stops the save.
void frmEnhancement::Save_Procedure_Notes()
{
    const QString note = txtProcedure_->Text();
    // The limit itself is already too long; the longest accepted note has one character less.
    if (note.size() >= kNoteLimit) {
        Show_Message(QStringLiteral("The note is too long: it must be shorter than %1 characters.").arg(kNoteLimit),
                     QStringLiteral("It has %1.").arg(note.size()), platform::vbExclamation);
        return;
    }
    // A note of blanks only counts as a deletion. The second button, No, is the default, so
    // pressing Enter does not delete.
    if (vb::Trim(note).isEmpty()
        && platform::ui().msgBox(Translate(QStringLiteral("Delete detail?")),
                                 platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle)
            == platform::vbNo)
        return;
    // A note of 4500 characters gives 3 pieces of 2000, 2000 and 500. One of exactly 4000 also
    // gives 3, the last of them empty, and an empty note gives one empty piece, so at least one
    // command is sent.
    const int pieces = int(note.size() / kNotePiece) + 1;
    // Pieces are numbered from 1 while positions count from 0, hence n - 1: piece 2 starts at
    // character 2000.
    for (int n = 1; n <= pieces; ++n)
        Execute_Command(Call_Text(QStringLiteral("procedure_detail_update"), c(user())) + QStringLiteral(", ")
                        + c(controls::tag(txtProcedure_)) + QStringLiteral(", ") + QString::number(n) + QStringLiteral(", ")
                        + c(note.mid((n - 1) * kNotePiece, kNotePiece)));
    // From now on the stored text is the one to compare with, so a later change of tab may reload
    // the list.
    noteShown_ = note;
}

// ---- the system updates --------------------------------------------------------------------

void frmEnhancement::Load_System_Update_List()
{
    // Without an order number the procedure supplies the list; grdCommon_Click asks the same one
    // for a single update.
    grdCommon_->setRows(1);
    Load_Grid(*grdCommon_, QStringLiteral("system_update_history_get "));
}

// Shows the clicked system update in the boxes below the list. The row's reference goes into
// txtOrderNo first, and the rest comes from a separate fetch, so the reference is shown even when
// no record is answered.
void frmEnhancement::grdCommon_Click()
{
    if (grdCommon_->Rows() < 2)
        return;
    commonRow_ = Grid_Select_Row(commonRow_, *grdCommon_);
    // The row is marked on whichever tab is current, but the boxes belong to the system updates
    // and are filled only there.
    if (tabKey_ != kSysUpdate)
        return;
    const int row = grdCommon_->Row() >= 1 ? grdCommon_->Row() : 1;
    ctl<TextBox>(this, "txtOrderNo")->setText(grdCommon_->TextMatrix(row, 0));
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Call_Text(QStringLiteral("system_update_history_get"), c(grdCommon_->TextMatrix(row, 0))));
    if (!rs || rs->RecordCount() == 0)
        return;
    const QVariant updated = rs->Fields(QStringLiteral("Last_Update"));
    ctl<TextBox>(this, "txtUpdated")->setText(updated.isNull() ? QString() : vb::Format(updated, g_sDateTimeFormat));
    ctl<TextBox>(this, "txtVBVersion")->setText(rs->Text(QStringLiteral("vb_version")));
    ctl<TextBox>(this, "txtSPVersion")->setText(rs->Text(QStringLiteral("sp_version")));
    ctl<TextBox>(this, "txtUpdateRemark")->setText(rs->Text(QStringLiteral("Remark")));
    rs->Close();
}

// Empties the update's boxes and shows today as its date. That box is locked and
// Save_System_Update does not send it, so the date here is for display.
void frmEnhancement::Clear_System_Update()
{
    for (const char* box : {"txtOrderNo", "txtVBVersion", "txtSPVersion", "txtUpdateRemark"})
        ctl<TextBox>(this, QLatin1String(box))->setText(QString());
    ctl<TextBox>(this, "txtUpdated")->setText(vb::Format(platform::now().date(), QStringLiteral("Short Date")));
}

void frmEnhancement::Save_System_Update()
{
    auto text = [this](const char* box) { return c(ctl<TextBox>(this, QLatin1String(box))->Text()); };
    // Here the user is the last argument, not the first as in the enhancement and job saves; the
    // procedure takes its arguments by position.
    Execute_Update(Call_Text(QStringLiteral("system_update_history_update"), text("txtOrderNo")) + QStringLiteral(", ")
                       + text("txtVBVersion") + QStringLiteral(", ") + text("txtSPVersion") + QStringLiteral(", ")
                       + text("txtUpdateRemark") + QStringLiteral(", ") + c(user()),
                   false);
    Load_System_Update_List();
}

// Prints the whole list, from the reference in its first row to that in its last, whichever row is
// selected. The user is parameter 3 here, whereas the enhancement report takes it as parameter 1.
void frmEnhancement::Print_System_Update_Report(bool preview)
{
    if (grdCommon_->Rows() < 2)
        return;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(QStringLiteral("System Update Reports.rpt"));
    runner->Parm_List(1, grdCommon_->TextMatrix(1, 0));
    runner->Parm_List(2, grdCommon_->TextMatrix(grdCommon_->Rows() - 1, 0));
    runner->Parm_List(3, user());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

// ---- the customisation jobs ----------------------------------------------------------------

void frmEnhancement::Load_Custom_Job_List()
{
    // Loads the jobs without a reference, which supplies the list, and then rewrites the amounts
    // for reading.
    grdCustom_->setRows(1);
    Load_Grid(*grdCustom_, QStringLiteral("enhance_client_master_get "));
    // The list's amount column (ref_no, ref_date, client, title, amount, status) as money.
    constexpr int kAmountColumn = 4;
    // Starts below the title row. The test on the columns leaves the grid alone if its layout has
    // four columns or fewer, since column 4 is then missing.
    for (int row = 1; row < grdCustom_->Rows() && kAmountColumn < grdCustom_->Cols(); ++row)
        grdCustom_->setTextMatrix(row, kAmountColumn, Money_Text(grdCustom_->TextMatrix(row, kAmountColumn)));
}

// Fills the job boxes from the record of the clicked row, found by the reference in column 0. The
// amount is not read from the record but worked out again from quantity and rate.
void frmEnhancement::grdCustom_Click()
{
    if (grdCustom_->Rows() < 2)
        return;
    customRow_ = Grid_Select_Row(customRow_, *grdCustom_);
    const int row = grdCustom_->Row() >= 1 ? grdCustom_->Row() : 1;
    ctl<TextBox>(this, "txtRefNo")->setText(grdCustom_->TextMatrix(row, 0));
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Call_Text(QStringLiteral("enhance_client_master_get"), c(grdCustom_->TextMatrix(row, 0))));
    if (!rs || rs->RecordCount() == 0)
        return;
    // The four boxes share one name and differ by index, so the loop relies on kJobDates having
    // the same order. A missing date gives an empty box.
    for (int i = 0; i < 4; ++i) {
        const QVariant date = rs->Fields(QLatin1String(kJobDates[i]));
        ctl<TextBox>(this, QStringLiteral("txtDate"), i)
            ->setText(date.isNull() ? QString() : vb::Format(date.toDate(), QStringLiteral("Short Date")));
    }
    for (const auto& box : kJobBoxes)
        ctl<TextBox>(this, QLatin1String(box.box))->setText(rs->Text(QLatin1String(box.column)));
    ctl<ComboBox>(this, "cboClient")->setText(rs->Text(QStringLiteral("Client")));
    ctl<ComboBox>(this, "cboUOM")->setText(rs->Text(QStringLiteral("UOM")));
    ctl<ComboBox>(this, "cboFileLink")->setText(rs->Text(QStringLiteral("file_link")));
    rs->Close();
    // Comes last, when both quantity and rate are those of this job; the change events in between
    // could combine a new quantity with an old rate.
    Show_Amount();
}

// Multiplies quantity by unit rate and shows the product as money: 12 at 85.5 makes 1026. The
// result goes only into the locked box, from which Save_Custom_Job reads it.
void frmEnhancement::Show_Amount()
{
    QString qty = ctl<TextBox>(this, "txtQty")->Text();
    QString rate = ctl<TextBox>(this, "txtUnitRate")->Text();
    const double amount = To_Double(qty) * To_Double(rate);
    ctl<TextBox>(this, "txtAmount")->setText(Money_Text(amount));
}

void frmEnhancement::cmdDate_Click(int index)
{
    auto* box = ctl<TextBox>(this, QStringLiteral("txtDate"), index);
    auto* button = ctl<CommandButton>(this, QStringLiteral("cmdDate"), index);
    auto* frame = ctl<Frame>(this, "fraCustom");
    // The button's position counts from its frame, so the frame's own is added to place the
    // calendar on the screen. The scale factor is then taken out: a sum of 300 at a scale of 1.5
    // gives 300 * 15 / 1.5 = 3000.
    const double left = (frame->x() + button->x()) * 15.0 / g_dScaleX;
    const double top = (frame->y() + button->y()) * 15.0 / g_dScaleY;
    Popup_Date(box->Text(), box, {left, top});
}

// Opens the look-up in place of a drop-down list and then fetches the contact person of the chosen
// client, replacing what stood in that box. An empty client leaves the contact person untouched.
void frmEnhancement::cboClient_DropDown()
{
    // The screen's own client look-up: a choice changes neither the session's current
    // client nor anything else, and Cancel leaves the box empty.
    auto* client = ctl<ComboBox>(this, "cboClient");
    Popup_Help_List(QStringLiteral("CLIENT"), client, client->Text(), QString(), QString());
    if (!vb::Trim(client->Text()).isEmpty())
        ctl<TextBox>(this, "txtContactPerson")
            ->setText(Get_Client_Field(client->Text(), QStringLiteral("contact_person")));
}

// Opening the combo shows a file dialog instead of a list. Cancelling gives an empty name, and the
// link already in the box is kept.
void frmEnhancement::cboFileLink_DropDown()
{
    platform::FileDialogRequest request;
    request.title = Translate(QStringLiteral("Document Link"));
    request.filter = QStringLiteral("All Files (*)");
    const QString chosen = platform::ui().openFileName(request);
    if (!chosen.isEmpty())
        ctl<ComboBox>(this, "cboFileLink")->setText(chosen);
}

void frmEnhancement::cmdOpenFile_Click()
{
    // Blanks alone count as no link, so the button then does nothing.
    const QString link = vb::Trim(ctl<ComboBox>(this, "cboFileLink")->Text());
    if (!link.isEmpty())
        Open_Attachment(link);
}

// Prepares a new job with an empty reference. Only the reference date, index 0, is preset to
// today; approval, delivery and invoice still lie ahead, which is why the loop starts at 1.
void frmEnhancement::Clear_Custom_Job()
{
    ctl<TextBox>(this, "txtRefNo")->setText(QString());
    ctl<TextBox>(this, QStringLiteral("txtDate"), 0)->setText(vb::Format(platform::now().date(), QStringLiteral("Short Date")));
    for (int i = 1; i < 4; ++i)
        ctl<TextBox>(this, QStringLiteral("txtDate"), i)->setText(QString());
    for (const char* box : {"txtClientRef", "txtContactPerson", "txtEnhanceTitle", "txtInvoice", "txtQty",
                            "txtUnitRate", "txtAmount", "txtDeveloper", "txtCoustomRemark"})
        ctl<TextBox>(this, QLatin1String(box))->setText(QString());
    for (const char* combo : {"cboClient", "cboUOM", "cboFileLink"})
        ctl<ComboBox>(this, QLatin1String(combo))->setText(QString());
}

// Sends the job in one positional call: user, reference, the four dates by index, then the client
// and the remaining boxes, with the developer last. The status is not sent; it comes back with the
// answer.
void frmEnhancement::Save_Custom_Job()
{
    auto text = [this](const char* box) { return c(ctl<TextBox>(this, QLatin1String(box))->Text()); };
    auto combo = [this](const char* box) { return c(ctl<ComboBox>(this, QLatin1String(box))->Text()); };
    // Quantity, rate and amount go out as type N, unlike the text boxes, which go out as C.
    auto number = [this](const char* box) {
        return Sql_Value(ctl<TextBox>(this, QLatin1String(box))->Text(), QStringLiteral("N"));
    };
    QString call = Call_Text(QStringLiteral("enhance_client_master_update"), c(user())) + QStringLiteral(", ") + text("txtRefNo");
    for (int i = 0; i < 4; ++i)
        call += QStringLiteral(", ")
            + Sql_Value(ctl<TextBox>(this, QStringLiteral("txtDate"), i)->Text(), QStringLiteral("DATE"));
    call += QStringLiteral(", ") + combo("cboClient") + QStringLiteral(", ") + text("txtClientRef")
        + QStringLiteral(", ") + text("txtContactPerson") + QStringLiteral(", ") + text("txtEnhanceTitle")
        + QStringLiteral(", ") + text("txtInvoice") + QStringLiteral(", ") + combo("cboUOM") + QStringLiteral(", ")
        + number("txtQty") + QStringLiteral(", ") + number("txtUnitRate") + QStringLiteral(", ")
        + number("txtAmount") + QStringLiteral(", ") + combo("cboFileLink") + QStringLiteral(", ")
        + text("txtCoustomRemark") + QStringLiteral(", ") + text("txtDeveloper");
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->RecordCount() == 0)
        return;
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    // Status and messages are copied out before the recordset is closed, because they are needed
    // after the list has been reloaded.
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    // Only an accepted save changes the boxes. The reference from the answer is kept so that the
    // next save sends it, and a refusal leaves the boxes as typed.
    if (status >= 0) {
        ctl<TextBox>(this, "txtRefNo")->setText(rs->Text(QStringLiteral("ref_no")));
        ctl<TextBox>(this, "txtCustomStatus")->setText(rs->Text(QStringLiteral("Status")));
    }
    rs->Close();
    Load_Custom_Job_List();
    // The list is reloaded first, so it is up to date while the message stands. Unlike
    // Save_Enhancement, this reports success as well as refusal; the sign of the status picks the
    // icon.
    Show_Message(message, detail, status < 0 ? platform::vbCritical : platform::vbInformation);
}

// Deletes the job whose reference is in the box and shows the server's answer, whether it agreed
// or refused. The list is reloaded in both cases.
void frmEnhancement::Delete_Custom_Job()
{
    const QString reference = vb::Trim(ctl<TextBox>(this, "txtRefNo")->Text());
    // Without a reference, as after Clear_Custom_Job, there is no stored job to delete, and the
    // server is not called.
    if (reference.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Call_Text(QStringLiteral("enhance_client_master_delete"), c(user()))
                                                         + QStringLiteral(", ") + c(reference));
    if (!rs || rs->RecordCount() == 0)
        return;
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    Load_Custom_Job_List();
    Show_Message(message, detail, status < 0 ? platform::vbCritical : platform::vbInformation);
}
