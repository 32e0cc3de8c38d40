// The product's notes (one per note type) and its user-defined attributes, the rules of
// the serial-number and expiry flags, and the field set-up the screen's load runs once.

#include "products/frmProduct.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Checks.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <tuple>

using namespace controls;
using config::C;
using config::N;

namespace {
// Sent with the read and the update of an attribute, so that what Save_UDF_Attribute stores comes
// back in the grid's list. Change it for both or for neither; the delete call goes without it.
const QString kUdfGroup = QStringLiteral("ITEM_UDF_ATTRIBUTE");
} // namespace

void frmProduct::Init_Product_Fields()
{
    // The client box goes behind its neighbours so that their drop-downs are never covered.
    cboClient_->lower();
    // The longest text each box takes, counted in characters: the decimal point and any sign use
    // up a place too.
    for (const auto& [name, length] : {std::pair{"txtHeight", 8}, {"txtWidth", 8}, {"txtDepth", 8}, {"txtVolume", 15},
                                       {"txtWeight", 15}})
        box(name)->setMaxLength(length);
    // A size the server does not know leaves the box unlimited rather than closed.
    for (const auto& [name, table, column] : {std::tuple{"txtDataString", "PRODUCT_DATA", "data_string"},
                                              std::tuple{"txtBarcodeRemark", "PRODUCT_BARCODE", "REMARK"}})
        if (const short size = Get_Field_Size(QString::fromLatin1(table), QString::fromLatin1(column)); size > 0)
            box(name)->setMaxLength(size);
    // These words are data as well as captions: Load_Product looks up the stored period among
    // them, and Save_Product_Master_Extra sends the chosen one back as text.
    auto* period = combo("cboPreservePeriod");
    period->Clear();
    for (const char* unit : {"", "DAYS", "WEEKS", "MONTHS"})
        period->AddItem(QString::fromLatin1(unit));
    // The blank first entry stands for no period, so nothing is chosen on the user's behalf.
    period->setListIndex(0);
}

// ---- notes ----

void frmProduct::Load_String_Data()
{
    FlexGrid* notes = grid("grdString");
    // One row is the heading alone. The call below lists all notes of the product; grdString_Click
    // makes the same call with a type code added to read a single note.
    notes->setRows(1);
    Load_Grid(*notes, config::callText(QStringLiteral("product_data_get "), {C(client()), C(item())}));
}

void frmProduct::grdString_Click()
{
    FlexGrid* notes = grid("grdString");
    if (notes->Rows() < 2)
        return;
    // The label is the memory of which note is being edited: its tag keeps the type code for
    // Save_String_Data, its caption shows the type's name.
    auto* type = ctl<Label>(this, QStringLiteral("lblDataType"));
    const QString code = notes->TextMatrix(notes->Row(), 0);
    type->setTag(code);
    type->setCaption(notes->TextMatrix(notes->Row(), 1));
    auto rs = ExecuteSQL(config::callText(QStringLiteral("product_data_get "), {C(client()), C(item()), C(code)}));
    if (!rs)
        return;
    if (!rs->Eof())
        setTextOf("txtDataString", rs->Text(QStringLiteral("data_string")));
    rs->Close();
}

void frmProduct::Save_String_Data()
{
    // The type comes from the label's tag and not from the grid's current row. Opening or clearing
    // the BARCODE tab empties the tag, after which a note has to be clicked again before it can be
    // saved.
    const QString type = ctl<Label>(this, QStringLiteral("lblDataType"))->Tag();
    if (type.isEmpty())
        return;
    // A refused note says so through the command's own message; the text stays for another try.
    Execute_Command(config::callText(QStringLiteral("product_data_update "),
                                     {C(g_oLogin->User_ID()), C(client()), C(item()), C(type), C(textOf("txtDataString"))}));
}

// ---- user-defined attributes ----

void frmProduct::Load_UDF_Attributes()
{
    if (vb::Trim(client()).isEmpty() || vb::Trim(item()).isEmpty())
        return;
    FlexGrid* attributes = grid("grdUDF");
    // Taken before the rows go, and put back once they are loaded, so that a save far down a long
    // list does not throw the user back to its start.
    const int top = attributes->TopRow();
    attributes->setRows(1);
    // The remembered row belongs to the rows just dropped; grdUDF_Click hands it to
    // Grid_Select_Row as the previous selection.
    m_nUdfRow = 0;
    Load_Grid(*attributes, config::callText(QStringLiteral("product_attribute_udf_get "),
                                            {C(client()), C(item()), C(kUdfGroup), C(QStringLiteral("PRODUCT") + m_sTabKey)}));
    Grid_Set_Top_Row(*attributes, top);
}

void frmProduct::grdUDF_Click()
{
    ComboBox* value = combo("cboUDFvalue");
    Set_Control_Enabled(value, true);
    // Emptied before the row check, so that entries of the attribute chosen earlier do not linger
    // when the grid has only its heading.
    value->Clear();
    FlexGrid* attributes = grid("grdUDF");
    if (attributes->Rows() < 2)
        return;
    m_nUdfRow = int(Grid_Select_Row(m_nUdfRow, *attributes));
    const int row = attributes->Row();
    setTextOf("txtUDFcode", attributes->TextMatrix(row, 0));
    setTextOf("txtUDFDescr", attributes->TextMatrix(row, 1));
    const QString stored = attributes->TextMatrix(row, 2);
    value->setText(stored);
    // The tag holds the attribute's data type. BOOLEAN gives the box its two entries here, and
    // NUMERIC decides in Save_UDF_Attribute how the value is converted and sent.
    value->setTag(attributes->TextMatrix(row, 3));
    if (value->Tag() == u"BOOLEAN") {
        value->AddItem(QStringLiteral("N"));
        value->AddItem(QStringLiteral("Y"));
        // Whatever is stored other than Y, a blank included, shows as N.
        value->setListIndex(stored == u"Y" ? 1 : 0);
    }
}

// Three attribute codes have a lookup of their own. The code is read from the box that
// grdUDF_Click fills, so a row must have been clicked first.
void frmProduct::cboUDFvalue_DropDown()
{
    ComboBox* value = combo("cboUDFvalue");
    const QString code = textOf("txtUDFcode");
    if (code == u"DEPT_CODE") {
        Parameter_Help(QStringLiteral("DEPARTMENT"), value);
    } else if (code == u"PRIMARY_SUPPLIER") {
        Popup_Help_Ex(QStringLiteral("SUPPLIER"), value, {client(), QString(), QStringLiteral("APPROVED")});
    } else if (code == u"PICK_METHOD") {
        Parameter_Help(QStringLiteral("PICK METHOD"), value);
    } else {
        // Leaves before closeListAfterLookup, as no lookup ran: a BOOLEAN attribute still needs
        // its own N and Y list.
        return;
    }
    config::closeListAfterLookup(value);
}

// Stores one attribute, or deletes it when the value is blank, then reads the grid again and
// empties the entry boxes.
void frmProduct::Save_UDF_Attribute(const QString& typed)
{
    if (vb::Trim(client()).isEmpty() || vb::Trim(item()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify both client and item code"), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    const QString code = vb::Trim(textOf("txtUDFcode"));
    if (code.isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please select Attribute Code"), platform::vbCritical, g_sAppTitle);
        return;
    }
    // An empty NUMERIC value is stored as 0, never removed: the system's convention.
    QString value = typed;
    const bool numeric = combo("cboUDFvalue")->Tag() == u"NUMERIC";
    // Written with up to 15 significant digits, so 12.50 goes out as 12.5. The result is never
    // blank, which keeps a numeric attribute out of the delete branch below.
    if (numeric)
        value = QString::number(To_Double(value), 'g', 15);
    const QString call =
        vb::Trim(value).isEmpty()
            ? config::callText(QStringLiteral("product_attribute_udf_delete "),
                               {C(client()), C(item()), C(code), C(g_oLogin->User_ID())})
            : config::callText(QStringLiteral("product_attribute_udf_update "),
                               {C(client()), C(item()), C(code), C(kUdfGroup), numeric ? N(value) : C(value),
                                C(g_oLogin->User_ID())});
    if (auto rs = ExecuteSQL(call)) {
        if (!rs->Eof()) {
            // Any status but 0 counts as a refusal. The server's message is shown either way; only
            // the icon differs.
            const bool refused = Text_To_Number(rs->Text(QStringLiteral("sqlstatus"))) != 0;
            platform::ui().msgBox(rs->Text(QStringLiteral("sqlmsg")),
                                  refused ? platform::vbCritical : platform::vbInformation, g_sAppTitle);
        }
        rs->Close();
    }
    // The grid is read again whatever the answer was, so it shows what is stored now. cmdClear
    // goes by the tab in front, and on UDF that empties the code, the description, the value and
    // its type.
    Load_UDF_Attributes();
    cmdClear();
}

// ---- the tracking flags ----

void frmProduct::tabSerial_Click(const QString& key)
{
    // The key N means no serial numbers: the count is closed and emptied. With another key a blank
    // or zero count becomes 1, while a count such as 3 is kept.
    TextBox* count = box("txtNumSerial");
    Set_Control_Enabled(count, key != u"N", 0);
    // The focus moves only to a box that is on show and open; the tab may be set while its frame
    // is hidden.
    if (count->isVisible() && count->isEnabled())
        Set_Focus(count);
    if (key == u"N")
        count->setText(QString());
    else if (Text_To_Number(count->Text()) == 0)
        count->setText(QStringLiteral("1"));
}

void frmProduct::chkExpiry_Click()
{
    const bool expiry = check("chkExpiry")->Value() == 1;
    TextBox* preAlert = box("txtPreAlert");
    Set_Control_Enabled(preAlert, expiry, 0);
    Set_Control_Enabled(box("txtShelfLife"), expiry, 0);
    if (expiry) {
        // Only a reminder: the tick stays and nothing is blocked while the pre-alert is blank.
        if (vb::Trim(preAlert->Text()).isEmpty())
            platform::ui().msgBox(QStringLiteral("Please Specify Expiry Pre-alert (days)."), platform::vbInformation,
                                  g_sAppTitle);
    } else {
        // Both boxes are sent with the product record, so they are emptied lest old day counts be
        // saved for a product without expiry.
        clearTexts({"txtPreAlert", "txtShelfLife"});
    }
    if (preAlert->isVisible() && preAlert->isEnabled())
        Set_Focus(preAlert);
}
