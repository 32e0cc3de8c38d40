#pragma once
// Finding, selecting, removing and showing the items of a screen's combo boxes and list
// boxes by their text. Comparisons are exact and case-sensitive; where a routine trims,
// it removes blanks (spaces) only.
//
// The list routines take either kind of list control (controls::ComboBox or
// controls::ListBox) as a QWidget; anything else is left alone and reads as an empty
// list.

#include <QString>

class QWidget;
namespace controls { class ComboBox; }

// Selects the first item whose trimmed text equals the trimmed `text`; true when one
// does. Without a match no item is left selected.
bool Find_In_List(const QString& text, QWidget* list);
// The position of the first item whose trimmed text equals the trimmed `text`, -1 when
// none does; selects it only when `select` is set. Never clears the selection.
int Find_List_Index(const QString& text, QWidget* list, bool select);
// Removes the first item equal to `text` (as Find_In_List finds it); without one the
// list is left with no item selected.
void List_Remove_Text(const QString& text, QWidget* list);
// Ticks the first item whose trimmed text equals `text` exactly as passed.
void List_Select_Text(QWidget* list, const QString& text);
// Clears the tick of every item.
void List_Unselect_All(QWidget* list);
// Shows one value in a combo box: an editable combo takes it as its text, a drop-down
// list as its only item, selected; an empty value leaves the box empty.
void Combo_Show_Value(controls::ComboBox* combo, const QString& text);
// Accepts an empty unit or one of the box's own units (selecting it); anything else is
// refused with a message, the field emptied and the focus put back.
bool Validate_UOM_Combo(controls::ComboBox* combo);

namespace framework::lists {

// The list members the shared routines use, for a combo box or a list box alike.
bool isList(const QWidget* list);
int count(const QWidget* list);
QString item(const QWidget* list, int index);
int listIndex(const QWidget* list);
void setListIndex(QWidget* list, int index);
// The text of the selected item ("" when none is selected).
QString selectedText(const QWidget* list);
// Empties the list (and a combo box's edit text).
void clear(QWidget* list);
// Adds at `index`, or at the end for -1.
void addItem(QWidget* list, const QString& text, int index = -1);
void removeItem(QWidget* list, int index);
// The tick of a multi-selection list box (false for anything else).
bool selected(const QWidget* list, int index);
void setSelected(QWidget* list, int index, bool on);

} // namespace framework::lists
