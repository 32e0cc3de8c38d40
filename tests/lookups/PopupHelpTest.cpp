// The look-up window through Popup_Help and the scripted UI services: the single-row
// return, Select, Cancel, the title bar's close box, the country rule, rows that cannot
// be chosen, the long-list hint, the layout rules and the paging strip; then one pick
// per family against the demo installation.

#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/Lookup.h"
#include "framework/LoginClass.h"
#include "lookups/frmPopupHelp.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QCloseEvent>
#include <QPointer>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::RecordingDatabase;
using testsupport::Response;

// Compared with the whole prompt, so a change of wording in the window has to be made here too.
const QString kNoMatch = QStringLiteral("No Record matching search criteria is found.");

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

// Looks a control up by type and object name. findChild gives null when either does not match, so
// the names in the tests must be exactly those of the window's controls.
template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Presses a button by its object name through its value, with no mouse event involved.
void press(frmPopupHelp& window, const char* button)
{
    child<controls::CommandButton>(&window, button)->setValue(true);
}

// Sets the row before emitting, as the signal does not say which row was clicked. Tests that only
// move the highlight call setRow alone.
void clickRow(frmPopupHelp& window, int row)
{
    window.Grid()->setRow(row);
    emit window.Grid()->Click();
}

// The next look-up window goes to `handler`.
void onWindow(std::function<void(frmPopupHelp&)> handler)
{
    // The handler is moved into the queue and runs later, inside Popup_Help. Variables it captures
    // by reference must therefore live until the lookup call has returned.
    ui().queueModal([handler = std::move(handler)](QWidget* w) {
        auto* window = qobject_cast<frmPopupHelp*>(w);
        EXPECT_NE(window, nullptr);
        // EXPECT_NE does not stop the function, so a window of another type has to be kept from
        // the handler here.
        if (window)
            handler(*window);
        // The same value is returned after Select and after Cancel, so it does not decide the
        // outcome; the window's ReturnStatus does.
        return 0;
    });
}

// Holds all that one Popup_Help call gives back. The texts start with recognisable caller values,
// so a test can see whether a cancelled lookup left them alone.
struct Answer {
    bool chosen = false;
    QStringList result = framework::newResultList();
    QString client = QStringLiteral("caller client");
    QString second = QStringLiteral("caller second");
    QString first = QStringLiteral("caller first");
};

Answer lookup(const QStringList& values)
{
    QStringList search = framework::newSearchList();
    // Only the leading slots are filled; the others keep what newSearchList put there. The values
    // must not outnumber the slots of that list.
    for (int i = 0; i < values.size(); ++i)
        search[i] = values[i];
    Answer a;
    // The order of the last three arguments is client, second, first; swapping them would still
    // compile, since all three are strings.
    a.chosen = Popup_Help(search, a.result, a.client, a.second, a.first);
    return a;
}

// Builds rows with distinct codes padded to four digits: row 7 is "C0007" with the name "Client
// 7".
QList<QVariantList> numberedRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Client %1").arg(i)};
    return rows;
}

// Runs the window on canned rows, as a system administrator who is not the support user. Tests
// change the user, the layout or the rows where they need to.
class PopupHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lookups::registerPopupHelp();
        g_sAppTitle = QStringLiteral("Warehouse Management");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
        // The flag is a global that outlives the fixture, so it is set to a known value here and
        // cleared again in TearDown, also after a failed test.
        g_bAutoReturnOneRow = false;
        // The key names no particular list, so this two-column layout serves every title query
        // unless a test replaces it.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Code", 12, "L", 6600}, {"Name", 40, "L", 6600}}));
    }
    void TearDown() override { g_bAutoReturnOneRow = false; }

    void clients(const QList<QVariantList>& rows)
    {
        db.on(QStringLiteral("client_help_get"), Response::rows({"Client", "client_name"}, rows));
    }

    // The first entry names the kind of list and the second is the search value, which comes back
    // as the client: "D%" in these tests.
    static QStringList clientSearch() { return {"CLIENT", "D%", "GROUP", "SYSADMIN", "CODE", "False"}; }

    RecordingDatabase db;
};

TEST_F(PopupHelpTest, SingleMatchAnswersAtOnceWhenAutoReturnIsOn)
{
    // Must be set before the lookup, since the window decides on a single row while it loads.
    g_bAutoReturnOneRow = true;
    clients({{"DEMO", "Demo Trading Co"}});
    QString caption;
    QString statusSeen;
    // The callback still gets the window, but the choice has already been made: the status is
    // "SELECT" on entry and the window is not on show.
    onWindow([&](frmPopupHelp& w) {
        caption = w.Caption();
        statusSeen = w.ReturnStatus;
        EXPECT_FALSE(w.isVisible());
    });

    const Answer a = lookup(clientSearch());

    EXPECT_TRUE(a.chosen);
    EXPECT_EQ(caption, QStringLiteral("CLIENT Help List"));
    EXPECT_EQ(statusSeen, QStringLiteral("SELECT"));
    EXPECT_EQ(a.first, QStringLiteral("DEMO"));
    EXPECT_EQ(a.second, QStringLiteral("Demo Trading Co"));
    EXPECT_EQ(a.client, QStringLiteral("D%"));
    // The row has two cells, so the third slot of the result stays empty.
    EXPECT_EQ(a.result.mid(0, 3), (QStringList{"DEMO", "Demo Trading Co", QString()}));
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(PopupHelpTest, SingleMatchWaitsWhenAutoReturnIsOff)
{
    clients({{"DEMO", "Demo Trading Co"}});
    onWindow([](frmPopupHelp& w) {
        EXPECT_TRUE(w.isVisible());
        // The title row and the one match. With the flag off, that match is listed and the status
        // stays empty until a button is pressed.
        EXPECT_EQ(w.Grid()->Rows(), 2);
        EXPECT_TRUE(w.ReturnStatus.isEmpty());
        press(w, "cmdAbort");
    });
    EXPECT_FALSE(lookup(clientSearch()).chosen);
}

TEST_F(PopupHelpTest, NoMatchCancelsAndSaysSoOnce)
{
    clients({});
    // No callback is queued, because an empty answer ends the lookup before a user could act on
    // the window.
    const Answer a = lookup(clientSearch());
    EXPECT_FALSE(a.chosen);
    EXPECT_EQ(a.first, QStringLiteral("caller first"));
    // Stops the test when the count is wrong, since the lines below read the first message.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().at(0).prompt, kNoMatch);
    EXPECT_EQ(ui().messages().at(0).style, platform::vbInformation);
    EXPECT_EQ(ui().messages().at(0).title, g_sAppTitle);
}

TEST_F(PopupHelpTest, SelectAnswersTheClickedRow)
{
    clients({{"DAISY", "Daisy Foods"}, {"DEMO", "Demo Trading Co"}, {"DOVE", "Dove Retail"}});
    onWindow([](frmPopupHelp& w) {
        clickRow(w, 2);
        // Despite its prefix this control is a text box. It shows the code of the clicked row, and
        // its tag holds the row number as text.
        EXPECT_EQ(child<controls::TextBox>(&w, "lblSelected")->Text(), QStringLiteral("DEMO"));
        EXPECT_EQ(child<controls::TextBox>(&w, "lblSelected")->Tag(), QStringLiteral("2"));
        press(w, "cmdSelect");
        // Select hides the window but does not destroy it, so its values can still be read.
        EXPECT_FALSE(w.isVisible());
    });

    const Answer a = lookup(clientSearch());

    EXPECT_TRUE(a.chosen);
    EXPECT_EQ(a.first, QStringLiteral("DEMO"));
    EXPECT_EQ(a.second, QStringLiteral("Demo Trading Co"));
    EXPECT_EQ(a.client, QStringLiteral("D%"));
    EXPECT_EQ(a.result.value(0), QStringLiteral("DEMO"));
    EXPECT_EQ(a.result.value(1), QStringLiteral("Demo Trading Co"));
}

TEST_F(PopupHelpTest, DoubleClickSelects)
{
    clients({{"DAISY", "Daisy Foods"}, {"DEMO", "Demo Trading Co"}});
    onWindow([](frmPopupHelp& w) {
        clickRow(w, 1);
        // A double click follows a click in practice, so the row is clicked first and the second
        // signal then completes the choice.
        emit w.Grid()->DblClick();
    });
    EXPECT_EQ(lookup(clientSearch()).first, QStringLiteral("DAISY"));
}

// The list opens with its first row highlighted; Select takes the row shown so, also
// when no row was clicked or the keys moved the highlight.
TEST_F(PopupHelpTest, SelectTakesTheRowShownHighlighted)
{
    clients({{"DAISY", "Daisy Foods"}, {"DEMO", "Demo Trading Co"}});
    onWindow([](frmPopupHelp& w) {
        EXPECT_EQ(w.Grid()->Row(), 1);
        press(w, "cmdSelect");
        EXPECT_EQ(w.ReturnStatus, QStringLiteral("SELECT"));
    });
    EXPECT_EQ(lookup(clientSearch()).first, QStringLiteral("DAISY"));

    onWindow([](frmPopupHelp& w) {
        clickRow(w, 1);
        // Moves the highlight without a Click, as the arrow keys would. The clicked row is still 1
        // but the highlighted one is 2, and Select has to answer row 2.
        w.Grid()->setRow(2);
        press(w, "cmdSelect");
    });
    const auto moved = lookup(clientSearch());
    EXPECT_EQ(moved.first, QStringLiteral("DEMO"));
    EXPECT_EQ(moved.second, QStringLiteral("Demo Trading Co"));
}

TEST_F(PopupHelpTest, CancelLeavesTheCallersValues)
{
    clients({{"DAISY", "Daisy Foods"}, {"DEMO", "Demo Trading Co"}});
    onWindow([](frmPopupHelp& w) {
        clickRow(w, 2);
        press(w, "cmdAbort");
        EXPECT_EQ(w.ReturnStatus, QStringLiteral("CANCEL"));
        // A row was clicked before the cancel, yet nothing of it may reach the fields the opener
        // reads.
        EXPECT_TRUE(w.ReturnOrderNo.isEmpty());
    });
    const Answer a = lookup(clientSearch());
    EXPECT_FALSE(a.chosen);
    EXPECT_EQ(a.first, QStringLiteral("caller first"));
    EXPECT_EQ(a.second, QStringLiteral("caller second"));
    EXPECT_EQ(a.client, QStringLiteral("caller client"));
    EXPECT_TRUE(a.result.value(0).isEmpty());
}

// The close box and Escape answer "CANCEL"; the window stays for its opener to read.
TEST_F(PopupHelpTest, ClosingTheWindowAnswersCancel)
{
    using Closer = std::function<void(frmPopupHelp&)>;
    // Three ways to close the window without a button. All of them have to end in the same status,
    // or an opener could take an abandoned window for a choice.
    const QList<std::pair<const char*, Closer>> closers = {
        {"title bar",
         [](frmPopupHelp& w) {
             QCloseEvent close;
             // A close event is marked spontaneous when it comes from the window system. Setting
             // the mark makes this one look like a click on the title bar's close box and not like
             // a call to close().
             QSpontaneKeyEvent::setSpontaneous(&close);
             // event() is protected in QWidget but public in QObject, so the call goes through the
             // base class and still reaches the window's own override.
             static_cast<QObject&>(w).event(&close);
         }},
        {"escape", [](frmPopupHelp& w) { w.reject(); }},
        {"close in code", [](frmPopupHelp& w) { w.close(); }},
    };
    clients({{"DAISY", "Daisy Foods"}, {"DEMO", "Demo Trading Co"}});
    for (const auto& [name, closer] : closers) {
        // A QPointer turns null when its object is destroyed, which lets the test see after the
        // lookup that the window is gone.
        QPointer<frmPopupHelp> seen;
        onWindow([&, closer = closer](frmPopupHelp& w) {
            seen = &w;
            clickRow(w, 1);
            closer(w);
            EXPECT_FALSE(w.isVisible()) << name;
            // Closing only hides the window. If it were unloaded here, the opener could no longer
            // read the status.
            EXPECT_FALSE(w.Unloaded()) << name;
            EXPECT_EQ(w.ReturnStatus, QStringLiteral("CANCEL")) << name;
        });
        const Answer a = lookup(clientSearch());
        EXPECT_FALSE(a.chosen) << name;
        EXPECT_EQ(a.first, QStringLiteral("caller first")) << name;
        EXPECT_TRUE(seen.isNull()) << name << ": the opener releases the window";
    }
}

// What the window answers for the chosen row: the code first and the name second (the
// other way round for country codes asked for by code), and search value 1 echoed as
// the client, whichever row was chosen.
TEST_F(PopupHelpTest, AnswersTheCodeTheNameAndTheSearchValue)
{
    clients({{"DEMO", "Demo Trading Co"}, {"DELTA", "Delta Freight"}});
    // Country rows list the name before the code, the reverse of the client rows above.
    db.on(QStringLiteral("frmPopupHelp_grid_get"),
          Response::rows({"Param_desc", "Param_Code"}, {{"Malaysia", "MY"}, {"Singapore", "SG"}}));
    // One lookup and its expected answer: the row to click, the three texts handed back, and the
    // row's cells in listed order.
    struct Case {
        QStringList search;
        int row;
        const char* first;
        const char* second;
        const char* client;
        QStringList cells;
    };
    // Asked for with "CODE", country row 2 (Singapore, SG) answers SG first and Singapore second.
    // Without "CODE", or with "country" in small letters, the cells keep their listed order, so
    // the match is on the exact text. An empty search value comes back as an empty client.
    const Case cases[] = {
        {clientSearch(), 2, "DELTA", "Delta Freight", "D%", {"DELTA", "Delta Freight"}},
        {{"CLIENT", "", "GROUP", "SYSADMIN"}, 1, "DEMO", "Demo Trading Co", "", {"DEMO", "Demo Trading Co"}},
        {{"PARAMETER", "COUNTRY", "", "SYSADMIN", "CODE"}, 1, "MY", "Malaysia", "COUNTRY", {"Malaysia", "MY"}},
        {{"PARAMETER", "COUNTRY", "", "SYSADMIN", "CODE"}, 2, "SG", "Singapore", "COUNTRY", {"Singapore", "SG"}},
        {{"PARAMETER", "COUNTRY", "", "SYSADMIN", ""}, 1, "Malaysia", "MY", "COUNTRY", {"Malaysia", "MY"}},
        {{"PARAMETER", "country", "", "SYSADMIN", "CODE"}, 1, "Malaysia", "MY", "country", {"Malaysia", "MY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.join(u',').toStdString() + " row " + std::to_string(c.row));
        onWindow([&c](frmPopupHelp& w) {
            clickRow(w, c.row);
            press(w, "cmdSelect");
        });
        const Answer a = lookup(c.search);
        EXPECT_TRUE(a.chosen);
        EXPECT_EQ(a.first, QString::fromLatin1(c.first));
        EXPECT_EQ(a.second, QString::fromLatin1(c.second));
        EXPECT_EQ(a.client, QString::fromLatin1(c.client));
        // The swap for country codes affects the first and second texts only; the result list
        // keeps the order of the columns.
        EXPECT_EQ(a.result.mid(0, 2), c.cells) << "the row's cells as listed";
    }
}

TEST_F(PopupHelpTest, MoreRowCannotBeChosen)
{
    clients({{"DEMO", "Demo Trading Co"}, {"More...", QVariant()}});
    onWindow([](frmPopupHelp& w) {
        auto* select = child<controls::CommandButton>(&w, "cmdSelect");
        // Row 2 is the "More..." line, which stands for further rows and is no record itself, so
        // Select is disabled while it is current.
        clickRow(w, 2);
        EXPECT_FALSE(select->isEnabled());
        // A double click must not get round the disabled button: the window stays open and the
        // status stays empty.
        emit w.Grid()->DblClick();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.ReturnStatus.isEmpty());
        // The block belongs to the row and not to the window, so choosing a real row enables
        // Select again.
        clickRow(w, 1);
        EXPECT_TRUE(select->isEnabled());
        press(w, "cmdSelect");
    });
    EXPECT_EQ(lookup(clientSearch()).first, QStringLiteral("DEMO"));
}

TEST_F(PopupHelpTest, BracketedFirstCellShowsBlankButIsAnswered)
{
    clients({{"<ALL>", "All"}, {"DEMO", "Demo Trading Co"}});
    onWindow([](frmPopupHelp& w) {
        clickRow(w, 1);
        // The bracketed code is hidden in the box but still held in the grid. The answer has to
        // come from the grid, or it would be blank here.
        EXPECT_TRUE(child<controls::TextBox>(&w, "lblSelected")->Text().isEmpty());
        press(w, "cmdSelect");
    });
    EXPECT_EQ(lookup(clientSearch()).first, QStringLiteral("<ALL>"));
}

TEST_F(PopupHelpTest, LongListsShowTheHint)
{
    // The two counts lie either side of the limit: 498 data rows show the hint and 497 do not.
    for (const auto& [count, shown] : {std::pair{498, true}, std::pair{497, false}}) {
        clients(numberedRows(count));
        // Starts as the opposite of what is expected, so a callback that does not run fails the
        // check.
        bool visible = !shown;
        onWindow([&](frmPopupHelp& w) {
            // Asks whether the label would show within its window, which does not depend on the
            // window itself being on screen.
            visible = child<controls::Label>(&w, "lblMore")->isVisibleTo(&w);
            press(w, "cmdAbort");
        });
        lookup(clientSearch());
        EXPECT_EQ(visible, shown) << count;
    }
}

TEST_F(PopupHelpTest, ParameterLayoutShowsTheValueToTheSupportUserOnly)
{
    // Replaces the fixture's two-column layout, as the hidden value needs a third column.
    db.on(QStringLiteral("system_gridtitle_get"),
          Response::rows({"col_title", "col_width", "col_align", "form_width"},
                         {{"Code", 12, "L", 6600}, {"Description", 40, "L", 6600}, {"Value", 10, "L", 6600}}));
    db.on(QStringLiteral("acc_billing_calculation_method_get"),
          Response::rows({"Param_Code", "Param_desc", "ref_name"},
                         {{"PEAK", "Peak pallets", "STORAGE_PEAK"}, {"AVERAGE", "Average", "STORAGE_AVG"}}));
    for (const char* user : {"ADMIN", "TORVEKA1"}) {
        const bool support = QLatin1String(user) == QLatin1String("TORVEKA1");
        g_oLogin->setUser_ID(QString::fromLatin1(user));
        onWindow([&](frmPopupHelp& w) {
            // The first column is headed by the search value "STORAGE" and not by the "Code" of
            // the layout.
            EXPECT_EQ(w.Grid()->TextMatrix(0, 0), QStringLiteral("STORAGE")) << user;
            // For other users the column is narrowed to nothing but not removed, so the next line
            // finds its text in both cases.
            EXPECT_EQ(w.Grid()->ColWidth(2), support ? 3850 : 0) << user;
            EXPECT_EQ(w.Grid()->TextMatrix(1, 2), QStringLiteral("STORAGE_PEAK")) << user;
            EXPECT_EQ(child<controls::PictureBox>(&w, "picPaging")->isVisibleTo(&w), support) << user;
            press(w, "cmdAbort");
        });
        lookup({"BILL_CALCULATION", "STORAGE", "MONTHLY%", "PALLET"});
    }
}

TEST_F(PopupHelpTest, PagingStripStaysWithinItsPages)
{
    // The paging strip is shown to the support user only, so the test signs in as that user.
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    clients({{"DAISY", "Daisy Foods"}, {"DEMO", "Demo Trading Co"}});
    onWindow([](frmPopupHelp& w) {
        auto* page = child<controls::TextBox>(&w, "txtPage");
        // At page 1 this button has nowhere to go and the page stays 1. Next then gives 2, the
        // jump to the end gives 100, and another Next stays at 100.
        press(w, "cmdLast");
        EXPECT_EQ(page->Text(), QStringLiteral("1"));
        press(w, "cmdNext");
        EXPECT_EQ(page->Text(), QStringLiteral("2"));
        press(w, "cmdPageLast");
        EXPECT_EQ(page->Text(), QStringLiteral("100"));
        press(w, "cmdNext");
        EXPECT_EQ(page->Text(), QStringLiteral("100"));
        press(w, "cmdPage1");
        EXPECT_EQ(page->Text(), QStringLiteral("1"));
        press(w, "cmdAbort");
    });
    lookup(clientSearch());
}

// One pick per family through Popup_Help against the demo installation.
class PopupHelpOnServer : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // The base SetUp may have skipped or failed, and either returns only from that function,
        // so this one has to stop by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        lookups::registerPopupHelp();
    }
};

TEST_P(PopupHelpOnServer, PicksAClient)
{
    QString caption;
    onWindow([&](frmPopupHelp& w) {
        caption = w.Caption();
        // Row 2 is clicked below, so two data rows are required. A failed ASSERT leaves only this
        // callback, and the checks after the lookup still run.
        ASSERT_EQ(w.Grid()->Rows(), 3);
        EXPECT_EQ(w.Grid()->TextMatrix(0, 1), QStringLiteral("Client Name"));
        clickRow(w, 2);
        press(w, "cmdSelect");
    });
    const Answer a = lookup({"CLIENT", "%", "GROUP", "SYSADMIN", "CODE", "False"});
    EXPECT_TRUE(a.chosen);
    EXPECT_EQ(caption, QStringLiteral("CLIENT Help List"));
    EXPECT_EQ(a.first, QStringLiteral("DEMO"));
    EXPECT_EQ(a.second, QStringLiteral("Demo Trading Co"));
}

TEST_P(PopupHelpOnServer, PicksALocation)
{
    onWindow([](frmPopupHelp& w) {
        ASSERT_EQ(w.Grid()->Rows(), 3);
        EXPECT_EQ(w.Grid()->TextMatrix(0, 0), QStringLiteral("Location"));
        clickRow(w, 1);
        press(w, "cmdSelect");
    });
    // The second value is the warehouse, which therefore comes back as the client, and the third
    // narrows the locations by pattern.
    const Answer a = lookup({"LOCATION", "WH01", "A-01-01%"});
    EXPECT_TRUE(a.chosen);
    EXPECT_EQ(a.first, QStringLiteral("A-01-01-1"));
    EXPECT_EQ(a.second, QStringLiteral("A"));
    EXPECT_EQ(a.client, QStringLiteral("WH01"));
    // Location, zone, bonded, status, several items, items, pallet room, pallets.
    EXPECT_EQ(a.result.mid(0, 8), (QStringList{"A-01-01-1", "A", "N", "AVAIL", "N", "1", "1", "1"}));
}

TEST_P(PopupHelpOnServer, SingleWorksOrderAnswersAtOnce)
{
    // Set just for this lookup. No callback is queued, since the single match answers without a
    // user.
    g_bAutoReturnOneRow = true;
    // Typed in part: of the demo's two put-aways, one number begins so.
    const Answer a = lookup({"WHSETASKOS", "", "DEMO", "S - Put Away", "WO000000"});
    // This fixture has no TearDown that clears the global, so it is put back here, before any
    // check, to keep it from reaching later tests.
    g_bAutoReturnOneRow = false;
    EXPECT_TRUE(a.chosen);
    EXPECT_EQ(a.first, QStringLiteral("WO00000002"));
    // Read by position: status third, task type fourth, receipt ninth.
    EXPECT_EQ(a.result.value(2), QStringLiteral("UNASSIGNED"));
    EXPECT_EQ(a.result.value(3), QStringLiteral("S"));
    EXPECT_EQ(a.result.value(8), QStringLiteral("RC00000001"));
}

// Without an instantiation GoogleTest would not run the TEST_P bodies of this suite.
TORVEKA_ON_BOTH_ENGINES(PopupHelpOnServer);

} // namespace
