// Each painter notes the text it had to cut, while recording is on: the grid's cells
// (in bold where the row is bold), labels, buttons, tabs, status panels and charts.
// Every case draws the control as the user would see it and reads what was noted.

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/MSChart.h"
#include "controls/StatusBar.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "controls/TreeView.h"
#include "platform/TextCuts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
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

// A screen's grid whose columns pass its width only by room beyond their texts narrows
// them until every column shows (the client list's "Access" at its edge).
TEST_F(Painted, AScreensGridGivesUpSpareRoomSoThatEveryColumnShows)
{
    FlexGrid* grid = gridWith(&form, {QStringLiteral("Client"), QStringLiteral("Client Name"), QStringLiteral("Access")},
                              {QStringLiteral("ACME"), QStringLiteral("Acme Consumer Goods"), QStringLiteral("Y")});
    grid->setFitsColumnsToText(true);
    grid->setGeometry(0, 0, 300, 120);
    grid->setColWidth(0, 80 * kTwipsPerPixel);
    grid->setColWidth(1, 240 * kTwipsPerPixel);
    grid->setColWidth(2, 60 * kTwipsPerPixel);
    const QStringList cuts = draw();
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    EXPECT_LE(grid->columnViewportPosition(2) + grid->columnWidth(2), grid->viewport()->width());
    QFont bold = grid->font();
    bold.setBold(true);
    EXPECT_GE(grid->columnWidth(1), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Acme Consumer Goods")))
        << "no column gives up room its text needs";
}

// A grid whose texts need more than its width shows the column at its edge ending in
// "...", and its whole text as the cell's tool tip: the grid's width forces that cut.
TEST_F(Painted, AColumnPastTheGridsEdgeShowsItsWholeTextAsATip)
{
    const QString status = QStringLiteral("AVAILABLE");
    FlexGrid* grid = gridWith(&form, {QStringLiteral("Location"), QStringLiteral("Description"), QStringLiteral("Status")},
                              {QStringLiteral("A01-01-01"), QStringLiteral("Reach truck aisle, upper bay"), status});
    grid->setFitsColumnsToText(true);
    grid->setGeometry(0, 0, 260, 120);
    const QStringList cuts = draw();
    ASSERT_GT(grid->columnViewportPosition(2) + grid->columnWidth(2), grid->viewport()->width());
    EXPECT_TRUE(cuts.contains(QStringLiteral("frmCuts|grdDetail|column past the grid's edge|") + status))
        << cuts.join(u'\n').toStdString();
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));
    ASSERT_LT(cell.left(), grid->viewport()->width());
    const QPoint at(cell.left() + 3, cell.center().y());
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), status);
}

// What runs past the edge of what holds it is cut as much as what is wider than its
// own control: a column past the grid's edge, a name past the tree's, a status panel
// past the bar's end, a tab past the frame the strip stands in, a box or a button laid
// past its frame, a frame's caption past the frame. Each is first laid out whole, then
// in the narrow holder a screen gave it.
TEST_F(Painted, TextPastTheEdgeOfWhatHoldsItIsNoted)
{
    struct Case {
        const char* name;
        const char* text;
        // Makes the control in `holder` (a frame `wide` or not); answers the control.
        std::function<QWidget*(QWidget* holder, const QString& text)> make;
        const char* what;
        const char* noted = nullptr; // the control the note names, when not the one made
    };
    const Case cases[] = {
        {"grdPrefix", "Prefix",
         [](QWidget* h, const QString& t) -> QWidget* {
             auto* g = gridWith(h, {t}, {QStringLiteral("A")});
             g->setColWidth(0, twipsFor(t, g->font(), 4));
             g->setGeometry(0, 0, 300, 120);
             return g;
         },
         "text partly out of sight"},
        {"tvwAssets", "PKN 5678 - Prime mover with 40 ft trailer",
         [](QWidget* h, const QString& t) -> QWidget* {
             auto* tree = new TreeView(h);
             tree->setHeaderHidden(true);
             tree->Nodes().Add(QString(), 0, QStringLiteral("A1"), t);
             tree->header()->setStretchLastSection(false);
             tree->header()->resizeSection(0, 460);
             tree->setGeometry(0, 0, 480, 120);
             return tree;
         },
         "text partly out of sight"},
        {"StatusBar", "E-mail alerts off",
         [](QWidget* h, const QString& t) -> QWidget* {
             auto* bar = new StatusBar(h);
             bar->Panels().Item(1)->setWidth(2400);
             bar->Panels().Item(1)->setText(t);
             bar->Panels().Add(2, QString(), QStringLiteral("TORVEKA"))->setWidth(2400);
             bar->setGeometry(0, 0, 400, 24);
             return bar;
         },
         "text partly out of sight", "Panel(1)"},
        {"tabReqKey", "Item Class",
         [](QWidget* h, const QString& t) -> QWidget* {
             auto* strip = new TabStrip(h);
             strip->Tabs().Add(0, QStringLiteral("CLASS"), t);
             strip->Tabs().Add(0, QStringLiteral("LOT"), QStringLiteral("Lot #"));
             strip->setGeometry(0, 0, 300, 30);
             return strip;
         },
         "tab text cut"},
        {"txtSerial", "SN-000123456789",
         [](QWidget* h, const QString& t) -> QWidget* {
             auto* box = new TextBox(h);
             box->setText(t);
             box->setGeometry(0, 0, 300, 22);
             return box;
         },
         "text partly out of sight"},
        {"cmdOnhold", "ONHOLD Location Pallets",
         [](QWidget* h, const QString& t) -> QWidget* {
             auto* button = new CommandButton(h);
             button->setText(t);
             button->setGeometry(0, 0, QFontMetrics(button->font()).horizontalAdvance(t) + 30, 26);
             return button;
         },
         "text partly out of sight"},
        {"fraWarranty", "Warranty Information",
         [](QWidget* h, const QString& t) -> QWidget* {
             auto* frame = new Frame(h);
             frame->setCaption(t);
             frame->setGeometry(0, 0, 300, 60);
             return frame;
         },
         "text partly out of sight"},
    };
    // The focus stays off the controls: a box the user types in scrolls by design.
    auto* next = new CommandButton(&form);
    next->setText(QStringLiteral("OK"));
    next->setGeometry(600, 500, 80, 26);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        const QString line =
            QStringLiteral("frmCuts|%1|%2|%3").arg(QString::fromUtf8(c.noted ? c.noted : c.name), c.what, text);
        // Its holder a borderless frame, first wide enough, then cutting the control at
        // the text's middle (the control keeps its own width).
        auto* holder = new Frame(&form);
        holder->setObjectName(QStringLiteral("fraHolder"));
        holder->setBorderStyle(0);
        holder->setGeometry(10, 300, 500, 150);
        QWidget* control = c.make(holder, text);
        control->setObjectName(QString::fromUtf8(c.name));
        holder->show();
        control->show();
        form.show();
        QApplication::setActiveWindow(&form);
        next->setFocus();
        QStringList cuts = draw();
        EXPECT_FALSE(cuts.contains(line)) << "whole while its holder has room: " << cuts.join(u'\n').toStdString();
        holder->resize(QFontMetrics(control->font()).horizontalAdvance(text) / 2, 150);
        cuts = draw();
        EXPECT_TRUE(cuts.contains(line)) << cuts.join(u'\n').toStdString();
        delete holder;
    }
}

// A control in front hides what lies under it: the receipt's "New" pallet button under
// the attribute frame, which stands on the screen beside the line's frame and reaches
// over the button's right half. A frame in front of the whole button hides it as a page
// hides another, and cuts nothing.
TEST_F(Painted, TextUnderAControlInFrontIsNoted)
{
    auto* detail = new Frame(&form);
    detail->setObjectName(QStringLiteral("fraDetail"));
    detail->setBorderStyle(0);
    detail->setGeometry(0, 300, 500, 100);
    auto* button = new CommandButton(detail);
    button->setObjectName(QStringLiteral("cmdPallet"));
    button->setText(QStringLiteral("New"));
    button->setGeometry(400, 10, 40, 22);
    auto* attribute = new Frame(&form);
    attribute->setObjectName(QStringLiteral("fraAttribute"));
    attribute->setGeometry(500, 300, 300, 100);
    detail->show();
    attribute->show();
    EXPECT_TRUE(draw().isEmpty());
    attribute->setGeometry(420, 300, 300, 100);
    EXPECT_EQ(draw(), QStringList{QStringLiteral("frmCuts|cmdPallet|text partly out of sight|New")});
    attribute->setGeometry(300, 250, 300, 200);
    EXPECT_TRUE(draw().isEmpty());
}

// A strip whose tabs are closed up around their captions writes each caption whole,
// where the style, keeping its own margins inside a tab that has no room for them,
// would cut it at both ends (the quality hold's filter tabs).
TEST_F(Painted, ClosedUpTabsShowTheirCaptionsWhole)
{
    auto* strip = new TabStrip(&form);
    strip->setObjectName(QStringLiteral("tabReqKey"));
    const QStringList captions{"Receipt No", "Reference", "Lot #", "Batch #", "Expiry Date", "Prodn Date",
                               "Item Color", "Item Size", "Item Class"};
    for (const QString& caption : captions)
        strip->Tabs().Add(0, caption.toUpper(), caption);
    int natural = 0;
    for (const QString& caption : captions)
        natural += QFontMetrics(strip->font()).horizontalAdvance(caption) + 24;
    strip->setGeometry(0, 0, natural - 60, 26);
    strip->show();
    EXPECT_TRUE(draw().isEmpty());
    // What the user sees: the first tab's caption drawn from its first letter to its
    // last, the dark pixels of its row spanning the caption's width.
    const QImage image = strip->grab().toImage();
    const QRect tab = strip->tabRect(0);
    int left = tab.right();
    int right = tab.left();
    for (int y = tab.top() + 2; y < tab.bottom() - 2; ++y)
        for (int x = std::max(0, tab.left()); x <= tab.right() && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int written = QFontMetrics(strip->font()).horizontalAdvance(captions.first());
    EXPECT_GE(right - left + 3, written) << "the first caption is cut: " << right - left + 1 << " of " << written;
    EXPECT_GT(left, tab.left()) << "its first letter lies at the strip's edge";
}

// A status panel of a fixed width too narrow for its message keeps the whole message
// in its tool tip, after the tool tip the panel was given.
TEST(StatusPanels, AMessageCutByItsPanelIsWholeInItsToolTip)
{
    QWidget form;
    markForm(&form);
    auto* bar = new StatusBar(&form);
    bar->setGeometry(0, 0, 800, 24);
    Panel* panel = bar->Panels().Item(1);
    panel->setWidth(1500);
    form.show();
    const QString message = QStringLiteral("No printer could be reached; the report was saved as a PDF file.");
    panel->setText(QStringLiteral("Ready"));
    EXPECT_EQ(panel->label()->toolTip(), QString());
    panel->setText(message);
    EXPECT_EQ(panel->label()->toolTip(), message);
    panel->setToolTipText(QStringLiteral("Last Processing Message"));
    EXPECT_EQ(panel->label()->toolTip(), QStringLiteral("Last Processing Message\n") + message);
    EXPECT_EQ(panel->ToolTipText(), QStringLiteral("Last Processing Message"));
    panel->setText(QStringLiteral("Ready"));
    EXPECT_EQ(panel->label()->toolTip(), QStringLiteral("Last Processing Message"));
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
