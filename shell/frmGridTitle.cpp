/*
 * Lets the user pick a grid and then either rebuild the order of its columns or change the width
 * of one. Choosing a key in the left grid loads that grid's columns into grdDefault; a click there
 * moves a column into grdUser or copies it into the resize boxes, depending on mode_. cmdSave
 * sends the result under gridKey_, and cmdClear drops it. A star before a column number marks a
 * column already moved, and the tab strip is locked while work is under way so that the mode
 * cannot change in the middle.
 */
#include "shell/frmGridTitle.h"

#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace {

// These two texts are the keys of the tabs and also the values of mode_. Tabs and comparisons must
// keep using the same constants, or no frame would show and Save would do nothing.
const QString kResequence = QStringLiteral("RESEQUENCE");
const QString kResize = QStringLiteral("RESIZE");
// Shared by the test during typing and the test on saving; the limits 1 and 50 stand in both and
// must change together with this text.
const QString kWidthRange = QStringLiteral("New column width must be from 1 to 50");

QString c(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Counterpart of c for numeric arguments: the new position and the new width.
QString n(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

// Row 0 holds the titles, so a count of 1 means an empty list.
bool hasDataRow(const controls::FlexGrid* grid)
{
    return grid->Rows() > 1;
}

} // namespace

frmGridTitle::frmGridTitle() : Screen(QStringLiteral("frmGridTitle"), 10260, 6180)
{
    using namespace controls;
    setCaption(QStringLiteral("Gird Column Resequence"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    // The two frames lie at the same place on the right; tabPage_Click shows the one that belongs
    // to the mode.
    declareControls(this, {
        {Kind::TabStrip, "tabPage", "", 120, 120, 10020, 5940},
        {Kind::Label, "lblGrid", "Grid ID", 240, 600, 3000, 255},
        {Kind::FlexGrid, "Grid", "", 240, 870, 3600, 5040},
        {Kind::Label, "lblDefault", "Default", 3960, 600, 3000, 255},
        {Kind::FlexGrid, "grdDefault", "", 3960, 870, 3000, 5040},
        {Kind::Frame, "fraResequence", "User Preference", 7080, 540, 3000, 5400},
        {Kind::FlexGrid, "grdUser", "", 120, 330, 2760, 4950, "fraResequence"},
        {Kind::Frame, "fraResize", "Columns Resize", 7080, 540, 3000, 2340},
        {Kind::Label, "lblColNo", "Col #", 120, 390, 1320, 255, "fraResize"},
        {Kind::TextBox, "txtColNo", "", 1500, 360, 720, 315, "fraResize", -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblColumnName", "Column Name", 120, 810, 1320, 255, "fraResize"},
        {Kind::TextBox, "txtColumnName", "", 1500, 780, 1440, 315, "fraResize", -1, Locked | NoTabStop},
        {Kind::Label, "lblColWidth", "Default", 120, 1230, 1320, 255, "fraResize"},
        {Kind::TextBox, "txtColWidth", "", 1500, 1200, 720, 315, "fraResize", -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblUserWidth", "User", 120, 1650, 1320, 255, "fraResize"},
        {Kind::TextBox, "txtUserWidth", "", 1500, 1620, 720, 315, "fraResize", -1, AlignRight},
    });
    tabPage_ = ctl<TabStrip>(this, "tabPage");
    grid_ = ctl<FlexGrid>(this, "Grid");
    grdDefault_ = ctl<FlexGrid>(this, "grdDefault");
    grdUser_ = ctl<FlexGrid>(this, "grdUser");
    fraResequence_ = ctl<Frame>(this, "fraResequence");
    fraResize_ = ctl<Frame>(this, "fraResize");
    txtColNo_ = ctl<TextBox>(this, "txtColNo");
    txtColumnName_ = ctl<TextBox>(this, "txtColumnName");
    txtColWidth_ = ctl<TextBox>(this, "txtColWidth");
    txtUserWidth_ = ctl<TextBox>(this, "txtUserWidth");
    txtUserWidth_->setMaxLength(3);

    Tab* resequence = tabPage_->Tabs().Add(0, kResequence, QStringLiteral("Resequence"));
    resequence->setToolTipText(QStringLiteral("Resequence columns position"));
    Tab* resize = tabPage_->Tabs().Add(0, kResize, QStringLiteral("Resize"));
    resize->setToolTipText(QStringLiteral("Resize columns width (number of characters)"));

    connect(tabPage_, &TabStrip::Click, this, &frmGridTitle::tabPage_Click);
    connect(grid_, &FlexGrid::Click, this, &frmGridTitle::Grid_Click);
    connect(grdDefault_, &FlexGrid::Click, this, &frmGridTitle::grdDefault_Click);
    connect(grdUser_, &FlexGrid::Click, this, &frmGridTitle::grdUser_Click);
    connect(txtUserWidth_, &TextBox::Change, this, &frmGridTitle::txtUserWidth_Change);
}

frmGridTitle::~frmGridTitle() = default;

void frmGridTitle::loadScreen()
{
    Load_Grid_Title(QStringLiteral("Grid Key"), 0, *grid_, nullptr, QString());
    // Both column lists take the same titles, and in both of them cells 0, 1 and 2 hold the
    // number, the name and the fixed mark.
    Load_Grid_Title(QStringLiteral("GRIDCOL"), 0, *grdDefault_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("GRIDCOL"), 0, *grdUser_, nullptr, QString());
    Load_Parameter_Grid(*grid_, QStringLiteral("GRIDCOL"), false, QString());
    // Called directly so that mode_ and the visible frame agree with the selected tab before the
    // user clicks anything.
    tabPage_Click();
}

void frmGridTitle::tabPage_Click()
{
    // With no tab selected the mode stays as it was, and the frames follow that older value.
    if (const controls::Tab* tab = tabPage_->SelectedItem())
        mode_ = tab->Key();
    fraResize_->setVisible(mode_ == kResize);
    fraResequence_->setVisible(mode_ == kResequence);
}

void frmGridTitle::Grid_Click()
{
    chooseGrid(grid_->Row());
}

// Starts work on the grid in the given row of the key list. cmdClear also calls it with the
// current row, to throw away a half-built order and read the columns afresh.
void frmGridTitle::chooseGrid(int row)
{
    // One row keeps the titles. Both lists are cut back before the test below, so an empty key
    // list leaves no columns of an earlier grid behind.
    grdDefault_->setRows(1);
    grdUser_->setRows(1);
    // With only the title row left there is no free row below it, so that row cannot stay fixed.
    grdUser_->setFixedRows(0);
    if (!hasDataRow(grid_))
        return;
    grid_->setRow(row);
    grid_->setRowSel(row);
    // The returned row is kept for the next call, which needs to know which row was marked before.
    boldRow_ = Grid_Select_Row(boldRow_, *grid_);
    // The only place where the key is set; both saves send it, so they act on the grid chosen
    // last.
    gridKey_ = grid_->TextMatrix(row, 0);
    Load_Grid(*grdDefault_, QStringLiteral("system_gridtitle_resequence_get ") + c(QStringLiteral("GRIDCOL"))
                                + QStringLiteral(", ") + c(gridKey_));
}

void frmGridTitle::grdDefault_Click()
{
    if (!hasDataRow(grdDefault_))
        return;
    const int row = grdDefault_->Row();
    const QString number = grdDefault_->TextMatrix(row, 0);
    // Tested before the conversion below, because a marked number such as "*3" is not a plain
    // number.
    if (number.startsWith(u'*')) {
        Show_Message(QStringLiteral("Column already resequenced."), QString(), platform::vbCritical);
        return;
    }
    const long colNo = vb::CLng(number);
    const QString name = grdDefault_->TextMatrix(row, 1);
    const QString fixed = grdDefault_->TextMatrix(row, 2);
    // A fixed column takes the position it has: the next one in the new order.
    if (fixed == QLatin1String("Y") && colNo != grdUser_->Rows()) {
        // Rows() counts the title row, so it equals the next free position: with two columns
        // placed it is 3, and fixed column 3 is accepted while fixed column 5 is refused.
        Show_Message(QStringLiteral("Fixed Column Must be in same position in resequenced grid."), QString(),
                     platform::vbCritical);
        return;
    }
    if (mode_ == kResequence) {
        const int position = grdUser_->Rows();
        // The new row lands at the position just computed. Its fourth cell keeps the original
        // column number, which grdUser_Click needs to find the column again.
        grdUser_->loadRows({{QString::number(position), name, fixed, QString::number(colNo)}});
        // The star keeps a second click from placing the same column twice.
        grdDefault_->setTextMatrix(row, 0, u'*' + number);
        finishUserList();
    } else if (mode_ == kResize) {
        txtColNo_->setText(QString::number(colNo));
        txtColumnName_->setText(name);
        txtColWidth_->setText(grdDefault_->TextMatrix(row, 4));
        // Locks the tabs once a named column has been copied; a blank name leaves them open.
        tabPage_->setEnabled(vb::Trim(txtColumnName_->Text()).isEmpty());
    }
}

// Takes a column back out of the new order and makes it available again in the default list.
void frmGridTitle::grdUser_Click()
{
    if (!hasDataRow(grdUser_))
        return;
    const int row = grdUser_->Row();
    // Read before the row is removed, since the number is stored only in that row.
    const long colNo = vb::CLng(grdUser_->TextMatrix(row, 3));
    grdUser_->RemoveItem(row);
    // The default list holds the columns in number order from row 1.
    if (colNo >= 1 && colNo < grdDefault_->Rows()) {
        // Removing the star turns "*4" back into "4", so the column can be clicked again.
        const QString number = grdDefault_->TextMatrix(int(colNo), 0);
        if (number.startsWith(u'*'))
            grdDefault_->setTextMatrix(int(colNo), 0, number.mid(1));
    }
    finishUserList();
}

// Called after a column is added or taken out. The title row is fixed only while a column stands
// below it, and the tabs open again only when the list is empty.
void frmGridTitle::finishUserList()
{
    grdUser_->setFixedRows(hasDataRow(grdUser_) ? 1 : 0);
    tabPage_->setEnabled(!hasDataRow(grdUser_));
}

void frmGridTitle::cmdClear()
{
    if (mode_ == kResequence) {
        chooseGrid(grid_->Row());
    } else if (mode_ == kResize) {
        for (controls::TextBox* box : {txtColNo_, txtColumnName_, txtColWidth_, txtUserWidth_})
            box->setText(QString());
    }
    // Needed in both modes: chooseGrid empties the user list without going through finishUserList,
    // and the resize click locked the tabs itself.
    tabPage_->setEnabled(true);
}

void frmGridTitle::cmdSave()
{
    if (mode_ == kResequence)
        Save_Resequence();
    else if (mode_ == kResize)
        Save_Resize();
}

void frmGridTitle::Save_Resequence()
{
    // Both counts include a title row, so comparing them compares the columns. With 8 columns the
    // default list has 9 rows; 7 placed columns give 8, and the save is refused.
    if (grdUser_->Rows() != grdDefault_->Rows()) {
        Show_Message(QStringLiteral("Partial resquence not allowed."), QStringLiteral("Reserquencing not updated."),
                     platform::vbCritical);
        return;
    }
    QStringList refused;
    for (int i = 1; i < grdUser_->Rows(); ++i) {
        // A fixed column is not sent, because grdDefault_Click accepts it only at the number it
        // already has.
        if (grdUser_->TextMatrix(i, 2) == QLatin1String("Y"))
            continue;
        const QString name = grdUser_->TextMatrix(i, 1);
        // The position sent is the row index, not the text in the first cell, which is written
        // when a column is added and not renumbered after a removal.
        const QString call = QStringLiteral("system_gridtitle_resquence ") + c(gridKey_) + QStringLiteral(", ")
                             + c(name) + QStringLiteral(", ") + n(i) + QStringLiteral(", ") + c(g_oLogin->User_ID());
        // The columns go one call at a time; a refusal does not stop the rest, and the ones
        // already applied stay applied.
        if (!Execute_Update(call, true))
            refused << name;
    }
    // A refused column is named, so that nobody takes the new order for complete.
    if (refused.isEmpty())
        Show_Message(QStringLiteral("Resequencing updated."), QString(), platform::vbInformation);
    else
        Show_Message(QStringLiteral("Resequencing updated."),
                     QStringLiteral("Not applied: ") + refused.join(QStringLiteral(", ")), platform::vbExclamation);
}

void frmGridTitle::Save_Resize()
{
    QString typed = txtUserWidth_->Text();
    // Tested again here because the Change handler lets an empty box pass.
    const double width = To_Double(typed);
    if (width < 1 || width > 50) {
        Show_Message(kWidthRange, QString(), platform::vbCritical);
        return;
    }
    // The server is told the column by grid key and name; the column number is only shown to the
    // user.
    Execute_Update(QStringLiteral("system_gridtitle_resize ") + c(gridKey_) + QStringLiteral(", ")
                       + c(txtColumnName_->Text()) + QStringLiteral(", ") + n(txtUserWidth_->Text())
                       + QStringLiteral(", ") + c(g_oLogin->User_ID()),
                   true);
    // Besides emptying the boxes this opens the tab strip, which the click on the column had
    // locked.
    cmdClear();
}

void frmGridTitle::txtUserWidth_Change()
{
    const QString text = txtUserWidth_->Text();
    // Emptying the box below can raise Change again; this return ends that second round.
    if (text.isEmpty())
        return;
    if (!vb::IsNumeric(text)) {
        txtUserWidth_->setText(QString());
        return;
    }
    // The test runs as the number grows: 5 and then 50 pass, but 51 is refused and the box
    // emptied.
    const double width = vb::CDbl(text);
    if (width < 1 || width > 50) {
        Show_Message(kWidthRange, QString(), platform::vbCritical);
        txtUserWidth_->setText(QString());
    }
}
