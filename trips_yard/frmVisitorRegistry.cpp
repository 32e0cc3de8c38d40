// The visitor registry screen: its layout, the day's history by option, the read of one
// visit (from the history, by Get or by Enter on the visitor ID), the save, and the
// look-ups of company, country, visit code and warehouse.

#include "trips_yard/frmVisitorRegistry.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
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
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

namespace trips_yard {

namespace {

// Shows the visits of a day in a grid and one visit in a frame beside it, both read through the
// same stored procedure. One table describes the visit's fields and drives their layout, reading,
// saving and clearing, so a new field is mainly a new table row. A click in the grid clears the
// form, notes the row id and reads that visit; Enter on the visitor ID and Get read without a
// date. Saving sends the boxes as they stand and reloads the history. The tabs only change the
// grid's width and whether the visit frame is seen.
const QString kRegistryTab = QStringLiteral("REGISTRY");
const QString kHistoryTab = QStringLiteral("HISTORY");
const QString kVisitSeparator = QStringLiteral(", ");

// A field of the visit: its control, the column that fills it, its place among the
// save's arguments, its caption and its cell in the registry frame (row, column, span).
// The registry frame stands in the right half of the history frame.
struct VisitField {
    // The prefix matters: declareFields makes a combo box of a name that starts with cbo and a
    // text box of any other.
    const char* control;
    // Read_Visit blanks the box when the answer has no such column.
    const char* column;
    // Counts from 1. Position 1 is the user, so the table starts at 2.
    int position;
    const char* caption;
    int row;
    int col;
    // Counted in columns; the gaps between the columns spanned belong to the width.
    int span;
    // A date is formatted when read and sent with type DATE; other fields travel as text.
    bool date;
};

// The positions 2 to 21 must stay free of gaps and repeats, because saveText has exactly 21
// places. Grid row 3 is left out since the address box reaches down over it.
const VisitField kVisitFields[] = {
    {"txtVisitorID", "visitor_id", 2, "Visitor ID", 0, 0, 1, false},
    {"txtVisitorName", "visitor_name", 3, "Visitor Name", 0, 1, 2, false},
    {"cboGender", "gender", 4, "Gender", 1, 0, 1, false},
    {"cboEntityID", "company_id", 5, "Company ID", 1, 1, 1, false},
    {"txtEntityName", "company_name", 6, "Company Name", 1, 2, 1, false},
    {"txtAddress", "address", 7, "Address", 2, 0, 3, false},
    {"txtState", "State", 8, "State", 4, 0, 1, false},
    {"cboCountry", "Country", 9, "Country", 4, 1, 1, false},
    {"txtPostCode", "PostCode", 10, "Postal Code", 4, 2, 1, false},
    {"txtPhone", "Phone", 11, "Telephone", 5, 0, 1, false},
    {"txtFax", "fax", 12, "Fax", 5, 1, 1, false},
    {"txtMobile", "mobile", 13, "Mobile", 5, 2, 1, false},
    {"txtEmail", "email", 14, "Email Address", 6, 0, 2, false},
    {"txtVehicleNo", "Vehicle_no", 15, "Vehicle Number", 6, 2, 1, false},
    {"txtPassID", "pass_id", 16, "Visitor Pass ID", 7, 0, 1, false},
    {"txtArrival", "arrival_date", 17, "Arrival Date-Time", 7, 1, 1, true},
    {"txtDepart", "depart_date", 18, "Depart Date-Time", 7, 2, 1, true},
    {"txtPersonVisit", "person_visit", 19, "Person Visit", 8, 0, 1, false},
    {"cboVisitCode", "visit_code", 20, "Visit Code", 8, 1, 1, false},
    {"txtRemark", "Remark", 21, "Remarks", 9, 0, 3, false},
};

constexpr double kFieldPitch = 2260;
// The pitch less the width leaves a gap of 120 between neighbouring fields.
constexpr double kFieldWidth = 2140;
constexpr double kVisitRowPitch = 560;

// Column 2 starts at 120 + 2 * 2260 = 4640 and ends at 6780, inside the registry frame's width of
// 6930.
double visitFieldLeft(int col)
{
    return 120 + col * kFieldPitch;
}

// Gives the top of the caption; the box stands 225 below it. Row 4 has its caption at 270 + 4 *
// 560 = 2510 and its box at 2735.
double visitCaptionTop(int row)
{
    return 270 + row * kVisitRowPitch;
}

// Today in the application's date format, the form in which the date box holds its value.
QString visitToday()
{
    return vb::Format(platform::today(), g_sDateFormat);
}

} // namespace

// The order is fixed: the fields are placed in a frame that declareLayout creates, and
// connectEvents uses the pointers that both steps look up.
frmVisitorRegistry::frmVisitorRegistry() : Screen(QStringLiteral("frmVisitorRegistry"), 14460, 7620)
{
    setCaption(QStringLiteral("Customer Requirement Entry"));
    declareLayout();
    declareFields();
    connectEvents();
}

// ---- layout ------------------------------------------------------------------------------------

void frmVisitorRegistry::declareLayout()
{
    using namespace controls;
    // The four numbers are left, top, width and height. A control placed in a frame names it and
    // is measured from that frame's corner, so each frame is listed before its contents.
    declareControls(this, {
        {Kind::Frame, "fraWarehouseBox", "", 120, 0, 6600, 600},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 255, 1140, 225, "fraWarehouseBox"},
        {Kind::ComboBox, "cboWarehouse", "", 1320, 210, 1500, 315, "fraWarehouseBox"},
        {Kind::TextBox, "txtWarehouse", "", 2880, 210, 3600, 315, "fraWarehouseBox", -1, NoTabStop},
        {Kind::TabStrip, "tabPage", "", 6840, 150, 4000, 420},
        {Kind::Frame, "fraHistory", "History", 120, 660, 14220, 6840},
        {Kind::Label, "lblOption", "List Option", 120, 270, 1800, 225, "fraHistory"},
        {Kind::ComboBox, "cboOption", "", 120, 495, 1800, 315, "fraHistory", -1, 0, 2},
        {Kind::Label, "lblDate", "Date", 2040, 270, 1500, 225, "fraHistory"},
        {Kind::TextBox, "txtDate", "", 2040, 495, 1500, 315, "fraHistory", -1, NoTabStop},
        {Kind::CommandButton, "cmdDate", "...", 3600, 465, 420, 375, "fraHistory"},
        {Kind::FlexGrid, "Grid", "", 120, 960, 6990, 5760, "fraHistory"},
        {Kind::Frame, "fraRegistry", "Registry", 7170, 180, 6930, 6600, "fraHistory"},
    });
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    fraHistory_ = ctl<Frame>(this, QStringLiteral("fraHistory"));
    fraRegistry_ = ctl<Frame>(this, QStringLiteral("fraRegistry"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    cboOption_ = ctl<ComboBox>(this, QStringLiteral("cboOption"));
    txtDate_ = ctl<TextBox>(this, QStringLiteral("txtDate"));
    cmdDate_ = ctl<CommandButton>(this, QStringLiteral("cmdDate"));
    cboWarehouse_ = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    txtWarehouse_ = ctl<TextBox>(this, QStringLiteral("txtWarehouse"));

    tabPage_->setTabWidthStyle(2);
    tabPage_->setTabFixedWidth(1900);
    tabPage_->Tabs().Add(1, kRegistryTab, QStringLiteral("Registry"));
    tabPage_->Tabs().Add(2, kHistoryTab, QStringLiteral("History"));
    // The program fills these two: the date comes from the pop-up and the warehouse name from its
    // look-up.
    for (TextBox* box : {txtWarehouse_, txtDate_})
        Set_Control_Enabled(box, false, 1);
    // In a Qt dialog Return can press an auto-default button; switched off, Return in the visitor
    // ID does not open the date pop-up.
    cmdDate_->setAutoDefault(false);
    cmdDate_->setToolTipText(QStringLiteral("Choose the date"));
}

void frmVisitorRegistry::declareFields()
{
    using namespace controls;
    // Makes a caption and a box for each table row. Only the address and the remarks differ from
    // the standard size.
    for (const VisitField& f : kVisitFields) {
        const QString name = QString::fromLatin1(f.control);
        const bool combo = name.startsWith(u"cbo");
        const bool address = name == u"txtAddress";
        const bool remarks = name == u"txtRemark";
        // Spans whole pitches less the last gap: a span of 2 gives 2 * 2260 - 120 = 4400.
        const double width = f.span * kFieldPitch - (kFieldPitch - kFieldWidth);
        // The address takes 560 + 315 = 875, from 1615 to 2490, which ends just above the captions
        // of row 4 at 2510.
        const double height = address ? kVisitRowPitch + 315 : remarks ? 900 : 315;
        unsigned flags = 0;
        if (address || remarks)
            flags = MultiLine | ScrollVertical;
        // The caption's name is the box's with its three-letter prefix exchanged: txtPhone gets
        // lblPhone.
        declareControls(this, {
            {Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(f.caption), visitFieldLeft(f.col),
             visitCaptionTop(f.row), width, 225, "fraRegistry"},
            {combo ? Kind::ComboBox : Kind::TextBox, name, "", visitFieldLeft(f.col), visitCaptionTop(f.row) + 225, width,
             height, "fraRegistry", -1, flags, name == u"cboGender" ? 2 : 0},
        });
    }
    // Must follow the loop that creates the boxes. Fields without a member here, such as txtState,
    // are looked up by name when needed.
    txtVisitorID_ = ctl<TextBox>(this, QStringLiteral("txtVisitorID"));
    txtVisitorName_ = ctl<TextBox>(this, QStringLiteral("txtVisitorName"));
    cboGender_ = ctl<ComboBox>(this, QStringLiteral("cboGender"));
    cboEntityID_ = ctl<ComboBox>(this, QStringLiteral("cboEntityID"));
    txtEntityName_ = ctl<TextBox>(this, QStringLiteral("txtEntityName"));
    txtAddress_ = ctl<TextBox>(this, QStringLiteral("txtAddress"));
    cboCountry_ = ctl<ComboBox>(this, QStringLiteral("cboCountry"));
    cboVisitCode_ = ctl<ComboBox>(this, QStringLiteral("cboVisitCode"));
    txtRemark_ = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    txtAddress_->setMaxLength(512);
}

void frmVisitorRegistry::connectEvents()
{
    using controls::ComboBox;
    connect(tabPage_, &controls::TabStrip::Click, this, &frmVisitorRegistry::tabPage_Click);
    // Choosing another option reloads the history at once, with no separate button.
    connect(cboOption_, &ComboBox::Click, this, &frmVisitorRegistry::Load_History);
    connect(cmdDate_, &controls::CommandButton::Click, this, &frmVisitorRegistry::cmdDate_Click);
    connect(Grid_, &controls::FlexGrid::Click, this, &frmVisitorRegistry::Grid_Click);
    // Return on a grid row does the same as a click on it.
    connect(Grid_, &controls::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            Grid_Click();
    });
    connect(txtVisitorID_, &controls::TextBox::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn) {
            // The key is used up here, so that Return is not also handled as typed input.
            key = 0;
            Read_Visit(QString());
            return;
        }
        // The key is passed by reference, so letters arrive in the visitor ID as capitals.
        key = framework::upperCaseKey(key);
    });
    // The look-up runs when the list is opened and fills the box itself; the opened list is closed
    // afterwards. The other look-ups below follow the same pattern.
    connect(cboEntityID_, &ComboBox::DropDown, this, [this] {
        cboEntityID_DropDown();
        framework::lookup::closeListAfterLookUp(cboEntityID_);
    });
    connect(cboCountry_, &ComboBox::DropDown, this, [this] {
        Parameter_Help(QStringLiteral("COUNTRY"), cboCountry_);
        framework::lookup::closeListAfterLookUp(cboCountry_);
    });
    connect(cboVisitCode_, &ComboBox::DropDown, this, [this] {
        Parameter_Help(QStringLiteral("VISITCODE"), cboVisitCode_, txtRemark_);
        framework::lookup::closeListAfterLookUp(cboVisitCode_);
    });
    connect(cboWarehouse_, &ComboBox::DropDown, this, [this] {
        cboWarehouse_DropDown();
        framework::lookup::closeListAfterLookUp(cboWarehouse_);
    });
}

// ---- loading and tabs ---------------------------------------------------------------------

void frmVisitorRegistry::loadScreen()
{
    Load_Grid_Title(QStringLiteral("VISITORREGISTRY"), 0, *Grid_, nullptr, QString());
    // Set before the history is loaded, because historyText takes its day from this box.
    txtDate_->setText(visitToday());
    Load_History();
    // The blank comes first, so index 0 means no gender given; cmdClear goes back to it.
    for (const QString& gender : {QString(), QStringLiteral("Male"), QStringLiteral("Female")})
        cboGender_->AddItem(gender);
    cboGender_->setListIndex(0);
    // Selecting the option loads the history again.
    for (const QString& option : {QStringLiteral("PENDING"), QStringLiteral("CLOSED"), QStringLiteral("ALL")})
        cboOption_->AddItem(option);
    cboOption_->setListIndex(0);
    cboWarehouse_->setText(g_sClientWarehouse);
    // Without a default warehouse there is no description to look up.
    if (!vb::Trim(g_sClientWarehouse).isEmpty())
        txtWarehouse_->setText(Get_Warehouse_Description(g_sClientWarehouse));
}

// Applies the tab's layout whenever the screen becomes active, so the frame and grid fit the
// selected tab without a click.
void frmVisitorRegistry::Form_Activate()
{
    Screen::Form_Activate();
    tabPage_Click();
}

// Sizes the grid for the selected tab. With the frame 14220 wide and the grid at 120, Registry
// gives 14220 / 2 - 120 = 6990, leaving room for the visit frame, and History gives 14220 - 240 =
// 13980.
void frmVisitorRegistry::tabPage_Click()
{
    controls::Tab* selected = tabPage_->SelectedItem();
    // With no tab selected yet the screen behaves as on Registry.
    const bool registry = !selected || selected->Key() == kRegistryTab;
    const double frameWidth = controls::width(fraHistory_);
    const double gridLeft = controls::left(Grid_);
    controls::setWidth(Grid_, registry ? frameWidth / 2 - gridLeft : frameWidth - 2 * gridLeft);
    fraRegistry_->setVisible(registry);
    if (registry)
        fraRegistry_->raise();
    fraHistory_->setVisible(true);
}

// ---- the history -------------------------------------------------------------------------------

QString frmVisitorRegistry::historyText() const
{
    // Asks for a list: the row id, visitor ID and name go out empty, and the date and the option
    // narrow it. visitText fills the first three for a single visit and leaves out the option.
    const QString c = QStringLiteral("C");
    return QStringLiteral("visitor_registry_get ") + Sql_Value(QStringLiteral("VISITORREGISTRY"), c) + kVisitSeparator
           + Sql_Value(QString(), QStringLiteral("N")) + kVisitSeparator + Sql_Value(QString(), c) + kVisitSeparator
           + Sql_Value(QString(), c) + kVisitSeparator + Sql_Value(txtDate_->Text(), QStringLiteral("DATE")) + kVisitSeparator
           + Sql_Value(cboOption_->Text(), c);
}

void frmVisitorRegistry::Load_History()
{
    Grid_->setRows(1);
    // The bold row belonged to the rows just dropped; kept, its number would point at some other
    // visit after the reload.
    boldRow_ = 0;
    Load_Grid(*Grid_, historyText());
}

void frmVisitorRegistry::cmdDate_Click()
{
    // Kept before the box is emptied, so the pop-up can still be given the date that was shown.
    const QString shown = txtDate_->Text();
    // A cancelled pop-up leaves the box empty: the history goes back to today.
    txtDate_->setText(QString());
    // The button's position is relative to its frame, so both are added: 120 + 3600 = 3720 across
    // and 660 + 465 = 1125 down.
    Popup_Date(shown, txtDate_,
               {controls::left(fraHistory_) + controls::left(cmdDate_), controls::top(fraHistory_) + controls::top(cmdDate_)});
    if (vb::Trim(txtDate_->Text()).isEmpty())
        txtDate_->setText(visitToday());
    Load_History();
}

void frmVisitorRegistry::Grid_Click()
{
    // Comes before the row id is taken, because cmdClear empties rowId_. It also blanks the
    // visitor ID and name, so the visit is then sought by row id and date alone.
    cmdClear();
    if (Grid_->Rows() <= 1)
        return;
    boldRow_ = Grid_Select_Row(boldRow_, *Grid_);
    // Column 0 of the history holds the visit's row id.
    rowId_ = vb::Trim(Grid_->TextMatrix(Grid_->Row(), 0));
    Read_Visit(txtDate_->Text());
}

// ---- one visit --------------------------------------------------------------------------------

QString frmVisitorRegistry::visitText(const QString& date) const
{
    // Passes whatever identifies the visit: the row id after a click in the grid, or the visitor
    // ID and name typed in the boxes.
    const QString c = QStringLiteral("C");
    return QStringLiteral("visitor_registry_get ") + Sql_Value(QStringLiteral("VISITORREGISTRY"), c) + kVisitSeparator
           + Sql_Value(rowId_, QStringLiteral("N")) + kVisitSeparator + Sql_Value(txtVisitorID_->Text(), c) + kVisitSeparator
           + Sql_Value(txtVisitorName_->Text(), c) + kVisitSeparator + Sql_Value(date, QStringLiteral("DATE"));
}

// Reads one visit into the boxes. The grid passes the date of the history, whereas Get and Enter
// pass an empty one.
void frmVisitorRegistry::Read_Visit(const QString& date)
{
    // A name alone starts no read; a visitor ID or a row id is needed.
    if (vb::Trim(txtVisitorID_->Text()).isEmpty() && vb::Trim(rowId_).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(visitText(date));
    if (!rs || rs->Eof()) {
        if (rs)
            rs->Close();
        // When nothing is found the boxes stay as they are, so what was typed is not lost.
        return;
    }
    // A visit found by its visitor ID gets its row id here, as if it had been picked in the grid.
    rowId_ = rs->Text(QStringLiteral("row_id"));
    for (const VisitField& f : kVisitFields) {
        const QString column = QString::fromLatin1(f.column);
        QString value = rs->HasField(column) ? rs->Text(column) : QString();
        // An empty date is not formatted and leaves its box empty.
        if (f.date && !value.isEmpty())
            value = vb::Format(rs->Fields(column), g_sDateFormat);
        QWidget* box = controls::findControl(this, QString::fromLatin1(f.control));
        if (box == cboGender_) {
            // Gender is a choice from a fixed list, so its value is looked up there; one that is
            // not listed leaves no choice at all. The other combo boxes simply take the text.
            if (!Find_In_List(value, cboGender_))
                cboGender_->setListIndex(-1);
        } else {
            controls::setText(box, value);
        }
    }
    rs->Close();
}

// ---- save and clear ---------------------------------------------------------------------------

QString frmVisitorRegistry::saveText() const
{
    // One place for the user and twenty for the fields of the table.
    QStringList arguments(21, QString());
    // With nobody logged in the user goes out empty.
    arguments[0] = Sql_Value(g_oLogin ? g_oLogin->User_ID() : QString(), QStringLiteral("C"));
    for (const VisitField& f : kVisitFields)
        arguments[f.position - 1] = Sql_Value(controls::text(controls::findControl(this, QString::fromLatin1(f.control))),
                                              f.date ? QStringLiteral("DATE") : QStringLiteral("C"));
    return QStringLiteral("visitor_registry_update ") + arguments.join(kVisitSeparator);
}

// The history is reloaded whatever the update answers, and the boxes keep the visit just sent.
void frmVisitorRegistry::cmdSave()
{
    Execute_Update(saveText(), true);
    Load_History();
}

// Blanks the visit and forgets its row id. The history, its date and option, and the warehouse
// stay.
void frmVisitorRegistry::cmdClear()
{
    for (const VisitField& f : kVisitFields) {
        QWidget* box = controls::findControl(this, QString::fromLatin1(f.control));
        // Clearing this list would remove its three fixed entries, which are added only once, in
        // loadScreen.
        if (box == cboGender_)
            continue;
        // The other lists hold what a look-up left there, so their entries go as well as the text.
        if (auto* list = qobject_cast<controls::ComboBox*>(box))
            list->Clear();
        controls::setText(box, QString());
    }
    cboGender_->setListIndex(0);
    rowId_.clear();
}

// Needs a typed visitor ID or the row id of a visit read before; otherwise Read_Visit does
// nothing.
void frmVisitorRegistry::cmdGet()
{
    Read_Visit(QString());
}

// ---- look-ups -----------------------------------------------------------------------------------

void frmVisitorRegistry::cboEntityID_DropDown()
{
    // The company ID and name already typed are handed to the look-up.
    Popup_Help_Ex(QStringLiteral("ENTITY"), cboEntityID_,
                  {cboEntityID_->Text(), QString(), QString(), txtEntityName_->Text()});
    // Without a company the address boxes keep their contents.
    if (vb::Trim(cboEntityID_->Text()).isEmpty())
        return;
    auto field = [this](const char* name) { return controls::findControl(this, QString::fromLatin1(name)); };
    // The company's details overwrite the name, address, state, country, postal code, telephone
    // and fax. The mobile number and email address are not passed, so they remain the visitor's
    // own.
    Show_Entity_Details(cboEntityID_->Text(), txtEntityName_, txtAddress_, nullptr, nullptr, nullptr, field("txtState"),
                        cboCountry_, field("txtPostCode"), field("txtPhone"), field("txtFax"), nullptr, nullptr,
                        nullptr);
}

void frmVisitorRegistry::cboWarehouse_DropDown()
{
    Popup_Help_Ex(QStringLiteral("WAREHOUSE"), cboWarehouse_, {cboWarehouse_->Text()});
    const QString warehouse = vb::Trim(cboWarehouse_->Text());
    // An emptied warehouse also empties its description, so the two boxes never disagree after a
    // look-up.
    txtWarehouse_->setText(warehouse.isEmpty() ? QString() : Get_Warehouse_Description(warehouse));
}

// Registers a maker, not a screen: each call of it creates a new frmVisitorRegistry.
void registerVisitorRegistryScreen()
{
    forms::registerForm(QStringLiteral("frmVisitorRegistry"), [] { return new frmVisitorRegistry; });
}

} // namespace trips_yard
