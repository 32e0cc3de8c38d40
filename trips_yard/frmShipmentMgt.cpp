// The shipment advice screen's frame: its layout, the filters that choose the list, the
// two tabs that set the mode, the look-ups of client, customer and supplier, the file
// attachments, and the tool-bar commands dispatched by mode.

#include "trips_yard/frmShipmentMgt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Keys.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace trips_yard {

namespace {

// The six columns of the shipment frame, each field's caption above it; the second
// holds the date pickers, which need the room for their tick box and button, the fifth
// the longest caption, "Gross Volume (M3)".
constexpr double kColumnPitch[6] = {1800, 2000, 1640, 1640, 1840, 1680};
// A caption takes 225 and the field under it 315, so a pitch of 720 leaves 180 free before the
// next caption.
constexpr double kRowPitch = 720;
// Taken off the right end of each field's width, so that neighbouring fields do not touch.
constexpr double kColumnGap = 100;

// Adds up the pitches of the columns before this one, from a margin of 120: column 2 starts at 120
// + 1800 + 2000 = 3920. Column 6 is allowed and gives the right end of the grid, 10720, which
// spanWidth needs for the last column; a higher number would read past the pitch table.
double columnLeft(int column)
{
    double left = 120;
    for (int c = 0; c < column; ++c)
        left += kColumnPitch[c];
    return left;
}

// From the left of `first` to the gap after `last`.
double spanWidth(int first, int last)
{
    // For one column this is its pitch less the gap, 1700 for column 0. For columns 3 to 5 it is
    // 10720 - 5560 - 100 = 5060.
    return columnLeft(last + 1) - columnLeft(first) - kColumnGap;
}

// Rows count from 0 and the positions are relative to the shipment frame. Row 4, the last one
// used, has its caption at 3150 and its field from 3375 to 3690, inside the frame's height of
// 3960.
double captionTop(int row)
{
    return 270 + row * kRowPitch;
}

double fieldTop(int row)
{
    return captionTop(row) + 225;
}

// Handles text boxes and combo boxes; a control of another kind is passed over without a message.
// The key arrives by reference, so the handler changes the character itself. The box is also the
// context of its connection, which therefore ends when the box is destroyed.
void upperCaseTyping(QObject* box)
{
    if (auto* text = qobject_cast<controls::TextBox*>(box))
        QObject::connect(text, &controls::TextBox::KeyPress, text, [](int& key) { key = framework::upperCaseKey(key); });
    else if (auto* combo = qobject_cast<controls::ComboBox*>(box))
        QObject::connect(combo, &controls::ComboBox::KeyPress, combo,
                         [](int& key) { key = framework::upperCaseKey(key); });
}

} // namespace

int frmShipmentMgt::message(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

// The order of the calls matters. declareFilters creates fraList, the parent of both detail
// frames, and connectEvents uses the control pointers that the three declare methods set. The
// lists get their contents later, in loadScreen.
frmShipmentMgt::frmShipmentMgt() : Screen(QStringLiteral("frmShipmentMgt"), 14460, 7620)
{
    setCaption(QStringLiteral("Shipment Advices"));
    declareFilters();
    declareShipmentFields();
    declareContainerFields();
    connectEvents();
}

// ---- layout -----------------------------------------------------------------------------
// Declared in the order Tab visits the fields.

void frmShipmentMgt::declareFilters()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Frame, "fraFilter", "", 11040, 60, 3300, 2160},
        {Kind::Label, "lblClient", "Client", 120, 240, 3060, 225, "fraFilter"},
        {Kind::ComboBox, "cboClient", "", 120, 465, 3060, 315, "fraFilter"},
        {Kind::Label, "lblShipmentType", "Shipment Type", 120, 870, 3060, 225, "fraFilter"},
        {Kind::ComboBox, "cboShipmentType", "", 120, 1095, 3060, 315, "fraFilter", -1, 0, 2},
        {Kind::Label, "lblReqStatus", "Status Option", 120, 1500, 3060, 225, "fraFilter"},
        {Kind::ComboBox, "cboReqStatus", "", 120, 1725, 3060, 315, "fraFilter", -1, 0, 2},
        {Kind::TabStrip, "tabPage", "", 11040, 2340, 3300, 420},
        {Kind::CommandButton, "cmdFileAttachment", "Files Attachment", 11040, 2880, 3300, 495},
        {Kind::CommandButton, "cmdShipmentClose", "Close Shipment", 11040, 3480, 3300, 495},
        {Kind::Frame, "fraList", "", 120, 60, 10800, 7440, QString(), -1, NoBorder},
        {Kind::FlexGrid, "Grid", "", 0, 0, 10800, 3420, "fraList"},
        {Kind::TextBox, "txtBookingRef", "", 11040, 4200, 1200, 315, QString(), -1, Hidden | NoTabStop},
    });
    // The pointers are fetched by the names declared above, so a control renamed there must be
    // renamed here too.
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboShipmentType_ = ctl<ComboBox>(this, QStringLiteral("cboShipmentType"));
    cboReqStatus_ = ctl<ComboBox>(this, QStringLiteral("cboReqStatus"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtBookingRef_ = ctl<TextBox>(this, QStringLiteral("txtBookingRef"));

    // Two tabs of equal width side by side fill the strip.
    tabPage_->setTabWidthStyle(2);
    // Two tabs of 1650 make up the strip's width of 3300; a third tab or another strip width needs
    // a new figure.
    tabPage_->setTabFixedWidth(1650);
    // The key of each tab is the mode itself: tabPage_Click copies the selected key into mode_,
    // which the save, delete and clear commands test.
    tabPage_->Tabs().Add(1, kShipmentMode, QStringLiteral("Shipment Info"));
    tabPage_->Tabs().Add(2, kContainerMode, QStringLiteral("Containers"));
    cboClient_->setToolTipText(QStringLiteral("Client "));
    auto* close = ctl<CommandButton>(this, QStringLiteral("cmdShipmentClose"));
    close->setToolTipText(QStringLiteral("Clos Completed Shipment"));
    auto* files = ctl<CommandButton>(this, QStringLiteral("cmdFileAttachment"));
    files->setToolTipText(QStringLiteral("Multiple files attachment"));
    // In a dialog, Enter can press an auto-default button while another control has the focus.
    // Enter is needed in the grids, where it chooses a row.
    for (CommandButton* button : {close, files})
        button->setAutoDefault(false);
    txtBookingRef_->setMaxLength(20);
}

void frmShipmentMgt::declareShipmentFields()
{
    using namespace controls;
    // One row of the field table: caption, control, its kind, row and column (from 0).
    struct Cell {
        const char* caption;
        const char* name;
        Kind kind;
        int row;
        int column;
    };
    // The order of the entries is the order of creation and so of the Tab key: along each row,
    // then down. Position, width and label name are worked out from each entry, so a new field
    // needs only a line here, unless it wants special flags or a kept pointer.
    static const Cell cells[] = {
        {"Shipment No", "txtShipment", Kind::TextBox, 0, 0},   {"Status", "txtStatus", Kind::TextBox, 0, 1},
        {"Carrier", "txtShipLine", Kind::TextBox, 0, 2},       {"AWB #", "txtAWB", Kind::TextBox, 0, 3},
        {"Supplier", "cboSupplier", Kind::ComboBox, 0, 4},     {"Receipt Number", "txtReceipt", Kind::TextBox, 0, 5},
        {"Reference", "txtBL_AWB", Kind::TextBox, 1, 0},       {"Warehouse", "cboWarehouse", Kind::ComboBox, 1, 1},
        {"Vessel / Flight", "txtVessel", Kind::TextBox, 1, 2}, {"HAWB #", "txtHAWB", Kind::TextBox, 1, 3},
        {"Customer", "cboCustomer", Kind::ComboBox, 1, 4},     {"Sales Order", "txtSalesOrder", Kind::TextBox, 1, 5},
        {"Port From", "txtOrigin", Kind::TextBox, 2, 0},       {"ETD", "dtETD", Kind::DTPicker, 2, 1},
        {"Voyage", "txtVoyage", Kind::TextBox, 2, 2},          {"Bill of Lading", "txtBL", Kind::TextBox, 2, 3},
        {"Gross Volume (M3)", "txtShipmentVol", Kind::TextBox, 2, 4},
        {"Gross Weight (Kg)", "txtShipmentWgt", Kind::TextBox, 2, 5},
        {"Port To", "txtDestination", Kind::TextBox, 3, 0},    {"ETA", "dtETA", Kind::DTPicker, 3, 1},
        {"TT Schedule", "txtTTTime", Kind::TextBox, 3, 2},     {"Remarks", "txtRemark", Kind::TextBox, 3, 3},
        {"Customs Permit No", "txtPermit", Kind::TextBox, 4, 0},
    };
    // The frame must exist before the loop, which names it as the parent of every label and field.
    // Its top of 3480 leaves 60 under the list grid, and 3480 + 3960 = 7440 fills the height of
    // fraList.
    declareControls(this, {{Kind::Frame, "fraShipment", "Shipment Info", 0, 3480, 10800, 3960, "fraList"}});
    for (const Cell& cell : cells) {
        const QString name = QString::fromLatin1(cell.name);
        const bool remarks = name == QLatin1String("txtRemark");
        // Remarks runs from its own column 3 to column 5, 5060 wide; every other field keeps to
        // its one column.
        const double width = spanWidth(cell.column, remarks ? 5 : cell.column);
        // Remarks also covers row 4, from the top of its own field to the bottom of the next
        // row's: 720 + 315 = 1035. The table must therefore leave columns 3 to 5 of row 4 empty,
        // as it does now.
        const double height = remarks ? fieldTop(4) + 315 - fieldTop(3) : 315;
        unsigned flags = 0;
        int style = 0;
        // The first match decides, so a field gets the flags of one branch only. Flags and style
        // start from 0 for each cell, and nothing carries over from the field before.
        if (remarks)
            flags = MultiLine | ScrollVertical;
        else if (name == QLatin1String("txtShipmentVol") || name == QLatin1String("txtShipmentWgt"))
            flags = AlignRight;
        else if (name == QLatin1String("txtStatus"))
            flags = NoTabStop;
        else if (cell.kind == Kind::DTPicker) {
            flags = CheckBoxStyle;
            style = dtpShortDate;
        } else if (name == QLatin1String("cboWarehouse"))
            style = 2;
        // The label's name is the field's with its first three letters replaced by "lbl", txtAWB
        // giving lblAWB, so field names must still differ after the prefix is dropped. The label
        // is as wide as the full column pitch, gap included, which gives long captions a little
        // more room than the field below.
        declareControls(this, {
            {Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(cell.caption),
             columnLeft(cell.column), captionTop(cell.row), spanWidth(cell.column, cell.column) + kColumnGap, 225,
             "fraShipment"},
            {cell.kind, name, "", columnLeft(cell.column), fieldTop(cell.row), width, height, "fraShipment", -1, flags,
             style},
        });
        // Combo boxes and date pickers fail this test and get no length limit here. Remarks takes
        // 255 characters, the other text boxes 20.
        if (auto* box = ctl<TextBox>(this, name))
            box->setMaxLength(remarks ? 255 : 20);
    }
    // Pointers are kept for the controls that the screen's methods use again; the remaining fields
    // are reached by name, as txtStatus is below.
    fraShipment_ = ctl<Frame>(this, QStringLiteral("fraShipment"));
    txtShipment_ = ctl<TextBox>(this, QStringLiteral("txtShipment"));
    cboWarehouse_ = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    cboSupplier_ = ctl<ComboBox>(this, QStringLiteral("cboSupplier"));
    cboCustomer_ = ctl<ComboBox>(this, QStringLiteral("cboCustomer"));
    dtETA_ = ctl<DTPicker>(this, QStringLiteral("dtETA"));
    dtETD_ = ctl<DTPicker>(this, QStringLiteral("dtETD"));

    // The status is the server's: shown on the information background, not typed.
    Set_Control_Enabled(ctl<TextBox>(this, QStringLiteral("txtStatus")), false, 1);
    txtShipment_->setToolTipText(QStringLiteral("Leave BLANK for system-generated"));
    ctl<TextBox>(this, QStringLiteral("txtShipLine"))->setToolTipText(QStringLiteral("Shipping Line / Airline"));
    dtETD_->setToolTipText(QStringLiteral("Estimated Time Departure"));
    dtETA_->setToolTipText(QStringLiteral("Estimated Time Arrival"));
    cboWarehouse_->setToolTipText(QStringLiteral("Warehouse"));
}

void frmShipmentMgt::declareContainerFields()
{
    using namespace controls;
    // Over the shipment frame from its third column on: number, status, reference,
    // warehouse, ports, dates and permit stay in view beside it.
    const double left = columnLeft(2) - 60;
    // The left edge is 3920 - 60 = 3860, just past the fields of the second column, which end at
    // 3820. Top and height equal those of the shipment frame, and the width of 6940 reaches the
    // same right edge. If the column pitches change, the frame moves with them, but the positions
    // inside it are fixed.
    declareControls(this, {
        {Kind::Frame, "fraContainer", "Container Info", left, 3480, 10800 - left, 3960, "fraList"},
        {Kind::FlexGrid, "grdContainer", "", 120, 270, 4500, 3540, "fraContainer"},
        {Kind::Label, "lblContainerNo", "Container Number", 4740, 270, 1980, 225, "fraContainer"},
        {Kind::TextBox, "txtContainerNo", "", 4740, 495, 1980, 315, "fraContainer"},
        {Kind::Label, "lblContainerType", "Container Type", 4740, 990, 1980, 225, "fraContainer"},
        {Kind::ComboBox, "cboContainerType", "", 4740, 1215, 1980, 315, "fraContainer", -1, 0, 2},
        {Kind::Label, "lblSealNo", "Seal Number", 4740, 1710, 1980, 225, "fraContainer"},
        {Kind::TextBox, "txtSealNo", "", 4740, 1935, 1980, 315, "fraContainer"},
    });
    fraContainer_ = ctl<Frame>(this, QStringLiteral("fraContainer"));
    grdContainer_ = ctl<FlexGrid>(this, QStringLiteral("grdContainer"));
    txtContainerNo_ = ctl<TextBox>(this, QStringLiteral("txtContainerNo"));
    cboContainerType_ = ctl<ComboBox>(this, QStringLiteral("cboContainerType"));
    txtSealNo_ = ctl<TextBox>(this, QStringLiteral("txtSealNo"));
    for (TextBox* box : {txtContainerNo_, txtSealNo_}) {
        box->setMaxLength(20);
        box->setToolTipText(QStringLiteral("Container / Package Number"));
    }
    cboContainerType_->setToolTipText(QStringLiteral("Shipment / Container Type"));
    const QString hint = QStringLiteral("To update container, select shipment from shipment grid first");
    fraContainer_->setToolTipText(hint);
    grdContainer_->setToolTipText(hint);
    // Hidden until tabPage_Click finds the container tab selected; otherwise it would cover the
    // right-hand shipment fields.
    fraContainer_->setVisible(false);
}

void frmShipmentMgt::connectEvents()
{
    using controls::ComboBox;
    // Remembers that the client text has changed since the last look-up. cboClient_DropDown reads
    // it to choose between searching for that text and starting from all clients.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    connect(cboClient_, &ComboBox::DropDown, this, [this] {
        cboClient_DropDown();
        framework::lookup::closeListAfterLookUp(cboClient_);
    });
    // The customer look-up, like the supplier one below, is given the client now in the filter and
    // the text already in its own box. Neither lists the shipments again, as the client look-up
    // does.
    connect(cboCustomer_, &ComboBox::DropDown, this, [this] {
        Customer_Help(cboCustomer_, cboClient_->Text(), cboCustomer_->Text(), QStringLiteral("CODE"));
        framework::lookup::closeListAfterLookUp(cboCustomer_);
    });
    connect(cboSupplier_, &ComboBox::DropDown, this, [this] {
        Supplier_Help(cboSupplier_, cboClient_->Text(), cboSupplier_->Text(), QStringLiteral("APPROVED"));
        framework::lookup::closeListAfterLookUp(cboSupplier_);
    });
    // A new type or status lists the shipments at once, without the Get command. The selections
    // made in loadScreen come through here as well, so Load_Shipments already runs while the
    // screen is loading.
    connect(cboShipmentType_, &ComboBox::Click, this, &frmShipmentMgt::Load_Shipments);
    connect(cboReqStatus_, &ComboBox::Click, this, &frmShipmentMgt::Load_Shipments);
    // The three pointers have different types, and the list in the loop needs a single one, hence
    // the casts to QObject.
    for (QObject* box : {static_cast<QObject*>(cboClient_), static_cast<QObject*>(txtShipment_),
                         static_cast<QObject*>(txtContainerNo_)})
        upperCaseTyping(box);
    connect(tabPage_, &controls::TabStrip::Click, this, &frmShipmentMgt::tabPage_Click);
    connect(Grid_, &controls::FlexGrid::Click, this, &frmShipmentMgt::Grid_Click);
    connect(grdContainer_, &controls::FlexGrid::Click, this, &frmShipmentMgt::grdContainer_Click);
    // Enter on a row chooses it as a click does.
    connect(Grid_, &controls::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            Grid_Click();
    });
    connect(grdContainer_, &controls::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            grdContainer_Click();
    });
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdShipmentClose")),
            &controls::CommandButton::Click, this, &frmShipmentMgt::cmdShipmentClose_Click);
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdFileAttachment")),
            &controls::CommandButton::Click, this, &frmShipmentMgt::cmdFileAttachment_Click);
}

// ---- loading and tabs ---------------------------------------------------------------------

void frmShipmentMgt::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", the caption from the status bar) and
    // Translate_Form run around this in the screen base.
    Load_Grid_Title(QStringLiteral("SHIPMGT"), 3, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("SHIPMGTCTNR"), 0, *grdContainer_, nullptr, QString());
    // Both dates start at today, whatever shipment is chosen later.
    dtETA_->setValue(platform::today());
    dtETD_->setValue(platform::today());
    // Comes before the type and status selections, so that the listings they start find the client
    // already in its box.
    Show_Current_Client(cboClient_);
    // Each selection below lists the shipments again.
    Load_Parameter_Combo(cboShipmentType_, QStringLiteral("SHIP TYPE"), true);
    // With one entry or none, no type is selected here and this step starts no listing. The
    // container type below follows the same rule.
    if (cboShipmentType_->ListCount() >= 2)
        cboShipmentType_->setListIndex(0);
    Load_Parameter_Combo(cboReqStatus_, QStringLiteral("SHIP STATUS"), true);
    // ALL is put at the head of the loaded statuses as an extra choice; the screen nevertheless
    // opens on WAITING, looked up by its text because its position depends on the loaded list.
    cboReqStatus_->AddItem(QStringLiteral("ALL"), 0);
    Find_In_List(QStringLiteral("WAITING"), cboReqStatus_);
    Load_Parameter_Combo(cboContainerType_, QStringLiteral("CONTAINER TYPE"), true);
    if (cboContainerType_->ListCount() >= 2)
        cboContainerType_->setListIndex(0);
    Load_Facility_Combo(cboWarehouse_, QStringLiteral("WAREHOUSE"));
    // Both flags are cleared after the lists are filled, because filling them can raise the same
    // events as the user does. A client text set above would otherwise count as typed, and the
    // first opening of the client list would search for it instead of showing all clients.
    shipmentChosen_ = false;
    clientTyped_ = false;
    // Called directly, without a click, so that mode_ and the two frames agree with the selected
    // tab from the start.
    tabPage_Click();
}

void frmShipmentMgt::tabPage_Click()
{
    // With no tab selected, the screen falls back to shipment mode.
    controls::Tab* selected = tabPage_->SelectedItem();
    mode_ = selected ? selected->Key() : kShipmentMode;
    // In container mode the whole shipment frame is disabled, so the columns still in view beside
    // the container frame can be read but not changed. The container frame is a child of fraList,
    // not of this frame, and stays usable.
    fraShipment_->setEnabled(mode_ == kShipmentMode);
    const bool containers = mode_ == kContainerMode;
    fraContainer_->setVisible(containers);
    // The two frames overlap under the same parent, so being visible is not enough: the container
    // frame must also be on top to be seen and clicked.
    if (containers)
        fraContainer_->raise();
    else
        fraContainer_->lower();
}

// Without the outer blanks, so that a box holding only spaces counts as no client in the isEmpty
// test of cboClient_DropDown.
QString frmShipmentMgt::client() const
{
    return vb::Trim(cboClient_->Text());
}

QString frmShipmentMgt::shipmentType() const
{
    return vb::Trim(cboShipmentType_->Text());
}

QString frmShipmentMgt::shipment() const
{
    return vb::Trim(txtShipment_->Text());
}

// ---- look-ups and attachments ---------------------------------------------------------------

void frmShipmentMgt::cboClient_DropDown()
{
    // Nothing typed since the list was last opened: the look-up starts from all clients.
    if (!clientTyped_)
        cboClient_->setText(QString());
    // Cleared again because emptying the box above can itself raise Change and set the flag.
    clientTyped_ = false;
    QString typed = cboClient_->Text();
    Client_Help(cboClient_, typed, QStringLiteral("CODE"), nullptr, false);
    // The look-up can write the chosen client into the box, which raises Change. Without this
    // reset the next opening would search for that client rather than start from all.
    clientTyped_ = false;
    // A chosen client brings its own warehouse into the shipment fields; with no client the
    // warehouse stays as it is.
    if (!client().isEmpty())
        Find_In_List(Get_Client_Warehouse(client()), cboWarehouse_);
    // Runs whether or not a client was chosen, so an emptied box also lists the shipments again.
    Load_Shipments();
}

void frmShipmentMgt::cmdFileAttachment_Click()
{
    // Only the exact text EXPORT selects the export kind; any other type, an empty one included,
    // files the attachments under import.
    const QString kind = cboShipmentType_->Text() == QLatin1String("EXPORT") ? QStringLiteral("SHIPMENT EXPORT")
                                                                              : QStringLiteral("SHIPMENT IMPORT");
    Show_File_Attachment(kind, cboClient_->Text(), txtShipment_->Text());
}

// ---- tool-bar commands -------------------------------------------------------------------------

void frmShipmentMgt::cmdGet()
{
    Load_Shipments();
}

void frmShipmentMgt::cmdSave()
{
    // The mode set by tabPage_Click decides which record is saved. Any mode other than the
    // container one goes to the shipment, and cmdDelete branches the same way.
    if (mode_ == kContainerMode)
        Save_Container();
    else
        Save_Shipment();
}

void frmShipmentMgt::cmdClear()
{
    // In shipment mode both the shipment and the container fields are cleared. In container mode
    // only the container fields are, so the next container can be entered for the same shipment.
    if (mode_ == kShipmentMode)
        Clear_Shipment();
    Clear_Container();
}

void frmShipmentMgt::cmdDelete()
{
    if (mode_ == kContainerMode)
        Delete_Container();
    else
        Delete_Shipment();
}

void frmShipmentMgt::cmdHelp()
{
    // The help is looked up by the screen's name, the one given to the base in the constructor.
    Show_Online_Help(Name());
}

void registerShipmentScreen()
{
    // Registers a maker under the name, not an instance: each call of the lambda creates a new
    // screen. This has to run before anything opens the form by that name.
    forms::registerForm(QStringLiteral("frmShipmentMgt"), [] { return new frmShipmentMgt; });
}

} // namespace trips_yard
