// What the passenger registry sends and shows on the recording database (clock 2 Mar
// 2026): the list of the current client by index tab (the caption sent), a passenger
// clicked (fields emptied first, the address id, the photograph), the fifteen-argument
// save with the index tab the saved name chooses, delete asked first, Clear keeping the
// validity date, and the passenger list.

#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "tests/support/GridCellClick.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScreenFixture.h"
#include "trips_yard/PassengerPhoto.h"
#include "trips_yard/frmPsgrDataQuery.h"
#include "trips_yard/frmPsgrRegistry.h"
#include "parties/address/frmAddress.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

using testsupport::Response;

// Exercises the passenger registry, the profile pop-up and the photograph's path on recorded
// database calls and a temporary image folder. SetUp registers the replies, the current client and
// one photograph; openScreen then shows the registry, and the tests click tabs and rows or run its
// commands and compare the texts sent with the fields shown. Replies match on the beginning of a
// call, so a longer key picks out one passenger and a shorter one answers the whole list. The
// names below give the column order for the full passenger row in SetUp.
const QStringList kPassengerColumns = {"passenger_no", "passenger_name", "Status", "address_id", "address",
                                       "Country", "date_of_birth", "passport_no", "work_permit", "job_title",
                                       "place_of_work", "valid_till", "Remark"};

class PassengerRegistryTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sCurrentClient = QStringLiteral("DEMO");
        ASSERT_TRUE(images.isValid());
        // The path is global to the program, so it is set before a screen looks for a photograph.
        g_oLogin->m_imagePath = images.path();
        QImage photo(20, 24, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        // Only DEMO0001 gets a file, which leaves DEMO0002 as the passenger without a photograph.
        ASSERT_TRUE(photo.save(images.filePath(QStringLiteral("DEMO0001.jpg"))));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Passenger", 12, "L", 0}, {"Name", 26, "L", 0}}));
        db.on(QStringLiteral("get_client"), Response::row({"client_name"}, {"Demo Client"}));
        // The key stops after NULL, so it answers the list call for every index tab: N'All', N'0'
        // and N'K' all follow that point.
        db.on(QStringLiteral("passenger_master_get  N'DEMO', NULL"),
              Response::rows({"passenger_no", "passenger_name"},
                             {{"DEMO0001", "Ahmad Faizal"}, {"DEMO0002", "Siti Hajar"}}));
        // The values stand in the order of kPassengerColumns. The work permit is empty on purpose:
        // it must clear an older value on the screen and go out as NULL on save.
        db.on(QStringLiteral("passenger_master_get  N'DEMO',  N'DEMO0001'"),
              Response::row(kPassengerColumns, {"DEMO0001", "Ahmad Faizal", "ACTIVE", 17, "1 Jalan Laut", "MY",
                                                QDate(1985, 4, 12), "A12345678", "", "ENGINEER", "PLATFORM-A",
                                                QDate(2026, 9, 1), "Night shift"}));
        db.on(QStringLiteral("passenger_master_update"), Response::status(0, QStringLiteral("Passenger saved.")));
        db.on(QStringLiteral("passenger_master_delete"), Response::status(0, QStringLiteral("Passenger deleted.")));
    }

    // Sets the pointer that the helpers below read, so a test calls this before any of them.
    trips_yard::frmPsgrRegistry* openScreen()
    {
        screen = open<trips_yard::frmPsgrRegistry>();
        testsupport::flushEvents();
        return screen;
    }

    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(screen, name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(screen, name); }
    controls::TabStrip* tabs() const { return c<controls::TabStrip>(screen, "tabSelect"); }
    controls::FlexGrid* grid() const { return c<controls::FlexGrid>(screen, "Grid"); }
    QString selectedCaption() const { return tabs()->SelectedItem()->Caption(); }

    QTemporaryDir images;
    trips_yard::frmPsgrRegistry* screen = nullptr;
};

TEST_F(PassengerRegistryTest, ListsByIndexTabAndShowsAClickedPassengerWithPhoto)
{
    openScreen();
    // One All tab, 26 letters and ten digits make 37, which puts "0" at position 28, counted from
    // 1.
    EXPECT_EQ(tabs()->Tabs().Count(), 37);
    EXPECT_EQ(db.textsTo("passenger_master_get").value(0), "passenger_master_get  N'DEMO', NULL,  N'All'");
    // The heading row plus the two passengers of the list reply.
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(combo("cboStatus")->Text(), "ACTIVE");
    // Six months after the fixture's clock of 2 March 2026.
    EXPECT_EQ(c<controls::DTPicker>(screen, "dtpValidTill")->Value().toDate(), QDate(2026, 9, 2));

    db.clearCalls();
    tabs()->Tabs().Item(28)->setSelected(true); // "0", a tab without a key
    EXPECT_EQ(db.lastText(), "passenger_master_get  N'DEMO', NULL,  N'0'");
    selectTab(tabs(), "ALL");

    // A passenger shown before leaves nothing behind when the next one lacks a field.
    text("txtWorkPermit")->setText(QStringLiteral("WP-OLD"));
    // Row 0 is the heading, so row 1 is DEMO0001. The call then names the passenger and sends NULL
    // where the list call sends the tab's caption.
    testsupport::clickShownCell(grid(), 1, 0);
    EXPECT_EQ(db.lastText(), "passenger_master_get  N'DEMO',  N'DEMO0001', NULL");
    EXPECT_EQ(text("txtPsgrName")->Text(), "Ahmad Faizal");
    EXPECT_EQ(text("txtWorkPermit")->Text(), "");
    EXPECT_EQ(combo("cboJobTitle")->Text(), "ENGINEER");
    EXPECT_EQ(c<controls::DTPicker>(screen, "dtpDateOfBirth")->Value().toDate(), QDate(1985, 4, 12));
    // The address id has no box of its own: it lives in the address box's tag, appears in the
    // label and goes out with the save.
    EXPECT_EQ(controls::tag(text("txtAddress")), "17");
    EXPECT_EQ(c<controls::Label>(screen, "lblAddress")->Caption(), " Address  - 17 ");
    EXPECT_FALSE(c<controls::PictureBox>(screen, "picImage")->Picture().isNull());

    // A passenger without a photograph shows an empty picture.
    db.on(QStringLiteral("passenger_master_get  N'DEMO',  N'DEMO0002'"),
          Response::row({"passenger_no", "passenger_name", "Status"}, {"DEMO0002", "Siti Hajar", "BLOCKED"}));
    // This reply has just three columns, so the first passenger's address would remain if the
    // fields were not emptied before filling.
    testsupport::clickShownCell(grid(), 2, 0);
    EXPECT_TRUE(c<controls::PictureBox>(screen, "picImage")->Picture().isNull());
    EXPECT_EQ(combo("cboStatus")->Text(), "BLOCKED");
    EXPECT_EQ(text("txtAddress")->Text(), "");
}

TEST_F(PassengerRegistryTest, SaveSendsFifteenArgumentsAndTheNameChoosesTheIndexTab)
{
    openScreen();
    testsupport::clickShownCell(grid(), 1, 0);
    db.clearCalls();
    screen->cmdSave();
    // The client comes first and the user last. The fifth argument is the address id from the tag,
    // and the empty work permit becomes NULL as the tenth.
    EXPECT_EQ(db.textsTo("passenger_master_update"),
              QStringList{"passenger_master_update  N'DEMO',  N'DEMO0001',  N'ACTIVE',  N'Ahmad Faizal', 17, "
                          " N'1 Jalan Laut',  N'MY',  N'A12345678',  {d'1985-04-12'}, NULL,  N'ENGINEER', "
                          " N'PLATFORM-A',  {d'2026-09-01'},  N'Night shift',  N'ADMIN'"});
    EXPECT_EQ(selectedCaption(), "All") << "All stays All";
    EXPECT_EQ(text("txtPsgrName")->Text(), "") << "cleared after the save";
    // 1 September comes from the loaded passenger; a reset would have brought back the opening
    // default of 2 September.
    EXPECT_EQ(c<controls::DTPicker>(screen, "dtpValidTill")->Value().toDate(), QDate(2026, 9, 1))
        << "the validity date is kept for the next passenger";

    struct Case {
        const char* from;
        const char* name;
        const char* chosen;
    };
    // A capital first letter chooses its tab: from M, "Kumar Rajan" moves to K. A digit or a small
    // letter falls back to All, and "Kim" saved from K stays on K.
    const Case cases[] = {{"M", "Kumar Rajan", "K"}, {"M", "9 Lives", "All"}, {"M", "kumar", "All"}, {"K", "Kim", "K"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The previous case may have moved the selection, so each one starts by choosing its own
        // tab.
        selectTab(tabs(), k.from);
        text("txtPsgrName")->setText(QString::fromLatin1(k.name));
        // Choosing a tab sends a list call itself, so the record is emptied afterwards.
        db.clearCalls();
        screen->cmdSave();
        EXPECT_EQ(selectedCaption(), k.chosen);
        // The list call comes last, after the update, and carries the newly chosen caption. It is
        // sent even when the tab does not change, as with Kim.
        EXPECT_EQ(db.lastText(), QStringLiteral("passenger_master_get  N'DEMO', NULL,  N'%1'").arg(QLatin1String(k.chosen)));
    }

    // A refused save keeps the fields.
    db.on(QStringLiteral("passenger_master_update"), Response::status(-1, QStringLiteral("Please specify the passenger name.")));
    text("txtCountry")->setText(QStringLiteral("SG"));
    screen->cmdSave();
    // An accepted save empties the fields; after status -1 the typed country must still be there
    // to correct and save again.
    EXPECT_EQ(text("txtCountry")->Text(), "SG");
    EXPECT_EQ(ui().messages().last().prompt, "Please specify the passenger name.");
}

TEST_F(PassengerRegistryTest, DeleteAsksFirstAndClearKeepsTheValidityDate)
{
    openScreen();
    testsupport::clickShownCell(grid(), 1, 0);
    db.clearCalls();
    // No answer is queued, so the question returns its default and nothing is sent.
    screen->cmdDelete(); // the question's default: No
    EXPECT_EQ(db.count("passenger_master_delete"), 0);
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_TRUE(ui().messages().last().prompt.contains("DEMO0001"));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // Exactly one call although the command ran twice, because the first run was declined.
    EXPECT_EQ(db.textsTo("passenger_master_delete"),
              QStringList{"passenger_master_delete  N'DEMO',  N'DEMO0001',  N'ADMIN'"});
    // The list is fetched again after the delete, still under the selected tab.
    EXPECT_EQ(db.lastText(), "passenger_master_get  N'DEMO', NULL,  N'All'");

    screen->cmdClear();
    EXPECT_EQ(text("txtPsgrNo")->Text(), "");
    EXPECT_EQ(controls::tag(text("txtAddress")), "");
    // The birth date goes back to the clock's today, while the validity date keeps the value
    // loaded with the passenger.
    EXPECT_EQ(c<controls::DTPicker>(screen, "dtpDateOfBirth")->Value().toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(c<controls::DTPicker>(screen, "dtpValidTill")->Value().toDate(), QDate(2026, 9, 1));
    EXPECT_EQ(combo("cboStatus")->Text(), "ACTIVE");
    EXPECT_EQ(c<controls::Label>(screen, "lblAddress")->Caption(), " Address ");

    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"Passenger List.rpt"}));
    // The screen is never handed this object, yet its runs are recorded here, so it has to exist
    // before the preview and print commands.
    testsupport::RecordingReportRunner runner;
    screen->cmdPreview();
    screen->cmdPrint();
    EXPECT_EQ(runner.runs, (QStringList{"preview Passenger List.rpt|DEMO", "print Passenger List.rpt|DEMO"}));
}

TEST_F(PassengerRegistryTest, TheAddressPopUpOpensForANamedPassengerWithItsTag)
{
    parties::registerAddressDialog();
    openScreen();
    // No name: nothing opens.
    emit c<controls::Label>(screen, "lblAddress")->Click();
    EXPECT_TRUE(ui().modalWindows().isEmpty());

    testsupport::clickShownCell(grid(), 1, 0);
    QString tag;
    // Runs while the pop-up is open and plays the user's part. The tag is copied out because the
    // checks on it come after the pop-up has closed.
    ui().queueModal([&tag](QWidget* dialog) {
        tag = framework::asForm(dialog)->Tag();
        // The pop-up's update writes the saved address and its id back to the opener.
        auto* address = static_cast<parties::frmAddress*>(dialog);
        // The pop-up reaches the opener's controls by name through frmCaller, so text and tag land
        // directly in the registry's address box.
        address->frmCaller.setText(QStringLiteral("txtAddress"), QStringLiteral("2 Jalan Baru"));
        controls::setTag(address->frmCaller.control(QStringLiteral("txtAddress")), QStringLiteral("23"));
        return 0;
    });
    emit c<controls::Label>(screen, "lblAddress")->Click();
    // Kind, passenger number, name in upper case and current address id, each ended by a
    // semicolon.
    EXPECT_EQ(tag, "ADDRESS;DEMO0001;AHMAD FAIZAL;17;");
    EXPECT_EQ(text("txtAddress")->Text(), "2 Jalan Baru");
    EXPECT_EQ(c<controls::Label>(screen, "lblAddress")->Caption(), " Address  - 23 ");
    db.clearCalls();
    screen->cmdSave();
    // The save takes the id from the tag the pop-up wrote, 23 instead of 17, and the name in its
    // original case, not the capitals of the pop-up's tag.
    EXPECT_TRUE(db.textsTo("passenger_master_update").value(0).contains("N'Ahmad Faizal', 23,  N'2 Jalan Baru'"))
        << db.textsTo("passenger_master_update").value(0).toStdString();
}

TEST_F(PassengerRegistryTest, TheProfileShowsThePassengerAsTheServerNamesHim)
{
    // The key is in small letters because the number is sent as given; the capitals shown
    // afterwards come from the reply.
    db.on(QStringLiteral("passenger_data_get  N'demo0001'"),
          Response::row({"passenger_no", "passenger_name", "Client", "client_name", "valid_till", "Status"},
                        {"DEMO0001", "Ahmad Faizal", "DEMO", "Demo Client", QDate(2026, 9, 1), "ACTIVE"}));
    // Without a row the number stays as given and the name stays empty.
    db.on(QStringLiteral("passenger_data_get  N'NOBODY'"), Response::empty());
    struct Case {
        const char* given;
        const char* shownNumber;
        const char* name;
        bool photo;
    };
    const Case cases[] = {{"demo0001", "DEMO0001", "Ahmad Faizal", true}, {"NOBODY", "NOBODY", "", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.given);
        auto* profile = new trips_yard::frmPsgrDataQuery;
        // The number goes in before ShowModal, since the profile is looked up from this box when
        // it opens.
        controls::setText(controls::findControl(profile, QStringLiteral("txtPsgrNo")), QString::fromLatin1(k.given));
        // Ends the modal run at once. The form exists until Unload, so its controls can still be
        // read after ShowModal returns.
        ui().queueModal([](QWidget*) { return 0; });
        profile->ShowModal();
        EXPECT_EQ(controls::text(controls::findControl(profile, QStringLiteral("txtPsgrNo"))), k.shownNumber);
        EXPECT_EQ(controls::text(controls::findControl(profile, QStringLiteral("txtPsgrName"))), k.name);
        EXPECT_EQ(!c<controls::PictureBox>(profile, "picImage")->Picture().isNull(), k.photo);
        profile->Unload();
        testsupport::flushEvents();
    }
    EXPECT_TRUE(ui().prompts().isEmpty()) << "the profile says nothing of its own";
}

// Needs no fixture: the path is built from the folder setting and the number alone, and no image
// has to exist.
TEST(PassengerPhotoTest, ThePhotographIsOnePlainFileUnderTheImageFolder)
{
    g_oLogin->m_imagePath = QStringLiteral("/srv/images");
    EXPECT_EQ(trips_yard::passengerPhotoPath("DEMO0001"), "/srv/images/DEMO0001.jpg");
    // Blank numbers and numbers with path separators give an empty path instead of one that leads
    // out of the folder.
    for (const char* number : {"", "  ", "../etc/passwd", "a/b", "http://x"})
        EXPECT_EQ(trips_yard::passengerPhotoPath(QString::fromLatin1(number)), "") << number;
    g_oLogin->m_imagePath = QStringLiteral("images.example.com/photos");
    EXPECT_EQ(trips_yard::passengerPhotoPath("DEMO0001"), "images.example.com/photos/DEMO0001.jpg")
        << "a folder is never made a web address";
}

} // namespace
