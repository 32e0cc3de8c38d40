// Delivery planning by date: layout, the requirement list, the orders of a date and
// their lines, the date move, and the two-week trips chart.

#include "delivery/frmDeliveryManage.h"

#include "delivery/CallText.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/MSChart.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

#include <QTimer>

namespace delivery {

using namespace controls;

namespace {

// Length in days of the default date range and of the chart, and also the number of rows the chart
// is given.
constexpr int kChartDays = 14;

// Turns the text of a date box into the DATE argument of a stored procedure call; text arguments
// go through C instead.
QString D(const QString& value)
{
    return Sql_Value(value, QStringLiteral("DATE"));
}

} // namespace

// Declares the controls first, then looks each one up by name into a member, so the names in the
// table and in the look-ups must stay the same. Events are connected last, once the pointers they
// use are set.
frmDeliveryManage::frmDeliveryManage() : Screen(QStringLiteral("frmDeliveryManage"), 12480, 8040)
{
    setCaption(QStringLiteral("Delivery Manage"));
    setupPosition_ = QStringLiteral("CENTRE");
    // The requirement, sales order and chart frames share one rectangle (120, 1080, 12240 by
    // 6840). Only the first starts visible; the handlers bring the others up with setVisible and
    // raise. A child's position is relative to the frame named in its row.
    declareControls(this, {
        {Kind::Frame, "fraWhse", "", 120, 60, 12240, 900},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 375, 1000, 255, "fraWhse"},
        {Kind::ComboBox, "cboWarehouse", "", 1140, 330, 1500, 315, "fraWhse"},
        {Kind::Label, "lblDateFrom", "Date From", 2760, 375, 1000, 255, "fraWhse"},
        {Kind::TextBox, "txtDate", "", 3780, 330, 1380, 315, "fraWhse", 0},
        {Kind::CommandButton, "cmdDate", "...", 5160, 330, 300, 315, "fraWhse", 0},
        {Kind::Label, "lblDateTo", "Date To", 5580, 375, 800, 255, "fraWhse"},
        {Kind::TextBox, "txtDate", "", 6420, 330, 1380, 315, "fraWhse", 1},
        {Kind::CommandButton, "cmdDate", "...", 7800, 330, 300, 315, "fraWhse", 1},
        {Kind::Label, "lblChartType", "Type of Chart", 8220, 375, 1260, 255, "fraWhse"},
        {Kind::TabStrip, "tabChartType", "", 9480, 300, 1800, 375, "fraWhse"},
        {Kind::CommandButton, "cmdChart", "Chart", 11340, 300, 840, 375, "fraWhse"},
        {Kind::Frame, "fraDelivery", "Delivery Requirement", 120, 1080, 12240, 6840},
        {Kind::FlexGrid, "Grid", "", 120, 300, 12000, 6420, "fraDelivery"},
        {Kind::Frame, "fraSO", "Sales Orders", 120, 1080, 12240, 6840, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdSO", "", 120, 300, 12000, 5700, "fraSO"},
        {Kind::Label, "lblSelectedOrder", "Selected Order", 120, 6225, 1400, 255, "fraSO"},
        {Kind::TextBox, "txtSalesOrder", "", 1560, 6180, 1800, 315, "fraSO", -1, Locked | NoTabStop},
        {Kind::Label, "lblDeliveryDate", "Delivery Date", 3540, 6225, 1300, 255, "fraSO"},
        {Kind::TextBox, "txtDate", "", 4860, 6180, 1380, 315, "fraSO", 2, Locked},
        {Kind::CommandButton, "cmdDate", "...", 6240, 6180, 300, 315, "fraSO", 2},
        {Kind::CommandButton, "cmdSODetails", "Details", 9120, 6120, 1440, 420, "fraSO"},
        {Kind::CommandButton, "cmdCloseSO", "Close", 10680, 6120, 1440, 420, "fraSO"},
        {Kind::Frame, "fraChart", "2 weeks Delivery Schedule", 120, 1080, 12240, 6840, QString(), -1, Hidden},
        {Kind::MSChart, "msChart", "", 120, 300, 12000, 6420, "fraChart"},
    });
    cboWarehouse = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    // Boxes 0 and 1 are the range the requirement is loaded for; box 2, in the order frame, is the
    // selected order's delivery date. cmdDate uses the same indexes, so button and box pair up by
    // number.
    for (int i = 0; i < 3; ++i)
        txtDate[i] = ctl<TextBox>(this, QStringLiteral("txtDate(%1)").arg(i));
    tabChartType = ctl<TabStrip>(this, QStringLiteral("tabChartType"));
    cmdChart = ctl<CommandButton>(this, QStringLiteral("cmdChart"));
    fraWhse = ctl<Frame>(this, QStringLiteral("fraWhse"));
    fraDelivery = ctl<Frame>(this, QStringLiteral("fraDelivery"));
    fraSO = ctl<Frame>(this, QStringLiteral("fraSO"));
    fraChart = ctl<Frame>(this, QStringLiteral("fraChart"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    grdSO = ctl<FlexGrid>(this, QStringLiteral("grdSO"));
    txtSalesOrder = ctl<TextBox>(this, QStringLiteral("txtSalesOrder"));
    cmdSODetails = ctl<CommandButton>(this, QStringLiteral("cmdSODetails"));
    msChart = ctl<MSChart>(this, QStringLiteral("msChart"));
    msChart->setAxisTitles(QStringLiteral("Delivery Date"), QStringLiteral("Trips Count"));
    ctl<Label>(this, QStringLiteral("lblChartType"))->setToolTipText(QStringLiteral("Select Option before opening Chart"));
    cmdChart->setToolTipText(QStringLiteral("Toggle Chart Display"));
    // The Tag is the chart's on/off state. cmdChart_Click reads and flips it, so it has to start
    // as OFF while the chart frame is hidden.
    cmdChart->setTag(QStringLiteral("OFF"));
    cmdSODetails->setToolTipText(QStringLiteral("Display Sales Order Details"));
    tabChartType->Tabs().Add(1, QStringLiteral("BAR"), QStringLiteral("Bar"));
    tabChartType->Tabs().Add(2, QStringLiteral("LINE"), QStringLiteral("Line"));
    tabChartType->setSelectedItem(tabChartType->Tabs().Item(1));
    // In a Qt dialog an auto-default button can be pressed by Enter; turning this off keeps Enter
    // in a text box from setting off one of these.
    for (QWidget* b : findChildren<CommandButton*>())
        static_cast<CommandButton*>(b)->setAutoDefault(false);

    // The look-up takes the place of the combo's own list. That list is closed by a zero-delay
    // timer, which runs when the event loop is next reached and not inside the DropDown signal
    // itself.
    connect(cboWarehouse, &ComboBox::DropDown, this, [this] {
        QTimer::singleShot(0, cboWarehouse, [this] { cboWarehouse->hidePopup(); });
        cboWarehouse_DropDown();
    });
    for (int i = 0; i < 3; ++i)
        connect(ctl<CommandButton>(this, QStringLiteral("cmdDate(%1)").arg(i)), &CommandButton::Click, this,
                [this, i] { cmdDate_Click(i); });
    connect(Grid, &FlexGrid::DblClick, this, [this] { Grid_DblClick(); });
    connect(grdSO, &FlexGrid::Click, this, [this] { grdSO_Click(); });
    connect(cmdSODetails, &CommandButton::Click, this, [this] { cmdSODetails_Click(); });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdCloseSO")), &CommandButton::Click, this,
            [this] { cmdCloseSO_Click(); });
    connect(cmdChart, &CommandButton::Click, this, [this] { cmdChart_Click(); });
    connect(tabChartType, &TabStrip::Click, this, [this] { tabChartType_Click(); });
}

// Sets the starting state: the login's warehouse and a range from today to 14 days on, for example
// 1 March to 15 March. The grid gets only its headings here; rows come with cmdGet or a warehouse
// look-up.
void frmDeliveryManage::loadScreen()
{
    Load_Grid_Title(QStringLiteral("DELIVERYMANAGE"), 1, *Grid, nullptr, QString());
    Combo_Show_Value(cboWarehouse, g_sClientWarehouse);
    const QDate today = platform::today();
    txtDate[0]->setText(vb::Format(today, g_sDateFormat));
    txtDate[1]->setText(vb::Format(today.addDays(kChartDays), g_sDateFormat));
    fraDelivery->raise();
    fraSO->setVisible(false);
    fraChart->setVisible(false);
}

void frmDeliveryManage::cmdGet()
{
    LoadDeliveryRequirement();
}

void frmDeliveryManage::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmDeliveryManage"));
}

// Fills the main grid for the warehouse and the two range dates. With a blank warehouse it returns
// early and leaves the grid as it was.
void frmDeliveryManage::LoadDeliveryRequirement()
{
    if (vb::Trim(cboWarehouse->Text()).isEmpty())
        return;
    Load_Grid(*Grid, call(QStringLiteral("delivery_transport_reqn_get"),
                          {C(cboWarehouse->Text()), D(txtDate[0]->Text()), D(txtDate[1]->Text())}));
}

// The screen is cleared before the look-up opens, and the requirement is then loaded for whatever
// warehouse the combo holds afterwards.
void frmDeliveryManage::cboWarehouse_DropDown()
{
    cmdClear();
    Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWarehouse, cboWarehouse->Text(), QString(), QString());
    LoadDeliveryRequirement();
}

// Serves all three date buttons. Buttons 0 and 1 only change the range, which takes effect at the
// next load; button 2 also moves the selected order to the picked date.
void frmDeliveryManage::cmdDate_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    Frame* frame = index == 2 ? fraSO : fraWhse;
    const QString before = txtDate[index]->Text();
    // A box's position is relative to its frame, so the frame's offset is added to place the
    // pop-up on the screen. For box 0 that gives 120 + 3780 = 3900 across and 60 + 330 = 390 down.
    Popup_Date(before, txtDate[index],
               {frame->Left() + txtDate[index]->Left(), frame->Top() + txtDate[index]->Top()});
    if (index != 2 || vb::Trim(txtSalesOrder->Text()).isEmpty())
        return;
    // A cancelled pop-up (or the date the order has) moves nothing.
    const QString date = txtDate[2]->Text();
    if (vb::Trim(date).isEmpty() || date == before)
        return;
    // The order is identified by client and number, both taken from the row last clicked in grdSO.
    // Without a login object the user is passed as an empty string.
    Execute_Update(call(QStringLiteral("delivery_date_change_salesorder"),
                        {C(g_oLogin ? g_oLogin->User_ID() : QString()), C(m_sOrderClient), C(txtSalesOrder->Text()),
                         C(date)}));
    // A move affects the totals by date as well as the order list, so both are read again. The
    // list stays on the date that was opened, not on the order's new date.
    LoadDeliveryRequirement();
    LoadDateOrders(m_sDeliveryDate);
}

// Opens the orders of the double-clicked date. A grid holding only heading rows has no date to
// open and is ignored.
void frmDeliveryManage::Grid_DblClick()
{
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    m_nGridRow = Grid_Select_Row(m_nGridRow, *Grid);
    // Column 0 is kept as the grid shows it, because later reloads pass it on as their date
    // argument; it is formatted only for the caption.
    m_sDeliveryDate = Grid->TextMatrix(Grid->Row(), 0);
    LoadDateOrders(m_sDeliveryDate);
    fraSO->setCaption(Translate(QStringLiteral("Sales Orders")) + QStringLiteral(" - ")
                      + vb::Format(m_sDeliveryDate, g_sDateFormat));
    fraSO->setVisible(true);
    fraSO->raise();
}

// Headings are loaded each time because LoadOrderLines puts a different layout into the same grid.
// The remembered row is reset since it refers to the rows just replaced.
void frmDeliveryManage::LoadDateOrders(const QString& deliveryDate)
{
    Load_Grid_Title(QStringLiteral("DELIVERYMANAGESO"), 2, *grdSO, nullptr, QString());
    Load_Grid(*grdSO, call(QStringLiteral("warehouse_sales_order_get"), {C(cboWarehouse->Text()), D(deliveryDate)}));
    m_nSORow = 0;
}

// Remembers the clicked order for the date move and the detail view. Columns 0, 1 and 2 are taken
// as client, order number and customer, so the grid layout must keep that order.
void frmDeliveryManage::grdSO_Click()
{
    if (grdSO->Rows() <= grdSO->FixedRows())
        return;
    m_nSORow = Grid_Select_Row(m_nSORow, *grdSO);
    const int row = grdSO->Row();
    m_sOrderClient = grdSO->TextMatrix(row, 0);
    txtSalesOrder->setText(grdSO->TextMatrix(row, 1));
    m_sOrderCustomer = grdSO->TextMatrix(row, 2);
    txtDate[2]->setText(m_sDeliveryDate);
}

// The button's caption is the state: "Details" means the order list is showing and the next click
// opens the lines, anything else means go back. The caption is set untranslated because it is
// compared with the English word.
void frmDeliveryManage::cmdSODetails_Click()
{
    if (cmdSODetails->Caption().toUpper() == u"DETAILS") {
        cmdSODetails->setCaption(QStringLiteral("Orders"));
        cmdSODetails->setToolTipText(Translate(QStringLiteral("Display Sales Orders List")));
        fraSO->setCaption(Translate(QStringLiteral("Sales Details")) + QStringLiteral(" - ") + txtSalesOrder->Text());
        LoadOrderLines();
    } else {
        cmdSODetails->setCaption(QStringLiteral("Details"));
        cmdSODetails->setToolTipText(Translate(QStringLiteral("Display Sales Order Details")));
        fraSO->setCaption(Translate(QStringLiteral("Sales Orders")) + QStringLiteral(" - ")
                          + vb::Format(m_sDeliveryDate, g_sDateFormat));
        LoadDateOrders(m_sDeliveryDate);
    }
}

// Shows the lines of the selected order in grdSO, using the client and customer that grdSO_Click
// stored. The same layout name picks the headings and is passed to the query.
void frmDeliveryManage::LoadOrderLines()
{
    Load_Grid_Title(QStringLiteral("SOENT01"), 1, *grdSO, nullptr, QString());
    Load_Grid(*grdSO, call(QStringLiteral("get_sales_details"),
                           {C(m_sOrderClient), C(m_sOrderCustomer), C(txtSalesOrder->Text()),
                            Sql_Value(QString(), QStringLiteral("N")), C(QStringLiteral("SOENT01"))}));
    m_nSORow = 0;
}

// Cutting the grid down to its fixed rows drops the orders but keeps the headings; lowering the
// frame puts it back behind the requirement.
void frmDeliveryManage::cmdCloseSO_Click()
{
    grdSO->setRows(grdSO->FixedRows());
    fraSO->setVisible(false);
    fraSO->lower();
}

// Switches the chart on or off. Formatting comes before loading, so the chart has its type, size
// and colours even when LoadChart finds nothing and returns early.
void frmDeliveryManage::cmdChart_Click()
{
    if (cmdChart->Tag() != u"OFF") {
        cmdChart->setTag(QStringLiteral("OFF"));
        fraChart->lower();
    } else {
        cmdChart->setTag(QStringLiteral("ON"));
        fraChart->raise();
        FormatChart();
        LoadChart();
    }
    // Visibility follows the Tag after both branches, so the frame is shown whether or not data
    // arrived.
    fraChart->setVisible(cmdChart->Tag() == u"ON");
}

// Also called by FormatChart, so a type picked while the chart was hidden applies when it opens.
// With no tab selected the chart type stays as it is.
void frmDeliveryManage::tabChartType_Click()
{
    const QString key = tabChartType->SelectedItem() ? tabChartType->SelectedItem()->Key() : QString();
    if (key == u"BAR")
        msChart->setChartType(MSChart::VtChChartType2dBar);
    else if (key == u"LINE")
        msChart->setChartType(MSChart::VtChChartType2dLine);
}

// Sets up a single series of 14 points. The label and colour calls number the series from 1.
void frmDeliveryManage::FormatChart()
{
    tabChartType_Click();
    msChart->setColumnCount(1);
    msChart->setRowCount(kChartDays);
    msChart->setStacking(true);
    msChart->setShowLegend(true);
    msChart->setColumnLabel(1, QStringLiteral("Delivery Trips Requirment"));
    msChart->setSeriesColor(1, QColor(0, 0, 255));
    msChart->setLegendLocation(Qt::AlignBottom);
    msChart->setPlotBackColor(QColor(255, 255, 0));
    msChart->setTitleFont(QStringLiteral("Algerian"), true, true, 8, QColor(255, 0, 255));
}

void frmDeliveryManage::LoadChart()
{
    // The chart's end is worked out from the From date and ignores the To box: a From of 1 March
    // always asks up to 15 March. An invalid From date gives an empty end.
    const QDate from = vb::CDate(txtDate[0]->Text()).date();
    const QString end = from.isValid() ? vb::Format(from.addDays(kChartDays), g_sDateFormat) : QString();
    auto rs = ExecuteSQL(call(QStringLiteral("delivery_transport_reqn_get"),
                              {C(cboWarehouse->Text()), D(txtDate[0]->Text()), D(end)}));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    // Builds exactly 14 points, in the order the records arrive. Five records give five points and
    // nine "--" placeholders with zero trips; records past the fourteenth are not read. A date
    // without a record gets no point of its own, so neighbouring points need not be consecutive
    // days. Trip counts are rounded to whole numbers.
    QList<QVariantList> table;
    for (int i = 1; i <= kChartDays; ++i) {
        if (!rs->Eof()) {
            QString trips = rs->Text(QStringLiteral("trip_count"));
            table.append({vb::Format(rs->Fields(QStringLiteral("delivery_date")), g_sDateFormat),
                          vb::Round(To_Double(trips), 0)});
            rs->MoveNext();
        } else {
            table.append({QStringLiteral("--"), 0});
        }
    }
    rs->Close();
    msChart->setChartData(table);
    // The format is applied again on top of the newly set data, so the series label, colour and
    // row count hold for it.
    FormatChart();
}

// Registers a factory under the form's name; each call of it creates a new screen.
void registerDeliveryManageScreen()
{
    forms::registerForm(QStringLiteral("frmDeliveryManage"), [] { return new frmDeliveryManage; });
}

} // namespace delivery
