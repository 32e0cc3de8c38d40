// The order query: layout, the mode set-up at the first activation, the order list with
// its header and lines, printing by mode, the delivery information and the relabelling of
// a waiting material-document line.

#include "queries/frmQuery2.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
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
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

#include <QScopedValueRollback>

namespace queries {

using namespace controls;

namespace {

// What one mode changes of the common set-up.
struct ModeSetup {
    // Compared exactly with the screen's mode, capitals included.
    const char* mode;
    // Tool bar letters of the mode, kept in letters_ and given to Set_Tool_Bar again at later
    // activations.
    const char* letters;
    QStringList statuses; // after "ALL" (none for the grade list)
    // Status selected at the end of the set-up; it has to be one of `statuses` to be found. Empty
    // for "ITEM", which starts on the first grade instead.
    const char* start;
};

// The table is built at the first call and lives until the program ends, so references into it
// stay valid.
const QList<ModeSetup>& modeSetups()
{
    static const QList<ModeSetup> modes = {
        {"DO", "CGPV", {"WAITING", "LOADING", "LOADED", "CLOSED"}, "WAITING"},
        {"IN", "CGPV", {"WAITING", "CLOSED"}, "WAITING"},
        {"ITEM", "CGPV", {}, ""},
        {"PO", "CGPV", {"DATA ENTRY", "WAITING", "CLOSED"}, "WAITING"},
        {"PO_RC", "CG", {"DATA ENTRY", "WAITING", "CLOSED"}, "WAITING"},
        {"RC", "CGPV", {"ASN ENTRY", "DATA ENTRY", "WAITING", "PUTAWAY", "CLOSED"}, "DATA ENTRY"},
        {"SO", "CGPV", {"DATA ENTRY", "WAITING", "PENDING-R", "PICKING", "PICKED", "BACK ORDER", "CLOSED"}, "WAITING"},
        {"WO", "CGPV", {"UNASSIGNED", "ASSIGNED", "CLOSED"}, "UNASSIGNED"},
        {"MNGSAPMD", "CGPV", {"WAITING", "CLOSED"}, "WAITING"},
    };
    return modes;
}

// Any mode outside the table.
const ModeSetup kOtherMode{"", "CG", {"DATA ENTRY", "WAITING", "CLOSED"}, "WAITING"};

// The first entry with the same mode wins, and a mode without one gets kOtherMode. For example
// "RC" starts at "DATA ENTRY", while an empty mode gets the letters "CG" and starts at "WAITING".
const ModeSetup& setupOf(const QString& mode)
{
    for (const ModeSetup& m : modeSetups())
        if (mode == QLatin1String(m.mode))
            return m;
    return kOtherMode;
}

} // namespace

// Only the layout is made here. The mode comes from the tag, which is read at the first activation
// or the first Get, so captions, statuses and grid titles wait until then.
frmQuery2::frmQuery2() : Screen(QStringLiteral("frmQuery2"), 14400, 8520)
{
    setCaption(QStringLiteral("Query"));
    declareLayout();
}

void frmQuery2::declareLayout()
{
    // Controls that share a name are told apart by their index: the two "txtDate" entries, 0 and
    // 1, are found below as "txtDate(0)" and "txtDate(1)". A name changed here must change in the
    // matching ctl call too.
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 1080, 255},
        {Kind::ComboBox, "cboClient", "", 1260, 120, 1560, 315},
        {Kind::Label, "lblOrder", "Order Pattern", 3000, 165, 1320, 255},
        {Kind::TextBox, "txtOrder", "", 4380, 120, 1920, 315},
        {Kind::CommandButton, "cmdItemNo", "...", 6330, 120, 345, 315, QString(), -1, Hidden},
        {Kind::Label, "lblStatus", "Status", 6840, 165, 1080, 255},
        {Kind::ComboBox, "cboStatus", "", 7980, 120, 1800, 315, QString(), -1, 0, 2},
        {Kind::Label, "Label2", "Document Ref", 9960, 165, 1320, 255},
        {Kind::TextBox, "txtDocRef", "", 11340, 120, 1920, 315},
        {Kind::Label, "lblDate", "Date From", 120, 555, 1800, 255, QString(), 0},
        {Kind::TextBox, "txtDate", "", 1980, 510, 1320, 315, QString(), 0},
        {Kind::CommandButton, "cmdDate", "...", 3330, 510, 345, 315, QString(), 0},
        {Kind::Label, "lblDate", "Date To", 3900, 555, 1800, 255, QString(), 1},
        {Kind::TextBox, "txtDate", "", 5760, 510, 1320, 315, QString(), 1},
        {Kind::CommandButton, "cmdDate", "...", 7110, 510, 345, 315, QString(), 1},
        {Kind::CommandButton, "cmdDelivery", "Delivery Info", 11340, 480, 1920, 375, QString(), -1, Hidden},
        {Kind::Frame, "fraOrder", "", 120, 960, 5520, 7080},
        {Kind::FlexGrid, "grdOrder", "", 60, 120, 5400, 6900, "fraOrder"},
        {Kind::Label, "lblHeader", "Order Header", 5760, 1000, 3000, 255},
        {Kind::FlexGrid, "grdHeader", "", 5760, 1260, 8520, 2400},
        {Kind::Label, "lblDetail", "Order Details", 5760, 3780, 3000, 255},
        {Kind::FlexGrid, "grdDetail", "", 5760, 4040, 8520, 4000},
        {Kind::Label, "Label1", "Note: *** - indicate item awaiting replenishment", 120, 8130, 8000, 255},
    });
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    txtOrder_ = ctl<TextBox>(this, QStringLiteral("txtOrder"));
    cmdItemNo_ = ctl<CommandButton>(this, QStringLiteral("cmdItemNo"));
    cboStatus_ = ctl<ComboBox>(this, QStringLiteral("cboStatus"));
    txtDocRef_ = ctl<TextBox>(this, QStringLiteral("txtDocRef"));
    grdOrder_ = ctl<FlexGrid>(this, QStringLiteral("grdOrder"));
    grdHeader_ = ctl<FlexGrid>(this, QStringLiteral("grdHeader"));
    grdDetail_ = ctl<FlexGrid>(this, QStringLiteral("grdDetail"));
    cmdDelivery_ = ctl<CommandButton>(this, QStringLiteral("cmdDelivery"));
    lblClient_ = ctl<Label>(this, QStringLiteral("lblClient"));
    lblOrder_ = ctl<Label>(this, QStringLiteral("lblOrder"));
    lblStatus_ = ctl<Label>(this, QStringLiteral("lblStatus"));
    lblHeader_ = ctl<Label>(this, QStringLiteral("lblHeader"));
    lblDetail_ = ctl<Label>(this, QStringLiteral("lblDetail"));
    // Index 0 is the start of the date range and index 1 its end, for the label, box and button
    // alike.
    for (int i = 0; i < 2; ++i) {
        txtDate_[i] = ctl<TextBox>(this, QStringLiteral("txtDate(%1)").arg(i));
        cmdDate_[i] = ctl<CommandButton>(this, QStringLiteral("cmdDate(%1)").arg(i));
        lblDate_[i] = ctl<Label>(this, QStringLiteral("lblDate(%1)").arg(i));
        // The index is captured by value, so each button clears and fills its own date box.
        connect(cmdDate_[i], &CommandButton::Click, this, [this, i] { cmdDate_Click(i); });
    }

    upperCaseTyping(cboClient_);
    upperCaseTyping(txtOrder_);
    // clientTyped_ tells a client entered by the user from one put in by the screen; code that
    // fills the box sets it back to false afterwards. While choosingClient_ is set the lists are
    // left alone, and cboClient_DropDown makes the check itself at the end.
    connect(cboClient_, &ComboBox::Change, this, [this] {
        clientTyped_ = true;
        if (!choosingClient_)
            forgetOtherClientsList();
    });
    lookUpOnDropDown(cboClient_, [this] { cboClient_DropDown(); });
    // During the set-up a click with no row chosen is ignored, as clearing and filling the box
    // must not load orders for a half-prepared mode.
    connect(cboStatus_, &ComboBox::Click, this, [this] {
        if (!settingUp_ || cboStatus_->ListIndex() >= 0)
            Load_Orders();
    });
    connect(grdOrder_, &FlexGrid::Click, this, &frmQuery2::grdOrder_Click);
    connect(grdDetail_, &FlexGrid::Click, this, &frmQuery2::grdDetail_Click);
    connect(cmdDelivery_, &CommandButton::Click, this, &frmQuery2::cmdDelivery_Click);
    connect(cmdItemNo_, &CommandButton::Click, this, &frmQuery2::cmdItemNo_Click);
}

// ---- activation and the mode ----------------------------------------------------------------

// The visit is recorded when the screen closes (the base unload); each activation gives
// the tool bar the mode's letters again, so that the buttons and keys follow this screen
// once another one was active.
void frmQuery2::Form_Activate()
{
    // The flag is cleared before the set-up runs, so a further activation during it does not start
    // it again. cmdGet uses the same flag, and whichever comes first does the set-up.
    if (firstActivation_) {
        firstActivation_ = false;
        Setup_Query_Mode();
        return;
    }
    Set_Tool_Bar(Name(), Caption(), letters_);
}

// Turns the blank layout into the screen of one mode. The common captions, letters and button
// states are set first and the mode then overrides what differs, so a new mode needs only its
// differences. The screen is disabled throughout and enabled again on the last line; a return
// added in between would leave it disabled.
void frmQuery2::Setup_Query_Mode()
{
    Enable_Screen(this, false);
    settingUp_ = true;
    // The mode has to be known before the grid titles, which are looked up by it. The tag must
    // therefore hold its OPTION_TYPE before the screen is first activated.
    mode_ = Get_Parameter_Value(QStringLiteral("OPTION_TYPE"), Tag()).trimmed();
    Load_Grid_Titles();
    cboStatus_->Clear();
    letters_ = QStringLiteral("CGPV");
    Set_Tool_Bar(Name(), Caption(), letters_);
    cmdItemNo_->setVisible(false);
    cmdDelivery_->setVisible(false);
    Show_Current_Client(cboClient_);
    // The current client was filled in by the screen, so the next drop-down may empty it.
    clientTyped_ = false;

    lblHeader_->setCaption(Translate(QStringLiteral("Order Header")));
    lblDetail_->setCaption(Translate(QStringLiteral("Order Details")));
    lblOrder_->setCaption(Translate(QStringLiteral("Order Pattern")));
    lblClient_->setCaption(Translate(QStringLiteral("Client")));
    lblStatus_->setCaption(Translate(QStringLiteral("Status")));
    lblDate_[0]->setCaption(Translate(QStringLiteral("Order Date From")));
    lblDate_[1]->setCaption(Translate(QStringLiteral("Order Date To")));
    for (CommandButton* button : cmdDate_)
        button->setEnabled(true);

    const ModeSetup& setup = setupOf(mode_);
    // In this mode the status box holds grades and the order box a product ID. Dates play no part,
    // so their buttons are disabled.
    if (mode_ == u"ITEM") {
        Load_Parameter_Combo(cboStatus_, QStringLiteral("GRADE"), true);
        lblHeader_->setCaption(Translate(QStringLiteral("Item Detaila")));
        lblDetail_->setCaption(Translate(QStringLiteral("Pallet Details")));
        lblOrder_->setCaption(Translate(QStringLiteral("Product ID")));
        lblStatus_->setCaption(Translate(QStringLiteral("Grade")));
        for (int i = 0; i < 2; ++i) {
            lblDate_[i]->setCaption(Translate(QStringLiteral("Not Applicable")));
            cmdDate_[i]->setEnabled(false);
        }
        cmdItemNo_->setVisible(true);
    } else {
        // "ALL" is added in every mode but "ITEM"; cmdGet looks it up by this text to search
        // across the statuses.
        cboStatus_->AddItem(QStringLiteral("ALL"), 0);
        for (const QString& status : setup.statuses)
            cboStatus_->AddItem(status);
    }
    // The order box holds a product ID here too, so the item look-up button is shown, but the
    // status list stays.
    if (mode_ == u"PO_RC") {
        lblHeader_->setCaption(Translate(QStringLiteral("PO Details")));
        lblDetail_->setCaption(Translate(QStringLiteral("Receipt Details")));
        lblOrder_->setCaption(Translate(QStringLiteral("Product ID")));
        cmdItemNo_->setVisible(true);
    } else if (mode_ == u"IN" || mode_ == u"RC" || mode_ == u"SO") {
        // Builds both captions from one word: "RC" gives "Receipt Date From" and "Receipt Date
        // To". The whole caption is translated, not the word alone.
        const QString what = mode_ == u"IN" ? QStringLiteral("Invoice") : mode_ == u"RC" ? QStringLiteral("Receipt")
                                                                                         : QStringLiteral("Delivery");
        lblDate_[0]->setCaption(Translate(what + QStringLiteral(" Date From")));
        lblDate_[1]->setCaption(Translate(what + QStringLiteral(" Date To")));
    } else if (mode_ == u"WO") {
        // The client box stands for the warehouse in this mode, so the client shown above is
        // replaced by the user's warehouse. Wherever the box's text is sent on, it is then a
        // warehouse.
        lblClient_->setCaption(Translate(QStringLiteral("Warehouse")));
        cboClient_->setText(g_sClientWarehouse);
        clientTyped_ = false;
    }
    // One button serves two modes under different captions; cmdDelivery_Click chooses the action
    // by mode, and the other modes keep it hidden.
    if (mode_ == u"SO") {
        cmdDelivery_->setCaption(Translate(QStringLiteral("Delivery Info")));
        cmdDelivery_->setVisible(true);
    } else if (mode_ == u"MNGSAPMD") {
        cmdDelivery_->setCaption(Translate(QStringLiteral("List Stock Location")));
        cmdDelivery_->setVisible(true);
    }
    letters_ = QString::fromLatin1(setup.letters);
    // The bar already has "CGPV" from above, so only other letters, such as "CG" for "PO_RC", need
    // a second call.
    if (letters_ != u"CGPV")
        Set_Tool_Bar(Name(), Caption(), letters_);

    // The start status loads the list (its click), then the list loads once more.
    settingUp_ = false;
    // "ITEM" takes the first grade, or -1 when there are none; the other modes look up their start
    // status by its text.
    const int start = mode_ == u"ITEM" ? (cboStatus_->ListCount() > 0 ? 0 : -1)
                                       : cboStatus_->findText(QString::fromLatin1(setup.start));
    cboStatus_->setListIndex(start);
    // Called directly so that the list is also loaded when no start row was found and the load
    // cannot rest on the click.
    Load_Orders();
    Enable_Screen(this, true);
}

void frmQuery2::Load_Grid_Titles()
{
    // Each grid's titles have the mode plus O, H or D as their key: "SO" gives "SOO", "SOH" and
    // "SOD". The same keys are the first argument of the procedure calls below, so titles and rows
    // must keep using the same ones.
    Load_Grid_Title(mode_ + u'O', 0, *grdOrder_, nullptr, QString());
    Load_Grid_Title(mode_ + u'H', 1, *grdHeader_, nullptr, QString());
    Load_Grid_Title(mode_ + u'D', 1, *grdDetail_, nullptr, QString());
}

// ---- the call texts --------------------------------------------------------------------------

QString frmQuery2::ordersText() const
{
    // The filters are read from the boxes at the moment of the call. Their order is fixed by the
    // procedure: key, client, order pattern, status, date from, date to, document reference.
    return callText(QStringLiteral("frmQuery2_orders_get"),
                    {C(mode_ + u'O'), C(cboClient_->Text()), C(txtOrder_->Text()), C(cboStatus_->Text()),
                     Sql_Value(txtDate_[0]->Text(), QStringLiteral("DATE")),
                     Sql_Value(txtDate_[1]->Text(), QStringLiteral("DATE")), C(txtDocRef_->Text())});
}

QString frmQuery2::headerText() const
{
    // Works on the stored selection rather than the order box, whose text may have been changed
    // since the row was clicked.
    return callText(QStringLiteral("frmQuery2_order_header_get"),
                    {C(mode_ + u'H'), C(cboClient_->Text()), C(selectedOrder_), C(secondKey_)});
}

// The second key is a parameter because the callers differ: Load_Order_Details passes the one
// stored with the selection, Open_Relabel_Line an empty one.
QString frmQuery2::detailText(const QString& secondKey) const
{
    // Delivery lines come from a procedure of their own that takes no second key.
    if (mode_ == u"SO")
        return callText(QStringLiteral("gridbox_sales_details_get"),
                        {C(mode_ + u'D'), C(cboClient_->Text()), C(selectedOrder_)});
    return callText(QStringLiteral("frmQuery2_order_detail_get"),
                    {C(mode_ + u'D'), C(cboClient_->Text()), C(selectedOrder_), C(secondKey)});
}

// ---- the list, the header and the lines ---------------------------------------------------

// A list shown afresh has no order chosen, so that Print never prints a document the list
// no longer shows.
void frmQuery2::resetSelection()
{
    // Both keys are cleared together, as the second has meaning only with the order it was read
    // with.
    selectedOrder_.clear();
    secondKey_.clear();
}

// The list, header and lines belong to the client they were read for: once the box
// names another, they go, so that no order of one client is shown or printed under
// another's name. Get lists the new client's orders.
void frmQuery2::forgetOtherClientsList()
{
    // Blanks at the ends and capitals make no difference: "ab1 " still names the client "AB1", and
    // the lists stay.
    if (vb::Trim(cboClient_->Text()).compare(listedClient_, Qt::CaseInsensitive) == 0)
        return;
    // One row is the title row alone; grdOrder_Click and cmdGet rely on this when they test for
    // more than one.
    for (FlexGrid* grid : {grdOrder_, grdHeader_, grdDetail_})
        grid->setRows(1);
    resetSelection();
    // The remembered rows go with the lists, or Grid_Select_Row would be given a previous row that
    // no longer exists.
    orderRow_ = 0;
    detailRow_ = 0;
    // With no listed client, typing the old name again does not bring its orders back; they have
    // to be loaded anew.
    listedClient_.clear();
}

// Empties everything before it checks the filters, so a load that stops early leaves blank grids
// and no selection instead of the previous client's orders.
void frmQuery2::Load_Orders()
{
    for (FlexGrid* grid : {grdOrder_, grdHeader_, grdDetail_})
        grid->setRows(1);
    resetSelection();
    orderRow_ = 0;
    detailRow_ = 0;
    // Recorded before the early returns and trimmed, as forgetOtherClientsList compares it with
    // the trimmed text of the box.
    listedClient_ = vb::Trim(cboClient_->Text());
    if (cboClient_->Text().isEmpty())
        return;
    // This mode lists the purchase orders of one product, so nothing is read until a product ID is
    // given.
    if (mode_ == u"PO_RC" && vb::Trim(txtOrder_->Text()).isEmpty())
        return;
    Load_Grid(*grdOrder_, ordersText());
}

// Stores the keys of the clicked order and then reads its header and lines, which depend on those
// keys. cmdGet also calls it, after setting the row itself.
void frmQuery2::grdOrder_Click()
{
    if (grdOrder_->Rows() <= 1)
        return;
    orderRow_ = Grid_Select_Row(orderRow_, *grdOrder_);
    const int row = grdOrder_->Row();
    // Column 0 holds the key of the list; later calls and reports use this copy and do not read
    // the grid again.
    selectedOrder_ = grdOrder_->TextMatrix(row, 0);
    // Where the order box is a product filter, it is kept: "PO_RC" takes the product as second key
    // and "ITEM" the grade. In the other modes the second key is column 1 and the order number is
    // copied to the box, so the next Load_Orders sends it as the pattern.
    if (mode_ == u"PO_RC") {
        secondKey_ = txtOrder_->Text();
    } else if (mode_ == u"ITEM") {
        secondKey_ = cboStatus_->Text();
    } else {
        secondKey_ = grdOrder_->TextMatrix(row, 1);
        txtOrder_->setText(selectedOrder_);
    }
    Load_Order_Header();
    Load_Order_Details();
}

void frmQuery2::Load_Order_Header()
{
    // The old header goes first, so it does not stay beside another order when none is selected.
    grdHeader_->setRows(1);
    if (!selectedOrder_.isEmpty())
        Load_Grid(*grdHeader_, headerText());
}

void frmQuery2::Load_Order_Details()
{
    grdDetail_->setRows(1);
    // The new lines have no highlighted row yet; a row kept from the former order would be passed
    // to Grid_Select_Row at the next click.
    detailRow_ = 0;
    if (!selectedOrder_.isEmpty())
        Load_Grid(*grdDetail_, detailText(secondKey_));
}

void frmQuery2::grdDetail_Click()
{
    // Only moves the highlight and remembers it; Open_Relabel_Line reads the grid's own current
    // row.
    detailRow_ = Grid_Select_Row(detailRow_, *grdDetail_);
}

// ---- tool bar --------------------------------------------------------------------------------

void frmQuery2::cmdGet()
{
    // A drill-down may call Get before the first activation: the mode is set up first.
    if (firstActivation_) {
        firstActivation_ = false;
        Setup_Query_Mode();
    }
    // A given order is looked for in all statuses: with "WAITING" chosen and an order number
    // entered, the box moves to "ALL" so that a closed order is found as well. "ITEM" is left out
    // because its box holds grades, which remain a filter.
    if (!txtOrder_->Text().isEmpty() && mode_ != u"ITEM") {
        const int all = cboStatus_->findText(QStringLiteral("ALL"));
        if (all >= 0 && cboStatus_->ListIndex() != all)
            cboStatus_->setListIndex(all); // its click loads the list
        else
            Load_Orders();
    } else {
        Load_Orders();
    }
    // The first order is opened as if clicked, so header and lines are filled at once and Print
    // has a selection. An empty list leaves all three grids blank.
    if (grdOrder_->Rows() > 1) {
        grdOrder_->setRow(1);
        grdOrder_Click();
    }
}

void frmQuery2::cmdClear()
{
    // Client, status and document reference keep their values. Emptying these boxes does not
    // reload the list; that waits for Get or another action that loads it.
    txtOrder_->setText(QString());
    txtDate_[0]->setText(QString());
    txtDate_[1]->setText(QString());
    grdHeader_->setRows(1);
    grdDetail_->setRows(1);
    // The order list stays, but no order is chosen until one is clicked again.
    resetSelection();
    detailRow_ = 0;
}

void frmQuery2::cmdPrint()
{
    // Print and preview share one path and differ only in this flag, so both use the same report
    // and parameters.
    Print_Order_Report(false);
}

void frmQuery2::cmdPreview()
{
    Print_Order_Report(true);
}

void frmQuery2::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmQuery2"));
}

// ---- look-ups and dates --------------------------------------------------------------------

void frmQuery2::cboClient_DropDown()
{
    // The box is emptied for the look-up on the way: only the client it ends with counts.
    {
        // The flag returns to its former value at the end of the block, however it is left. That
        // has to happen before the check below it, and it keeps the lists intact if the user ends
        // with the same client.
        const QScopedValueRollback choosing(choosingClient_, true);
        // Works orders are listed by warehouse, so the look-up offers warehouses and starts from
        // the user's own.
        if (mode_ == u"WO") {
            cboClient_->setText(g_sClientWarehouse);
            Popup_Help_List(QStringLiteral("WAREHOUSE"), cboClient_, cboClient_->Text(), QString(), QString());
        } else {
            // A client filled in by the screen is removed so that it does not narrow the look-up,
            // while text entered by the user is passed on as the start of the search.
            if (!clientTyped_)
                cboClient_->setText(QString());
            QString typed = cboClient_->Text();
            Client_Help(cboClient_, typed, QStringLiteral("CODE"), nullptr, false);
            cboClient_->setToolTipText(Get_Client_Field(cboClient_->Text(), QStringLiteral("client_name")));
            // The client now comes from the look-up, so the next drop-down starts empty again.
            clientTyped_ = false;
        }
    }
    // Lists are dropped only if the box ends on another client. They are not loaded again here;
    // Get does that.
    forgetOtherClientsList();
}

void frmQuery2::cmdItemNo_Click()
{
    QString item = txtOrder_->Text();
    // The look-up is limited to the client in the box and works on the order box, which holds a
    // product ID in the modes that show this button. cmdGet then lists with whatever the box
    // contains.
    Item_Help(txtOrder_, cboClient_->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), nullptr);
    cmdGet();
}

void frmQuery2::cmdDate_Click(int index)
{
    // The former date goes before the calendar opens, and the list is loaded afterwards with the
    // box as it then stands. The other date is not touched.
    txtDate_[index]->setText(QString());
    const double left = controls::left(txtDate_[index]);
    const double top = controls::top(txtDate_[index]);
    // The pop-up is given the date box's own position, so it opens by the box it fills.
    Popup_Date(QString(), txtDate_[index], {left, top});
    Load_Orders();
}

// ---- printing --------------------------------------------------------------------------------

// The report of the mode and its parameters; empty when the mode prints none or the user
// cancelled.
QString frmQuery2::reportOfMode(QStringList& parameters)
{
    const QString client = cboClient_->Text();
    // The order of this list is the report's parameter numbering: 1 is the client and 2 the order.
    // Modes that need more append to it, so "SO" has the status text as number 3.
    parameters = {client, selectedOrder_};
    if (mode_ == u"DO")
        return Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_DO"), QString(), true);
    if (mode_ == u"IN")
        return Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_INV"), QString(), true);
    if (mode_ == u"RC")
        return Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_GRN"), QString(), true);
    if (mode_ == u"PO") {
        parameters << QStringLiteral("ALL");
        return Get_System_Report_Template(QStringLiteral("SYSRPT - PURCHASE ORDER RECEIPT"));
    }
    if (mode_ == u"SO") {
        parameters << cboStatus_->Text();
        return Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_SO"), QString(), true);
    }
    if (mode_ == u"MNGSAPMD")
        return QStringLiteral("SAP Material Documents Report.rpt");
    if (mode_ == u"WO") {
        // Replaces the common pair: the works order becomes parameter 1 and the only one. The
        // client box, here the warehouse, serves just to find the report.
        parameters = {selectedOrder_};
        return Works_Order_Report(client, selectedOrder_);
    }
    // "ITEM", "PO_RC" and the other modes print nothing: said rather than silently ignored.
    Show_Message(QStringLiteral("There is no report for this query."), QString(), platform::vbInformation);
    // An empty name makes runReport return without printing, so the caller needs no test of its
    // own.
    return QString();
}

void frmQuery2::Print_Order_Report(bool preview)
{
    // Checked before the report is looked up. The test is on the stored selection, so an order
    // number merely typed into the box is not enough; the order has to be clicked or opened by
    // Get.
    if (selectedOrder_.isEmpty()) {
        Show_Message(QStringLiteral("No order is selected."), QString(), platform::vbCritical);
        return;
    }
    QStringList parameters;
    const QString report = reportOfMode(parameters);
    runReport(report, parameters, preview);
}

// ---- delivery information and relabelling ---------------------------------------------------

void frmQuery2::cmdDelivery_Click()
{
    // Both actions work on one order of one client, so without either the button does nothing.
    if (vb::Trim(cboClient_->Text()).isEmpty() || vb::Trim(selectedOrder_).isEmpty())
        return;
    if (mode_ == u"SO")
        Show_Delivery_Info();
    else if (mode_ == u"MNGSAPMD")
        Open_Relabel_Line();
}

void frmQuery2::Show_Delivery_Info()
{
    // In this mode the second key is column 1 of the clicked order row. The button's caption,
    // already translated, is passed along as well.
    Show_Delivery_Data(QStringLiteral("QUERY"), cboClient_->Text(), secondKey_, selectedOrder_, cmdDelivery_->Caption());
}

void frmQuery2::Open_Relabel_Line()
{
    if (grdDetail_->Rows() <= 1)
        return;
    // Row 0 is the title row, so with no line chosen the first line is taken: a current row of 0
    // becomes 1.
    const int row = std::max(1, grdDetail_->Row());
    // Column 1 is the line's status; only a waiting line may be relabelled, so any other ends here
    // before a dialog is made.
    if (grdDetail_->TextMatrix(row, 1) != u"WAITING") {
        Show_Message(QStringLiteral("Line already processed"), QString(), platform::vbInformation);
        return;
    }
    QWidget* dialog = framework::newDialog(QStringLiteral("frmSAPRelabel"), cmdDelivery_->Caption());
    if (!dialog)
        return;
    // Fills a box of the dialog by its name, so the names below must match the controls of
    // frmSAPRelabel.
    auto put = [dialog](const char* name, const QString& text) {
        setText(findControl(dialog, QString::fromLatin1(name)), text);
    };
    put("txtClient", cboClient_->Text());
    put("txtMatDoc", selectedOrder_);
    put("txtLineNo", grdDetail_->TextMatrix(row, 0));
    put("txtItemNo", grdDetail_->TextMatrix(row, 2));
    put("txtReqdQty", grdDetail_->TextMatrix(row, 9));
    put("txtSAPMoveCode", grdDetail_->TextMatrix(row, 10));
    // Columns 11 and 13 have no box of their own; they travel as tags on the move code and client
    // boxes, where the dialog can read them.
    controls::setTag(findControl(dialog, QStringLiteral("txtSAPMoveCode")), grdDetail_->TextMatrix(row, 11));
    controls::setTag(findControl(dialog, QStringLiteral("txtClient")), grdDetail_->TextMatrix(row, 13));
    if (auto* modal = qobject_cast<framework::Dialog*>(dialog))
        modal->ShowModal();
    // Unloaded only after the modal call is over, and before the lines are read again.
    framework::asForm(dialog)->Unload();
    // The lines are read afresh so that a line handled in the dialog shows its present status. The
    // order stays selected, but no line is highlighted.
    grdDetail_->setRows(1);
    detailRow_ = 0;
    Load_Grid(*grdDetail_, detailText(QString()));
}

void registerQuery2()
{
    // The registry keeps a function, not a form: each call makes a new screen, with its first
    // activation and mode set-up still to come.
    forms::registerForm(QStringLiteral("frmQuery2"), [] { return new frmQuery2; });
}

} // namespace queries
