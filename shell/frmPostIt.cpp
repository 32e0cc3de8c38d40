/*
 * Shows the notes already kept for one record and lets the user add one more. The constructor
 * builds the controls, loadScreen fills what is the same for all records, and Form_Activate reads
 * the notes, so client, reference and the reference's Tag must be set before activation. Ticks in
 * the reason list are mirrored in reason_, which cmdOK_Click checks and sends together with the
 * remark. The dialog closes itself only when there is nothing to save or the server has taken the
 * note.
 */
#include "shell/frmPostIt.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/ListBox.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"


frmPostIt::frmPostIt(QWidget* parent) : framework::Dialog(QStringLiteral("frmPostIt"), 8400, 5160, parent)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Post It"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 150, 900, 255},
        {Kind::TextBox, "txtClient", "", 1080, 120, 1500, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblOrderNo", "Reference", 2760, 150, 1020, 255},
        {Kind::TextBox, "txtOrderNo", "", 3840, 120, 2160, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblDate", "Date", 6180, 150, 600, 255},
        {Kind::TextBox, "txtDate", "", 6840, 120, 1440, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblReason", "Reason Code", 120, 570, 1500, 255},
        {Kind::ListBox, "lstReason", "", 120, 840, 2460, 1560, QString(), -1, 0, 1},
        {Kind::Label, "lblRemark", "Remark", 2760, 570, 1500, 255},
        {Kind::TextBox, "txtRemark", "", 2760, 840, 5520, 1560, QString(), -1, MultiLine | ScrollVertical},
        {Kind::FlexGrid, "Grid", "", 120, 2520, 8160, 1980},
        {Kind::CommandButton, "cmdOK", "OK", 7020, 4620, 1260, 405},
    });
    txtClient_ = ctl<TextBox>(this, "txtClient");
    txtOrderNo_ = ctl<TextBox>(this, "txtOrderNo");
    txtDate_ = ctl<TextBox>(this, "txtDate");
    txtRemark_ = ctl<TextBox>(this, "txtRemark");
    lstReason_ = ctl<ListBox>(this, "lstReason");
    grid_ = ctl<FlexGrid>(this, "Grid");
    cmdOK_ = ctl<CommandButton>(this, "cmdOK");
    txtRemark_->setMaxLength(255);
    lstReason_->setToolTipText(QStringLiteral("Select reason code"));
    // Qt makes push buttons in a dialog auto-default, so without this Enter pressed in another
    // field could press OK and save the note.
    cmdOK_->setAutoDefault(false);
    connect(cmdOK_, &CommandButton::Click, this, &frmPostIt::cmdOK_Click);
    connect(lstReason_, &ListBox::ItemCheck, this, &frmPostIt::lstReason_ItemCheck);
}

frmPostIt::~frmPostIt() = default;

// Nothing here reads the opener's inputs; the notes, which depend on them, wait for Form_Activate.
void frmPostIt::loadScreen()
{
    Load_Grid_Title(QStringLiteral("POSTIT"), 1, *grid_, nullptr, QString());
    txtDate_->setText(vb::Format(platform::now().date(), QStringLiteral("Short Date")));
    Load_Parameter_Combo(lstReason_, QStringLiteral("REASONCODE"), true);
}

// Logs the access with an empty closing time; Form_Unload logs the same caption and load time
// again with the time of closing.
void frmPostIt::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    loadNotes();
}

void frmPostIt::Form_Unload(bool& Cancel)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Screen(this);
}

// The three arguments together pick the record: client, record kind from the Tag of txtOrderNo,
// and reference.
void frmPostIt::loadNotes()
{
    Load_Grid(*grid_, framework::callText(QStringLiteral("system_post_it_get "),
                                          {txtClient_->Text(), controls::tag(txtOrderNo_), txtOrderNo_->Text()}));
    // Row 0 is fixed as the heading only when rows follow it: Rows() of 4 fixes one row, Rows() of
    // 1 fixes none.
    grid_->setFixedRows(grid_->Rows() > 1 ? 1 : 0);
    grid_->setRowHeightMin(vb::Round(420 * g_dScaleY));
}

// Keeps reason_ equal to the one ticked item. With item 0 ticked, a tick on item 2 clears item 0
// and stores the text of item 2; unticking item 2 then empties reason_.
void frmPostIt::lstReason_ItemCheck(int item)
{
    // Ticks removed by the loop below can raise ItemCheck again; those nested calls stop here, so
    // only the user's own click changes reason_.
    if (unchecking_)
        return;
    if (lstReason_->Selected(item)) {
        // One reason at a time: the others lose their ticks.
        unchecking_ = true;
        for (int i = 0; i < lstReason_->ListCount(); ++i)
            if (i != item && lstReason_->Selected(i))
                lstReason_->setSelected(i, false);
        unchecking_ = false;
        reason_ = lstReason_->List(item);
    } else if (lstReason_->List(item) == reason_) {
        reason_.clear();
    }
}

// Four cases when the note is optional: nothing entered closes without a server call, a reason
// alone is saved with an empty remark, a remark alone is held back, and both are saved. When it is
// mandatory, both are needed, and the reason is asked for first.
void frmPostIt::cmdOK_Click()
{
    const bool mandatory = controls::tag(txtRemark_) == QLatin1String("Y");
    const bool remarkTyped = !vb::Trim(txtRemark_->Text()).isEmpty();
    // A remark is never dropped for want of its reason: the user is asked for one.
    if (reason_.isEmpty() && (mandatory || remarkTyped)) {
        Show_Message(QStringLiteral("Please specify reason code."),
                     mandatory ? QStringLiteral("It is mandatory.")
                               : QStringLiteral("A remark is saved with its reason. Clear the remark to close without a note."),
                     platform::vbInformation);
        return;
    }
    // A remark of blanks alone counts as missing, because remarkTyped is taken from the trimmed
    // text.
    if (mandatory && !remarkTyped) {
        Show_Message(QStringLiteral("Please input remark."), QStringLiteral("It is mandatory."), platform::vbInformation);
        return;
    }
    // An empty reason gets this far only for an optional note without a remark, so skipping the
    // save loses nothing typed.
    if (!reason_.isEmpty()) {
        const QString call = framework::callText(
            QStringLiteral("system_post_it_update "),
            {g_oLogin->User_ID(), txtClient_->Text(), controls::tag(txtOrderNo_), txtOrderNo_->Text(), reason_,
             txtRemark_->Text()});
        // A note the server did not keep leaves the dialog open with what was typed.
        if (!Execute_Update(call, true))
            return;
    }
    Unload();
}
