// The packing levels on the UOM tab: the grid of levels from the pallet down to the loose
// unit, the entry line that adds or overwrites a level with its checks and its place in
// the list, the removal of a level, the set-up dialog, and the save of the whole
// hierarchy level by level.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "lookups/frmProductUomHelp.h"
#include "platform/UiServices.h"
#include "products/PackingRules.h"


#include <QCoreApplication>
#include <QPointer>
#include <optional>

using namespace controls;
using config::C;
using config::N;
using products::PackLevel;
using products::toDouble;

namespace {

// The grid's columns.
enum UomColumn { kPacking = 0, kQty, kUnit, kHeight, kWidth, kDepth, kVolume, kWeight, kServerColumn, kType };

// An error box: the product screen's own checks say what is wrong in a plain box.
void errorBox(const QString& message)
{
    platform::ui().msgBox(message, platform::vbCritical, g_sAppTitle);
}

// Turns one grid row back into numbers for the packing rules. The type and kServerColumn are not
// carried, since PackLevel is filled here with the packing, quantity, unit and measurements only.
// PackingValid uses it for the holding level and Save_UOM_Hierarchy for the whole list.
PackLevel levelOfRow(const FlexGrid& grid, int row)
{
    PackLevel level;
    level.packing = grid.TextMatrix(row, kPacking);
    level.qty = toDouble(grid.TextMatrix(row, kQty));
    level.unit = grid.TextMatrix(row, kUnit);
    level.height = toDouble(grid.TextMatrix(row, kHeight));
    level.width = toDouble(grid.TextMatrix(row, kWidth));
    level.depth = toDouble(grid.TextMatrix(row, kDepth));
    level.volume = toDouble(grid.TextMatrix(row, kVolume));
    level.weight = toDouble(grid.TextMatrix(row, kWeight));
    return level;
}

QString volumeText(double width, double height, double depth)
{
    return Volume_Text(width / 1000 * (height / 1000) * (depth / 1000));
}

} // namespace

void frmProduct::Load_UOM_Config()
{
    Set_Product_Grid_Titles(*grdUOM_);
    Load_Grid(*grdUOM_, config::callText(QStringLiteral("product_uom_config_get "), {C(client()), C(item())}));
}

// Row 0 holds the titles. It is fixed only while at least one level stands below it, so a grid
// with nothing but titles has no fixed row. Code that adds or drops the first level has to restore
// this.
void frmProduct::setUomFixedRow()
{
    grdUOM_->setFixedRows(grdUOM_->Rows() > 1 ? 1 : 0);
}

// ---- selecting a level --------------------------------------------------------------------

void frmProduct::grdUOM_Click()
{
    // Rows counts the title row too, so fewer than 2 means there is no level to select.
    if (grdUOM_->Rows() < 2)
        return;
    grdUOM_->setCol(0);
    // The row selected before goes in and the result is kept for the next click. Show_UOM_Row
    // reads the grid's current row, so it runs after this.
    m_nUomRow = int(Grid_Select_Row(m_nUomRow, *grdUOM_));
    Show_UOM_Row();
}

// Copies the current grid row into the entry line, from where it can be changed and written back
// by Update or removed. Removal compares the entry line with the row, so a click on the level
// normally comes first.
void frmProduct::Show_UOM_Row()
{
    const int row = grdUOM_->Row();
    auto cell = [this, row](int col) { return grdUOM_->TextMatrix(row, col); };
    auto number = [&](int col) { return products::numberText(toDouble(cell(col))); };
    Find_In_List(cell(kPacking), combo("cboPacking"));
    setTextOf("txtQty", number(kQty));
    Find_In_List(cell(kUnit), combo("cboUnit"));
    setTextOf("txtHeight", number(kHeight));
    setTextOf("txtWidth", number(kWidth));
    setTextOf("txtDepth", number(kDepth));
    // The volume is worked out again from the three dimension boxes and not taken from the volume
    // column, so these boxes must already be filled.
    setTextOf("txtVolume", volumeText(toDouble(textOf("txtWidth")), toDouble(textOf("txtHeight")),
                                      toDouble(textOf("txtDepth"))));
    setTextOf("txtWeight", number(kWeight));
    Find_In_List(cell(kType), combo("cboUOMtype"));
}

// ---- the entry line ------------------------------------------------------------------------

void frmProduct::txtQty_LostFocus()
{
    // Leaving the box only reports a bad quantity; the text stays and the focus is not called
    // back. checkUomEntry repeats both tests, so such a quantity still cannot reach the grid.
    const QString qty = textOf("txtQty");
    if (!vb::IsNumeric(qty))
        errorBox(QStringLiteral("Qty must be a number!"));
    else if (Text_To_Number(qty) <= 0)
        errorBox(QStringLiteral("Qty must be a positive value."));
}

// Tidies the dimension box just edited, blanking it if it is not numeric, and then recalculates
// the volume from all three boxes.
void frmProduct::Compute_Pack_Volume(TextBox* dimension)
{
    const QString text = vb::Trim(dimension->Text());
    dimension->setText(vb::IsNumeric(text) ? text : QString());
    const double volume = toDouble(textOf("txtWidth")) / 1000 * (toDouble(textOf("txtDepth")) / 1000)
        * (toDouble(textOf("txtHeight")) / 1000);
    QString format = g_sVolumeFormat;
    QString shown = Format_Number_Text(volume, format);
    // A small pack can round to nothing in the configured format. With 10 by 10 by 10 the volume
    // is 0.01 * 0.01 * 0.01 = 0.000001, which a format of three decimals would show as zero; the
    // wider format has room for ten decimals. A true zero stays as first formatted.
    if (toDouble(shown) == 0 && volume > 0)
        shown = vb::Format(volume, QStringLiteral("###0.#########0"));
    setTextOf("txtVolume", shown);
}

// Allows a type only on levels between the storage unit and the loose unit. In the cases it
// refuses, the choice is taken back by clearing the list's selection.
void frmProduct::cboUOMtype_Click()
{
    auto* type = combo("cboUOMtype");
    const QString chosen = vb::Trim(type->Text());
    if (grdUOM_->Rows() < 2) {
        Show_Message(QStringLiteral("First record must be a Storage Unit"), QString(), platform::vbCritical);
        type->setListIndex(-1);
        return;
    }
    const QString packing = combo("cboPacking")->Text();
    const QString unit = combo("cboUnit")->Text();
    // Row 1 is the first level below the titles. The test goes by the grid's current row, not by
    // the packing on the entry line. An empty choice is cleared without a message.
    if (grdUOM_->Row() == 1) {
        if (!chosen.isEmpty())
            Show_Message(packing + QStringLiteral(" is a Storage Unit"), QString(), platform::vbCritical);
        type->setListIndex(-1);
        return;
    }
    // A level whose packing equals its own unit, such as EACH of EACH, is the loose end of the
    // hierarchy.
    if (!vb::Trim(packing).isEmpty() && vb::Trim(packing) == vb::Trim(unit)) {
        if (!chosen.isEmpty())
            Show_Message(unit + QStringLiteral(" is a LOOSE Unit"), QString(), platform::vbCritical);
        type->setListIndex(-1);
    }
}

// The checks of Update in their order; false, with the box's message and the focus on
// it, at the first that fails.
bool frmProduct::checkUomEntry()
{
    // Returns false itself so that a failing check can report, move the focus and leave in one
    // statement. The name must belong to a control on the form, because the control found is used
    // at once.
    auto refuse = [this](const QString& message, const char* focus) {
        errorBox(message);
        findControl(this, QString::fromLatin1(focus))->setFocus();
        return false;
    };
    const QString packing = combo("cboPacking")->Text();
    const QString unit = combo("cboUnit")->Text();
    const QString qty = textOf("txtQty");
    if (unit.isEmpty())
        return refuse(QStringLiteral("UOM was not specified!"), "cboUnit");
    if (vb::Trim(packing).isEmpty())
        return refuse(QStringLiteral("Packing type was not specified!"), "cboPacking");
    // The lowest level contains itself, so EACH of EACH with a quantity of 12 makes no sense and
    // is refused. This message goes through Translate and Show_Message, which is why refuse is not
    // used here.
    if (packing == unit && toDouble(qty) != 1) {
        Show_Message(Translate(QStringLiteral("Pack Qty MUST be 1 for lowest UOM level.")), QString(), platform::vbCritical);
        box("txtQty")->setFocus();
        return false;
    }
    // A level holds a number of units: a blank or wordy quantity is refused here as the
    // quantity box refuses it when left.
    if (!vb::IsNumeric(qty))
        return refuse(QStringLiteral("Qty must be a number!"), "txtQty");
    if (Text_To_Number(qty) <= 0)
        return refuse(QStringLiteral("Qty must be a positive value."), "txtQty");
    // Box names and their messages, checked in this order. Zero passes, but a blank box is refused
    // just like a word.
    const std::pair<const char*, const char*> numeric[] = {{"txtWeight", "Weight must be numeric!"},
                                                           {"txtHeight", "Height must be numeric!"},
                                                           {"txtWidth", "Width must be numeric!"},
                                                           {"txtDepth", "Depth must be numeric!"}};
    for (const auto& [name, message] : numeric) {
        const QString text = textOf(name);
        if (text.isEmpty() || !vb::IsNumeric(text))
            return refuse(QString::fromLatin1(message), name);
    }
    // The weight has no upper limit here, only the three dimensions do.
    const std::pair<const char*, const char*> limits[] = {{"txtHeight", "Maximum Height must not be greater than 99999"},
                                                          {"txtWidth", "Maximum Width must not be greater than 99999"},
                                                          {"txtDepth", "Maximum Depth must not be greater than 99999"}};
    for (const auto& [name, message] : limits) {
        // The texts are known to be numeric by now. 99999 passes and 100000 is refused.
        if (toDouble(textOf(name)) >= 100000)
            return refuse(QString::fromLatin1(message), name);
    }
    return true;
}

// Takes the entry line into the grid. The steps build on each other: the entry is checked, its
// volume refreshed, a pallet tried against the locations, the first level forced to be a pallet,
// the measurements compared with the holding level, and only then is the line placed. Nothing is
// sent to be stored here; that is left to Save_UOM_Hierarchy.
void frmProduct::cmdAddUnit_Click()
{
    if (!checkUomEntry())
        return;
    // PackingValid reads the volume box and Write_UOM_Row copies it to the grid, so it must match
    // the dimensions before either runs.
    setTextOf("txtVolume", volumeText(toDouble(textOf("txtWidth")), toDouble(textOf("txtHeight")),
                                      toDouble(textOf("txtDepth"))));
    const QString packing = combo("cboPacking")->Text();
    // The locations are queried for a pallet only. No is the default button, so a hasty Enter
    // leaves the hierarchy as it was; Yes goes on after a further warning about putaway.
    if (packing == u"PALLET" && !Check_Zone_Location_Fit()) {
        if (platform::ui().msgBox(QStringLiteral("Update PALLET configuration anyway?"),
                                  platform::vbQuestion | platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle)
            != platform::vbYes)
            return;
        errorBox(QStringLiteral("Ensure Locations with required dimension/weight are defined. ") + u'\r'
                 + QStringLiteral("Otherwise this item will not be putaway!"));
    }
    // Set ahead of the remaining checks, so an entry refused further down also leaves the
    // hierarchy marked as changed.
    m_bUomChanged = true;
    // An empty grid accepts nothing but a pallet. There is no holding level to compare it with, so
    // PackingValid is skipped.
    if (grdUOM_->Rows() < 2) {
        if (packing == u"PALLET")
            Append_UOM_Row();
        else
            errorBox(QStringLiteral("'PALLET' must be first Packing UOM!"));
        return;
    }
    // An empty text means the entry fits. Otherwise it names what failed, and the entry line keeps
    // its contents for correction.
    const QString failures = PackingValid();
    if (!vb::Trim(failures).isEmpty()) {
        errorBox(QStringLiteral("Error in following: ") + failures);
        return;
    }
    placeUomEntry();
}

// Where the entry line goes: over the level of its packing, below the level holding it,
// on top as a pallet, or at the end.
void frmProduct::placeUomEntry()
{
    const QString packing = combo("cboPacking")->Text();
    const int rows = grdUOM_->Rows();
    // A packing occurs at most once as a level added here, so its own row is looked for first.
    // With EACH of EACH in the grid, a new EACH entry would also match that row by its unit, and
    // the search below would add a second EACH level.
    for (int r = 1; r < rows; ++r) {
        if (grdUOM_->TextMatrix(r, kPacking) == packing) {
            Write_UOM_Row(r);
            return;
        }
    }
    for (int r = 1; r < rows; ++r) {
        // The level whose unit is this packing holds it, so the entry belongs directly below. With
        // PALLET of CARTON in row 1 and EACH of EACH in row 2, CARTON of EACH goes into row 2 and
        // EACH moves to row 3. If the holder is the last row, the entry is appended.
        if (grdUOM_->TextMatrix(r, kUnit) == packing) {
            if (r < rows - 1)
                Insert_UOM_Row(r + 1);
            else
                Append_UOM_Row();
            return;
        }
    }
    // No level has or holds this packing. A pallet goes on top, right below the titles. Anything
    // else goes to the end, and whether the chain is whole is judged at the save.
    if (packing == u"PALLET")
        Insert_UOM_Row(1);
    else
        Append_UOM_Row();
}

// Compares the entry line with the level that holds its packing and returns the failures as text,
// empty when there are none. The comparison itself is done by checkEntry, with the nesting factor.
QString frmProduct::PackingValid()
{
    // Nothing is compared while the first level is the grid's current row or while the grid has no
    // levels.
    if (grdUOM_->Row() == 1 || grdUOM_->Rows() < 2)
        return QString();
    const QString packing = vb::Trim(combo("cboPacking")->Text());
    std::optional<PackLevel> holder;
    // The loop ends at the first level whose unit is the entry's packing. If none is found,
    // checkEntry gets a null holder.
    for (int r = 1; r < grdUOM_->Rows() && !holder; ++r) {
        if (grdUOM_->TextMatrix(r, kUnit) == packing)
            holder = levelOfRow(*grdUOM_, r);
    }
    // Only the measurements are filled in; packing, unit and quantity stay at their defaults.
    PackLevel entry;
    entry.height = toDouble(textOf("txtHeight"));
    entry.width = toDouble(textOf("txtWidth"));
    entry.depth = toDouble(textOf("txtDepth"));
    entry.volume = toDouble(textOf("txtVolume"));
    entry.weight = toDouble(textOf("txtWeight"));
    const products::EntryCheck check =
        products::checkEntry(entry, holder ? &*holder : nullptr, toDouble(textOf("txtNestingFactor")));
    // This message only informs. Whether the entry is placed depends on the failures returned,
    // which is what the caller tests.
    if (check.notSequential)
        Show_Message(QStringLiteral("Defined UOM not sequential. Change aborted."), QString(), platform::vbInformation);
    return check.failures;
}

// ---- placing a line ------------------------------------------------------------------------

void frmProduct::Write_UOM_Row(int row)
{
    // kServerColumn is not in this list, so an overwritten level keeps what it had there. A new
    // grid column that is to be entered by the user needs a line here.
    const std::pair<int, const char*> cells[] = {{kPacking, "cboPacking"}, {kQty, "txtQty"},       {kUnit, "cboUnit"},
                                                 {kHeight, "txtHeight"},   {kWidth, "txtWidth"},   {kDepth, "txtDepth"},
                                                 {kVolume, "txtVolume"},   {kWeight, "txtWeight"}, {kType, "cboUOMtype"}};
    for (const auto& [col, name] : cells)
        grdUOM_->setTextMatrix(row, col, textOf(name));
    // The entry line is the source of the cells, so it may be cleared only after the last one is
    // copied.
    Clear_UOM_Entry();
}

// Adds a blank row at the given place, moving the levels from there down by one, and fills it. The
// grid already has a level when this is called, so the fixed row needs no change.
void frmProduct::Insert_UOM_Row(int row)
{
    grdUOM_->AddItem(QString(), row);
    Write_UOM_Row(row);
}

// Adds at the end, which may be the very first level: the row count then goes from 1 to 2 and the
// title row has to become fixed.
void frmProduct::Append_UOM_Row()
{
    grdUOM_->AddItem(QString());
    Write_UOM_Row(grdUOM_->Rows() - 1);
    setUomFixedRow();
}

// Prepares the entry line for the next level down. After PALLET of CARTON is placed, CARTON is
// proposed as the packing.
void frmProduct::Clear_UOM_Entry()
{
    // Read before the unit list is cleared below, or there would be nothing to propose.
    const QString unitUsed = combo("cboUnit")->Text();
    Find_In_List(unitUsed, combo("cboPacking"));
    combo("cboUnit")->setListIndex(-1);
    clearTexts({"txtQty", "txtHeight", "txtWidth", "txtDepth", "txtVolume", "txtWeight"});
    combo("cboUOMtype")->setListIndex(0);
}

// ---- removing a level -----------------------------------------------------------------------

void frmProduct::cmdRemoveUnit_Click()
{
    if (grdUOM_->Rows() < 2) {
        errorBox(QStringLiteral("There is no UOM line to remove."));
        return;
    }
    m_bUomChanged = true;
    const int row = grdUOM_->Row();
    const QString packing = combo("cboPacking")->Text();
    const QString unit = combo("cboUnit")->Text();
    // The entry line must still show the selected row. If the user changed the packing or unit
    // after the click, the request is refused rather than removing a level other than the one on
    // view. The row test comes first, so the title row is not taken for a level.
    if (row < 1 || vb::Trim(grdUOM_->TextMatrix(row, kPacking)) != vb::Trim(packing)
        || vb::Trim(grdUOM_->TextMatrix(row, kUnit)) != vb::Trim(unit)) {
        errorBox(QStringLiteral("Please select a row from the grid!"));
        return;
    }
    // The reason has already been shown by the check, so there is nothing to add here.
    if (Check_UOM_Active(client(), item(), packing))
        return;
    // A warning only; the pallet is removed all the same.
    if (row == 1 && packing == u"PALLET")
        platform::ui().msgBox(QStringLiteral("Warning! 'PALLET' must be the first Packing UOM!"), platform::vbInformation,
                              g_sAppTitle);
    // Two rows are the titles and the last level. The grid is cut back to the titles, which then
    // must not be fixed.
    if (grdUOM_->Rows() == 2) {
        grdUOM_->setRows(1);
        grdUOM_->setFixedRows(0);
    } else {
        grdUOM_->RemoveItem(row);
    }
}

// Asks the server whether the level is in use. True comes with a non-zero status, whose message is
// shown here, so the caller only has to stop.
bool frmProduct::Check_UOM_Active(const QString& clientCode, const QString& itemCode, const QString& packing)
{
    StatusRow status;
    if (!config::runForStatus(config::callText(QStringLiteral("product_uom_active "),
                                               {C(clientCode), C(itemCode), C(packing)}),
                              &status)
        || status.sqlstatus == 0)
        return false;
    Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    return true;
}

// ---- the set-up dialog ----------------------------------------------------------------------

void frmProduct::cmdUOMSetupHelp_Click()
{
    // The dialog works on a given product, so it stays closed until both client and item are
    // filled in.
    if (vb::Trim(client()).isEmpty() || vb::Trim(item()).isEmpty())
        return;
    m_bUomChanged = true;
    // A QPointer becomes null by itself when the widget is destroyed. The dialog may be gone once
    // its modal run ends, and a plain pointer would not show it.
    QPointer<QWidget> dialog = framework::newDialog(
        QStringLiteral("frmProductUomHelp"), ctl<CommandButton>(this, QStringLiteral("cmdUOMSetupHelp"))->Caption());
    if (!dialog)
        return;
    // Gives the dialog its way back to this form, and must be set before it is shown.
    if (auto* help = qobject_cast<lookups::frmProductUomHelp*>(dialog.data()))
        help->frmCaller = this;
    if (framework::Form* form = framework::asForm(dialog)) {
        form->setTag(grdZones_->TextArray(1));
        if (auto* modal = qobject_cast<framework::Dialog*>(dialog.data()))
            modal->ShowModal();
        else
            platform::ui().showModal(dialog);
        // The fixed row is worked out again from the number of rows present after the dialog.
        setUomFixedRow();
        // form points into the same widget, so it may be used only while the dialog still exists.
        if (dialog)
            form->Unload();
    } else {
        // A widget that is no framework form cannot be unloaded; Qt deletes it once control is
        // back in the event loop.
        dialog->deleteLater();
    }
}

// ---- the save of the hierarchy ------------------------------------------------------------

bool frmProduct::Save_UOM_Hierarchy()
{
    // Checks the whole hierarchy before the first call, so one that breaks a rule here changes
    // nothing on the server, and then sends the levels from top to bottom. No levels counts as
    // success.
    const int rows = grdUOM_->Rows();
    if (rows < 2)
        return true;
    // Index 0 in this list is grid row 1, as the titles are left out.
    QList<PackLevel> levels;
    for (int r = 1; r < rows; ++r)
        levels << levelOfRow(*grdUOM_, r);
    // A negative result means that the chain is whole.
    if (products::brokenChainAt(levels) >= 0) {
        errorBox(QStringLiteral("Error! UOM hierarchy must not be broken. Please correct and save again!"));
        return false;
    }
    const double nesting = toDouble(textOf("txtNestingFactor"));
    if (nesting <= 0) {
        Show_Message(QStringLiteral("Nesting factor cannot be zero or negative"), QString(), platform::vbCritical);
        return false;
    }
    // The level found is an index into the list and is negative when everything fits.
    const products::Misfit misfit = products::firstMisfit(levels, nesting);
    if (misfit.level >= 0) {
        const PackLevel& child = levels.at(misfit.level);
        errorBox(QStringLiteral("Invalid dimensions (") + misfit.failures + QStringLiteral(")\r\ndetected for Packing '")
                 + vb::Trim(child.packing) + QStringLiteral("' of Unit '") + vb::Trim(child.unit)
                 + QStringLiteral("'!\r\nPlease correct!"));
        return false;
    }
    // One call per level. A failure ends the save at once: if the third level is refused, the
    // calls for the first two have already been made.
    for (int r = 1; r < rows; ++r) {
        // Lets the screen handle waiting events between the server calls.
        vb::DoEvents();
        auto cell = [this, r](int col) { return grdUOM_->TextMatrix(r, col); };
        // The arguments go by position, so their order must not change. The row number goes along
        // as the level's place in the hierarchy, and the volume is not sent.
        const QStringList args = {C(g_oLogin->User_ID()), C(client()),    C(item()),         C(cell(kPacking)),
                                  N(cell(kQty)),          C(cell(kUnit)), N(cell(kHeight)),  N(cell(kWidth)),
                                  N(cell(kDepth)),        N(cell(kWeight)), N(QString::number(r)), C(cell(kType))};
        StatusRow status;
        const bool answered =
            config::runForStatus(QStringLiteral("insert_product_uom2 ") + args.join(u','), &status);
        if (!answered)
            return false;
        if (status.sqlstatus != 0) {
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
            return false;
        }
    }
    vb::DoEvents();
    // Reached only when every level was accepted, since it works on the stored hierarchy. Its
    // result becomes the result of the save.
    return Execute_Command(config::callText(QStringLiteral("update_product_uom_lowest_uom "),
                                            {C(client()), C(item()), N(QStringLiteral("1"))}));
}
