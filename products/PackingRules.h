#pragma once
// The rules a packing hierarchy must keep, apart from the screen that shows it: how a
// new level is checked against the level that holds it while it is entered, and how the
// whole hierarchy is checked before it is saved. The two checks use different
// tolerances: entry allows no weight above the holding level's weight per unit, the save
// a tenth more; entry divides the holding level's volume by the nesting factor, the
// save divides the top level's volume by it and multiplies every lower level's.

#include <QList>
#include <QString>

namespace products {

// A text read as a number the way the screens read their boxes and cells (To_Double:
// blank or no number reads 0), without changing the text.
double toDouble(const QString& text);
// The plain text of a number: "0" for 0, "1.5", "12".
QString numberText(double value);

// One packing level, as a row of the unit grid holds it.
struct PackLevel {
    QString packing;    // column 0
    double qty = 0;     // column 1: units of `unit` in one packing
    QString unit;       // column 2: the unit held
    double height = 0;  // columns 3 to 5, millimetres
    double width = 0;
    double depth = 0;
    double volume = 0;  // column 6, cubic metres
    double weight = 0;  // column 7, kilograms
};

// The entry check of a new level against the level holding it (nullptr when none
// does: every figure of the holder then reads 0). `failures` lists the failed checks
// ("Height", "Width", "Depth", "Volume: derived = ...", "WeightL: derived = ...");
// `notSequential` is set when the holder's quantity is 0, and the volume and weight
// are then not compared. A nesting factor of 0 or less is an item of the list instead
// of a divisor.
struct EntryCheck {
    QString failures;
    bool notSequential = false;
};
EntryCheck checkEntry(const PackLevel& entry, const PackLevel* holder, double nesting);

// The row (0-based) whose unit is not the packing of the row below it (both trimmed,
// letter case counting); -1 when the chain holds.
int brokenChainAt(const QList<PackLevel>& levels);

// The save's fit check, level by level from the second: the first level that does not
// fit the one above (its index, 0-based) and what fails ("height", "width", "depth",
// "volume", "weight"); -1 when every level fits. A holder whose quantity is 0 is an
// item of the list instead of a divisor.
struct Misfit {
    int level = -1;
    QString failures;
};
Misfit firstMisfit(const QList<PackLevel>& levels, double nesting);

} // namespace products
