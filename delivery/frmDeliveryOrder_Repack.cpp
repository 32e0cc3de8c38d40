// The despatch screen's Repacking page and the pallet toggle: picked lines moved onto
// another pallet, picks cancelled by line, by pallet or for the whole order, and whole
// pallets marked on or off the load.

#include "delivery/frmDeliveryOrder.h"

#include "delivery/CallText.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/Limits.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/Screen.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QPointer>
#include <QTimer>

namespace delivery {

using namespace controls;

namespace {

// Puts a numeric field's text into a procedure call by asking Sql_Value for kind "N". The picked
// line's Tag, the quantity and the pallet dimensions go through it, while text arguments go
// through C.
QString N(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

// Reads a box or grid cell as a number. To_Double gets a local copy, so the caller's const text
// stays as it was.
double number(const QString& text)
{
    QString t = text;
    return To_Double(t);
}

int plain(const char* text, int icon)
{
    return platform::ui().msgBox(QString::fromLatin1(text), icon, g_sAppTitle);
}

} // namespace

// Builds the page's controls from a table, then looks each one up by name and keeps the pointers
// that the other methods use. It has to run before connectRepack, which connects signals on those
// pointers.
void frmDeliveryOrder::declareRepack()
{
    // Each row names its parent last, or just before the index and flags. A frame's row stands
    // above the rows placed inside it, so keep that order when adding controls.
    declareControls(this, {
        {Kind::TabStrip, "tabPickedOption", "", 120, 240, 6000, 420, "fraRepack"},
        {Kind::Frame, "fraSourcePallet", "Source Pallet", 120, 5520, 2700, 780, "fraRepack"},
        {Kind::TextBox, "txtSourcePallet", "", 120, 300, 2460, 315, "fraSourcePallet", -1, Locked},
        {Kind::Frame, "fraReconfigure", "", 2940, 5520, 8280, 2340, "fraRepack"},
        {Kind::Label, "lblSelectedItem", "Item", 120, 345, 1680, 255, "fraReconfigure"},
        {Kind::TextBox, "txtSelectedItem", "", 1860, 300, 2100, 315, "fraReconfigure", -1, Locked | NoTabStop},
        {Kind::Label, "lblRepackUOM", "UOM", 4140, 345, 780, 255, "fraReconfigure"},
        {Kind::TextBox, "txtRepackUOM", "", 4920, 300, 1020, 315, "fraReconfigure", -1, Locked | NoTabStop},
        {Kind::Label, "lblRepackQty", "Quantity To Move", 120, 765, 1680, 255, "fraReconfigure"},
        {Kind::ComboBox, "cboRepackQty", "", 1860, 720, 2100, 315, "fraReconfigure"},
        {Kind::Label, "lblDestPallet", "Destination Pallet", 120, 1185, 1680, 255, "fraReconfigure"},
        {Kind::TextBox, "txtDestPallet", "", 1860, 1140, 2100, 315, "fraReconfigure"},
        {Kind::CommandButton, "cmdNewPallet", "New Pallet", 4020, 1140, 1440, 315, "fraReconfigure"},
        {Kind::Label, "lblHeight", "Height", 120, 1665, 700, 255, "fraReconfigure"},
        {Kind::TextBox, "txtHeight", "", 840, 1620, 1000, 315, "fraReconfigure", -1, AlignRight},
        {Kind::Label, "lblDepth", "Depth", 1980, 1665, 700, 255, "fraReconfigure"},
        {Kind::TextBox, "txtDepth", "", 2700, 1620, 1000, 315, "fraReconfigure", -1, AlignRight},
        {Kind::Label, "lblWidth", "Width", 3840, 1665, 700, 255, "fraReconfigure"},
        {Kind::TextBox, "txtWidth", "", 4560, 1620, 1000, 315, "fraReconfigure", -1, AlignRight},
        {Kind::Label, "lblWeight", "Weight", 5700, 1665, 700, 255, "fraReconfigure"},
        {Kind::TextBox, "txtWeight", "", 6420, 1620, 1000, 315, "fraReconfigure", -1, AlignRight},
    });
    // These lookups depend on the names in the table above; a control renamed there has to be
    // renamed here too.
    tabPickedOption = ctl<TabStrip>(this, QStringLiteral("tabPickedOption"));
    fraSourcePallet = ctl<Frame>(this, QStringLiteral("fraSourcePallet"));
    fraReconfigure = ctl<Frame>(this, QStringLiteral("fraReconfigure"));
    txtSourcePallet = ctl<TextBox>(this, QStringLiteral("txtSourcePallet"));
    txtSelectedItem = ctl<TextBox>(this, QStringLiteral("txtSelectedItem"));
    txtRepackUOM = ctl<TextBox>(this, QStringLiteral("txtRepackUOM"));
    cboRepackQty = ctl<ComboBox>(this, QStringLiteral("cboRepackQty"));
    txtDestPallet = ctl<TextBox>(this, QStringLiteral("txtDestPallet"));
    txtHeight = ctl<TextBox>(this, QStringLiteral("txtHeight"));
    txtDepth = ctl<TextBox>(this, QStringLiteral("txtDepth"));
    txtWidth = ctl<TextBox>(this, QStringLiteral("txtWidth"));
    txtWeight = ctl<TextBox>(this, QStringLiteral("txtWeight"));
    txtSelectedItem->setToolTipText(QStringLiteral("Selected Item Code"));
    txtRepackUOM->setToolTipText(QStringLiteral("Item UOM"));
    // cmdCancelSO is not in the table above, so it must already exist on the form when this line
    // looks it up.
    ctl<CommandButton>(this, QStringLiteral("cmdCancelSO"))->setToolTipText(QStringLiteral("Cancel Sales Order by RE-CHECKIN"));
    // In a Qt dialog an auto-default button can be pressed by Enter in another field. Turning that
    // off keeps Enter in the pallet or dimension boxes from fetching a new pallet number.
    ctl<CommandButton>(this, QStringLiteral("cmdNewPallet"))->setAutoDefault(false);
    struct Option {
        const char* key;
        const char* caption;
        const char* tip;
    };
    // The keys are what pickedOption returns and what SaveRepack compares, so a key changed here
    // must be changed there as well. The captions and tips are free text.
    const Option options[] = {{"RECONFIGURE", "Pallet Reconfigure", "Repalletise picks"},
                              {"LINE", "UnPick Line", "Cancel selected line from sales order"},
                              {"PALLET", "UnPick Pallet", "Cancel selected pallet"}};
    // The index is raised before use, so the tabs are numbered 1 to 3. Item(1) below is therefore
    // RECONFIGURE, the option the page starts with.
    int index = 0;
    for (const Option& o : options)
        tabPickedOption->Tabs()
            .Add(++index, QString::fromLatin1(o.key), QString::fromLatin1(o.caption))
            ->setToolTipText(QString::fromLatin1(o.tip));
    tabPickedOption->setSelectedItem(tabPickedOption->Tabs().Item(1));
    fraSourcePallet->raise();
}

void frmDeliveryOrder::connectRepack()
{
    connect(tabPickedOption, &TabStrip::Click, this, [this] { tabPickedOption_Click(); });
    connect(grdSOPicked, &FlexGrid::Click, this, [this] { grdSOPicked_Click(); });
    connect(grdPallet, &FlexGrid::Click, this, [this] { grdPallet_Click(); });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdNewPallet")), &CommandButton::Click, this,
            [this] { cmdNewPallet_Click(); });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdCancelSO")), &CommandButton::Click, this,
            [this] { cmdCancelSO_Click(); });
    connect(cboRepackQty, &ComboBox::GotFocus, this, [this] { cboRepackQty_GotFocus(); });
    connect(cboRepackQty, &ComboBox::LostFocus, this, [this] { cboRepackQty_LostFocus(); });
    // The quantity's list is never filled: its drop-down is the carton dialog.
    connect(cboRepackQty, &ComboBox::DropDown, this, [this] {
        // The list is hidden through a zero timer, once control is back in an event loop. The
        // modal dialog opened by the next call runs such a loop, so the empty list closes while
        // the dialog is showing.
        QTimer::singleShot(0, cboRepackQty, [this] { cboRepackQty->hidePopup(); });
        cboRepackQty_DropDown();
    });
}

// ---- the pallet toggle ------------------------------------------------------------------------

void frmDeliveryOrder::grdPallet_Click()
{
    // One row means the grid holds just its heading, so there is no pallet to toggle.
    if (grdPallet->Rows() < 2)
        return;
    const int row = grdPallet->Row();
    if (row < grdPallet->FixedRows())
        return;
    const QString pallet = grdPallet->TextMatrix(row, 4);
    // The clicked row decides the new flag: "N" becomes "Y", and whatever else the cell holds,
    // blank included, becomes "N".
    const QString flag = vb::Trim(grdPallet->TextMatrix(row, 0)) == u"N" ? QStringLiteral("Y") : QStringLiteral("N");
    // A pallet can fill several rows, and they must agree. If rows of one pallet hold N, Y and N
    // and the first is clicked, all three end as "Y".
    for (int r = grdPallet->FixedRows(); r < grdPallet->Rows(); ++r)
        if (grdPallet->TextMatrix(r, 4) == pallet)
            grdPallet->setTextMatrix(r, 0, flag);
    grdPallet->Refresh();
    // The window is disabled while the flags are sent, so a second click cannot change them
    // halfway through the update.
    Enable_Screen(this, false);
    UpdateDespatchDelivery();
    Enable_Screen(this, true);
}

// ---- options and the picked lines --------------------------------------------------------------

QString frmDeliveryOrder::pickedOption() const
{
    // With no tab selected the key is empty, which matches none of the options, so SaveRepack then
    // does nothing.
    return tabPickedOption->SelectedItem() ? tabPickedOption->SelectedItem()->Key() : QString();
}

// Selects a tab from code and runs the click handler itself, so the frames and the picked lines
// follow the new option just as after a user's click.
void frmDeliveryOrder::selectPickedOption(const QString& key)
{
    tabPickedOption->setSelectedItem(tabPickedOption->Tabs().Item(key));
    tabPickedOption_Click();
}

void frmDeliveryOrder::tabPickedOption_Click()
{
    const QString option = pickedOption();
    // LINE hides both frames because its choice is made by marking rows in the grid, not through
    // the source pallet box.
    fraSourcePallet->setVisible(option == u"RECONFIGURE" || option == u"PALLET");
    fraReconfigure->setVisible(option == u"RECONFIGURE");
    fraSourcePallet->raise();
    // Entries are cleared before the reload so that a pallet chosen under one option is not
    // carried into the next, for example from RECONFIGURE into a cancellation under PALLET.
    ClearRepack();
    LoadPickedLines();
}

void frmDeliveryOrder::grdSOPicked_Click()
{
    if (grdSOPicked->Rows() < 2)
        return;
    const int row = grdSOPicked->Row();
    // Under LINE, bold type is the selection itself: a click turns it on or off for the row,
    // several rows may be marked, and CancelPickedLines later looks for the bold ones. The boxes
    // and m_nPickedRow stay untouched.
    if (pickedOption() == u"LINE") {
        if (row >= grdSOPicked->FixedRows())
            Set_Grid_Row_Bold(*grdSOPicked, row, !grdSOPicked->CellFontBold(row, grdSOPicked->Col()));
        return;
    }
    // The other options work with one current row. The previous row is handed in and the result
    // kept, so that the next click knows which row was selected before.
    m_nPickedRow = Grid_Select_Row(m_nPickedRow, *grdSOPicked);
    if (row < grdSOPicked->FixedRows())
        return;
    txtSourcePallet->setText(grdSOPicked->TextMatrix(row, 4));
    txtSelectedItem->setText(grdSOPicked->TextMatrix(row, 5));
    txtRepackUOM->setText(grdSOPicked->TextMatrix(row, 6));
    // This is the upper limit that cboRepackQty_LostFocus checks the typed quantity against.
    m_dSourceQty = number(grdSOPicked->TextMatrix(row, 7));
    // The Tag carries the picked line's column 13, which the user does not see in the box.
    // RepackPicks sends it to the server as the line to move, and the carton dialog receives it
    // too.
    controls::setTag(txtSourcePallet, grdSOPicked->TextMatrix(row, 13));
}

void frmDeliveryOrder::cmdNewPallet_Click()
{
    const QString pallet = vb::Trim(Get_Next_Pallet_No(client(), m_sCustomer));
    if (pallet.isEmpty())
        return;
    // The box shows the pallet number without its last character; RepackPicks adds g_sPalletSuffix
    // again when it saves. A returned "P0012A" would show as "P0012".
    txtDestPallet->setText(pallet.left(pallet.size() - 1));
}

// ---- the quantity box ----------------------------------------------------------------------------

void frmDeliveryOrder::cboRepackQty_GotFocus()
{
    // The destination has to be known before the quantity, so entering this box without one sends
    // the focus back to txtDestPallet.
    if (!vb::Trim(txtDestPallet->Text()).isEmpty())
        return;
    plain("Please specify Destination Pallet.", platform::vbInformation);
    Set_Focus(txtDestPallet);
}

void frmDeliveryOrder::cboRepackQty_LostFocus()
{
    const QString typed = vb::Trim(cboRepackQty->Text());
    // An empty box is accepted, so the user can leave it without being held there. A quantity
    // above the clicked line's is wiped and the focus returned.
    if (typed.isEmpty() || !framework::Exceeds(number(typed), m_dSourceQty))
        return;
    plain("Quantity to be repacked cannot be greater than Source", platform::vbCritical);
    cboRepackQty->setText(QString());
    Set_Focus(cboRepackQty);
}

void frmDeliveryOrder::cboRepackQty_DropDown()
{
    const QString source = vb::Trim(txtSourcePallet->Text());
    const QString dest = vb::Trim(txtDestPallet->Text());
    // The empty checks come before the comparison, so two blank boxes are reported as a missing
    // source pallet and not as equal pallets.
    if (source.isEmpty()) {
        Show_Message(QStringLiteral("Please specify source pallet."), QString(), platform::vbCritical);
        return;
    }
    if (dest.isEmpty()) {
        Show_Message(QStringLiteral("Please specify destination pallet."), QString(), platform::vbCritical);
        return;
    }
    if (source == dest) {
        Show_Message(QStringLiteral("Source and destination pallet cannot be the same."), QString(),
                     platform::vbCritical);
        return;
    }
    QWidget* dialog = framework::newDialog(QStringLiteral("frmCartonPacking"), QStringLiteral("Carton Sorting"));
    if (!dialog)
        return;
    // The dialog comes from another library: it finds its opener (whose dimension boxes
    // it reads) in the property "frmCaller".
    dialog->setProperty("frmCaller", QVariant::fromValue<QObject*>(this));
    // The dialog is filled by control name, so these names must match the ones it declares. The
    // source pallet's Tag goes along with its text to identify the picked line.
    controls::setText(controls::findControl(dialog, QStringLiteral("txtClient")), client());
    controls::setText(controls::findControl(dialog, QStringLiteral("txtSalesOrder")), txtSalesOrder->Text());
    controls::setText(controls::findControl(dialog, QStringLiteral("txtSourcePallet")), txtSourcePallet->Text());
    controls::setTag(findControl(dialog, QStringLiteral("txtSourcePallet")), controls::tag(txtSourcePallet));
    controls::setText(controls::findControl(dialog, QStringLiteral("txtDestPallet")), txtDestPallet->Text());
    // Process unloads the dialog: it may be gone when the modal display ends.
    QPointer<QWidget> guard(dialog);
    if (auto* modal = qobject_cast<framework::Dialog*>(dialog))
        modal->ShowModal();
    // If the dialog still exists after its display has ended, it is unloaded here; the guard turns
    // null when the dialog has already been deleted.
    if (framework::Form* form = guard ? framework::asForm(guard) : nullptr)
        form->Unload();
    ClearRepack();
    LoadPickedLines();
    // Reading the lines disables the window for a moment, which takes the focus away:
    // it goes to the picked lines, where the next repack starts (the emptied quantity
    // box would ask for a destination pallet as soon as it had it).
    Set_Focus(grdSOPicked);
}

// ---- save and clear -------------------------------------------------------------------------------

void frmDeliveryOrder::SaveRepack()
{
    // Saving depends on the selected tab: move a line, cancel the marked lines, or cancel the
    // whole source pallet. Each routine does its own checks and messages.
    const QString option = pickedOption();
    if (option == u"RECONFIGURE")
        RepackPicks();
    else if (option == u"LINE")
        CancelPickedLines();
    else if (option == u"PALLET")
        CancelPickedPallet();
}

// A line Tag of "0" is what a successful repack leaves: no line chosen.
void frmDeliveryOrder::RepackPicks()
{
    // An empty Tag is what ClearRepack leaves when no line has been clicked since, so it is
    // refused along with "0".
    const QString line = vb::Trim(controls::tag(txtSourcePallet));
    if (line.isEmpty() || line == u"0") {
        plain("Please select line to repack.", platform::vbCritical);
        return;
    }
    if (number(cboRepackQty->Text()) == 0) {
        plain("Please specify quantity to be repacked.", platform::vbCritical);
        return;
    }
    if (vb::Trim(txtDestPallet->Text()).isEmpty()) {
        plain("Please select Destination Pallet #.", platform::vbCritical);
        return;
    }
    vb::DoEvents();
    // The arguments are positional. The destination gets the pallet suffix that the box leaves
    // out, and the user is sent as empty text when nobody is logged in.
    const QString text = call(QStringLiteral("update_despatch_repack"),
                              {C(client()), C(txtSalesOrder->Text()), N(controls::tag(txtSourcePallet)),
                               C(txtDestPallet->Text() + g_sPalletSuffix), N(cboRepackQty->Text()),
                               C(g_oLogin ? g_oLogin->User_ID() : QString()), N(txtHeight->Text()),
                               N(txtDepth->Text()), N(txtWidth->Text()), N(txtWeight->Text())});
    // After a failed update the entries stay in place, so the user can correct them and save
    // again.
    if (!Execute_Update(text))
        return;
    LoadPickedLines();
    // The line is used up, so another must be clicked before the next save. The pallet boxes and
    // dimensions are not cleared here, which lets several lines go to the same destination without
    // retyping.
    controls::setTag(txtSourcePallet, QStringLiteral("0"));
    txtSelectedItem->setText(QString());
    txtRepackUOM->setText(QString());
    cboRepackQty->Clear();
    cboRepackQty->setText(QString());
}

void frmDeliveryOrder::CancelPickedLines()
{
    if (grdSOPicked->Rows() < 2)
        return;
    const QString user = g_oLogin ? g_oLogin->User_ID() : QString();
    // The last column serves twice: its boldness tells whether the row is marked, and its text is
    // the id sent to the server.
    const int last = grdSOPicked->Cols() - 1;
    for (int r = grdSOPicked->FixedRows(); r < grdSOPicked->Rows(); ++r) {
        if (!grdSOPicked->CellFontBold(r, last))
            continue;
        vb::DoEvents();
        // Going through a 64-bit integer keeps the id in plain digits. Formatted straight from a
        // double, 12345678 would become "1.23457e+07".
        const QString id = QString::number(qint64(vb::Val(grdSOPicked->TextMatrix(r, last))));
        Execute_Update(call(QStringLiteral("cancel_despatch_picked_line"),
                            {C(client()), C(grdSOPicked->TextMatrix(r, 3)), C(id), C(user)}));
    }
    // The reload waits until the loop has ended, because reloading inside it would replace the
    // rows and the bold marks still being walked.
    LoadPickedLines();
}

void frmDeliveryOrder::CancelPickedPallet()
{
    if (vb::Trim(txtSalesOrder->Text()).isEmpty()) {
        plain("Please select Sales Order", platform::vbCritical);
        return;
    }
    if (vb::Trim(txtSourcePallet->Text()).isEmpty()) {
        plain("Please select pallet to cancel.", platform::vbCritical);
        return;
    }
    // The second button, No, is the default, so pressing Enter by reflex does not cancel the
    // pallet.
    if (platform::ui().msgBox(QStringLiteral("Confirm cancellation of pallet?"),
                              platform::vbYesNo | platform::vbDefaultButton2 | platform::vbQuestion, g_sAppTitle)
        != platform::vbYes)
        return;
    vb::DoEvents();
    // The box holds the pallet without its suffix, so the suffix is added for the server. The
    // picked lines are read again when the update succeeds; after a failure the grid and boxes
    // stay as they were.
    if (Execute_Update(call(QStringLiteral("cancel_despatch_soline"),
                            {C(client()), C(txtSalesOrder->Text()), C(txtSourcePallet->Text() + g_sPalletSuffix),
                             C(g_oLogin ? g_oLogin->User_ID() : QString())})))
        LoadPickedLines();
}

// Cancels the picks of the entire order, whichever tab is selected. It needs no pallet or line,
// just the sales order, and reads the lines again whatever the update returned.
void frmDeliveryOrder::cmdCancelSO_Click()
{
    if (vb::Trim(txtSalesOrder->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please select Sales Order"), QString(), platform::vbCritical);
        return;
    }
    if (platform::ui().msgBox(QStringLiteral("Confirm cancellation of all picks of sales order?"),
                              platform::vbYesNo | platform::vbDefaultButton2 | platform::vbQuestion, g_sAppTitle)
        != platform::vbYes)
        return;
    vb::DoEvents();
    Execute_Update(call(QStringLiteral("cancel_despatch_so"), {C(client()), C(txtSalesOrder->Text()),
                                                                C(g_oLogin ? g_oLogin->User_ID() : QString())}));
    LoadPickedLines();
}

// Returns the page to "nothing chosen". The Tags are emptied with the texts because the source
// pallet's Tag is what RepackPicks takes as the chosen line; a leftover one would still pass its
// check.
void frmDeliveryOrder::ClearRepack()
{
    for (TextBox* box : {txtSourcePallet, txtDestPallet, txtSelectedItem, txtRepackUOM, txtHeight, txtDepth, txtWidth,
                         txtWeight}) {
        controls::setTag(box, QString());
        box->setText(QString());
    }
    // Clear is followed by an explicit empty text, so that a typed quantity goes as well as the
    // list.
    cboRepackQty->Clear();
    cboRepackQty->setText(QString());
}

} // namespace delivery
