// The consignment note screen against the recording database: the note read at
// activation by its two Tags, a goods line taken from the grid, Save with its 25 arguments
// (a refusal keeping the entries), the reload that spares unsaved header typing, the print
// with the note's key; and on the demo installation, on both engines, a note saved line by
// line and read back.

#include "tests/support/Widgets.h"
#include "controls/CheckBox.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "shipping/frmConnote.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using testsupport::flushEvents;
using testsupport::Response;
using testsupport::scriptedUi;

// The column names of the faked connote_detail_get answer. noteRow gives its 23 values in this
// same order, so a column added here needs its value at the same place there.
const QStringList kColumns{"line_no", "marks", "num_pack", "pack_method", "goods_nature", "changed_at", "weight",
                           "volume", "clt_address", "cust_address", "dlvr_address", "collection_address",
                           "document_attached", "sender_instruction", "payment_term", "cod_flag", "carrier_address",
                           "carrier2_address", "carrier_remark", "special_agreement", "imo_class", "imo_number",
                           "imo_letter"};

// Only the line number and the marks differ between rows. The address and other header values
// repeat on each, so a test tells the lines apart by their marks.
QVariantList noteRow(int line, const char* marks)
{
    return {line, marks, 20, "Pallets", "Canned food", "2026-05-20 10:00:00", 8200, 28.5, "Sender", "Consignee",
            "Delivery", "Collection", "DO", "Noon", "Prepaid", "Y", "Carrier", "Carrier 2", "Remark", "Agreement",
            "3", "1993", "F"};
}

class ConnoteTest : public ::testing::Test {
protected:
    // The answers are registered before open() builds the screen, because showing and activating
    // it already reads from the database.
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        // Eight titles against the 23 columns of the read. The sixth, "-" with width 0, stands at
        // the position changed_at has in kColumns.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Line", 5, "R", 0}, {"Marks", 20, "L", 0}, {"Pkgs", 8, "R", 0}, {"Method", 10, "L", 0},
                              {"Goods", 20, "L", 0}, {"-", 0, "L", 0}, {"Kg", 8, "R", 0}, {"M3", 8, "R", 0}}));
        db.on(QStringLiteral("connote_detail_get"), Response::rows(kColumns, {noteRow(1, "M1"), noteRow(2, "M2")}));
        // Save succeeds by default; a test that wants a refusal registers another answer under the
        // same name.
        db.on(QStringLiteral("connote_detail_update"), Response::status(0, "Consignment note saved."));
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Consignment Note.rpt"}));
    }

    void TearDown() override
    {
        // The QPointer turns null if the screen has already been deleted, so Unload is called only
        // on a living one.
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
    }

    // As the truck loading screen opens it: the key in two Tags, then shown.
    void open()
    {
        // Both Tags have to be set before activation, which builds the key of its read from them.
        screen = new shipping::frmConnote;
        text("txtClientAddress")->setTag(QStringLiteral("DEMO"));
        testsupport::child<controls::Frame>(screen, "fraConnoteHeader")->setTag(QStringLiteral("LR00000001"));
        screen->Show();
        flushEvents();
        // Called directly, so the test does not depend on the window system activating the window.
        screen->Form_Activate();
    }

    controls::TextBox* text(const char* name) const { return testsupport::child<controls::TextBox>(screen, name); }

    testsupport::RecordingDatabase db;
    QPointer<shipping::frmConnote> screen;
};

// One continuous run: each step works on the entries and Tags the step before left behind.
TEST_F(ConnoteTest, ActivationReadsTheNoteAndSaveSendsThe25ValuesThenReloads)
{
    open();
    // The read takes the load reference first and the client second; the update below takes them
    // the other way round.
    EXPECT_EQ(db.textsTo(QStringLiteral("connote_detail_get")).value(0),
              "connote_detail_get  N'LR00000001',  N'DEMO'");
    EXPECT_EQ(text("txtClientAddress")->Text(), "Sender");
    EXPECT_EQ(text("txtIMOLetter")->Text(), "F");
    EXPECT_EQ(testsupport::child<controls::CheckBox>(screen, "chkCOD")->Value(), 1);
    auto* grid = testsupport::child<controls::FlexGrid>(screen, "Grid");
    // The title row plus the two note lines.
    EXPECT_EQ(grid->Rows(), 3);

    grid->setRow(2);
    emit grid->Click();
    // The Tag of the marks box holds the number of the line being amended. Save sends it as its
    // eighth value, the 2 before N'M2'.
    EXPECT_EQ(text("txtMark")->Tag(), "2");
    EXPECT_EQ(text("txtMark")->Text(), "M2");
    EXPECT_EQ(text("txtWeight")->Text(), "8200");
    // Two number entries that need converting: "1,200" is sent as 1200 without its separator, and
    // "lots", which is no number, as null.
    text("txtNumPack")->setText(QStringLiteral("1,200"));
    text("txtVolume")->setText(QStringLiteral("lots"));
    // Forgets the reads made at activation, so that the first recorded text is the update.
    db.clearCalls();
    screen->cmdSave();
    // Texts go quoted and numbers bare. The header values travel with the goods line, and the
    // signed-on user closes the list.
    EXPECT_EQ(db.texts().value(0),
              "connote_detail_update  N'DEMO',  N'LR00000001',  N'Sender',  N'Consignee',  N'Delivery',  "
              "N'Collection',  N'DO', 2,  N'M2', 1200,  N'Pallets',  N'Canned food', 8200, null,  N'Noon',  "
              "N'Prepaid',  N'Y',  N'Carrier',  N'Carrier 2',  N'Remark',  N'Agreement',  N'3',  N'1993',  N'F',  "
              "N'JOHN'");
    // The success message in the answer is not shown; only a refusal prompts.
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());
    EXPECT_EQ(text("txtMark")->Tag(), "");
    EXPECT_EQ(text("txtMark")->Text(), "");

    // A refusal is said and the entries stay.
    db.on(QStringLiteral("connote_detail_update"), Response::status(-1, "Load reference LR00000001 not found."));
    // The successful save emptied the entry, so it needs new marks to show that a refusal keeps
    // them.
    text("txtMark")->setText(QStringLiteral("M3"));
    screen->cmdSave();
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Load reference LR00000001 not found."});
    EXPECT_EQ(text("txtMark")->Text(), "M3");

    testsupport::RecordingReportRunner reports;
    screen->cmdPrint();
    screen->cmdPreview();
    // Each run is recorded as the action and template name, then client and load reference. The
    // template name is the one report_template_get answered.
    EXPECT_EQ(reports.runs, (QStringList{"print Consignment Note.rpt|DEMO|LR00000001",
                                         "preview Consignment Note.rpt|DEMO|LR00000001"}));
}

TEST_F(ConnoteTest, ComingBackReloadsOnlyAHeaderNotTypedInSinceItWasRead)
{
    open();
    // Drops the reads made by open(), so that only the second activation is counted.
    db.clearCalls();
    screen->Form_Activate();
    EXPECT_EQ(db.count(QStringLiteral("connote_detail_get")), 2); // the header, then the grid
    text("txtSenderInstruction")->setText(QStringLiteral("Call the consignee first"));
    db.clearCalls();
    screen->Form_Activate();
    // Zero means that the grid's read is skipped too, not just the header's.
    EXPECT_EQ(db.count(QStringLiteral("connote_detail_get")), 0);
    EXPECT_EQ(text("txtSenderInstruction")->Text(), "Call the consignee first");
}

// The procedures on the demo installation.
class ConnoteServerTest : public testsupport::ServerTest {};

TEST_P(ConnoteServerTest, ANoteIsSavedLineByLineAndReadBackWithItsHeader)
{
    // The line number and weight are inserted without quotes, so "NULL" can be passed for either;
    // marks and load reference are always quoted.
    auto save = [](const char* line, const char* marks, const char* weight, const char* loadRef = "LR00000001") {
        return QStringLiteral("connote_detail_update N'DEMO', N'%1', N'Sender', N'Consignee', NULL, NULL, NULL, %2, "
                              "N'%3', 5, N'Cartons', N'Books', %4, NULL, N'Noon', N'Prepaid', N'Y', N'Carrier', NULL, "
                              "NULL, NULL, N'3', NULL, NULL, N'ADMIN'")
            .arg(QLatin1String(loadRef), QLatin1String(line), QLatin1String(marks), QLatin1String(weight));
    };
    const QString read = QStringLiteral("connote_detail_get N'LR00000001', N'DEMO'");
    // The demo note starts with one line.
    EXPECT_EQ(rowCount(read), 1);
    // A NULL line number adds a line, while an existing number amends that line in place. After
    // both saves there are therefore two lines, not three.
    EXPECT_EQ(firstRow(save("NULL", "M2", "120")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow(save("1", "M1-AMENDED", "90")).value("sqlstatus").toInt(), 0);
    EXPECT_EQ(columnValues(read, "marks"), (QStringList{"M1-AMENDED", "M2"}));
    EXPECT_EQ(columnValues(read, "weight"), (QStringList{"90", "120"}));
    // The header values sent with the saves come back on the first line's row.
    const QVariantMap first = firstRow(read);
    EXPECT_EQ(first.value("cust_address").toString(), "Consignee");
    EXPECT_EQ(first.value("cod_flag").toString(), "Y");
    EXPECT_EQ(first.value("imo_class").toString(), "3");
    EXPECT_EQ(rowCount(QStringLiteral("rpt_connote N'DEMO', N'LR00000001'")), 2);
    // Two refusals: a line number the note does not have, and a load reference that does not
    // exist.
    EXPECT_EQ(firstRow(save("9", "X", "1")).value("sqlstatus").toInt(), -1);
    EXPECT_EQ(firstRow(save("NULL", "X", "1", "LR-NONE")).value("sqlstatus").toInt(), -1);
    // The load reference alone is not enough: under another client the same one yields no rows.
    EXPECT_EQ(rowCount(QStringLiteral("connote_detail_get N'LR00000001', N'ACME'")), 0);
}

// A TEST_P body runs only once its suite is instantiated, which happens here.
TORVEKA_ON_BOTH_ENGINES(ConnoteServerTest);

} // namespace
