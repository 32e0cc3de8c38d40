#include "shell/frmMenuLogo.h"

#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/ImageList.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/TreeView.h"
#include "framework/MainWindowRef.h"
#include "framework/ScreenLife.h"
#include "framework/ToolBar.h"
#include "framework/Translation.h"

#include <QPainter>
#include <QPixmap>

namespace {

frmMenuLogo::MenuOptionHandler& optionHandler()
{
    static frmMenuLogo::MenuOptionHandler handler;
    return handler;
}

// The tree's pictures: 1 a group, 19 an option, the others for the types the menu
// rows name. Drawn here, so the tree has them without picture files.
QPixmap menuPicture(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (index == 1) { // a folder
        painter.setPen(QColor(150, 110, 20));
        painter.setBrush(QColor(240, 200, 80));
        painter.drawRect(1, 4, 14, 10);
        painter.drawRect(1, 2, 6, 3);
    } else if (index == 19) { // a page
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

} // namespace

frmMenuLogo::frmMenuLogo(QWidget* parent) : Screen(QStringLiteral("frmMenuLogo"), 7200, 6000, parent)
{
    using namespace controls;
    setCaption(QStringLiteral("Menu Options"));
    // The pane keeps its place beside the tool bar; the layout sizes it.
    setupPosition_.clear();
    setupTakeCaption_ = false;

    declareControls(this, {
        {Kind::TreeView, "tvwMenu", "", 120, 120, 3360, 5760},
        {Kind::ImageList, "imgMenu", "", 0, 0, 480, 480},
        {Kind::ListBox, "lstNode", "", 0, 0, 1200, 600, "", -1, Hidden},
        {Kind::ListBox, "lstMenuGroup", "", 0, 0, 1200, 600, "", -1, Hidden},
        {Kind::ListBox, "lstMenuSubGroup", "", 0, 0, 1200, 600, "", -1, Hidden},
        {Kind::PictureBox, "picLogo", "", 3600, 120, 3360, 5760, "", -1, NoBorder},
        {Kind::Image, "imgLogo", "", 0, 0, 3240, 5760, "picLogo"},
        {Kind::Label, "lblProduct", "Warehouse Management\r\nSystem", 0, 2400, 3360, 1200, "picLogo", -1,
         AlignCenter | WordWrap | Transparent, 0, 18},
        {Kind::Label, "lblCompany", "", 0, 3460, 3360, 2200, "picLogo", -1, WordWrap | Transparent},
    });
    tvwMenu_ = ctl<TreeView>(this, QStringLiteral("tvwMenu"));
    imgMenu_ = ctl<ImageList>(this, QStringLiteral("imgMenu"));
    lstNode_ = ctl<ListBox>(this, QStringLiteral("lstNode"));
    lstMenuGroup_ = ctl<ListBox>(this, QStringLiteral("lstMenuGroup"));
    lstMenuSubGroup_ = ctl<ListBox>(this, QStringLiteral("lstMenuSubGroup"));

    for (int i = 1; i <= 40; ++i)
        imgMenu_->Add(menuPicture(i));
    tvwMenu_->setImageList(imgMenu_);
    tvwMenu_->setHeaderHidden(true);
    connect(tvwMenu_, &TreeView::NodeClick, this, &frmMenuLogo::tvwMenu_NodeClick);

    setMenuPaneWidget(this);
}

frmMenuLogo::~frmMenuLogo() = default;

QString frmMenuLogo::menuKeyOf(const QString& nodeKey)
{
    const qsizetype tilde = nodeKey.indexOf(u'~');
    return tilde < 0 ? nodeKey.left(50) : nodeKey.mid(tilde + 1, 50);
}

void frmMenuLogo::setMenuOptionHandler(MenuOptionHandler handler)
{
    optionHandler() = std::move(handler);
}

void frmMenuLogo::MenuOptionCall(const QString& MenuName, const QString& MenuDescription)
{
    if (optionHandler())
        optionHandler()(MenuName, MenuDescription);
}

void frmMenuLogo::tvwMenu_NodeClick(controls::Node* node)
{
    Enable_Screen(this, false);
    if (node) {
        const QString description = node->Text();
        const QString menuKey = menuKeyOf(node->Key());
        if (menuKey.startsWith(QLatin1String("mnu"))) {
            MenuOptionCall(menuKey, description);
            menuOptionDone(menuKey);
        }
    }
    Enable_Screen(this, true);
}

void frmMenuLogo::cmdHelp()
{
    // The on-line help of the pane (help key "frmMenuLogo") comes with the help routines.
}

void frmMenuLogo::Form_Load()
{
    Enable_Screen(this, false);
    Translate_Form(this);
    tvwMenu_->setVisible(true);
    Enable_Screen(this, true);
    setLoadTime(QDateTime());
}

void frmMenuLogo::Form_Activate()
{
    Set_Tool_Bar(Name(), Caption(), QString());
}

void frmMenuLogo::Form_Unload(bool& Cancel)
{
    Close_Screen(this);
}
