// The count management screen's frame: layout, modes and activation, Clear, the client,
// warehouse and item boxes, the stocktake options, the loading of a count by its
// reference, the blind-count switch and the set-up of a stocktake.

#include "queries/frmStockCountMgt.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/Limits.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/Products.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

namespace queries {

using namespace controls;

// Runs one screen in two guises, stock counts or stock status, held in two frames of the same
// position and size; the Tag read at first activation decides which one shows. The constructor
// builds the controls from tables and then wires their events, loadScreen() fills the lists, and
// Form_Activate() settles the mode. In count mode the outer tab picks stock take or cycle count
// and an inner tab picks the option, each tab handler clearing or revealing what belongs to it.
// Box contents become stored procedure calls, whose first row brings back a status, a message or a
// count to show. The members countType_, mode_ and clientTyped_ carry the state between handlers.
frmStockCountMgt::frmStockCountMgt() : Screen(QStringLiteral("frmStockCountMgt"), 11160, 8280)
{
    setCaption(QStringLiteral("Stock Take - Initialisation"));
    // The header comes first because it creates fraStockCount, which the stock take and cycle
    // count tables name as their parent.
    declareHeader();
    declareStockTake();
    declareCycleCount();
    declareStockStatus();
    // Wired last: by now the declare methods have set the control pointers, and adding the tabs
    // above could not run handlers that touch controls still to be made.
    connectEvents();
}

// ---- layout -----------------------------------------------------------------------------
// Declared in the order Tab visits the fields.

void frmStockCountMgt::declareHeader()
{
    // A row gives kind, name, caption, left, top, width, height and then the parent frame.
    // Positions count from the parent's corner, which is why cboCountRef sits at top 0 inside
    // fraStockCount while cboClient sits at 120 on the screen itself. The client and warehouse
    // boxes lie outside both mode frames, so they stay in view in either mode.
    declareControls(this, {
        {Kind::Label, "lblCode", "Client", 120, 165, 1560, 255},
        {Kind::ComboBox, "cboClient", "", 1740, 120, 1680, 315},
        {Kind::Label, "lblWarehouse", "Warehouse", 3600, 165, 1080, 255},
        {Kind::ComboBox, "cboWarehouse", "", 4680, 120, 1500, 315},
        {Kind::Frame, "fraStockCount", "", 120, 540, 10920, 7620, QString(), -1, NoBorder},
        {Kind::Label, "lblCountRef", "Stock Count Ref", 0, 45, 1560, 255, "fraStockCount"},
        {Kind::ComboBox, "cboCountRef", "", 1620, 0, 1680, 315, "fraStockCount"},
        {Kind::Label, "lblStatus", "Status", 3480, 45, 660, 255, "fraStockCount"},
        {Kind::TextBox, "txtStatus", "", 4140, 0, 1260, 315, "fraStockCount", -1, NoTabStop},
        {Kind::Label, "lblCountDate", "Count Date", 5580, 45, 1080, 255, "fraStockCount"},
        {Kind::TextBox, "txtCountDate", "", 6660, 0, 1380, 315, "fraStockCount", -1, NoTabStop},
        {Kind::CheckBox, "chkBlindCount", "Blind Count", 8220, 0, 1500, 315, "fraStockCount"},
        {Kind::Label, "lblCountType", "Count Method", 0, 465, 1560, 255, "fraStockCount"},
        {Kind::TabStrip, "tabCountType", "", 1620, 405, 4080, 375, "fraStockCount"},
    });
    // The pointers are found by the names in the table, so a control renamed there must be renamed
    // here as well.
    lblCode_ = ctl<Label>(this, QStringLiteral("lblCode"));
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboWarehouse_ = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    fraStockCount_ = ctl<Frame>(this, QStringLiteral("fraStockCount"));
    cboCountRef_ = ctl<ComboBox>(this, QStringLiteral("cboCountRef"));
    txtStatus_ = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    txtCountDate_ = ctl<TextBox>(this, QStringLiteral("txtCountDate"));
    chkBlindCount_ = ctl<CheckBox>(this, QStringLiteral("chkBlindCount"));
    tabCountType_ = ctl<TabStrip>(this, QStringLiteral("tabCountType"));

    cboClient_->setToolTipText(QStringLiteral("Client Code"));
    cboWarehouse_->setToolTipText(QStringLiteral("Warehouse"));
    chkBlindCount_->setToolTipText(QStringLiteral("RF Stock Counf - Blind"));
    tabCountType_->setToolTipText(QStringLiteral("Stock Count Option (Method)"));
    // Status and date are for display: cmdClear() and Load_Stocktake() fill them, and neither is
    // sent when a count is created.
    Set_Control_Locked(txtStatus_, true, 0);
    Set_Control_Locked(txtCountDate_, true, 0);
    // The keys, not the captions, drive the logic. tabCountType_Click() and cmdCountSetup_Click()
    // compare them, cboCountRef_DropDown() passes the key to the lookup, and Load_Stocktake()
    // matches a stored count_type to a tab. Captions may change freely; keys may not.
    tabCountType_->Tabs().Add(1, QStringLiteral("STOCKTAKE"), QStringLiteral("Stock Take"));
    tabCountType_->Tabs().Add(2, QStringLiteral("CYCLECOUNT"), QStringLiteral("Cycle Count"));
}

void frmStockCountMgt::declareStockTake()
{
    // fraProduct, fraLocation and fraRandom share one rectangle (120, 720, 6660 by 3120), so
    // tabStockTakeType_Click() must leave no more than one of them visible.
    declareControls(this, {
        {Kind::Frame, "fraStockTake", "Stock Take Management", 0, 900, 6900, 3960, "fraStockCount"},
        {Kind::Label, "lblSelect", "Select Option", 120, 345, 1500, 255, "fraStockTake"},
        {Kind::TabStrip, "tabStockTakeType", "", 1680, 270, 5100, 375, "fraStockTake"},
        {Kind::Frame, "fraProduct", "Product", 120, 720, 6660, 3120, "fraStockTake"},
        {Kind::Label, "lblItem", "Item", 120, 345, 1500, 255, "fraProduct"},
        {Kind::ComboBox, "cboItem", "", 1680, 300, 1800, 315, "fraProduct"},
        {Kind::TextBox, "txtItem", "", 3540, 300, 3000, 315, "fraProduct", -1, NoTabStop},
        {Kind::Label, "lblProductGroup", "Product Group", 120, 735, 1500, 255, "fraProduct"},
        {Kind::ComboBox, "cboProductGroup", "", 1680, 690, 1800, 315, "fraProduct"},
        {Kind::Label, "lblCategory", "Category", 120, 1125, 1500, 255, "fraProduct"},
        {Kind::ComboBox, "cboCategory", "", 1680, 1080, 1800, 315, "fraProduct"},
        {Kind::Label, "lblABCclass", "ABC - Movement", 120, 1515, 1500, 255, "fraProduct"},
        {Kind::ComboBox, "cboABCclass", "", 1680, 1470, 1800, 315, "fraProduct"},
        {Kind::Label, "lblABCvalue", "ABC - Value", 120, 1905, 1500, 255, "fraProduct"},
        {Kind::ComboBox, "cboABCvalue", "", 1680, 1860, 1800, 315, "fraProduct"},
        {Kind::Label, "lblGrade", "Product Grade", 120, 2295, 1500, 255, "fraProduct"},
        {Kind::ComboBox, "cboGrade", "", 1680, 2250, 1800, 315, "fraProduct"},
        {Kind::Frame, "fraLocation", "Location", 120, 720, 6660, 3120, "fraStockTake"},
        {Kind::Label, "lblZone", "Zone", 120, 345, 1500, 255, "fraLocation"},
        {Kind::ComboBox, "cboZone", "", 1680, 300, 1800, 315, "fraLocation"},
        {Kind::Label, "lblLocation", "Location (pattern)", 120, 735, 1560, 255, "fraLocation"},
        {Kind::TextBox, "txtLocation", "", 1680, 690, 1800, 315, "fraLocation"},
        {Kind::Label, "lblLocationHint", "(eg. A%, A_01% or AB01%)", 3540, 735, 2880, 255, "fraLocation"},
        {Kind::Frame, "fraRandom", "Random", 120, 720, 6660, 3120, "fraStockTake"},
        {Kind::Label, "lblItemCount", "Item Count Total", 120, 345, 1500, 255, "fraRandom"},
        {Kind::TextBox, "txtItemCount", "", 1680, 300, 1200, 315, "fraRandom", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblNumber", "Items Selected", 120, 735, 1500, 255, "fraRandom"},
        {Kind::TextBox, "txtNumber", "", 1680, 690, 1200, 315, "fraRandom", -1, AlignRight},
    });
    fraStockTake_ = ctl<Frame>(this, QStringLiteral("fraStockTake"));
    tabStockTakeType_ = ctl<TabStrip>(this, QStringLiteral("tabStockTakeType"));
    fraProduct_ = ctl<Frame>(this, QStringLiteral("fraProduct"));
    fraLocation_ = ctl<Frame>(this, QStringLiteral("fraLocation"));
    fraRandom_ = ctl<Frame>(this, QStringLiteral("fraRandom"));
    cboItem_ = ctl<ComboBox>(this, QStringLiteral("cboItem"));
    txtItem_ = ctl<TextBox>(this, QStringLiteral("txtItem"));
    cboProductGroup_ = ctl<ComboBox>(this, QStringLiteral("cboProductGroup"));
    cboCategory_ = ctl<ComboBox>(this, QStringLiteral("cboCategory"));
    cboABCclass_ = ctl<ComboBox>(this, QStringLiteral("cboABCclass"));
    cboABCvalue_ = ctl<ComboBox>(this, QStringLiteral("cboABCvalue"));
    cboGrade_ = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    cboZone_ = ctl<ComboBox>(this, QStringLiteral("cboZone"));
    txtLocation_ = ctl<TextBox>(this, QStringLiteral("txtLocation"));
    txtItemCount_ = ctl<TextBox>(this, QStringLiteral("txtItemCount"));
    txtNumber_ = ctl<TextBox>(this, QStringLiteral("txtNumber"));

    // Both the number and the key matter here. The key selects the frame to show, while
    // Load_Stocktake() uses the positions directly: 1 for Product and 2 for Location. Reordering
    // the tabs means changing its target values too.
    tabStockTakeType_->Tabs().Add(1, QStringLiteral("PRODUCT"), QStringLiteral("Product"));
    tabStockTakeType_->Tabs().Add(2, QStringLiteral("LOCATION"), QStringLiteral("Location"));
    tabStockTakeType_->Tabs().Add(3, QStringLiteral("RANDOM"), QStringLiteral("Random"));
    cboItem_->setToolTipText(QStringLiteral("Leave Blank for all items"));
    txtItem_->setToolTipText(QStringLiteral("Leave Blank for all items"));
    cboProductGroup_->setToolTipText(QStringLiteral("Leave Blank for all product groups"));
    cboCategory_->setToolTipText(QStringLiteral("Leave Blank for all categories"));
    cboABCclass_->setToolTipText(QStringLiteral("Leave Blank for All"));
    cboABCvalue_->setToolTipText(QStringLiteral("Leave Blank for All"));
    cboGrade_->setToolTipText(QStringLiteral("Leave Blank for all grades"));
    fraLocation_->setToolTipText(QStringLiteral("Location Re-Configuration / Block and/or Release"));
    txtLocation_->setToolTipText(QStringLiteral("For example: A%, A_01% or AB01%"));
    txtLocation_->setMaxLength(20);
    Set_Control_Locked(txtItem_, true, 0);
    Set_Control_Locked(txtItemCount_, true, 0);
    // Nine digits give at most 999,999,999, which still fits a 32-bit integer.
    txtNumber_->setMaxLength(9);
}

void frmStockCountMgt::declareCycleCount()
{
    // The four count buttons and grdParameter belong to fraStockCount rather than to
    // fraCycleCount, so they stay in view when the count method changes between stock take and
    // cycle count.
    declareControls(this, {
        {Kind::Frame, "fraCycleCount", "Cycle Count Management", 0, 900, 6900, 3960, "fraStockCount"},
        {Kind::Label, "lblCycleOption", "Cycle Count Option", 120, 345, 1800, 255, "fraCycleCount"},
        {Kind::TabStrip, "tabCycleCountType", "", 1980, 270, 3600, 375, "fraCycleCount"},
        {Kind::FlexGrid, "Grid", "", 120, 720, 6660, 3120, "fraCycleCount"},
        {Kind::CommandButton, "cmdCountSetup", "Setup Stock Count", 7080, 960, 2520, 435, "fraStockCount"},
        {Kind::CommandButton, "cmdCountCancel", "Cancel Stock Count", 7080, 1500, 2520, 435, "fraStockCount"},
        {Kind::CommandButton, "cmdCountPost", "Close / Post Stock Take", 7080, 2040, 2520, 435, "fraStockCount"},
        {Kind::CommandButton, "cmdUnPost", "Reverse Stocktake Posting", 7080, 2580, 2520, 435, "fraStockCount"},
        {Kind::FlexGrid, "grdParameter", "", 0, 4980, 10800, 2520, "fraStockCount"},
    });
    fraCycleCount_ = ctl<Frame>(this, QStringLiteral("fraCycleCount"));
    tabCycleCountType_ = ctl<TabStrip>(this, QStringLiteral("tabCycleCountType"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    grdParameter_ = ctl<FlexGrid>(this, QStringLiteral("grdParameter"));
    // The key LOCATION also occurs among the stock take tabs, but the two strips are independent.
    // cboClient_DropDown() looks at this strip when it calls the client lookup.
    tabCycleCountType_->Tabs().Add(1, QStringLiteral("ITEM"), QStringLiteral("By Items"));
    tabCycleCountType_->Tabs().Add(2, QStringLiteral("LOCATION"), QStringLiteral("By Locations"));
    Grid_->setToolTipText(QStringLiteral("Cycle Count Detail"));
    ctl<CommandButton>(this, QStringLiteral("cmdCountPost"))
        ->setToolTipText(QStringLiteral("Close with / without Posting Stock Take"));
    // In a Qt dialog, Enter in another field can press an auto-default button. With that off,
    // Enter typed in a box does not set up, cancel, post or reverse a count.
    for (const char* name : {"cmdCountSetup", "cmdCountCancel", "cmdCountPost", "cmdUnPost"})
        ctl<CommandButton>(this, QString::fromLatin1(name))->setAutoDefault(false);
    // This frame covers the same area as fraStockTake. It starts hidden and tabCountType_Click()
    // swaps the two.
    fraCycleCount_->setVisible(false);
}

void frmStockCountMgt::declareStockStatus()
{
    // fraStockStatus has the same position and size as fraStockCount and is created hidden.
    // Form_Activate() shows one or the other once the mode is known.
    declareControls(this, {
        {Kind::Frame, "fraStockStatus", "Stock Status Closing Balance", 120, 540, 10920, 7620, QString(), -1, Hidden},
        {Kind::Frame, "fraBatchCount", "Cycle Count - Batch Initiation", 120, 300, 7080, 3420, "fraStockStatus"},
        {Kind::Label, "lblCustomerOwner", "Customer-Owner", 120, 405, 1860, 255, "fraBatchCount"},
        {Kind::ComboBox, "cboCustomerOwner", "", 2040, 360, 1560, 315, "fraBatchCount"},
        {Kind::TextBox, "txtCustomerName", "", 3660, 360, 3300, 315, "fraBatchCount", -1, NoTabStop},
        {Kind::Label, "lblCycleCountPeriod", "Count Cycle (days)", 120, 795, 1860, 255, "fraBatchCount"},
        {Kind::TextBox, "txtCycleCountPeriod", "1", 2040, 750, 900, 315, "fraBatchCount", -1, AlignRight},
        {Kind::Label, "lblClientItemCount", "Item Total", 120, 1185, 1860, 255, "fraBatchCount"},
        {Kind::TextBox, "txtClientItemCount", "", 2040, 1140, 900, 315, "fraBatchCount", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblItemToCount", "Items to Count", 120, 1575, 1860, 255, "fraBatchCount"},
        {Kind::TextBox, "txtItemToCount", "", 2040, 1530, 900, 315, "fraBatchCount", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblLastCount", "Last Counts", 120, 1965, 1860, 255, "fraBatchCount"},
        {Kind::ComboBox, "cboLastCount", "", 2040, 1920, 1680, 315, "fraBatchCount", -1, 0, 2},
        {Kind::CommandButton, "cmdVerifyItem", "Verify Period and Items", 120, 2640, 2220, 495, "fraBatchCount"},
        {Kind::CommandButton, "cmdProcessCC", "Process Cycle Count", 2460, 2640, 2220, 495, "fraBatchCount"},
        {Kind::CommandButton, "cmdPrintCycleCount", "Print Count Report", 4800, 2640, 2100, 495, "fraBatchCount"},
    });
    fraStockStatus_ = ctl<Frame>(this, QStringLiteral("fraStockStatus"));
    cboCustomerOwner_ = ctl<ComboBox>(this, QStringLiteral("cboCustomerOwner"));
    txtCustomerName_ = ctl<TextBox>(this, QStringLiteral("txtCustomerName"));
    txtCycleCountPeriod_ = ctl<TextBox>(this, QStringLiteral("txtCycleCountPeriod"));
    txtClientItemCount_ = ctl<TextBox>(this, QStringLiteral("txtClientItemCount"));
    txtItemToCount_ = ctl<TextBox>(this, QStringLiteral("txtItemToCount"));
    cboLastCount_ = ctl<ComboBox>(this, QStringLiteral("cboLastCount"));
    cboCustomerOwner_->setToolTipText(QStringLiteral("Leave BLANK for all Customers"));
    txtCustomerName_->setToolTipText(QStringLiteral("Customer Name / Description"));
    for (const char* name : {"cmdVerifyItem", "cmdProcessCC"})
        ctl<CommandButton>(this, QString::fromLatin1(name))->setToolTipText(QStringLiteral("Click to refresh data"));
    for (const char* name : {"cmdVerifyItem", "cmdProcessCC", "cmdPrintCycleCount"})
        ctl<CommandButton>(this, QString::fromLatin1(name))->setAutoDefault(false);
    // These three boxes display results, so the user can read but not edit them; the customer box
    // and the period box remain open for input.
    for (TextBox* box : {txtCustomerName_, txtClientItemCount_, txtItemToCount_})
        Set_Control_Locked(box, true, 0);
    txtCycleCountPeriod_->setMaxLength(5);
    // Adds the export controls to the screen before connectEvents() reaches connectStatusExport(),
    // which wires them.
    declareStatusExport();
}

void frmStockCountMgt::connectEvents()
{
    // The element type is spelled out because the boxes are of different classes, and a plain
    // braced list could not settle on QWidget* by itself.
    for (QWidget* box : std::initializer_list<QWidget*>{cboClient_, cboItem_, cboCountRef_, txtLocation_})
        upperCaseTyping(box);
    // Marks a change to the client text, whether typed or set by code. Code that fills the box
    // itself therefore has to reset the flag afterwards, as loadScreen() and cboClient_DropDown()
    // do.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    lookUpOnDropDown(cboClient_, [this] { cboClient_DropDown(); });
    connect(cboWarehouse_, &ComboBox::LostFocus, this, &frmStockCountMgt::cboWarehouse_LostFocus);
    lookUpOnDropDown(cboItem_, [this] { cboItem_DropDown(); });
    connect(cboItem_, &ComboBox::LostFocus, this, &frmStockCountMgt::cboItem_LostFocus);
    connect(txtNumber_, &TextBox::Change, this, &frmStockCountMgt::txtNumber_Change);
    lookUpOnDropDown(cboCountRef_, [this] { cboCountRef_DropDown(); });
    connect(chkBlindCount_, &CheckBox::Click, this, &frmStockCountMgt::chkBlindCount_Click);
    connect(tabCountType_, &TabStrip::Click, this, &frmStockCountMgt::tabCountType_Click);
    connect(tabStockTakeType_, &TabStrip::Click, this, &frmStockCountMgt::tabStockTakeType_Click);
    connect(tabCycleCountType_, &TabStrip::Click, this, &frmStockCountMgt::tabCycleCountType_Click);
    connect(grdParameter_, &FlexGrid::Click, this, &frmStockCountMgt::grdParameter_Click);
    lookUpOnDropDown(cboCustomerOwner_, [this] { cboCustomerOwner_DropDown(); });
    connect(txtCycleCountPeriod_, &TextBox::LostFocus, this, &frmStockCountMgt::txtCycleCountPeriod_LostFocus);
    connectStatusExport();

    // The button handlers are members of this class without arguments, so one member pointer type
    // serves them all and a button is wired by its table name alone.
    auto button = [this](const char* name, void (frmStockCountMgt::*handler)()) {
        connect(ctl<CommandButton>(this, QString::fromLatin1(name)), &CommandButton::Click, this, handler);
    };
    button("cmdCountSetup", &frmStockCountMgt::cmdCountSetup_Click);
    button("cmdCountCancel", &frmStockCountMgt::cmdCountCancel_Click);
    button("cmdCountPost", &frmStockCountMgt::cmdCountPost_Click);
    button("cmdUnPost", &frmStockCountMgt::cmdUnPost_Click);
    button("cmdVerifyItem", &frmStockCountMgt::cmdVerifyItem_Click);
    button("cmdProcessCC", &frmStockCountMgt::cmdProcessCC_Click);
    button("cmdPrintCycleCount", &frmStockCountMgt::cmdPrintCycleCount_Click);
}

// ---- load and activation ------------------------------------------------------------------

void frmStockCountMgt::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", caption from the status bar) and
    // Translate_Form run around this in the screen base.
    dataPath_ = vb::Trim(g_oLogin->DataPath());
    Load_Config_Param_Grid(*grdParameter_, QStringLiteral("STOCKTAKE_REPORT_ZEV"), 0);
    grdParameter_->setTextMatrix(0, 0, Translate(QStringLiteral("Stock Count Reports")));
    // The client must be in place before the next line, since the warehouse list is loaded for
    // that client. The warehouse list in turn must be filled before tabCountType_Click() below,
    // whose clear selects its first entry.
    Show_Current_Client(cboClient_);
    Load_Client_Warehouse_Combo(cboWarehouse_, cboClient_->Text(), QString());
    Load_Parameter_Combo(cboProductGroup_, QStringLiteral("Product Group"), true);
    Load_Parameter_Combo(cboCategory_, QStringLiteral("Category"), true);
    Load_Parameter_Combo(cboABCclass_, QStringLiteral("ABC CLASS"), true);
    Load_Parameter_Combo(cboABCvalue_, QStringLiteral("ABC VALUE"), true);
    Load_Parameter_Combo(cboGrade_, QStringLiteral("GRADE"), true);
    // Runs the clear and shows the frames for the tab selected at the start. The mode is not
    // settled yet, so Form_Activate() runs it again for count management.
    tabCountType_Click();
    // Filling the client box above may have raised its Change event. The reset keeps that from
    // passing for something the user typed.
    clientTyped_ = false;
    // Remembers which client the proposed export file name belongs to, next to the name itself.
    proposedFor_ = client();
    txtFileName_->setText(proposedFileName());
}

void frmStockCountMgt::Form_Activate()
{
    // The tool bar is set at every activation, ahead of the early return, while everything after
    // that return happens once per instance.
    Set_Tool_Bar(Name(), Caption(), toolBarLetters());
    if (activated_)
        return;
    activated_ = true;
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    // The mode is the Tag's at this first activation, for the life of the instance.
    if (Tag() == kStockCountMgtTag)
        mode_ = Mode::CountManagement;
    else if (Tag() == kStockStatusExportTag)
        mode_ = Mode::StockStatus;
    // If the Tag matches neither constant, mode_ keeps the value it had, and these two tests still
    // show at most one frame.
    fraStockCount_->setVisible(mode_ == Mode::CountManagement);
    fraStockStatus_->setVisible(mode_ == Mode::StockStatus);
    if (mode_ == Mode::StockStatus)
        Show_Last_Snapshot();
    if (mode_ == Mode::CountManagement)
        tabCountType_Click();
    // Row 0 holds the heading written in loadScreen(), so a report row can be selected only when
    // the grid has a second row.
    if (grdParameter_->Rows() > 1)
        reportRow_ = Grid_Select_Row(reportRow_, *grdParameter_);
}

// ---- Clear and the tabs -----------------------------------------------------------------------

void frmStockCountMgt::cmdClear()
{
    // The reference is emptied before the blind box is unticked further down.
    // chkBlindCount_Click() writes nothing while the reference is empty, so a clear should not
    // alter the count that was on screen; keep this order.
    cboCountRef_->Clear();
    cboItem_->Clear();
    txtItem_->setText(QString());
    // loadScreen() fills the product group and category lists once. Only the choice is dropped
    // here, because Clear() would take the entries away as well.
    cboProductGroup_->setListIndex(-1);
    cboCategory_->setListIndex(-1);
    cboZone_->setListIndex(-1);
    // Falls back to the first warehouse, or to no selection when the list is empty, since index 0
    // would then not exist.
    cboWarehouse_->setListIndex(cboWarehouse_->ListCount() > 0 ? 0 : -1);
    txtLocation_->setText(QString());
    cboCustomerOwner_->Clear();
    Grid_->setRows(1);
    // Today's date and WAITING stand for a count not yet loaded; Load_Stocktake() replaces both
    // with the stored values.
    txtCountDate_->setText(vb::Format(platform::today(), g_sDateFormat));
    txtStatus_->setText(QStringLiteral("WAITING"));
    chkBlindCount_->setValue(vbUnchecked);
    tabCycleCountType_->setEnabled(true);
}

// With no tab selected the key is an empty string. It matches none of the keys compared here, so
// callers hide their frames or do nothing instead of failing on a null tab.
QString frmStockCountMgt::selectedKey(const TabStrip* tabs) const
{
    const Tab* tab = tabs->SelectedItem();
    return tab ? tab->Key() : QString();
}

void frmStockCountMgt::tabCountType_Click()
{
    // The clear does not touch the client box, so the client survives a change of count method,
    // but the count reference does not. Load_Stocktake() therefore sets the reference again after
    // it has switched the tab.
    cmdClear();
    // Kept in a member because cmdCountSetup_Click() later uses it to choose between creating a
    // stocktake and starting a cycle count.
    countType_ = selectedKey(tabCountType_);
    fraStockTake_->setVisible(countType_ == QLatin1String("STOCKTAKE"));
    fraCycleCount_->setVisible(countType_ == QLatin1String("CYCLECOUNT"));
    if (countType_ == QLatin1String("STOCKTAKE"))
        tabStockTakeType_Click();
    else if (countType_ == QLatin1String("CYCLECOUNT"))
        tabCycleCountType_Click();
}

void frmStockCountMgt::tabStockTakeType_Click()
{
    const QString option = selectedKey(tabStockTakeType_);
    fraProduct_->setVisible(option == QLatin1String("PRODUCT"));
    fraLocation_->setVisible(option == QLatin1String("LOCATION"));
    fraRandom_->setVisible(option == QLatin1String("RANDOM"));
    lblCode_->setCaption(Translate(QStringLiteral("Client")));
    // Emptied for every option, so an item count from an earlier visit to the Random tab does not
    // linger. It is filled again at the end for RANDOM alone.
    txtItemCount_->setText(QString());
    Show_Current_Client(cboClient_);
    if (option == QLatin1String("PRODUCT"))
        Set_Focus(cboItem_);
    else if (option == QLatin1String("LOCATION"))
        Set_Focus(cboWarehouse_);
    // Runs after Show_Current_Client(), so the total belongs to the client now in the box.
    // txtNumber_Change() then uses this figure as its upper limit.
    if (option == QLatin1String("RANDOM"))
        txtItemCount_->setText(QString::number(Get_Client_Item_Count(client())));
}

// ---- the boxes --------------------------------------------------------------------------------

QString frmStockCountMgt::client() const
{
    return vb::Trim(cboClient_->Text());
}

QString frmStockCountMgt::reference() const
{
    return vb::Trim(cboCountRef_->Text());
}

void frmStockCountMgt::cboClient_DropDown()
{
    // Text left from an earlier choice is dropped, so the lookup starts empty; text the user has
    // just typed is kept and passed on as the search value.
    if (!clientTyped_)
        cboClient_->setText(QString());
    QString typed = cboClient_->Text();
    Client_Help(cboClient_, typed, QStringLiteral("CODE"), nullptr,
                selectedKey(tabCycleCountType_) == QLatin1String("LOCATION"));
    // The lookup may have written the chosen client into the box and so raised Change. Without
    // this reset the next drop-down would treat that choice as typed text.
    clientTyped_ = false;
    // Items, references and warehouse choice belonged to the former client, so they go before the
    // new client's warehouses are loaded below.
    cmdClear();
    if (mode_ == Mode::StockStatus)
        Show_Last_Snapshot();
    Load_Client_Warehouse_Combo(cboWarehouse_, client(), QString());
}

// The zones depend on the warehouse, so they are reloaded when the user leaves the warehouse box,
// not at each change in it.
void frmStockCountMgt::cboWarehouse_LostFocus()
{
    Load_Whse_Zone_Combo(cboZone_, cboWarehouse_->Text(), false);
}

void frmStockCountMgt::cboItem_DropDown()
{
    QString typed = cboItem_->Text();
    Item_Help(cboItem_, cboClient_->Text(), typed, QStringLiteral("M2"), QStringLiteral("ACTIVE"), nullptr, QString());
}

// Looks the description up on leaving the box, so an item typed by hand gets one as well as an
// item picked from the lookup.
void frmStockCountMgt::cboItem_LostFocus()
{
    txtItem_->setText(Get_Product_Description(cboClient_->Text(), cboItem_->Text()));
}

void frmStockCountMgt::txtNumber_Change()
{
    QString wanted = txtNumber_->Text();
    QString available = txtItemCount_->Text();
    // Checked at each change of the text. With 12 items available, typing 15 passes at "1" and
    // brings the message at "15"; exactly 12 is accepted. The handler leaves the typed text as it
    // is and returns the focus to the box.
    if (framework::Exceeds(To_Double(wanted), To_Double(available))) {
        message(QStringLiteral("Required item number for stock take cannot be greater than available item count"),
                platform::vbInformation);
        Set_Focus(txtNumber_);
    }
}

// ---- a count by its reference ----------------------------------------------------------------

void frmStockCountMgt::cboCountRef_DropDown()
{
    Popup_Help_Ex(selectedKey(tabCountType_), cboCountRef_,
                  {cboClient_->Text(), cboCountRef_->Text(), QStringLiteral("DATA ENTRY")});
    // An empty box after the lookup means there is no count to load, and the screen stays as it
    // was.
    if (reference().isEmpty())
        return;
    // The header is loaded first because it can switch the count method tab, whose handler cuts
    // the grid back to one row and clears the reference. Load_Cycle_Count() must follow it.
    Load_Stocktake();
    Load_Cycle_Count();
}

// Returns false, with the screen untouched, when there is no reference, the query gives no
// recordset or no row is found. Otherwise it shows the stored count, switches to the tabs that fit
// it and returns true.
bool frmStockCountMgt::Load_Stocktake()
{
    if (cboCountRef_->Text().isEmpty())
        return false;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("stocktake_master_get"), {C(cboClient_->Text()), C(cboCountRef_->Text())}));
    if (!rs || rs->Eof())
        return false;
    // Everything is read before the count-type tab clears the screen.
    const QString type = rs->Text(QStringLiteral("count_type"));
    const QString ref = rs->Text(QStringLiteral("stocktake_ref"));
    const QString blind = rs->Text(QStringLiteral("blind_flag"));
    const QString date = shownText(rs->Fields(QStringLiteral("stocktake_date")));
    const QString status = rs->Text(QStringLiteral("Status"));
    const QString warehouse = vb::Trim(rs->Text(QStringLiteral("Warehouse")));
    const QString zone = vb::Trim(rs->Text(QStringLiteral("zone_code")));
    const QString locationFrom = vb::Trim(rs->Text(QStringLiteral("location_from")));
    const QString item = vb::Trim(rs->Text(QStringLiteral("item_no")));
    const QString group = vb::Trim(rs->Text(QStringLiteral("product_group")));
    const QString category = vb::Trim(rs->Text(QStringLiteral("Category")));
    // Released before the tabs are switched, as their handlers make lookups of their own, such as
    // the warehouse client's item count on the Random tab.
    rs.reset();

    const long typeTab = Get_Tab_Index(type, *tabCountType_);
    // A count_type without a matching tab leaves the strip alone. A tab that is already selected
    // is not selected again, which avoids a needless clear.
    if (Tab* tab = tabCountType_->Tabs().Item(int(typeTab)); tab && !tab->Selected())
        tab->setSelected(true);
    // Set after the tab switch, which would have wiped it, and from the stored reference rather
    // than from the text the user entered.
    Combo_Show_Value(cboCountRef_, ref);
    chkBlindCount_->setValue(Is_Y_Or_1(blind) ? vbChecked : vbUnchecked);
    txtCountDate_->setText(date);
    txtStatus_->setText(status);

    // A value the box's list lacks becomes the box's text.
    auto show = [](ComboBox* box, const QString& value) {
        if (Find_List_Index(value, box, true) < 0)
            box->setText(value);
    };
    // Holds the position of the stock take tab to open: 0 leaves the current one, 1 is Product, 2
    // is Location. Product values are examined last and win. A count with only a warehouse ends at
    // 2; one with a warehouse and a category goes to 2 and then to 1, so Product opens.
    int target = 0;
    if (!warehouse.isEmpty()) {
        show(cboWarehouse_, warehouse);
        target = 2;
    }
    if (!zone.isEmpty()) {
        // The zone list is filled when the user leaves the warehouse box, which has not happened
        // during this load. The stored zone may thus be absent from the list and is then shown on
        // its own.
        if (Find_List_Index(zone, cboZone_, true) < 0)
            Combo_Show_Value(cboZone_, zone);
        target = 2;
    }
    if (!locationFrom.isEmpty()) {
        txtLocation_->setText(locationFrom);
        target = 2;
    }
    for (auto [box, value] : {std::pair{cboItem_, item}, std::pair{cboProductGroup_, group},
                              std::pair{cboCategory_, category}}) {
        if (!value.isEmpty()) {
            show(box, value);
            target = 1;
        }
    }
    const Tab* selected = tabStockTakeType_->SelectedItem();
    // Selects the tab only if it differs from the current one, so its handler is not run again
    // without need.
    if (target > 0 && (!selected || selected->Index() != target))
        tabStockTakeType_->Tabs().Item(target)->setSelected(true);
    return true;
}

// Identifies the count by client and reference, and turns the tick into the procedure's Y or N
// value.
QString frmStockCountMgt::blindUpdateText() const
{
    return callText(QStringLiteral("stocktake_blind_count_update"),
                    {C(g_oLogin->User_ID()), C(cboClient_->Text()), C(cboCountRef_->Text()),
                     C(Check_To_YN(chkBlindCount_->Value()))});
}

void frmStockCountMgt::chkBlindCount_Click()
{
    // Without a reference there is no stored count to update. The tick then simply waits in the
    // box until a new count is created, when it goes along with the other values.
    if (reference().isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(blindUpdateText());
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    // Speaks up only when the procedure reports a nonzero status; a successful change passes
    // without a message.
    if (status.sqlstatus != 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
}

// ---- opening a count -------------------------------------------------------------------------

void frmStockCountMgt::cmdCountSetup_Click()
{
    AuthoriserClass authoriser;
    // Authorisation comes before the count method is looked at, so it covers stock takes and cycle
    // counts alike. A refusal ends here with nothing sent to the database.
    if (!authoriser.Authorised(QStringLiteral("Initialise Stock Count."), QStringLiteral("Y"), QStringLiteral("Y"))) {
        Show_Message(QStringLiteral("Stocktake Initialisation Aborted."), QString(), platform::vbCritical);
        return;
    }
    if (countType_ == QLatin1String("STOCKTAKE"))
        Create_Stocktake();
    else if (countType_ == QLatin1String("CYCLECOUNT"))
        Initiate_Cycle_Count();
}

QString frmStockCountMgt::stocktakeCreateText() const
{
    // The values are passed without names, so their order must match the procedure's parameters;
    // note that the grade follows the user. Product and Location share this call and every box is
    // sent whichever tab shows, so a category chosen under Product still counts after a move to
    // Location.
    return callText(QStringLiteral("create_stocktake2"),
                    {C(cboClient_->Text()), C(cboCountRef_->Text()), C(cboItem_->Text()), C(cboProductGroup_->Text()),
                     C(cboCategory_->Text()), C(cboABCclass_->Text()), C(cboABCvalue_->Text()),
                     C(cboWarehouse_->Text()), C(cboZone_->Text()), C(txtLocation_->Text()), C(g_oLogin->User_ID()),
                     C(cboGrade_->Text()), C(Check_To_YN(chkBlindCount_->Value()))});
}

QString frmStockCountMgt::stocktakeRandomText() const
{
    // The random form sends just the client, the number of items, the user and the blind flag.
    // Warehouse, zone and product choices play no part in it.
    return callText(QStringLiteral("create_stocktake_random"),
                    {C(cboClient_->Text()), C(txtNumber_->Text()), C(g_oLogin->User_ID()),
                     C(Check_To_YN(chkBlindCount_->Value()))});
}

void frmStockCountMgt::Create_Stocktake()
{
    // Declining leaves before any call is built, so neither the database nor the screen changes.
    if (!askYesNo(QStringLiteral("Initialise New Stocktake?")))
        return;
    const bool random = selectedKey(tabStockTakeType_) == QLatin1String("RANDOM");
    // Only RANDOM has its own procedure; the other options go through the general one. Having no
    // row back means there is neither a status nor a reference to show, so the method stops.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(random ? stocktakeRandomText() : stocktakeCreateText());
    if (!rs || rs->Eof())
        return;
    // The same row carries the status and the new reference, so both are copied out before the
    // recordset is released.
    const StatusRow status = StatusRow::read(*rs);
    const QString ref = rs->Text(QStringLiteral("stocktake_ref"));
    rs.reset();
    // The reference box takes the new number only on success. After a failure it keeps its former
    // content, and the message appears with the critical icon.
    if (status.sqlstatus == 0)
        Combo_Show_Value(cboCountRef_, ref);
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

// ---- tool bar ---------------------------------------------------------------------------------

void frmStockCountMgt::cmdPrint()
{
    // The mode decides which report is printed, and the argument separates paper from preview:
    // false here, true in cmdPreview(). A mode that is neither of the two prints nothing.
    if (mode_ == Mode::CountManagement)
        Print_Count_Report(false);
    else if (mode_ == Mode::StockStatus)
        Print_Report(false);
}

void frmStockCountMgt::cmdPreview()
{
    if (mode_ == Mode::CountManagement)
        Print_Count_Report(true);
    else if (mode_ == Mode::StockStatus)
        Print_Report(true);
}

void frmStockCountMgt::cmdHelp()
{
    Show_Online_Help(Name());
}

void registerStockCountMgt()
{
    // One registered name serves both guises. Each call of the factory makes a fresh instance,
    // which takes its mode from its own Tag when first activated.
    forms::registerForm(QStringLiteral("frmStockCountMgt"), [] { return new frmStockCountMgt; });
}

} // namespace queries
