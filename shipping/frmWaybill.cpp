// The courier waybill screen: its layout, the order read by sales or delivery order, the
// package grid and fields, the carrier's next waybill id, Save and Delete of a package,
// the package-count sequence and the carrier's waybill print.

#include "shipping/frmWaybill.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "shipping/ScreenHelpers.h"
#include "shipping/SqlArgs.h"

namespace shipping {

namespace {

// The same key names the grid's layout in Load_Grid_Title and goes as the first argument of both
// delivery_packing_get calls, so the titles and the rows loaded under them belong together. Change
// it in one place only.
const QString kGridKey = QStringLiteral("DELIVERYCFMPACKING");

// TextArray numbers the cells row by row from zero, so a cell lies at row * Cols + column: in a
// grid of 6 columns, row 2 column 0 is cell 12. Row 0 is the title row.
QString cell(const controls::FlexGrid* grid, int row, int column)
{
    return grid->TextArray(row * grid->Cols() + column);
}

// Letters typed into an order or waybill id box become capitals.
void upperCase(int& KeyAscii)
{
    // Codes below 97 pass unchanged, which covers digits, capitals and Enter (13), so a handler
    // can still test for Enter afterwards. The key is changed in place: 97 (a) becomes 65 (A), and
    // a character without a capital stays as it is.
    if (KeyAscii >= 97 && KeyAscii <= 255)
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

} // namespace

// The controls must be declared before the events are connected, because connectEvents uses the
// pointers that declareControls fetches.
frmWaybill::frmWaybill() : Screen(QStringLiteral("frmWaybill"), 9600, 7320)
{
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    setCaption(QStringLiteral("Waybill Data"));
    declareControls();
    connectEvents();
}

// The text boxes have no member pointers and are looked up by name at each use. The name must
// match the one in the declareControls table exactly; the compiler can't catch a misspelt one.
controls::TextBox* frmWaybill::box(const char* name) const
{
    return controls::ctl<controls::TextBox>(this, QString::fromLatin1(name));
}

void frmWaybill::declareControls()
{
    using namespace controls;
    // A control's position is relative to the frame named in its row, so lblClient and
    // lblPackageCount can both stand at 120, 345. A frame must come before the controls that name
    // it. The three blocks are stacked down the screen: fraPacking starts at 1320 and is 1260
    // high, so it ends at 2580, and the grid follows at 2700.
    controls::declareControls(this, {
        {Kind::Frame, "fraOrder", "", 120, 60, 9360, 1200},
        {Kind::Label, "lblClient", "Client", 120, 345, 900, 255, "fraOrder"},
        {Kind::ComboBox, "cboClient", "", 1080, 300, 1560, 315, "fraOrder"},
        {Kind::Label, "lblSalesOrder", "Sales Order #", 2760, 345, 1260, 255, "fraOrder"},
        {Kind::ComboBox, "cboSalesOrder", "", 4080, 300, 1740, 315, "fraOrder"},
        {Kind::Label, "lblDO", "Delivery Order #", 5940, 345, 1620, 255, "fraOrder"},
        {Kind::ComboBox, "cboDO", "", 7560, 300, 1680, 315, "fraOrder"},
        {Kind::Label, "lblCustomer", "Customer", 120, 765, 900, 255, "fraOrder"},
        {Kind::TextBox, "txtCustomer", "", 1080, 720, 1560, 315, "fraOrder", -1, NoTabStop},
        {Kind::Label, "lblStatus", "Status", 2760, 765, 1260, 255, "fraOrder"},
        {Kind::TextBox, "txtStatus", "", 4080, 720, 1740, 315, "fraOrder", -1, NoTabStop},
        {Kind::Label, "lblCarrier", "Carrier", 5940, 765, 1620, 255, "fraOrder"},
        {Kind::ComboBox, "cboCarrier", "", 7560, 720, 1680, 315, "fraOrder"},

        {Kind::Frame, "fraPacking", "", 120, 1320, 9360, 1260},
        {Kind::Label, "lblPackageCount", "Waybill Count", 120, 345, 1260, 255, "fraPacking"},
        {Kind::TextBox, "txtPackageCount", "", 1440, 300, 900, 315, "fraPacking", -1, AlignCenter},
        {Kind::Label, "lblPackageNo", "Waybill No", 2520, 345, 1080, 255, "fraPacking"},
        {Kind::TextBox, "txtPackageNo", "", 3660, 300, 900, 315, "fraPacking", -1, AlignCenter},
        {Kind::Label, "lblWaybillID", "Waybill ID", 4740, 345, 1020, 255, "fraPacking"},
        {Kind::TextBox, "txtWaybillID", "", 5760, 300, 2100, 315, "fraPacking"},
        {Kind::CommandButton, "cmdWaybillID", "...", 7920, 300, 360, 315, "fraPacking"},
        {Kind::Label, "lblPackageWeight", "Weight", 120, 765, 1260, 255, "fraPacking"},
        {Kind::TextBox, "txtPackageWeight", "", 1440, 720, 900, 315, "fraPacking", -1, AlignRight},
        {Kind::CheckBox, "chkDelete", "Delete Flag", 2520, 720, 1560, 315, "fraPacking"},
        {Kind::CommandButton, "cmdCourierInterface", "Export Data", 7020, 690, 2160, 420, "fraPacking"},

        {Kind::FlexGrid, "grdPacking", "", 120, 2700, 9360, 4440},
    });
    // These pointers are valid only once the table above has created the controls, and each name
    // repeats a name in it.
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboSalesOrder_ = ctl<ComboBox>(this, QStringLiteral("cboSalesOrder"));
    cboDO_ = ctl<ComboBox>(this, QStringLiteral("cboDO"));
    cboCarrier_ = ctl<ComboBox>(this, QStringLiteral("cboCarrier"));
    fraPacking_ = ctl<Frame>(this, QStringLiteral("fraPacking"));
    chkDelete_ = ctl<CheckBox>(this, QStringLiteral("chkDelete"));
    grdPacking_ = ctl<FlexGrid>(this, QStringLiteral("grdPacking"));
    // Customer and status are filled from the order read and are not for typing. The customer
    // shown is sent back with each save and delete, so an edit here would reach the server.
    for (const char* name : {"txtCustomer", "txtStatus"}) {
        Set_Control_Locked(box(name), true, 1);
        box(name)->setMaxLength(20);
    }
    for (const char* name : {"txtPackageNo", "txtWaybillID", "txtPackageWeight"})
        box(name)->setMaxLength(50);
    box("txtPackageNo")->setToolTipText(QStringLiteral("Carti=on Number - auto increment if blank"));
    box("txtWaybillID")->setToolTipText(QStringLiteral("Carton ID"));
    box("txtPackageWeight")->setToolTipText(QStringLiteral("Carton Weight"));
    auto* next = ctl<CommandButton>(this, QStringLiteral("cmdWaybillID"));
    next->setToolTipText(QStringLiteral("Next Waybill IF"));
    // Enter in the boxes of this screen has its own meaning (save, read, print). A button that
    // became the dialog's default could be pressed by that Enter instead.
    next->setAutoDefault(false);
    auto* exportData = ctl<CommandButton>(this, QStringLiteral("cmdCourierInterface"));
    exportData->setToolTipText(QStringLiteral("Generate Label Interface"));
    exportData->setAutoDefault(false);
}

void frmWaybill::loadScreen()
{
    Load_Grid_Title(kGridKey, 0, *grdPacking_, nullptr, QString());
    Show_Current_Client(cboClient_);
    // Showing the current client is not the user's typing.
    clientTyped_ = false;
}

// The base class runs first, so that the focus set here is the one that remains.
void frmWaybill::Form_Activate()
{
    Screen::Form_Activate();
    Set_Focus(cboSalesOrder_);
}

void frmWaybill::Form_KeyUp(int& KeyCode, int Shift)
{
    Q_UNUSED(KeyCode)
    Q_UNUSED(Shift)
}

// These four readers give the box text as it stands, untrimmed. The tests for a blank value trim
// it themselves, while the calls to the server are built from the plain text.
QString frmWaybill::client() const
{
    return cboClient_->Text();
}

QString frmWaybill::salesOrder() const
{
    return cboSalesOrder_->Text();
}

QString frmWaybill::deliveryOrder() const
{
    return cboDO_->Text();
}

QString frmWaybill::carrier() const
{
    return cboCarrier_->Text();
}

// Disabling the frame disables the controls inside it, so without a carrier the count, the waybill
// id, the next-id button and Export Data are out of reach. The next id, the print template and the
// label procedure are all found by carrier. Call this after the carrier box has been filled.
void frmWaybill::enablePacking()
{
    fraPacking_->setEnabled(!vb::Trim(carrier()).isEmpty());
}

// ---- tool bar -------------------------------------------------------------------------

void frmWaybill::cmdClear()
{
    // One row means the title row alone. This must come before Clear_Package_Fields, which works
    // out the package count from the rows: with one row left the count is blank. The client is
    // kept.
    grdPacking_->setRows(1);
    cboSalesOrder_->Clear();
    cboDO_->Clear();
    cboCarrier_->Clear();
    box("txtCustomer")->setText(QString());
    box("txtStatus")->setText(QString());
    Clear_Package_Fields();
    // Brings the box back into the Tab order, which cmdGet takes it out of.
    cboSalesOrder_->setFocusPolicy(Qt::StrongFocus);
    Set_Focus(cboSalesOrder_);
}

// The order is read first because its row supplies the sales order that Load_Packing_Grid sends.
// After an entry by delivery order alone, the sales order box is filled only at that point. With
// both numbers blank the order read is skipped.
void frmWaybill::cmdGet()
{
    if (!vb::Trim(deliveryOrder()).isEmpty() || !vb::Trim(salesOrder()).isEmpty())
        Load_Order();
    Load_Packing_Grid();
    // With an order loaded, Tab no longer stops at the sales order; a mouse click still reaches
    // it. cmdClear undoes this.
    cboSalesOrder_->setFocusPolicy(Qt::ClickFocus);
    Set_Focus(box("txtPackageCount"));
}

void frmWaybill::cmdSave()
{
    Save_Package();
}

void frmWaybill::cmdDelete()
{
    Delete_Package();
}

void frmWaybill::cmdPrint()
{
    Print_Waybill(false);
}

void frmWaybill::cmdPreview()
{
    Print_Waybill(true);
}

// ---- the order and its packages --------------------------------------------------------

QString frmWaybill::orderReadText() const
{
    // The arguments go by position: client, sales order, delivery order. Both order numbers are
    // always sent, a blank one included, so the same call serves a search by either.
    return QStringLiteral("get_do2 ") + QStringList{C(client()), C(salesOrder()), C(deliveryOrder())}.join(QStringLiteral(" , "));
}

void frmWaybill::Load_Order()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(orderReadText());
    // A failed call (no recordset) and an empty result are treated alike: the message is shown and
    // the screen is cleared, so no fields of a former order stay beside an unknown number.
    if (!rs || rs->Eof()) {
        Show_Message(QStringLiteral("Record not found."), QString(), platform::vbCritical);
        cmdClear();
        return;
    }
    // Both numbers are rewritten from the row, so whichever was typed, the other is filled in too.
    // The later calls for packages, save and print depend on this.
    cboSalesOrder_->setText(rs->Text(QStringLiteral("sales_order")));
    cboDO_->setText(rs->Text(QStringLiteral("delivery")));
    box("txtStatus")->setText(rs->Text(QStringLiteral("Status")));
    box("txtCustomer")->setText(rs->Text(QStringLiteral("Customer")));
    Combo_Show_Value(cboCarrier_, rs->Text(QStringLiteral("Carrier")));
    // The values are already in the controls, so the result is released before a message box can
    // wait on the user.
    rs.reset();
    enablePacking();
    // The order stays on the screen in this case. Only the packing frame is closed, until a
    // carrier is picked from its look-up.
    if (vb::Trim(carrier()).isEmpty())
        Show_Message(QStringLiteral("No carrier specified. Waybill generation disabled."), QString(),
                     platform::vbCritical);
}

void frmWaybill::Load_Packing_Grid()
{
    // Three arguments ask for the packages of the whole order; grdPacking_Click calls the same
    // procedure with the package number as a fourth to get one package.
    grdPacking_->setRows(1);
    Load_Grid(*grdPacking_, QStringLiteral("delivery_packing_get ")
                                + QStringList{C(kGridKey), C(client()), C(salesOrder())}.join(QStringLiteral(", ")));
    // The freshly loaded rows carry no highlight, so the remembered row from the old grid must be
    // forgotten. The fields are cleared after the load because the count comes from the new rows.
    boldRow_ = 0;
    Clear_Package_Fields();
}

void frmWaybill::Clear_Package_Fields()
{
    // The title row is not a package: 4 rows give a count of 3, and the title row alone gives a
    // blank count.
    box("txtPackageCount")->setText(grdPacking_->Rows() >= 2 ? QString::number(grdPacking_->Rows() - 1) : QString());
    for (const char* name : {"txtPackageNo", "txtWaybillID"}) {
        box(name)->setText(QString());
        // The tags carry waybill ids between load and save. Left in place, they would send the
        // former package's id as the previous id of the next one.
        box(name)->setTag(QString());
    }
    box("txtPackageWeight")->setText(QString());
}

void frmWaybill::grdPacking_Click()
{
    if (grdPacking_->Rows() < 2)
        return;
    // Row 0 is the title, so with fewer than two rows there is no package to show.
    const int row = grdPacking_->Row();
    Clear_Package_Fields();
    boldRow_ = Grid_Select_Row(boldRow_, *grdPacking_);
    box("txtPackageNo")->setText(cell(grdPacking_, row, 0));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("delivery_packing_get ")
        + QStringList{C(kGridKey), C(client()), C(salesOrder()), C(box("txtPackageNo")->Text())}.join(QStringLiteral(", ")));
    if (!rs || rs->Eof())
        return;
    box("txtWaybillID")->setText(rs->Text(QStringLiteral("package_id")));
    // Two ids are kept out of sight: the tag of the number box holds the waybill id as loaded, and
    // the tag of the id box holds the one before it. cmdWaybillID_Click moves the first into the
    // second, and packageSaveText sends the second.
    box("txtPackageNo")->setTag(rs->Text(QStringLiteral("package_id")));
    box("txtPackageWeight")->setText(rs->Text(QStringLiteral("weight")));
    box("txtWaybillID")->setTag(rs->Text(QStringLiteral("package_id_last")));
    chkDelete_->setValue(Is_Y(rs->Text(QStringLiteral("delete_flag"))) ? 1 : 0);
}

// The loaded id becomes the previous one, however often a new id is drawn before Save.
void frmWaybill::cmdWaybillID_Click()
{
    // Suppose a package is loaded with id A. The first draw sets the tag to A and shows B; a
    // second draw sets the tag to A again and shows C. Save then sends C with A as its previous
    // id, and B is never named. Copying the shown text instead would send B. With a blank id box
    // the tag is left alone.
    if (!vb::Trim(box("txtWaybillID")->Text()).isEmpty())
        box("txtWaybillID")->setTag(box("txtPackageNo")->Tag());
    box("txtWaybillID")->setText(vb::Trim(Get_Next_Waybill_Id(carrier())));
}

// Thirteen arguments by position. The ninth is the previous waybill id from the tag, and the
// eleventh is a fixed empty argument that keeps the delete flag and the carrier in their places.
QString frmWaybill::packageSaveText() const
{
    return QStringLiteral("waybill_update ")
           + QStringList{C(g_oLogin->User_ID()),
                         C(client()),
                         C(salesOrder()),
                         C(deliveryOrder()),
                         C(box("txtCustomer")->Text()),
                         C(box("txtWaybillID")->Text()),
                         N(box("txtPackageNo")->Text()),
                         C(box("txtPackageWeight")->Text()),
                         C(box("txtWaybillID")->Tag()),
                         N(box("txtPackageCount")->Text()),
                         C(QString()),
                         C(Check_To_YN(chkDelete_->Value())),
                         C(carrier())}
                 .join(QStringLiteral(", "));
}

// A refused package stays as typed, so that it can be corrected and saved again.
bool frmWaybill::Save_Package()
{
    if (!Execute_Update(packageSaveText(), true))
        return false;
    // The reload blanks the package fields and recounts, so callers must not expect the saved id
    // or number to be in the boxes afterwards.
    Load_Packing_Grid();
    return true;
}

// The package is named by the waybill id in the box at that moment, the same text the confirmation
// shows, not by the highlighted grid row.
QString frmWaybill::packageDeleteText() const
{
    return QStringLiteral("delivery_packing_delete ")
           + QStringList{C(g_oLogin->User_ID()), C(client()), C(salesOrder()), C(deliveryOrder()),
                         C(box("txtCustomer")->Text()), C(box("txtWaybillID")->Text())}
                 .join(QStringLiteral(", "));
}

// A package goes only once the user confirms.
void frmWaybill::Delete_Package()
{
    const QString id = vb::Trim(box("txtWaybillID")->Text());
    // The second button (No) is the default, so a stray Enter deletes nothing. The id is put in
    // after the translation, so that the text looked up is the same for every package.
    if (platform::ui().msgBox(Translate(QStringLiteral("Delete package %1?")).arg(id),
                              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    Execute_Update(packageDeleteText(), true);
    // The grid is read again whether or not the delete succeeded, so it shows what the server
    // holds.
    Load_Packing_Grid();
}

void frmWaybill::Print_Waybill(bool preview)
{
    // The report's name comes from the waybill_template column of the carrier's entity_master row.
    // A carrier without a template prints nothing and gives no message.
    const QString report = Generic_Get(carrier(), QStringLiteral("waybill_template"), QStringLiteral("entity_master"),
                                       QStringLiteral("entity_code"));
    if (vb::Trim(report).isEmpty())
        return;
    // The report takes these values by position. Right after Save_Package the waybill id box is
    // blank, so the report then receives a blank id.
    runReport(report, {g_oLogin->User_ID(), client(), salesOrder(), deliveryOrder(), box("txtWaybillID")->Text()},
              preview);
}

// ---- keys -----------------------------------------------------------------------------

// Enter on the count of a new order saves the packages, prints the waybill and writes the
// label files; on an order with packages it prints and writes only.
void frmWaybill::txtPackageCount_KeyPress(int& KeyAscii)
{
    QString count = box("txtPackageCount")->Text();
    // This check runs at each key, not just Enter, so a text that does not read as a number above
    // zero is emptied as soon as the next key arrives.
    if (!(To_Double(count) > 0)) {
        box("txtPackageCount")->setText(QString());
        return;
    }
    if (KeyAscii != controls::vbKeyReturn || vb::Trim(salesOrder()).isEmpty())
        return;
    // No package rows means a new order, which must be saved first. A refused save ends the
    // sequence here, so nothing is printed or exported for it. The save reloads the grid, and the
    // label step below walks those rows.
    if (grdPacking_->Rows() <= 1) {
        if (!Save_Package())
            return;
        vb::DoEvents();
    }
    // The support user checks the waybill on screen.
    Print_Waybill(g_oLogin->User_ID().compare(QLatin1String("TORVEKA1"), Qt::CaseInsensitive) == 0);
    vb::DoEvents();
    cmdCourierInterface_Click();
    vb::DoEvents();
    Set_Focus(cboSalesOrder_);
}

void frmWaybill::txtWaybillID_KeyPress(int& KeyAscii)
{
    upperCase(KeyAscii);
    if (KeyAscii != controls::vbKeyReturn)
        return;
    // A refused save leaves the id and its tag in place. After a good one the focus returns to the
    // id box, so ids can be entered one after another.
    if (!Save_Package())
        return;
    box("txtWaybillID")->setText(QString());
    box("txtWaybillID")->setTag(QString());
    Set_Focus(box("txtWaybillID"));
}

void frmWaybill::cboDO_KeyPress(int& KeyAscii)
{
    upperCase(KeyAscii);
    if (KeyAscii == controls::vbKeyReturn)
        cmdGet();
}

void frmWaybill::cboSalesOrder_KeyPress(int& KeyAscii)
{
    upperCase(KeyAscii);
    if (KeyAscii != controls::vbKeyReturn)
        return;
    // cmdClear empties this box too, so the typed number is set aside and put back. As the
    // delivery order is cleared with the rest, the order is then read by the sales order alone.
    const QString typed = salesOrder();
    cmdClear();
    cboSalesOrder_->setText(typed);
    cmdGet();
}

void frmWaybill::connectEvents()
{
    using controls::ComboBox;
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    // The package rows go first, as they belong to the client being replaced. The look-up starts
    // from the box text only if the user has typed one; otherwise it starts blank.
    lookUpFromList(this, cboClient_, [this] {
        grdPacking_->setRows(1);
        if (!clientTyped_)
            cboClient_->setText(QString());
        QString code = cboClient_->Text();
        Client_Help(cboClient_, code, QStringLiteral("CODE"));
    });
    // This and the sales order look-up below use the same list; the third value, DO or SO, tells
    // which kind of number is wanted. The order is read at once if the box holds a number
    // afterwards.
    lookUpFromList(this, cboDO_, [this] {
        Popup_Help_Ex(QStringLiteral("DELIVERY ORDER"), cboDO_,
                      {client(), deliveryOrder(), QStringLiteral("DO"), QStringLiteral("ALL")});
        if (!vb::Trim(deliveryOrder()).isEmpty())
            cmdGet();
    });
    lookUpFromList(this, cboSalesOrder_, [this] {
        Popup_Help_Ex(QStringLiteral("DELIVERY ORDER"), cboSalesOrder_,
                      {client(), salesOrder(), QStringLiteral("SO"), QStringLiteral("ALL")});
        if (vb::Trim(salesOrder()).isEmpty())
            return;
        // The look-up lists the client's sales orders (with their customers) and answers
        // the sales order: the order is read by it, whatever delivery order was shown.
        const QString chosen = salesOrder();
        cboDO_->Clear();
        cboSalesOrder_->setText(chosen);
        cmdGet();
    });
    // This is the way on for an order that came without a carrier: the chosen one opens the
    // packing frame and is sent with the next save.
    lookUpFromList(this, cboCarrier_, [this] {
        Popup_Help_Ex(QStringLiteral("ENTITY"), cboCarrier_,
                      {QString(), QStringLiteral("CARRIER"), g_oLogin->User_Group()});
        enablePacking();
        Set_Focus(box("txtPackageCount"));
    });
    // The key handlers take the key by reference, so the capital they put in its place goes back
    // to the control that raised the event.
    connect(cboDO_, &ComboBox::KeyPress, this, &frmWaybill::cboDO_KeyPress);
    connect(cboSalesOrder_, &ComboBox::KeyPress, this, &frmWaybill::cboSalesOrder_KeyPress);
    connect(box("txtPackageCount"), &controls::TextBox::KeyPress, this, &frmWaybill::txtPackageCount_KeyPress);
    connect(box("txtWaybillID"), &controls::TextBox::KeyPress, this, &frmWaybill::txtWaybillID_KeyPress);
    connect(grdPacking_, &controls::FlexGrid::Click, this, &frmWaybill::grdPacking_Click);
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdWaybillID")),
            &controls::CommandButton::Click, this, &frmWaybill::cmdWaybillID_Click);
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdCourierInterface")),
            &controls::CommandButton::Click, this, &frmWaybill::cmdCourierInterface_Click);
}

// Only the recipe is stored here; a screen is built each time the registry calls it.
void registerWaybillScreen()
{
    forms::registerForm(QStringLiteral("frmWaybill"), [] { return new frmWaybill; });
}

} // namespace shipping
