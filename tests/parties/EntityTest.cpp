// The company directory screen against the recording database (the call texts of the
// lists, the record, the saves per tab, the carrier rule, Clear per tab, the delete's
// question) and its procedures on both engines (a carrier with contacts and a waybill
// range that waybil_id_next draws from; the record and list shapes; the refusals).

#include "parties/entities/frmEntity.h"
#include "tests/parties/PartiesScreenFixture.h"

using namespace customertest;
using testsupport::scriptedLookups;
using testsupport::scriptedUi;

namespace {

// Column names of the full entity record, paired by position with the values in entityRecord, so
// both lists must grow or shrink together and keep the same order.
const QStringList kRecordColumns{
    "entity_code",   "entity_type",      "entity_name",   "Street",       "Building",     "Street3",
    "Town",          "State",            "Country",       "post_code",    "Phone",        "fax",
    "email",         "contact_person",   "Remark",        "business_no",  "ean_country",  "ean_company",
    "surcharge",     "waybill_id_method", "waybill_prefix", "waybill_from", "waybill_to",  "waybill_last",
    "waybill_procedure", "waybill_template", "ftp_folder", "file_type",   "separator"};

// Answers one full record in which only the code and the type vary. Everything else is fixed, so
// the tests can compare against literal texts such as 2.5 for the surcharge or 1004 for the last
// waybill number.
Response entityRecord(const QString& code, const QString& type)
{
    return Response::row(kRecordColumns,
                         {code, type, "Swift Couriers", "1 Jalan Laju", "Hub 9", "Seksyen 7", "Shah Alam", "SGR", "MY",
                          "40000", "+60 3 1", "+60 3 2", "ops@swift.example", "Lina", "Night pick-ups", "123456-X",
                          "955", "123456", "2.5", "SEQUENTIAL", "SW", "1000", "1999", "1004", "swift_waybill_export",
                          "SWIFT.rpt", "/data/out", "TXT", "|"});
}

// Holds the answers the screen needs to open: prefixes, the entity list and the contacts.
// entity_master_get serves both the list and the single record, so a test has to swap its answer
// at the right moment, after open() for a record and before a save for the list.
class EntityScreen : public PartiesScreenTest<parties::frmEntity> {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it signs on JOHN, the user name that the expected
        // save and delete texts carry.
        PartiesScreenTest::SetUp();
        // Level 40 is the lowest at which the CONFIG tab appears, and several tests below select
        // that tab.
        g_oLogin->setAccessLvl(40);
        db.on(QStringLiteral("system_gridtitle_get"), layout(7));
        db.on(QStringLiteral("prefix_listing_get"), Response::rows({"prefix"}, {{"A"}, {"C"}, {"S"}}));
        // Two entities, which make three grid rows once the heading row is counted.
        db.on(QStringLiteral("entity_master_get"),
              Response::rows({"entity_code", "entity_name", "entity_type"},
                             {{"SWIFT", "Swift Couriers", "CARRIER"}, {"SUP09", "Straits Cold Chain", "SUPPLIER"}}));
        // The column order decides the positions in grdContact: counting from 0, spouse_name is
        // column 5, where the tests expect Ali.
        db.on(QStringLiteral("entity_contact_get"),
              Response::rows({"contact_name", "contact_title", "birthday", "email", "did", "spouse_name", "Remark"},
                             {{"Lina", "Manager", "3 May", "lina@x", "+60 1", "Ali", "Days"}}));
    }
    controls::TabStrip* tabs() const { return c<controls::TabStrip>("tabPage"); }
    // The one-argument form hides the base class's two-argument showTab, so the call has to name
    // the base class explicitly.
    void showTab(const char* key) const { PartiesScreenTest::showTab("tabPage", key); }
    // Loads the record of `code` with the entity type `type` as the server answers it.
    void choose(const QString& code, const QString& type)
    {
        // The code must be in the box before cmdGet, because the screen ignores a record whose
        // code differs from the typed one.
        text("txtEntityCode")->setText(code);
        // Replaces the list answer, and stays in force until a test sets another one.
        db.on(QStringLiteral("entity_master_get"), entityRecord(code, type));
        screen->cmdGet();
    }
};

} // namespace

// Opens the screen just below and exactly at the level that adds the CONFIG tab, and checks that
// both openings send the same list calls.
TEST_F(EntityScreen, ActivationListsThePrefixesAndTheALettersAndTheTabsFollowTheAccessLevel)
{
    for (const long level : {39L, 40L}) {
        db.clearCalls();
        // The level is set before open(), since the tabs are expected to match it as soon as the
        // screen is shown.
        g_oLogin->setAccessLvl(level);
        open();
        EXPECT_EQ(db.textsTo(QStringLiteral("prefix_listing_get")).size(), 1) << level;
        EXPECT_EQ(db.textsTo(QStringLiteral("entity_master_get")), QStringList{"entity_master_get  N'A'"}) << level;
        QStringList keys;
        // The tab collection counts from 1, so the loop runs up to and including Count().
        for (int i = 1; i <= tabs()->Tabs().Count(); ++i)
            keys << tabs()->Tabs().Item(i)->Key();
        EXPECT_EQ(keys, level >= 40 ? QStringList({"PROFILE", "CONTACT", "CONFIG"})
                                    : QStringList({"PROFILE", "CONTACT"}));
        // One heading row plus the two entities from SetUp.
        EXPECT_EQ(grid("Grid")->Rows(), 3);
        EXPECT_EQ(grid("Grid")->TextMatrix(1, 2), "CARRIER");
        // The opening list is asked for with A, yet no letter counts as the current prefix.
        EXPECT_EQ(screen->currentPrefix(), "");
        // open() overwrites the screen pointer in the next round and TearDown unloads only the
        // last screen, so each round has to close its own.
        screen->Unload();
        flushEvents();
    }
}

TEST_F(EntityScreen, AListClickLoadsTheRecordAndItsContactsOnlyForTheTypedCode)
{
    open();
    // Set after open(), because the opening itself needs the list answer to fill the row that is
    // clicked below.
    db.on(QStringLiteral("entity_master_get"), entityRecord("SWIFT", "CARRIER"));
    db.clearCalls();
    clickRow("Grid", 1);
    // Compares the complete call log, so an extra call or contacts read before the record would
    // fail here.
    EXPECT_EQ(db.texts(), (QStringList{"entity_master_get  N'SWIFT'", "entity_contact_get  N'SWIFT'"}));
    const std::pair<const char*, const char*> shown[] = {
        {"txtEntityName", "Swift Couriers"}, {"txtStreet3", "Seksyen 7"}, {"txtEntityEmail", "ops@swift.example"},
        {"txtBusinessNo", "123456-X"}, {"txtEANCountry", "955"}, {"txtSurcharge", "2.5"},
        {"txtWaybillLast", "1004"}, {"txtWaybillProcedure", "swift_waybill_export"}, {"txtSeparator", "|"}};
    // Samples fields from different parts of the record, which catches a column bound to the wrong
    // control.
    for (const auto& [name, value] : shown)
        EXPECT_EQ(text(name)->Text(), QString::fromUtf8(value)) << name;
    EXPECT_EQ(combo("cboWaybillIDMethod")->Text(), "SEQUENTIAL");
    EXPECT_EQ(combo("cboFTPfolder")->Text(), "/data/out");
    EXPECT_EQ(grid("grdContact")->TextMatrix(1, 5), "Ali");

    // A row of another entity is no record of the typed code: nothing changes.
    text("txtEntityCode")->setText(QStringLiteral("S"));
    // The type differs from the loaded record, AGENT against CARRIER, so a record taken over by
    // mistake would show in cboEntityType.
    db.on(QStringLiteral("entity_master_get"), entityRecord("SWIFT", "AGENT"));
    screen->cmdGet();
    EXPECT_EQ(text("txtEntityName")->Text(), "Swift Couriers");
    EXPECT_EQ(combo("cboEntityType")->Text(), "CARRIER");
    // The mismatch is passed over silently, without a message to the user.
    EXPECT_TRUE(prompts().isEmpty());
}

// Checks the full order of calls in a save: the selected page's own update, the list, the
// contacts, and last the waybill settings when the type is exactly CARRIER.
TEST_F(EntityScreen, SaveSendsThePagesRecordThenTheListsAndACarriersWaybillSettings)
{
    open();
    // The waybill settings follow a save from either page, so the CONTACT case ends with the same
    // call as the PROFILE case. Numbers go unquoted and an empty one goes as NULL, which is why
    // 1000, NULL, 1004 stands for from, to and last.
    const struct {
        const char* tab;
        const char* type;
        QStringList expected;
    } cases[] = {
        {"PROFILE", "CARRIER",
         {"entity_master_update  N'JOHN',  N'SWIFT',  N'955',  N'123456',  N'Swift Couriers',  N'1 Jalan Laju', "
          " N'Hub 9',  N'Seksyen 7',  N'Shah Alam',  N'SGR',  N'MY',  N'40000',  N'+60 3 1',  N'+60 3 2', "
          " N'ops@swift.example',  N'Lina',  N'123456-X',  N'Night pick-ups',  N'CARRIER', 2.5",
          "entity_master_get NULL", "entity_contact_get  N'SWIFT'",
          "waybill_parameter_update  N'JOHN',  N'SWIFT',  N'SEQUENTIAL',  N'SW', 1000, NULL, 1004, "
          " N'swift_waybill_export',  N'SWIFT.rpt',  N'/data/out',  N'TXT',  N'|'"}},
        {"CONTACT", "CARRIER",
         {"entity_contact_update  N'SWIFT',  N'Lina',  N'Manager',  N'+60 1',  N'lina@x',  N'3 May',  N'Ali', "
          " N'Days',  N'JOHN'",
          "entity_master_get NULL", "entity_contact_get  N'SWIFT'",
          "waybill_parameter_update  N'JOHN',  N'SWIFT',  N'SEQUENTIAL',  N'SW', 1000, NULL, 1004, "
          " N'swift_waybill_export',  N'SWIFT.rpt',  N'/data/out',  N'TXT',  N'|'"}},
        // A type in lower case is no carrier: no waybill settings go.
        {"PROFILE", "carrier",
         {"entity_master_update  N'JOHN',  N'SWIFT',  N'955',  N'123456',  N'Swift Couriers',  N'1 Jalan Laju', "
          " N'Hub 9',  N'Seksyen 7',  N'Shah Alam',  N'SGR',  N'MY',  N'40000',  N'+60 3 1',  N'+60 3 2', "
          " N'ops@swift.example',  N'Lina',  N'123456-X',  N'Night pick-ups',  N'carrier', 2.5",
          "entity_master_get NULL", "entity_contact_get  N'SWIFT'"}},
    };
    for (const auto& c : cases) {
        // The rounds share one screen, and the CONTACT case leaves it on another page, so each
        // round returns to PROFILE before loading.
        showTab("PROFILE");
        choose(QStringLiteral("SWIFT"), QString::fromLatin1(c.type));
        // Empties the upper end of the range, 1999 in the loaded record, to show that a blank
        // number is sent as NULL and not as an empty text or 0.
        text("txtWaybillTo")->setText(QString());
        showTab(c.tab);
        // The click copies the row into the contact fields, which are what entity_contact_update
        // then sends.
        if (QLatin1String(c.tab) == QLatin1String("CONTACT"))
            clickRow("grdContact", 1);
        db.on(QStringLiteral("entity_master_update"), Response::status(0, "Entity SWIFT updated."));
        db.on(QStringLiteral("entity_contact_update"), Response::status(0, "Contact Lina of SWIFT saved."));
        db.on(QStringLiteral("waybill_parameter_update"), Response::status(0, "Waybill parameters of SWIFT updated."));
        // From here on entity_master_get is asked for the list again, so the single record set by
        // choose() must no longer be its answer.
        db.on(QStringLiteral("entity_master_get"), Response::empty());
        // Loading and clicking have already made calls, and clearing them leaves only those of the
        // save in the log.
        db.clearCalls();
        scriptedUi().clear();
        screen->cmdSave();
        EXPECT_EQ(db.texts(), c.expected) << c.tab << ' ' << c.type;
        // The page's save shows its answer; the waybill settings only a refusal.
        EXPECT_EQ(prompts().size(), 1) << c.tab;
    }
}

// The entity itself is still saved; only the waybill settings are held back, on the screen, before
// any call is made for them.
TEST_F(EntityScreen, AnExportProcedureThatIsNoPlainNameIsNotSent)
{
    open();
    choose(QStringLiteral("SWIFT"), QStringLiteral("CARRIER"));
    text("txtWaybillProcedure")->setText(QStringLiteral("x; drop table entity"));
    db.on(QStringLiteral("entity_master_update"), Response::status(0, "Entity SWIFT updated."));
    db.clearCalls();
    scriptedUi().clear();
    screen->cmdSave();
    EXPECT_TRUE(db.textsTo(QStringLiteral("waybill_parameter_update")).isEmpty());
    // The first prompt is the answer of the entity save, the second the refusal. The assertion
    // stops the test before at(1) could read past the end of a shorter list.
    ASSERT_EQ(prompts().size(), 2);
    EXPECT_EQ(prompts().at(1), "The export procedure must be a procedure name: letters, digits and _ only. "
                               "The waybill settings were not saved.");
}

// Fills every page before each Clear, then checks one group of boxes for empty and another for
// still filled. The second half checks which frames are enabled for each entity type.
TEST_F(EntityScreen, ClearBlanksTheSelectedPageOnlyAndTheWaybillFrameFollowsTheType)
{
    open();
    // Each list is a set of control names split at the spaces. The pages overlap: Clear on PROFILE
    // also blanks the waybill prefix and last number but leaves file type and separator, while
    // CONFIG blanks the prefix, file type and separator.
    const struct {
        const char* tab;
        const char* blanked;
        const char* kept;
    } cases[] = {
        {"PROFILE", "txtEntityName txtSurcharge txtWaybillPrefix txtWaybillLast", "txtFileType txtSeparator txtContact"},
        {"CONTACT", "txtContact txtBirthday txtContactRemark", "txtEntityName txtWaybillPrefix txtSurcharge"},
        {"CONFIG", "txtWaybillPrefix txtFileType txtSeparator", "txtEntityName txtContact txtSurcharge"},
    };
    for (const auto& c : cases) {
        showTab("PROFILE");
        // Reloads the record, since the Clear of the previous round has emptied some of the boxes
        // this round expects to be filled.
        choose(QStringLiteral("SWIFT"), QStringLiteral("CARRIER"));
        showTab("CONTACT");
        // Fills the contact boxes; without it they could be empty from the start and the checks on
        // them would prove nothing.
        clickRow("grdContact", 1);
        showTab(c.tab);
        screen->cmdClear();
        for (const QString& name : QString::fromLatin1(c.blanked).split(u' '))
            EXPECT_EQ(text(name.toLatin1().constData())->Text(), "") << c.tab << ' ' << name.toStdString();
        for (const QString& name : QString::fromLatin1(c.kept).split(u' '))
            EXPECT_NE(text(name.toLatin1().constData())->Text(), "") << c.tab << ' ' << name.toStdString();
    }
    showTab("PROFILE");
    // The comparison is case-sensitive, so carrier leaves the waybill frame disabled just as AGENT
    // does.
    for (const char* type : {"CARRIER", "carrier", "AGENT"}) {
        choose(QStringLiteral("SWIFT"), QString::fromLatin1(type));
        showTab("CONFIG");
        EXPECT_EQ(c<controls::Frame>("fraWaybill")->isEnabled(), QLatin1String(type) == QLatin1String("CARRIER"))
            << type;
        // The company frame stays disabled for all three types, the carrier included.
        EXPECT_FALSE(c<controls::Frame>("fraCompany")->isEnabled());
        showTab("PROFILE");
    }
}

// Answers No on the profile page and Yes on the contacts page, where the question warns that the
// contacts are not deleted singly.
TEST_F(EntityScreen, DeleteAsksAndOnTheContactsPageSaysThatTheWholeEntityGoes)
{
    open();
    choose(QStringLiteral("SWIFT"), QStringLiteral("AGENT"));
    const struct {
        const char* tab;
        int answer;
        const char* question;
    } cases[] = {
        {"PROFILE", platform::vbNo, "Confirm delete selected record?"},
        {"CONTACT", platform::vbYes,
         "This deletes entity SWIFT with all its contacts, not only the selected contact. Confirm delete?"},
    };
    for (const auto& c : cases) {
        showTab(c.tab);
        // A refusal is scripted, so the second case can check how the server's message is shown.
        // The first case must never reach it.
        db.on(QStringLiteral("entity_master_delete"), Response::status(-1, "Entity SWIFT cannot be deleted."));
        db.clearCalls();
        scriptedUi().clear();
        // The answer has to be queued before cmdDelete, which asks its question while it runs.
        scriptedUi().queueAnswer(c.answer);
        screen->cmdDelete();
        ASSERT_FALSE(prompts().isEmpty());
        EXPECT_EQ(prompts().first(), QString::fromLatin1(c.question));
        if (c.answer == platform::vbNo) {
            // After No nothing reaches the database, not even a refresh of the list.
            EXPECT_TRUE(db.texts().isEmpty());
        } else {
            EXPECT_EQ(db.textsTo(QStringLiteral("entity_master_delete")),
                      QStringList{"entity_master_delete  N'SWIFT',  N'JOHN'"});
            EXPECT_EQ(prompts().value(1), "Entity SWIFT cannot be deleted.");
            // Tests only the critical bits of the style, so other flags may be combined with them.
            EXPECT_EQ(scriptedUi().messages().value(1).style & platform::vbCritical, platform::vbCritical);
            // The list is read again even though the delete was refused.
            EXPECT_EQ(db.textsTo(QStringLiteral("entity_master_get")), QStringList{"entity_master_get NULL"});
        }
    }
}

// Emits the drop-down signal twice with only one file name queued, so the first opening chooses a
// file and the second one is a cancel.
TEST_F(EntityScreen, TheFolderBoxTakesTheChosenFileAndKeepsItsTextOnCancel)
{
    open();
    showTab("CONFIG");
    scriptedUi().queueFileName(QStringLiteral("/srv/export/waybills.csv"));
    emit combo("cboFTPfolder")->DropDown();
    flushEvents();
    EXPECT_EQ(combo("cboFTPfolder")->Text(), "/srv/export/waybills.csv");
    // The queue is empty now, and the earlier path must survive instead of being replaced by an
    // empty text.
    emit combo("cboFTPfolder")->DropDown();
    flushEvents();
    EXPECT_EQ(combo("cboFTPfolder")->Text(), "/srv/export/waybills.csv");
}

// ---- the procedures on both engines ---------------------------------------------------------

namespace {

// Builds the two update calls with mostly fixed arguments, so a test states only the values it is
// about.
class EntityServer : public PartiesServerTest {
protected:
    StatusRow saveEntity(const QString& code, const QString& name, const QString& type,
                         const QString& ean = QStringLiteral("955"))
    {
        // The placeholders are numbered by argument and not by position: %4, the EAN country,
        // comes before %2, the name. NULL stands unquoted for the third street line and the fax.
        return statusOf(QStringLiteral("entity_master_update N'ADMIN', N'%1', N'%4', N'123456', N'%2', N'1 Jalan Laju',"
                                       " N'Hub 9', NULL, N'Shah Alam', N'SGR', N'MY', N'40000', N'+60 3 1', NULL,"
                                       " N'ops@swift.example', N'Lina', N'123456-X', N'Night pick-ups', N'%3', 2.5")
                            .arg(code, name, type, ean));
    }
    StatusRow saveWaybill(const QString& code, const QString& from, const QString& to, const QString& last,
                          const QString& procedure = QStringLiteral("swift_waybill_export"))
    {
        // The three numbers are inserted without quotes, which lets a caller pass the text NULL
        // for a missing one.
        return statusOf(QStringLiteral("waybill_parameter_update N'ADMIN', N'%1', N'SEQUENTIAL', N'C9', %2, %3, %4,"
                                       " N'%5', N'CARR9.rpt', NULL, N'CSV', N','")
                            .arg(code, from, to, last, procedure));
    }
};

} // namespace

// Follows one carrier from creation to deletion. The steps build on each other: the range must be
// stored before a number is drawn, and the checks after the delete rely on everything made before
// it.
TEST_P(EntityServer, ACarrierWithContactsAndARangeThatWaybillNumbersComeFrom)
{
    // The type is given in lower case on purpose; the record read back below must show CARRIER.
    ASSERT_EQ(saveEntity("CARR9", "Swift Couriers", "carrier").sqlmsg, "Entity CARR9 created.");
    for (const char* contact : {"Lina", "Omar"})
        EXPECT_EQ(statusOf(QStringLiteral("entity_contact_update N'CARR9', N'%1', N'Manager', N'+60 1', N'x@y',"
                                          " N'3 May', NULL, NULL, N'ADMIN'")
                               .arg(QLatin1String(contact)))
                      .sqlstatus,
                  0);
    EXPECT_EQ(columnValues(QStringLiteral("entity_contact_get N'CARR9'"), "contact_name"),
              (QStringList{"Lina", "Omar"}));
    // No last number is given, so the server stores 99, one below the start of the range, and the
    // first number drawn is 100.
    const StatusRow waybill = saveWaybill("CARR9", "100", "199", "NULL");
    EXPECT_EQ(waybill.sqlmsg, "Waybill parameters of CARR9 updated.");

    // The code is asked for in lower case and must still find CARR9.
    QVariantMap record = firstRow(QStringLiteral("entity_master_get N'carr9'"));
    QStringList got;
    for (const char* column : {"entity_code", "entity_type", "entity_name", "ean_country", "business_no", "Remark",
                               "waybill_id_method", "waybill_prefix", "waybill_from", "waybill_to", "waybill_last",
                               "waybill_procedure", "waybill_template", "file_type", "separator"})
        got << record.value(QLatin1String(column)).toString();
    EXPECT_EQ(got.join(u'|'), "CARR9|CARRIER|Swift Couriers|955|123456-X|Night pick-ups|SEQUENTIAL|C9|100|199|99|"
                              "swift_waybill_export|CARR9.rpt|CSV|,");
    // Compared as a number, so the way an engine writes 2.5 as text does not matter.
    EXPECT_DOUBLE_EQ(record.value("surcharge").toDouble(), 2.5);

    // The prefix C9 and the sequence 100 join to C9100.
    EXPECT_EQ(firstRow(QStringLiteral("waybil_id_next N'ADMIN', N'Y', N'CARR9', NULL")).value("next_seq").toString(),
              "C9100");
    // Drawing the number has moved the stored last number from 99 to 100.
    EXPECT_EQ(firstRow(QStringLiteral("entity_master_get N'CARR9'")).value("waybill_last").toString(), "100");

    // One argument count, three shapes: the list, a one-letter prefix, and a text that
    // is no entity's code, which answers nothing rather than its neighbours.
    EXPECT_TRUE(columnValues(QStringLiteral("entity_master_get NULL"), "entity_code").contains("CARR9"));
    EXPECT_TRUE(columnValues(QStringLiteral("entity_master_get N'c'"), "entity_code").contains("CARR9"));
    // CARR is the beginning of CARR9 but no code itself. The look-up further down does accept such
    // a partial code.
    EXPECT_EQ(rowCount(QStringLiteral("entity_master_get N'CARR'")), 0);
    EXPECT_TRUE(columnValues(QStringLiteral("prefix_listing_get N'ENTITY', NULL"), "prefix").contains("C"));
    EXPECT_EQ(columnValues(QStringLiteral("frmPopupHelp_grid_get N'ENTITY', N'CARR', N'CARRIER'"), "Entity"),
              QStringList{"CARR9"});

    // The delete takes the contacts and the range with it.
    EXPECT_EQ(statusOf(QStringLiteral("entity_master_delete N'CARR9', N'ADMIN'")).sqlmsg, "Entity CARR9 deleted.");
    EXPECT_EQ(rowCount(QStringLiteral("entity_master_get N'CARR9'")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("entity_contact_get N'CARR9'")), 0);
    // With the entity gone there is no range left to draw from, so the call is refused.
    EXPECT_EQ(statusOf(QStringLiteral("waybil_id_next N'ADMIN', N'Y', N'CARR9', NULL")).sqlstatus, -1);
    EXPECT_EQ(statusOf(QStringLiteral("entity_master_delete N'CARR9', N'ADMIN'")).sqlmsg,
              "Entity CARR9 does not exist.");
}

// Each refused call must answer status -1 with its exact message, and the two reads at the end
// confirm that no trace of the calls remains.
TEST_P(EntityServer, BadValuesAreRefusedAndNothingIsStored)
{
    // CARR9 is a carrier without a range, for the range refusals, and AGT09 is there to be refused
    // as no carrier.
    ASSERT_EQ(saveEntity("CARR9", "Swift Couriers", "CARRIER").sqlstatus, 0);
    ASSERT_EQ(saveEntity("AGT09", "Harbour Agent", "AGENT").sqlstatus, 0);
    // The calls are kept as functions so that they run one by one in the loop. The range cases, as
    // from, to and last, are 9 to 1 (reversed), 1 to 9 with last 12 (beyond the end), and 1 with
    // no upper end.
    const struct {
        std::function<StatusRow()> call;
        const char* message;
    } cases[] = {
        {[&] { return saveEntity("", "Name", "AGENT"); }, "Invalid entity code."},
        {[&] { return saveEntity(QString(21, u'E'), "Name", "AGENT"); }, "Invalid entity code."},
        {[&] { return saveEntity("NEW1", "", "AGENT"); }, "Entity name is required."},
        {[&] { return saveEntity("NEW1", "Name", "PIRATE"); }, "Invalid entity type PIRATE."},
        {[&] { return saveEntity("NEW1", "Name", "AGENT", "9a5"); }, "Invalid GS1 company ID."},
        {[&] { return saveWaybill("AGT09", "1", "9", "NULL"); }, "Entity AGT09 is not a carrier."},
        {[&] { return saveWaybill("CARR9", "1", "9", "NULL", "x; DROP TABLE entity"); },
         "Invalid export procedure x; DROP TABLE entity."},
        {[&] { return saveWaybill("CARR9", "9", "1", "NULL"); }, "Invalid waybill range."},
        {[&] { return saveWaybill("CARR9", "1", "9", "12"); }, "Invalid waybill range."},
        {[&] { return saveWaybill("CARR9", "1", "NULL", "NULL"); }, "Invalid waybill range."},
        {[&] {
             return statusOf(QStringLiteral("entity_contact_update N'NOSUCH', N'Lina', NULL, NULL, NULL, NULL, NULL,"
                                            " NULL, N'ADMIN'"));
         },
         "Entity NOSUCH does not exist."},
    };
    for (const auto& c : cases) {
        const StatusRow status = c.call();
        EXPECT_EQ(status.sqlstatus, -1) << c.message;
        EXPECT_EQ(status.sqlmsg, QLatin1String(c.message));
    }
    EXPECT_EQ(rowCount(QStringLiteral("entity_master_get N'NEW1'")), 0);
    // The refused ranges were sent for this carrier, so an empty waybill_from shows that none was
    // stored in part.
    EXPECT_TRUE(firstRow(QStringLiteral("entity_master_get N'CARR9'")).value("waybill_from").isNull());
}

// A TEST_P body runs only once its suite is instantiated, which happens here for the two
// EntityServer tests.
TORVEKA_ON_BOTH_ENGINES(EntityServer);
