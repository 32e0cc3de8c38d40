// Every screen the menus open, on the demo installation, for each of its clients: the
// screen's main list (its largest grid or list) must show the demo's rows where the demo
// is meant to fill it, so that a new user's first use of any screen shows data. The
// screen opens in the program's MDI area from its menu key, on the client the user last
// chose, and is loaded as the clerk loads it (a demo record typed into its key box, then
// Get). Screens that stay empty on purpose are listed below with the reason. (Drop-downs
// are not counted: most fill when opened or after a choice.)

#include "tests/walks/ProgramWalk.h"
#include "tests/walks/ScreenCheck.h"

#include "controls/ComboBox.h"
#include "controls/Controls.h"
#include "controls/DataGrid.h"
#include "controls/FlexGrid.h"
#include "controls/ListBox.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "platform/UiServices.h"
#include "shell/MenuDispatch.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/ScriptedUi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <iostream>

namespace {

using walks::Walker;

// Empty on purpose: a form (or the menu key that opens it), its main list ("" for any), why,
// and the client it is empty for (none: every client).
struct Reviewed {
    // Compared with both the form's name and the menu key that opened it. A form name excuses the
    // screen whichever menu option opens it, while a menu key excuses that one option and leaves
    // other options of the same form checked.
    const char* form;
    // Must equal the object name of the screen's largest list. Another list on the same form is
    // still reported.
    const char* control;
    // For the reader of the table alone: no code reads it.
    const char* reason;
    const char* client = "";
};

// Consulted after a list has been found empty, so a row whose screen has since begun to show data
// goes unnoticed and has to be removed by hand.
const Reviewed kReviewed[] = {
    {"frmStockMaintain", "", "adjustments, transfers and relabelling list the pallet or location the user picks first"},
    {"frmCKDBox", "", "lists the boxes of the set code and lot the user picks"},
    {"frmCRMServiceRequest", "grdWarranty", "the warranties of the serial the user enters"},
    {"frmPackCtnItem", "", "the order the user scans or picks"},
    {"frmPackDespatch", "", "the cartons of the order the user scans"},
    {"frmWaybill", "", "the packing of the order or delivery order the user picks"},
    {"frmTruckLoading", "grdSelected", "the orders the user puts on the truck"},
    {"frmShipmentLoad", "grdSO", "the orders the user puts into the container"},
    {"frmDeliveryOrder", "grdSO", "the orders of the route and date the user picks"},
    {"frmQAMaintain", "", "the stock of the item the user picks to hold or release"},
    {"frmStockCount", "", "the lines of the count the user picks"},
    {"frmDekitting", "", "the components of the kit the user picks"},
    {"frmNBPutaway", "", "the pallets of the receipt the user picks"},
    {"frmPickZoneTransfer", "", "the stock of the zone the user picks"},
    {"frmJobCosting", "", "the costs of the document the user picks"},
    {"frmKVTBankTrx", "", "the transactions of the bank account the user picks"},
    {"frmKVTBatchBillCompute", "", "filled by Compute"},
    {"frmKVTBillingEntry", "", "the lines of the bill the user picks"},
    {"frmProductPartner", "", "the items of the customer or supplier the user picks"},
    {"frmSerialMaintain", "", "the serials of the order and item the user picks"},
    {"frmInOutInteface", "", "the files waiting in the interface folder, which a new installation has none of"},
    {"frmReportSetup", "", "the reports of the group the user picks"},
    {"frmKPIWhseActivity", "", "filled for the period the user asks"},
    {"frmPsgrMove", "", "the passengers of the trip the user picks from the trip look-up"},
    {"frmQueryItem", "", "the stock of the item the user types"},
    {"frmQueryPltLoc", "", "the pallet or location the user types"},
    {"frmWhseCosts", "", "the costs of the period the user asks"},
    {"mnuQryInterface", "", "the interface records of the reference or date the user types"},
    {"mnuQryIfArchive", "", "the archived interface records of the reference or date the user types"},
    {"mnuQueryPOreceipt", "", "the receipts of the product the user types"},
    {"frmMiscTool", "grdLotCustoms", "the customs lots of the product group the user picks"},
    {"mnuQueryServiceMsg", "", "opens on its first tab by name, the application log, which lists once the user gives a"
                               " user, a message or an activity"},
    {"mnuQueryKit", "", "opens on WAITING, as every document kind outside the query's own list of kinds; a kit order"
                        " goes from DATA ENTRY to PROCESSED to CLOSED and never waits: ALL lists DEMO's"},
    {"mnuQueryStkCnt", "", "opens on WAITING, a count in progress: the demo keeps none open, for an open count holds"
                           " its stock from every other count of the client's stock (and a stock take the client's"
                           " receipts); ALL lists the demo's counts"},
};

bool reviewed(const QString& key, const QString& form, const QString& control, const QString& client)
{
    // A row has to match on form or key, on list and on client together, with "" matching anything
    // in the last two. So frmMiscTool is excused while grdLotCustoms is its main list, and
    // reported if a different empty list is the largest.
    for (const Reviewed& r : kReviewed)
        if ((form == QLatin1String(r.form) || key == QLatin1String(r.form))
            && (*r.control == 0 || control == QLatin1String(r.control))
            && (*r.client == 0 || client == QLatin1String(r.client)))
            return true;
    return false;
}

bool shown(const QWidget* w)
{
    // isVisible is false when a parent is hidden, so lists on tab pages not in front don't count.
    // The size limit drops controls squeezed to almost nothing.
    return w->isVisible() && w->width() > 8 && w->height() > 8;
}

// The rows a list shows beyond its titles.
int rowsShown(QWidget* w)
{
    // A row counts when at least one of its cells holds more than blanks. A grid with one title
    // row and one blank row below it therefore gives 0, though Rows() is 2.
    if (auto* grid = qobject_cast<controls::FlexGrid*>(w)) {
        int rows = 0;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            bool any = false;
            for (int c = 0; c < grid->Cols() && !any; ++c)
                any = !grid->TextMatrix(r, c).trimmed().isEmpty();
            rows += any ? 1 : 0;
        }
        return rows;
    }
    if (auto* list = qobject_cast<controls::ListBox*>(w))
        return list->count();
    // Top-level nodes alone are counted, whether they have children or not.
    if (auto* tree = qobject_cast<controls::TreeView*>(w))
        return tree->topLevelItemCount();
    // The rows are in the item view inside the control, so the search moves on to that child. With
    // no such child, w becomes null, the cast below fails and the result is -1.
    if (qobject_cast<controls::DataGrid*>(w))
        w = w->findChild<QAbstractItemView*>();
    if (auto* view = qobject_cast<QAbstractItemView*>(w))
        return view->model() ? view->model()->rowCount() : 0;
    // Not a list this function can count. It differs from 0 so that emptyOn does not report it as
    // empty.
    return -1;
}

// What the user finds empty on the screen: "main list <name>" when its largest list shows
// no row.
QStringList emptyOn(QWidget* screen)
{
    QStringList found;
    QWidget* main = nullptr;
    int area = 0;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!shown(w) || w->isWindow())
            continue;
        const bool list = qobject_cast<controls::FlexGrid*>(w) || qobject_cast<controls::ListBox*>(w)
                          || qobject_cast<controls::TreeView*>(w) || qobject_cast<controls::DataGrid*>(w);
        // Compared by area in pixels: 600 by 300 (180000) beats 400 by 250 (100000). On equal
        // areas the first one found stays.
        if (list && w->width() * w->height() > area) {
            main = w;
            area = w->width() * w->height();
        }
    }
    // A screen with no visible list has no main list and so yields no finding.
    if (main && rowsShown(main) == 0) {
        QString client;
        // The client the screen itself shows, which tells the reader of a finding whether it
        // really stood on the client of the case.
        if (QWidget* box = controls::findControl(screen, QStringLiteral("cboClient")))
            client = controls::text(box);
        // The list's name must stay the third word: the test cuts it out by position to look it up
        // among the reviewed screens.
        found.prepend(QStringLiteral("main list %1 (client box \"%2\")").arg(main->objectName(), client));
    }
    return found;
}

constexpr int kShares = 4;

struct Case {
    const char* client;
    // From 0 to kShares - 1. A larger number would match no screen, and the case would pass
    // without opening one.
    int share;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// namespace of Case.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.client << " share " << c.share;
}

class DemoFillsScreens : public walks::ProgramWalk, public ::testing::WithParamInterface<Case> {};

TEST_P(DemoFillsScreens, EveryScreenShowsTheDemosRows)
{
    const Case c = GetParam();
    QStringList findings;
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        // The client the screens open on is the one the user last chose.
        w.gui([c] {
            g_sCurrentClient = QString::fromLatin1(c.client);
            platform::setUi(&testsupport::scriptedUi());
        });
        int screens = 0;
        for (const shell::MenuEntry& entry : shell::menuTable()) {
            const QString key = QString::fromLatin1(entry.key);
            const QString form = QString::fromLatin1(entry.form);
            if (entry.action == shell::MenuAction::Command || !forms::isRegistered(form))
                continue;
            // The counter goes up for each screen that can be opened, taken or not, so all shares
            // number the screens alike. With four shares, share 1 takes screens 1, 5, 9 and so on,
            // and together the shares cover each screen once.
            if (screens++ % kShares != c.share)
                continue;
            QWidget* screen = w.gui([key]() -> QWidget* {
                auto* pane = qobject_cast<frmMenuLogo*>(menuPaneWidget());
                pane->MenuOptionCall(key, key);
                return framework::activeForm();
            });
            w.settle();
            // A non-fatal failure, so the remaining screens of the share are still tried.
            if (!screen || screen->objectName() != form) {
                ADD_FAILURE() << key.toStdString() << " did not open " << form.toStdString();
                continue;
            }
            const bool inArea = w.gui([screen] {
                auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
                return sub && sub->mdiArea();
            });
            EXPECT_TRUE(inArea) << form.toStdString() << " stands outside the MDI area";
            // The records belong to DEMO. For another client the screen gets nothing typed and is
            // loaded by Get alone.
            if (QLatin1String(c.client) == QLatin1String("DEMO"))
                for (const walks::DemoRecord& record : walks::kDemoRecords)
                    if (key == QLatin1String(record.key))
                        w.gui([screen, record] {
                            controls::setText(controls::findControl(screen, QString::fromLatin1(record.control)),
                                              QString::fromLatin1(record.value));
                        });
            // Called by name because the forms share no such method here. On a screen without
            // cmdGet, invokeMethod returns false and the walk goes on.
            w.gui([screen] { QMetaObject::invokeMethod(screen, "cmdGet"); });
            w.settle();
            // For "main list grdSO (client box "ACME")", section 2 counted from 0 is grdSO, the
            // name that reviewed compares.
            for (const QString& empty : w.gui([screen] { return emptyOn(screen); }))
                if (!reviewed(key, form, empty.section(u' ', 2, 2), QString::fromLatin1(c.client)))
                    findings << QStringLiteral("%1 %2 %3").arg(key, form, empty);
            // Closed before the next menu key, so that screens don't pile up in the MDI area.
            w.gui([screen] {
                if (framework::Form* f = framework::asForm(screen))
                    f->Unload();
            });
            w.settle();
            testsupport::scriptedUi().clear();
        }
        w.gui([] { platform::setUi(nullptr); });
    });
    for (const QString& finding : findings)
        std::cout << c.client << ": " << finding.toStdString() << '\n';
    // Checked once after the walk, so one run lists every finding of the share instead of stopping
    // at the first.
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " screens or drop-downs empty on the demo for " << c.client;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    // Two clients by four shares make eight cases. The client is kept as a pointer, which is sound
    // because string literals last as long as the program.
    for (const char* client : {"DEMO", "ACME"})
        for (int share = 0; share < kShares; ++share)
            all.push_back({client, share});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoFillsScreens, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Gives names such as DEMO_0 and ACME_3. GoogleTest needs them unique
                             // and made of letters, digits and underscores, so a client code with
                             // a hyphen could not be used here as it is.
                             return std::string(info.param.client) + "_" + std::to_string(info.param.share);
                         });

} // namespace
