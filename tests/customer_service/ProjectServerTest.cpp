// The project warranty procedures on a demo installation: a project numbered per client in
// DATA ENTRY, its checks, a serial once per project, a serial without quantity counting
// one, the items' quantities from their serials, the deletes. The demo: ACME's PJ000001
// for SHOP01 with TV-55 (two serials) and FAN-16 (one).

#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// Wraps the project procedures in three helpers, so that a test states just the values it varies.
// TEST_P runs the same expectations for each engine the suite is instantiated with.
class ProjectServerTest : public testsupport::ServerTest {
protected:
    // Saves a project header and hands back the answer row. An empty project number goes as NULL,
    // which asks the server to number a new project. The arguments without a parameter are fixed
    // texts.
    QVariantMap saveHeader(const QString& project, const QString& name, const QString& customer = "SHOP02",
                           const QString& months = "12")
    {
        auto lit = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : "N'" + v + u'\''; };
        // The four values go in with one arg() call, so a percent sign inside a value is not taken
        // for a later placeholder.
        return firstRow(QStringLiteral("pm_project_master_update N'ACME', %1, %2, %3, N'DATA ENTRY', N'Gurney Plaza',"
                                       " NULL, N'Penang', N'MY', NULL, N'Lim', NULL, NULL, NULL, NULL,"
                                       " {d'2026-03-01'}, %4, NULL, N'ADMIN'")
                            .arg(lit(project), lit(name), lit(customer), lit(months)));
    }

    // Returns the answer's sqlstatus alone: 0 for a saved serial, -1 for a refused one. An empty
    // quantity is sent as NULL, others as quoted text.
    int saveSerial(const QString& project, const QString& item, const QString& serial, const QString& qty)
    {
        return firstRow(QStringLiteral("pm_project_serial_update N'ACME', N'%1', N'%2', N'%3', %4, N'WHITE', NULL,"
                                       " NULL, {d'2027-03-01'}, N'U1', N'ADMIN'")
                            .arg(project, item, serial, qty.isEmpty() ? QStringLiteral("NULL") : "N'" + qty + u'\''))
            .value("sqlstatus")
            .toInt();
    }

    // Gives the project's items as "item=quantity" in the server's order. The quantity passes
    // through a double, so a value of four reads "FAN-16=4" however many decimals the column
    // carries.
    QStringList items(const QString& project)
    {
        QStringList out;
        auto rs = ExecuteSQL(QStringLiteral("pm_project_item_get  N'ACME', N'%1'").arg(project));
        // Testing rs first makes a failed call end as an empty list instead of a null dereference.
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Text("item_no") + u'=' + QString::number(rs->Fields("Qty").toDouble());
        return out;
    }
};

TEST_P(ProjectServerTest, ProjectsAreNumberedPerClientAndCheckedOnSave)
{
    // The demo's single ACME project fixes the next number: the save below must answer PJ000002.
    EXPECT_EQ(columnValues("pm_project_open_get N'ACME'", "project_no"), QStringList{"PJ000001"});
    EXPECT_EQ(items("PJ000001"), (QStringList{"FAN-16=1", "TV-55=2"}));
    const QVariantMap made = saveHeader("", "Penang fans");
    EXPECT_EQ(made.value("sqlstatus").toInt(), 0) << made.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(made.value("project_no").toString(), "PJ000002");
    EXPECT_EQ(made.value("Status").toString(), "DATA ENTRY");
    EXPECT_TRUE(made.value("project_date").isValid());
    // Reads the project back with a separate call, so the checks cover what was stored and not
    // what the save echoed.
    const QVariantMap stored = firstRow("pm_project_master_get N'ACME', N'PJ000002'");
    EXPECT_EQ(stored.value("project_name").toString(), "Penang fans");
    EXPECT_EQ(stored.value("Customer").toString(), "SHOP02");
    // The name comes from the customer record, for the screen to show beside the code.
    EXPECT_EQ(stored.value("customer_name").toString(), "Acme Outlet Penang");
    // Lower-case client and project codes must find the same record.
    EXPECT_EQ(firstRow("pm_project_master_get N'acme', N'pj000001'").value("customer_name").toString(),
              "Acme Outlet KLCC");
    EXPECT_EQ(stored.value("warranty_mth").toInt(), 12);
    EXPECT_EQ(stored.value("commence_date").toDate(), QDate(2026, 3, 1));

    struct Refusal {
        const char* name;
        const char* customer;
        const char* months;
    };
    // Each row spoils one value: no name, an unknown customer, a fraction, a negative number, a
    // text as months.
    for (const Refusal& r : {Refusal{"", "SHOP02", "12"}, Refusal{"X", "NOBODY", "12"}, Refusal{"X", "SHOP02", "1.5"},
                             Refusal{"X", "SHOP02", "-3"}, Refusal{"X", "SHOP02", "ABC"}}) {
        const QVariantMap refused = saveHeader("", r.name, r.customer, r.months);
        EXPECT_EQ(refused.value("sqlstatus").toInt(), -1) << r.name << r.customer << r.months;
        // The screen keeps a status it can save with.
        EXPECT_EQ(refused.value("Status").toString(), "DATA ENTRY") << r.months;
    }
    // The open list shows that none of the five refused saves left a project behind.
    EXPECT_EQ(columnValues("pm_project_open_get N'ACME'", "project_no"), (QStringList{"PJ000001", "PJ000002"}));
}

TEST_P(ProjectServerTest, SerialsStandOncePerProjectAndMakeTheItemsQuantities)
{
    // An assertion, since the remaining calls name PJ000002 literally.
    ASSERT_EQ(saveHeader("", "Penang fans").value("project_no").toString(), "PJ000002");
    EXPECT_EQ(saveSerial("PJ000002", "FAN-16", "SN-1", ""), 0);
    EXPECT_EQ(saveSerial("PJ000002", "FAN-16", "SN-2", "3"), 0);
    EXPECT_EQ(saveSerial("PJ000002", "TV-43", "SN-3", "1"), 0);
    // SN-1 without a quantity counts 1 and SN-2 counts 3, so FAN-16 stands at 4.
    EXPECT_EQ(items("PJ000002"), (QStringList{"FAN-16=4", "TV-43=1"}));
    // The same serial under another item is refused; under its own item it is amended.
    EXPECT_EQ(saveSerial("PJ000002", "TV-55", "SN-1", "1"), -1);
    EXPECT_EQ(saveSerial("PJ000002", "FAN-16", "SN-1", "2"), 0);
    // The amendment replaces SN-1's quantity of 1 by 2, giving 2 + 3 = 5. Adding it on top would
    // give 6.
    EXPECT_EQ(items("PJ000002"), (QStringList{"FAN-16=5", "TV-43=1"}));
    // The same serial in another project is another warranty.
    EXPECT_EQ(saveSerial("PJ000001", "FAN-16", "SN-1", ""), 0);
    EXPECT_EQ(saveSerial("PJ000002", "NO-ITEM", "SN-9", ""), -1);
    EXPECT_EQ(saveSerial("PJ999999", "FAN-16", "SN-9", ""), -1);
    // A quantity of 0 is refused, although a missing one is accepted as 1.
    EXPECT_EQ(saveSerial("PJ000002", "FAN-16", "SN-9", "0"), -1);
    EXPECT_EQ(rowCount("pm_project_item_serial_get N'ACME', N'PJ000002', N'FAN-16'"), 2);
    // NULL as the item lists the whole project: SN-1, SN-2 and SN-3. The refused SN-9 is not among
    // them.
    EXPECT_EQ(rowCount("pm_project_item_serial_get N'ACME', N'PJ000002', NULL"), 3);

    EXPECT_EQ(firstRow("pm_project_serial_delete N'ACME', N'PJ000002', N'FAN-16', N'SN-2', N'ADMIN'")
                  .value("sqlstatus")
                  .toInt(),
              0);
    // Repeating the delete must be refused, because the serial is already gone.
    EXPECT_EQ(firstRow("pm_project_serial_delete N'ACME', N'PJ000002', N'FAN-16', N'SN-2', N'ADMIN'")
                  .value("sqlstatus")
                  .toInt(),
              -1);
    // Without SN-2's 3, FAN-16 falls from 5 to 2.
    EXPECT_EQ(items("PJ000002"), (QStringList{"FAN-16=2", "TV-43=1"}));
    // The project still has serials here; its delete is accepted and takes them along, as the next
    // count shows.
    EXPECT_EQ(firstRow("pm_project_delete N'ACME', N'PJ000002', N'ADMIN'").value("sqlstatus").toInt(), 0);
    EXPECT_EQ(rowCount("pm_project_item_serial_get N'ACME', N'PJ000002', NULL"), 0);
    EXPECT_EQ(firstRow("pm_project_delete N'ACME', NULL, N'ADMIN'").value("sqlstatus").toInt(), -1);
}

// GoogleTest runs a TEST_P suite through an instantiation, so the tests above depend on this line.
TORVEKA_ON_BOTH_ENGINES(ProjectServerTest);

} // namespace
