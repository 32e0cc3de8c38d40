// Warehouse operations costing: the two pages, the cost lines loaded with the warehouse
// facts, saves and deletes by page, the copy of a year, the report, and the storage and
// handling calculator.

#include "billing/frmWhseCosts.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>

namespace billing {

namespace {

using namespace controls;

// The page keys serve twice: they tell the pages apart on the screen, and they are sent to the
// database as an argument of the cost statements. Changing one therefore changes what is read and
// saved.
const QString kWarehousePage = QStringLiteral("WAREHOUSE");
const QString kCostingPage = QStringLiteral("COSTING");
const QString kOperationTab = QStringLiteral("OPERATION");
// Calculate compares the cost group of a line with this text; a line with any other group counts
// as handling.
const QString kStorageGroup = QStringLiteral("STORAGE");

constexpr double kPercent = 100;
constexpr double kSqFtPerSqM = 10.76;
// The pallet's height, depth and width are entered in millimetres, and Calculate turns them into
// metres for the cost per cubic metre.
constexpr double kMmPerMetre = 1000;
constexpr double kHoursPerFteDay = 8;
// Decimal places of the calculated costs. The two totals and the amounts in the grids are not
// rounded to it.
constexpr int kPlaces = 3;

// One tab of a strip. The tag is a free text the tab carries along; the period tabs use it for
// their divisor and the other strips leave it blank.
struct TabDef {
    const char* caption;
    const char* key;
    const char* tip;
    const char* tag;
};

const TabDef kPageTabs[] = {
    {"Warehouse Cost", "WAREHOUSE", "Warehouse Costs", ""},
    {"Costs Calculator", "COSTING", "Storage and Handling Costs Calculation", ""},
};
const TabDef kCostingTabs[] = {
    {"Operation Costs", "OPERATION", "", ""},
    {"Services Cost", "COSTING", "", ""},
};
// The tag is the number by which Calculate divides a yearly cost. A storage cost of 52000 a year
// per unit becomes 1000 on the week tab.
const TabDef kPeriodTabs[] = {
    {"Year", "YEAR", "Cost Per Year", "1"},
    {"Mth", "MTH", "Cost Per Month (12)", "12"},
    {"Wk", "WEEK", "Cost Per Week (52)", "52"},
    {"Day", "DAY", "Cost Per Day (365)", "365"},
};

// Adds the tabs in table order, numbered from 1. The count is passed by hand, so a tab added to
// one of the tables also needs the count changed in declareLayout.
void addTabs(TabStrip* strip, const TabDef* tabs, int count)
{
    for (int i = 0; i < count; ++i) {
        Tab* tab = strip->Tabs().Add(i + 1, QString::fromLatin1(tabs[i].key), QString::fromLatin1(tabs[i].caption));
        tab->setToolTipText(QString::fromLatin1(tabs[i].tip));
        tab->setTag(QString::fromLatin1(tabs[i].tag));
    }
}

// Answers an empty key when no tab is selected, which matches none of the page constants.
QString selectedKey(const TabStrip* strip)
{
    const Tab* tab = strip->SelectedItem();
    return tab ? tab->Key() : QString();
}

// A box that takes no typing while its drop-down still runs its look-up (a Locked combo
// box would not drop down at all).
void typingLocked(ComboBox* combo, bool locked)
{
    // In Qt a combo box that is not editable has no line edit; there is then no typing to lock.
    if (QLineEdit* edit = combo->lineEdit())
        edit->setReadOnly(locked);
}

double number(const TextBox* box)
{
    QString text = box->Text();
    return To_Double(text);
}

// Takes its text by value, so a cell's text can be passed in directly and To_Double works on a
// copy.
double number(QString text)
{
    return To_Double(text);
}

// The plain number text of a value: the workstation's decimal point, no grouping.
QString numberText(double value)
{
    return vb::CStr(QVariant(value));
}

// A database null becomes an empty text, so that a missing figure shows as blank and not as 0.
QString cellText(const platform::Recordset& rs, const char* column)
{
    const QVariant value = rs.Fields(QString::fromLatin1(column));
    return value.isNull() ? QString() : vb::CStr(value);
}

// The text of a calculated cost, cut to kPlaces decimals: 0.92937 is shown as 0.929.
QString rounded(double value)
{
    return numberText(vb::Round(value, kPlaces));
}

} // namespace

// The layout comes first, because connectEvents uses the control pointers that declareLayout
// fills.
frmWhseCosts::frmWhseCosts() : Screen(QStringLiteral("frmWhseCosts"), 11400, 8700)
{
    setCaption(QStringLiteral("Warehouse Operations Costing"));
    declareLayout();
    connectEvents();
}

void frmWhseCosts::declareLayout()
{
    const QString w = QStringLiteral("fraWarehouse");
    const QString c = QStringLiteral("fraCalculator");
    const QString s = QStringLiteral("fraStorage");
    const QString o = QStringLiteral("fraOperation");
    const QString h = QStringLiteral("fraHandling");
    // Frames that share a place are shown in turn: fraWarehouse and fraCalculator are swapped by
    // tabPage_Click, fraOperation and fraHandling by tabCosting_Click. In each pair the second
    // starts hidden, which fits the first tab being in front.
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 195, 1020, 255},
        {Kind::ComboBox, "cboWarehouse", "", 1200, 150, 1500, 315},
        {Kind::TextBox, "txtWarehouse", "", 2760, 150, 3000, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblYear", "Year", 6000, 195, 720, 255},
        {Kind::ComboBox, "cboYearZone", "", 6780, 150, 1500, 315},
        {Kind::Label, "lblTotal", "Warehouse Cost Total", 120, 600, 2100, 255},
        {Kind::TextBox, "txtTotal", "", 2280, 555, 1800, 315, QString(), -1, Locked | NoTabStop | AlignRight},
        {Kind::TabStrip, "tabPage", "", 120, 1020, 11160, 7560},
        {Kind::Frame, w, "", 240, 1440, 10920, 7020, QString(), -1, NoBorder},
        {Kind::FlexGrid, "Grid", "", 0, 0, 10920, 5400, w},
        {Kind::Label, "lblWhseCostCode", "Whse Cost Code", 0, 5625, 1500, 255, w},
        {Kind::TextBox, "txtWhseCostCode", "", 1560, 5580, 1500, 315, w, -1, Locked | NoTabStop},
        {Kind::TextBox, "txtWhseCostName", "", 3120, 5580, 4080, 315, w, -1, Locked | NoTabStop},
        {Kind::Label, "lblWhseCostGroup", "Whse Cost Group", 7380, 5625, 1560, 255, w},
        {Kind::ComboBox, "cboWhseCostGroup", "STORAGE", 9000, 5580, 1800, 315, w, 0},
        {Kind::Label, "lblAmount", "Amount", 0, 6105, 1500, 255, w},
        {Kind::TextBox, "txtAmount", "", 1560, 6060, 1500, 315, w, -1, AlignRight},
        {Kind::Label, "lblSimulation", "Simulation", 3300, 6105, 1080, 255, w},
        {Kind::TextBox, "txtSimulation", "", 4440, 6060, 1500, 315, w, -1, AlignRight},
        {Kind::CommandButton, "cmdUndoSimulation", "", 6060, 6030, 420, 375, w, -1, 0, 1},
        {Kind::Frame, c, "Costs Calculator", 240, 1440, 10920, 7020, QString(), -1, Hidden},
        {Kind::Label, "lblWhseArea", "Whse Area (sq m)", 120, 345, 1680, 255, c},
        {Kind::TextBox, "txtWhseArea", "", 1860, 300, 1200, 315, c, -1, AlignRight},
        {Kind::Label, "lblUsagePercent", "Usage Percent", 120, 745, 1680, 255, c},
        {Kind::TextBox, "txtUsagePercent", "", 1860, 700, 1200, 315, c, -1, AlignRight},
        {Kind::Label, "lblPalletNum", "Number of Pallets", 120, 1145, 1680, 255, c},
        {Kind::TextBox, "txtPalletNum", "", 1860, 1100, 1200, 315, c, -1, AlignRight},
        {Kind::Label, "lblWorkDay", "Workdays of Year", 120, 1545, 1680, 255, c},
        {Kind::TextBox, "txtWorkDay", "240", 1860, 1500, 1200, 315, c, -1, AlignRight},
        {Kind::Label, "lblHeight", "Height", 3300, 345, 780, 255, c},
        {Kind::TextBox, "txtHeight", "", 4140, 300, 1080, 315, c, -1, AlignRight},
        {Kind::Label, "lblDepth", "Depth", 3300, 745, 780, 255, c},
        {Kind::TextBox, "txtDepth", "", 4140, 700, 1080, 315, c, -1, AlignRight},
        {Kind::Label, "lblWidth", "Width", 3300, 1145, 780, 255, c},
        {Kind::TextBox, "txtWidth", "", 4140, 1100, 1080, 315, c, -1, AlignRight},
        {Kind::Label, "lblStorageTotal", "Total Storage Cost", 5520, 345, 1800, 255, c},
        {Kind::TextBox, "txtStorageTotal", "", 7380, 300, 1500, 315, c, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblHandlingTotal", "Total Handling Cost", 5520, 745, 1800, 255, c},
        {Kind::TextBox, "txtHandlingTotal", "", 7380, 700, 1500, 315, c, -1, Locked | NoTabStop | AlignRight},
        {Kind::CommandButton, "cmdStotageCalculate", "Calculate", 9180, 300, 1500, 420, c},
        {Kind::Frame, s, "Storage Costing", 120, 1980, 10680, 1260, c},
        {Kind::Label, "lblPeriod", "Period Options", 120, 285, 1380, 255, s},
        {Kind::TabStrip, "tabPeriod", "", 120, 600, 3360, 420, s},
        {Kind::Label, "lblStorageSqM", "Cost Sq M", 3720, 285, 1560, 255, s},
        {Kind::TextBox, "txtStorageSqM", "", 5340, 240, 1200, 315, s, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblStorageSqFt", "Cost Sq Ft", 6720, 285, 2100, 255, s},
        {Kind::TextBox, "txtStorageSqFt", "", 8880, 240, 1200, 315, s, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblStoragePallet", "Cost Per Pallet", 3720, 765, 1560, 255, s},
        {Kind::TextBox, "txtStoragePallet", "", 5340, 720, 1200, 315, s, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblStorageCbM", "Cost Per Cubic Metre", 6720, 765, 2100, 255, s},
        {Kind::TextBox, "txtStorageCbM", "", 8880, 720, 1200, 315, s, -1, Locked | NoTabStop | AlignRight},
        {Kind::TabStrip, "tabCosting", "", 120, 3360, 10680, 3540, c},
        {Kind::Frame, o, "Operation Costs", 240, 3780, 10440, 3000, c},
        {Kind::FlexGrid, "grdCosts", "", 120, 240, 10200, 2100, o},
        {Kind::Label, "lblCostDescription", "Cost Description", 120, 2505, 1500, 255, o},
        {Kind::TextBox, "txtCostDescription", "", 1680, 2460, 3000, 315, o, -1, Locked | NoTabStop},
        {Kind::Label, "lblWhseCostGroup1", "Whse Cost Group", 4800, 2505, 1680, 255, o},
        {Kind::ComboBox, "cboWhseCostGroup", "STORAGE", 6540, 2460, 1560, 315, o, 1},
        {Kind::Label, "lblOpsAmount", "Amount", 8220, 2505, 780, 255, o},
        {Kind::TextBox, "txtOpsAmount", "", 9060, 2460, 1260, 315, o, -1, AlignRight},
        {Kind::Frame, h, "Handling Costing", 240, 3780, 10440, 3000, c, -1, Hidden},
        {Kind::Label, "lblOperatorNum", "Numbert of Staff", 120, 345, 1500, 255, h},
        {Kind::TextBox, "txtOperatorNum", "", 1680, 300, 900, 315, h, -1, AlignRight},
        {Kind::Label, "lblCostFTE", "Cost Per FTE", 2820, 345, 1200, 255, h},
        {Kind::TextBox, "txtCostFTE", "", 4080, 300, 1200, 315, h, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblCostFTEhr", "Per Hour", 5520, 345, 960, 255, h},
        {Kind::TextBox, "txtCostFTEhr", "", 6540, 300, 1200, 315, h, -1, Locked | NoTabStop | AlignRight},
        {Kind::FlexGrid, "grdHandling", "", 120, 780, 10200, 2100, h},
    });
    cboWarehouse = ctl<ComboBox>(this, "cboWarehouse");
    txtWarehouse = ctl<TextBox>(this, "txtWarehouse");
    lblYear = ctl<Label>(this, "lblYear");
    cboYearZone = ctl<ComboBox>(this, "cboYearZone");
    txtTotal = ctl<TextBox>(this, "txtTotal");
    tabPage = ctl<TabStrip>(this, "tabPage");
    fraWarehouse = ctl<Frame>(this, w);
    Grid = ctl<FlexGrid>(this, "Grid");
    txtWhseCostCode = ctl<TextBox>(this, "txtWhseCostCode");
    txtWhseCostName = ctl<TextBox>(this, "txtWhseCostName");
    // Two boxes are declared under the name cboWhseCostGroup, one on each page, with the indexes 0
    // and 1. They are told apart by the index in brackets.
    cboWhseCostGroup0 = ctl<ComboBox>(this, "cboWhseCostGroup(0)");
    txtAmount = ctl<TextBox>(this, "txtAmount");
    txtSimulation = ctl<TextBox>(this, "txtSimulation");
    cmdUndoSimulation = ctl<CommandButton>(this, "cmdUndoSimulation");
    fraCalculator = ctl<Frame>(this, c);
    txtWhseArea = ctl<TextBox>(this, "txtWhseArea");
    txtUsagePercent = ctl<TextBox>(this, "txtUsagePercent");
    txtPalletNum = ctl<TextBox>(this, "txtPalletNum");
    txtHeight = ctl<TextBox>(this, "txtHeight");
    txtDepth = ctl<TextBox>(this, "txtDepth");
    txtWidth = ctl<TextBox>(this, "txtWidth");
    txtWorkDay = ctl<TextBox>(this, "txtWorkDay");
    txtStorageTotal = ctl<TextBox>(this, "txtStorageTotal");
    txtHandlingTotal = ctl<TextBox>(this, "txtHandlingTotal");
    cmdStotageCalculate = ctl<CommandButton>(this, "cmdStotageCalculate");
    fraStorage = ctl<Frame>(this, s);
    tabPeriod = ctl<TabStrip>(this, "tabPeriod");
    txtStorageSqM = ctl<TextBox>(this, "txtStorageSqM");
    txtStorageSqFt = ctl<TextBox>(this, "txtStorageSqFt");
    txtStoragePallet = ctl<TextBox>(this, "txtStoragePallet");
    txtStorageCbM = ctl<TextBox>(this, "txtStorageCbM");
    tabCosting = ctl<TabStrip>(this, "tabCosting");
    fraOperation = ctl<Frame>(this, o);
    grdCosts = ctl<FlexGrid>(this, "grdCosts");
    txtCostDescription = ctl<TextBox>(this, "txtCostDescription");
    cboWhseCostGroup1 = ctl<ComboBox>(this, "cboWhseCostGroup(1)");
    txtOpsAmount = ctl<TextBox>(this, "txtOpsAmount");
    fraHandling = ctl<Frame>(this, h);
    txtOperatorNum = ctl<TextBox>(this, "txtOperatorNum");
    txtCostFTE = ctl<TextBox>(this, "txtCostFTE");
    txtCostFTEhr = ctl<TextBox>(this, "txtCostFTEhr");
    grdHandling = ctl<FlexGrid>(this, "grdHandling");

    addTabs(tabPage, kPageTabs, 2);
    addTabs(tabCosting, kCostingTabs, 2);
    addTabs(tabPeriod, kPeriodTabs, 4);
    txtWorkDay->setToolTipText(QStringLiteral("Work days for Year"));
    txtStorageSqM->setToolTipText(QStringLiteral("Cost Per Sq Metre"));
    txtStorageSqFt->setToolTipText(QStringLiteral("Cost Per Sq Ft"));
    txtCostFTE->setToolTipText(QStringLiteral("Cost per Full Time Equivalent (8 working hours)"));
    cmdUndoSimulation->setToolTipText(QStringLiteral("Clear Simulation Data"));
    cmdUndoSimulation->setPicture(
        QApplication::style()->standardIcon(QStyle::SP_DialogResetButton).pixmap(16, 16));
    // These boxes show descriptions, totals and results. They are written by the program, and
    // typing in them would have no lasting meaning.
    for (TextBox* box : {txtWarehouse, txtTotal, txtWhseCostCode, txtWhseCostName, txtStorageTotal, txtHandlingTotal,
                         txtStorageSqM, txtStorageSqFt, txtStoragePallet, txtStorageCbM, txtCostDescription,
                         txtCostFTE, txtCostFTEhr})
        Set_Control_Locked(box, true, 0);
    for (CommandButton* b : {cmdUndoSimulation, cmdStotageCalculate})
        b->setAutoDefault(false);
    // A cost group is picked from its look-up and not typed, which matters because Calculate sorts
    // the lines by the exact group text.
    for (ComboBox* group : {cboWhseCostGroup0, cboWhseCostGroup1})
        typingLocked(group, true);
}

void frmWhseCosts::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmWhseCosts::tabPage_Click);
    connect(tabCosting, &TabStrip::Click, this, &frmWhseCosts::tabCosting_Click);
    // Choosing another period runs the whole calculation again, as the button does, since the
    // divisor comes from the selected tab.
    connect(tabPeriod, &TabStrip::Click, this, &frmWhseCosts::Calculate);
    connect(cmdStotageCalculate, &CommandButton::Click, this, &frmWhseCosts::Calculate);
    connect(cmdUndoSimulation, &CommandButton::Click, this, &frmWhseCosts::cmdUndoSimulation_Click);
    connect(Grid, &FlexGrid::Click, this, &frmWhseCosts::Grid_Click);
    connect(grdCosts, &FlexGrid::Click, this, &frmWhseCosts::grdCosts_Click);
    connect(cboYearZone, &ComboBox::Change, this, &frmWhseCosts::cboYearZone_Change);
    upperCaseTyping(cboWarehouse);
    lookUpOnDropDown(cboWarehouse, [this] { cboWarehouse_DropDown(); });
    lookUpOnDropDown(cboYearZone, [this] { cboYearZone_DropDown(); });
    // The pointer is captured by value, so each box's look-up answers into the box that was
    // dropped down.
    for (ComboBox* group : {cboWhseCostGroup0, cboWhseCostGroup1})
        lookUpOnDropDown(group, [group] { Parameter_Help(QStringLiteral("COST TYPE"), group); });
    // On leaving the box its text is rewritten as a plain number. A blank, or a text that is no
    // number, becomes 0.
    for (TextBox* box : {txtAmount, txtSimulation})
        connect(box, &TextBox::LostFocus, this, [box] { box->setText(numberText(number(box))); });
}

// Starts with the user's own warehouse and an empty year, so no cost lines are read yet.
// tabPage_Click is called directly at the end to set the frames, labels and tool bar for the page
// in front.
void frmWhseCosts::loadScreen()
{
    Set_Grid_Titles();
    cboWarehouse->setText(g_sClientWarehouse);
    txtWarehouse->setText(Get_Warehouse_Description(cboWarehouse->Text()));
    cmdClear();
    tabPage_Click();
}

void frmWhseCosts::Set_Grid_Titles()
{
    Load_Grid_Title(QStringLiteral("WHSE_COST1"), 0, *Grid, nullptr, QString());
    Load_Grid_Title(QStringLiteral("WHSE_COST2"), 0, *grdHandling, nullptr, QString());
    Load_Grid_Title(QStringLiteral("WHSE_COST3"), 0, *grdCosts, nullptr, QString());
}

void frmWhseCosts::Form_Activate()
{
    Screen::Form_Activate();
    Set_Focus(cboYearZone);
}

QString frmWhseCosts::pageKey() const
{
    return selectedKey(tabPage);
}

// Sets everything up as for the warehouse page first, and then changes what differs on the costing
// page. Going back to the warehouse page therefore needs no undo steps of its own.
void frmWhseCosts::tabPage_Click()
{
    const QString key = pageKey();
    lblYear->setCaption(Translate(QStringLiteral("Year")));
    cboYearZone->setToolTipText(Translate(QStringLiteral("Copy year costs")));
    // The box holds a year on one page and a zone on the other, so its value must not carry over.
    // The flag keeps cboYearZone_Change from loading cost lines while the box is being emptied.
    m_bQuietYear = true;
    cboYearZone->Clear();
    cboYearZone->setText(QString());
    m_bQuietYear = false;
    typingLocked(cboYearZone, false);
    fraWarehouse->setVisible(key == kWarehousePage);
    fraCalculator->setVisible(key == kCostingPage);
    Set_Tool_Bar(Name(), Caption(), QStringLiteral("CDGS"));
    if (key != kCostingPage)
        return;
    lblYear->setCaption(Translate(QStringLiteral("Zone")));
    cboYearZone->setToolTipText(Translate(QStringLiteral("Warehouse Zone Help")));
    // A zone comes from its look-up alone; a year may be typed.
    typingLocked(cboYearZone, true);
    tabCosting_Click();
    // Replaces the set of tool bar buttons given above with the one for the costing page.
    Set_Tool_Bar(Name(), Caption(), QStringLiteral("CDGPVS"));
}

// The key of the second tab here has the same text as the costing page's key, which is why
// kCostingPage is compared with a tab of this strip.
void frmWhseCosts::tabCosting_Click()
{
    const QString key = selectedKey(tabCosting);
    fraOperation->setVisible(key == kOperationTab);
    fraHandling->setVisible(key == kCostingPage);
}

// Loads the cost lines for either page. The grid passed in decides whether a year is required,
// while the page sent to the database comes from the tab in front. Grid and total are emptied
// first, so an early return leaves no old lines behind.
void frmWhseCosts::Load_Cost_Lines(FlexGrid* grid)
{
    grid->setRows(1);
    txtTotal->setText(QString());
    const bool yearly = grid == Grid;
    // Without a year the warehouse page has nothing to ask for. On the costing page a blank zone
    // is sent as it is.
    if (yearly && cboYearZone->Text().trimmed().isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call(
        QStringLiteral("warehouse_costs_get"), {C(cboWarehouse->Text()), C(pageKey()), C(cboYearZone->Text())}));
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    // The first row carries the status as well as the first cost line. It is read without moving
    // on, so that the loop below still begins with that line. A status below 0 is an error.
    if (status.sqlstatus < 0) {
        // An error answer leaves the calculator's inputs as the user had them.
        rs->Close();
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        grid->setFixedRows(0);
        return;
    }
    // The warehouse facts are taken from the first row. They fill the calculator's inputs
    // whichever page is loading, and replace figures the user typed there.
    const std::pair<TextBox*, const char*> facts[] = {
        {txtWhseArea, "warehouse_area"}, {txtPalletNum, "num_pallet"}, {txtUsagePercent, "usage_percent"},
        {txtHeight, "pallet_height"},    {txtDepth, "pallet_depth"},   {txtWidth, "pallet_width"}};
    for (const auto& [box, column] : facts)
        box->setText(cellText(*rs, column));
    // This order fixes the grid columns 0 to 5. Grid_Click, grdCosts_Click and Calculate read by
    // number, with the group in 2, the amount in 4 and the simulation in 5, so a column moved here
    // must be moved there too.
    static const char* const columns[] = {"whse_cost_code", "whse_cost_descr", "whse_cost_group", "year_zone",
                                          "amount", "simulation"};
    int added = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (const char* column : columns)
            cells.append(cellText(*rs, column));
        grid->AddItem(cells.join(u'\t'));
        // The total is kept in the box itself and read back for each line. Amounts of 100 and
        // 250.5 take it from blank, which counts as 0, to 100 and then 350.5.
        txtTotal->setText(numberText(number(txtTotal) + number(cellText(*rs, "amount"))));
        ++added;
    }
    // The heading row is fixed when at least one line was added below it.
    grid->setFixedRows(added > 0 ? 1 : 0);
}

// Used after a save or a delete and by the Get button, so that the lines on screen are the ones
// now stored.
void frmWhseCosts::reloadShownGrid()
{
    Load_Cost_Lines(pageKey() == kCostingPage ? grdCosts : Grid);
}

void frmWhseCosts::cmdGet()
{
    reloadShownGrid();
}

void frmWhseCosts::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    // The row is taken before Grid_Select_Row is called, so the fields show the clicked row
    // whatever that call does to the grid's current row. m_nGridRow keeps its answer for the next
    // click.
    const int row = Grid->Row();
    m_nGridRow = Grid_Select_Row(m_nGridRow, *Grid);
    txtWhseCostCode->setText(Grid->TextMatrix(row, 0));
    txtWhseCostName->setText(Grid->TextMatrix(row, 1));
    Combo_Show_Value(cboWhseCostGroup0, Grid->TextMatrix(row, 2));
    // Column 3, the year, is passed over: the year in use is the one in cboYearZone.
    txtAmount->setText(Grid->TextMatrix(row, 4));
    txtSimulation->setText(Grid->TextMatrix(row, 5));
}

void frmWhseCosts::grdCosts_Click()
{
    if (grdCosts->Rows() < 2)
        return;
    const int row = grdCosts->Row();
    m_nCostsRow = Grid_Select_Row(m_nCostsRow, *grdCosts);
    // This page has no box for the cost code, so it travels in the tag of the description box.
    // cmdSave sends the tag as the code, and without a clicked line there is none to send.
    txtCostDescription->setTag(grdCosts->TextMatrix(row, 0));
    txtCostDescription->setText(grdCosts->TextMatrix(row, 1));
    Combo_Show_Value(cboWhseCostGroup1, grdCosts->TextMatrix(row, 2));
    txtOpsAmount->setText(grdCosts->TextMatrix(row, 4));
}

// Sends one cost line, the one in the edit fields of the page in front. Both pages use the same
// statement, so the two branches must add the same number of arguments in the same order: code,
// description, group, amount and simulation.
void frmWhseCosts::cmdSave()
{
    const QString key = pageKey();
    QStringList args{C(g_oLogin->User_ID()), C(cboWarehouse->Text()), C(key), C(cboYearZone->Text())};
    // The test is for the costing page, so any other key takes the warehouse fields.
    if (key != kCostingPage)
        args << C(txtWhseCostCode->Text()) << C(txtWhseCostName->Text()) << C(cboWhseCostGroup0->Text())
             << N(txtAmount->Text()) << N(txtSimulation->Text());
    else
        args << C(txtCostDescription->Tag()) << C(txtCostDescription->Text()) << C(cboWhseCostGroup1->Text())
             << N(txtOpsAmount->Text()) << N(QString());
    Execute_Update(call(QStringLiteral("warehouse_costs_update"), args), true);
    // Runs whatever the outcome of the update, so the grid shows what the database holds and not
    // what was typed.
    reloadShownGrid();
}

void frmWhseCosts::cmdDelete()
{
    // The question speaks of the year's data because no cost code is sent: the delete is addressed
    // to the page's whole year or zone, and not to the line that was clicked. Any answer but Yes
    // leaves it alone.
    if (message(Translate(QStringLiteral("Clear year data?")), platform::vbYesNo | platform::vbQuestion)
        != platform::vbYes)
        return;
    Execute_Update(call(QStringLiteral("warehouse_costs_delete"),
                        {C(g_oLogin->User_ID()), C(cboWarehouse->Text()), C(pageKey()), C(cboYearZone->Text())}),
                   true);
    reloadShownGrid();
}

// Copies into the year shown in the box from a year asked for in a small dialog. With 2024 in the
// box and 2023 entered in the dialog, the costs of 2023 are sent as the source for 2024.
void frmWhseCosts::Copy_Year_Costs()
{
    // The target year is tested first, so with a blank year the question is not put at all.
    if (!cboYearZone->Text().trimmed().isEmpty()
        && message(Translate(QStringLiteral("Copy will override existing data. Proceed?")),
                   platform::vbYesNo | platform::vbQuestion)
               == platform::vbYes) {
        QString from;
        if (auto* input = forms::create<framework::Dialog>(QStringLiteral("frmSingleInput"))) {
            input->setCaption(Translate(QStringLiteral("Year to copy from")));
            input->ShowModal();
            // The value is read before the dialog is unloaded, since the text box belongs to it.
            if (auto* value = input->findChild<TextBox*>(QStringLiteral("txtValue")))
                from = value->Text();
            input->Unload();
        }
        Execute_Update(call(QStringLiteral("warehouse_costs_copy"),
                            {C(g_oLogin->User_ID()), C(cboWarehouse->Text()), C(from), C(cboYearZone->Text())}));
    }
    // Reached on all paths, including a No to the question, so the grid matches the year in the
    // box in any case.
    Load_Cost_Lines(Grid);
}

// The drop-down does different work on the two pages. For a year it offers the copy from another
// year; for a zone it runs the look-up and then loads the lines of the zone.
void frmWhseCosts::cboYearZone_DropDown()
{
    if (pageKey() != kCostingPage) {
        Copy_Year_Costs();
        return;
    }
    // The look-up is limited by the warehouse and is also given the user's group.
    Popup_Help_Ex(QStringLiteral("WHSE_ZONE"), cboYearZone,
                  {cboWarehouse->Text(), QStringLiteral("N"), QString(), QString(), g_oLogin->User_Group()});
    Load_Cost_Lines(grdCosts);
}

// m_bQuietYear is raised by tabPage_Click and cmdClear while they empty the box, so that this does
// not load lines halfway through their work.
void frmWhseCosts::cboYearZone_Change()
{
    // Typing a year lists its lines; the zone is only ever set by its look-up.
    if (m_bQuietYear || pageKey() == kCostingPage)
        return;
    Load_Cost_Lines(Grid);
}

void frmWhseCosts::cboWarehouse_DropDown()
{
    Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWarehouse, cboWarehouse->Text(), txtWarehouse->Text(), QString());
    txtWarehouse->setText(Get_Warehouse_Description(cboWarehouse->Text()));
    // The year or zone stays as it is, so the grid now shows the same period for the new
    // warehouse.
    cmdGet();
}

// Sends the warehouse and the year with no cost code, so it is not tied to the clicked line. The
// button sits on the warehouse page, hence the reload of that page's grid.
void frmWhseCosts::cmdUndoSimulation_Click()
{
    Execute_Update(call(QStringLiteral("warehouse_costs_simulation_clear"),
                        {C(g_oLogin->User_ID()), C(cboWarehouse->Text()), C(cboYearZone->Text())}));
    Load_Cost_Lines(Grid);
}

// Empties the year or zone and the edit fields of the warehouse page. With the change handler held
// back, no lines are loaded; the calculator's own boxes are not touched.
void frmWhseCosts::cmdClear()
{
    m_bQuietYear = true;
    cboYearZone->Clear();
    cboYearZone->setText(QString());
    m_bQuietYear = false;
    for (TextBox* box : {txtWhseCostCode, txtWhseCostName, txtAmount, txtSimulation})
        box->setText(QString());
}

void frmWhseCosts::Print_Costing(bool preview)
{
    // The report is asked for by warehouse, so without one nothing is printed or previewed.
    if (cboWarehouse->Text().trimmed().isEmpty())
        return;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(QStringLiteral("WarehouseCosting.rpt"));
    // The report takes its parameters by position: warehouse, page key, and the year or zone.
    runner->Parm_List(1, cboWarehouse->Text());
    runner->Parm_List(2, pageKey());
    runner->Parm_List(3, cboYearZone->Text());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

void frmWhseCosts::cmdPrint()
{
    Print_Costing(false);
}

void frmWhseCosts::cmdPreview()
{
    Print_Costing(true);
}

void frmWhseCosts::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmWhseCosts"));
}

// Works from the lines already in grdCosts and the figures in the input boxes, so the zone has to
// be loaded first. The amounts are taken as costs of a year, and the storage results are brought
// down to the chosen period.
void frmWhseCosts::Calculate()
{
    const Tab* period = tabPeriod->SelectedItem();
    // Without a selected period tab the divisor is 1, which leaves the costs yearly.
    const double p = period ? period->Tag().toInt() : 1;
    double storage = 0;
    double handling = 0;
    for (int row = 1; row < grdCosts->Rows(); ++row) {
        const double amount = number(grdCosts->TextMatrix(row, 4));
        // A line is storage when its group is exactly STORAGE; all others, also those with a blank
        // group, are handling. Lines of 500 STORAGE and 300 with another group give totals of 500
        // and 300.
        if (grdCosts->TextMatrix(row, 2) == kStorageGroup)
            storage += amount;
        else
            handling += amount;
    }
    txtStorageTotal->setText(numberText(storage));
    txtHandlingTotal->setText(numberText(handling));

    const double area = number(txtWhseArea);
    const double usage = number(txtUsagePercent);
    // Guards the divisions below. With a blank area or usage the two results keep what they showed
    // before.
    if (area * usage > 0) {
        // The usage is a percentage: an area of 2000 at 80 gives 1600 square metres used. With a
        // storage cost of 192000 on the month tab, that is 192000 / 1600 / 12 = 10 per square
        // metre and 0.929 per square foot.
        const double used = usage * area / kPercent;
        txtStorageSqM->setText(rounded(storage / used / p));
        txtStorageSqFt->setText(rounded(storage / used / kSqFtPerSqM / p));
    }
    const double pallets = number(txtPalletNum);
    if (pallets > 0) {
        // With the same 192000 and 800 pallets, the month tab shows 192000 / 800 / 12 = 20 per
        // pallet.
        txtStoragePallet->setText(rounded(storage / pallets / p));
        const double h = number(txtHeight);
        const double d = number(txtDepth);
        const double w = number(txtWidth);
        // All three measures must be filled for a volume. A pallet of 1500 by 1200 by 800 mm has
        // 1.44 cubic metres, so 800 pallets take 1152, and 192000 / 1152 / 12 gives 13.889 per
        // cubic metre.
        if (h / kMmPerMetre * d / kMmPerMetre * w / kMmPerMetre > 0)
            txtStorageCbM->setText(
                rounded(storage / (h * pallets / kMmPerMetre * d / kMmPerMetre * w / kMmPerMetre) / p));
    }
    // Without staff or without workdays there is no FTE cost: the boxes and the handling
    // list keep what they showed.
    const double staff = number(txtOperatorNum);
    const double days = number(txtWorkDay);
    if (staff <= 0 || days <= 0)
        return;
    // The cost of one person for one working day, not divided by the period, so it is the same on
    // all period tabs. Handling of 480000 with 10 staff and 240 days gives 200 a day and 25 an
    // hour.
    txtCostFTE->setText(rounded(handling / staff / days));
    txtCostFTEhr->setText(rounded(handling / staff / days / kHoursPerFteDay));
    // Must come after txtCostFTE is written, because the statement sends the text of that box.
    Load_Handling_Costs();
}

// Lists the service cost by bill code that the database works out from the daily cost per person.
// The rounded figure on the screen is the one sent, so the list agrees with what the user sees.
void frmWhseCosts::Load_Handling_Costs()
{
    grdHandling->setRows(1);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        call(QStringLiteral("warehouse_costs_handling_get"), {C(cboWarehouse->Text()), N(txtCostFTE->Text())}));
    int added = 0;
    // Without a recordset the loop is skipped and the list keeps its heading row alone.
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        grdHandling->AddItem(QStringList{cellText(*rs, "bill_code"), cellText(*rs, "bill_description"),
                                         cellText(*rs, "work_unit"), cellText(*rs, "service_cost")}
                                 .join(u'\t'));
        ++added;
    }
    grdHandling->setFixedRows(added > 0 ? 1 : 0);
}

// Makes the screen known by name, with a function that builds a new one on request. The name is
// the same text the constructor gives its base.
void registerWhseCostsScreen()
{
    forms::registerForm(QStringLiteral("frmWhseCosts"), [] { return new frmWhseCosts; });
}

} // namespace billing
