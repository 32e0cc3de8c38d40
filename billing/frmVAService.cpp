// The value-added service pop-up: load, the list and its row edits, the completeness check,
// the "no service" confirmation code and the save of the document's services.

#include "billing/frmVAService.h"

#include "billing/BillingShared.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace billing {

namespace {

using namespace controls;

// The columns of grdService. The first five must stay in the order in which LoadServices joins its
// cells; the grade is not loaded, and is filled by cmdBillServiceUpdate_Click.
constexpr int kServiceGroup = 0;
constexpr int kServiceCode = 1;
constexpr int kServiceText = 2;
constexpr int kServiceUnit = 3;
constexpr int kServiceQty = 4;
constexpr int kServiceGrade = 5;
// The first entry of the grade list, and the grade shown for a row that has none yet.
const QString kNonBondedGrade = QStringLiteral("NON-BONDED");

} // namespace

// Builds and wires the controls without reading any data. The settings and lists follow in
// loadScreen, and the services in Form_Activate, which needs the client and reference the opener
// has filled in.
frmVAService::frmVAService(QWidget* parent)
    : framework::Dialog(QString::fromLatin1(framework::kVAServiceFormName), 9120, 6480, parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Adhoc Value Added Activity"));
    activateOnShow_ = true;
    const QString f = QStringLiteral("frAdhocService");
    // The names given here are the ones the ctl look-ups below use, so a control has to be renamed
    // in both places. The panel picNoAdhocCode starts hidden and is shown by cmdAdhocClose_Click
    // when the "no service" code is wanted.
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblClient", "Client", 120, 195, 1020, 255},
        {Kind::TextBox, "txtClient", "", 1200, 150, 1500, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblWorksOrder", "Works Order", 2880, 195, 1140, 255},
        {Kind::TextBox, "txtWorksOrder", "", 4080, 150, 1800, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblReference", "Reference", 6000, 195, 1020, 255},
        {Kind::TextBox, "txtReference", "", 7080, 150, 1920, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Frame, f, "Billable Services", 120, 600, 8880, 5160},
        {Kind::FlexGrid, "grdService", "", 120, 300, 8640, 2700, f},
        {Kind::Label, "lblBillingGroup", "Billing Group", 120, 3195, 1380, 255, f},
        {Kind::TextBox, "txtBillingGroup", "", 1560, 3150, 1800, 315, f, -1, Locked | NoTabStop},
        {Kind::Label, "lblBillcode", "Bill Code", 3540, 3195, 1020, 255, f},
        {Kind::TextBox, "txtBillcode", "", 4620, 3150, 1800, 315, f, -1, Locked | NoTabStop},
        {Kind::Label, "lblBillDescription", "Details", 120, 3555, 1380, 255, f},
        {Kind::TextBox, "txtBillDescription", "", 1560, 3510, 7200, 315, f},
        {Kind::Label, "lblBillUOM", "UOM", 120, 3915, 1380, 255, f},
        {Kind::ComboBox, "cboBillUOM", "", 1560, 3870, 1500, 315, f, -1, 0, 2},
        {Kind::Label, "lblBillQty", "Quantity", 3240, 3915, 1020, 255, f},
        {Kind::TextBox, "txtBillQty", "", 4320, 3870, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblGradeType", "Grade Type", 5700, 3915, 1140, 255, f},
        {Kind::ComboBox, "cboGradeType", "", 6900, 3870, 1860, 315, f, -1, 0, 2},
        {Kind::CheckBox, "chkCompleted", "Completed", 120, 4290, 1800, 315, f},
        {Kind::CommandButton, "cmdBillServiceUpdate", "Add / Update", 6900, 4230, 1860, 420, f},
        {Kind::Label, "lblNote", "", 120, 4710, 8640, 375, f, -1, WordWrap},
        {Kind::CommandButton, "cmdAdhocClose", "Done", 5520, 5880, 1680, 420},
        {Kind::CommandButton, "cmdAbort", "Abort", 7320, 5880, 1680, 420},
        {Kind::PictureBox, "picNoAdhocCode", "", 1560, 1800, 6000, 1560, QString(), -1, Hidden},
        {Kind::Label, "lblNoAdhocCode", "", 120, 120, 5760, 495, "picNoAdhocCode", -1, WordWrap},
        {Kind::TextBox, "txtNoAdhocCode", "", 120, 780, 3000, 315, "picNoAdhocCode"},
        {Kind::CommandButton, "cmdNoAdhocCode", "OK", 3300, 720, 1200, 420, "picNoAdhocCode"},
        {Kind::CommandButton, "cmdAbortAuthorisation", "Re-update", 4620, 720, 1260, 420, "picNoAdhocCode"},
    });
    txtClient = ctl<TextBox>(this, "txtClient");
    txtWorksOrder = ctl<TextBox>(this, "txtWorksOrder");
    txtReference = ctl<TextBox>(this, "txtReference");
    frAdhocService = ctl<Frame>(this, f);
    grdService = ctl<FlexGrid>(this, "grdService");
    txtBillingGroup = ctl<TextBox>(this, "txtBillingGroup");
    txtBillcode = ctl<TextBox>(this, "txtBillcode");
    txtBillDescription = ctl<TextBox>(this, "txtBillDescription");
    cboBillUOM = ctl<ComboBox>(this, "cboBillUOM");
    txtBillQty = ctl<TextBox>(this, "txtBillQty");
    cboGradeType = ctl<ComboBox>(this, "cboGradeType");
    chkCompleted = ctl<CheckBox>(this, "chkCompleted");
    lblNote = ctl<Label>(this, "lblNote");
    cmdBillServiceUpdate = ctl<CommandButton>(this, "cmdBillServiceUpdate");
    cmdAdhocClose = ctl<CommandButton>(this, "cmdAdhocClose");
    cmdAbort = ctl<CommandButton>(this, "cmdAbort");
    picNoAdhocCode = ctl<PictureBox>(this, "picNoAdhocCode");
    lblNoAdhocCode = ctl<Label>(this, "lblNoAdhocCode");
    txtNoAdhocCode = ctl<TextBox>(this, "txtNoAdhocCode");
    cmdNoAdhocCode = ctl<CommandButton>(this, "cmdNoAdhocCode");
    cmdAbortAuthorisation = ctl<CommandButton>(this, "cmdAbortAuthorisation");
    // These boxes identify the document and the chosen service. They are filled by the program,
    // and a service is picked by clicking its row.
    for (TextBox* box : {txtClient, txtWorksOrder, txtReference, txtBillingGroup, txtBillcode})
        Set_Control_Locked(box, true, 0);
    txtBillDescription->setMaxLength(100);
    txtBillDescription->setToolTipText(QStringLiteral("Update detail if required"));
    txtBillQty->setMaxLength(20);
    txtBillQty->setToolTipText(QStringLiteral("Input unit of service"));
    cmdBillServiceUpdate->setToolTipText(QStringLiteral("To delete set Quantity to ZERO"));
    cmdAbort->setToolTipText(QStringLiteral("To delete set Quantity to ZERO"));
    // In a Qt dialog the Enter key presses an auto-default button. Without this, Enter in the
    // quantity box could set off one of these buttons while the user is still typing.
    for (CommandButton* b : {cmdBillServiceUpdate, cmdAdhocClose, cmdAbort, cmdNoAdhocCode, cmdAbortAuthorisation})
        b->setAutoDefault(false);

    connect(grdService, &FlexGrid::Click, this, &frmVAService::grdService_Click);
    connect(cmdBillServiceUpdate, &CommandButton::Click, this, &frmVAService::cmdBillServiceUpdate_Click);
    connect(cmdAdhocClose, &CommandButton::Click, this, &frmVAService::cmdAdhocClose_Click);
    connect(cmdNoAdhocCode, &CommandButton::Click, this, &frmVAService::cmdNoAdhocCode_Click);
    connect(cmdAbortAuthorisation, &CommandButton::Click, this, &frmVAService::cmdAbortAuthorisation_Click);
    connect(cmdAbort, &CommandButton::Click, this, &frmVAService::cmdAbort_Click);
}

void frmVAService::loadScreen()
{
    // The caption in force before loading is kept, since it becomes the second half of the new
    // title: "VA Services Entry - " and then that text.
    const QString opener = Caption();
    Load_Grid_Title(QStringLiteral("VASERVICE"), 1, *grdService, nullptr, QString());
    Load_UOM_Combo(cboBillUOM);
    // The code the user must type to confirm that there is no service. When the setting is blank,
    // cmdAdhocClose_Click does not ask for it.
    m_sNoServiceCode = Get_System_Config_Value(QStringLiteral("NO ADHOC SERVICE"), QString()).toString();
    lblNoAdhocCode->setCaption(QStringLiteral("Please enter '") + m_sNoServiceCode + QStringLiteral("' and click OK."));
    // With the setting at N, or missing, the user has no say in the completion: the box is ticked
    // and hidden, and SaveServices sends OK. Otherwise the box is shown and starts unticked.
    const bool alwaysComplete =
        Get_System_Config_Value(QStringLiteral("VAS_UPDATE_FLAG"), QStringLiteral("N")).toString() == u"N";
    chkCompleted->setValue(alwaysComplete ? 1 : 0);
    chkCompleted->setVisible(!alwaysComplete);
    cboGradeType->Clear();
    cboGradeType->AddItem(kNonBondedGrade);
    cboGradeType->AddItem(QStringLiteral("BONDED"));
    cboGradeType->setListIndex(0);
    setCaption(Translate(QStringLiteral("VA Services Entry")) + QStringLiteral(" - ") + opener);
    lblNote->setCaption(Translate(QStringLiteral("All services must be updated. Specify 0 (Zero) if service if no billing.")));
}

// Each activation reads the list again, so quantities that were put in the grid but not saved are
// replaced. The flag is reset with it, because it speaks of entries made in the current list.
void frmVAService::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    LoadServices();
    m_bServiceEntered = false;
}

void frmVAService::Form_Unload(bool& /*Cancel*/)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Screen(this);
}

// Lists the services of the client's document, with any quantity the database returns. Without a
// recordset the list keeps its heading row alone, which the other methods recognise by fewer than
// two rows.
void frmVAService::LoadServices()
{
    // Cut back to the heading row, which is also released from being fixed while it stands alone.
    grdService->setRows(1);
    grdService->setFixedRows(0);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("value_add_activity_get"), {C(txtClient->Text()), C(txtReference->Text())}));
    for (; rs && !rs->Eof(); rs->MoveNext())
        grdService->AddItem(QStringList{rs->Text(QStringLiteral("billing_group")), rs->Text(QStringLiteral("bill_code")),
                                        rs->Text(QStringLiteral("Description")), rs->Text(QStringLiteral("UOM")),
                                        rs->Text(QStringLiteral("Qty"))}
                                .join(u'\t'));
    // The heading is fixed again once at least one service stands below it.
    grdService->setFixedRows(grdService->Rows() > 1 ? 1 : 0);
}

// Copies the clicked service into the edit fields. The row remains the grid's current one, and
// that is where cmdBillServiceUpdate_Click writes the edits back.
void frmVAService::grdService_Click()
{
    const int row = grdService->Row();
    if (row <= 0)
        return;
    txtBillingGroup->setText(grdService->TextMatrix(row, kServiceGroup));
    txtBillcode->setText(grdService->TextMatrix(row, kServiceCode));
    txtBillDescription->setText(grdService->TextMatrix(row, kServiceText));
    Find_In_List(grdService->TextMatrix(row, kServiceUnit), cboBillUOM);
    txtBillQty->setText(grdService->TextMatrix(row, kServiceQty));
    const QString grade = grdService->TextMatrix(row, kServiceGrade);
    // The default is shown in the box alone; the grid's cell stays blank until the row is updated.
    Find_In_List(grade.trimmed().isEmpty() ? kNonBondedGrade : grade, cboGradeType);
    Set_Focus(txtBillQty);
}

// Writes the fields back to the current row of the grid and no further: the database is not
// touched until Done. The billing group and the bill code are not written, as their boxes are
// locked and they identify the service.
void frmVAService::cmdBillServiceUpdate_Click()
{
    if (txtBillcode->Text().trimmed().isEmpty() || grdService->Rows() < 2)
        return;
    const int row = grdService->Row();
    if (row <= 0)
        return;
    grdService->setTextMatrix(row, kServiceText, txtBillDescription->Text());
    grdService->setTextMatrix(row, kServiceUnit, cboBillUOM->Text());
    grdService->setTextMatrix(row, kServiceQty, txtBillQty->Text());
    grdService->setTextMatrix(row, kServiceGrade, cboGradeType->Text());
    // A quantity of 0 answers the row for CheckAllEntered, but it does not count as a service
    // entered, so by itself it does not spare the user the "no service" code.
    QString qty = txtBillQty->Text();
    if (To_Double(qty) > 0)
        m_bServiceEntered = true;
}

// Done passes two gates before saving. First, with no service entered and a code configured, the
// confirmation panel takes over and cmdNoAdhocCode_Click continues from there. Second, the list
// must be complete unless the client is exempt.
void frmVAService::cmdAdhocClose_Click()
{
    if (!m_bServiceEntered && !m_sNoServiceCode.trimmed().isEmpty()) {
        picNoAdhocCode->setVisible(true);
        picNoAdhocCode->raise();
        Set_Focus(txtNoAdhocCode);
        return;
    }
    // A client with VA_EXCEPTION at Y may leave quantities blank. CheckAllEntered is then not
    // called at all, so the Completed box also keeps its state.
    if (Get_Client_Parameter(txtClient->Text(), QString(), QStringLiteral("CLIENT_PARAMETER"),
                             QStringLiteral("VA_EXCEPTION"))
            != u"Y"
        && !CheckAllEntered())
        return;
    saveAndClose();
}

bool frmVAService::CheckAllEntered()
{
    for (int r = 1; r < grdService->Rows(); ++r) {
        // Blank and 0 differ here: "0" is an answer and passes, while an empty cell means the
        // service has not been looked at. The first empty cell ends the check.
        if (grdService->TextMatrix(r, kServiceQty).isEmpty()) {
            Show_Message(QStringLiteral("All entries required."), QStringLiteral("Enter 0 if no billing."),
                         platform::vbCritical);
            return false;
        }
    }
    // A list with all quantities answered counts as completed, so the box is ticked and
    // SaveServices sends OK.
    chkCompleted->setValue(1);
    return true;
}

bool frmVAService::SaveServices()
{
    // With the heading row alone there is nothing to send. This counts as success, so saveAndClose
    // still answers DONE.
    if (grdService->Rows() < 2)
        return true;
    const QString user = g_oLogin->User_ID();
    // The document's unbilled services go first; each service with a quantity is then
    // recorded again. A statement that did not run stops the save, so that the pop-up stays
    // open with the list to send again.
    if (!Execute_Command(call(QStringLiteral("value_add_service_delete"),
                              {C(txtClient->Text()), C(txtReference->Text()), C(user)})))
        return false;
    // Read once, before the loop: the services of one save all carry the same completion state.
    const QString completion = chkCompleted->Value() == 1 ? QStringLiteral("OK") : QStringLiteral("PENDING");
    for (int r = 1; r < grdService->Rows(); ++r) {
        QString text = grdService->TextMatrix(r, kServiceQty);
        const double qty = To_Double(text);
        // A quantity that is blank, 0 or negative is not recorded. For quantities of 2, 0 and
        // blank, one delete and one update are sent, so setting a service to 0 is how it is
        // removed.
        if (!(qty > 0))
            continue;
        // If this fails part way, the services before it have already been sent. The list is still
        // in the grid, and the next Done starts over from the delete.
        if (!Execute_Command(call(QStringLiteral("value_add_activity_update"),
                                  {C(txtClient->Text()), C(txtReference->Text()),
                                   C(grdService->TextMatrix(r, kServiceGroup)), C(grdService->TextMatrix(r, kServiceCode)),
                                   C(grdService->TextMatrix(r, kServiceText)), C(grdService->TextMatrix(r, kServiceUnit)),
                                   N(qty), C(QStringLiteral("WAITING")), C(user), C(txtWorksOrder->Text()),
                                   C(completion)})))
            return false;
    }
    return true;
}

void frmVAService::saveAndClose()
{
    if (!SaveServices())
        return;
    // The tag is set before hiding, since the opener goes on once the modal pop-up is hidden. The
    // form is hidden and not unloaded, so that its tag can still be read.
    setTag(QStringLiteral("DONE"));
    hide();
}

void frmVAService::cmdNoAdhocCode_Click()
{
    // The text must match exactly, including upper and lower case and any blanks.
    if (txtNoAdhocCode->Text() != m_sNoServiceCode) {
        message(QStringLiteral("Please enter the above code to confirm no value-added service."), platform::vbInformation);
        Set_Focus(txtNoAdhocCode);
        return;
    }
    picNoAdhocCode->setVisible(false);
    // Goes straight to the save without CheckAllEntered: whoever confirms that there is no service
    // need not fill in a 0 for each row. The delete in SaveServices still runs when the list has
    // rows.
    saveAndClose();
}

// Returns to the list with nothing saved, so that quantities can still be entered; the next Done
// makes its checks again.
void frmVAService::cmdAbortAuthorisation_Click()
{
    picNoAdhocCode->setVisible(false);
}

// Leaves without saving and without setting the DONE tag, which is how the opener can tell an
// abort from a finished entry.
void frmVAService::cmdAbort_Click()
{
    Unload();
}

// Makes the pop-up known under its form name. The name is the same constant the constructor passes
// to its base, so the two cannot drift apart.
void registerVAServicePopup()
{
    forms::registerForm(QString::fromLatin1(framework::kVAServiceFormName), [] { return new frmVAService; });
}

} // namespace billing
