// The enhancement history screen over the recording database: its tabs, the enhancement
// save and its answer, the notes sent in pieces, the system update and the customisation
// job's call texts.

#include "admin/enhancements/frmEnhancement.h"
#include "controls/DTPicker.h"
#include "controls/Keys.h"
#include "controls/Tag.h"
#include "framework/MainWindowRef.h"
#include "platform/TextCuts.h"
#include "tests/support/MdiMainWindow.h"
#include "tests/admin/ScreenFixture.h"

#include <QMainWindow>
#include <QMdiArea>

namespace {

using namespace admintest;

// The screen runs over a recording database: a test registers or queues answers, opens the screen,
// fills its controls by name, calls the handlers directly and then compares the procedure texts
// the database was sent. The screen pointer stays null until open() has run, so select() and
// control() are of use only after it.
class EnhancementScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        // Standing answer to the list call, newest reference first. Two rows make the list grid
        // three rows high, since the heading row counts too.
        db.on(QStringLiteral("enhancement_history_get"),
              Response::rows({"enhance_ref", "enhance_date", "enhance_summary"},
                             {{"ENH000002", "2026-12-01", "Second"}, {"ENH000001", "2026-11-01", "First"}}));
        // The first name, about_system, lands on grid row 1 and is the procedure the notes test
        // saves against without choosing a row itself.
        db.on(QStringLiteral("stored_procedure_get"), Response::rows({"Name"}, {{"about_system"}, {"get_uom"}}));
    }

    // Standing answers that shape the opening, such as the configuration for the customisation
    // tab, have to be registered before this is called. The events are flushed so that posted work
    // is done before the first check.
    void open()
    {
        screen = new frmEnhancement;
        screen->Show();
        screen->activate();
        flushEvents();
    }
    // The key is looked up in the strip's own collection, and the click handler is called after
    // the selection because it has to act on the newly chosen tab.
    void select(const char* key)
    {
        auto* tabs = child<controls::TabStrip>(screen, "tabOption");
        tabs->setSelectedItem(tabs->Tabs().Item(QLatin1String(key)));
        screen->tabOption_Click();
    }
    template <class T>
    T* control(const char* name, int index = -1) const
    {
        return child<T>(screen, name, index);
    }

    frmEnhancement* screen = nullptr;
};

TEST_F(EnhancementScreenTest, TabsAndTheEnhancementSave)
{
    open();
    auto* tabs = control<controls::TabStrip>("tabOption");
    ASSERT_EQ(tabs->Tabs().Count(), 5) << "no customisation tab for ADMIN";
    // The collection counts from 1, so item 5 of 5 is the last tab.
    EXPECT_EQ(tabs->Tabs().Item(5)->Key(), QStringLiteral("SYS_UPDATE"));
    EXPECT_EQ(control<controls::FlexGrid>("Grid")->Rows(), 3);

    select("DETAIL");
    // The three values each show one rule of the call text: an empty reference goes as NULL, the
    // apostrophe is doubled, and the date becomes a {d'...'} literal.
    control<controls::TextBox>("txtEnhanceRef")->setText(QString());
    control<controls::TextBox>("txtEnhanceSummary")->setText(QStringLiteral("Lot's report"));
    control<controls::DTPicker>("dtpDate")->setValue(QDate(2026, 12, 15));
    // A refusal: its messages with the error icon, the detail as typed.
    db.clearCalls();
    // A negative sqlstatus is the refusal. The answer still carries ENH9, so that the check on the
    // reference box can show that a refused reference is not copied into it.
    db.queue(Response::rows({"sqlstatus", "sqlmsg", "sqlmsg2", "enhance_ref"},
                            {{-1, "Enhancement ENH9 does not exist.", "", "ENH9"}}));
    screen->cmdSave();
    const QStringList sent = db.textsTo(QStringLiteral("enhancement_history_update"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(
        QStringLiteral("enhancement_history_update N'ADMIN', NULL,  {d'2026-12-15'},  N'Lot''s report', ")))
        << sent.first().toStdString();
    EXPECT_TRUE(sent.first().endsWith(QStringLiteral(",  N'ENHANCEMENT'"))) << sent.first().toStdString();
    ASSERT_EQ(ui().messages().size(), 1);
    // The mask 0x70 keeps only the icon bits of the message style, so the buttons chosen for the
    // box do not matter here.
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
    EXPECT_TRUE(control<controls::TextBox>("txtEnhanceRef")->Text().isEmpty());

    // Taken: the server's reference, the list loaded again, no message.
    ui().clear();
    // Both the messages and the calls are emptied, or the refusal's leftovers would be counted
    // against this second save.
    db.clearCalls();
    db.queue(Response::rows({"sqlstatus", "sqlmsg", "sqlmsg2", "enhance_ref"},
                            {{0, "Enhancement ENH000003 added.", "", "ENH000003"}}));
    screen->cmdSave();
    EXPECT_EQ(control<controls::TextBox>("txtEnhanceRef")->Text(), QStringLiteral("ENH000003"));
    EXPECT_TRUE(ui().messages().isEmpty());
    // The reload goes without a reference, which leaves just the name and a trailing space, and
    // that asks for the whole list.
    EXPECT_EQ(db.textsTo(QStringLiteral("enhancement_history_get")), QStringList{"enhancement_history_get "});
}

// The note goes in pieces of 2000 characters; an empty one only after "Delete detail?";
// one of 34,000 characters or more not at all.
TEST_F(EnhancementScreenTest, NotesAreSentInPieces)
{
    open();
    select("FUNCTION");
    EXPECT_EQ(db.textsTo(QStringLiteral("stored_procedure_get")).last(), QStringLiteral("stored_procedure_get N'FN',  N'A'"));
    select("PROCEDURE");
    auto* notes = control<controls::TextBox>("txtProcedure");
    auto* list = control<controls::FlexGrid>("grdProcedure");
    ASSERT_EQ(list->Rows(), 3);
    EXPECT_EQ(list->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(list->TextMatrix(2, 1), QStringLiteral("get_uom"));
    // A note whose length is an exact multiple of 2000 gets a closing NULL piece: 4500 goes as
    // 2000, 2000 and 500, but 4000 as 2000, 2000 and NULL. An empty note that is confirmed goes as
    // the NULL piece alone.
    const struct {
        int length;
        int answer; // to "Delete detail?"; 0: not asked
        QList<int> pieces; // the lengths sent; -1: NULL
    } cases[] = {
        {4500, 0, {2000, 2000, 500}},
        {4000, 0, {2000, 2000, -1}},
        {0, platform::vbNo, {}},
        {0, platform::vbYes, {-1}},
        {34000, 0, {}},
    };
    for (const auto& c : cases) {
        // Two cases share the length 0, so a failure there is told apart by the number of pieces
        // sent.
        SCOPED_TRACE(c.length);
        notes->setText(QString(c.length, u'x'));
        db.clearCalls();
        ui().clear();
        // An answer is queued only where the question is expected, so that none is left over for a
        // later case.
        if (c.answer)
            ui().queueAnswer(c.answer);
        screen->cmdSave();
        const QStringList sent = db.textsTo(QStringLiteral("procedure_detail_update"));
        // This has to stop the test on a mismatch, because the loop below uses the same index for
        // both lists.
        ASSERT_EQ(sent.size(), c.pieces.size());
        for (int n = 0; n < sent.size(); ++n) {
            // The pieces are numbered from 1. The head ends in one space and a text argument
            // brings a second of its own, while NULL follows the single space directly.
            const QString head = QStringLiteral("procedure_detail_update N'ADMIN',  N'about_system', %1, ").arg(n + 1);
            EXPECT_TRUE(sent[n].startsWith(head)) << sent[n].left(80).toStdString();
            EXPECT_EQ(sent[n].mid(head.size()),
                      c.pieces[n] < 0 ? QStringLiteral("NULL") : QStringLiteral(" N'%1'").arg(QString(c.pieces[n], u'x')));
        }
        // A note at the limit is refused as a whole: one message and no call, not even for the
        // first pieces.
        if (c.length >= frmEnhancement::kNoteLimit)
            EXPECT_EQ(ui().messages().size(), 1);
    }
    // An edited note is not replaced when the tab is chosen again.
    notes->setText(QStringLiteral("typed, not saved"));
    select("PROCEDURE");
    EXPECT_EQ(notes->Text(), QStringLiteral("typed, not saved"));
}

// The support user on the customisation database sees the customisation jobs' tab; its
// captions show whole ("Invoice Numbe", "Enhancement Desc" were cut).
TEST_F(EnhancementScreenTest, TheCustomisationJobsCaptionsShowWhole)
{
    // Declared before the screen is opened, so the window is there for it and outlives it; the
    // screen is unloaded at the end, while the window still stands.
    testsupport::MdiMainWindow main;
    signOn(QStringLiteral("TORVEKA1"), QStringLiteral("SUPPORT"), 60);
    // The database name and the configuration answer must both be in place before open(), since
    // the tab is expected as soon as the screen is up.
    g_oLogin->m_databaseName = QStringLiteral("torvekawms");
    db.on(QStringLiteral("get_system_config"), Response::row({"sqlstatus", "cfg_value"}, {0, "TORVEKAWMS"}));
    // Recording starts with an empty list before the screen exists, so that cuts from its first
    // painting are kept and those of earlier tests are not.
    platform::setRecordingTextCuts(true);
    platform::clearTextCuts();
    open();
    ASSERT_TRUE(control<controls::TabStrip>("tabOption")->Tabs().Item(QStringLiteral("CUSTOM")));
    select("CUSTOM");
    // The picture itself is dropped; grab() is called because it makes the whole screen paint, and
    // the captions are measured against their space when they are drawn.
    screen->grab();
    QStringList cuts;
    for (const platform::TextCut& cut : platform::takeTextCuts())
        cuts << cut.line();
    platform::setRecordingTextCuts(false);
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    screen->Unload();
    flushEvents();
}

TEST_F(EnhancementScreenTest, SystemUpdateAndCustomisationJobCalls)
{
    open();
    select("SYS_UPDATE");
    control<controls::TextBox>("txtOrderNo")->setText(QStringLiteral("UPD-9"));
    control<controls::TextBox>("txtVBVersion")->setText(QStringLiteral("6.3"));
    // This box is not an argument of the update, so its text must not turn up in the call.
    // Clearing leaves it filled as well, unlike the order number.
    control<controls::TextBox>("txtUpdated")->setText(QStringLiteral("never sent"));
    db.clearCalls();
    db.queue(Response::status(0, "System update UPD-9 added."));
    screen->cmdSave();
    // The two NULLs stand for the boxes left empty, and the signed-on user closes the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("system_update_history_update")),
              QStringList{"system_update_history_update N'UPD-9',  N'6.3', NULL, NULL,  N'ADMIN'"});
    screen->cmdClear();
    EXPECT_TRUE(control<controls::TextBox>("txtOrderNo")->Text().isEmpty());
    EXPECT_FALSE(control<controls::TextBox>("txtUpdated")->Text().isEmpty());
}

} // namespace

namespace {

// A main window as the screen sees it: the MDI area and the lettered tool-bar buttons.
class MainWithToolBar {
public:
    // Object names are what the look-ups by name go by, so they must match exactly. The window
    // owns the area, the pane and, through the pane, the buttons. It is registered before it is
    // shown.
    MainWithToolBar()
    {
        window_.setObjectName(QStringLiteral("frmMain"));
        auto* area = new QMdiArea(&window_);
        area->setObjectName(QStringLiteral("mdiArea"));
        window_.setCentralWidget(area);
        auto* pane = new QWidget(&window_);
        pane->setObjectName(QStringLiteral("tbrOptions"));
        for (const char* name : {"cmdClear", "cmdGet", "cmdSave", "cmdDelete", "cmdPrint", "cmdPreview"})
            (new controls::CommandButton(pane))->setObjectName(QString::fromLatin1(name));
        window_.resize(1600, 1100);
        setMainWindowWidget(&window_);
        window_.show();
    }
    // The registration is withdrawn first, as window_ is destroyed only after this body and the
    // global pointer would otherwise outlast it.
    ~MainWithToolBar() { setMainWindowWidget(nullptr); }

private:
    QMainWindow window_;
};

using namespace admintest;

// The function keys reach the members whatever the tab declared: F7 gets a typed
// reference on the detail tab, F6 clears the detail from the list.
TEST_F(EnhancementScreenTest, GetAndClearKeysWorkWhateverTheTabsLetters)
{
    MainWithToolBar main;
    open();
    select("DETAIL");
    // The tag NO marks Get as not offered on this tab, and yet F7 below must still fetch the typed
    // reference.
    EXPECT_EQ(controls::tag(mainWindowChild(QStringLiteral("cmdGet"))), "NO") << "Get is not a letter of the tab";
    control<controls::TextBox>("txtEnhanceRef")->setText(QStringLiteral("ENH000001"));
    db.clearCalls();
    db.queue(Response::rows({"enhance_ref", "enhance_summary", "modify_type"}, {{"ENH000001", "First", ""}}));
    int key = controls::vbKeyF7;
    screen->Form_KeyUp(key, 0);
    EXPECT_EQ(db.textsTo(QStringLiteral("enhancement_history_get")),
              QStringList{"enhancement_history_get N'ENH000001'"});
    EXPECT_EQ(control<controls::TextBox>("txtEnhanceSummary")->Text(), "First");

    select("LIST");
    EXPECT_EQ(controls::tag(mainWindowChild(QStringLiteral("cmdClear"))), "NO") << "Clear is not a letter of the tab";
    key = controls::vbKeyF6;
    // The list tab is in front now, but F6 still empties the detail boxes that F7 filled.
    screen->Form_KeyUp(key, 0);
    EXPECT_TRUE(control<controls::TextBox>("txtEnhanceRef")->Text().isEmpty());
    EXPECT_TRUE(control<controls::TextBox>("txtEnhanceSummary")->Text().isEmpty());
    screen->Unload();
    flushEvents();
}

// The customisation job's client box has a look-up of its own: Cancel leaves it empty and
// the contact as it was, a choice fills the contact, and neither touches the session's
// current client.
TEST_F(EnhancementScreenTest, TheCustomisationClientLookUpIsTheScreensOwn)
{
    // A known value in the session's client, so that any write by the look-up would show. It is
    // emptied at the end because it is global and would reach later tests.
    g_sCurrentClient = QStringLiteral("DEMO");
    db.on(QStringLiteral("client_master_field_get"), Response::row({"data_string"}, {"Ali"}));
    open();
    auto* client = control<controls::ComboBox>("cboClient");
    auto* contact = control<controls::TextBox>("txtContactPerson");
    client->setText(QStringLiteral("AC"));
    contact->setText(QStringLiteral("Somebody"));
    // The look-up's outcome is queued before the drop-down is called, as the scripted look-up
    // answers from the queue.
    testsupport::scriptedLookups().queueCancel();
    screen->cboClient_DropDown();
    const testsupport::LookupRequest asked = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(asked.kind(), "CLIENT");
    // The typed AC is handed to the look-up as its second value, counted from 0.
    EXPECT_EQ(asked.value(1), "AC");
    EXPECT_TRUE(client->Text().isEmpty());
    EXPECT_EQ(contact->Text(), "Somebody");
    EXPECT_EQ(g_sCurrentClient, "DEMO");

    // The first column, ACME, goes into the box. The contact becomes Ali, which comes from the
    // database answer and not from the chosen row.
    testsupport::scriptedLookups().queueRow({QStringLiteral("ACME"), QStringLiteral("Acme Corp")});
    screen->cboClient_DropDown();
    EXPECT_EQ(client->Text(), "ACME");
    EXPECT_EQ(contact->Text(), "Ali");
    EXPECT_EQ(g_sCurrentClient, "DEMO");
    g_sCurrentClient.clear();
}

} // namespace
