/*
 * Sets up the packing ladder of an item, from the pallet at level 0 down to the single piece at
 * the last level, where each quantity says how many of the next level one unit holds. Leaving a
 * quantity switches the levels below on or off and shares weight and dimensions out to the next
 * one. Edited dimensions and weights are checked against the level above, which only warns.
 * Generate writes the levels in use to the caller's grdUOM grid and unloads; Cancel leaves that
 * grid alone. Which levels are in use is kept in the enabled state of their frames.
 */
#include "lookups/frmProductUomHelp.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TextBox.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Limits.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <cmath>

namespace lookups {

namespace {

// The last level has no level below it, so code that reaches for level_[i + 1] must first make
// sure that i is not kLast.
constexpr int kLast = frmProductUomHelp::kLevels - 1;
constexpr double kLeft = 1440;      // the first level's frame; the row labels stand before it
// The step from one level's frame to the next; the frame itself is 60 narrower, which leaves the
// gap. Level 1 starts at 1440 + 1620 = 3060.
constexpr double kLevelWidth = 1620;
constexpr double kRowTop = 300;
constexpr double kRowStep = 420;

// The order must match the rows top(0) to top(7) that the constructor gives the boxes; its label
// loop runs to a fixed 8, so a new row needs a change in both places.
const char* const kRowLabels[] = {"Packaging",  "Pkg Quantity", "Height (mm)", "Width (mm)",
                                  "Depth (mm)", "Volume (M3)",  "Weight (kg)", "UOM Type"};

QString levelCaption(int i)
{
    return i == 0 ? QStringLiteral("Storage UOM") : QStringLiteral("Level %1").arg(i);
}

} // namespace

frmProductUomHelp::frmProductUomHelp() : Dialog(QStringLiteral("frmProductUomHelp"), 9720, 4500)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Item UOM Setup Help"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;

    QList<ControlDecl> decls;
    for (int row = 0; row < 8; ++row)
        decls.append({Kind::Label, QStringLiteral("lblRow"), QLatin1String(kRowLabels[row]), 120,
                      kRowTop + 180 + row * kRowStep, 1260, 255, QString(), row});
    for (int i = 0; i < kLevels; ++i) {
        const QString frame = QStringLiteral("fraUOM(%1)").arg(i);
        const double left = kLeft + i * kLevelWidth;
        // Tops inside a frame count from the frame, which itself stands at 120: the box of row 1
        // is at 300 + 420 - 60 = 660 in its frame and so at 780 on the window, with its label at
        // 900.
        auto top = [](int row) { return kRowTop + row * kRowStep - 60; };
        decls.append({Kind::Frame, QStringLiteral("fraUOM"), levelCaption(i), left, 120, kLevelWidth - 60, 3660,
                      QString(), i});
        decls.append({Kind::ComboBox, QStringLiteral("cboUOM"), QString(), 60, top(0), 1440, 315, frame, i, 0, 2});
        decls.append({Kind::TextBox, QStringLiteral("txtQty"), QString(), 60, top(1), 1440, 315, frame, i, AlignRight});
        decls.append({Kind::TextBox, QStringLiteral("txtHeight"), QString(), 60, top(2), 1440, 315, frame, i, AlignRight});
        decls.append({Kind::TextBox, QStringLiteral("txtWidth"), QString(), 60, top(3), 1440, 315, frame, i, AlignRight});
        decls.append({Kind::TextBox, QStringLiteral("txtDepth"), QString(), 60, top(4), 1440, 315, frame, i, AlignRight});
        // The volume is locked and skipped by Tab because dimensionChanged works it out from the
        // three dimensions.
        decls.append({Kind::TextBox, QStringLiteral("txtVolume"), QString(), 60, top(5), 1440, 315, frame, i,
                      AlignRight | Locked | NoTabStop});
        decls.append({Kind::TextBox, QStringLiteral("txtWeight"), QString(), 60, top(6), 1440, 315, frame, i, AlignRight});
        decls.append({Kind::ComboBox, QStringLiteral("cboUOMtype"), QString(), 60, top(7), 1440, 315, frame, i, 0, 2});
    }
    decls.append({Kind::CommandButton, QStringLiteral("cmdUOMGenerate"), QStringLiteral("Generate UOM"), 6780, 3900, 1380,
                  420});
    decls.append({Kind::CommandButton, QStringLiteral("cmdAbort"), QStringLiteral("Cancel"), 8280, 3900, 1320, 420});
    declareControls(this, decls);

    for (int i = 0; i < kLevels; ++i) {
        Level& l = level_[i];
        l.frame = ctl<Frame>(this, QStringLiteral("fraUOM"), i);
        l.uom = ctl<ComboBox>(this, QStringLiteral("cboUOM"), i);
        l.qty = ctl<TextBox>(this, QStringLiteral("txtQty"), i);
        l.height = ctl<TextBox>(this, QStringLiteral("txtHeight"), i);
        l.width = ctl<TextBox>(this, QStringLiteral("txtWidth"), i);
        l.depth = ctl<TextBox>(this, QStringLiteral("txtDepth"), i);
        l.volume = ctl<TextBox>(this, QStringLiteral("txtVolume"), i);
        l.weight = ctl<TextBox>(this, QStringLiteral("txtWeight"), i);
        l.type = ctl<ComboBox>(this, QStringLiteral("cboUOMtype"), i);
        l.uom->setToolTipText(QStringLiteral("Type of Packing used"));
        l.qty->setToolTipText(QStringLiteral("Unit (Quantity) of Next UOM"));
        l.volume->setToolTipText(QStringLiteral("Packaging Volume"));
        l.weight->setToolTipText(QStringLiteral("Weight of Packaging"));
        l.qty->setMaxLength(8);
        for (TextBox* box : {l.height, l.width, l.depth, l.weight})
            box->setMaxLength(15);
        // The quantity acts when the field is left and not at each keystroke, since its handler
        // rewrites small values to 1, switches levels and moves the focus. Dimensions and weights
        // are followed at each change.
        connect(l.qty, &TextBox::LostFocus, this, [this, i] { txtQty_LostFocus(i); });
        for (TextBox* box : {l.height, l.width, l.depth})
            connect(box, &TextBox::Change, this, [this, i] { dimensionChanged(i); });
        connect(l.weight, &TextBox::Change, this, [this, i] { txtWeight_Change(i); });
        connect(l.uom, &ComboBox::LostFocus, this, [this, i] { cboUOM_LostFocus(i); });
    }
    // The last level holds single pieces: its quantity is 1, never edited.
    level_[kLast].qty->setText(QStringLiteral("1"));
    Set_Control_Enabled(level_[kLast].qty, false, 1);

    auto* generate = ctl<CommandButton>(this, QStringLiteral("cmdUOMGenerate"));
    auto* abort = ctl<CommandButton>(this, QStringLiteral("cmdAbort"));
    // Without this, Enter pressed in a text box could set off one of the buttons, as Qt dialogs do
    // with auto-default buttons.
    generate->setAutoDefault(false);
    abort->setAutoDefault(false);
    connect(generate, &CommandButton::Click, this, &frmProductUomHelp::cmdUOMGenerate_Click);
    connect(abort, &CommandButton::Click, this, &frmProductUomHelp::cmdAbort_Click);
}

frmProductUomHelp::~frmProductUomHelp() = default;

double frmProductUomHelp::value(const controls::TextBox* box) const
{
    QString text = box->Text();
    return To_Double(text);
}

// The frame's enabled state, written by setInUse, is the only record of use. Level 0 has no level
// above to switch it on, so it counts as used without a look at its frame.
bool frmProductUomHelp::inUse(int i) const
{
    return i == 0 || level_[i].frame->Enabled();
}

void frmProductUomHelp::loadScreen()
{
    for (int i = 0; i < kLevels; ++i) {
        Level& l = level_[i];
        Load_UOM_Combo(l.uom);
        for (controls::TextBox* box : {l.height, l.width, l.depth, l.volume, l.weight})
            box->setText(QString());
        if (i != kLast)
            l.qty->setText(QString());
    }
    // The first call brings the ladder to a known start: a quantity below 1 becomes 1 and the
    // levels under it go out of use. The second, after the configured pallet quantity is in, opens
    // level 1 when that quantity is above 1; only then is there a level 1 to take the configured
    // unit.
    txtQty_LostFocus(0);
    Find_In_List(QStringLiteral("PALLET"), level_[0].uom);
    level_[0].qty->setText(Get_System_Config_Value(QStringLiteral("PALLET QTY"), QString()).toString());
    txtQty_LostFocus(0);
    if (inUse(1))
        Find_In_List(Get_System_Config_Value(QStringLiteral("PALLET UOM"), QString()).toString(), level_[1].uom);
    for (Level& l : level_) {
        Load_Parameter_Combo(l.type, QStringLiteral("UOM_TYPE"), true);
        // The blank entry goes in front of the loaded types, so a level can be left without one;
        // Generate does not insist on a type.
        l.type->AddItem(QString(), 0);
    }
}

void frmProductUomHelp::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    const controls::FlexGrid* zones = frmCaller.grid(QStringLiteral("grdZones"));
    const QString zone = zones ? zones->TextArray(1) : QString();
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("zone_location_dimension_get "), {zone}));
    // Without an answer for the zone the pallet's boxes stay as they are, to be filled in by hand.
    if (!rs || rs->Eof())
        return;
    // loadScreen empties these boxes, so the zone's dimensions have to be written after it has
    // run.
    const Level& pallet = level_[0];
    pallet.height->setText(rs->Text(QStringLiteral("Height")));
    pallet.depth->setText(rs->Text(QStringLiteral("Depth")));
    pallet.width->setText(rs->Text(QStringLiteral("Width")));
    pallet.weight->setText(rs->Text(QStringLiteral("weight")));
    rs->Close();
}

// The volume box is left out because it is locked in any case, and the last level's quantity
// because it stays disabled at 1.
void frmProductUomHelp::setInUse(int i, bool use)
{
    Level& l = level_[i];
    l.frame->setEnabled(use);
    for (controls::TextBox* box : {l.height, l.width, l.depth, l.weight})
        Set_Control_Enabled(box, use);
    Set_Control_Enabled(l.uom, use);
    if (i != kLast)
        Set_Control_Enabled(l.qty, use);
}

// Works downwards from the given level, because inUse(k) reads what the pass before has just set.
// With quantities 10 and 1 in levels 0 and 1, level 1 comes into use and level 2 does not,
// whatever quantity still stands in level 2.
void frmProductUomHelp::updateLevelsInUse(int from)
{
    // A level out of use takes every level below it out of use too.
    for (int k = from; k < kLast; ++k)
        setInUse(k + 1, inUse(k) && value(level_[k].qty) > 1);
}

// Divides height, depth and width by one common share, the quantity raised to kSplitExponent, and
// overwrites what the next level held. A share of 2 would turn 1205 into 602: rounding down keeps
// the parts from adding up to more than the whole. A share of zero returns early, before it could
// be a divisor. The caller must not pass kLast.
void frmProductUomHelp::splitDimensions(int i)
{
    const double share = std::pow(value(level_[i].qty), kSplitExponent);
    if (share <= 0)
        return;
    const Level& from = level_[i];
    const Level& to = level_[i + 1];
    auto split = [&](const controls::TextBox* source, controls::TextBox* target) {
        target->setText(vb::CStr(std::floor(value(source) / share)));
    };
    split(from.height, to.height);
    split(from.depth, to.depth);
    split(from.width, to.width);
}

// Settles a level's quantity and carries the result down. The order matters: the quantity is first
// raised to at least 1, so the divisions below never meet zero, and the levels are switched before
// inUse(i + 1) is asked.
void frmProductUomHelp::txtQty_LostFocus(int i)
{
    Level& l = level_[i];
    if (value(l.qty) < 1)
        l.qty->setText(QStringLiteral("1"));
    updateLevelsInUse(i);
    const double quantity = value(l.qty);
    if (i != kLast) {
        // The next level's weight is an equal part of this one: 500 kg over 40 units gives 12.5
        // each. An empty weight is not passed on, so it does not wipe out the one below.
        if (!l.weight->Text().isEmpty() && !l.qty->Text().isEmpty())
            level_[i + 1].weight->setText(vb::CStr(vb::Round(value(l.weight) / quantity, 10)));
        if (inUse(i + 1))
            splitDimensions(i);
    }
    // A level that holds only one has no type to choose: below the top level Generate writes it as
    // LOOSE.
    l.type->setEnabled(quantity > 1);
    if (i != kLast && quantity > 1) {
        Level& next = level_[i + 1];
        next.qty->setText(QStringLiteral("1"));
        if (i + 1 == kLast)
            Set_Control_Enabled(next.qty, false, 1);
        else
            Set_Control_Enabled(next.qty, inUse(i + 1));
        // The next level holds one of its contents for now: those below wait for its
        // own quantity.
        updateLevelsInUse(i + 1);
        Set_Focus(next.uom);
    }
}

// Recomputes the volume, checks it against the level above and passes the dimensions down. The
// boxes are in millimetres and the volume in cubic metres, hence the divisor: 1000 x 1200 x 1500
// gives 1.8.
void frmProductUomHelp::dimensionChanged(int i)
{
    Level& l = level_[i];
    const auto volumeOf = [this](const Level& level) {
        return value(level.depth) * value(level.width) * value(level.height) / 1000000000.0;
    };
    const double volume = volumeOf(l);
    l.volume->setText(Volume_Text(volume));
    if (i > 0) {
        // The level above by its own dimensions, not by its volume as shown.
        const Level& above = level_[i - 1];
        const double aboveVolume = volumeOf(above) > 0 ? volumeOf(above) : value(above.volume);
        // All units together are compared with the pack that holds them: 10 units of 0.2 need 2.0
        // and do not fit a pack of 1.8. The message does not undo the entry, and the split below
        // still goes ahead.
        if (framework::Exceeds(volume * value(above.qty), aboveVolume))
            Show_Message(QStringLiteral("Total Volume greater the pervious. Please amend."), QString(),
                         platform::vbCritical);
    }
    if (i != kLast && inUse(i + 1))
        splitDimensions(i);
}

void frmProductUomHelp::txtWeight_Change(int i)
{
    if (i == 0)
        return;
    const Level& l = level_[i];
    const Level& above = level_[i - 1];
    // A level above without a weight of its own has nothing to compare with.
    if (l.weight->Text().isEmpty() || above.qty->Text().isEmpty() || vb::Trim(above.weight->Text()).isEmpty()
        || !vb::IsNumeric(above.weight->Text()))
        return;
    // The weight of all units is held against the pack above: 40 units of 13 make 520, too much
    // for a pack of 500. The entry stays after the message.
    if (framework::Exceeds(value(l.weight) * value(above.qty), value(above.weight)))
        Show_Message(QStringLiteral("Total weight exceed previous pack weight"), QStringLiteral("Please correct."),
                     platform::vbCritical);
}

// Compares the unit with those of the levels above. A match brings the focus back but keeps the
// chosen text; a blank unit passes here and is caught by Generate.
void frmProductUomHelp::cboUOM_LostFocus(int i)
{
    const QString unit = level_[i].uom->Text();
    if (unit.isEmpty())
        return;
    for (int k = i - 1; k >= 0; --k) {
        if (level_[k].uom->Text() == unit) {
            Show_Message(QStringLiteral("UOM cannot be same as previous."), QString(), platform::vbCritical);
            Set_Focus(level_[i].uom);
        }
    }
}

void frmProductUomHelp::cmdUOMGenerate_Click()
{
    int empty = 0;
    for (int i = 0; i < kLevels; ++i) {
        // Levels out of use may stay blank. In the others everything but the UOM type is required,
        // the computed volume included.
        if (!inUse(i))
            continue;
        const Level& l = level_[i];
        empty += l.uom->Text().isEmpty() ? 1 : 0;
        for (const controls::TextBox* box : {l.height, l.width, l.depth, l.volume, l.weight, l.qty})
            empty += box->Text().isEmpty() ? 1 : 0;
    }
    if (empty > 0) {
        Show_Message(QStringLiteral("Please ensure all fields are specified."), QString(), platform::vbCritical);
        return;
    }
    controls::FlexGrid* units = frmCaller.grid(QStringLiteral("grdUOM"));
    if (!units) {
        Show_Message(QStringLiteral("The units cannot be written back."),
                     QStringLiteral("The screen that opened this set-up has no unit grid."), platform::vbCritical);
        return;
    }
    // Keeps the title row and drops the units listed before. This comes after both checks, so a
    // refused Generate leaves the caller's grid as it was.
    units->setRows(1);
    QList<QStringList> rows;
    // Stopping at the first level out of use loses nothing, since updateLevelsInUse keeps the used
    // levels in one unbroken run from the top.
    for (int i = 0; i < kLevels && inUse(i); ++i) {
        const Level& l = level_[i];
        const bool holdsOne = value(l.qty) == 1;
        // The unit inside this one: a PALLET of 40 over a level of CARTON holds CARTON, while a
        // level with quantity 1 names itself.
        QString holds = l.uom->Text();
        if (!holdsOne && i != kLast && !level_[i + 1].uom->Text().isEmpty())
            holds = level_[i + 1].uom->Text();
        const QString type = i == 0 ? QStringLiteral("PALLET") : holdsOne ? QStringLiteral("LOOSE") : l.type->Text();
        // The order is that of the grid's columns; the ninth is left blank and the type comes
        // tenth.
        rows << QStringList{l.uom->Text(),     l.qty->Text(),    holds,          l.height->Text(), l.width->Text(),
                            l.depth->Text(),   l.volume->Text(), l.weight->Text(), QString(),       type};
    }
    units->loadRows(rows);
    Unload();
}

void frmProductUomHelp::cmdAbort_Click()
{
    // Unlike the entry made on activation, this one carries the time of leaving.
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    hide();
}

} // namespace lookups
