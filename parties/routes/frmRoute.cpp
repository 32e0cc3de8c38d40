// The route screen: the tabs and their one grid, the route record with its look-ups, the
// drops page where a click puts a delivery point on the selected route or takes it off
// its route, the post codes' routes, the street names and the postal file upload.

#include "parties/routes/frmRoute.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Label.h"
#include "controls/StatusBar.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"

#include <cmath>

namespace parties {

namespace {

// Turns a value into SQL text through Sql_Value with type code C. The statements of this screen
// send all their arguments this way, numbers included: the drop number, for example, is first made
// into text and then passed here.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The separator and the keys of the four pages. The keys must equal those given to the tabs in
// declareForm, because tabKey_ is compared with them to choose the frame, the grid's meaning and
// the save and delete commands.
const QString kSep = QStringLiteral(", ");
const QString kRoute = QStringLiteral("ROUTE");
const QString kDrop = QStringLiteral("DROP");
const QString kPostal = QStringLiteral("POSTAL");
const QString kStreet = QStringLiteral("STREET");

// The import procedure of each data type of the upload.
QString importProcedure(const QString& dataType)
{
    if (dataType == QLatin1String("STREET"))
        return QStringLiteral("singpost_street_import");
    if (dataType == QLatin1String("BUILDING"))
        return QStringLiteral("singpost_building_import");
    // The fallback covers the POSTCODE key and also an empty key, which is what cmdUpload_Click
    // passes when no tab is selected.
    return QStringLiteral("singpost_postcode_import");
}

// Status-bar panel 2 of the main window, when there is one.
void showProgress(const QString& text)
{
    // Without a status bar, or without that panel, the text is dropped and the work goes on. An
    // empty text wipes the panel, which is how the upload ends its progress display.
    if (controls::StatusBar* bar = mainStatusBar())
        if (controls::Panel* panel = bar->Panels().Item(2))
            panel->setText(text);
}

// A number made whole: to the nearest, a half to the even neighbour.
long long wholeDrop(double value)
{
    // With the default rounding mode 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3. A plain cast would
    // cut the fraction off and make 2.6 into 2.
    return static_cast<long long>(std::nearbyint(value));
}

// The parameter is a copy, so a temporary such as a grid cell's text can be passed, and nothing
// To_Double does to its argument reaches the caller.
double numberOf(QString text)
{
    return To_Double(text);
}

} // namespace

// The controls must exist before their events are connected, because connectEvents uses the
// pointers that declareForm sets.
frmRoute::frmRoute() : Screen(QStringLiteral("frmRoute"), 11100, 7200)
{
    declareForm();
    connectEvents();
}

// Builds the controls from one table, fetches them by name into the members, then adds the tabs,
// length limits and tips from tables of their own. The four page frames share one place and one
// grid; tabOption_Click decides which frame is seen.
void frmRoute::declareForm()
{
    using namespace controls;
    // The grid ends at 120 + 5895 = 6015 and the frames start at 6120. Grid and frames end at the
    // same height: 150 + 6800 and 540 + 6410 both give 6950. The route frame is the one not hidden
    // at the start. The number of drops is locked because it is shown from the server and not sent
    // by Save_Route; the selected route and warehouse on the drops page are locked because
    // Load_Route fills them.
    declareControls(this, {
        {Kind::FlexGrid, "Grid", "", 120, 150, 5895, 6800},
        {Kind::TabStrip, "tabOption", "", 6120, 60, 4800, 420},

        {Kind::Frame, "fraRoute", "", 6120, 540, 4800, 6410},
        {Kind::Label, "lblRoute", "Route ID", 120, 270, 1700, 255, "fraRoute"},
        {Kind::TextBox, "txtRoute", "", 1900, 240, 2000, 315, "fraRoute"},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 660, 1700, 255, "fraRoute"},
        {Kind::ComboBox, "cboWarehouse", "", 1900, 630, 2000, 315, "fraRoute"},
        {Kind::Label, "lblDespatch", "Despatch Station", 120, 1050, 1700, 255, "fraRoute"},
        {Kind::ComboBox, "cboDespatch", "", 1900, 1020, 2000, 315, "fraRoute", -1, 0, 2},
        {Kind::Label, "lblVehicle", "Default Vehicle", 120, 1440, 1700, 255, "fraRoute"},
        {Kind::ComboBox, "cboVehicle", "", 1900, 1410, 2000, 315, "fraRoute"},
        {Kind::Label, "lblLoadUnit", "Load Unit", 120, 1830, 1700, 255, "fraRoute"},
        {Kind::TextBox, "txtLoadUnit", "", 1900, 1800, 1200, 315, "fraRoute", -1, AlignRight},
        {Kind::Label, "lblLoadVolume", "Load Volume( M3)", 120, 2220, 1700, 255, "fraRoute"},
        {Kind::TextBox, "txtLoadVolume", "", 1900, 2190, 1200, 315, "fraRoute", -1, AlignRight},
        {Kind::Label, "lblLoadWeight", "Load Weight (Kg)", 120, 2610, 1700, 255, "fraRoute"},
        {Kind::TextBox, "txtLoadWeight", "", 1900, 2580, 1200, 315, "fraRoute", -1, AlignRight},
        {Kind::Label, "lblNumTrip", "Number of Trips", 120, 3000, 1700, 255, "fraRoute"},
        {Kind::TextBox, "txtNumTrip", "", 1900, 2970, 1200, 315, "fraRoute", -1, AlignRight},
        {Kind::Label, "lblNumDrop", "Number of Drops", 120, 3390, 1700, 255, "fraRoute"},
        {Kind::TextBox, "txtNumDrop", "", 1900, 3360, 1200, 315, "fraRoute", -1, AlignRight | Locked},
        {Kind::Label, "lblRemark", "Remarks", 120, 3780, 1700, 255, "fraRoute"},
        {Kind::TextBox, "txtRemark", "", 120, 4050, 4200, 1500, "fraRoute", -1, MultiLine | ScrollVertical},

        {Kind::Frame, "fraDrop", "Delivery Drops Maintenance", 6120, 540, 4800, 6410, QString(), -1, Hidden},
        {Kind::Label, "lblSelRoute", "Route ID", 120, 330, 1700, 255, "fraDrop"},
        {Kind::TextBox, "txtSelRoute", "", 1900, 300, 2000, 315, "fraDrop", -1, Locked},
        {Kind::Label, "lblSelWhse", "Warehouse", 120, 720, 1700, 255, "fraDrop"},
        {Kind::TextBox, "txtSelWhse", "", 1900, 690, 2000, 315, "fraDrop", -1, Locked},
        {Kind::Label, "lblOrderBy", "Order By", 120, 1140, 1700, 255, "fraDrop"},
        {Kind::TabStrip, "tabOrderBy", "", 1900, 1080, 2750, 420, "fraDrop"},
        {Kind::Label, "lblDrop", "Drop Number", 120, 1680, 1700, 255, "fraDrop"},
        {Kind::TextBox, "txtDrop", "", 1900, 1650, 1200, 315, "fraDrop", -1, AlignRight},
        {Kind::Label, "lblDropNote", "Leave blank to append. To insert, input an inbetween value.", 120, 2100, 4200,
         500, "fraDrop", -1, WordWrap},

        {Kind::Frame, "fraPostal", "Postal Delivery Route", 6120, 540, 4800, 6410, QString(), -1, Hidden},
        {Kind::Label, "lblCountry", "Country Code", 120, 330, 1700, 255, "fraPostal"},
        {Kind::ComboBox, "cboCountry", "", 1900, 300, 2000, 315, "fraPostal"},
        {Kind::Label, "lblPostCode", "Postal Code", 120, 720, 1700, 255, "fraPostal"},
        {Kind::TextBox, "txtPostCode", "", 1900, 690, 2000, 315, "fraPostal"},
        {Kind::Label, "lblRouteZone", "Route", 120, 1110, 1700, 255, "fraPostal"},
        {Kind::ComboBox, "cboRoute", "", 1900, 1080, 2000, 315, "fraPostal"},

        {Kind::Frame, "fraStreet", "Street Name Maintenance", 6120, 540, 4800, 6410, QString(), -1, Hidden},
        {Kind::Label, "lblCountryID", "Country", 120, 330, 1700, 255, "fraStreet"},
        {Kind::ComboBox, "cboCountryID", "", 1900, 300, 2000, 315, "fraStreet"},
        {Kind::Label, "lblStreetID", "Street ID", 120, 720, 1700, 255, "fraStreet"},
        {Kind::TextBox, "txtStreetID", "", 1900, 690, 2000, 315, "fraStreet"},
        {Kind::Label, "lblStreetCode", "Street Code", 120, 1110, 1700, 255, "fraStreet"},
        {Kind::TextBox, "txtStreetCode", "", 1900, 1080, 2000, 315, "fraStreet"},
        {Kind::Label, "lblStreetName", "Street Name", 120, 1500, 1700, 255, "fraStreet"},
        {Kind::TextBox, "txtStreetName", "", 1900, 1470, 2750, 315, "fraStreet"},
        {Kind::Frame, "fraSingPost", "Street Name Upload", 0, 4360, 4800, 1935, "fraStreet"},
        {Kind::Label, "lblDataType", "Data Type", 120, 390, 1000, 255, "fraSingPost"},
        {Kind::TabStrip, "tabSingPost", "", 1200, 300, 3450, 420, "fraSingPost"},
        {Kind::Label, "lblSource", "Source File", 120, 900, 1000, 255, "fraSingPost"},
        {Kind::TextBox, "txtSource", "", 1200, 870, 3450, 315, "fraSingPost", -1, Locked},
        {Kind::CommandButton, "cmdUpload", "Proceed", 3250, 1350, 1400, 420, "fraSingPost"},
    });
    // The names passed here must match the table above; the compiler does not check them.
    auto text = [this](const char* name) { return ctl<TextBox>(this, QString::fromLatin1(name)); };
    auto combo = [this](const char* name) { return ctl<ComboBox>(this, QString::fromLatin1(name)); };
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    tabOrderBy_ = ctl<TabStrip>(this, QStringLiteral("tabOrderBy"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    fraRoute_ = ctl<Frame>(this, QStringLiteral("fraRoute"));
    fraDrop_ = ctl<Frame>(this, QStringLiteral("fraDrop"));
    txtRoute_ = text("txtRoute");
    cboWarehouse_ = combo("cboWarehouse");
    cboDespatch_ = combo("cboDespatch");
    cboVehicle_ = combo("cboVehicle");
    txtLoadUnit_ = text("txtLoadUnit");
    txtLoadVolume_ = text("txtLoadVolume");
    txtLoadWeight_ = text("txtLoadWeight");
    txtNumTrip_ = text("txtNumTrip");
    txtNumDrop_ = text("txtNumDrop");
    txtRemark_ = text("txtRemark");
    txtDrop_ = text("txtDrop");
    txtSelRoute_ = text("txtSelRoute");
    txtSelWhse_ = text("txtSelWhse");
    fraPostal_ = ctl<Frame>(this, QStringLiteral("fraPostal"));
    fraStreet_ = ctl<Frame>(this, QStringLiteral("fraStreet"));
    cboCountry_ = combo("cboCountry");
    txtPostCode_ = text("txtPostCode");
    cboRoute_ = combo("cboRoute");
    cboCountryID_ = combo("cboCountryID");
    txtStreetID_ = text("txtStreetID");
    txtStreetCode_ = text("txtStreetCode");
    txtStreetName_ = text("txtStreetName");
    tabSingPost_ = ctl<TabStrip>(this, QStringLiteral("tabSingPost"));
    txtSource_ = text("txtSource");
    cmdUpload_ = ctl<CommandButton>(this, QStringLiteral("cmdUpload"));
    ctl<Label>(this, QStringLiteral("lblSource"))->setToolTipText(QStringLiteral("Click for directories"));

    // One table serves three tab strips, and the strip pointer in each row says where the tab
    // goes. A key such as ROUTE or STREET can therefore occur twice, since each strip has its own
    // keys. The row order within a strip is the tab order, and Routes must stay first in its
    // strip: loadScreen and tabOption_Click select item 1 to reach it.
    const struct {
        const char* key;
        const char* caption;
        const char* tip;
        TabStrip* strip;
    } tabs[] = {{"ROUTE", "Routes", "Setup and Maintenance", tabOption_},
                {"DROP", "Delivery Drops", "Manage Delivery Drops", tabOption_},
                {"POSTAL", "Postal", "Manage Delivery By Postal Code", tabOption_},
                {"STREET", "Streets", "Street Names Maintenance", tabOption_},
                {"DELIVERY", "Delivery ID", "Order by Customer-Delivery", tabOrderBy_},
                {"ROUTE", "Route ID", "Order by by Route-Drop", tabOrderBy_},
                {"POSTCODE", "Post Code", "Upload Post Code", tabSingPost_},
                {"STREET", "Streets", "Upload Street Name", tabSingPost_},
                {"BUILDING", "Building", "Upload Building Name", tabSingPost_}};
    // The tip is set just when Add gives a tab back.
    for (const auto& t : tabs)
        if (Tab* tab = t.strip->Tabs().Add(0, QString::fromLatin1(t.key), QString::fromLatin1(t.caption)))
            tab->setToolTipText(QString::fromLatin1(t.tip));

    // The limits hold back overlong input while it is being typed, so that no method below has to
    // test lengths before it sends a value.
    const struct {
        TextBox* box;
        int limit;
        const char* tip;
    } boxes[] = {{txtRoute_, 20, "Route ID"},
                 {txtLoadUnit_, 8, "Load in number of UNIT per trip"},
                 {txtLoadVolume_, 8, "Load Volume (M3) per trip"},
                 {txtLoadWeight_, 8, "Load Weight (Kg) per trip"},
                 {txtNumTrip_, 8, "Number scheduled trips for route"},
                 {txtNumDrop_, 8, "Number of Drop assogned in route"},
                 {txtRemark_, 255, "Remarks"},
                 {txtDrop_, 8, "To insert, specify an inbetween value."},
                 {txtPostCode_, 41, "Postal code, or a range: from-to"},
                 {txtStreetCode_, 20, "Street Code"},
                 {txtStreetID_, 20, "Street ID"},
                 {txtStreetName_, 255, "Street Name"}};
    for (const auto& b : boxes) {
        b.box->setMaxLength(b.limit);
        b.box->setToolTipText(QString::fromLatin1(b.tip));
    }
    cboWarehouse_->setToolTipText(QStringLiteral("Warehouse"));
    cboDespatch_->setToolTipText(QStringLiteral("Default Despatch Station"));
    cboVehicle_->setToolTipText(QStringLiteral("Default Vehicle / Truck"));
    Grid_->setToolTipText(QStringLiteral("Click to Select"));
}

// Connects the tabs, the grid and the look-ups to their methods. One grid click handler serves all
// pages and asks tabKey_ what the click means.
void frmRoute::connectEvents()
{
    using namespace controls;
    upperCaseTyping(txtRoute_);
    connect(tabOption_, &TabStrip::Click, this, &frmRoute::tabOption_Click);
    connect(tabOrderBy_, &TabStrip::Click, this, &frmRoute::tabOrderBy_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmRoute::Grid_Click);
    lookUpOnDropDown(cboWarehouse_, [this] { cboWarehouse_DropDown(); });
    lookUpOnDropDown(cboVehicle_, [this] {
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), cboVehicle_, {QStringLiteral("TRUCK"), cboVehicle_->Text()});
    });
    connect(cboDespatch_, &ComboBox::Click, this, &frmRoute::cboDespatch_Click);
    upperCaseTyping(txtStreetCode_);
    upperCaseTyping(txtStreetID_);
    // The grid is loaded again straight after the look-up, so its post codes belong to the country
    // now in the box. The street page below does the same with its own country box, and the two
    // countries are independent of each other.
    lookUpOnDropDown(cboCountry_, [this] {
        Parameter_Help(QStringLiteral("COUNTRY"), cboCountry_);
        Load_Postal_Grid();
    });
    // The routes offered are those for the client's warehouse from the global setting, not for the
    // warehouse chosen on the routes page.
    lookUpOnDropDown(cboRoute_, [this] { Popup_Help_Ex(QStringLiteral("ROUTE"), cboRoute_, {g_sClientWarehouse}); });
    lookUpOnDropDown(cboCountryID_, [this] {
        Parameter_Help(QStringLiteral("COUNTRY"), cboCountryID_);
        Load_Street_Grid();
    });
    connect(ctl<Label>(this, QStringLiteral("lblSource")), &Label::Click, this, &frmRoute::lblSource_Click);
    connect(cmdUpload_, &CommandButton::Click, this, &frmRoute::cmdUpload_Click);
    // On leaving the box its text is replaced by the number read from it, so 007 becomes 7. A 0
    // here counts as nothing typed, because Assign_Drop_Route takes the number only when it is
    // above zero.
    connect(txtDrop_, &TextBox::LostFocus, this, [this] {
        QString typed = txtDrop_->Text();
        txtDrop_->setText(QString::number(To_Double(typed)));
    });
}

// Starts the screen on the routes page with empty fields. The tab is selected before the handler
// is called, as the handler reads the selected tab to learn which page to show.
void frmRoute::loadScreen()
{
    // Enable_Screen, Setup_Screen and Translate_Form run around this in the screen base.
    cmdClear();
    tabOption_->Tabs().Item(1)->setSelected(true);
    tabOption_Click();
}

// Declares the tool-bar letters for the current page and keeps them in letters_. tabOption_Click
// is the caller: it gives the full set first and an empty one for the drops page.
void frmRoute::declareLetters(const QString& letters)
{
    // The activation declares the current page's letters too, so that the screen never
    // keeps another screen's tool bar.
    letters_ = letters;
    Set_Tool_Bar(Name(), Caption(), letters_);
}

// ---- the tabs ---------------------------------------------------------------------------------

void frmRoute::tabOption_Click()
{
    declareLetters(QStringLiteral("CDGS"));
    controls::Tab* selected = tabOption_->SelectedItem();
    // tabKey_ is the screen's record of the current page. Grid_Click, cmdSave and cmdDelete go by
    // it and do not ask the tab strip again. Without a selected tab it is empty, and then no frame
    // is shown and those three do nothing.
    tabKey_ = selected ? selected->Key() : QString();
    fraRoute_->setVisible(tabKey_ == kRoute);
    fraDrop_->setVisible(tabKey_ == kDrop);
    fraPostal_->setVisible(tabKey_ == kPostal);
    fraStreet_->setVisible(tabKey_ == kStreet);
    // Puts the grid above its sibling widgets after the frames have been shown or hidden.
    Grid_->raise();
    if (tabKey_ == kRoute) {
        Load_Route_List();
    } else if (tabKey_ == kDrop) {
        // A click on the drops page puts a delivery point on the route in this box, so the page
        // needs a route first. Load_Route fills the box when a row is clicked on the routes page.
        if (vb::Trim(txtSelRoute_->Text()).isEmpty()) {
            Show_Message(QStringLiteral("Please select Route to define."), QString(), platform::vbInformation);
            tabOption_->Tabs().Item(1)->setSelected(true);
            return;
        }
        // The drops page has no save or delete command: a click on the grid writes at once, and
        // cmdSave and cmdDelete have no branch for it. Its tool bar is therefore declared without
        // letters.
        declareLetters(QString());
        Load_Drop_Grid(QString());
    } else if (tabKey_ == kPostal) {
        // For post codes and streets the headings are loaded here and not in the row loaders.
        // Those run again after each change of country, save or delete, and then need to renew the
        // rows alone.
        Load_Grid_Title(QStringLiteral("UTILITYMISCELPOSTALROUTE"), 1, *Grid_, nullptr, QString());
        Load_Postal_Grid();
    } else if (tabKey_ == kStreet) {
        Load_Grid_Title(QStringLiteral("ROUTESTREET"), 1, *Grid_, nullptr, QString());
        Load_Street_Grid();
    }
}

// Loads the drops in the order of the selected tab. Assign_Drop_Route calls it too, as its reload,
// so the user's chosen order survives an assignment.
void frmRoute::tabOrderBy_Click()
{
    controls::Tab* selected = tabOrderBy_->SelectedItem();
    Load_Drop_Grid(selected ? selected->Key() : QString());
}

// Sends the click to the page that now owns the grid. The columns mean something different on each
// page, so a handler must not run for another page's rows.
void frmRoute::Grid_Click()
{
    if (tabKey_ == kRoute)
        Load_Route();
    else if (tabKey_ == kDrop)
        Assign_Drop_Route();
    else if (tabKey_ == kPostal)
        Select_Postal_Row();
    else if (tabKey_ == kStreet)
        Select_Street_Row();
}

// ---- routes -----------------------------------------------------------------------------------

void frmRoute::Load_Route_List()
{
    Load_Grid_Title(QStringLiteral("ROUTEMAINTAIN"), 1, *Grid_, nullptr, QString());
    // The old selection belongs to rows that are being replaced, so it is forgotten before the new
    // ones arrive.
    routeRow_ = 0;
    // Called without an ID the procedure gives the list; Load_Route calls the same one with an ID
    // to get a single route.
    auto rs = ExecuteSQL(QStringLiteral("delivery_routes_master_get "));
    if (!rs)
        return;
    // The order is that of the grid's columns. The route ID must stay first, because Load_Route
    // takes the ID from column 0.
    static const char* const columns[] = {"route_id",    "Warehouse", "despatch_grid", "vehicle_id", "load_unit",
                                          "load_volume", "load_weight", "num_trip",    "num_drop",   "Remark"};
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        for (const char* column : columns)
            row << rs->Text(QLatin1String(column));
        // AddItem splits the text at the tab characters into cells, so the ten values become ten
        // columns.
        Grid_->AddItem(row.join(u'\t'));
    }
    rs->Close();
    // A flex grid must have more rows than fixed rows. With data the heading row is fixed, for
    // example 1 of 4 rows; with the heading alone, the count of fixed rows goes to 0.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

// Shows the clicked route and makes it the one the drops page works on. The grid gives just the
// ID; the fields are read fresh from the server.
void frmRoute::Load_Route()
{
    if (!onDataRow(*Grid_))
        return;
    // Moves the highlight from the remembered row to the clicked one and remembers the latter for
    // the next click.
    routeRow_ = Grid_Select_Row(routeRow_, *Grid_);
    txtRoute_->setText(Grid_->TextMatrix(Grid_->Row(), 0));
    // ID and warehouse are copied into the locked boxes of the drops page. Load_Drop_Grid reads
    // the warehouse from there and Assign_Drop_Route the route, so both stay valid after the
    // fields of this page are cleared or edited.
    txtSelRoute_->setText(txtRoute_->Text());
    auto rs = ExecuteSQL(QStringLiteral("delivery_routes_master_get ") + C(txtRoute_->Text()));
    if (!rs)
        return;
    if (!rs->Eof()) {
        const ColumnFiller fill(*rs);
        fill.comboText("Warehouse", cboWarehouse_);
        // This copy follows the fill because it takes the warehouse from the box that was just
        // set.
        txtSelWhse_->setText(cboWarehouse_->Text());
        fill.shown("despatch_grid", cboDespatch_);
        fill.comboText("vehicle_id", cboVehicle_);
        const std::pair<const char*, controls::TextBox*> texts[] = {
            {"num_trip", txtNumTrip_},       {"num_drop", txtNumDrop_},       {"load_unit", txtLoadUnit_},
            {"load_volume", txtLoadVolume_}, {"load_weight", txtLoadWeight_}, {"Remark", txtRemark_}};
        for (const auto& [column, box] : texts)
            fill.text(column, box);
    }
    rs->Close();
}

// Sends the route fields and loads the list again. The ID in the text box, not the highlighted
// row, says which route is written.
void frmRoute::Save_Route()
{
    // The arguments are positional, so their order must follow the procedure. The number of drops
    // is left out, as the user cannot change it here.
    const QStringList args{C(g_oLogin->User_ID()), C(txtRoute_->Text()),      C(cboWarehouse_->Text()),
                           C(cboDespatch_->Text()), C(cboVehicle_->Text()),   C(txtLoadUnit_->Text()),
                           C(txtLoadVolume_->Text()), C(txtLoadWeight_->Text()), C(txtNumTrip_->Text()),
                           C(txtRemark_->Text())};
    Execute_Update(QStringLiteral("delivery_routes_master_update ") + args.join(kSep));
    Load_Route_List();
}

// Deletes the route whose ID stands in the text box, after a question. With a blank ID it ends
// without a message.
void frmRoute::Delete_Route()
{
    if (vb::Trim(txtRoute_->Text()).isEmpty())
        return;
    // The second button, No, is the default, so pressing Enter by habit does not delete.
    if (plainMessage(Translate(QStringLiteral("Delete selected route?")),
                     platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    Execute_Update(QStringLiteral("delivery_routes_master_delete ") + C(g_oLogin->User_ID()) + kSep
                       + C(txtRoute_->Text()),
                   true);
    Load_Route_List();
}

// Lets the user pick a warehouse, then fills the despatch list with the stations of that
// warehouse. With the warehouse still blank the despatch list is left alone.
void frmRoute::cboWarehouse_DropDown()
{
    Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWarehouse_, cboWarehouse_->Text(), QString(), QString());
    if (!vb::Trim(cboWarehouse_->Text()).isEmpty())
        Load_WhseStation(cboDespatch_, vb::Trim(cboWarehouse_->Text()), QStringLiteral("DESPATCH"));
}

// Stations depend on the warehouse, so a click here without one tells the user to choose it first.
void frmRoute::cboDespatch_Click()
{
    if (vb::Trim(cboWarehouse_->Text()).isEmpty())
        Show_Message(QStringLiteral("Please specify Warehouse"), QString(), platform::vbCritical);
}

// ---- drops ------------------------------------------------------------------------------------

void frmRoute::Load_Drop_Grid(const QString& orderKey)
{
    Load_Grid_Title(QStringLiteral("DELIVERYWHSE"), 3, *Grid_, nullptr, QString());
    QString call = QStringLiteral("warehouse_delivery_get ") + C(QStringLiteral("DELIVERYWHSE")) + kSep
                   + C(txtSelWhse_->Text()) + kSep + C(QString());
    // The order is an optional last argument. With an empty key, as when the page is first opened,
    // it is left out altogether and the procedure uses its own default.
    if (!orderKey.isEmpty())
        call += kSep + C(orderKey);
    Load_Grid(*Grid_, call);
}

// A click works as a switch: a point without a route goes on the selected route, a point that has
// one is taken off after a question. On a row without a route, with route R1 selected and 15
// typed, R1 and 15 are sent. On a row that already has a route, an empty route and -1 are sent.
void frmRoute::Assign_Drop_Route()
{
    const int row = Grid_->Row();
    if (!onDataRow(*Grid_))
        return;
    QString route = Grid_->TextMatrix(row, 0);
    // The number already in the row is the starting value, and it is what goes out when none above
    // zero has been typed.
    long long drop = wholeDrop(numberOf(Grid_->TextMatrix(row, 1)));
    const double typed = numberOf(txtDrop_->Text());
    if (typed > 0)
        drop = wholeDrop(typed);
    if (!route.isEmpty()) {
        // Answering No ends here with nothing sent, and the typed drop number stays in its box.
        // This question covers removal; putting a point on a route asks nothing.
        if (plainMessage(Translate(QStringLiteral("Clear defined route?")), platform::vbYesNo | platform::vbQuestion)
            != platform::vbYes)
            return;
        route.clear();
        // Removal overrides a typed number, so a value left in the box has no effect on it.
        drop = -1;
    } else {
        route = txtSelRoute_->Text();
    }
    // Columns 2 to 4 tell the server which delivery point is meant and are sent as they stand in
    // the grid. A change of the grid's column layout must be followed here.
    const QStringList args{C(g_oLogin->User_ID()),        C(Grid_->TextMatrix(row, 2)), C(Grid_->TextMatrix(row, 3)),
                           C(Grid_->TextMatrix(row, 4)), C(route),                     C(QString::number(drop))};
    Execute_Update(QStringLiteral("customer_delivery_route_update ") + args.join(kSep), true);
    tabOrderBy_Click();
    // The typed number was meant for this one point. Left in the box, it would be given to the
    // next point clicked as well.
    txtDrop_->setText(QString());
}

// ---- post codes -------------------------------------------------------------------------------

void frmRoute::Load_Postal_Grid()
{
    Grid_->setRows(1);
    postalRow_ = 0;
    const QString country = vb::Trim(cboCountry_->Text());
    if (country.isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("post_code_delivery_zone_get ") + C(country));
    if (!rs)
        return;
    // The post code goes to column 0 and the route to column 1, the places from which
    // Select_Postal_Row reads them.
    for (; !rs->Eof(); rs->MoveNext())
        Grid_->AddItem(rs->Text(QStringLiteral("post_code")) + u'\t' + rs->Text(QStringLiteral("delivery_zone")));
    rs->Close();
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

// Copies the clicked row into the fields. They are emptied before the row is tested, so a click
// outside the data rows leaves them blank for a new entry.
void frmRoute::Select_Postal_Row()
{
    txtPostCode_->setText(QString());
    cboRoute_->Clear();
    if (!onDataRow(*Grid_))
        return;
    postalRow_ = Grid_Select_Row(postalRow_, *Grid_);
    txtPostCode_->setText(Grid_->TextMatrix(Grid_->Row(), 0));
    cboRoute_->setText(Grid_->TextMatrix(Grid_->Row(), 1));
}

// Stores the route for the post code, or the range written as from-to, under the chosen country.
// The range is sent as one text; it is not split or checked here.
void frmRoute::Save_Postal_Route()
{
    Execute_Update(QStringLiteral("post_code_delivery_zone_update ") + C(g_oLogin->User_ID()) + kSep
                       + C(cboCountry_->Text()) + kSep + C(txtPostCode_->Text()) + kSep + C(cboRoute_->Text()),
                   true);
    Load_Postal_Grid();
}

// Country and post code together name the entry to delete; the route box plays no part.
void frmRoute::Delete_Postal_Route()
{
    Execute_Update(QStringLiteral("post_code_delivery_zone_delete ") + C(g_oLogin->User_ID()) + kSep
                       + C(cboCountry_->Text()) + kSep + C(txtPostCode_->Text()),
                   true);
    Load_Postal_Grid();
}

// ---- streets and the upload -----------------------------------------------------------------

void frmRoute::Load_Street_Grid()
{
    // The scroll position must be read before the rows are dropped, since a grid of one row has
    // nothing to scroll. It is put back at the end, so the user stays at the same street after a
    // save or delete.
    const int topRow = Grid_->TopRow();
    Grid_->setRows(1);
    Load_Grid(*Grid_, QStringLiteral("tbl_street_get ") + C(cboCountryID_->Text()));
    Grid_Set_Top_Row(*Grid_, topRow);
}

// Copies the clicked street into the fields, from columns in the order code, name and ID.
void frmRoute::Select_Street_Row()
{
    if (!onDataRow(*Grid_))
        return;
    // The streets page remembers its row in routeRow_, the member that the routes page uses too,
    // while the post codes have a row member of their own.
    routeRow_ = Grid_Select_Row(routeRow_, *Grid_);
    const int row = Grid_->Row();
    txtStreetCode_->setText(Grid_->TextMatrix(row, 0));
    txtStreetName_->setText(Grid_->TextMatrix(row, 1));
    txtStreetID_->setText(Grid_->TextMatrix(row, 2));
}

void frmRoute::Save_Street_Name()
{
    const QStringList args{C(cboCountryID_->Text()), C(txtStreetCode_->Text()), C(txtStreetName_->Text()),
                           C(txtStreetID_->Text()), C(g_oLogin->User_ID())};
    // The grid is loaded again just when the update succeeds. After a failure the list and the
    // typed values stay as they were.
    if (Execute_Update(QStringLiteral("crm_street_name_update ") + args.join(kSep), true))
        Load_Street_Grid();
}

// Deletes the street held in the fields, once a row is selected and the user agrees.
void frmRoute::Delete_Street_Name()
{
    // Row 0 holds the headings, so a remembered row of 0 means that nothing has been selected.
    if (routeRow_ <= 0) {
        plainMessage(QStringLiteral("Please select from gridbox row to delete"), platform::vbInformation);
        return;
    }
    if (plainMessage(QStringLiteral("Confirm deletion of selected row?"),
                     platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    // Country, code and name go to the server, but not the street ID, and here the user comes
    // last, while the route and post code calls put the user first.
    const QStringList args{C(cboCountryID_->Text()), C(txtStreetCode_->Text()), C(txtStreetName_->Text()),
                           C(g_oLogin->User_ID())};
    if (Execute_Update(QStringLiteral("crm_street_name_delete ") + args.join(kSep), true))
        Load_Street_Grid();
}

void frmRoute::lblSource_Click()
{
    // An empty answer means the dialog was closed without a choice, and the earlier file then
    // stays. The source box is locked, so this label is the way to fill it.
    const QString chosen = platform::ui().openFileName(platform::FileDialogRequest{});
    if (!chosen.isEmpty())
        txtSource_->setText(chosen);
}

// Runs the upload in two steps: the file's lines go into a workspace on the server, then the
// procedure for the data type imports them. The second step depends on the first having succeeded.
void frmRoute::cmdUpload_Click()
{
    // One upload at a time: the workspace load lets events run after every line.
    if (uploading_ || vb::Trim(txtSource_->Text()).isEmpty())
        return;
    // The country is the one chosen at the top of the streets page; it goes with the lines and
    // again with the import call.
    const QString country = vb::Trim(cboCountryID_->Text());
    if (country.isEmpty()) {
        plainMessage(QStringLiteral("Please specify country to upload against"), platform::vbInformation);
        return;
    }
    controls::Tab* selected = tabSingPost_->SelectedItem();
    const QString dataType = selected ? selected->Key() : QString();
    // The flag is set and the button disabled before the load starts, because a click could arrive
    // while the load lets events run. No path returns between here and the reset at the end; a
    // return added in between would leave the upload blocked.
    uploading_ = true;
    cmdUpload_->setEnabled(false);
    // A file that cannot be opened is reported by the loader; the old workspace is not
    // imported then.
    const bool staged = Load_Upload_Workspace(country, dataType, txtSource_->Text(), [](int sent, int lines) {
        showProgress(QStringLiteral("Uploading line %1 of %2").arg(sent).arg(lines));
    });
    if (staged) {
        // The wait cursor lasts as long as this block, so it covers the import and ends by itself
        // when the block is left.
        framework::WaitCursor wait;
        auto rs = ExecuteSQL(importProcedure(dataType) + u' ' + C(country) + kSep + C(dataType) + kSep
                             + C(g_oLogin->User_ID()));
        // The import answers with one message row, which is shown as it comes. The message is read
        // before the recordset is closed below.
        if (rs && !rs->Eof())
            platform::ui().msgBox(rs->Text(QStringLiteral("sqlmsg")), platform::vbInformation, g_sProfileName);
        if (rs)
            rs->Close();
    }
    // These three lines run whether or not the file was loaded, so after a failure the user can
    // choose another file and start again.
    showProgress(QString());
    cmdUpload_->setEnabled(true);
    uploading_ = false;
}

// ---- the tool-bar commands --------------------------------------------------------------------

void frmRoute::cmdClear()
{
    for (controls::TextBox* box :
         {txtRoute_, txtNumTrip_, txtNumDrop_, txtLoadUnit_, txtLoadVolume_, txtLoadWeight_, txtRemark_})
        box->setText(QString());
    for (controls::ComboBox* box : {cboWarehouse_, cboDespatch_, cboVehicle_})
        box->Clear();
}

// Saves the record of the current page. The drops page has no branch, because each click there has
// already been written.
void frmRoute::cmdSave()
{
    if (tabKey_ == kRoute)
        Save_Route();
    else if (tabKey_ == kPostal)
        Save_Postal_Route();
    else if (tabKey_ == kStreet)
        Save_Street_Name();
}

// Deletes the record of the current page; the route and street branches ask the user first. On the
// drops page a point is taken off its route with a click on the grid instead.
void frmRoute::cmdDelete()
{
    if (tabKey_ == kRoute)
        Delete_Route();
    else if (tabKey_ == kPostal)
        Delete_Postal_Route();
    else if (tabKey_ == kStreet)
        Delete_Street_Name();
}

void frmRoute::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmRoute"));
}

void registerRouteScreen()
{
    // What is registered is a function that makes the screen, so no screen is built until the
    // registry calls it. The name is the same one the constructor passes to Screen.
    forms::registerForm(QStringLiteral("frmRoute"), [] { return new frmRoute; });
}

} // namespace parties
