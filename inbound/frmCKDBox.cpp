// The CKD boxes screen: layout, the tabs and their grids, the look-ups, the robbing lines.

#include "inbound/frmCKDBox.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <cmath>

namespace inbound {

namespace {

// Everything follows the chosen side tab: tabPage_Click keeps its key in page_, sets the grid
// titles and tool bar letters, and loads the upper grid for the model in cboSetCode_. A click in
// grdCKDCase_ copies the row's first column to cboItemNo_, from which the first two tabs load
// Grid_. On the ROB tab Grid_ lists the lines of the reference in cboRobRef_; clicking one fetches
// it into the edit boxes, and robSaveText reads those boxes back for the save. The boxes are the
// only copy of a line, so the order in which they are filled and queried matters.
const QString kCkdComma = QStringLiteral(", ");
const QString kListLetters = QStringLiteral("CG");
const QString kEditLetters = QStringLiteral("CDGSPV");
// The design's measures (twips) the lower grid is sized from.
constexpr double kDesignWidth = 11400;
// Both design measures repeat the size the constructor hands to Screen, so they change together.
constexpr double kDesignHeight = 8400;
// The right edge of grdCKDCase in the layout table, its left 660 plus its width 3720, so 4380.
constexpr double kUpperRight = 660 + 3720;
// The height of fraRob and fraCount in the layout table; Grid_ is shortened by it on the two edit
// tabs.
constexpr double kEditFrameHeight = 2040;

// The tabs, top to bottom: caption and key.
const std::pair<const char*, const char*> kTabs[] = {
    {"CKD Parts", "PARTSLIST"}, {"Parts Query", "CASESLIST"}, {"Rob History", "HISTORY"},
    {"Robbing", "ROB"},         {"Stock Count", "COUNT"},
};

} // namespace

// The controls are declared first because connectEvents uses the member pointers, which are null
// until declareControls_ has looked them up.
frmCKDBox::frmCKDBox() : Screen(QStringLiteral("frmCKDBox"), 11400, 8400)
{
    setCaption(QStringLiteral("CKD Boxes Manage"));
    declareControls_();
    connectEvents();
}

void frmCKDBox::declareControls_()
{
    using namespace controls;
    // Positions of rows that name a parent count from that frame's corner, so lblRobRef at 120,
    // 285 lies inside fraRob. Grid reaches down to 8280 while both frames start at 6240: they
    // overlap until tabPage_Click shortens the grid. The two frames share one rectangle, so at
    // most one may be visible.
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 900, 255},
        {Kind::ComboBox, "cboClient", "", 1080, 120, 1560, 315},
        {Kind::Label, "lblSetCode", "Model No", 2820, 165, 1080, 255},
        {Kind::ComboBox, "cboSetCode", "", 3960, 120, 2160, 315},
        {Kind::Label, "lblLotNo", "Lot Number", 6300, 165, 1200, 255},
        {Kind::ComboBox, "cboLotNo", "", 7560, 120, 1800, 315},
        {Kind::TabStrip, "tabPage", "", 120, 600, 480, 7680},
        {Kind::FlexGrid, "grdCKDCase", "", 660, 600, 3720, 7680},
        {Kind::FlexGrid, "Grid", "", 4500, 600, 6660, 7680},
        {Kind::Frame, "fraRob", "", 4500, 6240, 6660, 2040},
        {Kind::Label, "lblRobRef", "Rob Reference", 120, 285, 1440, 255, "fraRob"},
        {Kind::ComboBox, "cboRobRef", "", 1620, 240, 1800, 315, "fraRob"},
        {Kind::Label, "lblLineNo", "Line No", 3600, 285, 900, 255, "fraRob"},
        {Kind::TextBox, "txtLineNo", "", 4560, 240, 720, 315, "fraRob", -1, NoTabStop},
        {Kind::Label, "lblStatus", "Status", 120, 645, 1440, 255, "fraRob"},
        {Kind::TextBox, "txtStatus", "", 1620, 600, 1800, 315, "fraRob", -1, NoTabStop},
        {Kind::Label, "lblItemNo", "Parts Number", 3600, 645, 1320, 255, "fraRob"},
        {Kind::ComboBox, "cboItemNo", "", 4980, 600, 1680, 315, "fraRob"},
        {Kind::Label, "lblQty", "Rob Quantity", 120, 1005, 1440, 255, "fraRob"},
        {Kind::TextBox, "txtQty", "", 1620, 960, 1200, 315, "fraRob", -1, AlignRight},
        {Kind::Label, "lblLotTo", "Lot TO", 3600, 1005, 900, 255, "fraRob"},
        {Kind::ComboBox, "cboLotTo", "", 4980, 960, 1680, 315, "fraRob"},
        {Kind::Label, "lblRemark", "Remark", 120, 1365, 1440, 255, "fraRob"},
        {Kind::TextBox, "txtRemark", "", 1620, 1320, 3600, 600, "fraRob", -1, MultiLine | ScrollVertical},
        {Kind::CommandButton, "cmdProcess", "Process", 5400, 1440, 1260, 435, "fraRob", -1, Disabled},
        {Kind::Frame, "fraCount", "Cases Select", 4500, 6240, 6660, 2040},
    });
    // The look-ups go by name, so a control renamed in the table above must be renamed here as
    // well.
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboSetCode_ = ctl<ComboBox>(this, QStringLiteral("cboSetCode"));
    cboLotNo_ = ctl<ComboBox>(this, QStringLiteral("cboLotNo"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    grdCKDCase_ = ctl<FlexGrid>(this, QStringLiteral("grdCKDCase"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    fraRob_ = ctl<Frame>(this, QStringLiteral("fraRob"));
    fraCount_ = ctl<Frame>(this, QStringLiteral("fraCount"));
    cboRobRef_ = ctl<ComboBox>(this, QStringLiteral("cboRobRef"));
    txtLineNo_ = ctl<TextBox>(this, QStringLiteral("txtLineNo"));
    txtStatus_ = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    cboItemNo_ = ctl<ComboBox>(this, QStringLiteral("cboItemNo"));
    txtQty_ = ctl<TextBox>(this, QStringLiteral("txtQty"));
    cboLotTo_ = ctl<ComboBox>(this, QStringLiteral("cboLotTo"));
    txtRemark_ = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    cmdProcess_ = ctl<CommandButton>(this, QStringLiteral("cmdProcess"));

    tabPage_->setShape(QTabBar::RoundedWest);
    // Tab numbers start at 1: the increment comes before the use, which gives CKD Parts 1 and
    // Stock Count 5.
    int index = 0;
    for (const auto& [caption, key] : kTabs)
        tabPage_->Tabs().Add(++index, QString::fromLatin1(key), QString::fromLatin1(caption));
    tabPage_->Tabs().Item(QStringLiteral("COUNT"))->setToolTipText(QStringLiteral("Stock Count of cases"));
    cboClient_->setToolTip(QStringLiteral("Client Code"));
    cboRobRef_->setToolTip(QStringLiteral("Rob Reference - Blank for next reference"));
    txtRemark_->setMaxLength(255);
    // The line number is taken from a clicked row or emptied by cmdClear, never typed, because
    // saves and deletes use it to name their line.
    for (TextBox* box : {txtLineNo_, txtStatus_})
        Set_Control_Locked(box, true, 0);
    // In a dialog Qt lets Enter press an auto-default button; switching that off keeps Enter in a
    // text box from starting the process.
    cmdProcess_->setAutoDefault(false);
    fraRob_->setVisible(false);
    fraCount_->setVisible(false);
}

void frmCKDBox::connectEvents()
{
    using controls::ComboBox;
    stock::upperCaseTyping({cboSetCode_, cboLotNo_, cboRobRef_, cboItemNo_, cboLotTo_});
    // Marks that the client text has changed since the last look-up, so that a shown client is not
    // used as a search text.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    // The clear comes first because model, lot and item belong to the client being replaced. It
    // leaves cboClient_ alone, so the typed text can still be read after it. If "AB" was typed the
    // search starts from "AB"; if nothing was typed since the last look-up it starts from an empty
    // code.
    stock::lookUpOnDropDown(cboClient_, [this] {
        cmdClear();
        QString client = clientTyped_ ? cboClient_->Text() : QString();
        Client_Help(cboClient_, client, QStringLiteral("CODE"), nullptr, false);
        clientTyped_ = false;
    });
    stock::lookUpOnDropDown(cboSetCode_, [this] {
        // Opening the look-up can take the focus from the box. While the flag is set,
        // cboSetCode_LostFocus returns at once, so a half-typed model does not reload the grids.
        setCodeLookup_ = true;
        QString model = cboSetCode_->Text();
        Item_Help(cboSetCode_, cboClient_->Text(), model, QStringLiteral("SET"), QStringLiteral("ACTIVE"), nullptr,
                  QString());
        setCodeLookup_ = false;
    });
    connect(cboSetCode_, &ComboBox::LostFocus, this, &frmCKDBox::cboSetCode_LostFocus);
    stock::lookUpOnDropDown(cboLotNo_, [this] {
        Popup_Help_Ex(QStringLiteral("ATTRIBUTE"), cboLotNo_,
                      {cboClient_->Text(), cboSetCode_->Text(), QStringLiteral("LOT_NO")});
    });
    stock::lookUpOnDropDown(cboLotTo_, [this] {
        Popup_Help_Ex(QStringLiteral("ATTRIBUTE"), cboLotTo_,
                      {cboClient_->Text(), cboSetCode_->Text(), QStringLiteral("LOT_NO")});
    });
    stock::lookUpOnDropDown(cboRobRef_, [this] {
        Popup_Help_Ex(QStringLiteral("ROB_REF"), cboRobRef_, {cboClient_->Text(), cboRobRef_->Text()});
        // An empty box after the look-up means no reference was picked, and the lines on show are
        // left alone.
        if (!cboRobRef_->Text().isEmpty())
            Load_Rob_Lines();
    });
    connect(tabPage_, &controls::TabStrip::Click, this, &frmCKDBox::tabPage_Click);
    connect(grdCKDCase_, &controls::FlexGrid::Click, this, &frmCKDBox::grdCKDCase_Click);
    // Posting robbing lines is not part of this version; the button says so rather than
    // doing nothing.
    connect(cmdProcess_, &controls::CommandButton::Click, this,
            [] { framework::showNotAvailable(QStringLiteral("Processing robbing lines")); });
    connect(Grid_, &controls::FlexGrid::Click, this, &frmCKDBox::Grid_Click);
}

void frmCKDBox::loadScreen()
{
    // Makes the next Form_Activate measure the side tabs again.
    initialised_ = false;
    Show_Current_Client(cboClient_);
    // Reset after the current client is put in the box, since setting the text may itself count as
    // a change.
    clientTyped_ = false;
    tabPage_Click();
}

void frmCKDBox::Form_Activate()
{
    // toolBarLetters() answers letters_, so the value has to be in place before the base class's
    // activation runs.
    letters_ = kListLetters;
    Screen::Form_Activate();
    if (initialised_)
        return;
    // Each tab's length along the side strip shares the strip's height.
    const int count = tabPage_->Tabs().Count();
    // Guards the division below against an empty strip.
    if (count > 0) {
        tabPage_->setTabWidthStyle(2);
        // With the layout's height of 7680 and five tabs, each gets 7680 / 5 - 45 = 1491.
        tabPage_->setTabFixedWidth(std::round(tabPage_->Height() / count - 45));
    }
    initialised_ = true;
}

// Keeps the stored letters and the visible tool bar in step; assigning letters_ alone would not
// change the bar at once.
void frmCKDBox::setLetters(const QString& letters)
{
    letters_ = letters;
    Set_Tool_Bar(Name(), Caption(), letters);
}

// Turns a box's text into a character value for a command. The line number does not go through
// here when it is saved or deleted, but as type "N".
QString frmCKDBox::c(const QString& value) const
{
    return Sql_Value(value, QStringLiteral("C"));
}

// ---- tabs ------------------------------------------------------------------------------------

void frmCKDBox::tabPage_Click()
{
    // With no tab selected page_ becomes empty, no branch below matches, and the grids keep what
    // they had.
    controls::Tab* tab = tabPage_->SelectedItem();
    page_ = tab ? tab->Key() : QString();
    // Each change of tab starts from the list state, with short letters and both frames hidden;
    // the edit tabs then switch on what they need. Without it a frame of the former tab would stay
    // over the grid.
    setLetters(kListLetters);
    fraRob_->setVisible(false);
    fraCount_->setVisible(false);
    // The lower grid fills the design's width beside the upper one, and its height down
    // to the frame of the Robbing and Stock Count tabs, both by the resize factors.
    Grid_->setWidth((kDesignWidth - kUpperRight - 360) * g_dScaleX);
    // Before scaling, the width set above is 11400 - 4380 - 360 = 6660, as in the layout table,
    // and the height is 8400 - 660 = 7740.
    Grid_->setHeight((kDesignHeight - 660) * g_dScaleY);
    // 8400 - 2040 - 720 = 5640, which is the distance from the grid's top at 600 to the frames'
    // top at 6240, so the shortened grid ends where the frame begins.
    const double editHeight = (kDesignHeight - kEditFrameHeight - 720) * g_dScaleY;
    if (page_ == u"PARTSLIST") {
        Load_Grid_Title(QStringLiteral("CKD_CASE"), 0, *grdCKDCase_, nullptr, QString());
        Load_Grid_Title(QStringLiteral("CKD_PARTSLIST"), 3, *Grid_, nullptr, QString());
        Load_CKD_Cases();
    } else if (page_ == u"CASESLIST" || page_ == u"HISTORY") {
        // Both tabs list the lot's parts above; only the titles of the lower grid differ.
        Load_Grid_Title(QStringLiteral("CKD_Parts"), 0, *grdCKDCase_, nullptr, QString());
        Load_Grid_Title(page_ == u"HISTORY" ? QStringLiteral("CKD_ROBHISTORY") : QStringLiteral("CKD_CASESLIST"), 3,
                        *Grid_, nullptr, QString());
        Load_CKD_Parts();
    } else if (page_ == u"ROB") {
        setLetters(kEditLetters);
        fraRob_->setVisible(true);
        Grid_->setHeight(editHeight);
        Load_Grid_Title(QStringLiteral("CKD_Parts"), 0, *grdCKDCase_, nullptr, QString());
        Load_CKD_Parts();
        // Only the titles are set here. The lines come from Load_Rob_Lines, once a reference is
        // picked or Get is pressed.
        Load_Grid_Title(QStringLiteral("CKD_PARTSROB"), 3, *Grid_, nullptr, QString());
    } else if (page_ == u"COUNT") {
        setLetters(kEditLetters);
        fraCount_->setVisible(true);
        Grid_->setHeight(editHeight);
    }
}

void frmCKDBox::Load_CKD_Cases()
{
    // Without a model there is nothing to ask for, and the grid's rows stay as they are.
    if (vb::Trim(cboSetCode_->Text()).isEmpty())
        return;
    Load_Grid(*grdCKDCase_, QStringLiteral("get_product_bom ") + c(QStringLiteral("CKD_CASE")) + kCkdComma
                                + c(cboClient_->Text()) + kCkdComma + c(cboSetCode_->Text()));
    // caseRow_ remembers the row marked by the last click; after a reload that number would point
    // at some other case, so it returns to 0.
    caseRow_ = 0;
}

void frmCKDBox::Load_CKD_Parts()
{
    if (vb::Trim(cboSetCode_->Text()).isEmpty())
        return;
    // Unlike the list of cases, the list of parts also depends on the lot, which may still be
    // blank at this point.
    Load_Grid(*grdCKDCase_, QStringLiteral("ckd_parts_get ") + c(QStringLiteral("CKD_PARTS")) + kCkdComma
                                + c(cboClient_->Text()) + kCkdComma + c(cboSetCode_->Text()) + kCkdComma
                                + c(cboLotNo_->Text()));
    caseRow_ = 0;
}

void frmCKDBox::cboSetCode_LostFocus()
{
    // The look-up is still open; the model is not settled yet.
    if (setCodeLookup_)
        return;
    // Runs the whole tab change again, which reloads the upper grid for the model just entered.
    if (!vb::Trim(cboSetCode_->Text()).isEmpty())
        tabPage_Click();
}

// ---- grids -----------------------------------------------------------------------------------

void frmCKDBox::grdCKDCase_Click()
{
    // The lot is part of the parts query below, so it is demanded before a row is marked or an
    // item taken over.
    if (vb::Trim(cboLotNo_->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Lot Number."), QString(), platform::vbCritical);
        return;
    }
    // Row 0 holds the titles, so fewer than two rows means there is no data to click.
    if (grdCKDCase_->Rows() < 2)
        return;
    // Passes in the row marked last time and keeps the new one for the next click.
    caseRow_ = Grid_Select_Row(caseRow_, *grdCKDCase_);
    const int row = grdCKDCase_->Row();
    // Set before the load because the query reads the item from this box. On the list tabs the box
    // lies in the hidden fraRob and merely carries the value.
    cboItemNo_->setText(grdCKDCase_->TextMatrix(row, 0));
    if (page_ == u"PARTSLIST" || page_ == u"CASESLIST") {
        // The page key doubles as the name of the query: on PARTSLIST the first value becomes
        // CKD_PARTSLIST.
        Load_Grid(*Grid_, QStringLiteral("ckd_parts_get ") + c(QStringLiteral("CKD_") + page_) + kCkdComma
                              + c(cboClient_->Text()) + kCkdComma + c(cboSetCode_->Text()) + kCkdComma + c(cboLotNo_->Text())
                              + kCkdComma + c(cboItemNo_->Text()));
    } else if (page_ == u"ROB") {
        // Goes through a number to drop the grid's formatting: "12.00" becomes "12", and a blank
        // cell becomes "0".
        txtQty_->setText(vb::CStr(vb::Val(grdCKDCase_->TextMatrix(row, 1))));
    }
}

void frmCKDBox::Grid_Click()
{
    if (page_ != u"ROB" || Grid_->Rows() < 2)
        return;
    lineRow_ = Grid_Select_Row(lineRow_, *Grid_);
    const int row = Grid_->Row();
    // The reference and line number go into their boxes first, because the query below is built
    // from those two boxes.
    Combo_Show_Value(cboRobRef_, Grid_->TextMatrix(row, 0));
    txtLineNo_->setText(Grid_->TextMatrix(row, 1));
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("ckd_rob_detail_get ") + c(QStringLiteral("CKD_PARTSROB")) + kCkdComma
                   + c(cboClient_->Text()) + kCkdComma + c(cboRobRef_->Text()) + kCkdComma + c(txtLineNo_->Text()));
    if (!rs || rs->Eof())
        return;
    txtStatus_->setText(rs->Text(QStringLiteral("Status")));
    txtQty_->setText(rs->Text(QStringLiteral("qty_reqd")));
    cboItemNo_->setText(rs->Text(QStringLiteral("item_no")));
    Combo_Show_Value(cboLotTo_, rs->Text(QStringLiteral("lot_to")));
    // The line's source lot is shown in the lot box at the top of the screen, the same box
    // robSaveText takes it from.
    Combo_Show_Value(cboLotNo_, rs->Text(QStringLiteral("lot_from")));
    txtRemark_->setText(rs->Text(QStringLiteral("Remark")));
    // A reference can be opened before any model is chosen; the line's own model is then adopted
    // and the tab loaded for it. cmdClear empties the line number, item and quantity again, so the
    // user clicks the line once more to edit it.
    if (vb::Trim(cboSetCode_->Text()).isEmpty()) {
        const QString model = rs->Text(QStringLiteral("setcode"));
        // The model is copied out first, then the record is let go before the reloads below run
        // their own commands.
        rs.reset();
        cboSetCode_->setText(model);
        tabPage_Click();
        cmdClear();
        Load_Rob_Lines();
    }
}

// ---- robbing lines -------------------------------------------------------------------------

void frmCKDBox::Load_Rob_Lines()
{
    // Leaving out the line number asks for all lines of the reference; Grid_Click adds it to get
    // one.
    Load_Grid(*Grid_, QStringLiteral("ckd_rob_detail_get ") + c(QStringLiteral("CKD_PARTSROB")) + kCkdComma
                          + c(cboClient_->Text()) + kCkdComma + c(cboRobRef_->Text()));
    lineRow_ = 0;
    // Needs at least one line below the titles and a reference whose status, as the box shows it,
    // is not CLOSED.
    cmdProcess_->setEnabled(Grid_->Rows() > 1 && txtStatus_->Text() != u"CLOSED");
}

void frmCKDBox::cmdGet()
{
    if (page_ == u"ROB")
        Load_Rob_Lines();
}

QString frmCKDBox::robSaveText() const
{
    // The values are told apart by position alone, so their order must stay. The source lot comes
    // before the lot that receives the part. A blank reference is sent as it stands, for the
    // server to give out the next one.
    return QStringLiteral("ckd_rob_detail_update ")
           + QStringList{c(g_oLogin->User_ID()), c(cboClient_->Text()), c(cboRobRef_->Text()), c(cboSetCode_->Text()),
                         Sql_Value(txtLineNo_->Text(), QStringLiteral("N")), c(cboLotNo_->Text()),
                         c(cboLotTo_->Text()), c(cboItemNo_->Text()), c(txtQty_->Text()), c(txtRemark_->Text())}
                 .join(kCkdComma);
}

void frmCKDBox::cmdSave()
{
    if (page_ == u"ROB")
        Update_Rob_Line();
}

void frmCKDBox::Update_Rob_Line()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(robSaveText());
    // Without an answer row nothing on the screen changes, so the typed line can be saved again.
    if (!rs || rs->Eof())
        return;
    // The status is copied out here because the record is released before any message is shown.
    const StatusRow status = StatusRow::read(*rs);
    // A newly given reference reaches the box here, and Load_Rob_Lines further down reads it from
    // there.
    Combo_Show_Value(cboRobRef_, rs->Text(QStringLiteral("rob_ref")));
    // A refused line changed nothing: the reference's status stays as the box showed it
    // (a refusal answers no status of the reference).
    if (status.sqlstatus >= 0)
        txtStatus_->setText(rs->Text(QStringLiteral("Status")));
    rs.reset();
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    Load_Rob_Lines();
    // The reference stays, so the next line typed goes under it, while the emptied line number
    // keeps the next save from naming the line just saved.
    cmdClear();
}

void frmCKDBox::cmdDelete()
{
    if (page_ == u"ROB")
        Delete_Rob_Line();
}

void frmCKDBox::Delete_Rob_Line()
{
    Execute_Update(QStringLiteral("ckd_rob_detail_delete ") + c(g_oLogin->User_ID()) + kCkdComma + c(cboClient_->Text())
                       + kCkdComma + c(cboRobRef_->Text()) + kCkdComma + Sql_Value(txtLineNo_->Text(), QStringLiteral("N")),
                   false);
    // Reloads whatever the outcome, so the grid shows the lines the server now holds.
    Load_Rob_Lines();
}

// Has two scopes. On Robbing only the line number, item and quantity go, so more lines can be
// entered under the same reference. On the other tabs model, lot, item and both grids go. The
// client is kept in both cases, because its look-up calls here and then reads the box.
void frmCKDBox::cmdClear()
{
    if (page_ == u"ROB") {
        txtLineNo_->setText(QString());
        cboItemNo_->setText(QString());
        txtQty_->setText(QString());
        return;
    }
    // Clear is followed by an empty text so that neither the old list nor the old entry survives.
    for (controls::ComboBox* combo : {cboSetCode_, cboLotNo_, cboItemNo_}) {
        combo->Clear();
        combo->setText(QString());
    }
    // One row is left in each grid, the titles.
    grdCKDCase_->setRows(1);
    Grid_->setRows(1);
}

void registerCKDBoxScreen()
{
    // Registers a maker, not a screen: a form is built each time the maker is called.
    forms::registerForm(QStringLiteral("frmCKDBox"), [] { return new frmCKDBox; });
}

} // namespace inbound
