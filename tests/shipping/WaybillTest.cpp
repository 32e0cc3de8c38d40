// The courier waybill screen against the recording database: the order read, the package
// grid and one package's read, the waybill-id button and its previous id, Save (13
// arguments) and Delete, the package-count sequence, the carrier's waybill print and the
// label files as written into the client's export folder.

#include "tests/support/Widgets.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "shipping/frmWaybill.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::flushEvents;
using testsupport::Response;
using testsupport::scriptedUi;

// grid() builds its rows in this order, and the seven titles answered in SetUp follow it too.
// Change the three together.
const QStringList kGridColumns{"package_no", "package_id", "weight", "delete_flag", "delivery_order", "label_written",
                               "carrier"};

// Holds the answers for one order, SO1 with delivery DO1 and carrier GLS, and a temporary folder
// that stands in as the client's export folder. A test changes the scene by registering a newer
// rule, which wins over the one made in SetUp.
class WaybillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The export folder answer below hands out this path, so without the folder the test stops
        // here instead of failing later on missing files.
        ASSERT_TRUE(folder.isValid());
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        testsupport::scriptedLookups().install();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"No", 5, "C", 0}, {"ID", 12, "L", 0}, {"Weight", 8, "R", 0}, {"Del", 4, "C", 0},
                              {"DO", 12, "L", 0}, {"Label", 12, "C", 0}, {"Carrier", 8, "L", 0}}));
        db.on(QStringLiteral("get_do2"),
              Response::row({"sales_order", "delivery", "Status", "Customer", "Carrier"},
                            {"SO1", "DO1", "WAITING", "CUST01", "GLS"}));
        // Starts with an empty package list, which makes SO1 an order without packages until a
        // test calls grid() again.
        grid({});
        db.on(QStringLiteral("waybill_update"), Response::status(0, "Package saved."));
        db.on(QStringLiteral("delivery_packing_delete"), Response::status(0, "Package deleted."));
        // The trailing blank is deliberate: the tests expect GLS500001 in the text box, so the
        // screen has to trim the answer.
        db.on(QStringLiteral("waybil_id_next"), Response::row({"sqlstatus", "next_seq"}, {0, "GLS500001 "}));
        db.on(QStringLiteral("generic_sp_get"), Response::row({"waybill_template"}, {"Courier Waybill.rpt"}));
        // Names the procedure that yields the label rows. The rule for label_gls below answers the
        // same name; a test that changes one must keep the other in step.
        db.on(QStringLiteral("entity_master_get"), Response::row({"entity_code", "waybill_procedure"}, {"GLS", "label_gls"}));
        db.on(QStringLiteral("validate_procedure"), Response::status(0, ""));
        db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_INTERFACE',  N'FTP_EXPORT'"),
              Response::row({"param_value"}, {folder.path()}));
        db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_INTERFACE',  N'EXPORT_FILE_EXT'"),
              Response::row({"param_value"}, {"csv"}));
        // One row of two values per package, which a label file holds as "P1","4.5".
        db.on(QStringLiteral("label_gls"), Response::rows({"parcel_id", "weight"}, {{"P1", "4.5"}}));
    }

    void TearDown() override
    {
        // Unloaded while the recording database still exists, since members are destroyed only
        // after TearDown. The registry is reset once the pending events have run.
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
        g_sCurrentClient.clear();
    }

    // The package list the grid loads: rows of (number, id, label written).
    void grid(const QList<QVariantList>& packages)
    {
        // Widens the three values to the seven grid columns: {2, "GLS000002", ""} becomes 2,
        // GLS000002, weight 1, N, DO1, an empty label time and GLS. A test can call this again
        // midway, and the next reload shows the new list.
        QList<QVariantList> rows;
        for (const QVariantList& p : packages)
            rows << QVariantList{p.value(0), p.value(1), "1", "N", "DO1", p.value(2), "GLS"};
        db.on(QStringLiteral("delivery_packing_get  N'DELIVERYCFMPACKING',  N'DEMO',  N'SO1'"),
              Response::rows(kGridColumns, rows));
        // The one-package read, after the list's rule (the newest matching rule answers).
        db.on(QStringLiteral("delivery_packing_get  N'DELIVERYCFMPACKING',  N'DEMO',  N'SO1',  N'2'"),
              Response::row({"package_id", "weight", "package_id_last", "delete_flag"}, {"GLS000002", "3.2", "GLS000000", "Y"}));
    }

    void open()
    {
        screen = new shipping::frmWaybill;
        screen->Show();
        flushEvents();
    }

    // Opens the screen with order SO1 read.
    void openOrder()
    {
        open();
        combo("cboSalesOrder")->setText(QStringLiteral("SO1"));
        // Called directly instead of through a button. The calls and messages of opening and
        // reading are then dropped, so the tests count from a loaded order.
        screen->cmdGet();
        db.clearCalls();
        scriptedUi().clear();
    }

    void enterOn(const char* name)
    {
        // 13 is the carriage return, the key code a KeyPress event carries for Enter.
        int key = 13;
        emit text(name)->KeyPress(key);
        flushEvents();
    }

    // Sorted by name, so tests can compare the list as a whole whatever order the files were
    // written in.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(name); }
    QStringList prompts() const { return scriptedUi().prompts(); }

    QTemporaryDir folder;
    testsupport::RecordingDatabase db;
    QPointer<shipping::frmWaybill> screen;
};

// Runs the same read three times with different answers: a full order, an order without carrier
// and no order at all. The second and third replace the get_do2 rule, so the steps depend on their
// order.
TEST_F(WaybillTest, GetReadsTheOrderAndItsPackagesAndACarrierEnablesThePackages)
{
    grid({{1, "GLS000001", ""}, {2, "GLS000002", ""}});
    open();
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
    combo("cboSalesOrder")->setText(QStringLiteral("SO1"));
    db.clearCalls();
    screen->cmdGet();
    // The texts are compared character by character, including the blanks around the commas and
    // the two reads' order. The package read uses SO1, the order the first read confirmed.
    EXPECT_EQ(db.texts(), (QStringList{"get_do2  N'DEMO' ,  N'SO1' , NULL",
                                       "delivery_packing_get  N'DELIVERYCFMPACKING',  N'DEMO',  N'SO1'"}));
    EXPECT_EQ(combo("cboDO")->Text(), "DO1");
    EXPECT_EQ(text("txtCustomer")->Text(), "CUST01");
    EXPECT_EQ(text("txtStatus")->Text(), "WAITING");
    EXPECT_EQ(combo("cboCarrier")->Text(), "GLS");
    // The count comes from the two rows in the grid answer, as get_do2 returns no count.
    EXPECT_EQ(text("txtPackageCount")->Text(), "2");
    EXPECT_TRUE(c<controls::Frame>("fraPacking")->isEnabled());

    // Without a carrier the packages cannot be given waybills.
    db.on(QStringLiteral("get_do2"), Response::row({"sales_order", "delivery", "Status", "Customer", "Carrier"},
                                                   {"SO1", "DO1", "WAITING", "CUST01", QVariant()}));
    screen->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"No carrier specified. Waybill generation disabled."});
    EXPECT_FALSE(c<controls::Frame>("fraPacking")->isEnabled());

    // An unknown order clears the screen, the client kept.
    scriptedUi().clear();
    db.on(QStringLiteral("get_do2"), Response::empty());
    screen->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"Record not found."});
    EXPECT_EQ(combo("cboSalesOrder")->Text(), "");
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
}

// Follows one package through loading, two drawn ids, a save, a refused save and a delete. The box
// holds the current id and its Tag the previous one, which the save sends so the server can find
// the package under its old id.
TEST_F(WaybillTest, APackageKeepsItsLoadedIdAsThePreviousOneHoweverOftenAnIdIsDrawn)
{
    grid({{1, "GLS000001", ""}, {2, "GLS000002", ""}});
    openOrder();
    auto* packages = c<controls::FlexGrid>("grdPacking");
    // Row 0 holds the titles, so row 2 is package 2, the one package with an answer of its own.
    packages->setRow(2);
    emit packages->Click();
    EXPECT_EQ(text("txtPackageNo")->Text(), "2");
    EXPECT_EQ(text("txtWaybillID")->Text(), "GLS000002");
    // After loading, the Tag holds package_id_last from the one-package read. Weight 3.2 and
    // delete flag Y also come from that read, as the list says 1 and N.
    EXPECT_EQ(text("txtWaybillID")->Tag(), "GLS000000");
    EXPECT_EQ(c<controls::CheckBox>("chkDelete")->Value(), 1);
    auto* next = c<controls::CommandButton>("cmdWaybillID");
    // The second press is the real check. Copying the box into the Tag on each press would leave
    // GLS500001 there the second time, and the loaded GLS000002 would be lost.
    for (int press = 0; press < 2; ++press) {
        emit next->Click();
        EXPECT_EQ(text("txtWaybillID")->Text(), "GLS500001");
        EXPECT_EQ(text("txtWaybillID")->Tag(), "GLS000002");
    }
    EXPECT_EQ(db.textsTo(QStringLiteral("waybil_id_next")).value(0), "waybil_id_next  N'JOHN',  N'Y',  N'GLS', NULL");
    db.clearCalls();
    screen->cmdSave();
    // Here GLS500001 is the drawn id and GLS000002 the one it replaces. The first 2 is the package
    // number, the second the package count; the weight goes as text, the numbers bare.
    EXPECT_EQ(db.texts().value(0),
              "waybill_update  N'JOHN',  N'DEMO',  N'SO1',  N'DO1',  N'CUST01',  N'GLS500001', 2,  N'3.2',  "
              "N'GLS000002', 2, NULL,  N'Y',  N'GLS'");
    EXPECT_EQ(db.texts().value(1), "delivery_packing_get  N'DELIVERYCFMPACKING',  N'DEMO',  N'SO1'");

    // A refused save keeps what was typed and reloads nothing.
    packages->setRow(2);
    // Loads package 2 again from the unchanged answer, so its id is GLS000002 once more when the
    // save below is refused.
    emit packages->Click();
    text("txtPackageWeight")->setText(QStringLiteral("9.9"));
    db.on(QStringLiteral("waybill_update"), Response::status(-1, "Waybill ID GLS000002 is already used."));
    db.clearCalls();
    screen->cmdSave();
    // A reload would overwrite the typed 9.9 with the server's 3.2, so the refused save must not
    // trigger one.
    EXPECT_EQ(db.count(QStringLiteral("delivery_packing_get")), 0);
    EXPECT_EQ(text("txtPackageWeight")->Text(), "9.9");
    EXPECT_EQ(prompts().last(), "Waybill ID GLS000002 is already used.");

    // Delete asks first (No the default), then sends the six texts.
    db.clearCalls();
    // No answer is queued, so the question gets its default, No, and nothing may be sent. The
    // second call has a queued Yes.
    screen->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("delivery_packing_delete")), 0);
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("delivery_packing_delete")),
              QStringList{"delivery_packing_delete  N'JOHN',  N'DEMO',  N'SO1',  N'DO1',  N'CUST01',  N'GLS000002'"});
}

// Takes the package count through three situations: a new order, which is saved, printed and
// labelled; an order with packages, which is printed without a save; and no order, where nothing
// is sent. The user changes midway, which is harmless to later tests as SetUp sets JOHN again.
TEST_F(WaybillTest, EnterOnTheCountOfANewOrderSavesPrintsAndWritesTheLabels)
{
    // Catches the print requests as text, so the test can compare them and no printer is needed.
    testsupport::RecordingReportRunner reports;
    openOrder();
    // Counts that are no positive number are emptied and do nothing.
    for (const char* typed : {"0", "-2", "abc"}) {
        // Of the three texts, "0" and "-2" are numbers but not positive, and "abc" is no number.
        // In each case the box is emptied and no call goes out.
        text("txtPackageCount")->setText(QString::fromLatin1(typed));
        enterOn("txtPackageCount");
        EXPECT_EQ(text("txtPackageCount")->Text(), "") << typed;
    }
    EXPECT_TRUE(db.texts().isEmpty());

    // The save makes the packages; the reloaded grid lists them for the print and labels.
    text("txtPackageCount")->setText(QStringLiteral("2"));
    // Registered after the order was opened and before Enter. The screen still holds an empty list
    // and so saves, and the reload after the save then finds the two packages to print and label.
    grid({{1, "GLS500001", ""}, {2, "GLS500002", ""}});
    enterOn("txtPackageCount");
    // Only the count is known for a new order: the id, package number, weight and previous id go
    // as NULL, and the server is left to make the two packages.
    EXPECT_EQ(db.textsTo(QStringLiteral("waybill_update")),
              QStringList{"waybill_update  N'JOHN',  N'DEMO',  N'SO1',  N'DO1',  N'CUST01', NULL, NULL, NULL, NULL, "
                          "2, NULL,  N'N',  N'GLS'"});
    EXPECT_EQ(reports.runs, QStringList{"print Courier Waybill.rpt|JOHN|DEMO|SO1|DO1|"});
    EXPECT_EQ(db.textsTo(QStringLiteral("generic_sp_get")),
              QStringList{"generic_sp_get  N'entity_master',  N'waybill_template',  N'entity_code',  N'GLS'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("entity_master_get")), QStringList{"entity_master_get  N'GLS'"});
    // One call for each package in the reloaded list, in list order, with the package's id as the
    // last argument.
    EXPECT_EQ(db.textsTo(QStringLiteral("label_gls")),
              (QStringList{"label_gls  N'JOHN',  N'DEMO',  N'SO1',  N'DO1',  N'GLS500001'",
                           "label_gls  N'JOHN',  N'DEMO',  N'SO1',  N'DO1',  N'GLS500002'"}));
    // A name is built from OU, the order, the package's id and the extension, so SO1 with
    // GLS500001 and csv gives OUSO1GLS500001.csv.
    EXPECT_EQ(files(), (QStringList{"OUSO1GLS500001.csv", "OUSO1GLS500002.csv"}));
    QFile label(QDir(folder.path()).filePath(QStringLiteral("OUSO1GLS500001.csv")));
    ASSERT_TRUE(label.open(QIODevice::ReadOnly));
    // Trimmed because the file may end in a line break; the values themselves are quoted and
    // joined by a comma.
    EXPECT_EQ(QString::fromUtf8(label.readAll()).trimmed(), "\"P1\",\"4.5\"");

    // With packages listed nothing is saved; the support user previews.
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    db.clearCalls();
    // The earlier print is dropped as well as the calls, so the single run expected below is the
    // preview of this user.
    reports.runs.clear();
    text("txtPackageCount")->setText(QStringLiteral("2"));
    enterOn("txtPackageCount");
    EXPECT_EQ(db.count(QStringLiteral("waybill_update")), 0);
    EXPECT_EQ(reports.runs, QStringList{"preview Courier Waybill.rpt|TORVEKA1|DEMO|SO1|DO1|"});

    // Without a sales order Enter does nothing.
    screen->cmdClear();
    // The clear may have sent calls of its own; only those after Enter count.
    db.clearCalls();
    text("txtPackageCount")->setText(QStringLiteral("2"));
    enterOn("txtPackageCount");
    EXPECT_TRUE(db.texts().isEmpty());
}

// Five packages cover the cases. The first has a label time and is skipped, the second has no id
// and is reported, GLS3 is written, gls3 counts as a repeat since case is ignored, and the fifth
// has characters that do not belong in a file name. A reported package does not stop the ones
// after it.
TEST_F(WaybillTest, LabelFilesSkipWrittenPackagesReportMissingAndRepeatedIdsAndGoOn)
{
    grid({{1, "GLS1", "2026-05-20 10:00:00"}, {2, "", ""}, {3, "GLS3", ""}, {4, "gls3", ""}, {5, "A/..\\B:*", ""}});
    openOrder();
    emit c<controls::CommandButton>("cmdCourierInterface")->Click();
    flushEvents();
    // In the fifth id the slash, backslash, colon and star each become an underscore and the two
    // dots become one: A/..\B:* gives A_._B__.
    EXPECT_EQ(files(), (QStringList{"OUSO1A_._B__.csv", "OUSO1GLS3.csv"}));
    // Asserted because the lines below index both messages.
    ASSERT_EQ(prompts().size(), 2);
    EXPECT_TRUE(prompts()[0].startsWith(QLatin1String("Packages without a Waybill ID were not exported.")));
    EXPECT_TRUE(prompts()[0].endsWith(QLatin1String("Waybill No 2"))) << prompts()[0].toStdString();
    EXPECT_TRUE(prompts()[1].startsWith(QLatin1String("Waybill ID used by more than one package")));
    EXPECT_TRUE(prompts()[1].endsWith(QLatin1String("gls3"))) << prompts()[1].toStdString();
    // The last call reloads the package list, after the files have been written.
    EXPECT_EQ(db.texts().last(), "delivery_packing_get  N'DELIVERYCFMPACKING',  N'DEMO',  N'SO1'");
    EXPECT_TRUE(screen->isEnabled());
}

// The procedure name comes from a database field and ends up in a call text, so the screen checks
// it in stages: empty names and names with other text in them are refused, and a plain name must
// be known to the server. In all three cases no label call and no file may follow.
TEST_F(WaybillTest, OnlyAPlainProcedureTheServerKnowsIsSent)
{
    grid({{1, "GLS1", ""}});
    struct Case {
        const char* procedure;
        bool known;
        const char* message;
    } cases[] = {
        {"", true, "Stored procedure to generate interface package not specified."},
        {"label_gls; DELETE FROM stock", true, "Defined stored procedure invalid."},
        {"label_gls", false, "Defined stored procedure invalid."},
    };
    openOrder();
    for (const Case& k : cases) {
        // Newer rules than those in SetUp, so each turn of the loop sees its own name and its own
        // verdict from the server.
        db.on(QStringLiteral("entity_master_get"),
              Response::row({"entity_code", "waybill_procedure"}, {"GLS", QString::fromLatin1(k.procedure)}));
        db.on(QStringLiteral("validate_procedure"), Response::status(k.known ? 0 : -1, ""));
        // Cleared on each turn, so the check after the loop sees the calls of the last case only,
        // the one with a plain name.
        db.clearCalls();
        scriptedUi().clear();
        emit c<controls::CommandButton>("cmdCourierInterface")->Click();
        flushEvents();
        // value(0) gives an empty text when no message came, so the check fails with the case's
        // name instead of reading past the list.
        EXPECT_TRUE(prompts().value(0).startsWith(QLatin1String(k.message))) << k.procedure;
        EXPECT_EQ(db.count(QStringLiteral("label_gls")), 0) << k.procedure;
        EXPECT_TRUE(files().isEmpty()) << k.procedure;
        EXPECT_TRUE(screen->isEnabled());
    }
    // A plain name is checked with the server before it is sent.
    EXPECT_EQ(db.textsTo(QStringLiteral("validate_procedure")), QStringList{"validate_procedure  N'label_gls'"});
}

// Needs no screen or database, as the name is worked out by a static function. The cases show a
// missing or blank extension falling back to csv, blanks inside order and id being kept, and path
// characters replaced in all three parts.
TEST(WaybillLabelFile, IsOneComponentNamedFromOrderIdAndExtension)
{
    struct Case {
        const char* order;
        const char* id;
        const char* extension;
        const char* name;
    } cases[] = {
        {"SO100", "W7", "csv", "OUSO100W7.csv"},
        {"SO100", "W7", "", "OUSO100W7.csv"},
        {"SO100", "W7", "  ", "OUSO100W7.csv"},
        {"SO 1", "W 7", "txt", "OUSO 1W 7.txt"},
        {"../SO1", "W7", "csv", "OU._SO1W7.csv"},
        {"SO1", "..\\..\\W7", "csv", "OUSO1._._W7.csv"},
        {"SO1", "W7", "c/s", "OUSO1W7.c_s"},
    };
    // Traced for the order ../SO1: the two dots shrink to one and the slash becomes an underscore,
    // giving ._SO1, and the whole name is OU._SO1W7.csv.
    for (const Case& k : cases)
        EXPECT_EQ(shipping::frmWaybill::labelFileName(QString::fromLatin1(k.order), QString::fromLatin1(k.id),
                                                     QString::fromLatin1(k.extension)),
                  k.name)
            << k.order << " " << k.id << " " << k.extension;
}

} // namespace
