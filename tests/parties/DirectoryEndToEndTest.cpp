// The company directory and route walks in the main window over the demo installation: a
// carrier with a contact and a waybill range that waybill numbers are drawn from; a WH01
// route whose drops are typed, appended, inserted and removed as the customer screen sees
// them; a post code's route, a street added and deleted, and a post-code file uploaded.

#include "tests/parties/PartiesWalk.h"

#include "controls/CommandButton.h"
#include "controls/Label.h"

#include <QFile>

namespace {

using namespace partieswalk;
using testsupport::scriptedUi;

class DirectoryEndToEnd : public PartiesWalk {
protected:
    // The drops page's row of a delivery point (column 4 holds its code).
    int dropRow(const QString& delivery) const
    {
        auto* grid = c<controls::FlexGrid>("Grid");
        // Row 0 is passed over as the heading. The row is looked up afresh before a click, because
        // assigning or clearing a drop may move rows.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 4) == delivery)
                return r;
        return -1;
    }
    // Asks the server instead of reading the grid, so it shows what was stored. An address without
    // a route gives an empty string.
    QString deliveryRoute(const char* customer, const char* delivery)
    {
        return firstRow(QStringLiteral("get_customer_delivery N'DEMO', N'%1', N'%2'")
                            .arg(QLatin1String(customer), QLatin1String(delivery)))
            .value("route_id")
            .toString();
    }
};

} // namespace

TEST_P(DirectoryEndToEnd, ACarrierWithAContactAndARangeThatWaybillNumbersComeFrom)
{
    ASSERT_TRUE(openOption("mnuEntity", "Entity Profiles", "frmEntity"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    EXPECT_GT(rowOf("Grid", QStringLiteral("AGT01")), 0);

    // Typed in lower case on purpose: the field itself must turn it into capitals, and later steps
    // look for CARR9.
    type("txtEntityCode", QStringLiteral("carr9"));
    EXPECT_EQ(text("txtEntityCode"), "CARR9");
    type("txtEntityName", QStringLiteral("Swift Couriers"));
    type("cboEntityType", QStringLiteral("CARRIER"));
    type("txtTown", QStringLiteral("Shah Alam"));
    key(Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Entity CARR9 created."});
    EXPECT_GT(rowOf("Grid", QStringLiteral("CARR9")), 0);

    clickTab("CONTACT", "tabPage");
    type("txtContact", QStringLiteral("Lina"));
    type("txtJobTitle", QStringLiteral("Pick-up desk"));
    // F8 saves what the current tab holds: here the contact, on the other two tabs the entity
    // itself. The tab must therefore be chosen before typing and saving.
    key(Qt::Key_F8);
    EXPECT_EQ(lastPrompt(), "Contact Lina of CARR9 saved.");
    EXPECT_EQ(c<controls::FlexGrid>("grdContact")->TextMatrix(1, 1), "Pick-up desk");

    clickTab("CONFIG", "tabPage");
    EXPECT_TRUE(c<controls::Frame>("fraWaybill")->isEnabled());
    type("txtWaybillPrefix", QStringLiteral("C9"));
    type("txtWaybillFrom", QStringLiteral("100"));
    type("txtWaybillTo", QStringLiteral("199"));
    // Prompts accumulate, so the list is emptied to let the next check demand exactly one message.
    scriptedUi().clear();
    key(Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Entity CARR9 updated."});
    // The first number drawn is the prefix followed by the start of the range: C9 and 100 give
    // C9100. The draw bypasses the screen, so the row is clicked again below to load 100 as the
    // last number used.
    EXPECT_EQ(firstRow(QStringLiteral("waybil_id_next N'ADMIN', N'Y', N'CARR9', NULL")).value("next_seq").toString(),
              "C9100");
    clickTab("PROFILE", "tabPage");
    clickRow("Grid", rowOf("Grid", QStringLiteral("CARR9")));
    EXPECT_EQ(text("txtWaybillLast"), "100");
    EXPECT_EQ(text("txtTown"), "Shah Alam");

    scriptedUi().clear();
    // The answer has to be queued before F9, because the question comes up while the key press is
    // being handled.
    scriptedUi().queueAnswer(platform::vbYes);
    key(Qt::Key_F9);
    EXPECT_EQ(scriptedUi().prompts(), (QStringList{"Confirm delete selected record?", "Entity CARR9 deleted."}));
    EXPECT_EQ(rowOf("Grid", QStringLiteral("CARR9")), -1);
}

TEST_P(DirectoryEndToEnd, ARoutesDropsPostCodesStreetsAndAPostCodeFile)
{
    ASSERT_TRUE(openOption("mnuRoutes", "Route Maintenance", "frmRoute"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    type("txtRoute", QStringLiteral("r9"));
    type("cboWarehouse", QStringLiteral("WH01"));
    type("txtNumTrip", QStringLiteral("2"));
    key(Qt::Key_F8);
    EXPECT_EQ(lastPrompt(), "Route R9 created.");
    clickRow("Grid", rowOf("Grid", QStringLiteral("R9")), 1);
    EXPECT_EQ(text("txtSelWhse"), "WH01");

    // Drops: CUST01 comes off its route and is appended to R9; AMANAH is typed in before it.
    clickTab("DROP");
    scriptedUi().clear();
    // Both addresses start out on a route, so clicking column 4 asks whether to clear it. Only
    // after that can a click assign them to R9.
    for (const char* delivery : {"CUST01", "AMANAH"}) {
        scriptedUi().queueAnswer(platform::vbYes);
        clickRow("Grid", dropRow(QString::fromLatin1(delivery)), 4);
    }
    EXPECT_EQ(scriptedUi().prompts(), (QStringList{"Clear defined route?", "Clear defined route?"}));
    // With no drop typed, CUST01 is appended as drop 1. Typing 1 before clicking AMANAH inserts it
    // at that place and pushes CUST01 to 2, which is the drop_seq checked below.
    clickRow("Grid", dropRow(QStringLiteral("CUST01")), 4);
    type("txtDrop", QStringLiteral("1"));
    clickRow("Grid", dropRow(QStringLiteral("AMANAH")), 4);
    EXPECT_EQ(deliveryRoute("CUST01", "CUST01"), "R9");
    EXPECT_EQ(firstRow(QStringLiteral("get_customer_delivery N'DEMO', N'CUST01', N'CUST01'")).value("drop_seq").toInt(),
              2);
    EXPECT_EQ(deliveryRoute("AMANAH", "AMANAH"), "R9");
    scriptedUi().queueAnswer(platform::vbYes);
    clickRow("Grid", dropRow(QStringLiteral("AMANAH")), 4);
    EXPECT_EQ(deliveryRoute("AMANAH", "AMANAH"), "");

    // A post code's route is what the customer screen proposes.
    clickTab("POSTAL");
    type("cboCountry", QStringLiteral("MY"));
    type("txtPostCode", QStringLiteral("70000"));
    type("cboRoute", QStringLiteral("R9"));
    scriptedUi().clear();
    key(Qt::Key_F8);
    // Saving a post code succeeds silently, unlike saving an entity or a route, so a prompt here
    // means a refusal.
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_GT(rowOf("Grid", QStringLiteral("70000")), 0);
    EXPECT_EQ(firstRow(QStringLiteral("delivery_route_postal_default N'MY', N'70000'")).value("delivery_zone"), "R9");

    // A street added and deleted.
    clickTab("STREET");
    type("cboCountryID", QStringLiteral("MY"));
    type("txtStreetCode", QStringLiteral("jk01"));
    type("txtStreetName", QStringLiteral("Jalan Kebun"));
    key(Qt::Key_F8);
    EXPECT_GT(rowOf("Grid", QStringLiteral("JK01")), 0);
    clickRow("Grid", rowOf("Grid", QStringLiteral("JK01")), 1);
    scriptedUi().queueAnswer(platform::vbYes);
    key(Qt::Key_F9);
    EXPECT_EQ(rowOf("Grid", QStringLiteral("JK01")), -1);

    // A post-code file uploaded for Singapore: its rows are what the address look-up reads.
    const QString file = work.filePath(QStringLiteral("SG-POSTCODES.TXT"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The second line leaves its second field empty and has no fourth, yet must count as imported,
    // with the third field as its street name. Closing the file flushes it before the upload reads
    // it.
    out.write("049315,1,Raffles Place,One Raffles\r\n049320,,Raffles Quay\r\n");
    out.close();
    scriptedUi().queueFileName(file);
    QTest::mouseClick(c<controls::Label>("lblSource"), Qt::LeftButton);
    settle();
    // The street step left MY in this box. It has to read SG before the upload, whose message
    // names the country the codes are stored under.
    type("cboCountryID", QString());
    c<controls::ComboBox>("cboCountryID")->setText(QStringLiteral("SG"));
    clickTab("POSTCODE", "tabSingPost");
    scriptedUi().clear();
    QTest::mouseClick(c<controls::CommandButton>("cmdUpload"), Qt::LeftButton);
    settle();
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"2 post codes imported for SG, 0 lines skipped."});
    EXPECT_EQ(firstRow(QStringLiteral("crm_postal_street_get N'SG', N'049320'")).value("street_name"), "Raffles Quay");
}

TORVEKA_ON_BOTH_ENGINES(DirectoryEndToEnd);
