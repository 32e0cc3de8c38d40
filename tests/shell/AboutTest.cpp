// The About box: its eighteen facts in order, read once at load.

#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "shell/frmAbout.h"
#include "tests/shell/SessionDialogFixture.h"

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace abouttest {

using namespace sessiontest;

// Checks the facts of the About box in two forms: as the list frmAbout::sessionFacts returns and
// as rows of the loaded dialog's grid. SetUp fills the session globals and the login object with
// known values and scripts the database answers both tests share. The first test then scripts the
// configured version and the user count itself, because those two vary from case to case.
class AboutTest : public SessionDialogTest {
protected:
    void SetUp() override
    {
        SessionDialogTest::SetUp();
        g_sRelease = QStringLiteral("6.2.001 Build 1");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sComputerName = QStringLiteral("STATION1");
        g_oLogin->m_databaseName = QStringLiteral("torvekawms");
        g_oLogin->m_serverIp = QStringLiteral("10.0.0.5");
        g_oLogin->m_dataPath = QStringLiteral(".\\Data");
        db.on(QStringLiteral("get_user_profile"), Response::row({"UserName"}, {"System Administrator"}));
        db.on(QStringLiteral("get_server_datetime"), Response::row({"server_datetime"}, {QDateTime(QDate(2026, 3, 2), QTime(2, 0))}));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, {{"Item", 18, "L", 0}, {"Value", 45, "L", 0}}));
    }
};

TEST_F(AboutTest, ListsTheSessionFactsInOrder)
{
    struct Case {
        // An invalid QVariant here or in users makes the server answer with no row, a different
        // case from a row that holds blanks or 0.
        QVariant configured; // CURRENT_ZEV_VERSION
        QVariant users;      // User_Count
        QString database;
        QString current;
    };
    // A blank or absent version becomes <5.394.28 after the database name and REL. The user count
    // is padded to three digits, so 4 gives 004, while both 0 and no answer give 001.
    const Case cases[] = {
        {QStringLiteral("6.2.001"), 4, QStringLiteral("torvekawms REL 6.2.001"), QStringLiteral("004")},
        {QStringLiteral("   "), 0, QStringLiteral("torvekawms REL <5.394.28"), QStringLiteral("001")},
        {QVariant(), QVariant(), QStringLiteral("torvekawms REL <5.394.28"), QStringLiteral("001")},
    };
    for (const Case& c : cases) {
        db.on(QStringLiteral("exec get_system_config"), c.configured.isValid()
                                                             ? Response::row({"cfg_value"}, {c.configured})
                                                             : Response::empty());
        db.on(QStringLiteral("user_login_count_get"),
              c.users.isValid() ? Response::row({"User_Count"}, {c.users}) : Response::empty());
        const auto facts = frmAbout::sessionFacts();
        // An assertion, since the reads by index below reach up to entry 14 and need the full
        // list.
        ASSERT_EQ(facts.size(), 18);
        QStringList labels;
        for (const auto& fact : facts)
            labels << fact.first;
        EXPECT_EQ(labels, (QStringList{"User ID", "User Group", "Language", "Current Users", "Database", "RAM (Mb)",
                                       "Station OS", "Server IP", "Station IP", "Station Login", "Station Name",
                                       "Station Time (GMT)", "Server Time (GMT)", "Apps Folder", "Data Folder",
                                       "Help Folder", "Image Folder", "Reports Folder"}));
        EXPECT_EQ(facts.at(0).second, QStringLiteral("ADMIN - System Administrator"));
        EXPECT_EQ(facts.at(3).second, c.current);
        EXPECT_EQ(facts.at(4).second, c.database);
        // Only a positive figure is asked for, because the memory depends on the machine running
        // the test.
        EXPECT_GT(facts.at(5).second.toLongLong(), 0) << "the station's memory";
        EXPECT_EQ(facts.at(7).second, QStringLiteral("10.0.0.5"));
        EXPECT_FALSE(facts.at(9).second.isEmpty()) << "the account the program runs under";
        EXPECT_EQ(facts.at(14).second, QStringLiteral(".\\Data"));
    }
}

TEST_F(AboutTest, TheBoxShowsTheBuildAndTheFactsUntranslated)
{
    frmAbout box;
    box.Load();
    EXPECT_EQ(box.Caption(), QStringLiteral("About "));
    // Only the start is compared; the text after "Dated: " is not fixed by this fixture.
    EXPECT_TRUE(box.lblAppsName()->Caption().startsWith(
        QStringLiteral("Warehouse Management System\nRelease 6.2.001 Build 1\nDated: ")));
    // One heading row and eighteen facts give 19 rows.
    EXPECT_EQ(box.Grid()->Rows(), 19);
    EXPECT_EQ(box.Grid()->FixedRows(), 1);
    // The heading takes row 0, so entry 11 of the list stands in row 12.
    EXPECT_EQ(box.Grid()->TextMatrix(12, 0), QStringLiteral("Station Time (GMT)"));
    EXPECT_EQ(db.count(QStringLiteral("user_login_history_update")), 0) << "the box records no opening";
}

} // namespace abouttest
