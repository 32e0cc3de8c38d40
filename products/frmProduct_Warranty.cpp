// The product's warranty (manufacturer, certificate, the initial and extended periods,
// key components, commission and department), which customer service reads too, and the
// customs duty of a dutiable product, saved with every save of the product record.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace controls;
using config::C;
using config::N;

namespace {

// The warranty's boxes and the columns they show.
constexpr std::pair<const char*, const char*> kWarrantyBoxes[] = {
    {"txtService", "service_warranty"},        {"txtParts", "parts_warranty"},
    {"txtKey", "key_warranty"},                {"txtServiceExt", "service_warranty_ext"},
    {"txtPartsExt", "parts_warranty_ext"},     {"txtKeyExt", "key_warranty_ext"},
    {"txtKeyComponent", "key_component"}};
// Kept apart from the boxes because a value here has to be found in a list and not just written as
// text. Both tables serve loading only; the save names its controls itself, so a new field must be
// added in both places.
constexpr std::pair<const char*, const char*> kWarrantyLists[] = {{"cboManufacturer", "manufacturer"},
                                                                  {"cboCertificate", "certificate_type"},
                                                                  {"cboCommission", "commission_type"},
                                                                  {"cboDepartment", "department"}};
// Used for loading. Save_Duty lists the same boxes again in the order of its call.
constexpr std::pair<const char*, const char*> kDutyBoxes[] = {
    {"txtContent", "content"}, {"txtPercentage", "percentage"}, {"txtDutyRate", "duty_rate"}};

} // namespace

// Fills the warranty controls from the stored attributes. Without an item, an answer or a row they
// keep what they show, so clearing them for another product is not done here.
void frmProduct::Load_Warranty_Attributes()
{
    if (vb::Trim(item()).isEmpty())
        return;
    auto rs = ExecuteSQL(config::callText(QStringLiteral("crm_product_attribute_get "), {C(client()), C(item())}));
    if (!rs)
        return;
    if (!rs->Eof()) {
        for (const auto& [name, column] : kWarrantyBoxes)
            setTextOf(name, rs->Text(QString::fromLatin1(column)));
        for (const auto& [name, column] : kWarrantyLists) {
            ComboBox* list = combo(name);
            // The selection is dropped first, so that a code missing from the list does not leave
            // the previous product's choice standing.
            list->setListIndex(-1);
            Find_In_List(vb::Trim(rs->Text(QString::fromLatin1(column))), list);
        }
        // Called directly to show the manufacturer's name for the code just selected; it has to
        // follow the loop that fills the list.
        cboManufacturer_Click();
    }
    rs->Close();
}

void frmProduct::cboManufacturer_Click()
{
    const QString code = combo("cboManufacturer")->Text();
    // The name is looked up among the client's suppliers. A blank code empties the name without a
    // lookup.
    setTextOf("txtManufacturer", vb::Trim(code).isEmpty() ? QString() : Get_Supplier_Name(client(), code));
}

void frmProduct::Save_Warranty_Attributes()
{
    // Turns the text of a period box into a number before it becomes an argument; used for the six
    // warranty periods.
    auto months = [this](const char* name) {
        QString text = textOf(name);
        return N(To_Double(text));
    };
    // The periods go as key, parts, service, first the initial and then the extended ones, while
    // the loading table starts with service. The arguments count by position, so the two orders
    // must not be mixed up.
    const QString call = config::callText(
        QStringLiteral("crm_product_attribute_update "),
        {C(client()), C(item()), C(combo("cboManufacturer")->Text()), C(combo("cboCertificate")->Text()),
         months("txtKey"), months("txtParts"), months("txtService"), months("txtKeyExt"), months("txtPartsExt"),
         months("txtServiceExt"), C(textOf("txtKeyComponent")), C(combo("cboCommission")->Text()),
         C(combo("cboDepartment")->Text()), C(g_oLogin->User_ID())});
    // The row that comes back is read here because its message is shown on success as well as on
    // refusal.
    auto rs = ExecuteSQL(call);
    if (!rs)
        return;
    // An empty result brings no box at all.
    if (!rs->Eof()) {
        // A refusal carries the error icon, so that it is not read as a confirmation.
        const bool refused = Text_To_Number(rs->Text(QStringLiteral("sqlstatus"))) != 0;
        platform::ui().msgBox(rs->Text(QStringLiteral("sqlmsg")),
                              refused ? platform::vbCritical : platform::vbInformation, g_sAppTitle);
    }
    rs->Close();
}

// Works like the loading of the warranty: one row is read by column name, and without a row the
// boxes stay as they are.
void frmProduct::Load_Duty()
{
    if (vb::Trim(item()).isEmpty())
        return;
    auto rs = ExecuteSQL(config::callText(QStringLiteral("product_dutiable_get "), {C(client()), C(item())}));
    if (!rs)
        return;
    if (!rs->Eof())
        for (const auto& [name, column] : kDutyBoxes)
            setTextOf(name, rs->Text(QString::fromLatin1(column)));
    rs->Close();
}

void frmProduct::Save_Duty()
{
    // The duty is stored under client and item, so without an item there is nothing to save and no
    // message is given.
    if (vb::Trim(item()).isEmpty())
        return;
    // The user comes first in this call, whereas the warranty's call has it last.
    Execute_Update(config::callText(QStringLiteral("product_dutiable_update "),
                                    {C(g_oLogin->User_ID()), C(client()), C(item()), N(textOf("txtContent")),
                                     N(textOf("txtPercentage")), N(textOf("txtDutyRate"))}),
                   true);
}
