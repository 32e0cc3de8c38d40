#pragma once
// Grid loading: one stored-procedure result into a flex grid whose columns a layout
// (GridLayout.h) has set, and the small routines around it. Row 0 is the header row;
// data rows are 1 to Rows - 1 (Rows below 2 means no data); a cell is also reached by
// its linear index row × Cols + column.

#include <QString>

#include <functional>

namespace controls { class FlexGrid; }

// Cuts `grid` back to its header row and fills it from the result of `callText`:
// result column c goes to grid column c, a null as an empty cell, values beyond the
// grid's last column are dropped (for the support user the load stops there with a
// message). While it loads the grid and the main window are disabled, the hourglass
// shows and status-bar panel 2 counts the rows; all of it is put back afterwards. An
// empty result shows nothing and leaves the header row only.
void Load_Grid(controls::FlexGrid& grid, const QString& callText);

// Stores `text` in the cell at linear `index` when the index lies within the grid and
// the text is not empty. False only when loading must stop: the index lies beyond the
// last cell and the signed-on user is the built-in support user, who is told so.
bool Set_Grid_Cell_Checked(controls::FlexGrid& grid, long index, const QString& text);

// Width 0 for every column without a non-blank data cell (nothing on a grid without
// data rows). The current cell ends on the last cell looked at.
void Hide_Empty_Grid_Columns(controls::FlexGrid& grid);

// Scrolls so that `row` is the top data row shown, when it is a data row above 1.
void Grid_Set_Top_Row(controls::FlexGrid& grid, double row);

// After `grid` was read again: line-entry boxes that showed the row whose `column` holds
// `shownKey` show that row as it is stored now (`show` runs with the row current), or are
// cleared (`clear`) when the grid no longer has it, so that a save never writes back what
// an earlier row held. Boxes that showed no row (`shownKey` blank: a new line being typed)
// are left as they are.
void Reshow_Grid_Line(controls::FlexGrid& grid, int column, const QString& shownKey, const std::function<void()>& show,
                      const std::function<void()>& clear);

// The layout "GRIDPREFIX", then the code prefixes of one kind ("CLIENT", "ENTITY",
// "CUSTOMER", "SUPPLIER" with the client as `code`).
void Load_Prefix_Grid(controls::FlexGrid& grid, const QString& prefixKind, const QString& code);

// The layout "SYSCONFIGPARAMGRP" with `column` widened to the grid's own width, then
// the configuration parameters of `group`.
void Load_Config_Param_Grid(controls::FlexGrid& grid, const QString& group, long column);

// The parameter rows of `group`. An empty `selectionFlag` becomes "DS" (the caller's
// variable too). `spare` is accepted for the callers' sake and changes nothing.
void Load_Parameter_Grid(controls::FlexGrid& grid, const QString& group, bool spare,
                         QString& selectionFlag);
void Load_Parameter_Grid(controls::FlexGrid& grid, const QString& group, bool spare,
                         QString&& selectionFlag);

namespace framework {

// The text of panel 2 while a grid loads.
inline constexpr const char* kLoadingRowText = "Please wait. Loading row... ";

} // namespace framework
