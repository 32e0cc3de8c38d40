// Each painter notes the text it had to cut, while recording is on: the grid's cells
// (in bold where the row is bold), labels, buttons, tabs, status panels and charts.
// Every case draws the control as the user would see it and reads what was noted.

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/MSChart.h"
#include "controls/StatusBar.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "platform/TextCuts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// A form to stand the controls on, with recording on for the test's length.
class Painted : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setObjectName(QStringLiteral("frmCuts"));
        markForm(&form);
        form.resize(900, 600);
        platform::setRecordingTextCuts(true);
        platform::clearTextCuts();
    }
    void TearDown() override
    {
        platform::clearTextCuts();
        platform::setRecordingTextCuts(false);
    }
    // Draws the form with what stands on it and answers the cuts noted, one line each.
    QStringList draw()
    {
        form.show();
        // A few rounds: a chart fits its labels again to the layout they make.
        for (int round = 0; round < 5; ++round) {
            QApplication::processEvents();
            form.grab();
        }
        QStringList lines;
        for (const platform::TextCut& cut : platform::takeTextCuts())
            lines << cut.line();
        return lines;
    }
    // A chart of the table's rows (category, then a value per series) with its legend
    // along the bottom, drawn at `size`; answers the cuts noted.
    QStringList drawChart(QSize size, const QList<QVariantList>& table, const QStringList& series)
    {
        MSChart chart(&form);
        chart.setObjectName(QStringLiteral("msChart"));
        chart.resize(size);
        chart.setChartData(table);
        chart.setColumnCount(int(series.size()));
        for (int s = 1; s <= series.size(); ++s)
            chart.setColumnLabel(s, series.at(s - 1));
        chart.setShowLegend(true);
        chart.setLegendLocation(Qt::AlignBottom);
        chart.show();
        return draw();
    }
    // Twips that give `text` room in `font`, with the cell's margins and `extra` pixels.
    static double twipsFor(const QString& text, const QFont& font, int extra)
    {
        return (QFontMetrics(font).horizontalAdvance(text) + 6 + extra) * kTwipsPerPixel;
    }

    QWidget form;
};

FlexGrid* gridWith(QWidget* form, const QStringList& titles, const QStringList& row)
{
    auto* grid = new FlexGrid(form);
    grid->setObjectName(QStringLiteral("grdDetail"));
    grid->setGeometry(0, 0, 800, 200);
    grid->setCols(int(titles.size()));
    grid->setRows(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < titles.size(); ++c) {
        grid->setTextMatrix(0, c, titles.at(c));
        grid->setTextMatrix(1, c, row.value(c));
    }
    return grid;
}

TEST_F(Painted, AGridCellOrTitleTooNarrowIsNotedWhole)
{
    FlexGrid* grid = gridWith(&form, {QStringLiteral("Tax Rate (%)"), QStringLiteral("Status")},
                              {QStringLiteral("7"), QStringLiteral("UNASSIGNED")});
    grid->setColWidth(0, 600);
    grid->setColWidth(1, 3000);
    const QStringList cuts = draw();
    EXPECT_TRUE(cuts.contains(QStringLiteral("frmCuts|grdDetail|text cut|Tax Rate (%)"))) << cuts.join(u'\n').toStdString();
    EXPECT_EQ(cuts.size(), 1) << cuts.join(u'\n').toStdString();

    grid->setColWidth(0, twipsFor(QStringLiteral("Tax Rate (%)"), grid->font(), 2));
    grid->setColWidth(1, twipsFor(QStringLiteral("UNASSIGNED"), grid->font(), -10));
    EXPECT_EQ(draw(), QStringList{QStringLiteral("frmCuts|grdDetail|text cut|UNASSIGNED")});
}

TEST_F(Painted, ABoldRowIsMeasuredInBold)
{
    const QString text = QStringLiteral("DATA ENTRY NORMAL P201000001");
    FlexGrid* grid = gridWith(&form, {QStringLiteral("Status")}, {text});
    QFont bold = grid->font();
    bold.setBold(true);
    ASSERT_GT(QFontMetrics(bold).horizontalAdvance(text), QFontMetrics(grid->font()).horizontalAdvance(text) + 4);
    grid->setColWidth(0, twipsFor(text, grid->font(), 2));
    EXPECT_TRUE(draw().isEmpty()) << "the text fits in the grid's own font";

    grid->setRow(1);
    grid->setCol(0);
    grid->setCellFontBold(true);
    EXPECT_EQ(draw(), QStringList{QStringLiteral("frmCuts|grdDetail|bold text cut|") + text});

    grid->setColWidth(0, twipsFor(text, bold, 2));
    EXPECT_TRUE(draw().isEmpty()) << "widened for the bold row";
}

// The grid widens its columns to the texts of the rows asked, in bold (a picked row),
// keeps a hidden column hidden and never narrows a column.
TEST_F(Painted, AGridFitsItsColumnsToItsRowsInBold)
{
    FlexGrid* grid = gridWith(&form, {QStringLiteral("Pallet"), QStringLiteral("Key"), QStringLiteral("Name")},
                              {QStringLiteral("P000000960"), QStringLiteral("HIDDEN KEY"), QStringLiteral("Ng")});
    grid->setColWidth(0, 600);
    grid->setColWidth(1, 0);
    grid->setColWidth(2, 3000);
    grid->fitColumnsToText(1, 5); // past the last row: the rows there are
    EXPECT_EQ(grid->ColWidth(1), 0) << "a hidden column stays hidden";
    EXPECT_EQ(grid->ColWidth(2), 3000) << "a column wide enough keeps its width";
    grid->setRow(1);
    grid->setCol(0);
    grid->setCellFontBold(true);
    const QStringList cuts = draw();
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
}

// Whatever the texts of a column, it is fitted to the widest of them drawn in bold: the
// fit lays out only the texts that could be the widest, so a text that is wider than
// its letters' count suggests (wide letters after narrow ones, letters of other scripts),
// one of many of the same length, or one whose letters kern, must still win.
TEST_F(Painted, AGridFitsAColumnToItsWidestTextWhateverItsLetters)
{
    const QList<QStringList> columns = {
        {QStringLiteral("P000000111"), QStringLiteral("P000000119"), QStringLiteral("P000000188"),
         QStringLiteral("P000000888")},
        {QStringLiteral("iiiiiiiiiiii"), QStringLiteral("illi"), QStringLiteral("WWWWWWW")},
        {QStringLiteral("AVAVAVAV"), QStringLiteral("To To To"), QStringLiteral("MMMMMMMM")},
        {QStringLiteral("iiii"), QStringLiteral("Ωμέγα"), QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x97\xa5\xe6\x9c\xac")},
        {QStringLiteral("  AB  "), QStringLiteral("ABC"), QStringLiteral("ABCD   ")},
    };
    for (const QStringList& texts : columns) {
        SCOPED_TRACE(texts.join(u',').toStdString());
        FlexGrid* grid = gridWith(&form, {QStringLiteral("Code")}, {texts.first()});
        for (const QString& text : texts.mid(1))
            grid->AddItem(text);
        grid->setColWidth(0, 150);
        grid->fitColumnsToText(1, grid->Rows() - 1);
        QFont bold = grid->font();
        bold.setBold(true);
        for (const QString& text : texts)
            EXPECT_GE(twipsToPixels(grid->ColWidth(0)), QFontMetrics(bold).horizontalAdvance(text.trimmed()))
                << text.toStdString();
        for (int row = 1; row < grid->Rows(); ++row) {
            grid->setRow(row);
            grid->setCol(0);
            grid->setCellFontBold(true);
        }
        const QStringList cuts = draw();
        EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
        delete grid;
    }
}

TEST_F(Painted, LabelsButtonsTabsAndPanelsNoteWhatTheyCut)
{
    struct Case {
        const char* name;
        const char* text;
        std::function<QWidget*(QWidget*, const QString&, int width)> make;
        const char* what;
    };
    const Case cases[] = {
        {"lblMaxPallets", "Maximum Pallets",
         [](QWidget* f, const QString& t, int w) -> QWidget* {
             auto* l = new Label(f);
             l->setCaption(t);
             l->setGeometry(10, 300, w, 20);
             return l;
         },
         "text cut"},
        {"cmdGenerate", "Generate Transfer Requirement",
         [](QWidget* f, const QString& t, int w) -> QWidget* {
             auto* b = new CommandButton(f);
             b->setText(t);
             b->setGeometry(10, 330, w, 26);
             return b;
         },
         "text cut"},
        {"tabQuery", "Zones",
         [](QWidget* f, const QString& t, int w) -> QWidget* {
             auto* s = new TabStrip(f);
             s->Tabs().Add(0, QStringLiteral("k1"), QStringLiteral("Operators Activities"));
             s->Tabs().Add(0, QStringLiteral("k2"), t);
             s->setGeometry(10, 370, w, 30);
             return s;
         },
         "tab out of sight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        QWidget* narrow = c.make(&form, text, 40);
        narrow->setObjectName(QString::fromUtf8(c.name));
        narrow->show();
        const QStringList cuts = draw();
        EXPECT_TRUE(cuts.contains(QStringLiteral("frmCuts|%1|%2|%3").arg(c.name, c.what, text)))
            << cuts.join(u'\n').toStdString();
        delete narrow;
        QWidget* wide = c.make(&form, text, 700);
        wide->setObjectName(QString::fromUtf8(c.name));
        wide->show();
        EXPECT_TRUE(draw().isEmpty());
        delete wide;
    }
}

TEST_F(Painted, AStatusPanelNotesAMessageItCuts)
{
    auto* bar = new StatusBar(&form);
    bar->setObjectName(QStringLiteral("sbrStatus"));
    bar->setGeometry(0, 560, 200, 24);
    const QString text = QStringLiteral("Report Setup and the e-mail schedules need no printer; the others are not offered");
    bar->Panels().Add(1, QStringLiteral("p1"), text);
    const QStringList cuts = draw();
    EXPECT_EQ(cuts.filter(text).size(), 1) << cuts.join(u'\n').toStdString();
}

// A one-line box (a text box, an editable combo's field) too narrow for what the
// program put there shows only part of it, scrolled: a cut. What the user typed there
// scrolls under the cursor by design, also once the user has moved on.
TEST_F(Painted, ABoxNotesTheProgramsTextItCutsButNotTheUsersTyping)
{
    enum class Filled { ByCode, ByTyping, TypedThenByCode, ByCodeWhileFocused };
    struct Case {
        const char* name;
        const char* text;
        bool combo;
        Filled filled;
        bool cut;
    };
    const Case cases[] = {
        {"txtPallet", "P000000203", false, Filled::ByCode, true},
        {"txtPallet", "P000000203", false, Filled::ByTyping, false},
        {"txtPallet", "P000000203", false, Filled::TypedThenByCode, true},
        {"txtPallet", "P000000203", false, Filled::ByCodeWhileFocused, false},
        {"cboExpiry", "2028-07-31", true, Filled::ByCode, true},
        {"cboExpiry", "2028-07-31", true, Filled::ByTyping, false},
        {"cboExpiry", "2028-07-31", true, Filled::TypedThenByCode, true},
    };
    auto* next = new CommandButton(&form);
    next->setObjectName(QStringLiteral("cmdNext"));
    next->setText(QStringLiteral("OK"));
    next->setGeometry(600, 500, 80, 26);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " filled " + std::to_string(int(c.filled)));
        const QString text = QString::fromUtf8(c.text);
        for (const int width : {40, 300}) {
            QWidget* box = nullptr;
            QLineEdit* field = nullptr;
            QWidget* keys = nullptr; // what the keys go to: the combo, the text box's editor
            const auto setByCode = [&](const QString& value) {
                if (auto* t = qobject_cast<TextBox*>(box))
                    t->setText(value);
                else
                    static_cast<ComboBox*>(box)->setText(value);
            };
            if (c.combo) {
                auto* combo = new ComboBox(&form, 0);
                field = combo->lineEdit();
                box = combo;
                keys = combo;
            } else {
                auto* t = new TextBox(&form);
                field = t->lineEdit();
                box = t;
                keys = field;
            }
            box->setObjectName(QString::fromUtf8(c.name));
            box->setGeometry(10, 500, width, 22);
            box->show();
            switch (c.filled) {
            case Filled::ByCode:
            case Filled::ByCodeWhileFocused: setByCode(text); break;
            case Filled::ByTyping: QTest::keyClicks(keys, text); break;
            case Filled::TypedThenByCode:
                QTest::keyClicks(keys, QStringLiteral("P2"));
                setByCode(text);
                break;
            }
            ASSERT_EQ(field->text(), text);
            form.show();
            QApplication::setActiveWindow(&form);
            if (c.filled == Filled::ByCodeWhileFocused)
                box->setFocus();
            else
                next->setFocus();
            const QStringList cuts = draw();
            const QString line = QStringLiteral("frmCuts|%1|box text cut|%2").arg(c.name, text);
            if (width == 300)
                EXPECT_TRUE(cuts.isEmpty()) << "a wide box shows it whole: " << cuts.join(u'\n').toStdString();
            else if (c.cut)
                EXPECT_EQ(cuts, QStringList{line});
            else
                EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
            delete box;
        }
    }
}

// Charts turn, thin or shorten their category labels and move their legend so that
// nothing they show is cut; the recorder reads what the chart drew.
TEST_F(Painted, AChartShowsItsLabelsAndLegendWhole)
{
    struct Case {
        const char* name;
        int rows;
        const char* label;
        QSize size;
    };
    const Case cases[] = {
        {"a few short labels", 4, "A%1", {600, 300}},
        {"long labels", 8, "Aisle %1 Reach truck", {600, 360}},
        {"many aisles", 60, "%1", {500, 300}},
        {"many long labels", 40, "Warehouse aisle %1 bay", {500, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QVariantList> table;
        for (int r = 1; r <= c.rows; ++r)
            table.append({QString::fromUtf8(c.label).arg(r, 2, 10, QLatin1Char('0')), r, 2 * r, 3 * r, 4 * r, 5 * r});
        const QStringList cuts =
            drawChart(c.size, table, {"PICKING", "PICKED", "DESPATCHED", "DELIVERED", "DESPATCH PENDING"});
        EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    }
}

// A chart that could not draw its title whole says so, once its drawing has settled.
TEST_F(Painted, AChartNotesATitleItCut)
{
    MSChart chart(&form);
    chart.setObjectName(QStringLiteral("msChart"));
    chart.resize(160, 200);
    chart.setChartData({{QStringLiteral("A01"), 1}});
    chart.setTitleText(QStringLiteral("Warehouse Utilisation by Aisle, Zone and Location Type"));
    chart.show();
    EXPECT_EQ(draw(), QStringList{QStringLiteral(
                          "frmCuts|msChart|title cut|Warehouse Utilisation by Aisle, Zone and Location Type")});
}

// The indicator screens' charts at their sizes: seven order buckets with long names in
// the legend, and twenty aisle slots (the unused ones "--") under an upright axis.
TEST_F(Painted, IndicatorChartsShowTheirLegendAndAislesWhole)
{
    QList<QVariantList> orders;
    for (const char* kind : {"SO", "RC", "DO", "TO", "WO"})
        orders.append({QString::fromLatin1(kind), 1, 2, 3, 4, 5, 6, 7});
    QStringList cuts = drawChart({472, 404}, orders,
                                 {"DATA ENTRY", "WAITING / BACK ORDER", "PICKING / PUTAWAY / LOADING",
                                  "PICKED / IN TRANSIT", "DESPATCHED / LOADED", "CLOSED", "DELETED"});
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();

    QList<QVariantList> aisles;
    for (const char* aisle : {"A01", "A02", "B01", "B02", "C01", "K01", "P01", "R01"})
        aisles.append({QString::fromLatin1(aisle), 3, 4});
    while (aisles.size() < 20)
        aisles.append({QStringLiteral("--"), 0, 0});
    cuts = drawChart({488, 384}, aisles, {"Free", "Used"});
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
}

} // namespace

namespace {

// Text on a coloured band takes black or white, whichever reads at 4.5:1 at least.
TEST(BandText, ReadsOnEveryBasicColour)
{
    for (int number = 0; number < 16; ++number) {
        const OleColor back = QBColor(number);
        const OleColor text = readableTextOn(back);
        EXPECT_GE(contrastRatio(toQColor(text), toQColor(back)), 4.5) << "colour " << number;
    }
    EXPECT_EQ(readableTextOn(QBColor(9)), vbWhite) << "the 76-90 % band's blue";
    EXPECT_EQ(readableTextOn(QBColor(14)), vbBlack) << "yellow";
}

} // namespace
