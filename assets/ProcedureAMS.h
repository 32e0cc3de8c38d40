#pragma once
// What the asset-maintenance screens share: the asset tree (one company's assets by
// asset group and type) with its image list and hidden lists, the asset's picture, and
// the company box above the tree. Nothing here keeps state: the tree, its lists and the
// picture belong to the calling screen, whose controls carry the names used here
// (cboCompany, tvwAssets, imgIcon, lstAssetNode, lstAssetGroup, lstAssetType).

#include <QString>

#include <memory>

class QPixmap;
namespace platform {
class Recordset;
}
class QWidget;

#include <initializer_list>
#include <utility>

namespace controls {
class ComboBox;
class ListBox;
class TabStrip;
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

// The asset tree's width (twips): an asset's ID and name three levels down, as
// "FLT-002 - Counterbalance forklift 2.5 tonne", show whole.
inline constexpr double kTreeWidth = 5100;

// Declares a screen's asset tree at the given place (twips): tvwAssets with the image
// list imgIcon (pictures 1 to 19) and the hidden lists behind it.
void declareAssetTree(QWidget* form, double left, double top, double width, double height);

// Loads the tree of the company in the screen's cboCompany.
void loadCompanyTree(QWidget* form);

// The company box's drop-down: the company look-up; the box then leaves the tab order.
void chooseCompany(controls::ComboBox* company);

// The first activation of a screen with a tree: the company's tree loaded, its present
// width (whole twips, halves to even) kept as its full width and answered, the tree
// closed.
double loadAndCloseTree(QWidget* form);

// The tree opened to its full width when it is 30 twips wide or less, closed otherwise.
void toggleTree(controls::TreeView* tree, double fullWidth);

// A status tab strip as wide as its list frame `width`, each tab that width divided by
// the number of tabs less 60 twips.
void fitStatusTabs(controls::TabStrip* tabs, double width);

// Reads asset `assetId` of `company` ("asset_data_get") into the form's cboAssetID and
// the boxes of `panel` (box name, column), each as text; then the picture by the serial
// number in txtSerialNo into imgPhoto, a 100 ms pause and the tree closed. An asset the
// server does not know changes nothing (false).
bool showAssetData(QWidget* form, const QString& company, const QString& assetId,
                   std::initializer_list<std::pair<const char*, const char*>> panel, double treeWidth);

// The answer of `call` on its first row; nullptr without a row or an answer.
std::unique_ptr<platform::Recordset> firstRow(const QString& call);

// The pictures of the task and parts page tabs (1 a list of lines, 2 a cog).
QPixmap taskPartsPicture(int index);

} // namespace ams
