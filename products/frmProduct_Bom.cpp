// The bill of materials of a set product: its components, each in a unit with a
// quantity and a unit cost, read, saved and deleted one line at a time, and the total
// cost summed from the grid.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "products/BomRules.h"

#include <QApplication>

using namespace controls;
using config::C;
using config::N;

namespace products {

// Reads the number at the start of a text and ignores what follows: "12.50 USD" gives 12.5, ".5"
// gives 0.5, and "abc" or an empty text gives 0. A comma ends the number, so "1,234.50" gives 1.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    const int digitsFrom = end;
    bool point = false;
    int digits = 0;
    // Stops at the first character that cannot continue the number. A second point does so too:
    // "3.2.1" is read as 3.2.
    for (; end < t.size(); ++end) {
        if (t[end].isDigit())
            ++digits;
        else if (t[end] == u'.' && !point)
            point = true;
        else
            break;
    }
    // A sign or a point without digits is no number, so "-" and "." count as 0.
    if (digits == 0 || end == digitsFrom)
        return 0;
    return QStringView(t).left(end).toDouble();
}

// Sums column 4 of the grid as text, from row 1 because row 0 is the heading. An empty or
// unreadable cell adds 0 and does not stop the sum.
double bomTotal(const controls::FlexGrid& grid)
{
    if (grid.Rows() < 2)
        return 0;
    double total = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        total += leadingNumber(grid.TextMatrix(r, 4));
    return total;
}

} // namespace products

double frmProduct::Compute_BOM_Total()
{
    return products::bomTotal(*grid("grdBOM"));
}

// Rebuilds the grid for the current product and shows the new total as its standard cost. The
// total comes from the grid, so it can be computed only after Load_Grid.
void frmProduct::Load_BOM()
{
    FlexGrid* lines = grid("grdBOM");
    lines->setRows(1);
    // The rows are replaced, so the row marked earlier no longer means anything.
    m_nBomRow = 0;
    Clear_BOM_Fields();
    // Without a client and item there is nothing to read; the grid and entry are empty by now, but
    // the standard cost keeps its text.
    if (vb::Trim(client()).isEmpty() || vb::Trim(item()).isEmpty())
        return;
    Load_Grid(*lines, config::callText(QStringLiteral("get_product_bom "),
                                       {C(QStringLiteral("PRODUCTBOM")), C(client()), C(item())}));
    // Fifteen digits hide the rounding of binary sums: 0.1 and 0.2 show as 0.3. A product without
    // components shows 0.
    setTextOf("txtStandardCost", QString::number(Compute_BOM_Total(), 'g', 15));
    QApplication::restoreOverrideCursor();
}

void frmProduct::cboPartsNo_DropDown()
{
    ComboBox* component = combo("cboPartsNo");
    // Items are looked up within a client, so the client must be known first.
    if (vb::Trim(client()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify client code"), platform::vbInformation, g_sAppTitle);
        return;
    }
    QString code = component->Text();
    Item_Help(component, client(), code, QStringLiteral("M2"), QStringLiteral("ACTIVE"));
    config::closeListAfterLookup(component);
}

void frmProduct::cboPartsNo_LostFocus()
{
    ComboBox* component = combo("cboPartsNo");
    // A set that contained itself could never be broken down into its parts, so the focus goes
    // back for another code.
    if (component->Text() == item()) {
        Show_Message(QStringLiteral("Setcode cannot be Parts to itself!"), QString(), platform::vbCritical);
        Set_Focus(component);
        return;
    }
    ComboBox* unit = combo("cboPartsUOM");
    // The order matters: the unit list is filled for the component, PALLET is taken out of it, and
    // the component's own unit is then looked for in what remains.
    Load_Product_UOM_Combo(unit, vb::Trim(client()), vb::Trim(component->Text()));
    List_Remove_Text(QStringLiteral("PALLET"), unit);
    Find_In_List(Get_Whole_Loose_UOM(client(), component->Text()), unit);
}

void frmProduct::grdBOM_Click()
{
    FlexGrid* lines = grid("grdBOM");
    if (lines->Rows() < 2)
        return;
    m_nBomRow = int(Grid_Select_Row(m_nBomRow, *lines));
    // The line is read afresh by the component code in column 0, so the entry shows what the
    // server holds now and not what the grid showed. If the line is gone, the entry is left as it
    // was.
    auto rs = ExecuteSQL(config::callText(QStringLiteral("get_product_bom "),
                                          {C(QString()), C(client()), C(item()), C(lines->TextMatrix(lines->Row(), 0))}));
    if (!rs)
        return;
    if (!rs->Eof()) {
        Combo_Show_Value(combo("cboPartsNo"), rs->Text(QStringLiteral("item_no")));
        Combo_Show_Value(combo("cboPartsUOM"), rs->Text(QStringLiteral("UOM")));
        setTextOf("txtPartsQty", rs->Text(QStringLiteral("Qty")));
        setTextOf("txtUnitCost", rs->Text(QStringLiteral("unit_cost")));
    }
    rs->Close();
}

void frmProduct::Save_BOM_Line()
{
    // The unit goes as chosen: a unit code made of digits is a code, not a number.
    const QString call = config::callText(
        QStringLiteral("update_product_bom "),
        {C(client()), C(item()), C(textOf("txtItemVersion")), C(combo("cboPartsNo")->Text()),
         C(combo("cboPartsUOM")->Text()), N(textOf("txtPartsQty")), N(textOf("txtUnitCost")), C(g_oLogin->User_ID())});
    // On failure the entry stays, so the user can correct it and save again.
    if (!Execute_Update(call, true))
        return;
    Clear_BOM_Fields();
    Load_BOM();
}

void frmProduct::Delete_BOM_Line()
{
    // The line is named by client, item and component code; the unit, quantity and cost in the
    // entry are not sent.
    if (!Execute_Update(config::callText(QStringLiteral("delete_product_bom "),
                                         {C(client()), C(item()), C(combo("cboPartsNo")->Text()), C(g_oLogin->User_ID())})))
        return;
    Clear_BOM_Fields();
    Load_BOM();
}

// The unit list goes together with the component, because it was filled for that component;
// cboPartsNo_LostFocus fills it again for the next one.
void frmProduct::Clear_BOM_Fields()
{
    combo("cboPartsNo")->Clear();
    combo("cboPartsUOM")->Clear();
    clearTexts({"txtPartsQty", "txtUnitCost"});
}
