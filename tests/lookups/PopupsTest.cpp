// The message window, the date pop-up (through Popup_Date) and the single-value input.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Label.h"
#include "controls/MonthView.h"
#include "controls/TextBox.h"
#include "framework/DialogDrivers.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/VbRuntime.h"
#include "lookups/frmLocationHelp.h"
#include "lookups/frmMessage.h"
#include "lookups/frmPopupDate2.h"
#include "lookups/frmSingleInput.h"
#include "platform/Clock.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using lookups::frmMessage;
using lookups::frmPopupDate2;
using lookups::frmSingleInput;

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

// Qt destroys an object released with deleteLater only when its deferred delete event is handled.
// No event loop runs between the steps of a test, so the events are sent by hand, for all objects,
// before a QPointer is checked.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Uses the program's current date format, so the expected texts follow g_sDateFormat and are not
// tied to one layout.
QString shortDate(const QDate& date)
{
    return vb::Format(date, g_sDateFormat);
}

class PopupsTest : public ::testing::Test {
protected:
    // The forms must be registered before a test creates one by name. The title ends up in the
    // message window's caption, and the fixed clock makes today 15 June 2024 for the date pop-up.
    void SetUp() override
    {
        lookups::registerLocationAndPopups();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        platform::setTestNow(QDateTime(QDate(2024, 6, 15), QTime(9, 30)));
    }
    // Runs before the fixture's members are destroyed, so windows still waiting for deletion go
    // while db exists and do not reach the next test.
    void TearDown() override { flushDeletes(); }

    // Lives for one test and records the calls made to the database, which the single-value input
    // test counts.
    testsupport::RecordingDatabase db;
};

// What the message window looked like while it was up.
struct MessageSeen {
    // Plain copies, because the window itself is destroyed before the tests compare anything.
    QString caption;
    QString label;
    bool wraps = false;
    bool timerRunning = false;
    int interval = 0;
    double width = 0, height = 0, labelWidth = 0, labelHeight = 0, okLeft = 0, okTop = 0;
};

// Shows a notice; the window is closed by its timer's tick (or OK) from inside the
// modal show. Answers what it showed and whether it was gone afterwards.
MessageSeen showNotice(const QString& text, bool byTimer, bool* gone)
{
    MessageSeen seen;
    // Becomes null by itself when the window is destroyed, which is how the caller learns that it
    // was unloaded.
    QPointer<QWidget> window;
    // Must be queued before the show, which runs it from inside the modal call. Capturing locals
    // by reference is fine because the show returns before this function does.
    ui().queueModal([&](QWidget* w) {
        // The cast is unchecked, so the next modal window to open has to be the message window.
        auto* m = static_cast<frmMessage*>(w);
        window = w;
        seen.caption = m->Caption();
        seen.label = m->lblMessage()->Caption();
        seen.wraps = m->lblMessage()->WordWrap();
        seen.timerRunning = m->Timer1()->isActive();
        seen.interval = m->Timer1()->interval();
        seen.width = m->Width();
        seen.height = m->Height();
        seen.labelWidth = m->lblMessage()->Width();
        seen.labelHeight = m->lblMessage()->Height();
        seen.okLeft = m->cmdOK()->Left();
        seen.okTop = m->cmdOK()->Top();
        // The tick is called directly, so the test does not wait for the interval to pass. The
        // other branch presses OK.
        if (byTimer)
            m->Timer1_Timer();
        else
            m->cmdOK()->setValue(true);
        return 0;
    });
    // The second argument is not expected to show anywhere: the caption checked in the first test
    // comes from the program's title.
    Show_Message_Window(text, QStringLiteral("ignored"), 1, 2);
    flushDeletes();
    *gone = window.isNull();
    return seen;
}

} // namespace

TEST_F(PopupsTest, MessageWindowShowsTheTextAndClosesItselfByItsTimer)
{
    g_sProfileName = QStringLiteral("ACME-PROD");
    bool gone = false;
    // Has to be set before the window opens, since the interval is read while it is up. The 3000
    // expected below is the unscaled time.
    platform::setPauseScale(1); // the product's own time, restored below
    const MessageSeen seen = showNotice(QStringLiteral("Connecting to ACME-PROD"), true, &gone);
    platform::setPauseScale(0);

    // The text is also left in the global, which still holds it after the window has gone.
    EXPECT_EQ(g_sMessageText, QStringLiteral("Connecting to ACME-PROD"));
    EXPECT_EQ(seen.label, QStringLiteral("Connecting to ACME-PROD"));
    EXPECT_EQ(seen.caption, QStringLiteral("TORVEKA Warehouse Management System"));
    EXPECT_TRUE(seen.wraps);
    EXPECT_TRUE(seen.timerRunning);
    EXPECT_EQ(seen.interval, 3000);
    EXPECT_TRUE(gone) << "the timer's tick unloads the shared instance";
    EXPECT_EQ(ui().modalWindows().size(), 1);

    // The next notice gets a fresh window, closed by OK this time.
    g_sProfileName = QStringLiteral("  ");
    // The profile name is now only spaces and counts as none, so the caption falls back to the
    // fixed kMakerCaption.
    const MessageSeen second = showNotice(QStringLiteral("Again"), false, &gone);
    EXPECT_EQ(second.label, QStringLiteral("Again"));
    EXPECT_EQ(second.caption, QString::fromLatin1(frmMessage::kMakerCaption));
    EXPECT_TRUE(gone);
}

TEST_F(PopupsTest, MessageWindowGrowsWithALongText)
{
    bool gone = false;
    const MessageSeen shortText = showNotice(QStringLiteral("Short"), true, &gone);
    // 22 characters repeated 12 times make 264, enough to need more than one line.
    const MessageSeen longText = showNotice(QString(QStringLiteral("A rather long notice. ")).repeated(12),
                                            true, &gone);

    EXPECT_GT(longText.labelHeight, shortText.labelHeight) << "the long text wraps onto more lines";
    for (const MessageSeen& s : {shortText, longText}) {
        // Sizes land on whole pixels (15 twips).
        EXPECT_NEAR(s.width, s.labelWidth + 480, 15);
        // The window is 1300 higher than its label and the OK button sits 900 above the bottom
        // edge, so the button's top is the label's height plus 400.
        EXPECT_NEAR(s.height, s.labelHeight + 1300, 15);
        // Centres a button 1275 wide. In a window 4275 wide its left edge would be at 1500.
        EXPECT_NEAR(s.okLeft, (s.width - 1275) / 2, 15);
        EXPECT_NEAR(s.okTop, s.height - 900, 15);
    }
}

TEST_F(PopupsTest, MessageWindowLeftOpenIsUnloadedWhenTheShowReturns)
{
    QPointer<QWidget> window;
    // Neither the timer's tick nor OK is used here, so nothing in the form unloads it.
    // Show_Message_Window has to do that itself once the modal show returns.
    ui().queueModal([&](QWidget* w) {
        window = w;
        return 0; // hidden by the scripted show, as Escape would
    });
    Show_Message_Window(QStringLiteral("Hidden"));
    flushDeletes();
    EXPECT_TRUE(window.isNull());
}

// ---- the date pop-up ----

struct DateRun {
    QDate calendar;       // what the calendar showed when it opened
    QString selectedText; // txtSelected when it opened
    QString status;       // ReturnStatus after the user acted
};

// Opens the date pop-up for `field` and lets `user` act in it.
DateRun runPopupDate(QWidget* field, const std::function<void(frmPopupDate2&)>& user)
{
    DateRun run;
    QPointer<frmPopupDate2> popup;
    // The calendar and text are copied before the user acts and the status after. All of it must
    // happen in here, because the pop-up no longer exists once Popup_Date has returned.
    ui().queueModal([&](QWidget* w) {
        auto* p = static_cast<frmPopupDate2*>(w);
        popup = p;
        run.calendar = p->MonthView1()->Value();
        run.selectedText = p->txtSelected()->Text();
        user(*p);
        run.status = p->ReturnStatus;
        return 0;
    });
    // Blocks until the queued step is done, then leaves the outcome in the field, which the
    // callers check afterwards.
    Popup_Date(QString(), field);
    flushDeletes();
    EXPECT_TRUE(popup.isNull()) << "the driver unloads the pop-up";
    return run;
}

TEST_F(PopupsTest, DatePopupStartsAtTheFieldsDateOrToday)
{
    // Must be the same day as the clock set in SetUp.
    const QDate today(2024, 6, 15);
    const QDate held(2023, 11, 2);
    struct Case {
        QString fieldText;
        QDate expected;
    };
    // Text that cannot be read as a date is treated like an empty field and starts at today.
    const Case cases[] = {
        {QString(), today},
        {shortDate(held), held},
        {QStringLiteral("not a date"), today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldText.toStdString());
        controls::TextBox field;
        field.setText(c.fieldText);
        // Setting the button's value to true presses it, as in the original controls, so the click
        // handler runs.
        const DateRun run = runPopupDate(&field, [](frmPopupDate2& p) { p.cmdSelect()->setValue(true); });
        EXPECT_EQ(run.calendar, c.expected);
        EXPECT_EQ(run.selectedText, shortDate(c.expected));
        EXPECT_EQ(run.status, QStringLiteral("SELECT"));
        // Select without a click gives the starting date back.
        EXPECT_EQ(field.Text(), shortDate(c.expected));
    }
}

TEST_F(PopupsTest, DatePopupDayClickChoosesAndCloses)
{
    controls::TextBox field;
    const QDate day(2024, 7, 4);
    // Taken inside the callback, since txtSelected goes away with the pop-up.
    QString selectedAfterClick;
    const DateRun run = runPopupDate(&field, [&](frmPopupDate2& p) {
        // Sends the calendar's own signal in place of a mouse click. No press of Select follows,
        // so the day click alone must set the status to SELECT.
        emit p.MonthView1()->DateClick(day);
        selectedAfterClick = p.txtSelected()->Text();
        EXPECT_FALSE(p.isVisible()) << "a click on a day closes the pop-up";
    });
    EXPECT_EQ(run.status, QStringLiteral("SELECT"));
    EXPECT_EQ(selectedAfterClick, shortDate(day));
    EXPECT_EQ(field.Text(), shortDate(day));

    // A combo box field shows the chosen date as its only item.
    controls::ComboBox combo(nullptr, 2);
    combo.AddItem(QStringLiteral("old"));
    runPopupDate(&combo, [&](frmPopupDate2& p) { emit p.MonthView1()->DateClick(day); });
    // The old item was replaced and not added to, so the count stays at 1.
    EXPECT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.Text(), shortDate(day));
}

// Cancel, and closing the pop-up without a choice, keep the date the field held.
TEST_F(PopupsTest, DatePopupCancelKeepsTheFieldsDate)
{
    const QString held = shortDate(QDate(2023, 11, 2));
    struct Case {
        const char* what;
        std::function<void(frmPopupDate2&)> user;
        QString status;
    };
    const Case cases[] = {
        {"Cancel", [](frmPopupDate2& p) { p.cmdAbort()->setValue(true); }, QStringLiteral("CANCEL")},
        {"closed without a choice", [](frmPopupDate2&) {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controls::TextBox field;
        field.setText(held);
        const DateRun run = runPopupDate(&field, [&](frmPopupDate2& p) {
            // Moves the selection and puts another date, 1 January 2025, in the text first. If the
            // driver copied the text without looking at the status, the field would change and the
            // check below would fail.
            emit p.MonthView1()->SelChange();
            p.txtSelected()->setText(shortDate(QDate(2025, 1, 1)));
            c.user(p);
        });
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(field.Text(), held);

        controls::ComboBox combo(nullptr, 2);
        combo.AddItem(held);
        // Selects the held date so that the combo shows it before the pop-up opens.
        combo.setListIndex(0);
        runPopupDate(&combo, c.user);
        EXPECT_EQ(combo.ListCount(), 1);
        EXPECT_EQ(combo.Text(), held);
    }
}

// ---- the single-value input ----

TEST_F(PopupsTest, SingleInputAnswersExactlyWhatWasTyped)
{
    struct Case {
        const char* what;
        bool byEnter;
    };
    for (const Case& c : {Case{"OK", false}, Case{"Enter", true}}) {
        SCOPED_TRACE(c.what);
        // This form is created and shown by the test itself, with no driver function around it. It
        // therefore stays alive after ShowModal, which allows the reads below and calls for the
        // Unload at the end.
        auto* input = forms::create<frmSingleInput>(QStringLiteral("frmSingleInput"));
        ASSERT_NE(input, nullptr);
        // Set before the show, because the log entry written on opening takes the caption as its
        // text.
        input->setCaption(QStringLiteral("Year to copy from"));
        bool hidden = false;
        ui().queueModal([&](QWidget*) {
            // One space before and two after the year must come back untouched, which shows that
            // the form does not trim.
            input->txtValue()->setText(QStringLiteral(" 2023  "));
            if (c.byEnter) {
                // 13 is the carriage return character that the Enter key sends.
                int key = 13;
                emit input->txtValue()->KeyPress(key);
            } else {
                input->cmdOK()->setValue(true);
            }
            // Read while the callback is still running, so it shows that the form hid itself and
            // was not merely closed by the scripted show ending.
            hidden = !input->isVisible();
            return 0;
        });
        // Drops the calls recorded so far, including those of the previous round, so that the
        // count of 1 covers this showing alone.
        db.clearCalls();
        input->ShowModal();
        EXPECT_TRUE(hidden);
        EXPECT_EQ(input->txtValue()->Text(), QStringLiteral(" 2023  "));
        EXPECT_EQ(input->Caption(), QStringLiteral("Year to copy from"));
        // The opening is logged with the prompt as the caption.
        ASSERT_EQ(db.count("user_login_history_update"), 1);
        EXPECT_TRUE(db.textsTo("user_login_history_update").first().contains("N'Year to copy from'"));
        // Each round releases its own form before the next one is created.
        input->Unload();
        flushDeletes();
    }
}
