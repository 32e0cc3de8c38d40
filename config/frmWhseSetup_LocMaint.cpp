// The LOC_MAINT tab: the generated locations of an aisle, zone or storage type, one
// location's record edited on screen and written into the list's current row or into
// every marked row; Save redefines the marked locations on the server, Delete removes
// them. Nothing reaches the server before Save or Delete.

#include "config/CallText.h"
#include "config/frmWhseSetup.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

using namespace controls;
using config::C;
using config::N;

namespace {

// The list's columns (LocationRecord), counted from 0.
enum LocationColumn : int {
    // Holds the mark: "Y" makes the row a target for Selected Grid Rows Update, Filter, Save and
    // Delete. Column 3 has no name here because nothing below addresses it on its own; Filter
    // still moves it, since it copies whole rows.
    kFlag = 0,
    kWarehouse = 1,
    kLocation = 2,
    kZone = 4,
    kStorage = 5,
    kBonded = 6,
    kPhyHeight = 7,
    kPhyWidth = 8,
    kPhyDepth = 9,
    kHeight = 10,
    kWidth = 11,
    kDepth = 12,
    kVolume = 13,
    kWeight = 14,
    kPallets = 15,
    kSkus = 16,
    kStatus = 17,
    kCheckDigit = 18,
};

// The detail boxes, the list column each is copied into and the column of the
// one-location read that fills it, in the order the read fills them.
struct DetailBox {
    // Control name, as declared in declareLocMaintTab and looked up by string, so a rename has to
    // be made in both places.
    const char* box;
    // Target column in Grid_ when Copy_Location_To_Row writes the box back; kCheckDigit is the one
    // entry that method skips.
    int listColumn;
    // Field name in the recordset that Show_Location reads.
    const char* readColumn;
};
// One table drives three jobs: Show_Location fills the boxes from it, Copy_Location_To_Row writes
// them to a list row and clearLocationDetail empties them. A box added here takes part in all
// three, but reaches the server only if Save_Locations also passes its column.
const DetailBox kDetailBoxes[] = {
    {"txtCheckDigit", kCheckDigit, "checkdigit"}, {"txtLocPHeight", kPhyHeight, "phy_height"},
    {"txtLocPWidth", kPhyWidth, "phy_width"},     {"txtLocPDepth", kPhyDepth, "phy_depth"},
    {"txtLocUHeight", kHeight, "Height"},         {"txtLocUWidth", kWidth, "Width"},
    {"txtLocUDepth", kDepth, "Depth"},            {"txtLocUVolume", kVolume, "Volume"},
    {"txtLocWeight", kWeight, "weight"},          {"txtLocMaxPallet", kPallets, "pallet_unit"},
    {"txtLocMaxSKU", kSkus, "multi_sku"},
};

// The usable side boxes beside their physical ones.
const std::pair<const char*, const char*> kSides[] = {
    {"txtLocUHeight", "txtLocPHeight"}, {"txtLocUWidth", "txtLocPWidth"}, {"txtLocUDepth", "txtLocPDepth"}};

} // namespace

// Declares the tab's controls and the limits that stay fixed while it lives. It has to run before
// connectLocMaintTab and setUpLocMaintTab, which use grdAisle_ and find the other controls by
// name.
void frmWhseSetup::declareLocMaintTab()
{
    const QString f = QStringLiteral("fraLocMaint");
    const QString s = QStringLiteral("fraSelect");
    // The name strings are the keys for every later lookup, including kDetailBoxes and kSides.
    // Controls listed with s belong to the select frame, those with f to the tab's own frame. The
    // boxes marked Locked are filled by code and not typed into.
    declareControls(this, {
        {Kind::Frame, "fraLocMaint", "Locations Maintenance", 120, 1200, 12360, 4320, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdAisle", "", 120, 270, 1260, 3900, f},
        {Kind::Frame, "fraSelect", "Select Options", 1500, 180, 3720, 1440, f},
        {Kind::Label, "lblLocAisle", "Aisle", 120, 330, 1200, 255, s},
        {Kind::TextBox, "txtAisle", "", 1380, 300, 1200, 315, s, -1, Locked},
        {Kind::Label, "lblLocZone", "Zone", 120, 690, 1200, 255, s},
        {Kind::ComboBox, "cboLocZone", "", 1380, 660, 1500, 315, s},
        {Kind::Label, "lblLocStorage", "Storage Type", 120, 1050, 1200, 255, s},
        {Kind::ComboBox, "cboLocStorage", "", 1380, 1020, 2200, 315, s, -1, 0, 2},
        {Kind::CommandButton, "cmdSelectAll", "Select All", 1500, 1740, 1180, 375, f},
        {Kind::CommandButton, "cmdSelectNone", "Select None", 2770, 1740, 1180, 375, f},
        {Kind::CommandButton, "cmdFilter", "Filter", 4040, 1740, 1180, 375, f},
        {Kind::CommandButton, "cmdUpdateCurrent", "Current Grid Row Update", 1500, 2220, 3720, 375, f},
        {Kind::CommandButton, "cmdUpdateSelected", "Selected Grid Rows Update", 1500, 2700, 3720, 375, f},
        {Kind::Label, "lblLocation", "Location", 5400, 330, 1200, 255, f},
        {Kind::TextBox, "txtLocation", "", 6660, 300, 2400, 315, f, -1, Locked},
        {Kind::Label, "lblCheckDigit", "Chk Digit", 9240, 330, 1000, 255, f},
        {Kind::TextBox, "txtCheckDigit", "", 10320, 300, 600, 315, f, -1, AlignRight},
        {Kind::Label, "lblLocDimHeight", "Height (mm)", 6660, 780, 1200, 255, f, -1, AlignRight},
        {Kind::Label, "lblLocDimWidth", "Width (mm)", 7920, 780, 1200, 255, f, -1, AlignRight},
        {Kind::Label, "lblLocDimDepth", "Depth (mm)", 9180, 780, 1200, 255, f, -1, AlignRight},
        {Kind::Label, "lblLocDimVolume", "Volume (M3)", 10440, 780, 1200, 255, f, -1, AlignRight},
        {Kind::Label, "lblLocPhysical", "Physical", 5400, 1110, 1200, 255, f},
        {Kind::TextBox, "txtLocPHeight", "", 6660, 1080, 1200, 315, f, -1, AlignRight},
        {Kind::TextBox, "txtLocPWidth", "", 7920, 1080, 1200, 315, f, -1, AlignRight},
        {Kind::TextBox, "txtLocPDepth", "", 9180, 1080, 1200, 315, f, -1, AlignRight},
        {Kind::TextBox, "txtLocPVolume", "", 10440, 1080, 1200, 315, f, -1, AlignRight | Locked},
        {Kind::Label, "lblLocUsable", "Usable", 5400, 1470, 1200, 255, f},
        {Kind::TextBox, "txtLocUHeight", "", 6660, 1440, 1200, 315, f, -1, AlignRight},
        {Kind::TextBox, "txtLocUWidth", "", 7920, 1440, 1200, 315, f, -1, AlignRight},
        {Kind::TextBox, "txtLocUDepth", "", 9180, 1440, 1200, 315, f, -1, AlignRight},
        {Kind::TextBox, "txtLocUVolume", "", 10440, 1440, 1200, 315, f, -1, AlignRight | Locked},
        {Kind::Label, "lblLocWeight", "Weight (kg)", 5400, 1950, 1200, 255, f},
        {Kind::TextBox, "txtLocWeight", "", 6660, 1920, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLocMaxPallet", "Maximum Pallets", 7920, 1950, 1600, 255, f},
        {Kind::TextBox, "txtLocMaxPallet", "", 9540, 1920, 600, 315, f, -1, AlignRight},
        {Kind::Label, "lblLocMaxSKU", "Maximum SKUs", 10200, 1950, 1380, 255, f},
        {Kind::TextBox, "txtLocMaxSKU", "", 11580, 1920, 600, 315, f, -1, AlignRight},
        {Kind::Label, "lblLocStatus", "Status", 5400, 2430, 1200, 255, f},
        {Kind::ComboBox, "cboLocStatus", "", 6660, 2400, 1800, 315, f, -1, 0, 2},
        {Kind::CheckBox, "chkLocBonded", "Bonded", 8640, 2430, 1500, 255, f},
    });
    grdAisle_ = ctl<FlexGrid>(this, QStringLiteral("grdAisle"));
    // Limits the check digit to two characters; the pallet and SKU boxes below take five. These
    // limit length, and Check_Location_Fields does not test the content of these three boxes.
    ctl<TextBox>(this, QStringLiteral("txtCheckDigit"))->setMaxLength(2);
    for (const char* name : {"txtLocMaxPallet", "txtLocMaxSKU"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(5);
    // The four locked boxes get the info colour, so that the user can tell them from the boxes
    // that accept typing.
    for (const char* name : {"txtAisle", "txtLocation", "txtLocPVolume", "txtLocUVolume"})
        controls::setBackColor(findControl(this, QString::fromLatin1(name)), vbInfoBackground);
    config::setToolTips(this, {
        {"txtAisle", "Select required aisle by clicking Aisle grid"},
        {"cboLocZone", "Zone"},
        {"cboLocStorage", "Storage Type "},
        {"cboLocStatus", "Location Status"},
        {"txtCheckDigit", "Modify / Set only if Manual Setting of Check Digit required"},
        {"txtLocMaxPallet", "Maximum Number of Pallets allowed in location"},
        {"txtLocMaxSKU", "Maximum Number of SKUs allowed in location"},
        {"txtLocWeight", "Maximum Allowed Weight for Location"},
        {"chkLocBonded", "Bonded Goods Locations"},
        {"cmdUpdateCurrent", "Update textboxes to current grid row  (Click SAVE to commit changes)"},
        {"cmdUpdateSelected", "Update textboxes to all selected grid rows (Click SAVE to commit changes)"},
        {"cmdSelectAll", "Select all grid rows."},
        {"cmdSelectNone", "Unselect all grid rows."},
    });
}

void frmWhseSetup::connectLocMaintTab()
{
    // grdAisle_ is the pointer cached by declareLocMaintTab; the buttons are looked up by name
    // instead.
    connect(grdAisle_, &FlexGrid::Click, this, &frmWhseSetup::grdAisle_Click);
    auto button = [this](const char* name) { return ctl<CommandButton>(this, QString::fromLatin1(name)); };
    connect(button("cmdUpdateCurrent"), &CommandButton::Click, this, &frmWhseSetup::cmdUpdateCurrent_Click);
    connect(button("cmdUpdateSelected"), &CommandButton::Click, this, &frmWhseSetup::cmdUpdateSelected_Click);
    // Select All also switches Save on, as marked rows are what Save sends. Select None switches
    // it off again, even if rows were edited before, because without marks Save_Locations has
    // nothing to send.
    connect(button("cmdSelectAll"), &CommandButton::Click, this, [this] {
        Set_Location_Flags(QStringLiteral("Y"));
        setToolSave(true);
    });
    connect(button("cmdSelectNone"), &CommandButton::Click, this, [this] {
        Set_Location_Flags(QStringLiteral("N"));
        setToolSave(false);
    });
    connect(button("cmdFilter"), &CommandButton::Click, this, &frmWhseSetup::cmdFilter_Click);
}

// The main window's Save, switched on or off; the buttons and F8 share its mark.
void frmWhseSetup::setToolSave(bool on)
{
    QWidget* save = mainWindowChild(QStringLiteral("cmdSave"));
    // The button's tag carries its state: "NO" means off and any other text, an empty one
    // included, means on. With an empty tag and on = true the state already matches and nothing is
    // done; with "NO" and on = true the call goes through. A missing button is ignored.
    if (!save || (controls::tag(save) != u"NO") == on)
        return;
    Set_Tool_Button(save, on);
}

// Fills the tab for the current warehouse. The grid titles, aisles and zones depend on
// warehouse(), so they are stale after a change of warehouse until this runs again; the storage
// and status lists are loaded without it.
void frmWhseSetup::setUpLocMaintTab()
{
    const QString whse = warehouse();
    Load_Grid_Title(QStringLiteral("LOCATIONS"), 3, *Grid_, nullptr, whse);
    Load_Grid_Title(QStringLiteral("LOCATIONSAISLE"), 0, *grdAisle_, nullptr, whse);
    Load_Aisle_List();
    Load_Whse_Zone_Combo(findControl(this, QStringLiteral("cboLocZone")), whse, false);
    Load_Parameter_Combo(findControl(this, QStringLiteral("cboLocStorage")), QStringLiteral("STORAGE"), true);
    auto* status = ctl<ComboBox>(this, QStringLiteral("cboLocStatus"));
    Load_Parameter_Combo(status, QStringLiteral("WZL_STATUS"), true);
    // Preselects the first status; an empty list is left without a selection.
    if (status->ListCount() > 0)
        status->setListIndex(0);
}

void frmWhseSetup::Load_Aisle_List()
{
    // Cuts the grid back to row 0, the title row, before refilling. aisleRow_ is reset with it,
    // since the row it remembered no longer exists and grdAisle_Click hands it to Grid_Select_Row
    // as the previous selection.
    grdAisle_->setRows(1);
    aisleRow_ = 0;
    if (std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(config::callText(QStringLiteral("get_aisle "), {C(warehouse())}))) {
        for (; !rs->Eof(); rs->MoveNext())
            grdAisle_->AddItem(rs->Text(QStringLiteral("Aisle")));
        rs->Close();
    }
    // The title row is fixed only when at least one aisle stands below it. With no aisle the grid
    // has a single row, and a grid needs a row that is not fixed.
    grdAisle_->setFixedRows(grdAisle_->Rows() > 1 ? 1 : 0);
}

// Makes the clicked aisle the sole filter and reloads the location list. A click on the title row
// or in an empty aisle list does nothing.
void frmWhseSetup::grdAisle_Click()
{
    if (grdAisle_->Rows() < 2 || grdAisle_->Row() < 1)
        return;
    Enable_Screen(this, false);
    aisleRow_ = Grid_Select_Row(aisleRow_, *grdAisle_);
    // Must come before Load_Location_List, which takes its filters from the screen and not from
    // parameters.
    config::setField(this, QStringLiteral("txtAisle"), grdAisle_->TextMatrix(grdAisle_->Row(), 0));
    // Drops the zone and storage choice, so that a value left from an earlier selection or from
    // Show_Location does not narrow the new aisle's list.
    for (const char* filter : {"cboLocZone", "cboLocStorage"})
        ctl<ComboBox>(this, QString::fromLatin1(filter))->setListIndex(-1);
    Load_Location_List();
    // Handles the input that queued up during the load while the screen is still switched off. Run
    // after Enable_Screen(true), a second impatient click would start another load.
    QCoreApplication::processEvents();
    Enable_Screen(this, true);
}

// Builds the call for both the list and the one-location read. The arguments are positional: type,
// warehouse, aisle, zone, storage and, for a single location, its name. The zone and storage boxes
// serve here as filters, while Check_Location_Fields and Copy_Location_To_Row treat them as values
// of the record.
QString frmWhseSetup::locationListCall(const QString& location) const
{
    QStringList arguments{C(QStringLiteral("LOCATIONS")), C(warehouse()), C(config::field(this, QStringLiteral("txtAisle"))),
                          C(config::field(this, QStringLiteral("cboLocZone"))),
                          C(config::field(this, QStringLiteral("cboLocStorage")))};
    // Tests for null and not for empty: a null location leaves the sixth argument out, an empty
    // but non-null one is still sent.
    if (!location.isNull())
        arguments << C(location);
    return config::callText(QStringLiteral("exec get_warehouse_locations "), arguments);
}

void frmWhseSetup::Load_Location_List()
{
    const QString filters = config::field(this, QStringLiteral("txtAisle")) + config::field(this, QStringLiteral("cboLocZone"))
                            + config::field(this, QStringLiteral("cboLocStorage"));
    // The three filters are joined just to test them together. If all are blank, nothing is read
    // and the list keeps its present rows.
    if (vb::Trim(filters).isEmpty())
        return;
    Load_Grid(*Grid_, locationListCall());
}

// Reads the record of the location named in txtLocation, which has to be filled beforehand, and
// spreads it over the detail boxes. Without a recordset the boxes stay as they are; with an empty
// one they are cleared.
void frmWhseSetup::Show_Location()
{
    if (Grid_->Rows() < 2)
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(locationListCall(config::field(this, QStringLiteral("txtLocation"))));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        // No record: the previous location's values must not stay for the update buttons.
        clearLocationDetail();
        return;
    }
    // The recordset has to stay open until the Status, Zone and storage fields below have been
    // read too.
    for (const DetailBox& d : kDetailBoxes)
        config::setField(this, QString::fromLatin1(d.box), rs->Text(QString::fromLatin1(d.readColumn)));
    // Anything other than "Y" after trimming, a blank included, shows as not bonded.
    ctl<CheckBox>(this, QStringLiteral("chkLocBonded"))
        ->setValue(vb::Trim(rs->Text(QStringLiteral("Bonded"))) == u"Y" ? vbChecked : vbUnchecked);
    Find_In_List(rs->Text(QStringLiteral("Status")), findControl(this, QStringLiteral("cboLocStatus")));
    Find_In_List(rs->Text(QStringLiteral("Zone")), findControl(this, QStringLiteral("cboLocZone")));
    Find_In_List(rs->Text(QStringLiteral("storage")), findControl(this, QStringLiteral("cboLocStorage")));
    rs->Close();
    auto number = [this](const char* box) {
        QString text = config::field(this, QString::fromLatin1(box));
        return To_Double(text);
    };
    // The physical volume is not taken from the record but worked out from the three boxes just
    // filled, so it must follow the loop above. Each side goes from millimetres to metres first:
    // 2000 high, 1200 deep and 1000 wide give 2 * 1.2 * 1 = 2.4, shown as 2.400.
    const double volume =
        (number("txtLocPHeight") / 1000) * (number("txtLocPDepth") / 1000) * (number("txtLocPWidth") / 1000);
    QString format = QStringLiteral("#0.000");
    config::setField(this, QStringLiteral("txtLocPVolume"), Format_Number_Text(volume, format));
}

// Guards both update buttons: zone first, then storage type, then the three pairs of sides. It
// stops at the first failure with one message and returns false, and the callers then leave the
// list untouched.
bool frmWhseSetup::Check_Location_Fields()
{
    auto fail = [this](const char* message, const char* focus) {
        platform::ui().msgBox(QString::fromLatin1(message), platform::vbCritical, g_sAppTitle);
        Set_Focus(findControl(this, QString::fromLatin1(focus)));
        return false;
    };
    // A typed text counts only when it equals an item (trimmed, letter case included).
    auto listed = [](ComboBox* box) {
        // A text of blanks passes the isEmpty test made before this one, but is trimmed to nothing
        // here and refused, even if the list holds a blank item.
        const QString text = vb::Trim(box->Text());
        for (int i = 0; i < box->ListCount(); ++i)
            if (vb::Trim(box->List(i)) == text)
                return !text.isEmpty();
        return false;
    };
    auto* zone = ctl<ComboBox>(this, QStringLiteral("cboLocZone"));
    if (zone->Text().isEmpty())
        return fail("Error! Zone must be specified.", "cboLocZone");
    if (!listed(zone))
        return fail("Error! Invalid Zone.", "cboLocZone");
    auto* storage = ctl<ComboBox>(this, QStringLiteral("cboLocStorage"));
    if (storage->Text().isEmpty())
        return fail("Error! Storage Type must be specified.", "cboLocStorage");
    if (!listed(storage))
        return fail("Error! Invalid Storage Type.", "cboLocStorage");
    // Equal sides are allowed: usable 2000 with physical 2000 passes, 2001 with 2000 is refused.
    // Unlike the checks above, this one leaves the focus where it is.
    for (const auto& [usable, physical] : kSides) {
        QString u = config::field(this, QString::fromLatin1(usable));
        QString p = config::field(this, QString::fromLatin1(physical));
        if (To_Double(u) > To_Double(p)) {
            platform::ui().msgBox(QStringLiteral("Physical Dimension cannot be smaller than Usable Dimension"),
                                  platform::vbCritical, g_sAppTitle);
            return false;
        }
    }
    return true;
}

// Writes the screen's values into one list row; the caller has already run Check_Location_Fields.
// Warehouse and location are not written, so the row keeps its identity and Save addresses the
// same location.
void frmWhseSetup::Copy_Location_To_Row(int row)
{
    for (const DetailBox& d : kDetailBoxes) {
        // A check digit belongs to a single location, so copying it to every marked row would
        // overwrite their own. cmdUpdateCurrent_Click writes it itself for its one row.
        if (d.listColumn != kCheckDigit)
            Grid_->setTextMatrix(row, d.listColumn, config::field(this, QString::fromLatin1(d.box)));
    }
    Grid_->setTextMatrix(row, kZone, config::field(this, QStringLiteral("cboLocZone")));
    Grid_->setTextMatrix(row, kStorage, config::field(this, QStringLiteral("cboLocStorage")));
    Grid_->setTextMatrix(row, kStatus, config::field(this, QStringLiteral("cboLocStatus")));
    Grid_->setTextMatrix(row, kBonded, Check_To_YN(ctl<CheckBox>(this, QStringLiteral("chkLocBonded"))->Value()));
}

void frmWhseSetup::cmdUpdateCurrent_Click()
{
    if (Grid_->Rows() < 2 || !Check_Location_Fields())
        return;
    const int row = Grid_->Row();
    // Row 0 is the title row and must not be overwritten.
    if (row < 1)
        return;
    // Marking the row is what makes Save_Locations pick it up; without the "Y" the edit would stay
    // in the list.
    Grid_->setTextMatrix(row, kFlag, QStringLiteral("Y"));
    Grid_->setTextMatrix(row, kCheckDigit, config::field(this, QStringLiteral("txtCheckDigit")));
    Copy_Location_To_Row(row);
    setToolSave(true);
}

// Applies the same values to each row marked "Y" and leaves their check digits alone. Save is
// switched on even if no row was marked; Save_Locations then answers with the hint on how to mark.
void frmWhseSetup::cmdUpdateSelected_Click()
{
    if (Grid_->Rows() < 2 || !Check_Location_Fields())
        return;
    for (int row = 1; row < Grid_->Rows(); ++row) {
        if (Grid_->TextMatrix(row, kFlag) == u"Y")
            Copy_Location_To_Row(row);
    }
    setToolSave(true);
}

void frmWhseSetup::Set_Location_Flags(const QString& flag)
{
    // Starts below the title row, so an empty list is left unchanged.
    for (int row = 1; row < Grid_->Rows(); ++row)
        Grid_->setTextMatrix(row, kFlag, flag);
}

// Reduces the list to its marked rows by moving them up in place and cutting off the rest. With
// rows 2 and 5 of five marked, 2 goes to 1, 5 goes to 2 and setRows(3) drops the remainder.
// Dropped rows leave the list, not the server.
void frmWhseSetup::cmdFilter_Click()
{
    // Fewer than three rows means the title and at most one location, which is left as it is,
    // marked or not.
    if (Grid_->Rows() < 3)
        return;
    int kept = 0;
    const int cols = Grid_->Cols();
    for (int row = 1; row < Grid_->Rows(); ++row) {
        if (Grid_->TextMatrix(row, kFlag) != u"Y")
            continue;
        ++kept;
        // kept can't run ahead of row, so a copy overwrites just rows that were already examined.
        // When both are equal the row is in its place and needs no copy.
        if (kept != row) {
            for (int c = 0; c < cols; ++c)
                Grid_->setTextMatrix(kept, c, Grid_->TextMatrix(row, c));
        }
    }
    // The extra one is the title row. With nothing marked, kept is 0 and the title alone remains.
    Grid_->setRows(kept + 1);
}

namespace {

// A location list's marked rows, first to last, by the rule of the command.
QList<int> markedRows(const FlexGrid& grid, bool trimmed)
{
    QList<int> rows;
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString flag = grid.TextMatrix(row, kFlag);
        // Save_Locations asks for the trimmed comparison, so "Y " counts there; Delete_Locations
        // asks for the exact one, so just a plain "Y" is deleted.
        if ((trimmed ? vb::Trim(flag) : flag) == u"Y")
            rows << row;
    }
    return rows;
}

// Runs a row's call and adds its refusal to `failures`.
void collectRefusal(const QString& call, QString& failures)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs)
        return;
    // Looks at the first record of the answer. A negative sqlstatus is a refusal and its message
    // is added; zero or above adds nothing. The carriage return keeps the messages of several rows
    // on separate lines of one box.
    if (!rs->Eof()) {
        const StatusRow status = StatusRow::read(*rs);
        if (status.sqlstatus < 0)
            failures += status.sqlmsg + u'\r';
    }
    rs->Close();
}

// Shows one closing message for the whole run: the collected refusals if there are any, otherwise
// the success text. After a mixed run only the refusals appear, although other rows may have gone
// through.
void reportRows(const QString& failures, const char* success)
{
    if (!vb::Trim(failures).isEmpty())
        Show_Message(failures, QString(), platform::vbCritical);
    else
        Show_Message(QString::fromLatin1(success), QString(), platform::vbInformation);
}

const QString kNoneMarked = QStringLiteral("No location is marked.");
const QString kHowToMark =
    QStringLiteral("Mark the locations with a double click (Y), Select All or the update buttons.");

} // namespace

// Sends one call for each marked row, with values taken from the list and not from the detail
// boxes. Screen edits not yet written by an update button are therefore not saved. A refused row
// does not stop the ones after it.
void frmWhseSetup::Save_Locations()
{
    const QList<int> rows = markedRows(*Grid_, true);
    if (rows.isEmpty()) {
        Show_Message(kNoneMarked, kHowToMark, platform::vbExclamation);
        return;
    }
    QString failures;
    {
        // The inner block ends the life of the wait cursor before reportRows opens its message.
        framework::WaitCursor busy;
        const QString user = g_oLogin->User_ID();
        for (int row : rows) {
            auto cell = [&](int col) { return Grid_->TextMatrix(row, col); };
            // The order is that of the procedure's parameters and differs from the list's columns:
            // the check digit comes third, and bonded, zone and storage follow the SKUs. The
            // volume column is not sent.
            collectRefusal(config::callText(QStringLiteral("exec redefine_locations "),
                                            {C(cell(kWarehouse)), C(cell(kLocation)), N(cell(kCheckDigit)),
                                             N(cell(kPhyHeight)), N(cell(kPhyWidth)), N(cell(kPhyDepth)),
                                             N(cell(kHeight)), N(cell(kWidth)), N(cell(kDepth)), N(cell(kWeight)),
                                             N(cell(kPallets)), N(cell(kSkus)), C(cell(kBonded)), C(cell(kZone)),
                                             C(cell(kStorage)), C(cell(kStatus)), C(user)}),
                           failures);
        }
    }
    reportRows(failures, "Location modifications have been saved in the database.");
}

// Deletes the marked locations one call at a time after a single confirmation. Rows are not taken
// out of the list here.
void frmWhseSetup::Delete_Locations()
{
    const QList<int> rows = markedRows(*Grid_, false);
    if (rows.isEmpty()) {
        Show_Message(kNoneMarked, kHowToMark, platform::vbExclamation);
        return;
    }
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (platform::ui().msgBox(QStringLiteral("Confirm deletion of selected locations?"),
                              platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    QString failures;
    {
        framework::WaitCursor busy;
        const QString user = g_oLogin->User_ID();
        // Runs from the last marked row to the first, so refusals are reported bottom up.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            collectRefusal(config::callText(QStringLiteral("delete_location "),
                                            {C(Grid_->TextMatrix(*it, kWarehouse)), C(Grid_->TextMatrix(*it, kLocation)),
                                             C(user)}),
                           failures);
    }
    reportRows(failures, "Selected Locations deleted.");
}

// Empties the record's values but leaves txtLocation and the three combo boxes alone, so that
// Show_Location can call it without losing the zone and storage filters.
void frmWhseSetup::clearLocationDetail()
{
    QStringList boxes;
    for (const DetailBox& d : kDetailBoxes)
        boxes << QString::fromLatin1(d.box);
    // Added by hand, because this box is calculated and has no entry in kDetailBoxes.
    boxes << QStringLiteral("txtLocPVolume");
    config::clearFields(this, boxes);
    ctl<CheckBox>(this, QStringLiteral("chkLocBonded"))->setValue(vbUnchecked);
}

// Full reset of the record: the location name and the combo boxes go as well. txtAisle stays, so
// the aisle remains the filter for the next list.
void frmWhseSetup::Clear_Location_Fields()
{
    config::setField(this, QStringLiteral("txtLocation"), QString());
    clearLocationDetail();
    for (const char* list : {"cboLocStatus", "cboLocZone", "cboLocStorage"})
        ctl<ComboBox>(this, QString::fromLatin1(list))->setListIndex(-1);
}
