// The task panel of the warehouse task screen: one task of the list loaded into its
// fields, the fields enabled by the product's configuration and the task kind, the
// attribute pages, and the rules of the single fields.

#include "tasks/frmWhseTask.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/Pictures.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QTimer>

using namespace controls;

namespace {

// A column of the task's answer as the panel shows it: text, a date in the short form,
// a null as blank.
QString shown(const platform::Recordset& rs, const char* column)
{
    // Works from a column name in Latin-1, so the column lists further down can be plain character
    // constants.
    return vb::CStr(rs.Fields(QString::fromLatin1(column)));
}

// A quantity as the panel shows it: a plain number, "0" for a blank or null.
QString numberShown(const QString& text)
{
    // The conversion works on a local copy, so the caller's text cannot change.
    QString normalised = text;
    return vb::CStr(To_Double(normalised));
}

// The whole text selected, the caret at its start, once the click that gave the focus
// has been handled.
void selectAllOnFocus(TextBox* box)
{
    QObject::connect(box, &TextBox::GotFocus, box, [box] {
        // A zero timer runs on the next pass of the event loop, after the current mouse or focus
        // event is finished. Selecting at once would let the rest of the click move the caret and
        // drop the selection. The box is the timer's context object, so nothing runs if the box is
        // destroyed first.
        QTimer::singleShot(0, box, [box] {
            box->setSelStart(0);
            // The length is read when the timer fires, so text changed in the meantime is still
            // selected in full.
            box->setSelLength(int(box->Text().size()));
        });
    });
}

// The key arrives by reference, and the handler replaces it in place. Only typing passes through
// here; text set from code keeps its case.
void upperCaseTyping(TextBox* box)
{
    QObject::connect(box, &TextBox::KeyPress, box, [](int& key) { key = framework::upperCaseKey(key); });
}

// A date field: a blank text stays blank, a date takes the short date form, anything
// else is emptied.
void dateOnFocusLost(TextBox* box)
{
    QObject::connect(box, &TextBox::LostFocus, box, [box] {
        const QString text = box->Text();
        // Text made only of spaces counts as blank and is left as it stands, spaces included.
        if (vb::Trim(text).isEmpty())
            return;
        // IsDate is asked first, so CDate is only given text that holds a date.
        box->setText(vb::IsDate(text) ? vb::Format(vb::CDate(text), g_sDateFormat) : QString());
    });
}

// A number field: whatever holds no number shows 0.
void numberOnFocusLost(TextBox* box)
{
    QObject::connect(box, &TextBox::LostFocus, box, [box] { box->setText(numberShown(box->Text())); });
}

} // namespace

// ---- the task load -------------------------------------------------------------------------------

void frmWhseTask::Grid_Click()
{
    framework::WaitCursor busy;
    const int row = Grid->Row();
    // Row 0 or a negative row ends the load here, with the panel untouched and no query sent.
    if (row <= 0)
        return;
    // These two boxes are filled before the call is built, because its last two arguments are read
    // back from them.
    txtTaskNo->setText(Grid->TextMatrix(row, 0));
    txtActivity->setText(Grid->TextMatrix(row, 1));
    // The procedure takes its arguments by position: works order, the constant OS, an empty text,
    // task number, activity. Each goes through Sql_Value, so no raw box text is joined into the
    // statement.
    const QString call = QStringLiteral("outstanding_tasks_get ")
                         + QStringList{Sql_Value(cboWoNo->Text(), QStringLiteral("C")),
                                       Sql_Value(QStringLiteral("OS"), QStringLiteral("C")),
                                       Sql_Value(QString(), QStringLiteral("C")),
                                       Sql_Value(txtTaskNo->Text(), QStringLiteral("C")),
                                       Sql_Value(txtActivity->Text(), QStringLiteral("C"))}
                               .join(QStringLiteral(", "));
    auto rs = ExecuteSQL(call);
    // A missing recordset and an empty one are treated alike. The null test has to stand first,
    // because Eof is called through the pointer.
    if (!rs || rs->Eof())
        return;
    showTaskRow(*rs);
    rs->Close();
    Apply_Product_Config();
    Show_Product_Image(imgPhoto, cboClient->Text(), cboItemNo->Text());
    vb::DoEvents();
}

// Fills the panel from the current row without moving the recordset. The order matters: client,
// then item, then the look-ups that read both back from their boxes, and the location last.
void frmWhseTask::showTaskRow(const platform::Recordset& rs)
{
    const QString kind = controls::tag(cboTaskType);
    txtAssignedPallet->setText(shown(rs, "pallet_from"));
    txtPallet->setText(shown(rs, "pallet_to"));
    const QString client = shown(rs, "Client");
    // A row without a client keeps the client already shown, together with its two export flags
    // and its owner list, and the product look-ups below then use that client.
    if (!vb::Trim(client).isEmpty()) {
        Combo_Show_Value(cboClient, client);
        const QString table = QStringLiteral("client_master");
        const QString key = QStringLiteral("client");
        // The flag is true only for exactly P; a blank or any other setting gives false.
        m_bExportOutship = Generic_Get(client, QStringLiteral("interface_export_outship"), table, key) == u"P";
        m_bExportInship = Generic_Get(client, QStringLiteral("interface_export_inship"), table, key) == u"P";
        // The owner list is refilled only while the box is enabled. Apply_Product_Config disables
        // it for every kind but I, so later loads skip this query until something enables the box
        // again.
        if (cboOwner->isEnabled())
            Load_Customer_Combo(cboOwner, client, false);
    }
    cboItemNo->setText(shown(rs, "item_no"));
    txtItemName->setText(Get_Product_Description(cboClient->Text(), cboItemNo->Text()));
    // The button's own Tag decides first, in any letter case. Only with PICKING there does the
    // product's serial flag count.
    if (controls::tag(cmdSerial).toUpper() != u"PICKING")
        cmdSerial->setEnabled(false);
    else
        cmdSerial->setEnabled(Serial_Flag_Check(cboClient->Text(), cboItemNo->Text(), QStringLiteral("R")));

    txtWholeUnit->setText(shown(rs, "whole_uom"));
    txtWholeQty->setText(numberShown(shown(rs, "whole_qty")));
    txtLooseUnit->setText(shown(rs, "loose_uom"));
    // The loose quantity's change rule compares with the Tag of the previous task.
    txtLooseQty->setText(numberShown(shown(rs, "loose_qty")));
    // The Tag keeps the planned quantity in the same written form as the box, so that an untouched
    // quantity compares equal as text.
    controls::setTag(txtLooseQty, txtLooseQty->Text());

    cboGrade->setText(shown(rs, "Grade"));
    // Pairs of control name and column name. A null measure is shown blank here, not as 0; the
    // four number boxes turn a blank into 0 only when the focus leaves them.
    const std::pair<const char*, const char*> boxes[] = {
        {"txtLot", "Lot_No"},          {"txtBatch", "Batch_No"},     {"txtExpiry", "expiry_date"},
        {"txtProd", "Prod_Date"},      {"txtReceipt", "receipt_date"}, {"txtSize", "Item_Size"},
        {"txtColor", "Item_Color"},    {"txtClass", "Item_Class"},   {"txtWeight", "Item_Weight"},
        {"txtHeight", "item_height"},  {"txtWidth", "item_width"},   {"txtDepth", "item_depth"}};
    for (const auto& [box, column] : boxes)
        ctl<TextBox>(this, QString::fromLatin1(box))->setText(shown(rs, column));
    cboSupplier->setText(shown(rs, "Supplier"));
    cboOwner->setText(shown(rs, "Owner"));
    txtArea->setText(shown(rs, "area_to"));

    // Kind P works at the place the goods are taken from, so the warehouse and location come from
    // the "from" columns. The other kinds use the "to" columns.
    if (kind == u"P") {
        txtWarehouse->setText(shown(rs, "warehouse_from"));
        controls::setTag(txtLocation, shown(rs, "location_from"));
        txtOrderNo->setText(shown(rs, "sales_order"));
        txtOrderNo->setToolTipText(shown(rs, "wave_pick_no"));
    } else {
        txtWarehouse->setText(shown(rs, "warehouse_to"));
        controls::setTag(txtLocation, shown(rs, "location_to"));
    }
    // Remembers the warehouse and zone as loaded, before the user can edit the boxes.
    m_sPlannedWarehouse = txtWarehouse->Text();
    m_sPlannedZone = txtArea->Text();
    // The Tag was set above, before this text, so the location's Change rule compares the new
    // location with itself and finds them equal. Setting the text first would compare it with the
    // previous task's location.
    txtLocation->setText(controls::tag(txtLocation));
}

void frmWhseTask::Apply_Product_Config()
{
    const ProductConfig config = Get_Product_Config(vb::Trim(cboClient->Text()), vb::Trim(cboItemNo->Text()));
    const QString kind = controls::tag(cboTaskType);
    if (kind == u"I")
        return;
    cboClient->setEnabled(false);
    Set_Control_Locked(cboItemNo, true, 0);
    // These attributes belong to the planned stock and are closed to editing, whatever the
    // product's configuration says.
    for (const char* name : {"txtLot", "txtBatch", "txtExpiry", "txtProd", "txtSize", "txtColor", "txtClass",
                             "txtWeight", "txtHeight", "txtWidth", "txtDepth", "cboGrade", "cboSupplier", "cboOwner"})
        Set_Control_Enabled(findControl(this, QString::fromLatin1(name)), false, 0);
    Set_Control_Enabled(txtCatchWeight, config.bCatchWeight, 0);
    // Both conditions must hold: a product with serial numbers still leaves the button disabled
    // for kind R.
    cmdSerial->setEnabled(kind != u"R" && config.bSerial);
}

// ---- pages and field rules ------------------------------------------------------------------------

void frmWhseTask::tabAttribute_Click()
{
    static const std::pair<const char*, const char*> pages[] = {
        {"PG1", "fraPage1"}, {"PG2", "fraPage2"}, {"REASON", "fraReason"}, {"PHOTO", "fraPhoto"}};
    // All frames are hidden first, so at most one shows afterwards. fraPage3 has no entry in the
    // table above and therefore stays hidden whichever tab is chosen.
    for (const char* frame : {"fraPage1", "fraPage2", "fraReason", "fraPhoto", "fraPage3"})
        findControl(this, QString::fromLatin1(frame))->setVisible(false);
    Tab* tab = tabAttribute->SelectedItem();
    // With no tab selected the key is empty and matches no entry, which leaves every page hidden.
    const QString key = tab ? tab->Key() : QString();
    for (const auto& [pageKey, frame] : pages) {
        if (key == QLatin1String(pageKey)) {
            QWidget* page = findControl(this, QString::fromLatin1(frame));
            page->setVisible(true);
            page->raise();
        }
    }
}

// Meant to run once per screen: each connect adds another handler, so a second call would run
// every rule twice.
void frmWhseTask::connectFieldRules()
{
    // Each of the three rules sets Confirm ALL from its own comparison; the last to run
    // wins.
    selectAllOnFocus(txtLooseQty);
    // Compares as text, so with 5 planned, typing 5.0 disables Confirm ALL. The LostFocus rule
    // below compares numbers, finds 5 equal to 5 and enables it again.
    connect(txtLooseQty, &TextBox::Change, this,
            [this] { cmdConfirmALL->setEnabled(txtLooseQty->Text() == controls::tag(txtLooseQty)); });
    connect(txtLooseQty, &TextBox::LostFocus, this, [this] {
        QString planned = controls::tag(txtLooseQty);
        QString typed = txtLooseQty->Text();
        cmdConfirmALL->setEnabled(To_Double(planned) == To_Double(typed));
    });
    selectAllOnFocus(txtLooseUnit);
    upperCaseTyping(txtLooseUnit);
    selectAllOnFocus(txtPallet);
    upperCaseTyping(txtLocation);
    // The comparison is exact and case-sensitive. Because typing is turned to capitals, a planned
    // A01 is also matched by a user who types a01.
    connect(txtLocation, &TextBox::Change, this,
            [this] { cmdConfirmALL->setEnabled(txtLocation->Text() == controls::tag(txtLocation)); });
    dateOnFocusLost(ctl<TextBox>(this, "txtExpiry"));
    upperCaseTyping(ctl<TextBox>(this, "txtProd"));
    dateOnFocusLost(ctl<TextBox>(this, "txtProd"));
    dateOnFocusLost(ctl<TextBox>(this, "txtReceipt"));
    for (const char* box : {"txtWeight", "txtHeight", "txtWidth", "txtDepth"})
        numberOnFocusLost(ctl<TextBox>(this, QString::fromLatin1(box)));
}
