/*
 * Copies one sales order to chosen customers of a group and then releases the copies, with the
 * rows of grdCustomer as the working state. Picking a group fills one row per customer; a click on
 * a row sets its multiplier or, once it has an order, shows that order's lines. Create writes the
 * new order's number, type and status into the row, and Release works from those same cells, so
 * Create has to come first. The server is reached by procedure calls whose sqlstatus of 0 means
 * success. The lower grid corrects quantities of one duplicate at a time through m_oSODetail.
 */
#include "sales_orders/frmSODuplicate.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DataGrid.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "sales_orders/dgSODetailClass.h"

#include <QVBoxLayout>

namespace sales_orders {

namespace {

// Columns of the customer grid.
enum { colMultiplier, colCustomer, colOrderNo, colOrderType, colStatus, colName, colStreet, colBuilding, colCountry,
       // One past the last column, so 9 here: the number of cells a row holds. Form_Load sizes the
       // grid by it and removeRowsNotDuplicated moves whole rows by it, so a new column has to
       // stand before it.
       colCount };

// These words are written into the status column and read back by Release, so the cell itself
// remembers how far a row has come. Several words are joined by a slash, as in Released/FAILED
// Pick Gen, and none of them may contain a slash itself.
const QString kReleased = QStringLiteral("Released");
const QString kReleaseFailed = QStringLiteral("FAILED Release");
const QString kPickGenerated = QStringLiteral("Pick Generated");
const QString kPickFailed = QStringLiteral("FAILED Pick Gen");
// A duplicate whose lines were not copied: it is not released from here.
const QString kCopyFailed = QStringLiteral("FAILED Line Copy");

// Character arguments of the procedure calls go through here. Numbers use Sql_Value with N
// instead, and a null argument is written as the bare word.
QString dupText(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

void dupErrorBox(const QString& text)
{
    platform::ui().msgBox(text, platform::vbCritical, g_sAppTitle);
}

// The status row of a call; nullopt (after saying so) when the server answered no row.
std::optional<StatusRow> dupStatus(const QString& call, const QString& failure)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    // A missing recordset and an empty one end in the same failure text. A row with a nonzero
    // sqlstatus is still returned: the caller has to test it and show the server's message.
    if (!rs || rs->Eof()) {
        dupErrorBox(failure);
        return std::nullopt;
    }
    StatusRow status = StatusRow::read(*rs);
    rs->Close();
    return status;
}

} // namespace

frmSODuplicate::frmSODuplicate()
    : OrderToolDialog(QStringLiteral("frmSODuplicate"), QStringLiteral("Sales Order Duplication"), 13200, 8520)
{
    using namespace controls;
    // An entry gives kind, name, caption, left, top, width and height, then optionally the parent
    // frame, index, flags and style. Positions count from the parent, so the grid at 120, 300 lies
    // inside fraDuplicate.
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 1500, 255},
        {Kind::TextBox, "txtClient", "", 1680, 120, 1800, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblCustomer", "Source Customer", 3720, 165, 1920, 255},
        {Kind::TextBox, "txtCustomer", "", 5700, 120, 1800, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblOrderNo", "Source Sales Order", 7740, 165, 2160, 255},
        {Kind::TextBox, "txtOrderNo", "", 9960, 120, 2040, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblCustomerGroup", "Customer Group", 120, 585, 1500, 255},
        {Kind::ComboBox, "cboCustomerGroup", "", 1680, 540, 3000, 315, QString(), -1, 0, 2},
        {Kind::Label, "lblMultiplier", "Multiplier", 5700, 585, 1020, 255},
        {Kind::TextBox, "txtMultiplier", "1", 6780, 540, 720, 315, QString(), -1, AlignRight},
        {Kind::Frame, "fraDuplicate", "Select Customers to Duplicate Order To", 120, 960, 12960, 6900},
        {Kind::FlexGrid, "grdCustomer", "", 120, 300, 12720, 2760, "fraDuplicate"},
        {Kind::PictureBox, "picSODetail", "", 120, 3120, 12720, 2760, "fraDuplicate", -1, NoBorder},
        {Kind::CommandButton, "cmdCreateDupOrder", "Create", 120, 6000, 1320, 420, "fraDuplicate"},
        {Kind::CommandButton, "cmdReleaseDupOrder", "Release", 1560, 6000, 1320, 420, "fraDuplicate"},
        {Kind::Label, "lblDuplicationNote", "", 3120, 5940, 9720, 840, "fraDuplicate", -1, WordWrap},
        {Kind::CommandButton, "cmdOK", "Done", 11760, 7980, 1320, 420},
    });
    // The members are found by the names declared above, so a name changed in the table must be
    // changed here too, and these look-ups must follow declareControls.
    txtClient = ctl<TextBox>(this, "txtClient");
    txtCustomer = ctl<TextBox>(this, "txtCustomer");
    txtOrderNo = ctl<TextBox>(this, "txtOrderNo");
    txtMultiplier = ctl<TextBox>(this, "txtMultiplier");
    cboCustomerGroup = ctl<ComboBox>(this, "cboCustomerGroup");
    fraDuplicate = ctl<Frame>(this, "fraDuplicate");
    grdCustomer = ctl<FlexGrid>(this, "grdCustomer");
    cmdCreateDupOrder = ctl<CommandButton>(this, "cmdCreateDupOrder");
    cmdReleaseDupOrder = ctl<CommandButton>(this, "cmdReleaseDupOrder");
    lblDuplicationNote = ctl<Label>(this, "lblDuplicationNote");
    cmdOK = ctl<CommandButton>(this, "cmdOK");
    // The line grid fills its place in the frame and follows it when the dialog scales.
    auto* place = ctl<PictureBox>(this, "picSODetail");
    auto* fill = new QVBoxLayout(place);
    fill->setContentsMargins(0, 0, 0, 0);
    dgSODetail = new DataGrid(place);
    dgSODetail->setObjectName(QStringLiteral("dgSODetail"));
    fill->addWidget(dgSODetail);
    // Qt may otherwise let Enter press one of these buttons, and Enter in the multiplier box could
    // then start Create.
    for (CommandButton* b : {cmdCreateDupOrder, cmdReleaseDupOrder, cmdOK})
        b->setAutoDefault(false);

    connect(cboCustomerGroup, &ComboBox::Click, this, &frmSODuplicate::cboCustomerGroup_Click);
    connect(grdCustomer, &FlexGrid::Click, this, &frmSODuplicate::grdCustomer_Click);
    connect(txtMultiplier, &TextBox::Validate, this, &frmSODuplicate::txtMultiplier_Validate);
    connect(dgSODetail, &DataGrid::BeforeColEdit, this, &frmSODuplicate::dgSODetail_BeforeColEdit);
    connect(dgSODetail, &DataGrid::AfterColEdit, this, &frmSODuplicate::dgSODetail_AfterColEdit);
    connect(cmdCreateDupOrder, &CommandButton::Click, this, &frmSODuplicate::cmdCreateDupOrder_Click);
    connect(cmdReleaseDupOrder, &CommandButton::Click, this, &frmSODuplicate::cmdReleaseDupOrder_Click);
    // Nothing waits to be saved when the dialog closes: Create, Release and the quantity edits
    // call the server as they happen.
    connect(cmdOK, &CommandButton::Click, this, [this] { Unload(); });
}

frmSODuplicate::~frmSODuplicate() = default;

void frmSODuplicate::Form_Load()
{
    OrderToolDialog::Form_Load();
    // showLines and the edit handlers use m_oSODetail directly, so it has to exist before the user
    // can click a row.
    m_oSODetail = new dgSODetailClass(this);
    dgSODetail->setDataSource(m_oSODetail);
    Load_Grid_Title(QStringLiteral("SODUPLICATE"), 3, *grdCustomer, nullptr, QString());
    // A layout with fewer columns still leaves room for every value a row holds.
    if (grdCustomer->Cols() < colCount)
        grdCustomer->setCols(colCount);
    // The note users know, word for word: its "source order" is the order on the entry
    // screen, which the duplicates no longer follow once created.
    lblDuplicationNote->setCaption(Translate(
        QStringLiteral("The feature enable user to copy the details of the ")
        + QStringLiteral("displayed sales order to the selected customers listed  ")
        + QStringLiteral("in the grid. Subsequent amendment made to the original source ")
        + QStringLiteral("order will NOT be be reflected in the duplicated orders.")));
}

// The groups depend on the client, which the opener writes into txtClient once the dialog has been
// built. They are therefore loaded on activation, and a blank client leaves the combo as it is.
void frmSODuplicate::Form_Activate()
{
    OrderToolDialog::Form_Activate();
    if (!vb::Trim(txtClient->Text()).isEmpty())
        Load_Customer_Group_Combo(cboCustomerGroup, txtClient->Text());
}

// The result is a float, and grdCustomer_Click brings the box's number to float before comparing.
// 0.1 in both places is then equal, whereas 0.1 as a float against 0.1 as a double would not be.
float frmSODuplicate::multiplierOf(int row) const
{
    QString text = grdCustomer->TextMatrix(row, colMultiplier);
    return float(To_Double(text));
}

void frmSODuplicate::setFixedTitle()
{
    // The title row is fixed while a customer row stands below it: three rows give one fixed row,
    // the title alone gives none. Call this after the number of rows has changed.
    grdCustomer->setFixedRows(grdCustomer->Rows() > 1 ? 1 : 0);
}

// ---- the customers of a group -----------------------------------------------------------

void frmSODuplicate::cboCustomerGroup_Click()
{
    // Row 0 is the title, so one row means an empty list. The remembered row goes back to 0,
    // meaning none shown, because its number would now point at another customer.
    grdCustomer->setRows(1);
    m_nShownRow = 0;
    QStringList args{dupText(txtClient->Text()), dupText(txtCustomer->Text())};
    // The group is an optional third argument: with a blank combo it is left out of the call, not
    // sent as an empty text.
    if (!vb::Trim(cboCustomerGroup->Text()).isEmpty())
        args << dupText(cboCustomerGroup->Text());
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(QStringLiteral("get_group_customer"), args))) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const int row = grdCustomer->Rows();
            grdCustomer->setRows(row + 1);
            // Customers start with the box's multiplier, so with 1 in the box the whole list is
            // due for a duplicate. To leave one out, type 0 in the box and click that customer's
            // row.
            grdCustomer->setTextMatrix(row, colMultiplier, txtMultiplier->Text());
            grdCustomer->setTextMatrix(row, colCustomer, rs->Text(QStringLiteral("Customer")));
            grdCustomer->setTextMatrix(row, colName, rs->Text(QStringLiteral("customer_name")));
            grdCustomer->setTextMatrix(row, colStreet, rs->Text(QStringLiteral("Street")));
            grdCustomer->setTextMatrix(row, colBuilding, rs->Text(QStringLiteral("Building")));
            grdCustomer->setTextMatrix(row, colCountry,
                                       rs->Text(QStringLiteral("Country")) + QStringLiteral("  ")
                                           + rs->Text(QStringLiteral("post_code")));
        }
        rs->Close();
    }
    setFixedTitle();
}

void frmSODuplicate::txtMultiplier_Validate(bool&)
{
    if (!vb::IsNumeric(txtMultiplier->Text()))
        Show_Message(QStringLiteral("Value must be numeric!"), QString(), platform::vbCritical);
}

// A row not yet duplicated takes the box's multiplier (bold when it is above 0); a
// duplicated row shows its order's lines.
void frmSODuplicate::grdCustomer_Click()
{
    const int row = grdCustomer->Row();
    if (row < 1 || row >= grdCustomer->Rows())
        return;
    if (vb::Trim(grdCustomer->TextMatrix(row, colOrderNo)).isEmpty()) {
        QString box = txtMultiplier->Text();
        // With 2 in the box and 1 in the row, the first click writes 2 and makes the row bold, and
        // the second finds them equal and changes nothing. The blank test comes first so that an
        // empty cell is filled whatever number it converts to.
        if (!vb::Trim(grdCustomer->TextMatrix(row, colMultiplier)).isEmpty()
            && multiplierOf(row) == float(To_Double(box)))
            return;
        grdCustomer->setTextMatrix(row, colMultiplier, txtMultiplier->Text());
        Set_Grid_Row_Bold(*grdCustomer, row, multiplierOf(row) > 0);
        return;
    }
    showLines(row);
}

void frmSODuplicate::showLines(int row)
{
    const QString order = grdCustomer->TextMatrix(row, colOrderNo);
    // The grid's caption doubles as the memory of which order is shown, so clicking the same row
    // again costs no call.
    if (order == dgSODetail->Caption())
        return;
    dgSODetail->setCaption(order);
    m_oSODetail->ClearRecords();
    const QString customer = grdCustomer->TextMatrix(row, colCustomer);
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
            QStringLiteral("get_sales_details"), {dupText(txtClient->Text()), dupText(customer), dupText(order), dupText(QString()),
                                                  dupText(QStringLiteral("SOENT01"))}))) {
        for (; !rs->Eof(); rs->MoveNext())
            m_oSODetail->Add(long(vb::Val(rs->Text(QStringLiteral("Line_No")))), rs->Text(QStringLiteral("item_no")),
                             float(vb::Val(rs->Text(QStringLiteral("Qty")))), rs->Text(QStringLiteral("UOM")),
                             rs->Text(QStringLiteral("Description")));
        rs->Close();
    }
    // The quantity update takes its client, customer and order from here and not from the row
    // selected in the upper grid, so these three must change together with the records.
    m_oSODetail->setClient(txtClient->Text());
    m_oSODetail->setCustomer(customer);
    m_oSODetail->setOrder_No(order);
    dgSODetail->setDataSource(m_oSODetail);
    dgSODetail->setColumnWidthTwips(dgSODetailClass::ITEM_DESCRIPTION, 8000);
    // Bold moves from the row shown before to this one. The range test covers 0, meaning none, and
    // a list that has become shorter since.
    if (m_nShownRow > 0 && m_nShownRow < grdCustomer->Rows())
        Set_Grid_Row_Bold(*grdCustomer, m_nShownRow, false);
    m_nShownRow = row;
    Set_Grid_Row_Bold(*grdCustomer, row, true);
}

// ---- correcting a line's quantity -------------------------------------------------------

void frmSODuplicate::dgSODetail_BeforeColEdit(int colIndex, bool& cancel)
{
    const int record = dgSODetail->Row();
    const QString text = m_oSODetail->field(record, dgSODetailClass::Field(colIndex));
    if (colIndex != dgSODetailClass::QTY && !text.isEmpty()) {
        cancel = true;
        return;
    }
    // AfterColEdit compares the typed text with this copy and restores the cell from it, so it has
    // to be taken before the edit begins.
    m_sCellBeforeEdit = text;
}

// A changed quantity goes to the server; a text that is no number, or a quantity the
// server refuses, puts the cell back as it was.
void frmSODuplicate::dgSODetail_AfterColEdit(int colIndex)
{
    if (colIndex != dgSODetailClass::QTY)
        return;
    const int record = dgSODetail->Row();
    // Line_No() takes no row number, so the edited record must be made the current one before the
    // call is put together; otherwise the update could name another line.
    m_oSODetail->setCurrent(record);
    const QString typed = m_oSODetail->field(record, dgSODetailClass::QTY);
    if (typed == m_sCellBeforeEdit)
        return;
    if (!vb::IsNumeric(typed)) {
        m_oSODetail->restore(record, dgSODetailClass::QTY, m_sCellBeforeEdit);
        Show_Message(QStringLiteral("Value must be numeric!"), QString(), platform::vbCritical);
        return;
    }
    const std::optional<StatusRow> status = dupStatus(
        Procedure_Call(QStringLiteral("sales_details_line_update"),
                       {dupText(m_oSODetail->Client()), dupText(m_oSODetail->Customer()), dupText(m_oSODetail->Order_No()),
                        dupText(m_oSODetail->Line_No()), Sql_Value(typed, QStringLiteral("N")), dupText(g_oLogin->User_ID())}),
        QStringLiteral("The quantity was not updated."));
    // Success leaves the typed quantity in the cell. Below this point the old text goes back
    // first; without a status dupStatus has already told the user, so a second message appears
    // just for a refusal by the server.
    if (status && status->sqlstatus == 0)
        return;
    m_oSODetail->restore(record, dgSODetailClass::QTY, m_sCellBeforeEdit);
    if (status)
        Show_Message(status->sqlmsg, status->sqlmsg2, platform::vbCritical);
}

// ---- Create ---------------------------------------------------------------------------

void frmSODuplicate::cmdCreateDupOrder_Click()
{
    if (grdCustomer->Rows() <= 1) {
        dupErrorBox(QStringLiteral("No customers have been selected!"));
        return;
    }
    if (platform::ui().msgBox(QStringLiteral("Are you sure you want to create the duplicate sales orders now?")
                                  + QStringLiteral("\n")
                                  + QStringLiteral("(Process cannot be interrupted until ALL duplicate orders are created)"),
                              platform::vbYesNoCancel | platform::vbQuestion | platform::vbDefaultButton2,
                              QStringLiteral("Duplicate Multiple Sales Orders"))
        != platform::vbYes)
        return;
    int created = 0;
    for (int row = 1; row < grdCustomer->Rows(); ++row) {
        const float multiplier = multiplierOf(row);
        const QString target = grdCustomer->TextMatrix(row, colCustomer);
        // A row that already has an order number is passed over, so pressing Create again tries
        // just the rows whose order could not be made. Writing the test as not above 0 also turns
        // away a value that is not a number.
        if (!(multiplier > 0) || !vb::Trim(grdCustomer->TextMatrix(row, colOrderNo)).isEmpty())
            continue;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
            QStringLiteral("duplicate_sales_order"), {dupText(txtClient->Text()), dupText(txtCustomer->Text()),
                                                      dupText(txtOrderNo->Text()), dupText(target), dupText(g_oLogin->User_ID())}));
        if (!rs || rs->Eof()) {
            dupErrorBox(QStringLiteral("The order was not duplicated for customer %1.").arg(target));
            continue;
        }
        const StatusRow made = StatusRow::read(*rs);
        if (made.sqlstatus != 0) {
            dupErrorBox(made.sqlmsg);
            continue;
        }
        // The order now exists on the server. Its number goes into the row before the lines are
        // copied, so a failed copy still shows which order was made and a second Create does not
        // make another.
        const QString order = rs->Text(QStringLiteral("Order_No"));
        grdCustomer->setTextMatrix(row, colOrderNo, order);
        grdCustomer->setTextMatrix(row, colOrderType, rs->Text(QStringLiteral("ORDER_TYPE")));
        grdCustomer->setTextMatrix(row, colStatus, rs->Text(QStringLiteral("Order_Status")));
        rs->Close();
        // Header and lines are two separate calls. This one names the source order and the new one
        // and carries the row's multiplier, sent as a number, for the quantities.
        const std::optional<StatusRow> copied = dupStatus(
            Procedure_Call(QStringLiteral("copy_so_detail2"),
                           {dupText(txtClient->Text()), dupText(txtCustomer->Text()), dupText(txtOrderNo->Text()), dupText(target), dupText(order),
                            dupText(g_oLogin->User_ID()), Sql_Value(double(multiplier), QStringLiteral("N")),
                            dupText(QStringLiteral("Y"))}),
            QStringLiteral("The lines of order %1 were not copied.").arg(order));
        if (!copied || copied->sqlstatus != 0) {
            if (copied)
                Show_Message(copied->sqlmsg, copied->sqlmsg2, platform::vbCritical);
            // The mark replaces the status the server gave. Release looks for it and passes the
            // row over.
            grdCustomer->setTextMatrix(row, colStatus, kCopyFailed);
            continue;
        }
        ++created;
    }
    removeRowsNotDuplicated();
    // From here on bold marks the row whose lines are shown, no longer the rows that carry a
    // multiplier.
    if (created > 0)
        for (int row = 1; row < grdCustomer->Rows(); ++row)
            Set_Grid_Row_Bold(*grdCustomer, row, false);
    m_nShownRow = 0;
}

// Customers with a multiplier of 0 or less leave the grid; the others keep their order.
void frmSODuplicate::removeRowsNotDuplicated()
{
    // kept is the next free row below the title. With multipliers 1, 0 and 3 in rows 1 to 3, row 3
    // is copied to row 2 and kept ends at 3: the title and two customers. Copying in place works
    // because kept never runs ahead of row. A row whose order could not be made stays, since its
    // multiplier is above 0.
    int kept = 1;
    for (int row = 1; row < grdCustomer->Rows(); ++row) {
        if (!(multiplierOf(row) > 0))
            continue;
        if (kept != row)
            for (int col = 0; col < colCount; ++col)
                grdCustomer->setTextMatrix(kept, col, grdCustomer->TextMatrix(row, col));
        ++kept;
    }
    grdCustomer->setRows(kept);
    setFixedTitle();
}

// ---- Release --------------------------------------------------------------------------

void frmSODuplicate::cmdReleaseDupOrder_Click()
{
    // Asked once for the whole run. Any answer but Yes still releases the orders, without picks.
    const bool picks = platform::ui().msgBox(Translate(QStringLiteral("Generate Pick Tasks at the same time?")),
                                             platform::vbYesNo, g_sAppTitle)
                       == platform::vbYes;
    const QString user = g_oLogin->User_ID();
    for (int row = 1; row < grdCustomer->Rows(); ++row) {
        const QString order = vb::Trim(grdCustomer->TextMatrix(row, colOrderNo));
        if (!(multiplierOf(row) > 0) || order.isEmpty())
            continue;
        const QString customer = grdCustomer->TextMatrix(row, colCustomer);
        // Released/FAILED Pick Gen gives Released as its first word, so a second run skips the
        // release and goes straight to the picks. An empty status still splits into one empty
        // word, so first() has something to return.
        const QStringList words = grdCustomer->TextMatrix(row, colStatus).split(u'/');
        // A duplicate without its lines stays as it is: releasing it would send an empty
        // order to the warehouse.
        if (words.first() == kCopyFailed)
            continue;
        const QStringList keys{dupText(txtClient->Text()), dupText(customer), dupText(order)};
        if (words.first() != kReleased) {
            const std::optional<StatusRow> released =
                dupStatus(Procedure_Call(QStringLiteral("release_sales_order"),
                                        keys + QStringList{QStringLiteral("null"), dupText(user)}),
                         QStringLiteral("Sales order %1 was not released.").arg(order));
            if (released && released->sqlstatus == 0) {
                // This overwrites an earlier FAILED Release. The print job is queued on this path
                // alone, so a later run for the picks does not print the order again.
                grdCustomer->setTextMatrix(row, colStatus, kReleased);
                Queue_Print_Job(Get_System_Report_Template(QStringLiteral("SYSRPT - SALES ORDER")),
                                txtClient->Text(), order, QString(), QString(), QString(), QString(), QString(),
                                QString());
            } else {
                if (released)
                    dupErrorBox(released->sqlmsg);
                grdCustomer->setTextMatrix(row, colStatus, kReleaseFailed);
            }
        }
        // Picks only for a released order; the last word says how the last pick went.
        const QString now = grdCustomer->TextMatrix(row, colStatus);
        // The status is read again because the release above may just have changed it. Released
        // alone goes on to the picks; FAILED Release and Released/Pick Generated do not.
        if (!picks || now.section(u'/', 0, 0) != kReleased || now.section(u'/', -1) == kPickGenerated)
            continue;
        const std::optional<StatusRow> picked =
            dupStatus(Procedure_Call(QStringLiteral("manual_pick_sales_order"),
                                    keys + QStringList{QStringLiteral("null"), dupText(QString()), dupText(user)}),
                     QStringLiteral("The picks of sales order %1 were not generated.").arg(order));
        const bool ok = picked && picked->sqlstatus == 0;
        if (picked && !ok)
            dupErrorBox(picked->sqlmsg);
        // The outcome is added at the end, so a failed pick followed by a good one reads
        // Released/FAILED Pick Gen/Pick Generated. Released must stay the first word for the tests
        // above.
        grdCustomer->setTextMatrix(row, colStatus, now + QStringLiteral("/") + (ok ? kPickGenerated : kPickFailed));
    }
}

void registerSODuplicate()
{
    forms::registerForm(QStringLiteral("frmSODuplicate"), [] { return new frmSODuplicate; });
}

} // namespace sales_orders
