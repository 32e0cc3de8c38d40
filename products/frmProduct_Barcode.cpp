// The product's barcodes: each stands for one packing of the product, with its unit
// equivalent and, optionally, the size, colour, class and country of the goods it marks.
// Read, saved and deleted one at a time on the server; the screen keeps only the grid and
// the entry line.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "products/PackingRules.h"

using namespace controls;
using config::C;

void frmProduct::Load_Barcodes()
{
    FlexGrid* barcodes = grid("grdBarcode");
    barcodes->setRows(1);
    m_nBarcodeRow = 0;
    Load_Grid(*barcodes, config::callText(QStringLiteral("exec get_product_barcode "), {C(client()), C(item())}));
}

void frmProduct::grdBarcode_Click()
{
    FlexGrid* barcodes = grid("grdBarcode");
    if (barcodes->Rows() < 2)
        return;
    m_nBarcodeRow = int(Grid_Select_Row(m_nBarcodeRow, *barcodes));
    const QString barcode = barcodes->TextMatrix(barcodes->Row(), 0);
    auto rs = ExecuteSQL(
        config::callText(QStringLiteral("get_product_barcode "), {C(client()), C(item()), C(barcode)}));
    if (!rs)
        return;
    if (!rs->Eof()) {
        setTextOf("txtBarcode", rs->Text(QStringLiteral("barcode_no")));
        Find_In_List(rs->Text(QStringLiteral("pack_uom")), combo("cboPackUom"));
        setTextOf("txtUnitEquivalent", rs->Text(QStringLiteral("convert_qty")));
        setTextOf("cboItemSize", rs->Text(QStringLiteral("Item_Size")));
        setTextOf("cboItemColor", rs->Text(QStringLiteral("Item_Color")));
        setTextOf("cboItemClass", rs->Text(QStringLiteral("Item_Class")));
        setTextOf("cboItemCountry", rs->Text(QStringLiteral("item_country")));
        check("chkPrimaryBarcode")->setValue(Is_Y(rs->Text(QStringLiteral("primary_flag"))) ? 1 : 0);
        setTextOf("txtBarcodeRemark", rs->Text(QStringLiteral("Remark")));
    }
    rs->Close();
}

void frmProduct::Save_Barcode()
{
    if (vb::Trim(textOf("txtBarcode")).isEmpty())
        return;
    // The unit equivalent goes as text, always with a "." whatever the workstation writes.
    const QString equivalent = QString::number(products::toDouble(textOf("txtUnitEquivalent")), 'g', 15);
    const QString call = config::callText(
        QStringLiteral("product_barcode_update "),
        {C(g_oLogin->User_ID()), C(QStringLiteral("Y")), C(QString()), C(client()), C(textOf("txtBarcode")), C(item()),
         C(combo("cboPackUom")->Text()), C(equivalent), C(textOf("txtBarcodeRemark")),
         C(checkYN("chkPrimaryBarcode")), C(combo("cboItemSize")->Text()), C(combo("cboItemColor")->Text()),
         C(combo("cboItemClass")->Text()), C(combo("cboItemCountry")->Text())});
    auto rs = ExecuteSQL(call);
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        // Without an answer the barcode may not be stored: say so and keep the entry.
        Show_Message(QStringLiteral("The barcode was not saved: the server gave no answer."),
                     QStringLiteral("Please try again."), platform::vbCritical);
        return;
    }
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // The pack unit, the country and the primary flag stay for the next barcode.
    emptyBarcodeEntry();
    Load_Barcodes();
}

void frmProduct::Delete_Barcode()
{
    if (vb::Trim(textOf("txtBarcode")).isEmpty())
        return;
    Execute_Update(config::callText(QStringLiteral("delete_product_barcode "),
                                    {C(client()), C(textOf("txtBarcode")), C(g_oLogin->User_ID())}));
    Clear_Barcode_Fields();
    Load_Barcodes();
}

void frmProduct::emptyBarcodeEntry()
{
    clearTexts({"txtBarcode", "txtBarcodeRemark"});
    setTextOf("txtUnitEquivalent", QStringLiteral("1"));
    for (const char* name : {"cboItemSize", "cboItemColor", "cboItemClass"})
        combo(name)->Clear();
}

void frmProduct::Clear_Barcode_Fields()
{
    emptyBarcodeEntry();
    combo("cboItemCountry")->Clear();
    check("chkPrimaryBarcode")->setValue(0);
}
