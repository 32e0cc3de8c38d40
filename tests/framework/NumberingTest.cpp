// Document numbers, pallet numbers and the pallet suffix: the call texts per document
// type, the quiet and passing failures, and the server's series end to end, also with
// two workstations drawing at once.

#include "controls/ComboBox.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Numbering.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

using testsupport::RecordingDatabase;
using testsupport::Response;
using testsupport::scriptedUi;

namespace {
// Builds the one-row answer a numbering procedure gives. The value is a QVariant so that a test
// can pass a null as well as a text: a row holding a null number is a different case from no row
// at all.
Response nextSeq(const QVariant& value)
{
    return Response::row({"next_seq"}, {value});
}
} // namespace

// Pins the exact text sent for each document type, spacing included. An empty warehouse goes out
// as a bare NULL with one space before it, where a quoted value has two. PARCEL_ID_GLS in capitals
// goes to range_document_id_get, whose call carries no warehouse; the same word in small letters
// stays with get_next_seq, so the type is compared with case.
TEST(Numbering, NextSeqCallTextsPerDocumentType)
{
    struct Case {
        const char* warehouse;
        const char* type;
        const char* call;
    };
    const Case cases[] = {
        {"WH01", "QA_ONHOLD", "get_next_seq  N'WH01',  N'QA_ONHOLD',  N'USER1', NULL"},
        {"WH01", "QA_RELEASE", "get_next_seq  N'WH01',  N'QA_RELEASE',  N'USER1', NULL"},
        {"WH01", "EXPORT_INTERFACE", "get_next_seq  N'WH01',  N'EXPORT_INTERFACE',  N'USER1', NULL"},
        {"WH01", "SHIPMENT_NO", "get_next_seq  N'WH01',  N'SHIPMENT_NO',  N'USER1', NULL"},
        {"WH02", "CARTON NO", "get_next_seq  N'WH02',  N'CARTON NO',  N'USER1', NULL"},
        {"WH01", "BILLING REF", "get_next_seq  N'WH01',  N'BILLING REF',  N'USER1', NULL"},
        {"", "SHIPMENT AIR", "get_next_seq NULL,  N'SHIPMENT AIR',  N'USER1', NULL"},
        {"WH01", "PARCEL_ID_GLS", "range_document_id_get  N'USER1',  N'Y', NULL,  N'PARCEL_ID_GLS', NULL"},
        {"WH01", "parcel_id_gls", "get_next_seq  N'WH01',  N'parcel_id_gls',  N'USER1', NULL"},
    };
    // The user id becomes an argument of both procedures, so it has to be set before the first
    // draw.
    g_oLogin->setUser_ID("USER1");
    RecordingDatabase db;
    // The default answers whichever procedure is called, so the courier call also has to find its
    // number in this one-column row.
    db.setDefault(nextSeq("000123"));
    for (const Case& c : cases) {
        // With the record emptied for each case, comparing against a list of one text also proves
        // that a draw makes a single call.
        db.clearCalls();
        EXPECT_EQ(Get_Next_Seq(c.warehouse, c.type, ""), "000123");
        EXPECT_EQ(db.texts(), QStringList{c.call});
    }
}

// The same missing row has two outcomes: Get_Next_Seq answers an empty text, while Fill_Next_Seq
// answers false and leaves the control's text alone. Fill_Next_Seq looks at whether a row came,
// not at what the row holds.
TEST(Numbering, NoRowIsEmptyForGetButAFailureForFill)
{
    RecordingDatabase db;
    db.on("get_next_seq", Response::empty());
    EXPECT_EQ(Get_Next_Seq("WH01", "TRIP REFERENCE", ""), "");

    controls::TextBox box;
    box.setText("keep");
    EXPECT_FALSE(Fill_Next_Seq(&box, "WH01", "TRIP REFERENCE", ""));
    EXPECT_EQ(box.Text(), "keep");

    // A second answer for the same procedure takes the place of the first, so the box that kept
    // its text a moment ago is now filled.
    db.on("get_next_seq", nextSeq("TR0001"));
    EXPECT_TRUE(Fill_Next_Seq(&box, "WH01", "TRIP REFERENCE", ""));
    EXPECT_EQ(box.Text(), "TR0001");
    controls::ComboBox combo;
    // The row is there but its number is null. That counts as success, and the control is cleared:
    // "old" becomes an empty text.
    db.on("get_next_seq", nextSeq(QVariant()));
    combo.setText("old");
    EXPECT_TRUE(Fill_Next_Seq(&combo, "WH01", "BATCH_PICK", ""));
    EXPECT_EQ(combo.Text(), "");
    // Fill_Next_Seq never takes the courier branch.
    EXPECT_EQ(db.count("range_document_id_get"), 0);
    // The result is ignored because only the choice of procedure matters here. Get_Next_Seq would
    // send this very type to range_document_id_get.
    Fill_Next_Seq(&box, "WH01", "PARCEL_ID_GLS", "");
    EXPECT_EQ(db.count("range_document_id_get"), 0);
}

// The number is handed out only when sqlstatus is 0. A refused status and a missing row both give
// an empty text and show no message, so a caller has to test for the empty number itself.
TEST(Numbering, PalletNumberNeedsStatusZero)
{
    RecordingDatabase db;
    const QStringList columns = {"sqlstatus", "sqlmsg", "sqlmsg2", "Pallet"};
    db.on("get_next_pallet_no", Response::row(columns, {0, "", "", "P000001010"}));
    EXPECT_EQ(Get_Next_Pallet_No("DEMO", ""), "P000001010");
    EXPECT_EQ(db.lastText(), "exec get_next_pallet_no  N'DEMO', NULL");
    // This answer carries a well-formed pallet number next to status -1, which proves that the
    // status decides and not the Pallet column.
    db.on("get_next_pallet_no", Response::row(columns, {-1, "No series", "", "P000001010"}));
    EXPECT_EQ(Get_Next_Pallet_No("DEMO", "CUST01"), "");
    db.on("get_next_pallet_no", Response::empty());
    EXPECT_EQ(Get_Next_Pallet_No("DEMO", ""), "");
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

// The stored id is the shown id with a "0" at the end: ABC123 is stored as ABC1230 and shown again
// as ABC123. Taking the suffix off must also cope with short input: "0" becomes empty, and an
// empty id stays empty.
TEST(Numbering, PalletSuffixRules)
{
    EXPECT_EQ(framework::storedPalletId("ABC123"), "ABC1230");
    EXPECT_EQ(framework::shownPalletId("ABC1230"), "ABC123");
    EXPECT_EQ(framework::shownPalletId("0"), "");
    EXPECT_EQ(framework::shownPalletId(""), "");
}

TEST(Numbering, PalletLocation)
{
    RecordingDatabase db;
    // An id of blanks counts as no id. The answer comes before any call is made, as the empty
    // record on the next line shows.
    EXPECT_EQ(Get_Pallet_Location("WH01", "  "), "");
    EXPECT_TRUE(db.texts().isEmpty());

    // The caller passes the id as shown, and the suffix is added on the way to the database:
    // ABC123 is looked up as ABC1230.
    db.on("get_exist_pallet_location", Response::row({"Location"}, {"A-01-01-1"}));
    EXPECT_EQ(Get_Pallet_Location("WH01", "ABC123"), "A-01-01-1");
    EXPECT_EQ(db.lastText(), "get_exist_pallet_location  N'WH01',  N'ABC1230'");

    db.on("get_exist_pallet_location", Response::empty());
    EXPECT_EQ(Get_Pallet_Location("WH01", "ABC123"), "");
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    // The message box takes its title from this global, so it has to be set before the call that
    // raises the message.
    g_sAppTitle = "Warehouse Management System";
    // Two rows leave the place undecided. The answer is then empty rather than the first location,
    // and the user is told, unlike the quiet empty answer for a pallet with no row.
    db.on("get_exist_pallet_location", Response::rows({"Location"}, {{"A-01-01-1"}, {"B-01-01-1"}}));
    EXPECT_EQ(Get_Pallet_Location("WH01", "ABC123"), "");
    // This must stop the test on failure, because the next line takes a reference to the first
    // message and an empty list has none.
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    const testsupport::RecordedMessage& box = scriptedUi().messages().first();
    EXPECT_EQ(box.prompt, QString("ERROR! Multiple locations exist for pallet. ") + QChar(13)
                              + "Please sychronise the pallet's location.");
    EXPECT_EQ(box.style, platform::vbCritical);
    EXPECT_EQ(box.title, "Warehouse Management System");
}

// An empty answer gives an empty text for both kinds of number. The custom lot also reports
// through its last argument whether a number was drawn.
TEST(Numbering, LotsAndWaybills)
{
    g_oLogin->setUser_ID("USER1");
    RecordingDatabase db;
    db.on("waybil_id_next", Response::empty());
    EXPECT_EQ(Get_Next_Waybill_Id("DHL"), "");
    EXPECT_EQ(db.lastText(), "waybil_id_next  N'USER1',  N'Y',  N'DHL', NULL");

    // Starting from true means the false expected after the empty answer can only have been
    // written by the call.
    bool ok = true;
    db.on("next_custom_lot", Response::row({"custom_lot"}, {"CL00000001"}));
    EXPECT_EQ(Get_Next_Custom_Lot("WH01", "DEMO", "ITEM001", "RC0001", &ok), "CL00000001");
    EXPECT_TRUE(ok);
    EXPECT_EQ(db.lastText(), "next_custom_lot  N'USER1',  N'WH01',  N'DEMO',  N'ITEM001',  N'RC0001'");
    db.on("next_custom_lot", Response::empty());
    EXPECT_EQ(Get_Next_Custom_Lot("WH01", "DEMO", "ITEM001", "RC0001", &ok), "");
    EXPECT_FALSE(ok);
}

// ---- end to end ------------------------------------------------------------------------

class NumberingOnServer : public testsupport::ServerTest {};

// Every successful draw uses up a number, so the expected values depend on the order of these
// lines and on series nobody has drawn from yet. Moving or adding a draw shifts the later numbers
// of its series.
TEST_P(NumberingOnServer, SeriesHandOutConsecutiveNumbers)
{
    EXPECT_EQ(Get_Next_Seq("WH01", "CARTON NO", ""), "C100000001"); // the warehouse's own series
    EXPECT_EQ(Get_Next_Seq("WH01", "CARTON NO", ""), "C100000002");
    EXPECT_EQ(Get_Next_Seq("WH02", "CARTON NO", ""), "00000001");   // the series for all
    EXPECT_EQ(Get_Next_Seq("", "SHIPMENT AIR", ""), "AIR000001");
    EXPECT_EQ(Get_Next_Seq("WH01", "PARCEL_ID_GLS", ""), "6090000001");
    EXPECT_EQ(Get_Next_Seq("WH01", "PARCEL_ID_GLS", ""), "6090000002");
    // An unknown series is answered with an empty text, as is a courier without a waybill range
    // below.
    EXPECT_EQ(Get_Next_Seq("WH01", "NO SUCH SERIES", ""), "");
    EXPECT_EQ(Get_Next_Waybill_Id("DHL"), "DHL1000001");
    EXPECT_EQ(Get_Next_Waybill_Id("UPS"), "");

    controls::TextBox box;
    ASSERT_TRUE(Fill_Next_Seq(&box, "WH01", "STOCK ADJUSTMENT", ""));
    EXPECT_EQ(box.Text(), "00000001");

    // The last digit is the suffix, not part of the count: P000001010 is count 101 followed by
    // "0", so the next number is P000001020 and not P000001011. The draw for CUST01 goes on in the
    // same series.
    const QString pallet = Get_Next_Pallet_No("DEMO", "");
    EXPECT_EQ(pallet, "P000001010");
    EXPECT_EQ(framework::shownPalletId(pallet), "P00000101");
    EXPECT_EQ(Get_Next_Pallet_No("DEMO", "CUST01"), "P000001020");
    EXPECT_EQ(Get_Next_Pallet_No("", ""), "");

    // The id is given as shown, so the row found is the one stored as P000000010. The same pallet
    // asked for in the other warehouse has no location.
    EXPECT_EQ(Get_Pallet_Location("WH01", "P00000001"), "A-01-01-1");
    EXPECT_EQ(Get_Pallet_Location("WH02", "P00000001"), "");
    EXPECT_EQ(Get_Next_Custom_Lot("WH01", "DEMO", "ITEM001", "RC1"), "CL00000001");
}

// Sends the call texts straight to the server, past the numbering functions, to check the shape of
// the answer they rely on: one row at least, sqlstatus 0, and both message columns present even
// when the draw succeeds.
TEST_P(NumberingOnServer, DrawingANumberAnswersTheStatusRow)
{
    auto connection = installation_->open();
    ASSERT_TRUE(connection);
    for (const char* call : {"get_next_seq  N'WH01',  N'CARTON NO',  N'ADMIN', NULL",
                             "next_custom_lot  N'ADMIN',  N'WH01',  N'DEMO',  N'ITEM001',  N'RC1'",
                             "get_next_pallet_no  N'DEMO', NULL", "waybil_id_next  N'ADMIN',  N'Y',  N'DHL', NULL",
                             "range_document_id_get  N'ADMIN',  N'Y', NULL,  N'PARCEL_ID_GLS', NULL"}) {
        platform::DbError error;
        auto rs = connection->OpenRecordset(QString::fromLatin1(call), &error);
        // A missing recordset must end the test here, since the next lines use it.
        ASSERT_TRUE(rs) << call;
        ASSERT_FALSE(rs->Eof()) << call;
        EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 0) << call;
        EXPECT_TRUE(rs->HasField("sqlmsg") && rs->HasField("sqlmsg2")) << call;
    }
    connection->Close();
}

// Two threads draw 40 numbers each from the same series at the same time. The total, the count of
// distinct numbers and the number drawn afterwards together show that none is given twice and none
// is lost.
TEST_P(NumberingOnServer, TwoWorkstationsNeverDrawTheSameNumber)
{
    constexpr int kDraws = 40;
    QStringList drawn[2];
    // Each thread opens its own connection, as two workstations would. Failures are not reported
    // in here: a failed open or draw leaves the list short, and the size checks after the joins
    // catch it.
    auto workstation = [this](QStringList* numbers) {
        auto connection = installation_->open();
        if (!connection)
            return;
        for (int i = 0; i < kDraws; ++i) {
            platform::DbError error;
            auto rs = connection->OpenRecordset("get_next_seq NULL,  N'SHIPMENT_NO',  N'ADMIN', NULL", &error);
            if (rs && !rs->Eof())
                numbers->append(rs->Text("next_seq"));
        }
        connection->Close();
    };
    // Each thread appends to its own list, so no lock is needed. The lists may be read only after
    // both joins.
    std::thread first(workstation, &drawn[0]);
    std::thread second(workstation, &drawn[1]);
    first.join();
    second.join();

    ASSERT_EQ(drawn[0].size(), kDraws);
    ASSERT_EQ(drawn[1].size(), kDraws);
    // A set drops repeats, so 80 entries remain only if the two lists have no number in common and
    // none twice.
    std::set<QString> distinct(drawn[0].begin(), drawn[0].end());
    distinct.insert(drawn[1].begin(), drawn[1].end());
    EXPECT_EQ(distinct.size(), size_t(2 * kDraws));
    // The empty warehouse goes out as NULL, which is the series the threads used. After 80 draws
    // the next number must be 81.
    EXPECT_EQ(Get_Next_Seq("", "SHIPMENT_NO", ""), "00000081");
}

// GoogleTest runs TEST_P bodies only for a fixture that has been instantiated, so the name here
// has to match the fixture above.
TORVEKA_ON_BOTH_ENGINES(NumberingOnServer);
