// The supplier screen: the client choice, the prefix grid and the supplier list, the
// supplier record with its look-ups, and Clear / Get / Save / Delete.

#include "parties/suppliers/frmSupplier.h"

#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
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
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"

namespace parties {

namespace {

// Wraps one value for a server command; the command strings below pass their arguments through it,
// so that text typed by the user is never joined in raw.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The server calls are positional: a procedure name, a space, then the values joined with this
// separator.
const QString kSep = QStringLiteral(", ");

} // namespace

frmSupplier::frmSupplier() : Screen(QStringLiteral("frmSupplier"), 11520, 7560)
{
    // The order matters: declareForm fills the control pointers, which are null until then, and
    // connectEvents uses them at once.
    declareForm();
    connectEvents();
}

void frmSupplier::declareForm()
{
    using namespace controls;
    // A frame stands before the controls that name it in their last column, and their positions
    // count from that frame. fraAddress and fraConfig share one rectangle inside tabPage, so only
    // one of them may be visible; fraConfig starts hidden and tabPage_Click switches them.
    declareControls(this, {
        {Kind::Frame, "fraClient", "", 120, 60, 4200, 555},
        {Kind::Label, "lblClient", "Client", 120, 210, 900, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 1100, 165, 2400, 315, "fraClient"},

        {Kind::Frame, "fraSupplier", "", 120, 660, 11280, 1035},
        {Kind::Label, "lblSupplierCode", "Supplier Code", 120, 270, 1500, 255, "fraSupplier"},
        {Kind::TextBox, "txtSupplierCode", "", 1700, 240, 2400, 315, "fraSupplier"},
        {Kind::Label, "lblStatus", "Status", 4300, 270, 800, 255, "fraSupplier"},
        {Kind::ComboBox, "cboStatus", "", 5150, 240, 1900, 315, "fraSupplier"},
        {Kind::Label, "lblSupplierType", "Supplier Type", 7250, 270, 1500, 255, "fraSupplier"},
        {Kind::ComboBox, "cboSupplierType", "", 8800, 240, 2300, 315, "fraSupplier"},
        {Kind::Label, "lblSupplierName", "Supplier Name", 120, 660, 1500, 255, "fraSupplier"},
        {Kind::ComboBox, "cboSupplierName", "", 1700, 630, 5350, 315, "fraSupplier"},

        {Kind::FlexGrid, "grdPrefix", "", 120, 1800, 750, 5640},
        {Kind::FlexGrid, "Grid", "", 930, 1800, 3900, 5640},
        {Kind::TabStrip, "tabPage", "", 4950, 1800, 6450, 5640},

        {Kind::Frame, "fraAddress", "", 5070, 2250, 6210, 5070},
        {Kind::Label, "lblAddress", "Address", 120, 270, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtStreet", "", 1700, 240, 4350, 315, "fraAddress"},
        {Kind::TextBox, "txtBuilding", "", 1700, 600, 4350, 315, "fraAddress"},
        {Kind::TextBox, "txtStreet3", "", 1700, 960, 4350, 315, "fraAddress"},
        {Kind::TextBox, "txtTown", "", 1700, 1320, 4350, 315, "fraAddress"},
        {Kind::Label, "lblState", "State", 120, 1710, 1500, 255, "fraAddress"},
        {Kind::ComboBox, "cboState", "", 1700, 1680, 1600, 315, "fraAddress"},
        {Kind::Label, "lblCountry", "Country", 3450, 1710, 950, 255, "fraAddress"},
        {Kind::ComboBox, "cboCountry", "", 4450, 1680, 1600, 315, "fraAddress"},
        {Kind::Label, "lblPostCode", "Postal Code", 120, 2100, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtPostCode", "", 1700, 2070, 1600, 315, "fraAddress"},
        {Kind::Label, "lblContact", "Contact Person", 120, 2490, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtContact", "", 1700, 2460, 4350, 315, "fraAddress"},
        {Kind::Label, "lblPhone", "Telephone", 120, 2880, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtPhone", "", 1700, 2850, 1600, 315, "fraAddress"},
        {Kind::Label, "lblFax", "Fax Number", 3350, 2880, 1200, 255, "fraAddress"},
        {Kind::TextBox, "txtFax", "", 4600, 2850, 1450, 315, "fraAddress"},
        {Kind::Label, "lblEmail", "Email", 120, 3270, 1500, 255, "fraAddress"},
        {Kind::TextBox, "txtEmail", "", 1700, 3240, 4350, 315, "fraAddress"},
        {Kind::Label, "lblPriceType", "Price Type", 120, 3660, 1500, 255, "fraAddress"},
        {Kind::ComboBox, "cboPriceType", "", 1700, 3630, 1900, 315, "fraAddress"},

        {Kind::Frame, "fraConfig", "Configuration", 5070, 2250, 6210, 5070, QString(), -1, Hidden},
    });
    // The name string is the only link between a pointer and its row in the table above, so a
    // renamed control has to be changed in both places.
    auto text = [this](const char* name) { return ctl<TextBox>(this, QString::fromLatin1(name)); };
    auto combo = [this](const char* name) { return ctl<ComboBox>(this, QString::fromLatin1(name)); };
    cboClient_ = combo("cboClient");
    txtSupplierCode_ = text("txtSupplierCode");
    cboSupplierName_ = combo("cboSupplierName");
    cboStatus_ = combo("cboStatus");
    cboSupplierType_ = combo("cboSupplierType");
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    fraAddress_ = ctl<Frame>(this, QStringLiteral("fraAddress"));
    fraConfig_ = ctl<Frame>(this, QStringLiteral("fraConfig"));
    txtStreet_ = text("txtStreet");
    txtBuilding_ = text("txtBuilding");
    txtStreet3_ = text("txtStreet3");
    txtTown_ = text("txtTown");
    cboState_ = combo("cboState");
    cboCountry_ = combo("cboCountry");
    txtPostCode_ = text("txtPostCode");
    txtContact_ = text("txtContact");
    txtPhone_ = text("txtPhone");
    txtFax_ = text("txtFax");
    txtEmail_ = text("txtEmail");
    cboPriceType_ = combo("cboPriceType");
    grdPrefix_ = ctl<FlexGrid>(this, QStringLiteral("grdPrefix"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));

    // tabPage_Click compares these keys, not the captions, so a caption can change freely while a
    // key can't.
    tabPage_->Tabs().Add(1, QStringLiteral("ADDRESS"), QStringLiteral("Address"));
    tabPage_->Tabs().Add(2, QStringLiteral("CONFIG"), QStringLiteral("Configuration"));

    // The 50 given for the supplier code is not applied by the loop; the limit that counts is the
    // one passed to Validate_Key_Field in connectEvents.
    const struct {
        TextBox* box;
        int limit;
        const char* tip;
    } limits[] = {{txtSupplierCode_, 50, "Supplier Code"}, {txtContact_, 80, "Person To Contact"},
                  {txtStreet_, 80, "House # / Block # / Street"}, {txtBuilding_, 80, "Building / Unit #"},
                  {txtTown_, 80, "Town / City"}, {txtPostCode_, 20, "Postal Code / Zip Code"},
                  {txtPhone_, 20, "Contact Number"}, {txtFax_, 20, "Fax Number"},
                  {txtEmail_, 80, "Email Address"}, {txtStreet3_, 80, "Building / Unit #"}};
    for (const auto& l : limits) {
        // The code's own rule cuts it at 50 with a message; a hard limit would hide that.
        if (l.box != txtSupplierCode_)
            l.box->setMaxLength(l.limit);
        l.box->setToolTipText(QString::fromLatin1(l.tip));
    }
    cboStatus_->setToolTipText(QStringLiteral("Status - Approved..."));
    cboClient_->setToolTipText(QStringLiteral("Client Code"));
}

void frmSupplier::connectEvents()
{
    using namespace controls;
    upperCaseTyping(cboClient_);
    upperCaseTyping(txtSupplierCode_);
    // Remembers that the client box has changed since the last look-up; cboClient_DropDown uses it
    // to tell a typed search text from a client that was merely left standing.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    lookUpOnDropDown(cboClient_, [this] { cboClient_DropDown(); });
    connect(cboClient_, &ComboBox::Click, this, &frmSupplier::cboClient_Click);
    connect(txtSupplierCode_, &TextBox::Change, this, [this] { Validate_Key_Field(txtSupplierCode_, 50); });
    connect(Grid_, &FlexGrid::Click, this, &frmSupplier::Grid_Click);
    connect(grdPrefix_, &FlexGrid::Click, this, &frmSupplier::grdPrefix_Click);
    connect(tabPage_, &TabStrip::Click, this, &frmSupplier::tabPage_Click);
    lookUpOnDropDown(cboSupplierName_, [this] { cboSupplierName_DropDown(); });
    // These three boxes differ only in their parameter group, so one loop connects them. The
    // lambda copies the box pointer and the group pointer because it runs long after this array is
    // gone; the group text itself is a literal and stays valid.
    const std::pair<ComboBox*, const char*> parameterBoxes[] = {
        {cboCountry_, "COUNTRY"}, {cboSupplierType_, "SUPPLIER_TYPE"}, {cboPriceType_, "PRICE TYPE"}};
    for (const auto& [box, group] : parameterBoxes)
        lookUpOnDropDown(box, [box, group] { Parameter_Help(QString::fromLatin1(group), box); });
    // Both texts are read when the list opens, not when the signal is connected, so the look-up
    // gets the country shown at that moment.
    lookUpOnDropDown(cboState_, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboState_, {cboCountry_->Text(), cboState_->Text()});
    });
    lookUpOnDropDown(cboStatus_,
                     [this] { Popup_Help_Ex(QStringLiteral("APP_STATUS"), cboStatus_, {QStringLiteral("SUPPLIER")}); });
}

void frmSupplier::loadScreen()
{
    // Enable_Screen, Setup_Screen and Translate_Form run around this in the screen base.
    Load_Grid_Title(QStringLiteral("SUPPLIER"), 0, *Grid_, nullptr, QString());
    // A new supplier starts as the Clear leaves it: approved.
    cmdClear();
    Show_Current_Client(cboClient_);
    // Called directly to bring the two frames in line with the selected tab without waiting for a
    // click.
    tabPage_Click();
    // Reset last, so that a change of the client box during the steps above does not count as
    // typing.
    clientTyped_ = false;
}

// ---- the client, the prefixes and the list ------------------------------------------------

void frmSupplier::cboClient_Click()
{
    // client_ is the trimmed copy that the server calls use, so it has to be set before the
    // prefixes and the list are loaded.
    client_ = vb::Trim(cboClient_->Text());
    Load_Prefix_Grid(*grdPrefix_, QStringLiteral("SUPPLIER"), client_);
    // The prefix grid has just been refilled, so the remembered highlighted row no longer means
    // anything.
    prefixRow_ = 0;
    Load_Supplier_List();
}

void frmSupplier::cboClient_DropDown()
{
    // Text that was not typed is the client chosen earlier; it is emptied so that it does not act
    // as a search text. The flag is reset after setText, since emptying the box may itself count
    // as a change.
    if (!clientTyped_)
        cboClient_->setText(QString());
    clientTyped_ = false;
    QString typed = cboClient_->Text();
    Client_Help(cboClient_, typed, QStringLiteral("CODE"));
    client_ = vb::Trim(cboClient_->Text());
    // The record on screen belongs to the client chosen before, so it is cleared once client_ has
    // been taken from the box.
    cmdClear();
}

void frmSupplier::Load_Supplier_List()
{
    // Without a client no call is made, and the grid keeps the rows it has.
    if (client_.isEmpty())
        return;
    // Read before the rows are dropped, so that a reload after Save or Delete can return to the
    // same scroll position.
    const int topRow = Grid_->TopRow();
    // Keeps row 0, the heading, and drops the rest; the highlighted row goes with them, hence the
    // reset of gridRow_. If the call below fails, the list stays at its heading.
    Grid_->setRows(1);
    gridRow_ = 0;
    // The second argument is a prefix here, while Load_Supplier sends a full supplier code to the
    // same procedure. An empty prefix_ is sent as empty text.
    auto rs = ExecuteSQL(QStringLiteral("get_supplier ") + C(client_) + kSep + C(prefix_));
    if (!rs)
        return;
    if (!rs->Eof()) {
        framework::WaitCursor wait;
        for (; !rs->Eof(); rs->MoveNext()) {
            // The tab splits the two columns; column 0 must stay the supplier code, because
            // Show_Selected_Supplier reads it back from there.
            Grid_->AddItem(rs->Text(QStringLiteral("Supplier")) + u'\t' + rs->Text(QStringLiteral("supplier_name")));
            const QString status = rs->Text(QStringLiteral("Status"));
            // Rows() - 1 is the row just added. The comparison is exact, so APPROVED, an empty
            // status and any spelling other than BLOCKED or INACTIVE come out black.
            Set_Grid_Row_Colour(*Grid_, Grid_->Rows() - 1,
                                status == QLatin1String("BLOCKED")    ? QStringLiteral("RED")
                                : status == QLatin1String("INACTIVE") ? QStringLiteral("DISABLED")
                                                                      : QStringLiteral("BLACK"));
        }
        // The heading is fixed only when at least one supplier follows it; for an empty result
        // this whole block is skipped.
        Grid_->setFixedRows(1);
        Grid_Set_Top_Row(*Grid_, topRow);
    }
    rs->Close();
}

void frmSupplier::grdPrefix_Click()
{
    // Disabled until the list is loaded, so that a click cannot start a second load inside the
    // first. A return added before the matching setEnabled(true) would leave the grid dead.
    grdPrefix_->setEnabled(false);
    // A click on the heading changes neither the prefix nor the highlight, but the list below is
    // still reloaded with the prefix already chosen.
    if (grdPrefix_->Row() >= grdPrefix_->FixedRows()) {
        prefix_ = grdPrefix_->TextMatrix(grdPrefix_->Row(), 0);
        // Takes the row highlighted before and gives back the one to remember for the next call;
        // Grid_Click does the same with gridRow_.
        prefixRow_ = Grid_Select_Row(prefixRow_, *grdPrefix_);
    }
    Load_Supplier_List();
    grdPrefix_->setEnabled(true);
    vb::DoEvents();
}

void frmSupplier::Grid_Click()
{
    gridRow_ = Grid_Select_Row(gridRow_, *Grid_);
    Show_Selected_Supplier();
}

void frmSupplier::Show_Selected_Supplier()
{
    // Leaves on a click in the heading and on a list without suppliers: with one fixed row and one
    // row in all, 1 <= 1 holds and nothing is loaded.
    if (Grid_->Row() < Grid_->FixedRows() || Grid_->Rows() <= Grid_->FixedRows())
        return;
    txtSupplierCode_->setText(Grid_->TextMatrix(Grid_->Row(), 0));
    if (!vb::Trim(txtSupplierCode_->Text()).isEmpty())
        Load_Supplier();
}

void frmSupplier::tabPage_Click()
{
    controls::Tab* selected = tabPage_->SelectedItem();
    // With no tab selected the key is empty, matches neither name, and both frames are hidden.
    const QString key = selected ? selected->Key() : QString();
    fraAddress_->setVisible(key == QLatin1String("ADDRESS"));
    fraConfig_->setVisible(key == QLatin1String("CONFIG"));
}

// ---- the record -----------------------------------------------------------------------------

bool frmSupplier::Load_Supplier()
{
    const QString code = vb::Trim(txtSupplierCode_->Text());
    if (code.isEmpty())
        return false;
    // Only the first row is looked at. For the typed code "ab1 " a row "AB1" is accepted, since
    // blanks and case are ignored, while "AB12" is turned down.
    auto rs = ExecuteSQL(QStringLiteral("get_supplier ") + C(client_) + kSep + C(txtSupplierCode_->Text()));
    if (!rs)
        return false;
    // The record and the list share the call: a row of another supplier (a list the
    // server answered for a code it does not know) is no record of this one.
    if (rs->Eof() || (rs->HasField(QStringLiteral("Supplier"))
                      && vb::Trim(rs->Text(QStringLiteral("Supplier"))).compare(code, Qt::CaseInsensitive) != 0)) {
        rs->Close();
        return false;
    }
    const ColumnFiller fill(*rs);
    // Short names that let the list below read as pairs of column and box. A box added here also
    // needs a line in cmdClear, or the previous supplier's value would survive a Clear.
    auto toText = [&fill](const char* column, controls::TextBox* box) { fill.text(column, box); };
    auto toComboText = [&fill](const char* column, controls::ComboBox* box) { fill.comboText(column, box); };
    auto toShown = [&fill](const char* column, controls::ComboBox* box) { fill.shown(column, box); };
    toShown("supplier_name", cboSupplierName_);
    toText("contact_person", txtContact_);
    toText("Street", txtStreet_);
    toText("Building", txtBuilding_);
    toText("Town", txtTown_);
    toComboText("Country", cboCountry_);
    toText("post_code", txtPostCode_);
    toText("Phone", txtPhone_);
    toText("fax", txtFax_);
    toText("email", txtEmail_);
    toShown("Status", cboStatus_);
    toComboText("supplier_type", cboSupplierType_);
    toText("Street3", txtStreet3_);
    toComboText("State", cboState_);
    toComboText("price_type", cboPriceType_);
    // Closed only after the last field, because the filler reads from this recordset.
    rs->Close();
    Set_Focus(cboSupplierName_);
    return true;
}

void frmSupplier::cboSupplierName_DropDown()
{
    // The look-up arguments are positional: the two empty strings hold their places so that the
    // name typed so far arrives as the fourth. The choice goes into the code box, which the next
    // call reads again.
    Popup_Help_Ex(QStringLiteral("ENTITY"), txtSupplierCode_,
                  {txtSupplierCode_->Text(), QString(), QString(), cboSupplierName_->Text()});
    // Chosen or not: the directory entry named by the code fills the name and address.
    Show_Entity_Details(txtSupplierCode_->Text(), cboSupplierName_, txtStreet_, txtBuilding_, txtStreet3_, txtTown_,
                        cboState_, cboCountry_, txtPostCode_, txtPhone_, txtFax_, txtContact_, nullptr, nullptr);
}

// ---- the tool-bar commands ------------------------------------------------------------------

void frmSupplier::cmdClear()
{
    // Client, prefix and both grids are left alone, so a new supplier can be entered with the list
    // still in view.
    txtSupplierCode_->setText(QString());
    Combo_Show_Value(cboStatus_, QStringLiteral("APPROVED"));
    // The look-ups connected in connectEvents run again on the next drop-down, so these boxes can
    // be emptied completely. The status box is not among them because it has just been given its
    // starting value.
    for (controls::ComboBox* box : {cboSupplierName_, cboCountry_, cboSupplierType_, cboState_, cboPriceType_})
        box->Clear();
    for (controls::TextBox* box : {txtContact_, txtStreet_, txtBuilding_, txtStreet3_, txtTown_, txtPostCode_,
                                   txtPhone_, txtFax_, txtEmail_})
        box->setText(QString());
}

void frmSupplier::cmdGet()
{
    if (vb::Trim(txtSupplierCode_->Text()).isEmpty())
        return;
    // The code is emptied along with the other fields, so the screen does not show one supplier's
    // data under a code that was not found.
    if (!Load_Supplier()) {
        plainMessage(QStringLiteral("Error! Invalid Supplier."), platform::vbCritical);
        cmdClear();
    }
}

void frmSupplier::cmdSave()
{
    // The order is that of the procedure's parameters, not of the screen: the user ID is the 14th
    // value, and Street3, State and Price Type come last, as 16th to 18th. Moving a line would
    // store a value in the wrong place without any error here.
    const QStringList args{C(client_),
                           C(txtSupplierCode_->Text()),
                           C(cboSupplierName_->Text()),
                           C(txtContact_->Text()),
                           C(txtStreet_->Text()),
                           C(txtBuilding_->Text()),
                           C(txtTown_->Text()),
                           C(cboCountry_->Text()),
                           C(txtPostCode_->Text()),
                           C(txtPhone_->Text()),
                           C(txtFax_->Text()),
                           C(txtEmail_->Text()),
                           C(cboStatus_->Text()),
                           C(g_oLogin->User_ID()),
                           C(cboSupplierType_->Text()),
                           C(txtStreet3_->Text()),
                           C(cboState_->Text()),
                           C(cboPriceType_->Text())};
    Execute_Update(QStringLiteral("upd_supplier ") + args.join(kSep), true);
    // Reloads the list so that a changed name or status colour shows; the record fields stay as
    // they are.
    Load_Supplier_List();
}

void frmSupplier::cmdDelete()
{
    // No question first: the server refuses a supplier that documents still name.
    Execute_Update(QStringLiteral("delete_supplier ") + C(client_) + kSep + C(txtSupplierCode_->Text()) + kSep
                   + C(g_oLogin->User_ID()));
    // Runs whatever the outcome, so a refused supplier is still listed. Only the list is
    // refreshed; the record fields keep their text.
    Load_Supplier_List();
}

void frmSupplier::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmSupplier"));
}

void registerSupplierScreen()
{
    // The lambda builds the screen only when it is called and hands the new object to its caller.
    forms::registerForm(QStringLiteral("frmSupplier"), [] { return new frmSupplier; });
}

} // namespace parties
