// The tools screen's reverse transactions: the document kinds on a tab strip, the
// document's movements, the after-status and the reversal with its approvals.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/Authoriser.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace {

// Ties one tab to everything its reversal needs. The key names the tab and goes to the server and
// the look-ups; the lookup is the help list's name; the label becomes the caption over the
// reference box; noteKind files the note; the procedure does the reversal.
struct TrxKind {
    const char* caption;
    const char* key;
    const char* lookup;
    const char* label;
    const char* noteKind;
    const char* procedure;
};

// The order here is the order of the tabs. The keys must differ, since selectedTrxKind() answers
// the first row whose key matches. reversalKeepsStatus() tests for "S" and "P" by value, so
// changing either key also changes which tabs offer an after-status.
const TrxKind kTrxKinds[] = {
    {"Receipts", "S", "RECEIPT", "Receipt No", "RECEIPT", "reverse_trx_receipt "},
    {"Sales Orders", "P", "SALESORDER", "Sales Order", "SALESORDER", "reverse_trx_salesorder "},
    {"Delivery Orders", "DO", "DELIVERY ORDER", "Delivery Order", "DELIVERY ORDER", "reverse_trx_do "},
    {"Invoices", "INV", "INVOICE", "Invoice No", "INVOICE", "invoice_nullify "},
    {"Stock Adjustment", "A", "ADJUSTMENT", "Stock Adjustment Reference", "STOCK ADJUSTMENT",
     "reverse_trx_adjustment "},
};

QString userId()
{
    // Without a login the user goes as an empty string, so the callers need no null test of their
    // own.
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

QString cValue(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

} // namespace

void frmMiscTool::Declare_Reversal_Tool()
{
    using controls::Kind;
    const QString f = QStringLiteral("fraReverseTransaction");
    controls::declareControls(
        this, {
                  {Kind::TabStrip, "tabTrxType", "", 120, 240, 1860, 1650, f},
                  {Kind::Label, "lblReversalRef", "Reference", 2100, 240, 2145, 255, f},
                  {Kind::ComboBox, "cboRef", "", 2100, 510, 2145, 315, f},
                  // The transactions across the frame under the tabs: every column in sight
                  // once the movements have widened them, with room for the vertical bar of
                  // a long list.
                  {Kind::FlexGrid, "grdTrx", "", 120, 2010, 9825, 3390, f},
                  {Kind::Label, "lblAftStatus", "Aft Status", 120, 5580, 1000, 255, f},
                  {Kind::ComboBox, "cboReversedStatus", "", 1140, 5550, 1800, 315, f, -1, 0, 2},
                  {Kind::CheckBox, "chkDeleteDetail", "Delete Details", 3120, 5580, 1800, 255, f},
              });
    auto* tabs = controls::ctl<controls::TabStrip>(this, "tabTrxType");
    // Five captions do not fit side by side in the tool frame: the tabs stand one under
    // the other.
    tabs->setPlacement(controls::TabStrip::PlacementLeft);
    // Tabs are numbered from 1, hence the increment before use. The tag and tooltip carry the
    // lookup and label; tabTrxType_Click() reads the tooltip back as the caption of the reference
    // box.
    int index = 0;
    for (const TrxKind& kind : kTrxKinds) {
        controls::Tab* tab = tabs->Tabs().Add(++index, QLatin1String(kind.key), Translate(QLatin1String(kind.caption)));
        tab->setTag(QLatin1String(kind.lookup));
        tab->setToolTipText(QLatin1String(kind.label));
    }
    connect(tabs, &controls::TabStrip::Click, this, &frmMiscTool::tabTrxType_Click);
    auto* reference = controls::ctl<controls::ComboBox>(this, "cboRef");
    connect(reference, &controls::ComboBox::DropDown, this, &frmMiscTool::cboRef_DropDown);
    connect(controls::ctl<controls::ComboBox>(this, "cboReversedStatus"), &controls::ComboBox::Click, this,
            &frmMiscTool::cboReversedStatus_Click);
}

// Finds the table row for the selected tab by its key. Null means that no tab is selected or that
// the key is not in the table, so each caller has to deal with null.
static const TrxKind* selectedTrxKind(QWidget* form)
{
    const controls::Tab* tab = controls::ctl<controls::TabStrip>(form, "tabTrxType")->SelectedItem();
    if (!tab)
        return nullptr;
    for (const TrxKind& kind : kTrxKinds)
        if (tab->Key() == QLatin1String(kind.key))
            return &kind;
    return nullptr;
}

void frmMiscTool::Setup_Reversal_Tool()
{
    if (toolCode_ != u"REVERSE_TRX")
        return;
    Load_Grid_Title(QStringLiteral("UTILITYMISCELREVTRX"), 1, *controls::ctl<controls::FlexGrid>(this, "grdTrx"), nullptr,
                    QString());
    // Run once by hand, so that the caption, the lists and the after-status already fit the
    // selected tab before the user clicks one.
    tabTrxType_Click();
    cmdUpdate_->setCaption(Translate(QStringLiteral("Process")));
}

bool frmMiscTool::reversalKeepsStatus() const
{
    // The const_cast is there because the look-up takes a non-const form; nothing is changed
    // through it. False also when no kind is selected.
    const TrxKind* kind = selectedTrxKind(const_cast<frmMiscTool*>(this));
    return kind && (QLatin1String(kind->key) == u"S" || QLatin1String(kind->key) == u"P");
}

void frmMiscTool::tabTrxType_Click()
{
    auto* remove = controls::ctl<controls::CheckBox>(this, "chkDeleteDetail");
    // Hidden and unticked before anything else, so that a tick set for one kind cannot carry over
    // to another.
    remove->setVisible(false);
    remove->setValue(0);
    const controls::Tab* tab = controls::ctl<controls::TabStrip>(this, "tabTrxType")->SelectedItem();
    controls::ctl<controls::Label>(this, "lblReversalRef")->setCaption(tab ? tab->ToolTipText() : QString());
    // The reference and the movements belong to the kind just left; one row, the heading, remains
    // in the grid.
    controls::ctl<controls::ComboBox>(this, "cboRef")->Clear();
    controls::ctl<controls::FlexGrid>(this, "grdTrx")->setRows(1);
    auto* status = controls::ctl<controls::ComboBox>(this, "cboReversedStatus");
    status->Clear();
    Set_Control_Enabled(status, false);
    // Only receipts and sales orders go on from here; for the other kinds the status list stays
    // empty and disabled.
    if (!reversalKeepsStatus())
        return;
    Set_Control_Enabled(status, true);
    Load_Parameter_Combo(status, QStringLiteral("AFT_REVERSE_STATUS"), false);
    if (Find_In_List(QStringLiteral("WAITING"), status))
        cboReversedStatus_Click();
}

void frmMiscTool::cboReversedStatus_Click()
{
    auto* remove = controls::ctl<controls::CheckBox>(this, "chkDeleteDetail");
    // Run_Reversal_Tool() reads the tick without asking whether the box is visible, so each change
    // of status has to clear it. The box comes back only for DATA ENTRY, and only for the kinds
    // that take an after-status.
    remove->setValue(0);
    remove->setVisible(reversalKeepsStatus()
                       && controls::ctl<controls::ComboBox>(this, "cboReversedStatus")->Text() == u"DATA ENTRY");
}

void frmMiscTool::cboRef_DropDown()
{
    const TrxKind* kind = selectedTrxKind(this);
    if (!kind)
        return;
    auto* reference = controls::ctl<controls::ComboBox>(this, "cboRef");
    const QString lookup = QLatin1String(kind->lookup);
    const QString client = cboCode_->Text();
    // The look-ups expect their values by position, and the positions differ: a sales order has
    // its status sixth, a delivery order has the key before the status, and the remaining kinds
    // have the status before the key.
    QStringList values;
    if (lookup == u"SALESORDER")
        values = {client, reference->Text(), QString(), QString(), QString(), QStringLiteral("PROCESSED")};
    else if (lookup == u"DELIVERY ORDER")
        values = {client, reference->Text(), QLatin1String(kind->key), QStringLiteral("CLOSED")};
    else
        values = {client, reference->Text(), QStringLiteral("CLOSED"), QLatin1String(kind->key)};
    Popup_Help_Ex(lookup, reference, values);
    Load_Reversal_List(reference->Text());
}

void frmMiscTool::Load_Reversal_List(const QString& reference)
{
    const TrxKind* kind = selectedTrxKind(this);
    auto* grid = controls::ctl<controls::FlexGrid>(this, "grdTrx");
    // Remembered before the rows are dropped and put back at the end, so that a reload does not
    // throw the user back to the top of a long list.
    const int top = grid->TopRow();
    grid->setRows(1);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("reverse_trx_get ") + cValue(cboCode_->Text()) + QStringLiteral(", ")
                   + cValue(kind ? QLatin1String(kind->key) : QString()) + QStringLiteral(", ") + cValue(reference)
                   + QStringLiteral(", ") + cValue(userId()));
    if (rs && rs->RecordCount() > 0) {
        // A non-zero status is shown but does not stop the load; movements that came with it are
        // still listed.
        if (rs->HasField(QStringLiteral("sqlstatus")) && rs->Text(QStringLiteral("sqlstatus")).toInt() != 0)
            platform::ui().msgBox(rs->Text(QStringLiteral("sqlmsg")), platform::vbInformation, g_sAppTitle);
        // A bare status row carries no movement.
        if (rs->HasField(QStringLiteral("Rec_Num"))) {
            while (!rs->Eof()) {
                // Each row opens with a "Y" cell, so Rec_Num lands in the second column and
                // qty_moved in the eighth. The order must match the grid's titles.
                QStringList cells{QStringLiteral("Y")};
                for (const char* column :
                     {"Rec_Num", "Movement_Type", "item_no", "Order_No", "sales_order", "reference_no", "qty_moved"})
                    cells << rs->Text(QLatin1String(column));
                grid->AddItem(cells.join(u'\t'));
                rs->MoveNext();
            }
        }
        rs->Close();
    }
    // The columns take the movements' widest texts, in bold for the row the user picks.
    grid->fitColumnsToText(1, grid->Rows() - 1);
    // The heading is fixed only when a movement stands below it; with the heading alone, Rows() is
    // 1 and no row is fixed.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(*grid, top);
    framework::NormalCursor pointer;
}

// The answer says whether the action belonged to this tool, not whether anything was reversed: a
// missing reference, a refused approval and a "No" all answer true. False lets the caller try
// another tool.
bool frmMiscTool::Run_Reversal_Tool()
{
    if (toolCode_ != u"REVERSE_TRX")
        return false;
    const TrxKind* kind = selectedTrxKind(this);
    const QString reference = vb::Trim(controls::ctl<controls::ComboBox>(this, "cboRef")->Text());
    if (!kind || reference.isEmpty())
        return true;
    const QString client = cboCode_->Text();
    const bool deleteDetail = controls::ctl<controls::CheckBox>(this, "chkDeleteDetail")->Value() == 1;
    // Only an exact "N" in the client's parameter waives the approval; any other answer, a blank
    // one included, asks for it.
    if (Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_PARAMETER"),
                             QStringLiteral("REVERSAL_AUTHORISATION"))
        != u"N") {
        AuthoriserClass authoriser;
        if (!authoriser.Authorised(QStringLiteral("Authorisation Required."), QStringLiteral("Y"), QString())) {
            Show_Message(QStringLiteral("Reversal aborted"), QString(), platform::vbCritical);
            return true;
        }
    }
    // Deleting details needs its own approval, even for a client whose first one is waived.
    if (deleteDetail) {
        AuthoriserClass authoriser;
        if (!authoriser.Authorised(QStringLiteral("Please reconfirm as action is IRREVERSIBLE!"), QStringLiteral("Y"),
                                   QString())) {
            Show_Message(QStringLiteral("Second authoisation invalid."), QStringLiteral("Reversal aborted."),
                         platform::vbCritical);
            return true;
        }
    }
    const QString afterStatus = controls::ctl<controls::ComboBox>(this, "cboReversedStatus")->Text();
    QString call = Call_Text(QLatin1String(kind->procedure), cValue(client)) + QStringLiteral(", ") + cValue(reference)
                   + QStringLiteral(", ") + cValue(userId());
    // Receipts and sales orders take two more values, the after-status and the Y/N for details:
    // five in all, against three for an invoice.
    if (reversalKeepsStatus())
        call += QStringLiteral(", ") + cValue(afterStatus) + QStringLiteral(", ")
                + cValue(deleteDetail ? QStringLiteral("Y") : QStringLiteral("N"));
    // The note is asked for; however its window closes, the reversal goes on.
    Show_PostIt(client, QLatin1String(kind->noteKind), reference, true);
    // "No" is the default button, so pressing Enter by habit does not reverse the document.
    if (platform::ui().msgBox(Translate(QStringLiteral("Confirm Reversal (NULLIFY) of Selected Order?")),
                              platform::vbYesNo + platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return true;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->RecordCount() == 0)
        return true;
    const int status = rs->Text(QStringLiteral("sqlstatus")).toInt();
    // The texts are copied out before the recordset is closed, because the messages below are
    // shown after that.
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    // A refusal shows as one, and a refused reversal prints no cancellation alert.
    if (status >= 0 && (afterStatus == u"CANCELLED" || afterStatus == u"DELETE"))
        Print_System_Alert(client, reference, QStringLiteral("SYSRPT - SO_CANCELLED_ALERT"));
    Show_Message(message, detail, status < 0 ? platform::vbCritical : platform::vbInformation);
    // Read again from the server, after a refusal too, so that the grid shows the movements as
    // they now stand.
    Load_Reversal_List(reference);
    return true;
}
