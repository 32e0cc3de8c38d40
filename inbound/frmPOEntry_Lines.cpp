// The "Order Detail" page of the purchase order screen: the line grid, the line edit,
// the item fill with its units, tracked attributes, default grade and cost, the line
// save with the owner check, the line delete and clear, the attribute pages and the
// unit and quantity rules.

#include "inbound/frmPOEntry.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace inbound {

namespace {

// Stands between the arguments of the procedure calls built here. The procedures receive their
// arguments by position, so a call text is its name followed by values joined with this.
const QString kLineSeparator = QStringLiteral(", ");
// Goes first in every get_po_detail call, for the whole grid as well as for a single line, so both
// reads come from the same procedure with the same key.
const QString kGridKey = QStringLiteral("POENTRY");

int lineBox(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

// Reads a box by its control name, for the fields that have no member pointer. The name must match
// the one given in declareLineFields.
QString text(const QWidget* form, const char* name)
{
    return controls::text(controls::findControl(form, QString::fromLatin1(name)));
}

// The columns of "get_po_detail" the line edit puts into the line's boxes, in the order
// it fills them (after the item, whose fill sets defaults these overwrite).
const std::pair<const char*, const char*> kLineColumns[] = {
    {"cboUnit2", "UOM"},           {"txtQty2", "Qty"},           {"cboCurrency", "Currency"},
    {"txtUnitCost", "unit_cost"},  {"cboGrade", "Grade"},        {"txtLotNo", "lot"},
    {"txtBatchNo", "batch"},       {"txtExpiry", "expiry_date"}, {"txtProdDate", "Prod_Date"},
    {"txtSize", "Item_Size"},      {"txtColor", "Item_Color"},   {"txtClass", "Item_Class"},
    {"txtWidth", "item_width"},    {"txtDepth", "item_depth"},   {"txtHeight", "item_height"},
    {"txtWeight", "Item_Weight"},  {"txtUDF1", "udf1"},          {"txtUDF2", "udf2"},
    {"txtUDF3", "udf3"},           {"txtUDF4", "udf4"},          {"txtUDF5", "udf5"},
    {"cboCustomer", "Owner"},      {"txtLineStatus", "Status"},
};

} // namespace

// Creates the line entry and then looks up the members that point into it. Those pointers are null
// until this has run, so it has to come before connectLineEvents and before any line method. It
// relies on "fraDetail", which is not created here but is named as the parent of the line fields.
void frmPOEntry::declareLineFields()
{
    using namespace controls;
    // The last text of an entry names its container, and positions count from that container's
    // corner. Each container made here stands ahead of the controls that name it, so "picPrice"
    // precedes the currency and price boxes. The four "fraAttribute" frames share one name and one
    // rectangle and differ only in their index, 1 to 4; tabAttribute_Click decides which of them
    // is seen.
    declareControls(this, {
        {Kind::Label, "lblLine", "Line #", 0, 3285, 600, 255, "fraDetail"},
        {Kind::TextBox, "txtLine", "", 660, 3240, 600, 315, "fraDetail", -1, NoTabStop},
        {Kind::Label, "lblItem", "Product ID", 1380, 3285, 960, 255, "fraDetail"},
        {Kind::ComboBox, "cboItem", "", 2340, 3240, 1800, 315, "fraDetail"},
        {Kind::Label, "lblItemDescr", "Description", 4260, 3285, 1020, 255, "fraDetail"},
        {Kind::ComboBox, "cboItemDescr", "", 5280, 3240, 4140, 315, "fraDetail"},
        {Kind::CommandButton, "cmdStock", "Stock", 9540, 3210, 960, 375, "fraDetail"},
        {Kind::Label, "lblUnit", "Unit / Qty", 0, 3645, 1260, 255, "fraDetail"},
        {Kind::ComboBox, "cboUnit", "", 1320, 3600, 1080, 315, "fraDetail"},
        {Kind::TextBox, "txtQty", "", 2460, 3600, 900, 315, "fraDetail", -1, AlignRight},
        {Kind::Label, "lblUnit2", "Order Unit / Qty", 3480, 3645, 1500, 255, "fraDetail"},
        {Kind::ComboBox, "cboUnit2", "", 5040, 3600, 1080, 315, "fraDetail"},
        {Kind::TextBox, "txtQty2", "", 6180, 3600, 900, 315, "fraDetail", -1, AlignRight},
        {Kind::Label, "lblGrade", "Item Grade", 7260, 3645, 1000, 255, "fraDetail"},
        {Kind::ComboBox, "cboGrade", "", 8280, 3600, 900, 315, "fraDetail"},
        {Kind::TabStrip, "tabAttribute", "", 0, 4020, 11580, 3000, "fraDetail"},

        {Kind::Frame, "fraAttribute", "", 120, 4410, 11340, 2520, "fraDetail", 1, NoBorder},
        // The first column's captions ("Requirement Date") take their width; the boxes follow.
        {Kind::Label, "lblBatchNo", "Batch Number", 120, 75, 1740, 255, "fraAttribute(1)"},
        {Kind::TextBox, "txtBatchNo", "", 1920, 30, 1680, 315, "fraAttribute(1)"},
        {Kind::Label, "lblLotNo", "Lot Number", 3840, 75, 1560, 255, "fraAttribute(1)"},
        {Kind::TextBox, "txtLotNo", "", 5460, 30, 1800, 315, "fraAttribute(1)"},
        {Kind::Label, "lblProdDate", "Production Date", 120, 405, 1740, 255, "fraAttribute(1)"},
        {Kind::DTPicker, "txtProdDate", "", 1920, 360, 1800, 315, "fraAttribute(1)", -1, CheckBoxStyle, dtpShortDate},
        {Kind::Label, "lblExpiry", "Expiry Date", 3840, 405, 1560, 255, "fraAttribute(1)"},
        {Kind::DTPicker, "txtExpiry", "", 5460, 360, 1800, 315, "fraAttribute(1)", -1, CheckBoxStyle, dtpShortDate},
        {Kind::Label, "lblRequiredDate", "Requirement Date", 120, 735, 1740, 255, "fraAttribute(1)"},
        {Kind::DTPicker, "txtRequiredDate", "", 1920, 690, 1800, 315, "fraAttribute(1)", -1, CheckBoxStyle,
         dtpShortDate},
        {Kind::Label, "lblCustomer", "Customer Owner", 3840, 735, 1560, 255, "fraAttribute(1)"},
        {Kind::ComboBox, "cboCustomer", "", 5460, 690, 1800, 315, "fraAttribute(1)"},
        {Kind::Label, "lblLineStatus", "Line Status", 120, 1065, 1740, 255, "fraAttribute(1)"},
        {Kind::TextBox, "txtLineStatus", "", 1920, 1020, 1680, 315, "fraAttribute(1)", -1, NoTabStop},
        {Kind::PictureBox, "picPrice", "", 7320, 0, 3900, 780, "fraAttribute(1)", -1, NoBorder},
        {Kind::Label, "lblCurrency", "Currency", 120, 75, 1200, 255, "picPrice"},
        {Kind::ComboBox, "cboCurrency", "", 1380, 30, 1500, 315, "picPrice"},
        {Kind::Label, "lblUnitCost", "Unit Price", 120, 405, 1200, 255, "picPrice"},
        {Kind::TextBox, "txtUnitCost", "", 1380, 360, 1500, 315, "picPrice", -1, AlignRight},

        {Kind::Frame, "fraAttribute", "", 120, 4410, 11340, 2520, "fraDetail", 2, NoBorder},
        {Kind::Label, "lblWeight", "Item Weight", 120, 75, 1500, 255, "fraAttribute(2)"},
        {Kind::TextBox, "txtWeight", "", 1680, 30, 1200, 315, "fraAttribute(2)", -1, AlignRight},
        {Kind::Label, "lblHeight", "Item Height", 120, 405, 1500, 255, "fraAttribute(2)"},
        {Kind::TextBox, "txtHeight", "", 1680, 360, 1200, 315, "fraAttribute(2)", -1, AlignRight},
        {Kind::Label, "lblDepth", "Item Depth", 120, 735, 1500, 255, "fraAttribute(2)"},
        {Kind::TextBox, "txtDepth", "", 1680, 690, 1200, 315, "fraAttribute(2)", -1, AlignRight},
        {Kind::Label, "lblWidth", "Item Width", 120, 1065, 1500, 255, "fraAttribute(2)"},
        {Kind::TextBox, "txtWidth", "", 1680, 1020, 1200, 315, "fraAttribute(2)", -1, AlignRight},
        {Kind::Label, "lblColor", "Item Color", 3360, 75, 1320, 255, "fraAttribute(2)"},
        {Kind::TextBox, "txtColor", "", 4740, 30, 1800, 315, "fraAttribute(2)"},
        {Kind::Label, "lblSize", "Item Size", 3360, 405, 1320, 255, "fraAttribute(2)"},
        {Kind::TextBox, "txtSize", "", 4740, 360, 1800, 315, "fraAttribute(2)"},
        {Kind::Label, "lblClass", "Item Class", 3360, 735, 1320, 255, "fraAttribute(2)"},
        {Kind::TextBox, "txtClass", "", 4740, 690, 1800, 315, "fraAttribute(2)"},

        {Kind::Frame, "fraAttribute", "", 120, 4410, 11340, 2520, "fraDetail", 3, NoBorder},
        {Kind::Label, "lblLineRemark", "Line Remark", 120, 75, 1500, 255, "fraAttribute(3)"},
        {Kind::TextBox, "txtLineRemark", "", 1680, 30, 9000, 1200, "fraAttribute(3)", -1, MultiLine | ScrollVertical},

        {Kind::Frame, "fraAttribute", "", 120, 4410, 11340, 2520, "fraDetail", 4, NoBorder},
        {Kind::Label, "lblUDF1", "UDF1", 120, 75, 900, 255, "fraAttribute(4)"},
        {Kind::TextBox, "txtUDF1", "", 1080, 30, 3600, 315, "fraAttribute(4)"},
        {Kind::Label, "lblUDF2", "UDF2", 120, 405, 900, 255, "fraAttribute(4)"},
        {Kind::TextBox, "txtUDF2", "", 1080, 360, 3600, 315, "fraAttribute(4)"},
        {Kind::Label, "lblUDF3", "UDF3", 120, 735, 900, 255, "fraAttribute(4)"},
        {Kind::TextBox, "txtUDF3", "", 1080, 690, 3600, 315, "fraAttribute(4)"},
        {Kind::Label, "lblUDF4", "UDF4", 5040, 75, 900, 255, "fraAttribute(4)"},
        {Kind::TextBox, "txtUDF4", "", 6000, 30, 3600, 315, "fraAttribute(4)"},
        {Kind::Label, "lblUDF5", "UDF5", 5040, 405, 900, 255, "fraAttribute(4)"},
        {Kind::TextBox, "txtUDF5", "", 6000, 360, 3600, 315, "fraAttribute(4)"},
    });
    // Only the controls that several methods use get a member. The remaining boxes, such as the
    // lot, the sizes and the UDF fields, are found by name whenever they are needed.
    tabAttribute_ = ctl<TabStrip>(this, QStringLiteral("tabAttribute"));
    txtLine_ = ctl<TextBox>(this, QStringLiteral("txtLine"));
    cboItem_ = ctl<ComboBox>(this, QStringLiteral("cboItem"));
    cboItemDescr_ = ctl<ComboBox>(this, QStringLiteral("cboItemDescr"));
    cboUnit_ = ctl<ComboBox>(this, QStringLiteral("cboUnit"));
    txtQty_ = ctl<TextBox>(this, QStringLiteral("txtQty"));
    cboUnit2_ = ctl<ComboBox>(this, QStringLiteral("cboUnit2"));
    txtQty2_ = ctl<TextBox>(this, QStringLiteral("txtQty2"));
    cboGrade_ = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    cboCustomer_ = ctl<ComboBox>(this, QStringLiteral("cboCustomer"));
    cboCurrency_ = ctl<ComboBox>(this, QStringLiteral("cboCurrency"));
    txtUnitCost_ = ctl<TextBox>(this, QStringLiteral("txtUnitCost"));
    txtRequiredDate_ = ctl<DTPicker>(this, QStringLiteral("txtRequiredDate"));
    txtExpiry_ = ctl<DTPicker>(this, QStringLiteral("txtExpiry"));
    txtProdDate_ = ctl<DTPicker>(this, QStringLiteral("txtProdDate"));

    // Tips and captions run in parallel, one entry for each attribute page, and the loop below
    // counts to four. A further page needs an entry in both arrays, a higher count here and in
    // tabAttribute_Click, and a frame with the next index.
    const char* const tips[] = {"Attributes List 1", "Attributes List 2", "Line Remark", ""};
    const char* const captions[] = {"1", "2", "3", "UDF"};
    for (int i = 0; i < 4; ++i) {
        // Tabs count from 1 while the arrays count from 0: i = 0 gives tab 1 with key PAGE1 and
        // caption "1", i = 3 gives tab 4 with key PAGE4 and caption "UDF". The tab's index must
        // equal the index of its "fraAttribute" frame.
        controls::Tab* tab = tabAttribute_->Tabs().Add(i + 1, QStringLiteral("PAGE%1").arg(i + 1),
                                                        QString::fromLatin1(captions[i]));
        // An empty tip starts with the terminating zero, so the UDF page gets no tooltip.
        if (tab && *tips[i])
            tab->setToolTipText(QString::fromLatin1(tips[i]));
    }
    // The status is shown from the stored line and is not among the values lineSaveText sends, so
    // typing into it would have no effect on the order.
    Set_Control_Locked(ctl<TextBox>(this, QStringLiteral("txtLineStatus")), true, 0);
    // An auto-default button in a dialog can be pressed by the Enter key; this keeps Enter during
    // line entry from opening the stock enquiry.
    ctl<CommandButton>(this, QStringLiteral("cmdStock"))->setAutoDefault(false);
    for (const char* name : {"txtLotNo", "txtBatchNo", "txtSize", "txtColor", "txtClass", "txtUDF1", "txtUDF2",
                             "txtUDF3", "txtUDF4", "txtUDF5"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(50);
    ctl<TextBox>(this, QStringLiteral("txtLineRemark"))->setMaxLength(255);
}

// Wires the line entry. It dereferences the pointers set by declareLineFields as well as the order
// grid, so both must exist by then. The supplier box is read only later, when a look-up opens.
void frmPOEntry::connectLineEvents()
{
    using controls::ComboBox;
    using controls::TextBox;
    stock::upperCaseTyping({cboItem_, cboUnit_, cboUnit2_, cboCustomer_,
                            controls::findControl(this, QStringLiteral("txtBatchNo")),
                            controls::findControl(this, QStringLiteral("txtLotNo")),
                            controls::findControl(this, QStringLiteral("txtSize")),
                            controls::findControl(this, QStringLiteral("txtColor")),
                            controls::findControl(this, QStringLiteral("txtClass"))});
    connect(tabAttribute_, &controls::TabStrip::Click, this, &frmPOEntry::tabAttribute_Click);
    // A click and a double click both load the line. The edit reads the line from the database
    // again each time, so a repeated run overwrites whatever was typed into the loaded boxes.
    connect(grdOrder_, &controls::FlexGrid::Click, this, &frmPOEntry::Edit_PO_Line);
    connect(grdOrder_, &controls::FlexGrid::DblClick, this, &frmPOEntry::Edit_PO_Line);
    // Leaving the product box fills the line from the product. A blank box is passed over, and so
    // is a focus change that happens while a product look-up is open.
    connect(cboItem_, &ComboBox::LostFocus, this, [this] {
        if (!lookingUp_ && !vb::Trim(cboItem_->Text()).isEmpty())
            Fill_Item_Details();
    });
    // The loop variable is captured by value, because the handler runs long after the loop has
    // ended and must keep its own pointer to the box.
    for (ComboBox* unit : {cboUnit_, cboUnit2_})
        connect(unit, &ComboBox::LostFocus, this, [unit] { Validate_UOM_Combo(unit); });
    // Each quantity is rounded by the unit beside it: txtQty by cboUnit, txtQty2 by cboUnit2.
    // Swapping the pairs would round by the wrong unit's rule.
    connect(txtQty_, &TextBox::LostFocus, this, [this] { roundQuantity(cboUnit_, txtQty_); });
    connect(txtQty2_, &TextBox::LostFocus, this, [this] { roundQuantity(cboUnit2_, txtQty2_); });

    // Reads the header's supplier at the moment of the look-up, so a supplier changed after the
    // screen was loaded is respected. The handlers below hold copies of these local lambdas, since
    // the locals are gone once this method returns.
    auto supplier = [this] { return vb::Trim(cboSupplier_->Text()); };
    // The item's look-ups fill the line once the choice is in, not when the look-up
    // window takes the focus.
    auto itemLookUp = [this](const std::function<void()>& lookUp) {
        // While this is set, the product box's LostFocus handler does nothing. It is cleared only
        // after the look-up has returned, so focus changes during the look-up do not start a fill
        // with a half-typed product.
        lookingUp_ = true;
        lookUp();
        lookingUp_ = false;
    };
    stock::lookUpOnDropDown(cboItem_, [this, supplier, itemLookUp] {
        itemLookUp([this, supplier] {
            QString item = cboItem_->Text();
            Item_Help(cboItem_, client(), item, QStringLiteral("SU"), QStringLiteral("ACTIVE"), cboItemDescr_,
                      supplier());
        });
    });
    stock::lookUpOnDropDown(cboItemDescr_, [this, supplier, itemLookUp] {
        itemLookUp([this, supplier] {
            QString typed = cboItemDescr_->Text();
            // The search by description has two modes. With supplier "S1" in the header it passes
            // "DSU" together with "S1"; with a blank supplier it passes "D2" and no supplier. Mode
            // and supplier must change together.
            const bool bySupplier = !supplier().isEmpty();
            Item_Help(cboItem_, client(), typed, bySupplier ? QStringLiteral("DSU") : QStringLiteral("D2"),
                      QStringLiteral("ACTIVE"), cboItemDescr_, bySupplier ? supplier() : QString());
        });
    });
    stock::lookUpOnDropDown(cboCustomer_, [this] {
        Popup_Help_List(QStringLiteral("STOCK_OWNER"), cboCustomer_, client(), cboCustomer_->Text(),
                        vb::Trim(cboItem_->Text()));
    });
    stock::lookUpOnDropDown(cboGrade_, [this] { Parameter_Help(QStringLiteral("GRADE"), cboGrade_); });
    stock::lookUpOnDropDown(cboCurrency_, [this] { Parameter_Help(QStringLiteral("CURRENCY"), cboCurrency_); });
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdStock")), &controls::CommandButton::Click,
            this, &frmPOEntry::cmdStock_Click);
}

// Opens the stock enquiry for the line's product. Client and product are both required, and a
// missing one ends the call with a message before any query is made.
void frmPOEntry::cmdStock_Click()
{
    if (client().isEmpty()) {
        lineBox(QStringLiteral("Please specify Client."), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboItem_->Text()).isEmpty()) {
        lineBox(QStringLiteral("Please specify Product."), platform::vbCritical);
        return;
    }
    // The request is read by position: client, product, the calling screen, and a flag passed as
    // text. The list is created at its full size because assigning to an index does not extend a
    // QStringList; entries not set here stay null strings.
    QStringList request(framework::kQueryStockInputCount);
    request[0] = client();
    request[1] = vb::Trim(cboItem_->Text());
    request[2] = QStringLiteral("frmPOEntry");
    request[3] = QStringLiteral("FALSE");
    // The call takes a result list of this size, but nothing in it is copied back into the line.
    QStringList answer(framework::kQueryStockResultCount);
    Query_Stock_Popup(request, answer);
}

void frmPOEntry::tabAttribute_Click()
{
    controls::Tab* selected = tabAttribute_->SelectedItem();
    // With no tab selected the first page is shown, so the area is not left blank.
    const int shown = selected ? selected->Index() : 1;
    // Every frame is visited, since they lie on top of each other and the former page has to be
    // hidden as the new one appears. With tab 3 selected, frame 3 becomes visible and 1, 2 and 4
    // are hidden.
    for (int n = 1; n <= 4; ++n) {
        if (QWidget* frame = controls::findControl(this, QStringLiteral("fraAttribute"), n))
            frame->setVisible(n == shown);
    }
}

// ---- line load and edit -----------------------------------------------------------------

QString frmPOEntry::linesReadText(const QString& line) const
{
    QString text = QStringLiteral("EXEC get_po_detail ") + Sql_Value(kGridKey, QStringLiteral("C")) + kLineSeparator
                   + Sql_Value(client(), QStringLiteral("C")) + kLineSeparator
                   + Sql_Value(cboOrder_->Text(), QStringLiteral("C"));
    // The test is for null, not for empty: the default argument is a null string and means every
    // line, whereas an empty but non-null string would still add an argument.
    if (!line.isNull())
        text += kLineSeparator + Sql_Value(line, QStringLiteral("N"));
    return text;
}

// Rereads the order's lines while keeping the user's scroll position. Saving and deleting a line
// both end here, so the grid shows what the database holds and not what was typed.
void frmPOEntry::Load_PO_Lines()
{
    // Has to be read before the rows are dropped, because a grid cut down to its heading has no
    // scroll position left to restore.
    const int top = grdOrder_->TopRow();
    // One row remains, the heading; the order's lines start at row 1.
    grdOrder_->setRows(1);
    Load_Grid(*grdOrder_, linesReadText());
    Grid_Set_Top_Row(*grdOrder_, top);
    // The remembered row belongs to the old contents and after a reload may stand for a different
    // line, so the selection starts afresh.
    selectedRow_ = 0;
    updateReleaseButton();
}

// Brings the clicked line into the entry boxes. The grid supplies only the line number; the values
// come from a new read of that one line, so they are current even if the grid is not. The boxes
// are filled in a fixed order: product first, then the product's defaults, then the stored values
// over them.
void frmPOEntry::Edit_PO_Line()
{
    // Fewer than two rows means there is only the heading and nothing to edit.
    if (grdOrder_->Rows() < 2)
        return;
    selectedRow_ = Grid_Select_Row(selectedRow_, *grdOrder_);
    // Row 0 is the heading, so only rows from 1 up name a line.
    if (selectedRow_ < 1)
        return;
    // Column 0 holds the line number. The row index would not do, as it need not agree with the
    // line number once a line has been deleted.
    txtLine_->setText(vb::Trim(grdOrder_->TextMatrix(int(selectedRow_), 0)));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(linesReadText(txtLine_->Text()));
    if (!rs || rs->Eof())
        return;
    // A blank date becomes an empty value, which leaves the picker without a date. Otherwise the
    // field itself is passed, not its text, so the date is not parsed again from a display format.
    txtRequiredDate_->setValue(vb::Trim(rs->Text(QStringLiteral("req_delivery"))).isEmpty()
                                   ? QVariant()
                                   : rs->Fields(QStringLiteral("req_delivery")));
    // Must be set before the fill, which takes the product from this box.
    cboItem_->setText(rs->Text(QStringLiteral("item_no")));
    Fill_Item_Details();
    // Replaces the product's own description, just set by the fill, with the one stored on the
    // line.
    Combo_Show_Value(cboItemDescr_, rs->Text(QStringLiteral("Description")));
    for (const auto& [control, column] : kLineColumns) {
        QWidget* w = controls::findControl(this, QString::fromLatin1(control));
        const QString name = QString::fromLatin1(column);
        // A column the answer does not carry is skipped, and its box keeps what it held after the
        // fill.
        if (!w || !rs->HasField(name))
            continue;
        // Date pickers need a value and not text, with the same treatment of blanks as the
        // requirement date above.
        if (auto* picker = qobject_cast<controls::DTPicker*>(w))
            picker->setValue(vb::Trim(rs->Text(name)).isEmpty() ? QVariant() : rs->Fields(name));
        else
            controls::setText(w, rs->Text(name));
    }
}

// ---- item fill ------------------------------------------------------------------------------

void frmPOEntry::Fill_Item_Details()
{
    // Sets the line up for the product in the box, both when the user leaves the box and when a
    // stored line is loaded. It overwrites description, units, grade and cost, so a caller with
    // its own values for these has to apply them afterwards.
    const QString clientCode = client();
    const QString item = vb::Trim(cboItem_->Text());
    if (item.isEmpty())
        return;
    Combo_Show_Value(cboItemDescr_, Get_Product_Description(clientCode, item));
    // Each list is loaded before its default is looked up, because Find_In_List can only select an
    // entry that is already there. The first unit takes its default from the product's packing,
    // the second from its unit of measure.
    Load_Product_UOM_Combo(cboUnit_, clientCode, item);
    Find_In_List(Get_Whole_Loose_Packing(clientCode, item), cboUnit_);
    Load_Product_UOM_Combo(cboUnit2_, clientCode, item);
    Find_In_List(Get_Whole_Loose_UOM(clientCode, item), cboUnit2_);
    // Kept in the member, not in a local, because productConfig() hands it out after the fill.
    config_ = Get_Product_Config(clientCode, item);
    // Pairs each tracked attribute's box with the flag that opens it. Height, width and depth
    // share the one dimensions flag, so they open and close together. A new tracked attribute
    // needs an entry here, in kLineColumns, in lineSaveText and in Clear_PO_Line.
    const std::pair<const char*, bool> tracked[] = {
        {"txtLotNo", config_.bLot},        {"txtBatchNo", config_.bBatch},     {"txtExpiry", config_.bExpiry},
        {"txtProdDate", config_.bProduction}, {"txtSize", config_.bSize},      {"txtColor", config_.bColor},
        {"txtClass", config_.bClass},      {"txtWeight", config_.bWeight},     {"txtHeight", config_.bDimensions},
        {"txtWidth", config_.bDimensions}, {"txtDepth", config_.bDimensions}, {"cboCustomer", config_.bOwner}};
    for (const auto& [name, on] : tracked)
        Set_Control_Enabled(controls::findControl(this, QString::fromLatin1(name)), on, 0);
    cboGrade_->setText(config_.sDefaultGrade);
    // Depends on the supplier in the header as well as on the product. It is handed the currency
    // and price boxes to fill; Edit_PO_Line then puts the stored price and currency over them.
    Get_Item_Cost(clientCode, vb::Trim(cboSupplier_->Text()), item, cboCurrency_, txtUnitCost_);
    // The order quantity is the next thing to enter. As Edit_PO_Line goes through this method too,
    // loading a stored line also moves the focus there.
    Set_Focus(txtQty2_);
}

void frmPOEntry::roundQuantity(controls::ComboBox* unit, controls::TextBox* qty)
{
    // A blank quantity stays blank instead of being converted to a number and written back.
    if (vb::Trim(qty->Text()).isEmpty())
        return;
    qty->setText(vb::CStr(Round_By_UOM(unit->Text(), Text_To_Number(qty->Text()))));
}

// ---- save, delete, clear --------------------------------------------------------------------

QString frmPOEntry::lineSaveText() const
{
    // Short names for the three kinds of SQL value: text, number and date. The kind chosen for an
    // argument decides how its value is written into the call.
    auto c = [](const QString& v) { return Sql_Value(v, QStringLiteral("C")); };
    auto n = [](const QString& v) { return Sql_Value(v, QStringLiteral("N")); };
    auto d = [](const controls::DTPicker* p) { return Sql_Value(p->Value(), QStringLiteral("DATE")); };
    // The requirement date is first formatted with the application's date format, unlike the
    // expiry and production dates, which pass the picker's value directly. Without a date an empty
    // value is passed on.
    const QVariant required = txtRequiredDate_->isNull()
                                  ? QVariant()
                                  : QVariant(vb::Format(txtRequiredDate_->Value(), g_sDateFormat));
    // The 33 arguments of upd_order_line in the procedure's order. They carry no names, so moving,
    // adding or dropping one shifts all that follow into the wrong parameters.
    const QStringList a{
        c(client()),
        c(cboOrder_->Text()),
        c(txtLine_->Text()),
        c(cboSupplier_->Text()),
        c(txtReference_->Text()),
        c(cboCustomer_->Text()),
        c(cboItem_->Text()),
        c(cboUnit_->Text()),
        n(txtQty_->Text()),
        c(cboUnit2_->Text()),
        n(txtQty2_->Text()),
        c(cboCurrency_->Text()),
        n(txtUnitCost_->Text()),
        Sql_Value(required, QStringLiteral("DATE")),
        c(cboGrade_->Text()),
        c(text(this, "txtLotNo")),
        c(text(this, "txtBatchNo")),
        d(txtExpiry_),
        d(txtProdDate_),
        c(text(this, "txtSize")),
        c(text(this, "txtColor")),
        c(text(this, "txtClass")),
        n(text(this, "txtWidth")),
        n(text(this, "txtDepth")),
        n(text(this, "txtHeight")),
        n(text(this, "txtWeight")),
        c(g_oLogin->User_ID()),
        c(text(this, "txtLineRemark")),
        c(text(this, "txtUDF1")),
        c(text(this, "txtUDF2")),
        c(text(this, "txtUDF3")),
        c(text(this, "txtUDF4")),
        c(text(this, "txtUDF5")),
    };
    return QStringLiteral("upd_order_line ") + a.join(kLineSeparator);
}

// Checks the owner, sends the line and judges the result by the status row that comes back. Only a
// status of 0 counts as saved; in any other case the boxes and the grid stay as they are, so the
// entry is not lost.
void frmPOEntry::Save_PO_Line()
{
    // The typed owner stays in the box for the user to correct.
    if (cboCustomer_->ListCount() > 0 && Find_List_Index(cboCustomer_->Text(), cboCustomer_, true) < 0) {
        // Reached only when the owner list has entries and the typed owner is not among them. With
        // an empty list there is nothing to compare with, and the owner goes to the server as
        // typed.
        lineBox(QStringLiteral("Invalid Customer Code."), platform::vbExclamation);
        Set_Focus(cboCustomer_);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(lineSaveText());
    // Stays false when no recordset or no row comes back, so a missing answer is not taken for
    // success.
    bool saved = false;
    if (rs && !rs->Eof()) {
        const StatusRow status = StatusRow::read(*rs);
        saved = status.sqlstatus == 0;
        if (!saved)
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    }
    // Releases the answer before the reload below runs its own query.
    rs.reset();
    if (saved) {
        // The grid is reloaded first and the boxes are emptied after it, and only once the save
        // has succeeded.
        Load_PO_Lines();
        Clear_PO_Line();
    }
    Set_Focus(cboItem_);
}

// Deletes the line whose number is in the line box. Two checks come before the call: the order's
// status must still allow changes, and there must be a line number.
void frmPOEntry::Delete_PO_Line()
{
    const QString status = vb::Trim(lblStatus_->Caption());
    // Exactly these two status texts allow a deletion; any other caption, a blank one included, is
    // refused.
    if (status != u"DATA ENTRY" && status != u"WAITING") {
        lineBox(QStringLiteral("Error! Purchase Order cannot be modified."), platform::vbCritical);
        return;
    }
    if (vb::Trim(txtLine_->Text()).isEmpty()) {
        lineBox(QStringLiteral("Invalid Line Number!"), platform::vbCritical);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("delete_po_detail ") + Sql_Value(client(), QStringLiteral("C")) + kLineSeparator
        + Sql_Value(cboOrder_->Text(), QStringLiteral("C")) + kLineSeparator
        + Sql_Value(txtLine_->Text(), QStringLiteral("C")) + kLineSeparator
        + Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")));
    // The server's message is shown on success as well as on failure. Only -1 gets the error icon,
    // so a status of 0 appears as information. This differs from the line save, where every status
    // other than 0 is an error.
    if (rs && !rs->Eof()) {
        const StatusRow answer = StatusRow::read(*rs);
        lineBox(answer.sqlmsg, answer.sqlstatus == -1 ? platform::vbCritical : platform::vbInformation);
    }
    rs.reset();
    // Runs whatever the answer was, so the grid shows the lines the order really has.
    Load_PO_Lines();
    Clear_PO_Line();
}

// Empties the line entry after a line was saved or deleted. It touches only the boxes and leaves
// the grid and the database alone.
void frmPOEntry::Clear_PO_Line()
{
    // Clear empties the list itself, not just the text. Units and description belong to the last
    // product and are filled again for the next one. Once the owner list is empty, the owner check
    // in Save_PO_Line is passed over until the list has entries again.
    cboUnit_->Clear();
    cboCustomer_->Clear();
    cboItemDescr_->Clear();
    // Only the selection is dropped here; the currencies stay in the list because they do not
    // depend on the product.
    cboCurrency_->setListIndex(-1);
    txtLine_->setText(QString());
    cboUnit2_->setText(QString());
    for (const char* name : {"txtQty", "txtQty2", "txtUnitCost", "txtLineStatus", "txtBatchNo", "txtLotNo", "txtSize",
                             "txtColor", "txtClass", "txtWeight", "txtHeight", "txtWidth", "txtDepth", "txtLineRemark",
                             "txtUDF1", "txtUDF2", "txtUDF3", "txtUDF4", "txtUDF5"})
        controls::setText(controls::findControl(this, QString::fromLatin1(name)), QString());
    // An empty value means no date, as it does in Edit_PO_Line. Without this the next line would
    // take over the dates of the last one.
    txtExpiry_->setValue(QVariant());
    txtProdDate_->setValue(QVariant());
}

} // namespace inbound
