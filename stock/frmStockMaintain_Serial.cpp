// The serial-number frame of the stock maintenance screen: the serial numbers of the
// chosen line in the source grid, those that go with the operation (or that the line
// keeps after an adjustment) in the destination grid, typed serial numbers, and the
// writes that record them on the server once the mode's update has succeeded.
//
// Each grid row holds the serial number in column 0 and in column 1 "Y" for a serial
// recorded on the line, "N" for one the user typed.

#include "stock/frmStockMaintain.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace stock {

using controls::FlexGrid;

namespace {

bool hasData(const FlexGrid* grid)
{
    return grid->Rows() > 1;
}

void addSerialRow(FlexGrid* grid, const QString& serial, const QString& origin)
{
    const int row = grid->Rows();
    grid->setRows(row + 1);
    grid->setTextMatrix(row, 0, serial);
    grid->setTextMatrix(row, 1, origin);
}

// Takes the row out; the last data row leaves the title row alone.
void removeSerialRow(FlexGrid* grid, int row)
{
    if (grid->Rows() <= 2)
        grid->setRows(1);
    else
        grid->RemoveItem(row);
}

// The grid's current data row, 0 when there is none.
int currentDataRow(FlexGrid* grid)
{
    const int row = grid->Row();
    return row >= 1 && row < grid->Rows() ? row : 0;
}

QStringList serialsOf(const FlexGrid* grid)
{
    QStringList serials;
    for (int row = 1; row < grid->Rows(); ++row)
        serials << grid->TextMatrix(row, 0);
    return serials;
}

// Which serial numbers a failed write left recorded and which not, for its message.
QString writeReport(const QStringList& written, const QStringList& notWritten)
{
    return QStringLiteral("Written: %1. Not written: %2.")
        .arg(written.isEmpty() ? QStringLiteral("none") : written.join(QStringLiteral(", ")),
             notWritten.join(QStringLiteral(", ")));
}

// The status row of a write; a failed call, or one without a row, reads as status -1.
StatusRow writeSerial(const QString& call)
{
    StatusRow status;
    status.sqlstatus = -1;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (rs && !rs->Eof()) {
        status = StatusRow::read(*rs);
        rs->Close();
    }
    return status;
}

} // namespace

void frmStockMaintain::connectSerialEvents()
{
    connect(cmdSerialSelect, &controls::CommandButton::Click, this, &frmStockMaintain::cmdSerialSelect_Click);
    connect(grdSrc, &FlexGrid::DblClick, this, &frmStockMaintain::grdSrc_DblClick);
    connect(grdDest, &FlexGrid::DblClick, this, &frmStockMaintain::grdDest_DblClick);
    connect(cmdSelectAll, &controls::CommandButton::Click, this, &frmStockMaintain::cmdSelectAll_Click);
    connect(cmdUnSelectAll, &controls::CommandButton::Click, this, &frmStockMaintain::cmdUnSelectAll_Click);
    connect(cmdSerialAdd, &controls::CommandButton::Click, this, &frmStockMaintain::cmdSerialAdd_Click);
}

void frmStockMaintain::refreshSerialGrids()
{
    for (FlexGrid* grid : {grdSrc, grdDest})
        grid->setFixedRows(hasData(grid) ? 1 : 0);
    txtLooseQty->setText(QString::number(grdDest->Rows() - 1));
}

void frmStockMaintain::LoadSerial()
{
    grdSrc->setRows(1);
    grdDest->setRows(1);
    const QString call = framework::callText(QStringLiteral("item_serial_pallet_get "),
                                             {cboClient->Text(), cboItem->Text(), m_sRecNum, cboPallet->Text()});
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call)) {
        for (; !rs->Eof(); rs->MoveNext())
            addSerialRow(grdSrc, rs->Text(QStringLiteral("Serial_No")), QStringLiteral("Y"));
        rs->Close();
    }
    grdSrc->setFixedRows(hasData(grdSrc) ? 1 : 0);
    grdDest->setFixedRows(0);
}

void frmStockMaintain::cmdSerialSelect_Click()
{
    fraSerial->setVisible(!fraSerial->isVisible());
}

void frmStockMaintain::grdSrc_DblClick()
{
    if (const int row = currentDataRow(grdSrc)) {
        addSerialRow(grdDest, grdSrc->TextMatrix(row, 0), QStringLiteral("Y"));
        removeSerialRow(grdSrc, row);
    }
    refreshSerialGrids();
}

void frmStockMaintain::grdDest_DblClick()
{
    if (const int row = currentDataRow(grdDest)) {
        // A typed serial number goes back nowhere.
        if (grdDest->TextMatrix(row, 1) == u"Y")
            addSerialRow(grdSrc, grdDest->TextMatrix(row, 0), QStringLiteral("Y"));
        removeSerialRow(grdDest, row);
    }
    refreshSerialGrids();
}

void frmStockMaintain::cmdSelectAll_Click()
{
    const int count = grdSrc->Rows() - 1;
    for (int i = 0; i < count; ++i) {
        if (!currentDataRow(grdSrc))
            grdSrc->setRow(1);
        grdSrc_DblClick();
    }
    refreshSerialGrids();
}

void frmStockMaintain::cmdUnSelectAll_Click()
{
    LoadSerial();
    txtLooseQty->setText(QStringLiteral("0"));
}

bool frmStockMaintain::serialListed(const QString& serial) const
{
    for (const FlexGrid* grid : {grdSrc, grdDest}) {
        for (const QString& listed : serialsOf(grid)) {
            if (vb::Trim(listed).compare(serial, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

void frmStockMaintain::cmdSerialAdd_Click()
{
    const QString serial = vb::Trim(txtSerialNo->Text());
    if (!serial.isEmpty()) {
        // One serial number is one piece: it cannot be listed twice.
        if (serialListed(serial)) {
            Show_Message(QStringLiteral("Serial number is already listed."), serial, platform::vbCritical);
            Set_Focus(txtSerialNo);
            refreshSerialGrids();
            return;
        }
        addSerialRow(grdDest, serial, QStringLiteral("N"));
        txtSerialNo->setText(QString());
        Set_Focus(txtSerialNo);
    }
    refreshSerialGrids();
}

// ---- the writes ------------------------------------------------------------------------------
// They run after the mode's update succeeded, whatever the user group may do with the
// frame: the stock has moved, its serial numbers must follow.

bool frmStockMaintain::UpdateSerialPallet(const QString& recNum)
{
    const QStringList serials = serialsOf(grdDest);
    for (int i = 0; i < serials.size(); ++i) {
        const QString call = framework::callText(
            QStringLiteral("item_serial_pallet_update "),
            {cboClient->Text(), serials[i], cboItem->Text(), cboDestPallet->Text(), recNum, m_sMode,
             cboDocRef->Text(), g_oLogin->User_ID()});
        const StatusRow status = writeSerial(call);
        if (status.sqlstatus != 0) {
            const QString report = writeReport(serials.mid(0, i), serials.mid(i));
            Show_Message(status.sqlmsg.isEmpty() ? QStringLiteral("Serial numbers not updated") : status.sqlmsg,
                         status.sqlmsg2.isEmpty() ? report : status.sqlmsg2 + u' ' + report,
                         status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
            return false;
        }
    }
    if (!serials.isEmpty())
        Show_Message(QStringLiteral("Serial Numbers updated"), serials.join(QStringLiteral(", ")),
                     platform::vbInformation);
    return true;
}

bool frmStockMaintain::UpdateSerialAdjustment()
{
    struct Write { QString serial; QString line; QString pallet; QString operation; };
    QList<Write> writes;
    for (const QString& serial : serialsOf(grdDest))
        writes.append({serial, controls::tag(grdDest), cboDestPallet->Text(), QStringLiteral("I")});
    for (const QString& serial : serialsOf(grdSrc))
        writes.append({serial, controls::tag(grdSrc), cboPallet->Text(), QStringLiteral("D")});
    QStringList written;
    for (int i = 0; i < writes.size(); ++i) {
        const Write& w = writes[i];
        const QString call = QStringLiteral("item_serial_stk_adj_update ")
                           + QStringList{Sql_Value(cboClient->Text(), QStringLiteral("C")),
                                         Sql_Value(cboItem->Text(), QStringLiteral("C")),
                                         Sql_Value(w.serial, QStringLiteral("C")),
                                         Sql_Value(w.line, QStringLiteral("N")),
                                         Sql_Value(w.pallet, QStringLiteral("C")),
                                         Sql_Value(cboDocRef->Text(), QStringLiteral("C")),
                                         Sql_Value(w.operation, QStringLiteral("C")),
                                         Sql_Value(g_oLogin->User_ID(), QStringLiteral("C"))}
                                 .join(QStringLiteral(", "));
        const StatusRow status = writeSerial(call);
        if (status.sqlstatus != 0) {
            QStringList notWritten;
            for (int j = i; j < writes.size(); ++j)
                notWritten << writes[j].serial;
            const QString reason = status.sqlmsg.isEmpty() ? QString() : status.sqlmsg + u' ';
            Show_Message(QStringLiteral("Error updating pallet for serial numbers"),
                         w.serial + QStringLiteral(": ") + reason + writeReport(written, notWritten),
                         platform::vbCritical);
            return false;
        }
        written << w.serial;
    }
    return true;
}

} // namespace stock
