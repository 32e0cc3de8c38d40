#pragma once
// The total cost of a bill of materials, as the product screen sums its grid.

#include <QString>

namespace controls {
class FlexGrid;
}

namespace products {

// The number a text begins with, read with "." as the decimal point whatever the
// workstation writes; 0 when the text does not begin with a number ("12.5 MYR" is 12.5).
double leadingNumber(const QString& text);

// The sum of column 4 (the line's cost) over the grid's data rows; 0 without data rows.
double bomTotal(const controls::FlexGrid& grid);

} // namespace products
