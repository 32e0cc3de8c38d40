// The customer screen's delivery addresses and delivery instructions, the prefix grid's
// click and the screen's reports.

#include "parties/frmCustomer.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"
#include "reports/ReportClass.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QUrl>

namespace parties {

namespace {

// Turns a value into an SQL literal of kind "C" through Sql_Value. Each text argument of the
// procedure calls below passes through here, and the one date goes to Sql_Value directly, so a new
// argument should take one of these two ways rather than be put into the command text raw.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Builds the argument part of a procedure call, so a list of a and b becomes "a, b". The arguments
// carry no parameter names: their order alone tells the server which is which, and a value added
// or moved in a list shifts all those after it.
QString joined(const QStringList& args)
{
    return args.join(QStringLiteral(", "));
}

// The map file goes to the desktop's program for its kind, the path as one argument
// (never a command line), until the framework's document opener takes it over.
void openDocument(const QString& path)
{
    // Checked first so that a missing file gets its own message, which tells the user to choose
    // again. The message further down is then left for files that exist but could not be opened.
    if (!QFileInfo::exists(path)) {
        plainMessage(QStringLiteral("The map file cannot be found:\r\r") + path
                         + QStringLiteral("\r\rChoose the file again with the Map Filename list."),
                     platform::vbExclamation);
        return;
    }
    // fromLocalFile builds a file URL from the plain path, so characters such as "#" stay part of
    // the file name instead of being read as URL syntax.
    if (!platform::ui().openUrl(QUrl::fromLocalFile(path)))
        plainMessage(QStringLiteral("No program on this workstation opens the map file:\r\r") + path,
                     platform::vbExclamation);
}

} // namespace

// Creates the controls of both frames from one table, then keeps a typed pointer to those the code
// uses. It has to run before connectDelivery and before any load, save or clear here, since they
// use these pointers without testing them. Both frames start hidden.
void frmCustomer::declareDelivery()
{
    using namespace controls;
    // The four numbers after the caption are left, top, width and height, measured inside the
    // frame named after them. In fraDelivery the map list starts at 7000 and is 3000 wide, so it
    // ends at 10000; the View button runs from 10080 to 10880, the same right edge as the contact
    // box (7000 + 3880).
    declareControls(this, {
        {Kind::Frame, "fraInstruction", "Special Instruction", 4800, 1020, 6120, 4740, "fraCustomer", -1, Hidden},
        {Kind::FlexGrid, "grdInstruction", "", 120, 270, 5880, 1740, "fraInstruction"},
        {Kind::Label, "lblReference", "Reference", 120, 2130, 1500, 255, "fraInstruction"},
        {Kind::TextBox, "txtReference", "", 1700, 2100, 2000, 315, "fraInstruction"},
        {Kind::Label, "lblRefDate", "Valid Till Date", 120, 2520, 1500, 255, "fraInstruction"},
        {Kind::DTPicker, "txtRefDate", "", 1700, 2490, 2000, 315, "fraInstruction"},
        {Kind::Label, "lblTaskType", "Instruction Type", 120, 2910, 1500, 255, "fraInstruction"},
        {Kind::ComboBox, "cboTaskType", "", 1700, 2880, 2000, 315, "fraInstruction", -1, 0, 2},
        {Kind::Label, "lblSpecialInstruction", "Instruction", 120, 3300, 1500, 255, "fraInstruction"},
        {Kind::TextBox, "txtSpecialInstruction", "", 1700, 3270, 4300, 840, "fraInstruction", -1,
         MultiLine | ScrollVertical},
        {Kind::Label, "lblInstructionNote", "", 120, 4260, 5880, 255, "fraInstruction"},

        {Kind::Frame, "fraDelivery", "Delivery Address", 240, 1080, 11040, 5880, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdDelivery", "", 120, 270, 10800, 1800, "fraDelivery"},
        {Kind::Label, "lblDlvr_Code", "Delivery Code", 120, 2220, 1400, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Code", "", 1600, 2190, 3500, 315, "fraDelivery"},
        {Kind::Label, "lblDlvr_To", "Name", 120, 2610, 1400, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_To", "", 1600, 2580, 3500, 315, "fraDelivery"},
        {Kind::Label, "lblDlvr_Address", "Address", 120, 3000, 1400, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Street", "", 1600, 2970, 3500, 315, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Building", "", 1600, 3330, 3500, 315, "fraDelivery"},
        {Kind::TextBox, "txtDlvrStreet3", "", 1600, 3690, 3500, 315, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Town", "", 1600, 4050, 3500, 315, "fraDelivery"},
        {Kind::Label, "lblDlvr_State", "State", 120, 4470, 1400, 255, "fraDelivery"},
        {Kind::ComboBox, "cboDlvr_State", "", 1600, 4440, 1600, 315, "fraDelivery"},
        {Kind::Label, "lblDlvr_Country", "Country", 3300, 4470, 800, 255, "fraDelivery"},
        {Kind::ComboBox, "cboDlvr_Country", "", 4150, 4440, 950, 315, "fraDelivery"},
        {Kind::Label, "lblDlvr_PostCode", "Postal Code", 120, 4860, 1400, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_PostCode", "", 1600, 4830, 1600, 315, "fraDelivery"},
        {Kind::Label, "lblRoute", "Route", 120, 5250, 1400, 255, "fraDelivery"},
        {Kind::ComboBox, "cboRoute", "", 1600, 5220, 1600, 315, "fraDelivery"},
        {Kind::Label, "lblDrop", "Drop", 3300, 5250, 800, 255, "fraDelivery"},
        {Kind::TextBox, "txtDrop", "", 4150, 5220, 950, 315, "fraDelivery", -1, AlignRight},
        {Kind::Label, "lblDlvr_Contact", "Contact Person", 5400, 2220, 1500, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Contact", "", 7000, 2190, 3880, 315, "fraDelivery"},
        {Kind::Label, "lblDlvr_Phone", "Telephone ", 5400, 2610, 1500, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Phone", "", 7000, 2580, 1700, 315, "fraDelivery"},
        {Kind::Label, "lblDlvr_Fax", "Fax", 8800, 2610, 500, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Fax", "", 9350, 2580, 1530, 315, "fraDelivery"},
        {Kind::Label, "lblDlvr_Email", "Email Address", 5400, 3000, 1500, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Email", "", 7000, 2970, 3880, 480, "fraDelivery", -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblDlvr_Email2", "Email Address 2", 5400, 3540, 1500, 255, "fraDelivery"},
        {Kind::TextBox, "txtDlvr_Email2", "", 7000, 3510, 3880, 480, "fraDelivery", -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblInstruction", "Instruction", 5400, 4080, 1500, 255, "fraDelivery"},
        {Kind::TextBox, "txtInstruction", "", 7000, 4050, 3880, 660, "fraDelivery", -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblMapFilename", "Map Filename", 5400, 4860, 1500, 255, "fraDelivery"},
        {Kind::ComboBox, "cboMapFilename", "", 7000, 4830, 3000, 315, "fraDelivery"},
        {Kind::CommandButton, "cmdMapView", "View", 10080, 4815, 800, 345, "fraDelivery"},
    });
    // Controls are found by name at run time, so the strings passed below must match the names in
    // the table letter by letter. The compiler cannot notice a control renamed in one place only.
    auto text = [this](const char* name) { return ctl<TextBox>(this, QString::fromLatin1(name)); };
    auto combo = [this](const char* name) { return ctl<ComboBox>(this, QString::fromLatin1(name)); };
    fraInstruction_ = ctl<Frame>(this, QStringLiteral("fraInstruction"));
    grdInstruction_ = ctl<FlexGrid>(this, QStringLiteral("grdInstruction"));
    txtReference_ = text("txtReference");
    txtRefDate_ = ctl<DTPicker>(this, QStringLiteral("txtRefDate"));
    cboTaskType_ = combo("cboTaskType");
    txtSpecialInstruction_ = text("txtSpecialInstruction");
    lblInstructionNote_ = ctl<Label>(this, QStringLiteral("lblInstructionNote"));
    fraDelivery_ = ctl<Frame>(this, QStringLiteral("fraDelivery"));
    grdDelivery_ = ctl<FlexGrid>(this, QStringLiteral("grdDelivery"));
    txtDlvr_Code_ = text("txtDlvr_Code");
    txtDlvr_To_ = text("txtDlvr_To");
    txtDlvr_Street_ = text("txtDlvr_Street");
    txtDlvr_Building_ = text("txtDlvr_Building");
    txtDlvrStreet3_ = text("txtDlvrStreet3");
    txtDlvr_Town_ = text("txtDlvr_Town");
    cboDlvr_State_ = combo("cboDlvr_State");
    cboDlvr_Country_ = combo("cboDlvr_Country");
    txtDlvr_PostCode_ = text("txtDlvr_PostCode");
    txtDlvr_Phone_ = text("txtDlvr_Phone");
    txtDlvr_Fax_ = text("txtDlvr_Fax");
    txtDlvr_Contact_ = text("txtDlvr_Contact");
    txtDlvr_Email_ = text("txtDlvr_Email");
    txtDlvr_Email2_ = text("txtDlvr_Email2");
    txtInstruction_ = text("txtInstruction");
    cboMapFilename_ = combo("cboMapFilename");
    cmdMapView_ = ctl<CommandButton>(this, QStringLiteral("cmdMapView"));
    cboRoute_ = combo("cboRoute");
    txtDrop_ = text("txtDrop");

    // The limits before the server's column sizes are known (set at the screen's load).
    txtDlvr_Code_->setMaxLength(50);
    for (TextBox* box : {txtDlvr_Contact_, txtDlvr_Phone_, txtDlvr_Fax_})
        box->setMaxLength(50);
    txtReference_->setMaxLength(20);
    txtDlvr_Email_->setMaxLength(700);
    txtDlvr_Email2_->setMaxLength(700);
    txtInstruction_->setMaxLength(255);
    txtSpecialInstruction_->setMaxLength(128);
    // A valid date with an empty time gives midnight, so the box starts at today without a time of
    // day. Clear_Instruction_Fields sets the same date and the same "PICKING" type; change the two
    // places together.
    txtRefDate_->setValue(QDateTime(QDate::currentDate(), QTime()));
    Combo_Show_Value(cboTaskType_, QStringLiteral("PICKING"));
}

// Wires the events of both frames and also the clicks of the prefix and customer grids. Those two
// grids are not created in declareDelivery, so grdPrefix_ and grdCustomer_ must already be set
// when this runs.
void frmCustomer::connectDelivery()
{
    using namespace controls;
    upperCaseTyping(txtDlvr_Code_);
    // The 50 is the same limit declareDelivery gives the box with setMaxLength; keep the two in
    // step.
    connect(txtDlvr_Code_, &TextBox::Change, this, [this] { Validate_Key_Field(txtDlvr_Code_, 50); });
    // Remembers the post code as it stood on entry, so that txtDlvr_PostCode_LostFocus can tell an
    // edit from merely passing through the box.
    connect(txtDlvr_PostCode_, &TextBox::GotFocus, this, [this] { postCodeOnEntry_ = txtDlvr_PostCode_->Text(); });
    connect(txtDlvr_PostCode_, &TextBox::LostFocus, this, &frmCustomer::txtDlvr_PostCode_LostFocus);
    connect(grdDelivery_, &FlexGrid::Click, this, &frmCustomer::grdDelivery_Click);
    connect(grdInstruction_, &FlexGrid::Click, this, &frmCustomer::grdInstruction_Click);
    connect(grdPrefix_, &FlexGrid::Click, this, &frmCustomer::grdPrefix_Click);
    connect(grdCustomer_, &FlexGrid::Click, this, &frmCustomer::grdCustomer_Click);
    connect(cmdMapView_, &CommandButton::Click, this, &frmCustomer::cmdMapView_Click);

    lookUpOnDropDown(cboDlvr_Country_, [this] { Parameter_Help(QStringLiteral("COUNTRY"), cboDlvr_Country_); });
    // The country goes along with the state, so the look-up works from the country box as it is
    // when the list is dropped down, not from its value when the screen was built.
    lookUpOnDropDown(cboDlvr_State_, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboDlvr_State_,
                      {cboDlvr_Country_->Text(), cboDlvr_State_->Text()});
    });
    // Routes are looked up by g_sClientWarehouse and the text already in the box; the delivery
    // address plays no part in this list.
    lookUpOnDropDown(cboRoute_, [this] {
        Popup_Help_Ex(QStringLiteral("ROUTE"), cboRoute_, {g_sClientWarehouse, cboRoute_->Text()});
    });
    lookUpOnDropDown(cboTaskType_, [this] { Parameter_Help(QStringLiteral("CUST_DELIVERY"), cboTaskType_); });
    // Unlike the other lists, this one has no look-up behind it: dropping it down opens a file
    // dialog.
    lookUpOnDropDown(cboMapFilename_, [this] { cboMapFilename_DropDown(); });
}

// ---- delivery addresses --------------------------------------------------------------------

void frmCustomer::Load_Customer_Deliveries()
{
    framework::WaitCursor wait;
    // One row means the header alone, which is why the click handler and Save_Customer_Delivery
    // take fewer than two rows as "no addresses". The remembered row goes back to 0 with it, since
    // the row it pointed to no longer exists.
    grdDelivery_->setRows(1);
    deliveryRow_ = 0;
    // The same procedure serves the list and the single record. Here it gets an empty delivery
    // code and a fourth argument, while Load_Customer_Delivery passes the code wanted and stops
    // after three.
    Load_Grid(*grdDelivery_, QStringLiteral("get_customer_delivery ")
                                 + joined({C(client()), C(customer()), C(QString()), C(QStringLiteral("CUSTPROFILER2"))}));
}

// Copies the clicked row's code into the code box before loading, because Load_Customer_Delivery
// takes its key from that box and not from the grid.
void frmCustomer::grdDelivery_Click()
{
    if (grdDelivery_->Rows() < 2)
        return;
    grdDelivery_->setCol(0);
    txtDlvr_Code_->setText(grdDelivery_->TextMatrix(grdDelivery_->Row(), 0));
    // Hands over the row selected before and keeps the new one for the next click, so deliveryRow_
    // must follow every reload of the grid.
    deliveryRow_ = Grid_Select_Row(deliveryRow_, *grdDelivery_);
    Load_Customer_Delivery();
}

// Fills the address boxes from the record whose code stands in txtDlvr_Code_. If the query gives
// no recordset or no row, the boxes keep what they show.
void frmCustomer::Load_Customer_Delivery()
{
    auto rs = ExecuteSQL(QStringLiteral("get_customer_delivery ")
                         + joined({C(client()), C(customer()), C(txtDlvr_Code_->Text())}));
    if (!rs)
        return;
    if (!rs->Eof()) {
        // Pairs each control with its column. The controls are held as plain widgets so that text
        // boxes and combo boxes can go through the same controls::setText call; a new field needs
        // one more pair here and its own argument in Save_Customer_Delivery.
        const std::pair<QWidget*, const char*> fields[] = {
            {txtDlvr_Code_, "delivery"}, {txtDlvr_To_, "DELIVER_TO"}, {txtDlvr_Street_, "deliver_street"},
            {txtDlvr_Building_, "deliver_building"}, {txtDlvrStreet3_, "deliver_street3"},
            {txtDlvr_Town_, "deliver_town"}, {cboDlvr_State_, "deliver_state"},
            {cboDlvr_Country_, "deliver_country"}, {txtDlvr_PostCode_, "deliver_postcode"},
            {txtDlvr_Phone_, "deliver_phone"}, {txtDlvr_Fax_, "deliver_fax"}, {txtDlvr_Contact_, "deliver_contact"},
            {txtDlvr_Email_, "deliver_email"}, {txtDlvr_Email2_, "deliver_email2"}, {txtInstruction_, "instruction"},
            {cboMapFilename_, "map_filename"}, {cboRoute_, "route_id"}, {txtDrop_, "drop_seq"}};
        for (const auto& [control, column] : fields) {
            const QString name = QString::fromLatin1(column);
            // A column the result does not carry leaves its control as it is, instead of being
            // read and failing.
            if (rs->HasField(name))
                controls::setText(control, rs->Text(name));
        }
    }
    rs->Close();
}

// Offers the customer's own address as a delivery address, with the customer code as delivery
// code: customer "A100" gets a delivery "A100". A delivery code already typed stops the copy, so
// an address the user has begun under a code is not overwritten.
void frmCustomer::Copy_Customer_Address_To_Delivery()
{
    if (!vb::Trim(txtDlvr_Code_->Text()).isEmpty())
        return;
    txtDlvr_Code_->setText(txtCustomer_->Text());
    txtDlvr_To_->setText(cboCustName_->Text());
    txtDlvr_Street_->setText(txtStreet_->Text());
    txtDlvr_Building_->setText(txtBuilding_->Text());
    txtDlvr_Town_->setText(txtCity_->Text());
    cboDlvr_Country_->setText(cboCountry_->Text());
    txtDlvr_PostCode_->setText(txtPostCode_->Text());
    txtDlvr_Phone_->setText(txtPhone_->Text());
    txtDlvr_Fax_->setText(txtFax_->Text());
    txtDlvr_Email_->setText(txtEmail_->Text());
}

void frmCustomer::Save_Customer_Delivery()
{
    // Only the header row means the customer has no delivery address yet, so the first one may
    // come from the customer record. The test reads the grid, not the database, so the grid must
    // have been loaded for the customer now shown.
    if (grdDelivery_->Rows() <= 1)
        Copy_Customer_Address_To_Delivery();
    // The order is the procedure's and not that of the screen: the third address line and the
    // state come after the user ID, far from the rest of the address. Keep the sequence when
    // editing, as the values are matched by position.
    Execute_Update(QStringLiteral("update_customer_delivery ")
                   + joined({C(client()), C(customer()), C(txtDlvr_Code_->Text()), C(txtDlvr_To_->Text()),
                             C(txtDlvr_Contact_->Text()), C(txtDlvr_Street_->Text()), C(txtDlvr_Building_->Text()),
                             C(txtDlvr_Town_->Text()), C(cboDlvr_Country_->Text()), C(txtDlvr_PostCode_->Text()),
                             C(txtDlvr_Phone_->Text()), C(txtDlvr_Fax_->Text()), C(txtDlvr_Email_->Text()),
                             C(txtInstruction_->Text()), C(g_oLogin->User_ID()), C(txtDlvrStreet3_->Text()),
                             C(cboDlvr_State_->Text()), C(QStringLiteral("Y")), C(cboMapFilename_->Text()),
                             C(txtDlvr_Email2_->Text()), C(cboRoute_->Text()), C(txtDrop_->Text())}));
    // Reloading shows the list as the database now holds it and also resets deliveryRow_.
    Load_Customer_Deliveries();
}

// Deletes the address whose code stands in the code box, whichever grid row is marked; a blank
// code does nothing. The delete has to come before Clear_Delivery_Fields, which empties the box
// the key is read from.
void frmCustomer::Delete_Customer_Delivery()
{
    if (vb::Trim(txtDlvr_Code_->Text()).isEmpty())
        return;
    Execute_Update(QStringLiteral("delete_customer_delivery ")
                   + joined({C(client()), C(customer()), C(txtDlvr_Code_->Text()), C(g_oLogin->User_ID())}));
    Clear_Delivery_Fields();
    Load_Customer_Deliveries();
}

// Empties the entry fields only; the grid and deliveryRow_ stay until Load_Customer_Deliveries
// runs. It also blanks the delivery code, which is what lets Copy_Customer_Address_To_Delivery
// fill the boxes at the next save if the grid has no addresses.
void frmCustomer::Clear_Delivery_Fields()
{
    for (controls::TextBox* box :
         {txtDlvr_Code_, txtDlvr_To_, txtDlvr_Street_, txtDlvr_Building_, txtDlvrStreet3_, txtDlvr_Town_,
          txtDlvr_PostCode_, txtDlvr_Contact_, txtDlvr_Phone_, txtDlvr_Fax_, txtDlvr_Email_, txtDlvr_Email2_,
          txtInstruction_, txtDrop_})
        box->setText(QString());
    for (controls::ComboBox* box : {cboDlvr_Country_, cboDlvr_State_, cboMapFilename_, cboRoute_})
        box->Clear();
}

// Derives the route from the country and post code when the user leaves the box. Say the box held
// "2000" with route "R1" on entry: leaving it at "2000" keeps "R1", while changing it to "3000"
// looks the route up again. An unchanged post code with an empty route is looked up too.
void frmCustomer::txtDlvr_PostCode_LostFocus()
{
    // The trimmed copy only serves the test for blank, which leaves the route alone. The
    // comparison and the look-up use the text as typed, so an added space counts as a change.
    const QString postCode = vb::Trim(txtDlvr_PostCode_->Text());
    if (postCode.isEmpty())
        return;
    // A route the user chose stays while the post code stays what it was.
    if (txtDlvr_PostCode_->Text() == postCodeOnEntry_ && !vb::Trim(cboRoute_->Text()).isEmpty())
        return;
    // Moves the remembered value on to the post code the route is now looked up for, so a further
    // loss of focus without an edit does not replace a route that was found or chosen meanwhile.
    postCodeOnEntry_ = txtDlvr_PostCode_->Text();
    const QVariant zone = Get_Delivery_Zone(cboDlvr_Country_->Text(), txtDlvr_PostCode_->Text());
    // An invalid result empties the route, so that the route of the former post code does not stay
    // beside the new one.
    cboRoute_->setText(zone.isValid() ? zone.toString() : QString());
}

void frmCustomer::cboMapFilename_DropDown()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Map Filename");
    // Passes the present file name to the dialog, so the request carries the current choice.
    request.fileName = cboMapFilename_->Text();
    request.filter = QStringLiteral("Maps and documents (*.pdf *.png *.jpg *.jpeg *.gif *.bmp *.htm *.html *.txt);;"
                                    "All files (*)");
    const QString chosen = platform::ui().openFileName(request);
    // An empty result means no file was chosen; the name already in the box then stays.
    if (!chosen.isEmpty())
        cboMapFilename_->setText(chosen);
}

void frmCustomer::cmdMapView_Click()
{
    // A blank name makes the View button do nothing. Otherwise openDocument reports a missing file
    // or one that cannot be opened.
    const QString path = vb::Trim(cboMapFilename_->Text());
    if (!path.isEmpty())
        openDocument(path);
}

// ---- delivery instructions -------------------------------------------------------------------

void frmCustomer::Load_Delivery_Instructions()
{
    // The scroll position must be read before setRows(1) cuts the grid to its header. It is put
    // back after the load, so saving or deleting an instruction does not throw the user back to
    // the top of a long list.
    const int topRow = grdInstruction_->TopRow();
    framework::WaitCursor wait;
    grdInstruction_->setRows(1);
    instructionRow_ = 0;
    Load_Grid(*grdInstruction_, QStringLiteral("delivery_instruction_get ") + joined({C(client()), C(customer())}));
    Grid_Set_Top_Row(*grdInstruction_, topRow);
}

// Fills the boxes from the grid row itself, without a second query as for delivery addresses. That
// ties the column numbers to the output of delivery_instruction_get: 0 reference, 1 valid-till
// date, 2 instruction text, 3 type.
void frmCustomer::grdInstruction_Click()
{
    if (grdInstruction_->Rows() < 2)
        return;
    instructionRow_ = Grid_Select_Row(instructionRow_, *grdInstruction_);
    const int row = grdInstruction_->Row();
    txtReference_->setText(grdInstruction_->TextMatrix(row, 0));
    const QDateTime validTill = vb::CDate(grdInstruction_->TextMatrix(row, 1));
    // A cell that does not convert to a valid date gives the picker an empty value, not an invalid
    // date.
    txtRefDate_->setValue(validTill.isValid() ? QVariant(validTill) : QVariant());
    txtSpecialInstruction_->setText(grdInstruction_->TextMatrix(row, 2));
    Combo_Show_Value(cboTaskType_, grdInstruction_->TextMatrix(row, 3));
}

// Returns false if the reference is blank, in which case nothing is sent, and otherwise what
// Execute_Update reported. The caller can thus tell whether the instruction was accepted.
bool frmCustomer::Save_Delivery_Instruction()
{
    if (vb::Trim(txtReference_->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify reference."), QString(), platform::vbCritical);
        return false;
    }
    // The outcome is kept before the list is loaded again, so the return value speaks of the
    // update and not of the reload. The date is the one argument formatted as "DATE" instead of
    // "C".
    const bool accepted = Execute_Update(
        QStringLiteral("delivery_instruction_update ")
        + joined({C(client()), C(customer()), C(txtReference_->Text()),
                  Sql_Value(txtRefDate_->Value(), QStringLiteral("DATE")), C(cboTaskType_->Text()),
                  C(txtSpecialInstruction_->Text()), C(g_oLogin->User_ID())}));
    Load_Delivery_Instructions();
    return accepted;
}

void frmCustomer::Delete_Delivery_Instruction()
{
    // Any answer but Yes leaves the instruction and the boxes untouched.
    if (platform::ui().msgBox(Translate(QStringLiteral("Confirm closing / deletion of selected instruction?")),
                              platform::vbYesNo, g_sAppTitle)
        != platform::vbYes)
        return;
    // The key is the reference in the box, which a click on the grid fills. It must be read before
    // Clear_Instruction_Fields empties it.
    Execute_Update(QStringLiteral("delivery_instruction_delete ")
                   + joined({C(client()), C(customer()), C(txtReference_->Text()), C(g_oLogin->User_ID())}));
    Clear_Instruction_Fields();
    Load_Delivery_Instructions();
}

// Returns the boxes to the state declareDelivery gives them: no text, today's date and type
// "PICKING". The grid and its marked row are left alone.
void frmCustomer::Clear_Instruction_Fields()
{
    txtReference_->setText(QString());
    txtRefDate_->setValue(QDateTime(QDate::currentDate(), QTime()));
    Combo_Show_Value(cboTaskType_, QStringLiteral("PICKING"));
    txtSpecialInstruction_->setText(QString());
}

// ---- the prefix grid ---------------------------------------------------------------------------

void frmCustomer::grdPrefix_Click()
{
    // Keeps a click handled during the load from entering this method again. There is no return
    // between here and the line that enables the grid; one added in between would leave the prefix
    // grid dead.
    grdPrefix_->setEnabled(false);
    // Stored in the member and not just passed on, because lastPrefix() gives the last choice to
    // other code after this click is done.
    lastPrefix_ = grdPrefix_->TextMatrix(grdPrefix_->Row(), 0);
    prefixRow_ = Grid_Select_Row(prefixRow_, *grdPrefix_);
    Load_Customer_List(lastPrefix_);
    grdPrefix_->setEnabled(true);
    vb::DoEvents();
}

// ---- reports -----------------------------------------------------------------------------------

void frmCustomer::cmdPreview()
{
    // Without a report object the command does nothing.
    if (!g_oReport)
        return;
    // The tab shown picks the report: instructions have their own, and every other tab prints the
    // customer list.
    if (tabKey_ == QLatin1String("INSTRUCTION")) {
        g_oReport->setReportName(QStringLiteral("Delivery Instruction.rpt"));
        g_oReport->Parm_List(1, cboClient_->Text());
        g_oReport->Parm_List(2, txtCustomer_->Text());
        g_oReport->Parm_List(3, txtDlvr_Code_->Text());
        g_oReport->Parm_List(4, QStringLiteral("ALL"));
        g_oReport->Parm_List(5, QStringLiteral("ALL"));
    } else {
        // With no client chosen the words "All Clients" stand in for the client, both as the
        // report's first parameter and in the subtitle, which then reads "Customers Listing for
        // All Clients".
        const QString which = client().isEmpty() ? QStringLiteral("All Clients") : cboClient_->Text();
        g_oReport->setReportName(QStringLiteral("Customer List.rpt"));
        g_oReport->Parm_List(1, which);
        g_oReport->setSubtitle(QStringLiteral("Customers Listing for ") + which);
    }
    // Comes last for both reports, since the name and parameters have to be set on the shared
    // report object before the preview starts.
    g_oReport->Preview_Report();
}

} // namespace parties
