// The customs tools of the miscellaneous tools screen on one inbound receipt, chosen
// through its container: the lot and batch numbers of its stock, and its debonding from
// a temporary grade with the stock maintenance report of the receipt.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"

namespace {

// The lot, batch and grade updates below put their text arguments through here before joining them
// to the call.
QString customsText(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

} // namespace

// Builds one frame that serves two tools. The lblParam and txtParam pairs, told apart by index 0
// and 1, have no caption yet: Setup_Customs_Tool names them for lot and batch or for the two
// grades.
void frmMiscTool::Declare_Customs_Controls()
{
    using namespace controls;
    const QString f = QStringLiteral("fraLotBatchUpdate");
    declareControls(this, {
        {Kind::Label, "lblContainer", "Container Number", 240, 360, 2400, 255, f},
        {Kind::ComboBox, "cboContainer", "", 240, 630, 2400, 315, f},
        {Kind::Label, "lblReceiptNo", "Receipt Number", 240, 1110, 2400, 255, f},
        {Kind::ComboBox, "cboReceiptNo", "", 240, 1380, 2400, 315, f},
        {Kind::Label, "lblParam", "", 240, 1860, 1700, 255, f, 0},
        {Kind::TextBox, "txtParam", "", 240, 2130, 1300, 315, f, 0},
        {Kind::Label, "lblParam", "", 2100, 1860, 1700, 255, f, 1},
        {Kind::TextBox, "txtParam", "", 2100, 2130, 1300, 315, f, 1},
    });
    // The grade look-ups sit beside their boxes.
    for (int i : {0, 1}) {
        auto* button = ctl<CommandButton>(this, QStringLiteral("cmdGrade"), i);
        auto* box = ctl<TextBox>(this, QStringLiteral("txtParam"), i);
        button->setCaption(QStringLiteral("..."));
        // The button is placed from its box, two units to the right and as wide as the box is
        // high, so it follows if the box is moved in the list above.
        button->setGeometry(box->x() + box->width() + 2, box->y(), box->height(), box->height());
        // The box pointer is captured by value for each pass of the loop, so each button fills its
        // own grade box.
        connect(button, &CommandButton::Click, this,
                [this, box] { Parameter_Help(QStringLiteral("GRADE"), box); });
    }
    auto* container = ctl<ComboBox>(this, "cboContainer");
    auto* receipt = ctl<ComboBox>(this, "cboReceiptNo");
    auto* first = ctl<TextBox>(this, QStringLiteral("txtParam"), 0);
    // The lambdas hold the controls, not their texts, so the warehouse, container and first
    // parameter are read when the list is opened and the look-up gets the current entries.
    connect(container, &ComboBox::DropDown, this, [this, container, first] {
        Popup_Help_Ex(QStringLiteral("INBOUND_CONTAINER"), container,
                      {cboCode_->Text(), container->Text(), QString(), first->Text()});
    });
    // The chosen container goes along with the receipt look-up, which is why the container is
    // picked first.
    connect(receipt, &ComboBox::DropDown, this, [this, container, receipt, first] {
        Popup_Help_Ex(QStringLiteral("INBOUND_RECEIPT"), receipt,
                      {cboCode_->Text(), container->Text(), receipt->Text(), first->Text()});
    });
}

// Fits the shared frame to the open tool; for any other tool code it changes nothing.
void frmMiscTool::Setup_Customs_Tool()
{
    const bool debond = toolCode_ == u"DEBONDING_TEMP_GRADE";
    if (!debond && toolCode_ != u"LOT_BATCH_UPDATE")
        return;
    // Each row describes the parameter box of the same index. For debonding, box 0 becomes "Grade
    // CURRENT" with T01 and box 1 "Grade NEW" with 01; for the lot and batch update the captions
    // are "Lot Number" and "Batch Number" and both boxes start empty.
    const struct {
        const char* lot;
        const char* debond;
        const char* debondValue;
    } params[] = {{"Lot Number", "Grade CURRENT", "T01"}, {"Batch Number", "Grade NEW", "01"}};
    for (int i : {0, 1}) {
        controls::ctl<controls::Label>(this, QStringLiteral("lblParam"), i)
            ->setCaption(Translate(QLatin1String(debond ? params[i].debond : params[i].lot)));
        controls::ctl<controls::TextBox>(this, QStringLiteral("txtParam"), i)
            ->setText(debond ? QLatin1String(params[i].debondValue) : QString());
        // The grade look-up makes sense for debonding alone, so the buttons are hidden when the
        // boxes hold a lot and a batch.
        controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdGrade"), i)->setVisible(debond);
    }
    if (debond)
        Set_Tool_Bar(objectName(), Caption(), QStringLiteral("PV"));
}

// Box 0 goes out as the lot and box 1 as the batch, in line with the captions set by
// Setup_Customs_Tool. Run_Data_Tool passes in the receipt, read from cboReceiptNo.
void frmMiscTool::Update_Receipt_Lot_Batch(const QString& receipt)
{
    Execute_Update(Call_Text(QStringLiteral("receipt_lot_batch_update"), customsText(cboCode_->Text()))
                       + QStringLiteral(", ") + customsText(receipt) + QStringLiteral(", ")
                       + customsText(controls::ctl<controls::TextBox>(this, QStringLiteral("txtParam"), 0)->Text())
                       + QStringLiteral(", ")
                       + customsText(controls::ctl<controls::TextBox>(this, QStringLiteral("txtParam"), 1)->Text())
                       + QStringLiteral(", ") + customsText(g_oLogin ? g_oLogin->User_ID() : QString()),
                   false);
}

// Sends the same two boxes as the lot and batch update, but here they mean the current grade and
// the new one, so their order decides the direction of the change.
void frmMiscTool::Debond_Temp_Grade(const QString& receipt)
{
    Execute_Update(Call_Text(QStringLiteral("receipt_temp_grade_debond"), customsText(cboCode_->Text()))
                       + QStringLiteral(", ") + customsText(receipt) + QStringLiteral(", ")
                       + customsText(controls::ctl<controls::TextBox>(this, QStringLiteral("txtParam"), 0)->Text())
                       + QStringLiteral(", ")
                       + customsText(controls::ctl<controls::TextBox>(this, QStringLiteral("txtParam"), 1)->Text())
                       + QStringLiteral(", ") + customsText(g_oLogin ? g_oLogin->User_ID() : QString()),
                   false);
}

// Common end of cmdPrint and cmdPreview. The lots registry is asked first and ends the matter if
// it is the open tool; after it only debonding has a report, and other tools print nothing.
void frmMiscTool::Print_Tool_Report(bool preview)
{
    if (Print_Lot_Allocation(preview))
        return;
    if (toolCode_ != u"DEBONDING_TEMP_GRADE")
        return;
    // The report's file name comes from the system's templates, so without a template entry, or
    // without a runner, there is nothing to run.
    const QString report = Get_System_Report_Template(QStringLiteral("SYSRPT - STOCK MAINTENANCE REPORT"));
    framework::ReportRunner* runner = framework::reportRunner();
    if (report.isEmpty() || !runner)
        return;
    runner->setReportName(report);
    // The report is on the receipt still chosen on the screen, so it can be run before or after
    // the debonding itself.
    runner->Parm_List(1, cboCode_->Text());
    runner->Parm_List(2, controls::ctl<controls::ComboBox>(this, "cboReceiptNo")->Text());
    runner->Parm_List(3, QStringLiteral("L"));
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

void frmMiscTool::cmdPrint()
{
    Print_Tool_Report(false);
}

void frmMiscTool::cmdPreview()
{
    Print_Tool_Report(true);
}
