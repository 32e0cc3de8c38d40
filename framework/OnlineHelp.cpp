#include "framework/OnlineHelp.h"

#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QUrl>

namespace {

bool isWebLocation(const QString& location)
{
    // Help sites are served over https as often as over http; either is a web address,
    // never a folder to look the page up in.
    return location.startsWith(QLatin1String("http:")) || location.startsWith(QLatin1String("https:"));
}

} // namespace

void Show_Online_Help(const QString& helpKey)
{
    QString location = g_oLogin ? g_oLogin->HelpPath().trimmed() : QString();
    if (location.isEmpty())
        location = QString::fromLatin1(framework::kDefaultHelpAddress);
    if (location.endsWith(u'/') || location.endsWith(u'\\'))
        location.chop(1);

    QString page;
    if (auto rs = ExecuteSQL(QStringLiteral("help_online_get ") + Sql_Value(helpKey, QStringLiteral("C")))) {
        if (!rs->Eof())
            page = rs->Text(QStringLiteral("help_file")).trimmed();
        rs->Close();
    }
    if (page.isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Requested Help Subject is not available.\r\r"
                                             "Please contact implementation consultant, or\r"
                                             "TORVEKA Solutions Pte Ltd for availability status.\r\r"
                                             "Quoting Reference: 'HELP - ")
                                  + helpKey + u'\'',
                              platform::vbInformation, g_sAppTitle);
        return;
    }
    // The page name is stored text: it names one file in the help location, never a
    // path that climbs out of it.
    page = platform::safeFileName(page);

    const QString localFolder = location;
    if (!isWebLocation(location) && !platform::fileExists(location + u'/' + page))
        location = Get_System_Config(QStringLiteral("HELP_ONLINE")).trimmed();

    const QString address = location + u'/' + page;
    const bool web = isWebLocation(location) || platform::isWebAddress(location);
    // Nothing would come up for a page that is nowhere: the user is told instead.
    if (location.isEmpty() || (!web && !platform::fileExists(address))) {
        platform::ui().msgBox(QStringLiteral("The help page \"") + page
                                  + QStringLiteral("\" is not installed on this workstation.\r\r"
                                                   "It was looked for in ")
                                  + platform::localPath(localFolder)
                                  + (location.isEmpty() || location == localFolder
                                         ? QString()
                                         : QStringLiteral(" and in ") + platform::localPath(location))
                                  + QStringLiteral(".\r\rPlease ask the system administrator to install the user "
                                                   "manual there, or to set the configuration entry HELP_ONLINE to "
                                                   "where it is published."),
                              platform::vbInformation, g_sAppTitle);
        return;
    }
    const QString browser = Get_System_Config(QStringLiteral("WEB_BROWSER")).trimmed();
    bool shown = false;
    if (!browser.isEmpty() && platform::fileExists(browser)) {
        shown = platform::ui().startProgram(platform::localPath(browser),
                                            {web ? address : platform::localPath(address)});
    } else {
        // Without a browser of its own choosing the desktop's browser shows the page.
        shown = platform::ui().openUrl(web ? QUrl(address) : QUrl::fromLocalFile(platform::localPath(address)));
    }
    if (!shown)
        platform::ui().msgBox(QStringLiteral("The help page could not be opened: no web browser could be started "
                                             "for\r") + address,
                              platform::vbInformation, g_sAppTitle);
}
