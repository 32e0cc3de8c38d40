// The system configuration screen against a recording database: the option pick and its
// dispatch, the call texts of the parameter codes, configuration entries and number
// series, the value box per parameter kind, the entries' checks and the query time-out,
// the series boxes' rules and the list's scroll, and the mended behaviours (entries that
// name a password, a refused save, the guard on user-defined kinds).

#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "tests/config/ConfigTestSupport.h"

#include "controls/CommandButton.h"
#include "controls/Tag.h"
#include "framework/ListSearch.h"
#include "framework/MainWindowRef.h"
#include "framework/ToolBar.h"

#include <QLineEdit>
#include <functional>

using namespace configtest;
using controls::ComboBox;
using controls::CommandButton;
using controls::FlexGrid;
using controls::Label;
using controls::TextBox;
using testsupport::RecordingDatabase;

namespace {

// Builds the rows that fill the list of kinds. The third column is the longest code the kind
// allows, sent as text: "3" cuts a country code to three characters, and "0" leaves the general
// key-field length in force.
Response kinds(const QList<QVariantList>& rows)
{
    return Response::rows({"Param_desc", "Param_Code", "param_value"}, rows);
}

// Fixture that opens the screen on a RecordingDatabase: db.on() scripts the answer to calls that
// begin with the given text, and each call sent is kept for comparison. The helpers drive the
// screen by clicks on its grids, and check after each click that the screen took it.
class SystemConfigTest : public ::testing::Test {
public:
    // Prepares the registry, the look-ups, the user and the answers, but opens no screen. The
    // screen sends its first queries while it opens, so a test that needs other answers scripts
    // them before it calls open().
    void SetUp() override
    {
        forms::resetRegistry();
        torveka_register_config();
        testsupport::scriptedLookups().install();
        signOn();
        g_sDateFormat = QStringLiteral("dd/MM/yyyy");
        db.on("system_gridtitle_get", layout());
        // The trailing blanks after "System Configuration" are wanted: the frame's caption has to
        // appear without them. NEW_CODES stands for an option that the screen does not know by
        // name.
        db.on("config_system_group_get",
              Response::rows({"groupid", "Group_Name", "tool_tip"},
                             {{"CONFIGURATION", "System Configuration  ", ""}, {"ZEV_PARAMETER", "Warehouse Parameters", ""},
                              {"USER_DEFINE_ZEV", "User Defined Fields", ""}, {"DOC_REF", "Document Reference Serials", ""},
                              {"WORKDAY", "Calendar", ""}, {"NEW_CODES", "Codes of a new kind", ""}}));
        // "country" is in lower case so that the calls show whether the screen raises the code to
        // upper case.
        db.on("parameter_get2  N'SYSCONFIGPARAMGRP',  N'ZEV_PARAMETER'",
              kinds({{"Countries", "country", "3"}, {"States", "STATE", "0"}, {"Payment terms", "PAY-TERM", "10"},
                     {"Check-in warehouses", "CHECK-IN", "10"}, {"Account codes", "ACCOUNT CODE", "10"}}));
        db.on("parameter_get2  N'SYSCONFIGPARAMGRP',  N'USER_DEFINE_ZEV'",
              kinds({{"Product fields", "USER_DEFINE_KTV", "10"}}));
        db.on("parameter_get2  N'SYSCONFIGPARAMGRP',  N'SEQ_GROUP'",
              kinds({{"Main Warehouse series", "WH01", ""}, {"Series of every warehouse", "DEFAULT", ""}}));
        db.on("parameter_get2  N'SYSCONFIGPARAM'",
              Response::rows({"Param_Code", "Param_desc", "param_value"}, {{"MY", "Malaysia", "MYS"}}));
        // Answers the same row for whatever kind and code is looked up. A value of 30 therefore
        // turns up in kinds where it makes sense, such as payment terms, and in others where it
        // does not.
        db.on("get_parameters", Response::row({"Param_desc", "maker", "Last_Update", "param_value"},
                                              {"Malaysia", "SYSTEM", "2026-01-02", "30"}));
        // A narrower answer for the document types, so the description of a series is "Goods
        // receipts" whichever type is picked.
        db.on("exec get_parameters  N'DOCUMENT TYPE'", Response::row({"Param_desc"}, {"Goods receipts"}));
        // ALL is the first data row and GENERAL the second; the tests click them by these
        // positions.
        db.on("system_config_grouping_get", Response::rows({"cfg_group", "group_code", "code_length", "Description"},
                                                           {{"ALL", "ALL", 0, "Every entry"},
                                                            {"GENERAL", "GENERAL", 0, "General"}}));
        // The same entries answer for ALL and for a single group. Between them they cover each
        // value type, the entries with checks of their own, and a password that already arrives
        // masked.
        db.on("system_config_by_group_get",
              Response::rows({"cfg_group", "Cfg_Code", "cfg_description", "cfg_value", "value_type"},
                             {{"GENERAL", "SQL_QUERYTIMEOUT", "Query time-out", "1800", "NUMERIC"},
                              {"GENERAL", "PRODUCT CFG", "Item code length", "20", "NUMERIC"},
                              {"GENERAL", "TEXT2SPEECH", "Speak messages", "N", "BOOLEAN"},
                              {"GENERAL", "DEFAULT RCPTGRADE", "Default receipt grade", "A", "TEXT"},
                              {"GENERAL", "BONDED RCPTGRADE", "Grade of bonded receipts", "", "TEXT"},
                              {"GENERAL", "PASSWORD LENGTH", "Least length of a password", "6", "NUMERIC"},
                              {"GENERAL", "SMTP_LOGIN_PW", "Mail password", "********", "CHAR"},
                              {"GENERAL", "COMPANY", "Company", "TORVEKA", "CHAR"}}));
        db.on("upd_config", Response::status(0, "Configuration saved."));
        // The configured value BD serves as the prefix that a bonded receipt grade must begin
        // with.
        db.on("get_system_config", configValue("BD"));
    }

    void TearDown() override
    {
        // Some tests close and reopen the screen themselves, so this closes whatever was opened
        // last. It comes before the registry is reset, while the form is still registered.
        closeScreen(screen);
        forms::resetRegistry();
    }

    void open()
    {
        screen = openScreen<frmSystemConfig>("frmSystemConfig");
        // ASSERT_ leaves only the helper it stands in. The calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(screen);
    }

    // Finds the option by its code, not by its position, so the order of the scripted groups may
    // change. A click on the option already shown loads it again, which some tests rely on.
    void pickOption(const QString& option)
    {
        FlexGrid* menu = grid(screen, "grdMenu");
        clickRow(menu, rowOf(menu, option));
        ASSERT_EQ(screen->SelectedOption(), option);
    }

    // Only the grid's side is raised to upper case, so the kind has to be passed in upper case:
    // "COUNTRY" finds the row scripted as "country". Without a match the row stays 0, the heading,
    // and the closing ASSERT reports it.
    void pickKind(const QString& kind)
    {
        FlexGrid* kindsGrid = grid(screen, "grdParameter");
        int row = 0;
        for (int r = 1; r < kindsGrid->Rows() && row == 0; ++r)
            if (kindsGrid->TextMatrix(r, 1).toUpper() == kind)
                row = r;
        clickRow(kindsGrid, row);
        ASSERT_EQ(screen->SelectedKind(), kind.toUpper());
    }

    // The configuration entry of `code`, clicked in the list of every entry.
    void showEntry(const QString& code)
    {
        // Loads the option anew each time, so the entry shows its scripted values even after an
        // earlier case has typed over them.
        pickOption(QStringLiteral("CONFIGURATION"));
        FlexGrid* entries = grid(screen, "Grid");
        // In this grid the code stands in column 1; column 3 holds the value.
        clickRow(entries, rowOf(entries, code, 1));
        ASSERT_EQ(text(screen, "txtCode"), code);
        // Opening the entry sends calls of its own. Dropping them here lets a test count only what
        // it causes afterwards, such as no upd_config after a refusal.
        ui().clear();
        db.clearCalls();
    }

    ComboBox* value() { return child<ComboBox>(screen, "cboValue"); }

    RecordingDatabase db;
    // A QPointer turns null by itself when the screen is destroyed, so the fixture keeps no
    // dangling pointer between closing and the next open().
    QPointer<frmSystemConfig> screen;
};

} // namespace

// Letters stand for the toolbar buttons an option declares. Each option is picked on the same open
// screen, so its letters and frame must replace those of the option before it.
TEST_F(SystemConfigTest, FirstActivationOpensTheFirstOptionAndEachOptionDeclaresItsLetters)
{
    ToolBarWindow toolBar;
    open();
    EXPECT_EQ(screen->SelectedOption(), QStringLiteral("CONFIGURATION"));
    // A list with a single element: the groups are asked for once while the screen opens.
    EXPECT_EQ(db.textsTo(QStringLiteral("config_system_group_get")), QStringList{"config_system_group_get"});
    EXPECT_EQ(child<controls::Frame>(screen, "fraParameter")->Caption(), QStringLiteral("System Configuration"))
        << "the option's caption without its trailing blanks";
    struct Case {
        const char* option;
        const char* letters;
        const char* shownFrame;
    };
    // WORKDAY shows neither of the two frames, hence the nullptr. NEW_CODES expects the letters
    // and the frame of ZEV_PARAMETER, so an unknown option is handled as a list of codes.
    const Case cases[] = {
        {"CONFIGURATION", "CS", "fraParameter"},   {"ZEV_PARAMETER", "CDVPS", "fraParameter"},
        {"DOC_REF", "CDS", "fraDocRef"},          {"WORKDAY", "S", nullptr},
        {"NEW_CODES", "CDVPS", "fraParameter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        pickOption(QString::fromLatin1(c.option));
        EXPECT_EQ(toolBar.letters(), QString::fromLatin1(c.letters));
        // Both frames are checked for each option, so a frame left over from the option before is
        // noticed too. With a null shownFrame the expectation is false for both.
        for (const char* frame : {"fraParameter", "fraDocRef"})
            EXPECT_EQ(controls::visible(controls::findControl(screen, QString::fromLatin1(frame))),
                      c.shownFrame && QLatin1String(frame) == QLatin1String(c.shownFrame))
                << frame;
        // Picking an option must not leave the screen disabled once its lists are loaded.
        EXPECT_TRUE(screen->isEnabled());
    }
    // A later activation declares the screen's own letters again, whatever option shows.
    screen->Form_Activate();
    EXPECT_EQ(toolBar.letters(), QStringLiteral("CDVPS"));
}

// Each case performs one piece of work on a newly opened screen and compares the whole text of one
// call, double blanks and NULLs included.
TEST_F(SystemConfigTest, CallTextsAreSentExactly)
{
    db.on("upd_parameters", Response::status(0));
    db.on("country_state_update", Response::status(0));
    db.on("last_number_counter_update", Response::status(0, "Saved."));
    db.on("last_number_counter_delete", Response::status(0, "Deleted."));
    struct Case {
        const char* name;
        // The work receives the fixture as a SystemConfigTest&. That is why the helpers are
        // public: a test body could not reach protected members through a reference to the base
        // class.
        std::function<void(SystemConfigTest&, frmSystemConfig&)> work;
        // The beginning of the call to look for. It runs into the arguments where one procedure
        // serves two purposes: the closing quote in N'SYSCONFIGPARAM' keeps out
        // N'SYSCONFIGPARAMGRP', and the comma after N'WH01' keeps out the call for the whole list.
        const char* procedure;
        QString expected;
    };
    const QList<Case> cases = {
        {"kinds of an option", [](SystemConfigTest& t, frmSystemConfig&) { t.pickOption("ZEV_PARAMETER"); },
         "parameter_get2", "parameter_get2  N'SYSCONFIGPARAMGRP',  N'ZEV_PARAMETER', NULL,  N'DESC',  N'SUPERVISOR'"},
        {"codes of a kind, upper-cased",
         [](SystemConfigTest& t, frmSystemConfig&) { t.pickOption("ZEV_PARAMETER"); },
         "parameter_get2  N'SYSCONFIGPARAM'",
         "parameter_get2  N'SYSCONFIGPARAM',  N'COUNTRY', NULL,  N'Y',  N'SUPERVISOR'"},
        {"code look-up",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("ZEV_PARAMETER");
             clickRow(grid(&s, "Grid"), 1);
         },
         "get_parameters", "exec get_parameters  N'COUNTRY',  N'MY'"},
        {"code save: blanks NULL, no value for a plain kind",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             // No kind is picked: COUNTRY, the first in the list, is selected together with the
             // option. The code typed as sg has to leave as SG.
             t.pickOption("ZEV_PARAMETER");
             type(&s, "txtCode", "sg");
             type(&s, "txtDescription", "Singapore");
             s.cmdSave();
         },
         "upd_parameters", "upd_parameters  N'COUNTRY',  N'SG',  N'Singapore', NULL,  N'USER1', NULL"},
        {"code delete",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("ZEV_PARAMETER");
             type(&s, "txtCode", "SG");
             s.cmdDelete();
         },
         "del_parameters", "del_parameters  N'COUNTRY',  N'SG',  N'USER1'"},
        {"states of a country",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("ZEV_PARAMETER");
             // The scripted look-up answers from this queue as soon as the list drops down, so the
             // row has to be queued first.
             testsupport::scriptedLookups().queueRow({"MY", "Malaysia"});
             t.pickKind("STATE");
             emit child<ComboBox>(&s, "cboCountry")->DropDown();
         },
         "country_state_get", "country_state_get  N'MY'"},
        {"state save",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("ZEV_PARAMETER");
             t.pickKind("STATE");
             // Sets the country directly, so no look-up takes place and none has to be queued.
             Combo_Show_Value(child<ComboBox>(&s, "cboCountry"), "MY");
             type(&s, "txtStateCode", "SGR");
             type(&s, "txtStateName", "Selangor");
             s.cmdSave();
         },
         "country_state_update", "country_state_update  N'MY',  N'SGR',  N'Selangor',  N'USER1'"},
        {"state delete",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("ZEV_PARAMETER");
             t.pickKind("STATE");
             Combo_Show_Value(child<ComboBox>(&s, "cboCountry"), "MY");
             type(&s, "txtStateCode", "SGR");
             s.cmdDelete();
         },
         "country_state_delete", "country_state_delete  N'MY',  N'SGR',  N'USER1'"},
        {"configuration groups", [](SystemConfigTest& t, frmSystemConfig&) { t.pickOption("CONFIGURATION"); },
         "system_config_grouping_get", "system_config_grouping_get  N'USER'"},
        {"every entry: ALL sent as NULL", [](SystemConfigTest& t, frmSystemConfig&) { t.pickOption("CONFIGURATION"); },
         "system_config_by_group_get", "system_config_by_group_get  N'SYSCONFIGCFG',  N'USER', NULL"},
        {"entries of a group",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("CONFIGURATION");
             // Picking the option has already sent the same procedure with NULL for ALL. The loop
             // keeps the first matching call, so without this line it would compare that one.
             t.db.clearCalls();
             clickRow(grid(&s, "grdParameter"), 2);
         },
         "system_config_by_group_get", "system_config_by_group_get  N'SYSCONFIGCFG',  N'USER',  N'GENERAL'"},
        {"entry save: no user sent",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.showEntry("COMPANY");
             // The apostrophe must be sent doubled, so that it stays inside the literal.
             type(&s, "cboValue", "Torveka's");
             s.cmdSave();
         },
         "upd_config", "upd_config  N'COMPANY',  N'Company',  N'Torveka''s'"},
        {"series of a group",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("DOC_REF");
             clickRow(grid(&s, "grdSeries"), 1);
         },
         "last_number_counter_get", "last_number_counter_get  N'WH01'"},
        {"one series, then the type's description when there is none",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("DOC_REF");
             clickRow(grid(&s, "grdSeries"), 1);
             // The look-up supplies the document type; the series is then asked for with that
             // type, and with NULL for the order type left blank.
             testsupport::scriptedLookups().queueRow({"GOODS RECEIPT", "Goods receipts"});
             emit child<ComboBox>(&s, "cboDocumentType")->DropDown();
         },
         "last_number_counter_get  N'WH01',", "last_number_counter_get  N'WH01',  N'GOODS RECEIPT', NULL"},
        {"series save",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("DOC_REF");
             clickRow(grid(&s, "grdSeries"), 1);
             testsupport::scriptedLookups().queueRow({"GOODS RECEIPT", "Goods receipts"});
             emit child<ComboBox>(&s, "cboDocumentType")->DropDown();
             type(&s, "txtPrefix", "gr");
             // 100.7 goes out as 100: the fraction is cut, not rounded. The prefix is raised to
             // GR, and the length of 8 is sent although nobody typed it.
             type(&s, "txtLastNumber", "100.7");
             type(&s, "txtMaxNumber", "999999");
             s.cmdSave();
         },
         "last_number_counter_update",
         "last_number_counter_update  N'WH01',  N'GOODS RECEIPT', NULL,  N'Goods receipts',  N'GR', 100, 8,  N'USER1',"
         " NULL,  N'Y', NULL, 999999"},
        {"series delete",
         [](SystemConfigTest& t, frmSystemConfig& s) {
             t.pickOption("DOC_REF");
             clickRow(grid(&s, "grdSeries"), 1);
             testsupport::scriptedLookups().queueRow({"GOODS RECEIPT", "Goods receipts"});
             emit child<ComboBox>(&s, "cboDocumentType")->DropDown();
             s.cmdDelete();
         },
         "last_number_counter_delete", "last_number_counter_delete  N'WH01',  N'GOODS RECEIPT', NULL,  N'USER1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own screen, so no text or selection reaches the next one. The calls
        // made while opening are dropped before the work starts.
        open();
        db.clearCalls();
        c.work(*this, *screen);
        QString sent;
        for (const QString& call : db.texts()) {
            // Keeps the first call that matches. The variant with "exec " in front is accepted
            // too, because the code look-up is sent that way.
            if (sent.isEmpty() && (call.startsWith(QLatin1String(c.procedure))
                                   || call.startsWith(QLatin1String("exec ") + QLatin1String(c.procedure))))
                sent = call;
        }
        EXPECT_EQ(sent, c.expected);
        closeScreen(screen);
    }
    open();
    db.clearCalls();
    pickOption(QStringLiteral("ZEV_PARAMETER"));
    pickKind(QStringLiteral("CHECK-IN"));
    // A new answer for the same option: picking it again reloads the kinds, and MSG_CENTER, now
    // the only one, is selected by itself. Its list of values comes from the users who are not
    // locked out.
    db.on("parameter_get2  N'SYSCONFIGPARAMGRP',  N'ZEV_PARAMETER'", kinds({{"Message centre", "MSG_CENTER", "10"}}));
    pickOption(QStringLiteral("ZEV_PARAMETER"));
    EXPECT_TRUE(db.texts().contains(QStringLiteral("userid_not_lockout_get 'N'")));
}

// One value box serves every kind. Its caption, hint, list and enabled state are set anew with
// each pick, so nothing of the kind before may remain.
TEST_F(SystemConfigTest, TheValueBoxFollowsTheKind)
{
    db.on("get_parameter", Response::rows({"Param_Code"}, {{"ASSET"}, {"INCOME"}}));
    db.on("parameter_get  N'ACCOUNT CATEGORY'", Response::rows({"Param_Code"}, {{"ASSET"}, {"INCOME"}}));
    db.on("get_facility_type", Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
    struct Case {
        const char* kind;
        const char* caption;
        bool enabled;
        const char* hint;
        const char* shown;
    };
    // Kinds with a list show its first entry, here ASSET and WH01. PAY-TERM starts blank with a
    // hint, and COUNTRY has no value to enter, so its box is disabled.
    const Case cases[] = {
        {"COUNTRY", "Parameter Value", false, "", ""},
        {"PAY-TERM", "Number of Days", true, "Value MUST be NUMERIC", ""},
        {"ACCOUNT CODE", "Account Type", true, "", "ASSET"},
        {"CHECK-IN", "Warehouse", true, "", "WH01"},
    };
    open();
    pickOption(QStringLiteral("ZEV_PARAMETER"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        pickKind(QString::fromLatin1(c.kind));
        EXPECT_EQ(child<Label>(screen, "lblValue")->Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(value()->isEnabled(), c.enabled);
        EXPECT_EQ(value()->ToolTipText(), QString::fromLatin1(c.hint));
        EXPECT_EQ(value()->Text(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(controls::visible(controls::findControl(screen, QStringLiteral("fraParam"))));
    }
    // A typed value is shown as typed; a listed one only when the list holds it.
    pickKind(QStringLiteral("PAY-TERM"));
    // The scripted look-up answers 30 for any code. The same click therefore fills the typed box
    // of PAY-TERM, and leaves the list of ACCOUNT CODE without a selection.
    clickRow(grid(screen, "Grid"), 1);
    EXPECT_EQ(value()->Text(), QStringLiteral("30"));
    pickKind(QStringLiteral("ACCOUNT CODE"));
    clickRow(grid(screen, "Grid"), 1);
    EXPECT_EQ(value()->Text(), QString()) << "30 is no account category";
    // The kind STATE shows the state frame instead.
    pickKind(QStringLiteral("STATE"));
    EXPECT_FALSE(controls::visible(controls::findControl(screen, QStringLiteral("fraParam"))));
    EXPECT_TRUE(controls::visible(controls::findControl(screen, QStringLiteral("fraState"))));
}

TEST_F(SystemConfigTest, CodesAreCutToTheKindsLengthOrTheKeyFieldLength)
{
    // The limit for kinds that bring no length of their own. COUNTRY has 3, so "mala" becomes MAL;
    // REASONCODE has 0, so the 6 applies and "damaged" becomes DAMAGE.
    g_nKeyFieldLength = 6;
    db.on("parameter_get2  N'SYSCONFIGPARAMGRP',  N'ZEV_PARAMETER'",
          kinds({{"Countries", "COUNTRY", "3"}, {"Reason codes", "REASONCODE", "0"}}));
    open();
    pickOption(QStringLiteral("ZEV_PARAMETER"));
    type(screen, "txtCode", QStringLiteral("mala"));
    EXPECT_EQ(text(screen, "txtCode"), QStringLiteral("MAL"));
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Error! String length limited to 3 characters max.")));
    pickKind(QStringLiteral("REASONCODE"));
    ui().clear();
    type(screen, "txtCode", QStringLiteral("damaged"));
    EXPECT_EQ(text(screen, "txtCode"), QStringLiteral("DAMAGE"));
    EXPECT_EQ(screen->KindCodeLength(), 6) << "the key-field length stays the kind's";
}

// The same steps are run for an ordinary user and for TORVEKA1, and the number of calls sent tells
// whether the guard let them through.
TEST_F(SystemConfigTest, UserDefinedKindsAreChangedOnlyBySupportAndSystemAdministrator)
{
    db.on("upd_parameters", Response::status(0));
    for (const char* user : {"USER1", "TORVEKA1"}) {
        SCOPED_TRACE(user);
        // The user has to be signed on before the screen opens, so each round closes its screen
        // and opens another.
        signOn(QString::fromLatin1(user));
        open();
        pickOption(QStringLiteral("USER_DEFINE_ZEV"));
        type(screen, "txtCode", QStringLiteral("UDF3"));
        type(screen, "cboValue", QStringLiteral("12"));
        ui().clear();
        db.clearCalls();
        // Save and Delete run one after the other on the same code. For del_parameters no answer
        // is scripted; the test counts only whether the call goes out.
        screen->cmdSave();
        screen->cmdDelete();
        const bool allowed = QLatin1String(user) == u"TORVEKA1";
        EXPECT_EQ(db.count(QStringLiteral("upd_parameters")), allowed ? 1 : 0);
        EXPECT_EQ(db.count(QStringLiteral("del_parameters")), allowed ? 1 : 0) << "Delete has the same guard";
        // Two identical warnings are expected, one from Save and one from Delete. A missing second
        // one would mean that only Save is guarded.
        if (!allowed)
            EXPECT_EQ(ui().prompts(),
                      QStringList(2, QStringLiteral("WARNING! You are not authorised to modify this parameter reference")));
        closeScreen(screen);
    }
}

TEST_F(SystemConfigTest, ASaveAnsweredWithAnyOtherStatusIsAnErrorAndKeepsTheMaker)
{
    // The status is 1, not a negative number: whatever differs from 0 has to count as a failure.
    db.on("upd_parameters", Response::status(1, "Code exists."));
    open();
    pickOption(QStringLiteral("ZEV_PARAMETER"));
    clickRow(grid(screen, "Grid"), 1);
    ui().clear();
    screen->cmdSave();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("Code exists."));
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
    // SYSTEM is the maker that the look-up showed when the row was clicked. The signed-on USER1
    // must not take its place when nothing was stored.
    EXPECT_EQ(child<Label>(screen, "lblMaker")->Caption(), QStringLiteral("SYSTEM"));
}

TEST_F(SystemConfigTest, GetOnF7OnlyAnswersAFailedLookUp)
{
    ToolBarWindow toolBar;
    // An answer without rows, scripted before the screen opens, makes each code look-up fail.
    db.on("get_parameters", Response::rows({"Param_desc"}, {}));
    open();
    pickOption(QStringLiteral("ZEV_PARAMETER"));
    EXPECT_FALSE(toolBar.letters().contains(u'G')) << "no option declares Get";
    type(screen, "txtCode", QStringLiteral("XX"));
    ui().clear();
    // The key is sent to the editor inside the text box, since that inner widget is the one that
    // receives the keys.
    QTest::keyClick(child<TextBox>(screen, "txtCode")->editor(), Qt::Key_F7);
    EXPECT_EQ(ui().prompts(), QStringList{"Error! Invalid code provided."});
    EXPECT_TRUE(text(screen, "txtCode").isEmpty()) << "and Clear ran";
}

// The value type decides how an entry is edited: BOOLEAN gets a fixed list of Y and N, and TEXT
// gets a look-up in the table its values come from.
TEST_F(SystemConfigTest, EntryValuesAreEditedByTheirType)
{
    open();
    showEntry(QStringLiteral("TEXT2SPEECH"));
    EXPECT_EQ(value()->ListCount(), 2);
    EXPECT_EQ(value()->List(0), QStringLiteral("Y"));
    EXPECT_EQ(value()->Text(), QStringLiteral("N"));
    // The code is locked, so an entry's value can be changed but no entry can be renamed.
    EXPECT_TRUE(child<TextBox>(screen, "txtCode")->Locked());

    // A TEXT entry's list is the look-up of its table, and the look-up saves.
    showEntry(QStringLiteral("DEFAULT RCPTGRADE"));
    testsupport::scriptedLookups().queueRow({"B", "Damaged packaging"});
    emit value()->DropDown();
    // The first two search options name the table and the parameter kind that the grade is looked
    // up in. The rest of the request is not compared.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 2), (QStringList{"PARAMETER", "GRADE"}));
    EXPECT_EQ(db.textsTo(QStringLiteral("upd_config")).value(0),
              QStringLiteral("upd_config  N'DEFAULT RCPTGRADE',  N'Default receipt grade',  N'B'"));
    // Cancelled, the value stays and is saved again.
    db.clearCalls();
    testsupport::scriptedLookups().queueCancel();
    emit value()->DropDown();
    EXPECT_EQ(db.textsTo(QStringLiteral("upd_config")).value(0),
              QStringLiteral("upd_config  N'DEFAULT RCPTGRADE',  N'Default receipt grade',  N'B'"));
}

TEST_F(SystemConfigTest, EntryChecksRefuseWithTheirMessagesAndSaveNothing)
{
    struct Case {
        const char* code;
        const char* typed;
        const char* refusal; // empty: saved as `sent`
        const char* sent;
    };
    // The limits are tried on both sides: 30 passes and 31 does not, BD1 begins with the prefix BD
    // and XB1 does not. A blank time-out is not refused but sent as 0.
    const Case cases[] = {
        {"PRODUCT CFG", "30", "", "30"},
        {"PRODUCT CFG", "31", "Maximum Length Of Item Code is 30!", ""},
        {"DEFAULT RCPTGRADE", "All Grades", "Invalid value selected", ""},
        {"DEFAULT RCPTGRADE", "Q", "", "Q"},
        {"BONDED RCPTGRADE", "BD1", "", "BD1"},
        {"BONDED RCPTGRADE", "XB1", "Invalid Bonded Grade specified", ""},
        {"SQL_QUERYTIMEOUT", "", "", "0"},
        {"SQL_QUERYTIMEOUT", "ten", "SQL_QUERYTIMEOUT must be a whole number.", ""},
        {"PASSWORD LENGTH", "six", "PASSWORD LENGTH must be a whole number.", ""},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.typed);
        showEntry(QString::fromLatin1(c.code));
        type(screen, "cboValue", QString::fromLatin1(c.typed));
        screen->cmdSave();
        // An empty refusal means that the save must go through, so the first character alone
        // decides which expectations apply.
        if (*c.refusal) {
            EXPECT_TRUE(ui().prompts().value(0).startsWith(QString::fromLatin1(c.refusal))) << ui().prompts().value(0).toStdString();
            EXPECT_EQ(db.count(QStringLiteral("upd_config")), 0);
            EXPECT_EQ(value()->Text(), QString::fromLatin1(c.typed)) << "kept for a correction";
        } else {
            EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
            // The value is the last argument of the call, so comparing the end is enough and the
            // descriptions need not be repeated in the table.
            EXPECT_TRUE(db.textsTo(QStringLiteral("upd_config")).value(0).endsWith(
                QStringLiteral("N'%1'").arg(QLatin1String(c.sent))));
        }
    }
    // Without a bonded prefix every bonded grade is refused.
    db.on("get_system_config", configValue(QString()));
    // The screen is still the one that accepted BD1 above. That the new answer changes the outcome
    // shows that the prefix is read again and not kept from the first save.
    showEntry(QStringLiteral("BONDED RCPTGRADE"));
    type(screen, "cboValue", QStringLiteral("BD1"));
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"No Bonded Prefix Defined"});
}

TEST_F(SystemConfigTest, QueryTimeOutTakesEffectAtOnceWhenSaved)
{
    // 300 and 599 are replaced by 1800, while 900 and 3600 apply as typed. Short times are thus
    // raised to the standard value, not to the nearest allowed one.
    const std::pair<const char*, long> cases[] = {{"300", 1800}, {"900", 900}, {"599", 1800}, {"3600", 3600}};
    open();
    for (const auto& [typed, timeout] : cases) {
        SCOPED_TRACE(typed);
        // 77 is a value that no case expects, so a save that leaves the time-out untouched cannot
        // pass by chance.
        g_nQueryTimeout = 77;
        showEntry(QStringLiteral("SQL_QUERYTIMEOUT"));
        type(screen, "cboValue", QString::fromLatin1(typed));
        screen->cmdSave();
        EXPECT_EQ(g_nQueryTimeout, timeout);
    }
}

// The server refuses here, not the screen's own checks. The screen must then show what is stored,
// in the boxes as well as in the list.
TEST_F(SystemConfigTest, ARefusedSaveShowsTheStoredEntryAgain)
{
    open();
    showEntry(QStringLiteral("SQL_QUERYTIMEOUT"));
    // Scripted after the entry is shown, so that only the save meets the refusal.
    db.on("upd_config", Response::status(-1, "SQL_QUERYTIMEOUT must be a number."));
    g_nQueryTimeout = 77;
    type(screen, "cboValue", QStringLiteral("1200"));
    type(screen, "txtDescription", QStringLiteral("Changed"));
    screen->cmdSave();
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("SQL_QUERYTIMEOUT must be a number.")));
    // The typed 1200 gives way to the stored 1800. This differs from a refusal by the screen's own
    // checks, which leaves the typed text in the box for a correction.
    EXPECT_EQ(value()->Text(), QStringLiteral("1800"));
    EXPECT_EQ(text(screen, "txtDescription"), QStringLiteral("Query time-out"));
    const FlexGrid* entries = grid(screen, "Grid");
    // Column 3 of the list holds the value; the refused 1200 must not have reached it.
    EXPECT_EQ(entries->TextMatrix(rowOf(entries, QStringLiteral("SQL_QUERYTIMEOUT"), 1), 3), QStringLiteral("1800"));
    EXPECT_EQ(g_nQueryTimeout, 77) << "nothing applied";
}

// The screen never holds the stored password, only asterisks in its place, so a save has to tell
// an untouched box from a retyped one.
TEST_F(SystemConfigTest, PasswordEntriesAreMaskedAndWrittenOnlyWhenRetyped)
{
    open();
    showEntry(QStringLiteral("SMTP_LOGIN_PW"));
    EXPECT_EQ(value()->lineEdit()->echoMode(), QLineEdit::Password);
    // The box still holds the eight asterisks from the list. Sending them would replace the stored
    // password with the mask itself.
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("upd_config")), 0);
    EXPECT_EQ(ui().prompts(), QStringList{"Retype the password to change it; the stored one is kept."});

    type(screen, "cboValue", QStringLiteral("n3w-secret"));
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("upd_config")).value(0),
              QStringLiteral("upd_config  N'SMTP_LOGIN_PW',  N'Mail password',  N'n3w-secret'"));
    // After the save the list must show the mask again and not the text just typed.
    const FlexGrid* entries = grid(screen, "Grid");
    EXPECT_EQ(entries->TextMatrix(rowOf(entries, QStringLiteral("SMTP_LOGIN_PW"), 1), 3), QStringLiteral("********"));

    showEntry(QStringLiteral("COMPANY"));
    // The same box serves the next entry, so the masking has to be taken back, or an ordinary
    // value would be unreadable.
    EXPECT_EQ(value()->lineEdit()->echoMode(), QLineEdit::Normal);
}

// The boxes depend on each other: the document type sets the prefix limit, and the prefix, the
// letters and the total length decide how many digits the last number may have.
TEST_F(SystemConfigTest, SeriesBoxesFollowTheirRules)
{
    open();
    pickOption(QStringLiteral("DOC_REF"));
    clickRow(grid(screen, "grdSeries"), 1);
    auto* orderType = child<ComboBox>(screen, "cboOrderType");
    auto* prefix = child<TextBox>(screen, "txtPrefix");
    auto* alpha = child<TextBox>(screen, "txtAlpha");

    // The prefix limit and the order-type list per document type.
    struct Case {
        const char* type;
        int prefixLimit;
        bool orderTypeLocked;
    };
    // CARTON NO allows a long prefix, and SALES ORDER alone of the three leaves the order type
    // open. PALLET comes last and must take both settings back.
    const Case cases[] = {{"CARTON NO", 8, true}, {"SALES ORDER", 3, false}, {"PALLET", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        testsupport::scriptedLookups().queueRow({QString::fromLatin1(c.type), QStringLiteral("Type")});
        emit child<ComboBox>(screen, "cboDocumentType")->DropDown();
        EXPECT_EQ(prefix->MaxLength(), c.prefixLimit);
        EXPECT_EQ(orderType->Locked(), c.orderTypeLocked);
    }
    EXPECT_EQ(db.textsTo(QStringLiteral("order_type_get")).value(0), QStringLiteral("order_type_get  N'SALES'"));

    // An 8-character prefix: length 18 and the alpha box locked; shorter again unlocks it.
    prefix->setMaxLength(8);
    type(screen, "txtPrefix", QStringLiteral("cartonab"));
    // Typing does not move the focus, so the signal that starts the rule is sent by the test.
    emit prefix->LostFocus();
    EXPECT_EQ(text(screen, "txtRefLength"), QStringLiteral("18"));
    EXPECT_TRUE(alpha->Locked());
    type(screen, "txtPrefix", QStringLiteral("CARTONA"));
    emit prefix->LostFocus();
    EXPECT_FALSE(alpha->Locked());
    // Only the lock is taken back: with seven characters the length stays at 18 and does not
    // return to its earlier value.
    EXPECT_EQ(text(screen, "txtRefLength"), QStringLiteral("18"));

    // The length makes room for five digits; the last number then takes no more.
    type(screen, "txtPrefix", QStringLiteral("AB"));
    type(screen, "txtAlpha", QStringLiteral("x"));
    EXPECT_EQ(text(screen, "txtAlpha"), QStringLiteral("X"));
    type(screen, "txtRefLength", QStringLiteral("6"));
    emit child<TextBox>(screen, "txtLastNumber")->GotFocus();
    // The prefix AB takes 2 characters and the letter X takes 1; with five digits that makes 8, so
    // the typed 6 is raised. The last number may then have 8 - 2 - 1 = 5 digits.
    EXPECT_EQ(text(screen, "txtRefLength"), QStringLiteral("8"));
    EXPECT_EQ(child<TextBox>(screen, "txtLastNumber")->MaxLength(), 5);

    ui().clear();
    // A digit is refused with a message, and the box is emptied instead of keeping what it held
    // before.
    type(screen, "txtAlpha", QStringLiteral("1"));
    EXPECT_EQ(ui().prompts(), QStringList{"Only upper case alpha is permitted."});
    EXPECT_TRUE(text(screen, "txtAlpha").isEmpty());
}

TEST_F(SystemConfigTest, SaveNeedsASeriesGroupAndSendsZeroForABlankLastNumber)
{
    db.on("last_number_counter_update", Response::status(0, "Saved."));
    open();
    pickOption(QStringLiteral("DOC_REF"));
    // No series group has been clicked yet, so the save must stop before it sends anything.
    screen->SaveDocRef();
    EXPECT_EQ(ui().prompts(), QStringList{"Please select series group."});
    EXPECT_EQ(db.count(QStringLiteral("last_number_counter_update")), 0);
    clickRow(grid(screen, "grdSeries"), 2);
    testsupport::scriptedLookups().queueRow({"SALES ORDER", "Sales orders"});
    emit child<ComboBox>(screen, "cboDocumentType")->DropDown();
    screen->SaveDocRef();
    // A blank prefix and a blank maximum go out as NULL, but the blank last number goes out as 0.
    // The description is the one scripted for document types, not the "Sales orders" of the
    // look-up.
    EXPECT_EQ(db.textsTo(QStringLiteral("last_number_counter_update")).value(0),
              QStringLiteral("last_number_counter_update  N'DEFAULT',  N'SALES ORDER', NULL,  N'Goods receipts', NULL, 0,"
                             " 8,  N'USER1', NULL,  N'Y', NULL, NULL"));
    EXPECT_TRUE(text(screen, "cboDocumentType").isEmpty()) << "the boxes are emptied after a good save";
}

// Loading the list again must keep the selection and scroll it into view with some rows above it,
// so that the user does not lose the place after a save.
TEST_F(SystemConfigTest, SeriesListKeepsTheSelectedRowElevenRowsBelowTheTop)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append({QStringLiteral("TYPE%1").arg(i, 2, 10, QLatin1Char('0')), QString()});
    // Forty rows, numbered with two digits, are more than the grid can show at the height set
    // below, so there is something to scroll.
    db.on("last_number_counter_get", Response::rows({"doc_type", "order_type"}, rows));
    open();
    pickOption(QStringLiteral("DOC_REF"));
    clickRow(grid(screen, "grdSeries"), 1);
    FlexGrid* list = grid(screen, "grdDocRef");
    list->resize(400, 300);
    // The top row is the selected one less eleven: 30 - 11 = 19 and 12 - 11 = 1. For 5 the result
    // would be -6, so the first data row is used instead.
    const std::pair<int, int> cases[] = {{30, 19}, {12, 1}, {5, 1}};
    for (const auto& [selected, top] : cases) {
        SCOPED_TRACE(selected);
        list->setRow(selected);
        // The load alone has to bring back the selection and the scroll position, as the test sets
        // neither afterwards.
        screen->Load_Series_List();
        EXPECT_EQ(list->TopRow(), top);
        EXPECT_EQ(list->Row(), selected);
    }
}

TEST_F(SystemConfigTest, PrintAndPreviewOnlyInTheirOptions)
{
    // Without a report runner nothing can be printed; the dispatch alone is tested with
    // the server (ReportTest); here: the other options send nothing.
    open();
    // These are the options whose letters include neither V nor P. The methods are called
    // directly, so they have to hold back by themselves and not merely through a missing button.
    for (const char* option : {"CONFIGURATION", "DOC_REF", "WORKDAY"}) {
        SCOPED_TRACE(option);
        pickOption(QString::fromLatin1(option));
        db.clearCalls();
        screen->cmdPrint();
        screen->cmdPreview();
        EXPECT_TRUE(db.texts().isEmpty()) << db.texts().join(u'|').toStdString();
    }
}

// A code list whose call still fails after its retries (3146) shows the text that was
// sent; another failure is the error log's alone.
TEST_F(SystemConfigTest, ACodeListThatFailsShowsTheCallText)
{
    // The screen opens while the code list still answers well; the failures are scripted later, so
    // each message comes from the repeated call.
    open();
    pickOption(QStringLiteral("ZEV_PARAMETER"));
    struct Case {
        const char* name;
        Response answer;
        bool shown;
    };
    const Case cases[] = {{"call failed", Response::callFailed(), true},
                          {"another error", Response::failure(208, QStringLiteral("Invalid object name.")), false}};
    // The full text that was sent. It has to appear unchanged as the message, so that a user can
    // pass it on.
    const QString call = QStringLiteral("parameter_get2  N'SYSCONFIGPARAM',  N'COUNTRY', NULL,  N'Y',  N'SUPERVISOR'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.on("parameter_get2  N'SYSCONFIGPARAM'", c.answer);
        ui().clear();
        // COUNTRY is already selected with the option, but a click on it sends the call again and
        // so meets the new answer.
        pickKind(QStringLiteral("COUNTRY"));
        const QList<testsupport::RecordedMessage>& boxes = ui().messages();
        // The empty case is tested first, because last() needs an element. Only the last message
        // counts, and for the other error it must not be the call.
        const bool callShown = !boxes.isEmpty() && boxes.last().prompt == call;
        EXPECT_EQ(callShown, c.shown) << ui().prompts().join('|').toStdString();
        if (callShown) {
            // The mask keeps the icon part of the style, so the choice of buttons in the lowest
            // four bits does not affect the comparison.
            EXPECT_EQ(boxes.last().style & 0xF0, platform::vbCritical);
            EXPECT_EQ(boxes.last().title, g_sAppTitle);
        }
    }
}
