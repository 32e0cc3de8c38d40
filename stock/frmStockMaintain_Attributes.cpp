// The attribute fields of the stock maintenance screen: their typing rules, the date
// checks, the receipt date's pop-up, the grade's bonded rules, the owner list, the size,
// colour, class, packing and reason look-ups, the add-item button, and the server's check
// of a complete attribute set.

#include "stock/frmStockMaintain.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Frame.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace stock {

using controls::ComboBox;
using controls::TextBox;

void frmStockMaintain::connectAttributeEvents()
{
    upperCaseTyping({txtLotNo, txtBatchNo, cboItemSize, cboItemColor, cboItemClass});
    // The date checks keep the focus in a field that holds no date (the field's Validate
    // cancels the move), so that two such fields never send it to and fro.
    connect(txtExpiry, &TextBox::Validate, this, [this](bool& cancel) {
        cancel = !checkDateField(txtExpiry, QStringLiteral("Error! Invalid Expiry / Use By Date"));
    });
    connect(txtProdDate, &TextBox::Validate, this, [this](bool& cancel) {
        cancel = !checkDateField(txtProdDate, QStringLiteral("Error! Invalid Production Date"));
    });
    connect(cboReceiptDate, &ComboBox::Validate, this, [this](bool& cancel) { cancel = !cboReceiptDate_LostFocus(); });
    lookUpOnDropDown(cboReceiptDate, [this] { cboReceiptDate_DropDown(); });
    connect(cboGrade, &ComboBox::Change, this, &frmStockMaintain::cboGrade_Click);
    connect(cboGrade, &ComboBox::Click, this, &frmStockMaintain::cboGrade_Click);
    connect(cboOwner, &ComboBox::GotFocus, this, &frmStockMaintain::cboOwner_GotFocus);
    lookUpOnDropDown(cboItemSize, [this] { lookUpItemAttribute(cboItemSize, QStringLiteral("SIZE")); });
    lookUpOnDropDown(cboItemColor, [this] { lookUpItemAttribute(cboItemColor, QStringLiteral("COLOR")); });
    lookUpOnDropDown(cboItemClass, [this] { lookUpItemAttribute(cboItemClass, QStringLiteral("CLASS")); });
    lookUpOnDropDown(cboPPQpacking, [this] { Parameter_Help(QStringLiteral("PPQ_PACKING"), cboPPQpacking); });
    lookUpOnDropDown(cboReason, [this] { Parameter_Help(QStringLiteral("REASONCODE"), cboReason); });
    connect(cmdEnableAddItem, &controls::CommandButton::Click, this, &frmStockMaintain::cmdEnableAddItem_Click);
}

// ---- dates -----------------------------------------------------------------------------------------
// A date is any text the run-time library reads as one (docs/stock.md lists them); it
// is shown again in the workstation's short date format.

bool frmStockMaintain::checkDateField(TextBox* field, const QString& message)
{
    const QString text = vb::Trim(field->Text());
    if (text.isEmpty())
        return true;
    if (vb::IsDate(text)) {
        field->setText(vb::Format(vb::CDate(text), g_sDateFormat));
        return true;
    }
    Show_Message(message, QString(), platform::vbCritical);
    return false;
}

bool frmStockMaintain::cboReceiptDate_LostFocus()
{
    const QString text = vb::Trim(cboReceiptDate->Text());
    if (!text.isEmpty() && !vb::IsDate(text)) {
        Show_Message(QStringLiteral("Error! Invalid Receipt Date"), QString(), platform::vbCritical);
        return false;
    }
    cboReceiptDate->setText(text.isEmpty() ? QString() : vb::Format(vb::CDate(text), g_sDateFormat));
    return true;
}

// The pop-up opens at the field, wherever its frames place it on the screen.
void frmStockMaintain::cboReceiptDate_DropDown()
{
    const QPoint at = cboReceiptDate->mapTo(this, QPoint(0, 0));
    Popup_Date(cboReceiptDate->Text(), cboReceiptDate,
               {controls::pixelsToTwips(at.x()), controls::pixelsToTwips(at.y())});
}

// ---- grade, owner and look-ups --------------------------------------------------------------

// Bonded stock: its customs lot may be changed while the grade stays bonded; the customs
// papers are asked for when bonded stock is given a grade that is not.
void frmStockMaintain::cboGrade_Click()
{
    const int n = g_nBondedPrefixLen;
    const bool bondedNow = vb::Left(cboGrade->Text(), n) == g_sBondedPrefix;
    const bool bondedBefore = vb::Left(controls::tag(cboGrade), n) == g_sBondedPrefix;
    Set_Control_Enabled(txtCustomLot, bondedNow, 0);
    fraBonded->setVisible(bondedBefore && !bondedNow);
}

void frmStockMaintain::cboOwner_GotFocus()
{
    Load_Product_Owner_Combo(cboOwner, cboClient->Text(), vb::Trim(cboItem->Text()));
    Find_In_List(controls::tag(cboOwner), cboOwner);
}

void frmStockMaintain::lookUpItemAttribute(ComboBox* field, const QString& kind)
{
    Popup_Help_List(QStringLiteral("SIZECOLORCLASS"), field, kind, cboClient->Text(), cboItem->Text());
}

void frmStockMaintain::cmdEnableAddItem_Click()
{
    cboItem->setLocked(false);
    cboItem->Clear();
    // A new line has neither a record number nor a line key.
    m_sRecNum.clear();
    controls::setTag(cboItem, QString());
    Clear_Item_Fields();
}

// ---- validation -------------------------------------------------------------------------------

bool frmStockMaintain::ItemAttributeValidate(
    const QString& sClient, const QString& sItemNo, const QString& sGrade, const QString& sLotNo,
    const QString& sBatchNo, const QString& sExpiryDate, const QString& sProdDate, const QString& sSupplier,
    const QString& sOwner, const QString& sItemSize, const QString& sItemColor, const QString& sItemClass,
    const QString& sCountryOrigin, const QString& sPPQpacking, const QString& sPPQqty, const QString& sCustomLot,
    const QString& sUserDefined, const QString& sPackHeight, const QString& sPackWidth, const QString& sPackDepth,
    const QString& sPackWeight, const QString& sCatchWeight)
{
    // A date of blanks is no date given, as the call sends it.
    if (!vb::Trim(sProdDate).isEmpty() && !vb::IsDate(sProdDate)) {
        Show_Message(QStringLiteral("Specified Prodeuction Date invalid."), sProdDate, platform::vbCritical);
        return false;
    }
    if (!vb::Trim(sExpiryDate).isEmpty() && !vb::IsDate(sExpiryDate)) {
        Show_Message(QStringLiteral("Specified Expiry Date invalid."), sExpiryDate, platform::vbCritical);
        return false;
    }
    const QString c = QStringLiteral("C");
    QStringList values{Sql_Value(QString(), c), Sql_Value(sClient, c), Sql_Value(sItemNo, c),
                       Sql_Value(sGrade, c), Sql_Value(sLotNo, c), Sql_Value(sBatchNo, c),
                       Sql_Value(sExpiryDate, QStringLiteral("DATE")), Sql_Value(sProdDate, QStringLiteral("DATE"))};
    for (const QString* text : {&sSupplier, &sOwner, &sItemSize, &sItemColor, &sItemClass, &sCountryOrigin,
                                &sPPQpacking, &sPPQqty, &sCustomLot, &sUserDefined, &sPackHeight, &sPackWidth,
                                &sPackDepth, &sPackWeight, &sCatchWeight})
        values << Sql_Value(*text, c);
    values << Sql_Value(QStringLiteral("Y"), c);

    // A positive status is accepted with its message shown as information.
    framework::WaitCursor hourglass;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("validate_item_attributes ") + values.join(QStringLiteral(", ")));
    if (!rs || rs->Eof())
        return false;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    if (status.sqlstatus == 0)
        return true;
    framework::NormalCursor pointer;
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus > 0 ? platform::vbInformation : platform::vbCritical);
    return status.sqlstatus > 0;
}

} // namespace stock
