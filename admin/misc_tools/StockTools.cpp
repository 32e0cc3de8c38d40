// The tools screen's stock corrections (booked stock, opening balance, stock owner), the
// warehouse walk sequence and the product tools (code swap, status, price): their frames'
// contents, set-up, events and actions.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace {

QString stockToolUser()
{
    // Goes as the user in the server calls below. With nobody logged in it is an empty string, so
    // no caller needs a null test.
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

QString cText(const QString& value)
{
    // Every text value put into a call below passes through here or through Sql_Value directly;
    // numbers use the "N" form instead. Use it for any new parameter as well, rather than joining
    // a box's text into the call.
    return Sql_Value(value, QStringLiteral("C"));
}

// Answers the button pressed. Callers compare it with vbYes, so closing the window or any other
// answer counts as a refusal.
int askYesNo(const QString& question, int style = platform::vbYesNo)
{
    return platform::ui().msgBox(question, style, g_sAppTitle);
}

void tellUser(const QString& message, int icon)
{
    platform::ui().msgBox(message, icon, g_sAppTitle);
}

const QString kBookedNote = QStringLiteral("This option synchronise the allocated quantities between "
                                           "Stock Movement and Pallet Location tables");
const QString kOpenBalanceNote =
    QStringLiteral("WARNING: THIS IS RESOURCE INTENSIVE. DO NOT RUN DURING WHILE USERS ARE LOGGED IN \r\n\r\n"
                   "This option update the opening balance of items of selected client by inserting a transaction "
                   "in the movement history");
const QString kStatusNote = QStringLiteral(
    "This option enable user to enable or disable all product belong to selected client at one go.");
const QString kSeqNote = QStringLiteral(
    "Note: Click Aisle to change aisle walk sequence\r\n\r\nA - Ascending \r\nD - Descending ");

// The sort keys shown for each walk priority.
struct WalkKeys {
    // Matches the key of a tab on tabWalkSeq; a row whose key has no tab would never be shown.
    const char* key;
    // Captions for lblSeq1 to lblSeq4, from the first sort key to the last.
    const char* parts[4];
};
// Bay priority turns the aisle into the last key, which is why tabWalkSeq_Click() hides the aisle
// list for it and Resequence_Walk_Order() then makes a single call without aisles.
const WalkKeys kWalkKeys[] = {{"AISLE", {"Aisle", "Bay", "Level", "Slot"}},
                              {"BAY", {"Bay", "Level", "Slot", "Aisle"}},
                              {"LEVEL", {"Level", "Aisle", "Bay", "Slot"}}};

// Each entry becomes one label, placed 510 below the one before. Five end at 3135, just above the
// customer caption at 3300; a sixth would reach 3645 and cover it.
const char* const kOwnerWarning[] = {
    "This function remove the stock ownership control at customer level.",
    "Removal is effected on items that have stock in the ZEV.",
    "Item that have no stock need to be deactivated at Product Definition.",
    "Stock ownership control is at Product Code level.",
    "Removal of owner for 1 customer affect other owners if Product Code is common.",
};

} // namespace

// Builds the controls of all the stock tools at once, whichever tool is opened, then fills the tab
// strips and connects the events. Setup_Stock_Tool() later prepares only the chosen tool. Because
// several tools share controls such as cboPallet and cboCode, the handlers connected here test
// toolCode_ when they run, not when they are connected.
void frmMiscTool::Declare_Stock_Tools()
{
    // Each entry gives kind, name, caption, left, top, width, height and the frame it sits in,
    // then where needed an index and style flags. Frames made in this list, such as fraWalkAisle,
    // picPeriod and fraPrice, stand before the controls placed in them. fraDimension and
    // fraUOMChange share one spot, so only one of the two may be visible.
    QList<controls::ControlDecl> decls = {
        // Stock owner removal: the warning panel, then the customer.
        {controls::Kind::Label, "lblOwnerWarning", "WARNING", 240, 300, 3900, 255, "fraOwnerRemove", 0, controls::AlignCenter},
        {controls::Kind::Label, "lblCustomerCaption", "Customer", 240, 3300, 1500, 255, "fraOwnerRemove"},
        {controls::Kind::TextBox, "txtCustomer", "", 1860, 3570, 2280, 315, "fraOwnerRemove", -1, controls::Locked},
        // The pallet tools: warehouse, then the pallet and location pairs in the tool's order.
        {controls::Kind::Label, "lblWarehouse", "Warehouse", 120, 360, 1260, 255, "fraSynPalletLocation"},
        {controls::Kind::Label, "lblPallet", "Pallet Number", 1500, 360, 1320, 255, "fraSynPalletLocation"},
        {controls::Kind::Label, "lblLocation", "Location", 2940, 360, 1320, 255, "fraSynPalletLocation"},
        // The warehouse copy and transfer.
        {controls::Kind::Label, "lblCltSrcWhse", "Source Whse", 240, 360, 2400, 255, "fraClientWhseTransfer"},
        {controls::Kind::ComboBox, "cboCltSrcWhse", "", 240, 630, 1260, 315, "fraClientWhseTransfer"},
        {controls::Kind::TextBox, "txtCltSrcWhse", "", 1560, 630, 2580, 315, "fraClientWhseTransfer"},
        {controls::Kind::Label, "lblCltDestWhse", "Destination Whse", 240, 1110, 2400, 255, "fraClientWhseTransfer"},
        {controls::Kind::ComboBox, "cboCltDestWhse", "", 240, 1380, 1260, 315, "fraClientWhseTransfer"},
        {controls::Kind::TextBox, "txtCltDestWhse", "", 1560, 1380, 2580, 315, "fraClientWhseTransfer"},
        {controls::Kind::TabStrip, "tabLocationOption", "", 120, 300, 3885, 420, "fraWhseTrfDest", -1, 0, 2, 7},
        {controls::Kind::Label, "lblDefaultLocation", "Default Location", 120, 840, 1500, 255, "fraWhseTrfDest"},
        {controls::Kind::ComboBox, "cboDefaultLocation", "", 1680, 810, 1800, 315, "fraWhseTrfDest"},
        // The walk sequence.
        {controls::Kind::TabStrip, "tabWalkSeq", "", 120, 300, 4125, 420, "fraWalkSeq", -1, 0, 2, 7},
        {controls::Kind::Label, "lblWalkHeading", "Walk Sequence", 240, 840, 1900, 255, "fraWalkSeq"},
        {controls::Kind::Label, "lblSortHeading", "Sorting Sequence", 2160, 840, 1900, 255, "fraWalkSeq"},
        {controls::Kind::Frame, "fraWalkAisle", "List of Aisles", 120, 1560, 4125, 3480, "fraWalkSeq"},
        {controls::Kind::FlexGrid, "grdAisle", "", 120, 240, 3885, 3120, "fraWalkAisle"},
        {controls::Kind::Label, "lblSeqNote", "", 240, 5160, 3900, 1200, "fraWalkSeq", -1, controls::WordWrap},
        // The works-order reassignment.
        {controls::Kind::Label, "lblWorksOrder", "Works Order", 240, 360, 2400, 255, "fraWOReassign"},
        {controls::Kind::ComboBox, "cboWorksOrder", "", 240, 630, 2400, 315, "fraWOReassign", -1, 0, 2},
        {controls::Kind::Label, "lblCurrentOperator", "Current Operator", 240, 1110, 2400, 255, "fraWOReassign"},
        {controls::Kind::TextBox, "txtCurrentOperator", "", 240, 1380, 2400, 315, "fraWOReassign", -1, controls::Locked},
        {controls::Kind::Label, "lblWOWarehouse", "Warehouse", 240, 1860, 2400, 255, "fraWOReassign"},
        {controls::Kind::TextBox, "txtWarehouse", "", 240, 2130, 2400, 315, "fraWOReassign", -1, controls::Locked},
        {controls::Kind::Label, "lblReassignedOperator", "Reassigned Operator", 240, 2610, 2400, 255, "fraWOReassign"},
        {controls::Kind::ComboBox, "cboReassignedOperator", "", 240, 2880, 2400, 315, "fraWOReassign"},
        {controls::Kind::CheckBox, "chkReleaseLocation", "Release Assigned Locations", 240, 3360, 3600, 255,
         "fraWOReassign"},
        // The ABC classification; the cycle-count part below it.
        {controls::Kind::TabStrip, "tabClassification", "", 120, 240, 4125, 420, "fraABCclass", -1, 0, 2},
        {controls::Kind::Label, "lblClassification", "Movement Class", 240, 720, 1200, 255, "fraABCclass"},
        {controls::Kind::ComboBox, "cboClassA", "", 240, 990, 1200, 315, "fraABCclass", -1, 0, 2},
        {controls::Kind::ComboBox, "cboClassB", "", 240, 1380, 1200, 315, "fraABCclass", -1, 0, 2},
        {controls::Kind::ComboBox, "cboClassC", "", 240, 1770, 1200, 315, "fraABCclass", -1, 0, 2},
        {controls::Kind::Label, "lblRange", "Pick Frequency", 1800, 720, 2400, 255, "fraABCclass"},
        {controls::Kind::Label, "lblUpperSign", ">", 1560, 1215, 195, 255, "fraABCclass"},
        {controls::Kind::TextBox, "txtUPLimit", "", 1800, 1185, 1080, 315, "fraABCclass", -1, controls::AlignRight},
        {controls::Kind::Label, "lblEqualSign", "=", 2940, 1410, 195, 255, "fraABCclass"},
        {controls::Kind::Label, "lblLowerSign", "<", 1560, 1605, 195, 255, "fraABCclass"},
        {controls::Kind::TextBox, "txtDnLimit", "", 1800, 1575, 1080, 315, "fraABCclass", -1, controls::AlignRight},
        {controls::Kind::Frame, "picPeriod", "", 240, 2280, 3900, 780, "fraABCclass", -1, controls::NoBorder},
        {controls::Kind::Label, "lblAvgPeriod", "Averaging Period", 0, 30, 1560, 255, "picPeriod"},
        {controls::Kind::ComboBox, "cboAvgPeriod", "", 1560, 0, 1560, 315, "picPeriod", -1, 0, 2},
        {controls::Kind::Label, "lblComputePeriod", "Compute Period", 0, 450, 1560, 255, "picPeriod"},
        {controls::Kind::ComboBox, "cboComputePeriod", "", 1560, 420, 1560, 315, "picPeriod", -1, 0, 2},
        {controls::Kind::Label, "lblFrequencyClass", "Class", 300, 240, 600, 255, "fraCycleCount"},
        {controls::Kind::Label, "lblMovement", "Movement", 900, 240, 2100, 255, "fraCycleCount", -1,
         controls::AlignCenter},
        {controls::Kind::Label, "lblWorkDay", "Work Days", 3120, 780, 1080, 255, "fraCycleCount"},
        {controls::Kind::TextBox, "txtWorkDay", "", 3120, 1050, 900, 315, "fraCycleCount", -1, controls::AlignRight},
        // The unit of measure correction.
        {controls::Kind::Label, "lblItem", "Product", 240, 300, 1800, 255, "fraUOMAmend"},
        {controls::Kind::ComboBox, "cboItem", "", 240, 540, 1800, 315, "fraUOMAmend"},
        {controls::Kind::TextBox, "txtDescription", "", 2100, 540, 2040, 315, "fraUOMAmend", -1, controls::Locked},
        {controls::Kind::TabStrip, "tabUOM", "", 120, 960, 4125, 420, "fraUOMAmend", -1, 0, 2, 7},
        {controls::Kind::Frame, "fraDimension", "UOM Dimension Change", 120, 1440, 4125, 3720, "fraUOMAmend"},
        {controls::Kind::Frame, "fraUOMChange", "Item Lowest UOM Change", 120, 1440, 4125, 1500, "fraUOMAmend", -1,
         controls::Hidden},
        {controls::Kind::Label, "lblNewUOM", "NEW UOM", 120, 330, 1500, 255, "fraUOMChange"},
        {controls::Kind::ComboBox, "cboNewUOM", "", 1740, 300, 1500, 315, "fraUOMChange", -1, 0, 2},
        {controls::Kind::Label, "lblCur2NewQty", "Quantity", 120, 750, 1500, 255, "fraUOMChange"},
        {controls::Kind::TextBox, "txtCur2NewQty", "1", 1740, 720, 1500, 315, "fraUOMChange", -1, controls::AlignRight},
        // The code swap.
        {controls::Kind::Label, "lblOriginalItemCode", "Temporary Product Code", 240, 360, 2400, 255, "fraUpdDummyCode"},
        {controls::Kind::TextBox, "txtOriginalItemCode", "", 240, 630, 2400, 315, "fraUpdDummyCode"},
        {controls::Kind::CommandButton, "cmdItemHelp", "?", 2700, 630, 315, 315, "fraUpdDummyCode"},
        {controls::Kind::Label, "lblOrgItemName", "Product Description", 240, 1110, 3900, 255, "fraUpdDummyCode"},
        {controls::Kind::TextBox, "txtOrgItemName", "", 240, 1380, 3900, 315, "fraUpdDummyCode", -1, controls::Locked},
        {controls::Kind::Label, "lblNewItemCode", "Actual  Product Code", 240, 1860, 2400, 255, "fraUpdDummyCode"},
        {controls::Kind::TextBox, "txtNewItemCode", "", 240, 2130, 2400, 315, "fraUpdDummyCode"},
        // The price update.
        {controls::Kind::Label, "lblCostBase", "Cost Reference", 240, 360, 2400, 255, "fraPricingUpdate"},
        {controls::Kind::ComboBox, "cboCostBase", "", 240, 630, 2400, 315, "fraPricingUpdate", -1, 0, 2},
        {controls::Kind::Label, "lblProductGroup", "Product Group", 240, 1110, 2400, 255, "fraPricingUpdate"},
        {controls::Kind::ComboBox, "cboProductGroup", "", 240, 1380, 2400, 315, "fraPricingUpdate"},
        {controls::Kind::Frame, "fraPrice", "Markup Factor (%)", 240, 1860, 3900, 1560, "fraPricingUpdate"},
        {controls::Kind::Label, "lblRetailMarkUp", "Retail Price", 120, 330, 1800, 255, "fraPrice"},
        {controls::Kind::TextBox, "txtRetailMarkUp", "", 2040, 300, 1200, 315, "fraPrice", -1, controls::AlignRight},
        {controls::Kind::Label, "lblDealerMarkup", "Dealer Price", 120, 750, 1800, 255, "fraPrice"},
        {controls::Kind::TextBox, "txtDealerMarkup", "", 2040, 720, 1200, 315, "fraPrice", -1, controls::AlignRight},
        {controls::Kind::Label, "lblExportMarkup", "Export Price ", 120, 1170, 1800, 255, "fraPrice"},
        {controls::Kind::TextBox, "txtExportMarkup", "", 2040, 1140, 1200, 315, "fraPrice", -1, controls::AlignRight},
    };
    for (int i = 0; i < int(std::size(kOwnerWarning)); ++i)
        decls.append({controls::Kind::Label, QStringLiteral("lblOwnerWarning"), QLatin1String(kOwnerWarning[i]), 240,
                      600.0 + i * 510, 3900, 495, QStringLiteral("fraOwnerRemove"), i + 1, controls::WordWrap});
    // One table drives the label, the box and the tooltip of each packing line. The box names are
    // read and written by Show_Packing(), Dimension_LostFocus() and Update_UOM_Dimension(), so
    // renaming one here means renaming it there.
    const struct {
        const char* box;
        const char* caption;
        const char* tip;
    } packingRows[] = {{"cboPacking", "Packing", "Type of Packing used"},
                       {"txtQty", "Qty", "Quantity Product (UOM / Packing)"},
                       {"txtUOM", "UOM", ""},
                       {"txtHeight", "Height (mm)", "Height of Packing"},
                       {"txtWidth", "Width (mm)", "Width of Packing"},
                       {"txtDepth", "Depth (mm)", "Depth of Packing"},
                       {"txtVolume", "Vol (cu.m)", "Packing Volume"},
                       {"txtWeight", "Weight (kg)*", "Weight of Product / Packing"}};
    for (int i = 0; i < int(std::size(packingRows)); ++i) {
        const auto& row = packingRows[i];
        // The label's name is the box's name with its first three letters exchanged: cboPacking
        // gives lblPacking and txtQty gives lblQty. Rows are 420 apart, and the label sits 30
        // lower than its box to line up with the text.
        decls.append({controls::Kind::Label, QStringLiteral("lbl") + QLatin1String(row.box).mid(3),
                      QLatin1String(row.caption), 120, 330.0 + i * 420, 1500, 255, QStringLiteral("fraDimension")});
        // Only the first row is a list to choose from; the others are right-aligned text boxes.
        decls.append({i == 0 ? controls::Kind::ComboBox : controls::Kind::TextBox, QLatin1String(row.box), QString(),
                      1740, 300.0 + i * 420, 1500, 315, QStringLiteral("fraDimension"), -1,
                      i == 0 ? 0u : unsigned(controls::AlignRight)});
    }
    // Starting values column by column: 9, 7, 5 for movement class A with value classes A, B and
    // C, then 7, 5, 3 for B and 5, 3, 1 for C.
    const char* const frequencyDefaults[] = {"9", "7", "5", "7", "5", "3", "5", "3", "1"};
    for (int i = 0; i < 3; ++i) {
        // The same letter heads a movement column and a value row, so the two loops below and
        // above must keep the same spacing of 720 across and 420 down.
        const QString letter = QString(QChar(u'A' + i));
        decls.append({controls::Kind::Label, QStringLiteral("lblMoveClass"), letter, 900.0 + i * 720, 510, 600, 255,
                      QStringLiteral("fraCycleCount"), i, controls::AlignCenter});
        decls.append({controls::Kind::Label, QStringLiteral("lblValueClass"), letter, 420, 810.0 + i * 420, 300, 255,
                      QStringLiteral("fraCycleCount"), i});
    }
    // The boxes run down each column first: i / 3 is the movement class and i % 3 the value class.
    // For i = 5 that is column B, row C, at left 1620 and top 1620, with index 6 and the default
    // "3". Update_Cycle_Count_Frequency() sends them by this index, so the order is part of the
    // server call.
    for (int i = 0; i < 9; ++i)
        decls.append({controls::Kind::TextBox, QStringLiteral("txtFrequency"), QLatin1String(frequencyDefaults[i]),
                      900.0 + (i / 3) * 720, 780.0 + (i % 3) * 420, 600, 315, QStringLiteral("fraCycleCount"), i + 1,
                      controls::AlignRight});
    // Four empty bordered labels, lblSeq1 to lblSeq4, at 240, 1200, 2160 and 3120;
    // tabWalkSeq_Click() writes the sort keys into them.
    for (int i = 0; i < 4; ++i)
        decls.append({controls::Kind::Label, QStringLiteral("lblSeq%1").arg(i + 1), QString(), 240.0 + i * 960, 1140, 900, 255,
                      QStringLiteral("fraWalkSeq"), -1, controls::Border | controls::AlignCenter});
    controls::declareControls(this, decls);

    // cboCustomer is not among the declarations above and is only moved into place here, so it
    // must already be on the form; the same goes for cboCode, cboPallet and cboLocation further
    // down.
    auto* customer = controls::ctl<controls::ComboBox>(this, "cboCustomer");
    customer->Move(240, 3570, 1500, 315);
    customer->setToolTipText(QStringLiteral("Customer / Owner of Goods"));
    controls::ctl<controls::TextBox>(this, "txtCustomer")->setToolTipText(QStringLiteral("Customer Name"));
    controls::ctl<controls::FlexGrid>(this, "grdAisle")
        ->setToolTipText(QStringLiteral("Select Walk Sequencing option and Click on Row to change"));
    // Every tab of the tool's strips shows its caption whole.
    for (const auto& [name, tabs] : {std::pair{"tabWalkSeq", 3}, std::pair{"tabUOM", 2}, std::pair{"tabClassification", 2}})
        controls::ctl<controls::TabStrip>(this, QLatin1String(name))->setTabFixedWidth(4095.0 / tabs);
    // The keys are what counts: kWalkKeys is searched by them, and Resequence_Walk_Order() sends
    // the selected one to the server. The captions can change freely.
    auto* walk = controls::ctl<controls::TabStrip>(this, "tabWalkSeq");
    walk->Tabs().Add(1, QStringLiteral("AISLE"), QStringLiteral("Aisle Priorty"));
    walk->Tabs().Add(2, QStringLiteral("BAY"), QStringLiteral("Bay Priority"));
    walk->Tabs().Add(3, QStringLiteral("LEVEL"), QStringLiteral("Level Priorty"));

    // An empty tip, as for txtUOM, leaves the box without a tooltip.
    for (const auto& row : packingRows)
        if (*row.tip)
            controls::ctl<QWidget>(this, QLatin1String(row.box))->setToolTip(QLatin1String(row.tip));
    for (int i = 1; i <= 9; ++i)
        controls::ctl<controls::TextBox>(this, QStringLiteral("txtFrequency"), i)
            ->setToolTipText(QStringLiteral("Count Frequency per cycle count period"));
    controls::ctl<controls::TextBox>(this, "txtWorkDay")->setToolTipText(QStringLiteral("Work Days per cycle count period"));
    auto* classification = controls::ctl<controls::TabStrip>(this, "tabClassification");
    // The tag holds the heading of the limits for this way of classing; tabClassification_Click()
    // copies it to lblRange.
    classification->Tabs().Add(1, QStringLiteral("MOVEMENT"), QStringLiteral("Moves Class"))->setTag(QStringLiteral("Pick Frequency"));
    classification->Tabs().Add(2, QStringLiteral("VALUE"), QStringLiteral("Values Class"))->setTag(QStringLiteral("Unit FOB Cost"));
    connect(classification, &controls::TabStrip::Click, this, &frmMiscTool::tabClassification_Click);
    auto* destinationOption = controls::ctl<controls::TabStrip>(this, "tabLocationOption");
    destinationOption->setTabFixedWidth(3855.0 / 2);
    // The tab's key, SINGLE or SAME, is sent as it stands by Transfer_Client_Warehouse().
    destinationOption->Tabs()
        .Add(1, QStringLiteral("SINGLE"), QStringLiteral("SINGLE LOCATION"))
        ->setToolTipText(QStringLiteral("Transfer All Stock to ONE Location In Destination Warehouse"));
    destinationOption->Tabs()
        .Add(2, QStringLiteral("SAME"), QStringLiteral("SAME LOCATION"))
        ->setToolTipText(QStringLiteral("Same Location Address as Source Warehouse"));
    // The warehouse and location look-ups: a typed name narrows them.
    const auto warehouseLookup = [this](const char* code, const char* name) {
        auto* box = controls::ctl<controls::ComboBox>(this, QLatin1String(code));
        auto* nameBox = controls::ctl<controls::TextBox>(this, QLatin1String(name));
        // The lambda captures the two control pointers by value, because box and nameBox are
        // locals that end with each call of warehouseLookup. Both texts are read when the list
        // drops, so whatever has been typed by then is used as the filter.
        connect(box, &controls::ComboBox::DropDown, this, [box, nameBox] {
            Popup_Help_List(QStringLiteral("WAREHOUSE"), box, box->Text(), nameBox->Text(), QString(), nameBox);
        });
    };
    warehouseLookup("cboCltSrcWhse", "txtCltSrcWhse");
    warehouseLookup("cboCltDestWhse", "txtCltDestWhse");
    auto* defaultLocation = controls::ctl<controls::ComboBox>(this, "cboDefaultLocation");
    connect(defaultLocation, &controls::ComboBox::DropDown, this, [this, defaultLocation] {
        // Locations are looked up in the destination warehouse as it stands at that moment, so
        // that box should be filled first.
        Popup_Help_List(QStringLiteral("LOCATION"), defaultLocation,
                        controls::ctl<controls::ComboBox>(this, "cboCltDestWhse")->Text(), defaultLocation->Text(),
                        QString());
    });
    auto* units = controls::ctl<controls::TabStrip>(this, "tabUOM");
    units->Tabs().Add(1, QStringLiteral("DIMENSION"), QStringLiteral("Dimension Change"))
        ->setToolTipText(QStringLiteral("Change Packaging Dimensions"));
    units->Tabs().Add(2, QStringLiteral("UOM"), QStringLiteral("Change Lowest UOM"))
        ->setToolTipText(QStringLiteral("Change / Add Lowest UOM Descriptor / Code"));
    controls::ctl<controls::TextBox>(this, "txtCur2NewQty")
        ->setToolTipText(QStringLiteral("Quantity of NEW UOM to 1 Current Lowest UOM"));
    // Turns typed letters into capitals by changing the key code before the box takes it: 98 (b)
    // becomes 66 (B). Codes below 97 pass unchanged, so digits and control keys are not touched.
    // It sees keystrokes only; text set by a program does not go through it.
    const auto upperCase = [](int& keyAscii) {
        if (keyAscii >= 97 && keyAscii <= 255)
            keyAscii = QChar(keyAscii).toUpper().unicode();
    };
    connect(customer, &controls::ComboBox::KeyPress, this, upperCase);
    connect(customer, &controls::ComboBox::Click, this, &frmMiscTool::cboCustomer_Click);
    connect(controls::ctl<controls::TextBox>(this, "txtOriginalItemCode"), &controls::TextBox::KeyPress, this, upperCase);
    connect(controls::ctl<controls::TextBox>(this, "txtNewItemCode"), &controls::TextBox::KeyPress, this, upperCase);
    connect(controls::ctl<controls::CommandButton>(this, "cmdItemHelp"), &controls::CommandButton::Click, this, &frmMiscTool::cmdItemHelp_Click);
    connect(walk, &controls::TabStrip::Click, this, &frmMiscTool::tabWalkSeq_Click);
    auto* pallet = controls::ctl<controls::ComboBox>(this, "cboPallet");
    auto* location = controls::ctl<controls::ComboBox>(this, "cboLocation");
    connect(pallet, &controls::ComboBox::KeyPress, this, upperCase);
    connect(location, &controls::ComboBox::KeyPress, this, upperCase);
    // The next three focus handlers form a chain for the location correction: entering the pallet
    // box drops the old locations, leaving it looks up the matching pallets, and entering the
    // location box loads the locations of the pallet chosen. The merge uses the same two boxes in
    // the other order, so each handler tests the tool code first.
    connect(pallet, &controls::ComboBox::GotFocus, this, [this, location] {
        if (toolCode_ == u"SYNLOCATION")
            location->Clear();
    });
    connect(pallet, &controls::ComboBox::DropDown, this, &frmMiscTool::cboPallet_DropDown);
    connect(pallet, &controls::ComboBox::LostFocus, this, [this] {
        if (toolCode_ == u"SYNLOCATION")
            Load_Available_Pallets();
    });
    connect(location, &controls::ComboBox::GotFocus, this, [this] {
        if (toolCode_ == u"SYNLOCATION")
            Load_Pallet_Locations();
    });
    connect(location, &controls::ComboBox::DropDown, this, &frmMiscTool::cboLocation_DropDown);
    auto* item = controls::ctl<controls::ComboBox>(this, "cboItem");
    connect(item, &controls::ComboBox::KeyPress, this, upperCase);
    connect(item, &controls::ComboBox::Change, this, &frmMiscTool::cboItem_Change);
    connect(item, &controls::ComboBox::DropDown, this, &frmMiscTool::cboItem_DropDown);
    connect(units, &controls::TabStrip::Click, this, &frmMiscTool::tabUOM_Click);
    connect(controls::ctl<controls::ComboBox>(this, "cboPacking"), &controls::ComboBox::LostFocus, this,
            &frmMiscTool::Show_Packing);
    // Only the three measures take part in the volume, so only they recompute it on leaving;
    // quantity and weight do not.
    for (const char* name : {"txtHeight", "txtWidth", "txtDepth"}) {
        auto* box = controls::ctl<controls::TextBox>(this, QLatin1String(name));
        // box is captured by value, so each connection keeps its own text box after the loop has
        // moved on.
        connect(box, &controls::TextBox::LostFocus, this, [this, box] { Dimension_LostFocus(box); });
    }
    // The tooltip is worded again for the unit just picked: with PCS chosen and CTN as the present
    // unit it reads "Quantity of PCS in 1 CTN".
    connect(controls::ctl<controls::ComboBox>(this, "cboNewUOM"), &controls::ComboBox::Click, this, [this] {
        controls::ctl<controls::TextBox>(this, "txtCur2NewQty")
            ->setToolTipText(QStringLiteral("Quantity of ") + controls::ctl<controls::ComboBox>(this, "cboNewUOM")->Text()
                             + QStringLiteral(" in 1 ") + controls::ctl<controls::TextBox>(this, "txtUOM")->Text());
    });
    connect(controls::ctl<controls::ComboBox>(this, "cboWorksOrder"), &controls::ComboBox::Click, this,
            &frmMiscTool::cboWorksOrder_Click);
    auto* newOperator = controls::ctl<controls::ComboBox>(this, "cboReassignedOperator");
    connect(newOperator, &controls::ComboBox::KeyPress, this, upperCase);
    // A new operator reassigns; the location flag goes only with a release.
    connect(newOperator, &controls::ComboBox::LostFocus, this, [this, newOperator] {
        // Follows the rule in Run_Stock_Tool(), where a blank operator means release and a filled
        // one means reassign. The box is disabled but keeps its tick; Reassign_Works_Order() does
        // not read it.
        controls::ctl<controls::CheckBox>(this, "chkReleaseLocation")
            ->setEnabled(vb::Trim(newOperator->Text()).isEmpty());
    });
    connect(controls::ctl<controls::FlexGrid>(this, "grdAisle"), &controls::FlexGrid::Click, this, &frmMiscTool::grdAisle_Click);
    connect(controls::ctl<controls::ComboBox>(this, "cboCode"), &controls::ComboBox::Click, this, [this] {
        // Only once the picker holds warehouses: the reset shows the client in it first.
        if (lblCode_->Caption() != Translate(QStringLiteral("Warehouse")))
            return;
        // Both tools use the common picker for a warehouse, so a new choice has to reload the list
        // that depends on it.
        if (toolCode_ == u"WALK SEQ")
            Load_Aisles();
        else if (toolCode_ == u"WO_REASSIGN")
            Load_Works_Orders();
    });
}

// Prepares the chosen tool's controls after Declare_Stock_Tools() has made them. Several branches
// call a tab's click handler directly, so that the visible frames and captions agree with the
// selected tab before the user has clicked anything. A tool code that is not named here needs no
// preparation and falls through.
void frmMiscTool::Setup_Stock_Tool()
{
    auto* message = controls::ctl<controls::Label>(this, "lblMsg");
    if (toolCode_ == u"BOOKED_STOCK_CORRECTION") {
        message->setCaption(kBookedNote);
    } else if (toolCode_ == u"OPEN_BALANCE_ADJUSTMENT") {
        message->setCaption(kOpenBalanceNote);
    } else if (toolCode_ == u"PRODUCT_STATUS_UPDATE") {
        message->setCaption(kStatusNote);
    } else if (toolCode_ == u"WAREHOUSE_COPY" || toolCode_ == u"WAREHOUSE_TRANSFER") {
        // Both tools share the source and destination boxes; the choice of a location belongs to
        // the transfer alone.
        controls::ctl<controls::Frame>(this, "fraWhseTrfDest")->setVisible(toolCode_ == u"WAREHOUSE_TRANSFER");
    } else if (toolCode_ == u"SYNLOCATION" || toolCode_ == u"PALLET_MERGE") {
        Setup_Pallet_Tool();
    } else if (toolCode_ == u"WALK SEQ") {
        // The titles are loaded before the aisles, because Load_Aisles() keeps the first row as
        // the heading and adds its rows below it.
        Load_Grid_Title(QStringLiteral("UTILITYMISCELWALKSEQ"), 1, *controls::ctl<controls::FlexGrid>(this, "grdAisle"), nullptr,
                        QString());
        controls::ctl<controls::Label>(this, "lblSeqNote")->setCaption(kSeqNote);
        Load_Aisles();
        tabWalkSeq_Click();
    } else if (toolCode_ == u"WO_REASSIGN") {
        Load_Works_Orders();
    } else if (toolCode_ == u"ABC_CLASS") {
        const char* const boxes[] = {"cboClassA", "cboClassB", "cboClassC"};
        for (int i = 0; i < 3; ++i) {
            auto* box = controls::ctl<controls::ComboBox>(this, QLatin1String(boxes[i]));
            Load_Parameter_Combo(box, QStringLiteral("ABC CLASS"), true);
            // Preselects the first entry for class A, the second for B and the third for C. If the
            // list has only two entries, the third box gets -1, no selection, and
            // Update_ABC_Classification() then refuses until one is picked.
            box->setListIndex(box->ListCount() > i ? i : -1);
        }
        for (const char* name : {"cboAvgPeriod", "cboComputePeriod"}) {
            auto* box = controls::ctl<controls::ComboBox>(this, QLatin1String(name));
            // Emptied first, since setting the tool up again would otherwise add the seven periods
            // a second time.
            box->Clear();
            for (const char* period : {"DAILY", "WEEKLY", "FORTNIGHTLY", "MONTHLY", "QUARTERLY", "HALFYEARLY", "YEARLY"})
                box->AddItem(QLatin1String(period));
            box->setListIndex(0);
        }
        tabClassification_Click();
    } else if (toolCode_ == u"UOM_AMEND") {
        tabUOM_Click();
        // Independent of the item, so it is loaded once here and not with the packings.
        Load_UOM_Combo(controls::ctl<controls::ComboBox>(this, "cboNewUOM"));
    } else if (toolCode_ == u"PRICE_UPDATE") {
        auto* base = controls::ctl<controls::ComboBox>(this, "cboCostBase");
        base->Clear();
        for (const char* entry : {"LANDED", "EX-WORK", "FOB"})
            base->AddItem(QLatin1String(entry));
        base->setListIndex(0);
        auto* group = controls::ctl<controls::ComboBox>(this, "cboProductGroup");
        Load_Parameter_Combo(group, QStringLiteral("Product Group"), true);
        // No group is preselected, unlike the cost reference above, and Update_Product_Price()
        // accepts a blank group without asking.
        group->setListIndex(-1);
    }
}

// Routes the screen's two action buttons by tool code; `second` tells which was pressed. True
// means that the tool was handled here, even when its method refused the input or the user said
// no. False means that the code is not one of these tools, or that this tool has no second action.
bool frmMiscTool::Run_Stock_Tool(bool second)
{
    if (second) {
        // Two tools have a second action. For the product status the first button activates and
        // the second deactivates; for the ABC tool the first sends the cycle-count frequencies and
        // the second the classification.
        if (toolCode_ == u"PRODUCT_STATUS_UPDATE")
            Deactivate_Client_Items();
        else if (toolCode_ == u"ABC_CLASS")
            Update_ABC_Classification();
        else
            return false;
        return true;
    }
    if (toolCode_ == u"ABC_CLASS") {
        Update_Cycle_Count_Frequency();
        return true;
    }
    if (toolCode_ == u"BOOKED_STOCK_CORRECTION")
        Correct_Booked_Stock();
    else if (toolCode_ == u"OPEN_BALANCE_ADJUSTMENT")
        Adjust_Opening_Balance();
    else if (toolCode_ == u"OWNER_REMOVE")
        Remove_Stock_Ownership();
    else if (toolCode_ == u"WAREHOUSE_COPY")
        Duplicate_Location_Matrix();
    else if (toolCode_ == u"WAREHOUSE_TRANSFER")
        Transfer_Client_Warehouse();
    else if (toolCode_ == u"SYNLOCATION")
        Correct_Pallet_Location();
    else if (toolCode_ == u"PALLET_MERGE")
        Merge_Location_Pallets();
    else if (toolCode_ == u"WALK SEQ")
        Resequence_Walk_Order(controls::ctl<controls::ComboBox>(this, "cboCode")->Text());
    else if (toolCode_ == u"UOM_AMEND") {
        // One tool with two tabs: the selected tab decides which update runs. With no tab selected
        // nothing is sent, and the action still counts as handled.
        const controls::Tab* tab = controls::ctl<controls::TabStrip>(this, "tabUOM")->SelectedItem();
        const QString key = tab ? tab->Key() : QString();
        if (key == u"DIMENSION")
            Update_UOM_Dimension();
        else if (key == u"UOM")
            Change_Lowest_UOM();
    } else if (toolCode_ == u"WO_REASSIGN") {
        // The operator box chooses the action: blank releases the works order, filled hands it to
        // the operator named. Blanks alone count as blank.
        if (vb::Trim(controls::ctl<controls::ComboBox>(this, "cboReassignedOperator")->Text()).isEmpty())
            Release_Works_Order();
        else
            Reassign_Works_Order();
    } else if (toolCode_ == u"SWAP_ITEM_CODE")
        Swap_Item_Code();
    else if (toolCode_ == u"PRODUCT_STATUS_UPDATE")
        Activate_Client_Items();
    else if (toolCode_ == u"PRICE_UPDATE")
        Update_Product_Price();
    else
        return false;
    return true;
}

// ---- stock corrections ------------------------------------------------------------------

void frmMiscTool::Correct_Booked_Stock()
{
    // Only the user goes with this call, so the client shown in the picker does not narrow the
    // correction. No question is asked first.
    framework::WaitCursor busy;
    Execute_Update(Call_Text(QStringLiteral("synchronise_pallet_location_booked_qty"), cText(stockToolUser())));
}

void frmMiscTool::Adjust_Opening_Balance()
{
    // A blank client goes as NULL, which the server refuses by status (the blank after
    // the name keeps "NULL" apart from it).
    framework::WaitCursor busy;
    // The last value is a fixed "Y"; the client comes from the picker as it stands.
    Execute_Update(QStringLiteral("open_balance_check ") + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text())
                   + QStringLiteral(", ") + cText(stockToolUser()) + QStringLiteral(", ") + cText(QStringLiteral("Y")));
}

void frmMiscTool::cboCustomer_Click()
{
    // The name is looked up with client and customer together, so it belongs to the client
    // selected at the time of the click.
    controls::ctl<controls::TextBox>(this, "txtCustomer")
        ->setText(Get_Customer_Name(controls::ctl<controls::ComboBox>(this, "cboCode")->Text(), controls::ctl<controls::ComboBox>(this, "cboCustomer")->Text()));
}

// Checks the client, then the customer, then asks; only after "yes" is the server called. Each way
// out before that tells the user why nothing was done. Only blanks are tested here, so whether the
// customer exists is left to the server's answer.
void frmMiscTool::Remove_Stock_Ownership()
{
    const QString client = controls::ctl<controls::ComboBox>(this, "cboCode")->Text();
    const QString customer = controls::ctl<controls::ComboBox>(this, "cboCustomer")->Text();
    if (vb::Trim(client).isEmpty()) {
        tellUser(QStringLiteral("Please specify Client."), platform::vbCritical);
        return;
    }
    if (vb::Trim(customer).isEmpty()) {
        tellUser(QStringLiteral("Please specify stock owner/customer."), platform::vbCritical);
        return;
    }
    if (askYesNo(QStringLiteral("Confirm Removal of Stock Ownership Control?")) != platform::vbYes) {
        tellUser(QStringLiteral("Removal NOT Effected"), platform::vbCritical);
        return;
    }
    std::unique_ptr<platform::Recordset> rs;
    {
        // The inner braces end the wait cursor's life as soon as the call returns, before the
        // answer's message box waits for the user. The recordset is declared outside them because
        // it is read afterwards.
        framework::WaitCursor busy;
        rs = ExecuteSQL(QStringLiteral("delete_stock_ownership ") + cText(client) + QStringLiteral(", ")
                        + cText(customer) + QStringLiteral(", ") + cText(stockToolUser()));
    }
    // A failed call has shown its own message.
    if (!rs || rs->RecordCount() == 0)
        return;
    // Only 0 counts as success here: a status of 1 shows the error icon. Correct_Pallet_Location()
    // and showToolAnswer() differ in this, taking just negative values as errors, so the tests
    // should not be exchanged.
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    rs->Close();
    tellUser(message, status == 0 ? platform::vbInformation : platform::vbCritical);
}

// ---- pallet corrections ---------------------------------------------------------------------

namespace {

// The design lefts of the two pairs; the merge swaps them.
constexpr double kPalletLeft = 1500, kLocationLeft = 2940;

} // namespace

// The location correction and the pallet merge share one frame. Every property that differs is set
// for both cases, never for the merge alone, so that switching from one tool to the other leaves
// no caption, size or position behind.
void frmMiscTool::Setup_Pallet_Tool()
{
    const bool merge = toolCode_ == u"PALLET_MERGE";
    auto* pallet = controls::ctl<controls::ComboBox>(this, "cboPallet");
    auto* location = controls::ctl<controls::ComboBox>(this, "cboLocation");
    auto* palletLabel = controls::ctl<controls::Label>(this, "lblPallet");
    auto* locationLabel = controls::ctl<controls::Label>(this, "lblLocation");
    palletLabel->setCaption(Translate(merge ? QStringLiteral("Pallet # to Merge To") : QStringLiteral("Pallet Number")));
    // The merge's longer caption takes two lines above its box.
    palletLabel->setWordWrap(merge);
    // Two lines start at 90 and end at 600, close to the 615 at which the single line ends, so
    // both sit above the box.
    palletLabel->setTop(merge ? 90 : 360);
    palletLabel->setHeight(merge ? 510 : 255);
    locationLabel->setCaption(Translate(QStringLiteral("Location")));
    pallet->setToolTipText(merge ? QStringLiteral("Pallet Number") : Translate(QStringLiteral("Pallet Number")));
    location->setToolTipText(merge ? QStringLiteral("Location")
                                   : Translate(QStringLiteral("Stock in Location to be maintain on Pallet.")));
    // Left to right is the order of entry: pallet then location for the correction, location then
    // pallet for the merge. Enable_Pallet_Boxes() follows the same order.
    const double palletLeft = merge ? kLocationLeft : kPalletLeft;
    const double locationLeft = merge ? kPalletLeft : kLocationLeft;
    pallet->setLeft(palletLeft);
    palletLabel->setLeft(palletLeft);
    location->setLeft(locationLeft);
    locationLabel->setLeft(locationLeft);
    // The current client's warehouses until another client is picked.
    auto* warehouse = controls::ctl<controls::ComboBox>(this, "cboWarehouse");
    const QString client = controls::ctl<controls::ComboBox>(this, "cboCode")->Text();
    // Only an empty list is filled, so coming back to the tool keeps the warehouse already chosen.
    // Without a client there is nothing to load.
    if (warehouse->ListCount() == 0 && !vb::Trim(client).isEmpty()) {
        Load_Client_Warehouse_Combo(warehouse, client, QString());
        warehouse->setListIndex(warehouse->ListCount() > 0 ? 0 : -1);
    }
    Enable_Pallet_Boxes();
}

// Opens the second box only once the first has a value. In a merge the location comes first and
// the pallet waits for it; in the correction the pallet comes first. Blanks alone do not count as
// a value.
void frmMiscTool::Enable_Pallet_Boxes()
{
    auto* pallet = controls::ctl<controls::ComboBox>(this, "cboPallet");
    auto* location = controls::ctl<controls::ComboBox>(this, "cboLocation");
    if (toolCode_ == u"PALLET_MERGE") {
        location->setEnabled(true);
        pallet->setEnabled(!vb::Trim(location->Text()).isEmpty());
    } else {
        pallet->setEnabled(true);
        location->setEnabled(!vb::Trim(pallet->Text()).isEmpty());
    }
}

void frmMiscTool::cboPallet_DropDown()
{
    auto* pallet = controls::ctl<controls::ComboBox>(this, "cboPallet");
    const QString chosen = pallet->Text();
    // The look-up is narrowed by client, warehouse, the text already in the box and the location,
    // in that order.
    Popup_Help_Ex(QStringLiteral("PALLET_NUM"), pallet,
                  {controls::ctl<controls::ComboBox>(this, "cboCode")->Text(),
                   controls::ctl<controls::ComboBox>(this, "cboWarehouse")->Text(), pallet->Text(),
                   controls::ctl<controls::ComboBox>(this, "cboLocation")->Text()});
    controls::ctl<controls::ComboBox>(this, "cboLocation")->setEnabled(!vb::Trim(pallet->Text()).isEmpty());
    Q_UNUSED(chosen);
}

// Replaces what the user typed with the list of matching pallets and selects the first. Runs on
// leaving the box, so a part of a number is enough; a blank box is left alone, without a message.
void frmMiscTool::Load_Available_Pallets()
{
    auto* pallet = controls::ctl<controls::ComboBox>(this, "cboPallet");
    // Kept before Clear(), since the call below still needs it when the box has been emptied.
    const QString typed = vb::Trim(pallet->Text());
    if (typed.isEmpty())
        return;
    pallet->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("client_pallet_available_get ") + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text())
        + QStringLiteral(", ") + cText(controls::ctl<controls::ComboBox>(this, "cboWarehouse")->Text())
        + QStringLiteral(", ") + cText(typed));
    framework::NormalCursor pointer;
    // No recordset at all ends quietly, while an empty one means that the pallet is unknown and is
    // reported. The two cases are kept apart on purpose of the message.
    if (!rs)
        return;
    if (rs->RecordCount() == 0) {
        tellUser(QStringLiteral("ERROR! No matching pallet number."), platform::vbCritical);
        return;
    }
    for (; !rs->Eof(); rs->MoveNext())
        pallet->AddItem(rs->Text(QStringLiteral("Pallet")));
    pallet->setListIndex(0);
}

// Fills the location list for the chosen pallet as the location box gets the focus. A blank pallet
// is reported before the old list is touched; after that the list is emptied first, so an unknown
// pallet leaves no location of the previous one to be picked.
void frmMiscTool::Load_Pallet_Locations()
{
    auto* pallet = controls::ctl<controls::ComboBox>(this, "cboPallet");
    auto* location = controls::ctl<controls::ComboBox>(this, "cboLocation");
    const QString number = vb::Trim(pallet->Text());
    if (number.isEmpty()) {
        tellUser(QStringLiteral("Please specify required pallet number."), platform::vbCritical);
        return;
    }
    location->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("get_client_plt_location ") + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text())
        + QStringLiteral(", ") + cText(number + g_sPalletSuffix));
    if (rs && rs->RecordCount() == 0)
        tellUser(QStringLiteral("ERROR! No Such Pallet."), platform::vbCritical);
    else if (rs) {
        for (; !rs->Eof(); rs->MoveNext())
            location->AddItem(rs->Text(QStringLiteral("Location")));
        location->setListIndex(0);
    }
    pallet->setEnabled(!vb::Trim(location->Text()).isEmpty());
    framework::NormalCursor pointer;
}

void frmMiscTool::cboLocation_DropDown()
{
    // In the location correction the list has already been filled on entering the box, so dropping
    // it opens no look-up.
    if (toolCode_ != u"PALLET_MERGE")
        return;
    auto* location = controls::ctl<controls::ComboBox>(this, "cboLocation");
    const QString typed = location->Text();
    // The question is asked only when nothing narrows the list; a typed part of a location goes
    // straight to the look-up.
    if (vb::Trim(typed).isEmpty()
        && askYesNo(Translate(QStringLiteral("No filter specified. This will take some time to list. Continue?")))
               != platform::vbYes)
        return;
    Popup_Help_List(QStringLiteral("CLT_LOCATION"), location, controls::ctl<controls::ComboBox>(this, "cboWarehouse")->Text(),
                    typed, controls::ctl<controls::ComboBox>(this, "cboCode")->Text());
    // A location picked here is what opens the pallet box in a merge.
    Enable_Pallet_Boxes();
}

void frmMiscTool::Correct_Pallet_Location()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("synchronise_pallet_location ") + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text())
        + QStringLiteral(", ") + cText(vb::Trim(controls::ctl<controls::ComboBox>(this, "cboPallet")->Text()) + g_sPalletSuffix)
        + QStringLiteral(", ") + cText(controls::ctl<controls::ComboBox>(this, "cboLocation")->Text())
        + QStringLiteral(", ") + cText(stockToolUser()));
    // No answer row means that there is no status to judge, so nothing is shown from here.
    if (!rs || rs->RecordCount() == 0)
        return;
    // Negative is a refusal; 0 and above are shown as information. Status and both texts are read
    // before the recordset is closed.
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    Show_Message(message, detail, status < 0 ? platform::vbCritical : platform::vbInformation);
}

void frmMiscTool::Merge_Location_Pallets()
{
    // Read once, so that the pallet named in the question is the very one sent after the answer.
    const QString pallet = controls::ctl<controls::ComboBox>(this, "cboPallet")->Text();
    if (askYesNo(Translate(QStringLiteral("Consolidate location stock to pallet ")) + pallet + u'?') != platform::vbYes)
        return;
    // The user comes first in this call and the pallet last, unlike the neighbouring calls, which
    // end with the user. Values go by position, so the order matters.
    Execute_Update(QStringLiteral("location_pallet_merge ") + cText(stockToolUser()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboWarehouse")->Text()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboLocation")->Text()) + QStringLiteral(", ")
                   + cText(pallet));
}

// ---- warehouse copy and transfer ---------------------------------------------------------------

void frmMiscTool::Duplicate_Location_Matrix()
{
    // Takes just the two warehouses and the user; the name boxes beside them only help the look-up
    // and are not sent.
    framework::WaitCursor busy;
    Execute_Update(QStringLiteral("whse_location_matrix_duplicate ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCltSrcWhse")->Text()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCltDestWhse")->Text()) + QStringLiteral(", ")
                   + cText(stockToolUser()));
}

void frmMiscTool::Transfer_Client_Warehouse()
{
    const controls::Tab* tab = controls::ctl<controls::TabStrip>(this, "tabLocationOption")->SelectedItem();
    framework::WaitCursor busy;
    // The default location is sent for both options, also when the tab says SAME; the key sent
    // before it tells the server which one was chosen.
    Execute_Update(QStringLiteral("pallet_relocation_by_client ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCltSrcWhse")->Text()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCltDestWhse")->Text()) + QStringLiteral(", ")
                   + cText(tab ? tab->Key() : QString()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboDefaultLocation")->Text()) + QStringLiteral(", ")
                   + cText(stockToolUser()));
}

// ---- the walk sequence --------------------------------------------------------------------

void frmMiscTool::Load_Aisles()
{
    // A blank picker ends here, before the grid is touched.
    const QString warehouse = controls::ctl<controls::ComboBox>(this, "cboCode")->Text();
    if (vb::Trim(warehouse).isEmpty())
        return;
    auto* grid = controls::ctl<controls::FlexGrid>(this, "grdAisle");
    const int top = grid->TopRow();
    // Emptied before the call, so that a warehouse without aisles does not keep showing those of
    // the previous one.
    grid->setRows(1);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("location_part_get ") + cText(warehouse) + QStringLiteral(", 'AISLE' "));
    if (!rs || rs->RecordCount() == 0)
        return;
    while (!rs->Eof()) {
        // Each aisle starts as "A", ascending. Loading again therefore drops every direction the
        // user had switched to "D".
        grid->AddItem(rs->Text(QStringLiteral("location_part")) + u'\t' + QStringLiteral("A"));
        rs->MoveNext();
    }
    rs->Close();
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(*grid, top);
}

void frmMiscTool::tabWalkSeq_Click()
{
    const controls::Tab* tab = controls::ctl<controls::TabStrip>(this, "tabWalkSeq")->SelectedItem();
    // With no tab selected the key is blank: the aisle list stays visible and, as no row of
    // kWalkKeys matches, the four labels keep their captions.
    const QString key = tab ? tab->Key() : QString();
    controls::ctl<controls::Frame>(this, "fraWalkAisle")->setVisible(key != u"BAY");
    for (const WalkKeys& keys : kWalkKeys) {
        if (key != QLatin1String(keys.key))
            continue;
        for (int i = 0; i < 4; ++i)
            controls::ctl<controls::Label>(this, QStringLiteral("lblSeq%1").arg(i + 1))->setCaption(QLatin1String(keys.parts[i]));
    }
}

void frmMiscTool::grdAisle_Click()
{
    auto* grid = controls::ctl<controls::FlexGrid>(this, "grdAisle");
    // Row 0 is the heading, so a click there or on a list without aisles changes nothing.
    if (grid->Rows() < 2 || grid->Row() < 1)
        return;
    const QString direction = grid->TextMatrix(grid->Row(), 1);
    // Switches between "A" and "D" in the grid only; nothing reaches the server until
    // Resequence_Walk_Order() reads the column. Any other text in the cell is left as it is.
    if (direction == u"A")
        grid->setTextMatrix(grid->Row(), 1, QStringLiteral("D"));
    else if (direction == u"D")
        grid->setTextMatrix(grid->Row(), 1, QStringLiteral("A"));
}

// Bay priority goes as one call for the whole warehouse. Aisle and level priority go aisle by
// aisle, each with the direction shown in the grid, so the grid must hold this warehouse's aisles
// when the action is run.
void frmMiscTool::Resequence_Walk_Order(const QString& warehouse)
{
    const controls::Tab* tab = controls::ctl<controls::TabStrip>(this, "tabWalkSeq")->SelectedItem();
    const QString key = tab ? tab->Key() : QString();
    framework::WaitCursor busy;
    // The common start of both forms: the aisle and its direction are added behind it for each
    // row.
    const QString call = QStringLiteral("walkorder_resequence ") + cText(warehouse) + QStringLiteral(", ") + cText(key)
                         + QStringLiteral(", ") + cText(stockToolUser());
    if (key != u"AISLE" && key != u"LEVEL") {
        Execute_Update(call);
        return;
    }
    // One call per aisle, each status read: success is said only when every aisle went.
    auto* grid = controls::ctl<controls::FlexGrid>(this, "grdAisle");
    // With the heading alone the loop would make no call and `failed` would stay empty, which
    // would read as success; hence the separate answer.
    if (grid->Rows() < 2) {
        tellUser(QStringLiteral("Warehouse %1 has no aisles: nothing was re-sequenced.").arg(warehouse),
             platform::vbExclamation);
        return;
    }
    QStringList failed;
    for (int row = 1; row < grid->Rows(); ++row) {
        const QString aisle = grid->TextMatrix(row, 0);
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call + QStringLiteral(", ") + cText(aisle)
                                                             + QStringLiteral(", ")
                                                             + cText(grid->TextMatrix(row, 1)));
        // An aisle counts as done only when a row came back with a status of 0 or more; a failed
        // call or an empty answer counts against it. The loop goes on after a failure: if the
        // second of three aisles fails, the first and third are still re-sequenced and only the
        // second is named.
        const bool done = rs && rs->RecordCount() > 0 && rs->Fields(QStringLiteral("sqlstatus")).toInt() >= 0;
        if (!done)
            failed << aisle;
    }
    if (failed.isEmpty())
        tellUser(Translate(QStringLiteral("Walk order re-sequenced")), platform::vbInformation);
    else
        tellUser(QStringLiteral("Walk order NOT re-sequenced for aisle(s): ") + failed.join(QStringLiteral(", ")),
             platform::vbCritical);
}

// ---- works orders ---------------------------------------------------------------------------

void frmMiscTool::Load_Works_Orders()
{
    // Emptied before the call, so that a failed one does not leave the orders of another warehouse
    // to choose from.
    auto* orders = controls::ctl<controls::ComboBox>(this, "cboWorksOrder");
    orders->Clear();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("get_current_wo ") + cText(QString()) + QStringLiteral(", ") + cText(QString())
                   + QStringLiteral(", ") + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text()));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext())
        orders->AddItem(rs->Text(QStringLiteral("works_order")));
    rs->Close();
}

// Shows who holds the chosen order and in which warehouse, then loads the operators who may take
// it over. The order of steps matters: the operator list is asked for by the warehouse just shown,
// and the current operator is then taken out of it.
void frmMiscTool::cboWorksOrder_Click()
{
    auto* current = controls::ctl<controls::TextBox>(this, "txtCurrentOperator");
    auto* warehouse = controls::ctl<controls::TextBox>(this, "txtWarehouse");
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("get_current_wo ") + cText(controls::ctl<controls::ComboBox>(this, "cboWorksOrder")->Text()));
    if (rs && rs->RecordCount() > 0) {
        current->setText(rs->Text(QStringLiteral("assigned_to")));
        warehouse->setText(rs->Text(QStringLiteral("Warehouse")));
    }
    auto* candidates = controls::ctl<controls::ComboBox>(this, "cboReassignedOperator");
    Load_Task_Operator_Combo(candidates, warehouse->Text(), QString(), QString(), QStringLiteral("Y"));
    // The order's own operator is never offered as the new one.
    if (!vb::Trim(current->Text()).isEmpty() && Find_In_List(current->Text(), candidates))
        List_Remove_Text(current->Text(), candidates);
}

// Reached only with an operator filled in, as Run_Stock_Tool() sends a blank one to
// Release_Works_Order(). So only the order itself is tested here.
void frmMiscTool::Reassign_Works_Order()
{
    const QString order = controls::ctl<controls::ComboBox>(this, "cboWorksOrder")->Text();
    if (vb::Trim(order).isEmpty()) {
        tellUser(QStringLiteral("Please select works order to reassign."), platform::vbCritical);
        return;
    }
    Execute_Update(QStringLiteral("reassign_wo ") + cText(order) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboReassignedOperator")->Text())
                   + QStringLiteral(", ") + cText(stockToolUser()));
}

void frmMiscTool::Release_Works_Order()
{
    auto* orders = controls::ctl<controls::ComboBox>(this, "cboWorksOrder");
    // Copied out because the same text is needed again after the call, to take the order off the
    // list.
    const QString order = orders->Text();
    if (vb::Trim(order).isEmpty()) {
        tellUser(QStringLiteral("Please select works order to release."), platform::vbCritical);
        return;
    }
    // The tick goes to the server as "Y" or "N".
    const bool locations = controls::ctl<controls::CheckBox>(this, "chkReleaseLocation")->Value() == 1;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("release_wo_operator ") + cText(order) + QStringLiteral(", ") + cText(stockToolUser())
                   + QStringLiteral(", ") + cText(locations ? QStringLiteral("Y") : QStringLiteral("N")));
    if (!rs || rs->RecordCount() == 0)
        return;
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    tellUser(rs->Text(QStringLiteral("sqlmsg")), status == 0 ? platform::vbInformation : platform::vbCritical);
    rs->Close();
    // Here any status but 0 is a refusal: the order stays in the list with its operator and
    // warehouse showing, so the user can try again.
    if (status != 0)
        return;
    // The order now has no operator, so it leaves the list and the boxes describing it are emptied
    // along with the selection.
    List_Remove_Text(order, orders);
    orders->setListIndex(-1);
    controls::ctl<controls::TextBox>(this, "txtCurrentOperator")->setText(QString());
    controls::ctl<controls::TextBox>(this, "txtWarehouse")->setText(QString());
}

// ---- ABC classification and cycle counts ----------------------------------------------------

void frmMiscTool::tabClassification_Click()
{
    const controls::Tab* tab = controls::ctl<controls::TabStrip>(this, "tabClassification")->SelectedItem();
    if (!tab)
        return;
    // The caption and the tag set in Declare_Stock_Tools() become the two headings: "Moves Class"
    // over "Pick Frequency", or "Values Class" over "Unit FOB Cost".
    controls::ctl<controls::Label>(this, "lblClassification")->setCaption(tab->Caption());
    controls::ctl<controls::Label>(this, "lblRange")->setCaption(tab->Tag());
    // The averaging and compute periods are sent only with a movement classification, so they are
    // hidden for the value one.
    controls::ctl<controls::Frame>(this, "picPeriod")->setVisible(tab->Key().toUpper() == u"MOVEMENT");
}

// A status row's message: the error icon below 0, else information with `prefix`.
static void showToolAnswer(std::unique_ptr<platform::Recordset>& rs, const QString& prefix, bool detail)
{
    // Nothing to show without an answer row. The recordset is taken by reference and closed here,
    // so the caller must not read it afterwards.
    if (!rs || rs->RecordCount() == 0)
        return;
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString second = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    // The prefix is left out of a refusal. With the prefix "Total Record Processed - " and the
    // message "12", status 0 shows "Total Record Processed - 12", while status -1 shows "12" with
    // the error icon. `detail` decides whether the second text is shown as well; a refusal always
    // passes it on.
    if (status < 0)
        Show_Message(message, second, platform::vbCritical);
    else if (detail)
        Show_Message(prefix + message, second, platform::vbInformation);
    else
        tellUser(prefix + message, platform::vbInformation);
}

// Checks all the input before anything is sent: the three classes, the two limits, and for a
// movement classification the two periods. The tab's key then chooses the procedure and how many
// values it gets.
void frmMiscTool::Update_ABC_Classification()
{
    const controls::Tab* tab = controls::ctl<controls::TabStrip>(this, "tabClassification")->SelectedItem();
    const QString key = tab ? tab->Key().toUpper() : QString();
    const auto combo = [this](const char* name) { return controls::ctl<controls::ComboBox>(this, QLatin1String(name))->Text(); };
    if (vb::Trim(combo("cboClassA")).isEmpty() || vb::Trim(combo("cboClassB")).isEmpty()
        || vb::Trim(combo("cboClassC")).isEmpty()) {
        tellUser(Translate(QStringLiteral("Please specify all class.")), platform::vbCritical);
        return;
    }
    QString upperText = controls::ctl<controls::TextBox>(this, "txtUPLimit")->Text();
    QString lowerText = controls::ctl<controls::TextBox>(this, "txtDnLimit")->Text();
    // The limits are converted below only to be tested. These copies are what is sent, so the text
    // goes out as typed whatever the conversion does to its argument.
    const QString upperSent = upperText;
    const QString lowerSent = lowerText;
    const double upper = To_Double(upperText);
    const double lower = To_Double(lowerText);
    // A limit of 0 is refused as if it were missing, and two equal limits would leave no range for
    // the middle class.
    if (upper == 0 || lower == 0 || lower == upper) {
        tellUser(Translate(QStringLiteral("Invalid Upper and/or Lower Limit.")), platform::vbCritical);
        return;
    }
    if (key == u"MOVEMENT" && (vb::Trim(combo("cboAvgPeriod")).isEmpty() || vb::Trim(combo("cboComputePeriod")).isEmpty())) {
        tellUser(Translate(QStringLiteral("Please specify calculation periods.")), platform::vbCritical);
        return;
    }
    framework::WaitCursor busy;
    const QString number = QStringLiteral("N");
    // The key decides the procedure: MOVEMENT classes by movement, any other key by value. Both
    // begin with the same six values; the movement form adds the two periods before the user,
    // which makes nine values against seven.
    QString call = (key == u"MOVEMENT" ? QStringLiteral("update_abc_class ") : QStringLiteral("update_abc_value "))
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text()) + QStringLiteral(", ")
                   + cText(combo("cboClassA")) + QStringLiteral(", ") + cText(combo("cboClassB")) + QStringLiteral(", ")
                   + cText(combo("cboClassC")) + QStringLiteral(", ") + Sql_Value(upperSent, number)
                   + QStringLiteral(", ") + Sql_Value(lowerSent, number);
    if (key == u"MOVEMENT")
        call += QStringLiteral(", ") + cText(combo("cboAvgPeriod")) + QStringLiteral(", ")
                + cText(combo("cboComputePeriod"));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call + QStringLiteral(", ") + cText(stockToolUser()));
    showToolAnswer(rs, Translate(QStringLiteral("Total Record Processed - ")), false);
}

void frmMiscTool::Update_Cycle_Count_Frequency()
{
    framework::WaitCursor busy;
    QString call = Call_Text(QStringLiteral("cycle_count_setup"), cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text()));
    // Sent in index order, that is A/A, A/B, A/C, B/A and so on, with the movement class first.
    // With client, work days and user the call has twelve values. The figures are sent as text and
    // are not checked here.
    for (int i = 1; i <= 9; ++i)
        call += QStringLiteral(", ") + cText(controls::ctl<controls::TextBox>(this, QStringLiteral("txtFrequency"), i)->Text());
    call += QStringLiteral(", ") + cText(controls::ctl<controls::TextBox>(this, "txtWorkDay")->Text()) + QStringLiteral(", ")
            + cText(stockToolUser());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    showToolAnswer(rs, QString(), true);
}

// ---- units of measure ---------------------------------------------------------------------

void frmMiscTool::cboItem_Change()
{
    auto* item = controls::ctl<controls::ComboBox>(this, "cboItem");
    // The limit comes from the login; 0, also used when nobody is logged in, means no limit.
    const long length = g_oLogin ? g_oLogin->Product_Length() : 0;
    if (length <= 0 || vb::Trim(item->Text()).size() <= length)
        return;
    tellUser(QStringLiteral("Error! Product / Item Code limited to ") + QString::number(length)
                 + QStringLiteral(" characters max."),
             platform::vbCritical);
    // Cuts the trimmed text, so a limit of 10 turns a code of 12 characters into its first 10.
    // Should setting the text raise the change event again, the shortened code passes the test
    // above, so the message is not repeated.
    item->setText(vb::Trim(item->Text()).left(length));
}

void frmMiscTool::cboItem_DropDown()
{
    auto* item = controls::ctl<controls::ComboBox>(this, "cboItem");
    QString typed = item->Text();
    Item_Help(item, controls::ctl<controls::ComboBox>(this, "cboCode")->Text(), typed, QStringLiteral("M2"),
              QStringLiteral("ACTIVE"), controls::ctl<controls::TextBox>(this, "txtDescription"));
    // The packings belong to the item, so they are loaded as soon as one is in the box; with the
    // box still blank, nothing is looked up.
    if (!vb::Trim(item->Text()).isEmpty())
        Load_Item_Packings();
}

QString frmMiscTool::uomCall(const QString& packing) const
{
    QString call = QStringLiteral("get_item_uom_dimension ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboItem")->Text());
    // Tests for a null string, not an empty one. Load_Item_Packings() passes QString() and gets
    // the two-value form that lists the item's packings; Show_Packing() passes a packing and gets
    // the three-value form for its measures.
    if (!packing.isNull())
        call += QStringLiteral(", ") + cText(packing);
    return call;
}

void frmMiscTool::Load_Item_Packings()
{
    auto* packings = controls::ctl<controls::ComboBox>(this, "cboPacking");
    // Cleared before the call, so an unknown item does not keep the packings of the last one.
    packings->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(uomCall(QString()));
    if (!rs)
        return;
    if (rs->RecordCount() == 0) {
        tellUser(QStringLiteral("Item NOT Found."), platform::vbCritical);
        return;
    }
    for (; !rs->Eof(); rs->MoveNext())
        packings->AddItem(rs->Text(QStringLiteral("item_packing")));
    rs->Close();
    // The first packing is selected, and its measures are fetched directly, because Show_Packing()
    // is otherwise connected only to leaving the box.
    packings->setListIndex(0);
    Show_Packing();
}

void frmMiscTool::Show_Packing()
{
    // Runs parallel to `columns` below: entry i of one is filled from entry i of the other, so a
    // change to either list needs the same change in the other.
    const char* const boxes[] = {"txtQty", "txtUOM", "txtHeight", "txtWidth", "txtDepth", "txtVolume", "txtWeight"};
    for (const char* box : boxes)
        controls::ctl<controls::TextBox>(this, QLatin1String(box))->setText(QString());
    // Forgets the volume computed for the previous packing. Without this, a new packing whose
    // displayed volume happened to look the same would be sent with the old exact figure.
    controls::ctl<controls::TextBox>(this, "txtVolume")->setTag(QString());
    auto* packings = controls::ctl<controls::ComboBox>(this, "cboPacking");
    const QString packing = vb::Trim(packings->Text());
    // The boxes have been emptied by now, so a blank or unknown packing leaves no measures of
    // another one on the screen.
    if (packing.isEmpty())
        return;
    if (Find_List_Index(packing, packings, false) < 0) {
        tellUser(QStringLiteral("Invalid Packing."), platform::vbCritical);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(uomCall(packings->Text()));
    if (!rs || rs->RecordCount() == 0)
        return;
    const char* const columns[] = {"item_qty", "item_uom", "item_height", "item_width", "item_depth", "item_volume",
                                   "Item_Weight"};
    for (int i = 0; i < 7; ++i)
        controls::ctl<controls::TextBox>(this, QLatin1String(boxes[i]))->setText(rs->Text(QLatin1String(columns[i])));
}

void frmMiscTool::Dimension_LostFocus(controls::TextBox* box)
{
    // Text that is not a number is blanked, not corrected, and the volume is worked out again at
    // once from what remains.
    if (!vb::IsNumeric(vb::Trim(box->Text())))
        box->setText(QString());
    QString height = controls::ctl<controls::TextBox>(this, "txtHeight")->Text();
    QString width = controls::ctl<controls::TextBox>(this, "txtWidth")->Text();
    QString depth = controls::ctl<controls::TextBox>(this, "txtDepth")->Text();
    // Millimetres to cubic metres: 1200 x 1000 x 1500 gives 1,800,000,000, divided by
    // 1,000,000,000 that is 1.8.
    const double volume = To_Double(height) * To_Double(width) * To_Double(depth) / 1000000000.0;
    QString format = g_sNumericFormat;
    auto* shown = controls::ctl<controls::TextBox>(this, "txtVolume");
    shown->setText(Format_Number_Text(volume, format));
    // The display is rounded; the update sends the volume itself while it stands.
    shown->setTag(QString::number(volume, 'g', 15) + u'\x1f' + shown->Text());
}

// Answers the exact volume as long as the box still shows the text written with it. With measures
// of 333 each the tag holds 0.036926037 beside the rounded display, and the former is sent. Once
// the user types another figure the two texts differ and the typed one goes instead.
QString frmMiscTool::volumeToSend() const
{
    auto* shown = controls::ctl<controls::TextBox>(this, "txtVolume");
    // An empty tag, as after Show_Packing(), splits into a single part, so the size test fails and
    // the displayed text is used.
    const QStringList kept = shown->Tag().split(u'\x1f');
    if (kept.size() == 2 && kept.at(1) == shown->Text())
        return kept.at(0);
    return shown->Text();
}

void frmMiscTool::tabUOM_Click()
{
    const controls::Tab* tab = controls::ctl<controls::TabStrip>(this, "tabUOM")->SelectedItem();
    const QString key = tab ? tab->Key() : QString();
    // The two frames lie on the same spot, so exactly the one named by the tab may be visible;
    // with no tab selected neither is.
    controls::ctl<controls::Frame>(this, "fraDimension")->setVisible(key == u"DIMENSION");
    controls::ctl<controls::Frame>(this, "fraUOMChange")->setVisible(key == u"UOM");
}

// Sends the whole set of measures for one item and packing, the unchanged ones included. Codes go
// as text and measures as numbers; the volume comes from volumeToSend() so that the rounding of
// the display is not stored.
void frmMiscTool::Update_UOM_Dimension()
{
    const auto box = [this](const char* name) { return controls::ctl<controls::TextBox>(this, QLatin1String(name))->Text(); };
    const QString number = QStringLiteral("N");
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("update_item_uom_dimension ") + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text())
        + QStringLiteral(", ") + cText(controls::ctl<controls::ComboBox>(this, "cboItem")->Text())
        + QStringLiteral(", ") + cText(controls::ctl<controls::ComboBox>(this, "cboPacking")->Text())
        + QStringLiteral(", ") + cText(box("txtUOM")) + QStringLiteral(", ") + Sql_Value(box("txtQty"), number)
        + QStringLiteral(", ") + Sql_Value(box("txtHeight"), number) + QStringLiteral(", ")
        + Sql_Value(box("txtWidth"), number) + QStringLiteral(", ") + Sql_Value(box("txtDepth"), number)
        + QStringLiteral(", ") + Sql_Value(volumeToSend(), number) + QStringLiteral(", ")
        + Sql_Value(box("txtWeight"), number) + QStringLiteral(", ") + cText(stockToolUser()));
    if (!rs || rs->RecordCount() == 0)
        return;
    // Any status but 0 takes the error icon here, positive ones as well.
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    tellUser(rs->Text(QStringLiteral("sqlmsg")), status == 0 ? platform::vbInformation : platform::vbCritical);
}

void frmMiscTool::Change_Lowest_UOM()
{
    // Trimmed before the tests and sent trimmed, so that blanks around a unit do not make it look
    // like a new one.
    const QString newUnit = vb::Trim(controls::ctl<controls::ComboBox>(this, "cboNewUOM")->Text());
    if (newUnit.isEmpty()) {
        tellUser(QStringLiteral("New UOM cannot be blank."), platform::vbCritical);
        return;
    }
    // The present unit is the one Show_Packing() put into txtUOM, so this compares with the
    // packing shown. The comparison minds upper and lower case.
    if (newUnit == vb::Trim(controls::ctl<controls::TextBox>(this, "txtUOM")->Text())) {
        tellUser(QStringLiteral("Old and New UOM cannot be the same."), platform::vbCritical);
        return;
    }
    Execute_Update(QStringLiteral("item_base_uom_change ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboCode")->Text()) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboItem")->Text()) + QStringLiteral(", ")
                   + cText(newUnit) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::TextBox>(this, "txtCur2NewQty")->Text()) + QStringLiteral(", ")
                   + cText(stockToolUser()));
}

// ---- product tools ------------------------------------------------------------------------

void frmMiscTool::cmdItemHelp_Click()
{
    // The typed code narrows the help to active products of the client; the help is given the
    // description box to fill along with the code.
    auto* code = controls::ctl<controls::TextBox>(this, "txtOriginalItemCode");
    QString item = code->Text();
    Item_Help(code, controls::ctl<controls::ComboBox>(this, "cboCode")->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"),
              controls::ctl<controls::TextBox>(this, "txtOrgItemName"));
}

// Both codes and the client are required, and their blanks are tested before the call; the codes
// are then sent as typed. No question is asked first, so these tests are all that stands between
// the button and the change.
void frmMiscTool::Swap_Item_Code()
{
    const QString from = controls::ctl<controls::TextBox>(this, "txtOriginalItemCode")->Text();
    const QString to = controls::ctl<controls::TextBox>(this, "txtNewItemCode")->Text();
    if (vb::Trim(from).isEmpty() || vb::Trim(to).isEmpty()) {
        tellUser(QStringLiteral("Please specify both Temporary and Actual Item Codes"), platform::vbCritical);
        return;
    }
    const QString client = controls::ctl<controls::ComboBox>(this, "cboCode")->Text();
    // A blank client would reach every client's products.
    if (vb::Trim(client).isEmpty()) {
        tellUser(QStringLiteral("Please specify Client."), platform::vbCritical);
        return;
    }
    Execute_Update(QStringLiteral("swap_item_code ") + cText(client) + QStringLiteral(", ") + cText(from)
                   + QStringLiteral(", ") + cText(to) + QStringLiteral(", ") + cText(stockToolUser()));
}

// Shared by activation and deactivation, which differ only in the question and the status word. It
// covers all the products of one client, so a client is required and the user has to confirm.
void frmMiscTool::Set_Client_Item_Status(const QString& question, const QString& status)
{
    const QString client = controls::ctl<controls::ComboBox>(this, "cboCode")->Text();
    if (vb::Trim(client).isEmpty()) {
        tellUser(QStringLiteral("Please specify Client."), platform::vbCritical);
        return;
    }
    if (askYesNo(question) != platform::vbYes)
        return;
    framework::WaitCursor busy;
    Execute_Command(QStringLiteral("product_master_status_update ") + cText(client) + QStringLiteral(", '") + status
                    + QStringLiteral("', ") + cText(stockToolUser()));
}

void frmMiscTool::Activate_Client_Items()
{
    Set_Client_Item_Status(QStringLiteral("Restore PRODUCT STATUS of client's items To 'ACTIVE'?"),
                           QStringLiteral("ACTIVE"));
}

void frmMiscTool::Deactivate_Client_Items()
{
    Set_Client_Item_Status(QStringLiteral("Set PRODUCT STATUS of client's items To 'INACTIVE'?"),
                           QStringLiteral("INACTIVE"));
}

// Requires a client, a cost reference and at least one markup; the product group may stay blank
// and is sent as it is.
void frmMiscTool::Update_Product_Price()
{
    const QString client = controls::ctl<controls::ComboBox>(this, "cboCode")->Text();
    if (vb::Trim(client).isEmpty()) {
        tellUser(QStringLiteral("Please specify Client."), platform::vbCritical);
        return;
    }
    const QString base = controls::ctl<controls::ComboBox>(this, "cboCostBase")->Text();
    if (vb::Trim(base).isEmpty()) {
        tellUser(Translate(QStringLiteral("Please specify Cost base reference.")), platform::vbCritical);
        return;
    }
    QString retail = controls::ctl<controls::TextBox>(this, "txtRetailMarkUp")->Text();
    QString dealer = controls::ctl<controls::TextBox>(this, "txtDealerMarkup")->Text();
    QString exportUp = controls::ctl<controls::TextBox>(this, "txtExportMarkup")->Text();
    // Converted from copies, so the three texts sent below stay as typed.
    QString r = retail, d = dealer, e = exportUp;
    // Refused only when all three are 0: markups of 10, 0 and 0 go through, with the zeros sent
    // along.
    if (To_Double(r) == 0 && To_Double(d) == 0 && To_Double(e) == 0) {
        tellUser(Translate(QStringLiteral("Please specified Markup factors")), platform::vbCritical);
        return;
    }
    const QString number = QStringLiteral("N");
    Execute_Update(QStringLiteral("update_product_price ") + cText(client) + QStringLiteral(", ")
                   + cText(controls::ctl<controls::ComboBox>(this, "cboProductGroup")->Text()) + QStringLiteral(", ") + cText(base)
                   + QStringLiteral(", ") + Sql_Value(retail, number) + QStringLiteral(", ")
                   + Sql_Value(dealer, number) + QStringLiteral(", ") + Sql_Value(exportUp, number)
                   + QStringLiteral(", ") + cText(stockToolUser()));
}
