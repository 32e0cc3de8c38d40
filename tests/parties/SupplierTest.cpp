// The supplier screen against the recording database (the call texts, the list's
// colours and prefixes, the record's load and the directory look-up) and its procedures
// on both engines (what a save stores is what the record and the list read back; the
// refusals; the delete refused while a document names the supplier).

#include "framework/GridColour.h"
#include "parties/suppliers/frmSupplier.h"
#include "tests/parties/PartiesScreenFixture.h"

using namespace customertest;
using testsupport::scriptedLookups;
using testsupport::scriptedUi;

namespace {

// Tests the supplier screen and its procedures from both sides. SupplierScreen registers canned
// answers, each test then opens the screen itself, and the recorded calls, grid cells, fields and
// prompts are compared with literal expectations. SupplierServer runs the real procedures, with
// saveCall building the save text, and reads the results back through the record, list and look-up
// procedures. Both halves share this column list: it names the canned record's values by position
// and sets the order in which the server test joins a stored record, so a column moved here must
// move in both places.
const QStringList kRecordColumns{"Supplier", "supplier_name", "contact_person", "Street", "Building", "Town",
                                 "Country", "post_code", "Phone", "fax", "email", "Status", "supplier_type",
                                 "Street3", "State", "price_type"};

// Builds one full record whose code alone varies, so a test can have the server answer with the
// right supplier or with a different one that has the same details.
Response supplierRecord(const QString& code)
{
    return Response::row(kRecordColumns, {code, "Global Foods Supply", "Mei", "5 Export Road", "Tower A", "Singapore",
                                          "SG", "018956", "+65 6123", "+65 6124", "mei@gfs.example", "BLOCKED",
                                          "OVERSEAS", "Level 9", "SG-01", "WHOLESALE"});
}

class SupplierScreen : public PartiesScreenTest<parties::frmSupplier> {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the lines after it add to or override what it
        // leaves. The screen is not opened here, so a test can still change an answer before
        // calling open().
        PartiesScreenTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        db.on(QStringLiteral("system_gridtitle_get"), layout(3));
        db.on(QStringLiteral("prefix_listing_get"), Response::rows({"prefix"}, {{"G"}, {"S"}}));
        // The last row repeats a status in lower case, to pin down how the row colour compares it.
        db.on(QStringLiteral("get_supplier"),
              Response::rows({"Supplier", "supplier_name", "Status"},
                             {{"SUP01", "Global Foods", "APPROVED"}, {"SUP03", "Borneo Timber", "BLOCKED"},
                              {"SUP04", "Old Coast", "INACTIVE"}, {"SUP05", "Blocked Lower", "blocked"}}));
    }
};

} // namespace

TEST_F(SupplierScreen, OpeningListsTheCurrentClientsSuppliersColouredByStatus)
{
    open();
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
    EXPECT_EQ(db.textsTo(QStringLiteral("prefix_listing_get")), QStringList{"prefix_listing_get  N'SUPPLIER',  N'DEMO'"});
    // With no prefix chosen the second argument is NULL, which the procedure takes as a request
    // for every supplier.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_supplier")), QStringList{"get_supplier  N'DEMO', NULL"});
    controls::FlexGrid* g = grid("Grid");
    // One heading row and four suppliers make five rows.
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(2, 0), "SUP03");
    EXPECT_EQ(g->TextMatrix(2, 1), "Borneo Timber");
    // In list order: APPROVED is black, BLOCKED red and INACTIVE disabled. The lower-case blocked
    // stays black, so the colour depends on the exact spelling.
    const char* expected[] = {"BLACK", "RED", "DISABLED", "BLACK"};
    for (int row = 1; row < g->Rows(); ++row) {
        // CellForeColor reads the current cell, so row and column must be set before it. Row 1 is
        // the first supplier, hence expected[row - 1].
        g->setRow(row);
        g->setCol(1);
        EXPECT_EQ(g->CellForeColor(), framework::rowColourOfWord(QString::fromLatin1(expected[row - 1]))) << row;
    }
    // The heading and the two prefixes G and S.
    EXPECT_EQ(grid("grdPrefix")->Rows(), 3);
}

TEST_F(SupplierScreen, APrefixNarrowsTheListAndStaysForTheNextClient)
{
    open();
    db.clearCalls();
    // Row 0 is the heading, so row 2 is the second prefix, S.
    clickRow("grdPrefix", 2);
    EXPECT_EQ(screen->currentPrefix(), "S");
    EXPECT_EQ(db.textsTo(QStringLiteral("get_supplier")), QStringList{"get_supplier  N'DEMO',  N'S'"});
    db.clearCalls();
    combo("cboClient")->AddItem(QStringLiteral("ACME"));
    // Picks the entry just added, which is the last one. The change of selection alone reloads the
    // list, with no click, and the chosen prefix goes along with the new client.
    combo("cboClient")->setListIndex(combo("cboClient")->ListCount() - 1);
    EXPECT_EQ(db.textsTo(QStringLiteral("get_supplier")), QStringList{"get_supplier  N'ACME',  N'S'"});
}

TEST_F(SupplierScreen, SaveAndDeleteSendTheRecordAsTyped)
{
    open();
    text("txtSupplierCode")->setText(QStringLiteral("SUP09"));
    // The apostrophe is there for the call text below, where it must appear doubled to stay inside
    // its SQL literal.
    combo("cboSupplierName")->setText(QStringLiteral("Straits O'Cold"));
    const std::pair<const char*, const char*> typed[] = {
        {"txtContact", "Farah"}, {"txtStreet", "8 Jalan Sejuk"}, {"txtBuilding", "Hub 2"}, {"txtTown", "Shah Alam"},
        {"txtPostCode", "40150"}, {"txtPhone", "+60 3"}, {"txtFax", "+60 4"}, {"txtEmail", "f@s.example"},
        {"txtStreet3", "Seksyen 15"}};
    for (const auto& [name, value] : typed)
        text(name)->setText(QString::fromLatin1(value));
    combo("cboCountry")->setText(QStringLiteral("MY"));
    combo("cboSupplierType")->setText(QStringLiteral("LOCAL"));
    combo("cboState")->setText(QStringLiteral("SGR"));
    combo("cboPriceType")->setText(QStringLiteral("RETAIL"));
    // Registered after open() and before the save, so only the save is answered by it.
    db.on(QStringLiteral("upd_supplier"), Response::status(0, "Supplier SUP09 created."));
    db.clearCalls();
    screen->cmdSave();
    // The status is never typed, so APPROVED here is the value the opened screen starts with. The
    // user follows it, and the supplier type, third street line, state and price type come after.
    EXPECT_EQ(db.textsTo(QStringLiteral("upd_supplier")),
              QStringList{"upd_supplier  N'DEMO',  N'SUP09',  N'Straits O''Cold',  N'Farah',  N'8 Jalan Sejuk', "
                          " N'Hub 2',  N'Shah Alam',  N'MY',  N'40150',  N'+60 3',  N'+60 4',  N'f@s.example', "
                          " N'APPROVED',  N'JOHN',  N'LOCAL',  N'Seksyen 15',  N'SGR',  N'RETAIL'"});
    // The save is followed by one reload of the list, which brings in the new supplier.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_supplier")).size(), 1);
    // A successful save shows nothing; a refusal shows the server's message.
    EXPECT_TRUE(prompts().isEmpty());
    // Registering the same key again replaces the earlier answer, so the second save is refused
    // with the fields unchanged.
    db.on(QStringLiteral("upd_supplier"), Response::status(-1, "Supplier name is required."));
    screen->cmdSave();
    EXPECT_EQ(prompts(), QStringList{"Supplier name is required."});

    // Delete asks nothing: the server's answer is the only box, and the fields stay.
    scriptedUi().clear();
    // Even a successful delete shows its message, unlike a successful save, so the prompt list
    // must hold exactly this text.
    db.on(QStringLiteral("delete_supplier"), Response::status(0, "Supplier SUP09 deleted."));
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("delete_supplier")),
              QStringList{"delete_supplier  N'DEMO',  N'SUP09',  N'JOHN'"});
    EXPECT_EQ(prompts(), QStringList{"Supplier SUP09 deleted."});
    EXPECT_EQ(text("txtStreet")->Text(), "8 Jalan Sejuk");
}

TEST_F(SupplierScreen, GetLoadsOnlyTheTypedSupplier)
{
    open();
    // The third case answers with SUP011 for a request of SUP01. The typed code is where the
    // returned one begins, so a prefix comparison would accept it, and only a comparison of the
    // whole code refuses it.
    const struct {
        const char* name;
        Response answer;
        bool loads;
    } cases[] = {
        {"the record", supplierRecord("SUP01"), true},
        {"no row", Response::empty(), false},
        {"another supplier's row", supplierRecord("SUP011"), false},
    };
    for (const auto& c : cases) {
        // Clears fields and prompts left by the round before, since one screen serves all cases.
        screen->cmdClear();
        scriptedUi().clear();
        // A marker value: a successful load must overwrite it with the record's email, and a
        // refused one must empty it.
        text("txtEmail")->setText(QStringLiteral("kept@x"));
        text("txtSupplierCode")->setText(QStringLiteral("SUP01"));
        // Takes the place of the list answer, as list and record come from the same procedure and
        // differ only in their arguments.
        db.on(QStringLiteral("get_supplier"), c.answer);
        db.clearCalls();
        screen->cmdGet();
        EXPECT_EQ(db.textsTo(QStringLiteral("get_supplier")), QStringList{"get_supplier  N'DEMO',  N'SUP01'"}) << c.name;
        if (c.loads) {
            EXPECT_TRUE(prompts().isEmpty()) << c.name;
            EXPECT_EQ(combo("cboSupplierName")->Text(), "Global Foods Supply");
            EXPECT_EQ(combo("cboStatus")->Text(), "BLOCKED");
            EXPECT_EQ(text("txtStreet3")->Text(), "Level 9");
            EXPECT_EQ(combo("cboPriceType")->Text(), "WHOLESALE");
            EXPECT_EQ(text("txtEmail")->Text(), "mei@gfs.example");
        } else {
            EXPECT_EQ(prompts(), QStringList{"Error! Invalid Supplier."}) << c.name;
            EXPECT_EQ(text("txtSupplierCode")->Text(), "") << c.name;
            EXPECT_EQ(text("txtEmail")->Text(), "") << c.name;
            // A refused Get puts the status back to its starting value instead of leaving it blank
            // like the text boxes.
            EXPECT_EQ(combo("cboStatus")->Text(), "APPROVED") << c.name;
        }
    }
    // A blank code sends nothing.
    text("txtSupplierCode")->setText(QStringLiteral("  "));
    db.clearCalls();
    screen->cmdGet();
    // No call of any procedure is allowed, so the blank check has to come before the database is
    // touched.
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(SupplierScreen, TheNameLookUpTakesTheDirectoryEntryAndKeepsEmailAndStatus)
{
    open();
    text("txtEmail")->setText(QStringLiteral("buy@x.example"));
    combo("cboSupplierName")->setText(QStringLiteral("Straits"));
    // Queued before the drop-down is opened, because the look-up takes its answer from this queue.
    // The first value becomes the supplier code.
    scriptedLookups().queueRow({"SUP09", "Straits Cold Chain", "MY"});
    // The answer has neither an email nor a status column, so the screen has nothing from the
    // directory to put in those two fields.
    db.on(QStringLiteral("entity_master_get"),
          Response::row({"entity_name", "Street", "Building", "Street3", "Town", "State", "Country", "post_code",
                         "Phone", "fax", "contact_person"},
                        {"Straits Cold Chain", "8 Jalan Sejuk", "Cold Hub 2", "", "Shah Alam", "SGR", "MY", "40150",
                         "+60 3 5510", "+60 3 5511", "Farah"}));
    db.clearCalls();
    // Raises the signal directly, as if the user had opened the list. Pending events are then run
    // before the results are read.
    emit combo("cboSupplierName")->DropDown();
    flushEvents();
    const auto request = scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), "ENTITY");
    // The text typed so far is passed on in the request, so the look-up can start from it.
    EXPECT_EQ(request.value(4), "Straits");
    EXPECT_EQ(text("txtSupplierCode")->Text(), "SUP09");
    EXPECT_EQ(db.textsTo(QStringLiteral("entity_master_get")), QStringList{"entity_master_get  N'SUP09'"});
    // The typed part of the name is replaced by the full name from the entity record.
    EXPECT_EQ(combo("cboSupplierName")->Text(), "Straits Cold Chain");
    EXPECT_EQ(text("txtContact")->Text(), "Farah");
    EXPECT_EQ(text("txtFax")->Text(), "+60 3 5511");
    EXPECT_EQ(text("txtEmail")->Text(), "buy@x.example");
    EXPECT_EQ(combo("cboStatus")->Text(), "APPROVED");
}

TEST_F(SupplierScreen, TheCodeTakesKeyCharactersOnlyAndTheTabsShowTheirFrame)
{
    open();
    // Shows filtering rather than refusal: the star is dropped, the other four characters stay,
    // and one message tells the user.
    text("txtSupplierCode")->setText(QStringLiteral("SUP*1"));
    EXPECT_EQ(text("txtSupplierCode")->Text(), "SUP1");
    EXPECT_EQ(prompts(),
              QStringList{"Only upper case alpha and numeric characters plus _()-/& are allowed for Key field."});
    auto* tabs = c<controls::TabStrip>("tabPage");
    tabs->Tabs().Item(QStringLiteral("CONFIG"))->setSelected(true);
    // isVisibleTo asks whether the frame would show within the screen, so the answer does not
    // depend on the window itself being visible.
    EXPECT_FALSE(c<controls::Frame>("fraAddress")->isVisibleTo(screen));
    EXPECT_TRUE(c<controls::Frame>("fraConfig")->isVisibleTo(screen));
}

// ---- the procedures on both engines ---------------------------------------------------------

namespace {

class SupplierServer : public PartiesServerTest {};

// Builds a save in which only client, code, name and status vary. A null string becomes NULL, an
// empty one N'', and a quote is doubled. All four values are put in by one arg() call, so a
// percent sign and digit inside a value is not taken for a placeholder.
QString saveCall(const QString& client, const QString& code, const QString& name, const QString& status)
{
    auto lit = [](const QString& v) {
        return v.isNull() ? QStringLiteral("NULL") : QStringLiteral("N'") + QString(v).replace(u'\'', "''") + u'\'';
    };
    return QStringLiteral("upd_supplier %1, %2, %3, N'Farah', N'8 Jalan Sejuk', N'Hub 2', N'Shah Alam', N'MY',"
                          " N'40150', N'+60 3', N'+60 4', N'f@s.example', %4, N'ADMIN', N'LOCAL', N'Seksyen 15',"
                          " N'SGR', N'RETAIL'")
        .arg(lit(client), lit(code), lit(name), lit(status));
}

} // namespace

TEST_P(SupplierServer, ASavedSupplierReadsBackAsRecordAndInTheLists)
{
    // An empty status is accepted on a new supplier and read back below as APPROVED.
    const StatusRow saved = statusOf(saveCall("DEMO", "SUP09", "Straits Cold Chain", ""));
    EXPECT_EQ(saved.sqlstatus, 0) << saved.sqlmsg.toStdString();
    EXPECT_EQ(saved.sqlmsg, "Supplier SUP09 created.");
    // Asked for in lower case on purpose: the code is found whatever its case and comes back as
    // stored.
    const QVariantMap record = firstRow(QStringLiteral("get_supplier N'DEMO', N'sup09'"));
    QStringList got;
    for (const QString& column : kRecordColumns)
        got << record.value(column).toString();
    EXPECT_EQ(got.join(u'|'), "SUP09|Straits Cold Chain|Farah|8 Jalan Sejuk|Hub 2|Shah Alam|MY|40150|+60 3|+60 4|"
                              "f@s.example|APPROVED|LOCAL|Seksyen 15|SGR|RETAIL");
    // The same code a second time updates instead of failing, and the lower-case status is stored
    // in upper case.
    EXPECT_EQ(statusOf(saveCall("DEMO", "SUP09", "Straits Cold Chain Bhd", "blocked")).sqlmsg,
              "Supplier SUP09 updated.");
    EXPECT_EQ(firstRow(QStringLiteral("get_supplier N'DEMO', N'SUP09'")).value("Status").toString(), "BLOCKED");

    // One argument count, three shapes: every supplier, a prefix of one character, and a
    // code that is no supplier's, which answers nothing rather than its neighbours.
    EXPECT_EQ(columnValues(QStringLiteral("get_supplier N'DEMO', NULL"), "Supplier"),
              (QStringList{"SUP01", "SUP02", "SUP03", "SUP04", "SUP09"}));
    // A single character is a prefix, so S finds all five suppliers.
    EXPECT_EQ(columnValues(QStringLiteral("get_supplier N'DEMO', N'S'"), "Supplier").size(), 5);
    // Anything longer than one character is a whole code. SUP starts every code here but is none
    // itself, so no row comes back.
    EXPECT_EQ(rowCount(QStringLiteral("get_supplier N'DEMO', N'SUP'")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("get_supplier N'DEMO', N'SUP0'")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("get_supplier N'DEMO', N'X'")), 0);
    // An underscore is one character and so a prefix, but it must be matched literally. As a LIKE
    // wildcard it would stand for any character and return every supplier.
    EXPECT_EQ(rowCount(QStringLiteral("get_supplier N'DEMO', N'_'")), 0);
    // The prefix grid and the SUPPLIER look-up find it.
    EXPECT_TRUE(columnValues(QStringLiteral("prefix_listing_get N'SUPPLIER', N'DEMO'"), "prefix").contains("S"));
    // This look-up does take a longer prefix, and it filters by status. SUP09 is missing from the
    // result because the second save above left it BLOCKED.
    EXPECT_EQ(columnValues(QStringLiteral("frmPopupHelp_grid_get N'SUPPLIER', N'DEMO', N'SUP0', N'APPROVED'"),
                           "Supplier"),
              (QStringList{"SUP01", "SUP02"}));
}

TEST_P(SupplierServer, BadValuesAreRefusedAndNothingIsStored)
{
    // Each case has one bad value among good ones, so the message shows which check answered. A
    // code of 51 characters gets the same refusal as an empty one.
    const struct {
        QString client, code, name, status;
        const char* message;
    } cases[] = {
        {"NOSUCH", "SUP09", "Name", "", "Invalid client NOSUCH."},
        {"DEMO", "", "Name", "", "Invalid supplier code."},
        {"DEMO", QString(51, u'S'), "Name", "", "Invalid supplier code."},
        {"DEMO", "SUP09", "", "", "Supplier name is required."},
        {"DEMO", "SUP09", "Name", "GONE", "Invalid supplier status GONE."},
    };
    for (const auto& c : cases) {
        const StatusRow status = statusOf(saveCall(c.client, c.code, c.name, c.status));
        EXPECT_EQ(status.sqlstatus, -1) << c.message;
        EXPECT_EQ(status.sqlmsg, QLatin1String(c.message));
    }
    EXPECT_EQ(rowCount(QStringLiteral("get_supplier N'DEMO', N'SUP09'")), 0);
}

TEST_P(SupplierServer, ADeleteIsRefusedWhileADocumentNamesTheSupplier)
{
    ASSERT_EQ(statusOf(saveCall("DEMO", "SUP09", "Straits Cold Chain", "")).sqlstatus, 0);
    // A second supplier that no document names, to show that the later refusal comes from the
    // order and not from deleting as such.
    ASSERT_EQ(statusOf(saveCall("DEMO", "SUP08", "Spare Parts Co", "")).sqlstatus, 0);
    // Starts with all 22 arguments NULL and fills in only the needed ones. Indexes count from 0,
    // so order[5], the supplier, is the sixth argument.
    QStringList order(22, QStringLiteral("NULL"));
    order[0] = QStringLiteral("N'DEMO'");
    order[4] = QStringLiteral("N'REF-SUP09'");
    order[5] = QStringLiteral("N'SUP09'");
    order[19] = QStringLiteral("N'ADMIN'");
    ASSERT_EQ(statusOf(QStringLiteral("upd_purchase_order ") + order.join(QStringLiteral(", "))).sqlstatus, 0);
    const StatusRow refused = statusOf(QStringLiteral("delete_supplier N'DEMO', N'SUP09', N'ADMIN'"));
    EXPECT_EQ(refused.sqlstatus, -1);
    EXPECT_EQ(refused.sqlmsg, "Supplier SUP09 cannot be deleted.");
    EXPECT_EQ(refused.sqlmsg2, "It is still named by purchase orders. Set its status instead.");
    // The refusal must leave the supplier row in place, not only report an error.
    EXPECT_EQ(rowCount(QStringLiteral("get_supplier N'DEMO', N'SUP09'")), 1);

    EXPECT_EQ(statusOf(QStringLiteral("delete_supplier N'DEMO', N'SUP08', N'ADMIN'")).sqlmsg,
              "Supplier SUP08 deleted.");
    EXPECT_EQ(rowCount(QStringLiteral("get_supplier N'DEMO', N'SUP08'")), 0);
    // Deleting the same supplier again is answered with a message of its own, so a repeated delete
    // does not pass for a successful one.
    EXPECT_EQ(statusOf(QStringLiteral("delete_supplier N'DEMO', N'SUP08', N'ADMIN'")).sqlmsg,
              "Supplier SUP08 does not exist.");
    // SUP01 supplies demo products.
    EXPECT_EQ(statusOf(QStringLiteral("delete_supplier N'DEMO', N'SUP01', N'ADMIN'")).sqlstatus, -1);
}

// Instantiates the suite, without which none of the TEST_P bodies above would run.
TORVEKA_ON_BOTH_ENGINES(SupplierServer);
