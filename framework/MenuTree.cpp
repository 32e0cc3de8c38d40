#include "framework/MenuTree.h"

#include "controls/ImageList.h"
#include "controls/ListBox.h"
#include "controls/TreeView.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinterInfo>
#include <cmath>

namespace {

std::function<QString()>& printerSource()
{
    static std::function<QString()> source;
    return source;
}

// The tree's design height in twips, at which its font is 8 points.
constexpr double kDesignTreeHeight = 6975.0;
constexpr double kDesignFontSize = 8.0;

// The image number at the start of the text; 0 or no number gives the group image.
int imageNumber(const QString& text)
{
    const double value = vb::Round(vb::Val(text), 0);
    if (!std::isfinite(value) || value == 0 || std::fabs(value) > 1e9)
        return framework::kMenuGroupImage;
    return int(value);
}

// Whether the type list already holds the type key. The whole entry must match, letter
// case included, as the tree's keys do: a type "B" after a type "BC" of the same group is
// a type of its own.
bool typeListed(const controls::ListBox* typeList, const QString& typeKey)
{
    if (!typeList)
        return false;
    for (int i = 0; i < typeList->ListCount(); ++i) {
        if (typeList->List(i) == typeKey)
            return true;
    }
    return false;
}

// The menu key of an option key: what follows its first "~" (the whole key without one).
QString menuKeyOf(const QString& keyId)
{
    const qsizetype tilde = keyId.indexOf(u'~');
    return tilde < 0 ? keyId : keyId.mid(tilde + 1);
}

void buildTree(const QString& text, controls::TreeView* tree, controls::ListBox* nodeList,
               controls::ListBox* groupList, controls::ListBox* typeList, bool keepGroups)
{
    // The tree's font takes the character set of the user's language; Qt picks glyphs by
    // script itself, so the number is kept on the tree for whoever lays out its font.
    if (tree)
        tree->setProperty("FontCharSet", g_nCharSet);

    const bool twoLevels =
        Get_System_Config_Value(QStringLiteral("MENU2NDLVLEXPAND"), QString()).toString() == QLatin1String("Y");
    const bool havePrinter = !framework::menuPrinterName().isEmpty();

    if (tree)
        tree->Nodes().Clear();
    if (nodeList)
        nodeList->Clear();
    if (typeList)
        typeList->Clear();
    if (keepGroups && groupList)
        groupList->Clear();

    if (Get_User_Resize_Setting(QStringLiteral("RESIZE_MENU")) == QLatin1String("Y") && tree) {
        const double points = vb::Round(tree->Height() * kDesignFontSize / kDesignTreeHeight, 0);
        if (points > 0)
            tree->setFontSize(points);
    }

    auto rs = ExecuteSQL(text);
    if (!rs)
        return;
    if (rs->RecordCount() == 0 || !tree) {
        rs->Close();
        return;
    }

    framework::WaitCursor hourglass;
    controls::NodeCollection& nodes = tree->Nodes();
    int leftOut = 0;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString group = rs->Text(QStringLiteral("tree_group"));
        const QString type = rs->Text(QStringLiteral("tree_type"));
        const QString keyId = rs->Text(QStringLiteral("key_id"));
        // Without a printer every option of the reports group is left out.
        if (group == QLatin1String("REPORTS") && !havePrinter) {
            ++leftOut;
            continue;
        }
        const QVariant nameValue = rs->Fields(QStringLiteral("Name"));
        // An option without a name shows its menu key, so that it can still be found.
        const QString name = nameValue.isNull() ? menuKeyOf(keyId) : rs->Text(QStringLiteral("Name"));
        const int image = imageNumber(rs->Text(QStringLiteral("vb_image_index")));
        const QString typeKey = group + type;

        if (!typeListed(typeList, typeKey)) {
            controls::Node* groupNode = group.isEmpty() ? nullptr : nodes.Item(group);
            if (!group.isEmpty() && !groupNode) {
                groupNode = nodes.Add(QString(), controls::tvwLast, group, group, framework::kMenuGroupImage);
                if (groupNode)
                    groupNode->setBold(true);
            }
            if (controls::Node* typeNode = nodes.Add(group, controls::tvwChild, typeKey, type, image)) {
                typeNode->setBold(true);
                if (!twoLevels)
                    typeNode->setExpanded(true);
            }
            if (groupNode)
                groupNode->setExpanded(true);
            if (typeList)
                typeList->AddItem(typeKey);
            if (nodeList)
                nodeList->AddItem(typeKey + name);
            if (keepGroups && groupList)
                groupList->AddItem(group);
        }

        if (!nodes.Item(typeKey))
            continue;
        if (!nodes.Add(typeKey, controls::tvwChild, keyId, name, framework::kMenuOptionImage)) {
            // The key belongs to another node already: the option shows without one.
            nodes.Add(typeKey, controls::tvwChild, QString(), name, framework::kMenuOptionImage);
        }
    }
    rs->Close();
    if (leftOut > 0)
        setMainPanelText(2, QString::fromUtf8(framework::kNoPrinterNote));
}

} // namespace

namespace framework {

QString menuPrinterName()
{
    if (const auto& source = printerSource())
        return source();
    return QPrinterInfo::defaultPrinterName();
}

void setMenuPrinterSource(std::function<QString()> source)
{
    printerSource() = std::move(source);
}

QPixmap menuTreePicture(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (index == kMenuGroupImage) { // a folder
        painter.setPen(QColor(150, 110, 20));
        painter.setBrush(QColor(240, 200, 80));
        painter.drawRect(1, 4, 14, 10);
        painter.drawRect(1, 2, 6, 3);
    } else if (index == kMenuOptionImage) { // a page
        painter.setPen(QColor(80, 80, 80));
        painter.setBrush(Qt::white);
        painter.drawRect(3, 1, 10, 14);
        painter.drawLine(5, 5, 11, 5);
        painter.drawLine(5, 8, 11, 8);
        painter.drawLine(5, 11, 9, 11);
    } else { // a type: a coloured tile of its own
        const QColor colour = QColor::fromHsv((index * 47) % 360, 150, 210);
        painter.setPen(colour.darker(150));
        painter.setBrush(colour);
        painter.drawRoundedRect(2, 2, 12, 12, 3, 3);
    }
    return pixmap;
}

} // namespace framework

void Load_Menu_Tree(const QString& group, controls::TreeView* tree, controls::ListBox* nodeList,
                    controls::ListBox* groupList, controls::ListBox* typeList)
{
    const QString c = QStringLiteral("C");
    const QString text = QStringLiteral("menu_tree_user_get ") + Sql_Value(g_oLogin->User_ID(), c)
        + QStringLiteral(", ") + Sql_Value(QString(), c) + QStringLiteral(", ") + Sql_Value(group, c);
    Build_Menu_Tree(text, tree, nodeList, groupList, typeList);
}

void Build_Menu_Tree(const QString& text, controls::TreeView* tree, controls::ListBox* nodeList,
                     controls::ListBox* groupList, controls::ListBox* typeList)
{
    buildTree(text, tree, nodeList, groupList, typeList, false);
}

void Build_Menu_Tree_AMS(const QString& text, controls::TreeView* tree, controls::ListBox* nodeList,
                         controls::ListBox* groupList, controls::ListBox* typeList)
{
    buildTree(text, tree, nodeList, groupList, typeList, true);
}

void Update_User_Favorites(const QString& menuKey)
{
    vb::DoEvents();
    // After a log-out (the menu key "mnuLogout" itself) nobody is signed on: the server
    // would record nothing, and answers no call without a session.
    if (g_oLogin->User_ID().trimmed().isEmpty())
        return;
    const QString c = QStringLiteral("C");
    Execute_Command(QStringLiteral("user_login_favorites_update ") + Sql_Value(g_oLogin->User_ID(), c)
                    + QStringLiteral(", ") + Sql_Value(menuKey, c));
}
