#pragma once
// The look-up window: the one pick list of the program. Popup_Help creates a new
// instance, sets the request members, shows it modally and reads the answer once the
// window has hidden itself. The window captions itself after the kind, lays out its
// grid for the kind, lets the kind's filler (lookups/PopupHelpKinds.h) list the
// matches, and answers the row the user picks. An empty list answers "CANCEL" with a
// message; a single match answers at once when AUTORTN_1ROW is on.
//
// However the window goes away without a choice (Cancel, Escape, its title bar's close
// box), the opener reads "CANCEL".

#include "framework/Lookup.h"
#include "framework/Screen.h"

class QHideEvent;
class QShowEvent;

namespace controls {
class CommandButton;
class FlexGrid;
class Label;
class PictureBox;
class TextBox;
} // namespace controls

namespace lookups {
class RowPick;
} // namespace lookups

class frmPopupHelp : public framework::Dialog, public framework::PopupHelpWindow {
    Q_OBJECT
public:
    frmPopupHelp();
    ~frmPopupHelp() override;

    controls::FlexGrid* Grid() const override { return grid_; }

    // The kind this opening lists (SearchOption(0), taken on activation).
    QString kind() const { return kind_; }

    // Activation: the caption, the list, the activity time. Runs once, right after the
    // window is first shown.
    void Form_Activate() override;
    void Form_Load() override;
    void Form_Resize() override;
    // The title bar's close box cancels the look-up and keeps the window for its opener.
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;

public slots:
    // Escape and a close in code: the same as Cancel.
    void reject() override;

protected:
    void loadScreen() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Load_Help_List();
    void Set_Help_Grid_Layout();
    void Show_More_Label(long rowCount);

    void fillList();
    void Grid_Click();
    void showMarkedRow(int row);
    void Grid_DblClick();
    void cmdSelect_Click();
    void cmdAbort_Click();
    void cmdPage1_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPageLast_Click();

    // Answers the grid's current row (Select's choice, the single-row return).
    void answerCurrentRow();
    // A character typed in the list: the first row whose code begins with what has been
    // typed becomes the chosen one; in the list of times, a whole time typed that the list
    // lacks is chosen as typed.
    void listKeyPress(int& keyAscii);
    // Hides the window and lets pending window events run.
    void hideAndSettle();

    controls::FlexGrid* grid_ = nullptr;
    controls::TextBox* lblSelected_ = nullptr;
    controls::CommandButton* cmdSelect_ = nullptr;
    controls::CommandButton* cmdAbort_ = nullptr;
    controls::Label* lblMore_ = nullptr;
    controls::PictureBox* picPaging_ = nullptr;
    controls::TextBox* txtPage_ = nullptr;
    controls::CommandButton* cmdPageLast_ = nullptr;

    lookups::RowPick* pick_ = nullptr;

    QString kind_;
    // What the user has typed in the list since the list opened or a row was clicked; a
    // time of day typed into the time list.
    QString typed_;
    QString typedTime_;
    bool firstResize_ = true;
    bool activationQueued_ = false;
};

namespace lookups {
// Registers the look-up window as "frmPopupHelp".
void registerPopupHelp();
} // namespace lookups
