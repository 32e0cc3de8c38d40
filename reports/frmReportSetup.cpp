/*
 * Maintains the catalogue of reports: their definitions, the user groups that may run them and
 * their parameters. The type tab decides which reports are listed, which commands are allowed and
 * where templates are looked for; its handler sets m_sReportType, m_sLetters and m_sTemplateFolder
 * together, and the other methods rely on them. A click in the list, or cmdGet with a typed name,
 * loads one report with its parameters and group marks. The option tab then decides whether save,
 * delete and clear act on the definition or on a single parameter. Parameters are stored under the
 * ID in txtReportID, so a new report's definition has to be saved before its parameters.
 */
#include "reports/frmReportSetup.h"

#include "controls/Controls.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/report/Printers.h"

#include <QCoreApplication>

using namespace controls;

namespace {

// These texts are tab keys and also the report type sent to the procedures, so changing one
// changes what the server is asked for.
const QString kSiteReports = QStringLiteral("SITE REPORTS");
const QString kTorvekaReports = QStringLiteral("TORVEKA REPORTS");
const QString kHalvenReports = QStringLiteral("HALVEN REPORTS");
const QString kSystemReports = QStringLiteral("SYSTEM REPORTS");
const QString kSupportUser = QStringLiteral("TORVEKA1");
// Used both as the box's own limit and in txtReport_Change, which covers text that arrives longer.
constexpr int kMaxReportName = 50;
// The level from which the other types are offered and changed.
constexpr long kStandardLevel = 40;
// Decides three things: whether the last two types appear, which type is chosen at the start, and
// whether reports outside the site type may be saved and deleted.
constexpr long kCatalogueLevel = 50;

struct ReportTypeTab {
    const QString* key;
    const char* caption;
    long minimumLevel;
};
// The order here is the order of the tabs. Access level 0 sees the first only, level 40 the first
// two, and level 50 all four.
const ReportTypeTab kReportTypeTabs[] = {
    {&kSiteReports, "UDF", 0},
    {&kTorvekaReports, "Standard", kStandardLevel},
    {&kHalvenReports, "HALVEN", kCatalogueLevel},
    {&kSystemReports, "System", kCatalogueLevel},
};

QString userId()
{
    return g_oLogin->User_ID();
}

// The support user alone gets the report ID box enabled, and may edit parameters in types where
// others cannot. Letter case in the ID does not matter.
bool isSupportUser()
{
    return userId().compare(kSupportUser, Qt::CaseInsensitive) == 0;
}

// Short form for text values in the one statement that is joined by hand, in
// Save_Report_Parameter.
QString C(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// A folder as the screen holds it: without a final separator.
QString withoutSeparator(QString folder)
{
    // Loops because a path may end in several separators: D:/Reports// becomes D:/Reports. Callers
    // add exactly one separator when they compare paths, which only works if none is left here.
    while (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

frmReportSetup::frmReportSetup() : Screen(QStringLiteral("frmReportSetup"), 12000, 7440)
{
    setCaption(QStringLiteral("Reports Menu Setup"));
    declareControls(this, {
        {Kind::TabStrip, "tabReportType", "", 120, 60, 11760, 3300},
        {Kind::FlexGrid, "Grid", "", 240, 480, 11520, 2760},
        {Kind::TabStrip, "tabOption", "", 120, 3420, 11760, 3960},
        {Kind::Frame, "fraReport", "", 120, 420, 11520, 660, "tabOption"},
        {Kind::Label, "lblReportID", "Report ID", 120, 270, 1100, 255, "fraReport"},
        {Kind::TextBox, "txtReportID", "", 1260, 240, 1200, 315, "fraReport"},
        {Kind::Label, "lblReport", "Report Name", 2760, 270, 1300, 255, "fraReport"},
        {Kind::TextBox, "txtReport", "", 4140, 240, 5400, 315, "fraReport"},
    });
    tabReportType = ctl<TabStrip>(this, "tabReportType");
    // A placeholder until Load_Report_Types clears the strip and adds the types the user may see.
    tabReportType->Tabs().Add(0, QString(), QStringLiteral("Report Type"));
    tabOption = ctl<TabStrip>(this, "tabOption");
    tabOption->Tabs().Add(0, QStringLiteral("REPORT"), QStringLiteral("Report"))
        ->setToolTipText(QStringLiteral("Report Definition"));
    tabOption->Tabs().Add(0, QStringLiteral("PARAMETER"), QStringLiteral("Parameters"))
        ->setToolTipText(QStringLiteral("Report Parameter Maintenance"));
    Grid = ctl<FlexGrid>(this, "Grid");
    fraReport = ctl<Frame>(this, "fraReport");
    txtReportID = ctl<TextBox>(this, "txtReportID");
    txtReportID->setToolTipText(QStringLiteral("System Conrol Number"));
    txtReport = ctl<TextBox>(this, "txtReport");
    txtReport->setMaxLength(kMaxReportName);
    txtReport->setToolTipText(QStringLiteral(
        "Report Name must be unique. And prefixed with site name to prevent overwritten during update."));
    // Both calls must come before the connections below, since they set cboPrinter,
    // cboReportGroup, grdParameter and cboFlag, which would otherwise still be null.
    declareDefinition();
    declareParameters();

    connect(tabOption, &TabStrip::Click, this, &frmReportSetup::tabOption_Click);
    connect(tabReportType, &TabStrip::Click, this, &frmReportSetup::tabReportType_Click);
    connect(Grid, &FlexGrid::Click, this, &frmReportSetup::Grid_Click);
    connect(Grid, &FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            Grid_Click();
    });
    connect(txtReport, &TextBox::Change, this, &frmReportSetup::txtReport_Change);
    connect(txtReport, &TextBox::GotFocus, this, &frmReportSetup::txtReport_GotFocus);
    connect(ctl<CommandButton>(this, "cmdFileName"), &CommandButton::Click, this, &frmReportSetup::cmdFileName_Click);
    connect(cboPrinter, &ComboBox::DropDown, this, &frmReportSetup::cboPrinter_DropDown);
    connect(cboReportGroup, &ComboBox::DropDown, this, &frmReportSetup::cboReportGroup_DropDown);
    connect(grdParameter, &FlexGrid::Click, this, &frmReportSetup::grdParameter_Click);
    connect(grdParameter, &FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            grdParameter_Click();
    });
    connect(cboFlag, &ComboBox::Click, this, &frmReportSetup::cboFlag_Click);
}

frmReportSetup::~frmReportSetup() = default;

void frmReportSetup::declareDefinition()
{
    declareControls(this, {
        {Kind::Frame, "fraDefinition", "", 120, 1140, 11520, 2760, "tabOption"},
        {Kind::Label, "lblTemplate", "Selected Report Template", 120, 330, 2340, 255, "fraDefinition"},
        {Kind::TextBox, "txtTemplate", "", 2520, 300, 5160, 315, "fraDefinition"},
        {Kind::CommandButton, "cmdFileName", "...", 7740, 300, 420, 315, "fraDefinition"},
        {Kind::Label, "lblReportGroup", "Report Group", 120, 720, 2340, 255, "fraDefinition"},
        {Kind::ComboBox, "cboReportGroup", "", 2520, 690, 2400, 315, "fraDefinition"},
        {Kind::Label, "lblPrinter", "Output Printer Name", 120, 1110, 2340, 255, "fraDefinition"},
        {Kind::ComboBox, "cboPrinter", "", 2520, 1080, 5640, 315, "fraDefinition"},
        {Kind::Label, "lblReportDescription", "Description", 120, 1500, 2340, 255, "fraDefinition"},
        {Kind::TextBox, "txtReportDescription", "", 2520, 1470, 5640, 1140, "fraDefinition", -1,
         controls::MultiLine | controls::ScrollVertical},
        {Kind::Label, "lblUserGroup", "User Group Access", 8400, 90, 3000, 255, "fraDefinition"},
        {Kind::ListBox, "lstUserGroup", "", 8400, 360, 3000, 2250, "fraDefinition", -1, controls::MultiSelectSimple},
    });
    fraDefinition = ctl<Frame>(this, "fraDefinition");
    txtTemplate = ctl<TextBox>(this, "txtTemplate");
    ctl<CommandButton>(this, "cmdFileName")->setToolTipText(QStringLiteral("Click to select/change report template"));
    cboReportGroup = ctl<ComboBox>(this, "cboReportGroup");
    cboPrinter = ctl<ComboBox>(this, "cboPrinter");
    txtReportDescription = ctl<TextBox>(this, "txtReportDescription");
    lstUserGroup = ctl<ListBox>(this, "lstUserGroup");
}

void frmReportSetup::declareParameters()
{
    // fraParameter covers exactly the same area as fraDefinition; tabOption_Click shows one and
    // hides the other.
    declareControls(this, {
        {Kind::Frame, "fraParameter", "Report Parameters", 120, 1140, 11520, 2760, "tabOption"},
        {Kind::FlexGrid, "grdParameter", "", 120, 300, 6600, 2340, "fraParameter"},
        {Kind::Label, "lblSeq", "Seq", 6900, 330, 1140, 255, "fraParameter"},
        {Kind::TextBox, "txtSeq", "", 8100, 300, 900, 315, "fraParameter"},
        {Kind::Label, "lblParameter", "Parameter", 6900, 720, 1140, 255, "fraParameter"},
        {Kind::ComboBox, "cboParameter", "", 8100, 690, 3300, 315, "fraParameter", -1, 0, 2},
        {Kind::Label, "lblFlag", "Flag", 6900, 1110, 1140, 255, "fraParameter"},
        {Kind::ComboBox, "cboFlag", "", 8100, 1080, 900, 315, "fraParameter", -1, 0, 2},
        {Kind::Label, "lblFixedValue", "Fixed Value", 6900, 1500, 1140, 255, "fraParameter"},
        {Kind::TextBox, "txtFixedValue", "", 8100, 1470, 3300, 315, "fraParameter"},
        {Kind::Label, "lblNote", "", 6900, 1920, 4500, 660, "fraParameter", -1, controls::WordWrap},
    });
    fraParameter = ctl<Frame>(this, "fraParameter");
    grdParameter = ctl<FlexGrid>(this, "grdParameter");
    txtSeq = ctl<TextBox>(this, "txtSeq");
    cboParameter = ctl<ComboBox>(this, "cboParameter");
    cboFlag = ctl<ComboBox>(this, "cboFlag");
    txtFixedValue = ctl<TextBox>(this, "txtFixedValue");
    lblNote = ctl<Label>(this, "lblNote");
}

void frmReportSetup::Set_Grid_Layouts()
{
    // The layout names are the same ones passed to system_report_get when the grids are filled, so
    // titles and rows have to be changed together.
    Load_Grid_Title(QStringLiteral("REPORTMENU"), 1, *Grid, nullptr, QString());
    Load_Grid_Title(QStringLiteral("REPORTPARAM"), 1, *grdParameter, nullptr, QString());
}

void frmReportSetup::loadScreen()
{
    // The folders and the grid layouts must be ready before Load_Report_Types, because that
    // already runs the type click, which picks a folder and fills the list.
    m_sTemplateFolder = withoutSeparator(g_oLogin->ReportPath());
    m_sHalvenFolder = withoutSeparator(Get_System_Config_Value(QStringLiteral("HALVENPATH"), QString()).toString());
    // A position counted from one: a path of 10 characters without a final separator gives 12, the
    // first character after the separator. cmdFileName_Click subtracts 1 to get the index 11.
    m_nPrefixLength = int(g_oLogin->ReportPath().size()) + 2;
    Set_Grid_Layouts();
    Load_Report_Types();
    Load_Parameter_Codes();
    Load_Authorised_Group_Combo(lstUserGroup, g_oLogin->User_Group());
    // Of these flags only F has an effect on this screen: it opens the fixed value box.
    for (const char* flag : {"O", "M", "F", "D"})
        cboFlag->AddItem(QString::fromLatin1(flag));
    // Called directly to bring the frames in line with the selected tab before the user has
    // clicked anything.
    tabOption_Click();
    Set_Control_Enabled(txtReportID, isSupportUser(), 1);
    lblNote->setCaption(Translate(QStringLiteral("Deletion - selected parameter plus those below ")
                                  + QStringLiteral("are deleted as insert Is not allowed.")));
}

void frmReportSetup::Form_Activate()
{
    // The tool bar offers what the chosen type allows (toolBarLetters).
    Screen::Form_Activate();
}

void frmReportSetup::Load_Report_Types()
{
    const long level = g_oLogin->AccessLvl();
    tabReportType->Tabs().Clear();
    tabReportType->setFontBold(true);
    // Positions count only the tabs really added, so they stay consecutive when a type is left
    // out.
    int position = 0;
    for (const ReportTypeTab& tab : kReportTypeTabs)
        if (level >= tab.minimumLevel)
            tabReportType->Tabs().Add(++position, *tab.key, QString::fromLatin1(tab.caption));
    tabReportType->setTabWidthStyle(2);
    tabReportType->setTabFixedWidth(tabReportType->Tabs().Count() == 2 ? 2500 : 1515);
    // The type chosen at the start follows the access level: from 50 upwards the second type,
    // below that the site's own. Level 40 is offered both but still starts with the site's.
    const QString chosen = level >= kCatalogueLevel ? kTorvekaReports : kSiteReports;
    // The list is loaded once either way: selecting an unselected tab runs the handler, while a
    // tab that is already selected raises nothing and needs the direct call.
    if (controls::Tab* tab = tabReportType->Tabs().Item(chosen); tab && !tab->Selected())
        tab->setSelected(true); // runs the type click
    else
        tabReportType_Click();
}

void frmReportSetup::Load_Parameter_Codes()
{
    cboParameter->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("system_report_parameter_get"));
    // Without an answer the list stays wholly empty; the two extra entries below are added only to
    // a filled one.
    if (!rs || rs->table().rows.isEmpty())
        return;
    for (; !rs->Eof(); rs->MoveNext())
        cboParameter->AddItem(rs->Text(QStringLiteral("Param_Code")));
    // The blank entry goes to the top and USERGROUP to the end; neither is read from the server's
    // rows.
    cboParameter->AddItem(QString(), 0);
    cboParameter->AddItem(QStringLiteral("USERGROUP"));
}

QString frmReportSetup::optionKey() const
{
    const controls::Tab* tab = tabOption->SelectedItem();
    // With no tab selected the key is blank, so callers can compare it without testing for null.
    return tab ? tab->Key() : QString();
}

void frmReportSetup::tabOption_Click()
{
    const bool report = optionKey() == QLatin1String("REPORT");
    // This frame is only disabled, not hidden: the ID and name of the report stay readable while
    // its parameters are edited.
    fraReport->setEnabled(report);
    fraDefinition->setVisible(report);
    fraParameter->setVisible(!report);
}

void frmReportSetup::tabReportType_Click()
{
    const controls::Tab* tab = tabReportType->SelectedItem();
    if (!tab)
        return;
    m_sReportType = tab->Key();
    const long level = g_oLogin->AccessLvl();
    // The strictest settings are applied first and loosened by type below, so nothing is carried
    // over from the type shown before.
    txtReport->setEnabled(false);
    fraParameter->setEnabled(isSupportUser());
    // The letters go to the tool bar and are tested again by typeOffers. Below level 50 a type
    // other than the site's has neither D nor S, so its reports can be viewed but not changed.
    m_sLetters = level >= kCatalogueLevel ? QStringLiteral("CGDS") : QStringLiteral("CG");
    // Set again on each click because the previous type may have left its own folder here.
    m_sTemplateFolder = withoutSeparator(g_oLogin->ReportPath());
    if (m_sReportType == kSiteReports) {
        // Reports of the site's own type are open to everyone who reaches this screen, whatever
        // the access level.
        txtReport->setEnabled(true);
        fraParameter->setEnabled(true);
        m_sLetters = QStringLiteral("CDGS");
    } else if (m_sReportType == kHalvenReports) {
        txtReport->setEnabled(true);
        m_sTemplateFolder = m_sHalvenFolder;
    }
    // Skipped while the screen is still loading, when this handler already runs from
    // Load_Report_Types.
    if (Loaded() && !Loading())
        Set_Tool_Bar(Name(), Caption(), m_sLetters);
    LoadReports(m_sReportType);
    // The option tab has to return to the definition before cmdClear, which on the parameter page
    // would leave the previous type's report in the fields.
    if (controls::Tab* first = tabOption->Tabs().Item(1); first && !first->Selected())
        first->setSelected(true);
    cmdClear();
}

void frmReportSetup::LoadReports(const QString& reportType)
{
    // The scroll position is kept across the reload, so the user stays at the same place after a
    // delete; a grid with titles only starts from 0.
    const int top = Grid->Rows() > 1 ? Grid->TopRow() : 0;
    Load_Grid(*Grid, framework::callText(QStringLiteral("system_report_get "),
                                         {userId(), reportType, QString(), QString(), QStringLiteral("REPORTMENU")}));
    for (int row = 1; row < Grid->Rows(); ++row)
        Grid->setTextMatrix(row, 0, QString::number(row));
    Grid_Set_Top_Row(*Grid, top);
    // The remembered row belonged to the old list and must not be taken for a row of the new one.
    m_nGridRow = 0;
}

void frmReportSetup::Grid_Click()
{
    // Clears first so that nothing of the last report remains if the new one cannot be read. On
    // the parameter page only the parameter fields are emptied here, and the definition is
    // overwritten by the load.
    cmdClear();
    vb::DoEvents();
    if (Grid->Rows() < 2)
        return;
    m_nGridRow = Grid_Select_Row(m_nGridRow, *Grid);
    if (m_nGridRow < 1)
        return;
    txtReport->setText(Grid->TextMatrix(int(m_nGridRow), 1));
    Get_Report_Definition(txtReport->Text());
}

void frmReportSetup::cmdGet()
{
    // Looks the typed name up within the chosen type only; a name that is not found leaves the
    // screen as it is.
    Get_Report_Definition(txtReport->Text());
}

void frmReportSetup::Get_Report_Definition(const QString& reportName)
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(framework::callText(QStringLiteral("system_report_get "), {userId(), m_sReportType, reportName}));
    if (!rs || rs->table().rows.isEmpty())
        return;
    rs->MoveFirst();
    txtReportID->setText(rs->Text(QStringLiteral("report_id")));
    // The name is replaced by the server's spelling, and the parameter and access queries below
    // use that one.
    txtReport->setText(rs->Text(QStringLiteral("report_name")));
    txtTemplate->setText(rs->Text(QStringLiteral("template_name")));
    Combo_Show_Value(cboReportGroup, rs->Text(QStringLiteral("report_group")));
    txtReportDescription->setText(rs->Text(QStringLiteral("report_description")));
    Combo_Show_Value(cboPrinter, rs->Text(QStringLiteral("dest_printer")));
    Load_Report_Parameters(txtReport->Text());
    vb::DoEvents();
    // The marks shown are this report's alone, never those of the one before.
    List_Unselect_All(lstUserGroup);
    // Each row names one group with access; groups without a row stay unmarked.
    std::unique_ptr<platform::Recordset> access = ExecuteSQL(
        QStringLiteral("exec ") + framework::callText(QStringLiteral("get_report_access "), {m_sReportType, txtReport->Text()}));
    if (!access || access->table().rows.isEmpty())
        return;
    for (; !access->Eof(); access->MoveNext())
        List_Select_Text(lstUserGroup, access->Text(QStringLiteral("User_Group")));
    lstUserGroup->setListIndex(-1);
    lstUserGroup->update();
    Validate_Report_Path(txtTemplate->Text(), m_sTemplateFolder);
}

void frmReportSetup::txtReport_Change()
{
    // The length is tested without outer blanks, so 50 characters followed by 3 spaces pass, while
    // 53 characters are reported and cut to the first 50.
    if (vb::Trim(txtReport->Text()).size() <= kMaxReportName)
        return;
    platform::ui().msgBox(QStringLiteral("Error! Report Name Limited 50 Characters "), platform::vbCritical,
                          g_sAppTitle);
    // If this raises Change again, the text has 50 characters at most by then and the second pass
    // returns at once.
    txtReport->setText(txtReport->Text().left(kMaxReportName));
}

void frmReportSetup::txtReport_GotFocus()
{
    // Selects the whole name on entry, so typing replaces it.
    txtReport->setSelStart(0);
    txtReport->setSelLength(int(txtReport->Text().size()));
}

void frmReportSetup::cmdFileName_Click()
{
    const bool halven = m_sReportType == kHalvenReports;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Report Template");
    request.folder = platform::localPath(m_sTemplateFolder);
    request.filter = QStringLiteral("Report templates (*.rpt *.RPT);;All files (*)");
    const QString chosen = platform::ui().openFileName(request);
    if (chosen.isEmpty())
        return;
    // The full path is stored first; every early return below therefore leaves a template from
    // outside the folder with its complete path.
    txtTemplate->setText(chosen);
    // A template under the type's folder is kept by its name below it; an empty folder
    // setting cuts nothing.
    const QString folder = m_sTemplateFolder;
    if (folder.isEmpty())
        return;
    // The chosen name may come in the stored form with backslashes or in the platform's form with
    // slashes, so both prefixes are tried.
    const QString local = withoutSeparator(platform::localPath(folder));
    QString rest;
    // The separator is part of the test, so a folder named Reports does not match a file under
    // Reports2.
    if (chosen.startsWith(folder + u'\\', Qt::CaseInsensitive))
        rest = chosen.mid(halven ? folder.size() + 1 : m_nPrefixLength - 1);
    else if (!local.isEmpty() && chosen.startsWith(local + u'/', Qt::CaseInsensitive))
        rest = chosen.mid(local.size() + 1);
    else
        return;
    // Stored names use backslashes on every platform: with the local folder /srv/reports, the file
    // /srv/reports/stock/list.rpt is cut at index 13 and kept as stock\list.rpt.
    txtTemplate->setText(rest.replace(u'/', u'\\'));
}

void frmReportSetup::cboReportGroup_DropDown()
{
    // The value comes from the look-up window, not from the combo's own list, which is closed
    // again afterwards.
    Parameter_Help(QStringLiteral("REPORT GROUP"), cboReportGroup);
    framework::lookup::closeListAfterLookUp(cboReportGroup);
}

void frmReportSetup::cboPrinter_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboPrinter);
    // The catalogue names the report's printer; the workstation's default stays.
    const QString current = vb::Trim(cboPrinter->Text()).isEmpty() ? platform::report::currentPrinter()
                                                                    : cboPrinter->Text();
    const std::optional<QString> chosen = platform::ui().choosePrinter(current);
    // Cancelling, or an answer without a name, keeps the printer already shown.
    if (!chosen || chosen->isEmpty())
        return;
    // The choice also becomes the program's current printer, which is where the dialog starts next
    // time if the box is blank.
    platform::report::setCurrentPrinter(*chosen);
    Combo_Show_Value(cboPrinter, *chosen);
}

bool frmReportSetup::typeOffers(QChar letter)
{
    // Uses the same letters as the tool bar, so what is offered and what is accepted cannot
    // differ. A refusal shows its own message, and callers only have to return.
    if (m_sLetters.contains(letter))
        return true;
    Show_Message(QStringLiteral("You may not change reports of this type."), m_sReportType, platform::vbCritical);
    return false;
}

void frmReportSetup::cmdSave()
{
    if (!typeOffers(u'S'))
        return;
    // The open option page decides what is saved: one parameter or the whole definition.
    if (optionKey() == QLatin1String("PARAMETER"))
        Save_Report_Parameter();
    else
        Save_Report_Definition();
}

void frmReportSetup::cmdDelete()
{
    if (!typeOffers(u'D'))
        return;
    if (optionKey() == QLatin1String("PARAMETER"))
        Delete_Report_Parameter();
    else
        Delete_Report_Definition();
    // Reached only if the type allows deleting, so a refusal leaves the fields filled. After a
    // parameter is deleted the definition stays on screen; after a report is deleted everything is
    // emptied.
    cmdClear();
}

void frmReportSetup::Save_Report_Definition()
{
    // The template is checked before anything is sent, so a bad path changes neither the
    // definition nor the access rights.
    if (!Validate_Report_Path(txtTemplate->Text(), m_sTemplateFolder))
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(framework::callText(
        QStringLiteral("system_report_master_update "),
        {userId(), txtReportID->Text(), m_sReportType, txtReport->Text(), cboReportGroup->Text(), txtTemplate->Text(),
         cboPrinter->Text(), txtReportDescription->Text()}));
    if (!rs || rs->table().rows.isEmpty())
        return;
    rs->MoveFirst();
    const StatusRow status = StatusRow::read(*rs);
    // The ID comes back from the server and is kept in the box because the parameter procedures
    // and the delete identify the report by it.
    txtReportID->setText(rs->Text(QStringLiteral("report_id")));
    // Any status but 0 is a failure, and the group rights are then left untouched.
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    Save_Report_Access();
    Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
}

void frmReportSetup::Save_Report_Access()
{
    vb::DoEvents();
    // The old rights are removed first and then written again for every group listed, marked or
    // not. With three groups of which the second is marked, the rows sent carry N, Y and N.
    Execute_Command(framework::callText(QStringLiteral("delete_report_access "), {txtReport->Text(), m_sReportType}));
    // The rights are filed under a kind of their own, which is not the report type: three of the
    // four types share REPORT.
    const QString kind = m_sReportType == kHalvenReports ? QStringLiteral("HALVEN") : QStringLiteral("REPORT");
    for (int i = 0; i < lstUserGroup->ListCount(); ++i) {
        vb::DoEvents();
        Execute_Command(framework::callText(
            QStringLiteral("user_group_access_control_update "),
            {lstUserGroup->List(i), kind, txtReport->Text(),
             lstUserGroup->Selected(i) ? QStringLiteral("Y") : QStringLiteral("N"), userId()}));
    }
}

void frmReportSetup::Delete_Report_Definition()
{
    Execute_Update(framework::callText(QStringLiteral("system_report_master_delete "),
                                       {userId(), txtReportID->Text(), m_sReportType, txtReport->Text()}));
    // The list is read again, which also resets the remembered row, since the row numbers have
    // shifted.
    LoadReports(m_sReportType);
}

void frmReportSetup::cmdClear()
{
    // On the parameter page the definition is kept, because the next parameter to be entered
    // belongs to the same report and needs its ID.
    if (optionKey() != QLatin1String("PARAMETER")) {
        // One row remains, the one with the titles.
        grdParameter->setRows(1);
        cboReportGroup->Clear();
        cboPrinter->Clear();
        txtReportID->setText(QString());
        txtReport->setText(QString());
        txtTemplate->setText(QString());
        txtReportDescription->setText(QString());
        List_Unselect_All(lstUserGroup);
    }
    Clear_Parameter_Fields();
}

void frmReportSetup::cmdHelp()
{
    Show_Online_Help(QStringLiteral("REPORTS_SETUP"));
}

// ---- the parameters ----------------------------------------------------------------------

void frmReportSetup::Load_Report_Parameters(const QString& reportName)
{
    // The blank fourth argument asks for all parameters of the report; grdParameter_Click gives
    // the sequence number there to get a single one.
    Load_Grid(*grdParameter,
              framework::callText(QStringLiteral("system_report_get "),
                                  {userId(), m_sReportType, reportName, QString(), QStringLiteral("REPORTPARAM")}));
}

void frmReportSetup::grdParameter_Click()
{
    if (grdParameter->Rows() < 2 || grdParameter->Row() < 1)
        return;
    // Column 0 of this grid holds the parameter's sequence number from the server, not a running
    // number as in the report list.
    const long seq = vb::CLng(grdParameter->TextMatrix(grdParameter->Row(), 0));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(framework::callText(
        QStringLiteral("system_report_get "),
        {userId(), m_sReportType, txtReport->Text(), QString::number(seq), QStringLiteral("REPORTPARAM")}));
    if (!rs || rs->table().rows.isEmpty())
        return;
    rs->MoveFirst();
    txtSeq->setText(rs->Text(QStringLiteral("param_seq")));
    cboParameter->setText(rs->Text(QStringLiteral("Param_Code")));
    cboFlag->setText(rs->Text(QStringLiteral("param_flag")));
    // Filled last on purpose: if setting the flag runs cboFlag_Click, a flag other than F blanks
    // this box.
    txtFixedValue->setText(rs->Text(QStringLiteral("fixed_value")));
}

void frmReportSetup::cboFlag_Click()
{
    const bool fixed = vb::Trim(cboFlag->Text()) == QLatin1String("F");
    // A fixed value belongs to flag F alone. With any other flag the box is disabled and emptied,
    // so no leftover value is saved with the parameter.
    Set_Control_Enabled(txtFixedValue, fixed, 0);
    if (!fixed)
        txtFixedValue->setText(QString());
}

void frmReportSetup::Save_Report_Parameter()
{
    // Joined by hand because the sequence number goes in as a number (N) while the other values go
    // in as text (C). The values must follow the order the procedure expects.
    Execute_Update(QStringLiteral("system_report_detail_update ") + C(userId()) + QStringLiteral(", ")
                   + C(txtReportID->Text()) + QStringLiteral(", ") + C(cboParameter->Text()) + QStringLiteral(", ")
                   + Sql_Value(txtSeq->Text(), QStringLiteral("N")) + QStringLiteral(", ") + C(txtFixedValue->Text())
                   + QStringLiteral(", ") + C(cboFlag->Text()));
    // The grid is read again from the server so that it shows the stored sequence; the fields are
    // cleared only after the statement has used them.
    Load_Report_Parameters(txtReport->Text());
    Clear_Parameter_Fields();
}

void frmReportSetup::Delete_Report_Parameter()
{
    Execute_Update(framework::callText(QStringLiteral("system_report_detail_delete "),
                                       {userId(), txtReportID->Text(), cboParameter->Text(), txtSeq->Text()}));
    // The note set in loadScreen says that the parameters below the selected one go as well, so
    // the whole grid is reloaded instead of one row being removed.
    Load_Report_Parameters(txtReport->Text());
    Clear_Parameter_Fields();
}

void frmReportSetup::Clear_Parameter_Fields()
{
    cboParameter->setListIndex(-1);
    cboFlag->setListIndex(-1);
    txtSeq->setText(QString());
    txtFixedValue->setText(QString());
    // Called directly so that the fixed value box is brought in line with the missing flag: no
    // choice is not F, so it ends up disabled and empty.
    cboFlag_Click();
}
