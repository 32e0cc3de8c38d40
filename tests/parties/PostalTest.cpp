// The route screen's postal pages against the recording database (post codes' routes,
// street names, the postal file upload) and their procedures on both engines (a post
// code's route is what the customer screen proposes; streets kept per country; the
// three imports of a staged file).

#include "controls/Label.h"
#include "framework/Getters.h"
#include "framework/GlobalsStartUp.h"
#include "interfaces/ProcedureInterface.h"
#include "parties/routes/frmRoute.h"
#include "tests/parties/PartiesScreenFixture.h"

#include <QTemporaryDir>

using namespace customertest;
using testsupport::scriptedUi;

namespace {

// Fixture for the screen tests: SetUp registers every canned answer and then opens the screen, so
// a test starts with the screen already loaded and calls already recorded. Tests that compare
// whole call lists must clear the recorder first.
class PostalScreen : public PartiesScreenTest<parties::frmRoute> {
protected:
    void SetUp() override
    {
        PartiesScreenTest::SetUp();
        g_sProfileName = QStringLiteral("TORVEKA-WMS");
        db.on(QStringLiteral("system_gridtitle_get"), layout(6));
        db.on(QStringLiteral("delivery_routes_master_get"), Response::empty());
        // Row order matters to the tests: clickRow(1) picks the first row, the range 50000-60000,
        // not the single code 70000.
        db.on(QStringLiteral("post_code_delivery_zone_get"),
              Response::rows({"post_code", "delivery_zone"}, {{"50000-60000", "KL-CENTRAL"}, {"70000", "R1"}}));
        db.on(QStringLiteral("tbl_street_get"),
              Response::rows({"street_code", "street_name", "street_id"}, {{"JB01", "Jalan Besar", "100201"}}));
        // Opening sends the first queries, so it has to come after the answers above are
        // registered.
        open();
    }
    void clickRow(int row) const { PartiesScreenTest::clickRow("Grid", row); }
    // Returns the full path of the written file. The QFile closes as it goes out of scope, which
    // flushes the content before the screen opens the same path. EXPECT is used because a Google
    // Test ASSERT cannot stand in a function that returns a value.
    QString writeFile(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("postal.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // The directory lives as long as the fixture object, so each test has its own and the path
    // from writeFile stays valid until the test ends.
    QTemporaryDir dir;
};

} // namespace

// Save and delete on the POSTAL tab go straight to the server. Of the two answers, the accepted
// one (status 0) raises no prompt although it carries a text, while the refused one (status -1)
// shows its text.
TEST_F(PostalScreen, APostCodesRouteIsSavedAndDeletedWithoutAQuestion)
{
    db.clearCalls();
    showTab("tabOption", "POSTAL");
    // No country: the list stays empty and asks the server nothing.
    EXPECT_TRUE(db.textsTo(QStringLiteral("post_code_delivery_zone_get")).isEmpty());
    EXPECT_EQ(screen->toolBarLetters(), "CDGS");
    combo("cboCountry")->setText(QStringLiteral("MY"));
    text("txtPostCode")->setText(QStringLiteral("70000"));
    combo("cboRoute")->setText(QStringLiteral("R1"));
    db.on(QStringLiteral("post_code_delivery_zone_update"), Response::status(0, "Postal code 70000 is served."));
    db.clearCalls();
    screen->cmdSave();
    // The whole list is compared, so this also proves that nothing else was sent. The reload
    // follows the update and is limited to the chosen country.
    EXPECT_EQ(db.texts(), (QStringList{"post_code_delivery_zone_update  N'JOHN',  N'MY',  N'70000',  N'R1'",
                                       "post_code_delivery_zone_get  N'MY'"}));
    EXPECT_TRUE(prompts().isEmpty());
    clickRow(1);
    EXPECT_EQ(text("txtPostCode")->Text(), "50000-60000");
    EXPECT_EQ(combo("cboRoute")->Text(), "KL-CENTRAL");
    // The refusal deliberately names code 1, which is not the code being deleted: the prompt must
    // be the server's text as it came, not one built from the fields.
    db.on(QStringLiteral("post_code_delivery_zone_delete"), Response::status(-1, "Postal code 1 has no route."));
    db.clearCalls();
    screen->cmdDelete();
    // The key is the range just as the list shows it, taken over by the click on row 1. The single
    // prompt checked next is the refusal, which shows that no confirmation came before the call.
    EXPECT_EQ(db.textsTo(QStringLiteral("post_code_delivery_zone_delete")),
              QStringList{"post_code_delivery_zone_delete  N'JOHN',  N'MY',  N'50000-60000'"});
    EXPECT_EQ(prompts(), QStringList{"Postal code 1 has no route."});
    // A click on a list without rows empties the fields.
    db.on(QStringLiteral("post_code_delivery_zone_get"), Response::empty());
    // Save serves here as a way to reload the list. The accepted answer registered for the update
    // still stands, so the reload runs and now gets no rows.
    screen->cmdSave();
    clickRow(0);
    EXPECT_EQ(text("txtPostCode")->Text(), "");
    EXPECT_EQ(combo("cboRoute")->Text(), "");
}

// Unlike a post code, a street needs a chosen row and a Yes before it is deleted. The steps build
// on each other: the row clicked and the name typed here are still in the fields when the delete
// calls are checked.
TEST_F(PostalScreen, AStreetIsDeletedOnlyFromAChosenRowAfterTheQuestion)
{
    showTab("tabOption", "STREET");
    // With no country chosen this tab still asks the server, passing NULL, whereas the POSTAL tab
    // sends nothing in that state.
    EXPECT_EQ(db.textsTo(QStringLiteral("tbl_street_get")), QStringList{"tbl_street_get NULL"});
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(prompts(), QStringList{"Please select from gridbox row to delete"});
    EXPECT_TRUE(db.texts().isEmpty());

    combo("cboCountryID")->setText(QStringLiteral("MY"));
    clickRow(1);
    EXPECT_EQ(text("txtStreetCode")->Text(), "JB01");
    EXPECT_EQ(text("txtStreetID")->Text(), "100201");
    // Only the name is changed by hand; code and id stay as the click filled them. That lets the
    // checks below tell typed values from those of the row, whose name is still Jalan Besar.
    text("txtStreetName")->setText(QStringLiteral("Jalan Besar Baru"));
    // A refused save leaves the list; an accepted one reloads it.
    for (const int status : {-1, 0}) {
        db.on(QStringLiteral("crm_street_name_update"), Response::status(status, "Street answer."));
        db.clearCalls();
        screen->cmdSave();
        // Only the first call is compared here, because an accepted save is followed by a reload,
        // which the next check counts: none for -1, one for 0.
        EXPECT_EQ(db.texts().value(0),
                  "crm_street_name_update  N'MY',  N'JB01',  N'Jalan Besar Baru',  N'100201',  N'JOHN'");
        EXPECT_EQ(db.textsTo(QStringLiteral("tbl_street_get")).size(), status == 0 ? 1 : 0);
    }
    // No comes first, so the same selection can be used again for Yes. Both passes follow an
    // accepted save and its reload, so the fields must have survived that reload.
    for (const int answer : {platform::vbNo, platform::vbYes}) {
        scriptedUi().clear();
        scriptedUi().queueAnswer(answer);
        db.on(QStringLiteral("crm_street_name_delete"), Response::status(0, "Street deleted."));
        db.clearCalls();
        screen->cmdDelete();
        EXPECT_EQ(prompts().value(0), "Confirm deletion of selected row?");
        // The name sent is the one in the field, Jalan Besar Baru, not the name the list was
        // loaded with. The user comes last here, while the post code calls put it first.
        EXPECT_EQ(db.textsTo(QStringLiteral("crm_street_name_delete")),
                  answer == platform::vbYes
                      ? QStringList{"crm_street_name_delete  N'MY',  N'JB01',  N'Jalan Besar Baru',  N'JOHN'"}
                      : QStringList{});
    }
}

// Runs the upload through the controls a user would touch: source label, country, data type tab,
// button. The cases share one screen, so each sets the file, country and tab again rather than
// relying on what the last one left.
TEST_F(PostalScreen, TheUploadSendsTheFilesLinesThenTheDataTypesImport)
{
    showTab("tabOption", "STREET");
    // Four lines go in and two come out: the blank line and the one-character line X are dropped
    // before sending, so the expected calls hold only the Bayfront and Orchard lines.
    const QString path = writeFile("018956,10,Bayfront Avenue\r\n\r\nX\r\n238801,313,Orchard Road\r\n");
    // One upload per entry: an empty file means the file dialog gives back no name, expected lists
    // the calls in order, and shown lists the prompts. In expected, %1 stands for the full path,
    // which is known only at run time. The full case shows the required order: empty the
    // workspace, send the lines, then import.
    const struct {
        const char* file;
        const char* country;
        const char* dataType;
        QStringList expected;
        QStringList shown;
    } cases[] = {
        {"", "SG", "BUILDING", {}, {}},
        {"postal.txt", "", "BUILDING", {}, {"Please specify country to upload against"}},
        {"postal.txt", "SG", "BUILDING",
         {"interface_manual_workspace_delete  N'SG',  N'JOHN'",
          "interface_manual_workspace_update  N'SG',  N'BUILDING',  N'018956,10,Bayfront Avenue',  N'%1',  N'JOHN'",
          "interface_manual_workspace_update  N'SG',  N'BUILDING',  N'238801,313,Orchard Road',  N'%1',  N'JOHN'",
          "singpost_building_import  N'SG',  N'BUILDING',  N'JOHN'"},
         {"2 building names imported for SG, 0 lines skipped."}},
        // A file that cannot be opened: the old workspace is not imported.
        {"missing.txt", "SG", "POSTCODE", {"msg_center_update"}, {}},
    };
    for (const auto& k : cases) {
        scriptedUi().clear();
        db.clearCalls();
        db.on(QStringLiteral("singpost_building_import"),
              Response::status(0, "2 building names imported for SG, 0 lines skipped."));
        const QString file = *k.file ? dir.filePath(QString::fromLatin1(k.file)) : QString();
        // The name has to be queued before the label's signal is emitted, since the click handler
        // asks for the file at once.
        scriptedUi().queueFileName(file);
        emit c<controls::Label>("lblSource")->Click();
        combo("cboCountryID")->setText(QString::fromLatin1(k.country));
        showTab("tabSingPost", k.dataType);
        // A second clear, because choosing the country and the tab may send queries of their own;
        // from here on only the upload's calls are recorded.
        db.clearCalls();
        c<controls::CommandButton>("cmdUpload")->click();
        QStringList sent = db.texts();
        // The street list reloads for SG around an upload. That reload is not what this test is
        // about, so it is taken out before the exact comparison.
        sent.removeAll(QStringLiteral("tbl_street_get  N'SG'"));
        // For the file that cannot be opened, only the absence of an import is checked: no call
        // may begin with singpost_. Importing at this point would take in whatever an earlier
        // upload had staged.
        if (QLatin1String(k.file) == QLatin1String("missing.txt")) {
            EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
                                     [](const QString& t) { return t.startsWith(QLatin1String("singpost_")); }))
                << sent.join(u'|').toStdString();
            continue;
        }
        QStringList expected;
        // replace leaves an entry without %1 as it is, so the delete and import calls can go
        // through the same loop; QString::arg would print a warning for them.
        for (const QString& e : k.expected)
            expected << QString(e).replace(QLatin1String("%1"), path);
        EXPECT_EQ(sent, expected) << k.file << ' ' << k.country;
        EXPECT_EQ(prompts(), k.shown) << k.file << ' ' << k.country;
        // Holds only for the case that both sends and shows something, the completed upload. Its
        // message carries the profile name set in SetUp as title, and the button must be usable
        // again for the next file.
        if (!k.shown.isEmpty() && !k.expected.isEmpty()) {
            EXPECT_EQ(scriptedUi().messages().last().title, "TORVEKA-WMS");
            EXPECT_TRUE(c<controls::CommandButton>("cmdUpload")->isEnabled());
        }
    }
}

// ---- the procedures on both engines ---------------------------------------------------------

namespace {

class PostalServer : public PartiesServerTest {
protected:
    // Empties the country's workspace, stages the lines one call at a time and returns the status
    // of the import. The statuses of the first two steps are not looked at, so a line that goes
    // wrong shows only in the counts of the import's message. A kind other than POSTCODE or STREET
    // goes to the building import.
    StatusRow stage(const QString& country, const QString& kind, const QStringList& lines)
    {
        statusOf(QStringLiteral("interface_manual_workspace_delete N'%1', N'ADMIN'").arg(country));
        for (const QString& line : lines)
            statusOf(QStringLiteral("interface_manual_workspace_update N'%1', N'%2', N'%3', N'f.txt', N'ADMIN'")
                         .arg(country, kind, line));
        const char* procedure = kind == "POSTCODE" ? "singpost_postcode_import"
                              : kind == "STREET"   ? "singpost_street_import"
                                                   : "singpost_building_import";
        return statusOf(QStringLiteral("%1 N'%2', N'%3', N'ADMIN'").arg(QLatin1String(procedure), country, kind));
    }
};

} // namespace

// Follows a code from being saved to being proposed by delivery_route_postal_default, for a single
// code and for a range, then through replacement, refusal and deletion.
TEST_P(PostalServer, APostCodesRouteIsWhatTheCustomerScreenProposes)
{
    auto save = [this](const char* code, const char* route) {
        return statusOf(QStringLiteral("post_code_delivery_zone_update N'ADMIN', N'MY', N'%1', N'%2'")
                            .arg(QLatin1String(code), QLatin1String(route)));
    };
    EXPECT_EQ(save("70000", "R1").sqlstatus, 0);
    // Saved with blanks round the dash, but listed below as 80000-80999, and that compact form is
    // the key the delete uses. 80500 lies between the two ends, so it is proposed R2.
    EXPECT_EQ(save("80000 - 80999", "R2").sqlstatus, 0);
    EXPECT_EQ(firstRow(QStringLiteral("delivery_route_postal_default N'MY', N'70000'")).value("delivery_zone"), "R1");
    EXPECT_EQ(firstRow(QStringLiteral("delivery_route_postal_default N'MY', N'80500'")).value("delivery_zone"), "R2");
    const QStringList listed = columnValues(QStringLiteral("post_code_delivery_zone_get N'MY'"), "post_code");
    EXPECT_TRUE(listed.contains("70000") && listed.contains("80000-80999")) << listed.join(u'|').toStdString();
    // Saving a code that is already kept replaces its route; it does not count as an overlap with
    // itself.
    EXPECT_EQ(save("70000", "R2").sqlstatus, 0);
    EXPECT_EQ(firstRow(QStringLiteral("delivery_route_postal_default N'MY', N'70000'")).value("delivery_zone"), "R2");

    // The overlap in the first entry is with a range already in the starting data, since this test
    // has saved nothing near 40000. The last entry has an acceptable code, so it is the unknown
    // route that is refused.
    const struct {
        const char* code;
        const char* route;
        const char* message;
    } refused[] = {
        {"47100", "R1", "Postal code 47100 overlaps the codes from 40000."},
        {"7$0", "R1", "Invalid postal code 7$0."},
        {"900-1000", "R1", "Invalid postal code 900-1000."},
        {"90000", "NOROUTE", "Route NOROUTE does not exist."},
    };
    for (const auto& r : refused)
        EXPECT_EQ(save(r.code, r.route).sqlmsg, QLatin1String(r.message));

    EXPECT_EQ(statusOf(QStringLiteral("post_code_delivery_zone_delete N'ADMIN', N'MY', N'80000-80999'")).sqlstatus, 0);
    EXPECT_EQ(rowCount(QStringLiteral("delivery_route_postal_default N'MY', N'80500'")), 0);
    // The range went with the delete above, so nothing is kept under 80000 and the delete is
    // refused, not silently accepted.
    EXPECT_EQ(statusOf(QStringLiteral("post_code_delivery_zone_delete N'ADMIN', N'MY', N'80000'")).sqlstatus, -1);
}

// Checks that the code identifies a street within its country: saving JK01 twice renames it, and a
// name already kept cannot be given to another code.
TEST_P(PostalServer, StreetsAreKeptPerCountryByTheirCode)
{
    auto save = [this](const char* country, const char* code, const char* name) {
        return statusOf(QStringLiteral("crm_street_name_update N'%1', N'%2', N'%3', N'900', N'ADMIN'")
                            .arg(QLatin1String(country), QLatin1String(code), QLatin1String(name)));
    };
    EXPECT_EQ(save("MY", "JK01", "Jalan Kebun").sqlmsg, "Street Jalan Kebun saved.");
    EXPECT_EQ(save("MY", "JK01", "Jalan Kebun Baru").sqlstatus, 0);
    // A name the country keeps without a code takes the code.
    EXPECT_EQ(save("MY", "JBU1", "Jalan Burma").sqlstatus, 0);
    auto rs = ExecuteSQL(QStringLiteral("tbl_street_get N'MY'"));
    QStringList rows;
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << rs->Text(QStringLiteral("street_code")) + u':' + rs->Text(QStringLiteral("street_name"));
    // Rows are joined with a bar, so "Jalan Kebun|" matches the old name followed by another row
    // but not "Jalan Kebun Baru", which begins the same way.
    EXPECT_TRUE(rows.contains("JK01:Jalan Kebun Baru") && rows.contains("JBU1:Jalan Burma")
                && !rows.join(u'|').contains("Jalan Kebun|"))
        << rows.join(u'|').toStdString();
    EXPECT_EQ(save("SG", "JB09", "Jalan Besar").sqlmsg, "Street name Jalan Besar is kept already.");
    EXPECT_EQ(save("XX", "JB09", "Jalan X").sqlmsg, "Invalid country XX.");
    EXPECT_EQ(save("MY", "", "Jalan X").sqlmsg, "Invalid street code.");
    EXPECT_EQ(statusOf(QStringLiteral("crm_street_name_delete N'MY', N'JK01', N'Jalan Kebun Baru', N'ADMIN'")).sqlstatus,
              0);
    // The same call a second time: the street is gone by now, so the status turns from 0 to -1.
    EXPECT_EQ(statusOf(QStringLiteral("crm_street_name_delete N'MY', N'JK01', N'Jalan Kebun Baru', N'ADMIN'")).sqlstatus,
              -1);
}

// The order of the imports matters: the building names are attached to post codes that the first
// import brought in.
TEST_P(PostalServer, EachDataTypeImportsItsStagedLinesAndCountsThem)
{
    // The second line has an empty second field and still counts; only "bad line" is skipped,
    // which gives 2 and 1.
    EXPECT_EQ(stage("SG", "POSTCODE", {"049315,1,Raffles Place,One Raffles", "049320,,Raffles Quay", "bad line"})
                  .sqlmsg,
              "2 post codes imported for SG, 1 lines skipped.");
    EXPECT_EQ(firstRow(QStringLiteral("crm_postal_street_get N'SG', N'049315'")).value("street_name"), "Raffles Place");
    // Building lines separate their fields with a bar, not a comma. 049320 was imported just above
    // and takes its name, while 999999 was not and is the skipped line.
    EXPECT_EQ(stage("SG", "BUILDING", {"049320|Ocean Tower", "999999|Nowhere"}).sqlmsg,
              "1 building names imported for SG, 1 lines skipped.");
    EXPECT_EQ(firstRow(QStringLiteral("crm_postal_street_get N'SG', N'049320'")).value("building_name"), "Ocean Tower");
    EXPECT_EQ(stage("SG", "STREET", {"RP01,Raffles Place,5001", "JB01,Jalan Besar"}).sqlmsg,
              "1 street names imported for SG, 1 lines skipped.");
    EXPECT_EQ(columnValues(QStringLiteral("tbl_street_get N'SG'"), "street_code"), QStringList{"RP01"});
    // The workspace is emptied by the import.
    EXPECT_EQ(stage("SG", "POSTCODE", {}).sqlmsg, "0 post codes imported for SG, 0 lines skipped.");
}

// A large file goes in units of many lines, each kept whole or not at all: a unit that
// fails (here its last call acts for another user) keeps none of its lines, and the
// upload stops with that call's message.
TEST_P(PostalServer, AFileIsStagedInUnitsEachKeptWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("postcodes.txt"));
    {
        // The inner block closes the file, so all its lines are on disk before the upload reads
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each line gets a post code of its own, 300000 to 301200, so the import must report
        // exactly 1201 and a line lost or doubled between two units would show. Streets repeat: i
        // / 40 runs from 0 to 30.
        for (int i = 0; i < 1201; ++i)
            file.write(QStringLiteral("%1,%2,Street %3\r\n").arg(300000 + i).arg(i % 7 + 1).arg(i / 40).toLatin1());
    }
    ASSERT_TRUE(Load_Upload_Workspace(QStringLiteral("SG"), QStringLiteral("POSTCODE"), path));
    EXPECT_EQ(statusOf(QStringLiteral("singpost_postcode_import N'SG', N'POSTCODE', N'ADMIN'")).sqlmsg,
              "1201 post codes imported for SG, 0 lines skipped.");

    // Builds one staging call. The user is a parameter so that a single call in a unit can act for
    // somebody else and fail.
    const auto line = [](const QString& text, const QString& user) {
        return framework::callText(QStringLiteral("interface_manual_workspace_update "),
                                   {QStringLiteral("SG"), QStringLiteral("POSTCODE"), text, QStringLiteral("f.txt"), user});
    };
    platform::DbError error;
    int failedAt = -1;
    ASSERT_TRUE(g_oDatabase->ExecuteAll({line("400001,1,Alpha Road", "ADMIN")}, &error, &failedAt));
    EXPECT_EQ(failedAt, -1);
    // failedAt counts from 0, so the third call, the one acting for JOHN, is reported as 2.
    EXPECT_FALSE(g_oDatabase->ExecuteAll({line("400002,1,Beta Road", "ADMIN"), line("400003,1,Gamma Road", "ADMIN"),
                                          line("400004,1,Delta Road", "JOHN")},
                                         &error, &failedAt));
    EXPECT_EQ(failedAt, 2);
    EXPECT_EQ(error.description, "You may only act as yourself.");
    // Through the site service the calls still go one by one: the two before it stay.
    EXPECT_EQ(statusOf(QStringLiteral("singpost_postcode_import N'SG', N'POSTCODE', N'ADMIN'")).sqlmsg,
              testsupport::throughService() ? "3 post codes imported for SG, 0 lines skipped."
                                            : "1 post codes imported for SG, 0 lines skipped.");
    // A line the database refuses at its insert is named, not the line after it.
    EXPECT_FALSE(g_oDatabase->ExecuteAll({line(QStringLiteral("400005,1,Epsilon Road"), QStringLiteral("ADMIN")),
                                          line(QString(4001, u'x'), QStringLiteral("ADMIN")),
                                          line(QStringLiteral("400006,1,Zeta Road"), QStringLiteral("ADMIN"))},
                                         &error, &failedAt));
    EXPECT_EQ(failedAt, 1) << error.description.toStdString();
}

// Google Test runs a TEST_P body only for parameters its suite is instantiated with, so the
// PostalServer tests depend on this line.
TORVEKA_ON_BOTH_ENGINES(PostalServer);
