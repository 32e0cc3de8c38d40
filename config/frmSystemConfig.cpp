// The spine of the system configuration screen: the option list, the option pick and the
// dispatch of the tool-bar commands by option, and the parameter-list report.

#include "config/frmSystemConfig.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/LoginClass.h"
#include "framework/UserQueries.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/MainWindowRef.h"
#include "framework/OnlineHelp.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "reports/ReportClass.h"

using namespace controls;

namespace {

// What an option shows and does.
enum class Option {
    Configuration,
    DocRef,
    Parameters,
    OrderType,
    WorkDay,
    SiteInfo,
    // This kind and the next three share setUpCodeTable and Clear_Code_Table, but each has its own
    // save, and of the four only Units and Devices can delete.
    Tasks,
    Units,
    Devices,
    Procedures,
    Captions,
    Languages,
};

// Ties an option's code to the letters handed to Set_Tool_Bar and to the kind that the switches
// below branch on. Several codes may share one kind, as all parameter options do.
struct OptionEntry {
    const char* code;
    const char* letters;
    Option kind;
};

// The options the dispatch names; any other code is a parameter option ("CDVPS").
// SITE_INFO is the site-information option's code.
const OptionEntry kOptions[] = {
    {"CONFIGURATION", "CS", Option::Configuration},
    {"DOC_REF", "CDS", Option::DocRef},
    {"DEVICE_REGISTRY", "CDS", Option::Devices},
    {"LANG_GROUP", "CS", Option::Languages},
    {"LANGUAGE", "CS", Option::Captions},
    {"SITE_INFO", "S", Option::SiteInfo},
    {"ORDER_TYPE", "CDS", Option::OrderType},
    {"PROCEDURE", "CS", Option::Procedures},
    {"PRODUCT_UOM", "CDS", Option::Units},
    {"TASKS_SETUP", "CS", Option::Tasks},
    {"WORKDAY", "S", Option::WorkDay},
};

// Its empty code is never compared: optionEntry returns this entry when the search finds nothing.
// A new parameter list therefore needs no entry in kOptions.
const OptionEntry kParameterOption{"", "CDVPS", Option::Parameters};

// Looks the code up by exact, case-sensitive comparison, so callers pass the upper-cased
// selectedOption_. "DOC_REF" gives the DocRef entry, while "ZEV_PARAMETER" matches none and gives
// kParameterOption. The reference points at file-level constants and stays valid after the call.
const OptionEntry& optionEntry(const QString& code)
{
    for (const OptionEntry& entry : kOptions)
        if (code == QLatin1String(entry.code))
            return entry;
    return kParameterOption;
}

// Every frame an option pick hides first.
const char* const kFrames[] = {"fraParameter", "fraWorkDay",  "fraProcedure", "fraProcedureField",
                               "fraSiteInfo",  "fraDocRef",   "fraLanguage",  "fraCaption",
                               "fraTasks",     "fraProductUOM", "fraOrderType", "fraNumber",
                               "fraParam",     "fraState",    "fraDevice"};

} // namespace

frmSystemConfig::frmSystemConfig() : Screen(QStringLiteral("frmSystemConfig"), 14400, 8100)
{
    setCaption(QStringLiteral("System Configuration Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    // The declare calls come before the connect calls, since the connections need controls that
    // exist; grdMenu_, for one, is set in declareSpine.
    declareSpine();
    declareParameterFrames();
    declareDocRefFrames();
    declareOrderTypeFrame();
    declareWorkDayFrame();
    declareSiteInfoFrame();
    declareCodeTableFrames();
    declareCaptionFrames();
    connect(grdMenu_, &FlexGrid::Click, this, &frmSystemConfig::grdMenu_Click);
    connectParameterEvents();
    connectDocRefEvents();
    connectOrderTypeEvents();
    connectWorkDayEvents();
    connectSiteInfoEvents();
    connectCodeTableEvents();
    connectCaptionEvents();
}

frmSystemConfig::~frmSystemConfig() = default;

// Both buttons start hidden, and loadScreen shows them only when the screen stands alone.
void frmSystemConfig::declareSpine()
{
    declareControls(this, {
        {Kind::FlexGrid, "grdMenu", "", 120, 120, 3060, 7320},
        {Kind::CommandButton, "cmdSaveOption", "Save", 120, 7605, 1440, 375, QString(), -1, Hidden},
        {Kind::CommandButton, "cmdClose", "Close", 1680, 7605, 1440, 375, QString(), -1, Hidden},
    });
    grdMenu_ = ctl<FlexGrid>(this, QStringLiteral("grdMenu"));
    connect(ctl<CommandButton>(this, QStringLiteral("cmdSaveOption")), &CommandButton::Click, this,
            &frmSystemConfig::cmdSave);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdClose")), &CommandButton::Click, this, [this] { Unload(); });
}

void frmSystemConfig::prepareLoad()
{
    // An opener that asked for a modal window gets one; otherwise the screen stands in
    // the main window like every other.
    standsAlone_ = isWindow() && windowModality() != Qt::NonModal;
    // The base class's preparation is skipped for a modal window. The flag set above also decides
    // the key handling in Form_KeyUp and whether loadScreen shows the Save and Close buttons, so
    // it has to be settled first.
    if (!standsAlone_)
        Screen::prepareLoad();
}

void frmSystemConfig::Form_KeyUp(int& KeyCode, int Shift)
{
    // No option declares Get, so its button stays off; F7 still reaches it, here.
    if (KeyCode == vbKeyF7) {
        // Handled ahead of the stand-alone test, so F7 works the same in both kinds of window.
        // Setting KeyCode to 0 marks the key as used.
        cmdGet();
        KeyCode = 0;
        return;
    }
    // In the main window the base class deals with the remaining keys. A modal window maps F6, F8
    // and F9 itself, straight to the commands, whatever letters the option declares.
    if (!standsAlone_) {
        Screen::Form_KeyUp(KeyCode, Shift);
        return;
    }
    switch (KeyCode) {
    case vbKeyF6:
        cmdClear();
        break;
    case vbKeyF8:
        cmdSave();
        break;
    case vbKeyF9:
        cmdDelete();
        break;
    default:
        // Returns before KeyCode is zeroed, so a key not handled here is left unchanged for the
        // caller.
        return;
    }
    KeyCode = 0;
}

void frmSystemConfig::loadScreen()
{
    Load_Grid_Title(QStringLiteral("SYSCONFIGPARAM"), 1, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("SYSCONFIGMTH"), 0, *ctl<FlexGrid>(this, QStringLiteral("grdWorkDay")), nullptr,
                    QString());
    // The option list is filled here, but no option is opened yet; the first activation does that
    // for the list's current row.
    Load_Option_List();
    firstActivation_ = true;
    for (const char* button : {"cmdSaveOption", "cmdClose"})
        controls::setVisible(findControl(this, QString::fromLatin1(button)), standsAlone_);
}

// The layout is applied before the rows are loaded. Column 0 must hold the option's code and
// column 1 its caption, as grdMenu_Click reads them by position.
void frmSystemConfig::Load_Option_List()
{
    Load_Grid_Title(QStringLiteral("SYSCONFIGMENU"), 0, *grdMenu_, nullptr, QString());
    Load_Grid(*grdMenu_, QStringLiteral("config_system_group_get"));
}

// Opens the current option on the first activation after a load. Later activations leave the
// chosen option and its fields alone, so coming back to the screen does not reset an entry in
// progress.
void frmSystemConfig::Form_Activate()
{
    Screen::Form_Activate();
    if (!firstActivation_)
        return;
    // Cleared before the click, so that an activation arriving while the option is being opened
    // does not open it a second time.
    firstActivation_ = false;
    grdMenu_Click();
}

// The screen and the menu pane, off while an option or a kind is being opened.
void frmSystemConfig::enableWhileBusy(bool enabled)
{
    // There may be no menu pane; the screen itself is switched all the same.
    if (QWidget* pane = menuPaneWidget())
        pane->setEnabled(enabled);
    setEnabled(enabled);
}

// The parameter options keep their state in what is shown: cmdSave and cmdDelete ask this whether
// fraParam or fraState is up and act on that one.
bool frmSystemConfig::visible(const char* frame) const
{
    return controls::visible(findControl(this, QString::fromLatin1(frame)));
}

// True for any code without an entry in kOptions, an empty one included.
bool frmSystemConfig::isParameterOption() const
{
    return optionEntry(selectedOption_).kind == Option::Parameters;
}

// Opens the option of the current row: hides all option frames, lets the option's kind show and
// fill its own, then sets the tool bar and clears the entry fields. selectedOption_ is set early
// because the loaders and cmdClear depend on it. Each call that disables the screen must reach the
// matching enable at the end, so a new case should leave with break, not return.
void frmSystemConfig::grdMenu_Click()
{
    // With only the header row there is nothing to open. The test comes before the screen is
    // disabled, so this return leaves it usable.
    if (grdMenu_->Rows() < 2)
        return;
    enableWhileBusy(false);
    menuRow_ = Grid_Select_Row(menuRow_, *grdMenu_);
    const int row = grdMenu_->Row();
    // Upper case is needed because optionEntry and the print commands compare codes exactly.
    selectedOption_ = grdMenu_->TextMatrix(row, 0).toUpper();
    Set_Tool_Bar(Name(), Caption(), QStringLiteral("CS"));
    for (const char* frame : kFrames)
        controls::setVisible(findControl(this, QString::fromLatin1(frame)), false);
    // Undoes the lock that the configuration option sets below; without this it would carry over
    // to the next option picked.
    Set_Control_Locked(txtCode_, false, 0);

    const QString caption = vb::RTrim(grdMenu_->TextMatrix(row, 1));
    const OptionEntry& option = optionEntry(selectedOption_);
    switch (option.kind) {
    case Option::Configuration:
        fraParameter_->setVisible(true);
        Load_Config_Groups(*grdParameter_);
        grdParameter_Click();
        // The entry's code is shown, never typed.
        Set_Control_Locked(txtCode_, true, 0);
        break;
    case Option::DocRef:
        controls::setCaption(findControl(this, QStringLiteral("fraDocRef")), caption);
        controls::setVisible(findControl(this, QStringLiteral("fraDocRef")), true);
        controls::setVisible(findControl(this, QStringLiteral("fraNumber")), true);
        Load_Grid_Title(QStringLiteral("SYSCONFIGDOCREF"), 2, *grdDocRef_, nullptr, QString());
        // The series list is filled with the SEQ_GROUP parameters, while grdDocRef_ gets only its
        // headings here.
        Load_Config_Param_Grid(*grdSeries_, QStringLiteral("SEQ_GROUP"), 1);
        break;
    case Option::Parameters:
        fraParameter_->setVisible(true);
        Load_Config_Param_Grid(*grdParameter_, selectedOption_, 0);
        grdParameter_Click();
        break;
    case Option::OrderType:
        setUpOrderTypes(caption);
        break;
    case Option::WorkDay:
        setUpWorkDays();
        break;
    case Option::SiteInfo:
        setUpSiteInfo();
        break;
    case Option::Tasks:
    case Option::Units:
    case Option::Devices:
    case Option::Procedures:
        // The four kinds share one set-up, which is given only the caption, so it has to tell them
        // apart by the selected option.
        setUpCodeTable(caption);
        break;
    case Option::Captions:
        fraParameter_->setVisible(true);
        controls::setVisible(findControl(this, QStringLiteral("fraCaption")), true);
        Load_Caption_Languages();
        break;
    case Option::Languages:
        setUpLanguages();
        break;
    }
    // Replaces the provisional "CS" set at the start with the option's own letters, for example
    // "S" for WORKDAY and "CDVPS" for a parameter option.
    Set_Tool_Bar(Name(), Caption(), QString::fromLatin1(option.letters));
    fraParameter_->setCaption(caption);
    // Has to follow the switch, as the set-up may have filled the entry fields from a list's first
    // row.
    cmdClear();
    platform::pause(250);
    enableWhileBusy(true);
    ZOrder(framework::vbBringToFront);
}

// ---- the tool bar -----------------------------------------------------------------------

void frmSystemConfig::cmdClear()
{
    // Work days and site information have nothing to clear, which agrees with their letters
    // lacking C. Their cases must still do nothing quietly, because grdMenu_Click calls this for
    // each option it opens.
    switch (optionEntry(selectedOption_).kind) {
    case Option::Configuration:
        clearConfigEntry();
        break;
    case Option::DocRef:
        Clear_Series();
        break;
    case Option::Parameters:
        clearParameterEntry();
        break;
    case Option::OrderType:
        Clear_Order_Type();
        break;
    case Option::Tasks:
    case Option::Units:
    case Option::Devices:
    case Option::Procedures:
        Clear_Code_Table();
        break;
    case Option::Captions:
        Clear_Caption();
        break;
    case Option::Languages:
        Clear_Language();
        break;
    case Option::WorkDay:
    case Option::SiteInfo:
        break;
    }
}

void frmSystemConfig::cmdGet()
{
    // Work days have no code to look up. Under the other options a failed lookup shows the message
    // and then clears the entry.
    if (selectedOption_ == u"WORKDAY")
        return;
    if (!Get_Parameter_Code()) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid code provided."), platform::vbOKOnly, g_sAppTitle);
        cmdClear();
    }
}

void frmSystemConfig::cmdSave()
{
    switch (optionEntry(selectedOption_).kind) {
    case Option::Configuration:
        Save_Config_Entry();
        break;
    case Option::DocRef:
        SaveDocRef();
        break;
    case Option::Parameters:
        // fraParam is tested first, so it wins if both frames are up. With neither showing, the
        // save does nothing.
        if (visible("fraParam"))
            Save_Parameter_Code();
        else if (visible("fraState"))
            Save_State();
        break;
    case Option::OrderType:
        Save_Order_Type();
        break;
    case Option::WorkDay:
        Save_Work_Day();
        break;
    case Option::SiteInfo:
        SaveSiteInfo();
        break;
    case Option::Tasks:
        Save_Task_Priority();
        break;
    case Option::Units:
        Save_Unit();
        break;
    case Option::Devices:
        Save_Device();
        break;
    case Option::Procedures:
        Save_Report_Procedure();
        break;
    case Option::Captions:
        SaveUDFCaption();
        break;
    case Option::Languages:
        Save_Language();
        break;
    }
}

void frmSystemConfig::cmdDelete()
{
    switch (optionEntry(selectedOption_).kind) {
    case Option::DocRef:
        Delete_Series();
        break;
    case Option::Parameters:
        if (visible("fraParam"))
            Delete_Parameter_Code();
        else if (visible("fraState"))
            Delete_State();
        break;
    case Option::OrderType:
        Delete_Order_Type();
        break;
    case Option::Units:
        Delete_Unit();
        break;
    case Option::Devices:
        Delete_Device();
        break;
    // The kinds that end here are those whose letters lack D. A modal window's F9 calls this
    // without regard to the letters, so the branch is reached and must stay harmless.
    default:
        break;
    }
}

void frmSystemConfig::cmdPrint()
{
    // Neither code has an entry in kOptions, so both are parameter options. Under other options
    // the command does nothing.
    if (selectedOption_ == u"ZEV_PARAMETER" || selectedOption_ == u"3PL_PARAMETER")
        Print_Parameter_List(false);
}

void frmSystemConfig::cmdPreview()
{
    if (selectedOption_ == u"USER_DEFINE_ZEV" || selectedOption_ == u"USER_DEFINE_3PL")
        Print_Parameter_List(true);
}

// Sends the list for selectedKind_ to the preview or the printer. The report name and parameters
// are set on the shared g_oReport first, since the output call takes no arguments and works from
// what the object holds.
void frmSystemConfig::Print_Parameter_List(bool preview)
{
    // Without a report object the command ends silently.
    if (!g_oReport)
        return;
    g_oReport->setReportName(QStringLiteral("Parameter List.Rpt"));
    g_oReport->Parm_List(1, selectedKind_);
    if (preview)
        g_oReport->Preview_Report();
    else
        g_oReport->Print_Report();
}

void frmSystemConfig::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmSystemConfig"));
}
