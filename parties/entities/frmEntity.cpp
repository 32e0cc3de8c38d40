// The company directory screen: the prefix grid and the entity list, the entity record
// with its look-ups, the contact persons, a carrier's waybill settings, and Clear / Get /
// Save / Delete by the tab shown.

#include "parties/entities/frmEntity.h"

#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"

namespace parties {

namespace {

// Builds and runs the company directory form, passing typed values to stored procedures as SQL
// literals made by the two helpers below. The constructor declares the controls and wires their
// events; loading titles the grids and picks the first tab, and activation fills the lists. A
// click on an entity row puts its code in txtEntityCode_, and the record and contact queries then
// read the code from that box. tabKey_, set by tabPage_Click, decides which boxes Clear empties,
// which procedure Save calls and how Delete words its question, so it must be current before any
// of them runs.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The numeric counterpart of C, used for the surcharge and for the waybill range and last number.
QString N(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

// Joins procedure arguments. They are passed by position, without names, so the order of each
// argument list must match its procedure.
const QString kSep = QStringLiteral(", ");
// Keys of the three tabs. tabKey_ holds one of them, or empty text when no tab is selected.
const QString kProfile = QStringLiteral("PROFILE");
const QString kContact = QStringLiteral("CONTACT");
const QString kConfig = QStringLiteral("CONFIG");
// The lowest login level that gets the Configuration tab; below it loadScreen does not add the
// tab.
constexpr long kConfigLevel = 40;

// The interfaces run the export procedure by name: only a plain name may go there.
bool isProcedureName(const QString& name)
{
    // The empty test comes first because front() must not be called on an empty string.
    // Save_Waybill_Parameters lets an empty name through by itself, before it asks here.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    // isLetterOrNumber() also accepts letters outside ASCII, so the limit of 127 is needed to keep
    // out a name such as "é1". "exp_way1" passes, while "1exp", "dbo.exp" and "exp way" are
    // refused.
    for (const QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

} // namespace

// The order matters: connectEvents uses the control pointers that declareForm sets.
frmEntity::frmEntity() : Screen(QStringLiteral("frmEntity"), 11520, 7800)
{
    declareForm();
    connectEvents();
}

// Works in three steps: declares the controls from a table, fetches a pointer to each one the code
// uses, then applies length limits and tool tips. A child's parent frame is named in its row and
// is declared above it. The three page frames share one position, and tabPage_Click shows one at a
// time.
void frmEntity::declareForm()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Frame, "fraCompany", "", 120, 60, 11280, 1035},
        {Kind::Label, "lblEntityCode", "Entity Code", 120, 270, 1200, 255, "fraCompany"},
        {Kind::TextBox, "txtEntityCode", "", 1350, 240, 1800, 315, "fraCompany"},
        {Kind::Label, "lblEAN", "GS1 Company ID", 3250, 270, 2000, 255, "fraCompany"},
        {Kind::TextBox, "txtEANCountry", "", 5300, 240, 550, 315, "fraCompany"},
        {Kind::TextBox, "txtEANCompany", "", 5900, 240, 1000, 315, "fraCompany"},
        {Kind::Label, "lblEntityType", "Entity Type", 7000, 270, 1900, 255, "fraCompany"},
        {Kind::ComboBox, "cboEntityType", "", 8950, 240, 2150, 315, "fraCompany"},
        {Kind::Label, "lblEntityName", "Entity Name", 120, 660, 1200, 255, "fraCompany"},
        {Kind::TextBox, "txtEntityName", "", 1350, 630, 5550, 315, "fraCompany"},
        {Kind::Label, "lblBusinessNo", "Co Regisration #", 7000, 660, 1900, 255, "fraCompany"},
        {Kind::TextBox, "txtBusinessNo", "", 8950, 630, 2150, 315, "fraCompany"},

        {Kind::FlexGrid, "grdPrefix", "", 120, 1200, 800, 6420},
        {Kind::Label, "lblList", "List of Entities", 980, 1200, 3620, 255},
        {Kind::FlexGrid, "Grid", "", 980, 1470, 3620, 6150},
        {Kind::TabStrip, "tabPage", "", 4700, 1200, 6700, 6420},

        {Kind::Frame, "fraAddress", "", 4820, 1620, 6460, 5880},
        {Kind::Label, "lblStreet", "Address", 120, 270, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtStreet", "", 1700, 240, 4550, 315, "fraAddress"},
        {Kind::TextBox, "txtBuilding", "", 1700, 600, 4550, 315, "fraAddress"},
        {Kind::TextBox, "txtStreet3", "", 1700, 960, 4550, 315, "fraAddress"},
        {Kind::TextBox, "txtTown", "", 1700, 1320, 4550, 315, "fraAddress"},
        {Kind::Label, "lblState", "State", 120, 1710, 1500, 255, "fraAddress"},
        {Kind::ComboBox, "cboState", "", 1700, 1680, 1600, 315, "fraAddress"},
        {Kind::Label, "lblCountry", "Country  ", 3450, 1710, 950, 255, "fraAddress"},
        {Kind::ComboBox, "cboCountry", "", 4450, 1680, 1800, 315, "fraAddress"},
        {Kind::Label, "lblPostCode", "Postal Code", 120, 2100, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtPostCode", "", 1700, 2070, 1600, 315, "fraAddress"},
        {Kind::Label, "lblPhone", "Telephone", 120, 2490, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtPhone", "", 1700, 2460, 1450, 315, "fraAddress"},
        {Kind::Label, "lblFax", "Fax Number", 3250, 2490, 1450, 255, "fraAddress"},
        {Kind::TextBox, "txtFax", "", 4750, 2460, 1500, 315, "fraAddress"},
        {Kind::Label, "lblEntityEmail", "Email Address", 120, 2880, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtEntityEmail", "", 1700, 2850, 4550, 315, "fraAddress"},
        {Kind::Label, "lblEntityContact", "Contact Person", 120, 3270, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtEntityContact", "", 1700, 3240, 4550, 315, "fraAddress"},
        {Kind::Label, "lblRemark", "Remarks", 120, 3660, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtRemark", "", 1700, 3630, 4550, 315, "fraAddress"},
        {Kind::Label, "lblSurcharge", "Surcharge (%)", 120, 4050, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtSurcharge", "", 1700, 4020, 1000, 315, "fraAddress"},

        {Kind::Frame, "fraContact", "", 4820, 1620, 6460, 5880, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdContact", "", 120, 240, 6220, 2600, "fraContact"},
        {Kind::Label, "lblContact", "Contact Person", 120, 3030, 1450, 255, "fraContact"},
        {Kind::TextBox, "txtContact", "", 1600, 3000, 1700, 315, "fraContact"},
        {Kind::Label, "lblJobTitle", "Job Title", 3400, 3030, 1250, 255, "fraContact"},
        {Kind::TextBox, "txtJobTitle", "", 4700, 3000, 1640, 315, "fraContact"},
        {Kind::Label, "lblBirthday", "Birthday", 120, 3420, 1450, 255, "fraContact"},
        {Kind::TextBox, "txtBirthday", "", 1600, 3390, 1700, 315, "fraContact"},
        {Kind::Label, "lblEmail", "Email", 3400, 3420, 1250, 255, "fraContact"},
        {Kind::TextBox, "txtEmail", "", 4700, 3390, 1640, 315, "fraContact"},
        {Kind::Label, "lblDID", "DID Number", 120, 3810, 1450, 255, "fraContact"},
        {Kind::TextBox, "txtDID", "", 1600, 3780, 1700, 315, "fraContact"},
        {Kind::Label, "lblSpouse", "Spouse Name", 3400, 3810, 1250, 255, "fraContact"},
        {Kind::TextBox, "txtSpouse", "", 4700, 3780, 1640, 315, "fraContact"},
        {Kind::Label, "lblContactRemark", "Remarks", 120, 4200, 1450, 255, "fraContact"},
        {Kind::TextBox, "txtContactRemark", "", 1600, 4170, 4740, 315, "fraContact"},

        {Kind::Frame, "fraConfig", "Configuration", 4820, 1620, 6460, 5880, QString(), -1, Hidden},
        {Kind::Frame, "fraWaybill", "Waybill (Enabled if CARRIER only)", 120, 300, 6220, 3600, "fraConfig"},
        {Kind::Label, "lblWaybillIDMethod", "ID Method", 120, 330, 1680, 255, "fraWaybill"},
        {Kind::ComboBox, "cboWaybillIDMethod", "", 1800, 300, 1900, 315, "fraWaybill", -1, 0, 2},
        {Kind::Label, "lblWaybillPrefix", "Prefix", 120, 720, 1680, 255, "fraWaybill"},
        {Kind::TextBox, "txtWaybillPrefix", "", 1800, 690, 1900, 315, "fraWaybill"},
        {Kind::Label, "lblWaybillFrom", "Range From", 120, 1110, 1680, 255, "fraWaybill"},
        {Kind::TextBox, "txtWaybillFrom", "", 1800, 1080, 1500, 315, "fraWaybill"},
        {Kind::Label, "lblWaybillTo", "Range To", 3450, 1110, 950, 255, "fraWaybill"},
        {Kind::TextBox, "txtWaybillTo", "", 4450, 1080, 1600, 315, "fraWaybill"},
        {Kind::Label, "lblWaybillLast", "Last Number", 120, 1500, 1680, 255, "fraWaybill"},
        {Kind::TextBox, "txtWaybillLast", "", 1800, 1470, 1500, 315, "fraWaybill"},
        {Kind::Label, "lblWaybillProcedure", "Export Procedure", 120, 1890, 1680, 255, "fraWaybill"},
        {Kind::TextBox, "txtWaybillProcedure", "", 1800, 1860, 4250, 315, "fraWaybill"},
        {Kind::Label, "lblWaybillTemplate", "Waybill Template", 120, 2280, 1680, 255, "fraWaybill"},
        {Kind::TextBox, "txtWaybillTemplate", "", 1800, 2250, 4250, 315, "fraWaybill"},
        {Kind::Label, "lblFTPfolder", "FTP Folder", 120, 2670, 1680, 255, "fraWaybill"},
        {Kind::ComboBox, "cboFTPfolder", "", 1800, 2640, 4250, 315, "fraWaybill"},
        {Kind::Label, "lblFileType", "File Type", 120, 3060, 1680, 255, "fraWaybill"},
        {Kind::TextBox, "txtFileType", "", 1800, 3030, 800, 315, "fraWaybill"},
        {Kind::Label, "lblSeparator", "Separator", 3450, 3060, 950, 255, "fraWaybill"},
        {Kind::TextBox, "txtSeparator", "", 4450, 3030, 400, 315, "fraWaybill"},
    });
    // These helpers find a control by its declared name, so a control renamed in the table above
    // must be renamed in the matching call below.
    auto text = [this](const char* name) { return ctl<TextBox>(this, QString::fromLatin1(name)); };
    auto combo = [this](const char* name) { return ctl<ComboBox>(this, QString::fromLatin1(name)); };
    auto frame = [this](const char* name) { return ctl<Frame>(this, QString::fromLatin1(name)); };
    auto grid = [this](const char* name) { return ctl<FlexGrid>(this, QString::fromLatin1(name)); };
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    fraCompany_ = frame("fraCompany");
    fraAddress_ = frame("fraAddress");
    fraContact_ = frame("fraContact");
    fraConfig_ = frame("fraConfig");
    fraWaybill_ = frame("fraWaybill");
    txtEntityCode_ = text("txtEntityCode");
    txtEANCountry_ = text("txtEANCountry");
    txtEANCompany_ = text("txtEANCompany");
    txtEntityName_ = text("txtEntityName");
    cboEntityType_ = combo("cboEntityType");
    txtBusinessNo_ = text("txtBusinessNo");
    txtStreet_ = text("txtStreet");
    txtBuilding_ = text("txtBuilding");
    txtStreet3_ = text("txtStreet3");
    txtTown_ = text("txtTown");
    cboState_ = combo("cboState");
    cboCountry_ = combo("cboCountry");
    txtPostCode_ = text("txtPostCode");
    txtPhone_ = text("txtPhone");
    txtFax_ = text("txtFax");
    txtEntityEmail_ = text("txtEntityEmail");
    txtEntityContact_ = text("txtEntityContact");
    txtRemark_ = text("txtRemark");
    txtSurcharge_ = text("txtSurcharge");
    cboWaybillIDMethod_ = combo("cboWaybillIDMethod");
    txtWaybillPrefix_ = text("txtWaybillPrefix");
    txtWaybillFrom_ = text("txtWaybillFrom");
    txtWaybillTo_ = text("txtWaybillTo");
    txtWaybillLast_ = text("txtWaybillLast");
    txtWaybillProcedure_ = text("txtWaybillProcedure");
    txtWaybillTemplate_ = text("txtWaybillTemplate");
    cboFTPfolder_ = combo("cboFTPfolder");
    txtFileType_ = text("txtFileType");
    txtSeparator_ = text("txtSeparator");
    txtContact_ = text("txtContact");
    txtJobTitle_ = text("txtJobTitle");
    txtBirthday_ = text("txtBirthday");
    txtEmail_ = text("txtEmail");
    txtDID_ = text("txtDID");
    txtSpouse_ = text("txtSpouse");
    txtContactRemark_ = text("txtContactRemark");
    grdPrefix_ = grid("grdPrefix");
    Grid_ = grid("Grid");
    grdContact_ = grid("grdContact");

    tabPage_->Tabs().Add(1, kProfile, QStringLiteral("Profiles"));
    tabPage_->Tabs().Add(2, kContact, QStringLiteral("Contacts"));

    // A limit of 0 means that no maximum length is set, and a null tip means no tool tip. A box
    // that needs neither has no row here.
    const struct {
        TextBox* box;
        int limit;
        const char* tip;
    } boxes[] = {
        {txtEntityCode_, 20, nullptr}, {txtEANCountry_, 3, "3 Digit Country Code"},
        {txtEANCompany_, 6, "6 digit EAN Code"}, {txtEntityName_, 50, nullptr},
        {txtBusinessNo_, 0, "Company Registration Number"}, {txtStreet_, 50, nullptr},
        {txtBuilding_, 50, nullptr}, {txtStreet3_, 50, "Street 3"}, {txtTown_, 0, "Town / City"},
        {txtPostCode_, 20, "Postal Code / Zip Code"}, {txtPhone_, 20, "Contact Number"}, {txtFax_, 20, nullptr},
        {txtEntityEmail_, 255, nullptr}, {txtEntityContact_, 255, nullptr}, {txtRemark_, 255, nullptr},
        {txtSurcharge_, 10, nullptr}, {txtFileType_, 5, "File type suffix"}, {txtSeparator_, 1, "Data values separator"},
        {txtContact_, 0, "Person To Contact"}, {txtBirthday_, 20, nullptr}, {txtDID_, 20, "Contact Number"},
        {txtSpouse_, 20, nullptr},
    };
    for (const auto& b : boxes) {
        if (b.limit > 0)
            b.box->setMaxLength(b.limit);
        if (b.tip)
            b.box->setToolTipText(QString::fromLatin1(b.tip));
    }
    cboWaybillIDMethod_->setToolTipText(QStringLiteral("Waybill ID Generation Method"));
    fraWaybill_->setToolTipText(QStringLiteral("Waybill Numbering Controls"));
}

void frmEntity::connectEvents()
{
    using namespace controls;
    // Codes are typed in capitals, although cmdGet compares them without regard to case.
    upperCaseTyping(txtEntityCode_);
    connect(tabPage_, &TabStrip::Click, this, &frmEntity::tabPage_Click);
    connect(grdPrefix_, &FlexGrid::Click, this, &frmEntity::grdPrefix_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmEntity::Grid_Click);
    connect(grdContact_, &FlexGrid::Click, this, &frmEntity::grdContact_Click);
    const std::pair<ComboBox*, const char*> parameterBoxes[] = {{cboCountry_, "COUNTRY"},
                                                                {cboEntityType_, "ENTITY_TYPE"}};
    // The lambda outlives this loop, so it captures the box pointer and the group by value. The
    // group points to a string literal, which lives as long as the program.
    for (const auto& [box, group] : parameterBoxes)
        lookUpOnDropDown(box, [box, group] { Parameter_Help(QString::fromLatin1(group), box); });
    // Both texts are read when the list drops down, not when the event is wired, so the look-up
    // gets the country shown at that moment.
    lookUpOnDropDown(cboState_, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboState_, {cboCountry_->Text(), cboState_->Text()});
    });
    lookUpOnDropDown(cboFTPfolder_, [this] { cboFTPfolder_DropDown(); });
}

void frmEntity::loadScreen()
{
    // Enable_Screen, Setup_Screen and Translate_Form run around this in the screen base.
    // The look-up window's ENTITY layout titles its third column Country: the list here
    // shows the type, under a layout of its own.
    Load_Grid_Title(QStringLiteral("ENTITYLIST"), 0, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("ENTITYCONTACT"), 0, *grdContact_, nullptr, QString());
    // Without this tab tabKey_ can never become kConfig, so the configuration branches of
    // tabPage_Click and cmdClear are not reached.
    if (g_oLogin->AccessLvl() >= kConfigLevel) {
        if (controls::Tab* tab = tabPage_->Tabs().Add(0, kConfig, Translate(QStringLiteral("Configuration"))))
            tab->setToolTipText(QStringLiteral("Configuration"));
    }
    // The three entries are filled once, here. Later code only moves the selection and must not
    // call Clear() on this box, or the methods would be gone. The blank first entry stands for no
    // method.
    cboWaybillIDMethod_->Clear();
    for (const char* method : {"", "SEQUENTIAL", "RANDOM"})
        cboWaybillIDMethod_->AddItem(QString::fromLatin1(method));
    cboWaybillIDMethod_->setListIndex(0);
    tabPage_->Tabs().Item(1)->setSelected(true);
    // Called directly so that tabKey_ and the visible frame are set whether or not selecting the
    // tab raises a click.
    tabPage_Click();
}

void frmEntity::Form_Activate()
{
    Screen::Form_Activate();
    // The letters follow the screen, not the tab: the base declares them above.
    Load_Prefix_Grid(*grdPrefix_, QStringLiteral("ENTITY"), QString());
    // Lets waiting events, such as repainting, run before the list query.
    vb::DoEvents();
    // Opens the list at the letter A without a click in the prefix grid.
    Load_Entity_List(QStringLiteral("A"));
}

// ---- the lists ------------------------------------------------------------------------------

void frmEntity::Load_Entity_List(const QString& prefix)
{
    // Taken before the rows are cut, since a grid of one row has no scroll position left to read.
    const int topRow = Grid_->TopRow();
    Grid_->setRows(1);
    // The highlighted row has just been removed, so its remembered number must not reach the next
    // Grid_Select_Row.
    gridRow_ = 0;
    auto rs = ExecuteSQL(QStringLiteral("entity_master_get ") + C(prefix));
    if (!rs)
        return;
    {
        framework::WaitCursor wait;
        for (; !rs->Eof(); rs->MoveNext())
            Grid_->AddItem(rs->Text(QStringLiteral("entity_code")) + u'\t' + rs->Text(QStringLiteral("entity_name"))
                           + u'\t' + rs->Text(QStringLiteral("entity_type")));
    }
    rs->Close();
    // A grid cannot have all its rows fixed, so the title row is fixed only when data follows it.
    // Three entities give Rows() of 4 and one fixed row; none gives Rows() of 1 and no fixed row.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(*Grid_, topRow);
}

// Refills the contact grid for the code now in txtEntityCode_, in the same way as the entity list.
// The old rows go before the code is tested, so a blank code leaves no contacts of an earlier
// entity on show.
void frmEntity::Load_Entity_Contacts()
{
    const int topRow = grdContact_->TopRow();
    grdContact_->setRows(1);
    contactRow_ = 0;
    const QString code = vb::Trim(txtEntityCode_->Text());
    if (code.isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("entity_contact_get ") + C(code));
    if (!rs)
        return;
    // This order sets the grid's columns, and grdContact_Click copies them by position into its
    // boxes. Change both together.
    static const char* const columns[] = {"contact_name", "contact_title", "birthday", "email",
                                          "did",          "spouse_name",   "Remark"};
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        for (const char* column : columns)
            row << rs->Text(QLatin1String(column));
        // AddItem splits the text into cells at the tabs, so row.join puts the seven values in
        // columns 0 to 6.
        grdContact_->AddItem(row.join(u'\t'));
    }
    rs->Close();
    grdContact_->setFixedRows(grdContact_->Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(*grdContact_, topRow);
}

void frmEntity::grdPrefix_Click()
{
    // A click on a fixed title row chooses no prefix.
    if (grdPrefix_->Row() < grdPrefix_->FixedRows())
        return;
    // Kept because cmdSave and cmdDelete reload the list with the same prefix.
    prefix_ = grdPrefix_->TextMatrix(grdPrefix_->Row(), 0);
    prefixRow_ = Grid_Select_Row(prefixRow_, *grdPrefix_);
    Load_Entity_List(prefix_);
}

void frmEntity::Grid_Click()
{
    if (!onDataRow(*Grid_))
        return;
    // The row is noted before cmdClear and set again after it, so the rest works on the row that
    // was clicked.
    const int row = Grid_->Row();
    // Clears only the boxes of the tab shown. It must come before the code is set, since on the
    // Profiles tab it empties txtEntityCode_ as well.
    cmdClear();
    Grid_->setRow(row);
    gridRow_ = Grid_Select_Row(gridRow_, *Grid_);
    // The code goes in first, because cmdGet and Load_Entity_Contacts both take it from this box.
    txtEntityCode_->setText(Grid_->TextMatrix(row, 0));
    cmdGet();
    Load_Entity_Contacts();
}

// Copies the clicked contact from the grid into the edit boxes without a new query. The boxes are
// cleared before the row is tested, so a click outside the data rows leaves them empty.
void frmEntity::grdContact_Click()
{
    const int row = grdContact_->Row();
    cmdClear();
    if (!onDataRow(*grdContact_))
        return;
    grdContact_->setRow(row);
    contactRow_ = Grid_Select_Row(contactRow_, *grdContact_);
    // The order is that of the columns in Load_Entity_Contacts: column 0 is the name and column 6
    // the remark.
    controls::TextBox* const boxes[] = {txtContact_, txtJobTitle_, txtBirthday_, txtEmail_,
                                        txtDID_,     txtSpouse_,   txtContactRemark_};
    for (int col = 0; col < 7; ++col)
        boxes[col]->setText(grdContact_->TextMatrix(row, col));
}

void frmEntity::tabPage_Click()
{
    controls::Tab* selected = tabPage_->SelectedItem();
    // With no tab selected the key is empty, so all three page frames are hidden and the company
    // frame is disabled.
    tabKey_ = selected ? selected->Key() : QString();
    fraAddress_->setVisible(tabKey_ == kProfile);
    fraContact_->setVisible(tabKey_ == kContact);
    fraConfig_->setVisible(tabKey_ == kConfig);
    // The entity code can be typed only on the Profiles tab. On the other tabs it stays fixed, so
    // contacts and settings are saved under the entity already chosen.
    fraCompany_->setEnabled(tabKey_ == kProfile);
    if (tabKey_ == kContact) {
        Load_Entity_Contacts();
        // The reloaded grid has no selected contact, so details left from an earlier one are
        // removed. cmdClear goes by tabKey_, which is already kContact here, and so leaves the
        // entity's own boxes alone.
        cmdClear();
    } else if (tabKey_ == kConfig) {
        // Checked on each visit, because the entity type may have been changed on the Profiles
        // tab.
        fraWaybill_->setEnabled(isCarrier());
    }
}

void frmEntity::cboFTPfolder_DropDown()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Export Folder");
    request.fileName = cboFTPfolder_->Text();
    request.filter = QStringLiteral("All files (*)");
    const QString chosen = platform::ui().openFileName(request);
    // An empty answer means that nothing was chosen, and the present text stays.
    if (!chosen.isEmpty())
        Combo_Show_Value(cboFTPfolder_, chosen);
}

// Goes by the text now in the box, saved or not, and the match is exact: "carrier" in small
// letters does not count.
bool frmEntity::isCarrier() const
{
    return cboEntityType_->Text() == QLatin1String("CARRIER");
}

// ---- the tool-bar commands ------------------------------------------------------------------

void frmEntity::cmdGet()
{
    auto rs = ExecuteSQL(QStringLiteral("entity_master_get ") + C(txtEntityCode_->Text()));
    if (!rs)
        return;
    // The record and the list share the call: a row of another entity is no record of
    // this one.
    const QString code = vb::Trim(txtEntityCode_->Text());
    // Eof() is tested first, so no column is read from an empty result. With AB in the box and ABC
    // in the first row, the boxes stay as they are.
    if (rs->Eof() || vb::Trim(rs->Text(QStringLiteral("entity_code"))).compare(code, Qt::CaseInsensitive) != 0) {
        rs->Close();
        return;
    }
    const ColumnFiller fill(*rs);
    // Pairs each result column with its box. A new text field of the record needs a row here, a
    // place in the argument list of its update and a line in the clearing code.
    const std::pair<const char*, controls::TextBox*> texts[] = {
        {"ean_country", txtEANCountry_}, {"ean_company", txtEANCompany_}, {"entity_name", txtEntityName_},
        {"business_no", txtBusinessNo_}, {"Street", txtStreet_}, {"Building", txtBuilding_},
        {"Street3", txtStreet3_}, {"Town", txtTown_}, {"post_code", txtPostCode_}, {"Phone", txtPhone_},
        {"fax", txtFax_}, {"email", txtEntityEmail_}, {"contact_person", txtEntityContact_},
        {"Remark", txtRemark_}, {"surcharge", txtSurcharge_}, {"waybill_prefix", txtWaybillPrefix_},
        {"waybill_from", txtWaybillFrom_}, {"waybill_to", txtWaybillTo_}, {"waybill_last", txtWaybillLast_},
        {"waybill_procedure", txtWaybillProcedure_}, {"waybill_template", txtWaybillTemplate_},
        {"file_type", txtFileType_}, {"separator", txtSeparator_}};
    for (const auto& [column, box] : texts)
        fill.text(column, box);
    fill.comboText("entity_type", cboEntityType_);
    fill.comboText("State", cboState_);
    fill.comboText("Country", cboCountry_);
    // A stored method that is blank or not in the list leaves nothing selected, so the method of
    // the entity shown before cannot remain.
    fill.read("waybill_id_method", [this](const QString& method) {
        if (method.isEmpty() || !Find_In_List(method, cboWaybillIDMethod_))
            cboWaybillIDMethod_->setListIndex(-1);
    });
    fill.shown("ftp_folder", cboFTPfolder_);
    rs->Close();
    // Must follow the filling of cboEntityType_, which isCarrier reads.
    fraWaybill_->setEnabled(isCarrier());
}

// Shared by the Profiles and Configuration branches of cmdClear. The method is deselected with
// index -1, not removed, because its entries are loaded only once.
void frmEntity::Clear_Waybill_Fields()
{
    cboWaybillIDMethod_->setListIndex(-1);
    for (controls::TextBox* box : {txtWaybillPrefix_, txtWaybillFrom_, txtWaybillTo_, txtWaybillLast_,
                                   txtWaybillProcedure_, txtWaybillTemplate_})
        box->setText(QString());
}

// Empties the boxes of the tab shown and leaves the others. On the Contacts tab the entity code
// therefore survives, and a new contact can be typed and saved for the same entity.
void frmEntity::cmdClear()
{
    if (tabKey_ == kProfile) {
        for (controls::TextBox* box : {txtEntityCode_, txtEANCountry_, txtEANCompany_, txtEntityName_, txtStreet_,
                                       txtBuilding_, txtStreet3_, txtTown_, txtPostCode_, txtPhone_, txtFax_,
                                       txtEntityEmail_, txtEntityContact_, txtBusinessNo_, txtRemark_,
                                       txtSurcharge_})
            box->setText(QString());
        // Country, type and state get their choices from a look-up when they drop down, so
        // emptying the whole box loses nothing.
        for (controls::ComboBox* box : {cboState_, cboCountry_, cboEntityType_})
            box->Clear();
        Clear_Waybill_Fields();
    } else if (tabKey_ == kContact) {
        for (controls::TextBox* box :
             {txtContact_, txtJobTitle_, txtBirthday_, txtEmail_, txtDID_, txtSpouse_, txtContactRemark_})
            box->setText(QString());
    } else if (tabKey_ == kConfig) {
        Clear_Waybill_Fields();
        cboFTPfolder_->Clear();
        txtFileType_->setText(QString());
        txtSeparator_->setText(QString());
    }
}

// Writes the contact on the Contacts tab and the entity record on either of the others, then
// reloads both grids and passes on to the waybill settings.
void frmEntity::cmdSave()
{
    if (tabKey_ == kContact) {
        // The user ID is the last argument here but the first in the entity update below.
        const QStringList args{C(txtEntityCode_->Text()), C(txtContact_->Text()), C(txtJobTitle_->Text()),
                               C(txtDID_->Text()),        C(txtEmail_->Text()),   C(txtBirthday_->Text()),
                               C(txtSpouse_->Text()),     C(txtContactRemark_->Text()), C(g_oLogin->User_ID())};
        Execute_Update(QStringLiteral("entity_contact_update ") + args.join(kSep));
    } else {
        // The surcharge is the one numeric argument, hence N in place of C.
        const QStringList args{C(g_oLogin->User_ID()),    C(txtEntityCode_->Text()),   C(txtEANCountry_->Text()),
                               C(txtEANCompany_->Text()), C(txtEntityName_->Text()),   C(txtStreet_->Text()),
                               C(txtBuilding_->Text()),   C(txtStreet3_->Text()),      C(txtTown_->Text()),
                               C(cboState_->Text()),      C(cboCountry_->Text()),      C(txtPostCode_->Text()),
                               C(txtPhone_->Text()),      C(txtFax_->Text()),          C(txtEntityEmail_->Text()),
                               C(txtEntityContact_->Text()), C(txtBusinessNo_->Text()), C(txtRemark_->Text()),
                               C(cboEntityType_->Text()), N(txtSurcharge_->Text())};
        Execute_Update(QStringLiteral("entity_master_update ") + args.join(kSep));
    }
    // Neither reload clears the edit boxes, so the waybill step that follows still finds the
    // entity code and the settings as typed.
    Load_Entity_List(prefix_);
    Load_Entity_Contacts();
    // Runs whatever tab is shown; for an entity that is not a carrier it returns at once.
    Save_Waybill_Parameters();
}

void frmEntity::Save_Waybill_Parameters()
{
    if (!isCarrier())
        return;
    const QString procedure = vb::Trim(txtWaybillProcedure_->Text());
    // An empty name is allowed and means no export procedure. A refused name stops the waybill
    // update alone: cmdSave has by then already sent the entity or contact update.
    if (!procedure.isEmpty() && !isProcedureName(procedure)) {
        plainMessage(QStringLiteral("The export procedure must be a procedure name: letters, digits and _ only. "
                                    "The waybill settings were not saved."),
                     platform::vbCritical);
        return;
    }
    // The range limits and the last number go as numbers; the prefix is text.
    const QStringList args{C(g_oLogin->User_ID()),       C(txtEntityCode_->Text()),    C(cboWaybillIDMethod_->Text()),
                           C(txtWaybillPrefix_->Text()), N(txtWaybillFrom_->Text()),   N(txtWaybillTo_->Text()),
                           N(txtWaybillLast_->Text()),   C(txtWaybillProcedure_->Text()),
                           C(txtWaybillTemplate_->Text()), C(cboFTPfolder_->Text()),   C(txtFileType_->Text()),
                           C(txtSeparator_->Text())};
    Execute_Update(QStringLiteral("waybill_parameter_update ") + args.join(kSep), true);
}

void frmEntity::cmdDelete()
{
    // There is no delete of one contact: on the Contacts tab the question says that the
    // whole entity goes.
    const QString question =
        tabKey_ == kContact
            ? QStringLiteral("This deletes entity %1 with all its contacts, not only the selected contact. "
                             "Confirm delete?")
                  .arg(vb::Trim(txtEntityCode_->Text()))
            : QStringLiteral("Confirm delete selected record?");
    // The second button, No, is the default, so pressing Enter by habit does not delete.
    if (plainMessage(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    auto rs = ExecuteSQL(QStringLiteral("entity_master_delete ") + C(txtEntityCode_->Text()) + kSep
                         + C(g_oLogin->User_ID()));
    // The procedure answers with a status row whose message is shown as it comes. A status of 0
    // gives the information icon, anything else the critical one. With no row, no message appears.
    if (rs && !rs->Eof()) {
        const StatusRow row = StatusRow::read(*rs);
        plainMessage(row.sqlmsg, row.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
    }
    if (rs)
        rs->Close();
    // Reloaded whether or not the delete succeeded, so the list shows what the database now holds.
    Load_Entity_List(prefix_);
}

void frmEntity::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmEntity"));
}

void registerEntityScreen()
{
    // Registers a function that makes the screen, so none is built until the registry calls it.
    forms::registerForm(QStringLiteral("frmEntity"), [] { return new frmEntity; });
}

} // namespace parties
