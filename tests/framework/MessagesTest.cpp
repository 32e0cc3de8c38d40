// Show_Message with its sounds and speech, Check_Message_Center, Translate with the
// caption dictionary, Log_Error with its block and question, System_Logout.

#include "framework/Messages.h"

#include "controls/ListBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "platform/LogFolder.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/Sound.h"
#include "platform/Speech.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// Stands between a message and its detail in the box: two carriage returns, then a bullet with a
// space on either side.
const QString kBullet = QStringLiteral("\r\r \u2022 ");

// Takes the place of the real player and keeps the paths in the order they were played, so tests
// can check both the choice of sound and the number of sounds.
struct SoundRecorder final : platform::SoundPlayer {
    void play(const QString& path) override { played << path; }
    QStringList played;
};

// A voice with a given number of installed voices that records what it speaks.
struct SpeechLog {
    // Counts the requests for a voice, including those that get none, so a test can tell one
    // failed attempt from several.
    int created = 0;
    // Stays at -1 until a voice has been selected successfully.
    int selected = -1;
    QStringList spoken;
};

// The voice object is handed over to the code under test as a unique_ptr and may be gone when a
// test looks at the result. It therefore writes to a log that belongs to the fixture and outlives
// it.
class FakeVoice final : public platform::SpeechVoice {
public:
    FakeVoice(int voices, SpeechLog* log) : voices_(voices), log_(log) {}
    QStringList voices() const override
    {
        QStringList names;
        for (int i = 0; i < voices_; ++i)
            names << QStringLiteral("voice%1").arg(i);
        return names;
    }
    bool selectVoice(int index) override
    {
        // Refuses an index beyond the installed voices. With one voice index 0 is accepted and
        // index 1 is not, which is the case the speech failure tests use.
        if (index >= voices_)
            return false;
        log_->selected = index;
        return true;
    }
    bool speak(const QString& text) override
    {
        log_->spoken << text;
        return true;
    }

private:
    int voices_;
    SpeechLog* log_;
};

class MessagesTest : public ::testing::Test {
protected:
    // Points user files, log and program folder to known places and sets the texts that go into
    // box titles, log file names and log blocks. Expected strings in the tests are built from
    // these values.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        platform::setUserFilesFolder(temp.path());
        platform::setLogFolder(temp.path());
        platform::setProgramFolder(QStringLiteral("/opt/wms"));
        platform::setSoundPlayer(&sounds);
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sAppModule = QStringLiteral("ZEV");
        g_sRelease = QStringLiteral("1.0.Test Build 7");
        g_oLogin->m_databaseName = QStringLiteral("WMS");
    }
    // The sound player, the voice factory and the main window all refer to objects inside the
    // fixture, so they are unhooked before its members are destroyed.
    void TearDown() override
    {
        platform::setSoundPlayer(nullptr);
        platform::setSpeechVoiceFactory({});
        platform::setUserFilesFolder(QString());
        platform::setProgramFolder(QString());
        setMainWindowWidget(nullptr);
    }

    // A negative count means that no voice object can be made at all, zero means an object without
    // voices, and a positive count means that many voices. The factory captures this fixture, so
    // it must not outlive the test.
    void installVoices(int count)
    {
        platform::setSpeechVoiceFactory([this, count]() -> std::unique_ptr<platform::SpeechVoice> {
            ++speech.created;
            if (count < 0)
                return nullptr; // no engine at all
            return std::make_unique<FakeVoice>(count, &speech);
        });
    }

    testsupport::ScriptedUi& ui() { return testsupport::scriptedUi(); }
    // Reads the raw bytes, because line breaks and the byte order mark are part of what is tested.
    // The file name begins with the module set in SetUp. A file that does not exist gives an empty
    // array, so empty also means that nothing was written there.
    QByteArray logBytes(const QString& folder = QString()) const
    {
        QFile file(QDir(folder.isEmpty() ? temp.path() : folder).filePath(QStringLiteral("ZEV_ERROR_LOG.TXT")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir temp;
    RecordingDatabase db;
    SoundRecorder sounds;
    SpeechLog speech;
};

// ---- Show_Message ------------------------------------------------------------------

struct MessageCase {
    const char* message;
    const char* detail;
    // The Visual Basic icon values: 16 is critical, 48 exclamation and 64 information.
    int icon;
    const char* prompt;
    const char* sound; // the sound file's name under \Wav\ .
};

// Readable in the test list and in failure messages.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << "[" << c.message << "] icon " << c.icon; }

class ShowMessageCases : public MessagesTest, public ::testing::WithParamInterface<MessageCase> {};

// Each case must give exactly one box and one sound. The icon value is passed through as the box
// style.
TEST_P(ShowMessageCases, ComposesTheBoxAndChoosesTheSound)
{
    const MessageCase c = GetParam();
    Show_Message(QString::fromUtf8(c.message), QString::fromUtf8(c.detail), c.icon);

    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, QString::fromUtf8(c.prompt));
    EXPECT_EQ(ui().messages()[0].style, c.icon);
    EXPECT_EQ(ui().messages()[0].title, g_sAppTitle);
    EXPECT_EQ(sounds.played, QStringList{QStringLiteral("/opt/wms\\Wav\\") + QLatin1String(c.sound)});
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ShowMessageCases,
    ::testing::Values(
        MessageCase{"Saved.", "", 64, "Saved.", "ok.wav"},
        MessageCase{"Saved.", "Order SO1", 64, "Saved.\r\r \xe2\x80\xa2 Order SO1", "ok.wav"},
        MessageCase{"You have messages.", "", 64, "You have messages.", "YouHaveMsg.wav"},
        MessageCase{"have messages waiting", "", 64, "have messages waiting", "ok.wav"},
        MessageCase{"You Have messages", "", 64, "You Have messages", "ok.wav"},
        MessageCase{"You have messages.", "", 16, "You have messages.", "error.wav"},
        MessageCase{"Failed.", "  ", 48, "Failed.\r\r \xe2\x80\xa2   ", "error.wav"}));

TEST_F(MessagesTest, SoundPathsAreSetOnEveryMessage)
{
    Show_Message(QStringLiteral("x"), QString(), platform::vbCritical);
    // Both paths are filled in although this message plays only the error sound.
    EXPECT_EQ(g_sOkSound, QStringLiteral("/opt/wms\\Wav\\ok.wav"));
    EXPECT_EQ(g_sErrorSound, QStringLiteral("/opt/wms\\Wav\\error.wav"));
}

TEST_F(MessagesTest, WithSpeechOnErrorsAreSpokenAndInformationIsPlayed)
{
    g_bTextToSpeech = true;
    installVoices(2);

    Show_Message(QStringLiteral("Stock is short."), QStringLiteral("Item A"), platform::vbCritical);
    // Only the message is spoken; the detail "Item A" appears in the box alone.
    EXPECT_EQ(speech.spoken, QStringList{QStringLiteral("Stock is short.")});
    // Index 1 is the second installed voice, so a station needs at least two.
    EXPECT_EQ(speech.selected, 1);
    EXPECT_TRUE(sounds.played.isEmpty());

    Show_Message(QStringLiteral("Saved."), QString(), platform::vbInformation);
    // The count is still 1 from the error above: information plays its sound even while speech is
    // on.
    EXPECT_EQ(speech.spoken.size(), 1);
    EXPECT_EQ(sounds.played.size(), 1);
    EXPECT_EQ(ui().messages().size(), 2);
    EXPECT_TRUE(g_bTextToSpeech);
}

class SpeechFailure : public MessagesTest, public ::testing::WithParamInterface<int> {};

// Whatever is missing on the station, the first error switches speech off, reports this once, and
// still shows its own box. Two messages are sent to prove that the second makes no new attempt.
TEST_P(SpeechFailure, SwitchesSpeechOffForThisStationOnce)
{
    g_bTextToSpeech = true;
    installVoices(GetParam());

    Show_Message(QStringLiteral("Stock is short."), QString(), platform::vbCritical);
    Show_Message(QStringLiteral("Again short."), QString(), platform::vbCritical);

    EXPECT_FALSE(g_bTextToSpeech);
    // The second message finds the setting off and does not ask the factory again.
    EXPECT_EQ(speech.created, 1);
    EXPECT_TRUE(speech.spoken.isEmpty());
    // The notice comes before the message that caused it, so the user sees three boxes for two
    // messages.
    EXPECT_EQ(ui().prompts(),
              (QStringList{QStringLiteral("Text to Speech not available on this station. Function disabled."),
                           QStringLiteral("Stock is short."), QStringLiteral("Again short.")}));
    // Three boxes but two sounds: the first message was meant to be spoken and plays nothing
    // itself.
    EXPECT_EQ(sounds.played.size(), 2); // the failure box and the second message
    EXPECT_TRUE(db.calls().isEmpty());  // the installation's setting is left alone
}

// No engine, an engine without voices, and a single voice. The last fails too, because the voice
// at index 1 is the one wanted.
INSTANTIATE_TEST_SUITE_P(Stations, SpeechFailure, ::testing::Values(-1, 0, 1));

TEST_F(MessagesTest, SpeakTextFollowsTheSettingUnlessForced)
{
    installVoices(2);
    bool force = false;
    // Speech is not switched on in this test, so without force no voice object is even created.
    Speak_Text(QStringLiteral("Hello"), force);
    EXPECT_FALSE(force);
    EXPECT_EQ(speech.created, 0);

    force = true;
    Speak_Text(QStringLiteral("Hello"), force);
    EXPECT_EQ(speech.spoken, QStringList{QStringLiteral("Hello")});

    Speak_Text(QStringLiteral("   "), true); // a voice object, nothing said
    // Two forced calls have each created a voice. The blank text is dropped after that, so the
    // number of spoken texts stays at 1.
    EXPECT_EQ(speech.created, 2);
    EXPECT_EQ(speech.spoken.size(), 1);
    EXPECT_TRUE(ui().messages().isEmpty());
}

// ---- Check_Message_Center ----------------------------------------------------------

struct CenterCase {
    // A variant, so that a null status can be tested beside the numbers.
    QVariant status;
    bool result;
    int icon; // 0: no message
};

// Readable in the test list and in failure messages.
void PrintTo(const CenterCase& c, std::ostream* os) { *os << "status " << c.status.toString().toStdString(); }

class MessageCenter : public MessagesTest, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(MessageCenter, ShowsTheCountByStatus)
{
    const CenterCase c = GetParam();
    g_oLogin->setUser_ID(QStringLiteral("USER1"));
    // The answer carries a status, a message and a detail. They are scripted for the silent cases
    // as well, so it is the status that keeps the box away and not a missing text.
    db.on(QStringLiteral("msg_center_count_get"),
          Response::status(c.status, QStringLiteral("You have messages."), QStringLiteral("3 new")));

    EXPECT_EQ(Check_Message_Center(), c.result);
    EXPECT_EQ(db.texts(), QStringList{QStringLiteral("msg_center_count_get  N'USER1'")});
    if (c.icon == 0) {
        EXPECT_TRUE(ui().messages().isEmpty());
    } else {
        ASSERT_EQ(ui().messages().size(), 1);
        EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("You have messages.") + kBullet + "3 new");
        EXPECT_EQ(ui().messages()[0].style, c.icon);
    }
}

// Status 1 shows information and 3 a critical box, both with the result true. Zero, a negative
// value and null show nothing and give false.
INSTANTIATE_TEST_SUITE_P(Statuses, MessageCenter,
                         ::testing::Values(CenterCase{1, true, platform::vbInformation},
                                           CenterCase{3, true, platform::vbCritical},
                                           CenterCase{0, false, 0}, CenterCase{-1, false, 0},
                                           CenterCase{QVariant(), false, 0}));

TEST_F(MessagesTest, MessageCenterNeedsAUserAndARow)
{
    // Nobody is signed on, so the function gives up before it calls the server.
    EXPECT_FALSE(Check_Message_Center());
    EXPECT_TRUE(db.calls().isEmpty());

    g_oLogin->setUser_ID(QStringLiteral("USER1"));
    // Now the call is made, but no answer is scripted and there is no row to read. This counts as
    // no messages and raises no box.
    EXPECT_FALSE(Check_Message_Center());
    EXPECT_EQ(db.calls().size(), 1);
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(MessagesTest, MessageCenterInformationPlaysTheMessageSound)
{
    g_oLogin->setUser_ID(QStringLiteral("USER1"));
    // The text from the server reaches Show_Message with the information icon, and its beginning
    // selects the special sound.
    db.queue(Response::status(1, QStringLiteral("You have messages.")));
    Check_Message_Center();
    EXPECT_EQ(sounds.played, QStringList{QStringLiteral("/opt/wms\\Wav\\YouHaveMsg.wav")});
}

// ---- Translate ---------------------------------------------------------------------

// A main window holding the two dictionary lists; `filler` unrelated entries come
// first so that long dictionaries are covered as well as short ones.
class TranslateTest : public MessagesTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, as it prepares the globals that are changed for translation
        // further down.
        MessagesTest::SetUp();
        // Both lists get the window as parent and are deleted with it, so the fixture keeps plain
        // pointers.
        orgNames = new controls::ListBox(&window);
        // The lists are found in the main window by their object names, so these names must match
        // the ones Translate looks for.
        orgNames->setObjectName(QStringLiteral("lstFL_OrgName"));
        udNames = new controls::ListBox(&window);
        udNames->setObjectName(QStringLiteral("lstFL_UdName"));
        for (int i = 0; i < GetParam(); ++i)
            add(QStringLiteral("Filler %1").arg(i), QStringLiteral("Remplissage %1").arg(i));
        // The dictionary writes the access key mark as | where captions use &. "&Save" is looked
        // up as "|Save", and the answer "|Enregistrer" is turned back into "&Enregistrer".
        add(QStringLiteral("|Save"), QStringLiteral("|Enregistrer"));
        add(QStringLiteral("Client"), QStringLiteral("Client FR"));
        // Differs from the entry before it only in case. As the lookup ignores case, this one must
        // never be answered, since the first match wins.
        add(QStringLiteral("client"), QStringLiteral("second entry"));
        // Begins with the text of another entry, to show that whole texts are compared.
        add(QStringLiteral("Client Code"), QStringLiteral("Code client"));
        setMainWindowWidget(&window);
        g_sLanguage = QStringLiteral("FR");
        g_oLogin->setUser_ID(QStringLiteral("USER1"));
    }

    // The original is enclosed in tildes, so a search by prefix can match only a whole text:
    // "~Client~" is not the beginning of "~Client Code~". The translation is stored without them.
    // Both lists must grow together, because an entry's translation is the one at the same index.
    void add(const QString& org, const QString& ud)
    {
        orgNames->AddItem(u'~' + org + u'~');
        udNames->AddItem(ud);
    }

    QWidget window;
    controls::ListBox* orgNames = nullptr;
    controls::ListBox* udNames = nullptr;
};

TEST_P(TranslateTest, FindsWholeTextsIgnoringCase)
{
    const std::pair<QString, QString> cases[] = {
        {"&Save", "&Enregistrer"},       {"Client", "Client FR"},
        {"CLIENT", "Client FR"},         {"client code", "Code client"},
        {"Filler 0", GetParam() > 0 ? "Remplissage 0" : "Filler 0"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Translate(text), expected) << text.toStdString();
    // Without fillers "Filler 0" is the one text not found, so it is reported once. With 200
    // fillers each text has an entry and nothing is reported.
    EXPECT_EQ(db.count(QStringLiteral("update_missing_label")), GetParam() > 0 ? 0 : 1);
}

TEST_P(TranslateTest, ReportsAMissingTextEachTime)
{
    EXPECT_EQ(Translate(QStringLiteral("&Cli")), QStringLiteral("&Cli"));
    EXPECT_EQ(Translate(QStringLiteral("&Cli")), QStringLiteral("&Cli"));
    // The caption is reported as it was passed in, with its & and not the | of the dictionary. The
    // same text asked for twice gives two calls, so no list of texts already reported is kept.
    EXPECT_EQ(db.texts(), (QStringList{QStringLiteral("update_missing_label  N'FR',  N'&Cli'"),
                                       QStringLiteral("update_missing_label  N'FR',  N'&Cli'")}));
    EXPECT_TRUE(db.calls()[0].command);
}

TEST_P(TranslateTest, ListsOutOfStepCountAsMissing)
{
    // Removes the last translation, which belongs to "Client Code". The original is still found,
    // but its index now lies past the end of the other list, so the text comes back unchanged and
    // is reported.
    udNames->RemoveItem(udNames->ListCount() - 1);
    EXPECT_EQ(Translate(QStringLiteral("Client Code")), QStringLiteral("Client Code"));
    EXPECT_EQ(db.count(QStringLiteral("update_missing_label")), 1);
}

TEST_P(TranslateTest, SeesChangesToTheDictionary)
{
    EXPECT_EQ(Translate(QStringLiteral("Client")), QStringLiteral("Client FR"));
    // The same list objects are emptied and refilled after a first lookup. Anything remembered
    // from that lookup must be dropped, or the old translation would come back.
    orgNames->Clear();
    udNames->Clear();
    add(QStringLiteral("Client"), QStringLiteral("Kunde"));
    EXPECT_EQ(Translate(QStringLiteral("Client")), QStringLiteral("Kunde"));
}

TEST_P(TranslateTest, BaseLanguageAndBlankTextsAreNotLookedUp)
{
    // A blank text is returned with its blanks intact, even though the language is FR here.
    EXPECT_EQ(Translate(QStringLiteral("   ")), QStringLiteral("   "));
    g_sLanguage = QStringLiteral("TORVEKA");
    EXPECT_EQ(Translate(QStringLiteral("Client")), QStringLiteral("Client"));
    EXPECT_EQ(Translate(QStringLiteral("Nowhere")), QStringLiteral("Nowhere"));
    // An empty language behaves like the base language: "Client" has an entry but is not looked
    // up, and nothing is reported.
    g_sLanguage.clear();
    EXPECT_EQ(Translate(QStringLiteral("Client")), QStringLiteral("Client"));
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_P(TranslateTest, SupportUsersLookUpTheBaseLanguage)
{
    g_sLanguage = QStringLiteral("TORVEKA");
    // The same base language as in the test before, but with this user the lookup takes place. A
    // text without an entry is reported under the base language.
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    EXPECT_EQ(Translate(QStringLiteral("Client")), QStringLiteral("Client FR"));
    EXPECT_EQ(Translate(QStringLiteral("Nowhere")), QStringLiteral("Nowhere"));
    EXPECT_EQ(db.texts(), QStringList{QStringLiteral("update_missing_label  N'TORVEKA',  N'Nowhere'")});
}

TEST_P(TranslateTest, ShowMessageTranslatesTheMessageOnly)
{
    // Message and detail have the same text, so the box shows which of the two went through the
    // dictionary.
    Show_Message(QStringLiteral("Client"), QStringLiteral("Client"), platform::vbInformation);
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("Client FR") + kBullet + "Client");
}

// The tests run once with the four fixed entries alone and once with 200 others in front of them.
INSTANTIATE_TEST_SUITE_P(Dictionaries, TranslateTest, ::testing::Values(0, 200));

TEST_F(MessagesTest, TranslateWithoutAMainWindowReturnsTheText)
{
    // The language asks for a translation, but there is no window to hold the lists. The text is
    // returned and is not reported as missing.
    g_sLanguage = QStringLiteral("FR");
    EXPECT_EQ(Translate(QStringLiteral("Client")), QStringLiteral("Client"));
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_F(MessagesTest, ListFindPrefixAnswersTheFirstItemInListOrder)
{
    controls::ListBox list;
    EXPECT_EQ(List_Find_Prefix(&list, QStringLiteral("a")), -1);
    for (const char* item : {"beta", "Alpha", "alpha two", "ALPHA"})
        list.AddItem(QString::fromLatin1(item));
    // "ALPHA" at index 3 would be an exact match in that case, but "Alpha" at index 1 comes first
    // and case is ignored.
    EXPECT_EQ(List_Find_Prefix(&list, QStringLiteral("alpha")), 1);
    // The longer prefix passes over "Alpha" and reaches "alpha two" at index 2.
    EXPECT_EQ(List_Find_Prefix(&list, QStringLiteral("ALPHA T")), 2);
    EXPECT_EQ(List_Find_Prefix(&list, QStringLiteral("gamma")), -1);
    // A null list is answered like an empty one.
    EXPECT_EQ(List_Find_Prefix(nullptr, QStringLiteral("a")), -1);
}

// ---- Log_Error ---------------------------------------------------------------------

TEST_F(MessagesTest, LogErrorWritesTheBlockAndAsks)
{
    // The clock is fixed so the whole block can be compared. 15:45:12 is written on the
    // twelve-hour clock as 03:45:12pm.
    platform::setTestNow(QDateTime(QDate(2014, 6, 1), QTime(15, 45, 12)));
    const int result = Log_Error(QStringLiteral("frmMain.Load_UD_MenuName"), QStringLiteral("get_field_label"),
                                 13, QStringLiteral("Type mismatch"), QStringLiteral("WMS"), QStringLiteral("0"));
    EXPECT_EQ(result, 0);
    // The file ends its lines with a carriage return and a line feed, the box uses the carriage
    // return alone. The labels and their spacing differ too, so the two texts are checked
    // separately.
    EXPECT_EQ(QString::fromLocal8Bit(logBytes()),
              QStringLiteral("01 Jun 2014 03:45:12pm\r\n"
                             "frmMain.Load_UD_MenuName\r\n"
                             "get_field_label\r\n"
                             "Err.Number      = 13\r\n"
                             "Err.Description = Type mismatch\r\n"
                             "Err.Source      = WMS\r\n"
                             "Err.LastDLLError = 0\r\n"
                             "(Release 1.0.Test Build 7)\r\n"
                             "\r\n"
                             "\r\n"));
    ASSERT_EQ(ui().messages().size(), 1);
    const auto& box = ui().messages()[0];
    EXPECT_EQ(box.prompt, QStringLiteral("01 Jun 2014 03:45:12pm\r"
                                         "Called From      = frmMain.Load_UD_MenuName\r"
                                         "Command          = get_field_label\r"
                                         "Err.Number       = 13\r"
                                         "Err.Description  = Type mismatch\r"
                                         "Err.Source       = WMS\r"
                                         "Err.LastDLLError = 0\r"
                                         "(Release 1.0.Test Build 7)\r"
                                         "\r"
                                         "Do you want to abort from the ZEV system?"));
    // The second button is the default, so pressing Enter answers No and keeps the program
    // running.
    EXPECT_EQ(box.style, platform::vbYesNo | platform::vbDefaultButton2 | platform::vbCritical);
    EXPECT_EQ(box.title, QStringLiteral("Runtime Error Encountered"));
    // Without the answer Yes there is neither an exit nor a logout call.
    EXPECT_FALSE(ui().exitCode().has_value());
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_F(MessagesTest, TwoErrorsAppendToTheFirstFileEvenWhenTheFolderChanges)
{
    // The line break inside the first argument makes this block 11 lines long instead of 10.
    Log_Error(QStringLiteral("a\r\nb"), QString(), 1, QStringLiteral("one"));
    QTemporaryDir other;
    // The log folder changes after the first block was written. The second block must still go to
    // the first file, and the new folder must stay empty.
    platform::setLogFolder(other.path());
    Log_Error(QStringLiteral("c"), QString(), 2, QStringLiteral("two"));

    const QStringList lines = QString::fromLocal8Bit(logBytes()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 22); // two blocks, one of them a line longer, and the final break
    EXPECT_EQ(lines[1], QStringLiteral("a"));
    EXPECT_EQ(lines[2], QStringLiteral("b"));
    EXPECT_EQ(lines[12], QStringLiteral("c"));
    EXPECT_EQ(lines[15], QStringLiteral("Err.Description = two"));
    EXPECT_TRUE(logBytes(other.path()).isEmpty());
}

TEST_F(MessagesTest, LogErrorInAFolderThatCannotBeMadeStillAsks)
{
    // A plain file stands where the log path needs a folder, so creating the folder below it must
    // fail.
    QFile blocker(temp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::setLogFolder(temp.filePath(QStringLiteral("file/gone")));
    // The result 1 tells that the log could not be written; the other tests get 0. The question is
    // asked in either case.
    EXPECT_EQ(Log_Error(QStringLiteral("x"), QString(), 1, QStringLiteral("d")), 1);
    EXPECT_EQ(ui().messages().size(), 1);
}

TEST_F(MessagesTest, LogErrorNeverShowsAPassword)
{
    // The second argument of this call is the password. It must be replaced by **** in the log and
    // in the box, while the arguments around it stay readable.
    const QString call = QStringLiteral("login_checks  N'ADMIN',  N'0123456789ABCDEF',  N'ZEV'");
    Log_Error(QStringLiteral("LoginClass.Valid_User"), call, 3146, QStringLiteral("ODBC--call failed."));
    const QString log = QString::fromLocal8Bit(logBytes());
    EXPECT_FALSE(log.contains(QStringLiteral("0123456789ABCDEF")));
    EXPECT_TRUE(log.contains(QStringLiteral("login_checks  N'ADMIN',  ****,  N'ZEV'")));
    EXPECT_FALSE(ui().messages()[0].prompt.contains(QStringLiteral("0123456789ABCDEF")));
}

TEST_F(MessagesTest, UnicodeLogHasOneByteOrderMark)
{
    // This value makes the log UTF-16 with the low byte first, which the bytes FF FE at the start
    // of the file show.
    g_nExportFileFormat[0] = -1;
    Log_Error(QStringLiteral("Überall"), QString(), 1, QStringLiteral("d"));
    Log_Error(QStringLiteral("again"), QString(), 2, QStringLiteral("d"));
    const QByteArray bytes = logBytes();
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xff\xfe", 2));
    // By default the decoder would swallow the byte order mark. With this flag it stays in the
    // text as U+FEFF, so a second one written by the second block would be counted.
    QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    EXPECT_EQ(text.count(QChar(0xFEFF)), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nÜberall\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nagain\r\n")));
}

TEST_F(MessagesTest, AnsweringYesLogsOutAndEnds)
{
    g_oLogin->setUser_ID(QStringLiteral("USER1"));
    QWidget window;
    window.show();
    setMainWindowWidget(&window);
    // Answers the abort question of Log_Error with Yes, which leads on to the logout.
    ui().queueAnswer(platform::vbYes);

    // The end of the program is only recorded by the scripted UI, so the call returns and its
    // result can still be checked.
    EXPECT_EQ(Log_Error(QStringLiteral("x"), QString(), 1, QStringLiteral("d")), 0);

    // The logout names the user who was signed on, so the call text has to be built before the
    // user is cleared.
    EXPECT_EQ(db.texts(), QStringList{QStringLiteral("exec system_logout  N'USER1',  N'ZEV'")});
    EXPECT_TRUE(db.calls()[0].command);
    EXPECT_TRUE(g_oLogin->User_ID().isEmpty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ui().exitCode(), 0);
}

TEST_F(MessagesTest, LogoutEndsEvenWhenTheServerCallFails)
{
    g_oLogin->setUser_ID(QStringLiteral("USER1"));
    // The failed logout call shows its box but must not stop what follows: the user is cleared and
    // the program ends with code 0, so nobody is kept in the program by a lost server.
    db.queue(Response::callFailed());
    System_Logout();
    EXPECT_EQ(ui().messages().size(), 1); // the plain box of the failed command
    EXPECT_TRUE(g_oLogin->User_ID().isEmpty());
    EXPECT_EQ(ui().exitCode(), 0);
}

TEST_F(MessagesTest, DebugLogCallText)
{
    Write_Debug_Log(QStringLiteral("a"), QStringLiteral("b"));
    // Both texts are sent to the server's application log under the type DEBUG, with -1 as the
    // number between them.
    EXPECT_EQ(db.texts(), QStringList{QStringLiteral("ins_application_log  N'DEBUG', -1,  N'a',  N'b'")});
}

} // namespace
