// Where the product's stock lives: its storage zones with their temperature range, the
// check that a pallet fits a location of those zones, the pick sequences of the client,
// and the product's pick faces.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "products/PackingRules.h"

using namespace controls;
using config::C;
using config::N;

// ---- storage zones ----------------------------------------------------------------------

void frmProduct::Load_Product_Zones()
{
    Set_Product_Grid_Titles(*grdZones_);
    // Cuts the grid back to its title row, so the previous product's zones are gone even if the
    // query gives no answer.
    grdZones_->setRows(1);
    if (auto rs = ExecuteSQL(config::callText(QStringLiteral("product_zoning_get "), {C(client()), C(item())}))) {
        for (; !rs->Eof(); rs->MoveNext())
            grdZones_->AddItem(vb::Trim(rs->Text(QStringLiteral("Zone"))));
        rs->Close();
    }
    // Done last, when the number of zones is known: the titles are fixed only above at least one
    // zone.
    grdZones_->setFixedRows(grdZones_->Rows() > 1 ? 1 : 0);
}

// Opens the lookup that fills the zone grid. With the ambiance box ticked, both temperatures must
// be given first; otherwise they are passed on as they stand, even blank.
void frmProduct::cmdZone_Click()
{
    if (vb::Trim(item()).isEmpty())
        return;
    const bool strict = check("chkAmbiance")->Value() == 1;
    const QString from = textOf("mskDegreeFr");
    const QString to = textOf("mskDegreeTo");
    if (strict && vb::Trim(from).isEmpty()) {
        Show_Message(QStringLiteral("Please specify ambiance temperature FROM."), QString(), platform::vbCritical);
        return;
    }
    if (strict && vb::Trim(to).isEmpty()) {
        Show_Message(QStringLiteral("Please specify ambiance temperature TO."), QString(), platform::vbCritical);
        return;
    }
    Popup_Help_Ex(QStringLiteral("WHSE_ZONE"), grdZones_,
                  {QString(), strict ? QStringLiteral("Y") : QStringLiteral("N"), from, to, g_oLogin->User_Group()});
    // The UOM frame depends on the zones, so it is set again after the grid changes. The count
    // passed includes the title row.
    Set_UOM_Frame_State(grdZones_->Rows());
}

void frmProduct::cmdZoneDelete_Click()
{
    const int row = grdZones_->Row();
    const int rows = grdZones_->Rows();
    // Needs a real zone row: not the titles, and not a row past the end.
    if (rows < 2 || row < 1 || row >= rows)
        return;
    // The fixed row is settled for the grid as it will be after the removal. With 3 rows, one zone
    // remains and the titles stay fixed; with 2 rows, the last zone goes and the titles are
    // released first.
    grdZones_->setFixedRows(rows >= 3 ? 1 : 0);
    grdZones_->RemoveItem(row);
    Set_UOM_Frame_State(grdZones_->Rows());
}

void frmProduct::grdZones_Click()
{
    m_nZoneRow = int(Grid_Select_Row(m_nZoneRow, *grdZones_));
}

void frmProduct::mskDegreeFr_LostFocus()
{
    // While TO is still empty there is no range to judge; the check then follows when TO is left.
    if (!textOf("mskDegreeTo").isEmpty())
        checkTemperatureRange();
}

void frmProduct::mskDegreeTo_LostFocus()
{
    checkTemperatureRange();
}

// Equal temperatures are accepted. A lower TO is raised to FROM after the message: FROM 5 and TO 2
// end as 5 and 5.
void frmProduct::checkTemperatureRange()
{
    const double from = products::toDouble(textOf("mskDegreeFr"));
    const double to = products::toDouble(textOf("mskDegreeTo"));
    if (to >= from)
        return;
    Show_Message(QStringLiteral("TO temperature cannot be lower than FROM temperature."), QString(), platform::vbCritical);
    setTextOf("mskDegreeTo", products::numberText(from));
}

bool frmProduct::Save_Product_Zones()
{
    bool stored = true;
    // The &= still makes the call for the remaining zones after one has failed, and the result is
    // true only if all were stored. The position in the grid goes along as the zone's number.
    // Without zones the result is true.
    for (int n = 1; n < grdZones_->Rows(); ++n)
        stored &= Execute_Command(config::callText(QStringLiteral("ins_product_zoning "),
                                                   {C(client()), C(item()), C(grdZones_->TextMatrix(n, 0)), N(n)}));
    return stored;
}

// Asks, zone by zone, whether a location can take the pallet on the entry line, and stops at the
// first that can. False means that no zone said yes, which includes a product without zones. It
// reads the entry boxes, so it must run before the line is placed and cleared.
bool frmProduct::Check_Zone_Location_Fit()
{
    for (int n = 1; n < grdZones_->Rows(); ++n) {
        // Text reads the current cell, so the grid is moved to the zone first. The current row
        // stays at the last zone tried.
        grdZones_->setRow(n);
        grdZones_->setCol(0);
        const QString call = config::callText(QStringLiteral("check_location_avail "),
                                              {C(grdZones_->Text()), N(textOf("txtWidth")), N(textOf("txtDepth")),
                                               N(textOf("txtHeight")), N(textOf("txtWeight"))});
        StatusRow status;
        // A zone whose call gives no answer is passed over and the next one is tried.
        if (!config::runForStatus(call, &status))
            continue;
        if (status.sqlstatus == 0)
            return true;
        // Each refusing zone shows its own message, so the user may see some before a later zone
        // accepts.
        platform::ui().msgBox(status.sqlmsg, platform::vbCritical, g_sAppTitle);
    }
    return false;
}

// ---- pick sequence ----------------------------------------------------------------------

void frmProduct::Load_Density_Sequence(const QString& clientCode, ComboBox* list)
{
    // The client box's leave reads the list again: a loaded product's sequence stays chosen.
    const QString chosen = vb::Trim(item()).isEmpty() ? QString() : vb::Trim(list->Text());
    // The chosen sequence had to be read before this, as clearing the list loses it.
    list->Clear();
    auto rs = ExecuteSQL(config::callText(QStringLiteral("product_density_sequence_get "), {C(clientCode)}));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext())
        list->AddItem(products::numberText(vb::CDbl(rs->Fields(QStringLiteral("Pick_Seq")))));
    rs->Close();
    // A product may have a sequence that the client's list does not contain. It is added and
    // selected, so that reading the list again does not lose it.
    if (!chosen.isEmpty() && !Find_In_List(chosen, list)) {
        list->AddItem(chosen);
        list->setListIndex(list->NewIndex());
    }
}

void frmProduct::cboPickSeq_LostFocus()
{
    auto* sequence = combo("cboPickSeq");
    const QString typed = vb::Trim(sequence->Text());
    // A blank entry or one found in the list needs no question.
    if (typed.isEmpty() || Find_In_List(typed, sequence))
        return;
    // On Yes the sequence joins this list and is selected; the method itself sends nothing to the
    // server.
    if (platform::ui().msgBox(QStringLiteral("Add New Pick Sequence?"), platform::vbYesNo, g_sAppTitle) == platform::vbYes) {
        sequence->AddItem(typed);
        sequence->setListIndex(sequence->NewIndex());
        return;
    }
    platform::ui().msgBox(QStringLiteral("Specified Product PickSequence Not Defined."), platform::vbExclamation,
                          g_sAppTitle);
    // With an empty list there is no selection to drop, so the typed text is removed directly.
    if (sequence->ListCount() == 0)
        sequence->setText(QString());
    else
        sequence->setListIndex(-1);
}

// ---- pick faces --------------------------------------------------------------------------

void frmProduct::cboLocation_DropDown()
{
    // The lookup belongs to the pick face tab; on another tab the drop-down is left alone.
    if (m_sTabKey != u"PICKFACE")
        return;
    auto* location = combo("cboLocation");
    Popup_Help_List(QStringLiteral("PICKFACE"), location, client(), item(), combo("cboWarehouse")->Text());
    // The lookup has already offered the choice, so the combo's own list is closed again.
    config::closeListAfterLookup(location);
}

void frmProduct::Load_Pickfaces()
{
    ctl<Frame>(this, QStringLiteral("fraPickLocation"))->setCaption(Translate(QStringLiteral("Pickface Locations")));
    Load_Grid_Title(QStringLiteral("PRODUCTPICKFACE"), 0, *grdPickLocation_, nullptr, QString());
    // The last argument is built from the current tab: on PICKFACE it is PRODUCTPICKFACE, the same
    // key as the titles above.
    Load_Grid(*grdPickLocation_, config::callText(QStringLiteral("exec get_item_pickarea "),
                                                  {C(client()), C(item()), C(QStringLiteral("PRODUCT") + m_sTabKey)}));
}

void frmProduct::grdPickLocation_Click()
{
    if (grdPickLocation_->Rows() < 2)
        return;
    const int row = grdPickLocation_->Row();
    auto cell = [this, row](int col) { return grdPickLocation_->TextMatrix(row, col); };
    Find_In_List(cell(0), combo("cboWarehouse"));
    // The location is written as text, while the warehouse is searched for in its list.
    setTextOf("cboLocation", cell(1));
    // Grade, unit, quantities and preference are filled on the pick face tab only; elsewhere a
    // click gives just warehouse and location. The grid's column order differs from that of the
    // save call.
    if (m_sTabKey == u"PICKFACE") {
        Combo_Show_Value(combo("cboPickGrade"), cell(5));
        Find_In_List(cell(2), combo("cboPickUOM"));
        setTextOf("txtMaxQty", cell(3));
        setTextOf("txtReplenish", cell(4));
        check("chkPreferLocation")->setValue(Is_Y(cell(6)));
    }
    // The row number was taken at the start, so the boxes are filled from the clicked row before
    // the selection is moved.
    m_nPickfaceRow = int(Grid_Select_Row(m_nPickfaceRow, *grdPickLocation_));
}

void frmProduct::Save_Pickface()
{
    const QString call = config::callText(
        QStringLiteral("EXEC product_pickface_update2 "),
        {C(QStringLiteral("Y")), C(g_oLogin->User_ID()), C(client()), C(item()), C(combo("cboWarehouse")->Text()),
         C(combo("cboLocation")->Text()), C(combo("cboPickGrade")->Text()), C(combo("cboPickUOM")->Text()),
         N(textOf("txtMaxQty")), N(textOf("txtReplenish")), C(checkYN("chkPreferLocation"))});
    // The grid is read again only after an accepted update, so it shows what is stored. After a
    // refusal the entry stays for correction.
    if (Execute_Update(call, true))
        Load_Pickfaces();
}

// Client, item, warehouse and location identify the pick face to delete. The last two come from
// the entry boxes and not from the grid's row.
void frmProduct::Delete_Pickface()
{
    if (runAccepted(config::callText(QStringLiteral("product_pickface_delete "),
                                     {C(client()), C(item()), C(combo("cboWarehouse")->Text()),
                                      C(combo("cboLocation")->Text()), C(QStringLiteral("Y"))})))
        Load_Pickfaces();
}

// The warehouse keeps its selection, so another pick face can be entered for it straight away.
void frmProduct::Clear_Pickface_Fields()
{
    combo("cboPickGrade")->setListIndex(-1);
    combo("cboPickUOM")->setListIndex(-1);
    setTextOf("cboLocation", QString());
    clearTexts({"txtReplenish", "txtMaxQty"});
    check("chkPreferLocation")->setValue(0);
}

// Rewrites a box as the number its text is read as, so that what is shown and what is later sent
// agree.
void frmProduct::normaliseNumberBox(QWidget* control)
{
    controls::setText(control, products::numberText(Text_To_Number(controls::text(control))));
}
