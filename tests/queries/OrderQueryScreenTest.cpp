// The order query against the recording database: the mode each Tag yields with its
// status list, letters and buttons; the list, header and detail calls; Get widening the
// status; the drill-down into an instance not opened yet; printing by mode with the
// works order's label question; the selection reset by Clear and reloads; the delivery
// information and relabel openers.

#include "tests/queries/QueriesFixture.h"
#include "tests/support/RecordingReportRunner.h"

#include "controls/Declare.h"
#include "controls/Tag.h"
#include "framework/DrillDown.h"
#include "delivery/frmQueryDelivery.h"
#include "queries/frmQuery2.h"

namespace {

using namespace queriestest;
using queries::frmQuery2;

// Drives the order query screen through one form that serves many modes. A Tag is turned into a
// mode by a canned get_parameters reply, and the mode then forms the grid keys, the status list
// and the choice of report. The tests open a screen by Tag, click rows or call handlers, and
// compare the recorded SQL, prompts, pop-ups and report runs. Records pile up within a test, so
// they are cleared right before the step being checked, and answers or pop-up handlers are queued
// before the call that uses them.
const QList<std::pair<const char*, const char*>> kTagModes = {
    {"g_fQuerySO", "SO"},    {"g_fQueryRC", "RC"},       {"g_fQueryDO", "DO"},     {"g_fQueryPO", "PO"},
    {"g_fQueryPORC", "PO_RC"}, {"g_fQueryWO", "WO"},     {"g_fQueryInvoice", "IN"}, {"g_fQueryGrade", "ITEM"},
    {"g_fManageSAPMD", "MNGSAPMD"}, {"g_fQueryKit", "KIT"}};

// The relabel pop-up as its opener sees it: the boxes it fills.
class RelabelStandIn : public framework::Dialog {
public:
    RelabelStandIn() : Dialog(QStringLiteral("frmSAPRelabel"), 6000, 3000)
    {
        QList<controls::ControlDecl> boxes;
        // The opener fills these boxes by name, so the names here must match the ones it uses.
        for (const char* name : {"txtClient", "txtMatDoc", "txtLineNo", "txtItemNo", "txtReqdQty", "txtSAPMoveCode"})
            boxes.append({controls::Kind::TextBox, QString::fromLatin1(name), QString(), 120, 120, 1000, 315});
        controls::declareControls(this, boxes);
    }
};

class OrderQueryTest : public QueriesScreenTest {
protected:
    // The calls sent to a procedure, their blanks collapsed.
    QStringList calls(const char* procedure) const { return simplified(sent(procedure)); }
    QStringList allCalls() const { return simplified(db.texts()); }
    void SetUp() override
    {
        QueriesScreenTest::SetUp();
        g_sClientWarehouse = QStringLiteral("WH01");
        queries::registerQuery2();
        // Takes the place of the server's table from Tag to mode. The key keeps the double blanks
        // of the statement as sent, unlike calls, which collapses them. g_fQueryUnknown gets no
        // reply from this loop and so shows the fallback.
        for (const auto& [tag, mode] : kTagModes)
            db.on(QStringLiteral("get_parameters  N'OPTION_TYPE',  N'%1'").arg(QLatin1String(tag)),
                  Response::row({"param_value"}, {mode}));
        // The same two orders answer in each mode, so a test can tell from CUST01 or CUST02 which
        // row a key came from.
        db.on(QStringLiteral("frmQuery2_orders_get"),
              Response::rows({"Order", "Second", "Status"}, {{"SO0001", "CUST01", "WAITING"}, {"SO0002", "CUST02", "CLOSED"}}));
        db.on(QStringLiteral("frmQuery2_order_header_get"), Response::rows({"Order", "Status"}, {{"SO0001", "WAITING"}}));
        db.on(QStringLiteral("frmQuery2_order_detail_get"), Response::rows({"Line", "Status"}, {{"1", "WAITING"}}));
        db.on(QStringLiteral("gridbox_sales_details_get"), Response::rows({"Item", "Line"}, {{"ITEM001", "1"}}));
        // The client's and the system's template come from different procedures and have different
        // names, so a printed report shows which one was asked.
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Client Template.rpt"}));
        db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"System Template.rpt"}));
        db.on(QStringLiteral("generic_sp_get"), Response::row({"Movement"}, {"S"}));
    }

    frmQuery2* open(const char* tag) { return openTagged<frmQuery2>(QString::fromLatin1(tag)); }

    static QStringList statuses(frmQuery2* screen)
    {
        QStringList out;
        auto* box = c<ComboBox>(screen, "cboStatus");
        for (int i = 0; i < box->ListCount(); ++i)
            out << box->itemText(i);
        return out;
    }

    // The handler works on the current row, so the row is set first. Row 0 is the heading, which
    // makes row 1 the first order.
    void clickOrder(frmQuery2* screen, int row)
    {
        c<FlexGrid>(screen, "grdOrder")->setRow(row);
        screen->grdOrder_Click();
    }

    testsupport::RecordingReportRunner runner;
};

TEST_F(OrderQueryTest, EachTagYieldsItsModeWithStatusesLettersAndButtons)
{
    struct Case {
        const char* tag;
        QStringList statuses;
        const char* start;
        const char* letters;
        bool itemButton;
        const char* deliveryCaption; // nullptr: hidden
    };
    const Case cases[] = {
        {"g_fQuerySO", {"ALL", "DATA ENTRY", "WAITING", "PENDING-R", "PICKING", "PICKED", "BACK ORDER", "CLOSED"},
         "WAITING", "CGPV", false, "Delivery Info"},
        {"g_fQueryRC", {"ALL", "ASN ENTRY", "DATA ENTRY", "WAITING", "PUTAWAY", "CLOSED"}, "DATA ENTRY", "CGPV", false,
         nullptr},
        {"g_fQueryDO", {"ALL", "WAITING", "LOADING", "LOADED", "CLOSED"}, "WAITING", "CGPV", false, nullptr},
        {"g_fQueryPORC", {"ALL", "DATA ENTRY", "WAITING", "CLOSED"}, "WAITING", "CG", true, nullptr},
        {"g_fQueryWO", {"ALL", "UNASSIGNED", "ASSIGNED", "CLOSED"}, "UNASSIGNED", "CGPV", false, nullptr},
        {"g_fQueryGrade", {"A", "B", "01"}, "A", "CGPV", true, nullptr},
        {"g_fManageSAPMD", {"ALL", "WAITING", "CLOSED"}, "WAITING", "CGPV", false, "List Stock Location"},
        {"g_fQueryKit", {"ALL", "DATA ENTRY", "WAITING", "CLOSED"}, "WAITING", "CG", false, nullptr},
        {"g_fQueryUnknown", {"ALL", "DATA ENTRY", "WAITING", "CLOSED"}, "WAITING", "CG", false, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        // Opening itself sends the calls checked below, so the record is cleared before it, not
        // after.
        db.clearCalls();
        frmQuery2* screen = open(k.tag);
        EXPECT_EQ(statuses(screen), k.statuses);
        EXPECT_EQ(c<ComboBox>(screen, "cboStatus")->Text(), k.start);
        EXPECT_EQ(screen->toolBarLetters(), k.letters);
        // isVisibleTo asks whether the button would show along with its screen, so the answer does
        // not depend on the window being on display.
        EXPECT_EQ(c<CommandButton>(screen, "cmdItemNo")->isVisibleTo(screen), k.itemButton);
        EXPECT_EQ(c<CommandButton>(screen, "cmdDelivery")->isVisibleTo(screen), k.deliveryCaption != nullptr);
        // A null caption means a hidden button, so there is no text to compare.
        if (k.deliveryCaption)
            EXPECT_EQ(c<CommandButton>(screen, "cmdDelivery")->Caption(), k.deliveryCaption);
        // The grid keys and the list's first argument are the mode and one letter.
        const QString mode = screen->mode();
        // The closing quote belongs to the letter, so mode SO looks for N'SOO', N'SOH' and N'SOD',
        // and a longer key cannot match.
        for (const char* letter : {"O'", "H'", "D'"})
            EXPECT_FALSE(calls("system_gridtitle_get").filter(QStringLiteral("N'%1%2").arg(mode, QLatin1String(letter))).isEmpty())
                << letter;
        // PO_RC and the grade query both show the item button, but only PO_RC holds its list back
        // until a product is given.
        if (k.itemButton && mode == u"PO_RC") {
            EXPECT_TRUE(calls("frmQuery2_orders_get").isEmpty()) << "no list without a product";
        } else {
            ASSERT_FALSE(calls("frmQuery2_orders_get").isEmpty());
            // Placeholders are filled by number, not by place: SO gives frmQuery2_orders_get
            // N'SOO', N'DEMO', NULL, N'WAITING'. A works order query sends the warehouse where the
            // others send the client. startsWith leaves the later arguments open.
            EXPECT_TRUE(calls("frmQuery2_orders_get").last().startsWith(
                QStringLiteral("frmQuery2_orders_get N'%1O', N'%3', NULL, N'%2'")
                    .arg(mode, k.start, mode == u"WO" ? "WH01" : "DEMO")))
                << calls("frmQuery2_orders_get").last().toStdString();
        }
    }
    frmQuery2* wo = open("g_fQueryWO");
    EXPECT_EQ(c<Label>(wo, "lblClient")->Caption(), "Warehouse");
    EXPECT_EQ(c<ComboBox>(wo, "cboClient")->Text(), "WH01");
    frmQuery2* grade = open("g_fQueryGrade");
    EXPECT_FALSE(c<CommandButton>(grade, "cmdDate", 0)->isEnabled());
    EXPECT_EQ(c<Label>(grade, "lblDate", 1)->Caption(), "Not Applicable");
    frmQuery2* so = open("g_fQuerySO");
    EXPECT_EQ(c<Label>(so, "lblDate", 0)->Caption(), "Delivery Date From");
}

TEST_F(OrderQueryTest, AChosenOrderShowsItsHeaderAndLinesByMode)
{
    frmQuery2* so = open("g_fQuerySO");
    db.clearCalls();
    clickOrder(so, 2);
    // The second key comes from the clicked row, CUST02 in row 2. The lines of a sales order come
    // from a procedure of their own, not from frmQuery2_order_detail_get.
    EXPECT_EQ(calls("frmQuery2_order_header_get"),
              QStringList{"frmQuery2_order_header_get N'SOH', N'DEMO', N'SO0002', N'CUST02'"});
    EXPECT_EQ(calls("gridbox_sales_details_get"), QStringList{"gridbox_sales_details_get N'SOD', N'DEMO', N'SO0002'"});
    EXPECT_EQ(c<TextBox>(so, "txtOrder")->Text(), "SO0002") << "the pattern box shows the chosen order";

    // Purchase orders by product: the product is the second key and stays in the box.
    frmQuery2* porc = open("g_fQueryPORC");
    c<TextBox>(porc, "txtOrder")->setText(QStringLiteral("ITEM001"));
    db.clearCalls();
    porc->cmdGet();
    EXPECT_TRUE(calls("frmQuery2_orders_get").last().startsWith("frmQuery2_orders_get N'PO_RCO', N'DEMO', N'ITEM001', N'ALL'"));
    // Get chooses the first order of the reply, SO0001, by itself, and the typed product goes
    // along as the second key in place of the row's CUST01.
    EXPECT_EQ(calls("frmQuery2_order_detail_get"),
              QStringList{"frmQuery2_order_detail_get N'PO_RCD', N'DEMO', N'SO0001', N'ITEM001'"});
    EXPECT_EQ(c<TextBox>(porc, "txtOrder")->Text(), "ITEM001");

    // Stock by grade: Get keeps the grade and sends it as the second key.
    frmQuery2* grade = open("g_fQueryGrade");
    // Index 1 is B in the grade list. Get widens a status to ALL in other modes, but a grade must
    // survive it.
    c<ComboBox>(grade, "cboStatus")->setListIndex(1);
    c<TextBox>(grade, "txtOrder")->setText(QStringLiteral("ITEM001"));
    db.clearCalls();
    grade->cmdGet();
    EXPECT_EQ(c<ComboBox>(grade, "cboStatus")->Text(), "B");
    // SO0001 is simply the first cell of the canned list; the last key is the grade, not the row's
    // CUST01.
    EXPECT_EQ(calls("frmQuery2_order_header_get"),
              QStringList{"frmQuery2_order_header_get N'ITEMH', N'DEMO', N'SO0001', N'B'"});

    // One bold row in the order grid after order, detail, order clicks.
    clickOrder(so, 1);
    c<FlexGrid>(so, "grdDetail")->setRow(1);
    // With a click in the detail grid in between, the order grid must still take the bold off row
    // 1 when row 2 is chosen.
    so->grdDetail_Click();
    clickOrder(so, 2);
    auto* grid = c<FlexGrid>(so, "grdOrder");
    EXPECT_FALSE(grid->CellFontBold(1, 0));
    EXPECT_TRUE(grid->CellFontBold(2, 0));
}

TEST_F(OrderQueryTest, GetWithAnOrderNumberWidensTheStatusAndShowsTheFirstOrder)
{
    frmQuery2* so = open("g_fQuerySO");
    c<TextBox>(so, "txtOrder")->setText(QStringLiteral("SO0001"));
    c<TextBox>(so, "txtDocRef")->setText(QStringLiteral("PO-7"));
    db.clearCalls();
    so->cmdGet();
    // The screen opens on WAITING; with an order number typed, Get goes to ALL, so an order in
    // another state is found too.
    EXPECT_EQ(c<ComboBox>(so, "cboStatus")->Text(), "ALL");
    // Only the last list call is compared, since changing the status can reload the list as well.
    // The reference PO-7 is the seventh argument, after two places left NULL.
    EXPECT_EQ(calls("frmQuery2_orders_get").last(),
              "frmQuery2_orders_get N'SOO', N'DEMO', N'SO0001', N'ALL', NULL, NULL, N'PO-7'");
    EXPECT_EQ(so->selectedOrder(), "SO0001");
    // Rows counts the heading, so 2 means one line of data and 1, further down, an empty grid.
    EXPECT_EQ(c<FlexGrid>(so, "grdHeader")->Rows(), 2);
    EXPECT_EQ(c<FlexGrid>(so, "grdDetail")->Rows(), 2);

    // A blank client empties the grids and sends nothing.
    c<ComboBox>(so, "cboClient")->setText(QString());
    db.clearCalls();
    so->cmdGet();
    EXPECT_TRUE(calls("frmQuery2_orders_get").isEmpty());
    EXPECT_EQ(c<FlexGrid>(so, "grdOrder")->Rows(), 1);
}

TEST_F(OrderQueryTest, ADrillDownSetsUpAnUnopenedInstanceBeforeItsGet)
{
    // The monitor's way: the default instance, its boxes and Tag (with the trailing
    // blank), then Get; Get reaching a screen not yet set up sets it up first.
    for (bool pumped : {true, false}) {
        SCOPED_TRACE(pumped);
        // A default instance left from the round before would already be set up, so it is unloaded
        // first.
        framework::unloadDefaultInstance(QStringLiteral("frmQuery2"));
        testsupport::flushEvents();
        db.clearCalls();
        framework::Form* target = framework::drillDownTarget(QStringLiteral("frmQuery2"), "Sales Orders Query", false);
        ASSERT_NE(target, nullptr);
        // ACME differs from the usual DEMO, so a set-up that overwrote the box would show.
        controls::setText(controls::findControl(target->widget(), QStringLiteral("cboClient")), QStringLiteral("ACME"));
        controls::setText(controls::findControl(target->widget(), QStringLiteral("txtOrder")), QStringLiteral("SO0001"));
        // The canned reply is keyed to the Tag without the blank, so the mode comes out as SO only
        // if the blank is trimmed.
        target->setTag(QStringLiteral("g_fQuerySO "));
        // One round hands over to runDrillDown and the other invokes cmdGet directly; both must
        // end in the same state.
        if (pumped)
            framework::runDrillDown(target);
        else
            QMetaObject::invokeMethod(target->widget(), "cmdGet");
        auto* query = qobject_cast<frmQuery2*>(target->widget());
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(query->mode(), "SO");
        // The mode is asked for during set-up, so the number of these calls counts the set-ups.
        EXPECT_EQ(calls("get_parameters").size(), 1) << "the mode is set up once";
        EXPECT_EQ(c<ComboBox>(query, "cboClient")->Text(), "ACME") << "the client given is kept";
        EXPECT_EQ(c<ComboBox>(query, "cboStatus")->Text(), "ALL");
        EXPECT_EQ(query->selectedOrder(), "SO0001");
        EXPECT_EQ(calls("frmQuery2_order_header_get").size(), 1);
        query->activate();
        EXPECT_EQ(calls("get_parameters").size(), 1) << "a later activation sets nothing up again";
    }
    framework::unloadDefaultInstance(QStringLiteral("frmQuery2"));
}

TEST_F(OrderQueryTest, PrintTakesTheModesReportAndParameters)
{
    struct Case {
        const char* tag;
        QList<int> answers; // to the label question
        const char* run;    // empty: nothing printed
        const char* message;
    };
    // The file name shows where a template comes from: SO, RC and the putaway list use the
    // client's, PO and the label the system's, and the material documents have a fixed report. SO
    // adds its status WAITING and PO sends ALL, while a works order is printed by its number
    // alone.
    const Case cases[] = {
        {"g_fQuerySO", {}, "print Client Template.rpt|DEMO|SO0001|WAITING", nullptr},
        {"g_fQueryPO", {}, "print System Template.rpt|DEMO|SO0001|ALL", nullptr},
        {"g_fQueryRC", {}, "print Client Template.rpt|DEMO|SO0001", nullptr},
        {"g_fManageSAPMD", {}, "print SAP Material Documents Report.rpt|DEMO|SO0001", nullptr},
        {"g_fQueryWO", {platform::vbYes}, "print System Template.rpt|SO0001", nullptr},
        {"g_fQueryWO", {platform::vbNo}, "print Client Template.rpt|SO0001", nullptr},
        {"g_fQueryWO", {platform::vbCancel}, "", nullptr},
        {"g_fQueryGrade", {}, "", "There is no report for this query."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        frmQuery2* screen = open(k.tag);
        clickOrder(screen, 1);
        runner.runs.clear();
        ui().clear();
        // Answers must be queued before printing, because the question takes its answer while
        // cmdPrint runs.
        for (int answer : k.answers)
            ui().queueAnswer(answer);
        db.clearCalls();
        screen->cmdPrint();
        EXPECT_EQ(runner.runs, QString::fromLatin1(k.run).isEmpty() ? QStringList{} : QStringList{k.run});
        // Only the works order cases have answers; they look up the movement and then ask exactly
        // once.
        if (!k.answers.isEmpty()) {
            EXPECT_EQ(calls("generic_sp_get"),
                      QStringList{"generic_sp_get N'works_orders', N'movement', N'works_order', N'SO0001'"});
            ASSERT_EQ(ui().messages().size(), 1);
            EXPECT_EQ(ui().messages().first().prompt,
                      "Print Barcode Label (YES = Print Label, NO = Print Putaway List, CANCEL = Abort)?");
            // The second button, No, is the default, so Enter alone chooses the putaway list and
            // not labels.
            EXPECT_EQ(ui().messages().first().style,
                      platform::vbYesNoCancel | platform::vbQuestion | platform::vbDefaultButton2);
        }
        if (k.message)
            EXPECT_TRUE(ui().prompts().join(u'|').contains(QLatin1String(k.message)));
    }
    // A works order without a movement says so and prints nothing.
    db.on(QStringLiteral("generic_sp_get"), Response::empty());
    frmQuery2* wo = open("g_fQueryWO");
    clickOrder(wo, 1);
    runner.runs.clear();
    ui().clear();
    // The cases above print; this one shows that a preview checks the movement as well.
    wo->cmdPreview();
    EXPECT_TRUE(runner.runs.isEmpty());
    EXPECT_TRUE(ui().prompts().join(u'|').contains(QLatin1String("Invalid Work Order.")));
}

TEST_F(OrderQueryTest, ClearAndReloadsForgetTheChosenOrder)
{
    frmQuery2* so = open("g_fQuerySO");
    // Three ways to lose the chosen order: Clear, another status and a click on the first date
    // button. The lambdas copy the pointer, and the same screen serves all rounds.
    for (const auto& forget : std::initializer_list<std::function<void()>>{
             [so] { so->cmdClear(); },
             [so] { c<ComboBox>(so, "cboStatus")->setListIndex(0); },
             [so] { so->cmdDate_Click(0); }}) {
        // Chosen anew in each round, as the round before has forgotten it; the fatal check makes
        // sure there is something to forget.
        clickOrder(so, 1);
        ASSERT_EQ(so->selectedOrder(), "SO0001");
        forget();
        runner.runs.clear();
        ui().clear();
        so->cmdPrint();
        EXPECT_TRUE(runner.runs.isEmpty());
        EXPECT_TRUE(ui().prompts().join(u'|').contains(QLatin1String("No order is selected.")));
        // Delivery Info with no order does nothing.
        ui().clear();
        so->cmdDelivery_Click();
        EXPECT_TRUE(ui().messages().isEmpty());
    }
}

TEST_F(OrderQueryTest, TheRelabelLineOpensOnAWaitingLineAndTheLinesReload)
{
    forms::registerForm(QStringLiteral("frmSAPRelabel"), [] { return new RelabelStandIn; });
    QList<QVariantList> lines;
    QVariantList waiting, done;
    // Each cell names its own column, such as w9 in column 9 of the waiting line, so a box filled
    // from the wrong column shows which one was taken.
    for (int col = 0; col < 14; ++col) {
        waiting << QStringLiteral("w%1").arg(col);
        done << QStringLiteral("d%1").arg(col);
    }
    // Column 1 holds the status that decides whether a line can still be relabelled.
    waiting[1] = QStringLiteral("WAITING");
    done[1] = QStringLiteral("DONE");
    QStringList columns;
    for (int col = 0; col < 14; ++col)
        columns << QStringLiteral("c%1").arg(col);
    db.on(QStringLiteral("frmQuery2_order_detail_get"), Response::rows(columns, {waiting, done}));
    QList<QVariantList> layout;
    for (const QString& column : columns)
        layout.append({column, 6, "L", 0});
    // Must be set before the screen opens, since opening asks for the grid titles. Fourteen titles
    // give the grid columns up to index 13, the highest one read below.
    db.on(QStringLiteral("system_gridtitle_get  N'MNGSAPMDD'"),
          Response::rows({"col_title", "col_width", "col_align", "form_width"}, layout));
    frmQuery2* md = open("g_fManageSAPMD");
    clickOrder(md, 1);

    auto* detail = c<FlexGrid>(md, "grdDetail");
    // Row 2 is the DONE line, which must be refused before any pop-up opens.
    detail->setRow(2);
    ui().clear();
    md->cmdDelivery_Click();
    EXPECT_EQ(ui().prompts().join(u'|'), "Line already processed");
    EXPECT_TRUE(ui().modalWindows().isEmpty());

    detail->setRow(1);
    QStringList seen;
    // The boxes are read while the pop-up is open, so the test does not rely on the dialog still
    // existing after the click returns.
    ui().queueModal([&seen](QWidget* dialog) {
        for (const char* name : {"txtClient", "txtMatDoc", "txtLineNo", "txtItemNo", "txtReqdQty", "txtSAPMoveCode"})
            seen << c<TextBox>(dialog, name)->Text();
        seen << controls::tag(c<TextBox>(dialog, "txtSAPMoveCode")) << controls::tag(c<TextBox>(dialog, "txtClient"));
        return 0;
    });
    db.clearCalls();
    md->cmdDelivery_Click();
    // Client and document come from the screen, the rest from the line: w0, w2, w9 and w10 fill
    // boxes, while w11 and w13 travel as the tags of txtSAPMoveCode and txtClient.
    EXPECT_EQ(seen, (QStringList{"DEMO", "SO0001", "w0", "w2", "w9", "w10", "w11", "w13"}));
    // The lines are read again after the pop-up closes, even though it returned 0.
    EXPECT_EQ(calls("frmQuery2_order_detail_get"),
              QStringList{"frmQuery2_order_detail_get N'MNGSAPMDD', N'DEMO', N'SO0001', NULL"});
}

// Sales orders' Delivery Info: the delivery pop-up for the chosen order, only to show.
TEST_F(OrderQueryTest, DeliveryInfoShowsTheChosenOrdersDeliveryPopUp)
{
    delivery::registerQueryDeliveryDialog();
    frmQuery2* so = open("g_fQuerySO");
    clickOrder(so, 1);
    QStringList shown;
    ui().queueModal([&shown](QWidget* dialog) {
        for (const char* name : {"txtClient", "txtSalesOrder"})
            shown << c<TextBox>(dialog, name)->Text();
        // QUERY travels in the tag of txtClient, so the opener must set it beside the two texts.
        shown << controls::tag(c<TextBox>(dialog, "txtClient"));
        return 0;
    });
    so->cmdDelivery_Click();
    EXPECT_EQ(shown, (QStringList{"DEMO", "SO0001", "QUERY"}));
}

} // namespace
