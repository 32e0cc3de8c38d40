// Label jobs on the demo installation: the header saved (new jobs numbered, distinct
// across two workstations), read back and looked up; lines written by number and read
// in the grid's order; label options added, read with their flags, kept from deletion
// while a job prints with them, and deleted; the refusals.

#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <set>
#include <thread>

namespace {

using testsupport::statusOf;

// Adds nothing to the base fixture; it gives these cases a suite name of their own, which the last
// line of the file needs to instantiate them.
class LabelJobs : public testsupport::ServerTest {};

TEST_P(LabelJobs, TheDemoJobReadsBackWithItsLinesAndTemplate)
{
    // The expected values are the demo installation's own data, so a change to the demo job or to
    // the CARTON option has to be made here too.
    const QVariantMap header = firstRow("label_master_get N'DEMO', N'LJ00000001'");
    EXPECT_EQ(header.value("sales_order").toString(), "SO00000101");
    EXPECT_EQ(header.value("Customer").toString(), "CUST02");
    EXPECT_EQ(header.value("label_type").toString(), "CARTON");
    EXPECT_FALSE(header.value("customer_name").toString().isEmpty());
    EXPECT_EQ(header.value("pack_count").toInt(), 3);
    // The whole list is compared, so the order of the lines counts as well as their quantities;
    // its three entries agree with the pack_count of 3 above.
    EXPECT_EQ(columnValues("label_detail_get N'LABEL_LINE', N'DEMO', N'LJ00000001'", "pack_qty"),
              (QStringList{"80", "80", "40"}));
    EXPECT_EQ(columnValues("label_utility_get N'DEMO'", "label_type"), QStringList{"CARTON"});
    const QVariantMap option = firstRow("get_label_utility N'DEMO', N'CARTON'");
    EXPECT_EQ(option.value("template_name").toString(), "Carton Label - DEMO.rpt");
    EXPECT_EQ(option.value("pack_issue").toString(), "Y");
    EXPECT_EQ(option.value("Batch_No").toString(), "N");
    // The exact one-entry list also needs the demo data to be as installed: a job that another
    // case had added for DEMO and left behind would show up beside LJ00000001.
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'LABEL_JOB', N'DEMO', N'LJ'", "Job_No"), QStringList{"LJ00000001"});
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'LABEL_OPTION', N'CAR'", "Label_Option"), QStringList{"CARTON"});
    // The look-up window lays both kinds out by their own layouts.
    EXPECT_EQ(rowCount("system_gridtitle_get N'LABEL_JOB'"), 6);
    EXPECT_EQ(rowCount("system_gridtitle_get N'LABEL_OPTION'"), 4);
    EXPECT_EQ(firstRow("field_size_get N'LABEL_DETAIL', N'REMARK'").value("field_size").toInt(), 255);
}

TEST_P(LabelJobs, ANewJobIsNumberedAndItsLinesAreWrittenByNumber)
{
    // The NULL in third place is the job number, and leaving it out is what asks the server to
    // draw a new one.
    const QVariantMap saved = firstRow("label_master_update N'ADMIN', N'DEMO', NULL, N'CARTON', N'CUST02', N'SO00000101',"
                                       " N'DO-1', {d'2026-03-04'}, 2");
    // An ASSERT, because every later call in this case is built from the returned number.
    ASSERT_EQ(saved.value("sqlstatus").toInt(), 0) << saved.value("sqlmsg").toString().toStdString();
    const QString job = saved.value("job_no").toString();
    EXPECT_TRUE(job.startsWith("LJ")) << job.toStdString();
    EXPECT_NE(job, "LJ00000001");
    // Saved again under its number: changed, not added.
    EXPECT_EQ(statusOf(QStringLiteral("label_master_update N'ADMIN', N'DEMO', N'%1', N'CARTON', N'CUST02', N'SO00000101',"
                                      " N'DO-2', NULL, 5").arg(job)).status, 0);
    // The first save said DO-1, so reading DO-2 under the same number shows that the row itself
    // was changed.
    EXPECT_EQ(firstRow(QStringLiteral("label_master_get N'DEMO', N'%1'").arg(job)).value("do_no").toString(), "DO-2");

    // Builds one line write for the drawn job. The markers are filled from the lowest up: %1 the
    // job, %2 the line number, %3 the pack number and %4 the remark. The fixed N'30', N'10', N'20'
    // before the weight are height, width and depth.
    const auto line = [&](int n, const char* pack, const char* remark) {
        return QStringLiteral("label_detail_update N'ADMIN', N'DEMO', N'%1', N'%2', N'%3', N'ITEM003', N'A', N'EA', N'10',"
                              " N'L1', N'B1', N'01/05/2027', NULL, N'S', N'RED', N'C1', N'SN1', N'P1', N'30', N'10',"
                              " N'20', N'2.5', N'%4'")
            .arg(job).arg(n).arg(QString::fromLatin1(pack), QString::fromLatin1(remark));
    };
    // The temporary QByteArray lives until the end of the whole statement, so the pointer handed
    // to line() is still good while the text is built.
    for (int n = 1; n <= 3; ++n)
        ASSERT_EQ(statusOf(line(n, QByteArray::number(n).constData(), "first")).status, 0);
    ASSERT_EQ(statusOf(line(2, "7", "second")).status, 0);
    const QString read = QStringLiteral("label_detail_get N'LABEL_LINE', N'DEMO', N'%1'").arg(job);
    EXPECT_EQ(columnValues(read, "line_no"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(columnValues(read, "pack_no"), (QStringList{"1", "7", "3"}));
    EXPECT_EQ(columnValues(read, "remark"), (QStringList{"first", "second", "first"}));
    // Height, width and depth arrive in that order and read back as width, depth, height.
    const QVariantMap first = firstRow(read);
    EXPECT_EQ(first.value("width").toString(), "10");
    EXPECT_EQ(first.value("depth").toString(), "20");
    EXPECT_EQ(first.value("height").toString(), "30");
    EXPECT_EQ(first.value("weight").toString(), "2.5");

    // Refusals change nothing.
    const QString refused[] = {
        QStringLiteral("label_master_update N'ADMIN', N'DEMO', N'LJ99999999', NULL, NULL, NULL, NULL, NULL, NULL"),
        QStringLiteral("label_master_update N'ADMIN', N'NOSUCH', NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
        QStringLiteral("label_master_update N'ADMIN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
        line(0, "1", "zero"),
        line(1, "1", "x").replace(job, QStringLiteral("LJ99999999")),
    };
    // The calls are, in order: a job number that does not exist, an unknown client, no client,
    // line number 0, and a good line moved to an unknown job.
    for (const QString& call : refused)
        EXPECT_EQ(statusOf(call).status, -1) << call.toStdString();
    // A refused write that had gone through would show here as a remark "zero" or "x", or as an
    // extra line.
    EXPECT_EQ(columnValues(read, "remark"), (QStringList{"first", "second", "first"}));
}

TEST_P(LabelJobs, TwoWorkstationsNeverShareAJobNumber)
{
    constexpr int kJobs = 15;
    QStringList drawn[2];
    // Each thread opens its own connection and appends to its own list, so the two share no data
    // in the test and need no lock. A connection that fails to open leaves the list empty, which
    // the size checks after the joins report.
    auto workstation = [this](QStringList* numbers) {
        auto connection = installation_->open();
        if (!connection)
            return;
        for (int i = 0; i < kJobs; ++i) {
            platform::DbError error;
            auto rs = connection->OpenRecordset(
                "label_master_update N'ADMIN', N'DEMO', NULL, NULL, NULL, NULL, NULL, NULL, NULL", &error);
            // A failed call adds nothing, so a list shorter than kJobs means that a save was
            // refused or broke off.
            if (rs && !rs->Eof())
                numbers->append(rs->Text("job_no"));
        }
        connection->Close();
    };
    std::thread first(workstation, &drawn[0]);
    std::thread second(workstation, &drawn[1]);
    // Both joins come before the first ASSERT: an ASSERT returns from the test at once, and
    // destroying a thread that is still joinable ends the whole process. They also make the lists
    // complete before they are read.
    first.join();
    second.join();
    ASSERT_EQ(drawn[0].size(), kJobs);
    ASSERT_EQ(drawn[1].size(), kJobs);
    std::set<QString> distinct(drawn[0].begin(), drawn[0].end());
    distinct.insert(drawn[1].begin(), drawn[1].end());
    // Two lists of 15 must give a set of 30; a number drawn twice, by one workstation or by both,
    // would make it smaller.
    EXPECT_EQ(distinct.size(), size_t(2 * kJobs));
}

TEST_P(LabelJobs, LabelOptionsAreSavedReadAndDeleted)
{
    // Fifteen flags by position, in the order of the column list read back below. Places 1, 3, 12
    // and 15 are Y: delivery, Batch_No, dimension and pack_issue.
    const QString flags = QStringLiteral("N'Y', N'N', N'Y', N'N', N'N', N'N', N'N', N'N', N'N', N'N', N'N', N'Y', N'N', N'N', N'Y'");
    const QString save = QStringLiteral("update_label_utility N'DEMO', N'pallet', N'C:\\Labels\\Pallet Tag.rpt', 5, N'V1',"
                                        " N'Vendor One', N'DC1', N'CUST01', %1, N'ADMIN'")
                             .arg(flags);
    ASSERT_EQ(statusOf(save).status, 0);
    // The option was sent as "pallet" and is listed as PALLET, so the name is kept in upper case.
    EXPECT_EQ(columnValues("label_utility_get N'DEMO'", "label_type"), (QStringList{"CARTON", "PALLET"}));
    const QVariantMap read = firstRow("get_label_utility N'DEMO', N'PALLET'");
    // A workstation's folder is not kept: the name runs from every report folder.
    EXPECT_EQ(read.value("template_name").toString(), "Pallet Tag.rpt");
    EXPECT_EQ(read.value("last_seq").toInt(), 5);
    EXPECT_EQ(read.value("Destination").toString(), "DC1");
    QStringList answered;
    for (const char* column : {"delivery", "Lot_No", "Batch_No", "Size", "Class", "color", "Serial_No", "expiry_date",
                               "Prod_Date", "Grade", "weight", "dimension", "do_no", "UOM", "pack_issue"})
        answered << read.value(QString::fromLatin1(column)).toString();
    // One letter for each column, so a flag stored under its neighbour's column shows up as a
    // shifted Y.
    EXPECT_EQ(answered.join(QString()), "YNYNNNNNNNNYNNY");

    // This save leaves out both the template file and the vendor code and must be refused.
    EXPECT_EQ(statusOf(QStringLiteral("update_label_utility N'DEMO', N'X', NULL, 0, NULL, N'V', NULL, NULL, %1, N'ADMIN'")
                           .arg(flags))
                  .status,
              -1);
    // The demo job prints with CARTON, so the delete is refused and the message has to name that
    // job.
    const testsupport::StatusAnswer used = statusOf("delete_label_utility N'DEMO', N'CARTON', N'ADMIN'");
    EXPECT_EQ(used.status, -1);
    EXPECT_TRUE(used.message.contains("LJ00000001")) << used.message.toStdString();
    EXPECT_EQ(statusOf("delete_label_utility N'DEMO', N'PALLET', N'ADMIN'").status, 0);
    // The second delete finds no such option and answers -1, so deleting is not silently
    // repeatable.
    EXPECT_EQ(statusOf("delete_label_utility N'DEMO', N'PALLET', N'ADMIN'").status, -1);
    EXPECT_EQ(columnValues("label_utility_get N'DEMO'", "label_type"), QStringList{"CARTON"});
}

// TEST_P bodies run only for a suite that is instantiated, so this line has to stay for the cases
// above to run at all.
TORVEKA_ON_BOTH_ENGINES(LabelJobs);

} // namespace
