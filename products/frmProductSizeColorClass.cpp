/*
 * Maintains the list of values allowed for one attribute of a product group, with the server
 * holding the data and the grid showing the last answer. The locked client and group boxes, the
 * sub-category and the attribute type together select the list, and each read or change sends all
 * four. Form_Activate does the first read, so the opener must have filled in the boxes by then.
 * Add and Remove both go through changeValue, which sends the value box, checks the server's
 * status and reads the list again; the value box is emptied after a success and otherwise kept.
 */
#include "products/frmProductSizeColorClass.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace controls;
using config::C;

namespace {
// The list shows the newest values: at most this many rows below the top one.
constexpr int kShownRows = 10;
} // namespace

// Unlike a screen that keeps pointers to its controls, this one finds them by name at each use
// through box, combo and grid, so the names in this table must match those used below.
frmProductSizeColorClass::frmProductSizeColorClass()
    : Dialog(QStringLiteral("frmProductSizeColorClass"), 5760, 5280)
{
    setCaption(QStringLiteral("Product Attributes"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    // The first read of the list hangs on Form_Activate, not on loadScreen, where the client and
    // group may still be empty.
    activateOnShow_ = true;
    const QList<ControlDecl> d = {
        {Kind::Label, "lblClient", "Client", 120, 165, 1560, 255},
        {Kind::TextBox, "txtClient", "", 1740, 120, 1800, 315, QString(), -1, Locked},
        {Kind::Label, "lblProdGrp", "Product Group", 120, 555, 1560, 255},
        {Kind::TextBox, "txtProdGrp", "", 1740, 510, 1800, 315, QString(), -1, Locked},
        {Kind::Label, "lblSubCategory", "Sub-Category", 120, 945, 1560, 255},
        {Kind::ComboBox, "cboSubCategory", "", 1740, 900, 1800, 315},
        {Kind::Label, "lblAttribute", "Attribute Type", 120, 1335, 1560, 255},
        {Kind::ComboBox, "cboAttribute", "", 1740, 1290, 1800, 315, QString(), -1, 0, 2},
        {Kind::Label, "lblValue", "Value", 120, 1725, 1560, 255},
        {Kind::TextBox, "txtValue", "", 1740, 1680, 1800, 315},
        {Kind::CommandButton, "cmdAdd", "Add", 3720, 1290, 1560, 375},
        {Kind::CommandButton, "cmdRemoved", "Remove", 3720, 1680, 1560, 375},
        {Kind::FlexGrid, "Grid", "", 120, 2160, 5160, 2760},
    };
    declareControls(this, d);
    for (const char* info : {"txtClient", "txtProdGrp"})
        box(info)->setBackColor(vbInfoBackground);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdAdd")), &CommandButton::Click, this,
            &frmProductSizeColorClass::cmdAdd_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdRemoved")), &CommandButton::Click, this,
            &frmProductSizeColorClass::cmdRemoved_Click);
    connect(box("txtValue"), &TextBox::KeyPress, this, [this](int& keyAscii) {
        // Enter (13) adds the value. The key is set to 0 so that the box does not handle it as
        // well, and the return skips the upper-casing meant for ordinary characters.
        if (keyAscii == 13) {
            keyAscii = 0;
            cmdAdd_Click();
            return;
        }
        config::upperCaseKey(keyAscii);
    });
    connect(grid(), &FlexGrid::Click, this, &frmProductSizeColorClass::Grid_Click);
    // Both boxes are part of what selects the list, so a choice in either reads it again.
    connect(combo("cboAttribute"), &ComboBox::Click, this, [this] { Load_Attribute_Values(); });
    connect(combo("cboSubCategory"), &ComboBox::Click, this, [this] { Load_Attribute_Values(); });
    connect(combo("cboSubCategory"), &ComboBox::DropDown, this, &frmProductSizeColorClass::cboSubCategory_DropDown);
}

void frmProductSizeColorClass::loadScreen()
{
    ComboBox* kinds = combo("cboAttribute");
    // These words are sent to the server as the attribute argument, so they are codes as well as
    // captions.
    for (const char* kind : {"SIZE", "COLOR", "CLASS"})
        kinds->AddItem(QString::fromLatin1(kind));
    // Chosen quietly: the list is read once the opener has filled in the group.
    const QSignalBlocker quiet(kinds);
    kinds->setListIndex(0);
    Load_Grid_Title(QStringLiteral("VALUES"), 0, *grid(), nullptr, QString());
}

void frmProductSizeColorClass::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Load_Attribute_Values();
}

// Replaces the grid with the values for the four boxes. An empty list is a success and leaves just
// the heading row; false means that the call gave no recordset.
bool frmProductSizeColorClass::Load_Attribute_Values()
{
    FlexGrid* values = grid();
    values->setRows(1);
    // The old rows are gone, so the remembered row must not be handed to Grid_Select_Row at the
    // next click.
    m_nSelectedRow = 0;
    auto rs = ExecuteSQL(config::callText(
        QStringLiteral("product_size_color_class_get "),
        {C(box("txtClient")->Text()), C(box("txtProdGrp")->Text()), C(combo("cboSubCategory")->Text()),
         C(combo("cboAttribute")->Text())}));
    if (!rs) {
        // Hidden before the message, so that the user is not left with a dialog that cannot show
        // its list.
        hide();
        Show_Message(QStringLiteral("Function is not enabled."), QString(), platform::vbInformation);
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        // The grid grows by one row, and the new last row is Rows() - 1: the first value makes 2
        // rows and goes into row 1, under the heading.
        values->setRows(values->Rows() + 1);
        values->setTextMatrix(values->Rows() - 1, 0, rs->Text(QStringLiteral("attribute_value")));
    }
    rs->Close();
    return true;
}

// Both procedures take the same six arguments in the same order, so one method serves for adding
// and removing. The result is true when the server accepted the change and the list was then read
// back; if that read fails it is false, although the change was made.
bool frmProductSizeColorClass::changeValue(const QString& procedure)
{
    auto rs = ExecuteSQL(config::callText(
        procedure + u' ',
        {C(g_oLogin->User_ID()), C(box("txtClient")->Text()), C(box("txtProdGrp")->Text()),
         C(combo("cboSubCategory")->Text()), C(combo("cboAttribute")->Text()), C(box("txtValue")->Text())}));
    // Without a status row the change counts as not made, and the callers leave the value in its
    // box.
    if (!rs || rs->Eof())
        return false;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // A refusal says why; the value stays for correction.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return false;
    }
    return Load_Attribute_Values();
}

void frmProductSizeColorClass::cmdAdd_Click()
{
    if (!changeValue(QStringLiteral("product_size_color_class_update")))
        return;
    FlexGrid* values = grid();
    // Rows() includes the heading. With 25 values it is 26, so the top row becomes 16 and rows 16
    // to 25 are the ten on show; with nine values or fewer it is at most 10 and no scrolling is
    // needed.
    if (values->Rows() > kShownRows) {
        // The rows just read must be laid out before the list can scroll to them.
        values->doItemsLayout();
        values->setTopRow(values->Rows() - kShownRows);
    }
    TextBox* value = box("txtValue");
    value->setText(QString());
    // The focus goes back to the emptied box so that several values can be typed one after
    // another, each ended with Enter.
    Set_Focus(value);
}

void frmProductSizeColorClass::cmdRemoved_Click()
{
    // Removes the value in the box, whether it came from a click in the grid or was typed.
    if (!changeValue(QStringLiteral("product_size_color_class_delete")))
        return;
    TextBox* value = box("txtValue");
    value->setText(QString());
    Set_Focus(value);
}

void frmProductSizeColorClass::Grid_Click()
{
    FlexGrid* values = grid();
    if (values->Rows() < 2)
        return;
    // Read before the row is marked, so the value is that of the cell clicked.
    const QString clicked = values->TextMatrix(values->Row(), values->Col());
    m_nSelectedRow = Grid_Select_Row(m_nSelectedRow, *values);
    box("txtValue")->setText(clicked);
}

void frmProductSizeColorClass::cboSubCategory_DropDown()
{
    ComboBox* subCategory = combo("cboSubCategory");
    Parameter_Help(QStringLiteral("Sub Category"), subCategory);
    config::closeListAfterLookup(subCategory);
    // Read here as well as on Click, since a value filled in by the look-up need not raise that
    // signal.
    Load_Attribute_Values();
}

// The name must be one declared in the constructor for a text box; combo and grid work the same
// way for their kinds.
TextBox* frmProductSizeColorClass::box(const char* name) const
{
    return ctl<TextBox>(this, QString::fromLatin1(name));
}

ComboBox* frmProductSizeColorClass::combo(const char* name) const
{
    return ctl<ComboBox>(this, QString::fromLatin1(name));
}

FlexGrid* frmProductSizeColorClass::grid() const
{
    return ctl<FlexGrid>(this, QStringLiteral("Grid"));
}
