// The LOC_SETUP tab: aisle definitions (a range of bays, levels and slots with what
// each location of it carries), their marking for generation, and the generation of the
// marked definitions' locations by the server.

#include "config/CallText.h"
#include "config/frmWhseSetup.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/UserQueries.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// The boxes of a definition and the columns a read fills them from, in the order the
// read fills them.
const std::pair<const char*, const char*> kDefinitionBoxes[] = {
    {"txtBay_End", "bay_to"},         {"txtLevel_Start", "level_fr"}, {"txtLevel_End", "level_to"},
    {"txtSlot_Start", "slot_fr"},     {"txtSlot_End", "slot_to"},     {"txtPhyHeight", "phy_height"},
    {"txtPhyWidth", "phy_width"},     {"txtPhyDepth", "phy_depth"},   {"txtUseHeight", "Height"},
    {"txtUseWidth", "Width"},         {"txtUseDepth", "Depth"},       {"lblUseVolume", "Volume"},
    {"txtWeight", "max_weight"},      {"txtPalletUnit", "pallet_unit"}, {"txtMaxSKU", "multi_sku"},
};

// Gives the state of the named check box as the text Check_To_YN makes of it, for the save
// arguments built in AisleDefinition. The name has to belong to a check box on the form, because
// its value is read straight from the lookup.
QString yn(const QWidget* form, const char* check)
{
    return Check_To_YN(ctl<CheckBox>(form, QString::fromLatin1(check))->Value());
}

} // namespace

// Builds the tab from one table: each row names its parent frame, and its position counts from
// that frame's corner. The top frame starts hidden. The names are the link to the rest of the
// code: kDefinitionBoxes, config::field and findControl look the controls up by text, so a renamed
// control has to be renamed there too, and the compiler does not notice a miss.
void frmWhseSetup::declareAisleTab()
{
    const QString f = QStringLiteral("fraLocSetup");
    const QString r = QStringLiteral("fraRange");
    const QString d = QStringLiteral("fraDims");
    declareControls(this, {
        {Kind::Frame, "fraLocSetup", "Locations Setup", 120, 1200, 12360, 3900, QString(), -1, Hidden},
        {Kind::Label, "lblAisle", "Aisle", 120, 330, 700, 255, f},
        {Kind::ComboBox, "cboAisle", "", 900, 300, 1000, 315, f},
        {Kind::Frame, "fraRange", "Location Range", 120, 720, 3600, 1650, f},
        {Kind::Label, "lblRangeFrom", "From", 1080, 270, 1000, 255, r, -1, AlignCenter},
        {Kind::Label, "lblRangeTo", "To", 2200, 270, 1000, 255, r, -1, AlignCenter},
        {Kind::Label, "lblBay", "Bay", 120, 570, 900, 255, r},
        {Kind::TextBox, "txtBay_Start", "", 1080, 540, 1000, 315, r, -1, AlignCenter},
        {Kind::TextBox, "txtBay_End", "", 2200, 540, 1000, 315, r, -1, AlignCenter},
        {Kind::Label, "lblLevel", "Level", 120, 915, 900, 255, r},
        {Kind::TextBox, "txtLevel_Start", "", 1080, 885, 1000, 315, r, -1, AlignCenter},
        {Kind::TextBox, "txtLevel_End", "", 2200, 885, 1000, 315, r, -1, AlignCenter},
        {Kind::Label, "lblSlot", "Slot", 120, 1260, 900, 255, r},
        {Kind::TextBox, "txtSlot_Start", "", 1080, 1230, 1000, 315, r, -1, AlignCenter},
        {Kind::TextBox, "txtSlot_End", "", 2200, 1230, 1000, 315, r, -1, AlignCenter},
        {Kind::Frame, "fraDims", "Location Dimensions", 3840, 240, 6480, 1320, f},
        {Kind::Label, "lblDimHeight", "Height (mm)", 1080, 270, 1260, 255, d, -1, AlignRight},
        {Kind::Label, "lblDimWidth", "Width (mm)", 2400, 270, 1260, 255, d, -1, AlignRight},
        {Kind::Label, "lblDimDepth", "Depth (mm)", 3720, 270, 1260, 255, d, -1, AlignRight},
        {Kind::Label, "lblDimVolume", "Volume (M3)", 5040, 270, 1320, 255, d, -1, AlignRight},
        {Kind::Label, "lblPhysical", "Physical", 120, 600, 950, 255, d},
        {Kind::TextBox, "txtPhyHeight", "", 1140, 570, 1200, 315, d, -1, AlignRight},
        {Kind::TextBox, "txtPhyWidth", "", 2460, 570, 1200, 315, d, -1, AlignRight},
        {Kind::TextBox, "txtPhyDepth", "", 3780, 570, 1200, 315, d, -1, AlignRight},
        {Kind::Label, "lblPhyVolume", "", 5040, 600, 1320, 255, d, -1, AlignRight},
        {Kind::Label, "lblUsable", "Usable", 120, 945, 950, 255, d},
        {Kind::TextBox, "txtUseHeight", "", 1140, 915, 1200, 315, d, -1, AlignRight},
        {Kind::TextBox, "txtUseWidth", "", 2460, 915, 1200, 315, d, -1, AlignRight},
        {Kind::TextBox, "txtUseDepth", "", 3780, 915, 1200, 315, d, -1, AlignRight},
        {Kind::Label, "lblUseVolume", "", 5040, 945, 1320, 255, d, -1, AlignRight},
        {Kind::Label, "lblWeight", "Weight (kg)", 3840, 1710, 1100, 255, f},
        {Kind::TextBox, "txtWeight", "", 4980, 1680, 1100, 315, f, -1, AlignRight},
        {Kind::Label, "lblPalletUnit", "Maximum Pallets", 6180, 1710, 1660, 255, f},
        {Kind::TextBox, "txtPalletUnit", "", 7860, 1680, 800, 315, f, -1, AlignRight},
        {Kind::Label, "lblMaxSKU", "Maximum SKU", 8880, 1710, 1300, 255, f},
        {Kind::TextBox, "txtMaxSKU", "", 10260, 1680, 800, 315, f, -1, AlignRight},
        {Kind::Label, "lblZone", "Zone Area", 3840, 2130, 1100, 255, f},
        {Kind::ComboBox, "cboZone", "", 4980, 2100, 1300, 315, f, -1, 0, 2},
        {Kind::Label, "lblStorage", "Storage", 6420, 2130, 800, 255, f},
        {Kind::ComboBox, "cboStorage", "", 7260, 2100, 1500, 315, f, -1, 0, 2},
        {Kind::CheckBox, "chkBonded", "Bonded", 8880, 2130, 1200, 255, f},
        {Kind::CheckBox, "chkDescend", "Descending", 10200, 2130, 1700, 255, f},
        {Kind::Label, "lblLocNote", "", 120, 2640, 12000, 900, f, -1, WordWrap},
    });
    // Can only be looked up once the table above has created the controls. The other methods of
    // the tab use this pointer without testing it.
    cboAisle_ = ctl<ComboBox>(this, QStringLiteral("cboAisle"));
    // The range ends and the two counts take at most five characters, the sizes below at most
    // eight. This limits the length only; it does not check that digits are typed.
    for (const char* name : {"txtBay_Start", "txtBay_End", "txtLevel_Start", "txtLevel_End", "txtSlot_Start",
                             "txtSlot_End", "txtPalletUnit", "txtMaxSKU"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(5);
    for (const char* name : {"txtPhyHeight", "txtPhyWidth", "txtPhyDepth", "txtUseHeight", "txtUseWidth", "txtUseDepth"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(8);
    config::setToolTips(this, {
        {"cboAisle", "Aisle or Row Numbering"},
        {"txtBay_Start", "Numeric Values allowed only"},
        {"txtBay_End", "Numeric Values allowed only"},
        {"txtLevel_Start", "Numeric Values allowed only"},
        {"txtLevel_End", "Numeric Values allowed only"},
        {"txtSlot_Start", "Numeric Values allowed only"},
        {"txtSlot_End", "Numeric Values allowed only"},
        {"txtPhyHeight", "Physical Heigth of Location"},
        {"txtPhyWidth", "Physical Width of Location"},
        {"txtPhyDepth", "Physical Depth of Location"},
        {"txtUseHeight", "Usable Height of Location"},
        {"txtUseWidth", "Usable Width of Location"},
        {"txtUseDepth", "Usable Depth of Location"},
        {"txtWeight", "Maximum laden weight"},
        {"txtPalletUnit", "Number of pallets allowed in location"},
        {"txtMaxSKU", "Number of SKUs allowed in location. 0 - unlimited"},
        {"cboZone", "Location Zoning"},
        {"cboStorage", "Storage Type / System"},
        {"chkBonded", "Bonded Goods Locations"},
        {"chkDescend", "Check for Descending order (Default Ascending)"},
    });
}

// Has to run after declareAisleTab, which sets cboAisle_, and after cmdGenerate_ has been set,
// since both pointers are used here as they are.
void frmWhseSetup::connectAisleTab()
{
    connect(cmdGenerate_, &CommandButton::Click, this, &frmWhseSetup::cmdGenerate_Click);
    connect(cboAisle_, &ComboBox::KeyPress, this, [](int& key) { config::upperCaseKey(key); });
    connect(cboAisle_, &ComboBox::Change, this, &frmWhseSetup::cboAisle_Change);
    auto* storage = ctl<ComboBox>(this, QStringLiteral("cboStorage"));
    connect(storage, &ComboBox::DropDown, this, &frmWhseSetup::cboStorage_DropDown);
    auto* zone = ctl<ComboBox>(this, QStringLiteral("cboZone"));
    // The zone lookup runs each time the list is opened and takes the warehouse of that moment, so
    // a change of warehouse needs no reload of the zones here.
    connect(zone, &ComboBox::DropDown, this, [this, zone] {
        Popup_Help_Ex(QStringLiteral("WHSE_ZONE"), zone, {warehouse()});
        config::closeListAfterLookup(zone);
    });
}

// Holds a typed aisle code to aisleLength_ characters. With a length of 2, "ABC" brings the
// message and is cut to "AB". The length starts at 0, which would refuse every character, so it
// has to be read before anyone types.
void frmWhseSetup::cboAisle_Change()
{
    // Only typed text is cut: an aisle put here from the list keeps its stored length,
    // so that show, save and delete address that very definition.
    if (aisleChanging_)
        return;
    const QString text = cboAisle_->Text();
    // The message goes by the trimmed text, the cut below by the full text. With a length of 2,
    // "AB" followed by a space is therefore shortened to "AB" without a message.
    if (vb::Trim(text).size() > aisleLength_) {
        Show_Message(QStringLiteral("Maximum number of characters should not exceed"), QString::number(aisleLength_),
                     platform::vbCritical);
    }
    if (text.size() > aisleLength_) {
        // Writing the shortened text can raise Change again; the flag makes that inner call return
        // at once. It has to be reset afterwards, or later typing would no longer be held to the
        // length.
        aisleChanging_ = true;
        cboAisle_->setText(text.left(int(aisleLength_)));
        aisleChanging_ = false;
    }
}

// Opens the storage lookup in place of the plain list and then proposes the pallet count that goes
// with the type. The count is written each time, so a number typed earlier is replaced.
void frmWhseSetup::cboStorage_DropDown()
{
    auto* storage = ctl<ComboBox>(this, QStringLiteral("cboStorage"));
    Popup_Help_Ex(QStringLiteral("PARAMETER"), storage, {QStringLiteral("STORAGE")});
    config::closeListAfterLookup(storage);
    // Read only after the lookup has returned, so that a pick made there decides the count:
    // "RACKS" gives 1, "DDRACKS" gives 2, and any other text, an empty one included, empties the
    // box. The comparison is case-sensitive.
    const QString type = storage->Text();
    config::setField(this, QStringLiteral("txtPalletUnit"),
                     type == u"RACKS"     ? QStringLiteral("1")
                     : type == u"DDRACKS" ? QStringLiteral("2")
                                          : QString());
}

// Lists the definitions of the warehouse. Show_Aisle_Definition uses the same server call with
// aisle and first bay added, which narrows it to one definition.
void frmWhseSetup::Load_Aisle_Definitions()
{
    Load_Grid(*Grid_, config::callText(QStringLiteral("get_aisle_definition "), {config::C(warehouse())}));
    // Rows counts the heading row too, so more than one row means that there is at least one
    // definition to generate from.
    cmdGenerate_->setEnabled(Grid_->Rows() > 1);
}

// Fills the tab from the stored definition whose key, aisle and first bay, already stands in the
// fields. If either is blank, nothing is read and the screen stays as it is.
void frmWhseSetup::Show_Aisle_Definition()
{
    const QString aisle = vb::Trim(cboAisle_->Text());
    const QString firstBay = vb::Trim(config::field(this, QStringLiteral("txtBay_Start")));
    if (aisle.isEmpty() || firstBay.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
        QStringLiteral("get_aisle_definition "), {config::C(warehouse()), config::C(aisle), config::C(firstBay)}));
    // Without a result the method ends before anything is written. An empty result is different:
    // the fields keep their contents, but the physical volume below is still worked out from them.
    if (!rs)
        return;
    if (!rs->Eof()) {
        // One entry of the table, lblUseVolume, is a label and takes its text as a caption; the
        // others are text boxes. The first bay is missing from the table because it is part of the
        // key and is already on screen.
        for (const auto& [box, column] : kDefinitionBoxes) {
            const QString name = QString::fromLatin1(box);
            QWidget* control = findControl(this, name);
            if (kindOf(control) == Kind::Label)
                controls::setCaption(control, rs->Text(QString::fromLatin1(column)));
            else
                config::setField(this, name, rs->Text(QString::fromLatin1(column)));
        }
        Combo_Show_Value(ctl<ComboBox>(this, QStringLiteral("cboStorage")), rs->Text(QStringLiteral("storage_type")));
        Combo_Show_Value(ctl<ComboBox>(this, QStringLiteral("cboZone")), rs->Text(QStringLiteral("Zone")));
        // Anything but "Y" clears the box, an empty value included. In the same way only a
        // walk_seq of "D" ticks Descending; AisleDefinition writes the pair back as "D" or "A".
        ctl<CheckBox>(this, QStringLiteral("chkBonded"))
            ->setValue(rs->Text(QStringLiteral("Bonded")) == u"Y" ? vbChecked : vbUnchecked);
        ctl<CheckBox>(this, QStringLiteral("chkDescend"))
            ->setValue(rs->Text(QStringLiteral("walk_seq")) == u"D" ? vbChecked : vbUnchecked);
        // Comes after the fields have been filled, so that the user has the generated definition
        // in view behind the message.
        if (rs->Text(QStringLiteral("Status")) == u"GENERATED")
            platform::ui().msgBox(QStringLiteral("Location Matrix for selected row already created.\r\rAmendment not allowed."),
                                  platform::vbCritical, g_sAppTitle);
    }
    rs->Close();
    auto number = [this](const char* name) {
        QString text = config::field(this, QString::fromLatin1(name));
        return To_Double(text);
    };
    // The usable volume comes from the server, the physical one is worked out here. Each size is
    // turned from millimetres into metres first: 1200 wide, 1000 deep and 1500 high give 1.2 x 1.0
    // x 1.5 = 1.8 cubic metres.
    const double volume =
        (number("txtPhyWidth") / 1000) * (number("txtPhyDepth") / 1000) * (number("txtPhyHeight") / 1000);
    QString format = g_sNumericFormat;
    controls::setCaption(findControl(this, QStringLiteral("lblPhyVolume")), Format_Number_Text(volume, format));
    cmdGenerate_->setEnabled(Grid_->Rows() > 1);
}

// Collects the 23 save arguments from the screen, texts through C and numbers through N. They go
// by position, so an insertion or a swap shifts values into the wrong argument. Note that the SKU
// maximum precedes the pallet maximum here, while kDefinitionBoxes has them the other way round.
// The volumes are not sent.
QStringList frmWhseSetup::AisleDefinition() const
{
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    using config::N;
    return {C(g_oLogin->User_ID()), C(warehouse()), C(cboAisle_->Text()), N(text("txtBay_Start")),
             N(text("txtBay_End")), N(text("txtLevel_Start")), N(text("txtLevel_End")), N(text("txtSlot_Start")),
             N(text("txtSlot_End")), N(text("txtPhyHeight")), N(text("txtPhyWidth")), N(text("txtPhyDepth")),
             N(text("txtUseHeight")), N(text("txtUseWidth")), N(text("txtUseDepth")), N(text("txtWeight")),
             N(text("txtMaxSKU")), N(text("txtPalletUnit")), C(text("cboZone")), C(text("cboStorage")),
             C(yn(this, "chkBonded")),
             C(ctl<CheckBox>(this, QStringLiteral("chkDescend"))->Value() == vbChecked ? QStringLiteral("D")
                                                                                      : QStringLiteral("A")),
             C(yn(this, "chkCheckDigit"))};
}

// Sends what stands on the tab at this moment. The list and the fields are left alone, so showing
// the result is up to the caller.
void frmWhseSetup::Save_Aisle_Definition()
{
    Execute_Update(config::callText(QStringLiteral("update_location_setup2 "), AisleDefinition()), true);
}

// Names the definition by warehouse, aisle and the start of its bay, level and slot ranges. These
// have to be the stored values, so the definition should be on screen unchanged. Success is
// silent; a message appears only for an answer with a negative status.
void frmWhseSetup::Delete_Aisle_Definition()
{
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    StatusRow status;
    if (config::runForStatus(config::callText(QStringLiteral("delete_aisle_definition "),
                                              {config::C(warehouse()), config::C(cboAisle_->Text()),
                                               config::N(text("txtBay_Start")), config::N(text("txtLevel_Start")),
                                               config::N(text("txtSlot_Start")), config::C(g_oLogin->User_ID())}),
                             &status)
        && status.sqlstatus < 0)
        platform::ui().msgBox(status.sqlmsg, platform::vbCritical, g_sAppTitle);
}

void frmWhseSetup::Clear_Aisle_Definition()
{
    // Keeps cboAisle_Change out while the combo is emptied; otherwise a step in between could
    // bring up its length message.
    aisleChanging_ = true;
    cboAisle_->setListIndex(-1);
    cboAisle_->setText(QString());
    aisleChanging_ = false;
    // The first bay is added by hand because kDefinitionBoxes leaves it out. The volume labels
    // have their captions emptied separately below.
    QStringList boxes{QStringLiteral("txtBay_Start")};
    for (const auto& [box, column] : kDefinitionBoxes)
        boxes << QString::fromLatin1(box);
    config::clearFields(this, boxes);
    for (const char* label : {"lblUseVolume", "lblPhyVolume"})
        controls::setCaption(findControl(this, QString::fromLatin1(label)), QString());
    // The zones belong to a warehouse, so the entries themselves go and the next drop-down fetches
    // them again. For storage only the selection is dropped.
    ctl<ComboBox>(this, QStringLiteral("cboZone"))->Clear();
    ctl<ComboBox>(this, QStringLiteral("cboStorage"))->setListIndex(-1);
    for (const char* check : {"chkBonded", "chkDescend"})
        ctl<CheckBox>(this, QString::fromLatin1(check))->setValue(vbUnchecked);
}

// Turns the mark in column 0 of the current row: "N" becomes "Y", and anything else, a blank
// included, becomes "N". On LOC_SETUP the new mark goes to the server at once; on LOC_MAINT it
// changes in the grid only.
void frmWhseSetup::Grid_DblClick()
{
    if (Grid_->Rows() < 2 || (currentKey_ != u"LOC_SETUP" && currentKey_ != u"LOC_MAINT"))
        return;
    const int row = Grid_->Row();
    const QString flag = vb::Trim(Grid_->TextMatrix(row, 0)) == u"N" ? QStringLiteral("Y") : QStringLiteral("N");
    Grid_->setTextMatrix(row, 0, flag);
    // The last column of the grid has to hold the row's identifier, because the server finds the
    // definition by it. A column added behind it would break this update.
    if (currentKey_ == u"LOC_SETUP")
        Execute_Command(config::callText(QStringLiteral("location_setup_row_id_update "),
                                         {config::C(warehouse()), config::N(Grid_->TextMatrix(row, Grid_->Cols() - 1)),
                                          config::C(flag)}));
}

// Asks the server to generate locations for the warehouse. The aisle is only checked for being
// filled in and is not part of the call; which definitions are used depends on the marks that
// Grid_DblClick has stored.
void frmWhseSetup::cmdGenerate_Click()
{
    if (vb::Trim(cboAisle_->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Select Required Aisle to create."), QString(), platform::vbCritical);
        return;
    }
    if (platform::ui().msgBox(QStringLiteral("Commence creation of Location Matrix?"), platform::vbYesNo, g_sAppTitle)
        != platform::vbYes)
        return;
    StatusRow status;
    // The server's message is shown for success and failure alike, and the sign of the status
    // picks the icon: below 0 critical, otherwise information.
    if (config::runForStatus(config::callText(QStringLiteral("generate_locations "),
                                              {config::C(warehouse()), config::C(g_oLogin->User_ID())}),
                             &status))
        platform::ui().msgBox(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation,
                              g_sAppTitle);
    // Runs even when no answer came, so that the list shows what the server holds now.
    Refresh_Tab_List();
}
