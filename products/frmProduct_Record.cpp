// The product record on the product screen: a typed code resolved (a product's own code
// or one of its barcodes) and read into the header and the BASIC, GROUP and PRICE tabs,
// a new product started with its proposed pallet level, the record and its further
// fields saved, and the description in another language.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Pictures.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "products/PackingRules.h"

#include <QCoreApplication>
#include <cmath>

using namespace controls;
using config::C;
using config::N;

namespace {

// Reads one system setting as text, with empty text as the fallback.
QString configValue(const char* code)
{
    return Get_System_Config_Value(QString::fromLatin1(code), QString()).toString();
}

} // namespace

// Works in two reads: the first turns the typed code into a product code, the second fetches the
// record. True means a record is on the screen. False covers a failed read, a declined code and a
// new product alike; for the last of these m_bNewItem is set.
bool frmProduct::Load_Product()
{
    const QString clientCode = client();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        config::callText(QStringLiteral("get_product_barcode "), {C(clientCode), C(QString()), C(item())}));
    if (!rs)
        return false;
    if (rs->Eof()) {
        rs->Close();
        // No row means that the code is neither a product nor a barcode. Declining empties and
        // unlocks the item box for another try.
        if (platform::ui().msgBox(QStringLiteral("Add new item code?"), platform::vbYesNo, g_sAppTitle) != platform::vbYes) {
            cboItem_->Clear();
            cboItem_->setLocked(false);
            Set_Focus(cboItem_);
            return false;
        }
        Default_Pallet_Level();
        Set_Focus(txtProductName_);
        // Until cmdSave has stored the product, this flag makes tabPage_Click refuse the tabs that
        // need an existing record, such as NOTE or PICKFACE. The asterisk in the caption goes at
        // the same moment as the flag.
        m_bNewItem = true;
        lblItemCode_->setCaption(Translate(QStringLiteral("Product ID")) + u'*');
        return false;
    }
    const QString code = vb::Trim(rs->Text(QStringLiteral("item_no")));
    rs->Close();
    // A different code in the answer means that a barcode was typed. The box gets the product's
    // own code before the second read, which asks for item() afresh; otherwise the barcode would
    // be looked up as a product.
    if (code != vb::Trim(item())) {
        platform::ui().msgBox(QStringLiteral("Required code is a barcode of ") + code, platform::vbCritical, g_sAppTitle);
        cboItem_->setText(code);
    }
    vb::DoEvents();

    rs = ExecuteSQL(config::callText(QStringLiteral("get_product_info "), {C(clientCode), C(item())}));
    if (!rs)
        return false;
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    // The helpers below differ in how they fill a control: text copies the column as it is,
    // trimmed cuts the blanks around it, single goes through Combo_Show_Value, and flag sets a
    // check box. They all read the open record set, so none may be used after it is closed.
    auto value = [&rs](const char* column) { return vb::CStr(rs->Fields(QString::fromLatin1(column))); };
    auto text = [&](const char* control, const char* column) { setTextOf(control, value(column)); };
    auto trimmed = [&](const char* control, const char* column) { setTextOf(control, vb::Trim(value(column))); };
    auto single = [&](const char* control, const char* column) { Combo_Show_Value(combo(control), value(column)); };
    auto flag = [&](const char* control, const char* column) { setCheck(control, value(column)); };

    text("txtProductName", "Description");
    text("txtReorder", "reorder_level");
    text("txtMaxStock", "max_stock");
    text("txtPalletCfg", "pallet_config");
    text("txtTolerance", "Tolerance");
    text("txtSample", "sample_size");
    text("txtPickTolerance", "pick_tolerance");
    text("txtQuarantineDay", "quarantine_day");
    single("cboAlternate", "alternate_code");
    single("cboSubstitute", "Substitute");
    text("txtNumSerial", "num_serial");
    text("txtPreAlert", "expiry_prealert");
    text("txtShelfLife", "shelf_life");
    flag("chkZone", "Auto_Zoning");
    text("txtStackFactor", "stack_factor");
    text("txtNestingFactor", "nesting_factor");
    text("txtNetWeight", "net_weight");
    text("cboHScode", "hs_code");
    text("cboHSCodeRegion", "hs_code_region");
    text("mskDegreeFr", "degree_fr");
    text("mskDegreeTo", "degree_to");
    flag("chkDualUOM", "Dual_Uom");
    flag("chkBatch", "Batch_No");
    flag("chkLot", "Lot_No");
    flag("chkExpiry", "expiry_dt");
    flag("chkProd", "production_dt");
    flag("chkSize", "Item_Size");
    flag("chkColor", "Item_Color");
    flag("chkClass", "Item_Class");
    flag("chkWeight", "weight_required");
    flag("chkDimensions", "Dimensions");
    flag("chkSupplier", "Supplier");
    flag("chkAmbiance", "strict_ambiance_flag");
    const QString serial = value("Serial_No");
    // The tabs count from 1: R picks the second, T the third, and any other value, a blank
    // included, the first. The serial count is already in its box by now, so a click handler that
    // runs on this selection finds the stored number and not the previous one.
    tabSerial_->setSelectedItem(tabSerial_->Tabs().Item(serial == u"R" ? 2 : serial == u"T" ? 3 : 1));
    flag("chkOwner", "Owner");
    // Remembers how the box stood in the record. chkOwner_UserClick warns about owned stock only
    // when the product came in with the box ticked.
    m_bOwnerClearAtLoad = check("chkOwner")->Value() != 1;
    flag("chkCountryOrigin", "country_origin");
    flag("chkNonStandardPack", "nonstandard_pack");
    Combo_Show_Value(combo("cboBillingGrp"), vb::Trim(value("billing_group")));
    Combo_Show_Value(combo("cboGrade"), vb::Trim(value("default_grade")));
    Combo_Show_Value(combo("cboStatus"), vb::Trim(value("Status")));
    trimmed("cboBrand", "Brand");
    trimmed("cboProdGrp", "product_group");
    trimmed("cboCategory", "Category");
    trimmed("cboSubCategory", "sub_category");
    // Boxes and columns are numbered alike, cboSubCategory1 with sub_category_1 and so on to 5.
    // The pointers from constData() are good only until the end of this statement, so they must
    // not be kept.
    for (int i = 1; i <= 5; ++i)
        setTextOf(QStringLiteral("cboSubCategory%1").arg(i).toLatin1().constData(),
                  vb::Trim(value(QStringLiteral("sub_category_%1").arg(i).toLatin1().constData())));
    flag("chkBonded", "Bonded_Flag");
    // The density sequence as a whole number, added to the list when it is not there.
    {
        auto* sequence = combo("cboPickSeq");
        // Rounded down, so 12.7 is looked up as 12. A number missing from the list is added and
        // then selected through NewIndex; for one that is found, the search itself is left to
        // select it.
        const QString whole = products::numberText(std::floor(products::toDouble(value("Pick_Seq"))));
        if (Find_List_Index(whole, sequence, true) < 0) {
            sequence->AddItem(whole);
            sequence->setListIndex(sequence->NewIndex());
        }
    }
    text("cboCurrency", "Currency");
    text("txtFOB", "fob_price");
    text("txtStd", "landed_price");
    text("txtOther", "ex_work_price");
    text("txtRetail", "retail_price");
    text("txtDealer", "dealer_price");
    text("txtExport", "export_price");
    single("cboImageFile", "image_filename");
    flag("chkDGflag", "dg_flag");
    text("txtUNcode", "un_code");
    text("txtHazChemCode", "hazchem_code");
    single("cboProductClass", "product_class");
    // A record without a class is shown as SETCODE. The next save sends that class, and
    // tabPage_Click lets it into the BOM tab.
    if (vb::Trim(combo("cboProductClass")->Text()).isEmpty())
        Combo_Show_Value(combo("cboProductClass"), QStringLiteral("SETCODE"));
    text("mskHumidity", "humidity");
    text("txtShipPacking", "ship_packing");
    text("txtItemVersion", "item_version");
    flag("chkCatchWeight", "catch_weight_flag");
    text("cboIMOclass", "imo_class");
    // Runs once the class is in its box, and before the record's own label file further down,
    // which has the last word on the picture.
    Show_IMO_Label();
    text("cboABCclass", "abc_classification");
    text("cboABCvalue", "abc_value");
    text("txtCycleCount", "cycle_count_frequency");

    // The count dates: the last count and the one a year's share of counts later.
    const QString frequency = textOf("txtCycleCount");
    // Without a positive frequency neither date is worked out.
    if (products::toDouble(frequency) > 0) {
        const QVariant last = rs->Fields(QStringLiteral("last_cycle_count"));
        setTextOf("lblLastCycleCount", vb::Format(last, g_sDateFormat));
        // This is a second conversion of the same text, by another function than the test above.
        // Should it give 0, one count a year is assumed, which keeps the division below from
        // failing.
        double counts = Text_To_Number(frequency);
        if (counts == 0)
            counts = 1;
        const QDateTime lastDate = vb::CDate(last);
        // Date serials count in days, so 365 divided by the frequency is the gap between counts: 4
        // a year gives 91.25 days, 12 about 30.4. Without a valid last count there is nothing to
        // add to, and no next date is written.
        if (lastDate.isValid())
            setTextOf("lblNextCycleCount",
                      vb::Format(vb::SerialToDate(vb::DateToSerial(lastDate) + 365.0 / counts), g_sDateFormat));
    }

    // The boxes that hang on the serial tab and the expiry tick are opened or closed from the
    // loaded values, without relying on the click handlers. The selected tab may be null and is
    // tested first.
    Set_Control_Enabled(box("txtNumSerial"), tabSerial_->SelectedItem() && tabSerial_->SelectedItem()->Key() != u"N", 0);
    const bool expiry = check("chkExpiry")->Value() == 1;
    Set_Control_Enabled(box("txtPreAlert"), expiry, 0);
    Set_Control_Enabled(box("txtShelfLife"), expiry, 0);

    // The label picture: a file named by the record replaces the class's picture.
    if (const QString labelFile = value("imo_label_file"); !vb::Trim(labelFile).isEmpty()) {
        auto* label = findControl(this, QStringLiteral("imgIMOLabel"));
        // The tag keeps the path of the picture on show.
        controls::setTag(label, labelFile);
        Load_Image_From_Path(label, labelFile);
    }
    text("txtGS1ItemNo", "gs1_item_no");
    trimmed("cboPreserveID", "preserve_id");
    text("txtPreserveNo", "preserve_no");
    // Only the words that Init_Product_Fields put into the list can be matched here.
    Find_In_List(vb::Trim(value("preserve_period")), combo("cboPreservePeriod"));
    text("lblCreatedBy", "create_by");
    setTextOf("lblCreatedDate", vb::Format(rs->Fields(QStringLiteral("create_date")), g_sDateFormat));
    text("lblModifiedDate", "Last_Update");
    text("lblModifiedBy", "maker");
    rs->Close();
    Show_Product_Image(findControl(this, QStringLiteral("imgPhoto")), clientCode, item());
    return true;
}

// Proposes the first packing level of a new product. Nothing happens when the grid already has a
// level below its heading or when the default pallet is switched off. The values only go into the
// entry boxes; no row is added here.
void frmProduct::Default_Pallet_Level()
{
    if (grdUOM_->Rows() > 1 || !m_bDefaultPallet)
        return;
    auto* packing = combo("cboPacking");
    // PALLET is added when the packing list lacks it, and then searched for again so that it
    // becomes the chosen entry.
    if (Find_List_Index(QStringLiteral("PALLET"), packing, true) < 0) {
        packing->AddItem(QStringLiteral("PALLET"));
        Find_In_List(QStringLiteral("PALLET"), packing);
    }
    setTextOf("txtQty", configValue("PALLET QTY"));
    Find_In_List(configValue("PALLET UOM"), combo("cboUnit"));
    setTextOf("txtWidth", configValue("PALLET WIDTH"));
    setTextOf("txtDepth", configValue("PALLET DEPTH"));
    setTextOf("txtHeight", configValue("PALLET HEIGHT"));
    setTextOf("txtWeight", configValue("PALLET WEIGHT"));
    // Each side is divided by 1000 before multiplying, as from millimetres to cubic metres: 1200
    // by 1000 by 1500 gives 1.2 x 1 x 1.5 = 1.8. The sides are read back from the boxes, so those
    // must be filled first.
    const double volume = products::toDouble(textOf("txtWidth")) / 1000 * (products::toDouble(textOf("txtDepth")) / 1000)
        * (products::toDouble(textOf("txtHeight")) / 1000);
    setTextOf("txtVolume", products::numberText(volume));
}

// Builds the arguments of product_master_update from the controls. They go by position alone, so a
// field may be added, dropped or moved only together with the procedure's parameters.
QStringList frmProduct::ProductMasterRecord() const
{
    // c quotes a box as text, n sends it as a number, yn sends a check box as its flag. The choice
    // must fit the parameter: txtPickTolerance, for one, goes as text although txtTolerance goes
    // as a number.
    auto c = [this](const char* name) { return C(textOf(name)); };
    auto n = [this](const char* name) { return N(textOf(name)); };
    auto yn = [this](const char* name) { return C(checkYN(name)); };
    // May be null when no tab is selected; an empty key is sent then.
    const Tab* serial = tabSerial_->SelectedItem();
    return {
        C(g_oLogin->User_ID()), C(client()), C(item()), c("cboProductClass"), c("txtProductName"), c("txtPalletCfg"),
        c("cboBrand"), c("cboProdGrp"), c("cboCategory"), c("cboSubCategory"), c("cboSubCategory1"),
        c("cboSubCategory2"), c("cboSubCategory3"), c("cboSubCategory4"), c("cboSubCategory5"), n("txtTolerance"),
        n("txtReorder"), n("txtMaxStock"), n("txtSample"), n("txtPreAlert"), n("txtNumSerial"), n("txtShelfLife"),
        yn("chkZone"), n("txtStackFactor"), yn("chkDualUOM"), yn("chkBonded"), yn("chkBatch"), yn("chkLot"),
        yn("chkExpiry"), yn("chkProd"), yn("chkSize"), yn("chkColor"), yn("chkClass"), yn("chkWeight"),
        yn("chkDimensions"), C(serial ? serial->Key() : QString()), yn("chkSupplier"), yn("chkOwner"),
        yn("chkCountryOrigin"), yn("chkNonStandardPack"), c("cboAlternate"), c("cboSubstitute"), c("cboBillingGrp"),
        c("cboGrade"), c("cboPickSeq"), c("cboStatus"), c("cboCurrency"), n("txtFOB"), n("txtStd"), n("txtOther"),
        n("txtRetail"), n("txtDealer"), n("txtExport"), c("cboABCclass"), c("cboABCvalue"), n("txtCycleCount"),
        c("cboImageFile"), yn("chkDGflag"), c("txtUNcode"), c("txtHazChemCode"), c("cboIMOclass"),
        c("txtPickTolerance"), n("txtQuarantineDay"), N(products::toDouble(textOf("txtNestingFactor"))),
    };
}

// Stores the main record and tells whether ProductDataUpdate may go on with the steps that build
// on it.
bool frmProduct::Save_Product_Master()
{
    const QStringList args = ProductMasterRecord();
    StatusRow status;
    bool answered = false;
    {
        // The block ends the hourglass before the message below is shown, so the user does not
        // answer a dialog under a wait cursor.
        framework::WaitCursor hourglass;
        answered = config::runForStatus(config::callText(QStringLiteral("product_master_update "), args), &status);
    }
    if (!answered)
        return false;
    // The server's message appears on success too. Only a negative status is a refusal: -1 stops
    // the save, while 0 or 1 lets it go on.
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    return status.sqlstatus >= 0;
}

// Sends the fields that product_master_update does not take. It runs after the main record is
// accepted and returns nothing, so a refusal here is shown but does not stop the rest of the save.
void frmProduct::Save_Product_Master_Extra()
{
    const QStringList args = {
        C(client()), C(item()), C(textOf("cboHScode")), C(textOf("cboHSCodeRegion")), N(textOf("txtNetWeight")),
        N(textOf("mskDegreeFr")), N(textOf("mskDegreeTo")), C(g_oLogin->User_ID()), C(textOf("mskHumidity")),
        C(textOf("txtShipPacking")), C(textOf("txtItemVersion")), C(checkYN("chkCatchWeight")),
        C(checkYN("chkAmbiance")), C(textOf("txtGS1ItemNo")), C(textOf("cboPreserveID")), N(textOf("txtPreserveNo")),
        C(textOf("cboPreservePeriod")),
    };
    StatusRow status;
    if (!config::runForStatus(config::callText(QStringLiteral("product_master_update3 "), args), &status))
        return;
    // Stricter than the main update: a positive status is reported as well, and success passes
    // without a message.
    if (status.sqlstatus != 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
}

// The language is passed by reference: a blank one is replaced by the session's language, and the
// caller sees the change.
void frmProduct::Load_Alternate_Description(QString& language)
{
    if (vb::Trim(item()).isEmpty())
        return;
    if (vb::Trim(language).isEmpty()) {
        language = g_sLanguage;
        auto* languages = combo("cboLanguage");
        // The search is told not to select, so the index is set by hand to bring the list in line
        // with the language used.
        languages->setListIndex(Find_List_Index(language, languages, false));
    }
    bool found = false;
    const QString description = framework::firstText(
        config::callText(QStringLiteral("get_ml_description "), {C(client()), C(item()), C(language)}),
        QStringLiteral("Description"), &found);
    // With no description in this language the box is emptied; the text of the language shown
    // before would otherwise pass for this one.
    setTextOf("txtAlternateDescr", found ? description : QString());
}

void frmProduct::Save_Alternate_Description(QString& language)
{
    // A blank description is never sent, so emptying the box does not remove the one that is
    // stored.
    if (vb::Trim(item()).isEmpty() || vb::Trim(textOf("txtAlternateDescr")).isEmpty())
        return;
    if (vb::Trim(language).isEmpty())
        language = g_sLanguage;
    long failure = 0;
    // Only a failure with the ODBC error number is put down to the characters typed; for other
    // failures no message is added here.
    if (!Execute_Command(config::callText(QStringLiteral("update_ml_description "),
                                          {C(client()), C(item()), C(language), C(textOf("txtAlternateDescr")),
                                           C(g_oLogin->User_ID())}),
                         &failure)
        && failure == platform::kErrOdbcCallFailed)
        platform::ui().msgBox(QStringLiteral("Illegal character such as ' , . / \\ * being input in field. Data not updated."),
                              platform::vbCritical, g_sAppTitle);
}

void frmProduct::cboLanguage_Click()
{
    // A local copy, because the called method may write the default language into it.
    QString language = combo("cboLanguage")->Text();
    Load_Alternate_Description(language);
}

void frmProduct::cmdSaveAltDescr_Click()
{
    // A read-only instance changes nothing.
    if (!canChange())
        return;
    // The text in the box is used, so a language left blank falls back to the session's own inside
    // the save.
    QString language = combo("cboLanguage")->Text();
    Save_Alternate_Description(language);
}
