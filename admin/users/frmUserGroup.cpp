/*
 * Maintains user groups: access level, settings, menu rights, storage zones, task priorities,
 * access lists and customers. cmdGet loads the group named in the ID box, keeping its ID in that
 * box's Tag and its level in the Tag of fAccess_, which later checks read. tabPage_Click shows the
 * page of the selected tab and loads its lists. Menu, access-list and customer grants go to the
 * server at the double-click, while level, settings, zones and tasks wait for cmdSave, which
 * stores the group itself before anything that hangs on it.
 */
#include "admin/users/frmUserGroup.h"
#include "framework/FormScaling.h"

#include "admin/users/UserAdmin.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/OptionButton.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QScopedValueRollback>
#include <cmath>

using namespace admin;

namespace {

// Columns of the menu-rights grid.
enum MenuColumn { ColGrant = 0, ColMenuKey = 1, ColMark = 5 };
// Columns of the storage-zone grid.
enum ZoneColumn { ColZoneGrant = 0, ColZoneWarehouse = 1, ColZone = 2, ColZoneMark = 4 };

// The warehouse tasks a group may take: the caption (base language) and the kind letter.
struct TaskKind {
    // Sent to the server as the task's name and compared, in capitals, with the names it returns.
    // After a rewording, tasks saved under the old text are found by their kind letter alone.
    const char* caption;
    const char* code;
};
// The position here is the control index of chkTask and txtTask, so Picking is index 1 in both. A
// new entry gets its boxes, loading and saving from the loops over kTaskCount, but the frame needs
// more height: six rows already end at 270 + 5 * 285 + 255 = 1950 of its 2040.
constexpr TaskKind kTasks[] = {{"Put Away", "S"},      {"Picking", "P"},   {"Replenishment", "R"},
                               {"Stock Counting", "I"}, {"Transfers", "T"}, {"Despatch", "D"}};
constexpr int kTaskCount = int(std::size(kTasks));
// Used when a task is ticked and its box has no earlier priority to return to.
const QString kDefaultPriority = QStringLiteral("50");

// Each level is also the control index of its option button, so a button is looked up by its
// level. The loops that stop after five entries rely on 60 being last, and the captions and tool
// tips must keep this order.
const long kLevels[] = {10, 20, 30, 40, 50, 60};
constexpr int kGroupIdLength = 50;
const QString kDefaultDateFormat = QStringLiteral("yyyy-MM-dd");

// The access-list grid fills its frame, below the message when one shows (design twips).
constexpr double kCommonGridTop = 300;
// Top and height add up to 7500 in both placings, 300 + 7200 and 720 + 6780, so the grid's lower
// edge stays where it is when a message pushes the top down.
constexpr double kCommonGridHeight = 7200;
constexpr double kCommonGridTopWithMessage = 720;
constexpr double kCommonGridHeightWithMessage = 6780;
// What each tab's length along the strip leaves free.
constexpr double kTabSpacing = 45;

} // namespace

// Declares the controls, fetches them by name and index, then sets limits and connects events;
// this order matters, as the lookups need the controls to exist. No data is read here, that is
// left to loadScreen.
frmUserGroup::frmUserGroup() : Screen(QStringLiteral("frmUserGroup"), 12600, 7800)
{
    using namespace controls;
    setCaption(QStringLiteral("User Group Access Setup"));
    // The menu, task, customer and common frames share one place, 4440 from the left and 7560
    // wide, ending at 12000 where the tab strip begins. All but the menu frame start hidden, and
    // tabPage_Click shows one of the four at a time.
    QList<ControlDecl> decls = {
        {Kind::Frame, "fraGroupID", "", 120, 60, 4200, 1080},
        {Kind::Label, "lblGroupID", "Group ID", 120, 300, 1200, 255, "fraGroupID"},
        {Kind::TextBox, "txtGroupID", "", 1320, 270, 2760, 315, "fraGroupID"},
        {Kind::Label, "lblGroupName", "Group Name", 120, 690, 1200, 255, "fraGroupID"},
        {Kind::TextBox, "txtGroupName", "", 1320, 660, 2760, 315, "fraGroupID"},
        {Kind::Frame, "fAccess", "Access Level", 120, 1200, 4200, 2040},
    };
    const char* captions[] = {"Guest (Inquiry only)",    "Personal (Inquiry and Print)", "Co-ordinator",
                              "Operation Administrator", "System Administrator",         "Developer"};
    // The buttons stand 285 apart, so the sixth starts at 300 + 5 * 285 = 1725 and ends at 1980,
    // inside the frame's height of 2040.
    for (int i = 0; i < 6; ++i)
        decls.append({Kind::OptionButton, QStringLiteral("optAccess"), QString::fromLatin1(captions[i]), 180,
                      300 + i * 285.0, 3900, 255, QStringLiteral("fAccess"), int(kLevels[i])});
    decls += QList<ControlDecl>{
        {Kind::FlexGrid, "grdGroup", "", 120, 3360, 4200, 4320},
        {Kind::Frame, "fraMenu", "List of Menu Options - Double-click on option to GRANT / REVOKE Access", 4440, 60,
         7560, 7620},
        {Kind::FlexGrid, "grdMenu", "", 120, 300, 7320, 7200, "fraMenu"},
        {Kind::Frame, "fraTaskWorkArea", "Task", 4440, 60, 7560, 7620, QString(), -1, Hidden},
        {Kind::Label, "lblMaxTask", "Maximum Tasks", 120, 330, 1800, 255, "fraTaskWorkArea"},
        {Kind::TextBox, "txtMaxTask", "20", 2040, 300, 720, 315, "fraTaskWorkArea", -1, AlignRight},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 720, 1800, 255, "fraTaskWorkArea"},
        {Kind::ComboBox, "cboWarehouse", "", 2040, 690, 1800, 315, "fraTaskWorkArea"},
        {Kind::Label, "lblPrinterGroup", "Printer Group", 120, 1110, 1800, 255, "fraTaskWorkArea"},
        {Kind::ComboBox, "cboPrinterGroup", "", 2040, 1080, 1800, 315, "fraTaskWorkArea"},
        {Kind::Label, "lblMaxTaskLoad", "Maximum Load (Kg)", 120, 1500, 1800, 255, "fraTaskWorkArea"},
        {Kind::TextBox, "txtMaxTaskLoad", "1000", 2040, 1470, 1080, 315, "fraTaskWorkArea", -1, AlignRight},
        {Kind::Label, "lblDateFormat", "Date Format (Web)", 120, 1890, 1800, 255, "fraTaskWorkArea"},
        {Kind::ComboBox, "cboDateFormat", "yyyy-MM-dd", 2040, 1860, 1800, 315, "fraTaskWorkArea"},
        {Kind::Frame, "fraTaskPrority", "Tasks and Priority", 4020, 240, 3420, 2040, "fraTaskWorkArea", 0},
        {Kind::Frame, "fraStorageZone", "Storage Zones", 120, 2340, 7320, 5160, "fraTaskWorkArea"},
        {Kind::FlexGrid, "grdStorage", "", 120, 270, 7080, 4770, "fraStorageZone"},
        {Kind::Frame, "fraCustomer", "Customer", 4440, 60, 7560, 7620, QString(), -1, Hidden},
        {Kind::Label, "lblCustomer", "", 120, 300, 7320, 255, "fraCustomer", -1, WordWrap},
        {Kind::FlexGrid, "grdClient", "", 120, 660, 2640, 6840, "fraCustomer"},
        {Kind::FlexGrid, "grdClientCustomer", "", 2880, 660, 4560, 6840, "fraCustomer"},
        {Kind::Frame, "fraCommon", "", 4440, 60, 7560, 7620, QString(), -1, Hidden},
        {Kind::Label, "lblMsg", "", 120, 300, 7320, 375, "fraCommon", -1, WordWrap | Hidden},
        {Kind::Frame, "fraVBForm", "Screen", 120, 300, 7320, 600, "fraCommon", -1, Hidden},
        {Kind::ComboBox, "cboVBForm", "", 120, 240, 3600, 315, "fraVBForm", -1, 0, 2},
        {Kind::FlexGrid, "Grid", "", 120, kCommonGridTop, 7320, kCommonGridHeight, "fraCommon"},
        {Kind::TabStrip, "tabPage", "", 12000, 60, 480, 7620},
    };
    for (int i = 0; i < kTaskCount; ++i) {
        // The check box and its priority box share index i; their parent is named with its own
        // index, as fraTaskPrority was declared with index 0.
        decls.append({Kind::CheckBox, QStringLiteral("chkTask"), QString::fromLatin1(kTasks[i].caption), 180,
                      270 + i * 285.0, 2400, 255, QStringLiteral("fraTaskPrority(0)"), i});
        decls.append({Kind::TextBox, QStringLiteral("txtTask"), QString(), 2700, 240 + i * 285.0, 540, 285,
                      QStringLiteral("fraTaskPrority(0)"), i, AlignCenter});
    }
    declareControls(this, decls);

    fraGroupID_ = ctl<Frame>(this, "fraGroupID");
    txtGroupID_ = ctl<TextBox>(this, "txtGroupID");
    txtGroupName_ = ctl<TextBox>(this, "txtGroupName");
    fAccess_ = ctl<Frame>(this, "fAccess");
    grdGroup_ = ctl<FlexGrid>(this, "grdGroup");
    tabPage_ = ctl<TabStrip>(this, "tabPage");
    fraMenu_ = ctl<Frame>(this, "fraMenu");
    grdMenu_ = ctl<FlexGrid>(this, "grdMenu");
    fraTaskWorkArea_ = ctl<Frame>(this, "fraTaskWorkArea");
    txtMaxTask_ = ctl<TextBox>(this, "txtMaxTask");
    cboWarehouse_ = ctl<ComboBox>(this, "cboWarehouse");
    cboPrinterGroup_ = ctl<ComboBox>(this, "cboPrinterGroup");
    txtMaxTaskLoad_ = ctl<TextBox>(this, "txtMaxTaskLoad");
    cboDateFormat_ = ctl<ComboBox>(this, "cboDateFormat");
    grdStorage_ = ctl<FlexGrid>(this, "grdStorage");
    fraCustomer_ = ctl<Frame>(this, "fraCustomer");
    lblCustomer_ = ctl<Label>(this, "lblCustomer");
    grdClient_ = ctl<FlexGrid>(this, "grdClient");
    grdClientCustomer_ = ctl<FlexGrid>(this, "grdClientCustomer");
    fraCommon_ = ctl<Frame>(this, "fraCommon");
    lblMsg_ = ctl<Label>(this, "lblMsg");
    fraVBForm_ = ctl<Frame>(this, "fraVBForm");
    cboVBForm_ = ctl<ComboBox>(this, "cboVBForm");
    Grid_ = ctl<FlexGrid>(this, "Grid");

    for (int i = 0; i < kTaskCount; ++i) {
        auto* check = ctl<CheckBox>(this, QStringLiteral("chkTask"), i);
        auto* box = ctl<TextBox>(this, QStringLiteral("txtTask"), i);
        check->setTag(QString::fromLatin1(kTasks[i].code));
        // Two characters are enough for the priorities 1 to 99.
        box->setMaxLength(2);
        box->setToolTipText(QStringLiteral("Priority of Task / Activity (Numeric 1 - 99)"));
        chkTask_.append(check);
        txtTask_.append(box);
        // i is captured by value, since the handler runs after the loop variable is gone.
        connect(check, &CheckBox::Click, this, [this, i] { chkTask_Click(i); });
    }
    ctl<Frame>(this, QStringLiteral("fraTaskPrority"), 0)
        ->setToolTipText(QStringLiteral("To assign tasks to member, tick checkbox"));

    tabPage_->setShape(QTabBar::RoundedEast);
    txtGroupID_->setMaxLength(kGroupIdLength);
    txtMaxTask_->setMaxLength(3);
    txtMaxTaskLoad_->setMaxLength(5);
    txtMaxTask_->setToolTipText(QStringLiteral("Maximum Number of Tasks Per Works Order"));
    cboWarehouse_->setToolTipText(QStringLiteral("User Group's Default Warehouse"));
    cboPrinterGroup_->setToolTipText(
        QStringLiteral("Printer Group is concatenated to Printer Name to form unique Windows printer name."));
    txtMaxTaskLoad_->setToolTipText(QStringLiteral("Maximum Load Per Task (Kg) - ZERO no limit"));
    cboDateFormat_->setToolTipText(QStringLiteral("Date Format (Web Module)"));
    const char* toolTips[] = {"Allowed to view Personal Goals / Performance only",
                              "Allowed to View Team Level Performance / Goals",
                              "Allowed to view Group / Dept Performance / Goals",
                              "Allowed to view ENTITY Performance / Goals", "Allowed to view ALL Performance / Goals",
                              "Allow Full Access"};
    for (int i = 0; i < 6; ++i)
        ctl<OptionButton>(this, QStringLiteral("optAccess"), int(kLevels[i]))
            ->setToolTipText(QString::fromLatin1(toolTips[i]));

    // The changed character goes back through the keyAscii reference.
    connect(txtGroupID_, &TextBox::KeyPress, this, [](int& keyAscii) { keyAscii = framework::upperCaseKey(keyAscii); });
    connect(txtGroupID_, &TextBox::Change, this, [this] { Validate_Key_Field(txtGroupID_, long(kGroupIdLength)); });
    connect(txtGroupID_, &TextBox::LostFocus, this, &frmUserGroup::txtGroupID_LostFocus);
    connect(txtGroupName_, &TextBox::GotFocus, this, [this] { txtGroupName_->setSelStart(txtGroupName_->Text().size()); });
    connect(grdGroup_, &FlexGrid::Click, this, &frmUserGroup::grdGroup_Click);
    connect(grdMenu_, &FlexGrid::DblClick, this, &frmUserGroup::grdMenu_DblClick);
    connect(grdStorage_, &FlexGrid::DblClick, this, &frmUserGroup::grdStorage_DblClick);
    connect(Grid_, &FlexGrid::DblClick, this, &frmUserGroup::Grid_DblClick);
    connect(cboVBForm_, &ComboBox::Click, this, &frmUserGroup::cboVBForm_Click);
    connect(grdClient_, &FlexGrid::Click, this, &frmUserGroup::grdClient_Click);
    connect(grdClientCustomer_, &FlexGrid::DblClick, this, &frmUserGroup::grdClientCustomer_DblClick);
    connect(cboWarehouse_, &ComboBox::DropDown, this, &frmUserGroup::cboWarehouse_DropDown);
    connect(cboPrinterGroup_, &ComboBox::DropDown, this, &frmUserGroup::cboPrinterGroup_DropDown);
    connect(cboDateFormat_, &ComboBox::DropDown, this, &frmUserGroup::cboDateFormat_DropDown);
    connect(tabPage_, &TabStrip::Click, this, &frmUserGroup::tabPage_Click);
}

frmUserGroup::~frmUserGroup() = default;

// Goes into the server calls as the user on whose behalf they are made; empty when there is no
// login object.
QString frmUserGroup::userId() const
{
    return signedOnUser();
}

// Opens the screen on the signed-on user's own group. The tab strip is filled before cmdGet runs,
// because cmdGet looks for the MENU tab in it. Of the first five levels, those up to the user's
// own can be chosen: a user of level 30 gets 10, 20 and 30, while 40 and 50 are disabled.
void frmUserGroup::loadScreen()
{
    // A strip the server cannot fill leaves the screen with the tabs it has; the failure
    // goes to the error log.
    QString failure;
    if (!Load_Parameter_Tabs(*tabPage_, QStringLiteral("GROUP_ACCESS"), QStringLiteral("DS"), &failure))
        Log_Error(QStringLiteral("frmUserGroup.Form_Load"), QString(), 0, failure);
    Set_Grid_Titles();
    Load_Group_List();

    // Without a login object the box stays empty, and cmdGet then clears the screen instead of
    // loading a group.
    txtGroupID_->setText(g_oLogin ? g_oLogin->User_Group() : QString());
    cmdGet();
    const QString group = vb::Trim(txtGroupID_->Text());
    if (!group.isEmpty()) {
        const long level = Get_Group_Access_Level(group);
        fAccess_->setTag(QString::number(level));
        showLevel(level);
    }
    // Option 60 keeps its state: only the support user sees it.
    for (int i = 0; i < 5; ++i)
        controls::ctl<controls::OptionButton>(this, QStringLiteral("optAccess"), int(kLevels[i]))
            ->setEnabled(kLevels[i] <= signedOnLevel());
    // Called directly, so that the visible page, currentTabKey_ and the state of the ID frame
    // agree with the selected tab even if no Click was raised during loading.
    tabPage_Click();
    controls::ctl<controls::OptionButton>(this, QStringLiteral("optAccess"), 60)->setVisible(signedOnAsSupportUser());
}

void frmUserGroup::Form_Activate()
{
    Screen::Form_Activate();
    const int count = tabPage_->Tabs().Count();
    // The test also prevents a division by zero on an empty strip. A strip 7620 high with five
    // tabs gives each 7620 / 5 - 45 = 1479.
    if (count > 0) {
        // Vertical tabs: their fixed height is their length along the strip.
        tabPage_->setTabFixedHeight(std::round(tabPage_->Height() / count - kTabSpacing));
    }
}

// The common grid is not titled here, because tabPage_Click titles it anew for the tab that uses
// it.
void frmUserGroup::Set_Grid_Titles()
{
    Load_Grid_Title(QStringLiteral("USERGROUPGROUP"), 0, *grdGroup_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("USERGROUPCLIENT"), 0, *grdClient_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("USERGROUPMENU"), 1, *grdMenu_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("USERGROUPCUST"), 1, *grdClientCustomer_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("USERGROUPSTORE"), 1, *grdStorage_, nullptr, QString());
}

// The server picks the groups to list from the user ID it is sent. The rows are replaced, so the
// remembered row returns to 0; otherwise Grid_Select_Row would be handed a row that may now belong
// to another group.
void frmUserGroup::Load_Group_List()
{
    Load_Grid_Title(QStringLiteral("USERGROUPGROUP"), 0, *grdGroup_, nullptr, QString());
    Load_Grid(*grdGroup_, callText(QStringLiteral("user_group_authorised_get"), {textArg(userId())}));
    previousGroupRow_ = 0;
}

// With an empty ID, as after cmdClear, the call is still made and the server decides what the grid
// shows.
void frmUserGroup::Load_Menu_Rights()
{
    // Drops the data rows but keeps the title row. The minimum matters for a grid without rows,
    // which would otherwise gain an empty one. The other loaders empty their grids the same way.
    grdMenu_->setRows(std::min(grdMenu_->Rows(), 1));
    Load_Grid(*grdMenu_, callText(QStringLiteral("exec get_group_access"),
                                  {textArg(txtGroupID_->Text()), textArg(userId())}));
    previousMenuRow_ = 0;
}

// Fills the defaults and limits of the group; its name and access level come from separate calls
// in cmdGet.
void frmUserGroup::Load_Group_Settings()
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("user_group_get"), {textArg(txtGroupID_->Text())}));
    if (!rs || rs->RecordCount() == 0)
        return;
    Combo_Show_Value(cboWarehouse_, rs->Text(QStringLiteral("Warehouse")));
    Combo_Show_Value(cboDateFormat_, rs->Text(QStringLiteral("date_format")));
    Combo_Show_Value(cboPrinterGroup_, rs->Text(QStringLiteral("printer_group")));
    txtMaxTask_->setText(rs->Text(QStringLiteral("max_task")));
    txtMaxTaskLoad_->setText(rs->Text(QStringLiteral("max_task_load")));
    rs->Close();
}

// A level without a button changes nothing: 30 selects the Co-ordinator button, while 35 matches
// no control index and leaves the earlier choice standing.
void frmUserGroup::showLevel(long level)
{
    if (auto* option = controls::ctl<controls::OptionButton>(this, QStringLiteral("optAccess"), int(level)))
        option->setValue(true);
}

// Five buttons are asked in turn and 60 is what remains, so 60 also comes back when none of the
// five is chosen. The level check in cmdSave then stops a user below 60 who is not the support
// user.
long frmUserGroup::chosenLevel() const
{
    for (int i = 0; i < 5; ++i) {
        if (controls::ctl<controls::OptionButton>(this, QStringLiteral("optAccess"), int(kLevels[i]))->Value())
            return kLevels[i];
    }
    return 60;
}

// Judges the level stored in the Tag of fAccess_, not the button now chosen. A stored 50 against a
// user of level 40 gives true, equal levels give false. An empty Tag, as cmdClear leaves it, is
// not numeric and gives false.
bool frmUserGroup::groupAboveUser() const
{
    if (signedOnAsSupportUser())
        return false;
    const QString level = fAccess_->Tag();
    return vb::IsNumeric(level) && vb::CDbl(level) > signedOnLevel();
}

// Loads the screen for the ID in the box, whether it was typed, clicked in the list or set by
// loadScreen. An empty ID clears the screen instead.
void frmUserGroup::cmdGet()
{
    // Disabling the ID frame can take the focus from the ID box. While getting_ is set,
    // txtGroupID_LostFocus returns at once, so a load cannot start the new-group check or a second
    // load. The rollback restores the flag when the method ends.
    const QScopedValueRollback<bool> busy(getting_, true);
    // The main window may not offer this button, so the pointer is tested at both uses.
    QWidget* getButton = mainWindowChild(QStringLiteral("cmdGet"));
    if (getButton)
        Set_Tool_Button(getButton, false);
    fraGroupID_->setEnabled(false);

    const QString group = vb::Trim(txtGroupID_->Text());
    txtGroupID_->setText(group);
    // The Tag remembers which group is on screen: txtGroupID_LostFocus compares the box with it,
    // and Check_New_Group takes it as the group to copy from.
    txtGroupID_->setTag(group);
    if (group.isEmpty()) {
        cmdClear();
    } else {
        txtGroupName_->setText(Get_Group_Name(group));
        Load_Menu_Rights();
        const long level = Get_Group_Access_Level(group);
        // Kept as text for groupAboveUser, which decides on deletions and menu grants.
        fAccess_->setTag(QString::number(level));
        showLevel(level);
        // For a user of level 40 the buttons of a level 50 group are disabled, while those of a
        // level 40 group can be used.
        fAccess_->setEnabled(level <= signedOnLevel());
        Load_Group_Settings();
        Load_Group_Zones();
        Load_Task_Priorities();
        // The strip has no MENU tab when its tabs could not be loaded, hence the test.
        if (controls::Tab* menu = tabPage_->Tabs().Item(QStringLiteral("MENU")))
            menu->setSelected(true);
    }

    fraGroupID_->setEnabled(true);
    if (getButton)
        Set_Tool_Button(getButton, true);
}

// Returns the screen to having no group. The ID is emptied before the loaders run because they
// read it from the box; Load_Group_Zones, for one, then empties its grid and makes no call.
void frmUserGroup::cmdClear()
{
    txtGroupName_->setText(QString());
    txtGroupID_->setText(QString());
    txtGroupID_->setTag(QString());
    // Until a group is clicked in the list again, Save_Menu_Rights sends every row and not just
    // the marked ones.
    sourceGroup_.clear();
    Load_Menu_Rights();
    cboPrinterGroup_->Clear();
    Set_Focus(grdMenu_);
    fAccess_->setTag(QString());
    Combo_Show_Value(cboDateFormat_, kDefaultDateFormat);
    Load_Group_Zones();
    Clear_Tasks();
}

void frmUserGroup::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmUserGroup"));
}

// Sets up the page of the selected tab. Any key other than CUSTOMER, MENU and TASK uses the common
// frame, whose rows and grants depend on currentTabKey_, so the key is stored, in capitals, before
// anything is loaded.
void frmUserGroup::tabPage_Click()
{
    controls::Tab* selected = tabPage_->SelectedItem();
    currentTabKey_ = selected ? selected->Key().toUpper() : QString();
    lblMsg_->setCaption(QString());
    // The tab's tool tip serves as the frame's caption; if no tab is found, the caption stays as
    // it was.
    if (controls::Tab* tab = tabPage_->Tabs().Item(int(Get_Tab_Index(currentTabKey_, *tabPage_))))
        fraCommon_->setCaption(Translate(tab->ToolTipText()));
    fraVBForm_->setVisible(false);
    // Load_Form_List adds entries without emptying the list, so without this a second visit to
    // FIELD ACCESS would show each screen twice.
    cboVBForm_->Clear();

    const bool common = currentTabKey_ != u"CUSTOMER" && currentTabKey_ != u"MENU" && currentTabKey_ != u"TASK";
    if (currentTabKey_ == u"CUSTOMER") {
        lblCustomer_->setCaption(Translate(QStringLiteral("If no customer is assigned, members pick for all customers of all clients")));
    } else if (common) {
        lblMsg_->setVisible(false);
        // Full size is restored first, since the tab shown before may have moved the grid down for
        // a message or for the screen list.
        Grid_->setTop(kCommonGridTop * framework::placingScaleY());
        Grid_->setHeight(kCommonGridHeight * framework::placingScaleY());
        QString message;
        if (currentTabKey_ == u"BRAND")
            message = QStringLiteral("If no BRAND is assigned, members access items of all brands.");
        else if (currentTabKey_ == u"PRODUCT GROUP")
            message = QStringLiteral("If no PRODUCT GROUP is assigned, members access items of all product groups.");
        if (!message.isEmpty()) {
            lblMsg_->setCaption(Translate(message));
            lblMsg_->setVisible(true);
            Grid_->setTop(kCommonGridTopWithMessage * framework::placingScaleY());
            Grid_->setHeight(kCommonGridHeightWithMessage * framework::placingScaleY());
        }
    }

    // The frames lie on top of each other, so all are hidden before the chosen one is shown.
    for (controls::Frame* frame : {fraCustomer_, fraMenu_, fraTaskWorkArea_, fraCommon_})
        frame->setVisible(false);
    if (currentTabKey_ == u"CUSTOMER") {
        fraCustomer_->setVisible(true);
        Load_Client_Counts();
        // Run without a click by the user, so that the customer grid belongs to a client in the
        // list just loaded.
        grdClient_Click();
    } else if (currentTabKey_ == u"MENU") {
        fraMenu_->setVisible(true);
    } else if (currentTabKey_ == u"TASK") {
        fraTaskWorkArea_->setVisible(true);
    } else {
        fraCommon_->setVisible(true);
        Load_Grid_Title(QStringLiteral("USERGROUPCOMMON"), 1, *Grid_, nullptr, QString());
        // Must follow Load_Grid_Title, which would overwrite it. On the BRAND tab the title
        // becomes the translation of BRAND followed by Code.
        if (Grid_->Cols() > 1)
            Grid_->setTextMatrix(0, 1, Translate(currentTabKey_) + QStringLiteral(" Code"));
        Load_Access_List();
        if (currentTabKey_ == u"FIELD ACCESS") {
            // The screen list sits above the grid.
            fraVBForm_->setVisible(true);
            // In twips, as the grid is placed.
            const double scaleY = framework::placingScaleY();
            // The screen list is taller than the message it replaces, and the grid gives up the
            // difference. With the declared heights of 600 and 375 and a scale of 1, the top is
            // 720 + 600 - 375 = 945 and the height 6780 - 600 + 375 = 6555, which again ends at
            // 7500.
            Grid_->setTop(kCommonGridTopWithMessage * scaleY + fraVBForm_->Height() - lblMsg_->Height());
            Grid_->setHeight(kCommonGridHeightWithMessage * scaleY - fraVBForm_->Height() + lblMsg_->Height());
            Load_Form_List();
        }
    }
    // The customer and common lists are loaded when their tab is clicked, so an ID typed beside
    // them would leave the former group's rows on view. The ID box is therefore usable on the MENU
    // page, where cmdGet also ends.
    fraGroupID_->setEnabled(currentTabKey_ == u"MENU");
}

// Loads the clicked group. Setting sourceGroup_ tells Save_Menu_Rights that the menu grid was
// filled for a group picked from the list, so its marked rows are enough.
void frmUserGroup::grdGroup_Click()
{
    if (grdGroup_->Rows() < 2)
        return;
    // Grid_Select_Row is given the row selected last and returns the one to remember for the next
    // click.
    previousGroupRow_ = Grid_Select_Row(previousGroupRow_, *grdGroup_);
    const int row = grdGroup_->Row();
    if (row >= 1) {
        txtGroupID_->setText(grdGroup_->TextMatrix(row, 0));
        const QString group = vb::Trim(txtGroupID_->Text());
        if (!group.isEmpty()) {
            sourceGroup_ = group;
            cmdGet();
        }
    }
    Set_Focus(grdMenu_);
}

// A typed ID takes effect when the box loses the focus, unless a load is running, the ID is empty
// or it is the group already on screen. Check_New_Group has to run before cmdGet, because it reads
// the former group from the Tag that cmdGet overwrites.
void frmUserGroup::txtGroupID_LostFocus()
{
    const QString group = vb::Trim(txtGroupID_->Text());
    if (getting_ || group.isEmpty() || group == txtGroupID_->Tag())
        return;
    Check_New_Group();
    cmdGet();
}

// Creates a typed group the server does not report as existing, by copying another group's
// accesses. With DAY on screen and NIGHT typed, the user is asked, and the call then names DAY as
// the source and NIGHT as the target. With no group on screen there is no question and the source
// is empty.
void frmUserGroup::Check_New_Group()
{
    const QString group = vb::Trim(txtGroupID_->Text());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(QStringLiteral("user_group_check"), {textArg(group)}));
    // Without an answer nothing is created; Get shows what the server has.
    if (!rs || rs->RecordCount() == 0)
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // A positive status means there is nothing to create; the caller goes on to load the group.
    if (status.sqlstatus > 0)
        return;

    const QString loaded = txtGroupID_->Tag();
    if (!loaded.isEmpty()) {
        const QString question = Translate(QStringLiteral("Copy authorised accesses from user group ")) + loaded
                                 + QStringLiteral("?");
        if (platform::ui().msgBox(question, platform::vbYesNo, g_sAppTitle) != platform::vbYes) {
            // Clearing empties the ID as well, so the cmdGet that follows in txtGroupID_LostFocus
            // finds no group to load, and nothing has been created.
            cmdClear();
            return;
        }
    }
    Execute_Update(callText(QStringLiteral("user_group_access_control_copy"),
                            {textArg(loaded), textArg(group), textArg(txtGroupName_->Text()), textArg(userId())}),
                   true);
    Load_Group_List();
}

// Saves in a fixed order: checks, the group, its menu rights, zones and tasks, then its members.
// When Save_Group returns false the save ends, so no rights are written for an empty ID or a
// refused group. Refusals in the later steps are reported but do not stop the steps after them.
void frmUserGroup::cmdSave()
{
    const long level = chosenLevel();
    // The user's own level is allowed: at level 40, saving 40 passes and 50 is refused. The
    // support user skips the comparison.
    if (!signedOnAsSupportUser() && level > signedOnLevel()) {
        platform::ui().msgBox(QLatin1String(kHigherLevelMessage), platform::vbCritical, g_sAppTitle);
        return;
    }
    if (vb::Trim(cboWarehouse_->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please select a valid warehouse"), platform::vbInformation, g_sAppTitle);
        return;
    }
    framework::WaitCursor hourglass;
    if (!Save_Group())
        return;
    Save_Menu_Rights();
    const QString refusals = Save_Zones_And_Tasks();
    if (!refusals.isEmpty()) {
        // Lives in this block alone, so the normal pointer is shown while the message waits and
        // the hourglass covers the work that follows.
        framework::NormalCursor pointer;
        platform::ui().msgBox(Translate(QStringLiteral("Not saved:")) + refusals, platform::vbCritical, g_sAppTitle);
    }
    Update_Group_Members();
    Load_Group_List();
}

// Sends name, level and settings in one call and answers whether the server accepted them. The
// trimmed ID is put back in the box, so the later save steps work with the same text. A missing
// answer counts as not saved.
bool frmUserGroup::Save_Group()
{
    const long level = chosenLevel();
    const QString group = vb::Trim(txtGroupID_->Text());
    txtGroupID_->setText(group);
    if (group.isEmpty()) {
        Show_Message(QStringLiteral("User Group not specified."), QString(), platform::vbCritical);
        return false;
    }
    // A limit that is no number would reach the server as none at all.
    const std::pair<controls::TextBox*, const char*> limits[] = {{txtMaxTask_, "Maximum Tasks"},
                                                                 {txtMaxTaskLoad_, "Maximum Load (Kg)"}};
    // An empty box passes this check; text such as 12x is refused before any call is made.
    for (const auto& [box, label] : limits) {
        if (!vb::Trim(box->Text()).isEmpty() && !vb::IsNumeric(box->Text())) {
            Show_Message(Translate(QLatin1String(label)) + QStringLiteral(" must be a number."), QString(),
                         platform::vbCritical);
            return false;
        }
    }
    // The load is converted to a number and written out again with a point as the decimal sign,
    // the form in which it goes into the call text.
    QString maxLoad = txtMaxTaskLoad_->Text();
    const QString call = callText(
        QStringLiteral("ins_user_group"),
        {textArg(group), textArg(txtGroupName_->Text()), numberArg(QString::number(level)), textArg(userId()),
         numberArg(txtMaxTask_->Text()), textArg(cboWarehouse_->Text()), textArg(cboPrinterGroup_->Text()),
         numberArg(vb::numberText(To_Double(maxLoad), QStringLiteral("."))), textArg(cboDateFormat_->Text())});
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->RecordCount() == 0)
        return false;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // Zero and positive values both count as saved. The stored level is updated with them, so
    // groupAboveUser judges the group by its new level without a reload.
    if (status.sqlstatus >= 0) {
        fAccess_->setTag(QString::number(level));
        return true;
    }
    Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    return false;
}

void frmUserGroup::Save_Menu_Rights()
{
    framework::WaitCursor hourglass;
    const QString group = vb::Trim(txtGroupID_->Text());
    // A group reached by typing its ID (or a new one) gets every row: its grants may
    // differ from the grid's in any row.
    const bool everyRow = sourceGroup_ != group;
    QString refusals;
    for (int row = 1; row < grdMenu_->Rows(); ++row) {
        if (!everyRow && grdMenu_->TextMatrix(row, ColMark).isEmpty())
            continue;
        std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(callText(QStringLiteral("update_group_access"),
                                {textArg(group), textArg(grdMenu_->TextMatrix(row, ColMenuKey)),
                                 textArg(grdMenu_->TextMatrix(row, ColGrant)), textArg(userId())}));
        if (!rs || rs->RecordCount() == 0)
            continue;
        const StatusRow status = StatusRow::read(*rs);
        rs->Close();
        // Refusals are collected, each on a line of its own, and the loop goes on, so one message
        // at the end names them all.
        if (status.sqlstatus < 0)
            refusals += QStringLiteral("\r\n") + status.sqlmsg;
    }
    framework::NormalCursor pointer;
    if (!vb::Trim(refusals).isEmpty())
        platform::ui().msgBox(refusals, platform::vbCritical, g_sAppTitle);
    else
        platform::ui().msgBox(QStringLiteral("Access Granted / Updated for User Group : ") + group,
                              platform::vbInformation, g_sAppTitle);
}

// Runs after level, rights, zones and tasks have been sent, so the server can update the members
// from the group's new state. Any status other than 0 is shown as an error.
void frmUserGroup::Update_Group_Members()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(
        QStringLiteral("user_group_members_update"), {textArg(vb::Trim(txtGroupID_->Text())), textArg(userId())}));
    if (!rs || rs->RecordCount() == 0)
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    framework::NormalCursor pointer;
    platform::ui().msgBox(status.sqlmsg, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical,
                          g_sAppTitle);
}

// No is the default button, so pressing Enter at the question deletes nothing. The checks and the
// call are in Delete_Group.
void frmUserGroup::cmdDelete()
{
    if (platform::ui().msgBox(QStringLiteral("Confirm Deletion of User Group?"),
                              platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    Delete_Group();
}

// An empty ID and a group above the user's level are refused before the server is called. The list
// is reloaded after a refusal by the server too, so it shows what is really there.
void frmUserGroup::Delete_Group()
{
    const QString group = vb::Trim(txtGroupID_->Text());
    if (group.isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify User Group."), platform::vbCritical, g_sAppTitle);
        return;
    }
    if (groupAboveUser()) {
        platform::ui().msgBox(QLatin1String(kHigherLevelMessage), platform::vbCritical, g_sAppTitle);
        return;
    }
    const bool deleted =
        Execute_Update(callText(QStringLiteral("delete_access_group"), {textArg(group), textArg(userId())}));
    Load_Group_List();
    // The deleted group must not stay on screen, where a Save would create it again.
    if (deleted)
        cmdClear();
}

// Grants or revokes one menu option at once, without waiting for cmdSave. The grid is changed
// first, and the old grant and mark are kept so that both can be put back.
void frmUserGroup::grdMenu_DblClick()
{
    previousMenuRow_ = Grid_Select_Row(previousMenuRow_, *grdMenu_);
    const int row = grdMenu_->Row();
    if (row < 1 || grdMenu_->Rows() < 2)
        return;
    if (groupAboveUser()) {
        platform::ui().msgBox(QLatin1String(kHigherLevelMessage), platform::vbCritical, g_sAppTitle);
        return;
    }
    const QString grant = grdMenu_->TextMatrix(row, ColGrant);
    const QString mark = grdMenu_->TextMatrix(row, ColMark);
    // Anything other than Y, an empty cell included, turns into Y.
    const QString newGrant = grant == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    grdMenu_->setTextMatrix(row, ColGrant, newGrant);
    // Makes Save_Menu_Rights send this row again, also for a group picked from the list.
    grdMenu_->setTextMatrix(row, ColMark, QStringLiteral("1"));

    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(
        QStringLiteral("update_group_access"), {textArg(vb::Trim(txtGroupID_->Text())),
                                                textArg(grdMenu_->TextMatrix(row, ColMenuKey)), textArg(newGrant),
                                                textArg(userId())}));
    StatusRow status;
    // status is filled just when a row came back, so this flag has to be tested before its values
    // are used.
    const bool answered = rs && rs->RecordCount() > 0;
    if (answered) {
        status = StatusRow::read(*rs);
        rs->Close();
    }
    // The grid shows only what the server holds: a refused or failed change goes back.
    if (!answered || status.sqlstatus < 0) {
        grdMenu_->setTextMatrix(row, ColGrant, grant);
        grdMenu_->setTextMatrix(row, ColMark, mark);
        if (answered)
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    }
}

// ---- work areas: task priorities and storage zones -------------------------------------

void frmUserGroup::Load_Group_Zones()
{
    grdStorage_->setRows(std::min(grdStorage_->Rows(), 1));
    previousStorageRow_ = 0;
    const QString group = vb::Trim(txtGroupID_->Text());
    // Without a group the grid stays empty and the server is not asked.
    if (group.isEmpty())
        return;
    Load_Grid(*grdStorage_, callText(QStringLiteral("exec user_group_zone_access_get"), {textArg(group)}));
}

void frmUserGroup::Clear_Tasks()
{
    for (int i = 0; i < kTaskCount; ++i) {
        // The text goes before the tick. If unticking raises Click while the box still holds 30,
        // chkTask_Click would store 30 in the Tag and offer it later as another group's priority.
        txtTask_[i]->setText(QString());
        chkTask_[i]->setValue(0);
    }
}

// Clears the former group's tasks, then ticks those the server returns; a task missing from the
// answer stays unticked and empty.
void frmUserGroup::Load_Task_Priorities()
{
    Clear_Tasks();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        callText(QStringLiteral("exec user_group_tasks_priority_get"), {textArg(vb::Trim(txtGroupID_->Text()))}));
    if (!rs)
        return;
    // The answer may lack a Code column, so this is settled before the rows are read. The code
    // then stays empty, and the tasks are matched by caption alone.
    const bool hasCode = rs->HasField(QStringLiteral("Code"));
    while (!rs->Eof()) {
        const QString task = vb::Trim(rs->Text(QStringLiteral("Task"))).toUpper();
        const QString code = hasCode ? vb::Trim(rs->Text(QStringLiteral("Code"))) : QString();
        for (int i = 0; i < kTaskCount; ++i) {
            // A task saved in another language still finds its box: by the base caption,
            // the caption shown or the kind letter.
            const QString base = QString::fromLatin1(kTasks[i].caption).toUpper();
            const QString shown = vb::Trim(chkTask_[i]->Caption()).toUpper();
            // A row named Picking, one with the caption shown on screen and one with the code P
            // all lead to index 1.
            if (task == base || task == shown || (!code.isEmpty() && code == QLatin1String(kTasks[i].code))) {
                // The priority is filled in before the tick, because chkTask_Click puts a
                // remembered or default priority into a box it finds empty.
                txtTask_[i]->setText(rs->Text(QStringLiteral("Priority")));
                chkTask_[i]->setValue(1);
            }
        }
        rs->MoveNext();
    }
    rs->Close();
}

// Unticking keeps the priority in the box's Tag and empties the box; ticking brings it back. A box
// with 30 is emptied and returns to 30, while one never filled gets 50. Saving reads the boxes and
// not the ticks, so emptying the box is what drops the task.
void frmUserGroup::chkTask_Click(int index)
{
    controls::TextBox* box = txtTask_[index];
    if (chkTask_[index]->Value() == 1) {
        if (vb::Trim(box->Text()).isEmpty())
            box->setText(vb::Trim(box->Tag()).isEmpty() ? kDefaultPriority : box->Tag());
    } else if (!vb::Trim(box->Text()).isEmpty()) {
        box->setTag(box->Text());
        box->setText(QString());
    }
}

// Changes a zone's grant in the grid alone; nothing reaches the server until Save_Zones_And_Tasks
// runs.
void frmUserGroup::grdStorage_DblClick()
{
    if (grdStorage_->Rows() < 2)
        return;
    previousStorageRow_ = Grid_Select_Row(previousStorageRow_, *grdStorage_);
    const int row = grdStorage_->Row();
    if (row < 1)
        return;
    const QString flag = grdStorage_->TextMatrix(row, ColZoneGrant);
    const QString warehouse = grdStorage_->TextMatrix(row, ColZoneWarehouse);
    const QString zone = grdStorage_->TextMatrix(row, ColZone);
    // The question comes up for the first zone granted outside the default warehouse. With W1 as
    // default, granting W2/A asks; granting W2/B afterwards does not, as W2 already has a granted
    // zone. Revoking does not ask.
    if (flag == u"N" && warehouse != cboWarehouse_->Text()) {
        bool granted = false;
        for (int other = 1; other < grdStorage_->Rows() && !granted; ++other)
            granted = other != row && grdStorage_->TextMatrix(other, ColZoneWarehouse) == warehouse
                      && grdStorage_->TextMatrix(other, ColZoneGrant) == u"Y";
        if (!granted) {
            const QString question = QStringLiteral("Selected Zone (") + warehouse + u',' + zone
                                     + QStringLiteral(") is not in group's default warehouse (") + cboWarehouse_->Text()
                                     + QStringLiteral("). Continue?");
            // No is the default answer, and leaving here keeps the row as it was.
            if (platform::ui().msgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                      g_sAppTitle)
                != platform::vbYes)
                return;
        }
    }
    grdStorage_->setTextMatrix(row, ColZoneGrant, flag == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
    grdStorage_->setTextMatrix(row, ColZoneMark, QStringLiteral("1"));
}

// Sends the grant of one zone row and returns an empty text on success. A refusal returns a new
// line with the zone and the server's message, such as W2/A: message, and a missing answer returns
// the zone alone, so the caller can simply join the results.
QString frmUserGroup::Update_Zone_Access(int row)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(
        QStringLiteral("user_group_access_update"),
        {textArg(vb::Trim(txtGroupID_->Text())), textArg(grdStorage_->TextMatrix(row, ColZoneWarehouse)),
         textArg(grdStorage_->TextMatrix(row, ColZone)), textArg(QStringLiteral("S")), textArg(userId())}));
    const QString zone = grdStorage_->TextMatrix(row, ColZoneWarehouse) + u'/' + grdStorage_->TextMatrix(row, ColZone);
    if (!rs || rs->RecordCount() == 0)
        return QStringLiteral("\r\n") + zone;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    return status.sqlstatus < 0 ? QStringLiteral("\r\n") + zone + QStringLiteral(": ") + status.sqlmsg : QString();
}

// Replaces the group's stored zones and tasks with what the screen shows and returns the refusals
// as lines of text, empty when there were none. It relies on Save_Group having made sure that the
// ID is not empty.
QString frmUserGroup::Save_Zones_And_Tasks()
{
    framework::WaitCursor hourglass;
    const QString group = vb::Trim(txtGroupID_->Text());
    QString refusals;
    // All stored zones go first and the granted ones are written again, so a revoked zone needs no
    // call of its own. The grid must therefore hold all the group's zones: one missing from it
    // would lose its grant.
    Execute_Command(QStringLiteral("delete user_group_access where groupid = ") + Sql_Value(group, QStringLiteral("C")));
    for (int row = 1; row < grdStorage_->Rows(); ++row) {
        grdStorage_->setRow(row);
        if (grdStorage_->TextMatrix(row, ColZoneGrant) == u"Y")
            refusals += Update_Zone_Access(row);
        // The grid has now been sent, so the mark of a changed row is removed.
        grdStorage_->setTextMatrix(row, ColZoneMark, QString());
    }
    Execute_Command(QStringLiteral("delete user_group_tasks_priority ") + QStringLiteral("where groupid = ")
                    + Sql_Value(group, QStringLiteral("C")));
    for (int i = 0; i < kTaskCount; ++i) {
        QString priority = txtTask_[i]->Text();
        // An empty box, like a zero, means the group does not take the task. Its stored row was
        // deleted above, so skipping it is enough to remove it.
        if (To_Double(priority) <= 0)
            continue;
        // The base-language caption: another user's language must still find the task.
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(
            QStringLiteral("user_group_tasks_priority_update"),
            {textArg(group), textArg(QString::fromLatin1(kTasks[i].caption)), textArg(QString::fromLatin1(kTasks[i].code)),
             numberArg(txtTask_[i]->Text()), textArg(userId())}));
        if (!rs || rs->RecordCount() == 0) {
            // The message uses the caption on screen, which may be translated, while the call uses
            // the base caption.
            refusals += QStringLiteral("\r\n") + chkTask_[i]->Caption();
            continue;
        }
        const StatusRow status = StatusRow::read(*rs);
        rs->Close();
        // Any status other than 0 is reported here, whereas Update_Zone_Access reports negative
        // ones only.
        if (status.sqlstatus != 0)
            refusals += QStringLiteral("\r\n") + chkTask_[i]->Caption() + QStringLiteral(": ") + status.sqlmsg;
    }
    return refusals;
}

void frmUserGroup::cboWarehouse_DropDown()
{
    Popup_Help_List(QStringLiteral("WHSE_USER"), cboWarehouse_, QString(), QString(), QString());
}

void frmUserGroup::cboPrinterGroup_DropDown()
{
    Popup_Help_Ex(QStringLiteral("PARAMETER"), cboPrinterGroup_, {QStringLiteral("PRINTGRP")});
    // "NO_GROUPING" leaves the group without a printer group.
    if (cboPrinterGroup_->Text() == u"NO_GROUPING")
        cboPrinterGroup_->Clear();
}

void frmUserGroup::cboDateFormat_DropDown()
{
    Parameter_Help(QStringLiteral("DATE_FORMAT"), cboDateFormat_);
}

// ---- access lists, field access and customers -----------------------------------------

void frmUserGroup::Load_Access_List()
{
    previousCommonRow_ = 0;
    // With no tab selected the key is empty; the rows stay and no call is made.
    if (vb::Trim(currentTabKey_).isEmpty())
        return;
    Grid_->setRows(std::min(Grid_->Rows(), 1));
    Load_Grid(*Grid_, callText(QStringLiteral("user_group_access_control_get"),
                               {textArg(vb::Trim(txtGroupID_->Text())), textArg(currentTabKey_)}));
}

void frmUserGroup::Load_Form_List()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("user_group_field_control_get"));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext())
        cboVBForm_->AddItem(rs->Text(QStringLiteral("vb_form")));
    rs->Close();
}

// Shows the fields of the chosen screen in the common grid, in place of the rows Load_Access_List
// put there. The former rows are dropped before the call, so a screen without fields leaves none
// behind.
void frmUserGroup::cboVBForm_Click()
{
    Grid_->setRows(std::min(Grid_->Rows(), 1));
    previousCommonRow_ = 0;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("user_group_field_access_control_get"),
                            {textArg(vb::Trim(txtGroupID_->Text())), textArg(cboVBForm_->Text())}));
    if (!rs || rs->RecordCount() == 0)
        return;
    // The tabs split each line into columns: the flag goes to column 0 and the control name to
    // column 1, the two cells Grid_DblClick works with.
    for (; !rs->Eof(); rs->MoveNext())
        Grid_->AddItem(rs->Text(QStringLiteral("enable")) + u'\t' + rs->Text(QStringLiteral("vb_control")) + u'\t'
                       + rs->Text(QStringLiteral("vb_caption")));
    rs->Close();
    // The title row is fixed only while there is a row below it.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

// Flips a grant of the common grid and sends it at once; this serves the access lists and FIELD
// ACCESS alike. A row whose code is empty is turned back, as Update_Access_Control refuses it.
void frmUserGroup::Grid_DblClick()
{
    if (Grid_->Rows() < 2 || Grid_->Row() < 1)
        return;
    previousCommonRow_ = Grid_Select_Row(previousCommonRow_, *Grid_);
    const int row = Grid_->Row();
    const QString flag = Grid_->TextMatrix(row, 0);
    const QString newFlag = flag == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    Grid_->setTextMatrix(row, 0, newFlag);
    // The grid shows only what the server holds: a refused or failed grant goes back.
    if (!Update_Access_Control(Grid_->TextMatrix(row, 1), newFlag))
        Grid_->setTextMatrix(row, 0, flag);
}

// Answers whether the server accepted the grant. False also comes back when nothing was sent, so
// the caller has one case to undo.
bool frmUserGroup::Update_Access_Control(const QString& code, const QString& flag)
{
    if (vb::Trim(code).isEmpty())
        return false;
    const bool fields = currentTabKey_ == u"FIELD ACCESS";
    // A field belongs to a screen: before one is chosen nothing is sent.
    if (fields && vb::Trim(cboVBForm_->Text()).isEmpty())
        return false;
    const QString group = vb::Trim(txtGroupID_->Text());
    // The two procedures take their arguments in different orders: the field call has the user
    // first, the other one has it last.
    const QString call =
        fields ? callText(QStringLiteral("user_group_field_access_control_update"),
                          {textArg(userId()), textArg(group), textArg(cboVBForm_->Text()), textArg(code), textArg(flag)})
               : callText(QStringLiteral("user_group_access_control_update"),
                          {textArg(group), textArg(currentTabKey_), textArg(code), textArg(flag), textArg(userId())});
    return Execute_Update(call, true);
}

// Column 0 holds the client that grdClient_Click passes on, and column 1 the count that
// Update_Client_Customer refreshes after a change.
void frmUserGroup::Load_Client_Counts()
{
    grdClient_->setRows(std::min(grdClient_->Rows(), 1));
    previousClientRow_ = 0;
    Load_Grid(*grdClient_, callText(QStringLiteral("client_customer_access_count_get"),
                                    {textArg(vb::Trim(txtGroupID_->Text()))}));
}

void frmUserGroup::grdClient_Click()
{
    if (grdClient_->Rows() < 2)
        return;
    previousClientRow_ = Grid_Select_Row(previousClientRow_, *grdClient_);
    // tabPage_Click also calls this straight after loading, when no data row may be current; the
    // first client is then used.
    const int row = grdClient_->Row() >= 1 ? grdClient_->Row() : 1;
    Load_Client_Customers(grdClient_->TextMatrix(row, 0));
}

void frmUserGroup::Load_Client_Customers(const QString& client)
{
    grdClientCustomer_->setRows(std::min(grdClientCustomer_->Rows(), 1));
    previousCustomerRow_ = 0;
    Load_Grid(*grdClientCustomer_, callText(QStringLiteral("exec user_group_client_customer_get"),
                                            {textArg(vb::Trim(txtGroupID_->Text())), textArg(client)}));
}

void frmUserGroup::grdClientCustomer_DblClick()
{
    if (grdClientCustomer_->Rows() < 2 || grdClientCustomer_->Row() < 1)
        return;
    previousCustomerRow_ = Grid_Select_Row(previousCustomerRow_, *grdClientCustomer_);
    const int row = grdClientCustomer_->Row();
    const QString flag = grdClientCustomer_->TextMatrix(row, 0);
    // Y and N change places and any other flag stays as it is, unlike the other grids, where
    // whatever is not Y becomes Y.
    const QString newFlag = flag == u"Y" ? QStringLiteral("N") : flag == u"N" ? QStringLiteral("Y") : flag;
    grdClientCustomer_->setTextMatrix(row, 0, newFlag);
    grdClientCustomer_->setTextMatrix(row, 4, QStringLiteral("1"));
    Update_Client_Customer(row, flag);
}

// The grant of the customer row as its flag now reads; a refusal puts `flagBefore` back.
void frmUserGroup::Update_Client_Customer(int row, const QString& flagBefore)
{
    const QString flag = flagBefore;
    const QString newFlag = grdClientCustomer_->TextMatrix(row, 0);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(
        QStringLiteral("user_group_client_customer_update"),
        {textArg(vb::Trim(txtGroupID_->Text())), textArg(newFlag), textArg(grdClientCustomer_->TextMatrix(row, 1)),
         textArg(grdClientCustomer_->TextMatrix(row, 2)), textArg(userId())}));
    // Without an answer it is not known that the change was stored, so the old flag returns and
    // the client's count is left alone.
    if (!rs || rs->RecordCount() == 0) {
        grdClientCustomer_->setTextMatrix(row, 0, flag);
        return;
    }
    const StatusRow status = StatusRow::read(*rs);
    // Taken from the same row as the status, before the recordset is closed.
    const QString count = rs->Text(QStringLiteral("cust_count"));
    rs->Close();
    // The selected client's count follows the server's answer directly, so the client list need
    // not be loaded again. It is written after a refusal too, as the server's count still holds.
    if (grdClient_->Row() >= 1)
        grdClient_->setTextMatrix(grdClient_->Row(), 1, count);
    // Zero ends quietly. A positive status shows its message but keeps the new flag, and a
    // negative one also puts the old flag back.
    if (status.sqlstatus != 0) {
        // A refused grant goes back, as the other grants do.
        if (status.sqlstatus < 0)
            grdClientCustomer_->setTextMatrix(row, 0, flag);
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    }
}
