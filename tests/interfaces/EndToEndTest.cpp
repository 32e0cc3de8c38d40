// Interfaces end to end on the demo installation: the demo client's receipt confirmation
// written to the export folder and, with the queue method, queued on the server; then
// the automatic upload opened from the Interfaces menu as a user opens it, both sample
// order files uploaded with Upload Orders and a Yes: the logs written, the good file
// moved to UPLOADED\ and the one with a failing line to ERROR\, the tree filled, and the
// upload-message mail taken by an SMTP server on the loopback.

#include "interfaces/ProcedureInterface.h"
#include "interfaces/frmAutoUpload.h"
#include "tests/interfaces/E2EFixture.h"

using namespace controls;
using namespace ifce2e;

TEST_P(InterfacesE2E, ReceiptConfirmationFileThenQueued)
{
    ExportProcedure(QStringLiteral("GRN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("DEMO"),
                    QStringLiteral("RC00000001"), QString(), QString(), QStringLiteral("frmReceipt"));
    const QStringList files = QDir(program.path() + QStringLiteral("/Data/EXPORT")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("GRN2026030210"))) << files.first().toStdString();
    EXPECT_TRUE(files.first().endsWith(QStringLiteral(".CSV")));
    EXPECT_EQ(readAll(program.path() + QStringLiteral("/Data/EXPORT/") + files.first()),
              QByteArray("\"RC\",\"DEMO\",\"RC00000001\",\"ITEM003\",\"128\",\"A-02-02-1\",\"UNASSIGNED\"\r\n"));
    EXPECT_TRUE(testsupport::scriptedUi().prompts().isEmpty());

    ASSERT_TRUE(installation_->exec("UPDATE client_parameter SET param_value = 'QUEUE' WHERE client = 'DEMO'"
                                    " AND param_code = 'INTERFACE_EXPORT_METHOD'"));
    ExportProcedure(QStringLiteral("GRN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("DEMO"),
                    QStringLiteral("RC00000001"), QString(), QString(), QStringLiteral("frmReceipt"));
    const platform::ResultTable queued =
        query("SELECT base_name, event_kind, client, key1, user_id, source, status FROM interface_queue"
                  " WHERE event_kind = 'EXPORT RECEIPT'"); // the demo keeps an archived order of its own
    ASSERT_EQ(queued.rows.size(), 1);
    EXPECT_EQ(queued.rows.first(),
              (QVariantList{QStringLiteral("GRN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("DEMO"),
                            QStringLiteral("RC00000001"), QStringLiteral("ADMIN"), QStringLiteral("VB - ExportProcedure"),
                            QStringLiteral("PENDING")}));
    EXPECT_EQ(QDir(program.path() + QStringLiteral("/Data/EXPORT")).entryList(QDir::Files).size(), 1);
}

TEST_P(InterfacesE2E, BothSampleFilesUploadFromTheMenu)
{
    auto* screen = qobject_cast<frmAutoUpload*>(openOption(QStringLiteral("mnuAutoUpload")));
    ASSERT_TRUE(screen);
    auto* tree = ctl<TreeView>(screen, QStringLiteral("TreeView"));
    ASSERT_EQ(tree->Nodes().Count(), 2);
    EXPECT_EQ(tree->Nodes().Item(1)->Key(), QStringLiteral("PK-PCK20260301A.CSV"));
    EXPECT_EQ(tree->Nodes().Item(2)->Key(), QStringLiteral("PK-PCK20260301B.CSV"));
    EXPECT_FALSE(screen->Timer1()->isActive()); // AUTO_UPLOAD_ENABLED "N"

    testsupport::scriptedUi().queueAnswer(platform::vbYes);
    auto* upload = ctl<CommandButton>(screen, QStringLiteral("cmdUpload"));
    upload->setFocus();
    QTest::keyClick(upload, Qt::Key_Space);
    settle();

    QStringList prompts = testsupport::scriptedUi().prompts();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Commence Uploading?")});
    EXPECT_TRUE(QFileInfo::exists(importFolder + QStringLiteral("UPLOADED/PCK20260301A.CSV")));
    EXPECT_TRUE(QFileInfo::exists(importFolder + QStringLiteral("ERROR/PCK20260301B.CSV")));
    EXPECT_TRUE(QDir(importFolder).entryList(QDir::Files).isEmpty());

    EXPECT_EQ(QString::fromLatin1(readAll(screen->uploadLog())),
              QStringLiteral(".\\Data\\IMPORT\\DEMO\\PCK20260301A.CSV : File uploaded: 3 lines, 2 orders. - SO260301, "
                             "SO260302\r\n.\\Data\\IMPORT\\DEMO\\PCK20260301B.CSV : Line 2: Item ITEM999 is not a "
                             "product of client DEMO. - \"SO260303\",\"CUST03\",\"ITEM999\",\"5\",\"EA\",\"2026-03-07\","
                             "\"Unknown item\"\r\n"));
    EXPECT_EQ(readAll(screen->errorLog()).count("\r\n"), 1);
    EXPECT_EQ(readAll(screen->successLog()).count("\r\n"), 1);
    QStringList keys;
    for (int i = 1; i <= tree->Nodes().Count(); ++i)
        keys << tree->Nodes().Item(i)->Key();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("ALL"), QStringLiteral("ERROR"), QStringLiteral("SUCCESS"),
                                 QStringLiteral("AS-PCK20260301A.CSV"), QStringLiteral("SS-PCK20260301A.CSV"),
                                 QStringLiteral("AS-PCK20260301B.CSV"), QStringLiteral("AE-PCK20260301B.CSV")}));

    // The accepted lines wait for the sales orders.
    EXPECT_EQ(query("SELECT order_no, item, qty FROM upload_picklist ORDER BY order_no, line_no").rows.size(), 3);

    // The upload-message mail, from the user to the client's upload-message address.
    QList<testsupport::ReceivedMail> mails;
    for (int i = 0; i < 100 && mails.isEmpty(); ++i) {
        QTest::qWait(50);
        mails = sink.mails();
    }
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails.first().subject, QStringLiteral("Interface Upload Messages DEMO"));
    EXPECT_EQ(mails.first().recipients, QStringList{QStringLiteral("orders@demo.example")});
    EXPECT_EQ(mails.first().mailFrom, QStringLiteral("warehouse@torveka.example")) << "the site's sender";
    EXPECT_TRUE(mails.first().body.contains("PCK20260301B.CSV - Msg Code: -1 - Line 2: Item ITEM999"));
    EXPECT_TRUE(mails.first().body.contains("Immediate attention is required for negative Msg Code."));

    // View Errors shows the error log.
    QTest::mouseClick(ctl<CommandButton>(screen, QStringLiteral("cmdViewError")), Qt::LeftButton);
    ASSERT_FALSE(testsupport::scriptedUi().openedUrls().isEmpty());
    EXPECT_EQ(testsupport::scriptedUi().openedUrls().last().toLocalFile(),
              platform::localPath(screen->errorLog()));
}

TORVEKA_ON_BOTH_ENGINES(InterfacesE2E);
