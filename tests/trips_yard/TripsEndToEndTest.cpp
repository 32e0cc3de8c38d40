// Chartered trips and passengers end to end on the demo installation, driven by keys and
// mouse: two passengers of DEMO registered (the index follows the name) and the list
// printed; a chartered trip made with the client's address block and MV-SENTOSA's Pax Max,
// two passengers added by number and a goods line, a profile viewed, the manifest printed,
// the trip closed and re-opened; another trip cancelled with a supervisor's approval.

#include "controls/DTPicker.h"
#include "tests/support/DemoWalk.h"
#include "tests/trips_yard/WalkLookUp.h"

#include <QDir>
#include <QTemporaryDir>

// SetUp calls this for its side effects, once the program is started and before the main window is
// shown.
void torveka_register_trips_yard();

namespace {

using namespace controls;
using testsupport::settle;

// The tests are parameterised (TEST_P), so they run only through the instantiation at the end of
// the namespace. Each run gets a new fixture object and so its own working directory, which means
// one run's printouts cannot be taken for another's.
class TripsE2E : public testsupport::DemoWalkTest {
protected:
    // The program is started first and the main window shown last, so the client, the image path,
    // the supervisor and the PDF output are all set by the time a screen can be opened. The ASSERT
    // returns from here if the directory could not be made; the test body is then skipped, but
    // TearDown still runs.
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_trips_yard();
        g_oLogin->m_imagePath = QStringLiteral(TORVEKA_RESOURCES_DIR "/Image");
        g_sCurrentClient = QStringLiteral("DEMO");
        ASSERT_TRUE(work.isValid());
        addSupervisor(work.path());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }

    // The base class is torn down first, while the image path is still set. g_oLogin is used after
    // that, so it must still exist once the base TearDown has returned.
    void TearDown() override
    {
        DemoWalkTest::TearDown();
        g_oLogin->m_imagePath.clear();
    }

    QWidget* openPassengers(const char* menuKey, const char* form)
    {
        return openOption(QStringLiteral("mnuZUD"), QString::fromLatin1(menuKey), QString::fromLatin1(form));
    }

    // Searches from row 1 because row 0 holds the titles. That leaves 0 free to mean "not found",
    // which is why callers check for a result above 0. The match is exact, and the first matching
    // row wins.
    static int rowOf(FlexGrid* grid, const QString& text, int col = 0)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, col) == text)
                return row;
        return 0;
    }

    // Receives the supervisor set-up and the printouts. QTemporaryDir removes the directory when
    // the fixture is destroyed, so a printout has to be read within the test.
    QTemporaryDir work;
};

TEST_P(TripsE2E, TwoPassengersAreRegisteredUnderTheirInitialsAndListed)
{
    QWidget* form = openPassengers("mnuPsgrData", "frmPsgrRegistry");
    ASSERT_TRUE(form) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(text(form, "cboClient"), "DEMO");
    auto* list = c<FlexGrid>(form, "Grid");
    // The index follows the saved name from any letter's tab ("All" stays "All").
    clickTab(form, "tabSelect", "A");
    // Column 1 holds the name and column 0, the default of rowOf, the number. This passenger is
    // not registered by the test, so he must come from the demo data.
    EXPECT_GT(rowOf(list, QStringLiteral("Ahmad Faizal"), 1), 0);

    struct Case {
        const char* name;
        const char* initial;
        const char* number;
    };
    // The order matters: the server hands out the numbers one after the other, so the first save
    // takes DEMO0004 and the second DEMO0005.
    const Case cases[] = {{"Mei Ling Tan", "M", "DEMO0004"}, {"Zainal Abidin", "Z", "DEMO0005"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        typeInto(form, "txtPsgrName", QString::fromLatin1(k.name));
        typeInto(form, "txtPassportNo", QStringLiteral("P-") + QLatin1String(k.initial));
        // Drops earlier prompts, because the check after F8 compares the whole list and not just
        // its last entry.
        ui().clear();
        press(form, Qt::Key_F8);
        EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Passenger %1 registered.").arg(QLatin1String(k.number))});
        // For the first case the tab moves from A to M, for the second from M to Z, without a
        // click on the tab strip.
        EXPECT_EQ(c<TabStrip>(form, "tabSelect")->SelectedItem()->Caption(), k.initial);
        const int row = rowOf(list, QString::fromLatin1(k.number));
        // Stops here when the number is not listed; row 0 would make the next check read the title
        // row.
        ASSERT_GT(row, 0);
        EXPECT_EQ(list->TextMatrix(row, 1), k.name);
        EXPECT_EQ(text(form, "txtPsgrName"), "") << "cleared for the next";
    }
    // Read back with a click.
    clickRow(list, rowOf(list, QStringLiteral("DEMO0005")));
    // The save emptied the fields, so this value can only have come from the row clicked: "P-" and
    // the initial "Z".
    EXPECT_EQ(text(form, "txtPassportNo"), "P-Z");
    EXPECT_EQ(text(form, "cboStatus"), "ACTIVE");

    // The last save left the tab on Z, yet Mei Ling Tan is expected on paper too: the printout is
    // not limited to the letter shown.
    press(form, Qt::Key_F10);
    const QString printout = lastPrintout(work.path());
    EXPECT_TRUE(printout.contains("Passenger List")) << printout.toStdString();
    EXPECT_TRUE(printout.contains("Mei Ling Tan"));
    EXPECT_TRUE(printout.contains("Zainal Abidin"));
}

// One long walk in which the steps build on each other: the passengers, the goods line, the
// manifest and the closing all belong to the trip created at the start.
TEST_P(TripsE2E, ACharterIsMadeLoadedPrintedClosedAndReopenedAnotherCancelled)
{
    QWidget* form = openPassengers("mnuPsgrCharter", "frmPsgrCharter");
    ASSERT_TRUE(form) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(c<Label>(form, "lblMoveType")->Caption(), "CHARTERED");
    // The look-up's answer has to be set before the drop-down that opens it. The same pair of
    // steps repeats for each box below.
    tripswalk::onLookUp(QStringLiteral("DEMO"));
    dropDown(form, "cboClient");
    EXPECT_FALSE(text(form, "txtAddress").trimmed().isEmpty());
    EXPECT_FALSE(text(form, "txtClientName").isEmpty());
    tripswalk::onLookUp(QStringLiteral("MV-SENTOSA"));
    dropDown(form, "cboVessel");
    // Nothing was typed here; picking the vessel filled it.
    EXPECT_EQ(text(form, "txtPaxMax"), "120");
    tripswalk::onLookUp(QStringLiteral("CAPT-LIM"));
    dropDown(form, "cboDriver");
    tripswalk::onLookUp(QStringLiteral("PKL"));
    dropDown(form, "cboPortFrom");
    tripswalk::onLookUp(QStringLiteral("LGK"));
    dropDown(form, "cboPortTo");
    typeInto(form, "txtVoyage", QStringLiteral("21"));
    typeInto(form, "txtTimeStart", QStringLiteral("07:30"));
    ui().clear();
    press(form, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Trip TR000005 created."});
    EXPECT_EQ(text(form, "cboTripNo"), "TR000005");

    // Two passengers by number, one goods line.
    clickTab(form, "tabPage", "PAX");
    auto* lines = c<FlexGrid>(form, "Grid");
    // Typed in lower case on purpose; the line is read back as DEMO0002 further down. Return
    // fetches the passenger's name into the description box, and only then does F8 add the line.
    for (const char* passenger : {"demo0002", "demo0003"}) {
        typeInto(form, "txtLine", QString::fromLatin1(passenger));
        QTest::keyClick(c<TextBox>(form, "txtLine")->editor(), Qt::Key_Return);
        settle();
        std::cerr << "PROMPTS " << ui().prompts().join(u'|').toStdString() << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none") << " line " << text(form, "txtLine").toStdString() << " trip " << text(form, "cboTripNo").toStdString() << " qty " << text(form, "txtQty").toStdString() << " srv " << server("passenger_data_get N'DEMO0002'", "passenger_name").toStdString() << " enabled " << c<QWidget>(form, "txtItemDescritption")->isEnabled() << "\n";
        EXPECT_FALSE(text(form, "txtItemDescritption").isEmpty());
        press(form, Qt::Key_F8);
    }
    // The title row and two passengers.
    EXPECT_EQ(lines->Rows(), 3);
    EXPECT_EQ(lines->TextMatrix(1, 1), "Siti Hajar");
    EXPECT_EQ(lines->TextMatrix(2, 2), "SUPERVISOR");
    clickRow(lines, 1);
    EXPECT_EQ(text(form, "txtLine"), "DEMO0002");
    QString profile;
    // Queued before the click, because the dialog is modal and has to be read while it is open.
    // The lambda writes to profile by reference, so profile must outlive the click.
    ui().queueModal([&profile](QWidget* dialog) {
        settle();
        profile = controls::text(controls::findControl(dialog, QStringLiteral("txtPsgrName"))) + u'|'
                  + controls::text(controls::findControl(dialog, QStringLiteral("txtClient")));
        return 0;
    });
    clickButton(form, "cmdView");
    EXPECT_EQ(profile, "Siti Hajar|DEMO");

    clickTab(form, "tabPage", "GOODS");
    typeInto(form, "txtItemDescritption", QStringLiteral("Compressor"));
    typeInto(form, "txtQty", QStringLiteral("1"));
    typeInto(form, "txtWeight", QStringLiteral("240"));
    press(form, Qt::Key_F8);
    // The same grid now shows the goods lines alone: the title row and one line. Its number is 1
    // although the trip already carries two passengers, so each tab counts for itself.
    EXPECT_EQ(lines->Rows(), 2);
    EXPECT_EQ(lines->TextMatrix(1, 0), "1");
    EXPECT_EQ(lines->TextMatrix(1, 4), "240");

    ui().clear();
    press(form, Qt::Key_F10);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const QString manifest = lastPrintout(work.path());
    EXPECT_TRUE(manifest.contains("TR000005")) << manifest.toStdString();
    EXPECT_TRUE(manifest.contains("Siti Hajar"));
    EXPECT_TRUE(manifest.contains("Compressor"));

    // Close, re-open after the question.
    clickTab(form, "tabPage", "HEADER");
    clickButton(form, "cmdClose");
    EXPECT_EQ(text(form, "txtStatus"), "CLOSED");
    EXPECT_EQ(server("trip_master_get N'TR000005'", "Status"), "CLOSED");
    // The same button closes and re-opens. On a closed trip it asks first, so Yes must be waiting
    // before the click.
    ui().queueAnswer(platform::vbYes);
    clickButton(form, "cmdClose");
    EXPECT_EQ(text(form, "txtStatus"), "REOPEN");
    EXPECT_EQ(c<CommandButton>(form, "cmdClose")->Caption(), "CLOSE");

    // The demo's trip cancelled with a supervisor's approval.
    press(form, Qt::Key_F6);
    tripswalk::onLookUp(QStringLiteral("TR000001"));
    dropDown(form, "cboTripNo");
    EXPECT_EQ(text(form, "cboClient"), "DEMO");
    ui().clear();
    // The approval is prepared before F9, which asks for it while cancelling.
    approveBySupervisor();
    press(form, Qt::Key_F9);
    EXPECT_TRUE(ui().prompts().contains("Trip TR000001 cancelled.")) << ui().prompts().join(u'|').toStdString();
    // Cancelling does not remove the trip: the server still returns it, with a new status.
    EXPECT_EQ(server("trip_master_get N'TR000001'", "Status"), "CANCELLED");
    EXPECT_EQ(text(form, "cboTripNo"), "") << "cleared after the delete";
}

TORVEKA_ON_BOTH_ENGINES(TripsE2E);

} // namespace
