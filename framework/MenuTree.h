#pragma once
// The menu tree of the menu pane: group, type and option nodes of one top-level menu,
// as the server grants them to the signed-on user, with the pane's look-up lists; and
// the favourites record of a chosen option.
//
// Tree nodes: a group node keyed and captioned with `tree_group` (image 1, bold,
// expanded); under it a type node keyed `tree_group` + `tree_type` (its row's image,
// bold, expanded unless configuration MENU2NDLVLEXPAND is "Y"); under that the options,
// keyed `key_id` (image 19). The type list holds each type key once, the node list the
// type key followed by the type's first option name.

#include <QPixmap>
#include <QString>
#include <functional>

namespace controls {
class TreeView;
class ListBox;
} // namespace controls

// Fills the tree with the options of the top-level menu `group` ("mnuAdmin" ...) that
// the signed-on user may open.
void Load_Menu_Tree(const QString& group, controls::TreeView* tree, controls::ListBox* nodeList,
                    controls::ListBox* groupList, controls::ListBox* typeList);

// Clears the tree, the node list and the type list and fills them from the rows that
// `text` answers (`tree_group`, `tree_type`, `Name`, `key_id`, `vb_image_index`). The
// group list is left alone. A failing step is passed over.
void Build_Menu_Tree(const QString& text, controls::TreeView* tree, controls::ListBox* nodeList,
                     controls::ListBox* groupList, controls::ListBox* typeList);

// The same for the asset trees, which also keep the group list: `tree_group` once per
// new type node.
void Build_Menu_Tree_AMS(const QString& text, controls::TreeView* tree, controls::ListBox* nodeList,
                         controls::ListBox* groupList, controls::ListBox* typeList);

// Records the menu key as a favourite of the signed-on user.
void Update_User_Favorites(const QString& menuKey);

namespace framework {

// The device name of the program's current printer (the system's default printer at
// start), empty when there is none: the report groups of the menu are left out without
// one. The source can be replaced (the printer layer, tests); an empty function
// restores the system's default printer.
QString menuPrinterName();
void setMenuPrinterSource(std::function<QString()> source);

// Image numbers of the menu pane's image list.
inline constexpr int kMenuGroupImage = 1;
inline constexpr int kMenuOptionImage = 19;
// The status line's note when the tree leaves out the reports group for want of a
// printer.
inline constexpr const char* kNoPrinterNote = "No printer on this workstation: the reports are not offered.";

// Picture `index` of the image lists of the menu and asset trees: 1 a group (a
// folder), 19 an option or asset (a page), any other number a coloured tile of its own
// for the types. Drawn, so the trees have them without picture files.
QPixmap menuTreePicture(int index);

} // namespace framework
