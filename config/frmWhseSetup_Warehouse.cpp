// The WAREHOUSE tab: the list of warehouses, one warehouse's record, its creation,
// amendment and deletion, and the look-ups behind its lists.

#include "config/CallText.h"
#include "config/frmWhseSetup.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

using namespace controls;

namespace {

// The record's text boxes and the column each one shows.
const std::pair<const char*, const char*> kWarehouseTexts[] = {
    {"txtDescription", "Description"}, {"txtAddress", "address"},     {"txtBuilding", "Building"},
    {"txtStreet3", "Street3"},         {"txtTown", "Town"},           {"txtPhone", "Phone"},
    {"txtFax", "fax"},                 {"txtPostCode", "post_code"},  {"txtHostWhse", "host_whse"},
    {"txtRemark", "Remark"},           {"txtArea", "warehouse_area"}, {"txtNumLocation", "num_location"},
    {"txtNumPallet", "num_pallet"},    {"txtGS1country", "gs1_country"}, {"txtGS1Company", "gs1_company"},
    {"txtLastSSCC", "last_sscc"},
};

// The three flags of the configuration text, in their order.
const char* const kConfigFlags[] = {"chkCheckDigit", "chkAutoZone", "chkPalletMergePrompt"};

} // namespace

// Builds the tab in the same table form as the others. Its frame is not declared Hidden, unlike
// those of the Station and Zone tabs, so this is the one of the three that starts visible.
void frmWhseSetup::declareWarehouseTab()
{
    // Two parents are used: the address block and the three flags sit in an inner frame, and their
    // positions count from its corner, not from that of the tab's frame.
    const QString f = QStringLiteral("fraWarehouse");
    const QString a = QStringLiteral("fraAddress");
    declareControls(this, {
        {Kind::Frame, "fraWarehouse", "Facility Configuration", 120, 1200, 12360, 3900},
        {Kind::Frame, "fraAddress", "", 120, 240, 6000, 3540, f},
        {Kind::Label, "lblAddress", "Address", 120, 300, 1200, 255, a},
        {Kind::TextBox, "txtAddress", "", 1380, 270, 4500, 315, a},
        {Kind::TextBox, "txtBuilding", "", 1380, 615, 4500, 315, a},
        {Kind::TextBox, "txtStreet3", "", 1380, 960, 4500, 315, a},
        {Kind::Label, "lblTown", "Town", 120, 1335, 1200, 255, a},
        {Kind::TextBox, "txtTown", "", 1380, 1305, 4500, 315, a},
        {Kind::Label, "lblState", "State", 120, 1680, 1200, 255, a},
        {Kind::ComboBox, "cboState", "", 1380, 1650, 1800, 315, a},
        {Kind::Label, "lblCountry", "Country", 3300, 1680, 900, 255, a},
        {Kind::ComboBox, "cboCountry", "", 4200, 1650, 1680, 315, a},
        {Kind::Label, "lblPostCode", "Postal Code", 120, 2025, 1200, 255, a},
        {Kind::TextBox, "txtPostCode", "", 1380, 1995, 1800, 315, a},
        {Kind::Label, "lblPhone", "Telephone", 120, 2370, 1200, 255, a},
        {Kind::TextBox, "txtPhone", "", 1380, 2340, 1800, 315, a},
        {Kind::Label, "lblFax", "Fascimile", 3300, 2370, 900, 255, a},
        {Kind::TextBox, "txtFax", "", 4200, 2340, 1680, 315, a},
        {Kind::CheckBox, "chkCheckDigit", "Check Digit", 120, 2820, 1560, 255, a},
        {Kind::CheckBox, "chkAutoZone", "Auto Zone", 1800, 2820, 1560, 255, a},
        {Kind::CheckBox, "chkPalletMergePrompt", "Pallet Merge", 3480, 2820, 1800, 255, a},
        {Kind::Label, "lblHostWhse", "Host Warehouse", 6240, 300, 2100, 255, f},
        {Kind::TextBox, "txtHostWhse", "", 8400, 270, 1800, 315, f},
        {Kind::Label, "lblStatus", "Status", 6240, 645, 2100, 255, f},
        {Kind::ComboBox, "cboStatus", "", 8400, 615, 1800, 315, f, -1, 0, 2},
        {Kind::Label, "lblRemark", "Remark", 6240, 990, 2100, 255, f},
        {Kind::TextBox, "txtRemark", "", 8400, 960, 3800, 315, f},
        {Kind::Label, "lblArea", "Area", 6240, 1335, 2100, 255, f},
        {Kind::TextBox, "txtArea", "", 8400, 1305, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblPallets", "Pallets", 9720, 1335, 1000, 255, f},
        {Kind::TextBox, "txtNumPallet", "", 10800, 1305, 1400, 315, f, -1, AlignRight | Locked},
        {Kind::Label, "lblLocations", "Locations", 6240, 1680, 2100, 255, f},
        {Kind::TextBox, "txtNumLocation", "", 8400, 1650, 1200, 315, f, -1, AlignRight | Locked},
        {Kind::Label, "lblWalkSeq", "Walk Orders", 6240, 2025, 2100, 255, f},
        {Kind::ComboBox, "cboWalkSeq", "", 8400, 1995, 1200, 315, f, -1, 0, 2},
        {Kind::Label, "lblSeqGroup", "Document Ref", 6240, 2370, 2100, 255, f},
        {Kind::ComboBox, "cboSeqGroup", "", 8400, 2340, 1800, 315, f},
        {Kind::Label, "lblPrinter", "Default Report Printer", 6240, 2715, 2100, 255, f},
        {Kind::ComboBox, "cboPrinter", "", 8400, 2685, 3800, 315, f, -1, 0, 2},
        {Kind::Label, "lblGS1", "GS1 Company ID", 6240, 3060, 2100, 255, f},
        {Kind::TextBox, "txtGS1country", "", 8400, 3030, 700, 315, f, -1, AlignRight},
        {Kind::TextBox, "txtGS1Company", "", 9180, 3030, 1800, 315, f, -1, AlignRight},
        {Kind::Label, "lblLastSSCC", "Last Number", 6240, 3405, 2100, 255, f},
        {Kind::TextBox, "txtLastSSCC", "", 8400, 3375, 2580, 315, f, -1, AlignRight},
    });
    // Both boxes are locked totals. Read_Warehouse fills them, and Save_Warehouse does not send
    // them back.
    for (const char* name : {"txtNumPallet", "txtNumLocation"})
        controls::setBackColor(findControl(this, QString::fromLatin1(name)), vbInfoBackground);
}

// Ties each list to its own look-up, run when the list is opened. The controls must already have
// been declared, as they are found by name.
void frmWhseSetup::connectWarehouseTab()
{
    auto combo = [this](const char* name) { return ctl<ComboBox>(this, QString::fromLatin1(name)); };
    // The steps shared by the lists are kept here: find the box, run the look-up given, close the
    // list. A new list needs just its name and a look-up that takes the box.
    auto onDropDown = [this, combo](const char* name, auto lookUp) {
        ComboBox* box = combo(name);
        // The box and the look-up are captured by value. Both are locals that end with this call,
        // while the connection lives on, so capturing them by reference would leave it pointing at
        // nothing.
        connect(box, &ComboBox::DropDown, this, [box, lookUp] {
            lookUp(box);
            config::closeListAfterLookup(box);
        });
    };
    onDropDown("cboCountry", [](ComboBox* box) { Parameter_Help(QStringLiteral("COUNTRY"), box); });
    // The states depend on the country, so the country is read at the moment the list opens. Read
    // any earlier, it would miss a country changed since the form was built.
    onDropDown("cboState", [this](ComboBox* box) {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), box,
                      {config::field(this, QStringLiteral("cboCountry")), box->Text()});
    });
    onDropDown("cboSeqGroup", [](ComboBox* box) { Parameter_Help(QStringLiteral("SEQ_GROUP"), box); });
    onDropDown("cboWalkSeq",
               [](ComboBox* box) { Popup_Help_Ex(QStringLiteral("PARAMETER"), box, {QStringLiteral("PICK SEQUENCE")}); });
    onDropDown("cboStatus",
               [](ComboBox* box) { Popup_Help_Ex(QStringLiteral("APP_STATUS"), box, {QStringLiteral("ENTITY")}); });
    onDropDown("cboPrinter", [](ComboBox* box) {
        // The common dialog's printer box; the chosen printer's device name is shown.
        if (const std::optional<QString> printer = platform::ui().choosePrinter(box->Text()))
            Combo_Show_Value(box, *printer);
    });
}

// Fills the grid with the warehouses open to the user. The call has two arguments, or three when
// the form's tag asks for the user's group, so the procedure has to accept both lengths.
void frmWhseSetup::Load_Facility_List()
{
    QStringList arguments{config::C(QStringLiteral("WAREHOUSE")), config::C(g_oLogin->User_ID())};
    // This entry lists only the warehouses of the user's group.
    if (Tag() == u"g_fLocation")
        arguments << config::C(g_oLogin->User_Group());
    Load_Grid(*Grid_, config::callText(QStringLiteral("get_facility_type "), arguments));
}

// Shows the record of the warehouse whose code is entered and tells the caller whether there was
// one. It returns false for a blank code, for a query that gives no recordset and for one that
// gives no row; in these cases the boxes are left as they were.
bool frmWhseSetup::Read_Warehouse()
{
    // A blank code is turned away before the query is run.
    if (!Not_Blank(warehouse()))
        return false;
    // A local object, so the hourglass ends with the method on each way out, the early return
    // included.
    framework::WaitCursor hourglass;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
        QStringLiteral("exec get_warehouse "), {config::C(warehouse()), config::C(g_oLogin->User_Group())}));
    // No recordset and an empty one both mean not found, but just the second can be closed, hence
    // the inner test.
    if (!rs || rs->Eof()) {
        if (rs)
            rs->Close();
        return false;
    }
    auto combo = [this](const char* name) { return ctl<ComboBox>(this, QString::fromLatin1(name)); };
    Combo_Show_Value(combo("cboStatus"), rs->Text(QStringLiteral("Status")));
    // Clear_Warehouse_Fields walks the same table, so a box added to it is both filled and
    // emptied. Saving is separate: Save_Warehouse names its arguments one by one and needs its own
    // entry.
    for (const auto& [box, column] : kWarehouseTexts)
        config::setField(this, QString::fromLatin1(box), rs->Text(QString::fromLatin1(column)));
    // State, country and document reference take their text directly. The status, the walk order
    // and the printer, declared with a further setting in the table, go through Combo_Show_Value.
    combo("cboState")->setText(rs->Text(QStringLiteral("State")));
    combo("cboCountry")->setText(rs->Text(QStringLiteral("Country")));
    combo("cboSeqGroup")->setText(rs->Text(QStringLiteral("seq_group")));
    whseConfig_ = rs->Text(QStringLiteral("warehouse_cfg"));
    // Each flag is one character, taken by its position: "YNY" ticks the first and third boxes and
    // clears the second. A text shorter than three yields an empty piece, which is not "Y", so the
    // box is unticked. The bound of 3 must follow the length of kConfigFlags.
    for (int i = 0; i < 3; ++i)
        ctl<CheckBox>(this, QString::fromLatin1(kConfigFlags[i]))
            ->setValue(whseConfig_.mid(i, 1) == u"Y" ? vbChecked : vbUnchecked);
    Combo_Show_Value(combo("cboWalkSeq"), rs->Text(QStringLiteral("walk_seq")));
    Combo_Show_Value(combo("cboPrinter"), rs->Text(QStringLiteral("Report_Printer")));
    rs->Close();
    return true;
}

// Creates or amends the warehouse from what is on screen, with one procedure for both.
void frmWhseSetup::Save_Warehouse()
{
    // The flags are appended below, so the text that was read has to go first; otherwise the new
    // flags would land behind the old ones and the old ones would still be in force.
    whseConfig_.clear();
    // The order of kConfigFlags is the order of the characters stored, and Read_Warehouse reads
    // them back by the same positions. Reordering the table would change the meaning of records
    // already saved.
    for (const char* flag : kConfigFlags)
        whseConfig_ += Check_To_YN(ctl<CheckBox>(this, QString::fromLatin1(flag))->Value());
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    using config::N;
    // The arguments go by position. The area, the walk order, the two GS1 parts and the last
    // number go as numbers, the rest as text. The description comes from the member because its
    // box is not declared with this tab.
    const QString call = config::callText(
        QStringLiteral("warehouses_update "),
        {C(g_oLogin->User_ID()), C(warehouse()), C(currentKey_), C(txtDescription_->Text()), C(text("txtAddress")),
         C(text("txtBuilding")), C(text("cboCountry")), C(text("txtPostCode")), C(text("txtPhone")),
         C(text("txtFax")), C(text("cboSeqGroup")), C(whseConfig_), C(text("cboStatus")), C(text("txtHostWhse")),
         C(text("txtStreet3")), C(text("txtTown")), C(text("cboState")), C(text("txtRemark")), N(text("txtArea")),
         N(text("cboWalkSeq")), C(text("cboPrinter")), N(text("txtGS1country")), N(text("txtGS1Company")),
         N(text("txtLastSSCC"))});
    // A warehouse saved is the one the other tabs work on, as when it is picked in the list.
    if (Execute_Update(call, true)) {
        // Done after a successful save, and before the tabs are enabled for it. When the save
        // fails, the warehouse selected earlier stays in force.
        config::setField(this, QStringLiteral("txtSelectedWhse"), warehouse());
        enableTabsForWarehouse();
    }
}

// Asks first, then deletes the warehouse whose code is entered, with everything that belongs to
// it.
void frmWhseSetup::Delete_Warehouse()
{
    // Each sentence is translated by itself and the line breaks are added outside, so the texts to
    // be translated hold no control characters. Changing a sentence here also changes the text
    // that is looked up for translation.
    const QString question = Translate(QStringLiteral("Deleting Warehouse also DELETE all related data.")) + u'\r'
                             + Translate(QStringLiteral("And it would take some times.")) + QStringLiteral("\r\r")
                             + Translate(QStringLiteral("NO REVERSAL IS POSSIBLE. Proceed?"));
    // The second button, No, is the default, so pressing Enter out of habit does not delete. Any
    // answer but Yes ends here.
    if (platform::ui().msgBox(question, platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    // Lets waiting events through, such as the repainting where the question stood, before a call
    // that may take long.
    vb::DoEvents();
    Execute_Update(config::callText(QStringLiteral("warehouses_delete "),
                                    {config::C(warehouse()), config::C(g_oLogin->User_ID())}),
                   false);
}

// Empties the screen for a new warehouse, the code included.
void frmWhseSetup::Clear_Warehouse_Fields()
{
    // The code is added by hand because it is the key and not a column in kWarehouseTexts.
    QStringList boxes{QStringLiteral("txtWhse")};
    for (const auto& [box, column] : kWarehouseTexts)
        boxes << QString::fromLatin1(box);
    // The host warehouse and the pallet-merge flag are emptied too: a new warehouse
    // typed after Clear inherits nothing of the last one shown.
    config::clearFields(this, boxes);
    // The status is missing from these lists on purpose: it is given a starting value at the end
    // instead of being emptied.
    for (const char* list : {"cboSeqGroup", "cboCountry", "cboState", "cboWalkSeq", "cboPrinter"})
        ctl<ComboBox>(this, QString::fromLatin1(list))->Clear();
    // Blanks hold no "Y", so the text agrees with the three unticked boxes. Save_Warehouse
    // rebuilds it from the boxes in any case.
    whseConfig_ = QString(20, u' ');
    // The boxes are cleared separately because changing whseConfig_ does not move them; just
    // Read_Warehouse turns the text into ticks.
    for (const char* flag : kConfigFlags)
        ctl<CheckBox>(this, QString::fromLatin1(flag))->setValue(vbUnchecked);
    // A new warehouse starts as ACTIVE unless the user picks another status.
    Combo_Show_Value(ctl<ComboBox>(this, QStringLiteral("cboStatus")), QStringLiteral("ACTIVE"));
}
