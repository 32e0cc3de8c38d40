// Carton selection: the pop-up opened from the entry screen on its order, every scan or
// double click sent at once with the grid following the server's answer, Process only
// with a carton listed, and the entry screen's lines read again however it closed.

#include "sales_orders/frmSOCarton.h"
#include "tests/sales_orders/SOFixture.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using namespace sotest;
using sales_orders::frmSOCarton;

// Plays a whole carton session against scripted answers: scans that add, a scan that removes,
// double clicks, and Process with and without a carton. The session runs inside a callback queued
// before the button is clicked, because the click returns only after the pop-up has closed. Every
// scan first replaces the server's answer, and the grid must follow the carton in that answer, not
// the text typed. What the entry screen does afterwards is checked behind the click.
class CartonTest : public SOScreenTest {
protected:
    void SetUp() override
    {
        SOScreenTest::SetUp();
        sales_orders::registerSOCarton();
        // Gives the pop-up one carton at load, so the grid starts with CTN0001 below its title
        // row.
        db.on(QStringLiteral("sales_carton_get"), Response::rows({"carton_no"}, {{"CTN0001"}}));
    }

    // Row 0 is the title row, so a grid with one row gives an empty list.
    static QStringList listed(frmSOCarton* d)
    {
        QStringList cartons;
        for (int row = 1; row < d->Grid->Rows(); ++row)
            cartons << d->Grid->TextMatrix(row, 0);
        return cartons;
    }

    // A carton typed into the scan box and Enter pressed, the server answering `status`
    // and `carton`.
    void scan(frmSOCarton* d, const char* typed, int status, const char* carton)
    {
        // Registered anew for each scan; the later answer takes the place of the earlier one. A
        // status other than 0 brings the refusal text.
        db.on(QStringLiteral("sales_carton_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "carton_no"},
                            {status, status ? "Carton refused." : "Done.", "", QString::fromLatin1(carton)}));
        QTest::keyClicks(d->txtScan->editor(), QString::fromLatin1(typed));
        QTest::keyClick(d->txtScan->editor(), Qt::Key_Return);
    }
};

TEST_F(CartonTest, ScansAndDoubleClicksFollowTheServerAndProcessMakesTheLines)
{
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    db.clearCalls();
    ui().queueModal([this](QWidget* dialog) {
        auto* d = qobject_cast<frmSOCarton*>(dialog);
        EXPECT_EQ(d->Caption(), "Please input required carton number");
        EXPECT_EQ(d->txtClient->Text() + "/" + d->txtOrderNo->Text() + "/" + d->txtCustomer->Text(), "DEMO/SO1/CUST01");
        EXPECT_EQ(listed(d), QStringList{"CTN0001"});
        EXPECT_EQ(d->Grid->FixedRows(), 1);

        // The rows run in order on one grid: a new carton is added, the same carton again adds no
        // second row, a refused one changes nothing, and c3 is listed as CTN0003 because the
        // server answered so.
        const struct {
            const char* typed;
            int status;
            const char* answered;
            QStringList grid;
            const char* said;
        } scans[] = {
            {"ctn0002", 0, "CTN0002", {"CTN0001", "CTN0002"}, ""},
            {"CTN0002", 0, "CTN0002", {"CTN0001", "CTN0002"}, ""},
            {"X9", -1, "", {"CTN0001", "CTN0002"}, "Carton refused."},
            {"c3", 0, "CTN0003", {"CTN0001", "CTN0002", "CTN0003"}, ""},
        };
        for (const auto& s : scans) {
            SCOPED_TRACE(s.typed);
            // Without this the refusal of the third scan would still be among the prompts of the
            // fourth. A scan that succeeds shows nothing, although its answer says Done.
            ui().clear();
            scan(d, s.typed, s.status, s.answered);
            EXPECT_EQ(listed(d), s.grid);
            EXPECT_EQ(ui().prompts().join(u'|'), QString::fromLatin1(s.said));
            EXPECT_EQ(d->txtScan->Text(), "") << "the scan box is emptied";
        }
        // The last argument is the direction: + while the switch adds, - when a carton is to be
        // removed.
        EXPECT_EQ(sent("sales_carton_update").first(),
                  "sales_carton_update  N'ADMIN',  N'DEMO',  N'SO1',  N'CUST01',  N'CTN0002',  N'+'")
            << "typed in lower case, sent in upper case";
        const int calls = db.count(QStringLiteral("sales_carton_update"));
        QTest::keyClick(d->txtScan->editor(), Qt::Key_Return);
        EXPECT_EQ(db.count(QStringLiteral("sales_carton_update")), calls) << "an empty scan sends nothing";

        d->cmdAction->Click();
        // Caption and tag must change together, so the two are joined: one minus from each gives
        // two.
        EXPECT_EQ(d->cmdAction->Caption() + d->cmdAction->Tag(), "--");
        scan(d, "CTN0002", 0, "CTN0002");
        EXPECT_EQ(listed(d), (QStringList{"CTN0001", "CTN0003"}));
        d->cmdAction->Click();
        EXPECT_EQ(d->cmdAction->Caption() + d->cmdAction->Tag(), "++");

        // A double click removes the row's carton, whatever the switch shows.
        for (const char* carton : {"CTN0003", "CTN0001"}) {
            db.on(QStringLiteral("sales_carton_update"),
                  Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "carton_no"}, {0, "Removed.", "", carton}));
            // The last row holds CTN0003 first and, once that has gone, CTN0001, which is why the
            // loop names them in this order. The switch is back on + here, yet the call carries -.
            d->Grid->setRow(d->Grid->Rows() - 1);
            d->Grid_DblClick();
            EXPECT_EQ(sent("sales_carton_update").last(),
                      "sales_carton_update  N'ADMIN',  N'DEMO',  N'SO1',  N'CUST01',  N'" + QString::fromLatin1(carton)
                          + "',  N'-'");
        }
        EXPECT_EQ(listed(d), QStringList());
        EXPECT_EQ(d->Grid->FixedRows(), 0) << "only the title row";
        ui().clear();
        d->cmdProcess_Click();
        EXPECT_EQ(ui().prompts(), QStringList{"No Carton is selected."});
        EXPECT_EQ(db.count(QStringLiteral("sales_carton_detail_create")), 0);

        // Process goes to the server only with a carton in the grid, so one is added again before
        // the refusal is tried.
        scan(d, "CTN0004", 0, "CTN0004");
        db.on(QStringLiteral("sales_carton_detail_create"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {-1, "Order is picking.", ""}));
        ui().clear();
        d->cmdProcess_Click();
        EXPECT_EQ(ui().prompts(), QStringList{"Order is picking."}) << "a refusal is said and the pop-up closes";
        return 0;
    });
    screen->cmdCarton->Click();
    EXPECT_EQ(sent("sales_carton_get").first(), "sales_carton_get  N'DEMO',  N'SO1'");
    EXPECT_EQ(sent("sales_carton_detail_create").last(),
              "sales_carton_detail_create  N'ADMIN',  N'DEMO',  N'SO1',  N'CUST01'");
    // The lines read by openOrder were dropped by clearCalls at the start, so the one call counted
    // comes from the carton button's work.
    EXPECT_EQ(db.count(QStringLiteral("get_sales_details")), 1) << "the lines read again";
}

} // namespace
