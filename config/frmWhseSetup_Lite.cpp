// The LOC_LITE tab: the locations of a warehouse one at a time: a plain list, the picked
// location's sizes, weight, zone and status, its save and delete. What the tab does not
// show it saves as fixed values (five pallets, any number of items, not bonded, racks,
// usable sizes equal to the physical ones); before they overwrite what the matrix tabs
// gave a location, the user is asked.

#include "config/CallText.h"
#include "config/frmWhseSetup.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

using namespace controls;
using config::C;
using config::N;

namespace {

// The values the tab saves for the fields it does not show.
constexpr int kLitePallets = 5;
// Zero stands for no limit, as the tool tip of txtMaxSKU on the LOC_SETUP tab says.
constexpr int kLiteSkus = 0;
const QString kLiteBonded = QStringLiteral("N");
const QString kLiteStorage = QStringLiteral("RACKS");
// In kilograms. The message in liteWeight_Change spells the figure out again, so the two have to
// be changed together.
constexpr double kMostLoad = 500000;

const char* const kLiteDimensions[] = {"txtLiteHeight", "txtLiteWidth", "txtLiteDepth"};

// The list and the single location come from the same server call: Load_Lite_List gives two
// arguments, Show_Lite_Location six, the last being the location.
QString liteCall(const QStringList& arguments)
{
    return config::callText(QStringLiteral("get_warehouse_locations "), arguments);
}

// A stored number as the comparison sees it ("1.0" and "1" alike).
QString numberText(const QVariant& value)
{
    // A blank or missing value counts as "0", and so does text that is no number. "5.00" becomes
    // "5". QString::number writes six significant digits, which is therefore the precision of the
    // comparisons in liteOverwrites.
    return vb::Trim(value.toString()).isEmpty() ? QStringLiteral("0") : QString::number(value.toString().toDouble());
}

} // namespace

void frmWhseSetup::declareLiteTab()
{
    const QString f = QStringLiteral("fraLite");
    declareControls(this, {
        {Kind::Frame, "fraLite", "Locations", 120, 1200, 12360, 4320, QString(), -1, Hidden},
        {Kind::Label, "lblLiteLocation", "Location", 240, 420, 1300, 255, f},
        {Kind::TextBox, "txtLiteLocation", "", 1620, 390, 2400, 315, f},
        {Kind::Label, "lblLiteHeight", "Height (mm)", 240, 840, 1300, 255, f},
        {Kind::TextBox, "txtLiteHeight", "", 1620, 810, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLiteWidth", "Width (mm)", 240, 1230, 1300, 255, f},
        {Kind::TextBox, "txtLiteWidth", "", 1620, 1200, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLiteDepth", "Depth (mm)", 240, 1620, 1300, 255, f},
        {Kind::TextBox, "txtLiteDepth", "", 1620, 1590, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLiteVolume", "Volume (M3)", 240, 2010, 1300, 255, f},
        {Kind::TextBox, "txtLiteVolume", "", 1620, 1980, 1200, 315, f, -1, AlignRight | Locked},
        {Kind::Label, "lblLiteWeight", "Weight (kg)", 240, 2400, 1300, 255, f},
        {Kind::TextBox, "txtLiteWeight", "", 1620, 2370, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLiteZone", "Zone", 4320, 840, 900, 255, f},
        {Kind::ComboBox, "cboLiteZone", "", 5280, 810, 1800, 315, f, -1, 0, 2},
        {Kind::Label, "lblLiteStatus", "Status", 4320, 1230, 900, 255, f},
        {Kind::ComboBox, "cboLiteStatus", "", 5280, 1200, 1800, 315, f, -1, 0, 2},
    });
    ctl<TextBox>(this, QStringLiteral("txtLiteLocation"))->setMaxLength(50);
    // The volume is locked because it follows from the three sizes; the colour sets it apart from
    // the boxes that take input.
    controls::setBackColor(findControl(this, QStringLiteral("txtLiteVolume")), vbInfoBackground);
}

void frmWhseSetup::connectLiteTab()
{
    // The three sizes share one handler. Each connection hands over its own box for the check,
    // while the volume is worked out from all three.
    for (const char* name : kLiteDimensions) {
        auto* box = ctl<TextBox>(this, QString::fromLatin1(name));
        connect(box, &TextBox::Change, this, [this, box] { liteDimension_Change(box); });
    }
    auto* weight = ctl<TextBox>(this, QStringLiteral("txtLiteWeight"));
    connect(weight, &TextBox::Change, this, [this, weight] { liteWeight_Change(weight); });
    connect(ctl<TextBox>(this, QStringLiteral("txtLiteLocation")), &TextBox::KeyPress, this,
            [](int& key) { config::upperCaseKey(key); });
}

// Prepares the grid headings and the two lists. The headings and zones are fetched for the
// warehouse set at this moment, so it has to be known before the call.
void frmWhseSetup::setUpLiteTab()
{
    Load_Grid_Title(QStringLiteral("LOCATIONLITE"), 0, *Grid_, nullptr, warehouse());
    Load_Whse_Zone_Combo(findControl(this, QStringLiteral("cboLiteZone")), warehouse(), false);
    auto* status = ctl<ComboBox>(this, QStringLiteral("cboLiteStatus"));
    Load_Parameter_Combo(status, QStringLiteral("WZL_STATUS"), true);
    // Selects the first status so that a new location starts with one. The test covers an empty
    // parameter list, which has no entry 0.
    if (status->ListCount() > 0)
        status->setListIndex(0);
}

// Cubic millimetres divided by 1,000,000,000 give cubic metres: 1200 x 1000 x 1500 is
// 1,800,000,000, hence 1.8. The result is formatted and read back, so the number returned is
// rounded just as it is displayed. Without a set format, "Standard" applies, which in VB has two
// decimals.
double frmWhseSetup::Volume(double width, double depth, double height)
{
    QString format = g_sNumericFormat.isEmpty() ? QStringLiteral("Standard") : g_sNumericFormat;
    QString shown = Format_Number_Text(width * depth * height / 1000000000.0, format);
    return To_Double(shown);
}

// Text that is not numeric empties the whole box: "1200x" is not cut back to "1200". This has to
// come before the volume, which reads the boxes anew.
void frmWhseSetup::liteDimension_Change(TextBox* box)
{
    if (!vb::IsNumeric(vb::Trim(box->Text())))
        box->setText(QString());
    auto number = [this](const char* name) {
        QString text = config::field(this, QString::fromLatin1(name));
        return To_Double(text);
    };
    config::setField(this, QStringLiteral("txtLiteVolume"),
                     vb::CStr(Volume(number("txtLiteWidth"), number("txtLiteDepth"), number("txtLiteHeight"))));
}

// Treats text that is not numeric like the sizes. The load test is strict, so 500000 passes and
// 500001 brings the message; the number stays in the box for the user to correct.
void frmWhseSetup::liteWeight_Change(TextBox* box)
{
    if (!vb::IsNumeric(vb::Trim(box->Text())))
        box->setText(QString());
    QString text = box->Text();
    if (To_Double(text) > kMostLoad)
        platform::ui().msgBox(QStringLiteral("Maximum Load allowed is 500,000 Kg"), platform::vbCritical, g_sAppTitle);
}

// Cuts the grid to its heading row and clears the fields before reading, so that no location of an
// earlier list stays selected. cmdClear acts on the tab in front, which therefore has to be this
// one.
void frmWhseSetup::Load_Lite_List()
{
    Grid_->setRows(1);
    cmdClear();
    // Lets the emptied grid be painted before the load. Other waiting events run here too, so
    // handlers may be called in the middle of this method.
    QCoreApplication::processEvents();
    Load_Grid(*Grid_, liteCall({C(QStringLiteral("LOCATIONLITE")), C(warehouse())}));
}

// Shows the location of the current grid row and remembers two things for later: its row number in
// the Tag of txtLiteLocation, and its stored values in liteStored_. Save_Lite_Location and
// Delete_Lite_Location depend on both being kept in step.
void frmWhseSetup::Show_Lite_Location()
{
    if (Grid_->Rows() < 2)
        return;
    const int row = Grid_->Row();
    const QString location = Grid_->TextMatrix(row, 0);
    auto* box = ctl<TextBox>(this, QStringLiteral("txtLiteLocation"));
    box->setTag(QString::number(row));
    // Emptied before the read, so that after a failed or empty one liteOverwrites does not compare
    // with the values of the location picked before.
    liteStored_.clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(liteCall(
        {C(QStringLiteral("LOCATIONLITE")), C(warehouse()), C(QString()), C(QString()), C(QString()), C(location)}));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    const std::pair<const char*, const char*> boxes[] = {{"txtLiteHeight", "Height"}, {"txtLiteWidth", "Width"},
                                                         {"txtLiteDepth", "Depth"},   {"txtLiteVolume", "Volume"},
                                                         {"txtLiteWeight", "weight"}};
    // The order counts: a change in a size makes liteDimension_Change write the volume, so the
    // stored volume has to follow the three sizes to be the one that stays.
    for (const auto& [name, column] : boxes)
        config::setField(this, QString::fromLatin1(name), rs->Text(QString::fromLatin1(column)));
    Find_In_List(rs->Text(QStringLiteral("Zone")), findControl(this, QStringLiteral("cboLiteZone")));
    Find_In_List(rs->Text(QStringLiteral("Status")), findControl(this, QStringLiteral("cboLiteStatus")));
    // Keeps what a save from this tab would replace. Height, Width and Depth are the usable sizes,
    // the phy_ columns the physical ones. A column the result lacks is left out and later reads as
    // blank.
    for (const char* column : {"Height", "Width", "Depth", "phy_height", "phy_width", "phy_depth", "pallet_unit",
                               "multi_sku", "Bonded", "storage", "checkdigit"}) {
        const QString name = QString::fromLatin1(column);
        if (rs->HasField(name))
            liteStored_.insert(name, rs->Fields(name));
    }
    rs->Close();
}

// Lists, in words for the question in Save_Lite_Location, each stored value that the save would
// replace with a fixed one. An empty list means that there is nothing to ask, which is also the
// outcome when no stored values are held.
QStringList frmWhseSetup::liteOverwrites() const
{
    QStringList changes;
    if (liteStored_.isEmpty())
        return changes;
    auto stored = [this](const char* column) { return liteStored_.value(QString::fromLatin1(column)); };
    // A stored "5.0" is read as "5" and adds nothing; a stored "1" adds "maximum pallets 5 (now
    // 1)".
    if (numberText(stored("pallet_unit")) != QString::number(kLitePallets))
        changes << QStringLiteral("maximum pallets %1 (now %2)").arg(kLitePallets).arg(numberText(stored("pallet_unit")));
    if (numberText(stored("multi_sku")) != QString::number(kLiteSkus))
        changes << QStringLiteral("maximum SKUs %1 (now %2)").arg(kLiteSkus).arg(numberText(stored("multi_sku")));
    const QString bonded = vb::Trim(stored("Bonded").toString());
    // A blank bonded value differs from "N" as well and is therefore listed.
    if (bonded != kLiteBonded)
        changes << QStringLiteral("bonded %1 (now %2)").arg(kLiteBonded, bonded);
    const QString storage = vb::Trim(stored("storage").toString());
    if (storage != kLiteStorage)
        changes << QStringLiteral("storage type %1 (now %2)").arg(kLiteStorage, storage.isEmpty() ? QStringLiteral("none") : storage);
    QStringList usable, physical;
    bool differ = false;
    // Compares the stored usable sizes with the stored physical ones, not with the screen, because
    // the save gives both sets the same values. One differing size is enough, and then all three
    // pairs are named: 1400 x 1100 x 1000 of 1500 x 1200 x 1000.
    for (const auto& [u, p] : {std::pair{"Height", "phy_height"}, {"Width", "phy_width"}, {"Depth", "phy_depth"}}) {
        usable << numberText(stored(u));
        physical << numberText(stored(p));
        differ = differ || usable.last() != physical.last();
    }
    if (differ)
        changes << QStringLiteral("usable sizes equal to the physical ones (now %1 of %2)")
                       .arg(usable.join(QStringLiteral(" x ")), physical.join(QStringLiteral(" x ")));
    const QString checkDigit = vb::Trim(stored("checkdigit").toString());
    // Blank and "0" both count as having no check digit, so neither is reported.
    if (!checkDigit.isEmpty() && checkDigit != u"0")
        changes << QStringLiteral("check digit 0 (now %1)").arg(checkDigit);
    return changes;
}

// Saves the location, after a question if stored values would be lost. On a refusal by the user,
// no answer or a negative status it returns false with the fields untouched, so that the input can
// be used again.
bool frmWhseSetup::Save_Lite_Location()
{
    const QString location = config::field(this, QStringLiteral("txtLiteLocation"));
    // A location picked from the list may carry values the matrix tabs gave it, which the
    // fixed values of this tab would replace: the user says so first.
    const QStringList overwrites =
        vb::Trim(ctl<TextBox>(this, QStringLiteral("txtLiteLocation"))->Tag()).isEmpty() ? QStringList() : liteOverwrites();
    // "No" is the default button, so pressing Enter by habit does not replace the stored values.
    if (!overwrites.isEmpty()
        && platform::ui().msgBox(QStringLiteral("Saving location %1 here also sets: %2.\r\rSave it?")
                                     .arg(location, overwrites.join(QStringLiteral("; "))),
                                 platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle)
               != platform::vbYes)
        return false;
    // The three sizes on screen go into the call twice, once for the physical and once for the
    // usable sizes. The arguments go by position.
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    const QString call = config::callText(
        QStringLiteral("exec redefine_locations "),
        {C(warehouse()), C(location), N(0), N(text("txtLiteHeight")), N(text("txtLiteWidth")), N(text("txtLiteDepth")),
         N(text("txtLiteHeight")), N(text("txtLiteWidth")), N(text("txtLiteDepth")), N(text("txtLiteWeight")),
         N(kLitePallets), N(kLiteSkus), C(kLiteBonded), C(text("cboLiteZone")), C(kLiteStorage),
         C(text("cboLiteStatus")), C(g_oLogin->User_ID())});
    StatusRow status;
    if (!config::runForStatus(call, &status)) {
        Show_Message(QStringLiteral("The server did not answer the save."),
                     QStringLiteral("Nothing was changed; the values stay for another try."), platform::vbCritical);
        return false;
    }
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return false;
    }
    // Clears the Tag and the stored values along with the fields, so that the next location typed
    // in is not taken for the one picked before. The grid is not reloaded here.
    cmdClear();
    return true;
}

// Returns false only when no answer came. A refusal by the server still returns true: its message
// is shown and the row stays in the grid.
bool frmWhseSetup::Delete_Lite_Location()
{
    auto* box = ctl<TextBox>(this, QStringLiteral("txtLiteLocation"));
    StatusRow status;
    if (!config::runForStatus(config::callText(QStringLiteral("delete_location "),
                                               {C(warehouse()), C(box->Text()), C(g_oLogin->User_ID())}),
                              &status)) {
        Show_Message(QStringLiteral("The server did not answer the delete."),
                     QStringLiteral("Nothing was changed; the location stays as it is shown."), platform::vbCritical);
        return false;
    }
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    // A blank Tag gives 0, which fails the test below. A location typed in rather than picked is
    // thus deleted on the server without a row being taken from the grid.
    const int row = vb::Trim(box->Tag()).toInt();
    if (status.sqlstatus >= 0 && row > 0 && row < Grid_->Rows()) {
        // A FlexGrid does not let its last row that is not fixed be removed, so the heading is
        // released first. With a heading and one location, Rows drops from 2 to 1 and the heading
        // stays unfixed; with more rows it is fixed again.
        Grid_->setFixedRows(0);
        Grid_->RemoveItem(row);
        Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
    }
    Grid_->setTag(QString());
    return true;
}

// Drops the Tag and liteStored_ together, which makes the next save count as one for a new
// location, without a question. Zone and status keep their selection.
void frmWhseSetup::Clear_Lite_Fields()
{
    auto* box = ctl<TextBox>(this, QStringLiteral("txtLiteLocation"));
    box->setText(QString());
    box->setTag(QString());
    liteStored_.clear();
    // The volume comes after the sizes, since emptying a size can make liteDimension_Change write
    // a volume again.
    config::clearFields(this, {QStringLiteral("txtLiteHeight"), QStringLiteral("txtLiteWidth"),
                               QStringLiteral("txtLiteDepth"), QStringLiteral("txtLiteVolume"),
                               QStringLiteral("txtLiteWeight")});
}
