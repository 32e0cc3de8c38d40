#pragma once
// The menu pane `frmMenuLogo`: the user's menu tree beside the screens, the logo panel,
// and the node click that turns a menu key into a screen. One shared instance for the
// whole run. The dispatch table (MenuOptionCall) and the favourites come with the main
// window; until then a registered handler may take the menu keys.

#include "framework/Screen.h"

#include <functional>

namespace controls {
class ImageList;
class ListBox;
class Node;
class TreeView;
} // namespace controls

class frmMenuLogo : public framework::Screen {
    Q_OBJECT
public:
    explicit frmMenuLogo(QWidget* parent = nullptr);
    ~frmMenuLogo() override;

    controls::TreeView* tvwMenu() const { return tvwMenu_; }
    controls::ImageList* imgMenu() const { return imgMenu_; }
    controls::ListBox* lstNode() const { return lstNode_; }
    controls::ListBox* lstMenuGroup() const { return lstMenuGroup_; }
    controls::ListBox* lstMenuSubGroup() const { return lstMenuSubGroup_; }

    // The menu key of a node key: at most 50 characters after its first "~" (the first
    // 50 of the whole key when it has none).
    static QString menuKeyOf(const QString& nodeKey);

    // Opens the screen of a menu key. Until the dispatch table is built it hands the
    // key to the handler set with setMenuOptionHandler, if any.
    virtual void MenuOptionCall(const QString& MenuName, const QString& MenuDescription);
    using MenuOptionHandler = std::function<void(const QString& menuName, const QString& description)>;
    static void setMenuOptionHandler(MenuOptionHandler handler);

    // The node click: disables the pane while the option opens; keys beginning "mnu"
    // go to MenuOptionCall, then to menuOptionDone (favourites).
    void tvwMenu_NodeClick(controls::Node* node);

    Q_INVOKABLE void cmdHelp() override;

    // Load: Enable_Screen, Translate_Form, tree shown, Enable_Screen (no set-up).
    void Form_Load() override;
    // Activation: the pane declares no tool-bar letters and logs nothing.
    void Form_Activate() override;
    // Unload: Close_Screen only.
    void Form_Unload(bool& Cancel) override;

protected:
    // After MenuOptionCall, for every "mnu" key: where the favourites are recorded.
    virtual void menuOptionDone(const QString& menuKey) {}

private:
    controls::TreeView* tvwMenu_ = nullptr;
    controls::ImageList* imgMenu_ = nullptr;
    controls::ListBox* lstNode_ = nullptr;
    controls::ListBox* lstMenuGroup_ = nullptr;
    controls::ListBox* lstMenuSubGroup_ = nullptr;
};
