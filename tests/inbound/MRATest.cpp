// The returns-advice screen against the recording database: the header and line saves as
// the server receives them, the page guard and the Authorise button by access level, the
// address proposal, the answered reference, the print checks, and a save without answer.

#include "InboundFixture.h"

#include "controls/Frame.h"
#include "controls/MaskEdBox.h"
#include "inbound/frmMRA.h"
#include "platform/Clock.h"
#include "tests/support/RecordingReportRunner.h"

namespace inboundtest {
namespace {

// Adds the answers of a customer, its delivery codes and the advice procedures. A test replaces
// one of them by registering the same procedure again.
class MRATest : public InboundScreenTest {
protected:
    void SetUp() override
    {
        InboundScreenTest::SetUp();
        // Fixes the clock, so that no result depends on the day the tests run.
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        // Level 40 is enough for the Authorise button; the access test shows 30 is not.
        g_oLogin->setAccessLvl(40);
        db.on(QStringLiteral("customer_master_field_get"), Response::rows({"Customer"}, {{"CUST01"}}));
        // The default code MAIN, answered by get_customer_info below, is left out of this list on
        // purpose: the screen has to add it itself.
        db.on(QStringLiteral("get_customer_delivery"), Response::rows({"delivery"}, {{"KL"}, {"PJ"}}));
        db.on(QStringLiteral("get_customer_info"),
              Response::row({"customer_name", "delivery", "DELIVER_TO", "deliver_street", "deliver_building",
                             "deliver_street3", "deliver_town", "deliver_state", "deliver_country", "deliver_postcode",
                             "contact_person", "Phone"},
                            {"Kedai", "MAIN", "Kedai Maju", "3 Jalan Pasar", "Lot 2", "", "Kuala Lumpur", "WP", "MY",
                             "55100", "Ali", "+60 3"}));
        db.on(QStringLiteral("mra_master_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status", "mra_ref"},
                            {0, "MRA MRA0000007 created.", "", "DATA ENTRY", "MRA0000007"}));
        db.on(QStringLiteral("mra_detail_update"), Response::status(0, "Line saved."));
        db.on(QStringLiteral("mra_authorise"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Authorised.", "", "RELEASED"}));
    }

    // The screen is kept in the base fixture's pointer, where the control helpers look for it and
    // TearDown unloads it; the returned pointer is the same object under its own type.
    inbound::frmMRA* open()
    {
        screen = new inbound::frmMRA;
        screen->Show();
        flushEvents();
        return qobject_cast<inbound::frmMRA*>(screen.data());
    }
    // Selecting the tab is a request: the page guard may send the screen back, so callers read
    // page() afterwards instead of assuming the key.
    void showPage(const char* key) const
    {
        c<controls::TabStrip>("tabPage")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
        flushEvents();
    }
    QString status() const { return c<controls::Label>("lblStatus")->Caption(); }
};

TEST_F(MRATest, SavesAsTheServerReceivesThem)
{
    inbound::frmMRA* s = open();
    combo("cboCustomer")->setText(QStringLiteral("CUST01"));
    // Leaving the box is what fetches the customer's address. The signal is emitted by hand
    // because focus does not move in the test; the save text below depends on the fill.
    emit combo("cboCustomer")->LostFocus();
    text("txtInstruction")->setText(QStringLiteral("Back door"));
    // A new advice goes with a NULL reference; the user fourteenth.
    EXPECT_EQ(s->headerSaveText(),
              "mra_master_update  N'DEMO', NULL,  N'CUST01',  N'MAIN',  N'Kedai Maju',  N'3 Jalan Pasar',  N'Lot 2', "
              " N'Kuala Lumpur',  N'MY',  N'55100',  N'+60 3',  N'Ali', NULL,  N'JOHN',  N'Back door', NULL,  N'WP'");
    // Saved twice: the answered reference is selected and listed once.
    s->cmdSave();
    s->cmdSave();
    EXPECT_EQ(combo("cboMRAref")->Text(), "MRA0000007");
    EXPECT_EQ(combo("cboMRAref")->ListCount(), 1);

    // This works because the save has put a reference in the box. Without one the guard returns to
    // the header page.
    showPage("detail");
    combo("cboItem")->setText(QStringLiteral("ITEM001"));
    // This fixture registers no unit list, so the unit is added by hand before it can be selected.
    combo("cboUOM")->AddItem(QStringLiteral("EA"));
    combo("cboUOM")->setListIndex(0);
    text("txtQty")->setText(QStringLiteral("12"));
    // The price travels as text, thousands separator included, and arrives as N'1,234.5000'.
    c<controls::MaskEdBox>("mskUnitPrice")->setText(QStringLiteral("1,234.5000"));
    // The third value is NULL because the line is new and has no number yet. Grade 01 was not
    // typed here; it comes from the box itself.
    EXPECT_EQ(s->lineSaveText(),
              "mra_detail_update  N'DEMO',  N'MRA0000007', NULL,  N'ITEM001',  N'01',  N'EA',  N'12', NULL, "
              " N'1,234.5000', NULL, NULL,  N'JOHN'");
    // Forgotten here so that the single mra_detail_get below can only be the reload after the line
    // save.
    forget();
    s->cmdSave();
    // Status 0 is silent; the line fields empty, grade kept.
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(combo("cboItem")->Text(), "");
    EXPECT_EQ(combo("cboGrade")->Text(), "01");
    EXPECT_EQ(db.textsTo(QStringLiteral("mra_detail_get")), QStringList{"mra_detail_get  N'DEMO',  N'MRA0000007'"});
}

// Opens a fresh screen for each row, since both the access level and the reference decide what the
// page and the button do.
TEST_F(MRATest, PagesAndAuthoriseByAccessLevel)
{
    // Row three asks for the detail page without a reference: the screen stays on HEADER and, at
    // level 40, the button stays on. Row four has a reference, so DETAIL opens and the button goes
    // off; row five shows that level 50 does not change that.
    const struct {
        long level;
        const char* page;
        bool reference;
        const char* shown; // the page that ends up selected
        bool release;
    } cases[] = {
        {40, "HEADER", false, "HEADER", true}, {30, "HEADER", false, "HEADER", false},
        {40, "detail", false, "HEADER", true}, {40, "detail", true, "DETAIL", false},
        {50, "detail", true, "DETAIL", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.level) + " " + k.page);
        g_oLogin->setAccessLvl(k.level);
        inbound::frmMRA* s = open();
        if (k.reference)
            combo("cboMRAref")->setText(QStringLiteral("MRA1"));
        showPage(k.page);
        EXPECT_EQ(s->page(), QString::fromLatin1(k.shown));
        EXPECT_EQ(c<controls::CommandButton>("cmdRelease")->isEnabled(), k.release);
        // isVisibleTo asks about the frame's own state relative to the screen, so the result does
        // not depend on the window being mapped on a display.
        EXPECT_EQ(c<controls::Frame>("fraDetail")->isVisibleTo(screen), s->page() == u"DETAIL");
        // The next open() overwrites the pointer and TearDown unloads just the last screen, so
        // each round closes its own.
        screen->Unload();
        flushEvents();
    }
}

// One screen goes through entry, released and entry again; the steps build on each other's field
// contents and cannot be reordered.
TEST_F(MRATest, AddressProposalAndStatusRules)
{
    open();
    combo("cboCustomer")->setText(QStringLiteral("CUST01"));
    emit combo("cboCustomer")->LostFocus();
    // The default code missing from the customer's codes is added and selected.
    EXPECT_EQ(combo("cboDlvr_Code")->Text(), "MAIN");
    // KL and PJ from the server's list, plus the added MAIN.
    EXPECT_EQ(combo("cboDlvr_Code")->ListCount(), 3);
    EXPECT_EQ(text("txtDlvr_Town")->Text(), "Kuala Lumpur");

    // Not in entry: the codes refilled, none selected, the address kept.
    c<controls::Label>("lblStatus")->setCaption(QStringLiteral("RELEASED"));
    // A marker: had the proposal run again, Kuala Lumpur would have replaced it.
    text("txtDlvr_Town")->setText(QStringLiteral("Typed"));
    emit combo("cboCustomer")->LostFocus();
    EXPECT_EQ(combo("cboDlvr_Code")->ListIndex(), -1);
    EXPECT_EQ(text("txtDlvr_Town")->Text(), "Typed");

    // Authorise asks the server only in entry.
    combo("cboMRAref")->setText(QStringLiteral("MRA1"));
    forget();
    c<controls::CommandButton>("cmdRelease")->click();
    EXPECT_EQ(prompts(), QStringList{"MRA Memo already released or closed."});
    EXPECT_TRUE(db.textsTo(QStringLiteral("mra_authorise")).isEmpty());
    // The caption is what the screen tests for its status, so putting the label back is enough to
    // let the call go out.
    c<controls::Label>("lblStatus")->setCaption(QStringLiteral("DATA ENTRY"));
    c<controls::CommandButton>("cmdRelease")->click();
    EXPECT_EQ(db.textsTo(QStringLiteral("mra_authorise")), QStringList{"mra_authorise  N'DEMO',  N'MRA1',  N'JOHN'"});
    EXPECT_EQ(status(), "RELEASED");

    // A save answered with a positive status is an error and changes no field; one
    // answered with no row says so and changes nothing either.
    db.on(QStringLiteral("mra_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status", "mra_ref"}, {5, "Warning", "", "X", "MRA9"}));
    forget();
    // Called by name because the result of open() was not kept and the base pointer does not give
    // the typed screen. The name has to stay that of an invokable method or slot; a wrong one does
    // nothing and the checks below fail.
    screen->metaObject()->invokeMethod(screen, "cmdSave");
    // Status X and reference MRA9 in the answer differ from what is on the screen, so a field
    // taken over by mistake would show in the next two checks.
    EXPECT_EQ(lastStyle(), platform::vbCritical);
    EXPECT_EQ(status(), "RELEASED");
    EXPECT_EQ(combo("cboMRAref")->Text(), "MRA1");
    db.on(QStringLiteral("mra_master_update"), Response::empty());
    forget();
    screen->metaObject()->invokeMethod(screen, "cmdSave");
    EXPECT_EQ(prompts(), QStringList{"The server gave no answer. Nothing was changed."});
    EXPECT_EQ(combo("cboMRAref")->Text(), "MRA1");
}

// Row two lacks both customer and reference yet expects just the customer message, which proves
// the order of the checks and that the first failure ends them.
TEST_F(MRATest, PrintChecksInOrderThenTheAdvice)
{
    // The runner is not handed to the screen: its existence is what makes the runs arrive here. It
    // has to stay in scope until the last print.
    testsupport::RecordingReportRunner runner;
    db.on(QStringLiteral("get_menu_report"), Response::rows({"template_name"}, {{"MRAAdvice.rpt"}}));
    inbound::frmMRA* s = open();
    const struct {
        const char* client;
        const char* customer;
        const char* reference;
        const char* message;
    } checks[] = {
        {"", "CUST01", "MRA1", "Error! Client must be specified."},
        {"DEMO", "", "", "Error! Customer must be specified."},
        {"DEMO", "CUST01", "", "Error! Please specify MRA Reference."},
    };
    for (const auto& k : checks) {
        combo("cboClient")->setText(QString::fromLatin1(k.client));
        combo("cboCustomer")->setText(QString::fromLatin1(k.customer));
        combo("cboMRAref")->setText(QString::fromLatin1(k.reference));
        forget();
        s->cmdPrint();
        EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(k.message)});
    }
    EXPECT_TRUE(runner.runs.isEmpty());
    // Client and customer are still filled from the last row, so the reference was the one thing
    // missing.
    combo("cboMRAref")->setText(QStringLiteral("MRA1"));
    s->cmdPreview();
    ASSERT_EQ(runner.runs.size(), 1);
    // The start and the end are compared and the template name between them is left open.
    EXPECT_TRUE(runner.runs.first().startsWith(QStringLiteral("preview "))) << runner.runs.first().toStdString();
    EXPECT_TRUE(runner.runs.first().endsWith(QStringLiteral("|DEMO|MRA1"))) << runner.runs.first().toStdString();
}

} // namespace
} // namespace inboundtest
