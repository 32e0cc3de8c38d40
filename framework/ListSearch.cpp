/*
 * Gives combo boxes and list boxes one shared set of list operations, and builds the search,
 * removal and validation of entries by text on top of them. Each wrapper casts the widget to one
 * kind and then the other, and forwards the call to the control that fits. The text routines walk
 * the items through these wrappers and keep no state of their own. The control's current selection
 * is what passes a match from Find_In_List to List_Remove_Text.
 */
#include "framework/ListSearch.h"

#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

namespace framework::lists {

namespace {
// qobject_cast gives null for a null pointer as well as for another class, so the wrappers below
// treat a null list like an empty one.
controls::ComboBox* combo(QWidget* w) { return qobject_cast<controls::ComboBox*>(w); }
const controls::ComboBox* combo(const QWidget* w) { return qobject_cast<const controls::ComboBox*>(w); }
controls::ListBox* listBox(QWidget* w) { return qobject_cast<controls::ListBox*>(w); }
const controls::ListBox* listBox(const QWidget* w) { return qobject_cast<const controls::ListBox*>(w); }
} // namespace

bool isList(const QWidget* list)
{
    return combo(list) || listBox(list);
}

int count(const QWidget* list)
{
    if (auto* c = combo(list))
        return c->ListCount();
    if (auto* l = listBox(list))
        return l->ListCount();
    return 0;
}

QString item(const QWidget* list, int index)
{
    if (auto* c = combo(list))
        return c->List(index);
    if (auto* l = listBox(list))
        return l->List(index);
    return QString();
}

int listIndex(const QWidget* list)
{
    if (auto* c = combo(list))
        return c->ListIndex();
    if (auto* l = listBox(list))
        return l->ListIndex();
    return -1;
}

void setListIndex(QWidget* list, int index)
{
    if (auto* c = combo(list)) {
        c->setListIndex(index);
    } else if (auto* l = listBox(list)) {
        l->setListIndex(index);
    }
}

QString selectedText(const QWidget* list)
{
    const int index = listIndex(list);
    // With nothing selected the index is -1, which must not reach item().
    return index >= 0 ? item(list, index) : QString();
}

void clear(QWidget* list)
{
    if (auto* c = combo(list))
        c->Clear();
    else if (auto* l = listBox(list))
        l->Clear();
}

void addItem(QWidget* list, const QString& text, int index)
{
    if (auto* c = combo(list))
        c->AddItem(text, index);
    else if (auto* l = listBox(list))
        l->AddItem(text, index);
}

void removeItem(QWidget* list, int index)
{
    if (auto* c = combo(list))
        c->RemoveItem(index);
    else if (auto* l = listBox(list))
        l->RemoveItem(index);
}

bool selected(const QWidget* list, int index)
{
    auto* l = listBox(list);
    // A combo box has no ticks here, so it reads as false even for its current item.
    return l && l->Selected(index);
}

void setSelected(QWidget* list, int index, bool on)
{
    if (auto* l = listBox(list))
        l->setSelected(index, on);
}

} // namespace framework::lists

namespace lists = framework::lists;

bool Find_In_List(const QString& text, QWidget* list)
{
    const QString wanted = vb::Trim(text);
    // Dropped before the search, so a failed search cannot leave an earlier choice standing.
    lists::setListIndex(list, -1);
    const int n = lists::count(list);
    // An empty text counts as not found even when the list holds a blank item.
    if (n < 1 || wanted.isEmpty()) {
        lists::setListIndex(list, -1);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        // Both sides are trimmed: " KG" against "EA", "KG ", "KG" selects index 1, and the later
        // duplicate is never reached.
        if (vb::Trim(lists::item(list, i)) == wanted) {
            lists::setListIndex(list, i);
            return true;
        }
    }
    return false;
}

int Find_List_Index(const QString& text, QWidget* list, bool select)
{
    const QString wanted = vb::Trim(text);
    const int n = lists::count(list);
    if (n <= 0 || wanted.isEmpty())
        return -1;
    for (int i = 0; i < n; ++i) {
        if (vb::Trim(lists::item(list, i)) == wanted) {
            if (select)
                lists::setListIndex(list, i);
            return i;
        }
    }
    return -1;
}

void List_Remove_Text(const QString& text, QWidget* list)
{
    if (Find_In_List(text, list)) {
        // The search has just selected the match, so the current index is its position. Of two
        // equal items only the first goes.
        lists::removeItem(list, lists::listIndex(list));
        vb::DoEvents();
    }
}

void List_Select_Text(QWidget* list, const QString& text)
{
    const int n = lists::count(list);
    for (int i = 0; i < n; ++i) {
        // Only the item is trimmed, so a passed "KG " matches nothing, while an empty text does
        // match a blank item.
        if (vb::Trim(lists::item(list, i)) == text) {
            lists::setSelected(list, i, true);
            break;
        }
    }
    vb::DoEvents();
}

void List_Unselect_All(QWidget* list)
{
    const int n = lists::count(list);
    for (int i = 0; i < n; ++i)
        lists::setSelected(list, i, false);
}

void Combo_Show_Value(controls::ComboBox* combo, const QString& text)
{
    if (!combo)
        return;
    // Cleared before the empty test, so that an empty value also wipes what was shown.
    combo->Clear();
    if (text.isEmpty())
        return;
    switch (combo->Style()) {
    case 0:
        combo->setText(text);
        break;
    case 2:
        // The item has to exist before index 0 can be selected.
        combo->AddItem(text);
        combo->setListIndex(0);
        break;
    default:
        // A simple combo shows nothing here.
        break;
    }
}

bool Validate_UOM_Combo(controls::ComboBox* combo)
{
    if (!combo)
        return true;
    // Read before the search, which resets the selection.
    const QString entry = vb::Trim(combo->Text());
    const bool found = Find_In_List(entry, combo);
    // An empty entry also comes back as not found, so it is let through here explicitly.
    if (!entry.isEmpty() && !found) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid Unit of Measure."),
                              platform::vbCritical | platform::vbOKOnly, g_sAppTitle);
        Set_Focus(combo);
        return false;
    }
    return true;
}
