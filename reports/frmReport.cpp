/*
 * Lets a user pick a report group, then a report, fill in its parameters and preview, print or
 * mail the result. A click on a group loads the report list, and a click on a report runs one
 * query whose rows give both the report's details and its parameters. The parameter controls are
 * themselves the store: codes, types and values are written into them on selection and read back
 * through parameterRows() when a run, an export or a look-up needs them. m_nParameterCount says
 * how many of those rows belong to the chosen report. Preview, print and export check the rows
 * first and then load g_oReport before starting it.
 */
#include "reports/frmReport.h"

#include "controls/Controls.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Files.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/report/Printers.h"
#include "reports/ReportClass.h"
#include "reports/frmEmailSMTP.h"

#include <QCoreApplication>
#include <QFile>

using namespace controls;

namespace {

const QString kAllReports = QStringLiteral("All Reports");
const QString kCrLf = QStringLiteral("\r\n");

// Rows of the parameter area: where the first row stands in the frame and the step.
constexpr double kFirstRowTop = 2400;
constexpr double kRowStep = 320;

// Collected afresh at each call, so a client picked in cmdParam_Click is already in the values of
// the next run. The braces fill the fields by position, so the order here must follow that of
// SessionValues.
reports::SessionValues session()
{
    return {g_oLogin->User_ID(), g_oLogin->User_Group(), g_sCurrentClient, g_sCurrentCompany, g_sClientWarehouse};
}

QString userId()
{
    return g_oLogin->User_ID();
}

} // namespace

frmReport::frmReport() : Screen(QStringLiteral("frmReport"), 12000, 7440)
{
    setCaption(QStringLiteral("Reports Menu"));
    declareControls(this, {
        {Kind::FlexGrid, "grdReportGroup", "", 120, 120, 5640, 2160},
        {Kind::FlexGrid, "Grid", "", 120, 2400, 5640, 4920},
        {Kind::Frame, "fraReport", "Report", 5880, 60, 6000, 7260},
        {Kind::Label, "lblReportName", "Report Name", 120, 300, 1500, 255, "fraReport"},
        {Kind::TextBox, "txtReportName", "", 1680, 270, 4200, 315, "fraReport", -1, controls::Locked},
        {Kind::Label, "lblTemplate", "Template", 120, 660, 1500, 255, "fraReport"},
        {Kind::TextBox, "txtTemplateName", "", 1680, 630, 4200, 315, "fraReport", -1, controls::Locked},
        {Kind::Label, "lblDescription", "Notes", 120, 1020, 1500, 255, "fraReport"},
        {Kind::TextBox, "txtDescription", "", 1680, 990, 4200, 600, "fraReport", -1,
         controls::Locked | controls::MultiLine | controls::ScrollVertical},
        {Kind::Frame, "fraPrinter", "Output Printer", 120, 1650, 5760, 660, "fraReport"},
        {Kind::TextBox, "txtPrinter", "", 120, 240, 5040, 315, "fraPrinter", -1, controls::Locked},
        {Kind::CommandButton, "cmdPrinter", "...", 5220, 240, 420, 315, "fraPrinter"},
    });
    grdReportGroup = ctl<FlexGrid>(this, "grdReportGroup");
    Grid = ctl<FlexGrid>(this, "Grid");
    fraReport = ctl<Frame>(this, "fraReport");
    txtReportName = ctl<TextBox>(this, "txtReportName");
    txtTemplateName = ctl<TextBox>(this, "txtTemplateName");
    txtDescription = ctl<TextBox>(this, "txtDescription");
    txtPrinter = ctl<TextBox>(this, "txtPrinter");
    cmdPrinter = ctl<CommandButton>(this, "cmdPrinter");
    cmdPrinter->setToolTipText(QStringLiteral("Choose the printer"));
    // Runs after the main declaration because the parameter rows name fraReport as their parent.
    declareParameterRows();

    connect(grdReportGroup, &FlexGrid::Click, this, &frmReport::grdReportGroup_Click);
    connect(Grid, &FlexGrid::Click, this, &frmReport::Grid_Click);
    // Enter on a row chooses it as a click does.
    connect(grdReportGroup, &FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            grdReportGroup_Click();
    });
    connect(Grid, &FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            Grid_Click();
    });
    connect(cmdPrinter, &CommandButton::Click, this, &frmReport::cmdPrinter_Click);
}

frmReport::~frmReport() = default;

void frmReport::declareParameterRows()
{
    // All rows are created once, hidden, and reused for every report; choosing a report only fills
    // and shows them. Row k stands at 2400 + k * 320, so a fifteenth row (k = 14) starts at 6880
    // and its box, 300 high, ends at 7180, still within the frame's height of 7260.
    QList<ControlDecl> rows;
    for (int k = 0; k < reports::kMaxParameterRows; ++k) {
        const double top = kFirstRowTop + k * kRowStep;
        rows.append({Kind::Label, "lblParam", "", 120, top + 30, 1800, 255, "fraReport", k, controls::Hidden});
        rows.append({Kind::TextBox, "txtParam", "", 1980, top, 3480, 300, "fraReport", k, controls::Hidden});
        rows.append({Kind::CommandButton, "cmdParam", "...", 5520, top, 360, 300, "fraReport", k, controls::Hidden});
    }
    declareControls(this, rows);
    for (int k = 0; k < reports::kMaxParameterRows; ++k) {
        lblParam.append(ctl<Label>(this, "lblParam", k));
        txtParam.append(ctl<TextBox>(this, "txtParam", k));
        cmdParam.append(ctl<CommandButton>(this, "cmdParam", k));
        // k is captured by value: each handler keeps the index of its own row after the loop has
        // ended.
        connect(cmdParam[k], &CommandButton::Click, this, [this, k] { cmdParam_Click(k); });
        connect(txtParam[k], &TextBox::KeyPress, this, [this, k](int& key) { txtParam_KeyPress(k, key); });
    }
}

void frmReport::loadScreen()
{
    vb::DoEvents();
    LoadReportGroups();
    // Any answer but exactly Y, a missing setting included, leaves the printer button disabled.
    cmdPrinter->setEnabled(Get_System_Config_Value(QStringLiteral("PRINTERCHANGE"), QString()).toString()
                           == QLatin1String("Y"));
    // Without a printer the screen closes itself after the message; the return keeps the rest from
    // working on an unloaded screen.
    if (platform::report::installedPrinters().isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Caution! No printer installed on workstation. ") + QStringLiteral("\r\r")
                                  + QStringLiteral("Printing and/or  Preview will fail!"),
                              platform::vbCritical, g_sAppTitle);
        Unload();
        return;
    }
    const QString printer = platform::report::currentPrinter();
    if (printer.isEmpty())
        platform::ui().msgBox(QStringLiteral("Please set the default Printer first."), platform::vbCritical,
                              g_sAppTitle);
    else
        txtPrinter->setText(printer);
}

void frmReport::Form_Activate()
{
    Screen::Form_Activate();
    // The first group is opened on activation, not during loading. The flag drops before the
    // click, so an activation raised while the list loads does not start it a second time.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        grdReportGroup_Click();
    }
}

void frmReport::Form_Unload(bool& Cancel)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Report_Window();
    Close_Screen(this);
}

void frmReport::LoadReportGroups()
{
    Load_Grid_Title(QStringLiteral("REPORTGROUP"), 0, *grdReportGroup, nullptr, QString());
    Load_Grid(*grdReportGroup,
              framework::callText(QStringLiteral("system_report_group_get "), {g_oLogin->User_Group()}));
    // Inserted at row 1, directly below the titles, so the entry for all groups comes before those
    // from the server and is the row made current.
    grdReportGroup->AddItem(kAllReports, 1);
    grdReportGroup->setRow(1);
}

void frmReport::grdReportGroup_Click()
{
    // Row 0 holds the titles, so fewer than two rows means there is nothing to choose.
    if (grdReportGroup->Rows() < 2)
        return;
    // The row chosen before goes in and the new one comes back; anything below 1 is no data row.
    m_nGroupRow = Grid_Select_Row(m_nGroupRow, *grdReportGroup);
    if (m_nGroupRow < 1)
        return;
    m_sGroup = grdReportGroup->TextMatrix(int(m_nGroupRow), 0);
    Load_Grid_Title(QStringLiteral("REPORTMENU"), 1, *Grid, nullptr, QString());
    // The same procedure serves the list and the single report. Here the name is left blank and
    // the layout and group are given; Grid_Click gives the name instead.
    Load_Grid(*Grid, framework::callText(QStringLiteral("system_report_get "),
                                         {userId(), QString(), QString(), QString(), QStringLiteral("REPORTMENU"),
                                          m_sGroup}));
    // Column 0 is overwritten with a running number, 1 for the first report, whatever the query
    // put there.
    for (int row = 1; row < Grid->Rows(); ++row)
        Grid->setTextMatrix(row, 0, QString::number(row));
    if (Grid->Cols() > 1)
        Grid->setTextMatrix(0, 1, m_sGroup);
    // The list is new: no row of it is shown in bold yet.
    m_nReportRow = 0;
}

void frmReport::Grid_Click()
{
    // Cleared before any test, so a click that finds no report still removes the values shown for
    // the one before.
    ClearParameters();
    if (Grid->Rows() < 2)
        return;
    m_nReportRow = Grid_Select_Row(m_nReportRow, *Grid);
    if (m_nReportRow < 1)
        return;
    txtReportName->setText(Grid->TextMatrix(int(m_nReportRow), 1));
    // One row comes back for each parameter, and the report's own columns are read from the first
    // row alone.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(framework::callText(QStringLiteral("system_report_get "),
                                       {userId(), QString(), txtReportName->Text()}));
    const qsizetype rows = rs ? rs->table().rows.size() : 0;
    // A report that cannot be set up leaves nothing of the one chosen before: its
    // template would run under this report's name.
    auto forgetReport = [this] {
        txtTemplateName->setText(QString());
        txtDescription->setText(QString());
        txtPrinter->setText(QString());
        m_nParameterCount = 0;
    };
    if (rows == 0) {
        forgetReport();
        return;
    }
    // setUpRow indexes the control lists without a check of its own, so a larger result has to be
    // refused here, before any row is filled.
    if (rows > reports::kMaxParameterRows) {
        forgetReport();
        Show_Message(QStringLiteral("Number of parameters > 15"), QStringLiteral("This is not supported"),
                     platform::vbCritical);
        return;
    }
    rs->MoveFirst();
    txtTemplateName->setText(rs->Text(QStringLiteral("template_name")));
    txtDescription->setText(rs->Text(QStringLiteral("report_description")));
    txtPrinter->setText(rs->Text(QStringLiteral("dest_printer")));
    if (!Validate_Report_Path(txtTemplateName->Text(), QString())) {
        m_nParameterCount = 0;
        return;
    }
    // k advances only for rows that carry a code, so the screen rows stay without gaps: of three
    // records with the second lacking a code, rows 0 and 1 are filled and the count becomes 2.
    int k = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        // A report without parameters answers one row without a code.
        if (rs->Text(QStringLiteral("Param_Code")).isEmpty())
            continue;
        setUpRow(k++, {rs->Text(QStringLiteral("Param_Code")), rs->Text(QStringLiteral("param_flag")),
                       rs->Text(QStringLiteral("Param_desc")), rs->Text(QStringLiteral("param_type")),
                       rs->Text(QStringLiteral("param_tooltip")), rs->Text(QStringLiteral("fixed_value"))});
    }
    m_nParameterCount = k;
}

void frmReport::setUpRow(int k, const reports::ParameterDefinition& definition)
{
    // The decisions on caption, value and visibility are made in reports::setUpRow; this method
    // only carries them to the controls.
    const reports::ParameterRow row = reports::setUpRow(definition, session(), Translate);
    Label* label = lblParam[k];
    TextBox* box = txtParam[k];
    label->setCaption(row.caption);
    // The label's tag keeps the parameter code and the box's tag its type. parameterRows(), the
    // look-up and the key handler depend on this, so neither tag may be used for anything else.
    label->setTag(row.code);
    label->setFontBold(row.bold);
    box->setTag(row.type);
    box->setToolTipText(row.toolTip);
    box->setText(row.value);
    Set_Control_Enabled(box, row.enabled, 1);
    label->setVisible(row.visible());
    box->setVisible(row.visible());
    cmdParam[k]->setVisible(row.buttonVisible);
}

void frmReport::ClearParameters()
{
    cmdClear();
    g_sReportClient.clear();
    // Goes over all rows instead of m_nParameterCount, since that count may already have been
    // reset while rows are still filled.
    for (int k = 0; k < reports::kMaxParameterRows; ++k) {
        lblParam[k]->setVisible(false);
        lblParam[k]->setCaption(QString());
        lblParam[k]->setTag(QString());
        txtParam[k]->setVisible(false);
        txtParam[k]->setText(QString());
        txtParam[k]->setTag(QString());
        cmdParam[k]->setVisible(false);
    }
}

QList<reports::RowState> frmReport::parameterRows() const
{
    // Hidden rows below the count are included with their visibility, so the checks and runs
    // receive them too and can tell them apart.
    QList<reports::RowState> rows;
    for (int k = 0; k < m_nParameterCount; ++k)
        rows.append({lblParam[k]->Tag(), txtParam[k]->Tag(), txtParam[k]->Text(), txtParam[k]->Visible(),
                     lblParam[k]->Caption()});
    return rows;
}

bool frmReport::CheckParameters()
{
    QString message;
    // A negative index means that no row failed; otherwise the message has been filled with the
    // reason.
    if (reports::failingRow(parameterRows(), &message) < 0)
        return true;
    platform::ui().msgBox(message, platform::vbCritical, g_sAppTitle);
    return false;
}

void frmReport::fillRunner(const QList<std::pair<short, QString>>& values)
{
    // The runner gets the template's name, not the name the user sees in the list. g_oReport is
    // used without a test, so callers check it first.
    g_oReport->setReportName(txtTemplateName->Text());
    g_oReport->setSubtitle(QString());
    for (const auto& [index, value] : values)
        g_oReport->Parm_List(index, value);
}

void frmReport::RunReport(bool preview)
{
    // The parameter check comes first because it tells the user what is wrong; a missing runner
    // ends the call silently.
    if (!CheckParameters() || !g_oReport)
        return;
    fillRunner(reports::runValues(parameterRows(), session()));
    if (preview)
        g_oReport->Preview_Report();
    else
        g_oReport->Print_Report();
}

bool frmReport::ExportReportPDF(QString* path)
{
    if (!CheckParameters() || !g_oReport)
        return false;
    // Export takes its values from exportValues, preview and print from runValues, so a change to
    // one list does not reach the other.
    fillRunner(reports::exportValues(parameterRows(), session()));
    const QString folder = g_oLogin->DataPath() + QStringLiteral("\\Export\\");
    // The runner writes into an existing folder only.
    if (!platform::folderExists(folder))
        Create_Folder_Path(QString(folder));
    QString file = platform::localPath(folder + platform::safeFileName(txtReportName->Text() + QStringLiteral(".pdf")));
    // The result is judged by whether the file exists, so an older file of the same name must go
    // first or a failed export would count as a success.
    if (platform::fileExists(file))
        QFile::remove(file);
    g_oReport->Export_Report(file);
    // The name is handed back even when no file was produced; the return value decides whether it
    // can be used.
    if (path)
        *path = file;
    return platform::fileExists(file);
}

void frmReport::cmdPreview()
{
    RunReport(true);
}

void frmReport::cmdPrint()
{
    RunReport(false);
}

void frmReport::cmdClear()
{
    // Only the values go. Captions, tags and visibility stay, so the chosen report can be filled
    // in again without another query.
    for (TextBox* box : std::as_const(txtParam))
        box->setText(QString());
}

void frmReport::cmdHelp()
{
    Show_Online_Help(QStringLiteral("REPORTS_SETUP"));
}

void frmReport::cmdEmail()
{
    // The menu is disabled while the mail window is open, so the chosen report cannot change
    // beneath it; every path through this method reaches the line that enables it again.
    setEnabled(false);
    auto* mail = new frmEmailSMTP;
    mail->Load();
    mail->txtSubject()->setText(txtReportName->Text());
    mail->txtMessage()->setText(QStringLiteral("Attached as Requested") + kCrLf + kCrLf + Get_User_Name(userId()));
    QString file;
    // A failed check or export leaves the attachment blank, but the mail window still opens.
    if (ExportReportPDF(&file))
        mail->txtAttach()->setText(file);
    mail->ShowModal();
    mail->Unload();
    setEnabled(true);
}

void frmReport::cmdPrinter_Click()
{
    // The report's printer is the program's own: the workstation's default stays.
    const std::optional<QString> chosen = platform::ui().choosePrinter(platform::report::currentPrinter());
    if (!chosen || chosen->isEmpty())
        return;
    platform::report::setCurrentPrinter(*chosen);
    vb::DoEvents();
    // Read back from the platform instead of copied from the choice, so the box shows the printer
    // actually in force.
    txtPrinter->setText(platform::report::currentPrinter());
}

void frmReport::txtParam_KeyPress(int index, int& KeyAscii)
{
    // The key is changed in place through the reference, before it reaches the box. Other types
    // keep their letters as typed.
    if (txtParam[index]->Tag() == QLatin1String("STRING"))
        KeyAscii = framework::upperCaseKey(KeyAscii);
}

void frmReport::cmdParam_Click(int index)
{
    TextBox* box = txtParam[index];
    const QString code = lblParam[index]->Tag();
    QList<reports::RowState> rows = parameterRows();
    // The button of a row beyond the count belongs to no report.
    if (index >= rows.size())
        return;
    const reports::LookupPlan plan = reports::lookupFor(index, rows);
    switch (plan.kind) {
    case reports::LookupPlan::Kind::Date: {
        // Control positions are relative to their container, so window, frame and box are added
        // up. For the first row the calendar is placed 5880 + 1980 = 7860 right of the window's
        // left edge and 60 + 2400 = 2460 below its top.
        const double left = Left() + fraReport->Left() + box->Left();
        const double top = Top() + fraReport->Top() + box->Top();
        Popup_Date(code, box, {left, top});
        break;
    }
    case reports::LookupPlan::Kind::Parameter:
        Parameter_Help(code, box);
        break;
    case reports::LookupPlan::Kind::Help:
        Popup_Help_Ex(plan.helpKind, box, plan.values);
        if (code == QLatin1String("CLIENT"))
            g_sCurrentClient = box->Text();
        break;
    case reports::LookupPlan::Kind::None:
        break;
    }
    // Runs after every kind of look-up and takes whatever the box then holds. The entry for all
    // clients, in any letter case, is no single client and leaves both globals as they are at this
    // point.
    if (code == QLatin1String("CLIENT") || code == QLatin1String("CLIENTS")) {
        if (box->Text().toUpper() != QLatin1String("ALL CLIENTS")) {
            g_sReportClient = box->Text();
            g_sCurrentClient = box->Text();
        }
    }
}
