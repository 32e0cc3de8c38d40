/*
 * Brings the program up from process start to the event loop. runProgram calls startProgram, which
 * shows the splash and runs the main window's load; runStartUp fills the globals, reads the
 * command line, makes the login and report objects, and shows the main window only once the
 * connection stands. Function-local statics hold the state between calls. They own the two session
 * objects, while g_oLogin and g_oReport merely point at them, so releaseSessionObjects redirects
 * the globals before it destroys what they point at.
 */
#include "shell/Startup.h"

#include "controls/CommandButton.h"
#include "controls/StatusBar.h"
#include "framework/DialogDrivers.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/Station.h"
#include "platform/UiServices.h"
#include "reports/ReportClass.h"
#include "shell/Login.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <optional>

namespace shell {

namespace {

// Optional, so that a line set to empty text (no words at all) differs from no line set, which
// falls back to the application's arguments.
std::optional<QString>& commandLineOverride()
{
    static std::optional<QString> line;
    return line;
}

ReportFactory& reportFactory()
{
    static ReportFactory factory;
    return factory;
}

std::unique_ptr<Login>& sessionLogin()
{
    static std::unique_ptr<Login> login;
    return login;
}

std::unique_ptr<ReportClass>& sessionReport()
{
    static std::unique_ptr<ReportClass> report;
    return report;
}

// The login object standing in for g_oLogin when no session object exists.
LoginClass& blankLogin()
{
    static LoginClass login;
    return login;
}

// A QPointer turns null by itself when the page is deleted elsewhere, so splash and closeSplash do
// not meet a dangling pointer.
QPointer<frmLogin>& splashPage()
{
    static QPointer<frmLogin> page;
    return page;
}

// The "Connecting to" notice while it stands.
QPointer<QWidget>& connectingNotice()
{
    static QPointer<QWidget> notice;
    return notice;
}

// One character: the first of a longer text, a blank for an empty one.
QString oneCharacter(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

} // namespace

// ---- the pieces ------------------------------------------------------------------------

QString commandLine()
{
    if (commandLineOverride())
        return *commandLineOverride();
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.mid(1).join(u' ');
}

void setCommandLine(const QString& line)
{
    commandLineOverride() = line;
}

void resetCommandLine()
{
    commandLineOverride().reset();
}

QStringList commandWords(const QString& line)
{
    // Splitting empty text would give one empty word, and readCommandLine would then take an empty
    // profile name instead of the product name.
    if (line.isEmpty())
        return {};
    return line.split(u' ', Qt::KeepEmptyParts);
}

QString commandLineForDisplay(const QString& line)
{
    QStringList words = commandWords(line);
    // "PROD anna secret" shows as "PROD anna ****"; with two words, or an empty third one, nothing
    // is replaced.
    if (words.size() >= 3 && !words[2].isEmpty())
        words[2] = QStringLiteral("****");
    return words.join(u' ');
}

QString moduleCode(const QString& legalTrademarks)
{
    // "Sample kvt" gives "KVT"; a text shorter than three characters is taken whole.
    return legalTrademarks.right(3).toUpper();
}

QString applicationTitle(const QString& module)
{
    if (module == u"ZEV")
        return QStringLiteral("Warehouse Management System");
    if (module == u"KVT")
        return QStringLiteral("3PL Services Billing");
    if (module == u"CRM")
        return QStringLiteral("Warranty Services Management");
    if (module == u"AMI")
        return QStringLiteral("Asset Management System");
    return QString();
}

QString releaseText(const platform::VersionInfo& version)
{
    // Major 3, minor 2, comments "7" and revision 15 give "3.2.7 Build 15"; comments is text and
    // goes in unchanged.
    return QString::number(version.major) + u'.' + QString::number(version.minor) + u'.' + version.comments
           + QStringLiteral(" Build ") + QString::number(version.revision);
}

QString mainCaption(const QString& title, const QString& release)
{
    return QStringLiteral("TORVEKA ") + title + QStringLiteral(" (") + release + u')';
}

void setRunTimeConstants()
{
    g_sDQuote = QString(QChar(34));
    g_sQuote = QString(QChar(39));
    g_sDateFormat = QStringLiteral("Short Date");
    g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    g_bFieldAccess = true;
    g_nQueryTimeout = 1800;
    g_sDecimalSep = oneCharacter(Get_Locale_Info(platform::LOCALE_SMONDECIMALSEP));
    g_sThousandSep = oneCharacter(Get_Locale_Info(platform::LOCALE_SMONTHOUSANDSEP));
    // Built last because it needs both separators. The point is accepted under any locale: with
    // "." for thousands and "," for decimals the text is "1234567890-..,".
    g_sNumericChars = QStringLiteral("1234567890-.") + g_sThousandSep + g_sDecimalSep;
}

QString setBuildIdentity(const platform::VersionInfo& version)
{
    // The module code comes first: the title is looked up by it, and the caption joins title and
    // release.
    g_sAppModule = moduleCode(version.legalTrademarks);
    g_sAppTitle = applicationTitle(g_sAppModule);
    g_sRelease = releaseText(version);
    g_sComputerName = platform::computerName();
    return mainCaption(g_sAppTitle, g_sRelease);
}

void readCommandLine(const QString& line, const platform::VersionInfo& version)
{
    const QStringList words = commandWords(line);
    if (!words.isEmpty()) {
        // The profile first, which the notice's caption names the program by; the notice
        // is no question: the connection is made while it stands.
        g_sProfileName = words[0].trimmed();
        connectingNotice() = framework::showNotice(QStringLiteral("Connecting to ") + words[0]);
    } else {
        g_sProfileName = version.productName.trimmed();
    }
    // A missing word leaves its global as it was; it is not cleared. "PROD anna" sets g_sCmdArg2
    // to "anna" and does not touch g_sCmdArg3.
    if (words.size() > 1)
        g_sCmdArg2 = words[1];
    if (words.size() > 2)
        g_sCmdArg3 = words[2];
}

// ---- the session objects ---------------------------------------------------------------

void setReportFactory(ReportFactory factory)
{
    reportFactory() = std::move(factory);
}

void releaseSessionObjects()
{
    // Only a global that still points at the object owned here is redirected; one set to another
    // object stays. The blank login is overwritten with a fresh one, so nothing from earlier use
    // shows through it.
    if (g_oLogin == sessionLogin().get()) {
        blankLogin() = LoginClass();
        g_oLogin = &blankLogin();
    }
    sessionLogin().reset();
    if (g_oReport == sessionReport().get())
        g_oReport = nullptr;
    sessionReport().reset();
}

frmLogin* splash()
{
    return splashPage();
}

void closeSplash()
{
    // Setting the pointer to null after the unload makes a second call do nothing, so both the
    // sign-on and runProgram may close the splash.
    if (frmLogin* page = splashPage()) {
        page->Unload();
        splashPage() = nullptr;
    }
}

// ---- the start-up ------------------------------------------------------------------------

void showMainWindow(QWidget& main)
{
    // The work needs the whole screen: the main window opens maximised, filling the
    // screen's free area first where no window manager maximises it.
    if (const QScreen* screen = main.screen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();
}

bool runStartUp(frmMain& main)
{
    setRunTimeConstants();
    const platform::VersionInfo& version = platform::versionInfo();
    const QString caption = setBuildIdentity(version);

    // Looked for in the current directory under the module code, for example "KVT.ico", so
    // setBuildIdentity must have run. Without such a file the window keeps its icon.
    const QString icon = platform::findExisting(QDir::current().filePath(g_sAppModule + QStringLiteral(".ico")));
    if (!icon.isEmpty())
        main.setWindowIcon(QIcon(icon));

    readCommandLine(commandLine(), version);

    sessionLogin() = std::make_unique<Login>();
    g_oLogin = sessionLogin().get();
    // The pane stands before the first sign-on where it will stand after it.
    g_bMenuLeft = menuStandsLeft();
    // A factory that is set may return null; g_oReport is then null too, and the start-up goes on.
    sessionReport() = reportFactory() ? reportFactory()() : reports::createReportRunner();
    g_oReport = sessionReport().get();

    if (!g_oLogin->Established_Connection()) {
        // Read before releaseSessionObjects destroys the Login. When it is true, neither the error
        // message nor exitProgram follows here, yet the caller still gets false.
        const bool ended = sessionLogin()->ended();
        if (!ended)
            platform::ui().msgBox(QStringLiteral("Error! Unable to establish connection to Database Server."),
                                  platform::vbCritical, g_sAppTitle);
        releaseSessionObjects();
        if (!ended)
            platform::ui().exitProgram(1);
        return false;
    }

    setMainPanelText(5, Translate(QStringLiteral("Database:")) + u' ' + g_oLogin->Database_Name());
    main.setWindowTitle(caption);
    showMainWindow(main);
    // The notice was placed before the main window stood on the screen: it comes to the
    // middle of it, in front.
    if (QWidget* notice = connectingNotice(); notice && notice->isVisible()) {
        // move places the window's frame, so the frame rectangle is the one centred, not the
        // client area.
        QRect place = notice->frameGeometry();
        place.moveCenter(main.frameGeometry().center());
        notice->move(place.topLeft());
        notice->raise();
    }
    Set_Tool_Button(main.toolButton(QStringLiteral("cmdBack")), true);
    return true;
}

std::unique_ptr<frmMain> startProgram()
{
    auto* page = new frmLogin;
    splashPage() = page;
    page->Show();
    // Lets the splash paint before the load takes over the thread.
    vb::DoEvents();

    auto main = std::make_unique<frmMain>();
    // The load gives no result here: the window is returned even when the start-up ended early.
    main->Form_Load();
    return main;
}

int runProgram()
{
    // The window is owned here, so it outlives the event loop and is destroyed after the splash is
    // closed.
    std::unique_ptr<frmMain> main = startProgram();
    writeEndToEndState(*main);
    const int code = QApplication::exec();
    closeSplash();
    return code;
}

// ---- the end-to-end tests' hook ------------------------------------------------------------

void writeEndToEndState(frmMain& main)
{
    const QString stateFile = qEnvironmentVariable("TORVEKA_E2E_STATE");
    if (stateFile.isEmpty())
        return;
    vb::DoEvents();
    // QSaveFile puts the file in place only on commit, so a waiting reader does not find half of
    // it. The stream is flushed first, since text still in its buffer would be lost. The
    // screenshot is saved later, so the text file may exist before the picture does.
    QSaveFile file(stateFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&file);
        out << "title=" << main.windowTitle() << '\n';
        for (int panel = 1; panel <= 5; ++panel)
            out << "panel" << panel << '=' << mainPanelText(panel) << '\n';
        out << "user=" << (g_oLogin ? g_oLogin->User_ID() : QString()) << '\n';
        out.flush();
        file.commit();
    }
    const QFileInfo info(stateFile);
    // completeBaseName drops only the last suffix: "run.1.txt" gives "run.1.png".
    main.grab().save(info.dir().filePath(info.completeBaseName() + QStringLiteral(".png")));
    // runProgram calls this before the event loop starts, when exit would have no effect; the zero
    // timer fires once the loop runs.
    QTimer::singleShot(0, &main, [&main] {
        main.close();
        QCoreApplication::exit(0);
    });
}

} // namespace shell
