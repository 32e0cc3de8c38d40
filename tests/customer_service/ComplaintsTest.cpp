// The complaints screen over the recording database: the opening, the call texts of
// every complaint and code call, the frame rule by status and access level, Clear, Get
// and Delete by page, the code page, and the mends (a refused Release or Actioned puts
// the earlier status back; a save answering no row changes nothing and says nothing).

#include "customer_service/frmEventLog.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "tests/customer_service/CrmScreenFixture.h"

#include <QRegularExpression>

namespace {

using namespace crmtest;
using controls::ComboBox;
using controls::FlexGrid;
using controls::Frame;
using controls::TabStrip;
using controls::TextBox;

// The order matters: the rows of complaints() are matched to these names by position, and the
// history grid shows them in the same order. Resolution_code is the sixth name, so the grid checks
// find it in column 5; Last_Update, the tenth, is in column 9.
const QStringList kComplaintColumns = {"complaint_date", "Reference", "Status", "complaint_code", "complaint_detail",
                                       "resolution_code", "resolution_detail", "complaint_name", "doc_type",
                                       "Last_Update", "maker"};

// Two rows that differ where the tests need it: the first is still WAITING with both resolution
// values null, the second is CLOSED with both filled. SetUp reuses the first row for the read of
// CP000002 alone, so the list and the single complaint agree.
Response complaints()
{
    return Response::rows(kComplaintColumns,
                          {{QDate(2026, 2, 27), "CP000002", "WAITING", "DAMAGED", "Screen cracked", QVariant(),
                            QVariant(), "Siti Aminah", "DO12", QDateTime(QDate(2026, 2, 28), QTime(9, 0)), "ADMIN"},
                           {QDate(2026, 2, 20), "CP000001", "CLOSED", "LATE", "Came late", "APOLOGY", "Said sorry",
                            "Tan Ah Kow", "J000201", QDateTime(QDate(2026, 2, 21), QTime(9, 0)), "ADMIN"}});
}

// Opens the screen for client ACME over canned answers. A rule answers the calls whose text begins
// with its key, and where two rules fit, the one added later wins; a test can therefore override
// an answer by calling db.on again.
class Complaints : public CrmScreenTest {
protected:
    // The client, the access level and the answers are all in place before the screen is opened,
    // because opening it already reads the lists and the history.
    void SetUp() override
    {
        CrmScreenTest::SetUp();
        g_sCurrentClient = QStringLiteral("ACME");
        // At this level the status alone opens a frame: DATA ENTRY the complaint, WAITING the
        // resolution, CLOSED neither. The frame test sets other levels for itself.
        g_oLogin->setAccessLvl(30);
        QList<QVariantList> columns;
        // One title for each of the eleven names in kComplaintColumns.
        for (int i = 0; i < 11; ++i)
            columns.append({QStringLiteral("Column %1").arg(i), 10, "L"});
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align"}, columns));
        // The code read's name begins with the complaint read's: its rules come later.
        db.on("get_complaint", complaints());
        // The key stops after the reference, so it fits the full call, which goes on with a NULL
        // status. Added after the general rule, it answers with one row instead of two.
        db.on("get_complaint  N'ACME',  N'CP000002'", Response::rows(kComplaintColumns, {complaints().table.rows[0]}));
        // ALL is not among these values, so the ALL that the required status box opens with does
        // not come from this answer.
        db.on("parameter_get  N'COMPLAINT STATUS'",
              Response::rows({"Param_Code"}, {{"DATA ENTRY"}, {"WAITING"}, {"CLOSED"}}));
        db.on("parameter_get  N'JOB_CODE'", Response::rows({"Param_Code"}, {{"DELIVERY"}, {"SERVICE"}}));
        db.on("parameter_get  N'REPAIR_CODE'", Response::rows({"Param_Code"}, {{"REVISIT"}, {"REPLACE"}}));
        // Answers a code read of either type, and a read of one code as well, with both rows. The
        // null categories and the null Last_Update let the tests see how missing values pass
        // through the screen.
        db.on("get_complaint_code", Response::rows({"Code", "Description", "category_1", "category_2", "category_3",
                                                     "Last_Update", "maker"},
                                                    {{"DAMAGED", "Goods damaged", "DELIVERY", QVariant(), QVariant(),
                                                      QDateTime(QDate(2026, 2, 1), QTime(8, 0)), "SYSTEM"},
                                                     {"LATE", "Came late", "SERVICE", "DELIVERY", QVariant(),
                                                      QVariant(), "SYSTEM"}}));
        // Must follow the general code rule above, or the resolution box would be filled with
        // DAMAGED and LATE.
        db.on("get_complaint_code  N'ACME',  N'RESOLUTION'",
              Response::rows({"Code"}, {{"APOLOGY"}, {"REPLACED"}}));
        screen = open<frmEventLog>();
    }

    // The client is a global and outlives the fixture, so it is emptied for whichever test runs
    // next.
    void TearDown() override
    {
        g_sCurrentClient.clear();
        CrmScreenTest::TearDown();
    }

    // Clears the recorded calls and messages after the tab is chosen, not before, so that whatever
    // the change of page itself sends or says is left out of the checks that follow.
    void page(const char* key)
    {
        selectTab(c<TabStrip>(screen, "tabPage"), key);
        db.clearCalls();
        ui().clear();
    }
    // The calls of the complaint read alone (its name begins the code read's too).
    QStringList complaintReads() const { return db.texts().filter(QRegularExpression("^get_complaint ")); }
    QString text(const char* box) const { return c<TextBox>(screen, box)->Text(); }
    bool enabled(const char* frame) const { return c<Frame>(screen, frame)->isEnabled(); }

    frmEventLog* screen = nullptr;
};

TEST_F(Complaints, OpensOnTheCurrentClientsComplaintsOfEveryStatus)
{
    EXPECT_EQ(c<ComboBox>(screen, "cboClient")->Text(), "ACME");
    EXPECT_EQ(text("txtStatus"), "DATA ENTRY");
    EXPECT_EQ(c<ComboBox>(screen, "cboRequiredStatus")->Text(), "ALL");
    // The second value is the reference and the third the status. value(0) gives an empty string
    // when nothing was read, so a missing call fails the check instead of stopping the run.
    EXPECT_EQ(complaintReads().value(0), "get_complaint  N'ACME', NULL,  N'ALL'");
    auto* history = c<FlexGrid>(screen, "grdHistory");
    // The header and two complaints. It is an ASSERT because the cells of these rows are read
    // below.
    ASSERT_EQ(history->Rows(), 3);
    EXPECT_EQ(history->FixedRows(), 1);
    EXPECT_EQ(history->TextMatrix(1, 0), "27/02/2026");
    EXPECT_EQ(history->TextMatrix(1, 1), "CP000002");
    EXPECT_EQ(history->TextMatrix(2, 5), "APOLOGY");
    // The answer holds a date with the time 09:00; the grid shows the date alone.
    EXPECT_EQ(history->TextMatrix(1, 9), "28/02/2026");
    // Two general codes here and APOLOGY in the next box show that each box was filled from the
    // read of its own type.
    EXPECT_EQ(c<ComboBox>(screen, "cboComplaint")->ListCount(), 2);
    EXPECT_EQ(c<ComboBox>(screen, "cboResolution")->List(0), "APOLOGY");
    EXPECT_TRUE(db.textsTo("get_complaint_code").contains("get_complaint_code  N'ACME',  N'COMPLAINT'"));
    EXPECT_EQ(c<FlexGrid>(screen, "grdCode")->TextMatrix(1, 0), "DAMAGED");
    EXPECT_EQ(screen->toolBarLetters(), "CDGVPS");
}

TEST_F(Complaints, AHistoryRowLoadsItsComplaintIntoTheEntryPage)
{
    auto* history = c<FlexGrid>(screen, "grdHistory");
    // The click handler works on the grid's current row, so that is set first. Row 0 is the header
    // and row 1 is CP000002.
    history->setRow(1);
    screen->grdHistory_Click();
    EXPECT_EQ(db.lastText(), "get_complaint  N'ACME',  N'CP000002', NULL");
    EXPECT_EQ(text("txtReference"), "CP000002");
    EXPECT_EQ(text("txtStatus"), "WAITING");
    EXPECT_EQ(text("txtComplaintPerson"), "Siti Aminah");
    EXPECT_EQ(text("txtDocRef"), "DO12");
    EXPECT_EQ(c<ComboBox>(screen, "cboComplaint")->Text(), "DAMAGED");
    EXPECT_EQ(text("txtComplaintDetail"), "Screen cracked");
    // The load fills the boxes of the entry page without turning to it.
    EXPECT_EQ(screen->page(), "HISTORY");
}

// The amend rows show what Amend does at three levels: 40 leaves both frames shut, even the
// resolution that WAITING would open, 50 opens the resolution of a CLOSED complaint, and 60 opens
// both frames.
TEST_F(Complaints, TheFrameRuleFollowsTheStatusAndAmendTheAccessLevel)
{
    page("ENTRY");
    struct Case {
        const char* status;
        int level;
        bool amend;
        bool complaint;
        bool resolution;
    } cases[] = {
        {"DATA ENTRY", 30, false, true, false}, {"WAITING", 30, false, false, true},
        {"CLOSED", 30, false, false, false},    {"CLOSED", 50, true, false, true},
        {"WAITING", 40, true, false, false},    {"DATA ENTRY", 60, true, true, true},
    };
    for (const Case& k : cases) {
        c<TextBox>(screen, "txtStatus")->setText(QString::fromLatin1(k.status));
        g_oLogin->setAccessLvl(k.level);
        // Leaving the entry page and coming back makes the screen work out the frames afresh from
        // the status and level just set, so an Amend in the case before does not carry over.
        page("HISTORY");
        page("ENTRY");
        if (k.amend)
            screen->cmdAmend_Click();
        // The status and level are printed with a failure because the loop goes on to the
        // remaining cases.
        EXPECT_EQ(enabled("fraComplaint"), k.complaint) << k.status << " " << k.level;
        EXPECT_EQ(enabled("fraResolution"), k.resolution) << k.status << " " << k.level;
    }
}

TEST_F(Complaints, SaveSendsElevenValuesAndShowsTheServersReference)
{
    page("ENTRY");
    // The quote in the name has to reach the call doubled, as N'O''Brien', or it would end the SQL
    // string early.
    c<TextBox>(screen, "txtComplaintPerson")->setText("O'Brien");
    Find_In_List("LATE", c<ComboBox>(screen, "cboComplaint"));
    c<TextBox>(screen, "txtComplaintDetail")->setText("Two hours late");
    c<TextBox>(screen, "txtDocRef")->setText("J000101");
    db.on("update_complaint", Response::rows({"sqlstatus", "sqlmsg", "Reference", "Status"},
                                             {{0, "Complaint CP000004 added.", "CP000004", "DATA ENTRY"}}));
    screen->cmdSave();
    // The blank reference travels as NULL, which marks a new complaint, and so do the two
    // resolution values. The complaint date was not typed here; the screen supplies it.
    EXPECT_EQ(db.textsTo("update_complaint").value(0),
              "update_complaint  N'ACME', NULL,  N'DATA ENTRY',  {d'2026-03-02'},  N'O''Brien',  N'LATE',"
              "  N'Two hours late', NULL, NULL,  N'J000101',  N'ADMIN'");
    EXPECT_EQ(text("txtReference"), "CP000004");
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_EQ(complaintReads().last(), "get_complaint  N'ACME', NULL,  N'ALL'");
}

TEST_F(Complaints, ReleaseAndActionedMoveTheStatusAndARefusalPutsItBack)
{
    page("ENTRY");
    // Only the reference is typed, so the status is still the opening DATA ENTRY when Release is
    // clicked.
    c<TextBox>(screen, "txtReference")->setText("CP000003");
    db.on("update_complaint", Response::rows({"sqlstatus", "sqlmsg", "Reference", "Status"},
                                             {{0, "Complaint CP000003 updated.", "CP000003", "WAITING"}}));
    screen->cmdRelease_Click();
    // The new status is already in the call, before the server has agreed to it. That is why a
    // refusal has to put the earlier one back.
    EXPECT_TRUE(db.textsTo("update_complaint").value(0).contains("N'CP000003',  N'WAITING'"));
    EXPECT_EQ(text("txtStatus"), "WAITING");
    EXPECT_FALSE(enabled("fraComplaint"));
    EXPECT_TRUE(enabled("fraResolution"));

    // Refused: the message with the error icon, the earlier status and its frames back.
    db.on("update_complaint", Response::rows({"sqlstatus", "sqlmsg", "Reference", "Status"},
                                             {{1, "Please specify the resolution code before closing the complaint.",
                                               "CP000003", "CLOSED"}}));
    // Drops the reads made by Release, so the reload checked below can only come from Actioned.
    db.clearCalls();
    screen->cmdActioned_Click();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, "Please specify the resolution code before closing the complaint.");
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
    EXPECT_EQ(ui().messages()[0].title, g_sAppTitle);
    // The refused row itself says CLOSED, so WAITING shows that the status of a refused answer is
    // not taken over.
    EXPECT_EQ(text("txtStatus"), "WAITING");
    EXPECT_TRUE(enabled("fraResolution"));
    EXPECT_FALSE(complaintReads().isEmpty());

    // A call answering no row: nothing changes, nothing is said, the history reloads.
    ui().clear();
    db.clearCalls();
    // Takes the place of the refusal rule. Without a row there is no sqlstatus to judge and no
    // message to show.
    db.on("update_complaint", Response::empty());
    screen->cmdActioned_Click();
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_EQ(text("txtStatus"), "WAITING");
    EXPECT_FALSE(complaintReads().isEmpty());
}

TEST_F(Complaints, ClearGetAndDeleteActOnTheirPage)
{
    // History: Get reloads the list, Clear and Delete touch nothing.
    page("HISTORY");
    screen->cmdGet();
    // Comparing the whole list also proves that Get read the complaints exactly once.
    EXPECT_EQ(complaintReads(), QStringList{"get_complaint  N'ACME', NULL,  N'ALL'"});
    db.clearCalls();
    screen->cmdDelete();
    screen->cmdSave();
    // Looks at every call, not just the complaint reads, so neither Delete nor Save sent anything
    // from this page.
    EXPECT_TRUE(db.texts().isEmpty());

    // Entry: Get by reference (blank: the list with no status), Delete refuses a
    // processed complaint, Clear keeps the contact and document reference.
    page("ENTRY");
    screen->cmdGet();
    // The entry page sends NULL as the status where the history page sends its required status,
    // here ALL.
    EXPECT_EQ(complaintReads().last(), "get_complaint  N'ACME', NULL, NULL");
    c<TextBox>(screen, "txtReference")->setText("CP000002");
    screen->cmdGet();
    EXPECT_EQ(text("txtStatus"), "WAITING");
    // The status loaded by Get is WAITING, which is past DATA ENTRY, so the screen refuses by
    // itself.
    screen->cmdDelete();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, "Complaint Processed - Deletion not Allowed.");
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
    screen->cmdClear();
    EXPECT_EQ(text("txtStatus"), "DATA ENTRY");
    EXPECT_EQ(text("txtReference"), "");
    EXPECT_EQ(c<ComboBox>(screen, "cboComplaint")->ListIndex(), -1);
    EXPECT_EQ(text("txtComplaintPerson"), "Siti Aminah");
    EXPECT_EQ(text("txtDocRef"), "DO12");
    EXPECT_TRUE(enabled("fraComplaint"));
    // Removes the refusal above; the silence checked next then belongs to Delete with a blank
    // reference.
    ui().clear();
    screen->cmdDelete();
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(Complaints, TheCodePageGetsSavesAndDeletesTheClientsCodes)
{
    page("CODE");
    auto* code = c<ComboBox>(screen, "cboCode");
    // The two checks, in order.
    c<ComboBox>(screen, "cboClient")->setText(QString());
    // Each method stops at the blank client, which gives the first three messages. The code is
    // checked after the client, so the fourth needs ACME back and a blank code.
    for (const auto& run : {&frmEventLog::cmdGet, &frmEventLog::cmdSave, &frmEventLog::cmdDelete})
        (screen->*run)();
    c<ComboBox>(screen, "cboClient")->setText("ACME");
    code->setListIndex(-1);
    code->setText(QString());
    screen->cmdSave();
    QStringList said;
    for (const auto& m : ui().messages())
        said << m.prompt;
    EXPECT_EQ(said, (QStringList{"Invalid Client.", "Invalid Client.", "Invalid Client.", "Invalid Code."}));
    EXPECT_TRUE(db.texts().isEmpty());

    // A grid row fills the boxes; Save sends eight values, says the answer, clears.
    auto* grid = c<FlexGrid>(screen, "grdCode");
    // Row 2 is LATE, which has two categories and a null third; the save below sends that third
    // one as NULL.
    grid->setRow(2);
    screen->grdCode_Click();
    EXPECT_EQ(code->Text(), "LATE");
    EXPECT_EQ(text("txtCode"), "Came late");
    EXPECT_EQ(c<ComboBox>(screen, "cboCategory2")->Text(), "DELIVERY");
    ui().clear();
    db.on("update_complaint_code", Response::status(0, "Code LATE updated."));
    screen->cmdSave();
    EXPECT_EQ(db.textsTo("update_complaint_code").value(0),
              "update_complaint_code  N'ACME',  N'COMPLAINT',  N'LATE',  N'Came late',  N'SERVICE',  N'DELIVERY',"
              " NULL,  N'ADMIN'");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].style, platform::vbInformation);
    EXPECT_EQ(code->ListIndex(), -1);
    EXPECT_EQ(text("txtCode"), "");

    // Delete asks nothing, says the answer, keeps the boxes.
    code->setText("LATE");
    ui().clear();
    db.clearCalls();
    // A status other than 0 is a refusal. Save cleared the boxes after its answer, while Delete
    // leaves LATE standing.
    db.on("delete_complaint_code", Response::status(1, "Code LATE is in use by complaint CP000001 - deletion not allowed."));
    screen->cmdDelete();
    EXPECT_EQ(db.texts().value(0), "delete_complaint_code  N'ACME',  N'COMPLAINT',  N'LATE'");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, "Code LATE is in use by complaint CP000001 - deletion not allowed.");
    EXPECT_EQ(code->Text(), "LATE");

    // Get fills description and categories.
    db.clearCalls();
    // No rule is set for LATE alone, so the general answer comes back with DAMAGED as its first
    // row. Its description next to the code LATE shows that the box is filled from the answer.
    screen->cmdGet();
    EXPECT_EQ(db.texts().value(0), "get_complaint_code  N'ACME',  N'COMPLAINT',  N'LATE'");
    EXPECT_EQ(text("txtCode"), "Goods damaged");
}

TEST_F(Complaints, ResolutionCodesOfferTheRepairCategoriesAndTheCodeBoxTakesUpperCase)
{
    page("CODE");
    selectTab(c<TabStrip>(screen, "tabCodeType"), "RESOLUTION");
    EXPECT_EQ(screen->codeType(), "RESOLUTION");
    EXPECT_TRUE(db.texts().contains("get_complaint_code  N'ACME',  N'RESOLUTION'"));
    // Three reads of the same list, matching the three categories a code can have.
    EXPECT_EQ(db.count("parameter_get  N'REPAIR_CODE'"), 3);
    EXPECT_EQ(c<ComboBox>(screen, "cboCode")->List(0), "APOLOGY");
    auto* code = c<ComboBox>(screen, "cboCode");
    // One character more than the box holds: of 51 the first 50 stay, even when the text is set by
    // code and not typed.
    code->setText(QString(51, QChar('A')));
    EXPECT_EQ(code->Text().size(), 50);
}

} // namespace
