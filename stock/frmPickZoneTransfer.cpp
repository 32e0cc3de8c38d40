// The pick zone transfer screen: the client, warehouse, date and zone of the proposal,
// Get, the tick column and Create Transfer.

#include "stock/frmPickZoneTransfer.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace stock {

using namespace controls;

frmPickZoneTransfer::frmPickZoneTransfer() : Screen(QStringLiteral("frmPickZoneTransfer"), 12000, 7200)
{
    setCaption(QStringLiteral("Picks Zone Transfer"));
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 1200, 255},
        {Kind::ComboBox, "cboClient", "", 1320, 120, 1500, 315},
        {Kind::Label, "lblWarehouse", "Warehouse", 3360, 165, 1200, 255},
        {Kind::ComboBox, "cboWarehouse", "", 4560, 120, 1500, 315, QString(), -1, 0, 2},
        {Kind::Label, "lblPickDate", "Pick Date", 120, 555, 1200, 255},
        {Kind::DTPicker, "dtpPickDate", "", 1320, 510, 1860, 315, QString(), -1, 0, dtpShortDate},
        {Kind::Label, "lblPickZone", "Pick Zone", 3360, 555, 1200, 255},
        {Kind::ComboBox, "cboPickZone", "", 4560, 510, 1500, 315},
        {Kind::CheckBox, "chkListAll", "List All", 6360, 510, 1500, 315},
        {Kind::CommandButton, "cmdTransfer", "Create Transfer", 9600, 360, 2160, 435},
        {Kind::FlexGrid, "Grid", "", 120, 1020, 11760, 6000},
    });
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboWarehouse = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    dtpPickDate = ctl<DTPicker>(this, QStringLiteral("dtpPickDate"));
    cboPickZone = ctl<ComboBox>(this, QStringLiteral("cboPickZone"));
    chkListAll = ctl<CheckBox>(this, QStringLiteral("chkListAll"));
    cmdTransfer = ctl<CommandButton>(this, QStringLiteral("cmdTransfer"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    cmdTransfer->setAutoDefault(false);
    cboClient->setToolTipText(QStringLiteral("Client Code"));
    cmdTransfer->setToolTipText(QStringLiteral("NOTE : Whole selecteded pallet will be transfered"));

    upperCaseTyping({cboClient});
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientChanged = true; });
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    connect(cboClient, &ComboBox::LostFocus, this, &frmPickZoneTransfer::cboClient_LostFocus);
    lookUpOnDropDown(cboPickZone, [this] { cboPickZone_DropDown(); });
    connect(Grid, &FlexGrid::Click, this, &frmPickZoneTransfer::Grid_Click);
    connect(cmdTransfer, &CommandButton::Click, this, &frmPickZoneTransfer::cmdTransfer_Click);
}

void frmPickZoneTransfer::loadScreen()
{
    Load_Grid_Title(QStringLiteral("PICKZONETRANSFER"), 2, *Grid, nullptr, QString());
    cmdClear();
    Show_Current_Client(cboClient);
    // The Tab press that leaves a filled client field: its warehouses and zones.
    if (!vb::Trim(cboClient->Text()).isEmpty())
        cboClient_LostFocus();
}

void frmPickZoneTransfer::cmdClear()
{
    dtpPickDate->setValue(platform::today());
    Grid->setRows(1);
}

void frmPickZoneTransfer::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmPickZoneTransfer"));
}

void frmPickZoneTransfer::cboClient_DropDown()
{
    m_bClientLookup = true;
    if (!m_bClientChanged)
        cboClient->setText(QString());
    QString typed = cboClient->Text();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), nullptr, false);
    m_bClientLookup = false;
    loadedClient_.clear();
    cboClient_LostFocus();
}

void frmPickZoneTransfer::cboClient_LostFocus()
{
    const QString client = vb::Trim(cboClient->Text());
    // Leaving the field with the client the lists were filled for keeps the user's
    // warehouse and zone: a look-up elsewhere on the screen hands the focus back here.
    if (m_bClientLookup || client.isEmpty() || client == loadedClient_)
        return;
    loadedClient_ = client;
    Load_Client_Warehouse_Combo(cboWarehouse, cboClient->Text(), QString());
    Load_Whse_Zone_Combo(cboPickZone, cboWarehouse->Text(), true);
}

void frmPickZoneTransfer::cboPickZone_DropDown()
{
    Popup_Help_Ex(QStringLiteral("WHSE_ZONE"), cboPickZone,
                  {cboWarehouse->Text(), QStringLiteral("N"), QString(), QString(), g_oLogin->User_Group(),
                   QStringLiteral("PICK_PACK"), cboClient->Text()});
}

QString frmPickZoneTransfer::proposalText() const
{
    const QString C = QStringLiteral("C");
    return Procedure_Call(QStringLiteral("pick_zone_transfer_get"),
                          {Sql_Value(cboClient->Text(), C), Sql_Value(cboWarehouse->Text(), C),
                           Sql_Value(dtpPickDate->Value(), QStringLiteral("DATE")), Sql_Value(cboPickZone->Text(), C),
                           Sql_Value(chkListAll->Value() == 1 ? QStringLiteral("Y") : QStringLiteral("N"), C)});
}

void frmPickZoneTransfer::cmdGet()
{
    Grid->setRows(1);
    Load_Grid(*Grid, proposalText());
}

void frmPickZoneTransfer::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    const int row = Grid->Row();
    Grid->setTextMatrix(row, 0, Grid->TextMatrix(row, 0) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
}

QString frmPickZoneTransfer::transferText(int row) const
{
    return framework::callText(QStringLiteral("pick_zone_transfer_process "),
                               {g_oLogin->User_ID(), cboClient->Text(), Grid->TextMatrix(row, 1),
                                Grid->TextMatrix(row, 2), Grid->TextMatrix(row, 3), Grid->TextMatrix(row, 7),
                                cboWarehouse->Text(), cboPickZone->Text()});
}

void frmPickZoneTransfer::cmdTransfer_Click()
{
    if (Grid->Rows() < 2)
        return;
    framework::WaitCursor hourglass;
    QStringList failed;
    for (int row = 1; row < Grid->Rows(); ++row) {
        if (Grid->TextMatrix(row, 0) != u"Y")
            continue;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(transferText(row));
        // A row the server answers nothing for failed too: the run goes on to the next.
        if (!rs || rs->Eof() || long(vb::Val(rs->Text(QStringLiteral("sqlstatus")))) != 0)
            failed << QString::number(row);
    }
    if (!failed.isEmpty())
        Show_Message(QStringLiteral("Error processing following rows:"), failed.join(u' '), platform::vbCritical);
    else
        Show_Message(QStringLiteral("Required transfers processed."), QString(), platform::vbInformation);
}

void registerPickZoneTransferScreen()
{
    forms::registerForm(QStringLiteral("frmPickZoneTransfer"), [] { return new frmPickZoneTransfer; });
}

} // namespace stock
