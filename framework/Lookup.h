#pragma once
// The look-up request: every pick list of the program (clients, items, locations,
// parameter codes, orders ...) runs through Popup_Help, which hands a request to a new
// instance of the look-up window, shows it modally and gives the caller the chosen row.
//
// The window itself lives in the look-ups subsystem. It derives from its screen base
// and from framework::PopupHelpWindow below, and registers itself in the form registry
// under the name "frmPopupHelp"; Popup_Help only ever reaches it through this
// interface.

#include <QString>
#include <QStringList>

namespace controls { class FlexGrid; }

namespace framework {

inline constexpr const char* kPopupHelpFormName = "frmPopupHelp";

// Sizes of the request and of the result list as every caller builds them.
inline constexpr int kSearchOptionCount = 21;   // elements 0 to 20; the window reads 0 to 15
inline constexpr int kLookupResultCount = 31;   // elements 0 to 30

// What the look-up window offers its opener. The opener sets the three request members,
// shows the window modally, reads the answer members and the grid once the window has
// hidden itself, then deletes it.
class PopupHelpWindow {
public:
    virtual ~PopupHelpWindow() = default;

    // In: element 0 the look-up kind ("CLIENT", "ITEM", "PARAMETER" ...), elements 1 to
    // 15 the search values the kind's query takes.
    QStringList SearchOption;
    QString SearchOrderNo;   // a copy of search value 2
    QString SearchStatus;    // a copy of search value 3

    // Out. ReturnStatus is "" as loaded, "SELECT" after a choice, "CANCEL" otherwise.
    QString ReturnStatus;
    QString ReturnClientCode; // search value 1 echoed back on a choice
    QString ReturnOrderNo;    // column 0 of the chosen row (column 1 under the country rule)
    QString ReturnCustCode;   // column 1 of the chosen row (column 0 under the country rule)

    // The window's list; after it has hidden itself the opener reads Cols, Row (the
    // chosen row; row 0 is the title row) and TextArray.
    virtual controls::FlexGrid* Grid() const = 0;
};

// A new search list of kSearchOptionCount empty texts with `kind` in element 0.
QStringList newSearchList(const QString& kind = QString());
// A new result list of kLookupResultCount empty texts.
QStringList newResultList();
// The search pattern of a typed text: the text followed by "%", unless it already
// holds a "%" somewhere.
QString searchPattern(const QString& typed);

} // namespace framework

// Runs one look-up. On a choice (any answer but "CANCEL"): `clientCode` gets search
// value 1 as echoed by the window, `secondColumn` column 1 of the chosen row,
// `firstColumn` column 0, and `result` every cell of the chosen row (element i = column
// i; the list grows when the grid has more columns than it holds). On Cancel all four
// keep the caller's values. Answers whether a row was chosen. Without a look-up window
// in the program it says so and answers false.
bool Popup_Help(const QStringList& searchList, QStringList& result, QString& clientCode,
                QString& secondColumn, QString& firstColumn);
