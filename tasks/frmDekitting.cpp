/*
 * Drives one entry form whose real work is done by stored procedures. The client feeds both the
 * order and the set look-ups; picking an order fills the boxes and the component grid from the
 * server, while leaving the quantity box reloads the set's bill of materials and multiplies it out
 * on screen. The status text is shared state: it decides whether a set may still be chosen.
 * Processing sends the boxes, not the grid, and writes the answered order number and status back.
 */
#include "tasks/frmDekitting.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <cmath>

using namespace controls;

namespace {

// cmdClear writes this status and cboSetcode_DropDown compares against it exactly, so a set can be
// looked up only while the box holds it. An order loaded with another status blocks that look-up.
const QString kDataEntry = QStringLiteral("DATA ENTRY");

QString dekitText(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

double dekitNumber(QString text)
{
    return To_Double(text);
}

} // namespace

frmDekitting::frmDekitting() : Screen(QStringLiteral("frmDekitting"), 9480, 6360)
{
    setCaption(QStringLiteral("Dekitting Entry"));
    setupPosition_ = QStringLiteral("CENTRE");
    const QString head = QStringLiteral("fraClient");
    const QString set = QStringLiteral("fraSetcode");
    declareControls(this, {
        {Kind::Frame, head, "", 120, 60, 9240, 1260},
        {Kind::Label, "lblClient", "Client", 120, 270, 1200, 255, head},
        {Kind::ComboBox, "cboClient", "", 1380, 240, 2400, 315, head},
        {Kind::Label, "lblOrderNo", "Order No", 4200, 270, 1200, 255, head},
        {Kind::ComboBox, "cboOrderNo", "", 5460, 240, 2400, 315, head},
        {Kind::Label, "lblDate", "Date", 120, 750, 1200, 255, head},
        {Kind::DTPicker, "dtpDate", "", 1380, 720, 1800, 315, head},
        {Kind::Label, "lblStatus", "Status", 4200, 750, 1200, 255, head},
        {Kind::TextBox, "txtStatus", "", 5460, 720, 2400, 315, head, -1, Locked | NoTabStop},
        {Kind::Frame, set, "", 120, 1380, 9240, 4860},
        {Kind::Label, "lblSetcode", "Setcode", 120, 270, 1200, 255, set},
        {Kind::ComboBox, "cboSetcode", "", 1380, 240, 2400, 315, set},
        {Kind::Label, "lblSetDesc", "Description", 4200, 270, 1200, 255, set},
        {Kind::TextBox, "txtSetCode", "", 5460, 240, 3660, 315, set, -1, Locked | NoTabStop},
        {Kind::Label, "lblQty", "Quantity", 120, 690, 1200, 255, set},
        {Kind::TextBox, "txtQty", "", 1380, 660, 1200, 315, set, -1, AlignRight},
        {Kind::CheckBox, "chkInSitu", "Process In-situ", 4200, 690, 2400, 255, set, -1, 0, 1},
        {Kind::CommandButton, "cmdProcess", "Process", 7680, 600, 1440, 435, set},
        {Kind::Label, "lblGrid", "List of Components", 120, 1140, 3000, 255, set},
        {Kind::FlexGrid, "Grid", "", 120, 1440, 9000, 3300, set},
    });
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboOrderNo = ctl<ComboBox>(this, "cboOrderNo");
    dtpDate = ctl<DTPicker>(this, "dtpDate");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    cboSetcode = ctl<ComboBox>(this, "cboSetcode");
    txtSetCode = ctl<TextBox>(this, "txtSetCode");
    txtQty = ctl<TextBox>(this, "txtQty");
    chkInSitu = ctl<CheckBox>(this, "chkInSitu");
    cmdProcess = ctl<CommandButton>(this, "cmdProcess");
    Grid = ctl<FlexGrid>(this, "Grid");
    for (TextBox* box : {txtStatus, txtSetCode})
        Set_Control_Locked(box, true, 0);
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    connect(cboClient, &ComboBox::DropDown, this, &frmDekitting::cboClient_DropDown);
    connect(cboOrderNo, &ComboBox::DropDown, this, &frmDekitting::cboOrderNo_DropDown);
    connect(cboSetcode, &ComboBox::DropDown, this, &frmDekitting::cboSetcode_DropDown);
    connect(txtQty, &TextBox::LostFocus, this, &frmDekitting::txtQty_LostFocus);
    // Sets are always de-kitted where they stand: the box stays ticked.
    connect(chkInSitu, &CheckBox::Click, this, [this] { chkInSitu->setValue(1); });
    connect(cmdProcess, &CommandButton::Click, this, &frmDekitting::cmdProcess_Click);
}

// The titles come first because they give the grid its columns, and cmdClear then cuts it to the
// title row. The typed flag is reset after the current client is filled in, as a Change raised by
// that fill would otherwise count as typing.
void frmDekitting::loadScreen()
{
    Load_Grid_Title(QStringLiteral("DEKITPARTS"), 2, *Grid, nullptr, QString());
    Show_Current_Client(cboClient);
    m_bClientTyped = false;
    cmdClear();
}

// The client is kept, so several orders of one client can be entered in a row. One grid row
// remains because row 0 holds the titles.
void frmDekitting::cmdClear()
{
    dtpDate->setValue(platform::now().date());
    cboOrderNo->Clear();
    txtStatus->setText(kDataEntry);
    cboSetcode->Clear();
    txtSetCode->setText(QString());
    txtQty->setText(QString());
    Grid->setRows(1);
}

// A client already shown is wiped before the look-up so that it does not serve as search text;
// text the user typed is passed on. If the look-up leaves the box empty, the remembered client is
// put back. The flag is cleared last because these writes can raise Change.
void frmDekitting::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    const QString remembered = vb::Trim(cboClient->Text());
    if (!m_bClientTyped)
        cboClient->setText(QString());
    QString typed = cboClient->Text();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), nullptr, false);
    m_bClientTyped = false;
    if (cboClient->Text().isEmpty())
        cboClient->setText(remembered);
    m_bClientTyped = false;
}

// An order is loaded only through this look-up, not when a typed number is left. The choice lands
// in cboOrderNo, where Load_Dekit_Order reads it.
void frmDekitting::cboOrderNo_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboOrderNo);
    Popup_Help_List(QStringLiteral("DEKIT"), cboOrderNo, cboClient->Text(), cboOrderNo->Text(), txtStatus->Text(),
                    nullptr, QStringLiteral("DEKIT"), QString(), QString());
    Load_Dekit_Order();
}

void frmDekitting::Load_Dekit_Order()
{
    if (vb::Trim(cboOrderNo->Text()).isEmpty())
        return;
    Grid->setRows(1);
    const QString call = Procedure_Call(QStringLiteral("get_kit_detail"),
                                        {dekitText(cboClient->Text()), dekitText(cboOrderNo->Text()), dekitText(QStringLiteral("DEKITTING"))});
    // The same call runs twice: here its first row gives the header values, and Load_Grid below
    // runs it again for the component lines. With no rows the grid stays empty and the boxes keep
    // their text.
    auto rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return;
    cboSetcode->setText(rs->Text(QStringLiteral("setcode")));
    txtStatus->setText(rs->Text(QStringLiteral("Order_Status")));
    dtpDate->setValue(rs->Fields(QStringLiteral("req_date")));
    txtQty->setText(rs->Text(QStringLiteral("set_qty")));
    rs->Close();
    Load_Grid(*Grid, call);
    txtSetCode->setText(Get_Product_Description(cboClient->Text(), cboSetcode->Text()));
    // False leaves the last column as the order's own lines filled it; only the line numbers are
    // written.
    numberLines(false);
}

void frmDekitting::cboSetcode_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboSetcode);
    if (txtStatus->Text() != kDataEntry) {
        Show_Message(QStringLiteral("Order already processed"), QString(), platform::vbInformation);
        return;
    }
    QString item = cboSetcode->Text();
    Item_Help(cboSetcode, cboClient->Text(), item, QStringLiteral("SET"), QStringLiteral("ACTIVE"));
    txtSetCode->setText(Get_Product_Description(cboClient->Text(), cboSetcode->Text()));
}

void frmDekitting::txtQty_LostFocus()
{
    Grid->setRows(1);
    if (vb::Trim(txtQty->Text()).isEmpty())
        return;
    // The number of sets is cut down to a whole number: 3.9 becomes 3, 0.5 becomes 0 and -1.5
    // becomes -2. cmdProcess_Click later refuses the last two.
    txtQty->setText(QString::number(std::floor(dekitNumber(txtQty->Text())), 'g', 15));
    Load_Grid(*Grid, Procedure_Call(QStringLiteral("get_product_bom"), {dekitText(QStringLiteral("DEKITPARTS")),
                                                                        dekitText(cboClient->Text()), dekitText(cboSetcode->Text())}));
    numberLines(true);
}

// Column 0 numbers the lines; with `explode` the last column is the number of sets times
// the quantity per set before it.
void frmDekitting::numberLines(bool explode)
{
    const double sets = dekitNumber(txtQty->Text());
    const int last = Grid->Cols() - 1;
    for (int r = 1; r < Grid->Rows(); ++r) {
        Grid->setTextMatrix(r, 0, QString::number(r));
        // Example: with six columns last is 5, so 3 sets and 2.5 per set in column 4 give 7.5 in
        // column 5. The last > 0 test keeps a one-column grid from reading column -1.
        if (explode && last > 0)
            Grid->setTextMatrix(r, last, QString::number(sets * dekitNumber(Grid->TextMatrix(r, last - 1)), 'g', 15));
    }
}

void frmDekitting::cmdProcess_Click()
{
    // Zero or fewer sets would de-kit nothing, or build sets back: refused before the call.
    if (dekitNumber(txtQty->Text()) <= 0) {
        Show_Message(QStringLiteral("Please enter the number of sets to de-kit."),
                     QStringLiteral("The quantity must be above 0."), platform::vbCritical);
        return;
    }
    const QString order = vb::Trim(cboOrderNo->Text());
    // A blank order box is sent as the bare word NULL, not as text. The component grid is not
    // among the arguments; it is for display only.
    auto rs = ExecuteSQL(Procedure_Call(
        QStringLiteral("dekit_insitu_process"),
        {dekitText(cboClient->Text()), order.isEmpty() ? QStringLiteral("NULL") : dekitText(cboOrderNo->Text()),
         Sql_Value(dtpDate->Value(), QStringLiteral("DATE")), dekitText(cboSetcode->Text()),
         Sql_Value(txtQty->Text(), QStringLiteral("N")), dekitText(g_oLogin->User_ID())}));
    if (!rs || rs->Eof())
        return;
    const StatusRow reply = StatusRow::read(*rs);
    // A refusal answers no order: the order and status shown stay as they were.
    for (int i = 0; i < rs->FieldCount(); ++i) {
        // Columns are searched by name, ignoring case, so an answer without order columns simply
        // changes nothing.
        const QString name = rs->FieldName(i);
        const QString value = rs->Text(name);
        if (vb::Trim(value).isEmpty())
            continue;
        if (name.compare(QLatin1String("Order_No"), Qt::CaseInsensitive) == 0)
            cboOrderNo->setText(value);
        else if (name.compare(QLatin1String("Order_Status"), Qt::CaseInsensitive) == 0)
            txtStatus->setText(value);
    }
    rs->Close();
    // A blank message shows no box. Only a negative status counts as an error here: -1 shows the
    // critical icon, 0 or 1 the information one.
    if (!reply.sqlmsg.isEmpty())
        Show_Message(reply.sqlmsg, reply.sqlmsg2, reply.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}
