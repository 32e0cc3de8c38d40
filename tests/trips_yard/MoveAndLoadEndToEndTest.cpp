// Passenger movement and vessel loading end to end on the demo installation, driven by
// keys and mouse: both movement windows open side by side; on embarkation a trip on the
// launch MV-PUTERI with the next voyage, three passengers scanned until the label shows
// full, a fourth refused by the capacity test, one taken off, an unknown number refused
// by the server and its message spoken, a profile opened, the manifest printed, the trip
// closed. On vessel loading a scheduled trip saved, two pallets loaded and one unloaded
// with "<", the loading processed: the trip closed, Process disabled, the pallet gone
// from stock.

#include "controls/Colors.h"
#include "platform/Speech.h"
#include "tests/support/DemoWalk.h"
#include "tests/trips_yard/WalkLookUp.h"

#include <QTemporaryDir>

void torveka_register_trips_yard();

namespace {

using namespace controls;
using testsupport::settle;

// A voice that keeps what it was asked to say.
class RecordingVoice : public platform::SpeechVoice {
public:
    explicit RecordingVoice(QStringList* said) : said_(said) {}
    QStringList voices() const override { return {QStringLiteral("First"), QStringLiteral("Second")}; }
    bool selectVoice(int index) override { return index >= 0 && index < 2; }
    bool speak(const QString& text) override
    {
        said_->append(text);
        return true;
    }

private:
    QStringList* said_;
};

class MoveAndLoadE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_trips_yard();
        g_oLogin->m_imagePath = QStringLiteral(TORVEKA_RESOURCES_DIR "/Image");
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        platform::setSpeechVoiceFactory([this] { return std::make_unique<RecordingVoice>(&spoken); });
        showMainWindow();
    }

    void TearDown() override
    {
        DemoWalkTest::TearDown();
        platform::setSpeechVoiceFactory({});
        g_oLogin->m_imagePath.clear();
    }

    QWidget* openTrips(const char* menuKey, const char* form, const char* tag = nullptr)
    {
        QWidget* opened = openOption(QStringLiteral("mnuZUD"), QString::fromLatin1(menuKey), QString::fromLatin1(form));
        return tag ? forms::findOpenForm(QString::fromLatin1(form), QString::fromLatin1(tag), true) : opened;
    }

    // Types into the scan box and presses Enter, as a scanner does.
    void scan(QWidget* form, const char* box, const QString& code)
    {
        typeInto(form, box, code);
        QTest::keyClick(c<TextBox>(form, box)->editor(), Qt::Key_Return);
        settle();
    }

    QTemporaryDir work;
    QStringList spoken;
};

TEST_P(MoveAndLoadE2E, PassengersEmbarkUpToTheLaunchsCapacityAndTheTripIsClosed)
{
    // Disembarkation first: opening the next option from the menu puts it aside
    // (minimised), and the clerk works on in embarkation.
    QWidget* disembark = openTrips("mnuPsgrDisembark", "frmPsgrMove", "g_fPsgrDisembark");
    ASSERT_TRUE(disembark) << ui().prompts().join(u'|').toStdString();
    QWidget* embark = openTrips("mnuPsgrEmbark", "frmPsgrMove", "g_fPsgrEmbark");
    ASSERT_TRUE(embark);
    ASSERT_NE(embark, disembark) << "two windows of one screen";
    EXPECT_TRUE(embark->isVisible());
    EXPECT_EQ(c<Label>(disembark, "lblMoveType")->Caption(), "PASSENGER DISEMBARKATION");
    EXPECT_EQ(c<Label>(embark, "lblMoveType")->Caption(), "PASSENGER EMBARKATION");

    tripswalk::onLookUp(QStringLiteral("MV-PUTERI"));
    dropDown(embark, "cboVessel");
    EXPECT_EQ(text(embark, "txtPaxMax"), "3");
    clickButton(embark, "cmdVoyage");
    EXPECT_EQ(text(embark, "txtVoyage"), "1") << "the launch's first voyage";
    tripswalk::onLookUp(QStringLiteral("PKL"));
    dropDown(embark, "cboOrigin");
    tripswalk::onLookUp(QStringLiteral("LGK"));
    dropDown(embark, "cboDestination");
    tripswalk::onLookUp(QStringLiteral("CAPT-LIM"));
    dropDown(embark, "cboDriver");
    ui().clear();
    press(embark, Qt::Key_F8);
    const QString trip = text(embark, "cboTripNo");
    ASSERT_FALSE(trip.isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Trip %1 created.").arg(trip)});

    auto* grid = c<FlexGrid>(embark, "Grid");
    for (const char* passenger : {"demo0001", "demo0002", "demo0003"})
        scan(embark, "txtPassengerNo", QString::fromLatin1(passenger));
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(c<Label>(embark, "lblMoveType")->BackColor(), controls::RGB(192, 192, 0)) << "full";
    EXPECT_EQ(text(embark, "txtPassengerNo"), "");

    // A fourth: the capacity test refuses it before the server is asked.
    ui().clear();
    scan(embark, "txtPassengerNo", QStringLiteral("demo0009"));
    EXPECT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().value(0).startsWith("PAX capacity reached")) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(server(QStringLiteral("trip_detail_get N'%1'").arg(trip), "passenger_no"), "DEMO0001");

    // One off; an unknown number refused by the server, the refusal spoken.
    clickTab(embark, "tabScan", "DEL");
    scan(embark, "txtPassengerNo", QStringLiteral("demo0002"));
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_NE(c<Label>(embark, "lblMoveType")->BackColor(), controls::RGB(192, 192, 0));
    clickTab(embark, "tabScan", "ADD");
    ui().clear();
    scan(embark, "txtPassengerNo", QStringLiteral("nobody1"));
    EXPECT_EQ(ui().prompts(), QStringList{"Passenger NOBODY1 not found."});
    EXPECT_EQ(spoken, QStringList{"Passenger NOBODY1 not found."});
    EXPECT_EQ(server(QStringLiteral("trip_detail_get N'%1'").arg(trip), "passenger_no"), "DEMO0001");

    // The profile of a clicked passenger, and its pop-up.
    clickRow(grid, 2);
    EXPECT_EQ(c<Frame>(embark, "fraPassenger")->Caption(), "DEMO0003");
    EXPECT_EQ(text(embark, "txtPsgrName"), "Kumar Rajan");
    QString profile;
    ui().queueModal([&profile](QWidget* dialog) {
        settle();
        profile = controls::text(controls::findControl(dialog, QStringLiteral("txtPsgrName")));
        return 0;
    });
    clickButton(embark, "cmdView");
    EXPECT_EQ(profile, "Kumar Rajan");

    press(embark, Qt::Key_F10);
    const QString manifest = lastPrintout(work.path());
    EXPECT_TRUE(manifest.contains(trip)) << manifest.toStdString();
    EXPECT_TRUE(manifest.contains("Kumar Rajan"));
    EXPECT_FALSE(manifest.contains("Siti Hajar")) << "taken off";

    clickButton(embark, "cmdClose");
    EXPECT_EQ(text(embark, "txtStatus"), "CLOSED");
    EXPECT_EQ(c<CommandButton>(embark, "cmdClose")->Caption(), "RE-OPEN");
    EXPECT_EQ(server(QStringLiteral("trip_master_get N'%1'").arg(trip), "Status"), "CLOSED");

    // The other window kept its own, empty trip.
    EXPECT_EQ(text(disembark, "cboTripNo"), "");
    EXPECT_EQ(c<FlexGrid>(disembark, "Grid")->Rows(), 1);
}

TEST_P(MoveAndLoadE2E, PalletsAreLoadedOneUnloadedAndTheLoadingProcessed)
{
    QWidget* form = openTrips("mnuNBDespatch", "frmNBDespatch");
    ASSERT_TRUE(form) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(c<Label>(form, "lblMoveType")->Caption(), "SCHEDULED");
    EXPECT_EQ(text(form, "txtStatus"), "OPEN");
    tripswalk::onLookUp(QStringLiteral("MV-SENTOSA"));
    dropDown(form, "cboVessel");
    EXPECT_EQ(text(form, "txtPaxMax"), "120");
    tripswalk::onLookUp(QStringLiteral("CAPT-RAHMAN"));
    dropDown(form, "cboDriver");
    tripswalk::onLookUp(QStringLiteral("PKL"));
    dropDown(form, "cboPortFrom");
    tripswalk::onLookUp(QStringLiteral("SGP"));
    dropDown(form, "cboPortTo");
    typeInto(form, "txtVoyage", QStringLiteral("14"));
    typeInto(form, "txtTimeStart", QStringLiteral("15:00"));
    ui().clear();
    press(form, Qt::Key_F8);
    const QString trip = text(form, "cboTripNo");
    ASSERT_FALSE(trip.isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Trip %1 created.").arg(trip)});
    EXPECT_EQ(server(QStringLiteral("trip_master_get N'%1'").arg(trip), "complete_date"), "")
        << "no completion date given, none stored";

    auto* grid = c<FlexGrid>(form, "grdPallet");
    ui().clear();
    scan(form, "txtPallet", QStringLiteral("p000000130"));
    scan(form, "txtPallet", QStringLiteral("P000000140"));
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 0), "P00000013") << "shown without the suffix";
    EXPECT_EQ(grid->TextMatrix(2, 0), "P00000014");
    EXPECT_EQ(grid->TextMatrix(1, 3), "DEMO");
    EXPECT_EQ(grid->TextMatrix(1, 4), "LOADED");

    clickButton(form, "cmdAddMinus");
    EXPECT_EQ(c<CommandButton>(form, "cmdAddMinus")->Caption(), "<");
    scan(form, "txtPallet", QStringLiteral("P000000140"));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), "P00000013");

    ui().queueAnswer(platform::vbYes);
    clickButton(form, "cmdProcess");
    EXPECT_EQ(ui().prompts().value(0), "Process and Close Loading?");
    EXPECT_TRUE(ui().prompts().value(1).startsWith(QStringLiteral("Trip %1 closed.").arg(trip)))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().value(1).endsWith("1 pallet(s) despatched."));
    press(form, Qt::Key_F7);
    EXPECT_EQ(text(form, "txtStatus"), "CLOSED");
    EXPECT_FALSE(c<CommandButton>(form, "cmdProcess")->isEnabled());
    EXPECT_EQ(grid->TextMatrix(1, 4), "DESPATCHED");
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM stock WHERE pallet = 'P000000130'").toInt(), 0);
    EXPECT_GT(installation_->scalar("SELECT COUNT(*) FROM stock WHERE pallet = 'P000000140'").toInt(), 0)
        << "the unloaded pallet stays in stock";

    press(form, Qt::Key_F10);
    const QString manifest = lastPrintout(work.path());
    EXPECT_TRUE(manifest.contains(trip)) << manifest.toStdString();
}

TORVEKA_ON_BOTH_ENGINES(MoveAndLoadE2E);

} // namespace
