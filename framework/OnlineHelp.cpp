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

    if (!isWebLocation(location) && !platform::fileExists(location + u'/' + page))
        location = Get_System_Config(QStringLiteral("HELP_ONLINE")).trimmed();

    const QString address = location + u'/' + page;
    const bool web = isWebLocation(location) || platform::isWebAddress(location);
    const QString browser = Get_System_Config(QStringLiteral("WEB_BROWSER")).trimmed();
    if (!browser.isEmpty() && platform::fileExists(browser)) {
        platform::ui().startProgram(platform::localPath(browser),
                                    {web ? address : platform::localPath(address)});
        return;
    }
    // Without a browser of its own choosing the desktop's browser shows the page.
    platform::ui().openUrl(web ? QUrl(address) : QUrl::fromLocalFile(platform::localPath(address)));
}
