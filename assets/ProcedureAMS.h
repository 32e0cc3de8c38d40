#pragma once
// What the asset-maintenance screens share: the asset tree (one company's assets by
// asset group and type) with its image list and hidden lists, the asset's picture, and
// the company box above the tree. Nothing here keeps state: the tree, its lists and the
// picture belong to the calling screen, whose controls carry the names used here
// (cboCompany, tvwAssets, imgIcon, lstAssetNode, lstAssetGroup, lstAssetType).

#include <QString>

class QWidget;

namespace controls {
class ComboBox;
class ListBox;
class TreeView;
} // namespace controls

// Fills the tree and its three lists with the assets of company `key` ("asset_list_get"
// "ASSET_TREE", the company, NULL). A blank company sends nothing and leaves them as
// they are.
void Load_Asset_Tree(const QString& key, controls::TreeView* tree, controls::ListBox* nodeList,
                     controls::ListBox* groupList, controls::ListBox* typeList);

// Shows the picture of the asset with serial number `key` in `image` (emptied first):
// the file named by the serial number and ".JPG" in the image folder's "Assets" folder.
// Answers that file's path ("" for a blank serial, which looks for no file).
QString Load_Asset_Picture(QWidget* image, const QString& key);

namespace ams {

// The asset ID a tree node's key names: the key from its fourth character on.
QString assetIdOfNode(const QString& nodeKey);

// The picture file of serial number `serial`. The serial is one file name in the
// "Assets" folder: a serial that is not a plain file name (a path, a name with
// characters file names cannot hold) gives a cleaned name and `plain` false, and finds
// no picture.
QString assetPicturePath(const QString& serial, bool* plain = nullptr);

// Declares a screen's asset tree at the given place (twips): tvwAssets with the image
// list imgIcon (pictures 1 to 19) and the hidden lists behind it.
void declareAssetTree(QWidget* form, double left, double top, double width, double height);

// Loads the tree of the company in the screen's cboCompany.
void loadCompanyTree(QWidget* form);

// The company box's drop-down: the company look-up; the box then leaves the tab order.
void chooseCompany(controls::ComboBox* company);

} // namespace ams
