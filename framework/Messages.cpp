/*
 * Shows messages with a sound or speech, translates captions, writes the error log and logs the
 * user out. Show_Message passes its text through Translate, which looks it up in two lists of the
 * main window, and may call Speak_Text, which in turn reports its own failure through
 * Show_Message. Log_Error and Log_Unattended share one log path, worked out on first use, and a
 * Yes in the error box leads to System_Logout.
 */
#include "framework/Messages.h"

#include "controls/ListBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/LogFolder.h"
#include "platform/Paths.h"
#include "platform/Sound.h"
#include "platform/Speech.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QStringEncoder>
#include <QWidget>

// Both sound paths are empty until the first Show_Message, which sets them again on each call.
QString g_sOkSound;
QString g_sErrorSound;
// Once set, the path is kept for later entries until resetMessagesGlobals clears it.
QString g_sErrorLogFile;
// Owned here so that the voice outlives the call that made it. Speak_Text replaces it each time it
// goes on to speak.
std::unique_ptr<platform::SpeechVoice> g_oVoice;

namespace {

// Separates the lines of the error box, while the log file uses CR and LF.
const QChar kCR(u'\r');
const QChar kBullet(0x2022);

// Only the space counts as blank: an empty text gives true, a text with a tab or line break gives
// false.
bool isBlank(const QString& text)
{
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

void yieldToEvents()
{
    if (QCoreApplication::instance())
        vb::DoEvents();
}

// "01 Jun 2014 03:45:12pm": English month names, 12-hour clock, am/pm unspaced.
QString logTimestamp()
{
    return QLocale::c().toString(platform::now(), QStringLiteral("dd MMM yyyy hh:mm:ssap"));
}

// ---- the caption dictionary --------------------------------------------------------

// The two dictionary lists of the main window, found once per main window.
struct Dictionary {
    controls::ListBox* orgNames = nullptr;
    controls::ListBox* udNames = nullptr;
};

Dictionary dictionary()
{
    static QPointer<QWidget> window;
    static QPointer<controls::ListBox> orgNames;
    static QPointer<controls::ListBox> udNames;
    QWidget* main = mainWindowWidget();
    if (!main)
        return {};
    // The lists are searched for again when the main window is another one or when either list has
    // gone, which turns its QPointer null. If a list was not found, the next call searches again.
    if (window != main || !orgNames || !udNames) {
        window = main;
        orgNames = qobject_cast<controls::ListBox*>(mainWindowChild(QStringLiteral("lstFL_OrgName")));
        udNames = qobject_cast<controls::ListBox*>(mainWindowChild(QStringLiteral("lstFL_UdName")));
    }
    return {orgNames.data(), udNames.data()};
}

// ---- the error log -----------------------------------------------------------------

QString errorLogPath()
{
    return platform::joinPath(platform::logFolder(), QLatin1String(framework::kErrorLogName));
}

// The encoding of the log as of exported text files: 0 the workstation's code page,
// -1 Unicode (UTF-16 with its byte-order mark), -2 the system default.
bool appendToLog(const QString& path, const QString& block)
{
    if (path.isEmpty())
        return false;
    const QFileInfo where(path);
    QFile file;
    if (!platform::openPrivateLog(&file, where.path(), where.fileName()))
        return false;
    QByteArray bytes;
    // The byte-order mark is written only into an empty file; later blocks are appended without
    // one, as a mark in the middle would be read as text. The values 0 and -2 both take the system
    // encoding below.
    if (g_nExportFileFormat[0] == -1) {
        QStringEncoder encoder(QStringConverter::Utf16LE,
                               file.size() == 0 ? QStringConverter::Flag::WriteBom
                                                : QStringConverter::Flag::Default);
        bytes = encoder.encode(block);
    } else {
        QStringEncoder encoder(QStringConverter::System);
        bytes = encoder.encode(block);
    }
    // A short write counts as a failure. The error is read after close because buffered bytes may
    // reach the disk only then, and a full disk would show up no earlier.
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

namespace framework {

void resetMessagesGlobals()
{
    g_sOkSound.clear();
    g_sErrorSound.clear();
    g_sErrorLogFile.clear();
    g_oVoice.reset();
}

} // namespace framework

// ---- messages and speech -----------------------------------------------------------

void Show_Message(const QString& message, const QString& detail, int icon)
{
    const QString folder = platform::programFolder();
    g_sOkSound = folder + QStringLiteral("\\Wav\\ok.wav");
    g_sErrorSound = folder + QStringLiteral("\\Wav\\error.wav");
    const QString messageSound = folder + QStringLiteral("\\Wav\\YouHaveMsg.wav");

    if (icon == platform::vbInformation) {
        // The search runs on the untranslated message, so the choice of sound does not depend on
        // the language. "You have messages" has the words at index 4 and gets the message sound.
        platform::playSound(message.indexOf(QLatin1String("have messages")) > 0 ? messageSound
                                                                                 : g_sOkSound);
    } else if (g_bTextToSpeech) {
        // The literal false picks the overload for temporaries, and Speak_Text then takes its
        // value from g_bTextToSpeech, which is true on this branch.
        Speak_Text(message, false);
    } else {
        platform::playSound(g_sErrorSound);
    }

    yieldToEvents();

    // The message is translated before the detail is joined on, since the dictionary matches whole
    // captions only. The detail itself is shown untranslated.
    QString text = Translate(message);
    if (!detail.isEmpty())
        text += QStringLiteral("\r\r ") + kBullet + u' ' + detail;
    framework::NormalCursor pointer;
    platform::ui().msgBox(text, icon, g_sAppTitle);
}

void framework::showNotAvailable(const QString& what)
{
    NormalCursor pointer;
    Show_Message(what.trimmed() + QStringLiteral(" is not available in this version."), QString(),
                 platform::vbInformation);
}

void Speak_Text(const QString& text, bool& force)
{
    // The argument works both ways: false is replaced by the general setting, so the caller learns
    // whether speech was asked for. It does not tell whether the text was spoken.
    if (!force)
        force = g_bTextToSpeech;
    if (!force)
        return;

    // Starts as true so that a blank text counts as success once a voice has been created: such a
    // call tests for speech without saying a word.
    bool spoken = true;
    g_oVoice = platform::createSpeechVoice();
    if (!g_oVoice) {
        spoken = false;
    } else if (!isBlank(text)) {
        // The tests run in this order and stop at the first failure. A station with a single voice
        // fails the first one, and speech is then switched off below.
        spoken = g_oVoice->voices().size() > 1 && g_oVoice->selectVoice(1)
            && g_oVoice->speak(text);
        if (spoken)
            yieldToEvents();
    }
    if (spoken)
        return;

    // Speech stays off on this station only, until the program starts anew; the
    // installation's setting is left as it is for the other stations.
    g_bTextToSpeech = false;
    // The setting must already be off here. With the critical icon and the setting still on,
    // Show_Message would call Speak_Text again, and the two would go on calling each other.
    Show_Message(QStringLiteral("Text to Speech not available on this station. Function disabled."),
                 QString(), platform::vbCritical);
}

// Lets callers pass a literal; the value that the other overload writes back is dropped.
void Speak_Text(const QString& text, bool&& force)
{
    bool value = force;
    Speak_Text(text, value);
}

bool Check_Message_Center()
{
    const QString user = g_oLogin->User_ID();
    if (isBlank(user))
        return false;
    auto rs = ExecuteSQL(QStringLiteral("msg_center_count_get ") + Sql_Value(user, QStringLiteral("C")),
                         false);
    // No answer and an empty answer are treated alike, as no message.
    if (!rs || rs->RecordCount() == 0 || rs->Eof())
        return false;
    const StatusRow row = StatusRow::read(*rs);
    rs->Close();
    // Zero or less means nothing to show. A status of 1 appears as information with a sound; 2 and
    // above appear as critical, which Show_Message speaks when speech is on.
    if (row.sqlstatus <= 0)
        return false;
    Show_Message(row.sqlmsg, row.sqlmsg2,
                 row.sqlstatus == 1 ? platform::vbInformation : platform::vbCritical);
    return true;
}

// ---- the caption dictionary --------------------------------------------------------

int List_Find_Prefix(const controls::ListBox* list, const QString& text)
{
    // The list box's own search: first match in list order, letter case ignored, over
    // an index it keeps while its items stay unchanged.
    return list ? list->findPrefix(text) : -1;
}

QString Translate(const QString& text)
{
    if (g_sLanguage.isEmpty() || isBlank(text))
        return text;
    // This language applies only to users whose ID begins with the same word; everyone else gets
    // the text back unchanged.
    if (!g_oLogin->User_ID().startsWith(QLatin1String("TORVEKA"))
        && g_sLanguage == QLatin1String("TORVEKA"))
        return text;

    const Dictionary lists = dictionary();
    if (!lists.orgNames || !lists.udNames)
        return text; // no main window yet: nothing to look in, nothing to report

    // The list holds "|" in place of "&", and a "~" on either side of each caption. "&Save" is
    // looked up as "~|Save~"; the closing "~" keeps the prefix search from accepting "~|Save As~".
    QString key = text;
    key.replace(u'&', u'|');
    const int index = List_Find_Prefix(lists.orgNames, u'~' + key + u'~');
    // The translation stands in the second list at the same row. If that list is shorter, the
    // caption is handled as missing.
    if (index >= 0 && index < lists.udNames->ListCount()) {
        QString translated = lists.udNames->List(index);
        translated.replace(u'|', u'&');
        return translated;
    }

    // A missing caption is reported with its original text, "&" included. Nothing here remembers
    // the report, so the next call with the same caption sends it again.
    yieldToEvents();
    Execute_Command(QStringLiteral("update_missing_label ") + Sql_Value(g_sLanguage, QStringLiteral("C"))
                    + QStringLiteral(", ") + Sql_Value(text, QStringLiteral("C")));
    return text;
}

// ---- the error log -----------------------------------------------------------------

int Log_Error(const QString& label, const QString& command, long number,
              const QString& description, const QString& source, const QString& dllError)
{
    framework::NormalCursor pointer;

    // Call texts and connection strings may carry a password: neither the file nor
    // the box shows one.
    const QString where = framework::maskSecrets(label);
    const QString what = framework::maskSecrets(command);
    const QString why = framework::maskSecrets(description);
    const QString from = framework::maskSecrets(source);

    if (g_sErrorLogFile.isEmpty())
        g_sErrorLogFile = errorLogPath();

    const QString crlf = QStringLiteral("\r\n");
    const QString block = logTimestamp() + crlf + where + crlf + what + crlf
        + QStringLiteral("Err.Number      = ") + QString::number(number) + crlf
        + QStringLiteral("Err.Description = ") + why + crlf
        + QStringLiteral("Err.Source      = ") + from + crlf
        + QStringLiteral("Err.LastDLLError = ") + dllError + crlf
        + QStringLiteral("(Release ") + g_sRelease + u')' + crlf + crlf + crlf;
    // 0 means the whole block was written, 1 that it was not. The box below appears in both cases,
    // so the user still sees the error.
    const int result = appendToLog(g_sErrorLogFile, block) ? 0 : 1;

    // The time is taken anew, so the box may show a slightly later one than the log.
    const QString question = logTimestamp() + kCR
        + QStringLiteral("Called From      = ") + where + kCR
        + QStringLiteral("Command          = ") + what + kCR
        + QStringLiteral("Err.Number       = ") + QString::number(number) + kCR
        + QStringLiteral("Err.Description  = ") + why + kCR
        + QStringLiteral("Err.Source       = ") + from + kCR
        + QStringLiteral("Err.LastDLLError = ") + dllError + kCR
        + QStringLiteral("(Release ") + g_sRelease + u')' + kCR
        + kCR
        + QStringLiteral("Do you want to abort from the ZEV system?");
    // The second button, No, is the default, so pressing Enter carries on with the program.
    const int answer = platform::ui().msgBox(
        question, platform::vbYesNo | platform::vbDefaultButton2 | platform::vbCritical,
        QStringLiteral("Runtime Error Encountered"));
    if (answer == platform::vbYes)
        System_Logout();
    return result;
}

// Writes to the log without a box, so no one has to answer. The result of the write is not passed
// on.
void Log_Unattended(const QString& duty, const QString& message)
{
    if (g_sErrorLogFile.isEmpty())
        g_sErrorLogFile = errorLogPath();
    const QString crlf = QStringLiteral("\r\n");
    appendToLog(g_sErrorLogFile, logTimestamp() + crlf + framework::maskSecrets(duty) + crlf
                                     + framework::maskSecrets(message) + crlf + QStringLiteral("(Release ")
                                     + g_sRelease + u')' + crlf + crlf + crlf);
}

// The entry goes to the server through Execute_Command, not into the log file.
void Write_Debug_Log(const QString& first, const QString& second)
{
    const QString c = QStringLiteral("C");
    Execute_Command(QStringLiteral("ins_application_log ") + Sql_Value(QStringLiteral("DEBUG"), c)
                    + QStringLiteral(", ") + Sql_Value(-1, QStringLiteral("N"))
                    + QStringLiteral(", ") + Sql_Value(first, c) + QStringLiteral(", ")
                    + Sql_Value(second, c));
}

void System_Logout()
{
    // Closing the main window may itself lead here (its Exit path); one log-out is
    // enough.
    static bool running = false;
    if (running)
        return;
    running = true;

    // Nobody signed on (the idle end or Exit after a log-out): there is no session to end.
    const QString c = QStringLiteral("C");
    // Must come before the user ID is cleared, because the call names the user whose session ends.
    if (!g_oLogin->User_ID().trimmed().isEmpty())
        Execute_Command(QStringLiteral("exec system_logout ") + Sql_Value(g_oLogin->User_ID(), c)
                        + QStringLiteral(", ") + Sql_Value(g_sAppModule, c));
    g_oLogin->setUser_ID(QString());
    // The flag is still set while the window closes, so a nested call returns at once. The result
    // of close is not looked at: the program exit follows even if the window refuses to close.
    if (QWidget* main = mainWindowWidget())
        main->close();
    // From here a further call would run the sequence again, but without the server call, since
    // the user ID is now empty.
    running = false;
    platform::ui().exitProgram(0);
}
