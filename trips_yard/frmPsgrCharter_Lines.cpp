// The charter screen's lines: the "PAX" and "GOODS" tabs' grid and boxes, the passenger
// look-up by number, the profile pop-up, the line save and delete, and the trip manifest.

#include "trips_yard/frmPsgrCharter.h"

#include "controls/CommandButton.h"
#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/Screen.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "trips_yard/TripHeader.h"

namespace trips_yard {

namespace {

const QString kPax = QStringLiteral("PAX");
const QString kLineSeparator = QStringLiteral(", ");

// A line box: its control, its caption on "PAX" and on "GOODS" (one caption for both when
// the second is empty), its grid cell, its place in the line save, its greatest length and
// its place below the grid (row, left, width).
struct LineField {
    const char* control;
    const char* label;
    const char* paxCaption;
    const char* goodsCaption;
    int cell;
    // One-based place in the call text. Places 1 to 3 belong to the user, the trip and the tab, so
    // the boxes start at 4.
    int position;
    int maxLength;
    int row;
    double left;  // twips in the detail frame
    double width; // the box's (the line number's with its profile button)
};

// Cells 0 to 8 and places 4 to 12 each occur exactly once, so no grid column or call argument is
// filled twice or left out. A further box also needs a longer argument list in lineSaveText() and
// a further column name in Load_Lines().
const LineField kLineFields[] = {
    {"txtLine", "lblLine", "PAX Number", "Cargo Number", 0, 4, 30, 0, 120, 1780},
    {"txtItemDescritption", "lblTool", "Name", "Tools / Equipment Description", 1, 5, 30, 0, 2020, 3300},
    {"txtQty", "lblQuantity", "Designation", "Quantity", 2, 7, 30, 0, 5440, 2160},
    {"txtDimension", "lblDimension", "Company", "Dimensions", 3, 8, 30, 0, 7720, 2160},
    {"txtWeight", "lblWeight", "Site of Work", "Weight (Kg)", 4, 9, 30, 0, 10000, 2120},
    {"txtDNRef", "lblDNRef", "PAN Reference", "CAN Reference", 8, 12, 30, 1, 120, 2320},
    {"txtVehicle", "lblVehicle", "Vehicle Number", "", 5, 6, 30, 1, 2560, 2320},
    {"txtDriver", "lblDriver", "Driver", "", 6, 10, 30, 1, 5000, 2320},
    {"txtRemark", "lblRemark", "Remarks", "", 7, 11, 255, 1, 7440, 4680},
};



} // namespace

// Builds the grid and, from the table, a label above a text box for each line field. The labels
// start with their "PAX" captions; Prepare_Lines() sets the ones for the current tab.
void frmPsgrCharter::declareDetail()
{
    using namespace controls;
    QList<ControlDecl> decls{{Kind::FlexGrid, "Grid", "", 120, 240, 12120, 5100, "fraDetail"}};
    for (const LineField& f : kLineFields) {
        // The grid ends at 240 + 5100 = 5340, so row 0 starts 120 below it at 5460 and row 1 at
        // 6160. Each box sits 225 lower, under its label.
        const double top = 5460 + f.row * 700;
        const bool line = QLatin1String(f.control) == QLatin1String("txtLine");
        // The number box gives up 420 of its width for the profile button: 1780 becomes 1360, and
        // the button stands at 120 + 1360 + 30 = 1510, ending at 1870, inside the 1900 where the
        // label ends.
        const double width = f.width - (line ? 420 : 0);
        decls.append({Kind::Label, f.label, f.paxCaption, f.left, top, f.width, 225, "fraDetail"});
        decls.append({Kind::TextBox, f.control, "", f.left, top + 225, width, 315, "fraDetail"});
        if (line)
            decls.append({Kind::CommandButton, "cmdView", "...", f.left + width + 30, top + 225, 360, 315, "fraDetail"});
    }
    declareControls(this, decls);
    // The pointers can be fetched only now, because the controls are found by name and exist once
    // declareControls() has run.
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtLine_ = ctl<TextBox>(this, QStringLiteral("txtLine"));
    txtItemDescritption_ = ctl<TextBox>(this, QStringLiteral("txtItemDescritption"));
    txtWeight_ = ctl<TextBox>(this, QStringLiteral("txtWeight"));
    cmdView_ = ctl<CommandButton>(this, QStringLiteral("cmdView"));
    cmdView_->setAutoDefault(false);
    cmdView_->setToolTipText(QStringLiteral("View Passenger Profile"));
    for (const LineField& f : kLineFields)
        ctl<TextBox>(this, QString::fromLatin1(f.control))->setMaxLength(f.maxLength);
}

// ---- the line part of the tab change --------------------------------------------------------

void frmPsgrCharter::Prepare_Lines()
{
    // Both line tabs share one grid and one set of boxes, so a tab change has to reset titles,
    // captions, enabling and contents here.
    const bool pax = tab_ == kPax;
    Set_Control_Enabled(txtLine_, true);
    Set_Control_Enabled(txtWeight_, true);
    cmdView_->setVisible(false);
    // A passenger's name comes from the passenger look-up.
    Set_Control_Enabled(txtItemDescritption_, !pax, pax ? 1 : 0);
    // The title key is built from the tab, for example "PSGRCHARTERPAX". The titles come before
    // the rows, as Load_Lines() and Grid_Click() check their cells against the grid's column
    // count.
    Load_Grid_Title(QStringLiteral("PSGRCHARTER") + tab_, 0, *Grid_, nullptr, QString());
    Grid_->setVisible(tab_ != QLatin1String("HEADER"));
    if (tab_ != QLatin1String("HEADER")) {
        for (const LineField& f : kLineFields) {
            // An empty goods caption means that the "PAX" caption serves both tabs, as with
            // "Vehicle Number".
            const char* caption = pax || !f.goodsCaption[0] ? f.paxCaption : f.goodsCaption;
            controls::ctl<controls::Label>(this, QString::fromLatin1(f.label))
                ->setCaption(Translate(QString::fromLatin1(caption)));
        }
        cmdView_->setVisible(pax);
        // Text typed or picked on the other tab would otherwise stand under the new captions and
        // could be saved as a line of this tab.
        Clear_Lines();
    }
    Load_Lines();
}

void frmPsgrCharter::Clear_Lines()
{
    for (const LineField& f : kLineFields)
        controls::ctl<controls::TextBox>(this, QString::fromLatin1(f.control))->setText(QString());
}

// ---- the lines -----------------------------------------------------------------------------------

QString frmPsgrCharter::linesText() const
{
    return QStringLiteral("trip_detail_get ") + tripArg(cboTripNo_->Text()) + kLineSeparator + tripArg(QString()) + kLineSeparator + tripArg(tab_);
}

// Rebuilds the grid from the database for the current trip and tab. With no trip number, or no
// recordset, only the title row is left.
void frmPsgrCharter::Load_Lines()
{
    Grid_->setRows(1);
    // The remembered row number belongs to the rows just dropped, so the next Grid_Click() must
    // not take it as the row selected before.
    boldRow_ = 0;
    if (vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(linesText());
    if (!rs)
        return;
    const bool pax = tab_ == kPax;
    // Columns for cells 1 to 8, read as columns[cell - 1]; cell 2 takes "job_title" on "PAX" and
    // "Qty" on "GOODS". Cell 1 is filled separately from "item_description", so the first entry
    // isn't read by the loop.
    const char* const columns[] = {"passenger_no",     pax ? "job_title" : "Qty", "dimension", pax ? "place_of_work" : "weight",
                                   "Vehicle",          "delivery_driver",         "Remark",    "dn_ref"};
    for (; !rs->Eof(); rs->MoveNext()) {
        const int row = Grid_->Rows();
        Grid_->setRows(row + 1);
        Grid_->setTextMatrix(row, 0, rs->Text(QStringLiteral("passenger_no")));
        Grid_->setTextMatrix(row, 1, rs->Text(QStringLiteral("item_description")));
        for (int cell = 2; cell <= 8 && cell < Grid_->Cols(); ++cell)
            Grid_->setTextMatrix(row, cell, rs->Text(QString::fromLatin1(columns[cell - 1])));
    }
    rs->Close();
    // The title row is fixed only when lines follow it, since a FlexGrid needs at least one row
    // that is not fixed.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

void frmPsgrCharter::Grid_Click()
{
    if (Grid_->Rows() <= 1)
        return;
    // The row selected before goes in and the new one is kept for the next click.
    boldRow_ = Grid_Select_Row(boldRow_, *Grid_);
    const int row = Grid_->Row();
    if (row < 1)
        return;
    // Copies the clicked line into the boxes by each field's cell, which is also how a line gets
    // picked for saving or deleting. A cell beyond the grid's columns empties its box instead of
    // being read.
    for (const LineField& f : kLineFields)
        controls::ctl<controls::TextBox>(this, QString::fromLatin1(f.control))
            ->setText(f.cell < Grid_->Cols() ? Grid_->TextMatrix(row, f.cell) : QString());
}

void frmPsgrCharter::txtLine_KeyPress(int& key)
{
    if (vb::Trim(cboTripNo_->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify / update trip number"), QString(), platform::vbInformation);
        return;
    }
    key = framework::upperCaseKey(key);
    if (vb::Trim(txtLine_->Text()).isEmpty())
        return;
    if (key == controls::vbKeyReturn) {
        // Setting the by-reference key to zero is the VB way to swallow a keystroke, so Return
        // does only the look-up.
        key = 0;
        Passenger_LookUp();
    }
}

void frmPsgrCharter::txtLine_LostFocus()
{
    // Leaving the box looks up only on "PAX", where the number is a passenger's; on "GOODS" it is
    // a cargo number.
    if (tab_ == kPax && !vb::Trim(txtLine_->Text()).isEmpty())
        Passenger_LookUp();
}

// Fills the name, designation, site and company boxes from the passenger's record. They are filled
// on screen only; Save_Line() is what sends them to the database. A number without a record leaves
// the boxes as they are.
void frmPsgrCharter::Passenger_LookUp()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("passenger_data_get ") + tripArg(txtLine_->Text()));
    if (!rs)
        return;
    if (!rs->Eof()) {
        txtItemDescritption_->setText(rs->Text(QStringLiteral("passenger_name")));
        // The boxes are named for goods but serve both tabs: on "PAX", txtQty holds the
        // designation, txtWeight the site of work and txtDimension the company.
        controls::setText(controls::findControl(this, QStringLiteral("txtQty")), rs->Text(QStringLiteral("job_title")));
        txtWeight_->setText(rs->Text(QStringLiteral("place_of_work")));
        controls::setText(controls::findControl(this, QStringLiteral("txtDimension")), rs->Text(QStringLiteral("Client")));
    }
    rs->Close();
}

void frmPsgrCharter::cmdView_Click()
{
    if (vb::Trim(txtLine_->Text()).isEmpty()) {
        Show_Message(QStringLiteral("No Passenger selected"), QString(), platform::vbInformation);
        return;
    }
    QWidget* dialog = framework::newDialog(QStringLiteral("frmPsgrDataQuery"), QStringLiteral("Passenger Profile"));
    auto* profile = qobject_cast<framework::Dialog*>(dialog);
    if (!profile)
        return;
    // The number must be in place before the dialog is shown, because the dialog reads its profile
    // from this box when it is activated.
    controls::setText(controls::findControl(profile, QStringLiteral("txtPsgrNo")), txtLine_->Text());
    profile->ShowModal();
    profile->Unload();
}

QString frmPsgrCharter::lineSaveText() const
{
    QStringList arguments(12);
    arguments[0] = tripArg(tripUser());
    arguments[1] = tripArg(cboTripNo_->Text());
    arguments[2] = tripArg(tab_);
    // The table's place is one-based and the list zero-based: "txtVehicle" has place 6 and goes to
    // arguments[5], although it comes seventh in the table.
    for (const LineField& f : kLineFields)
        arguments[f.position - 1] = tripArg(controls::text(controls::findControl(this, QString::fromLatin1(f.control))));
    return QStringLiteral("trip_detail_charter_update ") + arguments.join(kLineSeparator);
}

void frmPsgrCharter::Save_Line()
{
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(lineSaveText());
    if (!rs)
        return;
    // The status is copied out first, so the recordset can be closed before a message waits for
    // the user.
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // A negative status is a refusal: the message is shown and the boxes keep their text, so the
    // user can correct the line and save again.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    Load_Lines();
    Clear_Lines();
}

QString frmPsgrCharter::lineDeleteText() const
{
    // The line is named by the number in the box, not by the grid's row; clicking a row works
    // because Grid_Click() puts its number there.
    return QStringLiteral("trip_detail_delete ") + tripArg(tripUser()) + kLineSeparator + tripArg(cboTripNo_->Text()) + kLineSeparator
           + tripArg(txtLine_->Text());
}

void frmPsgrCharter::Delete_Line()
{
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(lineDeleteText());
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // Reached only when the status is not negative, so a refused delete leaves the grid as it was.
    Load_Lines();
}

// ---- the manifest -------------------------------------------------------------------------------

void frmPsgrCharter::printManifest(bool preview)
{
    Print_Trip_Manifest(cboTripNo_->Text(), preview);
}

} // namespace trips_yard
