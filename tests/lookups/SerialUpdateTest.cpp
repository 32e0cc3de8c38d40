// Serial-number capture on a test opener: the mode from the opener's button, the call
// texts of the list, the pending count, Add, Delete and Done with its questions.

#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "lookups/frmSerialUpdate.h"
#include "platform/Station.h"
#include "tests/lookups/TestOpener.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace serialupdatetest {

using lookups::frmSerialUpdate;
using testsupport::Response;

using lookuptest::flushEvents;
using lookuptest::ui;

// Builds the server's list of recorded serials, SN001 upwards, without warranty numbers. A count
// of 0 gives the columns and no rows, which is a receipt where nothing has been captured yet.
Response serials(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{QStringLiteral("SN%1").arg(i, 3, 10, QLatin1Char('0')), QVariant()};
    return Response::rows({"Serial_No", "warranty_no"}, rows);
}

// The number of serials still to be captured. The dialog shows it in txtNumSerial, and at 0 the
// capture is complete.
Response pending(int count)
{
    return Response::row({"serial_pending"}, {count});
}

// The dialog reads its subject from the opener's controls and runs modally, so a test first fills
// the opener with receipt() or task(), then passes open() a function that acts inside the dialog
// while it is shown.
class SerialUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        receipt(QStringLiteral("1"));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"#", 5, "R", 0}, {"Serial No", 22, "L", 0}, {"Warranty No", 18, "L", 0}}));
        db.on(QStringLiteral("product_serial_get"), serials(0));
        db.on(QStringLiteral("serial_pending_get"), pending(3));
    }
    void TearDown() override
    {
        flushEvents();
        platform::resetWorkstationLocale();
    }

    // Fills the opener as a receipt line. An empty line number makes it a new line, which changes
    // what Done asks. The quantity of 3 goes into the pending request, and the date is read day
    // first, so 01/03/2026 is sent as 1 March.
    void receipt(const QString& line)
    {
        opener.setTag("cmdSerial", QStringLiteral("Receipt"));
        opener.set("cboClient", QStringLiteral("DEMO"));
        opener.set("cboItemNo", QStringLiteral("ITEM006"));
        opener.set("cboPallet", QStringLiteral("P0001"));
        opener.set("cboReceiptNo", QStringLiteral("RC0001"));
        opener.set("txtLineNo", line);
        opener.set("txtDate", QStringLiteral("01/03/2026"));
        opener.set("txtQty2", QStringLiteral("3"));
        opener.set("cboSupplier", QStringLiteral("SUP01"));
    }

    // Fills the opener as a warehouse task. Client and item are not set here and remain from the
    // receipt() call in SetUp; the task calls need both. The pallet comes from the text box
    // txtPallet, where a receipt uses the list cboPallet.
    void task(const QString& type)
    {
        opener.setTag("cmdSerial", type);
        opener.set("txtPallet", QStringLiteral("P0002"));
        opener.set("txtOrderNo", QStringLiteral("SO1"));
        opener.set("cboWoNo", QStringLiteral("WO7"));
        opener.set("txtTaskNo", QStringLiteral("T1"));
        opener.set("txtActivity", QStringLiteral("PICK"));
        opener.set("txtLooseQty", QStringLiteral("2"));
        opener.set("txtReceipt", QStringLiteral("02/03/2026"));
    }

    // Opens the capture with `user` acting; answers the count the opener reads.
    QString open(const std::function<void(frmSerialUpdate&)>& user, bool* stillShown = nullptr)
    {
        // A QPointer, because the dialog may be destroyed while it is being used; the checks after
        // ShowModal then see null instead of a dangling address.
        QPointer<frmSerialUpdate> dialog = new frmSerialUpdate;
        dialog->frmCaller = &opener;
        bool shown = false;
        // Queued before ShowModal, which runs it in place of a user. Locals can be captured by
        // reference because the function finishes before ShowModal returns.
        ui().queueModal([&](QWidget* w) {
            user(*static_cast<frmSerialUpdate*>(w));
            // Visibility is taken at the end of the user's actions and inside the modal run, since
            // it tells whether the dialog was left by the action itself or is merely closed
            // afterwards by this helper.
            shown = w->isVisible();
            return 0;
        });
        dialog->ShowModal();
        if (stillShown)
            *stillShown = shown;
        // Read after the modal run but before Unload, the moment at which an opener would fetch
        // the count.
        const QString count = dialog ? dialog->txtSerialCount()->Text() : QString();
        if (dialog)
            dialog->Unload();
        flushEvents();
        return count;
    }

    // Types both boxes and presses Add. Setting the button's value to true works as a click. The
    // warranty text is empty unless given, so each call also overwrites what an earlier one left
    // there.
    static void add(frmSerialUpdate& d, const QString& serial, const QString& warranty = QString())
    {
        d.txtSerialNo()->setText(serial);
        d.txtWarrantyNo()->setText(warranty);
        d.findChild<controls::CommandButton*>(QStringLiteral("cmdAddSerial"))->setValue(true);
    }

    static void done(frmSerialUpdate& d)
    {
        d.findChild<controls::CommandButton*>(QStringLiteral("cmdCloseSerial"))->setValue(true);
    }

    // Declared before the opener so that it is destroyed after it: members go in reverse order.
    testsupport::RecordingDatabase db;
    lookuptest::TestOpener opener;
};

TEST_F(SerialUpdateTest, TheModeComesFromTheOpenersButton)
{
    struct Case {
        const char* tag;
        const char* mode;
        bool warranty;
    };
    // The tag decides the mode regardless of letter case, and picking wins when both words occur:
    // "PICK then PUT AWAY" gives WP. A tag that matches nothing, such as Transfer, gives an empty
    // mode.
    const Case cases[] = {{"Receipt", "R", false},     {"Pick - Order Picking", "WP", true},
                          {"Put Away Task", "WS", false}, {"PICK then PUT AWAY", "WP", true},
                          {"Transfer", "", false}};
    for (const Case& c : cases) {
        task(QLatin1String(c.tag));
        QString caption, mode;
        bool warranty = false;
        // The values are copied out while the dialog is open, because open() unloads it before
        // returning.
        open([&](frmSerialUpdate& d) {
            caption = d.Caption();
            mode = d.modeCode();
            warranty = d.txtWarrantyNo()->isEnabled();
        });
        EXPECT_EQ(caption, QStringLiteral("Serial Number - ") + QLatin1String(c.tag));
        EXPECT_EQ(mode, QLatin1String(c.mode)) << c.tag;
        EXPECT_EQ(warranty, c.warranty) << c.tag << ": only picking sends a warranty number";
    }
}

TEST_F(SerialUpdateTest, CallTextsOfTheListThePendingCountAndAdd)
{
    db.on(QStringLiteral("update_receipt_serial"), Response::status(0));
    open([&](frmSerialUpdate& d) { add(d, QStringLiteral("sn1")); });
    // The first request is the one made on opening. For a receipt the number and line identify it,
    // and the last three arguments, used for work order, task and activity, are NULL. The pallet
    // P0001 goes out with a 0 added.
    EXPECT_EQ(db.textsTo(QStringLiteral("product_serial_get")).value(0),
              QStringLiteral("product_serial_get  N'DEMO',  N'R',  N'RC0001',  N'1',  N'ITEM006', '',  N'P00010', "
                             "NULL, NULL, NULL"));
    // Same arguments as the list, except that the opener's quantity takes part as N'3' and the
    // empty text argument is absent.
    EXPECT_EQ(db.textsTo(QStringLiteral("serial_pending_get")).value(0),
              QStringLiteral("serial_pending_get  N'DEMO',  N'R',  N'RC0001',  N'1',  N'ITEM006',  N'P00010',  N'3', "
                             "NULL, NULL, NULL"));
    // The serial is sent as typed, here in small letters. The date of the opener follows the line
    // number, and no warranty number is passed.
    EXPECT_EQ(db.textsTo(QStringLiteral("update_receipt_serial")),
              QStringList{QStringLiteral("update_receipt_serial  N'DEMO',  N'R',  N'ITEM006',  N'sn1',  N'RC0001',  "
                                         "N'1',  {d'2026-03-01'},  N'SUP01', NULL, NULL, NULL,  N'P00010',  N'ADMIN'")});

    // Without this the value(0) below would still be the receipt's first request.
    db.clearCalls();
    task(QStringLiteral("Picking"));
    db.on(QStringLiteral("update_salesorder_serial"), Response::status(0));
    open([&](frmSerialUpdate& d) { add(d, QStringLiteral("SN9"), QStringLiteral("W-77")); });
    // Picking puts the order number where the receipt number stood, sends NULL for the line, and
    // fills the last three arguments from the task.
    EXPECT_EQ(db.textsTo(QStringLiteral("product_serial_get")).value(0),
              QStringLiteral("product_serial_get  N'DEMO',  N'WP',  N'SO1', NULL,  N'ITEM006', '',  N'P00020',  N'WO7',  "
                             "N'T1',  N'PICK'"));
    // Picking records through another procedure, which takes the warranty number as its last
    // argument.
    EXPECT_EQ(db.textsTo(QStringLiteral("update_salesorder_serial")),
              QStringList{QStringLiteral("update_salesorder_serial  N'DEMO',  N'ITEM006',  N'SN9',  N'WO7',  N'T1',  "
                                         "N'PICK',  N'P00020',  N'ADMIN',  N'W-77'")});
}

TEST_F(SerialUpdateTest, AddRecordsListsAndCountsDownToDone)
{
    db.on(QStringLiteral("update_receipt_serial"), Response::status(0));
    bool shown = true;
    const QString count = open(
        [&](frmSerialUpdate& d) {
            EXPECT_EQ(d.txtNumSerial()->Text(), QStringLiteral("3"));
            add(d, QString());
            EXPECT_EQ(db.count(QStringLiteral("update_receipt_serial")), 0) << "a blank serial sends nothing";
            // Set before Add, because a recorded serial makes the dialog ask again how many are
            // pending.
            db.on(QStringLiteral("serial_pending_get"), pending(2));
            add(d, QStringLiteral("SN001"), QStringLiteral("W1"));
            // One row under the title. The server's list still answers with no rows here, so the
            // new row comes from what was typed and not from a reload.
            EXPECT_EQ(d.grdSerial()->Rows(), 2);
            EXPECT_EQ(d.grdSerial()->TextMatrix(1, 0), QStringLiteral("1"));
            EXPECT_EQ(d.txtSerialCount()->Text(), QStringLiteral("1"));
            EXPECT_EQ(d.txtNumSerial()->Text(), QStringLiteral("2"));
            EXPECT_TRUE(d.txtSerialNo()->Text().isEmpty());

            // A refused serial is not listed; the boxes are emptied all the same.
            db.queue(Response::status(-1, QStringLiteral("Serial number SN001 is recorded already.")));
            // The queued reply is used up by this one call; after it the standing reply with
            // status 0 applies again.
            add(d, QStringLiteral("SN001"));
            EXPECT_EQ(d.grdSerial()->Rows(), 2);
            EXPECT_TRUE(d.txtSerialNo()->Text().isEmpty());

            // Without an answer the boxes keep what was typed.
            db.queue(Response::empty());
            add(d, QStringLiteral("SN002"));
            // Keeping the text lets the user press Add again after a failed call.
            EXPECT_EQ(d.txtSerialNo()->Text(), QStringLiteral("SN002"));

            db.on(QStringLiteral("serial_pending_get"), pending(0));
            // The pending figure was 2 before this call and the server now answers 0. The capture
            // ends at once, so the dialog follows the server's figure and does not count down by
            // itself.
            add(d, QStringLiteral("SN002"));
        },
        &shown);
    EXPECT_FALSE(shown) << "the last serial ends the capture through Done";
    // SN001 and SN002 were recorded; the refused and the unanswered attempts are not counted.
    EXPECT_EQ(count, QStringLiteral("2"));
    EXPECT_TRUE(ui().prompts().contains(QStringLiteral("Required serial numbers updated.")));
    EXPECT_FALSE(ui().prompts().join(u' ').contains(QLatin1String("Continue?"))) << "no question";

    // Nothing more is required: Add says so and sends nothing.
    ui().clear();
    db.clearCalls();
    open([&](frmSerialUpdate& d) {
        add(d, QStringLiteral("SN003"));
        done(d);
    });
    // The pending reply of 0 is still in force. The single message comes from Add; Done then
    // leaves without a question or a second message.
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Required number of Serial Numbers have been fulfilled")});
    EXPECT_EQ(db.count(QStringLiteral("update_receipt_serial")), 0);
}

TEST_F(SerialUpdateTest, DeleteSendsTheChosenSerialAndReloads)
{
    db.on(QStringLiteral("product_serial_get"), serials(2));
    db.on(QStringLiteral("delete_serial_no"), Response::status(0));
    open([&](frmSerialUpdate& d) {
        const QRect cell = d.grdSerial()->visualRect(d.grdSerial()->model()->index(2, 0));
        QTest::mouseClick(d.grdSerial()->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(d.txtSerialNo()->Text(), QStringLiteral("SN002"));
        // The shorter list must be in place before Delete is pressed, since deleting reads the
        // list again and the count is taken from it.
        db.on(QStringLiteral("product_serial_get"), serials(1));
        d.findChild<controls::CommandButton*>(QStringLiteral("cmdDelSerial"))->setValue(true);
        EXPECT_EQ(d.txtSerialCount()->Text(), QStringLiteral("1"));
        // A blank box sends nothing, but the list is read again.
        d.findChild<controls::CommandButton*>(QStringLiteral("cmdDelSerial"))->setValue(true);
        done(d);
    });
    EXPECT_EQ(db.textsTo(QStringLiteral("delete_serial_no")),
              QStringList{QStringLiteral("delete_serial_no  N'DEMO',  N'R',  N'RC0001',  N'ITEM006',  N'SN002',  N'ADMIN'")});
    // One reading on opening, one after the deletion and one after the press with an empty box.
    EXPECT_EQ(db.count(QStringLiteral("product_serial_get")), 3);
}

// Done with serials still required: the question by line, and what Yes and No do.
TEST_F(SerialUpdateTest, DoneAsksByLineAndLeavesOnlyOnYes)
{
    const QString adjust = QStringLiteral("Quantity will be adjusted to the number of serials input. Continue?");
    const QString deleted = QStringLiteral("Serial Numbers recorded so far WILL BE DELETED. Continue?");
    // One round of Done: the receipt line, the answer given, the question expected, the number of
    // deletions, whether the dialog stays and the count the opener reads.
    struct Case {
        const char* name;
        QString line;
        int answer;
        QString question;
        int deletes;
        bool shown;
        QString count;
    };
    const Case cases[] = {
        {"saved line, yes", QStringLiteral("1"), 6, adjust, 0, false, QStringLiteral("2")},
        {"saved line, no", QStringLiteral("1"), 7, adjust, 0, true, QStringLiteral("2")},
        {"new line, yes", QString(), 6, deleted, 2, false, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        ui().clear();
        db.clearCalls();
        receipt(c.line);
        // Set again for each round, because the round for a new line replaces the list with an
        // empty one. The three pending serials from SetUp stay, so Done finds the capture
        // incomplete every time.
        db.on(QStringLiteral("product_serial_get"), serials(2));
        db.on(QStringLiteral("delete_serial_no"), Response::status(0));
        ui().queueAnswer(c.answer);
        bool shown = false;
        const QString count = open(
            [&](frmSerialUpdate& d) {
                // Changed inside the dialog, after it has opened with two serials, so the next
                // reading returns what is left once both are deleted.
                if (c.deletes > 0)
                    db.on(QStringLiteral("product_serial_get"), serials(0));
                done(d);
            },
            &shown);
        ASSERT_EQ(ui().messages().size(), 1) << c.name;
        EXPECT_EQ(ui().messages().first().prompt,
                  QStringLiteral("Serial Number entry incomplete.\r\n\r\n") + c.question)
            << c.name;
        // One deletion is sent per listed serial, two for the new line. On a saved line Yes keeps
        // the serials and No just returns to the dialog.
        EXPECT_EQ(db.count(QStringLiteral("delete_serial_no")), c.deletes) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
        // After the deletions the count the opener reads is what the server lists.
        EXPECT_EQ(count, c.count) << c.name;
    }
}

TEST_F(SerialUpdateTest, OnlyDoneLeavesTheDialogAndLongListsScroll)
{
    db.on(QStringLiteral("product_serial_get"), serials(25));
    bool shown = false;
    open(
        [&](frmSerialUpdate& d) {
            // With 25 serials the list is scrolled down on opening, so the newest entries are in
            // view.
            EXPECT_EQ(d.grdSerial()->TopRow(), 16);
            QCloseEvent close;
            // Marks the event as coming from the window system, as when the user closes the
            // window; an event built in code does not carry this mark.
            QSpontaneKeyEvent::setSpontaneous(&close);
            // QWidget makes event() protected while QObject has it public. The cast allows the
            // call, and virtual dispatch still reaches the dialog's own handling.
            static_cast<QObject&>(d).event(&close);
            d.reject();
            QTest::keyClick(d.txtSerialNo()->editor(), Qt::Key_Escape);
            // The close event, reject() and the Escape key have each been tried by now, and none
            // may have unloaded the dialog.
            EXPECT_FALSE(d.Unloaded());
        },
        &shown);
    EXPECT_TRUE(shown);
}

} // namespace serialupdatetest
