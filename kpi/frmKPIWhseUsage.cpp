// Warehouse usage: layout, the option tabs, the warehouse change, the aisle, zone and
// summary views with their chart, and the space projection.

#include "kpi/frmKPIWhseUsage.h"

#include "kpi/KpiCommon.h"

#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/MSChart.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QTimer>

namespace kpi {

using namespace controls;

// Shows one warehouse's space use, with option_, the key of the selected tab, deciding which view
// is loaded. A tab or warehouse selection ends in tabOption_Click, which stores the key, reveals
// one of three frames lying on the same rectangle and fills it; the Refresh button goes straight
// to Refresh_Usage, which picks a loader by that key. The loaders pass the warehouse text to a
// stored procedure, copy the rows into string lists and hand these to the grids and the chart.
// loadScreen has to fill the warehouse list and read the separator before the first
// tabOption_Click.
frmKPIWhseUsage::frmKPIWhseUsage() : Screen(QStringLiteral("frmKPIWhseUsage"), 11880, 7560)
{
    setCaption(QStringLiteral("Inquiry - Warehouse Utilisation"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Frame, "fraTop", "", 120, 60, 11640, 1140},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 195, 1000, 255, "fraTop"},
        {Kind::ComboBox, "cboWareHouse", "", 1140, 150, 1500, 315, "fraTop", -1, 0, 2},
        {Kind::Label, "lblRefreshed", "Last Refreshed", 2820, 195, 1400, 255, "fraTop"},
        {Kind::TextBox, "txtTime", "", 4260, 150, 2460, 315, "fraTop", -1, Locked | NoTabStop},
        {Kind::CommandButton, "cmdRefresh", "Refresh", 6900, 120, 1100, 400, "fraTop"},
        {Kind::CheckBox, "chkStacked", "Stacked Bar", 8220, 180, 1700, 255, "fraTop", -1, 0, 1},
        {Kind::CheckBox, "chkLegend", "Legend", 10020, 180, 1400, 255, "fraTop", -1, 0, 1},
        {Kind::TabStrip, "tabOption", "", 120, 600, 11400, 420, "fraTop"},
        {Kind::Frame, "fraUtilisation", "Warehouse Utilisation", 120, 1260, 11640, 6180},
        {Kind::FlexGrid, "Grid", "", 120, 300, 3960, 5760, "fraUtilisation"},
        {Kind::MSChart, "msChart", "", 4200, 300, 7320, 5760, "fraUtilisation"},
        {Kind::Frame, "fraProjected", "Projected Warehouse Locations Required", 120, 1260, 11640, 6180, QString(), -1,
         Hidden},
        {Kind::FlexGrid, "grdProjected", "", 120, 300, 11400, 5160, "fraProjected"},
        {Kind::Label, "lblPalletLocation", "Total Pallet Location", 120, 5640, 1900, 255, "fraProjected"},
        {Kind::TextBox, "txtPalletLocation", "", 2040, 5580, 1500, 315, "fraProjected", -1, Locked | AlignRight},
        {Kind::Label, "lblVolume", "Total Volume", 3840, 5640, 1400, 255, "fraProjected"},
        {Kind::TextBox, "txtVolume", "", 5280, 5580, 1500, 315, "fraProjected", -1, Locked | AlignRight},
        {Kind::Label, "lblMTon", "Total MTon", 7080, 5640, 1300, 255, "fraProjected"},
        {Kind::TextBox, "txtMTon", "", 8400, 5580, 1500, 315, "fraProjected", -1, Locked | AlignRight},
        {Kind::Frame, "fraWhseLayout", "Location Status", 120, 1260, 11640, 6180, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdLocationPart", "", 120, 300, 1200, 5760, "fraWhseLayout"},
        {Kind::TabStrip, "tabVolWgt", "", 1440, 240, 2400, 400, "fraWhseLayout"},
        {Kind::Label, "lblPercent", "Percent Used:", 3840, 300, 1300, 255, "fraWhseLayout"},
        {Kind::FlexGrid, "grdWhseLayout", "", 1440, 720, 10080, 5340, "fraWhseLayout"},
    });
    // The six legend boxes stand 1060 apart and are 1040 wide, which leaves a gap of 20. The last
    // one starts at 5160 + 5 * 1060 = 10460 and ends at 11500, just inside the frame's 11640.
    for (int i = 0; i < 6; ++i)
        declareControls(this, {{Kind::Label, "lblColor", QString::fromLatin1(kBandCaptions[std::size_t(i)]),
                                5160 + 1060.0 * i, 270, 1040, 300, "fraWhseLayout", i, AlignCenter | Border, 0, 7}});
    cboWareHouse_ = ctl<ComboBox>(this, QStringLiteral("cboWareHouse"));
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    txtTime_ = ctl<TextBox>(this, QStringLiteral("txtTime"));
    chkStacked_ = ctl<CheckBox>(this, QStringLiteral("chkStacked"));
    chkLegend_ = ctl<CheckBox>(this, QStringLiteral("chkLegend"));
    // Both boxes start ticked. Format_Usage_Chart reads them anew whenever it runs, so a change
    // shows with the next load and not at the click itself.
    chkStacked_->setValue(1);
    chkLegend_->setValue(1);
    fraUtilisation_ = ctl<Frame>(this, QStringLiteral("fraUtilisation"));
    fraProjected_ = ctl<Frame>(this, QStringLiteral("fraProjected"));
    fraWhseLayout_ = ctl<Frame>(this, QStringLiteral("fraWhseLayout"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    msChart_ = ctl<MSChart>(this, QStringLiteral("msChart"));
    grdProjected_ = ctl<FlexGrid>(this, QStringLiteral("grdProjected"));
    txtPalletLocation_ = ctl<TextBox>(this, QStringLiteral("txtPalletLocation"));
    txtVolume_ = ctl<TextBox>(this, QStringLiteral("txtVolume"));
    txtMTon_ = ctl<TextBox>(this, QStringLiteral("txtMTon"));
    grdLocationPart_ = ctl<FlexGrid>(this, QStringLiteral("grdLocationPart"));
    grdWhseLayout_ = ctl<FlexGrid>(this, QStringLiteral("grdWhseLayout"));
    tabVolWgt_ = ctl<TabStrip>(this, QStringLiteral("tabVolWgt"));
    for (int i = 0; i < 6; ++i) {
        lblColor_[i] = ctl<Label>(this, QStringLiteral("lblColor"), i);
        lblColor_[i]->setToolTipText(QStringLiteral("Percant of  Location's volume or weight used"));
    }
    const QString autoTip = QStringLiteral("Auto Refresh Approx. Every Minute");
    for (TextBox* box : {txtTime_, txtPalletLocation_, txtVolume_, txtMTon_}) {
        box->setBackColor(vbInfoBackground);
        box->setToolTipText(autoTip);
    }
    auto* refresh = ctl<CommandButton>(this, QStringLiteral("cmdRefresh"));
    refresh->setToolTipText(QStringLiteral("Reload data"));
    refresh->setAutoDefault(false);
    grdWhseLayout_->setToolTipText(QStringLiteral("Click Location to query stock"));

    // The key is more than an identifier: tabOption_Click copies it into option_, the loaders
    // compare against it, and Load_Usage_Grid_Title appends it to a grid title name. The caption
    // and the tip are for display and can change freely.
    struct TabDef {
        const char* caption;
        const char* key;
        const char* tip;
    };
    for (const TabDef& t : {TabDef{"Aisle", "AISLE", "Aisle Utilisation"},
                            TabDef{"Zone", "ZONE", "Zone Utilisation"},
                            TabDef{"Summary", "SUMMARY", "Warehouse Utilisation Summary"},
                            TabDef{"Location (L)", "LOCATION", "Matrix of locations used"},
                            TabDef{"Location (A)", "LOC_AISLE", "Matrix of locations used (by Aisle)"},
                            TabDef{"Projected", "PROJECTED", "Projected Locations Requirement"}})
        tabOption_->Tabs()
            .Add(0, QString::fromLatin1(t.key), QString::fromLatin1(t.caption))
            ->setToolTipText(QString::fromLatin1(t.tip));
    // No handler is connected yet, so this selection loads nothing; loadScreen makes the first
    // load by calling tabOption_Click itself.
    tabOption_->setSelectedItem(tabOption_->Tabs().Item(1));
    // The map loaders test for the key VOLUME alone; another key, or no selected tab, makes them
    // show the weight percentages.
    tabVolWgt_->Tabs().Add(0, QStringLiteral("VOLUME"), QStringLiteral("Volume"));
    tabVolWgt_->Tabs().Add(0, QStringLiteral("WEIGHT"), QStringLiteral("Weight"));
    tabVolWgt_->setSelectedItem(tabVolWgt_->Tabs().Item(1));

    // Kept off: the screen refreshes by hand, tab or warehouse.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(64000);

    connect(refresh, &CommandButton::Click, this, &frmKPIWhseUsage::Refresh_Usage);
    connect(tabOption_, &TabStrip::Click, this, &frmKPIWhseUsage::tabOption_Click);
    connect(cboWareHouse_, &ComboBox::Click, this, &frmKPIWhseUsage::cboWareHouse_Click);
    connect(grdLocationPart_, &FlexGrid::Click, this, &frmKPIWhseUsage::grdLocationPart_Click);
    connect(grdWhseLayout_, &FlexGrid::Click, this, &frmKPIWhseUsage::grdWhseLayout_Click);
    connect(tabVolWgt_, &TabStrip::Click, this, &frmKPIWhseUsage::tabVolWgt_Click);
}

// Fills the warehouse list, selects the user's own warehouse and then applies the tab. Selections
// made while the list is filling find option_ still empty, so cboWareHouse_Click ignores them and
// the first view is loaded once, by the last line.
void frmKPIWhseUsage::loadScreen()
{
    vb::DoEvents();
    Load_Facility_Combo(cboWareHouse_, QString());
    Find_In_List(g_sClientWarehouse, cboWareHouse_);
    // Read before the first map can be clicked, because grdWhseLayout_Click joins the parts of a
    // location code with it. Trimming turns a setting of blanks into an empty separator.
    separator_ = vb::Trim(Get_System_Config_Value(QStringLiteral("LOC_SEPARATOR"), QString()).toString());
    tabOption_Click();
}

void frmKPIWhseUsage::cmdHelp()
{
    Show_Online_Help(Name());
}

// The text shown in the list is the value the procedures receive. Callers trim it to test for a
// blank, but pass it on untrimmed.
QString frmKPIWhseUsage::Warehouse() const
{
    return cboWareHouse_->Text();
}

// Stores the key first, since the methods called below read option_ and not the tab. Hiding the
// three frames before showing one keeps them from covering each other. With no selected tab the
// key is empty: the utilisation frame appears, but Refresh_Usage finds no loader for it.
void frmKPIWhseUsage::tabOption_Click()
{
    option_ = tabOption_->SelectedItem() ? tabOption_->SelectedItem()->Key() : QString();
    fraUtilisation_->setVisible(false);
    fraProjected_->setVisible(false);
    fraWhseLayout_->setVisible(false);
    if (option_ == u"LOCATION" || option_ == u"LOC_AISLE") {
        fraWhseLayout_->setVisible(true);
        // The list beside the map holds the other dimension of the matrix: levels for the map by
        // level, aisles for the map by aisle. The click that follows draws the map of the row
        // selected while loading.
        Load_Location_Parts(option_ == u"LOCATION" ? QStringLiteral("LEVEL") : QStringLiteral("AISLE"));
        grdLocationPart_Click();
    } else if (option_ == u"PROJECTED") {
        fraProjected_->setVisible(true);
        Load_Space_Projection();
    } else {
        fraUtilisation_->setVisible(true);
        // The stamp of the previous view is cleared here and set again in Refresh_Usage; with a
        // blank warehouse it stays empty.
        txtTime_->setText(QString());
        Load_Usage_Grid_Title();
        Format_Usage_Chart();
        // DoEvents lets the empty frame paint, but it can also run a close that deletes the
        // screen. The guarded pointer then turns null and the refresh is skipped.
        QPointer<frmKPIWhseUsage> self(this);
        vb::DoEvents();
        if (self)
            Refresh_Usage();
    }
}

// Reloads the current view for the newly selected warehouse. Once a tab has been applied, option_
// is no longer empty and the early return stops applying, even if the load is still running.
void frmKPIWhseUsage::cboWareHouse_Click()
{
    // Also the selections of the load, before the tabs are applied.
    if (!Loaded() && option_.isEmpty())
        return;
    Refresh_Usage();
    // Refresh_Usage has no branch for the two maps. This call rebuilds their list of levels or
    // aisles for the new warehouse and redraws the map.
    tabOption_Click();
}

// Picks the loader by option_. A blank warehouse returns before the stamp is touched, so the time
// shown still belongs to the data on the screen.
void frmKPIWhseUsage::Refresh_Usage()
{
    if (vb::Trim(Warehouse()).isEmpty())
        return;
    framework::WaitCursor wait;
    // Taken before the query runs, so it tells when the data was asked for, not when it arrived.
    txtTime_->setText(vb::Format(platform::now(), QStringLiteral("General Date")));
    if (option_ == u"AISLE")
        Load_Aisle_Utilisation();
    else if (option_ == u"ZONE")
        Load_Zone_Utilisation();
    else if (option_ == u"SUMMARY")
        Load_Usage_Summary();
    else if (option_ == u"PROJECTED")
        Load_Space_Projection();
}

// Sets the frame's caption and the grid's columns for the current view. It runs on a tab change
// and again in Load_Utilisation, so a refresh starts from fresh column titles.
void frmKPIWhseUsage::Load_Usage_Grid_Title()
{
    if (option_ == u"AISLE")
        fraUtilisation_->setCaption(Translate(QStringLiteral("Aisle Utilisation")));
    else if (option_ == u"ZONE")
        fraUtilisation_->setCaption(Translate(QStringLiteral("Zone Utilisation")));
    else if (option_ == u"SUMMARY")
        fraUtilisation_->setCaption(Translate(QStringLiteral("Warehouse Utilisation Summary")));
    // The title name is built from the tab's key: the Aisle tab gives KPIWHSEUSAGEAISLE. A renamed
    // key would therefore ask for another set of column titles.
    Load_Grid_Title(QStringLiteral("KPIWHSEUSAGE") + option_, 1, *Grid_, nullptr, QString());
}

// Describes the chart for the current view. The row counts here, 6 and 20, have to agree with the
// categories the loaders pass to Load_Utilisation.
void frmKPIWhseUsage::Format_Usage_Chart()
{
    ChartFormat format;
    format.stacked = chkStacked_->Value() == 1;
    format.legend = chkLegend_->Value() == 1;
    if (option_ == u"SUMMARY") {
        format.series = 1;
        format.rows = 6;
        format.labels = {Translate(QStringLiteral("Number of Locations"))};
        format.colours = {QColor(0, 0, 255)};
    } else {
        format.series = 2;
        format.rows = 20;
        // The labels and colours follow the order of the value columns, Unused before Used, so
        // free space is green and used space red. Swapping one list without the others would
        // mislabel the bars.
        format.labels = {Translate(QStringLiteral("Free")), Translate(QStringLiteral("Used"))};
        format.colours = {QColor(0, 255, 0), QColor(255, 0, 0)};
    }
    formatChart(*msChart_, format);
}

void frmKPIWhseUsage::Load_Aisle_Utilisation()
{
    Load_Utilisation(QStringLiteral("rpt_whse_aisle_utilisation"), QStringLiteral("Aisle"),
                     {QStringLiteral("Unused"), QStringLiteral("Used")}, 20, true);
}

void frmKPIWhseUsage::Load_Zone_Utilisation()
{
    Load_Utilisation(QStringLiteral("rpt_whse_zone_utilisation"), QStringLiteral("Zone"),
                     {QStringLiteral("Unused"), QStringLiteral("Used")}, 20, true);
}

// One value per band and no total: a count of locations has no second column to be added to.
void frmKPIWhseUsage::Load_Usage_Summary()
{
    Load_Utilisation(QStringLiteral("rpt_whse_location_usage"), QStringLiteral("percentage"),
                     {QStringLiteral("location_count")}, 6, false);
}

// Runs the procedure and keeps the label and the values of a record as one row of text. The grid
// and the chart are fed from that same list. If the query yields no recordset the list stays
// empty, and both are loaded with nothing instead of keeping old figures.
void frmKPIWhseUsage::Load_Utilisation(const QString& procedure, const QString& labelColumn,
                                       const QStringList& valueColumns, int categories, bool total)
{
    Load_Usage_Grid_Title();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Procedure_Call(procedure, {Sql_Value(Warehouse(), QStringLiteral("C"))}));
    QList<QStringList> rows;
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            // A column absent from the result becomes an empty cell, so the later cells keep their
            // places under the titles.
            QStringList cells{rs->HasField(labelColumn) ? rs->Text(labelColumn) : QString()};
            for (const QString& column : valueColumns)
                cells << (rs->HasField(column) ? rs->Text(column) : QString());
            rows << cells;
        }
        rs->Close();
    }
    QList<QStringList> gridRows;
    // The total goes into a copy of the row, because the chart must not receive it as a further
    // series. It adds cells 1 and 2, so a caller that asks for it has to pass two value columns:
    // 12 unused and 30 used give 42.
    for (const QStringList& cells : rows) {
        QStringList row = cells;
        if (total)
            row << vb::CStr(chartValue(cells.value(1)) + chartValue(cells.value(2)));
        gridRows << row;
    }
    Grid_->loadRows(gridRows);
    // The grid shows the full result, the chart its first rows: of 25 aisles the grid lists 25 and
    // the chart takes 20.
    msChart_->setChartData(fixedChartTable(rows.mid(0, categories), categories, int(valueColumns.size()),
                                           QStringLiteral("--")));
    // Applied once more after the new table is in place, with the check boxes as they stand now.
    Format_Usage_Chart();
}

// Fills the projection grid and the three totals beneath it. Tab, warehouse and Refresh button all
// lead here, so the titles are reset at the start of each run.
void frmKPIWhseUsage::Load_Space_Projection()
{
    Load_Grid_Title(QStringLiteral("KPIWHSEUSAGEPROJECTED"), 1, *grdProjected_, nullptr, QString());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        Procedure_Call(QStringLiteral("rpt_whse_space_reqn_projection"), {Sql_Value(Warehouse(), QStringLiteral("C"))}));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    // The totals come from the first record and must be read before the loop below, which leaves
    // the recordset at its end. The end test above guarantees that there is a record to read.
    txtMTon_->setText(rs->Text(QStringLiteral("weight_total")));
    txtVolume_->setText(rs->Text(QStringLiteral("volume_total")));
    txtPalletLocation_->setText(rs->Text(QStringLiteral("pallet_total")));
    // The order of these names is the order of the cells, so it has to match the columns of the
    // title KPIWHSEUSAGEPROJECTED.
    static const char* const columns[] = {"reqd_date",  "Client",     "weight_in", "weight_out",
                                          "wgt_avail",  "volume_in",  "volume_out", "vol_avail",
                                          "pallet_in",  "pallet_out", "pallet_avail", "Source"};
    QList<QStringList> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (const char* c : columns) {
            const QString column = QString::fromLatin1(c);
            // The date is taken as a raw value so that it can be written in the user's format; the
            // other columns are used as the text they arrive in.
            cells << (column == u"reqd_date" ? vb::Format(rs->Fields(column), g_sDateFormat) : rs->Text(column));
        }
        rows << cells;
    }
    rs->Close();
    grdProjected_->loadRows(rows);
}

// Registers a factory under the screen's name, so that the screen can be created by name. It has
// to run before the screen is first asked for.
void registerKPIWhseUsageScreen()
{
    forms::registerForm(QStringLiteral("frmKPIWhseUsage"), [] { return new frmKPIWhseUsage; });
}

} // namespace kpi
