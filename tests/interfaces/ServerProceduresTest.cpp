// The interface procedures on the demo installation: the queue, the workspace and its
// messages, the pick-list upload with a failing line, the demo order upload, the
// interface clients, the upload-message e-mail rows, the warehouse-move import, the
// message centre, the carrier's waybill settings and the demo exports.

#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "tests/interfaces/ServerRows.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using framework::callText;
using ifctest::rowsOf;
using ifctest::status;

// Calls the server's interface procedures and checks their answers: callText builds a call, status
// reads the sqlstatus of its first row, and rowsOf reads named columns of its rows. The upload
// tests go through a workspace: stage clears and fills it, an upload procedure works through it,
// and the outcome is read back as messages for ADMIN. Lines, messages and orders stay on the
// server between calls, so the order of steps within a test matters. A status of -999 means that a
// call gave no row.
class InterfaceProcedures : public testsupport::ServerTest {
protected:
    // Clears first, so a second file for the same workspace cannot be staged by calling this
    // method again; it has to be added with further update calls. The file name goes with each
    // line, which keeps the files apart.
    void stage(const QString& owner, const QString& kind, const QString& file, const QStringList& lines)
    {
        ASSERT_EQ(status(callText(QStringLiteral("interface_manual_workspace_delete "), {owner, QStringLiteral("ADMIN")})), 0);
        for (const QString& line : lines)
            ASSERT_EQ(status(callText(QStringLiteral("interface_manual_workspace_update "),
                                      {owner, kind, line, file, QStringLiteral("ADMIN")})),
                      0);
    }
    // The tests read the answers by position: 0 is the status, 1 the text, 2 the file.
    const QStringList msgColumns{QStringLiteral("sqlstatus"), QStringLiteral("sqlmsg"), QStringLiteral("file_name")};
};

} // namespace

TEST_P(InterfaceProcedures, PickListsAreCheckedLineByLineAndKeptOnlyWhole)
{
    // Good lines in three forms: quoted fields with a hyphenated date and a seventh field, four
    // bare fields, and blanks around a customer with the unit left empty and a date without
    // hyphens. SO1 stands on two lines and SO2 on one, hence "3 lines, 2 orders" below.
    stage(QStringLiteral("DEMO"), QStringLiteral("UPLOAD PICKLIST"), QStringLiteral("D:\\IN\\A.CSV"),
          {QStringLiteral("\"SO1\",\"CUST01\",\"ITEM001\",\"24\",\"EA\",\"2026-03-05\",\"x\""),
           QStringLiteral("SO1,CUST01,ITEM004,48"), QStringLiteral("SO2, CUST02 ,ITEM002,12,,20260306")});
    // A second file staged in the same workspace, with two failing lines.
    for (const QString& line : {QStringLiteral("SO3,CUST03,ITEM003,10"), QStringLiteral("SO3,CUST03,ITEM999,5"),
                                QStringLiteral("SO3,NOBODY,ITEM003,-1")})
        ASSERT_EQ(status(callText(QStringLiteral("interface_manual_workspace_update "),
                                  {QStringLiteral("DEMO"), QStringLiteral("UPLOAD PICKLIST"), line,
                                   QStringLiteral("D:\\IN\\B.CSV"), QStringLiteral("ADMIN")})),
                  0);
    // The answer tells of the failed file (the manual import reports it); the messages
    // tell of each file.
    ASSERT_EQ(status(callText(QStringLiteral("bi_upload_option "),
                              {QStringLiteral("DEMO"), QStringLiteral("UPLOAD PICKLIST"), QStringLiteral("ADMIN")})),
              -1);
    const auto messages =
        rowsOf(callText(QStringLiteral("interface_manual_workspace_msg_get "), {QStringLiteral("ADMIN")}), msgColumns);
    // One message for the file that passed and one for each failing line of the other: 1 + 2 = 3.
    // The good first line of B.CSV gets none.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], (QVariantList{0, QStringLiteral("File uploaded: 3 lines, 2 orders."), QStringLiteral("D:\\IN\\A.CSV")}));
    EXPECT_EQ(messages[1][0].toInt(), -1);
    EXPECT_EQ(messages[1][1], QStringLiteral("Line 2: Item ITEM999 is not a product of client DEMO."));
    EXPECT_EQ(messages[2][1], QStringLiteral("Line 3: The quantity \"-1\" is not a number above 0."));
    EXPECT_EQ(messages[2][2], QStringLiteral("D:\\IN\\B.CSV"));

    // The same order again is refused; the e-mail rows name the file without its folder.
    stage(QStringLiteral("DEMO"), QStringLiteral("UPLOAD PICKLIST"), QStringLiteral("D:\\IN\\C.CSV"),
          {QStringLiteral("SO1,CUST01,ITEM001,1")});
    // Messages of the first upload would otherwise still be there for ADMIN and could appear among
    // the e-mail rows, where exactly one is expected.
    ExecuteSQL(QStringLiteral("interface_manual_workspace_msg_delete  N'ADMIN'"), true);
    // SO1 is known by now because A.CSV was kept although B.CSV failed in the same call.
    ExecuteSQL(callText(QStringLiteral("bi_upload_option "), {QStringLiteral("DEMO"), QStringLiteral("UPLOAD PICKLIST"), QStringLiteral("ADMIN")}));
    const auto mail = rowsOf(QStringLiteral("email_interface_upload_msg_get  N'ADMIN',  N'DEMO', 6"),
                             {QStringLiteral("email_line1"), QStringLiteral("header1"), QStringLiteral("detail1")});
    ASSERT_EQ(mail.size(), 1);
    // Index 2 is detail1: the file name, the message code, the message text and then the staged
    // line itself in brackets.
    EXPECT_EQ(mail[0][2], QStringLiteral("C.CSV - Msg Code: -1 - Line 1: Order SO1 has been uploaded before. "
                                         "(SO1,CUST01,ITEM001,1)"));
}

TEST_P(InterfaceProcedures, TheDemoOrderUploadTakesTheLinesStagedUnderTheFilesPath)
{
    const QString file = QStringLiteral("D:\\IN\\ORD1.TXT");
    // The path is passed as the kind as well as the file name, since the procedure below is given
    // the path and neither an owner nor a kind.
    stage(QStringLiteral("ACME"), file, file, {QStringLiteral("PO9,CUST01,TV-43,2")});
    // The call answers 0 even though the one line fails; the failure shows only in the message
    // read next.
    ASSERT_EQ(status(callText(QStringLiteral("demo_order_upload "), {file, QStringLiteral("ADMIN"), QStringLiteral("N")})), 0);
    const auto messages =
        rowsOf(callText(QStringLiteral("interface_manual_workspace_msg_get "), {QStringLiteral("ADMIN")}), msgColumns);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][2], file);
    EXPECT_LT(messages[0][0].toInt(), 0); // ACME has no customer CUST01
}

TEST_P(InterfaceProcedures, QueueClientsMessageCentreMovesAndCarrier)
{
    ASSERT_EQ(status(callText(QStringLiteral("interface_queue_insert "),
                              {QStringLiteral("GRN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("DEMO"),
                               QStringLiteral("RC1"), QString(), QString(), QStringLiteral("ADMIN"), QStringLiteral("VB -")})),
              0);
    EXPECT_EQ(rowsOf(QStringLiteral("client_interface_get"), {QStringLiteral("Client")}),
              (QList<QVariantList>{{QStringLiteral("ACME")}, {QStringLiteral("DEMO")}}));
    EXPECT_EQ(status(callText(QStringLiteral("msg_center_update "),
                              {QStringLiteral("ADMIN"), QStringLiteral("UPLOAD"), QStringLiteral("m"), QStringLiteral("ADMIN")})),
              0);
    EXPECT_EQ(status(callText(QStringLiteral("msg_center_update "),
                              {QStringLiteral("NOBODY"), QStringLiteral("UPLOAD"), QStringLiteral("m"), QStringLiteral("ADMIN")})),
              -1);
    // Fifteen arguments: the client, the numbers 0 to 12 as text, and the user.
    QStringList row{QStringLiteral("DEMO")};
    for (int i = 0; i < 13; ++i)
        row << QString::number(i);
    row << QStringLiteral("ADMIN");
    EXPECT_EQ(status(callText(QStringLiteral("whse_move_import "), row)), 0);
    // The carrier's row names demo_waybill_export, the procedure called next.
    EXPECT_EQ(rowsOf(callText(QStringLiteral("entity_master_get "), {QStringLiteral("HAULCO")}),
                     {QStringLiteral("ftp_folder"), QStringLiteral("waybill_procedure"), QStringLiteral("separator"),
                      QStringLiteral("file_type")}),
              (QList<QVariantList>{{QString(), QStringLiteral("demo_waybill_export"), QStringLiteral(","), QStringLiteral("CSV")}}));
    EXPECT_EQ(rowsOf(callText(QStringLiteral("demo_waybill_export "), {QStringLiteral("DEMO"), QStringLiteral("SO00000001"), QStringLiteral("DO1")}),
                     {QStringLiteral("item_no"), QStringLiteral("delivery_order")}),
              (QList<QVariantList>{{QStringLiteral("ITEM001"), QStringLiteral("DO1")}}));
    EXPECT_EQ(rowsOf(callText(QStringLiteral("get_report_procedure "), {QStringLiteral("PROCEDURE"), QStringLiteral("EXPORT DESPATCH")}),
                     {QStringLiteral("ref_name")}),
              (QList<QVariantList>{{QStringLiteral("demo_export_despatch_confirm")}}));
}

// A file the WI import has brought in is refused the second time, by its name in any
// letter case; another file is not.
TEST_P(InterfaceProcedures, AnImportedFileIsRefusedTheSecondTime)
{
    const QString file = QStringLiteral("PRODUCT_20260301.csv");
    // Asked before the file is logged; after the log call below the same question is refused.
    EXPECT_EQ(status(callText(QStringLiteral("validate_wi_import "), {file})), 0);
    EXPECT_EQ(status(callText(QStringLiteral("wi_import_file_log_update "), {file, QStringLiteral("ADMIN")})), 0);
    EXPECT_EQ(status(callText(QStringLiteral("wi_import_file_log_update "), {QString(), QStringLiteral("ADMIN")})), -1);
    // Both the stem and the extension change case here, and the message gives the name as asked,
    // not as logged.
    const QList<QVariantList> refused =
        rowsOf(callText(QStringLiteral("validate_wi_import "), {QStringLiteral("product_20260301.CSV")}),
               {QStringLiteral("sqlstatus"), QStringLiteral("sqlmsg")});
    ASSERT_EQ(refused.size(), 1);
    EXPECT_NE(refused.first().value(0).toInt(), 0);
    EXPECT_EQ(refused.first().value(1).toString(), QStringLiteral("File product_20260301.CSV has already been imported."));
    EXPECT_EQ(status(callText(QStringLiteral("validate_wi_import "), {QStringLiteral("PRODUCT_20260302.csv")})), 0);
}

// A TEST_P body runs only for the parameters an instantiation supplies, so this line has to name
// the same fixture class as the tests above.
TORVEKA_ON_BOTH_ENGINES(InterfaceProcedures);
