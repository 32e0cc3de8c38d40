#pragma once
// How a pick list chooses its row: the row its Select (or Enter) takes is the row it shows
// highlighted. The grid highlights the whole current row wherever a click or the arrow
// keys put it; the row chosen is marked in bold, whether reached by a click or by the
// keys, so that no other row stays marked; a press that slips to another row before its
// release chooses the row released on; and a list opens on its first row.
//
// The window keeps its own answer; it calls mark() from its grid's click and
// markIfMoved() before it answers, and learns of each mark through onMarked (to name the
// row in a box, to allow or refuse Select).

#include <QObject>

#include <functional>

namespace controls {
class FlexGrid;
} // namespace controls

namespace lookups {

class RowPick : public QObject {
public:
    explicit RowPick(controls::FlexGrid& grid);

    // Called after each mark with the row marked.
    std::function<void(int row)> onMarked;
    // What a row reached with the keys does; marks it unless the window says otherwise
    // (a list of several choices, where the keys only move).
    std::function<void()> onKeyMove;

    // A new list: nothing marked yet.
    void restart();
    // After a fill: the first row current and highlighted (a fill may leave the current
    // cell on its last row, out of sight). Nothing is marked yet.
    void openOnFirstRow();
    // Marks the current row (after a slipping press, the row released on); returns it.
    int mark();
    // Before an answer: marks the current row if the keys moved it off the marked one.
    void markIfMoved();
    // Whether the current row is the one marked.
    bool currentMarked() const;
    // Runs `moves` as the window's own moves of the current cell, no row the user reached.
    void quietly(const std::function<void()>& moves);

private:
    void rowColChange();

    controls::FlexGrid& grid_;
    long marked_ = 0;
    bool ownMove_ = false;
};

} // namespace lookups
