#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/ToolBar.h"

#include "controls/Keys.h"
#include "framework/ScreenLife.h"
#include "tests/framework/ScreenTestSupport.h"
#include "tests/support/ScriptedUi.h"

#include <QDir>
#include <QKeyEvent>
#include <ostream>

using namespace screentest;
using controls::CommandButton;

namespace {

const char* const kSwitchable[] = {"cmdClear", "cmdDelete", "cmdGet", "cmdPreview", "cmdPrint", "cmdSave"};

QString pictureOf(const CommandButton* b)
{
    return QFileInfo(b->property("torvekaPictureFile").toString()).fileName();
}

class ToolBarTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The pictures beside the program, each "No" variant too.
        QDir(programFolder.path()).mkpath(QStringLiteral("RURidez"));
        for (const char* file : {"Home.gif", "New.gif", "Delete.gif", "Find.gif", "Preview.gif",
                                 "Print.gif", "Save.gif"}) {
            writePicture(programFolder.filePath(QStringLiteral("RURidez/") + QLatin1String(file)), Qt::green);
            writePicture(programFolder.filePath(QStringLiteral("RURidez/No") + QLatin1String(file)), Qt::gray);
        }
        MainWindowTest::SetUp();
    }
};

} // namespace

// Activation declares the screen's buttons and logs its opening; the close logs the
// closing with both times.
TEST_F(ToolBarTest, ActivationDeclaresButtonsAndLogsOpeningAndClosing)
{
    setMainPanelText(2, QStringLiteral("Goods Receipt"));
    TestScreen* screen = openScreen(QStringLiteral("frmReceipt"), QStringLiteral("CDGVPSO"));

    EXPECT_EQ(screen->Caption(), "Goods Receipt");
    EXPECT_EQ(db.textsTo("user_login_history_update"), QStringList{"user_login_history_update  N'JOHN',  N'ZEV',  N'2024-05-06 10:23:23', "
                                      "NULL,  N'Goods Receipt'"});
    EXPECT_EQ(controls::tag(button("cmdBack")), "frmReceipt");
    EXPECT_EQ(mainPanelText(2), "Goods Receipt");
    EXPECT_EQ(mainPanelText(4), "frmReceipt");
    for (const char* name : kSwitchable) {
        EXPECT_EQ(button(name)->Tag(), "") << name;
        EXPECT_EQ(button(name)->BackColor(), controls::vbButtonFace) << name;
    }
    EXPECT_TRUE(button("cmdPostIt")->Enabled());
    EXPECT_FALSE(button("cmdEmail")->Enabled());
    EXPECT_FALSE(button("cmdEmail")->Visible());
    EXPECT_FALSE(button("cmdHelp")->Enabled());

    // Activating the same screen again (focus back after a dialog) logs nothing more.
    screen->activate();
    EXPECT_EQ(db.count("user_login_history_update"), 1);

    db.clearCalls();
    platform::advanceTestClock(5 * 60 * 1000);
    EXPECT_TRUE(screen->Unload());
    EXPECT_EQ(db.textsTo("user_login_history_update"), QStringList{"user_login_history_update  N'JOHN',  N'ZEV',  N'2024-05-06 10:23:23', "
                                      " N'2024-05-06 10:28:28',  N'Goods Receipt'"});
}

struct LetterCase {
    const char* letters;
    const char* offered; // of C D G V P S
    bool email;
    bool help;
    bool notes;
};

// Readable in the test list and in failure messages.
void PrintTo(const LetterCase& c, std::ostream* os) { *os << "letters [" << c.letters << "]"; }

class ToolBarLetters : public ToolBarTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(ToolBarLetters, MarkButtonsAsDeclared)
{
    const LetterCase c = GetParam();
    Set_Tool_Bar(QStringLiteral("frmTest"), QStringLiteral("Test"), QLatin1String(c.letters));
    const char letters[] = {'C', 'D', 'G', 'V', 'P', 'S'};
    const char* pictures[] = {"New.gif", "Delete.gif", "Find.gif", "Preview.gif", "Print.gif", "Save.gif"};
    for (int i = 0; i < 6; ++i) {
        const bool offered = QByteArray(c.offered).contains(letters[i]);
        CommandButton* b = button(kSwitchable[i]);
        EXPECT_TRUE(b->Enabled()) << kSwitchable[i];
        EXPECT_EQ(b->Tag(), offered ? "" : "NO") << kSwitchable[i];
        EXPECT_EQ(b->BackColor(), offered ? controls::vbButtonFace : controls::vbButtonShadow) << kSwitchable[i];
        EXPECT_EQ(pictureOf(b), (offered ? QString() : QStringLiteral("No")) + QLatin1String(pictures[i]))
            << kSwitchable[i];
    }
    EXPECT_EQ(button("cmdEmail")->Enabled(), c.email);
    EXPECT_EQ(button("cmdEmail")->Visible(), c.email);
    EXPECT_EQ(button("cmdHelp")->Enabled(), c.help);
    EXPECT_EQ(button("cmdPostIt")->Enabled(), c.notes);
}

INSTANTIATE_TEST_SUITE_P(, ToolBarLetters,
                         ::testing::Values(LetterCase{"CDGVPSO", "CDGVPS", false, false, true},
                                           LetterCase{"cg", "", false, false, false},
                                           LetterCase{"", "", false, false, false},
                                           LetterCase{"SSxE-H", "S", true, true, false},
                                           LetterCase{"OVG", "GV", false, false, true}));

TEST_F(ToolBarTest, LanguageFolderPicturesAndMissingFileKeepsPicture)
{
    QDir(programFolder.path()).mkpath(QStringLiteral("RURidez/malay"));
    writePicture(programFolder.filePath(QStringLiteral("RURidez/malay/Save.gif")), Qt::blue);
    g_sLanguage = QStringLiteral("MALAY"); // the folder is found whatever its letter case

    Set_Tool_Bar(QStringLiteral("frmTest"), QStringLiteral("Test"), QStringLiteral("CS"));
    EXPECT_EQ(QFileInfo(button("cmdSave")->property("torvekaPictureFile").toString()).dir().dirName(), "malay");
    // New.gif is not in the language folder: Clear keeps the picture it had.
    EXPECT_EQ(QFileInfo(button("cmdClear")->property("torvekaPictureFile").toString()).dir().dirName(), "RURidez");

    // A language text cannot lead out of the picture folder.
    g_sLanguage = QStringLiteral("../RURidez/malay");
    EXPECT_EQ(QFileInfo(framework::toolPictureFolder()).fileName(), "RURidez");
}

TEST_F(ToolBarTest, ButtonsReachTheActiveScreenOnlyWhenDeclared)
{
    TestScreen* screen = openScreen(QStringLiteral("frmTest"), QStringLiteral("GS"));
    const QDateTime before = g_dtLastActivity;

    platform::advanceTestClock(1000);
    button("cmdSave")->setValue(true);
    button("cmdDelete")->setValue(true); // not declared: marked "NO"
    button("cmdGet")->setValue(true);
    EXPECT_EQ(screen->calls, QStringList({"cmdSave", "cmdGet"}));
    EXPECT_NE(g_dtLastActivity, before);
    EXPECT_EQ(g_dtLastActivity, platform::now()); // every click stamps, also the refused one
}

struct KeyCase {
    int key;
    const char* letters;
    const char* called; // empty: nothing
    int answer;
};

// Readable in the test list and in failure messages.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "key " << c.key << " letters [" << c.letters << "]"; }

class FunctionKeys : public ToolBarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FunctionKeys, ReachTheActiveScreensMembers)
{
    const KeyCase c = GetParam();
    TestScreen* screen = openScreen(QStringLiteral("frmTest"), QLatin1String(c.letters));
    EXPECT_EQ(Handle_Function_Key(c.key), c.answer);
    EXPECT_EQ(screen->calls, *c.called ? QStringList{QLatin1String(c.called)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    , FunctionKeys,
    ::testing::Values(KeyCase{controls::vbKeyF6, "C", "cmdClear", 0}, KeyCase{controls::vbKeyF7, "G", "cmdGet", 0},
                      KeyCase{controls::vbKeyF8, "S", "cmdSave", 0}, KeyCase{controls::vbKeyF9, "D", "cmdDelete", 0},
                      KeyCase{controls::vbKeyF10, "P", "cmdPrint", 0},
                      KeyCase{controls::vbKeyF11, "V", "cmdPreview", 0},
                      KeyCase{controls::vbKeyF4, "E", "cmdEmail", 0}, KeyCase{controls::vbKeyF5, "O", "cmdPostIt", 0},
                      KeyCase{controls::vbKeyF1, "H", "cmdHelp", 0},
                      // Undeclared commands stay with their key as with their button.
                      KeyCase{controls::vbKeyF8, "CDGVP", "", 0}, KeyCase{controls::vbKeyF6, "", "", 0},
                      KeyCase{controls::vbKeyF4, "CDGVPS", "", 0}, KeyCase{controls::vbKeyF1, "CDGVPSEO", "", 0},
                      KeyCase{controls::vbKeyF3, "CDGVPSEHO", "", controls::vbKeyF3},
                      KeyCase{controls::vbKeyF2, "CDGVPSEHO", "", 0},
                      KeyCase{controls::vbKeyA, "CDGVPSEHO", "", controls::vbKeyA}));

TEST_F(ToolBarTest, KeysDoNothingForTheMainWindowOrAScreenWithoutTheMember)
{
    // No screen (the menu pane closed too): the main window itself is the active form.
    main->mdiArea()->closeAllSubWindows();
    flushDeletes();
    for (int key : {int(controls::vbKeyF3), int(controls::vbKeyF8), int(controls::vbKeyA)})
        EXPECT_EQ(Handle_Function_Key(key), 0);

    // A window without the tool-bar members.
    auto* plain = new QWidget;
    plain->setObjectName(QStringLiteral("frmPlain"));
    QMdiSubWindow* sub = main->mdiArea()->addSubWindow(plain);
    sub->show();
    main->mdiArea()->setActiveSubWindow(sub);
    Set_Tool_Bar(QStringLiteral("frmPlain"), QStringLiteral("Plain"), QStringLiteral("CDGVPS"));
    ASSERT_EQ(framework::activeForm(), plain);
    EXPECT_EQ(Handle_Function_Key(controls::vbKeyF8), 0);
    EXPECT_FALSE(framework::runToolCommand(QStringLiteral("cmdSave")));
    EXPECT_EQ(db.count("user_login_history_update"), 0);
}

TEST_F(ToolBarTest, KeyReleaseOnAControlRunsTheMemberOnce)
{
    TestScreen* screen = openScreen(QStringLiteral("frmTest"), QStringLiteral("G"));
    QWidget* box = controls::findControl(screen, QStringLiteral("txtClient"));
    QWidget* editor = box->focusProxy() ? box->focusProxy() : box;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &release);
    EXPECT_EQ(screen->calls, QStringList{"cmdGet"});
    // A second key is a key of its own, even from the same place.
    QKeyEvent again(QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &again);
    EXPECT_EQ(screen->calls, QStringList({"cmdGet", "cmdGet"}));
}

// A member that waits on the user: his keys in the box reach the program before the
// function key's release travels on from the box where it was pressed.
class WaitingScreen : public TestScreen {
public:
    void cmdSave() override
    {
        TestScreen::cmdSave();
        QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(controls::findControl(this, QStringLiteral("cmdOK")), &enter);
    }
};

TEST_F(ToolBarTest, AKeyWhoseMemberWaitsOnTheUserRunsItOnce)
{
    auto* screen = new WaitingScreen;
    screen->Show();
    // A button does not take the key: it travels on to the form.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(controls::findControl(screen, QStringLiteral("cmdDelete")), &release);
    EXPECT_EQ(screen->calls, QStringList{"cmdSave"});
}

TEST_F(ToolBarTest, F2OpensTheFocusedComboBoxList)
{
    TestScreen* screen = openScreen();
    auto* combo = controls::ctl<controls::ComboBox>(screen, QStringLiteral("cboUOM"));
    combo->AddItem(QStringLiteral("EA"));
    combo->AddItem(QStringLiteral("BOX"));
    combo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget() ? controls::controlOf(QApplication::focusWidget()) : nullptr, combo);
    EXPECT_EQ(Handle_Function_Key(controls::vbKeyF2), 0);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
}

TEST_F(ToolBarTest, HomeClosesEveryScreenButTheMenuPaneAndF12PressesIt)
{
    // Home with an empty Tag closes nothing but stamps the time.
    TestScreen* first = new TestScreen(QStringLiteral("frmFirst"));
    controls::setTag(button("cmdBack"), QString());
    platform::advanceTestClock(1000);
    button("cmdBack")->setValue(true);
    EXPECT_EQ(g_dtLastActivity, platform::now());

    first->Show();
    openScreen(QStringLiteral("frmSecond"));
    QWidget* pane = main->menuPane();
    ASSERT_EQ(framework::loadedForms().size(), 4); // frmMain, two screens, the pane
    db.clearCalls();

    // While Home is disabled F12 does nothing.
    button("cmdBack")->setEnabled(false);
    EXPECT_EQ(Handle_Function_Key(controls::vbKeyF12), 0);
    EXPECT_EQ(framework::loadedForms().size(), 4);

    button("cmdBack")->setEnabled(true);
    EXPECT_EQ(Handle_Function_Key(controls::vbKeyF12), 0);
    flushDeletes();
    const QList<QWidget*> left = framework::loadedForms();
    EXPECT_EQ(left, (QList<QWidget*>{main.get(), pane}));
    EXPECT_EQ(db.count("user_login_history_update"), 2); // each screen logged its closing
}
