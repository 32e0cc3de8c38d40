/*
 * Runs a screen of maintenance tools picked from a list the server supplies for the user's group.
 * A click on a row first resets the shared controls to their defaults, then applies the tool's
 * line of a static table: its frame, button captions and picker. The two shared buttons then
 * dispatch on the current tool code, to methods here or to the runners of the other tool groups.
 * Most work ends in a stored procedure call carrying the picker's value and the user. Opened with
 * the registry tag, the same screen shows the customs lot registry instead of the list.
 */
#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Email.h"
#include "framework/Files.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// The picker (lblCode, cboCode) as a tool sets it up.
enum class Picker {
    Client,    // labelled "Client", the current client, a client look-up
    Company,   // labelled "Company", emptied, a company look-up
    Warehouse, // labelled "Warehouse", the user's warehouses, a warehouse look-up
    Hidden,    // fraCode hidden
};

// One row of the set-up table: the frame, the captions of the two buttons (an empty
// cmdUpdate caption keeps "Process"; an empty cmdUpdate2 caption hides it; a null
// cmdUpdate caption hides cmdUpdate) and the picker.
struct ToolSetup {
    // Compared exactly with the code in the menu row, so blanks and case count: "WALK SEQ" has a
    // blank where others have an underscore.
    const char* code;
    const char* frame;
    const char* update;
    // Applies to the caption of cmdUpdate2 as well as to that of cmdUpdate.
    bool updateFixed; // the caption is shown as it stands, untranslated
    const char* update2;
    Picker picker;
};

// Setup_Tool recognises this by its address, not by its characters, so a row must name the
// constant. Another "\x01" literal could have a different address and would then be shown as a
// caption.
constexpr const char* kDescription = "\x01"; // cmdUpdate shows the tool's description

// The update caption may be null, but update2 may not: Setup_Tool reads its first character
// without a null test, so a tool without a second button needs "". Each frame named must also
// stand in kFrames, which creates the frames and is the list used to hide them. The search takes
// the first match, so a repeated code further down would have no effect.
const ToolSetup kTools[] = {
    {"ABC_CLASS", "fraABCclass", "Update Cycle Count Frequency", true, "Update ABC Classification", Picker::Client},
    {"ALTERNATE_CODE_SYN", "fraAltCodeCheck", "Print Alternate Code Comparison", false, "", Picker::Client},
    {"AR_EXPORT_NAVISION_AX", "fraARDataExport", "", false, "", Picker::Company},
    {"ATTRIBUTE_EXCLUSION", "fraAttributeExclude", nullptr, false, "", Picker::Client},
    {"AUDIT TRAIL", "fraLogMaint", "", false, "", Picker::Client},
    {"BOOKED_STOCK_CORRECTION", "fraMiscellaneous", kDescription, false, "", Picker::Client},
    {"CLR_DESPATCH", "fraClrDespatch", "", false, "", Picker::Client},
    {"CLT_DATA_COPY", "fraProductDataSyn", "", false, "", Picker::Client},
    {"DATE_CHANGE", "fraFileExport", "", false, "", Picker::Client},
    {"DB_BACKUP", "fraProductDataSyn", "Back Database", false, "", Picker::Hidden},
    {"DB_INITIATE", "fraMiscellaneous", "Initialise Database", false, "", Picker::Client},
    {"DB_NEWSTART", "fraMiscellaneous", "Clear Inventory and Transactions", false, "", Picker::Client},
    {"DEBONDING_TEMP_GRADE", "fraLotBatchUpdate", "", false, "", Picker::Client},
    {"DELETE CLIENT", "fraMiscellaneous", "Delete All Data of Selected Client", false, "", Picker::Client},
    {"EMAIL_DO_ASN", "fraUndoOrder", "Email PreAlert", false, "", Picker::Client},
    {"EXPORT_INTERFACE", "fraFileExport", "", false, "", Picker::Client},
    {"LOT_BATCH_UPDATE", "fraLotBatchUpdate", "", false, "", Picker::Client},
    {"OPEN_BALANCE_ADJUSTMENT", "fraMiscellaneous", kDescription, false, "", Picker::Client},
    {"OWNER_REMOVE", "fraOwnerRemove", "Remove Ownership", false, "", Picker::Client},
    {"PALLET_MERGE", "fraSynPalletLocation", "Merge Location Pallets", false, "", Picker::Client},
    {"PRICE_UPDATE", "fraPricingUpdate", "", false, "", Picker::Client},
    {"PRODUCT_DATA_SYN", "fraProductDataSyn", "Update by Import Product Data", false, "Export for Update Product Data",
     Picker::Client},
    {"PRODUCT_STATUS_UPDATE", "fraMiscellaneous", "Activate Client Item", false, "DEactivate Client Item",
     Picker::Client},
    {"REOPEN_RECEIPT", "fraUndoOrder", "Re-open Receipt", false, "", Picker::Client},
    {"REVERSE_TRX", "fraReverseTransaction", "", false, "", Picker::Client},
    {"SO_CONNOTE", "fraUndoOrder", "Update Sales Order Consigment No", false, "", Picker::Client},
    {"SQL_QUERY", "fraSQLQuery", "", false, "", Picker::Client},
    {"SWAP_ITEM_CODE", "fraUpdDummyCode", "", false, "", Picker::Client},
    {"SYNLOCATION", "fraSynPalletLocation", "Pallet Location Correction", false, "", Picker::Client},
    {"UNDO_CLOSED_NOPICK_SO", "fraUndoOrder", "Reactivate Sales Order", false, "", Picker::Client},
    {"UNDO_RECEIPT_CHECKIN", "fraUndoOrder", "Revert Receipt Check In", false, "", Picker::Client},
    {"UNDO_SO_RELEASE", "fraUndoOrder", "Revert Sales Order Release", false, "", Picker::Client},
    {"UOM_AMEND", "fraUOMAmend", "Update UOM Configuation", false, "", Picker::Client},
    {"WALK SEQ", "fraWalkSeq", "", false, "", Picker::Warehouse},
    {"WAREHOUSE_COPY", "fraClientWhseTransfer", "Duplicate Location Matrix", false, "", Picker::Hidden},
    {"WAREHOUSE_MOVE", "fraWhseMove", "Update New Whse Location", false, "Generate Current Location File",
     Picker::Client},
    {"WAREHOUSE_TRANSFER", "fraClientWhseTransfer", "Process Warehouse Transfer", false, "", Picker::Client},
    {"WO_REASSIGN", "fraWOReassign", "Reassign / Release Works Order", false, "", Picker::Warehouse},
    {"ZERO_BALANCE", "fraMiscellaneous", "Zeroize Client Stock Balance", false, "", Picker::Client},
};

// The tools this version runs; the others show their frame saying they are not available.
const char* const kBuiltTools[] = {"CLR_DESPATCH",     "DATE_CHANGE",           "EMAIL_DO_ASN",
                                   "EXPORT_INTERFACE", "PRODUCT_DATA_SYN",      "REOPEN_RECEIPT",
                                   "SO_CONNOTE",       "UNDO_CLOSED_NOPICK_SO", "UNDO_RECEIPT_CHECKIN",
                                   "UNDO_SO_RELEASE",
                                   // The data clean-up tools.
                                   "CLT_DATA_COPY", "DB_INITIATE", "DB_NEWSTART", "DELETE CLIENT", "ZERO_BALANCE",
                                   // The database utilities.
                                   "SQL_QUERY", "DB_BACKUP", "AUDIT TRAIL", "AR_EXPORT_NAVISION_AX",
                                   // The attribute exclusion list.
                                   "ATTRIBUTE_EXCLUSION",
                                   // The customs lot and batch tools.
                                   "LOT_BATCH_UPDATE", "DEBONDING_TEMP_GRADE",
                                   // The stock corrections, walk sequence and product tools (StockTools.cpp).
                                   "ABC_CLASS", "BOOKED_STOCK_CORRECTION", "OPEN_BALANCE_ADJUSTMENT", "OWNER_REMOVE",
                                   "SYNLOCATION", "PALLET_MERGE", "WAREHOUSE_COPY", "WAREHOUSE_TRANSFER",
                                   "WALK SEQ", "WO_REASSIGN", "UOM_AMEND", "SWAP_ITEM_CODE",
                                   "PRODUCT_STATUS_UPDATE", "PRICE_UPDATE",
                                   // The reversals (ReverseTransactions.cpp).
                                   "REVERSE_TRX",
                                   // The alternate code check (AltCodeCheck.cpp).
                                   "ALTERNATE_CODE_SYN",
                                   // The warehouse move (WarehouseMove.cpp).
                                   "WAREHOUSE_MOVE"};

// The product import line: 23 fields, numbers at 16 and 18 to 23, text elsewhere.
constexpr int kProductFields = 23;
// Fields count from 1. The second test has no upper bound and relies on the caller stopping at
// kProductFields: 17 is text, 18 to 23 are numbers, and a 24th field would be taken as a number as
// well.
bool numericProductField(int field)
{
    return field == 16 || field >= 18;
}

const QString kProductNote = QStringLiteral(
    "Update by Import of Product Data does NOT add new product code - only existing product codes are updated.\n\n"
    "Similarly, only fields that are exported for update are being updated. Adding new fields to the exported "
    "spreadsheet will result in error in the updating.");

// The tool frames with their design captions; each is placed beside the list at run time.
struct FrameDecl {
    const char* name;
    const char* caption;
};
// The constructor creates a frame for each entry and Reset_Tool_Frames hides each one. The customs
// registry frame is declared apart from these, because it is not placed or hidden with them. The
// captions here are replaced by the menu's description as soon as a tool is shown.
const FrameDecl kFrames[] = {
    {"fraABCclass", "ABC Classification and Cycle Count Maintenance"},
    {"fraAltCodeCheck", "Alternate Code Check"},
    {"fraARDataExport", "AR Data Export"},
    {"fraAttributeExclude", "Item Attributes Exclusion List"},
    {"fraClientWhseTransfer", "Warehouse Transfer"},
    {"fraClrDespatch", "Clear Despatch Grid"},
    {"fraFileExport", "Create Interface Files"},
    {"fraLogMaint", "System Logs Maintenance"},
    {"fraLotBatchUpdate", "Customs Lot / Batch Update"},
    {"fraMiscellaneous", "Message"},
    {"fraOwnerRemove", "Stock Owner Removal"},
    {"fraPricingUpdate", "Pricing Maintenance"},
    {"fraProductDataSyn", "Product Details Synchronise"},
    {"fraReverseTransaction", "Reverse Transactions"},
    {"fraSQLQuery", "SQL Query"},
    {"fraSynPalletLocation", "Pallet Location Synchronise"},
    {"fraUndoOrder", "Undo Sales Order Release"},
    {"fraUOMAmend", "Product UOM Correction"},
    {"fraUpdDummyCode", "Update Actual Item Code"},
    {"fraWalkSeq", "Define Warehouse Walk Sequence"},
    {"fraWhseMove", "Warehouse Move Update"},
    {"fraWOReassign", "Reassign Works Order"},
};

// Design geometry (twips).
// The tool list holds its longest name in bold (the chosen tool) without scrolling sideways.
constexpr double kMenuLeft = 120, kMenuTop = 60, kMenuWidth = 4935, kMenuHeight = 6795;
// The columns are chained, each starting 120 after the end of the one before: 120 + 4935 + 120
// puts the tool frame at 5175. Widening the list therefore moves everything to its right.
constexpr double kToolFrameLeft = kMenuLeft + kMenuWidth + 120;
// Wide enough for the reversal tool's grid to show every column of a transaction.
constexpr double kToolFrameWidth = 10065;
// 5175 + 10065 + 120 gives 15360 for the column holding the picker, the password and the buttons.
constexpr double kRightColumn = kToolFrameLeft + kToolFrameWidth + 120, kRightWidth = 1395;
// 15360 + 1395 + 120 makes the screen 16875 wide, so a change in any column width carries through
// to the screen.
constexpr double kScreenWidth = kRightColumn + kRightWidth + 120;

const QString kToolGroup = QStringLiteral("MISCELL_UTILITY_ZEV");
// The value the screen's Tag must hold to open as the customs lot registry; see registryInstance.
const QString kRegistryTag = QStringLiteral("g_fCustomLot");
const QString kNotAvailable = QStringLiteral("This tool is not available in this version.");

// Returns a pointer into the static table, which the caller must not free, or null when the menu
// holds a code the table does not know.
const ToolSetup* setupOf(const QString& code)
{
    for (const ToolSetup& tool : kTools)
        if (code == QLatin1String(tool.code))
            return &tool;
    return nullptr;
}

// Without a login object the calls still go out, with an empty user.
QString userId()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// Shorthand for the text form of an argument; dates and numbers call Sql_Value with their own
// type.
QString text(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The shared buttons are narrow: a caption wider than its button goes on more lines,
// broken between words.
void setButtonCaption(controls::CommandButton* button, const QString& caption)
{
    // Runs of blanks count as one, and an empty caption gives no words and so no lines. The split
    // looks for blanks and not for line breaks, so callers pass the unbroken caption each time
    // rather than one already wrapped.
    const QStringList words = caption.split(u' ', Qt::SkipEmptyParts);
    const int room = button->width() - 6;
    // The screen's own font first; a caption that needs more lines than the button holds
    // takes a smaller one.
    QFont font = button->parentWidget() ? button->parentWidget()->font() : button->font();
    QStringList lines;
    // Each pass wraps the words afresh at the current font size, since a smaller font may let more
    // words share a line. It ends when the lines fit the height or the size has come down to 6
    // points. A font sized in pixels reports a point size of -1, which also ends it on the first
    // pass.
    for (;;) {
        const QFontMetrics metrics(font);
        lines.clear();
        for (const QString& word : words) {
            // Adds the word to the last line while it still fits, else starts a new line. A single
            // word wider than the button gets a line of its own, uncut; the width does not make
            // the font shrink, the height does.
            if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= room)
                lines.last() += u' ' + word;
            else
                lines.append(word);
        }
        // On a button 49 pixels high, 43 are usable: with a line spacing of 15, two lines take 30
        // and fit, while three take 45 and send the loop round with a smaller font.
        if (int(lines.size()) * metrics.lineSpacing() <= button->height() - 6 || font.pointSizeF() <= 6)
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    button->setFont(font);
    button->setCaption(lines.join(u'\n'));
}

} // namespace

// Builds the controls in a fixed order: the table first, with every frame ahead of the controls
// that sit on it, then the other tool groups' declarations, then the pointer look-ups, then the
// signal connections. A look-up or connection moved ahead of its declaration would have no control
// to work on. No data is loaded here; loadScreen and Form_Activate do that.
frmMiscTool::frmMiscTool() : Screen(QStringLiteral("frmMiscTool"), kScreenWidth, 6975)
{
    using namespace controls;
    setCaption(QStringLiteral("System Utility - Miscellaneous Tools"));
    QList<ControlDecl> decls = {
        {Kind::FlexGrid, "grdMenu", "", kMenuLeft, kMenuTop, kMenuWidth, kMenuHeight},
        {Kind::Frame, "fraCode", "", kRightColumn, 60, kRightWidth, 615},
        {Kind::Label, "lblCode", "Client", 60, 60, 1275, 195, "fraCode"},
        {Kind::ComboBox, "cboCode", "", 60, 270, 1275, 315, "fraCode"},
        // The column is narrow: the label takes two lines.
        {Kind::Frame, "fraPassWord", "Password", kRightColumn, 4380, kRightWidth, 915, QString(), -1, Hidden},
        {Kind::Label, "lblPassword", "Password Required", 60, 180, 1275, 420, "fraPassWord", -1, WordWrap},
        {Kind::TextBox, "txtPassword", "", 60, 630, 1275, 225, "fraPassWord", -1, Password},
        {Kind::CommandButton, "cmdUpdate2", "Common Update Button 2", kRightColumn, 5340, kRightWidth, 735,
         QString(), -1, Hidden | WordWrap},
        {Kind::CommandButton, "cmdUpdate", "Common Update Button", kRightColumn, 6120, kRightWidth, 735, QString(), -1,
         WordWrap},
    };
    for (const FrameDecl& f : kFrames) {
        // All the tool frames share one place and start hidden, so they lie on top of each other
        // and the screen depends on showing one at a time.
        decls.append({Kind::Frame, QLatin1String(f.name), QLatin1String(f.caption), kToolFrameLeft, kMenuTop,
                      kToolFrameWidth, kMenuHeight, QString(), -1, Hidden});
        // These three frames get no "not available" label. On the others the label's index is the
        // length of the list at that moment, which keeps the indexes distinct because the list
        // grows with each entry: nine controls come before the loop, so the first label gets 10,
        // the next 12.
        if (!QLatin1String(f.name).startsWith(QLatin1String("fraUndoOrder"))
            && !QLatin1String(f.name).startsWith(QLatin1String("fraFileExport"))
            && !QLatin1String(f.name).startsWith(QLatin1String("fraProductDataSyn")))
            decls.append({Kind::Label, QStringLiteral("lblNotAvailable"), kNotAvailable, 240, 360, 3900, 495,
                          QLatin1String(f.name), int(decls.size()), WordWrap});
    }
    // Appended after the loop because these entries name the tool frames as parents. Some frames
    // serve several tools, so their controls start with the captions of one tool and Setup_Tool or
    // tabInterface_Click changes them for the others.
    decls += QList<ControlDecl>{
        // The cycle-count part of the ABC frame: its width is every tool frame's width.
        {Kind::Frame, "fraCycleCount", "Cycle Count Frequency Maintenance", 0, 3600, kToolFrameWidth, 3000,
         "fraABCclass"},
        {Kind::Label, "lblValue", "", 60, 240, 195, 1500, "fraCycleCount"},
        {Kind::Frame, "fraWhseTrfDest", "Destination Location Option", 120, 3600, kToolFrameWidth - 240, 1500,
         "fraClientWhseTransfer"},
        // The document frame.
        {Kind::Label, "lblOrder", "Sales Order", 240, 360, 1800, 255, "fraUndoOrder"},
        {Kind::ComboBox, "cboOrder", "", 240, 630, 2400, 315, "fraUndoOrder"},
        {Kind::Label, "lblConsignment", "Consignment Number", 240, 1110, 2400, 255, "fraUndoOrder", -1, Hidden},
        {Kind::TextBox, "txtConsignment", "", 240, 1380, 2400, 315, "fraUndoOrder", -1, Hidden},
        {Kind::Label, "lblDate", "Delivery Date To", 240, 960, 1800, 255, "fraClrDespatch"},
        {Kind::DTPicker, "txtDelivery", "", 240, 1230, 1800, 315, "fraClrDespatch"},
        // The interface and date tools: their tabs come from the server per user.
        {Kind::TabStrip, "tabInterface", "", 120, 300, kToolFrameWidth - 240, 420, "fraFileExport"},
        {Kind::Label, "lblFilePrefile", "Filename Prefix", 240, 960, 2400, 255, "fraFileExport"},
        {Kind::TextBox, "txtFilePrefix", "", 240, 1230, 2400, 315, "fraFileExport"},
        {Kind::CommandButton, "cmdOrderHelp", "...", 2325, 1230, 315, 315, "fraFileExport", -1, Hidden},
        {Kind::Label, "lblFileExport", "Order No", 240, 1710, 2400, 255, "fraFileExport"},
        {Kind::ComboBox, "cboOrderNo", "", 240, 1980, 2400, 315, "fraFileExport"},
        {Kind::CheckBox, "chkEmailASN", "Email ASN", 240, 2460, 2400, 255, "fraFileExport", -1, Hidden},
        {Kind::Label, "lblMsg", "", 240, 960, 3900, 3000, "fraMiscellaneous", -1, WordWrap},
        // The product import and export (and the file box of the backup and client copy).
        {Kind::Label, "lblFileLocation", "File Location", 240, 360, 3900, 255, "fraProductDataSyn"},
        {Kind::ComboBox, "cboFileName", "", 240, 630, 3900, 315, "fraProductDataSyn"},
        {Kind::CheckBox, "chkHeader", "Create Export File with Header", 240, 1110, 3900, 255, "fraProductDataSyn", -1,
         Hidden},
        {Kind::Label, "lblProductData", "", 240, 1560, 3900, 2400, "fraProductDataSyn", -1, Hidden | WordWrap},
        {Kind::ComboBox, "cboCustomer", "", 240, 960, 2400, 315, "fraOwnerRemove"},
        {Kind::ComboBox, "cboWarehouse", "", 120, 630, 1260, 315, "fraSynPalletLocation", -1, 0, 2},
        {Kind::ComboBox, "cboPallet", "", 1500, 630, 1320, 315, "fraSynPalletLocation"},
        {Kind::ComboBox, "cboLocation", "", 2940, 630, 1320, 315, "fraSynPalletLocation"},
        {Kind::CommandButton, "cmdGrade", "Grade From", 240, 960, 1200, 375, "fraLotBatchUpdate", 0, Hidden},
        {Kind::CommandButton, "cmdGrade", "Grade To", 1560, 960, 1200, 375, "fraLotBatchUpdate", 1, Hidden},
        {Kind::Frame, "fraLotCustom", "Customs Lots Registry", 120, 60, 8835, 6795, QString(), -1, Hidden},
    };
    // Creates everything listed so far; the Declare methods called after it then add the controls
    // of their own tool groups.
    declareControls(this, decls);
    Declare_Utility_Controls();
    Declare_Exclusion_Controls();
    Declare_Customs_Controls();
    Declare_Registry_Controls();

    // These controls are looked up once and kept, as many methods use them. The rest are found by
    // name where they are needed.
    grdMenu_ = ctl<FlexGrid>(this, "grdMenu");
    fraCode_ = ctl<Frame>(this, "fraCode");
    lblCode_ = ctl<Label>(this, "lblCode");
    cboCode_ = ctl<ComboBox>(this, "cboCode");
    fraPassWord_ = ctl<Frame>(this, "fraPassWord");
    cmdUpdate_ = ctl<CommandButton>(this, "cmdUpdate");
    cmdUpdate2_ = ctl<CommandButton>(this, "cmdUpdate2");
    // The design captions stand until a tool is chosen: broken over lines as every later one.
    for (CommandButton* button : {cmdUpdate_, cmdUpdate2_})
        setButtonCaption(button, button->Caption());
    fraLotCustom_ = ctl<Frame>(this, "fraLotCustom");
    lblOrder_ = ctl<Label>(this, "lblOrder");
    cboOrder_ = ctl<ComboBox>(this, "cboOrder");
    lblConsignment_ = ctl<Label>(this, "lblConsignment");
    txtConsignment_ = ctl<TextBox>(this, "txtConsignment");
    cboCustomer_ = ctl<ComboBox>(this, "cboCustomer");
    cboWarehouse_ = ctl<ComboBox>(this, "cboWarehouse");
    txtDelivery_ = ctl<DTPicker>(this, "txtDelivery");
    tabInterface_ = ctl<TabStrip>(this, "tabInterface");
    cboFileName_ = ctl<ComboBox>(this, "cboFileName");
    lblFilePrefile_ = ctl<Label>(this, "lblFilePrefile");
    txtFilePrefix_ = ctl<TextBox>(this, "txtFilePrefix");
    cmdOrderHelp_ = ctl<CommandButton>(this, "cmdOrderHelp");
    lblFileExport_ = ctl<Label>(this, "lblFileExport");
    cboOrderNo_ = ctl<ComboBox>(this, "cboOrderNo");

    connect(grdMenu_, &FlexGrid::Click, this, &frmMiscTool::grdMenu_Click);
    connect(cmdUpdate_, &CommandButton::Click, this, &frmMiscTool::cmdUpdate_Click);
    connect(cmdUpdate2_, &CommandButton::Click, this, &frmMiscTool::cmdUpdate2_Click);
    // The same upper-casing as on the new warehouse box: the key code is changed in place, so "b"
    // (98) arrives as "B" (66).
    connect(cboCode_, &ComboBox::KeyPress, this, [](int& keyAscii) {
        if (keyAscii >= 97 && keyAscii <= 255)
            keyAscii = QChar(keyAscii).toUpper().unicode();
    });
    // Notes that the picker's text has changed since the last client look-up. cboCode_DropDown
    // reads the mark to choose between listing every client and searching from the text, and
    // clears it afterwards.
    connect(cboCode_, &ComboBox::Change, this, [this] { pickerTyped_ = true; });
    connect(cboCode_, &ComboBox::DropDown, this, &frmMiscTool::cboCode_DropDown);
    connect(cboOrder_, &ComboBox::DropDown, this, &frmMiscTool::cboOrder_DropDown);
    connect(tabInterface_, &TabStrip::Click, this, &frmMiscTool::tabInterface_Click);
    connect(cboOrderNo_, &ComboBox::DropDown, this, &frmMiscTool::cboOrderNo_DropDown);
    connect(cmdOrderHelp_, &CommandButton::Click, this, &frmMiscTool::cmdOrderHelp_Click);
    connect(cboFileName_, &ComboBox::DropDown, this, &frmMiscTool::cboFileName_DropDown);
    Declare_Stock_Tools();
    Declare_Reversal_Tool();
    Declare_Alt_Code_Controls();
    Declare_Move_Tool();
}

frmMiscTool::~frmMiscTool() = default;

// The import workspace is closed before the base class does its own unloading.
void frmMiscTool::Form_Unload(bool& Cancel)
{
    workspace_.close();
    Screen::Form_Unload(Cancel);
}

// Decides whether the buttons work for a tool. It is separate from setupOf: a code may have a
// set-up row and a frame and still be refused here.
bool frmMiscTool::toolBuilt(const QString& code)
{
    for (const char* built : kBuiltTools)
        if (code == QLatin1String(built))
            return true;
    return false;
}

// One class serves two screens, told apart by the Tag. Form_Activate reads it on the first
// activation, so whoever opens the registry must have set the Tag by then.
bool frmMiscTool::registryInstance() const
{
    return Tag() == kRegistryTag;
}

controls::Frame* frmMiscTool::frame(const QString& name) const
{
    return controls::ctl<controls::Frame>(this, name);
}

// Prepares what does not depend on the chosen tool. The menu is filled here, but no tool is set up
// until the first activation.
void frmMiscTool::loadScreen()
{
    Load_Tool_Menu();
    // A positive mask means that some working folders could not be made. The user is warned with
    // the folder and the number, and the screen opens all the same.
    const int mask = workspace_.Open_Import_Workspace(g_oLogin ? g_oLogin->DataPath() : QString());
    if (mask > 0)
        Show_Message(QStringLiteral("Warning: Errors encountered when creating working directories."),
                     workspace_.dataFolder() + QStringLiteral(" (Msg Code: ") + QString::number(mask) + u')',
                     platform::vbExclamation);
    // Tells Form_Activate that its one-time part is still to run.
    firstActivationPending_ = true;
    txtDelivery_->setValue(platform::now().date());
    openedAt_ = platform::now();
    auto* value = controls::ctl<controls::Label>(this, "lblValue");
    // One letter to a line makes the caption read downwards in its narrow label.
    value->setCaption(QStringLiteral("V\r\na\r\nl\r\nu\r\ne"));
}

// The titles go in row 0 and the tools from row 1. Reset_Tool_Frames takes the code from column 1
// and the description from column 2, so the server's column order matters here.
void frmMiscTool::Load_Tool_Menu()
{
    Load_Grid_Title(QStringLiteral("UTILITYMISCELMENU"), 1, *grdMenu_, nullptr, QString());
    // The user's group goes with the request, so the server can choose the tools by it; without a
    // login object the group is empty.
    Load_Grid(*grdMenu_, framework::callText(QStringLiteral("parameter_get"),
                                             {kToolGroup, QString(), QStringLiteral("DESC"),
                                              g_oLogin ? g_oLogin->User_Group() : QString()}));
    // Column 0 is overwritten with a running number from 1, beginning below the title row.
    for (int row = 1; row < grdMenu_->Rows(); ++row)
        grdMenu_->setTextMatrix(row, 0, QString::number(row));
}

void frmMiscTool::Form_Activate()
{
    Screen::Form_Activate();
    // The screen is activated again whenever the user comes back to it. Without this test each
    // return would reset the chosen tool and lose what had been typed.
    if (!firstActivationPending_)
        return;
    firstActivationPending_ = false;
    // The common place of the tool frames, measured from the list as it stands on the screen: its
    // right edge plus 120 twips turned into pixels, which is 8 at a scale of 1. The width comes
    // from fraCycleCount, so resizing that frame resizes every tool frame.
    toolFrameGeometry_ = QRect(grdMenu_->x() + grdMenu_->width() + int(120 * g_dScaleX / 15), grdMenu_->y(),
                               controls::ctl<controls::Frame>(this, "fraCycleCount")->width(), grdMenu_->height());
    if (registryInstance()) {
        Open_Customs_Lot_Registry();
        return;
    }
    // Acts as if the user had clicked the list, so the screen opens with a tool already set up.
    grdMenu_Click();
}

void frmMiscTool::cmdHelp()
{
    Show_Online_Help(QStringLiteral("MISCELL_UTILITY"));
}

// The reset must come first: it sets toolCode_ and toolDescription_, which Setup_Tool reads, and
// restores the defaults that Setup_Tool changes only where a tool differs. With the title row
// alone there is no tool, and neither step does anything.
void frmMiscTool::grdMenu_Click()
{
    Reset_Tool_Frames();
    if (grdMenu_->Rows() < 2)
        return;
    Setup_Tool();
}

// Brings every shared control back to the state most tools want, so that nothing set by the last
// tool shows in the next. A control that a tool hides, disables or recaptions should have its
// default restored here.
void frmMiscTool::Reset_Tool_Frames()
{
    if (grdMenu_->Rows() < 2)
        return;
    // The row selected before goes in and the newly selected one comes back, to be handed over at
    // the next click.
    selectedRow_ = Grid_Select_Row(selectedRow_, *grdMenu_);
    // Row 0 holds the titles, so a current row below 1 is taken as the first tool.
    const int row = grdMenu_->Row() >= 1 ? grdMenu_->Row() : 1;
    toolCode_ = grdMenu_->TextMatrix(row, 1);
    toolDescription_ = grdMenu_->TextMatrix(row, 2);

    fraCode_->setVisible(true);
    for (const FrameDecl& f : kFrames)
        frame(QLatin1String(f.name))->setVisible(false);
    fraPassWord_->setVisible(false);
    cboCode_->Clear();
    // A warehouse list may have locked or disabled the picker: every tool starts open.
    cboCode_->setEnabled(true);
    cboCode_->setLocked(false);
    for (int i : {0, 1})
        controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdGrade"), i)->setVisible(false);
    // The default caption, which stays when the tool's row has an empty one.
    setButtonCaption(cmdUpdate_, Translate(QStringLiteral("Process")));
    cmdUpdate_->setEnabled(true);
    cmdUpdate_->setVisible(true);
    cmdUpdate2_->setVisible(false);
    // The STOCK tab of the interface tool hides these two, so they are shown again for the next
    // tool.
    lblFileExport_->setVisible(true);
    cboOrderNo_->setVisible(true);
    lblConsignment_->setVisible(false);
    txtConsignment_->setVisible(false);
    Set_Tool_Bar(objectName(), Caption(), QString());
    // The label and the current client are the whole set-up of Picker::Client, which is why
    // Setup_Tool has nothing to do in that case.
    lblCode_->setCaption(Translate(QStringLiteral("Client")));
    Show_Current_Client(cboCode_);
    lblFilePrefile_->setCaption(QStringLiteral("Filename Prefix"));
    controls::ctl<controls::CheckBox>(this, "chkHeader")->setVisible(false);
    controls::ctl<controls::Label>(this, "lblProductData")->setVisible(false);
    auto* email = controls::ctl<controls::CheckBox>(this, "chkEmailASN");
    // Cleared as well as hidden, so a tick left by one tool cannot act unseen in another.
    email->setValue(0);
    email->setVisible(false);
    controls::ctl<controls::ComboBox>(this, "cboPallet")->Clear();
    controls::ctl<controls::ComboBox>(this, "cboLocation")->Clear();
}

// Places a tool frame over the others and gives it the menu's description as its caption, so a
// frame shared by several tools names the one that was chosen.
void frmMiscTool::Show_Tool_Frame(controls::Frame* tool)
{
    tool->setVisible(true);
    tool->raise();
    // The geometry is not valid until the first activation has measured it; before that the frame
    // keeps its design position.
    if (toolFrameGeometry_.isValid())
        tool->setGeometry(toolFrameGeometry_);
    tool->setCaption(toolDescription_);
}

// Applies the differences of the chosen tool on top of the defaults left by Reset_Tool_Frames. The
// table covers the frame, captions and picker; the tests on toolCode_ below cover what does not
// fit a table row; the Setup methods near the end serve the other tool groups.
void frmMiscTool::Setup_Tool()
{
    // A menu code without a row leaves all tool frames hidden and the shared controls at their
    // defaults.
    const ToolSetup* tool = setupOf(toolCode_);
    if (!tool)
        return;
    Show_Tool_Frame(frame(QLatin1String(tool->frame)));
    // The order of the tests matters. Null must be ruled out before the text is read, and the
    // description marker must be caught before the general case, which would show the marker
    // itself as the caption. An empty text matches none of them and leaves "Process".
    if (!tool->update) {
        cmdUpdate_->setVisible(false);
    } else if (tool->update == kDescription) {
        setButtonCaption(cmdUpdate_, toolDescription_);
    } else if (*tool->update) {
        const QString caption = QLatin1String(tool->update);
        setButtonCaption(cmdUpdate_, tool->updateFixed ? caption : Translate(caption));
    }
    // Looked up once and used for both buttons, the stock set-up and the label at the end.
    const bool built = toolBuilt(toolCode_);
    if (*tool->update2) {
        const QString caption = QLatin1String(tool->update2);
        setButtonCaption(cmdUpdate2_, tool->updateFixed ? caption : Translate(caption));
        cmdUpdate2_->setVisible(true);
        // The second button is shown even for a tool that is not built, but it is greyed out.
        cmdUpdate2_->setEnabled(built);
    }
    // A tool of a later version shows its frame saying so; its buttons do nothing.
    cmdUpdate_->setEnabled(built);

    switch (tool->picker) {
    case Picker::Client:
        break;
    // The reset has just put the current client in the picker, which would be wrong as a company,
    // so it is emptied.
    case Picker::Company:
        lblCode_->setCaption(Translate(QStringLiteral("Company")));
        cboCode_->Clear();
        cboCode_->setText(QString());
        break;
    case Picker::Hidden:
        fraCode_->setVisible(false);
        break;
    // The client is cleared before the list is filled, and the first warehouse is then chosen if
    // there is one.
    case Picker::Warehouse:
        lblCode_->setCaption(Translate(QStringLiteral("Warehouse")));
        cboCode_->setText(QString());
        Load_Facility_Combo(cboCode_, QString());
        if (cboCode_->ListCount() > 0)
            cboCode_->setListIndex(0);
        // The client's warehouse when the list holds it, else none.
        if (toolCode_ == u"WALK SEQ" && !g_sClientWarehouse.isEmpty() && !Find_In_List(g_sClientWarehouse, cboCode_))
            cboCode_->setListIndex(-1);
        break;
    }

    // The password box belongs to the database initialisation alone; the reset hides it for every
    // other tool.
    if (toolCode_ == u"DB_INITIATE")
        fraPassWord_->setVisible(true);
    // These tools share one document frame, so the label has to say which kind of number is
    // expected. cboOrder_DropDown makes the matching choice of look-up.
    if (toolCode_ == u"UNDO_SO_RELEASE" || toolCode_ == u"UNDO_CLOSED_NOPICK_SO" || toolCode_ == u"SO_CONNOTE")
        lblOrder_->setCaption(Translate(QStringLiteral("Sales Order")));
    else if (toolCode_ == u"UNDO_RECEIPT_CHECKIN" || toolCode_ == u"REOPEN_RECEIPT")
        lblOrder_->setCaption(Translate(QStringLiteral("Receipt No")));
    else if (toolCode_ == u"EMAIL_DO_ASN")
        lblOrder_->setCaption(Translate(QStringLiteral("Delivery Order")));
    if (toolCode_ == u"SO_CONNOTE") {
        lblConsignment_->setVisible(true);
        txtConsignment_->setVisible(true);
    }
    if (toolCode_ == u"PRODUCT_DATA_SYN") {
        controls::ctl<controls::Label>(this, "lblFileLocation")->setCaption(Translate(QStringLiteral("File Location")));
        auto* header = controls::ctl<controls::CheckBox>(this, "chkHeader");
        header->setCaption(Translate(QStringLiteral("Create Export File with Header")));
        header->setVisible(true);
        auto* note = controls::ctl<controls::Label>(this, "lblProductData");
        note->setCaption(kProductNote);
        note->setVisible(true);
    }
    if (toolCode_ == u"EXPORT_INTERFACE" || toolCode_ == u"DATE_CHANGE") {
        QString failure;
        // The two tools share one tab strip but load different sets of tabs, told apart by the
        // form name sent. A message appears only when the load fails and gives a reason; a failure
        // without a text passes silently.
        if (!Load_Form_Tabs(*tabInterface_, toolCode_ == u"DATE_CHANGE" ? QStringLiteral("frmMiscToolDATE")
                                                                       : QStringLiteral("frmMiscToolINTERFACE"),
                            &failure)
            && !failure.isEmpty())
            Show_Message(failure, QString(), platform::vbCritical);
        // Called directly so that the captions and boxes suit the tab selected at the start,
        // without waiting for a click. It returns at once when no tabs were loaded.
        tabInterface_Click();
    }
    Setup_Data_Tool();
    Setup_Utility_Tool();
    Setup_Exclusion_Tool();
    Setup_Customs_Tool();
    // This one set-up depends on the tool being built; the ones around it are called for every
    // tool.
    if (built)
        Setup_Stock_Tool();
    Setup_Reversal_Tool();
    // The labels carry an index after their name, so they are found by the start of it. Looking at
    // direct children alone keeps the search out of frames nested in this one.
    for (auto* label : frame(QLatin1String(tool->frame))->findChildren<controls::Label*>(Qt::FindDirectChildrenOnly))
        if (label->objectName().startsWith(QLatin1String("lblNotAvailable")))
            label->setVisible(!built);
}

// Turns the screen into the customs lot registry, which has no row in kTools and is not chosen
// from the list. The shared buttons are hidden, while the picker stays and asks for a warehouse.
void frmMiscTool::Open_Customs_Lot_Registry()
{
    Reset_Tool_Frames();
    // Must follow the reset, which sets toolCode_ from the menu row. cboCode_DropDown tests for
    // this code to offer warehouses instead of clients.
    toolCode_ = QStringLiteral("LOT_CUSTOMS");
    fraLotCustom_->raise();
    fraLotCustom_->setVisible(true);
    // The registry covers the tool list, which stays loaded beneath it.
    grdMenu_->setVisible(false);
    lblCode_->setCaption(Translate(QStringLiteral("Warehouse")));
    // Replaces the client that the reset put in the picker.
    Combo_Show_Value(cboCode_, g_sClientWarehouse);
    cmdUpdate_->setVisible(false);
    cmdUpdate2_->setVisible(false);
    Setup_Registry();
}

void frmMiscTool::cmdUpdate_Click()
{
    // Tools handled in this class are matched by code first. For the rest the runners are tried in
    // turn, and the first to return true ends the chain, as Run_Move_Tool does for its own code;
    // Run_Stock_Tool gets what is left. REOPEN_RECEIPT passes an empty note kind, so it is the one
    // document correction that asks for no reason.
    if (toolCode_ == u"SO_CONNOTE")
        Update_Consignment_No();
    else if (toolCode_ == u"EMAIL_DO_ASN")
        Email_PreAlert();
    else if (toolCode_ == u"UNDO_SO_RELEASE")
        Correct_Document(QStringLiteral("undo_sales_order_pick_release "), QStringLiteral("SALESORDER"));
    else if (toolCode_ == u"UNDO_CLOSED_NOPICK_SO")
        Correct_Document(QStringLiteral("sales_order_close_no_pick_reactivate "), QStringLiteral("SALESORDER"));
    else if (toolCode_ == u"UNDO_RECEIPT_CHECKIN")
        Correct_Document(QStringLiteral("undo_receipt_checkin "), QStringLiteral("RECEIPT"));
    else if (toolCode_ == u"REOPEN_RECEIPT")
        Correct_Document(QStringLiteral("reopen_receipt"), QString());
    else if (toolCode_ == u"CLR_DESPATCH")
        Clear_Despatch();
    else if (toolCode_ == u"EXPORT_INTERFACE")
        Export_Interface_File();
    else if (toolCode_ == u"DATE_CHANGE")
        Change_Document_Date();
    else if (toolCode_ == u"PRODUCT_DATA_SYN")
        Upload_Products(cboFileName_->Text());
    else if (toolCode_ == u"ALTERNATE_CODE_SYN")
        Check_Alternate_Codes();
    else if (!Run_Data_Tool() && !Run_Reversal_Tool() && !Run_Move_Tool(false))
        Run_Stock_Tool(false);
    // Stands after the whole chain, so it is reached even when a tool gave up early.
    framework::NormalCursor pointer;
}

void frmMiscTool::cmdUpdate2_Click()
{
    // The second button has fewer users: the product export, the warehouse move's export, and
    // otherwise the stock tools. The true passed on tells a runner which button was pressed.
    if (toolCode_ == u"PRODUCT_DATA_SYN")
        Export_Product_Data(cboFileName_->Text());
    else if (!Run_Move_Tool(true))
        Run_Stock_Tool(true);
    framework::NormalCursor pointer;
}

// The picker holds a warehouse, a company or a client depending on the tool, so the look-up
// follows the tool code. The first two cases return early, because the customer and warehouse
// lists filled at the end belong to a client.
void frmMiscTool::cboCode_DropDown()
{
    if (toolCode_ == u"WALK SEQ" || toolCode_ == u"WO_REASSIGN" || toolCode_ == u"LOT_CUSTOMS") {
        Popup_Help_Ex(QStringLiteral("WAREHOUSE"), cboCode_, {cboCode_->Text()});
        // What these tools show depends on the warehouse, so it is loaded again after each
        // look-up. The registry, the third code in the test above, loads nothing more here.
        if (toolCode_ == u"WALK SEQ") {
            Load_Aisles();
            tabWalkSeq_Click();
        } else if (toolCode_ == u"WO_REASSIGN") {
            Load_Works_Orders();
        }
        return;
    }
    // The company look-up takes a variable of its own, which starts with the text now in the
    // picker.
    if (toolCode_ == u"AR_EXPORT_NAVISION_AX") {
        QString company = cboCode_->Text();
        Company_Help(cboCode_, company);
        return;
    }
    // An untouched picker looks up every client; an edited one starts from its text.
    if (!pickerTyped_)
        cboCode_->setText(QString());
    QString client = cboCode_->Text();
    Client_Help(cboCode_, client, QStringLiteral("CODE"));
    // Customers and warehouses belong to the client, so both lists are filled again from the
    // picker as it stands after the look-up. Left alone, they would still offer those of the
    // client before.
    Load_Customer_Combo(cboCustomer_, cboCode_->Text());
    // Cleared after the look-up, so that a change the look-up itself makes to the text does not
    // count as typing.
    pickerTyped_ = false;
    Load_Client_Warehouse_Combo(cboWarehouse_, cboCode_->Text(), QString());
    // Selects the first warehouse, or none (-1) when the client has no warehouse.
    cboWarehouse_->setListIndex(cboWarehouse_->ListCount() > 0 ? 0 : -1);
}

void frmMiscTool::cboOrder_DropDown()
{
    // Documents are looked up within a client, so a picker that is empty or all blanks opens no
    // list.
    const QString client = vb::Trim(cboCode_->Text());
    if (client.isEmpty())
        return;
    const QString typed = cboOrder_->Text();
    // The last value of each request is the state the documents must be in for the tool to apply:
    // closed orders to reactivate or to give a consignment number, orders in picking to take back
    // a release, receipts in put-away to undo a check-in or re-open.
    if (toolCode_ == u"UNDO_CLOSED_NOPICK_SO" || toolCode_ == u"SO_CONNOTE") {
        Popup_Help_Ex(QStringLiteral("SALESORDER"), cboOrder_,
                      {client, typed, QString(), QString(), QString(), QStringLiteral("CLOSED")});
    } else if (toolCode_ == u"UNDO_SO_RELEASE") {
        Popup_Help_Ex(QStringLiteral("SALESORDER"), cboOrder_,
                      {client, typed, QString(), QString(), QString(), QStringLiteral("PICKING")});
    } else if (toolCode_ == u"UNDO_RECEIPT_CHECKIN" || toolCode_ == u"REOPEN_RECEIPT") {
        Popup_Help_Ex(QStringLiteral("RECEIPT"), cboOrder_, {client, typed, QStringLiteral("PUTAWAY")});
    } else if (toolCode_ == u"EMAIL_DO_ASN") {
        // This look-up gets variables of its own in place of the constants, and nothing reads them
        // afterwards.
        QString clientValue = client;
        QString order = typed;
        Popup_Help_Array(cboOrder_, QStringLiteral("DELIVERY ORDER"), clientValue, order, QStringLiteral("ALL"));
    }
}

// ---- the document tools -------------------------------------------------------------

void frmMiscTool::Update_Consignment_No()
{
    // Sends client, order, consignment number and user, in that order. The procedure answers with
    // a row holding a status and two texts, which is why this does not go through Execute_Update.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("sales_order_consignment_no_update ") + text(cboCode_->Text()) + QStringLiteral(", ")
        + text(cboOrder_->Text()) + QStringLiteral(", ") + text(txtConsignment_->Text()) + QStringLiteral(", ")
        + text(userId()));
    // No recordset or an empty one ends the method with no message.
    if (!rs || rs->RecordCount() == 0)
        return;
    // All three values are copied out before the recordset is closed, since the message is shown
    // after that.
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    // A negative status is shown as an error; zero and above as information.
    Show_Message(message, detail, status < 0 ? platform::vbCritical : platform::vbInformation);
}

// The common path of the four tools that put a document back a step. They differ in the procedure
// and in the kind of note, where an empty kind means that no reason is asked for.
void frmMiscTool::Correct_Document(const QString& procedure, const QString& noteKind)
{
    // An empty order box ends the click without a message.
    const QString order = cboOrder_->Text();
    if (order.isEmpty())
        return;
    // The reason is asked first; closing the notes window does not stop the correction.
    if (!noteKind.isEmpty() && !Show_PostIt(cboCode_->Text(), noteKind, order, true))
        return;
    // Names come in with and without a trailing blank ("reopen_receipt" has none), and Call_Text
    // rather than a plain + joins the name to the first argument.
    const bool done = Execute_Update(Call_Text(procedure, text(cboCode_->Text())) + QStringLiteral(", ") + text(order)
                                     + QStringLiteral(", ") + text(userId()));
    // A refused correction keeps the order, so the user can read it against the message.
    if (done)
        cboOrder_->Clear();
}

void frmMiscTool::Email_PreAlert()
{
    // Both go in empty: this tool has no box for a customer or an attachment. The current time
    // goes along as the last argument.
    QString customer;
    QString attachment;
    EmailDeliveryASN(cboCode_->Text(), customer, cboOrder_->Text(), attachment,
                     platform::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void frmMiscTool::Clear_Despatch()
{
    // An unset or invalid date stops the click here, so the procedure is not called without a
    // limit for the delivery dates.
    if (txtDelivery_->isNull() || !txtDelivery_->Value().isValid())
        return;
    framework::WaitCursor busy;
    Execute_Update(QStringLiteral("force_clear_despatch ") + text(cboCode_->Text()) + QStringLiteral(", ")
                   + Sql_Value(txtDelivery_->Value(), QStringLiteral("DATE")) + QStringLiteral(", ")
                   + text(userId()));
}

// ---- the interface and date tools ---------------------------------------------------------

QString frmMiscTool::selectedTabKey() const
{
    // With no tab selected the key is empty, which matches none of the keys the callers test for,
    // so they do nothing.
    const controls::Tab* tab = tabInterface_->SelectedItem();
    return tab ? tab->Key() : QString();
}

// Adapts the two input boxes to the tab. In the export tool they hold a file name prefix and a
// document number; in the date tool the same boxes hold a document number and its new date. Both
// are emptied on every tab change, since a number from one kind of document means nothing for
// another.
void frmMiscTool::tabInterface_Click()
{
    if (tabInterface_->Tabs().Count() == 0)
        return;
    const QString key = selectedTabKey();
    frame(QStringLiteral("fraFileExport"))->setCaption(toolDescription_);
    cboOrderNo_->setVisible(true);
    lblFileExport_->setVisible(true);
    txtFilePrefix_->setText(QString());
    cboOrderNo_->Clear();
    if (toolCode_ == u"DATE_CHANGE") {
        // Makes room for the help button: 2400 less 315 leaves 2085, and from a left edge of 240
        // the box ends at 2325, where the button starts.
        txtFilePrefix_->setWidth(cboOrderNo_->Width() - cmdOrderHelp_->Width());
        cmdOrderHelp_->setVisible(true);
        const struct {
            const char* key;
            const char* document;
            const char* date;
        } labels[] = {{"RECEIPT", "Receipt Number", "Receipt Date"},
                      {"SALESORDER", "Sales Order", "Delivery Date"},
                      {"DELIVERY", "Delivery Order", "Delivery Date"}};
        // A key that is not in the table leaves both captions as they were.
        for (const auto& l : labels) {
            if (key == QLatin1String(l.key)) {
                lblFilePrefile_->setCaption(QLatin1String(l.document));
                lblFileExport_->setCaption(QLatin1String(l.date));
            }
        }
    } else if (toolCode_ == u"EXPORT_INTERFACE") {
        // Gives back the full width, which the date tool may have reduced on the same box.
        txtFilePrefix_->setWidth(cboOrderNo_->Width());
        cmdOrderHelp_->setVisible(false);
        if (key == u"RECEIPT")
            lblFileExport_->setCaption(Translate(QStringLiteral("Receipt No")));
        else if (key == u"SALESORDER")
            lblFileExport_->setCaption(Translate(QStringLiteral("Sales Order No")));
        else if (key == u"WORKSORDER")
            lblFileExport_->setCaption(Translate(QStringLiteral("Works Order")));
        else if (key == u"ADJUSTMENT" || key == u"RELABEL")
            lblFileExport_->setCaption(Translate(QStringLiteral("Ref No")));
        else if (key == u"SERIAL")
            lblFileExport_->setCaption(QStringLiteral("Receipt Date"));
        else if (key == u"STOCK") {
            // A stock export is not tied to one document, so there is no number to ask for;
            // Export_Interface_File sends an empty order for this key.
            lblFileExport_->setVisible(false);
            cboOrderNo_->setVisible(false);
        }
    }
}

// Opens a date picker where the box holds a date, and a document look-up otherwise. Tabs without a
// look-up here, such as ADJUSTMENT and RELABEL, leave the number to be typed.
void frmMiscTool::cboOrderNo_DropDown()
{
    const QString key = selectedTabKey();
    if (toolCode_ == u"DATE_CHANGE" || (toolCode_ == u"EXPORT_INTERFACE" && key == u"SERIAL")) {
        auto* fileExport = frame(QStringLiteral("fraFileExport"));
        // The popup is placed in twips while the controls report pixels, so the sum is converted
        // back: at a scale of 1, pixel 100 becomes 1500. The frame's own position is added because
        // the box's position is relative to the frame.
        const double left = (fileExport->x() + cboOrderNo_->x()) * 15.0 / g_dScaleX;
        const double top = (fileExport->y() + cboOrderNo_->y()) * 15.0 / g_dScaleY;
        Popup_Date(cboOrderNo_->Text(), cboOrderNo_, {left, top});
        return;
    }
    if (toolCode_ != u"EXPORT_INTERFACE")
        return;
    const QString client = cboCode_->Text();
    const QString typed = cboOrderNo_->Text();
    // Receipts are offered once closed and sales orders once processed. The works order look-up
    // takes just the typed text, without the client.
    if (key == u"RECEIPT")
        Popup_Help_Ex(QStringLiteral("RECEIPT"), cboOrderNo_, {client, typed, QStringLiteral("CLOSED")});
    else if (key == u"SALESORDER")
        Popup_Help_Ex(QStringLiteral("SALESORDER"), cboOrderNo_,
                      {client, typed, QString(), QString(), QString(), QStringLiteral("PROCESSED")});
    else if (key == u"WORKSORDER")
        Popup_Help_Ex(QStringLiteral("WORK ORDER"), cboOrderNo_, {typed});
}

// Serves the date tool, where the box beside the button holds the document number. The choice goes
// into txtFilePrefix_, not into cboOrderNo_, which holds the date there.
void frmMiscTool::cmdOrderHelp_Click()
{
    if (toolCode_ != u"DATE_CHANGE")
        return;
    const QString key = selectedTabKey();
    const QString client = cboCode_->Text();
    const QString typed = txtFilePrefix_->Text();
    if (key == u"RECEIPT")
        Popup_Help_Ex(QStringLiteral("RECEIPT"), txtFilePrefix_, {client, typed, QStringLiteral("CLOSED")});
    else if (key == u"SALESORDER")
        Popup_Help_Ex(QStringLiteral("SALESORDER"), txtFilePrefix_,
                      {client, typed, QString(), QString(), QString(), QStringLiteral("PROCESSED")});
    else if (key == u"DELIVERY")
        Popup_Help_Ex(QStringLiteral("DELIVERY ORDER"), txtFilePrefix_, {client, typed});
}

void frmMiscTool::Export_Interface_File()
{
    const controls::Tab* tab = tabInterface_->SelectedItem();
    // Without a tab the server gave this user no interface to write.
    if (!tab)
        return;
    // The tab gives two things: its key decides how the second box is read, and its Tag goes to
    // ExportProcedure as the second argument.
    const QString key = tab->Key();
    QString order;
    // The box holds a date for this key, so it is turned from the user's form into year-month-day:
    // 5 March 2024 is sent as 2024-03-05. For STOCK neither branch applies and the order stays
    // empty.
    if (key == u"SERIAL")
        order = vb::CDate(cboOrderNo_->Text()).date().toString(QStringLiteral("yyyy-MM-dd"));
    else if (key != u"STOCK")
        order = vb::Trim(cboOrderNo_->Text());
    // Said only when the file was really made: a failure has shown its own message.
    if (ExportProcedure(txtFilePrefix_->Text(), tab->Tag(), cboCode_->Text(), order, QString(), QString(),
                        QStringLiteral("frmMiscTool_") + key))
        Show_Message(QStringLiteral("Interface file created"), key, platform::vbInformation);
}

void frmMiscTool::Change_Document_Date()
{
    const QString key = selectedTabKey();
    // The key and the note kind are kept apart because they differ for deliveries: the tab says
    // DELIVERY, the note "DELIVERY ORDER".
    const struct {
        const char* key;
        const char* noteKind;
        const char* procedure;
    } kinds[] = {{"RECEIPT", "RECEIPT", "date_change_receipt"},
                 {"SALESORDER", "SALESORDER", "delivery_date_change_salesorder"},
                 {"DELIVERY", "DELIVERY ORDER", "delivery_date_change "}};
    for (const auto& kind : kinds) {
        if (key != QLatin1String(kind.key))
            continue;
        const QString document = txtFilePrefix_->Text();
        // The reason is asked for before anything is sent, and when the notes window returns false
        // the date stays as it was.
        if (!Show_PostIt(cboCode_->Text(), QLatin1String(kind.noteKind), document, true))
            return;
        // In this tool the first box is the document and the second the new date, so cboOrderNo_
        // is sent as a DATE here although it holds a number in the export tool.
        Execute_Update(Call_Text(QLatin1String(kind.procedure), text(cboCode_->Text())) + QStringLiteral(", ")
                       + text(document) + QStringLiteral(", ") + Sql_Value(cboOrderNo_->Text(), QStringLiteral("DATE"))
                       + QStringLiteral(", ") + text(userId()));
        return;
    }
}

// ---- the product import and export --------------------------------------------------------

void frmMiscTool::cboFileName_DropDown()
{
    // The client copy uses the same box for a client code instead of a file, so it gets the client
    // look-up and no file dialog.
    if (toolCode_ == u"CLT_DATA_COPY") {
        QString client = cboFileName_->Text();
        Client_Help(cboFileName_, client, QStringLiteral("CODE"));
        return;
    }
    platform::FileDialogRequest request;
    request.title = Translate(QStringLiteral("File Location"));
    request.folder = platform::localPath(workspace_.dataFolder());
    request.filter = QStringLiteral("Comma Delimited File (*.csv *.CSV);;Text (*.txt *.TXT);;Excel Files(*.xls *.XLS);;"
                                    "All Files (*)");
    const QString chosen = platform::ui().openFileName(request);
    // Cancelling empties the box, so a later click on a button asks for a file instead of using
    // the name chosen before.
    if (chosen.isEmpty())
        cboFileName_->setText(QString());
    else
        Combo_Show_Value(cboFileName_, chosen);
}

// Builds one call from one line of the file: the client, 23 fields in file order, then the user,
// 25 arguments in all. The procedure takes them by position, so a column moved in the file would
// land in the wrong argument.
QString frmMiscTool::productLineCall(const QString& line) const
{
    QString call = QStringLiteral("exec upload_update_product ") + text(cboCode_->Text());
    // Both marks are set once, outside the loop, and handed to each call, so that every field is
    // read from where the last one ended.
    long position = 1;
    long endMark = 0;
    for (int field = 1; field <= kProductFields; ++field) {
        const QString value = misctools::Get_Next_Field(position, endMark, line);
        call += QStringLiteral(", ") + Sql_Value(value, numericProductField(field) ? QStringLiteral("N")
                                                                                    : QStringLiteral("C"));
    }
    return call + QStringLiteral(", ") + text(userId());
}

// Sends the file line by line and goes on after a failed line, so one bad record does not hold
// back the rest. The two counts decide at the end between success and partial upload, which log
// entry is written and where the file is moved.
void frmMiscTool::Upload_Products(const QString& path)
{
    const QString title = g_sAppTitle;
    if (vb::Trim(path).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("File Location must be specified."), platform::vbExclamation, title);
        return;
    }
    // The path is trimmed for opening, as it was for the test above. A negative number means the
    // file could not be opened; that is logged and nothing is sent.
    const int file = Open_Input_File(vb::Trim(path));
    if (file < 0) {
        workspace_.Write_Import_Log(QStringLiteral("UPLOAD"),
                         QStringLiteral("Error opening ") + path + QStringLiteral(". No Product Import started."));
        return;
    }
    framework::WaitCursor busy;
    long lines = 0;
    long uploaded = 0;
    QString line;
    while (framework::readInputLine(file, &line)) {
        // Blank lines are neither sent nor counted, so an empty line at the end of the file does
        // not turn a good upload into a partial one.
        if (!vb::Trim(line).isEmpty()) {
            ++lines;
            const QString call = productLineCall(line);
            std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
            const bool answered = rs && rs->RecordCount() > 0;
            // No answer counts as -1, which sends it down the failure branch. An answered line
            // must return exactly 0 to count as uploaded; a positive status is a failure too.
            const int status = answered ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -1;
            if (answered && status == 0) {
                ++uploaded;
            } else {
                // The whole call is logged, so the failed line can be found and sent again by
                // hand. The status and message follow only if the server answered, as there is no
                // row to read otherwise.
                workspace_.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("Failed - ") + call);
                if (answered) {
                    workspace_.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("SQLSTATUS = ") + QString::number(status));
                    workspace_.Write_Import_Log(QStringLiteral("ERROR"),
                                     QStringLiteral("SQLMSG = ") + rs->Text(QStringLiteral("sqlmsg")));
                }
            }
        }
        // The screen stays usable while a long file goes.
        vb::DoEvents();
    }
    // Closed before Move_Import_File is called, since an open file may refuse to be moved.
    framework::closeInputFile(file);
    QString message;
    // A file holding nothing but blank lines gives 0 and 0, and so counts as processed with 0
    // records.
    if (uploaded == lines) {
        message = QStringLiteral("Products file %1 processed. %2 record(s) uploaded.").arg(path).arg(lines);
        workspace_.Write_Import_Log(QStringLiteral("SUCCESS"), message);
        workspace_.Move_Import_File(QStringLiteral("SUCCESS"), path);
    } else {
        // The second number is the failures, not the successes: 10 lines with 8 uploaded read "2
        // of 10 record(s) contained errors".
        message = QStringLiteral("Error! Products file %1 partially uploaded (%2 of %3 record(s) contained errors and "
                                 "were not uploaded).")
                      .arg(path)
                      .arg(lines - uploaded)
                      .arg(lines);
        workspace_.Write_Import_Log(QStringLiteral("ERROR"), message);
        workspace_.Move_Import_File(QStringLiteral("ERROR"), path);
    }
    // The summary is logged a second time under UPLOAD, so that heading holds the outcome of every
    // file opened, whether it went well or not.
    workspace_.Write_Import_Log(QStringLiteral("UPLOAD"), message);
    platform::ui().msgBox(message, uploaded == lines ? platform::vbInformation : platform::vbExclamation, title);
}

// Writes the client's product data to the file named in the box, through a procedure whose name is
// looked up and not fixed here.
void frmMiscTool::Export_Product_Data(const QString& path)
{
    const QString title = g_sAppTitle;
    if (vb::Trim(path).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify file destination."), platform::vbCritical, title);
        return;
    }
    framework::WaitCursor busy;
    // The catalogue names the procedure; only a plain name the server knows is run.
    const QString named = vb::Trim(Get_Report_Procedure(QStringLiteral("PROCEDURE"),
                                                        QStringLiteral("EXPORT PRODUCT ATTRIBUTES")));
    const QString procedure = named.isEmpty() ? QString() : interfaces::checkedProcedure(named);
    // The export works on a copy of the name, so the box keeps the path as the user gave it.
    QString fileName = path;
    // The test on the left keeps an empty procedure name from reaching the export: it makes the
    // result false, and the user sees the same message as for an export that failed.
    const bool done =
        !procedure.isEmpty()
        && ExportGeneric(procedure + u' ' + text(cboCode_->Text()), fileName,
                         controls::ctl<controls::CheckBox>(this, "chkHeader")->Value() == 1, QString(), QString(),
                         QStringLiteral("frmMiscTool_1"));
    if (done)
        platform::ui().msgBox(QStringLiteral("Data Export Completed."), platform::vbInformation, title);
    else
        platform::ui().msgBox(QStringLiteral("Unable to complete Data Export"), platform::vbCritical, title);
}
