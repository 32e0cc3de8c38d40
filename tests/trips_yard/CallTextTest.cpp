// What the shipment advice screen sends and shows on the recording database: the load and
// its lists, the read of a chosen shipment, the save with its 27 arguments and the new
// number of the type's series, the checks in their order, deleting and closing (asked
// first), the containers of the chosen shipment, and the file attachments' kinds.

#include "ShipmentFixture.h"

#include "framework/DialogDrivers.h"
#include "framework/Screen.h"

#include <QTest>

namespace shiptest {
namespace {

// Works the shipment screen by handler calls, real mouse clicks and key strokes, and compares the
// recorded SQL, the prompts and the fields. Clicking a list row reads the shipment and its
// containers; the tab in front then decides whether save, delete and clear act on the shipment or
// on a container. After an accepted change the list concerned is read again, which the tests see
// as the last recorded call. Replies to questions must be queued before the action that asks. The
// text below is the complete save of IMP0001: strings and dates are quoted, an empty field is a
// bare NULL, and volume and weight are bare numbers.
const QString kSaveOfImp0001 =
    "tms_shipment_master_update  N'DEMO',  N'WH01',  N'IMPORT',  N'IMP0001',  N'WAITING',  N'BK-77',  N'K1-0091', "
    " N'AWB-1',  N'HAWB-1',  N'MAEU123456',  N'REF-1',  N'MAERSK',  N'MV Straits Star',  N'V123E',  N'SHANGHAI', "
    " N'PORT KLANG',  {d'2026-03-12'},  {d'2026-02-20'},  N'07:30',  N'SUP01',  N'RC00000101', NULL,  N'SO00000101', "
    " N'Fragile',  N'ADMIN', 67.5, 18250";

TEST_F(ShipmentTest, OpensOnTheCurrentClientsWaitingShipmentsOfTheFirstType)
{
    openScreen();
    // Opening reads the list twice, first with no status and then with WAITING, and the order
    // counts in this comparison.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_shipment_master_get")),
              (QStringList{"tms_shipment_master_get  N'DEMO',  N'IMPORT', NULL, NULL",
                           "tms_shipment_master_get  N'DEMO',  N'IMPORT', NULL,  N'WAITING'"}));
    EXPECT_EQ(combo("cboReqStatus")->List(0), "ALL");
    EXPECT_EQ(combo("cboReqStatus")->Text(), "WAITING");
    EXPECT_EQ(combo("cboContainerType")->Text(), "20GP");
    EXPECT_EQ(combo("cboWarehouse")->Text(), "WH01");
    // The first column numbers the rows, whatever the server put there.
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 0) + grid("Grid")->TextMatrix(2, 0), "12");
    EXPECT_EQ(grid("Grid")->TextMatrix(2, 2), "IMP0003");
    EXPECT_EQ(screen->mode(), "SHIPMENT");
    EXPECT_FALSE(screen->shipmentChosen());
    EXPECT_EQ(c<controls::DTPicker>(screen, "dtETA")->date(), QDate(2026, 3, 2));

    // "ALL" is sent as the word.
    db.clearCalls();
    // Changing the selection is enough to read the list; no button is pressed.
    combo("cboReqStatus")->setListIndex(0);
    EXPECT_EQ(db.lastText(), "tms_shipment_master_get  N'DEMO',  N'IMPORT', NULL,  N'ALL'");
}

TEST_F(ShipmentTest, ASingleShipmentTypeStaysUnselected)
{
    // One row only, where the other tests have IMPORT selected on opening.
    db.on(QStringLiteral("parameter_get  N'SHIP TYPE'"), Response::rows({"Param_Code"}, {{"IMPORT"}}));
    openScreen();
    EXPECT_EQ(combo("cboShipmentType")->ListIndex(), -1);
    // With no type selected the type is sent as NULL, and the list is read once instead of twice.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_shipment_master_get")),
              QStringList{"tms_shipment_master_get  N'DEMO', NULL, NULL,  N'WAITING'"});
}

TEST_F(ShipmentTest, ChoosingAShipmentReadsItAndItsContainers)
{
    openScreen();
    db.clearCalls();
    clickRow(1);
    // Compares all recorded calls, not just those to one procedure, so an extra read would fail
    // here. The read of a single shipment ends at its number and sends no status.
    EXPECT_EQ(db.texts(), (QStringList{"tms_shipment_master_get  N'DEMO',  N'IMPORT',  N'IMP0001'",
                                       "tms_shipment_container_get  N'DEMO',  N'IMPORT',  N'IMP0001'"}));
    EXPECT_TRUE(screen->shipmentChosen());
    EXPECT_EQ(text("txtShipment")->Text(), "IMP0001");
    EXPECT_EQ(text("txtVessel")->Text(), "MV Straits Star");
    EXPECT_EQ(text("txtBookingRef")->Text(), "BK-77");
    EXPECT_EQ(text("txtShipmentWgt")->Text(), "18250");
    EXPECT_EQ(c<controls::DTPicker>(screen, "dtETD")->date(), QDate(2026, 2, 20));
    // The list holds just the supplier of this record. The record names no customer, so that list
    // stays empty.
    EXPECT_EQ(combo("cboSupplier")->ListCount(), 1);
    EXPECT_EQ(combo("cboSupplier")->Text(), "SUP01");
    EXPECT_EQ(combo("cboCustomer")->ListCount(), 0);
    // One title row and two containers.
    EXPECT_EQ(grid("grdContainer")->Rows(), 3);
    EXPECT_TRUE(grid("Grid")->TextMatrix(1, 2) == "IMP0001");

    // A container row fills the container fields.
    grid("grdContainer")->setRow(2);
    grid("grdContainer")->setRowSel(2);
    emit grid("grdContainer")->Click();
    EXPECT_EQ(text("txtContainerNo")->Text(), "TGHU7654320");
    EXPECT_EQ(combo("cboContainerType")->Text(), "20GP");
    EXPECT_EQ(text("txtSealNo")->Text(), "SL002");
}

TEST_F(ShipmentTest, TheRowClickedIsChosenOnItsFixedCellsToo)
{
    openScreen();
    // The number, the row position and the first scrolling column of the second row,
    // each clicked while the first shipment is the one chosen.
    for (int column : {2, 0, 3}) {
        SCOPED_TRACE(column);
        // Going back to the first shipment in each round means that an ignored click leaves
        // IMP0001 in the box and is noticed.
        clickRow(1);
        ASSERT_EQ(text("txtShipment")->Text(), "IMP0001");
        db.clearCalls();
        // A real click on the cell as displayed, unlike the container row above, so fixed columns
        // are hit where the user would hit them.
        testsupport::clickShownCell(grid("Grid"), 2, column);
        testsupport::flushEvents();
        EXPECT_EQ(text("txtShipment")->Text(), "IMP0003");
        EXPECT_EQ(db.texts().value(0), "tms_shipment_master_get  N'DEMO',  N'IMPORT',  N'IMP0003'");
    }
    // A click on the title row chooses no other row.
    clickRow(1);
    // IMP0001 was chosen just before, so it must still be there after the click on row 0.
    testsupport::clickShownCell(grid("Grid"), 0, 2);
    testsupport::flushEvents();
    EXPECT_EQ(text("txtShipment")->Text(), "IMP0001");
}

TEST_F(ShipmentTest, SaveSendsTheTwentySevenArgumentsAndListsAgain)
{
    chooseFirstShipment();
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_shipment_master_update")), QStringList{kSaveOfImp0001});
    EXPECT_TRUE(prompts().isEmpty()); // a status of 0 shows nothing
    // The list is read again with the filter that was set before the save, here WAITING.
    EXPECT_EQ(db.lastText(), "tms_shipment_master_get  N'DEMO',  N'IMPORT', NULL,  N'WAITING'");
    EXPECT_TRUE(screen->shipmentChosen());

    // Volume and weight go through as numbers: no number, or none, is 0.
    text("txtShipmentVol")->setText(QStringLiteral("abc"));
    text("txtShipmentWgt")->setText(QString());
    db.clearCalls();
    screen->cmdSave();
    EXPECT_TRUE(db.textsTo(QStringLiteral("tms_shipment_master_update")).value(0).endsWith(" N'ADMIN', 0, 0"));

    // A refusal is shown with its detail; the fields stay to be put right.
    db.on(QStringLiteral("tms_shipment_master_update"),
          Response::status(-1, QStringLiteral("Shipment IMP0001 is closed: it can no longer be changed.")));
    screen->cmdSave();
    // Only the start is compared, because the detail follows the server's message.
    EXPECT_TRUE(prompts().value(0).startsWith("Shipment IMP0001 is closed: it can no longer be changed."));
    // The mask keeps the icon bits and drops the button bits: vbCritical is 16, which is 0x10 and
    // passes unchanged.
    EXPECT_EQ(ui().messages().value(0).style & 0xF0, platform::vbCritical);
    EXPECT_EQ(text("txtVessel")->Text(), "MV Straits Star");
}

TEST_F(ShipmentTest, SaveChecksInOrderAndDrawsANewNumberOfTheTypesSeries)
{
    openScreen();
    struct Case {
        const char* client;
        const char* type;
        const char* message;
    };
    // Each row leaves out one key, and the exact prompt shows that the save stopped at that check.
    const Case cases[] = {
        {"", "IMPORT", "Please Specify Client."},
        {"DEMO", "", "Please Specify Shipment Type."},
    };
    for (const Case& k : cases) {
        combo("cboClient")->setText(QString::fromLatin1(k.client));
        // An empty type string selects -1, which is no entry; otherwise the first type is taken.
        combo("cboShipmentType")->setListIndex(*k.type ? 0 : -1);
        ui().clear();
        db.clearCalls();
        screen->cmdSave();
        EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
        EXPECT_EQ(db.count(QStringLiteral("tms_shipment_master_update")), 0);
    }
    // Both keys are put back, so the next save gets past these checks and reaches the missing
    // number.
    combo("cboClient")->setText(QStringLiteral("DEMO"));
    combo("cboShipmentType")->setListIndex(0);

    // No number: asked first; No sends nothing.
    ui().clear();
    db.clearCalls();
    ui().queueAnswer(platform::vbNo);
    screen->cmdSave();
    EXPECT_EQ(prompts(), QStringList{"Create New Shipment?"});
    EXPECT_EQ(ui().messages().value(0).style, platform::vbYesNo);
    // Not even the number series is asked, so a No uses up no number.
    EXPECT_TRUE(db.texts().isEmpty());

    // Yes: the next number of "SHIPMENT IMPORT" goes into the box before the partners
    // are checked, and stays when a check then stops the save.
    db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"SI0000007"}));
    // A count of 0 makes the customer code unknown to the check.
    db.on(QStringLiteral("customer_count_check"), Response::row({"nCount"}, {0}));
    combo("cboCustomer")->setText(QStringLiteral("NOSUCH"));
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    // The series name is the word SHIPMENT, a space and the selected type.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_next_seq")),
              QStringList{"get_next_seq NULL,  N'SHIPMENT IMPORT',  N'ADMIN', NULL"});
    EXPECT_EQ(text("txtShipment")->Text(), "SI0000007");
    // Prompt 0 is the question about creating a shipment, so the refusal is prompt 1.
    EXPECT_EQ(prompts().value(1), "Invalid Customer Code");
    EXPECT_EQ(db.count(QStringLiteral("tms_shipment_master_update")), 0);

    // A type without a series says so instead of saving without a number.
    db.on(QStringLiteral("get_next_seq"), Response::empty());
    // The number drawn above is still in the box and has to go, or the save would not ask for a
    // new one.
    text("txtShipment")->setText(QString());
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    // The customer is still NOSUCH, yet the series message comes, because the number is drawn
    // before the partners are checked.
    EXPECT_EQ(prompts().value(1), "There is no number series SHIPMENT IMPORT: please type the shipment number.");
}

TEST_F(ShipmentTest, AWarehouseOutsideTheUsersIsKept)
{
    // The key spells out the arguments, so only the read of this one shipment gets the changed
    // record.
    db.on(QStringLiteral("tms_shipment_master_get  N'DEMO',  N'IMPORT',  N'IMP0001'"),
          shipmentRecord(QStringLiteral("WH09")));
    chooseFirstShipment();
    EXPECT_EQ(combo("cboWarehouse")->Text(), "WH09");
    screen->cmdSave();
    // The warehouse of the record is sent back unchanged; saving must not swap WH09 for one from
    // the user's own list.
    EXPECT_TRUE(db.textsTo(QStringLiteral("tms_shipment_master_update")).value(0).startsWith(
        "tms_shipment_master_update  N'DEMO',  N'WH09',  N'IMPORT',  N'IMP0001'"));
}

TEST_F(ShipmentTest, DeleteAndCloseAskFirstAndShowTheAnswer)
{
    struct Case {
        const char* action;
        int answer;
        const char* sent;
        int status;
        int icon;
    };
    // Each action runs three times: answered No, accepted with status 0 and refused with -1. A
    // null text stands for no call at all.
    const Case cases[] = {
        {"delete", platform::vbNo, nullptr, 0, 0},
        {"delete", platform::vbYes, "tms_shipment_master_delete  N'DEMO',  N'IMPORT',  N'IMP0001',  N'ADMIN'", 0,
         platform::vbInformation},
        {"delete", platform::vbYes, "tms_shipment_master_delete  N'DEMO',  N'IMPORT',  N'IMP0001',  N'ADMIN'", -1,
         platform::vbCritical},
        {"close", platform::vbNo, nullptr, 0, 0},
        {"close", platform::vbYes, "tms_shipment_master_close  N'DEMO',  N'IMP0001',  N'ADMIN'", 0,
         platform::vbInformation},
        {"close", platform::vbYes, "tms_shipment_master_close  N'DEMO',  N'IMP0001',  N'ADMIN'", -1,
         platform::vbCritical},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.action) + " " + std::to_string(k.status) + (k.sent ? "" : " (No)"));
        // Chosen again in each round, so no round depends on what the one before left on the
        // screen.
        chooseFirstShipment();
        const QString procedure = QLatin1String("tms_shipment_master_") + QLatin1String(k.action);
        db.on(procedure, Response::status(k.status, QStringLiteral("The answer.")));
        // Queued before the action, because the question comes up inside it.
        ui().queueAnswer(k.answer);
        if (QLatin1String(k.action) == QLatin1String("delete"))
            screen->cmdDelete();
        else
            QTest::mouseClick(c<QWidget>(screen, "cmdShipmentClose"), Qt::LeftButton);
        const QList<testsupport::RecordedMessage> shown = ui().messages();
        ASSERT_FALSE(shown.isEmpty());
        // Asked with No the default.
        EXPECT_EQ(shown.first().style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        // After a No the question is the only box shown, and the checks on the answer below do not
        // apply.
        if (!k.sent) {
            EXPECT_EQ(db.count(procedure), 0);
            EXPECT_EQ(shown.size(), 1);
            continue;
        }
        // The delete names the shipment type and the close does not, so the two texts differ by
        // more than the procedure.
        EXPECT_EQ(db.textsTo(procedure), QStringList{QString::fromLatin1(k.sent)});
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown.at(1).prompt.startsWith("The answer."));
        EXPECT_EQ(shown.at(1).style & 0xF0, k.icon);
        // The list is read again after a refusal too, since the -1 rounds also reach this line.
        EXPECT_EQ(db.lastText(), "tms_shipment_master_get  N'DEMO',  N'IMPORT', NULL,  N'WAITING'");
    }
}

TEST_F(ShipmentTest, KeysAreCheckedBeforeDeleteAndClose)
{
    openScreen();
    screen->cmdDelete();
    QTest::mouseClick(c<QWidget>(screen, "cmdShipmentClose"), Qt::LeftButton);
    // Exactly one prompt for each button: the check comes before the question, so no answer needs
    // to be queued.
    EXPECT_EQ(prompts(), (QStringList{"Please specify shipment.", "Please specify shipment."}));
    EXPECT_EQ(db.count(QStringLiteral("tms_shipment_master_delete")), 0);
}

TEST_F(ShipmentTest, ContainersOfTheChosenShipment)
{
    openScreen();
    showTab("CONTAINER");
    EXPECT_EQ(screen->mode(), "CONTAINER");
    // Nothing chosen from the list yet.
    text("txtContainerNo")->setText(QStringLiteral("X1"));
    screen->cmdSave();
    screen->cmdDelete();
    // Save and delete give the same prompt, once each.
    EXPECT_EQ(prompts(), QStringList(2, "To enable containers updating, select shipment from shipment gridbox"));
    // On this tab clear empties the container fields; the check further down shows what it does on
    // the other tab.
    screen->cmdClear();
    EXPECT_EQ(text("txtContainerNo")->Text(), "");

    // A click on a shipment keeps the tab.
    clickRow(1);
    EXPECT_EQ(screen->mode(), "CONTAINER");
    EXPECT_TRUE(screen->shipmentChosen());
    ui().clear();
    db.clearCalls();
    screen->cmdSave();
    // The shipment is now chosen, but clear has emptied the container number, so the next check
    // speaks.
    EXPECT_EQ(prompts(), QStringList{"Please Specify Container No."});
    // Typed key by key into the inner editor, since the change to capitals is checked on typed
    // input.
    QTest::keyClicks(text("txtContainerNo")->editor(), QStringLiteral("msku7000001"));
    EXPECT_EQ(text("txtContainerNo")->Text(), "MSKU7000001");
    text("txtSealNo")->setText(QStringLiteral("S-9"));
    combo("cboContainerType")->setListIndex(1);
    screen->cmdSave();
    // Warehouse WH01 and booking reference BK-77 come from the chosen shipment; only the number,
    // type and seal are entered here.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_station_history_update")),
              QStringList{"tms_station_history_update  N'DEMO',  N'WH01',  N'IMPORT',  N'IMP0001',  N'MSKU7000001', "
                          " N'40HC',  N'BK-77',  N'S-9',  N'ADMIN'"});
    // Saving a container reads the container list again and not the shipment list.
    EXPECT_EQ(db.lastText(), "tms_shipment_container_get  N'DEMO',  N'IMPORT',  N'IMP0001'");
    EXPECT_EQ(text("txtContainerNo")->Text(), "");
    EXPECT_EQ(text("txtSealNo")->Text(), "");

    text("txtContainerNo")->setText(QStringLiteral("MSKU1234565"));
    db.clearCalls();
    screen->cmdDelete();
    // The whole traffic of a delete: the delete itself and then the container list. No question is
    // asked, unlike the delete of a shipment.
    EXPECT_EQ(db.texts(),
              (QStringList{"tms_station_history_delete  N'DEMO',  N'IMPORT',  N'IMP0001',  N'MSKU1234565',  N'ADMIN'",
                           "tms_shipment_container_get  N'DEMO',  N'IMPORT',  N'IMP0001'"}));
    EXPECT_EQ(text("txtContainerNo")->Text(), "");

    // Clear on the shipment tab forgets the chosen shipment.
    showTab("SHIPMENT");
    screen->cmdClear();
    EXPECT_FALSE(screen->shipmentChosen());
    EXPECT_EQ(text("txtShipment")->Text(), "");
    // Only the title row is left, so the containers go together with the shipment.
    EXPECT_EQ(grid("grdContainer")->Rows(), 1);
}

// The file-attachment dialog as it is filled.
class AttachmentStandIn : public framework::Dialog {
public:
    // Takes its name from the same constant the form is registered under in the test.
    AttachmentStandIn() : Dialog(QString::fromLatin1(framework::kFileAttachmentFormName), 4000, 2000)
    {
        // Just the three boxes the test reads back: document kind, client and document number.
        controls::declareControls(this, {
            {controls::Kind::TextBox, "txtDocType", "", 120, 120, 2000, 315},
            {controls::Kind::TextBox, "txtClient", "", 120, 540, 2000, 315},
            {controls::Kind::TextBox, "txtDocID", "", 120, 960, 2000, 315},
        });
    }
};

TEST_F(ShipmentTest, AttachmentsByTheKindOfTheShipmentType)
{
    forms::registerForm(QString::fromLatin1(framework::kFileAttachmentFormName), [] { return new AttachmentStandIn; });
    chooseFirstShipment();
    struct Case {
        const char* type;
        const char* kind;
    };
    // The comparison is case-sensitive: only "EXPORT" gives the export kind, and "export" falls to
    // the import one.
    const Case cases[] = {{"EXPORT", "SHIPMENT EXPORT"}, {"IMPORT", "SHIPMENT IMPORT"}, {"export", "SHIPMENT IMPORT"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        combo("cboShipmentType")->AddItem(QString::fromLatin1(k.type));
        // NewIndex is the place of the entry just added, which finds it even where the list
        // already holds the same text, as with IMPORT.
        combo("cboShipmentType")->setListIndex(combo("cboShipmentType")->NewIndex());
        text("txtShipment")->setText(QStringLiteral("IMP0001"));
        QString filled;
        // filled is captured by reference and read after the click, which works because the pop-up
        // is shown and closed within it.
        ui().queueModal([&filled](QWidget* window) {
            filled = controls::text(controls::findControl(window, QStringLiteral("txtDocType"))) + u'|'
                     + controls::text(controls::findControl(window, QStringLiteral("txtClient"))) + u'|'
                     + controls::text(controls::findControl(window, QStringLiteral("txtDocID")));
            return 0;
        });
        QTest::mouseClick(c<QWidget>(screen, "cmdFileAttachment"), Qt::LeftButton);
        // Kind, client and number in one string, for example "SHIPMENT EXPORT|DEMO|IMP0001".
        EXPECT_EQ(filled, QString::fromLatin1(k.kind) + QStringLiteral("|DEMO|IMP0001"));
    }
    // Without a number the button ends in a prompt, so no pop-up callback is queued for this
    // click.
    text("txtShipment")->setText(QString());
    ui().clear();
    QTest::mouseClick(c<QWidget>(screen, "cmdFileAttachment"), Qt::LeftButton);
    EXPECT_EQ(prompts(), QStringList{"Please specify company / client and document ID."});
}

} // namespace
} // namespace shiptest
