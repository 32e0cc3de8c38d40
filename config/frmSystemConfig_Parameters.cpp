// Parameter options of the system configuration screen: an option's kinds, the value box
// of each kind, a kind's codes with their look-up, save and delete, and the states of a
// country under the kind STATE.

#include "config/CallText.h"
#include "config/frmSystemConfig.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/UserQueries.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// A kind counts as user-defined by this prefix alone, so a new kind such as USER_DEFINE_ABC gets
// the typed value and the restricted change without being named anywhere.
const QString kUserDefined = QStringLiteral("USER_DEFINE_");

// Kinds whose value is typed rather than chosen from a list.
bool typedValueKind(const QString& kind)
{
    // These four kinds must stay in step with the branches of setUpValueBox that ask for typing.
    // Those branches fill no list, so a stored value of a kind missing here would be searched for
    // in an empty list instead of being written into the box.
    static const QStringList typed = {"PAY-TERM", "PRODUCT_CODING", "PPQ_PACKING", "ROUTE"};
    return typed.contains(kind) || kind.startsWith(kUserDefined);
}

// The codes of the user-defined kinds are changed only by the support user and the
// system administrator, whichever way they are changed.
bool mayChangeKind(const QString& kind)
{
    // Other kinds are open to everyone, so the login is not consulted for them.
    if (!kind.startsWith(kUserDefined))
        return true;
    // The comparison is case-sensitive: the user ID has to arrive in capitals to match.
    const QString user = g_oLogin->User_ID();
    return user == u"TORVEKA1" || user == u"SYSADMIN";
}

// Returns true when the change is refused, and has then already told the user. A caller just
// leaves, as saving and deleting a code do before they build their call.
bool refusedKind(const QString& kind)
{
    if (mayChangeKind(kind))
        return false;
    platform::ui().msgBox(QStringLiteral("WARNING! You are not authorised to modify this parameter reference"),
                          platform::vbCritical, g_sAppTitle);
    return true;
}

} // namespace

// Builds the controls from one table in which a child names its parent frame, so a parent stands
// before its children. The frames fraParam, fraState and fraCaption share one rectangle at 120,
// 4620 and start hidden; grdParameter_Click shows the one that suits the choice.
void frmSystemConfig::declareParameterFrames()
{
    const QString p = QStringLiteral("fraParameter");
    const QString e = QStringLiteral("fraParam");
    const QString s = QStringLiteral("fraState");
    declareControls(this, {
        {Kind::Frame, "fraParameter", "System Parameters Maintenance", 3240, 60, 11040, 7920, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdParameter", "", 120, 300, 3000, 4200, p},
        {Kind::Label, "lblParameter", "Selected Parameter", 3240, 300, 7680, 255, p, -1, Bold},
        {Kind::FlexGrid, "Grid", "", 3240, 600, 7680, 3900, p},
        {Kind::Frame, "fraParam", "", 120, 4620, 10800, 3180, p, -1, Hidden},
        {Kind::Label, "lblCode", "Parameter Code", 120, 330, 1800, 255, e},
        {Kind::TextBox, "txtCode", "", 2040, 300, 2400, 315, e},
        {Kind::Label, "lblDescription", "Description", 120, 705, 1800, 255, e},
        {Kind::TextBox, "txtDescription", "", 2040, 675, 6900, 315, e},
        {Kind::Label, "lblValue", "Parameter Value", 120, 1080, 1800, 255, e},
        {Kind::ComboBox, "cboValue", "", 2040, 1050, 4200, 315, e},
        {Kind::Label, "lblMakerTitle", "Updated By", 120, 1455, 1800, 255, e},
        {Kind::Label, "lblMaker", "", 2040, 1455, 2400, 255, e, -1, Border},
        {Kind::Label, "lblUpdateTitle", "Date Updated", 4560, 1455, 1400, 255, e},
        {Kind::Label, "lblUpdate", "", 6000, 1455, 2400, 255, e, -1, Border},
        {Kind::Frame, "fraState", "", 120, 4620, 10800, 3180, p, -1, Hidden},
        {Kind::Label, "lblCountry", "Country", 120, 330, 1800, 255, s},
        {Kind::ComboBox, "cboCountry", "", 2040, 300, 1800, 315, s},
        {Kind::Label, "lblStateCode", "State code", 120, 705, 1800, 255, s},
        {Kind::TextBox, "txtStateCode", "", 2040, 675, 1800, 315, s},
        {Kind::Label, "lblStateName", "State Name", 120, 1080, 1800, 255, s},
        {Kind::TextBox, "txtStateName", "", 2040, 1050, 5000, 315, s},
        {Kind::Frame, "fraCaption", "", 120, 4620, 10800, 3180, p, -1, Hidden},
    });
    // The controls used most are kept as pointers. They are looked up by name, so this has to
    // follow declareControls, and connectParameterEvents may run only afterwards.
    fraParameter_ = ctl<Frame>(this, p);
    grdParameter_ = ctl<FlexGrid>(this, QStringLiteral("grdParameter"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtCode_ = ctl<TextBox>(this, QStringLiteral("txtCode"));
    txtDescription_ = ctl<TextBox>(this, QStringLiteral("txtDescription"));
    cboValue_ = ctl<ComboBox>(this, QStringLiteral("cboValue"));
}

void frmSystemConfig::connectParameterEvents()
{
    connect(grdParameter_, &FlexGrid::Click, this, &frmSystemConfig::grdParameter_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmSystemConfig::Grid_Click);
    // The key comes by reference, so the handler can change the character before the box takes it.
    // Configuration codes are left out and keep their case as typed.
    connect(txtCode_, &TextBox::KeyPress, this, [this](int& key) {
        if (selectedOption_ != u"CONFIGURATION")
            config::upperCaseKey(key);
    });
    connect(txtCode_, &TextBox::Change, this, &frmSystemConfig::txtCode_Change);
    // Selects the whole description on entry, so that typing replaces the old text.
    connect(txtDescription_, &TextBox::GotFocus, this, [this] {
        txtDescription_->setSelStart(0);
        txtDescription_->setSelLength(int(txtDescription_->Text().size()));
    });
    auto* country = ctl<ComboBox>(this, QStringLiteral("cboCountry"));
    // Opening the list looks up the countries first and loads the states last, because
    // Load_State_List reads the country from this same box.
    connect(country, &ComboBox::DropDown, this, [this, country] {
        Parameter_Help(QStringLiteral("COUNTRY"), country);
        config::closeListAfterLookup(country);
        Load_State_List();
    });
    connect(cboValue_, &ComboBox::DropDown, this, &frmSystemConfig::cboValue_DropDown);
}

void frmSystemConfig::Set_Parameter_Grid_Titles()
{
    Load_Grid_Title(QStringLiteral("SYSCONFIGPARAM"), 1, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("SYSCONFIGMTH"), 0, *ctl<FlexGrid>(this, QStringLiteral("grdWorkDay")), nullptr,
                    QString());
    // Row 0 holds the headings, so one row means an empty list. That is why the click handlers
    // test for fewer than two rows.
    Grid_->setRows(1);
}

// Choosing on the left sets the kind, its code length and the frame, then fills the right-hand
// grid and prepares the value box. The later handlers for codes, saving and deleting all work from
// selectedKind_ as it is set here.
void frmSystemConfig::grdParameter_Click()
{
    Set_Parameter_Grid_Titles();
    // Only the headings are there, so nothing can be chosen. The return stands before the controls
    // are switched to busy, which would otherwise have to be undone.
    if (grdParameter_->Rows() < 2)
        return;
    // Paired with the call near the end that passes true; a return added between the two would
    // leave the screen in its busy state.
    enableWhileBusy(false);
    // Back to the general caption, because setUpValueBox changes it only for certain kinds and the
    // caption of the previous kind would otherwise remain.
    ctl<Label>(this, QStringLiteral("lblValue"))->setCaption(Translate(QStringLiteral("Parameter Value")));
    kindRow_ = Grid_Select_Row(kindRow_, *grdParameter_);
    fraParameter_->setEnabled(true);
    const int row = grdParameter_->Row();
    // In capitals, because the kinds are compared with capital literals here, in setUpValueBox and
    // in typedValueKind.
    selectedKind_ = grdParameter_->TextMatrix(row, 1).toUpper();
    // Val reads the leading number and gives 0 for blank text: "10" becomes 10, an empty cell 0.
    // With 0 the kind has no length of its own, which matters in txtCode_Change.
    kindCodeLength_ = long(vb::Val(grdParameter_->TextMatrix(row, 2)));
    ctl<Label>(this, QStringLiteral("lblParameter"))->setCaption(grdParameter_->TextMatrix(row, 0));
    if (selectedOption_ == u"CONFIGURATION") {
        controls::setVisible(findControl(this, QStringLiteral("fraParam")), true);
        Load_Config_Entries(grdParameter_->TextMatrix(row, 0));
    } else if (selectedOption_ == u"LANGUAGE") {
        // A language: its captions.
        Grid_->setRows(1);
        controls::setVisible(findControl(this, QStringLiteral("fraCaption")), true);
        Load_Captions(grdParameter_->TextMatrix(row, 0));
    } else {
        // Both frames are set each time, so moving from STATE to another kind hides the state
        // fields and moving back hides the code fields.
        const bool state = selectedKind_ == u"STATE";
        controls::setVisible(findControl(this, QStringLiteral("fraParam")), !state);
        controls::setVisible(findControl(this, QStringLiteral("fraState")), state);
        Load_Parameter_Code_List(selectedKind_);
    }
    cmdClear();
    // Undoes what the previous kind may have left on the value box: disabled, with a hint, or with
    // a filled list. It must come before setUpValueBox, which only adds what the new kind needs.
    Set_Control_Enabled(cboValue_, true, 0);
    cboValue_->setLocked(false);
    cboValue_->setToolTipText(QString());
    cboValue_->Clear();
    setUpValueBox();
    enableWhileBusy(true);
    ZOrder(framework::vbBringToFront);
}

// The value box of the kind just chosen: its caption, its list or typing, its hint.
void frmSystemConfig::setUpValueBox()
{
    auto* caption = ctl<Label>(this, QStringLiteral("lblValue"));
    // For kinds with a list: sets the caption, runs the given filler and chooses the first entry.
    // An empty list is left without a choice, as it has no entry 0.
    auto list = [&](const char* text, auto fill) {
        caption->setCaption(Translate(QString::fromLatin1(text)));
        fill();
        if (cboValue_->ListCount() > 0)
            cboValue_->setListIndex(0);
    };
    // For typed kinds: the list stays empty and the expected form of the value is shown as a tool
    // tip.
    auto typed = [&](const char* text, const char* hint) {
        caption->setCaption(Translate(QString::fromLatin1(text)));
        cboValue_->setToolTipText(Translate(QString::fromLatin1(hint)));
    };
    const QString& kind = selectedKind_;
    if (kind == u"ACCOUNT CODE") {
        list("Account Type", [&] { Load_Parameter_Combo(cboValue_, QStringLiteral("ACCOUNT CATEGORY"), true); });
    } else if (kind == u"ACTIVITY") {
        list("GL Account Code", [&] { Load_Parameter_Combo(cboValue_, QStringLiteral("ACCOUNT CODE"), true); });
    } else if (kind == u"CHECK-IN" || kind == u"DESPATCH" || kind == u"SCANPACK") {
        list("Warehouse", [&] { Load_Facility_Combo(cboValue_, QString()); });
    } else if (kind == u"ITEM_UDF_ATTRIBUTE") {
        caption->setCaption(Translate(QStringLiteral("Value Type")));
        for (const char* type : {"BOOLEAN", "NUMERIC", "TEXT"})
            cboValue_->AddItem(QString::fromLatin1(type));
        // The first entry would be BOOLEAN, so this kind does not use the list helper and has TEXT
        // looked up as its default.
        Find_In_List(QStringLiteral("TEXT"), cboValue_);
    } else if (kind == u"MSG_CENTER") {
        caption->setCaption(Translate(QStringLiteral("User ID")));
        // Without a recordset the list simply stays empty. No user is chosen in advance, unlike
        // the kinds that go through the list helper.
        if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("userid_not_lockout_get 'N'"))) {
            for (; !rs->Eof(); rs->MoveNext())
                cboValue_->AddItem(rs->Text(QStringLiteral("UserID")));
            rs->Close();
        }
    } else if (kind == u"PAY-TERM") {
        typed("Number of Days", "Value MUST be NUMERIC");
    } else if (kind == u"PPQ_PACKING") {
        typed("Quantity Per Pack", "Value MUST be NUMERIC");
    } else if (kind == u"PRODUCT_CODING") {
        typed("Component Position", "Value MUST be NUMERIC");
    } else if (kind == u"ROUTE") {
        typed("Route Capacity", "Value MUST be NUMERIC");
    } else if (kind == u"USER_DEFINE_ZEV" || kind == u"USER_DEFINE_KTV" || kind == u"USER_DEFINE_KVT"
               || kind == u"USER_DEFINE_CRM") {
        // Only the four kinds named in this condition get the field width; another kind with the
        // same prefix goes on to the last branch.
        typed("Field Width", "Value: Min - 1, Max - 20");
    } else if (kind == u"STATE") {
        // Replaces the parameter headings set at the start of grdParameter_Click with those of the
        // states, whose code and name Show_Parameter_Row reads from columns 1 and 2.
        Load_Grid_Title(QStringLiteral("SYSCONFIGSTATE"), 0, *Grid_, nullptr, QString());
        Load_State_List();
    } else if (selectedOption_ != u"CONFIGURATION") {
        // The kind's codes carry no value.
        Set_Control_Enabled(cboValue_, false, 0);
        cboValue_->setText(QString());
    }
}

// Refills the right-hand grid with the codes of one kind, on choosing the kind and again after a
// save or a delete.
void frmSystemConfig::Load_Parameter_Code_List(const QString& kind)
{
    framework::WaitCursor hourglass;
    // Read before the rows are removed, since cutting the grid down to its headings loses the
    // scroll position. It is put back after loading, so the user stays at the same place in a long
    // list after a save.
    const int topRow = Grid_->TopRow();
    Grid_->setRows(1);
    using config::C;
    // Kept in a variable because the same text is sent and, on failure, shown.
    const QString call = config::callText(QStringLiteral("parameter_get2 "),
                                          {C(QStringLiteral("SYSCONFIGPARAM")), C(kind), C(QString()),
                                           C(QStringLiteral("Y")), C(g_oLogin->User_Group())});
    Load_Grid(*Grid_, call);
    Grid_Set_Top_Row(*Grid_, topRow);
    // A call that still failed after its retries: the text that was sent, for the support.
    if (framework::lastCallError().number == platform::kErrOdbcCallFailed) {
        // Lifts the hourglass only while the message is open; at the end of this block the waiting
        // pointer is back until the function returns.
        framework::NormalCursor pointer;
        platform::ui().msgBox(framework::maskSecrets(call), platform::vbCritical, g_sAppTitle);
    }
}

// The one grid serves three options, so the chosen option decides how a clicked row is read.
void frmSystemConfig::Grid_Click()
{
    if (selectedOption_ == u"CONFIGURATION")
        Show_Config_Entry();
    else if (selectedOption_ == u"LANGUAGE")
        Show_Caption();
    else
        Show_Parameter_Row();
}

// A state is shown straight from the cells of its row. For other kinds only the code is taken from
// the grid, and the remaining fields are read from the database.
void frmSystemConfig::Show_Parameter_Row()
{
    if (Grid_->Rows() < 2)
        return;
    entryRow_ = Grid_Select_Row(entryRow_, *Grid_);
    const int row = Grid_->Row();
    // The visible state frame stands for the kind STATE, as grdParameter_Click shows it for that
    // kind and hides it for other parameter kinds.
    if (visible("fraState")) {
        config::setField(this, QStringLiteral("txtStateCode"), Grid_->TextMatrix(row, 1));
        config::setField(this, QStringLiteral("txtStateName"), Grid_->TextMatrix(row, 2));
        return;
    }
    // Get_Parameter_Code takes its key from this box, so the code has to be in place first.
    txtCode_->setText(Grid_->TextMatrix(row, 0));
    Get_Parameter_Code();
}

// Reads the code in txtCode_ under the chosen kind and fills the other fields. On false, which
// means no kind, no recordset or no such code, the fields keep what they showed.
bool frmSystemConfig::Get_Parameter_Code()
{
    if (vb::Trim(selectedKind_).isEmpty())
        return false;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
        QStringLiteral("exec get_parameters "), {config::C(selectedKind_), config::C(vb::Trim(txtCode_->Text()))}));
    if (!rs)
        return false;
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    txtDescription_->setText(rs->Text(QStringLiteral("Param_desc")));
    ctl<Label>(this, QStringLiteral("lblMaker"))->setCaption(rs->Text(QStringLiteral("maker")));
    // The time of the change in the workstation's date form, as a new value shows it.
    const QVariant updated = rs->Fields(QStringLiteral("Last_Update"));
    // Text that is no date is shown as it came instead of being passed to the conversion.
    ctl<Label>(this, QStringLiteral("lblUpdate"))
        ->setCaption(vb::IsDate(updated) ? vb::Format(vb::CDate(updated), g_sDateFormat)
                                         : rs->Text(QStringLiteral("Last_Update")));
    const QString value = rs->Text(QStringLiteral("param_value"));
    rs->Close();
    // A typed kind has no list to search, so its value goes in as text; for the others the
    // matching entry is looked up.
    if (typedValueKind(selectedKind_))
        cboValue_->setText(value);
    else
        Find_In_List(value, cboValue_);
    return true;
}

// Checks the right to change the kind, stores the entry and reloads the codes. The reload follows
// a refused save too, so the grid shows what the database holds.
void frmSystemConfig::Save_Parameter_Code()
{
    if (refusedKind(selectedKind_))
        return;
    using config::C;
    const QString user = g_oLogin->User_ID();
    StatusRow status;
    if (config::runForStatus(config::callText(QStringLiteral("upd_parameters "),
                                              {C(selectedKind_), C(txtCode_->Text()), C(txtDescription_->Text()),
                                               C(QString()), C(user), C(cboValue_->Text())}),
                             &status)) {
        // Here only 0 means stored; another status brings up the server's message and leaves the
        // two labels alone. If no status came back, neither branch runs.
        if (status.sqlstatus == 0) {
            // The labels are set from the login and today's date, without reading the row again.
            ctl<Label>(this, QStringLiteral("lblMaker"))->setCaption(vb::Trim(user));
            ctl<Label>(this, QStringLiteral("lblUpdate"))->setCaption(vb::Format(platform::today(), g_sDateFormat));
        } else {
            platform::ui().msgBox(status.sqlmsg, platform::vbCritical, g_sAppTitle);
        }
    }
    Load_Parameter_Code_List(selectedKind_);
}

// Deletes by kind and code, with the same check of the user as for a save. The user ID goes along
// with the call, and the list is read again afterwards.
void frmSystemConfig::Delete_Parameter_Code()
{
    if (refusedKind(selectedKind_))
        return;
    using config::C;
    Execute_Update(config::callText(QStringLiteral("del_parameters "),
                                    {C(selectedKind_), C(txtCode_->Text()), C(g_oLogin->User_ID())}),
                   true);
    Load_Parameter_Code_List(selectedKind_);
}

// The visible frame decides which fields are emptied; the value box is emptied in either case.
void frmSystemConfig::clearParameterEntry()
{
    cboValue_->setText(QString());
    if (visible("fraParam")) {
        txtDescription_->setText(QString());
        txtCode_->setText(QString());
        ctl<Label>(this, QStringLiteral("lblMaker"))->setCaption(QString());
        ctl<Label>(this, QStringLiteral("lblUpdate"))->setCaption(QString());
        // Puts the cursor in the code box, ready for the next entry.
        Set_Focus(txtCode_);
    } else if (visible("fraState")) {
        // The country is left standing, because Load_State_List needs it after a save or delete,
        // and several states can be entered for it in a row.
        config::clearFields(this, {QStringLiteral("txtStateCode"), QStringLiteral("txtStateName")});
    }
}

void frmSystemConfig::txtCode_Change()
{
    // Configuration codes are not held to the key length of a kind.
    if (selectedOption_ == u"CONFIGURATION")
        return;
    // A kind without a length of its own takes the key-field length, and keeps it.
    Validate_Key_Field(txtCode_, kindCodeLength_);
}

// ---- states of a country ----------------------------------------------------------------

void frmSystemConfig::Load_State_List()
{
    const QString country = config::field(this, QStringLiteral("cboCountry"));
    // With no country the grid is left as it is and no call is made.
    if (vb::Trim(country).isEmpty())
        return;
    Grid_->setRows(1);
    Load_Grid(*Grid_, config::callText(QStringLiteral("country_state_get "), {config::C(country)}));
}

// Sends country, state code, name and user, then clears the entry and reloads the states. A
// message appears only if the server answered with a status other than 0.
void frmSystemConfig::Save_State()
{
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    StatusRow status;
    if (config::runForStatus(config::callText(QStringLiteral("country_state_update "),
                                              {C(text("cboCountry")), C(text("txtStateCode")), C(text("txtStateName")),
                                               C(g_oLogin->User_ID())}),
                             &status)
        && status.sqlstatus != 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    // Clearing must wait until the call has been made, since the call takes its arguments from
    // these boxes.
    cmdClear();
    Load_State_List();
}

// The country and the state code identify the row; the name is not sent.
void frmSystemConfig::Delete_State()
{
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    Execute_Update(config::callText(QStringLiteral("country_state_delete "),
                                    {C(text("cboCountry")), C(text("txtStateCode")), C(g_oLogin->User_ID())}),
                   true);
    // Comes after the call for the same reason as in Save_State: the boxes supply the key of the
    // row to delete.
    cmdClear();
    Load_State_List();
}
