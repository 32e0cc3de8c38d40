/*
 * Builds a small dialog with an icon, a caption and a two-column grid, and fills it in a single
 * pass when it loads. The constructor declares the controls by name and keeps pointers to the
 * caption and the grid, which Form_Load then writes to. sessionFacts gathers label and value pairs
 * from the login object, the globals, the server queries and the platform, and Form_Load turns
 * them into grid rows. The login object must therefore exist before the dialog is loaded.
 */
#include "shell/frmAbout.h"

#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "framework/Config.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Station.h"
#include "shell/TimeSync.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QFileInfo>

namespace {

// Stands in when the configured version is blank, so that the Database line still ends in a
// release.
const QString kUnknownRelease = QStringLiteral("<5.394.28");

} // namespace

frmAbout::frmAbout(QWidget* parent) : framework::Dialog(QStringLiteral("frmAbout"), 7680, 8100, parent)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("About "));
    declareControls(this, {
        {Kind::Image, "Image2", "", 120, 120, 720, 720},
        {Kind::Label, "lblAppsName", "", 960, 120, 6600, 780, QString(), -1, WordWrap | Bold},
        {Kind::TabStrip, "tabPage", "", 120, 1020, 7440, 6960},
        {Kind::Frame, "fraSession", "Session Info", 240, 1440, 7200, 6420, QString(), -1, NoBorder},
        {Kind::FlexGrid, "Grid", "", 0, 0, 7200, 6420, "fraSession"},
    });
    grid_ = ctl<FlexGrid>(this, "Grid");
    lblAppsName_ = ctl<Label>(this, "lblAppsName");
    ctl<TabStrip>(this, "tabPage")->Tabs().Add(0, QStringLiteral("SESSION"), QStringLiteral("Session Info"));
    // The program's own icon (the module's), else the style's information sign.
    auto* image = ctl<Image>(this, "Image2");
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                                           : QApplication::windowIcon();
    // At 96 dpi the 720-twip box is 48 pixels wide, less than the 64-pixel pixmap, so the picture
    // has to scale.
    image->setStretch(true);
    image->setPicture(icon.pixmap(64, 64));
}

frmAbout::~frmAbout() = default;

QList<QPair<QString, QString>> frmAbout::sessionFacts()
{
    // Trimmed before the test, so that a value of blanks alone also counts as missing.
    QString release = vb::Trim(Get_System_Config(QStringLiteral("CURRENT_ZEV_VERSION")));
    if (release.isEmpty())
        release = kUnknownRelease;
    const QString user = g_oLogin->User_ID();
    // Divided as a double and rounded only when shown: 8589934592 bytes give 8192.
    const double megabytes = double(platform::physicalMemoryBytes()) / 1024 / 1024;
    // The order here is the order of the grid rows. The user count is padded to three digits, so 7
    // shows as 007.
    return {
        {QStringLiteral("User ID"), user + QStringLiteral(" - ") + Get_User_Name(user)},
        {QStringLiteral("User Group"), g_oLogin->User_Group()},
        {QStringLiteral("Language"), g_sLanguage},
        {QStringLiteral("Current Users"), vb::Format(qint64(Get_Current_User_Count()), QStringLiteral("000"))},
        {QStringLiteral("Database"), g_oLogin->Database_Name() + QStringLiteral(" REL ") + release},
        {QStringLiteral("RAM (Mb)"), QString::number(qint64(vb::Round(megabytes)))},
        {QStringLiteral("Station OS"), vb::CStr(Get_OS_Version())},
        {QStringLiteral("Server IP"), g_oLogin->Server_IP()},
        {QStringLiteral("Station IP"), Get_Station_IP()},
        {QStringLiteral("Station Login"), platform::stationLoginName().left(128)},
        {QStringLiteral("Station Name"), g_sComputerName},
        {Translate(QStringLiteral("Station Time (GMT)")), vb::CStr(Get_Station_GMT())},
        {Translate(QStringLiteral("Server Time (GMT)")), vb::CStr(Get_Server_GMT())},
        {QStringLiteral("Apps Folder"), g_oLogin->Executables()},
        {QStringLiteral("Data Folder"), g_oLogin->DataPath()},
        {QStringLiteral("Help Folder"), g_oLogin->HelpPath()},
        {QStringLiteral("Image Folder"), g_oLogin->ImagePath()},
        {QStringLiteral("Reports Folder"), g_oLogin->ReportPath()},
    };
}

void frmAbout::Form_Load()
{
    // This is the time the program file was last written, so rewriting the file changes the date
    // shown.
    const QDateTime built = QFileInfo(QApplication::applicationFilePath()).lastModified();
    lblAppsName_->setCaption(QStringLiteral("Warehouse Management System\nRelease ") + g_sRelease
                             + QStringLiteral("\nDated: ") + vb::Format(built, QStringLiteral("General Date")));
    Load_Grid_Title(QStringLiteral("frmABOUT"), 1, *grid_, nullptr, QString());
    grid_->setRowHeight(0, 255);
    grid_->setRowHeightMin(315);
    QList<QStringList> rows;
    for (const auto& [label, value] : sessionFacts())
        rows << QStringList{label, value};
    // The rows are appended below the title row that Load_Grid_Title prepared. Row 0 is fixed only
    // afterwards, because a flex grid needs at least one row that is not fixed.
    grid_->loadRows(rows);
    grid_->setFixedRows(1);
    // Pending events run first, so the load time is taken after them.
    vb::DoEvents();
    setLoadTime(platform::now());
}

void frmAbout::Form_Unload(bool& Cancel)
{
    // Cancel is left as it came, so this handler does not hold the closing back.
    Close_Screen(this);
}
