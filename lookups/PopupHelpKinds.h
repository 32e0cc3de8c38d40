#pragma once
// The kinds of the look-up window frmPopupHelp: for each kind, the grid layout it is
// shown with, the stored-procedure call its list filler sends and the result columns
// that become the grid's columns. The window lays the grid out and hands the rest to
// fillHelpList(); a kind this table does not name goes to the generic list
// ("frmPopupHelp_grid_get" with the kind and the fifteen search values).
//
// Kinds are compared exactly, letter case included: "client" is not "CLIENT".

#include <QString>
#include <QStringList>

class QWidget;
namespace controls { class FlexGrid; }

namespace lookups {

// What one opening of the window asks for: the look-up request as the opener filled it
// (element 0 the kind, elements 1 to 15 the search values) and the two copies the
// driver sets beside it.
struct HelpRequest {
    QStringList option;  // SearchOption
    QString orderNo;     // SearchOrderNo (search value 2)
    QString status;      // SearchStatus (search value 3)

    QString kind() const { return option.value(0); }
    // Search value i; the empty text for an element the opener did not fill.
    QString value(int i) const { return option.value(i); }
};

// How the window lays out its grid before a kind's filler runs.
struct HelpLayout {
    QString key;              // the grid layout key read by Load_Grid_Title
    bool titleRule = false;   // the first column's title becomes search value 1
    bool parameterRule = false; // the third column is shown to the support user only
};

// The layout of a kind.
HelpLayout helpLayoutOf(const QString& kind);

// The name of the list filler that serves a kind ("List_Client_Help" ...,
// "List_Generic_Help" for every kind without a filler of its own).
QString helpFillerOf(const QString& kind);

// True for the kinds that have a filler of their own (everything but the generic list).
bool isOwnHelpKind(const QString& kind);

// Every kind with a filler of its own, in the order of the two families.
QStringList ownHelpKinds();

// The call text a kind's filler sends for the request: the procedure, a blank, then the
// arguments as text literals joined by ", ". Empty when the kind sends nothing (the
// time-of-day list, and a pallet query that names neither "HISTORY" nor "STATUS").
QString helpCallText(const HelpRequest& request);

// Runs the kind's filler into `grid`, whose layout the window has applied: reads the
// rows and appends them (or hands the call to Load_Grid). `popup` is the look-up
// window; the fillers that apply a layout of their own size it again.
void fillHelpList(const HelpRequest& request, controls::FlexGrid& grid, QWidget* popup);

// The times of day of the "TIME_INTERVAL" list for an interval in minutes: every hour
// with the minutes 0, step, 2 x step ... while they do not exceed 60 less the step. An
// interval of 0 becomes 15; one above 60 or below 0 gives no time at all.
QStringList timesOfDay(long intervalMinutes);

// The interval configured under "MINUTE_INTERVAL": its value as a number, rounded
// half to even (0 when blank or no number).
long configuredMinuteInterval();

} // namespace lookups
