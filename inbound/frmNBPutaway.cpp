// The scanned put-away screen: layout, the receipt's header and pallets, a pallet's lines,
// the location confirmation and Clear.

#include "inbound/frmNBPutaway.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace inbound {

namespace {

const QString kPutawayComma = QStringLiteral(", ");

// Every argument of the four call texts below goes through here, so Sql_Value alone decides how a
// typed or scanned value is written into a call. A new argument should take the same path and not
// be joined in raw.
QString putawayLiteral(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// An invalid date gives a blank box. A valid one has a two-digit day and the full month name, such
// as 05 March 2024.
QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd MMMM yyyy")) : QString();
}

} // namespace

frmNBPutaway::frmNBPutaway() : Screen(QStringLiteral("frmNBPutaway"), 11400, 7800)
{
    setCaption(QStringLiteral("Receipt Putaway"));
    // The controls must exist before the events are wired, because connectEvents uses the member
    // pointers that declareControls_ fills.
    declareControls_();
    connectEvents();
}

void frmNBPutaway::declareControls_()
{
    using namespace controls;
    // Positions inside a frame count from that frame's corner, not from the screen's;
    // cmdDate_Click relies on this when it places the calendar.
    declareControls(this, {
        {Kind::Frame, "fraHeader", "", 120, 60, 11160, 1200},
        {Kind::Label, "lblClient", "Client", 120, 285, 1500, 255, "fraHeader"},
        {Kind::ComboBox, "cboClient", "", 1680, 240, 1800, 315, "fraHeader"},
        {Kind::Label, "lblReceiptNo", "Receipt Number", 3660, 285, 1560, 255, "fraHeader"},
        {Kind::ComboBox, "cboReceiptNo", "", 5280, 240, 1920, 315, "fraHeader"},
        {Kind::Label, "lblStatus", "Status", 7380, 285, 1200, 255, "fraHeader"},
        {Kind::TextBox, "txtStatus", "", 8640, 240, 2400, 315, "fraHeader", -1, NoTabStop},
        {Kind::Label, "lblDate", "Receipt Date", 120, 705, 1500, 255, "fraHeader"},
        // The date box holds a long date ("16 December 2026") whole.
        {Kind::TextBox, "txtDate", "", 1680, 660, 2040, 315, "fraHeader", -1, NoTabStop},
        {Kind::CommandButton, "cmdDate", "...", 3720, 660, 300, 315, "fraHeader", -1, NoTabStop},
        {Kind::Label, "lblDocRef", "Document Ref", 4080, 705, 1320, 255, "fraHeader"},
        {Kind::TextBox, "txtDocRef", "", 5400, 660, 1800, 315, "fraHeader", -1, NoTabStop},
        {Kind::Label, "lblWarehouse", "Warehouse", 7380, 705, 1200, 255, "fraHeader"},
        {Kind::TextBox, "txtWarehouse", "", 8640, 660, 2400, 315, "fraHeader", -1, NoTabStop},

        {Kind::FlexGrid, "grdPallet", "", 120, 1380, 11160, 2640},

        {Kind::Frame, "fraDetail", "", 120, 4080, 11160, 720},
        {Kind::Label, "lblPallet", "Pallet Number", 120, 285, 1500, 255, "fraDetail"},
        {Kind::TextBox, "txtPallet", "", 1680, 240, 2400, 315, "fraDetail"},
        {Kind::Label, "lblLocation", "Location", 4380, 285, 1200, 255, "fraDetail"},
        {Kind::TextBox, "txtLocation", "", 5640, 240, 2400, 315, "fraDetail"},

        {Kind::FlexGrid, "Grid", "", 120, 4860, 11160, 2820},
    });
    // Controls are found by the names declared above, so a name changed in the table must be
    // changed here and in cmdDate_Click too.
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboReceiptNo_ = ctl<ComboBox>(this, QStringLiteral("cboReceiptNo"));
    txtStatus_ = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    txtDate_ = ctl<TextBox>(this, QStringLiteral("txtDate"));
    txtDocRef_ = ctl<TextBox>(this, QStringLiteral("txtDocRef"));
    txtWarehouse_ = ctl<TextBox>(this, QStringLiteral("txtWarehouse"));
    txtPallet_ = ctl<TextBox>(this, QStringLiteral("txtPallet"));
    txtLocation_ = ctl<TextBox>(this, QStringLiteral("txtLocation"));
    grdPallet_ = ctl<FlexGrid>(this, QStringLiteral("grdPallet"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    // These four boxes are filled by cmdGet, cmdClear or the date button and are not typed in. The
    // status still matters as input, since two of the read calls send it.
    for (TextBox* box : {txtStatus_, txtDate_, txtDocRef_, txtWarehouse_})
        Set_Control_Locked(box, true, 0);
    cboReceiptNo_->setToolTip(QStringLiteral("Receipt Number"));
    txtStatus_->setToolTip(QStringLiteral("Receipt Status"));
    txtDate_->setToolTip(QStringLiteral("Receipt Date"));
    // In a Qt dialog an auto-default button can be pressed by Enter, the key that the pallet and
    // location boxes act on.
    ctl<CommandButton>(this, QStringLiteral("cmdDate"))->setAutoDefault(false);
}

// Enter drives the scanning cycle: a pallet loads its lines and moves on to the location, and a
// location sends the update and returns to the pallet.
void frmNBPutaway::connectEvents()
{
    using controls::ComboBox;
    using controls::TextBox;
    stock::upperCaseTyping({cboReceiptNo_, txtPallet_, txtLocation_});
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    stock::lookUpOnDropDown(cboClient_, [this] {
        // Text that was not typed since the last lookup is blanked first, so the old client does
        // not narrow the new search. Typed text is kept and passed on as the search value.
        if (!clientTyped_)
            cboClient_->setText(QString());
        clientTyped_ = false;
        QString client = cboClient_->Text();
        Client_Help(cboClient_, client, QStringLiteral("CODE"), nullptr, false);
    });
    stock::lookUpOnDropDown(cboReceiptNo_, [this] { cboReceiptNo_DropDown(); });
    connect(txtPallet_, &TextBox::KeyPress, this, [this](int& key) {
        if (key != 13)
            return;
        // The key arrives by reference, and setting it to 0 swallows the Enter so that the box
        // does not handle it as well.
        key = 0;
        Load_Pallet_Lines();
        // Load_Pallet_Lines returns nothing, so success is read from the grid: one row is just the
        // heading, and more means that lines were found.
        if (Grid_->Rows() > 1)
            Set_Focus(txtLocation_);
        else
            Set_Focus(txtPallet_);
    });
    connect(txtLocation_, &TextBox::KeyPress, this, [this](int& key) {
        if (key != 13)
            return;
        key = 0;
        Update_Putaway_Location();
    });
    connect(grdPallet_, &controls::FlexGrid::Click, this, &frmNBPutaway::grdPallet_Click);
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdDate")), &controls::CommandButton::Click,
            this, &frmNBPutaway::cmdDate_Click);
}

// Clear is not run at load: the status stays empty until the first Get or Clear.
void frmNBPutaway::loadScreen()
{
    Load_Grid_Title(QStringLiteral("NBPUTAWAYLINE"), 2, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("NBPUTAWAYPALLET"), 1, *grdPallet_, nullptr, QString());
    Show_Current_Client(cboClient_);
    // Reset after the current client is shown, so that a client filled in by the screen does not
    // count as typed.
    clientTyped_ = false;
}

// Offers receipts for the client in status DATA ENTRY. Whatever receipt number the box holds
// afterwards is read at once, even if it was there before the list opened.
void frmNBPutaway::cboReceiptNo_DropDown()
{
    Popup_Help_Ex(QStringLiteral("RECEIPT"), cboReceiptNo_,
                  {cboClient_->Text(), cboReceiptNo_->Text(), QStringLiteral("DATA ENTRY")});
    if (!vb::Trim(cboReceiptNo_->Text()).isEmpty())
        cmdGet();
}

// ---- the calls ---------------------------------------------------------------------------

QString frmNBPutaway::receiptReadText() const
{
    // Arguments are positional: client, receipt, then the status now on the screen, which may be
    // empty before the first Get or Clear.
    return QStringLiteral("get_receipt_master ") + putawayLiteral(cboClient_->Text()) + kPutawayComma + putawayLiteral(cboReceiptNo_->Text())
           + kPutawayComma + putawayLiteral(txtStatus_->Text());
}

QString frmNBPutaway::palletsReadText() const
{
    return QStringLiteral("receipt_pallet_get ") + putawayLiteral(cboClient_->Text()) + kPutawayComma + putawayLiteral(cboReceiptNo_->Text());
}

QString frmNBPutaway::linesReadText() const
{
    // The fourth argument is sent blank on purpose of position: the pallet has to stay fifth. It
    // goes out in the short form that the grid shows, without the suffix.
    return QStringLiteral("get_receipt_detail ") + putawayLiteral(cboClient_->Text()) + kPutawayComma + putawayLiteral(cboReceiptNo_->Text())
           + kPutawayComma + putawayLiteral(txtStatus_->Text()) + kPutawayComma + putawayLiteral(QString()) + kPutawayComma + putawayLiteral(txtPallet_->Text());
}

QString frmNBPutaway::putawayText() const
{
    return QStringLiteral("receipt_pallet_location_update ") + putawayLiteral(g_oLogin->User_ID()) + kPutawayComma
           + putawayLiteral(cboClient_->Text()) + kPutawayComma + putawayLiteral(cboReceiptNo_->Text()) + kPutawayComma + putawayLiteral(txtPallet_->Text())
           + kPutawayComma + putawayLiteral(txtLocation_->Text());
}

// Each dimension is divided by 1000 before the product is complete, so 1200 by 1000 by 1500 gives
// 1.2 x 1 x 1.5 = 1.8. The division is in floating point, so sizes below 1000 do not drop to zero.
double frmNBPutaway::lineVolume(QString width, QString depth, QString height)
{
    return To_Double(width) / 1000 * To_Double(depth) / 1000 * To_Double(height) / 1000;
}

// Cuts the last g_nPalletSuffixLen characters off a stored pallet number. With a length of 3,
// AB12345 shows as AB12 and AB as blank. The size test is needed because QString::left returns the
// whole string for a negative count.
QString frmNBPutaway::shownPallet(const QString& stored)
{
    return stored.size() < g_nPalletSuffixLen ? QString() : stored.left(stored.size() - g_nPalletSuffixLen);
}

// ---- Get, pallets and lines ----------------------------------------------------------------

void frmNBPutaway::cmdGet()
{
    if (vb::Trim(cboClient_->Text()).isEmpty())
        return;
    // With no row returned, the header and the pallets stay as they were.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(receiptReadText());
    if (!rs || rs->Eof())
        return;
    const QDateTime date = vb::CDate(rs->Fields(QStringLiteral("receipt_date")));
    txtDate_->setText(dateText(date.date()));
    txtStatus_->setText(rs->Text(QStringLiteral("Status")));
    txtDocRef_->setText(rs->Text(QStringLiteral("receipt_ref_no")));
    txtWarehouse_->setText(rs->Text(QStringLiteral("Warehouse")));
    // The header's recordset is released before the pallets are queried.
    rs.reset();
    Load_Receipt_Pallets();
}

void frmNBPutaway::Load_Receipt_Pallets()
{
    // Emptied down to the heading before any test, so a blank client or receipt never leaves
    // another receipt's pallets on show. The remembered row is reset with it, as it would point at
    // a row that is gone.
    grdPallet_->setRows(1);
    palletRow_ = 0;
    if (vb::Trim(cboClient_->Text()).isEmpty() || vb::Trim(cboReceiptNo_->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(palletsReadText());
    if (!rs || rs->Eof())
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        QString volume = rs->Text(QStringLiteral("Volume"));
        // Cells fill the columns from left to right, so their order must match the grid's titles.
        // The pallet has to stay first because grdPallet_Click reads column 0.
        const QStringList cells{shownPallet(rs->Text(QStringLiteral("pallet_no"))), rs->Text(QStringLiteral("Location")),
                                vb::CStr(To_Double(volume)), rs->Text(QStringLiteral("weight")),
                                rs->Text(QStringLiteral("Status"))};
        grdPallet_->AddItem(cells.join(u'\t'));
    }
    rs.reset();
    grdPallet_->setFixedRows(grdPallet_->Rows() > 1 ? 1 : 0);
}

void frmNBPutaway::Load_Pallet_Lines()
{
    // The old lines go first, since the Enter handler judges the result by the row count. A blank
    // client, receipt or pallet ends here without a message.
    Grid_->setRows(1);
    if (vb::Trim(cboClient_->Text()).isEmpty() || vb::Trim(cboReceiptNo_->Text()).isEmpty()
        || vb::Trim(txtPallet_->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(linesReadText());
    if (rs && !rs->Eof()) {
        for (; !rs->Eof(); rs->MoveNext()) {
            auto f = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
            // Thirteen cells in the order of the grid's titles; the volume is worked out here from
            // the line's three dimensions, not read from a column.
            const QStringList cells{f("Line_No"),  shownPallet(f("pallet_no")),
                                    f("item_no"),  f("UOM"),
                                    f("Qty"),      f("Grade"),
                                    f("Lot_No"),   f("Batch_No"),
                                    vb::CStr(lineVolume(f("Width"), f("Depth"), f("Height"))),
                                    f("weight"),   f("Location"),
                                    f("Status"),   f("Description")};
            Grid_->AddItem(cells.join(u'\t'));
        }
        rs.reset();
        Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
        return;
    }
    // Reached both when the query gives no recordset and when it has no rows. The pallet is
    // blanked so that it can be scanned again.
    Show_Message(QStringLiteral("Please verify. No item details for pallet"), QString(), platform::vbCritical);
    txtPallet_->setText(QString());
}

void frmNBPutaway::grdPallet_Click()
{
    if (grdPallet_->Rows() < 2)
        return;
    // The row chosen last time goes in and the new one is kept for the next click.
    palletRow_ = Grid_Select_Row(palletRow_, *grdPallet_);
    txtPallet_->setText(grdPallet_->TextMatrix(grdPallet_->Row(), 0));
    if (!vb::Trim(txtPallet_->Text()).isEmpty())
        Load_Pallet_Lines();
    Set_Focus(txtLocation_);
}

// Sent as it stands: the server answers every pallet and location, blank ones too.
void frmNBPutaway::Update_Putaway_Location()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(putawayText());
    if (rs && !rs->Eof()) {
        // The status is copied out first, so the recordset can be released before the message is
        // shown.
        const StatusRow status = StatusRow::read(*rs);
        rs.reset();
        Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
    }
    rs.reset();
    // Runs whatever the server answered: both boxes are emptied for the next scan, and the pallets
    // are read again so that the grid shows the locations as now stored.
    txtPallet_->setText(QString());
    txtLocation_->setText(QString());
    Load_Receipt_Pallets();
    Set_Focus(txtPallet_);
}

// The client keeps its value. The DATA ENTRY status set here is also what the next receipt read
// sends.
void frmNBPutaway::cmdClear()
{
    cboReceiptNo_->Clear();
    cboReceiptNo_->setText(QString());
    txtDocRef_->setText(QString());
    txtDate_->setText(dateText(platform::today()));
    txtStatus_->setText(QStringLiteral("DATA ENTRY"));
    grdPallet_->setRows(1);
    Grid_->setRows(1);
    palletRow_ = 0;
    txtPallet_->setText(QString());
    txtLocation_->setText(QString());
}

void frmNBPutaway::cmdDate_Click()
{
    auto* frame = controls::ctl<controls::Frame>(this, QStringLiteral("fraHeader"));
    auto* button = controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdDate"));
    // The button's position is relative to its frame, so the two are added: as laid out, 120 +
    // 3720 = 3840 across and 60 + 660 = 720 down.
    Popup_Date(txtDate_->Text(), txtDate_, {frame->Left() + button->Left(), frame->Top() + button->Top()});
    const QString picked = txtDate_->Text();
    // The picked text is rewritten in the screen's long form, and text that is not a date becomes
    // blank.
    txtDate_->setText(vb::IsDate(picked) ? dateText(vb::CDate(picked).date()) : QString());
}

void registerNBPutawayScreen()
{
    // The factory builds a new screen on each call and hands over a bare pointer, so ownership
    // passes to whoever calls it.
    forms::registerForm(QStringLiteral("frmNBPutaway"), [] { return new frmNBPutaway; });
}

} // namespace inbound
