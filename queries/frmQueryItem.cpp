// The item enquiry: layout, the option strip and its panels, Get's dispatch, the views
// of each option, the drill-down from the stock status, paging, serial numbers and the
// reports of each tab.

#include "queries/frmQueryItem.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/OptionButton.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/Pictures.h"
#include "framework/Products.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

#include <QApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScopeGuard>
#include <cmath>

namespace queries {

using namespace controls;

namespace {

// The option strip, in its order: caption, key, tool tip.
struct OptionTab {
    // Kept as plain Latin-1 literals, so the table is built without QString objects; declareLayout
    // converts the three texts when it adds the tabs.
    const char* caption;
    const char* key;
    const char* tip;
};

// The keys are what the rest of the screen branches on: tabOption_Click copies the selected one
// into optionKey_, and the panel set-up, Get and the reports compare against it. A new entry
// therefore needs its own branch in tabOption_Click, Setup_Option_Panel, cmdGet and, if it prints,
// Print_Report. An entry without branches opens an ordinary panel, and its Get empties the grid
// and loads nothing.
const OptionTab kOptions[] = {
    {"Stock Status", "INVSUMMARY", "Item Stock Status Summary Query"},
    {"Stock Detail", "INVDETAIL", "Item Stock Detail Query"},
    {"Matrix ", "MATRIX", "Item Size Matrix Display"},
    {"Trx Detail", "TRXDETAIL", "Transaction Detail Query"},
    {"Trx Summary", "TRXSUMMARY", "Transactions Summary Query"},
    {"PO Detail", "PURCHASE", "Purchase Orders of Item"},
    {"Receipt Detail", "RECEIPT", "Receipt Detail Query"},
    {"Sales Orders", "SALESORDER", "Sales Orders Query"},
    {"Attribute Qry", "ATTRIBUTE", "Stock Query by Attributes"},
    {"Serial Query", "SERIAL", "Serial Numbers Query"},
    {"OS Picks", "OS_PICKS", "Outstanding Pick Tasks"},
    {"OS Putaway", "OS_PUTAWAY", "Outstanding Putaway Tasks"},
    {"Stock List", "QISTKLIST", "Loading of Stock may take some times"},
    {"Photo", "PHOTO", "Photo of selected product ID, if available"},
};

// The serial strip: caption, key, tool tip, range word.
struct SerialTab {
    const char* caption;
    const char* key;
    const char* tip;
    // The captions over the two range boxes are built from this word: "Pallet" becomes "Pallet
    // From" and "Pallet To", with both parts translated separately.
    const char* word;
};

// A key is also sent to the database as the second argument of serial_number_query, so renaming
// one here changes the call as well as the branches in tabSerial_Click and Serial_Range_Lookup.
const SerialTab kSerialTabs[] = {
    {"Stock", "STOCK", "Serial Numbers In Stock", "Serial Number"},
    {"Movements", "SMOVES", "Serial Number Movements", "Serial Number"},
    {"Serial #", "SERIAL", "List Matching Serial Number", "Serial Number"},
    {"ASN Serial #", "SERIAL_ASN", "List Matching Serial Number in Serial ASN", "Serial Number"},
    {"Receipt", "RECEIPT", "List Serial Numbers of Receipt", "Receipt"},
    {"Sales Order", "SALESORDER", "List Serial Numbers of Sales Order", "Sales Order"},
    {"Pallet", "PALLET", "List Serial Numbers On Pallet", "Pallet"},
    {"Location", "LOCATION", "Serial Numbers In Location", "Location"},
    {"Delivery Date", "DELIVERED", "Serial Numbers Delivered For Date Range", "Date"},
    {"All", "ALL", "List all serial for Item", "Serial Number"},
};

// The words of a "Stock Status" row that open the orders or tasks behind its figures, in
// the order they are looked for: the panel of the list and its category.
struct DrillDown {
    // Looked for as a substring of the row's category and then passed on as the category argument
    // itself, so the list call receives this word and not the full text of the row.
    const char* word;
    // A key for Setup_Option_Panel, not necessarily a tab: REPLENISH has a panel branch and a task
    // list but no entry in kOptions, so the drill-down is the way to it.
    const char* panel;
};

// Grid_Click takes the first word it finds, so the order decides when a category holds two of
// them: one with both RESERVED and SALES is asked for as RESERVED. Put a more specific word ahead
// of a general one that could occur in the same text.
const DrillDown kDrillDowns[] = {
    {"ON ORDER", "PURCHASE"},   {"ASN", "RECEIPT"},        {"PUTAWAY", "OS_PUTAWAY"},
    {"RECEIVING", "RECEIPT"},   {"RESERVED", "SALESORDER"}, {"SALES", "SALESORDER"},
    {"PICKING", "OS_PICKS"},    {"REPLENISH", "REPLENISH"}, {"PICKED", "SALESORDER"},
};

// Print_Report hands its dates over in this fixed form, whatever g_sDateFormat holds for the
// display. An invalid date becomes an empty parameter, not a malformed text.
QString reportDate(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// The number a page text begins with (0 for text that begins with none).
double pageValue(const QString& text)
{
    return vb::Val(text.trimmed());
}

} // namespace

// The size is in twips, 15 to a pixel, like the layout table. It leaves a margin round the
// outermost control, the option strip: 11070 + 1590 + 120 = 12780 across and 1320 + 5535 + 60 =
// 6915 down.
frmQueryItem::frmQueryItem() : Screen(QStringLiteral("frmQueryItem"), 12780, 6915)
{
    setCaption(QStringLiteral("Item Inventory Enquiry"));
    // Must come before connectEvents, which dereferences the control pointers that are filled in
    // here.
    declareLayout();
    connectEvents();
}

void frmQueryItem::declareLayout()
{
    // Positions are relative to the named parent, and each frame stands ahead of the controls
    // placed in it. fraItem, fraAttribute and fraSerial occupy the same rectangle, as do Grid and
    // fraPhoto, so visibility decides which one the user sees: Setup_Option_Panel switches the
    // three frames, tabOption_Click switches grid and photo.
    declareControls(this, {
        {Kind::Frame, "fraClientItem", "", 120, 60, 5355, 1215},
        {Kind::Label, "Label1", "Client", 90, 285, 630, 255, "fraClientItem"},
        {Kind::ComboBox, "cboClient", "", 720, 240, 1380, 315, "fraClientItem"},
        {Kind::Label, "lblItem", "Item Code", 2160, 285, 1110, 255, "fraClientItem"},
        {Kind::ComboBox, "cboItemNo", "", 3270, 240, 1995, 315, "fraClientItem"},
        {Kind::Label, "Label2", "Item Description", 90, 765, 1500, 255, "fraClientItem"},
        {Kind::ComboBox, "cboItemName", "", 1605, 720, 3660, 315, "fraClientItem"},

        {Kind::Frame, "fraItem", "", 5535, 60, 5415, 1215},
        {Kind::Frame, "FrameDate", "", 60, 60, 2820, 645, "fraItem", -1, NoBorder},
        {Kind::Label, "lblDateFrom", "Date FROM", 0, 45, 1110, 255, "FrameDate"},
        {Kind::DTPicker, "DTPickerStartDate", "", 1140, 0, 1650, 315, "FrameDate", -1, 0, 1},
        {Kind::Label, "lblDateTo", "Date TO", 0, 375, 1110, 255, "FrameDate"},
        {Kind::DTPicker, "DTPickerEndDate", "", 1140, 330, 1650, 315, "FrameDate", -1, 0, 1},
        {Kind::Frame, "FrameCustomer", "", 2940, 60, 2415, 645, "fraItem", -1, NoBorder},
        {Kind::Label, "lblCustomer", "Customer", 0, 30, 2400, 255, "FrameCustomer"},
        {Kind::ComboBox, "cboCustomer", "", 0, 330, 2415, 315, "FrameCustomer"},
        {Kind::Frame, "FrameQtyLocOpt", "Sort By", 60, 705, 2820, 495, "fraItem"},
        {Kind::OptionButton, "optStatusByQty", "Quantity", 90, 225, 1260, 255, "FrameQtyLocOpt"},
        {Kind::OptionButton, "optStatusByLoc", "Location", 1410, 225, 1350, 255, "FrameQtyLocOpt"},
        {Kind::Frame, "FrameDateLocOpt", "Sort By", 2940, 705, 2415, 495, "fraItem"},
        {Kind::OptionButton, "optByDate", "Date", 90, 225, 960, 255, "FrameDateLocOpt"},
        {Kind::OptionButton, "optByLocation", "Location", 1080, 225, 1305, 255, "FrameDateLocOpt"},

        {Kind::Frame, "fraAttribute", "", 5535, 60, 5415, 1215, QString(), -1, Hidden},
        {Kind::TabStrip, "tabList", "", 45, 60, 900, 1110, "fraAttribute"},
        {Kind::Frame, "fraList1", "", 945, 0, 4470, 1215, "fraAttribute", -1, NoBorder},
        {Kind::Label, "Label3", "Item Grade", 60, 60, 1380, 255, "fraList1"},
        {Kind::ComboBox, "cboGrade", "", 60, 300, 1380, 315, "fraList1", -1, 0, 2},
        {Kind::Label, "Label4", "Lot Number", 1500, 60, 1380, 255, "fraList1"},
        {Kind::TextBox, "txtLotNo", "", 1500, 300, 1380, 315, "fraList1"},
        {Kind::Label, "Label5", "Expiry Date", 2940, 60, 1470, 255, "fraList1"},
        {Kind::DTPicker, "txtExpiry", "", 2940, 300, 1470, 315, "fraList1", -1, CheckBoxStyle, 1},
        {Kind::Label, "Label6", "Batch Number", 60, 660, 1380, 255, "fraList1"},
        {Kind::TextBox, "txtBatchNo", "", 60, 900, 1380, 315, "fraList1"},
        {Kind::Label, "Label7", "Production Date", 1500, 660, 1800, 255, "fraList1"},
        {Kind::DTPicker, "txtProdDate", "", 1500, 900, 1470, 315, "fraList1", -1, CheckBoxStyle, 1},
        {Kind::Frame, "fraList2", "", 945, 0, 4470, 1215, "fraAttribute", -1, NoBorder | Hidden},
        {Kind::Label, "Label8", "Item Color", 60, 60, 1380, 255, "fraList2"},
        {Kind::ComboBox, "cboColor", "", 60, 300, 1380, 315, "fraList2", -1, 0, 2},
        {Kind::Label, "Label9", "Item Size", 1500, 60, 1380, 255, "fraList2"},
        {Kind::TextBox, "txtSize", "", 1500, 300, 1380, 315, "fraList2"},
        {Kind::Label, "Label10", "Item Class", 2940, 60, 1470, 255, "fraList2"},
        {Kind::TextBox, "txtClass", "", 2940, 300, 1470, 315, "fraList2"},
        {Kind::Label, "Label11", "Country of Origin", 60, 660, 2100, 255, "fraList2"},
        {Kind::ComboBox, "cboCountry", "", 60, 900, 2100, 315, "fraList2", -1, 0, 2},
        {Kind::Label, "Label12", "PPQ Packing", 2220, 660, 2190, 255, "fraList2"},
        {Kind::ComboBox, "cboPPQpacking", "", 2220, 900, 2190, 315, "fraList2", -1, 0, 2},
        {Kind::Frame, "fraList3", "", 945, 0, 4470, 1215, "fraAttribute", -1, NoBorder | Hidden},
        {Kind::Label, "Label13", "Report Options", 60, 60, 2400, 255, "fraList3"},
        {Kind::ComboBox, "cboReport", "", 60, 300, 2400, 315, "fraList3", -1, 0, 2},

        {Kind::Frame, "fraSerial", "", 5535, 60, 5415, 1215, QString(), -1, Hidden},
        // The ten serial views wrap into two rows of tabs over the boxes.
        {Kind::TabStrip, "tabSerial", "", 45, 60, 5325, 570, "fraSerial"},
        {Kind::Label, "lblSerial", "Serial Number From", 60, 660, 2580, 225, "fraSerial", 0},
        {Kind::ComboBox, "cboSerial", "", 60, 870, 2580, 315, "fraSerial", 0},
        {Kind::Label, "lblSerial", "Serial Number To", 2760, 660, 2580, 225, "fraSerial", 1},
        {Kind::ComboBox, "cboSerial", "", 2760, 870, 2580, 315, "fraSerial", 1},

        {Kind::CheckBox, "chkHideEmptyColumn", "Hide Empty", 11070, 60, 1590, 315},
        {Kind::PictureBox, "picPaging", "", 11070, 720, 1590, 555, QString(), -1, NoBorder | Hidden},
        {Kind::Label, "Label14", "Page", 0, 0, 1590, 225, "picPaging"},
        {Kind::CommandButton, "cmdPage1", "|<", 0, 255, 315, 300, "picPaging"},
        {Kind::CommandButton, "cmdLast", "<", 315, 255, 300, 300, "picPaging"},
        {Kind::TextBox, "txtPage", "1", 615, 255, 360, 300, "picPaging"},
        {Kind::CommandButton, "cmdNext", ">", 975, 255, 300, 300, "picPaging"},
        {Kind::CommandButton, "cmdPageLast", ">|", 1275, 255, 315, 300, "picPaging"},

        {Kind::FlexGrid, "Grid", "", 120, 1320, 10830, 5535},
        {Kind::Frame, "fraPhoto", "Product Photo", 120, 1320, 10830, 5535, QString(), -1, Hidden},
        {Kind::Image, "imgPhoto", "", 120, 300, 10590, 4680, "fraPhoto"},
        {Kind::TextBox, "txtImageFile", "", 120, 5100, 10590, 315, "fraPhoto", -1, Locked},
        {Kind::TabStrip, "tabOption", "", 11070, 1320, 1590, 5535},
    });
    // The controls are found by the names in the table above and kept as members, so later code
    // needs no look-up. A name changed in the table has to be changed here too.
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboItemNo_ = ctl<ComboBox>(this, QStringLiteral("cboItemNo"));
    cboItemName_ = ctl<ComboBox>(this, QStringLiteral("cboItemName"));
    cboCustomer_ = ctl<ComboBox>(this, QStringLiteral("cboCustomer"));
    fraItem_ = ctl<Frame>(this, QStringLiteral("fraItem"));
    fraAttribute_ = ctl<Frame>(this, QStringLiteral("fraAttribute"));
    fraSerial_ = ctl<Frame>(this, QStringLiteral("fraSerial"));
    FrameDate_ = ctl<Frame>(this, QStringLiteral("FrameDate"));
    FrameCustomer_ = ctl<Frame>(this, QStringLiteral("FrameCustomer"));
    FrameQtyLocOpt_ = ctl<Frame>(this, QStringLiteral("FrameQtyLocOpt"));
    FrameDateLocOpt_ = ctl<Frame>(this, QStringLiteral("FrameDateLocOpt"));
    lblDateFrom_ = ctl<Label>(this, QStringLiteral("lblDateFrom"));
    lblDateTo_ = ctl<Label>(this, QStringLiteral("lblDateTo"));
    lblCustomer_ = ctl<Label>(this, QStringLiteral("lblCustomer"));
    DTPickerStartDate_ = ctl<DTPicker>(this, QStringLiteral("DTPickerStartDate"));
    DTPickerEndDate_ = ctl<DTPicker>(this, QStringLiteral("DTPickerEndDate"));
    optStatusByQty_ = ctl<OptionButton>(this, QStringLiteral("optStatusByQty"));
    optStatusByLoc_ = ctl<OptionButton>(this, QStringLiteral("optStatusByLoc"));
    optByDate_ = ctl<OptionButton>(this, QStringLiteral("optByDate"));
    optByLocation_ = ctl<OptionButton>(this, QStringLiteral("optByLocation"));
    chkHideEmptyColumn_ = ctl<CheckBox>(this, QStringLiteral("chkHideEmptyColumn"));
    picPaging_ = ctl<PictureBox>(this, QStringLiteral("picPaging"));
    cmdPage1_ = ctl<CommandButton>(this, QStringLiteral("cmdPage1"));
    cmdLast_ = ctl<CommandButton>(this, QStringLiteral("cmdLast"));
    cmdNext_ = ctl<CommandButton>(this, QStringLiteral("cmdNext"));
    cmdPageLast_ = ctl<CommandButton>(this, QStringLiteral("cmdPageLast"));
    txtPage_ = ctl<TextBox>(this, QStringLiteral("txtPage"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    fraPhoto_ = ctl<Frame>(this, QStringLiteral("fraPhoto"));
    imgPhoto_ = ctl<QWidget>(this, QStringLiteral("imgPhoto"));
    txtImageFile_ = ctl<TextBox>(this, QStringLiteral("txtImageFile"));
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    tabList_ = ctl<TabStrip>(this, QStringLiteral("tabList"));
    tabSerial_ = ctl<TabStrip>(this, QStringLiteral("tabSerial"));
    for (int i = 0; i < 3; ++i)
        fraList_[i] = ctl<Frame>(this, QStringLiteral("fraList%1").arg(i + 1));
    cboGrade_ = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    cboColor_ = ctl<ComboBox>(this, QStringLiteral("cboColor"));
    cboCountry_ = ctl<ComboBox>(this, QStringLiteral("cboCountry"));
    cboPPQpacking_ = ctl<ComboBox>(this, QStringLiteral("cboPPQpacking"));
    cboReport_ = ctl<ComboBox>(this, QStringLiteral("cboReport"));
    txtLotNo_ = ctl<TextBox>(this, QStringLiteral("txtLotNo"));
    txtBatchNo_ = ctl<TextBox>(this, QStringLiteral("txtBatchNo"));
    txtSize_ = ctl<TextBox>(this, QStringLiteral("txtSize"));
    txtClass_ = ctl<TextBox>(this, QStringLiteral("txtClass"));
    txtExpiry_ = ctl<DTPicker>(this, QStringLiteral("txtExpiry"));
    txtProdDate_ = ctl<DTPicker>(this, QStringLiteral("txtProdDate"));
    for (int i = 0; i < 2; ++i) {
        // Members of a control array share one name in the table and are told apart by their
        // index, so the look-up name carries it: "lblSerial(0)" is the From label and
        // "lblSerial(1)" the To label.
        lblSerial_[i] = ctl<Label>(this, QStringLiteral("lblSerial(%1)").arg(i));
        cboSerial_[i] = ctl<ComboBox>(this, QStringLiteral("cboSerial(%1)").arg(i));
    }

    // The strips fill in their tabs; the option strip's and the list strip's tabs lie one
    // under the other down the strip.
    tabOption_->setPlacement(TabStrip::PlacementLeft);
    tabList_->setPlacement(TabStrip::PlacementLeft);
    for (const OptionTab& o : kOptions)
        tabOption_->Tabs().Add(0, QString::fromLatin1(o.key), QString::fromLatin1(o.caption))
            ->setToolTipText(QString::fromLatin1(o.tip));
    // The tag holds the key of the grid layout for the option, which Setup_Option_Panel reads
    // back. For ATTRIBUTE it differs from the tab's own key.
    tabOption_->Tabs().Item(QStringLiteral("ATTRIBUTE"))->setTag(QStringLiteral("QISTKAT"));
    tabOption_->Tabs().Item(QStringLiteral("QISTKLIST"))->setTag(QStringLiteral("QISTKLIST"));
    tabList_->Tabs().Add(0, QStringLiteral("L1"), QStringLiteral("List 1"));
    tabList_->Tabs().Add(0, QStringLiteral("L2"), QStringLiteral("List 2"));
    tabList_->Tabs().Add(0, QStringLiteral("L3"), QStringLiteral("Reports"));
    tabSerial_->setMultiRow(true);
    // Two rows of 285 twips fill the 570 twips given to the strip in the table; a larger value
    // would push the second row over the range boxes below.
    tabSerial_->setTabFixedHeight(285);
    for (const SerialTab& s : kSerialTabs)
        tabSerial_->Tabs().Add(0, QString::fromLatin1(s.key), QString::fromLatin1(s.caption))
            ->setToolTipText(QString::fromLatin1(s.tip));

    chkHideEmptyColumn_->setToolTipText(QStringLiteral("Hide Empty Columns"));
    cmdPage1_->setToolTipText(QStringLiteral("First"));
    cmdLast_->setToolTipText(QStringLiteral("Previous"));
    txtPage_->setToolTipText(QStringLiteral("Current"));
    cmdNext_->setToolTipText(QStringLiteral("Next"));
    cmdPageLast_->setToolTipText(QStringLiteral("Last"));
    // The default sort orders are set while the Click handlers are still unconnected, so they
    // cannot start a query during construction. The two pairs sit in frames of their own, which
    // lets both have a chosen button.
    optStatusByLoc_->setValue(true);
    optByDate_->setValue(true);
    txtLotNo_->setMaxLength(20);
    txtBatchNo_->setMaxLength(20);
    txtSize_->setMaxLength(20);
    txtClass_->setMaxLength(10);
    // The list is typed as QWidget because it mixes combo boxes, text boxes and date pickers; the
    // tips are therefore set through the common Qt base call.
    const std::pair<QWidget*, const char*> tips[] = {
        {cboGrade_, "Product Grade"}, {txtLotNo_, "Lot Number"},     {txtExpiry_, "Expiry / Used by Date"},
        {txtBatchNo_, "Batch Number"}, {txtProdDate_, "Production Date"}, {cboColor_, "Item Color"},
        {txtSize_, "Item Size"},       {txtClass_, "Item Class"},     {cboCountry_, "Country of Origin"},
        {cboPPQpacking_, "Pre-Pack Packing"}, {cboReport_, "Report Oprions"}};
    for (const auto& [control, tip] : tips)
        control->setToolTip(QString::fromLatin1(tip));
}

void frmQueryItem::connectEvents()
{
    upperCaseTyping(cboClient_);
    upperCaseTyping(cboItemNo_);
    upperCaseTyping(cboCustomer_);
    // Tells a text typed by the user from one put there by code. loadScreen and cboClient_DropDown
    // set the flag back to false as their code-made changes end, so what remains true is typing
    // since then.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    // Leaving the box refreshes the client name in the tool tip, which a typed code would
    // otherwise leave showing the previous client.
    connect(cboClient_, &ComboBox::LostFocus, this, [this] {
        cboClient_->setToolTipText(Get_Client_Field(client(), QStringLiteral("client_name")));
    });
    lookUpOnDropDown(cboClient_, [this] { cboClient_DropDown(); });
    lookUpOnDropDown(cboItemNo_, [this] { cboItemNo_DropDown(); });
    lookUpOnDropDown(cboItemName_, [this] { cboItemName_DropDown(); });
    lookUpOnDropDown(cboCustomer_, [this] { cboCustomer_DropDown(); });
    connect(cboItemNo_, &ComboBox::LostFocus, this, &frmQueryItem::cboItemNo_LostFocus);
    for (int i = 0; i < 2; ++i) {
        upperCaseTyping(cboSerial_[i]);
        lookUpOnDropDown(cboSerial_[i], [this, i] { cboSerial_DropDown(i); });
    }
    connect(tabOption_, &TabStrip::Click, this, &frmQueryItem::tabOption_Click);
    connect(tabSerial_, &TabStrip::Click, this, &frmQueryItem::tabSerial_Click);
    connect(tabList_, &TabStrip::Click, this, &frmQueryItem::tabList_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmQueryItem::Grid_Click);
    // The tick is only remembered; cmdGet applies it after loading rows, so a change shows with
    // the next Get.
    connect(chkHideEmptyColumn_, &CheckBox::Click, this, [this] { hideEmpty_ = chkHideEmptyColumn_->Value() == 1; });
    for (OptionButton* o : {optStatusByQty_, optStatusByLoc_, optByDate_, optByLocation_})
        connect(o, &OptionButton::Click, this, [this] {
            // Changing the sort order repeats the query at once, because the order is an argument
            // of the call and not a sort of the loaded grid. With no item there is nothing to
            // sort, and the click does nothing.
            if (!vb::Trim(cboItemNo_->Text()).isEmpty())
                cmdGet();
        });
    connect(cmdPage1_, &CommandButton::Click, this, &frmQueryItem::cmdPage1_Click);
    connect(cmdLast_, &CommandButton::Click, this, &frmQueryItem::cmdLast_Click);
    connect(cmdNext_, &CommandButton::Click, this, &frmQueryItem::cmdNext_Click);
    connect(cmdPageLast_, &CommandButton::Click, this, &frmQueryItem::cmdPageLast_Click);
    connect(txtPage_, &TextBox::KeyPress, this, [this](int& key) {
        // Key 13 is Enter. The key arrives by reference, and setting it to 0 consumes it before
        // the typed page is loaded.
        if (key == 13) {
            key = 0;
            txtPage_Enter();
        }
    });
}

// ---- opening ------------------------------------------------------------------------------------

QDate frmQueryItem::startOfPeriod(const QDate& today)
{
    // Early in a month the current month holds little to look at, so up to the 9th the range
    // starts a month back: 9 March gives 1 February, 10 March gives 1 March. addMonths also
    // crosses the year, so 5 January gives 1 December of the year before.
    const QDate first(today.year(), today.month(), 1);
    return today.day() < 10 ? first.addMonths(-1) : first;
}

// The order matters: client, page size, dates and lists have to be in place before an option tab
// is selected, because selecting it sets up the panel and runs Get at once.
void frmQueryItem::loadScreen()
{
    Show_Current_Client(cboClient_);
    // Rows per page of the stock list: the height in pixels times 15 gives twips, divided by 315
    // twips a row. At the declared height that is 5535 / 315 = 17.57, rounded to 18. The lower
    // limit of 1 keeps a very small grid from asking for an empty page. Resizing does not work it
    // out again.
    pageSize_ = std::max(1, int(std::lround(Grid_->height() * 15.0 / 315.0)));
    const QDate today = platform::now().date();
    DTPickerStartDate_->setValue(startOfPeriod(today));
    DTPickerEndDate_->setValue(today);
    // An empty QVariant leaves the picker without a date, so an unset expiry or production date is
    // kept apart from a real day.
    txtExpiry_->setValue(QVariant());
    txtProdDate_->setValue(QVariant());
    Load_Parameter_Combo(cboGrade_, QStringLiteral("Grade"), true);
    Load_Parameter_Combo(cboCountry_, QStringLiteral("COUNTRY"), true);
    Load_Parameter_Combo(cboPPQpacking_, QStringLiteral("PPQ_PACKING"), true);
    Load_Parameter_Combo(cboColor_, QStringLiteral("COLOR"), true);
    Load_Parameter_Combo(cboReport_, QStringLiteral("ATTRIBUTE_RPT"), true);
    // Print_Attribute_Report returns without a word when the report box is blank, so the first
    // report is chosen in advance.
    if (cboReport_->ListCount() > 0)
        cboReport_->setListIndex(0);
    Size_Tabs();
    Select_Option_Tab(1);
    hideEmpty_ = chkHideEmptyColumn_->Value() == 1;
    // Last, because showing the current client above changes the box's text, which would otherwise
    // count as typing.
    clientTyped_ = false;
}

void frmQueryItem::Form_Activate()
{
    Screen::Form_Activate();
    // Brings the client and item boxes to the front of their sibling controls at each activation.
    findChild<QWidget*>(QStringLiteral("fraClientItem"))->raise();
}

void frmQueryItem::resizeEvent(QResizeEvent* event)
{
    // The base class handles the new size first, so Size_Tabs measures the strips afterwards.
    Screen::resizeEvent(event);
    Size_Tabs();
}

// The option strip's tabs share its height; the list strip's its height beside the lists.
void frmQueryItem::Size_Tabs()
{
    const double twips = 15.0;
    const int options = tabOption_->Tabs().Count();
    // The count is the divisor, hence the check. With the 14 options and the declared height, 5535
    // / 14 - 60 = 335.36, so each tab gets 335 twips; the 60 allow for the space a tab needs
    // beyond its fixed height.
    if (options > 0)
        tabOption_->setTabFixedHeight(std::round(tabOption_->height() * twips / options - 60));
    // With its three tabs and 1110 twips, 1110 / 3 - 45 = 325. declareLayout has added the tabs
    // before this can run, so the divisor is not zero.
    tabList_->setTabFixedHeight(std::round(tabList_->height() * twips / tabList_->Tabs().Count() - 45));
}

// ---- options ------------------------------------------------------------------------------------

void frmQueryItem::Select_Option_Tab(int index)
{
    Tab* tab = tabOption_->Tabs().Item(index);
    if (!tab)
        return;
    // Selecting a tab that is already selected changes nothing and may bring no click, so the
    // handler is called directly; in both cases the option is set up afresh.
    if (tab->Selected())
        tabOption_Click();
    else
        tab->setSelected(true); // its click runs the option change
}

// The focus back on `focus` when it is still a usable control of this screen, else on
// the option strip, unless it is somewhere in this screen already.
void frmQueryItem::keepFocus(QWidget* focus)
{
    // Callers run this after enabling the controls again. Focus that already rests on an enabled
    // control of this screen is left alone, so a handler that moved it on purpose, such as
    // tabSerial_Click, is not overruled.
    QWidget* now = QApplication::focusWidget();
    if (now && isAncestorOf(now) && now->isEnabled())
        return;
    // `focus` is null when the remembered widget was destroyed meanwhile, or when nothing had the
    // focus. A hidden control is refused too, since changing the option may have hidden the frame
    // it is in; the option strip is then the fallback.
    if (focus && isAncestorOf(focus) && focus->isEnabled() && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    else if (tabOption_->isEnabled() && tabOption_->isVisible())
        tabOption_->setFocus(Qt::OtherFocusReason);
}

// Runs the whole change of option: tool bar, panel, grid header, then a Get. The look-ups for the
// item also call it, because a new item can change the header and the enabled fields as well as
// the rows.
void frmQueryItem::tabOption_Click()
{
    // Taken before the strip is disabled, as disabling can drop the focus. A QPointer turns null
    // if the widget is deleted while DoEvents handles pending events.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // Stays disabled across DoEvents and the query, so a second click on the strip cannot start
    // another change inside this one.
    tabOption_->setEnabled(false);
    vb::DoEvents();
    const Tab* tab = tabOption_->SelectedItem();
    // From here on optionKey_, not the strip, says which option is open. Without a selected tab it
    // is empty and matches no branch.
    optionKey_ = tab ? tab->Key() : QString();
    const bool photo = optionKey_ == u"PHOTO";
    Grid_->setVisible(!photo);
    fraPhoto_->setVisible(photo);
    static const QStringList getPrint = {"INVSUMMARY", "INVDETAIL", "TRXDETAIL", "TRXSUMMARY",
                                         "ATTRIBUTE",  "SERIAL",    "OS_PICKS",  "OS_PUTAWAY"};
    // The options fall into groups by what they can do: get and print, print without a Get button
    // for the stock list, whose pages come from the paging buttons, no letters for the photo, and
    // get without printing for the rest.
    if (getPrint.contains(optionKey_)) {
        Set_Tool_Bar(Name(), Caption(), QStringLiteral("CGVP"));
    } else if (optionKey_ == u"QISTKLIST") {
        Set_Tool_Bar(Name(), Caption(), QStringLiteral("CVP"));
    } else if (photo) {
        Set_Tool_Bar(Name(), Caption(), QString());
        // The photo is loaded here and not by Get, for which PHOTO has no branch. The box beneath
        // shows the text that Show_Product_Image returns.
        txtImageFile_->setText(Show_Product_Image(imgPhoto_, client(), item()));
    } else {
        Set_Tool_Bar(Name(), Caption(), QStringLiteral("CG"));
    }
    // Setup_Option_Panel loads no header for SERIAL, because the header depends on the serial
    // view; this call supplies it. It also empties the range boxes, so the Get below starts
    // without an earlier range.
    if (optionKey_ == u"SERIAL")
        tabSerial_Click();
    Setup_Option_Panel(optionKey_);
    // The option shows its data at once when it can. With the item box empty, the options that
    // need an item return from cmdGet immediately and leave just the header.
    cmdGet();
    // cmdGet turns a std::exception into a message, so a failed query still reaches this line and
    // the strip is usable again.
    tabOption_->setEnabled(true);
    picPaging_->setVisible(optionKey_ == u"QISTKLIST");
    keepFocus(focus);
}

void frmQueryItem::headerOf(const QString& gridKey, long fixedCols)
{
    Load_Grid_Title(gridKey, fixedCols, *Grid_, nullptr, QString());
}

// Takes the key as an argument instead of reading optionKey_, because Grid_Click sets up the panel
// of another list while the stock status stays the open option. It first switches everything off,
// then the branch for the key switches on what that list uses; a branch need not undo what the
// previous option left.
void frmQueryItem::Setup_Option_Panel(const QString& key)
{
    fraItem_->setVisible(false);
    fraAttribute_->setVisible(false);
    fraSerial_->setVisible(false);
    Enable_Date_Range(false);
    Enable_Sort_By_Qty_Location(false);
    Enable_Sort_By_Date_Location(false);
    Enable_Customer_Filter(false);
    FrameCustomer_->setVisible(key != u"INVSUMMARY");
    if (key == u"ATTRIBUTE")
        fraAttribute_->setVisible(true);
    else if (key == u"SERIAL")
        fraSerial_->setVisible(true);
    else
        fraItem_->setVisible(true);

    if (key == u"ATTRIBUTE") {
        tabList_Click();
        txtExpiry_->setValue(QVariant());
        txtProdDate_->setValue(QVariant());
        // Reading the selected tab is right here because ATTRIBUTE arrives only from
        // tabOption_Click; no drill-down leads to it.
        headerOf(tabOption_->SelectedItem()->Tag(), 4);
        return;
    }
    if (key == u"INVDETAIL") {
        Enable_Sort_By_Qty_Location(true);
        Enable_Customer_Filter(true);
        headerOf(QStringLiteral("STQI1"), 2);
    } else if (key == u"INVSUMMARY") {
        // The columns of this header depend on the client and item, so it is loaded through its
        // own call and not through headerOf with a fixed layout key.
        Load_Grade_Matrix_Title(QStringLiteral("GRADE"), *Grid_, client(), item());
    } else if (key == u"MATRIX") {
        Load_Grade_Matrix_Title(QStringLiteral("SIZE"), *Grid_, client(), item());
    } else if (key == u"OS_PICKS" || key == u"OS_PUTAWAY" || key == u"REPLENISH") {
        // These layout keys are QIITMV followed by the task kind P, S or R. tasksText builds the
        // same key for its call, so header and rows belong together as long as both agree.
        headerOf(key == u"OS_PICKS"     ? QStringLiteral("QIITMVP")
                 : key == u"OS_PUTAWAY" ? QStringLiteral("QIITMVS")
                                        : QStringLiteral("QIITMVR"),
                 4);
    } else if (key == u"PURCHASE" || key == u"RECEIPT" || key == u"SALESORDER") {
        // The layouts below are those of the lists by date. When the receipts are opened from the
        // stock status, Get_Item_Receipts replaces its header with another one.
        Enable_Date_Range(true);
        headerOf(key == u"PURCHASE"  ? QStringLiteral("QIPODE2")
                 : key == u"RECEIPT" ? QStringLiteral("QIITRC")
                                     : QStringLiteral("QISODE"),
                 3);
    } else if (key == u"QISTKLIST") {
        headerOf(tabOption_->Tabs().Item(QStringLiteral("QISTKLIST"))->Tag(), 1);
    } else if (key == u"TRXDETAIL") {
        Enable_Date_Range(true);
        Enable_Sort_By_Date_Location(true);
        Enable_Customer_Filter(true);
        headerOf(QStringLiteral("MVTXD1"), 4);
    } else if (key == u"TRXSUMMARY") {
        Enable_Date_Range(true);
        Enable_Customer_Filter(true);
        headerOf(QStringLiteral("QITXSM"), 2);
    }
    // Placed after the branches, so for a given item the product's own settings have the last
    // word: bOwner overrides what the branch chose for the customer filter.
    Apply_Product_Config();
}

void frmQueryItem::Apply_Product_Config()
{
    // Without an item there is no product to ask about, and the fields keep the state they had.
    if (item().isEmpty())
        return;
    const ProductConfig config = Get_Product_Config(client(), item());
    Set_Control_Enabled(txtLotNo_, config.bLot);
    Set_Control_Enabled(txtBatchNo_, config.bBatch);
    Set_Control_Enabled(txtExpiry_, config.bExpiry);
    Set_Control_Enabled(txtProdDate_, config.bProduction);
    Set_Control_Enabled(cboColor_, config.bColor);
    Set_Control_Enabled(txtSize_, config.bSize);
    Set_Control_Enabled(txtClass_, config.bClass);
    Set_Control_Enabled(cboPPQpacking_, config.bNonStandardPack);
    Set_Control_Enabled(cboCountry_, config.bCountryOrigin);
    Enable_Customer_Filter(config.bOwner);
}

void frmQueryItem::Enable_Date_Range(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{FrameDate_, lblDateFrom_, lblDateTo_, DTPickerStartDate_,
                                                      DTPickerEndDate_})
        w->setEnabled(enabled);
}

void frmQueryItem::Enable_Sort_By_Qty_Location(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{FrameQtyLocOpt_, optStatusByQty_, optStatusByLoc_})
        w->setEnabled(enabled);
}

void frmQueryItem::Enable_Sort_By_Date_Location(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{FrameDateLocOpt_, optByDate_, optByLocation_})
        w->setEnabled(enabled);
}

void frmQueryItem::Enable_Customer_Filter(bool enabled)
{
    FrameCustomer_->setEnabled(enabled);
    lblCustomer_->setEnabled(enabled);
    cboCustomer_->setEnabled(enabled);
    // The grey background makes the disabled box look as inactive as its frame.
    cboCustomer_->setBackColor(enabled ? vbWindowBackground : vbButtonFace);
}

void frmQueryItem::tabList_Click()
{
    const Tab* tab = tabList_->SelectedItem();
    // With no tab selected the first list is shown, so the attribute frame is not left blank.
    // Index 0 of the array answers to L1, index 2 to L3.
    const QString key = tab ? tab->Key() : QStringLiteral("L1");
    for (int i = 0; i < 3; ++i)
        fraList_[i]->setVisible(key == QStringLiteral("L%1").arg(i + 1));
}

// ---- Get and Clear --------------------------------------------------------------------------------

QString frmQueryItem::client() const
{
    // Trimmed, so a box holding blanks counts as empty wherever a client is required.
    return vb::Trim(cboClient_->Text());
}

QString frmQueryItem::item() const
{
    return vb::Trim(cboItemNo_->Text());
}

void frmQueryItem::cmdGet()
{
    // These options can run without an item. The serial enquiry is among them because some of its
    // views search by pallet, receipt or location; Get_Serial_Numbers makes the finer check.
    static const QStringList withoutItem = {"ATTRIBUTE", "QISTKLIST", "SERIAL"};
    if (!withoutItem.contains(optionKey_) && item().isEmpty())
        return;
    // Disabling the screen takes the focus from it: it goes back where it was afterwards,
    // so the keys keep reaching this screen.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // Declared before the screen is disabled and run when the method returns, thus after
    // Enable_Screen(this, true) on both the normal path and the failure path. Restoring the focus
    // any earlier would meet disabled controls.
    const auto refocus = qScopeGuard([this, focus] { keepFocus(focus); });
    // Keeps the user from pressing Get again or changing a box while DoEvents and the query run.
    Enable_Screen(this, false);
    vb::DoEvents();
    // Drops the old rows but keeps the header, so a query that fails or finds nothing does not
    // leave figures of the previous item on show.
    Grid_->setRows(1);
    try {
        // The three order lists get an empty category here, which means the list for the date
        // range; Grid_Click passes a category instead. An option without a branch, such as PHOTO,
        // falls through with an empty grid.
        if (optionKey_ == u"INVSUMMARY")
            Get_Inventory_Status();
        else if (optionKey_ == u"ATTRIBUTE")
            Get_Stock_By_Attribute();
        else if (optionKey_ == u"INVDETAIL")
            Get_Stock_Detail();
        else if (optionKey_ == u"OS_PICKS")
            Get_Outstanding_Tasks(QStringLiteral("P"));
        else if (optionKey_ == u"OS_PUTAWAY")
            Get_Outstanding_Tasks(QStringLiteral("S"));
        else if (optionKey_ == u"PURCHASE")
            Get_Item_Purchase_Orders(QString());
        else if (optionKey_ == u"RECEIPT")
            Get_Item_Receipts(QString());
        else if (optionKey_ == u"SALESORDER")
            Get_Item_Sales_Orders(QString());
        else if (optionKey_ == u"SERIAL")
            Get_Serial_Enquiry();
        else if (optionKey_ == u"QISTKLIST")
            Get_Stock_List_Page();
        else if (optionKey_ == u"TRXDETAIL")
            Get_Item_Movements();
        else if (optionKey_ == u"TRXSUMMARY")
            Get_Transaction_Summary();
        else if (optionKey_ == u"MATRIX")
            Get_Size_Colour_Matrix();
        // Has to follow the loading, since a column can be judged empty only when its rows are
        // there.
        if (hideEmpty_)
            Hide_Empty_Grid_Columns(*Grid_);
    } catch (const std::exception& e) {
        // Enabled before the message, so the screen is not still locked while the user reads it.
        Enable_Screen(this, true);
        message(QString::fromLocal8Bit(e.what()) + QStringLiteral("(Msg Code: 0) frmQueryItem.cmdGet"), 0);
        return;
    }
    Enable_Screen(this, true);
}

void frmQueryItem::cmdClear()
{
    Clear_Screen();
}

void frmQueryItem::Clear_Screen()
{
    // The attribute boxes are emptied only while their option is open; from another option they
    // keep what was entered. Client, date range and serial range are left alone.
    if (optionKey_ == u"ATTRIBUTE") {
        for (TextBox* t : {txtLotNo_, txtBatchNo_, txtClass_, txtSize_})
            t->setText(QString());
        txtExpiry_->setValue(QVariant());
        txtProdDate_->setValue(QVariant());
        for (ComboBox* c : {cboColor_, cboGrade_, cboCountry_, cboPPQpacking_})
            c->setListIndex(-1);
    }
    for (ComboBox* c : {cboItemNo_, cboItemName_, cboCustomer_}) {
        // Clear empties the list and setText the edit part, so neither an old choice nor an old
        // typed code survives.
        c->Clear();
        c->setText(QString());
    }
    Grid_->setRows(1);
    // categories_ runs parallel to the rows of the stock status and has to go when they go, or a
    // later click could look up a category for a row that no longer exists.
    categories_.clear();
}

void frmQueryItem::cmdHelp()
{
    Show_Online_Help(Name());
}

// ---- selection boxes ------------------------------------------------------------------------

void frmQueryItem::cboClient_DropDown()
{
    // Text the user has not typed is a client already shown. Blanking it lets the look-up start
    // from nothing instead of from that code, while a typed beginning is passed on.
    if (!clientTyped_)
        cboClient_->setText(QString());
    QString code = cboClient_->Text();
    Client_Help(cboClient_, code, QStringLiteral("CODE"), nullptr, false);
    cboClient_->setToolTipText(Get_Client_Field(client(), QStringLiteral("client_name")));
    // Reset after the look-up, whose result changes the text and so sets the flag.
    clientTyped_ = false;
    // Item, description and customer were chosen under the previous client, so they are cleared
    // with the rows.
    Clear_Screen();
}

void frmQueryItem::cboItemNo_DropDown()
{
    // Opening the look-up can take the focus from the box. The flag makes cboItemNo_LostFocus
    // ignore that, so no description is fetched for a half-typed code.
    itemLookUp_ = true;
    QString code = cboItemNo_->Text();
    Item_Help(cboItemNo_, client(), code, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemName_, QString());
    itemLookUp_ = false;
    // The whole option is run again, not just Get: the header of the stock status and the size
    // matrix, and the fields the product allows, depend on the item.
    if (!item().isEmpty())
        tabOption_Click();
}

void frmQueryItem::cboItemName_DropDown()
{
    QString text = cboItemName_->Text();
    // The search runs on the description here, but the item box is still passed as the one to
    // fill, so afterwards the code decides whether the option is run again.
    Item_Help(cboItemNo_, client(), text, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemName_, QString());
    if (!item().isEmpty())
        tabOption_Click();
}

void frmQueryItem::cboItemNo_LostFocus()
{
    if (itemLookUp_ || item().isEmpty())
        return;
    // A code that matches no product leaves the description as it was, and no message is shown.
    if (Matching_Product_Exists(client(), item()))
        cboItemName_->setText(Get_Product_Description(client(), item()));
}

void frmQueryItem::cboCustomer_DropDown()
{
    Customer_Help(cboCustomer_, client(), cboCustomer_->Text(), QStringLiteral("CODE"), nullptr);
    // Get is enough here, because neither the panel nor the header depends on the customer.
    cmdGet();
}

// ---- grid clicks and the drill-down ------------------------------------------------------------

void frmQueryItem::Grid_Click()
{
    // One row means just the header, which has nothing to open.
    if (Grid_->Rows() < 2)
        return;
    const int row = Grid_->Row();
    if (optionKey_ == u"QISTKLIST") {
        // A click in the stock list merely carries code and description, columns 0 and 1, into the
        // boxes. The list stays open, and the next option the user chooses works on that item.
        cboItemNo_->setText(Grid_->TextMatrix(row, 0));
        cboItemName_->setText(Grid_->TextMatrix(row, 1));
        return;
    }
    if (optionKey_ != u"INVSUMMARY")
        return;
    QString cell = Grid_->TextMatrix(row, Grid_->Col());
    // Only a figure leads to orders behind it. The value is rounded to a whole number first, so an
    // empty cell, a zero or 0.4 opens nothing.
    if (vb::Round(To_Double(cell), 0) == 0)
        return;
    // The previous row is handed in and the new one kept, which lets the marking move from one row
    // to the other.
    selectedRow_ = Grid_Select_Row(selectedRow_, *Grid_);
    // The row's untranslated category decides, so the drill-down works in every language.
    const QString label = row - 1 < categories_.size() ? categories_.at(row - 1) : Grid_->TextMatrix(row, 0);
    // optionKey_ remains INVSUMMARY through all of this, so after a drill-down the Get button
    // brings the stock status back and Print still prints its report. A category with none of the
    // words leaves the grid as it is.
    for (const DrillDown& d : kDrillDowns) {
        if (!label.contains(QLatin1String(d.word)))
            continue;
        const QString panel = QString::fromLatin1(d.panel);
        const QString category = QString::fromLatin1(d.word);
        // The panel goes first because it loads the header, and the rows are then loaded under it.
        Setup_Option_Panel(panel);
        if (panel == u"PURCHASE")
            Get_Item_Purchase_Orders(category);
        else if (panel == u"RECEIPT")
            Get_Item_Receipts(category);
        else if (panel == u"SALESORDER")
            Get_Item_Sales_Orders(category);
        else if (panel == u"OS_PUTAWAY")
            Get_Outstanding_Tasks(QStringLiteral("S"));
        else if (panel == u"OS_PICKS")
            Get_Outstanding_Tasks(QStringLiteral("P"));
        else
            Get_Outstanding_Tasks(QStringLiteral("R"));
        return;
    }
}

// ---- stock views ---------------------------------------------------------------------------------

QString frmQueryItem::inventoryStatusText() const
{
    return callText(QStringLiteral("item_grade_stock_get"), {C(client()), C(item())});
}

QString frmQueryItem::stockDetailText() const
{
    // The last argument is the sort order, and anything but the location button means QTY.
    return QStringLiteral("exec get_item_stock_status ") + C(client()) + u',' + C(item()) + u','
           + C(cboCustomer_->Text()) + u','
           + C(optStatusByLoc_->Value() ? QStringLiteral("LOCATION") : QStringLiteral("QTY"));
}

QString frmQueryItem::matrixText() const
{
    return callText(QStringLiteral("item_size_color_stock_get"), {C(cboClient_->Text()), C(cboItemNo_->Text())});
}

QString frmQueryItem::attributeText() const
{
    const auto day = [](const DTPicker* p) { return dateArg(p->date()); };
    // The arguments are matched by position, so the blank ones at the end are kept as place
    // holders. The first is the layout key that the option's tab carries as its tag.
    return callText(QStringLiteral("get_attribute_qty"),
                    {C(QStringLiteral("QISTKAT")), C(cboClient_->Text()), C(cboItemNo_->Text()), C(txtLotNo_->Text()),
                     C(txtBatchNo_->Text()), day(txtExpiry_), day(txtProdDate_), C(cboGrade_->Text()),
                     C(txtSize_->Text()), C(cboColor_->Text()), C(txtClass_->Text()), C(cboCountry_->Text()),
                     C(cboPPQpacking_->Text()), C(QString()), C(QString()), C(QString())});
}

QString frmQueryItem::tasksText(const QString& kind) const
{
    // For kind P the first argument becomes QIITMVP, the layout whose header Setup_Option_Panel
    // loaded for the picks.
    return callText(QStringLiteral("stock_movement_get"),
                    {C(QStringLiteral("QIITMV") + kind), C(cboClient_->Text()), C(cboItemNo_->Text()), C(kind),
                     C(QStringLiteral("Y"))});
}

QString frmQueryItem::stockListText() const
{
    // The page number is read from the box at the moment of the call, which is why the paging
    // methods set the box before they call cmdGet. The page size stays the one loadScreen worked
    // out.
    return callText(QStringLiteral("frmQueryItem_grid_page_get"),
                    {C(QStringLiteral("QISTKLIST")), Sql_Value(txtPage_->Text(), QStringLiteral("N")),
                     Sql_Value(QString::number(pageSize_), QStringLiteral("N")), C(cboClient_->Text())});
}

void frmQueryItem::Get_Inventory_Status()
{
    if (item().isEmpty())
        return;
    // The header is loaded again although the panel set-up did so, because the user may have typed
    // another item and pressed Get without changing the option. The column count below must be
    // read after it.
    Load_Grade_Matrix_Title(QStringLiteral("GRADE"), *Grid_, client(), item());
    const int lastCol = Grid_->Cols() - 1;
    Grid_->setRows(1);
    // Rebuilt together with the rows: entry 0 belongs to grid row 1. When nothing is found it
    // stays empty.
    categories_.clear();
    vb::DoEvents();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(inventoryStatusText());
    if (!rs || rs->Eof()) {
        message(QStringLiteral("No records found for specified criterion."), 0);
        return;
    }
    framework::WaitCursor busy;
    QList<QStringList> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString category = rs->Text(QStringLiteral("stock_description"));
        categories_ << category;
        // Column 0 shows the translated description, while categories_ keeps the original for
        // Grid_Click. The other columns are shifted by one: column i takes field i + 1. With 5
        // fields and a last column of 6, columns 1 to 3 take fields 2 to 4 and columns 4 to 6 stay
        // blank.
        QStringList cells{Translate(category)};
        // A record shorter than the header fills the cells it has.
        for (int i = 1; i <= lastCol; ++i)
            cells << (i + 1 < rs->FieldCount() ? vb::Trim(vb::CStr(rs->Fields(i + 1))) : QString());
        rows << cells;
    }
    rs->Close();
    Grid_->loadRows(rows);
    // The header row is fixed only when there is a data row below it; the same rule recurs in the
    // other methods that fill the grid by hand.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
    // The rows are new, so no earlier row is marked.
    selectedRow_ = 0;
}

void frmQueryItem::Get_Stock_Detail()
{
    Load_Grid(*Grid_, stockDetailText());
}

void frmQueryItem::Get_Size_Colour_Matrix()
{
    const int lastCol = Grid_->Cols() - 1;
    Grid_->setRows(1);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(matrixText());
    if (!rs || rs->Eof()) {
        Show_Message(QStringLiteral("Item inventory is not controlled by Size and Color"), QString(), 64);
        return;
    }
    QList<QStringList> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        // The first four columns are taken by field name. From column 4 on the fields are taken by
        // position, since their number and names vary with the product.
        QStringList cells{rs->Text(QStringLiteral("Grade")), rs->Text(QStringLiteral("Item_Color")),
                          rs->Text(QStringLiteral("Item_Class")), rs->Text(QStringLiteral("UOM"))};
        for (int i = 4; i <= lastCol; ++i) {
            // The field names serve as column titles: the title of column 4 is the name of field
            // 5. Repeating this for later records writes the same titles again.
            if (i + 1 < rs->FieldCount())
                Grid_->setTextMatrix(0, i, rs->FieldName(i + 1));
            cells << (i + 1 < rs->FieldCount() ? vb::CStr(rs->Fields(i + 1)) : QString());
        }
        rows << cells;
    }
    rs->Close();
    Grid_->loadRows(rows);
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

void frmQueryItem::Get_Stock_By_Attribute()
{
    Grid_->setRows(1);
    framework::WaitCursor busy;
    Load_Grid(*Grid_, attributeText());
}

void frmQueryItem::Get_Outstanding_Tasks(const QString& kind)
{
    Grid_->setRows(1);
    Load_Grid(*Grid_, tasksText(kind));
}

void frmQueryItem::Get_Stock_List_Page()
{
    Load_Grid(*Grid_, stockListText());
    // The last cell of the last row carries the number of the last page. It is kept as the tag of
    // the ">|" button, where cmdNext_Click and cmdPageLast_Click read it. A page without rows
    // leaves the number known before.
    if (Grid_->Rows() > 1)
        controls::setTag(cmdPageLast_, Grid_->TextMatrix(Grid_->Rows() - 1, Grid_->Cols() - 1));
}

// ---- paging ---------------------------------------------------------------------------------------

void frmQueryItem::setPage(double page)
{
    // The one place that writes the page box from code, so the lower limit holds for all the
    // paging buttons: 0 or a negative number becomes 1.
    txtPage_->setText(vb::CStr(std::max(1.0, page)));
}

void frmQueryItem::cmdPage1_Click()
{
    setPage(1);
    cmdGet();
}

void frmQueryItem::cmdLast_Click()
{
    // On page 1 this asks for page 0, which setPage turns into 1, so the first page is simply
    // loaded again.
    setPage(pageValue(txtPage_->Text()) - 1);
    cmdGet();
}

void frmQueryItem::cmdNext_Click()
{
    double page = pageValue(txtPage_->Text()) + 1;
    const QString last = controls::tag(cmdPageLast_);
    // Stops at the last page once it is known: on page 5 of 5 the next would be 6 and is set back
    // to 5. As long as the tag is blank there is no upper limit.
    if (!last.trimmed().isEmpty() && pageValue(last) < page)
        page = pageValue(last);
    setPage(page);
    cmdGet();
}

void frmQueryItem::cmdPageLast_Click()
{
    // Before any page is known the last page is the first.
    setPage(pageValue(controls::tag(cmdPageLast_)));
    cmdGet();
}

void frmQueryItem::txtPage_Enter()
{
    // Cuts a fraction off, so 3.7 loads page 3. Text without a number gives 0 and thus page 1,
    // while a negative page of -1 or below is ignored and nothing is loaded.
    const double whole = std::trunc(pageValue(txtPage_->Text()));
    if (whole < 0)
        return;
    setPage(whole);
    cmdGet();
}

// ---- transactions ---------------------------------------------------------------------------------

QString frmQueryItem::startText() const
{
    // The user's display format, used for the message in noRecords; the queries pass the picker's
    // date through dateArg instead.
    return vb::Format(DTPickerStartDate_->date(), g_sDateFormat);
}

QString frmQueryItem::endText() const
{
    return vb::Format(DTPickerEndDate_->date(), g_sDateFormat);
}

QString frmQueryItem::movementsText() const
{
    // The first argument is the layout key whose header the panel loaded, and the last one is the
    // sort order taken from the Date and Location buttons.
    return QStringLiteral("exec gridbox_item_movement_get ")
           + QStringList{C(QStringLiteral("MVTXD1")), C(client()), C(item()), dateArg(DTPickerStartDate_->date()),
                         dateArg(DTPickerEndDate_->date()), C(cboCustomer_->Text()),
                         C(optByDate_->Value() ? QStringLiteral("DATE") : QStringLiteral("LOCATION"))}
                 .join(QStringLiteral(", "));
}

QString frmQueryItem::summaryText() const
{
    return QStringLiteral("exec gridbox_transaction_summary_get ")
           + QStringList{C(QStringLiteral("QITXSM")), C(client()), C(item()), C(cboCustomer_->Text()),
                         dateArg(DTPickerStartDate_->date()), dateArg(DTPickerEndDate_->date())}
                 .join(QStringLiteral(", "));
}

QString frmQueryItem::purchaseText() const
{
    // Unlike the other date calls, this one sends the day after the chosen end date: an end of 31
    // March goes out as 1 April.
    return QStringLiteral("exec rpt_item_purchase ")
           + QStringList{C(client()), C(item()), dateArg(DTPickerStartDate_->date()),
                         dateArg(DTPickerEndDate_->date().addDays(1))}
                 .join(QStringLiteral(", "));
}

QString frmQueryItem::receiptsText() const
{
    return QStringLiteral("exec gridbox_item_receipt_get ")
           + QStringList{C(QStringLiteral("QIITRC")), C(client()), C(item()), dateArg(DTPickerStartDate_->date()),
                         dateArg(DTPickerEndDate_->date())}
                 .join(QStringLiteral(", "));
}

QString frmQueryItem::salesOrdersText() const
{
    return QStringLiteral("exec get_item_salesorder ")
           + QStringList{C(QStringLiteral("QISODE")), C(client()), C(item()), dateArg(DTPickerStartDate_->date()),
                         dateArg(DTPickerEndDate_->date())}
                 .join(QStringLiteral(", "));
}

QString frmQueryItem::categoryText(const QString& listKey, const QString& category) const
{
    // No dates are passed, so a list opened from the stock status is not limited by the range
    // shown on the screen.
    return QStringLiteral("exec item_query_order_get ")
           + QStringList{C(listKey), C(client()), C(item()), C(category)}.join(QStringLiteral(", "));
}

bool frmQueryItem::itemGiven()
{
    // Needed beside the check in cmdGet, because Grid_Click calls the order lists directly. Unlike
    // cmdGet, it tells the user and puts the focus in the item box.
    if (!item().isEmpty())
        return true;
    message(QStringLiteral("Error! Item No must be specified."), 0);
    Set_Focus(cboItemNo_);
    return false;
}

void frmQueryItem::noRecords()
{
    // Reads rowsLoaded_, so a caller has to set it from its own query first; otherwise the count
    // of the previous list would decide whether the message appears.
    if (rowsLoaded_ > 0)
        return;
    const QString crlf = QStringLiteral("\r\n");
    message(QStringLiteral("No records matching search criterion found:") + crlf + QStringLiteral("1. Item       = ")
                + item() + crlf + QStringLiteral("2. Start Date = ") + startText() + crlf
                + QStringLiteral("3. End Date   = ") + endText() + crlf + crlf
                + QStringLiteral("Try again with an earlier Start Date."),
            platform::vbInformation);
}

void frmQueryItem::Get_Item_Movements()
{
    if (!itemGiven())
        return;
    Load_Grid(*Grid_, movementsText());
    // The header is a grid row too, so a grid of one row means that no record was loaded.
    rowsLoaded_ = Grid_->Rows() - 1;
    noRecords();
}

void frmQueryItem::Get_Transaction_Summary()
{
    if (!itemGiven())
        return;
    Load_Grid(*Grid_, summaryText());
    rowsLoaded_ = Grid_->Rows() - 1;
    noRecords();
}

void frmQueryItem::Get_Item_Purchase_Orders(const QString& category)
{
    if (!itemGiven())
        return;
    // The list for a category comes ready for the grid and gives no message when it is empty. The
    // list for the date range is read record by record below, because its dates and quantities are
    // formatted here.
    if (!category.isEmpty()) {
        Load_Grid(*Grid_, categoryText(QStringLiteral("QIPODE2"), category));
        rowsLoaded_ = Grid_->Rows() - 1;
        return;
    }
    Grid_->setRows(1);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(purchaseText());
    // On the way through cmdGet this ends in its catch block, which shows the text and enables the
    // screen again. A missing recordset is thus told apart from an empty one, which leads to
    // noRecords.
    if (!rs)
        throw std::runtime_error("The purchase orders could not be read.");
    // The helpers hold the recordset by reference, so they read whichever record is current as the
    // loop below moves on. A missing date gives a blank cell.
    const auto day = [&rs](const char* field) {
        const QVariant v = rs->Fields(QString::fromLatin1(field));
        return v.isNull() ? QString() : vb::Format(v, g_sDateFormat);
    };
    const auto number = [&rs](const char* field) {
        // A copy is passed to the formatting call, so the global format itself is not handed out
        // for change.
        QString format = g_sNumericFormat;
        return Format_Number_Text(rs->Fields(QString::fromLatin1(field)), format);
    };
    QList<QStringList> rows;
    // The cells are placed by position under the QIPODE2 header, so their order has to follow that
    // layout. The last cell is left blank on purpose of the column count.
    for (; !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text(QStringLiteral("Order_No")), day("po_date"), rs->Text(QStringLiteral("Line_No")),
                            rs->Text(QStringLiteral("item_no")), rs->Text(QStringLiteral("UOM")), number("Qty"),
                            number("qty_received"), number("qty_putaway"), rs->Text(QStringLiteral("Supplier")),
                            rs->Text(QStringLiteral("supplier_ref")), rs->Text(QStringLiteral("last_receipt_no")),
                            day("last_receipt"), rs->Text(QStringLiteral("Status")),
                            rs->Text(QStringLiteral("received_by")), rs->Text(QStringLiteral("maker")),
                            day("Last_Update"), QString()};
    rs->Close();
    Grid_->loadRows(rows);
    rowsLoaded_ = int(rows.size());
    Grid_->setFixedRows(rowsLoaded_ > 0 ? 1 : 0);
    noRecords();
}

void frmQueryItem::Get_Item_Receipts(const QString& category)
{
    if (!itemGiven())
        return;
    if (category.isEmpty()) {
        Load_Grid(*Grid_, receiptsText());
    } else {
        // Replaces the header that Setup_Option_Panel loaded for the list by date, as the list for
        // a category has its own layout. The same key goes into the call on the next line.
        headerOf(QStringLiteral("QIRCDE2"), 3);
        Load_Grid(*Grid_, categoryText(QStringLiteral("QIRCDE2"), category));
    }
    rowsLoaded_ = Grid_->Rows() - 1;
    noRecords();
}

void frmQueryItem::Get_Item_Sales_Orders(const QString& category)
{
    if (!itemGiven())
        return;
    // With a category the call carries no dates; without one it uses the date range of the panel.
    Load_Grid(*Grid_, category.isEmpty() ? salesOrdersText() : categoryText(QStringLiteral("QISODE2"), category));
    rowsLoaded_ = Grid_->Rows() - 1;
    noRecords();
}

// ---- serial numbers -------------------------------------------------------------------------------

QString frmQueryItem::serialKey() const
{
    const Tab* tab = tabSerial_->SelectedItem();
    return tab ? tab->Key() : QString();
}

QString frmQueryItem::serialText() const
{
    // The ASN view has a call of its own, which takes neither the view's key nor an item, so the
    // item box does not narrow it.
    if (serialKey() == u"SERIAL_ASN")
        return callText(QStringLiteral("serial_number_asn_query"),
                        {C(cboClient_->Text()), C(cboSerial_[0]->Text()), C(cboSerial_[1]->Text())});
    return callText(QStringLiteral("serial_number_query"),
                    {C(cboClient_->Text()), C(serialKey()), C(cboItemNo_->Text()), C(cboSerial_[0]->Text()),
                     C(cboSerial_[1]->Text())});
}

QString frmQueryItem::serialMovementsText() const
{
    return callText(QStringLiteral("product_serial_movements_get"),
                    {C(cboClient_->Text()), C(cboItemNo_->Text()), C(cboSerial_[0]->Text()), C(cboSerial_[1]->Text())});
}

void frmQueryItem::tabSerial_Click()
{
    // Disabled until the end, so another view cannot be chosen while the boxes and header are
    // being changed or the message for "All" is open.
    tabSerial_->setEnabled(false);
    // The same two boxes hold serial numbers, pallets or dates depending on the view, so a range
    // from the previous view would be meaningless in the new one.
    for (ComboBox* c : cboSerial_) {
        c->Clear();
        c->setText(QString());
    }
    Grid_->setRows(1);
    const QString key = serialKey();
    // This view takes no range, so the boxes are disabled, and the user is warned before starting
    // it. Choosing a view runs no query by itself; that happens with Get, or in tabOption_Click
    // right after this.
    if (key == u"ALL") {
        Set_Serial_Range_Fields(QStringLiteral("Serial Number"), false);
        Show_Message(QStringLiteral("This Option may return excessive records. Please use with caution."), QString(), 64);
    } else {
        for (const SerialTab& s : kSerialTabs)
            if (key == QLatin1String(s.key))
                Set_Serial_Range_Fields(QString::fromLatin1(s.word), true);
    }
    // Movements have a layout of their own; the remaining views share one.
    if (key == u"SMOVES")
        headerOf(QStringLiteral("QISERIALSMOVES"), 2);
    else
        headerOf(QStringLiteral("QISERIALETC"), 1);
    Set_Focus(cboSerial_[0]);
    tabSerial_->setEnabled(true);
}

void frmQueryItem::Set_Serial_Range_Fields(const QString& word, bool enabled)
{
    for (int i = 0; i < 2; ++i) {
        lblSerial_[i]->setEnabled(enabled);
        Set_Control_Enabled(cboSerial_[i], enabled);
        lblSerial_[i]->setCaption(Translate(word) + u' ' + Translate(i == 0 ? QStringLiteral("From") : QStringLiteral("To")));
    }
}

void frmQueryItem::cboSerial_DropDown(int index)
{
    Serial_Range_Lookup(index);
}

void frmQueryItem::Serial_Range_Lookup(int index)
{
    ComboBox* combo = cboSerial_[index];
    const QString key = serialKey();
    // "All" has no range to look up, and for the movements a serial number is typed by hand; both
    // leave quietly. STOCK, SERIAL and SERIAL_ASN have no look-up either, but fall to the message
    // at the end.
    if (key == u"ALL" || key == u"SMOVES")
        return;
    if (key == u"DELIVERED") {
        // The box's place within the form plus the form's own position, in pixels. The factor 15
        // on the next line turns it into twips: 100 pixels become 1500.
        const QPoint at = combo->mapTo(this, QPoint(0, 0)) + geometry().topLeft();
        Popup_Date(QStringLiteral("DATE"), combo, {at.x() * 15.0, at.y() * 15.0});
    } else if (key == u"LOCATION") {
        // The locations offered are those of the warehouse that belongs to the client, with the
        // text in the box passed along.
        Popup_Help_List(QStringLiteral("LOCATION"), combo, Get_Client_Warehouse(client()), combo->Text(), QString());
    } else if (key == u"PALLET") {
        Popup_Help_Ex(QStringLiteral("PALLET_NUM"), combo, {client(), Get_Client_Warehouse(client()), combo->Text()});
    } else if (key == u"RECEIPT") {
        Popup_Help_Ex(QStringLiteral("RECEIPT"), combo, {client(), combo->Text(), QStringLiteral("ALL")});
    } else if (key == u"SALESORDER") {
        Popup_Help_Ex(QStringLiteral("SALESORDER"), combo,
                      {client(), combo->Text(), QString(), QString(), QString(), QStringLiteral("CLOSED")});
    } else {
        Show_Message(QStringLiteral("Help Window not available"), QString(), 64);
    }
}

void frmQueryItem::Get_Serial_Enquiry()
{
    if (serialKey() == u"SMOVES")
        Get_Serial_Movements();
    else
        Get_Serial_Numbers();
}

void frmQueryItem::Get_Serial_Numbers()
{
    Grid_->setRows(1);
    if (client().isEmpty())
        return;
    const QString key = serialKey();
    // These three views list the serials of one item and would have nothing to go by without it.
    // The others are found by the range, so the item may stay empty.
    if ((key == u"STOCK" || key == u"DELIVERED" || key == u"ALL") && item().isEmpty()) {
        Show_Message(QStringLiteral("Please specify item code"), QString(), 16);
        return;
    }
    // One run: the status comes from the rows that fill the grid.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(serialText());
    if (!rs || rs->Eof())
        return;
    // Read from the first record before the loop moves on. A result without the column counts as
    // status 0, that is, as ordinary data.
    const int status = rs->HasField(QStringLiteral("sqlstatus")) ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : 0;
    // A negative status is a failure: its message is shown and nothing is loaded. With 99999 the
    // message is shown too, but the rows that came with it are still loaded.
    if (status < 0 || status == 99999) {
        Show_Message(rs->Text(QStringLiteral("sqlmsg")), rs->Text(QStringLiteral("sqlmsg2")), 16);
        if (status < 0)
            return;
    }
    // The status fields travel in the same records as the data and must not appear in the grid.
    // Testing the beginning of the name also catches sqlmsg2. With sqlstatus, sqlmsg, sqlmsg2, A
    // and B the list is 3 and 4, so field 3 lands in column 0.
    QList<int> shown;
    for (int i = 0; i < rs->FieldCount(); ++i)
        if (!rs->FieldName(i).startsWith(QLatin1String("sqlstatus"), Qt::CaseInsensitive)
            && !rs->FieldName(i).startsWith(QLatin1String("sqlmsg"), Qt::CaseInsensitive))
            shown << i;
    QList<QStringList> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int i : shown)
            cells << vb::CStr(rs->Fields(i));
        rows << cells;
    }
    rs->Close();
    Grid_->loadRows(rows);
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

void frmQueryItem::Get_Serial_Movements()
{
    Grid_->setRows(1);
    // Like every other option, movements are of one client's serials.
    if (client().isEmpty())
        return;
    Load_Grid(*Grid_, serialMovementsText());
    // The rows are already in the grid at this point; the message advises a narrower search and
    // removes nothing.
    if (Grid_->Rows() >= 5000)
        Show_Message(QStringLiteral("Records exceed 5000. Please narrow selection criteria."), QString(), 64);
}

// ---- reports ----------------------------------------------------------------------------------------

void frmQueryItem::cmdPrint()
{
    Print_Report(false);
}

void frmQueryItem::cmdPreview()
{
    Print_Report(true);
}

void frmQueryItem::Print_Report(bool preview)
{
    // Kept in a member because Print_Attribute_Report, which has no such argument, reads it as
    // well.
    preview_ = preview;
    // Not the same list as in cmdGet: here the serial reports do need an item, while the
    // outstanding tasks can be printed for the whole client.
    static const QStringList withoutItem = {"ATTRIBUTE", "OS_PICKS", "OS_PUTAWAY", "QISTKLIST"};
    if (!withoutItem.contains(optionKey_) && item().isEmpty()) {
        message(QStringLiteral("Error! Item No must be specified."), 0);
        Set_Focus(cboItemNo_);
        return;
    }
    const QString from = reportDate(DTPickerStartDate_->date());
    const QString to = reportDate(DTPickerEndDate_->date());
    QString report;
    QStringList parameters;
    if (optionKey_ == u"INVDETAIL") {
        // The stock detail borrows an attribute report with a fixed choice, so the report box is
        // not consulted. The attribute boxes still supply the parameters, even though their frame
        // is hidden.
        Print_Attribute_Report(QStringLiteral("ITEM-LOCATION"));
        return;
    }
    if (optionKey_ == u"ATTRIBUTE") {
        Print_Attribute_Report(QString());
        return;
    }
    if (optionKey_ == u"INVSUMMARY") {
        // In each branch the parameters are a plain list without names, so their order and number
        // have to match what the report file expects.
        report = QStringLiteral("Item Inventory Summary.rpt");
        parameters = {cboClient_->Text(), cboItemNo_->Text()};
    } else if (optionKey_ == u"TRXDETAIL") {
        report = QStringLiteral("Item History.rpt");
        parameters = {client(), item(), from, to,
                      optByDate_->Value() ? QStringLiteral("DATE") : QStringLiteral("LOCATION"), QStringLiteral("ALL"),
                      QString()};
    } else if (optionKey_ == u"TRXSUMMARY") {
        report = QStringLiteral("Item Inventory Movement.rpt");
        parameters = {cboClient_->Text(), cboItemNo_->Text(), cboCustomer_->Text(), from, to};
    } else if (optionKey_ == u"SERIAL" && serialKey() == u"SMOVES") {
        report = QStringLiteral("ProductSerialMovements.rpt");
        parameters = {cboClient_->Text(), cboItemNo_->Text(), cboSerial_[0]->Text(), cboSerial_[1]->Text()};
    } else if (optionKey_ == u"SERIAL") {
        report = QStringLiteral("Stock Status - Items-Serial.rpt");
        parameters = {cboClient_->Text(), cboItemNo_->Text(), QStringLiteral("ALL GRADES"), QString()};
    } else if (optionKey_ == u"OS_PICKS" || optionKey_ == u"OS_PUTAWAY") {
        report = QStringLiteral("Outstanding Tasks - Client.rpt");
        parameters = {cboClient_->Text(), optionKey_ == u"OS_PICKS" ? QStringLiteral("P") : QStringLiteral("S"), item()};
    } else if (optionKey_ == u"QISTKLIST") {
        report = QStringLiteral("ProductIDInventoryStatus.rpt");
        // Without a login object the user is passed as an empty text instead of dereferencing a
        // null pointer.
        parameters = {cboClient_->Text(), g_oLogin ? g_oLogin->User_ID() : QString(), QStringLiteral("Y")};
    } else {
        message(QStringLiteral("No Report Template Available."), 0);
        return;
    }
    runReport(report, parameters, preview_);
}

void frmQueryItem::Print_Attribute_Report(QString option)
{
    // An empty option means the choice in the report box. It is put in upper case because the
    // names below are compared exactly; if the box is blank as well, nothing is printed.
    if (option.trimmed().isEmpty())
        option = cboReport_->Text().toUpper();
    if (option.trimmed().isEmpty())
        return;
    QString report;
    if (option == u"STOCK STATUS")
        report = QStringLiteral("Stock Status - Attribute.rpt");
    else if (option == u"ITEM-LOCATION")
        report = QStringLiteral("Item Locations - Attribute.rpt");
    else if (option == u"LOCATION-ITEM")
        report = QStringLiteral("Location Item - Attribute.rpt");
    if (report.isEmpty()) {
        // A code outside the three names no report: nothing runs, and the user is told.
        message(QStringLiteral("No Report Template Available."), 0);
        return;
    }
    // An unset picker becomes an empty parameter. Dates here follow g_sDateFormat, unlike those
    // that Print_Report prepares itself.
    const auto day = [](const DTPicker* p) { return p->isNull() ? QString() : vb::Format(p->date(), g_sDateFormat); };
    runReport(report,
              {cboClient_->Text(), cboItemNo_->Text(), txtLotNo_->Text(), txtBatchNo_->Text(), day(txtExpiry_),
               day(txtProdDate_), cboGrade_->Text(), txtSize_->Text(), cboColor_->Text(), txtClass_->Text(),
               cboCountry_->Text(), cboPPQpacking_->Text()},
              preview_);
}

void registerQueryItem()
{
    // The registry gets a function, not a screen: each call creates a new instance, and this file
    // keeps no pointer to it.
    forms::registerForm(QStringLiteral("frmQueryItem"), [] { return new frmQueryItem; });
}

} // namespace queries
