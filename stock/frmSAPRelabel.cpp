// The material-document relabel pop-up: the pallets offered for the line, the tick
// column and Process, which relabels ticked pallets in list order until the line's
// required quantity is covered.

#include "stock/frmSAPRelabel.h"

#include "controls/Colors.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QLocale>

namespace stock {

using namespace controls;

namespace {

enum Column { colRecNum = 0, colTick = 1, colPallet = 2, colQty = 5 };

// Quantities closer than this count as equal: typed decimals do not add up exactly.
constexpr double kSame = 1e-9;

QString quantityText(double value)
{
    return QLocale::c().toString(value, 'g', 15);
}

} // namespace

frmSAPRelabel::frmSAPRelabel() : Dialog(QStringLiteral("frmSAPRelabel"), 11520, 6240)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("SAP Relabel Processing"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    const unsigned shown = Locked | NoTabStop;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 1320, 255},
        {Kind::TextBox, "txtClient", "", 1500, 120, 1560, 315, QString(), -1, shown},
        {Kind::Label, "lblMatDoc", "MatDoc Reference", 3240, 165, 1560, 255},
        {Kind::TextBox, "txtMatDoc", "", 4860, 120, 1920, 315, QString(), -1, shown},
        {Kind::Label, "lblLineNo", "Line No", 6960, 165, 1080, 255},
        {Kind::TextBox, "txtLineNo", "", 8100, 120, 900, 315, QString(), -1, shown | AlignRight},
        {Kind::Label, "lblItemNo", "Item Code", 120, 585, 1320, 255},
        {Kind::TextBox, "txtItemNo", "", 1500, 540, 1560, 315, QString(), -1, shown},
        {Kind::Label, "lblReqdQty", "Required Qty", 3240, 585, 1560, 255},
        {Kind::TextBox, "txtReqdQty", "", 4860, 540, 1200, 315, QString(), -1, shown | AlignRight},
        {Kind::Label, "lblSAPMoveCode", "SAP Movement", 6960, 585, 1080, 255},
        {Kind::TextBox, "txtSAPMoveCode", "", 8100, 540, 900, 315, QString(), -1, shown},
        {Kind::CommandButton, "cmdProcess", "Process", 9960, 300, 1440, 435},
        {Kind::FlexGrid, "Grid", "", 120, 1020, 11280, 5040},
    });
    txtClient = ctl<TextBox>(this, "txtClient");
    txtMatDoc = ctl<TextBox>(this, "txtMatDoc");
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    txtItemNo = ctl<TextBox>(this, "txtItemNo");
    txtReqdQty = ctl<TextBox>(this, "txtReqdQty");
    txtSAPMoveCode = ctl<TextBox>(this, "txtSAPMoveCode");
    cmdProcess = ctl<CommandButton>(this, "cmdProcess");
    Grid = ctl<FlexGrid>(this, "Grid");
    for (TextBox* box : {txtClient, txtMatDoc, txtLineNo, txtItemNo, txtReqdQty, txtSAPMoveCode})
        setBackColor(box, vbInfoBackground);
    cmdProcess->setAutoDefault(false);
    connect(Grid, &FlexGrid::Click, this, &frmSAPRelabel::Grid_Click);
    connect(cmdProcess, &CommandButton::Click, this, &frmSAPRelabel::cmdProcess_Click);
}

void frmSAPRelabel::Form_Load()
{
    Enable_Screen(this, false);
    Setup_Screen(this, setupPosition_, false);
    Translate_Form(this);
    Load_Grid_Title(QStringLiteral("SAPRELABEL"), 0, *Grid, nullptr, QString());
    Enable_Screen(this, true);
    m_dtOpened = platform::now();
    setLoadTime(m_dtOpened);
}

void frmSAPRelabel::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Load_Relabel_Stock();
}

void frmSAPRelabel::Form_Unload(bool&)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

void frmSAPRelabel::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmSAPRelabel"));
}

QString frmSAPRelabel::stockCall() const
{
    const QString C = QStringLiteral("C");
    return Procedure_Call(QStringLiteral("sap_relabel_stock_get"),
                          {Sql_Value(txtClient->Text(), C), Sql_Value(txtItemNo->Text(), C),
                           Sql_Value(txtSAPMoveCode->Text(), C), Sql_Value(tag(txtSAPMoveCode), C)});
}

void frmSAPRelabel::Load_Relabel_Stock()
{
    Grid->setRows(1);
    m_nGridRow = 0;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(stockCall());
    if (rs && !rs->Eof()) {
        const StatusRow first = StatusRow::read(*rs);
        if (first.sqlstatus != 0) {
            Show_Message(first.sqlmsg, QString(), platform::vbCritical);
            rs->Close();
            return;
        }
        for (; !rs->Eof(); rs->MoveNext()) {
            const int row = Grid->Rows();
            Grid->setRows(row + 1);
            const QString pallet = rs->Text(QStringLiteral("Pallet"));
            const double available =
                vb::Val(rs->Text(QStringLiteral("qty_avail"))) - vb::Val(rs->Text(QStringLiteral("qty_booked")));
            const QStringList cells = {rs->Text(QStringLiteral("Rec_Num")),  QStringLiteral("N"),
                                       pallet.left(pallet.size() - 1),       rs->Text(QStringLiteral("Location")),
                                       rs->Text(QStringLiteral("UOM")),      quantityText(available),
                                       rs->Text(QStringLiteral("Grade")),    rs->Text(QStringLiteral("Lot_No")),
                                       rs->Text(QStringLiteral("Batch_No")), rs->Text(QStringLiteral("expiry_date")),
                                       rs->Text(QStringLiteral("Prod_Date")), rs->Text(QStringLiteral("Item_Size")),
                                       rs->Text(QStringLiteral("Item_Color")), rs->Text(QStringLiteral("Item_Class"))};
            for (int col = 0; col < cells.size() && col < Grid->Cols(); ++col)
                Grid->setTextMatrix(row, col, cells.at(col));
        }
        rs->Close();
    }
    if (Grid->Rows() > 1) {
        Grid->setFixedRows(1);
        return;
    }
    Show_Message(QStringLiteral("No available stock of required grade"), QString(), platform::vbInformation);
    Unload();
}

void frmSAPRelabel::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    m_nGridRow = Grid_Select_Row(m_nGridRow, *Grid);
    const int row = Grid->Row();
    Grid->setTextMatrix(row, colTick, Grid->TextMatrix(row, colTick) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
}

double frmSAPRelabel::Selected_Pallet_Qty() const
{
    double total = 0;
    for (int row = 1; row < Grid->Rows(); ++row)
        if (Grid->TextMatrix(row, colTick) == u"Y")
            total += vb::Val(Grid->TextMatrix(row, colQty));
    return total;
}

QString frmSAPRelabel::relabelCall(int row, double qty) const
{
    const QString N = QStringLiteral("N");
    return Procedure_Call(QStringLiteral("sap_matdoc_relabel_process"),
                          {Sql_Value(txtClient->Text(), QStringLiteral("C")),
                           Sql_Value(qint64(vb::Val(tag(txtClient))), N),
                           Sql_Value(qint64(vb::Val(Grid->TextMatrix(row, colRecNum))), N), Sql_Value(qty, N),
                           Sql_Value(g_oLogin->User_ID(), QStringLiteral("C"))});
}

void frmSAPRelabel::cmdProcess_Click()
{
    if (Grid->Rows() < 2)
        return;
    QString typed = txtReqdQty->Text();
    const double required = To_Double(typed);
    // A line asking for nothing has nothing to relabel: say so rather than end silently.
    if (!(required > 0)) {
        Show_Message(QStringLiteral("The required quantity must be more than 0."), QString(), platform::vbInformation);
        return;
    }
    if (required > Selected_Pallet_Qty() + kSame) {
        Show_Message(QStringLiteral("Total quantity of selected pallet not adequate to meet requirement"), QString(),
                     platform::vbInformation);
        return;
    }
    framework::WaitCursor hourglass;
    double remaining = required;
    QStringList relabelled;
    for (int row = 1; row < Grid->Rows() && remaining > kSame; ++row) {
        if (Grid->TextMatrix(row, colTick) != u"Y")
            continue;
        const QString pallet = Grid->TextMatrix(row, colPallet);
        // The pallet's own quantity, never rounded: a rounded one could ask for more than
        // the pallet holds or leave the line short.
        const double palletQty = vb::Val(Grid->TextMatrix(row, colQty));
        const double qty = remaining > palletQty ? palletQty : remaining;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(relabelCall(row, qty));
        if (!rs || rs->Eof()) {
            Show_Message(QStringLiteral("The server gave no answer for pallet %1: %2 still to relabel.")
                             .arg(pallet, quantityText(remaining)),
                         relabelled.isEmpty() ? QStringLiteral("No pallet was relabelled.")
                                              : QStringLiteral("Relabelled: ") + relabelled.join(QStringLiteral(", ")),
                         platform::vbCritical);
            Unload();
            return;
        }
        const StatusRow reply = StatusRow::read(*rs);
        rs->Close();
        if (reply.sqlstatus != 0) {
            Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
            Unload();
            return;
        }
        remaining -= qty;
        relabelled << pallet;
        if (remaining <= kSame) {
            Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbInformation);
            Unload();
            return;
        }
    }
    Show_Message(QStringLiteral("%1 still to relabel: the ticked pallets did not cover the line.").arg(quantityText(remaining)),
                 relabelled.isEmpty() ? QStringLiteral("No pallet was relabelled.")
                                      : QStringLiteral("Relabelled: ") + relabelled.join(QStringLiteral(", ")),
                 platform::vbInformation);
    Unload();
}

void registerSAPRelabel()
{
    forms::registerForm(QStringLiteral("frmSAPRelabel"), [] { return new frmSAPRelabel; });
}

} // namespace stock
