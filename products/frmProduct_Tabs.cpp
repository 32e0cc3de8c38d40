// The product screen's tab strip: which tab may be shown when, what showing it loads and
// makes visible; the dispatch of Clear, Save and Delete by the tab in front; and the
// save and the deletion of the product as a whole.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

using namespace controls;
using config::C;

namespace {

// This user passes two checks of tabPage_Click, the one for a missing client or item and the one
// for missing storage zones. The checks on new items and on the product class still apply.
const QString kSupportUser = QStringLiteral("TORVEKA1");

// The frame each tab key shows.
const std::pair<const char*, const char*> kTabFrames[] = {
    {"BASIC", "fraBasic"},          {"UOM", "fraUOM"},         {"GROUP", "fraGrouping"},   {"NOTE", "fraNote"},
    {"BARCODE", "fraBarcode"},      {"PRICE", "fraInventory"}, {"PICKFACE", "fraPickLocation"},
    {"OWNER", "fraStockOwner"},     {"SUPPLIER", "fraStockOwner"}, {"UDF", "fraUDF"},    {"BOM", "fraBom"},
    {"WARRANTY", "fraWarranty"},
};

// The tabs whose Save and Delete work on the product as a whole.
bool isProductTab(const QString& key)
{
    // These tabs show parts of one record, so saving on any of them stores all four. cmdClear
    // makes its own, narrower choice.
    return key == u"BASIC" || key == u"PRICE" || key == u"UOM" || key == u"GROUP";
}

} // namespace

// ---- selecting tabs ---------------------------------------------------------------------

// Selects the tab, running its click also when it is the one selected already. False
// when the strip has no such tab.
bool frmProduct::selectTabByKey(const QString& key)
{
    Tab* tab = tabPage_->Tabs().Item(key);
    if (!tab)
        return false;
    // Selecting the tab that is already in front brings no click, so the handler is called
    // directly; its loading and checks would be skipped otherwise.
    if (tab->Selected())
        tabPage_Click();
    else
        tabPage_->setSelectedItem(tab);
    return true;
}

void frmProduct::selectFirstTab()
{
    // Tabs count from 1. Going by the key through selectTabByKey runs the click even when the
    // first tab is in front already.
    if (Tab* first = tabPage_->Tabs().Item(1))
        selectTabByKey(first->Key());
}

// ---- the tab click -----------------------------------------------------------------------

void frmProduct::tabPage_Click()
{
    Tab* selected = tabPage_->SelectedItem();
    // Set before the checks, since the loaders, Clear, Save and Delete all go by it. A refusal
    // therefore has to select another tab, whose own click sets it right again.
    m_sTabKey = selected ? selected->Key().toUpper() : QString();
    const QString clientCode = vb::Trim(client());
    const QString itemCode = vb::Trim(item());
    const bool support = g_oLogin->User_ID() == kSupportUser;
    // Another name for m_sTabKey and not a copy. Once selectTabByKey has run a nested click, it
    // names the tab gone back to, so nothing after such a call may still take it for the clicked
    // one.
    const QString& key = m_sTabKey;

    bool refused = false;
    // BASIC is exempt because the client and the item are entered there.
    if (!support && key != u"BASIC" && (clientCode.isEmpty() || itemCode.isEmpty())) {
        Show_Message(QStringLiteral("Please specify Client and Item No."), QString(), platform::vbCritical);
        refused = true;
    }
    // A new item may use BASIC, UOM and GROUP, which its first save needs. BOM is judged by the
    // product class instead, and the remaining tabs wait until the item is stored.
    if (key != u"BASIC" && key != u"UOM" && key != u"GROUP") {
        if (key == u"BOM") {
            // The class must occur within this text, whatever its case, so both Setcode and
            // Sub-module pass.
            if (!QStringLiteral("SETCODE SUB-MODULE").contains(combo("cboProductClass")->Text(), Qt::CaseInsensitive)) {
                Show_Message(QStringLiteral("Only Setcode and Sub-module is enabled for Bill of Materials maintenance."),
                             QString(), platform::vbCritical);
                refused = true;
            }
        } else if (m_bNewItem) {
            Show_Message(QStringLiteral("Please save new item code first"), QString(), platform::vbCritical);
            refused = true;
        }
    }
    if (refused) {
        // Back to the tab shown before (the first when it is gone); never to the refused
        // tab itself, whose click would only be refused again.
        Tab* back = tabPage_->Tabs().Item(m_sPrevTabKey);
        // Example: NOTE is clicked from BASIC while no item is given. The message appears, BASIC
        // is selected again, and its nested click puts BASIC back into m_sTabKey before this one
        // returns.
        if (!back)
            back = tabPage_->Tabs().Item(1);
        if (back && back->Key().toUpper() != key)
            selectTabByKey(back->Key());
        return;
    }

    // The screen is closed to input while the tab loads. Each way out from here on must open it
    // again.
    setEnabled(false);
    // A read-only instance never offers Delete.
    Set_Tool_Button(mainWindowChild(QStringLiteral("cmdDelete")), canChange() && key != u"PRICE" && key != u"UDF");

    // A single row is only the heading, so no zone is assigned yet. The way back goes to the first
    // tab, and the message comes once that tab is in front.
    if (key == u"UOM" && !support && grdZones_->Rows() <= 1) {
        if (Tab* first = tabPage_->Tabs().Item(1); first && first->Key().toUpper() != key)
            selectTabByKey(first->Key());
        Show_Message(QStringLiteral("Please specify storage zones."), QString(), platform::vbCritical);
        setEnabled(true);
        return;
    }
    // The data is loaded before the frame is shown, so the user does not see the previous
    // contents.
    runTabWork();
    layoutForTab();
    // Set only after the tab has passed all checks, which is why a refused tab is never the one
    // gone back to.
    m_sPrevTabKey = m_sTabKey;
    setEnabled(true);
    vb::DoEvents();
}

// Loads what the tab in front needs. BASIC, UOM, GROUP, NOTE and PRICE have no branch, as nothing
// is fetched for them at this point.
void frmProduct::runTabWork()
{
    const QString& key = m_sTabKey;
    if (key == u"BARCODE") {
        Clear_Barcode_Fields();
        auto* dataType = ctl<Label>(this, QStringLiteral("lblDataType"));
        dataType->setCaption(QString());
        dataType->setTag(QString());
        setTextOf("txtDataString", QString());
        Load_Product_UOM_Combo(combo("cboPackUom"), client(), item());
    } else if (key == u"PICKFACE") {
        combo("cboLocation")->Clear();
        Load_Client_Warehouse_Combo(combo("cboWarehouse"), client(), item());
        Load_Pickfaces();
    } else if (key == u"OWNER" || key == u"SUPPLIER") {
        const bool owner = key == u"OWNER";
        // OWNER and SUPPLIER share one frame and one grid. Rows and captions of the other tab have
        // to be replaced before the codes are loaded.
        Clear_Partner_Grid();
        ctl<Frame>(this, QStringLiteral("fraStockOwner"))
            ->setCaption(Translate(owner ? QStringLiteral("Customer SKU / Stock Owner") : QStringLiteral("Supplier SKU")));
        ctl<Label>(this, QStringLiteral("lblCustomer"), 0)
            ->setCaption(Translate(owner ? QStringLiteral("Customer") : QStringLiteral("Supplier")));
        ctl<Label>(this, QStringLiteral("lblCustomer"), 2)
            ->setCaption(Translate(owner ? QStringLiteral("Customer Parts Number") : QStringLiteral("Supplier Parts Number")));
        ctl<Label>(this, QStringLiteral("lblLeadTime"))->setVisible(!owner);
        box("txtLeadTime")->setVisible(!owner);
        // Save_Partner_Code sends the lead time on both tabs. Emptying the hidden box keeps a
        // supplier's figure from going out with a customer's code.
        if (owner)
            setTextOf("txtLeadTime", QString());
        Load_Partner_Codes();
    } else if (key == u"UDF") {
        Load_UDF_Attributes();
    } else if (key == u"BOM") {
        Load_BOM();
    } else if (key == u"WARRANTY") {
        // The lists are filled first and the stored attributes read last, so that the lists are in
        // place when the values arrive.
        Load_Supplier_Combo(combo("cboManufacturer"), client(), true);
        Load_Department_Combo(combo("cboDepartment"));
        Load_Parameter_Combo(combo("cboCommission"), QStringLiteral("COMMISSION_TYPE"), true);
        Load_Parameter_Combo(combo("cboCertificate"), QStringLiteral("CERTIFICATE_TYPE"), true);
        Load_Warranty_Attributes();
    }
}

void frmProduct::layoutForTab()
{
    const bool basic = m_sTabKey == u"BASIC";
    // The product header can be changed on BASIC only; elsewhere it stays fixed, so what is loaded
    // below keeps belonging to the product named above.
    ctl<Frame>(this, QStringLiteral("fraProduct"))->setEnabled(basic);
    for (const char* name : {"cboItem", "cboStatus", "txtProductName", "cboProductClass", "cboGrade"})
        Set_Control_Enabled(findControl(this, QString::fromLatin1(name)), basic, 1);
    cboItem_->setLocked(!basic);
    // Turns the key into the name of its frame. A key outside the table gives an empty name, and
    // then no frame is shown.
    const QString shown = [this] {
        for (const auto& [key, frame] : kTabFrames)
            if (m_sTabKey == QLatin1String(key))
                return QString::fromLatin1(frame);
        return QString();
    }();
    for (const auto& [key, frame] : kTabFrames) {
        const QString name = QString::fromLatin1(frame);
        // Compares frame names and not keys, because fraStockOwner is in the table twice. By key,
        // OWNER would show it and the SUPPLIER entry would hide it again.
        findControl(this, name)->setVisible(name == shown);
    }
    ctl<CommandButton>(this, QStringLiteral("cmdUOMSetupHelp"))->setVisible(m_sTabKey == u"UOM");
}

// ---- the dispatch ------------------------------------------------------------------------

void frmProduct::cmdClear()
{
    const QString& key = m_sTabKey;
    if (key == u"BASIC" || key == u"PRICE") {
        Clear_Product_Screen();
        // The cleared screen has no packing changes left, so the next save does not ask about the
        // transaction history.
        m_bUomChanged = false;
    } else if (key == u"BARCODE") {
        Clear_Barcode_Fields();
        auto* dataType = ctl<Label>(this, QStringLiteral("lblDataType"));
        dataType->setCaption(QString());
        dataType->setTag(QString());
        setTextOf("txtDataString", QString());
    } else if (key == u"PICKFACE") {
        Clear_Pickface_Fields();
    } else if (key == u"OWNER" || key == u"SUPPLIER") {
        Clear_Partner_Fields();
    } else if (key == u"UDF") {
        auto* value = combo("cboUDFvalue");
        value->Clear();
        // The data type goes with the value; a NUMERIC left here would turn the next blank entry
        // into 0.
        value->setTag(QString());
        clearTexts({"txtUDFcode", "txtUDFDescr"});
    } else if (key == u"BOM") {
        Clear_BOM_Fields();
    } else if (key == u"WARRANTY") {
        Clear_Warranty_Fields();
    }
}

void frmProduct::cmdSave()
{
    // A read-only instance saves nothing, whichever key pressed Save.
    if (!canChange())
        return;
    const QString& key = m_sTabKey;
    if (isProductTab(key)) {
        if (ProductDataUpdate()) {
            // Asked only when packing levels were changed and every zone and level was stored, so
            // that history is not corrected from figures the server refused. The second button,
            // No, is the default.
            if (m_bUomChanged && !m_bLaterStepFailed
                && platform::ui().msgBox(Translate(QStringLiteral("Update transactions history's UOM dimensions and weight?")),
                                         platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle)
                       == platform::vbYes)
                ExecuteSQL(config::callText(QStringLiteral("product_uom_transactions_correction "),
                                            {C(g_oLogin->User_ID()), C(client()), C(item())}),
                           true);
            // From here on the product exists, so the remaining tabs open for it and the asterisk
            // of a new item goes.
            m_bNewItem = false;
            lblItemCode_->setCaption(Translate(QStringLiteral("Product ID")));
            Save_Duty();
            // Comes last, after the duty is saved too, so that it follows everything this save has
            // written.
            cmdGet();
        }
    } else if (key == u"NOTE") {
        Save_String_Data();
    } else if (key == u"BARCODE") {
        Save_Barcode();
    } else if (key == u"PICKFACE") {
        Save_Pickface();
    } else if (key == u"OWNER" || key == u"SUPPLIER") {
        Save_Partner_Code();
    } else if (key == u"UDF") {
        Save_UDF_Attribute(combo("cboUDFvalue")->Text());
    } else if (key == u"BOM") {
        Save_BOM_Line();
    } else if (key == u"WARRANTY") {
        Save_Warranty_Attributes();
    }
    vb::DoEvents();
}

// NOTE, UDF and WARRANTY have no branch, so Delete does nothing there. An attribute is removed by
// saving it with a blank value.
void frmProduct::cmdDelete()
{
    if (!canChange())
        return;
    const QString& key = m_sTabKey;
    if (isProductTab(key))
        Delete_Product();
    else if (key == u"BARCODE")
        Delete_Barcode();
    else if (key == u"PICKFACE")
        Delete_Pickface();
    else if (key == u"OWNER" || key == u"SUPPLIER")
        Delete_Partner_Code();
    else if (key == u"BOM")
        Delete_BOM_Line();
}

// ---- the product as a whole ------------------------------------------------------------

bool frmProduct::ProductDataUpdate()
{
    m_bLaterStepFailed = false;
    // The tag is the code last loaded or saved. If it is A100 and the box now says A200, the save
    // would create A200 from A100, so the user is asked first. Any answer but Yes puts A100 back
    // and ends the save.
    const QString loaded = cboItem_->Tag();
    if (!vb::Trim(loaded).isEmpty() && loaded != item()) {
        const int answer = platform::ui().msgBox(Translate(QStringLiteral("Create Item Code from Item")) + u' ' + loaded
                                                     + u'?',
                                                 platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle);
        if (answer != platform::vbYes) {
            cboItem_->setText(loaded);
            return false;
        }
    }
    if (grdZones_->Rows() <= 1) {
        Show_Message(QStringLiteral("Please specify assigned Storage Zone."), QString(), platform::vbCritical);
        return false;
    }
    // With m_bUomAuto set, a product may be saved without a packing level of its own.
    if (!m_bUomAuto && grdUOM_->Rows() <= 1) {
        Show_Message(QStringLiteral("Please define UOM hierarchy."),
                     QStringLiteral("Item cannot be processed without UOM.").toUpper(), platform::vbCritical);
        return false;
    }
    if (!Save_Product_Master())
        return false;
    // Moved on only once the record is accepted: after a refusal the question about creating one
    // item from another comes up again, after a success it does not.
    cboItem_->setTag(item());
    QString language = combo("cboLanguage")->Text();
    Save_Alternate_Description(language);
    Save_Product_Master_Extra();
    // Zones and levels are each tried, even when the first fails, so one save stores as much as it
    // can. An empty level grid counts as stored.
    const bool zonesStored = Save_Product_Zones();
    const bool levelsStored = grdUOM_->Rows() > 1 ? Save_UOM_Hierarchy() : true;
    // The record is stored whatever follows; what did not follow is said once more.
    if (!zonesStored || !levelsStored) {
        m_bLaterStepFailed = true;
        Show_Message(QStringLiteral("The product record is saved, but not all of its storage zones and packing levels."),
                     QStringLiteral("Please correct them and save again."), platform::vbExclamation);
    }
    return true;
}

void frmProduct::Delete_Product()
{
    if (platform::ui().msgBox(QStringLiteral("Confirm Deletion of Item Code?"), platform::vbYesNo | platform::vbExclamation,
                              g_sAppTitle)
        != platform::vbYes)
        return;
    // The screen is cleared only after the server has accepted the deletion; a refused product
    // stays in view.
    if (runAccepted(config::callText(QStringLiteral("delete_product "), {C(client()), C(item()), C(g_oLogin->User_ID())})))
        cmdClear();
}

// Runs a command whose success needs no message. A negative status shows the server's text and
// gives false; a call without an answer gives false with no message from here.
bool frmProduct::runAccepted(const QString& call)
{
    StatusRow status;
    if (!config::runForStatus(call, &status))
        return false;
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return false;
    }
    return true;
}
