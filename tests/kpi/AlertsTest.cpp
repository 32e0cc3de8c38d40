// The monitor's automatic duties on the recording database: the delivery orders of a
// picked load printed with the copy count of the client code ALL, and the order alert
// e-mails with the client's switch, recipient and alert text, the once-told gaps in the
// mail settings, and the status bar only after a mail that went.

#include "MonitorFixture.h"
#include "framework/Globals.h"

namespace kpitest {
namespace {

// Runs the monitor screen against a recording database, report runner and mail sender. SetUp
// scripts a picked load with three delivery orders and one client with its alerts on, and the
// tests override parts of that. Settings come before openMonitor, because opening reads the copy
// count and the clients for alerts. After that, cmdGet stands for a refresh by hand, which can
// print but sends no alerts, and timedRefresh for the timer's run, which sends them.
class AlertsTest : public MonitorTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first and the answers follow. A later db.on for the same procedure
        // replaces the one given here, which is how the tests override them.
        MonitorTest::SetUp();
        // The sixth count is the one these tests turn on: above zero, the screen asks for the
        // picked loads.
        db.on(QStringLiteral("realtime_order_check"), countsRow({"0", "0", "0", "0", "0", "3", "0", "0", "0"}));
        db.on(QStringLiteral("realtime_picked_so_select"), Response::row({"load_summary"}, {"LS1"}));
        // DO2 and DO3 share a customer and a sales order, so a print grouped by either would show
        // up as a missing run.
        db.on(QStringLiteral("delivery_load_summary_get"),
              Response::rows({"Client", "Customer", "delivery", "sales_order", "invoice_no"},
                             {{"DEMO", "CUST01", "DO1", "SO7", QVariant()},
                              {"DEMO", "CUST03", "DO2", "SO8", QVariant()},
                              {"DEMO", "CUST03", "DO3", "SO8", QVariant()}}));
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"DeliveryOrder.rpt"}));
        setClientParameter("ACME", "EMAIL_PARAMETER", "EMAIL_ENABLED", QStringLiteral("Y"));
        setClientParameter("ACME", "CLIENT_PARAMETER", "ORDER_EMAIL_ALERT", QStringLiteral("orders@acme.example"));
        db.on(QStringLiteral("realtime_order_emailalert"), alert(QStringLiteral("Sales order SO2")));
    }

    // The server's alert of ACME with these order lines.
    static Response alert(const QString& lines)
    {
        // The mail body is sqlmsg, a blank line and sqlmsg2. The alert_upto value comes back to
        // the server unchanged in the call that confirms the alert.
        return Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "alert_upto"},
                             {0, QStringLiteral("Incoming orders of ACME"), lines, "2026-03-02T10:01:00.000"});
    }

    // The refresh one minute after the last, with the alerts.
    void timedRefresh()
    {
        // Cleared first, so the counts a test reads afterwards belong to this one refresh.
        db.clearCalls();
        platform::setTestNow(screen->lastRefresh().addSecs(60));
        // The handler is called directly, so no test waits for a real minute to pass.
        screen->tmrActive_Timer();
        testsupport::flushEvents();
    }
};

TEST_F(AlertsTest, PickedDeliveryOrdersPrintWithTheCopyCountOfAll)
{
    struct Case {
        const char* parameter;
        int copies;
    };
    // The number at the start of the text counts and its fraction is cut, not rounded: "1.9" gives
    // 1 and "3 copies" gives 3. Text without a leading number gives 0, which turns printing off.
    const Case cases[] = {{"2", 2}, {"1.9", 1}, {"3 copies", 3}, {"abc", 0}, {"", 0}, {"0", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        setCopies(QString::fromLatin1(k.parameter));
        openMonitor();
        EXPECT_EQ(screen->copyCount(), k.copies);
        EXPECT_TRUE(runner.runs.isEmpty()); // nothing at the load
        db.clearCalls();
        screen->cmdGet();
        // The load summary is asked for whatever the copies; printed only with copies.
        EXPECT_EQ(db.textsTo(QStringLiteral("realtime_picked_so_select")),
                  QStringList{"realtime_picked_so_select  N'ALL',  N'WH01',  N'ADMIN'"});
        if (k.copies == 0) {
            EXPECT_EQ(db.count(QStringLiteral("delivery_load_summary_get")), 0);
            EXPECT_TRUE(runner.runs.isEmpty());
        } else {
            EXPECT_EQ(db.textsTo(QStringLiteral("delivery_load_summary_get")),
                      QStringList{"delivery_load_summary_get  N'WH01',  N'LS1'"});
            const QString x = QStringLiteral(" x%1").arg(k.copies);
            // Each delivery order is one run that carries the copy count, such as "DO1 x2", rather
            // than one run per copy.
            EXPECT_EQ(runner.runs, (QStringList{"DeliveryOrder.rpt DEMO,DO1" + x, "DeliveryOrder.rpt DEMO,DO2" + x,
                                                "DeliveryOrder.rpt DEMO,DO3" + x}));
            // Index 1 is the lookup for the second order. It shows that the template is chosen by
            // client and customer, not once for the whole load.
            EXPECT_EQ(db.textsTo(QStringLiteral("report_template_get")).value(1),
                      "report_template_get  N'DEMO',  N'REPORT_TEMPLATE_DO',  N'CUST03'");
        }
        // The runner outlives the case, and the next one expects it to be empty right after
        // opening.
        runner.runs.clear();
    }
}

TEST_F(AlertsTest, NothingPickedAsksNothing)
{
    // Every other count is above zero, so only the sixth can be what holds the request back.
    db.on(QStringLiteral("realtime_order_check"), countsRow({"1", "1", "1", "1", "1", "0", "1", "1", "1"}));
    openMonitor();
    screen->cmdGet();
    EXPECT_EQ(db.count(QStringLiteral("realtime_picked_so_select")), 0);
    // A load summary the server does not give prints nothing.
    db.on(QStringLiteral("realtime_order_check"), countsRow({"1", "1", "1", "1", "1", "2", "1", "1", "1"}));
    db.on(QStringLiteral("realtime_picked_so_select"), Response::empty());
    screen->cmdGet();
    // The calls are not cleared between the two refreshes, so the 1 also confirms that the first
    // one asked nothing.
    EXPECT_EQ(db.count(QStringLiteral("realtime_picked_so_select")), 1);
    EXPECT_EQ(db.count(QStringLiteral("delivery_load_summary_get")), 0);
}

TEST_F(AlertsTest, AlertMailGoesToTheClientsAddressAfterATimedRefresh)
{
    // No copies, so the picked load prints nothing and the test sees the alerts alone.
    setCopies(QStringLiteral("0"));
    openMonitor();
    screen->cmdGet(); // by hand: no alerts
    EXPECT_EQ(db.count(QStringLiteral("realtime_order_emailalert")), 0);
    timedRefresh();
    // The first call asks for the alert. The second, made once the mail has gone, confirms it up
    // to the time the server gave.
    EXPECT_EQ(db.textsTo(QStringLiteral("realtime_order_emailalert")),
              (QStringList{"realtime_order_emailalert  N'ACME'",
                           "realtime_order_emailalert  N'ACME',  N'SENT',  N'2026-03-02T10:01:00.000'"}))
        << "the mail sent, its alert is confirmed";
    ASSERT_EQ(mail.sent().size(), 1);
    const platform::MailMessage& m = mail.sent().first().message;
    EXPECT_EQ(m.subject, "INCOMING ORDERS ALERT");
    EXPECT_EQ(m.body, "Incoming orders of ACME\r\n\r\nSales order SO2");
    EXPECT_EQ(mail.sent().first().server.host, "mail.example");
    EXPECT_EQ(m.recipients, QStringList{"orders@acme.example"});
    EXPECT_EQ(m.fromAddress, "admin@torveka.example");
    EXPECT_EQ(m.fromName, "System Administrator");
    EXPECT_TRUE(panel(3).startsWith("Mail Last Sent 02/03/2026 10:01:00")) << panel(3).toStdString();
}

TEST_F(AlertsTest, EachClientsRulesSkipItsAlert)
{
    struct Case {
        const char* enabled;
        const char* recipient;
        const char* alert;
        // Whether the server is asked for an alert at all, as opposed to whether a mail follows.
        bool asked;
        bool sent;
    };
    // The switch must be exactly "Y": "y" and "Yes" leave the alerts off. A blank recipient stops
    // the run before the server is asked, while a blank alert text is only known after asking. A
    // semicolon separates several recipients.
    const Case cases[] = {
        {"Y", "orders@acme.example", "Sales order SO2", true, true},
        {"y", "orders@acme.example", "Sales order SO2", false, false},
        {"Yes", "orders@acme.example", "Sales order SO2", false, false},
        {"Y", "  ", "Sales order SO2", false, false},
        {"Y", "orders@acme.example", " ", true, false},
        {"Y", "a@acme.example;b@acme.example", "Sales order SO2", true, true},
    };
    setCopies(QStringLiteral("0"));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.enabled) + "/" + k.recipient + "/" + k.alert);
        setClientParameter("ACME", "EMAIL_PARAMETER", "EMAIL_ENABLED", QString::fromLatin1(k.enabled));
        setClientParameter("ACME", "CLIENT_PARAMETER", "ORDER_EMAIL_ALERT", QString::fromLatin1(k.recipient));
        db.on(QStringLiteral("realtime_order_emailalert"), alert(QString::fromLatin1(k.alert)));
        openMonitor();
        mail.clear();
        timedRefresh();
        // A mail that went makes two calls, the question and the confirmation. A blank alert makes
        // one, and a client that is skipped makes none.
        EXPECT_EQ(db.count(QStringLiteral("realtime_order_emailalert")), (k.asked ? 1 : 0) + (k.sent ? 1 : 0));
        EXPECT_EQ(mail.sent().size(), k.sent ? 1 : 0);
        EXPECT_EQ(panel(3).isEmpty(), !k.sent);
    }
    // The mail list is cleared for each case, so the first entry here is from the last one, with
    // its two addresses.
    EXPECT_EQ(mail.sent().first().message.recipients, (QStringList{"a@acme.example", "b@acme.example"}));
}

TEST_F(AlertsTest, NoClientForAlertsAtOpeningSendsNoneLater)
{
    db.on(QStringLiteral("order_alert_email_address_get"), Response::empty());
    setCopies(QStringLiteral("0"));
    openMonitor();
    EXPECT_EQ(panel(2), "E-mail alerts off");
    // The server would now name a client, but the screen keeps what it learned at opening and does
    // not ask again.
    db.on(QStringLiteral("order_alert_email_address_get"), Response::rows({"Client"}, {{"ACME"}}));
    timedRefresh();
    EXPECT_EQ(db.count(QStringLiteral("order_alert_email_address_get")), 0);
    EXPECT_TRUE(mail.sent().isEmpty());
}

TEST_F(AlertsTest, AFailedMailLeavesTheStatusBarAsItWas)
{
    setCopies(QStringLiteral("0"));
    openMonitor();
    mail.failNext(550, QStringLiteral("Mailbox unavailable"));
    ui().clear();
    timedRefresh();
    // The recorder keeps the failed attempt as well, so the 1 means that sending was tried.
    EXPECT_EQ(mail.sent().size(), 1);
    // Nobody watches the board: the failure goes to its status line, never to a box.
    EXPECT_TRUE(panel(3).contains(QStringLiteral("Mailbox unavailable"))) << panel(3).toStdString();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(db.textsTo(QStringLiteral("realtime_order_emailalert")), QStringList{"realtime_order_emailalert  N'ACME'"})
        << "a failed mail confirms nothing: the alert comes again";
}

TEST_F(AlertsTest, AMissingServerOrSenderIsToldOnceAndNothingIsSent)
{
    struct Case {
        const char* method;
        const char* server;
        const char* sender;
    };
    // The MAPI row belongs here because alerts go by SMTP under that setting too, so it also needs
    // a server.
    const Case cases[] = {
        {"SMTP", "", "admin@torveka.example"},
        {"SMTP", "mail.example", ""},
        {"SMTP", "mail.example", "ADMIN"}, // no staff record: the user ID is no address
        {"MAPI", "", "admin@torveka.example"},
    };
    setCopies(QStringLiteral("0"));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.method) + "/" + k.server + "/" + k.sender);
        g_sEmailMethod = QString::fromLatin1(k.method);
        setConfig("EMAIL_SMTP_SERVER", QString::fromLatin1(k.server));
        db.on(QStringLiteral("employee_master_field_get"), Response::row({"email"}, {QString::fromLatin1(k.sender)}));
        openMonitor();
        ui().clear();
        mail.clear();
        timedRefresh();
        EXPECT_EQ(db.count(QStringLiteral("ins_application_log")), 1);
        // timedRefresh clears the recorded calls, so the log count checked below covers this
        // second run only. The status line still shows the text from the first.
        timedRefresh();
        EXPECT_TRUE(messages().isEmpty()) << "nobody watches the board: no box";
        EXPECT_TRUE(panel(3).startsWith("Order alert e-mails are not sent.")) << panel(3).toStdString();
        // An empty server text starts with the terminating zero, so the test picks the "No SMTP
        // server" wording. Otherwise the sender is the gap.
        EXPECT_TRUE(panel(3).contains(QString::fromLatin1(*k.server ? "has no e-mail address" : "No SMTP server")));
        EXPECT_EQ(db.count(QStringLiteral("ins_application_log")), 0); // the second run says nothing
        EXPECT_EQ(db.count(QStringLiteral("realtime_order_emailalert")), 0);
        EXPECT_TRUE(mail.sent().isEmpty());
    }
}

TEST_F(AlertsTest, UnderTheMailClientSettingAlertsGoBySmtp)
{
    g_sEmailMethod = QStringLiteral("MAPI");
    setCopies(QStringLiteral("0"));
    openMonitor();
    timedRefresh();
    ASSERT_EQ(mail.sent().size(), 1);
    // The global stays on MAPI, yet the alert leaves by SMTP, so the order alerts do not follow
    // the mail client setting.
    EXPECT_EQ(mail.sent().first().kind, testsupport::RecordingMail::Kind::Smtp);
    EXPECT_EQ(mail.sent().first().message.subject, "INCOMING ORDERS ALERT");
    EXPECT_FALSE(panel(3).isEmpty());
}

} // namespace
} // namespace kpitest
