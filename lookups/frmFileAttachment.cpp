/*
 * Lists the files attached to one document and adds, removes or opens them through server calls
 * keyed by document type, client and document ID. The opener fills those three boxes;
 * Form_Activate then loads the list, and a click copies a row's path and remark into the edit
 * boxes. Update and Remove work from the edit boxes, not from the grid, then reload the list and
 * clear the boxes. boldRow_ holds the row marked by the last click and goes back to 0 with each
 * reload.
 */
#include "lookups/frmFileAttachment.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Files.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace lookups {

frmFileAttachment::frmFileAttachment() : Dialog(QStringLiteral("frmFileAttachment"), 8640, 5760)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("File Attachment"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    declareControls(this, {
        {Kind::Label, "lblDocType", "Document Type", 120, 150, 1440, 255},
        {Kind::TextBox, "txtDocType", "", 1620, 120, 1800, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblClient", "Client", 3540, 150, 660, 255},
        {Kind::TextBox, "txtClient", "", 4260, 120, 1320, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblDocID", "Document ID", 5700, 150, 1320, 255},
        {Kind::TextBox, "txtDocID", "", 7080, 120, 1440, 315, QString(), -1, Locked | NoTabStop},
        {Kind::FlexGrid, "Grid", "", 120, 540, 8400, 2640},
        {Kind::Label, "lblNotes", "Notes:", 120, 3240, 8400, 255},
        {Kind::Label, "lblAttachmentFile", "Attachment File Path and Name", 120, 3600, 3600, 255},
        {Kind::ComboBox, "cboAttachmentFile", "", 120, 3870, 8400, 315},
        {Kind::Label, "lblRemark", "Remark", 120, 4290, 1320, 255},
        {Kind::TextBox, "txtRemark", "", 120, 4560, 6480, 960, QString(), -1, MultiLine | ScrollVertical},
        {Kind::CommandButton, "cmdUpdate", "Update", 6780, 4560, 1740, 420},
        {Kind::CommandButton, "cmdRemove", "Remove", 6780, 5100, 1740, 420},
    });
    grid_ = ctl<FlexGrid>(this, "Grid");
    cboFile_ = ctl<ComboBox>(this, "cboAttachmentFile");
    txtRemark_ = ctl<TextBox>(this, "txtRemark");
    txtRemark_->setMaxLength(255);
    auto* update = ctl<CommandButton>(this, "cmdUpdate");
    auto* remove = ctl<CommandButton>(this, "cmdRemove");
    // Without this, Enter in the path box could press Update or Remove, as a Qt dialog gives that
    // key to an auto-default button.
    update->setAutoDefault(false);
    remove->setAutoDefault(false);
    connect(update, &CommandButton::Click, this, &frmFileAttachment::cmdUpdate_Click);
    connect(remove, &CommandButton::Click, this, &frmFileAttachment::cmdRemove_Click);
    connect(cboFile_, &ComboBox::DropDown, this, &frmFileAttachment::cboAttachmentFile_DropDown);
    connect(grid_, &FlexGrid::Click, this, &frmFileAttachment::Grid_Click);
    connect(grid_, &FlexGrid::DblClick, this, &frmFileAttachment::Grid_DblClick);
}

frmFileAttachment::~frmFileAttachment() = default;

// Reads a control by its declared name, for the three key boxes that have no member pointer. The
// name must match the one in declareControls exactly.
QString frmFileAttachment::text(const char* name) const
{
    return controls::text(controls::findControl(this, QLatin1String(name)));
}

void frmFileAttachment::loadScreen()
{
    Load_Grid_Title(QStringLiteral("FILEATTACH"), 0, *grid_, nullptr, QString());
    controls::ctl<controls::Label>(this, QStringLiteral("lblNotes"))
        ->setCaption(Translate(QStringLiteral("Double-click record to view file.")));
}

void frmFileAttachment::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    // Loaded on activation rather than in loadScreen, because the query reads the three key boxes
    // and the opener has filled them by the time the dialog is shown.
    Load_Attachments();
}

void frmFileAttachment::Form_Unload(bool& Cancel)
{
    // Logs the same caption and load time as Form_Activate did, this time with the closing time,
    // which was left empty there.
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

void frmFileAttachment::Load_Attachments()
{
    // The refill replaces the rows, so the old number may now point at a different row or past the
    // end; 0 means that none is marked.
    boldRow_ = 0;
    Load_Grid(*grid_, framework::callText(QStringLiteral("file_attachment_get "),
                                          {text("txtDocType"), text("txtClient"), text("txtDocID")}));
}

void frmFileAttachment::cboAttachmentFile_DropDown()
{
    // The file dialog takes the place of the combo box's own list, which therefore has to be
    // closed.
    framework::lookup::closeListAfterLookUp(cboFile_);
    const QString chosen = platform::ui().openFileName({});
    // An empty result means the user cancelled, and the path already in the box is kept.
    if (chosen.isEmpty())
        return;
    cboFile_->setText(chosen);
}

void frmFileAttachment::cmdUpdate_Click()
{
    // What could not be opened later is not stored: the path stays in the box to be put
    // right.
    if (!Check_Attachment_Path(cboFile_->Text()))
        return;
    Execute_Update(framework::callText(QStringLiteral("file_attachment_update "),
                                       {g_oLogin->User_ID(), text("txtDocType"), text("txtClient"), text("txtDocID"),
                                        cboFile_->Text(), txtRemark_->Text()}),
                   true);
    // Reads the list back from the server, so the grid shows what is stored there and not what was
    // typed. The boxes are cleared last because the call above takes its path and remark from
    // them.
    Load_Attachments();
    cmdClear();
}

void frmFileAttachment::cmdRemove_Click()
{
    // The path in the box decides what is removed, whichever row is bold. Unlike Update, this
    // makes no path check, so an entry whose path would no longer pass can still be removed.
    Execute_Update(framework::callText(QStringLiteral("file_attachment_delete "),
                                       {g_oLogin->User_ID(), text("txtDocType"), text("txtClient"), text("txtDocID"),
                                        cboFile_->Text()}));
    Load_Attachments();
    cmdClear();
}

void frmFileAttachment::cmdClear()
{
    cboFile_->Clear();
    cboFile_->setText(QString());
    txtRemark_->setText(QString());
}

void frmFileAttachment::Grid_Click()
{
    if (grid_->Rows() < 2)
        return;
    boldRow_ = Grid_Select_Row(boldRow_, *grid_);
    // Columns 0 and 1 must stay path and remark in the grid's layout; Grid_DblClick relies on
    // column 0 as well.
    cboFile_->setText(grid_->TextMatrix(int(boldRow_), 0));
    txtRemark_->setText(grid_->TextMatrix(int(boldRow_), 1));
}

void frmFileAttachment::Grid_DblClick()
{
    if (grid_->Rows() < 2)
        return;
    // Takes the grid's current row instead of boldRow_, so opening a file does not depend on
    // Grid_Click having run first.
    const QString path = grid_->TextMatrix(grid_->Row(), 0);
    if (vb::Trim(path).isEmpty())
        return;
    // The stored path goes to the viewer whole, as one argument, when it names a file of
    // the installation's folders or an address the user confirms; a viewer that cannot
    // start is reported there.
    Open_Attachment(path);
}

} // namespace lookups
