// The location look-up: the zone → aisle → location drill-down as an opener runs it,
// the answer it gives, and one run against the embedded server's demo warehouse.

#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "lookups/frmLocationHelp.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <functional>
#include <gtest/gtest.h>

namespace {

using controls::FlexGrid;
using lookups::frmLocationHelp;
using testsupport::RecordingDatabase;
using testsupport::Response;

// Stands for a lookup that chose nothing. It differs from an empty string, so a window that set
// its flag but left the location blank would not pass for a plain cancel.
const QString kNone = QStringLiteral("<nothing chosen>");

// Turns each title into one layout row, all with the same width and alignment, so a list's canned
// layout is given by its titles alone. SetUp registers one such answer per list.
Response layout(const QStringList& titles)
{
    QList<QVariantList> rows;
    for (const QString& t : titles)
        rows.append({t, 10, "L", 0});
    return Response::rows({"col_title", "col_width", "col_align", "form_width"}, rows);
}

// Reads from row 1 because row 0 holds the titles. A list with nothing but titles gives an empty
// result.
QStringList column(const FlexGrid& grid, int col = 0)
{
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r)
        out << grid.TextMatrix(r, col);
    return out;
}

// The data rows shown in bold, by their first cell.
QStringList boldRows(FlexGrid& grid)
{
    // CellFontBold() without arguments reads the current cell, so the loop has to move the grid's
    // row and column. They are kept here and put back afterwards.
    const int row = grid.Row();
    const int col = grid.Col();
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.setRow(r);
        grid.setCol(0);
        if (grid.CellFontBold())
            out << grid.TextMatrix(r, 0);
    }
    // Without this the grid would be left on its last row, and a Select pressed after the check
    // would work on a row the user never clicked.
    grid.setRow(row);
    grid.setCol(col);
    return out;
}

// A user's click on a data row.
void click(FlexGrid* grid, int row)
{
    // The Click signal carries no row, so the current row has to be set before it is emitted.
    grid->setRow(row);
    emit grid->Click();
}

// Sets the button's value instead of sending a mouse event. The tests rely on this running the
// button's click handling.
void press(controls::CommandButton* button)
{
    button->setValue(true);
}

// Opens the look-up as the receipt and task screens do, lets `user` work in it, and
// answers what the opener takes: the location when the flag is "Y".
QString runLookup(const std::function<void(frmLocationHelp&)>& user,
                  const QString& warehouse = QStringLiteral("WH01"),
                  const QString& client = QStringLiteral("DEMO"))
{
    // The window type must already be registered under this name, which both fixtures do in SetUp.
    auto* dialog = forms::create<frmLocationHelp>(QStringLiteral("frmLocationHelp"));
    if (!dialog)
        return QStringLiteral("<no dialog>");
    dialog->txtWarehouse()->setText(warehouse);
    // The client travels in the tag of the warehouse box. Both values go in before the window is
    // shown, because the zone query sent on opening names them: N'DEMO' and N'WH01'.
    controls::setTag(dialog->txtWarehouse(), client);
    // The scripted user must be queued before ShowModal, which hands it the window. Capturing by
    // reference is fine because the callback runs before this function returns.
    testsupport::scriptedUi().queueModal([&](QWidget* w) {
        user(*static_cast<frmLocationHelp*>(w));
        return 0;
    });
    dialog->ShowModal();
    // The answer is in two places: the Select button's tag says whether a choice was made, and the
    // location list's tag says which. Both are read before Unload, while the window still exists.
    const QString answer = dialog->cmdSelect()->Tag() == QLatin1String("Y")
        ? controls::tag(dialog->grdLocation())
        : kNone;
    dialog->Unload();
    // Deferred deletes normally wait for an event loop, which a test does not run between lookups.
    // Sending them here destroys the window before the next lookup opens another.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return answer;
}

// Runs the window on canned answers. The db member records the query texts, so a test can check
// both what the lists show and what was asked for.
class LocationHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lookups::registerLocationAndPopups();
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        // The closing quote is part of each key. Without it the text for LOCSTKHELP would also be
        // the beginning of the ones for LOCSTKHELPZONE and LOCSTKHELPLOC.
        db.on("system_gridtitle_get  N'LOCSTKHELPZONE'", layout({"Zone"}));
        db.on("system_gridtitle_get  N'LOCATIONSAISLE'", layout({"Aisle"}));
        db.on("system_gridtitle_get  N'LOCSTKHELPLOC'", layout({"Location", "% Used", "% Weight", "Status"}));
        db.on("system_gridtitle_get  N'LOCSTKHELP'", layout({"Client", "Item", "Available", "Grade"}));
        // Only the two real zones are answered here; the "All Zones" row the tests expect as the
        // third is added by the window.
        db.on("zone_client_warehouse_get", Response::rows({"Zone"}, {{"Z1"}, {"Z2"}}));
        // The same aisles are answered whatever the zone, so tests tell zones apart by the
        // recorded query text and not by the list.
        db.on("get_aisle", Response::rows({"Aisle"}, {{"A01"}, {"A02"}}));
        db.on("get_whse_location_status",
              Response::rows({"location", "pct_used", "pct_weight", "status"},
                             {{"L1", 0, 0, "EMPTY"}, {"L2", 100, 20, "FULL"}}));
        db.on("exec rpt_location_status_attribute",
              Response::rows({"Client", "item_no", "qty_avail", "Grade"}, {{"DEMO", "ITEM001", 480, "A"}}));
    }

    // GoogleTest builds a new fixture for each test, so each one starts with its own database
    // object and the answers set in SetUp.
    RecordingDatabase db;
};

} // namespace

TEST_F(LocationHelpTest, OpensOnTheFirstZoneAndItsFirstAisle)
{
    QStringList zones, aisles, locations, boldZones, boldAisles;
    // The starting values here and for the tag are ones the window should not produce, so the
    // checks fail if the callback does not run.
    int stockRows = -1;
    QString tag = QStringLiteral("unset");
    // The lists are copied inside the callback, since the window is gone once runLookup returns.
    runLookup([&](frmLocationHelp& d) {
        zones = column(*d.grdZone());
        aisles = column(*d.grdAisle());
        locations = column(*d.grdLocation());
        boldZones = boldRows(*d.grdZone());
        boldAisles = boldRows(*d.grdAisle());
        stockRows = d.grdItem()->Rows();
        tag = controls::tag(d.grdLocation());
    });

    EXPECT_EQ(zones, QStringList({"Z1", "Z2", "All Zones"}));
    EXPECT_EQ(boldZones, QStringList({"Z1"}));
    EXPECT_EQ(aisles, QStringList({"A01", "A02"}));
    EXPECT_EQ(boldAisles, QStringList({"A01"}));
    EXPECT_EQ(locations, QStringList({"L1", "L2"}));
    // One row means the titles alone: opening picks a zone and an aisle but no location, so there
    // is no stock to list.
    EXPECT_EQ(stockRows, 1);
    EXPECT_EQ(tag, QString());
    // Comparing the whole list of texts also shows that opening sends each of these queries
    // exactly once.
    EXPECT_EQ(db.textsTo("zone_client_warehouse_get"),
              QStringList({"zone_client_warehouse_get  N'DEMO',  N'WH01'"}));
    EXPECT_EQ(db.textsTo("get_aisle"), QStringList({"get_aisle  N'WH01', NULL,  N'Z1'"}));
    EXPECT_EQ(db.textsTo("get_whse_location_status"),
              QStringList({"get_whse_location_status  N'WH01',  N'Z1',  N'A01',  N'LOCSTKHELPLOC'"}));
}

TEST_F(LocationHelpTest, ZoneThenAisleThenLocationIsTheAnswer)
{
    QStringList stock;
    QStringList boldAisles;
    const QString answer = runLookup([&](frmLocationHelp& d) {
        // Row 2 is the second data row: Z2, then A02, then L2. The order matters, because a zone
        // click reloads the aisles and locations, and an aisle click reloads the locations.
        click(d.grdZone(), 2);
        click(d.grdAisle(), 2);
        click(d.grdLocation(), 2);
        stock = QStringList{d.grdItem()->TextMatrix(1, 0), d.grdItem()->TextMatrix(1, 1),
                            d.grdItem()->TextMatrix(1, 2), d.grdItem()->TextMatrix(1, 3)};
        // Each grid keeps its own bold row: the aisle chosen stays the only one.
        boldAisles = boldRows(*d.grdAisle());
        press(d.cmdSelect());
    });

    EXPECT_EQ(answer, QStringLiteral("L2"));
    EXPECT_EQ(stock, QStringList({"DEMO", "ITEM001", "480", "A"}));
    EXPECT_EQ(boldAisles, QStringList({"A02"}));
    // Opening has already asked for the aisles of Z1, so only the last query belongs to the click
    // on Z2.
    EXPECT_EQ(db.textsTo("get_aisle").last(), QStringLiteral("get_aisle  N'WH01', NULL,  N'Z2'"));
    EXPECT_EQ(db.textsTo("get_whse_location_status").last(),
              QStringLiteral("get_whse_location_status  N'WH01',  N'Z2',  N'A02',  N'LOCSTKHELPLOC'"));
    // The whole list is compared here, not just the last text: stock is asked for only when a
    // location is clicked, so opening and the zone and aisle clicks add nothing.
    EXPECT_EQ(db.textsTo("rpt_location_status_attribute"),
              QStringList({"exec rpt_location_status_attribute  N'WH01', N'L2', N'ALL'"}));
}

TEST_F(LocationHelpTest, AllZonesIsPassedOnAsTheZone)
{
    // Row 3 follows Z1 and Z2 and is "All Zones". Its caption goes into the queries as it stands,
    // with no special value in its place.
    runLookup([&](frmLocationHelp& d) { click(d.grdZone(), 3); });
    EXPECT_EQ(db.textsTo("get_aisle").last(), QStringLiteral("get_aisle  N'WH01', NULL,  N'All Zones'"));
    EXPECT_EQ(db.textsTo("get_whse_location_status").last(),
              QStringLiteral("get_whse_location_status  N'WH01',  N'All Zones',  N'A01',  N'LOCSTKHELPLOC'"));
}

// The look-up never answers a location that is not chosen in the list on show.
TEST_F(LocationHelpTest, AnswersNothingWithoutACurrentChoice)
{
    struct Case {
        const char* what;
        std::function<void(frmLocationHelp&)> user;
    };
    // The first case has no location at all, the next two choose one and then replace the list it
    // came from, and the last chooses one but leaves the flag unset. The location lists can be
    // clicked at once because opening has filled them.
    const Case cases[] = {
        {"Select before any location", [](frmLocationHelp& d) { press(d.cmdSelect()); }},
        {"another zone after a location",
         [](frmLocationHelp& d) {
             click(d.grdLocation(), 1);
             click(d.grdZone(), 2);
             press(d.cmdSelect());
         }},
        {"another aisle after a location",
         [](frmLocationHelp& d) {
             click(d.grdLocation(), 1);
             click(d.grdAisle(), 2);
             press(d.cmdSelect());
         }},
        {"closed without Select",
         [](frmLocationHelp& d) { click(d.grdLocation(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens its own window, so a choice made in one cannot carry over to the next.
        EXPECT_EQ(runLookup(c.user), kNone);
    }
}

TEST_F(LocationHelpTest, ChangingZoneClearsWhatShowedForTheOldLocation)
{
    int stockRows = -1;
    QStringList locations;
    QString tag = QStringLiteral("unset");
    runLookup([&](frmLocationHelp& d) {
        click(d.grdLocation(), 2);
        // The second zone has no aisle: its list must not go on showing the first's.
        db.on("get_aisle", Response::empty());
        // Opening used the two-aisle answer, so the empty one takes effect only with this click.
        // With no aisle to pick, the locations, the stock and the remembered choice all have to be
        // emptied.
        click(d.grdZone(), 2);
        stockRows = d.grdItem()->Rows();
        locations = column(*d.grdLocation());
        tag = controls::tag(d.grdLocation());
    });
    EXPECT_EQ(stockRows, 1);
    EXPECT_EQ(locations, QStringList());
    EXPECT_EQ(tag, QString());
}

TEST_F(LocationHelpTest, WarehouseWithoutZonesOffersNothing)
{
    db.on("zone_client_warehouse_get", Response::empty());
    int zoneRows = -1;
    const QString answer = runLookup([&](frmLocationHelp& d) {
        zoneRows = d.grdZone()->Rows();
        // Row 0 is the title row. Clicking it must neither count as a choice nor send a query,
        // which the zero counts below confirm.
        click(d.grdZone(), 0);
        click(d.grdLocation(), 0);
        press(d.cmdSelect());
    });
    EXPECT_EQ(zoneRows, 1); // the title row, and no "All Zones"
    EXPECT_EQ(answer, kNone);
    EXPECT_EQ(db.count("get_aisle"), 0);
    EXPECT_EQ(db.count("get_whse_location_status"), 0);
}

TEST_F(LocationHelpTest, LocationWithoutStockLeavesAnEmptyListAndTheNormalPointer)
{
    db.on("exec rpt_location_status_attribute", Response::empty());
    int stockRows = -1;
    // Starts as true so that the check fails if the callback does not run.
    bool busyPointer = true;
    const QString answer = runLookup([&](frmLocationHelp& d) {
        click(d.grdLocation(), 1);
        stockRows = d.grdItem()->Rows();
        // Qt stacks override cursors, so a null result means that each one set during the stock
        // query has been taken off again, even though the query returned no rows.
        busyPointer = QApplication::overrideCursor() != nullptr;
        press(d.cmdSelect());
    });
    EXPECT_EQ(stockRows, 1);
    EXPECT_FALSE(busyPointer);
    // An empty stock list does not stop the location itself from being chosen.
    EXPECT_EQ(answer, QStringLiteral("L1"));
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// ---- against the embedded server ----

class LocationHelpServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        lookups::registerLocationAndPopups();
    }
};

TEST_P(LocationHelpServerTest, PicksARackLocationOfTheDemoWarehouse)
{
    QStringList zones, aisles, firstLocation, stock;
    const QString answer = runLookup([&](frmLocationHelp& d) {
        zones = column(*d.grdZone());
        aisles = column(*d.grdAisle());
        const FlexGrid& loc = *d.grdLocation();
        firstLocation = QStringList{loc.TextMatrix(1, 0), loc.TextMatrix(1, 1), loc.TextMatrix(1, 2),
                                    loc.TextMatrix(1, 3)};
        click(d.grdLocation(), 1);
        for (int c = 0; c < 4; ++c)
            stock << d.grdItem()->TextMatrix(1, c);
        press(d.cmdSelect());
    });

    // The last entry is the window's own row; the six before it come from the server.
    EXPECT_EQ(zones, QStringList({"A", "B", "C", "K", "P", "R", "All Zones"}));
    EXPECT_EQ(aisles, QStringList({"A01", "A02"}));
    // One pallet in a one-pallet place; the demo products carry no weight.
    EXPECT_EQ(firstLocation, QStringList({"A-01-01-1", "100", "0", "FULL"}));
    EXPECT_EQ(stock, QStringList({"DEMO", "ITEM001", "480", "A"}));
    EXPECT_EQ(answer, QStringLiteral("A-01-01-1"));
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty())
        << testsupport::scriptedUi().prompts().join(" | ").toStdString();
}

TEST_P(LocationHelpServerTest, AllZonesListsEveryAisleAndAClientOutsideTheWarehouseNoZone)
{
    QStringList aisles;
    runLookup([&](frmLocationHelp& d) {
        // Taking the last row finds "All Zones" without depending on how many zones the demo
        // warehouse has.
        click(d.grdZone(), d.grdZone()->Rows() - 1);
        aisles = column(*d.grdAisle());
    });
    EXPECT_EQ(aisles, QStringList({"A01", "A02", "B01", "B02", "C01", "K01", "P01", "R01"}));

    int zoneRows = -1;
    runLookup([&](frmLocationHelp& d) { zoneRows = d.grdZone()->Rows(); }, QStringLiteral("WH02"),
              QStringLiteral("ACME"));
    // Only the title row is left: without any zone the "All Zones" row is not offered either.
    EXPECT_EQ(zoneRows, 1);
}

// A client's home warehouse is its own even when no further-warehouse row names it.
TEST_P(LocationHelpServerTest, TheClientsHomeWarehouseListsItsZones)
{
    // Removes the rows that tie this client to further warehouses, so the zones below can only be
    // found through its home warehouse.
    ASSERT_TRUE(installation_->exec("DELETE FROM client_warehouse WHERE client = 'ACME'"));

    QStringList zones;
    runLookup([&](frmLocationHelp& d) { zones = column(*d.grdZone()); }, QStringLiteral("WH01"),
              QStringLiteral("ACME"));
    EXPECT_EQ(zones, QStringList({"A", "B", "C", "K", "P", "R", "All Zones"}));
}

// The row the user clicks turns bold in each list, and its text stays whole in its
// columns in the bold font, "All Zones" among them: a cell shows the column's width less
// the painter's margins (the focus frame's and a pixel, either side).
TEST_P(LocationHelpServerTest, TheClickedRowsShowWholeInBold)
{
    QStringList clicked;
    QStringList cut;
    // Clicks a row and collects what is wrong with it instead of failing at once, so one run
    // reports all the cells that are cut or not bold.
    const auto pick = [&](FlexGrid* grid, int row) {
        click(grid, row);
        // Works on a copy of the grid's font, so measuring does not change how the grid is drawn.
        QFont bold = grid->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        clicked << grid->TextMatrix(row, 0);
        for (int c = 0; c < grid->Cols(); ++c) {
            const QString text = grid->TextMatrix(row, c).trimmed();
            // A cell that is not bold is reported as such and not measured, as the widths below
            // hold for the bold font only. With a column of 100 pixels and a margin of 3, a text
            // may take up to 94.
            if (!grid->CellFontBold(row, c))
                cut << grid->objectName() + QStringLiteral(" not bold: ") + text;
            else if (metrics.horizontalAdvance(text) > controls::twipsToPixels(grid->ColWidth(c)) - 2 * margin)
                cut << grid->objectName() + QStringLiteral(": ") + text;
        }
    };
    runLookup([&](frmLocationHelp& d) {
        for (const int zone : {1, d.grdZone()->Rows() - 1}) {
            pick(d.grdZone(), zone);
            // The row count is read after the zone was picked, because the pick has just reloaded
            // the aisles.
            for (const int aisle : {1, d.grdAisle()->Rows() - 1}) {
                pick(d.grdAisle(), aisle);
                // An aisle may have no locations, and then the last row would be the title row.
                if (d.grdLocation()->Rows() > 1)
                    pick(d.grdLocation(), d.grdLocation()->Rows() - 1);
            }
        }
    });
    // The first two picks are the first zone and its first aisle, which shows that the walk began
    // where it should.
    EXPECT_EQ(clicked.mid(0, 2), QStringList({"A", "A01"}));
    EXPECT_TRUE(clicked.contains(QStringLiteral("All Zones"))) << clicked.join(u' ').toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// GoogleTest runs TEST_P bodies only for a suite that is instantiated, so a further server suite
// needs a line like this as well.
TORVEKA_ON_BOTH_ENGINES(LocationHelpServerTest);
