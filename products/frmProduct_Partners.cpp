// The OWNER and SUPPLIER tabs: the customers or suppliers that know the product under a
// code of their own, saved and deleted one partner at a time; and the warning when the
// product's Stock Owner box is cleared.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QApplication>

using namespace controls;
using config::C;
using config::N;

namespace {

bool partnerTab(const QString& key)
{
    return key == u"OWNER" || key == u"SUPPLIER";
}

} // namespace

void frmProduct::Load_Partner_Codes()
{
    // The grid's layout is the tab's own ("PRODUCTOWNER", "PRODUCTSUPPLIER"): a product
    // loaded on another tab has none to ask for.
    if (!partnerTab(m_sTabKey))
        return;
    FlexGrid* partners = grid("grdStockOwner");
    Set_Product_Grid_Titles(*partners);
    m_nPartnerRow = 0;
    if (vb::Trim(item()).isEmpty())
        return;
    const QString head = m_sTabKey == u"OWNER" ? QStringLiteral("exec get_customer_product ")
                                               : QStringLiteral("supplier_item_get ");
    Load_Grid(*partners, config::callText(head, {C(client()), C(QString()), C(item()), C(QStringLiteral("PRODUCT") + m_sTabKey)}));
}

void frmProduct::grdStockOwner_Click()
{
    FlexGrid* partners = grid("grdStockOwner");
    if (partners->Rows() < 2)
        return;
    m_nPartnerRow = int(Grid_Select_Row(m_nPartnerRow, *partners));
    const int row = partners->Row();
    auto cell = [partners, row](int col) { return partners->TextMatrix(row, col); };
    setTextOf("cboCodeOwner", cell(0));
    setTextOf("txtCodeOwner", cell(1));
    setTextOf("txtxRef", cell(2));
    setTextOf("txtXRefDescr", cell(3));
    setTextOf("cboRefCurrency", cell(4));
    setTextOf("txtUnitPrice", cell(5));
    if (m_sTabKey == u"SUPPLIER")
        setTextOf("txtLeadTime", cell(6));
}

void frmProduct::Save_Partner_Code()
{
    if (!partnerTab(m_sTabKey)) {
        Show_Message(QStringLiteral("Invalid Option."), QString(), platform::vbCritical);
        return;
    }
    QString price = textOf("txtUnitPrice");
    QString leadTime = textOf("txtLeadTime");
    const QString call = config::callText(
        m_sTabKey == u"OWNER" ? QStringLiteral("upd_customer_product ") : QStringLiteral("supplier_item_xref_update "),
        {C(client()), C(combo("cboCodeOwner")->Text()), C(item()), C(textOf("txtxRef")), C(textOf("txtXRefDescr")),
         C(combo("cboRefCurrency")->Text()), N(To_Double(price)), N(To_Double(leadTime)), C(g_oLogin->User_ID())});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool stored = Execute_Update(call, true);
    QApplication::restoreOverrideCursor();
    // A refused entry stays for the user to correct.
    if (!stored)
        return;
    Clear_Partner_Fields();
    Load_Partner_Codes();
}

void frmProduct::Delete_Partner_Code()
{
    if (!partnerTab(m_sTabKey)) {
        platform::ui().msgBox(QStringLiteral("Invalid Option."), platform::vbCritical, g_sAppTitle);
        return;
    }
    const QString call = config::callText(
        m_sTabKey == u"OWNER" ? QStringLiteral("delete_customer_product ") : QStringLiteral("supplier_item_xref_delete "),
        {C(client()), C(combo("cboCodeOwner")->Text()), C(item()), C(textOf("txtxRef")), C(g_oLogin->User_ID())});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Execute_Update(call, true);
    QApplication::restoreOverrideCursor();
    Clear_Partner_Fields();
    Load_Partner_Codes();
}

void frmProduct::cboCodeOwner_DropDown()
{
    ComboBox* partner = combo("cboCodeOwner");
    QWidget* name = box("txtCodeOwner");
    if (m_sTabKey == u"OWNER")
        Customer_Help(partner, client(), partner->Text(), QStringLiteral("CODE"), name);
    else if (m_sTabKey == u"SUPPLIER")
        Supplier_Help(partner, client(), partner->Text(), QStringLiteral("APPROVED"), name);
    config::closeListAfterLookup(partner);
}

// With the client's customer-owner setting on, a partner's blank code and description
// take the product's alternate code and description.
void frmProduct::cboCodeOwner_LostFocus()
{
    if (vb::Trim(combo("cboCodeOwner")->Text()).isEmpty() || !m_bCustomerOwner)
        return;
    if (vb::Trim(textOf("txtxRef")).isEmpty())
        setTextOf("txtxRef", combo("cboAlternate")->Text());
    if (vb::Trim(textOf("txtXRefDescr")).isEmpty())
        setTextOf("txtXRefDescr", txtProductName_->Text());
}

// Clearing the box of a product that was loaded with it ticked leaves its stock owned.
void frmProduct::chkOwner_UserClick()
{
    if (check("chkOwner")->Value() == 1 || m_bOwnerClearAtLoad || vb::Trim(item()).isEmpty())
        return;
    Show_Message(QStringLiteral("Be sure to run REMOVE STOCK OWNER function to clear existing stock of ownership else "
                                "there may be problem allocation picks."),
                 QString(), platform::vbInformation);
}
