/*
 * Gives the asset screens their shared tree, picture and company-box handling as free functions
 * that find controls by name on the form passed in. declareAssetTree has to run first, because
 * loadCompanyTree, loadAndCloseTree and showAssetData look up the controls it creates.
 * loadAndCloseTree returns the tree's full width, which the caller must keep and hand back to
 * toggleTree and showAssetData. Server reads are sent as call text, and firstRow reduces their
 * answer to a recordset with a row or a null pointer.
 */
#include "assets/ProcedureAMS.h"

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/ImageList.h"
#include "controls/ListBox.h"
#include "controls/TabStrip.h"
#include "controls/PictureBox.h"
#include "controls/TreeView.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/MenuTree.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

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
    // For a widget of another type the cast gives null: nothing is drawn then, but the path is
    // still worked out and returned.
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
    // The plain test comes first because a cleaned name could be the file of another asset. With
    // it false, the && chain never touches the disk.
    if (plain && platform::fileExists(path) && loaded.load(platform::localPath(path)) && picture)
        picture->setPicture(loaded);
    return path;
}

namespace ams {

QString assetIdOfNode(const QString& nodeKey)
{
    // Drops three leading characters: "xxxFLT-002" gives "FLT-002". A key of three characters or
    // fewer gives an empty ID.
    return nodeKey.mid(3);
}

QString assetPicturePath(const QString& serial, bool* plain)
{
    // The extension is added before the cleaning, so the comparison below covers the whole file
    // name; a single changed character makes plain false.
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
    // Adding in ascending order keeps a picture's place in the list equal to its menuTreePicture
    // number, by which the nodes name it.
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
    // Nothing reads code after this call, so the chosen company has to come back through the box
    // itself.
    Company_Help(company, code, nullptr);
    company->setFocusPolicy(Qt::ClickFocus);
}

double loadAndCloseTree(QWidget* form)
{
    loadCompanyTree(form);
    auto* tree = controls::ctl<controls::TreeView>(form, QStringLiteral("tvwAssets"));
    // Measured before the slide, because afterwards the tree has its closed width and toggleTree
    // could no longer open it fully.
    const double width = std::nearbyint(tree->Width());
    Slide_Panel(tree, QStringLiteral("CLOSE"), width);
    return width;
}

void toggleTree(controls::TreeView* tree, double fullWidth)
{
    // The tree counts as shown when it is wider than this (twips).
    constexpr double kTreeOpenWidth = 30;
    Slide_Panel(tree, tree->Width() > kTreeOpenWidth ? QStringLiteral("CLOSE") : QStringLiteral("OPEN"), fullWidth);
}

void fitStatusTabs(controls::TabStrip* tabs, double width)
{
    // Twips left between the status tabs.
    constexpr double kStatusTabGap = 60;
    tabs->setWidth(width);
    tabs->setTabWidthStyle(2);
    // The tabs must be added before this call, since the width is divided by their count. A strip
    // of 3600 twips with three tabs gives 3600 / 3 - 60 = 1140 for each.
    tabs->setTabFixedWidth(std::nearbyint(tabs->Width() / tabs->Tabs().Count() - kStatusTabGap));
}

std::unique_ptr<platform::Recordset> firstRow(const QString& call)
{
    auto rs = ExecuteSQL(call);
    // Null stands for a failed call and for an empty answer alike, so callers cannot tell the two
    // apart.
    if (!rs || rs->Eof())
        return nullptr;
    return rs;
}

bool showAssetData(QWidget* form, const QString& company, const QString& assetId,
                   std::initializer_list<std::pair<const char*, const char*>> panel, double treeWidth)
{
    // The read comes before any control is touched, which is what leaves the screen unchanged when
    // the answer is false.
    auto rs = firstRow(framework::callText(QStringLiteral("asset_data_get "), {company, assetId}));
    if (!rs)
        return false;
    Combo_Show_Value(controls::ctl<controls::ComboBox>(form, QStringLiteral("cboAssetID")), rs->Text(QStringLiteral("asset_id")));
    // The picture is found through txtSerialNo after this loop, so a panel without that box would
    // show the picture for whatever serial the box already held.
    for (const auto& [box, column] : panel)
        controls::setText(controls::findControl(form, QString::fromLatin1(box)),
                          vb::CStr(rs->Fields(QString::fromLatin1(column))));
    // Closed before events are processed below, so that a handler running then does not meet a
    // recordset still open here.
    rs->Close();
    Load_Asset_Picture(controls::findControl(form, QStringLiteral("imgPhoto")),
                       controls::text(controls::findControl(form, QStringLiteral("txtSerialNo"))));
    // Lets the filled boxes and the picture be painted before the pause holds up the thread; the
    // tree slides away only after that.
    vb::DoEvents();
    platform::pause(100);
    Slide_Panel(controls::ctl<controls::TreeView>(form, QStringLiteral("tvwAssets")), QStringLiteral("CLOSE"),
                treeWidth);
    return true;
}

// The pictures of the task and parts tabs: a list of lines, and a cog.
QPixmap taskPartsPicture(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 70, 120), 2));
    // Any index other than 1 gives the cog: a filled circle of radius 5 with a white one of radius
    // 2 as its hole.
    if (index == 1) {
        for (int y : {4, 8, 12})
            painter.drawLine(2, y, 14, y);
    } else {
        painter.setBrush(QColor(150, 160, 175));
        painter.drawEllipse(QPointF(8, 8), 5, 5);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(8, 8), 2, 2);
    }
    return pixmap;
}

} // namespace ams
