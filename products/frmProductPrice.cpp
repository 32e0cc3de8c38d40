// A client's price lists. The screen keeps nothing between calls: every Save and Delete
// goes to the server and the list is read back, whatever the server answered.

#include "products/frmProductPrice.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Numbering.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

using namespace controls;
using config::C;

namespace {

// Sql_Value delivers the finished argument text, so cmdSave puts this result into the call as it
// stands, without wrapping it in C as it does the codes.
QString dateArgument(const DTPicker* picker)
{
    return Sql_Value(picker->Value(), QStringLiteral("DATE"));
}

// A date of the list's answer as the picker takes it; the text when it is no date.
QVariant answerDate(const platform::Recordset& rs, const char* column)
{
    const QVariant value = rs.Fields(QLatin1String(column));
    // A value already typed as a date or date-time skips the parse; other values, such as text, go
    // through vb::CDate.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value;
    const QDateTime parsed = vb::CDate(value);
    return parsed.isValid() ? QVariant(parsed) : value;
}

} // namespace

// Declares the controls from one table, then fetches pointers to those the code works with and
// connects their signals. The table has to come first, because ctl finds a control by the name
// given there: renaming a row means changing its ctl call as well.
frmProductPrice::frmProductPrice() : Screen(QStringLiteral("frmProductPrice"), 11160, 7380)
{
    setCaption(QStringLiteral("Product Price Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Frame, "fraHeader", "", 120, 60, 10920, 1200},
        {Kind::Label, "lblClient", "Client", 120, 345, 1080, 255, "fraHeader"},
        {Kind::ComboBox, "cboClient", "", 1260, 300, 1800, 315, "fraHeader"},
        {Kind::Label, "lblRefNo", "Reference", 3300, 345, 1200, 255, "fraHeader"},
        {Kind::ComboBox, "cboRefNo", "", 4560, 300, 2160, 315, "fraHeader"},
        {Kind::Label, "lblPriceType", "Price Type", 6960, 345, 1320, 255, "fraHeader"},
        {Kind::ComboBox, "cboPriceType", "", 8340, 300, 2040, 315, "fraHeader"},
        {Kind::Label, "lblValidFrom", "Valid From", 120, 765, 1080, 255, "fraHeader"},
        {Kind::DTPicker, "dtpValidFrom", "", 1260, 720, 1800, 315, "fraHeader"},
        {Kind::Label, "lblValidTo", "Valid To", 3300, 765, 1200, 255, "fraHeader"},
        {Kind::DTPicker, "dtpValidTo", "", 4560, 720, 2160, 315, "fraHeader"},
        {Kind::Frame, "fraDetail", "", 120, 1320, 10920, 5940},
        {Kind::Label, "lblItemNo", "Item Code", 120, 345, 1080, 255, "fraDetail"},
        {Kind::ComboBox, "cboItemNo", "", 1260, 300, 2040, 315, "fraDetail", -1, 0, 1},
        {Kind::Label, "lblUOM", "UOM", 3480, 345, 660, 255, "fraDetail"},
        {Kind::ComboBox, "cboUOM", "", 4200, 300, 1200, 315, "fraDetail", -1, 0, 1},
        {Kind::Label, "lblCurrency", "Currency", 5580, 345, 1020, 255, "fraDetail"},
        {Kind::ComboBox, "cboCurrency", "", 6660, 300, 1200, 315, "fraDetail"},
        {Kind::Label, "lblPrice", "Price", 8040, 345, 720, 255, "fraDetail"},
        {Kind::TextBox, "txtPrice", "", 8820, 300, 1560, 315, "fraDetail", -1, AlignRight},
        {Kind::FlexGrid, "Grid", "", 120, 780, 10680, 5040, "fraDetail"},
    });
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboRefNo_ = ctl<ComboBox>(this, QStringLiteral("cboRefNo"));
    cboPriceType_ = ctl<ComboBox>(this, QStringLiteral("cboPriceType"));
    cboItemNo_ = ctl<ComboBox>(this, QStringLiteral("cboItemNo"));
    cboUOM_ = ctl<ComboBox>(this, QStringLiteral("cboUOM"));
    cboCurrency_ = ctl<ComboBox>(this, QStringLiteral("cboCurrency"));
    txtPrice_ = ctl<TextBox>(this, QStringLiteral("txtPrice"));
    dtpValidFrom_ = ctl<DTPicker>(this, QStringLiteral("dtpValidFrom"));
    dtpValidTo_ = ctl<DTPicker>(this, QStringLiteral("dtpValidTo"));
    grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));

    // The key code comes by reference, so the handler replaces the character before the box takes
    // it. It is connected to the client and item boxes; text in the other boxes keeps its case.
    auto upperCase = [](int& keyAscii) { config::upperCaseKey(keyAscii); };
    for (ComboBox* code : {cboClient_, cboItemNo_})
        connect(code, &ComboBox::KeyPress, this, upperCase);
    // Remembers that the box changed since the last look-up, so that cboClient_DropDown knows
    // whether its text is something to search for.
    connect(cboClient_, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    connect(cboClient_, &ComboBox::DropDown, this, &frmProductPrice::cboClient_DropDown);
    connect(cboRefNo_, &ComboBox::DropDown, this, &frmProductPrice::cboRefNo_DropDown);
    connect(cboPriceType_, &ComboBox::DropDown, this, &frmProductPrice::cboPriceType_DropDown);
    connect(cboCurrency_, &ComboBox::DropDown, this, [this] {
        Parameter_Help(QStringLiteral("CURRENCY"), cboCurrency_);
        config::closeListAfterLookup(cboCurrency_);
    });
    // The item and unit boxes are simple combos: F2 (which opens a combo's list) runs
    // their look-ups.
    connect(cboItemNo_, &ComboBox::DropDown, this, &frmProductPrice::cboItemNo_DropDown);
    connect(cboUOM_, &ComboBox::DropDown, this, &frmProductPrice::cboUOM_DropDown);
    connect(grid_, &FlexGrid::Click, this, &frmProductPrice::Grid_Click);
}

// The current client is shown after the clear, and the typed flag is reset last, because filling
// the box can raise Change and would make the preset client look like typed text.
void frmProductPrice::loadScreen()
{
    Load_Grid_Title(QStringLiteral("PRODUCTPRICE"), 1, *grid_, nullptr, QString());
    cmdClear();
    Show_Current_Client(cboClient_);
    m_bClientTyped = false;
}

// A reference of blanks counts as none, so cmdSave then draws a new number and cmdDelete does
// nothing.
bool frmProductPrice::hasReference() const
{
    return !vb::Trim(cboRefNo_->Text()).isEmpty();
}

// ---- the commands ---------------------------------------------------------------------------

void frmProductPrice::cmdClear()
{
    // The client stays: clearing prepares for another list of the same client. Both dates start at
    // today, which gives a new list a period of one day unless the user changes it.
    cboRefNo_->setText(QString());
    dtpValidFrom_->setValue(platform::today());
    dtpValidTo_->setValue(platform::today());
    Clear_Price_Line_Fields();
    grid_->setRows(1);
}

// Empties the price type too, although that box sits in the header, because the type is part of
// what identifies a line.
void frmProductPrice::Clear_Price_Line_Fields()
{
    for (ComboBox* box : {cboItemNo_, cboPriceType_, cboUOM_, cboCurrency_})
        box->setText(QString());
    txtPrice_->setText(QString());
    m_nClickedRow = 0;
}

// Reads the lines for the client, reference and price type now in the boxes and rebuilds the grid
// from them. It runs for Get, after Save and Delete, and after a reference or price type is looked
// up, so those boxes must hold their final values before the call.
void frmProductPrice::Load_Price_List()
{
    // Taken before the rows are dropped, since the shorter grid loses its scroll position; it is
    // put back once the new lines are in.
    const int topRow = grid_->TopRow();
    grid_->setRows(1);
    auto rs = ExecuteSQL(config::callText(QStringLiteral("product_price_list "),
                                          {C(cboClient_->Text()), C(cboRefNo_->Text()), C(cboPriceType_->Text())}));
    // With no answer or no lines the grid stays at its heading row, and the price type and dates
    // keep what they showed.
    if (!rs || rs->Eof())
        return;
    // The box takes the type of the first line, and the next load passes that type to the server.
    cboPriceType_->setText(rs->Text(QStringLiteral("price_type")));
    // The period belongs to one named list, so without a reference the pickers keep their dates.
    if (hasReference()) {
        dtpValidFrom_->setValue(answerDate(*rs, "valid_from"));
        dtpValidTo_->setValue(answerDate(*rs, "valid_to"));
    }
    // The order here is the grid's column order, and Grid_Click reads the cells back by number:
    // item 0, price type 2, unit 3, currency 4, price 5. A column moved here must be moved there
    // too.
    static const char* const columns[] = {"item_no", "item_description", "price_type", "UOM", "Currency", "price"};
    for (; !rs->Eof(); rs->MoveNext()) {
        grid_->AddItem(QString());
        const int row = grid_->Rows() - 1;
        for (int c = 0; c < 6; ++c)
            grid_->setTextMatrix(row, c, rs->Text(QLatin1String(columns[c])));
    }
    rs->Close();
    grid_->setFixedRows(grid_->Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(*grid_, topRow);
    // The remembered row may no longer exist. With row 7 in bold and four lines read back, the
    // grid has 5 rows and 7 fails the test, so no row is marked; with nine lines it has 10 rows
    // and row 7 is marked again.
    if (m_nBoldRow >= 1 && m_nBoldRow < grid_->Rows()) {
        grid_->setRow(int(m_nBoldRow));
        m_nBoldRow = Grid_Select_Row(m_nBoldRow, *grid_);
    }
}

void frmProductPrice::cmdSave()
{
    const QString maker = C(g_oLogin->User_ID());
    // The new number must be in the reference box before the call is built, because the call and
    // the reload after it both read that box. It is drawn for the warehouse of the client.
    if (!hasReference())
        Fill_Next_Seq(cboRefNo_, Get_Client_Warehouse(cboClient_->Text()), QStringLiteral("PRICE_REF"), QString());
    // The list's dates travel with each line saved, so saving one line also sends the period shown
    // in the pickers.
    Execute_Update(config::callText(QStringLiteral("product_price_update "),
                                    {maker, C(cboClient_->Text()), C(cboRefNo_->Text()), dateArgument(dtpValidFrom_),
                                     dateArgument(dtpValidTo_), C(cboItemNo_->Text()), C(cboPriceType_->Text()),
                                     C(cboUOM_->Text()), C(cboCurrency_->Text()),
                                     Sql_Value(txtPrice_->Text(), QStringLiteral("N"))}),
                   true);
    Load_Price_List();
}

void frmProductPrice::cmdDelete()
{
    // A delete needs a named list; without one nothing is sent and the grid is not reloaded.
    if (!hasReference())
        return;
    // The line is named by client, reference, item, price type and unit. Currency and price are
    // not sent, so editing them before a delete makes no difference.
    Execute_Update(config::callText(QStringLiteral("product_price_delete "),
                                    {C(g_oLogin->User_ID()), C(cboClient_->Text()), C(cboRefNo_->Text()),
                                     C(cboItemNo_->Text()), C(cboPriceType_->Text()), C(cboUOM_->Text())}),
                   true);
    Load_Price_List();
}

// Prints from the server's data, not from the grid: the report gets the client, reference and
// price type in the boxes, so an entry not yet saved does not appear.
void frmProductPrice::Print_Price_List(bool preview)
{
    QString reportFile = Get_Report_Template(cboClient_->Text(), QStringLiteral("REPORT_PRODUCT_PRICELIST"), QString(),
                                             true);
    // A client without a template of its own gets the standard report.
    if (vb::Trim(reportFile).isEmpty())
        reportFile = QStringLiteral("ProductPriceList.rpt");
    framework::ReportRunner* report = framework::reportRunner();
    if (!report)
        return;
    report->setReportName(reportFile);
    // The report takes its parameters by position, so these numbers must match the order the
    // report file expects.
    report->Parm_List(1, cboClient_->Text());
    report->Parm_List(2, cboRefNo_->Text());
    report->Parm_List(3, cboPriceType_->Text());
    if (preview) {
        report->Preview_Report();
    } else {
        long copies = 1;
        report->Print_Report(copies);
    }
}

// ---- the grid and the look-ups ---------------------------------------------------------------

void frmProductPrice::Grid_Click()
{
    // Row 0 is the heading; with fewer than two rows there is no line to take.
    if (grid_->Rows() < 2)
        return;
    // The row is noted before Grid_Select_Row works on the grid, so the fields are filled from the
    // row that was clicked.
    m_nClickedRow = grid_->Row();
    m_nBoldRow = Grid_Select_Row(m_nBoldRow, *grid_);
    const int row = m_nClickedRow;
    // Column 1, the description, has no entry field and is skipped. The focus ends in the price,
    // the value most easily changed without naming a different line.
    cboItemNo_->setText(grid_->TextMatrix(row, 0));
    cboPriceType_->setText(grid_->TextMatrix(row, 2));
    cboUOM_->setText(grid_->TextMatrix(row, 3));
    cboCurrency_->setText(grid_->TextMatrix(row, 4));
    txtPrice_->setText(grid_->TextMatrix(row, 5));
    Set_Focus(txtPrice_);
}

void frmProductPrice::cboClient_DropDown()
{
    // Typed text is passed on as the search; a client left by an earlier look-up is not, so the
    // user is offered the choice afresh.
    QString client = m_bClientTyped ? cboClient_->Text() : QString();
    Client_Help(cboClient_, client, QStringLiteral("CODE"));
    config::closeListAfterLookup(cboClient_);
    // Reset after the look-up, because the look-up writing to the box can set the flag again.
    m_bClientTyped = false;
    // The reference and lines on show belong to the client before, so they go even if the same
    // client is chosen again.
    cmdClear();
}

void frmProductPrice::cboRefNo_DropDown()
{
    Popup_Help_Ex(QStringLiteral("PRICE_REF"), cboRefNo_, {cboClient_->Text(), cboRefNo_->Text()});
    config::closeListAfterLookup(cboRefNo_);
    // Leaving the look-up with an empty reference keeps the grid as it is.
    if (hasReference())
        Load_Price_List();
}

void frmProductPrice::cboPriceType_DropDown()
{
    Parameter_Help(QStringLiteral("PRICE TYPE"), cboPriceType_);
    config::closeListAfterLookup(cboPriceType_);
    // With a list open the type narrows the lines shown; without one it is just part of the entry.
    if (hasReference())
        Load_Price_List();
}

void frmProductPrice::cboItemNo_DropDown()
{
    // The price shown belongs to the item before, so it goes before another is chosen.
    txtPrice_->setText(QString());
    QString item = cboItemNo_->Text();
    Item_Help(cboItemNo_, cboClient_->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), nullptr, QString());
    config::closeListAfterLookup(cboItemNo_);
}

void frmProductPrice::cboUOM_DropDown()
{
    // The units are looked up for the client and item in the boxes, so the item should be entered
    // first.
    Popup_Help_List(QStringLiteral("ITEM_UOM"), cboUOM_, cboClient_->Text(), cboItemNo_->Text(), QString());
    config::closeListAfterLookup(cboUOM_);
}
