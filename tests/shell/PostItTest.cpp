// Notes on documents, opened through Show_PostIt: the notes listed, the one reason
// checked at a time, the mandatory rules and the note saved, over the recording
// database.

#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/ListBox.h"
#include "framework/DialogDrivers.h"
#include "framework/FormRegistry.h"
#include "shell/frmPostIt.h"
#include "tests/shell/SessionDialogFixture.h"

#include <QPointer>
#include <functional>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace postittest {

using namespace sessiontest;

// Opens the note dialog through Show_PostIt with a scripted user in place of a person, then checks
// the grid, the prompts and the calls recorded. The answers for titles, reasons and notes are
// scripted first, since the dialog reads them while it opens. The user's part runs inside the
// modal call, so whatever a test needs from the dialog afterwards is copied out there.
const QString kReasonPlease = QStringLiteral("Please specify reason code.");
const QString kRemarkPlease = QStringLiteral("Please input remark.");

class PostItTest : public SessionDialogTest {
protected:
    void SetUp() override
    {
        SessionDialogTest::SetUp();
        // The registry makes the dialog from its form name, so the real class has to be registered
        // before Show_PostIt asks for it.
        forms::registerForm(QStringLiteral("frmPostIt"), [] { return new frmPostIt; });
        // The rows give the grid its column order: 0 is the date, 1 the reason, 2 the remark and 3
        // the writer. The tests address cells by these numbers.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width", "col_name"},
                             {{"Date", 16, "L", 0, "create_date"}, {"Reason", 12, "L", 0, "reason_code"},
                              {"Remark", 45, "L", 0, "Remark"}, {"By", 10, "L", 0, "create_by"}}));
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Param_Code", "Param_desc"}, {{"DAMAGED", "Damaged"}, {"COUNT", "Count"}, {"EXPIRED", "Expired"}}));
        // Saving succeeds unless a test scripts another answer over this one.
        db.on(QStringLiteral("system_post_it_update"), Response::status(0, QStringLiteral("Note saved.")));
    }
    void TearDown() override
    {
        // The registry is shared by the whole program, so the entry would otherwise outlive this
        // test.
        forms::resetRegistry();
        SessionDialogTest::TearDown();
    }

    // Shows the notes of sales order SO1 with `user` acting in the dialog; answers
    // whether the dialog was still open when the user was done.
    bool notes(bool mandatory, const std::function<void(frmPostIt&)>& user)
    {
        bool open = false;
        // Has to be queued before Show_PostIt is called, because that call does not return until
        // the dialog is done.
        ui().queueModal([&](QWidget* w) {
            auto* d = static_cast<frmPostIt*>(w);
            user(*d);
            // Read while the dialog still exists; once Show_PostIt has returned, the pointer may
            // no longer be used.
            open = d->isVisible() && !d->Unloaded();
            return 0;
        });
        EXPECT_TRUE(Show_PostIt(QStringLiteral("DEMO"), QStringLiteral("SALESORDER"), QStringLiteral("SO1"), mandatory))
            << "answers true however the dialog closed";
        flushEvents();
        return open;
    }

    // Ticks or unticks a reason as the keyboard does: the cursor on it, then Space.
    static void toggle(frmPostIt& d, int item)
    {
        controls::ListBox* list = d.lstReason();
        list->setFocus();
        // Moves the cursor only; the Space that follows changes the tick, so a second call for the
        // same item takes it off again.
        list->setCurrentRow(item);
        QTest::keyClick(list, Qt::Key_Space);
    }
};

TEST_F(PostItTest, ListsTheRecordsNotes)
{
    db.on(QStringLiteral("system_post_it_get"),
          Response::rows({"create_date", "reason_code", "Remark", "create_by"},
                         {{QDateTime(QDate(2026, 3, 1), QTime(9, 15)), "DAMAGED", "Box torn", "CLERK01"},
                          {QDateTime(QDate(2026, 3, 2), QTime(8, 0)), "COUNT", QVariant(), "ADMIN"}}));
    notes(false, [](frmPostIt& d) {
        const controls::FlexGrid* grid = d.Grid();
        // The title row and the two notes.
        ASSERT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->FixedRows(), 1);
        EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("DAMAGED"));
        EXPECT_EQ(grid->TextMatrix(2, 2), QString()) << "a null remark";
        EXPECT_EQ(grid->TextMatrix(2, 3), QStringLiteral("ADMIN"));
        EXPECT_EQ(d.lstReason()->ListCount(), 3);
        EXPECT_EQ(d.lstReason()->SelCount(), 0);
    });
    EXPECT_EQ(db.textsTo(QStringLiteral("system_post_it_get")),
              QStringList{QStringLiteral("system_post_it_get  N'DEMO',  N'SALESORDER',  N'SO1'")});
    EXPECT_EQ(db.textsTo(QStringLiteral("parameter_get")),
              QStringList{QStringLiteral("parameter_get  N'REASONCODE', NULL,  N'Y',  N'SYSADMIN'")});
}

TEST_F(PostItTest, OneReasonIsCheckedAtATime)
{
    notes(false, [](frmPostIt& d) {
        // Items keep the order scripted in SetUp: 0 is DAMAGED, 1 is COUNT, 2 is EXPIRED.
        toggle(d, 1);
        EXPECT_EQ(d.reason(), QStringLiteral("COUNT"));
        toggle(d, 0);
        EXPECT_EQ(d.reason(), QStringLiteral("DAMAGED")) << "the first entry is chosen like any other";
        EXPECT_FALSE(d.lstReason()->Selected(1)) << "checking a second reason unchecks the first";
        EXPECT_EQ(d.lstReason()->SelCount(), 1);
        toggle(d, 0);
        EXPECT_EQ(d.reason(), QString()) << "unchecked, no reason is chosen";
    });
}

// What OK does, by mandatory flag, reason and remark.
TEST_F(PostItTest, OkSavesANoteWithItsReasonOrSaysWhatIsMissing)
{
    const QString saved =
        QStringLiteral("system_post_it_update  N'ADMIN',  N'DEMO',  N'SALESORDER',  N'SO1',  N'EXPIRED',  N'Box torn'");
    struct Case {
        const char* name;
        bool mandatory;
        int reason; // -1: none checked
        QString remark;
        QStringList messages;
        QStringList calls;
        bool staysOpen;
    };
    // A remark without a reason is refused even when the note is not mandatory; with neither
    // given, OK just closes the dialog and saves nothing. Reason 2 is EXPIRED, as in the saved
    // call above.
    const Case cases[] = {
        {"nothing to note", false, -1, QString(), {}, {}, false},
        {"a remark without its reason", false, -1, QStringLiteral("Box torn"), {kReasonPlease}, {}, true},
        {"mandatory without reason", true, -1, QStringLiteral("Box torn"), {kReasonPlease}, {}, true},
        {"mandatory remark of blanks", true, 2, QStringLiteral("   "), {kRemarkPlease}, {}, true},
        {"reason and remark", false, 2, QStringLiteral("Box torn"), {}, {saved}, false},
        {"mandatory, both given", true, 2, QStringLiteral("Box torn"), {}, {saved}, false},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so prompts and calls of the case before have to be
        // cleared or they would be counted again.
        ui().clear();
        db.clearCalls();
        QString kept;
        const bool open = notes(c.mandatory, [&](frmPostIt& d) {
            if (c.reason >= 0)
                toggle(d, c.reason);
            d.txtRemark()->setText(c.remark);
            // Setting the button's value presses it, so the next line reads the remark as OK has
            // left it.
            d.cmdOK()->setValue(true);
            kept = d.txtRemark()->Text();
        });
        EXPECT_EQ(ui().prompts().size(), c.messages.size()) << c.name;
        // The second bound keeps the loop inside the prompts when one is missing, since the size
        // check above does not stop the test. Only the beginning is compared, so a prompt may go
        // on after the expected text.
        for (int i = 0; i < c.messages.size() && i < ui().prompts().size(); ++i)
            EXPECT_TRUE(ui().prompts().at(i).startsWith(c.messages.at(i))) << c.name;
        EXPECT_EQ(db.textsTo(QStringLiteral("system_post_it_update")), c.calls) << c.name;
        EXPECT_EQ(open, c.staysOpen) << c.name;
        EXPECT_EQ(kept, c.remark) << c.name << ": what was typed stays";
    }
}

TEST_F(PostItTest, ANoteTheServerRefusesKeepsTheDialogAndItsInput)
{
    // Replaces the success scripted in SetUp. The answer carries two texts, and the prompt has to
    // show the second, which says what exactly was wrong.
    db.on(QStringLiteral("system_post_it_update"),
          Response::status(-1, QStringLiteral("Please specify reason code."), QStringLiteral("Reason code X is not in use.")));
    QString reason;
    const bool open = notes(false, [&](frmPostIt& d) {
        toggle(d, 0);
        d.txtRemark()->setText(QStringLiteral("Box torn"));
        d.cmdOK()->setValue(true);
        reason = d.reason();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(reason, QStringLiteral("DAMAGED"));
    // Stops the test here, because first() may not be called on an empty list.
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().contains(QLatin1String("Reason code X is not in use.")));
}

} // namespace postittest
