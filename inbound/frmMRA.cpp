// The material returns advice screen: layout, pages, the client, customer and address,
// the reference and Get, the lines, saves, deletes, authorisation, force close and print.

#include "inbound/frmMRA.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/MaskEdBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/PageFocus.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/Products.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace inbound {

namespace {

// Keeps one advice at a time, a header and its lines, both found by client and reference. Leaving
// the reference box runs cmdGet, which fills the header and has Load_MRA_Lines fill the grid; a
// click there fetches one line into the boxes. page_ decides whether Save, Delete and Clear act on
// the header or on a line. The header's save brings back the reference, and the details page stays
// shut until there is one. The caption of lblStatus_ is shared state: while it reads DATA ENTRY
// the customer's address may be filled in and the advice authorised.
const QString kMraComma = QStringLiteral(", ");
// Compared with the caption of lblStatus_, which is also filled from the server's Status column,
// so the spelling must equal the server's.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
// Four decimals, negatives in brackets: 1234.5 shows as 1,234.5000 and -2 as (2.0000).
const QString kPriceFormat = QStringLiteral("#,##0.0000;(#,##0.0000)");

// Turns a box's text into a character value for a command. Quantities, prices and line numbers go
// through here too, so the server receives them all as text.
QString mraLiteral(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Returns the button pressed, which cmdClose_Click needs for its question.
int mraBox(const QString& message, int style)
{
    return platform::ui().msgBox(message, style, g_sAppTitle);
}

// The collection address: each mraBox and the column of the advice and of the customer's
// record that fills it.
struct AddressField {
    // Must match a name in declareControls_, since the box is looked up by it at run time.
    const char* control;
    const char* column;
};
// Filling and clearing the address both walk this table. headerSaveText does not: it names its
// boxes itself, so a new address box needs an entry in both places.
const AddressField kAddress[] = {
    {"txtDlvr_to", "DELIVER_TO"},           {"txtDlvr_Street", "deliver_street"},
    {"txtDlvr_Bldg", "deliver_building"},   {"txtDlvr_Street3", "deliver_street3"},
    {"txtDlvr_Town", "deliver_town"},       {"txtDlvr_State", "deliver_state"},
    {"txtDlvr_Country", "deliver_country"}, {"txtDlvr_PostCode", "deliver_postcode"},
    {"txtContact", "contact_person"},       {"txtPhone", "Phone"},
};

} // namespace

// The controls must exist before connectEvents, which connects through the member pointers.
frmMRA::frmMRA() : Screen(QStringLiteral("frmMRA"), 11400, 8340)
{
    setCaption(QStringLiteral("Material Returns Advice"));
    declareControls_();
    connectEvents();
}

void frmMRA::declareControls_()
{
    using namespace controls;
    // fraHeader and fraDetail fill the same rectangle, and tabPage_Click shows one of them.
    // cmdRelease stands on the screen itself, outside both frames, so it stays visible on each
    // page and is enabled or disabled separately.
    declareControls(this, {
        {Kind::Frame, "fraClient", "", 120, 60, 11160, 1140},
        {Kind::Label, "lblClient", "Client", 120, 285, 1260, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 1440, 240, 1800, 315, "fraClient"},
        {Kind::Label, "lblMRAref", "MRA Reference", 3420, 285, 1500, 255, "fraClient"},
        {Kind::ComboBox, "cboMRAref", "", 4980, 240, 1920, 315, "fraClient"},
        {Kind::Label, "lblDate", "Date", 7080, 285, 900, 255, "fraClient"},
        {Kind::Label, "lblDateEntry", "", 8040, 285, 1800, 255, "fraClient", -1, Border},
        {Kind::Label, "lblCustomer", "Customer", 120, 705, 1260, 255, "fraClient"},
        {Kind::ComboBox, "cboCustomer", "", 1440, 660, 1800, 315, "fraClient"},
        {Kind::Label, "lblDeliveryNote", "Delivery Note", 3420, 705, 1500, 255, "fraClient"},
        {Kind::ComboBox, "cboDeliveryNote", "", 4980, 660, 1920, 315, "fraClient"},
        {Kind::Label, "lblStatusCaption", "Status", 7080, 705, 900, 255, "fraClient"},
        {Kind::Label, "lblStatus", "", 8040, 705, 1800, 255, "fraClient", -1, Border},
        {Kind::CommandButton, "cmdRelease", "Authorise for Returns", 8760, 1260, 2520, 375},

        {Kind::TabStrip, "tabPage", "", 120, 1320, 8400, 375},
        {Kind::Frame, "fraHeader", "Collection Authorisation", 120, 1740, 11160, 6480},
        {Kind::Label, "lblCustName", "Customer Name", 120, 345, 1560, 255, "fraHeader"},
        {Kind::ComboBox, "cboCustName", "", 1740, 300, 5400, 315, "fraHeader"},
        {Kind::Label, "lblDlvr_Code", "Delivery Code", 7320, 345, 1500, 255, "fraHeader"},
        {Kind::ComboBox, "cboDlvr_Code", "", 8880, 300, 2040, 315, "fraHeader"},
        {Kind::Label, "lblAddress", "Address", 120, 765, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_to", "", 1740, 720, 5400, 315, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Street", "", 1740, 1080, 5400, 315, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Bldg", "", 1740, 1440, 5400, 315, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Street3", "", 1740, 1800, 5400, 315, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Town", "", 1740, 2160, 5400, 315, "fraHeader"},
        {Kind::Label, "lblState", "State", 120, 2565, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_State", "", 1740, 2520, 2400, 315, "fraHeader"},
        {Kind::Label, "lblCountry", "Country", 4320, 2565, 1140, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Country", "", 5520, 2520, 1620, 315, "fraHeader"},
        {Kind::Label, "lblPostCode", "Postal Code", 120, 2925, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_PostCode", "", 1740, 2880, 2400, 315, "fraHeader"},
        {Kind::Label, "lblContact", "Contact", 120, 3285, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtContact", "", 1740, 3240, 3600, 315, "fraHeader"},
        {Kind::Label, "lblPhone", "Telephone", 5520, 3285, 1200, 255, "fraHeader"},
        {Kind::TextBox, "txtPhone", "", 6780, 3240, 2400, 315, "fraHeader"},
        {Kind::Label, "lblInstruction", "Instruction", 120, 3645, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtInstruction", "", 1740, 3600, 9180, 2160, "fraHeader", -1, MultiLine | ScrollVertical},
        {Kind::CommandButton, "cmdClose", "Close ", 9600, 5880, 1320, 435, "fraHeader"},

        {Kind::Frame, "fraDetail", "", 120, 1740, 11160, 6480},
        {Kind::FlexGrid, "Grid", "", 120, 240, 10920, 3240, "fraDetail"},
        {Kind::Label, "lblLineNo", "Line #", 120, 3645, 1260, 255, "fraDetail"},
        {Kind::TextBox, "txtLineNo", "", 1440, 3600, 900, 315, "fraDetail", -1, NoTabStop},
        {Kind::Label, "lblItem", "Product ID", 120, 4005, 1260, 255, "fraDetail"},
        {Kind::ComboBox, "cboItem", "", 1440, 3960, 2160, 315, "fraDetail"},
        {Kind::Label, "lblItemDescr", "Description", 3780, 4005, 1260, 255, "fraDetail"},
        {Kind::ComboBox, "cboItemDescr", "", 5100, 3960, 5820, 315, "fraDetail"},
        {Kind::Label, "lblUOM", "UOM", 120, 4365, 1260, 255, "fraDetail"},
        {Kind::ComboBox, "cboUOM", "", 1440, 4320, 1200, 315, "fraDetail"},
        {Kind::Label, "lblQty", "Quantity", 2820, 4365, 1020, 255, "fraDetail"},
        {Kind::TextBox, "txtQty", "", 3900, 4320, 1320, 315, "fraDetail", -1, AlignRight},
        {Kind::Label, "lblGrade", "Return Grade", 5400, 4365, 1380, 255, "fraDetail"},
        {Kind::ComboBox, "cboGrade", "", 6840, 4320, 1080, 315, "fraDetail"},
        {Kind::Label, "lblCurrency", "Currency", 120, 4725, 1260, 255, "fraDetail"},
        {Kind::ComboBox, "cboCurrency", "", 1440, 4680, 1200, 315, "fraDetail"},
        {Kind::Label, "lblUnitPrice", "Unit Price", 2820, 4725, 1020, 255, "fraDetail"},
        {Kind::MaskEdBox, "mskUnitPrice", "", 3900, 4680, 1800, 315, "fraDetail"},
        {Kind::Label, "lblLineRemark", "Line Instruction", 120, 5085, 1620, 255, "fraDetail"},
        {Kind::TextBox, "txtLineRemark", "", 1800, 5040, 9120, 1200, "fraDetail", -1, MultiLine | ScrollVertical},
    });
    // The look-ups go by name and must follow any renaming in the table above.
    fraClient_ = ctl<Frame>(this, QStringLiteral("fraClient"));
    fraHeader_ = ctl<Frame>(this, QStringLiteral("fraHeader"));
    fraDetail_ = ctl<Frame>(this, QStringLiteral("fraDetail"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboMRAref_ = ctl<ComboBox>(this, QStringLiteral("cboMRAref"));
    cboCustomer_ = ctl<ComboBox>(this, QStringLiteral("cboCustomer"));
    cboDeliveryNote_ = ctl<ComboBox>(this, QStringLiteral("cboDeliveryNote"));
    lblDateEntry_ = ctl<Label>(this, QStringLiteral("lblDateEntry"));
    lblStatus_ = ctl<Label>(this, QStringLiteral("lblStatus"));
    cmdRelease_ = ctl<CommandButton>(this, QStringLiteral("cmdRelease"));
    cboCustName_ = ctl<ComboBox>(this, QStringLiteral("cboCustName"));
    cboDlvr_Code_ = ctl<ComboBox>(this, QStringLiteral("cboDlvr_Code"));
    txtInstruction_ = ctl<TextBox>(this, QStringLiteral("txtInstruction"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtLineNo_ = ctl<TextBox>(this, QStringLiteral("txtLineNo"));
    cboItem_ = ctl<ComboBox>(this, QStringLiteral("cboItem"));
    cboItemDescr_ = ctl<ComboBox>(this, QStringLiteral("cboItemDescr"));
    cboUOM_ = ctl<ComboBox>(this, QStringLiteral("cboUOM"));
    txtQty_ = ctl<TextBox>(this, QStringLiteral("txtQty"));
    cboGrade_ = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    cboCurrency_ = ctl<ComboBox>(this, QStringLiteral("cboCurrency"));
    mskUnitPrice_ = ctl<MaskEdBox>(this, QStringLiteral("mskUnitPrice"));
    txtLineRemark_ = ctl<TextBox>(this, QStringLiteral("txtLineRemark"));

    tabPage_->Tabs().Add(1, QStringLiteral("HEADER"), QStringLiteral("Header"));
    // The key is in small letters here; tabPage_Click raises it to capitals before comparing.
    tabPage_->Tabs().Add(2, QStringLiteral("detail"), QStringLiteral("Details"));
    for (const char* name : {"txtDlvr_to", "txtDlvr_Street", "txtDlvr_Bldg", "txtDlvr_Street3", "txtDlvr_Town",
                             "txtDlvr_State", "txtDlvr_Country", "txtContact"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(50);
    ctl<TextBox>(this, QStringLiteral("txtDlvr_PostCode"))->setMaxLength(20);
    txtInstruction_->setMaxLength(1800);
    txtLineNo_->setMaxLength(15);
    txtQty_->setMaxLength(15);
    txtLineRemark_->setMaxLength(512);
    // The line number comes from a clicked row or is emptied, never typed, because it tells the
    // save and the delete which line is meant.
    Set_Control_Locked(txtLineNo_, true, 0);
    mskUnitPrice_->setFormat(kPriceFormat);
    // Keeps Enter in another field from pressing the button, as Qt does in a dialog with
    // auto-default buttons.
    cmdRelease_->setAutoDefault(false);
    ctl<CommandButton>(this, QStringLiteral("cmdClose"))->setAutoDefault(false);
    const std::pair<QWidget*, const char*> tips[] = {
        {cboClient_, "Client Code"},
        {cboMRAref_, "Collection Instruction Number"},
        {cboCustomer_, "Customer Code"},
        {lblDateEntry_, "Date of Order Entry"},
        {lblStatus_, "Sales Order Status"},
        {findControl(this, QStringLiteral("txtDlvr_to")), "Person / Company to deliver to"},
        {findControl(this, QStringLiteral("txtDlvr_Street")), "House # / Block # / Street "},
        {findControl(this, QStringLiteral("txtDlvr_Bldg")), "Building / Unit #"},
        {findControl(this, QStringLiteral("txtDlvr_Street3")), "Building / Unit #"},
        {findControl(this, QStringLiteral("txtDlvr_Town")), "Town / City"},
        {findControl(this, QStringLiteral("txtDlvr_PostCode")), "Postal / Zip Code"},
        {findControl(this, QStringLiteral("txtContact")), "Name of Person to Contact"},
        {findControl(this, QStringLiteral("txtPhone")), "Contact Number"},
        {cboUOM_, "Unit of Measure (Loose)"},
        {txtQty_, "Quantity (loose)"},
        {cboGrade_, "Required Item Stock Grade"},
    };
    // The pointers are used without a test, so every name in the table above has to exist in the
    // layout.
    for (const auto& [w, tip] : tips)
        w->setToolTip(QString::fromLatin1(tip));
}

void frmMRA::connectEvents()
{
    using controls::ComboBox;
    using controls::CommandButton;
    stock::upperCaseTyping({cboItem_});
    connect(tabPage_, &controls::TabStrip::Click, this, &frmMRA::tabPage_Click);
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    // Text that was not typed is emptied first, so the search starts from a blank code and not
    // from the client on show. The flag is reset only after that, since emptying the box may count
    // as a change too. cboClient_Click then starts a fresh entry for the client in the box.
    stock::lookUpOnDropDown(cboClient_, [this] {
        if (!clientTyped_)
            cboClient_->setText(QString());
        clientTyped_ = false;
        QString code = cboClient_->Text();
        Client_Help(cboClient_, code, QStringLiteral("CODE"), nullptr, false);
        cboClient_Click();
    });
    stock::lookUpOnDropDown(cboCustomer_, [this] {
        Customer_Help(cboCustomer_, client(), cboCustomer_->Text(), QStringLiteral("CODE"), cboCustName_);
    });
    // Searches by name but fills the same customer box. The address is fetched here directly,
    // because the focus is in the name box and the customer box has no focus to lose.
    stock::lookUpOnDropDown(cboCustName_, [this] {
        Customer_Help(cboCustomer_, client(), cboCustomer_->Text(), QStringLiteral("NAME"), cboCustName_);
        if (!vb::Trim(cboCustomer_->Text()).isEmpty())
            Show_Customer_Address();
    });
    connect(cboCustomer_, &ComboBox::LostFocus, this, &frmMRA::cboCustomer_LostFocus);
    stock::lookUpOnDropDown(cboMRAref_, [this] {
        Popup_Help_Ex(QStringLiteral("MRA"), cboMRAref_,
                      {cboClient_->Text(), cboMRAref_->Text(), cboCustomer_->Text(), lblStatus_->Caption()});
        // After the first fetch the box can no longer be reached by Tab, and referenceTabStop_ is
        // false. From then on a reference picked from the list is fetched at once, without waiting
        // for the focus to leave.
        if (!referenceTabStop_)
            cboMRAref_LostFocus();
    });
    connect(cboMRAref_, &ComboBox::LostFocus, this, &frmMRA::cboMRAref_LostFocus);
    stock::lookUpOnDropDown(cboDeliveryNote_, [this] {
        Popup_Help_Ex(QStringLiteral("DELIVERY ORDER"), cboDeliveryNote_,
                      {cboClient_->Text(), cboDeliveryNote_->Text(), QString(), QString(), cboCustomer_->Text()});
    });
    // Items belong to a client, so without one no look-up opens. The delivery note is passed along
    // with the search; the search by description below passes an empty one.
    stock::lookUpOnDropDown(cboItem_, [this] {
        if (client().isEmpty())
            return;
        QString item = cboItem_->Text();
        Item_Help(cboItem_, client(), item, QStringLiteral("DO"), QStringLiteral("ACTIVE"), cboItemDescr_,
                  cboDeliveryNote_->Text());
    });
    stock::lookUpOnDropDown(cboItemDescr_, [this] {
        QString description = cboItemDescr_->Text();
        Item_Help(cboItem_, client(), description, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemDescr_,
                  QString());
        // With an item found the next thing to enter is the quantity; without one the focus stays,
        // so the search can be tried again.
        if (!vb::Trim(cboItem_->Text()).isEmpty())
            Set_Focus(txtQty_);
    });
    connect(cboItem_, &ComboBox::LostFocus, this, &frmMRA::cboItem_LostFocus);
    stock::lookUpOnDropDown(cboGrade_, [this] { Parameter_Help(QStringLiteral("GRADE"), cboGrade_); });
    stock::lookUpOnDropDown(cboCurrency_, [this] { Parameter_Help(QStringLiteral("CURRENCY"), cboCurrency_); });
    // Only text that reads as a number is rewritten, so 12.5 becomes 12.5000; anything else stays
    // as typed for the user to correct.
    connect(mskUnitPrice_, &controls::MaskEdBox::LostFocus, this, [this] {
        const QString typed = vb::Trim(mskUnitPrice_->Text());
        if (vb::IsNumeric(typed))
            mskUnitPrice_->setText(vb::Format(vb::CDbl(typed), kPriceFormat));
    });
    connect(Grid_, &controls::FlexGrid::Click, this, &frmMRA::Grid_Click);
    connect(cmdRelease_, &CommandButton::Click, this, &frmMRA::cmdRelease_Click);
    connect(controls::ctl<CommandButton>(this, QStringLiteral("cmdClose")), &CommandButton::Click, this,
            &frmMRA::cmdClose_Click);
}

void frmMRA::loadScreen()
{
    Load_Grid_Title(QStringLiteral("MRAUPDATE"), 0, *Grid_, nullptr, QString());
    lblDateEntry_->setCaption(vb::Format(platform::today(), g_sDateFormat));
    lblStatus_->setCaption(kDataEntry);
    // Taken before the current client is shown, because afterwards the box no longer tells whether
    // it was empty. Only a box going from empty to filled starts a new entry; a client already
    // there keeps its data.
    const bool empty = vb::Trim(cboClient_->Text()).isEmpty();
    Show_Current_Client(cboClient_);
    if (empty && !client().isEmpty())
        cboClient_Click();
    // The client shown by the program must not count as typed at the next look-up.
    clientTyped_ = false;
    tabPage_Click();
    // The starting grade. Clear_MRA_Line leaves the grade alone, so it holds for the following
    // lines until it is changed or a fetched line replaces it.
    cboGrade_->setText(QStringLiteral("01"));
}

// Trimmed, so a box holding only spaces counts as empty. The commands for the advice itself send
// the box's own text instead.
QString frmMRA::client() const
{
    return vb::Trim(cboClient_->Text());
}

QString frmMRA::reference() const
{
    return vb::Trim(cboMRAref_->Text());
}

// ---- pages and the client ------------------------------------------------------------------

void frmMRA::tabPage_Click()
{
    controls::Tab* tab = tabPage_->SelectedItem();
    // With no tab selected the header page is assumed.
    page_ = tab ? tab->Key().toUpper() : QStringLiteral("HEADER");
    if (page_ == u"DETAIL" && reference().isEmpty()) {
        // Lines exist only under a reference.
        tabPage_->Tabs().Item(QStringLiteral("HEADER"))->setSelected(true);
        // Selecting the tab may already have run this method again and set page_. If it did not,
        // page_ is put right here, so that Save and Delete cannot act on a line without a
        // reference.
        if (page_ != u"HEADER")
            page_ = QStringLiteral("HEADER");
        return;
    }
    const bool header = page_ == u"HEADER";
    fraHeader_->setVisible(header);
    fraDetail_->setVisible(page_ == u"DETAIL");
    // Needs access level 40 or more and the header page; at level 39 the button stays disabled on
    // both pages.
    cmdRelease_->setEnabled(g_oLogin->AccessLvl() >= 40 && header);
    // Client, reference, customer and delivery note are locked while lines are edited, so every
    // line goes under the advice it was opened for.
    fraClient_->setEnabled(header);
    Keep_Focus_On_Page(this, header ? static_cast<QObject*>(cboCustomer_) : cboItem_);
}

// The clear has to come before the load: on the header page it empties the customer list, which is
// then filled for the new client.
void frmMRA::cboClient_Click()
{
    cmdClear();
    if (!client().isEmpty())
        Load_Customer_Combo(cboCustomer_, client(), false);
}

// ---- customer and address --------------------------------------------------------------------

void frmMRA::cboCustomer_LostFocus()
{
    // The delivery codes depend on the customer, so the list is rebuilt each time the box is left,
    // with no code chosen.
    Load_Customer_Delivery_Combo(cboDlvr_Code_, client(), vb::Trim(cboCustomer_->Text()));
    cboDlvr_Code_->setListIndex(-1);
    // Once the advice has moved past DATA ENTRY, the address stored with it is kept and not
    // replaced from the customer's record.
    if (lblStatus_->Caption() == kDataEntry)
        Show_Customer_Address();
}

void frmMRA::Show_Customer_Address()
{
    const QString customer = vb::Trim(cboCustomer_->Text());
    if (customer.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs;
    {
        // The inner block limits the wait cursor to the query; it ends before the fields are
        // filled.
        framework::WaitCursor wait;
        rs = ExecuteSQL(QStringLiteral("get_customer_info ") + mraLiteral(cboClient_->Text()) + kMraComma + mraLiteral(customer));
    }
    // An unknown customer leaves the name and address as they were.
    if (!rs || rs->Eof())
        return;
    cboCustName_->setText(rs->Text(QStringLiteral("customer_name")));
    const QString delivery = rs->Text(QStringLiteral("delivery"));
    // Find_In_List also selects what it finds. If the customer's delivery code is "D2" and the
    // list lacks it, "D2" is added and the second call selects it. A blank code leaves none
    // selected.
    if (!vb::Trim(delivery).isEmpty() && !Find_In_List(delivery, cboDlvr_Code_)) {
        cboDlvr_Code_->AddItem(delivery);
        Find_In_List(delivery, cboDlvr_Code_);
    } else if (vb::Trim(delivery).isEmpty()) {
        cboDlvr_Code_->setListIndex(-1);
    }
    // The customer's record uses the same column names as the advice, so one table serves this
    // loop and the one in cmdGet.
    for (const AddressField& f : kAddress)
        controls::setText(controls::findControl(this, QString::fromLatin1(f.control)),
                          rs->Text(QString::fromLatin1(f.column)));
}

// ---- reference and Get -------------------------------------------------------------------------

void frmMRA::cboMRAref_LostFocus()
{
    if (reference().isEmpty())
        return;
    cmdGet();
    referenceTabStop_ = false;
    // From now on the box takes the focus by a click only. Tabbing through the header therefore
    // does not pass it and fetch the advice again over unsaved changes.
    cboMRAref_->setFocusPolicy(Qt::ClickFocus);
}

void frmMRA::cmdGet()
{
    // The middle value is a plain null, so the advice is chosen by client and reference alone.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("mra_master_get ") + mraLiteral(cboClient_->Text())
                                                         + QStringLiteral(", null, ") + mraLiteral(cboMRAref_->Text()));
    // An answer with no rows means the advice does not exist and is reported. A null answer means
    // the command itself gave nothing, and no message is added here. In both cases the header
    // fields keep their contents.
    if (rs && rs->Eof()) {
        mraBox(QStringLiteral("No record of specified MRA advice."), platform::vbCritical);
    } else if (rs) {
        Combo_Show_Value(cboCustomer_, rs->Text(QStringLiteral("Customer")));
        cboCustomer_->setText(rs->Text(QStringLiteral("Customer")));
        cboCustName_->setText(rs->Text(QStringLiteral("customer_name")));
        cboDlvr_Code_->setText(rs->Text(QStringLiteral("delivery_code")));
        lblStatus_->setCaption(rs->Text(QStringLiteral("Status")));
        // A missing date shows as an empty caption and is not passed to the formatting.
        const QVariant memo = rs->Fields(QStringLiteral("memo_date"));
        lblDateEntry_->setCaption(memo.isNull() ? QString() : vb::Format(memo, g_sDateFormat));
        for (const AddressField& f : kAddress)
            controls::setText(controls::findControl(this, QString::fromLatin1(f.control)),
                              rs->Text(QString::fromLatin1(f.column)));
        txtInstruction_->setText(rs->Text(QStringLiteral("instruction")));
        Combo_Show_Value(cboDeliveryNote_, rs->Text(QStringLiteral("delivery_note")));
    }
    // The record is let go before the lines are read by a command of their own.
    rs.reset();
    // Also runs when no advice was found, so the grid does not keep showing the lines of the
    // former one.
    Load_MRA_Lines();
}

// ---- lines -------------------------------------------------------------------------------

void frmMRA::Load_MRA_Lines()
{
    // The scroll position is remembered before the rows go and put back at the end, so a save in a
    // long list does not jump to the top.
    const int top = Grid_->TopRow();
    // Leaves only the title row; the lines are added below it.
    Grid_->setRows(1);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("mra_detail_get ") + mraLiteral(cboClient_->Text()) + kMraComma + mraLiteral(cboMRAref_->Text()));
    // The test for a null answer is part of the loop, so a failed command simply leaves the grid
    // empty.
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // The order must match the columns of the MRAUPDATE titles, and the line number must stay
        // first because Grid_Click reads it from column 0.
        const QStringList cells{rs->Text(QStringLiteral("Line_No")), rs->Text(QStringLiteral("item_no")),
                                rs->Text(QStringLiteral("Description")), rs->Text(QStringLiteral("UOM")),
                                rs->Text(QStringLiteral("Qty")), rs->Text(QStringLiteral("Remark"))};
        // AddItem takes one text for the whole row, with tabs between the cells.
        Grid_->AddItem(cells.join(u'\t'));
    }
    rs.reset();
    // A grid needs at least one row that is not fixed, so the titles are fixed only when lines
    // exist: with three lines Rows() is 4 and row 0 stays in place while scrolling.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(*Grid_, top);
}

void frmMRA::Grid_Click()
{
    // A single row is the titles, with no line to fetch.
    if (Grid_->Rows() < 2)
        return;
    // Set before the query, which takes the line number from this box. The third value is what
    // narrows mra_detail_get from all lines to one.
    txtLineNo_->setText(Grid_->TextMatrix(Grid_->Row(), 0));
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("mra_detail_get ") + mraLiteral(cboClient_->Text()) + kMraComma + mraLiteral(cboMRAref_->Text())
                   + kMraComma + mraLiteral(txtLineNo_->Text()));
    if (!rs || rs->Eof())
        return;
    cboItem_->setText(rs->Text(QStringLiteral("item_no")));
    // The list is cut down to the line's own unit, which is then selected as its only entry.
    cboUOM_->Clear();
    cboUOM_->AddItem(rs->Text(QStringLiteral("UOM")));
    cboUOM_->setListIndex(0);
    txtQty_->setText(rs->Text(QStringLiteral("Qty")));
    cboGrade_->setText(rs->Text(QStringLiteral("return_grade")));
    Combo_Show_Value(cboItemDescr_, rs->Text(QStringLiteral("Description")));
    cboCurrency_->setText(rs->Text(QStringLiteral("Currency")));
    // A price that was never given is null and shows as empty, so it can be told from a price of
    // zero, which shows as 0.0000.
    const QVariant price = rs->Fields(QStringLiteral("unit_price"));
    mskUnitPrice_->setText(price.isNull() ? QString() : vb::Format(price, kPriceFormat));
    txtLineRemark_->setText(rs->Text(QStringLiteral("Remark")));
}

void frmMRA::cboItem_LostFocus()
{
    const QString item = vb::Trim(cboItem_->Text());
    if (item.isEmpty())
        return;
    // The unit comes from the product and replaces what was there, so changing the item cannot
    // leave the former item's unit behind.
    cboUOM_->Clear();
    cboUOM_->AddItem(Get_Whole_Loose_UOM(client(), item));
    cboUOM_->setListIndex(0);
    Combo_Show_Value(cboItemDescr_, Get_Product_Description(client(), item));
    // Leaving a filled item box leads straight to the quantity, whichever control the user was
    // heading for.
    Set_Focus(txtQty_);
}

// ---- saves -------------------------------------------------------------------------------

std::optional<int> frmMRA::runAnswered(const QString& call, QString* adviceStatus, QString* answeredReference)
{
    // Runs a command that answers one status row, shows its message and returns its number; 0
    // means done. An empty result means that no row came back, which callers must tell apart from
    // a refusal with a number of its own.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->Eof()) {
        // No status row: the step is reported as failed and no field changes.
        if (rs)
            mraBox(QStringLiteral("The server gave no answer. Nothing was changed."), platform::vbCritical);
        return std::nullopt;
    }
    const StatusRow status = StatusRow::read(*rs);
    // The extra columns are read only when the caller asks for them, so a command that does not
    // answer mra_ref can still be run through here.
    if (adviceStatus)
        *adviceStatus = rs->Text(QStringLiteral("Status"));
    if (answeredReference)
        *answeredReference = rs->Text(QStringLiteral("mra_ref"));
    // Everything needed has been copied out, so the record is released before the message box
    // waits for the user.
    rs.reset();
    // Any number other than 0 is shown as an error, whether above or below zero.
    mraBox(status.sqlmsg, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
    return status.sqlstatus;
}

QString frmMRA::headerSaveText() const
{
    // Reads a box by its name and makes it a character value; the names must match the layout
    // table.
    auto v = [this](const char* name) { return mraLiteral(controls::text(controls::findControl(this, QString::fromLatin1(name)))); };
    // Seventeen values told apart by position alone. The third street line and the state come
    // last, after the user and the instruction, and not beside the rest of the address. The
    // customer's name is not sent, only the code.
    return QStringLiteral("mra_master_update ")
           + QStringList{v("cboClient"),        v("cboMRAref"),      v("cboCustomer"),     v("cboDlvr_Code"),
                         v("txtDlvr_to"),       v("txtDlvr_Street"), v("txtDlvr_Bldg"),    v("txtDlvr_Town"),
                         v("txtDlvr_Country"),  v("txtDlvr_PostCode"), v("txtPhone"),      v("txtContact"),
                         v("cboDeliveryNote"),  mraLiteral(g_oLogin->User_ID()), v("txtInstruction"),
                         v("txtDlvr_Street3"),  v("txtDlvr_State")}
                 .join(kMraComma);
}

QString frmMRA::lineSaveText() const
{
    // Twelve values by position. The line number is blank unless a row was clicked. The delivery
    // note is taken from the header area, so it goes with each line as well.
    return QStringLiteral("mra_detail_update ")
           + QStringList{mraLiteral(cboClient_->Text()),     mraLiteral(cboMRAref_->Text()),    mraLiteral(txtLineNo_->Text()),
                         mraLiteral(cboItem_->Text()),       mraLiteral(cboGrade_->Text()),     mraLiteral(cboUOM_->Text()),
                         mraLiteral(txtQty_->Text()),        mraLiteral(cboCurrency_->Text()),  mraLiteral(mskUnitPrice_->Text()),
                         mraLiteral(cboDeliveryNote_->Text()), mraLiteral(txtLineRemark_->Text()), mraLiteral(g_oLogin->User_ID())}
                 .join(kMraComma);
}

void frmMRA::cmdSave()
{
    if (page_ == u"HEADER")
        Save_MRA_Header();
    else
        Save_MRA_Line();
}

void frmMRA::Save_MRA_Header()
{
    QString status;
    QString answered;
    const std::optional<int> result = runAnswered(headerSaveText(), &status, &answered);
    // No answer came back; runAnswered has dealt with any message, and the header stays as typed.
    if (!result)
        return;
    // Only an accepted save changes the status and the reference; after a refusal both keep their
    // old values.
    if (*result == 0) {
        lblStatus_->setCaption(status);
        // A reference just given out is not in the list yet, so it is added and then selected. The
        // text is set as well, because reference() and the line commands read it from there.
        if (!Find_In_List(answered, cboMRAref_)) {
            cboMRAref_->AddItem(answered);
            Find_In_List(answered, cboMRAref_);
        }
        cboMRAref_->setText(answered);
    }
    Load_MRA_Lines();
}

void frmMRA::Save_MRA_Line()
{
    // A refused line stays in its boxes to be corrected. After an accepted one the grid is
    // reloaded and the boxes emptied, line number included, so the next save does not name the
    // same line.
    if (Execute_Update(lineSaveText(), true)) {
        Load_MRA_Lines();
        Clear_MRA_Line();
    }
    // The focus returns to the item in both cases, ready for the next line or a correction.
    Set_Focus(cboItem_);
}

// ---- deletes, authorisation, force close -----------------------------------------------------

void frmMRA::cmdDelete()
{
    // Without a reference there is no stored advice or line to delete.
    if (reference().isEmpty())
        return;
    if (page_ == u"HEADER")
        Delete_MRA();
    else
        Delete_MRA_Line();
}

void frmMRA::Delete_MRA()
{
    // On the header page cmdClear empties header and line alike, which leaves the screen ready for
    // another advice of the same client.
    if (runAnswered(QStringLiteral("mra_master_delete ") + mraLiteral(cboClient_->Text()) + kMraComma + mraLiteral(cboMRAref_->Text())
                    + kMraComma + mraLiteral(g_oLogin->User_ID())))
        cmdClear();
}

void frmMRA::Delete_MRA_Line()
{
    // Does not go through runAnswered, because a line deleted without trouble should show no
    // message; only a negative status is reported.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("mra_detail_delete ") + mraLiteral(cboClient_->Text()) + kMraComma + mraLiteral(cboMRAref_->Text())
                   + kMraComma + mraLiteral(txtLineNo_->Text()) + kMraComma + mraLiteral(g_oLogin->User_ID()));
    if (!rs || rs->Eof()) {
        // A null answer ends quietly here; the message is for a command that ran but returned no
        // row.
        if (rs)
            mraBox(QStringLiteral("The server gave no answer. Nothing was changed."), platform::vbCritical);
        return;
    }
    const StatusRow status = StatusRow::read(*rs);
    rs.reset();
    if (status.sqlstatus < 0)
        mraBox(status.sqlmsg, platform::vbCritical);
    // The lines are read again even after a refusal. On the details page cmdClear then empties
    // only the line's boxes, so the reference is kept.
    Load_MRA_Lines();
    cmdClear();
}

void frmMRA::cmdRelease_Click()
{
    if (reference().isEmpty())
        return;
    // Only an advice still in data entry can be authorised. The check uses the caption on the
    // screen, which cmdGet and the saves keep up to date.
    if (lblStatus_->Caption() != kDataEntry) {
        mraBox(QStringLiteral("MRA Memo already released or closed."), platform::vbInformation);
        return;
    }
    QString status;
    const std::optional<int> result =
        runAnswered(QStringLiteral("mra_authorise ") + mraLiteral(cboClient_->Text()) + kMraComma + mraLiteral(cboMRAref_->Text())
                        + kMraComma + mraLiteral(g_oLogin->User_ID()),
                    &status);
    // The new status replaces DATA ENTRY, so pressing the button again ends at the check above.
    if (result && *result == 0)
        lblStatus_->setCaption(status);
}

void frmMRA::cmdClose_Click()
{
    if (reference().isEmpty())
        return;
    // No is the default button, so pressing Enter without reading does not close the advice.
    if (mraBox(QStringLiteral("Close Materials Return Advice?"), platform::vbYesNo | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    QString status;
    const std::optional<int> result =
        runAnswered(QStringLiteral("mra_force_close ") + mraLiteral(cboClient_->Text()) + kMraComma + mraLiteral(cboMRAref_->Text())
                        + kMraComma + mraLiteral(g_oLogin->User_ID()),
                    &status);
    // The caption follows the server's status only after an accepted close.
    if (result && *result == 0)
        lblStatus_->setCaption(status);
}

// ---- clear, print, help ------------------------------------------------------------------------

void frmMRA::cmdClear()
{
    // The header page clears the lines too, since they belong to the advice being dropped. The
    // details page clears only the line being edited and keeps header, reference and grid.
    if (page_ == u"HEADER") {
        Clear_MRA_Header();
        Clear_MRA_Line();
    } else {
        Clear_MRA_Line();
    }
}

// The client stays, because cboClient_Click calls here through cmdClear and then loads that
// client's customers.
void frmMRA::Clear_MRA_Header()
{
    for (controls::ComboBox* combo : {cboMRAref_, cboCustomer_, cboDeliveryNote_, cboCustName_}) {
        combo->Clear();
        combo->setText(QString());
    }
    // Only the choice is dropped; the list stays until the customer box is next left, which
    // rebuilds it.
    cboDlvr_Code_->setListIndex(-1);
    for (const AddressField& f : kAddress)
        controls::setText(controls::findControl(this, QString::fromLatin1(f.control)), QString());
    txtInstruction_->setText(QString());
    // Date and status return to the values loadScreen gives a new advice, which also lets the
    // customer's address be filled in again.
    lblDateEntry_->setCaption(vb::Format(platform::today(), g_sDateFormat));
    lblStatus_->setCaption(kDataEntry);
    Grid_->setRows(1);
    // With the title row alone in the grid no row may be fixed; Load_MRA_Lines fixes it again once
    // there are lines.
    Grid_->setFixedRows(0);
    Set_Focus(cboMRAref_);
}

// Grade and currency are kept on purpose of entry: several lines of one advice can be typed
// without repeating them.
void frmMRA::Clear_MRA_Line()
{
    txtLineNo_->setText(QString());
    cboItem_->setText(QString());
    cboUOM_->Clear();
    txtQty_->setText(QString());
    cboItemDescr_->Clear();
    cboItemDescr_->setText(QString());
    mskUnitPrice_->setText(QString());
    txtLineRemark_->setText(QString());
}

void frmMRA::Print_Report(bool preview)
{
    const QString clientCode = client();
    const QString customer = vb::Trim(cboCustomer_->Text());
    // Shows the message and puts the focus in the field to fill. It returns nothing, so the checks
    // below can report and leave in one statement.
    auto stop = [](const char* message, QWidget* field) {
        platform::ui().msgBox(QString::fromLatin1(message), platform::vbOKOnly, QString());
        Set_Focus(field);
    };
    // The checks run in the order client, customer, reference, so the user is led to the first
    // gap.
    if (clientCode.isEmpty())
        return stop("Error! Client must be specified.", cboClient_);
    if (customer.isEmpty())
        return stop("Error! Customer must be specified.", cboCustomer_);
    if (reference().isEmpty())
        return stop("Error! Please specify MRA Reference.", cboMRAref_);
    const QString report = Get_System_Report_Template(QStringLiteral("SYSRPT - MRA ADVICE"));
    framework::ReportRunner* runner = framework::reportRunner();
    // Without a report runner or a template name there is nothing to run, and the method ends
    // without a message.
    if (!runner || report.isEmpty())
        return;
    runner->setReportName(report);
    // The parameters go by number, starting at 1: client, then reference. The customer is checked
    // above but not handed to the report.
    runner->Parm_List(1, clientCode);
    runner->Parm_List(2, cboMRAref_->Text());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

void frmMRA::cmdHelp()
{
    Show_Online_Help(Name());
}

void registerMRAScreen()
{
    // Registers a maker that builds a form when called; no screen is created at this point.
    forms::registerForm(QStringLiteral("frmMRA"), [] { return new frmMRA; });
}

} // namespace inbound
