#include "assets/ProcedureAMS.h"

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/ImageList.h"
#include "controls/ListBox.h"
#include "controls/PictureBox.h"
#include "controls/TreeView.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/MenuTree.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"

#include <QPixmap>

namespace {

// The tree's image list: at least the 19 pictures the tree's nodes name.
constexpr int kTreePictures = 19;

} // namespace

void Load_Asset_Tree(const QString& key, controls::TreeView* tree, controls::ListBox* nodeList,
                     controls::ListBox* groupList, controls::ListBox* typeList)
{
    if (vb::Trim(key).isEmpty())
        return;
    Build_Menu_Tree_AMS(framework::callText(QStringLiteral("asset_list_get "),
                                            {QStringLiteral("ASSET_TREE"), key, QString()}),
                        tree, nodeList, groupList, typeList);
}

QString Load_Asset_Picture(QWidget* image, const QString& key)
{
    auto* picture = qobject_cast<controls::Image*>(image);
    if (picture)
        picture->setPicture(QPixmap());
    if (vb::Trim(key).isEmpty())
        return QString();
    bool plain = false;
    const QString path = ams::assetPicturePath(key, &plain);
    // A file that exists but holds no picture leaves the picture empty, and the screen
    // goes on with the asset's data.
    QPixmap loaded;
    if (plain && platform::fileExists(path) && loaded.load(platform::localPath(path)) && picture)
        picture->setPicture(loaded);
    return path;
}

namespace ams {

QString assetIdOfNode(const QString& nodeKey)
{
    return nodeKey.mid(3);
}

QString assetPicturePath(const QString& serial, bool* plain)
{
    const QString name = serial + QStringLiteral(".JPG");
    const QString clean = platform::safeFileName(name);
    if (plain)
        *plain = clean == name;
    const QString folder = platform::joinPath(g_oLogin->ImagePath(), QStringLiteral("Assets"));
    return platform::joinPath(folder, clean);
}

void declareAssetTree(QWidget* form, double left, double top, double width, double height)
{
    using namespace controls;
    declareControls(form, {
        // The lists lie hidden behind the tree, as its look-up lists.
        {Kind::ListBox, "lstAssetNode", "", left, top, width, height, QString(), -1, Hidden},
        {Kind::ListBox, "lstAssetGroup", "", left, top, width, height, QString(), -1, Hidden},
        {Kind::ListBox, "lstAssetType", "", left, top, width, height, QString(), -1, Hidden},
        {Kind::TreeView, "tvwAssets", "", left, top, width, height},
        {Kind::ImageList, "imgIcon", "", 0, 0, 480, 480},
    });
    auto* images = ctl<ImageList>(form, QStringLiteral("imgIcon"));
    for (int i = 1; i <= kTreePictures; ++i)
        images->Add(framework::menuTreePicture(i));
    auto* tree = ctl<TreeView>(form, QStringLiteral("tvwAssets"));
    tree->setImageList(images);
    tree->setHeaderHidden(true);
}

void loadCompanyTree(QWidget* form)
{
    using controls::ctl;
    Load_Asset_Tree(controls::text(controls::findControl(form, QStringLiteral("cboCompany"))),
                    ctl<controls::TreeView>(form, QStringLiteral("tvwAssets")),
                    ctl<controls::ListBox>(form, QStringLiteral("lstAssetNode")),
                    ctl<controls::ListBox>(form, QStringLiteral("lstAssetGroup")),
                    ctl<controls::ListBox>(form, QStringLiteral("lstAssetType")));
}

void chooseCompany(controls::ComboBox* company)
{
    framework::lookup::closeListAfterLookUp(company);
    QString code = company->Text();
    Company_Help(company, code, nullptr);
    company->setFocusPolicy(Qt::ClickFocus);
}

} // namespace ams
