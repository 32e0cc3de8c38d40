// The receipt screen's side commands: Nullify Receipt's question, approval, call and
// answer on screen; the nullify procedure on both engines.

#include "framework/DatabaseAccess.h"
#include "shell/frmAuthorise.h"
#include "tests/receiving/ReceiptFixture.h"
#include "tests/support/ServerFixture.h"

namespace {

using namespace receipttest;

TEST_F(ReceiptScreenTest, NullifyAsksNeedsApprovalAndShowsARefusal)
{
    forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
    open();
    const struct {
        const char* name;
        bool yes;
        const char* approval;  // the system's approval switch; nullptr: not reached
        Response answer;
        QStringList prompts;
        bool cleared;
    } cases[] = {
        {"answered No", false, nullptr, Response::empty(), {}, false},
        {"approval switched off", true, "0", Response::empty(), {"Receipt Nullify authorisation invalid!"}, false},
        {"refused by the server", true, "1", Response::status(-1, "Receipt R0000001 is CLOSED."),
         {"Receipt R0000001 is CLOSED."}, false},
        {"nullified", true, "1", Response::status(0, "Receipt R0000001 nullified."), {}, true},
    };
    for (const auto& c : cases) {
        screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
        g_oLogin->m_authorisationLevel = c.approval && QLatin1String(c.approval) == QLatin1String("1") ? 1 : 0;
        db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved by SUPER."));
        db.on(QStringLiteral("sql_nullify_receipt"), c.answer);
        db.clearCalls();
        scriptedUi().clear();
        scriptedUi().queueAnswer(c.yes ? platform::vbYes : platform::vbNo);
        if (c.approval && QLatin1String(c.approval) == QLatin1String("1"))
            scriptedUi().queueModal([](QWidget* authorise) {
                controls::setText(controls::findControl(authorise, QStringLiteral("txtAuthoriser")), "SUPER");
                controls::setText(controls::findControl(authorise, QStringLiteral("txtPswd")), "SECRET");
                controls::ctl<controls::CommandButton>(authorise, QStringLiteral("cmdOk"))->setValue(true);
                return 0;
            });
        screen->cmdNullifyReceipt->setValue(true);
        flushEvents();
        const QStringList prompts = scriptedUi().prompts();
        ASSERT_FALSE(prompts.isEmpty()) << c.name;
        EXPECT_EQ(prompts.first(), "Nullfiy Receipt Data inclusive of ASN. There is no reversal. Continue?") << c.name;
        EXPECT_EQ(prompts.mid(1), c.prompts) << c.name;
        const bool sent = c.approval && QLatin1String(c.approval) == QLatin1String("1");
        EXPECT_EQ(db.textsTo(QStringLiteral("sql_nullify_receipt")),
                  sent ? QStringList{"sql_nullify_receipt  N'JOHN',  N'DEMO',  N'R0000001'"} : QStringList{})
            << c.name;
        EXPECT_EQ(screen->cboReceiptNo->Text().isEmpty(), c.cleared) << c.name;
    }
    g_oLogin->m_authorisationLevel = 0;
    // Without a receipt number nothing is asked.
    screen->cboReceiptNo->setText(QString());
    scriptedUi().clear();
    screen->cmdNullifyReceipt->setValue(true);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());
}

TEST_F(ReceiptScreenTest, EmailGrnQueuesTheClientsReceiptMail)
{
    open();
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    db.on(QStringLiteral("client_parameter_tbl_get"), Response::row({"param_value"}, {"Y"}));
    db.on(QStringLiteral("employee_master_field_get"), Response::row({"email"}, {"john@torveka.example"}));
    const struct {
        const char* procedure;
        int queued;
    } cases[] = {{"", 0}, {"email_grn_get", 1}};
    for (const auto& c : cases) {
        screen->sEmailReceiptProc = QString::fromLatin1(c.procedure);
        db.clearCalls();
        screen->cmdEmailGRN->setEnabled(true);
        screen->cmdEmailGRN->setValue(true);
        const QStringList queued = db.textsTo(QStringLiteral("email_queue_ins"));
        ASSERT_EQ(queued.size(), c.queued) << c.procedure;
        if (c.queued) {
            EXPECT_TRUE(queued.first().contains(" N'email_grn_get'")) << queued.first().toStdString();
            EXPECT_TRUE(queued.first().contains(" N'R0000001'")) << queued.first().toStdString();
        }
    }
}

class NullifyServer : public testsupport::ServerTest {};

TEST_P(NullifyServer, ADataEntryReceiptGoesWithItsLinesAnyOtherIsRefused)
{
    auto status = [](const QString& call) {
        auto rs = ExecuteSQL(call);
        return rs && !rs->Eof() ? StatusRow::read(*rs) : StatusRow{};
    };
    ASSERT_GT(installation_->scalar("SELECT count(*) FROM receipt_detail WHERE receipt_no = 'RC00000201'").toInt(), 0);
    installation_->exec("UPDATE receipt_header SET status = 'WAITING' WHERE receipt_no = 'RC00000201'");
    const StatusRow refused = status(QStringLiteral("sql_nullify_receipt N'ADMIN', N'DEMO', N'RC00000201'"));
    EXPECT_EQ(refused.sqlstatus, -1);
    EXPECT_EQ(refused.sqlmsg2, "Only a receipt in DATA ENTRY can be nullified.");
    installation_->exec("UPDATE receipt_header SET status = 'DATA ENTRY' WHERE receipt_no = 'RC00000201'");
    EXPECT_EQ(status(QStringLiteral("sql_nullify_receipt N'ADMIN', N'DEMO', N'RC00000201'")).sqlmsg,
              "Receipt RC00000201 nullified.");
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM receipt_detail WHERE receipt_no = 'RC00000201'").toInt(), 0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM receipt_header WHERE receipt_no = 'RC00000201'").toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("sql_nullify_receipt N'ADMIN', N'DEMO', N'RC00000201'")).sqlmsg,
              "Receipt Number not found.");
}

TORVEKA_ON_BOTH_ENGINES(NullifyServer);

} // namespace
