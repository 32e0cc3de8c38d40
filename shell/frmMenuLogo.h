#pragma once
// The menu pane `frmMenuLogo`: the user's menu tree beside the screens, the logo panel,
// and the node click that turns a menu key into a screen. One shared instance for the
// whole run. MenuOptionCall runs a menu key's entry of the dispatch table
// (shell/MenuDispatch.h); screens serving several options get one instance per key,
// marked with the key's tag and kept here.

#include "framework/Screen.h"

#include <QHash>
#include <QPointer>
#include <functional>

namespace controls {
class ImageList;
class ListBox;
class Node;
class TreeView;
} // namespace controls

namespace shell {
struct MenuEntry;
}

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

    // Runs the menu key's action: its screen opened or brought to the front, or its
    // command; a key without an entry gets a message. `MenuDescription` is the node's
    // text: the caption when the server has none for the key, and what is spoken.
    virtual void MenuOptionCall(const QString& MenuName, const QString& MenuDescription);

    // Tests and tools may take the menu keys themselves: while a handler is set,
    // MenuOptionCall hands every key to it instead of the table.
    using MenuOptionHandler = std::function<void(const QString& menuName, const QString& description)>;
    static void setMenuOptionHandler(MenuOptionHandler handler);

    // The node click: disables the pane and the main window while the option opens;
    // keys beginning "mnu" go to MenuOptionCall and are then recorded as favourites.
    void tvwMenu_NodeClick(controls::Node* node);

    // Puts "Sign On" and "Exit" into the tree when it lacks them (under SYSTEM,
    // SESSION): the System menu always offers a way to sign on again and to leave,
    // also after a log-out and for a user whose group has no System options.
    void addSessionOptions();

    // The pane's on-line help.
    Q_INVOKABLE void cmdHelp() override;

    // Load: Enable_Screen, Translate_Form, tree shown, Enable_Screen (no set-up).
    void Form_Load() override;
    // Activation: the pane declares no tool-bar letters and logs nothing.
    void Form_Activate() override;
    // Unload: Close_Screen only.
    void Form_Unload(bool& Cancel) override;

private:
    // Whether some loaded form carries `tag` (exactly) and the tag begins "g_f".
    bool Tagged_Form_Open(const QString& tag) const;
    // Brings the loaded form carrying `tag` to the front, or loads the new instance in
    // `screen`, captions and tags it and shows it. False when the opening failed.
    bool Show_Tagged_Form(QPointer<QWidget>& screen, const QString& key, const QString& description,
                          const QString& tag);
    // The option's description from the server; empty without one. `ok` is false when
    // the server could not be asked.
    QString Get_Menu_Description(const QString& key, bool* ok = nullptr) const;

    // The entry's action; false when it failed or ended the program (nothing follows).
    bool runEntry(const shell::MenuEntry& entry, const QString& key, const QString& description);
    bool openSingle(const shell::MenuEntry& entry, const QString& key, const QString& description);
    bool openTagged(const shell::MenuEntry& entry, const QString& key, const QString& description);
    bool runCommand(const shell::MenuEntry& entry, const QString& key, const QString& description);

    controls::TreeView* tvwMenu_ = nullptr;
    controls::ImageList* imgMenu_ = nullptr;
    controls::ListBox* lstNode_ = nullptr;
    controls::ListBox* lstMenuGroup_ = nullptr;
    controls::ListBox* lstMenuSubGroup_ = nullptr;
    // The instance each tagged menu key created last, by menu key.
    QHash<QString, QPointer<QWidget>> taggedScreens_;
};
